// Property definitions collected from the design, the "+ PROPERTY"
// statements of the entries and the PINPROPERTIES section.
#include "defOutTestSupport.h"

using namespace defOutTest;
using namespace qnLefDef;

namespace {

// The fixture supplies the master that instances and their pins refer to, plus a cut of the
// exported text down to the part the property tests compare.
class DefOutPropsTest : public DefOutFixture {
 public:
  // A master "INV" with the terminal A.
  void inverterWithPin() {
    design("INV", "abstract", [](qnDesign*, qnBlock* b) {
      qnPRBoundary::create(b, pts({{0, 0}, {400, 0}, {400, 800}, {0, 800}}));
      qnScalarTerm::create(qnScalarNet::create(b, nm("A")), nm("A"));
    });
  }
  // The text between the head and END DESIGN.
  std::string body() {
    // The cut goes by length alone and does not check that the head matches. The 11 is the length
    // of "END DESIGN" with its line feed. A text too short to hold both is returned whole:
    // otherwise the unsigned length would wrap or substr would throw, and the comparison could not
    // show what was written. The options must be set before the call, because the head depends on
    // options.version.
    const std::string text = exportText();
    const std::string h = head(options.version);
    return text.size() < h.size() + 11 ? text : text.substr(h.size(), text.size() - h.size() - 11);
  }
};

// One property of each of the seven kinds a definition is made for.
void addSeven(qnObject* o) {
  // The ranged kinds take lower bound, value, upper bound. DEF states them as lower, upper, value,
  // so pr with 1, 5, 9 must come out as RANGE 1 9 5 on the design.
  qnIntProp::create(o, "pi", 7);
  qnIntRangeProp::create(o, "pr", 1, 5, 9);
  qnFloatProp::create(o, "pf", 1.5f);
  qnFloatRangeProp::create(o, "pfr", 0.5f, 1.5f, 2.5f);
  qnStringProp::create(o, "ps", "text");
  qnDoubleProp::create(o, "pd", 0.1);
  qnDoubleRangeProp::create(o, "pdr", 1.0, 2.0, 3.0);
}

}  // namespace

TEST_F(DefOutPropsTest, DefinitionsOfTheSevenKindsOnEveryOwnerInVisitingOrder) {
  inverterWithPin();
  // The width of 200 is what the row below shows as its STEP.
  qnSiteDef* core = qnScalarSiteDef::create(tech, "core", qncCoreSiteDefType, 200, 1000);
  // The rule test of the design's groups compares with the default rules.
  qnConstraintGroup::create(lefDefTest::defaultRouteSpecDef(), tech);
  top([&](qnDesign* d, qnBlock* b) {
    // The design has no entry that could hold a property value, so its definitions carry the
    // values themselves.
    addSeven(d);
    // This name is taken out of the properties: it becomes the TECHNOLOGY statement ahead of the
    // definitions and gets no DESIGN definition.
    qnStringProp::create(d, "DEF_TECHNOLOGY", "tech1");
    qnScalarNet* net = qnScalarNet::create(b, nm("n1"));
    // ESTCAP likewise gets no definition, because it is a statement of the net entry. The net is
    // written under SPECIALNETS, so np is defined for SPECIALNET.
    qnIntProp::create(net, "ESTCAP", 3);
    qnIntProp::create(net, "np", 1);
    qnScalarTerm* t1 = qnScalarTerm::create(net, nm("t1"));
    qnIntProp::create(t1, "tp", 2);
    qnScalarInst* i1 = qnScalarInst::create(b, nm("mylib"), nm("INV"), nm("abstract"), nm("i1"), at(0, 0));
    // Names repeat those of the design on purpose: definitions are kept per owner type, so
    // COMPONENT gets its own seven, without values.
    addSeven(i1);
    qnInstTerm* a = qnInstTerm::create(net, i1, qnScalarName(qnNativeNS(), "A"));
    qnStringProp::create(a, "ip", "x");
    // The first kind of a name wins; '#', a line feed and kinds without a
    // definition are left out.
    qnScalarInst* i2 = qnScalarInst::create(b, nm("mylib"), nm("INV"), nm("abstract"), nm("i2"), at(0, 0));
    // On i1 ps is a string, so its definition stays STRING, yet the entry of i2 still writes the
    // integer 4 without quotes.
    qnIntProp::create(i2, "ps", 4);
    qnIntProp::create(i2, "a#b", 1);
    qnIntProp::create(i2, "c\nd", 1);
    qnBooleanProp::create(i2, "flag", true);
    // The cluster type decides the section: the fence becomes a REGION, and the cluster of type
    // none below becomes a GROUP.
    qnCluster* region = qnCluster::create(b, "r1", qncFenceClusterType);
    boundary(region, pts({{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
    qnIntProp::create(region, "rp", 3);
    qnCluster* group = qnCluster::create(b, "g1", qncNoneClusterType);
    qnIntProp::create(group, "gp", 5);
    qnRow* row = qnRow::create(b, core, "row1", qnPoint(0, 0), qncR0, 2, qncR0, 0);
    qnIntProp::create(row, "wp", 6);
    qnConstraintGroup* ndr = qnConstraintGroup::create(d, "ndr1");
    qnConstraintGroupMem::create(ndr,
                                 qnSimpleConstraint::create(qnSimpleConstraintDef::get(0), qnIntValue::create(d, 100)));
    qnIntProp::create(ndr, "dp", 8);
  });
  // These definitions are the same in every version tested. The order is that of the visit, not of
  // creation: ip of the instance pin precedes tp of the terminal, although tp was created first
  // and PINPROPERTIES lists the terminal first.
  const std::string upTo55 =
      "PROPERTYDEFINITIONS\n"
      "  DESIGN pi INTEGER 7 ;\n"
      "  DESIGN pr INTEGER RANGE 1 9 5 ;\n"
      "  DESIGN pf REAL 1.5 ;\n"
      "  DESIGN pfr REAL RANGE 0.5 2.5 1.5 ;\n"
      "  DESIGN ps STRING \"text\" ;\n"
      "  DESIGN pd REAL 0.1 ;\n"
      "  DESIGN pdr REAL RANGE 1 3 2 ;\n"
      "  COMPONENT pi INTEGER ;\n"
      "  COMPONENT pr INTEGER RANGE 1 9 ;\n"
      "  COMPONENT pf REAL ;\n"
      "  COMPONENT pfr REAL RANGE 0.5 2.5 ;\n"
      "  COMPONENT ps STRING ;\n"
      "  COMPONENT pd REAL ;\n"
      "  COMPONENT pdr REAL RANGE 1 3 ;\n"
      "  COMPONENTPIN ip STRING ;\n"
      "  COMPONENTPIN tp INTEGER ;\n"
      "  SPECIALNET np INTEGER ;\n"
      "  REGION rp INTEGER ;\n"
      "  GROUP gp INTEGER ;\n"
      "  ROW wp INTEGER ;\n";
  // Only two lines depend on the version: TYPE FENCE appears from 5.5 on, and ESTCAP only before
  // it.
  const auto entries = [](LefDefVersionEnum v) {
    return std::string(
               "ROW row1 core 0 0 N DO 2 BY 1 STEP 200 0\n"
               "  + PROPERTY wp 6 ;\n"
               "\n"
               "REGIONS 1 ;\n"
               "- r1 ( 0 0 ) ( 10 10 )\n") +
           (v >= cLefDefVersion55 ? "  + TYPE FENCE\n" : "") +
           "  + PROPERTY rp 3 ;\n"
           "END REGIONS\n\n"
           "COMPONENTS 2 ;\n"
           "- i1 INV\n"
           "  + PROPERTY pi 7\n"
           "  + PROPERTY pr 5\n"
           "  + PROPERTY pf 1.5\n"
           "  + PROPERTY pfr 1.5\n"
           "  + PROPERTY ps \"text\"\n"
           "  + PROPERTY pd 0.1\n"
           "  + PROPERTY pdr 2 ;\n"
           "- i2 INV\n"
           "  + PROPERTY ps 4 ;\n"
           "END COMPONENTS\n\n"
           "PINS 1 ;\n"
           "- t1 + NET n1\n"
           "  + SPECIAL\n"
           "  + DIRECTION INPUT ;\n"
           "END PINS\n\n"
           "PINPROPERTIES 2 ;\n"
           "- PIN t1\n"
           "  + PROPERTY tp 2 ;\n"
           "- i1 A\n"
           "  + PROPERTY ip \"x\" ;\n"
           "END PINPROPERTIES\n\n"
           "SPECIALNETS 1 ;\n"
           "- n1\n"
           "  ( PIN t1 )\n"
           "  ( i1 A )\n" +
           // Obsolete from 5.5: the reader drops it.
           (v < cLefDefVersion55 ? "  + ESTCAP 3\n" : "") +
           "  + PROPERTY np 1 ;\n"
           "END SPECIALNETS\n\n"
           "GROUPS 1 ;\n"
           "- g1\n"
           "  + PROPERTY gp 5 ;\n"
           "END GROUPS\n\n";
  };
  for (LefDefVersionEnum v : kVersions) {
    resetOptions(v);
    // NONDEFAULTRULE is an owner type from 5.6 on, so older versions leave out the definition of
    // dp.
    const std::string defs =
        upTo55 + (v >= cLefDefVersion56 ? "  NONDEFAULTRULE dp INTEGER ;\n" : "") + "END PROPERTYDEFINITIONS\n\n";
    EXPECT_EQ(body(), "TECHNOLOGY tech1 ;\n" + defs + entries(v)) << LefDefVersion::names[v];
    expectReadsBack(LefDefVersion::names[v]);
  }
  // Properties that cannot be defined are dropped without a message.
  EXPECT_EQ(printed(), "");
}

TEST_F(DefOutPropsTest, StringValuesAreEscaped) {
  // A quote and a backslash each gain a backslash, so the three characters a\b become four. A '#'
  // drops a property when it is in the name, but is kept inside a quoted value. An empty value is
  // still written, as two quotes.
  const struct {
    const char* value;
    const char* statement;
  } rows[] = {
      {"plain", "\n  + PROPERTY s \"plain\""},
      {"say \"hi\"", "\n  + PROPERTY s \"say \\\"hi\\\"\""},
      {"a\\b", "\n  + PROPERTY s \"a\\\\b\""},
      {"", "\n  + PROPERTY s \"\""},
      {"a # inside", "\n  + PROPERTY s \"a # inside\""},
  };
  design("M", "abstract");
  for (const auto& r : rows) {
    top([&](qnDesign*, qnBlock* b) {
      // The instance of the row before may still be in the block, and its name is needed again.
      if (qnInst* old = qnScalarInst::find(b, nm("i1"))) old->destroy();
      qnScalarInst* i = qnScalarInst::create(b, nm("mylib"), nm("M"), nm("abstract"), nm("i1"), at(0, 0));
      qnStringProp::create(i, "s", r.value);
    });
    resetOptions(cLefDefVersion58);
    // The third line feed stands where the first test has the blank line after its rows; it is
    // there without rows too.
    EXPECT_EQ(body(),
              "PROPERTYDEFINITIONS\n  COMPONENT s STRING ;\nEND PROPERTYDEFINITIONS\n\n\n"
              "COMPONENTS 1 ;\n- i1 M" +
                  std::string(r.statement) + " ;\nEND COMPONENTS\n\n")
        << r.value;
    expectReadsBack(r.value);
  }
}

// A name with '#' gets no definition. If no pin has a defined property the whole section is
// missing, but one defined property is enough to list t1 as a bare entry and count it.
TEST_F(DefOutPropsTest, PinPropertiesNeedAComponentPinDefinition) {
  inverterWithPin();
  const struct {
    const char* name;
    std::function<void(qnBlock*)> fill;
    const char* section;
  } rows[] = {
      {"no definition: no section",
       [](qnBlock* b) { qnIntProp::create(qnScalarTerm::create(qnScalarNet::create(b, nm("t1")), nm("t1")), "x#", 1); },
       ""},
      {"a terminal without a defined property still has its entry",
       [](qnBlock* b) {
         qnIntProp::create(qnScalarTerm::create(qnScalarNet::create(b, nm("t1")), nm("t1")), "x#", 1);
         qnScalarNet* n2 = qnScalarNet::create(b, nm("t2"));
         qnIntProp::create(qnScalarTerm::create(n2, nm("t2")), "k", 1);
         qnScalarInst* i = qnScalarInst::create(b, nm("mylib"), nm("INV"), nm("abstract"), nm("a|b"), at(0, 0));
         qnIntProp::create(qnInstTerm::create(n2, i, qnScalarName(qnNativeNS(), "A")), "k", 2);
       },
       "PINPROPERTIES 3 ;\n"
       "- PIN t1 ;\n"
       "- PIN t2\n"
       "  + PROPERTY k 1 ;\n"
       "- a/b A\n"
       "  + PROPERTY k 2 ;\n"
       "END PINPROPERTIES\n\n"},
  };
  for (const auto& r : rows) {
    top([&](qnDesign* d, qnBlock*) {
      // A new block for each row keeps terminals of the row before out of the section. The
      // callback's own block is gone after this, so the row fills the new one.
      d->getTopBlock()->destroy();
      r.fill(qnBlock::create(d));
    });
    resetOptions(cLefDefVersion58);
    // With this divider the instance a|b is written as a/b.
    options.mapDividerChar = '|';
    const std::string text = body();
    const std::size_t at = text.find("PINPROPERTIES");
    // The 19 is the length of "END PINPROPERTIES" with its two line feeds, so the cut includes the
    // end of the section. A missing section compares as an empty string.
    EXPECT_EQ(at == std::string::npos ? "" : text.substr(at, text.find("END PINPROPERTIES\n\n") + 19 - at), r.section)
        << r.name;
    expectReadsBack(r.name);
  }
}
