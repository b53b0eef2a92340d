// Data objects of the header statements and their shared helpers, and gzip input.
#include <zlib.h>

#include <climits>

#include "defTestSupport.hpp"
#include "defiMisc.hpp"
#include "defiProp.hpp"
#include "defiSite.hpp"
#include "defiUtil.hpp"
#include "defActions.hpp"
#include "defrData.hpp"

using namespace LefDefParser;
using defTest::capture;

namespace {

class Objects : public defTest::DefReaderTest {
 protected:
  // The state exists once a read has run, so a minimal text is read when there is none yet. The
  // capture is then replaced so that nothing from that read shows up in a test's expectations.
  // Call this at the start of a test: a later call would drop what has been captured so far.
  defrData& data() {
    if (!defContext.data) defTest::readText("END DESIGN\n");
    capture() = defTest::Capture();
    return *defContext.data;
  }
};

TEST_F(Objects, UpperCaseAndNameCase) {
  defrData& d = data();
  // Conversion stops at the first control character: the tab in the second row leaves just A, and
  // the 0x7f in the third just X. Bytes above 0x7f pass through unchanged, as the last two of the
  // fourth row do.
  const std::pair<const char*, const char*> cases[] = {
      {"metal1", "METAL1"}, {"a\tb", "A"}, {"x\x7fy", "X"}, {"caf\xc3\xa9", "CAF\xc3\xa9"}, {"", ""}};
  for (auto [in, out] : cases) EXPECT_STREQ(upperCase(in, &d), out) << in;
  const char* name = "metal1";
  d.namesCaseSensitive = 1;
  EXPECT_EQ(DEFCASE(name, &d), name);  // the very pointer
  d.namesCaseSensitive = 0;
  EXPECT_STREQ(DEFCASE(name), "METAL1");  // falls back to the context's read state
  std::string longName(100, 'q');
  // Writing 100 letters after a short result needs room for 101 bytes with the terminator, so the
  // shared buffer has to grow whenever it is smaller than that.
  upperCase("short", &d);
  EXPECT_STREQ(upperCase(longName.c_str(), &d), std::string(100, 'Q').c_str());
  EXPECT_GE(d.upperBuffer.size(), 101u);
}

TEST_F(Objects, PointsRoundAndSaturate) {
  defrData& d = data();
  // Halves round away from zero, so 1.5 gives 2 and -0.5 gives -1. Values beyond the int range are
  // held at its ends: 1e20 becomes INT_MAX. The last row must stay last, since the checks after
  // the loop read the point it leaves behind.
  const struct {
    double x, y;
    int ex, ey;
  } cases[] = {{1.5, -1.5, 2, -2},
               {2.4, 2.6, 2, 3},
               {-0.5, 0.49, -1, 0},
               {1e20, -1e20, INT_MAX, INT_MIN},
               {2147483647.4, -2147483648.4, INT_MAX, INT_MIN}};
  for (const auto& c : cases) {
    defrPoint p = defPoint(&d, c.x, c.y);
    EXPECT_EQ(p.x, c.ex) << c.x;
    EXPECT_EQ(p.y, c.ey) << c.y;
  }
  EXPECT_EQ(defPointStarStar(&d).x, INT_MAX);  // the previous point keeps the doubles
  EXPECT_EQ(d.lastX, 2147483647.4);
}

// The array index is the orientation code, 0 for N up to 7 for FE. A code on either side of that
// range yields an empty text, not null.
TEST(DefiOrient, Texts) {
  const char* expected[] = {"N", "W", "S", "E", "FN", "FW", "FS", "FE"};
  for (int i = 0; i < 8; ++i) EXPECT_STREQ(defiOrientStr(i), expected[i]);
  EXPECT_STREQ(defiOrientStr(8), "");
  EXPECT_STREQ(defiOrientStr(-1), "");
  EXPECT_EQ(defiDebug(23), 0);
}

TEST(DefiPropType, FirstEntryWinsAndGrowth) {
  defiPropType table;
  EXPECT_EQ(table.propType("a"), 'N');
  EXPECT_EQ(table.propType(nullptr), 'N');
  for (int i = 0; i < 40; ++i) table.setPropType(("p" + std::to_string(i)).c_str(), i % 2 ? 'R' : 'I');
  // A second entry for p1 is appended, not merged: the count becomes 41, but the lookup still
  // finds the R stored first for the odd number 1.
  table.setPropType("p1", 'S');
  EXPECT_EQ(table.propType("p1"), 'R');
  EXPECT_EQ(table.propType("p38"), 'I');
  EXPECT_EQ(table.numProperties(), 41);
  table.Clear();
  EXPECT_EQ(table.propType("p1"), 'N');
  table.setPropType("again", 'Q');
  EXPECT_EQ(table.propType("again"), 'Q');
}

TEST_F(Objects, PropClearAndPrint) {
  defrData& d = data();
  d.namesCaseSensitive = 0;
  defiProp p(&d);
  p.setPropType("design", "a_rather_long_property_name");
  p.setPropQString("abc");
  p.setRange(1, 2);
  p.setNumber(3);
  EXPECT_STREQ(p.propName(), "A_RATHER_LONG_PROPERTY_NAME");
  EXPECT_STREQ(p.string(), "ABC");
  EXPECT_EQ(p.dataType(), 'Q');
  FILE* f = std::tmpfile();
  p.print(f);
  std::rewind(f);
  char text[256] = {};
  text[std::fread(text, 1, sizeof text - 1, f)] = '\0';
  std::fclose(f);
  EXPECT_STREQ(text, "Prop type 'design'\n  string 'ABC'\n  number  3.00\n  range  1.00 -  2.00\n");
  p.clear();
  EXPECT_EQ(p.propType(), nullptr);
  EXPECT_EQ(p.dataType(), 'B');
  EXPECT_EQ(p.hasString() + p.hasNumber() + p.hasRange(), 0);
}

TEST_F(Objects, SiteClearKeepsOrigin) {
  defrData& d = data();
  defiSite s(&d);
  s.setName("core");
  s.setLocation(5, 6);
  s.setOrient(7);
  s.setDo(1, 2, 3, 4);
  // A new name starts a new site: the DO values drop to 0 and the orientation goes from 7 back to
  // the one that reads N. The location is not reset, so a caller must set it for each site or get
  // the last one.
  s.setName("other");
  EXPECT_STREQ(s.name(), "other");
  EXPECT_EQ(s.x_orig(), 5);
  EXPECT_EQ(s.x_num() + s.y_num() + s.x_step() + s.y_step(), 0);
  EXPECT_STREQ(s.orientStr(), "N");
  std::string longName(100, 's');
  s.setName(longName.c_str());
  EXPECT_EQ(s.name(), longName);
}

TEST_F(Objects, GeometriesGrowAndReportBadIndex) {
  defrData& d = data();
  defiGeometries g(&d);
  g.startList(0, 0);
  for (int i = 1; i < 17; ++i) g.addToList(i, -i);
  EXPECT_EQ(g.numPoints(), 17);
  int x = 99, y = 99;
  g.points(16, &x, &y);
  EXPECT_EQ(x, 16);
  EXPECT_EQ(y, -16);
  g.points(17, &x, &y);
  EXPECT_EQ(x, 16);  // unchanged
  EXPECT_EQ(
      capture().errors,
      "ERROR (LEFPARS-6070): The index number 17 given for GEOMETRY POINTS is invalid.\nValid index is from 0 to 17");
  g.Reset();
  g.startList(4, 5);
  EXPECT_EQ(g.numPoints(), 1);

  defiBox box;
  EXPECT_EQ(box.getPoint().numPoints, 0);
  box.addPoint(&g);  // a single point keeps the upper corner
  EXPECT_EQ(box.xl(), 4);
  EXPECT_EQ(box.xh(), 0);
}

TEST_F(Objects, StylesReuseThePolygonArrays) {
  defrData& d = data();
  defiGeometries g(&d);
  g.startList(0, 0);
  for (int i = 1; i < 5; ++i) g.addToList(i, i);
  defiStyles styles;
  styles.setStyle(3);
  styles.setPolygon(&g);
  defiPointList first = styles.getPolygon();
  EXPECT_EQ(first.numPoints, 5);
  g.startList(7, 8);
  g.addToList(9, 10);
  g.addToList(11, 12);
  // Three points fit in the arrays made for five, so they are overwritten in place. A list taken
  // earlier points at the same arrays and therefore shows the new coordinates from here on.
  styles.setPolygon(&g);
  defiPointList second = styles.getPolygon();
  EXPECT_EQ(second.numPoints, 3);
  EXPECT_EQ(second.x, first.x);
  EXPECT_EQ(second.y[2], 12);
  EXPECT_EQ(styles.style(), 3);
  styles.clear();
  EXPECT_EQ(styles.getPolygon().numPoints, 0);
}

class GZip : public defTest::DefReaderTest {};

// Of the six statements VERSION has no recorder in setRecorders(), so a full read gives five
// events: design, technology, history, units and the design end.
constexpr const char* gzipText =
    "VERSION 5.8 ;\nDESIGN top ;\nTECHNOLOGY t ;\nHISTORY h ;\nUNITS DISTANCE MICRONS 1000 ;\nEND DESIGN\n";

void setRecorders() {
  defrSetDesignCbk(defTest::recordText);
  defrSetTechnologyCbk(defTest::recordText);
  defrSetHistoryCbk(defTest::recordText);
  defrSetUnitsCbk(defTest::recordDouble);
  defrSetDesignEndCbk(defTest::recordNone);
}

// ASSERT_ macros need a function returning void, and a failure here leaves this helper but not the
// test that called it.
void writeGzip(const char* path, const std::string& text) {
  gzFile f = gzopen(path, "wb");
  ASSERT_NE(f, nullptr);
  gzwrite(f, text.data(), static_cast<unsigned>(text.size()));
  gzclose(f);
}

TEST_F(GZip, PlainAndCompressedGiveTheSameCallbacks) {
  setRecorders();
  EXPECT_EQ(defTest::readText(gzipText), 0);
  std::vector<std::string> plain = capture().events;
  ASSERT_EQ(plain.size(), 5u);

  writeGzip("defGZipTest.def.gz", gzipText);
  FILE* raw = std::fopen("defGZipTest.def", "wb");
  std::fputs(gzipText, raw);
  std::fclose(raw);
  // The same open and read calls take both files, since zlib passes input without a gzip header
  // through unchanged.
  for (const char* path : {"defGZipTest.def.gz", "defGZipTest.def"}) {
    capture().events.clear();
    defGZFile file = defGZipOpen(path, "rb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(defrReadGZip(file, path, nullptr), 0);
    EXPECT_EQ(defGZipClose(file), 0);
    EXPECT_EQ(capture().events, plain) << path;
  }
  // Without defrSetGZipReadFunction a handle of defrGZipOpen is not read through zlib;
  // with it the sequence equals defGZipOpen.
  capture().events.clear();
  defGZFile file = defrGZipOpen("defGZipTest.def.gz", "rb");
  // The read function must be in place before the read, and it is taken out afterwards so that it
  // does not stay installed for other reads.
  defrSetGZipReadFunction();
  EXPECT_EQ(defrReadGZip(file, "x", nullptr), 0);
  defrUnsetReadFunction();
  EXPECT_EQ(defrGZipClose(file), 0);
  EXPECT_EQ(capture().events, plain);
  std::remove("defGZipTest.def.gz");
  std::remove("defGZipTest.def");
}

TEST_F(GZip, OtherStreamsAreReadAsFiles) {
  setRecorders();
  writeGzip("defGZipTest2.def.gz", gzipText);
  defGZFile gz = defGZipOpen("defGZipTest2.def.gz", "rb");  // installs the read function
  ASSERT_NE(gz, nullptr);
  // A plain FILE* read while the gzip read function is installed.
  EXPECT_EQ(defTest::readText(gzipText), 0);
  EXPECT_EQ(capture().events.size(), 5u);
  defGZipClose(gz);
  std::remove("defGZipTest2.def.gz");
  EXPECT_EQ(defGZipOpen(nullptr, "rb"), nullptr);
  EXPECT_EQ(defGZipOpen("/nonexistent/dir/x.def", "rb"), nullptr);
}

TEST_F(GZip, ShortCompressedInputIsEmpty) {
  writeGzip("defGZipTest3.def.gz", "EN");
  defGZFile gz = defGZipOpen("defGZipTest3.def.gz", "rb");
  EXPECT_EQ(defrReadGZip(gz, "short.def", nullptr), 1);
  defGZipClose(gz);
  std::remove("defGZipTest3.def.gz");
  EXPECT_NE(capture().errors.find("ERROR (DEFPARS-6002): Incomplete def file."), std::string::npos);
}

}  // namespace
