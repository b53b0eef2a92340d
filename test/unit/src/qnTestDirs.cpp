// Where a test runs and where its references are, and the file utilities:
// copies of files, trees and links, and file modes.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "qnTestTools.h"
#include "qnUnitTest.h"

using Quillon_4::qnDir;
using Quillon_4::qnFSComponent;
using Quillon_4::qnString;

namespace {

[[noreturn]] void endRun() {
  std::fflush(stdout);
  std::exit(255);
}

// The level contribution of one component of a -dir path.
int componentLevel(const char* start, std::size_t length) {
  if (length == 1) return *start == '.' ? 0 : 1;
  if (length == 2) return std::strncmp(start, "..", 2) == 0 ? -1 : 1;
  return 1;
}

}  // namespace

void qnUnitTest::setWorkingDir(const qnString& dir) {
  workingDir = dir;
  if (dir.isEmpty()) {
    if (!qnDir::exists(runDirName)) {
      std::printf(
          "ERROR: Start of the test app without '-dir' parameter assumes that the current directory is 'test data "
          "root' (should contain 'testDir' subdir).\n");
      endRun();
    }
    currentDirLevel = 0;
    return;
  }
  if (!qnFSComponent::exists(dir)) {
    if (!copyRefFiles) {
      std::printf("'%s' does not exist\n", static_cast<const char*>(dir));
      endRun();
    }
    qnDir::create(dir);
  }
  setCurrentDir(dir);
  if (!referenceDir.isEmpty()) return;

  // Components end at '/' or '\'; the last one at the end of the text. The
  // last component named testdir (any case) marks the test root.
  const char* text = dir;
  int sum = 0;
  int rootSum = 0;
  bool rootFound = false;
  for (const char* start = text;;) {
    const char* end = start + std::strcspn(start, "/\\");
    std::size_t length = static_cast<std::size_t>(end - start);
    if (length == 7 && strncasecmp(start, "testdir", 7) == 0) {
      rootSum = sum;
      rootFound = true;
    }
    sum += componentLevel(start, length);
    if (*end == '\0') break;
    start = end + 1;
  }
  if (!rootFound) {
    std::printf(
        "ERROR: If started w/o explicit -refDir parameter, test root will be determined by parsing -dir path - it "
        "should contain 'testDir' dir: '%s'",
        text);
    endRun();
  }
  currentDirLevel = sum - rootSum;
}

void qnUnitTest::setRefDir(const qnString& dir) {
  if (!qnDir::exists(dir)) {
    std::printf("ERROR: '-refDir' parameter points to non-existent directory.\n");
    endRun();
  }
  referenceDir = dir;
}

int qnUnitTest::setCurrentDir(const qnString& dir) {
  if (!qnDir::exists(dir)) {
    std::printf("'%s' is not a directory\n", static_cast<const char*>(dir));
    endRun();
  }
  // A directory that cannot be entered would leave the tests running, and
  // writing, in the directory before.
  int result = chdir(dir);
  if (result != 0) {
    std::printf("'%s' cannot be entered: %s\n", static_cast<const char*>(dir), std::strerror(errno));
    endRun();
  }
  return result;
}

void qnUnitTest::setTestDir() {
  qnString dataDir = testDirName.isEmpty() ? runDirName : testDirName + "/" + runDirName;
  if (!referenceDir.isEmpty()) {
    refDir = referenceDir;
    return;
  }
  qnString rel = abs2RelPath(dataDir);
  if (copyRefFiles || !workingDir.isEmpty()) {
    refDir = rel;
    return;
  }
  // The test runs inside its own data directory, next to its references.
  if (!qnFSComponent::isSameDiskFile(rel, ".")) {
    setCurrentDir(rel);
    currentDirLevel = testDirName.isEmpty() ? 1 : 2;
  }
  refDir = ".";
}

qnString qnUnitTest::abs2RelPath(const qnString& path) {
  qnString rel(".");
  for (int i = 0; i < currentDirLevel; ++i) rel += "/..";
  return rel + "/" + path;
}

void qnUnitTest::getRelPath(const qnString& file, qnString& result) const {
  qnString path = refDir + "/" + file;
  result = qnFSComponent::exists(path) ? path : qnString();
}

void qnUnitTest::getRefFilePath(const qnString& refFile, qnString& result, bool inRefDir) const {
  result = copyRefFiles && !inRefDir ? refFile : refDir + "/" + refFile;
}

void qnUnitTest::getDir(const qnString& path, qnString& dir) {
  const char* text = path;
  const char* slash = std::strrchr(text, '/');
  // A '/' in the very first position does not count.
  dir = slash && slash != text ? path.substring(0, static_cast<unsigned>(slash - text)) : qnString(".");
}

int qnUnitTest::copyFile(const qnString& from, const qnString& to) {
  struct stat st;
  if (lstat(from, &st) != 0) {
    logPrint("\t%s not found.\n", static_cast<const char*>(from));
    return 0;
  }
  if (S_ISLNK(st.st_mode)) {
    std::string target(static_cast<std::size_t>(st.st_size) + 1, '\0');
    // The target may grow between lstat and readlink: read until it fits.
    for (;;) {
      ssize_t n = readlink(from, target.data(), target.size());
      if (n < 0) {
        logPrint("\tUnable to read soft-link %s\n", static_cast<const char*>(from));
        return 0;
      }
      if (static_cast<std::size_t>(n) < target.size()) {
        target.resize(static_cast<std::size_t>(n));
        break;
      }
      target.resize(target.size() * 2);
    }
    if (symlink(target.c_str(), to) != 0) {
      logPrint("\tUnable to soft-link %s to %s\n", target.c_str(), static_cast<const char*>(to));
      return 0;
    }
    return 1;
  }
  if (S_ISDIR(st.st_mode)) {
    if (mkdir(to, st.st_mode & 07777) != 0) {
      logPrint("\tUnable to create directory %s\n", static_cast<const char*>(to));
      return 0;
    }
    qnTestTools::Outcome packed, unpacked;
    qnTestTools::runPipe({"tar", "-C", from, "-cf", "-", "."}, {"tar", "-C", to, "-xpf", "-"}, packed, unpacked);
    // Both are reported: either may be what went wrong.
    bool packOk = qnTestTools::accepted("tar", packed);
    bool unpackOk = qnTestTools::accepted("tar", unpacked);
    return packOk && unpackOk ? 1 : 0;
  }
  if (access(from, R_OK) != 0) {
    const char* reason = errno == EIO            ? "- i/o error"
                         : errno == EACCES       ? "- no permission"
                         : errno == ENAMETOOLONG ? "- name too long"
                         : errno == ELOOP        ? "- too many symbolic links"
                                                 : "";
    logPrint("\tUnable to access %s%s\n", static_cast<const char*>(from), reason);
    return 0;
  }
  return qnTestTools::accepted("cp", qnTestTools::run({"cp", "--", from, to})) ? 1 : 0;
}

void qnUnitTest::copyFileToTestDir(const qnString& file) {
  if (!copyRefFiles) return;
  qnString source = refDir + "/" + file;
  // A file the reference directory lacks is skipped without a message.
  if (!qnFSComponent::exists(source) || qnFSComponent::isSameDiskFile(source, file)) return;
  copyFile(source, file);
}

void qnUnitTest::setFileMode(const qnString& path, char mode) {
  if (mode == 'r') chmod(path, 0400);
  if (mode == 'w') chmod(path, 0600);
}

void qnUnitTest::setDirMode(const qnString& path, char mode) {
  if (mode == 'r') chmod(path, 0500);
  if (mode == 'w') chmod(path, 0700);
}
