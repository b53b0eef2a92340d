// The pin, its ports and its antenna models, filled through their setters as the PINS
// grammar fills them.
#include <functional>

#include "defiObjectTestSupport.hpp"
#include "defiPin.hpp"

using namespace LefDefParser;
using defTest::printed;

namespace {

// Turns a null text into something printable, because building a std::string from a null pointer
// is undefined.
std::string text(const char* s) { return s ? s : "(null)"; }

class Pin : public defTest::DefObjectTest {
 protected:
  static defiGeometries& triangle() { return defTest::collected({{0, 0}, {10, 0}, {10, 10}}); }
};

TEST_F(Pin, PrintWritesTheDumpFormat) {
  // Each case fills a new pin and states the complete dump, so an added or lost line fails as well
  // as a changed one.
  const struct {
    const char* name;
    std::function<void(defiPin&, defiGeometries&)> fill;
    const char* expected;
  } cases[] = {
      {"every printed option",
       [](defiPin& p, defiGeometries& g) {
         // In the dump, a layer shows its rectangle but not its spacing, rule width or mask; a
         // polygon shows its spacing or rule width but not its points; a via shows its position
         // but not its mask.
         p.Setup("p1", "net1");
         p.setDirection("INPUT");
         p.setNetExpr("power1 VDD");
         p.setSupplySens("vddpin");
         p.setGroundSens("gndpin");
         p.setUse("SIGNAL");
         p.addLayer("M1");
         p.addLayerSpacing(5);
         p.addLayerPts(0, 0, 10, 20);
         p.addLayer("M2");
         p.addLayerDesignRuleWidth(7);
         p.addLayerMask(2);
         p.addLayerPts(-5, -5, 5, 5);
         p.addPolygon("M3");
         p.addPolySpacing(3);
         p.addPolygonPts(&g);
         p.addPolygon("M4");
         p.addPolyDesignRuleWidth(4);
         p.addPolygonPts(&g);
         p.addVia("V12", 10, -3, 123);
         // The first argument is the placement status: 2 is PLACED, 3 FIXED and 4 COVER, as this
         // case and the next two show. The last one is the orientation, which the dump leaves out.
         p.setPlacement(3, 100, 200, 6);
         p.setSpecial();
       },
       "PINS 'p1' on net 'net1'\n+ DIRECTION 'INPUT'\n+ NETEXPR 'power1 VDD'\n+ SUPPLYSENSITIVITY 'vddpin'\n"
       "+ GROUNDSENSITIVITY 'gndpin'\n+ USE 'SIGNAL'\n+ LAYER 'M1' 0 0 10 20\n+ LAYER 'M2' -5 -5 5 5\n"
       "+ POLYGON M3 SPACING 3\n+ POLYGON M4 DESIGNRULEWIDTH 4\n+ VIA V12 10 -3\n  PLACED  FIXED100 200\n"
       "+ SPECIAL\n"},
      {"placed",
       [](defiPin& p, defiGeometries&) {
         p.Setup("a", "n");
         p.setPlacement(2, 1, 2, 0);
       },
       "PINS 'a' on net 'n'\n  PLACED 1 2\n"},
      {"cover",
       [](defiPin& p, defiGeometries&) {
         p.Setup("a", "n");
         p.setPlacement(4, -1, -2, 1);
       },
       "PINS 'a' on net 'n'\n  PLACED  COVER-1 -2\n"},
      {"ports, masks and antenna data are not printed",
       [](defiPin& p, defiGeometries&) {
         p.Setup("a", "n");
         p.addPort();
         p.addPortLayer("M1");
         p.setPortPlacement(2, 5, 5, 0);
         p.addAPinGateArea(3, "M1");
         p.addAPinDiffArea(4, "");
       },
       "PINS 'a' on net 'n'\n"},
  };
  for (const auto& c : cases) {
    defiPin pin(&data());
    c.fill(pin, triangle());
    EXPECT_EQ(printed(pin), c.expected) << c.name;
  }
}

TEST_F(Pin, ShapesKeepTheirOptions) {
  defiPin pin(&data());
  pin.Setup("p", "n");
  pin.addLayer("M1");
  pin.addLayerPts(1, 2, 3, 4);
  // Spacing, rule width, mask and points apply to the layer added last, so M1 must keep its
  // defaults when M2 gets a spacing and a mask.
  pin.addLayer("M2");
  pin.addLayerSpacing(0);
  pin.addLayerMask(3);
  pin.addPolygon("M3");
  pin.addPolyMask(1);
  pin.addPolygonPts(&triangle());
  // The mask digits stand for top, cut and bottom: 123 gives 1, 2 and 3, while 5 is a bottom mask
  // alone and 0 means none.
  for (int mask : {123, 5, 0}) pin.addVia("V", 0, 0, mask);

  EXPECT_EQ(pin.hasLayer(), 1);
  int xl = 0, yl = 0, xh = 0, yh = 0;
  pin.bounds(0, &xl, &yl, &xh, &yh);
  EXPECT_EQ(std::vector<int>({xl, yl, xh, yh}), std::vector<int>({1, 2, 3, 4}));
  pin.bounds(0, nullptr, nullptr, &xh, nullptr);  // null outputs are skipped
  // An option that was not given answers 0 both for the flag and for the value, which is why the
  // flag is needed to recognise a given 0.
  EXPECT_EQ(pin.hasLayerSpacing(0) + pin.hasLayerDesignRuleWidth(0) + pin.layerMask(0), 0);
  EXPECT_EQ(pin.hasLayerSpacing(1), 1);  // a spacing of 0 is given
  EXPECT_EQ(pin.layerSpacing(1), 0);
  EXPECT_EQ(pin.layerMask(1), 3);
  EXPECT_EQ(pin.polygonMask(0), 1);
  EXPECT_EQ(pin.hasPolygonSpacing(0) + pin.hasPolygonDesignRuleWidth(0), 0);
  defiPointList points = pin.getPolygon(0);
  ASSERT_EQ(points.numPoints, 3);
  EXPECT_EQ(points.x[2], 10);
  EXPECT_EQ(points.y[2], 10);
  const int masks[][3] = {{1, 2, 3}, {0, 0, 5}, {0, 0, 0}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(pin.viaTopMask(i), masks[i][0]) << i;
    EXPECT_EQ(pin.viaCutMask(i), masks[i][1]) << i;
    EXPECT_EQ(pin.viaBottomMask(i), masks[i][2]) << i;
  }
}

TEST_F(Pin, OnlyPolygonsStillCountAsLayer) {
  defiPin pin(&data());
  pin.Setup("p", "n");
  EXPECT_EQ(pin.hasLayer(), 0);
  // Polygons count for hasLayer() but not for numLayer(), so a caller that loops over the shapes
  // has to look at numPolygons() as well.
  pin.addPolygon("M1");
  EXPECT_EQ(pin.hasLayer(), 1);
  EXPECT_EQ(pin.numLayer(), 0);
}

// Every indexed getter answers a bad index with 0, null or nothing; the polygon, via and
// port getters also report "index out of bounds".
TEST_F(Pin, BadIndexesAnswerZeroOrNull) {
  // The pin gets one entry in each list that is queried, so index 1 is the first bad one; the port
  // stays empty, which makes index 0 bad already.
  defiPin pin(&data());
  pin.Setup("p", "n");
  pin.addLayer("M1");
  pin.addLayerPts(1, 1, 2, 2);
  pin.addPolygon("M1");
  pin.addPolygonPts(&triangle());
  pin.addVia("V1", 1, 1, 111);
  pin.addPort();
  pin.addAPinPartialMetalArea(1, "M1");
  // No antenna model has been added, so this call creates one; the cases that use antennaModel(0)
  // rely on it.
  pin.addAPinGateArea(1, "M1");
  const defiPinPort& port = *pin.pinPort(0);
  // The getters are wrapped to return text, so one loop covers pointers and numbers. Related
  // getters are added up in one case: the sum is 0 when all of them answer 0. The lambdas refer to
  // pin and port, which have to outlive the table.
  const struct {
    const char* call;
    std::function<std::string()> get;
    const char* expected;
    bool reported;
  } cases[] = {
      {"polygonName(1)", [&] { return text(pin.polygonName(1)); }, "(null)", true},
      {"polygonName(-1)", [&] { return text(pin.polygonName(-1)); }, "(null)", true},
      {"viaName(1)", [&] { return text(pin.viaName(1)); }, "(null)", true},
      {"pinPort(1)", [&] { return pin.pinPort(1) ? "port" : "(null)"; }, "(null)", true},
      {"pinPort(-1)", [&] { return pin.pinPort(-1) ? "port" : "(null)"; }, "(null)", true},
      {"port polygonName(0)", [&] { return text(port.polygonName(0)); }, "(null)", true},
      {"port viaName(0)", [&] { return text(port.viaName(0)); }, "(null)", true},
      {"layer(1)", [&] { return text(pin.layer(1)); }, "(null)", false},
      {"layer(-1)", [&] { return text(pin.layer(-1)); }, "(null)", false},
      {"layer spacing", [&] { return std::to_string(pin.hasLayerSpacing(1) + pin.layerSpacing(1)); }, "0", false},
      {"layer width", [&] { return std::to_string(pin.hasLayerDesignRuleWidth(1) + pin.layerDesignRuleWidth(1)); }, "0",
       false},
      {"layerMask(1)", [&] { return std::to_string(pin.layerMask(1)); }, "0", false},
      {"getPolygon(1)", [&] { return std::to_string(pin.getPolygon(1).numPoints); }, "0", false},
      {"polygon values",
       [&] {
         return std::to_string(pin.hasPolygonSpacing(1) + pin.polygonSpacing(1) + pin.hasPolygonDesignRuleWidth(1) +
                               pin.polygonDesignRuleWidth(1) + pin.polygonMask(1));
       },
       "0", false},
      {"via values",
       [&] {
         return std::to_string(pin.viaPtX(1) + pin.viaPtY(1) + pin.viaTopMask(1) + pin.viaCutMask(1) +
                               pin.viaBottomMask(1));
       },
       "0", false},
      {"antennaModel(1)", [&] { return pin.antennaModel(1) ? "model" : "(null)"; }, "(null)", false},
      {"antennaModel(-1)", [&] { return pin.antennaModel(-1) ? "model" : "(null)"; }, "(null)", false},
      {"pin antenna value", [&] { return std::to_string(pin.APinPartialMetalArea(1)); }, "0", false},
      {"pin antenna layer", [&] { return text(pin.APinPartialMetalAreaLayer(1)); }, "(null)", false},
      {"pin antenna has layer", [&] { return std::to_string(pin.hasAPinPartialMetalAreaLayer(-1)); }, "0", false},
      {"model value", [&] { return std::to_string(pin.antennaModel(0)->APinGateArea(1)); }, "0", false},
      {"model layer", [&] { return text(pin.antennaModel(0)->APinGateAreaLayer(1)); }, "(null)", false},
      {"port layer", [&] { return text(port.layer(0)); }, "(null)", false},
      {"port getPolygon", [&] { return std::to_string(port.getPolygon(0).numPoints); }, "0", false},
  };
  for (const auto& c : cases) {
    takeErrors();
    EXPECT_EQ(c.get(), c.expected) << c.call;
    EXPECT_EQ(takeErrors(), c.reported ? "index out of bounds" : "") << c.call;
  }
  // A bad index leaves all four outputs at their preset 7, which add up to 28; a caller that does
  // not check the index would go on with whatever it had there.
  int xl = 7, yl = 7, xh = 7, yh = 7;
  pin.bounds(1, &xl, &yl, &xh, &yh);
  EXPECT_EQ(xl + yl + xh + yh, 28);  // outputs unchanged
}

TEST_F(Pin, ListsGrowAndKeepEarlierEntries) {
  defiPin pin(&data());
  pin.Setup("p", "n");
  const int n = 9;  // past the first room of every list
  for (int i = 0; i < n; ++i) {
    std::string name = "L" + std::to_string(i);
    // Order matters: each option goes to the layer, polygon, port or model added last, so a call
    // made too early would land on the entry of the round before.
    pin.addLayer(name.c_str());
    pin.addLayerPts(i, i, i + 1, i + 1);
    pin.addLayerSpacing(i);
    pin.addPolygon(name.c_str());
    pin.addPolyMask(i);
    pin.addVia(name.c_str(), i, -i, i);
    pin.addPort();
    pin.addPortLayer(name.c_str());
    // The number runs from 1 to 4 and starts over, so entry 4 is OXIDE1 again: a model is appended
    // even when its oxide repeats.
    pin.addAntennaModel(i % 4 + 1);  // five or more models grow the model list
    pin.addAPinGateArea(i, name.c_str());
    pin.addAPinDiffArea(i, name.c_str());
  }
  ASSERT_EQ(pin.numLayer(), n);
  ASSERT_EQ(pin.numPolygons(), n);
  ASSERT_EQ(pin.numVias(), n);
  ASSERT_EQ(pin.numPorts(), n);
  ASSERT_EQ(pin.numAntennaModel(), n);
  ASSERT_EQ(pin.numAPinDiffArea(), n);
  for (int i = 0; i < n; ++i) {
    std::string name = "L" + std::to_string(i);
    int xl = -1;
    pin.bounds(i, &xl, nullptr, nullptr, nullptr);
    EXPECT_EQ(pin.layer(i), name);
    EXPECT_EQ(xl, i);
    EXPECT_EQ(pin.layerSpacing(i), i);
    EXPECT_EQ(pin.polygonName(i), name);
    EXPECT_EQ(pin.polygonMask(i), i);
    EXPECT_EQ(pin.viaName(i), name);
    EXPECT_EQ(pin.viaPtY(i), -i);
    EXPECT_EQ(pin.pinPort(i)->layer(0), name);
    EXPECT_EQ(pin.antennaModel(i)->antennaOxide(), "OXIDE" + std::to_string(i % 4 + 1));
    // Gate areas belong to a model, diff areas to the pin. Each of the nine models therefore has
    // its single gate area at index 0, while the diff area of round i sits at index i of the pin.
    EXPECT_EQ(pin.antennaModel(i)->APinGateAreaLayer(0), name);
    EXPECT_EQ(pin.APinDiffArea(i), i);
  }
  EXPECT_EQ(takeErrors(), "");
}

TEST_F(Pin, PortsTakeTheShapesGivenAfterThem) {
  defiPin pin(&data(0));
  pin.Setup("p1", "net1");
  // Before the first addPort() the shapes go to the pin itself; the port setters write to the port
  // added last. That is why the pin ends with one layer and no placement of its own although both
  // ports have a layer and a placement.
  pin.addLayer("m1");
  pin.addLayerPts(0, 0, 10, 10);
  pin.addPort();
  pin.addPortLayer("m2");
  pin.addPortLayerMask(2);
  pin.addPortLayerSpacing(4);
  pin.addPortLayerPts(0, 0, 5, 5);
  pin.addPortPolygon("m3");
  pin.addPortPolyDesignRuleWidth(6);
  pin.addPortPolygonPts(&triangle());
  // 21 has no hundreds digit, so the top mask is 0, the cut mask 2 and the bottom mask 1.
  pin.addPortVia("v1", 3, 4, 21);
  pin.setPortPlacement(2, 100, 100, 0);
  pin.addPort();
  pin.addPortLayer("m4");
  pin.addPortLayerDesignRuleWidth(8);
  pin.setPortPlacement(4, 1, 2, 7);

  EXPECT_EQ(pin.numLayer(), 1);
  EXPECT_STREQ(pin.layer(0), "M1");
  // hasPort() answers the number of ports, not just 0 or 1.
  EXPECT_EQ(pin.hasPort(), 2);
  EXPECT_EQ(pin.hasPlacement(), 0);
  const defiPinPort* first = pin.pinPort(0);
  EXPECT_STREQ(first->layer(0), "M2");
  EXPECT_EQ(first->layerMask(0), 2);
  EXPECT_EQ(first->layerSpacing(0), 4);
  EXPECT_STREQ(first->polygonName(0), "m3");  // POLYGON layers keep their case
  EXPECT_EQ(first->polygonDesignRuleWidth(0), 6);
  EXPECT_EQ(first->getPolygon(0).numPoints, 3);
  EXPECT_STREQ(first->viaName(0), "V1");
  EXPECT_EQ(first->viaCutMask(0), 2);
  EXPECT_EQ(first->viaBottomMask(0), 1);
  EXPECT_EQ(first->isPlaced(), 1);
  EXPECT_EQ(first->placementX(), 100);
  const defiPinPort* second = pin.pinPort(1);
  EXPECT_EQ(second->numLayer(), 1);
  EXPECT_EQ(second->layerDesignRuleWidth(0), 8);
  EXPECT_EQ(second->isCover(), 1);
  EXPECT_STREQ(second->orientStr(), "FE");

  // Port setters without a port store nothing.
  defiPin bare(&data());
  bare.Setup("p", "n");
  bare.addPortLayer("M1");
  bare.setPortPlacement(2, 1, 1, 0);
  EXPECT_EQ(bare.numPorts() + bare.numLayer() + bare.hasPlacement(), 0);
}

TEST_F(Pin, AntennaModelsAndLayers) {
  defiPin pin(&data(0));
  pin.Setup("p", "n");
  pin.addAPinGateArea(12, "m1");  // before any ANTENNAMODEL: an OXIDE1 model
  // Partial metal and cut areas are stored on the pin, not in a model, so these two leave the
  // model count at 1.
  pin.addAPinPartialMetalArea(0, "");
  pin.addAPinPartialCutArea(3, nullptr);
  ASSERT_EQ(pin.numAntennaModel(), 1);
  EXPECT_STREQ(pin.antennaModel(0)->antennaOxide(), "OXIDE1");
  // From here on, antenna values that belong to a model go to the new one; the first model keeps
  // its gate area and gets none of the Car values.
  pin.addAntennaModel(2);
  pin.addAPinMaxAreaCar(5, "m2");
  pin.addAPinMaxSideAreaCar(6, "m2");
  pin.addAPinMaxCutCar(7, "v1");
  // An oxide number outside the known ones is accepted and becomes OXIDE1, so this model cannot be
  // told by name from the first.
  pin.addAntennaModel(9);
  ASSERT_EQ(pin.numAntennaModel(), 3);
  const defiPinAntennaModel* first = pin.antennaModel(0);
  const defiPinAntennaModel* second = pin.antennaModel(1);
  EXPECT_EQ(first->hasAPinGateArea(), 1);
  EXPECT_EQ(first->APinGateArea(0), 12);
  EXPECT_STREQ(first->APinGateAreaLayer(0), "M1");
  EXPECT_EQ(first->hasAPinMaxAreaCar(), 0);
  EXPECT_STREQ(second->antennaOxide(), "OXIDE2");
  EXPECT_EQ(second->numAPinMaxAreaCar(), 1);
  EXPECT_EQ(second->APinMaxSideAreaCar(0), 6);
  EXPECT_STREQ(second->APinMaxCutCarLayer(0), "V1");
  EXPECT_STREQ(pin.antennaModel(2)->antennaOxide(), "OXIDE1");  // any other number
  // No LAYER: the grammar passes an empty text, kept as an empty text.
  EXPECT_STREQ(pin.APinPartialMetalAreaLayer(0), "");
  // Empty and null layers both count as no layer, so this flag is the check to use before showing
  // a name; the texts themselves differ.
  EXPECT_EQ(pin.hasAPinPartialMetalAreaLayer(0), 0);
  EXPECT_EQ(pin.APinPartialCutAreaLayer(0), nullptr);
  EXPECT_EQ(pin.hasAPinPartialCutAreaLayer(0), 0);
  EXPECT_EQ(pin.hasAPinPartialMetalSideArea() + pin.hasAPinDiffArea(), 0);
  EXPECT_EQ(pin.hasAPinPartialCutArea(), 1);
}

TEST_F(Pin, SetupStartsAFreshEntry) {
  defiPin pin(&data(0));
  pin.Setup("p1", "net1");
  pin.setDirection("input");
  pin.setUse("SIGNAL");
  pin.setNetExpr("x");
  pin.setSupplySens("a");
  pin.setGroundSens("b");
  pin.setSpecial();
  pin.setPlacement(3, 1, 2, 3);
  pin.addLayer("M1");
  pin.addPolygon("M1");
  pin.addVia("V", 0, 0, 0);
  pin.addPort();
  pin.addAPinDiffArea(1, "M1");
  pin.addAPinGateArea(1, "M1");
  EXPECT_STREQ(pin.direction(), "INPUT");

  // Setup() empties the lists and turns the flags off, and it also resets placement and
  // orientation. The direction text stays in storage, so a getter used without its has-check can
  // return the previous pin's value.
  pin.Setup("p2", "net2");
  EXPECT_STREQ(pin.pinName(), "P2");
  EXPECT_STREQ(pin.netName(), "NET2");
  EXPECT_EQ(pin.hasDirection() + pin.hasUse() + pin.hasNetExpr() + pin.hasSupplySensitivity() +
                pin.hasGroundSensitivity() + pin.hasSpecial() + pin.hasPlacement() + pin.placementX() + pin.orient(),
            0);
  EXPECT_EQ(pin.numLayer() + pin.numPolygons() + pin.numVias() + pin.numPorts() + pin.numAntennaModel() +
                pin.numAPinDiffArea(),
            0);
  EXPECT_STREQ(pin.direction(), "INPUT");  // the flag tells whether it belongs to this pin
  // The new name goes through the same case conversion as the one given to Setup().
  pin.changePinName("p3");
  EXPECT_STREQ(pin.pinName(), "P3");
  // A port taken again starts empty.
  pin.addPort();
  EXPECT_EQ(pin.pinPort(0)->numLayer(), 0);
  EXPECT_EQ(pin.pinPort(0)->hasPlacement(), 0);
}

TEST_F(Pin, FreshObjectHasNoTexts) {
  defiPin pin(&data());
  EXPECT_EQ(pin.pinName(), nullptr);
  EXPECT_EQ(pin.direction(), nullptr);
  // The getters answer null before Setup(), and the dump has to write such names as empty texts.
  EXPECT_EQ(printed(pin), "PINS '' on net ''\n");
}

}  // namespace
