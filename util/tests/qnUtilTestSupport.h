// Small helpers shared by the utilities' tests: in-memory streams, temporary
// directories (the project's test support) and argument vectors.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "qnTestSupport.hpp"

namespace qnUtilTest {

// A temporary stream whose whole content can be read back at any time.
class TmpStream {
 public:
  TmpStream() : fp(std::tmpfile()) {}
  ~TmpStream() {
    if (fp) std::fclose(fp);
  }
  TmpStream(const TmpStream&) = delete;
  TmpStream& operator=(const TmpStream&) = delete;

  FILE* get() const { return fp; }
  std::string text() const {
    std::fflush(fp);
    long pos = std::ftell(fp);
    std::rewind(fp);
    std::string s;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, fp)) > 0) s.append(buf, n);
    std::fseek(fp, pos, SEEK_SET);
    return s;
  }

 private:
  FILE* fp;
};

// A fresh directory, removed with its files at the end.
using TmpDir = qnTest::TempDir;

using qnTest::readFile;

// argv for a parser: the words stay alive as long as the object.
class Argv {
 public:
  Argv(std::initializer_list<std::string> w) : Argv(std::vector<std::string>(w)) {}
  explicit Argv(std::vector<std::string> w) : words(std::move(w)) {
    for (auto& s : words) ptrs.push_back(s.data());
    ptrs.push_back(nullptr);
  }
  int argc() const { return static_cast<int>(words.size()); }
  char** argv() { return ptrs.data(); }

 private:
  std::vector<std::string> words;
  std::vector<char*> ptrs;
};

}  // namespace qnUtilTest
