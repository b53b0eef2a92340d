// FILLS and SLOTS: metal fill (plain or OPC) and slots as shapes of the top
// block, fill vias at their points, told apart by purpose number.
#include <algorithm>

#include "defiBlockage.hpp"
#include "qnDefIn/defIn.h"

namespace qnLefDef {

using namespace Quillon_4;
using namespace LefDefParser;

namespace {

enum DefInFillMsgId : unsigned { cFillViaNotFound = 50075, cDefSyntaxNotInDataModel = 50119 };

// The data model from which OPC fill is kept.
constexpr unsigned kOpcDataModel = 4;

// Rectangle `i` of an entry in database units, its corners ordered.
template <class Entry>
qnBox orderedBox(const DefIn& in, const Entry& entry, int i, const char* what) {
  // Each corner is converted first and the minimum and maximum are taken afterwards, so (10,0) and
  // (0,20) give the box (0,0)-(10,20).
  const qnPoint a = in.toDBU(entry.xl(i), entry.yl(i), what);
  const qnPoint b = in.toDBU(entry.xh(i), entry.yh(i), what);
  return qnBox(std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()), std::max(a.y(), b.y()));
}

}  // namespace

// Handles the layer part and the via part of one entry in turn. Each has its own OPC flag, which
// selects the purpose number that its shapes get.
void DefIn::parseFill(defiFill* fill) {
  const unsigned model = dataModel();
  if (fill->hasLayer()) {
    unsigned purpose = cFillPurpose;
    if (fill->hasLayerOpc()) {
      if (model < kOpcDataModel) {
        // Nothing of an OPC entry is kept at this data model.
        warn(LefDefError(cDefSyntaxNotInDataModel, "FILL OPC", model));
        return;
      }
      purpose = cOpcFillPurpose;
    }
    // Shapes made here stay even when the via part below is refused or throws.
    for (int i = 0; i < fill->numRectangles(); ++i) parseFillRect(fill, i, fill->layerName(), purpose);
    for (int i = 0; i < fill->numPolygons(); ++i) parseFillPoly(fill, i, fill->layerName(), purpose);
  }
  if (!fill->hasVia()) return;
  unsigned purpose = cFillPurpose;
  if (fill->hasViaOpc()) {
    if (model < kOpcDataModel) {
      warn(LefDefError(cDefSyntaxNotInDataModel, "FILL OPC", model));
      // Only the via part is left out here; the layer shapes above are already in the block.
      return;
    }
    purpose = cOpcFillPurpose;
  }
  // The definition is the same for every point: looked up once, at the
  // first point.
  const qnString viaName(fill->viaName() ? fill->viaName() : "");
  qnBlock* block = topBlock();
  const qnCustomViaDef* custom = nullptr;
  qnStdViaDef* standard = nullptr;
  qnViaParam params;
  // Because of this flag, an entry without points neither searches for the via nor fails over an
  // unknown name.
  bool looked = false;
  for (int i = 0; i < fill->numViaPts(); ++i) {
    const defiPointList list = fill->getViaPts(i);
    for (int k = 0; k < list.numPoints; ++k) {
      if (!looked) {
        looked = true;
        const qnViaDef* def = qnViaDef::find(tech, viaName);
        // Reached when no definition has this name or when the one found is not a custom via;
        // getGenVia then supplies the standard definition together with its parameters.
        if (def && def->getType() == qncCustomViaDefType) custom = static_cast<const qnCustomViaDef*>(def);
        else standard = getGenVia(viaName, params);
      }
      // Fill vias are placed unrotated, with only the point taken from the entry.
      const qnTransform transform(toDBU(list.x[k], list.y[k], "FILLS VIA"), qncR0);
      qnVia* via = nullptr;
      if (custom) via = qnCustomVia::create(block, custom, transform);
      else if (standard) via = qnStdVia::create(block, standard, transform, params);
      else throw LefDefError(cFillViaNotFound, viaName);
      // Set before parseFillViaAttrs, which therefore receives a via that already has its purpose.
      via->setPurposeNum(purpose);
      parseFillViaAttrs(fill, via);
    }
  }
}

void DefIn::parseFillRect(defiFill* fill, int index, const char* layerName, unsigned purpose) {
  // A null layer name is looked up as an empty one, while createRect receives the pointer as it
  // was given.
  const unsigned layerNum = getLayerNum(qnString(layerName ? layerName : ""));
  createRect(topBlock(), layerNum, layerName, purpose, orderedBox(*this, *fill, index, "FILLS RECT"));
}

void DefIn::parseFillPoly(defiFill* fill, int index, const char* layerName, unsigned purpose) {
  const unsigned layerNum = getLayerNum(qnString(layerName ? layerName : ""));
  createPolygon(topBlock(), layerNum, layerName, purpose, toCompressedDBU(fill->getPolygon(index), "FILLS POLYGON"));
}

// Called once for each fill via after its creation. It adds nothing here.
void DefIn::parseFillViaAttrs(defiFill*, qnVia*) {}

// Works like the layer part of parseFill, but with one fixed purpose and a single layer lookup for
// all shapes of the entry.
void DefIn::parseSlot(defiSlot* slot) {
  const char* layerName = slot->layerName();
  const unsigned layerNum = getLayerNum(qnString(layerName ? layerName : ""));
  qnBlock* block = topBlock();
  for (int i = 0; i < slot->numRectangles(); ++i)
    createRect(block, layerNum, layerName, cSlotPurpose, orderedBox(*this, *slot, i, "SLOTS RECT"));
  for (int i = 0; i < slot->numPolygons(); ++i)
    createPolygon(block, layerNum, layerName, cSlotPurpose, toCompressedDBU(slot->getPolygon(i), "SLOTS POLYGON"));
}

// The statement is accepted and has no effect on the design.
void DefIn::parseComponentMaskShiftLayer(defiComponentMaskShiftLayer*) {}

// Converts all points first and compresses afterwards, so the compression sees the integer
// coordinates that will be stored. Polygons of fills, slots and blockages all pass through here.
qnPointArray DefIn::toCompressedDBU(const defiPointList& list, const char* what) const {
  qnPointArray raw;
  for (int k = 0; k < list.numPoints; ++k) raw.append(toDBU(list.x[k], list.y[k], what));
  qnPointArray points;
  raw.compress(points, true);
  return points;
}

void DefIn::getInputLayerName(int layerNum, qnString& name) {
  // A name from the layer map takes precedence over the one in the technology. Negative numbers
  // skip the map, since the cast would turn them into large unsigned values.
  if (layerNum >= 0 && inOptions()->getLayerMapName(static_cast<unsigned>(layerNum), name)) return;
  // If there is no such layer either, nothing is assigned here, so a caller can preset a fallback.
  if (qnPhysicalLayer* layer = getLayer(static_cast<unsigned>(layerNum))) name = layer->getName();
}

}  // namespace qnLefDef
