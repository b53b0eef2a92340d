// Conflicts between the technologies of a graph, told to the observers of
// qnVersionedObserver<qnTech, 2>: what is reported, in which order, when,
// and what a failing observer does to the others.

#include "techConflictHierarchy.h"

using namespace Quillon_4;
using namespace qnTechTest;

namespace {

// Checks what observers are told when technologies that reference each other clash. A recording
// observer turns each callback into a line of text, and the tests compare whole lists of lines, so
// order and repetition count as much as content. Clashes come to light either when a saved
// hierarchy is opened or when references are set on technologies already open. Each test therefore
// creates its observers before the step that compares the graph. Further tests let an observer
// throw, or try to unload a technology during the call.
class Conflicts : public TechFixture {};

// Gives "?" for a null object, for one without a database and for one whose database is not a
// technology. Technologies themselves are passed in too, which works because the database of a
// technology is that technology.
std::string libOf(const qnObject* o) {
  const qnObject* db = o ? o->getDatabase() : nullptr;
  if (!db || db->getType() != qncTechType) return "?";
  qnString text;
  static_cast<const qnTech*>(db)->getLibName(qnNativeNS(), text);
  return str(text);
}

// Picks the class by the run-time type, since each kind of object is cast to its own class to
// reach its name. The object must not be null.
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
    // Via specifications are shown by their layer numbers: Metal1 is 1 and Metal2 is 3, which
    // gives "(1,3)".
    case qncViaSpecType: {
      auto* s = static_cast<const qnViaSpec*>(o);
      return "(" + num(s->getLayer1Num()) + "," + num(s->getLayer2Num()) + ")";
    }
    case qncAnalysisLibType:
      return str(static_cast<const qnAnalysisLib*>(o)->getName());
    case qncConstraintGroupType:
      return str(static_cast<const qnConstraintGroup*>(o)->getName());
    // Anything not listed above is taken to be a constraint. A further kind of object in a
    // conflict needs its own case, or this cast would be wrong.
    default:
      return str(static_cast<const qnConstraint*>(o)->getName());
  }
}

// Puts a space before each name, so a caller can append the result straight to its keyword: "grid"
// becomes "grid incr base".
std::string libs(const qnTechArray& techs) {
  std::string out;
  for (qnTech* t : techs) out += " " + libOf(t);
  return out;
}

// Every call, as one line naming the objects by library and name.
class Recorder : public qnVersionedObserver<qnTech, 2u> {
 public:
  explicit Recorder(qnUInt4 priority = 1) : qnVersionedObserver(priority) {}
  // Grows with each callback and is emptied only by the tests, between steps.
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
  // The technology comes first, then the layer that holds the exclusion, then the excluded one:
  // Metal1 of base excludes Metal1X, which incr defines.
  void onExcludedLayerConflict(qnTech* tech, const qnPhysicalLayer* layer, const qnLayer* other) override {
    calls.push_back("excluded " + libOf(tech) + " " + libOf(layer) + "/" + nameOf(layer) + " " + libOf(other) + "/" +
                    nameOf(other));
  }
};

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

// Makes one text of the calls, one per line, so that a failed comparison shows both sequences in
// full.
std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

}  // namespace

TEST(TechConflictTypes, TitleCaseNamesOfEveryType) {
  // The position in this list is the numeric value of the type, so the order matters.
  const char* names[] = {"Layer Number",     "Layer Name",       "Derived Layer",        "Purpose Number",
                         "Purpose Name",     "Site Definition",  "Via Definition",       "Via Specification",
                         "Analysis Lib",     "Constraint",       "Constraint Group",     "Via Variant Name",
                         "Standard Via Variant", "Custom Via Variant"};
  // Stops the build when a type is added without a name here.
  static_assert(std::size(names) == qnTechConflictType::numValues);
  for (int i = 0; i < qnTechConflictType::numValues; ++i) EXPECT_STREQ(qnTechConflictType(i).getName(), names[i]);
  EXPECT_EQ(qnTechConflictType(qncCustomViaVariantTechConflictType), 13);
  // A value past the last type gives an empty name.
  EXPECT_STREQ(qnTechConflictType(14).getName(), "");
}

TEST_F(Conflicts, TheHierarchyOfTheConflictTestGivesEveryCallInOrder) {
  buildConflictHierarchy();
  // Created after the hierarchy is saved and closed, so it records only what the open below
  // reports.
  Recorder recorder;
  qnTech* incr = qnTech::open(nm("incr"), 'a');
  ASSERT_TRUE(incr);
  // Metal3 is number 4 in incr and 5 in base, which gives the Layer Number line. Metal4 of base
  // also has number 4, which gives the Layer Name line.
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
  // Two opens need two closes. Only when find() gives null is incr unloaded, so that the next open
  // compares afresh.
  incr->close();
  incr->close();
  ASSERT_EQ(qnTech::find(nm("incr")), nullptr);
  // The reference alone has no references: nothing.
  qnTech* base = qnTech::open(nm("base"), 'r');
  EXPECT_TRUE(recorder.calls.empty());
  // base is already loaded this time, and the full list must still come.
  incr = qnTech::open(nm("incr"), 'r');
  EXPECT_EQ(joined(recorder.calls), joined(kHierarchyCalls));
  // Setting the references compares again.
  recorder.calls.clear();
  // incr was opened for reading and has to be writable before its references can be set.
  incr->reopen('a');
  incr = qnTech::find(nm("incr"));
  // Drops whatever the reopen reported, so the next check sees only the calls made by setRefs().
  recorder.calls.clear();
  setRefs(incr, {base});
  EXPECT_EQ(joined(recorder.calls), joined(kHierarchyCalls));
  recorder.calls.clear();
  // Without references there is nothing left to compare incr with.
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
  // From here T and C each have a via definition V, and B and C each have a group g. Each pair
  // must be reported once.
  qnStdViaDef::create(t, "V", m1, m2, qnViaParam());
  qnConstraintGroup::create(b, "g");
  qnConstraintGroup::create(c, "g");
  // B now differs from A and C, which are both true. The gate line names all three, including the
  // two that agree, but not T, whose value this test never sets.
  b->setGateGrounded(false);
  setRefs(t, {a, b});
  // Graph order: T, A, C, B.
  EXPECT_EQ(joined(recorder.calls), "conflict T Via Definition: T/V C/V\n"
                                    "conflict T Constraint Group: C/g B/g\n"
                                    "gate A C B\n");
}

TEST_F(Conflicts, CustomVariantsClashOnEqualParameters) {
  qnTech* base = newTech("base");
  qnTech* incr = newTech("incr");
  qnPhysicalLayer* m1 = qnPhysicalLayer::create(base, "M1", 1);
  qnPhysicalLayer* m2 = qnPhysicalLayer::create(base, "M2", 3);
  qnCustomViaDef* def = qnCustomViaDef::create(base, "CV", nm("base"), nm("CV"), nm("via"), m1, m2);
  auto params = [](const qnParam& p) {
    qnParamArray a;
    a.append(p);
    return a;
  };
  // A clash needs the same name, type and value. Zero and negative zero count as equal, so values
  // are compared as numbers and not as bytes, while an int 1 and a float 1.0 differ in type.
  const struct {
    qnParam mine, theirs;
    bool clash;
  } rows[] = {
      {qnParam("w", 0.5f), qnParam("w", 0.5f), true},
      {qnParam("w", 0.0f), qnParam("w", -0.0f), true},  // equal values
      {qnParam("w", 0.0), qnParam("w", -0.0), true},
      {qnParam("w", 0.5f), qnParam("w", 0.25f), false},
      {qnParam("w", 1), qnParam("w", 1.0f), false},  // another type
      {qnParam("w", "a"), qnParam("v", "a"), false},
  };
  for (int i = 0; i < int(std::size(rows)); ++i) {
    const auto& r = rows[i];
    qnCustomViaVariant* mine = qnCustomViaVariant::create(incr, ("mine" + num(i)).c_str(), def, params(r.mine));
    // The two variants have different names, so only their parameters can make them clash.
    qnCustomViaVariant* theirs = qnCustomViaVariant::create(base, ("theirs" + num(i)).c_str(), def, params(r.theirs));
    // A new recorder for each row starts with an empty list.
    Recorder recorder;
    setRefs(incr, {base});
    const std::vector<std::string> expected =
        r.clash ? std::vector<std::string>{"conflict incr Custom Via Variant: incr/mine" + num(i) + " base/theirs" +
                                           num(i)}
                : std::vector<std::string>{};
    EXPECT_EQ(recorder.calls, expected) << i;
    // Both variants must go before the next row. If "theirs0" with w = 0.5 stayed, it would clash
    // with "mine3", which has the same value in a row that expects no conflict.
    mine->destroy();
    theirs->destroy();
  }
}

TEST_F(Conflicts, AThrowingObserverDoesNotStopTheOthers) {
  // Overrides only onConflict(), so the callbacks for attributes and excluded layers do not throw.
  struct Thrower : qnVersionedObserver<qnTech, 2u> {
    Thrower() : qnVersionedObserver(0) {}
    void onConflict(qnTech*, qnTechConflictType, const qnArray<qnObject*>&) override {
      throw qnError(qncInvalidArgument, "observer");
    }
  };
  struct Policy : qnPolicyViolationObserver<0u> {
    std::vector<std::string> seen;
    // Collects the name of the callback that threw, one entry per exception.
    void onException(const qnBaseObserver*, const char* name, const qnObject*) override { seen.push_back(name); }
  };
  buildConflictHierarchy();
  Policy policy;
  Thrower thrower;
  Recorder recorder(2);
  Recorder disabled(3);
  disabled.disable();
  // The open must succeed although an observer throws during it.
  ASSERT_TRUE(qnTech::open(nm("incr"), 'r'));
  EXPECT_EQ(joined(recorder.calls), joined(kHierarchyCalls));
  EXPECT_TRUE(disabled.calls.empty());
  // Of the 21 expected calls 14 go through onConflict(), and each of them throws once. The other
  // seven leave no entry.
  EXPECT_EQ(policy.seen, std::vector<std::string>(14, "onConflict"));
}

TEST_F(Conflicts, AnObserverCannotUnloadATechnologyItIsToldAbout) {
  struct Purger : qnVersionedObserver<qnTech, 2u> {
    // Stays 0 if no purge is refused.
    qnUInt4 refused = 0;
    void onConflict(qnTech* tech, qnTechConflictType, const qnArray<qnObject*>& objects) override {
      try {
        // In the expected calls the second object belongs to base, so this tries to unload base
        // while its objects are being reported. The error is caught here, which keeps it from
        // leaving the callback.
        static_cast<qnTech*>(objects[1]->getDatabase())->purge();
      } catch (const qnError& e) {
        refused = e.getMsgId();
      }
      (void)tech;
    }
  };
  buildConflictHierarchy();
  Purger purger;
  qnTech* incr = qnTech::open(nm("incr"), 'r');
  ASSERT_TRUE(incr);
  EXPECT_EQ(purger.refused, qnUInt4(qncPurgeInNotify));
  qnTechArray graph;
  incr->getGraph(graph);
  // Both technologies must still be in the graph after the refused purges.
  EXPECT_EQ(graph.getNumElements(), 2u);
}
