// Helpers of the DEF reader tests: reading inline DEF text and capturing what the reader
// reports. The reader's state is process-wide, so every test starts from a cleared context.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "defrReader.hpp"

namespace defTest {

// Everything the client log functions and recording callbacks received, in order.
struct Capture {
  std::string errors;    // log function
  std::string warnings;  // warning log function
  std::vector<std::string> events;
};
Capture& capture();

// A FILE* holding the text, positioned at its start; closed by the caller.
FILE* textFile(const std::string& text);

// Reads text with defrRead; returns its result.
int readText(const std::string& text, int namesCaseDefault = 1, const char* fileName = "test.def");

// Installs the log functions that fill capture().
void captureLogs();

// Recording callbacks: append "<type name>|<data>" to capture().events.
int recordText(LefDefParser::defrCallbackType_e type, const char* text, LefDefParser::defiUserData);
int recordInt(LefDefParser::defrCallbackType_e type, int value, LefDefParser::defiUserData);
int recordDouble(LefDefParser::defrCallbackType_e type, double value, LefDefParser::defiUserData);
int recordNone(LefDefParser::defrCallbackType_e type, void*, LefDefParser::defiUserData);

std::string readFileText(const char* path);

// Starts every test from a fresh session with captured logs; clears the context after.
class DefReaderTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

 private:
  std::filesystem::path oldDirectory_;
  std::filesystem::path testDirectory_;
};

}  // namespace defTest
