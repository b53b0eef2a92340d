// Re-reading of LEF57_ and LEF58_TYPE layer properties: one row per form,
// property value in, rules stored (written back in LEF syntax) and message out.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "lefTestSupport.hpp"
#include "lefiLayer.hpp"
#include "lefrReader.hpp"

namespace LefDefParser {
namespace {

using Lef57RulesTest = LefReaderTest;

// Prints six significant digits without trailing zeros, so 0.10 and 0.1 look the same and the rows
// can use short numbers. Values that differ only after the sixth digit can't be told apart. The
// longest result, such as -1.79769e+308, fits the buffer easily.
std::string g(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// Appends one table as a keyword and a list of pairs. A null table adds nothing, so the caller
// need not test for one first. The closing semicolon is left to the caller.
void addTable(std::string& out, const char* keyword, const lefiAntennaPWL* table) {
  if (!table) return;
  out += std::string(" ") + keyword + " (";
  for (int i = 0; i < table->numPWL(); ++i) {
    // The pairs 0 1 and 0.5 0.2 come out as "( ( 0 1 ) ( 0.5 0.2 ) )", the spacing that the rows
    // use.
    out += " ( " + g(table->PWLdiffusion(i)) + " " + g(table->PWLratio(i)) + " )";
  }
  out += " )";
}

// What the re-readers can store, written back as LEF statements.
std::string describe(const lefiLayer& layer) {
  // Statements come out grouped by kind, in the order of the blocks below, and by index within a
  // kind. The order of the properties on the layer does not show.
  std::string out;
  // Ends each statement with " ;" and puts a blank before all but the first, so a layer with no
  // rules gives an empty string and a single rule has no stray blanks.
  auto statement = [&](const std::string& text) { out += (out.empty() ? "" : " ") + text + " ;"; };
  for (int i = 0; i < layer.numSpacing(); ++i) {
    // The value is written without a condition; each option after it is asked for first, so that
    // its value is read only when the layer has it.
    std::string s = "SPACING " + g(layer.spacing(i));
    if (layer.hasSpacingCenterToCenter(i)) s += " CENTERTOCENTER";
    if (layer.hasSpacingSamenet(i)) s += " SAMENET";
    if (layer.hasSpacingName(i)) s += std::string(" LAYER ") + layer.spacingName(i);
    // Tested apart from LAYER, so a STACK stored without a layer name would show. One cut row
    // relies on this: "CENTERTOCENTER STACK" must come back without the STACK.
    if (layer.hasSpacingLayerStack(i)) s += " STACK";
    if (layer.hasSpacingAdjacent(i)) {
      s += " ADJACENTCUTS " + std::to_string(layer.spacingAdjacentCuts(i)) + " WITHIN " +
           g(layer.spacingAdjacentWithin(i));
    }
    // Also tested on its own, outside the ADJACENTCUTS block, so that a flag left behind without
    // its count would be seen.
    if (layer.hasSpacingAdjacentExcept(i)) s += " EXCEPTSAMEPGNET";
    if (layer.hasSpacingParallelOverlap(i)) s += " PARALLELOVERLAP";
    if (layer.hasSpacingArea(i)) s += " AREA " + g(layer.spacingArea(i));
    if (layer.hasSpacingEndOfLine(i)) {
      s += " ENDOFLINE " + g(layer.spacingEolWidth(i)) + " WITHIN " + g(layer.spacingEolWithin(i));
    }
    // PARALLELEDGE and TWOEDGES do not depend on ENDOFLINE here, which makes a partly stored
    // routing rule visible as well.
    if (layer.hasSpacingParellelEdge(i)) {
      s += " PARALLELEDGE " + g(layer.spacingParSpace(i)) + " WITHIN " + g(layer.spacingParWithin(i));
    }
    if (layer.hasSpacingTwoEdges(i)) s += " TWOEDGES";
    statement(s);
  }
  // A layer has one array spacing at most, so there is no loop. Any one of the four parts is
  // enough to print the statement; a row that expects no text therefore proves that none of them
  // was stored.
  if (layer.hasArraySpacing() || layer.hasLongArray() || layer.hasViaWidth() || layer.numArrayCuts()) {
    std::string s = "ARRAYSPACING";
    if (layer.hasLongArray()) s += " LONGARRAY";
    if (layer.hasViaWidth()) s += " WIDTH " + g(layer.viaWidth());
    // Written in every case, because the parts around it are optional and this one is the core of
    // the rule.
    s += " CUTSPACING " + g(layer.cutSpacing());
    for (int i = 0; i < layer.numArrayCuts(); ++i) {
      // Each count is followed by its own spacing, in the order stored, as in "ARRAYCUTS 2 SPACING
      // 0.3 ARRAYCUTS 4 SPACING 0.5".
      s += " ARRAYCUTS " + std::to_string(layer.arrayCuts(i)) + " SPACING " + g(layer.arraySpacing(i));
    }
    statement(s);
  }
  // A layer can hold several of these, from its own statements and from properties alike; the text
  // does not say where one came from.
  for (int i = 0; i < layer.numMinstep(); ++i) {
    std::string s = "MINSTEP " + g(layer.minstep(i));
    if (layer.hasMinstepMaxedges(i)) s += " MAXEDGES " + std::to_string(layer.minstepMaxedges(i));
    if (layer.hasMinstepMinAdjLength(i)) s += " MINADJACENTLENGTH " + g(layer.minstepMinAdjLength(i));
    if (layer.hasMinstepMinBetLength(i)) s += " MINBETWEENLENGTH " + g(layer.minstepMinBetLength(i));
    if (layer.hasMinstepXSameCorners(i)) s += " EXCEPTSAMECORNERS";
    statement(s);
  }
  // Every model is written, even one without values, which would appear as its oxide name alone.
  // An empty result thus also shows that a refused property created no model.
  for (int i = 0; i < layer.numAntennaModel(); ++i) {
    const lefiAntennaModel* model = layer.antennaModel(i);
    std::string s = model->antennaOxide();
    if (model->hasAntennaCumRoutingPlusCut()) s += " ANTENNACUMROUTINGPLUSCUT";
    if (model->hasAntennaGatePlusDiff()) s += " ANTENNAGATEPLUSDIFF " + g(model->antennaGatePlusDiff());
    if (model->hasAntennaAreaMinusDiff()) s += " ANTENNAAREAMINUSDIFF " + g(model->antennaAreaMinusDiff());
    // Passes the pointer on untested, since addTable accepts null.
    addTable(s, "ANTENNAAREADIFFREDUCEPWL", model->antennaAreaDiffReducePWL());
    statement(s);
  }
  for (int i = 0; i < layer.numEnclosure(); ++i) {
    std::string s = "ENCLOSURE";
    // ABOVE or BELOW, placed before the two overhangs as the syntax wants it.
    if (layer.hasEnclosureRule(i)) s += std::string(" ") + layer.enclosureRule(i);
    s += " " + g(layer.enclosureOverhang1(i)) + " " + g(layer.enclosureOverhang2(i));
    if (layer.hasEnclosureWidth(i)) s += " WIDTH " + g(layer.enclosureMinWidth(i));
    if (layer.hasEnclosureExceptExtraCut(i)) s += " EXCEPTEXTRACUT " + g(layer.enclosureExceptExtraCut(i));
    if (layer.hasEnclosureMinLength(i)) s += " LENGTH " + g(layer.enclosureMinLength(i));
    statement(s);
  }
  // This is the type taken from LEF58_TYPE and not the layer's own TYPE. runRows sets a TYPE on
  // every layer, and yet the rows for other properties expect no TYPE in the text.
  if (layer.hasLayerType()) statement(std::string("TYPE ") + layer.layerType());
  return out;
}

// The members only point at text and do not own it. Literals live long enough by themselves; a
// message built at run time needs a string that outlives the run of the rows.
struct RuleRow {
  const char* type;      // the layer's TYPE
  const char* property;  // property name
  const char* value;
  const char* stored;   // the rules afterwards, as describe() writes them
  const char* message;  // the start of the one message expected, "" for none
};

// Without a read in progress the reader prints "ERROR (LEFPARS-n): text\n".
void runRows(const std::vector<RuleRow>& rows, void (lefiLayer::*reread)()) {
  // Each row starts from a new layer, so nothing stored by one row can show up in the next.
  for (const RuleRow& row : rows) {
    // Names the property, its value and the layer type in any failure, since all rows fail at the
    // same few checks.
    SCOPED_TRACE(std::string(row.property) + " = " + row.value + " on " + row.type);
    // The message text is shared by the whole fixture. Left uncleared, a message from an earlier
    // row would stand in front and upset the comparison at position 0.
    LefReaderTest::errors.clear();
    lefiLayer layer;
    layer.setName("L1");
    layer.setType(row.type);
    // The type character matters: parse65nmRules passes over a LEF57 property that is not of kind
    // 'S'.
    layer.addProp(row.property, row.value, 'S');
    (layer.*reread)();
    // Compares the whole text, so an extra rule or option fails the row as surely as a missing
    // one.
    EXPECT_EQ(describe(layer), row.stored);
    const std::string& errors = LefReaderTest::errors;
    // The empty case needs a check of its own, because an empty prefix would match any message.
    if (row.message[0] == '\0') {
      EXPECT_EQ(errors, "");
    } else {
      // Compares only as many characters as the row gives, from the very start of the output. A
      // row can thus stop at "ERROR (LEFPARS-1320)" or spell the message out to its last line
      // break.
      EXPECT_EQ(errors.compare(0, std::string(row.message).size(), row.message), 0) << errors;
      // The prefix check can't see what follows the first message, so this one makes sure that
      // there is no second.
      EXPECT_EQ(countOf(errors, "ERROR (LEFPARS-"), 1u) << errors;
    }
    EXPECT_STREQ(layer.propValue(0), row.value);  // the property itself is never changed
  }
}

// The options in the value decide whether it is read as a cut or a routing form. A complete form
// on the wrong kind of layer stores nothing and gets 1321 or 1322.
TEST_F(Lef57RulesTest, Spacing) {
  // The two forms differ in what a mistake leaves behind. A cut statement keeps what was read
  // before the fault: "SPACING 0.1 LAYER V2 FOO ;" gives 1320 and still stores the spacing and its
  // layer. A routing statement stores nothing, and an unknown word after a complete ENDOFLINE part
  // is skipped without a message, after which the next statement is read. ADJACENTCUTS accepts
  // only 2, 3 and 4; a count far beyond the int range gets the same message as 5.
  const std::vector<RuleRow> rows = {
      // Cut forms.
      {"CUT", "LEF57_SPACING", "SPACING 0.1 LAYER V2 STACK ; SPACING 0.2 ADJACENTCUTS 3 WITHIN 0.25 EXCEPTSAMEPGNET ;",
       "SPACING 0.1 LAYER V2 STACK ; SPACING 0.2 ADJACENTCUTS 3 WITHIN 0.25 EXCEPTSAMEPGNET ;", ""},
      {"CUT", "LEF57_SPACING", "SPACING 0.1 CENTERTOCENTER SAMENET AREA 0.5 ;",
       "SPACING 0.1 CENTERTOCENTER SAMENET AREA 0.5 ;", ""},
      {"CUT", "LEF57_SPACING", "SPACING 0.1 PARALLELOVERLAP ; SPACING 0.2 CENTERTOCENTER ;",
       "SPACING 0.1 PARALLELOVERLAP ; SPACING 0.2 CENTERTOCENTER ;", ""},
      {"CUT", "LEF57_SPACING", "SPACING 0.1   LAYER V2 ;   FOO", "SPACING 0.1 LAYER V2 ;", ""},
      {"CUT", "LEF57_SPACING", "SPACING 0.1 CENTERTOCENTER STACK ;", "SPACING 0.1 CENTERTOCENTER ;", ""},
      {"CUT", "LEF57_SPACING", "SPACING 0.1 LAYER", "SPACING 0.1 ;", ""},
      {"CUT", "LEF57_SPACING", "SPACING 0.1 ADJACENTCUTS 5 WITHIN 0.2 ;", "SPACING 0.1 ;",
       "ERROR (LEFPARS-1320): Incorrect syntax defined for property LEF57_SPACING: SPACING 0.1 ADJACENTCUTS 5 WITHIN "
       "0.2 ;.\nCorrect syntax is \"SPACING cutSpacing [CENTERTOCENTER][SAMENET]\n\t[LAYER secondLayerName[STACK]\n\t"
       "| ADJACENTCUTS {2 | 3 | 4} WITHIN cutWithin [EXCEPTSAMEPGNET]\n\t| PARALLELOVERLAP\n\t| AREA cutArea ;\"\n"},
      {"CUT", "LEF57_SPACING", "SPACING 0.1 ADJACENTCUTS 99999999999999999999 WITHIN 0.2 ;", "SPACING 0.1 ;",
       "ERROR (LEFPARS-1320)"},
      {"CUT", "LEF57_SPACING", "SPACING 0.1 ADJACENTCUTS 5", "SPACING 0.1 ;", "ERROR (LEFPARS-1320)"},
      {"CUT", "LEF57_SPACING", "SPACING 0.1 LAYER V2 FOO ;", "SPACING 0.1 LAYER V2 ;", "ERROR (LEFPARS-1320)"},
      {"CUT", "LEF57_SPACING", "SPACING 0.1 AREA 0.5 0.6 ;", "SPACING 0.1 AREA 0.5 ;", "ERROR (LEFPARS-1320)"},
      {"ROUTING", "LEF57_SPACING", "SPACING 0.1 SAMENET ;", "",
       "ERROR (LEFPARS-1321): The property LEF57_SPACING with value SPACING 0.1 SAMENET ; is for TYPE CUT only.\n"
       "The current layer has the TYPE ROUTING.\nUpdate the property of your lef file with the correct syntax or "
       "remove this property from your lef file.\n\n"},
      // Routing forms.
      {"ROUTING", "LEF57_SPACING", "SPACING 0.1 ENDOFLINE 0.2 WITHIN 0.05 PARALLELEDGE 0.12 WITHIN 0.1 TWOEDGES ;",
       "SPACING 0.1 ENDOFLINE 0.2 WITHIN 0.05 PARALLELEDGE 0.12 WITHIN 0.1 TWOEDGES ;", ""},
      {"ROUTING", "LEF57_SPACING", "SPACING 0.1 ENDOFLINE 0.2 WITHIN 0.05 ; SPACING 0.3 ENDOFLINE 0.4 WITHIN 0.06 ;",
       "SPACING 0.1 ENDOFLINE 0.2 WITHIN 0.05 ; SPACING 0.3 ENDOFLINE 0.4 WITHIN 0.06 ;", ""},
      {"ROUTING", "LEF57_SPACING",
       "SPACING 0.1 ENDOFLINE 0.2 WITHIN 0.05 BOGUS 7 ; SPACING 0.3 ENDOFLINE 0.4 WITHIN 0.06 PARALLELEDGE 1 "
       "WITHIN 2 ;",
       "SPACING 0.3 ENDOFLINE 0.4 WITHIN 0.06 PARALLELEDGE 1 WITHIN 2 ;", ""},
      {"ROUTING", "LEF57_SPACING", "SPACING 0.1 ENDOFLINE 0.2 WITHIN 0.05 PARALLELEDGE 1 WITHIN 2 TWOEDGES X ;", "",
       ""},
      {"CUT", "LEF57_SPACING", "SPACING 0.1 ENDOFLINE 0.2 WITHIN 0.05 PARALLELEDGE 0.12 WITHIN 0.1 TWOEDGES ;", "",
       "ERROR (LEFPARS-1322): The property LEF57_SPACING with value SPACING 0.1 ENDOFLINE 0.2 WITHIN 0.05 "
       "PARALLELEDGE 0.12 WITHIN 0.1 TWOEDGES ; is for TYPE ROUTING only.\nThe current layer has the TYPE CUT.\n"},
      {"ROUTING", "LEF57_SPACING", "SPACING 0.1 ENDOFLINE 0.2 WITHIN 0.05", "", ""},
      {"ROUTING", "LEF57_SPACING", "SPACING 0.1 ENDOFLINE 0.2 WITHIN 0.05 \n;", "", ""},
      {"ROUTING", "LEF57_SPACING", "SPACING 0.1 SAMEMETAL ;", "", ""},
      {"ROUTING", "LEF57_SPACING", "SPACING 0.1 FOO ;", "",
       "ERROR (LEFPARS-1305): Incorrect syntax defined for property LEF57_SPACING: SPACING 0.1 FOO ;.\nCorrect syntax "
       "is either \"SPACING minSpacing [CENTERTOCENTER]\"\n\"[LAYER secondLayerName | ADJACENTCUTS {2|3|4} WITHIN "
       "cutWithin | PARALLELOVERLAP | AREA cutArea]\" or\n\"SPACING eolSpace ENDOFLINE eolWidth WITHIN eolWITHIN "
       "[PARALLELEDGE parSpace WITHIN parWithin [TOWEDGES]]\"\n\n"},
      {"ROUTING", "LEF57_SPACING", "SPACING 0.1 ENDOFLINE 0.2 FOO 0.05 ;", "",
       "ERROR (LEFPARS-1305): Incorrect syntax defined for property LEF57_SPACING: SPACING 0.1 ENDOFLINE 0.2 FOO 0.05 "
       ";.\nCorrect syntax is either"},
      {"ROUTING", "LEF57_SPACING", "SPACING 0.1 ENDOFLINE 0.2 WITHIN 0.05 PARALLELEDGE 0.1 FOO 0.1 ;", "",
       "ERROR (LEFPARS-1305): Incorrect syntax defined for property LEF57_SPACING: SPACING 0.1 ENDOFLINE 0.2 WITHIN "
       "0.05 PARALLELEDGE 0.1 FOO 0.1 ;.\nCorrect syntax is \"SPACING minSpacing [CENTERTOCENTER]\"\n\"[LAYER "
       "secondLayerName | ADJACENTCUTS {2|3|4} WITHIN cutWithin | PARALLELOVERLAP | AREA cutArea]\" or\n\"SPACING "
       "eolSpace ENDOFLINE eolWidth WITHIN eolWITHIN [PARALLELEDGE parSpace WITHIN parWithin [TOWEDGES]]\"\n\n"},
      {"ROUTING", "LEF57_SPACING", "SPACING 0.1 ENDOFLINE 0.2 WITHIN 0.05 PARALLELEDGE 0.1 WITHIN 0.1", "",
       "ERROR (LEFPARS-1305): Incorrect syntax defined for property LEF57_SPACING: SPACING 0.1 ENDOFLINE 0.2 WITHIN "
       "0.05 PARALLELEDGE 0.1 WITHIN 0.1.\nCorrect syntax is \"SPACING"},
      // Statements the value cuts short store nothing and give their form's message.
      {"ROUTING", "LEF57_SPACING", "SPACING", "",
       "ERROR (LEFPARS-1305): Incorrect syntax defined for property "
       "LEF57_SPACING: SPACING.\nCorrect syntax is either"},
      {"ROUTING", "LEF57_SPACING", "SPACING 0.1", "", "ERROR (LEFPARS-1305)"},
      {"ROUTING", "LEF57_SPACING", "SPACING 0.1 ENDOFLINE 0.2 WITHIN", "", "ERROR (LEFPARS-1305)"},
      {"CUT", "LEF57_SPACING", "SPACING 0.1 LAYER V2", "", "ERROR (LEFPARS-1320)"},
      {"CUT", "LEF57_SPACING", "SPACING 0.1 LAYER V1 ; SPACING 0.2 ADJACENTCUTS 3 WITHIN", "SPACING 0.1 LAYER V1 ;",
       "ERROR (LEFPARS-1320)"},
      {"CUT", "LEF57_SPACING", "SPACING 0.1 PARALLELOVERLAP", "", "ERROR (LEFPARS-1320)"},
      {"CUT", "LEF57_SPACING", "SPACING 0.1 CENTERTOCENTER", "", ""},
  };
  // Passed as a member pointer, so that the same loop can serve this reader and the one for
  // LEF58_TYPE.
  runRows(rows, &lefiLayer::parse65nmRules);
}

// CUTSPACING is the dividing point of this statement: LONGARRAY and WIDTH belong before it and
// ARRAYCUTS after it. Most of the messages from 1308 on say which side was wrong or what was left
// out.
TEST_F(Lef57RulesTest, ArraySpacing) {
  // Once CUTSPACING has been read, a fault later in a finished statement still leaves it stored,
  // as in "ARRAYSPACING CUTSPACING 0.1 ;" next to 1314. If the value ends before the semicolon,
  // nothing is stored, not even complete parts. A count too large for an int is held at 2147483647
  // without a message, unlike the count of ADJACENTCUTS in a SPACING.
  const std::vector<RuleRow> rows = {
      {"CUT", "LEF57_ARRAYSPACING",
       "ARRAYSPACING WIDTH 0.2 CUTSPACING 0.1 ARRAYCUTS 2 SPACING 0.3 ARRAYCUTS 4 SPACING 0.5 ;",
       "ARRAYSPACING WIDTH 0.2 CUTSPACING 0.1 ARRAYCUTS 2 SPACING 0.3 ARRAYCUTS 4 SPACING 0.5 ;", ""},
      {"CUT", "LEF57_ARRAYSPACING", "ARRAYSPACING LONGARRAY CUTSPACING 0.1 ARRAYCUTS 2 SPACING 0.3 ;",
       "ARRAYSPACING LONGARRAY CUTSPACING 0.1 ARRAYCUTS 2 SPACING 0.3 ;", ""},
      {"CUT", "LEF57_ARRAYSPACING", "ARRAYSPACING CUTSPACING 0.1 ARRAYCUTS 99999999999 SPACING 0.3 ;",
       "ARRAYSPACING CUTSPACING 0.1 ARRAYCUTS 2147483647 SPACING 0.3 ;", ""},
      {"CUT", "LEF57_ARRAYSPACING", "ARRAYSPACING CUTSPACING 0.1 ;", "ARRAYSPACING CUTSPACING 0.1 ;",
       "ERROR (LEFPARS-1314): Incorrect syntax defined for property LEF57_ARRAYSPACING: ARRAYSPACING CUTSPACING 0.1 "
       ";\nARRAYCUTS is required but has not been defined.\nCorrect syntax is ARRAYSPACING [LONGARRAY] [WIDTH "
       "viaWidth] CUTSPACING cutSpacing\n\tARRAYCUTS arrayCuts SPACING arraySpacing ...\n\n"},
      {"CUT", "LEF57_ARRAYSPACING", "ARRAYSPACING CUTSPACING 0.1 LONGARRAY ;", "ARRAYSPACING CUTSPACING 0.1 ;",
       "ERROR (LEFPARS-1308): Incorrect syntax defined for property LEF57_ARRAYSPACING: ARRAYSPACING CUTSPACING 0.1 "
       "LONGARRAY ;.\nLONGARRAY is defined after CUTSPACING.\n"},
      {"CUT", "LEF57_ARRAYSPACING", "ARRAYSPACING CUTSPACING 0.1 WIDTH 0.2 ;", "ARRAYSPACING CUTSPACING 0.1 ;",
       "ERROR (LEFPARS-1309): Incorrect syntax defined for property LEF57_ARRAYSPACING: ARRAYSPACING CUTSPACING 0.1 "
       "WIDTH 0.2 ;.\nWIDTH is defined after CUTSPACING.\n"},
      {"CUT", "LEF57_ARRAYSPACING", "ARRAYSPACING CUTSPACING 0.1 CUTSPACING 0.2 ;", "ARRAYSPACING CUTSPACING 0.1 ;",
       "ERROR (LEFPARS-1310): Incorrect syntax defined for property LEF57_ARRAYSPACING: ARRAYSPACING CUTSPACING 0.1 "
       "CUTSPACING 0.2 ;.\nCUTSPACING has defined more than once.\n"},
      {"CUT", "LEF57_ARRAYSPACING", "ARRAYSPACING ARRAYCUTS 2 SPACING 0.3 ;", "",
       "ERROR (LEFPARS-1311): Incorrect syntax defined for property LEF57_ARRAYSPACING: ARRAYSPACING ARRAYCUTS 2 "
       "SPACING 0.3 ;.\nCUTSPACING which is required is either has not been defined or defined in a wrong location.\n"},
      {"CUT", "LEF57_ARRAYSPACING", "ARRAYSPACING CUTSPACING 0.1 ARRAYCUTS 2 0.3 ;", "ARRAYSPACING CUTSPACING 0.1 ;",
       "ERROR (LEFPARS-1312): Incorrect syntax defined for  property LEF57_ARRAYSPACING: ARRAYSPACING CUTSPACING 0.1 "
       "ARRAYCUTS 2 0.3 ;.\nSPACING should be defined with ARRAYCUTS.\n"},
      {"CUT", "LEF57_ARRAYSPACING", "ARRAYSPACING CUTSPACING 0.1 FOO ;", "ARRAYSPACING CUTSPACING 0.1 ;",
       "ERROR (LEFPARS-1313): Incorrect syntax defined for property LEF57_ARRAYSPACING: ARRAYSPACING CUTSPACING 0.1 "
       "FOO ;.\nCorrect syntax is ARRAYSPACING [LONGARRAY] [WIDTH viaWidth] CUTSPACING cutSpacing\n\tARRAYCUTS "
       "arrayCuts SPACING arraySpacing ...\n\n"},
      {"CUT", "LEF57_ARRAYSPACING", "SPACING 0.1 ;", "",
       "ERROR (LEFPARS-1307): Incorrect syntax defined for property LEF57_ARRAYSPACING: SPACING 0.1 ;.\nCorrect "
       "syntax is ARRAYSPACING"},
      {"CUT", "LEF57_ARRAYSPACING", "ARRAYSPACING CUTSPACING 0.1 ARRAYCUTS 2 SPACING 0.3", "", "ERROR (LEFPARS-1313)"},
      {"CUT", "LEF57_ARRAYSPACING", "ARRAYSPACING CUTSPACING 0.1 ARRAYCUTS 2", "", "ERROR (LEFPARS-1312)"},
  };
  runRows(rows, &lefiLayer::parse65nmRules);
}

// A MINSTEP is stored whole or not at all; no row with a message expects any part of the rule to
// remain.
TEST_F(Lef57RulesTest, Minstep) {
  // MINADJACENTLENGTH and MINBETWEENLENGTH exclude each other, EXCEPTSAMECORNERS needs
  // MINBETWEENLENGTH, and MAXEDGES may appear once. All faults share number 1315, but the wording
  // depends on the case: an unfinished value begins with "incorrect" in lower case, and the full
  // stop after the quoted value is not always there. A length of 0 stores nothing and is no error.
  const std::vector<RuleRow> rows = {
      {"ROUTING", "LEF57_MINSTEP", "MINSTEP 0.05 MAXEDGES 2 MINBETWEENLENGTH 0.1 EXCEPTSAMECORNERS ;",
       "MINSTEP 0.05 MAXEDGES 2 MINBETWEENLENGTH 0.1 EXCEPTSAMECORNERS ;", ""},
      {"ROUTING", "LEF57_MINSTEP", "MINSTEP 0.05 MINADJACENTLENGTH 0.2 ;", "MINSTEP 0.05 MINADJACENTLENGTH 0.2 ;", ""},
      {"ROUTING", "LEF57_MINSTEP", "MINSTEP 0.05 MAXEDGES 99999999999 ;", "MINSTEP 0.05 MAXEDGES 2147483647 ;", ""},
      {"ROUTING", "LEF57_MINSTEP", "MINSTEP 0.05 MINADJACENTLENGTH 0.1 MINBETWEENLENGTH 0.1 ;", "",
       "ERROR (LEFPARS-1315): Incorrect syntax defined for property LEF57_MINSTEP: MINSTEP 0.05 MINADJACENTLENGTH 0.1 "
       "MINBETWEENLENGTH 0.1 ;\nCorrect syntax is \"MINSTEP minStepLength [MAXEDGES maxEdges] [MINADJACENTLENGTH "
       "minAdjLength | MINBETWEENLENGTH minBetweenLength [EXCEPTSAMECORNERS]] ;\"\n\n"},
      {"ROUTING", "LEF57_MINSTEP", "MINSTEP 0.05 EXCEPTSAMECORNERS ;", "",
       "ERROR (LEFPARS-1315): Incorrect syntax defined for property LEF57_MINSTEP: MINSTEP 0.05 EXCEPTSAMECORNERS "
       ";\nCorrect"},
      {"ROUTING", "LEF57_MINSTEP", "MINSTEP 0.05 MAXEDGES 2 MAXEDGES 3 ;", "",
       "ERROR (LEFPARS-1315): Incorrect syntax defined for property LEF57_MINSTEP: MINSTEP 0.05 MAXEDGES 2 MAXEDGES 3 "
       ";\nCorrect"},
      {"ROUTING", "LEF57_MINSTEP", "MINSTEP 0.05 FOO ;", "",
       "ERROR (LEFPARS-1315): Incorrect syntax defined for property LEF57_MINSTEP: MINSTEP 0.05 FOO ;.\nCorrect "
       "syntax is \"MINSTEP minStepLength [MAXEDGES maxEdges] [MINADJACENTLENGTH minAdjLength | MINBETWEENLENGTH "
       "minBetweenLength [EXCEPTSAMECORNERS]] ;\"\n\n"},
      {"ROUTING", "LEF57_MINSTEP", "MINSTP 0.05 ;", "",
       "ERROR (LEFPARS-1315): Incorrect syntax defined for property LEF57_MINSTEP: MINSTP 0.05 ;.\n"},
      {"ROUTING", "LEF57_MINSTEP", "MINSTEP 0.05 MAXEDGES 2", "",
       "ERROR (LEFPARS-1315): incorrect syntax defined for property LEF57_MINSTEP: MINSTEP 0.05 MAXEDGES 2\nCorrect "
       "syntax is \"MINSTEP minStepLength [MAXEDGES maxEdges] [MINADJACENTLENGTH minAdjLength | MINBETWEENLENGTH "
       "minBetweenLength [EXCEPTSAMECORNERS]] ;\"\n\n"},
      {"ROUTING", "LEF57_MINSTEP", "MINSTEP 0.05 \n;", "", "ERROR (LEFPARS-1315): incorrect syntax"},
      // A line end ends the value only where a keyword is due; a number after it is read.
      {"ROUTING", "LEF57_MINSTEP", "MINSTEP \n0.05 MAXEDGES \n2 ;", "MINSTEP 0.05 MAXEDGES 2 ;", ""},
      {"ROUTING", "LEF57_MINSTEP", "MINSTEP 0.05 MAXEDGES", "", "ERROR (LEFPARS-1315): incorrect syntax"},
      {"ROUTING", "LEF57_MINSTEP", "MINSTEP 0 MAXEDGES 2 ;", "", ""},
      {"CUT", "LEF57_MINSTEP", "MINSTEP 0.05 ;", "",
       "ERROR (LEFPARS-1323): The property LEF57_MINSTEP with value MINSTEP 0.05 ; is for TYPE ROUTING only.\nThe "
       "current layer has the TYPE CUT.\nUpdate the property of your lef file with the correct syntax or remove this "
       "property from your lef file.\n\n"},
  };
  runRows(rows, &lefiLayer::parse65nmRules);
}

// These properties are stored in an antenna model, OXIDE1 here, because the layers start with no
// model of their own.
TEST_F(Lef57RulesTest, AntennaValues) {
  // Each property accepts only its own keyword at the start and reports anything else with its own
  // number, 1316 to 1319. A bad table is dropped without a message. Words between pairs are
  // skipped, so "( x ( 0 1 ) y )" yields the one pair 0 1, but a pair that is not closed properly
  // loses the whole table, including any good pairs. No layer type is refused in these rows: the
  // second property is stored on a CUT layer.
  const std::vector<RuleRow> rows = {
      {"ROUTING", "LEF57_ANTENNACUMROUTINGPLUSCUT", "ANTENNACUMROUTINGPLUSCUT ;", "OXIDE1 ANTENNACUMROUTINGPLUSCUT ;",
       ""},
      {"ROUTING", "LEF57_ANTENNACUMROUTINGPLUSCUT", "ANTENNACUMROUTING ;", "",
       "ERROR (LEFPARS-1316): Incorrect syntax defined for property LEF57_ANTENNACUMROUTINGPLUSCUT: "
       "ANTENNACUMROUTING ;.\nCorrect syntax is \"ANTANNACUMROUTINGPLUSCUT\"\n\n"},
      {"CUT", "LEF57_ANTENNAGATEPLUSDIFF", "ANTENNAGATEPLUSDIFF 2.5 ;", "OXIDE1 ANTENNAGATEPLUSDIFF 2.5 ;", ""},
      {"ROUTING", "LEF57_ANTENNAGATEPLUSDIFF", "ANTENNAGATEPLUSDIFF", "",
       "ERROR (LEFPARS-1317): Incorrect syntax defined for property LEF57_ANTENNAGATEPLUSDIFF: "
       "ANTENNAGATEPLUSDIFF.\nCorrect syntax is \"ANTENNAGATEPLUSDIFF plusDiffFactor\"\n\n"},
      {"ROUTING", "LEF57_ANTENNAAREAMINUSDIFF", "ANTENNAAREAMINUSDIFF 0.7 ;", "OXIDE1 ANTENNAAREAMINUSDIFF 0.7 ;", ""},
      {"ROUTING", "LEF57_ANTENNAAREAMINUSDIFF", "AREAMINUSDIFF 0.7 ;", "",
       "ERROR (LEFPARS-1318): Incorrect syntax defined for property LEF57_ANTENNAAREAMINUSDIFF: AREAMINUSDIFF 0.7 "
       ";.\nCorrect syntax is \"ANTENNAAREAMINUSDIFF minusDiffFactor\"\n\n"},
      {"ROUTING", "LEF57_ANTENNAAREADIFFREDUCEPWL", "ANTENNAAREADIFFREDUCEPWL ( ( 0 1 ) ( 0.5 0.2 ) ) ;",
       "OXIDE1 ANTENNAAREADIFFREDUCEPWL ( ( 0 1 ) ( 0.5 0.2 ) ) ;", ""},
      {"ROUTING", "LEF57_ANTENNAAREADIFFREDUCEPWL", "ANTENNAAREADIFFREDUCEPWL ( x ( 0 1 ) y ) ;",
       "OXIDE1 ANTENNAAREADIFFREDUCEPWL ( ( 0 1 ) ) ;", ""},
      {"ROUTING", "LEF57_ANTENNAAREADIFFREDUCEPWL", "ANTENNAAREADIFFREDUCEPWL ( ( 0 1 ] ( 2 3 ) ) ;", "", ""},
      {"ROUTING", "LEF57_ANTENNAAREADIFFREDUCEPWL", "ANTENNAAREADIFFREDUCEPWL 0 1 ;", "", ""},
      {"ROUTING", "LEF57_ANTENNAAREADIFFREDUCEPWL", "ANTENNAAREADIFFREDUCEPWL ( ( 0 1 )", "", ""},
      {"ROUTING", "LEF57_ANTENNAAREADIFFREDUCEPWL", "ANTENNAAREADIFFREDUCEPWL ( ( 0", "", ""},
      {"ROUTING", "LEF57_ANTENNAAREADIFFREDUCEPWL", "ANTENNAAREA ( ( 0 1 ) ) ;", "",
       "ERROR (LEFPARS-1319): Incorrect syntax defined for property LEF57_ANTENNAAREADIFFREDUCEPWL: ANTENNAAREA ( ( 0 "
       "1 ) ) ;.\nCorrect syntax is \"ANTENNAAREADIFFREDUCEPWL (( diffArea1 metalDiffFactor1 ) ( diffArea2 "
       "metalDiffFactor2 )...)\"\n\n"},
  };
  runRows(rows, &lefiLayer::parse65nmRules);
}

// An enclosure is stored only if its whole statement is accepted, so each row gives either the
// full rule or no rule at all.
TEST_F(Lef57RulesTest, Enclosure) {
  // The end of the message for most faults. The row that has both WIDTH and LENGTH spells its text
  // out instead, as that message lacks the bracket after cutWithin.
  const char* bracketText =
      "\nCorrect syntax is \"ENCLOSURE [ABOVE|BELOW] overhang1 overhang2\n\t[WIDTH minWidth [EXCEPTEXTRACUT "
      "cutWithin]\n\t|LENGTH minLength] ;\"\n\n";
  // Must be a named string: the row below keeps only the pointer from c_str(), which would dangle
  // before runRows reads it if the text were a temporary.
  std::string tooEarly = std::string(
                             "ERROR (LEFPARS-1330): Incorrect syntax defined for property LEF57_ENCLOSURE: "
                             "ENCLOSURE 0.01 0.02 ABOVE ;") +
                         bracketText;
  // WIDTH and LENGTH exclude each other, and ABOVE or BELOW is accepted only before the overhangs.
  // CUTCLASS and NOSHAREDEDGE are a case apart: a statement with either stores nothing but gives
  // no message, so it is passed over and not reported as a mistake.
  const std::vector<RuleRow> rows = {
      {"CUT", "LEF57_ENCLOSURE", "ENCLOSURE BELOW 0.01 0.02 WIDTH 0.3 EXCEPTEXTRACUT 0.4 ;",
       "ENCLOSURE BELOW 0.01 0.02 WIDTH 0.3 EXCEPTEXTRACUT 0.4 ;", ""},
      {"CUT", "LEF57_ENCLOSURE", "ENCLOSURE ABOVE 0.01 0.02 WIDTH 0.3 ;", "ENCLOSURE ABOVE 0.01 0.02 WIDTH 0.3 ;", ""},
      {"CUT", "LEF57_ENCLOSURE", "ENCLOSURE 0.01 0.02 LENGTH 0.5 ;", "ENCLOSURE 0.01 0.02 LENGTH 0.5 ;", ""},
      {"CUT", "LEF57_ENCLOSURE", "ENCLOSURE 0.01 0.02 WIDTH 0.3 LENGTH 0.5 ;", "",
       "ERROR (LEFPARS-1330): Incorrect syntax defined for property LEF57_ENCLOSURE: ENCLOSURE 0.01 0.02 WIDTH 0.3 "
       "LENGTH 0.5 ;\nCorrect syntax is \"ENCLOSURE [ABOVE|BELOW] overhang1 overhang2\n\t[WIDTH minWidth "
       "[EXCEPTEXTRACUT cutWithin\n\t|LENGTH minLength] ;\"\n\n"},
      {"CUT", "LEF57_ENCLOSURE", "ENCLOSURE 0.01 0.02 ABOVE ;", "", tooEarly.c_str()},
      {"CUT", "LEF57_ENCLOSURE", "ENCLOSURE CUTCLASS VA 0.01 0.02 ;", "", ""},
      {"CUT", "LEF57_ENCLOSURE", "ENCLOSURE 0.01 0.02 WIDTH 0.3 EXCEPTEXTRACUT 0.4 NOSHAREDEDGE ;", "", ""},
      {"CUT", "LEF57_ENCLOSURE", "ENCLOSURE ;", "", "ERROR (LEFPARS-1330)"},
      {"CUT", "LEF57_ENCLOSURE", "ENCLOSURE WIDTH 0.3 0.01 0.02 ;", "", "ERROR (LEFPARS-1330)"},
      {"CUT", "LEF57_ENCLOSURE", "ENCLOS 0.01 0.02 ;", "", "ERROR (LEFPARS-1330)"},
      {"CUT", "LEF57_ENCLOSURE", "ENCLOSURE 0.01 0.02", "", "ERROR (LEFPARS-1330)"},
      {"CUT", "LEF57_ENCLOSURE", "ENCLOSURE 0.01 0.02 WIDTH", "", "ERROR (LEFPARS-1330)"},
      {"ROUTING", "LEF57_ENCLOSURE", "ENCLOSURE 0.01 0.02 ;", "",
       "ERROR (LEFPARS-1331): The property LEF57_ENCLOSURE with value ENCLOSURE 0.01 0.02 ; is for TYPE CUT only.\nThe "
       "current layer has the TYPE ROUTING.\nUpdate the property of your lef file with the correct syntax or remove "
       "this property from your lef file.\n\n"},
  };
  runRows(rows, &lefiLayer::parse65nmRules);
}

// A type is checked against the values allowed for the layer's own TYPE, which are the built-in
// ones and those registered for the session.
TEST_F(Lef57RulesTest, Lef58TypeAgainstTheSessionsTypes) {
  // Has to come before the rows run, as the third row is valid only through this entry.
  lefrRegisterLef58Type("MYCUT", "CUT");
  // Three different refusals: a value not allowed for this TYPE (1327), a TYPE that allows no such
  // property at all (1328) and a value that does not begin with TYPE (1329). The list for ROUTING
  // does not contain MYCUT, so a registration counts only for the TYPE it names. Tabs between the
  // words and a semicolon right after the name are accepted.
  const std::vector<RuleRow> rows = {
      {"CUT", "LEF58_TYPE", "TYPE MIMCAP ;", "TYPE MIMCAP ;", ""},
      {"MASTERSLICE", "LEF58_TYPE", "TYPE NWELL ;", "TYPE NWELL ;", ""},
      {"CUT", "LEF58_TYPE", "\tTYPE\tMYCUT;", "TYPE MYCUT ;", ""},
      {"ROUTING", "LEF58_TYPE", "TYPE TSV ;", "",
       "ERROR (LEFPARS-1327): Property LEF58_TYPE has incorrect TYPE value: 'TSV'. For TYPE ROUTING layers valid "
       "values are: MIMCAP, PADMETAL, POLYROUTING, STACKEDMIMCAP, TSVMETAL.\n\n"},
      {"ROUTING", "LEF58_TYPE", "TYPE", "",
       "ERROR (LEFPARS-1327): Property LEF58_TYPE has incorrect TYPE value: ''. For TYPE ROUTING"},
      {"IMPLANT", "LEF58_TYPE", "TYPE NWELL ;", "",
       "ERROR (LEFPARS-1328): Layers with TYPE IMPLANT cannot have LEF58_TYPE property.\n\n"},
      {"ROUTING", "LEF58_TYPE", "LAYER MIMCAP ;", "",
       "ERROR (LEFPARS-1329): Incorrect LEF58_TYPE property value syntax: 'LAYER MIMCAP ;'. Correct syntax: 'TYPE "
       "<type> ;'.\n\n"},
  };
  // LEF58_TYPE has its own entry point; parse65nmRules does not deal with it.
  runRows(rows, &lefiLayer::parseLEF58Layer);
}

// A value quoted in a message may hold format directives and be of any length.
TEST_F(Lef57RulesTest, MessagesQuoteAnyValueWhole) {
  // Used as a format string, this value would make the print read arguments that are not there.
  // The long run of x goes beyond what a buffer of modest fixed size could hold.
  std::string value = "SPACING 0.1 %s%n%d " + std::string(5000, 'x') + " ;";
  lefiLayer layer;
  layer.setName("L1");
  layer.setType("ROUTING");
  // The property takes a copy or a pointer of a string that stays alive to the end of the test, so
  // either way the text is valid when it is read.
  layer.addProp("LEF57_SPACING", value.c_str(), 'S');
  layer.parse65nmRules();
  // Looks for the value together with the full stop and line break that follow it, which shows
  // that the quote is complete to its last character.
  EXPECT_NE(errors.find("LEF57_SPACING: " + value + ".\n"), std::string::npos);
}

// Tests what makes a property eligible at all: the version, the type character and the exact name.
// The value is valid in every row, so only these three can change the outcome.
TEST_F(Lef57RulesTest, VersionAndPropertyKindGateTheReaders) {
  struct Row {
    const char* version;
    char propertyType;
    const char* name;
    int spacings;  // entries after parse65nmRules
    int lef58;     // need58PropsProcessing, and whether LEF58_TYPE was read
  };
  // LEF57 rules are read from 5.6 on and LEF58_TYPE from 5.7 on, so 5.6 gives 1 and 0. A property
  // of kind 'R' is not read as a LEF57 rule even in 5.8. Names have to match in full: neither
  // "LEF57_" nor "LEF57_SPACINGX" passes for LEF57_SPACING.
  const Row rows[] = {
      {"5.5", 'S', "LEF57_SPACING", 0, 0}, {"5.6", 'S', "LEF57_SPACING", 1, 0}, {"5.7", 'S', "LEF57_SPACING", 1, 1},
      {"5.8", 'R', "LEF57_SPACING", 0, 1}, {"5.8", 'S', "LEF57_", 0, 1},        {"5.8", 'S', "LEF57_SPACINGX", 0, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.version) + " " + row.name + " " + row.propertyType);
    // No LEF text is read here, so the version has to be set by hand, and before the two readers
    // below consult it.
    lefrSetVersionValue(row.version);
    lefiLayer layer;
    layer.setName("M1");
    // CUT suits both properties: the SPACING value is a cut form, and MIMCAP is allowed for this
    // TYPE. Another type could bring a message and hide the effect of the version.
    layer.setType("CUT");
    layer.addProp(row.name, "SPACING 0.1 LAYER V2 ;", row.propertyType);
    layer.addNumProp("LEF58_TYPE", 0, "TYPE MIMCAP ;", 'R');  // read whatever its type character
    // Both readers run for every row, whatever the version; the decision to do nothing is theirs
    // and not the caller's.
    layer.parse65nmRules();
    layer.parseLEF58Layer();
    EXPECT_EQ(layer.numSpacing(), row.spacings);
    // One expected number serves both checks, since the version that asks for LEF58 processing is
    // also the one that lets the type be stored.
    EXPECT_EQ(layer.need58PropsProcessing(), row.lef58);
    EXPECT_EQ(layer.hasLayerType(), row.lef58);
  }
  // Checked once after all rows, because a property that is passed over should be silent in every
  // one of them.
  EXPECT_EQ(errors, "");
}

// Rules from properties are added behind those the layer already has, and never replace or change
// them.
TEST_F(Lef57RulesTest, ReReadRulesFollowTheStatementsOwn) {
  lefiLayer layer;
  layer.setName("M1");
  layer.setType("ROUTING");
  // Becomes the first spacing entry, so the one from the property has to appear second.
  layer.setSpacingMin(0.5);
  layer.addMinstep(0.2);  // from the statement; a LEF57_MINSTEP of length 0 leaves it alone
  layer.addProp("LEF57_SPACING", "SPACING 0.1 ENDOFLINE 0.2 WITHIN 0.05 ;", 'S');
  // Its other options are given on purpose: if the zero length were skipped but the options kept,
  // they would end up on the MINSTEP of 0.2 added above.
  layer.addProp("LEF57_MINSTEP", "MINSTEP 0 MAXEDGES 2 MINBETWEENLENGTH 0.1 EXCEPTSAMECORNERS ;", 'S');
  // Shows that the skipped property does not stop the reader from going on to the next one.
  layer.addProp("LEF57_MINSTEP", "MINSTEP 0.3 MAXEDGES 1 ;", 'S');
  layer.parse65nmRules();
  // Four statements in all: one of each kind set directly, followed by the one taken from a
  // property.
  EXPECT_EQ(describe(layer),
            "SPACING 0.5 ; SPACING 0.1 ENDOFLINE 0.2 WITHIN 0.05 ; MINSTEP 0.2 ; MINSTEP 0.3 MAXEDGES 1 ;");
  layer.parse65nmRules();  // a second call stores the rules again
  // One spacing from setSpacingMin plus one for each of the two calls. The count of minsteps below
  // follows the same sum, as the zero length adds nothing in either call. A caller that wants each
  // rule once must therefore call the reader once.
  EXPECT_EQ(layer.numSpacing(), 3);
  EXPECT_EQ(layer.numMinstep(), 3);
  EXPECT_EQ(errors, "");
}

}  // namespace
}  // namespace LefDefParser
