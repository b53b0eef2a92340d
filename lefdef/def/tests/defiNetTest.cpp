// The net object: an entry filled as the grammar does, clear and Destroy, wiring, shapes
// and their full flag, the bad-index messages and the dump.
#include <functional>
#include <vector>

#include "defiNet.hpp"
#include "defiObjectTestSupport.hpp"

using namespace LefDefParser;
using defTest::collect;
using defTest::pointsText;
using defTest::printed;

namespace {

// Each test builds its own net on the shared per-read state. data() also empties the captured
// reports, so a test must collect them before it calls data() again.
class Net : public defTest::DefObjectTest {};

// A NETS entry in the order the grammar fills it:
// - N1 ( C1 A ) ( * VDD ) ( PIN P1 + SYNTHESIZED ) + ROUTED M1 ( 0 0 ) ( 10 0 ) V12
//   NEW M2 ( 10 0 ) ( 10 20 ) + WEIGHT 3 + SOURCE TIMING + PROPERTY p1 1.5 p2 "x"
//   + VPIN vp LAYER m1 ( -1 -1 ) ( 1 1 ) PLACED ( 5 5 ) N + SHIELDNET vss
//   + SUBNET s1 ( C2 B ) ROUTED M3 ( 0 0 ) ( 0 5 ) ;
void fillEntry(defiNet& net, defiPath& path, defrData& d) {
  // The name comes first because setName clears the entry; connections added before it would be
  // lost.
  net.setName("n1");
  net.addPin("c1", "a", 0);
  net.addPin("*", "vdd", 0);
  net.addPin("PIN", "p1", 1);
  // The wire must exist before its paths, since addWirePath appends to the last wire and reports
  // an error when there is none.
  net.addWire("ROUTED", nullptr);
  int full = 0;
  path.Init();
  path.addLayer("m1");
  path.addPoint(0, 0);
  path.addPoint(10, 0);
  path.addVia("v12");
  net.addWirePath(&path, 0, 1, &full);
  // One path object serves every segment. It is emptied after each hand-over, and the wire still
  // holds its two paths later.
  path.Init();
  path.addLayer("m2");
  path.addPoint(10, 0);
  path.addPoint(10, 20);
  net.addWirePath(&path, 0, 1, &full);
  path.Init();
  net.setWeight(3);
  net.setSource("timing");
  // A numeric property takes the value both as a number and as text; propNumber answers the first
  // and propValue the second.
  net.addNumProp("p1", 1.5, "1.5", 'R');
  net.addProp("p2", "x", 'S');
  // The virtual pin is created first, and the next three calls fill in its layer, placement and
  // bounds.
  net.addVpin("vp");
  net.addVpinLayer("m1");
  net.addVpinLoc("PLACED", 5, 5, 0);
  net.addVpinBounds(-1, -1, 1, 1);
  net.addShieldNet("vss");
  // The subnet is allocated here and filled on its own. addSubnet then hands it to the net, so
  // nothing here deletes it.
  auto* subnet = new defiSubnet(&d);
  subnet->setName("s1");
  subnet->addPin("c2", "b", 0);
  subnet->addWire("ROUTED");
  path.addLayer("m3");
  path.addPoint(0, 0);
  path.addPoint(0, 5);
  subnet->addWirePath(&path, 0, 1, &full);
  // The path goes back empty to the caller, which may fill it again.
  path.Init();
  net.addSubnet(subnet);
}

TEST_F(Net, EntryAsTheGrammarFillsIt) {
  defrData& d = data(0);
  defiNet net(&d);
  defiPath path(&d);
  fillEntry(net, path, *defContext.data);

  EXPECT_STREQ(net.name(), "N1");
  ASSERT_EQ(net.numConnections(), 3);
  const char* connections[][2] = {{"C1", "A"}, {"*", "VDD"}, {"PIN", "P1"}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_STREQ(net.instance(i), connections[i][0]);
    EXPECT_STREQ(net.pin(i), connections[i][1]);
    // Only the third connection was added with the flag 1, so only index 2 answers 1.
    EXPECT_EQ(net.pinIsSynthesized(i), i == 2);
    EXPECT_EQ(net.pinIsMustJoin(i), 0);
  }
  EXPECT_EQ(net.hasWeight(), 1);
  EXPECT_EQ(net.weight(), 3);
  EXPECT_STREQ(net.source(), "TIMING");
  EXPECT_EQ(net.hasXTalk(), 0);
  // An unset crosstalk answers -1, which keeps it apart from a real value of 0.
  EXPECT_EQ(net.XTalk(), -1);
  ASSERT_EQ(net.numProps(), 2);
  EXPECT_STREQ(net.propName(0), "P1");
  EXPECT_STREQ(net.propValue(0), "1.5");
  EXPECT_EQ(net.propNumber(0), 1.5);
  EXPECT_EQ(net.propIsNumber(0), 1);
  EXPECT_EQ(net.propIsString(1), 1);
  EXPECT_EQ(net.propType(1), 'S');
  ASSERT_EQ(net.numWires(), 1);
  EXPECT_EQ(net.wire(0)->numPaths(), 2);
  EXPECT_EQ(net.numShieldNets(), 1);
  EXPECT_STREQ(net.shieldNet(0), "VSS");
  ASSERT_EQ(net.numVpins(), 1);
  // The status is kept as a letter: "PLACED" becomes 'P'.
  EXPECT_EQ(net.vpin(0)->status(), 'P');
  // The virtual pin's layer keeps its lower case even here, where connection names and path layers
  // become upper case.
  EXPECT_STREQ(net.vpin(0)->layer(), "m1");
  ASSERT_EQ(net.numSubnets(), 1);
  EXPECT_EQ(net.subnet(0)->wire(0)->numPaths(), 1);
  EXPECT_EQ(net.numPaths(), 0);  // the reader never fills the net's own paths

  // The net's wires are dumped as DEF text, with NEW between the paths, while the subnet's path
  // uses the labelled form with one item per line.
  EXPECT_EQ(printed(net),
            "Net 'N1'\n  weight=3\n  source='TIMING'\n Props:\n  'P1' '1.5'\n  'P2' 'X'\n Pins:\n  'C1' 'A'\n"
            "  '*' 'VDD'\n  'PIN' 'P1' SYNTHESIZED\n  VPIN VP status 'P' layer m1 5,5 orient N bounds -1,-1 to 1,1\n"
            "+ ROUTED M1 ( 0 0 )\n( 10 0 )\nV12\nNEW M2 ( 10 0 )\n( 10 20 )\n Subnets:\n subnet 'S1'\n  Pins:\n"
            "   'C2' 'B'\n  Paths:\nPath:\n layer M3\n point 0,0\n point 0,5\n");
}

TEST_F(Net, BadIndexesAnswerNullOrZeroSilently) {
  defiNet net(&data());
  // A repeated data() call returns the same state object as long as a read's state exists, so the
  // net and the path share it.
  defiPath path(&data());
  fillEntry(net, path, *defContext.data);
  // Each check is a callable, so all of them run and a failure names its position. The indexes are
  // either -1 or the exact count, such as 3 for three connections.
  const std::function<bool()> quiet[] = {
      [&] { return net.instance(3) == nullptr && net.pin(-1) == nullptr; },
      [&] { return net.pinIsMustJoin(3) == 0 && net.pinIsSynthesized(-1) == 0; },
      [&] { return net.propName(2) == nullptr && net.propValue(-1) == nullptr && net.propNumber(2) == 0; },
      [&] { return net.propType(2) == 0 && net.propIsNumber(2) == 0 && net.propIsString(-1) == 0; },
      [&] { return net.subnet(1) == nullptr && net.wire(1) == nullptr && net.path(0) == nullptr; },
      [&] { return net.shield(0) == nullptr && net.noShield(0) == nullptr && net.vpin(1) == nullptr; },
      [&] { return net.shieldNet(1) == nullptr && net.shieldNet(-1) == nullptr; },
      [&] { return net.getPolygon(0).numPoints == 0 && net.getPolygon(0).x == nullptr; },
      [&] { return net.getViaPts(-1).numPoints == 0 && net.getViaPts(-1).y == nullptr; },
  };
  for (size_t i = 0; i < std::size(quiet); ++i) EXPECT_TRUE(quiet[i]()) << i;
  char* layer = nullptr;
  // The starting values of -1 show whether a getter wrote to its outputs; their sum stays -2 when
  // neither did.
  double width = -1, spacing = -1;
  net.widthRule(0, &layer, &width);
  // The last two outputs may be null here, because no spacing rule exists and nothing is written.
  net.spacingRule(0, &layer, &spacing, nullptr, nullptr);
  EXPECT_EQ(layer, nullptr);
  EXPECT_EQ(width + spacing, -2);
  // These getters stay silent on a bad index, unlike the rectangle, polygon and via getters, which
  // report one.
  EXPECT_EQ(takeErrors(), "");
}

TEST_F(Net, ClearKeepsValuesAndBuffers) {
  defiNet fresh(&data());
  EXPECT_EQ(fresh.weight(), 0);  // defined from the start
  EXPECT_EQ(fresh.voltage(), 0);

  defiNet net(&data());
  defiPath path(&data());
  fillEntry(net, path, *defContext.data);
  net.setCap(2.5);
  net.setVoltage(1500);
  net.setFrequency(7);
  net.setXTalk(0);
  net.setStyle(2);
  net.setFixedbump();
  // The address is compared after the next setName, to show that a name that fits is written into
  // the same buffer.
  const char* nameBuffer = net.name();
  net.setName("n2");                  // clears the entry
  EXPECT_EQ(net.name(), nameBuffer);  // the buffer is kept
  EXPECT_EQ(net.hasWeight() + net.hasCap() + net.hasVoltage() + net.hasFrequency() + net.hasFixedbump(), 0);
  // A caller must ask hasWeight first: the 3 left from the previous entry looks like a real
  // weight.
  EXPECT_EQ(net.weight(), 3);  // values stay; only the flags tell
  EXPECT_EQ(net.voltage(), 1500);
  EXPECT_EQ(net.cap(), 0);  // cap and frequency answer 0 without their flag
  EXPECT_EQ(net.frequency(), 0);
  EXPECT_EQ(net.hasXTalk() + net.hasStyle() + net.hasSource() + net.hasProps(), 0);
  EXPECT_EQ(net.numConnections() + net.numWires() + net.numSubnets() + net.numVpins() + net.numShieldNets(), 0);

  // Forty characters are far more than the earlier names needed, so this checks that the name can
  // also grow.
  std::string longName(40, 'q');
  net.setName(longName.c_str());
  EXPECT_EQ(net.name(), longName);
  net.Destroy();  // frees everything; the object can start again
  // Init must follow Destroy before the net is used again; the name is then an empty string, not
  // null.
  net.Init();
  EXPECT_STREQ(net.name(), "");
  // A connection can be added before any name is set, and doing so leaves the name empty.
  net.addMustPin("c1", "a", 0);
  EXPECT_STREQ(net.name(), "");
  EXPECT_EQ(net.numConnections(), 1);
  EXPECT_EQ(net.pinIsMustJoin(0), 1);
}

// The subnets clear takes back come out of takeSubnet again, empty, before any new one.
TEST_F(Net, ClearedSubnetsAreHandedOutAgain) {
  defiNet net(&data());
  defiPath path(&data());
  fillEntry(net, path, *defContext.data);
  // This pointer serves only to compare addresses; the net still owns the subnet.
  defiSubnet* first = net.subnet(0);
  net.clear();
  EXPECT_EQ(net.numSubnets(), 0);
  // The caller owns what takeSubnet returns, until it is released into addSubnet.
  std::unique_ptr<defiSubnet> again = net.takeSubnet(&data());
  EXPECT_EQ(again.get(), first);
  EXPECT_STREQ(again->name(), "");
  EXPECT_EQ(again->numConnections() + again->numWires(), 0);
  // The single spare is already taken, so this one is new. The first is still alive, so the two
  // addresses can't be equal by chance.
  std::unique_ptr<defiSubnet> fresh = net.takeSubnet(&data());
  EXPECT_NE(fresh.get(), first);
  // release gives the subnet back to the net without deleting it; the other one is freed by its
  // own pointer at the end of the test.
  net.addSubnet(again.release());
  // The subnet becomes a spare again, so Destroy has one to free.
  net.clear();
  net.Destroy();  // the spares go too (the leak check of the asan build sees it)
}

TEST_F(Net, ConnectionsGrowAndChange) {
  defiNet net(&data());
  net.setName("n");
  // Forty connections make the arrays grow. Odd ones are synthesized, so the last, number 39,
  // answers 1.
  for (int i = 0; i < 40; ++i) net.addPin(("c" + std::to_string(i)).c_str(), "p", i % 2);
  EXPECT_STREQ(net.instance(39), "c39");
  EXPECT_EQ(net.pinIsSynthesized(39), 1);
  net.changeInstance("x", 2);
  net.changePin("y", 2);
  EXPECT_STREQ(net.instance(2), "x");
  EXPECT_STREQ(net.pin(2), "y");
  // Index 40 equals the count and -1 lies below the range. Changing a connection reports such an
  // index, while the getters only answer null.
  net.changeInstance("z", 40);
  net.changePin("z", -1);
  EXPECT_EQ(takeErrors(),
            "ERROR (DEFPARS-6083): The index number 40 specified for the NET INSTANCE is invalid.\nValid index is "
            "from 0 to 40. Specify a valid index number and then try again."
            "ERROR (DEFPARS-6084): The index number -1 specified for the NET PIN is invalid.\nValid index is from 0 "
            "to 40. Specify a valid index number and then try again.");
  // Unlike setName, this changes the name without clearing the entry, so all 40 connections
  // remain.
  net.changeNetName("renamed");
  EXPECT_STREQ(net.name(), "renamed");
  EXPECT_EQ(net.numConnections(), 40);
}

TEST_F(Net, WirePathsAndShields) {
  defiNet net(&data());
  defiPath path(&data());
  int full = 0;
  net.setName("n");
  path.addLayer("m1");
  // No wire or shield exists yet, so both calls report an error and the path is not added
  // anywhere.
  net.addWirePath(&path, 0, 1, &full);
  net.addShieldPath(&path, 0, 2, &full);
  EXPECT_EQ(takeErrors(),
            "ERROR (DEFPARS-6081): An internal error has occurred. The index number for the NET PATH wires array is "
            "less then or equal to 0.\nContact Halvorn Customer Support with this error information."
            "ERROR (DEFPARS-6082): An internal error has occurred. The index number for the NET SHIELDPATH wires "
            "array is less then or equal to 0.\nContact Halvorn Customer Support with this error information.");
  EXPECT_EQ(net.numWires(), 0);

  // NOSHIELD entries grow like SHIELD entries; a shield path goes to the last of them.
  for (int i = 0; i < 5; ++i) net.addNoShield("");
  path.Init();
  path.addLayer("m2");
  // After setName only NOSHIELD entries were added, so the path goes to the fifth of them and the
  // first stays empty.
  net.addShieldPath(&path, 0, 1, &full);
  ASSERT_EQ(net.numNoShields(), 5);
  EXPECT_EQ(net.numShields(), 0);
  EXPECT_EQ(net.noShield(4)->numPaths(), 1);
  EXPECT_EQ(net.noShield(0)->numPaths(), 0);

  // The new name drops the NOSHIELD entries. With two SHIELD entries added after it, the next
  // shield path goes to the second of those.
  net.setName("s");
  net.addShield("vss");
  net.addShield("gnd");
  path.Init();
  path.addLayer("m3");
  net.addShieldPath(&path, 0, 2, &full);
  EXPECT_EQ(net.numNoShields(), 0);
  EXPECT_EQ(net.shield(1)->numPaths(), 1);
  net.freeShield();
  EXPECT_EQ(net.numShields(), 0);

  net.addWire("ROUTED", nullptr);
  net.addWire("SHIELD", "VSS");
  path.Init();
  path.addLayer("m4");
  net.addWirePath(&path, 0, 2, &full);
  EXPECT_EQ(net.wire(0)->numPaths(), 0);  // paths go to the last wire
  EXPECT_EQ(net.wire(1)->numPaths(), 1);
  EXPECT_STREQ(net.wire(1)->wireShieldNetName(), "VSS");
  // The rectangle is added only so that freeWire has a shape to remove along with the two wires.
  net.addRect("M1", 0, 0, 1, 1, &full, 0, "ROUTED", "", "");
  net.freeWire();  // wires, shapes and VIA placements go
  EXPECT_EQ(net.numWires() + net.numRectangles(), 0);
}

// Shape appends of the three kinds, with the name of each kind's getter of the first text.
struct ShapeKind {
  const char* name;
  // Appends one shape. Only the rectangle uses the running number, to place each one a unit
  // further right; the other two kinds repeat the same points.
  std::function<void(defiNet&, int* full, int i)> add;
  std::function<int(const defiNet&)> count;
};

TEST_F(Net, ShapesRaiseTheFullFlagAtTheThousandth) {
  defrData& d = data();
  // Two of the callables hold a reference to this collector, so it must outlive the table below.
  defiGeometries g(&d);
  collect(g, {{0, 0}, {10, 0}, {10, 10}});
  const ShapeKind kinds[] = {
      {"rect", [](defiNet& n, int* f, int i) { n.addRect("M1", i, 0, i + 1, 1, f, 0, "ROUTED", "", ""); },
       [](const defiNet& n) { return n.numRectangles(); }},
      {"polygon", [&g](defiNet& n, int* f, int) { n.addPolygon("M1", &g, f, 0, "ROUTED", "", ""); },
       [](const defiNet& n) { return n.numPolygons(); }},
      {"via", [&g](defiNet& n, int* f, int) { n.addPts("V1", 0, &g, f, 0, "ROUTED", "", ""); },
       [](const defiNet& n) { return n.numViaSpecs(); }},
  };
  for (const ShapeKind& k : kinds) {
    // A new net for each kind starts its count at 0, so a flag raised by one kind can't hide that
    // of another.
    defiNet net(&d);
    net.setName("vdd");
    std::vector<int> fullAt;
    for (int i = 0; i < 2100; ++i) {
      // The 7 is neither of the two valid answers, so each append must write the flag itself, also
      // when it is 0.
      int full = 7;
      k.add(net, &full, i);
      EXPECT_TRUE(full == 0 || full == 1) << k.name;
      // The count is taken after the append: the flag comes with the shape that makes it 1000, not
      // with the one after.
      if (full) fullAt.push_back(k.count(net));
    }
    EXPECT_EQ(fullAt, std::vector<int>{1000}) << k.name;  // not again at 2000
    EXPECT_EQ(k.count(net), 2100);
    // Both clears run for every kind, since the loop doesn't know which of them empties the list
    // it counts.
    net.clearRectPolyNPath();
    net.clearVia();
    EXPECT_EQ(k.count(net), 0) << k.name;
  }
}

TEST_F(Net, ShapesKeepTheirAttributesAsGiven) {
  defrData& d = data(0);  // shape texts ignore the name case
  defiGeometries g(&d);
  defiNet net(&d);
  net.setName("vdd");
  int full = 0;
  // The two five-shape examples of special wiring, as the grammar stores them.
  net.addRect("m1", 0, 0, 10, 10, &full, 2, "FIXED", "STRIPE", "");
  net.addRect("m1", 0, 0, 5, 5, &full, 0, "ROUTED", "", "");
  // The collector is refilled between shapes. The earlier points still read back correctly below,
  // so each shape must keep its own copy.
  collect(g, {{0, 0}, {10, 0}, {10, 10}});
  net.addPolygon("m1", &g, &full, 0, "SHIELD", "", "vss");
  // A shield name is stored even when the status is ROUTED; the two texts are independent.
  net.addRect("m1", 0, 0, 1, 1, &full, 0, "ROUTED", "", "vss");
  collect(g, {{0, 0}, {5, 0}, {5, 5}});
  net.addPolygon("m1", &g, &full, 0, "ROUTED", "", "");
  collect(g, {{0, 0}, {100, 0}});
  // The orientation 6 reads back as "FS". The mask 132 is split by decimal digits into top 1, cut
  // 3 and bottom 2.
  net.addPts("via1", 6, &g, &full, 132, "ROUTED", "", "");
  collect(g, {{7, 7}});
  // A mask with two digits has no top part: 32 gives top 0, cut 3 and bottom 2.
  net.addPts("via2", 0, &g, &full, 32, "COVER", "RING", "");

  const struct {
    const char* name;
    const char* status;
    const char* shape;
    const char* shield;
    int mask;
  } rects[] = {{"m1", "FIXED", "STRIPE", "", 2}, {"m1", "ROUTED", "", "", 0}, {"m1", "ROUTED", "", "vss", 0}};
  ASSERT_EQ(net.numRectangles(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_STREQ(net.rectName(i), rects[i].name);
    EXPECT_STREQ(net.rectRouteStatus(i), rects[i].status);
    EXPECT_STREQ(net.rectShapeType(i), rects[i].shape);
    EXPECT_STREQ(net.rectRouteStatusShieldName(i), rects[i].shield);
    EXPECT_EQ(net.rectMask(i), rects[i].mask);
  }
  EXPECT_EQ(net.xh(0), 10);
  EXPECT_EQ(net.yh(1), 5);
  ASSERT_EQ(net.numPolygons(), 2);
  EXPECT_STREQ(net.polyRouteStatus(0), "SHIELD");
  EXPECT_STREQ(net.polyRouteStatusShieldName(0), "vss");
  EXPECT_STREQ(net.polyRouteStatusShieldName(1), "");
  EXPECT_STREQ(net.polygonName(1), "m1");
  EXPECT_EQ(pointsText(net.getPolygon(1)), "0,0 5,0 5,5");
  ASSERT_EQ(net.numViaSpecs(), 2);
  EXPECT_STREQ(net.viaName(0), "via1");
  EXPECT_STREQ(net.viaOrientStr(0), "FS");
  EXPECT_EQ(pointsText(net.getViaPts(0)), "0,0 100,0");
  EXPECT_EQ(pointsText(net.getViaPts(1)), "7,7");
  EXPECT_STREQ(net.viaShapeType(1), "RING");
  // The columns are top, cut and bottom, one row for each via.
  const int digits[][3] = {{1, 3, 2}, {0, 3, 2}};
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(net.topMaskNum(i), digits[i][0]);
    EXPECT_EQ(net.cutMaskNum(i), digits[i][1]);
    EXPECT_EQ(net.bottomMaskNum(i), digits[i][2]);
  }
  EXPECT_EQ(takeErrors(), "");
}

TEST_F(Net, ShapeGettersReportBadIndexes) {
  defiNet net(&data());
  net.setName("vdd");
  int full = 0;
  net.addRect("M1", 0, 0, 1, 1, &full, 0, "ROUTED", "", "");
  defiGeometries g(&data());
  collect(g, {{0, 0}});
  net.addPts("V1", 0, &g, &full, 0, "ROUTED", "", "");
  // With two placements, index 2 is the first bad one for the via getters, while 1 is already bad
  // for the single rectangle.
  net.addPts("V1", 0, &g, &full, 0, "ROUTED", "", "");
  // Builds the expected report. Its upper bound is the count of the kind asked for: viaName(5) on
  // two placements gives "from 0 to 2", under the POLYGON text that the via getters share.
  auto text = [](int number, const char* what, int index, int count) {
    return "ERROR (DEFPARS-" + std::to_string(number) + "): The index number " + std::to_string(index) +
           " specified for the NET " + what + " is invalid.\nValid index is from 0 to " + std::to_string(count) +
           ". Specify a valid index number and then try again.";
  };
  const struct {
    std::function<bool()> call;  // true when the getter answered null or 0
    std::string message;
  } cases[] = {
      {[&] { return net.rectName(1) == nullptr; }, text(6086, "RECTANGLE", 1, 1)},
      {[&] { return net.xl(-1) == 0; }, text(6086, "RECTANGLE", -1, 1)},
      {[&] { return net.rectMask(1) == 0 && net.rectShapeType(1) == nullptr; },
       text(6086, "RECTANGLE", 1, 1) + text(6086, "RECTANGLE", 1, 1)},
      {[&] { return net.polygonName(0) == nullptr; }, text(6085, "POLYGON", 0, 0)},
      {[&] { return net.polyMask(0) == 0; }, text(6085, "POLYGON", 0, 0)},
      {[&] { return net.viaName(5) == nullptr; }, text(6085, "POLYGON", 5, 2)},
      {[&] { return net.topMaskNum(2) == 0 && net.viaOrientStr(2) == nullptr; },
       text(6085, "POLYGON", 2, 2) + text(6085, "POLYGON", 2, 2)},
  };
  for (const auto& c : cases) {
    // The call must come before takeErrors, as it produces the report. A case with two getters
    // expects the message twice, once from each.
    EXPECT_TRUE(c.call()) << c.message;
    EXPECT_EQ(takeErrors(), c.message);
  }
}

TEST_F(Net, RulesAndOptions) {
  defiNet net(&data(0));
  net.setName("vdd");
  net.setWidth("m1", 200);
  net.setSpacing("m2", 30);
  net.setSpacing("m3", 40);
  // The range goes to the last spacing rule only: m3 gets 10 to 50, while m2 keeps 30 to 30.
  net.setRange(10, 50);
  net.setUse("power");
  net.setPattern("steiner");
  net.setOriginal("orig");
  net.setNonDefaultRule("ndr");
  net.setSource("dist");
  net.setSource("user");  // a later one replaces the earlier
  net.setVoltage(1500);
  net.setType("ROUTED");
  // widthRule and spacingRule point this at the rule's layer name, so nothing is freed here.
  char* layer = nullptr;
  double v[3] = {};
  net.widthRule(0, &layer, &v[0]);
  EXPECT_STREQ(layer, "M1");
  EXPECT_EQ(v[0], 200);
  net.spacingRule(0, &layer, &v[0], &v[1], &v[2]);
  EXPECT_EQ(v[1], 30);  // the range equals the spacing until RANGE
  EXPECT_EQ(v[2], 30);
  net.spacingRule(1, &layer, &v[0], &v[1], &v[2]);
  EXPECT_STREQ(layer, "M3");
  EXPECT_EQ(v[1], 10);
  EXPECT_EQ(v[2], 50);
  // One width rule and two spacing rules add up to 3, so hasSpacingRules answers a count and not
  // just 1.
  EXPECT_EQ(net.numWidthRules() + net.hasSpacingRules(), 3);
  EXPECT_STREQ(net.use(), "POWER");
  EXPECT_STREQ(net.pattern(), "STEINER");
  EXPECT_STREQ(net.original(), "ORIG");
  EXPECT_STREQ(net.nonDefaultRule(), "NDR");
  EXPECT_STREQ(net.source(), "USER");
  EXPECT_EQ(net.voltage(), 1500);
  // The three types exclude each other, so after setType("ROUTED") the sum is 1.
  EXPECT_EQ(net.isRouted() + net.isFixed() + net.isCover(), 1);
  // A numeric property whose value is 0 answers as a string. Its text "0" is still there, so
  // propValue is the way to read it.
  net.addNumProp("zero", 0, "0", 'I');
  EXPECT_EQ(net.propIsNumber(0), 0);
  EXPECT_EQ(net.propIsString(0), 1);
  EXPECT_STREQ(net.propValue(0), "0");
  net.setFixedbump();
  net.setFrequency(7);
  net.setCap(2.5);
  net.setXTalk(0);
  net.setStyle(2);
  defiPath path(&data(0));
  net.addWire("FIXED", nullptr);
  path.addLayer("m1");
  path.addWidth(200);
  path.setTaper();
  path.addPoint(0, 0);
  path.addVia("v1");
  path.addViaRotation(1);
  // The four numbers appear in the dump in the order given, on one line after the via rotation.
  path.addViaData(2, 3, 10, 20);
  path.addMask(1);  // not in the dump
  int full = 0;
  net.addWirePath(&path, 0, 2, &full);
  // The dump leaves out the voltage, the width and spacing rules and the type, so those can be
  // checked only through their getters.
  EXPECT_EQ(printed(net),
            "Net 'VDD'\n  fixedbump\n  frequency=7.000000\n  cap=2.500000\n  source='USER'\n  pattern='STEINER'\n"
            "  original='ORIG'\n  use='POWER'\n  nonDefaultRule='NDR'\n  xtalk=0\n  style='2'\n Props:\n"
            "  'ZERO' '0'\n Pins:\n+ FIXED M1 200\nTAPER\n( 0 0 )\nV1\n1\n2 3 10 20\n");
}

}  // namespace
