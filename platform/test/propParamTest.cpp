// Properties and parameters.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "qnBase.h"

using namespace Quillon_4;

namespace {

// Checks properties, parameters and antenna data by writing values and reading them back. The
// property tests hang their properties on a Holder that the database has adopted, or on the
// database itself, and then look at type, text, owner, order and lifetime. Switching readOnly on
// makes the database's write check throw, which shows that creating a property and setting a value
// both go through that check. The parameter and antenna tests use no database and mainly compare
// lists and copies.
class PropDb : public qnDatabase {
 public:
  PropDb() : qnDatabase(qncTechType) {}
  bool readOnly = false;
  void checkWritable() const override {
    if (readOnly) throw qnTechError(qncTechReadOnly, "lib");
  }
};

// Has no data of its own. It passes the type code of a physical layer to the base and serves only
// as an owner for properties.
class Holder : public qnObject {
 public:
  explicit Holder(qnDatabase* db) : qnObject(qncPhysicalLayerType, db) {}
};

// Returns a std::string made from the characters, so the result does not depend on the local
// qnString.
std::string valueText(const qnProp* p) {
  qnString t;
  p->getValue(t);
  return static_cast<const char*>(t);
}

}  // namespace

TEST(Props, EveryClassWithTypeAndValueText) {
  PropDb db;
  // The unique_ptr is handed over, so the test works with a raw pointer and must not delete it.
  Holder* h = db.adopt(std::make_unique<Holder>(&db));
  qnByteArray bytes;
  // The byte 0x0A shows that a leading zero is kept: the two bytes must read as "0aff", two
  // lower-case digits each.
  bytes.append(0x0A);
  bytes.append(0xFF);
  qnStringArray choices;
  choices.append("low");
  choices.append("high");
  // The properties are created inside the initializer, which runs from top to bottom. Row order is
  // therefore creation order, and the iterator below relies on that.
  struct Case {
    qnProp* prop;
    qnUInt4 type;
    const char* text;
  } cases[] = {
      {qnIntProp::create(h, "i", -7), 166, "-7"},
      {qnIntRangeProp::create(h, "ir", 1, 2, 3), 167, "1 2 3"},
      {qnFloatProp::create(h, "f", 0.5f), 168, "0.5"},
      {qnFloatRangeProp::create(h, "fr", 0.25f, 1.5f, 2.0f), 169, "0.25 1.5 2"},
      {qnStringProp::create(h, "s", "text with blanks"), 170, "text with blanks"},
      {qnAppProp::create(h, "a", "myType", bytes), 171, "0aff"},
      {qnDoubleProp::create(h, "d", 1e-3), 172, "0.001"},
      {qnDoubleRangeProp::create(h, "dr", -1.0, 0.0, 1.0), 173, "-1 0 1"},
      {qnBooleanProp::create(h, "b", true), 174, "true"},
      {qnHierProp::create(h, "h"), 175, ""},
      {qnTimeProp::create(h, "t", qnTime(1600000000)), 176, "1600000000"},
      {qnTimeRangeProp::create(h, "tr", qnTime(1), qnTime(2), qnTime(3)), 177, "1 2 3"},
      {qnEnumProp::create(h, "e", "high", choices), 178, "high"},
  };
  // Taken after all rows exist and advanced once per row, so a property created on h outside the
  // table would upset the comparison.
  qnIter<qnProp> it(h->getProps());
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<const char*>(c.prop->getName()));
    EXPECT_EQ(c.prop->getType(), c.type);
    EXPECT_EQ(valueText(c.prop), c.text);
    EXPECT_EQ(c.prop->getOwner(), h);
    EXPECT_EQ(c.prop->getDatabase(), &db);
    EXPECT_EQ(it.getNext(), c.prop);  // creation order
  }
  // Index 4 is the string property "s"; moving rows in the table breaks this line.
  EXPECT_EQ(qnProp::find(h, "s", 1), cases[4].prop);
  EXPECT_EQ(qnIntProp::find(h, "s"), nullptr);  // found, but of another class
  EXPECT_EQ(qnIntProp::find(h, "i")->getValue(), -7);
  EXPECT_TRUE(h->hasProp());
}

TEST(Props, TakenNamesRangesReadOnlyAndDestroy) {
  PropDb db;
  Holder* h = db.adopt(std::make_unique<Holder>(&db));
  qnStringProp* s = qnStringProp::create(h, "name", "v");
  try {
    // The name is taken by a property of another class, so names are unique per object and not per
    // class.
    qnIntProp::create(h, "name", 1);
    FAIL();
  } catch (const qnError& e) {
    EXPECT_EQ(e.getMsg(), "A property named name already exists on this object.");
  }
  try {
    // The arguments are lower bound, value and upper bound: 3 is below 5, so the range is refused.
    qnIntRangeProp::create(h, "r", 5, 4, 3);
    FAIL();
  } catch (const qnError& e) {
    EXPECT_EQ(e.getMsg(), "The upper bound 3 of the range is below its lower bound 5.");
  }
  try {  // bounds beyond int reach the message clamped
    qnDoubleRangeProp::create(h, "d", 1e300, 0, -1e300);
    FAIL();
  } catch (const qnError& e) {
    EXPECT_EQ(e.getMsg(), "The upper bound -2147483648 of the range is below its lower bound 2147483647.");
  }
  qnStringArray choices;
  choices.append("x");
  // The only choice is "x", so the value "y" is refused.
  EXPECT_THROW(qnEnumProp::create(h, "e", "y", choices), qnError);

  // Children of a hierarchical property; they go when it goes.
  qnHierProp* hier = qnHierProp::create(h, "LEF Legacy");
  // The hierarchical property is the owner here, not h, which is why the two searches below give
  // different answers.
  qnIntProp* child = qnIntProp::create(hier, "child", 3);
  EXPECT_EQ(child->getOwner(), hier);
  EXPECT_EQ(qnProp::find(h, "child"), nullptr);  // the search stays on the object
  EXPECT_EQ(qnProp::find(hier, "child"), child);

  db.readOnly = true;
  EXPECT_THROW(s->setValue("w"), qnTechError);
  EXPECT_THROW(qnIntProp::create(h, "other", 1), qnTechError);
  EXPECT_EQ(s->getValue(), "v");
  db.readOnly = false;
  // The creations above may have marked the database already; without clearing the mark, the check
  // after setValue would prove nothing.
  db.clearModified();
  s->setValue("w");
  EXPECT_TRUE(db.isModified());

  hier->destroy();
  EXPECT_FALSE(child->isValid());
  // Only "name" is left: the refused creations added nothing, and the child was never a property
  // of h itself.
  EXPECT_EQ(h->getProps().getCount(), 1u);
  h->destroy();  // the owner takes its properties with it
  EXPECT_FALSE(s->isValid());
  // The name is free again on a new owner.
  Holder* h2 = db.adopt(std::make_unique<Holder>(&db));
  EXPECT_NE(qnStringProp::create(h2, "name", "again"), nullptr);
}

TEST(Props, DatabaseOwnerKeepsItsProperties) {
  PropDb db;
  qnStringProp* p = qnStringProp::create(&db, "techLibName", "techLib");
  EXPECT_EQ(p->getDatabase(), &db);
  db.readOnly = true;
  EXPECT_THROW(p->setValue("x"), qnTechError);
}

TEST(Params, TypesValuesAndArrays) {
  qnByteArray bytes;
  bytes.append('a');
  // The order matters: the loop below expects the type code of each parameter to equal its index,
  // 0 to 6.
  qnParam params[] = {qnParam("i", 3),
                      qnParam("f", 1.5f),
                      qnParam("s", "str"),
                      qnParam::makeAppValue("a", "appT", bytes),
                      qnParam("d", 2.25),
                      qnParam("b", true),
                      qnParam::makeTime("t", qnTime(99))};
  const char* names[] = {"int", "float", "string", "appValue", "double", "boolean", "time"};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(int(params[i].getType()), i);
    EXPECT_STREQ(params[i].getType().getName(), names[i]);
  }
  EXPECT_EQ(params[0].getIntVal(), 3);
  EXPECT_EQ(params[1].getFloatVal(), 1.5f);
  EXPECT_EQ(params[2].getStringVal(), "str");
  qnString appType;
  params[3].getAppType(appType);
  EXPECT_EQ(appType, "appT");
  EXPECT_EQ(params[3].getAppValSize(), 1u);
  EXPECT_EQ(params[3].getAppVal()[0], 'a');
  EXPECT_EQ(params[4].getDoubleVal(), 2.25);
  EXPECT_TRUE(params[5].getBooleanVal());
  EXPECT_EQ(params[6].getTimeVal(), 99);
  EXPECT_EQ(params[0].getDoubleVal(), 0.0);  // another type's getter gives zero

  qnParamArray array;
  for (const qnParam& p : params) array.append(p);
  EXPECT_EQ(array.find("d"), 4u);
  EXPECT_EQ(array.find("none"), qnParamArray::notFound);
  EXPECT_EQ(array.findParam("s")->getStringVal(), "str");
  qnParamArray copy(array);
  EXPECT_EQ(copy[3], array[3]);
  // Changing 3 to 4 in the copy must leave the first array alone, so a copied array has its own
  // values.
  copy[0].setIntVal(4);
  EXPECT_NE(copy[0], array[0]);
}

TEST(Antenna, EightListsInOrderAndCompressKeepsEntries) {
  qnAntennaData data(qncOxide2AntennaModel);
  EXPECT_STREQ(data.getModel().getName(), "oxide2");
  EXPECT_TRUE(data.isEmpty());
  qnAntennaAreaArray gate(10);
  gate.append(qnAntennaArea(500));
  gate.append(qnAntennaArea(300, 2));
  gate.append(qnAntennaArea(500));  // duplicates stay
  // The array was made with 10, yet after compress its size is 3, the number of entries appended.
  gate.compress();
  EXPECT_EQ(gate.getSize(), 3u);
  ASSERT_EQ(gate.getNumElements(), 3u);
  // An area given without a layer applies to all layers.
  EXPECT_EQ(gate[0].layer, qnAntennaArea::allLayers);
  EXPECT_EQ(gate[1], qnAntennaArea(300, 2));
  data.setGateArea(gate);
  qnAntennaAreaArray cut;
  cut.append(qnAntennaArea(7, 4));
  data.setMaxCutAreaRatio(cut);
  // List 0 is the gate area and list 7 the maximum cut area ratio, so the loop over 1 to 6 proves
  // that neither setter touched another list.
  EXPECT_EQ(data.getArray(0).getNumElements(), 3u);
  EXPECT_EQ(data.getArray(7)[0].area, 7u);
  for (unsigned i = 1; i < 7; ++i) EXPECT_TRUE(data.getArray(i).isEmpty()) << i;
  qnAntennaData copy = data;
  EXPECT_TRUE(copy == data);
  qnAntennaAreaArray out;
  copy.getDiffArea(out);
  EXPECT_TRUE(out.isEmpty());
}
