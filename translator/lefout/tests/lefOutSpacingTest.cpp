// The name space of a run and the library SPACING section.
#include "lefOutTestSupport.h"

using namespace lefOutTest;
using namespace qnLefDef;
using lefDefTest::addInt;
using lefDefTest::addValue;
using lefDefTest::intParam;

namespace {

// Checks two things the writer derives from the technology: the characters it spells names with,
// and the SAMENET lines it makes from foundry constraints. The first test runs one writer twice
// with different bus characters and then tries characters that must be refused. The second is a
// table in which a row adds constraints to the layers renew has made, and the whole file is
// compared at each version. The helpers refer to layers by number, so renew has to run before a
// row prepares its rules.
class LefOutSpacingTest : public LefOutFixture {
 public:
  void renew() {
    newTech();
    // Replaces the 100 units per micron of newTech, so a value of 100 prints as 0.1 and the file
    // gains a UNITS section, which the expected text has to include.
    tech->setDBUPerUU(qnTechTest::maskLayout(), 1000);
    // Mask numbers in layer order; IMP is no layer SAMENET may name.
    const struct {
      const char* name;
      qnMaterialEnum material;
    } layers[] = {{"M1", qncMetalMaterial}, {"V1", qncCutMaterial}, {"M2", qncMetalMaterial},
                  {"V2", qncCutMaterial},   {"IMP", qncNImplantMaterial}};
    unsigned n = 0;
    for (const auto& l : layers) {
      // Counting before the create gives M1 number 1, which kM1 and the other constants rely on;
      // the same number serves as layer and mask number.
      ++n;
      qnPhysicalLayer::create(tech, l.name, n, l.material, n);
    }
  }
  qnConstraintGroup* foundry() { return tech->getFoundryRules(); }
  // Adds one rule to the foundry group. The order of l1 and l2 matters, since V1 V2 and V2 V1 are
  // separate rules, and a number without a layer is accepted so that a row can test it.
  void pair(qnUInt4 type, unsigned l1, unsigned l2, qnValue* value, std::initializer_list<qnConstraintParam*> params,
            bool hard = true) {
    qnConstraintParamArray list;
    for (qnConstraintParam* p : params) list.append(p);
    qnConstraintGroupMem::create(
        foundry(), qnLayerPairConstraint::create(l1, l2, qnLayerPairConstraintDef::get(type), value, hard, list));
  }
  qnValue* integer(int v) { return qnIntValue::create(tech, v); }
  qnValue* boolean(bool v) { return qnBooleanValue::create(tech, v); }
  qnConstraintParam* boolParam(qnUInt4 type, bool v) {
    return qnConstraintParam::create(qnConstraintParamDef::get(type), boolean(v));
  }
  qnConstraintParam* sameNet(int v = 1) { return intParam(tech, qncSameNet, v); }
};

// These follow the order of the layers table in renew; a layer inserted there shifts the numbers.
constexpr unsigned kM1 = 1, kV1 = 2, kM2 = 3, kV2 = 4, kImp = 5;

}  // namespace

TEST_F(LefOutSpacingTest, TheBusCharactersOfTheTechnology) {
  design("cellA", "abstract", [](qnDesign*, qnBlock* top) {
    // The native name space parses d[3] as bit 3 of d, so the name is stored without a bracket
    // style and the LEF name space chooses the characters on output.
    const qnVectorBitName bit(qnNativeNS(), "d[3]");
    qnTerm::create(qnBusNetBit::create(top, bit), bit);
    qnTerm::create(qnScalarNet::create(top, nm("x")), nm("x"));
  });
  // Kept as a pointer because the second run below needs the property gone.
  qnStringProp* busChars = qnStringProp::create(legacy(), "BUSCHAR", "<>");
  const auto pins = [](LefOut& self, qnDesign* d) {
    qnIter<qnTerm> terms(d->getTopBlock()->getTerms());
    while (qnTerm* term = terms.getNext()) {
      qnString name;
      term->getName(self.lefNS, name);
      // The leading # makes each line a comment to the LEF reader, so the hook can show names
      // without writing a valid MACRO.
      self.output("# PIN %s\n", static_cast<const char*>(name));
    }
  };
  options.version = cLefDefVersion56;
  {
    TestLefOut w(out.adapter);
    w.onMacro = pins;
    EXPECT_EQ(run(w), 0u) << thrownText;
    EXPECT_EQ(written(), "VERSION 5.6 ;\nBUSBITCHARS \"<>\" ;\nDIVIDERCHAR \"/\" ;\n\n# PIN d<3>\n# PIN x\nEND LIBRARY\n");
    expectReadsBack("<>");
    // The next run of the writer takes the characters of its technology
    // only.
    busChars->destroy();
    // Same writer, with the property destroyed: a name space left over from the first run would
    // still print d<3>.
    EXPECT_EQ(run(w), 0u) << thrownText;
    EXPECT_EQ(written(), head(cLefDefVersion56) + "# PIN d[3]\n# PIN x\nEND LIBRARY\n");
  }

  // Characters the name space refuses end the run before a word is written.
  const struct {
    // A pair can clash with the defaults too: \"/>\" meets the default divider, and in \"]<\" the
    // first character is refused because ']' is still the closing one.
    const char* busChars;
    // Null leaves the divider at its default '/'.
    const char* divider;
    unsigned id;
    const char* text;
  } refused[] = {
      {"/>", nullptr, 51, "The hierarchy divider and the bus-bit characters of a name space must all differ."},
      {"<>", "<", 51, "The hierarchy divider and the bus-bit characters of a name space must all differ."},
      {"]<", nullptr, 250, "The character ']' is already the other bus-bit character."},
      {"<<", nullptr, 250, "The character '<' is already the other bus-bit character."},
  };
  for (const auto& r : refused) {
    newTech();
    design("cellA");
    qnStringProp::create(legacy(), "BUSCHAR", r.busChars);
    if (r.divider) qnStringProp::create(legacy(), "DIVIDER", r.divider);
    TestLefOut w(out.adapter);
    EXPECT_EQ(run(w), r.id) << r.busChars;
    EXPECT_EQ(thrownText, r.text) << r.busChars;
    // The output file has been created by then, but it stays empty, without even a VERSION line.
    EXPECT_EQ(written(), "") << r.busChars;
    EXPECT_EQ(printed(), "") << r.busChars;
    expectNothingHeld(r.busChars);
  }
}

TEST_F(LefOutSpacingTest, SameNetRulesInFourPasses) {
  // The rows cover four kinds of rule: same-net spacing and minimum spacing on one layer, same-net
  // clearance and via clearance on a pair.
  const struct {
    const char* name;
    std::function<void(LefOutSpacingTest&)> prepare;
    const char* lines;
  } rows[] = {
      {"no rule", [](LefOutSpacingTest&) {}, ""},
      {"same-net spacing", [](LefOutSpacingTest& t) { addInt(t.foundry(), kM1, qncMinSameNetSpacing, 100); },
       "  SAMENET M1 M1 0.1 ;\n"},
      {"a soft one", [](LefOutSpacingTest& t) { addInt(t.foundry(), kM1, qncMinSameNetSpacing, 100, {}, false); },
       ""},
      {"one that is no integer",
       [](LefOutSpacingTest& t) { addValue(t.foundry(), kM1, qncMinSameNetSpacing, qnFltValue::create(t.tech, 1)); },
       ""},
      {"on a layer SAMENET cannot name",
       [](LefOutSpacingTest& t) { addInt(t.foundry(), kImp, qncMinSameNetSpacing, 100); }, ""},
      {"a minimum spacing for the same net",
       [](LefOutSpacingTest& t) { addInt(t.foundry(), kM2, qncMinSpacing, 150, {t.sameNet()}); },
       "  SAMENET M2 M2 0.15 ;\n"},
      {"same net 0, or a parameter besides, or none",
       [](LefOutSpacingTest& t) {
         addInt(t.foundry(), kM1, qncMinSpacing, 150, {t.sameNet(0)});
         // A single-layer rule counts only with same net as its sole parameter; the extra one here
         // disqualifies it.
         addInt(t.foundry(), kM1, qncMinSpacing, 160, {t.sameNet(), t.boolParam(qncStack, true)});
         addInt(t.foundry(), kM2, qncMinSpacing, 170);
         addInt(t.foundry(), kM2, qncMinSpacing, 180, {t.sameNet()}, false);
       },
       ""},
      {"the first match decides",
       [](LefOutSpacingTest& t) {
         // The table is the first hard same-net rule on M2 and no integer, so it ends the search
         // there and the 190 below is not written. On M1 the 120 wins over the 130 in the same
         // way.
         addValue(t.foundry(), kM2, qncMinSpacing, qnInt1DTblValue::create(t.tech, qnInt1DTbl(1, "spacing")),
                  {t.sameNet()});
         addInt(t.foundry(), kM2, qncMinSpacing, 190, {t.sameNet()});
         addInt(t.foundry(), kM1, qncMinSpacing, 120, {t.sameNet()});
         addInt(t.foundry(), kM1, qncMinSpacing, 130, {t.sameNet()});
       },
       "  SAMENET M1 M1 0.12 ;\n"},
      {"both single-layer passes, pass by pass",
       [](LefOutSpacingTest& t) {
         // Added first but printed last: the minimum spacing pass follows the same-net pass, and
         // within a pass M1 comes before M2 whatever the order of creation.
         addInt(t.foundry(), kM1, qncMinSpacing, 120, {t.sameNet()});
         addInt(t.foundry(), kM2, qncMinSameNetSpacing, 200);
         addInt(t.foundry(), kM1, qncMinSameNetSpacing, 100);
       },
       "  SAMENET M1 M1 0.1 ;\n  SAMENET M2 M2 0.2 ;\n  SAMENET M1 M1 0.12 ;\n"},
      {"a cut pair, soft or hard, STACK when stacking is allowed",
       [](LefOutSpacingTest& t) {
         // Unlike the single-layer rules, a soft clearance is still written.
         t.pair(qncMinSameNetClearance, kV1, kV2, t.integer(300), {}, false);
         t.pair(qncViaStackingAllowed, kV1, kV2, t.boolean(true), {});
         t.pair(qncMinSameNetClearance, kV2, kV1, t.integer(310), {});
         // Stacking is looked up for the same ordered pair, so this false leaves V2 V1 without
         // STACK while V1 V2 has it.
         t.pair(qncViaStackingAllowed, kV2, kV1, t.boolean(false), {});
       },
       "  SAMENET V1 V2 0.3 STACK ;\n  SAMENET V2 V1 0.31 ;\n"},
      {"a soft stacking rule",
       [](LefOutSpacingTest& t) {
         t.pair(qncMinSameNetClearance, kV1, kV2, t.integer(300), {});
         t.pair(qncViaStackingAllowed, kV1, kV2, t.boolean(true), {}, false);
       },
       "  SAMENET V1 V2 0.3 ;\n"},
      {"a pair of a cut and a routing layer, or a missing layer",
       [](LefOutSpacingTest& t) {
         // Both layers of a pair must exist and be cut layers; M2 and M1 are routing layers and 99
         // is no layer.
         t.pair(qncMinSameNetClearance, kV1, kM2, t.integer(300), {});
         t.pair(qncMinSameNetClearance, kV1, 99, t.integer(300), {});
         t.pair(qncMinViaClearance, kM1, kV1, t.integer(250), {t.sameNet()});
       },
       ""},
      {"via clearances for the same net",
       [](LefOutSpacingTest& t) {
         t.pair(qncMinViaClearance, kV1, kV2, t.integer(250), {t.sameNet()});
         // For via clearances STACK comes from the rule's own parameter, which therefore does not
         // disqualify it as it would on a single layer.
         t.pair(qncMinViaClearance, kV2, kV1, t.integer(260), {t.sameNet(), t.boolParam(qncStack, true)});
         t.pair(qncMinViaClearance, kV1, kV2, t.integer(270), {});
       },
       "  SAMENET V1 V2 0.25 ;\n  SAMENET V2 V1 0.26 STACK ;\n"},
  };
  for (const auto& r : rows) {
    for (LefDefVersionEnum v : kVersions) {
      renew();
      r.prepare(*this);
      options.version = v;
      // A row without lines expects no SPACING header either, since an empty section is left out.
      const std::string section = *r.lines ? std::string("SPACING\n") + r.lines + "END SPACING\n\n" : "";
      std::string text = head(v) + "UNITS\n  DATABASE MICRONS 1000 ;\nEND UNITS\n";
      // Files of 5.7 and later have no such section.
      if (!uses57(v)) text += section;
      EXPECT_EQ(exportText(), text + "END LIBRARY\n") << r.name << " at " << LefDefVersion::names[v];
      EXPECT_EQ(printed(), "") << r.name;
      expectReadsBack(r.name);
    }
  }
}
