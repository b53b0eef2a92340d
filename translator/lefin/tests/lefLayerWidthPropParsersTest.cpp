// The grammars of LEF58_WIDTH, LEF58_WIDTHTABLE and LEF58_SPANLENGTHTABLE:
// the key each statement is kept under with its fields, the exact message of
// each refusal, the composed text, and that a composed text parses back to
// the same fields; the import registers the three prototypes.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "lefDefTestSupport.h"
#include "lefInPropTestSupport.h"
#include "qnLefDefCore.h"
#include "qnLefIn.h"

using namespace qnLefDef;

namespace {

// With "%g" a number keeps at most six significant digits and no trailing zeros: 0.05 gives "0.05"
// and 0 gives "0". Two values that differ only beyond the sixth digit therefore compare equal in
// these tests. The longest such text is well below 32 characters.
std::string num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// The space comes before each value, so the result can follow a label directly: {0.1, 0.2} gives "
// 0.1 0.2". An empty list adds nothing, which is why an unfilled width table reads "widths wrong 0
// orthogonal 0".
std::string nums(const std::vector<double>& values) {
  std::string out;
  for (double v : values) out += " " + num(v);
  return out;
}

// The fields of a parsed or filled parser, by its class.
std::string fields(const LefPropParser* p) {
  // The casts find the class at run time, null for a mismatch. A null argument fails every cast
  // too and ends at the last return.
  if (const auto* w = dynamic_cast<const LefLayerWidthPropParser*>(p))
    return "width " + num(w->width) + " wrong " + std::to_string(w->wrongDirection);
  if (const auto* t = dynamic_cast<const LefLayerWidthTablePropParser*>(p))
    return "widths" + nums(t->widths) + " wrong " + std::to_string(t->wrongDirection) + " orthogonal " +
           std::to_string(t->orthogonal);
  // Here the orthogonal field is a length, not the 0 or 1 flag of the width table, so it goes
  // through num. A 0 means the word was absent; the grammar refuses "ORTHOGONAL 0", so the two
  // cannot be confused.
  if (const auto* s = dynamic_cast<const LefLayerSpanTablePropParser*>(p))
    return "spans" + nums(s->spanLengths) + " wrong " + std::to_string(s->wrongDirection) + " orthogonal " +
           num(s->orthogonalLength) + " except " + num(s->exceptOtherSpan);
  // A further parser class needs its own branch above: two parsers that both end here give equal
  // texts, and the comparison after parsing back would no longer tell them apart.
  return "unknown parser";
}

// "<key>: <fields>" per stored statement, or the error's id and text.
std::string parsed(LefPropProcessor& p, const char* name, const std::string& value) {
  // The key is put before the fields so that a row also checks under which key the statement was
  // stored, including the WRONGDIRECTION suffix.
  return lefInTest::parsedProperty(p, name, value, [](const std::string& k, const LefPropParser* parser) {
    return k + ": " + fields(parser);
  });
}

// The import's own registry, so the tests read what a run would.
class Registry {
 public:
  // Constructing the importer is enough to fill its prototype list; no import has to run.
  Registry() : in(out.adapter) {}
  // The reference points into the importer held here, so it is valid only while the Registry
  // lives.
  const LefPropParserDefsColl& defs() const { return in.propParserDefs; }

 private:
  // Must stay declared before the importer: members are built in this order, and the importer's
  // constructor is given the adapter.
  lefDefTest::CapturedAdapter out;
  LefIn in;
};

// The three syntax tails start with a full stop because the message before them has none. They end
// the messages about the words of a statement; refusals over the layer type or its combination
// with WRONGDIRECTION (50191, 50200, 50201) come without them.
const char kWidthSyntax[] = ". CORRECT SYNTAX: WIDTH minWidth [WRONGDIRECTION] ;";
const char kTableSyntax[] = ". CORRECT SYNTAX: WIDTHTABLE {width} ... [WRONGDIRECTION] [ORTHOGONAL] ;";
const char kSpanSyntax[] =
    ". CORRECT SYNTAX: SPANLENGTHTABLE {spanLength} ... [WRONGDIRECTION] [ORTHOGONAL length] [EXCEPTOTHERSPAN "
    "otherSpanLength] ;";

}  // namespace

TEST(LefLayerWidthPropParsersTest, EachStatementGivesItsKeyOrItsExactError) {
  struct Row {
    const char* property;
    const char* layerType;
    const char* value;
    // A string, not a pointer like the others, because most refusals are joined from a prefix, a
    // message and a syntax tail.
    std::string expected;
  };
  // The layer name in these prefixes must match the one given to the processor below.
  const std::string W = "LAYER M1: PROPERTY LEF58_WIDTH";
  const std::string T = "LAYER M1: PROPERTY LEF58_WIDTHTABLE";
  const std::string S = "LAYER M1: PROPERTY LEF58_SPANLENGTHTABLE";
  // WRONGDIRECTION is part of the key, ORTHOGONAL is not: two width tables differing in
  // WRONGDIRECTION are both kept, while "WIDTH 0.4 ; WIDTH 0.5 ;" leaves only 0.5. Modifiers have
  // a fixed order, so a WRONGDIRECTION after ORTHOGONAL is a surplus token. Words count from 1
  // with the keyword: in "WIDTH 0.05 FOO ;" FOO is word 3.
  const Row rows[] = {
      {"LEF58_WIDTH", "ROUTING", "WIDTH 0.05 WRONGDIRECTION ;", "LEF58_WIDTH WRONGDIRECTION: width 0.05 wrong 1"},
      {"LEF58_WIDTH", "MASTERSLICE", "WIDTH 0.4 ;", "LEF58_WIDTH: width 0.4 wrong 0"},
      {"LEF58_WIDTH", "MASTERSLICE", "WIDTH 0.4 ; WIDTH 0.5 ;", "LEF58_WIDTH: width 0.5 wrong 0"},
      {"LEF58_WIDTH", "ROUTING", "WIDTH 0.05 ;",
       "50191 " + W +
           ": Routing layer LEF58_WIDTH property cannot be defined without WRONGDIRECTION modifier. The property "
           "statement will be ignored."},
      {"LEF58_WIDTH", "MASTERSLICE", "WIDTH 0.05 WRONGDIRECTION ;",
       "50201 " + W + ": The property cannot have WRONGDIRECTION option active for MASTERSLICE type layers."},
      {"LEF58_WIDTH", "CUT", "WIDTH 0.05 WRONGDIRECTION ;",
       "50200 " + W + ": Wrong layer type 'CUT', the property can be defined only for next layer types: MASTERSLICE, "
                      "ROUTING."},
      {"LEF58_WIDTH", "ROUTING", "WIDTH 0.05 FOO ;",
       "50197 " + W + " (word 3): Wrong value 'FOO', expecting keyword WRONGDIRECTION" + kWidthSyntax},
      {"LEF58_WIDTH", "ROUTING", "MINWIDTH 0.05 WRONGDIRECTION ;",
       "50197 " + W + " (word 1): Wrong value 'MINWIDTH', expecting keyword WIDTH" + kWidthSyntax},
      {"LEF58_WIDTH", "MASTERSLICE", "WIDTH 0 ;",
       "50196 " + W + " (word 2): Wrong value '0', expecting non-zero double number" + kWidthSyntax},
      {"LEF58_WIDTH", "ROUTING", "WIDTH ;", "50202 " + W + ": The property statement ends unexpectedly" + kWidthSyntax},
      {"LEF58_WIDTH", "ROUTING", "WIDTH 0.05 WRONGDIRECTION WRONGDIRECTION ;",
       "50199 " + W + " (word 4): Unexpected token in the end of the statement: 'WRONGDIRECTION'" + kWidthSyntax},
      {"LEF58_WIDTHTABLE", "ROUTING", "WIDTHTABLE 0.1 0.2 ;", "LEF58_WIDTHTABLE: widths 0.1 0.2 wrong 0 orthogonal 0"},
      {"LEF58_WIDTHTABLE", "ROUTING", "WIDTHTABLE 0.1 ORTHOGONAL ;",
       "LEF58_WIDTHTABLE: widths 0.1 wrong 0 orthogonal 1"},
      {"LEF58_WIDTHTABLE", "ROUTING", "WIDTHTABLE 0.1 0.2 ORTHOGONAL ; WIDTHTABLE 0.12 WRONGDIRECTION ORTHOGONAL ;",
       "LEF58_WIDTHTABLE: widths 0.1 0.2 wrong 0 orthogonal 1 | LEF58_WIDTHTABLE WRONGDIRECTION: widths 0.12 wrong "
       "1 orthogonal 1"},
      {"LEF58_WIDTHTABLE", "ROUTING", "WIDTHTABLE 0.1 0.2 ORTHOGONAL WRONGDIRECTION ;",
       "50199 " + T + " (word 5): Unexpected token in the end of the statement: 'WRONGDIRECTION'" + kTableSyntax},
      {"LEF58_WIDTHTABLE", "ROUTING", "WIDTHTABLE ORTHOGONAL ;",
       "50195 " + T + " (word 2): Property table contains no values" + kTableSyntax},
      {"LEF58_WIDTHTABLE", "ROUTING", "WIDTH 0.1 ;",
       "50197 " + T + " (word 1): Wrong value 'WIDTH', expecting keyword WIDTHTABLE" + kTableSyntax},
      {"LEF58_WIDTHTABLE", "MASTERSLICE", "WIDTHTABLE 0.1 ;",
       "50200 " + T + ": Wrong layer type 'MASTERSLICE', the property can be defined only for next layer types: "
                      "ROUTING, POLYROUTING."},
      {"LEF58_SPANLENGTHTABLE", "ROUTING", "SPANLENGTHTABLE 0.5 1 2 ;",
       "LEF58_SPANLENGTHTABLE: spans 0.5 1 2 wrong 0 orthogonal 0 except 0"},
      {"LEF58_SPANLENGTHTABLE", "ROUTING", "SPANLENGTHTABLE 0.5 ORTHOGONAL 0.3 ;",
       "LEF58_SPANLENGTHTABLE: spans 0.5 wrong 0 orthogonal 0.3 except 0"},
      {"LEF58_SPANLENGTHTABLE", "ROUTING", "SPANLENGTHTABLE 0.5 1 WRONGDIRECTION ORTHOGONAL 0.3 EXCEPTOTHERSPAN 0.4 ;",
       "LEF58_SPANLENGTHTABLE WRONGDIRECTION: spans 0.5 1 wrong 1 orthogonal 0.3 except 0.4"},
      {"LEF58_SPANLENGTHTABLE", "ROUTING", "SPANLENGTHTABLE 1 2 ORTHOGONAL ;",
       "50202 " + S + ": The property statement ends unexpectedly" + kSpanSyntax},
      {"LEF58_SPANLENGTHTABLE", "ROUTING", "SPANLENGTHTABLE 1 ORTHOGONAL 0 ;",
       "50196 " + S + " (word 4): Wrong value '0', expecting non-zero double number" + kSpanSyntax},
      {"LEF58_SPANLENGTHTABLE", "ROUTING", "SPANLENGTHTABLE 1 EXCEPTOTHERSPAN 0.4 ORTHOGONAL 0.3 ;",
       "50199 " + S + " (word 5): Unexpected token in the end of the statement: 'ORTHOGONAL'" + kSpanSyntax},
      {"LEF58_SPANLENGTHTABLE", "ROUTING", "SPANLENGTHTABLE WRONGDIRECTION ;",
       "50195 " + S + " (word 2): Property table contains no values" + kSpanSyntax},
      {"LEF58_SPANLENGTHTABLE", "CUT", "SPANLENGTHTABLE 1 ;",
       "50200 " + S + ": Wrong layer type 'CUT', the property can be defined only for next layer types: ROUTING, "
                      "POLYROUTING."},
  };
  const Registry registry;
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.property) + " on " + r.layerType + ": " + r.value);
    // A new processor for each row, so that no statement stored by one row shows up in the next.
    LefLayerPropsProcessor p(registry.defs(), "M1", r.layerType, "", 5.8);
    // Stored statements and errors arrive as the same kind of text, so a row expecting a refusal
    // also fails when the statement is accepted.
    EXPECT_EQ(parsed(p, r.property, r.value), r.expected);
  }
}

// What the writer prints from filled fields, and that the import reads the
// printed statement back into the same fields.
TEST(LefLayerWidthPropParsersTest, TheComposedTextParsesBackToTheSameFields) {
  // The parsers are filled by hand and have no processor. They are returned as base pointers so
  // that one table can hold all three classes.
  auto width = [](double w, int wrong) {
    auto p = std::make_unique<LefLayerWidthPropParser>(nullptr);
    p->width = w;
    p->wrongDirection = wrong;
    return std::unique_ptr<LefPropParser>(std::move(p));
  };
  auto widthTable = [](std::vector<double> widths, int wrong, int orthogonal) {
    auto p = std::make_unique<LefLayerWidthTablePropParser>(nullptr);
    p->widths = std::move(widths);
    p->wrongDirection = wrong;
    p->orthogonal = orthogonal;
    return std::unique_ptr<LefPropParser>(std::move(p));
  };
  // A 0 for either length leaves its word out of the text, and each can be left out alone: (0,
  // 0.25) prints EXCEPTOTHERSPAN without ORTHOGONAL.
  auto spanTable = [](std::vector<double> spans, int wrong, double orthogonal, double except) {
    auto p = std::make_unique<LefLayerSpanTablePropParser>(nullptr);
    p->spanLengths = std::move(spans);
    p->wrongDirection = wrong;
    p->orthogonalLength = orthogonal;
    p->exceptOtherSpan = except;
    return std::unique_ptr<LefPropParser>(std::move(p));
  };
  struct Row {
    std::unique_ptr<LefPropParser> parser;
    // A width without WRONGDIRECTION needs MASTERSLICE here, since a ROUTING layer refuses it with
    // 50191.
    const char* layerType;  // where the import reads the text back
    const char* printed;
  };
  // A plain array, because the rows own their parsers and cannot be copied, as filling a vector
  // from a braced list would require. Values such as 0.1 and 0.018 have no exact binary form, so
  // the rows also check that no stray digits are printed.
  Row rows[] = {
      {width(0.1, 1), "ROUTING", "WIDTH 0.1 WRONGDIRECTION"},
      {width(0.05, 1), "ROUTING", "WIDTH 0.05 WRONGDIRECTION"},
      {width(0.4, 0), "MASTERSLICE", "WIDTH 0.4"},
      {widthTable({0.1, 0.2, 0.3}, 0, 1), "ROUTING", "WIDTHTABLE 0.1 0.2 0.3 ORTHOGONAL"},
      {widthTable({0.12}, 1, 0), "ROUTING", "WIDTHTABLE 0.12 WRONGDIRECTION"},
      {widthTable({0.018, 0.09}, 1, 1), "ROUTING", "WIDTHTABLE 0.018 0.09 WRONGDIRECTION ORTHOGONAL"},
      {spanTable({0.5, 1, 2}, 0, 0.3, 0.4), "ROUTING", "SPANLENGTHTABLE 0.5 1 2 ORTHOGONAL 0.3 EXCEPTOTHERSPAN 0.4"},
      {spanTable({0.5}, 1, 0, 0), "ROUTING", "SPANLENGTHTABLE 0.5 WRONGDIRECTION"},
      {spanTable({1.5, 2}, 0, 0, 0.25), "ROUTING", "SPANLENGTHTABLE 1.5 2 EXCEPTOTHERSPAN 0.25"},
  };
  const Registry registry;
  for (Row& r : rows) {
    SCOPED_TRACE(r.printed);
    const std::string text = r.parser->print();
    EXPECT_EQ(text, r.printed);
    LefLayerPropsProcessor p(registry.defs(), "M1", r.layerType, "", 5.8);
    std::vector<std::string> keys;
    // The printed text lacks the closing semicolon that the grammar expects, so it is added here.
    ASSERT_EQ(p.parse(r.parser->getPropName(), text + " ;"), 1);
    // The key is asked for, not built, because it depends on WRONGDIRECTION.
    p.getParsers("", keys);
    // Guards keys[0] below; a failed ASSERT leaves the whole test, so the remaining rows are not
    // run.
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(fields(p.getParser(keys[0])), fields(r.parser.get()));
    // A parsed parser prints what it was read from.
    EXPECT_EQ(p.getParser(keys[0])->print(), text);
  }
}

TEST(LefLayerWidthPropParsersTest, TheImportRegistersOnePrototypeOfEachWithoutProcessor) {
  const Registry registry;
  // Together with the single match required for each of the three names below, this total leaves
  // no room for any other prototype. Registering another one means raising the count and adding a
  // row.
  EXPECT_EQ(registry.defs().size(), 3u);
  const struct {
    const char* name;
    std::string fields;
  } expected[] = {
      {"LEF58_WIDTH", "width 0 wrong 0"},
      {"LEF58_WIDTHTABLE", "widths wrong 0 orthogonal 0"},
      {"LEF58_SPANLENGTHTABLE", "spans wrong 0 orthogonal 0 except 0"},
  };
  for (const auto& e : expected) {
    SCOPED_TRACE(e.name);
    // Declared inside the loop so that each name starts from an empty list.
    std::vector<const LefPropParser*> found;
    registry.defs().get(e.name, found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_STREQ(found[0]->getPropName(), e.name);
    EXPECT_EQ(fields(found[0]), e.fields);
    // Without a processor a message names the property alone.
    EXPECT_EQ(found[0]->getMsgPrefix(-1), std::string("PROPERTY ") + e.name);
  }
}
