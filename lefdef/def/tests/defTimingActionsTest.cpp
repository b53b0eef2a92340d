// ASSERTIONS, CONSTRAINTS, FLOORPLANCONSTRAINTS, TIMINGDISABLES, IOTIMINGS and
// PARTITIONS: version gates of the obsolete sections, items and members.
#include <cstdlib>
#include <string>

#include "defObjectText.hpp"
#include "defTestSupport.hpp"
#include "defiIOTiming.hpp"
#include "defiPartition.hpp"

using namespace LefDefParser;
using defTest::capture;
using Events = std::vector<std::string>;

namespace {

// Runs short inline designs through the reader with recording callbacks on the start, item,
// extension and end events of a section, then compares the recorded events and the log text with
// the expected ones. The table tests go through runCases, which works out the result code of a row
// and hands the row to expectRead. Tests that loop over reads of their own clear capture() before
// each one, because the log text and events collect in one process-wide place. Callbacks stay
// registered between reads in the same way, so a test that unsets one has to restore it before a
// later row relies on it.
constexpr auto recordAssertion = defTest::recordObject<defObjectText::assertionText, defiAssertion>;
constexpr auto recordFpc = defTest::recordObject<defObjectText::fpcText, defiFPC>;
constexpr auto recordTimingDisable = defTest::recordObject<defObjectText::timingDisableText, defiTimingDisable>;

// The objects' own dumps, which show every value of an IO timing or a partition.
template <class Object>
int recordPrint(defrCallbackType_e type, Object* o, defiUserData) {
  // The type name in front comes from the callback type and not from the object, so an event also
  // proves that the reader passed the right type along with the object.
  capture().calls.record(typeToString(type), defObjectText::printed(*o));
  return 0;
}

// Tests start with recorders on the callbacks, so an expected empty event list means that the
// reader held the data back, not that nobody listened.
class Timing : public defTest::DefReaderTest {
 protected:
  // The base class must run first: it starts the fresh session that the registrations then go
  // into.
  void SetUp() override {
    DefReaderTest::SetUp();
    registerAll();
  }
  // Can be called again at any time to put back callbacks that a test has unset or replaced;
  // ObsoleteWarningsFollowTheirCallbacks does so before each row.
  void registerAll() {
    defrSetAssertionsStartCbk(defTest::recordInt);
    defrSetAssertionCbk(recordAssertion);
    defrSetAssertionsEndCbk(defTest::recordNone);
    defrSetConstraintsStartCbk(defTest::recordInt);
    // Assertions and constraints arrive as the same object type, so one recorder serves both. The
    // events still differ twice: in the type name ("Constraint|") and in the word the object text
    // starts with ("constraint net=n1").
    defrSetConstraintCbk(recordAssertion);
    defrSetConstraintsEndCbk(defTest::recordNone);
    defrSetFPCStartCbk(defTest::recordInt);
    defrSetFPCCbk(recordFpc);
    defrSetFPCEndCbk(defTest::recordNone);
    defrSetTimingDisablesStartCbk(defTest::recordInt);
    defrSetTimingDisableCbk(recordTimingDisable);
    defrSetTimingDisablesEndCbk(defTest::recordNone);
    defrSetIOTimingsStartCbk(defTest::recordInt);
    defrSetIOTimingCbk(recordPrint<defiIOTiming>);
    // An extension text is an event of its own and comes before the event of the item it stands
    // in, since the item is delivered only when its statement is complete.
    defrSetIoTimingsExtCbk(defTest::recordText);
    defrSetIOTimingsEndCbk(defTest::recordNone);
    defrSetPartitionsStartCbk(defTest::recordInt);
    defrSetPartitionCbk(recordPrint<defiPartition>);
    defrSetPartitionsExtCbk(defTest::recordText);
    defrSetPartitionsEndCbk(defTest::recordNone);
  }
};

// One read and its outcome. The result is usually left out and derived from the message, so a row
// needs it only where the two disagree.
struct Case {
  const char* version;
  const char* body;
  Events events;
  const char* message;  // expected in the logs, or null for none at all
  int result = -1;      // -1: 1 after an error message, else 0
};

void runCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    // Only the word ERROR in the expected message makes a read count as failed. A row with
    // DEFPARS-5500 expects 1 and a row with the warning 7031 expects 0; the row with DEPPARS-6202
    // names ERROR too but sets its result to 0, which wins on the next line.
    bool error = c.message && std::string(c.message).find("ERROR") != std::string::npos;
    defTest::expectRead({c.version, c.body, c.result >= 0 ? c.result : error ? 1 : 0, c.events, c.message});
  }
}

TEST_F(Timing, AssertionsAndConstraintsTable) {
  runCases({
      {"5.3",
       "ASSERTIONS 2.5 ;\n- SUM ( NET a , NET b, PATH i1 p1 i2 p2 ) + RISEMAX 2 + FALLMIN 0.5 ;\n"
       "- WIREDLOGIC clk + MAXDIST 10 ;\n- WIREDLOGIC clk2 MAXDIST 20 ;\n- DIFF ( NET c ) + RISEMIN 1 + FALLMAX 3 ;\n"
       "END ASSERTIONS\n",
       {"Assertions Section Start|3", "Assertion|assertion net=a net=b path=i1/p1-i2/p2 sum riseMax=2 fallMin=0.5",
        "Assertion|assertion wiredlogic=clk/10", "Assertion|assertion wiredlogic=clk2/20",
        "Assertion|assertion net=c diff riseMin=1 fallMax=3", "Assertions Section End"},
       nullptr},
      {"5.3", "CONSTRAINTS 1 ;\n- NET n1 + RISEMIN 1 ;\nEND CONSTRAINTS\n",
       {"Constraints Section Start|1", "Constraint|constraint net=n1 riseMin=1", "Constraints Section End"}, nullptr},
      // From 5.4 the sections are read but only warned about, at head and end within one limit.
      {"5.6", "ASSERTIONS 1 ;\n- NET a ;\nEND ASSERTIONS\n", {},
       "WARNING (DEFPARS-7031): The ASSERTIONS statement is obsolete in version 5.4 and later.\nThe DEF parser will "
       "ignore this statement. See file test.def at line 6.\n"
       "WARNING (DEFPARS-7031): The ASSERTIONS statement is obsolete in version 5.4 and later.\nThe DEF parser will "
       "ignore this statement. See file test.def at line 8.\n"},
      {"5.6", "CONSTRAINTS 1 ;\n- NET a ;\nEND CONSTRAINTS\n", {},
       "WARNING (DEFPARS-7032): The CONSTRAINTS statement is obsolete in version 5.4 and later.\nThe DEF parser will "
       "ignore this statement."},
      // The object's own message counts no error.
      {"5.3", "ASSERTIONS 1 ;\n- SUM ( NET a DIFF ( NET b ) ) ;\nEND ASSERTIONS\n",
       {"Assertions Section Start|1", "Assertion|assertion net=a net=b sum diff", "Assertions Section End"},
       "ERROR (DEPPARS-6202): Unable to process the DEF file. Both SUM and DIFF statements are defined in "
       "constraint/assertion.",
       0},
  });
}

// Start and End callbacks stay registered in each row, so only the item event varies. With just an
// Assertion callback, a CONSTRAINTS item is dropped; with just a Constraint callback, an
// ASSERTIONS item is still delivered, as a constraint.
TEST_F(Timing, AssertionModeFollowsTheItemCallbacks) {
  const struct {
    bool assertion, constraint;
    const char* section;
    Events events;
  } cases[] = {
      // Only a Constraint callback: the ASSERTIONS head leaves constraint mode.
      {false, true, "ASSERTIONS", {"Assertions Section Start|1", "Constraint|constraint net=a", "Assertions Section End"}},
      {true, false, "CONSTRAINTS",
       {"Constraints Section Start|1", "Constraints Section End"}},
      {true, true, "CONSTRAINTS",
       {"Constraints Section Start|1", "Constraint|constraint net=a", "Constraints Section End"}},
  };
  for (const auto& c : cases) {
    // Both callbacks are set or unset in each pass, so a row does not depend on what the one
    // before it left behind.
    c.assertion ? defrSetAssertionCbk(recordAssertion) : defrUnsetAssertionCbk();
    c.constraint ? defrSetConstraintCbk(recordAssertion) : defrUnsetConstraintCbk();
    capture() = defTest::Capture();
    std::string section = c.section;
    EXPECT_EQ(defTest::readText(
                  defTest::design("5.3", section + " 1 ;\n- NET a ;\nEND " + section + "\n")),
              0);
    EXPECT_EQ(capture().calls.events(), c.events) << section;
  }
}

TEST_F(Timing, ObsoleteWarningsFollowTheirCallbacks) {
  // In a 5.6 file: the head warns while the item callback is registered (IOTIMINGS: its
  // Start callback), the end while the End callback is; nothing is delivered.
  const struct {
    // The unset function to call, which leaves exactly one callback missing from the full set.
    void (*unset)();
    const char* section;
    const char* item;
    const char* lines;  // the lines warned at: 6 the head, 8 the end
  } cases[] = {
      {defrUnsetAssertionsStartCbk, "ASSERTIONS", "- NET a", "6 8"},
      {defrUnsetAssertionCbk, "ASSERTIONS", "- NET a", "8"},
      {defrUnsetAssertionsEndCbk, "ASSERTIONS", "- NET a", "6"},
      {defrUnsetConstraintCbk, "CONSTRAINTS", "- NET a", "8"},
      {defrUnsetConstraintsEndCbk, "CONSTRAINTS", "- NET a", "6"},
      {defrUnsetIOTimingCbk, "IOTIMINGS", "- ( u1 A ) + CAPACITANCE 1 + BEGINEXT \"t\" ENDEXT", "6"},
      {defrUnsetIOTimingsStartCbk, "IOTIMINGS", "- ( u1 A ) + CAPACITANCE 1", ""},
  };
  for (const auto& c : cases) {
    // Brings back the callback that the previous row removed; otherwise the gaps would add up and
    // later rows would see several callbacks missing.
    registerAll();
    c.unset();
    capture() = defTest::Capture();
    std::string section = c.section;
    EXPECT_EQ(defTest::readText(defTest::design("5.6", section + " 1 ;\n" + c.item + " ;\nEND " + section + "\n")), 0);
    std::string lines;
    const std::string& log = capture().warnings;
    for (size_t at = log.find("at line "); at != std::string::npos; at = log.find("at line ", at + 1))
      lines += (lines.empty() ? "" : " ") + std::to_string(std::atoi(log.c_str() + at + 8));
    EXPECT_EQ(lines, c.lines) << section << "\n" << log;
    EXPECT_EQ(capture().calls.events(), Events{}) << section;
  }
}

// A WIREDLOGIC item is not cleared: the next item still finds its net; an operand item is.
TEST_F(Timing, WiredLogicItemStaysForTheNextItem) {
  // Replaces the usual recorder to look at the raw net name and flag, and keeps a null name apart
  // from an empty one. The lambda captures nothing, which lets it convert to the plain function
  // pointer the setter takes.
  defrSetAssertionCbk([](defrCallbackType_e type, defiAssertion* a, defiUserData) {
    capture().calls.record(typeToString(type),
                           std::string("net=") + (a->netName() ? a->netName() : "(null)") + (a->isWiredlogic() ? " wiredlogic" : ""));
    return 0;
  });
  EXPECT_EQ(defTest::readText(defTest::design(
                "5.3", "ASSERTIONS 3 ;\n- WIREDLOGIC clk MAXDIST 10 ;\n- NET a ;\n- NET b ;\nEND ASSERTIONS\n")),
            0);
  // The second item names net a, yet netName() still answers clk while the wiredlogic flag is
  // already off. That item is cleared after delivery, so the third one reports an empty name, not
  // null and not clk.
  EXPECT_EQ(capture().calls.events(), (Events{"Assertions Section Start|3", "Assertion|net=clk wiredlogic", "Assertion|net=clk",
                                             "Assertion|net=", "Assertions Section End"}));
}

// The limit of 1 is used up by the head of ASSERTIONS, so its end stays silent and the count is 1
// instead of 2. A limit of 0 suppresses the IOTIMINGS warning altogether; the section is still
// skipped without events.
TEST_F(Timing, ObsoleteWarningsShareTheirLimit) {
  defrSetAssertionWarnings(1);
  defrSetIOTimingWarnings(0);
  EXPECT_EQ(defTest::readText(defTest::design(
                "5.5", "ASSERTIONS 1 ;\nEND ASSERTIONS\nIOTIMINGS 1 ;\n- ( u1 A ) + CAPACITANCE 1 ;\nEND IOTIMINGS\n")),
            0);
  EXPECT_EQ(defTest::countOf(capture().warnings, "DEFPARS-7031"), 1u);
  EXPECT_EQ(defTest::countOf(capture().warnings, "DEFPARS-7035"), 0u);
  EXPECT_EQ(capture().calls.events(), Events{});
}

// A keyword can be an item name, as ROWS shows, and a TOPRIGHT without lists adds nothing to the
// object. COMPS is not accepted for COMPONENTS: the syntax error ends the read after the Start
// event, so neither the item nor the section end is delivered.
TEST_F(Timing, FloorplanAndTimingDisablesTable) {
  runCases({
      {"5.8",
       "FLOORPLANCONSTRAINTS 2 ;\n- c1 HORIZONTAL MAX 100 + BOTTOMLEFT ( ROWS r1 ) ( COMPONENTS c2 ) + TOPRIGHT "
       "( ROWS r2 ) ;\n- ROWS VERTICAL ALIGN ;\n- c3 HORIZONTAL EQUAL 5 + TOPRIGHT ;\nEND FLOORPLANCONSTRAINTS\n",
       {"Floor Plan Constraints Section Start|2", "Floor Plan Constraint|c1 H max=100 BR:r1 BC:c2 TR:r2",
        "Floor Plan Constraint|ROWS V align", "Floor Plan Constraint|c3 H equal=5", "Floor Plan Constraints Section End"},
       nullptr},
      {"5.8", "FLOORPLANCONSTRAINTS 1 ;\n- c1 VERTICAL MIN 1 + BOTTOMLEFT ( COMPS c ) ;\nEND FLOORPLANCONSTRAINTS\n",
       {"Floor Plan Constraints Section Start|1"}, "ERROR (DEFPARS-5500)"},
      {"5.8",
       "TIMINGDISABLES 4 ;\n- FROMPIN i1 a TOPIN i2 b ;\n- THRUPIN i3 c ;\n- MACRO m FROMPIN a TOPIN b ;\n"
       "- MACRO m2 THRUPIN c ;\n- REENTRANTPATHS ;\nEND TIMINGDISABLES\n",
       {"TimingDisables Section Start|4", "TimingDisable|fromto i1/a-i2/b", "TimingDisable|thru i3/c",
        "TimingDisable|macro m a-b", "TimingDisable|macro m2 thru c", "TimingDisable|reentrant",
        "TimingDisables Section End"},
       nullptr},
  });
}

// The dump has its own order, so the falling slew rate is printed before the rising variable
// although the text gives them the other way round. DRIVECELL needs a TOPIN; without it the read
// fails after the Start event. In the PINS list END and 12 are taken as pin names. For p3 the
// later TOCOMPPIN replaces the instance, pin and type that TOIOPIN set, while the RISEMIN and
// FALLMAX values read earlier remain.
TEST_F(Timing, IOTimingsAndPartitionsTable) {
  runCases({
      {"5.3",
       "IOTIMINGS 1 ;\n- ( u1 A ) + RISE VARIABLE 1 2 + FALL SLEWRATE 3 4 + CAPACITANCE 0.5\n"
       " + DRIVECELL BUF TOPIN Y PARALLEL 2 + BEGINEXT \"t\" x ENDEXT ;\nEND IOTIMINGS\n",
       {"IOTimings Section Start|1", "IoTimings User Extension| \"t\" x ENDEXT",
        "IOTiming|IOTiming 'u1' 'A'\n  Slew fall   3.00  4.00\n  variable rise   1.00  2.00\n  capacitance  0.50\n"
        "  drive cell 'BUF'\n  to pin 'Y'\n  parallel  2.00\n",
        "IOTimings Section End"},
       nullptr},
      {"5.3", "IOTIMINGS 1 ;\n- ( u1 A ) + DRIVECELL BUF FROMPIN Z TOPIN Y ;\nEND IOTIMINGS\n",
       {"IOTimings Section Start|1", "IOTiming|IOTiming 'u1' 'A'\n  drive cell 'BUF'\n  from pin 'Z'\n  to pin 'Y'\n",
        "IOTimings Section End"},
       nullptr},
      {"5.5", "IOTIMINGS 1 ;\n- ( u1 A ) + CAPACITANCE 1 ;\nEND IOTIMINGS\n", {},
       "WARNING (DEFPARS-7035): The IOTIMINGS statement is obsolete in version 5.4 and later.\nThe DEF parser will "
       "ignore this statement."},
      {"5.3", "IOTIMINGS 1 ;\n- ( u1 A ) + DRIVECELL BUF ;\nEND IOTIMINGS\n", {"IOTimings Section Start|1"},
       "ERROR (DEFPARS-5500)"},
      {"5.8",
       "PARTITIONS 3 ;\n- p1 TURNOFF SETUPRISE ;\n- p2 + FROMCLOCKPIN c1 CK RISE MIN 1 2 PINS a b END 12 x y z u v w ;\n"
       "- p3 TURNOFF HOLDFALL + TOIOPIN io1 RISEMIN 5 FALLMAX 6 + BEGINEXT \"t\" ENDEXT + TOCOMPPIN c2 D RISEMAX 1 2 ;\n"
       "END PARTITIONS\n",
       {"Partitions Section Start|3", "Partition|Partition 'p1'  \n  inst   pin   type BOGUS\n  SETUP RISE\n",
        "Partition|Partition 'p2' F\n  inst c1  pin CK  type CLOCK\n  a\n  b\n  END\n  12\n  x\n  y\n  z\n  u\n  v\n"
        "  w\n  MIN 1\n",
        "Partitions User Extension| \"t\" ENDEXT",
        "Partition|Partition 'p3' T\n  inst c2  pin D  type COMP\n  HOLD FALL\n  RISE MIN 5\n  FALL MAX 6\n"
        "  RISE MAX 1 2\n",
        "Partitions Section End"},
       nullptr},
  });
}

}  // namespace
