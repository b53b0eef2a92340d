// Library definitions files: statements, includes, comments, assignments,
// load warnings and saving.

#include "qnDM.h"

#include "qnBase/qnException.h"
#include "qnBase/qnFile.h"

#include <gtest/gtest.h>

#include "qnTestSupport.hpp"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace Quillon_4;

namespace {

// Keeps the type, text and list of each load warning, with the same index in both vectors. While a
// Recorder lives, a load with problems returns its list instead of throwing, so where a test
// declares one, and when it goes out of scope, decides which behaviour is tested.
struct Recorder : qnVersionedObserver<qnLibDefList, 1u> {
  Recorder() : qnVersionedObserver(1, true) {}
  int onLoadWarnings(qnLibDefList* list, const qnString& msg, qnLibDefListWarningTypeEnum type) override {
    seen.emplace_back(type, std::string(static_cast<const char*>(msg)));
    lists.push_back(list);
    return 1;
  }
  std::vector<std::pair<int, std::string>> seen;
  // Borrowed pointers: an entry is of use only until the test destroys that list.
  std::vector<qnLibDefList*> lists;
};

class LibDefs : public ::testing::Test {
 protected:
  void SetUp() override {
    char cwd[4096];
    ASSERT_TRUE(getcwd(cwd, sizeof cwd));
    home = cwd;
    tmp = std::make_unique<qnTest::TempDir>("qnLibDefs", true);
    dir = tmp->path();
  }
  // Lists go first, then the libraries still open, then the folder holding their files. Mode 'w'
  // gives the list already in memory or an empty new one without parsing the file, so the broken
  // texts written by the tests cannot throw here. A path recorded twice is harmless: the second
  // round makes and destroys an empty list.
  void TearDown() override {
    for (const std::string& f : written) {
      if (qnLibDefList* l = qnLibDefList::get(f.c_str(), 'w')) l->destroy();
    }
    qnIter<qnLib> it(qnLib::getOpenLibs());
    while (qnLib* lib = it.getNext()) lib->close();
    tmp.reset();  // back home, the folder removed
  }
  // The temporary stream closes at the end of its statement, so the text is on disk before a load
  // follows. The folder must exist already. The full path is recorded for TearDown.
  void write(const std::string& name, const std::string& text) {
    std::ofstream(name) << text;
    written.push_back(dir + "/" + name);
  }
  // Returns the bytes unchanged, blanks and line ends included; a missing file reads as an empty
  // string.
  std::string read(const std::string& name) {
    std::ifstream in(name);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // The name serves as the path too. A library made as "sub/libA" is later found as "libA", the
  // name its DEFINE gives it. It is closed at once so that a test finds it open only after going
  // through the definitions.
  void makeLib(const char* name) { qnLib::create(qnScalarName(qnNativeNS(), name), name)->close(); }
  static qnScalarName nm(const char* text) { return qnScalarName(qnNativeNS(), text); }

  std::unique_ptr<qnTest::TempDir> tmp;
  std::string home, dir;
  std::vector<std::string> written;
};

}  // namespace

TEST_F(LibDefs, StatementsIncludesAndCommentsRoundTrip) {
  mkdir("sub", 0700);
  mkdir("sub/more", 0700);
  makeLib("sub/libA");
  makeLib("sub/more/libC");
  makeLib("libB dir");
  const std::string top =
      "# libraries of the test\n"
      "DEFINE libA libA\n"
      "\n"
      "ASSIGN libA writePath \"/w p\"\n"
      "ASSIGN libA libMode nonShared\n"
      "ASSIGN libA attr key \"v 1\"\n"
      "  # indented comment\n"
      "DEFINE libB \"../libB dir\"\n"
      "INCLUDE more/inc.defs\n";
  write("sub/top.defs", top);
  write("sub/more/inc.defs", "DEFINE libC libC\n");

  // No Recorder here: the libraries and the included file exist, so the load has nothing to
  // report.
  qnLibDefList* list = qnLibDefList::get("sub/top.defs", 'r');
  ASSERT_TRUE(list);
  EXPECT_EQ(list->getMode(), 'r');
  // Two DEFINE and one INCLUDE. Assignments belong to their definition, comments are no members,
  // and libC counts in the included list.
  ASSERT_EQ(list->getNumMembers(), 3u);
  ASSERT_EQ(list->getMember(0)->getType(), qncLibDefType);
  auto* a = static_cast<qnLibDef*>(list->getMember(0));
  qnString s;
  a->getLibPath(s);
  EXPECT_STREQ(s, "libA");
  a->getFullLibPath(s);
  EXPECT_EQ(std::string(s), dir + "/sub/libA");  // relative to the file, not the current directory
  a->getLibWritePath(s);
  EXPECT_STREQ(s, "/w p");
  EXPECT_EQ(a->getLibMode(), qncNonSharedLibMode);
  qnDMAttrArray attrs;
  a->getLibAttributes(attrs);
  ASSERT_EQ(attrs.getNumElements(), 1u);
  EXPECT_STREQ(attrs[0].name, "key");
  EXPECT_STREQ(attrs[0].value, "v 1");
  EXPECT_EQ(list->getMember(2)->getType(), qncLibDefListRefType);
  static_cast<qnLibDefListRef*>(list->getMember(2))->getRefListPath(s);
  EXPECT_STREQ(s, "more/inc.defs");
  EXPECT_EQ(list->getMember(2)->getList(), list);

  // Lookup: this list first, then the included one.
  qnLibDef* c = qnLibDef::find(list, nm("libC"));
  ASSERT_TRUE(c);
  c->getFullLibPath(s);
  EXPECT_EQ(std::string(s), dir + "/sub/more/libC");
  EXPECT_EQ(qnLibDef::find(list, nm("nope")), nullptr);

  list->openLibs();
  // libC is defined only in the included file, so opening must follow the reference.
  for (const char* n : {"libA", "libB", "libC"}) EXPECT_TRUE(qnLib::find(nm(n))) << n;

  // Comments and blank lines come back verbatim; assignments follow their
  // definition.
  list->save();
  // The blank line stood between "DEFINE libA" and its assignments; it now comes after them, ahead
  // of the comment that precedes libB.
  EXPECT_EQ(read("sub/top.defs"),
            "# libraries of the test\n"
            "DEFINE libA libA\n"
            "ASSIGN libA writePath \"/w p\"\n"
            "ASSIGN libA libMode nonShared\n"
            "ASSIGN libA attr key \"v 1\"\n"
            "\n"
            "  # indented comment\n"
            "DEFINE libB \"../libB dir\"\n"
            "INCLUDE more/inc.defs\n");
}

TEST_F(LibDefs, PathsWithBlanksAndQuotesSurviveSaveAndReload) {
  // Each path holds something the statement syntax could misread: a blank, quotes, a backslash, a
  // leading comment sign, a leading tab.
  const char* const paths[] = {"a b", "say \"hi\"", "back\\slash", "#hash", "\ttab"};
  qnLibDefList* list = qnLibDefList::get("lib.defs", 'w');
  // This file is not made by write(), so its path is recorded by hand for TearDown.
  written.push_back(dir + "/lib.defs");
  ASSERT_TRUE(list);
  int i = 0;
  for (const char* p : paths) {
    const std::string name = "lib" + std::to_string(i++);
    qnLibDef::create(list, nm(name.c_str()), p, "", 0, nullptr, nullptr);
  }
  qnLibDefListRef::create(list, "inc with blank.defs");
  list->save();
  // Without this, the next get() would return the list in memory and the saved text would not be
  // parsed.
  list->destroy();
  Recorder rec;  // the libraries do not exist: warnings, not errors
  list = qnLibDefList::get("lib.defs", 'a');
  ASSERT_TRUE(list);
  ASSERT_EQ(list->getNumMembers(), std::size(paths) + 1);
  i = 0;
  for (const char* p : paths) {
    qnString s;
    static_cast<qnLibDef*>(list->getMember(i++))->getLibPath(s);
    EXPECT_STREQ(s, p);
  }
  qnString s;
  // The loop leaves i at 5, the index of the include after lib0 to lib4.
  static_cast<qnLibDefListRef*>(list->getMember(i))->getRefListPath(s);
  EXPECT_STREQ(s, "inc with blank.defs");
}

TEST_F(LibDefs, EachLoadProblemReachesTheObserverOrThrows) {
  // L exists so that the duplicate and libMode cases raise just their own warning, not one about a
  // bad path as well.
  makeLib("L");
  mkdir("adir.defs", 0700);
  // A value from the environment of the test run would make the variable case load differently.
  unsetenv("QN_LIBDEFS_UNSET");
  struct Case {
    const char* text;
    qnLibDefListWarningTypeEnum type;
  };
  // Each text must cause exactly one warning. All are written to case.defs, which is why "INCLUDE
  // case.defs" includes itself.
  const Case cases[] = {
      {"FROB x\n", qncUnknownStatementLibDefListWarningType},
      {"INCLUDE adir.defs\n", qncCannotReadLibDefListWarningType},
      {"INCLUDE /dev/zero\n", qncCannotReadLibDefListWarningType},  // would never end
      {"DEFINE onlyName\n", qncSyntaxLibDefListWarningType},
      {"DEFINE x \"open\n", qncSyntaxLibDefListWarningType},
      {"ASSIGN ghost writePath /x\n", qncSyntaxLibDefListWarningType},
      {"INCLUDE missing.defs\n", qncMissingIncludeLibDefListWarningType},
      {"INCLUDE case.defs\n", qncRecursiveIncludeLibDefListWarningType},
      {"DEFINE L L\nDEFINE L L\n", qncDuplicateLibLibDefListWarningType},
      {"DEFINE N notALib\n", qncBadLibPathLibDefListWarningType},
      {"DEFINE V $QN_LIBDEFS_UNSET/x\n", qncUndefinedVariableLibDefListWarningType},
      {"DEFINE L L\nASSIGN L libMode sideways\n", qncBadLibModeLibDefListWarningType},
  };
  for (const Case& c : cases) {
    write("case.defs", c.text);
    {
      // The inner block ends the Recorder before the second load below, which has to run without
      // observers.
      Recorder rec;
      qnLibDefList* list = qnLibDefList::get("case.defs", 'r');
      ASSERT_TRUE(list) << c.text;
      ASSERT_EQ(rec.seen.size(), 1u) << c.text;
      EXPECT_EQ(rec.seen[0].first, c.type) << c.text;
      // An unreadable file is reported for itself, without a line.
      if (c.type != qncCannotReadLibDefListWarningType) {
        EXPECT_EQ(rec.lists[0], list) << c.text;
        EXPECT_NE(rec.seen[0].second.find("line "), std::string::npos) << rec.seen[0].second;
      }
      list->destroy();
      // Drops a list the include may have left for these paths, so that the second load meets the
      // problem afresh. Mode 'w' does not read, which matters for the endless /dev/zero.
      for (const char* unreadable : {"adir.defs", "/dev/zero"}) {
        qnLibDefList::get(unreadable, 'w')->destroy();
      }
    }
    // Without observers only the two warning types load quietly.
    const bool warning =
        c.type == qncUnknownStatementLibDefListWarningType || c.type == qncRecursiveIncludeLibDefListWarningType;
    // Both ways out check the flag: a quiet load must be one of the two warning types, a throw
    // must be one of the others.
    try {
      qnLibDefList* list = qnLibDefList::get("case.defs", 'r');
      EXPECT_TRUE(warning) << c.text;
      ASSERT_TRUE(list);
      list->destroy();
    } catch (const qnDMError& e) {
      EXPECT_FALSE(warning) << c.text;
      EXPECT_EQ(e.getMsgId(), qncLibDefsLoad);
      // Holds for unreadable includes too: the exception names a line although the observer's
      // message need not.
      EXPECT_NE(std::string(e.getMsg()).find(", line "), std::string::npos) << e.getMsg();
    }
  }
}

// A name that is no legal library name is reported as such in every
// statement that names a library, not as a library the file does not define.
TEST_F(LibDefs, IllegalLibraryNamesAreReportedAsIllegal) {
  // The names contain a real tab character. An ASSIGN to an undefined library has the same warning
  // type, so only the message text tells the two apart.
  for (const char* text : {"DEFINE \"a\tb\" L\n", "ASSIGN \"a\tb\" writePath /x\n"}) {
    write("case.defs", text);
    Recorder rec;
    qnLibDefList* list = qnLibDefList::get("case.defs", 'r');
    ASSERT_TRUE(list) << text;
    ASSERT_EQ(rec.seen.size(), 1u) << text;
    EXPECT_EQ(rec.seen[0].first, qncSyntaxLibDefListWarningType) << text;
    EXPECT_NE(rec.seen[0].second.find("is not a legal library name"), std::string::npos) << rec.seen[0].second;
    list->destroy();
  }
}

TEST_F(LibDefs, ARefusedLoadLeavesNothingAndBadLinesAreKept) {
  // The incomplete DEFINE is what refuses the load; an unknown statement alone would load quietly.
  write("lib.defs", "# keep me\nDEFINE onlyName\nWHAT ever\n");
  EXPECT_THROW(qnLibDefList::get("lib.defs", 'r'), qnDMError);
  EXPECT_THROW(qnLibDefList::getTopList(), qnDMError);  // nothing was kept: it loads again
  Recorder rec;
  qnLibDefList* list = qnLibDefList::get("lib.defs", 'a');
  ASSERT_TRUE(list);
  EXPECT_EQ(list->getNumMembers(), 0u);
  // One warning for each bad line, though neither becomes a member.
  EXPECT_EQ(rec.seen.size(), 2u);
  list->save();
  EXPECT_EQ(read("lib.defs"), "# keep me\nDEFINE onlyName\nWHAT ever\n");
}

TEST_F(LibDefs, ListsAreOnePerFileAndWriteModeStartsEmpty) {
  makeLib("L");
  EXPECT_EQ(qnLibDefList::getTopList(), nullptr);
  EXPECT_EQ(qnLibDefList::get("lib.defs", 'r'), nullptr);
  write("lib.defs", "DEFINE L L\n");
  qnLibDefList* top = qnLibDefList::getTopList();
  ASSERT_TRUE(top);
  qnString p;
  top->getPath(p);
  EXPECT_EQ(std::string(p), dir + "/lib.defs");
  // Another spelling of the same file gives the same list.
  EXPECT_EQ(qnLibDefList::get((dir + "/./lib.defs").c_str(), 'a'), top);
  EXPECT_EQ(top->getNumMembers(), 1u);
  // Same object, now emptied, so pointers to the list stay good while its former members are gone.
  EXPECT_EQ(qnLibDefList::get("lib.defs", 'w'), top);
  EXPECT_EQ(top->getNumMembers(), 0u);
  EXPECT_EQ(read("lib.defs"), "DEFINE L L\n");  // nothing written before save
  // Only after the list is destroyed does the next get() read the file again and find L.
  top->destroy();
  top = qnLibDefList::get("lib.defs", 'r');
  ASSERT_TRUE(top);
  EXPECT_EQ(top->getNumMembers(), 1u);
  // Duplicates are refused when created through the interface.
  EXPECT_THROW(qnLibDef::create(top, nm("L"), "L", "", 0), qnError);
  // A line break would split a statement on save.
  qnDMAttrArray broken;
  broken.append(qnDMAttr("k", "two\nlines"));
  EXPECT_THROW(qnLibDef::create(top, nm("N1"), "a\nb", "", 0), qnError);
  EXPECT_THROW(qnLibDef::create(top, nm("N2"), "N2", "", 0, &broken), qnError);
  EXPECT_THROW(static_cast<qnLibDef*>(top->getMember(0))->setLibAttributes(broken), qnError);
  // Still only L: the refused calls left no half-made member behind.
  EXPECT_EQ(top->getNumMembers(), 1u);
  // The last argument is the member to insert before, so M comes ahead of L.
  qnLibDef::create(top, nm("M"), "M", "", 0, nullptr, top->getMember(0));
  qnString name;
  qnScalarName first;
  static_cast<qnLibDef*>(top->getMember(0))->getLibName(first);
  EXPECT_TRUE(first == nm("M"));
  top->getMember(0)->destroy();
  EXPECT_EQ(top->getNumMembers(), 1u);
  qnLibDefList::getDefaultFileName(name);
  EXPECT_STREQ(name, "lib.defs");
}

TEST_F(LibDefs, LibrariesOfTheTopLevelListOpenOnDemand) {
  makeLib("libs/T");
  // The library is on disk, but without a lib.defs nothing leads to it. This miss is not
  // remembered: the file written next is picked up by the same call.
  EXPECT_EQ(qnLib::findOrOpen(nm("T")), nullptr);
  write("lib.defs", "DEFINE T libs/T\nASSIGN T writePath /wp\n");
  qnLib* lib = qnLib::findOrOpen(nm("T"));
  ASSERT_TRUE(lib);
  EXPECT_EQ(qnLib::find(nm("T")), lib);
  // No libMode is assigned, so the library opens as shared.
  EXPECT_EQ(lib->getMode(), qncSharedLibMode);
  EXPECT_EQ(lib->getAccessLevel(), qncNoLibAccessLevel);
  qnString s;
  lib->getFullPath(s);
  EXPECT_EQ(std::string(s), dir + "/libs/T");
  lib->getWritePath(s);
  EXPECT_STREQ(s, "/wp");
  EXPECT_EQ(qnLib::findOrOpen(nm("T")), lib);
}
