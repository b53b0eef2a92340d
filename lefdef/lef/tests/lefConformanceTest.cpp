// End-to-end traces of the multi-statement fixtures (a technology file, a cell
// library, a file of the 5.3 era): the callbacks of a read with every callback
// set, the same for the plain file, its gzip form and its CR LF form.
#include <gtest/gtest.h>

#include <string>

#include "lefCallbackText.hpp"
#include "lefTestSupport.hpp"
#include "lefrReader.hpp"

namespace LefDefParser {
namespace {

std::string withCrLf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

class ConformanceTest : public LefReaderTest {
 protected:
  // The callbacks of a read, each record "line N: Kind data" with the line
  // the reader was at.
  std::string trace(const std::string& path, bool gzip, int* result) {
    startSession();
    std::string transcript;
    records_ = &transcript;
    recorded_ = 0;
    traced_.clear();
    lefRecordTo(&transcript, [](lefrCallbackType_e, int) {
      traced_ += "line " + std::to_string(lefrLineNumber()) + ": " + records_->substr(recorded_);
      recorded_ = records_->size();
      return 0;
    });
    lefRecordAllCallbacks();
    errors.clear();
    warnings.clear();
    if (gzip) {
      void* handle = lefGZipOpen(path.c_str(), "r");
      *result = lefrReadGZip(handle, "fixture.lef", nullptr);
      lefGZipClose(handle);
    } else {
      FILE* file = std::fopen(path.c_str(), "rb");
      *result = lefrRead(file, "fixture.lef", nullptr);
      std::fclose(file);
    }
    return traced_;
  }
  static std::string* records_;
  static size_t recorded_;
  static std::string traced_;
};

std::string* ConformanceTest::records_ = nullptr;
size_t ConformanceTest::recorded_ = 0;
std::string ConformanceTest::traced_;

TEST_F(ConformanceTest, FixturesReadAlikePlainGzipAndCrLf) {
  for (const char* name : {"technology", "library", "old53"}) {
    SCOPED_TRACE(name);
    std::string text = lefFixtureText(std::string(name) + ".lef");
    std::string expected = lefFixtureText(std::string(name) + ".trace");
    ASSERT_FALSE(text.empty());
    std::string plain = writeFile("plain.lef", text);
    std::string crlf = writeFile("crlf.lef", withCrLf(text));
    std::string gz = writeFile("packed.lef.gz", "");
    qnTest::writeGzip(gz, text);
    int result = -1;
    EXPECT_EQ(trace(plain, false, &result), expected);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(errors + warnings, "");
    EXPECT_EQ(trace(gz, true, &result), expected);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(trace(crlf, false, &result), expected);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(errors + warnings, "");
  }
}

}  // namespace
}  // namespace LefDefParser
