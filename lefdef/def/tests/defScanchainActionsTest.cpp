// SCANCHAINS: START and STOP, FLOATING and ORDERED lists with their pin groups,
// COMMONSCANPINS, PARTITION and the section's callbacks.
#include "defObjectText.hpp"
#include "defTestSupport.hpp"

using namespace LefDefParser;
using defTest::capture;
using Events = std::vector<std::string>;

namespace {

constexpr auto recordScanchain = defTest::recordObject<defObjectText::scanchainText, defiScanchain>;

class Scanchains : public defTest::DefReaderTest {
 protected:
  void SetUp() override {
    DefReaderTest::SetUp();
    defrSetScanchainsStartCbk(defTest::recordInt);
    defrSetScanchainCbk(recordScanchain);
    defrSetScanChainExtCbk(defTest::recordText);
    defrSetScanchainsEndCbk(defTest::recordNone);
  }
};

TEST_F(Scanchains, ChainsTable) {
  const struct {
    const char* version;
    int namesCase;  // the names-case default of the read (5.5 and older files)
    const char* chains;
    int result;
    Events events;
    const char* message;  // expected in the error log, or null for none
  } cases[] = {
      {"5.8", 1,
       "- C1 + START I1 + STOP I2 Q + FLOATING a ( IN x ) ( OUT y ) ( BITS 4 ) b + ORDERED c ( in 12 ) d ( out END )\n"
       "  + ORDERED + COMMONSCANPINS ( OUT p ) ( IN q ) + PARTITION P1 MAXBITS 7.5 + BEGINEXT \"t\" x ENDEXT ;\n"
       "- 123 + PARTITION P2 + FLOATING e ( BITS abc ) f ( BITS 99999999999 ) ( OUT FLOATING ) ( IN z ) ;",
       0,
       {"Scanchains Section Start|3", "ScanChain User Extension| \"t\" x ENDEXT",
        "Scanchain|C1 start=I1/ stop=I2/Q commonIn=q commonOut=p partition=P1/8 floating: a(x,y,4) b(-,-,-1) "
        "ordered: c(12,-,-1) d(-,END,-1) ordered:",
        "Scanchain|123 partition=P2/-1(none) floating: e(-,-,0) f(z,FLOATING,2147483647)", "Scanchains Section End"},
       nullptr},
      // Words are compared exactly: 'In' and 'Bits' are dropped in a case-sensitive read.
      {"5.8", 1, "- C1 + FLOATING a ( In x ) ( Bits 3 ) ( WHAT y ) + COMMONSCANPINS ( in i ) ( Out o ) ;", 0,
       {"Scanchains Section Start|3", "Scanchain|C1 commonIn=i floating: a(-,-,-1)", "Scanchains Section End"},
       nullptr},
      // Folded to upper case when names are not case-sensitive.
      {"5.5", 0, "- c1 + FLOATING a ( In x ) + COMMONSCANPINS ( Out o ) ;", 0,
       {"Scanchains Section Start|3", "Scanchain|C1 commonOut=O floating: A(X,-,-1)", "Scanchains Section End"},
       nullptr},
      {"5.4", 1, "- C1 + PARTITION P1 ;\n- C2 + PARTITION P2 MAXBITS 3 ;", 1, {"Scanchains Section Start|3"},
       "ERROR (DEFPARS-6538): The PARTITION statement is available in version 5.5 and later.\nHowever, your DEF file "
       "is defined with version 5.4"},
      // The object's messages count no error: the chain is delivered with the second START.
      {"5.8", 1, "- C1 + START I1 A + START I2 ;", 0,
       {"Scanchains Section Start|3", "Scanchain|C1 start=I2/", "Scanchains Section End"},
       "ERROR (DEFPARS-6150): The START statement in the SCANCHAINS has defined more than one time in the SCANCHAINS "
       "statement.\nUpdate the DEF file to only one START statement and then try again."},
      {"5.8", 1, "- C1 + STOP I1 + STOP I2 ;", 0,
       {"Scanchains Section Start|3", "Scanchain|C1 stop=I2/", "Scanchains Section End"},
       "ERROR (DEFPARS-6151): The STOP statment in the SCANCHAINS has defined more than one time"},
      // A fourth pin group is a syntax error.
      {"5.8", 1, "- C1 + FLOATING a ( IN x ) ( OUT y ) ( BITS 1 ) ( IN z ) ;", 1, {"Scanchains Section Start|3"},
       "ERROR (DEFPARS-5500)"},
  };
  for (const auto& c : cases) {
    capture() = defTest::Capture();
    std::string text = std::string("VERSION ") + c.version + " ;\nBUSBITCHARS \"[]\" ;\nDIVIDERCHAR \"/\" ;\n" +
                       "SCANCHAINS 2.5 ;\n" + c.chains + "\nEND SCANCHAINS\nEND DESIGN\n";
    EXPECT_EQ(defTest::readText(text, c.namesCase), c.result) << text;
    EXPECT_EQ(capture().calls.events(), c.events) << text;
    if (c.message)
      EXPECT_NE(capture().errors.find(c.message), std::string::npos) << capture().errors;
    else
      EXPECT_EQ(capture().errors, "") << text;
  }
}

TEST_F(Scanchains, PartitionMessagesAreLimitedAndNeedTheCallback) {
  defrSetScanchainWarnings(1);
  const char* text = "VERSION 5.4 ;\nSCANCHAINS 2 ;\n- C1 + PARTITION P1 ;\n- C2 + PARTITION P2 ;\nEND SCANCHAINS\n"
                     "END DESIGN\n";
  EXPECT_EQ(defTest::readText(text), 1);
  EXPECT_EQ(defTest::countOf(capture().errors, "DEFPARS-6538"), 1u);
  EXPECT_STREQ(defContext.data->scanchain.partitionName(), "P2");  // stored all the same
  defrUnsetScanchainCbk();
  capture() = defTest::Capture();
  EXPECT_EQ(defTest::readText(text), 0);
  EXPECT_EQ(capture().calls.events(), (Events{"Scanchains Section Start|2", "Scanchains Section End"}));
  EXPECT_EQ(capture().errors, "");
}

}  // namespace
