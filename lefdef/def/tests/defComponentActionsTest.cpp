// COMPONENTS and COMPONENTMASKSHIFT: entries with every option, the version gates and
// the component warning count.
#include "defTestSupport.hpp"
#include "defiComponent.hpp"

using namespace LefDefParser;
using defTest::capture;
using Events = std::vector<std::string>;

namespace {

// Keeps the long concatenations below readable.
std::string n(int v) { return std::to_string(v); }

// Turns a component into one line, adding an optional part only when the object reports it. The
// order is fixed here, not taken from the file: "+ WEIGHT 2.5 + SOURCE TIMING" is printed with
// SOURCE first. Tests also call this by hand after a failed read, to see what the parser had
// stored by then.
int recordComponent(defrCallbackType_e type, defiComponent* c, defiUserData) {
  std::string text = std::string(c->id()) + " " + c->name();
  for (int i = 0; i < c->numNets(); ++i) text += std::string(" net ") + c->net(i);
  // Status 0 means that no placement was given. The tables below show 1 for UNPLACED, 2 for
  // PLACED, 3 for FIXED and 4 for COVER; a bare UNPLACED leaves x, y and orientation at -1.
  if (c->placementStatus())
    text += " status " + n(c->placementStatus()) + " " + n(c->placementX()) + " " + n(c->placementY()) + " " +
            n(c->placementOrient());
  // The macro name is optional in the input, so the slash is printed in either case: "GENERATE g"
  // gives "g/" and "GENERATE g m" gives "g/m".
  if (c->hasGenerate()) text += std::string(" GENERATE ") + c->generateName() + "/" + c->macroName();
  if (c->hasSource()) text += std::string(" SOURCE ") + c->source();
  if (c->hasWeight()) text += " WEIGHT " + n(c->weight());
  // One entry per digit, with the last digit first: MASKSHIFT 0102 is printed as 2 0 1 0. Leading
  // zeros count towards the size, so 000 has size 3 and still appears.
  if (c->maskShiftSize()) {
    text += " MASKSHIFT";
    for (int i = 0; i < c->maskShiftSize(); ++i) text += " " + n(c->maskShift(i));
  }
  if (c->hasForeignName())
    text += std::string(" FOREIGN ") + c->foreignName() + " " + n(c->foreignX()) + " " + n(c->foreignY()) + " " +
            n(c->foreignOrient());
  if (c->hasRegionName()) text += std::string(" REGION ") + c->regionName();
  // regionBounds hands back a count and four parallel arrays, in which index i describes one box.
  // REGION with four points therefore gives two boxes.
  if (c->hasRegionBounds()) {
    int count, *xl, *yl, *xh, *yh;
    c->regionBounds(&count, &xl, &yl, &xh, &yh);
    for (int i = 0; i < count; ++i) text += " box " + n(xl[i]) + " " + n(yl[i]) + " " + n(xh[i]) + " " + n(yh[i]);
  }
  if (c->hasEEQ()) text += std::string(" EEQ ") + c->EEQ();
  // The edges come back in the order of the statement, cut to whole numbers instead of rounded:
  // HALO 1.9 2 3 -4.9 gives 1 2 3 -4.
  if (c->hasHalo()) {
    int l, b, r, t;
    c->haloEdges(&l, &b, &r, &t);
    text += std::string(" HALO") + (c->hasHaloSoft() ? " SOFT " : " ") + n(l) + " " + n(b) + " " + n(r) + " " + n(t);
  }
  if (c->hasRouteHalo()) text += " ROUTEHALO " + n(c->haloDist()) + " " + c->minLayer() + " " + c->maxLayer();
  // No separator is added before the properties, because their text brings its own leading space.
  capture().calls.record(typeToString(type), text + defTest::propertiesOf(*c));
  return 0;
}

// Prints the whole list that the object holds, which may be longer than the statement that
// triggered the callback; MaskShiftLayers below depends on that.
int recordMaskShiftLayers(defrCallbackType_e type, defiComponentMaskShiftLayer* m, defiUserData) {
  std::string text;
  for (int i = 0; i < m->numMaskShiftLayers(); ++i) text += std::string(" ") + m->maskShiftLayer(i);
  capture().calls.record(typeToString(type), text);
  return 0;
}

// Registers the COMPONENTS callbacks and the mask shift one, and adds a helper that reads a single
// entry and returns its record.
class Components : public defTest::DefReaderTest {
 protected:
  void SetUp() override {
    DefReaderTest::SetUp();
    defrSetComponentStartCbk(defTest::recordInt);
    defrSetComponentCbk(recordComponent);
    defrSetComponentExtCbk(defTest::recordText);
    defrSetComponentEndCbk(defTest::recordNone);
    defrSetComponentMaskShiftLayerCbk(recordMaskShiftLayers);
  }
  // The record of the one component of a COMPONENTS section.
  std::string component(const char* version, const std::string& entry, int result = 0) {
    // Starting afresh here lets callers inspect the errors, warnings and events after the call,
    // knowing that they belong to this read alone.
    capture() = defTest::Capture();
    // The helper supplies the "- " and the closing " ;", so an entry is passed without them.
    std::string text = defTest::design(version, "COMPONENTS 1 ;\n- " + entry + " ;\nEND COMPONENTS\n");
    EXPECT_EQ(defTest::readText(text), result) << text << capture().errors;
    // The record is fetched only when exactly one Component event exists. Otherwise a marker text
    // is returned, which the gate tests compare against to prove that the callback stayed silent.
    return capture().calls.count("Component") == 1 ? capture().calls.once("Component") : "(no component)";
  }
};

// Fixes how option values are read. Coordinates and weights round halves away from zero (10.5 to
// 11, -3.5 to -4, weight -2.5 to -3), while halo values are truncated. In the first row FIXED
// stands before any '+', so it is a net name and not a placement.
TEST_F(Components, OptionsTable) {
  const struct {
    const char* version;
    const char* entry;
    const char* record;
  } cases[] = {
      {"5.8", "C1 M1 N1 * 123 FIXED + PLACED ( 10 20 ) N", "C1 M1 net N1 net * net 123 net FIXED status 2 10 20 0"},
      {"5.8", "C1 M1 + FIXED ( 10.5 -3.5 ) FS + WEIGHT 2.5 + SOURCE TIMING + EEQMASTER 99",
       "C1 M1 status 3 11 -4 6 SOURCE TIMING WEIGHT 3 EEQ 99"},
      {"5.8", "C1 M1 + COVER ( 0 0 ) FE + GENERATE g + REGION r1 + MASKSHIFT 0102",
       "C1 M1 status 4 0 0 7 GENERATE g/ MASKSHIFT 2 0 1 0 REGION r1"},
      {"5.8", "C1 M1 + UNPLACED + GENERATE g m + WEIGHT -2.5", "C1 M1 status 1 -1 -1 -1 GENERATE g/m WEIGHT -3"},
      {"5.8", "C1 M1 + HALO 1.9 2 3 -4.9 + ROUTEHALO 10.7 M1 M3", "C1 M1 HALO 1 2 3 -4 ROUTEHALO 10 M1 M3"},
      {"5.8", "C1 M1 + HALO SOFT 1 2 3 4 + PROPERTY p 1 q \"x\" + PROPERTY r s",
       "C1 M1 HALO SOFT 1 2 3 4 p=1'N#1 q=x'N r=s'N"},
      // Obsolete forms are read in the versions that had them.
      {"5.3", "C1 M1 + UNPLACED ( 1 2 ) W + FOREIGN f ( 1.5 2 ) S + REGION ( 0 0 ) ( 10 10 ) ( 20 20 ) ( 30 30 )",
       "C1 M1 status 1 1 2 1 FOREIGN f 2 2 2 box 0 0 10 10 box 20 20 30 30"},
      {"5.5", "C1 M1 + FOREIGN f 1.5 -2.5 N", "C1 M1 FOREIGN f 2 -3 0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(component(c.version, c.entry), c.record) << c.entry;
    EXPECT_EQ(capture().errors, "") << c.entry;
  }
  // The return value is ignored because the whole event list is checked instead. The extension
  // event comes before the Component event of the entry that contains it, since the entry is
  // delivered only at its end.
  component("5.8", "C1 M1 + BEGINEXT \"t\" ENDEXT");
  EXPECT_EQ(capture().calls.events(), (Events{"Components Section Start|1", "Component User Extention| \"t\" ENDEXT",
                                              "Component|C1 M1", "Components Section End"}));
}

// Obsolete forms are not errors: the read returns 0 and the component is delivered without the
// option. The times column counts warnings per occurrence; REGION with four points warns twice,
// once for each pair.
TEST_F(Components, ObsoleteFormsWarnAndAreDropped) {
  const struct {
    const char* version;
    const char* entry;
    const char* record;
    const char* warning;
    size_t times;
  } cases[] = {
      {"5.8", "C1 M1 + UNPLACED ( 1 2 ) N", "C1 M1",
       "WARNING (DEFPARS-7022): In the COMPONENT UNPLACED statement, point and orient are invalid in version 5.4 and "
       "later.",
       1},
      {"5.5", "C1 M1 + REGION ( 0 0 ) ( 10 10 ) ( 20 20 ) ( 30 30 )", "C1 M1",
       "WARNING (DEFPARS-7020): The REGION pt pt statement is obsolete in version 5.5 and later.", 2},
      {"5.6", "C1 M1 + FOREIGN f ( 1 2 ) N + FOREIGN g 1 2 N", "C1 M1",
       "WARNING (DEFPARS-7021): The FOREIGN statement is obsolete in version 5.6 and later.", 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(component(c.version, c.entry), c.record) << c.entry;
    // Counting, instead of merely finding, catches a warning that is issued too often or just once
    // for repeated forms.
    EXPECT_EQ(defTest::countOf(capture().warnings, c.warning), c.times) << c.entry << capture().warnings;
  }
  // The component warning count limits 7021 and 7022.
  defrSetComponentWarnings(1);
  // Without the limit this entry would warn three times: twice for FOREIGN and once for UNPLACED
  // with a point.
  component("5.6", "C1 M1 + FOREIGN f ( 1 2 ) N + FOREIGN g ( 1 2 ) N + UNPLACED ( 1 2 ) N");
  // The shortened pattern matches 7021 and 7022 alike, so a total of 1 shows that both numbers
  // draw on the same count.
  EXPECT_EQ(defTest::countOf(capture().warnings, "WARNING (DEFPARS-70"), 1u) << capture().warnings;
}

// Each gate is checked from two sides: the error and missing callback, then what the refused
// option left in the object. A refused HALO SOFT still stores its four edges but not SOFT, whereas
// a refused ROUTEHALO or MASKSHIFT stores nothing.
TEST_F(Components, VersionGatesTable) {
  const struct {
    const char* version;
    const char* entry;
    const char* record;  // the entry as stored; no callback fires after the error
    const char* error;
  } cases[] = {
      {"5.5", "C1 M1 + HALO SOFT 1 2 3 4", "C1 M1 HALO 1 2 3 4",
       "ERROR (DEFPARS-6529): The HALO statement is a version 5.6 and later syntax.\nHowever, your DEF file is "
       "defined with version 5.5."},
      {"5.6", "C1 M1 + HALO SOFT 1 2 3 4", "C1 M1 HALO 1 2 3 4",
       "ERROR (DEFPARS-6550): The HALO SOFT is available in version 5.7 or later."},
      {"5.6", "C1 M1 + ROUTEHALO 1 M1 M2", "C1 M1", "ERROR (DEFPARS-6551): The ROUTEHALO is available in version 5.7"},
      {"5.7", "C1 M1 + MASKSHIFT 0102", "C1 M1",
       "ERROR (DEFPARS-7417): The MASKSHIFT statement can be used only in DEF version 5.8 and later. This DEF file "
       "version is '5.7'."},
      {"5.8", "C1 M1 + MASKSHIFT 01a", "C1 M1", "ERROR (DEFPARS-7416): The MASKSHIFT value '01a' is not valid."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(component(c.version, c.entry, 1), "(no component)") << c.entry;
    EXPECT_NE(capture().errors.find(c.error), std::string::npos) << c.entry << capture().errors;
    // The recorder is called by hand because the parser no longer does so after an error. It
    // appends to the same event list, so this must follow the "(no component)" check, and the
    // result is the last event.
    recordComponent(defrComponentCbkType, &defContext.data->component, nullptr);
    EXPECT_EQ(capture().calls.events().back(), std::string("Component|") + c.record) << c.entry;
  }
  // In 5.7 an all-zero MASKSHIFT needs no newer version.
  EXPECT_EQ(component("5.7", "C1 M1 + MASKSHIFT 000"), "C1 M1 MASKSHIFT 0 0 0");
}

// Unlike the version gates, this message leaves the result at 0 and the component is still
// delivered. The two FOREIGN forms, with and without parentheses, count as the same option, and
// the later one, g at 3 4, is kept.
TEST_F(Components, SecondForeignIsReportedAndReplacesTheFirst) {
  EXPECT_EQ(component("5.5", "C1 M1 + FOREIGN f ( 1 2 ) N + FOREIGN g 3 4 S"), "C1 M1 FOREIGN g 3 4 2");
  EXPECT_NE(capture().errors.find("Multiple define of '+ FOREIGN' in COMPONENT is not supported."), std::string::npos)
      << capture().errors;
}

TEST_F(Components, NumbersBeyondTheIntRangeSaturate) {
  // Five values lie outside the int range: the weight, both coordinates and the first two halo
  // edges.
  component("5.8", "C1 M1 + WEIGHT 99999999999 + PLACED ( 1e300 -3000000000 ) N + HALO 1e20 -1e20 0 0", 1);
  // One message per number, hence 5. The read goes on after each, which is why the later options
  // are stored as well.
  EXPECT_EQ(defTest::countOf(capture().errors, "<Number has exceed the limit for an integer>"), 5u) << capture().errors;
  recordComponent(defrComponentCbkType, &defContext.data->component, nullptr);
  // Each value stops at the nearer end of the range: 1e300 becomes 2147483647 and -3000000000
  // becomes -2147483648.
  EXPECT_EQ(capture().calls.events().back(),
            "Component|C1 M1 status 2 2147483647 -2147483648 0 WEIGHT 2147483647 HALO 2147483647 -2147483648 0 0");
}

// PROPERTY with nothing after it is a syntax error in a component, although a ROW accepts it, as
// the floorplan table shows.
TEST_F(Components, PropertyNeedsAPair) {
  component("5.8", "C1 M1 + PROPERTY", 1);
  EXPECT_EQ(defTest::countOf(capture().errors, "ERROR (DEFPARS-5500)"), 1u);
}

// Reads two sections in one file, the second one empty. The count 5.5 is rounded to 6 for the
// start callback, although just two entries follow. C2 shows none of the nets, halo, weight or
// properties of C1.
TEST_F(Components, CallbacksAndCounts) {
  // The count is passed on, never compared; a new entry forgets the last one's options.
  std::string text = defTest::design("5.8",
                                     "COMPONENTS 5.5 ;\n- C1 M1 N1 + HALO 1 2 3 4 + WEIGHT 2 + PROPERTY p 1 ;\n- C2 M2 "
                                     ";\nEND COMPONENTS\nCOMPONENTS 0 ;\nEND COMPONENTS\n");
  EXPECT_EQ(defTest::readText(text), 0);
  EXPECT_EQ(
      capture().calls.events(),
      (Events{"Components Section Start|6", "Component|C1 M1 net N1 WEIGHT 2 HALO 1 2 3 4 p=1'N#1", "Component|C2 M2",
              "Components Section End", "Components Section Start|0", "Components Section End"}));
  // Without the Component callback: no gate, no ComponentExt and no ComponentEnd.
  defrUnsetComponentCbk();
  // The HALO below would be refused in 5.5 with error 6529 if the Component callback were set. The
  // extension and end callbacks are still registered, so their silence follows from the missing
  // Component callback.
  capture() = defTest::Capture();
  EXPECT_EQ(defTest::readText(defTest::design(
                "5.5", "COMPONENTS 1 ;\n- C1 M1 + HALO 1 2 3 4 + BEGINEXT \"t\" ENDEXT ;\nEND COMPONENTS\n")),
            0);
  EXPECT_EQ(capture().calls.events(), (Events{"Components Section Start|1"}));
  EXPECT_EQ(capture().errors, "");
}

// Three statements in one read, the last without names. That one still fires the callback and
// repeats the list collected so far.
TEST_F(Components, MaskShiftLayers) {
  const char* body = "COMPONENTMASKSHIFT M1 M2 ;\nCOMPONENTMASKSHIFT M3 ;\nCOMPONENTMASKSHIFT ;\n";
  EXPECT_EQ(defTest::readText(defTest::design("5.8", body)), 0);
  // The list is never cleared within a read: each statement appends.
  EXPECT_EQ(capture().calls.events(), (Events{"ComponentMaskShiftLayer| M1 M2", "ComponentMaskShiftLayer| M1 M2 M3",
                                              "ComponentMaskShiftLayer| M1 M2 M3"}));
  capture() = defTest::Capture();
  // The same text in 5.7 fails without a single event, so the gate acts before the callback.
  EXPECT_EQ(defTest::readText(defTest::design("5.7", body)), 1);
  EXPECT_TRUE(capture().calls.events().empty());
  // Position 0 requires the message to open the log, which a mere search would not.
  EXPECT_EQ(capture().errors.find("ERROR (DEFPARS-7415): The MASKSHIFT statement is available in version 5.8 and "
                                  "later.\nHowever, your DEF file is defined with version 5.7 Error"),
            0u)
      << capture().errors;
}

// With names folded, more than the identifiers changes: the net, the SOURCE word, the EEQMASTER
// name, the property name and its string value all arrive in upper case.
TEST_F(Components, NamesAreFoldedWhenNotCaseSensitive) {
  EXPECT_EQ(defTest::readText("VERSION 5.5 ;\nNAMESCASESENSITIVE OFF ;\nCOMPONENTS 1 ;\n- c1 m1 n1 + SOURCE user + "
                              "EEQMASTER e + PROPERTY p x ;\nEND COMPONENTS\nEND DESIGN\n"),
            0);
  EXPECT_EQ(capture().calls.once("Component"), "C1 M1 net N1 SOURCE USER EEQ E P=X'N");
}

}  // namespace
