// Vias of a technology: parameters, definitions, variants, topologies,
// via specs, via lists and tables, and the weak references that name
// definitions and variants across technologies and reopens.

#include "techTestSupport.h"

#include "qnBase/qnArchive.h"


using namespace Quillon_4;
using namespace qnTechTest;

namespace {

// Checks via objects from bare parameter values up to altered files on disk. The ViaParams tests
// need no technology; the tests on this fixture build one or more, usually with a Stack of layers,
// and create definitions before the variants, lists, specs and tables that name them. Names
// outlive objects here: tests destroy, purge or reopen a target, then check that whatever named it
// resolves to null and binds again later. Refused calls go through thrown(), whose result is
// compared with the expected message id. The last test rewrites a saved file record by record and
// expects each altered copy to be refused on open.
class Vias : public TechFixture {};


// Three layers M1 (1), V1 (2, cut), M2 (3).
struct Stack {
  qnPhysicalLayer *m1, *v1, *m2;
  // Numbers run on from first, so the default gives 1, 2 and 3, and literal pairs such as (1, 3)
  // in the via spec tests rely on that. The pointers serve only while the technology stays open;
  // the read-only test finds its layers again by name after reopening.
  explicit Stack(qnTech* tech, qnUInt4 first = 1)
      : m1(qnPhysicalLayer::create(tech, "M1", first, qncMetalMaterial, first)),
        v1(qnPhysicalLayer::create(tech, "V1", first + 1, qncCutMaterial, first + 1)),
        m2(qnPhysicalLayer::create(tech, "M2", first + 2, qncMetalMaterial, first + 2)) {}
};

// The default cut layer 2 is the V1 of a default Stack. Columns and rows stay at 1 and no pattern
// is made, so two calls with the same layer give equal parameters.
qnViaParam cutParams(qnUInt4 cutLayer = 2) {
  qnViaParam p;
  p.setCutLayer(cutLayer);
  p.setCutWidth(1);
  p.setCutHeight(1);
  return p;
}

// Null entries are appended like the others, so defs({a, nullptr, b}) has three elements and the
// hole keeps its position.
qnViaDefArray defs(std::initializer_list<qnViaDef*> list) {
  qnViaDefArray a;
  for (qnViaDef* d : list) a.append(d);
  return a;
}

qnViaTopologyArray tops(std::initializer_list<qnViaTopology> list) {
  qnViaTopologyArray a;
  for (const qnViaTopology& t : list) a.append(t);
  return a;
}

// Reads the stored names instead of resolving the entries, so it also works once the definitions
// are gone. A space follows each name, and a null entry has an empty one, so A, null, B comes out
// as "A  B " with two spaces in the middle.
std::string namesOf(const qnViaDefArrayValue* v) {
  qnViaDefNameArray names;
  v->getNames(names);
  std::string out;
  for (const qnString& n : names) out += str(n) + " ";
  return out;
}

// Joins names in iteration order without sorting or dropping duplicates, so a comparison with the
// result checks order and count at once. Expected strings need the space that follows the last
// name.
template <class T>
std::string namesOf(const qnCollection<T, qnTech>& c) {
  std::string out;
  qnIter<T> it(c);
  while (T* o = it.getNext()) out += str(o->getName()) + " ";
  return out;
}

}  // namespace

// --- parameters -------------------------------------------------------------------------------

TEST(ViaParams, DefaultsSettersMarksAndEquality) {
  const qnViaParam def;
  // The unset cut layer is the largest 32-bit value and not 0, so it can be told from a layer
  // numbered 0.
  EXPECT_EQ(def.getCutLayer(), 0xFFFFFFFFu);
  EXPECT_EQ(def.getCutWidth(), 0u);
  EXPECT_EQ(def.getCutHeight(), 0u);
  EXPECT_EQ(def.getCutColumns(), 1u);
  EXPECT_EQ(def.getCutRows(), 1u);
  EXPECT_FALSE(def.hasCutPattern());
  // Without a stored pattern a cut still reads as present. Cell (0, 0) is in range because rows
  // and columns both default to 1.
  EXPECT_EQ(def.getCutPatternVal(0, 0), 1);
  // The coordinates differ in size and sign, so a setter that swapped them or lost the sign would
  // be noticed.
  const qnVector v(3, -4);
  // One row for each field. The value that set stores must differ from the default, because the
  // loop calls reads on a fresh object first and expects false.
  struct Row {
    qnViaParam::Field field;
    std::function<void(qnViaParam&)> set;
    std::function<bool(const qnViaParam&)> reads;  // the default, then the value set
  };
  const Row rows[] = {
      {qnViaParam::cutLayerField, [](qnViaParam& p) { p.setCutLayer(7); },
       [](const qnViaParam& p) { return p.getCutLayer() == 7; }},
      {qnViaParam::cutWidthField, [](qnViaParam& p) { p.setCutWidth(5); },
       [](const qnViaParam& p) { return p.getCutWidth() == 5; }},
      {qnViaParam::cutHeightField, [](qnViaParam& p) { p.setCutHeight(6); },
       [](const qnViaParam& p) { return p.getCutHeight() == 6; }},
      {qnViaParam::cutSpacingField, [&](qnViaParam& p) { p.setCutSpacing(v); },
       [&](const qnViaParam& p) { return p.getCutSpacing() == v; }},
      {qnViaParam::layer1EncField, [&](qnViaParam& p) { p.setLayer1Enc(v); },
       [&](const qnViaParam& p) { return p.getLayer1Enc() == v; }},
      {qnViaParam::layer2EncField, [&](qnViaParam& p) { p.setLayer2Enc(v); },
       [&](const qnViaParam& p) { return p.getLayer2Enc() == v; }},
      {qnViaParam::implant1EncField, [&](qnViaParam& p) { p.setImplant1Enc(v); },
       [&](const qnViaParam& p) { return p.getImplant1Enc() == v; }},
      {qnViaParam::implant2EncField, [&](qnViaParam& p) { p.setImplant2Enc(v); },
       [&](const qnViaParam& p) { return p.getImplant2Enc() == v; }},
      {qnViaParam::layer1OffsetField, [&](qnViaParam& p) { p.setLayer1Offset(v); },
       [&](const qnViaParam& p) { return p.getLayer1Offset() == v; }},
      {qnViaParam::layer2OffsetField, [&](qnViaParam& p) { p.setLayer2Offset(v); },
       [&](const qnViaParam& p) { return p.getLayer2Offset() == v; }},
      {qnViaParam::originOffsetField, [&](qnViaParam& p) { p.setOriginOffset(v); },
       [&](const qnViaParam& p) { return p.getOriginOffset() == v; }},
      {qnViaParam::cutColumnsField, [](qnViaParam& p) { p.setCutColumns(4); },
       [](const qnViaParam& p) { return p.getCutColumns() == 4; }},
      {qnViaParam::cutRowsField, [](qnViaParam& p) { p.setCutRows(3); },
       [](const qnViaParam& p) { return p.getCutRows() == 3; }},
      {qnViaParam::cutPatternField, [](qnViaParam& p) { p.setCutPatternVal(0, 0, 0); },
       [](const qnViaParam& p) { return p.hasCutPattern() && p.getCutPatternVal(0, 0) == 0; }},
  };
  // A field added to the enumeration without a row here stops the build.
  static_assert(std::size(rows) == qnViaParam::numFields);
  for (const Row& r : rows) {
    qnViaParam p;
    EXPECT_FALSE(r.reads(p)) << r.field;
    r.set(p);
    EXPECT_TRUE(r.reads(p)) << r.field;
    // Setting a field must clear its own default mark and no other. After setCutColumns(4), for
    // example, isDefault is false for the columns and still true for the rows.
    for (qnUInt4 f = 0; f < qnViaParam::numFields; ++f)
      EXPECT_EQ(p.isDefault(qnViaParam::Field(f)), f != r.field) << r.field << " marks " << f;
    EXPECT_NE(p, def) << r.field;
  }
  // The marks do not count in ==.
  qnViaParam marked;
  // Touches the marks alone; the values stay at their defaults, which is why equality with def
  // holds.
  marked.setAllNonDefault();
  for (qnUInt4 f = 0; f < qnViaParam::numFields; ++f) EXPECT_FALSE(marked.isDefault(qnViaParam::Field(f)));
  EXPECT_EQ(marked, def);
  qnViaParam sameValue;
  // The setter is called with the value the field already has. Equal objects must also hash alike,
  // or a lookup by parameters could miss a match.
  sameValue.setCutWidth(0);
  EXPECT_EQ(sameValue, def);
  EXPECT_EQ(sameValue.hash(), def.hash());
}

// Follows one pattern of two rows and three columns through comparison, range checks and resizing.
// The size is set before any cell, since cell indexes are checked against the current rows and
// columns.
TEST(ViaParams, CutPatternReadsAndCompares) {
  qnViaParam p;
  p.setCutRows(2);
  p.setCutColumns(3);
  qnViaParam full = p;
  // Equality and hash go by the cuts that are really there: a stored pattern of all ones equals
  // having no pattern, although hasCutPattern() tells the two apart.
  full.setCutPatternVal(0, 0, 1);  // explicit, every cut present
  EXPECT_TRUE(full.hasCutPattern());
  EXPECT_EQ(full, p);
  EXPECT_EQ(full.hash(), p.hash());
  p.setCutPatternVal(1, 2, 0);
  const char* expected[] = {"111", "110"};
  for (qnUInt4 r = 0; r < 2; ++r) {
    std::string row;
    for (qnUInt4 c = 0; c < 3; ++c) row += num(p.getCutPatternVal(r, c));
    EXPECT_EQ(row, expected[r]);
  }
  EXPECT_NE(p, full);
  // Rows 0 to 1 and columns 0 to 2 exist, so row 2 and column 3 are each one past the end. Reading
  // and writing both check.
  EXPECT_EQ(thrown([&] { p.getCutPatternVal(2, 0); }), qnUInt4(qncIndexOutOfRange));
  EXPECT_EQ(thrown([&] { p.setCutPatternVal(0, 3, 1); }), qnUInt4(qncIndexOutOfRange));
  // A larger array keeps the cells and adds present ones.
  p.setCutColumns(4);
  // Cells are kept by row and column, not by running position. Counted row by row, cell (1, 2) is
  // the sixth of a three-column array but the seventh of a four-column one.
  EXPECT_EQ(p.getCutPatternVal(1, 2), 0);
  EXPECT_EQ(p.getCutPatternVal(1, 3), 1);
  // Dropping the second row removes the one missing cut with it. What remains is a full row of
  // four, equal to parameters that never had a pattern.
  p.setCutRows(1);
  EXPECT_EQ(p, [] {
    qnViaParam q;
    q.setCutColumns(4);
    return q;
  }());
}

// --- definitions ------------------------------------------------------------------------------

TEST_F(Vias, DefinitionsAreFoundInGraphOrderAndNameTheirLayersByNumber) {
  qnTech* base = newTech("Base");
  Stack b(base);
  qnTech* user = newTech("User");
  // From here a lookup that starts at User goes on into Base, while one that starts at Base does
  // not see User.
  setRefs(user, {base});
  qnStdViaDef* baseVia = qnStdViaDef::create(base, "VIA1", b.m1, b.m2, cutParams());
  qnStdViaDef::create(base, "VIA0", b.m1, b.m2, cutParams());
  // Inverted layers and a cut layer outside the pair are accepted.
  qnStdViaDef* own = qnStdViaDef::create(user, "VIA1", b.m2, b.m1, cutParams(99));
  ASSERT_TRUE(own);
  EXPECT_EQ(own->getLayer1(), b.m2);
  EXPECT_EQ(own->getLayer2(), b.m1);
  EXPECT_EQ(own->getParams().getCutLayer(), 99u);
  EXPECT_EQ(own->getTech(), user);
  EXPECT_EQ(qnViaDef::find(user, "VIA1"), own);
  EXPECT_EQ(qnViaDef::find(user, "VIA0")->getTech(), base);
  // The last argument 1 limits the search to the technology itself. VIA0 exists in Base alone, so
  // nothing is found.
  EXPECT_EQ(qnViaDef::find(user, "VIA0", 1), nullptr);
  EXPECT_EQ(qnViaDef::find(base, "VIA1"), baseVia);
  // User's own definition comes first, then those of Base in the order they were made, VIA1 before
  // VIA0. The collection lists a name twice when both technologies have it, whereas find stops at
  // the first.
  EXPECT_EQ(namesOf(user->getViaDefs()), "VIA1 VIA1 VIA0 ");
  EXPECT_EQ(namesOf(user->getViaDefs(1)), "VIA1 ");

  // A layer that is not in the graph: null, the number stays.
  qnTech* other = newTech("Other");
  qnPhysicalLayer* far = qnPhysicalLayer::create(other, "FAR", 40);
  qnCustomViaDef* custom = qnCustomViaDef::create(user, "CV", nm("Cells"), nm("cv"), nm("via"), b.m1, far);
  // This layer belongs to Base, yet number 1 resolves because User references Base.
  EXPECT_EQ(custom->getLayer1(), b.m1);
  EXPECT_EQ(custom->getLayer2(), nullptr);
  EXPECT_EQ(custom->getLayer2Num(), 40u);
  qnString text;
  custom->getCellName(qnNativeNS(), text);
  EXPECT_EQ(str(text), "cv");
  qnScalarName lib;
  custom->getLibName(lib);
  EXPECT_EQ(nativeText(lib), "Cells");
  EXPECT_EQ(qnLib::find(nm("Cells")), nullptr);  // nothing was opened
  custom->setResistancePerCut(2.5f);
  // 2.5 has an exact float representation, so comparing with == is sound here.
  EXPECT_EQ(custom->getResistancePerCut(), 2.5f);

  // The index of a row is printed on failure, as the calls themselves carry no label.
  struct Refusal {
    std::function<void()> make;
    qnUInt4 id;
  };
  // VIA1 is taken for both kinds: standard and custom definitions share one set of names within a
  // technology. The VIA1 of Base did not get in the way when User made its own, so names need to
  // be unique per technology only.
  const Refusal refusals[] = {
      {[&] { qnStdViaDef::create(user, "VIA1", b.m1, b.m2, qnViaParam()); }, qncTechNameTaken},
      {[&] { qnCustomViaDef::create(user, "VIA1", nm("L"), nm("c"), nm("v"), b.m1, b.m2); }, qncTechNameTaken},
      {[&] { qnStdViaDef::create(user, "", b.m1, b.m2, qnViaParam()); }, qncInvalidArgument},
      {[&] { qnStdViaDef::create(user, "X", b.m1, nullptr, qnViaParam()); }, qncInvalidArgument},
      {[&] { qnStdViaDef::create(nullptr, "X", b.m1, b.m2, qnViaParam()); }, qncInvalidArgument},
  };
  for (std::size_t i = 0; i < std::size(refusals); ++i) EXPECT_EQ(thrown(refusals[i].make), refusals[i].id) << i;
  // Stays empty if nothing is thrown, so the comparison after the catch fails in that case too.
  qnString message;
  try {
    qnStdViaDef::create(user, "VIA1", b.m1, b.m2, qnViaParam());
  } catch (const qnTechError& e) {
    message = e.getMsg();
  }
  EXPECT_EQ(str(message), "A via definition named VIA1 already exists in the technology of library User.");
}

TEST_F(Vias, ListsGiveDestroyedDefinitionsAndKeepTheirNames) {
  qnTech* tech = newTech("L");
  Stack s(tech);
  qnStdViaDef* a = qnStdViaDef::create(tech, "A", s.m1, s.m2, cutParams());
  qnStdViaDef* b = qnStdViaDef::create(tech, "B", s.m1, s.m2, cutParams());
  qnViaDefArrayValue* list = qnViaDefArrayValue::create(tech, defs({a, nullptr, b}));
  // The list, this topology and the variant below are three ways to name b. They must exist before
  // b is destroyed, because the rest of the test follows how each of them resolves.
  const qnViaTopology topology(b);
  qnStdViaVariant* variant = qnStdViaVariant::create(tech, "B_2", b, cutParams());
  b->destroy();
  qnViaDefArray got;
  list->get(got);
  ASSERT_EQ(got.getNumElements(), 3u);
  EXPECT_EQ(got[0], a);
  EXPECT_EQ(got[1], nullptr);
  EXPECT_EQ(got[2], b);  // the tombstone while its technology is open
  // A non-null entry from get() is no proof of a live definition; a caller has to ask isValid()
  // before using it.
  EXPECT_FALSE(got[2]->isValid());
  EXPECT_EQ(namesOf(list), "A  B ");
  // Getters of one object never give the tombstone; the variant stays.
  EXPECT_EQ(topology.getViaDef(), nullptr);
  EXPECT_EQ(topology.getOwner(), nullptr);
  EXPECT_EQ(str(topology.getName()), "B");
  EXPECT_TRUE(variant->isValid());
  EXPECT_EQ(variant->getViaDef(), nullptr);
  EXPECT_EQ(str(variant->getViaDefName()), "B");
  // Made again under its name and kind, everything that names it binds at
  // once; a definition of the other kind is not it.
  qnCustomViaDef* custom = qnCustomViaDef::create(tech, "B", nm("L"), nm("B"), nm("via"), s.m1, s.m2);
  list->get(got);
  EXPECT_EQ(got[2], b);
  EXPECT_EQ(topology.getViaDef(), nullptr);
  // Must go before the standard B is made again, since the two kinds share their names and the
  // create call would be refused as taken.
  custom->destroy();
  // Made with default parameters in place of cutParams(), which shows that binding goes by name
  // and kind and not by content.
  qnStdViaDef* same = qnStdViaDef::create(tech, "B", s.m1, s.m2, qnViaParam());
  list->get(got);
  EXPECT_EQ(got[2], same);
  EXPECT_EQ(topology.getViaDef(), same);
  EXPECT_EQ(variant->getViaDef(), same);
  // Saved while its target is gone, a list keeps the name and resolves null.
  same->destroy();
  tech->save();
  // Pointers into the technology from before this call are not used again; the list, A and the
  // variant are all fetched anew.
  tech = tech->reopen('r');
  ASSERT_TRUE(tech);
  // A list value has no name to search for, so it is taken as the first value of the technology.
  // The type check protects the cast below.
  qnIter<qnValue> values(tech->getValues());
  qnValue* reread = values.getNext();
  ASSERT_TRUE(reread && reread->getType() == qncViaDefArrayValueType);
  list = static_cast<qnViaDefArrayValue*>(reread);
  list->get(got);
  ASSERT_EQ(got.getNumElements(), 3u);
  EXPECT_EQ(got[0], qnViaDef::find(tech, "A"));
  // After a reopen there is no tombstone to hand out, so the lost entry reads null just like the
  // entry that was always empty. Only the stored names still tell them apart.
  EXPECT_EQ(got[2], nullptr);
  EXPECT_EQ(namesOf(list), "A  B ");
  EXPECT_EQ(static_cast<qnViaVariant*>(qnViaVariant::find(tech, "B_2"))->getViaDef(), nullptr);
}

// Builds one object of each kind on a writable technology, reopens it for reading, and then tries
// the changes one by one.
TEST_F(Vias, AReadOnlyTechnologyRefusesEveryChange) {
  qnTech* tech = newTech("L");
  {
    // Declared in an inner scope, so these pointers cannot be used by mistake after the close
    // below.
    Stack s(tech);
    qnStdViaDef* def = qnStdViaDef::create(tech, "VIA1", s.m1, s.m2, cutParams());
    qnCustomViaDef::create(tech, "CV", nm("L"), nm("CV"), nm("via"), s.m1, s.m2);
    qnStdViaVariant::create(tech, "V2", def, cutParams());
    qnViaSpec::create(tech, s.m1, s.m2, qnViaDefArrayValue::create(tech, defs({def})));
    // Putting the constraint into the foundry rules makes the table reachable after the reopen,
    // where it is found again through its constraint definition.
    qnConstraintGroupMem::create(
        tech->getFoundryRules(), qnSimpleConstraint::create(qnSimpleConstraintDef::get(qncValidRoutingVias),
                                                            qnViaTopology2DTblValue::create(tech, qnViaTopology2DTbl())));
    tech->save();
    tech->close();
  }
  tech = qnTech::open(nm("L"), 'r');
  ASSERT_TRUE(tech);
  qnPhysicalLayer* m1 = qnPhysicalLayer::find(tech, "M1");
  qnPhysicalLayer* m2 = qnPhysicalLayer::find(tech, "M2");
  auto* stdDef = static_cast<qnStdViaDef*>(qnViaDef::find(tech, "VIA1"));
  auto* custom = static_cast<qnCustomViaDef*>(qnViaDef::find(tech, "CV"));
  qnViaVariant* variant = qnViaVariant::find(tech, "V2");
  qnViaSpec* spec = qnViaSpec::find(tech, 1, 3);
  ASSERT_TRUE(m1 && m2 && stdDef && custom && variant && spec);
  qnViaDefArrayValue* list = spec->getDefaultValue();
  auto* table = static_cast<qnViaTopology2DTblValue*>(
      qnSimpleConstraint::find(tech->getFoundryRules(), qnSimpleConstraintDef::get(qncValidRoutingVias), 1)
          ->getValue());
  ASSERT_TRUE(list && table);
  // New objects use the free name X or the free pair M2 to M1, so a clash cannot be the reason for
  // a refusal. Later rows rely on earlier ones being refused: custom->destroy() stands before a
  // row that still uses custom. list->copy() belongs here because a copy is a new value in the
  // same technology.
  const std::function<void()> changes[] = {
      [&] { qnStdViaDef::create(tech, "X", m1, m2, qnViaParam()); },
      [&] { qnCustomViaDef::create(tech, "X", nm("L"), nm("X"), nm("via"), m1, m2); },
      [&] { stdDef->setParams(qnViaParam()); },
      [&] { stdDef->setResistancePerCut(1); },
      [&] { custom->destroy(); },
      [&] { qnStdViaVariant::create(tech, "X", stdDef, qnViaParam()); },
      [&] { qnCustomViaVariant::create(tech, "X", custom, qnParamArray()); },
      [&] { variant->destroy(); },
      [&] { qnViaSpec::create(tech, m2, m1, static_cast<qnViaDefArrayValue*>(nullptr)); },
      [&] { spec->setDefaultValue(nullptr); },
      [&] { spec->setValue(nullptr); },
      [&] { spec->destroy(); },
      [&] { qnViaDefArrayValue::create(tech, qnViaDefArray()); },
      [&] { qnViaTopologyArrayValue::create(tech, qnViaTopologyArray()); },
      [&] { qnViaDef2DTblValue::create(tech, qnViaDef2DTbl()); },
      [&] { qnViaTopology2DTblValue::create(tech, qnViaTopology2DTbl()); },
      [&] { list->set(qnViaDefArray()); },
      [&] { table->set(qnViaTopology2DTbl()); },
      [&] { list->copy(); },
      [&] { qnBooleanProp::create(stdDef, "TOPOFSTACKONLY", true); },
  };
  for (std::size_t i = 0; i < std::size(changes); ++i)
    EXPECT_EQ(thrown<qnTechError>(changes[i]), qnUInt4(qncTechReadOnly)) << "change " << i;
  // A refused call must stop before it marks the technology as modified.
  EXPECT_FALSE(tech->isModified());
}

// --- variants and topologies ------------------------------------------------------------------

TEST_F(Vias, VariantsAreFoundByNameAndByParameters) {
  qnTech* base = newTech("Base");
  Stack s(base);
  qnStdViaDef* via1 = qnStdViaDef::create(base, "VIA1_A", s.m1, s.m2, cutParams());
  qnTech* user = newTech("User");
  setRefs(user, {base});
  qnViaParam cols2 = via1->getParams();
  cols2.setCutColumns(2);
  qnViaParam marked = cols2;
  // Same values as cols2 with different marks. The variant in User is made from these and the one
  // in Base from cols2, so a search with either set can match both variants.
  marked.setAllNonDefault();
  qnStdViaVariant* inBase = qnStdViaVariant::create(base, "VIA1_2cut", via1, cols2);
  qnStdViaVariant* inUser = qnStdViaVariant::create(user, "VIA1_2cut_user", via1, marked);
  qnStdViaVariant::create(base, "VIA1_plain", via1, via1->getParams());
  qnParamArray cuts;
  cuts.append(qnParam("Cuts", "0"));
  qnCustomViaDef* custom = qnCustomViaDef::create(base, "VIA2", nm("Base"), nm("VIA2"), nm("via"), s.m1, s.m2);
  qnCustomViaVariant* cv = qnCustomViaVariant::create(user, "VIA2_2cut", custom, cuts);
  qnParamArray read;
  cv->getParams(read);
  EXPECT_EQ(read.getNumElements(), 1u);
  EXPECT_EQ(str(cv->getViaDefName()), "VIA2");
  EXPECT_EQ(cv->getViaDef(), custom);

  // By parameters: the marks do not count; the technology's own first.
  EXPECT_EQ(qnStdViaVariant::find(user, via1, cols2), inUser);
  // Base does not reference User, so the equal variant there stays out of sight.
  EXPECT_EQ(qnStdViaVariant::find(base, via1, marked), inBase);
  EXPECT_EQ(qnStdViaVariant::find(user, via1, via1->getParams(), 1), nullptr);
  // 0 searches the whole graph and reaches the plain variant in Base; the same search with 1 above
  // finds nothing.
  EXPECT_EQ(str(qnStdViaVariant::find(user, via1, via1->getParams(), 0)->getName()), "VIA1_plain");
  qnViaParam rows2 = cols2;
  // Two columns and two rows match no variant, although two columns alone would. Every value has
  // to agree.
  rows2.setCutRows(2);
  EXPECT_EQ(qnStdViaVariant::find(user, via1, rows2), nullptr);
  EXPECT_EQ(qnStdViaVariant::find(user, nullptr, cols2), nullptr);
  // By name, in graph order.
  EXPECT_EQ(qnViaVariant::find(user, "VIA1_2cut"), inBase);
  EXPECT_EQ(qnViaVariant::find(user, "VIA1_2cut", 1), nullptr);
  EXPECT_EQ(qnViaVariant::find(user, "VIA2_2cut", 1), cv);
  // User's variants come first, standard and custom mixed in the order they were made, followed by
  // those of Base.
  EXPECT_EQ(namesOf(user->getViaVariants(0)), "VIA1_2cut_user VIA2_2cut VIA1_2cut VIA1_plain ");
  EXPECT_EQ(namesOf(user->getViaVariants(1)), "VIA1_2cut_user VIA2_2cut ");
  EXPECT_EQ(inBase->getDatabase(), base);
  // VIA2_2cut is a custom variant of User, so a standard one cannot have that name: both kinds
  // share their names within a technology.
  EXPECT_EQ(thrown<qnTechError>([&] { qnStdViaVariant::create(user, "VIA2_2cut", via1, cols2); }),
            qnUInt4(qncTechNameTaken));
  EXPECT_EQ(thrown([&] { qnStdViaVariant::create(user, "X", nullptr, cols2); }), qnUInt4(qncInvalidArgument));
  // A layer pointer compiles as the first argument, so the refusal has to come at run time.
  EXPECT_EQ(thrown([&] { qnStdViaVariant::create(s.m1, "X", via1, cols2); }), qnUInt4(qncInvalidArgument));
  // Destroyed, a variant leaves both indexes.
  inUser->destroy();
  // With User's variant gone, the same search goes on to the equal one in Base.
  EXPECT_EQ(qnStdViaVariant::find(user, via1, cols2), inBase);
  EXPECT_EQ(qnViaVariant::find(user, "VIA1_2cut_user"), nullptr);
}

TEST_F(Vias, TopologiesCompareByWhatTheyNameAndFollowReopens) {
  qnTech* base = newTech("Base");
  Stack s(base);
  qnStdViaDef* via = qnStdViaDef::create(base, "VIA1", s.m1, s.m2, cutParams());
  qnStdViaVariant* variant = qnStdViaVariant::create(base, "VIA1_v", via, cutParams());
  const qnViaTopology none;
  EXPECT_EQ(none.getType(), qncNoneTopologyType);
  EXPECT_EQ(none.getViaDef(), nullptr);
  EXPECT_EQ(none.getViaVariant(), nullptr);
  EXPECT_EQ(none.getOwner(), nullptr);
  EXPECT_EQ(str(none.getName()), "");
  const qnViaTopology ofDef(via), ofVariant(variant);
  qnViaTopology copy = ofDef;
  struct Case {
    qnViaTopology a, b;
    bool equal;
  };
  // The casts choose the constructor, since a bare nullptr could stand for a definition or a
  // variant. A topology built through the base qnViaVariant pointer must equal the one built from
  // the standard variant, so its kind comes from the object and not from the pointer type.
  const Case cases[] = {
      {ofDef, copy, true},
      {ofDef, qnViaTopology(via), true},
      {ofDef, ofVariant, false},
      {ofDef, none, false},
      {none, qnViaTopology(), true},
      {ofVariant, qnViaTopology(static_cast<const qnViaVariant*>(variant)), true},
      {ofDef, qnViaTopology(static_cast<const qnViaDef*>(nullptr)), false},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(cases[i].a == cases[i].b, cases[i].equal) << i;
    EXPECT_EQ(cases[i].a != cases[i].b, !cases[i].equal) << i;
  }
  EXPECT_EQ(ofDef.getType(), qncViaDefTopologyType);
  EXPECT_EQ(ofVariant.getType(), qncStdViaVariantTopologyType);
  EXPECT_EQ(std::string(qnViaTopologyType(qncCustomViaVariantTopologyType).getName()), "customViaVariant");
  EXPECT_EQ(ofDef.getViaDef(), via);
  EXPECT_EQ(ofDef.getViaVariant(), nullptr);
  EXPECT_EQ(ofVariant.getViaVariant(), variant);
  // A topology names either a definition or a variant. It does not go on from the variant to the
  // definition behind it, so this is null although the variant has one.
  EXPECT_EQ(ofVariant.getViaDef(), nullptr);
  EXPECT_EQ(ofDef.getOwner(), base);
  EXPECT_EQ(str(ofVariant.getName()), "VIA1_v");

  // Kept by a caller while the technology is purged: null, and the same
  // objects again once it is reopened.
  base->save();
  // The save has to come first: purging drops the objects from memory, and the reopen below reads
  // them back from disk.
  base->purge();
  EXPECT_EQ(ofDef.getViaDef(), nullptr);
  EXPECT_EQ(ofVariant.getViaVariant(), nullptr);
  EXPECT_EQ(ofDef.getOwner(), nullptr);
  EXPECT_EQ(str(ofDef.getName()), "VIA1");
  // Neither topology resolves at this point, so equality has to rest on what they name.
  EXPECT_EQ(copy, ofDef);
  base = qnTech::open(nm("Base"), 'r');
  ASSERT_TRUE(base);
  // Compared with a fresh lookup, because via and variant point to objects that went away with the
  // purge.
  EXPECT_EQ(ofDef.getViaDef(), qnViaDef::find(base, "VIA1"));
  EXPECT_EQ(ofVariant.getViaVariant(), qnViaVariant::find(base, "VIA1_v"));
  EXPECT_EQ(ofDef.getOwner(), base);
}

TEST_F(Vias, ReferencesIntoAReferencedTechnologyFindItsOwnObjectsOnly) {
  // User references Base; both have a "VIA1". A list of User names Base's.
  qnTech* base = newTech("Base");
  Stack s(base);
  qnStdViaDef::create(base, "VIA1", s.m1, s.m2, cutParams());
  base->save();
  qnTech* user = newTech("User");
  setRefs(user, {base});
  // Same name, kind, layers and parameters as the definition in Base, so only the technology it
  // belongs to can keep a reference from binding to it.
  qnStdViaDef* own = qnStdViaDef::create(user, "VIA1", s.m1, s.m2, cutParams());
  qnViaDefArrayValue* list = qnViaDefArrayValue::create(user, defs({qnViaDef::find(base, "VIA1")}));
  const qnViaTopology topology(qnViaDef::find(base, "VIA1"));
  base->purge();  // the reference goes away under the user
  qnViaDefArray got;
  list->get(got);
  EXPECT_EQ(got[0], nullptr);  // not the user's own VIA1
  EXPECT_EQ(topology.getViaDef(), nullptr);
  EXPECT_EQ(namesOf(list), "VIA1 ");
  (void)own;
  // The references of User are not set again. Opening Base is enough for the list to find its
  // definition.
  base = qnTech::open(qnLib::find(nm("Base")), 'r');
  list->get(got);
  EXPECT_EQ(got[0], qnViaDef::find(base, "VIA1"));
  EXPECT_EQ(got[0]->getTech(), base);
}

// --- via specs and tables ------------------------------------------------------------------

TEST_F(Vias, ViaSpecsAreKeptByOrderedLayerPair) {
  qnTech* base = newTech("Base");
  Stack s(base);
  qnTech* user = newTech("User");
  setRefs(user, {base});
  qnStdViaDef* via = qnStdViaDef::create(base, "VIA1", s.m1, s.m2, cutParams());
  // The value lives in User, where its via spec will be, while the definition it names may come
  // from a referenced technology.
  qnViaDefArrayValue* list = qnViaDefArrayValue::create(user, defs({via}));
  qnViaSpec* spec = qnViaSpec::create(user, s.m1, s.m2, list);
  EXPECT_TRUE(list->isOwned());
  EXPECT_EQ(spec->getDefaultValue(), list);
  EXPECT_EQ(spec->getValue(), nullptr);
  EXPECT_EQ(spec->getLayer1(), s.m1);
  EXPECT_EQ(qnViaSpec::find(user, 1, 3), spec);
  EXPECT_EQ(qnViaSpec::find(user, 3, 1), nullptr);  // the reversed pair
  // The cast picks the overload that takes a default list, as nullptr would fit the table overload
  // as well. The pair is reversed, so it does not clash with anything in Base or User.
  qnViaSpec* inBase = qnViaSpec::create(base, s.m2, s.m1, static_cast<qnViaDefArrayValue*>(nullptr));
  EXPECT_EQ(qnViaSpec::find(user, 3, 1), inBase);
  EXPECT_EQ(qnViaSpec::find(user, 3, 1, 1), nullptr);
  // One via spec in User and one in Base; with the filter 1 below, only the first is counted.
  EXPECT_EQ(user->getViaSpecs().getCount(), 2u);
  EXPECT_EQ(user->getViaSpecs(1).getCount(), 1u);
  qnString message;
  try {
    qnViaSpec::create(user, s.m1, s.m2, qnViaDef2DTblValue::create(user, qnViaDef2DTbl()));
  } catch (const qnTechError& e) {
    message = e.getMsg();
  }
  EXPECT_EQ(str(message), "A via spec named (M1, M2) already exists in the technology of library User.");
  EXPECT_EQ(user->getViaSpecs(1).getCount(), 1u);
  // A held value or one of another technology is refused before anything is made.
  EXPECT_EQ(thrown([&] { qnViaSpec::create(user, s.m2, s.m1, list); }), qnUInt4(qncInvalidArgument));
  EXPECT_EQ(thrown([&] { qnViaSpec::create(user, s.m2, s.m1, qnViaDefArrayValue::create(base, defs({}))); }),
            qnUInt4(qncForeignDatabase));
  // The filter 1 is needed, because an unlimited search would find the via spec of Base for this
  // pair.
  EXPECT_EQ(qnViaSpec::find(user, 3, 1, 1), nullptr);
  // Values are replaced (the old one destroyed) and go with the via spec.
  qnViaDef2DTblValue* table = qnViaDef2DTblValue::create(user, qnViaDef2DTbl());
  spec->setValue(table);
  // Clearing the slot destroys the list it held, so list may only be asked for its validity from
  // here on.
  spec->setDefaultValue(nullptr);
  EXPECT_FALSE(list->isValid());
  // Destroying a held value directly empties the slot, so the via spec never gives out a destroyed
  // table.
  table->destroy();
  EXPECT_EQ(spec->getValue(), nullptr);
  qnViaDefArrayValue* again = qnViaDefArrayValue::create(user, defs({via}));
  spec->setDefaultValue(again);
  spec->destroy();
  EXPECT_FALSE(again->isValid());
  EXPECT_EQ(qnViaSpec::find(user, 1, 3), nullptr);
}

TEST_F(Vias, TablesHoldTheirCellsAndDefault) {
  qnTech* tech = newTech("L");
  Stack s(tech);
  qnStdViaDef* via = qnStdViaDef::create(tech, "VIA1", s.m1, s.m2, cutParams());
  // Makes a new value on each call, because a value can have one holder at most. The results have
  // equal content but are separate objects.
  auto list = [&] { return qnViaTopologyArrayValue::create(tech, tops({qnViaTopology(via)})); };
  // Unsorted and repeated keys, an empty cell.
  qnViaTopology2DTbl t(2, 2, "layer1Width", "layer2Width");
  t.setRowHeader(0, 300);
  t.setRowHeader(1, 100);
  t.setColHeader(0, 5);
  t.setColHeader(1, 5);
  qnViaTopologyArrayValue* a = list();
  qnViaTopologyArrayValue* b = list();
  qnViaTopologyArrayValue* d = list();
  t.setValue(0, 0, a);
  t.setValue(1, 1, b);
  t.setDefaultValue(d);
  qnViaTopology2DTblValue* table = qnViaTopology2DTblValue::create(tech, t);
  for (qnValue* v : {static_cast<qnValue*>(a), static_cast<qnValue*>(b), static_cast<qnValue*>(d)})
    EXPECT_EQ(v->getHolderObject(), table);
  qnViaTopology2DTbl got;
  table->get(got);
  // Covers the headers too: rows 300, 100 and the repeated column 5 come back as they were set,
  // neither sorted nor merged.
  EXPECT_EQ(got, t);
  // An empty cell reads null and does not fall back to the default d.
  EXPECT_EQ(got.getValue(0, 1), nullptr);

  // Refused before anything changes: one value twice (as growing a table
  // copies its default into the new cells), a value held elsewhere, a
  // value of another technology.
  qnViaTopology2DTbl grown = t;
  // The third row brings cells (2, 0) and (2, 1), both filled with d, which is the default as
  // well. One value would then be held three times.
  grown.setNumRows(3);
  EXPECT_EQ(grown.getValue(2, 0), d);
  qnTech* other = newTech("O");
  qnViaTopology2DTbl foreign = t;
  // The cell (0, 1) was empty, so this value is the one difference from t. The same cell serves
  // for the value held elsewhere.
  foreign.setValue(0, 1, qnViaTopologyArrayValue::create(other, qnViaTopologyArray()));
  qnViaTopology2DTbl heldElsewhere = t;
  heldElsewhere.setValue(0, 1, static_cast<qnViaTopologyArrayValue*>(
                                   qnSimpleConstraint::create(qnSimpleConstraintDef::get(qncValidRoutingVias), list())
                                       ->getValue()));
  // Each refusal is followed by a full comparison and a validity check, because a set that failed
  // halfway could already have moved or destroyed cells.
  for (const qnViaTopology2DTbl* refused : {&grown, &heldElsewhere, &foreign}) {
    EXPECT_EQ(thrown([&] { table->set(*refused); }), refused == &foreign ? qncForeignDatabase : qncInvalidArgument);
    table->get(got);
    EXPECT_EQ(got, t);
    EXPECT_TRUE(a->isValid() && b->isValid() && d->isValid());
  }

  // copy and isEqual: deep, every field.
  qnValue* copy = table->copy();
  // A copy starts without a holder, even when the table it came from is held.
  EXPECT_FALSE(copy->isOwned());
  EXPECT_TRUE(copy->isEqual(table));
  qnViaTopology2DTbl copied;
  static_cast<qnViaTopology2DTblValue*>(copy)->get(copied);
  // The cells are copied as well, so the pointers differ although isEqual() holds. Shared cells
  // would break the rule of one holder.
  EXPECT_NE(copied.getValue(0, 0), a);
  EXPECT_FALSE(qnViaTopology2DTblValue::create(tech, qnViaTopology2DTbl())->isEqual(table));

  // set keeps what the new table holds (cells may move) and destroys the rest.
  qnViaTopology2DTbl next(1, 2, "layer1Width", "layer2Width");
  // Moves a from (0, 0) to (0, 1). The new table leaves out b and d, so these two are destroyed by
  // set.
  next.setValue(0, 1, a);
  next.setDefaultValue(nullptr);
  table->set(next);
  EXPECT_TRUE(a->isValid());
  EXPECT_FALSE(b->isValid());
  EXPECT_FALSE(d->isValid());
  // A destroyed cell comes out null; destroying the table takes its cells.
  qnViaTopologyArrayValue* c = list();
  next.setValue(0, 0, c);
  // The value a is already held, but by this very table, and that is accepted; a value with
  // another holder is refused.
  table->set(next);
  c->destroy();
  table->get(got);
  EXPECT_EQ(got.getValue(0, 0), nullptr);
  EXPECT_EQ(got.getValue(0, 1), a);
  table->destroy();
  EXPECT_FALSE(a->isValid());

  // The via-definition table follows the same rules.
  qnViaDefArrayValue* cell = qnViaDefArrayValue::create(tech, defs({via}));
  // Building with a default puts it into the cell too, so the 1 x 1 table names the value twice.
  // Clearing the default leaves it in the cell alone, and since the refused create did not take it
  // over, the second one can.
  qnViaDef2DTbl dt(1, 1, "layer1Width", "layer2Width", cell);
  EXPECT_EQ(thrown([&] { qnViaDef2DTblValue::create(tech, dt); }), qnUInt4(qncInvalidArgument));  // cell = default
  dt.setDefaultValue(nullptr);
  qnViaDef2DTblValue* defTable = qnViaDef2DTblValue::create(tech, dt);
  EXPECT_EQ(cell->getHolderObject(), defTable);
  EXPECT_TRUE(defTable->copy()->isEqual(defTable));
  defTable->destroy();
  EXPECT_FALSE(cell->isValid());
}

TEST_F(Vias, ListValuesCopyAndCompare) {
  qnTech* tech = newTech("L");
  Stack s(tech);
  qnStdViaDef* a = qnStdViaDef::create(tech, "A", s.m1, s.m2, cutParams());
  qnStdViaDef* b = qnStdViaDef::create(tech, "B", s.m1, s.m2, cutParams());
  qnViaDefArrayValue* list = qnViaDefArrayValue::create(tech, defs({a, b}));
  auto* copy = static_cast<qnViaDefArrayValue*>(list->copy());
  EXPECT_TRUE(copy->isEqual(list));
  // The order counts: {b, a} holds the same definitions as {a, b} and is still not equal.
  copy->set(defs({b, a}));
  EXPECT_FALSE(copy->isEqual(list));
  qnViaTopologyArrayValue* topologies = qnViaTopologyArrayValue::create(tech, tops({qnViaTopology(a)}));
  EXPECT_TRUE(topologies->copy()->isEqual(topologies));
  // Values of different types can be compared and are simply unequal.
  EXPECT_FALSE(topologies->isEqual(list));
  topologies->set(tops({qnViaTopology(b)}));
  EXPECT_EQ(topologies->get()[0].getViaDef(), b);
}

// --- damaged files ----------------------------------------------------------------------------

namespace {

// Reads four bytes, lowest first: 1, 2, 0, 0 gives 1 + 2 * 256 = 513. The top byte is widened to
// unsigned before the shift, as shifting it as an int could reach the sign bit. The caller must
// make sure that at + 3 lies inside the payload.
std::uint32_t u32At(const std::vector<unsigned char>& p, std::size_t at) {
  return p[at] | p[at + 1] << 8 | p[at + 2] << 16 | std::uint32_t(p[at + 3]) << 24;
}

// Counterpart of u32At with the same byte order: 258 is stored as 2, 1, 0, 0. It overwrites in
// place and never grows the payload, so the four bytes must exist.
void setU32(std::vector<unsigned char>& p, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

// Writes the file again, record by record, through `edit`, which may change
// a payload or drop its record (false): the checksum is right, the content
// is what no save writes.
void rewrite(const std::string& path,
             const std::function<bool(const qnArchiveRecord&, std::vector<unsigned char>&)>& edit) {
  const qnArchiveReader in = qnArchiveReader::load(path.c_str(), qncTechType);
  qnArchiveWriter out;
  for (const qnArchiveRecord& r : in.getRecords()) {
    // A copy for edit to change; the record itself is passed as const beside it.
    std::vector<unsigned char> payload(r.payload, r.payload + r.length);
    if (!edit(r, payload)) continue;
    // Type and id are carried over unchanged, so references from other records still point to the
    // right one.
    out.beginRecord(r.type, r.id);
    for (unsigned char b : payload) out.putU8(b);
    out.endRecord();
  }
  const std::vector<unsigned char> image = out.finish(qncTechType, 0);
  qnAtomicWriteFile(path.c_str(), image.data(), image.size());
}

}  // namespace

// Saves one good file, then for each case restores it, applies the edit and expects the open to
// fail as damaged, with the reason in the message.
TEST_F(Vias, ACraftedFileIsDamageAndLoadsNothing) {
  {
    qnTech* tech = newTech("L");
    Stack s(tech);
    qnStdViaDef* a = qnStdViaDef::create(tech, "A", s.m1, s.m2, cutParams());
    qnStdViaDef::create(tech, "B", s.m1, s.m2, cutParams());
    qnStdViaVariant::create(tech, "VA", a, cutParams());
    qnViaDef2DTbl table(1, 1, "layer1Width", "layer2Width");
    table.setValue(0, 0, qnViaDefArrayValue::create(tech, defs({a})));
    qnViaSpec::create(tech, s.m1, s.m2, qnViaDef2DTblValue::create(tech, table));
    // The reversed pair gives the file a second via spec, which one case turns into a duplicate of
    // the first. The definition B above serves the duplicate name case in the same way.
    qnViaSpec::create(tech, s.m2, s.m1, qnViaDefArrayValue::create(tech, defs({a})));
    qnViaTopologyArrayValue::create(tech, tops({qnViaTopology(a)}));
    tech->save();
  }
  // Everything is dropped from memory so that the opens below read the file, and the library is
  // then opened again to be found by name.
  purgeAll();
  qnLib::open(nm("L"), "L", "", qncSharedLibMode);
  const std::string file = dir + "/L/tech.db";
  const std::string good = readFile(file);
  // Ids: the table is the first via-definition table of the file.
  std::uint32_t tableId = 0;
  // Used only to look at the records: returning true without touching the payload writes the same
  // content back. The id is needed later to tell the list inside the table from the list of the
  // via spec.
  rewrite(file, [&](const qnArchiveRecord& r, std::vector<unsigned char>&) {
    if (r.type == qncViaDef2DTblValueType && !tableId) tableId = r.id;
    return true;
  });
  ASSERT_NE(tableId, 0u);
  struct Case {
    const char* reason;  // in the message
    std::function<bool(const qnArchiveRecord&, std::vector<unsigned char>&)> edit;
  };
  // The edits capture these by reference to count records within one rewrite, so they must return
  // to 0 before each case or the second record would be missed.
  int defs188 = 0, specs = 0;
  const Case cases[] = {
      {"two via definitions share a name",
       [&](const qnArchiveRecord& r, std::vector<unsigned char>& p) {
         // The name follows a four-byte length, so p[4] is its first letter. With one-letter names
         // that single byte makes a complete duplicate.
         if (r.type == qncStdViaDefType && ++defs188 == 2) p[4] = 'A';  // "B" becomes "A"
         return true;
       }},
      {"a via variant names no via definition of its kind",
       [](const qnArchiveRecord& r, std::vector<unsigned char>& p) {
         // The kind of the definition comes right after the name: with "VA" the length is 2 and
         // the offset 4 + 2 = 6. The file has a standard A but no custom one, so the reference
         // cannot be met.
         if (r.type == qncStdViaVariantType) setU32(p, 4 + u32At(p, 0), qncCustomViaDefType);
         return true;
       }},
      {"two via specs share a layer pair",
       [&](const qnArchiveRecord& r, std::vector<unsigned char>& p) {
         // The second via spec was saved for (3, 1). Its layer numbers lie at offsets 0 and 4, and
         // writing 1 and 3 there repeats the pair of the first.
         if (r.type == qncViaSpecType && ++specs == 2) {
           setU32(p, 0, 1);
           setU32(p, 4, 3);
         }
         return true;
       }},
      {"a via table lost a value",
       [&](const qnArchiveRecord& r, std::vector<unsigned char>& p) {
         // Returning false drops the list whose holder id is that of the table. The list of the
         // via spec has another holder and stays.
         return !(r.type == qncViaDefArrayValueType && u32At(p, 0) == tableId);
       }},
      {"a via-definition list names something else",
       [](const qnArchiveRecord& r, std::vector<unsigned char>& p) {
         // The count at offset 8 must be above 0, since an empty list has no first entry at offset
         // 12 and the write would run past the payload.
         if (r.type == qncViaDefArrayValueType && u32At(p, 8) > 0) setU32(p, 12, qncStdViaVariantType);
         return true;
       }},
      {"a via topology names an object of another kind",
       [](const qnArchiveRecord& r, std::vector<unsigned char>& p) {
         // The file has a single topology list with one entry, which this fixed offset relies on.
         if (r.type == qncViaTopologyArrayValueType) setU32(p, 13, qncStdViaVariantType);
         return true;
       }},
  };
  for (const Case& c : cases) {
    writeFile(file, good);
    defs188 = specs = 0;
    rewrite(file, c.edit);
    // If the open succeeds this stays empty, so the search for the reason fails and the case is
    // reported.
    std::string message;
    try {
      qnTech::open(nm("L"), 'r');
    } catch (const qnDMError& e) {
      EXPECT_EQ(e.getMsgId(), qnUInt4(qncFileDamaged));
      message = static_cast<const char*>(e.getMsg());
    }
    EXPECT_NE(message.find(c.reason), std::string::npos) << c.reason << ": " << message;
    // Nothing half loaded may remain open, all the more as the next case opens the same library
    // again.
    EXPECT_EQ(qnTech::getOpenTechs().getCount(), 0u) << c.reason;
  }
  writeFile(file, good);
  // The untouched bytes still open, so the failures above come from the edits and not from the
  // file or the setup.
  EXPECT_TRUE(qnTech::open(nm("L"), 'r'));
}
