// NETS: entry heads, connections, options, SUBNET, VPIN, NOSHIELD, PROPERTY and the
// callbacks of the section. DEF text in, callback records and messages out.
#include "defObjectText.hpp"
#include "defTestSupport.hpp"

using namespace LefDefParser;
using defTest::capture;
using Events = std::vector<std::string>;

namespace {

// Pairs the shared object recorder with netText, so every net the reader delivers becomes one
// "Net|..." record. A change to the wording in netText therefore changes the expected strings
// below.
constexpr auto recordNet = defTest::recordObject<defObjectText::netText, defiNet>;

// SetUp registers a recorder for each callback used here, so the event list shows the order in
// which the reader makes its calls. A test that needs other behaviour replaces or unsets a single
// callback after SetUp and leaves the others in place.
class Nets : public defTest::DefReaderTest {
 protected:
  void SetUp() override {
    DefReaderTest::SetUp();
    defrSetNetStartCbk(defTest::recordInt);
    defrSetNetNameCbk(defTest::recordText);
    defrSetNetSubnetNameCbk(defTest::recordText);
    defrSetNetNonDefaultRuleCbk(defTest::recordText);
    defrSetNetConnectionExtCbk(defTest::recordText);
    defrSetNetExtCbk(defTest::recordText);
    defrSetNetCbk(recordNet);
    defrSetNetEndCbk(defTest::recordNone);
    // Asks the reader to keep routing paths with the net. The expected texts need this, because
    // wiresText finds the ROUTED{...} and COVER{...} parts through the net's own wires.
    defrSetAddPathToNet();
  }
};

TEST_F(Nets, EntriesTable) {
  const defTest::ReadCase cases[] = {
      {"5.8",
       "NETS 2.5 ;\n- N1 ( C1 A ) ( * VDD ) ( PIN P1 + SYNTHESIZED ) + WEIGHT 2.5 + XTALK 0 + STYLE 2.7\n"
       " + ESTCAP 1.5 + SOURCE TEST + PATTERN STEINER + ORIGINAL N0 + USE CLOCK + FIXEDBUMP + FREQUENCY 100.5\n"
       " + SHIELDNET VSS + SHIELDNET VDD ;\n- N2 + WEIGHT -2.5 ;\nEND NETS\n",
       0,
       {"Nets Section Start|3", "Net Name|N1",
        "Net|'N1' (C1 A) (* VDD) (PIN P1 SYNTHESIZED) weight=3 xtalk=0 style=2 cap=1.5 frequency=100.5 fixedbump "
        "source=TEST pattern=STEINER original=N0 use=CLOCK shieldnet=VSS shieldnet=VDD",
        "Net Name|N2", "Net|'N2' weight=-3", "Nets Section End"},
       nullptr},
      // MUSTJOIN has an empty name and no NetName; names may spell keywords.
      {"5.8",
       "NETS 3 ;\n- MUSTJOIN ( C1 A ) + USE POWER ;\n- FIXED ( NEW ROUTED ) ( 123 456 ) ;\n- N3 ;\nEND NETS\n",
       0,
       {"Nets Section Start|3", "Net|'' (C1 A MUSTJOIN) use=POWER", "Net Name|FIXED", "Net|'FIXED' (NEW ROUTED) (123 456)",
        "Net Name|N3", "Net|'N3'", "Nets Section End"},
       nullptr},
      {"5.8",
       "NETS 1 ;\n- N1 + VPIN V1 LAYER M1 ( -10 -10 ) ( 10 10 ) PLACED ( 100 200 ) FS + VPIN V2 ( 0 0 ) ( 1.5 1 )\n"
       " + NONDEFAULTRULE R1 ;\nEND NETS\n",
       0,
       {"Nets Section Start|1", "Net Name|N1", "Net Nondefaultrule|R1",
        "Net|'N1' ndr=R1 vpin V1 layer=M1 -10,-10,10,10 P 100,200 FS vpin V2 layer=- 0,0,2,1", "Nets Section End"},
       nullptr},
      {"5.8",
       "NETS 1 ;\n- N1 ( C1 A ) + SUBNET S1 ( C2 B ) ( C3 C + SYNTHESIZED ) NONDEFAULTRULE R1\n"
       "   ROUTED M1 ( 0 0 ) ( 10 0 ) NEW M2 ( 10 0 ) ( 10 10 ) COVER M3 ( 0 0 ) ( 0 5 )\n"
       " + SUBNET S2 NOSHIELD M2 ( 0 0 ) ( 1 0 ) FIXED M1 ( 1 1 ) ( 2 1 ) + ROUTED M4 ( 5 5 ) ( 6 5 ) ;\nEND NETS\n",
       0,
       {"Nets Section Start|1", "Net Name|N1", "Net Subnet Name|S1", "Net Subnet Name|S2",
        "Net|'N1' (C1 A) +ROUTED{M4 (5,5) (6,5)} subnet 'S1' (C2 B) (C3 C SYNTHESIZED) ndr=R1 "
        "+ROUTED{M1 (0,0) (10,0) | M2 (10,0) (10,10)} +COVER{M3 (0,0) (0,5)} subnet 'S2' +NOSHIELD{M2 (0,0) (1,0)} "
        "+FIXED{M1 (1,1) (2,1)}",
        "Nets Section End"},
       nullptr},
      // Before 5.4 NOSHIELD paths go to a NOSHIELD entry of the net, from 5.4 to a wire.
      {"5.3",
       "NETS 1 ;\n- N1 + NOSHIELD M1 ( 0 0 ) ( 10 0 ) + ROUTED M2 ( 0 0 ) ( 0 1 ) ;\nEND NETS\n",
       0,
       {"Nets Section Start|1", "Net Name|N1", "Net|'N1' +ROUTED{M2 (0,0) (0,1)} noshield ''{M1 (0,0) (10,0)}",
        "Nets Section End"},
       nullptr},
      {"5.4",
       "NETS 1 ;\n- N1 + NOSHIELD M1 ( 0 0 ) ( 10 0 ) ;\nEND NETS\n",
       0,
       {"Nets Section Start|1", "Net Name|N1", "Net|'N1' +NOSHIELD{M1 (0,0) (10,0)}", "Nets Section End"},
       nullptr},
      {"5.8",
       "PROPERTYDEFINITIONS\n NET P1 REAL ;\nEND PROPERTYDEFINITIONS\n"
       "NETS 1 ;\n- N1 + PROPERTY P1 1.50 P2 \"x y\" P3 name ;\nEND NETS\n",
       0,
       {"Nets Section Start|1", "Net Name|N1", "Net|'N1' prop P1=1.5'R#1.5 prop P2=x y'N prop P3=name'N",
        "Nets Section End"},
       "WARNING (DEFPARS-7010): The PropName P2 is not defined for NET. See file test.def at line 10.\n"},
      {"5.8",
       "NETS 1 ;\n- N1 ( C1 A + BEGINEXT \"t\" x ENDEXT ) + BEGINEXT \"u\" y ENDEXT ;\nEND NETS\n",
       0,
       {"Nets Section Start|1", "Net Name|N1", "NetConnection User Extention| \"t\" x ENDEXT",
        "Net User Extension| \"u\" y ENDEXT", "Net|'N1' (C1 A)", "Nets Section End"},
       nullptr},
      // A connection without its ')' is a syntax error; the entry is not delivered.
      {"5.8", "NETS 1 ;\n- N1 ( C1 A ;\nEND NETS\n", 1, {"Nets Section Start|1", "Net Name|N1"},
       "ERROR (DEFPARS-5500)"},
      // 6530 and 6558 count as errors: no callback after them, the values are still stored.
      {"5.4",
       "NETS 1 ;\n- N1 + FIXEDBUMP + FREQUENCY 2 ;\nEND NETS\n",
       1,
       {"Nets Section Start|1", "Net Name|N1"},
       "ERROR (DEFPARS-6530): The FIXEDBUMP statement is available in version 5.5 and later.\nHowever, your DEF file "
       "is defined with version 5.4. Error in file test.def at line 7, on token FIXEDBUMP.\n"},
      {"5.4", "NETS 1 ;\n- N1 + FREQUENCY 1e10 ;\nEND NETS\n", 1, {"Nets Section Start|1", "Net Name|N1"},
       "ERROR (DEFPARS-6558): The FREQUENCY statement is a version 5.5 and later syntax.\nHowever, your DEF file is "
       "defined with version 5.4 Error"},
  };
  // The cases run in table order and the net object outlives each read. The 5.4 FREQUENCY case has
  // to stay last, since the two checks after the loop look at what it left behind.
  for (const auto& c : cases) defTest::expectRead(c);
  // The 5.4 entry above kept its values although no callback saw them.
  EXPECT_EQ(defContext.data->net.hasFrequency(), 1);
  // 1e10 is exact as a double, so plain equality works. It is also beyond the range of a 32-bit
  // int, so the check would fail if the value were narrowed on the way.
  EXPECT_EQ(defContext.data->net.frequency(), 1e10);
}

// A property number keeps the text printf's "%g" gives its value.
TEST_F(Nets, PropertyNumbersKeepTheirPrintfText) {
  // The values sit around the points where "%g" changes form. It keeps six significant digits, so
  // 999999 stays as it is and 1000000 becomes 1e+06; 0.0001234567 is still written as a plain
  // decimal, but 1e-5 needs an exponent. Negative zero keeps its sign.
  const char* numbers[] = {"1.29", "7", "-0.5", "1000000", "999999", "123456.7", "0.0001234567", "1e-5",
                           "12345678.9", "1e-300", "-0.0", "0.1"};
  // Definitions and entry are built in one loop, so property p0 carries numbers[0], p1 carries
  // numbers[1] and so on. The REAL definitions make the names known to the reader; an undefined
  // one draws warning 7010, as in the table above.
  std::string definitions = "PROPERTYDEFINITIONS\n", entry = "- N1 + PROPERTY";
  for (size_t i = 0; i < std::size(numbers); ++i) {
    definitions += " NET p" + std::to_string(i) + " REAL ;\n";
    entry += " p" + std::to_string(i) + " " + numbers[i];
  }
  // Takes the place of the fixture's net callback. It formats the stored number again and compares
  // that with the stored text: a match records the text alone, a mismatch records both and so
  // breaks the expected list. The lambda captures nothing, which lets it convert to a plain
  // function pointer, so results leave through capture().
  defrSetNetCbk([](defrCallbackType_e, defiNet* net, defiUserData) {
    for (int i = 0; i < net->numProps(); ++i) {
      char expected[32];
      std::snprintf(expected, sizeof expected, "%g", net->propNumber(i));
      std::string value = net->propValue(i);
      capture().calls.record(value == expected ? value : value + " != " + expected);
    }
    // Zero lets the read go on; a nonzero result would end it before the section end is recorded.
    return 0;
  });
  std::string text =
      defTest::design("5.8", definitions + "END PROPERTYDEFINITIONS\nNETS 1 ;\n" + entry + " ;\nEND NETS\n");
  EXPECT_EQ(defTest::readText(text), 0) << capture().errors;
  // The literals fix the text independently of the comparison in the callback, which by itself
  // would accept any text that agrees with a wrongly stored number.
  EXPECT_EQ(capture().calls.events(),
            (Events{"Nets Section Start|1", "Net Name|N1", "1.29", "7", "-0.5", "1e+06", "999999", "123457",
                    "0.000123457", "1e-05", "1.23457e+07", "1e-300", "-0", "0.1", "Nets Section End"}));
}

TEST_F(Nets, WithoutNetCallbackOnlyNamesArrive) {
  // With no net callback the subnet name and rule recorders stay silent too, although they are
  // still registered. The entries must still be read correctly to their ends, including keywords
  // such as FIXED and ROUTED used as instance names in N2.
  defrUnsetNetCbk();
  std::string text = defTest::design("5.8",
                                     "NETS 2 ;\n- N1 ( C1 A ) + SUBNET S1 ( C2 B ) ROUTED M1 ( 0 0 ) ( 1 0 )\n"
                                     " + NONDEFAULTRULE R ;\n- N2 ( FIXED COVER ) ( ROUTED x ) ;\nEND NETS\n");
  EXPECT_EQ(defTest::readText(text), 0);
  EXPECT_EQ(capture().calls.events(),
            (Events{"Nets Section Start|2", "Net Name|N1", "Net Name|N2", "Nets Section End"}));
  EXPECT_EQ(capture().errors, "");
  // Both entries list connections and N1 has a subnet, so zero counts show that this content was
  // read past without being stored in the net.
  EXPECT_EQ(defContext.data->net.numConnections(), 0);
  EXPECT_EQ(defContext.data->net.numSubnets(), 0);
}

// A nonzero callback result ends the read and comes back as the read's own result. Result 1 stops
// quietly, while 2 also reports message 6010.
TEST_F(Nets, CallbackResultsStopTheRead) {
  const struct {
    int result;
    const char* message;
  } cases[] = {{1, nullptr}, {2, "ERROR (DEFPARS-6010): An error has been reported in callback."}};
  for (const auto& c : cases) {
    // Being static, the variable can be used by the lambda without a capture, which would rule out
    // conversion to a function pointer. It is assigned on a separate line because a static
    // initializer runs only once, and the second pass would otherwise still answer 1.
    static int answer;
    answer = c.result;
    defrSetNetNameCbk([](defrCallbackType_e, const char* name, defiUserData) {
      capture().calls.record("name", name);
      return answer;
    });
    // Clears the events and messages of the previous pass, which would otherwise be counted in
    // this one.
    capture() = defTest::Capture();
    EXPECT_EQ(defTest::readText(defTest::design("5.8", "NETS 2 ;\n- N1 ;\n- N2 ;\nEND NETS\n")), c.result);
    // The stop takes effect at once: N1 gets no net record, N2 is never named and no section end
    // arrives.
    EXPECT_EQ(capture().calls.events(), (Events{"Nets Section Start|2", "name|N1"}));
    if (c.message)
      EXPECT_NE(capture().errors.find(c.message), std::string::npos) << capture().errors;
    else
      EXPECT_EQ(capture().errors, "");
  }
}

}  // namespace
