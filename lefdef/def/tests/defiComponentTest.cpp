// The COMPONENTS entry and the COMPONENTMASKSHIFT layer list, filled through their setters
// as the grammar fills them.
#include <functional>

#include "defiComponent.hpp"
#include "defiObjectTestSupport.hpp"

using namespace LefDefParser;
using defTest::printed;

namespace {

// Fills a component entry the way the grammar would, setter by setter, and checks its dump, its
// getters and its reports. IdAndName() opens an entry and has to come first, since it resets most
// of what the previous one left, though some old values remain readable. Lists for nets, region
// bounds and properties grow as entries are added. The layer list of COMPONENTMASKSHIFT is a
// separate object that keeps collecting until it is cleared.
class Component : public defTest::DefObjectTest {};

TEST_F(Component, PrintWritesTheDumpFormat) {
  const struct {
    const char* name;
    std::function<void(defiComponent&)> fill;
    const char* expected;
  } cases[] = {
      {"every printed option",
       [](defiComponent& c) {
         c.IdAndName("c1", "INV");
         c.addNet("n1");
         c.addNet("*");
         c.addNet("123");
         // The status selects the word in the dump: 2 is Placed, 3 Fixed and 4 Cover, while 1
         // prints no placement at all. Orientation codes are printed by name, for example 0 as N,
         // 1 as W and 6 as FS.
         c.setPlacementStatus(2);
         c.setPlacementLocation(10, -20, 6);
         c.setGenerate("g1", "MAC");
         c.setWeight(3);
         c.setMaskShift("102");
         c.setSource("DIST");
         c.setEEQ("INV2");
         c.setRegionName("r1");
         c.setRegionBounds(0, 0, 10, 10);
         c.setRegionBounds(20, 20, 30, 30);
         // The halo, the route halo and the property are set here but do not occur in the expected
         // dump, so printing is no complete copy of an entry.
         c.setHalo(1, 2, 3, 4);
         c.setRouteHalo(5, "M1", "M3");
         c.addProperty("p", "v", 'S');
       },
       "Component id 'c1' name 'INV' Placed at 10,-20 orient FS\n  generate g1 MAC\n  weight 3\n"
       "  maskShift  2 0 1\n  source 'DIST'\n  EEQ 'INV2'\n  Region 'r1'\n  Region bounds 0,0 10,10\n"
       "  Region bounds 20,20 30,30\n Net connections:\n  'n1'\n  '*'\n  '123'\n"},
      {"fixed",
       [](defiComponent& c) {
         c.IdAndName("c", "m");
         c.setPlacementStatus(3);
         c.setPlacementLocation(1, 2, 0);
       },
       "Component id 'c' name 'm' Fixed at 1,2 orient N\n"},
      {"cover",
       [](defiComponent& c) {
         c.IdAndName("c", "m");
         c.setPlacementStatus(4);
         c.setPlacementLocation(1, 2, 1);
       },
       "Component id 'c' name 'm' Cover at 1,2 orient W\n"},
      {"unplaced prints no placement",
       [](defiComponent& c) {
         c.IdAndName("c", "m");
         c.setPlacementStatus(1);
         c.setPlacementLocation(-1, -1, -1);
       },
       "Component id 'c' name 'm'\n"},
  };
  for (const auto& c : cases) {
    // A new object for every row keeps the options of one row out of the dump of the next.
    defiComponent component(&data());
    c.fill(component);
    EXPECT_EQ(printed(component), c.expected) << c.name;
  }
}

TEST_F(Component, IdAndNameClearsThePreviousEntry) {
  defiComponent c(&data());
  c.IdAndName("c1", "INV");
  c.addNet("n1");
  c.setPlacementStatus(2);
  c.setPlacementLocation(5, 6, 2);
  c.setRegionName("r");
  c.setRegionBounds(0, 0, 1, 1);
  c.setEEQ("e");
  c.setGenerate("g", "m");
  c.setSource("USER");
  c.setWeight(2);
  c.setMaskShift("11");
  c.setHalo(1, 1, 1, 1);
  c.setHaloSoft();
  c.setRouteHalo(4, "M1", "M2");
  c.setForeignName("f");
  c.setForeignLocation(7, 8, 3);
  c.addNumProperty("p", 2, "2", 'I');

  c.IdAndName("c2", "BUF");
  EXPECT_STREQ(c.id(), "c2");
  EXPECT_STREQ(c.name(), "BUF");
  // All flags and counts are added up so that a single value left over from c1 makes the sum
  // differ from 0.
  EXPECT_EQ(c.placementStatus() + c.hasRegionName() + c.hasRegionBounds() + c.hasEEQ() + c.hasGenerate() +
                c.hasSource() + c.hasWeight() + c.weight() + c.maskShiftSize() + c.hasNets() + c.numNets() +
                c.hasHalo() + c.hasHaloSoft() + c.hasRouteHalo() + c.hasForeignName() + c.hasFori() +
                c.foreignOrient() + c.numProps(),
            0);
  // Absent texts are not uniform: the source is null, while EEQ and the route halo layers are
  // empty strings. Code that reads the source must be ready for null.
  EXPECT_EQ(c.source(), nullptr);
  EXPECT_STREQ(c.EEQ(), "");
  EXPECT_STREQ(c.minLayer(), "");
  int left = -1, bottom = -1, right = -1, top = -1;
  c.haloEdges(&left, &bottom, &right, &top);
  EXPECT_EQ(left + bottom + right + top, 0);
  // Kept from the previous entry: placement point and orientation, FOREIGN point, GENERATE texts.
  EXPECT_EQ(c.placementX(), 5);
  // These old values are still there, so the placement status and the other gates must be asked
  // before a position or name is used.
  EXPECT_EQ(c.placementOrient(), 2);
  EXPECT_EQ(c.foreignX(), 7);
  EXPECT_STREQ(c.generateName(), "g");
  EXPECT_EQ(c.net(0), nullptr);
}

TEST_F(Component, TextsGoThroughTheNameCase) {
  defiComponent c(&data(0));
  c.IdAndName("c1", "inv");
  c.addNet("n1");
  c.setRegionName("r");
  c.setEEQ("e");
  c.setGenerate("g", "m");
  c.setSource("user");
  c.setRouteHalo(4, "m1", "m2");
  c.setForeignName("f");
  c.addProperty("p", "v", 'S');
  const char* texts[] = {c.id(),           c.name(),      c.net(0),      c.regionName(), c.EEQ(),
                         c.generateName(), c.macroName(), c.source(),    c.minLayer(),   c.maxLayer(),
                         c.foreignName(),  c.propName(0), c.propValue(0)};
  const char* expected[] = {"C1", "INV", "N1", "R", "E", "G", "M", "USER", "M1", "M2", "F", "P", "V"};
  // The index in the failure message identifies the getter, as both arrays list the texts in the
  // same order.
  for (size_t i = 0; i < std::size(texts); ++i) EXPECT_STREQ(texts[i], expected[i]) << i;
}

TEST_F(Component, MaskShiftDigitsLastFirst) {
  const struct {
    const char* digits;
    std::vector<int> values;
  } cases[] = {{"1102", {2, 0, 1, 1}}, {"1x", {0, 1}}, {"", {}}, {"0123456789", {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}}};
  defiComponent c(&data());
  c.IdAndName("c", "m");
  for (const auto& k : cases) {
    // Each call replaces the former list on the same object. Digits are stored from the right, so
    // "1102" becomes 2, 0, 1, 1, and a character that is no digit counts as 0 without a report:
    // "1x" gives 0, 1.
    c.setMaskShift(k.digits);
    std::vector<int> values;
    for (int i = 0; i < c.maskShiftSize(); ++i) values.push_back(c.maskShift(i));
    EXPECT_EQ(values, k.values) << k.digits;
  }
  EXPECT_EQ(takeErrors(), "");
  // The last row left ten entries, so 9 is the highest valid index. The 0 returned here looks like
  // a real mask shift, and the report is what tells them apart.
  EXPECT_EQ(c.maskShift(10), 0);
  EXPECT_EQ(takeErrors(), "bad index for component maskShift");
  EXPECT_EQ(c.maskShift(-1), 0);
  EXPECT_EQ(takeErrors(), "bad index for component maskShift");
}

TEST_F(Component, BadIndexesAndRepeatedForeign) {
  defiComponent c(&data());
  c.IdAndName("c", "m");
  c.addNumProperty("zero", 0, "0", 'R');
  // A numeric property whose value is 0 answers as a string here. Its type letter 'R' is kept, so
  // propType() is the getter that identifies it.
  EXPECT_EQ(c.propIsNumber(0), 0);
  EXPECT_EQ(c.propIsString(0), 1);
  EXPECT_EQ(c.propType(0), 'R');
  const std::function<bool()> badGetters[] = {
      [&] { return c.propName(1) == nullptr; }, [&] { return c.propValue(-1) == nullptr; },
      [&] { return c.propNumber(1) == 0; },     [&] { return c.propType(1) == 0; },
      [&] { return c.propIsNumber(1) == 0; },   [&] { return c.propIsString(1) == 0; },
  };
  for (size_t g = 0; g < std::size(badGetters); ++g) {
    // Empties the collection first, so that the text checked below comes from this getter alone.
    takeErrors();
    EXPECT_TRUE(badGetters[g]()) << g;
    EXPECT_EQ(takeErrors(), "bad index for component property") << g;
  }
  EXPECT_EQ(c.net(0), nullptr);  // no report
  EXPECT_EQ(c.net(-1), nullptr);
  EXPECT_EQ(takeErrors(), "");

  c.setForeignName("f1");
  EXPECT_EQ(takeErrors(), "");
  // A second FOREIGN is reported, yet it still replaces the first name.
  c.setForeignName("f2");
  EXPECT_EQ(takeErrors(), "Multiple define of '+ FOREIGN' in COMPONENT is not supported.\n");
  EXPECT_STREQ(c.foreignName(), "f2");
  for (int code : {0, 7, 8, -1}) {
    c.setForeignLocation(1, 2, code);
    // Codes 0 to 7 have names, of which N and FE are tried here; 8 and -1 lie outside and give
    // null, so the result must be checked before it becomes a string.
    EXPECT_EQ(c.foreignOri() ? std::string(c.foreignOri()) : "(null)", code == 0 ? "N" : code == 7 ? "FE" : "(null)");
  }
  EXPECT_EQ(c.hasFori(), 1);
}

TEST_F(Component, ListsGrowAndKeepEarlierEntries) {
  defiComponent c(&data());
  c.IdAndName("c", "m");
  // Forty nets, and five bounds and properties, are meant to outgrow the first room of their
  // lists; the loops below then check that the early entries came through.
  for (int i = 0; i < 40; ++i) c.addNet(("n" + std::to_string(i)).c_str());
  for (int i = 0; i < 5; ++i) c.setRegionBounds(i, i, i + 1, i + 1);
  for (int i = 0; i < 5; ++i) c.addProperty(("p" + std::to_string(i)).c_str(), "v", 'S');
  ASSERT_EQ(c.numNets(), 40);
  for (int i = 0; i < 40; ++i) EXPECT_EQ(c.net(i), "n" + std::to_string(i));
  int count = 0;
  int *xl, *yl, *xh, *yh;
  c.regionBounds(&count, &xl, &yl, &xh, &yh);
  ASSERT_EQ(count, 5);
  // For entry i the four values are i, i, i + 1 and i + 1, which add up to 4i + 2, so entry 3
  // gives 14.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(xl[i] + yl[i] + xh[i] + yh[i], 4 * i + 2) << i;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(c.propName(i), "p" + std::to_string(i));

  c.reverseNetOrder();
  EXPECT_STREQ(c.net(0), "n39");
  EXPECT_STREQ(c.net(39), "n0");
}

TEST_F(Component, MaskShiftLayersAppendAcrossStatements) {
  defiComponentMaskShiftLayer layers(&data(0));
  for (int i = 0; i < 20; ++i) layers.addMaskShiftLayer(("m" + std::to_string(i)).c_str());
  ASSERT_EQ(layers.numMaskShiftLayers(), 20);
  EXPECT_STREQ(layers.maskShiftLayer(0), "M0");
  EXPECT_STREQ(layers.maskShiftLayer(19), "M19");
  // Unlike maskShift(), this getter answers a bad index with null and reports nothing.
  EXPECT_EQ(layers.maskShiftLayer(20), nullptr);
  EXPECT_EQ(layers.maskShiftLayer(-1), nullptr);
  EXPECT_EQ(takeErrors(), "");
  layers.clear();
  EXPECT_EQ(layers.numMaskShiftLayers(), 0);
  // After Destroy the list has no room left; the next layer makes room again.
  layers.Destroy();
  layers.addMaskShiftLayer("M1");
  layers.addMaskShiftLayer("M2");
  EXPECT_EQ(layers.numMaskShiftLayers(), 2);
  EXPECT_STREQ(layers.maskShiftLayer(1), "M2");
}

}  // namespace
