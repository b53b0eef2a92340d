/*
 * Holds what the LEF and DEF translators share: the databases of a run, reporting, layer look-ups,
 * comparison of constraint parameters, and wire ends recast as custom end styles. A pass starts
 * with init, which forgets handles and caches, and finishes with close, which lets go of the
 * technology before the library. The layer look-ups use the technology set in between and find
 * nothing without one. The routing tests build on each other, going from a layer's material to a
 * property and then to the default rules.
 */
#include "qnLefDefCore/lefDefBase.h"

#include <climits>

#include "qnDesign.h"
#include "qnMsgAdapter.h"

namespace qnLefDef {

using namespace Quillon_4;

namespace {

constexpr char kLef58Type[] = "LEF58_TYPE";
// Compared as a whole by hasPolyRoutingType, so the blank before the semicolon counts.
constexpr char kPolyRoutingType[] = "TYPE POLYROUTING ;";

// The materials LEF and DEF geometry may be drawn on.
constexpr qnMaterialEnum kValidMaterials[] = {qncNDiffMaterial, qncPDiffMaterial, qncPolyMaterial,
                                              qncCutMaterial,   qncMetalMaterial, qncDiffMaterial};

// The difference b - a, kept within int by its sign: only the sign orders.
int signedDifference(qnUInt4 a, qnUInt4 b) {
  // Widening comes first because unsigned subtraction would wrap: a = 5 and b = 3 must give -2,
  // not 4294967294.
  const long long d = static_cast<long long>(b) - static_cast<long long>(a);
  if (d > INT_MAX) return INT_MAX;
  if (d < INT_MIN) return INT_MIN;
  return static_cast<int>(d);
}

// The first parameter of the kind in a list.
qnConstraintParam* firstOf(const qnConstraintParamArray& params, const qnConstraintParamDef* def) {
  if (!def) return nullptr;
  // Null entries are skipped, and if a kind occurs twice the first one wins.
  for (qnConstraintParam* p : params)
    if (p && p->getDef() == def) return p;
  return nullptr;
}

// The direction as 0-7 whatever the caller passed, so the end ring is never
// indexed outside.
unsigned ringStep(DirectionEnum dir) { return static_cast<unsigned>(dir) % 8u; }

}  // namespace

qnString nativeName(const qnScalarName& name) {
  qnString text;
  name.get(qnNativeNS(), text);
  return text;
}

qnString techLibName(const qnObject* object) {
  qnString text;
  // The database is cast without a test, so the object must belong to a technology, not to a
  // design.
  static_cast<const qnTech*>(object->getDatabase())->getLibName(qnNativeNS(), text);
  return text;
}

LefDefBase::LefDefBase(qnUtil::MsgAdapter& adapter, qnLefNS& ns) : lefNS(ns), msgAdapter(adapter) {
  msgAdapter.setPackageId(getPackageId());
}

LefDefBase::~LefDefBase() = default;

const qnString& LefDefBase::getPackageId() {
  // Made on first use and never destroyed: exceptions reported during static
  // initialisation or teardown still find it.
  static const qnString* id = new qnString(cLefDefPackageId);
  return *id;
}

// --- run frame -------------------------------------------------------------------------------

void LefDefBase::init() {
  // This only forgets the handles and caches; a technology or library still held has to go through
  // close first.
  layerWidths.clear();
  layerExts.clear();
  routingWidths.clear();
  layerDirections.clear();
  lib = nullptr;
  tech = nullptr;
  design = nullptr;
  forgetDefaultRules();
}

void LefDefBase::close() {
  if (tech) {
    // The technology may be unloaded by its close: take its library first.
    qnLib* techLib = tech->getLib();
    qnTech* closing = tech;
    // The member is cleared before the call, so it cannot be left pointing at an unloaded
    // technology even if the close throws.
    tech = nullptr;
    closing->close();
    // When the technology lives in the run's own library, the release is left to the block below,
    // so that access is not given back twice.
    if (techLib && techLib != lib && techLib->getAccessLevel() != qncNoLibAccessLevel) techLib->releaseAccess();
  }
  if (lib) {
    if (lib->getAccessLevel() != qncNoLibAccessLevel) lib->releaseAccess();
    lib = nullptr;
  }
  // The group belonged to the technology just closed.
  forgetDefaultRules();
}

// --- reporting -------------------------------------------------------------------------------

void LefDefBase::error(const qnException& e) { msgAdapter.error(e); }
void LefDefBase::warn(const qnException& e) { msgAdapter.warning(e); }
void LefDefBase::info(const qnException& e) { msgAdapter.info(e); }

// Keys join the message number and the name, as in "50003 M1"; a null name counts as empty. The
// three Once methods share one set, so a message first given as information also silences a later
// error with the same number and name. init leaves the set alone, so this holds across passes.
bool LefDefBase::firstTime(const qnException& e, const char* name) {
  qnString key;
  key.format("%u %s", static_cast<unsigned>(e.getMsgId()), name ? name : "");
  return onceKeys.insert(key).second;
}

void LefDefBase::errorOnce(const qnException& e, const char* name) {
  if (firstTime(e, name)) error(e);
}
void LefDefBase::warnOnce(const qnException& e, const char* name) {
  if (firstTime(e, name)) warn(e);
}
void LefDefBase::infoOnce(const qnException& e, const char* name) {
  if (firstTime(e, name)) info(e);
}

// --- layers ----------------------------------------------------------------------------------

qnPhysicalLayer* LefDefBase::findLayer(unsigned layerNum) const {
  return tech ? qnPhysicalLayer::find(tech, layerNum) : nullptr;
}

// A missing layer is only warned about and null still comes back, so callers must test the result.
qnPhysicalLayer* LefDefBase::getLayer(unsigned layerNum) {
  qnPhysicalLayer* layer = findLayer(layerNum);
  if (!layer) {
    qnString number;
    number.format("%d", static_cast<int>(layerNum));
    warn(LefDefError(cLayerNotFound, number));
  }
  return layer;
}

qnPhysicalLayer* LefDefBase::getMaskLayer(unsigned maskNum) const {
  if (!tech) return nullptr;
  qnIter<qnLayer> layers(tech->getLayers());
  while (qnLayer* l = layers.getNext()) {
    // Only physical layers may be cast below and asked for a mask number; the first match in
    // iteration order is returned.
    if (l->getType() != qncPhysicalLayerType) continue;
    auto* layer = static_cast<qnPhysicalLayer*>(l);
    if (layer->getMaskNumber() == maskNum) return layer;
  }
  return nullptr;
}

int LefDefBase::isValidLayer(const qnLayer* layer) {
  if (!layer || layer->getType() != qncPhysicalLayerType) return 0;
  const qnMaterialEnum material = static_cast<const qnPhysicalLayer*>(layer)->getMaterial();
  for (qnMaterialEnum m : kValidMaterials)
    if (material == m) return 1;
  return 0;
}

// Orders by mask number, then by layer number. The result is positive when b has the greater
// number: masks 2 and 5 give 3. Neither layer may be null.
int LefDefBase::compareLayers(const qnPhysicalLayer* a, const qnPhysicalLayer* b) {
  if (a->getMaskNumber() != b->getMaskNumber()) return signedDifference(a->getMaskNumber(), b->getMaskNumber());
  return signedDifference(a->getNumber(), b->getNumber());
}

// A width of 0 in the layer's own constraint group rules it out whatever its material. Otherwise
// metal always qualifies, and poly only if isPolyRoutingLayer agrees.
int LefDefBase::isRoutingLayer(qnPhysicalLayer* layer) {
  if (!layer) return 0;
  // hasConstraintGroup never makes the group: the answer does not depend on
  // whether the technology may change.
  if (layer->hasConstraintGroup() && getLayerWidth(layer->getConstraintGroup(), layer->getNumber()) == 0) return 0;
  switch (layer->getMaterial()) {
    case qncPolyMaterial:
      return isPolyRoutingLayer(layer);
    case qncMetalMaterial:
      return 1;
    default:
      return 0;
  }
}

// True only if the terminal has an occurrence terminal that lacks a module terminal; a null
// terminal gives false.
bool LefDefBase::isMustJoinSlaveTerm(Quillon_4::qnTerm* term) {
  const Quillon_4::qnOccTerm* occ = term ? term->getOccTerm() : nullptr;
  return occ && !occ->getModTerm();
}

int LefDefBase::hasPolyRoutingType(const qnPhysicalLayer* layer) {
  const qnProp* type = qnProp::find(layer, kLef58Type);
  if (!type) return 0;
  // The cast below is valid for string properties only; another type is warned about and counts as
  // no routing type.
  if (type->getType() != qncStringPropType) {
    warn(LefDefError(cInvalidPropType, kLef58Type, qnType(qncStringPropType).getName(), type->getType().getName()));
    return 0;
  }
  return static_cast<const qnStringProp*>(type)->getValue() == kPolyRoutingType ? 1 : 0;
}

int LefDefBase::isPolyRoutingLayer(qnPhysicalLayer* layer) {
  if (!layer || layer->getMaterial() != qncPolyMaterial) return 0;
  if (hasPolyRoutingType(layer)) return 1;
  // Without the property, the layer can still qualify by being listed in the default rules' valid
  // routing layers. Only a hard constraint with a layer array value counts.
  const qnSimpleConstraint* valid =
      qnSimpleConstraint::find(getDefaultRules(), qnSimpleConstraintDef::get(qncValidRoutingLayers), 1);
  if (!valid || !valid->isHard() || !valid->getValue() || valid->getValue()->getType() != qncLayerArrayValueType)
    return 0;
  for (qnUInt4 n : static_cast<const qnLayerArrayValue*>(valid->getValue())->get())
    if (n == layer->getNumber()) return 1;
  return 0;
}

// --- constraint parameters -------------------------------------------------------------------

qnConstraintParam* LefDefBase::findParam(const qnConstraint* c, const qnConstraintParamDef* def) {
  if (!c) return nullptr;
  qnConstraintParamArray params;
  c->getParams(params);
  return firstOf(params, def);
}

int LefDefBase::checkParams(const qnConstraint* c, qnArray<ConstraintParam> expected) {
  return matchesParams(c, expected);
}

// The counts are compared first, so a parameter nobody expected makes the match fail: one expected
// against two present gives 0. The order of the parameters does not matter. The constraint must
// not be null.
int LefDefBase::matchesParams(const qnConstraint* c, const qnArray<ConstraintParam>& expected) {
  qnConstraintParamArray params;
  c->getParams(params);
  if (params.getNumElements() != expected.getNumElements()) return 0;
  for (const ConstraintParam& e : expected) {
    const qnConstraintParam* p = firstOf(params, qnConstraintParamDef::get(static_cast<qnUInt4>(e.paramType)));
    const qnValue* v = p ? p->getValue() : nullptr;
    if (!v || static_cast<int>(v->getType()) != e.valueType) return 0;
    if (e.valueType == static_cast<int>(qncBooleanValueType)) {
      if (static_cast<int>(static_cast<const qnBooleanValue*>(v)->get()) != e.value) return 0;
    } else if (e.valueType == static_cast<int>(qncIntValueType)) {
      if (static_cast<const qnIntValue*>(v)->get() != e.value) return 0;
    } else {
      // Only Boolean and integer values can be compared with an expected number; any other type
      // counts as a mismatch, even when the types agree.
      return 0;
    }
  }
  return 1;
}

int LefDefBase::checkParams(const qnConstraint* c1, const qnConstraint* c2) {
  qnConstraintParamArray params1;
  qnConstraintParamArray params2;
  c1->getParams(params1);
  c2->getParams(params2);
  if (params1.getNumElements() != params2.getNumElements()) return 0;
  // With equal counts, walking one list is enough as long as no definition occurs twice in it.
  for (const qnConstraintParam* p1 : params1) {
    if (!p1) return 0;
    const qnConstraintParam* p2 = firstOf(params2, p1->getDef());
    if (!p2) return 0;
    const qnValue* v1 = p1->getValue();
    const qnValue* v2 = p2->getValue();
    // The pointer test comes first so that two missing values count as equal, while one missing
    // value does not.
    if (v1 != v2 && (!v1 || !v2 || !v1->isEqual(v2))) return 0;
  }
  return 1;
}

// --- wire end styles -------------------------------------------------------------------------

void LefDefBase::getStylePolygon(const qnSegStyle& style, qnPointArray& points) {
  style.genBoundary(points);
  points.compress(points, true);
}

// Fills one end's four values for the style and returns 1 if they had to be adjusted for a
// diagonal. Odd directions are the diagonal ones. The variable style also reads values[2] as its
// extension, so the caller must fill the array beforehand.
int LefDefBase::createEndStyleGeom(qnEndStyle style, DirectionEnum dir, unsigned width, unsigned values[4]) {
  const bool diagonal = ringStep(dir) % 2 == 1;
  const unsigned h = width / 2;
  const unsigned k = diagonal ? 2 : 1;
  switch (style) {
    case qncTruncateEndStyle:
      // Width 10 gives h = 5: a straight end gets 5, 5, 0, 5, a diagonal one gets 5, 3, 1, 3 and
      // reports the adjustment.
      values[0] = h;
      values[1] = values[3] = diagonal ? width / 4 + h % 2 : h;
      values[2] = diagonal ? h % 2 : 0;
      return diagonal ? static_cast<int>(h % 2) : 0;
    case qncExtendEndStyle:
      values[0] = h;
      values[1] = values[3] = diagonal ? h : width;
      values[2] = h;
      return 0;
    case qncVariableEndStyle: {
      // A diagonal end lands on the grid only when extension and half width
      // have the same parity.
      const bool raised = diagonal && h % 2 != values[2] % 2;
      // On a diagonal with width 10 and extension 4, h is 5, so x is raised to 5 and the sides
      // become (5 + 5) / 2 = 5. Equal parity keeps x + h even, so the halving loses nothing.
      const unsigned x = values[2] + (raised ? 1 : 0);
      values[0] = h;
      values[1] = values[3] = (x + h) / k;
      values[2] = x;
      return raised ? 1 : 0;
    }
    case qncChamferEndStyle:
      values[0] = h;
      // Both divisions round down: width 10 gives 7 on a straight end and 3 on a diagonal.
      values[1] = values[3] = (3 * width / 4) / k;
      values[2] = h;
      return 0;
    default:
      // Other styles keep the values the caller passed in, which is how custom ends reach the
      // rotation unchanged.
      return 0;
  }
}

// Writes only the two end styles of out; its other settings stay the caller's business. The result
// tells whether either end was adjusted.
bool LefDefBase::getCustomStyle(const qnSegStyle& in, DirectionEnum dir, qnSegStyle& out) {
  // The ring holds each end as (p4, p3, p1, p2), begin first.
  unsigned ring[8] = {in.getBeginValue(3), in.getBeginValue(2), in.getBeginValue(0), in.getBeginValue(1),
                      in.getEndValue(3),   in.getEndValue(2),   in.getEndValue(0),   in.getEndValue(1)};
  const bool beginAdjusted = createEndStyleGeom(in.getBeginStyle(), dir, in.getWidth(), ring) != 0;
  const bool endAdjusted = createEndStyleGeom(in.getEndStyle(), dir, in.getWidth(), ring + 4) != 0;
  const unsigned step = ringStep(dir);
  unsigned b[4];
  unsigned e[4];
  // Turning the ring by the direction moves values from one end to the other. Step 0 keeps both
  // ends, step 2 builds the begin from ring entries 6, 7, 0, 1, and step 4 swaps the ends.
  for (unsigned i = 0; i < 4; ++i) {
    b[i] = ring[(8 + i - step) % 8];
    e[i] = ring[(12 + i - step) % 8];
  }
  // The ring order is undone here: at step 0 the values go back to positions 0, 1, 2, 3.
  out.setBeginStyle(qncCustomEndStyle, b[2], b[3], b[1], b[0]);
  out.setEndStyle(qncCustomEndStyle, e[2], e[3], e[1], e[0]);
  return beginAdjusted || endAdjusted;
}

}  // namespace qnLefDef
