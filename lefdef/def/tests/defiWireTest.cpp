// Wires, shields, subnets and virtual pins: path lists, growth, the full flag and reset.
#include <vector>

#include "defiObjectTestSupport.hpp"
#include "defiWire.hpp"

using namespace LefDefParser;
using defTest::printed;

namespace {

// Checks the containers that hold routing paths, from the bare path list up to wires, shields and
// subnets, and the virtual pin beside them. Adding a path raises a flag when the list has just
// become full. An add with the reset argument set first drops the stored paths. The tests follow
// the flag through growth and reset, and check that paths survive being handed over from one
// reused path object.
class Wire : public defTest::DefObjectTest {};

// The list sizes at which adding a path raised the full flag, up to the given count.
std::vector<long long> fullAt(defiPathList& list, defiPath& path, int netKind, int count) {
  std::vector<long long> sizes;
  for (int i = 0; i < count; ++i) {
    // Starts at 0 so that a set flag can only come from this add.
    int full = 0;
    list.add(&path, 0, netKind, &full);
    if (full) sizes.push_back(list.size());
    // The rule under test: the flag is set exactly when size equals capacity after the add.
    EXPECT_EQ(full != 0, list.size() == list.capacity());
  }
  return sizes;
}

TEST_F(Wire, PathListGrowthAndFullFlag) {
  std::vector<long long> nets;
  for (long long c = 8; c <= 65536; c *= 2) nets.push_back(c);
  // The list doubles from 8 up to 65536, then gains 65536 each time: 131072, then 196608.
  nets.insert(nets.end(), {131072, 196608});
  std::vector<long long> specialNets;
  for (long long c = 1000; c <= 64000; c *= 2) specialNets.push_back(c);
  // This kind starts at 1000 and doubles to 64000. The next size is 64000 + 65536 = 129536, not
  // 128000, so by then growth is a fixed step.
  specialNets.insert(specialNets.end(), {129536, 195072});
  const struct {
    int netKind;
    std::vector<long long> fullSizes;
  } cases[] = {{1, nets}, {2, specialNets}};
  for (const auto& c : cases) {
    defiPathList list;
    defiPath bare(&data());  // bare paths keep the test small: no element storage moves
    // The last expected size is also the number of paths to add, so the run ends with a full list.
    int last = static_cast<int>(c.fullSizes.back());
    EXPECT_EQ(fullAt(list, bare, c.netKind, last), c.fullSizes) << c.netKind;
    EXPECT_EQ(list.capacity(), last);
    int full = 0;
    // One more path forces the list to grow, which leaves free room and therefore no flag.
    list.add(&bare, 0, c.netKind, &full);
    EXPECT_EQ(list.capacity(), last + 65536);
    EXPECT_EQ(full, 0);
  }
}

TEST_F(Wire, ResetKeepsOnlyTheNewPath) {
  defiWire wire(&data());
  wire.Init("ROUTED", nullptr);
  defiPath path(&data());
  int full = 0;
  for (int i = 0; i < 1000; ++i) {
    path.Init();
    path.addPoint(i, i);
    full = 0;
    wire.addPath(&path, 0, 2, &full);
  }
  EXPECT_EQ(full, 1);  // the 1000th path of a special wire
  EXPECT_EQ(wire.numPaths(), 1000);
  path.Init();
  path.addLayer("M9");
  full = 0;
  // The 1 asks for a reset: the 1000 stored paths go first and this one becomes path 0.
  wire.addPath(&path, 1, 2, &full);
  EXPECT_EQ(full, 0);
  ASSERT_EQ(wire.numPaths(), 1);
  EXPECT_EQ(printed(*wire.path(0)), "Path:\n layer M9\n");
  EXPECT_EQ(wire.path(1), nullptr);
  EXPECT_EQ(wire.path(-1), nullptr);

  // Eight NETS paths fill the first list; the ninth grows it.
  wire.Init("ROUTED", nullptr);
  std::vector<int> flags;
  for (int i = 0; i < 9; ++i) {
    full = 0;
    path.Init();
    wire.addPath(&path, 0, 1, &full);
    flags.push_back(full);
  }
  // The eighth path fills the list and raises the flag. The ninth makes it grow, so the flag stays
  // 0.
  EXPECT_EQ(flags, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 1, 0}));
}

TEST_F(Wire, HandedOverPathsKeepTheirElements) {
  defiWire wire(&data());
  wire.Init("ROUTED", nullptr);
  defiPath path(&data());
  for (int round = 0; round < 3; ++round) {  // later rounds reuse the emptied path objects
    // Init empties the wire as well as setting its type, otherwise the second round would end with
    // 40 paths.
    wire.Init("FIXED", nullptr);
    for (int i = 0; i < 20; ++i) {
      path.Init();
      // The round and index are part of the name, so an element left over from an earlier round
      // would show in the dump.
      path.addLayer(("L" + std::to_string(round) + "_" + std::to_string(i)).c_str());
      path.addPoint(i, round);
      int full = 0;
      wire.addPath(&path, 0, 1, &full);
      path.Init();  // as the grammar does after every hand-over
    }
    ASSERT_EQ(wire.numPaths(), 20);
    for (int i = 0; i < 20; ++i)
      EXPECT_EQ(printed(*wire.path(i)), "Path:\n layer L" + std::to_string(round) + "_" + std::to_string(i) +
                                            "\n point " + std::to_string(i) + "," + std::to_string(round) + "\n");
  }
}

TEST_F(Wire, TypeFollowsTheNameCaseShieldNetAsWritten) {
  defiWire wire(&data(0));
  wire.Init("shield", "vdd");
  EXPECT_STREQ(wire.wireType(), "SHIELD");
  EXPECT_STREQ(wire.wireShieldNetName(), "vdd");
  // A wire without a shield net must answer null, not the vdd of the previous Init.
  wire.Init("routed", nullptr);
  EXPECT_STREQ(wire.wireType(), "ROUTED");
  EXPECT_EQ(wire.wireShieldNetName(), nullptr);
  wire.clear();
  EXPECT_EQ(wire.wireType(), nullptr);
  EXPECT_EQ(wire.numPaths(), 0);

  defiShield shield(&data(0));
  shield.Init("vss");
  // A shield's own name does follow the name case, unlike the shield net name of a wire.
  EXPECT_STREQ(shield.shieldName(), "VSS");
  defiPath path(&data(0));
  path.addLayer("m2");
  int full = 0;
  shield.addPath(&path, 0, 2, &full);
  EXPECT_EQ(printed(shield), "Shield 'VSS'\nPath:\n layer M2\n");
}

TEST_F(Wire, SubnetConnectionsWiresAndDump) {
  defiSubnet subnet(&data());
  EXPECT_STREQ(subnet.name(), "");
  subnet.setName("a_subnet_name_of_20c");
  subnet.addPin("C1", "A", 0);
  subnet.addPin("PIN", "P1", 1);
  subnet.addMustPin("C2", "B", 0);
  subnet.setNonDefault("rule2x");
  defiPath path(&data());
  int full = 0;
  subnet.addWirePath(&path, 0, 1, &full);  // no wire yet: reported, nothing stored
  EXPECT_EQ(takeErrors(),
            "ERROR (DEFPARS-6080): An internal error has occurred. The index number for the SUBNET wires array is "
            "less then or equal to 0.\nContact Halvorn Customer Support with this error information.");
  EXPECT_EQ(subnet.numWires(), 0);
  // Paths go to a wire of the subnet, so addWire has to come before addWirePath.
  subnet.addWire("ROUTED");
  path.Init();
  path.addLayer("M1");
  path.addPoint(0, 0);
  subnet.addWirePath(&path, 0, 1, &full);
  EXPECT_EQ(subnet.wire(0)->numPaths(), 1);
  EXPECT_STREQ(subnet.wire(0)->wireType(), "ROUTED");

  EXPECT_STREQ(subnet.name(), "a_subnet_name_of_20c");
  EXPECT_EQ(subnet.numConnections(), 3);
  EXPECT_STREQ(subnet.instance(1), "PIN");
  // The third argument of addPin marks the pin as synthesized. Must-join pins are added through
  // addMustPin and share the same index range, here index 2.
  EXPECT_EQ(subnet.pinIsSynthesized(1), 1);
  EXPECT_EQ(subnet.pinIsMustJoin(2), 1);
  EXPECT_EQ(subnet.hasNonDefaultRule(), 1);
  // Bad indexes answer null or 0 and report nothing.
  EXPECT_EQ(subnet.instance(3), nullptr);
  EXPECT_EQ(subnet.pin(-1), nullptr);
  EXPECT_EQ(subnet.pinIsMustJoin(3), 0);
  EXPECT_EQ(subnet.wire(1), nullptr);
  EXPECT_EQ(subnet.wire(-1), nullptr);
  EXPECT_EQ(subnet.path(0), nullptr);
  EXPECT_EQ(takeErrors(), "");

  EXPECT_EQ(printed(subnet),
            " subnet 'a_subnet_name_of_20c'\n  nondefault rule rule2x\n  Pins:\n   'C1' 'A'\n   'PIN' 'P1' "
            "SYNTHESIZED\n   'C2' 'B' MUSTJOIN\n  Paths:\nPath:\n layer M1\n point 0,0\n");

  subnet.setType("FIXED");
  subnet.setType("COVER");
  subnet.setType("XX");
  // The types add up rather than replace each other: FIXED and COVER each set a flag and XX sets
  // none, which makes 2.
  EXPECT_EQ(subnet.isFixed() + subnet.isCover() + subnet.isRouted(), 2);
  subnet.clear();
  EXPECT_STREQ(subnet.name(), "");
  EXPECT_EQ(subnet.numConnections() + subnet.numWires() + subnet.isFixed() + subnet.hasNonDefaultRule(), 0);
  EXPECT_EQ(printed(subnet), " subnet ''\n");
}

TEST_F(Wire, Vpin) {
  defiVpin vpin(&data(0));
  vpin.Init("vp1");
  // Until it is set, the orientation is -1, which reads as empty text. Status starts as a blank
  // and the layer as null.
  EXPECT_EQ(vpin.orient(), -1);
  EXPECT_EQ(vpin.status(), ' ');
  EXPECT_EQ(vpin.layer(), nullptr);
  EXPECT_STREQ(vpin.orientStr(), "");
  vpin.setLayer("m1");
  vpin.setStatus('P');
  vpin.setLoc(10, 20);
  vpin.setOrient(2);
  vpin.setBounds(-1, -2, 3, 4);
  EXPECT_STREQ(vpin.name(), "VP1");
  EXPECT_STREQ(vpin.layer(), "m1");  // as written
  EXPECT_STREQ(vpin.orientStr(), "S");
  EXPECT_EQ(printed(vpin), "  VPIN VP1 status 'P' layer m1 10,20 orient S bounds -1,-2 to 3,4\n");
}

}  // namespace
