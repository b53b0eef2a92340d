// SPECIALNETS: special and shield wiring, the stand-alone shapes with the attributes
// they carry, the special-net rules and their version messages, and the delivery of a
// large net in pieces (SNetWire, SNetPartialPath).
#include "defObjectText.hpp"
#include "defTestSupport.hpp"

using namespace LefDefParser;
using defTest::capture;
using Events = std::vector<std::string>;

namespace {

// The same recorder serves the SNet and SNetWire callbacks, so whole nets and single wiring blocks
// are compared in one notation.
constexpr auto recordNet = defTest::recordObject<defObjectText::netText, defiNet>;

// How much the net holds, for the large nets.
int recordSize(defrCallbackType_e type, defiNet* net, defiUserData) {
  // Writes the numeric callback type instead of its name: 53 for a partial delivery and 52 for the
  // final one. The large-net test picks out its events by that leading digit.
  std::string text = std::to_string(type) + " rects=" + std::to_string(net->numRectangles()) + " wires";
  for (int i = 0; i < net->numWires(); ++i) text += " " + std::to_string(net->wire(i)->numPaths());
  capture().calls.record(text);
  return 0;
}

class SpecialNets : public defTest::DefReaderTest {
 protected:
  void SetUp() override {
    DefReaderTest::SetUp();
    defrSetSNetStartCbk(defTest::recordInt);
    defrSetNetNameCbk(defTest::recordText);
    defrSetNetExtCbk(defTest::recordText);
    defrSetSNetCbk(recordNet);
    defrSetSNetEndCbk(defTest::recordNone);
    // Has the reader keep the routed paths in the net object, which is where the texts and path
    // counts expected below are read from.
    defrSetAddPathToNet();
  }
};

std::string specialNets(const std::string& entries) {
  return "SPECIALNETS 1 ;\n" + entries + "\nEND SPECIALNETS\n";
}

// The first row shows how numbers are stored: WEIGHT 2.5 is rounded to 3 but STYLE 3.9 is cut to
// 3, and a SPACING without RANGE repeats its distance as both ends, "3 3 3". In the second row the
// first RECT uses up FIXED, STRIPE and mask 2, so the next one is back at ROUTED with no shape and
// mask 0. In the VOLTAGE row 3.3 is refused, while 12abc is stored as 12.
TEST_F(SpecialNets, EntriesTable) {
  const struct {
    const char* version;
    const char* entry;
    const char* net;      // what the SNet callback sees, or (after an error) the net after the read
    const char* message;  // expected in the logs, or null for none at all
  } cases[] = {
      {"5.8",
       "- VDD ( * VDD ) + ROUTED M1 200 ( 0 0 ) ( 100 0 ) + USE POWER + SOURCE DIST + WEIGHT 2.5 + PATTERN TRUNK"
       " + ORIGINAL X + FIXEDBUMP + FREQUENCY 1.5 + STYLE 3.9 + SPACING M1 10 RANGE 5 20 + SPACING M2 3"
       " + VOLTAGE 1500 + PROPERTY P 1 + BEGINEXT \"t\" e ENDEXT ;",
       "'VDD' (* VDD) weight=3 style=3 frequency=1.5 voltage=1500 fixedbump source=DIST pattern=TRUNK original=X "
       "use=POWER prop P=1'N#1 +ROUTED{M1 w:200 (0,0) (100,0)} spacing M1 10 5 20 spacing M2 3 3 3",
       "WARNING (DEFPARS-7010): The PropName P is not defined for SPECIAL NET."},
      // Attributes a shape takes and hands back to their defaults.
      {"5.8",
       "- N + FIXED + SHAPE STRIPE + MASK 2 + RECT M1 ( 0 0 ) ( 10 10 ) + RECT M1 ( 0 0 ) ( 5 5 )"
       " + MASK 123 + SHAPE RING + VIA V1 FS ( 0 0 ) ( 100 0 ) + VIA V2 ( 1 1 ) ;",
       "'N' rect M1 FIXED/STRIPE//2 0,0,10,10 rect M1 ROUTED///0 0,0,5,5 via V1 ROUTED/RING//123 FS 0,0 100,0 "
       "via V2 ROUTED///0 N 1,1",
       nullptr},
      {"5.8",
       "- N + SHIELD VSS + POLYGON M1 ( 0 0 ) ( 10 0 ) ( 10 10 ) + RECT M1 ( 0 0 ) ( 1 1 )"
       " + POLYGON M1 ( 0 0 ) ( 5 0 ) ( 5 5 ) ;",
       "'N' rect M1 ROUTED//VSS/0 0,0,1,1 polygon M1 SHIELD//VSS/0 0,0 10,0 10,10 polygon M1 ROUTED///0 0,0 5,0 5,5",
       nullptr},
      // SHIELD paths: a SHIELD entry before 5.4, a wire from 5.4.
      {"5.3", "- N + SHIELD VSS M2 100 ( 0 0 ) ( 10 0 ) NEW M3 50 ( 0 0 ) ( 0 5 ) ;",
       "'N' shield 'VSS'{M2 w:100 (0,0) (10,0) | M3 w:50 (0,0) (0,5)}", nullptr},
      {"5.4", "- N + SHIELD VSS M2 100 ( 0 0 ) ( 10 0 ) + RECT M1 ( 0 0 ) ( 1 1 ) ;", nullptr,
       "ERROR (DEFPARS-6536): The RECT statement is available in version 5.6 and later.\nHowever, your DEF file is "
       "defined with version 5.4"},
      {"5.6", "- N + SHIELD VSS M2 100 ( 0 0 ) ( 10 0 ) + RECT M1 ( 0 0 ) ( 1 1 ) ;",
       "'N' +SHIELD/VSS{M2 w:100 (0,0) (10,0)} rect M1 ROUTED///0 0,0,1,1", nullptr},
      {"5.7", "- N + SHIELD VSS ;", "'N'",
       "WARNING (DEFPARS-7025): The SPECIAL NET SHIELD statement doesn't have routing points definition.\nWill be "
       "ignored."},
      {"5.7", "- N + ROUTED + COVER + RECT M1 ( 0 0 ) ( 1 1 ) ;", "'N' rect M1 ROUTED///0 0,0,1,1",
       "WARNING (DEFPARS-7023): The SPECIAL NET statement, with type ROUTED, does not have any net statement "
       "defined.\nThe DEF parser will ignore this statemnet."},
      {"5.8", "- N + ROUTED + COVER + RECT M1 ( 0 0 ) ( 1 1 ) ;", "'N' rect M1 COVER///0 0,0,1,1", nullptr},
      {"5.4", "- N + WIDTH M1 200 + ESTCAP 10 ;", "'N' cap=10 width M1 200", nullptr},
      {"5.5", "- N + WIDTH M1 200 ;", "'N'",
       "WARNING (DEFPARS-7026): The WIDTH statement is obsolete in version 5.5 and later.\nThe DEF parser will "
       "ignore this statement."},
      {"5.5", "- N + ESTCAP 10 ;", "'N'",
       "WARNING (DEFPARS-7024): The ESTCAP statement is obsolete in version 5.5 and later.\nThe DEF parser will "
       "ignore this statement."},
      // The errors below stop the callbacks; the net shows what was stored.
      {"5.8", "- N + VOLTAGE 3.3 + VOLTAGE 12abc ;", "'N' voltage=12",
       "ERROR (DEFPARS-6537): The value 3.3 for statement VOLTAGE is invalid. The value can only be integer.\n"
       "Specify a valid value in units of millivolts"},
      {"5.5", "- N + RECT M1 ( 0 0 ) ( 10 10 ) + POLYGON M1 ( 0 0 ) ( 1 0 ) ( 1 1 ) ;",
       "'N' rect M1 ROUTED///0 0,0,10,10",
       "ERROR (DEFPARS-6535): The POLYGON statement is available in version 5.6 and later.\nHowever, your DEF file "
       "is defined with version 5.5"},
      {"5.7", "- N + VIA V1 ( 0 0 ) ;", "'N'",
       "ERROR (DEFPARS-6536): The VIA statement is available in version 5.8 and later.\nHowever, your DEF file is "
       "defined with version 5.7"},
      {"5.7", "- N + MASK 2 + RECT M1 ( 0 0 ) ( 1 1 ) ;", "'N' rect M1 ROUTED///0 0,0,1,1",
       "ERROR (DEFPARS-7415): The MASK statement is available in version 5.8 and later."},
  };
  for (const auto& c : cases) {
    capture() = defTest::Capture();
    std::string text = defTest::design(c.version, specialNets(c.entry));
    // The first word of the expected message decides the outcome: a text starting with ERROR means
    // a result of 1, while a WARNING or null means 0 and a delivered net.
    bool error = c.message && std::string(c.message).rfind("ERROR", 0) == 0;
    EXPECT_EQ(defTest::readText(text), error ? 1 : 0) << text;
    if (!error) {
      EXPECT_EQ(capture().calls.once("Special Net"), c.net) << text;
    } else if (c.net) {
      // After an error the SNet callback has not fired. The reader's data outlives the read, until
      // defrClear in TearDown, so the stored net can be examined directly. A null net skips this
      // check.
      EXPECT_EQ(defObjectText::netText(defContext.data->net), c.net) << text;
    }
    // Both logs are joined so that a null message demands silence from errors and warnings alike.
    std::string logs = capture().errors + capture().warnings;
    if (c.message)
      EXPECT_NE(logs.find(c.message), std::string::npos) << logs;
    else
      EXPECT_EQ(logs, "") << text;
  }
}

// Each wiring block is delivered when it ends, together with the shapes gathered since the last
// delivery, and then dropped from the net. The M1 RECT therefore travels with the ROUTED block
// that follows it, the FIXED and SHIELD blocks go alone, and the final SNet call holds just the M4
// RECT. BOGUS is the label typeToString gives the SNetWire type.
TEST_F(SpecialNets, WiringBlocksGoToSNetWireAndAreFreed) {
  defrSetSNetWireCbk(recordNet);
  EXPECT_EQ(defTest::readText(defTest::design(
                "5.8", specialNets("- N + RECT M1 ( 0 0 ) ( 1 1 ) + ROUTED M1 10 ( 0 0 ) ( 1 0 ) + FIXED M2 10 "
                                   "( 0 0 ) ( 0 1 ) + SHIELD VSS M3 5 ( 0 0 ) ( 2 0 ) + RECT M4 ( 0 0 ) ( 2 2 ) ;"))),
            0);
  EXPECT_EQ(capture().calls.events(),
            (Events{"Special Net Section Start|1", "Net Name|N",
                    "BOGUS|'N' +ROUTED{M1 w:10 (0,0) (1,0)} rect M1 ROUTED///0 0,0,1,1", "BOGUS|'N' +FIXED{M2 w:10 (0,0) (0,1)}",
                    "BOGUS|'N' +SHIELD/VSS{M3 w:5 (0,0) (2,0)}", "Special Net|'N' rect M4 ROUTED///0 0,0,2,2",
                    "Special Net Section End"}));
}

// Both callbacks record sizes only, as the full text of a thousand shapes would be unreadable in a
// failure.
TEST_F(SpecialNets, PartialDeliveryAtTheThousandthShapeAndPath) {
  defrSetSNetPartialPathCbk(recordSize);
  defrSetSNetCbk(recordSize);
  std::string rects, paths = "+ ROUTED M1 1 ( 0 0 ) ( 1 0 )";
  for (int i = 0; i < 1001; ++i) rects += " + RECT M1 ( 0 0 ) ( 1 1 )";
  // Starts at 1 because paths already holds the ROUTED one: 1 + 1000 NEW gives 1001 paths, one
  // more than a delivery takes. The first 1000 leave with the single RECT, so the final call has
  // no shapes and one path.
  for (int i = 1; i < 1001; ++i) paths += " NEW M1 1 ( 0 0 ) ( 1 0 )";
  const struct {
    std::string entry;
    Events events;
  } cases[] = {
      // The 1000th RECT hands the net over at once and empties its shapes.
      {"- N" + rects + " ;", {"53 rects=1000 wires", "52 rects=1 wires"}},
      // A wire's 1000 paths go out when the 1001st ends, with the shapes gathered so far.
      {"- N + RECT M1 ( 0 0 ) ( 1 1 ) " + paths + " ;", {"53 rects=1 wires 1000", "52 rects=0 wires 1"}},
  };
  for (const auto& c : cases) {
    capture() = defTest::Capture();
    EXPECT_EQ(defTest::readText(defTest::design("5.8", specialNets(c.entry))), 0);
    Events got;
    // The section and net-name events begin with a letter, since their recorders write the type's
    // name; only recordSize's lines start with 5.
    for (const std::string& e : capture().calls.events())
      if (e[0] == '5') got.push_back(e);
    EXPECT_EQ(got, c.events);
  }
}

}  // namespace
