/*
 * Turns what the LEF reader hands to its callbacks into plain text, so a test can compare a whole
 * read with one expected string. setTechnologyCallbacks empties the shared transcript and
 * registers the recorders, which must happen before the read. During the read each recorder
 * appends one line to the transcript, and the describe overloads build the text for vias, via
 * rules, nondefault rules and spacings. The nondefault overload calls the via and spacing ones for
 * its nested objects. The order of the parts within a line is fixed here, not by the order in the
 * input.
 */
#include "lefTechnologyTranscript.hpp"

#include "lefLayerDump.hpp"
#include "lefTestSupport.hpp"
#include "lefrReader.hpp"

namespace LefDefParser {

// Shared by the recorders below and by the fixture, which empties it before each case and compares
// it after the read. The recorders only append.
std::string technologyTranscript;

namespace {

using lefLayerDump::add;

// " prop name=value(type)", numbers with their text: " prop name=1.5:1.5(R)".
template <class Object>
void addProperties(std::string& text, const Object& object, int count, double (Object::*number)(int) const) {
  for (int i = 0; i < count; ++i) {
    // A number is printed twice, as the converted value and as its text, so a wrong conversion
    // shows even when the text is right. Text "1.50" of type R gives "1.5:1.50(R)".
    if (object.propIsNumber(i)) {
      add(text, " prop %s=%g:%s(%c)", object.propName(i), (object.*number)(i), object.propValue(i), object.propType(i));
    } else {
      add(text, " prop %s=%s(%c)", object.propName(i), object.propValue(i), object.propType(i));
    }
  }
}

template <class T>
int record(lefrCallbackType_e, T* object, void*) {
  // T selects the describe overload, so a new object type needs its own overload declared in the
  // header before it can be registered with this recorder. The newline ends the entry here because
  // describe returns text without one.
  technologyTranscript += describe(*object) + "\n";
  return 0;
}

int recordIRDrop(lefrCallbackType_e, lefiIRDrop* table, void*) {
  std::string text = std::string("irdrop ") + table->name();
  // Each pair is printed as "value1,value2" after a blank. A table without values leaves only its
  // name on the line.
  for (int i = 0; i < table->numValues(); ++i) add(text, " %g,%g", table->value1(i), table->value2(i));
  technologyTranscript += text + "\n";
  return 0;
}

int recordMinFeature(lefrCallbackType_e, lefiMinFeature* feature, void*) {
  add(technologyTranscript, "minfeature %g %g\n", feature->one(), feature->two());
  return 0;
}

int recordMaxStackVia(lefrCallbackType_e, lefiMaxStackVia* stack, void*) {
  add(technologyTranscript, "maxviastack %d", stack->maxStackVia());
  // The line is built piece by piece in the transcript itself, so the newline has to wait until
  // the optional range is in. A limit of 4 gives "maxviastack 4", or "maxviastack 4 range m1 m7"
  // with a range.
  if (stack->hasMaxStackViaRange())
    add(technologyTranscript, " range %s %s", stack->maxStackViaBottomLayer(), stack->maxStackViaTopLayer());
  technologyTranscript += "\n";
  return 0;
}

int recordDielectric(lefrCallbackType_e, double value, void*) {
  add(technologyTranscript, "dielectric %g\n", value);
  return 0;
}

int recordMark(lefrCallbackType_e kind, void* data, void*) {
  // One recorder serves several begin and end callbacks whose data differ in type. The pointer is
  // therefore only tested for null and never read.
  technologyTranscript += std::string(lefKindName(kind)) + (data ? " with data\n" : "\n");
  return 0;
}

}  // namespace

void setTechnologyCallbacks() {
  technologyTranscript.clear();
  lefrSetViaCbk(record<lefiVia>);
  lefrSetViaRuleCbk(record<lefiViaRule>);
  lefrSetNonDefaultCbk(record<lefiNonDefault>);
  lefrSetSpacingCbk(record<lefiSpacing>);
  // The begin and end marks are recorded too, so the transcript shows which entries lie between
  // them and in what order the reader made the calls.
  lefrSetSpacingBeginCbk(recordMark);
  lefrSetSpacingEndCbk(recordMark);
  lefrSetIRDropBeginCbk(recordMark);
  lefrSetIRDropCbk(recordIRDrop);
  lefrSetIRDropEndCbk(recordMark);
  lefrSetMinFeatureCbk(recordMinFeature);
  lefrSetMaxStackViaCbk(recordMaxStackVia);
  lefrSetDielectricCbk(recordDielectric);
}

std::string lefFile(const std::string& version, const std::string& body) {
  std::string head = "VERSION " + version + " ;\n";
  // The versions are compared as text, character by character, which orders them correctly as long
  // as each part has one digit: "5.5" sorts below "5.6", "5.8" does not.
  if (version < "5.6") head += "NAMESCASESENSITIVE ON ;\nBUSBITCHARS \"[]\" ;\nDIVIDERCHAR \"/\" ;\n";
  return head + body + "END LIBRARY\n";
}

std::string describe(const lefiVia& via) {
  std::string text = std::string("via ") + via.name();
  if (via.hasDefault()) text += " DEFAULT";
  if (via.hasGenerated()) text += " GENERATED";
  if (via.hasResistance()) add(text, " resistance %g", via.resistance());
  // The point and the orientation belong to the foreign cell, so they are looked at only when
  // there is one.
  if (via.hasForeign()) {
    text += std::string(" foreign ") + via.foreign();
    if (via.hasForeignPnt()) add(text, " at %g,%g", via.foreignX(), via.foreignY());
    if (via.hasForeignOrient()) add(text, " orient %d", via.foreignOrient());
  }
  if (via.hasTopOfStack()) text += " TOPOFSTACKONLY";
  for (int i = 0; i < via.numLayers(); ++i) {
    text += std::string(" layer ") + via.layerName(i);
    // The number before the colon is the colour mask, printed whatever its value: mask 1 gives "
    // rect 1:0,0,2,2".
    for (int j = 0; j < via.numRects(i); ++j) {
      add(text, " rect %d:%g,%g,%g,%g", via.rectColorMask(i, j), via.xl(i, j), via.yl(i, j), via.xh(i, j),
          via.yh(i, j));
    }
    for (int j = 0; j < via.numPolygons(i); ++j) {
      lefiGeomPolygon polygon = via.getPolygon(i, j);
      add(text, " polygon %d:", via.polyColorMask(i, j));
      // Points are separated by one blank, with none before the first, as in " polygon 0:0,0 4,0
      // 4,4".
      for (int k = 0; k < polygon.numPoints; ++k) add(text, "%s%g,%g", k ? " " : "", polygon.x[k], polygon.y[k]);
    }
  }
  // The parameters of a rule-based via come as one group. Enclosures are printed bottom x, bottom
  // y, top x, top y. The optional parts after it have their own tests and do not depend on this
  // one.
  if (via.hasViaRule()) {
    add(text, " viarule %s cut %g,%g layers %s %s %s spacing %g,%g enclosure %g,%g,%g,%g", via.viaRuleName(),
        via.xCutSize(), via.yCutSize(), via.botMetalLayer(), via.cutLayer(), via.topMetalLayer(), via.xCutSpacing(),
        via.yCutSpacing(), via.xBotEnc(), via.yBotEnc(), via.xTopEnc(), via.yTopEnc());
  }
  if (via.hasRowCol()) add(text, " rowcol %d,%d", via.numCutRows(), via.numCutCols());
  if (via.hasOrigin()) add(text, " origin %g,%g", via.xOffset(), via.yOffset());
  if (via.hasOffset())
    add(text, " offset %g,%g,%g,%g", via.xBotOffset(), via.yBotOffset(), via.xTopOffset(), via.yTopOffset());
  if (via.hasCutPattern()) text += std::string(" pattern ") + via.cutPattern();
  addProperties(text, via, via.numProperties(), &lefiVia::propNumber);
  return text;
}

std::string describe(const lefiViaRule& rule) {
  std::string text = std::string("viarule ") + rule.name();
  if (rule.hasGenerate()) text += " GENERATE";
  if (rule.hasDefault()) text += " DEFAULT";
  for (int i = 0; i < rule.numLayers(); ++i) {
    const lefiViaRuleLayer* layer = rule.layer(i);
    text += std::string(" layer ") + layer->name();
    if (layer->isHorizontal()) text += " HORIZONTAL";
    if (layer->isVertical()) text += " VERTICAL";
    if (layer->hasEnclosure()) add(text, " enclosure %g,%g", layer->enclosureOverhang1(), layer->enclosureOverhang2());
    // The range is written with a dash, minimum first: " width 0.2-1.5".
    if (layer->hasWidth()) add(text, " width %g-%g", layer->widthMin(), layer->widthMax());
    if (layer->hasRect()) add(text, " rect %g,%g,%g,%g", layer->xl(), layer->yl(), layer->xh(), layer->yh());
    if (layer->hasSpacing()) add(text, " spacing %g,%g", layer->spacingStepX(), layer->spacingStepY());
    if (layer->hasResistance()) add(text, " resistance %g", layer->resistance());
    if (layer->hasOverhang()) add(text, " overhang %g", layer->overhang());
    if (layer->hasMetalOverhang()) add(text, " metaloverhang %g", layer->metalOverhang());
  }
  for (int i = 0; i < rule.numVias(); ++i) text += std::string(" via ") + rule.viaName(i);
  addProperties(text, rule, rule.numProps(), &lefiViaRule::propNumber);
  return text;
}

std::string describe(const lefiNonDefault& rule) {
  std::string text = std::string("nondefault ") + rule.name();
  if (rule.hasHardspacing()) text += " HARDSPACING";
  for (int i = 0; i < rule.numLayers(); ++i) {
    text += std::string(" layer ") + rule.layerName(i);
    if (rule.hasLayerWidth(i)) add(text, " width %g", rule.layerWidth(i));
    if (rule.hasLayerDiagWidth(i)) add(text, " diagwidth %g", rule.layerDiagWidth(i));
    if (rule.hasLayerSpacing(i)) add(text, " spacing %g", rule.layerSpacing(i));
    if (rule.hasLayerWireExtension(i)) add(text, " wireextension %g", rule.layerWireExtension(i));
    if (rule.hasLayerResistance(i)) add(text, " rpersq %g", rule.layerResistance(i));
    if (rule.hasLayerCapacitance(i)) add(text, " cpersqdist %g", rule.layerCapacitance(i));
    if (rule.hasLayerEdgeCap(i)) add(text, " edgecap %g", rule.layerEdgeCap(i));
  }
  // Vias and spacings defined inside the rule are printed in full, in braces. A change to the
  // format of either overload therefore changes the expected nondefault lines as well. The usevia
  // and useviarule entries below are names only.
  for (int i = 0; i < rule.numVias(); ++i) text += " {" + describe(*rule.viaRule(i)) + "}";
  for (int i = 0; i < rule.numSpacingRules(); ++i) text += " {" + describe(*rule.spacingRule(i)) + "}";
  for (int i = 0; i < rule.numUseVia(); ++i) text += std::string(" usevia ") + rule.viaName(i);
  for (int i = 0; i < rule.numUseViaRule(); ++i) text += std::string(" useviarule ") + rule.viaRuleName(i);
  for (int i = 0; i < rule.numMinCuts(); ++i) add(text, " mincuts %s %d", rule.cutLayerName(i), rule.numCuts(i));
  addProperties(text, rule, rule.numProps(), &lefiNonDefault::propNumber);
  return text;
}

std::string describe(const lefiSpacing& spacing) {
  std::string text;
  // This text serves both a spacing reported by its own callback and one nested in a nondefault
  // rule.
  add(text, "spacing %s %s %g", spacing.name1(), spacing.name2(), spacing.distance());
  if (spacing.hasStack()) text += " STACK";
  return text;
}

}  // namespace LefDefParser
