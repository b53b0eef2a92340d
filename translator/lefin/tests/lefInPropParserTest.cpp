// The parsers of rules carried in LEF 5.8 properties, driven by a test
// grammar that uses every parse and print primitive:
//   RULE name VALUE v INT i KIND (ONE | TWO) [LIST v ...] [LAYERTYPE]
//   [LEF58TYPE] [NAMES n ... | PAIRS a b ...] ;
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "qnLefDefCore.h"
#include "lefInPropTestSupport.h"
#include "qnLefIn/lefInPropParser.h"

using namespace qnLefDef;

namespace {

// Drives the property statement parsers through a small test grammar and compares the outcome as
// text. TestParser reads one statement in parse() and writes it back in compose(); run() feeds a
// whole property to a processor and turns the stored statements, or the error, into one string.
// Most tests register a TestParser prototype, build a processor on that registry and compare
// run()'s string. The others work on the registry and the parser collection directly, or fill a
// TestParser by hand and print it.
const char kSyntax[] = "RULE name VALUE v INT i KIND {ONE | TWO} ... ;";

class TestParser : public LefLayerPropParser {
 public:
  explicit TestParser(LefPropProcessor* p, double minVersion = 0, const char* onlyLef58Type = nullptr)
      : LefLayerPropParser(p, "LEF58_TEST", kSyntax, minVersion), onlyLef58Type(onlyLef58Type) {}

  // The new parser gets the minimum version but not onlyLef58Type, which stays null, so
  // isCompatibleWithLef58Type() answers true for every type on a parser made here.
  LefPropParser* create(LefPropProcessor* p) const override { return new TestParser(p, minLefVersion); }

  // The calls follow the order of the words, so the optional parts are accepted just in the order
  // LIST, LAYERTYPE, LEF58TYPE, then NAMES or PAIRS. The returned name becomes the key under which
  // the statement is stored: RULE a is found again as "a".
  std::string parse() override {
    static const char* const kinds[] = {"ONE", "TWO"};
    static const char* const layerTypes[] = {"ROUTING", "CUT"};
    static const char* const lef58Types[] = {"MIMCAP", "TSV"};
    parseKeyword("RULE");
    name = parseName();
    parseKeyword("VALUE");
    value = parseValue();
    parseKeyword("INT");
    intValue = parseIntValue();
    parseKeyword("KIND");
    kind = parseKeywordChoice(kinds, 2);
    // The second argument 1 makes a keyword optional: when the next word is another one, the call
    // returns false and the word stays for the next test.
    if (parseKeyword("LIST", 1)) parseValues(list);
    if (parseKeyword("LAYERTYPE", 1)) checkLayerType(layerTypes, 2);
    if (parseKeyword("LEF58TYPE", 1)) checkLayerLef58Type(lef58Types, 2);
    // NAMES and PAIRS share the names vector and exclude each other. PAIRS x y z w puts x and z in
    // names, y and w in seconds.
    if (parseKeyword("NAMES", 1))
      parseNames(names);
    else if (parseKeyword("PAIRS", 1))
      parseNamePairs(names, seconds);
    return name;
  }

  // Zero and empty members drop out with their keywords, so a value of 0 prints no VALUE at all.
  // The layer checks and seconds have no printed form here, so a PAIRS statement does not print
  // back as it was read.
  void compose() override {
    static const char* const kinds[] = {"ONE", "TWO"};
    for (const std::string& w : lead) printString(w);
    printName("RULE", name);
    printValue("VALUE", value, 1);
    printIntValue("INT", intValue, 1);
    printKeyword("KIND", 1);
    // kind is an index into this second copy of the table, so its order must stay that of the one
    // in parse().
    printString(kinds[kind]);
    printKeyword("LIST", !list.empty());
    printValues(list);
    printNames("NAMES", names);
    if (count) printInt(count);
  }

  bool isCompatibleWithLef58Type(const std::string& t) const override { return !onlyLef58Type || t == onlyLef58Type; }

  std::string name;
  double value = 0;
  int intValue = 0;
  int kind = 0;
  int count = 0;
  std::vector<double> list;
  std::vector<std::string> names, seconds;
  std::vector<std::string> lead;  // words printed first, as they are
  const char* onlyLef58Type;
};

// The stored keys with each parser's value and list, or the error's id and
// text.
std::string run(LefPropProcessor& p, const std::string& value, const char* name = "LEF58_TEST") {
  return lefInTest::parsedProperty(p, name, value, [](const std::string& k, const LefPropParser* parser) {
    const auto* t = static_cast<const TestParser*>(parser);
    std::string out = k + "=" + std::to_string(t->value) + "," + std::to_string(t->intValue) + "," +
                      std::to_string(t->kind);
    for (double v : t->list) out += " L" + std::to_string(v);
    for (const std::string& n : t->names) out += " N" + n;
    for (const std::string& n : t->seconds) out += " S" + n;
    return out;
  });
}

const std::string P = "LAYER M1: PROPERTY LEF58_TEST";
const std::string S = std::string(". CORRECT SYNTAX: ") + kSyntax;

TEST(LefInPropParserTest, PropertyValuesParseIntoKeysOrFailWithTheirMessage) {
  struct Row {
    const char* value;
    std::string expected;
  };
  const std::string ok = "a=0.500000,3,1";
  // Words count from 1 with RULE as the first, so in RULE a VALUE 0 the refused 0 is word 4. The
  // statement number joins it when the property holds several statements. Numbers are read as far
  // as they go: 0.5x gives 0.5 and 3.9 gives the integer 3, while 2147483648, one above the
  // largest 32-bit int, is refused. A list ends at the first word that is no non-zero number, so
  // in LIST 0.1 0 0.2 the 0 is left over as word 11.
  const Row rows[] = {
      {"RULE a VALUE 0.5 INT 3 KIND TWO ;", ok},
      {"  RULE\ta\rVALUE  0.5 INT 3 KIND TWO;  \t", ok},
      {"RULE a # a comment ; with a semicolon\n VALUE 0.5 INT 3\nKIND TWO ; # tail", ok},
      {"RULE a VALUE +0.5 INT +3 KIND TWO ;", ok},
      {"RULE a VALUE 0.5x INT 3.9 KIND TWO ;", ok},
      {"RULE b VALUE 1 INT 1 KIND ONE ; RULE a VALUE 0.5 INT 3 KIND TWO ;", ok + " | b=1.000000,1,0"},
      {"RULE a VALUE 1 INT 1 KIND ONE ; RULE a VALUE 0.5 INT 3 KIND TWO ;", ok},
      {"RULE a VALUE 0.5 INT 3 KIND TWO LIST 0.1 0.2 ;", ok + " L0.100000 L0.200000"},
      {"RULE a VALUE 0.5 INT 3 KIND TWO LAYERTYPE NAMES x y ;", ok + " Nx Ny"},
      {"RULE a VALUE 0.5 INT 3 KIND TWO PAIRS x y z w ;", ok + " Nx Nz Sy Sw"},
      {"RULE a VALUE 0.5 INT 3 KIND TWO NAMES ;", "50202 " + P + ": The property statement ends unexpectedly" + S},
      {"RULE a VALUE 0.5 INT 3 KIND TWO", "50193 " + P + ": Property statement doesn't end with ';'."},
      {"RULE a VALUE 0.5 INT 3 KIND TWO ; x", "50193 " + P + ": Property statement doesn't end with ';'."},
      {"", "50194 " + P + ": Property contains no statements."},
      {" \t\r\n ", "50194 " + P + ": Property contains no statements."},
      {";", "50192 " + P + ": Property contains empty statement."},
      {"RULE a VALUE 0.5 INT 3 KIND TWO ; ;", "50192 " + P + ": Property contains empty statement."},
      {"RULE a VALUE 0.5 INT 3 KIND TWO LIST ;", "50202 " + P + ": The property statement ends unexpectedly" + S},
      {"RULE a VALUE 0.5 INT 3 KIND TWO LIST 0 ;", "50195 " + P + " (word 10): Property table contains no values" + S},
      {"RULE a VALUE 0.5 INT 3 KIND TWO LIST 0.1 0 0.2 ;",
       "50199 " + P + " (word 11): Unexpected token in the end of the statement: '0'" + S},
      {"RULE a VALUE 0 INT 3 KIND TWO ;",
       "50196 " + P + " (word 4): Wrong value '0', expecting non-zero double number" + S},
      {"RULE a VALUE nan INT 3 KIND TWO ;",
       "50196 " + P + " (word 4): Wrong value 'nan', expecting non-zero double number" + S},
      {"RULE a VALUE inf INT 3 KIND TWO ;",
       "50196 " + P + " (word 4): Wrong value 'inf', expecting non-zero double number" + S},
      {"RULE a VALUE 1e999 INT 3 KIND TWO ;",
       "50196 " + P + " (word 4): Wrong value '1e999', expecting non-zero double number" + S},
      {"RULE a VALUE 0x1p3 INT 3 KIND TWO ;",
       "50196 " + P + " (word 4): Wrong value '0x1p3', expecting non-zero double number" + S},
      {"RULE a VALUE 0.5 INT 0 KIND TWO ;",
       "50205 " + P + " (word 6): Wrong value '0', expecting non-zero integer number" + S},
      {"RULE a VALUE 0.5 INT 2147483648 KIND TWO ;",
       "50205 " + P + " (word 6): Wrong value '2147483648', expecting non-zero integer number" + S},
      {"RULE a VALUE 0.5 INT x KIND TWO ;",
       "50205 " + P + " (word 6): Wrong value 'x', expecting non-zero integer number" + S},
      {"RULE a VALU 0.5 INT 3 KIND TWO ;",
       "50197 " + P + " (word 3): Wrong value 'VALU', expecting keyword VALUE" + S},
      {"RULE a VALUE 0.5 INT 3 KIND THREE ;",
       "50198 " + P + " (word 8): Wrong value 'THREE', expecting on of keyword ONE, TWO" + S},
      {"RULE a VALUE 0.5 INT 3 KIND TWO NAMES x ; RULE b VALUE 1 INT 1 KIND ONE EXTRA ;",
       "50199 " + P + " (statement 2, word 9): Unexpected token in the end of the statement: 'EXTRA'" + S},
      {"RULE a VALUE 0.5 INT 3 KIND TWO ; RULE b VALU 1 INT 1 KIND ONE ; RULE c VALUE 1 INT 1 KIND ONE ;",
       "50197 " + P + " (statement 2, word 3): Wrong value 'VALU', expecting keyword VALUE" + S},
      {"RULE a VALUE 0.5 INT 3 KIND TWO ; RULE b VALUE 1 INT 1 KIND ONE ; RULE c VALUE 1 INT 1 ;",
       "50202 " + P + " (statement 3): The property statement ends unexpectedly" + S},
      {"RULE a VALUE 0.5 INT 3 KIND TWO PAIRS x y z ;",
       "50202 " + P + ": The property statement ends unexpectedly" + S},
      {"RULE a VALUE 0.5 INT 3 KIND TWO LEF58TYPE ;",
       "50207 " + P + ": Wrong layer LEF58_TYPE '', the property can be defined only for next layer types: MIMCAP, "
       "TSV."},
      // A format sequence in a name stays text.
      {"RULE a VALUE %s INT 3 KIND TWO ;",
       "50196 " + P + " (word 4): Wrong value '%s', expecting non-zero double number" + S},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.value);
    // Each row gets its own registry and processor, since a processor keeps its statements and a
    // key left by one row would show in the next one's string.
    LefPropParserDefsColl defs;
    defs.set(new TestParser(nullptr));
    LefLayerPropsProcessor p(defs, "M1", "ROUTING", "", 5.8);
    EXPECT_EQ(run(p, r.value), r.expected);
  }
}

TEST(LefInPropParserTest, TheLayerTypeCheckNamesTheLayersTypeAndTheAllowedOnes) {
  LefPropParserDefsColl defs;
  defs.set(new TestParser(nullptr));
  // MASTERSLICE is not among the allowed layer types while MIMCAP is an allowed LEF58 type, so the
  // first statement stops at LAYERTYPE and the second, which asks only for LEF58TYPE, is stored.
  LefLayerPropsProcessor p(defs, "V1", "MASTERSLICE", "MIMCAP", 5.8);
  EXPECT_EQ(run(p, "RULE a VALUE 0.5 INT 3 KIND TWO LAYERTYPE LEF58TYPE ;"),
            "50200 LAYER V1: PROPERTY LEF58_TEST: Wrong layer type 'MASTERSLICE', the property can be defined only "
            "for next layer types: ROUTING, CUT.");
  EXPECT_EQ(run(p, "RULE a VALUE 0.5 INT 3 KIND TWO LEF58TYPE ;"), "a=0.500000,3,1");
}

TEST(LefInPropParserTest, AFailedPropertyKeepsWhatWasStoredAndCountsItsParsedStatements) {
  LefPropParserDefsColl defs;
  defs.set(new TestParser(nullptr));
  LefLayerPropsProcessor p(defs, "M1", "ROUTING", "", 5.8);
  EXPECT_EQ(run(p, "RULE a VALUE 0.5 INT 3 KIND TWO ;"), "a=0.500000,3,1");
  // The count runs on over the properties of one processor: 1 here, then 1 + 2 = 3, because a and
  // b are parsed before the unfinished x refuses the property, and 3 + 2 = 5 at the end.
  EXPECT_EQ(p.getStatementId(), 1);
  EXPECT_EQ(run(p, "RULE a VALUE 1 INT 1 KIND ONE ; RULE b VALUE 1 INT 1 KIND ONE ; x"),
            "50193 " + P + ": Property statement doesn't end with ';'.");
  EXPECT_EQ(p.getStatementId(), 3);
  // A refused property stores none of its statements: the old a keeps 0.5 although a new a with 1
  // had been parsed, and b is absent.
  EXPECT_EQ(static_cast<const TestParser*>(p.getParser("a"))->value, 0.5);
  EXPECT_EQ(p.getParser("b"), nullptr);
  EXPECT_EQ(run(p, "RULE c VALUE 2 INT 2 KIND ONE ; RULE a VALUE 1 INT 1 KIND ONE ;"),
            "a=1.000000,1,0 | c=2.000000,2,0");
  EXPECT_EQ(p.getStatementId(), 5);
}

TEST(LefInPropParserTest, ThePrototypeIsFoundByNameVersionAndLef58Type) {
  struct Row {
    const char* what;
    const char* name;
    double minVersion;
    double fileVersion;
    const char* onlyLef58Type;
    const char* layerLef58Type;
    bool taken;
  };
  // A file of unknown version, given as 0, passes the version condition: a minimum of 5.8 refuses
  // 5.7 but accepts 5.8 and 0.
  const Row rows[] = {
      {"registered name", "LEF58_TEST", 0, 5.7, nullptr, "", true},
      {"another name", "LEF57_SPACING", 0, 5.8, nullptr, "", false},
      {"a name compared in full", "LEF58_TES", 0, 5.8, nullptr, "", false},
      {"file version below the minimum", "LEF58_TEST", 5.8, 5.7, nullptr, "", false},
      {"file version at the minimum", "LEF58_TEST", 5.8, 5.8, nullptr, "", true},
      {"file version unknown", "LEF58_TEST", 5.8, 0, nullptr, "", true},
      {"incompatible LEF58 type", "LEF58_TEST", 0, 5.8, "MIMCAP", "TSV", false},
      {"compatible LEF58 type", "LEF58_TEST", 0, 5.8, "MIMCAP", "MIMCAP", true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    LefPropParserDefsColl defs;
    defs.set(new TestParser(nullptr, r.minVersion, r.onlyLef58Type));
    LefLayerPropsProcessor p(defs, "M1", "ROUTING", r.layerLef58Type, r.fileVersion);
    EXPECT_EQ(run(p, "RULE a VALUE 1 INT 1 KIND ONE ;", r.name) != "not taken", r.taken);
  }
}

TEST(LefInPropParserTest, ThePlainProcessorPrefixesWithThePropertyAlone) {
  LefPropParserDefsColl defs;
  defs.set(new TestParser(nullptr));
  LefPropProcessor p(defs, 5.8);
  EXPECT_EQ(run(p, "RULE a VALUE 0 INT 3 KIND TWO ;"),
            "50196 PROPERTY LEF58_TEST (word 4): Wrong value '0', expecting non-zero double number" + S);
}

TEST(LefInPropParserTest, RegistryAndCollectionKeepOrderAndOwnership) {
  LefPropParserDefsColl defs;
  // Two prototypes may share a property name. The registry must hand back these very pointers, not
  // copies, in the order of registration; nothing is deleted here because set() takes them over.
  auto* first = new TestParser(nullptr, 0, "MIMCAP");
  auto* second = new TestParser(nullptr);
  defs.set(first);
  defs.set(second);
  std::vector<const LefPropParser*> found;
  defs.get("LEF58_TEST", found);
  EXPECT_EQ(found, (std::vector<const LefPropParser*>{first, second}));
  EXPECT_EQ(defs.size(), 2u);

  LefPropParsersColl coll, other;
  auto* a = new TestParser(nullptr);
  coll.set("WIDTH", a);
  coll.set("WIDTH", a);  // the same parser again stays alive
  EXPECT_EQ(coll.get("WIDTH"), a);
  coll.set("WIDTHTABLE", new TestParser(nullptr));
  coll.set("SPAN", new TestParser(nullptr));
  coll.set(new TestParser(nullptr));  // under its property name
  other.set("WIDTH", new TestParser(nullptr));
  other.set("ZED", new TestParser(nullptr));
  // Merging moves the parsers over and empties the source. Both collections hold WIDTH, and the
  // incoming parser wins.
  coll.merge(other);
  EXPECT_EQ(other.size(), 0u);
  // Only the address is compared: a has been replaced and must not be dereferenced from here on.
  // The incoming parser was allocated while a was alive, so it cannot have a's address.
  EXPECT_NE(coll.get("WIDTH"), a);
  std::vector<std::string> keys;
  // getArray() takes its text as a prefix, which brings in WIDTHTABLE, while get() needs the whole
  // key, so WIDT finds nothing below.
  coll.getArray("WIDTH", keys);
  EXPECT_EQ(keys, (std::vector<std::string>{"WIDTH", "WIDTHTABLE"}));
  keys.clear();
  coll.getArray("", keys);
  EXPECT_EQ(keys, (std::vector<std::string>{"LEF58_TEST", "SPAN", "WIDTH", "WIDTHTABLE", "ZED"}));
  EXPECT_EQ(coll.get("WIDT"), nullptr);
}

TEST(LefInPropParserTest, PrintJoinsTheComposedWordsInTheCLocaleFormats) {
  struct Row {
    double value;
    int intValue;
    std::vector<double> list;
    std::vector<std::string> names;
    int count;
    const char* expected;
    std::vector<std::string> lead = {};
  };
  // Numbers print with six significant digits as %g does: 1234567 becomes 1.23457e+06 and 0.00005
  // becomes 5e-05. The second row has an integer of 0 and loses INT, the third a value of 0 and
  // loses VALUE.
  const Row rows[] = {
      {0.1, 3, {}, {}, 0, "RULE r VALUE 0.1 INT 3 KIND TWO"},
      {0.00005, 0, {}, {}, 0, "RULE r VALUE 5e-05 KIND TWO"},
      {0, -2, {1234567, 0.5}, {"x", "y"}, 7, "RULE r INT -2 KIND TWO LIST 1.23457e+06 0.5 NAMES x y 7"},
      // An empty word is joined like any other, the first one too.
      {0.1, 3, {}, {}, 0, " RULE r VALUE 0.1 INT 3 KIND TWO", {""}},
  };
  // A decimal comma locale must not reach the written text.
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  // Copied at once, because the string setlocale() returns may be overwritten by its next call.
  const std::string saved = old ? old : "C";
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  for (const Row& r : rows) {
    SCOPED_TRACE(r.expected);
    TestParser t(nullptr);
    t.name = "r";
    t.value = r.value;
    t.intValue = r.intValue;
    t.kind = 1;
    t.list = r.list;
    t.names = r.names;
    t.count = r.count;
    t.lead = r.lead;
    EXPECT_EQ(t.print(), r.expected);
    EXPECT_EQ(t.print(), r.expected);  // printing again starts afresh
  }
  // The locale belongs to the whole process, so later tests would inherit it. The loop uses
  // EXPECT, not ASSERT, so a failed row still gets here.
  std::setlocale(LC_NUMERIC, saved.c_str());
}

}  // namespace
