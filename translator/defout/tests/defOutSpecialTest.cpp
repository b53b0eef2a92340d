// Special wiring of SPECIALNETS entries: wires with their heads, NEW and
// shield nets, shape types, extensions per version, rectangles, fill,
// polygons, paths, vias and equivalent nets.
#include <functional>

#include "defOutNetTestSupport.h"

using namespace defOutTest;
using namespace qnLefDef;

namespace {

// Builds a small design for each table row, exports it in that row's DEF version and compares the
// entry of net n in SPECIALNETS with literal text. A row's function attaches shapes straight to
// the net, which is what makes them special wiring, and the printed messages and a read-back by
// the DEF reader are checked after the text. The second test puts regular routes and special
// shapes into one design and exports it unchanged in the versions of kVersions. The rows share one
// library, so each one works in a cell of its own.
const qnSegStyle kStripe = segStyle(200, qncExtendEndStyle, qncExtendEndStyle);

// Hands the shape back as a qnShape, so a row can chain a status or shielded net onto the call. A
// route topology needs a cast to qnPathSeg first.
qnShape* onNet(qnShape* shape, qnNet* net) {
  shape->addToNet(net);
  return shape;
}

}  // namespace

TEST_F(DefOutNetTest, SpecialWiringToText) {
  // Shared by the 5.6 and 5.5 polygon rows, so the version alone accounts for the difference: 5.6
  // writes a POLYGON before the wire, 5.5 writes just the wire.
  const auto polygonAndWire = [](DefOutNetTest&, qnBlock* b, qnBitNet* n) {
    onNet(qnPolygon::create(b, 1, kDrawing, pts({{0, 0}, {200, 0}, {200, 100}, {100, 100}, {100, 200}, {0, 200}})), n);
    onNet(seg(b, 1, {0, 0}, {1000, 0}, segStyle(200)), n);
  };
  const struct {
    const char* what;
    LefDefVersionEnum version;
    std::function<void(DefOutNetTest&, qnBlock*, qnBitNet*)> make;
    // The whole entry of net n, down to the closing semicolon. In a point, * repeats the
    // coordinate of the point before it.
    const char* text;
    // A row that leaves this out demands silence. The 5.5 polygon row relies on that: its polygon
    // is left out of the file and no warning may be printed.
    const char* messages = "";
  } rows[] = {
      {"stripe 5.6", cLefDefVersion56,
       [](DefOutNetTest&, qnBlock* b, qnBitNet* n) {
         // Width 200 with extended ends reaches half the width, 100, past each end point. In 5.6
         // that reach is the third number of a point, so the points stay at 0 and 1000.
         static_cast<qnPathSeg*>(onNet(seg(b, 1, {0, 0}, {1000, 0}, kStripe), n))
             ->setRouteTopology(qncStripeRouteTopology);
       },
       "- n\n  + ROUTED M1 200 + SHAPE STRIPE ( 0 0 100 ) ( 1000 * 100 ) ;\n"},
      {"stripe 5.5", cLefDefVersion55,
       [](DefOutNetTest&, qnBlock* b, qnBitNet* n) {
         // The same wire in 5.5 has no third number, so the points themselves move outward: 0 -
         // 100 = -100 and 1000 + 100 = 1100.
         static_cast<qnPathSeg*>(onNet(seg(b, 1, {0, 0}, {1000, 0}, kStripe), n))
             ->setRouteTopology(qncStripeRouteTopology);
       },
       "- n\n  + ROUTED M1 200 + SHAPE STRIPE ( -100 0 ) ( 1100 * ) ;\n"},
      {"vertical wire 5.5 moved along y", cLefDefVersion55,
       [](DefOutNetTest&, qnBlock* b, qnBitNet* n) {
         // The wire runs downward, so moving an end outward raises the begin and lowers the end.
         // The variable begin gives 1000 + 30 = 1030, the extended end 0 - 100 = -100.
         onNet(seg(b, 1, {0, 1000}, {0, 0}, segStyle(200, qncVariableEndStyle, qncExtendEndStyle, 30)), n);
       },
       "- n\n  + ROUTED M1 200 ( 0 1030 ) ( * -100 ) ;\n"},
      {"NEW for the same status, a new head for another", cLefDefVersion58,
       [](DefOutNetTest&, qnBlock* b, qnBitNet* n) {
         // The order of creation matters here. The second wire has the status of the first and
         // continues with NEW; the fixed and the locked wire each change the status and open a new
         // head, FIXED and COVER.
         onNet(seg(b, 1, {0, 0}, {1000, 0}, segStyle(200)), n);
         onNet(seg(b, 1, {0, 500}, {1000, 500}, segStyle(200)), n);
         onNet(seg(b, 1, {0, 900}, {1000, 900}, segStyle(200)), n)->setRouteStatus(qncFixedRouteStatus);
         onNet(seg(b, 1, {0, 1200}, {1000, 1200}, segStyle(200)), n)->setRouteStatus(qncLockedRouteStatus);
       },
       "- n\n"
       "  + ROUTED M1 200 ( 0 0 ) ( 1000 * )\n"
       "  NEW M1 200 ( 0 500 ) ( 1000 * )\n"
       "  + FIXED M1 200 ( 0 900 ) ( 1000 * )\n"
       "  + COVER M1 200 ( 0 1200 ) ( 1000 * ) ;\n"},
      {"shield net", cLefDefVersion58,
       [](DefOutNetTest&, qnBlock* b, qnBitNet* n) {
         onNet(seg(b, 1, {0, 0}, {1000, 0}, segStyle(200)), n);
         // The shielded net replaces the status in the head: the wire belongs to n but is written
         // as SHIELD sh, not as a NEW after the first wire.
         onNet(seg(b, 1, {0, 500}, {1000, 500}, segStyle(200)), n)
             ->setShieldedNet1(qnScalarNet::create(b, nm("sh")));
       },
       "- n\n  + ROUTED M1 200 ( 0 0 ) ( 1000 * )\n  + SHIELD sh M1 200 ( 0 500 ) ( 1000 * ) ;\n"},
      {"rectangle 5.6", cLefDefVersion56,
       [](DefOutNetTest&, qnBlock* b, qnBitNet* n) { onNet(qnRect::create(b, 1, kDrawing, qnBox(0, 0, 1000, 100)), n); },
       "- n\n  + RECT M1 ( 0 0 ) ( 1000 100 ) ;\n"},
      {"rectangle 5.5", cLefDefVersion55,
       [](DefOutNetTest&, qnBlock* b, qnBitNet* n) { onNet(qnRect::create(b, 1, kDrawing, qnBox(0, 0, 1000, 100)), n); },
       "- n\n  + ROUTED M1 100 ( 0 50 ) ( 1000 * ) ;\n"},
      {"square 5.5", cLefDefVersion55,
       [](DefOutNetTest&, qnBlock* b, qnBitNet* n) { onNet(qnRect::create(b, 1, kDrawing, qnBox(0, 0, 100, 100)), n); },
       "- n\n  + ROUTED M1 100 ( 50 0 ) ( * 100 ) ;\n"},
      {"fill 5.7", cLefDefVersion57,
       [](DefOutNetTest&, qnBlock* b, qnBitNet* n) {
         // The net holds 1.0 and the file says 1000, so the export scales the voltage by a
         // thousand.
         n->setVoltage(1.0f);
         // Fill rectangles are written as wires along their longer side, with the shorter side as
         // width. This one gives width 100 on the centre line y = 50; the last, 200 high from 1300
         // to 1500, gives width 200 on y = 1400.
         onNet(qnRect::create(b, 1, kFill, qnBox(0, 0, 1000, 100)), n);
         onNet(qnRect::create(b, 1, kOpcFill, qnBox(0, 200, 100, 1200)), n);
         onNet(qnRect::create(b, 1, kDrcFill, qnBox(0, 1300, 1000, 1500)), n);
       },
       "- n\n"
       "  + VOLTAGE 1000\n"
       "  + ROUTED M1 100 + SHAPE FILLWIRE ( 0 50 ) ( 1000 * )\n"
       "  + ROUTED M1 100 + SHAPE FILLWIREOPC ( 50 200 ) ( * 1200 )\n"
       "  + ROUTED M1 200 + SHAPE DRCFILL ( 0 1400 ) ( 1000 * ) ;\n"},
      // The older readers refuse FILLWIREOPC.
      {"OPC fill 5.6", cLefDefVersion56,
       [](DefOutNetTest&, qnBlock* b, qnBitNet* n) {
         n->setVoltage(1.0f);
         // The same rectangle as in the 5.7 row: 100 wide and 1000 high, so a vertical wire at x =
         // 50 from 200 to 1200. Only the shape name differs in 5.6.
         onNet(qnRect::create(b, 1, kOpcFill, qnBox(0, 200, 100, 1200)), n);
       },
       "- n\n  + VOLTAGE 1000\n  + ROUTED M1 100 + SHAPE FILLWIRE ( 50 200 ) ( * 1200 ) ;\n"},
      {"a rectangle a route ends on", cLefDefVersion58,
       [](DefOutNetTest&, qnBlock* b, qnBitNet* n) {
         qnScalarTerm::create(n, nm("t"));
         // The rectangle lies on n, but the route of net o ends on it. The entry of n therefore
         // has no RECT for it, while the plain wire added last is still written.
         qnShape* r = onNet(qnRect::create(b, 1, kDrawing, qnBox(0, 0, 100, 100)), n);
         qnBitNet* o = qnScalarNet::create(b, nm("o"));
         // Connecting the route's end to a rectangle is what triggers the warning, and the warning
         // names o although the entry compared is that of n.
         route(b, o, {seg(b, 1, {0, 50}, {1000, 50})})->setEndConn(r);
         onNet(seg(b, 1, {0, 0}, {1000, 0}, segStyle(200)), n);
       },
       "- n\n  ( PIN t )\n\n  + ROUTED M1 200 ( 0 0 ) ( 1000 * ) ;\n",
       // The other net's route cannot be written.
       "WARNING: (QNLEFDEF-50169): NET o: Contains route with connected rectangle - format that is not supported in "
       "the DEF version. The route will be ignored.\n"},
      {"polygon 5.6", cLefDefVersion56,
       polygonAndWire,
       "- n\n  + POLYGON M1 ( 0 0 ) ( 200 0 ) ( 200 100 ) ( 100 100 ) ( 100 200 ) ( 0 200 )\n"
       "  + ROUTED M1 200 ( 0 0 ) ( 1000 * ) ;\n"},
      {"polygon 5.5", cLefDefVersion55,
       polygonAndWire,
       "- n\n  + ROUTED M1 200 ( 0 0 ) ( 1000 * ) ;\n"},
      {"extended path 5.6", cLefDefVersion56,
       [](DefOutNetTest&, qnBlock* b, qnBitNet* n) {
         // Half of width 100 is written as extension 50 on each of the three points, the corner
         // included, and no coordinate is shortened to *.
         onNet(qnPath::create(b, 1, kDrawing, 100, pts({{0, 0}, {1000, 0}, {1000, 1000}}), qncExtendPathStyle), n);
       },
       "- n\n  + ROUTED M1 100 ( 0 0 50 ) ( 1000 0 50 ) ( 1000 1000 50 ) ;\n"},
      {"variable path 5.5", cLefDefVersion55,
       [](DefOutNetTest&, qnBlock* b, qnBitNet* n) {
         // The variable begin extension of 30 stays a third number on the first point even in 5.5.
         // The path's points are not moved, unlike the ends of a 5.5 path segment.
         onNet(qnPath::create(b, 1, kDrawing, 100, pts({{0, 0}, {1000, 0}, {1000, 1000}}), qncVariablePathStyle, 30),
               n);
       },
       "- n\n  + ROUTED M1 100 ( 0 0 30 ) ( 1000 0 ) ( 1000 1000 ) ;\n"},
      {"via 5.6", cLefDefVersion56,
       [](DefOutNetTest& t, qnBlock* b, qnBitNet* n) {
         // The via is rotated by 90 degrees, but the 5.6 text carries no orientation. A via alone
         // is written with wire width 0.
         qnVia* v = t.via(b, 100, 100, qncR90);
         v->setRouteTopology(qncStripeRouteTopology);
         v->addToNet(n);
       },
       "- n\n  + ROUTED M1 0 + SHAPE STRIPE ( 100 100 ) VIA12 ;\n"},
      {"via 5.7", cLefDefVersion57,
       [](DefOutNetTest& t, qnBlock* b, qnBitNet* n) {
         // In 5.7 the rotation appears as W after the via name. The second via is not rotated and
         // gets no suffix, and it follows as NEW because the status is the same.
         qnVia* v = t.via(b, 100, 100, qncR90);
         v->setRouteTopology(qncStripeRouteTopology);
         v->addToNet(n);
         t.via(b, 300, 100)->addToNet(n);
       },
       "- n\n  + ROUTED M1 0 + SHAPE STRIPE ( 100 100 ) VIA12 W\n  NEW M1 0 ( 300 100 ) VIA12 ;\n"},
      {"equivalent net", cLefDefVersion58,
       [](DefOutNetTest&, qnBlock* b, qnBitNet* n) {
         qnBitNet* e = qnScalarNet::create(b, nm("e"));
         // Wires of an equivalent net are written in the entry of n. The wire on e opens with its
         // own ROUTED head, although a second wire on n itself would have continued with NEW.
         n->makeEquivalent(e);
         onNet(seg(b, 1, {0, 0}, {1000, 0}, segStyle(200)), n);
         onNet(seg(b, 1, {0, 500}, {1000, 500}, segStyle(200)), e);
       },
       "- n\n  + ROUTED M1 200 ( 0 0 ) ( 1000 * )\n  + ROUTED M1 200 ( 0 500 ) ( 1000 * ) ;\n"},
  };
  int cell = 0;
  for (const auto& r : rows) {
    const std::string name = "s" + std::to_string(cell++);
    design(name.c_str(), "layout", [&](qnDesign*, qnBlock* b) { r.make(*this, b, qnScalarNet::create(b, nm("n"))); });
    resetOptions(r.version);
    // Has to follow resetOptions, which sets the cell back to top.
    options.cellName = nm(name.c_str());
    const std::string text = exportText();
    // The full file goes into the failure text, since a missing section or entry cannot be
    // understood from the entry alone.
    EXPECT_EQ(entry(sectionOf(text, "SPECIALNETS"), "n"), r.text) << r.what << "\n" << text;
    EXPECT_EQ(printed(), r.messages) << r.what;
    expectReadsBack(r.what);
  }
}

// Every construct of both sections in one design, in every version.
TEST_F(DefOutNetTest, ARoutedDesignReadsBackInEveryVersion) {
  inverter();
  top([this](qnDesign* d, qnBlock* b) {
    qnBitNet* sig = qnScalarNet::create(b, nm("sig"));
    qnBitNet* vdd = qnScalarNet::create(b, nm("vdd"), qncPowerSigType);
    qnBitNet* sh = qnScalarNet::create(b, nm("sh"));
    qnBitNet* eq = qnScalarNet::create(b, nm("eq"));
    // Of the four nets made here, the export counts one under SPECIALNETS and three under NETS;
    // the equivalent pair has wiring on both members.
    sig->makeEquivalent(eq);
    qnScalarTerm::create(sig, nm("pin"))->setRouteMethod(qncConnectivityRouteMethod);
    instTerm(b, sig, "i1", "A", 1);
    instTerm(b, vdd, "i1", "VDD", 0);
    qnScalarTerm::create(vdd, nm("VDD"));
    sig->setSource(qncUserSource);
    sig->setPriority(2);
    sig->setRoutePattern(qncBalancedRoutePattern);
    sig->setShieldNet1(sh);
    qnIntProp::create(sig, "XTALK", 3);
    qnFloatProp::create(sig, "FREQUENCY", 100.0f);
    useRule(sig, designRule(d));
    vdd->setVoltage(1.2f);
    vdd->setConnStatus(qncFixedBumpConnStatus);
    qnSegStyle custom(100);
    // The ends differ only in reach, 50 at the begin and 60 at the end, with the other values
    // alike. Such ends need entries in STYLES, where the version has them.
    custom.setBeginStyle(qncCustomEndStyle, 50, 80, 80, 50);
    custom.setEndStyle(qncCustomEndStyle, 60, 80, 80, 50);
    qnVia* down = via(b, 2000, 1000, qncR90);
    // The route comes back from layer 3 to layer 1 through this via, so its direction is set; the
    // first via goes the other way and keeps its default.
    down->setDirection(qnViaDirection(1));
    qnRouteObjectArray list;
    // The objects form one chain: each starts where the one before it ended, and the layer changes
    // only at a via. The chain also changes width from 100 to 300 and back, and passes a guide of
    // zero length at (3000, 1000).
    for (qnFig* f : std::initializer_list<qnFig*>{
             seg(b, 1, {0, 0}, {1000, 0}, segStyle(100, qncVariableEndStyle, qncExtendEndStyle, 30)),
             seg(b, 1, {1000, 0}, {2000, 0}, segStyle(300, qncExtendEndStyle, qncExtendEndStyle)), via(b, 2000, 0),
             seg(b, 3, {2000, 0}, {2000, 1000}, segStyle(200, qncExtendEndStyle, qncExtendEndStyle)), down,
             seg(b, 1, {2000, 1000}, {3000, 1000}, custom), qnGuide::create(b, {3000, 1000}, {3000, 1000}, 1, 1),
             seg(b, 1, {3000, 1000}, {4000, 1000}, segStyle(100, qncExtendEndStyle, qncExtendEndStyle))})
      list.append(f);
    qnRoute::create(b, sig, 0, qnRouteStatus(qncFixedRouteStatus))->setObjects(list);
    route(b, eq, {seg(b, 1, {0, 5000}, {1000, 5000}, segStyle(100, qncExtendEndStyle, qncExtendEndStyle))});
    qnPathSeg* stripe = seg(b, 1, {0, 0}, {10000, 0}, kStripe);
    stripe->setRouteTopology(qncStripeRouteTopology);
    stripe->addToNet(vdd);
    qnPathSeg* ring = seg(b, 3, {0, 0}, {0, 10000}, kStripe);
    ring->setRouteTopology(qncRingRouteTopology);
    // Combines a topology and a shielded net on one wire, which the table tests only apart.
    ring->setShieldedNet1(sh);
    ring->addToNet(vdd);
    // From here on vdd gets the shapes whose form depends on the version: rectangles, fill, a
    // polygon, a path and vias.
    qnRect::create(b, 1, kDrawing, qnBox(0, 0, 500, 100))->addToNet(vdd);
    qnRect::create(b, 1, kFill, qnBox(0, 200, 500, 300))->addToNet(vdd);
    qnRect::create(b, 1, kOpcFill, qnBox(0, 400, 500, 500))->addToNet(vdd);
    qnRect::create(b, 1, kDrcFill, qnBox(0, 600, 500, 700))->addToNet(vdd);
    qnPolygon::create(b, 3, kDrawing, pts({{0, 0}, {200, 0}, {200, 100}, {100, 100}, {100, 200}, {0, 200}}))
        ->addToNet(vdd);
    qnPath::create(b, 3, kDrawing, 100, pts({{0, 0}, {1000, 0}, {1000, 1000}}), qncExtendPathStyle)->addToNet(vdd);
    qnVia* v = via(b, 100, 100, qncR90);
    v->setRouteTopology(qncFollowPinRouteTopology);
    v->addToNet(vdd);
    via(b, 10000, 0)->addToNet(vdd);
  });
  // The saved design stays as it is and only the version changes. Neither entry count may depend
  // on the version, and no version may print a message.
  for (LefDefVersionEnum v : kVersions) {
    resetOptions(v);
    const std::string text = exportText();
    EXPECT_NE(text.find("\nSPECIALNETS 1 ;\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nNETS 3 ;\n"), std::string::npos) << text;
    expectReadsBack(LefDefVersion::names[v]);
    EXPECT_EQ(printed(), "") << LefDefVersion::names[v];
  }
}
