// The LAYER statement end to end through lefrRead: what the Layer callback
// gets, what the layer object holds after the read (values are stored even
// where a counted error keeps the callback from being called) and the
// messages.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "lefAllocationCounter.hpp"
#include "lefLayerDump.hpp"
#include "lefTestSupport.hpp"
#include "lefrData.hpp"
#include "lefrReader.hpp"
#include "lefrSettings.hpp"

namespace LefDefParser {
namespace {

// Text of the layers passed to onLayer, in reading order, so that a later layer can be compared
// with what the same object held before. It only grows, hence the clear before a read. Cases run
// by runCases fill it too, but they compare lefData->layer, which shows stored values even when
// the callback was held back.
std::string transcript;
// Calls of onLayer within one case. Zero together with a filled layer object is the sign that an
// error kept the layer from being delivered.
int calls = 0;
// What onLayer returns. A non-zero value stops the read and becomes its result: with 7 set, a file
// of a routing layer followed by a cut layer gives result 7 after one call, and the second layer
// is not delivered.
int layerResult = 0;
// Switches on the LEF58 property parsing in onLayer. runCases turns it off for each case, while
// the SetName test sets it and leaves it set, so a test that reads without runCases and depends on
// this flag must set it itself.
bool readLef58 = false;

// The property parsing has to come before the dump, because it turns the text of a LEF58_TYPE
// property into the type that the dump prints as lef58type.
int onLayer(lefrCallbackType_e, lefiLayer* layer, void*) {
  ++calls;
  if (readLef58) layer->parseLEF58Layer();
  transcript += lefLayerText(*layer);
  return layerResult;
}

// A file of the version around the statements, with the header that files
// below 5.6 need and END LIBRARY.
std::string lefFile(const char* version, const std::string& statements) {
  std::string text = std::string("VERSION ") + version + " ;\n";
  // strtod stops at a second dot, so "5.3.5" compares as 5.3 and gets the header as well.
  if (std::strtod(version, nullptr) < 5.6)
    text += "NAMESCASESENSITIVE ON ;\nBUSBITCHARS \"[]\" ;\nDIVIDERCHAR \"/\" ;\n";
  // END LIBRARY is appended directly, so the statements must bring a final newline of their own.
  return text + statements + "END LIBRARY\n";
}

// Uses one name for both ends, since a different END name is an error; the case that wants this
// error writes its text by hand. Each line of the body must end with its own newline, or END would
// land on the last statement's line.
std::string layer(const std::string& name, const std::string& body) {
  return "LAYER " + name + "\n" + body + "END " + name + "\n";
}

// Layers of each type with what they require.
std::string routing(const std::string& body) {
  return layer("M1", "  TYPE ROUTING ;\n  PITCH 1 ;\n  WIDTH 0.5 ;\n  DIRECTION HORIZONTAL ;\n" + body);
}
std::string cut(const std::string& body) { return layer("V1", "  TYPE CUT ;\n" + body); }
// TYPE is enough here as well. Many statements are an error in this layer type, so it serves to
// provoke the type checks.
std::string masterslice(const std::string& body) { return layer("P", "  TYPE MASTERSLICE ;\n" + body); }

// The dump of routing(""). Its order is fixed and does not follow the input: direction is printed
// before width although WIDTH is read first. Expected texts can append to this prefix only what
// the dump writes after width. Mask and offset come earlier, so a routing case that sets them has
// to spell out the whole text.
const std::string kRouting = "layer M1\n type ROUTING\n pitch 1\n direction HORIZONTAL\n width 0.5\n";
// Ends right after the type, so a mask or direction line can still be appended to it, unlike with
// kRouting.
const std::string kCut = "layer V1\n type CUT\n";
const std::string kMasterslice = "layer P\n type MASTERSLICE\n";
const std::string kEmpty = "layer \n";  // never filled: no Layer callback

// One read and everything checked about it. The two message strings hold one entry per expected
// message, separated by |, and an entry may be just part of the text, such as the bare number
// (LEFPARS-1580). Adding a message therefore means adding an entry, even where its wording is of
// no interest.
struct Case {
  const char* name;
  std::string input;
  // What the read returns: 0 when no error is counted, 1 in the cases that expect errors, or the
  // callback's own non-zero result. Warnings alone leave it at 0.
  int result;
  int calls;          // of the Layer callback
  std::string layer;  // the layer object after the read, as text
  std::string errors;
  std::string warnings;
  // Runs between the session setup and the read, for settings such as relax mode, a message limit
  // or property types. The default initializer lets a case end its braces before this field.
  std::function<void()> prepare = {};
};

// Lets a test be written as a table: each row is read in its own session and compared in result,
// calls, layer object and messages.
class LayerStatementTest : public LefReaderTest {
 protected:
  // The order of steps matters. The session comes first, then the callback and the resets, then
  // the case's own prepare, which may override them, and last the clearing of the collected texts
  // just before the read. The checks are all non-fatal and carry the case name, so one failing row
  // neither hides the rows after it nor leaves its name in doubt.
  void runCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      // A new session for each case, so that what one prepare set does not reach the next. The
      // case after the one in relax mode depends on this, as it expects the errors 1508 and 1510
      // again.
      startSession();
      // Registered before prepare runs, so that a case can take the callback away again with
      // lefrUnsetLayerCbk.
      lefrSetLayerCbk(onLayer);
      calls = 0;
      layerResult = 0;
      readLef58 = false;
      // After the resets above, or a layerResult set here would be lost before the read.
      if (c.prepare) c.prepare();
      // Cleared only after prepare, so that the texts compared below come from this read alone.
      transcript.clear();
      errors.clear();
      warnings.clear();
      EXPECT_EQ(read(c.input), c.result) << c.name;
      EXPECT_EQ(calls, c.calls) << c.name;
      // After the read the object holds the last layer that was filled. A file with layers V1 and
      // V2 is therefore compared with the text of V2, and the number of calls is what tells about
      // V1.
      EXPECT_EQ(lefLayerText(lefData->layer), c.layer) << c.name;
      expectMessages(errors, c.errors, "errors", c.name);
      expectMessages(warnings, c.warnings, "warnings", c.name);
    }
  }
};

// TYPE flags add up: after TYPE MASTERSLICE and TYPE ROUTING the dump says ROUTING, yet SPACING
// still meets the MASTERSLICE check and gives 1512. One layer can collect several errors for
// absent statements, as 1509 and 1511 when both PITCH and DIRECTION are lacking. A layer without
// TYPE gets only 1508, since what else is required depends on the type. When the END name differs,
// the object keeps the name from LAYER, M1, and the message quotes both.
TEST_F(LayerStatementTest, FrameTypeAndRequiredStatements) {
  // Three cases vary which checks run at all. Without the callback, DIRECTION in a cut layer
  // passes unnoticed, while the version check of MASK still reports 2081 and the object stays
  // empty. With a limit of 1, DIRECTION is reported and the check of HEIGHT is not, though both
  // values are stored. With a limit of 0 nothing is reported, and the silent check is not counted
  // either, so the read returns 0 and the layer is delivered.
  runCases({
      {"a routing layer with what it requires", lefFile("5.8", routing("")), 0, 1, kRouting, "", ""},
      {"TYPE sets a flag that a second TYPE does not clear",
       lefFile("5.8", layer("X",
                            "  TYPE MASTERSLICE ;\n  TYPE ROUTING ;\n  PITCH 1 ;\n  WIDTH 1 ;\n"
                            "  DIRECTION VERTICAL ;\n  SPACING 0.1 ;\n")),
       1, 0, "layer X\n type ROUTING\n pitch 1\n direction VERTICAL\n width 1\n spacing[0] 0.1\n",
       "(LEFPARS-1512): It is incorrect to define a SPACING statement in LAYER with TYPE MASTERSLICE or OVERLAP. "
       "Parser will stop processing. Error in file test.lef at line 8",
       ""},
      {"a routing layer without PITCH and DIRECTION", lefFile("5.8", layer("M1", "  TYPE ROUTING ;\n  WIDTH 0.5 ;\n")),
       1, 0, "layer M1\n type ROUTING\n width 0.5\n",
       "(LEFPARS-1509): PITCH statement is a required statement in a LAYER with type ROUTING and it is not "
       "defined.|(LEFPARS-1511): The DIRECTION statement which is required in a LAYER with TYPE ROUTING is not "
       "defined in LAYER M1.\nUpdate your lef file and add the DIRECTION statement for layer M1. Error",
       ""},
      {"relax mode skips the required statements", lefFile("5.8", layer("M1", "  TYPE ROUTING ;\n  WIDTH 0.5 ;\n")), 0,
       1, "layer M1\n type ROUTING\n width 0.5\n", "", "", [] { lefrSetRelaxMode(); }},
      {"no TYPE; a routing layer without WIDTH",
       lefFile("5.8", layer("L", "  PITCH 1 ;\n") + layer("M",
                                                          "  TYPE ROUTING ;\n  PITCH 1 ;\n  DIRECTION "
                                                          "HORIZONTAL ;\n")),
       1, 0, "layer M\n type ROUTING\n pitch 1\n direction HORIZONTAL\n",
       "(LEFPARS-1508): TYPE statement is a required statement in a LAYER and it is not defined.|(LEFPARS-1510): "
       "WIDTH statement is a required statement in a LAYER with type ROUTING and it is not defined.",
       ""},
      {"END name first, then the LAYER name", lefFile("5.8", "LAYER M1\n  TYPE CUT ;\nEND M2\n"), 1, 0,
       "layer M1\n type CUT\n",
       "(LEFPARS-1507): END LAYER name M2 is different from the LAYER name M1.\nCorrect the LEF file before "
       "rerunning it through the LEF parser. Error in file test.lef at line 4, on token M2.",
       ""},
      {"without the Layer callback only the checks marked always",
       lefFile("5.7", cut("  DIRECTION HORIZONTAL ;\n"
                          "  MASK 2 ;\n")),
       1, 0, kEmpty, "(LEFPARS-2081): MASK information can only be defined with version 5.8 Error", "",
       [] { lefrUnsetLayerCbk(); }},
      {"MASK from 5.8", lefFile("5.8", cut("  MASK 2 ;\n")), 0, 1, kCut + " mask 2\n", "", ""},
      {"the Layer limit holds back later checks", lefFile("5.8", cut("  DIRECTION HORIZONTAL ;\n  HEIGHT 1 ;\n")), 1, 0,
       kCut + " direction HORIZONTAL\n height 1\n", "(LEFPARS-1513)", "", [] { lefrSetLayerWarnings(1); }},
      {"checks beyond the limit are no errors", lefFile("5.8", cut("  DIRECTION HORIZONTAL ;\n")), 0, 1,
       kCut + " direction HORIZONTAL\n", "", "", [] { lefrSetLayerWarnings(0); }},
      {"a callback's result ends the read", lefFile("5.8", routing("") + cut("")), 7, 1, kRouting, "", "",
       [] { layerResult = 7; }},
      {"layer names and keywords as names", lefFile("5.8", layer("WIDTH", "  TYPE CUT ;\n")), 0, 1,
       "layer WIDTH\n type CUT\n", "", ""},
  });
}

// One layer object serves all LAYER statements, so what a layer does not set must not show the
// value of the one before. A rich routing layer is followed by a bare cut layer, whose share of
// the transcript has to be exactly kCut.
TEST_F(LayerStatementTest, SetNameEmptiesWhatThePreviousLayerHeld) {
  lefrSetLayerCbk(onLayer);
  // Without this the lef58type row would be absent from the first layer's text, and its removal
  // for the second layer would go untested.
  readLef58 = true;
  transcript.clear();
  // Mixes single values, a PWL table, a property, an antenna rule and a spacing, so that a
  // leftover of any of these kinds would show up in the text of the cut layer.
  std::string first = routing(
      "  MAXWIDTH 5 ;\n  MINWIDTH 0.1 ;\n  RESISTANCE RPERSQ PWL ( ( 1 2 ) ) ;\n"
      "  PROPERTY LEF58_TYPE \"TYPE PADMETAL ;\" ;\n  ANTENNAAREARATIO 3 ;\n  SPACING 0.2 ;\n");
  // Fatal, because the comparisons below mean little after a failed read; the collected messages
  // are printed to tell why it failed.
  ASSERT_EQ(read(lefFile("5.8", first + cut(""))), 0) << errors;
  EXPECT_EQ(transcript,
            "layer M1\n type ROUTING\n lef58type PADMETAL\n pitch 1\n direction HORIZONTAL\n width 0.5\n maxwidth 5\n"
            " minwidth 0.1\n resistance pwl (1 2)\n prop LEF58_TYPE N TYPE PADMETAL ;\n spacing[0] 0.2\n"
            " antennamodel[0] OXIDE1\n  arearatio 3\n" +
                kCut);
  // These getters give -1 for a value that was not set. The object now holds V1, so the 5 and 0.1
  // of M1 must be gone from the fields themselves and not merely from the dump.
  EXPECT_EQ(lefData->layer.maxwidth(), -1);
  EXPECT_EQ(lefData->layer.minwidth(), -1);
}

// The type checks ask which types are wrong for a statement, so a type outside those passes: AREA
// and THICKNESS are errors in a masterslice layer but not in a VIRTUAL one. The last case has no
// callback and shows version checks that run all the same: 1700 for WITHIN, 1710 for MAXEDGES and
// 1684 for SAMENET.
TEST_F(LayerStatementTest, RoutingValues) {
  // Written out in full, because routing() would already give PITCH, WIDTH and DIRECTION, which
  // take other values here. RESISTANCE and CAPACITANCE come both as a single value and as a PWL
  // table, and the dump must show the two side by side. MINSIZE pairs with and without parentheses
  // give the same kind of entry, 0.1 0.2 and 0.3 0.4. Statements that may repeat, such as MINSTEP
  // and MINIMUMCUT, are numbered from 0 in input order.
  const std::string all =
      "LAYER M1\n  TYPE ROUTING ;\n  MASK 2 ;\n  PITCH 0.2 0.3 ;\n  OFFSET 0.1 ;\n  DIAGPITCH 0.5 0.6 ;\n"
      "  DIRECTION DIAG45 ;\n  WIDTH 0.1 ;\n  AREA 6 ;\n  DIAGWIDTH 0.05 ;\n  DIAGSPACING 0.06 ;\n"
      "  WIREEXTENSION 0.07 ;\n  RESISTANCE RPERSQ 0.08 ;\n  CAPACITANCE CPERSQDIST 0.09 ;\n  HEIGHT 1 ;\n"
      "  THICKNESS 2 ;\n  SHRINKAGE 3 ;\n  CAPMULTIPLIER 4 ;\n  EDGECAPACITANCE 5 ;\n  MAXWIDTH 7 ;\n"
      "  MINWIDTH 8 ;\n  PROTRUSIONWIDTH 1 LENGTH 2 WIDTH 3 ;\n  DIAGMINEDGELENGTH 0.4 ;\n"
      "  RESISTANCE RPERSQ PWL ( ( 1 2 ) ( 3 4 ) ) ;\n  CAPACITANCE CPERSQDIST PWL ( ( 5 6 ) ) ;\n"
      "  MINENCLOSEDAREA 9 WIDTH 10 ;\n  MINENCLOSEDAREA 11 ;\n  MINSIZE 0.1 0.2 ( 0.3 0.4 ) ;\n"
      "  MINSTEP 0.05 ;\n  MINSTEP 0.1 INSIDECORNER LENGTHSUM 0.2 MAXEDGES 2 ;\n  MINSTEP 0.3 STEP ;\n"
      "  MINIMUMCUT 2 WIDTH 0.5 ;\n  MINIMUMCUT 4 WIDTH 1 WITHIN 0.2 FROMABOVE LENGTH 2 WITHIN 3 ;\n"
      "  MINIMUMCUT 3 WIDTH 1.5 FROMBELOW ;\nEND M1\n";
  // A type error does not undo the statement: the cut layer's 14 misplaced statements give 14
  // messages, and all but DIAGMINEDGELENGTH show up in the dump. Version errors differ from
  // statement to statement. In the 5.4 file MAXWIDTH is stored, MINIMUMCUT loses only its WITHIN
  // 0.2, MINSTEP loses MAXEDGES, and DIAGMINEDGELENGTH and RESISTANCE 0.5 are dropped whole. A
  // change to one of these actions should keep this difference between reporting and storing.
  runCases({
      {"every value statement", lefFile("5.8", all), 0, 1,
       "layer M1\n type ROUTING\n mask 2\n pitch 0.2 0.3\n offset 0.1\n diagpitch 0.5 0.6\n direction DIAG45\n"
       " width 0.1\n area 6\n diagWidth 0.05\n diagSpacing 0.06\n wireExtension 0.07\n resistance 0.08\n"
       " capacitance 0.09\n height 1\n thickness 2\n shrinkage 3\n capMultiplier 4\n edgeCap 5\n maxwidth 7\n"
       " minwidth 8\n protrusion 1 2 3\n diagminedgelength 0.4\n capacitance pwl (5 6)\n"
       " resistance pwl (1 2) (3 4)\n minimumcut[0] 2 width 0.5\n"
       " minimumcut[1] 4 width 1 within 0.2 FROMABOVE length 2 within 3\n minimumcut[2] 3 width 1.5 FROMBELOW\n"
       " minstep[0] 0.05\n minstep[1] 0.1 INSIDECORNER lengthsum 0.2 maxedges 2\n minstep[2] 0.3 STEP\n"
       " minenclosedarea[0] 9 width 10\n minenclosedarea[1] 11\n minsize[0] 0.1 0.2\n minsize[1] 0.3 0.4\n",
       "", ""},
      {"type checks in a CUT layer, values stored",
       lefFile("5.8", cut("  DIRECTION HORIZONTAL ;\n  WIREEXTENSION 1 ;\n  RESISTANCE RPERSQ 1 ;\n"
                          "  RESISTANCE RPERSQ PWL ( ( 1 2 ) ) ;\n  CAPACITANCE CPERSQDIST 1 ;\n"
                          "  CAPACITANCE CPERSQDIST PWL ( ( 3 4 ) ) ;\n  HEIGHT 1 ;\n  THICKNESS 1 ;\n"
                          "  SHRINKAGE 1 ;\n  CAPMULTIPLIER 1 ;\n  EDGECAPACITANCE 1 ;\n  MAXWIDTH 1 ;\n"
                          "  MINWIDTH 1 ;\n  DIAGMINEDGELENGTH 1 ;\n")),
       1, 0,
       kCut + " direction HORIZONTAL\n wireExtension 1\n resistance 1\n capacitance 1\n height 1\n thickness 1\n"
              " shrinkage 1\n capMultiplier 1\n edgeCap 1\n maxwidth 1\n minwidth 1\n capacitance pwl (3 4)\n"
              " resistance pwl (1 2)\n",
       "(LEFPARS-1513): DIRECTION statement can only|(LEFPARS-1519): WIREEXTENSION statement can only|"
       "(LEFPARS-1514): RESISTANCE statement can only be defined in LAYER with TYPE ROUTING. Parser will stop "
       "processing. Error in file test.lef at line 6|(LEFPARS-1515): RESISTANCE statement can only be defined in "
       "LAYER with TYPE ROUTING. Parser will stop processing. Error in file test.lef at line 7|(LEFPARS-1516): "
       "CAPACITANCE statement can only be defined in LAYER with TYPE ROUTING. Parser will stop processing. Error in "
       "file test.lef at line 8|(LEFPARS-1517): CAPACITANCE statement can only be defined in LAYER with TYPE "
       "ROUTING. Parser will stop processing. Error in file test.lef at line 9|(LEFPARS-1518): HEIGHT statement "
       "can only|(LEFPARS-1520): THICKNESS statement can only|(LEFPARS-1521): SHRINKAGE statement can only|"
       "(LEFPARS-1522): CAPMULTIPLIER statement can only|(LEFPARS-1523): EDGECAPACITANCE statement can only|"
       "(LEFPARS-1577): MAXWIDTH statement can only be defined in LAYER with TYPE ROUTING.  Parser|(LEFPARS-1579): "
       "MINWIDTH statement can only|(LEFPARS-1587): DIAGMINEDGELENGTH can only be defined in LAYER with TYPE "
       "ROUTING.",
       ""},
      {"type checks in a MASTERSLICE layer",
       lefFile("5.8", masterslice("  AREA 1 ;\n  THICKNESS 2 ;\n  SPACING 0.1 ;\n")), 1, 0,
       kMasterslice + " area 1\n thickness 2\n spacing[0] 0.1\n",
       "(LEFPARS-1715): It is incorrect to define an AREA statement in LAYER with TYPE MASTERSLICE or OVERLAP. "
       "Parser will stop processing.|(LEFPARS-1520)|(LEFPARS-1512)",
       ""},
      {"a VIRTUAL layer is neither CUT nor MASTERSLICE",
       lefFile("5.8", layer("X", "  TYPE VIRTUAL ;\n  AREA 1 ;\n  THICKNESS 2 ;\n")), 0, 1,
       "layer X\n type VIRTUAL\n area 1\n thickness 2\n", "", ""},
      {"version gates of 5.5 and 5.6 in a 5.4 file",
       lefFile("5.4", routing("  MAXWIDTH 7 ;\n  MINWIDTH 8 ;\n  MINENCLOSEDAREA 9 ;\n"
                              "  PROTRUSIONWIDTH 1 LENGTH 2 WIDTH 3 ;\n  DIAGMINEDGELENGTH 1 ;\n"
                              "  SPACINGTABLE PARALLELRUNLENGTH 0 WIDTH 0 0.1 ;\n"
                              "  MINIMUMCUT 2 WIDTH 1 WITHIN 0.2 FROMABOVE LENGTH 2 WITHIN 3 ;\n"
                              "  MINIMUMCUT 3 WIDTH 1 FROMBELOW ;\n  MINSTEP 0.1 MAXEDGES 2 ;\n  RESISTANCE 0.5 ;\n")),
       1, 0,
       kRouting + " maxwidth 7\n minwidth 8\n protrusion 1 2 3\n"
                  " minimumcut[0] 2 width 1 FROMABOVE length 2 within 3\n minimumcut[1] 3 width 1 FROMBELOW\n"
                  " minstep[0] 0.1\n minenclosedarea[0] 9\n spacingtable[0]\n  parallelrunlength 0\n  width 0 0.1\n",
       "(LEFPARS-1578): MAXWIDTH statement is a version 5.5 and later syntax.\nYour lef file is defined with version "
       "5.4. Error|(LEFPARS-1580)|(LEFPARS-1581)|(LEFPARS-1582)|(LEFPARS-1588)|(LEFPARS-1583)|(LEFPARS-1700): "
       "MINIMUMCUT WITHIN is a version 5.7 or later syntax.\nYour lef file is defined with version 5.4.|"
       "(LEFPARS-1596)|(LEFPARS-1598)|(LEFPARS-1597)|(LEFPARS-1710)|(LEFPARS-1586)",
       ""},
      {"version gates given always",
       lefFile("5.6", routing("  MINIMUMCUT 2 WIDTH 1 WITHIN 0.2 ;\n  MINSTEP 0.1 MAXEDGES 2 ;\n"
                              "  SPACING 0.1 SAMENET ;\n")),
       1, 0, kEmpty, "(LEFPARS-1700)|(LEFPARS-1710)|(LEFPARS-1684)", "", [] { lefrUnsetLayerCbk(); }},
  });
}

// The meaning of RANGE depends on what precedes it. The first one after the spacing fills range,
// one after INFLUENCE fills influencerange, a second RANGE in a row fills rangerange, and one
// after LENGTHTHRESHOLD fills lengthrange. In a 5.6 file SAMENET together with LAYER or
// ADJACENTCUTS is an error, 1667 or 1669, but the entry still holds both. A keyword given twice is
// reported once and shown once.
TEST_F(LayerStatementTest, Spacing) {
  // What survives a version error depends on the option. In the 5.6 file ENDOFLINE is stored after
  // 1681 and ADJACENTCUTS keeps its numbers without EXCEPTSAMEPGNET, whereas PARALLELOVERLAP,
  // AREA, NOTCHLENGTH and ENDOFNOTCHWIDTH leave a bare spacing of 0.1. All seven statements make
  // an entry, so the indexes still follow the input. SPACING together with SPACINGTABLE in a 5.6
  // routing layer is only warning 2010, whichever comes first: the result stays 0 and the layer is
  // delivered. A 5.7 file gets no warning.
  runCases({
      {"cut options",
       lefFile("5.8", cut("  SPACING 0.1 CENTERTOCENTER SAMENET PGONLY ;\n  SPACING 0.2 LAYER M1 STACK ;\n"
                          "  SPACING 0.3 ADJACENTCUTS 3 WITHIN 0.25 EXCEPTSAMEPGNET ;\n  SPACING 0.4 AREA 0.02 ;\n"
                          "  SPACING 0.5 PARALLELOVERLAP ;\n")),
       0, 1,
       kCut + " spacing[0] 0.1 centertocenter samenet pgonly\n spacing[1] 0.2 layer M1 stack\n"
              " spacing[2] 0.3 adjacentcuts 3 within 0.25 exceptsamepgnet\n spacing[3] 0.4 area 0.02\n"
              " spacing[4] 0.5 paralleloverlap\n",
       "", ""},
      {"routing options",
       lefFile("5.8", routing("  SPACING 0.1 RANGE 0.2 0.3 USELENGTHTHRESHOLD ;\n"
                              "  SPACING 0.1 RANGE 0.2 0.3 INFLUENCE 0.4 ;\n"
                              "  SPACING 0.1 RANGE 0.2 0.3 INFLUENCE 0.4 RANGE 0.5 0.6 ;\n"
                              "  SPACING 0.1 RANGE 0.2 0.3 RANGE 0.7 0.8 ;\n"
                              "  SPACING 0.1 LENGTHTHRESHOLD 0.9 RANGE 1 2 ;\n"
                              "  SPACING 0.1 ENDOFLINE 0.2 WITHIN 0.3 PARALLELEDGE 0.4 WITHIN 0.5 TWOEDGES ;\n"
                              "  SPACING 0.1 NOTCHLENGTH 0.6 ;\n"
                              "  SPACING 0.1 ENDOFNOTCHWIDTH 0.7 NOTCHSPACING 0.8 NOTCHLENGTH 0.9 ;\n")),
       0, 1,
       kRouting + " spacing[0] 0.1 range 0.2 0.3 uselengththreshold\n spacing[1] 0.1 range 0.2 0.3 influence 0.4\n"
                  " spacing[2] 0.1 range 0.2 0.3 influence 0.4 influencerange 0.5 0.6\n"
                  " spacing[3] 0.1 range 0.2 0.3 rangerange 0.7 0.8\n"
                  " spacing[4] 0.1 lengththreshold 0.9 lengthrange 1 2\n"
                  " spacing[5] 0.1 endofline 0.2 within 0.3 paralleledge 0.4 within 0.5 twoedges\n"
                  " spacing[6] 0.1 notchlength 0.6\n spacing[7] 0.1 endofnotchwidth 0.7 0.8 0.9\n",
       "", ""},
      {"ADJACENTCUTS in a 5.4 file: stored after 1668",
       lefFile("5.4", cut("  SPACING 0.2 ADJACENTCUTS 3 WITHIN 0.25 ;\n")), 1, 0,
       kCut + " spacing[0] 0.2 adjacentcuts 3 within 0.25\n",
       "(LEFPARS-1668): ADJACENTCUTS statement is a version 5.5 and later syntax.\nYour lef file is defined with "
       "version 5.4. Error",
       ""},
      {"5.7 options in a 5.6 file",
       lefFile("5.6", cut("  SPACING 0.1 SAMENET LAYER M1 ;\n  SPACING 0.1 ENDOFLINE 0.1 WITHIN 0.05 ;\n"
                          "  SPACING 0.1 PARALLELOVERLAP ;\n  SPACING 0.1 AREA 1 ;\n  SPACING 0.1 NOTCHLENGTH 1 ;\n"
                          "  SPACING 0.1 ENDOFNOTCHWIDTH 1 NOTCHSPACING 2 NOTCHLENGTH 3 ;\n"
                          "  SPACING 0.1 ADJACENTCUTS 2 WITHIN 1 EXCEPTSAMEPGNET ;\n")),
       1, 0,
       kCut + " spacing[0] 0.1 layer M1 samenet\n spacing[1] 0.1 endofline 0.1 within 0.05\n spacing[2] 0.1\n"
              " spacing[3] 0.1\n spacing[4] 0.1\n spacing[5] 0.1\n spacing[6] 0.1 adjacentcuts 2 within 1\n",
       "(LEFPARS-1684): SAMENET is a version 5.7 or later syntax.\nYour lef file is defined with version 5.6.|"
       "(LEFPARS-1667): A SAMENET statement was already defined in SPACING\nEither SAMENET or LAYER can be defined, "
       "but not both.|(LEFPARS-1681): ENDOFLINE is a version 5.7|(LEFPARS-1680): PARALLELOVERLAP is a version "
       "5.7|(LEFPARS-1693): AREA is a version 5.7|(LEFPARS-1682): NOTCHLENGTH is a version 5.7|(LEFPARS-1696): "
       "ENDOFNOTCHWIDTH is a version 5.7|(LEFPARS-1683): EXCEPTSAMEPGNET is a version 5.7",
       ""},
      {"SAMENET with ADJACENTCUTS below 5.7", lefFile("5.6", cut("  SPACING 0.1 SAMENET ADJACENTCUTS 2 WITHIN 1 ;\n")),
       1, 0, kCut + " spacing[0] 0.1 adjacentcuts 2 within 1 samenet\n",
       "(LEFPARS-1684)|(LEFPARS-1669): A SAMENET statement was already defined in SPACING\nEither SAMENET or "
       "ADJACENTCUTS can be defined, but not both.",
       ""},
      {"keywords given twice",
       lefFile("5.8", cut("  SPACING 0.1 CENTERTOCENTER CENTERTOCENTER SAMENET SAMENET PARALLELOVERLAP "
                          "PARALLELOVERLAP ;\n")),
       1, 0, kCut + " spacing[0] 0.1 centertocenter paralleloverlap samenet\n",
       "(LEFPARS-1663): A CENTERTOCENTER statement was already defined in SPACING\nCENTERTOCENTER can only be "
       "defined once per LAYER CUT SPACING.|(LEFPARS-1665): A SAMENET statement was already defined in "
       "SPACING\nSAMENET can only|(LEFPARS-1666): A PARALLELOVERLAP statement was already defined in "
       "SPACING\nPARALLELOVERLAP can only",
       ""},
      {"CENTERTOCENTER in a 5.5 file", lefFile("5.5", cut("  SPACING 0.1 CENTERTOCENTER ;\n")), 1, 0,
       kCut + " spacing[0] 0.1 centertocenter\n", "(LEFPARS-1664): CENTERTOCENTER statement is a version 5.6", ""},
      {"SPACING after SPACINGTABLE in a 5.6 routing layer",
       lefFile("5.6", routing("  SPACINGTABLE PARALLELRUNLENGTH 0 WIDTH 0 0.1 ;\n  SPACING 0.1 ;\n")), 0, 1,
       kRouting + " spacing[0] 0.1\n spacingtable[0]\n  parallelrunlength 0\n  width 0 0.1\n", "",
       "(LEFPARS-2010): It is incorrect to have both SPACING rules & SPACINGTABLE rules within a ROUTING layer "
       "See file test.lef at line 8."},
      {"SPACINGTABLE after SPACING in a 5.6 routing layer",
       lefFile("5.6", routing("  SPACING 0.1 ;\n  SPACINGTABLE PARALLELRUNLENGTH 0 WIDTH 0 0.1 ;\n")), 0, 1,
       kRouting + " spacing[0] 0.1\n spacingtable[0]\n  parallelrunlength 0\n  width 0 0.1\n", "", "(LEFPARS-2010)"},
      {"both in a 5.7 routing layer",
       lefFile("5.7", routing("  SPACING 0.1 ;\n  SPACINGTABLE PARALLELRUNLENGTH 0 WIDTH 0 0.1 ;\n  SPACING 0.2 ;\n")),
       0, 1, kRouting + " spacing[0] 0.1\n spacing[1] 0.2\n spacingtable[0]\n  parallelrunlength 0\n  width 0 0.1\n",
       "", ""},
  });
}

// The number of lengths sets the number of cells in a row. With lengths 0 and 0.5 each WIDTH row
// has two cells, and a lacking one is filled with 0, so WIDTH 1 0.3 becomes 0.3 0. A short first
// row is error 1591, while a short later row passes without a message. The first row is filled in
// the same way after its error, so the stored table stays rectangular.
TEST_F(LayerStatementTest, SpacingTables) {
  // The order of tables within a layer counts. PARALLELRUNLENGTH followed by INFLUENCE is
  // accepted; the reverse, a second table of the same kind, or TWOWIDTHS after PARALLELRUNLENGTH
  // is reported, yet the tables are stored in each of these cases. ORTHOGONAL has no place among
  // the numbered tables and prints as a line of its own. A TWOWIDTHS row without PRL shows -1 as
  // its length. In the 5.6 file the version error 1697 comes once for each TWOWIDTHS table.
  runCases({
      {"PARALLELRUNLENGTH, INFLUENCE and ORTHOGONAL",
       lefFile("5.8", routing("  SPACINGTABLE PARALLELRUNLENGTH 0 0.5 WIDTH 0 0.1 0.2 WIDTH 1 0.3 ;\n"
                              "  SPACINGTABLE INFLUENCE WIDTH 1 WITHIN 2 SPACING 3 WIDTH 4 WITHIN 5 SPACING 6 ;\n"
                              "  SPACINGTABLE ORTHOGONAL WITHIN 0.1 SPACING 0.2 WITHIN 0.3 SPACING 0.4 ;\n")),
       0, 1,
       kRouting + " spacingtable[0]\n  parallelrunlength 0 0.5\n  width 0 0.1 0.2\n  width 1 0.3 0\n"
                  " spacingtable[1] influence\n  influence 1 2 3\n  influence 4 5 6\n orthogonal (0.1 0.2) (0.3 0.4)\n",
       "", ""},
      {"TWOWIDTHS rows with and without PRL",
       lefFile("5.8", routing("  SPACINGTABLE TWOWIDTHS WIDTH 0 0.1 0.2 WIDTH 0.5 PRL 0.3 0.4 0.5 ;\n")), 0, 1,
       kRouting + " spacingtable[0]\n  twowidths 0 -1: 0.1 0.2\n  twowidths 0.5 prl 0.3: 0.4 0.5\n", "", ""},
      {"a first row with fewer spacings than lengths",
       lefFile("5.8", routing("  SPACINGTABLE PARALLELRUNLENGTH 0 0.5 WIDTH 0 0.1 ;\n")), 1, 0,
       kRouting + " spacingtable[0]\n  parallelrunlength 0 0.5\n  width 0 0.1 0\n",
       "(LEFPARS-1591): The number of length in the PARALLELRUNLENGTH statement is not equal to\nthe total number of "
       "spacings defined in the WIDTH statement in the SPACINGTABLE. Error",
       ""},
      {"tables in the wrong order",
       lefFile("5.8", routing("  SPACINGTABLE INFLUENCE WIDTH 1 WITHIN 2 SPACING 3 ;\n"
                              "  SPACINGTABLE PARALLELRUNLENGTH 0 WIDTH 0 1 ;\n"
                              "  SPACINGTABLE INFLUENCE WIDTH 1 WITHIN 2 SPACING 3 ;\n"
                              "  SPACINGTABLE TWOWIDTHS WIDTH 0 1 ;\n")),
       1, 0,
       kRouting + " spacingtable[0] influence\n  influence 1 2 3\n spacingtable[1]\n  parallelrunlength 0\n"
                  "  width 0 1\n spacingtable[2] influence\n  influence 1 2 3\n spacingtable[3]\n"
                  "  twowidths 0 -1: 1\n",
       "(LEFPARS-1595): An INFLUENCE table statement was already defined before the layer.|(LEFPARS-1589): An "
       "INFLUENCE table statement was defined before the PARALLELRUNLENGTH table statement.|(LEFPARS-1594): A "
       "INFLUENCE table statement was already defined in the layer.|(LEFPARS-1592): A PARALLELRUNLENGTH statement "
       "was already defined in the layer.",
       ""},
      {"two PARALLELRUNLENGTH tables",
       lefFile("5.8", routing("  SPACINGTABLE PARALLELRUNLENGTH 0 WIDTH 0 1 ;\n"
                              "  SPACINGTABLE PARALLELRUNLENGTH 0 WIDTH 0 2 ;\n")),
       1, 0,
       kRouting + " spacingtable[0]\n  parallelrunlength 0\n  width 0 1\n spacingtable[1]\n  parallelrunlength 0\n"
                  "  width 0 2\n",
       "(LEFPARS-1590): There is multiple PARALLELRUNLENGTH table statements", ""},
      {"two TWOWIDTHS tables in a 5.6 file",
       lefFile("5.6", routing("  SPACINGTABLE TWOWIDTHS WIDTH 0 1 ;\n  SPACINGTABLE TWOWIDTHS WIDTH 0 2 3 ;\n"
                              "  SPACINGTABLE ORTHOGONAL WITHIN 1 SPACING 2 ;\n")),
       1, 0,
       kRouting + " spacingtable[0]\n  twowidths 0 -1: 1\n spacingtable[1]\n  twowidths 0 -1: 2 3\n"
                  " orthogonal (1 2)\n",
       "(LEFPARS-1697): TWOWIDTHS is a version 5.7 or later syntax.\nYour lef file is defined with version 5.6. Error "
       "in file test.lef at line 7|(LEFPARS-1593): A TWOWIDTHS table statement was already defined in the "
       "layer.|(LEFPARS-1697): TWOWIDTHS is a version 5.7 or later syntax.\nYour lef file is defined with version "
       "5.6. Error in file test.lef at line 8|(LEFPARS-1694): SPACINGTABLE ORTHOGONAL is a version 5.7",
       ""},
  });
}

// Several ARRAYSPACING statements in a layer build one list: in V2 the second replaces the cut
// spacing 0.2 by 0.3 and adds (8 1) and (3 2) after (2 1). A count lower than the one before it
// gives warning 2080, but once per read. V1 uses it up with 4 then 2, so 8 then 3 in V2 stays
// silent.
TEST_F(LayerStatementTest, CutRules) {
  // In the dump a dash stands for an enclosure without ABOVE or BELOW. RESISTANCE with a bare
  // number is a value apart from the RPERSQ one and prints as resistancepercut. In the 5.6 file
  // only the newer part of an enclosure is lost: LENGTH 0.2 and EXCEPTEXTRACUT 4 go, while the
  // distances and WIDTH 3 stay, and ARRAYSPACING is stored in spite of 1685. In the 5.5 file both
  // enclosure kinds are stored after their errors, but the resistance is not.
  runCases({
      {"ARRAYSPACING, ENCLOSURE, PREFERENCLOSURE and RESISTANCE",
       lefFile("5.8", cut("  ARRAYSPACING LONGARRAY WIDTH 0.1 CUTSPACING 0.2 ARRAYCUTS 2 SPACING 1 ARRAYCUTS 4 "
                          "SPACING 2 ;\n  ENCLOSURE ABOVE 0.1 0.2 WIDTH 0.3 EXCEPTEXTRACUT 0.4 ;\n"
                          "  ENCLOSURE 0.05 0.01 LENGTH 0.2 ;\n  PREFERENCLOSURE BELOW 0.1 0.2 WIDTH 0.5 ;\n"
                          "  PREFERENCLOSURE 0.3 0.4 ;\n  RESISTANCE 0.5 ;\n")),
       0, 1,
       kCut + " resistancepercut 0.5\n enclosure[0] ABOVE 0.1 0.2 width 0.3 exceptextracut 0.4\n"
              " enclosure[1] - 0.05 0.01 length 0.2\n preferenclosure[0] BELOW 0.1 0.2 width 0.5\n"
              " preferenclosure[1] - 0.3 0.4\n arrayspacing longarray width 0.1 cutspacing 0.2 (2 1) (4 2)\n",
       "", ""},
      {"cut counts out of order: one warning per read",
       lefFile("5.7", cut("  ARRAYSPACING CUTSPACING 0.2 ARRAYCUTS 4 SPACING 1 ARRAYCUTS 2 SPACING 1 ;\n") +
                          layer("V2",
                                "  TYPE CUT ;\n  ARRAYSPACING CUTSPACING 0.2 ARRAYCUTS 2 SPACING 1 ;\n"
                                "  ARRAYSPACING CUTSPACING 0.3 ARRAYCUTS 8 SPACING 1 ARRAYCUTS 3 SPACING 2 ;\n")),
       0, 2, "layer V2\n type CUT\n arrayspacing cutspacing 0.3 (2 1) (8 1) (3 2)\n", "",
       "(LEFPARS-2080): The number of cut values in multiple ARRAYSPACING ARRAYCUTS are not in increasing "
       "order.\nTo be consistent with the documentation, update the cut values to increasing order. See file "
       "test.lef at line 4."},
      {"5.7 parts in a 5.6 file",
       lefFile("5.6", cut("  ARRAYSPACING CUTSPACING 0.2 ARRAYCUTS 2 SPACING 1 ;\n  ENCLOSURE 0.05 0.01 LENGTH 0.2 ;\n"
                          "  ENCLOSURE BELOW 1 2 WIDTH 3 EXCEPTEXTRACUT 4 ;\n")),
       1, 0, kCut + " enclosure[0] - 0.05 0.01\n enclosure[1] BELOW 1 2 width 3\n arrayspacing cutspacing 0.2 (2 1)\n",
       "(LEFPARS-1685): ARRAYSPACING is a version 5.7|(LEFPARS-1691): LENGTH is a version 5.7 or later "
       "syntax.\nYour lef file is defined with version 5.6.|(LEFPARS-1690): EXCEPTEXTRACUT is a version 5.7",
       ""},
      {"5.6 statements in a 5.5 file",
       lefFile("5.5", cut("  ENCLOSURE 1 2 ;\n  PREFERENCLOSURE 3 4 ;\n  RESISTANCE 5 ;\n")), 1, 0,
       kCut + " enclosure[0] - 1 2\n preferenclosure[0] - 3 4\n",
       "(LEFPARS-1584): ENCLOSURE statement is a version 5.6|(LEFPARS-1585): PREFERENCLOSURE statement is a version "
       "5.6|(LEFPARS-1586): RESISTANCE statement is a version 5.6",
       ""},
  });
}

// CURRENTDEN has two stores, a single value and a table. Below 5.2, ( 2 3 ) and a later PWL list
// go into the same table, which ends with the points (2 3) (4 5) (6 7). From 5.2 on the statement
// gives warning 2079, with or without a callback, and the single value is dropped, while PWL
// points are still kept. The read succeeds in these cases, because the message is a warning.
TEST_F(LayerStatementTest, SlotDensityAndCurrentRules) {
  // Thirteen statements with the values 1 to 14, as DENSITYCHECKWINDOW takes two. No value
  // repeats, so one stored in the wrong field would show. The same text is read as version 5.7,
  // 5.3 and 5.3.5, which leaves the version as the only cause of different results.
  const std::string slots =
      "  SLOTWIREWIDTH 1 ;\n  SLOTWIRELENGTH 2 ;\n  SLOTWIDTH 3 ;\n  SLOTLENGTH 4 ;\n"
      "  MAXADJACENTSLOTSPACING 5 ;\n  MAXCOAXIALSLOTSPACING 6 ;\n  MAXEDGESLOTSPACING 7 ;\n"
      "  SPLITWIREWIDTH 8 ;\n  MINIMUMDENSITY 9 ;\n  MAXIMUMDENSITY 10 ;\n  DENSITYCHECKWINDOW 11 12 ;\n"
      "  DENSITYCHECKSTEP 13 ;\n  FILLACTIVESPACING 14 ;\n";
  // What remains when the first seven slot values are dropped, which happens in the 5.7 file with
  // warnings and in the 5.3 file with errors. SPLITWIREWIDTH belongs here because its value is
  // stored even though warning 2018 calls the statement obsolete. The lines are in the order of
  // the dump, which puts densitycheckwindow last.
  const std::string kept =
      " splitWireWidth 8\n minimumDensity 9\n maximumDensity 10\n densityCheckStep 13\n fillActiveSpacing 14\n"
      " densitycheckwindow 11 12\n";
  // A current density table is checked for its axis as well as for the statement: CUTAREA needs a
  // cut layer and WIDTH a routing layer. In a masterslice layer both checks fail, so
  // DCCURRENTDENSITY AVERAGE WIDTH 3 gives 1528 and then 1530. The tables are stored in all of
  // these error cases. FREQUENCY, WIDTH and CUTAREA end with their own semicolon inside the
  // statement. In the accepted AC table, 2 frequencies and 3 widths go with 6 entries.
  runCases({
      {"slot rules obsolete from 5.7", lefFile("5.7", routing(slots)), 0, 1, kRouting + kept, "",
       "(LEFPARS-2011): SLOTWIREWIDTH statement is obsolete in version 5.7 or later.\nThe LEF parser will ignore "
       "this statement.\nTo avoid this warning in the future, remove this statement from the LEF file with version "
       "5.7 or later. See|(LEFPARS-2012)|(LEFPARS-2013)|(LEFPARS-2014)|(LEFPARS-2015)|(LEFPARS-2016)|"
       "(LEFPARS-2017)|(LEFPARS-2018): SPLITWIREWIDTH statement is obsolete"},
      {"slot and density rules below 5.4", lefFile("5.3", routing(slots)), 1, 0, kRouting + kept,
       "(LEFPARS-1564): SLOTWIREWIDTH statement is a version 5.4 and later syntax.\nYour lef file is defined with "
       "version 5.3. Error|(LEFPARS-1565)|(LEFPARS-1566)|(LEFPARS-1567)|(LEFPARS-1568)|(LEFPARS-1569)|"
       "(LEFPARS-1570)|(LEFPARS-1571)|(LEFPARS-1572)|(LEFPARS-1573)|(LEFPARS-1574): DENSITYCHECKWINDOW "
       "statement|(LEFPARS-1575)|(LEFPARS-1576)",
       ""},
      {"lenient 5.3.x files store them without a message", lefFile("5.3.5", routing(slots)), 0, 1,
       kRouting +
           " slotWireWidth 1\n slotWireLength 2\n slotWidth 3\n slotLength 4\n maxAdjacentSlotSpacing 5\n"
           " maxCoaxialSlotSpacing 6\n maxEdgeSlotSpacing 7\n" +
           kept,
       "", ""},
      {"CURRENTDEN below 5.2",
       lefFile("5.1", routing("  CURRENTDEN 1 ;\n  CURRENTDEN ( 2 3 ) ;\n  CURRENTDEN PWL ( ( 4 5 ) ( 6 7 ) ) ;\n")), 0,
       1, kRouting + " currentden 1\n currentden pwl (2 3) (4 5) (6 7)\n", "", ""},
      {"CURRENTDEN below 5.2 in a CUT layer", lefFile("5.1", cut("  CURRENTDEN 1 ;\n")), 1, 0, kCut + " currentden 1\n",
       "(LEFPARS-1702): CURRENTDEN statement can only be defined in LAYER with TYPE ROUTING.", ""},
      {"CURRENTDEN from 5.2", lefFile("5.3", routing("  CURRENTDEN 1 ;\n")), 0, 1, kRouting, "",
       "(LEFPARS-2079): CURRENTDEN statement is obsolete in version 5.2 and later.\nThe LEF parser will ignore this "
       "statement.\nTo avoid this warning in the future, remove this statement from the LEF file with version 5.2 or "
       "later."},
      {"CURRENTDEN PWL from 5.2: points kept", lefFile("5.3", routing("  CURRENTDEN PWL ( ( 4 5 ) ) ;\n")), 0, 1,
       kRouting + " currentden pwl (4 5)\n", "", "(LEFPARS-2079)"},
      {"CURRENTDEN from 5.2 without the callback", lefFile("5.3", routing("  CURRENTDEN ( 1 2 ) ;\n")), 0, 0, kEmpty,
       "", "(LEFPARS-2079)", [] { lefrUnsetLayerCbk(); }},
      {"AC and DC current densities of a routing layer",
       lefFile("5.8", routing("  ACCURRENTDENSITY PEAK 1.5 ;\n"
                              "  ACCURRENTDENSITY AVERAGE FREQUENCY 1 2 ; WIDTH 0.1 0.2 0.3 ; TABLEENTRIES 1 2 3 4 "
                              "5 6 ;\n  DCCURRENTDENSITY AVERAGE 2.8 ;\n"
                              "  DCCURRENTDENSITY AVERAGE WIDTH 1 2 ; TABLEENTRIES 3 4 ;\n")),
       0, 1,
       kRouting + " accurrentdensity[0] PEAK 1.5\n accurrentdensity[1] AVERAGE\n  frequency 1 2\n"
                  "  width 0.1 0.2 0.3\n  tableentries 1 2 3 4 5 6\n dccurrentdensity[0] AVERAGE 2.8\n"
                  " dccurrentdensity[1] AVERAGE\n  width 1 2\n  tableentries 3 4\n",
       "", ""},
      {"AC and DC current densities of a cut layer",
       lefFile("5.8", cut("  ACCURRENTDENSITY RMS FREQUENCY 1 ; CUTAREA 0.01 0.02 ; TABLEENTRIES 5 6 ;\n"
                          "  DCCURRENTDENSITY AVERAGE CUTAREA 0.1 0.2 ; TABLEENTRIES 1 2 ;\n")),
       0, 1,
       kCut + " accurrentdensity[0] RMS\n  frequency 1\n  cutarea 0.01 0.02\n  tableentries 5 6\n"
              " dccurrentdensity[0] AVERAGE\n  cutarea 0.1 0.2\n  tableentries 1 2\n",
       "", ""},
      {"CUTAREA outside a CUT layer",
       lefFile("5.8", routing("  ACCURRENTDENSITY PEAK FREQUENCY 1 ; CUTAREA 1 ; TABLEENTRIES 1 ;\n"
                              "  DCCURRENTDENSITY AVERAGE CUTAREA 1 ; TABLEENTRIES 1 ;\n")),
       1, 0,
       kRouting + " accurrentdensity[0] PEAK\n  frequency 1\n  cutarea 1\n  tableentries 1\n"
                  " dccurrentdensity[0] AVERAGE\n  cutarea 1\n  tableentries 1\n",
       "(LEFPARS-1600): CUTAREA statement can only be defined in LAYER with TYPE CUT.|(LEFPARS-1529): CUTAREA "
       "statement can only be defined in LAYER with type CUT. Parser will stop processing.",
       ""},
      {"WIDTH outside a ROUTING layer",
       lefFile("5.8", cut("  ACCURRENTDENSITY PEAK FREQUENCY 1 ; WIDTH 1 ; TABLEENTRIES 1 ;\n"
                          "  DCCURRENTDENSITY AVERAGE WIDTH 1 ; TABLEENTRIES 1 ;\n")),
       1, 0,
       kCut + " accurrentdensity[0] PEAK\n  frequency 1\n  width 1\n  tableentries 1\n dccurrentdensity[0] AVERAGE\n"
              "  width 1\n  tableentries 1\n",
       "(LEFPARS-1601): WIDTH can only be defined in LAYER with TYPE ROUTING.|(LEFPARS-1530): WIDTH statement can "
       "only be defined in LAYER with type ROUTING. Parser will stop processing.",
       ""},
      {"current densities of a MASTERSLICE layer: the two texts of 1528",
       lefFile("5.8", masterslice("  ACCURRENTDENSITY PEAK 1 ;\n  DCCURRENTDENSITY AVERAGE 2 ;\n"
                                  "  DCCURRENTDENSITY AVERAGE WIDTH 3 ; TABLEENTRIES 4 ;\n")),
       1, 0,
       kMasterslice + " accurrentdensity[0] PEAK 1\n dccurrentdensity[0] AVERAGE 2\n dccurrentdensity[1] AVERAGE\n"
                      "  width 3\n  tableentries 4\n",
       "(LEFPARS-1527): ACCURRENTDENSITY statement can't be defined in LAYER with TYPE MASTERSLICE or OVERLAP. "
       "Parser will stop processing.|(LEFPARS-1528): DCCURRENTDENSITY statement can't be defined in LAYER with "
       "TYPE MASTERSLICE or OVERLAP. Parser will stop processing.|(LEFPARS-1528): DCCURRENTDENSITY can't be "
       "defined in LAYER with TYPE MASTERSLICE or OVERLAP. Parser will stop processing.|(LEFPARS-1530)",
       ""},
      {"DC CUTAREA of a MASTERSLICE layer",
       lefFile("5.8", masterslice("  DCCURRENTDENSITY AVERAGE CUTAREA 3 ; TABLEENTRIES 4 ;\n")), 1, 0,
       kMasterslice + " dccurrentdensity[0] AVERAGE\n  cutarea 3\n  tableentries 4\n",
       "(LEFPARS-1528): DCCURRENTDENSITY statement can't|(LEFPARS-1529)", ""},
  });
}

// ANTENNALENGTHFACTOR counts as the old syntax and the other rules as the new one. A 5.4 file
// cannot hold both, and the one that comes second is reported: 1704 when ANTENNAAREARATIO follows,
// 1526 when ANTENNALENGTHFACTOR does. Both values are stored either way. A VERSION statement
// resets this memory, so two layers with one syntax each pass when it stands between them; that
// case needs two VERSION statements and is put together without lefFile.
TEST_F(LayerStatementTest, AntennaRules) {
  // The tail shared by most messages of the 5.3 case, put after each statement name. ANTENNAMODEL
  // cannot use it, because its message names version 5.5.
  const std::string kLater =
      " statement is a version 5.4 and later syntax.\nYour lef file is defined with version 5.3.";
  // Rules before any ANTENNAMODEL belong to OXIDE1. Models sit by number, so OXIDE2 prints as [1]
  // even when OXIDE3 was selected first. Selecting OXIDE2 again starts it afresh: the
  // ANTENNAGATEPLUSDIFF 5 from its first use is absent from the dump. In the masterslice layer all
  // 16 statements are reported and still stored, whereas the 5.3 file drops the values. In the 5.6
  // file three rules are dropped, but ANTENNAAREADIFFREDUCEPWL keeps its table after 1689.
  runCases({
      {"old, then new syntax in a 5.4 file",
       lefFile("5.4", routing("  ANTENNALENGTHFACTOR 1 ;\n  ANTENNAAREARATIO 2 ;\n")), 1, 0,
       kRouting + " antennaLength 1\n antennamodel[0] OXIDE1\n  arearatio 2\n",
       "(LEFPARS-1704): ANTENNADIFFAREARATIO statement is a version 5.4 or earlier syntax.\nYour lef file with "
       "version 5.4, has both old and new ANTENNAAREARATIO syntax, which is incorrect. Error",
       ""},
      {"new, then old syntax in a 5.4 file",
       lefFile("5.4", routing("  ANTENNAAREARATIO 2 ;\n  ANTENNALENGTHFACTOR 1 ;\n")), 1, 0,
       kRouting + " antennaLength 1\n antennamodel[0] OXIDE1\n  arearatio 2\n",
       "(LEFPARS-1526): ANTENNALENGTHFACTOR statement is a version 5.3 or earlier syntax.\nYour lef file with "
       "version 5.4, has both old and new ANTENNALENGTHFACTOR syntax, which is incorrect. Error",
       ""},
      {"a lenient 5.3.x file mixes them freely",
       lefFile("5.3.5", routing("  ANTENNAAREARATIO 2 ;\n  ANTENNALENGTHFACTOR 1 ;\n  ANTENNADIFFAREARATIO 3 ;\n")), 0,
       1, kRouting + " antennaLength 1\n antennamodel[0] OXIDE1\n  arearatio 2\n  diffarearatio 3\n", "", ""},
      {"VERSION forgets the old syntax",
       "VERSION 5.6 ;\n" + routing("  ANTENNALENGTHFACTOR 1 ;\n") + "VERSION 5.6 ;\n" +
           routing("  ANTENNAAREARATIO 2 ;\n"),
       0, 2, kRouting + " antennamodel[0] OXIDE1\n  arearatio 2\n", "", ""},
      {"both syntaxes in a 5.4 file",
       lefFile("5.4", routing("  ANTENNALENGTHFACTOR 1 ;\n  ANTENNADIFFAREARATIO 2 ;\n  ANTENNACUMAREARATIO 3 ;\n"
                              "  ANTENNACUMDIFFAREARATIO 4 ;\n  ANTENNASIDEAREARATIO 5 ;\n"
                              "  ANTENNADIFFSIDEAREARATIO 6 ;\n  ANTENNACUMSIDEAREARATIO 7 ;\n"
                              "  ANTENNACUMDIFFSIDEAREARATIO 8 ;\n  ANTENNASIDEAREAFACTOR 9 DIFFUSEONLY ;\n")),
       1, 0,
       kRouting + " antennaLength 1\n antennamodel[0] OXIDE1\n  diffarearatio 2\n  cumarearatio 3\n"
                  "  cumdiffarearatio 4\n  sidearearatio 5\n  diffsidearearatio 6\n  cumsidearearatio 7\n"
                  "  cumdiffsidearearatio 8\n  sideareafactor 9\n  sideareafactor diffuseonly\n",
       "(LEFPARS-1704): ANTENNADIFFAREARATIO statement is a version 5.4 or earlier syntax.\nYour lef file with "
       "version 5.4, has both old and new ANTENNAAREARATIO syntax|(LEFPARS-1536): ANTENNACUMAREARATIO statement is "
       "a version 5.4 or earlier syntax.\nYour lef file with version 5.4, has both old and new ANTENNACUMAREARATIO "
       "syntax, which is incorrect.|(LEFPARS-1539)|(LEFPARS-1544)|(LEFPARS-1547)|(LEFPARS-1550)|(LEFPARS-1553)|"
       "(LEFPARS-1556): ANTENNASIDEAREAFACTOR statement is a version 5.4 or earlier|(LEFPARS-1599): "
       "ANTENNAAREAFACTOR with DIFFUSEONLY statement is a version 5.4 and later syntax.\nYour lef file is defined "
       "with version 5.4.",
       ""},
      {"ANTENNAMODEL with the old syntax in a 5.5 file",
       lefFile("5.5", routing("  ANTENNALENGTHFACTOR 1 ;\n  ANTENNAMODEL OXIDE2 ;\n")), 1, 0,
       kRouting + " antennaLength 1\n antennamodel[0] OXIDE1\n antennamodel[1] OXIDE2\n",
       "(LEFPARS-1559): ANTENNAMODEL statement is a version 5.4 or earlier syntax.\nYour lef file with version 5.5, "
       "has both old and new ANTENNAMODEL syntax, which is incorrect.",
       ""},
      {"new syntax in a 5.3 file",
       lefFile("5.3", routing("  ANTENNAAREARATIO 1 ;\n  ANTENNADIFFAREARATIO 2 ;\n  ANTENNACUMAREARATIO 3 ;\n"
                              "  ANTENNACUMDIFFAREARATIO 4 ;\n  ANTENNAAREAFACTOR 5 DIFFUSEONLY ;\n"
                              "  ANTENNASIDEAREARATIO 6 ;\n  ANTENNADIFFSIDEAREARATIO 7 ;\n"
                              "  ANTENNACUMSIDEAREARATIO 8 ;\n  ANTENNACUMDIFFSIDEAREARATIO 9 ;\n"
                              "  ANTENNASIDEAREAFACTOR 10 DIFFUSEONLY ;\n  ANTENNAMODEL OXIDE1 ;\n")),
       1, 0, kRouting + " antennamodel[0] OXIDE1\n",
       "(LEFPARS-1531): ANTENNAAREARATIO" + kLater + "|(LEFPARS-1532): ANTENNADIFFAREARATIO" + kLater +
           "|(LEFPARS-1535): ANTENNACUMAREARATIO" + kLater + "|(LEFPARS-1538): ANTENNACUMDIFFAREARATIO" + kLater +
           "|(LEFPARS-1599)|(LEFPARS-1543): ANTENNASIDEAREARATIO" + kLater +
           "|(LEFPARS-1546): "
           "ANTENNADIFFSIDEAREARATIO" +
           kLater + "|(LEFPARS-1549): ANTENNACUMSIDEAREARATIO" + kLater +
           "|(LEFPARS-1552): ANTENNACUMDIFFSIDEAREARATIO" + kLater + "|(LEFPARS-1555): ANTENNASIDEAREAFACTOR" + kLater +
           "|(LEFPARS-1558): ANTENNAMODEL statement is a version 5.5 and later syntax.\nYour lef file is "
           "defined with version 5.3.",
       ""},
      {"antenna rules in a CUT layer", lefFile("5.8", cut("  ANTENNAAREARATIO 1 ;\n  ANTENNASIDEAREARATIO 2 ;\n")), 1,
       0, kCut + " antennamodel[0] OXIDE1\n  arearatio 1\n  sidearearatio 2\n",
       "(LEFPARS-1542): ANTENNASIDEAREARATIO can only be defined in LAYER with TYPE ROUTING. Parser will stop "
       "processing.",
       ""},
      {"antenna rules in a MASTERSLICE layer",
       lefFile("5.8", masterslice("  ANTENNAMODEL OXIDE1 ;\n  ANTENNAAREARATIO 1 ;\n  ANTENNADIFFAREARATIO 2 ;\n"
                                  "  ANTENNACUMAREARATIO 3 ;\n  ANTENNACUMDIFFAREARATIO 4 ;\n  ANTENNAAREAFACTOR 5 ;\n"
                                  "  ANTENNASIDEAREARATIO 6 ;\n  ANTENNADIFFSIDEAREARATIO 7 ;\n"
                                  "  ANTENNACUMSIDEAREARATIO 8 ;\n  ANTENNACUMDIFFSIDEAREARATIO 9 ;\n"
                                  "  ANTENNASIDEAREAFACTOR 10 ;\n  ANTENNALENGTHFACTOR 11 ;\n"
                                  "  ANTENNACUMROUTINGPLUSCUT ;\n  ANTENNAGATEPLUSDIFF 12 ;\n"
                                  "  ANTENNAAREAMINUSDIFF 13 ;\n  ANTENNAAREADIFFREDUCEPWL ( ( 0 1 ) ( 2 3 ) ) ;\n")),
       1, 0,
       kMasterslice + " antennaLength 11\n antennamodel[0] OXIDE1\n  arearatio 1\n  diffarearatio 2\n"
                      "  cumarearatio 3\n  cumdiffarearatio 4\n  areafactor 5\n  sidearearatio 6\n"
                      "  diffsidearearatio 7\n  cumsidearearatio 8\n  cumdiffsidearearatio 9\n  sideareafactor 10\n"
                      "  cumroutingpluscut\n  gateplusdiff 12\n  areaminusdiff 13\n  areadiffreducepwl (0 1) (2 3)\n",
       "(LEFPARS-1557): ANTENNAMODEL can only|(LEFPARS-1533): ANTENNAAREARATIO statement can only be defined in "
       "LAYER with TYPE ROUTING or CUT.|(LEFPARS-1534)|(LEFPARS-1537)|(LEFPARS-1540)|(LEFPARS-1541)|(LEFPARS-1542)|"
       "(LEFPARS-1545)|(LEFPARS-1548)|(LEFPARS-1551)|(LEFPARS-1554)|(LEFPARS-1525): ANTENNALENGTHFACTOR statement "
       "can only|(LEFPARS-1560): ANTENNACUMROUTINGPLUSCUT can only be defined in LAYER with type ROUTING or CUT.|"
       "(LEFPARS-1561)|(LEFPARS-1562)|(LEFPARS-1563)",
       ""},
      {"models and tables",
       lefFile("5.8", routing("  ANTENNADIFFAREARATIO PWL ( ( 0 1 ) ( 10 2 ) ( 20 3 ) ) ;\n  ANTENNAMODEL OXIDE3 ;\n"
                              "  ANTENNACUMDIFFAREARATIO PWL ( 0 1 2 3 ) ;\n  ANTENNAAREAFACTOR 4 DIFFUSEONLY ;\n"
                              "  ANTENNAMODEL OXIDE2 ;\n  ANTENNAGATEPLUSDIFF 5 ;\n  ANTENNAMODEL OXIDE2 ;\n"
                              "  ANTENNAAREAMINUSDIFF 6 ;\n  ANTENNACUMROUTINGPLUSCUT ;\n"
                              "  ANTENNAAREADIFFREDUCEPWL ( ( 0 1 ) ( 2 3 ) ) ;\n  ANTENNADIFFSIDEAREARATIO 7 ;\n"
                              "  ANTENNACUMDIFFSIDEAREARATIO PWL ( ( 1 1 ) ( 2 2 ) ) ;\n")),
       0, 1,
       kRouting + " antennamodel[0] OXIDE1\n  diffarearatio pwl (0 1) (10 2) (20 3)\n antennamodel[1] OXIDE2\n"
                  "  diffsidearearatio 7\n  cumdiffsidearearatio pwl (1 1) (2 2)\n  cumroutingpluscut\n"
                  "  areaminusdiff 6\n  areadiffreducepwl (0 1) (2 3)\n antennamodel[2] OXIDE3\n"
                  "  cumdiffarearatio pwl (0 1) (2 3)\n  areafactor 4\n  areafactor diffuseonly\n",
       "", ""},
      {"5.7 rules in a 5.6 file: only the table is kept",
       lefFile("5.6", routing("  ANTENNACUMROUTINGPLUSCUT ;\n  ANTENNAGATEPLUSDIFF 1 ;\n  ANTENNAAREAMINUSDIFF 2 ;\n"
                              "  ANTENNAAREADIFFREDUCEPWL ( ( 0 1 ) ( 2 3 ) ) ;\n")),
       1, 0, kRouting + " antennamodel[0] OXIDE1\n  areadiffreducepwl (0 1) (2 3)\n",
       "(LEFPARS-1686): ANTENNACUMROUTINGPLUSCUT is a version 5.7|(LEFPARS-1687)|(LEFPARS-1688)|(LEFPARS-1689): "
       "ANTENNAAREADIFFREDUCEPWL is a version 5.7 or later syntax.\nYour lef file is defined with version 5.6.",
       ""},
  });
}

// A number given as a property value is held twice, as text with 11 significant digits and as a
// double, so n shows 0.12345678901 beside 0.1234567890123. The type letter comes from the
// definitions. The name WIDTH has none and gets N; it also shows that a keyword is accepted as a
// property name.
TEST_F(LayerStatementTest, Properties) {
  runCases({
      {"typed from the layer's definitions; numbers also as text",
       lefFile("5.8", routing("  PROPERTY s \"two words\" n 0.1234567890123 i 10 ;\n  PROPERTY WIDTH word ;\n")), 0, 1,
       kRouting + " prop s S two words\n prop n R 0.12345678901 number 0.1234567890123\n prop i I 10 number 10\n"
                  " prop WIDTH N word\n",
       "", "",
       [] {
         // Enters the types straight into the settings, so the input needs no section that defines
         // them. It has to run after startSession, as runCases does it, since it changes the
         // settings of the current session.
         lefSettings->props.layer.setPropType("s", 'S');
         lefSettings->props.layer.setPropType("n", 'R');
         lefSettings->props.layer.setPropType("i", 'I');
       }},
  });
}

// Counts read from numbers saturate: the layer object after the read holds
// them (the callback is not called after message 203).
TEST_F(LayerStatementTest, CountsFromNumbersSaturate) {
  struct Count {
    const char* statement;
    // A plain function pointer is enough, because the lambdas in the table capture nothing and
    // convert to it.
    int (*get)(const lefiLayer&);
    int expected;
  };
  // Values too large for an int give INT_MAX, minus infinity gives INT_MIN and NaN gives 0. In C++
  // a direct cast of such a double to int is undefined, so each statement that turns a number into
  // a count has to go through the clamping; a new one deserves a row here. Index 0 fits all
  // getters, because each file holds a single statement.
  const Count counts[] = {
      {"MASK 1e300 ;", [](const lefiLayer& l) { return l.mask(); }, INT_MAX},
      {"MASK -inf ;", [](const lefiLayer& l) { return l.mask(); }, INT_MIN},
      {"MASK -nan ;", [](const lefiLayer& l) { return l.mask(); }, 0},
      {"MINIMUMCUT 1e300 WIDTH 1 ;", [](const lefiLayer& l) { return l.minimumcut(0); }, INT_MAX},
      {"SPACING 1 ADJACENTCUTS -inf WITHIN 1 ;", [](const lefiLayer& l) { return l.spacingAdjacentCuts(0); }, INT_MIN},
      {"ARRAYSPACING CUTSPACING 1 ARRAYCUTS -nan SPACING 1 ;", [](const lefiLayer& l) { return l.arrayCuts(0); }, 0},
      {"MINSTEP 1 MAXEDGES 1e300 ;", [](const lefiLayer& l) { return l.minstepMaxedges(0); }, INT_MAX},
  };
  for (const Count& c : counts) {
    // A new session per row, so that a count left by the file before cannot satisfy the check.
    startSession();
    lefrSetLayerCbk(onLayer);
    // The result is ignored on purpose: what matters is the value the object holds, whether or not
    // the read reports an error.
    read(lefFile("5.8", cut(std::string("  ") + c.statement + "\n")));
    EXPECT_EQ(c.get(lefData->layer), c.expected) << c.statement;
  }
}

// Every construct that owns memory while it is read, then a layer that makes
// the same again, so that what an error left behind is also replaced.
const char* const kOwningLayers =
    "VERSION 5.8 ;\n"
    "LAYER M1\n  TYPE ROUTING ;\n  PITCH 1 ;\n  WIDTH 1 ;\n  DIRECTION HORIZONTAL ;\n"
    "  MINSIZE 0.1 0.2 0.3 0.4 ;\n"
    "  ANTENNADIFFAREARATIO PWL ( ( 0 1 ) ( 2 3 ) ( 4 5 ) ) ;\n"
    "  ANTENNAAREADIFFREDUCEPWL ( ( 0 1 ) ( 2 3 ) ) ;\n"
    "  SPACINGTABLE PARALLELRUNLENGTH 0 1 WIDTH 0 1 2 ;\n"
    "  SPACINGTABLE TWOWIDTHS WIDTH 0 PRL 1 2 3 ;\n"
    "  ACCURRENTDENSITY PEAK FREQUENCY 1 ; WIDTH 2 ; TABLEENTRIES 3 ;\n"
    "  PROPERTY p \"v\" q 1 ;\n"
    "  SPACING 0.1 LAYER M2 ;\n"
    "END M1\n"
    "LAYER M2\n  TYPE CUT ;\n  MINSIZE 1 2 ;\n  ANTENNACUMDIFFAREARATIO PWL ( ( 0 1 ) ( 2 3 ) ) ;\nEND M2\n";

// Splits at white space only. The input must therefore have blanks around each parenthesis and
// semicolon, and a quoted string in it must not contain any, or it would be broken into several
// tokens.
std::vector<std::string> tokensOf(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> tokens;
  for (std::string token; in >> token;) tokens.push_back(token);
  return tokens;
}

// A syntax error at every token, and the input ending at every token: after
// each read the per-read state, once destroyed, leaves no block of the
// client allocator behind (and LeakSanitizer sees nothing else).
TEST_F(LayerStatementTest, RecoveryInsideALayerLeaksNothing) {
  // Working on tokens and not on characters makes each position a place where the grammar can be
  // in a different state, including the middle of a PWL list or a table.
  std::vector<std::string> tokens = tokensOf(kOwningLayers);
  for (size_t at = 0; at < tokens.size(); ++at) {
    // Form 0 replaces the token at this position and lets the rest follow, so the reader has to
    // recover and go on. Form 1 cuts the input off just before the token; at position 0 that is an
    // empty input.
    for (int form = 0; form < 2; ++form) {
      std::string text;
      for (size_t i = 0; i < tokens.size(); ++i) {
        if (i == at && form == 1) break;
        // For the tokens VERSION 5.8 ; and position 1, form 0 gives VERSION } ; and form 1 gives
        // VERSION alone.
        text += i == at ? "}" : tokens[i];
        // The line breaks follow the original tokens, so a replaced semicolon still ends its line
        // and the lines stay the same in all variants of form 0.
        text += i + 1 < tokens.size() && tokens[i] == ";" ? "\n" : " ";
      }
      startSession();
      lefrSetLayerCbk(onLayer);
      // Installed right before the read, after the session is set up, so that the blocks looked at
      // below are those of the read.
      lefAllocationCounter::install();
      // The result does not matter here, since the input is broken on purpose; only the memory is
      // checked.
      read(text);
      // The layer object rightly holds blocks until it is destroyed, so they would count as left
      // over without this delete. The pointer is cleared at once, because lefData is shared with
      // the reader and the fixture and must not point to freed memory.
      delete lefData;
      lefData = nullptr;
      // The position and token in the message are enough to rebuild the failing input from
      // kOwningLayers.
      EXPECT_TRUE(lefAllocationCounter::live.empty()) << lefAllocationCounter::live.size() << " blocks left; "
                                                      << (form ? "ending at " : "error at ") << at << " " << tokens[at];
    }
  }
}

// Once its lists and tables have grown, a layer costs no allocation, PWL
// tables included; only MINSIZE builds its geometry list anew.
TEST_F(LayerStatementTest, RepeatedLayersAllocateNothingOnceGrown) {
  // Two layers, because TWOWIDTHS after PARALLELRUNLENGTH in one layer is error 1592, and the read
  // has to succeed. MINSIZE is left out on purpose. A new statement with a list or table of its
  // own should be added here, provided it reuses its storage from layer to layer.
  const std::string rich =
      routing(
          "  MINSTEP 0.1 INSIDECORNER LENGTHSUM 0.2 ;\n  MINIMUMCUT 2 WIDTH 1 FROMABOVE ;\n"
          "  MINENCLOSEDAREA 1 WIDTH 2 ;\n  SPACING 0.1 LAYER M2 STACK ;\n  SPACING 0.2 RANGE 1 2 INFLUENCE 3 ;\n"
          "  SPACINGTABLE PARALLELRUNLENGTH 0 1 2 WIDTH 0 1 2 3 WIDTH 4 5 6 7 ;\n"
          "  SPACINGTABLE INFLUENCE WIDTH 1 WITHIN 2 SPACING 3 ;\n"
          "  SPACINGTABLE ORTHOGONAL WITHIN 1 SPACING 2 ;\n  ENCLOSURE ABOVE 1 2 WIDTH 3 ;\n"
          "  PREFERENCLOSURE BELOW 1 2 ;\n  ARRAYSPACING CUTSPACING 1 ARRAYCUTS 2 SPACING 3 ;\n"
          "  RESISTANCE RPERSQ PWL ( ( 1 2 ) ( 3 4 ) ( 5 6 ) ) ;\n  CAPACITANCE CPERSQDIST PWL ( ( 1 2 ) ) ;\n"
          "  ACCURRENTDENSITY PEAK FREQUENCY 1 2 ; WIDTH 3 4 ; TABLEENTRIES 5 6 7 8 ;\n"
          "  DCCURRENTDENSITY AVERAGE WIDTH 1 ; TABLEENTRIES 2 ;\n  ANTENNAMODEL OXIDE2 ;\n"
          "  ANTENNAAREARATIO 1 ;\n  ANTENNADIFFAREARATIO PWL ( ( 1 2 ) ( 3 4 ) ( 5 6 ) ) ;\n"
          "  ANTENNAAREADIFFREDUCEPWL ( ( 1 2 ) ( 3 4 ) ) ;\n  PROPERTY a \"text\" b 2 ;\n") +
      routing("  SPACINGTABLE TWOWIDTHS WIDTH 0 PRL 1 2 3 WIDTH 4 5 6 ;\n");
  // Gives the number of allocations for one read of the layers repeated this many times. Each call
  // starts its own session, so the two counts do not depend on which call runs first.
  auto allocationsFor = [&](int copies) {
    startSession();
    lefrSetLayerCbk(onLayer);
    std::string layers;
    // Identical copies, so that no later layer needs a longer list or a larger table than the
    // first ones did.
    for (int i = 0; i < copies; ++i) layers += rich;
    lefAllocationCounter::install();
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which a lambda that
    // returns a count does not allow. The check itself matters, as a count from a read that
    // stopped early would prove nothing.
    EXPECT_EQ(read(lefFile("5.8", layers)), 0) << errors;
    return lefAllocationCounter::count;
  };
  // Twelve copies are 24 layers and two copies are 4. Equal counts mean that the 20 further layers
  // took no allocation, while growth within the first two copies is allowed. The exact number is
  // left open, so a change in how the storage grows does not break the test.
  EXPECT_EQ(allocationsFor(12), allocationsFor(2));
}

}  // namespace
}  // namespace LefDefParser
