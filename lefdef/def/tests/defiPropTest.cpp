// Property definitions and the property-type tables.
#include <cstdio>
#include <string>

#include "defTestSupport.hpp"
#include "defiProp.hpp"
#include "defrData.hpp"

using namespace LefDefParser;
using defTest::capture;

namespace {

using DataObjects = defTest::DefReaderTest;

// Exercises the property-type table and one property object through their public calls. The table
// maps names to one-letter types, answers 'N' for a name it lacks, and has to stay usable after
// Clear. The property object takes a type, name and values, is printed to a temporary file for an
// exact text comparison, and is then cleared.
TEST(DefiPropType, FirstEntryWinsAndGrowth) {
  defiPropType table;
  EXPECT_EQ(table.propType("a"), 'N');
  EXPECT_EQ(table.propType(nullptr), 'N');
  for (int i = 0; i < 40; ++i) table.setPropType(("p" + std::to_string(i)).c_str(), i % 2 ? 'R' : 'I');
  table.setPropType("p1", 'S');
  EXPECT_EQ(table.propType("p1"), 'R');
  EXPECT_EQ(table.propType("p38"), 'I');
  // The loop stores p0 to p39 and the second p1 is counted too, giving 41, although lookup still
  // returns the first p1, an 'R'.
  EXPECT_EQ(table.numProperties(), 41);
  table.Clear();
  EXPECT_EQ(table.propType("p1"), 'N');
  table.setPropType("again", 'Q');
  EXPECT_EQ(table.propType("again"), 'Q');
}

TEST_F(DataObjects, PropClearAndPrint) {
  defrData& d = readState();
  d.namesCaseSensitive = 0;
  defiProp p(&d);
  p.setPropType("design", "a_rather_long_property_name");
  p.setPropQString("abc");
  p.setRange(1, 2);
  p.setNumber(3);
  EXPECT_STREQ(p.propName(), "A_RATHER_LONG_PROPERTY_NAME");
  EXPECT_STREQ(p.string(), "ABC");
  // The later setRange and setNumber calls leave the type that setPropQString chose.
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

}  // namespace
