// The surface that only the dump reads: every numbered class exists with its
// number, every collection of kinds the layer never makes is empty, wafers
// cannot be opened, compatibility errors list no features, and definition
// observers are registered but never called.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

#include "moduleTestSupport.h"
#include "qnCM.h"
#include "qnWafer.h"

using namespace Quillon_4;
using qnModuleTest::Hierarchy;
using qnModuleTest::nm;
using qnModuleTest::readFile;
using qnModuleTest::writeFile;
using qnTechTest::thrown;

// A missing class, or one that does not declare the number the list gives
// it, fails the build here.
#define QN_CHECK_CLASS_NUMBER(n, Class) \
  static_assert(qn##Class::typeNumber == n, "qn" #Class " declares another number than its list entry");
// The list macro applies the check to each of its entries, so the comparison happens while
// compiling and no test has to run for it.
QN_OBJECT_TYPES(QN_CHECK_CLASS_NUMBER)
#undef QN_CHECK_CLASS_NUMBER

namespace {

// Dump-only classes have no constructor at all.
static_assert(!std::is_default_constructible_v<qnBusNet> && !std::is_default_constructible_v<qnOccRect> &&
              !std::is_default_constructible_v<qnParasiticNetwork> && !std::is_default_constructible_v<qnWaferDesc> &&
              !std::is_default_constructible_v<qnFeature> && !std::is_default_constructible_v<qnChangeSet>);

// Adds nothing to the shared design fixture; it only gives these tests a suite name of their own.
class DumpOnly : public qnDesignTest::DesignFixture {};

// A getter's result as the walk sees it: count, emptiness and what a fresh,
// a copied and a reset iterator yield.
struct Walk {
  // Printed with every failed check, because all walks share one loop and a bare failure would not
  // tell which getter it came from.
  const char* getter;
  // A deferred call: the collection is fetched when the walk runs, not when the table is built.
  // Returning the base collection lets getters of different element types sit in one vector.
  std::function<qnBaseCollection()> get;
};

template <class T, class O>
std::function<qnBaseCollection()> as(std::function<qnCollection<T, O>()> f) {
  return [f] { return qnBaseCollection(f()); };
}

}  // namespace

// The owners are filled with an instance, a net and modules before the walk, so an empty answer
// says something about the kind asked for and not just about an empty design.
TEST_F(DumpOnly, EveryCollectionOfKindsNeverMadeIsEmpty) {
  qnTech* tech = newTech("lib");
  // Finds the library by the name given to newTech, so the technology has to be made first.
  qnDesign* d = qnDesign::open(qnLib::find(nm("lib")), nm("top"), nm("layout"), 'w');
  qnBlock* b = qnBlock::create(d);
  Hierarchy h(d);
  // The path puts x two levels down: a sits in the top module, b below it. The lookup of module a
  // and the cast of the top module's first instance both rely on this.
  qnInst* leaf = h.inst("a/b/x");
  qnNet* net = h.net("a/n");
  qnModule* module = qnModule::find(d, nm("a"));
  qnOccurrence* occ = d->getTopOccurrence();
  // An ASSERT, not an EXPECT, because the casts and lambdas below dereference these pointers.
  ASSERT_TRUE(tech && module && occ && leaf && net);
  // Goes from the block instance through its occurrence to the module instance. The cast is
  // unchecked and holds only while the leaf is an instance of a design, not of a module.
  qnModDesignInst* modInst = static_cast<qnModDesignInst*>(leaf->getOccInst()->getModInst());
  qnIter<qnModInst> top(d->getTopModule()->getInsts());
  qnModModuleInst* moduleInst = static_cast<qnModModuleInst*>(top.getNext());
  // Checked after the cast because static_cast itself tests nothing; a design instance in first
  // place would be caught here.
  ASSERT_TRUE(moduleInst && moduleInst->isModModuleInst());

  // One object from each of several levels, since the three getters in the loop below can be asked
  // of any of them.
  const std::vector<qnObject*> objects{tech, d, b, module, occ, net, leaf};
  // These lambdas capture by reference, so they may only run while the locals above are alive. The
  // table has 19 entries; the loop over seven objects adds 7 x 3 = 21, which makes 40 walks.
  std::vector<Walk> walks{
      {"block assignments", [&] { return qnBaseCollection(b->getAssignments()); }},
      {"block bus net defs", [&] { return qnBaseCollection(b->getBusNetDefs()); }},
      {"block bus term defs", [&] { return qnBaseCollection(b->getBusTermDefs()); }},
      {"block fig groups", [&] { return qnBaseCollection(b->getFigGroups()); }},
      {"block markers", [&] { return qnBaseCollection(b->getMarkers()); }},
      {"block steiners", [&] { return qnBaseCollection(b->getSteiners()); }},
      {"block vector inst defs", [&] { return qnBaseCollection(b->getVectorInstDefs()); }},
      {"design analysis points", [&] { return qnBaseCollection(d->getAnalysisPoints()); }},
      {"design groups", [&] { return qnBaseCollection(d->getGroups(1)); }},
      {"design mod inst headers", [&] { return qnBaseCollection(d->getModInstHeaders()); }},
      {"design via variant headers", [&] { return qnBaseCollection(d->getViaVariantHeaders(0)); }},
      {"design app object defs", [&] { return qnBaseCollection(d->getAppObjectDefs()); }},
      {"tech via def headers", [&] { return qnBaseCollection(tech->getViaDefHeaders()); }},
      {"tech via variant headers", [&] { return qnBaseCollection(tech->getViaVariantHeaders(1)); }},
      {"tech app object defs", [&] { return qnBaseCollection(tech->getAppObjectDefs()); }},
      {"tech groups", [&] { return qnBaseCollection(tech->getGroups()); }},
      {"module inst headers", [&] { return qnBaseCollection(module->getModuleInstHeaders()); }},
      {"module assignments", [&] { return qnBaseCollection(module->getAssignments()); }},
      {"open wafers", [&] { return qnBaseCollection(qnWafer::getOpenWafers()); }},
  };
  for (qnObject* o : objects) {
    // The pointer is captured by value: the loop variable is gone by the time the walk calls the
    // lambda, so a reference would dangle.
    walks.push_back({"app defs", [o] { return qnBaseCollection(o->getAppDefs()); }});
    walks.push_back({"groups owned", [o] { return qnBaseCollection(o->getGroupsOwnedBy()); }});
    walks.push_back({"group memberships", [o] { return qnBaseCollection(o->getGroupMems()); }});
  }
  for (const Walk& w : walks) {
    const qnBaseCollection c = w.get();
    EXPECT_TRUE(c.isEmpty()) << w.getter;
    EXPECT_EQ(c.getCount(), 0u) << w.getter;
    qnBaseIter fresh(c);
    // Copied before the first iterator moves, so the copy has to find the end by itself.
    qnBaseIter copied(fresh);
    EXPECT_EQ(fresh.getNext(), nullptr) << w.getter;
    EXPECT_EQ(copied.getNext(), nullptr) << w.getter;
    // Rewinding an exhausted iterator must not bring up an element either.
    fresh.reset();
    EXPECT_EQ(fresh.getNext(), nullptr) << w.getter;
  }

  // Single objects answer none.
  EXPECT_EQ(qnParasiticNetwork::find(net, nullptr), nullptr);
  EXPECT_EQ(modInst->getHeader(), nullptr);
  EXPECT_EQ(moduleInst->getHeader(), nullptr);
  // Made only after the walks. The boundary is real, yet both getters report by their return value
  // that they have nothing; spec and io are not read afterwards.
  qnPRBoundary* pr = qnPRBoundary::create(b, qnDesignTest::pts({{0, 0}, {0, 10}, {10, 10}, {10, 0}}));
  qnCoreBoxSpec spec;
  qnBox io;
  EXPECT_FALSE(pr->getCoreBoxSpec(spec));
  EXPECT_FALSE(pr->getIOBox(io));
}

TEST_F(DumpOnly, ConnectDefinitionsOfTheBlockAreThoseOfItsTerminals) {
  qnDesign* d = newDesign(newLib("lib"), "top");
  qnBlock* b = d->getTopBlock();
  qnNet* n = qnNet::create(b, nm("n"));
  // A block without terminals has nothing to gather from.
  EXPECT_TRUE(b->getConnectDefs().isEmpty());
  auto* t1 = static_cast<qnBitTerm*>(qnTerm::create(n, nm("a")));
  // This terminal gets no definition, so it must add nothing to the block's list.
  qnTerm::create(n, nm("b"));
  auto* t3 = static_cast<qnBitTerm*>(qnTerm::create(n, nm("c")));
  // The definition of the third terminal is made before that of the first. Creation order gives
  // c3, c1 while terminal order would give c1, c3, so the expected list below tells the two apart.
  qnTermConnectDef* c3 = qnTermConnectDef::create(t3, qnAssignmentDef("vdd", nm("VDD")));
  qnTermConnectDef* c1 = qnTermConnectDef::create(t1, qnAssignmentDef("gnd", nm("GND")));
  EXPECT_EQ(qnDesignTest::members(b->getConnectDefs()), (std::vector<qnConnectDef*>{c3, c1}));
  // The definition goes with its terminal and drops out of the block's list; c3 must not be used
  // after this.
  t3->destroy();
  EXPECT_EQ(qnDesignTest::members(b->getConnectDefs()), (std::vector<qnConnectDef*>{c1}));
}

TEST_F(DumpOnly, AWaferOpenIsRefusedBeforeAnythingIsMade) {
  qnLib::create(nm("waferLib"), "waferLib");
  // Covers a library that exists, one that does not, and the overload taking a library pointer,
  // each with another mode. All must raise the same error, so a missing library is not what gets
  // reported.
  const std::vector<std::function<void()>> opens{
      [] { qnWafer::open(nm("waferLib"), nm("w"), nm("wafer"), 'w'); },
      [] { qnWafer::open(nm("noSuchLib"), nm("w"), nm("wafer"), 'a'); },
      [] { qnWafer::open(qnLib::find(nm("waferLib")), nm("w"), nm("wafer"), 'r'); },
  };
  for (const auto& open : opens) {
    try {
      open();
      // Records the failure without leaving the test, so the remaining opens are still tried.
      ADD_FAILURE() << "no exception";
    } catch (const qnWaferError& e) {
      EXPECT_EQ(e.getMsgId(), 4001u);
      EXPECT_STREQ(e.getMsg(), "Wafer databases are not supported.");
    }
    struct stat st;
    // A nonzero result from stat means the path is absent. The paths are relative, so this counts
    // on the working directory being the one the library was made in.
    EXPECT_NE(stat("waferLib/w", &st), 0);
    EXPECT_NE(stat("noSuchLib", &st), 0);
    EXPECT_TRUE(qnWafer::getOpenWafers().isEmpty());
    EXPECT_EQ(qnWafer::find(nm("waferLib"), nm("w"), nm("wafer")), nullptr);
  }
}

TEST_F(DumpOnly, ANewerDatabaseListsNoFeaturesAndNamesItsBuilds) {
  // Set before the saves, because the files carry this build name and the error reads it back from
  // them below.
  qnBaseInitAppBuild("22.40.001");
  qnTech* tech = newTech("lib");
  tech->save();
  qnDesign* d = newDesign(qnLib::find(nm("lib")), "top");
  d->save();
  const std::string techFile = dir + "/lib/tech.db", designFile = dir + "/lib/top/layout/design.db";
  // Lets go of what is open, so that each case reads its file from disk again.
  purgeAll();
  struct Case {
    std::string file;
    std::function<void(qnLib*)> open;
  };
  const std::vector<Case> cases{
      {techFile, [](qnLib* lib) { qnTech::open(lib, 'r'); }},
      {designFile, [](qnLib* lib) { qnDesign::open(lib, nm("top"), nm("layout"), 'r'); }},
  };
  for (const Case& c : cases) {
    // The untouched bytes are kept and written back at the end of the pass, so only one file is
    // altered at a time.
    const std::string good = readFile(c.file);
    std::string newer = good;
    // Stores the number 7, not the character; the error later reports it as the text "7" for the
    // data model build.
    newer[4] = 7;  // the format version
    writeFile(c.file, newer);
    qnLib* lib = qnLib::open(nm("lib"), "lib", "", qncSharedLibMode);
    try {
      c.open(lib);
      ADD_FAILURE() << c.file;
    } catch (const qnCompatibilityError& e) {
      EXPECT_EQ(e.getMsgId(), qnUInt4(qncFormatTooNew));
      // The next line dereferences the pointer, hence the ASSERT. The list exists but is empty,
      // which is different from having none.
      ASSERT_NE(e.getFeatures(), nullptr);
      EXPECT_EQ(e.getFeatures()->getNumElements(), 0u);
      qnString name, app, kit, data;
      e.getDatabaseName(name);
      e.getAppBuildName(app);
      e.getKitBuildName(kit);
      e.getDataModelBuildName(data);
      EXPECT_EQ(std::string(name), c.file);
      EXPECT_EQ(std::string(app), "22.40.001");
      // Not the application build set at the top: the two names are kept apart.
      EXPECT_EQ(std::string(kit), "22.50.095");
      EXPECT_EQ(std::string(data), "7");
      // A copy keeps them.
      const qnCompatibilityError copy(e);
      // Compares pointers, so the copy must share the very same list and not an equal one.
      EXPECT_EQ(copy.getFeatures(), e.getFeatures());
    }
    // A refused open must leave neither database behind as open.
    EXPECT_EQ(qnTech::getOpenTechs().getCount(), 0u);
    EXPECT_EQ(qnDesign::getOpenDesigns().getCount(), 0u);
    writeFile(c.file, good);
    purgeAll();
  }
}

TEST(FeatureNames, EnumerationsNameTheirValues) {
  struct Row {
    // The wrapper objects in the table are temporaries, gone before the loop compares, so the
    // names must live longer than the objects that return them.
    const char* got;
    const char* expected;
  };
  // The fourth row passes a number that has no name and expects an empty string, not null.
  const Row rows[] = {
      {qnDataModelModType(qncAddedDataModelModType).getName(), "added"},
      {qnDataModelModType(qncChangedDataModelModType).getName(), "changed"},
      {qnDataModelModType(qncRemovedDataModelModType).getName(), "removed"},
      {qnDataModelModType(3).getName(), ""},
      {qnFeatureCategory(qncObjectFeatureCategory).getName(), "object"},
      {qnFeatureCategory(qncAttributeFeatureCategory).getName(), "attribute"},
      {qnFeatureCategory(qncRelationshipFeatureCategory).getName(), "relationship"},
      {qnDBType(qncTechDBType).getName(), "tech"},
      {qnDBType(qncDesignDBType).getName(), "design"},
      {qnDBType(qncWaferDBType).getName(), "wafer"},
      {qnFeatureDomain(qncBlockFeatureDomain).getName(), "block"},
      {qnFeatureDomain(qncModuleFeatureDomain).getName(), "module"},
      {qnFeatureDomain(qncOccurrenceFeatureDomain).getName(), "occurrence"},
      {qnFeatureDomain(qncNoDomainFeatureDomain).getName(), "noDomain"},
      {qnDomain(qncOccurrenceDomain).getName(), "occurrence"},
      {qnDomain(qncBlockDomain).getName(), "block"},
      {qnWaferUnits(qncMillimeterWaferUnits).getName(), "millimeter"},
      {qnWaferFeatureType(qncFlatWaferFeatureType).getName(), "flat"},
      {qnReticleUsage(qncTestReticleUsage).getName(), "test"},
      {qnBitOrder(qncDescendingBitOrder).getName(), "descending"},
      {qnRowSpacingType(qncFixedRowSpacingType).getName(), "fixed"},
      {qnRowFlipType(qncOddRowFlipType).getName(), "odd"},
      {qnGroupType(qncBundleGroupType).getName(), "bundle"},
      {qnGroupDomain(qncOccurrenceGroupDomain).getName(), "occurrence"},
      {qnDeleteWhen(qncLastMemberDestroyedDeleteWhen).getName(), "lastMemberDestroyed"},
      {qnMarkerSeverity(qncCriticalErrorMarkerSeverity).getName(), "criticalError"},
  };
  // Compares the text; EXPECT_EQ would compare the addresses.
  for (const Row& r : rows) EXPECT_STREQ(r.got, r.expected);
  // Pins the number of the enumerator as well, which the names alone would not.
  EXPECT_EQ(qnDomainEnum(1), qncBlockDomain);
}

namespace {

// Counts whichever callback arrives. The inherited constructors let a test choose the priority and
// the enabled state.
template <class Def>
class Listener : public qnVersionedObserver<Def, 0u> {
 public:
  using qnVersionedObserver<Def, 0u>::qnVersionedObserver;
  void onPreDestroy(Def*) override { ++calls; }
  void onPostCreate(Def*) override { ++calls; }
  void onConflict(const qnString&, qnType) override { ++calls; }
  int calls = 0;
};

}  // namespace

TEST_F(DumpOnly, DefinitionObserversAreRegisteredAndNeverCalled) {
  typedef Listener<qnConstraintDef> ConstraintListener;
  typedef Listener<qnDerivedLayerDef> LayerListener;
  // Each definition class has its own registry, so a listener for one must not show up in the
  // other.
  auto& constraints = qnVersionedObserver<qnConstraintDef, 0u>::getRegistry();
  auto& layers = qnVersionedObserver<qnDerivedLayerDef, 0u>::getRegistry();
  {
    // The listener with priority 9 registers first but is listed after the one with priority 2:
    // the order follows the number, lowest first. Being disabled does not keep a listener off the
    // list.
    ConstraintListener late(9), early(2, false);
    LayerListener layer(4);
    EXPECT_EQ(constraints.getObservers(), (std::vector<qnBaseObserver*>{&early, &late}));
    EXPECT_EQ(layers.getObservers(), (std::vector<qnBaseObserver*>{&layer}));
    EXPECT_EQ(late.getPriority(), 9u);
    EXPECT_FALSE(early.isEnabled());
    EXPECT_TRUE(layer.isEnabled());

    // Definitions made by users, constraints and derived layers come and go.
    qnTech* tech = newTech("lib");
    qnConstraintParamDef::create("dumpOnlyParam", qncIntValueType);
    qnDerivedLayerParamDef::create("dumpOnlyLayerParam", qncIntValueType);
    qnPhysicalLayer* m1 = qnPhysicalLayer::create(tech, "M1", 1, qncMetalMaterial, 1);
    qnPhysicalLayer* m2 = qnPhysicalLayer::create(tech, "M2", 2, qncMetalMaterial, 2);
    qnDerivedLayer* both = qnDerivedLayer::create(tech, "both", 10, m1, m2, qncAndLayerOp);
    qnConstraint* c = qnLayerConstraint::create(1, qnLayerConstraintDef::get(qncMinWidth), qnIntValue::create(tech, 5));
    qnConstraintGroupMem::create(tech->getFoundryRules(), c);
    // Destroyed while the listeners are still registered, so the removal side is exercised too.
    c->destroy();
    both->destroy();
    // The counters only go up, so a sum of zero means that each is zero.
    EXPECT_EQ(late.calls + early.calls + layer.calls, 0);
  }
  // The listeners died with the block above and must have taken themselves out; an entry left here
  // would point at a dead stack object.
  EXPECT_TRUE(constraints.getObservers().empty());
  EXPECT_TRUE(layers.getObservers().empty());
}
