// The constraint system: definitions and their names, constraints,
// parameters, values and tables, groups, their traversal and look-ups, the
// layer stack.

#include "techTestSupport.h"

using namespace Quillon_4;
using namespace qnTechTest;

namespace {

// Fixture for the tests that make technologies. It adds nothing of its own to TechFixture; the
// tests that need only definitions, tables or enumerations use plain TEST instead.
class Constraints : public TechFixture {};

// A new value has no holder until a constraint, parameter or array takes it. Use a fresh one each
// time, since a value that is already held is refused elsewhere.
qnIntValue* iv(qnTech* t, int v) { return qnIntValue::create(t, v); }

// The value doubles as a label by which the tests recognise the constraint later. The result is in
// no group yet; qnConstraintGroupMem::create has to add it.
qnLayerConstraint* spacing(qnTech* t, qnUInt4 layer, int v, bool hard = true) {
  return qnLayerConstraint::create(layer, qnLayerConstraintDef::get(qncMinSpacing), iv(t, v), hard);
}

// A missing constraint gives -1, so a failed look-up compares like any other result. The cast is
// unchecked: call this only for constraints that hold a qnIntValue, and not after that value has
// been destroyed.
int valueOf(const qnConstraint* c) { return c ? static_cast<qnIntValue*>(c->getValue())->get() : -1; }

// Writes the values in the order of the walk, each followed by a blank, so three constraints may
// give "0 1 2 " and an empty walk gives "".
std::string values(const qnConstraintInGroupCollection& coll) {
  std::string out;
  qnConstraintInGroupIter it(coll);
  while (qnConstraint* c = it.getNextInGroup()) out += std::to_string(valueOf(c)) + " ";
  return out;
}

}  // namespace

TEST_F(Constraints, NamesThatReferenceLogsHold) {
  struct Case {
    qnConstraintDef* def;
    const char* name;
  };
  // The first two rows reach one definition, once by its enumerator and once by the number 8.
  // Numbers without a name of their own get the name of their kind plus the number, as 11 gives
  // "layerConstraint11".
  const Case cases[] = {
      {qnLayerConstraintDef::get(qncMinSpacing), "minSpacing"},
      {qnLayerConstraintDef::get(8), "minSpacing"},
      {qnLayerConstraintDef::get(qncMinViaSpacing), "minViaSpacing"},
      {qnLayerConstraintDef::get(qncMinNumCut), "minNumCut"},
      {qnLayerConstraintDef::get(qncMinProximitySpacing), "minProximitySpacing"},
      {qnLayerConstraintDef::get(qncWidthTable), "widthTable"},
      {qnLayerConstraintDef::get(11), "layerConstraint11"},
      {qnLayerConstraintDef::get(199), "layerConstraint199"},
      {qnLayerPairConstraintDef::get(qncMinDualExtension), "minDualExtension"},
      {qnLayerPairConstraintDef::get(qncMinViaClearance), "minViaClearance"},
      {qnLayerPairConstraintDef::get(49), "layerPairConstraint49"},
      {qnSimpleConstraintDef::get(1), "validRoutingVias"},
      {qnSimpleConstraintDef::get(2), "cumulativeMetalAntenna"},
      {qnSimpleConstraintDef::get(6), "simpleConstraint6"},
      {qnLayerArrayConstraintDef::get(0), "layerArrayConstraint0"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(c.def) << c.name;
    EXPECT_EQ(str(c.def->getName()), c.name);
    // The look-up by name must return the very same object, so definitions can be compared by
    // pointer.
    EXPECT_EQ(qnConstraintDef::find(c.name), c.def) << c.name;
  }
  struct ParamCase {
    qnUInt4 number;
    const char* name;
    qnUInt4 valueType;
  };
  // A parameter definition also fixes the class of value its parameters take, so that is checked
  // together with the name. Number 43 has only a generated name and takes an integer.
  for (const ParamCase& p : {ParamCase{97, "neighborLayerMetalType", qncIntValueType},
                             ParamCase{qncSpacingTableKind, "spacingTableKind", qncIntValueType},
                             ParamCase{qncBottomLayer, "bottomLayer", qncLayerValueType},
                             ParamCase{qncOrthogonal, "orthogonal", qncBooleanValueType},
                             ParamCase{qncAntennaAreaDiffReduce, "antennaAreaDiffReduce", qncFlt1DTblValueType},
                             ParamCase{43, "constraintParam43", qncIntValueType}}) {
    qnConstraintParamDef* d = qnConstraintParamDef::get(p.number);
    ASSERT_TRUE(d) << p.name;
    EXPECT_EQ(str(d->getName()), p.name);
    EXPECT_EQ(qnUInt4(d->getValueType()), p.valueType) << p.name;
    EXPECT_EQ(qnConstraintParamDef::find(p.name), d);
  }
  const char* groups[] = {"foundry", "default", "qnUserDefined", "own", "taper"};
  // The position in the array is the definition's number: "foundry" is 0 and "taper" is 4.
  // Reordering the array breaks the test.
  for (qnUInt4 i = 0; i < 5; ++i) EXPECT_EQ(str(qnConstraintGroupDef::get(i)->getName()), groups[i]);
  // The reserved groups and groups of a definition on an object.
  qnTech* tech = newTech("L");
  qnPhysicalLayer* m1 = qnPhysicalLayer::create(tech, "M1", 1);
  struct GroupCase {
    qnConstraintGroup* group;
    const char* name;
  };
  // A group made for a definition mostly bears the definition's name, as "own" and "taper" do. The
  // foundry and default groups of a technology differ: their definitions are called "foundry" and
  // "default", the groups "qnFoundryRules" and "qnDefaultRules".
  for (const GroupCase& g :
       {GroupCase{tech->getFoundryRules(), "qnFoundryRules"},
        GroupCase{tech->getDefaultConstraintGroup(), "qnDefaultRules"}, GroupCase{m1->getConstraintGroup(), "own"},
        GroupCase{tech->getConstraintGroup(), "own"},
        GroupCase{qnConstraintGroup::create(qnConstraintGroupDef::get(qncTaperConstraintGroupDefType), m1), "taper"}}) {
    ASSERT_TRUE(g.group) << g.name;
    EXPECT_EQ(str(g.group->getName()), g.name);
  }
  // The type wrappers give the same names; they name groups.
  EXPECT_EQ(str(qnLayerConstraintType(qncMinNumCut).getName()), "minNumCut");
  EXPECT_EQ(str(qnLayerConstraintType::getName(25)), "minProtrusionNumCut");
  EXPECT_EQ(str(qnLayerPairConstraintType::getName(5)), "minDualExtension");
  // For a number out of range the wrapper gives an empty name, while the definitions below give a
  // null pointer.
  EXPECT_EQ(str(qnLayerConstraintType::getName(200)), "");
  // Numbers that do not exist.
  EXPECT_EQ(qnLayerConstraintDef::get(200), nullptr);
  // 50 is the first number past the end, as 49 was found above; in the same way 199 is the last
  // layer constraint and 200 gives null.
  EXPECT_EQ(qnLayerPairConstraintDef::get(50), nullptr);
  EXPECT_EQ(qnSimpleConstraintDef::get(50), nullptr);
  EXPECT_EQ(qnLayerArrayConstraintDef::get(10), nullptr);
  EXPECT_EQ(qnConstraintParamDef::get(200), nullptr);
  // Kinds, value classes and objects.
  const qnConstraintDef* minSpacing = qnLayerConstraintDef::get(qncMinSpacing);
  // A minimum spacing may be one number, or depend on one or two keys through a table, hence the
  // three value classes.
  EXPECT_EQ(minSpacing->getValueTypes(),
            (qnTypeSubset{qnType(qncIntValueType), qnType(qncInt1DTblValueType), qnType(qncInt2DTblValueType)}));
  EXPECT_EQ(minSpacing->getObjectTypes(), qnTypeSubset{qnType(qncPhysicalLayerType)});
  // Simple constraints belong to the technology as a whole, where layer constraints belong to a
  // physical layer.
  EXPECT_EQ(qnSimpleConstraintDef::get(4)->getObjectTypes(), qnTypeSubset{qnType(qncTechType)});
  EXPECT_EQ(minSpacing->getDatabaseTypes(), (qnDBTypeSubset{qncTechDBType, qncDesignDBType}));
  EXPECT_EQ(qnLayerConstraintDef::get(11)->getValueTypes().getNumElements(), 30u);  // every value class
  EXPECT_FALSE(qnLayerPairConstraintDef::get(0)->isSymmetric());
  EXPECT_EQ(qnDerivedLayerDef::get(qncNotLayerOp)->getName(), "not");
  // The layer operations are numbered 0 to 15, sixteen in all, so 16 is the first without a
  // definition.
  EXPECT_EQ(qnDerivedLayerDef::get(16), nullptr);
}

// Definitions are created without naming a technology, so they are not part of one. Numbers of
// created ones start well above the built-in ones, at 1000 for parameters and 100 for groups, and
// get finds them by these numbers too.
TEST(ConstraintDefs, CreatedDefinitionsAreNumberedAndUnique) {
  qnConstraintParamDef* p = qnConstraintParamDef::create("definitionsTestParam", qncInt1DTblValueType);
  EXPECT_GE(p->getNumber(), 1000u);
  EXPECT_EQ(qnConstraintParamDef::get(p->getNumber()), p);
  // The name alone decides: the second call asks for another value type and is refused all the
  // same.
  EXPECT_EQ(thrown<qnTechError>([] { qnConstraintParamDef::create("definitionsTestParam", qncIntValueType); }),
            qnUInt4(qncTechNameTaken));
  // Built-in names are taken as well, so a created definition cannot hide one of them.
  EXPECT_EQ(thrown<qnTechError>([] { qnConstraintParamDef::create("distance", qncIntValueType); }),
            qnUInt4(qncTechNameTaken));
  qnConstraintGroupDef* g = qnConstraintGroupDef::create(
      "definitionsTestGroup", qnTypeSubset{qnType(qncDesignType), qnType(qncTechType)}, qnDBTypeSubset(), 1);
  EXPECT_GE(g->getNumber(), 100u);
  EXPECT_EQ(qnConstraintGroupDef::get(g->getNumber()), g);
  EXPECT_EQ(qnConstraintGroupDef::find("definitionsTestGroup"), g);
  // The types were given as design, then technology, but the subset keeps them sorted, so the
  // technology comes out first.
  EXPECT_EQ(qnUInt4(g->getManagedTypes()[0]), qnUInt4(qncTechType));  // ascending
  EXPECT_EQ(g->getFlags(), 1);
  EXPECT_EQ(thrown<qnTechError>([] { qnConstraintGroupDef::create("own", qnTypeSubset(), qnDBTypeSubset(), 0); }),
            qnUInt4(qncTechNameTaken));
}

TEST_F(Constraints, FindPrefersTheHardnessAskedFor) {
  // The constraints of a group, soft (s) or hard (h), in member order; the
  // value of each is its position.
  struct Case {
    const char* members;
    int hard;
    int found;
  };
  // The first member of the hardness asked for wins; if there is none, the first member of the
  // other hardness does. So "ssh" asked for hard gives position 2, "s" asked for hard falls back
  // to 0, and an empty list gives -1.
  const Case cases[] = {
      {"h", 1, 0},  {"h", 0, 0},  {"s", 1, 0},   {"s", 0, 0},   {"sh", 1, 1}, {"sh", 0, 0},
      {"hs", 1, 0}, {"hs", 0, 1}, {"ssh", 1, 2}, {"hhs", 0, 2}, {"", 1, -1},  {"", 0, -1},
  };
  qnTech* tech = newTech("L");
  const qnLayerConstraintDef* def = qnLayerConstraintDef::get(qncMinSpacing);
  for (const Case& c : cases) {
    // The name joins the members and the hardness, as in "gsh1", so each case gets a group of its
    // own.
    qnConstraintGroup* g =
        qnConstraintGroup::create(tech, std::string("g").append(c.members).append(std::to_string(c.hard)).c_str());
    // Others of another layer or kind never count.
    qnConstraintGroupMem::create(g, spacing(tech, 2, 99, c.hard));
    // Both decoys have the hardness asked for and come before the real members. A look-up that
    // ignored the layer would return 99, one that ignored the kind 98.
    qnConstraintGroupMem::create(
        g, qnLayerConstraint::create(1, qnLayerConstraintDef::get(qncMinWidth), iv(tech, 98), c.hard));
    for (int i = 0; c.members[i]; ++i) qnConstraintGroupMem::create(g, spacing(tech, 1, i, c.members[i] == 'h'));
    EXPECT_EQ(valueOf(qnLayerConstraint::find(g, 1, def, c.hard)), c.found) << c.members << " " << c.hard;
  }
  // Layer pairs are ordered; simple constraints have no layer.
  qnConstraintGroup* g = tech->getFoundryRules();
  const qnLayerPairConstraintDef* pair = qnLayerPairConstraintDef::get(qncMinClearance);
  qnConstraintGroupMem::create(g, qnLayerPairConstraint::create(1, 2, pair, iv(tech, 12), false));
  qnConstraintGroupMem::create(g, qnLayerPairConstraint::create(2, 1, pair, iv(tech, 21)));
  // The pair (1, 2) has only a soft constraint, so asking for a hard one falls back to it. The
  // hard one of (2, 1) must not be taken in its place.
  EXPECT_EQ(valueOf(qnLayerPairConstraint::find(g, 1, 2, pair, 1)), 12);
  EXPECT_EQ(valueOf(qnLayerPairConstraint::find(g, 2, 1, pair, 1)), 21);
  // The count is 1 and not 2 because (2, 1) is another pair.
  EXPECT_EQ(qnLayerPairConstraint::getConstraints(g, 1, 2, pair).getCount(), 1u);
  const qnSimpleConstraintDef* stack = qnSimpleConstraintDef::get(qncMaxViaStack);
  qnConstraintGroupMem::create(g, qnSimpleConstraint::create(stack, iv(tech, 4), false));
  // The same fallback holds without layers: only a soft constraint exists, and it is returned for
  // a hard request.
  EXPECT_EQ(valueOf(qnSimpleConstraint::find(g, stack, 1)), 4);
  EXPECT_EQ(qnSimpleConstraint::find(g, qnSimpleConstraintDef::get(qncMaxViaStack + 1), 1), nullptr);
  // A missing group or definition counts as nothing found, so callers may pass on the null result
  // of an earlier look-up.
  EXPECT_EQ(qnLayerConstraint::find(nullptr, 1, def, 1), nullptr);
  EXPECT_EQ(qnLayerConstraint::find(g, 1, nullptr, 1), nullptr);
}

TEST_F(Constraints, TraversalSeesMemberGroupsHeadersAndReferencedFoundryRulesOnce) {
  // base: foundry 10; a named group "bg" with 11.
  qnTech* base = newTech("Base");
  qnConstraintGroupMem::create(base->getFoundryRules(), spacing(base, 1, 10));
  qnConstraintGroup* bg = qnConstraintGroup::create(base, "bg");
  qnConstraintGroupMem::create(bg, spacing(base, 1, 11));
  // tech references base: foundry 0, member group g (1, and 0 again), a member
  // group nested in g (2), base's group through a header, g once more.
  qnTech* tech = newTech("Tech");
  // The reference is what brings base's foundry rules, the value 10, into the walk of tech's
  // foundry rules.
  setRefs(tech, {base});
  qnConstraintGroup* foundry = tech->getFoundryRules();
  qnLayerConstraint* c0 = spacing(tech, 1, 0);
  qnConstraintGroupMem::create(foundry, c0);
  qnConstraintGroup* g = qnConstraintGroup::create(tech, "g");
  qnConstraintGroup* inner = qnConstraintGroup::create(tech, "inner");
  qnConstraintGroupMem::create(g, spacing(tech, 1, 1));
  // c0 is now in foundry and in g, so a walk from foundry meets it twice and must report it once.
  qnConstraintGroupMem::create(g, c0);
  // This one is soft, so that a search for a hard constraint starting at inner has to go on into
  // bg.
  qnConstraintGroupMem::create(inner, spacing(tech, 1, 2, false));
  qnConstraintGroupMem::create(g, inner);
  qnConstraintGroupMem::create(foundry, g);
  // bg lives in another database, so the membership refers to it through a header kept in tech,
  // which stands for the group by name.
  qnConstraintGroupMem* viaHeader = qnConstraintGroupMem::create(foundry, bg);
  ASSERT_EQ(viaHeader->getObject()->getType(), qncConstraintGroupHeaderType);
  auto* header = static_cast<qnConstraintGroupHeader*>(viaHeader->getObject());
  EXPECT_EQ(str(header->getName()), "bg");
  EXPECT_EQ(header->getConstraintGroup(), bg);
  EXPECT_EQ(header->getDatabase(), tech);
  qnConstraintGroupMem::create(inner, bg);  // through the same header
  // Two groups of tech have bg as a member by now, but they share one header.
  EXPECT_EQ(tech->getConstraintGroupHeaders().getCount(), 1u);

  const qnLayerConstraintDef* def = qnLayerConstraintDef::get(qncMinSpacing);
  // Members are walked in order and depth first: 0 from foundry, 1 from g, where 0 is skipped as
  // seen, 2 from inner, and 11 from bg inside inner. The later membership of bg in foundry adds
  // nothing new. The referenced foundry rules, 10, come last.
  EXPECT_EQ(values(foundry->getConstraints(def)), "0 1 2 11 10 ");
  EXPECT_EQ(values(qnLayerConstraint::getConstraints(foundry, 1, def)), "0 1 2 11 10 ");
  // A null definition sets no filter. The count is the same because these groups hold minimum
  // spacings only.
  EXPECT_EQ(foundry->getConstraints(nullptr).getCount(), 5u);
  EXPECT_EQ(values(g->getConstraints(def)), "1 0 2 11 ");  // not the foundry rules: no references
  EXPECT_EQ(values(base->getFoundryRules()->getConstraints(def)), "10 ");
  // Found through the traversal: the hard one of the header's group, the soft one first.
  EXPECT_EQ(valueOf(qnLayerConstraint::find(inner, 1, def, 1)), 11);
  EXPECT_EQ(valueOf(qnLayerConstraint::find(inner, 1, def, 0)), 2);

  // A header of a group that went is unbound and walked over.
  bg->destroy();
  // The header outlives its group, so code that follows a header has to check isBound first. The
  // walk below simply loses the 11.
  EXPECT_FALSE(header->isBound());
  EXPECT_EQ(values(foundry->getConstraints(def)), "0 1 2 10 ");
  // The technology's own collections cover the graph.
  EXPECT_EQ(tech->getConstraints(def).getCount(), 5u);
  // The second argument 1 limits the collection to the technology itself, which leaves 0, 1 and 2.
  EXPECT_EQ(tech->getConstraints(def, 1).getCount(), 3u);
  EXPECT_EQ(qnConstraintGroup::find(tech, "bg"), nullptr);
  EXPECT_EQ(qnConstraintGroup::find(tech, "g"), g);
}

TEST_F(Constraints, GroupsThatWouldContainThemselvesAreRefused) {
  qnTech* base = newTech("Base");
  qnConstraintGroup* far = qnConstraintGroup::create(base, "far");
  qnTech* tech = newTech("Tech");
  qnConstraintGroup* a = qnConstraintGroup::create(tech, "a");
  qnConstraintGroup* b = qnConstraintGroup::create(tech, "b");
  qnConstraintGroup* c = qnConstraintGroup::create(tech, "c");
  qnConstraintGroupMem::create(a, b);
  qnConstraintGroupMem::create(b, c);
  qnConstraintGroupMem::create(c, far);  // through a header
  struct Case {
    qnConstraintGroup* group;
    qnConstraintGroup* member;
  };
  // The chain is a, b, c, far. The cases cover a group put into itself, loops of two and three
  // groups, and a group of the other technology.
  for (const Case& k : {Case{a, a}, Case{c, a}, Case{b, a}, Case{far, far}}) {
    EXPECT_EQ(thrown<qnTechError>([&] { qnConstraintGroupMem::create(k.group, k.member); }),
              qnUInt4(qncGroupContainsItself));
  }
  // far's database holds a header of a now: a -> ... -> far -> a closes the loop.
  EXPECT_EQ(thrown<qnTechError>([&] { qnConstraintGroupMem::create(far, a); }), qnUInt4(qncGroupContainsItself));
  // The refused calls have left a with its one member b.
  EXPECT_EQ(a->getMembers().getCount(), 1u);
  // Joining twice gives the one membership.
  qnConstraintGroupMem* m = qnConstraintGroupMem::create(a, c, 5);
  // The second call returns the existing membership and ignores its flags, so they stay 5. That c
  // can also be reached through b does not matter: a group may be reached by two ways, only loops
  // are refused.
  EXPECT_EQ(qnConstraintGroupMem::create(a, c, 6), m);
  EXPECT_EQ(m->getFlags(), 5);
}

TEST_F(Constraints, ParametersKeepTheirOrderAndDroppedOnesAreDestroyed) {
  qnTech* tech = newTech("L");
  // Makes a parameter that no constraint owns yet. Its number serves as a label, so order() can
  // show a list as a string of digits.
  auto param = [&](qnUInt4 def, int v) {
    return qnConstraintParam::create(qnConstraintParamDef::get(def), iv(tech, v));
  };
  qnConstraintParam* p1 = param(qncDistance, 1);
  qnConstraintParam* p2 = param(qncLength, 2);
  qnConstraintParam* p3 = param(qncWidth, 3);
  EXPECT_FALSE(p1->isOwned());
  qnConstraintParamArray list;
  for (qnConstraintParam* p : {p1, p2, p3}) list.append(p);
  // Creating the constraint takes over the listed parameters, in the order of the list.
  qnLayerConstraint* c =
      qnLayerConstraint::create(1, qnLayerConstraintDef::get(qncMinSpacing), iv(tech, 100), true, list);
  EXPECT_TRUE(c->hasParams());
  EXPECT_TRUE(p1->isOwned());
  EXPECT_EQ(p1->getConstraint(), c);
  auto order = [&] {
    qnConstraintParamArray out;
    c->getParams(out);
    std::string s;
    for (qnConstraintParam* p : out) s += std::to_string(static_cast<qnIntValue*>(p->getValue())->get());
    return s;
  };
  EXPECT_EQ(order(), "123");
  qnConstraintParam* p4 = param(qncNumCuts, 4);
  // The value is fetched now because p2 cannot be asked for it once setParams has destroyed it.
  qnValue* v2 = p2->getValue();
  qnConstraintParamArray next;
  for (qnConstraintParam* p : {p3, p4, p1}) next.append(p);
  // The new list is compared with the old one: p3 and p1 stay the same objects in new places, p4
  // is taken in, and p2, which is not listed, goes.
  c->setParams(next);
  EXPECT_EQ(order(), "341");
  EXPECT_FALSE(p2->isValid());  // dropped: destroyed with its value
  EXPECT_FALSE(v2->isValid());
  // A parameter that goes leaves its list; a copy is unowned.
  p4->destroy();
  EXPECT_EQ(order(), "31");
  qnConstraintParam* copy = p3->copy();
  EXPECT_FALSE(copy->isOwned());
  EXPECT_TRUE(copy->getValue()->isEqual(p3->getValue()));
  // The copy needs a value of its own, equal but a separate object, since a value can have only
  // one holder.
  EXPECT_NE(copy->getValue(), p3->getValue());
  // A parameter of another constraint or listed twice is refused.
  qnConstraintParamArray twice;
  twice.append(copy);
  twice.append(copy);
  // copy is unowned and would be accepted once; listing it twice is the only reason for the
  // refusal.
  EXPECT_EQ(thrown<qnError>([&] { c->setParams(twice); }), qnUInt4(qncInvalidArgument));
  qnConstraintParamArray stolen;
  stolen.append(p1);
  EXPECT_EQ(thrown<qnError>([&] {
              qnLayerConstraint::create(2, qnLayerConstraintDef::get(qncMinSpacing), iv(tech, 1), true, stolen);
            }),
            qnUInt4(qncInvalidArgument));
  // p1 is still in its old place, so both refusals came before any change to the list.
  EXPECT_EQ(order(), "31");
  // Destroying the constraint takes its value and parameters with it.
  qnValue* value = c->getValue();
  // Only what the constraint owns goes with it. p1 was still in its list, while copy never joined
  // one and stays valid.
  c->destroy();
  EXPECT_FALSE(value->isValid());
  EXPECT_FALSE(p1->isValid());
  EXPECT_TRUE(copy->isValid());
  EXPECT_EQ(c->getID(), qnString());
}

TEST_F(Constraints, AValueHasOneHolder) {
  qnTech* tech = newTech("L");
  qnTech* other = newTech("Other");
  qnPhysicalLayer* m1 = qnPhysicalLayer::create(tech, "M1", 1);
  const qnLayerConstraintDef* def = qnLayerConstraintDef::get(qncMinWidth);
  qnIntValue* held = iv(tech, 1);
  qnLayerConstraint* holder = qnLayerConstraint::create(1, def, held);
  EXPECT_TRUE(held->isOwned());
  qnLayerConstraint* c = qnLayerConstraint::create(3, def, iv(tech, 9));
  // A second held value, this time held by an array value and not by a constraint. The cases below
  // try to give both of them away.
  qnAntennaRatioValue* ratio = qnAntennaRatioValue::create(tech, false, 1, qnAntennaDiodeTbl());
  qnAntennaRatioArrayValue::create(tech, ratio);
  struct Case {
    const char* holder;
    std::function<void(qnValue*)> give;
  };
  // Each entry tries one way of handing a value to a new holder. All of them must refuse a held
  // value, or two holders would each destroy it.
  const Case cases[] = {
      {"constraint", [&](qnValue* v) { qnLayerConstraint::create(2, def, v); }},
      {"setValue", [&](qnValue* v) { c->setValue(v); }},
      {"parameter", [&](qnValue* v) { qnConstraintParam::create(qnConstraintParamDef::get(qncWidth), v); }},
      {"density", [&](qnValue* v) { m1->setAvgACCurrentDensity(v); }},
      {"value array",
       [&](qnValue* v) {
         qnValueArray a;
         a.append(v);
         qnValueArrayValue::create(tech, a);
       }},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(thrown<qnError>([&] { k.give(held); }), qnUInt4(qncInvalidArgument)) << k.holder;
    EXPECT_EQ(thrown<qnError>([&] { k.give(ratio); }), qnUInt4(qncInvalidArgument)) << k.holder;
  }
  // This holder takes only antenna ratio values, so it cannot be an entry of the table, which also
  // passes an integer value.
  EXPECT_EQ(thrown<qnError>([&] { qnAntennaRatioArrayValue::create(tech, ratio); }), qnUInt4(qncInvalidArgument));
  // The refusals changed neither side: the first holder kept its value, and c did not drop its 9
  // for the value it could not have.
  EXPECT_EQ(holder->getValue(), held);
  EXPECT_EQ(valueOf(c), 9);
  // Values and parameters of another database.
  qnIntValue* foreign = iv(other, 2);
  // foreign has no holder, so it is refused only because it belongs to another database than c.
  EXPECT_EQ(thrown<qnError>([&] { c->setValue(foreign); }), qnUInt4(qncForeignDatabase));
  qnConstraintGroupMem::create(other->getFoundryRules(), qnLayerConstraint::create(1, def, iv(other, 3)));
  qnIter<qnConstraint> inOther(other->getConstraints(def, 1));
  // A constraint cannot join a group of another technology directly. Groups can, because a header
  // stands for them.
  EXPECT_EQ(thrown<qnError>([&] { qnConstraintGroupMem::create(tech->getFoundryRules(), inOther.getNext()); }),
            qnUInt4(qncForeignDatabase));
  // Destroying a held value takes it out of its holder.
  qnFltValue* density = qnFltValue::create(tech, 2);
  m1->setPeakACCurrentDensity(density);
  // The holder must forget a value that is destroyed directly, or it would keep a pointer to it.
  // Both the layer and, below, the constraint then answer null, so callers must expect a
  // constraint without a value.
  density->destroy();
  EXPECT_EQ(m1->getPeakACCurrentDensity(), nullptr);
  held->destroy();
  EXPECT_EQ(holder->getValue(), nullptr);
  // A replaced value is destroyed, a replacing one taken.
  qnIntValue* next = iv(tech, 5);
  // c takes next and drops its first value, the 9. The same step with last then destroys next.
  c->setValue(next);
  qnIntValue* last = iv(tech, 6);
  c->setValue(last);
  EXPECT_FALSE(next->isValid());
  EXPECT_TRUE(last->isOwned());
}

TEST_F(Constraints, ValueArraysHoldTheirElements) {
  qnTech* tech = newTech("L");
  qnIntValue* a = iv(tech, 1);
  qnIntValue* b = iv(tech, 2);
  qnValueArray list;
  list.append(a);
  // A null element is allowed and keeps its place, so the array has three elements and not two.
  list.append(nullptr);
  list.append(b);
  qnValueArrayValue* array = qnValueArrayValue::create(tech, list);
  EXPECT_TRUE(a->isOwned());
  qnValueArray copyOut;
  array->get(copyOut);
  EXPECT_EQ(copyOut.getNumElements(), 3u);
  qnValueArray next;
  next.append(b);
  array->set(next);  // a is dropped and destroyed, b kept
  EXPECT_FALSE(a->isValid());
  EXPECT_TRUE(b->isOwned());
  // A value that holds its holder, however deep, is refused.
  qnValueArray outer;
  outer.append(array);
  qnValueArrayValue* wrapper = qnValueArrayValue::create(tech, outer);
  qnValueArray loop;
  loop.append(wrapper);
  // wrapper has no holder, so the one-holder rule would let it in. The refusal comes from the loop
  // alone: array is in wrapper already.
  EXPECT_EQ(thrown<qnError>([&] { array->set(loop); }), qnUInt4(qncInvalidArgument));
  wrapper->set(qnValueArray());  // array goes with it, and b with array
  EXPECT_FALSE(array->isValid());
  EXPECT_FALSE(b->isValid());
  b = iv(tech, 2);
  // next still holds the pointer to the destroyed b, which has to go before the list is used
  // again.
  next.setNumElements(0);
  next.append(b);
  array = qnValueArrayValue::create(tech, next);
  qnValue* copy = array->copy();
  EXPECT_TRUE(copy->isEqual(array));
  EXPECT_FALSE(copy->isOwned());
  b->destroy();
  array->get(copyOut);
  // Destroying an element leaves a null in its place; the array does not shrink, so the positions
  // of other elements would not shift.
  EXPECT_EQ(copyOut.getNumElements(), 1u);
  EXPECT_EQ(copyOut[0], nullptr);
  // The copy has its own 2 and is not touched by the end of b, so the two differ now.
  EXPECT_FALSE(copy->isEqual(array));
  array->destroy();
  EXPECT_TRUE(copy->isValid());
}

// A walk has to survive the loss of constraints behind it, ahead of it and at its current place.
// This works on a list taken at the start, from which destroyed entries are skipped.
TEST_F(Constraints, DestroyingConstraintsWhileASnapshotWalksTheirGroupIsSafe) {
  qnTech* tech = newTech("L");
  qnConstraintGroup* g = tech->getFoundryRules();
  std::vector<qnLayerConstraint*> cs;
  for (int i = 0; i < 6; ++i) {
    cs.push_back(spacing(tech, 1, i));
    qnConstraintGroupMem::create(g, cs.back());
  }
  const qnLayerConstraintDef* def = qnLayerConstraintDef::get(qncMinSpacing);
  qnConstraintInGroupIter it(qnLayerConstraint::getConstraints(g, 1, def));
  std::string seen;
  while (qnConstraint* c = it.getNextInGroup()) {
    // The value is read before anything is destroyed, because a constraint takes its value with it
    // when it goes.
    seen += std::to_string(valueOf(c));
    if (c == cs[1]) {
      cs[3]->destroy();  // ahead of the walk
      cs[0]->destroy();  // walked already
    }
    if (c == cs[2]) c->destroy();  // the current one
  }
  // At 1 the walk loses 3 and 0, and at 2 it loses the current constraint. So 3 is never seen, 0
  // and 2 were seen before they went, and 4 and 5 follow as usual.
  EXPECT_EQ(seen, "01245");
  EXPECT_EQ(values(g->getConstraints(def)), "1 4 5 ");
  // Constraints 0, 2 and 3 are destroyed a second time here, so destroy has to put up with an
  // object that is already gone.
  for (qnLayerConstraint* c : cs) c->destroy();
  // A membership ends with its constraint, so the group is left without members and not with empty
  // ones.
  EXPECT_TRUE(g->getMembers().isEmpty());
  it.reset();
  // After the reset the iterator starts again on its old list, where every entry is destroyed by
  // now, and so it ends at once.
  EXPECT_EQ(it.getNextInGroup(), nullptr);
  // Members too: walking and destroying the memberships.
  for (int i = 0; i < 3; ++i) qnConstraintGroupMem::create(g, spacing(tech, 1, i));
  qnIter<qnConstraintGroupMem> members(g->getMembers());
  int n = 0;
  while (qnConstraintGroupMem* m = members.getNext()) {
    // This also ends the membership m on which the iterator stands. The walk must still reach all
    // three, and m must not be used after this line.
    static_cast<qnConstraint*>(m->getObject())->destroy();
    ++n;
  }
  EXPECT_EQ(n, 3);
  EXPECT_EQ(g->getConstraints(def).getCount(), 0u);
}

TEST_F(Constraints, ChecksOfOnDemandGroupsNeverMakeThem) {
  qnTech* tech = newTech("L");
  qnPhysicalLayer* m1 = qnPhysicalLayer::create(tech, "M1", 1);
  qnPhysicalLayer* m2 = qnPhysicalLayer::create(tech, "M2", 2);
  // Saving clears the modified state, so the later check of isModified sees only what the look-ups
  // below have done.
  tech->save();
  EXPECT_FALSE(m1->hasConstraintGroup());
  EXPECT_FALSE(tech->hasDefaultConstraintGroup());
  // In a technology open for editing, getConstraintGroup makes the group when it is first asked
  // for and returns the same one from then on. hasConstraintGroup asks without making it.
  qnConstraintGroup* own = m1->getConstraintGroup();
  ASSERT_TRUE(own);
  EXPECT_EQ(str(own->getName()), "own");
  EXPECT_EQ(own->getOwner(), m1);
  EXPECT_EQ(m1->getConstraintGroup(), own);
  qnConstraintGroup* def = tech->getDefaultConstraintGroup();
  ASSERT_TRUE(def);
  EXPECT_EQ(str(def->getName()), "qnDefaultRules");
  // The empty group does exist and can be found; only the two checks below treat it as absent.
  EXPECT_EQ(qnConstraintGroup::find(qnConstraintGroupDef::get(qncDefaultConstraintGroupDefType), tech), def);
  EXPECT_FALSE(m1->hasConstraintGroup());  // empty groups do not count
  EXPECT_FALSE(tech->hasDefaultConstraintGroup());
  EXPECT_FALSE(tech->isModified());  // nor change the technology
  // One member is enough to make a group count, and to have it saved.
  qnConstraintGroupMem::create(m2->getConstraintGroup(), spacing(tech, 2, 1));
  EXPECT_TRUE(m2->hasConstraintGroup());
  tech->save();
  tech->close();

  // Read-only: the empty ones were not saved, the checks answer alike.
  tech = qnTech::open(nm("L"), 'r');
  // The old pointers belonged to the technology that was closed, so the layers are looked up
  // again.
  m1 = qnPhysicalLayer::find(tech, "M1");
  m2 = qnPhysicalLayer::find(tech, "M2");
  EXPECT_FALSE(m1->hasConstraintGroup());
  // The technology is open for reading, so no group can be made on demand and the result is null.
  // Callers have to check for that.
  EXPECT_EQ(m1->getConstraintGroup(), nullptr);
  EXPECT_FALSE(tech->hasDefaultConstraintGroup());
  EXPECT_EQ(tech->getDefaultConstraintGroup(), nullptr);
  EXPECT_TRUE(m2->hasConstraintGroup());
  EXPECT_EQ(m2->getConstraintGroup()->getMembers().getCount(), 1u);
  // The groups of an object go with it.
  tech = tech->reopen('a');
  // Destroying the layer needs a technology open for editing, hence the reopening, after which the
  // layer is looked up afresh.
  m2 = qnPhysicalLayer::find(tech, "M2");
  qnConstraintGroup* group = m2->getConstraintGroup();
  m2->destroy();
  EXPECT_FALSE(group->isValid());
}

// A named group may bear the name of a reserved group that is made on
// demand later; the technology saves both and loads them again.
TEST_F(Constraints, ANamedGroupAndAnOnDemandGroupOfOneNameSurviveASave) {
  struct Case {
    const char* name;
    std::function<qnConstraintGroup*(qnTech*)> onDemand;
  };
  // Each case pairs the name of a reserved group with the call that makes that group on demand.
  const Case cases[] = {
      {"qnDefaultRules", [](qnTech* t) { return t->getDefaultConstraintGroup(); }},
      {"own", [](qnTech* t) { return t->getConstraintGroup(); }},
  };
  for (const Case& k : cases) {
    qnTech* tech = newTech(k.name);
    // The named group holds 1 and the on-demand group of the same name holds 2, so the values tell
    // after loading which group was reached.
    qnConstraintGroupMem::create(qnConstraintGroup::create(tech, k.name), spacing(tech, 1, 1));
    qnConstraintGroupMem::create(k.onDemand(tech), spacing(tech, 1, 2));
    tech->save();
    tech->close();
    tech = qnTech::open(nm(k.name), 'r');
    ASSERT_TRUE(tech) << k.name;
    const qnLayerConstraintDef* def = qnLayerConstraintDef::get(qncMinSpacing);
    // A search by name gives the named group, with 1, although the other one has the same name.
    EXPECT_EQ(values(qnConstraintGroup::find(tech, k.name)->getConstraints(def)), "1 ") << k.name;
    // Open for reading, the technology cannot make the group now, so a result here means that it
    // was saved and loaded.
    ASSERT_TRUE(k.onDemand(tech)) << k.name;
    EXPECT_EQ(values(k.onDemand(tech)->getConstraints(def)), "2 ") << k.name;
  }
}

TEST_F(Constraints, GroupsOfATechnologyAndTheirDefinitions) {
  qnTech* base = newTech("Base");
  qnConstraintGroupDef* routeSpec = qnConstraintGroupDef::find("groupsTestSpec");
  // Definitions belong to no technology, so an earlier run in the same process may have left this
  // one behind, and creating it again would throw.
  if (!routeSpec)
    routeSpec = qnConstraintGroupDef::create("groupsTestSpec", qnTypeSubset(), qnDBTypeSubset{qncTechDBType}, 1);
  qnConstraintGroup* baseSpec = qnConstraintGroup::create(base, routeSpec, "baseSpec", false, qncOrGroupOperator);
  qnTech* tech = newTech("Tech");
  setRefs(tech, {base});
  // Found through the reference until the technology has its own; of two
  // named groups of the definition the first.
  EXPECT_EQ(qnConstraintGroup::find(routeSpec, tech), baseSpec);
  // The last argument 1 keeps the search in the technology itself, where there is no such group
  // yet; baseSpec is found only through the reference.
  EXPECT_EQ(qnConstraintGroup::find(routeSpec, tech, 1), nullptr);
  qnConstraintGroup* first = qnConstraintGroup::create(tech, routeSpec, "first", false);
  qnConstraintGroup* second = qnConstraintGroup::create(tech, routeSpec, "second", false);
  EXPECT_EQ(qnConstraintGroup::find(routeSpec, tech), first);
  first->destroy();
  // With first gone the search moves on to second, and does not fall back to baseSpec while tech
  // has a group of its own.
  EXPECT_EQ(qnConstraintGroup::find(routeSpec, tech), second);
  second->destroy();
  // This form attaches the group to an object, here the technology, and names it after the
  // definition. The last argument is what override returns.
  qnConstraintGroup* own = qnConstraintGroup::create(routeSpec, tech, true);
  EXPECT_EQ(str(own->getName()), "groupsTestSpec");
  EXPECT_TRUE(own->isAttached());
  EXPECT_TRUE(own->override());
  EXPECT_EQ(qnConstraintGroup::find(routeSpec, tech), own);
  EXPECT_EQ(qnConstraintGroup::find(tech, "groupsTestSpec"), own);
  // An object can have one attached group of a definition, while the named groups first and second
  // could exist side by side.
  EXPECT_EQ(thrown<qnTechError>([&] { qnConstraintGroup::create(routeSpec, tech); }), qnUInt4(qncTechNameTaken));
  qnConstraintGroup* named = qnConstraintGroup::create(tech, "named");
  // A group made from a name alone gets the user-defined definition and the "and" operator.
  EXPECT_EQ(named->getDef(), qnConstraintGroupDef::get(qncUserDefinedConstraintGroupDefType));
  EXPECT_EQ(named->getOperator(), qncAndGroupOperator);
  auto names = [](const qnCollection<qnConstraintGroup, qnTech>& groups) {
    std::string out;
    qnIter<qnConstraintGroup> it(groups);
    while (qnConstraintGroup* g = it.getNext()) out += str(g->getName()) + " ";
    return out;
  };
  // The technology's own groups come first, then those of base, in creation order within each.
  // qnFoundryRules appears twice because each technology has one; first and second are gone.
  EXPECT_EQ(names(tech->getConstraintGroups()), "qnFoundryRules groupsTestSpec named qnFoundryRules baseSpec ");
  EXPECT_EQ(names(tech->getConstraintGroups(routeSpec, 0)), "groupsTestSpec baseSpec ");
  EXPECT_EQ(names(tech->getConstraintGroups(routeSpec, 1)), "groupsTestSpec ");
  EXPECT_EQ(qnConstraintGroup::find(static_cast<qnConstraintGroupDef*>(nullptr), tech), nullptr);
  // Groups belong to databases; attached groups to objects of them that are
  // saved (a technology header is made again on load).
  EXPECT_EQ(thrown<qnError>([&] { qnConstraintGroup::create(qnPhysicalLayer::create(tech, "M1", 1), "x"); }),
            qnUInt4(qncInvalidArgument));
  qnIter<qnTechHeader> headers(tech->getTechHeaders());
  qnTechHeader* header = headers.getNext();
  EXPECT_EQ(thrown<qnError>([&] { qnConstraintGroup::create(routeSpec, header); }), qnUInt4(qncInvalidArgument));
  // A header cannot carry a group, so the look-up answers null even though the technology is open
  // for editing.
  EXPECT_EQ(header->getConstraintGroup(), nullptr);
  named->destroy();
  EXPECT_EQ(qnConstraintGroup::find(tech, "named"), nullptr);
}

TEST_F(Constraints, LayersAboveAndBelowInTheStack) {
  qnTech* base = newTech("Base");
  qnTech* tech = newTech("Tech");
  setRefs(tech, {base});
  // Marks a layer without a place in the stack, such as "float" below.
  const qnUInt4 none = qnPhysicalLayer::noMaskNumber;
  // name, technology, layer number, material, mask number: the stack is by
  // mask number, then layer number, over the graph.
  struct Layer {
    const char* name;
    qnTech* tech;
    qnUInt4 number;
    qnMaterialEnum material;
    qnUInt4 mask;
  };
  // Sorted by mask and then layer number, the stack seen from tech is poly, M1, V1b, V1, M2, M3.
  // V1b and V1 share mask 3, so 9 comes before 11, whatever the order of creation.
  const Layer layers[] = {
      {"poly", base, 5, qncPolyMaterial, 0},       {"M1", base, 10, qncMetalMaterial, 2},
      {"V1", tech, 11, qncCutMaterial, 3},         {"V1b", tech, 9, qncCutMaterial, 3},
      {"M2", tech, 12, qncMetalMaterial, 4},       {"M3", tech, 13, qncMetalMaterial, 6},
      {"float", tech, 14, qncMetalMaterial, none},
  };
  for (const Layer& l : layers) qnPhysicalLayer::create(l.tech, l.name, l.number, l.material, l.mask);
  // A layer's stack is its own technology's graph: the base sees only itself.
  struct Case {
    const char* layer;
    qnMaterialEnum material;
    const char* above;
    const char* below;
  };
  // Each search runs on past layers of other materials: from V1 the next metal above is M2, and
  // from M2 the next poly below is at the bottom. An empty text means that there is none.
  const Case cases[] = {
      {"V1", qncMetalMaterial, "M2", "M1"}, {"V1b", qncCutMaterial, "V1", ""},   {"V1", qncCutMaterial, "", "V1b"},
      {"M2", qncCutMaterial, "", "V1"},     {"M3", qncMetalMaterial, "", "M2"},  {"M2", qncPolyMaterial, "", "poly"},
      {"M1", qncMetalMaterial, "", ""},     {"M1", qncPolyMaterial, "", "poly"}, {"poly", qncMetalMaterial, "M1", ""},
      {"float", qncMetalMaterial, "", ""},  {"M2", qncOtherMaterial, "", ""},
  };
  // Turns a null layer into an empty text, which is how the table writes "no such layer".
  auto name = [](const qnPhysicalLayer* l) { return l ? str(l->getName()) : std::string(); };
  for (const Case& c : cases) {
    // The search from tech finds M1 and poly through the reference, but they still answer from the
    // graph of base. That is why M1 has no metal above it.
    qnPhysicalLayer* l = qnPhysicalLayer::find(tech, c.layer);
    ASSERT_TRUE(l) << c.layer;
    EXPECT_EQ(name(l->getLayerAbove(c.material)), c.above) << c.layer;
    EXPECT_EQ(name(l->getLayerBelow(c.material)), c.below) << c.layer;
  }
  // The stack follows changes of mask numbers and new layers.
  qnPhysicalLayer::find(tech, "M3")->setMaskNumber(1);
  // With mask 1 M3 sits between poly at 0 and M1 at 2, so M1 is now the next metal above it.
  EXPECT_EQ(name(qnPhysicalLayer::find(tech, "M3")->getLayerAbove(qncMetalMaterial)), "M1");
  qnPhysicalLayer::create(tech, "M4", 15, qncMetalMaterial, 8);
  EXPECT_EQ(name(qnPhysicalLayer::find(tech, "M2")->getLayerAbove(qncMetalMaterial)), "M4");
  // ... and changes of material.
  qnPhysicalLayer::find(tech, "M4")->setMaterial(qncCutMaterial);
  // M4 counts as a cut layer now. M3 has moved below M2, so no metal is left above M2.
  EXPECT_EQ(name(qnPhysicalLayer::find(tech, "M2")->getLayerAbove(qncCutMaterial)), "M4");
  EXPECT_EQ(name(qnPhysicalLayer::find(tech, "M2")->getLayerAbove(qncMetalMaterial)), "");
}

TEST(LookupTables, KeysKeepTheirOrderAndTablesCompareEveryField) {
  qn1DLookupTbl<int, int> t;
  EXPECT_EQ(t.getInterpolateType(), qncSnapUpInterpolateType);
  EXPECT_EQ(t.getLowerExtrapolateType(), qncLinearExtrapolateType);
  EXPECT_EQ(t.getUpperExtrapolateType(), qncSnapExtrapolateType);
  // The last number before the interpolation type is the default value: both items start with it,
  // and so do items added by a later setNumItems.
  qn1DLookupTbl<int, int> u(2, "width", 7, qncSnapDownInterpolateType);
  EXPECT_EQ(u.getNumItems(), 2u);
  EXPECT_EQ(u.getValue(1), 7);
  u.setHeader(0, 300);
  u.setHeader(1, 100);
  u.append(100, 1);  // repeated and unsorted keys stay as given
  // The insert moves the other items up by one, so the keys read 5, 300, 100, 100. The table
  // neither sorts them nor merges the two 100s.
  u.insert(0, 5, 2);
  EXPECT_EQ(u.getHeader(0), 5);
  EXPECT_EQ(u.getHeader(1), 300);
  EXPECT_EQ(u.getHeader(3), 100);
  EXPECT_EQ(u.getValue(3), 1);
  u.setNumItems(5);
  // A new item gets the key 0 and the default value 7, which the table has kept since it was made.
  EXPECT_EQ(u.getHeader(4), 0);
  EXPECT_EQ(u.getValue(4), 7);
  u.setNumItems(4);
  // The last valid index is 3, one less than the number of items.
  EXPECT_EQ(thrown<qnError>([&] { u.getValue(4); }), qnUInt4(qncIndexOutOfRange));
  qn1DLookupTbl<int, int> v = u;
  EXPECT_TRUE(v == u);
  // The items are still the same here, so the difference comes from the extrapolation type alone;
  // the name is tested in the same way after it.
  v.setUpperExtrapolateType(qncNoneExtrapolateType);
  EXPECT_FALSE(v == u);
  v = u;
  v.setName("other");
  EXPECT_FALSE(v == u);

  qn2DLookupTbl<int, int, int> m(2, 2, "width", "length", 9);
  m.setValue(1, 1, 4);
  m.setNumCols(3);
  // If cells were found by row times columns plus column, (1, 1) would move from index 3 to index
  // 4 when a third column comes. So widening a table has to carry its cells along.
  EXPECT_EQ(m.getValue(1, 1), 4);  // cells keep their places
  EXPECT_EQ(m.getValue(1, 2), 9);
  EXPECT_EQ(m.getColHeader(2), 0);
  // Inserting at 0 pushes the old rows down, so the 4 moves from (1, 1) to (2, 1), and the new row
  // is filled with the default 9.
  m.insertRow(0, -1);
  EXPECT_EQ(m.getRowHeader(0), -1);
  EXPECT_EQ(m.getValue(0, 0), 9);
  EXPECT_EQ(m.getValue(2, 1), 4);
  // The new column goes in before the old column 1, which moves the 4 on to (2, 2).
  m.insertCol(1, 50);
  EXPECT_EQ(m.getValue(2, 2), 4);
  // Shrinking keeps the first rows, here only the inserted one, and makes row 1 out of range.
  m.setNumRows(1);
  EXPECT_EQ(m.getNumRows(), 1u);
  EXPECT_EQ(thrown<qnError>([&] { m.getValue(1, 0); }), qnUInt4(qncIndexOutOfRange));
  qn2DLookupTbl<int, int, int> n = m;
  EXPECT_TRUE(n == m);
  n.setColLowerExtrapolateType(qncNoneExtrapolateType);
  EXPECT_FALSE(n == m);
}

TEST(LookupTables, RangesCheckTheirBounds) {
  struct Case {
    qnRangeTypeEnum type;
    int lower, upper;
    qnUInt4 error;
  };
  // One-sided kinds do not compare their bounds, so 9 and 1 are accepted. Two-sided kinds need
  // lower <= upper: 2 and 2 is allowed even for an open range, 3 and 2 is not. An error of 0 means
  // that nothing was thrown.
  const Case cases[] = {
      {qncLessThanRangeType, 9, 1, 0},
      {qncGreaterThanEqualRangeType, 9, 1, 0},
      {qncClosedRangeRangeType, 2, 2, 0},
      {qncOpenRangeRangeType, 2, 2, 0},
      {qncClosedOpenRangeType, 3, 2, qncRangeInverted},
      {qncOpenClosedRangeType, 3, 2, qncRangeInverted},
  };
  for (const Case& c : cases)
    EXPECT_EQ(thrown<qnError>([&] { qnIntRange(c.type, c.lower, c.upper); }), c.error) << int(c.type);
  // The constructor takes two numbers for each kind, but this kind has no lower bound, so the 0 is
  // not one and asking for it throws.
  qnIntRange below(qncLessThanEqualRangeType, 0, 7);
  EXPECT_FALSE(below.hasLowerBound());
  EXPECT_EQ(thrown<qnError>([&] { below.getLowerBound(); }), qnUInt4(qncRangeNoLowerBound));
  EXPECT_EQ(below.getUpperBound(), 7);
  // 1 << 40 does not fit into 32 bits, so a bound cut short on the way would show here.
  qnUInt8Range wide(qncClosedRangeRangeType, 1, 1ull << 40);
  EXPECT_EQ(wide.getUpperBound(), 1ull << 40);
  EXPECT_EQ(thrown<qnError>([&] { qnUInt8Range(qncClosedRangeRangeType, 5, 1); }), qnUInt4(qncRangeInverted));
  EXPECT_TRUE(qnDualInt(1, 2) == qnDualInt(1, 2));
  EXPECT_FALSE(qnDualInt(1, 2) == qnDualInt(2, 1));
}

// A range keeps only the bounds its kind has: a bound it lacks neither
// makes two ranges differ nor is lost by a save.
TEST_F(Constraints, RangesCompareByTheBoundsTheirKindHas) {
  const qnIntRange below(qncLessThanRangeType, 5, 10);
  // The kind has only an upper bound, so 5 against 0 makes no difference, while 10 against 11 in
  // the next check does.
  EXPECT_EQ(below, qnIntRange(qncLessThanRangeType, 0, 10));
  EXPECT_NE(below, qnIntRange(qncLessThanRangeType, 5, 11));
  // The reverse case: here the lower bound counts, and 5 against 6 makes the ranges differ.
  EXPECT_NE(qnIntRange(qncGreaterThanRangeType, 5, 10), qnIntRange(qncGreaterThanRangeType, 6, 10));
  qnTech* tech = newTech("L");
  qnIntRangeArray ranges;
  ranges.append(below);
  // The -7 is no bound of this kind, so the comparison after loading must not depend on it.
  ranges.append(qnIntRange(qncLessThanEqualRangeType, -7, 3));
  qnConstraintGroupMem::create(tech->getFoundryRules(),
                               qnLayerConstraint::create(1, qnLayerConstraintDef::get(qncWidthTable),
                                                         qnIntRangeArrayValue::create(tech, ranges)));
  tech->save();
  tech->close();
  tech = qnTech::open(nm("L"), 'r');
  const qnConstraint* c =
      qnLayerConstraint::find(tech->getFoundryRules(), 1, qnLayerConstraintDef::get(qncWidthTable), 1);
  ASSERT_TRUE(c);
  // This relies on the comparison tested above: whatever the save does with the unused 5 and -7,
  // the loaded ranges have to equal these.
  EXPECT_EQ(static_cast<const qnIntRangeArrayValue*>(c->getValue())->get(), ranges);
}

TEST_F(Constraints, ValuesCopyAndCompareByContent) {
  qnTech* tech = newTech("L");
  qnInt1DTbl table(1, "width", 1);
  table.setHeader(0, 100);
  qnInt1DTblValue* a = qnInt1DTblValue::create(tech, table);
  qnValue* b = a->copy();
  EXPECT_EQ(b->getType(), qncInt1DTblValueType);
  EXPECT_TRUE(a->isEqual(b));
  // Values of different classes are never equal, so isEqual has to compare the class before the
  // content.
  EXPECT_FALSE(a->isEqual(iv(tech, 1)));
  table.setValue(0, 2);
  // The changed table reaches a through set only, and b keeps the old content, which shows that
  // the copy shares nothing with a.
  a->set(table);
  EXPECT_FALSE(a->isEqual(b));
  qnInt1DTbl out;
  a->get(out);
  EXPECT_EQ(out, table);
  EXPECT_EQ(thrown<qnError>([&] { qnIntValue::create(qnPhysicalLayer::create(tech, "M1", 1), 1); }),
            qnUInt4(qncInvalidArgument));
  qnAntennaDiodeTbl diode(0, "d", 0.0f);
  // The ratios are given by position, one for each antenna model, and a model may go without. Only
  // the second is filled here, so the first answers null.
  qnAntennaRatioArrayValue* ratios = qnAntennaRatioArrayValue::create(
      tech, nullptr, qnAntennaRatioValue::create(tech, true, 2, diode), nullptr, nullptr);
  EXPECT_EQ(ratios->get(qncOxide1AntennaModel), nullptr);
  qnAntennaRatioValue* second = ratios->get(qncOxide2AntennaModel);
  ASSERT_TRUE(second);
  EXPECT_TRUE(second->isSide());
  // The array owns its ratios, so setting a model destroys the old one; second must not be used
  // afterwards except to ask isValid.
  ratios->set(qncOxide2AntennaModel, qnAntennaRatioValue::create(tech, false, 3, diode));
  EXPECT_FALSE(second->isValid());  // the replaced one goes
  EXPECT_TRUE(ratios->copy()->isEqual(ratios));
}

// The enumeration texts reach reference logs: they change only with the
// design's table of printed names.
TEST(TechEnums, TextsOfEveryValue) {
  // Joins the texts of the values 0 to numValues - 1 and then, after the bar, the text of the
  // first number past the end. That one has to be empty, so each expected text ends in the bar,
  // and a value added to an enumeration fails the test until its text is added here.
  auto texts = [](auto wrapper) {
    std::string out;
    for (int i = 0; i < decltype(wrapper)::numValues; ++i) out += std::string(decltype(wrapper)(i).getName()) + " ";
    return out + "|" + decltype(wrapper)(decltype(wrapper)::numValues).getName();
  };
  // The place of a word is the number of its value, so this catches reordering as well as
  // renaming: "other" is 0 and "diff" is 11.
  EXPECT_EQ(texts(qnMaterial()),
            "other nWell pWell nDiff pDiff nImplant pImplant poly cut metal contactlessMetal diff |");
  EXPECT_EQ(texts(qnPrefRoutingDir()), "notApplicable none horizontal vertical diag45 diag135 |");
  EXPECT_EQ(texts(qnPurposeType()), "annotation pin label boundary blockage fill slot opc reserved drawing |");
  EXPECT_EQ(texts(qnLayerOp()),
            "and or not xor touching butting byDefinition inside outside overlapping avoiding straddling enclosing "
            "coincident notTouching notButting |");
  EXPECT_EQ(texts(qnSizedLayerOp()), "grow shrink |");
  EXPECT_EQ(texts(qnSiteDefType()), "pad core |");
  EXPECT_EQ(texts(qnUserUnits()), "inch mil micron millimeter centimeter nanometer |");
  EXPECT_EQ(texts(qnClearanceMeasure()), "euclidean maxXY |");
  EXPECT_EQ(texts(qnConstraintGroupOperator()), "and precedence or |");
  EXPECT_EQ(texts(qnDBType()), "tech design wafer |");
  EXPECT_EQ(texts(qnRangeType()),
            "lessThan lessThanEqual greaterThan greaterThanEqual closedRange openRange openClosed closedOpen |");
  EXPECT_EQ(texts(qnInterpolateType()), "snapDown snapUp linear snapDownExclusive snapUpExclusive |");
  EXPECT_EQ(texts(qnExtrapolateType()), "snap linear none |");
  EXPECT_EQ(texts(qnSpacingDirectionType()), "any vertical horizontal |");
  EXPECT_EQ(texts(qnNeighborLayerMetalType()), "both above below |");
  // Ties the enumerator itself to its number, which the texts alone do not: "or" is the third
  // text, so its value is 2.
  EXPECT_EQ(qncOrGroupOperator, 2);
}
