// The VIAS section: turned vias, vias generated from a via rule or from a
// regular cut array, and custom via definitions with a master design.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <unordered_map>
#include <vector>

#include "defiVia.hpp"
#include "qnDefIn/defInReaders.h"

namespace qnLefDef {

using namespace Quillon_4;
using namespace LefDefParser;

namespace {

constexpr unsigned kShapePurpose = 0xFFFFFFFFu;
// Serves both as the view name of a via master and as the suffix that frees a taken name, as in V1
// becoming V1_via.
constexpr const char* kMasterView = "via";

// The ids after which a geometry via is read as a custom via instead.
bool fallsBackToCustom(unsigned id) {
  // Any other id ends the entry with an error instead, such as too many or too few layers, which a
  // custom via could not accept either.
  return id == cDefViaNotRectangular || id == cDefViaNoMatchingRule || id == cDefCustomViaExists ||
         id == cDefViaUnevenExtent || id == cDefViaMetalShapes;
}

// Every layer that is not a cut counts as metal in this code.
bool isCut(const qnPhysicalLayer* layer) { return qnMaterialEnum(layer->getMaterial()) == qncCutMaterial; }

// The result depends on the order of the values. Unsigned arithmetic lets the product wrap without
// undefined behaviour.
std::uint64_t mix(std::uint64_t h, std::int64_t v) {
  return (h ^ static_cast<std::uint64_t>(v)) * 0x100000001b3ull + 0x9e3779b97f4a7c15ull;
}

// Starts from 0 where pointsKey starts from 1, to set boxes and polygons apart. Equal keys are
// still only a hint, and verifyGeometries compares the shapes themselves.
std::uint64_t boxKey(unsigned layer, const qnBox& b) {
  return mix(mix(mix(mix(mix(0, layer), b.left()), b.bottom()), b.right()), b.top());
}

// The points count in sequence, so the same outline begun at another corner gives another key.
std::uint64_t pointsKey(unsigned layer, const qnPointArray& points) {
  std::uint64_t h = mix(mix(1, layer), points.getNumElements());
  for (const qnPoint& p : points) h = mix(mix(h, p.x()), p.y());
  return h;
}

}  // namespace

DefInVia::DefInVia(DefIn& frame) : turnVias(2048), defIn(frame) {}

DefInVia::~DefInVia() = default;

void DefInVia::init() { turnVias.clear(); }

void DefInVia::parseMustJoin() {}

// Chooses the reading by the shape count first, so a single rectangle becomes a turn via even if
// the entry also names a rule. Every helper reads the entry through the via member, which must
// therefore be set before any of them runs.
void DefInVia::parse(defiVia* v) {
  via = v;
  const int shapes = via->numLayers() + via->numPolygons();
  if (shapes == 1 && via->numLayers() == 1) {
    parseTurnVia();
  } else if (shapes == 1) {
    // A lone polygon has no rectangle to turn with: it is a custom via.
    parseCustomVia();
  } else if (via->hasViaRule()) {
    parseRuleVia();
  } else if (static_cast<const DefInOptions*>(defIn.options)->customViaDefs) {
    parseCustomVia();
  } else {
    bool custom = false;
    try {
      parseGeometries();
    } catch (const qnException& e) {
      // Errors outside the fallback list are reported here and end the entry; they do not reach
      // the caller.
      if (!fallsBackToCustom(e.getMsgId())) {
        defIn.error(e);
        return;
      }
      defIn.log(e);
      // Only a flag is set, so parseCustomVia runs after the handler and its own errors go to the
      // caller.
      custom = true;
    }
    if (custom) parseCustomVia();
  }
}

// Returns the rectangle with ordered corners. The same rectangle can be read several times, by the
// geometry attempt, the custom reading and the check, so invertedWarned keeps the warning from
// being repeated.
void DefInVia::getLayerRect(int i, char** layerName, int* xl, int* yl, int* xh, int* yh) {
  via->layer(i, layerName, xl, yl, xh, yh);
  bool swapped = false;
  if (*xl > *xh) {
    std::swap(*xl, *xh);
    swapped = true;
  }
  if (*yl > *yh) {
    std::swap(*yl, *yh);
    swapped = true;
  }
  if (swapped && !invertedWarned) {
    invertedWarned = true;
    defIn.warn(LefDefError(cDefViaInverted, via->name()));
  }
}

void DefInVia::parseTurnVia() {
  char* layerName = nullptr;
  int xl = 0, yl = 0, xh = 0, yh = 0;
  getLayerRect(0, &layerName, &xl, &yl, &xh, &yh);
  defIn.getLayerNum(qnString(layerName ? layerName : ""));
  const qnPoint ll = defIn.toDBU(xl, yl, "VIA RECT");
  const qnPoint ur = defIn.toDBU(xh, yh, "VIA RECT");
  // Only the box is kept under the via's name; the layer is looked up but not stored with it.
  turnVias.insert(qnString(via->name()), qnBox(ll, ur));
}

// --- look-ups of standard via definitions -----------------------------------------------------

qnStdViaDef* DefInVia::getViaDef(const qnString& name) {
  qnStdViaDef* best = nullptr;
  unsigned bestLength = 0;
  qnIter<qnViaDef> it(defIn.tech->getViaDefs());
  while (qnViaDef* d = it.getNext()) {
    if (d->getType() != qncStdViaDefType) continue;
    const qnString& defName = d->getName();
    const unsigned length = defName.getLength();
    // Skipping longer names also keeps the comparison below inside the given name.
    if (length > name.getLength() || (best && length <= bestLength)) continue;
    if (std::char_traits<char>::compare(static_cast<const char*>(name), static_cast<const char*>(defName), length))
      continue;
    best = static_cast<qnStdViaDef*>(d);
    bestLength = length;
  }
  return best;
}

// Looks for matching layers and cut size, also with width and height exchanged. A match in spacing
// as well returns at once; otherwise the last definition of fitting size is returned, or null. The
// flag rotated is only ever set to 1, so the caller must clear it first.
qnStdViaDef* DefInVia::getViaDef(unsigned cutLayer, unsigned layer1, unsigned layer2, unsigned cutHeight,
                                 unsigned cutWidth, qnVector spacing, int& rotated) {
  qnStdViaDef* candidate = nullptr;
  qnIter<qnViaDef> it(defIn.tech->getViaDefs());
  while (qnViaDef* d = it.getNext()) {
    if (d->getType() != qncStdViaDefType || d->getLayer1Num() != layer1 || d->getLayer2Num() != layer2) continue;
    auto* sd = static_cast<qnStdViaDef*>(d);
    const qnViaParam& p = sd->getParams();
    if (p.getCutLayer() != cutLayer) continue;
    const qnVector& s = p.getCutSpacing();
    if (p.getCutHeight() == cutHeight && p.getCutWidth() == cutWidth) {
      if (s.x() == spacing.x() && s.y() == spacing.y()) return sd;
      candidate = sd;
    } else if (p.getCutWidth() != p.getCutHeight() && p.getCutWidth() == cutHeight &&
               p.getCutHeight() == cutWidth) {
      // A cut 60 wide and 40 high fits a request 40 wide and 60 high, with the two spacings
      // compared crosswise.
      rotated = 1;
      candidate = sd;
      if (s.x() == spacing.y() && s.y() == spacing.x()) return sd;
    }
  }
  return candidate;
}

// Accepts the first definition on these layers whatever its cut size, and sets found so that the
// caller knows to supply the size. The cut layer comes last here but first in the overload above;
// swapping the numbers would still compile.
qnStdViaDef* DefInVia::getViaDef(unsigned layer1, unsigned layer2, unsigned cutLayer, int& found) {
  qnIter<qnViaDef> it(defIn.tech->getViaDefs());
  while (qnViaDef* d = it.getNext()) {
    if (d->getType() != qncStdViaDefType || d->getLayer1Num() != layer1 || d->getLayer2Num() != layer2) continue;
    auto* sd = static_cast<qnStdViaDef*>(d);
    if (sd->getParams().getCutLayer() != cutLayer) continue;
    found = 1;
    return sd;
  }
  return nullptr;
}

// --- VIARULE vias --------------------------------------------------------------------------

void DefInVia::parseRuleVia() {
  // The rule supplies a definition, whose parameters are copied and overridden by the entry. The
  // definition is sought by name, by name with the suffix _rule, by cut size, and last by layers
  // alone.
  char *ruleText = nullptr, *botText = nullptr, *cutText = nullptr, *topText = nullptr;
  int sizeX = 0, sizeY = 0, spaceX = 0, spaceY = 0, botX = 0, botY = 0, topX = 0, topY = 0;
  via->viaRule(&ruleText, &sizeX, &sizeY, &botText, &cutText, &topText, &spaceX, &spaceY, &botX, &botY, &topX,
               &topY);
  const qnString viaName(via->name());
  const qnString ruleName(ruleText ? ruleText : "");
  qnStdViaDef* def = getViaDef(ruleName);
  const qnVector spacing(defIn.toDBU(spaceX, "VIARULE CUTSPACING"), defIn.toDBU(spaceY, "VIARULE CUTSPACING"));
  qnPhysicalLayer* bottom = defIn.getLayer(qnString(botText ? botText : ""));
  qnPhysicalLayer* cut = defIn.getLayer(qnString(cutText ? cutText : ""));
  qnPhysicalLayer* top = defIn.getLayer(qnString(topText ? topText : ""));
  if (!def) {
    qnString suffixed = ruleName;
    suffixed += "_rule";
    def = getViaDef(suffixed);
    if (!def) {
      int rotated = 0;
      int found = 0;
      // The Y size goes first because this overload takes the cut height before the width.
      def = getViaDef(cut->getNumber(), bottom->getNumber(), top->getNumber(),
                      static_cast<unsigned>(defIn.toDBU(sizeY, "VIARULE CUTSIZE")),
                      static_cast<unsigned>(defIn.toDBU(sizeX, "VIARULE CUTSIZE")), spacing, rotated);
      if (!def) def = getViaDef(bottom->getNumber(), top->getNumber(), cut->getNumber(), found);
      if (!def) throw LefDefError(cDefViaRuleViaNotFound, viaName, suffixed);
      // Reached only when no name fitted, so the log shows which definition took the rule's place.
      defIn.warn(LefDefError(cDefViaRuleFitted, viaName, ruleName, def->getName()));
    }
  }

  // A copy is changed, as other vias may use the same definition.
  qnViaParam p = def->getParams();
  p.setCutWidth(static_cast<qnUInt4>(defIn.toDBU(sizeX, "VIARULE CUTSIZE")));
  p.setCutHeight(static_cast<qnUInt4>(defIn.toDBU(sizeY, "VIARULE CUTSIZE")));
  p.setCutSpacing(spacing);
  if (via->hasOrigin()) {
    int x = 0, y = 0;
    via->origin(&x, &y);
    p.setOriginOffset(qnVector(defIn.toDBU(x, "VIA ORIGIN"), defIn.toDBU(y, "VIA ORIGIN")));
  }
  // A definition found by name may belong to other layers, so the entry's three layers are checked
  // against it before anything is added.
  if (defIn.getLayer(p.getCutLayer()) != cut) {
    defIn.error(LefDefError(cDefViaRuleLayersDiffer, viaName, ruleName));
    return;
  }
  qnPhysicalLayer* layer1 = def->getLayer1();
  qnPhysicalLayer* layer2 = def->getLayer2();
  // The definition may list its layers in either order; the flag decides below which enclosure and
  // offset belong to which of them.
  const bool same = bottom == layer1 && top == layer2;
  const bool reversed = top == layer1 && bottom == layer2;
  if (!same && !reversed) {
    defIn.error(LefDefError(cDefViaRuleLayersDiffer, viaName, ruleName));
    return;
  }
  // In both orders lowest is the entry's bottom layer and highest its top one. The pairs run
  // bottom to cut and cut to top, and a negative result for either refuses the via.
  qnPhysicalLayer* lowest = same ? layer1 : layer2;
  qnPhysicalLayer* highest = same ? layer2 : layer1;
  if (LefDefBase::compareLayers(lowest, cut) < 0 || LefDefBase::compareLayers(cut, highest) < 0) {
    defIn.error(LefDefError(cDefViaRuleCutOutside, viaName, ruleName));
    return;
  }
  const qnVector botEnc(defIn.toDBU(botX, "VIARULE ENCLOSURE"), defIn.toDBU(botY, "VIARULE ENCLOSURE"));
  const qnVector topEnc(defIn.toDBU(topX, "VIARULE ENCLOSURE"), defIn.toDBU(topY, "VIARULE ENCLOSURE"));
  // In the reversed case layer 1 is the entry's top layer and has to get the top enclosure.
  p.setLayer1Enc(same ? botEnc : topEnc);
  p.setLayer2Enc(same ? topEnc : botEnc);
  // Without this clause the offsets of the definition stay in force, as the origin does above.
  if (via->hasOffset()) {
    int bx = 0, by = 0, tx = 0, ty = 0;
    via->offset(&bx, &by, &tx, &ty);
    const qnVector botOff(defIn.toDBU(bx, "VIA OFFSET"), defIn.toDBU(by, "VIA OFFSET"));
    const qnVector topOff(defIn.toDBU(tx, "VIA OFFSET"), defIn.toDBU(ty, "VIA OFFSET"));
    p.setLayer1Offset(same ? botOff : topOff);
    p.setLayer2Offset(same ? topOff : botOff);
  }
  // An entry without counts means one cut, whatever the definition's own counts are.
  int rows = 1, cols = 1;
  if (via->hasRowCol()) via->rowCol(&rows, &cols);
  p.setCutRows(static_cast<qnUInt4>(rows));
  p.setCutColumns(static_cast<qnUInt4>(cols));
  if (via->hasCutPattern()) LefDefIn::setViaCutPattern(qnString(via->cutPattern()), p, viaName);
  p.setAllNonDefault();
  defIn.addGenVia(viaName, def, p, 1);
}

// --- geometry vias --------------------------------------------------------------------------

void DefInVia::parseGeometries() {
  // Tries to express loose rectangles as a parameterised via: it sorts them into cuts and two
  // metals, derives the array, finds a definition and converts the extents. The via is added only
  // at the end, so an error thrown before leaves nothing behind when parse turns to the custom
  // reading.
  const qnString viaName(via->name());
  // The throw leads parse to the custom reading, which compares the entry with the existing
  // definition.
  if (const qnViaDef* existing = qnViaDef::find(defIn.tech, viaName))
    if (existing->getType() == qncCustomViaDefType) throw LefDefError(cDefCustomViaExists, viaName);
  if (via->numPolygons() > 0) throw LefDefError(cDefViaNotRectangular, viaName);

  struct Metal {
    qnPhysicalLayer* layer = nullptr;
    qnBox box;
  };
  qnPhysicalLayer* cutLayer = nullptr;
  Metal a, b;
  bool severalOnMetal = false;
  const int n = via->numLayers();
  std::vector<qnBox> cuts;
  cuts.reserve(static_cast<std::size_t>(n));
  // A pitch of 0 means that no step in that direction has been seen yet.
  std::int64_t colPitch = 0, rowPitch = 0;
  unsigned cutW = 0, cutH = 0;
  bool cutSizeKnown = false;
  for (int i = 0; i < n; ++i) {
    char* layerName = nullptr;
    int xl = 0, yl = 0, xh = 0, yh = 0;
    getLayerRect(i, &layerName, &xl, &yl, &xh, &yh);
    qnPhysicalLayer* layer = defIn.getLayer(qnString(layerName ? layerName : ""));
    const qnBox box(defIn.toDBU(xl, yl, "VIA RECT"), defIn.toDBU(xh, yh, "VIA RECT"));
    if (isCut(layer)) {
      if (cutLayer && cutLayer != layer) throw LefDefError(cDefViaTooManyLayers, viaName);
      cutLayer = layer;
      if (!cutSizeKnown && box.getWidth() != 0) {
        cutW = static_cast<unsigned>(box.getWidth());
        cutH = static_cast<unsigned>(box.getHeight());
        cutSizeKnown = true;
      }
      if (!cuts.empty()) {
        const qnBox& prev = cuts.back();
        // The pitch is the smallest nonzero step between neighbours in file order. Four cuts at
        // (0,0), (100,0), (0,100) and (100,100) give 100 both ways.
        const std::int64_t dx = std::llabs(static_cast<std::int64_t>(box.left()) - prev.left());
        const std::int64_t dy = std::llabs(static_cast<std::int64_t>(box.bottom()) - prev.bottom());
        if (dx && (!colPitch || dx < colPitch)) colPitch = dx;
        if (dy && (!rowPitch || dy < rowPitch)) rowPitch = dy;
      }
      cuts.push_back(box);
    } else if (!a.layer) {
      a = Metal{layer, box};
    } else if (layer == a.layer || layer == b.layer) {
      // Only noted for now: a third metal or a missing layer must be reported first, since those
      // are errors while this one leads to a custom via.
      severalOnMetal = true;
    } else if (!b.layer) {
      b = Metal{layer, box};
      // Keeps a as the metal with the lower mask number, whichever comes first in the entry.
      if (b.layer->getMaskNumber() < a.layer->getMaskNumber()) std::swap(a, b);
    } else {
      throw LefDefError(cDefViaTooManyLayers, viaName);
    }
  }
  if (!cutLayer || !a.layer || !b.layer) throw LefDefError(cDefViaTooFewLayers, viaName);
  if (severalOnMetal) throw LefDefError(cDefViaMetalShapes, viaName);

  // The check above guarantees a cut layer and so at least one cut, which means these limits are
  // always replaced.
  std::int64_t minL = INT64_MAX, minB = INT64_MAX, maxR = INT64_MIN, maxT = INT64_MIN;
  for (const qnBox& c : cuts) {
    minL = std::min<std::int64_t>(minL, c.left());
    minB = std::min<std::int64_t>(minB, c.bottom());
    maxR = std::max<std::int64_t>(maxR, c.right());
    maxT = std::max<std::int64_t>(maxT, c.top());
  }
  const std::int64_t arrW = maxR - minL;
  const std::int64_t arrH = maxT - minB;
  const std::int64_t aW = a.box.getWidth(), aH = a.box.getHeight();
  const std::int64_t bW = b.box.getWidth(), bH = b.box.getHeight();
  // Centres and enclosures are halves of these extents. One odd value sets the low bit of the
  // combined number, so a single test covers all six.
  if ((aW | bW | arrW | aH | bH | arrH) & 1) throw LefDefError(cDefViaUnevenExtent, viaName);

  std::int64_t cols = 1, rows = 1;
  // INT_MAX marks a spacing that a single row or column cannot show; it is filled in from the
  // definition once one is found.
  std::int64_t spaceX = INT_MAX, spaceY = INT_MAX;
  if (colPitch) {
    // Three cuts of width 40 at pitch 100 span 240, so 240 / 100 + 1 gives 3 columns with a
    // spacing of 60.
    cols = arrW / colPitch + 1;
    spaceX = colPitch - cutW;
  }
  if (rowPitch) {
    rows = arrH / rowPitch + 1;
    spaceY = rowPitch - cutH;
  }
  const qnVector spacing(static_cast<qnInt4>(spaceX), static_cast<qnInt4>(spaceY));

  qnStdViaDef* def = nullptr;
  int rotated = 0;
  int byLayers = 0;
  // A named pattern comes first, then cut size, then layers alone, from the closest match to the
  // loosest.
  if (via->hasPattern()) def = getViaDef(qnString(via->pattern()));
  if (!def) def = getViaDef(cutLayer->getNumber(), a.layer->getNumber(), b.layer->getNumber(), cutH, cutW, spacing,
                            rotated);
  if (!def) def = getViaDef(a.layer->getNumber(), b.layer->getNumber(), cutLayer->getNumber(), byLayers);
  if (!def) throw LefDefError(cDefViaNoMatchingRule, viaName);

  qnViaParam p = def->getParams();
  if (spaceX == INT_MAX) spaceX = p.getCutSpacing().x();
  if (spaceY == INT_MAX) spaceY = p.getCutSpacing().y();
  // The definition's own cut size is exchanged or unrelated in these cases, so the measured one
  // replaces it.
  if (rotated || byLayers) {
    p.setCutWidth(cutW);
    p.setCutHeight(cutH);
  }
  // Every cut must fall into a cell of the computed array: one that does not
  // (or an array without a step) is no regular array, and is read as a
  // custom via rather than written outside the pattern.
  const std::int64_t stepX = static_cast<std::int64_t>(p.getCutWidth()) + spaceX;
  const std::int64_t stepY = static_cast<std::int64_t>(p.getCutHeight()) + spaceY;
  // The steps are divisors below, and the counts must fit the 32-bit loop variables that fill the
  // pattern.
  if (stepX <= 0 || stepY <= 0 || cols > INT_MAX || rows > INT_MAX) throw LefDefError(cDefViaNoMatchingRule, viaName);
  std::vector<std::pair<qnUInt4, qnUInt4>> cells;
  cells.reserve(cuts.size());
  for (const qnBox& c : cuts) {
    // Counted from the lower left cut: with a step of 100, a cut 200 to the right lands in column
    // 2. The minimum is subtracted, so no index is negative.
    const std::int64_t row = (c.bottom() - minB) / stepY;
    const std::int64_t col = (c.left() - minL) / stepX;
    if (row >= rows || col >= cols) throw LefDefError(cDefViaNoMatchingRule, viaName);
    cells.emplace_back(static_cast<qnUInt4>(row), static_cast<qnUInt4>(col));
  }

  // The origin is the centre of the cut array; both enclosures and offsets are measured from that
  // array.
  const std::int64_t originX = minL + arrW / 2;
  const std::int64_t originY = minB + arrH / 2;
  // Metal 140 wide around an array 100 wide leaves 20 on each side.
  p.setLayer1Enc(qnVector(static_cast<qnInt4>((aW - arrW) / 2), static_cast<qnInt4>((aH - arrH) / 2)));
  p.setLayer2Enc(qnVector(static_cast<qnInt4>((bW - arrW) / 2), static_cast<qnInt4>((bH - arrH) / 2)));
  p.setCutSpacing(qnVector(static_cast<qnInt4>(spaceX), static_cast<qnInt4>(spaceY)));
  p.setOriginOffset(qnVector(static_cast<qnInt4>(originX), static_cast<qnInt4>(originY)));
  // The distance from the array's centre to the metal's centre: metal from -60 to 80 around an
  // array centred at 0 has offset 10.
  p.setLayer1Offset(qnVector(static_cast<qnInt4>(a.box.left() + aW / 2 - originX),
                             static_cast<qnInt4>(a.box.bottom() + aH / 2 - originY)));
  p.setLayer2Offset(qnVector(static_cast<qnInt4>(b.box.left() + bW / 2 - originX),
                             static_cast<qnInt4>(b.box.bottom() + bH / 2 - originY)));
  p.setCutColumns(static_cast<qnUInt4>(cols));
  p.setCutRows(static_cast<qnUInt4>(rows));
  // The whole pattern is cleared before the cuts found are set, so an array with gaps keeps them:
  // three cuts in a 2 by 2 array leave one cell at 0.
  for (qnUInt4 r = 0; r < rows; ++r)
    for (qnUInt4 c = 0; c < cols; ++c) p.setCutPatternVal(r, c, 0);
  for (const auto& [r, c] : cells) p.setCutPatternVal(r, c, 1);
  p.setAllNonDefault();
  defIn.addGenVia(viaName, def, p, 1);
  defIn.warn(LefDefError(cDefViaRuleMatched, viaName, def->getName()));
}

// --- custom vias ----------------------------------------------------------------------------

void DefInVia::parseCustomVia() {
  // An existing custom definition is only compared with the entry and never redrawn. Otherwise a
  // master is drawn and saved, and a new definition refers to it.
  if (via->numLayers() + via->numPolygons() == 0) throw LefDefError(cDefViaNoGeometry, via->name());
  qnTech* tech = defIn.tech;
  qnString name(via->name());
  qnViaDef* found = qnViaDef::find(tech, name);
  // A standard definition cannot hold free shapes, so the custom one moves to the suffixed name,
  // which may itself exist already.
  if (found && found->getType() == qncStdViaDefType) {
    name += "_";
    name += kMasterView;
    found = qnViaDef::find(tech, name);
  }
  // A standard definition holds the name the custom one needs too: nothing
  // can be made for it, and no master is written.
  if (found && found->getType() != qncCustomViaDefType) throw LefDefError(cDefViaGeometryDiffers, name);

  if (found) {
    auto* existing = static_cast<qnCustomViaDef*>(found);
    qnScalarName libName, cellName, viewName;
    existing->getLibName(libName);
    existing->getCellName(cellName);
    existing->getViewName(viewName);
    qnLib* lib = qnLib::find(libName);
    // Without the library there is no master to compare, so the definition is kept as it is with a
    // warning.
    if (!lib) {
      qnString libText;
      libName.get(defIn.nameSpace, libText);
      defIn.warn(LefDefError(cDefViaLibNotFound, name, libText));
      return;
    }
    lib->getAccess(qnLibAccess(qncReadLibAccess), 0);
    qnDesign* master = nullptr;
    // Stays 0 when no master opens, which counts as different geometry below.
    int same = 0;
    try {
      master = qnDesign::open(lib, cellName, viewName, 'r');
      same = master ? verifyGeometries(master) : 0;
    } catch (...) {
      // The master and the library access are given back before the error travels on; the normal
      // path does the same before it reports a difference.
      if (master) master->close();
      lib->releaseAccess();
      throw;
    }
    if (master) master->close();
    lib->releaseAccess();
    if (!same) throw LefDefError(cDefViaGeometryDiffers, via->name());
    return;
  }

  // The technology opened for reading is upgraded in place.
  if (tech->getMode() == 'r') qnTech::open(tech->getLib(), 'a')->close();
  qnLib* lib = tech->getLib();
  // The access level found here is restored at the end, because code outside may rely on holding
  // it.
  const bool heldWrite = qnLibAccessLevelEnum(lib->getAccessLevel()) == qncWriteLibAccessLevel;
  const bool heldRead = qnLibAccessLevelEnum(lib->getAccessLevel()) == qncReadLibAccessLevel;
  if (!heldWrite) {
    // Read access is given up before write access is requested, and giveBack takes it again.
    if (heldRead) lib->releaseAccess();
    lib->getAccess(qnLibAccess(qncWriteLibAccess), 0);
  }
  const auto giveBack = [&] {
    if (heldWrite) return;
    lib->releaseAccess();
    if (heldRead) lib->getAccess(qnLibAccess(qncReadLibAccess), 0);
  };
  qnScalarName libName;
  tech->getLibName(libName);
  // The cell keeps the entry's plain name even when the definition had to take the suffixed one.
  const qnScalarName cellName(defIn.nameSpace, qnString(via->name()));
  const qnScalarName viewName(defIn.nameSpace, kMasterView);
  qnDesign* master = nullptr;
  try {
    master = qnDesign::open(lib, cellName, viewName, qnViewType::get(qncMaskLayout), 'w');
    master->setCellType(qncViaCellType);
    // The shapes need a top block to be drawn in, and a newly opened design may have none.
    if (!master->getTopBlock()) qnBlock::create(master, false);
    qnPhysicalLayer* lower = nullptr;
    qnPhysicalLayer* upper = nullptr;
    // Also finds the two metals that the definition is created with.
    parseGeometries(master, lower, upper);
    qnCustomViaDef::create(tech, name, libName, cellName, viewName, lower, upper);
    master->save();
  } catch (...) {
    // Unloaded unsaved: the master on disk stays as it was.
    if (master) master->close();
    giveBack();
    throw;
  }
  // The design is closed while write access is still held, and only then is the earlier level
  // restored.
  master->close();
  giveBack();
}

// Draws the entry's shapes into the master and sorts out its layers on the way. A layer error can
// come after shapes were drawn; the caller then closes the master without saving.
void DefInVia::parseGeometries(qnDesign* design, qnPhysicalLayer*& lower, qnPhysicalLayer*& upper) {
  qnBlock* block = design->getTopBlock();
  const qnString viaName(via->name());
  qnPhysicalLayer* cutLayer = nullptr;
  lower = upper = nullptr;
  // Allows one cut layer and two metals, any number of shapes on each, with lower and upper
  // ordered by mask number.
  const auto account = [&](qnPhysicalLayer* layer) {
    if (isCut(layer)) {
      if (cutLayer && cutLayer != layer) throw LefDefError(cDefViaTooManyLayers, viaName);
      cutLayer = layer;
    } else if (!lower || lower == layer) {
      lower = layer;
    } else if (!upper || upper == layer) {
      if (upper == layer) return;
      if (layer->getMaskNumber() < lower->getMaskNumber()) {
        // If the higher metal came first it sits in lower, so it moves up to make room.
        upper = lower;
        lower = layer;
      } else {
        upper = layer;
      }
    } else {
      throw LefDefError(cDefViaTooManyLayers, viaName);
    }
  };
  for (int i = 0; i < via->numLayers(); ++i) {
    char* layerName = nullptr;
    int xl = 0, yl = 0, xh = 0, yh = 0;
    getLayerRect(i, &layerName, &xl, &yl, &xh, &yh);
    qnPhysicalLayer* layer = defIn.getLayer(qnString(layerName ? layerName : ""));
    const qnBox box(defIn.toDBU(xl, yl, "VIA RECT"), defIn.toDBU(xh, yh, "VIA RECT"));
    qnRect* rect = defIn.createRect(block, layer->getNumber(), layerName, kShapePurpose, box);
    parseRectAttrs(via, i, rect);
    account(layer);
  }
  for (int i = 0; i < via->numPolygons(); ++i) {
    const char* layerName = via->polygonName(i);
    qnPhysicalLayer* layer = defIn.getLayer(qnString(layerName ? layerName : ""));
    qnPointArray points = polygonPoints(i);
    qnPolygon* polygon = defIn.createPolygon(block, layer->getNumber(), layerName, kShapePurpose, points);
    parsePolygonAttrs(via, i, polygon);
    account(layer);
  }
  // Can only be judged after both loops, as rectangles and polygons may each supply some of the
  // layers.
  if (!cutLayer || !lower || !upper || lower == upper) throw LefDefError(cDefViaTooFewLayers, viaName);
}

// Used for drawing and for checking alike, so both sides reduce the points in the same way before
// they are compared.
qnPointArray DefInVia::polygonPoints(int i) {
  const defiPointList list = via->getPolygon(i);
  qnPointArray raw;
  for (int k = 0; k < list.numPoints; ++k) raw.append(defIn.toDBU(list.x[k], list.y[k], "VIA POLYGON"));
  qnPointArray points;
  raw.compress(points, true);
  return points;
}

// Returning 1 means equal, so attributes do not keep a rectangle of the same box and layer from
// matching.
int DefInVia::compareRectAttr(defiVia*, qnShape*, int) { return 1; }
int DefInVia::comparePolyAttr(defiVia*, qnShape*, int) { return 1; }
// Adds nothing to the drawn rectangle; the index passed in counts rectangles only, and polygons
// have their own count.
void DefInVia::parseRectAttrs(defiVia*, int, qnRect*) {}
void DefInVia::parsePolygonAttrs(defiVia*, int, qnPolygon*) {}

// Returns 1 only if the entry and the master hold the same shapes, in any order. The entry's
// shapes are indexed by key, then each master shape must claim one that is still free.
int DefInVia::verifyGeometries(qnDesign* design) {
  // The entry's shapes as parseGeometries draws them, by layer and position;
  // each pairs with one shape of the master at most.
  struct Shape {
    bool polygon;
    unsigned layer;
    int index;
    qnBox box;
    qnPointArray points;
    bool used;
  };
  std::vector<Shape> shapes;
  // Equal shapes share a key, hence the multimap. It holds positions rather than pointers because
  // the vector may move its elements while growing.
  std::unordered_multimap<std::uint64_t, unsigned> byKey;
  for (int i = 0; i < via->numLayers(); ++i) {
    char* layerName = nullptr;
    int xl = 0, yl = 0, xh = 0, yh = 0;
    getLayerRect(i, &layerName, &xl, &yl, &xh, &yh);
    const unsigned layer = defIn.getLayerNum(qnString(layerName ? layerName : ""));
    const qnBox box(defIn.toDBU(xl, yl, "VIA RECT"), defIn.toDBU(xh, yh, "VIA RECT"));
    byKey.emplace(boxKey(layer, box), static_cast<unsigned>(shapes.size()));
    shapes.push_back(Shape{false, layer, i, box, qnPointArray(), false});
  }
  for (int i = 0; i < via->numPolygons(); ++i) {
    const char* layerName = via->polygonName(i);
    const unsigned layer = defIn.getLayerNum(qnString(layerName ? layerName : ""));
    qnPointArray points = polygonPoints(i);
    byKey.emplace(pointsKey(layer, points), static_cast<unsigned>(shapes.size()));
    shapes.push_back(Shape{true, layer, i, qnBox(), points, false});
  }

  const qnBlock* block = design->getTopBlock();
  if (!block) return shapes.empty();
  const qnCollection<qnShape, qnBlock> all = block->getShapes();
  // With equal counts and each master shape claiming a different entry shape, none of the entry
  // can be left over.
  if (all.getCount() != shapes.size()) return 0;
  qnIter<qnShape> it(all);
  while (qnShape* shape = it.getNext()) {
    const unsigned layer = shape->getLayerNum();
    const qnUInt4 type = shape->getType();
    std::uint64_t key = 0;
    qnBox box;
    qnPointArray points;
    if (type == qncRectType) {
      shape->getBBox(box);
      key = boxKey(layer, box);
    } else if (type == qncPolygonType) {
      static_cast<const qnPolygon*>(shape)->getPoints(points);
      key = pointsKey(layer, points);
    } else {
      // The entry can only describe rectangles and polygons, so any other shape makes the master
      // different.
      return 0;
    }
    bool matched = false;
    for (auto [k, end] = byKey.equal_range(key); k != end && !matched; ++k) {
      Shape& s = shapes[k->second];
      // Two equal rectangles in the master need two in the entry, as a used one cannot be claimed
      // again.
      if (s.used || s.layer != layer || s.polygon != (type == qncPolygonType)) continue;
      if (s.polygon ? !(s.points == points) || !comparePolyAttr(via, shape, s.index)
                    : !(s.box == box) || !compareRectAttr(via, shape, s.index))
        continue;
      s.used = matched = true;
    }
    if (!matched) return 0;
  }
  return 1;
}

}  // namespace qnLefDef
