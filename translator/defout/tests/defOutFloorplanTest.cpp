// The floorplan statements and sections, the geometry the writers share
// and the names of the rules derived from widths.
#include "defOutTestSupport.h"

using namespace defOutTest;
using namespace qnLefDef;

namespace {

// Offers two ways to isolate the text under test: body() exports a whole design and cuts off its
// frame, while written() runs a hook inside the writer and returns what the hook put out.
class DefOutFloorplanTest : public DefOutFixture {
 public:
  // The file of the options' version without its head and END DESIGN.
  std::string body(bool use57 = true) {
    const std::string text = exportText(use57);
    // The head depends on options.version, so a test must call resetOptions() with its version
    // before it calls body().
    const std::string h = head(options.version);
    EXPECT_EQ(text.substr(0, h.size()), h);
    // "END DESIGN" and its line end are 11 characters, the same 11 that is cut off below.
    EXPECT_EQ(text.substr(text.size() - 11), "END DESIGN\n");
    // The lengths are unsigned, so a text shorter than head and tail together is returned whole; a
    // subtraction would wrap to a huge length.
    return text.size() < h.size() + 11 ? text : text.substr(h.size(), text.size() - h.size() - 11);
  }
  // What the hook writes where COMPONENTS would be.
  std::string written(const std::function<void(DefOut&)>& hook) {
    TestDefOut57 w(out.adapter);
    // The hook runs while the writer is in the middle of its file, so it can use the writer's
    // state, such as its indent and foundry rules.
    w.onComponents = hook;
    EXPECT_EQ(run(w), 0u) << thrownText;
    // Calls the overload of the base, which takes no hook. The using declaration at the end of the
    // class keeps that overload visible to the tests as well.
    const std::string text = DefOutFixture::written();
    // The extra line break is the blank line ahead of the sections. The cut fits only a design
    // that writes nothing else before its components; a ROW or TRACKS statement would end up in
    // the result.
    const std::string h = head(options.version) + "\n";
    return text.size() < h.size() + 11 ? text : text.substr(h.size(), text.size() - h.size() - 11);
  }
  using DefOutFixture::written;
};

// A 20 by 20 square without its upper right quarter, which splits into three 10 by 10 boxes.
const qnPointArray kLShape = pts({{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}});

}  // namespace

TEST_F(DefOutFloorplanTest, TechnologyAndUnits) {
  const struct {
    const char* name;
    unsigned dbu;
    // May be empty, in which case the design gets no property.
    std::function<void(qnDesign*)> prop;
    const char* lines;
    // The messages expected from a single export, not from the whole loop over the versions.
    const char* printed;
  } rows[] = {
      {"nothing", 100, {}, "", ""},
      {"string technology", 100, [](qnDesign* d) { qnStringProp::create(d, "DEF_TECHNOLOGY", "mytech"); },
       "TECHNOLOGY mytech ;\n", ""},
      {"integer technology", 100, [](qnDesign* d) { qnIntProp::create(d, "DEF_TECHNOLOGY", 5); }, "",
       "WARNING: (QNLEFDEF-50120): Invalid Type for : DEF_TECHNOLOGY. The property type specified in tech is "
       "incorrect. The type must be : qncStringPropType instead of : qncIntPropType. Correct the property type in "
       "the database.\n"},
      {"1000 units", 1000, {}, "UNITS DISTANCE MICRONS 1000 ;\n", ""},
      {"both", 2000, [](qnDesign* d) { qnStringProp::create(d, "DEF_TECHNOLOGY", "t2"); },
       "TECHNOLOGY t2 ;\nUNITS DISTANCE MICRONS 2000 ;\n", ""},
  };
  for (const auto& r : rows) {
    // The units belong to the technology, so each row starts a new one and builds its design after
    // that. At 100 units no UNITS line is expected, at 1000 and 2000 there is one.
    newTech(r.dbu);
    top([&](qnDesign* d, qnBlock*) {
      if (r.prop) r.prop(d);
    });
    for (LefDefVersionEnum v : kVersions) {
      resetOptions(v);
      EXPECT_EQ(body(), std::string(r.lines) + "\n") << r.name;
      // Checked after each export: the integer property is reported again in every version, and
      // its TECHNOLOGY line is left out.
      EXPECT_EQ(printed(), r.printed) << r.name;
      expectReadsBack(r.name);
    }
  }
}

TEST_F(DefOutFloorplanTest, DieAreaRectangleAlwaysTwoPointsLShapeAllPointsFrom56) {
  const struct {
    const char* name;
    qnPointArray points;
    // Up to 5.5 the L-shape shrinks to its bounding box, ( 0 0 ) ( 20 20 ), which also covers the
    // missing quarter.
    const char* upTo55;
    const char* from56;
  } rows[] = {
      {"rectangle", pts({{0, 0}, {1000, 0}, {1000, 2000}, {0, 2000}}), "DIEAREA ( 0 0 ) ( 1000 2000 ) ;\n",
       "DIEAREA ( 0 0 ) ( 1000 2000 ) ;\n"},
      {"L-shape", kLShape, "DIEAREA ( 0 0 ) ( 20 20 ) ;\n",
       "DIEAREA ( 0 0 ) ( 20 0 ) ( 20 10 ) ( 10 10 ) ( 10 20 ) ( 0 20 ) ;\n"},
  };
  for (const auto& r : rows) {
    top([&](qnDesign*, qnBlock* b) {
      // Removes the boundary of an earlier row, if there is one, so that the new outline is the
      // only one in the block.
      if (qnPRBoundary* old = qnPRBoundary::find(b)) old->destroy();
      qnPRBoundary::create(b, r.points);
    });
    for (LefDefVersionEnum v : kVersions) {
      resetOptions(v);
      // Relies on the version enumerators being in ascending order.
      EXPECT_EQ(body(), std::string(v <= cLefDefVersion55 ? r.upTo55 : r.from56) + "\n") << r.name;
      expectReadsBack(r.name);
    }
  }
}

TEST_F(DefOutFloorplanTest, RowsInEveryOrientation) {
  // Width and height differ clearly, so a step of 200 or 1000 shows which side of the site was
  // used.
  qnSiteDef* core = qnScalarSiteDef::create(tech, "core", qncCoreSiteDefType, 200, 1000);
  // Ten sites of 200 by 1000 from (5000, 6000): the lower left of the row's
  // box, and its step by the composed orientation.
  const struct {
    // The unrotated row is 10 x 200 = 2000 wide and 1000 high. A quarter turn about (5000, 6000)
    // puts it between x 4000 and 5000, hence "4000 6000"; a half turn gives 5000 - 2000 and 6000 -
    // 1000, hence "3000 5000".
    qnOrientEnum row;
    qnOrientEnum site;
    // Added to the site's extent along the row: 200 + 50 gives the step of 250 in the last entry.
    unsigned spacing;
    const char* line;
  } rows[] = {
      {qncR0, qncR0, 0, "5000 6000 N DO 10 BY 1 STEP 200 0"},
      {qncR90, qncR0, 0, "4000 6000 W DO 1 BY 10 STEP 0 200"},
      {qncR180, qncR0, 0, "3000 5000 S DO 10 BY 1 STEP 200 0"},
      {qncR270, qncR0, 0, "5000 4000 E DO 1 BY 10 STEP 0 200"},
      {qncMY, qncR0, 0, "3000 6000 FN DO 10 BY 1 STEP 200 0"},
      {qncMYR90, qncR0, 0, "4000 4000 FE DO 1 BY 10 STEP 0 200"},
      {qncMX, qncR0, 0, "5000 5000 FS DO 10 BY 1 STEP 200 0"},
      {qncMXR90, qncR0, 0, "5000 6000 FW DO 1 BY 10 STEP 0 200"},
      // A quarter-turned site: an odd orientation on a horizontal row steps
      // by the site height.
      {qncR0, qncR90, 0, "5000 6000 W DO 10 BY 1 STEP 1000 0"},
      {qncR90, qncMY, 0, "4000 6000 FE DO 1 BY 10 STEP 0 200"},
      {qncR0, qncR0, 50, "5000 6000 N DO 10 BY 1 STEP 250 0"},
  };
  for (const auto& r : rows) {
    top([&](qnDesign*, qnBlock* b) {
      // The name row1 is used by every entry, so an earlier row must go before the new one is
      // made.
      if (qnRow* old = qnRow::find(b, "row1")) old->destroy();
      qnRow* row = qnRow::create(b, core, "row1", qnPoint(5000, 6000), r.row, 10, r.site, r.spacing);
      // The property has two effects on the text: a definition at the top of the file and a "+
      // PROPERTY" line that closes the ROW statement.
      qnIntProp::create(row, "rowp", 4);
    });
    for (LefDefVersionEnum v : kVersions) {
      resetOptions(v);
      EXPECT_EQ(body(), std::string("PROPERTYDEFINITIONS\n  ROW rowp INTEGER ;\nEND PROPERTYDEFINITIONS\n\n") +
                            "ROW row1 core " + r.line + "\n  + PROPERTY rowp 4 ;\n\n")
          << r.line;
      expectReadsBack(r.line);
    }
  }
}

TEST_F(DefOutFloorplanTest, TracksAndGCellGrids) {
  qnPhysicalLayer::create(tech, "M1", 1, qncMetalMaterial, 1);
  top([](qnDesign*, qnBlock* b) {
    // The flag selects X or Y. Then come start, count and step, so 100, 20, 200 reads "X 100 DO 20
    // STEP 200"; the last argument is the layer.
    qnTrackPattern::create(b, true, 100, 20, 200, 1);
    qnTrackPattern::create(b, false, -50, 10, 400);
    // Layer 111 does not exist. The TRACKS statement is still written, only without its LAYER
    // part, and a warning is printed.
    qnTrackPattern::create(b, false, 0, 5, 100, 111);
    // Here the step comes before the count, the other way round from the track patterns: 0, 1000,
    // 8 reads "DO 8 STEP 1000".
    qnGCellPattern::create(b, true, 0, 1000, 8);
    qnGCellPattern::create(b, false, 10, 500, 4);
  });
  for (LefDefVersionEnum v : kVersions) {
    resetOptions(v);
    EXPECT_EQ(body(),
              "TRACKS X 100 DO 20 STEP 200 LAYER M1 ;\n"
              "TRACKS Y -50 DO 10 STEP 400 ;\n"
              "TRACKS Y 0 DO 5 STEP 100 ;\n"
              "GCELLGRID X 0 DO 8 STEP 1000 ;\n"
              "GCELLGRID Y 10 DO 4 STEP 500 ;\n"
              "\n");
    EXPECT_EQ(printed(),
              "WARNING: (QNLEFDEF-50024): The layer 111 was not found. The geometry was ignored. Verify that the "
              "technology data contains the correct layer definitions.\n");
    expectReadsBack(LefDefVersion::names[v]);
  }
}

TEST_F(DefOutFloorplanTest, RegionsAndGroups) {
  top([](qnDesign*, qnBlock* b) {
    // The name i|2 contains the divider that is set below, and so must come out as i/2 in
    // COMPONENTS and in GROUPS.
    for (const char* name : {"i1", "i|2", "i3"})
      qnScalarInst::create(b, nm("mylib"), nm("M"), nm("abstract"), nm(name), at(0, 0));
    qnCluster* fence = qnCluster::create(b, "fence1", qncFenceClusterType);
    boundary(fence, pts({{0, 0}, {100, 0}, {100, 50}, {0, 50}}));
    // A second boundary on the same cluster. The region lists the boxes of both, first the
    // rectangle and then the three boxes of the L-shape.
    boundary(fence, kLShape);
    qnStringProp::create(fence, "owner", "me");
    // A cluster without a type but with a boundary is still written as a region, just without a
    // TYPE line. The clusters g1 and g2 have instances and no boundary, and are written as groups.
    qnCluster* plain = qnCluster::create(b, "plain", qncNoneClusterType);
    boundary(plain, pts({{0, 0}, {5, 0}, {5, 5}, {0, 5}}));
    qnCluster* anon = qnCluster::create(b, "anonymousRegion_1", qncGuideClusterType);
    boundary(anon, pts({{10, 20}, {30, 20}, {30, 40}, {10, 40}}));
    qnCluster* g1 = qnCluster::create(b, "g1", qncNoneClusterType);
    qnScalarInst::find(b, nm("i1"))->addToCluster(g1);
    qnScalarInst::find(b, nm("i|2"))->addToCluster(g1);
    // Membership in another cluster is what gives the group its "+ REGION" part.
    g1->addToCluster(fence);
    qnIntProp::create(g1, "gp", 1);
    qnCluster* g2 = qnCluster::create(b, "g2", qncNoneClusterType);
    qnScalarInst::find(b, nm("i3"))->addToCluster(g2);
    g2->addToCluster(anon);
  });
  for (LefDefVersionEnum v : kVersions) {
    resetOptions(v);
    options.mapDividerChar = '|';
    const bool from55 = v >= cLefDefVersion55;
    std::string expected =
        "PROPERTYDEFINITIONS\n"
        "  REGION owner STRING ;\n"
        "  GROUP gp INTEGER ;\n"
        "END PROPERTYDEFINITIONS\n\n"
        "\n";
    // Before 5.5 the anonymous region has no entry of its own, so it must be missing from the
    // count too.
    expected += from55 ? "REGIONS 3 ;\n" : "REGIONS 2 ;\n";
    expected += "- fence1 ( 0 0 ) ( 100 50 ) ( 0 0 ) ( 10 10 ) ( 0 10 ) ( 10 20 ) ( 10 0 ) ( 20 10 )";
    expected += from55 ? "\n  + TYPE FENCE" : "";
    expected +=
        "\n  + PROPERTY owner \"me\" ;\n"
        "- plain ( 0 0 ) ( 5 5 ) ;\n";
    if (from55) expected += "- anonymousRegion_1 ( 10 20 ) ( 30 40 )\n  + TYPE GUIDE ;\n";
    expected +=
        "END REGIONS\n\n"
        "COMPONENTS 3 ;\n"
        "- i1 M ;\n"
        "- i/2 M ;\n"
        "- i3 M ;\n"
        "END COMPONENTS\n\n"
        "GROUPS 2 ;\n"
        "- g1 i1 i/2 + REGION fence1\n"
        "  + PROPERTY gp 1 ;\n";
    // The older form puts the box of the anonymous region straight into the group. The two blanks
    // after REGION belong to the exact text.
    expected += from55 ? "- g2 i3 + REGION anonymousRegion_1 ;\n" : "- g2 i3 + REGION  ( 10 20 ) ( 30 40 ) ;\n";
    expected += "END GROUPS\n\n";
    EXPECT_EQ(body(), expected) << LefDefVersion::names[v];
    expectReadsBack(LefDefVersion::names[v]);
  }
}

TEST_F(DefOutFloorplanTest, BoxesRectanglesAndPolygons) {
  top();
  const qnPointArray rectangle = pts({{0, 0}, {30, 0}, {30, 40}, {0, 40}});
  // Cells one unit wide: each centre lies on the outline, which only the
  // rectangle test counts as inside.
  const qnPointArray thin = pts({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
  const struct {
    const char* name;
    LefDefVersionEnum version;
    // Runs as the hook of written(). In writeRect and writePolygon the second argument goes before
    // the keyword and the third after it: "+ " and " M1" give "+ RECT M1".
    std::function<void(DefOut&)> write;
    const char* text;
  } rows[] = {
      {"box of an L-shape", cLefDefVersion58, [&](DefOut& w) { w.writeBox(kLShape); },
       " ( 0 0 ) ( 10 10 ) ( 0 10 ) ( 10 20 ) ( 10 0 ) ( 20 10 )"},
      {"box of a rectangle", cLefDefVersion58, [&](DefOut& w) { w.writeBox(rectangle); }, " ( 0 0 ) ( 30 40 )"},
      {"boxes of unit cells", cLefDefVersion58, [&](DefOut& w) { w.writeBox(thin); }, ""},
      {"rectangles of unit cells", cLefDefVersion58, [&](DefOut& w) { w.writeRect(thin, "", ""); },
       "\nRECT ( 0 0 ) ( 1 1 )\nRECT ( 0 1 ) ( 1 2 )\nRECT ( 1 0 ) ( 2 1 )\nRECT ( 1 1 ) ( 2 2 )"},
      {"rectangles of an L-shape", cLefDefVersion58, [&](DefOut& w) { w.writeRect(kLShape, "+ ", " M1"); },
       "\n+ RECT M1 ( 0 0 ) ( 10 10 )\n+ RECT M1 ( 0 10 ) ( 10 20 )\n+ RECT M1 ( 10 0 ) ( 20 10 )"},
      {"polygon of a rectangle", cLefDefVersion58, [&](DefOut& w) { w.writePolygon(rectangle, "", ""); },
       "\nRECT ( 0 0 ) ( 30 40 )"},
      {"polygon at 5.5", cLefDefVersion55, [&](DefOut& w) { w.writePolygon(kLShape, "", " M2"); },
       "\nRECT M2 ( 0 0 ) ( 10 10 )\nRECT M2 ( 0 10 ) ( 10 20 )\nRECT M2 ( 10 0 ) ( 20 10 )"},
      {"polygon at 5.6", cLefDefVersion56,
       [&](DefOut& w) {
         // One indent level shows as the two blanks before "+ POLYGON". It is taken back
         // afterwards so that the rest of the file is not shifted.
         w.incIndent();
         w.writePolygon(kLShape, "+ ", " M2");
         w.decIndent();
       },
       "\n  + POLYGON M2 ( 0 0 ) ( 20 0 ) ( 20 10 ) ( 10 10 ) ( 10 20 ) ( 0 20 )"},
  };
  for (const auto& r : rows) {
    // written() builds the head it cuts off from options.version, so the version has to be set
    // first.
    resetOptions(r.version);
    EXPECT_EQ(written(r.write), r.text) << r.name;
  }
}

TEST_F(DefOutFloorplanTest, RuleNamesDerivedFromWidths) {
  qnPhysicalLayer::create(tech, "METAL1", 1, qncMetalMaterial, 1);
  qnPhysicalLayer::create(tech, "METAL2", 3, qncMetalMaterial, 3);
  qnConstraintGroup* defaults = qnConstraintGroup::create(lefDefTest::defaultRouteSpecDef(), tech);
  qnConstraintGroup* myRule = qnConstraintGroup::create(tech, "myRule");
  // myRule gets a list of valid routing layers, plain does not. That separates the two results:
  // myRule_METAL2_300 keeps the group's name, while plain falls back to DEFAULT_METAL2_100.
  qnLayerArray layers;
  layers.append(3);
  qnConstraintGroupMem::create(myRule, qnSimpleConstraint::create(qnSimpleConstraintDef::get(qncValidRoutingLayers),
                                                                  qnLayerArrayValue::create(tech, layers), true));
  qnConstraintGroup* plain = qnConstraintGroup::create(tech, "plain");
  top();
  const struct {
    // A function instead of a pointer, because the foundry rules can only be asked from a writer,
    // which exists only while the hook runs.
    std::function<const qnConstraintGroup*(DefOut&)> group;
    // A layer that is not in the technology puts its number in the name, as in myRule_9_300, and
    // causes a warning.
    unsigned layer;
    unsigned width;
    const char* name;
    const char* printed;
  } rows[] = {
      {[&](DefOut&) { return defaults; }, 1, 200, "DEFAULT_METAL1_200", ""},
      {[&](DefOut&) { return myRule; }, 3, 300, "myRule_METAL2_300", ""},
      {[](DefOut& w) { return w.getFoundryRules(); }, 1, 200, "foundry_METAL1_200", ""},
      {[&](DefOut&) { return plain; }, 3, 100, "DEFAULT_METAL2_100", ""},
      {[](DefOut&) { return nullptr; }, 1, 90, "undefined_METAL1_90", ""},
      {[&](DefOut&) { return myRule; }, 9, 300, "myRule_9_300",
       "WARNING: (QNLEFDEF-50024): The layer 9 was not found. The geometry was ignored. Verify that the technology "
       "data contains the correct layer definitions.\n"},
  };
  for (const auto& r : rows) {
    std::string name;
    // The returned text is not needed here. The name leaves the hook through the captured
    // variable, copied into a std::string because the qnString ends with the hook.
    written([&](DefOut& w) {
      qnString text;
      w.getNonDefaultWidthRuleName(r.group(w), r.layer, r.width, text);
      name = str(text);
    });
    EXPECT_EQ(name, r.name);
    EXPECT_EQ(printed(), r.printed) << r.name;
  }
}
