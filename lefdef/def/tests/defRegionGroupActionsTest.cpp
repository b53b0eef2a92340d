// REGIONS and GROUPS, the shared PROPERTY pairs and BEGINEXT: DEF text in, callback
// records and messages out.
#include "defTestSupport.hpp"
#include "defiRegionGroup.hpp"

using namespace LefDefParser;
using defTest::capture;
using Events = std::vector<std::string>;

namespace {

// Flattens one region into a single line, so a test compares a whole entry as one string. R1 with
// two rectangles becomes "R1 (0 0 10 10) (20 0 30 10) TYPE FENCE", followed by its properties.
// Corners appear as the region returns them: FENCE keeps 10 20 before 0 0, so the expected text
// also shows that they are not sorted. Returning 0 lets the read go on.
int recordRegion(defrCallbackType_e type, defiRegion* r, defiUserData) {
  std::string text = r->name();
  for (int i = 0; i < r->numRectangles(); ++i)
    text += " (" + std::to_string(r->xl(i)) + " " + std::to_string(r->yl(i)) + " " + std::to_string(r->xh(i)) + " " +
            std::to_string(r->yh(i)) + ")";
  // TYPE is optional in the input. Printing it only when set makes a missing TYPE visible as
  // missing text, as for region 123.
  if (r->hasType()) text += std::string(" TYPE ") + r->type();
  capture().calls.record(typeToString(type), text + defTest::propertiesOf(*r));
  return 0;
}

// Does the same for a group. Each optional part is printed only if its has-method says so, which
// lets a bare "G1" in an expected event prove that the ignored SOFT limits and rectangles were not
// stored.
int recordGroup(defrCallbackType_e type, defiGroup* g, defiUserData) {
  std::string text = g->name();
  if (g->hasRegionName()) text += std::string(" region ") + g->regionName();
  // The four array pointers have no value until regionRects fills them in, and are read only for
  // indexes below count. They run in parallel: entry i of each one makes up box i.
  int count = 0, *xl, *yl, *xh, *yh;
  g->regionRects(&count, &xl, &yl, &xh, &yh);
  for (int i = 0; i < count; ++i)
    text += " box(" + std::to_string(xl[i]) + " " + std::to_string(yl[i]) + " " + std::to_string(xh[i]) + " " +
            std::to_string(yh[i]) + ")";
  if (g->hasMaxX()) text += " maxX " + std::to_string(g->maxX());
  if (g->hasMaxY()) text += " maxY " + std::to_string(g->maxY());
  if (g->hasPerim()) text += " perim " + std::to_string(g->perim());
  capture().calls.record(typeToString(type), text + defTest::propertiesOf(*g));
  return 0;
}

class RegionsGroups : public defTest::DefReaderTest {
 protected:
  void SetUp() override {
    // The base set-up clears and re-initialises the reader, so it has to run before the callbacks
    // are registered.
    DefReaderTest::SetUp();
    defrSetRegionStartCbk(defTest::recordInt);
    defrSetRegionCbk(recordRegion);
    defrSetRegionEndCbk(defTest::recordNone);
    defrSetGroupsStartCbk(defTest::recordInt);
    defrSetGroupNameCbk(defTest::recordText);
    defrSetGroupMemberCbk(defTest::recordText);
    defrSetGroupCbk(recordGroup);
    defrSetGroupExtCbk(defTest::recordText);
    defrSetGroupsEndCbk(defTest::recordNone);
    defrSetExtensionCbk(defTest::recordText);
  }
};

// Each row holds the version, the section text, the expected read result, the events in order and
// a piece of the log, with null meaning that both logs stay empty. Numbers arrive rounded to the
// nearest integer, halves away from zero: REGIONS 2.5 records 3, -2.5 records -3, MAXX 100.4 gives
// 100 and MAXHALFPERIMETER 30.5 gives 31. After a syntax error or a duplicate TYPE even the
// section's end event is missing, so those rows list only what came before it.
TEST_F(RegionsGroups, EntriesReachTheirCallbacksTable) {
  const defTest::ReadCase cases[] = {
      {"5.8",
       "REGIONS 2.5 ;\n- R1 ( 0 0 ) ( 10 10 ) ( 20 0 ) ( 30 10 ) + TYPE FENCE ;\n- 123 ( -1 -2 ) ( 3 4 ) ;\n"
       "- FENCE ( 10 20 ) ( 0 0 ) + TYPE GUIDE ;\nEND REGIONS\n",
       0,
       {"Region Section Start|3", "Region|R1 (0 0 10 10) (20 0 30 10) TYPE FENCE", "Region|123 (-1 -2 3 4)",
        "Region|FENCE (10 20 0 0) TYPE GUIDE", "Region Section End"},
       nullptr},
      {"5.8", "REGIONS -2.5 ;\nEND REGIONS\n", 0, {"Region Section Start|-3", "Region Section End"}, nullptr},
      // A duplicate TYPE is reported once; the entry holds the last TYPE but no callback fires.
      {"5.8",
       "REGIONS 1 ;\n- R1 ( 0 0 ) ( 10 10 ) + TYPE FENCE + TYPE GUIDE ;\nEND REGIONS\n",
       1,
       {"Region Section Start|1"},
       "ERROR (DEFPARS-6563): The TYPE statement already exists. It has been defined in the REGION statement."},
      {"5.4",
       "GROUPS 1 ;\n- G1 a* 12 b/c + SOFT MAXX 100.4 MAXY 20 MAXHALFPERIMETER 30.5 + REGION ( 0 0 ) ( 10 10 ) ;\n"
       "END GROUPS\n",
       0,
       {"Groups Section Start|1", "Group Name|G1", "Group Member|a*", "Group Member|12", "Group Member|b/c",
        "Group|G1 box(0 0 10 10) maxX 100 maxY 20 perim 31", "Groups Section End"},
       nullptr},
      {"5.5",
       "GROUPS 1 ;\n- G1 a* + SOFT MAXX 100 + REGION ( 0 0 ) ( 10 10 ) + REGION 123 ;\nEND GROUPS\n",
       0,
       {"Groups Section Start|1", "Group Name|G1", "Group Member|a*", "Group|G1 region 123", "Groups Section End"},
       "WARNING (DEFPARS-7028): The GROUP SOFT MAXX statement is obsolete in version 5.5 and later.\nThe DEF "
       "parser will ignore this statement."},
      {"5.5",
       "GROUPS 1 ;\n- G1 + SOFT MAXY 1 ;\nEND GROUPS\n",
       0,
       {"Groups Section Start|1", "Group Name|G1", "Group|G1", "Groups Section End"},
       "WARNING (DEFPARS-7029)"},
      {"5.5",
       "GROUPS 1 ;\n- G1 + SOFT MAXHALFPERIMETER 1 ;\nEND GROUPS\n",
       0,
       {"Groups Section Start|1", "Group Name|G1", "Group|G1", "Groups Section End"},
       "WARNING (DEFPARS-7030)"},
      {"5.5",
       "GROUPS 1 ;\n- G1 + REGION ( 0 0 ) ( 10 10 ) ;\nEND GROUPS\n",
       0,
       {"Groups Section Start|1", "Group Name|G1", "Group|G1", "Groups Section End"},
       "WARNING (DEFPARS-7027): The GROUP REGION pt pt statement is obsolete in version 5.5 and later."},
      // Names, keywords and numbers are members; a lone '*' is punctuation and no member.
      {"5.8",
       "GROUPS 1 ;\n- G1 NET 5 ( ;\nEND GROUPS\n",
       1,
       {"Groups Section Start|1", "Group Name|G1", "Group Member|NET", "Group Member|5"},
       "ERROR (DEFPARS-5500)"},
      {"5.8",
       "GROUPS 1 ;\n- G1 * ;\nEND GROUPS\n",
       1,
       {"Groups Section Start|1", "Group Name|G1"},
       "ERROR (DEFPARS-5500)"},
      // Design-level extension.
      {"5.8", "BEGINEXT \"tag\"\n free text\nENDEXT\n", 0, {"Extension| \"tag\"\n free text\nENDEXT"}, nullptr},
  };
  // One SetUp serves the whole table; expectRead empties the capture before each read, which keeps
  // the events of one row out of the next.
  for (const auto& c : cases) defTest::expectRead(c);
}

TEST_F(RegionsGroups, PropertiesAreTypedFromTheirDefinitions) {
  const char* text =
      "VERSION 5.8 ;\nPROPERTYDEFINITIONS\n REGION rp INTEGER ;\n GROUP gp STRING ;\nEND PROPERTYDEFINITIONS\n"
      "REGIONS 1 ;\n- R1 ( 0 0 ) ( 1 1 ) + PROPERTY rp 3 + PROPERTY x 1000000 y \"q t\" z abc + PROPERTY ;\n"
      "END REGIONS\nGROUPS 1 ;\n- G1 + PROPERTY gp 2.5 REGION w ;\nEND GROUPS\nEND DESIGN\n";
  EXPECT_EQ(defTest::readText(text), 0);
  EXPECT_EQ(capture().calls.once("Region"), "R1 (0 0 1 1) rp=3'I#3 x=1e+06'N#1e+06 y=q t'N z=abc'N");
  // Property names and word values are names even when they look like keywords.
  EXPECT_EQ(capture().calls.once("Group"), "G1 gp=2.5'S#2.5 REGION=w'N");
  // The four are x, y and z in the region and REGION in the group; rp and gp have definitions and
  // give no warning.
  EXPECT_EQ(defTest::countOf(capture().warnings, "WARNING (DEFPARS-7010)"), 4) << capture().warnings;
  EXPECT_NE(capture().warnings.find("The PropName x is not defined for REGION."), std::string::npos);
  EXPECT_NE(capture().warnings.find("The PropName REGION is not defined for GROUP."), std::string::npos);
  EXPECT_EQ(capture().errors, "");

  // Names folded when not case-sensitive: the number text too.
  capture() = defTest::Capture();
  EXPECT_EQ(defTest::readText("VERSION 5.5 ;\nNAMESCASESENSITIVE OFF ;\nREGIONS 1 ;\n- r1 ( 0 0 ) ( 1 1 ) + PROPERTY "
                              "x 1000000 ;\nEND REGIONS\nEND DESIGN\n"),
            0);
  // Folding turns 1e+06 into 1E+06 in the value's text, while the part after # is formatted from
  // the number and keeps its small e.
  EXPECT_EQ(capture().calls.once("Region"), "R1 (0 0 1 1) X=1E+06'N#1e+06");
}

TEST_F(RegionsGroups, CallbacksGateTheirWork) {
  // Without Region and Group callbacks nothing is stored, looked up or checked; the name,
  // member and start/end callbacks still fire, GroupExt only with GroupMember.
  defrUnsetRegionCbk();
  defrUnsetGroupCbk();
  // R1 repeats TYPE and p has no definition. With the object callbacks set, such input gives
  // DEFPARS-6563 and DEFPARS-7010, so the result 0 and the empty logs show that the checks did not
  // run.
  std::string text =
      defTest::design("5.8",
                      "REGIONS 1 ;\n- R1 ( 0 0 ) ( 1 1 ) + TYPE FENCE + TYPE GUIDE + PROPERTY p 1 ;\nEND REGIONS\n"
                      "GROUPS 1 ;\n- G1 m1 + PROPERTY p 1 + BEGINEXT \"t\" x ENDEXT ;\nEND GROUPS\n");
  EXPECT_EQ(defTest::readText(text), 0);
  EXPECT_EQ(capture().calls.events(),
            (Events{"Region Section Start|1", "Region Section End", "Groups Section Start|1", "Group Name|G1",
                    "Group Member|m1", "Group User Extension| \"t\" x ENDEXT", "Groups Section End"}));
  EXPECT_EQ(capture().errors + capture().warnings, "");

  // The GroupExt callback stays registered from SetUp, so its silence in the second read can only
  // come from removing the member callback.
  defrUnsetGroupMemberCbk();
  capture() = defTest::Capture();
  EXPECT_EQ(defTest::readText(text), 0);
  EXPECT_EQ(capture().calls.count("Group User Extension"), 0);
}

// R1 repeats TYPE twice and R2 once, three duplicates in all, yet with the limit at 1 a single
// message is logged. The read still returns 1.
TEST_F(RegionsGroups, DuplicateTypesCountAgainstTheRegionLimit) {
  defrSetRegionWarnings(1);
  const char* text =
      "VERSION 5.8 ;\nREGIONS 2 ;\n- R1 ( 0 0 ) ( 1 1 ) + TYPE FENCE + TYPE GUIDE + TYPE FENCE ;\n"
      "- R2 ( 0 0 ) ( 1 1 ) + TYPE FENCE + TYPE GUIDE ;\nEND REGIONS\nEND DESIGN\n";
  EXPECT_EQ(defTest::readText(text), 1);
  EXPECT_EQ(defTest::countOf(capture().errors, "ERROR (DEFPARS-6563)"), 1) << capture().errors;
}

TEST_F(RegionsGroups, BadIndexMessagesKeepTheirPrefixes) {
  // The accessors are called inside the callback, while the region is being delivered. It has one
  // property and one rectangle, so 0 is the only valid index for either.
  defrSetRegionCbk([](defrCallbackType_e, defiRegion* r, defiUserData) {
    EXPECT_EQ(r->propName(1), nullptr);
    // A bad index yields 0, which is also the real xl of the only rectangle; the DEFPARS-6131
    // check below is what tells the two apart.
    EXPECT_EQ(r->xl(2), 0);
    return 0;
  });
  defrSetGroupCbk([](defrCallbackType_e, defiGroup* g, defiUserData) {
    EXPECT_EQ(g->propValue(-1), nullptr);
    return 0;
  });
  // Messages logged by the objects do not count as read errors, hence the result 0 with three of
  // them in the error log.
  EXPECT_EQ(defTest::readText("VERSION 5.8 ;\nREGIONS 1 ;\n- R1 ( 0 0 ) ( 1 1 ) + PROPERTY p 1 ;\nEND REGIONS\n"
                              "GROUPS 1 ;\n- G1 ;\nEND GROUPS\nEND DESIGN\n"),
            0);
  EXPECT_NE(capture().errors.find("ERROR (DEFPARS-6130): The index number 1 specified for the REGION PROPERTY is "
                                  "invalide."),
            std::string::npos)
      << capture().errors;
  EXPECT_NE(capture().errors.find("ERROR (DEFPARS-6131): The index number 2 specified for the REGION RECTANGLE is "
                                  "invalide."),
            std::string::npos);
  // The group's message differs from the region's in prefix, number and wording, and the three
  // texts are matched letter for letter.
  EXPECT_NE(capture().errors.find("ERROR (LEFPARS-6050): The index number -1 given for the GROUP PROPERTY is "
                                  "invalid."),
            std::string::npos);
}

}  // namespace
