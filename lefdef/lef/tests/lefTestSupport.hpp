// Shared fixture of the LEF reader tests: a fresh session in a private working
// directory (the warning log is written to the current directory), captured
// log functions, reading of inline text, and the names of the callback kinds.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lefrReader.hpp"
#include "qnTestSupport.hpp"

namespace LefDefParser {

// One read of a statement test: the input, the expected result, transcript of
// the callbacks and messages (substrings separated by '|'; empty: none at all).
struct lefReadCase {
  const char* name;
  std::string input;
  int result;
  std::string transcript;
  std::string errors;
  std::string warnings;  // and infos
  std::function<void()> prepare = {};
};

class LefReaderTest : public ::testing::Test {
 public:
  static std::string errors;    // texts given to the log function
  static std::string warnings;  // texts given to the warning log function

 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts a session with the capturing log functions.
  void startSession();
  // Reads the text through lefrRead (plain FILE*).
  int read(const std::string& text, const char* fileName = "test.lef", void* userData = nullptr);
  // Reads each case in a fresh session with setCallbacks(), then its prepare().
  void runCases(const std::vector<lefReadCase>& cases, void (*setCallbacks)(), std::string& transcript);
  // Writes the text to a file in the working directory; returns its path.
  std::string writeFile(const std::string& name, const std::string& text);
  std::string fileText(const std::string& name) const;
  bool fileExists(const std::string& name) const;

 private:
  std::unique_ptr<qnTest::TempDir> directory_;
};

// One read of a table of cases: the recorded callbacks (all kinds, or only
// those listed) and the numbers of the messages, in the order given
// ("1632 1633"; a syntax error is numbered from 1 in the read).
struct LefReadCase {
  const char* name;
  std::string input;
  int result;
  std::string transcript;
  std::string errors;
  std::string warnings;
  std::vector<lefrCallbackType_e> kinds = {};
  std::function<void()> prepare = {};
};

class LefReadCaseTest : public LefReaderTest {
 protected:
  void runCases(const std::vector<LefReadCase>& cases);
  // Reads with the recording callbacks of the case; the transcript.
  std::string record(const LefReadCase& c, int* result);
};

// A LEF file of that version around the body: below 5.6 with the statements
// such a file requires, and END LIBRARY.
std::string lefFile(const char* version, const std::string& body);

// The message numbers in a log text, in order, separated by blanks.
std::string lefMessageNumbers(const std::string& log);

// The name of a callback kind as its row spells it ("VersionStr").
const char* lefKindName(lefrCallbackType_e kind);

// The text of a file of tests/fixtures.
std::string lefFixtureText(const std::string& name);

// Opens the text as a read-only temporary FILE*.
FILE* openText(const std::string& text);
size_t countOf(const std::string& haystack, const std::string& needle);
// Checks captured messages: each '|'-separated part of expected occurs once,
// and there are no other numbered messages; empty expected means none at all.
void expectMessages(const std::string& actual, const std::string& expected, const char* what, const char* name);

// What a print(FILE*) function writes.
std::string printedBy(void (*print)(const void* object, FILE* f), const void* object);
template <class T>
std::string printedText(const T& object) {
  return printedBy([](const void* o, FILE* f) { static_cast<const T*>(o)->print(f); }, &object);
}

}  // namespace LefDefParser
