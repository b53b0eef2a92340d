// Gzip input: the gzip functions, plain files through them, and damaged input.
#include <gtest/gtest.h>

#include <string>

#include "lefTestSupport.hpp"
#include "lefrSettings.hpp"

namespace LefDefParser {
namespace {

using GZipTest = LefReaderTest;

qnTest::Recorder calls;
int recordString(lefrCallbackType_e kind, const char* text, void*) {
  calls.record(lefKindName(kind), text);
  return 0;
}
int recordDouble(lefrCallbackType_e kind, double value, void*) {
  calls.record(lefKindName(kind), std::to_string(value));
  return 0;
}

int readThroughGzip(const std::string& path) {
  void* handle = lefGZipOpen(path.c_str(), "rb");
  EXPECT_NE(handle, nullptr);
  if (!handle) return -1;
  int result = lefrReadGZip(handle, path.c_str(), nullptr);
  lefGZipClose(handle);
  return result;
}

const char* const kSample =
    "VERSION 5.8 ;\r\nBUSBITCHARS \"[]\" ;\r\nDIVIDERCHAR \"/\" ;\nMANUFACTURINGGRID 0.005 ;\n"
    "CLEARANCEMEASURE EUCLIDEAN ;\nEND LIBRARY\n";

TEST_F(GZipTest, PlainAndGzipInputGiveTheSameCallbacks) {
  lefrSetBusBitCharsCbk(recordString);
  lefrSetDividerCharCbk(recordString);
  lefrSetClearanceMeasureCbk(recordString);
  lefrSetManufacturingCbk(recordDouble);
  calls.clear();
  ASSERT_EQ(read(kSample), 0);
  const std::vector<std::string> plain = calls.events();
  EXPECT_EQ(plain, (std::vector<std::string>{"BusBitChars|[]", "DividerChar|/", "Manufacturing|0.005000",
                                             "ClearanceMeasure|EUCLIDEAN"}));

  qnTest::writeGzip("sample.lef.gz", kSample);
  calls.clear();
  ASSERT_EQ(readThroughGzip("sample.lef.gz"), 0);
  EXPECT_EQ(calls.events(), plain);
  EXPECT_EQ(lefSettings->readFunction, nullptr);  // lefGZipClose removed it

  writeFile("sample.lef", kSample);  // zlib reads uncompressed files as they are
  calls.clear();
  ASSERT_EQ(readThroughGzip("sample.lef"), 0);
  EXPECT_EQ(calls.events(), plain);
}

TEST_F(GZipTest, OpenFailures) {
  EXPECT_EQ(lefGZipOpen(nullptr, "rb"), nullptr);
  EXPECT_EQ(lefGZipOpen("no-such-file.lef.gz", "rb"), nullptr);
  EXPECT_EQ(lefSettings->readFunction, nullptr);
}

// Damaged compressed input is a counted read error, never a short file, and
// nothing more is said about the input: a 5.5 file cut short gives no
// "Incomplete lef file" (1002) after it.
TEST_F(GZipTest, DamageIsAReadErrorAndAllThatIsSaid) {
  const std::string text58 = std::string("VERSION 5.8 ;\n") + std::string(40000, '\n') + "END LIBRARY\n";
  const std::string text55 = std::string("VERSION 5.5 ;\n") + std::string(40000, '\n') + "CLEARANCEMEASURE MAXXY ;\n";
  for (const std::string* text : {&text58, &text55}) {
    for (const qnTest::DamagedGzip& c : qnTest::damagedGzips(*text, ".lef.gz")) {
      writeFile(c.name, c.bytes);
      errors.clear();
      EXPECT_EQ(readThroughGzip(c.name), 1) << c.name;
      EXPECT_EQ(countOf(errors, "ERROR (LEFPARS-1013): Read error on the input"), 1u) << c.name << errors;
      EXPECT_EQ(countOf(errors, "ERROR ("), 1u) << c.name << errors;
    }
  }
}

}  // namespace
}  // namespace LefDefParser
