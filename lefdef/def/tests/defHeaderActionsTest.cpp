// Header statements: each reaches its callback in file order with the documented data,
// version gates and END DESIGN warnings.
#include <cmath>

#include "defTestSupport.hpp"
#include "defiMisc.hpp"
#include "defiProp.hpp"
#include "defiSite.hpp"
#include "defrData.hpp"

using namespace LefDefParser;
using defTest::capture;
using Events = std::vector<std::string>;

namespace {

// Number and string are printed even when absent, so an expected line also pins their defaults: 0
// and an empty string. Text beyond the 256-byte buffer would be cut by snprintf, so names in these
// tests must stay short.
int recordProp(defrCallbackType_e type, defiProp* p, defiUserData) {
  char text[256];
  std::snprintf(text, sizeof text, "%s|%s %s %c range=%d %g %g number=%d %g string=%d '%s'", typeToString(type),
                p->propType(), p->propName(), p->dataType(), p->hasRange(), p->left(), p->right(), p->hasNumber(),
                p->number(), p->hasString(), p->string());
  capture().calls.record(text);
  return 0;
}

// Serves CANPLACE and CANNOTOCCUPY alike; the callback type at the start of the line tells them
// apart.
int recordSite(defrCallbackType_e type, defiSite* s, defiUserData) {
  char text[256];
  std::snprintf(text, sizeof text, "%s|%s %g %g %s %g %g %g %g", typeToString(type), s->name(), s->x_orig(),
                s->y_orig(), s->orientStr(), s->x_num(), s->y_num(), s->x_step(), s->y_step());
  capture().calls.record(text);
  return 0;
}

// Prints the four box values first and the full point list after the colon. The two can differ:
// the box values come from the first two points, while the list may hold more.
int recordBox(defrCallbackType_e type, defiBox* b, defiUserData) {
  std::string text = std::string(typeToString(type)) + "|" + std::to_string(b->xl()) + " " + std::to_string(b->yl()) +
                     " " + std::to_string(b->xh()) + " " + std::to_string(b->yh()) + " :";
  defiPointList p = b->getPoint();
  for (int i = 0; i < p.numPoints; ++i) text += " " + std::to_string(p.x[i]) + "," + std::to_string(p.y[i]);
  capture().calls.record(text);
  return 0;
}

int recordPinCap(defrCallbackType_e type, defiPinCap* c, defiUserData) {
  char text[128];
  std::snprintf(text, sizeof text, "%s|%d %g", typeToString(type), c->pin(), c->cap());
  capture().calls.record(text);
  return 0;
}

// Sets a callback for each header statement, so the event list mirrors the file. The version is
// taken through the text callback here; the numeric one is exercised separately in VersionTable.
class Header : public defTest::DefReaderTest {
 protected:
  void SetUp() override {
    DefReaderTest::SetUp();
    defrSetVersionStrCbk(defTest::recordText);
    defrSetCaseSensitiveCbk(defTest::recordInt);
    defrSetDesignCbk(defTest::recordText);
    defrSetTechnologyCbk(defTest::recordText);
    defrSetArrayNameCbk(defTest::recordText);
    defrSetFloorPlanNameCbk(defTest::recordText);
    defrSetHistoryCbk(defTest::recordText);
    defrSetUnitsCbk(defTest::recordDouble);
    defrSetDividerCbk(defTest::recordText);
    defrSetBusBitCbk(defTest::recordText);
    defrSetCanplaceCbk(recordSite);
    defrSetCannotOccupyCbk(recordSite);
    defrSetDieAreaCbk(recordBox);
    defrSetDefaultCapCbk(defTest::recordInt);
    defrSetPinCapCbk(recordPinCap);
    defrSetPropDefStartCbk(defTest::recordNone);
    defrSetPropCbk(recordProp);
    defrSetPropDefEndCbk(defTest::recordNone);
    defrSetDesignEndCbk(defTest::recordNone);
  }
};

// Also checks awkward words: 123 is accepted as a design name and the keyword DESIGN as a
// technology name. HISTORY keeps its inner "free;" because a semicolon attached to a word doesn't
// end the statement, and the surrounding spaces are kept too.
TEST_F(Header, StatementsInFileOrder) {
  EXPECT_EQ(defTest::readText("VERSION 5.8 ;\nDIVIDERCHAR \"/\" ;\nBUSBITCHARS \"[]\" ;\nDESIGN 123 ;\n"
                              "TECHNOLOGY DESIGN ;\nARRAY arr ;\nFLOORPLAN fp ;\nHISTORY free; text ;\n"
                              "UNITS DISTANCE MICRONS 2000 ;\nCANPLACE core 10 20 FS DO 5 BY 1 STEP 380.5 0 ;\n"
                              "CANNOTOCCUPY io 0 0 W DO 1 BY 2 STEP 3 4 ;\nDIEAREA ( 0 0 ) ( 1000 2000 ) ;\n"
                              "END DESIGN\n"),
            0);
  EXPECT_EQ(capture().calls.events(),
            (Events{"Version|5.8", "Divider|/", "BusBit Character|[]", "Design Start|123", "Tech Name|DESIGN",
                    "Array Name|arr", "FloorPlanName|fp", "History| free; text ", "Units|2000",
                    "Canplace|core 10 20 FS 5 1 380.5 0", "CannotOccupy|io 0 0 W 1 2 3 4",
                    "DieArea|0 0 1000 2000 : 0,0 1000,2000", "DesignEnd"}));
  // A complete header must pass without complaint, including the checks made at END DESIGN.
  EXPECT_EQ(capture().warnings, "");
  EXPECT_EQ(capture().errors, "");
}

// Version parts are compared as numbers of their own: 5.10 is refused as newer than 5.8, although
// as a plain decimal it would be smaller.
TEST_F(Header, VersionTable) {
  const struct {
    const char* text;
    int result;
    const char* message;
  } cases[] = {
      {"VERSION 5.8 ;\nDESIGN d ;\nEND DESIGN\n", 0, nullptr},
      {"VERSION 5.9 ;\nDESIGN d ;\nEND DESIGN\n", 1,
       "ERROR (DEFPARS-6503): The execution has been stopped because the DEF parser 5.8 does not support DEF file "
       "with version 5.9.\nUpdate your DEF file to version 5.8 or earlier. Error in file test.def at line 1"},
      {"VERSION 5.10 ;\nEND DESIGN\n", 1, "does not support DEF file with version 5.10."},
  };
  for (const auto& c : cases) {
    capture() = defTest::Capture();
    EXPECT_EQ(defTest::readText(c.text), c.result) << c.text;
    if (c.message) {
      EXPECT_NE(capture().errors.find(c.message), std::string::npos) << capture().errors;
    }
  }
  // Only the number reaches the Version callback when the text one is not set.
  defrUnsetVersionStrCbk();
  defrSetVersionCbk(defTest::recordDouble);
  capture() = defTest::Capture();
  defTest::readText("VERSION 5.7.1 ;\nEND DESIGN\n");
  // The third part counts in thousandths, so 5.7.1 becomes 5.7 + 0.001 = 5.701.
  EXPECT_EQ(capture().calls.events()[0], "Version|5.701");
}

TEST_F(Header, NamesCaseSensitiveTable) {
  const struct {
    const char* text;
    bool callbackSet;
    Events events;
    const char* message;
  } cases[] = {
      {"VERSION 5.5 ;\nNAMESCASESENSITIVE OFF ;\nDESIGN top ;\nEND DESIGN\n",
       true,
       {"Version|5.5", "CaseSensitive|0", "Design Start|TOP", "DesignEnd"},
       nullptr},
      {"VERSION 5.5 ;\nNAMESCASESENSITIVE ON ;\nDESIGN top ;\nEND DESIGN\n",
       true,
       {"Version|5.5", "CaseSensitive|1", "Design Start|top", "DesignEnd"},
       nullptr},
      {"VERSION 5.7 ;\nNAMESCASESENSITIVE OFF ;\nDESIGN top ;\nEND DESIGN\n",
       true,
       {"Version|5.7"},
       "ERROR (DEFPARS-6504): Def parser version 5.7 and later does not support NAMESCASESENSITIVE OFF."},
      {"VERSION 5.7 ;\nNAMESCASESENSITIVE OFF ;\nDESIGN top ;\nEND DESIGN\n",
       false,
       {"Version|5.7", "Design Start|top", "DesignEnd"},
       nullptr},
      {"VERSION 5.7 ;\nNAMESCASESENSITIVE ON ;\nDESIGN top ;\nEND DESIGN\n",
       true,
       {"Version|5.7", "Design Start|top", "DesignEnd"},
       "WARNING (DEFPARS-7011): The NAMESCASESENSITIVE statement is obsolete in version 5.6 and later.\nThe DEF "
       "parser will ignore this statement. See file test.def at line 2.\n"},
  };
  for (const auto& c : cases) {
    capture() = defTest::Capture();
    // Registration outlasts a read, so each row sets or clears the callback itself and doesn't
    // depend on the row before it.
    if (c.callbackSet)
      defrSetCaseSensitiveCbk(defTest::recordInt);
    else
      defrUnsetCaseSensitiveCbk();
    defTest::readText(c.text);
    EXPECT_EQ(capture().calls.events(), c.events) << c.text;
    // Some rows expect an error and one a warning, so the two logs are searched as one.
    std::string all = capture().errors + capture().warnings;
    if (c.message) {
      EXPECT_NE(all.find(c.message), std::string::npos) << all;
    } else {
      // Warnings are left unchecked here, because the 5.5 rows omit header statements that END
      // DESIGN may warn about.
      EXPECT_EQ(capture().errors, "") << c.text;
    }
  }
}

// Defines one property for each of five object kinds and follows it to two places: the callback,
// and the session table for that kind.
TEST_F(Header, PropertyDefinitions) {
  defrSetCaseSensitivity(0);  // names upper-cased; no VERSION keeps that for the read
  EXPECT_EQ(defTest::readText("PROPERTYDEFINITIONS\n"
                              "  COMPONENT weight REAL RANGE 0 1e10 ;\n"
                              "  DESIGN title STRING \"abc\" ;\n"
                              "  NET count INTEGER RANGE 1 5 3 ;\n"
                              "  ROW tag NAMEMAPSTRING mapped ;\n"
                              "  NONDEFAULTRULE nd STRING ;\n"
                              "END PROPERTYDEFINITIONS\nEND DESIGN\n",
                              0),
            0);
  // A RANGE takes two numbers and an optional default follows: INTEGER RANGE 1 5 3 gives the range
  // 1 to 5 and the value 3. The type letter depends on the default too: STRING alone is S, with a
  // quoted default Q.
  EXPECT_EQ(capture().calls.events(), (Events{"Property Definitions Section Start",
                                              "Property|component WEIGHT R range=1 0 1e+10 number=0 0 string=0 ''",
                                              "Property|design TITLE Q range=0 0 0 number=0 0 string=1 'ABC'",
                                              "Property|net COUNT I range=1 1 5 number=1 3 string=0 ''",
                                              "Property|row TAG N range=0 0 0 number=0 0 string=1 'MAPPED'",
                                              "Property|nondefaultrule ND S range=0 0 0 number=0 0 string=0 ''",
                                              "Property Definitions Section End", "DesignEnd"}));
  EXPECT_EQ(capture().errors, "");  // 1e10 in a REAL is read without the integer range check
  // The type letters in the tables differ from the callback's in one case: NAMEMAPSTRING is N in
  // the event but S here.
  const defrSession& s = *defContext.session;
  EXPECT_EQ(s.compProp.propType("WEIGHT"), 'R');
  EXPECT_EQ(s.designProp.propType("TITLE"), 'Q');
  EXPECT_EQ(s.netProp.propType("COUNT"), 'I');
  EXPECT_EQ(s.rowProp.propType("TAG"), 'S');
  EXPECT_EQ(s.nDefProp.propType("ND"), 'S');
  // N is the answer for a name the table doesn't hold. The lookup distinguishes case, and the name
  // was stored in upper case.
  EXPECT_EQ(s.compProp.propType("weight"), 'N');
  // The tables outlive the read.
  defTest::readText("VERSION 5.8 ;\nEND DESIGN\n");
  // The second read defines no properties, so this R can only come from the first one.
  EXPECT_EQ(defContext.session->compProp.propType("WEIGHT"), 'R');
}

// Contrasts with the REAL case above: the same 1e10 in an INTEGER range goes through the integer
// check and fails the read. The events stop at the section start.
TEST_F(Header, PropertyDefinitionChecks) {
  EXPECT_EQ(defTest::readText("VERSION 5.8 ;\nPROPERTYDEFINITIONS\n COMPONENT w INTEGER RANGE 0 1e10 ;\n"
                              "END PROPERTYDEFINITIONS\nEND DESIGN\n"),
            1);
  EXPECT_NE(capture().errors.find("<Number has exceed the limit for an integer> in test.def at line 3\n"),
            std::string::npos);
  EXPECT_EQ(capture().calls.events(), (Events{"Version|5.8", "Property Definitions Section Start"}));

  capture() = defTest::Capture();
  EXPECT_EQ(defTest::readText("VERSION 5.5 ;\nPROPERTYDEFINITIONS\n NONDEFAULTRULE nd STRING ;\n DESIGN d INTEGER ;\n"
                              "END PROPERTYDEFINITIONS\nEND DESIGN\n"),
            1);
  EXPECT_NE(capture().errors.find("ERROR (DEFPARS-6505): The NONDEFAULTRULE statement is available in version 5.6 "
                                  "and later.\nHowever, your DEF file is defined with version 5.5. Error"),
            std::string::npos)
      << capture().errors;
  // The refused NONDEFAULTRULE property is not stored, but parsing continues far enough to define
  // the DESIGN property after it, even though the read returns 1.
  EXPECT_EQ(defContext.session->nDefProp.numProperties(), 0);
  EXPECT_EQ(defContext.session->designProp.propType("d"), 'I');
}

// A refused value stops the read before Units and DesignEnd, leaving Version alone. The value
// 2000.9 passes the check and is handed on with its fraction.
TEST_F(Header, UnitsTable) {
  const struct {
    const char* version;
    const char* value;
    int result;
    Events events;
  } cases[] = {
      {"5.8", "2000", 0, {"Version|5.8", "Units|2000", "DesignEnd"}},
      {"5.8", "2000.9", 0, {"Version|5.8", "Units|2000.9", "DesignEnd"}},
      {"5.5", "400", 1, {"Version|5.5"}},
      {"5.8", "1500", 1, {"Version|5.8"}},
  };
  for (const auto& c : cases) {
    capture() = defTest::Capture();
    std::string text =
        std::string("VERSION ") + c.version + " ;\nUNITS DISTANCE MICRONS " + c.value + " ;\nEND DESIGN\n";
    EXPECT_EQ(defTest::readText(text), c.result) << text;
    EXPECT_EQ(capture().calls.events(), c.events) << text;
  }
}

// Points round halves away from zero: -1.5 becomes -2 and -0.5 becomes -1, while 0.49 becomes 0. A
// '*' repeats the previous point's coordinate after rounding, so 0.4 is repeated as 0. The box is
// simply the first two points, unsorted: ( 100 50 ) ( 0 0 ) stays 100 50 0 0.
TEST_F(Header, DieAreaPoints) {
  const struct {
    const char* points;
    const char* event;
  } cases[] = {
      {"( 0 0 ) ( 100 50 )", "DieArea|0 0 100 50 : 0,0 100,50"},
      {"( 100 50 ) ( 0 0 )", "DieArea|100 50 0 0 : 100,50 0,0"},
      {"( 1.5 -1.5 ) ( 2.4 2.6 ) ( -0.5 0.49 )", "DieArea|2 -2 2 3 : 2,-2 2,3 -1,0"},
      {"( 10 20 ) ( * 30 ) ( 40 * ) ( * * )", "DieArea|10 20 10 30 : 10,20 10,30 40,30 40,30"},
      {"( 0 0.4 ) ( 1.6 * )", "DieArea|0 0 2 0 : 0,0 2,0"},
  };
  for (const auto& c : cases) {
    capture() = defTest::Capture();
    defTest::readText(std::string("VERSION 5.8 ;\nDIEAREA ") + c.points + " ;\nEND DESIGN\n");
    // Must be an assertion that ends the test, since the next line indexes the second event. The
    // first one is Version.
    ASSERT_GE(capture().calls.events().size(), 2u) << c.points;
    EXPECT_EQ(capture().calls.events()[1], c.event);
  }
  // A '*' in the first point of a read takes 0.
  capture() = defTest::Capture();
  defTest::readText("DIEAREA ( * * ) ( 5 5 ) ;\nEND DESIGN\n");
  // Without a VERSION statement the die area is the first event, hence index 0 here.
  EXPECT_EQ(capture().calls.events()[0], "DieArea|0 0 5 5 : 0,0 5,5");
}

TEST_F(Header, DefaultCapByVersion) {
  // Starts with " ;" because it completes the VERSION statement put in front of it, so one body
  // serves both versions.
  const char* body =
      " ;\nDEFAULTCAP 2.5\n MINPINS 10.5 WIRECAP 0.25 ;\n MINPINS 20 WIRECAP 1 ;\nEND DEFAULTCAP\nEND DESIGN\n";
  defTest::readText(std::string("VERSION 5.3") + body);
  // The section value and pin counts are rounded (2.5 to 3, 10.5 to 11), while the capacitance
  // stays a fraction.
  EXPECT_EQ(capture().calls.events(),
            (Events{"Version|5.3", "DefaultCap|3", "PinCap|11 0.25", "PinCap|20 1", "DesignEnd"}));
  capture() = defTest::Capture();
  defTest::readText(std::string("VERSION 5.8") + body);
  // The MINPINS lines are still parsed in 5.8 but raise no PinCap event, and the file ends
  // normally.
  EXPECT_EQ(capture().calls.events(), (Events{"Version|5.8", "DesignEnd"}));
  EXPECT_NE(
      capture().warnings.find("WARNING (DEFPARS-7017): The DEFAULTCAP statement is obsolete in version 5.4 "
                              "and later.\nThe DEF parser will ignore this statement. See file test.def at line 2.\n"),
      std::string::npos)
      << capture().warnings;
}

// Without VERSION the default 5.7 applies, which no longer needs the statements behind 7013 to
// 7015; only 7012 and 7016 remain. An explicit 5.5 requires them again.
TEST_F(Header, EndDesignWarningsTable) {
  const struct {
    const char* text;
    std::vector<int> numbers;
  } cases[] = {
      {"END DESIGN\n", {7012, 7016}},
      {"VERSION 5.5 ;\nEND DESIGN\n", {7013, 7014, 7015, 7016}},
      {"VERSION 5.5 ;\nNAMESCASESENSITIVE ON ;\nBUSBITCHARS \"[]\" ;\nDIVIDERCHAR \"/\" ;\nDESIGN d ;\nEND DESIGN\n",
       {}},
      {"VERSION 5.6 ;\nDESIGN d ;\nEND DESIGN\n", {}},
  };
  for (const auto& c : cases) {
    capture() = defTest::Capture();
    EXPECT_EQ(defTest::readText(c.text), 0);
    std::vector<int> got;
    // Collects the warning numbers in the order issued. The searched prefix is 17 characters long,
    // so p + 17 points at the digits, and atoi stops at the closing bracket.
    for (size_t p = capture().warnings.find("WARNING (DEFPARS-"); p != std::string::npos;
         p = capture().warnings.find("WARNING (DEFPARS-", p + 1))
      got.push_back(std::atoi(capture().warnings.c_str() + p + 17));
    EXPECT_EQ(got, c.numbers) << c.text;
  }
  capture() = defTest::Capture();
  defTest::readText("END DESIGN\n");
  // A reverse search limited to position 0 matches only at the start of the log, so this warning
  // has to come first.
  EXPECT_EQ(
      capture().warnings.rfind(
          "WARNING (DEFPARS-7012): No VERSION statement found, using the default value 5.7. See file test.def", 0),
      0u);
}

// Unset callbacks mean that the matching objects are not filled: the site name stays empty and the
// die area has no points.
TEST_F(Header, CallbacksWithoutSlotsSkipFilling) {
  defrUnsetCanplaceCbk();
  defrUnsetDieAreaCbk();
  defTest::readText(
      "VERSION 5.8 ;\nCANPLACE core 10 20 N DO 5 BY 1 STEP 1 2 ;\nDIEAREA ( 1 2 ) ( 3 4 ) ;\nEND DESIGN\n");
  EXPECT_STREQ(defContext.data->canplace.name(), "");
  EXPECT_EQ(defContext.data->dieArea.getPoint().numPoints, 0);
  // The points of DIEAREA are still collected in the geometry object while they are parsed; only
  // the copy into the die area is skipped.
  EXPECT_EQ(defContext.data->geometries.numPoints(), 2);
}

}  // namespace
