// STYLES entries: plain ends write none; custom ends are numbered per
// direction in shape order; an adjusted end warns once per style; the
// diagonal default test follows the manufacturing grid.
#include <array>
#include <tuple>

#include "defOutTestSupport.h"

using namespace defOutTest;
using namespace qnLefDef;

namespace {

class DefOutStyleTest : public DefOutFixture {
 public:
  void SetUp() override {
    DefOutFixture::SetUp();
    qnPhysicalLayer::create(tech, "M1", 1, qncMetalMaterial, 1);
  }
  // The STYLES section of a 5.8 run, empty when there is none.
  std::string styles() {
    resetOptions(cLefDefVersion58);
    const std::string text = exportSection("STYLES");
    return text.rfind("STYLES ", 0) == 0 ? text : "";
  }

  // The top block holds exactly these segments on M1.
  void segments(std::initializer_list<std::tuple<qnPoint, qnPoint, qnSegStyle>> list) {
    top([&](qnDesign*, qnBlock* b) {
      std::vector<qnShape*> old;
      qnIter<qnShape> shapes(b->getShapes());
      while (qnShape* s = shapes.getNext()) old.push_back(s);
      for (qnShape* s : old) s->destroy();
      for (const auto& [begin, end, style] : list) qnPathSeg::create(b, 1, 0, begin, end, style);
    });
  }
};

qnSegStyle plain(qnEndStyleEnum begin, qnEndStyleEnum end, qnUInt4 width = 100) {
  qnSegStyle s(width);
  s.setBeginStyle(begin, begin == qncVariableEndStyle ? 30 : 0);
  s.setEndStyle(end, end == qncVariableEndStyle ? 40 : 0);
  return s;
}

// Both ends custom with the values in the order the style keeps them.
qnSegStyle custom(qnUInt4 width, std::array<qnUInt4, 4> begin, std::array<qnUInt4, 4> end) {
  qnSegStyle s(width);
  s.setBeginStyle(qncCustomEndStyle, begin[0], begin[1], begin[2], begin[3]);
  s.setEndStyle(qncCustomEndStyle, end[0], end[1], end[2], end[3]);
  return s;
}

}  // namespace

TEST_F(DefOutStyleTest, PlainEndsOnOrthogonalSegmentsWriteNoStyles) {
  segments({{qnPoint(0, 0), qnPoint(1000, 0), plain(qncTruncateEndStyle, qncExtendEndStyle)},
            {qnPoint(0, 0), qnPoint(0, -1000), plain(qncVariableEndStyle, qncTruncateEndStyle)},
            {qnPoint(0, 0), qnPoint(0, 0), plain(qncExtendEndStyle, qncVariableEndStyle)}});
  EXPECT_EQ(styles(), "");
  EXPECT_EQ(printed(), "");
}

TEST_F(DefOutStyleTest, EachCustomEndShapeIsOneStylePerDirectionInShapeOrder) {
  // Half width 50, the end reaching 60 out, the corners cut at 80.
  const qnSegStyle longEnd = custom(100, {50, 80, 80, 50}, {60, 80, 80, 50});
  segments({{qnPoint(0, 0), qnPoint(1000, 0), longEnd},
            {qnPoint(0, 0), qnPoint(0, 0), plain(qncTruncateEndStyle, qncTruncateEndStyle)},
            {qnPoint(0, 500), qnPoint(2000, 500), longEnd},
            {qnPoint(0, 0), qnPoint(0, 1000), longEnd}});
  // East the style as kept; north the ring turned by two steps: the begin
  // takes (50 80 80 60), the end (50 80 80 50).
  EXPECT_EQ(styles(),
            "STYLES 2 ;\n"
            "- STYLE 0 ( 60 20 ) ( 30 50 ) ( -30 50 ) ( -50 30 ) ( -50 -30 ) ( -30 -50 ) ( 30 -50 ) ( 60 -20 ) ;\n"
            "- STYLE 1 ( 50 30 ) ( 20 60 ) ( -20 60 ) ( -50 30 ) ( -50 -30 ) ( -30 -50 ) ( 30 -50 ) ( 50 -30 ) ;\n"
            "END STYLES\n\n");
  expectReadsBack("styles");
  EXPECT_EQ(printed(), "");
}

TEST_F(DefOutStyleTest, AnAdjustedDiagonalEndWarnsOncePerStyle) {
  // A half width of 55 puts a truncated diagonal end off the grid.
  segments({{qnPoint(0, 0), qnPoint(100, 100), plain(qncTruncateEndStyle, qncTruncateEndStyle, 110)},
            {qnPoint(0, 0), qnPoint(200, 200), plain(qncTruncateEndStyle, qncTruncateEndStyle, 110)}});
  const std::string text = styles();
  EXPECT_EQ(text.substr(0, text.find('\n') + 1), "STYLES 1 ;\n") << text;
  EXPECT_EQ(printed(),
            "WARNING: (QNLEFDEF-50181): STYLE 0: QN style geometry was adjusted to be consisted with the DEF grid.\n");
}

TEST_F(DefOutStyleTest, TheDiagonalDefaultFollowsTheGrid) {
  // Width 100: F = 50; G = grid * floor(100 / (2 * sqrt 2 * grid)): 35 at
  // grid 5, 30 at grid 10.
  const qnSegStyle style = custom(100, {50, 35, 35, 50}, {50, 35, 35, 50});
  segments({{qnPoint(0, 0), qnPoint(100, 100), style}});
  const struct {
    qnUInt4 grid;
    bool written;
  } rows[] = {{5, false}, {10, true}};
  for (const auto& r : rows) {
    tech->setDefaultManufacturingGrid(r.grid);
    const std::string text = styles();
    EXPECT_EQ(text.substr(0, text.find('\n') + 1), r.written ? "STYLES 1 ;\n" : "") << r.grid << "\n" << text;
  }
}

TEST_F(DefOutStyleTest, FindStyleAnswersTheNumbersAndASecondInitAddsNothing) {
  const qnSegStyle longEnd = custom(100, {50, 80, 80, 50}, {60, 80, 80, 50});
  const qnSegStyle plainEnds = plain(qncTruncateEndStyle, qncExtendEndStyle);
  segments({{qnPoint(0, 0), qnPoint(1000, 0), longEnd}, {qnPoint(0, 0), qnPoint(0, 1000), longEnd}});
  resetOptions(cLefDefVersion58);
  TestDefOut57 w(out.adapter);
  std::vector<unsigned> found;
  int counts[2] = {};
  w.onComponents = [&](DefOut& frame) {
    DefOutStyle writer(frame);
    writer.init();
    counts[0] = writer.getNumStyles();
    writer.init();
    counts[1] = writer.getNumStyles();
    found = {writer.findStyle(longEnd, cEastDirection), writer.findStyle(longEnd, cNorthDirection),
             writer.findStyle(longEnd, cWestDirection), writer.findStyle(plainEnds, cEastDirection)};
  };
  ASSERT_EQ(run(w), 0u) << thrownText;
  EXPECT_EQ(counts[0], 2);
  EXPECT_EQ(counts[1], 2);
  EXPECT_EQ(found, (std::vector<unsigned>{0u, 1u, ~0u, ~0u}));
}
