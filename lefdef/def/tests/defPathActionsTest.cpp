// Routed paths of NETS and SPECIALNETS: the elements each item appends, the version
// messages, and who receives a finished path (the net's wires or the Path callback).
#include "defObjectText.hpp"
#include "defTestSupport.hpp"

using namespace LefDefParser;
using defTest::capture;
using Events = std::vector<std::string>;

namespace {

// Both recorders are the shared recorder given a function that turns the object into text. A path
// is written in the same notation whether it arrives inside a net or by itself.
constexpr auto recordNet = defTest::recordObject<defObjectText::netText, defiNet>;
constexpr auto recordPath = defTest::recordObject<defObjectText::pathText, defiPath>;

class Paths : public defTest::DefReaderTest {};

// The path's elements as the net holds them after the read (also when an error kept
// the callbacks from firing).
std::string storedPaths() {
  // This looks directly into the reader's own data, which works because the net keeps its wires
  // after the read, even after its callback has run.
  const defiNet& net = defContext.data->net;
  // Only the first wire is rendered. That is enough as long as an entry has one ROUTED, so a case
  // with a second wire would need more than this helper.
  return net.numWires() ? defObjectText::pathsText(*net.wire(0)) : "(no wire)";
}

TEST_F(Paths, ItemsTable) {
  // Numbers are converted differently by element. Points, extensions and widths are rounded,
  // halves away from zero: 10.5 gives 11, -10.5 gives -11 and 200.5 gives 201. RECT offsets, STYLE
  // and STEP are cut off: 1.9 gives 1, 2.7 gives 2 and 10.9 gives 10. A star repeats the
  // coordinate of the point before, so ( 0 0 ) ( 100 * ) ( * 200 ) becomes (0,0) (100,0)
  // (100,200). A via mask is shown with three digits, so MASK 2 is 002.
  const struct {
    const char* version;
    bool special;  // SPECIALNETS (with a width after the layer) instead of NETS
    const char* path;
    // What the path holds after the read, also when a message was given. The version checks differ
    // here: a VIRTUAL, a RECT or a special net's via array stays in the path despite its error,
    // while a STYLE is dropped. In 5.7, V12 with MASK 2 is dropped too, but V13 with MASK 0 is
    // kept.
    const char* elements;
    const char* message;  // expected in the error log, or null for none
  } cases[] = {
      {"5.8", false, "M1 ( 0 0 ) ( 100 * ) ( * 200 ) V12", "M1 (0,0) (100,0) (100,200) via:V12", nullptr},
      {"5.8", false, "M1 ( 10.5 -10.5 ) RECT ( 1.9 -1.9 2.9 -2.9 )", "M1 (11,-11) rect(1,-1,2,-2)", nullptr},
      {"5.8", false, "M1 TAPER ( 0 0 ) ( 0 10 10 ) ( * * 4.5 )", "M1 TAPER (0,0) (0,10,10) (0,10,5)", nullptr},
      {"5.8", false, "M1 TAPERRULE R1 STYLE 2.7 ( 0 0 ) V1 FS", "M1 taperrule:R1 style:2 (0,0) via:V1 rot:6", nullptr},
      {"5.8", false, "M1 ( 0 0 ) MASK 2 V12 N MASK 3 ( 0 0 ) MASK 1 RECT ( 0 0 1 1 ) VIRTUAL ( 5 * )",
       "M1 (0,0) viamask:002 via:V12 rot:0 mask:3 (0,0) mask:1 rect(0,0,1,1) virtual(5,0)", nullptr},
      {"5.8", false, "M1 ( 0 0 ) MASK 213 V12", "M1 (0,0) viamask:213 via:V12", nullptr},
      // Via names may spell keywords; a via named TAPER after a point is the taper.
      {"5.8", false, "M1 ( 0 0 ) NEW1 ( 1 0 ) TAPER ( 2 0 ) VIRTUALX", "M1 (0,0) via:NEW1 (1,0) TAPER (2,0) via:VIRTUALX",
       nullptr},
      {"5.8", false, "M1 ( 0 0 ) MASK 1 TAPER", "M1 (0,0) TAPER", nullptr},
      {"5.8", false, "M1 ( 0 0 ) V12 DO 2 BY 3 STEP 10 20", "M1 (0,0)",
       "ERROR (DEFPARS-6567): The VIA DO statement is defined in the NET statement and is invalid.\nRemove this "
       "statement from your DEF file and try again."},
      {"5.8", true, "M1 200 ( 0 0 ) V12 DO 2 BY 3 STEP 10.9 20", "M1 w:200 (0,0) via:V12 do:2x3/10,20", nullptr},
      {"5.8", true, "M1 200.5 + SHAPE STRIPE + STYLE 1 ( 0 0 ) MASK 113 V12 E DO 2 BY 3 STEP 10 20",
       "M1 w:201 shape:STRIPE style:1 (0,0) viamask:113 via:V12 rot:3 do:2x3/10,20", nullptr},
      {"5.8", false, "TAPER ( 0 0 ) ( 10 0 )", "(0,0) (10,0)",
       "ERROR (DEFPARS-6531): The layerName which is required in path is missing. Include the layerName in the path "
       "and then try again."},
      {"5.4", true, "M1 200 ( 0 0 ) V12 DO 2 BY 3 STEP 10 20", "M1 w:200 (0,0) via:V12 do:2x3/10,20",
       "ERROR (DEFPARS-6532): The VIA DO statement is available in version 5.5 and later.\nHowever, your DEF file is "
       "defined with version 5.4"},
      {"5.8", true, "M1 200 ( 0 0 ) V12 DO 0 BY 3 STEP 10 20", "M1 w:200 (0,0) via:V12 do:0x3/10,20",
       "ERROR (DEFPARS-6533): Either the numX or numY in the VIA DO statement has the value. The value specified is "
       "0.\nUpdate your DEF file with the correct value and then try again.\n"},
      {"5.5", false, "M1 STYLE 2 ( 0 0 )", "M1 (0,0)",
       "ERROR (DEFPARS-6534): The STYLE statement is available in version 5.6 and later.\nHowever, your DEF file is "
       "defined with version 5.5"},
      {"5.5", true, "M1 20 + STYLE 2 ( 0 0 )", "M1 w:20 (0,0)", "ERROR (DEFPARS-6534)"},
      {"5.7", false, "M1 ( 0 0 ) VIRTUAL ( 1 1 )", "M1 (0,0) virtual(1,1)",
       "ERROR (DEFPARS-6536): The VIRTUAL statement is available in version 5.8 and later.\nHowever, your DEF file "
       "is defined with version 5.7"},
      {"5.7", false, "M1 ( 0 0 ) RECT ( 0 0 1 1 )", "M1 (0,0) rect(0,0,1,1)",
       "ERROR (DEFPARS-6536): The RECT statement is available in version 5.8 and later.\nHowever, your DEF file is "
       "defined with version 5.7"},
      {"5.6", true, "M1 20 + SHAPE FILLWIREOPC ( 0 0 )", "M1 w:20 shape:FILLWIREOPC (0,0)",
       "ERROR (DEFPARS-6552): The FILLWIREOPC is available in version 5.7 or later.\nHowever, your DEF file is "
       "defined with version 5.6."},
      {"5.7", false, "M1 ( 0 0 ) MASK 2 V12 MASK 0 V13", "M1 (0,0) viamask:000 via:V13",
       "ERROR (DEFPARS-7415): The MASK statement is available in version 5.8 and later.\nHowever, your DEF file is "
       "defined with version 5.7"},
  };
  defrSetNetCbk(recordNet);
  defrSetSNetCbk(recordNet);
  // Without this switch the net's wires would stay empty and storedPaths would have nothing to
  // compare, as the Net case without AddPath in CollectingTable shows.
  defrSetAddPathToNet();
  for (const auto& c : cases) {
    // The log is emptied for each case. Otherwise the error of one case would make the check for
    // an empty log fail in the next.
    capture() = defTest::Capture();
    std::string section = c.special ? "SPECIALNETS" : "NETS";
    std::string text =
        defTest::design(c.version, section + " 1 ;\n- N1 + ROUTED " + c.path + " ;\nEND " + section + "\n");
    // An expected message also decides the result: each message in this table is an error that
    // makes the read return 1.
    EXPECT_EQ(defTest::readText(text), c.message ? 1 : 0) << text;
    EXPECT_EQ(storedPaths(), c.elements) << text;
    if (c.message)
      EXPECT_NE(capture().errors.find(c.message), std::string::npos) << capture().errors;
    else
      EXPECT_EQ(capture().errors, "") << text;
  }
}

TEST_F(Paths, CollectingTable) {
  // The values are separate bits, so a case can combine them with a bitwise or: Net | Path |
  // AddPath is 7, and the loop picks the bits out again.
  enum { Net = 1, Path = 2, AddPath = 4, SNet = 8 };
  const char* nets = "NETS 1 ;\n- N1 + ROUTED M1 ( 0 0 ) ( 10 0 ) NEW M2 ( 10 0 ) V1 ;\nEND NETS\n";
  const char* snets = "SPECIALNETS 1 ;\n- S1 + ROUTED M1 5 ( 0 0 ) ( 10 0 ) ;\nEND SPECIALNETS\n";
  // AddPath decides who gets the paths. With it the net keeps them and the Path callback stays
  // silent, even when set. Without it each path goes to the Path callback before the net's own
  // event, and the net arrives with an empty ROUTED. A Path callback alone gets nothing, because
  // the callback of the section's nets must be set too. For the same reason Net does not help a
  // SPECIALNETS section, as the last case shows.
  const struct {
    int callbacks;
    const char* body;
    Events events;
  } cases[] = {
      {Net | AddPath, nets, {"Net|'N1' +ROUTED{M1 (0,0) (10,0) | M2 (10,0) via:V1}"}},
      {Net | Path | AddPath, nets, {"Net|'N1' +ROUTED{M1 (0,0) (10,0) | M2 (10,0) via:V1}"}},
      {Net | Path, nets, {"Path|M1 (0,0) (10,0)", "Path|M2 (10,0) via:V1", "Net|'N1' +ROUTED{}"}},
      {Net, nets, {"Net|'N1' +ROUTED{}"}},
      {Path, nets, {}},
      {Path | AddPath, nets, {}},
      {SNet | Path, snets, {"Path|M1 w:5 (0,0) (10,0)", "Special Net|'S1' +ROUTED{}"}},
      {SNet | Path | AddPath, snets, {"Special Net|'S1' +ROUTED{M1 w:5 (0,0) (10,0)}"}},
      {Net | Path, snets, {}},
  };
  for (const auto& c : cases) {
    // Callbacks and the AddPath switch outlive a read, so the reader is restarted for each case.
    // Without this, the third case would still have the AddPath of the second and the Path
    // callback would get nothing. The log capture is put in place again after the restart and
    // before the read.
    defrClear();
    defrInit();
    defTest::captureLogs();
    if (c.callbacks & Net) defrSetNetCbk(recordNet);
    if (c.callbacks & SNet) defrSetSNetCbk(recordNet);
    if (c.callbacks & Path) defrSetPathCbk(recordPath);
    if (c.callbacks & AddPath) defrSetAddPathToNet();
    capture() = defTest::Capture();
    EXPECT_EQ(defTest::readText(defTest::design("5.8", c.body)), 0);
    EXPECT_EQ(capture().calls.events(), c.events) << c.callbacks << " " << c.body;
    // A path handed to the callback is empty afterwards.
    EXPECT_EQ(defObjectText::pathText(defContext.data->path), "");
  }
}

// Which warning count limits each message of a path and of the special-net shapes; the
// count grows with every occurrence, given or not, while the MASK check only reads it.
TEST_F(Paths, MessageLimitsTable) {
  // Names the limit that gets the case's value. The section does not decide it: STYLE and via DO
  // obey the net limit even in SPECIALNETS, while VIRTUAL, RECT and MASK obey the special-net
  // limit even in NETS.
  enum Limit { Net, SNet };
  // The two 5.7 rows with the same entry show the difference between counting and reading. At
  // limit 1 both masked vias are reported, since the MASK check leaves the count at 0. VIRTUAL is
  // then reported and raises the count to 1, so the RECT after it is silent: 7415 twice, 6536
  // once. In the last row VOLTAGE is reported although the net limit is 0.
  const struct {
    Limit limit;
    int value;
    const char* version;
    const char* section;
    const char* entry;
    // A shortened number counts a group of messages, because it is searched for as a prefix. 653
    // finds both 6532 and 6533, which the 5.4 via array with DO 0 could give together, and 65
    // finds anything from 6500 to 6599.
    const char* number;  // the message counted
    size_t given;
  } cases[] = {
      {Net, 1, "5.8", "NETS", "+ ROUTED M1 ( 0 0 ) V1 DO 2 BY 2 STEP 1 1 V2 DO 2 BY 2 STEP 1 1", "6567", 1},
      {Net, 0, "5.4", "SPECIALNETS", "+ ROUTED M1 10 ( 0 0 ) V1 DO 0 BY 2 STEP 1 1", "653", 0},
      {Net, 1, "5.5", "NETS", "+ ROUTED M1 STYLE 1 ( 0 0 ) NEW M2 STYLE 1 ( 0 0 )", "6534", 1},
      {Net, 0, "5.5", "SPECIALNETS", "+ ROUTED M1 10 + STYLE 1 ( 0 0 )", "6534", 0},
      {Net, 0, "5.4", "NETS", "+ FIXEDBUMP + FREQUENCY 2", "65", 0},
      {Net, 0, "5.8", "NETS", "+ ROUTED TAPER ( 0 0 )", "6531", 0},
      {SNet, 0, "5.7", "NETS", "+ ROUTED M1 ( 0 0 ) VIRTUAL ( 1 1 ) RECT ( 0 0 1 1 )", "6536", 0},
      {SNet, 0, "5.7", "NETS", "+ ROUTED M1 ( 0 0 ) MASK 2 V1", "7415", 0},
      {SNet, 1, "5.7", "NETS", "+ ROUTED M1 ( 0 0 ) MASK 2 V1 MASK 2 V2 VIRTUAL ( 1 1 ) RECT ( 0 0 1 1 )", "7415", 2},
      {SNet, 1, "5.7", "NETS", "+ ROUTED M1 ( 0 0 ) MASK 2 V1 MASK 2 V2 VIRTUAL ( 1 1 ) RECT ( 0 0 1 1 )", "6536", 1},
      {SNet, 1, "5.5", "SPECIALNETS",
       "+ POLYGON M1 ( 0 0 ) ( 1 0 ) ( 1 1 ) + POLYGON M1 ( 0 0 ) ( 1 0 ) ( 1 1 ) + RECT M1 ( 0 0 ) ( 1 1 )", "653", 1},
      {SNet, 0, "5.8", "SPECIALNETS", "+ VOLTAGE 1.5 + MASK 1 + RECT M1 ( 0 0 ) ( 1 1 )", "65", 0},
      {Net, 0, "5.7", "SPECIALNETS", "+ VOLTAGE 1.5", "6537", 1},
  };
  defrSetNetCbk(recordNet);
  defrSetSNetCbk(recordNet);
  defrSetAddPathToNet();
  for (const auto& c : cases) {
    // The limit that is not under test is set to 999, so only the chosen one can hold a message
    // back. Both are set each time because limits stay in force between reads.
    defrSetNetWarnings(c.limit == Net ? c.value : 999);
    defrSetSNetWarnings(c.limit == SNet ? c.value : 999);
    capture() = defTest::Capture();
    std::string text = defTest::design(c.version, std::string(c.section) + " 1 ;\n- N1 " + c.entry + " ;\nEND " +
                                                      c.section + "\n");
    int result = defTest::readText(text);
    // A message held back by its limit does not fail the read either, so the result is 1 exactly
    // when something was logged.
    EXPECT_EQ(result, capture().errors.empty() ? 0 : 1) << text;
    EXPECT_EQ(defTest::countOf(capture().errors, std::string("DEFPARS-") + c.number), c.given)
        << text << capture().errors;
  }
}

// A syntax error abandons a SUBNET or a pre-5.4 NOSHIELD or SHIELD option midway; the
// paths of a later section still go to that section's own wires, with no message but
// the syntax error.
TEST_F(Paths, AbandonedOptionKeepsNoHandOver) {
  // Each abandoned text breaks off inside an option: a subnet pin without its pin name, then a
  // point with a single coordinate in a subnet's path, in a NOSHIELD and in a SHIELD. If the
  // half-read option were still the receiver, the later path would go to it and be missing from
  // the net's first wire.
  const struct {
    const char* version;
    const char* abandoned;
    const char* later;
    // The later path differs from the abandoned one in layer or width, so a leftover of the first
    // could not pass for it.
    const char* elements;  // the later path as the net holds it after the read
  } cases[] = {
      {"5.8", "NETS 1 ;\n- N1 + SUBNET S1 ( C1 ) ;\nEND NETS\n",
       "SPECIALNETS 1 ;\n- VDD + ROUTED M1 10 ( 0 0 ) ( 1 0 ) ;\nEND SPECIALNETS\n", "M1 w:10 (0,0) (1,0)"},
      {"5.8", "NETS 1 ;\n- N1 + SUBNET S1 ( C1 A ) ROUTED M1 ( 0 ) ;\nEND NETS\n",
       "NETS 1 ;\n- N2 + ROUTED M2 ( 0 0 ) ( 1 0 ) ;\nEND NETS\n", "M2 (0,0) (1,0)"},
      {"5.3", "NETS 1 ;\n- N1 + NOSHIELD M1 ( 0 ) ;\nEND NETS\n",
       "NETS 1 ;\n- N2 + ROUTED M2 ( 0 0 ) ( 1 0 ) ;\nEND NETS\n", "M2 (0,0) (1,0)"},
      {"5.3", "SPECIALNETS 1 ;\n- N1 + SHIELD VSS M1 10 ( 0 ) ;\nEND SPECIALNETS\n",
       "SPECIALNETS 1 ;\n- N2 + ROUTED M2 10 ( 0 0 ) ( 1 0 ) ;\nEND SPECIALNETS\n", "M2 w:10 (0,0) (1,0)"},
  };
  defrSetNetCbk(recordNet);
  defrSetSNetCbk(recordNet);
  defrSetAddPathToNet();
  for (const auto& c : cases) {
    capture() = defTest::Capture();
    // The error's recovery reads on at the PINS section after the abandoned one.
    std::string text = defTest::design(c.version, std::string(c.abandoned) + "PINS 0 ;\nEND PINS\n" + c.later);
    EXPECT_EQ(defTest::readText(text), 1) << text;
    EXPECT_EQ(storedPaths(), c.elements) << text;
    // One error in total proves that the later section was read without a complaint of its own,
    // and the next check proves that this one is the syntax error.
    EXPECT_EQ(defTest::countOf(capture().errors, "ERROR"), 1u) << capture().errors;
    EXPECT_NE(capture().errors.find("DEFPARS-5500"), std::string::npos) << capture().errors;
  }
}

TEST_F(Paths, PathCallbackFollowsTheCallbackRule) {
  // An answer of 0 lets the read go on, so both paths of the net are delivered. Any of the other
  // answers here ends the read after the first path and becomes its result. Answer 1 does so
  // silently, while 3 also logs 6010.
  const struct {
    int answer;
    int result;
    int calls;
    const char* message;
  } cases[] = {
      {0, 0, 2, nullptr},
      {1, 1, 1, nullptr},
      {3, 3, 1, "ERROR (DEFPARS-6010): An error has been reported in callback."},
  };
  // Static, so that the lambda below can read it without a capture. A lambda with a capture would
  // not convert to a plain function pointer.
  static int answer;
  defrSetNetCbk(recordNet);
  // AddPathToNet is left off in this test, since with it the paths would go to the net and this
  // callback would not be called.
  defrSetPathCbk([](defrCallbackType_e, defiPath*, defiUserData) {
    capture().calls.record("path");
    return answer;
  });
  for (const auto& c : cases) {
    answer = c.answer;
    capture() = defTest::Capture();
    EXPECT_EQ(defTest::readText(defTest::design(
                  "5.8", "NETS 1 ;\n- N1 + ROUTED M1 ( 0 0 ) ( 1 0 ) NEW M2 ( 0 0 ) ( 0 1 ) ;\nEND NETS\n")),
              c.result);
    EXPECT_EQ(capture().calls.count("path"), c.calls);
    if (c.message)
      EXPECT_NE(capture().errors.find(c.message), std::string::npos) << capture().errors;
    else
      EXPECT_EQ(capture().errors, "");
  }
  // No call once an error was counted (here the 6531 of the first path).
  answer = 0;
  // The answer is back at 0, so the result 1 can only come from the missing layer name and not
  // from the callback.
  capture() = defTest::Capture();
  EXPECT_EQ(defTest::readText(defTest::design("5.8", "NETS 1 ;\n- N1 + ROUTED TAPER ( 0 0 ) ( 1 0 ) ;\nEND NETS\n")),
            1);
  EXPECT_EQ(capture().calls.count("path"), 0);
}

}  // namespace
