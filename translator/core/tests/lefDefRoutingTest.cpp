// Rule groups and routing widths of the translator base, on one technology:
// a horizontal routing layer M1, a cut layer V1 and a vertical routing layer
// M2, with foundry rules, the default rules and one non-default rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lefDefTestSupport.h"
#include "qnDesign.h"

using namespace qnLefDef;
using namespace Quillon_4;
using lefDefTest::addInt;
using lefDefTest::addRanges;
using lefDefTest::atLeast;
using lefDefTest::intParam;
using lefDefTest::nameOf;
using lefDefTest::TestBase;
using qnTechTest::nm;

namespace {

constexpr unsigned kM1 = 1;
constexpr unsigned kV1 = 2;
constexpr unsigned kM2 = 3;
constexpr unsigned kNoLayer = 99;      // constraints, but no layer
constexpr unsigned kFoundryOnly = 8;   // a width in the foundry rules only
constexpr unsigned kFoundryOnly2 = 9;  // the same, first asked through the rule
constexpr unsigned kNoWidth = 7;       // no width anywhere

// The fixture technology:
//   foundry: M1 width 90, M1 width tables [>=150 >=250] and [>=400] (wrong
//            direction), M2 widths 120 and 500 for horizontal wires, M2
//            span-length tables [] and [>=600], V1 an empty width table,
//            widths 88 on layer 8 and 99 on layer 9;
//   default rules (group of definition "LEFDefaultRouteSpec"): M1 widths
//            100 and 300 for vertical wires, M1 extension 40, M2 width 201,
//            V1 width 50 and direction diag45, width 77 on layer 99;
//   "ndr":   M1 width 160 and extension 60.
class Routing : public lefDefTest::TranslatorFixture {
 protected:
  void SetUp() override {
    TranslatorFixture::SetUp();
    tech = newTech("mylib");
    m1 = qnPhysicalLayer::create(tech, "M1", kM1, qncMetalMaterial, 1);
    v1 = qnPhysicalLayer::create(tech, "V1", kV1, qncCutMaterial, 2);
    m2 = qnPhysicalLayer::create(tech, "M2", kM2, qncMetalMaterial, 3);
    m1->setPrefRoutingDir(qncHorizontalPrefRoutingDir);
    m2->setPrefRoutingDir(qncVerticalPrefRoutingDir);

    foundry = tech->getFoundryRules();
    addInt(foundry, kM1, qncMinWidth, 90);
    addRanges(foundry, kM1, qncWidthTable, atLeast({150, 250}));
    addRanges(foundry, kM1, qncWidthTable, atLeast({400}));
    addInt(foundry, kM2, qncMinWidth, 120);
    addInt(foundry, kM2, qncMinWidth, 500, {intParam(tech, qncDirection, qncHorizontalSpacingDirectionType)});
    addRanges(foundry, kM2, qncSpanLengthTable, atLeast({}));
    addRanges(foundry, kM2, qncSpanLengthTable, atLeast({600}));
    addRanges(foundry, kV1, qncWidthTable, atLeast({}));
    addInt(foundry, kFoundryOnly, qncMinWidth, 88);
    addInt(foundry, kFoundryOnly2, qncMinWidth, 99);

    defaults = qnConstraintGroup::create(tech, lefDefTest::defaultRouteSpecDef(), "LEFDefaultRouteSpec", false);
    addInt(defaults, kM1, qncMinWidth, 100);
    addInt(defaults, kM1, qncMinWidth, 300, {intParam(tech, qncDirection, qncVerticalSpacingDirectionType)});
    addInt(defaults, kM1, qncMinWireExtension, 40);
    addInt(defaults, kM2, qncMinWidth, 201);
    addInt(defaults, kV1, qncMinWidth, 50);
    addInt(defaults, kV1, qncPreferredRoutingDirection, qncDiag45PrefRoutingDir);
    addInt(defaults, kNoLayer, qncMinWidth, 77);

    ndr = qnConstraintGroup::create(tech, "ndr");
    addInt(ndr, kM1, qncMinWidth, 160);
    addInt(ndr, kM1, qncMinWireExtension, 60);

    base.tech = tech;
  }

  // Adds `delta` to every integer constraint of the kind, so that a second
  // look-up tells cached values from fresh ones.
  void bump(qnLayerConstraintTypeEnum type, int delta) {
    qnIter<qnConstraint> all(tech->getConstraints(qnLayerConstraintDef::get(type)));
    while (qnConstraint* c = all.getNext()) {
      auto* v = static_cast<qnIntValue*>(c->getValue());
      v->set(v->get() + delta);
    }
  }

  qnTech* tech = nullptr;
  qnPhysicalLayer* m1 = nullptr;
  qnPhysicalLayer* v1 = nullptr;
  qnPhysicalLayer* m2 = nullptr;
  qnConstraintGroup* foundry = nullptr;
  qnConstraintGroup* defaults = nullptr;
  qnConstraintGroup* ndr = nullptr;
};

std::string rangesText(const qnIntRangeArray* ranges) {
  if (!ranges) return "none";
  std::string text;
  for (const qnIntRange& r : *ranges) text += ">=" + std::to_string(r.getLowerBound()) + " ";
  return text;
}

}  // namespace

TEST_F(Routing, DefaultRuleGroupByDefinitionThenByName) {
  qnConstraintGroupDef* spec = lefDefTest::defaultRouteSpecDef();
  struct Row {
    std::vector<const char*> groups;  // "*" first: of the definition "LEFDefaultRouteSpec"
    const char* ruleName;             // the options' defaultRuleName
    int defaultGroup;                 // the technology's default group: 0 none, 1 with a member, 2 empty
    const char* found;                // findDefaultRules
    const char* rules;                // getDefaultRules, "50009" for the error
  };
  const Row rows[] = {
      {{"*spec", "LEFDefaultRouteSpec_mylib", "LEFDefaultRouteSpec"}, "", 0, "spec", "spec"},
      {{"myRules", "*spec"}, "myRules", 0, "spec", "spec"},
      {{"myRules", "LEFDefaultRouteSpec_mylib", "LEFDefaultRouteSpec"}, "myRules", 0, "myRules", "myRules"},
      {{"LEFDefaultRouteSpec_mylib", "LEFDefaultRouteSpec"},
       "",
       0,
       "LEFDefaultRouteSpec_mylib",
       "LEFDefaultRouteSpec_mylib"},
      {{"LEFDefaultRouteSpec_mylib", "LEFDefaultRouteSpec"},
       "myRules",
       0,
       "LEFDefaultRouteSpec",
       "LEFDefaultRouteSpec"},
      {{"LEFDefaultRouteSpec_other"}, "", 1, "null", "qnDefaultRules"},
      {{}, "", 2, "null", "50009"},
      {{}, "", 0, "null", "50009"},
  };
  int i = 0;
  for (const Row& r : rows) {
    const std::string lib = "t" + std::to_string(i++);
    qnTech* t = newTech(lib.c_str());
    for (const char* g : r.groups) {
      if (*g == '*')
        qnConstraintGroup::create(t, spec, g + 1, false);
      else
        qnConstraintGroup::create(t, g);
    }
    if (r.defaultGroup == 1) addInt(t->getDefaultConstraintGroup(), kM1, qncMinWidth, 1);
    if (r.defaultGroup == 2) t->getDefaultConstraintGroup();
    base.init();
    base.tech = t;
    options.defaultRuleName = r.ruleName;
    EXPECT_EQ(nameOf(base.findDefaultRules(0)), r.found) << lib;
    try {
      EXPECT_EQ(nameOf(base.getDefaultRules()), r.rules) << lib;
    } catch (const LefDefError& e) {
      EXPECT_EQ(std::string(r.rules), "50009") << lib;
      EXPECT_EQ(e.getMsgId(), 50009u);
      EXPECT_EQ(std::string(e.getMsg()),
                "The constraint group LEFDefaultRouteSpec was not found in the technology database. Default routing "
                "information cannot be processed. Check whether the default routing rule is defined in your "
                "technology database.");
    }
  }
}

TEST_F(Routing, DefaultRuleGroupIsSearchedOncePerRun) {
  // Found through a referenced technology only when local is 0.
  qnTech* ref = newTech("ref");
  qnConstraintGroup* refRules = qnConstraintGroup::create(ref, "LEFDefaultRouteSpec");
  qnTech* user = newTech("user");
  qnTechTest::setRefs(user, {ref});
  base.init();
  base.tech = user;
  EXPECT_EQ(base.findDefaultRules(1), nullptr);
  EXPECT_EQ(base.findDefaultRules(0), refRules);
  EXPECT_EQ(base.findDefaultRules(1), refRules);  // kept

  // What was found stays until init, even when a better match appears.
  base.init();
  base.tech = tech;
  EXPECT_EQ(base.findDefaultRules(0), defaults);
  qnConstraintGroup* named = qnConstraintGroup::create(tech, "LEFDefaultRouteSpec_mylib");
  defaults->destroy();
  EXPECT_EQ(base.findDefaultRules(0), defaults);
  base.init();
  base.tech = tech;
  EXPECT_EQ(base.findDefaultRules(0), named);

  // So does a search that found nothing.
  qnTech* bare = newTech("bare");
  base.init();
  base.tech = bare;
  EXPECT_EQ(base.findDefaultRules(0), nullptr);
  qnConstraintGroup* later = qnConstraintGroup::create(bare, "LEFDefaultRouteSpec");
  EXPECT_EQ(base.findDefaultRules(0), nullptr);
  base.init();
  base.tech = bare;
  EXPECT_EQ(base.findDefaultRules(0), later);
}

TEST_F(Routing, RuleGroupsOfGroupsAndObjects) {
  qnTech* other = newTech("other");
  qnConstraintGroup* far = qnConstraintGroup::create(other, "far");
  qnConstraintGroup* gone = qnConstraintGroup::create(other, "gone");
  auto group = [&](const char* name, std::vector<qnObject*> members) {
    qnConstraintGroup* g = qnConstraintGroup::create(tech, name);
    for (qnObject* m : members) qnConstraintGroupMem::create(g, m);
    return g;
  };
  qnConstraint* c = qnLayerConstraint::create(kM1, qnLayerConstraintDef::get(qncMinWidth), qnIntValue::create(tech, 1));
  qnConstraintGroup* unbound = group("unbound", {c, gone});
  gone->destroy();
  const struct {
    qnConstraintGroup* g;
    const char* rules;  // getCGRules, "50141" for the error
  } rows[] = {
      {group("a", {c, ndr, defaults}), "ndr"},
      {group("b", {c, far, ndr}), "far"},  // through its header
      {group("c", {c}), "null"},
      {group("d", {}), "null"},
      {unbound, "50141"},
      {nullptr, "null"},
  };
  for (const auto& r : rows) {
    try {
      EXPECT_EQ(nameOf(base.getCGRules(r.g)), r.rules) << nameOf(r.g);
    } catch (const LefDefError& e) {
      EXPECT_EQ(std::string(r.rules), "50141");
      EXPECT_EQ(std::string(e.getMsg()),
                "The constraint group header gone is unbound. Check whether the constraint group is defined in your "
                "technology database.");
    }
  }
  // An object's own group gives the rule group it holds, else the default rules.
  qnConstraintGroupMem::create(m1->getConstraintGroup(), ndr);
  qnConstraintGroupMem::create(m2->getConstraintGroup(), c);
  EXPECT_EQ(base.getRules(m1), ndr);
  EXPECT_EQ(base.getRules(m2), defaults);
  EXPECT_EQ(base.getRules(v1), defaults);
  EXPECT_FALSE(v1->hasConstraintGroup());
}

// A net's rules: its default group, else its own group, else the default
// rules. A route's: its default group, else its own group, else its net's;
// the default rules for a route without a net.
TEST_F(Routing, RuleGroupsOfNetsAndRoutes) {
  qnConstraintGroup* taper = qnConstraintGroup::create(tech, "taper");
  addInt(taper, kM1, qncMinWidth, 170);
  qnDesign* d = qnDesign::open(qnLib::create(nm("rules"), "rules"), nm("top"), nm("layout"), 'w');
  qnBlock* b = qnBlock::create(d);
  qnNet* plain = qnScalarNet::create(b, nm("plain"));
  qnNet* own = qnScalarNet::create(b, nm("own"));
  qnNet* both = qnScalarNet::create(b, nm("both"));
  qnConstraintGroupMem::create(own->getConstraintGroup(), ndr);
  qnConstraintGroupMem::create(both->getConstraintGroup(), ndr);
  qnConstraintGroupMem::create(both->getDefaultConstraintGroup(), taper);
  EXPECT_EQ(base.getRules(plain), defaults);
  EXPECT_EQ(base.getRules(own), ndr);
  EXPECT_EQ(base.getRules(both), taper);
  EXPECT_FALSE(plain->hasDefaultConstraintGroup());

  auto route = [&](qnNet* net) { return qnRoute::create(b, net, 0, qncNormalRouteStatus); };
  qnRoute* ofNet = route(own);
  qnRoute* ownGroup = route(plain);
  qnConstraintGroupMem::create(ownGroup->getConstraintGroup(), taper);
  qnRoute* defaultGroup = route(own);
  qnConstraintGroupMem::create(defaultGroup->getConstraintGroup(), ndr);
  qnConstraintGroupMem::create(defaultGroup->getDefaultConstraintGroup(), taper);
  qnRoute* noNet = route(nullptr);
  EXPECT_EQ(base.getRules(ofNet), ndr);
  EXPECT_EQ(base.getRules(ownGroup), taper);
  EXPECT_EQ(base.getRules(defaultGroup), taper);
  EXPECT_EQ(base.getRules(noNet), defaults);
  EXPECT_EQ(base.getRules(static_cast<const qnRoute*>(nullptr)), defaults);
  EXPECT_FALSE(ofNet->hasDefaultConstraintGroup());
  d->close();
}

TEST_F(Routing, LayerWidthsAndExtensionsAndWhatIsCached) {
  struct Row {
    char kind;  // 'w' width, 'x' extension
    qnConstraintGroup* g;
    unsigned layer;
    int fresh;   // first asked
    int second;  // after every width and extension grew by 1
  };
  const Row rows[] = {
      {'w', ndr, kM1, 160, 161},  // its own: never cached
      {'w', ndr, kM2, 201, 201},  // the default width, cached
      {'w', defaults, kM1, 100, 100},
      {'w', defaults, kV1, 50, 50},
      {'w', foundry, kM1, 90, 91},            // the foundry rules are a group like any other
      {'w', nullptr, kM1, 100, 100},          // a null group has no widths
      {'w', defaults, kFoundryOnly, 88, 88},  // the default group caches a foundry width
      {'w', ndr, kFoundryOnly, 88, 88},
      {'w', ndr, kFoundryOnly2, 99, 100},  // another group does not
      {'w', defaults, kNoWidth, 0, 0},
      {'x', ndr, kM1, 60, 61},
      {'x', defaults, kM1, 40, 40},
      {'x', defaults, kM2, 100, 100},     // half the (cached) width 201
      {'x', ndr, kFoundryOnly2, 49, 50},  // half the uncached width
  };
  for (int pass = 0; pass < 2; ++pass) {
    for (const Row& r : rows) {
      const int got = r.kind == 'w' ? base.getLayerWidth(r.g, r.layer) : base.getLayerExt(r.g, r.layer);
      EXPECT_EQ(got, pass ? r.second : r.fresh) << r.kind << " " << nameOf(r.g) << " " << r.layer << " pass " << pass;
    }
    bump(qncMinWidth, 1);
    bump(qncMinWireExtension, 1);
  }
}

TEST_F(Routing, LayerDirectionsAndWrongDirectionWidths) {
  EXPECT_EQ(base.getLayerDirection(m1), qncHorizontalPrefRoutingDir);
  EXPECT_EQ(base.getLayerDirection(m2), qncVerticalPrefRoutingDir);
  EXPECT_EQ(base.getLayerDirection(v1), qncDiag45PrefRoutingDir);  // the default rules' direction
  EXPECT_EQ(base.getLayerDirection(nullptr), qncNotApplicablePrefRoutingDir);

  const struct {
    qnPhysicalLayer* layer;
    int useFoundry;
    int width;
  } rows[] = {
      {m1, 0, 300},
      // One width in the default rules: none, and it stays none even when the
      // foundry rules are asked later.
      {m2, 0, 0},
      {m2, 1, 0},
      {v1, 1, 0},
      {nullptr, 1, 0},
  };
  for (const auto& r : rows)
    EXPECT_EQ(base.getWrongDirRoutingWidth(r.layer, r.useFoundry), r.width) << (r.layer ? r.layer->getNumber() : 0);

  // A translator that asks the foundry rules first finds their pair.
  TestBase other(out.adapter);
  other.options = &options;
  other.tech = tech;
  EXPECT_EQ(other.getWrongDirRoutingWidth(m2, 1), 500);
  bump(qncMinWidth, 1);
  EXPECT_EQ(other.getWrongDirRoutingWidth(m2, 1), 500);
  EXPECT_EQ(other.getWrongDirRoutingWidth(m1, 0), 301);

  // Without default rules there is none, and nothing is remembered.
  qnTech* bare = newTech("bare");
  qnPhysicalLayer* b1 = qnPhysicalLayer::create(bare, "M1", kM1, qncMetalMaterial);
  b1->setPrefRoutingDir(qncHorizontalPrefRoutingDir);
  other.init();
  other.tech = bare;
  EXPECT_EQ(other.getWrongDirRoutingWidth(b1, 1), 0);
  EXPECT_EQ(qnTechTest::thrown<LefDefError>([&] { other.getLayerDirection(b1); }), 50009u);
}

TEST_F(Routing, WidthAndSpanLengthTablesAndAdjustedWidths) {
  const struct {
    qnPhysicalLayer* layer;
    int wrongDir;
    const char* widthTable;
    const char* spanTable;
  } tables[] =
      {
          {m1, 0, ">=150 >=250 ", "none"}, {m1, 1, ">=400 ", "none"},
          {m2, 0, "none", "none"},  // an empty array is no table
          {m2, 1, "none", ">=600 "},       {v1, 0, "none", "none"},
          {v1, 1, "none", "none"},         {nullptr, 0, "none", "none"},
      };
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& r : tables) {
      EXPECT_EQ(rangesText(base.getRoutingWidthTable(r.layer, r.wrongDir)), r.widthTable) << pass;
      EXPECT_EQ(rangesText(base.getSpanLengthTable(r.layer, r.wrongDir)), r.spanTable) << pass;
    }
    // Read once per layer: what is added later is not seen, not even "none"
    // turning into a table.
    addRanges(foundry, kV1, qncWidthTable, atLeast({1}));
    addRanges(foundry, kM2, qncWidthTable, atLeast({1}));
  }

  const struct {
    int width;
    int adjusted;
  } widths[] = {{50, 100}, {100, 100}, {150, 200}, {200, 200}, {250, 250}};
  const qnIntRangeArray bounds = atLeast({100, 200});
  for (const auto& w : widths) EXPECT_EQ(LefDefBase::getAdjustedWidth(bounds, w.width), w.adjusted) << w.width;
  EXPECT_EQ(LefDefBase::getAdjustedWidth(qnIntRangeArray(), 7), 7);
  for (qnRangeTypeEnum type : {qncLessThanRangeType, qncLessThanEqualRangeType}) {
    qnIntRangeArray ranges = atLeast({100});
    ranges.append(qnIntRange(type, 0, 300));
    EXPECT_EQ(LefDefBase::getAdjustedWidth(ranges, 50), 100);  // met before the bad range
    EXPECT_EQ(qnTechTest::thrown<qnError>([&] { LefDefBase::getAdjustedWidth(ranges, 150); }),
              qnUInt4(qncRangeNoLowerBound));
  }
  for (qnRangeTypeEnum type : {qncGreaterThanRangeType, qncClosedRangeRangeType, qncClosedOpenRangeType}) {
    qnIntRangeArray ranges;
    ranges.append(qnIntRange(type, 100, 300));
    EXPECT_EQ(LefDefBase::getAdjustedWidth(ranges, 50), 100) << type;
  }

  const struct {
    qnPhysicalLayer* layer;
    int width;
    int wrongDir;
    int adjusted;
  } adjusts[] = {
      {m1, 100, 0, 150},  // the width table
      {m1, 100, 1, 300},  // the wrong-direction width before the table
      {m1, 350, 1, 350}, {m2, 201, 0, 201},
      {m2, 201, 1, 600},  // no wrong-direction width (asked before): the span-length table
      {v1, 50, 1, 50},   {nullptr, 50, 1, 50},
  };
  base.getWrongDirRoutingWidth(m2, 0);
  for (const auto& a : adjusts)
    EXPECT_EQ(base.adjustRoutingWidth(a.layer, a.width, a.wrongDir), a.adjusted) << a.width << " " << a.wrongDir;
}

TEST_F(Routing, RoutingWidthsAcrossAndAlongTheLayerDirection) {
  struct Row {
    qnConstraintGroup* g;
    unsigned layer;
    int dir;
    int perpendicular;
    int width;
  };
  const Row rows[] = {
      {defaults, kM1, cEastDirection, 0, 150},   // along: the width table
      {defaults, kM1, cNorthDirection, 0, 300},  // across: the wrong-direction width
      {defaults, kM1, cNorthDirection, 1, 150},
      {defaults, kM1, cEastDirection, 1, 300},
      {defaults, kM1, cNorthEastDirection, 0, 300},  // diagonal wires cross a horizontal layer
      {defaults, kM1, cWestDirection, 0, 150},
      {defaults, kM1, cSouthEastDirection, 0, 300},
      {defaults, kM1, -2, 0, 300},
      {defaults, kM1, cNorthDirection, 2, 150},
      // A horizontal wire on a vertical layer without tables: the wider
      // wrong-direction width; with perpendicular the layer width.
      {defaults, kM2, cEastDirection, 0, 500},
      {defaults, kM2, cEastDirection, 1, 201},
      {defaults, kM2, cNorthDirection, 0, 201},
      {defaults, kM2, cSouthDirection, 1, 500},
      {defaults, kM2, cNorthWestDirection, 0, 201},
      // Neither horizontal nor vertical: the layer width unchanged.
      {defaults, kV1, cEastDirection, 0, 50},
      {defaults, kV1, cNorthDirection, 0, 50},
      {ndr, kM1, cEastDirection, 0, 250},
      {ndr, kM1, cNorthDirection, 0, 300},
      {ndr, kM2, cNorthDirection, 0, 201},
  };
  for (int pass = 0; pass < 2; ++pass) {
    for (const Row& r : rows) {
      EXPECT_EQ(base.getRoutingWidth(r.g, r.layer, static_cast<DirectionEnum>(r.dir), r.perpendicular), r.width)
          << nameOf(r.g) << " " << r.layer << " " << r.dir << " " << r.perpendicular;
    }
  }
  EXPECT_EQ(printed(), "");
  EXPECT_EQ(base.routingWidths.getGroup(), ndr);

  // A layer the technology lacks: a warning and the layer width, remembered
  // with the other widths of the group.
  EXPECT_EQ(base.getRoutingWidth(defaults, kNoLayer, cEastDirection, 0), 77);
  EXPECT_EQ(printed(),
            "WARNING: (QNLEFDEF-50024): The layer 99 was not found. The geometry was ignored. Verify that the "
            "technology data contains the correct layer definitions.\n");
  EXPECT_EQ(base.getRoutingWidth(defaults, kNoLayer, cEastDirection, 0), 77);
  EXPECT_EQ(printed(), "");

  // Hits answer from the cache of the group asked last.
  bump(qncMinWidth, 1000);
  EXPECT_EQ(base.getRoutingWidth(defaults, kNoLayer, cEastDirection, 0), 77);
  EXPECT_EQ(base.getRoutingWidth(ndr, kM1, cEastDirection, 0), 1160);
}

TEST(RoutingWidthCache, HoldsTheWidthsOfOneGroup) {
  RoutingWidthCache cache;
  const auto* g1 = reinterpret_cast<const qnConstraintGroup*>(0x1000);
  const auto* g2 = reinterpret_cast<const qnConstraintGroup*>(0x2000);
  int width = -1;
  EXPECT_FALSE(cache.getCached(nullptr, 1, cEastDirection, 0, width));
  cache.addCached(g1, 1, cEastDirection, 0, 10);
  cache.addCached(g1, 1, cEastDirection, 0, 20);  // the first width stays
  cache.addCached(g1, 0xFFFFFFFF, cNorthDirection, 1, 30);
  cache.addCached(g1, 1, cNorthDirection, 0, 40);
  cache.addCached(g1, 1, cEastDirection, 1, 50);
  const struct {
    unsigned layer;
    DirectionEnum dir;
    int perpendicular;
    int width;  // -1: absent
  } keys[] = {
      {1, cEastDirection, 0, 10}, {0xFFFFFFFF, cNorthDirection, 1, 30}, {1, cNorthDirection, 0, 40},
      {1, cEastDirection, 1, 50}, {1, cNorthDirection, 1, -1},          {2, cEastDirection, 0, -1},
  };
  for (const auto& k : keys) {
    width = -1;
    EXPECT_EQ(cache.getCached(g1, k.layer, k.dir, k.perpendicular, width), k.width >= 0) << k.layer << k.dir;
    EXPECT_EQ(width, k.width) << k.layer << " " << k.dir << " " << k.perpendicular;
    EXPECT_FALSE(cache.getCached(g2, k.layer, k.dir, k.perpendicular, width));
  }
  EXPECT_EQ(cache.getNumCached(), 4u);
  // Another group drops every width of the first.
  cache.addCached(g2, 1, cEastDirection, 0, 60);
  EXPECT_EQ(cache.getGroup(), g2);
  EXPECT_EQ(cache.getNumCached(), 1u);
  EXPECT_FALSE(cache.getCached(g1, 1, cEastDirection, 0, width));
  EXPECT_TRUE(cache.getCached(g2, 1, cEastDirection, 0, width));
  EXPECT_EQ(width, 60);
  cache.clear();
  EXPECT_EQ(cache.getGroup(), g2);
  EXPECT_EQ(cache.getNumCached(), 0u);

  // The order of keys: layer number as unsigned, then direction, then the flag.
  using Key = RoutingWidthCache::Key;
  EXPECT_TRUE((Key{1, cWestDirection, 1} < Key{0xFFFFFFFF, cEastDirection, 0}));
  EXPECT_TRUE((Key{1, cEastDirection, 1} < Key{1, cNorthDirection, 0}));
  EXPECT_TRUE((Key{1, cEastDirection, 0} < Key{1, cEastDirection, 1}));
  EXPECT_FALSE((Key{1, cEastDirection, 0} < Key{1, cEastDirection, 0}));
}

TEST_F(Routing, InitEmptiesOnlyThePerRunCaches) {
  // Fill every cache.
  EXPECT_EQ(base.getLayerWidth(defaults, kM1), 100);
  EXPECT_EQ(base.getLayerExt(defaults, kM1), 40);
  EXPECT_EQ(base.getWrongDirRoutingWidth(m1, 0), 300);
  EXPECT_EQ(rangesText(base.getRoutingWidthTable(m1, 0)), ">=150 >=250 ");
  EXPECT_EQ(base.getRoutingWidth(defaults, kM1, cEastDirection, 0), 150);
  EXPECT_EQ(base.getLayerDirection(v1), qncDiag45PrefRoutingDir);
  EXPECT_EQ(base.getLayerDirection(m2), qncVerticalPrefRoutingDir);
  base.warnOnce(LefDefError(50024, "X"), "X");
  base.addLayerStringProp("LEF58_TYPE");
  EXPECT_EQ(base.defaultRuleGroup, defaults);
  printed();

  bump(qncMinWidth, 1);
  bump(qncMinWireExtension, 1);
  bump(qncPreferredRoutingDirection, 1);
  m2->setPrefRoutingDir(qncHorizontalPrefRoutingDir);
  // Within the run every value stands as first read.
  EXPECT_EQ(base.getLayerWidth(defaults, kM1), 100);
  EXPECT_EQ(base.getLayerExt(defaults, kM1), 40);
  EXPECT_EQ(base.getLayerDirection(v1), qncDiag45PrefRoutingDir);
  EXPECT_EQ(base.getLayerDirection(m2), qncVerticalPrefRoutingDir);
  base.init();
  EXPECT_EQ(base.tech, nullptr);
  EXPECT_EQ(base.lib, nullptr);
  EXPECT_EQ(base.design, nullptr);
  EXPECT_EQ(base.defaultRuleGroup, nullptr);
  EXPECT_EQ(base.options, &options);
  EXPECT_EQ(base.routingWidths.getNumCached(), 0u);
  EXPECT_NE(base.findProp("LEF58_TYPE", cLayerObjectType), nullptr);

  base.tech = tech;
  EXPECT_EQ(base.getLayerWidth(defaults, kM1), 101);
  EXPECT_EQ(base.getLayerExt(defaults, kM1), 41);
  EXPECT_EQ(base.getLayerDirection(v1), qncDiag135PrefRoutingDir);
  EXPECT_EQ(base.getLayerDirection(m2), qncHorizontalPrefRoutingDir);
  // Kept for the translator's life.
  EXPECT_EQ(base.getWrongDirRoutingWidth(m1, 0), 300);
  EXPECT_EQ(rangesText(base.getRoutingWidthTable(m1, 0)), ">=150 >=250 ");
  base.warnOnce(LefDefError(50024, "X"), "X");
  EXPECT_EQ(printed(), "");
}

TEST_F(Routing, ParameterTablesByDefinitionName) {
  const char* const name = "lefDefTestWidthPairs";
  qnConstraintParamDef* def = qnConstraintParamDef::find(name);
  if (!def) def = qnConstraintParamDef::create(name, qncIntDualIntArrayTblValueType);
  qnDualIntArray pairs;
  pairs.append(qnDualInt(1, 2));
  qnIntDualIntArrayTbl stored(1, "widths");
  stored.setHeader(0, 100);
  stored.setValue(0, pairs);
  qnConstraintParam* p = qnConstraintParam::create(def, qnIntDualIntArrayTblValue::create(tech, stored));
  qnConstraint* holder = addInt(foundry, kM1, qncMinSpacing, 1, {intParam(tech, qncWidth, 3), p});
  qnConstraint* other = addInt(foundry, kM1, qncMinSpacing, 2, {intParam(tech, qncWidth, 3)});
  qnConstraint* wrongClass =
      addInt(foundry, kM1, qncMinSpacing, 3, {qnConstraintParam::create(def, qnIntValue::create(tech, 5))});

  using Get = qnConstraintParam* (*)(const qnConstraint*, const qnString&, qnIntDualIntArrayTbl&);
  const Get get = &LefDefBase::get<qnIntDualIntArrayTblValue, qnIntDualIntArrayTbl>;
  qnIntDualIntArrayTbl table;
  EXPECT_EQ(get(holder, name, table), p);
  EXPECT_TRUE(table == stored);
  const struct {
    const qnConstraint* c;
    const char* paramName;
  } misses[] = {{holder, "lefDefTestNoSuchParam"}, {other, name}, {wrongClass, name}, {nullptr, name}};
  for (const auto& m : misses) {
    qnIntDualIntArrayTbl untouched;
    EXPECT_EQ(get(m.c, m.paramName, untouched), nullptr) << m.paramName;
    EXPECT_EQ(untouched.getNumItems(), 0u);
  }
}
