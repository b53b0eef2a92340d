// PIN with its options, PORT and the geometry list, end to end through
// lefrRead.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lefAllocationCounter.hpp"
#include "lefTestSupport.hpp"
#include "lefiMacro.hpp"
#include "lefiPin.hpp"
#include "lefrReader.hpp"

namespace LefDefParser {
namespace {

using PinActionsTest = LefReadCaseTest;

// The callback list for cases that look just at the pin. With it the transcript holds Pin lines
// and nothing from the library end or the macros; a case that checks those passes its own list.
const std::vector<lefrCallbackType_e> kPin = {lefrPinCbkType};

// Wraps the options in macro m and pin p, with a line break before END p, so options may come
// without a final newline but must bring their own semicolons. The result is a fragment with
// neither version nor END LIBRARY; lefFile adds those, and the version it is given decides which
// options are accepted.
std::string pin(const std::string& options) { return "MACRO m\nPIN p\n" + options + "\nEND p\nEND m\n"; }

// Ports are checked through their printed items, which keep file order, so a LAYER between two
// shapes shows which layer each shape belongs to. An error anywhere in the pin keeps it from being
// reported, which is why the failing cases expect an empty transcript. Numbers such as "1701 1701"
// count occurrences: RECT and WIDTH both stand before the first LAYER and give one error apiece,
// while the RECT after LAYER m1 gives none.
TEST_F(PinActionsTest, PortsAndTheGeometryList) {
  // A case gives its title, the LEF text, the result of the read, the transcript, the error
  // numbers, the warning numbers and the callbacks to set. Error number 1 is the plain syntax
  // error. A via's mask prints as three digits, so MASK 3 reads back as 003 and MASK 123 as
  // itself. An iterated via may be named 12, but the plain VIA 0 0 12 is a syntax error. In the
  // last case LAYER m2 follows LAYER m1 and also ends the port, yet one 2065 is expected: without
  // the Pin callback the check at END gives none.
  runCases({
      {"a layer and a rectangle", lefFile("5.8", pin("PORT\n LAYER m1 ;\n RECT 0 0 1 1 ;\nEND")), 0,
       "Pin p port={LAYER m1; RECT 0,0 1,1}\n", "", "", kPin},
      {"every element in file order",
       lefFile("5.8", pin("PORT CLASS CORE ;\n LAYER m1 EXCEPTPGNET SPACING 0.1 ;\n WIDTH 0.2 ;\n"
                          " PATH MASK 1 0 0 1 0 1 1 ;\n PATH ITERATE 0 0 1 0 DO 2 BY 3 STEP 4 5 ;\n"
                          " LAYER m2 DESIGNRULEWIDTH 0.3 ;\n RECT MASK 2 0 0 1 1 ;\n"
                          " RECT ITERATE ( 0 0 ) ( 1 1 ) DO 2 BY 1 STEP 3 0 ;\n POLYGON 0 0 1 0 1 1 ;\n"
                          " POLYGON MASK 3 ITERATE 0 0 1 0 1 1 0 1 DO 1 BY 2 STEP 0 5 ;\n VIA MASK 123 1 1 via12 ;\n"
                          " VIA ITERATE MASK 3 2 2 12 DO 3 BY 1 STEP 1 0 ;\nEND")),
       0,
       "Pin p port={CLASS CORE; LAYER m1; EXCEPTPGNET; SPACING 0.1; WIDTH 0.2; PATH MASK 1 0,0 1,0 1,1; "
       "PATH ITERATE 0,0 1,0 DO 2 BY 3 STEP 4 5; LAYER m2; DESIGNRULEWIDTH 0.3; RECT MASK 2 0,0 1,1; "
       "RECT ITERATE 0,0 1,1 DO 2 BY 1 STEP 3 0; POLYGON 0,0 1,0 1,1; "
       "POLYGON ITERATE MASK 3 0,0 1,0 1,1 0,1 DO 1 BY 2 STEP 0 5; VIA via12 1,1 MASK 123; "
       "VIA ITERATE 12 2,2 MASK 003 DO 3 BY 1 STEP 1 0}\n",
       "", "", kPin},
      {"the lists of a reported pin and obstruction serve the next ones as new lists",
       "VERSION 5.8 ;\nMACRO a\nPIN p\nPORT LAYER m1 ; RECT ITERATE 0 0 1 1 DO 2 BY 1 STEP 3 0 ; END\n"
       "PORT LAYER m2 ; RECT 1 1 2 2 ; END\nEND p\nOBS LAYER m3 ; RECT 2 2 3 3 ; END\nEND a\nMACRO b\n"
       "PIN q\nPORT LAYER m4 ; PATH ITERATE 0 0 DO 1 BY 1 STEP 1 1 ; END\nEND q\nOBS LAYER m5 ; END\nEND b\n",
       0,
       "Pin p port={LAYER m1; RECT ITERATE 0,0 1,1 DO 2 BY 1 STEP 3 0} port={LAYER m2; RECT 1,1 2,2}\n"
       "Obstruction {LAYER m3; RECT 2,2 3,3}\nPin q port={LAYER m4; PATH ITERATE 0,0 DO 1 BY 1 STEP 1 1}\n"
       "Obstruction {LAYER m5}\n",
       "", "", {lefrPinCbkType, lefrObstructionCbkType}},
      {"ports in order, each owned by the pin",
       lefFile("5.8", pin("PORT LAYER m1 ; RECT 0 0 1 1 ; END\nPORT END\nPORT LAYER m2 ; RECT 1 1 2 2 ; END")), 0,
       "Pin p port={LAYER m1; RECT 0,0 1,1} port={} port={LAYER m2; RECT 1,1 2,2}\n", "", "", kPin},
      {"a shape before any LAYER", lefFile("5.8", pin("PORT RECT 0 0 1 1 ; WIDTH 1 ; LAYER m1 ; RECT 0 0 2 2 ; END")), 1,
       "", "1701 1701", "", kPin},
      {"a mask below 5.8", lefFile("5.7", pin("PORT LAYER m1 ; RECT MASK 2 0 0 1 1 ; VIA MASK 1 0 0 v ; END")), 1, "",
       "2083 2083", "", kPin},
      {"a via needs no layer", lefFile("5.8", pin("PORT VIA 1 1 via12 ; END")), 0, "Pin p port={VIA via12 1,1}\n", "",
       "", kPin},
      {"two layers in a row", lefFile("5.8", pin("PORT LAYER m1 ; LAYER m2 ; RECT 0 0 1 1 ; END")), 0,
       "Pin p port={LAYER m1; LAYER m2; RECT 0,0 1,1}\n", "", "2065", kPin},
      {"a port ending with a layer", lefFile("5.8", pin("PORT LAYER m1 ; RECT 0 0 1 1 ; LAYER m2 ; END")), 0,
       "Pin p port={LAYER m1; RECT 0,0 1,1; LAYER m2}\n", "", "2065", kPin},
      {"the layer warnings of a PORT after an OBS",
       "VERSION 5.8 ;\nMACRO m\nOBS LAYER m1 ; END\nPIN p PORT LAYER m1 ; LAYER m2 ; RECT 0 0 1 1 ; END END p\nEND m\n",
       0, "Pin p port={LAYER m1; LAYER m2; RECT 0,0 1,1}\n", "", "2076", kPin},
      {"negative SPACING and DESIGNRULEWIDTH",
       lefFile("5.8", pin("PORT LAYER m1 SPACING -1 ; LAYER m2 DESIGNRULEWIDTH -0.5 ; RECT 0 0 1 1 ; END")), 1, "",
       "1659 1660", "2065", kPin},
      {"EXCEPTPGNET below 5.7 without any callback", lefFile("5.6", pin("PORT LAYER m1 EXCEPTPGNET ; RECT 0 0 1 1 ; END")),
       1, "", "1699", "", {lefrLibraryEndCbkType}},
      {"a polygon needs three points", lefFile("5.8", pin("PORT LAYER m1 ; POLYGON 0 0 1 1 ; END")), 1, "", "1", "",
       kPin},
      {"a PORT CLASS needs a geometry", lefFile("5.8", pin("PORT CLASS CORE ; END")), 1, "", "1", "", kPin},
      {"the plain via's name is no keyword but a number stays a number",
       lefFile("5.8", pin("PORT VIA 0 0 LAYER ; VIA 0 0 12 ; END")), 1, "", "1", "", kPin},
      {"without the Pin callback the layer warning at LAYER remains",
       lefFile("5.8", pin("PORT LAYER m1 ; LAYER m2 ; END")), 0, "LibraryEnd null\n", "", "2065",
       {lefrLibraryEndCbkType}},
  });
}

// The same option can be stored, warned about or rejected depending on the version, so the cases
// come in groups around 5.4 and 5.6. Obsolete options leave the read at 0 and the pin without the
// value; options too new for the file give errors and the pin is not reported. In the 5.4 case
// twenty statements give the twenty numbers 2045 to 2064, with CURRENTSOURCE ACTIVE and
// CURRENTSOURCE RESISTIVE having one each.
TEST_F(PinActionsTest, Options) {
  runCases({
      {"the options of a 5.8 pin",
       lefFile("5.8", pin("DIRECTION OUTPUT TRISTATE ;\n USE CLOCK ;\n SHAPE ABUTMENT ;\n MUSTJOIN q ;\n"
                          " MAXDELAY 1 ;\n MAXLOAD 2 ;\n RISESLEWLIMIT 3 ;\n FALLSLEWLIMIT 4 ;\n TAPERRULE t ;\n"
                          " NETEXPR \"power1 VDD\" ;\n SUPPLYSENSITIVITY vdd ;\n GROUNDSENSITIVITY vss ;\n"
                          " SCANUSE START ;\n PROPERTY a 1 b \"x\" ;")),
       0,
       "Pin p direction=OUTPUT TRISTATE use=CLOCK shape=\"ABUTMENT\" mustjoin=q maxload=2 maxdelay=1 "
       "riseslewlimit=3 fallslewlimit=4 taperrule=t netexpr=\"power1 VDD\" supply=vdd ground=vss "
       "props=[a=1:N#1; b=x:N]\n",
       "", "", kPin},
      {"SHAPE without a word", lefFile("5.8", pin("SHAPE ;")), 0, "Pin p shape=\"\"\n", "", "", kPin},
      {"the options stored below 5.4",
       lefFile("5.3", pin("FOREIGN f STRUCTURE 1 2 N ;\n LEQ q ;\n POWER 1 ;\n LEAKAGE 2 ;\n RISETHRESH 3 ;\n"
                          " FALLTHRESH 4 ;\n RISESATCUR 5 ;\n FALLSATCUR 6 ;\n VLO 7 ;\n VHI 8 ;\n TIEOFFR 9 ;\n"
                          " OUTPUTNOISEMARGIN 1 2 ;\n OUTPUTRESISTANCE 3 4 ;\n INPUTNOISEMARGIN 5 6 ;\n"
                          " CAPACITANCE 10 ;\n RESISTANCE 11 ;\n PULLDOWNRES 12 ;\n CURRENTSOURCE ACTIVE ;\n"
                          " RISEVOLTAGETHRESHOLD 13 ;\n FALLVOLTAGETHRESHOLD 14 ;\n IV_TABLES hi lo ;")),
       0,
       "Pin p leq=q foreign=f 1,2 N power=1 leakage=2 capacitance=10 resistance=11 pulldownres=12 tieoffr=9 vhi=8 "
       "vlo=7 risevoltage=13 fallvoltage=14 risethresh=3 fallthresh=4 risesatcur=5 fallsatcur=6 outmargin=1,2 "
       "outresistance=3,4 inmargin=5,6 currentsource=ACTIVE tables=hi,lo\n",
       "", "", kPin},
      {"obsolete from 5.4: each option's warning, nothing stored",
       lefFile("5.4", pin("POWER 1 ;\n LEAKAGE 2 ;\n RISETHRESH 3 ;\n FALLTHRESH 4 ;\n RISESATCUR 5 ;\n"
                          " FALLSATCUR 6 ;\n VLO 7 ;\n VHI 8 ;\n TIEOFFR 9 ;\n OUTPUTNOISEMARGIN 1 2 ;\n"
                          " OUTPUTRESISTANCE 3 4 ;\n INPUTNOISEMARGIN 5 6 ;\n CAPACITANCE 10 ;\n RESISTANCE 11 ;\n"
                          " PULLDOWNRES 12 ;\n CURRENTSOURCE ACTIVE ;\n CURRENTSOURCE RESISTIVE ;\n"
                          " RISEVOLTAGETHRESHOLD 13 ;\n FALLVOLTAGETHRESHOLD 14 ;\n IV_TABLES hi lo ;")),
       0, "Pin p\n", "",
       "2045 2046 2047 2048 2049 2050 2051 2052 2053 2054 2055 2056 2057 2058 2059 2060 2061 2062 2063 2064", kPin},
      {"FOREIGN and LEQ obsolete from 5.6", lefFile("5.6", pin("FOREIGN f ;\n FOREIGN g 1 2 ;\n LEQ q ;")), 0,
       "Pin p\n", "", "2043 2043 2044", kPin},
      {"the obsolete warnings need the Pin callback", lefFile("5.6", pin("FOREIGN f ;\n POWER 1 ;")), 0,
       "LibraryEnd null\n", "", "", {lefrLibraryEndCbkType}},
      {"NETEXPR, SUPPLYSENSITIVITY and GROUNDSENSITIVITY below 5.6",
       lefFile("5.5", pin("NETEXPR \"a b\" ;\n SUPPLYSENSITIVITY vdd ;\n GROUNDSENSITIVITY vss ;")), 1, "",
       "1656 1657 1658", "", kPin},
      {"a different END name needs the Macro callback", lefFile("5.8", "MACRO m\nPIN p\nEND q\nEND m\n"), 0,
       "Pin p\n", "", "", kPin},
      {"a different END name with the Macro callback", lefFile("5.8", "MACRO m\nPIN p\nEND q\nEND m\n"), 1, "",
       "1643", "", {lefrPinCbkType, lefrMacroCbkType}},
      {"pin properties are typed from the pin table",
       lefFile("5.8", "PROPERTYDEFINITIONS\n PIN w INTEGER ;\n MACRO w REAL ;\nEND PROPERTYDEFINITIONS\n" +
                          pin("PROPERTY w 3 ;")),
       0, "Pin p props=[w=3:I#3]\n", "", "", kPin},
      {"the pin is emptied after each PIN", lefFile("5.8", "MACRO m\nPIN a USE POWER ; END a\nPIN b END b\nEND m\n"),
       0, "Pin a use=POWER\nPin b\n", "", "", kPin},
  });
}

// Gate areas and the CAR limits belong to an oxide model, while the metal, cut and diffusion areas
// belong to the pin itself and print before the models. Values given before any ANTENNAMODEL go to
// an implied OXIDE1: gate area 5 lands there, and 7 goes to OXIDE2 because it follows that
// statement.
TEST_F(PinActionsTest, AntennaStatements) {
  // Naming a higher oxide also creates the ones below it, so OXIDE3 after OXIDE1 prints an empty
  // OXIDE2 between them. In 5.4 the old and new syntax exclude each other, and the error number
  // depends on which came second: 1644 for an old statement after a new one, 1651 for the reverse.
  // Version 5.3.5 accepts both in one pin.
  runCases({
      {"5.4 antenna values with their layers and models",
       lefFile("5.5", pin("ANTENNAPARTIALMETALAREA 1 LAYER m1 ;\n ANTENNAPARTIALMETALSIDEAREA 2 ;\n"
                          " ANTENNAPARTIALCUTAREA 3 LAYER v1 ;\n ANTENNADIFFAREA 4 ;\n ANTENNAGATEAREA 5 ;\n"
                          " ANTENNAMAXAREACAR 6 LAYER m1 ;\n ANTENNAMODEL OXIDE2 ;\n ANTENNAGATEAREA 7 LAYER m2 ;\n"
                          " ANTENNAMAXSIDEAREACAR 8 LAYER m2 ;\n ANTENNAMAXCUTCAR 9 LAYER v1 ;")),
       0,
       "Pin p partialmetalarea=[1 m1] partialmetalsidearea=[2] partialcutarea=[3 v1] diffarea=[4] "
       "model=OXIDE1 gatearea=[5] maxareacar=[6 m1] model=OXIDE2 gatearea=[7 m2] maxsideareacar=[8 m2] "
       "maxcutcar=[9 v1]\n",
       "", "", kPin},
      {"5.3 antenna values", lefFile("5.3", pin("ANTENNASIZE 1 LAYER m1 ;\n ANTENNAMETALAREA 2 ;\n ANTENNAMETALLENGTH 3 ;")),
       0, "Pin p antennasize=[1 m1] metalarea=[2] metallength=[3]\n", "", "", kPin},
      {"5.4: the old syntax after the new", lefFile("5.4", pin("ANTENNAGATEAREA 1 ;\n ANTENNASIZE 2 ;")), 1, "",
       "1644", "", kPin},
      {"5.4: the new syntax after the old", lefFile("5.4", pin("ANTENNASIZE 2 ;\n ANTENNAGATEAREA 1 ;")), 1, "", "1651",
       "", kPin},
      {"the new syntax below 5.4", lefFile("5.3", pin("ANTENNADIFFAREA 1 ;\n ANTENNAMAXCUTCAR 2 LAYER v1 ;")), 1, "",
       "1650 1654", "", kPin},
      {"ANTENNAMODEL below 5.5", lefFile("5.4", pin("ANTENNAMODEL OXIDE1 ;")), 1, "", "1655", "", kPin},
      {"the lenient 5.3.x window", lefFile("5.3.5", pin("ANTENNASIZE 2 ;\n ANTENNAGATEAREA 1 ;\n ANTENNAMODEL OXIDE3 ;")),
       0, "Pin p antennasize=[2] model=OXIDE1 gatearea=[1] model=OXIDE2 model=OXIDE3\n", "", "", kPin},
      {"ANTENNAMAXCUTCAR needs its LAYER", lefFile("5.5", pin("ANTENNAMAXCUTCAR 10 ;")), 1, "", "1", "", kPin},
  });
}

// The antenna models are walked the way the import reads them; a pin without
// USE reads as a SIGNAL pin.
TEST_F(PinActionsTest, PinObjectSeenByTheImport) {
  // Static, because a lambda that is passed as a plain function pointer cannot capture; the text
  // is cleared first since it outlives a single run of the test.
  static std::string seen;
  seen.clear();
  lefrSetPinCbk([](lefrCallbackType_e, lefiPin* p, void*) {
    seen += std::string(p->use()) + " " + std::to_string(p->hasUse()) + " models " +
            std::to_string(p->numAntennaModel());
    // Walks four slots although the pin has two models, so slots 2 and 3 must come back as null
    // and print as "-".
    for (int i = 0; i < 4; ++i) {
      lefiPinAntennaModel* model = p->antennaModel(i);
      seen += std::string(" ") + (model ? model->antennaOxide() : "-");
    }
    return 0;
  });
  // Opening with OXIDE2 makes two models, the first of them empty. The read still returns 0,
  // although the two requests past the last model leave two 1351 messages in errors.
  EXPECT_EQ(read(lefFile("5.8", pin("ANTENNAMODEL OXIDE2 ;\n ANTENNAGATEAREA 1 ;"))), 0);
  EXPECT_EQ(seen, "SIGNAL 0 models 2 OXIDE1 OXIDE2 - -");
  EXPECT_EQ(lefMessageNumbers(errors), "1351 1351");
}

// What a client keeps of the pin and obstruction callbacks, read again in
// later callbacks.
struct HeldLists {
  // These pointers are borrowed from the parser and own nothing. They are static so that callbacks
  // without captures can reach them, and they stay null until the first pin or obstruction is
  // reported.
  static inline lefiPin* pin = nullptr;
  static inline lefiGeometries* port = nullptr;
  static inline lefiObstruction* obstruction = nullptr;
  static inline lefiGeometries* list = nullptr;
  static inline std::string seen;

  // Reads through the kept pointers at the time of the call, so a list freed or refilled too early
  // changes the text or trips a memory checker. Parts whose pointer is still null are skipped.
  static void report(const char* when) {
    seen += std::string(when) + ":";
    if (pin) seen += " pin " + std::string(pin->name()) + " ports " + std::to_string(pin->numPorts());
    if (port) seen += " port " + printedText(*port);
    // Compares addresses, not contents: "same" means that the obstruction still hands out the very
    // list that was kept.
    if (obstruction) seen += std::string(" obs ") + (obstruction->geometries() == list ? "same " : "other ");
    if (list) seen += "list " + printedText(*list);
    seen += "\n";
  }
};

// A reported pin keeps its ports until the next PIN, and an obstruction its
// list until the next OBS replaces it, also past an OBS that a syntax error
// abandoned (the VERSION after it lets the callbacks resume).
TEST_F(PinActionsTest, ReportedPinsAndObstructionsKeepTheirListsUntilTheNextOfTheirKind) {
  HeldLists::seen.clear();
  lefrSetPinCbk([](lefrCallbackType_e, lefiPin* p, void*) {
    HeldLists::pin = p;
    HeldLists::port = p->port(0);
    return 0;
  });
  lefrSetObstructionCbk([](lefrCallbackType_e, lefiObstruction* o, void*) {
    // Reports before storing the new pointers, so the line shows what was held up to now. At the
    // first OBS that is the pin alone.
    HeldLists::report("obs");
    HeldLists::obstruction = o;
    HeldLists::list = o->geometries();
    return 0;
  });
  lefrSetMacroCbk([](lefrCallbackType_e, lefiMacro* m, void*) {
    HeldLists::report(m->name());
    return 0;
  });
  // Macro a reports pin, then obstruction, then macro. The two-number RECT in macro b is a syntax
  // error, so neither b nor its OBS is reported, and macro c must still see the pin and list from
  // macro a. The result is left unchecked here; the error number is checked at the end.
  read(lefFile("5.8",
               "MACRO a\nPIN p\nPORT LAYER m1 ; RECT 0 0 1 1 ; END\nEND p\nOBS LAYER m2 ; RECT 2 2 3 3 ; END\nEND a\n"
               "MACRO b\nOBS LAYER m3 ; RECT 0 0 ; END\nEND b\nVERSION 5.8 ;\nMACRO c\nEND c\n"));
  // Drops the borrowed pointers, so that nothing outside the parser refers to its lists once this
  // test is over.
  HeldLists::pin = nullptr;
  HeldLists::port = HeldLists::list = nullptr;
  HeldLists::obstruction = nullptr;
  const std::string port = " port Layer m1\nRect 0,0  1,1\n";
  const std::string obs = " obs same list Layer m2\nRect 2,2  3,3\n";
  EXPECT_EQ(HeldLists::seen, "obs: pin p ports 1" + port + "\na: pin p ports 1" + port + obs + "\nc: pin p ports 1" +
                                 port + obs + "\n");
  EXPECT_EQ(lefMessageNumbers(errors), "1");
}

// The geometry lists, records and antenna layers of reported pins and
// obstructions serve the next ones: once the first macros have grown them,
// more macros of the same kind allocate nothing.
TEST_F(PinActionsTest, MoreMacrosAllocateNothingOnceTheListsHaveGrown) {
  // The callbacks do nothing, but they must be set so that macros, pins and obstructions are
  // delivered during the count.
  lefrSetMacroCbk([](lefrCallbackType_e, lefiMacro*, void*) { return 0; });
  lefrSetPinCbk([](lefrCallbackType_e, lefiPin*, void*) { return 0; });
  lefrSetObstructionCbk([](lefrCallbackType_e, lefiObstruction*, void*) { return 0; });
  auto library = [](int macros) {
    std::string body;
    for (int i = 0; i < macros; ++i) {
      // The remainder keeps every name at five characters, so the longer library brings no longer
      // names that could need more room.
      std::string name = "cell" + std::to_string(i % 10);
      body += "MACRO " + name + "\nPIN A\nDIRECTION INPUT ;\nANTENNAGATEAREA 0.2 LAYER met1 ;\n" +
              "PORT LAYER met1 ; RECT 0 0 1 1 ; RECT 1 1 2 2 ; VIA 1 1 via12 ; END\n" +
              "PORT LAYER met2 ; POLYGON 0 0 1 0 1 1 ; END\nEND A\n" +
              "PIN Y\nANTENNADIFFAREA 0.4 LAYER li1 ;\nPORT LAYER met1 ; RECT 0 0 1 1 ; END\nEND Y\n" +
              "OBS LAYER met1 ; RECT 0 0 3 3 ; RECT 1 1 2 2 ; LAYER met2 ; RECT 0 0 1 1 ; END\nEND " + name + "\n";
    }
    return lefFile("5.8", body);
  };
  // The first run reads 3 macros and the second 30. Costs that do not depend on the number of
  // macros cancel in the difference, which leaves the 27 extra macros with one polygon each, at
  // three allocations per polygon: 81.
  int counts[2];
  for (int k = 0; k < 2; ++k) {
    // Installed before each read, so that a count covers that read alone.
    lefAllocationCounter::install();
    ASSERT_EQ(read(library(k == 0 ? 3 : 30)), 0);
    counts[k] = lefAllocationCounter::count;
  }
  // Only the polygon's record and points are the statement's own.
  EXPECT_EQ(counts[1] - counts[0], 27 * 3);
  EXPECT_EQ(errors, "");
}

}  // namespace
}  // namespace LefDefParser
