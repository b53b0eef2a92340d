// PROPERTYDEFINITIONS and PINPROPERTIES.
#include <gtest/gtest.h>

#include "defInTestSupport.h"
#include "defiProp.hpp"

using namespace qnLefDef;
using namespace Quillon_4;
using defInTest::def;
using defInTest::TestDefIn;

namespace {

// Feeds short DEF texts to the importer and checks how property definitions are filed and how
// property values reach the saved design. describe() turns a definition held by the importer into
// one line and valueOf() reads a property of a database object as text, so both sides compare as
// plain strings. Two tests run a whole text and then look at the saved design, while one hands a
// definition straight to parsePropDef(). In the pin test, the definitions and the objects come
// before the entries that use them.
class DefInPropsTest : public defInTest::DefInFixture {};

// A definition as "<kind> <class> [lower upper] value".
std::string describe(const LefDefProp* p) {
  // A definition that was not found gives a text matching no expected row, so a failed lookup
  // shows as a mismatch and not as a crash.
  if (!p) return "none";
  char text[128];
  switch (p->kind) {
    case cIntPropKind:
      std::snprintf(text, sizeof text, "int %d", static_cast<const LefDefIntProp*>(p)->value);
      break;
    // A range definition is a kind of its own, and p may be cast to the range type only under that
    // kind. The bounds print before the value: RANGE 1 10 without a value gives "int 1 10 0".
    case cIntRangePropKind: {
      const auto* r = static_cast<const LefDefIntRangeProp*>(p);
      std::snprintf(text, sizeof text, "int %d %d %d", r->lower, r->upper, r->value);
      break;
    }
    case cRealPropKind:
      std::snprintf(text, sizeof text, "real %g", static_cast<const LefDefRealProp*>(p)->value);
      break;
    case cRealRangePropKind: {
      const auto* r = static_cast<const LefDefRealRangeProp*>(p);
      std::snprintf(text, sizeof text, "real %g %g %g", r->lower, r->upper, r->value);
      break;
    }
    // Whatever is not one of the four numeric kinds is cast to a string definition, so a further
    // kind needs its own case above. snprintf cuts the text at 127 characters, which would shorten
    // a long string value.
    default:
      std::snprintf(text, sizeof text, "string \"%s\"",
                    static_cast<const char*>(static_cast<const LefDefStringProp*>(p)->value));
  }
  return std::string(p->objectType.getName()) + " " + text;
}

std::string valueOf(const qnObject* o, const char* name) {
  // A null object and an object without the property both give "none"; a caller that must tell
  // them apart checks the pointer first.
  const qnProp* p = o ? qnProp::find(o, name) : nullptr;
  if (!p) return "none";
  qnString text;
  // The value is fetched as text whatever the property's type, so integer 7 compares as "7".
  p->getValue(text);
  return qnTechTest::str(text);
}

}  // namespace

TEST_F(DefInPropsTest, DefinitionsByKindAndType) {
  const std::string text =
      def("PROPERTYDEFINITIONS\n"
          "  DESIGN d1 REAL 2.5 ;\n"
          "  DESIGN d2 STRING \"hello there\" ;\n"
          "  DESIGN d3 INTEGER 7 ;\n"
          "  COMPONENT c1 INTEGER RANGE 1 10 ;\n"
          "  COMPONENTPIN cp REAL RANGE 0.5 1.5 ;\n"
          "  NET n1 STRING ;\n"
          "  SPECIALNET s1 INTEGER ;\n"
          "  GROUP g1 REAL ;\n"
          "  REGION r1 STRING ;\n"
          "  ROW w1 INTEGER ;\n"
          "  NONDEFAULTRULE x1 REAL ;\n"
          "  COMPONENT c1 REAL ;\n"
          "  NET c1 STRING ;\n"
          "END PROPERTYDEFINITIONS\n");
  EXPECT_EQ(runText(text), 0u) << thrownText;
  EXPECT_EQ(printed(), "");
  struct Row {
    const char* name;
    LefDefObjectTypeEnum kind;
    const char* expected;
  };
  const Row rows[] = {
      {"d1", cDesignObjectType, "DESIGN real 2.5"},
      {"d2", cDesignObjectType, "DESIGN string \"hello there\""},
      {"d3", cDesignObjectType, "DESIGN int 7"},
      // The first definition of a name and kind holds.
      {"c1", cComponentObjectType, "COMPONENT int 1 10 0"},
      {"cp", cComponentPinObjectType, "COMPONENTPIN real 0.5 1.5 0"},
      {"n1", cNetObjectType, "NET string \"\""},
      {"s1", cSpecialNetObjectType, "SPECIALNET int 0"},
      {"g1", cGroupObjectType, "GROUP real 0"},
      {"r1", cRegionObjectType, "REGION string \"\""},
      {"w1", cRowObjectType, "ROW int 0"},
      {"x1", cNonDefaultRuleObjectType, "NONDEFAULTRULE real 0"},
      {"c1", cNetObjectType, "NET string \"\""},
  };
  // Lookup takes the name together with the kind, which is why c1 can stand in two rows: COMPONENT
  // c1 keeps its integer range, and NET c1 is a separate string definition.
  for (const Row& r : rows) EXPECT_EQ(describe(in.findProp(r.name, r.kind)), r.expected) << r.name;
  const qnDesign* d = saved("top");
  ASSERT_NE(d, nullptr);
  // DESIGN definitions that carry a value also end up as properties of the saved design itself.
  EXPECT_EQ(valueOf(d, "d1"), "2.5");
  EXPECT_EQ(valueOf(d, "d2"), "hello there");
  EXPECT_EQ(valueOf(d, "d3"), "7");
}

TEST_F(DefInPropsTest, AnUnknownKindTextIsFiledUnderDesign) {
  // No run has taken place in this test, so the options are supplied by hand before parsePropDef()
  // is called.
  in.options = &options;
  LefDefParser::defiProp prop(nullptr);
  prop.setPropType("library", "odd");
  prop.setPropInteger();
  in.parsePropDef(&prop);
  EXPECT_EQ(describe(in.findProp("odd", cDesignObjectType)), "DESIGN int 0");
}

TEST_F(DefInPropsTest, PinPropertiesOnPinsAndComponentPins) {
  // The objects a PINS and a COMPONENTS reader would have made.
  in.hook = [&](const char* statement) {
    // The objects are made at the PINS statement alone, so they exist by the time PINPROPERTIES
    // looks them up.
    if (std::string(statement) != "PINS") return;
    in.getTerm(qnName(in.nameSpace, "p1"), qnName(in.nameSpace, "n1"), qncInputTermType, qncSignalSigType,
               qncInheritFromTopBlock);
    // The text has no COMPONENTS section, so u1 comes from this call. Its terminals A and B are
    // not made here.
    in.createInst(qnSimpleName(in.nameSpace, "u1"), qnTechTest::nm("mylib"), qnTechTest::nm("INV"),
                  qnTechTest::nm("abstract"), qnTransform(), qncInheritFromTopBlock);
  };
  const std::string text =
      def("PROPERTYDEFINITIONS\n"                                          // 6
          "  COMPONENTPIN cp INTEGER ;\n"                                  // 7
          "  COMPONENT conly INTEGER ;\n"                                  // 8
          "END PROPERTYDEFINITIONS\n"                                      // 9
          "PINS 1 ;\n- p1 + NET n1 ;\n"                                    // 10, 11
          "END PINS\n"                                                     // 12
          "PINPROPERTIES 3 ;\n"                                            // 13
          "- PIN p1 + PROPERTY cp 5 ;\n"                                   // 14
          "- u1 A + PROPERTY cp 6 ;\n"                                     // 15
          "- u1 B + PROPERTY cp 8 + PROPERTY conly 1 + PROPERTY cp 9 ;\n"  // 16
          "END PINPROPERTIES\n");
  // A refused property is reported as a message and does not make the run fail.
  EXPECT_EQ(runText(text), 0u) << thrownText;
  // The reader hands an entry over once it reached the next line: the
  // entry before the refused one ended on line 16 too.
  EXPECT_EQ(printed(),
            "ERROR: (QNLEFDEF-50011): t.def(16) : PROPERTY conly: This property name was not defined. The "
            "property value was ignored. Verify that all properties are defined in the PROPERTYDEFINITIONS "
            "section.\n");
  const qnDesign* d = saved("top");
  ASSERT_NE(d, nullptr);
  qnBlock* top = d->getTopBlock();
  EXPECT_EQ(valueOf(qnTerm::find(top, qnName(in.nameSpace, "p1")), "cp"), "5");
  const qnInst* u1 = qnInst::find(top, qnName(in.nameSpace, "u1"));
  ASSERT_NE(u1, nullptr);
  // Unconnected instance terminals made for their properties; the refused
  // property ends its entry, the earlier one stays.
  const qnInstTerm* a = qnInstTerm::find(u1, qnName(in.nameSpace, "A"));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->getNet(), nullptr);
  EXPECT_EQ(valueOf(a, "cp"), "6");
  // conly is defined for COMPONENT and not for COMPONENTPIN, so it is refused on B. cp 9 follows
  // it in the same entry and is not applied, which leaves cp at 8.
  EXPECT_EQ(valueOf(qnInstTerm::find(u1, qnName(in.nameSpace, "B")), "cp"), "8");
}
