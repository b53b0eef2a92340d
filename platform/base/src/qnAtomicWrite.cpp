// Atomic file replacement: nothing is ever left half-written in place of a
// database or a definitions file.

#include "qnBase/qnArchive.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Quillon_4 {

namespace {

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
  if (!err && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && !err) err = errno;
  if (!err && ::rename(temp.c_str(), path) != 0) err = errno;
  if (err) {
    ::unlink(temp.c_str());
    qnArchiveOSError(402, path, err);
  }
  // Make the rename itself durable; a directory that cannot be synced still
  // holds the complete new file, so this is best effort.
  const int dfd = ::open(dirOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    (void)::fsync(dfd);
    ::close(dfd);
  }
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
