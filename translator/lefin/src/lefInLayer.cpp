// The layer reader frame: the layer's kind, its physical layer, the per-kind
// step sequences, properties, direction and the overlap layer. The rule steps
// that a rule reader fills live in its file; the others read nothing yet.
#include "qnLefIn/lefInLayer.h"

#include <climits>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "lefInLayerUpdate.h"
#include "lefiLayer.hpp"
#include "qnLefIn/lefIn.h"
#include "qnLefIn/lefInPropParser.h"

using namespace Quillon_4;
using LefDefParser::lefiLayer;

namespace qnLefDef {

namespace {

// The number does not fix how a message is delivered. That is chosen where it is used: the
// LefDefError is thrown, or handed to lefIn.error, lefIn.warn or lefIn.info.
enum LefInLayerMsgId : unsigned {
  cPropNotDefinedLayer = cPropNotDefined,
  cOverlapLayerExists = 50029,
  cLayerTypeNotSupported = 50030,
  cSyntaxNotSupported = 50119,
  cRefDirectionConflict = 50127,
  cRefDirectionNotSet = 50128,
  cNoDirection = 50158,
  cRefDirectionKept = 50164,
  cDiagonalDirectionForProp = 50184,
  cMissingForProp = 50185
};

// One row per LEF58 type. parse() compares the text exactly, so case matters, and takes the
// material of the row that matches.
struct Lef58Material {
  const char* lef58Type;
  qnMaterialEnum material;
};

// LEF58 types of MASTERSLICE layers that keep the layer; others drop it.
const Lef58Material kMastersliceTypes[] = {
    {"NWELL", qncNWellMaterial},
    {"PWELL", qncPWellMaterial},
    {"DIFFUSION", qncDiffMaterial},
    {"MEOL", qncContactlessMetalMaterial},
};

// Exact, case-sensitive lookup. Null or unknown text gives qncNotApplicablePrefRoutingDir, so a
// caller needs no null check of its own.
qnPrefRoutingDirEnum lefDirection(const char* text) {
  static const struct {
    const char* text;
    qnPrefRoutingDirEnum dir;
  } kDirections[] = {
      {"HORIZONTAL", qncHorizontalPrefRoutingDir},
      {"VERTICAL", qncVerticalPrefRoutingDir},
      {"DIAG45", qncDiag45PrefRoutingDir},
      {"DIAG135", qncDiag135PrefRoutingDir},
  };
  for (const auto& d : kDirections)
    if (text && std::strcmp(text, d.text) == 0) return d.dir;
  return qncNotApplicablePrefRoutingDir;
}

// Tells a layer that already carries a direction from one where it was left open; the two excluded
// values both count as open.
bool isLefDirection(qnPrefRoutingDir d) {
  return d != qncNotApplicablePrefRoutingDir && d != qncNonePrefRoutingDir;
}

}  // namespace

LefInLayer::LefInLayer(LefIn& lefInIn) : lefIn(lefInIn) {}
LefInLayer::~LefInLayer() = default;

// Returns an empty string, not null, before parse() has set the layer and for a statement without
// TYPE, so callers can pass the result straight to strcmp.
const char* LefInLayer::typeText() const { return lefLayer && lefLayer->hasType() ? lefLayer->type() : ""; }

const char* LefInLayer::getLefLayerName() const { return lefLayer->name(); }

// Entry point for one LAYER statement. It picks the material from TYPE and the LEF58 type, then
// runs one step sequence. The material must be set before the sequence starts, because
// createLayer() reads it from the member.
void LefInLayer::parse(lefiLayer* lefLayerIn) {
  lefLayer = lefLayerIn;
  lefLayer->parseLEF58Layer();
  const char* lef58Type = lefLayer->hasLayerType() ? lefLayer->layerType() : nullptr;
  // Destroys the previous layer's processor before the new one is built. Assignment alone would
  // build the new one first, and if that threw, the old layer's processor would stay in place.
  propsProcessor.reset();
  propsProcessor = std::make_unique<LefLayerPropsProcessor>(lefIn.propParserDefs, lefLayer->name(), typeText(),
                                                            lef58Type ? lef58Type : "", lefIn.getLefVersion());
  const std::string type = typeText();
  if (lefLayer->hasType()) {
    if (type == "MASTERSLICE") {
      material = qncPolyMaterial;
      // A plain MASTERSLICE is taken as poly, which dispatch() sends to the masterslice sequence.
      if (!lef58Type) return dispatch();
      for (const Lef58Material& m : kMastersliceTypes)
        if (std::strcmp(lef58Type, m.lef58Type) == 0) {
          material = m.material;
          return parseMastersliceLayer();
        }
      // A LEF58 type outside the table, for example "FOO", ends here: the sequence for other
      // material is empty, so no physical layer is made.
      material = qncOtherMaterial;
      return parseOtherMaterialLayer();
    }
    if (type == "IMPLANT") {
      material = qncNImplantMaterial;
      return parseImplantLayer();
    }
    if (type == "ROUTING") {
      material = qncMetalMaterial;
      // No LEF58 type, or MIMCAP, keeps metal; POLYROUTING changes the material to poly; any other
      // type drops the layer. The poly case must call parseRoutingLayer() directly, since
      // dispatch() would send poly to the masterslice sequence and the routing rules would not be
      // read.
      if (lef58Type && std::strcmp(lef58Type, "POLYROUTING") == 0) {
        material = qncPolyMaterial;
      } else if (lef58Type && std::strcmp(lef58Type, "MIMCAP") != 0) {
        material = qncOtherMaterial;
        return parseOtherMaterialLayer();
      }
      return parseRoutingLayer();
    }
    if (type == "CUT") {
      material = qncCutMaterial;
      return parseCutLayer();
    }
    if (type == "OVERLAP") return parseOverlapLayer();
    throw LefDefError(cLayerTypeNotSupported, lefLayer->name(), type.c_str());
  }
  // Without TYPE the kind can only come from a layer of that name already in the technology. If
  // there is none, or the overwrite option is set, the statement is refused by a throw before
  // anything is created.
  const qnPhysicalLayer* existing = lefIn.findLayer(qnString(lefLayer->name()));
  if (!existing || lefIn.lefInOptions()->overwrite) throw LefDefError(cLayerTypeNotSupported, lefLayer->name(), "");
  material = existing->getMaterial();
  dispatch();
}

// Chooses the sequence from the material alone. A material without a case falls out of the switch
// and nothing is read.
void LefInLayer::dispatch() {
  switch (qnMaterialEnum(material)) {
    case qncOtherMaterial:
      return parseOtherMaterialLayer();
    case qncNWellMaterial:
    case qncPWellMaterial:
    case qncNDiffMaterial:
    case qncPDiffMaterial:
    case qncPolyMaterial:
    case qncContactlessMetalMaterial:
    case qncDiffMaterial:
      return parseMastersliceLayer();
    case qncNImplantMaterial:
    case qncPImplantMaterial:
      return parseImplantLayer();
    case qncCutMaterial:
      return parseCutLayer();
    case qncMetalMaterial:
      return parseRoutingLayer();
  }
}

// --- sequences -------------------------------------------------------------------------------

void LefInLayer::parseMastersliceLayer() {
  // The result goes into the member because the steps that follow work on `layer`. Null means the
  // layer must not be touched, so the whole sequence stops.
  if (!(layer = createLayer())) return;
  parseProperties();
  parseLef58MastersliceWidth();
  parseLef58MastersliceSpacing();
}

void LefInLayer::parseImplantLayer() {
  if (!(layer = createLayer())) return;
  parseProperties();
  parseMinWidth();
  parseImplantSpacing();
  parseArea();
}

void LefInLayer::parseRoutingLayer() {
  if (!(layer = createLayer())) return;
  // Registers the number before the steps run; of the sequences here only the routing one does
  // this.
  lefIn.addLayer(layer->getNumber());
  parseProperties();
  // A statement without TYPE can also arrive here, through dispatch(), when its existing layer is
  // metal. Its typeText() is empty, so these three steps are skipped for it.
  if (std::strcmp(typeText(), "ROUTING") == 0) {
    parseLef58RoutingLayerWidth();
    parseLef58RoutingWidthTables();
    processSpanLengthTables();
  }
  parsePitch();
  parseDiagPitch();
  parseOffset();
  parseRoutingWidth();
  parseMinWidth();
  parseMaxWidth();
  parseDiagWidth();
  parseMinStep();
  parseMinSize();
  parseArea();
  parseMinEnclosedArea();
  parseProtrusionWidth();
  parseSpacing();
  parseSpacingEndOfLine();
  parseSpacingNotchLength();
  parseSpacingEndOfNotchWidth();
  parseSpacingSameNet();
  parseSpacingInfluence();
  parseSpacingTable();
  parseSpacingTableInfluence();
  parseSpacingTableTwoWidths();
  parseDiagSpacing();
  parseDiagMinEdgeLength();
  parseDirection();
  parseWireExt();
  parseMinCut();
  parseMinProtrusionCut();
  parseEnclosureMetal();
  parseCutSpacingLayerMetal();
  parseRes();
  parseCap();
  parseHeight();
  parseThickness();
  parseShrinkage();
  parseCapMul();
  parseEdgeCap();
  parseDensity();
  parseFill();
  parseAntenna();
  parseACCurDen();
  parseDCCurDen();
}

void LefInLayer::parseCutLayer() {
  if (!(layer = createLayer())) return;
  parseProperties();
  parseCutSpacing();
  parseCutSpacingCenterToCenter();
  parseCutSpacingLayer();
  parseCutSpacingLayerMetal();
  parseCutSpacingAdjacentCuts();
  parseCutSpacingArea();
  parseCutSpacingParallelOverlap();
  parseCutSpacingTable();
  parseArraySpacing();
  parseWidth();
  parseEnclosure();
  parsePreferEnclosure();
  parseACCurDen();
  parseDCCurDen();
  parseAntenna();
  parseCutRes();
  // These two come last, so that the rules this statement gave the cut layer are already stored
  // and a parked rule can be matched against them. The operator is only used when a target group
  // has to be fetched for a rule without a match.
  moveConstraintsFromLayerBelow(qncMinNumCut, qncOrGroupOperator);
  moveConstraintsFromLayerBelow(qncMinProtrusionNumCut, qncPrecedenceGroupOperator);
}

void LefInLayer::parseOverlapLayer() {
  const qnString name(lefLayer->name());
  const qnString& known = lefIn.overlapLayerName;
  // A second, different name is warned about and then replaces the first, without the
  // post-processing. An empty stored name or a repeat of the same one takes the normal path below.
  // The warning is built before the name is set because `known` refers to the stored name itself,
  // not to a copy.
  if (!known.isEmpty() && !(known == name)) {
    lefIn.warn(LefDefError(cOverlapLayerExists, name, known, name, known));
    lefIn.setOverlapLayer(name);
    return;
  }
  lefIn.setOverlapLayer(name);
  lefIn.postProcessOverlaplLayer(name);
}

// Deliberately creates nothing; `layer` keeps whatever value it had, so nothing may rely on it
// after this sequence.
void LefInLayer::parseOtherMaterialLayer() {}

// --- the physical layer ----------------------------------------------------------------------

qnPhysicalLayer* LefInLayer::createLayer() {
  const qnString name(getLefLayerName());
  // A layer found by name is updated in place and keeps its number. Only a name not found gets a
  // new number and a new physical layer.
  if (qnPhysicalLayer* found = lefIn.findLayer(name)) {
    if (!updatePhysicalLayer(found)) return nullptr;
    lefIn.postProcessExistingLayer(found, typeText());
    setMaskColor(1, found);
    return found;
  }
  qnPhysicalLayer* created = createPhysicalLayer(lefIn.getNewLayerNum(name));
  created->setManufacturingGrid(static_cast<int>(lefIn.tech->getDefaultManufacturingGrid()));
  setMaskColor(0, created);
  return created;
}

qnPhysicalLayer* LefInLayer::createPhysicalLayer(unsigned number) {
  // Worked out before the create call, so that the scan sees only the layers that were there
  // before.
  const unsigned mask = getNextFreeMaskNum();
  qnPhysicalLayer* created = qnPhysicalLayer::create(lefIn.tech, qnString(getLefLayerName()), number, material, mask);
  lefIn.postCreatePhysicalLayer(created, typeText());
  return created;
}

// Gives the highest mask number in use plus one, and 0 when no layer has one. Gaps are not filled:
// masks 0, 1 and 4 give 5, which puts a new layer on top of the stack.
unsigned LefInLayer::getNextFreeMaskNum() {
  unsigned next = 0;
  // Every layer of the graph: the stack is ordered by mask number across it.
  qnIter<qnLayer> layers(lefIn.tech->getLayers());
  while (qnLayer* l = layers.getNext()) {
    // The cast below is valid only for physical layers, so other kinds have to be skipped first.
    if (l->getType() != qncPhysicalLayerType) continue;
    const unsigned mask = static_cast<const qnPhysicalLayer*>(l)->getMaskNumber();
    // noMaskNumber is a marker for an unset mask, not a position, and must not take part in the
    // maximum.
    if (mask != qnPhysicalLayer::noMaskNumber && mask >= next) next = mask + 1;
  }
  return next;
}

// Fills in what the existing layer lacks: a mask number if it has none, and a material if it is
// still qncOtherMaterial. Values already set stay. The result is 1 here; createLayer() treats 0 as
// a refusal.
int LefInLayer::updatePhysicalLayer(qnPhysicalLayer* l) {
  if (l->getMaskNumber() == qnPhysicalLayer::noMaskNumber && lefIn.checkValidDB(l, "Mask number", 0))
    l->setMaskNumber(getNextFreeMaskNum());
  if (l->getMaterial() == qncOtherMaterial && lefIn.checkValidDB(l, "Material", 0)) l->setMaterial(material);
  // A layer that belongs to a referenced technology keeps its own grid.
  if (l->getTech() == lefIn.tech && lefIn.mayChangeTechAttributes())
    l->setManufacturingGrid(static_cast<int>(lefIn.tech->getDefaultManufacturingGrid()));
  return 1;
}

// Does nothing at this level. createLayer() passes 1 for a layer it found and 0 for one it has
// just created.
void LefInLayer::setMaskColor(int, qnPhysicalLayer*) {}

// --- properties ------------------------------------------------------------------------------

void LefInLayer::parseProperties() {
  // One map is shared by all createProp calls of this statement and starts empty for the next
  // layer.
  std::map<std::string, std::string> joined;
  const bool hasLef58Type = lefLayer->hasLayerType();
  for (int i = 0; i < lefLayer->numProps(); ++i) {
    const char* name = lefLayer->propName(i);
    const char* value = lefLayer->propValue(i);
    const qnString propName(name);
    const LefDefProp* def = lefIn.getProp(propName, cLayerObjectType);
    // Above data model 1, LEF57 properties are not written to a layer of a referenced technology.
    if (lefIn.isLEF57Prop(propName) && lefIn.lefInOptions()->dataModel > 1 && layer->getTech() != lefIn.tech) continue;
    // parse() has already used the LEF58 type to choose the material, so it is not stored as a
    // property too.
    if (hasLef58Type && lefIn.isLEF58PropType(propName)) continue;
    if (lefLayer->need58PropsProcessing()) {
      int taken = 0;
      try {
        taken = propsProcessor->parse(name, value ? value : "");
      } catch (const qnException& e) {
        // Reported with file and line; the property is dropped, the rest goes on.
        lefIn.error(e);
        continue;
      }
      // Nonzero means the processor has consumed the property. Zero lets it fall through and be
      // stored as an ordinary one.
      if (taken) continue;
    }
    lefIn.createProp(def, layer, qnString(value), joined, 0);
  }
}

// Zero stays zero and other values go up by one, so 5 gives 6. INT_MAX is refused first, because
// adding one to it would overflow a signed int.
int LefInLayer::incNonzeroVal(int v) const {
  if (v == INT_MAX) {
    qnString text;
    text.format("%d database units have no next integer", v);
    throw qnError(qncInvalidArgument, text);
  }
  return v ? v + 1 : 0;
}

void LefInLayer::warnUnsupported(const char* syntax) {
  lefIn.warn(LefDefError(cSyntaxNotSupported, syntax, lefIn.lefInOptions()->dataModel));
}

void LefInLayer::removeProp(const qnString& name) {
  // Only where the import may change the layer: a referenced technology's
  // layer keeps its property, and the rule taken from it stays that
  // technology's.
  if (!layer || !lefIn.isValidDB(layer)) return;
  // A property that is not there is no error. parseProperties() runs ahead of the rule steps in
  // each sequence, so a property it has just stored can be found and removed here once a step has
  // turned it into a rule.
  if (qnProp* p = qnProp::find(layer, name)) p->destroy();
}

// --- the two steps that only pass on -----------------------------------------------------------

// Implant rules with a second layer are not imported; only the plain ones are.
void LefInLayer::parseImplantSpacing() { parseImplantSpacingSimple(); }

// The antenna rules of every LEF version are read by the 5.6 step; a layer
// with the 5.3 ANTENNALENGTHFACTOR gets none.
void LefInLayer::parseAntenna() {
  if (!lefLayer->hasAntennaLength()) parseAntenna56P();
}

// --- direction -------------------------------------------------------------------------------

void LefInLayer::parseDirection() {
  if (!lefLayer->hasDirection()) return;
  const qnPrefRoutingDirEnum dir = lefDirection(lefLayer->direction());
  // An equal direction needs no change, so a referenced layer that agrees passes without any
  // message.
  if (qnPrefRoutingDirEnum(layer->getPrefRoutingDir()) == dir) return;
  if (layer->getTech() == lefIn.tech) {
    layer->setPrefRoutingDir(dir);
    return;
  }
  // The throw leaves the whole routing sequence, so the steps after parseDirection() are not run
  // for this layer. A referenced layer with an open direction only causes the warning below and
  // reading goes on.
  if (isLefDirection(layer->getPrefRoutingDir())) throw LefDefError(cRefDirectionConflict, lefLayer->name());
  lefIn.warn(LefDefError(cRefDirectionNotSet, lefLayer->name(), lefIn.lefInOptions()->dataModel));
}

// Works from the direction in the LEF statement, not the one stored on the layer. HORIZONTAL sets
// *dir to horizontal and *otherDir to vertical; DIAG45 is reported and gives 0. The outputs are
// written only when the result is 1, and otherDir may be null.
int LefInLayer::getRoutingLayerDirection(const char* propName, qnSpacingDirectionTypeEnum* dir,
                                         qnSpacingDirectionTypeEnum* otherDir) {
  qnString layerName;
  layer->getName(layerName);
  if (!lefLayer->hasDirection()) {
    lefIn.error(LefDefError(cMissingForProp, layerName, "DIRECTION", propName));
    return 0;
  }
  const qnPrefRoutingDirEnum d = lefDirection(lefLayer->direction());
  if (d != qncHorizontalPrefRoutingDir && d != qncVerticalPrefRoutingDir) {
    lefIn.error(LefDefError(cDiagonalDirectionForProp, layerName, propName));
    return 0;
  }
  const bool horizontal = d == qncHorizontalPrefRoutingDir;
  *dir = horizontal ? qncHorizontalSpacingDirectionType : qncVerticalSpacingDirectionType;
  if (otherDir) *otherDir = horizontal ? qncVerticalSpacingDirectionType : qncHorizontalSpacingDirectionType;
  return 1;
}

qnLayerConstraint* LefInLayer::updateHardIntConstraint(qnConstraintGroup* group, qnLayerConstraintType type,
                                                       int value) {
  return updateHardConstraint<qnIntValue>(group, type, value);
}

// --- minimum-cut rules parked on the routing layer below --------------------------------------

void LefInLayer::moveConstraintsFromLayerBelow(qnLayerConstraintType type, qnConstraintGroupOperator op) {
  // Poly is tried only when there is no metal layer below; with neither, there is nothing to move.
  const qnPhysicalLayer* below = layer->getLayerBelow(qncMetalMaterial);
  if (!below) below = layer->getLayerBelow(qncPolyMaterial);
  if (!below) return;
  qnConstraintGroup* foundry = lefIn.getFoundryRules();
  if (!foundry) return;
  const qnLayerConstraintDef* def = qnLayerConstraintDef::get(type);
  const unsigned number = layer->getNumber();
  const qnString text = lefIn.getLayerCstValueMsg(below->getNumber(), def, nullptr);

  // Gathered first: the walk must not see the group change under it.
  std::vector<qnConstraint*> parked;
  qnIter<qnConstraint> it(qnLayerConstraint::getConstraints(foundry, below->getNumber(), def));
  while (qnConstraint* c = it.getNext()) parked.push_back(c);

  // Each parked rule ends in one of two ways. If this layer has a rule with the same hardness,
  // parameters and value type, that rule takes over the value and the parked one is destroyed.
  // Otherwise the rule is rebuilt under this layer's number in the group named after its
  // definition.
  for (qnConstraint* c : parked) {
    qnConstraint* match = nullptr;
    qnIter<qnConstraint> own(qnLayerConstraint::getConstraints(foundry, number, def));
    while (qnConstraint* m = own.getNext())
      if (m->isHard() == c->isHard() && LefDefBase::checkParams(c, m) &&
          m->getValue()->getType() == c->getValue()->getType()) {
        match = m;
        break;
      }
    // A parked rule is only removed where its group may change: refused, it
    // stays where it is and nothing moves (one report).
    if (match) {
      // Both are checked because destroying the rule also changes the foundry group that holds it.
      if (!(lefIn.checkValidDB(c, text, 0) && lefIn.checkValidDB(foundry, text, 0))) continue;
      if (!match->getValue()->isEqual(c->getValue()) && lefIn.checkValidDB(match->getValue(), text, 0))
        match->setValue(c->getValue()->copy());
      c->destroy();
      continue;
    }
    // The group is made only for a rule that may leave its layer.
    if (!lefIn.checkValidDB(c, text, 0)) continue;
    // The group is fetched and checked while the parked rule still exists, so a refusal here
    // leaves that rule untouched.
    qnConstraintGroup* target = lefIn.getConstraintGroup(def->getName(), op, nullptr);
    if (!target || !lefIn.checkValidDB(target, text, 0)) continue;
    // Value and parameters are copied before the destroy below, as the old rule cannot be read
    // after it.
    qnValue* value = c->getValue()->copy();
    qnConstraintParamArray params, copies;
    c->getParams(params);
    for (qnConstraintParam* p : params) copies.append(qnConstraintParam::create(p->getDef(), p->getValue()->copy()));
    c->destroy();
    qnLayerConstraint* moved =
        qnLayerConstraint::create(number, def, value, true, copies.isEmpty() ? nullptr : &copies);
    qnConstraintGroupMem::create(target, moved, 0);
  }
}

// --- rule steps given by the rule readers ---------------------------------------------------

#define QN_LEF_LAYER_STEP(name, params) \
  void LefInLayer::name params {}
// The step list is expanded with these macros. The two kinds with braces get an empty body here;
// the three blank ones produce nothing, because their bodies are written out by hand. A step that
// gains a real body must also move to a blank kind in the list, or it would be defined twice.
#define QN_LEF_LAYER_FRAME_STEP(name, params)
#define QN_LEF_LAYER_RULE_STEP(name, params)
#define QN_LEF_LAYER_LEF58_STEP(name, params) \
  void LefInLayer::name params {}
#define QN_LEF_LAYER_LEF58_RULE_STEP(name, params)
#include "qnLefIn/lefInLayerSteps.inc"
#undef QN_LEF_LAYER_STEP
#undef QN_LEF_LAYER_FRAME_STEP
#undef QN_LEF_LAYER_RULE_STEP
#undef QN_LEF_LAYER_LEF58_STEP
#undef QN_LEF_LAYER_LEF58_RULE_STEP

// --- data model 2 and 3 ----------------------------------------------------------------------

LefInLayerDM2::LefInLayerDM2(LefIn& lefInIn) : LefInLayer(lefInIn) {}
LefInLayerDM2::~LefInLayerDM2() = default;

// The 65nm rules have to be parsed first, because the base parse() runs the whole step sequence
// before it returns.
void LefInLayerDM2::parse(lefiLayer* lefLayerIn) {
  lefLayerIn->parse65nmRules();
  LefInLayer::parse(lefLayerIn);
}

// --- data model 4 and above ------------------------------------------------------------------

LefInLayerDM4::LefInLayerDM4(LefIn& lefInIn) : LefInLayerDM2(lefInIn) {}
LefInLayerDM4::~LefInLayerDM4() = default;

// Differs from the base step in two ways: a missing DIRECTION is warned about, and a conflict with
// a referenced layer does not throw. The referenced layer is left alone and the LEF direction goes
// into the default rules as a hard integer constraint, whether or not that layer had a direction
// of its own.
void LefInLayerDM4::parseDirection() {
  if (!lefLayer->hasDirection()) {
    lefIn.warn(LefDefError(cNoDirection, lefLayer->name()));
    return;
  }
  const qnPrefRoutingDirEnum dir = lefDirection(lefLayer->direction());
  if (qnPrefRoutingDirEnum(layer->getPrefRoutingDir()) == dir) return;
  if (layer->getTech() == lefIn.tech) {
    layer->setPrefRoutingDir(dir);
    return;
  }
  if (isLefDirection(layer->getPrefRoutingDir())) lefIn.info(LefDefError(cRefDirectionKept, lefLayer->name()));
  // The referenced layer stays; the writer reads this constraint first.
  if (qnConstraintGroup* rules = lefIn.getDefaultRules())
    updateHardIntConstraint(rules, qncPreferredRoutingDirection, dir);
}

}  // namespace qnLefDef
