// The single-valued rules of a LAYER block: widths, area, diagonal rules,
// wire extension, fill spacing, protrusion width, pitches, offsets and the
// electrical values.
#include <cstdio>

#include "qnLefOut/lefOut.h"
#include "qnLefOut/lefOutLayer.h"

namespace qnLefDef {

using namespace Quillon_4;

namespace {

// One pair of routing-grid kinds with the technology-wide kinds that stand
// for them.
struct TrackPair {
  // The order matters: findTrackPair returns the first and second kinds in its first and second
  // outputs, and each global kind has to stand for the layer kind in the same position.
  qnLayerConstraintTypeEnum first;
  qnLayerConstraintTypeEnum second;
  qnSimpleConstraintTypeEnum globalFirst;
  qnSimpleConstraintTypeEnum globalSecond;
};
// Vertical tracks come first because they are spaced along x: getXYPitches takes the first result
// as x and the second as y.
constexpr TrackPair kPitch{qncVerticalTrackPitch, qncHorizontalTrackPitch, qncGlobalVerticalTrackPitch,
                           qncGlobalHorizontalTrackPitch};
// The 135-degree kind comes first; writeDiagPitch prints the pair in this order.
constexpr TrackPair kDiagPitch{qncDiag135TrackPitch, qncDiag45TrackPitch, qncGlobalDiag135TrackPitch,
                               qncGlobalDiag45TrackPitch};
// Vertical first again, so writeOffset receives x and then y.
constexpr TrackPair kOffset{qncVerticalTrackOffset, qncHorizontalTrackOffset, qncGlobalVerticalTrackOffset,
                            qncGlobalHorizontalTrackOffset};
constexpr TrackPair kDiagOffset{qncDiag135TrackOffset, qncDiag45TrackOffset, qncGlobalDiag135TrackOffset,
                                qncGlobalDiag45TrackOffset};

// Turns a soft or wrongly typed constraint into a null, so that findTrackPair treats it as missing
// and can go on to the next source. A non-null result can be given to intOf without another test.
qnConstraint* hardIntOrNull(qnConstraint* c) {
  return c && c->isHard() && c->getValue() && c->getValue()->getType() == qncIntValueType ? c : nullptr;
}

// Unchecked cast: pass only constraints whose integer type has been tested, as hardIntOrNull does.
int intOf(const qnConstraint* c) { return static_cast<const qnIntValue*>(c->getValue())->get(); }

// The pair from the first source that has either kind: the default rules'
// layer rules, their technology-wide rules, the foundry rules' layer rules.
// Later sources are not asked once one has decided.
void findTrackPair(LefOut& lefOut, const qnPhysicalLayer* layer, const TrackPair& kinds, qnConstraint*& first,
                   qnConstraint*& second) {
  qnConstraintGroup* defaults = lefOut.getDefaultRules();
  const qnUInt4 n = layer->getNumber();
  const auto layerRule = [&](const qnConstraintGroup* g, qnLayerConstraintTypeEnum type) {
    return hardIntOrNull(qnLayerConstraint::find(g, n, qnLayerConstraintDef::get(type), 1));
  };
  const auto globalRule = [&](qnSimpleConstraintTypeEnum type) {
    return hardIntOrNull(qnSimpleConstraint::find(defaults, qnSimpleConstraintDef::get(type), 1));
  };
  // Both outputs are assigned here whatever they held before, and both can still be null at the
  // end.
  first = layerRule(defaults, kinds.first);
  second = layerRule(defaults, kinds.second);
  // One kind is enough to settle the source, so values from two sources are not mixed. If the
  // default rules have just a vertical pitch and the foundry rules have both, the result is the
  // default vertical one and a null.
  if (first || second) return;
  first = globalRule(kinds.globalFirst);
  second = globalRule(kinds.globalSecond);
  if (first || second) return;
  qnConstraintGroup* foundry = lefOut.getFoundryRules();
  first = layerRule(foundry, kinds.first);
  second = layerRule(foundry, kinds.second);
}

}  // namespace

// x and y are written only where a constraint was found, so callers must set them beforehand or
// test the constraint pointers, as writePitch does both.
void LefOut::getXYPitches(qnPhysicalLayer* layer, qnConstraint*& xConstraint, qnConstraint*& yConstraint, int& x,
                          int& y) {
  findTrackPair(*this, layer, kPitch, xConstraint, yConstraint);
  if (xConstraint) x = intOf(xConstraint);
  if (yConstraint) y = intOf(yConstraint);
}

// --- widths, area, diagonal rules ------------------------------------------------------------

void LefOutLayer::writeWidth() {
  const int width = lefOut.getLayerWidth(lefOut.getDefaultRules(), layer->getNumber());
  if (width != 0) lefOut.output("WIDTH %s ;\n", uu(width).c_str());
}

// Writes the same WIDTH keyword as writeWidth, but from the foundry group's hard minimum width.
void LefOutLayer::writeFoundryWidth() {
  int width = 0;
  if (hardInt(foundry(), qncMinWidth, width)) lefOut.output("WIDTH %s ;\n", uu(width).c_str());
}

// Only a foundry width that differs from the one WIDTH wrote.
void LefOutLayer::writeMinWidth() {
  const int f = lefOut.getLayerWidth(foundry(), layer->getNumber());
  const int d = lefOut.getLayerWidth(lefOut.getDefaultRules(), layer->getNumber());
  if (f != 0 && f != d) lefOut.output("MINWIDTH %s ;\n", uu(f).c_str());
}

void LefOutLayer::writeMaxWidth() {
  int width = 0;
  if (hardInt(foundry(), qncMaxWidth, width)) lefOut.output("MAXWIDTH %s ;\n", uu(width).c_str());
}

// Reads the default rules, whereas the diagonal spacing and minimum edge length below come from
// the foundry rules.
void LefOutLayer::writeDiagWidth() {
  int width = 0;
  if (hardInt(lefOut.getDefaultRules(), qncMinDiagWidth, width))
    lefOut.output("DIAGWIDTH %s ;\n", uu(width).c_str());
}

// Goes through uuArea and not uu, because an area scales with the square of the length unit.
void LefOutLayer::writeArea() {
  int area = 0;
  if (hardInt(foundry(), qncMinArea, area)) lefOut.output("AREA %s ;\n", lefOut.uuArea(area).c_str());
}

void LefOutLayer::writeDiagSpacing() {
  int spacing = 0;
  if (hardInt(foundry(), qncMinDiagSpacing, spacing)) lefOut.output("DIAGSPACING %s ;\n", uu(spacing).c_str());
}

void LefOutLayer::writeDiagMinEdgeLength() {
  int length = 0;
  if (hardInt(foundry(), qncMinDiagEdgeLength, length))
    lefOut.output("DIAGMINEDGELENGTH %s ;\n", uu(length).c_str());
}

// Left out where it is half the width, as the import assumes then.
void LefOutLayer::writeWireExt() {
  qnConstraintGroup* defaults = lefOut.getDefaultRules();
  const int ext = lefOut.getLayerExt(defaults, layer->getNumber());
  const int width = lefOut.getLayerWidth(defaults, layer->getNumber());
  // The half is an integer division that rounds down: for a width of 101 an extension of 50 counts
  // as half and is left out, while 51 is written. An extension of 0 gives no line either.
  if (ext != 0 && ext != static_cast<int>(static_cast<unsigned>(width) / 2))
    lefOut.output("WIREEXTENSION %s ;\n", uu(ext).c_str());
}

// FILLACTIVESPACING is 5.4 syntax: older files would not read back.
void LefOutLayer::writeFill() {
  int spacing = 0;
  if (lefOut.getVersion() >= cLefDefVersion54 && hardInt(foundry(), qncMinFillActiveSpacing, spacing))
    lefOut.output("FILLACTIVESPACING %s ;\n", uu(spacing).c_str());
}

// The statement needs three numbers: the integer value and the length and width parameters. If one
// is missing or the value has another type, the whole line is left out.
void LefOutLayer::writeProtrusionWidth() {
  const qnLayerConstraint* c = qnLayerConstraint::find(foundry(), layer->getNumber(),
                                                       qnLayerConstraintDef::get(qncMinProtrusionWidth), 0);
  int length = 0;
  int width = 0;
  if (!c || !c->getValue() || c->getValue()->getType() != qncIntValueType || !intParam(c, qncLength, length) ||
      !intParam(c, qncWidth, width))
    return;
  lefOut.output("PROTRUSIONWIDTH %s LENGTH %s WIDTH %s ;\n", uu(intOf(c)).c_str(), uu(length).c_str(),
                uu(width).c_str());
}

// --- pitches and offsets ---------------------------------------------------------------------

// Up to 5.5 one value, by the layer's direction, 0 when it is missing.
void LefOutLayer::writePitch() {
  qnConstraint* xc = nullptr;
  qnConstraint* yc = nullptr;
  int x = 0;
  int y = 0;
  lefOut.getXYPitches(layer, xc, yc, x, y);
  if (lefOut.getVersion() <= cLefDefVersion55) {
    // A vertical layer takes x, every other direction y. A horizontal layer for which only a
    // vertical pitch is found therefore gets PITCH 0.
    const int pitch = layer->getPrefRoutingDir() == qncVerticalPrefRoutingDir ? x : y;
    lefOut.output("PITCH %s ;\n", uu(pitch).c_str());
  } else if (xc && yc) {
    lefOut.output("PITCH %s %s ;\n", uu(x).c_str(), uu(y).c_str());
  } else if (xc || yc) {
    lefOut.output("PITCH %s ;\n", uu(yc ? y : x).c_str());
  }
}

// DIAG135 first, as the import reads the first of two values.
void LefOutLayer::writeDiagPitch() {
  qnConstraint* b = nullptr;
  qnConstraint* a = nullptr;
  findTrackPair(lefOut, layer, kDiagPitch, b, a);
  if (b && a)
    lefOut.output("DIAGPITCH %s %s ;\n", uu(intOf(b)).c_str(), uu(intOf(a)).c_str());
  else if (b || a)
    lefOut.output("DIAGPITCH %s ;\n", uu(intOf(b ? b : a)).c_str());
}

// The diagonal offsets only where no orthogonal one is found; of those only
// one value is ever written.
void LefOutLayer::writeOffset() {
  qnConstraint* x = nullptr;
  qnConstraint* y = nullptr;
  qnConstraint* d135 = nullptr;
  qnConstraint* d45 = nullptr;
  findTrackPair(lefOut, layer, kOffset, x, y);
  if (!x && !y) {
    findTrackPair(lefOut, layer, kDiagOffset, d135, d45);
    // Ensures that at least one of the four pointers is set below, which the last branch of the
    // 5.6 form relies on when it dereferences d135 or d45.
    if (!d135 && !d45) return;
  }
  // Gives 0 for a missing constraint, so the older form can print its line when the offset for the
  // layer's direction was not found.
  const auto value = [](const qnConstraint* c) { return c ? intOf(c) : 0; };
  if (lefOut.getVersion() >= cLefDefVersion56) {
    if (x && y)
      lefOut.output("OFFSET %s %s ;\n", uu(intOf(x)).c_str(), uu(intOf(y)).c_str());
    else if (x || y)
      lefOut.output("OFFSET %s ;\n", uu(intOf(x ? x : y)).c_str());
    else
      lefOut.output("OFFSET %s ;\n", uu(intOf(d135 ? d135 : d45)).c_str());
    return;
  }
  const qnConstraint* chosen = nullptr;
  // The diagonal pointers are filled only when no orthogonal offset exists. A 45-degree layer that
  // has an x offset therefore ends with a null choice and OFFSET 0.
  switch (static_cast<int>(layer->getPrefRoutingDir())) {
    case qncVerticalPrefRoutingDir:
      chosen = x;
      break;
    case qncHorizontalPrefRoutingDir:
      chosen = y;
      break;
    case qncDiag45PrefRoutingDir:
      chosen = d45;
      break;
    case qncDiag135PrefRoutingDir:
      chosen = d135;
      break;
    default:
      // A layer with none of the four directions has no axis to choose by, so no OFFSET is
      // written.
      return;
  }
  lefOut.output("OFFSET %s ;\n", uu(value(chosen)).c_str());
}

// --- electrical values -----------------------------------------------------------------------

// A property of another type than the one the value is kept in is a fault
// of the technology: reported, and its line left out.
void LefOutLayer::writeFloatProp(const char* name, const char* format) {
  const qnProp* p = qnProp::find(layer, name);
  if (!p) return;
  // Must come before the cast below, which does not check the type itself.
  if (p->getType() != qncFloatPropType) {
    lefOut.warn(LefDefError(cInvalidPropType, name, qnType(qncFloatPropType).getName(), p->getType().getName()));
    return;
  }
  const float value = static_cast<const qnFloatProp*>(p)->getValue();
  // A stored 0 is treated like an absent property and writes nothing.
  if (value != 0) lefOut.output(format, LefDefNumber::real(value).c_str());
}

// The integer counterpart of writeFloatProp, with the same treatment of missing, mistyped and zero
// values. asLength selects the formatting used for lengths; without it the value is printed as a
// plain number.
void LefOutLayer::writeLengthProp(const char* name, const char* format, bool asLength) {
  const qnProp* p = qnProp::find(layer, name);
  if (!p) return;
  if (p->getType() != qncIntPropType) {
    lefOut.warn(LefDefError(cInvalidPropType, name, qnType(qncIntPropType).getName(), p->getType().getName()));
    return;
  }
  const int value = static_cast<const qnIntProp*>(p)->getValue();
  if (value == 0) return;
  if (asLength)
    lefOut.output(format, uu(value).c_str());
  else
    lefOut.output(format, LefDefNumber::i(value).c_str());
}

// Reads the same RESISTANCE property as writeCutRes; only the RPERSQ keyword differs, so the
// caller has to pick the method that suits the kind of layer.
void LefOutLayer::writeRes() { writeFloatProp("RESISTANCE", "RESISTANCE RPERSQ %s ;\n"); }
void LefOutLayer::writeCutRes() { writeFloatProp("RESISTANCE", "RESISTANCE %s ;\n"); }
void LefOutLayer::writeCap() { writeFloatProp("CAPACITANCE", "CAPACITANCE CPERSQDIST %s ;\n"); }
void LefOutLayer::writeEdgeCap() { writeFloatProp("EDGECAPACITANCE", "EDGECAPACITANCE %s ;\n"); }
// A multiplier is a pure number, hence false; height, thickness and shrinkage below are lengths
// and pass true.
void LefOutLayer::writeCapMul() { writeLengthProp("CAPMULTIPLIER", "CAPMULTIPLIER %s ;\n", false); }
void LefOutLayer::writeHeight() { writeLengthProp("HEIGHT", "HEIGHT %s ;\n", true); }
void LefOutLayer::writeThickness() { writeLengthProp("THICKNESS", "THICKNESS %s ;\n", true); }
void LefOutLayer::writeShrinkage() { writeLengthProp("SHRINKAGE", "SHRINKAGE %s ;\n", true); }

}  // namespace qnLefDef
