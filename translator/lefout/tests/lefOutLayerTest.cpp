// LAYER blocks: the order of the section, TYPE by material and version, the
// steps of each block, the single values, the spacing rules and tables, the
// LEF58 width rules, and every version read back.
#include "lefOutTestSupport.h"

using namespace lefOutTest;
using namespace qnLefDef;
using lefDefTest::addInt;
using lefDefTest::addValue;
using lefDefTest::intParam;

namespace {

// Declared ahead of its definition so that LayerSetup, and through it RuleRow, can name the
// fixture that the setup functions change.
class LefOutLayerTest;
using LayerSetup = std::function<void(LefOutLayerTest&)>;

// A technology change, the version written and the rule lines and
// messages it gives.
struct RuleRow {
  const char* what;
  LayerSetup setup;
  LefDefVersionEnum version;
  // Compared as a whole and in order, so a line too many fails a row just as a missing one does.
  const char* lines;
  // The exact warnings of the run; an empty string means that nothing may be printed.
  std::string messages;
};

constexpr LefDefVersionEnum v53 = cLefDefVersion53, v54 = cLefDefVersion54, v55 = cLefDefVersion55,
                            v56 = cLefDefVersion56, v57 = cLefDefVersion57, v58 = cLefDefVersion58;

const char* name(LefDefVersionEnum v) { return LefDefVersion::names[v]; }

// Holds a technology and the helpers that fill it, write it and cut the result down. A test builds
// layers and rules, calls file, section or rules to export them, then checks the text, the
// messages and the file read back. Rules go either into the foundry group or into the default
// group, and which of the two matters to what is written.
class LefOutLayerTest : public LefOutFixture {
 public:
  void SetUp() override {
    LefOutFixture::SetUp();
    fresh();
  }
  // A technology with default rules, at 100 database units per micron.
  void fresh() {
    newTech();
    // The group belongs to the technology just created, so the pointer is replaced together with
    // it. Rules added through a pointer kept from before fresh would land in the old technology.
    defaults = qnConstraintGroup::create(tech, lefDefTest::defaultRouteSpecDef(), "LEFDefaultRouteSpec", false);
  }
  // Changes how integers turn into microns without touching the rules: 100 is 1 at 100 units per
  // micron and 0.1 at 1000.
  void dbu(unsigned perMicron) { tech->setDBUPerUU(qnTechTest::maskLayout(), perMicron); }
  qnPhysicalLayer* layer(const char* layerName, unsigned number, qnMaterialEnum material,
                         qnPrefRoutingDirEnum dir = qncHorizontalPrefRoutingDir) {
    // The number serves twice, as the layer number that constraints refer to and as the mask
    // number. Blocks are ordered by mask, so helper-made layers come out in the order of their
    // numbers.
    qnPhysicalLayer* l = qnPhysicalLayer::create(tech, layerName, number, material, number);
    l->setPrefRoutingDir(dir);
    return l;
  }
  // Layer number 1 is assumed by the setups below, which attach their rules to 1 instead of
  // passing the layer around.
  qnPhysicalLayer* m1(qnPrefRoutingDirEnum dir = qncHorizontalPrefRoutingDir) {
    return layer("m1", 1, qncMetalMaterial, dir);
  }
  qnConstraintGroup* foundry() { return tech->getFoundryRules(); }
  qnConstraintParam* boolParam(qnUInt4 type, bool value) {
    return qnConstraintParam::create(qnConstraintParamDef::get(type), qnBooleanValue::create(tech, value));
  }
  qnConstraintParam* param(qnUInt4 type, int value) { return intParam(tech, type, value); }
  // A simple constraint names no layer, so this value stands for the whole technology. The pitch
  // and offset rows use it to show when a global value is taken and when a layer's own value hides
  // it.
  void global(qnUInt4 type, int value) {
    qnConstraintGroupMem::create(defaults, qnSimpleConstraint::create(qnSimpleConstraintDef::get(type),
                                                                       qnIntValue::create(tech, value)));
  }
  // A 2-D table value: row keys, column keys, cells row by row.
  qnInt2DTblValue* table2(std::initializer_list<int> rows, std::initializer_list<int> cols,
                          std::initializer_list<int> cells, int defaultValue = 0, qnInterpolateTypeEnum interp =
                              qncSnapDownInterpolateType) {
    // The sizes come from the header lists, and both axes get the same lookup. A test that needs
    // different lookups on rows and columns builds its table directly.
    qnInt2DTbl t(static_cast<qnUInt4>(rows.size()), static_cast<qnUInt4>(cols.size()), "width", "length",
                 defaultValue, interp, interp);
    unsigned i = 0;
    for (int r : rows) t.setRowHeader(i++, r);
    unsigned j = 0;
    for (int c : cols) t.setColHeader(j++, c);
    unsigned k = 0;
    for (int v : cells) {
      // The running index is split into row and column: with two columns the fourth cell, index 3,
      // goes to row 1, column 1. There must be as many cells as rows times columns. Empty lists
      // never enter the loop, so nothing is divided by zero.
      t.setValue(k / static_cast<unsigned>(cols.size()), k % static_cast<unsigned>(cols.size()), v);
      ++k;
    }
    return qnInt2DTblValue::create(tech, t);
  }
  qnInt1DTblValue* table1(std::initializer_list<std::pair<int, int>> items) {
    qnInt1DTbl t(0, "width", 0, qncSnapDownInterpolateType);
    for (const auto& [key, value] : items) t.append(key, value);
    return qnInt1DTblValue::create(tech, t);
  }

  // The file of the version through the writer the version needs.
  std::string file(LefDefVersionEnum v) {
    // The version must be set before the run, since it decides both the writer used here and the
    // statements that writer gives.
    options.version = v;
    LefOut plain(out.adapter);
    LefOut57 later(out.adapter);
    // Both writers are built but one is run. The cast gives the two branches of the conditional a
    // common type. A zero from run means that nothing was thrown; it doesn't say that the export
    // succeeded, as the test of a range without a lower bound shows.
    EXPECT_EQ(run(uses57(v) ? static_cast<LefOut&>(later) : plain), 0u) << thrownText;
    return written();
  }
  // The layer blocks before the OVERLAP block.
  std::string section(LefDefVersionEnum v) {
    const std::string text = file(v);
    // The leading newline keeps out indented lines such as the property definition LAYER
    // LEF58_TYPE, which start with blanks.
    const std::size_t begin = text.find("\nLAYER ");
    const std::size_t end = text.find("LAYER OVERLAP\n");
    // With no layer before it, the first match is the OVERLAP block itself; end is then begin + 1
    // and the result is empty. The test also covers a file without either marker, and one where
    // the OVERLAPLAYER property has renamed the block, which gives an empty string too.
    if (begin == std::string::npos || end == std::string::npos || end < begin + 1) return "";
    return text.substr(begin + 1, end - begin - 1);
  }
  // The rule lines of the blocks: without LAYER, TYPE, DIRECTION, END and
  // empty lines.
  std::string rules(LefDefVersionEnum v) {
    const std::string text = section(v);
    std::string kept;
    std::size_t at = 0;
    while (at < text.size()) {
      std::size_t next = text.find('\n', at);
      // A last line without a newline ends at the last character, so that next + 1 is the size of
      // the text and the loop stops after it.
      if (next == std::string::npos) next = text.size() - 1;
      const std::string line = text.substr(at, next + 1 - at);
      at = next + 1;
      // A find from the back starting at position 0 can match at the start only, so it is a prefix
      // test. The two blanks before TYPE and DIRECTION are part of the prefix; property lines that
      // merely contain the word TYPE are kept.
      if (line == "\n" || line.rfind("LAYER ", 0) == 0 || line.rfind("END ", 0) == 0 ||
          line.rfind("  TYPE ", 0) == 0 || line.rfind("  DIRECTION ", 0) == 0)
        continue;
      kept += line;
    }
    return kept;
  }

  // Each row on a fresh technology with m1 at the units: its rule lines,
  // its messages, and the file read back.
  template <std::size_t N>
  void expectRules(const RuleRow (&rows)[N], unsigned perMicron) {
    // A fresh technology for each row keeps one row's rules from showing up in the next.
    for (const RuleRow& r : rows) {
      fresh();
      dbu(perMicron);
      // The layer comes before the setup, because some setups look up layer 1 to hang properties
      // on it. The units are set before it too, so a setup may still replace them with its own, as
      // the influence rows do.
      m1();
      r.setup(*this);
      // The export happens inside rules, so this check has to come before the messages are read
      // and before the file is read back.
      EXPECT_EQ(rules(r.version), r.lines) << r.what;
      EXPECT_EQ(printed(), r.messages) << r.what;
      expectReadsBack(r.what);
    }
  }

  // Default routing rules of the current technology, where the tests put widths, pitches and
  // offsets. Not owned here, and valid until the next fresh.
  qnConstraintGroup* defaults = nullptr;
};

// Builds the full printed line, prefix and newline included, so two warnings can be joined and
// compared as one string.
std::string warning(int id, const std::string& text) {
  return "WARNING: (QNLEFDEF-" + std::to_string(id) + "): " + text + "\n";
}

}  // namespace

// --- the frame -------------------------------------------------------------------------------

TEST_F(LefOutLayerTest, SectionOrderAndOverlapBlock) {
  for (LefDefVersionEnum v : {v56, v58}) {
    fresh();
    // Without a layer the section still holds one block, OVERLAP, directly after the header.
    EXPECT_EQ(file(v), head(v) + "LAYER OVERLAP\n  TYPE OVERLAP ;\nEND OVERLAP\n\nEND LIBRARY\n") << name(v);
    // Creation order and layer numbers both run mask2, mask0, none, mask1, while the expected
    // order is none, mask0, mask1, mask2. The section is thus sorted by mask number, with the
    // layer that has no mask first.
    qnPhysicalLayer::create(tech, "mask2", 2, qncNDiffMaterial, 2);
    qnPhysicalLayer::create(tech, "mask0", 3, qncNDiffMaterial, 0);
    qnPhysicalLayer::create(tech, "none", 4, qncNDiffMaterial);
    qnPhysicalLayer::create(tech, "mask1", 5, qncNDiffMaterial, 1);
    // This property names the overlap block, whose default name was seen in the first export. The
    // whole file is compared because section looks for the default name.
    qnStringProp::create(legacy(), "OVERLAPLAYER", "OVERLAPLAYER");
    const auto block = [](const char* n) {
      return std::string("LAYER ") + n + "\n  TYPE MASTERSLICE ;\nEND " + n + "\n\n";
    };
    EXPECT_EQ(file(v), head(v) + block("none") + block("mask0") + block("mask1") + block("mask2") +
                           "LAYER OVERLAPLAYER\n  TYPE OVERLAP ;\nEND OVERLAPLAYER\n\nEND LIBRARY\n")
        << name(v);
    EXPECT_EQ(printed(), "");
    expectReadsBack(name(v));
  }
}

TEST_F(LefOutLayerTest, TypeByMaterialAndVersion) {
  // "-" for no block; each version column from 5.3 to 5.8.
  const struct {
    qnMaterialEnum material;
    bool polyRouting;
    const char* types[6];
  } rows[] = {
      {qncOtherMaterial, false, {"-", "-", "-", "-", "-", "-"}},
      {qncNWellMaterial, false, {"-", "-", "-", "-", "MASTERSLICE", "MASTERSLICE"}},
      {qncPWellMaterial, false, {"-", "-", "-", "-", "MASTERSLICE", "MASTERSLICE"}},
      {qncNDiffMaterial, false, {"MASTERSLICE", "MASTERSLICE", "MASTERSLICE", "MASTERSLICE", "MASTERSLICE",
                                 "MASTERSLICE"}},
      {qncPDiffMaterial, false, {"MASTERSLICE", "MASTERSLICE", "MASTERSLICE", "MASTERSLICE", "MASTERSLICE",
                                 "MASTERSLICE"}},
      {qncNImplantMaterial, false, {"-", "-", "IMPLANT", "IMPLANT", "IMPLANT", "IMPLANT"}},
      {qncPImplantMaterial, false, {"-", "-", "IMPLANT", "IMPLANT", "IMPLANT", "IMPLANT"}},
      {qncPolyMaterial, false, {"MASTERSLICE", "MASTERSLICE", "MASTERSLICE", "MASTERSLICE", "MASTERSLICE",
                                "MASTERSLICE"}},
      {qncPolyMaterial, true, {"MASTERSLICE", "MASTERSLICE", "MASTERSLICE", "MASTERSLICE", "ROUTING", "ROUTING"}},
      {qncCutMaterial, false, {"CUT", "CUT", "CUT", "CUT", "CUT", "CUT"}},
      {qncMetalMaterial, false, {"ROUTING", "ROUTING", "ROUTING", "ROUTING", "ROUTING", "ROUTING"}},
      {qncContactlessMetalMaterial, false, {"MASTERSLICE", "MASTERSLICE", "MASTERSLICE", "MASTERSLICE",
                                            "MASTERSLICE", "MASTERSLICE"}},
      {qncDiffMaterial, false, {"MASTERSLICE", "MASTERSLICE", "MASTERSLICE", "MASTERSLICE", "MASTERSLICE",
                                "MASTERSLICE"}},
      {static_cast<qnMaterialEnum>(12), false, {"-", "-", "-", "-", "-", "-"}},
  };
  // Every material is tried at all six versions on a technology that holds just this layer, so an
  // empty section means that the layer has no block.
  for (const auto& r : rows) {
    for (LefDefVersionEnum v : kVersions) {
      fresh();
      qnPhysicalLayer* l = layer("L", 1, r.material);
      // The stored property is what separates the two poly rows: the layer stays MASTERSLICE up to
      // 5.6 and becomes ROUTING from 5.7.
      if (r.polyRouting) qnStringProp::create(l, "LEF58_TYPE", "TYPE POLYROUTING ;");
      const std::string text = section(v);
      const std::string what = std::to_string(r.material) + (r.polyRouting ? " poly routing" : "") + " at " + name(v);
      const std::string expected = r.types[v];
      // For a written layer just the first two lines are compared. "LAYER L" and its newline fill
      // positions 0 to 7, so a search from 8 finds the end of the TYPE line; what follows differs
      // by type and is tested elsewhere.
      if (expected == "-")
        EXPECT_EQ(text, "") << what;
      else
        EXPECT_EQ(text.substr(0, text.find('\n', 8) + 1), "LAYER L\n  TYPE " + expected + " ;\n") << what;
      expectReadsBack(what);
    }
  }
}

// From 5.7 a masterslice names its finer type in a LEF58_TYPE property. The 5.6 rows for diffusion
// and MEOL show the same layers as bare masterslice blocks.
TEST_F(LefOutLayerTest, Lef58TypeAndMastersliceWidthLines) {
  const auto type = [](const char* t) { return std::string("  PROPERTY LEF58_TYPE \"TYPE ") + t + " ;\" ;\n"; };
  const struct {
    const char* what;
    qnMaterialEnum material;
    LefDefVersionEnum version;
    std::string block;
  } rows[] = {
      {"nwell", qncNWellMaterial, v57, "LAYER L\n  TYPE MASTERSLICE ;\n" + type("NWELL") + "END L\n\n"},
      {"pwell", qncPWellMaterial, v58, "LAYER L\n  TYPE MASTERSLICE ;\n" + type("PWELL") + "END L\n\n"},
      {"diffusion 5.6", qncDiffMaterial, v56, "LAYER L\n  TYPE MASTERSLICE ;\nEND L\n\n"},
      {"diffusion 5.7", qncDiffMaterial, v57, "LAYER L\n  TYPE MASTERSLICE ;\n" + type("DIFFUSION") + "END L\n\n"},
      {"MEOL 5.6", qncContactlessMetalMaterial, v56, "LAYER L\n  TYPE MASTERSLICE ;\nEND L\n\n"},
      {"MEOL 5.8", qncContactlessMetalMaterial, v58, "LAYER L\n  TYPE MASTERSLICE ;\n" + type("MEOL") + "END L\n\n"},
  };
  for (const auto& r : rows) {
    fresh();
    layer("L", 1, r.material);
    EXPECT_EQ(section(r.version), r.block) << r.what;
    expectReadsBack(r.what);
  }
  // The foundry minimum width of a well or diffusion layer from 5.7; none
  // on a MEOL layer.
  for (qnMaterialEnum m : {qncNWellMaterial, qncDiffMaterial, qncContactlessMetalMaterial}) {
    fresh();
    layer("L", 1, m);
    addInt(foundry(), 1, qncMinWidth, 50);
    const std::string text = section(v58);
    // Both sides are booleans: the line has to be there for the well and the diffusion layer and
    // has to be missing for the MEOL one. At 100 units per micron the width 50 is 0.5, and the END
    // in the searched text makes it the last line of the block.
    EXPECT_EQ(text.find("  PROPERTY LEF58_WIDTH \"WIDTH 0.5 ;\" ;\nEND L\n") != std::string::npos,
              m != qncContactlessMetalMaterial)
        << m << "\n"
        << text;
    expectReadsBack("width");
  }
}

// A poly layer that the default rules list as a routing layer, as one read
// from 5.8 comes back, and one carrying the stored type: TYPE ROUTING with
// one LEF58_TYPE line from 5.7, a masterslice with the stored property
// before.
TEST_F(LefOutLayerTest, PolyRoutingLayers) {
  // Two ways to mark a poly layer as routing are tried separately, by the stored property and by
  // the list of valid routing layers.
  for (bool stored : {false, true}) {
    for (LefDefVersionEnum v : {v56, v57}) {
      fresh();
      qnPhysicalLayer* poly = layer("poly", 1, qncPolyMaterial);
      if (stored) qnStringProp::create(poly, "LEF58_TYPE", "TYPE POLYROUTING ;");
      // The list is created in both cases but left empty when the property is stored, so in that
      // case the property alone can make the layer a routing layer.
      qnLayerArray valid;
      if (!stored) valid.append(1);
      qnConstraintGroupMem::create(defaults, qnSimpleConstraint::create(qnSimpleConstraintDef::get(qncValidRoutingLayers),
                                                                         qnLayerArrayValue::create(tech, valid)));
      // At 5.7 both ways must give the same block, with one LEF58_TYPE line even where the
      // property was stored. At 5.6 both give a masterslice, and the property shows up if it was
      // stored.
      std::string expected;
      if (v == v57)
        expected = "LAYER poly\n  TYPE ROUTING ;\n  DIRECTION HORIZONTAL ;\n  PROPERTY LEF58_TYPE \"TYPE POLYROUTING "
                   ";\" ;\nEND poly\n\n";
      else if (stored)
        expected = "LAYER poly\n  TYPE MASTERSLICE ;\n  PROPERTY LEF58_TYPE \"TYPE POLYROUTING ;\" ;\nEND poly\n\n";
      else
        expected = "LAYER poly\n  TYPE MASTERSLICE ;\nEND poly\n\n";
      EXPECT_EQ(section(v), expected) << stored << " " << name(v);
      expectReadsBack("poly");
    }
  }
}

TEST_F(LefOutLayerTest, DirectionFromDefaultRulesOverTheLayers) {
  const std::string unspecified = warning(
      50104,
      "LAYER m1: The routing direction for this layer is not specified. A HORIZONTAL routing direction was assumed. "
      "Ensure that routing layers in the technology database have valid routing directions.");
  const struct {
    qnPrefRoutingDirEnum own;
    // A direction in the default rules wins over the layer's own. The row with 7 shows how far:
    // that value is none of the four directions written, so the result is HORIZONTAL with the
    // warning, although the layer itself says vertical.
    int constraint;  // -1: none
    const char* line;
    std::string messages;
  } rows[] = {
      {qncVerticalPrefRoutingDir, -1, "VERTICAL", ""},
      {qncHorizontalPrefRoutingDir, -1, "HORIZONTAL", ""},
      {qncDiag45PrefRoutingDir, -1, "DIAG45", ""},
      {qncDiag135PrefRoutingDir, -1, "DIAG135", ""},
      {qncHorizontalPrefRoutingDir, qncVerticalPrefRoutingDir, "VERTICAL", ""},
      {qncNonePrefRoutingDir, -1, "HORIZONTAL", unspecified},
      {qncNotApplicablePrefRoutingDir, -1, "HORIZONTAL", unspecified},
      {qncVerticalPrefRoutingDir, 7, "HORIZONTAL", unspecified},
  };
  for (const auto& r : rows) {
    fresh();
    m1(r.own);
    if (r.constraint >= 0) addInt(defaults, 1, qncPreferredRoutingDirection, r.constraint);
    const std::string text = section(v56);
    // TYPE and DIRECTION are searched together, which also fixes that the direction follows the
    // type at once.
    EXPECT_NE(text.find(std::string("  TYPE ROUTING ;\n  DIRECTION ") + r.line + " ;\n"), std::string::npos)
        << r.own << " " << r.constraint << "\n"
        << text;
    EXPECT_EQ(printed(), r.messages);
  }
}

// --- the steps of each block -----------------------------------------------------------------

namespace {

// Every rule step records its name instead of writing; the block steps run.
#define QN_RECORDED_STEPS(X)                                                                                   \
  X(writePitch) X(writeDiagPitch) X(writeOffset) X(writeWidth) X(writeDiagWidth) X(writeFoundryWidth)          \
  X(writeMinWidth) X(writeMaxWidth) X(writeMinStep) X(writeMinSize) X(writeMinEnclosedArea)                    \
  X(writeProtrusionWidth) X(writeMinProtrusionCut) X(writeDiagMinEdgeLength) X(writeArea) X(writeSpacing)      \
  X(writeSpacingInfluence) X(writeSpacingInfluenceTable) X(writeDiagSpacing) X(writeEndOfLineSpacing)          \
  X(writeImplantSpacingSimple) X(writeImplantSpacingLayer) X(writeCutSpacing) X(writeParallelViaSpacing)       \
  X(writeArraySpacing) X(writeDirection) X(writeWireExt) X(writeMinCut) X(writeCutRes) X(writeRes) X(writeCap) \
  X(writeHeight) X(writeThickness) X(writeShrinkage) X(writeCapMul) X(writeEdgeCap) X(writeDensity)            \
  X(writeFill) X(writeAntenna) X(writeACCurDen) X(writeDCCurDen) X(writeProperties) X(writeImplantData)        \
  X(writeMastersliceData) X(writeRoutingLef58WidthProperties) X(writeRoutingLef58WidthTableProperties)         \
  X(writeRoutingLef58SpanLengthTableProperties)

// Stands in for a layer writer and keeps its control flow: the code that walks the blocks is the
// base's, and the steps it calls are replaced by entries in a log. What is tested is therefore
// which steps run, and in what order, for a material and version.
template <class Base>
class RecordingLayer : public Base {
 public:
  // The writer type is a template parameter because the two layer writers are built from different
  // writer classes.
  template <class Out>
  RecordingLayer(Out& out, std::string& log) : Base(out), log(log) {}
// Turns a step name into an override that logs the name and a blank. The override keyword ties the
// list to the writer: a step that is renamed or no longer virtual there fails to compile instead
// of dropping out of the log unnoticed.
#define QN_RECORD(step) \
  void step() override { log += #step " "; }
  QN_RECORDED_STEPS(QN_RECORD)
#undef QN_RECORD
  void writeEnclosure(qnString direction, int hard) override {
    // The arguments are logged because the cut block calls this step four times, for below and
    // above and for hard and soft, and the order of the four is part of the expectation.
    log += "writeEnclosure(" + str(direction) + "," + std::to_string(hard) + ") ";
  }
  // An empty value is logged as writeLef58Type(), so a call without a type can be told from no
  // call.
  void writeLef58Type(const qnString& value) override { log += "writeLef58Type(" + str(value) + ") "; }

 private:
  // Refers to the log of the writer that made this object, so the steps of a whole run end up in
  // one string. The writer has to outlive the layer writer.
  std::string& log;
};

// Puts the recording layer writer in place of the real one by overriding the factory method; the
// rest of the export runs as it is.
template <class Base>
class RecordingOut : public Base {
 public:
  using Base::Base;
  LefOutLayer* getLefOutLayer() override {
    // The inner test is compiled for the LefOut57 base only. At run time the version then decides:
    // from 5.7 that writer records the 5.7 layer writer, and below it falls through to the same
    // one as the base writer.
    if constexpr (std::is_same_v<Base, LefOut57>) {
      if (this->getVersion() >= cLefDefVersion57) return new RecordingLayer<LefOutLayer57>(*this, log);
    }
    return new RecordingLayer<LefOutLayer>(*this, log);
  }
  // Grows over the whole run and isn't cleared, which is why the test makes new writers for each
  // version.
  std::string log;
};

}  // namespace

TEST_F(LefOutLayerTest, StepsOfEachBlockByVersion) {
  // Each step name ends in a blank, as in the log, so the pieces can be joined without separators.
  const std::string routing1 =
      "writeDirection writePitch writeWidth writeOffset writeArea writeSpacing writeSpacingInfluence "
      "writeSpacingInfluenceTable writeWireExt writeMinCut ";
  const std::string routing55 =
      "writeMinProtrusionCut writeMinWidth writeMaxWidth writeMinStep writeProtrusionWidth writeMinEnclosedArea ";
  const std::string routing56 =
      "writeMinSize writeDiagPitch writeDiagWidth writeDiagSpacing writeDiagMinEdgeLength writeEndOfLineSpacing ";
  const std::string routing3 =
      "writeRes writeCap writeHeight writeThickness writeShrinkage writeCapMul writeEdgeCap writeDensity writeFill "
      "writeAntenna writeACCurDen writeDCCurDen ";
  const std::string lef58 =
      "writeRoutingLef58WidthProperties writeRoutingLef58WidthTableProperties "
      "writeRoutingLef58SpanLengthTableProperties ";
  // The routing block grows with the version: the 5.5 and 5.6 groups go between the common start
  // and the electrical steps, not after them. At 5.5 that is routing1, routing55, routing3.
  const auto routing = [&](LefDefVersionEnum v) {
    return routing1 + (v >= v55 ? routing55 : "") + (v >= v56 ? routing56 : "") + routing3;
  };
  // Hard enclosures on both sides come before the soft ones. This group follows the cut spacing
  // from 5.6 on; earlier versions go from the spacing straight to the antenna step.
  const std::string cut56 =
      "writeWidth writeEnclosure(BELOW,1) writeEnclosure(ABOVE,1) writeEnclosure(BELOW,0) writeEnclosure(ABOVE,0) "
      "writeCutRes writeParallelViaSpacing writeArraySpacing ";
  const struct {
    const char* what;
    qnMaterialEnum material;
    bool polyRouting;
    std::function<std::string(LefDefVersionEnum)> steps;
  } rows[] = {
      {"routing", qncMetalMaterial, false,
       [&](LefDefVersionEnum v) { return routing(v) + "writeProperties " + lef58; }},
      {"poly routing", qncPolyMaterial, true,
       [&](LefDefVersionEnum v) {
         // The type step comes after the routing steps here, but directly after the masterslice
         // data below 5.7, where its value is empty.
         return v >= v57 ? routing(v) + "writeLef58Type(TYPE POLYROUTING) writeProperties " + lef58
                         : std::string("writeMastersliceData writeLef58Type() writeProperties ");
       }},
      {"cut", qncCutMaterial, false,
       [&](LefDefVersionEnum v) {
         return "writeCutSpacing " + (v >= v56 ? cut56 : "") + "writeAntenna writeACCurDen writeDCCurDen writeProperties ";
       }},
      {"implant", qncNImplantMaterial, false,
       [&](LefDefVersionEnum v) {
         return v >= v55 ? std::string("writeImplantData writeFoundryWidth writeImplantSpacingSimple "
                                       "writeImplantSpacingLayer writeArea writeProperties ")
                         : std::string();
       }},
      {"nwell", qncNWellMaterial, false,
       [&](LefDefVersionEnum v) {
         // Below 5.7 a well has no block at all, so no step may run. The diffusion layer below
         // differs: it keeps its block in every version and just loses the type value.
         return v >= v57 ? std::string("writeMastersliceData writeLef58Type(TYPE NWELL) writeProperties ")
                         : std::string();
       }},
      {"diffusion", qncDiffMaterial, false,
       [&](LefDefVersionEnum v) {
         return std::string("writeMastersliceData writeLef58Type(") + (v >= v57 ? "TYPE DIFFUSION" : "") +
                ") writeProperties ";
       }},
  };
  for (const auto& r : rows) {
    for (LefDefVersionEnum v : kVersions) {
      fresh();
      qnPhysicalLayer* l = layer("L", 1, r.material);
      if (r.polyRouting) qnStringProp::create(l, "LEF58_TYPE", "TYPE POLYROUTING ;");
      options.version = v;
      RecordingOut<LefOut> plain(out.adapter);
      RecordingOut<LefOut57> later(out.adapter);
      // The 5.7 writer below 5.7 takes the 5.6 layer writer too.
      for (LefOut* w : {static_cast<LefOut*>(&plain), static_cast<LefOut*>(&later)}) {
        // The base writer isn't used from 5.7 on. Its log stays empty there, which is what the
        // check after the loop expects; the 5.7 writer is run in all six versions.
        if (w == &plain && uses57(v)) continue;
        EXPECT_EQ(run(*w), 0u) << thrownText;
      }
      EXPECT_EQ(plain.log, uses57(v) ? "" : r.steps(v)) << r.what << " at " << name(v);
      EXPECT_EQ(later.log, r.steps(v)) << r.what << " at " << name(v);
    }
  }
}

TEST_F(LefOutLayerTest, The57WriterTakesThe56LayerWriterBelow57) {
  m1();
  // At 100 units per micron this is a spacing of 0.1 for line ends under 0.08 within 0.05. It
  // suits the test because its form tells the layer writers apart: a property in one, a plain
  // statement in the other.
  addInt(foundry(), 1, qncMinEndOfLineSpacing, 10, {param(qncWidth, 8), param(qncDistance, 5)});
  // One technology is exported six times, so the loop also shows that a run leaves the rules
  // usable for the next.
  for (LefDefVersionEnum v : kVersions) {
    options.version = v;
    LefOut57 w(out.adapter);
    EXPECT_EQ(run(w), 0u) << thrownText;
    const std::string text = written();
    // The property form belongs to 5.6 alone. Before that the rule isn't written, and from 5.7 the
    // statement checked next replaces it.
    EXPECT_EQ(text.find("LEF57_SPACING \"SPACING") != std::string::npos, v == v56) << name(v) << "\n" << text;
    EXPECT_EQ(text.find("  SPACING 0.1 ENDOFLINE") != std::string::npos, v >= v57) << name(v) << "\n" << text;
    expectReadsBack(name(v));
  }
}

// --- single values ---------------------------------------------------------------------------

TEST_F(LefOutLayerTest, AttributeValues) {
  // Values are at 100 units per micron. Up to 5.5 a routing layer without a pitch gets PITCH 0, so
  // the rows for those versions start with that line whatever they test; at 5.6 the line is
  // absent.
  const RuleRow rows[] = {
      {"width", [](LefOutLayerTest& t) { addInt(t.defaults, 1, qncMinWidth, 11); }, v56, "  WIDTH 0.11 ;\n", ""},
      {"area", [](LefOutLayerTest& t) { addInt(t.foundry(), 1, qncMinArea, 105); }, v56, "  AREA 0.0105 ;\n", ""},
      {"soft area", [](LefOutLayerTest& t) { addInt(t.foundry(), 1, qncMinArea, 105, {}, false); }, v56, "", ""},
      {"foundry width equal", [](LefOutLayerTest& t) {
         // WIDTH comes from the default rules. The foundry width adds MINWIDTH when it differs, as
         // 10 against 11 does in the next row, and then from 5.5 on; the same pair at 5.4 gives
         // WIDTH alone.
         addInt(t.defaults, 1, qncMinWidth, 11);
         addInt(t.foundry(), 1, qncMinWidth, 11);
       }, v56, "  WIDTH 0.11 ;\n", ""},
      {"foundry width other", [](LefOutLayerTest& t) {
         addInt(t.defaults, 1, qncMinWidth, 11);
         addInt(t.foundry(), 1, qncMinWidth, 10);
       }, v55, "  PITCH 0 ;\n  WIDTH 0.11 ;\n  MINWIDTH 0.1 ;\n", ""},
      {"foundry width other 5.4", [](LefOutLayerTest& t) {
         addInt(t.defaults, 1, qncMinWidth, 11);
         addInt(t.foundry(), 1, qncMinWidth, 10);
       }, v54, "  PITCH 0 ;\n  WIDTH 0.11 ;\n", ""},
      {"extension 7 width 14", [](LefOutLayerTest& t) {
         // The three extension rows stand around the integer half of the width. Half of 14 and of
         // 15 are both 7, equal to the extension, and no line is written; half of 16 is 8, and
         // WIREEXTENSION 0.07 appears.
         addInt(t.defaults, 1, qncMinWidth, 14);
         addInt(t.defaults, 1, qncMinWireExtension, 7);
       }, v56, "  WIDTH 0.14 ;\n", ""},
      {"extension 7 width 15", [](LefOutLayerTest& t) {
         addInt(t.defaults, 1, qncMinWidth, 15);
         addInt(t.defaults, 1, qncMinWireExtension, 7);
       }, v56, "  WIDTH 0.15 ;\n", ""},
      {"extension 7 width 16", [](LefOutLayerTest& t) {
         addInt(t.defaults, 1, qncMinWidth, 16);
         addInt(t.defaults, 1, qncMinWireExtension, 7);
       }, v56, "  WIDTH 0.16 ;\n  WIREEXTENSION 0.07 ;\n", ""},
      {"max width, diagonal rules", [](LefOutLayerTest& t) {
         // Four rules created in two groups: the diagonal width is a default rule, the others are
         // foundry rules. The next row shows that MAXWIDTH exists at 5.5 already while the
         // diagonal width waits for 5.6.
         addInt(t.foundry(), 1, qncMaxWidth, 500);
         addInt(t.defaults, 1, qncMinDiagWidth, 12);
         addInt(t.foundry(), 1, qncMinDiagSpacing, 13);
         addInt(t.foundry(), 1, qncMinDiagEdgeLength, 14);
       }, v56, "  MAXWIDTH 5 ;\n  DIAGWIDTH 0.12 ;\n  DIAGSPACING 0.13 ;\n  DIAGMINEDGELENGTH 0.14 ;\n", ""},
      {"diagonal rules 5.5", [](LefOutLayerTest& t) {
         addInt(t.foundry(), 1, qncMaxWidth, 500);
         addInt(t.defaults, 1, qncMinDiagWidth, 12);
       }, v55, "  PITCH 0 ;\n  MAXWIDTH 5 ;\n", ""},
      {"protrusion width", [](LefOutLayerTest& t) {
         // The constraint is soft, the last argument, and is still written, in contrast to the
         // soft area above. The row after it leaves out the width parameter, and then the whole
         // statement goes.
         addInt(t.foundry(), 1, qncMinProtrusionWidth, 10, {t.param(qncLength, 50), t.param(qncWidth, 20)}, false);
       }, v56, "  PROTRUSIONWIDTH 0.1 LENGTH 0.5 WIDTH 0.2 ;\n", ""},
      {"protrusion width without width", [](LefOutLayerTest& t) {
         addInt(t.foundry(), 1, qncMinProtrusionWidth, 10, {t.param(qncLength, 50)});
       }, v56, "", ""},
      {"fill spacing", [](LefOutLayerTest& t) { addInt(t.foundry(), 1, qncMinFillActiveSpacing, 30); }, v54,
       "  PITCH 0 ;\n  FILLACTIVESPACING 0.3 ;\n", ""},
      {"fill spacing 5.3", [](LefOutLayerTest& t) { addInt(t.foundry(), 1, qncMinFillActiveSpacing, 30); }, v53,
       "  PITCH 0 ;\n", ""},
      {"electrical values", [](LefOutLayerTest& t) {
         // Electrical values are properties of the layer and not constraints. Height and thickness
         // are lengths and are scaled, 150 to 1.5 and 35 to 0.35; the multiplier and the float
         // values are printed as stored. A shrinkage of 0 gives no line.
         qnPhysicalLayer* l = qnPhysicalLayer::find(t.tech, 1u);
         qnFloatProp::create(l, "RESISTANCE", 0.075f);
         qnFloatProp::create(l, "CAPACITANCE", 0.000225f);
         qnFloatProp::create(l, "EDGECAPACITANCE", 0.5f);
         qnIntProp::create(l, "CAPMULTIPLIER", 2);
         qnIntProp::create(l, "HEIGHT", 150);
         qnIntProp::create(l, "THICKNESS", 35);
         qnIntProp::create(l, "SHRINKAGE", 0);
       }, v56,
       "  RESISTANCE RPERSQ 0.075 ;\n  CAPACITANCE CPERSQDIST 0.000225 ;\n  HEIGHT 1.5 ;\n  THICKNESS 0.35 ;\n"
       "  CAPMULTIPLIER 2 ;\n  EDGECAPACITANCE 0.5 ;\n", ""},
      {"no pitch 5.5", [](LefOutLayerTest&) {}, v55, "  PITCH 0 ;\n", ""},
      {"no pitch 5.6", [](LefOutLayerTest&) {}, v56, "", ""},
      {"global horizontal pitch", [](LefOutLayerTest& t) { t.global(qncGlobalHorizontalTrackPitch, 20); }, v56,
       "  PITCH 0.2 ;\n", ""},
      {"a layer pitch hides the global ones", [](LefOutLayerTest& t) {
         // The layer has just a vertical pitch, yet the global horizontal one isn't used to fill
         // the gap. One pitch on the layer is enough to shut out the global source, so a single
         // value is written.
         t.global(qncGlobalHorizontalTrackPitch, 20);
         addInt(t.defaults, 1, qncVerticalTrackPitch, 30);
       }, v56, "  PITCH 0.3 ;\n", ""},
      {"both layer pitches", [](LefOutLayerTest& t) {
         // From 5.6 both pitches fit on one line, vertical tracks first: 0.3, then 0.2. The
         // foundry's 99 isn't reached, because the default rules have already given a value.
         addInt(t.defaults, 1, qncVerticalTrackPitch, 30);
         addInt(t.defaults, 1, qncHorizontalTrackPitch, 20);
         addInt(t.foundry(), 1, qncHorizontalTrackPitch, 99);
       }, v56, "  PITCH 0.3 0.2 ;\n", ""},
      {"both layer pitches 5.5, horizontal", [](LefOutLayerTest& t) {
         // Up to 5.5 there is room for one pitch, and the layer's direction selects it. This layer
         // is horizontal, so the 20 is written and not the 30.
         addInt(t.defaults, 1, qncVerticalTrackPitch, 30);
         addInt(t.defaults, 1, qncHorizontalTrackPitch, 20);
       }, v55, "  PITCH 0.2 ;\n", ""},
      {"foundry pitch last", [](LefOutLayerTest& t) { addInt(t.foundry(), 1, qncVerticalTrackPitch, 40); }, v56,
       "  PITCH 0.4 ;\n", ""},
      {"soft default pitch passes to the next source", [](LefOutLayerTest& t) {
         // A soft constraint counts as absent during the search, so the lookup goes on from the
         // default rules to the foundry group and finds 40.
         addInt(t.defaults, 1, qncVerticalTrackPitch, 30, {}, false);
         addInt(t.foundry(), 1, qncVerticalTrackPitch, 40);
       }, v56, "  PITCH 0.4 ;\n", ""},
      {"orthogonal offsets", [](LefOutLayerTest& t) {
         // An orthogonal offset hides the diagonal ones: the 9 is not written. In the next row,
         // with two diagonal offsets and no orthogonal one, a single value is expected, that of
         // the 135 degree tracks.
         addInt(t.defaults, 1, qncVerticalTrackOffset, 5);
         addInt(t.defaults, 1, qncHorizontalTrackOffset, 7);
         addInt(t.defaults, 1, qncDiag135TrackOffset, 9);
       }, v56, "  OFFSET 0.05 0.07 ;\n", ""},
      {"diagonal offsets only", [](LefOutLayerTest& t) {
         addInt(t.defaults, 1, qncDiag45TrackOffset, 8);
         addInt(t.defaults, 1, qncDiag135TrackOffset, 9);
       }, v56, "  OFFSET 0.09 ;\n", ""},
      {"global diagonal offset", [](LefOutLayerTest& t) { t.global(qncGlobalDiag45TrackOffset, 8); }, v56,
       "  OFFSET 0.08 ;\n", ""},
      {"offset 5.5 by direction", [](LefOutLayerTest& t) { addInt(t.defaults, 1, qncVerticalTrackOffset, 5); }, v55,
       "  PITCH 0 ;\n  OFFSET 0 ;\n", ""},
      {"diagonal pitches", [](LefOutLayerTest& t) {
         // Two diagonal pitches are written with the 135 degree value first, the reverse of the
         // order in which they are created here.
         addInt(t.defaults, 1, qncDiag45TrackPitch, 20);
         addInt(t.defaults, 1, qncDiag135TrackPitch, 30);
       }, v56, "  DIAGPITCH 0.3 0.2 ;\n", ""},
      {"one diagonal pitch", [](LefOutLayerTest& t) { t.global(qncGlobalDiag45TrackPitch, 20); }, v56,
       "  DIAGPITCH 0.2 ;\n", ""},
  };
  expectRules(rows, 100);
}

// The same four rules for three directions at 5.5. A vertical layer takes the vertical values and
// a horizontal one the horizontal values. For the diagonal layer the expected pitch is 0.2 and the
// expected offset 0.
TEST_F(LefOutLayerTest, ValuesByDirectionUpTo55) {
  const struct {
    qnPrefRoutingDirEnum dir;
    const char* lines;
  } rows[] = {
      {qncVerticalPrefRoutingDir, "  PITCH 0.3 ;\n  OFFSET 0.05 ;\n"},
      {qncHorizontalPrefRoutingDir, "  PITCH 0.2 ;\n  OFFSET 0.07 ;\n"},
      {qncDiag45PrefRoutingDir, "  PITCH 0.2 ;\n  OFFSET 0 ;\n"},
  };
  for (const auto& r : rows) {
    fresh();
    m1(r.dir);
    addInt(defaults, 1, qncVerticalTrackPitch, 30);
    addInt(defaults, 1, qncHorizontalTrackPitch, 20);
    addInt(defaults, 1, qncVerticalTrackOffset, 5);
    addInt(defaults, 1, qncHorizontalTrackOffset, 7);
    EXPECT_EQ(rules(v55), r.lines) << r.dir;
  }
}

TEST_F(LefOutLayerTest, PropertyOfTheWrongTypeWarns) {
  qnPhysicalLayer* l = m1();
  // The two properties have their types swapped: an integer where a float is needed and a float
  // where an integer is needed. Neither may give a line, not even with a converted value; each
  // gives a warning that names both types.
  qnIntProp::create(l, "RESISTANCE", 3);
  qnFloatProp::create(l, "HEIGHT", 1.5f);
  // The export runs in this call, so it has to stand before the messages are compared. The
  // warnings follow the order of the steps, resistance before height.
  EXPECT_EQ(rules(v56), "");
  EXPECT_EQ(printed(),
            warning(50120, "Invalid Type for : RESISTANCE. The property type specified in tech is incorrect. The type "
                           "must be : qncFloatPropType instead of : qncIntPropType. Correct the property type in the "
                           "database.") +
                warning(50120, "Invalid Type for : HEIGHT. The property type specified in tech is incorrect. The type "
                               "must be : qncIntPropType instead of : qncFloatPropType. Correct the property type in "
                               "the database."));
}

// --- spacing ---------------------------------------------------------------------------------

namespace {

// The layer writer's spacing state and steps from within a run.
class SpacingProbe : public LefOutLayer {
 public:
  // Sets the current layer and its name, which the steps called here read as members of the
  // writer. It has to be built inside a run, with the writer already set up, and the tests do so
  // from the onLayers hook.
  SpacingProbe(LefOut& out, qnPhysicalLayer* l) : LefOutLayer(out) {
    layer = l;
    l->getName(layerName);
  }
  // The style is state of the writer: initSpacingStyle works it out from the current layer's
  // rules, and it has to be called before the member is read.
  int style() {
    initSpacingStyle();
    return spacingTableStyle;
  }
};

}  // namespace

// Style 0 leads to plain SPACING lines and style 1 to a SPACINGTABLE. 5.3 and 5.4 give 0 whatever
// the rules are. From 5.5 it is 1 unless a rule on the layer needs the plain form.
TEST_F(LefOutLayerTest, SpacingTableStyle) {
  const auto kind = [](LefOutLayerTest& t, int k) {
    addValue(t.foundry(), 1, qncMinSpacing, t.table2({0}, {0}, {10}), {t.param(qncSpacingTableKind, k)});
  };
  // A hard 1-D table or an influence table forces 0 in every version. An integer with a same-net
  // value of 0 and a table of kind 1 do so up to 5.6 only. The soft 1-D table doesn't count and
  // leaves the style as if there were no rule.
  const struct {
    const char* what;
    LayerSetup setup;
    int styles[6];  // 5.3 to 5.8
  } rows[] = {
      {"nothing", [](LefOutLayerTest&) {}, {0, 0, 1, 1, 1, 1}},
      {"integer", [](LefOutLayerTest& t) { addInt(t.foundry(), 1, qncMinSpacing, 10); }, {0, 0, 1, 1, 1, 1}},
      {"integer sameNet 0", [](LefOutLayerTest& t) {
         addInt(t.foundry(), 1, qncMinSpacing, 10, {t.param(qncSameNet, 0)});
       }, {0, 0, 0, 0, 1, 1}},
      {"integer sameNet 1", [](LefOutLayerTest& t) {
         addInt(t.foundry(), 1, qncMinSpacing, 10, {t.param(qncSameNet, 1)});
       }, {0, 0, 1, 1, 1, 1}},
      {"1-D table", [](LefOutLayerTest& t) { addValue(t.foundry(), 1, qncMinSpacing, t.table1({{0, 10}})); },
       {0, 0, 0, 0, 0, 0}},
      {"soft 1-D table", [](LefOutLayerTest& t) {
         addValue(t.foundry(), 1, qncMinSpacing, t.table1({{0, 10}}), {}, false);
       }, {0, 0, 1, 1, 1, 1}},
      {"influence table", [](LefOutLayerTest& t) {
         addValue(t.foundry(), 1, qncMinInfluenceSpacing, t.table2({0}, {0}, {10}));
       }, {0, 0, 0, 0, 0, 0}},
      {"kind 0", [&](LefOutLayerTest& t) { kind(t, 0); }, {0, 0, 1, 1, 1, 1}},
      {"kind 1", [&](LefOutLayerTest& t) { kind(t, 1); }, {0, 0, 0, 0, 1, 1}},
      {"kind 2", [&](LefOutLayerTest& t) { kind(t, 2); }, {0, 0, 1, 1, 1, 1}},
  };
  for (const auto& r : rows) {
    for (LefDefVersionEnum v : kVersions) {
      fresh();
      qnPhysicalLayer* l = m1();
      r.setup(*this);
      options.version = v;
      TestLefOut w(out.adapter);
      // Starts at a value that isn't a style, so a run in which the hook is never called fails the
      // comparison.
      int style = -1;
      w.onLayers = [&](LefOut& self) { style = SpacingProbe(self, l).style(); };
      EXPECT_EQ(run(w), 0u) << thrownText;
      EXPECT_EQ(style, r.styles[v]) << r.what << " at " << name(v);
    }
  }
}

TEST_F(LefOutLayerTest, MinimumSpacing) {
  const RuleRow rows[] = {
      {"integer", [](LefOutLayerTest& t) { addInt(t.foundry(), 1, qncMinSpacing, 12); }, v56, "  SPACING 0.12 ;\n", ""},
      {"width ranges", [](LefOutLayerTest& t) {
         // Item 0 is the plain spacing. Every later item gets a RANGE from its own width to just
         // under the next one, and the last runs to 10000. With items at 30 and 50, as in the next
         // row, the middle range is 0.3 to 0.49.
         addValue(t.foundry(), 1, qncMinSpacing, t.table1({{0, 10}, {30, 15}}));
       }, v56, "  SPACING 0.1 ;\n  SPACING 0.15 RANGE 0.3 10000 ;\n", ""},
      {"three width ranges", [](LefOutLayerTest& t) {
         addValue(t.foundry(), 1, qncMinSpacing, t.table1({{0, 10}, {30, 15}, {50, 20}}));
       }, v56, "  SPACING 0.1 ;\n  SPACING 0.15 RANGE 0.3 0.49 ;\n  SPACING 0.2 RANGE 0.5 10000 ;\n", ""},
      // The equal item at 40 extends the range before it to its own end.
      {"an equal item", [](LefOutLayerTest& t) {
         addValue(t.foundry(), 1, qncMinSpacing, t.table1({{0, 10}, {30, 15}, {40, 15}, {50, 20}}));
       }, v56, "  SPACING 0.1 ;\n  SPACING 0.15 RANGE 0.3 0.49 ;\n  SPACING 0.2 RANGE 0.5 10000 ;\n", ""},
      {"an equal last item", [](LefOutLayerTest& t) {
         addValue(t.foundry(), 1, qncMinSpacing, t.table1({{0, 10}, {30, 15}, {40, 15}}));
       }, v56, "  SPACING 0.1 ;\n  SPACING 0.15 RANGE 0.3 10000 ;\n", ""},
      {"empty width table", [](LefOutLayerTest& t) { addValue(t.foundry(), 1, qncMinSpacing, t.table1({})); }, v56,
       "", ""},
      {"length threshold", [](LefOutLayerTest& t) {
         // The columns are run lengths. The last column is the long-run spacing and becomes the
         // plain line, 0.1. The first holds for shorter runs and gets the threshold, 0.5, one unit
         // under the header 51.
         addValue(t.foundry(), 1, qncMinSpacing, t.table2({0}, {0, 51}, {20, 10}));
       }, v54, "  PITCH 0 ;\n  SPACING 0.1 ;\n  SPACING 0.2 LENGTHTHRESHOLD 0.5 ;\n", ""},
      {"length threshold with ranges", [](LefOutLayerTest& t) {
         // The second row applies from width 30 on. Its short-run cell, 30, carries both the
         // threshold and the range; its long-run cell, 15, has the range and USELENGTHTHRESHOLD in
         // place of a number.
         addValue(t.foundry(), 1, qncMinSpacing, t.table2({0, 30}, {0, 51}, {20, 10, 30, 15}));
       }, v53,
       "  PITCH 0 ;\n  SPACING 0.1 ;\n  SPACING 0.2 LENGTHTHRESHOLD 0.5 ;\n"
       "  SPACING 0.3 LENGTHTHRESHOLD 0.5 RANGE 0.3 10000 ;\n  SPACING 0.15 RANGE 0.3 10000 USELENGTHTHRESHOLD ;\n", ""},
      {"width by width 5.6", [](LefOutLayerTest& t) {
         // Both axes are widths. The default, 10, gives the plain line, and the cell equal to it
         // adds nothing. The two mixed cells name both ranges, 0 to 0.3 and 0.31 up; the last cell
         // has the same range on both axes and names it once.
         addValue(t.foundry(), 1, qncMinSpacing, t.table2({0, 31}, {0, 31}, {10, 20, 20, 30}, 10),
                  {t.param(qncSpacingTableKind, 1)});
       }, v56,
       "  SPACING 0.1 ;\n  SPACING 0.2 RANGE 0 0.3 RANGE 0.31 10000 ;\n  SPACING 0.2 RANGE 0.31 10000 RANGE 0 0.3 ;\n"
       "  SPACING 0.3 RANGE 0.31 10000 ;\n", ""},
      // The blocks share their ends, not their begins: both ranges go out.
      {"width by width sharing an end", [](LefOutLayerTest& t) {
         addValue(t.foundry(), 1, qncMinSpacing, t.table2({0, 31}, {0, 51}, {10, 20, 20, 20}, 10),
                  {t.param(qncSpacingTableKind, 1)});
       }, v56,
       "  SPACING 0.1 ;\n  SPACING 0.2 RANGE 0 10000 RANGE 0.51 10000 ;\n"
       "  SPACING 0.2 RANGE 0.31 10000 RANGE 0 10000 ;\n", ""},
      {"width by width 5.7", [](LefOutLayerTest& t) {
         // The same table at 5.7 is written as a table. The widths are the interval ends, so the
         // header 31 becomes 0.3, and the spacings are separated by tabs.
         addValue(t.foundry(), 1, qncMinSpacing, t.table2({0, 31}, {0, 31}, {10, 20, 20, 30}, 10),
                  {t.param(qncSpacingTableKind, 1)});
       }, v57, "  SPACINGTABLE TWOWIDTHS\n    WIDTH 0 \t0.1\t0.2\n    WIDTH 0.3 \t0.2\t0.3 ;\n", ""},
      {"kind absent", [](LefOutLayerTest& t) {
         addValue(t.foundry(), 1, qncMinSpacing, t.table2({0}, {0}, {10}), {t.param(qncSameNet, 0)});
       }, v58, "", ""},
      {"kind 3", [](LefOutLayerTest& t) {
         addValue(t.foundry(), 1, qncMinSpacing, t.table2({0}, {0}, {10}), {t.param(qncSpacingTableKind, 3)});
       }, v58, "", ""},
      {"another value class", [](LefOutLayerTest& t) {
         // The first usable constraint decides, even if its value can't be written: the float
         // gives the warning, and the integer after it isn't taken instead. Soft rules, rules with
         // parameters and rules of another layer, tried in the rows below, are passed over and the
         // search goes on to 12.
         addValue(t.foundry(), 1, qncMinSpacing, qnFltValue::create(t.tech, 0.5f));
         addInt(t.foundry(), 1, qncMinSpacing, 12);
       }, v56, "",
       warning(50139, "LAYER m1: The spacing type qncFltValueType is not supported. This spacing was ignored. "
                      "Verify that a valid spacing type is specified.")},
      {"soft skipped", [](LefOutLayerTest& t) {
         addInt(t.foundry(), 1, qncMinSpacing, 5, {}, false);
         addInt(t.foundry(), 1, qncMinSpacing, 12);
       }, v56, "  SPACING 0.12 ;\n", ""},
      {"with parameters skipped", [](LefOutLayerTest& t) {
         addInt(t.foundry(), 1, qncMinSpacing, 5, {t.param(qncSameNet, 1)});
         addInt(t.foundry(), 1, qncMinSpacing, 12);
       }, v56, "  SPACING 0.12 ;\n", ""},
      {"another layer's", [](LefOutLayerTest& t) {
         addInt(t.foundry(), 2, qncMinSpacing, 5);
         addInt(t.foundry(), 1, qncMinSpacing, 12);
       }, v56, "  SPACING 0.12 ;\n", ""},
  };
  expectRules(rows, 100);
}

TEST_F(LefOutLayerTest, SpacingByPurposeType) {
  const struct {
    // The constraint is tied to a purpose number, and what matters is the type of the purpose
    // behind it. A number the technology doesn't know is no obstacle; a pin purpose keeps the rule
    // out.
    int purposeType;  // -1: a number the technology does not define
    bool written;
  } rows[] = {{-1, true}, {9, true}, {qncPinPurposeType, false}};
  for (const auto& r : rows) {
    fresh();
    m1();
    const qnUInt4 number = 40;
    // Skipped for -1, so that number 40 is used by the constraint without being defined.
    if (r.purposeType >= 0)
      qnPurpose::create(tech, "p", number, static_cast<qnPurposeTypeEnum>(r.purposeType));
    qnConstraintGroupMem::create(foundry(), qnLayerConstraint::create(1, number, qnLayerConstraintDef::get(qncMinSpacing),
                                                                       qnIntValue::create(tech, 12), true));
    EXPECT_EQ(rules(v56), r.written ? "  SPACING 0.12 ;\n" : "") << r.purposeType;
  }
}

TEST_F(LefOutLayerTest, SimpleSpacingOfCutAndImplantWriters) {
  qnPhysicalLayer* l = m1();
  // Three rules that must be passed over, soft, with a parameter, and on layer 2, stand before the
  // one that counts. Just the 8 comes out, as 0.08.
  addInt(foundry(), 1, qncMinViaSpacing, 5, {}, false);
  addInt(foundry(), 1, qncMinViaSpacing, 6, {param(qncSameNet, 1)});
  addInt(foundry(), 2, qncMinViaSpacing, 7);
  addInt(foundry(), 1, qncMinViaSpacing, 8);
  addValue(foundry(), 1, qncMinSpacing, table1({{0, 10}}));
  options.version = v56;
  TestLefOut w(out.adapter);
  w.onLayers = [&](LefOut& self) {
    SpacingProbe probe(self, l);
    probe.doWriteSpacingSimple(qncMinViaSpacing);
    // The minimum spacing is a table here, and this simple step writes integers, so the second
    // call adds nothing to the file.
    probe.doWriteSpacingSimple(qncMinSpacing);
  };
  EXPECT_EQ(run(w), 0u) << thrownText;
  // The hook takes the place of the layer section, so the probe's one line stands directly between
  // the header and END LIBRARY. It has no indentation, since the step itself doesn't write any.
  EXPECT_EQ(written(), head(v56) + "SPACING 0.08 ;\nEND LIBRARY\n");
}

// A key separates two intervals. The end function gives the last width below it and the begin
// function the first width from it on, and the lookup decides which side the key itself belongs
// to.
TEST_F(LefOutLayerTest, IntervalEnds) {
  qnInt1DTbl t(0, "width", 0, qncSnapDownInterpolateType);
  t.append(0, 1);
  t.append(30, 2);
  // The end before key 0 stays 0 and isn't moved to -1. For key 30 the inclusive lookup ends the
  // lower interval at 29 and begins the upper one at 30.
  EXPECT_EQ(LefOutLayer::getLefIntervalEnd(t, 0), 0);
  EXPECT_EQ(LefOutLayer::getLefIntervalEnd(t, 1), 29);
  EXPECT_EQ(LefOutLayer::getLefIntervalBegin(t, 1), 30);
  // With the exclusive lookup the key belongs to the lower interval, so the same key gives an end
  // of 30 and a begin of 31. Key 0 again stays 0.
  t.setInterpolateType(qncSnapDownExclusiveInterpolateType);
  EXPECT_EQ(LefOutLayer::getLefIntervalBegin(t, 0), 0);
  EXPECT_EQ(LefOutLayer::getLefIntervalBegin(t, 1), 31);
  EXPECT_EQ(LefOutLayer::getLefIntervalEnd(t, 1), 30);
  // The axes have different lookups on purpose. The argument after the table picks the axis, 0 for
  // rows and 1 for columns: the row header 10 gives 9 and 10, the column header 10 gives 10 and
  // 11. Mixing up the axes would fail all four checks.
  qnInt2DTbl t2(1, 1, "r", "c", 0, qncSnapDownInterpolateType, qncSnapDownExclusiveInterpolateType);
  t2.setRowHeader(0, 10);
  t2.setColHeader(0, 10);
  EXPECT_EQ(LefOutLayer::getLefIntervalEnd(t2, 0, 0), 9);
  EXPECT_EQ(LefOutLayer::getLefIntervalEnd(t2, 1, 0), 10);
  EXPECT_EQ(LefOutLayer::getLefIntervalBegin(t2, 0, 0), 10);
  EXPECT_EQ(LefOutLayer::getLefIntervalBegin(t2, 1, 0), 11);
}

// --- end-of-line, notch, same-net and influence spacing --------------------------------------

TEST_F(LefOutLayerTest, SpecialSpacing) {
  // Used at three versions: no line at 5.5, the LEF57_SPACING property at 5.6 and the plain
  // statement at 5.7.
  const LayerSetup endOfLine = [](LefOutLayerTest& t) {
    addInt(t.foundry(), 1, qncMinEndOfLineSpacing, 100, {t.param(qncWidth, 80), t.param(qncDistance, 50)});
  };
  // Two rules with the same spacing and notch length. The second also needs the width of the notch
  // end and the spacing of the notch; a later row leaves that spacing out and expects no line.
  const LayerSetup notches = [](LefOutLayerTest& t) {
    addInt(t.foundry(), 1, qncMinNotchSpacing, 100, {t.param(qncNotchLength, 200)});
    addInt(t.foundry(), 1, qncMinEndOfNotchSpacing, 100,
           {t.param(qncNotchLength, 200), t.param(qncEndOfNotchWidth, 50), t.param(qncNotchSpacing, 60)});
  };
  // Same-net spacing can be stored as a minimum spacing with a parameter or as a constraint type
  // of its own. Both are written as SAMENET, and PGONLY is added where the flag is true.
  const LayerSetup sameNet = [](LefOutLayerTest& t) {
    addInt(t.foundry(), 1, qncMinSpacing, 200, {t.param(qncSameNet, 1)});
    addInt(t.foundry(), 1, qncMinSpacing, 300, {t.param(qncSameNet, 1), t.boolParam(qncPGOnly, true)});
    addInt(t.foundry(), 1, qncMinSameNetSpacing, 150);
  };
  const LayerSetup influence = [](LefOutLayerTest& t) {
    // The table is meant at 100 units per micron, so the setup replaces the 1000 that expectRules
    // has just set. Width 150 then reads as 1.5 and influence distance 50 as 0.5.
    t.dbu(100);
    // The expected lines pair row i with column i: 50 for width 1.5 to 2.99 with influence 0.5,
    // and 100 for width 3 up with influence 1. The cells off the diagonal give no line of their
    // own.
    addValue(t.foundry(), 1, qncMinInfluenceSpacing, t.table2({150, 300}, {50, 100}, {50, 50, 50, 100}));
  };
  const RuleRow rows[] = {
      {"end of line 5.5", endOfLine, v55, "  PITCH 0 ;\n", ""},
      {"end of line 5.6", endOfLine, v56,
       "  PROPERTY LEF57_SPACING \"SPACING 0.1 ENDOFLINE 0.08 WITHIN 0.05 ;\" ; # QN DATAMODEL 2\n", ""},
      {"end of line 5.7", endOfLine, v57, "  SPACING 0.1 ENDOFLINE 0.08 WITHIN 0.05 ;\n", ""},
      {"parallel edges", [](LefOutLayerTest& t) {
         // The count of 2 adds TWOEDGES; a row further down has a count of 1 and ends after the
         // second WITHIN. The spacing and distance of the parallel edge belong together.
         addInt(t.foundry(), 1, qncMinEndOfLineSpacing, 100,
                {t.param(qncWidth, 80), t.param(qncDistance, 50), t.param(qncParallelEdgeSpace, 60),
                 t.param(qncParallelEdgeWithin, 70), t.param(qncParallelEdgeCount, 2)});
       }, v58, "  SPACING 0.1 ENDOFLINE 0.08 WITHIN 0.05 PARALLELEDGE 0.06 WITHIN 0.07 TWOEDGES ;\n", ""},
      {"parallel edges 5.6", [](LefOutLayerTest& t) {
         addInt(t.foundry(), 1, qncMinEndOfLineSpacing, 100,
                {t.param(qncWidth, 80), t.param(qncDistance, 50), t.param(qncParallelEdgeSpace, 60),
                 t.param(qncParallelEdgeWithin, 70), t.param(qncParallelEdgeCount, 2)});
       }, v56,
       "  PROPERTY LEF57_SPACING \"SPACING 0.1 ENDOFLINE 0.08 WITHIN 0.05 PARALLELEDGE 0.06 WITHIN 0.07 TWOEDGES ;\" "
       "; # QN DATAMODEL 2\n", ""},
      {"one parallel edge", [](LefOutLayerTest& t) {
         addInt(t.foundry(), 1, qncMinEndOfLineSpacing, 100,
                {t.param(qncWidth, 80), t.param(qncDistance, 50), t.param(qncParallelEdgeSpace, 60),
                 t.param(qncParallelEdgeWithin, 70), t.param(qncParallelEdgeCount, 1)});
       }, v57, "  SPACING 0.1 ENDOFLINE 0.08 WITHIN 0.05 PARALLELEDGE 0.06 WITHIN 0.07 ;\n", ""},
      {"parallel edge space without within", [](LefOutLayerTest& t) {
         // With the parallel edge distance missing, that part is left out and the basic rule still
         // goes out. The next row lacks the distance of the rule itself, and then nothing is
         // written.
         addInt(t.foundry(), 1, qncMinEndOfLineSpacing, 100,
                {t.param(qncWidth, 80), t.param(qncDistance, 50), t.param(qncParallelEdgeSpace, 60)});
       }, v57, "  SPACING 0.1 ENDOFLINE 0.08 WITHIN 0.05 ;\n", ""},
      {"no distance", [](LefOutLayerTest& t) {
         addInt(t.foundry(), 1, qncMinEndOfLineSpacing, 100, {t.param(qncWidth, 80)});
       }, v57, "", ""},
      {"notches 5.6", notches, v56, "", ""},
      {"notches 5.7", notches, v57,
       "  SPACING 0.1 NOTCHLENGTH 0.2 ;\n  SPACING 0.1 ENDOFNOTCHWIDTH 0.05 NOTCHSPACING 0.06 NOTCHLENGTH 0.2 ;\n", ""},
      {"end of notch without its spacing", [](LefOutLayerTest& t) {
         addInt(t.foundry(), 1, qncMinEndOfNotchSpacing, 100,
                {t.param(qncNotchLength, 200), t.param(qncEndOfNotchWidth, 50)});
       }, v57, "", ""},
      {"same net 5.6", sameNet, v56, "", ""},
      {"same net 5.7", sameNet, v57,
       "  SPACING 0.2 SAMENET ;\n  SPACING 0.3 SAMENET PGONLY ;\n  SPACING 0.15 SAMENET ;\n", ""},
      {"influence", influence, v56,
       "  SPACING 0.5 RANGE 1.5 2.99 INFLUENCE 0.5 ;\n  SPACING 1 RANGE 3 10000 INFLUENCE 1 ;\n", ""},
      {"influence 5.4", influence, v54,
       "  PITCH 0 ;\n  SPACING 0.5 RANGE 1.5 2.99 INFLUENCE 0.5 ;\n  SPACING 1 RANGE 3 10000 INFLUENCE 1 ;\n", ""},
      {"influence with its stub", [](LefOutLayerTest& t) {
         t.dbu(100);
         // The width parameter becomes a second range, 0 to 0.2, after the influence distance.
         // With a single row there is no next width to end the first range, so it runs to 10000.
         addValue(t.foundry(), 1, qncMinInfluenceSpacing, t.table2({150}, {50}, {50}), {t.param(qncWidth, 20)});
       }, v57, "  SPACING 0.5 RANGE 1.5 10000 INFLUENCE 0.5 RANGE 0 0.2 ;\n", ""},
  };
  expectRules(rows, 1000);
}

// --- spacing tables --------------------------------------------------------------------------

TEST_F(LefOutLayerTest, SpacingTables) {
  // A table without a kind is taken as width by parallel run length. The headers 301 and 501
  // belong to the upper intervals, so the table prints their ends, 0.3 and 0.5, while the 5.4
  // ranges print the begin, 0.301.
  const LayerSetup parallel = [](LefOutLayerTest& t) {
    addValue(t.foundry(), 1, qncMinSpacing, t.table2({0, 301}, {0, 501}, {100, 150, 200, 250}));
  };
  const LayerSetup twoWidths = [](LefOutLayerTest& t) {
    // The lookup is exclusive, so the headers 300 and 500 print unchanged as 0.3 and 0.5. A run
    // length of -1 means no condition, and its width line has no PRL. At 5.6 the form is range
    // pairs, and the run length isn't part of them.
    addValue(t.foundry(), 1, qncMinSpacing,
             t.table2({0, 300}, {-1, 500}, {100, 200, 200, 300}, 100, qncSnapDownExclusiveInterpolateType),
             {t.param(qncSpacingTableKind, 2)});
  };
  const LayerSetup notSquare = [](LefOutLayerTest& t) {
    // Two widths against one column. TWOWIDTHS needs a spacing for each pair of widths, so the
    // table is rejected with a warning, at 5.6 as well, where it would have become ranges.
    addValue(t.foundry(), 1, qncMinSpacing, t.table2({0, 300}, {-1}, {100, 200}, 100),
             {t.param(qncSpacingTableKind, 2)});
  };
  // With the parallel run length table: the running maximum leaves the
  // last row out.
  const LayerSetup influence = [&](LefOutLayerTest& t) {
    // The INFLUENCE table may appear only together with the parallel run length table, so this
    // rule comes along.
    parallel(t);
    // Just the first column is used, 501 printing as 0.5. Its spacings are 100, 150 and 100: the
    // first two rise and are written for widths 0 and 1, and the third isn't above 150, so the row
    // at 2001 gives no line.
    addValue(t.foundry(), 1, qncMinProximitySpacing,
             t.table2({0, 1001, 2001}, {501, 1001}, {100, 200, 150, 300, 100, 150}));
  };
  const std::string invalid = warning(
      50131, "Invalid SPACINGTABLE TWOWIDTHS on layer m1. This SPACINGTABLE will be ignored. Ensure that number of "
             "width are the same than the number of SpacingWidth.");
  const RuleRow rows[] = {
      {"parallel run length", parallel, v56,
       "  SPACINGTABLE\n    PARALLELRUNLENGTH 0 0.5 \n    WIDTH 0 0.1 0.15 \n    WIDTH 0.3 0.2 0.25 ;\n", ""},
      {"parallel run length as thresholds", parallel, v54,
       "  PITCH 0 ;\n  SPACING 0.15 ;\n  SPACING 0.1 LENGTHTHRESHOLD 0.5 ;\n"
       "  SPACING 0.2 LENGTHTHRESHOLD 0.5 RANGE 0.301 10000 ;\n  SPACING 0.25 RANGE 0.301 10000 USELENGTHTHRESHOLD ;\n",
       ""},
      {"empty table", [](LefOutLayerTest& t) { addValue(t.foundry(), 1, qncMinSpacing, t.table2({}, {}, {})); },
       v58, "", ""},
      {"two widths 5.7", twoWidths, v57,
       "  SPACINGTABLE TWOWIDTHS\n    WIDTH 0 0.1 0.2\n    WIDTH 0.3 PRL 0.5 0.2 0.3 ;\n", ""},
      {"two widths 5.6", twoWidths, v56,
       "  SPACING 0.1 ;\n  SPACING 0.2 RANGE 0 0.3 RANGE 0.301 10000 ;\n  SPACING 0.2 RANGE 0.301 10000 RANGE 0 0.3 ;\n"
       "  SPACING 0.3 RANGE 0.301 10000 ;\n",
       ""},
      {"two widths not square 5.7", notSquare, v57, "", invalid},
      {"two widths not square 5.6", notSquare, v56, "", invalid},
      {"influence table", influence, v56,
       "  SPACINGTABLE\n    PARALLELRUNLENGTH 0 0.5 \n    WIDTH 0 0.1 0.15 \n    WIDTH 0.3 0.2 0.25 ;\n"
       "  SPACINGTABLE INFLUENCE\n    WIDTH 0 WITHIN 0.5 SPACING 0.1\n    WIDTH 1 WITHIN 0.5 SPACING 0.15 ;\n",
       ""},
      {"influence table 5.4", influence, v54,
       "  PITCH 0 ;\n  SPACING 0.15 ;\n  SPACING 0.1 LENGTHTHRESHOLD 0.5 ;\n"
       "  SPACING 0.2 LENGTHTHRESHOLD 0.5 RANGE 0.301 10000 ;\n  SPACING 0.25 RANGE 0.301 10000 USELENGTHTHRESHOLD ;\n",
       ""},
      {"influence table under a plain spacing", [](LefOutLayerTest& t) {
         // A plain spacing takes the place of the parallel run length table, which leaves the
         // influence table nothing to go with. It is dropped with a warning, and the plain spacing
         // is still written.
         addInt(t.foundry(), 1, qncMinSpacing, 100);
         addValue(t.foundry(), 1, qncMinProximitySpacing, t.table2({0}, {501}, {100}));
       }, v56, "  SPACING 0.1 ;\n",
       warning(50212, "LAYER m1: Cannot print minProximitySpacing constraint as SPACINGTABLE INFLUENCE statement "
                      "because it can be only printed together with SPACINGTABLE PARALLELRUNLENGTH statement. Use the "
                      "minSpacing constraint to define SPACINGTABLE PARALLELRUNLENGTH statement for the layer and "
                      "translate again.")},
      {"influence table without a row above zero", [&](LefOutLayerTest& t) {
         parallel(t);
         // The one spacing is 0 and so never rises above the start of the running maximum. The
         // INFLUENCE keyword has to be left out with it, without a message.
         addValue(t.foundry(), 1, qncMinProximitySpacing, t.table2({0}, {501}, {0}));
       }, v57, "  SPACINGTABLE\n    PARALLELRUNLENGTH 0 0.5 \n    WIDTH 0 0.1 0.15 \n    WIDTH 0.3 0.2 0.25 ;\n", ""},
  };
  expectRules(rows, 1000);
}

// --- LEF58 width rules -----------------------------------------------------------------------

namespace {

// Turns each bound into a range that is open upwards, the form whose lower bounds the writer
// prints. The constraint is returned so that a test can change its value afterwards.
qnLayerConstraint* addTable(LefOutLayerTest& t, qnUInt4 type, std::initializer_list<int> bounds,
                            std::initializer_list<qnConstraintParam*> params = {}) {
  return addValue(t.foundry(), 1, type, qnIntRangeArrayValue::create(t.tech, lefDefTest::atLeast(bounds)), params);
}

}  // namespace

TEST_F(LefOutLayerTest, Lef58WidthRules) {
  // The layer is horizontal, so the horizontal width, 40, is the normal WIDTH and the vertical
  // one, 50, is the wrong-direction width. That second width needs the LEF58_WIDTH property, which
  // is expected from 5.7 on.
  const LayerSetup wrongDir = [](LefOutLayerTest& t) {
    addInt(t.defaults, 1, qncMinWidth, 40, {t.param(qncDirection, qncHorizontalSpacingDirectionType)});
    addInt(t.defaults, 1, qncMinWidth, 50, {t.param(qncDirection, qncVerticalSpacingDirectionType)});
  };
  // The first table takes ORTHOGONAL from its parameter. The second has no parameter; it becomes
  // the wrong-direction table because it comes second. Both share one property string, which is
  // also written at 5.6, unlike the wrong-direction width.
  const LayerSetup bothTables = [](LefOutLayerTest& t) {
    addTable(t, qncWidthTable, {100, 200, 300}, {t.boolParam(qncOrthogonal, true)});
    addTable(t, qncWidthTable, {120});
  };
  const RuleRow rows[] = {
      {"wrong direction width 5.8", wrongDir, v58,
       "  WIDTH 0.04 ;\n  PROPERTY LEF58_WIDTH \"WIDTH 0.05 WRONGDIRECTION ;\" ;\n", ""},
      {"wrong direction width 5.7", wrongDir, v57,
       "  WIDTH 0.04 ;\n  PROPERTY LEF58_WIDTH \"WIDTH 0.05 WRONGDIRECTION ;\" ;\n", ""},
      {"wrong direction width 5.6", wrongDir, v56, "  WIDTH 0.04 ;\n", ""},
      {"both width tables", bothTables, v58,
       "  PROPERTY LEF58_WIDTHTABLE \"WIDTHTABLE 0.1 0.2 0.3 ORTHOGONAL ; WIDTHTABLE 0.12 WRONGDIRECTION ;\" ;\n", ""},
      {"both width tables 5.6", bothTables, v56,
       "  PROPERTY LEF58_WIDTHTABLE \"WIDTHTABLE 0.1 0.2 0.3 ORTHOGONAL ; WIDTHTABLE 0.12 WRONGDIRECTION ;\" ;\n", ""},
      {"one width table", [](LefOutLayerTest& t) { addTable(t, qncWidthTable, {100}); }, v57,
       "  PROPERTY LEF58_WIDTHTABLE \"WIDTHTABLE 0.1 ;\" ;\n", ""},
      {"span lengths", [](LefOutLayerTest& t) {
         // The two optional lengths are added after the list in a fixed order, the orthogonal one
         // first. The row below has neither and ends after its single bound.
         addTable(t, qncSpanLengthTable, {500, 1000, 2000},
                  {t.param(qncOrthogonalLength, 300), t.param(qncExceptOtherSpan, 400)});
       }, v58, "  PROPERTY LEF58_SPANLENGTHTABLE \"SPANLENGTHTABLE 0.5 1 2 ORTHOGONAL 0.3 EXCEPTOTHERSPAN 0.4 ;\" ;\n", ""},
      {"plain span lengths", [](LefOutLayerTest& t) { addTable(t, qncSpanLengthTable, {500}); }, v58,
       "  PROPERTY LEF58_SPANLENGTHTABLE \"SPANLENGTHTABLE 0.5 ;\" ;\n", ""},
  };
  expectRules(rows, 1000);
}

// The wrong-direction table alone has no line: the property's first
// statement is the preferred-direction one.
TEST_F(LefOutLayerTest, WrongDirectionTableAloneIsNotWritten) {
  m1();
  // Kept so that it can be emptied further down. It has to be created first, since the position
  // decides which table is the preferred-direction one.
  qnLayerConstraint* first = addTable(*this, qncWidthTable, {100});
  addTable(*this, qncWidthTable, {120});
  // A first table that the look-up does not take: an empty range list.
  first->setValue(qnIntRangeArrayValue::create(tech, qnIntRangeArray()));
  EXPECT_EQ(rules(v58), "");
}

TEST_F(LefOutLayerTest, Lef58TypeDefinedOnce) {
  // Both wells write a LEF58_TYPE property, yet the property may be defined once in the file,
  // however many layers use it.
  layer("nw", 1, qncNWellMaterial);
  layer("pw", 2, qncPWellMaterial);
  const std::string text = file(v58);
  const std::string def = "  LAYER LEF58_TYPE STRING ;\n";
  // Has to stop the test if it fails: without a first match the position is npos, and npos + 1
  // wraps to 0, so the next search would start from the beginning of the text.
  ASSERT_NE(text.find(def), std::string::npos) << text;
  EXPECT_EQ(text.find(def, text.find(def) + 1), std::string::npos) << text;
  expectReadsBack("two wells");
}

// A width range without a lower bound ends the export with the platform's
// error, reported.
TEST_F(LefOutLayerTest, WidthRangeWithoutLowerBoundEndsTheExport) {
  m1();
  qnIntRangeArray ranges;
  // A less-than range has an upper bound only, and a width table prints lower bounds, so the
  // writer has no number to take from it.
  ranges.append(qnIntRange(qncLessThanRangeType, 0, 100));
  addValue(foundry(), 1, qncWidthTable, qnIntRangeArrayValue::create(tech, ranges));
  options.version = v58;
  LefOut57 w(out.adapter);
  // Nothing escapes from the run, because the export catches the error itself. The failure shows
  // in the result, in the printed message and in the file, which stops before END LIBRARY.
  EXPECT_EQ(run(w), 0u) << thrownText;
  EXPECT_NE(result, 0);
  EXPECT_NE(printed().find("This range has no lower bound."), std::string::npos);
  EXPECT_EQ(written().find("END LIBRARY"), std::string::npos);
}

// --- every construct in every version --------------------------------------------------------

TEST_F(LefOutLayerTest, EveryVersionReadsBack) {
  // One technology with as many constructs as fit together, rebuilt for every version. Rules that
  // exclude each other are spread over four metal layers, since one layer has one spacing style.
  const auto build = [&] {
    fresh();
    dbu(1000);
    // The layers are numbered 1 to 9 in the order of the blocks, and the rules refer to these
    // numbers.
    layer("nw", 1, qncNWellMaterial);
    addInt(foundry(), 1, qncMinWidth, 500);
    layer("poly", 2, qncPolyMaterial);
    qnStringProp::create(qnPhysicalLayer::find(tech, 2u), "LEF58_TYPE", "TYPE POLYROUTING ;");
    layer("imp", 3, qncNImplantMaterial);
    addInt(foundry(), 3, qncMinWidth, 200);
    addInt(foundry(), 3, qncMinArea, 50000);
    layer("cut0", 4, qncCutMaterial);
    addInt(defaults, 4, qncMinWidth, 70);
    qnFloatProp::create(qnPhysicalLayer::find(tech, 4u), "RESISTANCE", 10.5f);
    qnPhysicalLayer* metal = layer("m1", 5, qncMetalMaterial);
    addInt(defaults, 5, qncMinWidth, 70);
    addInt(foundry(), 5, qncMinWidth, 60);
    addInt(defaults, 5, qncMinWireExtension, 50);
    addInt(foundry(), 5, qncMinArea, 20000);
    addInt(foundry(), 5, qncMaxWidth, 5000);
    addInt(defaults, 5, qncMinDiagWidth, 80);
    addInt(foundry(), 5, qncMinDiagSpacing, 90);
    addInt(foundry(), 5, qncMinDiagEdgeLength, 100);
    addInt(foundry(), 5, qncMinFillActiveSpacing, 300);
    addInt(foundry(), 5, qncMinProtrusionWidth, 100, {param(qncLength, 500), param(qncWidth, 200)});
    addInt(defaults, 5, qncVerticalTrackPitch, 140);
    addInt(defaults, 5, qncHorizontalTrackPitch, 140);
    addInt(defaults, 5, qncDiag45TrackPitch, 200);
    addInt(defaults, 5, qncDiag135TrackPitch, 210);
    addInt(defaults, 5, qncVerticalTrackOffset, 70);
    addInt(defaults, 5, qncHorizontalTrackOffset, 95);
    // The inclusive run length table of m1. It comes out as a SPACINGTABLE from 5.5 and as
    // LENGTHTHRESHOLD lines before, and it is also what allows the INFLUENCE table further down.
    addValue(foundry(), 5, qncMinSpacing, table2({0, 301}, {0, 501}, {100, 150, 200, 250}));
    addInt(foundry(), 5, qncMinSpacing, 200, {param(qncSameNet, 1)});
    addInt(foundry(), 5, qncMinEndOfLineSpacing, 100,
           {param(qncWidth, 80), param(qncDistance, 50), param(qncParallelEdgeSpace, 60),
            param(qncParallelEdgeWithin, 70), param(qncParallelEdgeCount, 2)});
    addInt(foundry(), 5, qncMinNotchSpacing, 100, {param(qncNotchLength, 200)});
    addInt(foundry(), 5, qncMinEndOfNotchSpacing, 100,
           {param(qncNotchLength, 200), param(qncEndOfNotchWidth, 50), param(qncNotchSpacing, 60)});
    addInt(foundry(), 5, qncMinSameNetSpacing, 150);
    addValue(foundry(), 5, qncMinProximitySpacing, table2({0, 1001}, {501, 1001}, {100, 200, 150, 300}));
    qnFloatProp::create(metal, "RESISTANCE", 0.075f);
    qnFloatProp::create(metal, "CAPACITANCE", 0.000225f);
    qnFloatProp::create(metal, "EDGECAPACITANCE", 0.5f);
    qnIntProp::create(metal, "CAPMULTIPLIER", 2);
    qnIntProp::create(metal, "HEIGHT", 1500);
    qnIntProp::create(metal, "THICKNESS", 350);
    qnIntProp::create(metal, "SHRINKAGE", 10);
    // A property the writer has no statement for; it is expected as a PROPERTY line in every
    // version.
    qnIntProp::create(metal, "weight", 3);
    // A second minimum width for m1, told from the plain 70 by its direction. The layer is
    // horizontal, so the vertical 90 is the wrong-direction width.
    addInt(defaults, 5, qncMinWidth, 90, {param(qncDirection, qncVerticalSpacingDirectionType)});
    addValue(foundry(), 5, qncWidthTable, qnIntRangeArrayValue::create(tech, lefDefTest::atLeast({70, 140})),
             {boolParam(qncOrthogonal, true)});
    addValue(foundry(), 5, qncWidthTable, qnIntRangeArrayValue::create(tech, lefDefTest::atLeast({90})));
    addValue(foundry(), 5, qncSpanLengthTable, qnIntRangeArrayValue::create(tech, lefDefTest::atLeast({500, 1000})),
             {param(qncOrthogonalLength, 300), param(qncExceptOtherSpan, 400)});
    layer("m2", 6, qncMetalMaterial, qncVerticalPrefRoutingDir);
    // The two-widths table needs a layer of its own because m1 already has a run length table. The
    // influence spacing beside it gives the INFLUENCE lines.
    addValue(foundry(), 6, qncMinSpacing, table2({0, 300}, {-1, 500}, {100, 200, 200, 300}, 100,
                                                 qncSnapDownExclusiveInterpolateType),
             {param(qncSpacingTableKind, 2)});
    addValue(foundry(), 6, qncMinInfluenceSpacing, table2({1500, 3000}, {500, 1000}, {500, 500, 500, 1000}));
    layer("m3", 7, qncMetalMaterial);
    // The 1-D table forces plain SPACING lines in all versions, so its middle range, 0.3 to 0.499,
    // is expected in every column.
    addValue(foundry(), 7, qncMinSpacing, table1({{0, 100}, {300, 150}, {500, 200}}));
    layer("m4", 8, qncMetalMaterial, qncVerticalPrefRoutingDir);
    // Kind 1 is the other width-by-width form. It shares the RANGE pairs up to 5.6 with the table
    // of m2, and from 5.7 it is told apart by the blank and tab after the width.
    addValue(foundry(), 8, qncMinSpacing, table2({0, 301}, {0, 301}, {100, 200, 200, 300}, 100),
             {param(qncSpacingTableKind, 1)});
    layer("diff", 9, qncDiffMaterial);
  };
  // Which statements each version has.
  const struct {
    const char* text;
    // One flag for each version, 5.3 first. A false is checked as strictly as a true: the
    // statement must then be absent from the whole file.
    bool in[6];
  } statements[] = {
      {"LAYER nw\n", {false, false, false, false, true, true}},
      {"PROPERTY LEF58_TYPE \"TYPE NWELL ;\" ;", {false, false, false, false, true, true}},
      {"PROPERTY LEF58_WIDTH \"WIDTH 0.5 ;\" ;", {false, false, false, false, true, true}},
      {"LAYER poly\n  TYPE ROUTING ;", {false, false, false, false, true, true}},
      {"LAYER poly\n  TYPE MASTERSLICE ;", {true, true, true, true, false, false}},
      {"LAYER imp\n", {false, false, true, true, true, true}},
      {"LAYER cut0\n  TYPE CUT ;\nEND cut0\n", {true, true, true, false, false, false}},
      {"LAYER cut0\n  TYPE CUT ;\n  WIDTH 0.07 ;\n  RESISTANCE 10.5 ;\nEND cut0\n", {false, false, false, true, true, true}},
      {"LAYER imp\n  TYPE IMPLANT ;\n  WIDTH 0.2 ;\n  AREA 0.05 ;\nEND imp\n", {false, false, true, true, true, true}},
      {"MINWIDTH 0.06 ;", {false, false, true, true, true, true}},
      {"WIREEXTENSION 0.05 ;", {true, true, true, true, true, true}},
      {"FILLACTIVESPACING 0.3 ;", {false, true, true, true, true, true}},
      {"PROTRUSIONWIDTH 0.1 LENGTH 0.5 WIDTH 0.2 ;", {false, false, true, true, true, true}},
      {"DIAGPITCH 0.21 0.2 ;", {false, false, false, true, true, true}},
      {"PITCH 0.14 ;", {true, true, true, false, false, false}},
      {"PITCH 0.14 0.14 ;", {false, false, false, true, true, true}},
      {"OFFSET 0.07 0.095 ;", {false, false, false, true, true, true}},
      {"SPACINGTABLE\n    PARALLELRUNLENGTH", {false, false, true, true, true, true}},
      {"LENGTHTHRESHOLD", {true, true, false, false, false, false}},
      {"SPACINGTABLE INFLUENCE", {false, false, true, true, true, true}},
      {"LEF57_SPACING", {false, false, false, true, false, false}},
      {"ENDOFLINE 0.08 WITHIN 0.05 PARALLELEDGE", {false, false, false, true, true, true}},
      {"NOTCHLENGTH", {false, false, false, false, true, true}},
      {"SAMENET ;", {false, false, false, false, true, true}},
      {"SPACINGTABLE TWOWIDTHS\n    WIDTH 0 0.1", {false, false, false, false, true, true}},
      {"SPACING 0.2 RANGE 0 0.3 RANGE 0.301 10000 ;", {true, true, true, true, false, false}},
      {"INFLUENCE 0.5 ;", {true, true, true, true, true, true}},
      {"SPACING 0.15 RANGE 0.3 0.499 ;", {true, true, true, true, true, true}},
      {"SPACINGTABLE TWOWIDTHS\n    WIDTH 0 \t", {false, false, false, false, true, true}},
      {"PROPERTY LEF58_WIDTH \"WIDTH 0.09 WRONGDIRECTION ;\" ;", {false, false, false, false, true, true}},
      {"PROPERTY LEF58_WIDTHTABLE \"WIDTHTABLE 0.07 0.14 ORTHOGONAL ; WIDTHTABLE 0.09 WRONGDIRECTION ;\" ;",
       {true, true, true, true, true, true}},
      {"PROPERTY LEF58_SPANLENGTHTABLE \"SPANLENGTHTABLE 0.5 1 ORTHOGONAL 0.3 EXCEPTOTHERSPAN 0.4 ;\" ;",
       {true, true, true, true, true, true}},
      {"PROPERTY weight 3 ;", {true, true, true, true, true, true}},
      {"CAPMULTIPLIER 2 ;", {true, true, true, true, true, true}},
      {"LAYER diff\n  TYPE MASTERSLICE ;\n  PROPERTY LEF58_TYPE \"TYPE DIFFUSION ;\" ;",
       {false, false, false, false, true, true}},
  };
  for (LefDefVersionEnum v : kVersions) {
    // Built again each time, since reading back and writing must not let one version's result
    // colour the next.
    build();
    const std::string text = file(v);
    // Searches the whole file and not one block, so a text that several layers could give says
    // only that at least one of them gave it. Where the layer matters, the text starts with its
    // LAYER line.
    for (const auto& s : statements)
      EXPECT_EQ(text.find(s.text) != std::string::npos, s.in[v]) << s.text << " at " << name(v) << "\n" << text;
    // Rules that a version has no statement for are left out silently; none of them may cause a
    // warning.
    EXPECT_EQ(printed(), "") << name(v);
    expectReadsBack(name(v));
  }
}
