// Generated vias and their cut patterns, and the via lists and tables in
// their two forms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lefDefTestSupport.h"
#include "qnDesign.h"

using namespace qnLefDef;
using namespace Quillon_4;
using qnTechTest::str;

namespace {

// Exercises how generated vias pass between LEF/DEF names and the technology database, in both
// directions. On import, a via name leads to a definition with parameters and, depending on the
// data model, to a shared variant; cut pattern texts are expanded into bits of those parameters.
// On export, cut bits are packed back into text and via headers get names that clash with nothing
// in the technology. The fixture gives a test one technology with two metal layers, a cut layer
// and the definition `rule`, on which the variants are built. Tests set the options before calling
// the importer and move `in.tech` or `w.tech` to choose the technology searched.
class LefDefGenViaTest : public lefDefTest::InFixture {
 protected:
  // The base fixture is set up first because the technology comes from it. The layers must exist
  // before `rule`, which is created between M1 and M2.
  void SetUp() override {
    InFixture::SetUp();
    t = ownTech();
    m1 = qnPhysicalLayer::create(t, "M1", 1, qncMetalMaterial, 1);
    v1 = qnPhysicalLayer::create(t, "V1", 2, qncCutMaterial, 2);
    m2 = qnPhysicalLayer::create(t, "M2", 3, qncMetalMaterial, 3);
    rule = qnStdViaDef::create(t, "VIAGEN12", m1, m2, qnViaParam());
  }
  // Cut layer 2 is the number V1 gets in SetUp, so the two must change together. No pattern is set
  // here: the parameters hold just an array size, which stands for an array with all its cuts.
  static qnViaParam cuts(unsigned rows, unsigned cols) {
    qnViaParam p;
    p.setCutLayer(2);
    p.setCutRows(rows);
    p.setCutColumns(cols);
    return p;
  }
  // The cut pattern as rows of '0' and '1' separated by '/'.
  static std::string picture(const qnViaParam& p) {
    // The separator goes before each row but the first, so 2 rows of 4 give nine characters, as in
    // "1010/0101". Parameters without a pattern read as all '1', which lets plain arrays be
    // compared with patterns read from text.
    std::string s;
    for (unsigned r = 0; r < p.getCutRows(); ++r) {
      if (r) s += '/';
      for (unsigned c = 0; c < p.getCutColumns(); ++c) s += p.getCutPatternVal(r, c) ? '1' : '0';
    }
    return s;
  }
  // Gives further definitions between the same layers, told apart by name. A name may be used once
  // per test, next to the VIAGEN12 of SetUp.
  qnStdViaDef* def(const char* name) { return qnStdViaDef::create(t, name, m1, m2, qnViaParam()); }

  qnTech* t = nullptr;
  qnPhysicalLayer *m1 = nullptr, *v1 = nullptr, *m2 = nullptr;
  qnStdViaDef* rule = nullptr;
};

}  // namespace

TEST_F(LefDefGenViaTest, DataModel4SharesVariantsAndNamesNewOnes) {
  // With this model addGenVia returns a real variant, while model 3 below returns null for the
  // same call.
  options.dataModel = 4;
  const qnViaParam p = cuts(2, 2);
  qnViaVariant* a = in.addGenVia("VIA_A", rule, p, 0);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(str(a->getName()), "VIA_A");
  // Equal definition and parameters: one variant under both names.
  EXPECT_EQ(in.addGenVia("VIA_B", rule, p, 0), a);
  // Both names must lead to the one variant, although the variant itself is called VIA_A. The
  // importer therefore keeps the names from the file apart from the variants' own names.
  EXPECT_EQ(in.getGenVia("VIA_A"), a);
  EXPECT_EQ(in.getGenVia("VIA_B"), a);
  qnViaParam got;
  // The form with an output argument returns the definition instead of the variant and fills in
  // the parameters.
  EXPECT_EQ(in.getGenVia("VIA_B", got), rule);
  EXPECT_TRUE(got == p);
  EXPECT_EQ(in.getGenVia("VIA_C"), nullptr);
  EXPECT_EQ(in.getGenVia("VIA_C", got), nullptr);

  // A name taken by a variant of the technology, then the next one too.
  qnStdViaVariant::create(t, "TAKEN", rule, cuts(3, 3));
  // With TAKEN and TAKEN_0 both in use, the search for a free name runs TAKEN, TAKEN_0, TAKEN_1.
  // The sizes 3x3, 4x4 and 1x5 all differ, because equal parameters would give back an existing
  // variant and no name would be sought.
  qnStdViaVariant::create(t, "TAKEN_0", rule, cuts(4, 4));
  qnViaVariant* taken = in.addGenVia("TAKEN", rule, cuts(1, 5), 0);
  EXPECT_EQ(str(taken->getName()), "TAKEN_1");
  // The lookup goes by the name asked for, not by the name the variant ended up with, so later
  // references to TAKEN in the input still resolve.
  EXPECT_EQ(in.getGenVia("TAKEN"), taken);
  // A name recorded before counts as taken.
  qnViaVariant* again = in.addGenVia("VIA_A_0", rule, cuts(1, 6), 0);
  EXPECT_EQ(str(again->getName()), "VIA_A_0");
  // VIA_A belongs to the first variant and VIA_A_0 was used just above, so the suffix moves on to
  // 1. The new 1x7 size keeps the call from sharing.
  EXPECT_EQ(str(in.addGenVia("VIA_A", rule, cuts(1, 7), 0)->getName()), "VIA_A_1");
  // Variants in a design need an open design.
  EXPECT_EQ(qnTechTest::thrown([&] { in.addGenVia("D", rule, p, 1); }), 101u);
}

TEST_F(LefDefGenViaTest, DataModel3RecordsDefinitionAndParameters) {
  // In this model a generated via is just a record of name, definition and parameters. The null
  // from addGenVia is the normal result here, not a failure.
  options.dataModel = 3;
  qnStdViaDef* other = def("VIAGEN23");
  EXPECT_EQ(in.addGenVia("VIA_A", rule, cuts(2, 2), 0), nullptr);
  qnViaParam got;
  EXPECT_EQ(in.getGenVia("VIA_A", got), rule);
  EXPECT_TRUE(got == cuts(2, 2));
  // The form without parameters can only give a variant, so it yields null even for a recorded
  // name. Callers in this model have to use the other form.
  EXPECT_EQ(in.getGenVia("VIA_A"), nullptr);
  // The same name again replaces the entry; nothing is made in the technology.
  EXPECT_EQ(in.addGenVia("VIA_A", other, cuts(3, 1), 0), nullptr);
  EXPECT_EQ(in.getGenVia("VIA_A", got), other);
  EXPECT_TRUE(got == cuts(3, 1));
  EXPECT_EQ(qnViaVariant::find(t, "VIA_A"), nullptr);
  // Here clearing does forget the records, unlike with model 5 in the next test, where the names
  // survive it.
  in.clearGenVias();
  // The 9x9 size was used nowhere before, so any write to the output would show. A failed lookup
  // has to leave the caller's parameters alone.
  qnViaParam untouched = cuts(9, 9);
  EXPECT_EQ(in.getGenVia("VIA_A", untouched), nullptr);
  EXPECT_TRUE(untouched == cuts(9, 9));
}

TEST_F(LefDefGenViaTest, RecordedVariantsCountOnlyInTheirOwnDatabases) {
  // Entries of this model point to objects in a database, so each lookup has to check that the
  // object exists and can be seen from the current technology.
  options.dataModel = 5;
  qnViaVariant* a = in.addGenVia("VIA_A", rule, cuts(2, 2), 0);
  in.clearGenVias();  // a new pass keeps them
  EXPECT_EQ(in.getGenVia("VIA_A"), a);
  // Another technology of the run: the entry is absent there.
  qnTech* other = newTech("otherLib");
  // Only the importer's current technology changes; the record of VIA_A stays. The same name must
  // now give null, as a variant of an unrelated technology could not be used here.
  in.tech = other;
  EXPECT_EQ(in.getGenVia("VIA_A"), nullptr);
  qnViaParam untouched;
  EXPECT_EQ(in.getGenVia("VIA_A", untouched), nullptr);
  // A technology that references the variant's one sees it.
  qnTechTest::setRefs(other, {t});
  EXPECT_EQ(in.getGenVia("VIA_A"), a);
  // Gone with its technology.
  in.tech = t;
  // Destroying the variant is enough; the technology stays open. The lookup must notice this and
  // not hand out a pointer to a dead object.
  a->destroy();
  EXPECT_EQ(in.getGenVia("VIA_A"), nullptr);
}

TEST(LefDefCutPattern, RowTexts) {
  struct Row {
    const char* text;
    const char* bits;
  };
  // A hex digit gives four bits, and R, a count digit and a digit repeat that digit: R3A is 1010
  // three times. In "1R2C" the 1 gives 0001 and R2C gives 1100 twice. A count of 0 gives nothing,
  // and AR3 without its last digit repeats 0, so 1010 is followed by twelve zeros. Only the
  // capital R marks a run; the small r counts as a digit of value 0.
  const Row rows[] = {
      {"FF", "11111111"}, {"F0", "11110000"},          {"R3A", "101010101010"},
      {"R0A", ""},        {"AR3", "1010000000000000"}, {"R", ""},
      {"r", "0000"},      {"ff", "11111111"},          {"1R2C", "000111001100"},
  };
  for (const Row& r : rows) {
    // The starting "x" shows that the bits are appended to the string and do not replace it, so a
    // caller has to begin with an empty string if it wants one row.
    qnString bits("x");
    LefDefIn::hexToBits(r.text, bits);
    EXPECT_EQ(str(bits), std::string("x") + r.bits) << r.text;
  }
}

TEST_F(LefDefGenViaTest, PatternsRead) {
  struct Row {
    const char* pattern;
    unsigned rows, cols;
    const char* picture;  // "" when 50046 is thrown
  };
  // A pattern is a list of pairs, a row count in hex and the bits of those rows. In "2_R4F_1_FR30"
  // two rows get 16 ones and one row gets 1111 followed by twelve zeros; "a_F" fills ten rows.
  // Surplus rows and bits are dropped, so "1_F_2_0" works for 3 columns. Too few are an error:
  // "3_FF" leaves the fourth row open and "4_F" gives 4 bits for 8 columns.
  const Row rows[] = {
      {"2_FF_1_F0", 3, 8, "11111111/11111111/11110000"},
      {"2_R4F_1_FR30", 3, 16, "1111111111111111/1111111111111111/1111000000000000"},
      {"1_A_1_5_7", 2, 4, "1010/0101"},  // a trailing odd token is ignored
      {"3_F", 2, 4, "1111/1111"},        // more rows than the via has
      {"a_F", 10, 4, "1111/1111/1111/1111/1111/1111/1111/1111/1111/1111"},
      {"1_F_2_0", 3, 3, "111/000/000"},
      {"0_F_2_A", 2, 4, "1010/1010"},  // a group of no rows
      {"3_FF", 4, 8, ""},
      {"4_F", 4, 8, ""},
      {"", 1, 1, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.pattern);
    qnViaParam p = cuts(r.rows, r.cols);
    // Kept to show that a rejected text changes nothing, even when, as with "3_FF", some of its
    // rows were usable.
    const qnViaParam before = p;
    std::string message;
    try {
      // The name is passed only for the message, which starts with the via it concerns.
      LefDefIn::setViaCutPattern(r.pattern, p, "VIA12");
    } catch (const LefDefError& e) {
      EXPECT_EQ(e.getMsgId(), 50046u);
      message = str(e.getMsg());
    }
    // The message stays empty when nothing is thrown, so a bad pattern that is accepted fails the
    // comparison in the second branch.
    if (*r.picture) {
      EXPECT_EQ(picture(p), r.picture);
      EXPECT_EQ(message, "");
    } else {
      EXPECT_EQ(message,
                "VIA VIA12: There was an error in the cut pattern definition. This via was ignored. "
                "Ensure that the vias are correctly defined.");
      // The failed via must not keep a half-filled pattern, so both the equality and the missing
      // pattern are checked.
      EXPECT_TRUE(p == before);
      EXPECT_FALSE(p.hasCutPattern());
    }
  }
}

TEST_F(LefDefGenViaTest, PatternsWrittenAndReadBack) {
  qnUtilTest::TmpStream file;
  lefDefTest::TestOut w(out.adapter);
  w.initFile(file.get());
  // The stream keeps the text of all rows, so this offset marks where the output of the next call
  // begins.
  std::size_t seen = 0;
  auto written = [&](const qnViaParam& p) {
    w.writeCutPattern(p);
    // The flush has to come before the file is read, or text still held by the writer would be
    // missing and would turn up in the next row.
    w.flushOutput();
    const std::string all = file.text();
    const std::string news = all.substr(seen);
    seen = all.size();
    return news;
  };
  auto withPattern = [&](unsigned rows, unsigned cols, const char* picture) {
    qnViaParam p = cuts(rows, cols);
    // Rows of the picture are cols + 1 characters apart because of the '/'. With 5 columns, row 1
    // starts at character 6.
    for (unsigned r = 0; r < rows; ++r)
      for (unsigned c = 0; c < cols; ++c) p.setCutPatternVal(r, c, picture[r * (cols + 1) + c] == '1');
    return p;
  };
  struct Row {
    qnViaParam params;
    const char* text;
  };
  // Columns are padded with zeros to whole hex digits, so three cuts, 111, become 1110 or E. Runs
  // of three or more digits are compressed, with a count of one hex digit, so 15 at most: 16
  // digits are RFF and F, 17 are RFF and FF, 18 are RFF and R3F. Equal rows are merged only when
  // adjacent, which is why A8 appears twice in the 4x5 case.
  const Row rows[] = {
      {cuts(2, 20), "2_R5F"},
      {cuts(1, 3), "1_E"},
      {cuts(1, 64), "1_RFFF"},    // a run of 16
      {cuts(1, 68), "1_RFFFF"},   // 17
      {cuts(1, 72), "1_RFFR3F"},  // 18
      {cuts(1, 8), "1_FF"},
      {cuts(0, 4), ""},
      {withPattern(3, 8, "11111111/11111111/11110000"), "2_FF_1_F0"},
      {withPattern(3, 16, "1111111111111111/1111111111111111/1111000000000000"), "2_R4F_1_FR30"},
      {withPattern(4, 5, "10101/10101/01010/10101"), "2_A8_1_50_1_A8"},
      {withPattern(2, 4, "0000/0000"), "2_0"},
  };
  for (const Row& r : rows) {
    const std::string text = written(r.params);
    EXPECT_EQ(text, r.text);
    // An array without rows is written as an empty text, which the reader rejects with 50046, so
    // there is nothing to read back.
    if (r.params.getCutRows() == 0) continue;
    // Read back, the text gives the same cuts.
    qnViaParam back = cuts(r.params.getCutRows(), r.params.getCutColumns());
    LefDefIn::setViaCutPattern(text.c_str(), back, "V");
    EXPECT_EQ(picture(back), picture(r.params)) << text;
    // This holds for the plain arrays too: a pattern of all ones that was read from text must
    // compare equal to parameters that never had a pattern.
    EXPECT_TRUE(back == r.params) << text;
  }
  qnString hex;
  // Six bits are padded to 11000100, which gives C4.
  LefDefOut::encodeCutRowPattern(withPattern(1, 6, "110001"), 0, hex);
  EXPECT_EQ(str(hex), "C4");
  qnString compressed("<");
  // Two equal digits stay as they are, since R2A would be longer than AA; three become R3B. The
  // result is appended after the "<".
  LefDefOut::compressCutRowPattern("AABBBC", compressed);
  EXPECT_EQ(str(compressed), "<AAR3BC");
}

// --- via lists and tables --------------------------------------------------------------------

TEST_F(LefDefGenViaTest, ViaListsConvert) {
  qnStdViaDef* other = def("VIA2");
  qnStdViaVariant* variant = qnStdViaVariant::create(t, "var", rule, cuts(2, 2));
  EXPECT_EQ(LefDefBase::convert2ViaDefArrayValue(nullptr), nullptr);
  EXPECT_EQ(in.convert2ViaTopologyArrayValue(nullptr), nullptr);

  // A variant is dropped without a message; the topology list goes.
  qnViaTopologyArray topologies;
  topologies.append(qnViaTopology(other));
  topologies.append(qnViaTopology(variant));
  qnViaTopologyArrayValue* mixed = qnViaTopologyArrayValue::create(t, topologies);
  // The input list is consumed: after the call `mixed` may only be asked whether it is still
  // valid.
  qnViaDefArrayValue* defs = LefDefBase::convert2ViaDefArrayValue(mixed);
  ASSERT_NE(defs, nullptr);
  qnViaDefArray got;
  defs->get(got);
  EXPECT_EQ(got.getNumElements(), 1u);
  EXPECT_EQ(got[0], other);
  EXPECT_FALSE(mixed->isValid());
  // Only variants: null.
  qnViaTopologyArray onlyVariants;
  onlyVariants.append(qnViaTopology(variant));
  // The result is null and not an empty list, so callers test the pointer, not the number of
  // elements.
  EXPECT_EQ(LefDefBase::convert2ViaDefArrayValue(qnViaTopologyArrayValue::create(t, onlyVariants)), nullptr);

  // Back to topologies; the definition list stays.
  qnViaTopologyArrayValue* back = in.convert2ViaTopologyArrayValue(defs);
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(defs->isValid());
  ASSERT_EQ(back->get().getNumElements(), 1u);
  EXPECT_TRUE(back->get()[0] == qnViaTopology(other));
  // printed() hands over the output since its last call. The empty text covers both conversions
  // above, including the dropped variant.
  EXPECT_EQ(printed(), "");

  // Every definition deleted: null, and 50222 once per definition and
  // library however often it is converted.
  qnViaDefArray gone;
  gone.append(def("GONE1"));
  gone.append(def("GONE2"));
  // The list is made while both definitions exist and they are destroyed afterwards. It still
  // knows their names, which the messages below need.
  qnViaDefArrayValue* stale = qnViaDefArrayValue::create(t, gone);
  gone[0]->destroy();
  gone[1]->destroy();
  EXPECT_EQ(in.convert2ViaTopologyArrayValue(stale), nullptr);
  // The second call gives null again but adds no message, so a list used by many constraints does
  // not flood the log.
  EXPECT_EQ(in.convert2ViaTopologyArrayValue(stale), nullptr);
  const std::string tail =
      "' in Quillon library 'mylib'. This definition will be ignored. However, this might cause "
      "undesired results. To avoid such issues, re-generate the Quillon database and restart the "
      "translation.\n";
  EXPECT_EQ(printed(), "ERROR: (QNLEFDEF-50222): (0) : Found invalid via definition 'GONE1" + tail +
                           "ERROR: (QNLEFDEF-50222): (0) : Found invalid via definition 'GONE2" + tail);

  // A topology list naming a variant and a definition that are gone.
  qnViaTopologyArray staleTopologies;
  // Only the variant is destroyed later, while its definition `rule` lives on. The check has to
  // look at the variant itself.
  qnStdViaVariant* goneVariant = qnStdViaVariant::create(t, "goneVar", rule, cuts(3, 2));
  qnStdViaDef* goneDef = def("GONE3");
  staleTopologies.append(qnViaTopology(goneVariant));
  staleTopologies.append(qnViaTopology(goneDef));
  const qnViaTopologyArrayValue* staleValue = qnViaTopologyArrayValue::create(t, staleTopologies);
  goneVariant->destroy();
  goneDef->destroy();
  // The check reports both kinds of dead reference and returns nothing. GONE3 is a new name, so
  // the messages already given for GONE1 and GONE2 do not suppress its own.
  in.validateValue(staleValue);
  in.validateValue(staleValue);
  EXPECT_EQ(printed(), "ERROR: (QNLEFDEF-50222): (0) : Found invalid via variant 'goneVar" + tail +
                           "ERROR: (QNLEFDEF-50222): (0) : Found invalid via definition 'GONE3" + tail);
  // Values that hold no vias pass through silently, so the check can be called on any constraint
  // value.
  in.validateValue(qnIntValue::create(t, 1));
  EXPECT_EQ(printed(), "");
}

TEST_F(LefDefGenViaTest, ViaTablesConvert) {
  qnStdViaDef* a = def("VA");
  qnStdViaDef* b = def("VB");
  qnStdViaVariant* variant = qnStdViaVariant::create(t, "var", rule, cuts(2, 2));
  auto topologyList = [&](std::initializer_list<qnViaTopology> list) {
    qnViaTopologyArray topologies;
    for (const qnViaTopology& tp : list) topologies.append(tp);
    return qnViaTopologyArrayValue::create(t, topologies);
  };
  // 3 rows (widths of the lower layer) by 2 columns; one empty cell and one
  // holding only a variant.
  qnViaTopology2DTbl in3x2(3, 2, "lower", "upper", nullptr, qncSnapDownInterpolateType, qncSnapDownInterpolateType,
                           qncSnapExtrapolateType, qncSnapExtrapolateType, qncSnapExtrapolateType,
                           qncSnapExtrapolateType);
  const int rowKeys[] = {100, 200, 300};
  const int colKeys[] = {10, 20};
  for (qnUInt4 i = 0; i < 3; ++i) in3x2.setRowHeader(i, rowKeys[i]);
  for (qnUInt4 j = 0; j < 2; ++j) in3x2.setColHeader(j, colKeys[j]);
  in3x2.setValue(0, 0, topologyList({qnViaTopology(a)}));
  in3x2.setValue(0, 1, topologyList({qnViaTopology(a), qnViaTopology(b)}));
  // This cell becomes null, just like its neighbour (1, 1), which was never set.
  in3x2.setValue(1, 0, topologyList({qnViaTopology(variant)}));
  in3x2.setValue(2, 0, topologyList({qnViaTopology(b), qnViaTopology(variant)}));
  in3x2.setValue(2, 1, topologyList({qnViaTopology(b)}));
  // The five lists are remembered before the conversion, because it destroys them and their state
  // is checked afterwards.
  std::vector<qnViaTopologyArrayValue*> inputs;
  for (qnUInt4 i = 0; i < 3; ++i)
    for (qnUInt4 j = 0; j < 2; ++j)
      if (in3x2.getValue(i, j)) inputs.push_back(in3x2.getValue(i, j));

  // The output table starts without a size; the conversion gives it the rows, columns and headers
  // of the input.
  qnViaDef2DTbl defs;
  in.convert2ViaDefTbl(in3x2, defs);
  ASSERT_EQ(defs.getNumRows(), 3u);
  ASSERT_EQ(defs.getNumCols(), 2u);
  auto names = [](const qnViaDefArrayValue* v) {
    if (!v) return std::string("-");
    qnViaDefNameArray n;
    v->getNames(n);
    std::string s;
    for (const qnString& x : n) s += str(x) + " ";
    return s;
  };
  // Cell (2, 0) held VB and a variant and keeps VB. Both cells of row 1 are null, and the row with
  // its header 200 stays, so the table keeps its shape.
  const char* expected[3][2] = {{"VA ", "VA VB "}, {"-", "-"}, {"VB ", "VB "}};
  for (qnUInt4 i = 0; i < 3; ++i) {
    EXPECT_EQ(defs.getRowHeader(i), rowKeys[i]);
    for (qnUInt4 j = 0; j < 2; ++j) EXPECT_EQ(names(defs.getValue(i, j)), expected[i][j]) << i << j;
  }
  for (qnUInt4 j = 0; j < 2; ++j) EXPECT_EQ(defs.getColHeader(j), colKeys[j]);
  // This includes the list of cell (1, 0), which held just a variant: it is destroyed although
  // nothing takes its place.
  for (const qnViaTopologyArrayValue* v : inputs) EXPECT_FALSE(v->isValid());

  // And back: the definition lists stay.
  qnViaTopology2DTbl topologies(1, 1, "", "", nullptr, qncSnapDownInterpolateType, qncSnapDownInterpolateType,
                                qncSnapExtrapolateType, qncSnapExtrapolateType, qncSnapExtrapolateType,
                                qncSnapExtrapolateType);
  in.convert2ViaTopologyTbl(defs, topologies);
  ASSERT_EQ(topologies.getNumRows(), 3u);
  ASSERT_EQ(topologies.getNumCols(), 2u);
  EXPECT_EQ(topologies.getValue(1, 0), nullptr);
  ASSERT_NE(topologies.getValue(0, 1), nullptr);
  EXPECT_EQ(topologies.getValue(0, 1)->get().getNumElements(), 2u);
  EXPECT_EQ(topologies.getRowHeader(2), 300);
  EXPECT_TRUE(defs.getValue(0, 1)->isValid());
  EXPECT_EQ(printed(), "");
}

TEST_F(LefDefGenViaTest, AHardViaListMakesANonDefaultRule) {
  lefDefTest::TestOut w(out.adapter);
  w.tech = t;
  qnConstraintGroup::create(lefDefTest::defaultRouteSpecDef(), t);
  qnViaDefArray list;
  list.append(rule);
  qnConstraintGroup* vias = qnConstraintGroup::create(t, "vias");
  // The last argument makes the constraint hard. The group softVias below differs only in that
  // argument, so it alone decides whether the group is written as a rule.
  qnConstraintGroupMem::create(vias, qnSimpleConstraint::create(qnSimpleConstraintDef::get(qncValidRoutingVias),
                                                                qnViaDefArrayValue::create(t, list), true));
  qnConstraintGroup* softVias = qnConstraintGroup::create(t, "softVias");
  qnConstraintGroupMem::create(softVias, qnSimpleConstraint::create(qnSimpleConstraintDef::get(qncValidRoutingVias),
                                                                    qnViaDefArrayValue::create(t, list), false));
  EXPECT_EQ(w.isLefDefRule(vias), 1);
  EXPECT_EQ(w.isLefDefRule(softVias), 0);
}

TEST_F(LefDefGenViaTest, PropertyPrefixOfAVia) {
  const qnCustomViaDef* via = qnCustomViaDef::create(t, "VIA12", qnTechTest::nm("lib"), qnTechTest::nm("VIA12"),
                                                     qnTechTest::nm("layout"), m1, m2);
  // Only the custom via puts its name in front of the property. The standard definition `rule`
  // gets the plain text, although it has a name as well.
  EXPECT_EQ(str(LefDefIn::getPropValuePrefix(via, "LEF58_CUTCLASS")), "VIA VIA12: Property LEF58_CUTCLASS");
  EXPECT_EQ(str(LefDefIn::getPropValuePrefix(rule, "X")), "Property X");
}

TEST_F(LefDefGenViaTest, ExportNamesStandardViasPastEveryTakenName) {
  qnStdViaDef::create(t, "VIAGEN12_1", m1, m2, qnViaParam());
  qnStdViaVariant::create(t, "VIAGEN12_2", rule, cuts(4, 4));
  const qnCustomViaDef* custom =
      qnCustomViaDef::create(t, "CVIA", qnTechTest::nm("mylib"), qnTechTest::nm("CVIA"), qnTechTest::nm("layout"), m1, m2);
  qnDesign* d = qnDesign::open(in.lib, qnTechTest::nm("cell"), qnTechTest::nm("abstract"), 'w');
  qnBlock* block = qnBlock::create(d);
  // Vias of different parameters get different headers, so n by n cuts make one header for each n.
  // The assertion below guards this, as the numbering relies on separate headers.
  auto header = [&](unsigned n) { return qnStdVia::create(block, rule, qnTransform(), cuts(n, n))->getHeader(); };
  qnViaHeader* h1 = header(1);
  qnViaHeader* h2 = header(2);
  qnViaHeader* h3 = header(3);
  qnViaHeader* hc = qnCustomVia::create(block, custom, qnTransform())->getHeader();
  ASSERT_TRUE(h1 != h2 && h2 != h3);

  lefDefTest::TestOut w(out.adapter);
  w.tech = t;
  // addGenVia records the header and picks its name, whereas getViaName, used by `named`, just
  // looks the header up and records nothing.
  const auto added = [&](qnViaHeader* h) {
    qnString name;
    w.addGenVia(h, name);
    return str(name);
  };
  const auto named = [&](qnViaHeader* h) {
    qnString name;
    w.getViaName(h, name);
    return str(name);
  };
  // A custom header keeps its definition's name; a standard one starts at
  // the number of records: _1 is a definition, _2 a variant.
  EXPECT_EQ(added(hc), "CVIA");
  // One record, that of the custom via, exists by now, so the search starts at _1 and passes the
  // definition and the variant to end at _3.
  EXPECT_EQ(added(h1), "VIAGEN12_3");
  // _3 is recorded now.
  EXPECT_EQ(added(h2), "VIAGEN12_4");
  EXPECT_EQ(named(h1), "VIAGEN12_3");
  EXPECT_EQ(named(h2), "VIAGEN12_4");
  EXPECT_EQ(named(hc), "CVIA");
  EXPECT_EQ(named(h3), "VIAGEN12");  // never recorded

  // Forgotten headers give their definitions' names; new names go on.
  w.clearGenVias(1);
  EXPECT_EQ(named(h1), "VIAGEN12");
  EXPECT_EQ(named(hc), "CVIA");
  // The entry stays and only its header is emptied. The count of records therefore goes on
  // growing, and the names given so far stay taken.
  EXPECT_EQ(w.genViaHeaders[1], nullptr);
  // Three records exist, so the search starts at _3; _3 and _4 are recorded names, which leaves
  // _5. For h1 it then starts at _4 and ends at _6.
  EXPECT_EQ(added(h3), "VIAGEN12_5");
  EXPECT_EQ(added(h1), "VIAGEN12_6");
  EXPECT_EQ(named(h1), "VIAGEN12_6");
  w.clearGenVias(1);
  EXPECT_EQ(named(h3), "VIAGEN12");
  // A header that had VIAGEN12_4 before gets a new name after it was forgotten. Five records
  // exist, _5 and _6 are taken, so it is _7.
  EXPECT_EQ(added(h2), "VIAGEN12_7");
  ASSERT_EQ(w.genViaNames.getNumElements(), 6u);
  EXPECT_EQ(str(w.genViaNames[5]), "VIAGEN12_7");

  // A run starts with both lists empty.
  w.init();
  EXPECT_EQ(w.genViaHeaders.getNumElements(), 0u);
  EXPECT_EQ(w.genViaNames.getNumElements(), 0u);
  EXPECT_EQ(named(h2), "VIAGEN12");
  // The technology is set again after init, before addGenVia looks for taken names in it. With no
  // records left the number starts at 0, and VIAGEN12_0 is free.
  w.tech = t;
  EXPECT_EQ(added(h2), "VIAGEN12_0");
  d->close();
}
