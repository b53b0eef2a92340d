// Atomic file replacement: nothing is ever left half-written in place of a
// database or a definitions file. And durability: each save syncs its file
// and folder, or, in a save batch, everything written is synced once when
// the batch closes.

#include "qnBase/qnArchive.h"
#include "qnBase/qnFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <unordered_set>
#include <vector>

namespace Quillon_4 {

namespace {

// The syncs of a batch run on up to this many threads at once when the first
// one shows a disk that makes them wait: the file system merges concurrent
// syncs into fewer commits, which on a busy disk costs a fraction of syncing
// one after the other. Where syncs cost nothing (a memory file system), no
// thread is started.
constexpr std::size_t kSyncThreads = 16;
constexpr auto kSlowSync = std::chrono::microseconds(100);

qnSyncHook syncHook = nullptr;

// What the open batch wrote: files and folders by absolute path, each once,
// in the order first written.
struct Batch {
  unsigned depth = 0;
  std::vector<std::string> files, folders;
  std::unordered_set<std::string> filesSeen, foldersSeen;

  void addFolder(const std::string& folder) {
    if (foldersSeen.insert(folder).second) folders.push_back(folder);
  }
  void addFile(const std::string& file) {
    if (filesSeen.insert(file).second) files.push_back(file);
  }
};

Batch& batch() {
  static Batch* b = new Batch();  // saves may come from static destructors
  return *b;
}

// A relative path is made absolute now: the current directory may change
// before the batch closes.
std::string absolute(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  char cwd[PATH_MAX];
  if (!::getcwd(cwd, sizeof cwd)) return path;
  std::string_view rest(path);
  while (rest.substr(0, 2) == "./") rest.remove_prefix(2);
  if (rest.empty() || rest == ".") return cwd;
  return std::string(cwd) + "/" + std::string(rest);
}

int hooked(qnSyncKindEnum kind, const char* path) { return syncHook ? syncHook(kind, path) : 0; }

// Syncs what is at `path`, without the hook; what was removed since needs no
// sync. 0 or the errno of the failure.
int syncNow(qnSyncKindEnum kind, const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | (kind == qncFileSync ? 0 : O_DIRECTORY));
  if (fd < 0) return errno == ENOENT ? 0 : errno;
  const int err = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return err;
}

int syncPath(qnSyncKindEnum kind, const std::string& path) {
  if (const int err = hooked(kind, path.c_str())) return err;
  return syncNow(kind, path);
}

struct SyncJob {
  qnSyncKindEnum kind;
  const std::string* path;
  int err;
};

// Every job, the hook first for each in order on this thread, then the
// syncs the hook let through.
void syncAll(std::vector<SyncJob>& jobs) {
  for (SyncJob& j : jobs) j.err = hooked(j.kind, j.path->c_str());
  std::atomic<std::size_t> next{0};
  auto syncOne = [&](std::size_t i) {
    if (!jobs[i].err) jobs[i].err = syncNow(jobs[i].kind, *jobs[i].path);
  };
  auto work = [&] {
    for (std::size_t i; (i = next++) < jobs.size();) syncOne(i);
  };
  if (jobs.empty()) return;
  const auto start = std::chrono::steady_clock::now();
  syncOne(next++);
  std::vector<std::thread> threads;
  if (std::chrono::steady_clock::now() - start > kSlowSync) {
    for (std::size_t t = 1; t < std::min(jobs.size() - 1, kSyncThreads); ++t) {
      try {
        threads.emplace_back(work);
      } catch (const std::system_error&) {
        break;  // the threads there are, this one included, do the rest
      }
    }
  }
  work();
  for (std::thread& t : threads) t.join();
}

bool writeAll(int fd, const unsigned char* p, std::size_t length) {
  while (length > 0) {
    const ssize_t n = ::write(fd, p, length);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    length -= static_cast<std::size_t>(n);
  }
  return true;
}

std::string dirOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace

bool qnIsWritablePath(const char* path) {
  if (::access(path, W_OK) != 0) return false;
  if (::geteuid() != 0) return true;
  struct stat st;
  return ::stat(path, &st) == 0 && (st.st_mode & 0222) != 0;
}

void qnAtomicWriteFile(const char* path, const void* data, std::size_t length) {
  struct stat old;
  const bool replacing = ::stat(path, &old) == 0;
  const std::string target(path);
  errno = 0;
  if ((replacing && !qnIsWritablePath(path)) || !qnIsWritablePath(dirOf(target).c_str())) {
    qnArchiveOSError(402, path, errno ? errno : EACCES);
  }
  const std::string temp = target + ".tmp." + std::to_string(::getpid());
  // A leftover of an earlier process with our pid goes first; a fresh file
  // (never a link planted there) is what gets renamed over the target.
  ::unlink(temp.c_str());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) {
    qnArchiveOSError(402, path, errno);
  }
  int err = 0;
  if (replacing && ::fchmod(fd, old.st_mode & 07777) != 0) err = errno;
  if (!err && !writeAll(fd, static_cast<const unsigned char*>(data), length)) err = errno;
  const bool batched = qnSaveBatch::isOpen();
  if (!err && !batched && !(err = hooked(qncFileSync, path)) && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && !err) err = errno;
  if (!err && ::rename(temp.c_str(), path) != 0) err = errno;
  if (err) {
    ::unlink(temp.c_str());
    qnArchiveOSError(402, path, err);
  }
  if (batched) {
    const std::string file = absolute(target);
    batch().addFile(file);
    batch().addFolder(dirOf(file));
    return;
  }
  // Make the rename itself durable; a directory that cannot be synced still
  // holds the complete new file, so this is best effort.
  (void)syncPath(qncFolderSync, dirOf(target));
}

void qnSyncFolderEntries(const char* folder) {
  if (qnSaveBatch::isOpen()) {
    batch().addFolder(absolute(folder));
    return;
  }
  // Best effort, as for the folder of a save.
  (void)syncPath(qncFolderSync, folder);
}

qnSyncHook qnSetSyncHook(qnSyncHook hook) {
  const qnSyncHook old = syncHook;
  syncHook = hook;
  return old;
}

qnSaveBatch::qnSaveBatch() { ++batch().depth; }

qnSaveBatch::~qnSaveBatch() {
  if (!active) return;
  try {
    close();
  } catch (const qnException&) {
    // Left open only when the run failed; its own error is on its way.
  }
}

bool qnSaveBatch::isOpen() { return batch().depth > 0; }

void qnSaveBatch::close() {
  if (!active) return;
  active = false;
  Batch& b = batch();
  if (--b.depth > 0) return;
  Batch done;
  std::swap(done, b);
  // Files before folders, each once; every sync is made even after one
  // failed, and the first failure in that order is thrown.
  std::vector<SyncJob> jobs;
  jobs.reserve(done.files.size() + done.folders.size());
  for (const std::string& f : done.files) jobs.push_back({qncFileSync, &f, 0});
  for (const std::string& f : done.folders) jobs.push_back({qncFolderSync, &f, 0});
  syncAll(jobs);
  for (const SyncJob& j : jobs)
    if (j.err) qnArchiveOSError(402, j.path->c_str(), j.err);
}

std::shared_ptr<const unsigned char> qnMapWholeFile(const char* path, std::size_t& size) {
  constexpr std::size_t smallest = std::size_t(1) << 20;
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return nullptr;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < off_t(smallest)) {
    ::close(fd);
    return nullptr;
  }
  const auto length = static_cast<std::size_t>(st.st_size);
  // Populated at once: the loader reads every byte.
  void* data = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
  ::close(fd);
  if (data == MAP_FAILED) return nullptr;
  size = length;
  return std::shared_ptr<const unsigned char>(
      static_cast<const unsigned char*>(data),
      [length](const unsigned char* p) { ::munmap(const_cast<unsigned char*>(p), length); });
}

std::vector<unsigned char> qnReadWholeFile(const char* path) {
  // Non-blocking, so that a FIFO in a file's place cannot hang the open.
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    qnArchiveOSError(403, path, errno);
  }
  std::vector<unsigned char> bytes;
  struct stat st;
  const bool statted = ::fstat(fd, &st) == 0;
  if (!statted || !S_ISREG(st.st_mode)) {
    // A device such as /dev/zero would never end.
    const int err = !statted ? errno : S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    ::close(fd);
    qnArchiveOSError(403, path, err);
  }
  // Read straight into the result; one byte more than the size shows a file
  // that grew meanwhile, which then reads on.
  std::size_t got = 0;
  bytes.resize(st.st_size > 0 ? static_cast<std::size_t>(st.st_size) + 1 : 65536);
  for (;;) {
    if (got == bytes.size()) bytes.resize(bytes.size() * 2);
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      qnArchiveOSError(403, path, err);
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  ::close(fd);
  return bytes;
}

}  // namespace Quillon_4
