/*
 * Gives tests a scratch folder, damaged gzip data, redirected standard streams and a list of
 * events to check. The classes that change process state, the current directory or a descriptor,
 * save the old state in the constructor and restore it in the destructor, so nested objects must
 * end in reverse order. TempDir and StreamCapture throw when their setup fails, StdinFrom reports
 * it through ok(), and writeGzip() and Recorder::once() record a test failure.
 */
#include "qnTestSupport.hpp"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace qnTest {

TempDir::TempDir(const char* prefix, bool enter) {
  // mkdtemp writes the chosen name over the X's, so it needs a buffer it may change.
  std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + ".XXXXXX")).string();
  if (!mkdtemp(pattern.data()))
    throw std::runtime_error("cannot make a temporary folder: " + std::string(std::strerror(errno)));
  path_ = pattern;
  if (enter) {
    previous_ = std::filesystem::current_path().string();
    std::filesystem::current_path(path_);
  }
}

TempDir::~TempDir() {
  std::error_code ignored;  // a destructor has no one to tell; what stays is in the temporary folder
  if (!previous_.empty()) std::filesystem::current_path(previous_, ignored);
  // Read-only parts a test made must not stop the removal.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
    // The iterator yields a folder before entering it, so the new mode is in force when
    // increment() opens it. Links are skipped because chmod follows them and would change their
    // target.
    if (it->is_directory(ignored) && !it->is_symlink(ignored)) ::chmod(it->path().c_str(), 0700);
  }
  ::chmod(path_.c_str(), 0700);
  std::filesystem::remove_all(path_, ignored);
}

void TempDir::write(const std::string& name, const std::string& text) const {
  std::ofstream(name.starts_with('/') ? name : file(name), std::ios::binary) << text;
}

std::string TempDir::read(const std::string& name) const {
  return readFile(name.starts_with('/') ? name : file(name));
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream out;
  out << in.rdbuf();
  return out.str();
}

void writeGzip(const std::string& path, const std::string& text) {
  gzFile out = gzopen(path.c_str(), "wb");
  ASSERT_NE(out, nullptr) << path;
  ASSERT_EQ(gzwrite(out, text.data(), static_cast<unsigned>(text.size())), static_cast<int>(text.size())) << path;
  ASSERT_EQ(gzclose(out), Z_OK) << path;
}

std::vector<DamagedGzip> damagedGzips(const std::string& text, const std::string& suffix) {
  TempDir tmp("qnGzip");
  writeGzip(tmp.file("full"), text);
  std::string packed = tmp.read("full");
  std::string corrupt = packed;
  // The trailer is 8 bytes, the CRC and then the length, 4 each. In a stream of 100 bytes the CRC
  // is at 92 to 95, and this changes byte 94.
  corrupt[corrupt.size() - 6] ^= 0x55;  // the CRC of the trailer
  return {{"truncated" + suffix, packed.substr(0, packed.size() / 2)},
          {"corrupt" + suffix, corrupt},
          {"notrailer" + suffix, packed.substr(0, packed.size() - 4)},
          {"tiny" + suffix, packed.substr(0, 12)}};
}

StdinFrom::StdinFrom(const std::string& path) : saved_(dup(0)) {
  const int file = open(path.c_str(), O_RDONLY);
  ok_ = saved_ >= 0 && file >= 0 && dup2(file, 0) == 0;
  if (file >= 0) close(file);
  clearerr(stdin);
}

StdinFrom::~StdinFrom() {
  if (saved_ >= 0) {
    dup2(saved_, 0);
    close(saved_);
  }
  clearerr(stdin);
}

StreamCapture::StreamCapture(FILE* stream) : stream_(stream) {
  // Text buffered earlier belongs to the old target, so it must leave before the descriptor is
  // switched.
  std::fflush(stream_);
  file_ = std::tmpfile();
  if (!file_) throw std::runtime_error("cannot capture a stream: no temporary file");
  saved_ = ::dup(::fileno(stream_));
  ::dup2(::fileno(file_), ::fileno(stream_));
}

StreamCapture::~StreamCapture() {
  std::fflush(stream_);
  if (saved_ >= 0) {
    ::dup2(saved_, ::fileno(stream_));
    ::close(saved_);
  }
  if (file_) std::fclose(file_);
}

std::string StreamCapture::text() {
  std::fflush(stream_);
  std::string out;
  std::rewind(file_);
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file_)) > 0) out.append(buffer, n);
  // The stream's descriptor shares its file position with file_, so reading moved it; back at the
  // end, later output is appended.
  std::fseek(file_, 0, SEEK_END);
  return out;
}

void Recorder::record(const std::string& kind, const std::string& data) {
  events_.push_back(data.empty() ? kind : kind + "|" + data);
}

int Recorder::count(const std::string& kind) const {
  int n = 0;
  // The "|" in the prefix keeps "open" from also counting "opened|x".
  for (const std::string& e : events_) n += e == kind || e.rfind(kind + "|", 0) == 0;
  return n;
}

std::string Recorder::once(const std::string& kind) const {
  std::string data;
  int n = 0;
  for (const std::string& e : events_) {
    if (e == kind) {
      ++n;
      data.clear();
    } else if (e.rfind(kind + "|", 0) == 0) {
      ++n;
      data = e.substr(kind.size() + 1);
    }
  }
  EXPECT_EQ(n, 1) << "events of kind " << kind;
  return data;
}

}  // namespace qnTest
