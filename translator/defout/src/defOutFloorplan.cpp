// The floorplan statements and sections of the DEF export: TECHNOLOGY,
// UNITS, DIEAREA, ROW, TRACKS, GCELLGRID, the VIAS, STYLES and
// NONDEFAULTRULES loops, REGIONS, GROUPS and SLOTS; the geometry every
// writer puts into DEF (boxes, rectangles, polygons, the cells of an
// outline) and the names of the rules derived from wire widths.
#include <algorithm>
#include <cstring>
#include <vector>

#include "qnDefOut/defOut.h"

namespace qnLefDef {

using namespace Quillon_4;

namespace {

// The position of a name is the numeric orientation that selects it, so the order must not change.
// Even positions (N, S, FN, FS) leave a site upright and odd ones turn it by a quarter, which
// writeRow relies on.
constexpr const char* kOrientNames[] = {"N", "W", "S", "E", "FN", "FE", "FS", "FW"};
// The layer-purpose headers of slots.
constexpr qnUInt4 kSlotPurpose = static_cast<qnUInt4>(-3);
constexpr const char kAnonymousRegion[] = "anonymousRegion_";

// The mask keeps the result in 0 to 7, so it can index the eight names and the concatenation table
// without a range check.
unsigned orientValue(qnOrient o) { return static_cast<unsigned>(static_cast<qnOrientEnum>(o)) & 7u; }

// The cells of the grid that every coordinate of the outline cuts, column
// by column from the left, each from the bottom. The two decompositions keep
// their own tests of which cells lie inside.
template <class F>
void forEachCell(const qnPointArray& points, F visit) {
  // The outline (0,0) (20,0) (20,10) (10,10) (10,20) (0,20) gives 0, 10, 20 on both axes and so
  // four cells of 10 by 10, the notch at the upper right included. Leaving that one out is up to
  // the visitor.
  std::vector<int> xs;
  std::vector<int> ys;
  for (qnUInt4 i = 0; i < points.getNumElements(); ++i) {
    const qnPoint& p = points[i];
    // Each coordinate is kept once. A repeated one would sort next to its twin and produce cells
    // of zero width or height.
    if (std::find(xs.begin(), xs.end(), p.x()) == xs.end()) xs.push_back(p.x());
    if (std::find(ys.begin(), ys.end(), p.y()) == ys.end()) ys.push_back(p.y());
  }
  std::sort(xs.begin(), xs.end());
  std::sort(ys.begin(), ys.end());
  // Starting at 1 pairs each coordinate with the one before it. An empty outline, or one with a
  // single distinct x or y, visits nothing.
  for (std::size_t i = 1; i < xs.size(); ++i)
    for (std::size_t j = 1; j < ys.size(); ++j) visit(qnBox(xs[i - 1], ys[j - 1], xs[i], ys[j]));
}

}  // namespace

// True for the prefix followed by one or more decimal digits and nothing else:
// "anonymousRegion_12" passes, "anonymousRegion_" and "anonymousRegion_1a" do not.
bool DefOut::isAnonymousRegion(const qnString& name) {
  // sizeof counts the terminating null of the array, hence the 1 taken off.
  constexpr qnUInt4 prefix = sizeof kAnonymousRegion - 1;
  // The bare prefix has to be refused here, because the digit loop below would not run for it and
  // the name would pass.
  if (name.getLength() <= prefix || std::strncmp(name, kAnonymousRegion, prefix) != 0) return false;
  for (qnUInt4 i = prefix; i < name.getLength(); ++i)
    if (name[i] < '0' || name[i] > '9') return false;
  return true;
}

// Each boundary is reduced to its bounding box and appended to the current line, so an L-shaped
// boundary comes out as one box covering its notch. writeRegion instead splits such an outline
// into cells.
void DefOut::writeBoundaryBoxes(const qnCluster* cluster) {
  qnIter<qnClusterBoundary> boundaries(cluster->getBoundaries());
  while (qnClusterBoundary* b = boundaries.getNext()) {
    qnPointArray points;
    b->getPoints(points);
    qnBox box;
    points.getBBox(box);
    writeBox(box);
  }
}

// --- header statements -----------------------------------------------------------------------

void DefOut::writeTechnology() {
  qnProp* prop = qnProp::find(design, "DEF_TECHNOLOGY");
  if (!prop) return;
  // The type is checked before the value is read as a string. A property of another type gives a
  // warning and no TECHNOLOGY statement.
  if (prop->getType() != qncStringPropType) {
    warn(LefDefError(cInvalidPropType, prop->getName(), qnType(qncStringPropType).getName(),
                     qnType(prop->getType()).getName()));
    return;
  }
  qnString value;
  prop->getValue(value);
  output("TECHNOLOGY %s ;\n", static_cast<const char*>(value));
}

void DefOut::writeUnits() {
  const qnUInt4 dbu = tech->getDBUPerUU(qnViewType::get(qncMaskLayout));
  // At 100 units per micron the statement is left out, so the reader has to fall back on 100 by
  // itself.
  if (dbu != 100) output("UNITS DISTANCE MICRONS %i ;\n", static_cast<int>(dbu));
}

void DefOut::writeDieArea() {
  qnBlock* top = design->getTopBlock();
  const qnPRBoundary* boundary = top ? qnPRBoundary::find(top) : nullptr;
  if (!boundary) return;
  qnPointArray points;
  boundary->getPoints(points);
  // Before 5.6 an outline with more than four corners is widened to its bounding box; from 5.6 its
  // points are listed in order instead.
  if (points.isRectangle() || !is56OrLater()) {
    qnBox box;
    points.getBBox(box);
    output("DIEAREA ( %i %i ) ( %i %i ) ;\n", box.left(), box.bottom(), box.right(), box.top());
    return;
  }
  output("DIEAREA");
  for (qnUInt4 i = 0; i < points.getNumElements(); ++i) outNoIndent(" ( %i %i )", points[i].x(), points[i].y());
  outNoIndent(" ;\n");
}

void DefOut::writeRows() {
  qnBlock* top = design->getTopBlock();
  if (!top) return;
  qnIter<qnRow> rows(top->getRows());
  while (qnRow* row = rows.getNext()) writeRow(row);
}

void DefOut::writeRow(qnRow* row) {
  const unsigned r = orientValue(row->getOrient());
  const unsigned o = orientValue(row->getSiteOrient());
  // The orientation put into DEF combines that of the site with that of the row. The site's is the
  // first index and the row's the second; the table is not symmetric, so they cannot be swapped.
  const unsigned written = static_cast<unsigned>(qnOrient::concatMat[o][r]) & 7u;
  const qnRowHeader* header = row->getHeader();
  // Without a header the site size counts as 0 and the step below is the site spacing alone.
  const int width = header ? static_cast<int>(header->getSiteDefWidth()) : 0;
  const int height = header ? static_cast<int>(header->getSiteDefHeight()) : 0;
  // Only the lowest bit of the row's orientation survives the mask, so N, S, FN and FS rows run
  // horizontally and the quarter-turned ones vertically.
  const bool horizontal = (r & ~6u) == 0;
  const bool even = (written & 1u) == 0;
  // The step is the spacing plus the site's extent along the row. For a 10 by 100 site with no
  // spacing, a horizontal row of upright sites steps by 10 and one of turned sites by 100. In a
  // vertical row it is the reverse: upright sites step by 100, turned ones by 10.
  const int step = static_cast<int>(row->getSiteSpacing()) + (even == horizontal ? width : height);
  const int n = static_cast<int>(row->getNumSites());
  qnString name;
  qnString siteName;
  row->getName(name);
  row->getSiteDefName(siteName);
  qnBox box;
  row->getBBox(box);
  // The row starts at the lower-left corner of its bounding box, whatever its orientation. Five
  // sites with step 10 read "DO 5 BY 1 STEP 10 0" in a horizontal row and "DO 1 BY 5 STEP 0 10" in
  // a vertical one.
  output("ROW %s %s %i %i %s DO %i BY %i STEP %i %i", static_cast<const char*>(name),
         static_cast<const char*>(siteName), box.left(), box.bottom(), kOrientNames[written], horizontal ? n : 1,
         horizontal ? 1 : n, horizontal ? step : 0, horizontal ? 0 : step);
  incIndent();
  writeProperties(row, cRowObjectType);
  decIndent();
  outNoIndent(" ;\n");
}

void DefOut::writeTracks() {
  qnBlock* top = design->getTopBlock();
  if (!top) return;
  qnIter<qnTrackPattern> patterns(top->getTrackPatterns());
  while (qnTrackPattern* p = patterns.getNext()) writeTrack(p);
}

void DefOut::writeTrack(qnTrackPattern* p) {
  output("TRACKS %s %i DO %i STEP %i", p->isHorizontal() ? "X" : "Y", p->getStartCoord(),
         static_cast<int>(p->getNumTracks()), static_cast<int>(p->getSpacing()));
  // LAYER is optional: a pattern without a routing layer, or with one that getLayer does not find,
  // is still written, just without it.
  if (p->hasRoutingLayer())
    if (qnPhysicalLayer* layer = getLayer(p->getRoutingLayerNum()))
      outNoIndent(" LAYER %s", static_cast<const char*>(layer->getName()));
  outNoIndent(" ;\n");
}

void DefOut::writeGCellGrid() {
  qnBlock* top = design->getTopBlock();
  if (!top) return;
  qnIter<qnGCellPattern> patterns(top->getGCellPatterns());
  while (qnGCellPattern* p = patterns.getNext())
    output("GCELLGRID %s %i DO %i STEP %i ;\n", p->isHorizontal() ? "X" : "Y", p->getStartCoord(),
           static_cast<int>(p->getCount()), static_cast<int>(p->getSpacing()));
}

// --- sections of the via, style and rule writers ---------------------------------------------

void DefOut::writeVias() {
  qnBlock* top = design->getTopBlock();
  if (!top) return;
  if (!viaWriter) viaWriter = std::make_unique<DefOutVia>(*this);
  qnIter<qnViaHeader> headers(top->getViaHeaders());
  unsigned count = 0;
  // The number in the VIAS line must match the entries that follow, so this test and the one in
  // the writing loop have to stay the same. Headers with no placed via are left out of both.
  while (qnViaHeader* h = headers.getNext())
    if (!h->getVias().isEmpty() && viaWriter->writes(h)) ++count;
  if (!count) return;
  output("VIAS %i ;\n", count);
  headers.reset();
  while (qnViaHeader* h = headers.getNext())
    if (!h->getVias().isEmpty() && viaWriter->writes(h)) writeVia(h);
  output("END VIAS\n\n");
}

void DefOut::writeVia(qnViaHeader* header) {
  if (!viaWriter) viaWriter = std::make_unique<DefOutVia>(*this);
  viaWriter->write(header);
}

void DefOut::writeStyles() {
  // The writer numbers its styles from 0 to count - 1, and each is written by that number.
  DefOutStyle* writer = getStyleObject();
  const int count = writer->getNumStyles();
  if (count <= 0) return;
  output("STYLES %i ;\n", count);
  for (int i = 0; i < count; ++i) writer->write(i);
  output("END STYLES\n\n");
}

void DefOut::writeNonDefaultRules() {
  if (!ndrWriter) ndrWriter = std::make_unique<DefOutNDR>(*this);
  // The rule test may warn: it runs once per group.
  std::vector<qnConstraintGroup*> rules;
  qnIter<qnConstraintGroup> groups(design->getConstraintGroups());
  while (qnConstraintGroup* g = groups.getNext())
    if (isLefDefRule(g) && ndrWriter->writes(g)) rules.push_back(g);
  // This has to run before the header line, since the width rules share the section and its count:
  // two groups and three width rules give "NONDEFAULTRULES 5". A negative result counts as none.
  const int widthRules = ndrWriter->initNonDefaultWidthRules();
  const unsigned count = static_cast<unsigned>(rules.size()) + static_cast<unsigned>(std::max(widthRules, 0));
  if (!count) return;
  output("NONDEFAULTRULES %i ;\n", count);
  for (qnConstraintGroup* g : rules) {
    // The group is entered before its entry is written, so it is already in the set while
    // writeNonDefaultRule runs.
    writtenRules.insert(g);
    writeNonDefaultRule(g);
  }
  ndrWriter->writeNonDefaultWidthRules();
  output("END NONDEFAULTRULES\n\n");
}

void DefOut::writeNonDefaultRule(qnConstraintGroup* group) {
  if (!ndrWriter) ndrWriter = std::make_unique<DefOutNDR>(*this);
  ndrWriter->write(group);
}

// --- regions and groups ----------------------------------------------------------------------

void DefOut::writeRegions() {
  qnBlock* top = design->getTopBlock();
  if (!top) return;
  qnIter<qnCluster> clusters(top->getClusters());
  // A cluster is a region if it has boundaries and writesRegionBoxes declines its name. Where that
  // function accepts the name, groups and components spell out the boxes themselves, so the region
  // needs no entry here. All these places must keep asking the same function.
  const auto isRegion = [this](const qnCluster* c) {
    if (c->getBoundaries().isEmpty()) return false;
    qnString name;
    c->getName(name);
    return !writesRegionBoxes(name);
  };
  unsigned count = 0;
  while (qnCluster* c = clusters.getNext())
    if (isRegion(c)) ++count;
  if (!count) return;
  output("REGIONS %i ;\n", count);
  clusters.reset();
  while (qnCluster* c = clusters.getNext())
    if (isRegion(c)) writeRegion(c);
  output("END REGIONS\n\n");
}

void DefOut::writeRegion(qnCluster* cluster) {
  qnString name;
  cluster->getName(name);
  output("- %s", static_cast<const char*>(name));
  incIndent();
  qnIter<qnClusterBoundary> boundaries(cluster->getBoundaries());
  while (qnClusterBoundary* b = boundaries.getNext()) {
    qnPointArray points;
    b->getPoints(points);
    // This overload takes the outline, not its bounding box, so a region that is no rectangle
    // becomes several boxes in one entry.
    writeBox(points);
  }
  // TYPE is written from 5.5 on, and only for fences and guides; a cluster of another type gets no
  // TYPE.
  if (getVersion() >= cLefDefVersion55) {
    const int type = static_cast<int>(cluster->getClusterType());
    if (type == qncFenceClusterType || type == qncGuideClusterType) {
      outNoIndent("\n");
      output("+ TYPE %s", type == qncFenceClusterType ? "FENCE" : "GUIDE");
    }
  }
  writeProperties(cluster, cRegionObjectType);
  outNoIndent(" ;\n");
  decIndent();
}

// Clusters without boundaries are groups; those with boundaries are left to writeRegions. The same
// emptiness test serves the count and the loop.
void DefOut::writeGroups() {
  qnBlock* top = design->getTopBlock();
  if (!top) return;
  qnIter<qnCluster> clusters(top->getClusters());
  unsigned count = 0;
  while (qnCluster* c = clusters.getNext())
    if (c->getBoundaries().isEmpty()) ++count;
  if (!count) return;
  output("GROUPS %i ;\n", count);
  clusters.reset();
  while (qnCluster* c = clusters.getNext())
    if (c->getBoundaries().isEmpty()) writeGroup(c);
  output("END GROUPS\n\n");
}

void DefOut::writeGroup(qnCluster* cluster) {
  qnString name;
  cluster->getName(name);
  output("- %s", static_cast<const char*>(name));
  qnIter<qnInst> insts(cluster->getInsts());
  qnString instName;
  while (qnInst* inst = insts.getNext()) {
    getInstName(inst, instName);
    outNoIndent(" %s", static_cast<const char*>(instName));
  }
  if (const qnCluster* parent = cluster->getParent()) {
    outNoIndent(" + REGION ");
    qnString parentName;
    parent->getName(parentName);
    // The region is named if REGIONS lists it under that name; otherwise its boxes stand in for
    // the name.
    if (writesRegionBoxes(parentName))
      writeBoundaryBoxes(parent);
    else
      outNoIndent("%s", static_cast<const char*>(parentName));
  }
  incIndent();
  writeProperties(cluster, cGroupObjectType);
  decIndent();
  outNoIndent(" ;\n");
}

// --- slots -----------------------------------------------------------------------------------

void DefOut::writeSlots() {
  qnBlock* top = design->getTopBlock();
  if (!top) return;
  DefOutFill* writer = getFillObject();
  qnIter<qnLPPHeader> headers(top->getLPPHeaders());
  unsigned count = 0;
  // The fill writer does the work in two passes: called with 0 it returns 1 or 0 for whether the
  // header will yield an entry, called with 1 it writes that entry. The purpose is tested here
  // because writeLayers does not look at it.
  while (qnLPPHeader* h = headers.getNext())
    if (h->getPurposeNum() == kSlotPurpose && !h->getShapes().isEmpty())
      count += static_cast<unsigned>(writer->writeLayers(h, 0));
  if (!count) return;
  output("SLOTS %i ;\n", count);
  headers.reset();
  while (qnLPPHeader* h = headers.getNext())
    if (h->getPurposeNum() == kSlotPurpose && !h->getShapes().isEmpty()) writer->writeLayers(h, 1);
  output("END SLOTS\n\n");
}

// --- geometry --------------------------------------------------------------------------------

void DefOut::writeBox(const qnBox& box) {
  outNoIndent(" ( %i %i ) ( %i %i )", box.left(), box.bottom(), box.right(), box.top());
}

// Unlike writeBox, each rectangle starts a line of its own. The prefix and suffix go directly
// around the keyword, so they must bring their own blanks.
void DefOut::writeRect(const qnBox& box, const qnString& prefix, const qnString& suffix) {
  outNoIndent("\n");
  output("%sRECT%s ( %i %i ) ( %i %i )", static_cast<const char*>(prefix), static_cast<const char*>(suffix), box.left(),
         box.bottom(), box.right(), box.top());
}

void DefOut::writeBox(const qnPointArray& points) {
  if (points.isRectangle()) {
    qnBox box;
    points.getBBox(box);
    writeBox(box);
    return;
  }
  forEachCell(points, [&](const qnBox& cell) {
    // The sum is formed in double because two large coordinates could overflow an int. The cast
    // cuts toward zero: a cell from -5 to 0 has its centre at -2 here, but at -3 in writeRect.
    const qnPoint centre(static_cast<qnInt4>((static_cast<double>(cell.left()) + cell.right()) * 0.5),
                         static_cast<qnInt4>((static_cast<double>(cell.bottom()) + cell.top()) * 0.5));
    // A cell must pass both tests, the whole cell and its centre. Neighbouring cells are not
    // merged into larger boxes.
    if (points.contains(cell) && points.contains(centre, false)) writeBox(cell);
  });
}

void DefOut::writeRect(const qnPointArray& points, const qnString& prefix, const qnString& suffix) {
  if (points.isRectangle()) {
    qnBox box;
    points.getBBox(box);
    writeRect(box, prefix, suffix);
    return;
  }
  forEachCell(points, [&](const qnBox& cell) {
    // The difference is widened to 64 bits before halving, so a cell spanning most of the int
    // range does not overflow.
    const qnPoint centre(static_cast<qnInt4>(cell.left() + (static_cast<qnInt8>(cell.right()) - cell.left()) / 2),
                         static_cast<qnInt4>(cell.bottom() + (static_cast<qnInt8>(cell.top()) - cell.bottom()) / 2));
    // The centre alone decides. With horizontal and vertical edges no edge crosses a cell, so the
    // centre speaks for all of it: the L of three 10 by 10 squares yields three rectangles and
    // drops the cell centred at (15,15). A slanted edge can cut a cell, which is then written
    // whole or not at all.
    if (points.contains(centre, true)) writeRect(cell, prefix, suffix);
  });
}

void DefOut::writePolygon(const qnPointArray& points, const qnString& prefix, const qnString& suffix) {
  // Before 5.6 one polygon can become several RECT lines, each with the same prefix and suffix.
  if (points.isRectangle() || !is56OrLater()) {
    writeRect(points, prefix, suffix);
    return;
  }
  outNoIndent("\n");
  output("%sPOLYGON%s", static_cast<const char*>(prefix), static_cast<const char*>(suffix));
  for (qnUInt4 i = 0; i < points.getNumElements(); ++i) outNoIndent(" ( %i %i )", points[i].x(), points[i].y());
}

// --- names of rules derived from widths ------------------------------------------------------

void DefOut::getNonDefaultWidthRuleName(const qnConstraintGroup* group, unsigned layerNum, unsigned width,
                                        qnString& name) {
  // The name is built as rule, layer and width: with no group, layer M2 and width 400 it is
  // "undefined_M2_400".
  qnString rule("undefined");
  if (group) {
    const qnConstraintGroupDef* def = group->getDef();
    rule = def ? def->getName() : qnString();
    // User-defined groups share one definition name, so the group's own name is taken to tell them
    // apart.
    if (rule == "qnUserDefined") rule = group->getName();
    // The default route spec becomes DEFAULT, and so does a group that is neither a LEF/DEF rule
    // nor the foundry rules. The foundry group keeps its definition's name.
    if (rule == "LEFDefaultRouteSpec")
      rule = "DEFAULT";
    else if (!isLefDefRule(group) && group != getFoundryRules())
      rule = "DEFAULT";
  }
  qnString layerName;
  // A layer the technology lacks (warned by getLayer) is named by its number.
  if (const qnPhysicalLayer* layer = getLayer(layerNum))
    layerName = layer->getName();
  else
    layerName.format("%u", layerNum);
  name.format("%s_%s_%u", static_cast<const char*>(rule), static_cast<const char*>(layerName), width);
}

// False as long as no rule writer exists, so the answer depends on the rules section having been
// handled first.
bool DefOut::writesWidthRule(const qnString& name) const { return ndrWriter && ndrWriter->hasNDR(name); }

}  // namespace qnLefDef
