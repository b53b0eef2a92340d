// The import base's setters: constraints (six instances), the parameter
// setter, properties and property values by definition.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "lefDefTestSupport.h"

using namespace qnLefDef;
using namespace Quillon_4;
using qnTechTest::str;

namespace {

// Layer instances use this kind and pair instances use kPairKind. set(), def() and otherClass()
// have to agree on the choice, or in_() would look under a definition that nothing was made for.
constexpr unsigned kLayerKind = qncMinSpacing;
constexpr unsigned kPairKind = qncMinClearance;

// An empty brace list gives an empty array, which the tests pass to mean a constraint without
// parameters.
qnArray<ConstraintParam> params(std::initializer_list<ConstraintParam> list) {
  qnArray<ConstraintParam> a;
  for (const ConstraintParam& p : list) a.append(p);
  return a;
}
// The three entries share parameter kind and value type, so lists built from them differ by number
// alone.
const ConstraintParam kWidth5{qncWidth, 5, qncIntValueType};
const ConstraintParam kWidth6{qncWidth, 6, qncIntValueType};
const ConstraintParam kWidth7{qncWidth, 7, qncIntValueType};

// Two entries at headers 0 and 100 holding v and v + 1, so table1D(10) holds 10 and 11. Headers
// and lookup modes do not depend on v, so tables for different v differ just in their values.
qnInt1DTbl table1D(int v) {
  qnInt1DTbl t(2, "width", 0, qncSnapDownInterpolateType, qncSnapExtrapolateType, qncSnapExtrapolateType);
  t.setHeader(0, 0);
  t.setValue(0, v);
  t.setHeader(1, 100);
  t.setValue(1, v + 1);
  return t;
}
// Two rows by one column holding v and v * 2: table2D(10) holds 10 and 20, table2D(20) holds 20
// and 40.
qnInt2DTbl table2D(int v) {
  qnInt2DTbl t(2, 1, "width", "length", 0, qncSnapDownInterpolateType, qncSnapDownInterpolateType,
               qncSnapExtrapolateType, qncSnapExtrapolateType, qncSnapExtrapolateType, qncSnapExtrapolateType);
  t.setRowHeader(1, 50);
  t.setValue(0, 0, v);
  t.setValue(1, 0, v * 2);
  return t;
}
// An open-ended range from v and a closed one from v to v + 10, so ranges(10) covers 10 and up,
// then 10 to 20. Both entries move with v.
qnIntRangeArray ranges(int v) {
  qnIntRangeArray r;
  r.append(qnIntRange(qncGreaterThanEqualRangeType, v, 0));
  r.append(qnIntRange(qncClosedRangeRangeType, v, v + 10));
  return r;
}
// A single row whose value is an array of one pair, (v, v + 1). dualTable(1) holds (1, 2) and
// dualTable(2) holds (2, 3), so comparing them has to reach into the nested array.
qnIntDualIntArrayTbl dualTable(int v) {
  qnDualIntArray pairs;
  pairs.append(qnDualInt(v, v + 1));
  qnIntDualIntArrayTbl t(1, "cuts", qnDualIntArray(), qncSnapDownInterpolateType, qncSnapExtrapolateType,
                         qncSnapExtrapolateType);
  t.setValue(0, pairs);
  return t;
}

// The six setter instances: value class, value type, two different values,
// and whether the layer-pair form is meant.
struct IntLayer {
  using V = qnIntValue;
  using T = int;
  static T value(int v) { return v; }
  // A compile-time constant, because the fixture branches on it with if constexpr and the branch
  // not taken is never instantiated for this instance.
  static constexpr bool pair = false;
};
struct Table1DLayer {
  using V = qnInt1DTblValue;
  using T = qnInt1DTbl;
  static T value(int v) { return table1D(v); }
  static constexpr bool pair = false;
};
struct Table2DLayer {
  using V = qnInt2DTblValue;
  using T = qnInt2DTbl;
  static T value(int v) { return table2D(v); }
  static constexpr bool pair = false;
};
struct RangesLayer {
  using V = qnIntRangeArrayValue;
  using T = qnIntRangeArray;
  static T value(int v) { return ranges(v); }
  static constexpr bool pair = false;
};
// Same value class as IntLayer, so a failure in just one of the two points at the layer or
// layer-pair form rather than at the value handling.
struct IntPair {
  using V = qnIntValue;
  using T = int;
  static T value(int v) { return v; }
  static constexpr bool pair = true;
};
struct DualTablePair {
  using V = qnIntDualIntArrayTblValue;
  using T = qnIntDualIntArrayTbl;
  static T value(int v) { return dualTable(v); }
  static constexpr bool pair = true;
};

class SettersTest : public lefDefTest::InFixture {};

template <class I>
class SetConstraintTest : public lefDefTest::InFixture {
 protected:
  using V = typename I::V;
  using T = typename I::T;

  void SetUp() override {
    // Overriding SetUp hides the base's version, so it has to be called by hand, before ownTech()
    // is used. Layer numbers 1 and 2 given below are the ones set() and otherClass() pass.
    InFixture::SetUp();
    t = ownTech();
    qnPhysicalLayer::create(t, "M1", 1, qncMetalMaterial);
    qnPhysicalLayer::create(t, "V1", 2, qncCutMaterial);
    group = qnConstraintGroup::create(t, "rules");
  }
  // Calls the setter under test with this instance's value for v. The flag several exists only in
  // the pair form; a layer instance drops it, so tests that depend on it must be limited to pair
  // instances. The pair is passed as 2, 1, which is why reports name V1 before M1.
  qnConstraint* set(qnConstraintGroup* g, int v, qnArray<ConstraintParam> p, int hard = 1, int several = 0,
                    int foundry = 0) {
    if constexpr (I::pair)
      return in.set<V, T>(g, qnLayerPairConstraintType(kPairKind), 2, 1, I::value(v), p, hard, several, foundry);
    else
      return in.set<V, T>(g, qnLayerConstraintType(kLayerKind), 1, I::value(v), p, hard, foundry);
  }
  // The definition that set() makes constraints under, used by in_() to pick them out of a group.
  const qnConstraintDef* def() const {
    if constexpr (I::pair)
      return qnLayerPairConstraintDef::get(kPairKind);
    else
      return qnLayerConstraintDef::get(kLayerKind);
  }
  // The constraints of the kind in the group, in order.
  std::vector<qnConstraint*> in_(const qnConstraintGroup* g) const {
    std::vector<qnConstraint*> all;
    qnIter<qnConstraint> it(g->getConstraints(def()));
    while (qnConstraint* c = it.getNext()) all.push_back(c);
    return all;
  }
  // The value's type is tested before the static_cast, so a null constraint, a missing value or a
  // value of another class gives false instead of a bad cast.
  static bool holds(const qnConstraint* c, int v) {
    return c && c->getValue() && c->getValue()->getType() == V::objectType &&
           static_cast<const V*>(c->getValue())->get() == I::value(v);
  }
  // A constraint of the kind on the layer(s) holding a value of another class.
  qnConstraint* otherClass(qnConstraintGroup* g, const qnConstraintParamArray& p = qnConstraintParamArray()) {
    // Integer instances get a boolean and the others an integer, so the class differs from V in
    // every instance.
    qnValue* v = V::objectType == qncIntValueType
                     ? static_cast<qnValue*>(qnBooleanValue::create(g->getDatabase(), true))
                     : static_cast<qnValue*>(qnIntValue::create(g->getDatabase(), 3));
    qnConstraint* c = nullptr;
    // With no parameter list given, this is what set() with its default flags and params({}) will
    // match, differing from it only in the value's class.
    if constexpr (I::pair)
      c = qnLayerPairConstraint::create(2, 1, qnLayerPairConstraintDef::get(kPairKind), v, true, p);
    else
      c = qnLayerConstraint::create(1, qnLayerConstraintDef::get(kLayerKind), v, true, p);
    // The membership is what makes the constraint visible to a search of the group. Members keep
    // the order they were added in, which the tests use to place this one ahead of another.
    qnConstraintGroupMem::create(g, c);
    return c;
  }

  // Both are filled by SetUp, and googletest builds a new fixture object for each test, so nothing
  // carries over between tests.
  qnTech* t = nullptr;
  qnConstraintGroup* group = nullptr;
};

using Instances = ::testing::Types<IntLayer, Table1DLayer, Table2DLayer, RangesLayer, IntPair, DualTablePair>;
TYPED_TEST_SUITE(SetConstraintTest, Instances);

TYPED_TEST(SetConstraintTest, FindsUpdatesOrCreates) {
  // The body is a member of a class template with a dependent base, so fixture members are found
  // only through this->.
  qnConstraintGroup* g = this->group;
  // The same call twice makes one constraint and changes nothing.
  qnConstraint* c = this->set(g, 10, params({kWidth5}));
  // An assertion that stops the test, since the lines below dereference c.
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(this->holds(c, 10));
  EXPECT_TRUE(LefDefBase::checkParams(c, params({kWidth5})));
  // Cleared here so that the check after the next call reports on that call alone.
  this->t->clearModified();
  EXPECT_EQ(this->set(g, 10, params({kWidth5})), c);
  EXPECT_FALSE(this->t->isModified());
  EXPECT_EQ(this->in_(g).size(), 1u);

  // A new value updates in place: the same constraint, value object and group.
  const qnValue* held = c->getValue();
  EXPECT_EQ(this->set(g, 20, params({kWidth5})), c);
  EXPECT_TRUE(this->holds(c, 20));
  // Compares addresses: the value object taken before the update is still the one in use, now
  // holding 20.
  EXPECT_EQ(c->getValue(), held);
  EXPECT_EQ(this->in_(g), std::vector<qnConstraint*>{c});

  // Another parameter list, or none, adds a constraint.
  qnConstraint* c6 = this->set(g, 20, params({kWidth6}));
  qnConstraint* none = this->set(g, 20, params({}));
  // All three hold 20, so they are told apart by width 5, width 6 and no parameter, listed in the
  // order they were made.
  EXPECT_EQ(this->in_(g), (std::vector<qnConstraint*>{c, c6, none}));
  EXPECT_FALSE(none->hasParams());

  // Hard and soft never match each other; a soft one joins with flag 1.
  qnConstraint* soft = this->set(g, 20, params({kWidth5}), 0);
  EXPECT_NE(soft, c);
  EXPECT_FALSE(soft->isHard());
  // Each constraint here belongs to one group, so the last membership is the one the setter made.
  EXPECT_EQ(soft->getMemberships().back()->getFlags(), 1);
  EXPECT_EQ(c->getMemberships().back()->getFlags(), 0);
  EXPECT_EQ(this->set(g, 20, params({kWidth5}), 1), c);
  EXPECT_EQ(this->set(g, 20, params({kWidth5}), 0), soft);
  // The constraints for width 5, width 6 and no parameter, plus the soft one. The two calls just
  // above found existing ones and added nothing.
  EXPECT_EQ(this->in_(g).size(), 4u);
  EXPECT_EQ(this->printed(), "");
}

TYPED_TEST(SetConstraintTest, FoundryRulesAreSearchedWhileNewOnesGoIntoTheGroup) {
  qnConstraintGroup* foundryRules = this->t->getFoundryRules();
  qnConstraint* inFoundry = this->set(foundryRules, 10, params({kWidth5}));
  // The group passed in is empty, so with the foundry flag the match can only come from the
  // foundry rules.
  EXPECT_EQ(this->set(this->group, 10, params({kWidth5}), 1, 0, 1), inFoundry);
  EXPECT_TRUE(this->in_(this->group).empty());
  // Width 6 has no match among the foundry rules, so a constraint is made, and it goes into the
  // group passed in.
  qnConstraint* made = this->set(this->group, 10, params({kWidth6}), 1, 0, 1);
  EXPECT_EQ(this->in_(this->group), std::vector<qnConstraint*>{made});
  EXPECT_EQ(this->in_(foundryRules), std::vector<qnConstraint*>{inFoundry});
}

TYPED_TEST(SetConstraintTest, AMatchOfAnotherValueClassIsReplaced) {
  qnConstraint* old = this->otherClass(this->group);
  qnConstraint* c = this->set(this->group, 10, params({}));
  // The setter destroyed the old constraint, so after this point the pointer is good for nothing
  // but this validity check.
  EXPECT_FALSE(old->isValid());
  EXPECT_TRUE(this->holds(c, 10));
  EXPECT_EQ(this->in_(this->group), std::vector<qnConstraint*>{c});
  // Only the pair form takes the several flag; for layer instances set() would ignore it and the
  // expectations below would not apply.
  if constexpr (TypeParam::pair) {
    // With several, the old one stays and the new one is added; a different
    // value adds another, an equal one is found again.
    qnConstraint* kept = this->otherClass(this->group, qnConstraintParamArray());
    qnConstraint* again = this->set(this->group, 10, params({}), 1, 1);
    EXPECT_EQ(again, c);
    EXPECT_TRUE(kept->isValid());
    // Without several, this call would have changed c from 10 to 30 in place, as
    // FindsUpdatesOrCreates shows.
    qnConstraint* second = this->set(this->group, 30, params({}), 1, 1);
    EXPECT_NE(second, c);
    EXPECT_TRUE(this->holds(c, 10));
    EXPECT_TRUE(this->holds(second, 30));
    EXPECT_EQ(this->set(this->group, 30, params({}), 1, 1), second);
    // These are c, kept and second; the repeated calls for 10 and 30 added none.
    EXPECT_EQ(this->in_(this->group).size(), 3u);
    // One of another class ahead of an equal one does not hide it: a second
    // read finds what the first made.
    qnConstraintGroup* later = qnConstraintGroup::create(this->t, "later");
    // Added first, so a search in member order meets it before the equal constraint.
    qnConstraint* ahead = this->otherClass(later);
    qnConstraint* first = this->set(later, 10, params({}), 1, 1);
    EXPECT_EQ(this->set(later, 10, params({}), 1, 1), first);
    EXPECT_EQ(this->in_(later), (std::vector<qnConstraint*>{ahead, first}));
  }
}

TYPED_TEST(SetConstraintTest, ParametersOfAnotherClassAreReplaced) {
  // The second entry of one kind meets the first one's parameter.
  const ConstraintParam widthOn{qncWidth, 1, qncBooleanValueType};
  qnConstraint* c = this->set(this->group, 10, params({kWidth5, widthOn}));
  qnConstraintParamArray list;
  c->getParams(list);
  // One parameter and not two, because both entries name the same kind. It stops the test since
  // list[0] is read next.
  ASSERT_EQ(list.getNumElements(), 1u);
  EXPECT_EQ(list[0]->getValue()->getType(), qnType(qncBooleanValueType));
  EXPECT_TRUE(static_cast<const qnBooleanValue*>(list[0]->getValue())->get());
  // An entry of the same class changes the value.
  qnConstraint* d = this->set(this->group, 10, params({kWidth6, kWidth7}));
  d->getParams(list);
  ASSERT_EQ(list.getNumElements(), 1u);
  EXPECT_EQ(static_cast<const qnIntValue*>(list[0]->getValue())->get(), 7);
}

TYPED_TEST(SetConstraintTest, RefusedStepsOfAReferencedTechnologyChangeNothing) {
  qnTech* base = lefDefTest::InFixture::newTech("baseLib");
  qnPhysicalLayer::create(base, "M1", 1, qncMetalMaterial);
  qnPhysicalLayer::create(base, "V1", 2, qncCutMaterial);
  // Makes baseLib a reference of the run's technology, so a search through the foundry rules can
  // reach the constraints made in it below.
  qnTechTest::setRefs(this->t, {base});
  // Made while that technology is the run's.
  this->in.tech = base;
  qnConstraint* theirs = this->set(base->getFoundryRules(), 10, params({kWidth5}));
  // One has width 5 and the other no parameter, so the parameter list of a later call decides
  // which of the two it meets.
  qnConstraint* theirOther = this->otherClass(base->getFoundryRules(), qnConstraintParamArray());
  this->in.tech = this->t;
  // Reading the output also empties it, so later checks see just the reports of the refused steps.
  // The modified flag is cleared for the same reason.
  this->printed();
  base->clearModified();
  const std::string refused =
      "does not match the referenced technology database: 'baseLib'. Cannot modify a "
      "referenced technology database.";
  const std::string what = TypeParam::pair ? "LAYERS V1, M1: Constraint '" : "LAYER M1: Constraint '";

  // A new value for a match found through the foundry rules' references.
  EXPECT_EQ(this->set(this->group, 20, params({kWidth5}), 1, 0, 1), theirs);
  EXPECT_TRUE(this->holds(theirs, 10));
  std::string news = this->printed();
  // 31 is the length of the fixed text up to and including the last colon and space, so the
  // comparison covers that text plus the layer names.
  EXPECT_EQ(news.substr(0, 31 + what.size()), "ERROR: (QNLEFDEF-50109): (0) : " + what);
  EXPECT_NE(news.find(refused), std::string::npos) << news;
  // A match of another value class there is not destroyed.
  EXPECT_EQ(this->set(this->group, 20, params({}), 1, 0, 1), theirOther);
  EXPECT_TRUE(theirOther->isValid());
  EXPECT_NE(this->printed().find("QNLEFDEF-50109"), std::string::npos);
  // Nothing is made in a group of that technology.
  EXPECT_EQ(this->set(base->getFoundryRules(), 30, params({kWidth7})), nullptr);
  EXPECT_NE(this->printed().find("QNLEFDEF-50109"), std::string::npos);
  EXPECT_FALSE(base->isModified());
  // A refusal does not fall back on making the constraint in the run's own group.
  EXPECT_TRUE(this->in_(this->group).empty());
}

// --- the parameter setter --------------------------------------------------------------------

TEST_F(SettersTest, ParameterSetterSetsOneTableParameter) {
  qnTech* t = ownTech();
  qnPhysicalLayer::create(t, "M1", 1, qncMetalMaterial);
  // A null constraint gives null and leaves no trace: the definition for the name is not created
  // either.
  EXPECT_EQ((in.set<qnIntDualIntArrayTblValue, qnIntDualIntArrayTbl>(nullptr, "cutTableOfNothing", dualTable(1))),
            nullptr);
  EXPECT_EQ(qnConstraintParamDef::find("cutTableOfNothing"), nullptr);

  // Only a carrier for the parameter; its own value of 1 plays no part.
  qnLayerConstraint* c = qnLayerConstraint::create(1, qnLayerConstraintDef::get(kLayerKind), qnIntValue::create(t, 1));
  auto setTable = [&](int v) {
    return in.set<qnIntDualIntArrayTblValue, qnIntDualIntArrayTbl>(c, "cutTable", dualTable(v));
  };
  qnConstraintParam* p = setTable(1);
  ASSERT_NE(p, nullptr);
  // Nothing in this test created the definition by hand, so finding it shows that the first
  // setTable call did, with the value type of the table class.
  const qnConstraintParamDef* def = qnConstraintParamDef::find("cutTable");
  ASSERT_NE(def, nullptr);
  EXPECT_EQ(def->getValueType(), qnType(qncIntDualIntArrayTblValueType));
  EXPECT_EQ(p->getDef(), def);
  t->clearModified();
  EXPECT_EQ(setTable(1), p);
  EXPECT_FALSE(t->isModified());
  // A different table keeps the same parameter object, and the read back below confirms that its
  // contents changed.
  EXPECT_EQ(setTable(2), p);
  qnIntDualIntArrayTbl got;
  EXPECT_EQ(LefDefBase::get<qnIntDualIntArrayTblValue>(c, "cutTable", got), p);
  EXPECT_TRUE(got == dualTable(2));

  // A parameter of that definition holding another class is replaced.
  qnConstraintParamArray list;
  // Puts an integer under the table definition, which the setter itself would not do, so that the
  // next call meets a value of the wrong class.
  list.append(qnConstraintParam::create(def, qnIntValue::create(t, 4)));
  c->setParams(list);
  qnConstraintParam* fresh = setTable(3);
  // The list is refilled rather than appended to: it held one element already and the count is
  // still one.
  c->getParams(list);
  EXPECT_EQ(list.getNumElements(), 1u);
  EXPECT_EQ(list[0], fresh);
  EXPECT_EQ(fresh->getValue()->getType(), qnType(qncIntDualIntArrayTblValueType));

  // Refused on a referenced technology: null, nothing changed.
  qnTech* base = newTech("baseLib");
  qnLayerConstraint* theirs =
      qnLayerConstraint::create(1, qnLayerConstraintDef::get(kLayerKind), qnIntValue::create(base, 1));
  EXPECT_EQ((in.set<qnIntDualIntArrayTblValue, qnIntDualIntArrayTbl>(theirs, "cutTable", dualTable(1))), nullptr);
  EXPECT_FALSE(theirs->hasParams());
  const std::string expected = "ERROR: (QNLEFDEF-50109): (0) : LAYER M1: Constraint '" +
                               str(qnLayerConstraintDef::get(kLayerKind)->getName()) +
                               "' parameter 'cutTable' value does not match the referenced technology database: "
                               "'baseLib'.";
  // Only the start of the message is compared; the text after the technology name is left open.
  EXPECT_EQ(printed().substr(0, expected.size()), expected);
}

// --- properties ------------------------------------------------------------------------------

// The four single-value setters: class, value type, two values.
struct BoolProp {
  using P = qnBooleanProp;
  using T = bool;
  // Odd numbers give true and even ones false, so value(1) and value(2) differ as the tests need.
  static T value(int v) { return v % 2 == 1; }
};
struct IntProp {
  using P = qnIntProp;
  using T = int;
  static T value(int v) { return v; }
};
struct DoubleProp {
  using P = qnDoubleProp;
  using T = double;
  // Halves are exact in binary, so 1.5 and 2.5 can be compared with == after being stored.
  static T value(int v) { return v + 0.5; }
};
struct StringProp {
  using P = qnStringProp;
  using T = qnString;
  static T value(int v) { return qnString(std::to_string(v).c_str()); }
};

template <class I>
class SetPropTest : public lefDefTest::InFixture {};
using PropInstances = ::testing::Types<BoolProp, IntProp, DoubleProp, StringProp>;
TYPED_TEST_SUITE(SetPropTest, PropInstances);

TYPED_TEST(SetPropTest, AbsentEqualDifferentOtherClass) {
  using P = typename TypeParam::P;
  using T = typename TypeParam::T;
  qnTech* t = this->ownTech();
  // Looks the property up on every call, because the setter may have replaced the object. The
  // static_cast relies on X existing and being of class P.
  auto value = [&]() { return static_cast<P*>(qnProp::find(t, "X"))->getValue(); };
  // The template keyword is needed because in is reached through a dependent base; without it the
  // angle bracket would parse as less-than.
  this->in.template setProp<P, T>(t, "X", TypeParam::value(1), 0);
  qnProp* made = qnProp::find(t, "X");
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(value() == TypeParam::value(1));
  t->clearModified();
  this->in.template setProp<P, T>(t, "X", TypeParam::value(1), 0);
  EXPECT_FALSE(t->isModified());
  this->in.template setProp<P, T>(t, "X", TypeParam::value(2), 0);
  EXPECT_EQ(qnProp::find(t, "X"), made);
  EXPECT_TRUE(value() == TypeParam::value(2));
  // A property of another class is replaced by one of this class.
  made->destroy();
  if constexpr (std::is_same_v<P, qnStringProp>)
    qnIntProp::create(t, "X", 1);
  else
    qnStringProp::create(t, "X", "1");
  this->in.template setProp<P, T>(t, "X", TypeParam::value(1), 0);
  ASSERT_NE(qnProp::find(t, "X"), nullptr);
  EXPECT_TRUE(dynamic_cast<P*>(qnProp::find(t, "X")) != nullptr);
  EXPECT_TRUE(value() == TypeParam::value(1));
  EXPECT_EQ(this->printed(), "");
}

TEST_F(SettersTest, RealsAndRanges) {
  qnTech* t = ownTech();
  // NaN differs from everything, itself included.
  in.setProp<qnDoubleProp, double>(t, "nan", std::nan(""), 0);
  t->clearModified();
  // An equal real would leave the technology unmodified; NaN compares unequal to the stored NaN,
  // so the setter writes again and the flag is set.
  in.setProp<qnDoubleProp, double>(t, "nan", std::nan(""), 0);
  EXPECT_TRUE(t->isModified());

  // Range properties keep the bounds they were made with.
  in.setProp<qnIntRangeProp, int>(t, "r", 1, 5, 10, 0);
  auto* r = qnIntRangeProp::find(t, "r");
  ASSERT_NE(r, nullptr);
  // The bounds 0 and 20 passed here are ignored and only the value 7 is taken, which also lies
  // within the kept 1 to 10.
  in.setProp<qnIntRangeProp, int>(t, "r", 0, 7, 20, 0);
  EXPECT_EQ(qnIntRangeProp::find(t, "r"), r);
  EXPECT_EQ(r->getLowerBound(), 1);
  EXPECT_EQ(r->getValue(), 7);
  EXPECT_EQ(r->getUpperBound(), 10);
  // A string property under the same name, so the range setter has to replace it, and this time
  // its bounds do take effect.
  qnStringProp::create(t, "d", "x");
  in.setProp<qnDoubleRangeProp, double>(t, "d", 0.5, 1.5, 2.5, 0);
  auto* d = qnDoubleRangeProp::find(t, "d");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->getLowerBound(), 0.5);
  EXPECT_EQ(d->getValue(), 1.5);
  EXPECT_EQ(d->getUpperBound(), 2.5);
}

TEST_F(SettersTest, RefusedPropertiesReportWithTheirPrefix) {
  qnTech* base = newTech("baseLib");
  qnPhysicalLayer* v1 = qnPhysicalLayer::create(base, "V1", 2, qncCutMaterial);
  qnStringProp::create(v1, "kept", "old");
  qnTechTest::setRefs(ownTech(), {base});
  // Three ways to be refused: a property that is absent, one with a different value, and one of
  // another class. The layer belongs to baseLib, not to the run's technology.
  in.setProp<qnIntProp, int>(v1, "LEF57_SPACING", 3, 0);
  in.setProp<qnStringProp, qnString>(v1, "kept", "new", 1);
  in.setProp<qnIntRangeProp, int>(v1, "kept", 0, 1, 2, 0);
  EXPECT_EQ(qnProp::find(v1, "LEF57_SPACING"), nullptr);
  EXPECT_EQ(str(qnStringProp::find(v1, "kept")->getValue()), "old");
  const std::string tail =
      " does not match the referenced technology database: 'baseLib'. Cannot modify a referenced technology "
      "database. Technology information was ignored. Ensure the technology data in this LEF file matches the "
      "referenced technology database.\n";
  // One line per call, in call order. The second call passed 1 as its last argument and is
  // reported as INFO, while the calls passing 0 are errors. The whole output is compared, so an
  // extra message would fail the test.
  EXPECT_EQ(printed(), "ERROR: (QNLEFDEF-50109): (0) : LAYER V1: Property LEF57_SPACING" + tail +
                           "INFO: (QNLEFDEF-50109): (0) : LAYER V1: Property kept" + tail +
                           "ERROR: (QNLEFDEF-50109): (0) : LAYER V1: Property kept" + tail);
}

TEST_F(SettersTest, PropertyValuesByDefinition) {
  qnTech* t = ownTech();
  const LefDefIntProp intDef("i", cLayerObjectType, 0);
  const LefDefIntRangeProp intRange("ir", cLayerObjectType, 1, 10, 0);
  const LefDefRealProp realDef("d", cLayerObjectType, 0);
  const LefDefRealRangeProp realRange("dr", cLayerObjectType, 0.5, 1.5, 0);
  const LefDefStringProp stringDef("s", cLayerObjectType, "");
  struct Row {
    const LefDefProp* def;
    const char* text;
    const char* stored;  // the property's value as text, "-" for none
  };
  // Text is read as far as it is a number: "12abc" gives 12 and "abc" gives 0. Integers too large
  // for int stop at its limits. Bounds are inclusive, so 10 passes in 1 to 10 while 11 and 0 do
  // not. A range property prints as lower bound, value, upper bound, hence "1 10 10".
  const Row rows[] = {
      {&intDef, "12", "12"},
      {&intDef, "12abc", "12"},
      {&intDef, "abc", "0"},
      {&intDef, "99999999999", "2147483647"},
      {&intDef, "-99999999999", "-2147483648"},
      {&intRange, "10", "1 10 10"},
      {&intRange, "11", "-"},
      {&intRange, "0", "-"},
      {&realDef, "0.25", "0.25"},
      {&realRange, "1.5", "0.5 1.5 1.5"},
      {&realRange, "1.6", "-"},
      {&stringDef, "a b", "a b"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.def->name) + " " + r.text);
    // Without this, a property left by an earlier row would hide that the current value was
    // refused.
    if (qnProp* old = qnProp::find(t, r.def->name)) old->destroy();
    in.createProp(r.def, t, r.text, 0);
    const qnProp* p = qnProp::find(t, r.def->name);
    // Stays "-" when no property was made, matching the marker in the table.
    qnString text("-");
    if (p) p->getValue(text);
    EXPECT_EQ(str(text), r.stored);
    const std::string news = printed();
    if (!p) {
      EXPECT_EQ(news, "WARNING: (QNLEFDEF-50101): (0) : PROPERTY " + std::string(r.def->name) +
                          ": The value for this property is out of range. This property was ignored. Ensure that "
                          "the property value is in the range specified in the PROPERTYDEFINITIONS section.\n");
    } else {
      EXPECT_EQ(news, "");
    }
  }
  // The typed forms.
  in.createProp(&intRange, t, 1, 0);
  EXPECT_EQ(qnIntRangeProp::find(t, "ir")->getValue(), 1);
  // The property d still holds 0.25 from the table, so this call updates it.
  in.createProp(&realDef, t, 2.0, 0);
  EXPECT_EQ(qnDoubleProp::find(t, "d")->getValue(), 2.0);
  in.createProp(&stringDef, t, qnString("z"), 0);
  EXPECT_EQ(str(qnStringProp::find(t, "s")->getValue()), "z");
}

TEST_F(SettersTest, RuleStringsJoin) {
  qnTech* t = ownTech();
  qnPhysicalLayer* m1 = qnPhysicalLayer::create(t, "M1", 1, qncMetalMaterial);
  const LefDefStringProp lef57("LEF57_SPACING", cLayerObjectType, "");
  const LefDefStringProp lef58("LEF58_CUTCLASS", cLayerObjectType, "");
  const LefDefStringProp plain("note", cLayerObjectType, "");
  const LefDefIntProp number("count", cLayerObjectType, 0);
  // Carries the rule text collected so far from one call to the next, so the same map has to be
  // passed for all rows.
  std::map<std::string, std::string> joined;
  struct Row {
    const LefDefProp* def;
    const char* text;
    const char* value;  // of the property afterwards
  };
  // The rows build on each other and their order matters. New rule text is added after a space,
  // and text already contained in the joined string adds nothing. Other strings are simply
  // overwritten: note goes from A to B.
  const Row rows[] = {
      {&lef57, "SPACING 0.1 ;", "SPACING 0.1 ;"},
      {&lef57, "SPACING 0.2 ;", "SPACING 0.1 ; SPACING 0.2 ;"},
      {&lef57, "SPACING 0.1 ;", "SPACING 0.1 ; SPACING 0.2 ;"},
      {&lef57, "SPACING 0.1", "SPACING 0.1 ; SPACING 0.2 ;"},  // a part of it
      {&lef58, "CUTCLASS A ;", "CUTCLASS A ;"},
      {&plain, "A", "A"},
      {&plain, "B", "B"},
      {&number, "3", "3"},
  };
  for (const Row& r : rows) {
    in.createProp(r.def, m1, r.text, joined, 0);
    qnString text;
    // Dereferenced without a check, since every row is expected to leave a property behind.
    qnProp::find(m1, r.def->name)->getValue(text);
    EXPECT_EQ(str(text), r.value) << r.def->name << " " << r.text;
  }
  // One entry each for the LEF57 and LEF58 properties; note and count never enter the map.
  EXPECT_EQ(joined.size(), 2u);
  EXPECT_EQ(printed(), "");
}

}  // namespace
