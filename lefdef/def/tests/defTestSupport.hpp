// Helpers of the DEF reader tests: reading inline DEF text and capturing what the reader
// reports. The reader's state is process-wide, so every test starts from a cleared context.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "defrData.hpp"
#include "defrReader.hpp"
#include "qnTestSupport.hpp"

namespace defTest {

// Everything the client log functions and recording callbacks received, in order.
struct Capture {
  std::string errors;      // log function
  std::string warnings;    // warning log function
  qnTest::Recorder calls;  // "<type name>|<data>" per callback
};
Capture& capture();

// A FILE* holding the text, positioned at its start; closed by the caller.
FILE* textFile(const std::string& text);

// Reads text with defrRead; returns its result.
int readText(const std::string& text, int namesCaseDefault = 1, const char* fileName = "test.def");

// A number as "%g" writes it.
std::string g(double value);

// How often the needle occurs in the text.
size_t countOf(const std::string& text, const std::string& needle);

// Installs the log functions that fill capture().
void captureLogs();

// Recording callbacks: record "<type name>|<data>" in capture().calls.
int recordText(LefDefParser::defrCallbackType_e type, const char* text, LefDefParser::defiUserData);
int recordInt(LefDefParser::defrCallbackType_e type, int value, LefDefParser::defiUserData);
int recordDouble(LefDefParser::defrCallbackType_e type, double value, LefDefParser::defiUserData);
int recordNone(LefDefParser::defrCallbackType_e type, void*, LefDefParser::defiUserData);
// The same for an object, Text(object) being its data.
template <auto Text, class Object>
int recordObject(LefDefParser::defrCallbackType_e type, Object* object, LefDefParser::defiUserData) {
  capture().calls.record(LefDefParser::typeToString(type), Text(*object));
  return 0;
}

// A complete design of the given version around body (no END DESIGN warnings).
std::string design(const char* version, const std::string& body);

// A read of a design and what it gives: its result, the callbacks it made in order
// (capture().calls), and a text the logs hold (without one, the logs stay empty).
struct ReadCase {
  const char* version;
  const char* body;
  int result;
  std::vector<std::string> events;
  const char* message;
};
// Reads design(version, head + body + tail) and checks the case.
void expectRead(const ReadCase& c, const std::string& head = "", const std::string& tail = "");

// The PROPERTY pairs of an object, " name=value'type" each, with "#number" for numbers.
template <class Object>
std::string propertiesOf(const Object& o) {
  std::string text;
  for (int i = 0; i < o.numProps(); ++i) {
    text += std::string(" ") + o.propName(i) + "=" + o.propValue(i) + "'" + static_cast<char>(o.propType(i));
    if (o.propIsNumber(i)) {
      char number[32];
      std::snprintf(number, sizeof number, "#%g", o.propNumber(i));
      text += number;
    }
  }
  return text;
}

// Starts every test from a fresh session with captured logs, in a folder of its own
// (parallel test processes would share "defRWarning.log"); clears the context after.
class DefReaderTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The read state data objects work with (a read of an empty design makes one).
  LefDefParser::defrData& readState();

 private:
  std::unique_ptr<qnTest::TempDir> directory_;
};

}  // namespace defTest
