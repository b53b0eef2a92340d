// STYLES and the default segment styles.
#include <gtest/gtest.h>

#include <string>

#include "defInTestSupport.h"
#include "qnDefIn/defInReaders.h"

using namespace qnLefDef;
using namespace Quillon_4;
using defInTest::def;
using defInTest::TestDefIn;

namespace {

// "w<width> b<four begin values> e<four end values> k<begin kind><end kind>".
std::string describe(const qnSegStyle& s) {
  std::string out = "w" + std::to_string(s.getWidth()) + " b";
  for (unsigned i = 0; i < 4; ++i) out += (i ? "," : "") + std::to_string(s.getBeginValue(i));
  out += " e";
  for (unsigned i = 0; i < 4; ++i) out += (i ? "," : "") + std::to_string(s.getEndValue(i));
  // The two kinds are printed without a separator, so k21 means begin kind 2 and end kind 1. This
  // reads clearly only while each kind is a single digit.
  return out + " k" + std::to_string(int(qnEndStyleEnum(s.getBeginStyle()))) +
         std::to_string(int(qnEndStyleEnum(s.getEndStyle())));
}

std::string styleAt(TestDefIn& d, unsigned number, unsigned direction) {
  // Each style number owns eight consecutive keys: style 3 in direction 2 is key 26. The direction
  // must stay within 0 to 7, or the key falls into the next number's range. The style reader must
  // already exist, since it is used unchecked.
  qnSegStyle s;
  return d.styleReader->styles.find(number * 8 + direction, s) ? describe(s) : "none";
}

class DefInStyleTest : public defInTest::DefInFixture {};

}  // namespace

TEST_F(DefInStyleTest, PolygonsGiveOctagonsForEveryDirection) {
  EXPECT_EQ(runText(def("STYLES 1 ;\n- STYLE 1 ( -50 -50 ) ( 50 -50 ) ( 50 50 ) ( -50 50 ) ;\nEND STYLES\n")), 0u)
      << thrownText;
  EXPECT_EQ(printed(), "");
  // Across an orthogonal direction the square is 100 wide, across a
  // diagonal one its diagonal is 200.
  const char* const orthogonal = "w100 b50,100,100,50 e50,100,100,50 k44";
  // Diagonal extents are sums of coordinates, not Euclidean lengths: the corner (50, 50) reaches
  // 100 to the north-east, and 100 on both sides gives 200 where the true diagonal is about 141.
  const char* const diagonal = "w200 b100,50,50,100 e100,50,50,100 k44";
  for (unsigned d = 0; d < 8; ++d) EXPECT_EQ(styleAt(in, 1, d), d % 2 ? diagonal : orthogonal) << d;

  // An irregular polygon: a 40 x 20 box from (0, 0) has extents east 40,
  // north-east 60, north 20, north-west 20, west 0, south-west 0, south 0,
  // south-east 40.
  EXPECT_EQ(runText(def("STYLES 1 ;\n- STYLE 3 ( 0 0 ) ( 40 0 ) ( 40 20 ) ( 0 20 ) ( 0 0 ) ;\nEND STYLES\n")), 0u);
  struct Row {
    unsigned direction;
    const char* style;
  };
  // Direction 0 is east and each step turns 45 degrees counterclockwise. The width is the sum of
  // the two sideways extents: going east, north 20 + south 0 = 20; going north-east, north-west 20
  // + south-east 40 = 60. Directions 4 to 7 repeat 0 to 3 with begin and end swapped.
  const Row rows[] = {
      {0, "w20 b0,0,20,20 e40,60,40,0"},  {1, "w60 b0,0,0,20 e60,20,40,40"},
      {2, "w40 b0,40,0,0 e20,20,60,40"},  {3, "w60 b40,40,0,0 e20,0,20,60"},
      {4, "w20 b40,60,40,0 e0,0,20,20"},  {5, "w60 b60,20,40,40 e0,0,0,20"},
      {6, "w40 b20,20,60,40 e0,40,0,0"},  {7, "w60 b20,0,20,60 e40,40,0,0"},
  };
  for (const Row& r : rows) EXPECT_EQ(styleAt(in, 3, r.direction), std::string(r.style) + " k44") << r.direction;
}

TEST_F(DefInStyleTest, LinesGiveTwoWidthOnlyStyles) {
  struct Row {
    const char* points;
    unsigned first, second;  // the two directions
    unsigned width;
  };
  // A line serves only the two directions that cross it at a right angle, and its extent becomes
  // the width. The vertical line from -30 to 30 gives 60 for east and west; the one to (10, 10)
  // gives 10 + 10 = 20 for north-west and south-east.
  const Row rows[] = {
      {"( 0 -30 ) ( 0 30 )", 4, 0, 60},
      {"( -20 0 ) ( 20 0 )", 2, 6, 40},
      {"( 0 0 ) ( 10 10 )", 3, 7, 20},
      {"( 0 10 ) ( 10 0 )", 1, 5, 20},
      // Repeated and collinear points reduce to the line.
      {"( 0 0 ) ( 0 10 ) ( 0 0 ) ( 0 30 )", 4, 0, 30},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.points);
    EXPECT_EQ(runText(def(std::string("STYLES 1 ;\n- STYLE 2 ") + r.points + " ;\nEND STYLES\n")), 0u) << thrownText;
    EXPECT_NE(printed().find("(QNLEFDEF-50113): t.def(") , std::string::npos);
    const std::string style = "w" + std::to_string(r.width) + " b0,0,0,0 e0,0,0,0 k00";
    unsigned entries = 0;
    for (unsigned d = 0; d < 8; ++d) {
      const bool expected = d == r.first || d == r.second;
      EXPECT_EQ(styleAt(in, 2, d), expected ? style : "none") << d;
      entries += expected;
    }
    // Counting the whole table also catches entries under other numbers or left over from the
    // previous row's run, which the lookups for style 2 would miss.
    EXPECT_EQ(in.styleReader->styles.getCount(), entries);
  }
  // The loop looks only for the message number; this run checks the wording, leaving out the file
  // and line part.
  EXPECT_EQ(runText(def("STYLES 1 ;\n- STYLE 2 ( 0 -30 ) ( 0 30 ) ;\nEND STYLES\n")), 0u);
  EXPECT_NE(printed().find(" : STYLE 2: This style has only 2 points. The QN style used will be qncTruncateEndStyle.\n"),
            std::string::npos);
}

TEST_F(DefInStyleTest, ARepeatedNumberOverwritesAndAnOutOfRangeOneIsRefused) {
  const std::string text = def(
      "STYLES 3 ;\n- STYLE 1 ( -50 -50 ) ( 50 -50 ) ( 50 50 ) ( -50 50 ) ;\n- STYLE 1 ( 0 -10 ) ( 0 10 ) ;\n"
      "- STYLE 536870912 ( -5 -5 ) ( 5 -5 ) ( 5 5 ) ;\nEND STYLES\n");
  EXPECT_EQ(runText(text), 0u) << thrownText;
  const std::string shown = printed();
  // The line overwrites directions 0 and 4 only.
  EXPECT_EQ(styleAt(in, 1, 0), "w20 b0,0,0,0 e0,0,0,0 k00");
  EXPECT_EQ(styleAt(in, 1, 4), "w20 b0,0,0,0 e0,0,0,0 k00");
  // A direction the line does not cross keeps the octagon from the first STYLE 1.
  EXPECT_EQ(styleAt(in, 1, 2), "w100 b50,100,100,50 e50,100,100,50 k44");
  // 2^29 x 8 would wrap onto style 0.
  EXPECT_EQ(styleAt(in, 0, 0), "none");
  // The square fills eight entries, the line replaces two of them and the refused style adds none.
  EXPECT_EQ(in.styleReader->styles.getCount(), 8u);
  EXPECT_NE(shown.find("ERROR: (QNLEFDEF-50094): t.def("), std::string::npos) << shown;
  EXPECT_NE(shown.find(" : STYLE 536870912: This style number was not correctly defined."), std::string::npos);
  // The next run starts empty.
  EXPECT_EQ(runText(def("")), 0u);
  EXPECT_EQ(in.styleReader->styles.getCount(), 0u);
}

TEST_F(DefInStyleTest, DefaultStyles) {
  EXPECT_EQ(runText(def("")), 0u) << thrownText;  // the options of a run
  // M1 runs horizontally: 100 wide, wires crossing it (vertical ones) 300.
  // M2 has no direction and is 201 wide.
  qnLib* lib = qnUtil::LibMgr::create(qnTechTest::nm("mylib"), "", qnUtil::LibMgrOptions());
  qnTech* tech = qnTech::open(lib, 'a');
  qnPhysicalLayer* m1 = qnPhysicalLayer::create(tech, "M1", 1, qncMetalMaterial, 1);
  qnPhysicalLayer::create(tech, "M2", 3, qncMetalMaterial, 3);
  m1->setPrefRoutingDir(qncHorizontalPrefRoutingDir);
  qnConstraintGroup* rules =
      qnConstraintGroup::create(tech, lefDefTest::defaultRouteSpecDef(), "LEFDefaultRouteSpec", false);
  lefDefTest::addInt(rules, 1, qncMinWidth, 100);
  // The same rule on the same layer, limited to vertical wires: 300 applies to north and south on
  // M1, while 100 remains the width in its preferred direction.
  lefDefTest::addInt(rules, 1, qncMinWidth, 300,
                     {lefDefTest::intParam(tech, qncDirection, qncVerticalSpacingDirectionType)});
  lefDefTest::addInt(rules, 3, qncMinWidth, 201);
  tech->setDefaultManufacturingGrid(5);
  // The style reader is called directly from here on, outside a run, so the importer is given the
  // technology by hand.
  in.tech = tech;
  DefInStyle* styles = in.getDefInStyle();

  struct Row {
    unsigned layer;
    DirectionEnum d;
    int beginGiven, endGiven;
    unsigned beginExt, endExt;
    const char* style;
  };
  const Row rows[] = {
      // Along M1: the platform's extension, or the given ones.
      {1, cEastDirection, 0, 0, 0, 0, "w100 b0,0,0,0 e0,0,0,0 k11"},
      {1, cWestDirection, 1, 0, 30, 0, "w100 b30,0,0,0 e0,0,0,0 k21"},
      {1, cEastDirection, 1, 1, 30, 40, "w100 b30,0,0,0 e40,0,0,0 k22"},
      // Across M1 the crossing width 100 is smaller than 300: half of it.
      {1, cNorthDirection, 0, 0, 0, 0, "w300 b50,0,0,0 e50,0,0,0 k22"},
      {1, cSouthDirection, 1, 0, 7, 0, "w300 b7,0,0,0 e50,0,0,0 k22"},
      // 201 is odd: 200, diagonal at grid 5: h 100, e 29, q 145.
      {3, cEastDirection, 0, 0, 0, 0, "w200 b0,0,0,0 e0,0,0,0 k11"},
      {3, cNorthEastDirection, 0, 0, 0, 0, "w290 b145,100,100,145 e145,100,100,145 k44"},
  };
  // A given extension becomes the value at its end with kind 2, and the other end keeps its
  // default: 30 at the begin alone gives b30, e0 and k21.
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.layer) + " " + std::to_string(r.d));
    qnSegStyle s;
    styles->getDefaultStyle(r.layer, "n1", qnPoint(3, 4), rules, r.d, r.beginGiven, r.endGiven, r.beginExt, r.endExt,
                            s);
    EXPECT_EQ(describe(s), r.style);
    const std::string shown = printed();
    // The odd width of M2 is reported for the orthogonal and the diagonal direction alike; M1's
    // even widths print nothing.
    if (r.layer == 3)
      EXPECT_NE(shown.find("(QNLEFDEF-50126): "), std::string::npos);
    else
      EXPECT_EQ(shown, "");
  }
  EXPECT_NE(
      [&] {
        qnSegStyle s;
        // The point has different x and y, so swapped coordinates would show in the message, which
        // names the layer M2 and not its number 3.
        styles->getDefaultStyle(3, "n1", qnPoint(3, 4), rules, cEastDirection, 0, 0, 0, 0, s);
        return printed();
      }()
          .find(" : NET n1: The path on layer M2 at the point ( 3.000000,4.000000 ) has an odd width(201). This "
                "width will be rounded down. Ensure that all widths are even.\n"),
      std::string::npos);

  // An extension without its flag.
  qnSegStyle s;
  // The begin and the end extension are refused under separate numbers, 1426 and 1427.
  EXPECT_EQ(qnTechTest::thrown([&] { styles->getDefaultStyle(1, "n1", qnPoint(), rules, cEastDirection, 0, 0, 5, 0, s); }),
            1426u);
  EXPECT_EQ(qnTechTest::thrown([&] { styles->getDefaultStyle(1, "n1", qnPoint(), rules, cEastDirection, 0, 0, 0, 5, s); }),
            1427u);

  // The diagonal default style of width 100: h 50, e = ceil(100 / 7.07...) =
  // 15 and q 75 at grid 5; q 0 without a grid.
  styles->getDefaultDiagStyle(100, cNorthWestDirection, s);
  EXPECT_EQ(describe(s), "w150 b75,50,50,75 e75,50,50,75 k44");
  // An orthogonal direction swaps the two values: the width is 2 x h = 100 and q moves to the
  // middle places, where the diagonal one had width 2 x q = 150 with q outermost.
  styles->getDefaultDiagStyle(100, cNorthDirection, s);
  EXPECT_EQ(describe(s), "w100 b50,75,75,50 e50,75,75,50 k44");
  tech->setDefaultManufacturingGrid(0);
  // With q at 0 the diagonal width collapses to 0 and only h remains.
  styles->getDefaultDiagStyle(100, cSouthEastDirection, s);
  EXPECT_EQ(describe(s), "w0 b0,50,50,0 e0,50,50,0 k44");
  styles->getDefaultDiagStyle(100, cEastDirection, s);
  EXPECT_EQ(describe(s), "w100 b50,0,0,50 e50,0,0,50 k44");
  // The importer's pointer is cleared before the technology is closed, so it does not keep
  // referring to a closed object.
  in.tech = nullptr;
  tech->close();
}
