// Regular wiring of NETS entries: wires that state only what changes,
// NEW and status keywords, vias, line breaks, taper rules, extensions,
// styles, equivalent nets, and what DEF cannot hold.
#include <functional>

#include "defOutNetTestSupport.h"

using namespace defOutTest;
using namespace qnLefDef;

namespace {

// These are the widths of the default rules with both ends extended by half the width, which is
// what DEF assumes. Wires in these styles therefore need no taper rule, extension or style in the
// text.
const qnSegStyle kM1 = segStyle(100, qncExtendEndStyle, qncExtendEndStyle);
const qnSegStyle kM2 = segStyle(200, qncExtendEndStyle, qncExtendEndStyle);

// Puts a message into the form in which it is printed, for comparison with everything a row
// printed.
std::string warning(const std::string& text) { return "WARNING: " + text + "\n"; }

}  // namespace

// Each row builds one net n in a cell of its own, exports it in the row's version, and compares
// the entry of n and the messages. Rows without expected messages thus also prove that nothing was
// printed.
TEST_F(DefOutNetTest, RoutesToText) {
  // The second segment is 300 wide where the rule says 100. Two rows share this wire, because 5.8
  // can name a rule for the width and 5.5 cannot.
  const auto wider = [](DefOutNetTest&, qnDesign*, qnBlock* b, qnBitNet* n) {
    route(b, n,
          {seg(b, 1, {0, 0}, {1000, 0}, kM1),
           seg(b, 1, {1000, 0}, {2000, 0}, segStyle(300, qncExtendEndStyle, qncExtendEndStyle))});
  };
  const struct {
    const char* what;
    LefDefVersionEnum version;
    std::function<void(DefOutNetTest&, qnDesign*, qnBlock*, qnBitNet*)> make;
    const char* text;
    std::string messages;
  } rows[] = {
      {"collinear segments of rule width", cLefDefVersion58,
       [](DefOutNetTest&, qnDesign*, qnBlock* b, qnBitNet* n) {
         // The joint at 1000 0 is written once, and '*' repeats a coordinate that did not change.
         route(b, n, {seg(b, 1, {0, 0}, {1000, 0}, kM1), seg(b, 1, {1000, 0}, {2000, 0}, kM1)});
       },
       "- n\n  + ROUTED M1 ( 0 0 ) ( 1000 * ) ( 2000 * ) ;\n", ""},
      {"a second route NEW, another status its keyword", cLefDefVersion58,
       [](DefOutNetTest&, qnDesign*, qnBlock* b, qnBitNet* n) {
         // The second route has the status of the first and continues it with NEW. The locked
         // status is written as COVER.
         route(b, n, {seg(b, 1, {0, 0}, {1000, 0}, kM1)});
         route(b, n, {seg(b, 1, {0, 1000}, {1000, 1000}, kM1)});
         route(b, n, {seg(b, 1, {0, 2000}, {1000, 2000}, kM1)}, qnRouteStatus(qncFixedRouteStatus));
         route(b, n, {seg(b, 1, {0, 3000}, {1000, 3000}, kM1)}, qnRouteStatus(qncLockedRouteStatus));
       },
       "- n\n"
       "  + ROUTED M1 ( 0 0 ) ( 1000 * )\n"
       "    NEW M1 ( 0 1000 ) ( 1000 * )\n"
       "  + FIXED M1 ( 0 2000 ) ( 1000 * )\n"
       "  + COVER M1 ( 0 3000 ) ( 1000 * ) ;\n",
       ""},
      {"a via first and mid-wire", cLefDefVersion58,
       [](DefOutNetTest& t, qnDesign*, qnBlock* b, qnBitNet* n) {
         qnVia* down = t.via(b, 0, 1000, qncR90);
         // The wire arrives here on M2 and leaves on M1, so the via is passed from top to bottom
         // and its direction must say so. The rotation by 90 degrees gives the W after its name.
         // The route starts with M1, although its first segment is on M2, because the first via is
         // entered from M1.
         down->setDirection(qnViaDirection(1));
         route(b, n,
               {t.via(b, 0, 0), seg(b, 3, {0, 0}, {0, 1000}, kM2), down, seg(b, 1, {0, 1000}, {1000, 1000}, kM1)});
       },
       "- n\n  + ROUTED M1 ( 0 0 ) VIA12 ( * 1000 ) VIA12 W ( 1000 * ) ;\n", ""},
      {"a via whose direction does not fit", cLefDefVersion58,
       [](DefOutNetTest& t, qnDesign*, qnBlock* b, qnBitNet* n) {
         // The path is the same as in the row before, but the second via keeps the direction it
         // was created with. The export still writes the wire and only warns.
         route(b, n,
               {t.via(b, 0, 0), seg(b, 3, {0, 0}, {0, 1000}, kM2), t.via(b, 0, 1000),
                seg(b, 1, {0, 1000}, {1000, 1000}, kM1)});
       },
       "- n\n  + ROUTED M1 ( 0 0 ) VIA12 ( * 1000 ) VIA12 ( 1000 * ) ;\n",
       warning("(QNLEFDEF-50107): NET n: The direction of via VIA12 do not match the route segments. The direction "
               "was corrected in the output. Ensure that the vias used in this design have their direction set.")},
      {"a stack of vias ending the route", cLefDefVersion58,
       [](DefOutNetTest& t, qnDesign*, qnBlock* b, qnBitNet* n) {
         // The second via leads back down to M1 at the same point, so both names follow one point
         // and no coordinates come between them.
         qnVia* back = t.via(b, 1000, 0);
         back->setDirection(qnViaDirection(1));
         route(b, n, {seg(b, 1, {0, 0}, {1000, 0}, kM1), t.via(b, 1000, 0), back});
       },
       "- n\n  + ROUTED M1 ( 0 0 ) ( 1000 * ) VIA12 VIA12 ;\n", ""},
      {"breaks before objects 4 and 12", cLefDefVersion58,
       [](DefOutNetTest&, qnDesign*, qnBlock* b, qnBitNet* n) {
         qnRouteObjectArray list;
         // Object i ends at 100 * (i + 1). The first line holds the start and objects 0 to 3, up
         // to 400; object 4 opens the next line with 500, and object 12 the last one with 1300.
         for (int i = 0; i < 13; ++i) list.append(seg(b, 1, {i * 100, 0}, {i * 100 + 100, 0}, kM1));
         qnRoute::create(b, n, 0, qnRouteStatus(qncNormalRouteStatus))->setObjects(list);
       },
       "- n\n"
       "  + ROUTED M1 ( 0 0 ) ( 100 * ) ( 200 * ) ( 300 * ) ( 400 * )\n"
       "     ( 500 * ) ( 600 * ) ( 700 * ) ( 800 * ) ( 900 * ) ( 1000 * ) ( 1100 * ) ( 1200 * )\n"
       "     ( 1300 * ) ;\n",
       ""},
      {"a guide of one point at object 4", cLefDefVersion58,
       [](DefOutNetTest&, qnDesign*, qnBlock* b, qnBitNet* n) {
         qnRouteObjectArray list;
         for (int i = 0; i < 4; ++i) list.append(seg(b, 1, {i * 100, 0}, {i * 100 + 100, 0}, kM1));
         // The guide is object 4, where a line break would be due. As it has no length it adds no
         // point, no break and no warning.
         list.append(qnGuide::create(b, {400, 0}, {400, 0}, 1, 1));
         qnRoute::create(b, n, 0, qnRouteStatus(qncNormalRouteStatus))->setObjects(list);
       },
       "- n\n  + ROUTED M1 ( 0 0 ) ( 100 * ) ( 200 * ) ( 300 * ) ( 400 * ) ;\n", ""},
      {"a guide of two points", cLefDefVersion58,
       [](DefOutNetTest&, qnDesign*, qnBlock* b, qnBitNet* n) {
         // This guide covers a distance, so leaving it out loses part of the path and must be
         // reported.
         route(b, n, {seg(b, 1, {0, 0}, {1000, 0}, kM1), qnGuide::create(b, {1000, 0}, {1000, 500}, 1, 3)});
       },
       "- n\n  + ROUTED M1 ( 0 0 ) ( 1000 * ) ;\n",
       warning("(QNLEFDEF-50132): NET n: A route contains an qnGuide, which is not supported in DEF, and is ignored. "
               "This route may not be complete. Ensure that all routes are complete.")},
      {"a wider segment 5.8", cLefDefVersion58,
       wider,
       "- n\n  + ROUTED M1 ( 0 0 ) ( 1000 * )\n    NEW M1 TAPERRULE DEFAULT_M1_300 ( 1000 0 ) ( 2000 * ) ;\n", ""},
      // Custom ends of the diagonal default form: NONDEFAULTRULES makes no
      // rule for them, so the wire names none.
      {"a diagonal default form off the rule width", cLefDefVersion58,
       [](DefOutNetTest&, qnDesign*, qnBlock* b, qnBitNet* n) {
         // Half the width, then floor(300 / (2 * sqrt 2)) on the unit grid.
         qnSegStyle s(300);
         s.setBeginStyle(qncCustomEndStyle, 150, 106, 106, 150);
         s.setEndStyle(qncCustomEndStyle, 150, 106, 106, 150);
         // Both coordinates change along a diagonal, so the second point has no '*'.
         route(b, n, {seg(b, 1, {0, 0}, {1000, 1000}, s)});
       },
       "- n\n  + ROUTED M1 ( 0 0 ) ( 1000 1000 ) ;\n", ""},
      {"a wider segment 5.5", cLefDefVersion55,
       wider,
       "- n\n  + ROUTED M1 ( 0 0 ) ( 1000 * )\n    NEW M1 ( 1000 0 ) ( 2000 * ) ;\n", ""},
      {"a route under the default rules of a net with its own", cLefDefVersion58,
       [](DefOutNetTest& t, qnDesign* d, qnBlock* b, qnBitNet* n) {
         useRule(n, designRule(d));
         qnRoute* r = route(b, n, {seg(b, 1, {0, 0}, {1000, 0}, kM1)});
         // The net follows ndr1, while its route is put under the default rules. TAPER states this
         // return to the defaults.
         qnConstraintGroupMem::create(r->getConstraintGroup(), t.defaults);
       },
       "- n\n  + NONDEFAULTRULE ndr1\n  + ROUTED M1 TAPER ( 0 0 ) ( 1000 * ) ;\n", ""},
      {"extensions, after a via too", cLefDefVersion58,
       [](DefOutNetTest& t, qnDesign*, qnBlock* b, qnBitNet* n) {
         // Half the width is 50 on M1 and 100 on M2, so 30, 70 and 40 all have to be written.
         // After the via the point is repeated as ( * * 40 ) only to carry the extension. The last
         // end extends by half the width and needs no number.
         route(b, n,
               {seg(b, 1, {0, 0}, {1000, 0}, segStyle(100, qncVariableEndStyle, qncVariableEndStyle, 30, 70)),
                t.via(b, 1000, 0),
                seg(b, 3, {1000, 0}, {1000, 1000}, segStyle(200, qncVariableEndStyle, qncExtendEndStyle, 40))});
       },
       "- n\n  + ROUTED M1 ( 0 0 30 ) ( 1000 * 70 ) VIA12 ( * * 40 ) ( * 1000 ) ;\n", ""},
      {"a truncated end", cLefDefVersion58,
       [](DefOutNetTest&, qnDesign*, qnBlock* b, qnBitNet* n) {
         // A style given only a width has ends flush with the points, which DEF states as an
         // extension of 0.
         route(b, n, {seg(b, 1, {0, 0}, {1000, 0}, segStyle(100))});
       },
       "- n\n  + ROUTED M1 ( 0 0 0 ) ( 1000 * 0 ) ;\n", ""},
      {"a style 5.6", cLefDefVersion56,
       [](DefOutNetTest&, qnDesign*, qnBlock* b, qnBitNet* n) {
         // The end extends by 60 rather than half the width, so the two ends differ and the wire
         // refers to a style by its number.
         qnSegStyle s(100);
         s.setBeginStyle(qncCustomEndStyle, 50, 80, 80, 50);
         s.setEndStyle(qncCustomEndStyle, 60, 80, 80, 50);
         route(b, n, {seg(b, 1, {0, 0}, {1000, 0}, s)});
       },
       "- n\n  + ROUTED M1 STYLE 0 ( 0 0 ) ( 1000 * ) ;\n", ""},
      {"a style 5.5", cLefDefVersion55,
       [](DefOutNetTest&, qnDesign*, qnBlock* b, qnBitNet* n) {
         // The same shape without STYLE in 5.5 keeps just its extensions: 50 at the beginning is
         // half the width and is left out, 60 at the end is written.
         qnSegStyle s(100);
         s.setBeginStyle(qncCustomEndStyle, 50, 80, 80, 50);
         s.setEndStyle(qncCustomEndStyle, 60, 80, 80, 50);
         route(b, n, {seg(b, 1, {0, 0}, {1000, 0}, s)});
       },
       "- n\n  + ROUTED M1 ( 0 0 ) ( 1000 * 60 ) ;\n", ""},
      {"an equivalent net's routes", cLefDefVersion58,
       [](DefOutNetTest&, qnDesign*, qnBlock* b, qnBitNet* n) {
         qnBitNet* e = qnScalarNet::create(b, nm("e"));
         n->makeEquivalent(e);
         // The route belongs to e, but the entry of n has to show it.
         route(b, e, {seg(b, 1, {0, 0}, {1000, 0}, kM1)});
       },
       "- n\n  + ROUTED M1 ( 0 0 ) ( 1000 * ) ;\n", ""},
      {"a route ending on a connected rectangle", cLefDefVersion58,
       [](DefOutNetTest&, qnDesign*, qnBlock* b, qnBitNet* n) {
         qnRect* r = qnRect::create(b, 1, kDrawing, qnBox(900, -50, 1100, 50));
         r->addToNet(n);
         // The rectangle lies around the end point, but it is this connection that makes the route
         // one DEF cannot hold. The whole route goes, leaving a bare entry.
         route(b, n, {seg(b, 1, {0, 0}, {1000, 0}, kM1)})->setEndConn(r);
       },
       "- n ;\n",
       warning("(QNLEFDEF-50169): NET n: Contains route with connected rectangle - format that is not supported in "
               "the DEF version. The route will be ignored.")},
  };
  int cell = 0;
  for (const auto& r : rows) {
    // A cell for each row keeps the shapes and nets of other rows out of the export.
    const std::string name = "r" + std::to_string(cell++);
    design(name.c_str(), "layout",
           [&](qnDesign* d, qnBlock* b) { r.make(*this, d, b, qnScalarNet::create(b, nm("n"))); });
    resetOptions(r.version);
    // Set after the options are reset, so that the export takes the cell of this row.
    options.cellName = nm(name.c_str());
    const std::string text = exportText();
    EXPECT_EQ(entry(sectionOf(text, "NETS"), "n"), r.text) << r.what << "\n" << text;
    EXPECT_EQ(printed(), r.messages) << r.what;
    expectReadsBack(r.what);
  }
}

// The VIAS section names every bound via first; a via that is not bound
// ends the export from the wiring too.
TEST_F(DefOutNetTest, AnUnboundViaInARouteEndsTheExport) {
  const qnCustomViaDef* gone = qnCustomViaDef::create(tech, "VIAX", nm("mylib"), nm("VIA12"), nm("via"), m1, m2);
  top([&](qnDesign*, qnBlock* b) {
    qnBitNet* n = qnScalarNet::create(b, nm("n"));
    route(b, n, {seg(b, 1, {0, 0}, {1000, 0}, kM1), qnCustomVia::create(b, gone, at(1000, 0))});
    // The definition must exist while the via is created; destroying it afterwards leaves the via
    // in the route without a bound definition.
    const_cast<qnCustomViaDef*>(gone)->destroy();
  });
  struct NoVias : TestDefOut57 {
    using TestDefOut57::TestDefOut57;
    // With the VIAS section left out, the error can only come from writing the route.
    void writeVias() override {}
  } w(out.adapter);
  EXPECT_EQ(run(w), 50049u);
  EXPECT_EQ(thrownText,
            "VIA VIAX: The via definition is not bound. Translation was terminated. Ensure that the vias are "
            "correctly defined in the technology database.");
  expectNothingHeld("unbound");
}
