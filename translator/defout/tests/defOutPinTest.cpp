// PINS entries: attributes, one entry per pin or PORTs per terminal, shapes
// measured from the first shape, placement per status, shape rules, and
// antenna data per version.
#include "defOutTestSupport.h"

using namespace defOutTest;
using namespace qnLefDef;

namespace {

// Compares the whole PINS section with exact text for small blocks, over several DEF versions and
// over two writers, the plain one and the 5.7 class. The fixture adds three layers, and the free
// helpers make terminals, shapes and antenna areas that the tests combine into a block. Each test
// fills the block first, then sets the version with resetOptions, fetches the section with pins,
// and last has the output read back. The final test exports the full text instead, to cover pins
// together with vias, styles and rules.
class DefOutPinTest : public DefOutFixture {
 public:
  // The base fixture must be set up first, as the layers are created in its tech. Shapes, antenna
  // areas and via parameters below name layers by number: 1 is M1, 2 is V1 and 3 is M2.
  void SetUp() override {
    DefOutFixture::SetUp();
    qnPhysicalLayer::create(tech, "M1", 1, qncMetalMaterial, 1);
    qnPhysicalLayer::create(tech, "V1", 2, qncCutMaterial, 2);
    qnPhysicalLayer::create(tech, "M2", 3, qncMetalMaterial, 3);
  }
  // The PINS section of the run of the options' version.
  std::string pins(bool use57 = true) { return exportSection("PINS", use57); }

};

// The caller states the count because it depends on the writer: the same two terminals make 3
// entries when each pin has its own and 2 when pins are ports. The empty line after END PINS is
// part of the comparison.
std::string section(const std::string& entries, int count) {
  return "PINS " + std::to_string(count) + " ;\n" + entries + "END PINS\n\n";
}

// An empty list gives an empty array, which the antenna test uses to clear a value copied from
// another model.
qnAntennaAreaArray areas(std::initializer_list<qnAntennaArea> list) {
  qnAntennaAreaArray out;
  for (const qnAntennaArea& a : list) out.append(a);
  return out;
}

// The order of the calls matters: the lower left corner of a pin's first shape becomes the origin
// of that pin, and the other shapes are written relative to it.
qnRect* rect(qnBlock* b, qnPin* pin, unsigned layer, const qnBox& box) {
  qnRect* r = qnRect::create(b, layer, 0, box);
  r->addToPin(pin);
  return r;
}

// A terminal of the net, not special.
qnScalarTerm* term(qnNet* net, const char* name, qnTermTypeEnum type = qncInputTermType) {
  qnScalarTerm* t = qnScalarTerm::create(net, qnScalarName(qnNativeNS(), name), type);
  // With the connectivity method the entry has no SPECIAL line. twoTerminals sets the geometric
  // method on A afterwards to get one.
  t->setRouteMethod(qncConnectivityRouteMethod);
  return t;
}

// B: pinless output of n1. A: a power inout of n2, special, sensitive to B,
// with antenna data and two pins: two M1 shapes PLACED, one M2 shape FIXED.
void twoTerminals(qnDesign*, qnBlock* b) {
  // B is made first because A refers to it for both sensitivities. It has no pin, so its entry
  // must end after the attributes, without shapes or a placement.
  qnScalarTerm* bTerm = term(qnScalarNet::create(b, nm("n1")), "B", qncOutputTermType);
  qnScalarTerm* a = term(qnScalarNet::create(b, nm("n2"), qncPowerSigType), "A", qncInputOutputTermType);
  a->setRouteMethod(qncGeometricRouteMethod);
  a->setSupplySensitivity(bTerm);
  a->setGroundSensitivity(bTerm);
  qnAntennaData data(qncOxide1AntennaModel);
  // The metal area names layer 1 and is written with LAYER M1, while the gate area names no layer
  // and gets no LAYER part. Only the gate area depends on the oxide model, so it alone stands
  // under ANTENNAMODEL.
  data.setPartialMetalArea(areas({qnAntennaArea(100, 1)}));
  data.setGateArea(areas({qnAntennaArea(50)}));
  a->setAntennaData(data);
  qnPin* p1 = qnPin::create(a);
  p1->setPlacementStatus(qncPlacedPlacementStatus);
  // The corner ( 100 200 ) of this rectangle is the origin of the pin. The rectangle itself
  // becomes ( 0 0 ) ( 200 200 ), and the next one, from 300 200 to 500 260, becomes ( 200 0 ) (
  // 400 60 ).
  rect(b, p1, 1, qnBox(100, 200, 300, 400));
  rect(b, p1, 1, qnBox(300, 200, 500, 260));
  qnPin* p2 = qnPin::create(a);
  p2->setPlacementStatus(qncFixedPlacementStatus);
  rect(b, p2, 3, qnBox(1000, 1000, 1100, 1200));
}

}  // namespace

TEST_F(DefOutPinTest, ThePlainWriterWritesAnEntryPerPinAndThe57WriterPorts) {
  top(twoTerminals);
  const std::string b = "- B + NET n1\n  + DIRECTION OUTPUT ;\n";
  const std::string attributes56 =
      " + NET n2\n"
      "  + SPECIAL\n"
      "  + DIRECTION INOUT\n"
      "  + SUPPLYSENSITIVITY B\n"
      "  + GROUNDSENSITIVITY B\n"
      "  + USE POWER\n"
      "  + ANTENNAPINPARTIALMETALAREA 100 LAYER M1\n"
      "  + ANTENNAMODEL OXIDE1\n"
      "    + ANTENNAPINGATEAREA 50";
  // The same attributes without the two sensitivity lines, which are written only from 5.6.
  const std::string attributes55 =
      " + NET n2\n"
      "  + SPECIAL\n"
      "  + DIRECTION INOUT\n"
      "  + USE POWER\n"
      "  + ANTENNAPINPARTIALMETALAREA 100 LAYER M1\n"
      "  + ANTENNAMODEL OXIDE1\n"
      "    + ANTENNAPINGATEAREA 50";
  // One entry for each pin: the second pin of A becomes A.extra1 and repeats all the attributes,
  // so the count is B, A and A.extra1, 3 in total.
  const auto plain = [&](const std::string& attributes) {
    return section(b + "- A" + attributes +
                       "\n  + LAYER M1 ( 0 0 ) ( 200 200 )"
                       "\n  + LAYER M1 ( 200 0 ) ( 400 60 )"
                       "\n  + PLACED ( 100 200 ) N ;\n"
                       "- A.extra1" +
                       attributes +
                       "\n  + LAYER M2 ( 0 0 ) ( 100 200 )"
                       "\n  + FIXED ( 1000 1000 ) N ;\n",
                   3);
  };
  // With ports the attributes are written once for the terminal. Shapes and placement move into a
  // PORT for each pin, indented one step deeper, and the count falls to 2.
  const std::string ports = section(b + "- A" + attributes56 +
                                        "\n  + PORT"
                                        "\n    + LAYER M1 ( 0 0 ) ( 200 200 )"
                                        "\n    + LAYER M1 ( 200 0 ) ( 400 60 )"
                                        "\n    + PLACED ( 100 200 ) N"
                                        "\n  + PORT"
                                        "\n    + LAYER M2 ( 0 0 ) ( 100 200 )"
                                        "\n    + FIXED ( 1000 1000 ) N ;\n",
                                    2);
  // Ports need both the 5.7 class and a version of at least 5.7. The plain writer gives separate
  // entries even at 5.8, and the 5.7 class falls back to them at 5.6 and 5.5.
  const struct {
    LefDefVersionEnum version;
    bool use57;
    std::string section;
  } rows[] = {
      {cLefDefVersion58, false, plain(attributes56)}, {cLefDefVersion57, true, ports},
      {cLefDefVersion58, true, ports},                {cLefDefVersion56, true, plain(attributes56)},
      {cLefDefVersion55, true, plain(attributes55)},
  };
  for (const auto& r : rows) {
    resetOptions(r.version);
    const std::string what = std::string(LefDefVersion::names[r.version]) + (r.use57 ? " 5.7 class" : " plain");
    EXPECT_EQ(pins(r.use57), r.section) << what;
    expectReadsBack(what);
  }
  EXPECT_EQ(printed(), "");
}

TEST_F(DefOutPinTest, ABusBitKeepsItsBitAfterTheExtraSuffix) {
  top([](qnDesign*, qnBlock* b) {
    qnNet* net = qnScalarNet::create(b, nm("n1"));
    qnBusTermBit* bit = qnBusTermBit::create(net, qnVectorBitName(nm("D"), 3), qncInputTermType);
    bit->setRouteMethod(qncConnectivityRouteMethod);
    rect(b, qnPin::create(bit), 1, qnBox(0, 0, 10, 10));
    rect(b, qnPin::create(bit), 1, qnBox(20, 0, 30, 10));
  });
  resetOptions(cLefDefVersion58);
  // The suffix goes between the base name and the bit, D.extra1[3], so that the name still ends in
  // its index. The second shape starts at x 20, which shows only in its placement; the rectangle
  // is again ( 0 0 ) ( 10 10 ).
  EXPECT_EQ(pins(false), section("- D[3] + NET n1\n  + DIRECTION INPUT\n  + LAYER M1 ( 0 0 ) ( 10 10 )\n"
                                 "  + PLACED ( 0 0 ) N ;\n"
                                 "- D.extra1[3] + NET n1\n  + DIRECTION INPUT\n  + LAYER M1 ( 0 0 ) ( 10 10 )\n"
                                 "  + PLACED ( 20 0 ) N ;\n",
                                 2));
  expectReadsBack("bus bit");
  // As ports the two pins share one entry, so no second name is needed and D[3] stays as it is.
  EXPECT_EQ(pins(true), section("- D[3] + NET n1\n  + DIRECTION INPUT\n"
                                "  + PORT\n    + LAYER M1 ( 0 0 ) ( 10 10 )\n    + PLACED ( 0 0 ) N\n"
                                "  + PORT\n    + LAYER M1 ( 0 0 ) ( 10 10 )\n    + PLACED ( 20 0 ) N ;\n",
                                1));
  expectReadsBack("bus bit 5.7");
}

TEST_F(DefOutPinTest, StatusAndFiguresDecideThePlacement) {
  const struct {
    qnPlacementStatusEnum status;
    // Whether the pin gets a shape. Without one there is no origin to write, so the status none
    // gives PLACED for a pin with a shape and nothing for a pin without.
    bool figure;
    const char* placement;
  } rows[] = {
      {qncPlacedPlacementStatus, true, "\n  + PLACED ( 40 50 ) N"},
      {qncFixedPlacementStatus, true, "\n  + FIXED ( 40 50 ) N"},
      {qncCoverPlacementStatus, true, "\n  + COVER ( 40 50 ) N"},
      {qncNonePlacementStatus, true, "\n  + PLACED ( 40 50 ) N"},
      {qncUnplacedPlacementStatus, true, ""},
      {qncNonePlacementStatus, false, ""},
  };
  for (const auto& r : rows) {
    top([&](qnDesign*, qnBlock* b) {
      // The terminal of the row before is removed if it is still in the block, so that P has only
      // the one pin with the status of this row. The net is the same for all rows and is reused.
      if (qnTerm* old = qnTerm::find(b, nm("P"))) old->destroy();
      qnNet* net = qnScalarNet::find(b, nm("n")) ? qnScalarNet::find(b, nm("n")) : qnScalarNet::create(b, nm("n"));
      qnPin* pin = qnPin::create(term(net, "P", qncSwitchTermType));
      pin->setPlacementStatus(r.status);
      if (r.figure) rect(b, pin, 1, qnBox(40, 50, 60, 90));
    });
    resetOptions(cLefDefVersion58);
    // The shape from 40 50 to 60 90 is written as ( 0 0 ) ( 20 40 ) for the unplaced status too.
    // That status leaves out the placement line only, not the shape or its shift to the origin.
    const std::string shape = r.figure ? "\n  + LAYER M1 ( 0 0 ) ( 20 40 )" : "";
    EXPECT_EQ(pins(false), section("- P + NET n" + shape + r.placement + " ;\n", 1)) << r.placement;
    expectReadsBack(r.placement);
  }
}

TEST_F(DefOutPinTest, PathsAndPolygonsArePolygonsFrom56) {
  top([](qnDesign*, qnBlock* b) {
    qnPin* pin = qnPin::create(term(qnScalarNet::create(b, nm("n")), "P", qncUnusedTermType));
    pin->setPlacementStatus(qncFixedPlacementStatus);
    // The path is 100 wide around y 0, so its outline runs from y -50 to 50. Its lower left corner
    // ( 0 -50 ) is the origin of the pin and explains the FIXED location expected below.
    qnPath::create(b, 1, 0, 100, pts({{0, 0}, {1000, 0}}))->addToPin(pin);
    // Relative to the origin of the path this outline moves up by 50: its point ( 0 0 ) is written
    // as ( 0 50 ).
    qnPolygon::create(b, 3, 0, pts({{0, 0}, {200, 0}, {200, 100}, {100, 100}, {100, 200}, {0, 200}}))->addToPin(pin);
  });
  // Before 5.6 a shape can only be a LAYER rectangle, so both become their bounding boxes. The
  // notch of the polygon is lost there: its box ( 0 50 ) ( 200 250 ) covers the full square.
  const struct {
    LefDefVersionEnum version;
    const char* shapes;
  } rows[] = {
      {cLefDefVersion55,
       "\n  + LAYER M1 ( 0 0 ) ( 1000 100 )"
       "\n  + LAYER M2 ( 0 50 ) ( 200 250 )"},
      {cLefDefVersion56,
       "\n  + POLYGON M1 ( 0 100 ) ( 1000 100 ) ( 1000 0 ) ( 0 0 )"
       "\n  + POLYGON M2 ( 0 50 ) ( 200 50 ) ( 200 150 ) ( 100 150 ) ( 100 250 ) ( 0 250 )"},
  };
  for (const auto& r : rows) {
    resetOptions(r.version);
    EXPECT_EQ(pins(false), section(std::string("- P + NET n") + r.shapes + "\n  + FIXED ( 0 -50 ) N ;\n", 1))
        << LefDefVersion::names[r.version];
    expectReadsBack(LefDefVersion::names[r.version]);
  }
}

TEST_F(DefOutPinTest, ShapeSpacingAndDesignRuleWidthFrom56) {
  top([](qnDesign* d, qnBlock* b) {
    qnPin* pin = qnPin::create(term(qnScalarNet::create(b, nm("n")), "P", qncUnusedTermType));
    qnRect* spaced = rect(b, pin, 1, qnBox(0, 0, 100, 100));
    qnConstraintGroupMem::create(spaced->getConstraintGroup(),
                                 qnLayerConstraint::create(1, qnLayerConstraintDef::get(qncMinSpacing),
                                                           qnIntValue::create(d, 20)));
    // A soft spacing is no SPACING.
    qnRect* soft = rect(b, pin, 1, qnBox(0, 200, 100, 300));
    qnConstraintGroupMem::create(soft->getConstraintGroup(),
                                 qnLayerConstraint::create(1, qnLayerConstraintDef::get(qncMinSpacing),
                                                           qnIntValue::create(d, 30), false));
    // Three cases of the same property: an integer 60 is written, an integer 0 counts as no width,
    // and the string on the last shape has the wrong type, so it is left out with a warning.
    qnIntProp::create(rect(b, pin, 1, qnBox(0, 400, 100, 500)), "SHAPEDESIGNRULEWIDTH", 60);
    qnIntProp::create(rect(b, pin, 1, qnBox(0, 600, 100, 700)), "SHAPEDESIGNRULEWIDTH", 0);
    qnStringProp::create(rect(b, pin, 1, qnBox(0, 800, 100, 900)), "SHAPEDESIGNRULEWIDTH", "60");
  });
  const std::string shapes56 =
      "\n  + LAYER M1 SPACING 20 ( 0 0 ) ( 100 100 )"
      "\n  + LAYER M1 ( 0 200 ) ( 100 300 )"
      "\n  + LAYER M1 DESIGNRULEWIDTH 60 ( 0 400 ) ( 100 500 )"
      "\n  + LAYER M1 ( 0 600 ) ( 100 700 )"
      "\n  + LAYER M1 ( 0 800 ) ( 100 900 )";
  // At 5.5 the rectangles stay the same, but SPACING and DESIGNRULEWIDTH are both gone.
  const std::string shapes55 =
      "\n  + LAYER M1 ( 0 0 ) ( 100 100 )"
      "\n  + LAYER M1 ( 0 200 ) ( 100 300 )"
      "\n  + LAYER M1 ( 0 400 ) ( 100 500 )"
      "\n  + LAYER M1 ( 0 600 ) ( 100 700 )"
      "\n  + LAYER M1 ( 0 800 ) ( 100 900 )";
  const std::string warned =
      "WARNING: (QNLEFDEF-50120): Invalid Type for : SHAPEDESIGNRULEWIDTH. The property type specified in tech is "
      "incorrect. The type must be : qncIntPropType instead of : qncStringPropType. Correct the property type in "
      "the database.\n";
  resetOptions(cLefDefVersion56);
  EXPECT_EQ(pins(false), section("- P + NET n" + shapes56 + "\n  + PLACED ( 0 0 ) N ;\n", 1));
  expectReadsBack("5.6");
  EXPECT_EQ(printed(), warned);
  resetOptions(cLefDefVersion55);
  EXPECT_EQ(pins(false), section("- P + NET n" + shapes55 + "\n  + PLACED ( 0 0 ) N ;\n", 1));
  expectReadsBack("5.5");
  // The string property is still on the shape, yet nothing is printed at 5.5: a version that does
  // not write the width does not complain about its type.
  EXPECT_EQ(printed(), "");
}

// Switch, tristate and unused terminals have no DIRECTION line, and the signal type has no USE
// line. Tie-off, tie-high and tie-low all come out as TIEOFF, so reading the file back cannot tell
// them apart.
TEST_F(DefOutPinTest, AttributesPerTypeAndUse) {
  const struct {
    qnTermTypeEnum type;
    qnSigTypeEnum sig;
    const char* text;
  } rows[] = {
      {qncInputTermType, qncSignalSigType, "\n  + DIRECTION INPUT"},
      {qncFeedthruTermType, qncGroundSigType, "\n  + DIRECTION FEEDTHRU\n  + USE GROUND"},
      {qncSwitchTermType, qncClockSigType, "\n  + USE CLOCK"},
      {qncTristateTermType, qncTieoffSigType, "\n  + USE TIEOFF"},
      {qncUnusedTermType, qncTieHiSigType, "\n  + USE TIEOFF"},
      {qncUnusedTermType, qncTieLoSigType, "\n  + USE TIEOFF"},
      {qncUnusedTermType, qncAnalogSigType, "\n  + USE ANALOG"},
      {qncUnusedTermType, qncScanSigType, "\n  + USE SCAN"},
      {qncUnusedTermType, qncResetSigType, "\n  + USE RESET"},
  };
  for (const auto& r : rows) {
    top([&](qnDesign*, qnBlock* b) {
      // The terminal goes before its net, and both are made anew, because the signal type of the
      // row is given when the net is created.
      if (qnTerm* old = qnTerm::find(b, nm("P"))) old->destroy();
      if (qnNet* old = qnNet::find(b, nm("n"))) old->destroy();
      term(qnScalarNet::create(b, nm("n"), r.sig), "P", r.type);
    });
    resetOptions(cLefDefVersion58);
    EXPECT_EQ(pins(), section(std::string("- P + NET n") + r.text + " ;\n", 1)) << r.text;
    expectReadsBack(r.text);
  }
}

TEST_F(DefOutPinTest, AntennaModelsPerVersion) {
  top([](qnDesign*, qnBlock* b) {
    qnScalarTerm* t = term(qnScalarNet::create(b, nm("n")), "P", qncUnusedTermType);
    // As the import leaves them: the generic areas in every model.
    qnAntennaData first(qncOxide1AntennaModel);
    first.setPartialMetalArea(areas({qnAntennaArea(100, 1), qnAntennaArea(110)}));
    first.setPartialCutArea(areas({qnAntennaArea(120, 2)}));
    first.setDiffArea(areas({qnAntennaArea(130)}));
    first.setGateArea(areas({qnAntennaArea(50)}));
    first.setMaxAreaRatio(areas({qnAntennaArea(300, 1)}));
    t->setAntennaData(first);
    // A copy takes over the metal, cut and diffusion areas of the first model. They are the
    // generic areas, and the writer is expected to give them once and not again under OXIDE2.
    qnAntennaData second = first;
    second.setModel(qncOxide2AntennaModel);
    second.setGateArea(areas({qnAntennaArea(70)}));
    // Clears the ratio that came with the copy. Without this line OXIDE2 would also have an
    // ANTENNAPINMAXAREACAR line.
    second.setMaxAreaRatio(areas({}));
    second.setMaxCutAreaRatio(areas({qnAntennaArea(40, 2)}));
    t->setAntennaData(second);
    // Generic areas only: no ANTENNAMODEL, and they are written once.
    qnAntennaData fourth(qncOxide4AntennaModel);
    fourth.setPartialMetalArea(first.getPartialMetalArea());
    fourth.setPartialCutArea(first.getPartialCutArea());
    fourth.setDiffArea(first.getDiffArea());
    t->setAntennaData(fourth);
  });
  const std::string generic =
      "\n  + ANTENNAPINPARTIALMETALAREA 100 LAYER M1"
      "\n  + ANTENNAPINPARTIALMETALAREA 110"
      "\n  + ANTENNAPINPARTIALCUTAREA 120 LAYER V1"
      "\n  + ANTENNAPINDIFFAREA 130";
  // 5.3 has no antenna data for pins. 5.4 knows no models, so only the values of the first model
  // are written, without an ANTENNAMODEL line, and the 70 and 40 of OXIDE2 are dropped. From 5.5
  // each model with values of its own gets a block.
  const struct {
    LefDefVersionEnum version;
    std::string antenna;
  } rows[] = {
      {cLefDefVersion53, ""},
      {cLefDefVersion54, generic + "\n  + ANTENNAPINGATEAREA 50\n  + ANTENNAPINMAXAREACAR 300 LAYER M1"},
      {cLefDefVersion55, generic +
                             "\n  + ANTENNAMODEL OXIDE1"
                             "\n    + ANTENNAPINGATEAREA 50"
                             "\n    + ANTENNAPINMAXAREACAR 300 LAYER M1"
                             "\n  + ANTENNAMODEL OXIDE2"
                             "\n    + ANTENNAPINGATEAREA 70"
                             "\n    + ANTENNAPINMAXCUTCAR 40 LAYER V1"},
  };
  for (const auto& r : rows) {
    resetOptions(r.version);
    EXPECT_EQ(pins(false), section("- P + NET n" + r.antenna + " ;\n", 1)) << LefDefVersion::names[r.version];
    expectReadsBack(LefDefVersion::names[r.version]);
  }
  resetOptions(cLefDefVersion58);
  // The 5.7 class must give the same antenna text at 5.8 as the plain writer at 5.5, hence the
  // reuse of the third row. The terminal has no pins, so no PORT follows.
  EXPECT_EQ(pins(true), section("- P + NET n" + rows[2].antenna + " ;\n", 1));
  expectReadsBack("5.8");
  EXPECT_EQ(printed(), "");
}

TEST_F(DefOutPinTest, The57WriterPlacesViasByTheNameTheViasSectionGave) {
  qnViaParam p;
  p.setCutLayer(2);
  p.setCutWidth(20);
  p.setCutHeight(20);
  const qnStdViaDef* def = qnStdViaDef::create(tech, "VIAGEN12", qnPhysicalLayer::find(tech, "M1"),
                                               qnPhysicalLayer::find(tech, "M2"), p);
  top([&](qnDesign*, qnBlock* b) {
    qnScalarTerm* t = term(qnScalarNet::create(b, nm("n")), "P", qncUnusedTermType);
    qnPin* shaped = qnPin::create(t);
    rect(b, shaped, 1, qnBox(100, 100, 200, 200));
    // The rectangle before it sets the origin at ( 100 100 ), so a via at ( 150 150 ) is written
    // at ( 50 50 ).
    qnStdVia::create(b, def, at(150, 150))->addToPin(shaped);
    // A via alone fixes the origin.
    qnPin* viaOnly = qnPin::create(t);
    viaOnly->setPlacementStatus(qncFixedPlacementStatus);
    qnStdVia::create(b, def, at(400, 500))->addToPin(viaOnly);
  });
  resetOptions(cLefDefVersion58);
  // Both pins use the same definition with the same parameters, so both refer to VIAGEN12_0, the
  // name of the generated via, and not to the definition name VIAGEN12.
  EXPECT_EQ(pins(),
            section("- P + NET n\n"
                    "  + PORT\n"
                    "    + LAYER M1 ( 0 0 ) ( 100 100 )\n"
                    "    + VIA VIAGEN12_0 ( 50 50 )\n"
                    "    + PLACED ( 100 100 ) N\n"
                    "  + PORT\n"
                    "    + VIA VIAGEN12_0 ( 0 0 )\n"
                    "    + FIXED ( 400 500 ) N ;\n",
                    1));
  expectReadsBack("vias");
  EXPECT_EQ(printed(), "");
}

TEST_F(DefOutPinTest, EveryConstructOfPinsViasStylesAndRulesReadsBackInEveryVersion) {
  qnPhysicalLayer* m1 = qnPhysicalLayer::find(tech, "M1");
  qnPhysicalLayer* m2 = qnPhysicalLayer::find(tech, "M2");
  qnConstraintGroup* defaults =
      qnConstraintGroup::create(tech, lefDefTest::defaultRouteSpecDef(), "LEFDefaultRouteSpec", false);
  lefDefTest::addInt(defaults, 1, qncMinWidth, 100);
  lefDefTest::addInt(defaults, 3, qncMinWidth, 100);
  // More than the bare cut size is set here: two cut rows, a cut pattern and an origin offset, so
  // that the generated via has these values to write and read back as well.
  qnViaParam p;
  p.setCutLayer(2);
  p.setCutWidth(20);
  p.setCutHeight(20);
  p.setCutRows(2);
  p.setCutSpacing(qnVector(10, 10));
  p.setCutPatternVal(1, 0, 0);
  p.setOriginOffset(qnVector(0, 5));
  const qnStdViaDef* viaRule = qnStdViaDef::create(tech, "VIAGEN12", m2, m1, p);
  design("VIA12", "via", [](qnDesign*, qnBlock* b) {
    qnRect::create(b, 1, 0, qnBox(-50, -50, 50, 50));
    // A polygon in the via master, so that the custom via is not made of rectangles alone and has
    // to be exported under versions on both sides of 5.6.
    qnPolygon::create(b, 3, 0, pts({{0, 0}, {200, 0}, {200, 100}, {100, 100}, {100, 200}, {0, 200}}));
  });
  const qnCustomViaDef* via = qnCustomViaDef::create(tech, "VIA12", nm("mylib"), nm("VIA12"), nm("via"), m1, m2);
  top([&](qnDesign* d, qnBlock* b) {
    twoTerminals(d, b);
    qnScalarTerm* a = static_cast<qnScalarTerm*>(qnTerm::find(b, nm("A")));
    qnAntennaData second(qncOxide2AntennaModel);
    second.setGateArea(areas({qnAntennaArea(70, 3)}));
    a->setAntennaData(second);
    // A third pin on A that holds each kind of figure at once: a path, a polygon, a generated via
    // and a custom via.
    qnPin* pin = qnPin::create(a);
    qnPath::create(b, 1, 0, 100, pts({{0, 0}, {1000, 0}}))->addToPin(pin);
    qnPolygon::create(b, 3, 0, pts({{0, 0}, {200, 0}, {200, 100}, {100, 100}, {100, 200}, {0, 200}}))->addToPin(pin);
    qnStdVia::create(b, viaRule, at(500, 0), p)->addToPin(pin);
    qnCustomVia::create(b, via, at(700, 0))->addToPin(pin);
    // The custom ends give the segment an outline that plain end styles cannot describe, which is
    // what calls for the one entry in STYLES.
    qnSegStyle style(100);
    style.setBeginStyle(qncCustomEndStyle, 50, 80, 80, 50);
    style.setEndStyle(qncCustomEndStyle, 60, 80, 80, 50);
    qnPathSeg::create(b, 1, 0, qnPoint(0, 0), qnPoint(1000, 0), style);
    // The valid routing layers cover M1 and M3's number 3, which is M2, and width and spacing are
    // set for M1 only. The group belongs to the design, so it is the one counted in
    // NONDEFAULTRULES.
    qnConstraintGroup* rule = qnConstraintGroup::create(d, "ndr1");
    qnLayerArray layers;
    layers.append(1);
    layers.append(3);
    qnConstraintGroupMem::create(rule, qnSimpleConstraint::create(qnSimpleConstraintDef::get(qncValidRoutingLayers),
                                                                  qnLayerArrayValue::create(d, layers), true));
    lefDefTest::addInt(rule, 1, qncMinWidth, 300);
    lefDefTest::addInt(rule, 1, qncMinSpacing, 150);
  });
  for (LefDefVersionEnum v : kVersions) {
    resetOptions(v);
    const std::string text = exportText();
    const char* name = LefDefVersion::names[v];
    // One generated and one custom via make 2 in each version. STYLES and NONDEFAULTRULES, checked
    // next, must be present from 5.6 and absent before it, so those comparisons fail in either
    // direction.
    EXPECT_NE(text.find("VIAS 2 ;"), std::string::npos) << name << "\n" << text;
    EXPECT_EQ(text.find("STYLES 1 ;") != std::string::npos, v >= cLefDefVersion56) << name << "\n" << text;
    EXPECT_EQ(text.find("NONDEFAULTRULES 1 ;") != std::string::npos, v >= cLefDefVersion56) << name << "\n" << text;
    expectReadsBack(name);
  }
  // Checked once after all versions: leaving out a construct that an older version lacks must not
  // print anything.
  EXPECT_EQ(printed(), "");
}
