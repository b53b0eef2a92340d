/*
 * Runs DEF text through the reader and gathers what comes back. A string goes into a temporary
 * file, the reader parses it, and the recorders and log functions append to one shared Capture,
 * which tests then compare with expected events and messages. That Capture lives for the whole
 * program, so it must be emptied before each read that is judged by itself. Callbacks stay
 * registered between reads until the fixture clears the reader.
 */
#include "defTestSupport.hpp"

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

std::string design(const char* version, const std::string& body) {
  return std::string("VERSION ") + version +
         " ;\nNAMESCASESENSITIVE ON ;\nDIVIDERCHAR \"/\" ;\nBUSBITCHARS \"[]\" ;\nDESIGN d ;\n" + body + "END DESIGN\n";
}

void expectRead(const ReadCase& c, const std::string& head, const std::string& tail) {
  capture() = Capture();
  std::string text = design(c.version, head + c.body + tail);
  EXPECT_EQ(readText(text), c.result) << text << capture().errors;
  EXPECT_EQ(capture().calls.events(), c.events) << text;
  std::string logs = capture().errors + capture().warnings;
  if (c.message)
    EXPECT_NE(logs.find(c.message), std::string::npos) << text << logs;
  else
    EXPECT_EQ(logs, "") << text;
}

std::string g(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

size_t countOf(const std::string& text, const std::string& needle) {
  size_t n = 0;
  // Resumes one character past the start of a match, so overlapping matches count: "aa" occurs
  // twice in "aaa".
  for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
  return n;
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
  capture().calls.record(typeToString(type), text);
  return 0;
}

int recordInt(defrCallbackType_e type, int value, defiUserData) {
  capture().calls.record(typeToString(type), std::to_string(value));
  return 0;
}

int recordDouble(defrCallbackType_e type, double value, defiUserData) {
  capture().calls.record(typeToString(type), g(value));
  return 0;
}

int recordNone(defrCallbackType_e type, void*, defiUserData) {
  capture().calls.record(typeToString(type));
  return 0;
}

void DefReaderTest::SetUp() {
  directory_ = std::make_unique<qnTest::TempDir>("defTest", true);
  defrClear();
  capture() = Capture();
  defrInit();
  captureLogs();
}

defrData& DefReaderTest::readState() {
  // A minimal read makes the reader create its data when there is none yet. The capture is emptied
  // afterwards so that this read leaves no trace in the test.
  if (!defContext.data) readText("END DESIGN\n");
  capture() = Capture();
  return *defContext.data;
}

void DefReaderTest::TearDown() {
  defrClear();
  directory_.reset();
}

}  // namespace defTest
