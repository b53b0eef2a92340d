// The data objects of the file-level statements.
#include <gtest/gtest.h>

#include <string>

#include "lefTestSupport.hpp"
#include "lefiMisc.hpp"
#include "lefiUnits.hpp"
#include "lefrData.hpp"
#include "lefrReader.hpp"

namespace LefDefParser {
namespace {

using UnitsTest = LefReaderTest;

// The units object keeps a flag per quantity, and the database statement adds a name. Setting the
// time must not raise the capacitance flag, and clear must drop the name along with the flags.
TEST_F(UnitsTest, UnitsKeepFlagsAndDatabaseName) {
  lefiUnits units;
  EXPECT_EQ(units.hasDatabase(), 0);
  EXPECT_EQ(units.databaseName(), nullptr);
  units.setTime(2);
  units.setDatabase("MICRONS", 1000);
  units.setDatabase("MICRONS", 2000);  // a later value replaces the earlier one
  EXPECT_EQ(units.hasTime(), 1);
  EXPECT_EQ(units.hasCapacitance(), 0);
  EXPECT_STREQ(units.databaseName(), "MICRONS");
  EXPECT_EQ(units.databaseNumber(), 2000);
  FILE* f = std::tmpfile();
  units.print(f);
  // C requires a repositioning call between writing to a stream and reading from it, so the rewind
  // is needed for more than the position.
  std::rewind(f);
  // The array starts zeroed and the read takes at most one byte less than its size, so the text
  // stays terminated for the comparison.
  char text[128] = {};
  EXPECT_GT(std::fread(text, 1, sizeof text - 1, f), 0u);
  std::fclose(f);
  EXPECT_STREQ(text, "Units:\n  2 nanoseconds\n  MICRONS 2000\n");
  units.clear();
  EXPECT_EQ(units.hasDatabase() + units.hasTime(), 0);
  EXPECT_EQ(units.databaseName(), nullptr);
}

TEST_F(UnitsTest, PropertyDefinitionAndTypeTable) {
  lefiProp prop;
  EXPECT_EQ(prop.dataType(), 'B');
  EXPECT_EQ(prop.propType(), nullptr);
  EXPECT_EQ(prop.hasString(), 0);
  // A name of 20 characters is followed by one of 5. The second call has to replace the whole
  // text, without leaving a tail of the longer one.
  std::string longName(20, 'p');
  prop.setPropType("macro", longName.c_str());
  EXPECT_EQ(prop.propName(), longName);
  prop.setPropType("layer", "short");
  EXPECT_STREQ(prop.propName(), "short");
  EXPECT_STREQ(prop.propType(), "layer");
  prop.setPropNameMapString("map text");
  // Attaching a name map string changes the data type from the initial 'B' to 'N', and clear
  // brings it back to 'B'.
  EXPECT_EQ(prop.dataType(), 'N');
  EXPECT_EQ(prop.hasNameMapString(), 1);
  EXPECT_STREQ(prop.string(), "map text");
  prop.setRange(1, 2);
  prop.setNumber(3);
  EXPECT_EQ(prop.hasRange() + prop.hasNumber(), 2);
  prop.clear();
  EXPECT_EQ(prop.dataType(), 'B');
  EXPECT_EQ(prop.propType(), nullptr);
  EXPECT_EQ(prop.hasString() + prop.hasRange() + prop.hasNumber() + prop.hasNameMapString(), 0);

  lefiPropType table;
  table.setPropType("weight", 'I');
  table.setPropType("height", 'R');
  // Two entries fill the table at capacity 2, and the third makes it grow to 4.
  EXPECT_EQ(table.capacity(), 2);
  table.setPropType("weight", 'R');  // held twice; the first entry answers
  EXPECT_EQ(table.capacity(), 4);
  EXPECT_EQ(table.numProperties(), 3);
  EXPECT_EQ(table.propType("weight"), 'I');
  EXPECT_EQ(table.propType("height"), 'R');
  // Lookups respect case, and a name that is not held, like a null name, answers 'N' instead of
  // failing.
  EXPECT_EQ(table.propType("WEIGHT"), 'N');
  EXPECT_EQ(table.propType(nullptr), 'N');
  EXPECT_EQ(table.propType("none"), 'N');
}

}  // namespace
}  // namespace LefDefParser
