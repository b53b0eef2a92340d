// The single-valued rules of a LAYER statement: widths, area, diagonal
// rules, wire extension, fill spacing and protrusion width as hard layer
// constraints, track pitches and offsets in the default rules, and the
// electrical values as properties of the layer.
#include <cmath>
#include <cstring>

#include "lefInLayerUpdate.h"
#include "lefiLayer.hpp"

using namespace Quillon_4;
using LefDefParser::lefiLayer;

namespace qnLefDef {

namespace {

enum LefInValueMsgId : unsigned {
  cOffsetWithoutDirection = 50174,
  cPitchWithoutDirection = 50175,
  cDiagPitchWithoutDirection = 50176,
  cDiagPitchNotDiagonal = 50220
};

// Stored values within a relative 0.0001 (taken in single precision, as the
// stored value is) of each other count as the same.
bool nearlyEqual(double stored, double fresh) {
  const double tolerance = 0.0001f;
  return std::fabs(stored - fresh) <= tolerance * (std::fabs(stored) + std::fabs(fresh));
}

// The layer's float property `name`: a nearly equal one is left, another
// float set, a property of another class replaced; each change checked.
void setFloatProp(LefIn& in, qnPhysicalLayer* layer, const char* name, double value) {
  const float fresh = static_cast<float>(value);
  const qnString propName(name);
  // Built only for a change: a read that changes nothing formats nothing.
  const auto text = [&] { return LefDefIn::getPropValuePrefix(layer, propName); };
  if (qnProp* p = qnProp::find(layer, propName)) {
    if (p->getType() == qncFloatPropType) {
      auto* f = static_cast<qnFloatProp*>(p);
      if (!nearlyEqual(f->getValue(), fresh) && in.checkValidDB(layer, text(), 0)) f->setValue(fresh);
      return;
    }
    if (!in.checkValidDB(layer, text(), 0)) return;
    p->destroy();
  }
  if (in.checkValidDB(layer, text(), 0)) qnFloatProp::create(layer, propName, fresh);
}

}  // namespace

// --- widths, area and the other single lengths ---------------------------------------------

void LefInLayer::parseWidth() {
  if (!lefLayer->hasWidth()) return;
  const int width = lefIn.uuToDBU(lefLayer->width());
  qnConstraintGroup* rules = lefIn.getDefaultRules();
  if (!rules) return;
  // The width without parameters only: the LEF58 width rules keep their
  // directional widths beside it.
  lefIn.set<qnIntValue, int>(rules, qncMinWidth, layer->getNumber(), width, qnArray<ConstraintParam>(), 1, 0);
}

void LefInLayer::parseMinWidth() {
  qnConstraintGroup* foundry = lefIn.getFoundryRules();
  if (lefLayer->hasMinwidth()) {
    updateHardIntConstraint(foundry, qncMinWidth, lefIn.uuToDBU(lefLayer->minwidth()));
    return;
  }
  if (!lefLayer->hasWidth()) return;
  const int width = lefIn.uuToDBU(lefLayer->width());
  // A minimum width the foundry already gives the layer stays.
  const qnLayerConstraint* held =
      qnLayerConstraint::find(foundry, layer->getNumber(), qnLayerConstraintDef::get(qncMinWidth), 1);
  if (held && held->isHard() && held->getValue() && held->getValue()->getType() == qncIntValueType) return;
  updateHardIntConstraint(foundry, qncMinWidth, width);
}

void LefInLayer::parseMaxWidth() {
  if (lefLayer->hasMaxwidth())
    updateHardIntConstraint(lefIn.getFoundryRules(), qncMaxWidth, lefIn.uuToDBU(lefLayer->maxwidth()));
}

void LefInLayer::parseDiagWidth() {
  if (lefLayer->hasDiagWidth())
    updateHardIntConstraint(lefIn.getDefaultRules(), qncMinDiagWidth, lefIn.uuToDBU(lefLayer->diagWidth()));
}

void LefInLayer::parseArea() {
  if (lefLayer->hasArea())
    updateHardIntConstraint(lefIn.getFoundryRules(), qncMinArea, lefIn.uuToDBUArea(lefLayer->area()));
}

void LefInLayer::parseDiagSpacing() {
  if (lefLayer->hasDiagSpacing())
    updateHardIntConstraint(lefIn.getFoundryRules(), qncMinDiagSpacing, lefIn.uuToDBU(lefLayer->diagSpacing()));
}

void LefInLayer::parseDiagMinEdgeLength() {
  if (lefLayer->hasDiagMinEdgeLength())
    updateHardIntConstraint(lefIn.getFoundryRules(), qncMinDiagEdgeLength,
                            lefIn.uuToDBU(lefLayer->diagMinEdgeLength()));
}

void LefInLayer::parseWireExt() {
  if (lefLayer->hasWireExtension())
    updateHardIntConstraint(lefIn.getDefaultRules(), qncMinWireExtension, lefIn.uuToDBU(lefLayer->wireExtension()));
}

void LefInLayer::parseFill() {
  if (lefLayer->hasFillActiveSpacing())
    updateHardIntConstraint(lefIn.getFoundryRules(), qncMinFillActiveSpacing,
                            lefIn.uuToDBU(lefLayer->fillActiveSpacing()));
}

void LefInLayer::parseProtrusionWidth() {
  if (!lefLayer->hasProtrusion()) return;
  // All three converted first: a value that does not convert changes nothing.
  const int width1 = lefIn.uuToDBU(lefLayer->protrusionWidth1());
  const int length = lefIn.uuToDBU(lefLayer->protrusionLength());
  const int width2 = lefIn.uuToDBU(lefLayer->protrusionWidth2());
  qnLayerConstraint* c = updateHardIntConstraint(lefIn.getFoundryRules(), qncMinProtrusionWidth, width1);
  updateParam<qnIntValue>(c, qncLength, length);
  updateParam<qnIntValue>(c, qncWidth, width2);
}

// --- track pitches and offsets -------------------------------------------------------------

namespace {

// A track statement: its two-value form sets two kinds; its single value
// sets the kind of the layer's DIRECTION. Without a DIRECTION, or with one
// that has no kind, the statement is dropped with the warning given (0:
// silently).
struct TrackStatement {
  int (lefiLayer::*hasTwo)() const;
  double (lefiLayer::*first)() const;
  double (lefiLayer::*second)() const;
  qnLayerConstraintTypeEnum firstKind, secondKind;
  int (lefiLayer::*hasOne)() const;
  double (lefiLayer::*one)() const;
  struct {
    const char* direction;
    qnLayerConstraintTypeEnum kind;
  } byDirection[4];
  unsigned withoutDirection, otherDirection;
};

const TrackStatement kPitch = {
    &lefiLayer::hasXYPitch,  &lefiLayer::pitchX,
    &lefiLayer::pitchY,      qncVerticalTrackPitch,
    qncHorizontalTrackPitch, &lefiLayer::hasPitch,
    &lefiLayer::pitch,       {{"HORIZONTAL", qncHorizontalTrackPitch}, {"VERTICAL", qncVerticalTrackPitch}},
    cPitchWithoutDirection,  cPitchWithoutDirection};
const TrackStatement kDiagPitch = {
    &lefiLayer::hasXYDiagPitch, &lefiLayer::diagPitchX,
    &lefiLayer::diagPitchY,     qncDiag135TrackPitch,
    qncDiag45TrackPitch,        &lefiLayer::hasDiagPitch,
    &lefiLayer::diagPitch,      {{"DIAG45", qncDiag45TrackPitch}, {"DIAG135", qncDiag135TrackPitch}},
    cDiagPitchWithoutDirection, cDiagPitchNotDiagonal};
const TrackStatement kOffset = {&lefiLayer::hasXYOffset,
                                &lefiLayer::offsetX,
                                &lefiLayer::offsetY,
                                qncVerticalTrackOffset,
                                qncHorizontalTrackOffset,
                                &lefiLayer::hasOffset,
                                &lefiLayer::offset,
                                {{"HORIZONTAL", qncHorizontalTrackOffset},
                                 {"VERTICAL", qncVerticalTrackOffset},
                                 {"DIAG45", qncDiag45TrackOffset},
                                 {"DIAG135", qncDiag135TrackOffset}},
                                cOffsetWithoutDirection,
                                0};

// Hands each (kind, database units) the statement sets to `update`.
template <class Update>
void readTrack(LefIn& in, const lefiLayer* l, const TrackStatement& t, Update update) {
  if ((l->*t.hasTwo)()) {
    const int first = in.uuToDBU((l->*t.first)());
    const int second = in.uuToDBU((l->*t.second)());
    update(t.firstKind, first);
    update(t.secondKind, second);
    return;
  }
  if (!(l->*t.hasOne)()) return;
  const int value = in.uuToDBU((l->*t.one)());
  unsigned warning = t.withoutDirection;
  if (l->hasDirection()) {
    warning = t.otherDirection;
    for (const auto& d : t.byDirection)
      if (d.direction && std::strcmp(l->direction(), d.direction) == 0) return update(d.kind, value);
  }
  if (warning) in.warn(LefDefError(warning, l->name()));
}

}  // namespace

void LefInLayer::parsePitch() {
  readTrack(lefIn, lefLayer, kPitch, [&](qnLayerConstraintTypeEnum kind, int value) {
    updateHardIntConstraint(lefIn.getDefaultRules(), kind, value);
  });
}

void LefInLayer::parseDiagPitch() {
  readTrack(lefIn, lefLayer, kDiagPitch, [&](qnLayerConstraintTypeEnum kind, int value) {
    updateHardIntConstraint(lefIn.getDefaultRules(), kind, value);
  });
}

void LefInLayer::parseOffset() {
  readTrack(lefIn, lefLayer, kOffset, [&](qnLayerConstraintTypeEnum kind, int value) {
    updateHardIntConstraint(lefIn.getDefaultRules(), kind, value);
  });
}

// --- electrical values -----------------------------------------------------------------------

void LefInLayer::parseRes() {
  if (lefLayer->hasResistance()) setFloatProp(lefIn, layer, "RESISTANCE", lefLayer->resistance());
}

void LefInLayer::parseCutRes() {
  if (lefLayer->hasResistancePerCut()) setFloatProp(lefIn, layer, "RESISTANCE", lefLayer->resistancePerCut());
}

void LefInLayer::parseCap() {
  if (lefLayer->hasCapacitance()) setFloatProp(lefIn, layer, "CAPACITANCE", lefLayer->capacitance());
}

void LefInLayer::parseEdgeCap() {
  if (lefLayer->hasEdgeCap()) setFloatProp(lefIn, layer, "EDGECAPACITANCE", lefLayer->edgeCap());
}

void LefInLayer::parseHeight() {
  if (lefLayer->hasHeight()) lefIn.setProp<qnIntProp, int>(layer, "HEIGHT", lefIn.uuToDBU(lefLayer->height()), 0);
}

void LefInLayer::parseThickness() {
  if (lefLayer->hasThickness())
    lefIn.setProp<qnIntProp, int>(layer, "THICKNESS", lefIn.uuToDBU(lefLayer->thickness()), 0);
}

void LefInLayer::parseShrinkage() {
  if (lefLayer->hasShrinkage())
    lefIn.setProp<qnIntProp, int>(layer, "SHRINKAGE", lefIn.uuToDBU(lefLayer->shrinkage()), 0);
}

// A factor, not a length: truncated, not converted.
void LefInLayer::parseCapMul() {
  if (lefLayer->hasCapMultiplier())
    lefIn.setProp<qnIntProp, int>(layer, "CAPMULTIPLIER", truncToInt(lefLayer->capMultiplier(), "CAPMULTIPLIER"), 0);
}

}  // namespace qnLefDef
