// Compressed input: the gzip layer, plain files through it, and damaged input.
#include <string>
#include <vector>

#include "defTestSupport.hpp"

using namespace LefDefParser;
using defTest::capture;

namespace {

class GZip : public defTest::DefReaderTest {};

constexpr const char* gzipText =
    "VERSION 5.8 ;\nDESIGN top ;\nTECHNOLOGY t ;\nHISTORY h ;\nUNITS DISTANCE MICRONS 1000 ;\nEND DESIGN\n";

void setRecorders() {
  defrSetDesignCbk(defTest::recordText);
  defrSetTechnologyCbk(defTest::recordText);
  defrSetHistoryCbk(defTest::recordText);
  defrSetUnitsCbk(defTest::recordDouble);
  defrSetDesignEndCbk(defTest::recordNone);
}

TEST_F(GZip, PlainAndCompressedGiveTheSameCallbacks) {
  setRecorders();
  EXPECT_EQ(defTest::readText(gzipText), 0);
  std::vector<std::string> plain = capture().calls.events();
  ASSERT_EQ(plain.size(), 5u);

  qnTest::writeGzip("defGZipTest.def.gz", gzipText);
  FILE* raw = std::fopen("defGZipTest.def", "wb");
  std::fputs(gzipText, raw);
  std::fclose(raw);
  for (const char* path : {"defGZipTest.def.gz", "defGZipTest.def"}) {
    capture().calls.clear();
    defGZFile file = defGZipOpen(path, "rb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(defrReadGZip(file, path, nullptr), 0);
    EXPECT_EQ(defGZipClose(file), 0);
    EXPECT_EQ(capture().calls.events(), plain) << path;
  }
  // Without defrSetGZipReadFunction a handle of defrGZipOpen is not read through zlib;
  // with it the sequence equals defGZipOpen.
  capture().calls.clear();
  defGZFile file = defrGZipOpen("defGZipTest.def.gz", "rb");
  defrSetGZipReadFunction();
  EXPECT_EQ(defrReadGZip(file, "x", nullptr), 0);
  defrUnsetReadFunction();
  EXPECT_EQ(defrGZipClose(file), 0);
  EXPECT_EQ(capture().calls.events(), plain);
  std::remove("defGZipTest.def.gz");
  std::remove("defGZipTest.def");
}

TEST_F(GZip, OtherStreamsAreReadAsFiles) {
  setRecorders();
  qnTest::writeGzip("defGZipTest2.def.gz", gzipText);
  defGZFile gz = defGZipOpen("defGZipTest2.def.gz", "rb");  // installs the read function
  ASSERT_NE(gz, nullptr);
  // A plain FILE* read while the gzip read function is installed.
  EXPECT_EQ(defTest::readText(gzipText), 0);
  EXPECT_EQ(capture().calls.events().size(), 5u);
  defGZipClose(gz);
  std::remove("defGZipTest2.def.gz");
  EXPECT_EQ(defGZipOpen(nullptr, "rb"), nullptr);
  EXPECT_EQ(defGZipOpen("/nonexistent/dir/x.def", "rb"), nullptr);
}

TEST_F(GZip, ShortCompressedInputIsEmpty) {
  qnTest::writeGzip("defGZipTest3.def.gz", "EN");
  defGZFile gz = defGZipOpen("defGZipTest3.def.gz", "rb");
  EXPECT_EQ(defrReadGZip(gz, "short.def", nullptr), 1);
  defGZipClose(gz);
  std::remove("defGZipTest3.def.gz");
  EXPECT_NE(capture().errors.find("ERROR (DEFPARS-6002): Incomplete def file."), std::string::npos);
}

// Damaged compressed input is a counted read error (6014), never a short file
// and never "incomplete" (6002), also when only the trailer after END DESIGN
// is missing.
TEST_F(GZip, DamageIsAReadErrorAndAllThatIsSaid) {
  const std::string text = std::string("VERSION 5.8 ;\nDESIGN top ;\n") + std::string(40000, '\n') + "END DESIGN\n";
  for (const qnTest::DamagedGzip& c : qnTest::damagedGzips(text, ".def.gz")) {
    FILE* out = std::fopen(c.name.c_str(), "wb");
    std::fwrite(c.bytes.data(), 1, c.bytes.size(), out);
    std::fclose(out);
    capture() = defTest::Capture();
    defGZFile file = defGZipOpen(c.name.c_str(), "rb");
    ASSERT_NE(file, nullptr) << c.name;
    EXPECT_EQ(defrReadGZip(file, c.name.c_str(), nullptr), 1) << c.name;
    defGZipClose(file);
    EXPECT_NE(capture().errors.find("ERROR (DEFPARS-6014): Read error on the input; the input is incomplete."),
              std::string::npos)
        << c.name << capture().errors;
    EXPECT_EQ(capture().errors.find("DEFPARS-6002"), std::string::npos) << c.name << capture().errors;
  }
}

}  // namespace
