/*
 * Runs command lines through a minimal translator and checks the two sets of library options that
 * come out, one for the primary library and one for the additional libraries. Each table row is
 * parsed by a new application object, and the options are flattened to one line of text so a
 * mismatch shows every setting at once. The last test looks at the message adapter instead, after
 * a parse with a dash as library path.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qnTranslatorApp.h"
#include "qnUtilTestSupport.h"

using qnUtil::LibMgrOptions;
using qnUtilTest::TmpDir;
using Quillon_4::qnString;

namespace {

// The options type T selects the translator under test. Messages go to temporary streams, which
// are already constructed when the constructor body passes them on.
template <class T>
class TestTranslator : public qnUtil::TranslatorApp<T> {
 public:
  TestTranslator() : qnUtil::TranslatorApp<T>("Test translator") {
    this->msgAdapter.setOutFile(out.get());
    this->msgAdapter.setErrFile(err.get());
  }
  int validateArgs() override { return 1; }
  void run() override {}

  // Parses "-lib L" with a log in dir and the given words; the id of what it
  // throws, 0 when nothing.
  unsigned parse(const TmpDir& dir, const std::vector<std::string>& words) {
    // The caller's words come last, and the log lands in the temporary directory.
    std::vector<std::string> all{"translator", "-lib", "L", "-logFile", dir.file("t.log")};
    all.insert(all.end(), words.begin(), words.end());
    // Holds the words that the pointers refer to, so it has to live through the parse.
    qnUtilTest::Argv argv(all);
    try {
      this->parseArgs(argv.argc(), argv.argv());
    } catch (const Quillon_4::qnException& e) {
      return e.getMsgId();
    }
    return 0;
  }

  qnUtilTest::TmpStream out, err;
};

// Joins the attributes with commas: a=1 and b=x=y give "a=1,b=x=y".
std::string attrs(const LibMgrOptions& o) {
  std::string s;
  for (const Quillon_4::qnDMAttr& a : o.dmAttrs)
    s += (s.empty() ? "" : ",") + std::string(a.name) + "=" + std::string(a.value);
  return s;
}

// The settings of one LibMgrOptions as one line.
std::string settings(const LibMgrOptions& o) {
  return std::string(o.libDefFile) + " " + std::string(o.dmSystem) + " [" + attrs(o) + "] shared " +
         std::to_string(o.shared) + " overwrite " + std::to_string(o.overwrite) + " level " +
         std::to_string(o.compressLevel);
}

// After a successful parse the additional options differ from this even without any words: they
// have shared 1.
const std::string kDefaults = "lib.defs qnDMSystem [] shared 0 overwrite 0 level 0";

// A command line (after "-lib L") and the library options it gives; none
// are checked for a line that throws from the set-up.
struct Row {
  // An empty primary string skips both comparisons; thrown is 0 for a line that parses.
  std::vector<std::string> words;
  unsigned thrown;
  std::string primary, additional;
};

template <class T, std::size_t N>
void check(const Row (&rows)[N]) {
  TmpDir dir;
  for (const Row& r : rows) {
    // The last word is cut to 20 characters to keep the overlong attribute out of the trace.
    SCOPED_TRACE(r.words.empty() ? "(none)" : r.words[0] + " .. " + r.words.back().substr(0, 20));
    // New for each row, so no option value carries over from the row before.
    TestTranslator<T> app;
    EXPECT_EQ(app.parse(dir, r.words), r.thrown);
    if (!r.primary.empty()) {
      EXPECT_EQ(settings(app.primaryLibOptions), r.primary);
      EXPECT_EQ(settings(app.additionalLibOptions), r.additional);
    }
  }
}

}  // namespace

TEST(TranslatorApp, LibraryOptionsFromTheCommandLine) {
  // Contains an equal sign, so it is refused for its length of 262 characters and not for its
  // form.
  const std::string longWord = "a=" + std::string(260, 'v');
  // An attribute splits at its first equal sign, so "b=x=y" has the value "x=y". In the row
  // stopped by the option parse, shared 0 on the additional side shows that the set-up never ran.
  const Row rows[] = {
      {{}, 0, kDefaults, "lib.defs qnDMSystem [] shared 1 overwrite 0 level 0"},
      {{"-compress"},
       0,
       "lib.defs qnDMSystem [] shared 0 overwrite 0 level 1",
       "lib.defs qnDMSystem [] shared 1 overwrite 0 level 1"},
      {{"-compress", "-compressLevel", "3"},
       0,
       "lib.defs qnDMSystem [] shared 0 overwrite 0 level 3",
       "lib.defs qnDMSystem [] shared 1 overwrite 0 level 3"},
      {{"-shared", "-overwrite", "-DMSystem", "qnDMTurbo", "-DMAttributes", "a=1 b=x=y", "-libDefFile", "my.defs"},
       0,
       "my.defs qnDMTurbo [a=1,b=x=y] shared 1 overwrite 1 level 0",
       "my.defs qnDMTurbo [a=1,b=x=y] shared 1 overwrite 1 level 0"},
      // Stopped in the option parse: the library options keep their defaults.
      {{"-compressLevel", "3"}, qnUtil::cOptionNeedsOption, kDefaults, kDefaults},
      // Bad attribute words throw from the set-up itself.
      {{"-DMAttributes", "noEqualSign"}, qnUtil::cDMAttrWithoutEqual, "", ""},
      {{"-DMAttributes", longWord}, qnUtil::cStringTooLong, "", ""},
  };
  check<qnUtil::ReaderOptions>(rows);
}

TEST(TranslatorApp, TechnologyReaderGivesTheAdditionalLibrariesTheTechnologySettings) {
  // The technology words replace the DM system and attributes on the additional side only: a=1
  // stays with the primary library, t=2 and u=3 go to the others. Compression level 1 reaches
  // both.
  const Row rows[] = {
      {{}, 0, kDefaults, "lib.defs qnDMSystem [] shared 1 overwrite 0 level 0"},
      {{"-DMAttributes", "a=1", "-techDMSystem", "qnDMTurbo", "-techDMAttributes", "t=2 u=3", "-compress"},
       0,
       "lib.defs qnDMSystem [a=1] shared 0 overwrite 0 level 1",
       "lib.defs qnDMTurbo [t=2,u=3] shared 1 overwrite 0 level 1"},
      {{"-techDMAttributes", "bad"}, qnUtil::cDMAttrWithoutEqual, "", ""},
  };
  check<qnUtil::TechReaderOptions>(rows);
}

TEST(TranslatorApp, OnlyTheReaderKeepsItsOutputStreamWithAStandardStreamMarker) {
  TmpDir dir;
  TestTranslator<qnUtil::ReaderOptions> reader;
  ASSERT_EQ(reader.parse(dir, {"-libPath", "-"}), 0u);
  EXPECT_EQ(reader.getMsgAdapter().getOutStream(), reader.out.get());
  TestTranslator<qnUtil::TechReaderOptions> techReader;
  ASSERT_EQ(techReader.parse(dir, {"-libPath", "-"}), 0u);
  // The same words leave this translator without an output stream, while the one above keeps the
  // stream it was given.
  EXPECT_EQ(techReader.getMsgAdapter().getOutStream(), nullptr);
}
