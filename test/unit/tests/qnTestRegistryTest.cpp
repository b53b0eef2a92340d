// The registry, groups, name patterns and the selection of the command line.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qnKitTestSupport.h"

using namespace qnKitTest;
using Quillon_4::qnArray;
using Quillon_4::qnString;

namespace {

// Lists the groups in registry order, which is creation order until something sorts them.
std::vector<std::string> groupNames() {
  std::vector<std::string> names;
  for (unsigned i = 0; i < qnUnitTest::numGroups; ++i)
    names.push_back(static_cast<const char*>(qnUnitTest::getTestGroup(i)->getName()));
  return names;
}

// An unknown group gives an empty list, the same as a group without tests.
std::vector<std::string> membersOf(const char* group) {
  std::vector<std::string> names;
  qnTestGroup* g = qnUnitTest::findGroup(group);
  for (unsigned i = 0; g && i < g->getNumTests(); ++i)
    names.push_back(static_cast<const char*>(g->getTest(i)->getName()));
  return names;
}

std::vector<std::string> texts(const qnArray<qnString>& names) {
  std::vector<std::string> out;
  for (const qnString& n : names) out.push_back(static_cast<const char*>(n));
  return out;
}

}  // namespace

TEST(Registry, ConstructorsSplitGroupListsAtSingleBlanks) {
  struct Row {
    const char* groups;  // null: the name-only constructor
    const char* dirArg;  // null: the two-argument constructor
    std::vector<std::string> groupsMade;
    const char* testDirName;
  };
  // Every blank ends a name, so two in a row or one at the end yield an empty group name: "lef "
  // makes "lef" and "". An empty list makes no group at all. The first name is also the test
  // directory, unless a third argument such as "data" replaces it.
  const Row rows[] = {
      {"lef def", nullptr, {"lef", "def"}, "lef"},
      {"lef  def", nullptr, {"lef", "", "def"}, "lef"},
      {"lef ", nullptr, {"lef", ""}, "lef"},
      {"single", nullptr, {"single"}, "single"},
      {"", nullptr, {}, ""},
      {nullptr, nullptr, {}, ""},
      {"lef def", "data", {"lef", "def"}, "data"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.groups ? row.groups : "(no groups)");
    // Made anew for each row and before the test, because the checks below count on a registry
    // that holds just this one test. Being declared first, it is also destroyed after the test.
    KitState state;
    std::unique_ptr<ScriptedTest> t(!row.groups  ? new ScriptedTest("t")
                                    : row.dirArg ? new ScriptedTest("t", row.groups, row.dirArg)
                                                 : new ScriptedTest("t", row.groups));
    EXPECT_EQ(groupNames(), row.groupsMade);
    for (const std::string& g : row.groupsMade) EXPECT_EQ(membersOf(g.c_str()), std::vector<std::string>{"t"});
    EXPECT_EQ(t->getTestDirName(), row.testDirName);
    EXPECT_EQ(t->getPassed(), 1);
    EXPECT_TRUE(t->getRefDir().isEmpty());
    EXPECT_TRUE(t->getDefaultFilter().isEmpty());
    EXPECT_EQ(qnUnitTest::numTests, 1u);
    EXPECT_EQ(qnUnitTest::getTest(0), t.get());
  }
}

TEST(Registry, ArraysStartAt64And32And64ThenDouble) {
  KitState state;
  std::vector<std::unique_ptr<ScriptedTest>> all;
  std::vector<unsigned> testSizes, groupSizes;
  // The remainder by 33 gives the names g00 to g32, which with "shared" makes 34 groups. Test 31
  // brings g31 and so the 33rd group.
  for (unsigned i = 0; i < 130; ++i) {
    qnString name;
    name.format("t%03u", i);
    qnString group;
    group.format("g%02u", i % 33);
    // Every test is also in one shared group.
    all.emplace_back(new ScriptedTest(name, "shared " + group));
    testSizes.push_back(qnUnitTest::testArraySize);
    groupSizes.push_back(qnUnitTest::groupArraySize);
  }
  EXPECT_EQ(testSizes[0], 64u);
  EXPECT_EQ(testSizes[63], 64u);
  // The array grows when a test no longer fits: the 65th, at index 64, takes it to 128 and the
  // 129th to 256.
  EXPECT_EQ(testSizes[64], 128u);
  EXPECT_EQ(testSizes[128], 256u);
  EXPECT_EQ(groupSizes[0], 32u);   // "shared" and "g00"
  EXPECT_EQ(groupSizes[30], 32u);  // 32 groups
  EXPECT_EQ(groupSizes[31], 64u);  // the 33rd
  EXPECT_EQ(qnUnitTest::numGroups, 34u);
  EXPECT_EQ(qnUnitTest::findGroup("shared")->getNumTests(), 130u);
  // Pointers and their order have to survive both doublings.
  for (unsigned i = 0; i < 130; ++i) EXPECT_EQ(qnUnitTest::getTest(i), all[i].get());
}

TEST(Registry, FindGetTestAndGroupsByExactName) {
  KitState state;
  // The registration order fixes the indexes used below: alpha 0, dup 1, beta 2. The blank in "g
  // h" separates two groups, so no group has that whole name.
  ScriptedTest a("alpha", "g"), dup("alpha"), b("beta", "g h");
  EXPECT_EQ(qnUnitTest::find("alpha"), &a);  // the first of two equal names
  EXPECT_EQ(qnUnitTest::find("alph"), nullptr);
  EXPECT_EQ(qnUnitTest::find("alpha "), nullptr);
  EXPECT_TRUE(qnUnitTest::isTest("beta"));
  EXPECT_FALSE(qnUnitTest::isTest("Beta"));
  EXPECT_EQ(qnUnitTest::getTest(2), &b);
  EXPECT_EQ(qnUnitTest::getTest(3), nullptr);
  EXPECT_TRUE(qnUnitTest::isGroup("h"));
  EXPECT_FALSE(qnUnitTest::isGroup("g h"));
  EXPECT_EQ(qnUnitTest::getTestGroup(2), nullptr);
  // Group "g" holds alpha and beta only, so index 2 is past its end and gives null, as it does for
  // the registry's own lists.
  EXPECT_EQ(qnUnitTest::findGroup("g")->getTest(2), nullptr);
  EXPECT_EQ(qnUnitTest::getGroup("g"), qnUnitTest::findGroup("g"));
  // Unlike findGroup, getGroup creates a group it does not find. The new one is empty and goes
  // behind "g" and "h", at index 2.
  qnTestGroup* made = qnUnitTest::getGroup("new");
  EXPECT_EQ(made->getNumTests(), 0u);
  EXPECT_EQ(qnUnitTest::getTestGroup(2), made);
}

TEST(Registry, SortingIsByteWise) {
  KitState state;
  ScriptedTest b("b", "z a"), upper("B", "a"), a1("a1", "_g"), under("_x", "a"), a("a", "z");
  qnUnitTest::sortTests();
  std::vector<std::string> registry;
  for (unsigned i = 0; i < qnUnitTest::numTests; ++i)
    registry.push_back(static_cast<const char*>(qnUnitTest::getTest(i)->getName()));
  // Capitals come before the underscore and that before small letters, and a name comes before a
  // longer one that starts with it: "a" before "a1".
  const std::vector<std::string> sorted{"B", "_x", "a", "a1", "b"};
  EXPECT_EQ(registry, sorted);

  qnArray<qnString> names;
  // This entry must be gone from the result, since getTestNames replaces the content of the array.
  names.append("left over");
  qnUnitTest::getTestNames(names);
  EXPECT_EQ(texts(names), sorted);
  qnUnitTest::getTestGroupNames(names);
  EXPECT_EQ(texts(names), (std::vector<std::string>{"_g", "a", "z"}));

  qnTestGroup* g = qnUnitTest::findGroup("a");
  // Sorting the registry leaves the member list of a group in registration order; the group has to
  // be sorted by itself.
  EXPECT_EQ(membersOf("a"), (std::vector<std::string>{"b", "B", "_x"}));
  g->sortTests();
  EXPECT_EQ(membersOf("a"), (std::vector<std::string>{"B", "_x", "b"}));

  // While the selection is empty, getTestNames lists the whole registry. Once it has entries, only
  // those are listed, sorted and with duplicates kept.
  qnUnitTest::selectedTests.append(&b);
  qnUnitTest::selectedTests.append(&upper);
  qnUnitTest::selectedTests.append(&b);
  qnUnitTest::getTestNames(names);
  EXPECT_EQ(texts(names), (std::vector<std::string>{"B", "b", "b"}));
  qnUnitTest::sortSelectedTests();
  EXPECT_EQ(namesOf(qnUnitTest::selectedTests), (std::vector<std::string>{"B", "b", "b"}));

  // Writable arrays, because sortStrings takes char pointers and string literals are const. A
  // count of zero must be accepted too.
  char s1[] = "b", s2[] = "B", s3[] = "_x", s4[] = "a1", s5[] = "a";
  char* items[] = {s1, s2, s3, s4, s5};
  qnUnitTest::sortStrings(items, 5);
  EXPECT_EQ(std::vector<std::string>(items, items + 5), sorted);
  qnUnitTest::sortStrings(items, 0);
}

TEST(Registry, NameMatch) {
  struct Row {
    const char* pattern;
    const char* name;
    bool match;
  };
  // A '?' takes one character if there is one and may match nothing only at the end of the name.
  // So "?b" fails on "b": the '?' takes the 'b' and the pattern's own 'b' is left over. The whole
  // name must be used up, which is why "LEF_techRefTech" fails after the 'T'.
  const Row rows[] = {
      {"LEF_*", "LEF_antenna", true},
      {"LEF_*", "LEF_", true},
      {"LEF_*", "LEF", false},
      {"LEF_techRef?", "LEF_techRef", true},  // '?' at the end of the name matches nothing
      {"LEF_techRef?", "LEF_techRefX", true},
      {"LEF_techRef?", "LEF_techRefTech", false},
      {"LEF_\\*", "LEF_*", true},
      {"LEF_\\*", "LEF_antenna", false},
      {"a\\", "a", true},  // a '\' that ends the pattern needs the end of the name
      {"a\\", "ab", false},
      {"a\\?", "a?", true},
      {"a\\?", "ab", false},
      {"a\\\\", "a\\", true},
      {"*", "", true},
      {"*", "anything", true},
      {"**x", "abx", true},
      {"*x*", "axb", true},
      {"*x*", "ab", false},
      {"a*b*c", "aXbYc", true},
      {"a*b*c", "aXbY", false},
      {"a*?", "a", true},
      {"?", "", true},
      {"??", "a", true},
      {"?b", "b", false},
      {"", "", true},
      {"", "a", false},
      {"abc", "abc", true},
      {"abc", "Abc", false},
      {"abc", "abcd", false},
      {"abcd", "abc", false},
  };
  for (const Row& row : rows)
    EXPECT_EQ(qnUnitTest::nameMatch(row.pattern, row.name), row.match) << row.pattern << " / " << row.name;
}

TEST(Registry, AnExactNameIsNeverAPattern) {
  KitState state;
  ScriptedTest star("LEF_*"), a("LEF_a"), q("x?"), xy("xy"), xz("xz");
  qnTestArray array;
  // A test of exactly this name exists, so the text is not tried as a pattern and LEF_a stays out.
  qnUnitTest::addTests("LEF_*", array);
  qnUnitTest::addTests("x?", array);
  EXPECT_EQ(namesOf(array), (std::vector<std::string>{"LEF_*", "x?"}));
  // No test is called "x*", so it works as a pattern. Adding does not look for duplicates, hence
  // the second "x?".
  qnUnitTest::addTests("x*", array);  // registry order
  qnUnitTest::addTests("nothing*", array);
  EXPECT_EQ(namesOf(array), (std::vector<std::string>{"LEF_*", "x?", "x?", "xy", "xz"}));
  qnUnitTest::removeTests("x?", array);  // exact: its first occurrence only
  EXPECT_EQ(namesOf(array), (std::vector<std::string>{"LEF_*", "x?", "xy", "xz"}));
  // A pattern removes every match, where an exact name removes one occurrence.
  qnUnitTest::removeTests("x*", array);
  EXPECT_EQ(namesOf(array), (std::vector<std::string>{"LEF_*"}));
  qnUnitTest::removeTests("LEF_a", array);  // not in the array: nothing
  qnUnitTest::removeTests("zzz", array);
  EXPECT_EQ(namesOf(array), (std::vector<std::string>{"LEF_*"}));
}

TEST(Selection, CommandLineOptionsBuildTheSelection) {
  struct Row {
    std::vector<std::string> args;
    std::vector<std::string> selected;
  };
  // Groups are added first, then tests, and exclusions act on the result: g1 gives t2 and t1,
  // "-test t2" adds a second t2, and "-exclude t2" drops the first. With neither a group nor a
  // test option the whole registry is the start, but a name that matches nothing gives an empty
  // selection. The start and stop options sort first, so "-startAfter t2" leaves t3 and not t1. An
  // unknown start name leaves nothing, an unknown stop name everything.
  const Row rows[] = {
      {{}, {"t2", "t3", "t1"}},  // registry order, unsorted
      {{"-test", "t1 t1"}, {"t1", "t1"}},
      {{"-test", "t*"}, {"t2", "t3", "t1"}},
      {{"-test", "nothing"}, {}},
      {{"-testGroup", "g1", "-test", "t2"}, {"t2", "t1", "t2"}},
      {{"-testGroup", "g1", "-test", "t2", "-exclude", "t2"}, {"t1", "t2"}},
      {{"-exclude", "t2"}, {"t3", "t1"}},
      {{"-exclude", "t?"}, {}},
      {{"-excludeGroup", "g2"}, {"t1"}},
      {{"-testGroup", "g2", "-excludeGroup", "g1"}, {"t3"}},
      {{"-testGroup", "nosuch"}, {}},
      {{"-testGroup", "nosuch g2"}, {"t2", "t3"}},
      {{"-testGroup", "t*"}, {}},  // groups take no patterns
      {{"-startAfter", "t2"}, {"t3"}},
      {{"-startAfter", "t3"}, {}},
      {{"-startAfter", "nosuch"}, {}},
      {{"-startAfter", "t*"}, {}},
      {{"-stopAfter", "t2"}, {"t1", "t2"}},
      {{"-stopAfter", "nosuch"}, {"t1", "t2", "t3"}},
      {{"-startAfter", "t1", "-stopAfter", "t2"}, {"t2"}},
      {{"-test", "t3 t1 t3", "-startAfter", "t1"}, {"t3", "t3"}},
  };
  for (const Row& row : rows) {
    std::string joined;
    for (const std::string& a : row.args) joined += a + " ";
    SCOPED_TRACE(joined);
    KitState state;
    // Registered out of name order on purpose, so that the rows show which options sort.
    ScriptedTest t2("t2", "g1 g2"), t3("t3", "g2"), t1("t1", "g1");
    qnTestApp<qnTestOptions> app("selection");
    // The program name takes argument 0, ahead of the options.
    std::vector<std::string> words{"prog"};
    words.insert(words.end(), row.args.begin(), row.args.end());
    qnUtilTest::Argv argv(words);
    app.options.parse(argv.argc(), argv.argv(), 0);
    app.setSelectedTestList();
    EXPECT_EQ(namesOf(qnUnitTest::selectedTests), row.selected);
  }
}

TEST(Selection, FreshArrayOfRegistrySizeOrNone) {
  KitState state;
  qnTestApp<qnTestOptions> app("selection");
  qnUtilTest::Argv argv{"prog", "-test", "x"};
  app.options.parse(argv.argc(), argv.argv(), 0);
  // A stale entry that setSelectedTestList has to drop; with no tests registered, the new array
  // has size 0.
  qnUnitTest::selectedTests.append(nullptr);
  app.setSelectedTestList();
  EXPECT_EQ(qnUnitTest::selectedTests.getNumElements(), 0u);
  EXPECT_EQ(qnUnitTest::selectedTests.getSize(), 0u);

  ScriptedTest a("a"), b("b"), c("c");
  // The options parsed above still apply. "x" matches none of the three tests, yet the array gets
  // room for 3: its size follows the registry, not the number selected.
  app.setSelectedTestList();
  EXPECT_EQ(qnUnitTest::selectedTests.getSize(), 3u);
  EXPECT_EQ(qnUnitTest::selectedTests.getNumElements(), 0u);
}
