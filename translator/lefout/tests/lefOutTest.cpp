// The writer frame: runs and what they leave held, writing that stops on an
// error, the designs of a run and the order of the macros, the writers.
#include <filesystem>

#include "lefOutTestSupport.h"

using namespace lefOutTest;
using namespace qnLefDef;

namespace {

// Exercises the frame round the section writers: how a run starts, fails, ends and repeats, which
// designs it writes and in what order, which writer objects it keeps, and whether a full file
// reads back. Hooks of the test writers stand in for sections or look at state in the middle of a
// run. Failures come in two forms: an exception before any text is written, which the fixture's
// run turns into an id, and an error during writing, which is printed and gives a nonzero result.
// The fixture saves the design cellA in advance, so runs over the whole library include it.
class LefOutTest : public LefOutFixture {
 public:
  void SetUp() override {
    // The base has to go first, because it creates the library that design opens.
    LefOutFixture::SetUp();
    design("cellA");
  }
};

}  // namespace

TEST_F(LefOutTest, RunsThatCannotStartLeaveNothingHeld) {
  const struct {
    const char* name;
    std::function<void(LefOutTest&)> prepare;
    unsigned id;
    const char* text;
    // The output file is opened before the library and the version are checked, so a refusal at
    // those checks leaves an empty file behind; a path that cannot be opened leaves none.
    bool fileMade;
  } rows[] = {
      {"unwritable path", [](LefOutTest& t) { t.options.outputFile = "missing/out.lef"; }, 50006,
       "Cannot open file missing/out.lef. Translation was terminated. Check whether the file exists and whether file "
       "permissions are correct.",
       false},
      {"no library name", [](LefOutTest& t) { t.options.libName = qnScalarName(); }, 50002,
       "A library was not specified. Translation was terminated. You must specify a library.", true},
      {"unknown library", [](LefOutTest& t) { t.options.libName = nm("nolib"); }, 50007,
       "The library nolib in lib.defs was not found. Translation was terminated. Check whether the specified library "
       "exists.",
       true},
      {"technology conflicts", [](LefOutTest& t) { t.out.adapter.techConflictSeen = 1; }, 50123,
       "Translation stopped because the technology graph contains conflicts. Correct the technology conflicts before "
       "running the translator again.",
       true},
      {"no technology",
       [](LefOutTest& t) {
         // This library gets no technology. It also outlives its row, which is why the check at
         // the end of the loop looks it up by name.
         qnLib::create(nm("bare"), "bare");
         t.options.libName = nm("bare");
       },
       50008,
       "A technology database was not found in library bare. Translation was terminated. Specify a technology "
       "library, or check whether the library has a technology database or is attached to a technology library.",
       true},
      {"version outside the versions",
       [](LefOutTest& t) { t.options.version = static_cast<LefDefVersionEnum>(6); }, 50115,
       "Invalid version: 6, supported versions are: 5.3, 5.4, 5.5, 5.6, 5.7, 5.8.", true},
  };
  for (const auto& r : rows) {
    // Rows change the shared options, so the defaults are put back from a new object; otherwise
    // one row's fault would show up in the next.
    LefOutOptions fresh;
    fresh.libName = nm("mylib");
    fresh.outputFile = "out.lef";
    options.libName = fresh.libName;
    options.outputFile = fresh.outputFile;
    options.version = fresh.version;
    // The conflict flag sits in the adapter, not in the options, and needs its own reset.
    out.adapter.techConflictSeen = 0;
    // Removing the old file lets the exists check speak for this run alone. A file that is not
    // there is no error for remove.
    std::filesystem::remove("out.lef");
    r.prepare(*this);
    TestLefOut w(out.adapter);
    EXPECT_EQ(run(w), r.id) << r.name;
    EXPECT_EQ(thrownText, r.text) << r.name;
    // Tests the path of the options, since the first row redirects it to a directory that does not
    // exist.
    EXPECT_EQ(std::filesystem::exists(static_cast<const char*>(options.outputFile)), r.fileMade) << r.name;
    if (r.fileMade) {
      EXPECT_EQ(written(), "") << r.name;
    }
    EXPECT_EQ(printed(), "") << r.name;
    expectNothingHeld(r.name);
    // Null until the row without a technology has run. expectNothingHeld looks at mylib only, so
    // the access to this library is checked separately.
    if (qnLib* bare = qnLib::find(nm("bare"))) {
      EXPECT_EQ(bare->getAccessLevel(), qncNoLibAccessLevel);
    }
  }
}

TEST_F(LefOutTest, AnErrorWhileWritingEndsTheFileThere) {
  TestLefOut w(out.adapter);
  // Thrown from inside the writing, after the header is out, so the run has to catch it itself:
  // the 0 from the fixture's run means that nothing escaped, and the failure shows in result and
  // writeStopped.
  w.onVias = [](LefOut&) { throw LefDefError(cLayerNotFound, "7"); };
  EXPECT_EQ(run(w), 0u);
  EXPECT_NE(result, 0);
  EXPECT_TRUE(w.writeStopped);
  EXPECT_EQ(printed(),
            "ERROR: (QNLEFDEF-50024): The layer 7 was not found. The geometry was ignored. Verify that the technology "
            "data contains the correct layer definitions.\n");
  // The text ends with the header: neither the macro of cellA nor END LIBRARY follows. Version 5.7
  // is the default of the options.
  EXPECT_EQ(written(), head(cLefDefVersion57));
  expectNothingHeld("after the error");

  // The next run of the same writer starts anew and completes.
  w.onVias = nullptr;
  // With the hook cleared the base writeVias runs again. A writeStopped left set from the failed
  // run would cut this file short too.
  EXPECT_EQ(run(w), 0u);
  EXPECT_EQ(result, 0);
  EXPECT_FALSE(w.writeStopped);
  EXPECT_EQ(written(), head(cLefDefVersion57) + "MACRO cellA\nEND cellA\n\nEND LIBRARY\n");
}

TEST_F(LefOutTest, AStreamRunClosesNothingAndRepeatsItself) {
  // Enough of the technology that every collected part is in the file.
  tech->setDBUPerUU(qnTechTest::maskLayout(), 1000);
  qnStringProp::create(legacy(), "BUSCHAR", "<>");
  // At 1000 units per micron this is the 0.2 BY 2 of the expected text.
  qnScalarSiteDef::create(tech, "core", qncCoreSiteDefType, 200, 2000);
  qnPhysicalLayer* m1 = qnPhysicalLayer::create(tech, "M1", 1, qncMetalMaterial, 1);
  lefDefTest::addInt(tech->getFoundryRules(), m1->getNumber(), qncMinSameNetSpacing, 100);
  qnIntProp::create(m1, "weight", 3);
  // Library properties live in the library's own data, which is saved and closed here so that the
  // run can open it for itself.
  qnDMData* data = qnDMData::open(lib, 'w');
  qnIntProp::create(data, "version", 7);
  data->save();
  data->close();

  FILE* stream = std::tmpfile();
  ASSERT_NE(stream, nullptr);
  TestLefOut w(out.adapter);
  // 5.6 still has the SPACING section, which files from 5.7 on lack, and no longer has the
  // NAMESCASESENSITIVE line.
  options.version = cLefDefVersion56;
  // This overload takes an open stream, so it bypasses the fixture's run; an exception would fail
  // the test directly.
  w.run(stream, &options);
  // Anything collected in the first run and not cleared, such as property definitions, would
  // appear twice in the second copy.
  w.run(stream, &options);
  // Still open: the caller's to close.
  EXPECT_EQ(std::fputs("#", stream) >= 0, true);
  std::rewind(stream);
  std::string both;
  // The character is held in an int, because EOF is outside the range of the character values
  // fgetc returns.
  for (int c; (c = std::fgetc(stream)) != EOF;) both += static_cast<char>(c);
  std::fclose(stream);
  // A library property is written with its value, a layer property only as a definition. No LAYER
  // block follows, since writeLayers of the test writer does nothing without a hook.
  const std::string once =
      "VERSION 5.6 ;\n"
      "BUSBITCHARS \"<>\" ;\n"
      "DIVIDERCHAR \"/\" ;\n"
      "\n"
      "PROPERTYDEFINITIONS\n"
      "  LIBRARY version INTEGER 7 ;\n"
      "  LAYER weight INTEGER ;\n"
      "END PROPERTYDEFINITIONS\n"
      "\n"
      "UNITS\n"
      "  DATABASE MICRONS 1000 ;\n"
      "END UNITS\n"
      "SPACING\n"
      "  SAMENET M1 M1 0.1 ;\n"
      "END SPACING\n"
      "\n"
      "SITE core\n"
      "  CLASS CORE ;\n"
      "  SIZE 0.2 BY 2 ;\n"
      "END core\n"
      "\n"
      "MACRO cellA\n"
      "END cellA\n"
      "\n"
      "END LIBRARY\n";
  // The # directly after the second copy shows that the stream was left open and positioned at its
  // end.
  EXPECT_EQ(both, once + once + "#");
  EXPECT_EQ(printed(), "");
  expectNothingHeld("after two runs");
}

TEST_F(LefOutTest, DesignsOfTheListOrOfTheLibrary) {
  // Cells in creation order: b, a, C, self (its own equivalent), eq (that
  // of a), zz (only a layout view); cellA from the fixture.
  design("b");
  design("a");
  design("C");
  // Naming itself does not count as depending on another macro, so self keeps its place in the
  // byte order.
  design("self", "abstract", [](qnDesign*, qnBlock* top) { top->setEEQMaster("self"); });
  // Because it names a, eq is written after the others, although its name sorts before self.
  design("eq", "abstract", [](qnDesign*, qnBlock* top) { top->setEEQMaster("a"); });
  design("zz", "layout");
  std::vector<std::string> macros;
  unsigned openDuringWrite = 0;
  TestLefOut w(out.adapter);
  // Replaces the base writeMacro, so the runs record the order of the cells and write no MACRO
  // blocks.
  w.onMacro = [&](LefOut& self, qnDesign* d) {
    qnString name;
    d->getCellName(self.lefNS, name);
    macros.push_back(str(name));
  };
  // Counts at the end of writing, when the macros are done: the 6 expected below means that the
  // designs stay open together until then. The reset is needed because the hook fires in each run.
  w.onEnd = [&](LefOut&) {
    openDuringWrite = 0;
    qnIter<qnDesign> open(qnDesign::getOpenDesigns());
    while (open.getNext()) ++openDuringWrite;
  };

  // Every cell with a listed view, silently without: byte order of the
  // names, the macro naming another one last.
  EXPECT_EQ(run(w), 0u);
  // Upper case sorts before lower case in byte order, which puts C ahead of a.
  EXPECT_EQ(macros, (std::vector<std::string>{"C", "a", "b", "cellA", "self", "eq"}));
  EXPECT_EQ(openDuringWrite, 6u);
  EXPECT_EQ(printed(), "");
  expectNothingHeld("the library's cells");

  // The list: reports in list order, a cell listed twice written once.
  macros.clear();
  // Until now the list was empty, which stands for the whole library. The list order governs the
  // reports, zz before nocell, but not the macros, which still come out sorted as a, b.
  for (const char* cell : {"zz", "nocell", "b", "a", "b"}) options.addCellName(cell);
  // Assigning an empty array drops the default views; addViewName alone would append to them.
  options.viewNames = qnArray<qnScalarName>();
  options.addViewName("abstract");
  // No cell has this view. It makes the report for zz name both views, joined by a space.
  options.addViewName("symbolic");
  EXPECT_EQ(run(w), 0u);
  EXPECT_EQ(macros, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(printed(),
            "ERROR: (QNLEFDEF-50103): Cannot find view(s) 'abstract symbolic' for cell 'zz' in library 'mylib'. This "
            "cellview was ignored. Check whether the correct cellview was specified.\n"
            "ERROR: (QNLEFDEF-50102): Cannot find cell 'nocell' in library 'mylib'. This cell was ignored. Check "
            "whether the correct cell is specified.\n");
  expectNothingHeld("the listed cells");

  // A later view of the list is taken when the first is missing.
  macros.clear();
  // The options keep their lists from run to run, so the old cells have to go before zz is added.
  options.cellNames = qnArray<qnScalarName>();
  options.viewNames = qnArray<qnScalarName>();
  options.addCellName("zz");
  options.addViewName("abstract");
  options.addViewName("layout");
  EXPECT_EQ(run(w), 0u);
  EXPECT_EQ(macros, (std::vector<std::string>{"zz"}));

  // Without cells nothing is opened.
  macros.clear();
  // The cell list still names zz; the switch overrides it.
  options.outputCells = 0;
  EXPECT_EQ(run(w), 0u);
  EXPECT_TRUE(macros.empty());
  // The hook ran in this run too and replaced the count of the run before.
  EXPECT_EQ(openDuringWrite, 0u);
  // Covers the run with the later view as well: printed returns what is new since the last call,
  // so finding zz by its second view caused no report.
  EXPECT_EQ(printed(), "");
  expectNothingHeld("no cells");
}

TEST_F(LefOutTest, WritersAreKeptOrMadeAnew) {
  TestLefOut w(out.adapter);
  // The frame makes this writer once and owns it, so the caller must not delete the pointer.
  LefOutSite* site = w.getLefOutSite();
  EXPECT_EQ(w.getLefOutSite(), site);
  EXPECT_EQ(w.siteWriter.get(), site);
  // The frame keeps the macro writer made last.
  w.getLefOutMacro();
  // The frame has one slot for the macro writer, so a pointer from an earlier call should not be
  // used after the next.
  LefOutMacro* last = w.getLefOutMacro();
  EXPECT_EQ(w.macroWriter.get(), last);
  // A fresh layer writer each time, of the writer's version.
  std::unique_ptr<LefOutLayer> a(w.getLefOutLayer());
  std::unique_ptr<LefOutLayer> b(w.getLefOutLayer());
  EXPECT_NE(a.get(), b.get());
  // The base frame hands out the plain layer writer; the 5.7 frame below hands out the derived
  // one.
  EXPECT_EQ(dynamic_cast<LefOutLayer57*>(a.get()), nullptr);
  TestLefOut57 w57(out.adapter);
  std::unique_ptr<LefOutLayer> c(w57.getLefOutLayer());
  EXPECT_NE(dynamic_cast<LefOutLayer57*>(c.get()), nullptr);
}

TEST_F(LefOutTest, EveryStatementOfTheFrameReadsBackInEveryVersion) {
  using lefDefTest::addInt;
  using lefDefTest::addValue;
  // 2000 units per micron: the clearance of 300 is 0.15 micron and the core site of 380 by 2800 is
  // 0.19 BY 1.4.
  tech->setDBUPerUU(qnTechTest::maskLayout(), 2000);
  tech->setClearanceMeasure(qncMaxXYClearanceMeasure);
  // Header values come from this store by property name, as BUSCHAR does in the stream test.
  qnHierProp* store = legacy();
  qnBooleanProp::create(store, "NOWIREEXTENSIONATPIN", true);
  qnBooleanProp::create(store, "USEMINSPACING PIN", true);
  qnBooleanProp::create(store, "USEMINSPACING OBS", false);
  qnIntProp::create(store, "TIME_UNIT", 100);
  qnDoubleProp::create(store, "ANTENNAINPUTGATEAREA", 0.5);
  qnDoubleProp::create(store, "ANTENNAINOUTDIFFAREA", 1.25);

  qnPhysicalLayer* m1 = qnPhysicalLayer::create(tech, "M1", 1, qncMetalMaterial, 1);
  m1->setManufacturingGrid(10);
  m1->setPrefRoutingDir(qncHorizontalPrefRoutingDir);
  qnPhysicalLayer* v1 = qnPhysicalLayer::create(tech, "V1", 2, qncCutMaterial, 2);
  qnPhysicalLayer* m2 = qnPhysicalLayer::create(tech, "M2", 3, qncMetalMaterial, 3);
  qnPhysicalLayer::create(tech, "V2", 4, qncCutMaterial, 4);
  qnPhysicalLayer::create(tech, "NW", 5, qncNWellMaterial, 5);
  qnStringProp::create(qnPhysicalLayer::create(tech, "PO", 6, qncPolyMaterial, 6), "LEF58_TYPE", "TYPE POLYROUTING ;");
  // User properties are spread over several kinds of object, here and below: layers, a constraint
  // group, a via, a via spec, the library, a design and a terminal.
  qnIntProp::create(m1, "weight", 2);
  qnStringProp::create(v1, "kind", "cut");

  qnConstraintGroup* foundry = tech->getFoundryRules();
  // Rules name layers by the numbers given above: 1 is M1, 2 is V1, 3 is M2, 4 is V2 and 5 is NW.
  addInt(foundry, 5, qncMinWidth, 100);
  addInt(foundry, 1, qncMinSameNetSpacing, 140);
  addInt(foundry, 3, qncMinSpacing, 150, {lefDefTest::intParam(tech, qncSameNet, 1)});
  addInt(foundry, 1, qncMinEndOfLineSpacing, 90);
  addInt(foundry, 3, qncMinStepMaxEdges, 2);
  addInt(foundry, 2, qncMinParallelViaSpacing, 100);
  addInt(foundry, 2, qncMinArrayCutSpacing, 200);
  addValue(foundry, 1, qncAntennaRatio, qnIntValue::create(tech, 1),
           {qnConstraintParam::create(qnConstraintParamDef::get(qncAntennaGatePlusDiff), qnFltValue::create(tech, 2))});
  lefDefTest::addRanges(foundry, 3, qncWidthTable, lefDefTest::atLeast({200, 400}));
  qnConstraintGroupMem::create(
      foundry, qnLayerPairConstraint::create(2, 4, qnLayerPairConstraintDef::get(qncMinSameNetClearance),
                                            qnIntValue::create(tech, 300)));
  // Goes with the clearance just above on the same ordered pair, so the versions that have a
  // SPACING section write it with STACK.
  qnConstraintGroupMem::create(foundry,
                               qnLayerPairConstraint::create(2, 4, qnLayerPairConstraintDef::get(qncViaStackingAllowed),
                                                             qnBooleanValue::create(tech, true)));
  qnConstraintParamArray enclosure;
  enclosure.append(lefDefTest::intParam(tech, qncLength, 50));
  qnConstraintGroupMem::create(foundry, qnLayerPairConstraint::create(2, 1, qnLayerPairConstraintDef::get(qncMinDualExtension),
                                                                      qnDualIntValue::create(tech, 10, 20), true,
                                                                      enclosure));
  qnConstraintParamArray range;
  // The two parameters limit the stack rule to the layers from M1 to M2.
  range.append(qnConstraintParam::create(qnConstraintParamDef::get(qncBottomLayer), qnLayerValue::create(tech, 1)));
  range.append(qnConstraintParam::create(qnConstraintParamDef::get(qncTopLayer), qnLayerValue::create(tech, 3)));
  qnConstraintGroupMem::create(foundry, qnSimpleConstraint::create(qnSimpleConstraintDef::get(qncMaxViaStack),
                                                                   qnIntValue::create(tech, 4), true, range));
  qnConstraintGroup* defaults =
      qnConstraintGroup::create(tech, lefDefTest::defaultRouteSpecDef(), "LEFDefaultRouteSpec", false);
  addInt(defaults, 1, qncMinWidth, 100);
  // A second width on M1, told apart from the first by its direction parameter.
  addInt(defaults, 1, qncMinWidth, 300,
         {lefDefTest::intParam(tech, qncDirection, qncVerticalSpacingDirectionType)});
  qnDoubleProp::create(qnConstraintGroup::create(tech, "ndr"), "np", 2.5);
  qnViaParam cutOnV1;
  // The via parameters name their cut layer by number, here V1, while the metal layers are passed
  // as objects.
  cutOnV1.setCutLayer(2);
  qnStdViaDef* via = qnStdViaDef::create(tech, "VIA12", m1, m2, cutOnV1);
  qnStringProp::create(via, "vp", "x");
  qnViaDefArray vias;
  vias.append(via);
  qnIntProp::create(qnViaSpec::create(tech, m1, m2, qnViaDefArrayValue::create(tech, vias)), "vr", 1);

  qnScalarSiteDef::create(tech, "core", qncCoreSiteDefType, 380, 2800, false, true, false);
  qnScalarSiteDef::create(tech, "io", qncPadSiteDefType, 2000, 4000, true, true, true);
  qnSitePattern pattern;
  pattern.append(qnSiteRef("core"));
  // The flipped copy covers (380, 0)-(760, 2800), right beside the first.
  pattern.append(qnSiteRef("core", qnTransform(380, 2800, qncMX)));
  qnArraySiteDef::create(tech, "pair", qncCoreSiteDefType, pattern);

  qnDMData* data = qnDMData::open(lib, 'w');
  qnStringProp::create(data, "vendor", "acme");
  data->save();
  data->close();
  design("INV", "abstract", [](qnDesign* d, qnBlock* top) {
    qnIntProp::create(d, "weight", 3);
    qnStringProp::create(qnScalarTerm::create(qnScalarNet::create(top, nm("A")), nm("A")), "dir", "in");
  });
  // Names INV as its equivalent, so it has to follow INV in the file.
  design("INV2", "abstract", [](qnDesign*, qnBlock* top) { top->setEEQMaster("INV"); });

  // The layer section and the macros come with their writers: stand-ins
  // that LEF reads.
  const auto layers = [](LefOut& w) {
    w.output("LAYER OVERLAP\n");
    // The indent is state of the writer; without the matching decIndent the sections after this
    // one would be shifted.
    w.incIndent();
    w.output("TYPE OVERLAP ;\n");
    w.decIndent();
    w.output("END OVERLAP\n\n");
  };
  const auto macro = [](LefOut& w, qnDesign* d) {
    qnString name;
    d->getCellName(w.lefNS, name);
    // A comment line to the LEF reader, so the file stays readable without a macro body.
    w.output("# MACRO %s\n", static_cast<const char*>(name));
  };
  for (LefDefVersionEnum v : kVersions) {
    options.version = v;
    TestLefOut plain(out.adapter);
    TestLefOut57 later(out.adapter);
    plain.onLayers = later.onLayers = layers;
    plain.onMacro = later.onMacro = macro;
    // The two test writers are unrelated types, so one operand is cast to their common base LefOut
    // to give the conditional a single type.
    EXPECT_EQ(run(uses57(v) ? static_cast<LefOut&>(later) : plain), 0u) << thrownText;
    EXPECT_EQ(result, 0);
    const std::string text = written();
    // The whole text is not compared here. The closing line shows that the run reached the end,
    // and reading the file back checks the statements before it.
    EXPECT_NE(text.find("END LIBRARY\n"), std::string::npos) << LefDefVersion::names[v];
    EXPECT_EQ(printed(), "") << LefDefVersion::names[v];
    expectReadsBack(LefDefVersion::names[v]);
    expectNothingHeld(LefDefVersion::names[v]);
  }
}
