// The layer section: the layers in mask-number order and the OVERLAP block;
// a layer's block by material and version, with its steps in order, its
// LEF58_TYPE and stored properties, and the LEF58 width rules that travel
// as properties.
#include "qnLefOut/lefOutLayer.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "qnLefIn/lefLayerWidthPropParsers.h"
#include "qnLefOut/lefOut.h"

namespace qnLefDef {

using namespace Quillon_4;

// --- the section -----------------------------------------------------------------------------

// Layers without a mask number first, then by mask number, each in the
// technology's order: one sort instead of a walk per mask number, so the
// work stays linear in the layers. Imported layers carry consecutive mask
// numbers in file order, so a round trip keeps the order.
void LefOut::writeLayers() {
  std::vector<qnPhysicalLayer*> layers;
  qnIter<qnLayer> all(tech->getLayers());
  while (qnLayer* l = all.getNext())
    if (l->getType() == qncPhysicalLayerType) layers.push_back(static_cast<qnPhysicalLayer*>(l));
  // A missing mask number becomes -1 in a signed type, which puts it below mask number 0. Layers
  // with the masks 2, none and 0 come out as none, 0, 2.
  const auto rank = [](const qnPhysicalLayer* l) {
    const qnUInt4 mask = l->getMaskNumber();
    return mask == qnPhysicalLayer::noMaskNumber ? -1LL : static_cast<long long>(mask);
  };
  // The sort has to be the stable one: std::sort promises no order for layers of equal rank, such
  // as several without a mask number.
  std::stable_sort(layers.begin(), layers.end(),
                   [&](const qnPhysicalLayer* a, const qnPhysicalLayer* b) { return rank(a) < rank(b); });
  for (qnPhysicalLayer* l : layers) writeLayer(l);
  writeOverlapLayer();
}

void LefOut::writeLayer(qnPhysicalLayer* layer) {
  // Each layer gets a new writer, because layerName and ownLef58Type belong to a single block.
  // With a shared writer, write would keep the previous layer's name and a set type flag would
  // leak into later blocks. The caller owns what getLefOutLayer returns, so it is deleted here.
  const std::unique_ptr<LefOutLayer> writer(getLefOutLayer());
  writer->write(layer);
}

// Written straight through LefOut without a LefOutLayer, as no database layer is read for it. It
// follows the real layers and is printed even if there are none.
void LefOut::writeOverlapLayer() {
  const char* name = overlapLayerName;
  output("LAYER %s\n", name);
  incIndent();
  output("TYPE OVERLAP ;\n");
  decIndent();
  output("END %s\n\n", name);
}

// --- the block -------------------------------------------------------------------------------

void LefOutLayer::write(qnPhysicalLayer* l) {
  layer = l;
  // A name that is already set is kept and used for both the LAYER and the END line. Otherwise the
  // database name is taken.
  if (layerName.isEmpty()) layer->getName(layerName);
  initSpacingStyle();
  const LefDefVersionEnum v = lefOut.getVersion();
  // The version tests in this switch drop the whole layer and not just a statement: a well layer
  // has no block below 5.7, and an implant layer has none below 5.5.
  switch (static_cast<int>(layer->getMaterial())) {
    case qncNWellMaterial:
    case qncPWellMaterial:
      if (v >= cLefDefVersion57) writeMasterslice();
      break;
    case qncNDiffMaterial:
    case qncPDiffMaterial:
    case qncContactlessMetalMaterial:
    case qncDiffMaterial:
      writeMasterslice();
      break;
    case qncNImplantMaterial:
    case qncPImplantMaterial:
      if (v >= cLefDefVersion55) writeImplant();
      break;
    case qncPolyMaterial:
      writePolyLayer();
      break;
    case qncCutMaterial:
      writeCut();
      break;
    case qncMetalMaterial:
      writeRouting();
      break;
    default:
      break;  // no LEF TYPE for it
  }
}

// A poly layer always gets exactly one block. It is a ROUTING block only if both the version and
// the layer allow it, else a MASTERSLICE one.
void LefOutLayer::writePolyLayer() {
  if (lefOut.getVersion() >= cLefDefVersion57 && lefOut.isPolyRoutingLayer(layer))
    writePolyRouting();
  else
    writeMasterslice();
}

// Raises the indentation that endBlock lowers again, so a block writer must call both and print
// all its statements in between.
void LefOutLayer::beginBlock(const char* type) {
  lefOut.output("LAYER %s\n", static_cast<const char*>(layerName));
  lefOut.incIndent();
  lefOut.output("TYPE %s ;\n", type);
}

void LefOutLayer::endBlock() {
  lefOut.decIndent();
  lefOut.output("END %s\n\n", static_cast<const char*>(layerName));
}

void LefOutLayer::writeRouting() {
  beginBlock("ROUTING");
  writeRoutingConstraints();
  writeProperties();
  writeRoutingLef58WidthProperties();
  writeRoutingLef58WidthTableProperties();
  writeRoutingLef58SpanLengthTableProperties();
  endBlock();
}

// Differs from writeRouting by the LEF58_TYPE line, which has to come before writeProperties:
// writeLef58Type sets ownLef58Type, and writeProperties reads it to decide whether a stored
// LEF58_TYPE is left out.
void LefOutLayer::writePolyRouting() {
  beginBlock("ROUTING");
  writeRoutingConstraints();
  writeLef58Type("TYPE POLYROUTING");
  writeProperties();
  writeRoutingLef58WidthProperties();
  writeRoutingLef58WidthTableProperties();
  writeRoutingLef58SpanLengthTableProperties();
  endBlock();
}

void LefOutLayer::writeCut() {
  beginBlock("CUT");
  writeCutSpacing();
  // The steps inside this test are skipped together below 5.6, so an older cut block goes from its
  // spacing straight to the antenna statements.
  if (lefOut.getVersion() >= cLefDefVersion56) {
    writeWidth();
    writeEnclosure("BELOW", 1);
    writeEnclosure("ABOVE", 1);
    writeEnclosure("BELOW", 0);
    writeEnclosure("ABOVE", 0);
    writeCutRes();
    writeParallelViaSpacing();
    writeArraySpacing();
  }
  writeAntenna();
  writeACCurDen();
  writeDCCurDen();
  writeProperties();
  endBlock();
}

void LefOutLayer::writeImplant() {
  beginBlock("IMPLANT");
  writeImplantData();
  writeFoundryWidth();
  writeImplantSpacing();
  writeArea();
  writeProperties();
  endBlock();
}

void LefOutLayer::writeImplantSpacing() {
  writeImplantSpacingSimple();
  writeImplantSpacingLayer();
}

void LefOutLayer::writeMasterslice() {
  beginBlock("MASTERSLICE");
  writeMastersliceData();
  // The type text may be empty. Then no line is printed and ownLef58Type stays unset, so a
  // LEF58_TYPE stored on the layer can still come out through writeProperties.
  writeLef58Type(getLef58TypePropVal());
  writeProperties();
  // A width of 0 or less counts as none. The semicolon inside the quotes ends the LEF58 rule and
  // the one after them ends the PROPERTY statement.
  const int width = lefOut.getMastersliceLef58Width(layer);
  if (width > 0 && lefOut.getVersion() >= cLefDefVersion57 && lefOut.isMasterSliceWellOrDiffLayer(layer))
    lefOut.output("PROPERTY LEF58_WIDTH \"WIDTH %s ;\" ;\n", uu(width).c_str());
  endBlock();
}

// Returns the rule text without its semicolon, which writeLef58Type adds. The well types need no
// version test here because write drops those layers below 5.7, while diffusion and contactless
// metal layers are written for older versions too and must test it.
qnString LefOutLayer::getLef58TypePropVal() {
  const bool from57 = lefOut.getVersion() >= cLefDefVersion57;
  switch (static_cast<int>(layer->getMaterial())) {
    case qncNWellMaterial:
      return "TYPE NWELL";
    case qncPWellMaterial:
      return "TYPE PWELL";
    case qncDiffMaterial:
      return from57 ? "TYPE DIFFUSION" : "";
    case qncContactlessMetalMaterial:
      return from57 ? "TYPE MEOL" : "";
    default:
      return "";
  }
}

void LefOutLayer::writeLef58Type(const qnString& value) {
  if (value.isEmpty()) return;
  // Must be set before writeProperties runs for the same block.
  ownLef58Type = true;
  lefOut.output("PROPERTY LEF58_TYPE \"%s ;\" ;\n", static_cast<const char*>(value));
}

// Writes the part that metal and poly routing layers share. The version tests are nested, so the
// 5.6 steps come on top of the 5.5 ones: at 5.5 a layer gets writeMinStep but not writeDiagPitch,
// and at 5.4 it gets neither.
void LefOutLayer::writeRoutingConstraints() {
  const LefDefVersionEnum v = lefOut.getVersion();
  writeDirection();
  writePitch();
  writeWidth();
  writeOffset();
  writeArea();
  writeSpacing();
  writeSpacingInfluence();
  writeSpacingInfluenceTable();
  writeWireExt();
  writeMinCut();
  if (v >= cLefDefVersion55) {
    writeMinProtrusionCut();
    writeMinWidth();
    writeMaxWidth();
    writeMinStep();
    writeProtrusionWidth();
    writeMinEnclosedArea();
    if (v >= cLefDefVersion56) {
      writeMinSize();
      writeDiagPitch();
      writeDiagWidth();
      writeDiagSpacing();
      writeDiagMinEdgeLength();
      writeEndOfLineSpacing();
    }
  }
  writeRes();
  writeCap();
  writeHeight();
  writeThickness();
  writeShrinkage();
  writeCapMul();
  writeEdgeCap();
  writeDensity();
  writeFill();
  writeAntenna();
  writeACCurDen();
  writeDCCurDen();
}

void LefOutLayer::writeDirection() {
  switch (lefOut.getLayerDirection(layer)) {
    case qncVerticalPrefRoutingDir:
      lefOut.output("DIRECTION VERTICAL ;\n");
      return;
    case qncHorizontalPrefRoutingDir:
      lefOut.output("DIRECTION HORIZONTAL ;\n");
      return;
    case qncDiag45PrefRoutingDir:
      lefOut.output("DIRECTION DIAG45 ;\n");
      return;
    case qncDiag135PrefRoutingDir:
      lefOut.output("DIRECTION DIAG135 ;\n");
      return;
    default:
      // A ROUTING layer must state a DIRECTION, so a layer without a usable one is reported and
      // written as HORIZONTAL. Leaving the line out would make the block incomplete.
      lefOut.warn(LefDefError(50104, layerName));
      lefOut.output("DIRECTION HORIZONTAL ;\n");
  }
}

// From 5.7 a block that writes its own LEF58_TYPE line leaves out the stored
// one: a poly routing layer read from 5.6 carries it, and two lines would
// make a re-export differ.
void LefOutLayer::writeProperties() {
  const bool skipType = ownLef58Type && lefOut.getVersion() >= cLefDefVersion57;
  lefOut.writeProperties(layer, cLayerObjectType, skipType ? "LEF58_TYPE" : nullptr);
}

// Puts up to two rule texts into one property value. Texts A and B become "A ; B ;", one alone
// becomes "A ;", and if both are null or empty nothing is printed.
void LefOutLayer::writeProperty(const char* name, const char* text1, const char* text2) {
  const bool has1 = text1 && *text1;
  const bool has2 = text2 && *text2;
  if (has1 && has2)
    lefOut.output("PROPERTY %s \"%s ; %s ;\" ;\n", name, text1, text2);
  else if (has1 || has2)
    lefOut.output("PROPERTY %s \"%s ;\" ;\n", name, has1 ? text1 : text2);
}

// --- LEF58 width rules -----------------------------------------------------------------------

void LefOutLayer::writeRoutingLef58WidthProperties() {
  const int width = lefOut.getWrongDirRoutingWidth(layer, 0);
  if (width <= 0 || lefOut.getVersion() < cLefDefVersion57) return;
  // The import's parser class is used in the other direction here: its fields are filled by hand
  // and print turns them into the rule text. The two table printers below work the same way.
  LefLayerWidthPropParser parser(nullptr);
  // The cast keeps the fraction: a width of 150 at 1000 units per micron gives 0.15, where a
  // division of whole numbers would give 0.
  parser.width = static_cast<double>(width) / lefOut.dbuPerUU;
  parser.wrongDirection = 1;
  writeProperty("LEF58_WIDTH", parser.print().c_str(), "");
}

namespace {

// The chosen one of the layer's two constraints of the kind.
qnLayerConstraint* directionConstraint(LefOut& lefOut, qnPhysicalLayer* layer, qnLayerConstraintTypeEnum type,
                                       int wrongDir) {
  // Both pointers start as null, so a constraint that is not found can come back as null, and the
  // table printers test for that.
  qnLayerConstraint* first = nullptr;
  qnLayerConstraint* second = nullptr;
  lefOut.getDirectionConstraint(layer, qnLayerConstraintDef::get(type), first, second);
  return wrongDir ? second : first;
}

// The lower bounds of the ranges in microns; a range without one throws
// the platform's 153.
std::vector<double> lowerBounds(const qnIntRangeArray& ranges, unsigned dbuPerUU) {
  // Each range is reduced to its lower end, because the LEF58 tables list single values. Ranges
  // that begin at 100, 200 and 400 become 0.1, 0.2 and 0.4 at 1000 units per micron.
  std::vector<double> values;
  values.reserve(ranges.getNumElements());
  for (unsigned i = 0; i < ranges.getNumElements(); ++i)
    values.push_back(static_cast<double>(ranges[i].getLowerBound()) / dbuPerUU);
  return values;
}

// The first parameter with the wanted definition decides. If it has no value, or one of another
// class, the result is null and the search does not go on. A result that is not null therefore has
// a value that callers can cast to the class they asked for.
const qnConstraintParam* paramOf(const qnConstraint* c, qnConstraintParamTypeEnum type, qnUInt4 valueType) {
  qnConstraintParamArray params;
  c->getParams(params);
  const qnConstraintParamDef* def = qnConstraintParamDef::get(type);
  for (unsigned i = 0; i < params.getNumElements(); ++i)
    if (params[i]->getDef() == def)
      return params[i]->getValue() && params[i]->getValue()->getType() == valueType ? params[i] : nullptr;
  return nullptr;
}

}  // namespace

// An empty text means there is no table to write, either because the layer has no ranges for this
// direction or because the constraint behind them is not found. A missing orthogonal parameter
// does not prevent the table; the parser then keeps its own initial setting.
std::string LefOutLayer::printRoutingLef58WidthTable(int wrongDir) {
  const qnIntRangeArray* ranges = lefOut.getRoutingWidthTable(layer, wrongDir);
  if (!ranges) return "";
  LefLayerWidthTablePropParser parser(nullptr);
  parser.wrongDirection = wrongDir;
  parser.widths = lowerBounds(*ranges, lefOut.dbuPerUU);
  const qnLayerConstraint* c = directionConstraint(lefOut, layer, qncWidthTable, wrongDir);
  if (!c) return "";
  if (const qnConstraintParam* p = paramOf(c, qncOrthogonal, qncBooleanValueType))
    parser.orthogonal = static_cast<const qnBooleanValue*>(p->getValue())->get() ? 1 : 0;
  return parser.print();
}

std::string LefOutLayer::printRoutingLef58SpanLengthTable(int wrongDir) {
  const qnIntRangeArray* ranges = lefOut.getSpanLengthTable(layer, wrongDir);
  if (!ranges) return "";
  LefLayerSpanTablePropParser parser(nullptr);
  parser.wrongDirection = wrongDir;
  parser.spanLengths = lowerBounds(*ranges, lefOut.dbuPerUU);
  const qnLayerConstraint* c = directionConstraint(lefOut, layer, qncSpanLengthTable, wrongDir);
  if (!c) return "";
  // Held as a double so that the integer lengths below keep their fractions: 50 at 1000 units per
  // micron gives 0.05.
  const double units = lefOut.dbuPerUU;
  if (const qnConstraintParam* p = paramOf(c, qncOrthogonalLength, qncIntValueType))
    parser.orthogonalLength = static_cast<const qnIntValue*>(p->getValue())->get() / units;
  if (const qnConstraintParam* p = paramOf(c, qncExceptOtherSpan, qncIntValueType))
    parser.exceptOtherSpan = static_cast<const qnIntValue*>(p->getValue())->get() / units;
  return parser.print();
}

// The wrong-direction table is never written alone.
void LefOutLayer::writeRoutingLef58WidthTableProperties() {
  const std::string first = printRoutingLef58WidthTable(0);
  if (first.empty()) return;
  const std::string second = printRoutingLef58WidthTable(1);
  // Both directions share one property, with the wrong-direction table second. If that text is
  // empty, writeProperty writes the first alone.
  writeProperty("LEF58_WIDTHTABLE", first.c_str(), second.c_str());
}

// Follows the same rule as the width tables: without a table for the first direction, nothing is
// written for the other.
void LefOutLayer::writeRoutingLef58SpanLengthTableProperties() {
  const std::string first = printRoutingLef58SpanLengthTable(0);
  if (first.empty()) return;
  const std::string second = printRoutingLef58SpanLengthTable(1);
  writeProperty("LEF58_SPANLENGTHTABLE", first.c_str(), second.c_str());
}

// --- helpers ---------------------------------------------------------------------------------

qnConstraintGroup* LefOutLayer::foundry() const { return lefOut.getFoundryRules(); }

// Looks in the given group for this layer's rule and treats a soft one as absent, so a caller gets
// a hard rule or null and need not ask again.
const qnLayerConstraint* LefOutLayer::hardRule(const qnConstraintGroup* group, qnLayerConstraintTypeEnum type) const {
  const qnLayerConstraint* c = qnLayerConstraint::find(group, layer->getNumber(), qnLayerConstraintDef::get(type), 1);
  return c && c->isHard() ? c : nullptr;
}

// value is touched only on success, so a default set by the caller survives a false return. A rule
// that holds another class of value, such as a table, counts as not found.
bool LefOutLayer::hardInt(const qnConstraintGroup* group, qnLayerConstraintTypeEnum type, int& value) const {
  const qnLayerConstraint* c = hardRule(group, type);
  if (!c || !c->getValue() || c->getValue()->getType() != qncIntValueType) return false;
  value = static_cast<const qnIntValue*>(c->getValue())->get();
  return true;
}

bool LefOutLayer::intParam(const qnConstraint* c, qnConstraintParamTypeEnum type, int& value) {
  const qnConstraintParam* p = paramOf(c, type, qncIntValueType);
  if (!p) return false;
  value = static_cast<const qnIntValue*>(p->getValue())->get();
  return true;
}

bool LefOutLayer::hasParam(const qnConstraint* c, qnConstraintParamTypeEnum type, qnUInt4 valueType) {
  return paramOf(c, type, valueType) != nullptr;
}

// Success and content are separate here: the return value says whether the parameter exists as a
// Boolean, and value says what it holds. A stored false still returns true.
bool LefOutLayer::boolParam(const qnConstraint* c, qnConstraintParamTypeEnum type, bool& value) {
  const qnConstraintParam* p = paramOf(c, type, qncBooleanValueType);
  if (!p) return false;
  value = static_cast<const qnBooleanValue*>(p->getValue())->get();
  return true;
}

std::string LefOutLayer::uu(long long dbu, bool g11) const {
  // The text is copied into the returned string. The object that LefOut::uu returns is gone after
  // this statement, so a bare pointer into it would dangle.
  return lefOut.uu(dbu, g11 ? LefDefNumber::cG11 : LefDefNumber::cG).c_str();
}

// This is 10000 microns in database units, such as 20000000 at 2000 per micron. The LL constant
// makes the product a long long, so it does not wrap at 32 bits.
long long LefOutLayer::openEnd() const { return 10000LL * lefOut.dbuPerUU; }

// Asking for a LefOut57 here ties this writer, with its native 5.7 statements, to an exporter of
// that class.
LefOutLayer57::LefOutLayer57(LefOut57& lefOut) : LefOutLayer(lefOut) {}

}  // namespace qnLefDef
