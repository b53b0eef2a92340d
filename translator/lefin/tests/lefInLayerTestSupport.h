// Helpers of the layer reader's tests: a reader that records its rule steps
// by name instead of running them, an import that makes it for each LAYER
// statement and records the layer hooks, each kind's steps as the log shows
// them, and a fixture that reads back the rules stored on a layer.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "lefInRulesText.h"
#include "lefInTestSupport.h"

namespace lefInTest {

// Records every rule step by name instead of running it; the frame's own
// steps (properties, direction) run after being recorded.
template <class Base>
class RecordingLayer : public Base {
 public:
  RecordingLayer(qnLefDef::LefIn& in, std::string& logIn) : Base(in), log(logIn) {}

#define QN_LEF_LAYER_STEP(name, params) \
  void name params override { log += " " #name; }
#define QN_LEF_LAYER_FRAME_STEP(name, params) \
  void name params override {                 \
    log += " " #name;                         \
    Base::name();                             \
  }
#define QN_LEF_LAYER_LEF58_STEP(name, params) \
  void name params override { log += " " #name; }
#include "qnLefIn/lefInLayerSteps.inc"
#undef QN_LEF_LAYER_STEP
#undef QN_LEF_LAYER_FRAME_STEP
#undef QN_LEF_LAYER_LEF58_STEP

  void parseOtherMaterialLayer() override { log += " other"; }
  void parseOverlapLayer() override {
    log += " overlap";
    Base::parseOverlapLayer();
  }

  std::string& log;
};

// Each statement's steps under its index, from the reader of the options'
// data model; the layer hooks as "<hook> <layer> '<type>';".
class RecordingLefIn : public TestLefIn {
 public:
  using TestLefIn::TestLefIn;
  qnLefDef::LefInLayer* getLefInLayer() override {
    lefInLayer.reset();
    std::string& log = logs[std::to_string(logs.size())];
    const unsigned dataModel = lefInOptions()->dataModel;
    if (dataModel < 2)
      lefInLayer = std::make_unique<RecordingLayer<qnLefDef::LefInLayer>>(*this, log);
    else if (dataModel <= 3)
      lefInLayer = std::make_unique<RecordingLayer<qnLefDef::LefInLayerDM2>>(*this, log);
    else
      lefInLayer = std::make_unique<RecordingLayer<qnLefDef::LefInLayerDM4>>(*this, log);
    return lefInLayer.get();
  }
  void postCreatePhysicalLayer(Quillon_4::qnPhysicalLayer* layer, const char* type) override {
    hooks += "created " + name(layer) + " '" + type + "';";
  }
  void postProcessExistingLayer(Quillon_4::qnPhysicalLayer* layer, const char* type) override {
    hooks += "existing " + name(layer) + " '" + type + "';";
  }
  void postProcessOverlaplLayer(const Quillon_4::qnString& layerName) override {
    hooks += "overlap " + qnTechTest::str(layerName) + ";";
  }

  std::map<std::string, std::string> logs;  // by statement index
  std::string hooks;

 private:
  static std::string name(const Quillon_4::qnPhysicalLayer* layer) {
    Quillon_4::qnString text;
    layer->getName(text);
    return qnTechTest::str(text);
  }
};

inline constexpr char kMasterslice[] = " parseProperties parseLef58MastersliceWidth parseLef58MastersliceSpacing";
inline constexpr char kImplant[] =
    " parseProperties parseMinWidth parseImplantSpacing parseImplantSpacingSimple parseArea";
inline constexpr char kRouting[] =
    " parseProperties parseLef58RoutingLayerWidth parseLef58RoutingWidthTables processSpanLengthTables parsePitch"
    " parseDiagPitch parseOffset parseRoutingWidth parseMinWidth parseMaxWidth parseDiagWidth parseMinStep"
    " parseMinSize parseArea parseMinEnclosedArea parseProtrusionWidth parseSpacing parseSpacingEndOfLine"
    " parseSpacingNotchLength parseSpacingEndOfNotchWidth parseSpacingSameNet parseSpacingInfluence"
    " parseSpacingTable parseSpacingTableInfluence parseSpacingTableTwoWidths parseDiagSpacing"
    " parseDiagMinEdgeLength parseDirection parseWireExt parseMinCut parseMinProtrusionCut parseEnclosureMetal"
    " parseCutSpacingLayerMetal parseRes parseCap parseHeight parseThickness parseShrinkage parseCapMul"
    " parseEdgeCap parseDensity parseFill parseAntenna parseAntenna56P parseACCurDen parseDCCurDen";
inline constexpr char kCut[] =
    " parseProperties parseCutSpacing parseCutSpacingCenterToCenter parseCutSpacingLayer parseCutSpacingLayerMetal"
    " parseCutSpacingAdjacentCuts parseCutSpacingArea parseCutSpacingParallelOverlap parseCutSpacingTable"
    " parseArraySpacing parseWidth parseEnclosure parsePreferEnclosure parseACCurDen parseDCCurDen parseAntenna"
    " parseAntenna56P parseCutRes";

// Reads LAYER statements and looks at what the saved technology holds.
class LayerRulesFixture : public LefInFixture {
 protected:
  // The two lines every rule fixture starts with.
  static std::string header(unsigned dbu) {
    return "VERSION 5.8 ;\nUNITS DATABASE MICRONS " + std::to_string(dbu) + " ; END UNITS\n";
  }
  // One line per constraint on the layer (lefInRulesText.h), then per
  // property and current density of it, each ended by a newline, as the
  // library's saved technology holds them; "no layer" when it has none.
  static std::string stored(const char* layerName, const char* libName = "mylib") {
    return held(savedTech(libName), layerName);
  }
  // The same lines as the technology holds them now.
  static std::string held(const qnTech* tech, const char* layerName) {
    const qnPhysicalLayer* layer = tech ? qnPhysicalLayer::find(tech, layerName) : nullptr;
    if (!layer) return "no layer";
    const RulesText rules(tech);
    std::string out;
    for (const std::string& line : rules.onLayer(layer->getNumber())) out += line + "\n";
    for (const std::string& line : layerValues(layer)) out += line + "\n";
    return out;
  }
  // "<layer>:" and the lines `held` gives, for each layer in the
  // technology's order.
  static std::string allLayers(const qnTech* tech) {
    const RulesText rules(tech);
    std::string out;
    qnIter<qnLayer> layers(tech->getLayers());
    while (const qnLayer* l = layers.getNext()) {
      out += qnTechTest::str(l->getName()) + ":\n";
      for (const std::string& line : rules.onLayer(l->getNumber())) out += line + "\n";
      for (const std::string& line : layerValues(l)) out += line + "\n";
    }
    return out;
  }
};

}  // namespace lefInTest
