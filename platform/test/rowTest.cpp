// Rows, row headers, track patterns and global-cell patterns.

#include "designTestSupport.h"

#include <functional>

using namespace Quillon_4;
using namespace qnDesignTest;

namespace {

class Rows : public BlockFixture {
 protected:
  void SetUp() override {
    BlockFixture::SetUp();
    tech = qnTech::create(lib);
    site = qnScalarSiteDef::create(tech, "CORE", qncCoreSiteDefType, 200, 300);
  }
  qnTech* tech = nullptr;
  qnSiteDef* site = nullptr;
};

}  // namespace

// A DEF row as the import makes it, for each of the eight DEF orientations:
// a horizontal one runs the sites in the DEF orientation along a row of
// orientation N; a vertical one runs them along a row of orientation W, the
// sites turned so that the composition gives the DEF orientation back, and
// its origin moved right by the site's extent across the row. Either way the
// row's box starts at the DEF origin. Site 200 x 300 at the DEF origin
// (1000, 2000); 5 sites across, 4 up, each as far apart as the site is long.
TEST_F(Rows, TheEightDefOrientationsAcrossAndUp) {
  const struct {
    const char* def;
    qnOrientEnum orient;  // the DEF orientation in the database's codes
    bool vertical;
    qnOrientEnum siteOrient;
    qnInt4 originX;
    const char* box;
  } rows[] = {
      {"N", qncR0, false, qncR0, 1000, "[1000,2000 2000,2300]"},
      {"W", qncR90, false, qncR90, 1000, "[1000,2000 2500,2200]"},
      {"S", qncR180, false, qncR180, 1000, "[1000,2000 2000,2300]"},
      {"E", qncR270, false, qncR270, 1000, "[1000,2000 2500,2200]"},
      {"FN", qncMY, false, qncMY, 1000, "[1000,2000 2000,2300]"},
      {"FW", qncMXR90, false, qncMXR90, 1000, "[1000,2000 2500,2200]"},
      {"FS", qncMX, false, qncMX, 1000, "[1000,2000 2000,2300]"},
      {"FE", qncMYR90, false, qncMYR90, 1000, "[1000,2000 2500,2200]"},
      {"N", qncR0, true, qncR270, 1200, "[1000,2000 1200,3200]"},
      {"W", qncR90, true, qncR0, 1300, "[1000,2000 1300,2800]"},
      {"S", qncR180, true, qncR90, 1200, "[1000,2000 1200,3200]"},
      {"E", qncR270, true, qncR180, 1300, "[1000,2000 1300,2800]"},
      {"FN", qncMY, true, qncMXR90, 1200, "[1000,2000 1200,3200]"},
      {"FW", qncMXR90, true, qncMX, 1300, "[1000,2000 1300,2800]"},
      {"FS", qncMX, true, qncMYR90, 1200, "[1000,2000 1200,3200]"},
      {"FE", qncMYR90, true, qncMY, 1300, "[1000,2000 1300,2800]"},
  };
  int k = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.def) + (row.vertical ? " up" : " across"));
    const qnOrient rowOrient = row.vertical ? qncR90 : qncR0;
    qnString name;
    name.format("r%d", k++);
    qnRow* r = qnRow::create(block, site, name, qnPoint(row.originX, 2000), rowOrient, row.vertical ? 4 : 5,
                             row.siteOrient, 0);
    qnBox box;
    r->getBBox(box);
    EXPECT_EQ(text(box), row.box);
    EXPECT_EQ(qnOrient::concatMat[row.siteOrient][qnOrientEnum(rowOrient)], row.orient);
  }
}

// The rows the DEF writer's examples give: 10 sites of 200 x 1000, spaced 0,
// along R0 and along R90.
TEST_F(Rows, TheWritersTwoRows) {
  qnSiteDef* wide = qnScalarSiteDef::create(tech, "WIDE", qncCoreSiteDefType, 200, 1000);
  qnRow* along = qnRow::create(block, wide, "a", qnPoint(0, 0), qncR0, 10, qncR0, 0);
  qnRow* up = qnRow::create(block, wide, "b", qnPoint(5000, 0), qncR90, 10, qncR0, 0);
  qnBox box;
  along->getBBox(box);
  EXPECT_EQ(text(box), "[0,0 2000,1000]");
  EXPECT_EQ(qnOrient::concatMat[along->getSiteOrient()][along->getOrient()], qncR0);
  up->getBBox(box);
  EXPECT_EQ(text(box), "[4000,0 5000,2000]");
  EXPECT_EQ(qnOrient::concatMat[up->getSiteOrient()][up->getOrient()], qncR90);
  qnRowHeader* h = up->getHeader();
  ASSERT_TRUE(h);
  EXPECT_EQ(h, along->getHeader());
  EXPECT_EQ(h->getSiteDefWidth(), 200u);
  EXPECT_EQ(h->getSiteDefHeight(), 1000u);
  EXPECT_EQ(members(h->getRows()), (std::vector<qnRow*>{along, up}));
  h->getBBox(box);
  EXPECT_EQ(text(box), "[0,0 5000,2000]");
  // Spacing counts between sites, not after the last.
  qnRow::create(block, wide, "c", qnPoint(0, 0), qncR0, 3, qncR0, 50)->getBBox(box);
  EXPECT_EQ(text(box), "[0,0 700,1000]");
}

TEST_F(Rows, AnUnboundRowKeepsItsSiteName) {
  qnSiteDef* gone = qnScalarSiteDef::create(tech, "GONE", qncCoreSiteDefType, 10, 20);
  qnRow* r = qnRow::create(block, gone, "r", qnPoint(3, 4), qncR0, 5, qncR0, 0);
  qnRow::create(block, site, "bound", qnPoint(0, 0), qncR0, 1, qncR0, 0);
  EXPECT_TRUE(r->isBound());
  gone->destroy();
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass ? "reopened" : "in memory");
    qnString name;
    r->getSiteDefName(name);
    EXPECT_EQ(str(name), "GONE");
    EXPECT_FALSE(r->isBound());
    qnRowHeader* h = r->getHeader();
    ASSERT_TRUE(h);
    EXPECT_EQ(h->getSiteDef(), nullptr);
    EXPECT_EQ(h->getSiteDefWidth(), 0u);
    EXPECT_EQ(h->getSiteDefHeight(), 0u);
    qnBox box;
    r->getBBox(box);
    EXPECT_EQ(text(box), "[3,4 3,4]");
    EXPECT_EQ(block->getRowHeaders().getCount(), 2u);
    if (!pass) {
      ASSERT_TRUE(reopen());
      r = qnRow::find(block, "r");
      ASSERT_TRUE(r);
      EXPECT_TRUE(qnRow::find(block, "bound")->isBound());
    }
  }
}

TEST_F(Rows, HeadersComeWithTheFirstRowOfASiteAndGoWithTheLast) {
  qnSiteDef* other = qnScalarSiteDef::create(tech, "OTHER", qncCoreSiteDefType, 10, 20);
  qnRow* a = qnRow::create(block, other, "a", qnPoint(0, 0), qncR0, 1, qncR0, 0);
  qnRow* b = qnRow::create(block, site, "b", qnPoint(0, 0), qncR0, 1, qncR0, 0);
  qnRow* c = qnRow::create(block, other, "c", qnPoint(0, 0), qncR0, 1, qncR0, 0);
  EXPECT_EQ(members(block->getRowHeaders()), (std::vector<qnRowHeader*>{a->getHeader(), b->getHeader()}));
  EXPECT_EQ(members(block->getRows()), (std::vector<qnRow*>{a, b, c}));
  EXPECT_EQ(qnRow::find(block, "c"), c);
  // The header of the oldest row comes first.
  a->destroy();
  EXPECT_EQ(members(block->getRowHeaders()), (std::vector<qnRowHeader*>{b->getHeader(), c->getHeader()}));
  c->destroy();
  EXPECT_EQ(members(block->getRowHeaders()), (std::vector<qnRowHeader*>{b->getHeader()}));
  EXPECT_EQ(qnRow::find(block, "c"), nullptr);
  EXPECT_TRUE(qnRow::create(block, site, "c", qnPoint(0, 0), qncR0, 1, qncR0, 0));  // the name is free again
  EXPECT_EQ(thrown([&] { qnRow::create(block, nullptr, "d", qnPoint(0, 0), qncR0, 1, qncR0, 0); }),
            qnUInt4(qncInvalidArgument));
}

// Tracks on a layer the technology may not have (a DEF error case asks for
// layer 111), on none, and the global cells of a GCELLGRID statement.
TEST_F(Rows, TrackAndGlobalCellPatterns) {
  qnTrackPattern* t1 = qnTrackPattern::create(block, 0, 2, 2, 2, 1);
  qnTrackPattern* t111 = qnTrackPattern::create(block, 0, 2, 2, 2, 111);
  qnTrackPattern* all = qnTrackPattern::create(block, true, -100, 20, 200);
  const struct {
    qnTrackPattern* pattern;
    bool horizontal, hasLayer;
    qnInt4 start;
    qnUInt4 tracks, spacing, layer;
  } rows[] = {
      {t1, false, true, 2, 2, 2, 1},
      {t111, false, true, 2, 2, 2, 111},
      {all, true, false, -100, 20, 200, 0},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(row.pattern->isHorizontal(), row.horizontal);
    EXPECT_EQ(row.pattern->hasRoutingLayer(), row.hasLayer);
    EXPECT_EQ(row.pattern->getStartCoord(), row.start);
    EXPECT_EQ(row.pattern->getNumTracks(), row.tracks);
    EXPECT_EQ(row.pattern->getSpacing(), row.spacing);
    EXPECT_EQ(row.pattern->getRoutingLayerNum(), row.layer);
  }
  EXPECT_EQ(members(block->getTrackPatterns()), (std::vector<qnTrackPattern*>{t1, t111, all}));
  qnGCellPattern* g = qnGCellPattern::create(block, true, 0, 200, 11);
  EXPECT_TRUE(g->isHorizontal());
  EXPECT_EQ(g->getStartCoord(), 0);
  EXPECT_EQ(g->getSpacing(), 200u);
  EXPECT_EQ(g->getCount(), 11u);
  EXPECT_EQ(members(block->getGCellPatterns()), (std::vector<qnGCellPattern*>{g}));
}
