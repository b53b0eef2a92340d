// VIA statements: fixed vias as custom via definitions with master designs,
// checked against an existing definition; vias of a rule as standard via
// variants; DEFAULT, TOPOFSTACKONLY, RESISTANCE and PROPERTY of fixed vias.
#include "qnLefIn/lefInVia.h"

#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "lefInNumber.h"
#include "lefiVia.hpp"
#include "qnLefIn/lefIn.h"

using namespace Quillon_4;
using LefDefParser::lefiVia;

namespace qnLefDef {

namespace {

// cZeroSizedRect is a warning; cRuleViaLayersDiffer, cRuleViaCutNotBetween and
// cResistanceInRefTech go to lefIn.error and the method returns; the others are thrown and end the
// statement.
enum LefInViaMsgId : unsigned {
  cZeroSizedRect = 50010,
  cViaGeometryDiffers = 50038,
  cViaMultipleCutLayers = 50043,
  cViaNoCutLayer = 50044,
  cViaNoRoutingLayers = 50045,
  cRuleViaNotFound = 50051,
  cRuleViaLayersDiffer = 50209,
  cRuleViaCutNotBetween = 50210,
  cResistanceInRefTech = 50216
};

constexpr char kMasterView[] = "via";

// A RECT in database units, lower left first, as its shape is made; false
// when it has no area (it makes no shape then).
bool rectBox(const LefIn& in, const lefiVia& via, int layer, int rect, qnBox& box) {
  const int xl = in.uuToDBU(via.xl(layer, rect));
  const int yl = in.uuToDBU(via.yl(layer, rect));
  const int xh = in.uuToDBU(via.xh(layer, rect));
  const int yh = in.uuToDBU(via.yh(layer, rect));
  box = qnBox(xl < xh ? xl : xh, yl < yh ? yl : yh, xl < xh ? xh : xl, yl < yh ? yh : yl);
  return xl != xh && yl != yh;
}

// A POLYGON in database units, compressed as its shape is made.
qnPointArray polygonPoints(const LefIn& in, const lefiVia& via, int layer, int polygon) {
  const LefDefParser::lefiGeomPolygon poly = via.getPolygon(layer, polygon);
  qnPointArray points;
  for (int k = 0; k < poly.numPoints; ++k) points.append(qnPoint(in.uuToDBU(poly.x[k]), in.uuToDBU(poly.y[k])));
  points.compress(points, true);
  return points;
}

// Mixes one number into the seed. The result depends on the order of the numbers, so left and
// bottom exchanged give another key.
std::size_t mix(std::size_t seed, long long v) {
  return seed ^ (std::hash<long long>()(v) + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2));
}

std::size_t boxKey(unsigned layer, const qnBox& b) {
  std::size_t k = mix(mix(19, layer), b.left());
  return mix(mix(mix(k, b.bottom()), b.right()), b.top());
}

// Equal keys are only a hint, and verifyGeometries compares the points themselves. The order of
// the points counts, so an outline listed from another corner gets another key.
std::size_t pointsKey(unsigned layer, const qnPointArray& points) {
  std::size_t k = mix(mix(18, layer), points.getNumElements());
  for (const qnPoint& p : points) k = mix(mix(k, p.x()), p.y());
  return k;
}

}  // namespace

LefInVia::LefInVia(LefIn& lefInIn) : lefIn(lefInIn) {}
LefInVia::~LefInVia() = default;

// A via made from a rule takes the path of parseRuleVia alone. For a fixed via the order matters:
// createVia needs the layers found by parseLayers, and the later steps write to the definition
// that createVia stores in topology. A throw in an early step skips the rest.
int LefInVia::parse(lefiVia* lefVia) {
  via = lefVia;
  topLayer = cutLayer = bottomLayer = nullptr;
  if (via->hasViaRule()) return parseRuleVia();
  parseLayers();
  createVia();
  parseDefault();
  parseTopOfStack();
  parseResistance();
  parseProperties();
  return 1;
}

// --- fixed vias ------------------------------------------------------------------------------

void LefInVia::parseLayers() {
  // The two routing layers may come in either order; the lower mask number becomes the bottom.
  // With mask numbers 3 then 1, the first is bottomLayer until the second arrives and moves it to
  // topLayer. The same cut layer may be listed again, but another one throws.
  for (int i = 0; i < via->numLayers(); ++i) {
    qnPhysicalLayer* layer = lefIn.getLayer(qnString(via->layerName(i)));
    if (layer->getMaterial() == qncCutMaterial) {
      if (cutLayer && cutLayer != layer) throw LefDefError(cViaMultipleCutLayers, via->name());
      cutLayer = layer;
    } else if (!bottomLayer) {
      bottomLayer = layer;
    } else if (layer->getMaskNumber() < bottomLayer->getMaskNumber()) {
      topLayer = bottomLayer;
      bottomLayer = layer;
    } else {
      topLayer = layer;
    }
  }
  if (!cutLayer) throw LefDefError(cViaNoCutLayer, via->name());
  if (!topLayer || !bottomLayer) throw LefDefError(cViaNoRoutingLayers, via->name());
}

void LefInVia::createVia() {
  qnTech* tech = lefIn.tech;
  qnString name(via->name());
  qnViaDef* found = qnViaDef::find(tech, name);
  // When a standard definition already holds the plain name, a fixed via V12 is looked up and made
  // as V12_via instead.
  if (found && found->getType() == qncStdViaDefType) {
    name += "_via";
    found = qnViaDef::find(tech, name);
  }
  // A standard definition holds the name the custom one needs: it cannot be
  // made, and nothing is written for it.
  if (found && found->getType() != qncCustomViaDefType) throw LefDefError(cViaGeometryDiffers, name);
  auto* existing = static_cast<qnCustomViaDef*>(found);

  qnScalarName libName, cellName, viewName;
  // An existing definition says where its master lies; a new one gets its master in the
  // technology's library, in a cell named like the definition.
  if (existing) {
    existing->getLibName(libName);
    existing->getCellName(cellName);
    existing->getViewName(viewName);
  } else {
    tech->getLibName(libName);
    cellName = qnScalarName(lefIn.lefNS, name);
    viewName = qnScalarName(lefIn.lefNS, kMasterView);
  }

  // A definition that may not change is only compared, overwrite or not.
  if (existing && !(lefIn.lefInOptions()->overwrite && lefIn.isValidDB(existing))) {
    qnDesign* master = qnDesign::open(libName, cellName, viewName, 'r');
    // Stays 0 when the master cannot be opened, so a definition without a readable master is
    // reported as different.
    int same = 0;
    if (master) {
      try {
        same = verifyGeometries(master);
      } catch (...) {
        master->close();
        throw;
      }
      master->close();
    }
    if (!same) throw LefDefError(cViaGeometryDiffers, name);
    // The existing definition serves as this via's, so DEFAULT, RESISTANCE and the rest still
    // apply to it.
    topology = qnViaTopology(existing);
    return;
  }
  // A new definition needs a technology that may change; its master is not
  // written otherwise.
  if (!existing && !lefIn.isValidDB(tech)) {
    qnString prefix("VIA ");
    prefix += name;
    throw LefDefError(cReadOnlyTechNotChangeable, prefix, techLibName(tech));
  }

  qnDesign* master = qnDesign::open(libName, cellName, viewName, qnViewType::get(qncMaskLayout), 'w');
  try {
    if (!master->getTopBlock()) qnBlock::create(master, false);
    createGeom(master);
    master->setCellType(qncViaCellType);
    master->save();
  } catch (...) {
    // Unloaded without saving: the master on disk stays as it was.
    master->close();
    throw;
  }
  master->close();
  // Made only after the master is saved and closed, so a throw on the way leaves no new definition
  // that points to an unwritten master.
  if (!existing) existing = qnCustomViaDef::create(tech, name, libName, cellName, viewName, bottomLayer, topLayer);
  topology = qnViaTopology(existing);
}

// Converts through rectBox and polygonPoints, as verifyGeometries does; a change to how shapes are
// made must reach both, or the master written here would no longer match the statement it came
// from.
void LefInVia::createGeom(qnDesign* design) {
  qnBlock* block = design->getTopBlock();
  for (int i = 0; i < via->numLayers(); ++i) {
    const unsigned layerNum = lefIn.getLayer(qnString(via->layerName(i)))->getNumber();
    for (int j = 0; j < via->numRects(i); ++j) {
      qnBox box;
      if (rectBox(lefIn, *via, i, j, box))
        qnRect::create(block, layerNum, 0xFFFFFFFFu, box);
      else
        lefIn.warn(LefDefError(cZeroSizedRect));
    }
    for (int j = 0; j < via->numPolygons(i); ++j)
      qnPolygon::create(block, layerNum, 0xFFFFFFFFu, polygonPoints(lefIn, *via, i, j));
  }
}

// Accepts each shape, so geometry alone decides. verifyGeometries passes the indexes of the layer
// and of the shape within it, and a 0 here would reject that pairing.
int LefInVia::compareRectAttr(qnShape*, int, int) { return 1; }
int LefInVia::comparePolyAttr(qnShape*, int, int) { return 1; }

int LefInVia::verifyGeometries(qnDesign* design) {
  // The via's shapes as createGeom writes them (rectangles normalised,
  // polygons compressed), hashed by layer and position. Each may pair with
  // one shape of the master only, so a master that repeats one shape and
  // lacks another never passes as equal.
  struct Lef {
    bool polygon;
    unsigned layerNum;
    int layerIndex;
    int shapeIndex;
    qnBox box;
    qnPointArray points;
    bool used;
  };
  std::vector<Lef> shapes;
  std::unordered_map<std::size_t, std::vector<unsigned>> byKey;
  unsigned count = 0;
  for (int i = 0; i < via->numLayers(); ++i) {
    const unsigned layerNum = lefIn.getLayer(qnString(via->layerName(i)))->getNumber();
    count += static_cast<unsigned>(via->numRects(i) + via->numPolygons(i));
    for (int j = 0; j < via->numRects(i); ++j) {
      qnBox box;
      if (!rectBox(lefIn, *via, i, j, box)) continue;  // matches no shape, but counts
      byKey[boxKey(layerNum, box)].push_back(static_cast<unsigned>(shapes.size()));
      shapes.push_back(Lef{false, layerNum, i, j, box, qnPointArray(), false});
    }
    for (int j = 0; j < via->numPolygons(i); ++j) {
      const qnPointArray points = polygonPoints(lefIn, *via, i, j);
      byKey[pointsKey(layerNum, points)].push_back(static_cast<unsigned>(shapes.size()));
      shapes.push_back(Lef{true, layerNum, i, j, qnBox(), points, false});
    }
  }

  const qnBlock* block = design->getTopBlock();
  const qnCollection<qnShape, qnBlock> all = block ? block->getShapes() : qnCollection<qnShape, qnBlock>();
  // Equal counts plus a partner of its own for each master shape leave nothing over on either
  // side, so no second pass over the statement's shapes is needed. A missing block counts as zero
  // shapes.
  if (all.getCount() != count) return 0;
  qnIter<qnShape> it(all);
  while (qnShape* shape = it.getNext()) {
    const unsigned layerNum = shape->getLayerNum();
    if (!lefIn.getLayer(layerNum)) return 0;
    const qnUInt4 type = shape->getType();
    std::size_t key = 0;
    qnBox box;
    qnPointArray points;
    if (type == qncRectType) {
      shape->getBBox(box);
      if (box.getWidth() == 0 || box.getHeight() == 0) return 0;
      key = boxKey(layerNum, box);
    } else if (type == qncPolygonType) {
      static_cast<const qnPolygon*>(shape)->getPoints(points);
      key = pointsKey(layerNum, points);
    } else {
      return 0;
    }
    const auto candidates = byKey.find(key);
    if (candidates == byKey.end()) return 0;
    bool matched = false;
    for (unsigned index : candidates->second) {
      Lef& lef = shapes[index];
      // Different shapes can share a key, so kind, layer and coordinates are compared in full.
      // Passing over a used entry means that two equal master shapes need two equal entries in the
      // statement.
      if (lef.used || lef.polygon != (type == qncPolygonType) || lef.layerNum != layerNum) continue;
      if (lef.polygon ? !(lef.points == points) || !comparePolyAttr(shape, lef.layerIndex, lef.shapeIndex)
                      : !(lef.box == box) || !compareRectAttr(shape, lef.layerIndex, lef.shapeIndex))
        continue;
      lef.used = matched = true;
      break;
    }
    if (!matched) return 0;
  }
  return 1;
}

void LefInVia::parseDefault() {
  if (via->hasDefault()) lefIn.addViaDef(topology);
}

void LefInVia::parseTopOfStack() {
  if (via->hasTopOfStack()) lefIn.setProp<qnBooleanProp, bool>(topology.getViaDef(), "TOPOFSTACKONLY", true, 0);
}

// LEF gives the resistance of the whole via, while the definition stores it per cut. Cuts conduct
// in parallel, so the total is multiplied by their number: 4 cuts and a RESISTANCE of 2 store 8. A
// polygon on the cut layer counts as one cut.
void LefInVia::parseResistance() {
  if (!via->hasResistance()) return;
  unsigned cuts = 0;
  for (int i = 0; i < via->numLayers(); ++i) {
    if (lefIn.getLayer(qnString(via->layerName(i)))->getMaterial() != qncCutMaterial) continue;
    cuts += static_cast<unsigned>(via->numPolygons(i));
    // A rectangle that becomes no shape is no cut.
    qnBox box;
    for (int j = 0; j < via->numRects(i); ++j)
      if (rectBox(lefIn, *via, i, j, box)) ++cuts;
  }
  const float value = static_cast<float>(cuts * via->resistance());
  qnViaDef* def = topology.getViaDef();
  // Tested first, so a value already in place raises no error for a definition in a reference
  // technology and asks for no write access.
  if (def->getResistancePerCut() == value) return;
  if (def->getDatabase() != lefIn.tech) {
    lefIn.error(LefDefError(cResistanceInRefTech, "VIA", def->getName(), techLibName(def)));
    return;
  }
  qnString prefix("VIA ");
  prefix += def->getName();
  prefix += ": RESISTANCE";
  if (lefIn.checkValidDB(def, prefix, 0)) def->setResistancePerCut(value);
}

void LefInVia::parseProperties() {
  // One map serves all properties of this via and ends with the call, so nothing carries over to
  // the next via.
  std::map<std::string, std::string> joined;
  for (int i = 0; i < via->numProperties(); ++i) {
    const LefDefProp* def = lefIn.getProp(qnString(via->propName(i)), cViaObjectType);
    lefIn.createProp(def, topology.getViaDef(), qnString(via->propValue(i)), joined, 0);
  }
}

// --- vias of a rule --------------------------------------------------------------------------

int LefInVia::parseRuleVia() {
  // Builds a variant of the rule's standard definition instead of a new definition. Returns 0
  // after reporting mismatched layers, or when addGenVia gives no variant; topology is set only on
  // success. A rule that is not found throws.
  qnTech* tech = lefIn.tech;
  const qnString ruleName(via->viaRuleName());
  qnViaDef* found = qnViaDef::find(tech, ruleName);
  // A GENERATE rule named like a custom definition made its standard via
  // under name_rule; a custom definition is never read as one.
  if (found && found->getType() == qncCustomViaDefType) found = qnViaDef::find(tech, ruleName + "_rule");
  if (!found || found->getType() != qncStdViaDefType) throw LefDefError(cRuleViaNotFound, ruleName, via->name());
  auto* def = static_cast<qnStdViaDef*>(found);

  qnPhysicalLayer* top = lefIn.getLayer(qnString(via->topMetalLayer()));
  qnPhysicalLayer* cut = lefIn.getLayer(qnString(via->cutLayer()));
  qnPhysicalLayer* bottom = lefIn.getLayer(qnString(via->botMetalLayer()));
  const qnPhysicalLayer* layer1 = def->getLayer1();
  const qnPhysicalLayer* layer2 = def->getLayer2();
  qnViaParam params;
  // Starting from the rule's own parameters keeps its origin and offsets wherever the statement
  // gives none.
  def->getParams(params);
  const qnPhysicalLayer* ruleCut = lefIn.getLayer(params.getCutLayer());
  // The rule's layer1 may be the via's bottom or its top. When layer1 is the top, straight is
  // false and the values swap: layer1 gets the top enclosure and offset, layer2 those of the
  // bottom.
  const bool straight = bottom == layer1 && top == layer2;
  if (cut != ruleCut || !(straight || (bottom == layer2 && top == layer1))) {
    lefIn.error(LefDefError(cRuleViaLayersDiffer, via->name(), ruleName));
    return 0;
  }
  // The test above accepts both orders, so a statement with bottom and top exchanged would pass
  // it; this one checks how the layers are stacked.
  if (LefDefBase::compareLayers(bottom, ruleCut) < 0 || LefDefBase::compareLayers(ruleCut, top) < 0) {
    lefIn.error(LefDefError(cRuleViaCutNotBetween, via->name(), ruleName));
    return 0;
  }

  params.setCutWidth(toSize(lefIn.uuToDBU(via->xCutSize()), "CUTSIZE", via->xCutSize()));
  params.setCutHeight(toSize(lefIn.uuToDBU(via->yCutSize()), "CUTSIZE", via->yCutSize()));
  params.setCutSpacing(qnVector(lefIn.uuToDBU(via->xCutSpacing()), lefIn.uuToDBU(via->yCutSpacing())));
  const qnVector bottomEnc(lefIn.uuToDBU(via->xBotEnc()), lefIn.uuToDBU(via->yBotEnc()));
  const qnVector topEnc(lefIn.uuToDBU(via->xTopEnc()), lefIn.uuToDBU(via->yTopEnc()));
  params.setLayer1Enc(straight ? bottomEnc : topEnc);
  params.setLayer2Enc(straight ? topEnc : bottomEnc);
  if (via->hasOrigin()) params.setOriginOffset(qnVector(lefIn.uuToDBU(via->xOffset()), lefIn.uuToDBU(via->yOffset())));
  if (via->hasOffset()) {
    const qnVector bottomOffset(lefIn.uuToDBU(via->xBotOffset()), lefIn.uuToDBU(via->yBotOffset()));
    const qnVector topOffset(lefIn.uuToDBU(via->xTopOffset()), lefIn.uuToDBU(via->yTopOffset()));
    params.setLayer1Offset(straight ? bottomOffset : topOffset);
    params.setLayer2Offset(straight ? topOffset : bottomOffset);
  }
  if (via->hasRowCol()) {
    params.setCutColumns(toSize(via->numCutCols(), "ROWCOL", via->numCutCols()));
    params.setCutRows(toSize(via->numCutRows(), "ROWCOL", via->numCutRows()));
  } else {
    // Without ROWCOL the via has one cut, whatever count the rule's parameters carried.
    params.setCutColumns(1);
    params.setCutRows(1);
  }
  if (via->hasCutPattern()) LefDefIn::setViaCutPattern(qnString(via->cutPattern()), params, qnString(via->name()));
  params.setAllNonDefault();

  qnViaVariant* variant = lefIn.addGenVia(qnString(via->name()), def, params, 0);
  if (!variant) return 0;
  topology = qnViaTopology(variant);
  // parse returns right after this method, so DEFAULT is handled here and not by parseDefault.
  if (via->hasDefault()) lefIn.addViaDef(topology);
  return 1;
}

}  // namespace qnLefDef
