// Technologies: life cycle, modes, attachment, references and the graph,
// attributes, and persistence of every class of the technology in "tech.db".

#include "techTestSupport.h"

#include "qnBase/qnFile.h"

#include <map>
#include <sys/stat.h>
#include <sys/wait.h>

using namespace Quillon_4;
using namespace qnTechTest;

namespace {

// Adds no state of its own to TechFixture; the name just groups the tests below. Free functions
// such as buildRoundTrip call newTech and purgeAll as static members through TechFixture::, while
// the test bodies use them unqualified.
class Tech : public TechFixture {};

// Joins the names in iteration order with a blank after every one, so expected strings end in a
// blank and an empty collection gives "". Repeated names are kept: a layer reached twice would
// show twice, which the diamond test relies on.
std::string layerNames(const qnCollection<qnLayer, qnTech>& layers) {
  std::string out;
  qnIter<qnLayer> it(layers);
  while (qnLayer* l = it.getNext()) out += str(l->getName()) + " ";
  return out;
}

// Turns a technology into the name of its library, for comparing graphs as text. t is used
// unchecked, so the null that getRefTech gives for an unbound header must not be passed in.
std::string libOf(const qnTech* t) {
  qnString text;
  t->getLibName(qnNativeNS(), text);
  return str(text);
}

}  // namespace

// The steps share state and their order counts: A gets a technology, then B, C and D get
// attachments, then B gets and loses a technology of its own, and last the attachments are taken
// apart. A step inserted in between changes what the later lookups see.
TEST_F(Tech, CreateExistsFindAndOpenThroughAttachment) {
  qnLib* a = qnLib::create(nm("A"), "A");
  qnLib* b = qnLib::create(nm("B"), "B");
  qnLib* c = qnLib::create(nm("C"), "C");
  qnLib* d = qnLib::create(nm("D"), "D");
  // The second argument sets the reach: 0 asks for the library's own technology, 1 follows
  // attachments as well. Where there is none, open answers null for both 'r' and 'a' instead of
  // throwing.
  EXPECT_FALSE(qnTech::exists(a, 0));
  EXPECT_FALSE(qnTech::exists(a, 1));
  EXPECT_EQ(qnTech::open(a, 'r'), nullptr);
  EXPECT_EQ(qnTech::open(a, 'a'), nullptr);

  qnTech* tech = qnTech::create(a);
  ASSERT_TRUE(tech);
  EXPECT_EQ(tech->getMode(), 'w');
  EXPECT_TRUE(tech->isModified());
  EXPECT_TRUE(tech->getFoundryRules());
  EXPECT_EQ(str(tech->getFoundryRules()->getName()), "qnFoundryRules");
  EXPECT_TRUE(qnTech::exists(a, 0));  // unsaved, but open
  EXPECT_EQ(thrown<qnTechError>([&] { qnTech::create(a); }), qnUInt4(qncTechExists));
  tech->save();

  // B attached to A, C attached to B (a chain), D to a library that is nowhere.
  qnTech::attach(b, nm("A"));
  qnTech::attach(c, nm("B"));
  qnTech::attach(d, nm("nowhere"));
  qnScalarName attached;
  ASSERT_TRUE(qnTech::getAttachedTechLibName(b, attached));
  EXPECT_EQ(nativeText(attached), "A");
  // A relative path, as is "A/tech.db" below: both checks depend on the working directory being
  // the one in which the libraries were created.
  EXPECT_TRUE(qnFile::exists("B/data.dm"));  // saved at once
  struct Case {
    qnLib* lib;
    bool own, any;
  };
  // find takes no reach argument and follows the chain: for C it goes over B to A and returns A's
  // object itself, not a copy. D's attachment leads nowhere, which counts as no technology and is
  // not an error.
  for (const Case& k : {Case{a, true, true}, Case{b, false, true}, Case{c, false, true}, Case{d, false, false}}) {
    EXPECT_EQ(qnTech::exists(k.lib, 0), k.own);
    EXPECT_EQ(qnTech::exists(k.lib, 1), k.any);
    EXPECT_EQ(qnTech::find(k.lib), k.any ? tech : nullptr);
  }
  EXPECT_TRUE(qnTech::exists(nm("C"), 1));
  // A library name that is not open throws, unlike an open library without a technology, which
  // answers false.
  EXPECT_EQ(thrown<qnDMError>([] { qnTech::exists(nm("unknown"), 1); }), qnUInt4(qncLibNotOpen));

  EXPECT_EQ(qnTech::open(c, 'r'), tech);  // through the chain: a reference more
  EXPECT_EQ(tech->getRefCount(), 2u);
  // Gives back the reference taken by open. The one from create remains, so tech stays loaded for
  // the checks that follow.
  tech->close();
  EXPECT_EQ(qnTech::open(d, 'r'), nullptr);

  // An own technology comes before the attachment.
  qnTech* own = qnTech::create(b);
  EXPECT_NE(own, tech);
  EXPECT_EQ(qnTech::find(b), own);
  // B's own technology was never saved, so purging it leaves B with the attachment alone. Without
  // this step exists(b, 1) would still be true after the detach.
  own->purge();
  // Detaching B is enough to blind C as well: C's attachment still names B, but B now has neither
  // a technology nor an attachment to pass on.
  qnTech::detach(b);
  EXPECT_FALSE(qnTech::getAttachedTechLibName(b, attached));
  EXPECT_FALSE(qnTech::exists(b, 1));
  EXPECT_FALSE(qnTech::exists(c, 1));  // the chain broke

  // destroy: the file and the attachment go.
  qnTech::destroy(a);
  EXPECT_FALSE(qnFile::exists("A/tech.db"));
  EXPECT_EQ(qnTech::find(a), nullptr);
  // C never had a technology of its own, so here destroy has just the attachment to remove, and
  // the missing file is no error.
  qnTech::destroy(c);
  EXPECT_FALSE(qnTech::getAttachedTechLibName(c, attached));
}

// T references A and B, and both of these reference C. Names and numbers overlap across the
// technologies: M1 is number 1 in C and number 2 in A, so the results show which technology a
// search reaches first.
TEST_F(Tech, OwnObjectsFirstAndADiamondWalkedOncePerTechnology) {
  const Diamond d;
  qnTech *a = d.a, *b = d.b, *c = d.c, *t = d.t;
  setRefs(t, {a, b});
  qnPhysicalLayer::create(c, "M1", 1);
  qnPhysicalLayer::create(c, "Cx", 30);
  qnPhysicalLayer::create(a, "M1", 2);
  qnPhysicalLayer::create(a, "Ax", 20);
  qnPhysicalLayer::create(b, "Bx", 40);
  qnPhysicalLayer::create(t, "Tx", 10);

  qnTechArray graph;
  t->getGraph(graph);
  std::string order;
  for (qnTech* g : graph) order += libOf(g) + " ";
  // The walk goes depth first, a technology before its references: T, then A, then A's reference
  // C, then B. B's reference to C adds nothing, as C has been visited.
  EXPECT_EQ(order, "T A C B ");
  // The collection does not hide layers with equal names: M1 stands here twice, from A and from C.
  // Hiding happens in find, which stops at the first match.
  EXPECT_EQ(layerNames(t->getLayers()), "Tx M1 Ax M1 Cx Bx ");  // C once
  // Here 1 restricts the result to the technology's own objects. In qnTech::exists the sense is
  // the other way round, where 0 is the narrow question.
  EXPECT_EQ(layerNames(t->getLayers(1)), "Tx ");

  struct Case {
    const char* name;
    qnUInt4 number;
    const qnTech* owner;
  };
  // Lookups take the first match in graph order. For "M1" the walk T, A, C, B meets A's layer
  // before C's, so the answer has number 2 and belongs to A.
  for (const Case& k : {Case{"M1", 2, a}, Case{"Cx", 30, c}, Case{"Bx", 40, b}, Case{"Tx", 10, t}}) {
    qnLayer* byName = qnLayer::find(t, k.name);
    ASSERT_TRUE(byName) << k.name;
    EXPECT_EQ(byName->getNumber(), k.number) << k.name;
    EXPECT_EQ(byName->getTech(), k.owner) << k.name;
    EXPECT_EQ(qnLayer::find(t, k.number), byName) << k.name;
  }
  // Searches by name and by number are independent. From T the number 1 leads to C's M1, although
  // the name M1 leads to A's, so a layer hidden by name can still be reached by number. The cast
  // gives the literal the type of a layer number.
  EXPECT_EQ(qnLayer::find(t, qnUInt4(1))->getTech(), c);  // only C has number 1
  EXPECT_EQ(qnLayer::find(b, "M1")->getTech(), c);
  EXPECT_EQ(qnLayer::find(t, "M1", 1), nullptr);  // local: the technology's own only
  EXPECT_EQ(qnPhysicalLayer::find(t, "Tx", 1)->getTech(), t);

  // Headers and the used-in side.
  EXPECT_EQ(t->getTechHeaders().getCount(), 2u);
  std::string usedIn;
  // For a header from getUsedIn, getRefTech gives the technology that does the referencing. For
  // one from getTechHeaders it gives the technology that is referenced.
  qnIter<qnTechHeader> it(c->getUsedIn());
  while (qnTechHeader* h = it.getNext()) usedIn += libOf(h->getRefTech()) + " ";
  EXPECT_EQ(usedIn, "A B ");
  EXPECT_EQ(c->getRefCount(), 3u);  // created, then held by A and by B

  // A reference that closes a loop is refused, directly or not.
  EXPECT_EQ(thrown<qnTechError>([&] { setRefs(c, {t}); }), qnUInt4(qncTechRefCycle));
  EXPECT_EQ(thrown<qnTechError>([&] { setRefs(c, {c}); }), qnUInt4(qncTechRefCycle));
  EXPECT_EQ(c->getTechHeaders().getCount(), 0u);  // refused: nothing changed
}

// An attribute is read in three steps: the technology's own setting, then that of a referenced
// technology, then a built-in default. The test goes through the steps upwards and then, by
// unsetting, down again.
TEST_F(Tech, LocalAndEffectiveAttributes) {
  qnTech* base = newTech("Base");
  qnTech* user = newTech("User");
  setRefs(user, {base});
  const qnViewType* vt = maskLayout();
  const qnViewType* hier = qnViewType::get(qncHierDesign);

  // Defaults everywhere.
  EXPECT_EQ(user->getDBUPerUU(vt), 1000u);
  EXPECT_EQ(user->getUserUnits(vt), qncMicronUserUnits);
  EXPECT_EQ(user->getClearanceMeasure(), qncEuclideanClearanceMeasure);
  EXPECT_EQ(user->getDefaultManufacturingGrid(), 0u);
  EXPECT_FALSE(user->isGateGrounded());
  qnString family;
  user->getProcessFamily(family);
  EXPECT_EQ(str(family), "");

  // The reference's settings show through where the user sets nothing.
  base->setDBUPerUU(vt, 2000);
  base->setUserUnits(vt, qncNanometerUserUnits);
  base->setClearanceMeasure(qncMaxXYClearanceMeasure);
  base->setDefaultManufacturingGrid(5);
  base->setGateGrounded(true);
  base->setProcessFamily("cmos");
  EXPECT_EQ(user->getDBUPerUU(vt), 2000u);
  // With 1 the references are left out. User has no setting of its own, so this is the default
  // 1000 and not Base's 2000.
  EXPECT_EQ(user->getDBUPerUU(vt, 1), 1000u);
  EXPECT_EQ(user->getDBUPerUU(hier), 1000u);  // per view type
  // The default reach differs between the calls: isDBUPerUUSet without a second argument looks at
  // the technology alone, while getDBUPerUU without one searches the references too. Hence false
  // here although the effective value is 2000, and true with 0.
  EXPECT_FALSE(user->isDBUPerUUSet(vt));
  EXPECT_TRUE(user->isDBUPerUUSet(vt, 0));
  EXPECT_EQ(user->getUserUnits(vt), qncNanometerUserUnits);
  EXPECT_EQ(user->getClearanceMeasure(), qncMaxXYClearanceMeasure);
  EXPECT_EQ(user->getDefaultManufacturingGrid(), 5u);
  EXPECT_FALSE(user->isDefaultManufacturingGridSet());
  EXPECT_TRUE(user->isGateGrounded());
  user->getProcessFamily(family);
  EXPECT_EQ(str(family), "cmos");

  // Own settings win; unset reads the reference's again, and 1000 without one.
  user->setDBUPerUU(vt, 4000);
  EXPECT_EQ(user->getDBUPerUU(vt), 4000u);
  user->unsetDBUPerUU(vt);
  EXPECT_EQ(user->getDBUPerUU(vt), 2000u);
  base->unsetDBUPerUU(vt);
  EXPECT_EQ(user->getDBUPerUU(vt), 1000u);
}

// Builds one object for every kind of change tried below, saves, reopens with 'r' and expects each
// change to throw the same error and leave the technology unmodified. A new modifying call in the
// library should get an entry in the list, with its object created in the first part if it needs
// one.
TEST_F(Tech, ModesReadOnlyRefusesEveryChange) {
  qnTech* tech = newTech("L");
  qnPhysicalLayer* m1 = qnPhysicalLayer::create(tech, "M1", 1, qncMetalMaterial, 0);
  qnPurpose::create(tech, "p", 1);
  qnScalarSiteDef* site = qnScalarSiteDef::create(tech, "core", qncCoreSiteDefType, 10, 20);
  qnIntValue* v = qnIntValue::create(tech, 1);
  qnLayerConstraint* c = qnLayerConstraint::create(1, qnLayerConstraintDef::get(qncMinWidth), v);
  // Membership in the foundry rules is what makes the constraint findable after the reopen, since
  // qnLayerConstraint::find searches a group.
  qnConstraintGroupMem::create(tech->getFoundryRules(), c);
  qnConstraintGroup* g = qnConstraintGroup::create(tech, "g");
  qnConstraintParam* p = qnConstraintParam::create(qnConstraintParamDef::get(qncWidth), qnIntValue::create(tech, 3));
  qnDerivedLayerParamDef* dpd = qnDerivedLayerParamDef::find("readOnlyParam");
  // The definition is registered by name for the whole process and is not part of a technology, so
  // it may still exist from an earlier run of this test in the same process. Hence find first and
  // create if that fails. For the same reason dpd stays usable after the close below.
  if (!dpd) dpd = qnDerivedLayerParamDef::create("readOnlyParam", qncIntValueType);
  qnDerivedLayerParamArray dps;
  dps.append(qnDerivedLayerParam::create(dpd, qnIntValue::create(tech, 4)));
  qnDerivedLayer::create(tech, "D1", 5, m1, nullptr, qnDerivedLayerDef::get(qncOrLayerOp), &dps);
  qnAntennaRatioArrayValue::create(tech, qnAntennaRatioValue::create(tech, false, 1, qnAntennaDiodeTbl()));
  qnValueArray elements;
  elements.append(qnStringValue::create(tech, "e"));
  qnValueArrayValue::create(tech, elements);
  qnDualInt1DTblValue::create(tech, qnInt1DTbl(), qnInt1DTbl());
  qnDualIntValue::create(tech, 1, 2);
  qnIntValue::create(tech, 9);  // held by nobody
  qnStringProp::create(m1, "prop", "x");
  tech->save();
  // Drops the one reference and so unloads the technology. The pointers m1, site, v, c, g and p
  // are dead from here on, and each is looked up again after the reopen before it is used.
  tech->close();

  tech = qnTech::open(nm("L"), 'r');
  ASSERT_TRUE(tech);
  EXPECT_EQ(tech->getMode(), 'r');
  EXPECT_EQ(qnTech::open(nm("L"), 'r'), tech);  // opened twice: the same object
  EXPECT_EQ(tech->getRefCount(), 2u);
  m1 = qnPhysicalLayer::find(tech, "M1");
  // The cast is unchecked; it holds because "core" was created above as a qnScalarSiteDef.
  site = static_cast<qnScalarSiteDef*>(qnSiteDef::find(tech, "core"));
  c = qnLayerConstraint::find(tech->getFoundryRules(), 1, qnLayerConstraintDef::get(qncMinWidth), 1);
  g = qnConstraintGroup::find(tech, "g");
  ASSERT_TRUE(m1 && site && c && g);
  v = static_cast<qnIntValue*>(c->getValue());
  qnIter<qnConstraintParam> params(tech->getConstraintParams());
  p = params.getNext();
  ASSERT_TRUE(p);
  qnIter<qnDerivedLayerParam> derivedParams(tech->getDerivedLayerParams());
  qnDerivedLayerParam* dp = derivedParams.getNext();
  ASSERT_TRUE(dp);
  // The values by class, and the one held by nobody.
  std::map<qnUInt4, qnValue*> values;
  qnValue* unowned = nullptr;
  qnIter<qnValue> valueIt(tech->getValues());
  while (qnValue* value = valueIt.getNext()) {
    // A later value of the same class replaces an earlier one. That does no harm for the five
    // classes read from the map, as one value of each was created.
    values[value->getType()] = value;
    // If several values report no owner, the last one met is kept. The changes below need a value
    // that is free to be handed to a new holder, not one in particular.
    if (!value->isOwned()) unowned = value;
  }
  ASSERT_TRUE(unowned);
  auto* ratio = static_cast<qnAntennaRatioValue*>(values[qncAntennaRatioValueType]);
  auto* ratios = static_cast<qnAntennaRatioArrayValue*>(values[qncAntennaRatioArrayValueType]);
  auto* array = static_cast<qnValueArrayValue*>(values[qncValueArrayValueType]);
  auto* dualTables = static_cast<qnDualInt1DTblValue*>(values[qncDualInt1DTblValueType]);
  auto* dual = static_cast<qnDualIntValue*>(values[qncDualIntValueType]);
  // Indexing the map with a class that is missing inserts a null pointer, so a value lost in the
  // save shows up here instead of crashing in the list below.
  ASSERT_TRUE(ratio && ratios && array && dualTables && dual);
  qnProp* prop = qnProp::find(m1, "prop");
  ASSERT_TRUE(prop);
  const qnLayerConstraintDef* width = qnLayerConstraintDef::get(qncMinWidth);
  // The entries capture by reference and run in order on the same objects. This works because all
  // of them must be refused: m1->destroy() stands early in the list, yet later entries still use
  // m1. When several entries fail, look at the first, since a change that went through can upset
  // the ones after it.
  const std::function<void()> changes[] = {
      [&] { qnPhysicalLayer::create(tech, "M2", 2); },
      [&] { m1->setMaterial(qncCutMaterial); },
      [&] { m1->setMaskNumber(3); },
      [&] { m1->setManufacturingGrid(1); },
      [&] { m1->setPrefRoutingDir(qncVerticalPrefRoutingDir); },
      [&] { m1->setExcludedLayers(qnLayerNameArray()); },
      [&] { m1->setPeakACCurrentDensity(nullptr); },
      [&] { m1->setAvgDCCurrentDensity(unowned); },
      [&] { m1->destroy(); },
      [&] { qnDerivedLayer::create(tech, "D2", 6, m1, m1, qncAndLayerOp); },
      [&] { qnDerivedLayer::create(tech, "D3", 7, m1, nullptr, qnDerivedLayerDef::get(qncOrLayerOp)); },
      [&] { qnSizedLayer::create(tech, "S1", 8, m1, qncGrowSizedLayerOp, 1); },
      [&] { qnDerivedLayerParam::create(dpd, unowned); },
      [&] { dp->setValue(unowned); },
      [&] { dp->destroy(); },
      [&] { qnPurpose::create(tech, "q", 2); },
      [&] { qnScalarSiteDef::create(tech, "s2", qncPadSiteDefType, 1, 1); },
      [&] { qnArraySiteDef::create(tech, "s3", qncPadSiteDefType, qnSitePattern()); },
      [&] { site->setSymmetricInX(true); },
      [&] { site->setSymmetricInY(true); },
      [&] { site->setSymmetricInRot(true); },
      [&] { site->destroy(); },
      [&] { qnAnalysisLib::create(tech, "a", "f", "file"); },
      [&] { qnIntValue::create(tech, 2); },
      [&] { qnValueArrayValue::create(tech, qnValueArray()); },
      [&] { qnAntennaRatioArrayValue::create(tech, nullptr); },
      [&] { qnDualInt1DTblValue::create(tech, qnInt1DTbl(), qnInt1DTbl()); },
      [&] { v->set(5); },
      [&] { v->copy(); },
      [&] { unowned->destroy(); },
      [&] { dual->set(3, 4); },
      [&] { dualTables->set(qnInt1DTbl(), qnInt1DTbl()); },
      [&] { array->set(qnValueArray()); },
      [&] { ratio->setSide(true); },
      [&] { ratio->setGate(2); },
      [&] { ratio->setDiode(qnAntennaDiodeTbl()); },
      [&] { ratios->set(qncOxide2AntennaModel, nullptr); },
      [&] { qnLayerConstraint::create(1, width, unowned); },
      [&] { qnLayerConstraint::create(1, 0, width, unowned, true); },
      [&] { qnLayerPairConstraint::create(1, 2, qnLayerPairConstraintDef::get(qncMinClearance), unowned); },
      [&] { qnSimpleConstraint::create(qnSimpleConstraintDef::get(qncMaxViaStack), unowned); },
      [&] { qnLayerArrayConstraint::create(qnLayerArray(), qnLayerArrayConstraintDef::get(0), unowned); },
      [&] { c->setValue(unowned); },
      [&] { c->setHard(false); },
      [&] { c->setName("n"); },
      [&] { c->setDescription("d"); },
      [&] { c->setParams(qnConstraintParamArray()); },
      [&] { c->destroy(); },
      [&] { qnConstraintParam::create(qnConstraintParamDef::get(qncWidth), unowned); },
      [&] { p->setValue(unowned); },
      [&] { p->copy(); },
      [&] { p->destroy(); },
      [&] { qnConstraintGroup::create(tech, "g2"); },
      [&] { qnConstraintGroup::create(tech, qnConstraintGroupDef::get(qncTaperConstraintGroupDefType), "g3", false); },
      [&] { qnConstraintGroup::create(qnConstraintGroupDef::get(qncTaperConstraintGroupDefType), m1); },
      [&] { qnConstraintGroupMem::create(g, c); },
      [&] { qnIter<qnConstraintGroupMem>(tech->getFoundryRules()->getMembers()).getNext()->destroy(); },
      [&] { g->destroy(); },
      [&] { qnStringProp::create(tech, "prop", "x"); },
      [&] { static_cast<qnStringProp*>(prop)->setValue("y"); },
      [&] { prop->destroy(); },
      [&] { tech->setDBUPerUU(maskLayout(), 100); },
      [&] { tech->unsetDBUPerUU(maskLayout()); },
      [&] { tech->setUserUnits(maskLayout(), qncMilUserUnits); },
      [&] { tech->setClearanceMeasure(qncMaxXYClearanceMeasure); },
      [&] { tech->setDefaultManufacturingGrid(5); },
      [&] { tech->setGateGrounded(true); },
      [&] { tech->setProcessFamily("x"); },
      [&] { tech->setRefs(qnTechArray()); },
      [&] { tech->save(); },
  };
  // The index in the message counts from 0 in the order of the list. It is the means to tell which
  // call was not refused, because the entries carry no names.
  for (std::size_t i = 0; i < std::size(changes); ++i)
    EXPECT_EQ(thrown<qnTechError>(changes[i]), qnUInt4(qncTechReadOnly)) << "change " << i;
  EXPECT_FALSE(tech->isModified());
  // On-demand groups are not made while read-only.
  EXPECT_EQ(tech->getDefaultConstraintGroup(), nullptr);
  EXPECT_EQ(m1->getConstraintGroup(), nullptr);

  // Close twice unloads; then 'a' opens it writable.
  tech->close();
  // find takes no reference. After the first of two closes the object is still loaded, and the
  // second close unloads it although find was called in between.
  EXPECT_EQ(qnTech::find(nm("L")), tech);
  tech->close();
  EXPECT_EQ(qnTech::find(nm("L")), nullptr);
  tech = qnTech::open(nm("L"), 'a');
  ASSERT_TRUE(tech);
  EXPECT_EQ(qnTech::open(nm("L"), 'r'), tech);
  EXPECT_EQ(tech->getMode(), 'a');  // a weaker mode keeps 'a'
}

TEST_F(Tech, AReferencedTechnologyOpenedReadOnlyRefusesChanges) {
  qnTech* base = newTech("Base");
  qnPhysicalLayer::create(base, "M1", 1);
  // Base has to be on disk before purgeAll, because User's reference is later resolved by reading
  // Base again.
  base->save();
  qnTech* user = newTech("User");
  setRefs(user, {base});
  user->save();
  purgeAll();

  // The reference resolves through the open library and is held open 'r'.
  qnLib::open(nm("Base"), "Base", "", qncSharedLibMode);
  user = qnTech::open(qnLib::open(nm("User"), "User", "", qncSharedLibMode), 'a');
  ASSERT_TRUE(user);
  qnLayer* m1 = qnLayer::find(user, "M1");
  ASSERT_TRUE(m1);
  // The mode is not passed on: User is open with 'a' while the technology it references is held
  // with 'r'. Changes are judged by the mode of the technology that owns the object, whichever way
  // the object was found.
  EXPECT_EQ(m1->getTech()->getMode(), 'r');
  EXPECT_EQ(thrown<qnTechError>([&] { static_cast<qnPhysicalLayer*>(m1)->setMaskNumber(1); }),
            qnUInt4(qncTechReadOnly));
  EXPECT_EQ(thrown<qnTechError>([&] { qnPhysicalLayer::create(m1->getTech(), "M2", 2); }), qnUInt4(qncTechReadOnly));
  // The user's own changes go through.
  EXPECT_TRUE(qnPhysicalLayer::create(user, "M2", 2));
  // Unloading the user lets the reference go.
  qnTech* base2 = m1->getTech();
  // The single reference is the one held by User, since nobody opened Base directly. When User is
  // purged it falls to 0 and Base is unloaded.
  EXPECT_EQ(base2->getRefCount(), 1u);
  user->purge();
  EXPECT_EQ(qnTech::find(nm("Base")), nullptr);
  // A referenced technology purged under its user leaves an unbound header.
  user = qnTech::open(nm("User"), 'a');
  // Opening User has loaded Base again. purge unloads it although User still holds a reference,
  // where close would merely give one reference back.
  qnTech::find(nm("Base"))->purge();
  qnIter<qnTechHeader> headers(user->getTechHeaders());
  EXPECT_FALSE(headers.getNext()->isBound());
  EXPECT_EQ(qnLayer::find(user, "M1"), nullptr);
  EXPECT_TRUE(qnPhysicalLayer::create(user, "M1", 1));
}

// Opening with 'w' a technology that is already open returns the same object with its content
// removed. Pointers to the technology stay valid, but pointers to its layers, headers or other
// objects do not.
TEST_F(Tech, OpeningForWritingEmptiesInPlace) {
  qnTech* base = newTech("Base");
  qnPhysicalLayer::create(base, "B1", 1);
  qnTech* user = newTech("User");
  setRefs(user, {base});
  qnPhysicalLayer::create(user, "U1", 2);
  user->setDBUPerUU(maskLayout(), 2000);
  // One reference from create and one held by User.
  EXPECT_EQ(base->getRefCount(), 2u);
  // The user emptied: its objects, attributes and references go.
  EXPECT_EQ(qnTech::open(nm("User"), 'w'), user);
  EXPECT_EQ(user->getLayers().getCount(), 0u);
  EXPECT_EQ(user->getTechHeaders().getCount(), 0u);
  EXPECT_FALSE(user->isDBUPerUUSet(maskLayout()));
  // Foundry rules exist in a new technology from the start, so an emptied one must have a valid
  // group again and not be left without.
  EXPECT_TRUE(user->getFoundryRules()->isValid());
  EXPECT_EQ(base->getRefCount(), 1u);
  EXPECT_EQ(base->getUsedIn().getCount(), 0u);
  // The referenced one emptied: its user still references it.
  setRefs(user, {base});
  EXPECT_EQ(qnTech::open(nm("Base"), 'w'), base);
  EXPECT_EQ(qnLayer::find(user, "B1"), nullptr);
  // Emptying Base removes what Base contains, not the links that others have to it. User's
  // reference stays bound, and B2, created afterwards, is found through it at once.
  EXPECT_EQ(base->getUsedIn().getCount(), 1u);
  qnPhysicalLayer::create(base, "B2", 3);
  EXPECT_TRUE(qnLayer::find(user, "B2"));
}

TEST_F(Tech, AnUnresolvableReferenceGivesAnUnboundHeader) {
  qnTech* base = newTech("Base");
  base->save();
  qnTech* user = newTech("User");
  setRefs(user, {base});
  user->save();
  purgeAll();
  // Done after purgeAll, so that the next open has to resolve the reference from disk and finds no
  // library. The single quotes keep a path with blanks together as one shell argument.
  std::system(("rm -rf '" + dir + "/Base'").c_str());

  user = qnTech::open(qnLib::open(nm("User"), "User", "", qncSharedLibMode), 'r');
  // A reference that cannot be resolved does not make the open fail; it leaves a header without a
  // target.
  ASSERT_TRUE(user);
  ASSERT_EQ(user->getTechHeaders().getCount(), 1u);
  qnIter<qnTechHeader> it(user->getTechHeaders());
  qnTechHeader* h = it.getNext();
  EXPECT_FALSE(h->isBound());
  EXPECT_EQ(h->getRefTech(), nullptr);
  EXPECT_EQ(h->getTech(), user);
  qnScalarName name;
  // The name of the referenced library comes from User's own file, so it can be reported although
  // Base is gone.
  h->getRefLibName(name);
  EXPECT_EQ(nativeText(name), "Base");
  qnTechArray graph;
  user->getGraph(graph);
  // The unbound header adds nothing: the graph holds User alone, and attributes fall through to
  // their defaults, here 1000.
  EXPECT_EQ(graph.getNumElements(), 1u);
  EXPECT_EQ(user->getDBUPerUU(maskLayout()), 1000u);
}

// setRefs refuses a loop in memory, so the loop has to be put together from files saved at
// different times. The purges in between matter, because each stage must start from what is on
// disk.
TEST_F(Tech, ACycleOfReferencesMadeOfSeparateFilesIsCut) {
  // B references A, saved; then A references a B without references, saved;
  // then B's first file is put back: each file names the other.
  qnTech* a = newTech("A");
  a->save();
  qnTech* b = newTech("B");
  setRefs(b, {a});
  b->save();
  const std::string bRefersToA = readFile(dir + "/B/tech.db");
  purgeAll();
  // Empties B and saves it without references. If B still referenced A, setRefs(a, ...) below
  // would throw qncTechRefCycle.
  qnTech::open(qnLib::open(nm("B"), "B", "", qncSharedLibMode), 'w')->save();
  a = qnTech::open(qnLib::open(nm("A"), "A", "", qncSharedLibMode), 'a');
  setRefs(a, {qnTech::open(nm("B"), 'r')});
  a->save();
  purgeAll();
  // The old file may go back only after purgeAll, when no loaded technology stands for it. From
  // now on A's file names B and B's file names A.
  writeFile(dir + "/B/tech.db", bRefersToA);

  qnLib::open(nm("B"), "B", "", qncSharedLibMode);
  a = qnTech::open(qnLib::open(nm("A"), "A", "", qncSharedLibMode), 'r');
  ASSERT_TRUE(a);
  qnTechArray graph;
  a->getGraph(graph);
  ASSERT_EQ(graph.getNumElements(), 2u);
  // graph[0] is A itself and graph[1] is B. Opening A reads B, which asks for A again while A is
  // still being read; that inner reference stays unbound, so A reaches B but B does not reach A.
  qnIter<qnTechHeader> back(graph[1]->getTechHeaders());
  EXPECT_FALSE(back.getNext()->isBound());  // B's reference to A, read while A was read
}

TEST_F(Tech, ATechnologyOpenedBeforeItsDirectoryBecameReadOnlyStaysUsable) {
  qnTech* tech = newTech("L");
  qnPhysicalLayer::create(tech, "M1", 1);
  tech->save();
  tech->close();
  tech = qnTech::open(nm("L"), 'a');
  ASSERT_TRUE(tech);
  const std::string file = dir + "/L/tech.db";
  const std::string before = readFile(file);
  // 0400 leaves the file readable by its owner, and 0500 leaves the directory open for lookup but
  // not for adding or replacing entries. The superuser is not bound by these bits, so the test
  // needs an ordinary user.
  chmod(file.c_str(), 0400);
  chmod((dir + "/L").c_str(), 0500);
  qnPhysicalLayer::create(tech, "M2", 2);  // the open technology still changes
  EXPECT_TRUE(qnLayer::find(tech, "M2"));
  const qnUInt4 id = thrown([&] { tech->save(); });
  // Either id is accepted, as the failure may be reported for the library or for the write. What
  // counts is the state afterwards: the file is unchanged byte for byte and the technology still
  // reports unsaved changes.
  EXPECT_TRUE(id == qncLibNotWritable || id == qncFileWriteFailed) << id;
  EXPECT_EQ(readFile(file), before);
  EXPECT_TRUE(tech->isModified());
  // And it cannot be opened for changing any more.
  tech->purge();
  EXPECT_EQ(thrown<qnDMError>([] { qnTech::open(nm("L"), 'a'); }), qnUInt4(qncLibNotWritable));
  ASSERT_TRUE(qnTech::open(nm("L"), 'r'));
}

// Enumeration numbers are kept as given, also those the enumerations do not
// name: what the technology took, its file gives back.
TEST_F(Tech, NumbersBeyondTheEnumerationsSurviveASave) {
  // Each cast below puts a bare number into an enumeration type. After the reopen the numbers are
  // compared as int, so a value that was mapped to a known one or clamped on the way would show.
  qnTech* tech = newTech("L");
  qnPhysicalLayer* m1 = qnPhysicalLayer::create(tech, "M1", 1, qnMaterial(12));
  m1->setPrefRoutingDir(qnPrefRoutingDir(6));
  qnSizedLayer::create(tech, "S1", 2, m1, qnSizedLayerOp(2), 5);
  qnPurpose::create(tech, "p", 3, qnPurposeType(10));
  qnScalarSiteDef::create(tech, "core", qnSiteDefType(2), 1, 1);
  qnConstraintGroup::create(tech, qnConstraintGroupDef::get(qncUserDefinedConstraintGroupDefType), "g", false,
                            qnConstraintGroupOperator(3));
  tech->setUserUnits(maskLayout(), qnUserUnits(6));
  tech->setClearanceMeasure(qnClearanceMeasure(2));
  // The interpolation and extrapolation numbers belong to the table, so they travel inside a
  // value, held by a constraint, held by the foundry rules. The membership is needed to find the
  // constraint again after the reopen.
  qnConstraintGroupMem::create(
      tech->getFoundryRules(),
      qnLayerConstraint::create(1, qnLayerConstraintDef::get(qncMinSpacing),
                                qnInt1DTblValue::create(tech, qnInt1DTbl(1, "width", 0, qnInterpolateType(5),
                                                                        qnExtrapolateType(3), qnExtrapolateType(4)))));
  tech->save();
  // Unloads the technology, so that the numbers checked below come from the file and not from the
  // objects created above.
  tech->close();

  tech = qnTech::open(nm("L"), 'r');
  ASSERT_TRUE(tech);
  m1 = qnPhysicalLayer::find(tech, "M1");
  EXPECT_EQ(int(m1->getMaterial()), 12);
  EXPECT_EQ(int(m1->getPrefRoutingDir()), 6);
  EXPECT_EQ(int(static_cast<qnSizedLayer*>(qnLayer::find(tech, "S1"))->getOperation()), 2);
  EXPECT_EQ(int(qnPurpose::find(tech, "p")->getPurposeType()), 10);
  EXPECT_EQ(int(qnSiteDef::find(tech, "core")->getSiteDefType()), 2);
  EXPECT_EQ(int(qnConstraintGroup::find(tech, "g")->getOperator()), 3);
  EXPECT_EQ(int(tech->getUserUnits(maskLayout())), 6);
  EXPECT_EQ(int(tech->getClearanceMeasure()), 2);
  const qnConstraint* c =
      qnLayerConstraint::find(tech->getFoundryRules(), 1, qnLayerConstraintDef::get(qncMinSpacing), 1);
  ASSERT_TRUE(c);
  const qnInt1DTbl& t = static_cast<const qnInt1DTblValue*>(c->getValue())->get();
  EXPECT_EQ(int(t.getInterpolateType()), 5);
  EXPECT_EQ(int(t.getLowerExtrapolateType()), 3);
  EXPECT_EQ(int(t.getUpperExtrapolateType()), 4);
}

TEST_F(Tech, NamesAndNumbersAreUniqueInATechnology) {
  qnTech* tech = newTech("L");
  qnPhysicalLayer::create(tech, "M1", 1);
  qnPurpose::create(tech, "p", 7);
  qnScalarSiteDef::create(tech, "core", qncCoreSiteDefType, 1, 1);
  qnAnalysisLib::create(tech, "lib", "f", "file");
  qnConstraintGroup::create(tech, "g");
  struct Case {
    std::function<void()> make;
    qnUInt4 id;
  };
  // Names and numbers are unique across all layer classes: a sized layer cannot take the name of a
  // physical one, nor a derived layer its number. A purpose number in use is reported as
  // qncTechNameTaken, while layers have an id of their own for that. "qnFoundryRules" is taken
  // without any call here, since each new technology has that group.
  const Case cases[] = {
      {[&] { qnPhysicalLayer::create(tech, "M1", 2); }, qncTechNameTaken},
      {[&] { qnSizedLayer::create(tech, "M1", 3, nullptr, qncGrowSizedLayerOp, 1); }, qncTechNameTaken},
      {[&] { qnPhysicalLayer::create(tech, "M9", 1); }, qncLayerNumberTaken},
      {[&] { qnDerivedLayer::create(tech, "D", 1, nullptr, nullptr, qncAndLayerOp); }, qncLayerNumberTaken},
      {[&] { qnPurpose::create(tech, "p", 8); }, qncTechNameTaken},
      {[&] { qnPurpose::create(tech, "q", 7); }, qncTechNameTaken},
      {[&] { qnScalarSiteDef::create(tech, "core", qncPadSiteDefType, 2, 2); }, qncTechNameTaken},
      {[&] { qnAnalysisLib::create(tech, "lib", "g", "other"); }, qncTechNameTaken},
      {[&] { qnConstraintGroup::create(tech, "g"); }, qncTechNameTaken},
      {[&] { qnConstraintGroup::create(tech, "qnFoundryRules"); }, qncTechNameTaken},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(thrown<qnTechError>(cases[i].make), cases[i].id) << i;
  qnString text;
  // If nothing is thrown, text stays empty and the comparison below fails, so no separate check is
  // needed.
  try {
    qnPhysicalLayer::create(tech, "M9", 1);
  } catch (const qnTechError& e) {
    text = e.getMsg();
  }
  EXPECT_EQ(str(text), "The layer number 1 is already used in the technology of library L.");
}

// --- persistence ------------------------------------------------------------------------------

namespace {

// The keys go in as 300, 100, 100, 0: descending, with one key twice and different values for it.
// Saving must not sort or merge the rows.
qnInt1DTbl unsortedTable() {
  qnInt1DTbl t(0, "width", 7, qncSnapDownInterpolateType, qncLinearExtrapolateType, qncSnapExtrapolateType);
  for (auto [k, v] : {std::pair{300, 3}, {100, 1}, {100, 2}, {0, 9}}) t.append(k, v);
  return t;
}

// Row headers descend and a column header repeats, as in the table above. Cell (i, j) holds 10 * i
// + j, so (0, 1) is 1 and (1, 2) is 12; all six values differ, and a mix-up of rows and columns
// would be visible.
qnInt2DTbl unsortedTable2D() {
  qnInt2DTbl t(2, 3, "width", "length", 5, qncSnapDownExclusiveInterpolateType, qncLinearInterpolateType);
  const int rows[] = {40, 10};
  const int cols[] = {-1, 30, 30};
  for (qnUInt4 i = 0; i < 2; ++i) t.setRowHeader(i, rows[i]);
  for (qnUInt4 j = 0; j < 3; ++j) t.setColHeader(j, cols[j]);
  for (qnUInt4 i = 0; i < 2; ++i)
    for (qnUInt4 j = 0; j < 3; ++j) t.setValue(i, j, int(10 * i + j));
  return t;
}

qnByteArray bytesOf(std::initializer_list<qnByte> list) {
  qnByteArray a;
  for (qnByte b : list) a.append(b);
  return a;
}

// One object of every class of the technology, with links of every kind.
void fillEveryClass(qnTech* tech, qnTech* base) {
  // The caller has to provide an empty, writable tech and a base that already holds the via
  // definition "BASEVIA" and the group "baseRules"; both are looked up below and used without a
  // check.
  const qnViewType* vt = maskLayout();
  tech->setDBUPerUU(vt, 2000);
  tech->setUserUnits(vt, qncNanometerUserUnits);
  tech->setClearanceMeasure(qncMaxXYClearanceMeasure);
  tech->setDefaultManufacturingGrid(5);
  tech->setGateGrounded(true);
  tech->setProcessFamily("cmos065");
  // Has to come before the vias: the search for "BASEVIA" starts at tech and reaches the base
  // through this reference.
  setRefs(tech, {base});

  qnPhysicalLayer* m1 = qnPhysicalLayer::create(tech, "M1", 1, qncMetalMaterial, 0);
  m1->setManufacturingGrid(5);
  m1->setPrefRoutingDir(qncHorizontalPrefRoutingDir);
  qnLayerNameArray excluded;
  excluded.append("X1");
  excluded.append("X2");
  m1->setExcludedLayers(excluded);
  m1->setPeakACCurrentDensity(qnFltValue::create(tech, 1.5f));
  m1->setAvgDCCurrentDensity(qnIntFltTblValue::create(tech, qnIntFltTbl(1, "width", 2.5f)));
  qnPhysicalLayer* v1 = qnPhysicalLayer::create(tech, "V1", 2, qncCutMaterial, 1);
  qnPhysicalLayer* m2 = qnPhysicalLayer::create(tech, "M2", 3, qncMetalMaterial, 2);
  qnDerivedLayer::create(tech, "D1", 10, m1, m2, qncXorLayerOp);
  qnDerivedLayerParamDef* dpd = qnDerivedLayerParamDef::find("roundTripParam");
  // Definitions made by name live as long as the process, and several tests build this technology,
  // so from the second time on the definition is found and not created. The same holds for
  // "roundTripWidth" and "roundTripSpec".
  if (!dpd) dpd = qnDerivedLayerParamDef::create("roundTripParam", qncIntValueType);
  qnDerivedLayerParamArray dps;
  dps.append(qnDerivedLayerParam::create(dpd, qnIntValue::create(tech, 4)));
  dps.append(qnDerivedLayerParam::create(dpd, qnBooleanValue::create(tech, true)));
  qnDerivedLayer::create(tech, "D2", 11, m1, nullptr, qnDerivedLayerDef::get(qncOrLayerOp), &dps);
  qnSizedLayer::create(tech, "S1", 12, v1, qncShrinkSizedLayerOp, 25);
  qnPurpose::create(tech, "pin1", 1000, qncPinPurposeType);

  qnScalarSiteDef::create(tech, "core", qncCoreSiteDefType, 190, 1710, true, false, true);
  qnSitePattern pattern;
  pattern.append(qnSiteRef("core", qnTransform(0, 0, qncR0)));
  pattern.append(qnSiteRef("core", qnTransform(380, 0, qncMY)));
  qnArraySiteDef::create(tech, "pair", qncPadSiteDefType, pattern);
  qnAnalysisLib::create(tech, "alib", "format", "file.lib", "", "view");

  // Values of every class, most held by constraints of every kind.
  qnConstraintGroup* foundry = tech->getFoundryRules();
  qnUInt4 layer = 100;
  // Gives a value an owner by wrapping it in a layer constraint that joins the foundry rules. The
  // number goes up with each call, 100 for the first value and 101 for the next, so the
  // constraints stay distinct. No layers with these numbers are created; the constraint stores the
  // number alone.
  auto hold = [&](qnValue* v) {
    qnConstraintGroupMem::create(foundry, qnLayerConstraint::create(layer++, qnLayerConstraintDef::get(200 - 1), v));
  };
  hold(qnBooleanValue::create(tech, true));
  hold(qnLayerArrayValue::create(tech, [] {
    qnLayerArray a;
    a.append(3);
    a.append(1);
    return a;
  }()));
  hold(qnInt1DTblValue::create(tech, unsortedTable()));
  hold(qnFlt1DTblValue::create(tech, qnFlt1DTbl(2, "f", 0.5f)));
  hold(qnInt2DTblValue::create(tech, unsortedTable2D()));
  hold(qnFlt2DTblValue::create(tech, qnFlt2DTbl(1, 2, "r", "c", 0.25f)));
  hold(qnFltIntFltTblValue::create(tech, qnFltIntFltTbl(2, 1, "r", "c", 1.25f)));
  hold(qnDualIntValue::create(tech, 50, 10));
  qnInt1DTbl second = unsortedTable();
  // The new name tells the two otherwise equal tables of the pair apart, so that a swap would not
  // go unnoticed.
  second.setName("second");
  hold(qnDualInt1DTblValue::create(tech, unsortedTable(), second));
  qnBoxArray boxes;
  boxes.append(qnBox(0, 0, 10, 20));
  boxes.append(qnBox(-5, -5, 5, 5));
  hold(qnBoxArrayValue::create(tech, boxes));
  qnValueArray elements;
  elements.append(qnIntValue::create(tech, 8));
  // Null elements hold their place: the array has four entries, the second and the last of them
  // null. Dropping nulls, or stopping at the last one that is set, would change its length.
  elements.append(nullptr);
  elements.append(qnStringValue::create(tech, "inner"));
  elements.append(nullptr);
  hold(qnValueArrayValue::create(tech, elements));
  hold(qnLayerValue::create(tech, 3));
  qnAntennaDiodeTbl diode(0, "diode", 0.0f);
  diode.append(20, 1.5f);
  diode.append(10, 2.5f);
  hold(qnAntennaRatioValue::create(tech, true, 3.5f, diode));
  hold(qnAntennaRatioArrayValue::create(tech, qnAntennaRatioValue::create(tech, false, 1, diode), nullptr,
                                        qnAntennaRatioValue::create(tech, true, 2, diode)));
  // 2 to the power of 40 does not fit in 32 bits, so a value cut to that width would come back as
  // 0. The lower bound of 2 to the power of 35 further down does the same for the range.
  hold(qnUInt8Value::create(tech, 1ull << 40));
  qnIntDualIntArrayTbl dualTable(0, "width", qnDualIntArray());
  qnDualIntArray pairs;
  pairs.append(qnDualInt(50, 10));
  pairs.append(qnDualInt(0, 0));
  dualTable.append(0, pairs);
  // A second row with the key 0, this time with an empty array. Both rows have to come back, the
  // empty one as well.
  dualTable.append(0, qnDualIntArray());
  hold(qnIntDualIntArrayTblValue::create(tech, dualTable));
  hold(qnIntRangeValue::create(tech, qnIntRange(qncOpenClosedRangeType, -3, 7)));
  hold(qnUInt8RangeValue::create(tech, qnUInt8Range(qncGreaterThanRangeType, 1ull << 35, 0)));
  // Lies above the largest signed 32-bit number: read back as signed it would be -15 and not
  // 4294967281.
  hold(qnPurposeValue::create(tech, 0xFFFFFFF1u));
  hold(qnStringValue::create(tech, "text"));
  qnIntRangeArray ranges;
  ranges.append(qnIntRange(qncClosedRangeRangeType, 200, 200));
  ranges.append(qnIntRange(qncLessThanRangeType, 0, 100));
  hold(qnIntRangeArrayValue::create(tech, ranges));
  qnIntRangeArray1DTbl rangeTable(0, "t", ranges);
  rangeTable.append(5, ranges);
  rangeTable.append(1, qnIntRangeArray());
  hold(qnIntRangeArray1DTblValue::create(tech, rangeTable));
  hold(qnIntRangeArray2DTblValue::create(tech, qnIntRangeArray2DTbl(1, 2, "r", "c", ranges)));
  qnIntValue::create(tech, 42);  // held by nobody

  // Constraints of every kind, with parameters in a chosen order.
  qnConstraintParamDef* userDef = qnConstraintParamDef::find("roundTripWidth");
  if (!userDef) userDef = qnConstraintParamDef::create("roundTripWidth", qncIntValueType);
  qnConstraintParamArray list;
  list.append(qnConstraintParam::create(qnConstraintParamDef::get(qncDistance), qnIntValue::create(tech, 11)));
  list.append(qnConstraintParam::create(userDef, qnIntValue::create(tech, 12)));
  qnLayerConstraint* spacing =
      qnLayerConstraint::create(1, qnLayerConstraintDef::get(qncMinSpacing), qnIntValue::create(tech, 140), true, list);
  // Puts the parameters in the order 12, 11 while they were created as 11, 12. The order of the
  // list therefore has to be stored with the constraint and cannot be derived from the order in
  // which the parameters were made.
  qnConstraintParamArray reversed;
  reversed.append(list[1]);
  reversed.append(list[0]);
  spacing->setParams(reversed);
  spacing->setDescription("spacing of M1");
  // 1000 is the number given to the purpose "pin1" above.
  qnLayerConstraint* withPurpose = qnLayerConstraint::create(1, 1000, qnLayerConstraintDef::get(qncMinWidth),
                                                             qnIntValue::create(tech, 100), false, nullptr);
  qnLayerPairConstraint* enclosure = qnLayerPairConstraint::create(
      3, 2, qnLayerPairConstraintDef::get(qncMinDualExtension), qnDualIntValue::create(tech, 1, 2), false);
  qnSimpleConstraint* vias = qnSimpleConstraint::create(qnSimpleConstraintDef::get(qncMaxViaStack),
                                                        qnIntValue::create(tech, 4), true, nullptr, "const1");
  qnLayerArray arrayLayers;
  // The layers are given as 3, 1, 2, an order that sorting would lose.
  arrayLayers.append(3);
  arrayLayers.append(1);
  arrayLayers.append(2);
  qnLayerArrayConstraint* arrayConstraint =
      qnLayerArrayConstraint::create(arrayLayers, qnLayerArrayConstraintDef::get(0), qnBooleanValue::create(tech, 1));
  qnConstraintParam::create(qnConstraintParamDef::get(qncLength), qnIntValue::create(tech, 13));  // unowned

  // Groups: foundry members, a named group inside it, a group of a created
  // definition, on-demand groups with members, a group of the base.
  qnConstraintGroupMem::create(foundry, spacing, 0);
  qnConstraintGroupMem::create(foundry, withPurpose, 1);
  qnConstraintGroup* named = qnConstraintGroup::create(tech, "ndr1", true);
  qnConstraintGroupMem::create(named, enclosure);
  // spacing is a member of the foundry rules too. One constraint may sit in several groups, so the
  // file has to store a link to it and not a copy per group; vias and withPurpose are shared in
  // the same way.
  qnConstraintGroupMem::create(named, spacing);
  qnConstraintGroupMem::create(foundry, named, 3);
  qnConstraintGroupDef* routeSpec = qnConstraintGroupDef::find("roundTripSpec");
  if (!routeSpec)
    routeSpec = qnConstraintGroupDef::create("roundTripSpec", qnTypeSubset{qnType(qncTechType), qnType(qncDesignType)},
                                             qnDBTypeSubset{qncTechDBType}, 1);
  qnConstraintGroup* rules = qnConstraintGroup::create(tech, routeSpec, "routeRules", false, qncOrGroupOperator);
  qnConstraintGroupMem::create(rules, vias);
  qnConstraintGroup* attached = qnConstraintGroup::create(qnConstraintGroupDef::get(qncTaperConstraintGroupDefType), m1,
                                                          false, qncPrecedenceGroupOperator);
  qnConstraintGroupMem::create(attached, arrayConstraint);
  // This getter and getConstraintGroup below make their group on the first call. That works
  // because tech is writable; in a read-only technology they answer null.
  qnConstraintGroupMem::create(tech->getDefaultConstraintGroup(), vias);
  qnConstraintGroupMem::create(m2->getConstraintGroup(), withPurpose);
  // A member that belongs to another technology: the link leads out of this file into the base's
  // and is restored through the reference.
  qnConstraintGroupMem::create(rules, qnConstraintGroup::find(base, "baseRules"));

  // Vias: definitions of both kinds (one inverted, one destroyed after
  // others named it), variants of both kinds (one of the base's definition),
  // via lists and tables with null cells, via specs.
  qnViaParam params;
  // The numbers below differ from field to field, apart from a few small repeats, and some are
  // negative, so fields that were swapped or lost their sign would show.
  params.setCutLayer(2);
  params.setCutWidth(10);
  params.setCutHeight(20);
  params.setCutSpacing(qnVector(5, 6));
  params.setLayer1Enc(qnVector(1, 2));
  params.setLayer2Enc(qnVector(3, 4));
  params.setImplant1Enc(qnVector(7, 8));
  params.setLayer2Offset(qnVector(-9, 9));
  params.setOriginOffset(qnVector(11, -11));
  params.setCutColumns(3);
  params.setCutRows(2);
  params.setCutPatternVal(1, 2, 0);
  qnStdViaDef* via12 = qnStdViaDef::create(tech, "VIA12", m1, m2, params, v1);
  via12->setResistancePerCut(1.5f);
  qnViaParam outside;
  // No layer here has the number 77; the parameters carry a layer number, not a link to a layer.
  outside.setCutLayer(77);
  qnStdViaDef* inverted = qnStdViaDef::create(tech, "INV", m2, m1, outside);
  qnCustomViaDef* custom = qnCustomViaDef::create(tech, "CVIA", nm("Tech"), nm("CVIA"), nm("via"), m1, m2);
  qnBooleanProp::create(custom, "TOPOFSTACKONLY", true);
  // Has to live until the variant "ORPHAN", the definition list and the topologies have been given
  // it. It is destroyed at the end of the via part.
  qnStdViaDef* gone = qnStdViaDef::create(tech, "GONE", m1, m2, qnViaParam());
  auto* baseVia = static_cast<qnStdViaDef*>(qnViaDef::find(tech, "BASEVIA"));
  qnViaParam all = params;
  all.setAllNonDefault();
  qnStdViaVariant* v12 = qnStdViaVariant::create(tech, "VIA12_3x2", via12, all);
  // The variant belongs to tech while its definition belongs to the base, so this link too crosses
  // from one file to the other.
  qnStdViaVariant::create(tech, "BASE_V", baseVia, qnViaParam());
  qnStdViaVariant::create(tech, "ORPHAN", gone, params);
  // The C++ type of each argument matters: 0.5f is a float and 0.25 a double, so leaving out the
  // suffix would no longer cover both kinds.
  qnParamArray cvParams;
  cvParams.append(qnParam("cuts", 2));
  cvParams.append(qnParam("width", 0.5f));
  cvParams.append(qnParam("name", "x"));
  cvParams.append(qnParam::makeAppValue("app", "myApp", bytesOf({1, 2, 255})));
  cvParams.append(qnParam("ratio", 0.25));
  cvParams.append(qnParam("on", true));
  cvParams.append(qnParam::makeTime("when", 1234567890));
  qnCustomViaVariant* cv = qnCustomViaVariant::create(tech, "CVIA_P", custom, cvParams);
  // Every call creates a new value in tech, so no two cells or lists share one. Null pointers are
  // appended like the others and remain as entries, as the list with nullptr below needs.
  auto defList = [&](std::initializer_list<qnViaDef*> defs) {
    qnViaDefArray a;
    for (qnViaDef* d : defs) a.append(d);
    return qnViaDefArrayValue::create(tech, a);
  };
  auto topologies = [&](std::initializer_list<qnViaTopology> list) {
    qnViaTopologyArray a;
    for (const qnViaTopology& t : list) a.append(t);
    return qnViaTopologyArrayValue::create(tech, a);
  };
  hold(defList({via12, nullptr, baseVia, gone}));
  hold(topologies({qnViaTopology(via12), qnViaTopology(v12), qnViaTopology(cv), qnViaTopology(baseVia),
                   qnViaTopology(gone)}));
  qnViaDef2DTbl defTable(2, 2, "layer1Width", "layer2Width", nullptr, qncSnapDownInterpolateType,
                         qncSnapDownInterpolateType, qncLinearExtrapolateType, qncSnapExtrapolateType,
                         qncLinearExtrapolateType, qncSnapExtrapolateType);
  defTable.setRowHeader(0, 500);
  defTable.setRowHeader(1, 100);
  defTable.setColHeader(0, 7);
  defTable.setColHeader(1, 7);
  // Two of the four cells are filled, on the diagonal, and the other two stay null. With rows 500
  // and 100 and both columns 7, the position of a cell and not its headers has to identify it.
  defTable.setValue(0, 0, defList({via12}));
  defTable.setValue(1, 1, defList({inverted, custom}));
  defTable.setDefaultValue(defList({custom}));
  qnViaSpec::create(tech, m1, m2, qnViaDef2DTblValue::create(tech, defTable))->setDefaultValue(defList({via12}));
  // The same two layers in the opposite order make a second spec beside the first; the order of
  // the pair is part of what identifies it.
  qnViaSpec::create(tech, m2, m1, defList({inverted}));
  qnViaTopology2DTbl topologyTable(2, 3, "layer1Width", "layer2Width");
  for (qnUInt4 j = 0; j < 3; ++j) topologyTable.setColHeader(j, int(j) * 100);
  topologyTable.setRowHeader(1, -1);
  topologyTable.setValue(0, 1, topologies({qnViaTopology(v12)}));
  // The table is 2 by 3 with cells (0, 1) and (1, 2) filled, so an exchange of rows and columns
  // cannot go unnoticed as it might in a square one.
  topologyTable.setValue(1, 2, topologies({qnViaTopology(via12), qnViaTopology(custom)}));
  topologyTable.setDefaultValue(topologies({qnViaTopology(cv)}));
  qnSimpleConstraint* routing = qnSimpleConstraint::create(qnSimpleConstraintDef::get(qncValidRoutingVias),
                                                           qnViaTopology2DTblValue::create(tech, topologyTable));
  qnConstraintGroupMem::create(rules, routing);
  // The links to this definition now have no target, and they have to be saved and read back in
  // that state. Moving this line up would hand a destroyed object to the calls above.
  gone->destroy();

  // Properties of every kind on the technology and its objects.
  qnIntProp::create(tech, "int", -4);
  qnFloatProp::create(m1, "float", 0.5f);
  qnDoubleProp::create(spacing, "double", 0.125);
  qnBooleanProp::create(named, "bool", true);
  qnStringProp::create(tech, "string", "s");
  qnIntRangeProp::create(tech, "intRange", 1, 2, 3);
  qnFloatRangeProp::create(tech, "floatRange", 1, 2, 3);
  qnDoubleRangeProp::create(tech, "doubleRange", 1, 2, 3);
  qnTimeProp::create(tech, "time", 1234567890);
  qnTimeRangeProp::create(tech, "timeRange", 1, 2, 3);
  qnStringArray choices;
  choices.append("a");
  choices.append("b");
  qnEnumProp::create(tech, "enum", "b", choices);
  qnByteArray bytes;
  // The leading zero byte shows that the data is stored by length: handled as a C string it would
  // end before its first byte.
  bytes.append(0);
  bytes.append(255);
  qnAppProp::create(tech, "app", "myApp", bytes);
  qnHierProp* legacy = qnHierProp::create(tech, "LEF Legacy");
  // A property on a property: the string hangs on the hierarchical property and not on the
  // technology, so the nesting has to survive as well.
  qnStringProp::create(legacy, "CURRENTDENSITYCUTAREA", "22.50.095");
}

// A base library, a technology referencing it and a library attached to it,
// all defined in the directory's "lib.defs" so that a new process finds them.
qnTech* buildRoundTrip() {
  // The base is completed and saved first, since fillEveryClass looks up its via definition and
  // its group, and a new process must be able to load it from disk.
  qnTech* base = TechFixture::newTech("Base");
  qnStdViaDef::create(base, "BASEVIA", qnPhysicalLayer::create(base, "B1", 50), qnPhysicalLayer::create(base, "B2", 51),
                      qnViaParam());
  qnConstraintGroupMem::create(
      qnConstraintGroup::create(base, "baseRules"),
      qnLayerConstraint::create(1, qnLayerConstraintDef::get(qncMinWidth), qnIntValue::create(base, 90)));
  base->save();
  qnTech* tech = TechFixture::newTech("Tech");
  fillEveryClass(tech, base);
  qnTech::attach(qnLib::create(nm("Cells"), "Cells"), nm("Tech"));
  tech->save();
  writeFile("lib.defs", "DEFINE Base Base\nDEFINE Tech Tech\nDEFINE Cells Cells\n");
  return tech;
}

}  // namespace

TEST_F(Tech, EveryClassSurvivesSavePurgeAndReopen) {
  qnTech* tech = buildRoundTrip();
  EXPECT_FALSE(tech->isModified());
  const std::string before = dump(tech);
  // Guards the comparison below: two dumps that both left out the values would be equal too.
  EXPECT_NE(before.find("qncAntennaRatioArrayValueType"), std::string::npos);
  purgeAll();
  // With nothing left open, the technology below can come only from the files.
  EXPECT_EQ(qnTech::getOpenTechs().getCount(), 0u);

  tech = qnTech::open(qnLib::findOrOpen(nm("Cells")), 'r');  // through the attachment
  ASSERT_TRUE(tech);
  EXPECT_EQ(libOf(tech), "Tech");
  EXPECT_EQ(dump(tech), before);
  // Neither loading nor dumping may count as a change.
  EXPECT_FALSE(tech->isModified());
  EXPECT_EQ(qnTech::find(nm("Base"))->getUsedIn().getCount(), 1u);
  EXPECT_EQ(qnTech::find(nm("Base"))->getMode(), 'r');
  // Saved again, the records are the same: only the revision (in the first
  // record) and with it the checksum differ.
  const std::string file = readFile(dir + "/Tech/tech.db");
  // The technology was open with 'r', in which save is refused.
  tech = tech->reopen('a');
  ASSERT_TRUE(tech);
  tech->save();
  const std::string again = readFile(dir + "/Tech/tech.db");
  ASSERT_EQ(again.size(), file.size());
  const std::size_t records = 24 + 14;
  // Leaves out the first 38 bytes and the last 4. In a file of 1000 bytes that compares the 958
  // bytes from offset 38 to 995. The sizes are checked before, so both ranges have the same
  // length.
  EXPECT_TRUE(again.compare(records, again.size() - records - 4, file, records, file.size() - records - 4) == 0);
}

// The reopen in a new process: this binary runs itself with the child test,
// which compares its dump with the one the parent wrote.
TEST_F(Tech, EveryClassSurvivesANewProcess) {
  // A process with this variable set is itself a child; going on would make it start a child of
  // its own.
  if (std::getenv("QN_TECH_CHILD_DIR")) GTEST_SKIP() << "runs only in the parent";
  qnTech* tech = buildRoundTrip();
  tech->getLib()->setDataCompressionLevel(6);
  // The level applies to what is written from now on, and buildRoundTrip has already saved, so a
  // second save is needed to get a compressed file.
  tech->reopen('a')->save();  // compressed this time
  writeFile("expected.txt", dump(qnTech::find(nm("Tech"))));
  // Closes everything before the fork, so that the child depends on the files alone.
  purgeAll();
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // Set after the fork, so it reaches the child and leaves the environment of the parent and its
    // later tests as it was.
    setenv("QN_TECH_CHILD_DIR", dir.c_str(), 1);
    // Replacing the process image clears the definitions registered by name, which a fork alone
    // would carry over. The filter has to match the suite and test name below exactly: a run that
    // selects no test counts as passed, so a rename there must be repeated here.
    execl("/proc/self/exe", "child", "--gtest_filter=TechChild.ReadsWhatTheParentSaved", nullptr);
    // Reached when execl fails. _exit leaves without running the parent's exit handlers a second
    // time, and 127 makes the status check in the parent fail.
    _exit(127);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  // The exit status has a meaning only if the child ended normally, not by a signal. A failed
  // expectation in the child makes it return a status other than 0.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A plain TEST without the fixture, because it has to work in the directory its parent prepared.
// In an ordinary run the variable is not set and the test is skipped.
TEST(TechChild, ReadsWhatTheParentSaved) {
  const char* parentDir = std::getenv("QN_TECH_CHILD_DIR");
  if (!parentDir) GTEST_SKIP() << "runs only as the child of EveryClassSurvivesANewProcess";
  // Makes the relative names "lib.defs" and "expected.txt" lead to the files the parent wrote.
  ASSERT_EQ(chdir(parentDir), 0);
  // The definitions made by name in the parent do not exist here yet.
  EXPECT_EQ(qnConstraintParamDef::find("roundTripWidth"), nullptr);
  qnTech* tech = qnTech::open(qnLib::findOrOpen(nm("Tech")), 'r');
  ASSERT_TRUE(tech);
  EXPECT_EQ(dump(tech), readFile("expected.txt"));
  // Reading the technology has registered the definitions it uses, so the file carries them along
  // and the program need not create them first.
  EXPECT_TRUE(qnConstraintParamDef::find("roundTripWidth"));
  EXPECT_TRUE(qnConstraintGroupDef::find("roundTripSpec"));
  // No fixture cleans up here, so the test closes what it opened itself.
  TechFixture::purgeAll();
}

TEST_F(Tech, ADamagedFileThrowsAndLoadsNothing) {
  buildRoundTrip();
  purgeAll();
  const std::string file = dir + "/Tech/tech.db";
  const std::string good = readFile(file);
  std::string flipped = good;
  // Flips a single bit in the middle and leaves the size as it was, so the damage shows in the
  // content alone. The other two cases cut the file: one loses its last 3 bytes, one keeps no more
  // than its first 30.
  flipped[good.size() / 2] ^= 0x10;
  for (const std::string& bytes : {flipped, good.substr(0, good.size() - 3), good.substr(0, 30)}) {
    writeFile(file, bytes);
    // Each round overwrites the file and opens it anew. This works because the failed open before
    // it left no technology loaded that would be returned instead of reading the file.
    EXPECT_EQ(thrown<qnDMError>([] { qnTech::open(qnLib::findOrOpen(nm("Tech")), 'r'); }), qnUInt4(qncFileDamaged))
        << bytes.size();
    EXPECT_EQ(qnTech::find(nm("Tech")), nullptr);
    // Nothing it named stays held either.
    EXPECT_EQ(qnTech::getOpenTechs().getCount(), 0u);
  }
}
