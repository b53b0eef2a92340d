// The import frame: runs over files and streams, the callback guard, the
// reader's log functions, the layer helper and its legacy mark.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <typeinfo>

#include "lefInTestSupport.h"
#include "lefiLayer.hpp"
#include "lefiUnits.hpp"
#include "qnTestSupport.hpp"
#include "qnUtilException.h"

using namespace qnLefDef;
using namespace Quillon_4;
using lefInTest::kHeader;
using lefInTest::TestLefIn;

namespace {

// These tests drive the import as a whole: runs over files, gzip, standard input and an open
// stream, and the guard that turns exceptions of statement handlers into messages. Most write
// small LEF files, run them through the fixture's import and then check the returned exception id,
// the captured output and the technology reopened from disk. Hooks make a chosen handler throw,
// and scripts call the reader's callbacks after a file's text has been read. Tests that import
// several times remove the library in between wherever an earlier result could hide a failure. The
// last test replaces the sync hook to record the order in which saved files reach the disk.
class LefInTest : public lefInTest::LefInFixture {};

// 2000 differs from the 1000 that a technology reports when no UNITS were read, so finding 2000
// afterwards shows that the statement took effect.
constexpr char kUnits2000[] = "UNITS\n  DATABASE MICRONS 2000 ;\nEND UNITS\n";

std::string lef(const std::string& body) { return kHeader + body + "END LIBRARY\n"; }

// Looks at the disk and not at open objects. The library folder alone does not count: a run that
// stops before its close leaves mylib without tech.db.
bool saved() { return std::filesystem::exists("mylib/tech.db"); }

// Open file descriptors of the process.
unsigned openFds() {
  // The iterator's own descriptor is counted too. As that happens in each call, the result is good
  // for comparing two calls, not as an absolute number.
  unsigned n = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    (void)entry;
    ++n;
  }
  return n;
}

// A failed ASSERT returns from this helper only; the calling test goes on.
void writeGzip(const char* path, const std::string& text) {
  gzFile f = gzopen(path, "wb");
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(gzwrite(f, text.data(), static_cast<unsigned>(text.size())), static_cast<int>(text.size()));
  gzclose(f);
}

// A layer helper that refuses its statement.
class RefusingLayer : public LefInLayer {
 public:
  using LefInLayer::LefInLayer;
  void parse(LefDefParser::lefiLayer*) override { throw LefDefError(cLayerNotFound, "M9"); }
};

class RefusingLayerLefIn : public TestLefIn {
 public:
  using TestLefIn::TestLefIn;
  // The member owns the helper, so the returned pointer is valid until the next call, which
  // replaces the helper.
  LefInLayer* getLefInLayer() override {
    refusing = std::make_unique<RefusingLayer>(*this);
    return refusing.get();
  }
  std::unique_ptr<RefusingLayer> refusing;
};

}  // namespace

TEST_F(LefInTest, RunsOverTheInputFiles) {
  struct Row {
    const char* what;
    std::initializer_list<std::string> files;
    unsigned thrown;
    const char* printed;  // output and errors, "*" where a reader line stands
    int inits;
    int closes;
    bool saved;
  };
  // Each file gets its own init and close. A missing file is announced before opening it fails and
  // gets no init, while the file before it stays saved. After a syntax error the close is left
  // out, so there is a library folder but no tech.db, and the files after it are not even
  // announced.
  const Row rows[] = {
      {"no file opens nothing", {}, 0, "", 0, 0, false},
      {"one file announces nothing", {"a.lef"}, 0, "", 1, 1, true},
      {"two files are announced", {"a.lef", "b.lef"}, 0, "Processing file: a.lef\nProcessing file: b.lef\n", 2, 2,
       true},
      {"a missing second file", {"a.lef", "missing.lef"}, 50006,
       "Processing file: a.lef\nProcessing file: missing.lef\n", 1, 1, true},
      {"a syntax error ends the run unfinished", {"bad.lef", "a.lef"}, 50001, "Processing file: bad.lef\n*", 1, 0,
       false},
      {"gzip reads like plain", {"a.lef.gz"}, 0, "", 1, 1, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    write("a.lef", lef(kUnits2000));
    write("b.lef", std::string("UNITS\n  DATABASE MICRONS 2000 ;\nEND UNITS\nEND LIBRARY\n"));
    write("bad.lef", lef(std::string(kUnits2000) + "MANUFACTURINGGRID ;\n"));
    writeGzip("a.lef.gz", lef(kUnits2000));
    // A new import per row lets inits and closes start at 0.
    TestLefIn lefIn(out.adapter);
    options.inputFiles = qnStringArray();
    for (const std::string& f : r.files) options.inputFiles.append(f.c_str());
    unsigned thrown = 0;
    try {
      lefIn.run(&options);
    } catch (const qnException& e) {
      thrown = e.getMsgId();
      thrownText = qnTechTest::str(e.getMsg());
    }
    EXPECT_EQ(thrown, r.thrown);
    if (r.thrown == 50006) {
      EXPECT_EQ(thrownText, "Cannot open file missing.lef. Translation was terminated. Check whether the file exists "
                            "and whether file permissions are correct.");
    }
    // Fetched once and kept, because printed() hands out only what is new since the last call.
    const std::string text = printed();
    const std::string expected = r.printed;
    if (!expected.empty() && expected.back() == '*') {
      // One reader error on one line.
      const std::string prefix = expected.substr(0, expected.size() - 1);
      EXPECT_EQ(text.substr(0, prefix.size()), prefix);
      const std::string rest = text.substr(prefix.size());
      // Finding the prefix at position 0 means the text starts with it; the reader's message
      // number is left open. On the next line, the first newline being the last character means
      // exactly one line.
      EXPECT_EQ(rest.rfind("ERROR (LEFPARS-", 0), 0u) << rest;
      EXPECT_EQ(rest.find('\n'), rest.size() - 1) << rest;
    } else {
      EXPECT_EQ(text, expected);
    }
    EXPECT_EQ(lefIn.inits, r.inits);
    EXPECT_EQ(lefIn.closes, r.closes);
    EXPECT_EQ(saved(), r.saved);
    // The folder appears with the first init, also when the run fails later.
    EXPECT_EQ(std::filesystem::exists("mylib"), r.inits > 0);
    if (r.saved) {
      qnTech* tech = savedTech();
      ASSERT_NE(tech, nullptr);
      // Also shows that the gzip file was really decompressed and read, not merely opened without
      // complaint.
      EXPECT_EQ(dbu(tech, qncMaskLayout), 2000u);
    }
    // Objects are purged before their files go, and the definitions list is dropped along with
    // lib.defs. Otherwise the next row would start with mylib already there, and its checks of
    // what exists would prove nothing.
    purgeAll();
    qnLibDefList::get((dir + "/lib.defs").c_str(), 'w')->destroy();
    std::filesystem::remove_all("mylib");
    std::filesystem::remove("lib.defs");
  }
}

TEST_F(LefInTest, LaterFilesOfARunKeepVersionAndPropertyDefinitionsAndSeeTheSavedTechnology) {
  write("a.lef", "VERSION 5.5 ;\n" + std::string(kUnits2000) + "END LIBRARY\n");
  write("b.lef", "END LIBRARY\n");
  LefDefParser::lefiProp prop;
  std::string seen;
  // The script runs at the end of each file's pass. For a.lef it registers the property definition
  // through the callback, and for b.lef, which states neither version nor property, it records
  // what is still known.
  in.script = [&](TestLefIn& i) {
    if (qnTechTest::str(i.fileName) == "a.lef") {
      prop.setPropType("macro", "q");
      prop.setPropReal();
      TestLefIn::cbProp(LefDefParser::lefrPropCbkType, &prop, &i);
      return;
    }
    // The version 5.5 becomes "5.500000", cut to "5.5". "saved" can only come from the close of
    // a.lef, since b.lef is still being processed here.
    seen = std::to_string(i.getLefVersion()).substr(0, 3) + (i.findProp("q", cMacroObjectType) ? " q" : " none") +
           (saved() ? " saved" : " unsaved");
  };
  EXPECT_EQ(run({"a.lef", "b.lef"}), 0u);
  EXPECT_EQ(seen, "5.5 q saved");
  // A new run starts without the definitions of the last.
  in.script = nullptr;
  // The same import object runs again, so a definition kept from the previous run would be found
  // here.
  EXPECT_EQ(run({"b.lef"}), 0u);
  EXPECT_EQ(in.findProp("q", cMacroObjectType), nullptr);
}

// Reports of a file's set-up name that file's start, not the line the
// previous file's read ended on.
TEST_F(LefInTest, ALaterFilesSetUpReportsNameItsStart) {
  // Stores "LEF Legacy" as a string property, where the import keeps a hierarchical one. The
  // set-up of a file trips over it and so gives a message issued before any statement is read.
  savedLib("mylib", [](qnTech* t) { qnStringProp::create(t, "LEF Legacy", "x"); });
  write("a.lef", lef(std::string(kUnits2000) + "#\n#\n#\n"));
  write("b.lef", lef(""));
  EXPECT_EQ(run({"a.lef", "b.lef"}), 0u) << thrownText;
  const std::string text = printed();
  const std::string setUp = "WARNING: (QNLEFDEF-50120): b.lef(0) : Invalid Type for : LEF Legacy.";
  EXPECT_NE(text.find(setUp), std::string::npos) << text;
  // A report that spans lines prints them as start-end. A left-over end line would therefore show
  // up as "b.lef(0-" and a number.
  EXPECT_EQ(text.find("b.lef(0-"), std::string::npos) << text;
}

// Every file starts with "[", "]" and "/", whatever the last one chose,
// also when putting them back one by one would clash with its characters.
TEST_F(LefInTest, EachFileStartsWithTheDefaultNameCharacters) {
  // The divider "[" equals the default opening bus character. Putting "[" back for the bus while
  // the divider is still "[" would clash, which is the case b.lef has to survive.
  write("a.lef", "VERSION 5.8 ;\nBUSBITCHARS \"<>\" ;\nDIVIDERCHAR \"[\" ;\n" + std::string(kUnits2000) +
                     "END LIBRARY\n");
  write("b.lef", "VERSION 5.8 ;\n" + std::string(kUnits2000) + "END LIBRARY\n");
  std::string seen;
  in.script = [&](TestLefIn& i) {
    const qnLefNS& ns = i.lefNameSpace;
    // Starting from a std::string makes the additions append characters; adding plain char values
    // would sum them as integers.
    seen += std::string(1, ns.getOpenBusChar()) + ns.getCloseBusChar() + ns.getDivider() + " ";
  };
  EXPECT_EQ(run({"a.lef", "b.lef"}), 0u) << thrownText;
  EXPECT_EQ(seen, "<>[ []/ ");
  EXPECT_EQ(printed(), "Processing file: a.lef\nProcessing file: b.lef\n");
}

TEST_F(LefInTest, StandardInputIsReadAsStdinAndNeverClosed) {
  // Names are case-insensitive only in files before 5.6.
  const std::string text = "VERSION 5.5 ;\n" + std::string(kUnits2000) + "NAMESCASESENSITIVE OFF ;\nEND LIBRARY\n";
  const std::string caseError =
      "ERROR: (QNLEFDEF-50012): <stdin>(4-5) : NAMECASESENSITIVE OFF: Quillon only supports case sensitive names. "
      "The translation was case sensitive. Verify that the name case used in LEF matches the name case used in "
      "DEF.\n";
  for (const char* name : {"-", ""}) {
    SCOPED_TRACE(std::string("file name \"") + name + "\"");
    write("in.lef", text);
    unsigned thrown = 0;
    {
      qnTest::StdinFrom input("in.lef");
      ASSERT_TRUE(input.ok());
      thrown = run({name});
      // Fails with -1 if descriptor 0 was closed. It is checked inside the block, while the
      // redirected input is still in place.
      EXPECT_NE(fcntl(0, F_GETFD), -1);
      EXPECT_EQ(fileno(stdin), 0);
    }
    EXPECT_EQ(thrown, 0u);
    EXPECT_EQ(in.dbUnits, 2000u);
    // The library stays from one name to the next. The UNITS of the text agree with it by then, so
    // the case error remains the only message.
    EXPECT_EQ(printed(), caseError);
  }

  // The stream form: one pass, the stream stays open.
  FILE* stream = std::tmpfile();
  std::fputs(text.c_str(), stream);
  std::rewind(stream);
  in.run(stream, &options);
  EXPECT_EQ(printed(), caseError);
  // Two runs by file name and one by stream, all with the same import object.
  EXPECT_EQ(in.inits, 3);
  EXPECT_NE(std::ftell(stream), -1L);
  // The caller keeps ownership of the stream: the import must not close it, so closing it here has
  // to succeed.
  EXPECT_EQ(std::fclose(stream), 0);
}

// The statement runs in a child process, so the refusal cannot affect other tests. The child
// reports through its exit code, 0 only when the run threw 50000 and created no library. Its error
// output must also name the offending call.
TEST_F(LefInTest, AConfigurationCallBeforeTheSessionRefusesTheRun) {
  // The reader refuses sessions for the rest of the process: run apart.
  EXPECT_EXIT(
      {
        LefDefParser::lefrClear();
        LefDefParser::lefrSetCommentChar('!');
        write("a.lef", lef(""));
        const unsigned thrown = run({"a.lef"});
        std::exit(thrown == 50000 && !std::filesystem::exists("mylib") ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "lefrSetCommentChar");
}

TEST_F(LefInTest, TheGuardReportsAHandlerErrorWithFileAndLinesAndReadsOn) {
  // The statement before the refused one ends on line 9, the refused one on 12.
  const std::string text =
      "VERSION 5.8 ;\nDIVIDERCHAR \"/\" ;\nUNITS\n  DATABASE MICRONS 2000 ;\nEND UNITS\n#\n#\n#\n"
      "MANUFACTURINGGRID 0.005 ;\n#\n#\nBUSBITCHARS \"<>\" ;\nDIVIDERCHAR \":\" ;\nEND LIBRARY\n";
  struct Row {
    const char* what;
    std::function<void()> raise;
    const char* report;
  };
  // One row per family of exceptions the guard catches. The exception's own id becomes the number
  // in the report, whichever family it comes from.
  const Row rows[] = {
      {"translator error", [] { throw LefDefError(cLayerNotFound, "M9"); },
       "ERROR: (QNLEFDEF-50024): t.lef(9-12) : The layer M9 was not found. The geometry was ignored. Verify that "
       "the technology data contains the correct layer definitions.\n"},
      {"utility error", [] { throw qnUtil::Exception(qnUtil::cProcessingFile, "x.lef"); },
       "ERROR: (QNLEFDEF-10031): t.lef(9-12) : Processing file: x.lef\n"},
      {"platform error", [] { throw qnError(qncInvalidArgument, "what"); },
       "ERROR: (QNLEFDEF-101): t.lef(9-12) : Invalid argument: what.\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Throws before the import's own BUSBITCHARS handler runs, so that statement leaves no trace
    // in the technology.
    in.hook = [&](const char* statement) {
      if (std::string(statement) == "BUSBITCHARS") r.raise();
    };
    // The guard keeps the exception inside the callback, so the run ends normally and saves.
    EXPECT_EQ(runText(text), 0u);
    const std::string report = printed();
    EXPECT_EQ(report.rfind(r.report, 0), 0u) << report;
    EXPECT_EQ(report.find('\n'), report.size() - 1) << report;
    qnTech* tech = savedTech();
    EXPECT_EQ(legacy(tech, "BUSCHAR"), "none");
    EXPECT_EQ(legacy(tech, "DIVIDER"), ":");
    // Without a fresh library the next row would find ":" already stored and pass even if its run
    // had stopped at the error.
    qnLibDefList::get((dir + "/lib.defs").c_str(), 'w')->destroy();
    purgeAll();
    std::filesystem::remove_all("mylib");
  }
}

TEST_F(LefInTest, ColoredDataLeavesTheReadOnlyFromItsCallbacks) {
  // Each callback as the reader calls it, its handler throwing 50173.
  in.hook = [](const char*) { throw LefDefError(cColoredData); };
  // No run has set the file name here, because the callbacks are called directly.
  in.fileName = "t.lef";
  LefDefParser::lefiLayer layer;
  struct Row {
    const char* what;
    std::function<int()> call;
    bool passed;
  };
  // The last value tells whether the exception passes through the callback to its caller. VERSION
  // and BUSBITCHARS report 50173 like other errors and return; FIXEDMASK and LAYER let it out and
  // print nothing.
  const Row rows[] = {
      {"VERSION", [&] { return TestLefIn::cbVersion(LefDefParser::lefrVersionCbkType, 5.8, &in); }, false},
      {"BUSBITCHARS", [&] { return TestLefIn::cbBusBitChars(LefDefParser::lefrBusBitCharsCbkType, "[]", &in); },
       false},
      {"FIXEDMASK", [&] { return TestLefIn::cbFixedMask(LefDefParser::lefrFixedMaskCbkType, 1, &in); }, true},
      {"LAYER", [&] { return TestLefIn::cbLayer(LefDefParser::lefrLayerCbkType, &layer, &in); }, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    unsigned thrown = 0;
    try {
      // 0 tells the reader to carry on, so a reported error does not stop the parse.
      EXPECT_EQ(r.call(), 0);
    } catch (const qnException& e) {
      thrown = e.getMsgId();
    }
    EXPECT_EQ(thrown, r.passed ? 50173u : 0u);
    EXPECT_EQ(printed().find("(QNLEFDEF-50173)") != std::string::npos, !r.passed);
  }

  // Through the reader: the stream is closed, the file not finished.
  for (const char* statement : {"FIXEDMASK", "LAYER"}) {
    SCOPED_TRACE(statement);
    in.hook = [&](const char* handled) {
      if (std::string(handled) == statement) throw LefDefError(cColoredData);
    };
    write("t.lef", lef(std::string(statement) == "LAYER" ? "LAYER M1\n  TYPE ROUTING ;\nEND M1\n" : "FIXEDMASK ;\n"));
    const unsigned fds = openFds();
    EXPECT_EQ(run({"t.lef"}), 50173u);
    // The exception crosses the reader's frames on its way out; an equal count shows that the
    // input file was closed all the same.
    EXPECT_EQ(openFds(), fds);
    // The count runs over both statements, so neither run reached its close.
    EXPECT_EQ(in.closes, 0);
    EXPECT_EQ(printed(), "");
  }
}

TEST_F(LefInTest, OtherExceptionsReachTheCallerAndANewRunReadsNormally) {
  in.hook = [](const char* statement) {
    if (std::string(statement) == "BUSBITCHARS") throw std::runtime_error("not ours");
  };
  write("t.lef", lef("DIVIDERCHAR \":\" ;\n"));
  options.inputFiles = qnStringArray();
  options.inputFiles.append("t.lef");
  const unsigned fds = openFds();
  // Called directly, since the test is about the type that reaches the caller and not about an id.
  EXPECT_THROW(in.run(&options), std::runtime_error);
  EXPECT_EQ(openFds(), fds);
  in.hook = nullptr;
  EXPECT_EQ(run({"t.lef"}), 0u);
  // The technology the first run made stays open and counts as existing.
  EXPECT_EQ(printed(), "INFO: (QNLEFDEF-50142): t.lef(4-6) : QN Layout View DBUPerUU remains 1000.\n");
  // Can only come from the second run, as the first never got to this statement.
  EXPECT_EQ(legacy(savedTech(), "DIVIDER"), ":");
}

TEST_F(LefInTest, ReaderMessagesArriveOnOneLine) {
  // The log callbacks take nothing but the text, so they find their import through this static
  // pointer. A run is not active here, so the test sets it.
  TestLefIn::lefIn = &in;
  // Replaces the reader's line number, which the callbacks copy into lineNumber when a message
  // arrives.
  in.scriptLine = 7;
  TestLefIn::cbError("ERROR (LEFPARS-1): first\nsecond\n");
  EXPECT_EQ(in.lineNumber, 7u);
  in.scriptLine = 8;
  TestLefIn::cbWarn("WARNING (LEFPARS-2): one\ntwo\n");
  EXPECT_EQ(in.lineNumber, 8u);
  // Errors go to the output and the log, warnings to the log alone. Inner newlines become spaces
  // in both; the final one is dropped from an error but leaves a trailing space in a warning.
  EXPECT_EQ(printed(), "ERROR (LEFPARS-1): first second\n");
  EXPECT_EQ(logged(), "ERROR (LEFPARS-1): first second\nWARNING (LEFPARS-2): one two \n");

  // Another import's destruction leaves the running one; its own clears it.
  { TestLefIn other(out.adapter); }
  EXPECT_EQ(TestLefIn::lefIn, &in);
  {
    TestLefIn other(out.adapter);
    TestLefIn::lefIn = &other;
  }
  // The destructor clears the pointer only if it still names the import being destroyed, so a
  // short-lived second import cannot cut off the log of a running one.
  EXPECT_EQ(TestLefIn::lefIn, nullptr);
  TestLefIn::cbError("ERROR (LEFPARS-3): lost\n");
  TestLefIn::cbWarn("WARNING (LEFPARS-4): lost\n");
  EXPECT_EQ(printed(), "");
  // Unlike printed(), logged() returns the whole log, so the earlier lines are expected again and
  // the two lost messages must be absent.
  EXPECT_EQ(logged(), "ERROR (LEFPARS-1): first second\nWARNING (LEFPARS-2): one two \n");
}

TEST_F(LefInTest, EachLayerGetsANewHelperOfItsDataModel) {
  // Set by hand because no run has passed the options in; the helper is chosen by the data model
  // they hold.
  in.options = &options;
  // Indexed by data model: 0 and 1 share a helper class, as do 2 and 3, and 4 and 5.
  const char* const expected[] = {"LefInLayer", "LefInLayer", "LefInLayerDM2", "LefInLayerDM2", "LefInLayerDM4",
                                  "LefInLayerDM4"};
  // Going back and forth shows the helper is made anew per call.
  for (unsigned dataModel : {0u, 1u, 2u, 3u, 4u, 5u, 0u, 3u}) {
    SCOPED_TRACE(dataModel);
    options.dataModel = dataModel;
    LefInLayer* helper = in.getLefInLayer();
    ASSERT_NE(helper, nullptr);
    // The mangled name of a class in a namespace ends in "E" right after the class name. Searching
    // for "LefInLayerE" therefore does not match LefInLayerDM2, which a search for the bare name
    // would.
    const std::string name = typeid(*helper).name();
    EXPECT_NE(name.find(std::string(expected[dataModel]) + "E"), std::string::npos) << name;
  }
}

TEST_F(LefInTest, EachLayerMarksTheCutAreaUnitsUnlessItsHelperThrows) {
  // An OVERLAP layer: its reader creates nothing and reports nothing.
  LefDefParser::lefiLayer layer;
  layer.setName("OVL");
  layer.setType("OVERLAP");
  in.script = [&](TestLefIn& i) {
    // Plants an older mark for the callback to replace. The layer is then handled twice, to show
    // that a mark already up to date is no problem either.
    qnStringProp::create(qnHierProp::create(i.tech, "LEF Legacy"), "CURRENTDENSITYCUTAREA", "21.10.001");
    TestLefIn::cbLayer(LefDefParser::lefrLayerCbkType, &layer, &i);
    TestLefIn::cbLayer(LefDefParser::lefrLayerCbkType, &layer, &i);
  };
  EXPECT_EQ(runText(lef(kUnits2000)), 0u);
  EXPECT_EQ(printed(), "");
  EXPECT_EQ(legacy(savedTech(), "CURRENTDENSITYCUTAREA"), "22.50.095");
  // Removes the mark along with the library, so that "none" at the end can only mean that the
  // refusing run wrote no mark.
  qnLibDefList::get((dir + "/lib.defs").c_str(), 'w')->destroy();
  purgeAll();
  std::filesystem::remove_all("mylib");

  RefusingLayerLefIn refusing(out.adapter);
  refusing.script = [&](TestLefIn& i) { TestLefIn::cbLayer(LefDefParser::lefrLayerCbkType, &layer, &i); };
  options.inputFiles = qnStringArray();
  // The file t.lef is still there from runText and is read a second time.
  options.inputFiles.append("t.lef");
  refusing.run(&options);
  EXPECT_EQ(printed().rfind("ERROR: (QNLEFDEF-50024): t.lef(", 0), 0u);
  // The helper threw before the mark was written, so a refused layer does not claim the new units.
  EXPECT_EQ(legacy(savedTech(), "CURRENTDENSITYCUTAREA"), "none");
}

namespace {

// The syncs of the file layer as "kind path", paths relative to `root`;
// the sync of `failing` fails.
struct Syncs {
  // Static, because the sync hook is a plain function pointer and cannot carry state of its own.
  static inline std::string root, failing;
  static inline std::vector<std::string> calls;
  static int hook(qnSyncKindEnum kind, const char* path) {
    std::string p(path);
    // The root itself becomes ".", and a path below it loses the root and the slash: with root
    // "/tmp/t", "/tmp/t/lib.defs" gives "lib.defs". Other paths stay whole, so a sync outside the
    // directory would stand out.
    p = p == root ? "." : p.substr(p.compare(0, root.size() + 1, root + "/") == 0 ? root.size() + 1 : 0);
    // A sync made while the batch is open gets a tag. The expected list has no tags, so a single
    // early sync makes the comparison fail.
    calls.push_back(std::string(kind == qncFileSync ? "file " : "folder ") + p +
                    (qnSaveBatch::isOpen() ? " (in the batch)" : ""));
    // The hook's result is an errno value; EIO makes the file layer treat this sync as failed.
    return p == failing ? EIO : 0;
  }
};

}  // namespace

// A run saves the library's marker, the definitions file and the
// technology in one batch: each file and folder is synced once, after the
// batch closed; a failed sync fails the run with its path.
TEST_F(LefInTest, TheRunsSavesAreSyncedTogetherAtItsEnd) {
  Syncs::root = dir;
  // The previous hook is kept and put back at the end, so that later tests do not record into
  // Syncs.
  const qnSyncHook previous = qnSetSyncHook(&Syncs::hook);
  for (const char* failing : {"", "mylib/tech.db"}) {
    SCOPED_TRACE(failing);
    Syncs::failing = failing;
    Syncs::calls.clear();
    const unsigned id = runText(lef(kUnits2000));
    // Files come before the folders that list them. The list is the same when tech.db fails: the
    // remaining syncs are still made.
    EXPECT_EQ(Syncs::calls, (std::vector<std::string>{"file mylib/.qnlib", "file lib.defs", "file mylib/tech.db",
                                                       "folder .", "folder mylib"}));
    EXPECT_FALSE(qnSaveBatch::isOpen());
    if (*failing) {
      // The failed sync reaches the caller as an exception that carries the full path and the
      // system's text for the error.
      EXPECT_EQ(id, unsigned(qncFileWriteFailed));
      EXPECT_EQ(thrownText, "Cannot write the file " + dir + "/" + failing + ": " + std::strerror(EIO) + ".");
    } else {
      EXPECT_EQ(id, 0u) << thrownText;
    }
    removeLibs({"mylib"});
  }
  qnSetSyncHook(previous);
}
