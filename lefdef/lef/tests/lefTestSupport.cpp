/*
 * Feeds LEF text to the reader and checks the result code, the callback transcript and the logged
 * messages against a table of cases. Text goes through a temporary file into lefrRead, while the
 * log functions collect messages in two static strings. Each case starts a session, registers its
 * callbacks, runs its own preparation and only then empties the collected messages and reads. The
 * remaining helpers split, count and number messages and capture what a print function writes.
 */
#include "lefTestSupport.hpp"

#include <filesystem>
#include <map>

#include "lefCallbackText.hpp"
#include "lefrSettings.hpp"

// The allocation-failure test needs malloc to answer null instead of aborting.
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }

namespace LefDefParser {

// These are static because the reader's log functions are plain function pointers that carry no
// fixture object.
std::string LefReaderTest::errors;
std::string LefReaderTest::warnings;

namespace {

void captureError(const char* text) { LefReaderTest::errors += text; }
void captureWarning(const char* text) { LefReaderTest::warnings += text; }

}  // namespace

void LefReaderTest::SetUp() {
  // The directory comes first, since the reader writes its warning log to the current directory.
  directory_ = std::make_unique<qnTest::TempDir>("lefTest", true);
  lefrClear();
  lefrFirstConfigName = nullptr;
  errors.clear();
  warnings.clear();
  startSession();
}

void LefReaderTest::TearDown() {
  lefrClear();
  lefrFirstConfigName = nullptr;
  directory_.reset();
}

void LefReaderTest::startSession() {
  // A failed ASSERT leaves only this function; the caller carries on, now without the capturing
  // log functions.
  ASSERT_EQ(lefrInitSession(1), 0);
  lefrSetLogFunction(captureError);
  lefrSetWarningLogFunction(captureWarning);
}

int LefReaderTest::read(const std::string& text, const char* fileName, void* userData) {
  FILE* file = openText(text);
  int result = lefrRead(file, fileName, userData);
  std::fclose(file);
  return result;
}

void LefReaderTest::runCases(const std::vector<lefReadCase>& cases, void (*setCallbacks)(), std::string& transcript) {
  for (const lefReadCase& c : cases) {
    startSession();
    setCallbacks();
    // prepare runs after setCallbacks so that a case can override a callback. The strings are
    // emptied after both, so nothing logged during the setup counts against the case.
    if (c.prepare) c.prepare();
    transcript.clear();
    errors.clear();
    warnings.clear();
    EXPECT_EQ(read(c.input), c.result) << c.name;
    EXPECT_EQ(transcript, c.transcript) << c.name;
    expectMessages(errors, c.errors, "errors", c.name);
    expectMessages(warnings, c.warnings, "warnings", c.name);
  }
}

std::string LefReaderTest::writeFile(const std::string& name, const std::string& text) {
  directory_->write(name, text);
  return name;
}

std::string LefReaderTest::fileText(const std::string& name) const { return qnTest::readFile(name); }

bool LefReaderTest::fileExists(const std::string& name) const { return std::filesystem::exists(name); }

std::string LefReadCaseTest::record(const LefReadCase& c, int* result) {
  startSession();
  std::string transcript;
  lefRecordTo(&transcript);
  // An empty list of kinds means every callback is recorded, not none.
  if (c.kinds.empty()) {
    lefRecordAllCallbacks();
  } else {
    for (lefrCallbackType_e kind : c.kinds) lefRecordCallback(kind);
  }
  if (c.prepare) c.prepare();
  errors.clear();
  warnings.clear();
  *result = read(c.input);
  return transcript;
}

void LefReadCaseTest::runCases(const std::vector<LefReadCase>& cases) {
  for (const LefReadCase& c : cases) {
    int result;
    std::string transcript = record(c, &result);
    EXPECT_EQ(result, c.result) << c.name;
    EXPECT_EQ(transcript, c.transcript) << c.name;
    EXPECT_EQ(lefMessageNumbers(errors), c.errors) << c.name << "\n" << errors;
    EXPECT_EQ(lefMessageNumbers(warnings), c.warnings) << c.name << "\n" << warnings;
  }
}

std::string lefFile(const char* version, const std::string& body) {
  std::string text = std::string("VERSION ") + version + " ;\n";
  if (convert_name2num(version) < 5.6) text += "NAMESCASESENSITIVE ON ;\nBUSBITCHARS \"[]\" ;\nDIVIDERCHAR \"/\" ;\n";
  return text + body + "END LIBRARY\n";
}

std::string lefFixtureText(const std::string& name) {
  return qnTest::readFile(std::string(LEF_FIXTURE_DIR) + "/" + name);
}

std::string lefMessageNumbers(const std::string& log) {
  std::string numbers;
  const std::string mark = "(LEFPARS-";
  // "ERROR (LEFPARS-1632): x" yields "1632". If the log ends in the digits, end is npos and substr
  // takes the rest.
  for (size_t at = log.find(mark); at != std::string::npos; at = log.find(mark, at + 1)) {
    size_t begin = at + mark.size();
    size_t end = log.find_first_not_of("0123456789", begin);
    if (!numbers.empty()) numbers += ' ';
    numbers += log.substr(begin, end - begin);
  }
  return numbers;
}

const char* lefKindName(lefrCallbackType_e kind) { return lefCallbackKindName(kind); }

FILE* openText(const std::string& text) {
  FILE* file = std::tmpfile();
  // The explicit size lets NUL bytes in the text reach the file.
  std::fwrite(text.data(), 1, text.size(), file);
  std::rewind(file);
  return file;
}

size_t countOf(const std::string& haystack, const std::string& needle) {
  size_t count = 0;
  // The search moves on by one character, so overlapping matches count: "aa" occurs twice in
  // "aaa".
  for (size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1)) ++count;
  return count;
}

void expectMessages(const std::string& actual, const std::string& expected, const char* what, const char* name) {
  if (expected.empty()) {
    EXPECT_EQ(actual, "") << name << " " << what;
    return;
  }
  // A part listed n times occurs n times.
  std::map<std::string, size_t> parts;
  size_t expectedCount = 0;
  // "a|b|a" gives a count of 2 for a, 1 for b, and an expectedCount of 3.
  for (size_t start = 0;;) {
    size_t bar = expected.find('|', start);
    parts[expected.substr(start, bar == std::string::npos ? std::string::npos : bar - start)] += 1;
    ++expectedCount;
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  for (const auto& [part, count] : parts)
    EXPECT_EQ(countOf(actual, part), count) << name << " " << what << ": " << part << "\nin: " << actual;
  // The total catches messages no part mentions, so each part must stand for exactly one numbered
  // message.
  EXPECT_EQ(countOf(actual, "(LEFPARS-"), expectedCount) << name << " " << what << ": " << actual;
}

std::string printedBy(void (*print)(const void* object, FILE* f), const void* object) {
  FILE* f = std::tmpfile();
  print(object, f);
  // The position after printing is the number of bytes written, which sizes the buffer before
  // rewinding.
  std::string text(static_cast<size_t>(std::ftell(f)), '\0');
  std::rewind(f);
  text.resize(std::fread(text.data(), 1, text.size(), f));
  std::fclose(f);
  return text;
}

}  // namespace LefDefParser
