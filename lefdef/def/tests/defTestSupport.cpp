#include "defTestSupport.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace defTest {

using namespace LefDefParser;

Capture& capture() {
  static Capture c;
  return c;
}

FILE* textFile(const std::string& text) {
  FILE* f = std::tmpfile();
  if (!f) return nullptr;
  std::fwrite(text.data(), 1, text.size(), f);
  std::rewind(f);
  return f;
}

int readText(const std::string& text, int namesCaseDefault, const char* fileName) {
  FILE* f = textFile(text);
  int result = defrRead(f, fileName, nullptr, namesCaseDefault);
  std::fclose(f);
  return result;
}

namespace {
void logError(const char* text) { capture().errors += text; }
void logWarning(const char* text) { capture().warnings += text; }
}  // namespace

void captureLogs() {
  defrSetLogFunction(logError);
  defrSetWarningLogFunction(logWarning);
}

int recordText(defrCallbackType_e type, const char* text, defiUserData) {
  capture().events.push_back(std::string(typeToString(type)) + "|" + text);
  return 0;
}

int recordInt(defrCallbackType_e type, int value, defiUserData) {
  capture().events.push_back(std::string(typeToString(type)) + "|" + std::to_string(value));
  return 0;
}

int recordDouble(defrCallbackType_e type, double value, defiUserData) {
  char text[64];
  std::snprintf(text, sizeof text, "%g", value);
  capture().events.push_back(std::string(typeToString(type)) + "|" + text);
  return 0;
}

int recordNone(defrCallbackType_e type, void*, defiUserData) {
  capture().events.push_back(typeToString(type));
  return 0;
}

std::string readFileText(const char* path) {
  std::string text;
  FILE* f = std::fopen(path, "rb");
  if (!f) return text;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
  std::fclose(f);
  return text;
}

// Tests run in parallel processes and the reader writes "defRWarning.log" into the
// current directory: each test gets a directory of its own.
void DefReaderTest::SetUp() {
  char pattern[] = "/tmp/defParserTest.XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  oldDirectory_ = std::filesystem::current_path();
  testDirectory_ = pattern;
  std::filesystem::current_path(testDirectory_);
  defrClear();
  capture() = Capture();
  defrInit();
  captureLogs();
}

void DefReaderTest::TearDown() {
  defrClear();
  std::filesystem::current_path(oldDirectory_);
  std::error_code ignored;
  std::filesystem::remove_all(testDirectory_, ignored);
}

}  // namespace defTest
