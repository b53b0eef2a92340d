// REGIONS and GROUPS entries, filled through their setters as the grammar fills them.
#include <functional>

#include "defiObjectTestSupport.hpp"
#include "defiRegionGroup.hpp"

using namespace LefDefParser;
using defTest::printed;

namespace {

// Fills region and group objects by hand and checks their getters, printed text and error
// messages. The tests share the fixture's data object and its error collector: data() supplies the
// state an object is built on, and takeErrors() hands over the messages reported so far. An entry
// begins with setup, which also starts the next entry on the same object, so several checks fill
// an object twice to see what is reset and what remains.
class RegionGroup : public defTest::DefObjectTest {};

TEST_F(RegionGroup, RegionRectanglesTypeAndPrint) {
  defiRegion r(&data());
  r.setup("R1");
  r.addRect(0, 0, 10, 10);
  r.addRect(20, 0, 30, 10);
  r.addRect(30, 30, 5, 5);  // corners kept as read
  r.setType("FENCE");
  // A region holds one type, so the second call replaces FENCE.
  r.setType("GUIDE");
  ASSERT_EQ(r.numRectangles(), 3);
  EXPECT_EQ(std::vector<int>({r.xl(2), r.yl(2), r.xh(2), r.yh(2)}), std::vector<int>({30, 30, 5, 5}));
  EXPECT_EQ(r.xl(1), 20);
  EXPECT_EQ(r.hasType(), 1);
  EXPECT_STREQ(r.type(), "GUIDE");
  EXPECT_EQ(printed(r), "Region 'R1' 0 0 10 10 20 0 30 10 30 30 5 5\n");
  EXPECT_EQ(takeErrors(), "");

  // Reusing the object must drop the type, rectangles and properties of R1, or they would show up
  // in the next region's output.
  r.setup("123");
  EXPECT_EQ(r.hasType(), 0);
  EXPECT_EQ(r.type(), nullptr);
  EXPECT_EQ(r.numRectangles() + r.numProps(), 0);
  EXPECT_EQ(printed(r), "Region '123'\n");
}

TEST_F(RegionGroup, RegionBadIndexesReport6131And6130) {
  defiRegion r(&data());
  r.setup("R");
  r.addRect(1, 2, 3, 4);
  auto report = [](int number, const char* what, int index, int count) {
    return "ERROR (DEFPARS-" + std::to_string(number) + "): The index number " + std::to_string(index) +
           " specified for the REGION " + what + " is invalide.\nValid index number is from 0 to " +
           std::to_string(count) + ". Specify a valid index number and then try again.";
  };
  // The getters are wrapped in lambdas so that building the table calls none of them; each runs
  // inside the loop, where its message can be matched to it.
  const struct {
    const char* call;
    std::function<bool()> isZero;
    std::string expected;
  } cases[] = {
      {"xl", [&] { return r.xl(1) == 0; }, report(6131, "RECTANGLE", 1, 1)},
      {"yl", [&] { return r.yl(-1) == 0; }, report(6131, "RECTANGLE", -1, 1)},
      {"xh", [&] { return r.xh(1) == 0; }, report(6131, "RECTANGLE", 1, 1)},
      {"yh", [&] { return r.yh(1) == 0; }, report(6131, "RECTANGLE", 1, 1)},
      {"propName", [&] { return r.propName(0) == nullptr; }, report(6130, "PROPERTY", 0, 0)},
      {"propValue", [&] { return r.propValue(0) == nullptr; }, report(6130, "PROPERTY", 0, 0)},
      {"propNumber", [&] { return r.propNumber(0) == 0; }, report(6130, "PROPERTY", 0, 0)},
      {"propType", [&] { return r.propType(0) == 0; }, report(6130, "PROPERTY", 0, 0)},
      {"propIsNumber", [&] { return r.propIsNumber(0) == 0; }, report(6130, "PROPERTY", 0, 0)},
      {"propIsString", [&] { return r.propIsString(-1) == 0; }, report(6130, "PROPERTY", -1, 0)},
  };
  for (const auto& c : cases) {
    // Empties the collector first, so the comparison below sees the message of this one call and
    // nothing left from an earlier case.
    takeErrors();
    EXPECT_TRUE(c.isZero()) << c.call;
    EXPECT_EQ(takeErrors(), c.expected) << c.call;
  }
}

TEST_F(RegionGroup, PropertiesGoThroughTheNameCase) {
  defiRegion r(&data(0));
  defiGroup g(&data(0));
  r.setup("r");
  g.setup("g");
  // The two lambdas have different types, so both are spelled as std::function to let the braced
  // list have a single element type. The same three properties then go to the region and the
  // group.
  for (auto add :
       {std::function<void(const char*, const char*, double, char)>([&](const char*n, const char*v, double x, char t) {
          // A nonzero x selects the numeric setter: p1 with 3 goes to addNumProperty, while p2 and
          // p3 with 0 go to addProperty.
          x ? r.addNumProperty(n, x, v, t) : r.addProperty(n, v, t);
        }),
        std::function<void(const char*, const char*, double, char)>([&](const char*n, const char*v, double x, char t) {
          x ? g.addNumProperty(n, x, v, t) : g.addProperty(n, v, t);
        })}) {
    add("p1", "3", 3, 'I');
    add("p2", "abc", 0, 'S');
    add("p3", "q", 0, 'N');
  }
  for (int i = 0; i < 3; ++i) {
    EXPECT_STREQ(r.propName(i), g.propName(i));
    EXPECT_STREQ(r.propValue(i), g.propValue(i));
    EXPECT_EQ(r.propIsNumber(i), g.propIsNumber(i));
  }
  // With data(0) names are stored in upper case, and so are string values: "abc" is read back as
  // "ABC".
  EXPECT_STREQ(r.name(), "R");
  EXPECT_STREQ(g.name(), "G");
  EXPECT_STREQ(r.propName(0), "P1");
  EXPECT_STREQ(r.propValue(0), "3");
  EXPECT_EQ(r.propNumber(0), 3);
  EXPECT_STREQ(r.propValue(1), "ABC");
  EXPECT_EQ(r.propIsString(1), 1);
  EXPECT_EQ(g.propType(2), 'N');
}

TEST_F(RegionGroup, GroupOptionsPrintAndSetup) {
  defiGroup g(&data());
  EXPECT_EQ(g.name(), nullptr);
  g.setup("G1");
  g.setRegionName("R1");
  for (int i = 0; i < 3; ++i) g.addRegionRect(i, i, 10 * i, 10 * i);
  g.setMaxX(100);
  g.setMaxY(200);
  g.setPerim(300);
  EXPECT_EQ(printed(g),
            "Group 'G1'\n  region name 'R1'\n  region box 0,0 0,0\n  region box 1,1 10,10\n  region box 2,2 20,20\n"
            "  max x 100\n  max y 200\n  perim 300\n");
  int count = 0;
  int *xl, *yl, *xh, *yh;
  g.regionRects(&count, &xl, &yl, &xh, &yh);
  ASSERT_EQ(count, 3);
  // The four arrays run in parallel, one index per rectangle. The last one was added with i = 2 as
  // 2 2 20 20, so its upper corner sums to 40.
  EXPECT_EQ(xh[2] + yh[2], 40);
  EXPECT_EQ(g.hasRegionBox() + g.hasRegionName() + g.hasMaxX() + g.hasMaxY() + g.hasPerim(), 5);

  g.setup("G2");
  // A second setup lowers the flags but leaves the stored values, so a caller must ask the has...
  // method before using a value. Print follows the flags and shows the name alone.
  EXPECT_EQ(g.hasRegionBox() + g.hasRegionName() + g.hasMaxX() + g.hasMaxY() + g.hasPerim() + g.numProps(), 0);
  EXPECT_STREQ(g.regionName(), "R1");  // kept, whatever hasRegionName says
  EXPECT_EQ(g.maxX(), 100);
  EXPECT_EQ(printed(g), "Group 'G2'\n");
}

TEST_F(RegionGroup, GroupBadIndexesReport6050) {
  defiGroup g(&data());
  g.setup("G");
  // One property is stored, so index 0 is the valid one and index 1 is the first past the end.
  g.addProperty("p", "v", 'S');
  const std::function<bool()> getters[] = {
      [&] { return g.propName(1) == nullptr; }, [&] { return g.propValue(1) == nullptr; },
      [&] { return g.propNumber(1) == 0; },     [&] { return g.propType(1) == 0; },
      [&] { return g.propIsNumber(1) == 0; },   [&] { return g.propIsString(1) == 0; },
  };
  for (size_t i = 0; i < std::size(getters); ++i) {
    takeErrors();
    EXPECT_TRUE(getters[i]()) << i;
    EXPECT_EQ(
        takeErrors(),
        "ERROR (LEFPARS-6050): The index number 1 given for the GROUP PROPERTY is invalid.\nValid index is from 0 "
        "to 1")
        << i;
  }
}

}  // namespace
