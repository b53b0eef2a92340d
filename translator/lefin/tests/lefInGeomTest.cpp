// Geometry lists: OBS items to blockages, overlap outlines and messages, and
// PORT items to pin figures with their constraints, class and labels.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "lefInMacroTestSupport.h"
#include "lefiGeometries.hpp"
#include "lefiMacro.hpp"
#include "qnLefIn/lefInGeom.h"

using namespace qnLefDef;
using namespace Quillon_4;
using namespace lefInTest;
using qnTechTest::nm;
using qnTechTest::str;

namespace {

// Two lines: a via V1 of three rectangles and a generated via rule.
const char kExtra[] =
    "VIA V1 LAYER M1 ; RECT -0.1 -0.1 0.1 0.1 ; LAYER CUT12 ; RECT -0.05 -0.05 0.05 0.05 ; LAYER M2 ; "
    "RECT -0.1 -0.2 0.1 0.2 ; END V1\n"
    "VIARULE G GENERATE LAYER M1 ; ENCLOSURE 0 0 ; LAYER M2 ; ENCLOSURE 0 0 ; "
    "LAYER CUT12 ; RECT -0.05 -0.05 0.05 0.05 ; SPACING 0.2 BY 0.2 ; END G\n";

using Fill = std::function<void(LefDefParser::lefiGeometries&)>;

// The pin helper with its spacing in reach of the tests.
class TestGeomPin : public LefInGeomPin {
 public:
  using LefInGeomPin::LefInGeomPin;
  using LefInGeom::spacing;
};

// With `fill`, a PIN's PORT is the list the test fills, on a pin of a
// terminal "A" made through the platform, and an OBS is the list the test
// fills too: values the reader would refuse reach the helpers.
class FilledLefIn : public TestLefIn {
 public:
  using TestLefIn::TestLefIn;
  // The filled list goes onto a pin made here, and afterPort runs before the base class handles
  // the PIN of the text. What afterPort reads is therefore the outcome of the filled list alone,
  // without the figures of the PORT that is written in the file. Without an open design or a fill,
  // the base class does the whole work.
  void parsePin(LefDefParser::lefiPin* pin) override {
    if (design && fill) {
      qnBlock* top = design->getTopBlock();
      // The platform objects depend on each other in this order: the terminal needs its net and
      // the pin needs its terminal.
      qnNet* net = qnScalarNet::create(top, nm("A"));
      qnTerm* term = qnScalarTerm::create(net, nm("A"));
      madePin = qnPin::create(term);
      LefDefParser::lefiGeometries geoms;
      fill(geoms);
      getLefInGeomPin()->parse(&geoms, madePin);
      if (afterPort) afterPort(*this);
    }
    TestLefIn::parsePin(pin);
  }
  // Swaps the list of the text for the filled one and hands it to the base class, so the normal
  // obstruction code runs on values that never passed the LEF reader.
  void parseObstruction(LefDefParser::lefiObstruction* obs) override {
    if (!fill) return TestLefIn::parseObstruction(obs);
    LefDefParser::lefiGeometries geoms;
    fill(geoms);
    LefDefParser::lefiObstruction filled;
    filled.setGeometries(&geoms);
    TestLefIn::parseObstruction(&filled);
    // The list is a local variable that the obstruction was merely lent. It is taken back before
    // filled is destroyed, so that filled does not end its life holding a list on the stack.
    filled.takeGeometries();
  }
  // Makes the helper on first use and then returns that same one. A test can so change the spacing
  // of the helper that parsed the PORT and call it again. The reader keeps ownership; callers get
  // a plain pointer.
  LefInGeomPin* getLefInGeomPin() override {
    if (!geomPin) geomPin = std::make_unique<TestGeomPin>(*this);
    return geomPin.get();
  }
  // When empty, both overrides fall back to the base class.
  Fill fill;
  // Runs after the PORT, while the design is open.
  std::function<void(FilledLefIn&)> afterPort;
  // Set by parsePin before the list is parsed. It points into the open design, so tests read it
  // inside afterPort and copy what they need into strings.
  qnPin* madePin = nullptr;
  std::unique_ptr<TestGeomPin> geomPin;
};

class LefInGeomTest : public LefInFixture {
 protected:
  static std::string file(const std::string& statements) {
    return kMacroHeader + std::string(kExtra) + statements + "END LIBRARY\n";
  }
  static qnDesign* saved(const char* cell) {
    return savedDesign(cell, "abstract");
  }
};

// The line number is fixed at 12, so a macro whose messages are compared through this helper has
// to stand on a single line directly after the text that file() puts in front.
std::string warning(unsigned id, const std::string& text) {
  return "WARNING: (QNLEFDEF-" + std::to_string(id) + "): t.lef(12) : " + text + "\n";
}

const std::string kNoLayer = warning(
    50074, "No layer was defined for the geometry. The geometry was ignored. Ensure that the layer is specified for "
           "the geometry.");

// The hard minimum spacing in the object's own group, "none" without.
std::string ownSpacing(const qnObject* o) {
  // The group is asked for only after the object says it has one. A soft constraint, or one whose
  // value is not a plain integer, also reads as "none", and the type test is what makes the cast
  // below valid.
  if (!o->hasConstraintGroup()) return "none";
  // Looks on layer number 0, which is M1 in these tests. A spacing on M2 would not be found here.
  const qnLayerConstraint* c =
      qnLayerConstraint::find(o->getConstraintGroup(), 0, qnLayerConstraintDef::get(qncMinSpacing), 1);
  if (!c || !c->isHard() || !c->getValue() || c->getValue()->getType() != qncIntValueType) return "none";
  return std::to_string(static_cast<const qnIntValue*>(c->getValue())->get());
}

}  // namespace

// Each row is an OBS of a one-macro file, and the blockages of the saved abstract are compared as
// text: layer number, then the corner points in database units. M1 is 0, CUT12 is 1 and M2 is 2.
// One micron is 100 units, so RECT 1 2 0 0 becomes the box from 0,0 to 100,200.
TEST_F(LefInGeomTest, ObstructionItemsBecomeBlockages) {
  struct Row {
    const char* what;
    std::string items;
    std::string blockages;
    std::string printed;
    // Rows that leave this out run with data model 5.
    unsigned dataModel = 5;
  };
  // Some values traced: a path at 1 1 without WIDTH takes a width of 20 units, giving 90 to 110.
  // WIDTH 0.4 is 40 units, so the path from 0 to 200 grows by half of that, 20, at the sides and
  // at both ends. DO 2 BY 3 STEP 1 2 gives x offsets 0 and 100 within each of the rows at 0, 200
  // and 400. V1 placed at 1 1 shifts its three rectangles by 100. The endings pg, w30 and s30
  // stand for EXCEPTPGNET, effective width and spacing.
  const Row rows[] = {
      {"a rectangle by its four corners", "LAYER M1 ; RECT 1 2 0 0 ;", "0: 0,0 0,200 100,200 100,0", ""},
      {"a rectangle of zero width", "LAYER M1 ; RECT 0 0 0 1 ;", "", ""},
      {"a path of coinciding points", "LAYER M1 ; PATH 1 1 1 1 ;", "0: 90,90 90,110 110,110 110,90", ""},
      {"a path by its outline", "LAYER M1 ; WIDTH 0.4 ; PATH 0 0 2 0 ;", "0: -20,20 220,20 220,-20 -20,-20", ""},
      {"a polygon", "LAYER M2 ; POLYGON 0 0 0 1 1 1 1 0 ;", "2: 0,0 0,100 100,100 100,0", ""},
      {"an iterated rectangle, rows outer", "LAYER M1 ; RECT ITERATE 0 0 0.5 0.5 DO 2 BY 3 STEP 1 2 ;",
       "0: 0,0 0,50 50,50 50,0; 0: 100,0 100,50 150,50 150,0; 0: 0,200 0,250 50,250 50,200; "
       "0: 100,200 100,250 150,250 150,200; 0: 0,400 0,450 50,450 50,400; 0: 100,400 100,450 150,450 150,400",
       ""},
      {"shapes after an unknown layer", "LAYER NOPE ; RECT 0 0 1 1 ; RECT 0 0 2 2 ; LAYER M2 ; RECT 0 0 1 1 ;",
       "2: 0,0 0,100 100,100 100,0", kNoLayer + kNoLayer},
      {"the overlap layer and OVERLAP", "LAYER OVL ; RECT 0 0 1 1 ; LAYER OVERLAP ; RECT 0 0 1 1 ;", "", ""},
      {"a custom via becomes its master's blockages", "LAYER M1 ; VIA 1 1 V1 ;",
       "0: 90,90 90,110 110,110 110,90; 1: 95,95 95,105 105,105 105,95; 2: 90,80 90,120 110,120 110,80", ""},
      {"an unknown via", "LAYER M1 ; VIA 1 1 NOVIA ;", "",
       warning(50075, "The via NOVIA was not found. The via shapes were ignored. Ensure that the via is defined in "
                      "the technology database.")},
      {"EXCEPTPGNET from data model 4", "LAYER M1 EXCEPTPGNET ; RECT 0 0 1 1 ;", "0: 0,0 0,100 100,100 100,0 pg",
       "", 4},
      {"EXCEPTPGNET below data model 4", "LAYER M1 EXCEPTPGNET ; RECT 0 0 1 1 ;", "0: 0,0 0,100 100,100 100,0",
       warning(50119, "The syntax OBS LAYER EXCEPTPGNET is not supported in Quillon dataModel 3, and was ignored. "
                      "Check for support in a later data model."),
       3},
      {"DESIGNRULEWIDTH is the effective width", "LAYER M1 DESIGNRULEWIDTH 0.3 ; RECT 0 0 1 1 ;",
       "0: 0,0 0,100 100,100 100,0 w30", ""},
      {"SPACING from data model 4", "LAYER M1 SPACING 0.3 ; RECT 0 0 1 1 ;", "0: 0,0 0,100 100,100 100,0 s30", "",
       4},
      {"a LAYER drops the last one's values", "LAYER M1 SPACING 0.3 ; LAYER M1 ; RECT 0 0 1 1 ;",
       "0: 0,0 0,100 100,100 100,0", ""},
  };
  for (const Row& r : rows) {
    options.dataModel = r.dataModel;
    ASSERT_EQ(runText(file("MACRO O OBS " + r.items + " END END O\n")), 0u) << r.what;
    EXPECT_EQ(printed(), r.printed) << r.what;
    qnDesign* d = saved("O");
    ASSERT_TRUE(d) << r.what;
    EXPECT_EQ(blockages(d->getTopBlock()), r.blockages) << r.what;
    // The shapes of an obstruction via are copied out of its master, so the design must not keep a
    // via object besides them.
    EXPECT_TRUE(d->getTopBlock()->getVias().isEmpty()) << r.what;
    // Takes the library away so that the next row starts without the technology and the macro of
    // this one.
    removeLibs({"mylib"});
  }

  // Below data model 4 SPACING is a hard spacing in the blockage's own group.
  options.dataModel = 3;
  // A spacing of 0.3 micron is 30 units. It is looked for in two places: the blockage's own
  // attribute, which must stay unset at data model 3, and its constraint group, which must hold
  // the value.
  ASSERT_EQ(runText(file("MACRO O OBS LAYER M1 SPACING 0.3 ; RECT 0 0 1 1 ; END END O\n")), 0u);
  EXPECT_EQ(printed(), "");
  qnIter<qnBlockage> it(saved("O")->getTopBlock()->getBlockages());
  const qnBlockage* b = it.getNext();
  ASSERT_TRUE(b);
  EXPECT_FALSE(static_cast<const qnLayerBlockage*>(b)->hasSpacing());
  EXPECT_EQ(ownSpacing(b), "30");
}

// Outline rectangles are gathered over the whole OBS, here from two LAYER statements with M1
// between them, and end up as the boundary of the macro. The M1 rectangle, although taller than
// the outlines, stays a blockage and does not enlarge that boundary.
TEST_F(LefInGeomTest, OutlinesOnTheOverlapLayerGoToTheMacro) {
  // A second OVERLAP layer is an alias of the first.
  ASSERT_EQ(runText(file("LAYER OVL2 TYPE OVERLAP ; END OVL2\n"
                         "MACRO O OBS LAYER OVL2 ; RECT 0 0 1 1 ; LAYER M1 ; RECT 0 0 2 2 ; LAYER OVERLAP ; "
                         "RECT 0 0 3 1 ; END END O\n")),
            0u);
  qnDesign* d = saved("O");
  EXPECT_EQ(blockages(d->getTopBlock()), "0: 0,0 0,200 200,200 200,0");
  // The second outline holds the first; the union of one is that outline.
  EXPECT_EQ(boundaryText(qnPRBoundary::find(d->getTopBlock())), "0,0 0,100 300,100 300,0");
}

// The first run saves a technology with V1 and the via's master design. The second run has no VIA
// statement, so V1 is known from that technology while its master is gone.
TEST_F(LefInGeomTest, AnObstructionViaWithoutMasterLeavesNoVia) {
  ASSERT_EQ(runText(file("")), 0u);
  // Closes what the first run left open before the master's directory is deleted; a master still
  // in memory could otherwise be found without its files.
  purgeAll();
  std::filesystem::remove_all("mylib/V1");
  ASSERT_EQ(runText(kMacroHeader + std::string("MACRO O OBS LAYER M1 ; VIA 1 1 V1 ; END END O\nEND LIBRARY\n")), 0u);
  EXPECT_EQ(printed(), "WARNING: (QNLEFDEF-50048): t.lef(10) : VIA V1: The master design for this via was not found. "
                       "This via was ignored. Ensure that the vias are correctly defined in the technology "
                       "database.\n");
  qnDesign* d = saved("O");
  EXPECT_TRUE(d->getTopBlock()->getVias().isEmpty());
  EXPECT_TRUE(d->getTopBlock()->getBlockages().isEmpty());
}

// The items share one list, so the test also shows that a refused item does not stop the ones
// after it: the last pattern still gives its blockages, and the messages come in the order of the
// items.
TEST_F(LefInGeomTest, ItemsTheReaderWouldRefuseAreRefusedOneByOne) {
  FilledLefIn filled{out.adapter};
  filled.fill = [](LefDefParser::lefiGeometries& g) {
    g.addRect(0, 0, 0, 1, 1);  // before any LAYER
    g.addLayer("M1");
    // A step pattern applies to the iterated rectangle added next, so the two calls go in pairs.
    // This count of 1e12 is too large and is refused by its own message.
    g.addStepPattern(1e12, 1, 1, 1);
    g.addRectIter(0, 0, 0, 1, 1);
    g.addStepPattern(2.5, -1, 1, 1);
    g.addRectIter(0, 0, 0, 1, 1);  // no rows: nothing
    g.addRect(0, 0, 0, 1e12, 1);
    // Each count is acceptable alone, but 100000 times 100000 is 1e10 copies. The product has to
    // be checked before any copy is made.
    g.addStepPattern(100000, 100000, 1, 1);
    g.addRectIter(0, 0, 0, 1, 1);  // ten billion copies
    // A count of 2.5 yields the columns 0, 1 and 2, as each is below 2.5. With a step of 2 microns
    // they start at x 0, 200 and 400.
    g.addStepPattern(2.5, 1, 2, 1);
    g.addRectIter(0, 0, 0, 1, 1);  // three copies
  };
  // The RECT in the text merely brings the reader to the obstruction. Its box equals the first of
  // the three copies, but it is replaced and adds no blockage.
  ASSERT_EQ(runText(filled, file("MACRO O OBS LAYER M1 ; RECT 0 0 1 1 ; END END O\n")), 0u);
  EXPECT_EQ(printed(), kNoLayer + warning(101, "Invalid argument: ITERATE count 1e+12.") +
                           warning(101, "Invalid argument: 1e+12 microns at 100 database units per micron.") +
                           warning(101, "Invalid argument: ITERATE copies 1e+10."));
  EXPECT_EQ(blockages(saved("O")->getTopBlock()),
            "0: 0,0 0,100 100,100 100,0; 0: 200,0 200,100 300,100 300,0; 0: 400,0 400,100 500,100 500,0");
}

namespace {

// One figure: its kind, layer and points, with the path's width, style and
// extensions and the "SHAPEDESIGNRULEWIDTH" and own spacing when set.
std::string figText(const qnPinFig* f) {
  // Turns one figure into text, so that a row can compare kind, geometry and constraints in a
  // single string. Rectangles, dots and vias show their bounding box, the other kinds their own
  // points.
  std::string out;
  qnBox b;
  f->getBBox(b);
  const std::string box = std::to_string(b.left()) + "," + std::to_string(b.bottom()) + " " +
                          std::to_string(b.right()) + "," + std::to_string(b.top());
  qnPointArray points;
  switch (f->getType()) {
    case qncRectType:
      out = "rect " + box;
      break;
    case qncDotType:
      out = "dot " + box;
      break;
    case qncLineType:
      static_cast<const qnLine*>(f)->getPoints(points);
      out = "line " + pointsText(points);
      break;
    case qncPolygonType:
      static_cast<const qnPolygon*>(f)->getPoints(points);
      out = "polygon " + pointsText(points);
      break;
    case qncPathType: {
      const auto* p = static_cast<const qnPath*>(f);
      p->getPoints(points);
      out = "path w" + std::to_string(p->getWidth()) + " s" + std::to_string(int(p->getStyle())) + " e" +
            std::to_string(p->getBeginExt()) + "," + std::to_string(p->getEndExt()) + " " + pointsText(points);
      break;
    }
    default:
      // Any kind not named above is taken for a via. It returns here because a via is no shape
      // with a layer number, and the cast to qnShape below would not be valid for it.
      return "via " + box;
  }
  out += " L" + std::to_string(static_cast<const qnShape*>(f)->getLayerNum());
  if (const qnProp* w = qnProp::find(f, "SHAPEDESIGNRULEWIDTH")) {
    qnString v;
    w->getValue(v);
    out += " drw" + str(v);
  }
  if (ownSpacing(f) != "none") out += " sp" + ownSpacing(f);
  return out;
}

// Joins the figures in the order in which the pin's iterator gives them, and the expected strings
// of rows with several figures depend on that order.
std::string pinFigs(const qnPin* pin) {
  std::string out;
  qnIter<qnPinFig> it(pin->getFigs());
  while (const qnPinFig* f = it.getNext()) out += (out.empty() ? "" : "; ") + figText(f);
  return out;
}

}  // namespace

// Each row fills a PORT through the calls the LEF reader would make and compares the figures left
// on the pin.
TEST_F(LefInGeomTest, PortItemsBecomeFiguresOfThePin) {
  using LefDefParser::lefiGeometries;
  struct Row {
    const char* what;
    Fill fill;
    std::string figs;
  };
  // What a rectangle becomes is decided after rounding to database units: 1.001 microns is 100.1
  // units and rounds to 100, so the corners at 1 and 1.001 coincide and give a dot. Corners given
  // in falling order are sorted, so 1 2 and 0 0 become 0,0 100,200.
  const Row rows[] = {
      {"a zero-width rectangle is a line", [](lefiGeometries& g) { g.addLayer("M1"); g.addRect(0, 0, 0, 0, 1); },
       "line 0,0 0,100 L0"},
      {"coinciding corners are a dot", [](lefiGeometries& g) { g.addLayer("M1"); g.addRect(0, 1, 1, 1.001, 1); },
       "dot 100,100 100,100 L0"},
      {"a rectangle", [](lefiGeometries& g) { g.addLayer("M2"); g.addRect(0, 1, 2, 0, 0); }, "rect 0,0 100,200 L2"},
      {"a one-point path is a rectangle of its width",
       [](lefiGeometries& g) {
         // No width is set, so 20 units apply. The two equal points count as one, and a path needs
         // two, so a square of that width around 100,100 takes its place.
         g.addLayer("M1");
         g.startList(1, 1);
         g.addToList(1, 1);
         g.addPath(0);
       },
       "rect 90,90 110,110 L0"},
      {"a path with half-width extensions",
       [](lefiGeometries& g) {
         // The width is 40 units and each end extends by half of it, 20. The repeated last point
         // is dropped, leaving 0,0 and 200,0.
         g.addLayer("M1");
         g.addWidth(0.4);
         g.startList(0, 0);
         g.addToList(2, 0);
         g.addToList(2, 0);
         g.addPath(0);
       },
       "path w40 s3 e20,20 0,0 200,0 L0"},
      {"a polygon", [](lefiGeometries& g) {
         g.addLayer("M2");
         g.startList(0, 0);
         g.addToList(0, 1);
         g.addToList(1, 1);
         g.addToList(1, 0);
         g.addPolygon(0);
       },
       "polygon 0,0 0,100 100,100 100,0 L2"},
      {"DESIGNRULEWIDTH and SPACING on every figure of the layer",
       [](lefiGeometries& g) {
         // Both values hold until the next LAYER: 0.3 becomes the property value 30 and 0.25 the
         // spacing 25, on the rectangle and the line alike. The rectangle on M2 comes after a new
         // LAYER and gets neither.
         g.addLayer("M1");
         g.addLayerRuleWidth(0.3);
         g.addLayerMinSpacing(0.25);
         g.addRect(0, 0, 0, 1, 1);
         g.addRect(0, 0, 0, 0, 1);
         g.addLayer("M2");
         g.addRect(0, 0, 0, 1, 1);
       },
       "rect 0,0 100,100 L0 drw30 sp25; line 0,0 0,100 L0 drw30 sp25; rect 0,0 100,100 L2"},
      {"a via joins the pin", [](lefiGeometries& g) { g.addVia(0, 1, 1, "V1"); }, "via 90,80 110,120"},
  };
  for (const Row& r : rows) {
    // A fresh reader for each row, as the fill, the pin and the helper are kept in it.
    FilledLefIn filled{out.adapter};
    filled.fill = r.fill;
    // Stays as it is when parsePin never reached afterPort, which tells that failure apart from a
    // pin without figures.
    std::string figs = "no pin";
    filled.afterPort = [&](FilledLefIn& in) { figs = pinFigs(in.madePin); };
    ASSERT_EQ(runText(filled, file("MACRO P PIN A PORT LAYER M1 ; RECT 0 0 1 1 ; END END A END P\n")), 0u)
        << r.what;
    EXPECT_EQ(printed(), "") << r.what;
    EXPECT_EQ(figs, r.figs) << r.what;
    removeLibs({"mylib"});
  }
}

// Parsing gives the figure a spacing of 25. The helper is then set to 40 and applied twice to the
// same figure, and the group must end with one constraint that has the new value.
TEST_F(LefInGeomTest, APinFiguresSpacingIsUpdatedNeverDoubled) {
  FilledLefIn filled{out.adapter};
  filled.fill = [](LefDefParser::lefiGeometries& g) {
    g.addLayer("M1");
    g.addLayerMinSpacing(0.25);
    g.addRect(0, 0, 0, 1, 1);
  };
  std::string figs;
  unsigned count = 0;
  filled.afterPort = [&](FilledLefIn& in) {
    qnIter<qnPinFig> it(in.madePin->getFigs());
    qnPinFig* fig = it.getNext();
    // Already in database units, unlike the 0.25 microns given to the list.
    in.geomPin->spacing = 40;
    in.geomPin->createConstraints(fig);
    in.geomPin->createConstraints(fig);
    figs = pinFigs(in.madePin);
    count = qnLayerConstraint::getConstraints(fig->getConstraintGroup(), 0, qnLayerConstraintDef::get(qncMinSpacing))
                .getCount();
  };
  ASSERT_EQ(runText(filled, file("MACRO P PIN A PORT LAYER M1 ; RECT 0 0 1 1 ; END END A END P\n")), 0u);
  EXPECT_EQ(figs, "rect 0,0 100,100 L0 sp40");
  EXPECT_EQ(count, 1u);
}

// A class maps to a pin type where the data model has one: CORE is 1 at data model 4 and BUMP is 2
// at 5. At data model 3 the type stays 0; CORE is kept as the property CLASSCORE, while BUMP is
// dropped with a warning.
TEST_F(LefInGeomTest, PortClassGivesThePinType) {
  struct Row {
    const char* name;
    unsigned dataModel;
    int pinType;
    const char* classCore;
    std::string printed;
  };
  const Row rows[] = {
      {"NONE", 4, 0, "none", ""},
      {"CORE", 4, 1, "none", ""},
      {"BUMP", 5, 2, "none", ""},
      {"CORE", 3, 0, "true", ""},
      {"BUMP", 3, 0, "none",
       warning(50119, "The syntax CLASS BUMP is not supported in Quillon dataModel 3, and was ignored. Check for "
                      "support in a later data model.")},
  };
  for (const Row& r : rows) {
    options.dataModel = r.dataModel;
    FilledLefIn filled{out.adapter};
    const std::string name = r.name;
    filled.fill = [&](LefDefParser::lefiGeometries& g) {
      // Gives the port two classes, so that these rows also show a later class taking effect after
      // NONE.
      if (name != "NONE") g.addClass("NONE");
      g.addClass(name.c_str());
    };
    // No expected type is -1, so a callback that never ran makes the row fail.
    int pinType = -1;
    std::string classCore;
    filled.afterPort = [&](FilledLefIn& in) {
      pinType = int(in.madePin->getPinType());
      const qnProp* p = qnProp::find(in.madePin, "CLASSCORE");
      qnString v;
      if (p) p->getValue(v);
      classCore = p ? str(v) : "none";
    };
    ASSERT_EQ(runText(filled, file("MACRO P PIN A PORT LAYER M1 ; RECT 0 0 1 1 ; END END A END P\n")), 0u)
        << r.name;
    EXPECT_EQ(printed(), r.printed) << r.name << " " << r.dataModel;
    EXPECT_EQ(pinType, r.pinType) << r.name << " " << r.dataModel;
    EXPECT_EQ(classCore, r.classCore) << r.name << " " << r.dataModel;
    removeLibs({"mylib"});
  }
}

// The label sits at the lower left corner of the figure's bounding box: 100,200 for the rectangle,
// 500,500 for the zero-width one, which is a line, and 90,80 for the via, whose tallest shape
// reaches 20 units below its origin at 100,100. The height of 100 units is one micron.
TEST_F(LefInGeomTest, WithPinLabelsEveryFigureGetsOneLabel) {
  options.labelPins = 1;
  FilledLefIn filled{out.adapter};
  filled.fill = [](LefDefParser::lefiGeometries& g) {
    g.addLayer("M1");
    g.addRect(0, 1, 2, 3, 4);
    g.addRect(0, 5, 5, 5, 6);
    g.addVia(0, 1, 1, "V1");
  };
  std::string labels;
  filled.afterPort = [&](FilledLefIn& in) {
    // The labels hang on the terminal, not on the pin, so they are collected from there.
    qnIter<qnTextDisplay> it(qnTextDisplay::getTextDisplays(in.madePin->getTerm()));
    while (const qnTextDisplay* t = it.getNext()) {
      qnPoint o;
      t->getOrigin(o);
      qnString text;
      t->getText(text);
      labels += (labels.empty() ? "" : "; ") + str(text) + "@" + std::to_string(o.x()) + "," + std::to_string(o.y()) +
                " L" + std::to_string(t->getLayerNum()) + " a" + std::to_string(int(t->getAlignment())) + " f" +
                std::to_string(int(t->getFont())) + " h" + std::to_string(t->getHeight());
    }
  };
  ASSERT_EQ(runText(filled, file("MACRO P PIN A PORT LAYER M1 ; RECT 0 0 1 1 ; END END A END P\n")), 0u);
  EXPECT_EQ(labels, "A@100,200 L0 a2 f3 h100; A@500,500 L0 a2 f3 h100; A@90,80 L0 a2 f3 h100");
}
