// Parser engine: file shape, recovery, version numbers and the shared checks.
#include <climits>

#include "defActions.hpp"
#include "defTestSupport.hpp"
#include "defrData.hpp"

using namespace LefDefParser;
using defTest::capture;

namespace {

using DataObjects = defTest::DefReaderTest;

// Runs small DEF texts through the whole reader and checks the result, the captured messages and
// the recorded callbacks. The Parser tests look at statement order, error recovery and the end of
// a read. The Checks tests first read a short text to set the version and then call single checks
// on the state left in defContext.data. Version conversion and point rounding are tested by direct
// calls. Messages gather in the shared capture(), so it is reset wherever one test makes several
// reads whose messages must be told apart.
class Parser : public defTest::DefReaderTest {};

// The search resumes one character after each hit, so overlapping matches count as well.
int countOf(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + 1)) ++n;
  return n;
}

TEST_F(Parser, FileShapesTable) {
  const struct {
    const char* text;
    int result;
    int syntaxErrors;
  } cases[] = {
      {"END DESIGN", 0, 0},
      {"END DESIGN\n# trailing comment\n", 0, 0},
      {"VERSION 5.8 ;\nNAMESCASESENSITIVE ON ;\nDESIGN d ;\nEND DESIGN\n", 0, 0},
      {"NAMESCASESENSITIVE ON ;\nVERSION 5.8 ;\nEND DESIGN\n", 1, 1},
      {"DESIGN d ;\nVERSION 5.8 ;\nEND DESIGN\n", 1, 1},
      {"VERSION 5.8\nEND DESIGN\n", 1, 1},    // error inside VERSION: nowhere to recover
      {"VERSION 5.8 ;\nDESIGN d ;\n", 1, 0},  // ends without END DESIGN: 6002, then nothing more
      {"VERSION 5.8 ;\nUNITS DISTANCE MICRONS x ;\nDESIGN d ;\nEND DESIGN\n", 1, 1},
  };
  for (const auto& c : cases) {
    // Without the reset, the syntax errors of earlier rows would be counted again in this one.
    capture() = defTest::Capture();
    EXPECT_EQ(defTest::readText(c.text), c.result) << c.text;
    EXPECT_EQ(countOf(capture().errors, "ERROR (DEFPARS-55"), c.syntaxErrors) << c.text << capture().errors;
  }
}

TEST_F(Parser, RecoveryInsidePropertyDefinitions) {
  defrSetPropCbk([](defrCallbackType_e, defiProp*, defiUserData) {
    capture().calls.record("prop");
    return 0;
  });
  // The good definition of q stands between the two bad ones, so it can be entered only if the
  // parser has recovered from the first error by then.
  EXPECT_EQ(defTest::readText("VERSION 5.8 ;\nPROPERTYDEFINITIONS\n DESIGN p FOO ;\n DESIGN q INTEGER ;\n"
                              " NET r FOO ;\nEND PROPERTYDEFINITIONS\nEND DESIGN\n"),
            1);
  // Both bad definitions are reported: the ';' of a failed definition resets the recovery.
  EXPECT_EQ(countOf(capture().errors, "ERROR (DEFPARS-55"), 2) << capture().errors;
  // The good definition is parsed and entered, but no callback fires after an error.
  EXPECT_TRUE(capture().calls.events().empty());
  EXPECT_EQ(defContext.session->designProp.propType("q"), 'I');
}

TEST_F(Parser, ErrorsEndTheReadAtEndDesign) {
  defrSetDesignEndCbk(defTest::recordNone);
  // "1000;" has no blank before the ';' and is read as one word, a string and not a number, which
  // makes the UNITS statement a syntax error. The read still reaches END DESIGN but answers 1.
  EXPECT_EQ(defTest::readText("VERSION 5.8 ;\nUNITS DISTANCE MICRONS 1000; \nDESIGN d ;\nEND DESIGN\n"), 1);
  EXPECT_TRUE(capture().calls.events().empty());
  EXPECT_EQ(capture().warnings, "");  // END DESIGN ends before its warnings
}

TEST(DefVersion, TextToNumber) {
  // The expected values follow major + minor / 10 + third part / 1000: "5.7.1" gives 5 + 0.7 +
  // 0.001, and "5.10" gives 5 + 10 / 10 = 6.0. A part that is not a number adds nothing.
  const std::pair<const char*, double> cases[] = {{"5.8", 5.8}, {"5.7.1", 5.701}, {"5", 5.0},  {"5.10", 6.0},
                                                  {"5.6", 5.6}, {"abc", 0.0},     {"5.x", 5.0}};
  for (auto [text, value] : cases) EXPECT_DOUBLE_EQ(defrData::convert_defname2num(text), value) << text;
  EXPECT_EQ(defrData::convert_defname2num("5.6"), 5.6);  // exactly, for the version gates
  std::string longText(200, '9');
  EXPECT_GT(defrData::convert_defname2num((longText + "." + longText).c_str()), 1e9);
  EXPECT_EQ(defrData::numIsInt("12"), 1);
  EXPECT_EQ(defrData::numIsInt("1.2"), 0);
}

class Checks : public defTest::DefReaderTest {
 protected:
  // Reads a text for the version it sets and then clears the capture, so later expectations see
  // just the messages of the check called directly. The tests fetch the reference anew after each
  // read.
  defrData& read(const char* text) {
    defTest::readText(text);
    capture() = defTest::Capture();
    return *defContext.data;
  }
};

TEST_F(Checks, ValidUnits) {
  defrSetUnitsCbk(defTest::recordDouble);
  // 400 shows the version dependence: refused under 5.5, accepted under 5.6. 1500 is refused even
  // under 5.8, with a different message.
  const struct {
    const char* version;
    int value;
    int valid;
    const char* message;
  } cases[] = {
      {"5.5", 100, 1, nullptr},
      {"5.5", 2000, 1, nullptr},
      {"5.5", 400, 0,
       "ERROR (DEFPARS-6501): An error has been found while processing the DEF file 'test.def'\nUnit 400 is a 5.6 or "
       "later syntax."},
      {"5.6", 400, 1, nullptr},
      {"5.8", 20000, 1, nullptr},
      {"5.8", 1500, 0, "ERROR (DEFPARS-6502): The value 1500 defined for DEF UNITS DISTANCE MICRON is invalid\n."},
  };
  for (const auto& c : cases) {
    defrData& d = read((std::string("VERSION ") + c.version + " ;\nEND DESIGN\n").c_str());
    EXPECT_EQ(d.defValidNum(c.value), c.valid) << c.value;
    if (c.message) {
      EXPECT_NE(capture().errors.find(c.message), std::string::npos) << capture().errors;
    } else {
      EXPECT_EQ(capture().errors, "");
    }
  }
  // Without the Units callback nothing is reported; past the limit neither.
  defrUnsetUnitsCbk();
  EXPECT_EQ(read("VERSION 5.8 ;\nEND DESIGN\n").defValidNum(1500), 0);
  EXPECT_EQ(capture().errors, "");
  defrSetUnitsCbk(defTest::recordDouble);
  // With a limit of 1, the second of the two calls below adds no message.
  defrSetUnitsWarnings(1);
  defrData& d = read("VERSION 5.8 ;\nEND DESIGN\n");
  d.defValidNum(1500);
  d.defValidNum(1500);
  EXPECT_EQ(countOf(capture().errors, "6502"), 1);
}

TEST_F(Checks, MaskAndMaskShift) {
  defrData& d = read("VERSION 5.7 ;\nEND DESIGN\n");
  EXPECT_EQ(d.validateMaskInput(0, 0, 10), 1);
  // The second argument is the number of messages so far and the third their limit. With the limit
  // reached, this check lets the mask pass under 5.7, whereas validateMaskShiftInput below still
  // answers 0 for the same counts.
  EXPECT_EQ(d.validateMaskInput(2, 10, 10), 1);
  EXPECT_EQ(d.validateMaskInput(2, 0, 10), 0);
  EXPECT_NE(capture().errors.find("ERROR (DEFPARS-7415): The MASK statement is available in version 5.8 and "
                                  "later.\nHowever, your DEF file is defined with version 5.7 Error"),
            std::string::npos)
      << capture().errors;
  // A shift of zeros alone is accepted under 5.7 too; "0102" is not.
  EXPECT_EQ(d.validateMaskShiftInput("0000", 0, 10), 1);
  EXPECT_EQ(d.validateMaskShiftInput("0102", 0, 10), 0);
  EXPECT_NE(capture().errors.find("DEFPARS-7417): The MASKSHIFT statement can be used only in DEF version 5.8 "
                                  "and later. This DEF file version is '5.7'."),
            std::string::npos);
  EXPECT_EQ(d.validateMaskShiftInput("0102", 10, 10), 0);
  EXPECT_EQ(d.validateMaskShiftInput("01a", 0, 10), 0);
  EXPECT_NE(capture().errors.find("DEFPARS-7416): The MASKSHIFT value '01a' is not valid."), std::string::npos);
  defrData& d58 = read("VERSION 5.8 ;\nEND DESIGN\n");
  EXPECT_EQ(d58.validateMaskInput(3, 0, 10), 1);
  EXPECT_EQ(d58.validateMaskShiftInput("0102", 0, 10), 1);
  // After more than 20 errors the check reports 6011 and answers 1 (end the read).
  d58.errors = 25;
  EXPECT_EQ(d58.validateMaskShiftInput("x", 0, 10), 1);
  EXPECT_NE(capture().errors.find("DEFPARS-6011"), std::string::npos);
}

TEST_F(Checks, TooManyErrorsEndTheRead) {
  defrSetUnitsCbk(defTest::recordDouble);
  std::string text = "VERSION 5.8 ;\n";
  for (int i = 0; i < 25; ++i) text += "UNITS DISTANCE MICRONS 1500 ;\n";
  text += "END DESIGN\n";
  EXPECT_EQ(defTest::readText(text), 1);
  EXPECT_EQ(countOf(capture().errors, "DEFPARS-6502"), 21);
  EXPECT_EQ(countOf(capture().errors, "DEFPARS-6011"), 1);
  EXPECT_EQ(defrLineNumber(), 22);
}

TEST_F(DataObjects, PointsRoundAndSaturate) {
  defrData& d = readState();
  const struct {
    double x, y;
    int ex, ey;
  } cases[] = {{1.5, -1.5, 2, -2},
               {2.4, 2.6, 2, 3},
               {-0.5, 0.49, -1, 0},
               {1e20, -1e20, INT_MAX, INT_MIN},
               {2147483647.4, -2147483648.4, INT_MAX, INT_MIN}};
  for (const auto& c : cases) {
    defrPoint p = defPoint(&d, c.x, c.y);
    EXPECT_EQ(p.x, c.ex) << c.x;
    EXPECT_EQ(p.y, c.ey) << c.y;
  }
  EXPECT_EQ(defPointStarStar(&d).x, INT_MAX);  // the previous point keeps the doubles
  // This is x of the last row before rounding, so a point that reuses it does not start from the
  // rounded value.
  EXPECT_EQ(d.lastX, 2147483647.4);
}

}  // namespace
