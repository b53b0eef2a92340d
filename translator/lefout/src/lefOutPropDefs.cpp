// The property definitions of a run, collected from every object the file
// will hold and from the rules the layer writers carry as properties, and
// the PROPERTY statements of an object.
#include "qnLefOut/lefOut.h"

#include <iterator>

#include "qnDesign.h"

namespace qnLefDef {

using namespace Quillon_4;

namespace {

// Layer properties that the layer writer writes as statements of their own.
constexpr const char* kLayerStatementProps[] = {"RESISTANCE", "CAPACITANCE", "HEIGHT",         "THICKNESS",
                                                "SHRINKAGE",  "CAPMULTIPLIER", "EDGECAPACITANCE"};
// Design properties that the macro writer turns into CLASS and FOREIGN.
constexpr const char* kMacroStatementProps[] = {"CORNER", "FOREIGNVIEW", "CLASS"};
// The layer rules of the 5.7 and 5.8 writers that they write from the
// constraints themselves.
constexpr const char* kLef58RuleProps[] = {"LEF58_WIDTH", "LEF58_WIDTHTABLE", "LEF58_SPANLENGTHTABLE"};

// The terms the macro writer writes as pins.
constexpr int kPinTerms = 0x102;

template <std::size_t N>
bool isOneOf(const qnString& name, const char* const (&names)[N]) {
  for (const char* n : names)
    if (name == n) return true;
  return false;
}

bool holds(const qnString& text, char c) { return text.index(c) != text.getLength(); }

bool hasValueOf(const qnConstraintParam* p, qnUInt4 valueType) {
  return p && p->getValue() && p->getValue()->getType() == valueType;
}

// The rules the 5.6 layer writers write as LEF57_ properties when they hold
// a hard integer value.
struct HardRuleProp {
  qnLayerConstraintTypeEnum type;
  const char* name;
};
constexpr HardRuleProp kLef57HardRules[] = {{qncMinParallelViaSpacing, "LEF57_SPACING"},
                                            {qncMinStepMaxEdges, "LEF57_MINSTEP"},
                                            {qncMinEndOfLineSpacing, "LEF57_SPACING"},
                                            {qncMinArrayCutSpacing, "LEF57_ARRAYSPACING"}};

// The antenna extensions, by the parameter and the value class it must hold.
struct AntennaProp {
  qnConstraintParamTypeEnum param;
  qnUInt4 valueType;
  const char* name;
};
constexpr AntennaProp kLef57AntennaProps[] = {
    {qncAntennaCumRoutingPlusCut, qncBooleanValueType, "LEF57_ANTENNACUMROUTINGPLUSCUT"},
    {qncAntennaGatePlusDiff, qncFltValueType, "LEF57_ANTENNAGATEPLUSDIFF"},
    {qncAntennaAreaMinusDiff, qncFltValueType, "LEF57_ANTENNAAREAMINUSDIFF"},
    {qncAntennaAreaDiffReduce, qncFlt1DTblValueType, "LEF57_ANTENNAAREADIFFREDUCEPWL"}};

}  // namespace

void LefOut::addProps(const qnObject* object, LefDefObjectType kind) {
  qnIter<qnProp> props(object->getProps());
  while (qnProp* p = props.getNext()) addProp(p, kind);
}

void LefOut::initPropDefs() {
  // Each run defines what it writes: an earlier run's definitions would
  // carry that run's LIBRARY values into this file.
  clearProps();
  LefOutOptions* o = lefOutOptions();
  if (o->outputTech) initPropDefsTech();
  if (o->outputCells) initPropDefsCells();
  if (!o->outputTech) return;
  const LefDefVersionEnum version = getVersion();
  if (version == cLefDefVersion56)
    initPropDefs56Plus();
  else if (version >= cLefDefVersion57)
    initPropDefs57Plus();
  if (version < cLefDefVersion57) initPropDefsLef58Tables();
}

void LefOut::initPropDefsTech() {
  if (qnDMData::exists(lib)) {
    if (qnDMData* data = qnDMData::open(lib, 'r')) {
      try {
        qnIter<qnProp> props(data->getProps());
        while (qnProp* p = props.getNext())
          if (!(p->getName() == "techLibName")) addProp(p, cLibraryObjectType);
      } catch (...) {
        data->close();
        throw;
      }
      data->close();
    }
  }
  initLayerPropDefs();
  qnIter<qnViaDef> vias(tech->getViaDefs());
  while (qnViaDef* via = vias.getNext()) addProps(via, cViaObjectType);
  qnIter<qnViaSpec> specs(tech->getViaSpecs());
  while (qnViaSpec* spec = specs.getNext()) addProps(spec, cViaRuleObjectType);
  qnIter<qnConstraintGroup> groups(tech->getConstraintGroups());
  while (qnConstraintGroup* group = groups.getNext()) addProps(group, cNonDefaultRuleObjectType);
}

void LefOut::initLayerPropDefs() {
  qnIter<qnLayer> layers(tech->getLayers());
  while (qnLayer* layer = layers.getNext()) {
    qnIter<qnProp> props(layer->getProps());
    while (qnProp* p = props.getNext())
      if (!isOneOf(p->getName(), kLayerStatementProps)) addProp(p, cLayerObjectType);
  }
}

void LefOut::initPropDefsCells() {
  for (qnDesign* d : designs) initPropDefsCell(d);
}

void LefOut::initPropDefsCell(qnDesign* design) {
  qnIter<qnProp> props(design->getProps());
  while (qnProp* p = props.getNext())
    if (!isOneOf(p->getName(), kMacroStatementProps)) addProp(p, cMacroObjectType);
  qnBlock* top = design->getTopBlock();
  if (!top) return;
  qnIter<qnTerm> terms(top->getTerms(kPinTerms));
  while (qnTerm* term = terms.getNext()) addProps(term, cPinObjectType);
}

qnSimpleConstraintTypeEnum LefOut::getCumAntennaType(qnPhysicalLayer* layer) {
  const qnMaterialEnum material = layer->getMaterial();
  if (material == qncMetalMaterial || (material == qncPolyMaterial && isPolyRoutingLayer(layer)))
    return qncCumulativeMetalAntenna;
  return qncCumulativeCutAntenna;
}

bool LefOut::hasFoundryRules(const qnConstraintDef* def) {
  return def && !getFoundryRules()->getConstraints(def).isEmpty();
}

void LefOut::initPropDefs56Plus() {
  qnConstraintGroup* foundry = getFoundryRules();
  const qnLayerConstraintDef* ratioDef = qnLayerConstraintDef::get(qncAntennaRatio);
  const bool anyRatio = hasFoundryRules(ratioDef);
  const qnLayerConstraintDef* hardRuleDefs[std::size(kLef57HardRules)];
  bool anyHardRule[std::size(kLef57HardRules)];
  for (std::size_t i = 0; i < std::size(kLef57HardRules); ++i) {
    hardRuleDefs[i] = qnLayerConstraintDef::get(kLef57HardRules[i].type);
    anyHardRule[i] = hasFoundryRules(hardRuleDefs[i]);
  }
  const qnConstraint* metalCumulative =
      qnSimpleConstraint::find(foundry, qnSimpleConstraintDef::get(qncCumulativeMetalAntenna), 0);
  const qnConstraint* cutCumulative =
      qnSimpleConstraint::find(foundry, qnSimpleConstraintDef::get(qncCumulativeCutAntenna), 0);
  qnIter<qnLayer> layers(tech->getLayers());
  while (qnLayer* l = layers.getNext()) {
    if (l->getType() != qncPhysicalLayerType) continue;
    auto* layer = static_cast<qnPhysicalLayer*>(l);
    const qnUInt4 number = layer->getNumber();
    for (std::size_t i = 0; i < std::size(kLef57HardRules); ++i) {
      if (!anyHardRule[i]) continue;
      const qnLayerConstraint* c = qnLayerConstraint::find(foundry, number, hardRuleDefs[i], 1);
      if (c && c->isHard() && c->getValue() && c->getValue()->getType() == qncIntValueType)
        addLayerStringProp(kLef57HardRules[i].name);
    }
    // The extensions sit on the layer's ratios and on the cumulative ratios
    // the layer writer chooses for it; what counts is that they are there.
    const qnConstraint* antennas[] = {
        anyRatio ? qnLayerConstraint::find(foundry, number, ratioDef, 0) : nullptr,
        getCumAntennaType(layer) == qncCumulativeMetalAntenna ? metalCumulative : cutCumulative};
    for (const qnConstraint* c : antennas) {
      if (!c) continue;
      for (const AntennaProp& ext : kLef57AntennaProps)
        if (hasValueOf(findParam(c, qnConstraintParamDef::get(ext.param)), ext.valueType)) addLayerStringProp(ext.name);
    }
  }
  const qnConstraintParamDef* lengthDef = qnConstraintParamDef::get(qncLength);
  const qnConstraintParamDef* extraCutDef = qnConstraintParamDef::get(qncExtraCutDistance);
  qnIter<qnConstraint> enclosures(foundry->getConstraints(qnLayerPairConstraintDef::get(qncMinDualExtension)));
  while (qnConstraint* c = enclosures.getNext()) {
    const qnValue* v = c->getValue();
    const qnUInt4 type = v ? static_cast<qnUInt4>(v->getType()) : 0;
    if (type != qncDualIntValueType && type != qncDualInt1DTblValueType && type != qncIntDualIntArrayTblValueType)
      continue;
    if (hasValueOf(findParam(c, lengthDef), qncIntValueType) || hasValueOf(findParam(c, extraCutDef), qncIntValueType)) {
      addLayerStringProp("LEF57_ENCLOSURE");
      return;
    }
  }
}

int LefOut::isMasterSliceWellOrDiffLayer(qnPhysicalLayer* layer) {
  const qnMaterialEnum material = layer->getMaterial();
  return (material == qncNWellMaterial || material == qncPWellMaterial || material == qncDiffMaterial) &&
         getVersion() > cLefDefVersion56;
}

int LefOut::getMastersliceLef58Width(qnPhysicalLayer* layer) {
  const qnLayerConstraint* c =
      qnLayerConstraint::find(getFoundryRules(), layer->getNumber(), qnLayerConstraintDef::get(qncMinWidth), 1);
  return c && c->getValue() && c->getValue()->getType() == qncIntValueType
             ? static_cast<const qnIntValue*>(c->getValue())->get()
             : 0;
}

void LefOut::initPropDefs58Type() {
  qnIter<qnLayer> layers(tech->getLayers());
  while (qnLayer* l = layers.getNext()) {
    if (l->getType() != qncPhysicalLayerType) continue;
    auto* layer = static_cast<qnPhysicalLayer*>(l);
    const qnMaterialEnum m = layer->getMaterial();
    // Every layer the layer writer gives a LEF58_TYPE line: wells,
    // diffusion and MEOL as masterslice types, poly routing layers.
    if (m == qncNWellMaterial || m == qncPWellMaterial || m == qncDiffMaterial || m == qncContactlessMetalMaterial ||
        (m == qncPolyMaterial && isPolyRoutingLayer(layer))) {
      addLayerStringProp("LEF58_TYPE");
      return;
    }
  }
}

void LefOut::initPropDefs57Plus() {
  initPropDefs58Type();
  const bool anyWidthTable = hasFoundryRules(qnLayerConstraintDef::get(qncWidthTable));
  const bool anySpanTable = hasFoundryRules(qnLayerConstraintDef::get(qncSpanLengthTable));
  qnIter<qnLayer> layers(tech->getLayers());
  while (qnLayer* l = layers.getNext()) {
    if (l->getType() != qncPhysicalLayerType) continue;
    auto* layer = static_cast<qnPhysicalLayer*>(l);
    if (isMasterSliceWellOrDiffLayer(layer) && getMastersliceLef58Width(layer) > 0) {
      addLayerStringProp("LEF58_WIDTH");
      continue;
    }
    if (!isRoutingLayer(layer)) continue;
    if (getWrongDirRoutingWidth(layer, 0) > 0) addLayerStringProp("LEF58_WIDTH");
    if (anyWidthTable && getRoutingWidthTable(layer, 0)) addLayerStringProp("LEF58_WIDTHTABLE");
    if (anySpanTable && getSpanLengthTable(layer, 0)) addLayerStringProp("LEF58_SPANLENGTHTABLE");
  }
}

// Below 5.7 only metal layers are written as routing layers.
void LefOut::initPropDefsLef58Tables() {
  const bool anyWidthTable = hasFoundryRules(qnLayerConstraintDef::get(qncWidthTable));
  const bool anySpanTable = hasFoundryRules(qnLayerConstraintDef::get(qncSpanLengthTable));
  if (!anyWidthTable && !anySpanTable) return;
  qnIter<qnLayer> layers(tech->getLayers());
  while (qnLayer* l = layers.getNext()) {
    if (l->getType() != qncPhysicalLayerType) continue;
    auto* layer = static_cast<qnPhysicalLayer*>(l);
    if (layer->getMaterial() != qncMetalMaterial || !isRoutingLayer(layer)) continue;
    if (anyWidthTable && getRoutingWidthTable(layer, 0)) addLayerStringProp("LEF58_WIDTHTABLE");
    if (anySpanTable && getSpanLengthTable(layer, 0)) addLayerStringProp("LEF58_SPANLENGTHTABLE");
  }
}

void LefOut::writeProperties(qnObject* object, LefDefObjectType kind) { writeProperties(object, kind, nullptr); }

void LefOut::writeProperties(qnObject* object, LefDefObjectType kind, const char* skipName) {
  const bool lef58Rules = getVersion() >= cLefDefVersion57;
  qnIter<qnProp> props(object->getProps());
  while (qnProp* p = props.getNext()) {
    const qnString& name = p->getName();
    if (lef58Rules && isOneOf(name, kLef58RuleProps)) continue;
    if (skipName && name == skipName) continue;
    if (!findProp(name, kind)) continue;
    const char* text = name;
    switch (p->getType()) {
      case qncStringPropType: {
        const qnString& value = static_cast<const qnStringProp*>(p)->getValue();
        // A quote would end the string early. A '#' inside the quotes is
        // text, not a comment, and is written.
        if (holds(value, '"')) break;
        output("PROPERTY %s \"%s\" ;\n", text, static_cast<const char*>(value));
        break;
      }
      // A range's text holds its bounds too, which would read back as
      // three words: its value stands alone, as a value's definition holds
      // the bounds.
      case qncIntRangePropType:
        output("PROPERTY %s %d ;\n", text, static_cast<const qnIntRangeProp*>(p)->getValue());
        break;
      // Reals as many digits as reading them back needs.
      case qncFloatPropType:
        output("PROPERTY %s %s ;\n", text, LefDefNumber::real(static_cast<const qnFloatProp*>(p)->getValue()).c_str());
        break;
      case qncFloatRangePropType:
        output("PROPERTY %s %s ;\n", text,
               LefDefNumber::real(static_cast<const qnFloatRangeProp*>(p)->getValue()).c_str());
        break;
      case qncDoublePropType:
        output("PROPERTY %s %s ;\n", text,
               LefDefNumber::real(static_cast<const qnDoubleProp*>(p)->getValue()).c_str());
        break;
      case qncDoubleRangePropType:
        output("PROPERTY %s %s ;\n", text,
               LefDefNumber::real(static_cast<const qnDoubleRangeProp*>(p)->getValue()).c_str());
        break;
      case qncIntPropType:
        output("PROPERTY %s %d ;\n", text, static_cast<const qnIntProp*>(p)->getValue());
        break;
      default:
        break;  // LEF has no definition for this kind
    }
  }
}

}  // namespace qnLefDef
