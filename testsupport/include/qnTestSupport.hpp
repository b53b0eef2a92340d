// Support of the project's unit tests: a temporary folder per test, output
// capture of the standard streams, and a recorder of events (callbacks, for the
// readers) named by name that can tell "exactly once".
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace qnTest {

// A fresh folder for one test, removed with everything in it at the end (read-only
// parts included). Entered, it is the current directory while the object lives.
// A folder that cannot be made throws, so no test runs in the wrong place.
class TempDir {
 public:
  explicit TempDir(const char* prefix = "qnTest", bool enter = false);
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  // Writes and reads files of the folder (a path inside it, or an absolute path).
  void write(const std::string& name, const std::string& text) const;
  std::string read(const std::string& name) const;

 private:
  std::string path_;
  std::string previous_;  // the current directory before, when entered
};

// The whole content of a file; empty when it cannot be read.
std::string readFile(const std::string& path);
// Writes the text gzip-compressed.
void writeGzip(const std::string& path, const std::string& text);
// The text gzip-compressed and then damaged the ways a stream can be: cut in
// half, its CRC broken, its trailer missing (all the text there), cut inside
// its first bytes of text. Each is named for the file a test writes it to.
struct DamagedGzip {
  std::string name;
  std::string bytes;
};
std::vector<DamagedGzip> damagedGzips(const std::string& text, const std::string& suffix);

// Captures what is written to standard output or standard error (at the file
// descriptor, so also by child code that writes there directly) while it lives.
class StreamCapture {
 public:
  explicit StreamCapture(FILE* stream);
  ~StreamCapture();
  StreamCapture(const StreamCapture&) = delete;
  StreamCapture& operator=(const StreamCapture&) = delete;

  // What was written so far; capturing goes on.
  std::string text();

 private:
  FILE* stream_;
  int saved_ = -1;
  FILE* file_ = nullptr;
};

// Standard input reads the file while it lives (at the file descriptor, so
// also for code that reads descriptor 0 directly); the old input and a clear
// state of stdin come back at the end.
class StdinFrom {
 public:
  explicit StdinFrom(const std::string& path);
  ~StdinFrom();
  StdinFrom(const StdinFrom&) = delete;
  StdinFrom& operator=(const StdinFrom&) = delete;

  // Whether the file is standard input now.
  bool ok() const { return ok_; }

 private:
  int saved_ = -1;
  bool ok_ = false;
};

// Events in the order they came, each a kind's name and a text of its data.
class Recorder {
 public:
  void record(const std::string& kind, const std::string& data = std::string());
  void clear() { events_.clear(); }

  // "kind|data" per event ("kind" alone without data), in order.
  const std::vector<std::string>& events() const { return events_; }
  int count(const std::string& kind) const;
  // The data of the one event of that kind; a test failure when there is none
  // or more than one.
  std::string once(const std::string& kind) const;

 private:
  std::vector<std::string> events_;
};

}  // namespace qnTest
