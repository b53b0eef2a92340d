// ROW and TRACKS: rows horizontal or vertical by their counts and steps, the
// refused ones, names made unique, and track patterns per layer.
#include <gtest/gtest.h>

#include <string>

#include "defInTestSupport.h"
#include "defiRowTrack.hpp"
#include "qnDefIn/defInReaders.h"

using defInTest::def;
using namespace Quillon_4;

namespace {

// The messages printed, each without its "file(lines) : " part.
std::string messages(const std::string& printed) {
  std::string out;
  size_t start = 0;
  while (start < printed.size()) {
    size_t end = printed.find('\n', start);
    if (end == std::string::npos) end = printed.size();
    std::string line = printed.substr(start, end - start);
    const size_t head = line.find("): ");
    const size_t where = line.find(" : ", head == std::string::npos ? 0 : head + 3);
    if (head != std::string::npos && where != std::string::npos)
      line = line.substr(0, head + 3) + line.substr(where + 3);
    out += line + "\n";
    start = end + 1;
  }
  return out;
}

class DefInRowTest : public defInTest::DefInFixture {
 protected:
  void SetUp() override {
    DefInFixture::SetUp();
    editTech([](qnTech* t) {
      qnPhysicalLayer::create(t, "M1", 1, qncMetalMaterial, 1);
      qnPhysicalLayer::create(t, "M2", 3, qncMetalMaterial, 3);
      qnScalarSiteDef::create(t, "S", qncCoreSiteDefType, 200, 300);
    });
  }
};

// "name site (x,y) orient/siteOrient n spacing" per row, in block order.
std::string rows(const qnBlock* block) {
  std::string out;
  qnIter<qnRow> it(block->getRows());
  while (qnRow* row = it.getNext()) {
    qnString name, site;
    row->getName(name);
    row->getSiteDefName(site);
    qnPoint o;
    row->getOrigin(o);
    out += std::string(name) + " " + std::string(site) + " (" + std::to_string(o.x()) + "," + std::to_string(o.y()) +
           ") " + std::to_string(int(row->getOrient())) + "/" + std::to_string(int(row->getSiteOrient())) + " " +
           std::to_string(row->getNumSites()) + " " + std::to_string(row->getSiteSpacing()) + "\n";
  }
  return out;
}

TEST_F(DefInRowTest, RowsRunByTheirCountsAndStepsOrAreRefused) {
  const std::string body =
      "ROW r1 S 0 0 N DO 10 BY 1 STEP 200 0 ;\n"     // horizontal, spacing 0
      "ROW r2 S 0 0 N DO 1 BY 1 STEP 0 0 ;\n"        // vertical: step 0 below the height
      "ROW r3 S 0 0 N DO 1 BY 5 STEP 0 300 ;\n"      // vertical, moved by the width, sites E
      "ROW r4 S 10 20 W DO 1 BY 2 STEP 0 400 ;\n"    // vertical W: moved by the height, sites N
      "ROW r1 S 0 1000 FS DO 3 BY 1 STEP 250 0 ;\n"  // a taken name
      "ROW r1 S 0 2000 N DO 1 BY 1 STEP 200 0 ;\n"   // one site with a step runs horizontally
      "ROW r5 S 0 0 N DO 10 BY 1 STEP 150 0 ;\n"     // step below the width
      "ROW r7 NOSITE 0 0 N DO 1 BY 1 STEP 200 0 ;\n";
  EXPECT_EQ(runText(def(body)), 0u) << thrownText;
  EXPECT_EQ(messages(printed()),
            "ERROR: (QNLEFDEF-50098): ROW r2: The row step (0) cannot be smaller than the size of the site. This row "
            "was ignored. Ensure that the site definition matches the row step.\n"
            "ERROR: (QNLEFDEF-50098): ROW r5: The row step (150) cannot be smaller than the size of the site. This "
            "row was ignored. Ensure that the site definition matches the row step.\n"
            "ERROR: (QNLEFDEF-50096): ROW r7: The siteDef NOSITE was not found. This row was ignored. Ensure that "
            "the site is defined in the technology database.\n");
  qnDesign* top = saved("top");
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(rows(top->getTopBlock()),
            "r1 S (0,0) 0/0 10 0\n"
            "r3 S (200,0) 1/3 5 0\n"
            "r4 S (310,20) 1/0 2 200\n"
            "r1_0 S (0,1000) 0/6 3 50\n"
            "r1_1 S (0,2000) 0/0 1 0\n");
}

TEST_F(DefInRowTest, SitesInBothDirectionsMakeNoRow) {
  // The reader refuses such a statement in the file; a derived importer
  // may still hand one over.
  unsigned id = 0;
  in.script = [&](defInTest::TestDefIn& d) {
    LefDefParser::defiRow row(nullptr);
    row.setup("r6", "S", 0, 0, 0);
    row.setDo(10, 5, 200, 300);
    try {
      d.getDefInRow()->parse(&row);
    } catch (const qnLefDef::LefDefError& e) {
      id = e.getMsgId();
    }
  };
  EXPECT_EQ(runText(def("")), 0u) << thrownText;
  EXPECT_EQ(id, 50097u);
  qnDesign* top = saved("top");
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(rows(top->getTopBlock()), "");
}

TEST_F(DefInRowTest, TrackPatternsPerLayerOrWithoutOne) {
  const std::string body =
      "TRACKS Y 100 DO 20 STEP 200 LAYER M1 M2 ;\n"
      "TRACKS X -50 DO 2.5 STEP 10 ;\n"
      "TRACKS X 0 DO 4 STEP 10 LAYER M1 NOLAYER ;\n";
  EXPECT_EQ(runText(def(body)), 0u) << thrownText;
  EXPECT_EQ(messages(printed()),
            "ERROR: (QNLEFDEF-50024): The layer NOLAYER was not found. The geometry was ignored. Verify that the "
            "technology data contains the correct layer definitions.\n");
  qnDesign* top = saved("top");
  ASSERT_NE(top, nullptr);
  std::string patterns;
  qnIter<qnTrackPattern> it(top->getTopBlock()->getTrackPatterns());
  while (qnTrackPattern* p = it.getNext()) {
    patterns += std::to_string(p->isHorizontal()) + " " + std::to_string(p->getStartCoord()) + " " +
                std::to_string(p->getNumTracks()) + " " + std::to_string(p->getSpacing()) + " " +
                (p->hasRoutingLayer() ? std::to_string(p->getRoutingLayerNum()) : std::string("-")) + "\n";
  }
  // The earlier layers' patterns stay when a later layer is unknown.
  EXPECT_EQ(patterns, "0 100 20 200 1\n0 100 20 200 3\n1 -50 3 10 -\n1 0 4 10 1\n");
}

}  // namespace
