// LEF geometry: LAYER statements and their attributes, RECT, PATH, POLYGON
// and VIA lines, figure sequence by figure sequence.
#include "lefOutTestSupport.h"

using namespace lefOutTest;
using namespace qnLefDef;
using lefDefTest::addInt;

namespace {

// Feeds short sequences of figures to one LefOutGeom and compares the LEF text and the messages
// they cause. The fixture sets up a small technology and a design; a row of the table creates its
// figures there, and the loop resets the geometry writer, writes the figures in order and looks at
// the text added since the row began. Writer, stream and block are shared by the rows, so figures
// of earlier rows stay in the block and the reset is what keeps one row from affecting the next.
constexpr unsigned kM1 = 1, kV1 = 2, kM2 = 3;

qnPointArray points(std::initializer_list<qnPoint> list) {
  qnPointArray a;
  for (const qnPoint& p : list) a.append(p);
  return a;
}
// Four corners, clockwise from the lower left, without repeating the first. The writer recognises
// such an outline and gives RECT instead of POLYGON.
qnPointArray box(int l, int b, int r, int t) { return points({{l, b}, {l, t}, {r, t}, {r, b}}); }

// A writer on the technology (1000 units per micron; M1 of default width
// 0.1) writing straight into a stream, and a design to make figures in.
class LefOutGeomTest : public LefOutFixture {
 public:
  void SetUp() override {
    LefOutFixture::SetUp();
    // The scale behind the expected texts: 100 units read as 0.1, 50 as 0.05.
    tech->setDBUPerUU(qnTechTest::maskLayout(), 1000);
    qnPhysicalLayer* m1 = qnPhysicalLayer::create(tech, "M1", kM1, qncMetalMaterial, 1);
    qnPhysicalLayer::create(tech, "V1", kV1, qncCutMaterial, 2);
    qnPhysicalLayer* m2 = qnPhysicalLayer::create(tech, "M2", kM2, qncMetalMaterial, 3);
    // Serves as the default width of M1, which is why a path of width 100 is expected without
    // WIDTH and one of 200 with it.
    addInt(tech->getDefaultConstraintGroup(), kM1, qncMinWidth, 100);
    qnViaParam params;
    params.setCutLayer(kV1);
    via12 = qnStdViaDef::create(tech, "VIA12", m1, m2, params);
    // No export runs here, so the test hands the writer its options, technology and scale itself.
    // The writer keeps a pointer to the options, which lets a row change the version later.
    writer.options = &options;
    writer.tech = tech;
    writer.dbuPerUU = 1000;
    writer.initFile(stream.get());
    d = qnDesign::open(lib, nm("geo"), nm("layout"), 'w');
    top = qnBlock::create(d);
  }
  void TearDown() override {
    // The design is purged before the base fixture takes down what it was created in.
    d->purge();
    LefOutFixture::TearDown();
  }
  // The default box appears in the expected texts as RECT 0 0 0.1 0.2.
  qnRect* rect(unsigned layer, int l = 0, int b = 0, int r = 100, int t = 200) {
    return qnRect::create(top, layer, 0, qnBox(l, b, r, t));
  }
  // A horizontal centre line one micron long. Width 200 covers 0 to 1 when truncated and -0.1 to
  // 1.1 when extended by half its width; with the variable style, extensions of 100 and 50 reach
  // from -0.1 to 1.05.
  qnPath* path(unsigned width, qnPathStyle style, unsigned beginExt = 0, unsigned endExt = 0) {
    return qnPath::create(top, kM1, 0, width, points({{0, 0}, {1000, 0}}), style, beginExt, endExt);
  }
  qnLayerBlockage* blockage(const qnPointArray& outline) {
    return qnLayerBlockage::create(top, qncRoutingBlockageType, kM1, outline);
  }
  std::string text() {
    // Output still held by the writer would be missing from the stream, so it is flushed first.
    // The result is the text of all rows so far.
    writer.flushOutput();
    return stream.text();
  }

  // Declared before the writer and therefore destroyed after it, since the writer holds the plain
  // pointer that initFile received.
  qnUtilTest::TmpStream stream;
  TestLefOut writer{out.adapter};
  qnDesign* d = nullptr;
  qnBlock* top = nullptr;
  qnStdViaDef* via12 = nullptr;
};

}  // namespace

TEST_F(LefOutGeomTest, FigureSequences) {
  // Messages are compared in full, so a change of wording in the writer has to be repeated here.
  const std::string notFound =
      "WARNING: (QNLEFDEF-50024): The layer 99 was not found. The geometry was ignored. Verify that the technology "
      "data contains the correct layer definitions.\n";
  const std::string wrongType =
      "WARNING: (QNLEFDEF-50120): Invalid Type for : SHAPEDESIGNRULEWIDTH. The property type specified in tech is "
      "incorrect. The type must be : qncIntPropType instead of : qncFloatPropType. Correct the property type in the "
      "database.\n";
  using Make = std::function<std::vector<qnFig*>(LefOutGeomTest&)>;
  const struct {
    const char* name;
    LefDefVersionEnum version;
    int asPolygon;
    // A function and not a list of figures, because the figures need the fixture's block and are
    // to be created when their row runs.
    Make make;
    std::string text;
    // Rows that leave this out expect that nothing is printed.
    std::string messages = "";
  } rows[] = {
      {"three rectangles share one LAYER", cLefDefVersion56, 0,
       [](LefOutGeomTest& t) -> std::vector<qnFig*> {
         return {t.rect(kM1), t.rect(kM1, 200, 0, 300, 50), t.rect(kM1, -100, -100, 0, 0)};
       },
       "LAYER M1 ;\n"
       "  RECT 0 0 0.1 0.2 ;\n"
       "  RECT 0.2 0 0.3 0.05 ;\n"
       "  RECT -0.1 -0.1 0 0 ;\n"},
      {"A, B, A: three LAYER statements", cLefDefVersion56, 0,
       [](LefOutGeomTest& t) -> std::vector<qnFig*> { return {t.rect(kM1), t.rect(kM2), t.rect(kM1)}; },
       "LAYER M1 ;\n"
       "  RECT 0 0 0.1 0.2 ;\n"
       "LAYER M2 ;\n"
       "  RECT 0 0 0.1 0.2 ;\n"
       "LAYER M1 ;\n"
       "  RECT 0 0 0.1 0.2 ;\n"},
      {"paths of two widths, each with its LAYER and WIDTH", cLefDefVersion56, 0,
       [](LefOutGeomTest& t) -> std::vector<qnFig*> {
         // WIDTH belongs to the LAYER statement before it, so a second width needs a new LAYER
         // although the layer is the same.
         return {t.path(200, qncExtendPathStyle), t.path(300, qncExtendPathStyle)};
       },
       "LAYER M1 ;\n"
       "  WIDTH 0.2 ;\n"
       "  PATH 0 0 1 0 ;\n"
       "LAYER M1 ;\n"
       "  WIDTH 0.3 ;\n"
       "  PATH 0 0 1 0 ;\n"},
      {"a path of the layer's default width has no WIDTH", cLefDefVersion56, 0,
       [](LefOutGeomTest& t) -> std::vector<qnFig*> { return {t.path(100, qncExtendPathStyle)}; },
       "LAYER M1 ;\n"
       "  PATH 0 0 1 0 ;\n"},
      {"half-width extensions of the variable style are LEF's PATH", cLefDefVersion56, 0,
       [](LefOutGeomTest& t) -> std::vector<qnFig*> { return {t.path(100, qncVariablePathStyle, 50, 50)}; },
       "LAYER M1 ;\n"
       "  PATH 0 0 1 0 ;\n"},
      {"a truncated path: its outline", cLefDefVersion56, 0,
       [](LefOutGeomTest& t) -> std::vector<qnFig*> { return {t.path(200, qncTruncatePathStyle)}; },
       "LAYER M1 ;\n"
       "  WIDTH 0.2 ;\n"
       "  RECT 0 -0.1 1 0.1 ;\n"},
      {"unequal extensions: the outline", cLefDefVersion56, 0,
       [](LefOutGeomTest& t) -> std::vector<qnFig*> { return {t.path(100, qncVariablePathStyle, 100, 50)}; },
       "LAYER M1 ;\n"
       "  RECT -0.1 -0.05 1.05 0.05 ;\n"},
      {"as polygons: a PATH path is its outline, without WIDTH", cLefDefVersion56, 1,
       [](LefOutGeomTest& t) -> std::vector<qnFig*> { return {t.path(200, qncExtendPathStyle)}; },
       "LAYER M1 ;\n"
       "  RECT -0.1 -0.1 1.1 0.1 ;\n"},
      {"a polygon, then a rectangular one", cLefDefVersion56, 0,
       [](LefOutGeomTest& t) -> std::vector<qnFig*> {
         // Six corners of an L stay a POLYGON. The box after it becomes a RECT under the same
         // LAYER, as its attributes do not differ.
         return {qnPolygon::create(t.top, kM1, 0, points({{0, 0}, {0, 200}, {100, 200}, {100, 100}, {200, 100}, {200, 0}})),
                 qnPolygon::create(t.top, kM1, 0, box(0, 0, 50, 50))};
       },
       "LAYER M1 ;\n"
       "  POLYGON 0 0 0 0.2 0.1 0.2 0.1 0.1 0.2 0.1 0.2 0 ;\n"
       "  RECT 0 0 0.05 0.05 ;\n"},
      {"a blockage's effective width wins over its spacing", cLefDefVersion56, 0,
       [](LefOutGeomTest& t) -> std::vector<qnFig*> {
         qnLayerBlockage* b = t.blockage(box(0, 0, 100, 100));
         b->setSpacing(70);
         // DESIGNRULEWIDTH and SPACING exclude each other on a LAYER line; with both set, the 70
         // of the spacing must not appear.
         b->setEffectiveWidth(50);
         return {b};
       },
       "LAYER M1 DESIGNRULEWIDTH 0.05 ;\n"
       "  RECT 0 0 0.1 0.1 ;\n"},
      {"a blockage with spacing only; its outline as POLYGON", cLefDefVersion56, 0,
       [](LefOutGeomTest& t) -> std::vector<qnFig*> {
         qnLayerBlockage* b = t.blockage(points({{0, 0}, {0, 200}, {100, 200}, {100, 100}, {200, 100}, {200, 0}}));
         b->setSpacing(70);
         return {b};
       },
       "LAYER M1 SPACING 0.07 ;\n"
       "  POLYGON 0 0 0 0.2 0.1 0.2 0.1 0.1 0.2 0.1 0.2 0 ;\n"},
      {"EXCEPTPGNET from 5.7", cLefDefVersion57, 0,
       [](LefOutGeomTest& t) -> std::vector<qnFig*> {
         qnLayerBlockage* b = t.blockage(box(0, 0, 100, 100));
         b->setSpacing(70);
         b->setAllowPGNet(true);
         // The plain rectangle needs a LAYER of its own, or it would take over EXCEPTPGNET and
         // SPACING from the blockage.
         return {b, t.rect(kM1)};
       },
       "LAYER M1 EXCEPTPGNET SPACING 0.07 ;\n"
       "  RECT 0 0 0.1 0.1 ;\n"
       "LAYER M1 ;\n"
       "  RECT 0 0 0.1 0.2 ;\n"},
      {"no EXCEPTPGNET at 5.6", cLefDefVersion56, 0,
       [](LefOutGeomTest& t) -> std::vector<qnFig*> {
         qnLayerBlockage* b = t.blockage(box(0, 0, 100, 100));
         // The flag has no statement at 5.6, so it must not show up and must not cause a message
         // either.
         b->setAllowPGNet(true);
         return {b};
       },
       "LAYER M1 ;\n"
       "  RECT 0 0 0.1 0.1 ;\n"},
      {"SPACING from the figure's own group", cLefDefVersion56, 0,
       [](LefOutGeomTest& t) -> std::vector<qnFig*> {
         qnRect* r = t.rect(kM1);
         // Spacing held by a single figure works like an attribute of its LAYER: the next
         // rectangle has none and starts a new statement.
         addInt(r->getConstraintGroup(), kM1, qncMinSpacing, 90);
         return {r, t.rect(kM1)};
       },
       "LAYER M1 SPACING 0.09 ;\n"
       "  RECT 0 0 0.1 0.2 ;\n"
       "LAYER M1 ;\n"
       "  RECT 0 0 0.1 0.2 ;\n"},
      {"SHAPEDESIGNRULEWIDTH: an integer, 0 and another type", cLefDefVersion56, 0,
       [](LefOutGeomTest& t) -> std::vector<qnFig*> {
         qnRect* a = t.rect(kM1);
         qnIntProp::create(a, "SHAPEDESIGNRULEWIDTH", 60);
         qnRect* b = t.rect(kM1);
         // Zero counts as no width. The float property of the third rectangle is warned about and
         // then ignored, so these two share a plain LAYER.
         qnIntProp::create(b, "SHAPEDESIGNRULEWIDTH", 0);
         qnRect* c = t.rect(kM1, 0, 0, 300, 300);
         qnFloatProp::create(c, "SHAPEDESIGNRULEWIDTH", 60.0f);
         return {a, b, c};
       },
       "LAYER M1 DESIGNRULEWIDTH 0.06 ;\n"
       "  RECT 0 0 0.1 0.2 ;\n"
       "LAYER M1 ;\n"
       "  RECT 0 0 0.1 0.2 ;\n"
       "  RECT 0 0 0.3 0.3 ;\n",
       wrongType},
      {"a via: no LAYER, and the next LAYER only when attributes change", cLefDefVersion56, 0,
       [](LefOutGeomTest& t) -> std::vector<qnFig*> {
         // The via's origin 500, 600 becomes 0.5 0.6. It leaves the current layer as it is: the M1
         // rectangle after it continues without LAYER, and only M2 starts a new one.
         return {t.rect(kM1), qnStdVia::create(t.top, t.via12, qnTransform(500, 600)), t.rect(kM1), t.rect(kM2)};
       },
       "LAYER M1 ;\n"
       "  RECT 0 0 0.1 0.2 ;\n"
       "VIA 0.5 0.6 VIA12 ;\n"
       "  RECT 0 0 0.1 0.2 ;\n"
       "LAYER M2 ;\n"
       "  RECT 0 0 0.1 0.2 ;\n"},
      {"a missing layer writes nothing, no LAYER either", cLefDefVersion56, 0,
       [](LefOutGeomTest& t) -> std::vector<qnFig*> { return {t.rect(99), t.rect(kM1)}; },
       "LAYER M1 ;\n"
       "  RECT 0 0 0.1 0.2 ;\n",
       notFound},
      {"dots and lines are left out", cLefDefVersion56, 0,
       [](LefOutGeomTest& t) -> std::vector<qnFig*> {
         return {qnDot::create(t.top, kM1, 0, qnPoint(0, 0), 10, 10), qnLine::create(t.top, kM1, 0, points({{0, 0}, {100, 0}}))};
       },
       ""},
  };
  // One geometry writer for the whole table, so state left over from a row would show in the next.
  LefOutGeom* geom = writer.getLefOutGeom();
  for (const auto& r : rows) {
    options.version = r.version;
    // The stream keeps growing, so the length up to here is where the row's own text starts.
    const std::string before = text();
    // Forgets the current layer; without it a row starting on the layer and attributes of the row
    // before would lack its first LAYER.
    geom->reset();
    for (qnFig* f : r.make(*this)) geom->writeFig(f, r.asPolygon);
    EXPECT_EQ(text().substr(before.size()), r.text) << r.name;
    // Read for each row, also where nothing is expected, so that a message is charged to the row
    // that caused it.
    EXPECT_EQ(printed(), r.messages) << r.name;
  }
}

