#include "lefTestSupport.hpp"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "lefrReader.hpp"
#include "lefrSettings.hpp"

// The allocation-failure test needs malloc to answer null instead of aborting.
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }

namespace LefDefParser {

std::string LefReaderTest::errors;
std::string LefReaderTest::warnings;

namespace {

void captureError(const char* text) { LefReaderTest::errors += text; }
void captureWarning(const char* text) { LefReaderTest::warnings += text; }

}  // namespace

void LefReaderTest::SetUp() {
  char buffer[4096];
  previousDirectory_ = getcwd(buffer, sizeof buffer) ? buffer : ".";
  std::string pattern = (std::filesystem::temp_directory_path() / "lefTestXXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  directory_ = pattern;
  ASSERT_EQ(chdir(directory_.c_str()), 0);
  lefrClear();
  lefrFirstConfigName = nullptr;
  errors.clear();
  warnings.clear();
  startSession();
}

void LefReaderTest::TearDown() {
  lefrClear();
  lefrFirstConfigName = nullptr;
  if (chdir(previousDirectory_.c_str()) != 0) ADD_FAILURE() << "cannot return to " << previousDirectory_;
  std::error_code ignored;
  std::filesystem::remove_all(directory_, ignored);
}

void LefReaderTest::startSession() {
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

std::string LefReaderTest::writeFile(const std::string& name, const std::string& text) {
  std::ofstream(name, std::ios::binary) << text;
  return name;
}

std::string LefReaderTest::fileText(const std::string& name) const {
  std::ifstream in(name, std::ios::binary);
  std::stringstream out;
  out << in.rdbuf();
  return out.str();
}

bool LefReaderTest::fileExists(const std::string& name) const { return std::filesystem::exists(name); }

FILE* openText(const std::string& text) {
  FILE* file = std::tmpfile();
  std::fwrite(text.data(), 1, text.size(), file);
  std::rewind(file);
  return file;
}

size_t countOf(const std::string& haystack, const std::string& needle) {
  size_t count = 0;
  for (size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1)) ++count;
  return count;
}

std::string printedBy(void (*print)(const void* object, FILE* f), const void* object) {
  FILE* f = std::tmpfile();
  print(object, f);
  std::string text(static_cast<size_t>(std::ftell(f)), '\0');
  std::rewind(f);
  text.resize(std::fread(text.data(), 1, text.size(), f));
  std::fclose(f);
  return text;
}

}  // namespace LefDefParser
