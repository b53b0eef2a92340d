// Rows and their headers, track patterns and global-cell patterns.

#include "qnDesignPlacement.h"

#include <limits>

namespace Quillon_4 {

namespace {

void changed(const qnBlockObject* o) { o->getDesign()->setModified(); }

// Saturates instead of wrapping: 3000000000 becomes 2147483647. A box too large for 32-bit
// coordinates is cut off at the limit and does not flip sign.
qnInt4 clamped(qnInt8 v) {
  return qnInt4(std::clamp<qnInt8>(v, std::numeric_limits<qnInt4>::min(), std::numeric_limits<qnInt4>::max()));
}

}  // namespace

// --- headers --------------------------------------------------------------------------------

void qnDesignRows::joinHeader(qnRow* row, const qnString& siteDefName) {
  // Rows are grouped by the name of their site definition, with one header for each name in
  // rowHeaders. The first row with a name creates the header, and later ones are appended to it.
  auto* design = static_cast<qnDesign*>(row->getOwnerDatabase());
  auto& headers = qnDesignPlacementIndex::of(design)->rowHeaders;
  // The 0 is a placeholder that is overwritten with the header's id as soon as the header is made.
  // One try_emplace both searches and reserves the entry, so the name is looked up once.
  auto [it, added] = headers.try_emplace(std::string(qnNameView(siteDefName)), 0);
  qnRowHeader* h;
  if (added) {
    h = qnDesignIndex::make<qnRowHeader>(design);
    h->siteDefName = siteDefName;
    it->second = h->getId();
  } else {
    h = qnDesignIndex::at<qnRowHeader>(design, it->second);
  }
  row->headerId = h->getId();
  HeaderRows::append(*design, h->rows, row);
}

// Undoes joinHeader. A header lives only as long as it has rows, so the last row to leave destroys
// it; a row without a header is left alone.
void qnDesignRows::leaveHeader(qnRow* row) {
  auto* h = qnDesignIndex::at<qnRowHeader>(row, row->headerId);
  if (!h) return;
  HeaderRows::remove(*row->getOwnerDatabase(), h->rows, row);
  row->headerId = 0;
  if (!h->rows.isEmpty()) return;
  // The map entry goes first, because its key is read from the header that is destroyed next. Left
  // behind, the entry would lead joinHeader to a dead id.
  qnDesignPlacementIndex::of(row)->rowHeaders.erase(std::string(qnNameView(h->siteDefName)));
  h->destroy();
}

// The header holds only a name, which is looked up in the design's technology on each call. The
// result can therefore change when the technology does, and is null when there is no technology or
// it has no such site.
qnSiteDef* qnRowHeader::getSiteDef() const {
  qnTech* tech = getDesign()->getTech();
  return tech ? qnSiteDef::find(tech, siteDefName) : nullptr;
}

// 0 stands for a site definition that cannot be found.
qnUInt4 qnRowHeader::getSiteDefWidth() const {
  const qnSiteDef* site = getSiteDef();
  return site ? site->getWidth() : 0;
}

qnUInt4 qnRowHeader::getSiteDefHeight() const {
  const qnSiteDef* site = getSiteDef();
  return site ? site->getHeight() : 0;
}

qnCollection<qnRow, qnRowHeader> qnRowHeader::getRows() const {
  return qnDesignIndex::byChain<qnRow, qnRowHeader, qnDesignRows::HeaderRows>(this, rows, &qnDesignIndex::any);
}

void qnRowHeader::getBBox(qnBox& box) const {
  qnUnionOfBoxes(box, [&](auto f) { qnDesignRows::HeaderRows::forEach(*getOwnerDatabase(), rows, f); });
}

qnCollection<qnRowHeader, qnBlock> qnBlock::getRowHeaders() const {
  // The map is keyed by name, which says nothing about when a header came into use. Each header is
  // paired with the result of firstRow, and inFirstUseOrder arranges them by that.
  std::vector<std::pair<qnUInt4, qnObject*>> headers;
  if (const qnDesignPlacement* p = qnDesignPlacementIndex::of(this, false))
    for (const auto& [name, id] : p->rowHeaders) {
      auto* h = qnDesignIndex::at<qnRowHeader>(this, id);
      headers.emplace_back(qnDesignRows::firstRow(h), h);
    }
  return qnDesignIndex::inFirstUseOrder<qnRowHeader, qnBlock>(headers);
}

// --- rows -----------------------------------------------------------------------------------

qnRow* qnRow::create(qnBlock* block, const qnSiteDef* siteDef, const qnString& name, const qnPoint& origin,
                     qnOrient rowOrient, qnUInt4 numSites, qnOrient siteOrient, qnUInt4 siteSpacing) {
  qnDesign* design = qnDesignIndex::designOf(block);
  // Only the name of siteDef is kept, by way of the header, so the row does not hold on to the
  // object passed in.
  if (!siteDef || !siteDef->isValid()) throw qnError(qncInvalidArgument, "a row needs a site definition");
  const auto nameOf = [design](qnUInt4 id) { return qnDesignRows::nameOf(design, id); };
  // The name is settled before make, so if this step fails no row has been created.
  const qnUInt4 nameId = qnDesignPlacementIndex::newName(design, &qnDesignPlacement::rowsByName, name, "row", nameOf);
  auto* row = qnDesignIndex::make<qnRow>(design);
  row->nameId = nameId;
  row->origin = origin;
  // The row's orientation goes in attr1 and that of its sites in attr2; getBBox reads them from
  // there.
  row->attr1 = qnUInt1(qnOrientEnum(rowOrient));
  row->attr2 = qnUInt2(qnOrientEnum(siteOrient));
  row->numSites = numSites;
  row->siteSpacing = siteSpacing;
  // Needs the row to exist. onDestroy undoes this and the header join below.
  qnDesignPlacementIndex::index(row, &qnDesignPlacement::rowsByName, nameId);
  qnDesignRows::joinHeader(row, siteDef->getName());
  design->setModified();
  return row;
}

// A null or invalid block gives null and does not throw.
qnRow* qnRow::find(const qnBlock* block, const qnString& name) {
  if (!block || !block->isValid()) return nullptr;
  const qnDesign* design = block->getDesign();
  return qnDesignIndex::at<qnRow>(
      block, qnDesignPlacementIndex::findByName(design, &qnDesignPlacement::rowsByName, qnNameView(name),
                                                [design](qnUInt4 id) { return qnDesignRows::nameOf(design, id); }));
}

void qnRow::getName(qnString& name) const { name = qnDesignPlacementIndex::nameText(this, nameId); }

// The name is held by the header, not the row; without a header it comes back empty.
void qnRow::getSiteDefName(qnString& name) const {
  if (const qnRowHeader* h = getHeader())
    h->getSiteDefName(name);
  else
    name = qnString();
}

qnRowHeader* qnRow::getHeader() const { return qnDesignIndex::live<qnRowHeader>(this, headerId); }

bool qnRow::isBound() const {
  const qnRowHeader* h = getHeader();
  return h && h->isBound();
}

void qnRow::getBBox(qnBox& box) const {
  // The box is worked out on each call from the site definition, not stored, so it follows changes
  // in the technology. With no site definition the width and height stay 0, and only the spacing
  // adds length: 4 sites spaced by 10 give a box 30 long and 0 high.
  qnInt8 w = 0, h = 0;
  if (const qnRowHeader* header = getHeader())
    if (const qnSiteDef* site = header->getSiteDef()) {
      w = site->getWidth();
      h = site->getHeight();
    }
  // A quarter turn of the site (the odd orientations) swaps its sides.
  if (attr2 & 1) std::swap(w, h);
  const qnInt8 n = numSites;
  // Gaps lie only between sites. 4 sites of width 100 with a spacing of 20 give 400 + 60 = 460.
  // Zero sites are handled apart, since n - 1 would then subtract a spacing.
  const qnInt8 length = n ? n * w + (n - 1) * qnInt8(siteSpacing) : 0;
  // The box is built and turned about (0, 0) first and shifted to the origin afterwards. The shift
  // is added in 64 bits and clamped edge by edge, so a row near the coordinate limit does not
  // wrap. An unturned 460 by 200 row at (1000, 500) gives (1000, 500) to (1460, 700).
  box = qnBox(0, 0, clamped(length), clamped(h));
  box.transform(qnTransform(0, 0, getOrient()));
  box = qnBox(clamped(qnInt8(box.left()) + origin.x()), clamped(qnInt8(box.bottom()) + origin.y()),
              clamped(qnInt8(box.right()) + origin.x()), clamped(qnInt8(box.top()) + origin.y()));
}

// The origin moves and the row's orientation is combined with that of the transform. The site
// orientation in attr2, the site count and the spacing stay as they are.
void qnRow::moveBy(const qnTransform& transform) {
  origin.transform(transform);
  attr1 = qnUInt1(qnOrientEnum(getOrient().concat(transform.getOrient())));
}

// Leaving the header may destroy it as well, if this was its last row. The name is taken out of
// the index while nameId can still be read.
void qnRow::onDestroy() {
  qnDesignRows::leaveHeader(this);
  qnDesignPlacementIndex::unindex(this, &qnDesignPlacement::rowsByName, nameId);
  qnFig::onDestroy();
}

qnCollection<qnRow, qnBlock> qnBlock::getRows() const {
  return qnDesignIndex::byType<qnRow, qnBlock>(getOwnerDatabase(), [](qnUInt4 t) { return t == qncRowType; });
}

// --- patterns -------------------------------------------------------------------------------

qnTrackPattern* qnTrackPattern::create(qnBlock* block, bool isHorizontal, qnInt4 start, qnUInt4 numTracks,
                                       qnUInt4 spacing) {
  // The numbers are stored as given, without range checks; attr1 is 1 for a horizontal pattern and
  // 0 otherwise.
  qnDesign* design = qnDesignIndex::designOf(block);
  auto* t = qnDesignIndex::make<qnTrackPattern>(design);
  t->attr1 = isHorizontal ? 1 : 0;
  t->start = start;
  t->numTracks = numTracks;
  t->spacing = spacing;
  changed(t);
  return t;
}

qnTrackPattern* qnTrackPattern::create(qnBlock* block, bool isHorizontal, qnInt4 start, qnUInt4 numTracks,
                                       qnUInt4 spacing, qnUInt4 layerNum) {
  qnTrackPattern* t = create(block, isHorizontal, start, numTracks, spacing);
  // Records that a layer was given, which the number alone could not show. The overload without a
  // layer sets neither attr2 nor layerNum.
  t->attr2 = 1;
  t->layerNum = layerNum;
  return t;
}

qnCollection<qnTrackPattern, qnBlock> qnBlock::getTrackPatterns() const {
  return qnDesignIndex::byType<qnTrackPattern, qnBlock>(getOwnerDatabase(),
                                                        [](qnUInt4 t) { return t == qncTrackPatternType; });
}

qnGCellPattern* qnGCellPattern::create(qnBlock* block, bool isHorizontal, qnInt4 start, qnUInt4 spacing,
                                       qnUInt4 count) {
  qnDesign* design = qnDesignIndex::designOf(block);
  auto* g = qnDesignIndex::make<qnGCellPattern>(design);
  // Direction is coded as in track patterns: 1 for horizontal, 0 otherwise.
  g->attr1 = isHorizontal ? 1 : 0;
  g->start = start;
  g->spacing = spacing;
  g->count = count;
  changed(g);
  return g;
}

qnCollection<qnGCellPattern, qnBlock> qnBlock::getGCellPatterns() const {
  return qnDesignIndex::byType<qnGCellPattern, qnBlock>(getOwnerDatabase(),
                                                        [](qnUInt4 t) { return t == qncGCellPatternType; });
}

}  // namespace Quillon_4
