// PIN blocks: pin order and MUSTJOIN, TAPERRULE, DIRECTION, USE and SHAPE,
// antenna data by version, sensitivity, NETEXPR, PORT classes and
// properties; a library of every macro and pin statement read back in every
// version.
#include "lefOutTestSupport.h"

using namespace lefOutTest;
using namespace qnLefDef;
using lefDefTest::addInt;

namespace {

constexpr unsigned kM1 = 1, kV1 = 2, kM2 = 3;

// A technology of 100 units per micron with M1, V1 and M2 (horizontal, of
// default width 0.1) and default rules; designs of the "abstract" view.
class LefOutPinTest : public LefOutFixture {
 public:
  void SetUp() override {
    LefOutFixture::SetUp();
    renew();
  }
  // SetUp runs this once, and the loops call it again for each row, because their rows build the
  // same cell C over and over and must not see the rules or nets of the row before.
  void renew() {
    newTech();
    qnConstraintGroup* defaults =
        qnConstraintGroup::create(tech, lefDefTest::defaultRouteSpecDef(), "LEFDefaultRouteSpec", false);
    const struct {
      const char* name;
      unsigned number;
      qnMaterialEnum material;
    } layers[] = {{"M1", kM1, qncMetalMaterial}, {"V1", kV1, qncCutMaterial}, {"M2", kM2, qncMetalMaterial}};
    for (const auto& l : layers) {
      qnPhysicalLayer* made = qnPhysicalLayer::create(tech, l.name, l.number, l.material, l.number);
      made->setPrefRoutingDir(qncHorizontalPrefRoutingDir);
      // The cut layer gets no width. A metal gets 10 database units, which at 100 units per micron
      // is 0.1 micron.
      if (l.material == qncMetalMaterial) addInt(defaults, l.number, qncMinWidth, 10);
    }
  }
  // A rule group on M1 and M2 that the export writes as a non-default rule.
  qnConstraintGroup* rule(qnObject* owner, const char* name) {
    // The list of valid routing layers is what sets this group apart from the bare group "plain"
    // in TaperRules, which the export passes over. The value is created in the owner's own
    // database, so the same helper serves a rule of the technology and a rule of a design.
    qnConstraintGroup* g = qnConstraintGroup::create(owner, name);
    qnLayerArray layers;
    layers.append(kM1);
    layers.append(kM2);
    qnConstraintGroupMem::create(g, qnSimpleConstraint::create(qnSimpleConstraintDef::get(qncValidRoutingLayers),
                                                               qnLayerArrayValue::create(owner->getDatabase(), layers)));
    return g;
  }
  // Creates a net and a term of the same name together, so a test can reach the net's signal type
  // or constraint group through getNet(). With the default visibility the term also has a module
  // term; PinOrderAndMustJoin passes qncExcludeFromModule to get one without.
  static qnScalarTerm* term(qnBlock* top, const char* name, qnTermType type = qncInputTermType,
                            qnBlockDomainVisibility visibility = qncInheritFromTopBlock) {
    return qnScalarTerm::create(qnScalarNet::create(top, nm(name)), nm(name), type, visibility);
  }
  // The PIN blocks of macro C at the version.
  std::string pins(LefDefVersionEnum v) {
    // The version stays set in the options after the call. Each call runs a full export, so a
    // check of printed() after it sees the messages of that export.
    options.version = v;
    const std::string block = macroBlock(exportText(), "C");
    // The text runs from the first PIN line to the macro's closing line. The closing line is
    // searched from the end, since a pin named C would hold the same "END C" text earlier. A macro
    // without pins gives an empty string.
    const std::size_t first = block.find("  PIN ");
    if (first == std::string::npos) return "";
    return block.substr(first, block.rfind("END C\n") - first);
  }
};

qnAntennaAreaArray areas(std::initializer_list<qnAntennaArea> list) {
  qnAntennaAreaArray a;
  for (const qnAntennaArea& e : list) a.append(e);
  return a;
}

}  // namespace

// Terms with a module term come first; MUSTJOIN names a partner written
// before, so the first of a pair names none.
TEST_F(LefOutPinTest, PinOrderAndMustJoin) {
  // Creation order is T1, T2, T3, T4, but T1 and T3 have no module term, so the file order is T2,
  // T4, T1, T3. T1 is created first and still written after its partner T4, which is why the
  // MUSTJOIN line stands in T1.
  design("C", "abstract", [](qnDesign*, qnBlock* top) {
    qnScalarTerm* t1 = term(top, "T1", qncInputTermType, qncExcludeFromModule);
    term(top, "T2");
    term(top, "T3", qncInputTermType, qncExcludeFromModule);
    t1->setMustJoin(term(top, "T4"));
  });
  EXPECT_EQ(pins(cLefDefVersion56),
            "  PIN T2\n    DIRECTION INPUT ;\n    USE SIGNAL ;\n  END T2\n"
            "  PIN T4\n    DIRECTION INPUT ;\n    USE SIGNAL ;\n  END T4\n"
            "  PIN T1\n    MUSTJOIN T4 ;\n    DIRECTION INPUT ;\n    USE SIGNAL ;\n  END T1\n"
            "  PIN T3\n    DIRECTION INPUT ;\n    USE SIGNAL ;\n  END T3\n");
  EXPECT_EQ(printed(), "");
}

// Each row sets a term type, a signal type and a connect method at once. The rows with empty text
// pair a type that has no DIRECTION with a signal that has no USE, so an empty pin shows that both
// were left out without a substitute.
TEST_F(LefOutPinTest, DirectionUseAndShape) {
  const struct {
    // The enum values are held as plain integers and cast back where the net and the term are
    // built.
    int termType;
    int sigType;
    int method;
    const char* lines;
  } rows[] = {
      {qncInputTermType, qncSignalSigType, qncDefaultPinConnectMethod, "DIRECTION INPUT ;\nUSE SIGNAL ;\n"},
      {qncOutputTermType, qncPowerSigType, qncRingPinConnectMethod, "DIRECTION OUTPUT ;\nUSE POWER ;\nSHAPE RING ;\n"},
      {qncInputOutputTermType, qncGroundSigType, qncAbutmentPinConnectMethod,
       "DIRECTION INOUT ;\nUSE GROUND ;\nSHAPE ABUTMENT ;\n"},
      {qncFeedthruTermType, qncClockSigType, qncFeedthruPinConnectMethod,
       "DIRECTION FEEDTHRU ;\nUSE CLOCK ;\nSHAPE FEEDTHRU ;\n"},
      {qncTristateTermType, qncAnalogSigType, qncDefaultPinConnectMethod, "DIRECTION OUTPUT TRISTATE ;\nUSE ANALOG ;\n"},
      {qncSwitchTermType, qncTieoffSigType, qncDefaultPinConnectMethod, ""},
      {qncUnusedTermType, qncTieHiSigType, qncDefaultPinConnectMethod, ""},
      {qncSwitchTermType, qncTieLoSigType, qncDefaultPinConnectMethod, ""},
      {qncSwitchTermType, qncScanSigType, qncDefaultPinConnectMethod, ""},
      {qncSwitchTermType, qncResetSigType, qncDefaultPinConnectMethod, ""},
  };
  for (const auto& r : rows) {
    renew();
    design("C", "abstract", [&](qnDesign*, qnBlock* top) {
      // The net is called N and the pin A, so the expected "PIN A" shows that the pin takes its
      // name from the term and not from the net.
      qnScalarNet* net = qnScalarNet::create(top, nm("N"));
      net->setSigType(qnSigType(qnSigTypeEnum(r.sigType)));
      qnScalarTerm::create(net, nm("A"), qnTermType(qnTermTypeEnum(r.termType)))
          ->setPinConnectMethod(qnPinConnectMethod(qnPinConnectMethodEnum(r.method)));
    });
    std::string expected = "  PIN A\n";
    // Splits the row's text into lines and indents each by four spaces, the depth of a pin's
    // statements. Each line in the table must end with a newline, because strchr has to find one
    // for the step to the next line. "DIRECTION INPUT ;\nUSE SIGNAL ;\n" takes two passes, and an
    // empty string takes none.
    for (std::size_t at = 0; r.lines[at];) {
      const std::string line(r.lines + at, std::strchr(r.lines + at, '\n') + 1);
      expected += "    " + line;
      at += line.size();
    }
    const std::string what = std::to_string(r.termType) + "/" + std::to_string(r.sigType);
    EXPECT_EQ(pins(cLefDefVersion56), expected + "  END A\n") << what;
  }
}

// Each row hangs a rule on a single place, so the table shows which places are searched for a
// taper rule but not which of them wins when several hold one.
TEST_F(LefOutPinTest, TaperRules) {
  using Fill = std::function<void(LefOutPinTest&, qnDesign*, qnScalarTerm*)>;
  const struct {
    const char* what;
    Fill fill;
    const char* line;
  } rows[] = {
      {"the term's group: a group of another kind passed over, then a rule of the technology",
       [](LefOutPinTest& t, qnDesign*, qnScalarTerm* a) {
         // The bare group is added first on purpose: a writer that took the first member of the
         // term's group would print "plain" instead of NDR1.
         qnConstraintGroupMem::create(a->getConstraintGroup(), qnConstraintGroup::create(t.tech, "plain"));
         qnConstraintGroupMem::create(a->getConstraintGroup(), t.rule(t.tech, "NDR1"));
       },
       "TAPERRULE NDR1 ;\n"},
      {"the term's group holding a rule of the design",
       [](LefOutPinTest& t, qnDesign* d, qnScalarTerm* a) {
         // This rule belongs to the design and not to the technology, and it is still named in
         // TAPERRULE.
         qnConstraintGroupMem::create(a->getConstraintGroup(), t.rule(d, "LOCAL"));
       },
       "TAPERRULE LOCAL ;\n"},
      {"the net's group when the term has none",
       [](LefOutPinTest& t, qnDesign*, qnScalarTerm* a) {
         qnConstraintGroupMem::create(a->getNet()->getConstraintGroup(), t.rule(t.tech, "NDR2"));
       },
       "TAPERRULE NDR2 ;\n"},
      {"the term's taper group",
       [](LefOutPinTest& t, qnDesign*, qnScalarTerm* a) {
         // This makes a separate group on the term, of another definition than the one
         // getConstraintGroup() returns in the rows above, so it covers a lookup of its own.
         qnConstraintGroupMem::create(qnConstraintGroup::create(qnConstraintGroupDef::get(4), a),
                                      t.rule(t.tech, "NDR3"));
       },
       "TAPERRULE NDR3 ;\n"},
      {"no group", [](LefOutPinTest&, qnDesign*, qnScalarTerm*) {}, ""},
  };
  for (const auto& r : rows) {
    renew();
    // The fill functions capture nothing and reach the technology through the fixture passed in.
    // They therefore read t.tech when they run, after renew(), and cannot hold on to the
    // technology of an earlier row.
    design("C", "abstract", [&](qnDesign* d, qnBlock* top) { r.fill(*this, d, term(top, "A")); });
    const std::string text = pins(cLefDefVersion56);
    // The four spaces of indent are added only when a rule is expected; otherwise the row without
    // a group would demand a line of blanks.
    EXPECT_EQ(text, std::string("  PIN A\n") + (*r.line ? "    " : "") + r.line +
                        "    DIRECTION INPUT ;\n    USE SIGNAL ;\n  END A\n")
        << r.what;
    EXPECT_EQ(printed(), "") << r.what;
  }
}

// Areas are stored in square database units, so at 100 units per micron 12500 becomes 12500 / (100
// * 100) = 1.25. The ratios are scaled by 10000 as well: 20000 is written as 2 and 1 as 0.0001.
TEST_F(LefOutPinTest, AntennaDataByVersion) {
  design("C", "abstract", [](qnDesign*, qnBlock* top) {
    qnScalarNet* net = qnScalarNet::create(top, nm("A"));
    // A tie-off signal on a switch term writes neither USE nor DIRECTION, as DirectionUseAndShape
    // shows, so the expected pins hold antenna lines alone.
    net->setSigType(qncTieoffSigType);
    qnScalarTerm* a = qnScalarTerm::create(net, nm("A"), qncSwitchTermType);
    qnAntennaData oxide1(qncOxide1AntennaModel);
    // Layer 99 does not exist in the technology. Its area is dropped with a warning while the M1
    // area beside it is still written.
    oxide1.setPartialMetalArea(areas({{12500, kM1}, {300, 99}}));
    // An area given without a layer is written without a LAYER part, as in "ANTENNADIFFAREA 0.5
    // ;".
    oxide1.setDiffArea(areas({{5000}}));
    oxide1.setGateArea(areas({{5000, kM2}}));
    oxide1.setMaxAreaRatio(areas({{20000, kM1}}));
    oxide1.setMaxCutAreaRatio(areas({{1, kV1}}));
    a->setAntennaData(oxide1);
    qnAntennaData oxide2(qncOxide2AntennaModel);
    // A partial cut area does not depend on the oxide model, so it is expected before the
    // ANTENNAMODEL OXIDE2 line. The side area ratio set next does depend on it and follows that
    // line.
    oxide2.setPartialCutArea(areas({{100, kV1}}));
    oxide2.setMaxSideAreaRatio(areas({{40000, kM2}}));
    a->setAntennaData(oxide2);
    // Generic data only: no model statement.
    qnAntennaData oxide4(qncOxide4AntennaModel);
    oxide4.setPartialMetalSideArea(areas({{700}}));
    a->setAntennaData(oxide4);
  });
  // These two lines open the pin in both 5.4 and 5.5, ahead of the data that belongs to a model.
  const std::string oxide1Generic =
      "    ANTENNAPARTIALMETALAREA 1.25 LAYER M1 ;\n"
      "    ANTENNADIFFAREA 0.5 ;\n";
  const std::string noLayer99 =
      "WARNING: (QNLEFDEF-50024): The layer 99 was not found. The geometry was ignored. Verify that the technology "
      "data contains the correct layer definitions.\n";
  // 5.3 writes no antenna data and so does not meet layer 99 either. 5.4 has no model statement
  // and writes the first oxide alone. 5.5 writes the three models, each model's own lines indented
  // below its ANTENNAMODEL.
  const struct {
    LefDefVersionEnum version;
    std::string lines;
    std::string messages;
  } rows[] = {
      {cLefDefVersion53, "", ""},
      {cLefDefVersion54,
       oxide1Generic +
           "    ANTENNAGATEAREA 0.5 LAYER M2 ;\n"
           "    ANTENNAMAXAREACAR 2 LAYER M1 ;\n"
           "    ANTENNAMAXCUTCAR 0.0001 LAYER V1 ;\n",
       noLayer99},
      {cLefDefVersion55,
       oxide1Generic +
           "    ANTENNAMODEL OXIDE1 ;\n"
           "      ANTENNAGATEAREA 0.5 LAYER M2 ;\n"
           "      ANTENNAMAXAREACAR 2 LAYER M1 ;\n"
           "      ANTENNAMAXCUTCAR 0.0001 LAYER V1 ;\n"
           "    ANTENNAPARTIALCUTAREA 0.01 LAYER V1 ;\n"
           "    ANTENNAMODEL OXIDE2 ;\n"
           "      ANTENNAMAXSIDEAREACAR 4 LAYER M2 ;\n"
           "    ANTENNAPARTIALMETALSIDEAREA 0.07 ;\n",
       noLayer99},
  };
  for (const auto& r : rows) {
    // The call to pins() must come first, since it makes the export whose messages are checked
    // next.
    EXPECT_EQ(pins(r.version), "  PIN A\n" + r.lines + "  END A\n") << LefDefVersion::names[r.version];
    EXPECT_EQ(printed(), r.messages) << LefDefVersion::names[r.version];
    expectReadsBack(LefDefVersion::names[r.version]);
  }
}

TEST_F(LefOutPinTest, SensitivityNetExpressionPortsAndProperties) {
  design("C", "abstract", [](qnDesign*, qnBlock* top) {
    // A is created before VSS and VDD and is written first, so the comparison below can cut the
    // text at "PIN VSS" and keep A alone.
    qnScalarTerm* a = term(top, "A");
    a->setGroundSensitivity(term(top, "VSS"));
    a->setSupplySensitivity(term(top, "VDD"));
    // The assignment's name and its default net become the two words of the NETEXPR string, "power
    // VDD1".
    qnTermConnectDef::create(a, qnAssignmentDef("power", qnSimpleName(qnNativeNS(), "VDD1")));
    qnStringProp::create(a, "dir", "in");
    qnPin* classCore = qnPin::create(a);
    // A true CLASSCORE property outranks the pin type: this pin is a bump by type and is still
    // written as CLASS CORE.
    qnBooleanProp::create(classCore, "CLASSCORE", true);
    classCore->setPinType(qncBumpPinType);
    qnRect::create(top, kM1, 0, qnBox(0, 0, 10, 20))->addToPin(classCore);
    qnRect::create(top, kM1, 0, qnBox(0, 0, 20, 10))->addToPin(classCore);
    // A CLASS needs a shape after it in the text.
    qnPin* core = qnPin::create(a);
    // A false CLASSCORE leaves the decision to the pin type, which makes this port CORE too.
    qnBooleanProp::create(core, "CLASSCORE", false);
    core->setPinType(qncCorePinType);
    qnRect::create(top, kM2, 0, qnBox(0, 0, 10, 10))->addToPin(core);
    qnPin* bump = qnPin::create(a);
    // Without the property the bump type counts, but CLASS BUMP is expected at 5.7 only. The two
    // lower versions write the port without a class.
    bump->setPinType(qncBumpPinType);
    qnRect::create(top, kM2, 0, qnBox(0, 0, 30, 30))->addToPin(bump);
    // CLASSCORE as an integer property is refused with a warning and sets no class. The pin has no
    // shapes either, and its PORT is still written, empty.
    qnIntProp::create(qnPin::create(a), "CLASSCORE", 1);
  });
  const std::string wrongType =
      "WARNING: (QNLEFDEF-50120): Invalid Type for : CLASSCORE. The property type specified in tech is incorrect. "
      "The type must be : qncBooleanPropType instead of : qncIntPropType. Correct the property type in the "
      "database.\n";
  // The versions differ in two spots of pin A: the block of sensitivities and the class of the
  // bump port. The rest is shared, so a change to the common text is made once.
  const auto pinA = [](const std::string& sensitivity, const char* bump) {
    return "  PIN A\n"
           "    DIRECTION INPUT ;\n"
           "    USE SIGNAL ;\n" +
           sensitivity +
           "    PORT\n"
           "      CLASS CORE ;\n"
           "      LAYER M1 ;\n"
           "        RECT 0 0 0.1 0.2 ;\n"
           "        RECT 0 0 0.2 0.1 ;\n"
           "    END\n"
           "    PORT\n"
           "      CLASS CORE ;\n"
           "      LAYER M2 ;\n"
           "        RECT 0 0 0.1 0.1 ;\n"
           "    END\n"
           "    PORT\n" +
           bump +
           "      LAYER M2 ;\n"
           "        RECT 0 0 0.3 0.3 ;\n"
           "    END\n"
           "    PORT\n"
           "    END\n"
           "    PROPERTY dir \"in\" ;\n"
           "  END A\n";
  };
  // These three statements are expected from 5.6 on; the 5.5 row passes an empty string in their
  // place.
  const std::string sensitivity =
      "    GROUNDSENSITIVITY VSS ;\n"
      "    SUPPLYSENSITIVITY VDD ;\n"
      "    NETEXPR \"power VDD1\" ;\n";
  const struct {
    LefDefVersionEnum version;
    std::string pinA;
  } rows[] = {
      {cLefDefVersion55, pinA("", "")},
      {cLefDefVersion56, pinA(sensitivity, "")},
      {cLefDefVersion57, pinA(sensitivity, "      CLASS BUMP ;\n")},
  };
  for (const auto& r : rows) {
    const std::string text = pins(r.version);
    EXPECT_EQ(text.substr(0, text.find("  PIN VSS\n")), r.pinA) << LefDefVersion::names[r.version];
    EXPECT_EQ(printed(), wrongType) << LefDefVersion::names[r.version];
    expectReadsBack(LefDefVersion::names[r.version]);
  }
}

// A library of macros using every statement of the macro and pin writers,
// written by the export's own writers (layers included) at every version:
// each file reads back without a message.
TEST_F(LefOutPinTest, EveryMacroStatementReadsBackInEveryVersion) {
  // The whole library is built anew for each version, as renew() replaces the technology that
  // holds the vias, the site and the rule.
  for (LefDefVersionEnum v : kVersions) {
    renew();
    qnViaParam params;
    params.setCutLayer(kV1);
    params.setCutWidth(10);
    params.setCutHeight(10);
    qnStdViaDef* via12 = qnStdViaDef::create(tech, "VIA12", qnPhysicalLayer::find(tech, "M1"),
                                             qnPhysicalLayer::find(tech, "M2"), params);
    // The site is 100 by 200 units, 1 by 2 microns. The macros below refer to it by the name
    // "core" in their site patterns.
    qnScalarSiteDef::create(tech, "core", qncCoreSiteDefType, 100, 200, false, true, false);
    // A rule every version writes: widths, spacings and a custom via.
    qnConstraintGroup* ndr = rule(tech, "NDR1");
    for (unsigned l : {kM1, kM2}) {
      addInt(ndr, l, qncMinWidth, 20);
      addInt(ndr, l, qncMinSpacing, 20);
    }
    // The custom via names its layout by library, cell and view. That is why it can be created
    // before the design via12c, which follows right after.
    qnCustomViaDef* custom =
        qnCustomViaDef::create(tech, "VIA12C", nm("mylib"), nm("via12c"), nm("layout"),
                               qnPhysicalLayer::find(tech, "M1"), qnPhysicalLayer::find(tech, "M2"));
    design("via12c", "layout", [](qnDesign*, qnBlock* top) {
      for (unsigned l : {kM1, kV1, kM2}) qnRect::create(top, l, 0, qnBox(0, 0, 10, 10));
    });
    qnViaTopologyArray ruleVias;
    ruleVias.append(qnViaTopology(custom));
    // Adding the custom via to the rule's valid routing vias ties it to NDR1, so the rule written
    // for the pin's TAPERRULE carries a via besides its widths and spacings.
    qnConstraintGroupMem::create(ndr, qnSimpleConstraint::create(qnSimpleConstraintDef::get(qncValidRoutingVias),
                                                                 qnViaTopologyArrayValue::create(tech, ruleVias)));
    // SUB is an empty layout. It exists so that the instance in INV's layout has a master to refer
    // to.
    design("SUB", "layout");
    design("INV", "layout", [](qnDesign*, qnBlock* top) {
      // This instance is the source of the expected "FOREIGN SUB -0.1 -0.1 FS": the offset of 10
      // units is 0.1 micron and is written negated, and the orientation qncMX is written as FS.
      qnScalarInst::create(top, nm("mylib"), nm("SUB"), nm("layout"), nm("i1"), qnTransform(10, 10, qncMX));
    });
    for (const char* cell : {"INV", "INV2"}) {
      design(cell, "abstract", [&](qnDesign* d, qnBlock* top) {
        d->setCellType(qncCoreSpacerCellType);
        qnStringProp::create(d, "CLASS", "POST");
        qnIntProp::create(d, "weight", 3);
        // FOREIGNVIEW is set on INV alone, the cell whose layout holds the instance of SUB. INV2
        // has no layout and names INV as its electrical equivalent instead.
        if (std::string(cell) == "INV") qnBooleanProp::create(d, "FOREIGNVIEW", true);
        if (std::string(cell) == "INV2") top->setEEQMaster("INV");
        top->setSymmetry(qncXYSymmetry);
        // The second site is mirrored and shifted by 100 units, one site width.
        qnSitePattern sites;
        sites.append(qnSiteRef("core"));
        sites.append(qnSiteRef("core", qnTransform(100, 0, qncMY)));
        top->setSitePattern(sites);
        // The outline has a slanted top and right side, so it is no rectangle.
        qnPRBoundary::create(top, outline({{0, 0}, {0, 200}, {100, 300}, {200, 0}}));
        qnScalarTerm* a = term(top, "A", qncOutputTermType);
        qnScalarTerm* b = term(top, "B", qncInputOutputTermType);
        qnScalarTerm* g = term(top, "VSS", qncInputOutputTermType);
        g->getNet()->setSigType(qncGroundSigType);
        g->setPinConnectMethod(qncAbutmentPinConnectMethod);
        a->setMustJoin(b);
        a->setGroundSensitivity(g);
        qnTermConnectDef::create(b, qnAssignmentDef("gnd", qnSimpleName(qnNativeNS(), "VSS")));
        qnConstraintGroupMem::create(a->getConstraintGroup(), ndr);
        qnStringProp::create(a, "dir", "out");
        qnAntennaData data(qncOxide1AntennaModel);
        data.setDiffArea(areas({{5000, kM1}}));
        data.setGateArea(areas({{5000}}));
        a->setAntennaData(data);
        // Only the model changes here; the areas set above stay in the object, so the second oxide
        // gets the same diffusion and gate areas.
        data.setModel(qncOxide2AntennaModel);
        a->setAntennaData(data);
        // The three pins get the same rectangle and via. The via at (5, 5) gives the "VIA 0.05
        // 0.05" looked for in the text, and the ground pin alone is a bump, so both port classes
        // occur.
        for (qnScalarTerm* t : {a, b, g}) {
          qnPin* pin = qnPin::create(t);
          pin->setPinType(t == g ? qncBumpPinType : qncCorePinType);
          qnRect::create(top, kM1, 0, qnBox(0, 0, 10, 20))->addToPin(pin);
          qnStdVia::create(top, via12, qnTransform(5, 5))->addToPin(pin);
        }
        // The two blockages, one for routing and one for fill with a density, are what the OBS
        // section is made of.
        qnLayerBlockage::create(top, qncRoutingBlockageType, kM2, rectOutline(0, 0, 10, 10));
        qnLayerBlockage::create(top, qncFillBlockageType, kM1, rectOutline(0, 0, 10, 10))->setDensity(0.5f);
      });
    }
    options.version = v;
    LefOut plain(out.adapter);
    LefOut57 later(out.adapter);
    // Both writers are built on the same adapter, but only the one that fits the version runs. The
    // cast gives both branches the base type, so run() receives either through one reference.
    EXPECT_EQ(run(uses57(v) ? static_cast<LefOut&>(later) : plain), 0u) << thrownText;
    EXPECT_EQ(result, 0);
    const std::string text = written();
    // A file without macros could also be read back without a message. These searches make sure
    // that the statements in question were really written before that result is relied on.
    for (const char* statement : {"MACRO INV\n", "MACRO INV2\n", "  EEQ INV ;\n", "  FOREIGN SUB -0.1 -0.1 FS ;\n",
                                  "      VIA 0.05 0.05 ", "  OBS\n"})
      EXPECT_NE(text.find(statement), std::string::npos) << statement << " at " << LefDefVersion::names[v];
    EXPECT_EQ(printed(), "") << LefDefVersion::names[v];
    expectReadsBack(LefDefVersion::names[v]);
    expectNothingHeld(LefDefVersion::names[v]);
  }
}
