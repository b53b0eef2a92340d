// Whether a test's output matches its reference: both empty or absent, equal
// for diff, or every difference accepted by the test's filter script.
#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "qnTestTools.h"
#include "qnUnitTest.h"

using Quillon_4::qnString;

namespace {

enum class DiffResult { same, differ, failed };

// diff exits 0 for equal files and 1 for differing ones; anything else is a
// failure of the tool, never a verdict on the files.
DiffResult runDiff(const qnString& ref, const qnString& out, const qnString& diffFile, int ignoreWhiteSpace) {
  std::vector<const char*> argv{"diff"};
  if (ignoreWhiteSpace) argv.push_back("-w");
  argv.insert(argv.end(), {"--", ref, out});
  qnTestTools::Outcome o = qnTestTools::runInto(argv, diffFile);
  if (!qnTestTools::accepted("diff", o, {0, 1})) return DiffResult::failed;
  return o.code == 0 ? DiffResult::same : DiffResult::differ;
}

// The size of a file, or -1 when nothing is there.
long long sizeOf(const qnString& path) {
  struct stat st;
  return stat(path, &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

void reportFailure(const char* format, const qnString& out) {
  qnUnitTest::logPrint(format, static_cast<const char*>(out));
  std::fprintf(stderr, format, static_cast<const char*>(out));
}

}  // namespace

int qnUnitTest::diffOutput(const qnString& ref, const qnString& out, const qnString& diffFile, int ignoreWhiteSpace) {
  return runDiff(ref, out, diffFile, ignoreWhiteSpace) == DiffResult::same ? 0 : 1;
}

int qnUnitTest::filterDiffOutput(const qnString& base, const qnString& diffFile) {
  qnString script = base + filterSuffix;
  if (!Quillon_4::qnFSComponent::exists(script)) {
    if (defaultFilter.isEmpty()) return 0;
    script = defaultFilter;
    copyFileToTestDir(script);
    if (!Quillon_4::qnFSComponent::exists(script)) return 0;
  }
  qnString stripped = base + stripSuffix;
  qnTestTools::Outcome o = qnTestTools::runInto({filterProg, "--", script, diffFile}, stripped);
  // Output of a filter that failed proves nothing.
  if (!qnTestTools::accepted(filterProg, o)) return 0;
  return sizeOf(stripped) == 0 ? 1 : 0;
}

int qnUnitTest::compareOutputByName(const qnString& base, const qnString& out, int ignoreWhiteSpace, bool inRefDir) {
  qnString ref;
  getRefFilePath(base + refSuffix, ref, inRefDir);
  qnString diffFile = base + resultsSuffix;
  long long refSize = sizeOf(ref);
  long long outSize = sizeOf(out);
  if (refSize >= 0 && outSize < 0) {
    if (refSize == 0) return 1;
    reportFailure("\tTest failed to produce log file '%s'\n", out);
    return 0;
  }
  if (outSize < 0) return 1;
  if (refSize <= 0 && outSize == 0) return 1;
  if (refSize < 0) {
    reportFailure("\tTest produced unexpected output in log file '%s'.\n", out);
    return 0;
  }
  switch (runDiff(ref, out, diffFile, ignoreWhiteSpace)) {
    case DiffResult::same:
      return 1;
    case DiffResult::failed:
      return 0;
    case DiffResult::differ:
      break;
  }
  if (sizeOf(diffFile) == 0 || filterDiffOutput(base, diffFile)) return 1;
  reportFailure("\tTest output '%s' file does not match reference.\n", out);
  return 0;
}

int qnUnitTest::compareOutputByName(const qnString& base, int ignoreWhiteSpace) {
  return compareOutputByName(base, base + outSuffix, ignoreWhiteSpace, false);
}

int qnUnitTest::cmpFiles(const qnString& a, const qnString& b) {
  Quillon_4::qnMapFile fileA(a), fileB(b);
  if (fileA.getSize() != fileB.getSize()) return 0;
  Quillon_4::qnMapFileWindow windowA(fileA), windowB(fileB);
  if (windowA.getSize() == 0) return 1;
  return std::memcmp(windowA.getAddress(), windowB.getAddress(), windowA.getSize()) == 0 ? 1 : 0;
}
