// Property definitions: what each owner's properties define, the LEF57_ and
// LEF58_ layer properties of the versions that carry rules in them, and the
// PROPERTY statements of an object.
#include "lefOutTestSupport.h"

using namespace lefOutTest;
using namespace qnLefDef;
using lefDefTest::addInt;
using lefDefTest::addRanges;
using lefDefTest::addValue;
using lefDefTest::atLeast;
using lefDefTest::intParam;

namespace {

// The helpers that add rules read the fixture's technology at the moment of the call, so they keep
// working after newTech() has replaced it.
class LefOutPropDefsTest : public LefOutFixture {
 public:
  qnPhysicalLayer* layer(const char* name, unsigned number, qnMaterialEnum material) {
    return qnPhysicalLayer::create(tech, name, number, material, number);
  }
  static qnConstraintParam* param(qnUInt4 type, qnValue* value) {
    return qnConstraintParam::create(qnConstraintParamDef::get(type), value);
  }
  // Adds a rule without a layer to the foundry rules. Its value is fixed at 1, because the tests
  // that use it depend on the rule's type and parameters alone.
  void simple(qnUInt4 type, std::initializer_list<qnConstraintParam*> params) {
    qnConstraintParamArray list;
    for (qnConstraintParam* p : params) list.append(p);
    qnConstraintGroupMem::create(tech->getFoundryRules(), qnSimpleConstraint::create(qnSimpleConstraintDef::get(type),
                                                                                      qnIntValue::create(tech, 1),
                                                                                      true, list));
  }
  // Adds an enclosure rule for two layers. The callers pass the cut layer first and the metal
  // second, as in pair(2, 1, ...) for V1 and M1.
  void pair(unsigned l1, unsigned l2, qnValue* value, std::initializer_list<qnConstraintParam*> params) {
    qnConstraintParamArray list;
    for (qnConstraintParam* p : params) list.append(p);
    qnConstraintGroupMem::create(tech->getFoundryRules(),
                                 qnLayerPairConstraint::create(l1, l2, qnLayerPairConstraintDef::get(qncMinDualExtension),
                                                               value, false, list));
  }
  qnConstraintGroup* defaultRules() {
    return qnConstraintGroup::create(tech, lefDefTest::defaultRouteSpecDef(), "LEFDefaultRouteSpec", false);
  }
  // The section as written, without the rest of the file.
  std::string section() {
    // Each call makes a new export with the current options, so the version has to be set before.
    // An export that defines no property has no section at all, and the result is then an empty
    // string; otherwise the blank line after the section belongs to it.
    const std::string text = exportText();
    const std::size_t begin = text.find("PROPERTYDEFINITIONS\n");
    if (begin == std::string::npos) return "";
    const std::string end = "END PROPERTYDEFINITIONS\n\n";
    return text.substr(begin, text.find(end) + end.size() - begin);
  }
  // Builds the expected section from the bare definitions, adding the indent, the closing
  // semicolon and the frame that section() returns.
  static std::string defs(std::initializer_list<const char*> lines) {
    std::string text = "PROPERTYDEFINITIONS\n";
    for (const char* l : lines) text += std::string("  ") + l + " ;\n";
    return text + "END PROPERTYDEFINITIONS\n\n";
  }
};

}  // namespace

TEST_F(LefOutPropDefsTest, OneDefinitionPerNameAndOwnerKind) {
  // The library's own properties become the LIBRARY definitions. The data is opened for writing,
  // then saved and closed before the export below.
  qnDMData* data = qnDMData::open(lib, 'w');
  qnIntProp::create(data, "version", 7);
  qnStringProp::create(data, "vendor", "acme");
  qnDoubleProp::create(data, "scale", 1.5);
  // The arguments are lower bound, value, upper bound, while the definition gives both bounds
  // first and then the value: 1, 5, 10 is written as "RANGE 1 10 5".
  qnIntRangeProp::create(data, "grade", 1, 5, 10);
  qnDoubleRangeProp::create(data, "ratio", 0, 0.5, 1);
  qnFloatProp::create(data, "gain", 0.25f);
  // A boolean has no matching LEF type, so it gets no definition. The name techLibName below is
  // left out as well, although it is a plain string.
  qnBooleanProp::create(data, "flag", true);
  qnStringProp::create(data, "techLibName", "mylib");
  // A # inside the quoted value does no harm, so this one is defined. The next value holds a
  // quotation mark, which would end the LEF string early, and is left out.
  qnStringProp::create(data, "note", "a#b");
  qnStringProp::create(data, "quote", "a\"b");
  data->save();
  data->close();

  qnPhysicalLayer* m1 = layer("M1", 1, qncMetalMaterial);
  qnPhysicalLayer* m2 = layer("M2", 2, qncMetalMaterial);
  qnIntProp::create(m1, "weight", 3);
  // Definitions for objects other than the library give the type and the range but no value, so
  // the 1.0 does not show up in "RANGE 0.5 2.5".
  qnFloatRangeProp::create(m1, "span", 0.5f, 1.0f, 2.5f);
  // These names are kept out of the definitions although their type, a double, would otherwise be
  // written as REAL.
  for (const char* name : {"RESISTANCE", "CAPACITANCE", "HEIGHT", "THICKNESS", "SHRINKAGE", "CAPMULTIPLIER",
                           "EDGECAPACITANCE"})
    qnDoubleProp::create(m1, name, 1.0);
  // A name stands unquoted in the file, where # starts a comment and white space ends the word.
  // This name and the two after it are therefore skipped, without a message.
  qnIntProp::create(m1, "bad#name", 1);
  qnIntProp::create(m1, "line\nfeed", 1);
  qnIntProp::create(m1, "tab\tname", 1);
  // The first kind of a name wins.
  qnStringProp::create(m2, "weight", "heavy");
  qnStringProp::create(m2, "color", "red");

  // Its cut layer has no properties: it adds no definition.
  layer("V12", 3, qncCutMaterial);
  qnViaParam cutOnV12;
  cutOnV12.setCutLayer(3);
  qnStdViaDef* via = qnStdViaDef::create(tech, "VIA12", m1, m2, cutOnV12);
  qnStringProp::create(via, "vp", "x");
  qnViaDefArray list;
  list.append(via);
  // The rule is given the via through a list value, and its own property comes out under VIARULE,
  // apart from the via's.
  qnIntProp::create(qnViaSpec::create(tech, m1, m2, qnViaDefArrayValue::create(tech, list)), "vr", 1);
  qnDoubleProp::create(qnConstraintGroup::create(tech, "ndr1"), "np", 2.0);

  design("cellA", "abstract", [](qnDesign* d, qnBlock* top) {
    // The name weight is already defined for layers. Definitions are kept per kind of owner, so a
    // MACRO definition of the same name follows.
    qnIntProp::create(d, "weight", 3);
    qnIntRangeProp::create(d, "mp", 0, 4, 9);
    // CLASS, CORNER and FOREIGNVIEW get no MACRO definition, so the expected list goes from mp
    // straight to the pin's property.
    for (const char* name : {"CLASS", "CORNER"}) qnStringProp::create(d, name, "x");
    qnBooleanProp::create(d, "FOREIGNVIEW", false);
    qnStringProp::create(qnScalarTerm::create(qnScalarNet::create(top, nm("a")), nm("a")), "dir", "in");
  });

  options.version = cLefDefVersion55;
  // The owners follow one another as library, layer, via, via rule, non-default rule, macro and
  // pin. Within one owner the definitions keep the order in which the properties were created.
  EXPECT_EQ(section(), defs({"LIBRARY version INTEGER 7",
                             "LIBRARY vendor STRING \"acme\"",
                             "LIBRARY scale REAL 1.5",
                             "LIBRARY grade INTEGER RANGE 1 10 5",
                             "LIBRARY ratio REAL RANGE 0 1 0.5",
                             "LIBRARY gain REAL 0.25",
                             "LIBRARY note STRING \"a#b\"",
                             "LAYER weight INTEGER",
                             "LAYER span REAL RANGE 0.5 2.5",
                             "LAYER color STRING",
                             "VIA vp STRING",
                             "VIARULE vr INTEGER",
                             "NONDEFAULTRULE np REAL",
                             "MACRO weight INTEGER",
                             "MACRO mp INTEGER RANGE 0 9",
                             "PIN dir STRING"}));
  EXPECT_EQ(printed(), "");
  expectReadsBack("every owner");
}

// Version 5.6 has no statements for these rules and carries them as LEF57_ string properties. The
// test adds rules that lead to such a property next to close variants that do not, and expects
// each name once.
TEST_F(LefOutPropDefsTest, Lef57RulePropertiesOf56) {
  layer("M1", 1, qncMetalMaterial);
  layer("V1", 2, qncCutMaterial);
  layer("M2", 3, qncMetalMaterial);
  qnConstraintGroup* foundry = tech->getFoundryRules();
  addInt(foundry, 1, qncMinParallelViaSpacing, 10);
  addInt(foundry, 1, qncMinEndOfLineSpacing, 10);  // the same name again
  addInt(foundry, 1, qncMinStepMaxEdges, 10, {}, false);  // soft: none
  // The first parameter defines LEF57_ANTENNAGATEPLUSDIFF. The second is a plain integer, whereas
  // the PWL property needs a table, as the rule on V1 further down has.
  addValue(foundry, 1, qncAntennaRatio, qnIntValue::create(tech, 1),
           {param(qncAntennaGatePlusDiff, qnFltValue::create(tech, 2.0f)),
            param(qncAntennaAreaDiffReduce, qnIntValue::create(tech, 1))});  // no table: none
  // The value is false and the property is still defined: the presence of the parameter decides.
  simple(qncCumulativeMetalAntenna, {param(qncAntennaCumRoutingPlusCut, qnBooleanValue::create(tech, false))});
  addInt(foundry, 2, qncMinArrayCutSpacing, 10);
  addValue(foundry, 2, qncAntennaRatio, qnIntValue::create(tech, 1),
           {param(qncAntennaAreaDiffReduce, qnFlt1DTblValue::create(tech, qnFlt1DTbl(1, "pwl")))});
  simple(qncCumulativeCutAntenna, {param(qncAntennaAreaMinusDiff, qnFltValue::create(tech, 1.0f))});
  // LEF57_MINSTEP is expected after the names from V1, which shows that it comes from this rule on
  // M2 and not from the soft one on M1.
  addInt(foundry, 3, qncMinStepMaxEdges, 10);
  addValue(foundry, 3, qncMinArrayCutSpacing, qnFltValue::create(tech, 1.0f));  // no integer: none
  pair(2, 1, qnDualIntValue::create(tech, 1, 2), {});  // neither LENGTH nor EXCEPTEXTRACUT: none
  // Either parameter is enough for an enclosure property. This rule has LENGTH and the next one an
  // extra cut distance; both lead to LEF57_ENCLOSURE, which is defined once.
  pair(2, 3, qnDualIntValue::create(tech, 1, 2), {intParam(tech, qncLength, 5)});
  pair(2, 1, qnDualIntValue::create(tech, 3, 4), {intParam(tech, qncExtraCutDistance, 5)});

  options.version = cLefDefVersion56;
  EXPECT_EQ(section(), defs({"LAYER LEF57_SPACING STRING", "LAYER LEF57_ANTENNAGATEPLUSDIFF STRING",
                             "LAYER LEF57_ANTENNACUMROUTINGPLUSCUT STRING", "LAYER LEF57_ARRAYSPACING STRING",
                             "LAYER LEF57_ANTENNAAREADIFFREDUCEPWL STRING", "LAYER LEF57_ANTENNAAREAMINUSDIFF STRING",
                             "LAYER LEF57_MINSTEP STRING", "LAYER LEF57_ENCLOSURE STRING"}));
  expectReadsBack("5.6");
  // The other versions carry these rules otherwise.
  for (LefDefVersionEnum v : {cLefDefVersion55, cLefDefVersion57}) {
    // The technology stays the same as in the 5.6 export, so an empty section here is due to the
    // version alone.
    options.version = v;
    EXPECT_EQ(section(), "") << v;
  }
}

// Each row prepares one layer, numbered 1, and lists the LEF58_ properties expected at 5.7 and
// below it. The value at56 serves for both 5.6 and 5.3.
TEST_F(LefOutPropDefsTest, Lef58LayerPropertiesByLayer) {
  const auto lef58 = [](const char* name) { return std::string("  LAYER ") + name + " STRING ;\n"; };
  // An empty list gives an empty string and not an empty frame, matching section(), which finds
  // nothing when no property is defined.
  const auto section58 = [&](std::initializer_list<const char*> names) {
    std::string text;
    for (const char* n : names) text += lef58(n);
    return text.empty() ? text : "PROPERTYDEFINITIONS\n" + text + "END PROPERTYDEFINITIONS\n\n";
  };
  const struct {
    const char* name;
    std::function<void(LefOutPropDefsTest&)> prepare;
    std::string at57;
    std::string at56;
  } rows[] = {
      {"a well", [](LefOutPropDefsTest& t) { t.layer("NW", 1, qncNWellMaterial); }, section58({"LEF58_TYPE"}), ""},
      {"a well with a width",
       [](LefOutPropDefsTest& t) {
         // The same kind of layer as in the row before, now with a minimum width of its own; the
         // width adds LEF58_WIDTH to the type.
         t.layer("PW", 1, qncPWellMaterial);
         addInt(t.tech->getFoundryRules(), 1, qncMinWidth, 50);
       },
       section58({"LEF58_TYPE", "LEF58_WIDTH"}), ""},
      {"diffusion", [](LefOutPropDefsTest& t) { t.layer("DIFF", 1, qncDiffMaterial); }, section58({"LEF58_TYPE"}),
       ""},
      {"MEOL", [](LefOutPropDefsTest& t) { t.layer("MEOL", 1, qncContactlessMetalMaterial); },
       section58({"LEF58_TYPE"}), ""},
      {"poly",
       [](LefOutPropDefsTest& t) {
         // The default rules exist here but do not list poly as a routing layer, so no type is
         // needed. The next row adds that list and gets LEF58_TYPE.
         t.layer("PO", 1, qncPolyMaterial);
         t.defaultRules();
       },
       "", ""},
      {"poly routing by the default rules",
       [](LefOutPropDefsTest& t) {
         t.layer("PO", 1, qncPolyMaterial);
         qnLayerArray layers;
         layers.append(1);
         qnConstraintGroupMem::create(
             t.defaultRules(), qnSimpleConstraint::create(qnSimpleConstraintDef::get(qncValidRoutingLayers),
                                                          qnLayerArrayValue::create(t.tech, layers), true));
       },
       section58({"LEF58_TYPE"}), ""},
      {"a wrong-direction width",
       [](LefOutPropDefsTest& t) {
         // The preferred direction is needed to tell which width goes against it: the layer runs
         // horizontally with a width of 100, and the width of 300 is limited to the vertical
         // direction.
         t.layer("M1", 1, qncMetalMaterial)->setPrefRoutingDir(qncHorizontalPrefRoutingDir);
         qnConstraintGroup* defaults = t.defaultRules();
         addInt(defaults, 1, qncMinWidth, 100);
         addInt(defaults, 1, qncMinWidth, 300, {intParam(t.tech, qncDirection, qncVerticalSpacingDirectionType)});
       },
       section58({"LEF58_WIDTH"}), ""},
      {"width and span-length tables, in every version",
       [](LefOutPropDefsTest& t) {
         t.layer("M1", 1, qncMetalMaterial);
         // These two tables are the exception in this test: they are defined at 5.6 and 5.3 as
         // well as at 5.7.
         addRanges(t.tech->getFoundryRules(), 1, qncWidthTable, atLeast({100, 200}));
         addRanges(t.tech->getFoundryRules(), 1, qncSpanLengthTable, atLeast({500}));
       },
       section58({"LEF58_WIDTHTABLE", "LEF58_SPANLENGTHTABLE"}),
       section58({"LEF58_WIDTHTABLE", "LEF58_SPANLENGTHTABLE"})},
      {"tables of a cut layer", [](LefOutPropDefsTest& t) {
         // The same width table on a cut layer defines nothing, so the kind of layer counts and
         // not just the presence of the table.
         t.layer("V1", 1, qncCutMaterial);
         addRanges(t.tech->getFoundryRules(), 1, qncWidthTable, atLeast({100}));
       },
       "", ""},
  };
  for (const auto& r : rows) {
    for (LefDefVersionEnum v : {cLefDefVersion57, cLefDefVersion56, cLefDefVersion53}) {
      // A writer's tables stay for its life: each export is a new one.
      newTech();
      // The row is prepared again for each version, because newTech() has just replaced the
      // technology that held its layer.
      r.prepare(*this);
      options.version = v;
      EXPECT_EQ(section(), v == cLefDefVersion57 ? r.at57 : r.at56) << r.name << " at " << LefDefVersion::names[v];
      EXPECT_EQ(printed(), "") << r.name;
      // This also runs for rows whose section is empty, where the rest of the file must still be
      // readable.
      expectReadsBack(r.name);
    }
  }
}

// Calls the writer's property routine directly from inside an export, so that the statements can
// be compared without the other parts of a layer block.
TEST_F(LefOutPropDefsTest, PropertyStatementsOfAnObject) {
  qnPhysicalLayer* p1 = layer("P1", 1, qncNDiffMaterial);
  qnStringProp::create(p1, "s", "v w");
  qnStringProp::create(p1, "hash", "a#b");
  // The quotation mark keeps this property out of the definitions, and a statement without a
  // definition would not be valid, so it is missing from the expected text.
  qnStringProp::create(p1, "quote", "a\"b");
  qnIntProp::create(p1, "i", -3);
  // The float must come out as 0.1, without the extra digits it would show when widened to a
  // double.
  qnFloatProp::create(p1, "f", 0.1f);
  // This number has more than six significant digits. It must be written in full, neither rounded
  // nor with an exponent.
  qnDoubleProp::create(p1, "d", 1234567.5);
  // The bounds 0 and 9 belong to the definition; the statement gives the value alone, "PROPERTY ir
  // 4".
  qnIntRangeProp::create(p1, "ir", 0, 4, 9);
  qnDoubleRangeProp::create(p1, "dr", 0, 0.75, 1);
  // Neither has a definition.
  qnBooleanProp::create(p1, "b", true);
  qnStringProp::create(p1, "THICKNESS", "1");
  qnStringProp::create(p1, "LEF58_WIDTH", "WIDTH 0.1 ;");
  qnStringProp::create(p1, "LEF58_WIDTHTABLE", "WIDTHTABLE 0.1 0.2 ;");
  qnStringProp::create(p1, "LEF58_SPANLENGTHTABLE", "SPANLENGTHTABLE 0.5 ;");

  // The properties inside a block of their own, where the layer writer puts
  // them; the block's text.
  const auto block = [&](LefDefVersionEnum v) {
    options.version = v;
    // The export calls this with its writer, after the version has been set. The block is written
    // by hand, and the indent is raised around the properties so that they stand two spaces deep,
    // then lowered again for the END line.
    const auto layerBlock = [&](LefOut& self) {
      self.output("LAYER P1\n  TYPE MASTERSLICE ;\n");
      self.incIndent();
      self.writeProperties(p1, cLayerObjectType);
      // No MACRO definition has these names.
      self.writeProperties(p1, cMacroObjectType);
      self.decIndent();
      self.output("END P1\n\n");
    };
    const std::string text = exportText(layerBlock);
    // The 7 added to the position is the length of "END P1\n", so the block is returned with its
    // closing line but without the blank line after it.
    const std::size_t begin = text.find("LAYER P1\n");
    return begin == std::string::npos ? std::string() : text.substr(begin, text.find("END P1\n") + 7 - begin);
  };
  // The statements that both versions have in common, in the order the properties were created.
  const std::string statements =
      "LAYER P1\n"
      "  TYPE MASTERSLICE ;\n"
      "  PROPERTY s \"v w\" ;\n"
      "  PROPERTY hash \"a#b\" ;\n"
      "  PROPERTY i -3 ;\n"
      "  PROPERTY f 0.1 ;\n"
      "  PROPERTY d 1234567.5 ;\n"
      "  PROPERTY ir 4 ;\n"
      "  PROPERTY dr 0.75 ;\n";
  // Below 5.7 the stored LEF58 width rules are properties like any other.
  EXPECT_EQ(block(cLefDefVersion56), statements +
                                         "  PROPERTY LEF58_WIDTH \"WIDTH 0.1 ;\" ;\n"
                                         "  PROPERTY LEF58_WIDTHTABLE \"WIDTHTABLE 0.1 0.2 ;\" ;\n"
                                         "  PROPERTY LEF58_SPANLENGTHTABLE \"SPANLENGTHTABLE 0.5 ;\" ;\n"
                                         "END P1\n");
  expectReadsBack("5.6");
  // At 5.8 the three stored LEF58 strings are no longer passed on as properties, so the block ends
  // after the common statements.
  EXPECT_EQ(block(cLefDefVersion58), statements + "END P1\n");
  expectReadsBack("5.8");
  EXPECT_EQ(printed(), "");
}
