// The wiring of NETS as routes and of SPECIALNETS as shapes and vias of the
// net; blockage wiring as routing blockages.
#include <gtest/gtest.h>

#include <string>

#include "defInNetTestSupport.h"
#include "defiPath.hpp"

using namespace qnLefDef;
using namespace Quillon_4;
using defInNetTest::ids;
using defInNetTest::nameOf;
using qnTechTest::nm;
using qnTechTest::str;

namespace {

std::string pt(const qnPoint& p) { return "(" + std::to_string(p.x()) + "," + std::to_string(p.y()) + ")"; }

// Corners come out lower left first, then upper right, whatever order the DEF text gave them in.
std::string box(const qnBox& b) {
  return pt(qnPoint(b.left(), b.bottom())) + "-" + pt(qnPoint(b.right(), b.top()));
}

// Attributes that differ from a plain wire of net n: topology, purpose,
// shielded net, no net.
// Objects of routes belong to their route's net, not to one of their own.
bool inRoute = false;

// Builds the tail of a description from the parts that differ from a plain wire, so an expected
// string names a topology, purpose or shield when there is one and stays short otherwise. A wire
// of SHAPE STRIPE on net n ends in " t1", a wire shielding net A in " sA".
std::string extras(const qnFig* f, qnRouteTopology topology, qnUInt4 purpose, const qnNet* shielded,
                   const qnNet* net) {
  std::string out;
  if (int(qnRouteTopologyEnum(topology))) out += " t" + std::to_string(int(qnRouteTopologyEnum(topology)));
  // Plain wires carry this purpose and print nothing. The FILLWIRE row has another one and shows
  // it in hex as " pfffffffe".
  if (purpose != 0xFFFFFFFF) {
    char hex[16];
    std::snprintf(hex, sizeof hex, " p%x", purpose);
    out += hex;
  }
  if (shielded) out += " s" + nameOf(shielded);
  // An object in a route has no net of its own to report, so inRoute silences the mark there.
  // Outside routes a figure without a net is marked, which makes the comparison fail for the
  // wiring expected here.
  if (!net && !inRoute) out += " nonet";
  (void)f;
  return out;
}

// "L<layer> <begin>-<end> w<width> k<begin kind><end kind> x<begin ext>,<end
// ext>", "V <definition> <origin>[ rev][ o<orient>]", "R L<layer> <box>",
// "P L<layer> <box> n<points>", "B L<layer> <box>".
std::string describe(const qnFig* f) {
  // Path segments and vias return from inside the switch. Other types leave it and are described
  // by their bounding box below.
  switch (f->getType()) {
    case qncPathSegType: {
      const auto* s = static_cast<const qnPathSeg*>(f);
      qnPoint b, e;
      s->getPoints(b, e);
      qnSegStyle st;
      s->getStyle(st);
      return "L" + std::to_string(s->getLayerNum()) + " " + pt(b) + "-" + pt(e) + " w" +
             std::to_string(st.getWidth()) + " k" + std::to_string(int(qnEndStyleEnum(st.getBeginStyle()))) +
             std::to_string(int(qnEndStyleEnum(st.getEndStyle()))) + " x" + std::to_string(st.getBeginExt()) + "," +
             std::to_string(st.getEndExt()) +
             extras(f, s->getRouteTopology(), s->getPurposeNum(), s->getShieldedNet1(), s->getNet());
    }
    case qncStdViaType:
    case qncCustomViaType: {
      const auto* v = static_cast<const qnVia*>(f);
      std::string out = "V " + str(v->getViaDefName()) + " " + pt(v->getOrigin());
      // Direction and orientation print when nonzero, so a plain via is just its definition and
      // origin. Turned by W it gets " o1".
      if (int(qnViaDirectionEnum(v->getDirection()))) out += " rev";
      if (int(qnOrientEnum(v->getOrient()))) out += " o" + std::to_string(int(qnOrientEnum(v->getOrient())));
      return out + extras(f, v->getRouteTopology(), v->getPurposeNum(), v->getShieldedNet1(), v->getNet());
    }
    default:
      break;
  }
  // For a polygon the box does not fix the outline, so its point count is printed too: a triangle
  // from (0,0) to (20,20) reads "(0,0)-(20,20) n3".
  qnBox b;
  f->getBBox(b);
  if (f->getType() == qncRectType) {
    const auto* r = static_cast<const qnShape*>(f);
    return "R L" + std::to_string(r->getLayerNum()) + " " + box(b) +
           extras(f, qncNoneRouteTopology, r->getPurposeNum(), nullptr, r->getNet());
  }
  if (f->getType() == qncPolygonType) {
    const auto* p = static_cast<const qnPolygon*>(f);
    qnPointArray points;
    p->getPoints(points);
    return "P L" + std::to_string(p->getLayerNum()) + " " + box(b) + " n" + std::to_string(points.getNumElements()) +
           extras(f, qncNoneRouteTopology, p->getPurposeNum(), nullptr, p->getNet());
  }
  // Blockages get no extras: they are described by layer and box alone, and no net is looked up
  // for them.
  if (f->getType() == qncLayerBlockageType)
    return "B L" + std::to_string(static_cast<const qnLayerBlockage*>(f)->getLayerNum()) + " " + box(b);
  // A type not handled above still yields text, so an unexpected figure shows up as a mismatch
  // instead of being dropped.
  return "other";
}

// Describes the objects in the order of the collection, parted by "; ". The count n is added to,
// not reset, so one variable can run through several calls; the caller sets it to 0 first.
template <class T, class O>
std::string join(qnCollection<T, O> c, std::size_t& n) {
  std::string out;
  qnIter<T> it(c);
  while (T* o = it.getNext()) {
    out += (out.empty() ? "" : "; ") + describe(o);
    ++n;
  }
  return out;
}

// A member can be a constraint group itself or a header that leads to one. Both print the group's
// name, and any other object prints "?" so that the number of members stays visible.
std::string groupNames(qnConstraintGroup* g) {
  std::string out;
  qnIter<qnConstraintGroupMem> it(g->getMembers());
  while (qnConstraintGroupMem* m = it.getNext()) {
    const qnObject* o = m->getObject();
    const qnConstraintGroup* group = nullptr;
    if (o->getType() == qncConstraintGroupType) group = static_cast<const qnConstraintGroup*>(o);
    if (o->getType() == qncConstraintGroupHeaderType)
      group = static_cast<const qnConstraintGroupHeader*>(o)->getConstraintGroup();
    out += (out.empty() ? "" : ",") + (group ? str(group->getName()) : std::string("?"));
  }
  return out;
}

class DefInNetWiringTest : public defInNetTest::DefInNetFixture {
 protected:
  // A test runs many rows through one fixture, each as a translation of its own, so overwriting is
  // switched on for all of them.
  void SetUp() override {
    DefInNetFixture::SetUp();
    options.overwrite = 1;
  }

  // Rows are aggregates: the four texts are given each time, the units and the data model just
  // where a row departs from 1000 and 5. An empty objects string means that nothing may be drawn,
  // an empty ids string that nothing may be logged.
  struct Row {
    const char* sections;  // before the net sections
    const char* entry;     // the entry of net n
    const char* objects;   // as described
    const char* ids;       // the message ids logged
    unsigned techDBU = 1000;  // 2000: DEF distances doubled
    unsigned dataModel = 5;
  };

  // The design of one row: the text with its units, and the ids logged.
  std::string runRow(const Row& r, const char* section, const std::function<std::string(qnBlock*)>& look,
                     std::string& messages) {
    // The row's entry carries neither the closing semicolon nor the section frame; both are added
    // here. The count in the header is fixed at 1, so a row can hold a single net entry.
    const std::string text = defInTest::def(std::string(r.sections) + section + " 1 ;\n" + r.entry + " ;\nEND " +
                                            section + "\n");
    // The technology is shared by the rows, so changed units are set for this run and put back to
    // 1000 below. Without that, the next row would read its distances doubled.
    if (r.techDBU != 1000) setTechDBU(r.techDBU);
    options.dataModel = r.dataModel;
    std::string got;
    // The log grows from row to row. Remembering its length lets the row be judged by the messages
    // it added itself.
    const std::size_t before = logged().size();
    // The script runs inside runText, on the design of the reader, and leaves its description in
    // got for use after the run.
    in.script = [&](defInTest::TestDefIn& d) { got = look(d.design->getTopBlock()); };
    EXPECT_EQ(runText(text), 0u) << thrownText;
    printed();
    messages = ids(logged().substr(before));
    if (r.techDBU != 1000) setTechDBU(1000);
    return got;
  }
};

}  // namespace

// The lookup prints every route and adds a mark for objects outside routes and for routes on
// another net. An expected string without such marks therefore also proves that nothing was left
// loose.
TEST_F(DefInNetWiringTest, RegularPathsBecomeRoutes) {
  // A generated via GV of the definition VIA12, as the VIAS section
  // records it.
  in.hook = [this](const char* statement) {
    // The hook is called with the name of a statement and acts on NETS alone. The instances it
    // adds also serve as the sign that the work is done, so a later call on the same block does
    // nothing.
    if (std::string(statement) != "NETS" || in.design->getTopBlock()->getInsts().getCount()) return;
    addInstances(in.design->getTopBlock());
    qnViaParam p;
    p.setCutLayer(2);
    p.setCutWidth(10);
    p.setCutHeight(10);
    p.setCutRows(2);
    // GV is recorded as a use of VIA12 with these parameters. That is why the row that places GV
    // expects a via named VIA12.
    in.addGenVia("GV", static_cast<qnStdViaDef*>(qnViaDef::find(in.tech, "VIA12")), p, 1);
  };
  // The rule makes M1 wires 200 wide against the default 100, so the width alone tells which rule
  // a path was drawn with: w100 after TAPER, w200 in the NEW path that stays under ndr1.
  const char* const ndr1 = "NONDEFAULTRULES 1 ;\n- ndr1 + LAYER M1 WIDTH 200 ;\nEND NONDEFAULTRULES\n";
  // Layer M2 has the number 3, so the wire after VIA12 reads L3. With techDBU 2000 coordinates and
  // extensions double, 100 to 200 and 50 to 100, while the width from the technology stays 100.
  // The turned via TV has a rectangle of 40 by 20: centred on (100,50) it becomes a segment from x
  // 80 to 120 with the height 20 as its width. Two ids in one row stand in the order they were
  // logged.
  const Row rows[] = {
      {"", "- n + ROUTED M1 ( 0 0 ) ( 100 0 ) ( 100 200 )", "route[L1 (0,0)-(100,0) w100 k11 x0,0; "
       "L1 (100,0)-(100,200) w100 k11 x0,0]", ""},
      // A flush end keeps its extension, scaled by 2.
      {"", "- n + ROUTED M1 ( 0 0 ) ( 100 0 50 )", "route[L1 (0,0)-(200,0) w100 k12 x0,100]", "", 2000},
      // The via's point written again is taken silently.
      {"", "- n + ROUTED M1 ( 0 0 ) ( 100 0 ) VIA12 ( 100 0 ) ( 100 200 )",
       "route[L1 (0,0)-(100,0) w100 k11 x0,0; V VIA12 (100,0); L3 (100,0)-(100,200) w100 k11 x0,0]", ""},
      {"", "- n + ROUTED M1 ( 0 0 ) ( 100 0 ) ( 100 0 ) ( 200 0 )",
       "route[L1 (0,0)-(100,0) w100 k11 x0,0; L1 (100,0)-(200,0) w100 k11 x0,0]", "50125"},
      // Entered from its second layer, the via is reversed.
      {"", "- n + ROUTED M2 ( 0 0 ) VIA12 ( 0 0 ) ( 100 0 )", "route[V VIA12 (0,0) rev; L1 (0,0)-(100,0) w100 k11 x0,0]",
       ""},
      // A via off the path's layer ends the path: nothing of it stays.
      {"", "- n + ROUTED M3 ( 0 0 ) ( 100 0 ) VIA12 ( 100 100 ) + WEIGHT 2", "", "50093"},
      {"STYLES 1 ;\n- STYLE 3 ( 0 -50 ) ( 0 50 ) ;\nEND STYLES\n", "- n + ROUTED M1 STYLE 3 ( 0 0 ) ( 100 0 ) ( 100 100 )",
       "", "50113 50094"},
      {"STYLES 1 ;\n- STYLE 3 ( 0 -50 ) ( 0 50 ) ;\nEND STYLES\n", "- n + ROUTED M1 STYLE 3 ( 0 0 ) ( 100 0 )",
       "route[L1 (0,0)-(100,0) w100 k00 x0,0]", "50113"},
      // A turned via is a segment across its point; one without height is
      // nothing.
      {"VIAS 2 ;\n- TV + RECT M1 ( 0 0 ) ( 40 20 ) ;\n- TV0 + RECT M1 ( 0 0 ) ( 40 0 ) ;\nEND VIAS\n",
       "- n + ROUTED M1 ( 100 50 ) TV ( 100 50 ) TV0 ( 100 50 ) ( 300 50 )",
       "route[L1 (80,50)-(120,50) w20 k00 x0,0; L1 (100,50)-(300,50) w100 k11 x0,0]", ""},
      // TAPER leaves the net's rules for the default ones, TAPERRULE for the
      // group named; the route then joins that group.
      {ndr1, "- n + NONDEFAULTRULE ndr1 + ROUTED M1 TAPER ( 0 0 ) ( 100 0 ) NEW M1 ( 0 0 ) ( 0 100 )",
       "route[L1 (0,0)-(100,0) w100 k11 x0,0] groups LEFDefaultRouteSpec/LEFDefaultRouteSpec; "
       "route[L1 (0,0)-(0,100) w200 k11 x0,0]", ""},
      {ndr1, "- n + ROUTED M1 TAPERRULE ndr1 ( 0 0 ) ( 100 0 )", "route[L1 (0,0)-(100,0) w200 k11 x0,0] groups ndr1/ndr1",
       ""},
      {ndr1, "- n + ROUTED M1 TAPERRULE nosuch ( 0 0 ) ( 100 0 )", "", "50091"},
      {"", "- n + ROUTED M1 ( 0 0 ) ( 100 0 ) VIRTUAL ( 200 0 ) ( 300 0 )",
       "route[L1 (0,0)-(100,0) w100 k11 x0,0; L1 (200,0)-(300,0) w100 k11 x0,0]", ""},
      // The first valid via of the rules yields to its "_via" variant.
      {"NONDEFAULTRULES 1 ;\n- ndrv + LAYER M1 WIDTH 100 + VIA V ;\nEND NONDEFAULTRULES\n",
       "- n + NONDEFAULTRULE ndrv + ROUTED M1 ( 0 0 ) V ( 0 0 ) CV12 ( 0 0 )",
       "route[V V_via (0,0); V CV12 (0,0) rev]", "", 1000, 3},
      {"", "- n + ROUTED M1 ( 0 0 ) V ( 0 0 ) GV ( 0 0 )", "route[V V (0,0); V VIA12 (0,0) rev]", ""},
      {"", "- n + ROUTED M1 ( 0 0 ) ( 100 0 ) NOVIA ( 100 0 )", "", "50092"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.entry);
    std::string messages;
    const std::string got = runRow(
        r, "NETS",
        [&](qnBlock* top) {
          std::string out;
          std::size_t inRoutes = 0;
          // Must be set before the first describe call and cleared after the last. It lives at
          // file scope, so leaving it set would hide " nonet" from the count of other tests as
          // well.
          inRoute = true;
          qnIter<qnRoute> routes(top->getRoutes());
          while (qnRoute* route = routes.getNext()) {
            qnRouteObjectArray objects;
            route->getObjects(objects);
            std::string line;
            for (qnFig* f : objects) line += (line.empty() ? "" : "; ") + describe(f);
            inRoutes += objects.getNumElements();
            out += (out.empty() ? "" : "; ") + std::string("route[") + line + "]";
            // Groups print as the route's own, a slash, then its default one. A route without a
            // group prints neither, which is how plain rows differ from tapered ones.
            if (route->hasConstraintGroup())
              out += " groups " + groupNames(route->getConstraintGroup()) + "/" +
                     groupNames(route->getDefaultConstraintGroup());
            if (nameOf(route->getNet()) != "n") out += " not on n";
          }
          inRoute = false;
          // The block's shapes and vias include those held by routes, so the two totals agree when
          // all wiring is in routes. A segment left behind by an abandoned path would show as "
          // loose 1".
          const std::size_t all = defInNetTest::count(top->getShapes()) + defInNetTest::count(top->getVias());
          if (all != inRoutes) out += " loose " + std::to_string(all - inRoutes);
          return out;
        },
        messages);
    EXPECT_EQ(got, r.objects);
    EXPECT_EQ(messages, r.ids);
  }
}

// With standard via definitions not allowed, VIA12 is refused with the same id as an unknown via
// name. The segment drawn before it goes too, hence a count of 0 and not 1.
TEST_F(DefInNetWiringTest, ViasNeedADefinitionOrAllowedStandardVias) {
  options.useStdViaDefs = 0;
  std::string messages;
  const std::string got = runRow({"", "- n + ROUTED M1 ( 0 0 ) ( 100 0 ) VIA12 ( 100 0 )", "", ""}, "NETS",
                                 [](qnBlock* top) {
                                   return std::to_string(defInNetTest::count(top->getShapes()) +
                                                         defInNetTest::count(top->getVias()));
                                 },
                                 messages);
  EXPECT_EQ(got, "0");
  EXPECT_EQ(messages, "50092");
}

TEST_F(DefInNetWiringTest, SpecialWiringBecomesShapesOfTheNet) {
  // Half the width goes to each side of the centre line: a blockage of width 100 from (0,0) to
  // (1000,0) covers y -50 to 50, and the leg up from (1000,0) covers x 950 to 1050. Via arrays run
  // through the rows of a column before the next column, so DO 3 BY 2 STEP 100 200 gives (0,0),
  // (0,200), (100,0) and so on.
  const Row rows[] = {
      {"", "- n + ROUTED M1 100 + SHAPE STRIPE ( 0 0 ) ( 1000 0 ) VIA12",
       "L1 (0,0)-(1000,0) w100 k00 x0,0 t1; V VIA12 (1000,0) t1", ""},
      {"", "- n + FIXED M1 100 + SHAPE FILLWIRE ( 0 0 ) ( 1000 0 )", "L1 (0,0)-(1000,0) w100 k00 x0,0 pfffffffe", ""},
      {"", "- n + ROUTED M1 100 + SHAPE BLOCKAGEWIRE ( 0 0 ) ( 1000 0 ) ( 1000 1000 )",
       "B L1 (0,-50)-(1000,50); B L1 (950,0)-(1050,1000)", ""},
      {"", "- _BLOCKAGE_RESERVED + ROUTED M1 100 ( 0 0 ) ( 1000 0 ) ( 1000 1000 )",
       "B L1 (0,-50)-(1000,50); B L1 (950,0)-(1050,1000)", ""},
      // An odd width warns once and is one less for the whole path.
      {"", "- n + ROUTED M1 2001 ( 0 0 ) ( 1000 0 ) ( 1000 1000 )",
       "L1 (0,0)-(1000,0) w2000 k00 x0,0; L1 (1000,0)-(1000,1000) w2000 k00 x0,0", "50126"},
      {"", "- n + ROUTED M1 100 ( 0 0 50 ) ( 1000 0 )", "L1 (0,0)-(1000,0) w100 k20 x50,0", ""},
      // A diagonal step has octagonal ends on the manufacturing grid of 5.
      {"", "- n + ROUTED M1 100 ( 0 0 ) ( 100 100 )", "L1 (0,0)-(100,100) w150 k44 x75,75", ""},
      {"STYLES 1 ;\n- STYLE 1 ( -50 -50 ) ( 50 -50 ) ( 50 50 ) ( -50 50 ) ;\nEND STYLES\n",
       "- n + ROUTED M1 100 + STYLE 1 ( 500 500 ) ( 500 500 )", "P L1 (450,450)-(550,550) n4", ""},
      {"", "- n + ROUTED M1 100 ( 0 0 ) VIA12 W DO 3 BY 2 STEP 100 200",
       "V VIA12 (0,0) o1; V VIA12 (0,200) o1; V VIA12 (100,0) o1; V VIA12 (100,200) o1; V VIA12 (200,0) o1; "
       "V VIA12 (200,200) o1",
       ""},
      // Entered from its second layer the array is reversed.
      {"", "- n + ROUTED M2 100 ( 0 0 ) VIA12 DO 1 BY 2 STEP 0 200", "V VIA12 (0,0) rev; V VIA12 (0,200) rev", ""},
      {"", "- n + SHIELD A M1 100 ( 0 0 ) ( 1000 0 ) VIA12",
       "L1 (0,0)-(1000,0) w100 k00 x0,0 sA; V VIA12 (1000,0) sA", ""},
      {"", "- n + RECT M1 ( 0 0 ) ( 10 20 ) + POLYGON M2 ( 0 0 ) ( 10 0 ) ( 10 10 )",
       "R L1 (0,0)-(20,40); P L3 (0,0)-(20,20) n3", "", 2000},
      {"", "- n + VIA VIA12 ( 0 0 ) ( 100 0 )", "", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.entry);
    std::string messages;
    const std::string got = runRow(
        r, "SPECIALNETS",
        [&](qnBlock* top) {
          std::size_t n = 0;
          // The order of the three joins fixes the order in the expected strings: shapes, vias,
          // blockages. The count n is needed by join and not looked at.
          std::string out = join(top->getShapes(), n);
          const std::string vias = join(top->getVias(), n);
          if (!vias.empty()) out += (out.empty() ? "" : "; ") + vias;
          const std::string blockages = join(top->getBlockages(), n);
          if (!blockages.empty()) out += (out.empty() ? "" : "; ") + blockages;
          // Wiring of a reserved blockage name must not leave a net behind. Nets other than n and
          // the shielded A are therefore appended and break the match.
          qnIter<qnNet> nets(top->getNets());
          while (qnNet* net = nets.getNext()) {
            const std::string name = nameOf(net);
            if (name != "n" && name != "A") out += " net " + name;
          }
          return out;
        },
        messages);
    EXPECT_EQ(got, r.objects);
    EXPECT_EQ(messages, r.ids);
  }
}

TEST_F(DefInNetWiringTest, ViasOfADummyNetWarnOncePerEntry) {
  // A reader told to make no net.
  class NoNetDefIn : public defInTest::TestDefIn {
   public:
    using TestDefIn::TestDefIn;
    void parseSNet(LefDefParser::defiNet* n) override { getDefInNet()->parse(n, 1, 1); }
  };
  // The overriding reader is built on the fixture's adapter, so its messages reach the same log
  // that is checked below.
  NoNetDefIn d(out.adapter);
  std::size_t shapes = 0, vias = 0;
  d.script = [&](defInTest::TestDefIn& t) {
    shapes = defInNetTest::count(t.design->getTopBlock()->getShapes());
    vias = defInNetTest::count(t.design->getTopBlock()->getVias());
  };
  write("t.def", defInTest::def("SPECIALNETS 2 ;\n"
                                "- d1 + ROUTED M1 100 ( 0 0 ) VIA12 DO 2 BY 1 STEP 100 0 ( 0 0 ) ( 100 0 ) "
                                "+ VIA VIA12 ( 0 0 ) ;\n"
                                "- d1 + ROUTED M1 100 ( 0 0 ) VIA12 ;\nEND SPECIALNETS\n"));
  ASSERT_EQ(run(d, {"t.def"}), 0u) << thrownText;
  EXPECT_EQ(ids(logged()), "50208");
  EXPECT_NE(logged().find("NET d1: This is a dummy net and vias on such nets are not supported by the translator."),
            std::string::npos);
  // The one shape is the segment from ( 0 0 ) to ( 100 0 ) after the array in the first entry.
  // Refusing the vias does not end the path, so its wire is still drawn.
  EXPECT_EQ(shapes, 1u);
  EXPECT_EQ(vias, 0u);
}

TEST_F(DefInNetWiringTest, AViaArrayPlacesNothingBelowOneAndRefusesPositionsOutsideTheDie) {
  // Counts and steps the DEF text cannot carry, handed to the step itself.
  struct Row {
    int x;  // of the array's origin
    int numX, numY, stepX, stepY;
    unsigned thrown;
    std::size_t vias;  // placed in all, the VIA element's own one included
  };
  // The via itself stands at the first position, so an array with a count below one still leaves
  // 1. With an origin of 0 the second via lands on 2147483647, the largest int, and is accepted.
  // With an origin of 1000 it would lie 1000 beyond that.
  const Row rows[] = {
      {0, -2, 3, 100, 100, 0, 1},
      {0, 3, 0, 100, 100, 0, 1},
      {0, 2, 1, 2147483647, 0, 0, 2},
      // The second via would lie beyond the int range: refused, not wrapped.
      {1000, 2, 1, 2147483647, 0, qncInvalidArgument, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.numX);
    unsigned got = 0;
    std::size_t vias = 0;
    in.script = [&](defInTest::TestDefIn& d) {
      qnBlock* top = d.design->getTopBlock();
      DefInNet* reader = d.getDefInNet();
      // The path step is called directly and not through an entry of the DEF text, so the net it
      // draws on has to be put in place by hand first.
      reader->net = qnScalarNet::create(top, qnScalarName(qnNativeNS(), "n"));
      LefDefParser::defiPath path(static_cast<LefDefParser::defrData*>(nullptr));
      path.addLayer("M1");
      path.addWidth(100);
      path.addPoint(r.x, 0);
      path.addVia("VIA12");
      // The array data belongs to the via added just before it, so this call has to follow addVia.
      path.addViaData(r.numX, r.numY, r.stepX, r.stepY);
      // The exception is caught here and kept as its code, 0 for none. The vias can then be
      // counted after a refusal, which shows that the first one stays.
      got = qnTechTest::thrown([&] { reader->parseSpecialPath(&path, nullptr); });
      vias = defInNetTest::count(top->getVias());
    };
    ASSERT_EQ(runText(defInTest::def("")), 0u) << thrownText;
    EXPECT_EQ(got, r.thrown);
    EXPECT_EQ(vias, r.vias);
  }
}

TEST_F(DefInNetWiringTest, ABlockageShapeTurnsTheWholePathIntoBlockages) {
  // The steps before SHAPE BLOCKAGEWIRE become blockages too; the segment
  // already drawn for them stays.
  std::string got;
  in.script = [&](defInTest::TestDefIn& d) {
    qnBlock* top = d.design->getTopBlock();
    DefInNet* reader = d.getDefInNet();
    reader->net = qnScalarNet::create(top, qnScalarName(qnNativeNS(), "n"));
    LefDefParser::defiPath path(static_cast<LefDefParser::defrData*>(nullptr));
    path.addLayer("M1");
    path.addWidth(100);
    path.addPoint(0, 0);
    // This step is complete before the shape is read, so its segment is drawn as an ordinary wire.
    path.addPoint(1000, 0);
    path.addShape("BLOCKAGEWIRE");
    path.addPoint(1000, 1000);
    // The repeated point adds no step of its own: two blockages are expected, not three.
    path.addPoint(1000, 1000);
    reader->parseSpecialPath(&path, nullptr);
    std::size_t n = 0;
    // The bar keeps shapes and blockages apart, so the first leg can be seen on both sides and the
    // second leg on the right alone.
    got = join(top->getShapes(), n) + "|" + join(top->getBlockages(), n);
  };
  ASSERT_EQ(runText(defInTest::def("")), 0u) << thrownText;
  EXPECT_EQ(got, "L1 (0,0)-(1000,0) w100 k00 x0,0|B L1 (0,-50)-(1000,50); B L1 (950,0)-(1050,1000)");
}
