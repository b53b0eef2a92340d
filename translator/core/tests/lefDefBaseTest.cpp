// The translator base: construction and run frame, reporting once, layer
// look-ups and classification, parameter comparison, wire end styles.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "lefDefTestSupport.h"
#include "qnDesign.h"

using namespace qnLefDef;
using namespace Quillon_4;
using lefDefTest::addInt;
using lefDefTest::intParam;
using lefDefTest::TestBase;
using qnTechTest::nm;

namespace {

// The tests below share the fixture's base and call init() where they need a fresh run. They count
// on printed() handing over just the text that came since the previous call, so each check of it
// also clears the way for the next.
class LefDefBaseTest : public lefDefTest::TranslatorFixture {};

// The complete line, with severity, package id and final newline, because it is compared for
// equality and not by its start.
constexpr char kLayer42Missing[] =
    "WARNING: (QNLEFDEF-50024): The layer 42 was not found. The geometry was ignored. Verify that the technology "
    "data contains the correct layer definitions.\n";

}  // namespace

// Another package id is set first, so the test shows that constructing the base replaces it in the
// adapter and does not merely find it there.
TEST(LefDefBase, ConstructionSetsThePackageIdItsReportsCarry) {
  lefDefTest::CapturedAdapter out;
  out.adapter.setPackageId("OTHER");
  TestBase base(out.adapter);
  EXPECT_EQ(std::string(out.adapter.getPackageId()), "QNLEFDEF");
  EXPECT_EQ(std::string(LefDefBase::getPackageId()), "QNLEFDEF");
  EXPECT_EQ(base.lib, nullptr);
  EXPECT_EQ(base.tech, nullptr);
  EXPECT_EQ(base.design, nullptr);
  EXPECT_EQ(base.options, nullptr);
  EXPECT_EQ(base.defaultRuleGroup, nullptr);
  // The severity comes from the method called and not from the message id: 50024 goes out as a
  // warning here and as an info two lines below.
  base.warn(LefDefError(50024, "M9"));
  base.error(LefDefError(50153));
  base.info(LefDefError(50024, "M8"));
  EXPECT_EQ(out.text(),
            "WARNING: (QNLEFDEF-50024): The layer M9 was not found. The geometry was ignored. Verify that the "
            "technology data contains the correct layer definitions.\n"
            "ERROR: (QNLEFDEF-50153): Input LEF file has no DATABASE UNITS specified.  The system default of 100 "
            "database units per user units (DBUPerUU) is being assumed.\n"
            "INFO: (QNLEFDEF-50024): The layer M8 was not found. The geometry was ignored. Verify that the "
            "technology data contains the correct layer definitions.\n");
}

// The rows run in order against one base, so each depends on those before it. The key is id and
// name without the severity: the first row prints 50208 for NET1 as a warning, and the later error
// row for the same pair stays silent. A new id with an old name, as 50024 with NET1, prints again.
TEST(LefDefBase, OnceFormsShareOneKeyPerIdAndName) {
  lefDefTest::CapturedAdapter out;
  TestBase base(out.adapter);
  struct Row {
    char kind;
    unsigned id;
    const char* name;
    const char* printed;  // the start of what is printed, "" for nothing
  };
  const Row rows[] = {
      {'w', 50208, "NET1", "WARNING: (QNLEFDEF-50208): NET NET1:"},
      {'w', 50208, "NET1", ""},
      {'w', 50208, "NET2", "WARNING: (QNLEFDEF-50208): NET NET2:"},
      {'e', 50208, "NET1", ""},
      {'i', 50208, "NET2", ""},
      {'e', 50024, "NET1", "ERROR: (QNLEFDEF-50024): The layer NET1"},
      {'i', 50024, "NET1", ""},
      {'i', 50024, "M1", "INFO: (QNLEFDEF-50024): The layer M1"},
      {'w', 50024, nullptr, "WARNING: (QNLEFDEF-50024): The layer "},
      {'e', 50024, "", ""},  // a null name keys as the empty one
  };
  // Length of the captured text already looked at. The capture keeps growing, so what a row
  // printed is the part from here on.
  std::size_t seen = 0;
  for (const Row& r : rows) {
    // The message gets an empty text in place of a null name, since a null cannot be formatted as
    // a string. The once form below still receives the null itself, which is the case under test.
    const LefDefError e(r.id, r.name ? r.name : "");
    if (r.kind == 'e') base.errorOnce(e, r.name);
    if (r.kind == 'w') base.warnOnce(e, r.name);
    if (r.kind == 'i') base.infoOnce(e, r.name);
    const std::string news = out.text().substr(seen);
    seen += news.size();
    EXPECT_EQ(news.substr(0, std::string(r.printed).size()), r.printed) << r.kind << r.id << (r.name ? r.name : "");
    // The comparison by prefix above passes for any output when the expected start is empty, so
    // silence has to be checked on its own.
    EXPECT_EQ(news.empty(), *r.printed == '\0') << r.kind << r.id << (r.name ? r.name : "");
  }
}

// close() gives back one access on the library and, if the technology lives in another library,
// one on that library too. With one access on the library and two on the technology's, the first
// drops to none and the second keeps one, so it stays at read level.
TEST_F(LefDefBaseTest, CloseReleasesTheAccessesOfItsLibraries) {
  struct Row {
    bool attached;        // the technology lives in another library
    int libAccesses;      // held on the library before close
    int techLibAccesses;  // held on the technology's library
    qnLibAccessLevelEnum libAfter;
    qnLibAccessLevelEnum techLibAfter;
  };
  const Row rows[] = {
      {false, 1, 0, qncNoLibAccessLevel, qncNoLibAccessLevel},
      // Its own technology: the library's access is given back once.
      {false, 2, 0, qncReadLibAccessLevel, qncReadLibAccessLevel},
      {true, 1, 1, qncNoLibAccessLevel, qncNoLibAccessLevel},
      {true, 1, 2, qncNoLibAccessLevel, qncReadLibAccessLevel},
      // Nothing held on the technology's library: nothing to give back.
      {true, 0, 0, qncNoLibAccessLevel, qncNoLibAccessLevel},
  };
  int i = 0;
  for (const Row& r : rows) {
    // The index keeps the names distinct, because the libraries of earlier rows still exist when
    // the next row creates its own.
    const std::string name = "L" + std::to_string(i);
    const std::string techName = "T" + std::to_string(i++);
    qnLib* lib = qnLib::create(nm(name.c_str()), name.c_str());
    // Without an attached technology both pointers mean the same library. The last two columns of
    // such a row must therefore be equal, as both are checked against one access level.
    qnLib* techLib = lib;
    if (r.attached) {
      techLib = qnLib::create(nm(techName.c_str()), techName.c_str());
      qnTech::create(techLib)->save();
      qnTech::attach(lib, nm(techName.c_str()));
    } else {
      qnTech::create(lib)->save();
    }
    for (int a = 0; a < r.libAccesses; ++a) lib->getAccess(qncReadLibAccess, 0);
    if (r.attached)
      for (int a = 0; a < r.techLibAccesses; ++a) techLib->getAccess(qncReadLibAccess, 0);
    base.init();
    base.lib = lib;
    base.tech = qnTech::open(lib, 'r');
    ASSERT_TRUE(base.tech);
    // Counted after the open, so the reference held by the run is included and close() must bring
    // the count down by exactly one. The pointer is copied as well, because close() sets base.tech
    // to null.
    const qnUInt4 refs = base.tech->getRefCount();
    qnTech* tech = base.tech;
    base.close();
    EXPECT_EQ(base.lib, nullptr);
    EXPECT_EQ(base.tech, nullptr);
    EXPECT_EQ(lib->getAccessLevel(), r.libAfter) << name;
    EXPECT_EQ(techLib->getAccessLevel(), r.techLibAfter) << name;
    // The technology lost the reference the run held (the one of its
    // creation keeps it open).
    EXPECT_EQ(tech->getRefCount(), refs - 1) << name;
  }
  // Neither open: nothing happens.
  base.close();
  // Covers the whole test: neither the rows nor the close with nothing open may report anything,
  // including the row that held no access at all.
  EXPECT_EQ(printed(), "");
}

// A must-join slave is a terminal without a module terminal: one made with
// visibility 1, or any in a block not visible to the module domain.
TEST_F(LefDefBaseTest, MustJoinSlavesAreTheTerminalsWithoutModuleTerminal) {
  qnLib* lib = qnLib::create(nm("mj"), "mj");
  for (bool visible : {true, false}) {
    SCOPED_TRACE(visible ? "visible block" : "hidden block");
    qnDesign* d = qnDesign::open(lib, nm(visible ? "v" : "h"), nm("abstract"), 'w');
    qnBlock* b = qnBlock::create(d, visible);
    qnNet* n = qnScalarNet::create(b, nm("A"));
    qnTerm* master = qnScalarTerm::create(n, nm("A"));
    qnTerm* slave = qnScalarTerm::create(n, nm("A2"), qncInputTermType, qncExcludeFromModule);
    // The master is made with the default visibility, so it has a module terminal only in the
    // visible block. In the hidden block it counts as a slave just like the terminal made with
    // qncExcludeFromModule.
    EXPECT_EQ(base.isMustJoinSlaveTerm(master), !visible);
    EXPECT_TRUE(base.isMustJoinSlaveTerm(slave));
    d->purge();
  }
  // A null terminal is accepted and is no slave.
  EXPECT_FALSE(base.isMustJoinSlaveTerm(nullptr));
}

TEST_F(LefDefBaseTest, LayersByNumberAndByMaskNumber) {
  qnTech* ref = newTech("ref");
  qnPhysicalLayer* r7 = qnPhysicalLayer::create(ref, "R7", 7, qncMetalMaterial, 9);
  qnTech* tech = newTech("mylib");
  // With this reference in place the look-ups on tech must also reach R7, which exists only in
  // ref: by its number 7 and by its mask number 9.
  qnTechTest::setRefs(tech, {ref});
  qnPhysicalLayer* a = qnPhysicalLayer::create(tech, "A", 5, qncMetalMaterial, 0);
  qnPhysicalLayer* b = qnPhysicalLayer::create(tech, "B", 1, qncCutMaterial, 0);
  qnPhysicalLayer* c = qnPhysicalLayer::create(tech, "C", 3, qncPolyMaterial, 2);
  // Number 42 is taken, but by a derived layer. It must be answered like 43, which no layer has,
  // because the look-ups return physical layers only.
  qnDerivedLayer::create(tech, "D", 42, a, c, qncAndLayerOp);
  base.tech = tech;

  const struct {
    unsigned number;
    qnPhysicalLayer* layer;
  } byNumber[] = {{5, a}, {1, b}, {3, c}, {7, r7}, {42, nullptr}, {43, nullptr}};
  // findLayer() stays silent on a miss, while getLayer() below reports the same miss. Callers that
  // merely probe for a layer depend on that difference.
  for (const auto& r : byNumber) {
    EXPECT_EQ(base.findLayer(r.number), r.layer) << r.number;
    EXPECT_EQ(printed(), "") << r.number;
  }
  EXPECT_EQ(base.getLayer(5), a);
  EXPECT_EQ(printed(), "");
  // A number that names no physical layer warns with the number in decimal.
  EXPECT_EQ(base.getLayer(42), nullptr);
  EXPECT_EQ(printed(), kLayer42Missing);

  // A and B both have mask number 0, and the metal layer A is expected although the cut layer B
  // has the lower layer number. noMaskNumber marks a layer without a mask number, so asking for it
  // finds nothing.
  const struct {
    unsigned mask;
    qnPhysicalLayer* layer;
  } byMask[] = {{0, a}, {2, c}, {9, r7}, {1, nullptr}, {qnPhysicalLayer::noMaskNumber, nullptr}};
  for (const auto& r : byMask) EXPECT_EQ(base.getMaskLayer(r.mask), r.layer) << r.mask;

  // No technology: nothing is found.
  base.tech = nullptr;
  EXPECT_EQ(base.findLayer(5), nullptr);
  EXPECT_EQ(base.getMaskLayer(0), nullptr);
}

// The result is the second layer's mask number minus the first's, and with equal masks the same
// difference of the layer numbers. Masks 1 and 3 give 3 - 1 = 2, whatever the layer numbers are;
// mask 2 twice with numbers 5 and 7 gives 7 - 5 = 2. A positive result thus means that the first
// layer is the lower one, which puts the higher layers first in a sort that follows the usual
// comparison convention.
TEST_F(LefDefBaseTest, CompareLayersOrdersByMaskThenLayerNumber) {
  struct Row {
    qnUInt4 maskA, numA, maskB, numB;
    int expected;
  };
  const Row rows[] = {
      {1, 10, 3, 2, 2},
      {3, 2, 1, 10, -2},
      {2, 5, 2, 7, 2},
      {2, 7, 2, 5, -2},
      {2, 5, 2, 5, 0},
      // Beyond the int range only the sign is kept: a layer without mask
      // number lies above every other.
      {4, 1, qnPhysicalLayer::noMaskNumber, 0, INT_MAX},
      {qnPhysicalLayer::noMaskNumber, 0, 4, 1, INT_MIN},
  };
  int i = 0;
  for (const Row& r : rows) {
    // Each layer in a technology of its own, so numbers may be equal.
    const std::string row = std::to_string(i++);
    qnPhysicalLayer* a = qnPhysicalLayer::create(newTech(("a" + row).c_str()), "A", r.numA, qncMetalMaterial, r.maskA);
    qnPhysicalLayer* b = qnPhysicalLayer::create(newTech(("b" + row).c_str()), "B", r.numB, qncMetalMaterial, r.maskB);
    EXPECT_EQ(LefDefBase::compareLayers(a, b), r.expected) << row;
  }
}

TEST_F(LefDefBaseTest, ValidLayersArePhysicalOfTheGeometryMaterials) {
  qnTech* tech = newTech("mylib");
  // The index is the numeric value of the material, so the materials with the values 3, 4, 7, 8, 9
  // and 11 are the valid ones. Reordering the enum would silently shift the meaning of the
  // entries.
  const bool valid[] = {false, false, false, true, true, false, false, true, true, true, false, true};
  // Ties the table's length to the loop below, which runs from 0 up to and including
  // qncDiffMaterial and would otherwise read past the end.
  static_assert(std::size(valid) == qncDiffMaterial + 1);
  qnPhysicalLayer* first = nullptr;
  // The material value also serves as the layer number and as part of the name, which keeps both
  // unique within the technology.
  for (int m = 0; m <= qncDiffMaterial; ++m) {
    qnPhysicalLayer* l =
        qnPhysicalLayer::create(tech, ("L" + std::to_string(m)).c_str(), m, static_cast<qnMaterialEnum>(m));
    if (!first) first = l;
    EXPECT_EQ(LefDefBase::isValidLayer(l), valid[m] ? 1 : 0) << qnMaterial(static_cast<qnMaterialEnum>(m)).getName();
  }
  // A derived layer is refused for its kind, before any question of material, and a null layer
  // gives 0 as well.
  EXPECT_EQ(LefDefBase::isValidLayer(qnDerivedLayer::create(tech, "D", 99, first, first, qncAndLayerOp)), 0);
  EXPECT_EQ(LefDefBase::isValidLayer(nullptr), 0);
}

// Each row sets up one layer by its material, its LEF58_TYPE property, its place in the valid
// routing layers and the minimum width of its own group. Metal routes unless that width is 0. Poly
// routes if it also passes the poly routing test, which accepts either the exact property text or
// a listing among the valid routing layers. Other materials fail both tests, even when listed, as
// V1 and X1 show.
TEST_F(LefDefBaseTest, RoutingAndPolyRoutingLayers) {
  qnTech* tech = newTech("mylib");
  qnConstraintGroup* rules = qnConstraintGroup::create(tech, "LEFDefaultRouteSpec");
  struct Row {
    const char* name;
    qnMaterialEnum material;
    const char* lef58Type;  // null: none; "#": an integer property
    bool listed;            // among the default rules' valid routing layers
    int ownWidth;           // -1: no group of its own
    int routing;
    int polyRouting;
    const char* warning;  // the start of what each test prints
  };
  const char* const wrongType =
      "WARNING: (QNLEFDEF-50120): Invalid Type for : LEF58_TYPE. The property type specified "
      "in tech is incorrect. The type must be : qncStringPropType instead of : qncIntPropType.";
  // P1 passes by its text alone. P3 has one blank too many at the end and is not listed, so it
  // fails, whereas P2 has a wrong text too but is saved by the list. P8 shows that the two answers
  // are independent: its width of 0 rules it out as a routing layer, yet it remains a poly routing
  // layer.
  const Row rows[] = {
      {"M1", qncMetalMaterial, nullptr, false, -1, 1, 0, ""},
      {"P1", qncPolyMaterial, "TYPE POLYROUTING ;", false, -1, 1, 1, ""},
      // A near miss counts only through the valid routing layers.
      {"P2", qncPolyMaterial, "TYPE POLYROUTING;", true, -1, 1, 1, ""},
      {"P3", qncPolyMaterial, "TYPE POLYROUTING ; ", false, -1, 0, 0, ""},
      {"P4", qncPolyMaterial, "type POLYROUTING ;", false, -1, 0, 0, ""},
      // A property of the wrong type warns; the valid routing layers still decide.
      {"P5", qncPolyMaterial, "#", true, -1, 1, 1, wrongType},
      {"P6", qncPolyMaterial, "#", false, -1, 0, 0, wrongType},
      {"P7", qncPolyMaterial, nullptr, false, -1, 0, 0, ""},
      // Width 0 in its own group: not a routing layer, whatever the material.
      {"M2", qncMetalMaterial, nullptr, false, 0, 0, 0, ""},
      {"P8", qncPolyMaterial, "TYPE POLYROUTING ;", false, 0, 0, 1, ""},
      {"M3", qncMetalMaterial, nullptr, false, 100, 1, 0, ""},
      {"V1", qncCutMaterial, nullptr, true, -1, 0, 0, ""},
      {"X1", qncPDiffMaterial, "TYPE POLYROUTING ;", true, -1, 0, 0, ""},
  };
  qnLayerArray listed;
  qnUInt4 number = 1;
  // The running number is both the layer's number and what goes into the list of valid routing
  // layers, so it must advance for every row, listed or not.
  for (const Row& r : rows) {
    qnPhysicalLayer* l = qnPhysicalLayer::create(tech, r.name, number, r.material);
    if (r.listed) listed.append(number);
    // An integer property under the same name provokes the warning about the wrong type.
    if (r.lef58Type && *r.lef58Type == '#')
      qnIntProp::create(l, "LEF58_TYPE", 1);
    else if (r.lef58Type)
      qnStringProp::create(l, "LEF58_TYPE", r.lef58Type);
    // A row with -1 must not even ask for the layer's group, so that the layer goes into the test
    // without one. A width of 0 is a real entry and differs from having none.
    if (r.ownWidth >= 0) addInt(l->getConstraintGroup(), number, qncMinWidth, r.ownWidth);
    ++number;
  }
  qnConstraintGroupMem::create(rules, qnSimpleConstraint::create(qnSimpleConstraintDef::get(qncValidRoutingLayers),
                                                                 qnLayerArrayValue::create(tech, listed), true));
  tech->save();
  // The same answers from a technology that cannot change: asking never makes
  // a group.
  for (char mode : {'a', 'r'}) {
    if (mode == 'r') tech = tech->reopen('r');
    base.init();
    base.options = &options;
    base.tech = tech;
    // Taken before the queries and compared after them. A query that created a constraint group on
    // the way would raise the count.
    const qnUInt4 objects = tech->getNumObjects();
    for (const Row& r : rows) {
      // Looked up by name in each pass, since the technology has been reopened and pointers from
      // the set-up are not carried over.
      qnPhysicalLayer* l = qnPhysicalLayer::find(tech, r.name);
      EXPECT_EQ(base.isRoutingLayer(l), r.routing) << r.name << " " << mode;
      // Read between the two calls to keep their output apart. For P5 and P6 both calls print the
      // warning, and the second pass prints it again, so this report is not limited to once.
      const std::string routingText = printed();
      EXPECT_EQ(base.isPolyRoutingLayer(l), r.polyRouting) << r.name << " " << mode;
      const std::string polyText = printed();
      EXPECT_EQ(polyText.substr(0, std::string(r.warning).size()), r.warning) << r.name;
      EXPECT_EQ(polyText.empty(), *r.warning == '\0') << r.name;
      // isRoutingLayer asks the poly test only for poly layers of routing width.
      const bool asksPoly = r.material == qncPolyMaterial && r.ownWidth != 0;
      EXPECT_EQ(routingText, asksPoly ? polyText : "") << r.name;
    }
    EXPECT_EQ(tech->getNumObjects(), objects) << mode;
  }
  // Without default rules the valid routing layers cannot be asked for: 50009.
  qnTech* bare = newTech("bare");
  qnPhysicalLayer* poly = qnPhysicalLayer::create(bare, "P", 1, qncPolyMaterial);
  base.init();
  base.tech = bare;
  // The layer has no property that could settle the question, so the test must turn to the default
  // rules, which this technology lacks.
  EXPECT_EQ(qnTechTest::thrown<LefDefError>([&] { base.isPolyRoutingLayer(poly); }), 50009u);
}

// Parameters match as sets: both sides need the same kinds with the same value class and value, in
// any order, with none missing and none left over. The first half compares a constraint with a
// list of expected parameters, the second half two constraints with each other.
TEST_F(LefDefBaseTest, CheckParamsComparesKindsValueClassesAndValues) {
  qnTech* tech = newTech("mylib");
  qnConstraintGroup* g = tech->getFoundryRules();
  auto boolParam = [&](qnUInt4 type, bool v) {
    return qnConstraintParam::create(qnConstraintParamDef::get(type), qnBooleanValue::create(tech, v));
  };
  qnConstraint* c = addInt(g, 1, qncMinSpacing, 10, {intParam(tech, qncWidth, 5), boolParam(qncStack, true)});
  qnConstraint* none = addInt(g, 1, qncMinSpacing, 11);
  using P = ConstraintParam;
  const int I = qncIntValueType;
  const int B = qncBooleanValueType;
  // Each expected entry holds kind, value and value class. A boolean true compares as 1, so
  // {qncStack, 1, B} matches, while {qncStack, 1, I} has the right number and still fails on its
  // class.
  const struct {
    qnConstraint* constraint;
    std::vector<P> expected;
    int matches;
  } rows[] = {
      {c, {{qncWidth, 5, I}, {qncStack, 1, B}}, 1},
      {c, {{qncStack, 1, B}, {qncWidth, 5, I}}, 1},
      {c, {{qncWidth, 5, I}}, 0},
      {c, {}, 0},
      {c, {{qncWidth, 6, I}, {qncStack, 1, B}}, 0},
      {c, {{qncWidth, 5, I}, {qncStack, 0, B}}, 0},
      // An integer expected where the constraint holds a boolean.
      {c, {{qncWidth, 5, I}, {qncStack, 1, I}}, 0},
      {c, {{qncWidth, 5, B}, {qncStack, 1, B}}, 0},
      {c, {{qncWidth, 5, qncFltValueType}, {qncStack, 1, B}}, 0},
      {c, {{qncWidth, 5, I}, {qncDistance, 1, B}}, 0},
      {none, {}, 1},
      {none, {{qncWidth, 5, I}}, 0},
  };
  for (const auto& r : rows) {
    qnArray<P> expected;
    for (const P& p : r.expected) expected.append(p);
    EXPECT_EQ(LefDefBase::checkParams(r.constraint, expected), r.matches) << &r - rows;
  }

  auto fltParam = [&](qnUInt4 type, float v) {
    return qnConstraintParam::create(qnConstraintParamDef::get(type), qnFltValue::create(tech, v));
  };
  // Has the parameters of c in reverse order, on another layer and with another spacing value. It
  // still matches, so only the parameters are compared and not the constraints' own layers or
  // values.
  qnConstraint* same = addInt(g, 2, qncMinSpacing, 20, {boolParam(qncStack, true), intParam(tech, qncWidth, 5)});
  qnConstraint* other = addInt(g, 2, qncMinSpacing, 21, {intParam(tech, qncWidth, 6), boolParam(qncStack, true)});
  qnConstraint* fewer = addInt(g, 2, qncMinSpacing, 22, {intParam(tech, qncWidth, 5)});
  qnConstraint* kinds = addInt(g, 2, qncMinSpacing, 23, {intParam(tech, qncWidth, 5), boolParam(qncPGOnly, true)});
  qnConstraint* f1 = addInt(g, 3, qncMinSpacing, 0, {fltParam(qncDistance, 1.5f)});
  qnConstraint* f2 = addInt(g, 3, qncMinSpacing, 0, {fltParam(qncDistance, 1.5f)});
  qnConstraint* bare = addInt(g, 3, qncMinSpacing, 0);
  // Pairs with different counts are tried both ways round, as c with fewer and fewer with c,
  // because a check that walks only one side would accept a subset. Two constraints without
  // parameters match.
  const struct {
    qnConstraint* a;
    qnConstraint* b;
    int matches;
  } pairs[] = {{c, same, 1},  {same, c, 1}, {c, other, 0},   {c, fewer, 0}, {fewer, c, 0},
               {c, kinds, 0}, {f1, f2, 1},  {none, bare, 1}, {f1, bare, 0}};
  for (const auto& p : pairs) EXPECT_EQ(LefDefBase::checkParams(p.a, p.b), p.matches) << &p - pairs;
}

// values[0] is half the width and values[2] the extension. Along an axis, in even directions, the
// other two are their sum: width 10 with extension 4 gives 5 + 4 = 9. On a diagonal, in odd
// directions, they are half the sum, so the sum must be even. A truncated end of width 10 has 5 +
// 0, its extension is raised to 1, and (5 + 1) / 2 gives 3 with a result of 1. Chamfered ends keep
// an extension of half the width but have smaller offsets.
TEST(LefDefBase, EndStyleValuesPerStyleAndDirection) {
  struct Row {
    qnEndStyleEnum style;
    int dir;
    unsigned width;
    unsigned ext;  // values[2] on entry
    unsigned values[4];
    int adjusted;
  };
  const Row rows[] = {
      {qncTruncateEndStyle, 0, 10, 7, {5, 5, 0, 5}, 0},
      {qncTruncateEndStyle, 1, 10, 7, {5, 3, 1, 3}, 1},
      {qncTruncateEndStyle, 3, 12, 7, {6, 3, 0, 3}, 0},
      {qncExtendEndStyle, 0, 10, 7, {5, 10, 5, 10}, 0},
      {qncExtendEndStyle, 4, 10, 7, {5, 10, 5, 10}, 0},
      {qncExtendEndStyle, 1, 10, 7, {5, 5, 5, 5}, 0},
      {qncVariableEndStyle, 0, 10, 4, {5, 9, 4, 9}, 0},
      {qncVariableEndStyle, 1, 10, 3, {5, 4, 3, 4}, 0},
      // A diagonal end whose extension and half width differ in parity is raised.
      {qncVariableEndStyle, 1, 10, 4, {5, 5, 5, 5}, 1},
      {qncVariableEndStyle, 5, 12, 3, {6, 5, 4, 5}, 1},
      {qncChamferEndStyle, 2, 10, 7, {5, 7, 5, 7}, 0},
      {qncChamferEndStyle, 7, 10, 7, {5, 3, 5, 3}, 0},
      // Custom ends are left as they are.
      {qncCustomEndStyle, 1, 10, 7, {1, 2, 7, 4}, 0},
      // Directions count modulo 8.
      {qncTruncateEndStyle, -1, 10, 7, {5, 3, 1, 3}, 1},
      {qncTruncateEndStyle, 9, 10, 7, {5, 3, 1, 3}, 1},
      {qncExtendEndStyle, -8, 10, 7, {5, 10, 5, 10}, 0},
  };
  for (const Row& r : rows) {
    // Only the variable style takes its extension from values[2]; the 7 in the truncate, extend
    // and chamfer rows must be overwritten. The 1, 2 and 4 are marks that show whether an entry
    // was written, and the custom row expects to find them all again.
    unsigned values[4] = {1, 2, r.ext, 4};
    EXPECT_EQ(LefDefBase::createEndStyleGeom(r.style, static_cast<DirectionEnum>(r.dir), r.width, values), r.adjusted)
        << qnEndStyle(r.style).getName() << " " << r.dir;
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(values[i], r.values[i]) << qnEndStyle(r.style).getName() << " " << r.dir << " " << i;
  }
}

TEST(LefDefBase, CustomStylesTurnWithTheDirection) {
  // p1 to p4 of each end of the result, begin first.
  auto ends = [](const qnSegStyle& s) {
    std::string text;
    for (unsigned i = 0; i < 4; ++i) text += std::to_string(s.getBeginValue(i)) + " ";
    text += "|";
    for (unsigned i = 0; i < 4; ++i) text += " " + std::to_string(s.getEndValue(i));
    return text;
  };
  // The two ends differ on purpose. With equal ends, the swap after half a turn could not be seen.
  qnSegStyle in(10);
  in.setBeginStyle(qncExtendEndStyle);
  in.setEndStyle(qncTruncateEndStyle);
  // Directions count modulo 8 here too, so -4 and 12 give the same as 4. In the diagonal row the
  // truncated end's extension goes from 0 to 1 and its offset becomes (5 + 1) / 2 = 3. One of
  // these threes appears at the begin end, so a diagonal end does not depend on its own style
  // alone.
  const struct {
    int dir;
    const char* ends;
    bool adjusted;
  } rows[] = {
      {0, "5 10 10 5 | 0 5 5 5", false},
      // Half a turn swaps begin and end.
      {4, "0 5 5 5 | 5 10 10 5", false},
      {-4, "0 5 5 5 | 5 10 10 5", false},
      {12, "0 5 5 5 | 5 10 10 5", false},
      // The diagonal truncated end had to be adjusted.
      {1, "5 5 5 3 | 3 1 5 5", true},
  };
  for (const auto& r : rows) {
    // The width of 99 differs from the input's 10, so the check below shows that the result's
    // width is left to the caller and only the ends are set.
    qnSegStyle out(99);
    EXPECT_EQ(LefDefBase::getCustomStyle(in, static_cast<DirectionEnum>(r.dir), out), r.adjusted) << r.dir;
    EXPECT_EQ(ends(out), r.ends) << r.dir;
    EXPECT_EQ(out.getWidth(), 99u);
    EXPECT_EQ(out.getBeginStyle(), qncCustomEndStyle);
    EXPECT_EQ(out.getEndStyle(), qncCustomEndStyle);
  }
  // The outline of a style, without redundant points.
  qnSegStyle extend(10);
  extend.setBeginStyle(qncExtendEndStyle);
  extend.setEndStyle(qncExtendEndStyle);
  qnPointArray points;
  LefDefBase::getStylePolygon(extend, points);
  qnBox box;
  points.getBBox(box);
  EXPECT_EQ(points.getNumElements(), 4u);
  EXPECT_EQ(box, qnBox(-5, -5, 5, 5));
}
