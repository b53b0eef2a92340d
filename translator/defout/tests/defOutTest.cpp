// The frame: runs and what they leave held, a run that stops in a section,
// repeated runs, the header statements and the characters of the name
// space.
#include "defOutTestSupport.h"

using namespace defOutTest;
using namespace qnLefDef;

namespace {

// Tests the run of the DEF export as a whole: what a failed run throws and leaves behind, whether
// one writer can be used again, and which header and names it writes. The tests build designs
// through the fixture, set its options, run a writer and compare the whole file or its first
// lines. Options, technology and adapter outlive a single run, so loops reset what an earlier row
// has changed.
class DefOutTest : public DefOutFixture {};

}  // namespace

TEST_F(DefOutTest, RunsThatFailLeaveNothingHeldAndNoText) {
  const struct {
    const char* name;
    // Spoils one setting of an otherwise valid run, so it has to be called after the options are
    // reset.
    std::function<void(DefOutTest&)> prepare;
    unsigned id;
    // Null where only the message id is compared.
    const char* text;
    // Tells whether out.def exists after the failure. Apart from the two output path rows, the
    // file is opened before the check that fails, so it is left behind empty.
    bool fileMade;
  } rows[] = {
      {"missing folder", [](DefOutTest& t) { t.options.outputFile = "missing/out.def"; }, 50006,
       "Cannot open file missing/out.def. Translation was terminated. Check whether the file exists and whether file "
       "permissions are correct.",
       false},
      {"a stream that cannot take the text", [](DefOutTest& t) { t.options.outputFile = "/dev/full"; }, 50006,
       "Cannot open file /dev/full. Translation was terminated. Check whether the file exists and whether file "
       "permissions are correct.",
       false},
      {"no library", [](DefOutTest& t) { t.options.libName = qnScalarName(); }, 50002,
       "A library was not specified. Translation was terminated. You must specify a library.", true},
      {"no cell", [](DefOutTest& t) { t.options.cellName = qnScalarName(); }, 50003,
       "A cell was not specified. Translation was terminated. You must specify a cell.", true},
      {"no view", [](DefOutTest& t) { t.options.viewName = qnScalarName(); }, 50004,
       "A view was not specified. Translation was terminated. You must specify a view.", true},
      {"unknown library", [](DefOutTest& t) { t.options.libName = nm("nolib"); }, 50007,
       "The library nolib in lib.defs was not found. Translation was terminated. Check whether the specified library "
       "exists.",
       true},
      {"technology conflicts", [](DefOutTest& t) { t.out.adapter.techConflictSeen = 1; }, 50123,
       "Translation stopped because the technology graph contains conflicts. Correct the technology conflicts before "
       "running the translator again.",
       true},
      {"missing design", [](DefOutTest& t) { t.options.cellName = nm("nocell"); }, 50103,
       "Cannot find view(s) 'layout' for cell 'nocell' in library 'mylib'. This cellview was ignored. Check whether "
       "the correct cellview was specified.",
       true},
      {"version outside the versions", [](DefOutTest& t) { t.options.version = static_cast<LefDefVersionEnum>(6); },
       50115, "Invalid version: 6, supported versions are: 5.3, 5.4, 5.5, 5.6, 5.7, 5.8.", true},
      {"bus-bit option of one character", [](DefOutTest& t) { t.options.busBitChars = "<"; }, 50163,
       "Invalid busbitChars option value length. Pair of characters is expected.", true},
      {"divider equal to a bus character", [](DefOutTest& t) { t.options.dividerChar = '['; }, 51, nullptr, true},
      {"bus characters equal", [](DefOutTest& t) { t.options.busBitChars = "(("; }, 250, nullptr, true},
      {"bus character equal to the divider", [](DefOutTest& t) { t.options.busBitChars = "/]"; }, 51, nullptr, true},
  };
  // The design exists, so a row can fail only through its own change.
  top();
  for (const auto& r : rows) {
    resetOptions();
    // This flag sits in the adapter, which resetOptions does not touch; left set, it would make
    // the rows after the conflict row fail with the wrong id.
    out.adapter.techConflictSeen = 0;
    // A file left by the row before would hide whether this run made one.
    std::filesystem::remove("out.def");
    r.prepare(*this);
    TestDefOut57 w(out.adapter);
    EXPECT_EQ(run(w), r.id) << r.name;
    if (r.text) {
      EXPECT_EQ(thrownText, r.text) << r.name;
    }
    // /dev/full is a device that exists whatever the run does, so its presence says nothing about
    // the export. It can be opened but refuses written data, and the run reports that with the
    // same id as a file it cannot open.
    if (std::string(options.outputFile) != "/dev/full") {
      EXPECT_EQ(std::filesystem::exists(static_cast<const char*>(options.outputFile)), r.fileMade) << r.name;
    }
    if (r.fileMade) {
      EXPECT_EQ(written(), "") << r.name;
    }
    // The failure reaches the caller through the exception alone; it is not printed as well.
    EXPECT_EQ(printed(), "") << r.name;
    expectNothingHeld(r.name);
  }
}

TEST_F(DefOutTest, ASectionThatThrowsEndsTheFileThereAndReleasesTheRun) {
  top();
  TestDefOut57 w(out.adapter);
  // The hook throws in place of the components section, when the header has already been written.
  w.onComponents = [](DefOut&) { throw LefDefError(cLayerNotFound, "M9"); };
  EXPECT_EQ(run(w), 50024u);
  // The text written so far stays in the file, but END DESIGN is missing. This differs from the
  // failures found before the header, which leave the file empty.
  EXPECT_EQ(written(), head(cLefDefVersion57) + "\n");
  expectNothingHeld("after the throw");
}

TEST_F(DefOutTest, OneWriterWritesTheSameBytesTwiceAndNothingOfAnEarlierDesign) {
  inverter();
  top([](qnDesign* d, qnBlock* b) {
    // The design's property puts its value, 7, into the definition. The instance's property is
    // defined by type alone and its value 3 is written with the component.
    qnIntProp::create(d, "area", 7);
    qnScalarInst* i = qnScalarInst::create(b, nm("mylib"), nm("INV"), nm("abstract"), nm("i1"), at(100, 200));
    i->setPlacementStatus(qncPlacedPlacementStatus);
    qnIntProp::create(i, "weight", 3);
  });
  design("other", "layout");
  // One writer serves all three runs, with the 5.7 options the fixture has set. The other tests
  // make a new writer for each run and would not notice state carried over.
  DefOut57 w(out.adapter);
  ASSERT_EQ(run(w), 0u) << thrownText;
  const std::string first = written();
  EXPECT_EQ(first, head(cLefDefVersion57) +
                       "PROPERTYDEFINITIONS\n"
                       "  DESIGN area INTEGER 7 ;\n"
                       "  COMPONENT weight INTEGER ;\n"
                       "END PROPERTYDEFINITIONS\n\n"
                       "\n"
                       "COMPONENTS 1 ;\n"
                       "- i1 INV + PLACED ( 100 200 ) N\n"
                       "  + PROPERTY weight 3 ;\n"
                       "END COMPONENTS\n\n"
                       "END DESIGN\n");
  ASSERT_EQ(run(w), 0u) << thrownText;
  // Property definitions or component counts kept from the first run would show up here as extra
  // text.
  EXPECT_EQ(written(), first);
  options.cellName = nm("other");
  ASSERT_EQ(run(w), 0u) << thrownText;
  // The second design is empty, so anything beyond header and END DESIGN would come from the first
  // one.
  EXPECT_EQ(written(), head(cLefDefVersion57, "other") + "\nEND DESIGN\n");
  expectNothingHeld("after three runs");
}

TEST_F(DefOutTest, TheBareDesignGivesTheHeaderAloneInEveryVersion) {
  top();
  for (LefDefVersionEnum v : kVersions) {
    resetOptions(v);
    // Both writer classes have to give the same bytes in every version, also the base class in 5.7
    // and 5.8 and the later class in 5.3.
    for (bool use57 : {false, true}) {
      EXPECT_EQ(exportText(use57), head(v) + "\nEND DESIGN\n") << LefDefVersion::names[v];
      expectReadsBack(LefDefVersion::names[v]);
    }
  }
  // The exact text of 5.7, as a reader sees it.
  resetOptions(cLefDefVersion57);
  // Spelled out in full because the comparisons above build their expected text with head(), and a
  // mistake in that helper could go unnoticed.
  EXPECT_EQ(exportText(), "VERSION 5.7 ;\nDIVIDERCHAR \"/\" ;\nBUSBITCHARS \"[]\" ;\n\nDESIGN top ;\n\n\nEND DESIGN\n");
  resetOptions(cLefDefVersion55);
  // The two lines have 14 and 24 characters, 38 together.
  EXPECT_EQ(exportText().substr(0, 38), "VERSION 5.5 ;\nNAMESCASESENSITIVE ON ;\n");
  EXPECT_EQ(printed(), "");
}

TEST_F(DefOutTest, CharactersComeFromTheOptionsElseTheLegacyValuesElseTheDefaults) {
  const struct {
    const char* name;
    // A value of 0 means that the option is not set, which lets the legacy value or the default
    // through.
    char divider;
    const char* busBits;
    const char* legacyDivider;
    // A null means that the property is not created. A legacy value that is not a pair, such as
    // the one of three characters, falls back to [] without a message, whereas an option of the
    // wrong length stops the run.
    const char* legacyBusChars;
    const char* header;
  } rows[] = {
      {"defaults", 0, "", nullptr, nullptr, "DIVIDERCHAR \"/\" ;\nBUSBITCHARS \"[]\" ;\n"},
      {"options", '.', "<>", nullptr, nullptr, "DIVIDERCHAR \".\" ;\nBUSBITCHARS \"<>\" ;\n"},
      {"legacy values", 0, "", ":", "{}", "DIVIDERCHAR \":\" ;\nBUSBITCHARS \"{}\" ;\n"},
      {"options before legacy values", '|', "()", ":", "{}", "DIVIDERCHAR \"|\" ;\nBUSBITCHARS \"()\" ;\n"},
      {"legacy divider: the first character", 0, "", ":;", nullptr, "DIVIDERCHAR \":\" ;\nBUSBITCHARS \"[]\" ;\n"},
      {"empty legacy divider, legacy bus chars of three", 0, "", "", "<>>",
       "DIVIDERCHAR \"/\" ;\nBUSBITCHARS \"[]\" ;\n"},
  };
  top();
  for (const auto& r : rows) {
    // The technology is shared by the rows, so the store of the row before has to go first. It is
    // made again only when the row has a legacy value.
    if (qnProp* p = qnProp::find(tech, "LEF Legacy")) p->destroy();
    if (r.legacyDivider) qnStringProp::create(legacy(), "DIVIDER", r.legacyDivider);
    if (r.legacyBusChars) qnStringProp::create(legacy(), "BUSCHAR", r.legacyBusChars);
    // Both versions are later than 5.5 and write no NAMESCASESENSITIVE line, so the characters
    // follow VERSION directly.
    for (LefDefVersionEnum v : {cLefDefVersion56, cLefDefVersion58}) {
      resetOptions(v);
      options.dividerChar = r.divider;
      options.busBitChars = r.busBits;
      const std::string text = exportText();
      // The VERSION line takes 14 characters, line end included, so the divider statement starts
      // at offset 14.
      EXPECT_EQ(text.substr(14, std::strlen(r.header)), r.header) << r.name << "\n" << text;
      expectReadsBack(r.name);
    }
  }
  EXPECT_EQ(printed(), "");
}

TEST_F(DefOutTest, TheMapCharacterBecomesTheDividerInInstanceNamesOnly) {
  // Master, instance and region all have | in their names, so the one file shows which of them the
  // mapping reaches.
  design("c|m", "abstract", [](qnDesign*, qnBlock* b) {
    qnPRBoundary::create(b, pts({{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
  });
  top([](qnDesign*, qnBlock* b) {
    // No placement status is set, and the expected component accordingly has no placement.
    qnScalarInst* i = qnScalarInst::create(b, nm("mylib"), nm("c|m"), nm("abstract"), nm("a|b"), at(0, 0));
    qnCluster* region = qnCluster::create(b, "r|1", qncFenceClusterType);
    boundary(region, pts({{0, 0}, {50, 0}, {50, 50}, {0, 50}}));
    i->addToCluster(region);
  });
  const struct {
    // With | the instance a|b becomes a/b, / being the default divider, while c|m and r|1 stay as
    // they are. With 0 nothing is mapped.
    char map;
    const char* instName;
  } rows[] = {{'|', "a/b"}, {0, "a|b"}};
  for (const auto& r : rows) {
    resetOptions(cLefDefVersion58);
    options.mapDividerChar = r.map;
    EXPECT_EQ(exportText(), head(cLefDefVersion58) +
                                "\n"
                                "REGIONS 1 ;\n"
                                "- r|1 ( 0 0 ) ( 50 50 )\n"
                                "  + TYPE FENCE ;\n"
                                "END REGIONS\n\n"
                                "COMPONENTS 1 ;\n"
                                "- " +
                                std::string(r.instName) +
                                " c|m\n"
                                "  + REGION r|1 ;\n"
                                "END COMPONENTS\n\n"
                                "END DESIGN\n")
        << r.map;
    // The label shows the digit 0 for the unmapped row, because a null character would not be
    // visible in a failure message.
    expectReadsBack(std::string(1, r.map ? r.map : '0'));
  }
}
