// The layer reader's start: which sequence a statement runs (also without a
// TYPE), the layer it finds or creates (number, mask, material, grid, what an
// existing layer of another or a read-only technology keeps) and how the
// statement's properties are stored, skipped or taken by a rule parser.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "lefInLayerTestSupport.h"
#include "lefiLayer.hpp"

using namespace qnLefDef;
using namespace Quillon_4;
using namespace lefInTest;

namespace {

class LefInLayerCreateTest : public LefInFixture {
 protected:
  // A fresh recording import for the next row of a table.
  void resetRecording() {
    rec.logs.clear();
    rec.hooks.clear();
    rec.script = nullptr;
    rec.hook = nullptr;
  }

  RecordingLefIn rec{out.adapter};
};

// Hands a statement to the import as the reader's layer callback does.
void readLayer(TestLefIn& in, const char* name, const char* type) {
  LefDefParser::lefiLayer statement;
  statement.setName(name);
  if (type) statement.setType(type);
  LefIn::cbLayer(LefDefParser::lefrLayerCbkType, &statement, &in);
}

std::string without(std::string text, const std::string& part) {
  const std::size_t at = text.find(part);
  if (at != std::string::npos) text.erase(at, part.size());
  return text;
}

const char kUnits[] = "VERSION 5.8 ;\nUNITS DATABASE MICRONS 1000 ; END UNITS\n";

std::string notSupported(const char* lines, const char* name, const char* type) {
  return std::string("ERROR: (QNLEFDEF-50030): t.lef(") + lines + ") : LAYER " + name + ": The layer type " + type +
         " is not supported. This layer was ignored. Verify that a valid layer type is specified.\n";
}

// The TYPE text, the material of a layer of the same name already in the
// technology and the overwrite option choose the sequence, or 50030; the
// statement after it is read either way. The grammar refuses a LAYER
// without TYPE, so those statements are handed over directly.
TEST_F(LefInLayerCreateTest, TypeOrTheExistingLayersMaterialChoosesTheSequenceElse50030) {
  const std::string routingNoLef58 =
      without(kRouting, " parseLef58RoutingLayerWidth parseLef58RoutingWidthTables processSpanLengthTables");
  struct Row {
    const char* what;
    int existing;  // the material of layer "old" in the technology; -1: no such layer
    bool overwrite;
    const char* text;   // a statement of the file, or null
    const char* name;   // a statement handed over without the file's text, or null
    const char* type;   // its TYPE; null: none
    std::string steps;  // the statement's log
    std::string hooks;
    std::string printed;
  };
  const Row rows[] = {
      {"an unknown TYPE", -1, false, "LAYER vt TYPE VIRTUAL ; END vt\n", nullptr, nullptr, "", "",
       notSupported("2-3", "vt", "VIRTUAL")},
      {"an unknown TYPE handed over", -1, false, nullptr, "x", "WIRE", "", "", notSupported("3", "x", "WIRE")},
      {"MASTERSLICE of another LEF58 type is dropped", -1, false,
       "PROPERTYDEFINITIONS LAYER LEF58_TYPE STRING ; END PROPERTYDEFINITIONS\n"
       "LAYER tp TYPE MASTERSLICE ; PROPERTY LEF58_TYPE \"TYPE TRIMPOLY ;\" ; END tp\n",
       nullptr, nullptr, " other", "", ""},
      {"OVERLAP creates no layer", -1, false, "LAYER ovl TYPE OVERLAP ; END ovl\n", nullptr, nullptr, " overlap",
       "overlap ovl;", ""},
      {"no TYPE, an existing cut layer", qncCutMaterial, false, nullptr, "old", nullptr, kCut, "existing old '';", ""},
      // The LEF58 steps belong to the TYPE text ROUTING, not to the material.
      {"no TYPE, an existing routing layer", qncMetalMaterial, false, nullptr, "old", nullptr, routingNoLef58,
       "existing old '';",
       "WARNING: (QNLEFDEF-50158): t.lef(3) : Layer old: The routing direction for this layer is not defined.\n"},
      {"no TYPE, an existing poly layer", qncPolyMaterial, false, nullptr, "old", nullptr, kMasterslice,
       "existing old '';", ""},
      {"no TYPE, an existing well layer", qncPWellMaterial, false, nullptr, "old", nullptr, kMasterslice,
       "existing old '';", ""},
      {"no TYPE, an existing P implant layer", qncPImplantMaterial, false, nullptr, "old", nullptr, kImplant,
       "existing old '';", ""},
      {"no TYPE, an existing layer without material", qncOtherMaterial, false, nullptr, "old", nullptr, " other", "",
       ""},
      {"no TYPE, no such layer", -1, false, nullptr, "old", nullptr, "", "", notSupported("3", "old", "")},
      {"no TYPE with overwrite", qncCutMaterial, true, nullptr, "old", nullptr, "", "", notSupported("3", "old", "")},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    resetRecording();
    options.overwrite = r.overwrite;
    if (r.existing >= 0)
      savedLib("mylib", [&](qnTech* t) {
        t->setDBUPerUU(qnTechTest::maskLayout(), 1000);
        qnPhysicalLayer::create(t, "old", 4, qnMaterial(qnMaterialEnum(r.existing)), 0);
      });
    rec.script = [&](TestLefIn& i) {
      i.scriptLine = 3;
      if (r.name) readLayer(i, r.name, r.type);
      readLayer(i, "next", "CUT");
    };
    EXPECT_EQ(runText(rec, std::string(kUnits) + (r.text ? r.text : "") + "END LIBRARY\n"), 0u) << thrownText;
    EXPECT_EQ(printed(), r.printed);
    EXPECT_EQ(rec.logs["0"], r.steps);
    EXPECT_EQ(rec.logs["1"], kCut);
    EXPECT_EQ(rec.hooks, r.hooks + "created next 'CUT';");
    qnTech* tech = savedTech();
    ASSERT_NE(tech, nullptr);
    EXPECT_NE(qnPhysicalLayer::find(tech, "next"), nullptr);
    const qnPhysicalLayer* old = qnPhysicalLayer::find(tech, "old");
    EXPECT_EQ(old ? int(old->getMaterial()) : -1, r.existing);
    for (const char* dropped : {"vt", "x", "tp", "ovl"}) EXPECT_EQ(qnPhysicalLayer::find(tech, dropped), nullptr);
    removeLibs({"mylib"});
  }
  options.overwrite = 0;
}

// A new layer's number comes from the layer map, else it is the next free
// one (128 to 255 skipped); its mask follows the highest mask of the
// technology; its grid is the technology's.
TEST_F(LefInLayerCreateTest, NewLayersAreNumberedByTheMapOrTheNextFreeNumberMaskedAfterTheHighestOnTheTechGrid) {
  using Mapped = std::vector<std::pair<std::string, unsigned>>;
  struct Layer {
    const char* name;
    unsigned number;
    unsigned mask;
    int grid;
  };
  struct Row {
    const char* what;
    bool saved;  // the technology exists: layers a (0, mask 5), b (1, no mask), c (7, mask 2), grid 7
    Mapped map;
    std::vector<Layer> layers;  // m1, m2, m3 of the file (with MANUFACTURINGGRID 0.005) in this order
    const char* hooks;
  };
  // Every number below 128 given to a name the file does not use, and m2's own.
  Mapped reserved{{"m2", 9}};
  for (unsigned n = 0; n < 128; ++n) reserved.emplace_back("X" + std::to_string(n), n);
  const char* created = "created m1 'ROUTING';created m2 'ROUTING';created m3 'ROUTING';";
  const Row rows[] = {
      {"the next free numbers", false, {}, {{"m1", 0, 0, 5}, {"m2", 1, 1, 5}, {"m3", 2, 2, 5}}, created},
      {"the map's number; none, 0xFFFFFFFF or a mapped one: the next free",
       false,
       {{"m2", 7}, {"x", 1}, {"m1", cNoNumber}},
       {{"m1", 0, 0, 5}, {"m2", 7, 1, 5}, {"m3", 2, 2, 5}},
       created},
      {"128 to 255 are skipped", false, reserved, {{"m1", 256, 0, 5}, {"m2", 9, 1, 5}, {"m3", 257, 2, 5}}, created},
      {"after the technology's layers, masks and on its grid",
       true,
       {},
       {{"m1", 2, 6, 7}, {"m2", 3, 7, 7}, {"m3", 4, 8, 7}},
       created},
      // The map finds the existing layer by its number.
      {"a mapped number of an existing layer",
       true,
       {{"m2", 7}},
       {{"m1", 2, 6, 7}, {"c", 7, 2, 0}, {"m3", 3, 7, 7}},
       "created m1 'ROUTING';existing c 'ROUTING';created m3 'ROUTING';"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    resetRecording();
    if (r.saved)
      savedLib("mylib", [](qnTech* t) {
        t->setDBUPerUU(qnTechTest::maskLayout(), 1000);
        t->setDefaultManufacturingGrid(7);
        qnPhysicalLayer::create(t, "a", 0, qncMetalMaterial, 5);
        qnPhysicalLayer::create(t, "b", 1, qncMetalMaterial);
        qnPhysicalLayer::create(t, "c", 7, qncMetalMaterial, 2);
      });
    options.layerMap.clear();
    for (const auto& [name, number] : r.map) options.layerMap.insert(name.c_str(), number);
    EXPECT_EQ(runText(rec, std::string(kUnits) + "MANUFACTURINGGRID 0.005 ;\n"
                                                 "LAYER m1 TYPE ROUTING ; DIRECTION HORIZONTAL ; END m1\n"
                                                 "LAYER m2 TYPE ROUTING ; DIRECTION VERTICAL ; END m2\n"
                                                 "LAYER m3 TYPE ROUTING ; DIRECTION HORIZONTAL ; END m3\n"
                                                 "END LIBRARY\n"),
              0u)
        << thrownText;
    EXPECT_EQ(printed(), "");
    EXPECT_EQ(rec.hooks, r.hooks);
    qnTech* tech = savedTech();
    ASSERT_NE(tech, nullptr);
    for (const Layer& l : r.layers) {
      SCOPED_TRACE(l.name);
      const qnPhysicalLayer* layer = qnPhysicalLayer::find(tech, l.name);
      ASSERT_NE(layer, nullptr);
      EXPECT_EQ(layer->getNumber(), l.number);
      EXPECT_EQ(layer->getMaskNumber(), l.mask);
      EXPECT_EQ(layer->getManufacturingGrid(), l.grid);
      EXPECT_EQ(int(layer->getMaterial()), qncMetalMaterial);
    }
    removeLibs({"mylib"});
  }
  options.layerMap.clear();
}

// An existing layer gets a mask only when it has none and a material only
// when it has none; its grid follows the technology's only when the layer is
// the import's own and the technology is new, or appended with overwrite. A
// layer of a referenced or read-only technology is never changed: every
// change is refused with 50109 or 50110, and the statement still runs.
TEST_F(LefInLayerCreateTest, AnExistingLayerIsCompletedOnlyWhereItLacksAndOnlyInAWritableTechnology) {
  enum Start { cNew, cOwn, cOwnOverwrite, cReferenced, cReadOnly };
  struct Row {
    const char* what;
    Start start;
    unsigned mask;  // of layer v1 before; its grid is 3, the technology's 7 (new: the file's 5)
    int material;
    unsigned maskAfter;
    int materialAfter;
    int gridAfter;
    std::string printed;
  };
  const unsigned none = qnPhysicalLayer::noMaskNumber;
  auto refused = [](unsigned id, const char* what, const char* lib) {
    return std::string("ERROR: (QNLEFDEF-") + std::to_string(id) + "): t.lef(3-4) : " + what +
           " does not match the referenced technology database: '" + lib + "'. Cannot modify a " +
           (id == 50109 ? "referenced" : "read-only") +
           " technology database. Technology information was ignored. Ensure the technology data in " +
           (id == 50109 ? "this LEF file matches the referenced" : "the LEF file matches the existing") +
           " technology database.\n";
  };
  const Row rows[] = {
      {"new technology: mask, material and grid", cNew, none, qncOtherMaterial, 5, qncCutMaterial, 5, ""},
      {"new technology: mask and material kept", cNew, 2, qncPolyMaterial, 2, qncPolyMaterial, 5, ""},
      {"appended: mask and material, not the grid", cOwn, none, qncOtherMaterial, 5, qncCutMaterial, 3, ""},
      {"appended: mask and material kept", cOwn, 2, qncMetalMaterial, 2, qncMetalMaterial, 3, ""},
      {"appended with overwrite: the grid too", cOwnOverwrite, none, qncOtherMaterial, 5, qncCutMaterial, 5, ""},
      {"referenced: nothing", cReferenced, none, qncOtherMaterial, none, qncOtherMaterial, 3,
       refused(50109, "Mask number", "R") + refused(50109, "Material", "R")},
      {"referenced, complete: nothing to refuse", cReferenced, 2, qncCutMaterial, 2, qncCutMaterial, 3, ""},
      {"read-only: nothing", cReadOnly, none, qncOtherMaterial, none, qncOtherMaterial, 3,
       refused(50110, "Mask number", "T") + refused(50110, "Material", "T") +
           refused(50110, "Property CURRENTDENSITYCUTAREA", "T")},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    resetRecording();
    options.overwrite = r.start == cOwnOverwrite;
    options.techLibName = qnScalarName();
    options.techRefs = qnArray<qnScalarName>();
    auto fill = [&r](qnTech* t) {
      qnPhysicalLayer::create(t, "m0", 0, qncMetalMaterial, 4);
      qnPhysicalLayer::create(t, "v1", 1, qnMaterial(qnMaterialEnum(r.material)), r.mask)->setManufacturingGrid(3);
    };
    const char* techLib = "mylib";
    switch (r.start) {
      case cNew:
        rec.hook = [&](const char* statement) {
          if (std::string(statement) == "LAYER") fill(rec.tech);
        };
        break;
      case cOwn:
      case cOwnOverwrite:
      case cReadOnly:
        techLib = r.start == cReadOnly ? "T" : "mylib";
        savedLib(techLib, [&](qnTech* t) {
          t->setDBUPerUU(qnTechTest::maskLayout(), 1000);
          t->setDefaultManufacturingGrid(7);
          fill(t);
        });
        if (r.start == cReadOnly) options.techLibName = qnTechTest::nm("T");
        break;
      case cReferenced:
        savedLib("R", [&](qnTech* t) {
          t->setDBUPerUU(qnTechTest::maskLayout(), 1000);
          fill(t);
        });
        options.techRefs.append(qnTechTest::nm("R"));
        break;
    }
    EXPECT_EQ(
        runText(rec, std::string(kUnits) + "MANUFACTURINGGRID 0.005 ;\nLAYER v1 TYPE CUT ; END v1\nEND LIBRARY\n"), 0u)
        << thrownText;
    EXPECT_EQ(printed(), r.printed);
    EXPECT_EQ(rec.logs["0"], kCut);
    EXPECT_EQ(rec.hooks, "existing v1 'CUT';");
    const qnPhysicalLayer* v1 = qnPhysicalLayer::find(savedTech(r.start == cReferenced ? "R" : techLib), "v1");
    ASSERT_NE(v1, nullptr);
    EXPECT_EQ(v1->getMaskNumber(), r.maskAfter);
    EXPECT_EQ(int(v1->getMaterial()), r.materialAfter);
    EXPECT_EQ(v1->getManufacturingGrid(), r.gridAfter);
    removeLibs({"mylib", "R", "T"});
  }
  options.overwrite = 0;
  options.techLibName = qnScalarName();
  options.techRefs = qnArray<qnScalarName>();
}

// A rule parser of the tests: "TESTRULE <non-zero number> ;".
class TestRuleParser : public LefLayerPropParser {
 public:
  explicit TestRuleParser(LefPropProcessor* p) : LefLayerPropParser(p, "LEF58_TESTRULE", "TESTRULE value ;", 0) {}
  LefPropParser* create(LefPropProcessor* p) const override { return new TestRuleParser(p); }
  std::string parse() override {
    parseKeyword("TESTRULE");
    parseValue();
    return "TESTRULE";
  }
  void compose() override {}
};

// Records after the properties the keys of the rules the processor took.
template <class Base>
class KeyRecordingLayer : public RecordingLayer<Base> {
 public:
  using RecordingLayer<Base>::RecordingLayer;
  void parseProperties() override {
    RecordingLayer<Base>::parseProperties();
    std::vector<std::string> keys;
    this->propsProcessor->getParsers("", keys);
    for (const std::string& k : keys) this->log += " [" + k + "]";
  }
};

class KeyRecordingLefIn : public RecordingLefIn {
 public:
  using RecordingLefIn::RecordingLefIn;
  LefInLayer* getLefInLayer() override {
    lefInLayer.reset();
    std::string& log = logs[std::to_string(logs.size())];
    if (lefInOptions()->dataModel < 2)
      lefInLayer = std::make_unique<KeyRecordingLayer<LefInLayer>>(*this, log);
    else
      lefInLayer = std::make_unique<KeyRecordingLayer<LefInLayerDM2>>(*this, log);
    return lefInLayer.get();
  }
};

// The properties of a statement: stored by their definition, skipped, or
// taken by a rule parser; an undefined one ends the statement.
TEST_F(LefInLayerCreateTest, PropertiesAreStoredSkippedOrTakenByARuleParser) {
  struct Row {
    const char* what;
    const char* version;
    unsigned dataModel;
    bool referenced;         // layer v1 (cut, mask 1) is in a referenced technology
    bool prototype;          // the test rule parser is registered
    const char* properties;  // of "LAYER v1 TYPE CUT ; ... END v1"
    std::string steps;       // "" : the cut sequence
    const char* stored;      // the layer's properties "name=value;" in name order
    std::string printed;
  };
  const std::string at = "t.lef(9-13) : ";
  const std::string rule = "ERROR: (QNLEFDEF-50196): " + at +
                           "LAYER v1: PROPERTY LEF58_TESTRULE (word 2): Wrong value 'x', expecting non-zero double "
                           "number. CORRECT SYNTAX: TESTRULE value ;\n";
  const std::string taken = " parseProperties [TESTRULE]" + without(kCut, " parseProperties");
  const Row rows[] = {
      {"stored by the definitions", "5.8", 5, false, false,
       "PROPERTY intProp 3 ; PROPERTY realProp 0.5 ; PROPERTY strProp \"a b\" ;", "",
       "intProp=3;realProp=0.5;strProp=a b;", ""},
      {"an undefined name ends the statement", "5.8", 5, false, false,
       "PROPERTY intProp 3 ; PROPERTY undefinedProp 1 ; PROPERTY strProp \"s\" ;", " parseProperties", "intProp=3;",
       "ERROR: (QNLEFDEF-50011): " + at +
           "PROPERTY undefinedProp: This property name was not defined. The property value was ignored. Verify that "
           "all properties are defined in the PROPERTYDEFINITIONS section.\n"},
      {"LEF57_ on the own layer at data model 2", "5.8", 2, false, false, "PROPERTY LEF57_MYRULE \"r\" ;", "",
       "LEF57_MYRULE=r;", ""},
      {"LEF57_ on a referenced layer at data model 2 is skipped", "5.8", 2, true, false,
       "PROPERTY LEF57_MYRULE \"r\" ;", "", "", ""},
      {"LEF57_ on a referenced layer at data model 1 is tried", "5.8", 1, true, false, "PROPERTY LEF57_MYRULE \"r\" ;",
       "", "",
       "ERROR: (QNLEFDEF-50109): " + at +
           "LAYER v1: Property LEF57_MYRULE does not match the referenced technology database: 'R'. Cannot modify a "
           "referenced technology database. Technology information was ignored. Ensure the technology data in this "
           "LEF file matches the referenced technology database.\n"},
      {"LEF58_TYPE is skipped when it gave a LEF58 type", "5.8", 5, false, false,
       "PROPERTY LEF58_TYPE \"TYPE TSV ;\" ;", "", "", ""},
      {"LEF58_TYPE is stored when its type does not fit the TYPE", "5.8", 5, false, false,
       "PROPERTY LEF58_TYPE \"TYPE NWELL ;\" ;", "", "LEF58_TYPE=TYPE NWELL ;;",
       "ERROR (LEFPARS-1327): Property LEF58_TYPE has incorrect TYPE value: 'NWELL'. For TYPE CUT layers valid values "
       "are: MIMCAP, PASSIVATION, TSV.  Error in file t.lef at line 13, on token v1.\n"},
      {"LEF58_TYPE is stored before 5.7", "5.6", 5, false, false, "PROPERTY LEF58_TYPE \"TYPE TSV ;\" ;", "",
       "LEF58_TYPE=TYPE TSV ;;", ""},
      {"a rule parser takes its property", "5.8", 5, false, true,
       "PROPERTY LEF58_TESTRULE \"TESTRULE 0.5 ;\" ; PROPERTY strProp \"s\" ;", taken, "strProp=s;", ""},
      {"a rule parser at 5.7", "5.7", 5, false, true, "PROPERTY LEF58_TESTRULE \"TESTRULE 0.5 ;\" ;", taken, "", ""},
      {"a rejected rule is reported, dropped, the rest goes on", "5.8", 5, false, true,
       "PROPERTY LEF58_TESTRULE \"TESTRULE x ;\" ; PROPERTY strProp \"s\" ;", "", "strProp=s;", rule},
      {"below 5.7 the rule is stored", "5.6", 5, false, true, "PROPERTY LEF58_TESTRULE \"TESTRULE 0.5 ;\" ;", "",
       "LEF58_TESTRULE=TESTRULE 0.5 ;;", ""},
      {"without a parser the rule is stored", "5.8", 5, false, false, "PROPERTY LEF58_TESTRULE \"TESTRULE 0.5 ;\" ;",
       "", "LEF58_TESTRULE=TESTRULE 0.5 ;;", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    KeyRecordingLefIn keys(out.adapter);
    if (r.prototype) keys.propParserDefs.set(new TestRuleParser(nullptr));
    options.dataModel = r.dataModel;
    options.techRefs = qnArray<qnScalarName>();
    if (r.referenced) {
      savedLib("R", [](qnTech* t) {
        t->setDBUPerUU(qnTechTest::maskLayout(), 1000);
        qnPhysicalLayer::create(t, "v1", 1, qncCutMaterial, 1);
      });
      options.techRefs.append(qnTechTest::nm("R"));
    }
    const unsigned thrown = runText(
        keys, std::string("VERSION ") + r.version +
                  " ;\nUNITS DATABASE MICRONS 1000 ; END UNITS\n"
                  "PROPERTYDEFINITIONS\n"
                  "  LAYER intProp INTEGER ;\n  LAYER realProp REAL ;\n  LAYER strProp STRING ;\n"
                  "  LAYER LEF57_MYRULE STRING ;\n  LAYER LEF58_TYPE STRING ;\n  LAYER LEF58_TESTRULE STRING ;\n"
                  "END PROPERTYDEFINITIONS\n"
                  "LAYER v1 TYPE CUT ;\n  " +
                  r.properties + "\nEND v1\nLAYER v2 TYPE CUT ; END v2\nEND LIBRARY\n");
    EXPECT_EQ(thrown, 0u) << thrownText;
    EXPECT_EQ(printed(), r.printed);
    EXPECT_EQ(keys.logs["0"], r.steps.empty() ? std::string(kCut) : r.steps);
    EXPECT_EQ(keys.logs["1"], kCut);
    const qnPhysicalLayer* v1 = qnPhysicalLayer::find(savedTech(r.referenced ? "R" : "mylib"), "v1");
    ASSERT_NE(v1, nullptr);
    std::string stored;
    qnIter<qnProp> props(v1->getProps());
    while (qnProp* p = props.getNext()) {
      qnString name, value;
      p->getName(name);
      p->getValue(value);
      stored += qnTechTest::str(name) + "=" + qnTechTest::str(value) + ";";
    }
    EXPECT_EQ(stored, r.stored);
    EXPECT_NE(qnPhysicalLayer::find(savedTech(), "v2"), nullptr);
    removeLibs({"mylib", "R"});
  }
  options.dataModel = 5;
  options.techRefs = qnArray<qnScalarName>();
}

}  // namespace
