// Conflicts between the technologies of a graph, told to the observers of
// qnVersionedObserver<qnTech, 2>: what is reported, in which order, when,
// and what a failing observer does to the others.

#include "techTestSupport.h"

using namespace Quillon_4;
using namespace qnTechTest;

namespace {

class Conflicts : public TechFixture {};

std::string libOf(const qnObject* o) {
  const qnObject* db = o ? o->getDatabase() : nullptr;
  if (!db || db->getType() != qncTechType) return "?";
  qnString text;
  static_cast<const qnTech*>(db)->getLibName(qnNativeNS(), text);
  return str(text);
}

std::string nameOf(const qnObject* o) {
  switch (qnUInt4(o->getType())) {
    case qncPhysicalLayerType:
    case qncDerivedLayerType:
    case qncSizedLayerType:
      return str(static_cast<const qnLayer*>(o)->getName());
    case qncPurposeType:
      return str(static_cast<const qnPurpose*>(o)->getName());
    case qncScalarSiteDefType:
    case qncArraySiteDefType:
      return str(static_cast<const qnSiteDef*>(o)->getName());
    case qncStdViaDefType:
    case qncCustomViaDefType:
      return str(static_cast<const qnViaDef*>(o)->getName());
    case qncStdViaVariantType:
    case qncCustomViaVariantType:
      return str(static_cast<const qnViaVariant*>(o)->getName());
    case qncViaSpecType: {
      auto* s = static_cast<const qnViaSpec*>(o);
      return "(" + num(s->getLayer1Num()) + "," + num(s->getLayer2Num()) + ")";
    }
    case qncAnalysisLibType:
      return str(static_cast<const qnAnalysisLib*>(o)->getName());
    case qncConstraintGroupType:
      return str(static_cast<const qnConstraintGroup*>(o)->getName());
    default:
      return str(static_cast<const qnConstraint*>(o)->getName());
  }
}

std::string libs(const qnTechArray& techs) {
  std::string out;
  for (qnTech* t : techs) out += " " + libOf(t);
  return out;
}

// Every call, as one line naming the objects by library and name.
class Recorder : public qnVersionedObserver<qnTech, 2u> {
 public:
  explicit Recorder(qnUInt4 priority = 1) : qnVersionedObserver(priority) {}
  std::vector<std::string> calls;

  void onConflict(qnTech* tech, qnTechConflictType type, const qnArray<qnObject*>& objects) override {
    std::string line = "conflict " + libOf(tech) + " " + type.getName() + ":";
    for (qnObject* o : objects) line += " " + libOf(o) + "/" + nameOf(o);
    calls.push_back(line);
  }
  void onClearanceMeasureConflict(const qnTechArray& techs) override { calls.push_back("clearance" + libs(techs)); }
  void onDefaultManufacturingGridConflict(const qnTechArray& techs) override {
    calls.push_back("grid" + libs(techs));
  }
  void onGateGroundedConflict(const qnTechArray& techs) override { calls.push_back("gate" + libs(techs)); }
  void onDBUPerUUConflict(const qnTechArray& techs, const qnViewType* vt) override {
    calls.push_back("dbu " + str(vt->getName()) + libs(techs));
  }
  void onUserUnitsConflict(const qnTechArray& techs, const qnViewType* vt) override {
    calls.push_back("units " + str(vt->getName()) + libs(techs));
  }
  void onProcessFamilyConflict(const qnTechArray& techs) override { calls.push_back("family" + libs(techs)); }
  void onExcludedLayerConflict(qnTech* tech, const qnPhysicalLayer* layer, const qnLayer* other) override {
    calls.push_back("excluded " + libOf(tech) + " " + libOf(layer) + "/" + nameOf(layer) + " " + libOf(other) + "/" +
                    nameOf(other));
  }
};

qnViaParam viaParams() {
  qnViaParam p;
  p.setCutLayer(2);
  p.setCutWidth(1);
  p.setCutHeight(1);
  return p;
}

qnViaParam variantParams(const qnStdViaDef* def, qnUInt4 cols, qnUInt4 rows) {
  qnViaParam p;
  def->getParams(p);
  if (cols) p.setCutColumns(cols);
  if (rows) p.setCutRows(rows);
  p.setAllNonDefault();
  return p;
}

qnParamArray cuts() {
  qnParamArray a;
  a.append(qnParam("Cuts", "0"));
  return a;
}

qnViaDefArrayValue* listOf(qnTech* tech, qnViaDef* def) {
  qnViaDefArray a;
  a.append(def);
  return qnViaDefArrayValue::create(tech, a);
}

void constraint(qnTech* tech, qnUInt4 simpleType) {
  qnConstraintGroupMem::create(tech->getFoundryRules(),
                               qnSimpleConstraint::create(qnSimpleConstraintDef::get(simpleType),
                                                          qnIntValue::create(tech, 1), true, nullptr, "const1"));
}

// The base and incremental technologies of the conflict test case, then the
// base changed so that it clashes with the incremental one; both saved and
// unloaded.
void buildHierarchy() {
  qnTech* base = TechFixture::newTech("base");
  qnTech* incr = TechFixture::newTech("incr");
  setRefs(incr, {base});
  // The base data.
  qnPhysicalLayer* m1 = qnPhysicalLayer::create(base, "Metal1", 1, qncOtherMaterial, 0xFFFFFFFFu);
  qnPhysicalLayer::create(base, "Via1", 2, qncOtherMaterial, 0xFFFFFFFFu);
  qnPhysicalLayer* m2 = qnPhysicalLayer::create(base, "Metal2", 3, qncOtherMaterial, 0xFFFFFFFFu);
  qnStdViaDef::create(base, "VIA1_A", m1, m2, viaParams());
  qnScalarName lib;
  base->getLibName(lib);
  qnCustomViaDef::create(base, "VIA2", lib, nm("VIA2"), nm("via"), m1, m2);
  // The incremental data, on the base's layers and definitions.
  m1 = qnPhysicalLayer::find(incr, "Metal1");
  m2 = qnPhysicalLayer::find(incr, "Metal2");
  auto* via1a = static_cast<qnStdViaDef*>(qnViaDef::find(incr, "VIA1_A"));
  auto* via2 = static_cast<qnCustomViaDef*>(qnViaDef::find(incr, "VIA2"));
  qnPhysicalLayer::create(incr, "Metal3", 4);
  qnPhysicalLayer::create(incr, "Metal1X", 11);
  qnDerivedLayer::create(incr, "M1M2", 12, m1, m2, qnDerivedLayerDef::get(qncAndLayerOp));
  qnPurpose::create(incr, "purpose1", 1024);
  qnScalarSiteDef::create(incr, "site1", qncCoreSiteDefType, 100, 2610);
  constraint(incr, 6);
  qnStdViaDef::create(incr, "VIA1_B", m1, m2, viaParams());
  qnViaSpec::create(incr, m1, m2, listOf(incr, via1a));
  qnAnalysisLib::create(incr, "analysisLib", "format", "filename");
  qnConstraintGroup::create(incr, "cGroup1", false);
  qnStdViaVariant::create(incr, "VIA1_2cut", via1a, variantParams(via1a, 2, 0));
  qnStdViaVariant::create(incr, "VIA1_4cut_A", via1a, variantParams(via1a, 2, 2));
  qnCustomViaVariant::create(incr, "VIA2_2cut_A", via2, cuts());
  const qnViewType* vt = maskLayout();
  incr->setClearanceMeasure(qncMaxXYClearanceMeasure);
  incr->setDefaultManufacturingGrid(10);
  incr->setGateGrounded(true);
  incr->setUserUnits(vt, qncCentimeterUserUnits);
  incr->setDBUPerUU(vt, 2000);
  incr->setProcessFamily("cmos065");
  incr->save();
  incr->close();
  base->save();
  base->close();

  // The base changed to clash: objects, attributes, an excluded layer.
  base = qnTech::open(nm("base"), 'a');
  m1 = qnPhysicalLayer::find(base, "Metal1");
  m2 = qnPhysicalLayer::find(base, "Metal2");
  via1a = static_cast<qnStdViaDef*>(qnViaDef::find(base, "VIA1_A"));
  via2 = static_cast<qnCustomViaDef*>(qnViaDef::find(base, "VIA2"));
  qnPhysicalLayer::create(base, "Metal3", 5);
  qnPhysicalLayer::create(base, "Metal4", 4);
  qnDerivedLayer::create(base, "M2M1", 21, m1, m2, qncAndLayerOp);
  qnPurpose::create(base, "purpose1", 1025);
  qnPurpose::create(base, "purpose2", 1024);
  qnScalarSiteDef::create(base, "site1", qncCoreSiteDefType, 100, 2610);
  qnStdViaDef::create(base, "VIA1_B", m1, m2, viaParams());
  qnViaSpec::create(base, m1, m2, listOf(base, via1a));
  qnAnalysisLib::create(base, "analysisLib", "format", "filename");
  constraint(base, 8);
  qnConstraintGroup::create(base, "cGroup1", false);
  qnStdViaVariant::create(base, "VIA1_2cut", via1a, variantParams(via1a, 0, 2));
  qnStdViaVariant::create(base, "VIA1_4cut_B", via1a, variantParams(via1a, 2, 2));
  qnCustomViaVariant::create(base, "VIA2_2cut_B", via2, cuts());
  base->setClearanceMeasure(qnTech::getDefaultClearanceMeasure());
  base->setDefaultManufacturingGrid(qnTech::getDefaultDefaultManufacturingGrid());
  base->setGateGrounded(qnTech::getDefaultIsGateGrounded());
  base->setUserUnits(vt, qnTech::getDefaultUserUnits(vt));
  base->setDBUPerUU(vt, qnTech::getDefaultDBUPerUU(vt));
  base->setProcessFamily("cmos090");
  qnLayerNameArray excluded;
  excluded.append("Metal1X");
  m1->setExcludedLayers(excluded);
  base->save();
  base->close();
}

// What opening "incr" reports, in order.
const std::vector<std::string> kHierarchyCalls = {
    "conflict incr Layer Number: incr/Metal3 base/Metal3",
    "conflict incr Layer Name: incr/Metal3 base/Metal4",
    "conflict incr Derived Layer: incr/M1M2 base/M2M1",
    "conflict incr Purpose Number: incr/purpose1 base/purpose1",
    "conflict incr Purpose Name: incr/purpose1 base/purpose2",
    "conflict incr Site Definition: incr/site1 base/site1",
    "conflict incr Via Definition: incr/VIA1_B base/VIA1_B",
    "conflict incr Via Specification: incr/(1,3) base/(1,3)",
    "conflict incr Analysis Lib: incr/analysisLib base/analysisLib",
    "conflict incr Constraint: incr/const1 base/const1",
    "conflict incr Constraint Group: incr/cGroup1 base/cGroup1",
    "conflict incr Via Variant Name: incr/VIA1_2cut base/VIA1_2cut",
    "conflict incr Standard Via Variant: incr/VIA1_4cut_A base/VIA1_4cut_B",
    "conflict incr Custom Via Variant: incr/VIA2_2cut_A base/VIA2_2cut_B",
    "clearance incr base",
    "grid incr base",
    "gate incr base",
    "dbu maskLayout incr base",
    "units maskLayout incr base",
    "family incr base",
    "excluded base base/Metal1 incr/Metal1X",
};

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

}  // namespace

TEST(TechConflictTypes, TitleCaseNamesOfEveryType) {
  const char* names[] = {"Layer Number",     "Layer Name",       "Derived Layer",        "Purpose Number",
                         "Purpose Name",     "Site Definition",  "Via Definition",       "Via Specification",
                         "Analysis Lib",     "Constraint",       "Constraint Group",     "Via Variant Name",
                         "Standard Via Variant", "Custom Via Variant"};
  static_assert(std::size(names) == qnTechConflictType::numValues);
  for (int i = 0; i < qnTechConflictType::numValues; ++i) EXPECT_STREQ(qnTechConflictType(i).getName(), names[i]);
  EXPECT_EQ(qnTechConflictType(qncCustomViaVariantTechConflictType), 13);
  EXPECT_STREQ(qnTechConflictType(14).getName(), "");
}

TEST_F(Conflicts, TheHierarchyOfTheConflictTestGivesEveryCallInOrder) {
  buildHierarchy();
  Recorder recorder;
  qnTech* incr = qnTech::open(nm("incr"), 'a');
  ASSERT_TRUE(incr);
  EXPECT_EQ(joined(recorder.calls), joined(kHierarchyCalls));
  // Detection changes nothing.
  qnTechArray graph;
  incr->getGraph(graph);
  ASSERT_EQ(graph.getNumElements(), 2u);
  for (qnTech* t : graph) EXPECT_FALSE(t->isModified()) << libOf(t);

  // An open that only adds a reference reports nothing: the import of the
  // conflict test must close the technology before the export opens it.
  recorder.calls.clear();
  EXPECT_EQ(qnTech::open(nm("incr"), 'r'), incr);
  EXPECT_TRUE(recorder.calls.empty());
  incr->close();
  incr->close();
  ASSERT_EQ(qnTech::find(nm("incr")), nullptr);
  // The reference alone has no references: nothing.
  qnTech* base = qnTech::open(nm("base"), 'r');
  EXPECT_TRUE(recorder.calls.empty());
  incr = qnTech::open(nm("incr"), 'r');
  EXPECT_EQ(joined(recorder.calls), joined(kHierarchyCalls));
  // Setting the references compares again.
  recorder.calls.clear();
  incr->reopen('a');
  incr = qnTech::find(nm("incr"));
  recorder.calls.clear();
  setRefs(incr, {base});
  EXPECT_EQ(joined(recorder.calls), joined(kHierarchyCalls));
  recorder.calls.clear();
  setRefs(incr, {});
  EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(Conflicts, NoConflictNoCallAndADiamondReportsOnce) {
  const Diamond d;
  qnTech *a = d.a, *b = d.b, *c = d.c, *t = d.t;
  qnPhysicalLayer* m1 = qnPhysicalLayer::create(c, "M1", 1);
  qnPhysicalLayer* m2 = qnPhysicalLayer::create(c, "M2", 3);
  qnStdViaDef::create(c, "V", m1, m2, qnViaParam());
  qnPhysicalLayer::create(a, "A1", 10);
  c->setGateGrounded(true);
  a->setGateGrounded(true);  // set alike: no conflict
  Recorder recorder;
  setRefs(t, {a, b});
  EXPECT_TRUE(recorder.calls.empty());
  qnStdViaDef::create(t, "V", m1, m2, qnViaParam());
  qnConstraintGroup::create(b, "g");
  qnConstraintGroup::create(c, "g");
  b->setGateGrounded(false);
  setRefs(t, {a, b});
  // Graph order: T, A, C, B.
  EXPECT_EQ(joined(recorder.calls), "conflict T Via Definition: T/V C/V\n"
                                    "conflict T Constraint Group: C/g B/g\n"
                                    "gate A C B\n");
}

TEST_F(Conflicts, AThrowingObserverDoesNotStopTheOthers) {
  struct Thrower : qnVersionedObserver<qnTech, 2u> {
    Thrower() : qnVersionedObserver(0) {}
    void onConflict(qnTech*, qnTechConflictType, const qnArray<qnObject*>&) override {
      throw qnError(qncInvalidArgument, "observer");
    }
  };
  struct Policy : qnPolicyViolationObserver<0u> {
    std::vector<std::string> seen;
    void onException(const qnBaseObserver*, const char* name, const qnObject*) override { seen.push_back(name); }
  };
  buildHierarchy();
  Policy policy;
  Thrower thrower;
  Recorder recorder(2);
  Recorder disabled(3);
  disabled.disable();
  ASSERT_TRUE(qnTech::open(nm("incr"), 'r'));
  EXPECT_EQ(joined(recorder.calls), joined(kHierarchyCalls));
  EXPECT_TRUE(disabled.calls.empty());
  EXPECT_EQ(policy.seen, std::vector<std::string>(14, "onConflict"));
}

TEST_F(Conflicts, AnObserverCannotUnloadATechnologyItIsToldAbout) {
  struct Purger : qnVersionedObserver<qnTech, 2u> {
    qnUInt4 refused = 0;
    void onConflict(qnTech* tech, qnTechConflictType, const qnArray<qnObject*>& objects) override {
      try {
        static_cast<qnTech*>(objects[1]->getDatabase())->purge();
      } catch (const qnError& e) {
        refused = e.getMsgId();
      }
      (void)tech;
    }
  };
  buildHierarchy();
  Purger purger;
  qnTech* incr = qnTech::open(nm("incr"), 'r');
  ASSERT_TRUE(incr);
  EXPECT_EQ(purger.refused, qnUInt4(qncPurgeInNotify));
  qnTechArray graph;
  incr->getGraph(graph);
  EXPECT_EQ(graph.getNumElements(), 2u);
}
