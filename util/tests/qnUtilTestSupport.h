// Small helpers shared by the utilities' tests: in-memory streams, temporary
// directories (the project's test support), argument vectors and a fixture for
// tests on libraries.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "qnDM.h"
#include "qnTech.h"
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

// Runs each test inside a fresh temporary directory; afterwards every open
// database is purged, every library closed and the library definitions
// lists the test named are dropped from memory.
class InTmpDir : public ::testing::Test {
 protected:
  void SetUp() override {
    char cwd[4096];
    ASSERT_TRUE(getcwd(cwd, sizeof cwd));
    home = cwd;
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
  }
  void TearDown() override {
    Quillon_4::qnIter<Quillon_4::qnTech> techs(Quillon_4::qnTech::getOpenTechs());
    while (Quillon_4::qnTech* t = techs.getNext()) t->purge();
    Quillon_4::qnIter<Quillon_4::qnDMData> data(Quillon_4::qnDMData::getOpenDMData());
    while (Quillon_4::qnDMData* d = data.getNext()) d->purge();
    Quillon_4::qnIter<Quillon_4::qnLib> libs(Quillon_4::qnLib::getOpenLibs());
    while (Quillon_4::qnLib* lib = libs.getNext()) lib->close();
    defsFiles.push_back("lib.defs");
    for (const std::string& f : defsFiles) Quillon_4::qnLibDefList::get(dir.file(f).c_str(), 'w')->destroy();
    ASSERT_EQ(chdir(home.c_str()), 0);
  }
  // A library definitions file of the test directory, dropped at the end.
  std::string defs(const std::string& name) {
    defsFiles.push_back(name);
    return name;
  }
  static Quillon_4::qnScalarName nm(const char* text) { return Quillon_4::qnScalarName(Quillon_4::qnNativeNS(), text); }

  TmpDir dir;
  std::string home;
  std::vector<std::string> defsFiles;
};

}  // namespace qnUtilTest
