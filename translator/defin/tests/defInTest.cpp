// The import frame: runs over files and streams, the callback guard, the
// reader's log functions and the dispatch to the section readers.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <stdexcept>

#include "defInTestSupport.h"
#include "qnTestSupport.hpp"
#include "qnUtilException.h"
#include "qnUtilMsgs.h"

using namespace qnLefDef;
using namespace Quillon_4;
using defInTest::def;
using defInTest::TestDefIn;

namespace {

// The technology has the one layer that the sections of kSections name.
class DefInTest : public defInTest::DefInFixture {
 protected:
  // The base fixture must run first, because it creates mylib and saves the technology that
  // editTech then reopens for appending.
  void SetUp() override {
    DefInFixture::SetUp();
    // The layer, the site (empty: a row without DO has no sites) and the
    // master that the fixture's sections name.
    editTech([](qnTech* t) {
      qnPhysicalLayer::create(t, "M1", 1, qncMetalMaterial, 1);
      qnScalarSiteDef::create(t, "core", qncCoreSiteDefType, 0, 0);
    });
    // The 10 by 10 size gives the master a place-and-route boundary. It is saved under the view
    // "abstract", makeMaster's default, and serves as the master of component u1.
    makeMaster("INV", 10, 10);
  }
};

// Counts this process's open descriptors through Linux's /proc. The directory iterator holds a
// descriptor of its own while it lists, so the number is one too high. Compare two calls with each
// other and the extra one cancels out.
unsigned openFds() {
  unsigned n = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    (void)entry;
    ++n;
  }
  return n;
}

// Returns void because the ASSERT macros leave the function with a plain return. A failed
// assertion ends this helper but not the test that called it.
void writeGzip(const char* path, const std::string& text) {
  gzFile f = gzopen(path, "wb");
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(gzwrite(f, text.data(), static_cast<unsigned>(text.size())), static_cast<int>(text.size()));
  gzclose(f);
}

// A statement of every section whose step the frame hands on.
constexpr char kSections[] =
    "ROW r0 core 0 0 N ;\n"
    "TRACKS X 0 DO 2 STEP 10 LAYER M1 ;\n"
    "VIAS 1 ;\n- v1 + RECT M1 ( 0 0 ) ( 1 1 ) ;\nEND VIAS\n"
    "STYLES 1 ;\n- STYLE 1 ( 0 0 ) ( 1 1 ) ( 2 0 ) ;\nEND STYLES\n"
    "NONDEFAULTRULES 2 ;\n- r1 + LAYER M1 WIDTH 10 ;\n- r2 + LAYER M1 WIDTH 20 ;\nEND NONDEFAULTRULES\n"
    "REGIONS 1 ;\n- g1 ( 0 0 ) ( 10 10 ) ;\nEND REGIONS\n"
    "COMPONENTS 1 ;\n- u1 INV ;\nEND COMPONENTS\n"
    "PINS 1 ;\n- p1 + NET n1 ;\nEND PINS\n"
    "BLOCKAGES 1 ;\n- PLACEMENT RECT ( 0 0 ) ( 5 5 ) ;\nEND BLOCKAGES\n"
    "SPECIALNETS 1 ;\n- vdd ;\nEND SPECIALNETS\n"
    "NETS 1 ;\n- n1 ( PIN p1 ) ;\nEND NETS\n"
    "FILLS 1 ;\n- LAYER M1 RECT ( 0 0 ) ( 2 2 ) ;\nEND FILLS\n"
    "SLOTS 1 ;\n- LAYER M1 RECT ( 0 0 ) ( 2 2 ) ;\nEND SLOTS\n";

}  // namespace

// Each row runs its list of files through a new import and compares five results: the exception
// id, the descriptors, the printed text, the init and close counts, and the designs left in the
// library. The missing-file row shows that files are saved one by one: a is in the library
// although the run then throws.
TEST_F(DefInTest, RunsOverTheInputFiles) {
  struct Row {
    const char* what;
    std::initializer_list<std::string> files;
    unsigned thrown;
    const char* printed;  // "*" where one reader line stands
    // One init serves the whole run, however many files it has. The rows that throw expect no
    // close at all.
    int inits, closes;
    const char* designs;  // saved designs, by cell name
  };
  const Row rows[] = {
      {"one file announces nothing", {"a.def"}, 0, "", 1, 1, "a"},
      {"two files are announced",
       {"a.def", "b.def"},
       0,
       "Processing file: a.def\nProcessing file: b.def\n",
       1,
       1,
       "a b"},
      {"gzip reads like plain", {"a.def.gz"}, 0, "", 1, 1, "a"},
      {"a missing file",
       {"a.def", "missing.def"},
       50006,
       "Processing file: a.def\nProcessing file: missing.def\n",
       1,
       0,
       "a"},
      {"a syntax error ends the run", {"bad.def", "a.def"}, 50001, "Processing file: bad.def\n*", 1, 0, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    write("a.def", def("", "a"));
    write("b.def", def("", "b"));
    // The first DIEAREA has a point, while the second has none and is the syntax error. In the row
    // that lists bad.def before a.def, a is therefore never announced or saved.
    write("bad.def", def("DIEAREA ( 0 0 ) ;\nDIEAREA ;\n", "bad"));
    writeGzip("a.def.gz", def("", "a"));
    TestDefIn defIn(out.adapter);
    // Taken after the input files are written and the import is built, so a difference after the
    // run comes from the run itself.
    const unsigned fds = openFds();
    EXPECT_EQ(run(defIn, r.files), r.thrown) << thrownText;
    EXPECT_EQ(openFds(), fds);
    if (r.thrown == 50006) {
      EXPECT_EQ(thrownText,
                "Cannot open file missing.def. Translation was terminated. Check whether the file exists "
                "and whether file permissions are correct.");
    }
    const std::string text = printed();
    const std::string expected = r.printed;
    // The reader's own wording is not fixed here. For "Processing file: bad.def\n*" the part
    // before the star must match exactly, and the rest must be a single line that starts with the
    // reader's error prefix.
    if (!expected.empty() && expected.back() == '*') {
      const std::string prefix = expected.substr(0, expected.size() - 1);
      EXPECT_EQ(text.substr(0, prefix.size()), prefix);
      const std::string rest = text.substr(prefix.size());
      EXPECT_EQ(rest.rfind("ERROR (DEFPARS-", 0), 0u) << rest;
      // The first line end found must also be the last character, which rules out a second line.
      EXPECT_EQ(rest.find('\n'), rest.size() - 1) << rest;
    } else {
      EXPECT_EQ(text, expected);
    }
    EXPECT_EQ(defIn.inits, r.inits);
    EXPECT_EQ(defIn.closes, r.closes);
    std::string designs;
    // The cells are tried in a fixed order and joined by blanks, so a run that saved both a and b
    // gives "a b". A design that was not saved opens as null and adds nothing.
    for (const char* cell : {"a", "b", "bad"})
      if (saved(cell)) designs += designs.empty() ? cell : std::string(" ") + cell;
    EXPECT_EQ(designs, r.designs);
    // Nothing stays open or held after the run, also after a failure.
    EXPECT_EQ(qnTech::getOpenTechs().getCount(), 0u);
    // Open objects are unloaded before their directories go, so the next row cannot find a design
    // that an earlier row saved. No row expects "bad" to be saved, so it has no directory to
    // remove.
    purgeAll();
    std::filesystem::remove_all("mylib/a");
    std::filesystem::remove_all("mylib/b");
  }
}

TEST_F(DefInTest, StandardInputIsReadAsStdinAndNeverClosed) {
  // Files before 5.7 may switch case sensitivity off (VERSION has no step).
  const std::string text = "VERSION 5.5 ;\nNAMESCASESENSITIVE OFF ;\nDESIGN top ;\nEND DESIGN\n";
  // The range starts at 0 because no step has finished before this statement, and it ends at 2,
  // the line of NAMESCASESENSITIVE.
  const std::string caseError =
      "ERROR: (QNLEFDEF-50012): <stdin>(0-2) : NAMECASESENSITIVE OFF: Quillon only supports case sensitive names. "
      "The translation was case sensitive. Verify that the name case used in LEF matches the name case used in "
      "DEF.\n";
  for (const char* name : {"-", ""}) {
    SCOPED_TRACE(std::string("file name \"") + name + "\"");
    write("in.def", text);
    unsigned thrown = 0;
    {
      // The redirection lasts for this block, so the checks on descriptor 0 have to stand inside
      // it.
      qnTest::StdinFrom input("in.def");
      ASSERT_TRUE(input.ok());
      thrown = run({name});
      // F_GETFD gives -1 for a closed descriptor, so another value shows that the run left
      // descriptor 0 open.
      EXPECT_NE(fcntl(0, F_GETFD), -1);
      EXPECT_EQ(fileno(stdin), 0);
    }
    EXPECT_EQ(thrown, 0u) << thrownText;
    EXPECT_EQ(printed(), caseError);
  }
  FILE* stream = std::tmpfile();
  std::fputs(text.c_str(), stream);
  // Moves back to the start after writing. Without it the reader would begin at the end of the
  // text.
  std::rewind(stream);
  EXPECT_EQ(in.run(stream, &options), 0);
  EXPECT_EQ(printed(), caseError);
  // The stream still belongs to the caller after the run: its position can be asked, and the test
  // closes it itself.
  EXPECT_NE(std::ftell(stream), -1L);
  EXPECT_EQ(std::fclose(stream), 0);
}

// All three runs use the same import, since the test is about what stays in its property table.
// The file run defines w, the stream run keeps it, and the last file run drops it.
TEST_F(DefInTest, OnlyTheFileFormDropsThePropertyDefinitions) {
  const std::string text = def("PROPERTYDEFINITIONS\n  COMPONENT w INTEGER ;\nEND PROPERTYDEFINITIONS\n");
  write("t.def", text);
  EXPECT_EQ(run({"t.def"}), 0u) << thrownText;
  ASSERT_NE(in.findProp("w", cComponentObjectType), nullptr);
  FILE* stream = std::tmpfile();
  std::fputs(def("").c_str(), stream);
  std::rewind(stream);
  in.run(stream, &options);
  std::fclose(stream);
  EXPECT_NE(in.findProp("w", cComponentObjectType), nullptr);
  // This file defines no properties, so a null result for w means that the run itself emptied the
  // table.
  write("e.def", def(""));
  EXPECT_EQ(run({"e.def"}), 0u) << thrownText;
  EXPECT_EQ(in.findProp("w", cComponentObjectType), nullptr);
}

// The hook class notes a statement before it calls the real step. VIAS and STYLES are therefore
// listed in both rows, and the difference shows in the reader counts: with the option on, init and
// the statement each ask for a reader, which makes 2; with it off, init alone asks.
TEST_F(DefInTest, EverySectionReachesItsStepInOrder) {
  struct Row {
    int readViasAndStyles;
    const char* steps;
    int viaReaders;  // the run's init asks once
  };
  const Row rows[] = {
      {1,
       "BUSBITCHARS DESIGN ROW TRACKS VIAS STYLES NONDEFAULTRULES NONDEFAULTRULES REGIONS COMPONENTS PINS BLOCKAGES "
       "SPECIALNETS NETS FILLS SLOTS ",
       2},
      {0,
       "BUSBITCHARS DESIGN ROW TRACKS VIAS STYLES NONDEFAULTRULES NONDEFAULTRULES REGIONS COMPONENTS PINS BLOCKAGES "
       "SPECIALNETS NETS FILLS SLOTS ",
       1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.readViasAndStyles);
    // A new import per row, because the step list and the counters add up over runs.
    TestDefIn defIn(out.adapter);
    options.readViasAndStyles = r.readViasAndStyles;
    write("t.def", def(kSections));
    EXPECT_EQ(run(defIn, {"t.def"}), 0u) << thrownText;
    EXPECT_EQ(printed(), "");
    EXPECT_EQ(defIn.steps, r.steps);
    EXPECT_EQ(defIn.viaReaders, r.viaReaders);
    EXPECT_EQ(defIn.styleReaders, r.viaReaders);
    // Each rule had a reader of its own, the last one kept.
    ASSERT_EQ(defIn.ndrReaders.size(), 2u);
    // Compared as plain addresses. The first entry is not looked at, since its reader may already
    // have been replaced.
    EXPECT_EQ(defIn.ndrReaders[1], static_cast<const void*>(defIn.ndrReader.get()));
    // A new design for the next row: the region's name would be taken.
    purgeAll();
    std::filesystem::remove_all("mylib/top");
  }
}

TEST_F(DefInTest, TheGuardReportsAStepErrorWithFileAndLinesAndReadsOn) {
  // The statement before the refused ROWs ends on line 6; they end on 9
  // and 10. A failed statement leaves the remembered line, so the second
  // report's range starts before the first ROW.
  const std::string text = def("DIEAREA ( 0 0 ) ( 10 10 ) ;\n#\n#\nROW r0 core 0 0 N ;\nROW r1 core 0 0 N ;\n");
  struct Row {
    const char* what;
    // Called from the hook, so the exception leaves the step before the real parseRow does any
    // work.
    std::function<void()> raise;
    const char* report;  // after "ERROR: (QNLEFDEF-"
  };
  const Row rows[] = {
      {"translator error", [] { throw LefDefError(cLayerNotFound, "M9"); },
       "50024): t.def(%s) : The layer M9 was not found. The geometry was ignored. Verify that the technology data "
       "contains the correct layer definitions.\n"},
      {"utility error", [] { throw qnUtil::Exception(qnUtil::cProcessingFile, "x.def"); },
       "10031): t.def(%s) : Processing file: x.def\n"},
      {"platform error", [] { throw qnError(qncInvalidArgument, "what"); },
       "101): t.def(%s) : Invalid argument: what.\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // The hook refers to r by reference, so it has to be replaced before this import runs again
    // outside the loop.
    in.hook = [&](const char* statement) {
      if (std::string(statement) == "ROW") r.raise();
    };
    EXPECT_EQ(runText(text), 0u) << thrownText;
    qnString first, second;
    first.format(r.report, "6-9");
    second.format(r.report, "6-10");
    EXPECT_EQ(printed(), "ERROR: (QNLEFDEF-" + qnTechTest::str(first) + "ERROR: (QNLEFDEF-" + qnTechTest::str(second));
    // The refused rows do not stop the run, and the design is still saved.
    EXPECT_NE(saved("top"), nullptr);
    purgeAll();
  }
  // The view-type refusal passes only DESIGN.
  in.hook = [](const char* statement) {
    if (std::string(statement) == "ROW") throw qnDesignError(qncMismatchViewTypeForOpen, "l", "c", "v", "a", "b");
  };
  EXPECT_EQ(runText(text), 0u) << thrownText;
  EXPECT_EQ(printed().rfind("ERROR: (QNLEFDEF-1015): t.def(6-9) : ", 0), 0u);
}

// Eight statements are tried through whole runs. The ninth, the component mask shift layer, is
// called directly below because kSections has no such statement.
TEST_F(DefInTest, ColoredDataEndsTheRunFromItsNineStepsOnly) {
  const char* const passing[] = {"TRACKS", "VIAS", "COMPONENTS", "PINS", "SPECIALNETS", "NETS", "BLOCKAGES", "FILLS"};
  write("t.def", def(kSections));
  for (const char* statement : passing) {
    SCOPED_TRACE(statement);
    TestDefIn defIn(out.adapter);
    defIn.hook = [&](const char* handled) {
      if (std::string(handled) == statement) throw LefDefError(cDefColoredData);
    };
    const unsigned fds = openFds();
    EXPECT_EQ(run(defIn, {"t.def"}), 50173u);
    EXPECT_EQ(openFds(), fds);
    EXPECT_EQ(defIn.closes, 0);
    // The error goes to the caller as an exception and is not also printed as a report.
    EXPECT_EQ(printed(), "");
    // The design being written was closed unsaved, the technology released.
    EXPECT_EQ(qnDesign::getOpenDesigns().getCount(), 0u);
    EXPECT_EQ(qnTech::getOpenTechs().getCount(), 0u);
    EXPECT_EQ(saved("top"), nullptr);
    // A new run reads normally.
    defIn.hook = nullptr;
    EXPECT_EQ(run(defIn, {"t.def"}), 0u) << thrownText;
    purgeAll();
    std::filesystem::remove_all("mylib/top");
  }
  // The ninth, as the reader calls it; and a step that reports it.
  in.fileName = "t.def";
  in.hook = [](const char*) { throw LefDefError(cDefColoredData); };
  // No run is active, so the import is passed as the user data. The null statement is not read,
  // because the hook throws first.
  EXPECT_THROW(TestDefIn::cbComponentMaskShiftLayer(LefDefParser::defrComponentMaskShiftLayerCbkType, nullptr, &in),
               LefDefError);
  // The same error from REGIONS, which is not one of the nine, is reported and the callback
  // returns 0.
  EXPECT_EQ(TestDefIn::cbRegion(LefDefParser::defrRegionCbkType, nullptr, &in), 0);
  EXPECT_NE(printed().find("ERROR: (QNLEFDEF-50173): t.def"), std::string::npos);
}

TEST_F(DefInTest, AViewTypeRefusalOfTheDesignEndsTheRun) {
  qnLib* lib = qnUtil::LibMgr::create(qnTechTest::nm("mylib"), "", qnUtil::LibMgrOptions());
  // A saved cell "top" has a view called "layout" of schematic type, so the import's DESIGN step
  // meets a view of the wrong type and the run ends with 1015.
  qnDesign* other =
      qnDesign::open(lib, qnTechTest::nm("top"), qnTechTest::nm("layout"), qnViewType::get(qncSchematic), 'w');
  other->save();
  other->close();
  purgeAll();
  EXPECT_EQ(runText(def("")), 1015u);
  EXPECT_EQ(printed(), "");
  EXPECT_EQ(qnTech::getOpenTechs().getCount(), 0u);
}

TEST_F(DefInTest, OtherExceptionsReachTheCaller) {
  in.hook = [](const char* statement) {
    if (std::string(statement) == "ROW") throw std::runtime_error("not ours");
  };
  write("t.def", def("ROW r0 core 0 0 N ;\n"));
  options.inputFiles.append("t.def");
  // Called directly and not through the fixture's run(), which catches qnException and fills the
  // file list itself.
  EXPECT_THROW(in.run(&options), std::runtime_error);
  EXPECT_EQ(qnDesign::getOpenDesigns().getCount(), 0u);
  in.hook = nullptr;
  EXPECT_EQ(run({"t.def"}), 0u) << thrownText;
  EXPECT_NE(saved("top"), nullptr);
}

// These log functions take no user data, so they find the running import through the static
// pointer. The script runs before END DESIGN, when that pointer is set.
TEST_F(DefInTest, ReaderTextsArriveOnOneLine) {
  TestDefIn::defIn = nullptr;
  // Nothing happens without a running import.
  TestDefIn::cbError("lost\n");
  TestDefIn::cbWarn("lost\n");
  EXPECT_EQ(printed(), "");
  in.script = [](TestDefIn&) {
    TestDefIn::cbError("ERROR (DEFPARS-1): two\nlines\n");
    TestDefIn::cbError("no line end");
    TestDefIn::cbWarn("WARNING (DEFPARS-2): a\nwarning\n");
  };
  EXPECT_EQ(runText(def("")), 0u) << thrownText;
  // Inner line ends become blanks and a missing final one is added, so "two\nlines\n" prints as
  // "two lines". The warning is absent here and appears in the log alone.
  EXPECT_EQ(printed(), "ERROR (DEFPARS-1): two lines\nno line end\n");
  EXPECT_EQ(logged(), "ERROR (DEFPARS-1): two lines\nno line end\nWARNING (DEFPARS-2): a warning\n");
}

TEST_F(DefInTest, VersionReachesNoStep) {
  // cbVersion is never registered: the reader's VERSION changes nothing.
  EXPECT_EQ(runText(def("")), 0u) << thrownText;
  // The text does hold a VERSION statement, yet the list starts with BUSBITCHARS.
  EXPECT_EQ(in.steps, "BUSBITCHARS DESIGN ");
  EXPECT_EQ(TestDefIn::cbVersion(LefDefParser::defrVersionCbkType, 5.8, &in), 0);
}
