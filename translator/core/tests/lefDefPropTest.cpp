/*
 * Exercises the list of property definitions, from the object types and value classes its entries
 * are made of to lookup, clearing and deletion. Entries are chained through their next pointers in
 * the order they were added, and the tests walk that chain to compare contents and order. The list
 * owns what it is given: tests pass fresh heap objects to addProp and leave deleting them to
 * clearProps or the list's destructor. Pointers kept for comparison are therefore good only until
 * the list is cleared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qnLefDefCore/lefDefError.h"
#include "qnLefDefCore/lefDefProp.h"

using namespace qnLefDef;
using Quillon_4::qnString;

namespace {

// The list in order, as "KIND name" words.
std::vector<std::string> listOf(const LefDefPropDefs& defs) {
  // The object type belongs in each word because one name may be defined for several types. An
  // empty name leaves a trailing blank, as in "LIBRARY ".
  std::vector<std::string> words;
  for (const LefDefProp* p = defs.getFirstProp(); p; p = p->next)
    words.push_back(std::string(p->objectType.getName()) + " " + std::string(p->name));
  return words;
}

// Records its destruction, so the order of deletion can be checked.
struct CountedProp : LefDefStringProp {
  // The long value needs memory of its own, so a delete that bypassed the destructors would leak
  // it.
  CountedProp(const char* name, std::vector<std::string>& log)
      : LefDefStringProp(name, cMacroObjectType, "a value long enough to live on the heap"), log(log) {}
  // The name can still be read here, since base members are destroyed after this body. The log is
  // held by reference and has to outlive the list.
  ~CountedProp() override { log.push_back(std::string(name)); }
  std::vector<std::string>& log;
};

}  // namespace

TEST(LefDefObjectType, KeywordsAndNumbers) {
  const char* const keywords[] = {"LIBRARY",   "DESIGN",       "MACRO", "VIA",  "VIARULE",    "NONDEFAULTRULE",
                                  "COMPONENT", "COMPONENTPIN", "PIN",   "NET",  "SPECIALNET", "ROW",
                                  "TRACK",     "REGION",       "GROUP", "LAYER"};
  // Stops the build when a type is added without its keyword here; the position in the table is
  // the type's number.
  static_assert(std::size(keywords) == LefDefObjectType::cNumTypes);
  for (int v = 0; v < LefDefObjectType::cNumTypes; ++v) {
    LefDefObjectType t(v);
    EXPECT_EQ(static_cast<int>(t), v);
    EXPECT_STREQ(LefDefObjectType::names[v], keywords[v]);
    EXPECT_STREQ(t.getName(), keywords[v]);
  }
  EXPECT_EQ(LefDefObjectType(cLayerObjectType), 15);
  // -1 and 16 lie just outside the valid numbers 0 to 15. Such an object may be constructed, but
  // its name is the empty string and not a read beyond the table.
  for (int outside : {-1, 16, 1000}) {
    EXPECT_FALSE(LefDefObjectType(outside).isValid());
    EXPECT_STREQ(LefDefObjectType(outside).getName(), "");
  }
}

TEST(LefDefProp, ClassesHoldKindAndValues) {
  LefDefIntProp i("i", cPinObjectType, 7);
  LefDefIntRangeProp ir("ir", cMacroObjectType, 1, 10, 5);  // bounds first, value last
  // The real values used here are exact in binary, so plain equality is enough.
  LefDefRealProp r("r", cLayerObjectType, 2.5);
  LefDefRealRangeProp rr("rr", cViaObjectType, -1.5, 1.5, 0.25);
  LefDefStringProp s("s", cDesignObjectType, "text");
  EXPECT_EQ(i.kind, cIntPropKind);
  EXPECT_EQ(i.value, 7);
  EXPECT_EQ(ir.kind, cIntRangePropKind);
  EXPECT_EQ(ir.value, 5);
  EXPECT_EQ(ir.lower, 1);
  EXPECT_EQ(ir.upper, 10);
  EXPECT_EQ(r.kind, cRealPropKind);
  EXPECT_EQ(r.value, 2.5);
  EXPECT_EQ(rr.kind, cRealRangePropKind);
  EXPECT_EQ(rr.value, 0.25);
  EXPECT_EQ(rr.lower, -1.5);
  EXPECT_EQ(rr.upper, 1.5);
  EXPECT_EQ(s.kind, cStringPropKind);
  EXPECT_EQ(s.value, "text");
  EXPECT_EQ(s.name, "s");
  EXPECT_EQ(s.objectType, cDesignObjectType);
  // An entry is unlinked until a list takes it.
  EXPECT_EQ(s.next, nullptr);
}

TEST(LefDefPropDefs, FindIsExactPerObjectType) {
  LefDefPropDefs defs;
  LefDefProp* macroSpeed = new LefDefIntProp("SPEED", cMacroObjectType, 1);
  defs.addProp(macroSpeed);
  LefDefProp* pinSpeed = new LefDefRealProp("SPEED", cPinObjectType, 2.0);
  defs.addProp(pinSpeed);
  // A second definition of the same name and type: the earlier one is found.
  defs.addProp(new LefDefIntProp("SPEED", cMacroObjectType, 3));
  LefDefProp* empty = new LefDefStringProp("", cLibraryObjectType, "");
  defs.addProp(empty);

  // A match needs the exact name and the exact type: other case, a missing letter or a trailing
  // blank all miss. The empty name is an ordinary name and is found, but only for LIBRARY, where
  // it was added.
  const struct {
    const char* name;
    LefDefObjectTypeEnum type;
    LefDefProp* found;
  } rows[] = {
      {"SPEED", cMacroObjectType, macroSpeed}, {"SPEED", cPinObjectType, pinSpeed},
      {"SPEED", cLayerObjectType, nullptr},    {"speed", cMacroObjectType, nullptr},
      {"SPEE", cMacroObjectType, nullptr},     {"SPEED ", cMacroObjectType, nullptr},
      {"", cLibraryObjectType, empty},         {"", cDesignObjectType, nullptr},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(defs.findProp(r.name, r.type), r.found) << r.name << " " << r.type;
    // getProp is asked for the hits alone, because it throws where findProp returns null.
    if (r.found) {
      EXPECT_EQ(defs.getProp(r.name, r.type), r.found);
    }
  }
  // The second MACRO SPEED stays in the list although lookup stops at the first.
  EXPECT_EQ(listOf(defs), (std::vector<std::string>{"MACRO SPEED", "PIN SPEED", "MACRO SPEED", "LIBRARY "}));
}

TEST(LefDefPropDefs, GetThrows50011WithTheName) {
  LefDefPropDefs defs;
  defs.addProp(new LefDefIntProp("WEIGHT", cComponentObjectType, 1));
  try {
    // Differs from the defined name in case only. The message must show the name asked for,
    // "weight", and not the one in the list.
    defs.getProp("weight", cComponentObjectType);
    FAIL() << "no exception";
  } catch (const Quillon_4::qnException& e) {
    EXPECT_EQ(e.getMsgId(), cPropNotDefined);
    EXPECT_EQ(std::string(e.getMsg()),
              "PROPERTY weight: This property name was not defined. The property value was ignored. Verify that "
              "all properties are defined in the PROPERTYDEFINITIONS section.");
  }
}

TEST(LefDefPropDefs, LayerStringPropAddedOncePerName) {
  LefDefPropDefs defs;
  defs.addProp(new LefDefIntProp("LEF57_SPACING", cMacroObjectType, 0));
  defs.addLayerStringProp("LEF57_SPACING");  // a MACRO one does not count
  // The repeated name adds nothing, so a single LAYER entry results from these two calls.
  defs.addLayerStringProp("LEF57_SPACING");
  defs.addLayerStringProp("LEF58_TYPE");
  defs.addLayerStringProp(nullptr);  // the empty name
  // Finds the entry made by the null name just above, so the two calls together leave one "LAYER "
  // entry.
  defs.addLayerStringProp("");
  EXPECT_EQ(listOf(defs),
            (std::vector<std::string>{"MACRO LEF57_SPACING", "LAYER LEF57_SPACING", "LAYER LEF58_TYPE", "LAYER "}));
  // The cast checks the actual class of the entry, which its kind field alone would not prove.
  auto* layer = dynamic_cast<LefDefStringProp*>(defs.findProp("LEF58_TYPE", cLayerObjectType));
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->kind, cStringPropKind);
  EXPECT_TRUE(layer->value.isEmpty());
}

TEST(LefDefPropDefs, HasPropAndClear) {
  LefDefPropDefs defs;
  for (int t = 0; t < LefDefObjectType::cNumTypes; ++t) EXPECT_FALSE(defs.hasProp(t));
  defs.addProp(new LefDefIntProp("a", cNetObjectType, 0));
  defs.addProp(new LefDefRealRangeProp("b", cRowObjectType, 0, 1, 0.5));
  for (int t = 0; t < LefDefObjectType::cNumTypes; ++t)
    EXPECT_EQ(defs.hasProp(t), t == cNetObjectType || t == cRowObjectType) << t;

  // Both ends of the list have to be reset. If the place for appending still referred to a deleted
  // entry, the later addProp would not make "c" the first one.
  defs.clearProps();
  for (int t = 0; t < LefDefObjectType::cNumTypes; ++t) EXPECT_FALSE(defs.hasProp(t));
  EXPECT_EQ(defs.getFirstProp(), nullptr);
  EXPECT_EQ(defs.findProp("a", cNetObjectType), nullptr);
  // The list starts afresh after clearing.
  defs.addProp(new LefDefIntProp("c", cNetObjectType, 0));
  EXPECT_EQ(listOf(defs), (std::vector<std::string>{"NET c"}));
}

TEST(LefDefPropDefs, DeletesThroughTheVirtualDestructorsFirstToLast) {
  // Declared outside the block, so that it is still there when the list's destructor logs "third"
  // at the closing brace.
  std::vector<std::string> deleted;
  {
    LefDefPropDefs defs;
    defs.addProp(new CountedProp("first", deleted));
    defs.addProp(new CountedProp("second", deleted));
    defs.clearProps();
    // Checked before the list goes out of scope, which shows that clearProps itself deletes. The
    // final check then finds "first" and "second" once each, so they were not deleted again.
    EXPECT_EQ(deleted, (std::vector<std::string>{"first", "second"}));
    // The destructor clears what is left; LeakSanitizer sees any miss.
    defs.addProp(new CountedProp("third", deleted));
    defs.addProp(new LefDefStringProp("string", cLayerObjectType, "another value long enough for the heap"));
  }
  EXPECT_EQ(deleted, (std::vector<std::string>{"first", "second", "third"}));
}
