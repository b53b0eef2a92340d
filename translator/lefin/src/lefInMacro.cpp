// MACRO statements: the cell type, the snap and PR boundaries, FOREIGN cells
// in a layout view, the move by ORIGIN, EEQ, symmetry, the site pattern and
// the properties of the macro's design.
#include "qnLefIn/lefInMacro.h"

#include <algorithm>
#include <climits>
#include <map>
#include <string>

#include "lefInNumber.h"
#include "lefiMacro.hpp"
#include "qnLefIn/lefIn.h"
#include "qnOrthogonalPolygonsUnion.h"

using namespace Quillon_4;
using namespace LefDefParser;

namespace qnLefDef {

namespace {

enum LefInMacroMsgId : unsigned {
  cEEQNotDefined = 50055,
  cOverlapDiscarded = 50056,
  cOverlapNotMerged = 50135,
  cMacroSizeIllegal = 50145,
  cForeignMultiple = 50155,
  cForeignOrient = 50165,
  cPureR90Symmetry = 50166,
  cSameViewAndLayoutView = 50178,
  cOverlapHole = 50180
};

// The CLASS rows: a word with a sub-class (null: any other), the cell type
// and the property the sub-class is stored in (null: none; "CLASS" only
// when the sub-class is not empty).
struct ClassRow {
  const char* word;
  const char* sub;
  qnCellTypeEnum type;
  const char* prop;
};

// Rows are tried from the top and the first match wins, so a row with a null sub-class must come
// after the named sub-classes of its word. Were CORE with null listed first, CORE SPACER would get
// the plain core type and never reach its own row.
constexpr ClassRow kClassRows[] = {
    {"COVER", "BUMP", qncCoverBumpCellType, nullptr},
    {"COVER", nullptr, qncCoverCellType, nullptr},
    {"RING", nullptr, qncBlockRingCellType, nullptr},
    {"BLOCK", "BLACKBOX", qncBlockBlackBoxCellType, nullptr},
    {"BLOCK", "SOFT", qncSoftMacroCellType, nullptr},
    {"BLOCK", nullptr, qncBlockCellType, nullptr},
    {"PAD", "SPACER", qncPadSpacerCellType, nullptr},
    {"PAD", "AREAIO", qncPadAreaIOCellType, nullptr},
    {"PAD", nullptr, qncPadCellType, "CLASS"},
    {"CORE", "SPACER", qncCoreSpacerCellType, nullptr},
    {"CORE", "ANTENNACELL", qncCoreAntennaCellType, nullptr},
    {"CORE", "WELLTAP", qncCoreWellTapCellType, nullptr},
    {"CORE", nullptr, qncCoreCellType, "CLASS"},
    {"ENDCAP", "TOPLEFT", qncCornerCellType, "CORNER"},
    {"ENDCAP", "TOPRIGHT", qncCornerCellType, "CORNER"},
    {"ENDCAP", "BOTTOMLEFT", qncCornerCellType, "CORNER"},
    {"ENDCAP", "BOTTOMRIGHT", qncCornerCellType, "CORNER"},
    {"ENDCAP", nullptr, qncCoreSpacerCellType, "CLASS"},
};

// Both FOREIGN and SITE orientations pass through here, so the two statements read the reader's
// codes the same way.
qnOrient toOrient(int readerOrient) { return qnOrient(static_cast<qnOrientEnum>(LefDefIn::getOrient(readerOrient))); }

// A box's area without overflow: a large macro's outline needs 64 bits.
unsigned long long boxArea(const qnBox& b) {
  return static_cast<unsigned long long>(b.getWidth()) * static_cast<unsigned long long>(b.getHeight());
}

template <class Fig>
void moveAll(const qnCollection<Fig, qnBlock>& collection, const qnTransform& transform) {
  qnIter<Fig> it(collection);
  while (Fig* fig = it.getNext()) fig->move(transform);
}

}  // namespace

LefInMacro::LefInMacro(LefIn& lefInIn) : lefIn(lefInIn) {}
LefInMacro::~LefInMacro() = default;

// Looked up afresh on each call from the design LefIn currently holds, so that design and its top
// block must exist before any step below runs.
qnBlock* LefInMacro::topBlock() const { return lefIn.design->getTopBlock(); }

// To be called between macros: parse itself does not clear the outlines, and those left over from
// one macro would be merged into the next one's PR boundary.
void LefInMacro::init() { overlapOutlines.setNumElements(0); }

// The overlap outlines have to be collected before this call. The order of the steps matters: the
// PR boundary falls back on the snap boundary, and parseForeign moves both, so it must follow
// them. An exception from one step leaves the later ones undone while what earlier steps stored
// stays in the design.
void LefInMacro::parse(lefiMacro* lefMacro) {
  macro = lefMacro;
  if (!validateFixedVias()) return;
  const LefInOptions* options = lefIn.lefInOptions();
  // With one view name for both, the layout cell parseForeign opens for writing would be the
  // macro's own view. A FOREIGN with the macro's own name opens no layout cell and is therefore
  // allowed.
  if (options->layoutViewName == options->viewName) {
    for (int i = 0; i < macro->numForeigns(); ++i) {
      if (qnString(macro->foreignName(i)) != macro->name()) {
        lefIn.error(LefDefError(cSameViewAndLayoutView, macro->name()));
        return;
      }
    }
  }
  parseClass();
  parseFixedMask();
  parseSnapBoundary();
  parsePRBoundary();
  parseForeign();
  parseEEQ();
  parseSymmetry();
  parseSite();
  parseProperties();
}

// --- cell type -------------------------------------------------------------------------------

void LefInMacro::parseClass() {
  qnDesign* design = lefIn.design;
  if (!macro->hasClass()) {
    // A macro without CLASS becomes a core cell only when the design has no type yet; a type set
    // before is kept.
    if (design->getCellType() == qncNoneCellType) design->setCellType(qncCoreCellType);
  } else {
    const std::string text(macro->macroClass());
    // Only the first blank splits the text: "PAD INPUT" gives PAD and INPUT, and a plain "PAD"
    // gives an empty sub-class.
    const std::size_t blank = text.find(' ');
    const std::string word = text.substr(0, blank);
    const std::string sub = blank == std::string::npos ? std::string() : text.substr(blank + 1);
    for (const ClassRow& row : kClassRows) {
      // PAD INPUT passes over the SPACER and AREAIO rows and stops at the PAD row with null, which
      // sets the pad type and stores INPUT in the property CLASS. A word found in no row leaves
      // the cell type as it was.
      if (word != row.word || (row.sub && sub != row.sub)) continue;
      design->setCellType(row.type);
      const bool corner = row.prop && std::string(row.prop) == "CORNER";
      if (row.prop && (corner || !sub.empty()))
        lefIn.setProp<qnStringProp, qnString>(design, row.prop, qnString(sub.c_str()), 0);
      break;
    }
  }
  topBlock()->setVisibleToModule();
}

// --- boundaries ------------------------------------------------------------------------------

void LefInMacro::parseSnapBoundary() {
  // A snap boundary already in the block is kept, and macroHasGeometry is then not set here.
  if (!macro->hasSize() || qnSnapBoundary::find(topBlock())) return;
  const int w = lefIn.uuToDBU(macro->sizeX());
  const int h = lefIn.uuToDBU(macro->sizeY());
  const int ox = macro->hasOrigin() ? lefIn.uuToDBU(macro->originX()) : 0;
  const int oy = macro->hasOrigin() ? lefIn.uuToDBU(macro->originY()) : 0;
  qnPointArray outline;
  // The corners run clockwise from the lower left, with ORIGIN subtracted. For w 1000, h 500 and
  // origin (100, 200) the outline spans (-100, -200) to (900, 300); parseForeign later adds the
  // origin back, which brings it to (0, 0) and (1000, 500).
  outline.append(qnPoint(-ox, -oy));
  outline.append(qnPoint(-ox, h - oy));
  outline.append(qnPoint(w - ox, h - oy));
  outline.append(qnPoint(w - ox, -oy));
  qnBox box;
  outline.getBBox(box);
  // Tested after conversion, so a size that is positive in the file but becomes 0 database units
  // is refused as well.
  if (box.getWidth() == 0 || box.getHeight() == 0) throw LefDefError(cMacroSizeIllegal, macro->name(), w, h);
  qnSnapBoundary::create(topBlock(), outline);
  // Tells parseForeign that there is geometry to move.
  lefIn.macroHasGeometry = 1;
}

// Keeps the list free of outlines that lie inside another. The inner one is judged by its bounding
// box, so an L-shaped outline counts as inside only when its whole box fits. With a square of side
// 10 stored, a smaller one within it is ignored, while one of side 20 around it replaces it.
void LefInMacro::addOverlapPoints(const qnPointArray& outline) {
  qnBox box;
  outline.getBBox(box);
  unsigned i = 0;
  while (i < overlapOutlines.getNumElements()) {
    if (overlapOutlines[i].contains(box)) return;
    qnBox stored;
    overlapOutlines[i].getBBox(stored);
    // The index stays put after a removal, because deleteOverlapPoints moves the last outline into
    // this slot and that one has not been tested yet.
    if (outline.contains(stored))
      deleteOverlapPoints(i);
    else
      ++i;
  }
  overlapOutlines.append(outline);
}

// Fills the gap with the last outline instead of shifting the rest, so the order of the list is
// not kept. The index must be that of a stored outline.
void LefInMacro::deleteOverlapPoints(unsigned index) {
  const unsigned last = overlapOutlines.getNumElements() - 1;
  if (index != last) overlapOutlines[index] = overlapOutlines[last];
  overlapOutlines.setNumElements(last);
}

// Throws unless every edge is horizontal or vertical, the closing edge from the last point to the
// first included, and no edge meets a later one it is tested against. An empty outline passes.
void LefInMacro::checkOutline(const qnPointArray& p) {
  const unsigned n = p.getNumElements();
  if (n == 0) return;
  auto diagonal = [](const qnPoint& a, const qnPoint& b) { return a.x() != b.x() && a.y() != b.y(); };
  if (diagonal(p[n - 1], p[0])) throw LefDefError(cOverlapNotMerged, macro->name(), p[n - 1].x(), p[n - 1].y());
  for (unsigned j = 0; j + 1 < n; ++j)
    if (diagonal(p[j], p[j + 1])) throw LefDefError(cOverlapNotMerged, macro->name(), p[j].x(), p[j].y());
  // Edge m ends at p[m], and edge 0 is the closing one. The inner loop starts at the edge from p[m
  // + 1], since the one from p[m] shares that point with edge m. With four points, edge 0 is
  // tested against p1-p2 and p2-p3, and edge 1 against p2-p3 only.
  for (unsigned m = 0; m < n; ++m) {
    const qnPoint& start = m == 0 ? p[n - 1] : p[m - 1];
    const qnSegment edge(start, p[m]);
    for (unsigned k = m + 1; k + 1 < n; ++k)
      if (edge.intersects(qnSegment(p[k], p[k + 1]), false, true))
        throw LefDefError(cOverlapNotMerged, macro->name(), start.x(), start.y());
  }
}

void LefInMacro::parsePRBoundary() {
  qnBlock* top = topBlock();
  // An existing PR boundary wins over both sources, the overlap outlines and the snap boundary.
  if (qnPRBoundary::find(top)) return;
  qnPointArray points;
  const unsigned numOutlines = overlapOutlines.getNumElements();
  if (numOutlines > 0) {
    for (const qnPointArray& outline : overlapOutlines) checkOutline(outline);
    if (numOutlines == 1) {
      points = overlapOutlines[0];
    } else {
      const qnUtil::OrthogonalPolygonsUnion merged(overlapOutlines);
      qnPoint at;
      if (merged.hasHoleOrOnePointIntersection(at)) throw LefDefError(cOverlapHole, macro->name(), at.x(), at.y());
      unsigned kept = 0;
      unsigned long long keptArea = 0;
      for (unsigned i = 0; i < merged.getNumElements(); ++i) {
        qnBox box;
        merged.get(i).getBBox(box);
        // Size is judged by the bounding box, not by the area the polygon covers, and on a tie the
        // earlier polygon stays.
        if (i == 0 || boxArea(box) > keptArea) {
          kept = i;
          keptArea = boxArea(box);
        }
      }
      // A second pass, because which polygon is kept is known only once all have been compared.
      // Each other non-empty one is reported by its first point.
      for (unsigned i = 0; i < merged.getNumElements(); ++i) {
        if (i == kept || merged.get(i).isEmpty()) continue;
        const qnPoint& first = merged.get(i)[0];
        lefIn.warn(LefDefError(cOverlapDiscarded, macro->name(), first.x(), first.y()));
      }
      points = merged.get(kept);
    }
  } else if (const qnSnapBoundary* snap = qnSnapBoundary::find(top)) {
    snap->getPoints(points);
  } else {
    return;
  }
  // Taken before compress rewrites the array in place, so the error below can name a point even if
  // none is left.
  const qnPoint first = points.isEmpty() ? qnPoint() : points[0];
  points.compress(points, true);
  // Fewer than three points make no outline.
  if (points.getNumElements() < 3) throw LefDefError(cOverlapNotMerged, macro->name(), first.x(), first.y());
  orderPoints(points);
  qnPRBoundary::create(top, points);
  lefIn.macroHasGeometry = 1;
}

// Direction of the step from a to b: 0 down, 1 right, 2 up, 3 left. Two equal points give 0, and a
// diagonal step throws.
int LefInMacro::whichDir(qnPoint a, qnPoint b) {
  if (a.x() == b.x()) return b.y() > a.y() ? 2 : 0;
  if (a.y() == b.y()) return a.x() > b.x() ? 3 : 1;
  throw LefDefError(cOverlapNotMerged, macro->name(), a.x(), a.y());
}

// Makes the outline clockwise. From the lowest point, the leftmost on a tie, an outline can only
// leave upwards or to the right, and right means counterclockwise. (0,0), (10,0), (10,5), (0,5)
// leaves (0,0) to the right and is reversed to start at (0,5); the starting point is not restored.
void LefInMacro::orderPoints(qnPointArray& points) {
  const unsigned n = points.getNumElements();
  if (n == 0) return;
  unsigned lowest = 0;
  for (unsigned i = 1; i < n; ++i) {
    const qnPoint& p = points[i];
    const qnPoint& l = points[lowest];
    if (p.y() < l.y() || (p.y() == l.y() && p.x() < l.x())) lowest = i;
  }
  const unsigned next = lowest + 1 == n ? 0 : lowest + 1;
  if (whichDir(points[lowest], points[next]) == 1) std::reverse(points.begin(), points.end());
}

// --- FOREIGN and the move --------------------------------------------------------------------

void LefInMacro::parseForeign() {
  // A FOREIGN naming another cell becomes an instance in the macro's layout view, while a single
  // one with the macro's own name moves the macro's geometry. Geometry not moved that way is moved
  // by ORIGIN alone at the end.
  const LefInOptions* options = lefIn.lefInOptions();
  const int ox = macro->hasOrigin() ? lefIn.uuToDBU(macro->originX()) : 0;
  const int oy = macro->hasOrigin() ? lefIn.uuToDBU(macro->originY()) : 0;
  const qnString macroName(macro->name());
  qnDesign* layout = nullptr;
  try {
    for (int i = 0; i < macro->numForeigns(); ++i) {
      const int fx = macro->hasForeignPoint(i) ? lefIn.uuToDBU(macro->foreignX(i)) : 0;
      const int fy = macro->hasForeignPoint(i) ? lefIn.uuToDBU(macro->foreignY(i)) : 0;
      const qnOrient orient = macro->hasForeignOrient(i) ? toOrient(macro->foreignOrient(i)) : qnOrient(qncR0);
      const qnString cellName(macro->foreignName(i));
      if (cellName != macroName) {
        // Opened at the first FOREIGN that needs it and shared by the later ones, so a macro
        // without such a FOREIGN touches no layout view.
        if (!layout) {
          layout = qnDesign::open(options->libName, qnScalarName(lefIn.lefNS, macro->name()),
                                  options->layoutViewName, qnViewType::get(qncMaskLayout), 'w');
          if (!layout->getTopBlock()) qnBlock::create(layout);
        }
        // The platform wants a name for every instance: one per FOREIGN.
        qnString instName;
        // The number is the position among all FOREIGNs, so names can have gaps: when the second
        // of three has the macro's own name, the instances are I0 and I2.
        instName.format("I%d", i);
        qnScalarInst::create(layout->getTopBlock(), options->libName, qnScalarName(lefIn.lefNS, macro->foreignName(i)),
                             options->layoutViewName, qnScalarName(lefIn.lefNS, instName),
                             qnTransform(-fx, -fy, orient), nullptr, qnBlockDomainVisibility(0),
                             qnPlacementStatus(0));
      } else if (macro->numForeigns() > 1) {
        // Among several FOREIGNs, one with the macro's own name has no effect beyond this warning,
        // and the move by ORIGIN still follows.
        lefIn.warn(LefDefError(cForeignMultiple, macroName));
      } else if (lefIn.macroHasGeometry) {
        if (orient == qncR0) {
          // Foreign point and origin go into one move, 50 and 100 giving 150, and the flag is
          // cleared so the origin is not added again after the loop. With another orientation the
          // flag stays set and only the origin applies.
          shiftGeometry(qnTransform(fx + ox, fy + oy, qncR0));
          lefIn.macroHasGeometry = 0;
        } else {
          lefIn.warn(LefDefError(cForeignOrient, macroName));
        }
      }
    }
    if (layout) {
      lefIn.setProp<qnBooleanProp, bool>(lefIn.design, "FOREIGNVIEW", true, 0);
      layout->save();
      layout->purge();
      layout = nullptr;
    }
  } catch (...) {
    // Unloaded without saving: what stood on disk stays.
    if (layout) layout->purge();
    throw;
  }
  if (lefIn.macroHasGeometry) shiftGeometry(qnTransform(ox, oy, qncR0));
}

// Moves add up, so this may run only once per macro; parseForeign sees to that through
// macroHasGeometry.
void LefInMacro::shiftGeometry(const qnTransform& transform) {
  const qnBlock* top = topBlock();
  // The boundary collection holds the snap and PR boundaries: looking them
  // up again would move them twice.
  moveAll<qnShape>(top->getShapes(), transform);
  moveAll<qnVia>(top->getVias(), transform);
  moveAll<qnBlockage>(top->getBlockages(), transform);
  moveAll<qnBoundary>(top->getBoundaries(), transform);
}

// --- EEQ, symmetry, sites, properties --------------------------------------------------------

void LefInMacro::parseEEQ() {
  const qnString name(macro->name());
  if (macro->hasEEQ() && qnString(macro->EEQ()) != name) {
    qnString found;
    // Only names already registered are found, so the equivalent macro must come earlier in the
    // reading; a forward reference throws.
    if (!macroNames.find(qnString(macro->EEQ()), found)) throw LefDefError(cEEQNotDefined, name, macro->EEQ());
    topBlock()->setEEQMaster(found);
  }
  // Registered last and with or without EEQ. A macro whose parse ended before this point is not
  // registered here and cannot serve as a later macro's EEQ.
  macroNames.insert(name, name);
}

void LefInMacro::parseSymmetry() {
  const int x = macro->hasXSymmetry();
  const int y = macro->hasYSymmetry();
  const int r90 = macro->has90Symmetry();
  if (!x && !y && !r90) return;
  // The block takes a single value, so R90 outranks the mirror symmetries: X with R90 is stored as
  // R90, with a message because Y is absent. X alone keeps this initial value.
  qnSymmetryEnum symmetry = qncXSymmetry;
  if (r90) {
    if (!x || !y) lefIn.info(LefDefError(cPureR90Symmetry, macro->name()));
    symmetry = qncR90Symmetry;
  } else if (x && y) {
    symmetry = qncXYSymmetry;
  } else if (y) {
    symmetry = qncYSymmetry;
  }
  topBlock()->setSymmetry(symmetry);
}

void LefInMacro::parseSite() {
  qnSitePattern pattern;
  if (macro->hasSiteName()) pattern.append(qnSiteRef(qnString(macro->siteName())));
  for (int i = 0; i < macro->numSitePattern(); ++i) {
    const lefiSitePattern* p = macro->sitePattern(i);
    const qnString name(p->name());
    const qnOrient orient = toOrient(p->orient());
    const int x0 = lefIn.uuToDBU(p->x());
    const int y0 = lefIn.uuToDBU(p->y());
    if (!p->hasStepPattern()) {
      pattern.append(qnSiteRef(name, qnTransform(x0, y0, orient)));
      continue;
    }
    // xStart and yStart hold the DO and BY repeat counts here, not positions. A count of zero or
    // less adds no entry.
    long long numX = 0;
    long long numY = 0;
    if (!truncInto(p->xStart(), INT_MIN, INT_MAX, numX)) refuseNumber("SITE DO count", p->xStart());
    if (!truncInto(p->yStart(), INT_MIN, INT_MAX, numY)) refuseNumber("SITE BY count", p->yStart());
    // Each count fits an int but their product may not: 50000 by 50000 is 2500000000, above
    // INT_MAX. The product is formed in 64 bits, where it cannot overflow.
    if (numX > 0 && numY > 0 && numX * numY > INT_MAX)
      refuseNumber("SITE DO by BY count", static_cast<double>(numX) * static_cast<double>(numY));
    // Held in 64 bits so that the products with the column and row numbers are exact and can be
    // range-checked before they are narrowed to int.
    const long long sx = lefIn.uuToDBU(p->xStep());
    const long long sy = lefIn.uuToDBU(p->yStep());
    // Column by column: two columns at step 10 and two rows at step 20 from (0, 0) give (0, 0),
    // (0, 20), (10, 0), (10, 20).
    for (long long c = 0; c < numX; ++c) {
      for (long long r = 0; r < numY; ++r) {
        const long long x = x0 + c * sx;
        const long long y = y0 + r * sy;
        if (x < INT_MIN || x > INT_MAX) refuseNumber("SITE column x in database units", static_cast<double>(x));
        if (y < INT_MIN || y > INT_MAX) refuseNumber("SITE row y in database units", static_cast<double>(y));
        pattern.append(qnSiteRef(name, qnTransform(static_cast<int>(x), static_cast<int>(y), orient)));
      }
    }
  }
  // A macro without sites leaves the block's site pattern untouched.
  if (!pattern.isEmpty()) topBlock()->setSitePattern(pattern);
}

void LefInMacro::parseProperties() {
  // One map is handed to createProp for all properties of this macro and ends with the call, so
  // nothing in it reaches the next macro.
  std::map<std::string, std::string> joined;
  for (int i = 0; i < macro->numProperties(); ++i) {
    const LefDefProp* def = lefIn.getProp(qnString(macro->propName(i)), cMacroObjectType);
    lefIn.createProp(def, lefIn.design, qnString(macro->propValue(i)), joined, 0);
  }
}

}  // namespace qnLefDef
