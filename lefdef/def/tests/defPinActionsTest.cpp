// PINS and PINPROPERTIES: pins with shapes, ports, vias and antenna data, the pin
// message procedure, and pin properties.
#include "defTestSupport.hpp"
#include "defiPin.hpp"
#include "defiPinProp.hpp"

using namespace LefDefParser;
using defTest::capture;
using Events = std::vector<std::string>;

namespace {

std::string n(int v) { return std::to_string(v); }

// The shapes, vias and placement of a pin or a port.
template <class Shapes>
std::string shapesOf(const Shapes& s) {
  // Serves both the pin and its ports, so the two types must offer the same getters. Optional
  // parts are printed only when given, which lets an exact comparison also catch a value that
  // should not be there.
  std::string text;
  for (int i = 0; i < s.numLayer(); ++i) {
    int xl, yl, xh, yh;
    // The corners come out in the order of the file and are not sorted: ( 0 0 ) ( -10 10.5 ) is
    // recorded as 0 0 -10 11.
    s.bounds(i, &xl, &yl, &xh, &yh);
    text += std::string(" LAYER ") + s.layer(i) + " " + n(xl) + " " + n(yl) + " " + n(xh) + " " + n(yh);
    // A mask has no has-getter, so 0 stands for no mask.
    if (s.layerMask(i)) text += " MASK " + n(s.layerMask(i));
    if (s.hasLayerSpacing(i)) text += " SPACING " + n(s.layerSpacing(i));
    if (s.hasLayerDesignRuleWidth(i)) text += " DRW " + n(s.layerDesignRuleWidth(i));
  }
  for (int i = 0; i < s.numPolygons(); ++i) {
    text += std::string(" POLYGON ") + s.polygonName(i);
    defiPointList p = s.getPolygon(i);
    for (int j = 0; j < p.numPoints; ++j) text += " " + n(p.x[j]) + "," + n(p.y[j]);
    if (s.polygonMask(i)) text += " MASK " + n(s.polygonMask(i));
    if (s.hasPolygonSpacing(i)) text += " SPACING " + n(s.polygonSpacing(i));
    if (s.hasPolygonDesignRuleWidth(i)) text += " DRW " + n(s.polygonDesignRuleWidth(i));
  }
  // The three masks are printed for each via, even without a MASK, as the digits for top, cut and
  // bottom. MASK 123 gives 123, and a via without one gives 000.
  for (int i = 0; i < s.numVias(); ++i)
    text += std::string(" VIA ") + s.viaName(i) + " " + n(s.viaPtX(i)) + " " + n(s.viaPtY(i)) + " masks " +
            n(s.viaTopMask(i)) + n(s.viaCutMask(i)) + n(s.viaBottomMask(i));
  // The status is written as a number: 2 for PLACED, 3 for FIXED and 4 for what remains, which is
  // COVER in the table. The orientation is a number as well, with N as 0 and FS as 6.
  if (s.hasPlacement())
    text += " placed " +
            n(s.isPlaced()  ? 2
              : s.isFixed() ? 3
                            : 4) +
            " " + n(s.placementX()) + " " + n(s.placementY()) + " " + n(s.orient());
  return text;
}

std::string antennaOf(const defiPin& p) {
  std::string text;
  // One loop serves the lists of areas and ratios. The caller passes the length and two small
  // functions that fetch the value and the layer for an index. The quotes keep a missing layer
  // visible as ''.
  auto list = [&](const char* kind, int count, auto value, auto layer) {
    for (int i = 0; i < count; ++i) text += std::string(" ") + kind + " " + n(value(i)) + " '" + layer(i) + "'";
  };
  list(
      "PMA", p.numAPinPartialMetalArea(), [&](int i) { return p.APinPartialMetalArea(i); },
      [&](int i) { return p.APinPartialMetalAreaLayer(i); });
  list(
      "PMSA", p.numAPinPartialMetalSideArea(), [&](int i) { return p.APinPartialMetalSideArea(i); },
      [&](int i) { return p.APinPartialMetalSideAreaLayer(i); });
  list(
      "DA", p.numAPinDiffArea(), [&](int i) { return p.APinDiffArea(i); },
      [&](int i) { return p.APinDiffAreaLayer(i); });
  list(
      "PCA", p.numAPinPartialCutArea(), [&](int i) { return p.APinPartialCutArea(i); },
      [&](int i) { return p.APinPartialCutAreaLayer(i); });
  // Gate areas and the maximum ratios belong to an antenna model, not to the pin itself. They are
  // therefore printed after the pin's own lists, under the oxide of their model, wherever they
  // stood in the file.
  for (int m = 0; m < p.numAntennaModel(); ++m) {
    const defiPinAntennaModel* a = p.antennaModel(m);
    text += std::string(" model ") + a->antennaOxide();
    list(
        "GA", a->numAPinGateArea(), [&](int i) { return a->APinGateArea(i); },
        [&](int i) { return a->APinGateAreaLayer(i); });
    list(
        "MAC", a->numAPinMaxAreaCar(), [&](int i) { return a->APinMaxAreaCar(i); },
        [&](int i) { return a->APinMaxAreaCarLayer(i); });
    list(
        "MSAC", a->numAPinMaxSideAreaCar(), [&](int i) { return a->APinMaxSideAreaCar(i); },
        [&](int i) { return a->APinMaxSideAreaCarLayer(i); });
    list(
        "MCC", a->numAPinMaxCutCar(), [&](int i) { return a->APinMaxCutCar(i); },
        [&](int i) { return a->APinMaxCutCarLayer(i); });
  }
  return text;
}

// Turns a pin into one line of text. It is registered as the Pin callback, but some tests also
// call it directly on the reader's stored pin, to see what was kept when the callback did not
// fire.
int recordPin(defrCallbackType_e type, defiPin* p, defiUserData) {
  std::string text = std::string(p->pinName()) + " net " + p->netName();
  if (p->hasSpecial()) text += " SPECIAL";
  if (p->hasDirection()) text += std::string(" DIRECTION ") + p->direction();
  if (p->hasUse()) text += std::string(" USE ") + p->use();
  if (p->hasNetExpr()) text += std::string(" NETEXPR ") + p->netExpr();
  if (p->hasSupplySensitivity()) text += std::string(" SUPPLY ") + p->supplySensitivity();
  if (p->hasGroundSensitivity()) text += std::string(" GROUND ") + p->groundSensitivity();
  text += shapesOf(*p);
  // Each port gets its own marked part after the pin's shapes, so the record shows which of them
  // received a shape.
  for (int i = 0; i < p->numPorts(); ++i) text += " | port" + shapesOf(*p->pinPort(i));
  text += antennaOf(*p);
  capture().calls.record(typeToString(type), text);
  return 0;
}

int recordPinProp(defrCallbackType_e type, defiPinProp* p, defiUserData) {
  // An I/O pin has an empty instance name but the blank after it is still written, so its record
  // has two blanks, as in "pin  p1".
  capture().calls.record(typeToString(type), std::string(p->isPin() ? "pin " : "") + p->instName() + " " +
                                                 p->pinName() + defTest::propertiesOf(*p));
  return 0;
}

class Pins : public defTest::DefReaderTest {
 protected:
  // The extension callback is registered next to the Pin callback. Either one is enough for the
  // pin to be filled, so a test that wants neither has to unset both.
  void SetUp() override {
    DefReaderTest::SetUp();
    defrSetStartPinsCbk(defTest::recordInt);
    defrSetPinCbk(recordPin);
    defrSetPinExtCbk(defTest::recordText);
    defrSetPinEndCbk(defTest::recordNone);
    defrSetPinPropStartCbk(defTest::recordInt);
    defrSetPinPropCbk(recordPinProp);
    defrSetPinPropEndCbk(defTest::recordNone);
  }
  // The record of the one pin of a PINS section.
  std::string pin(const char* version, const std::string& options, int result = 0) {
    // The capture is emptied before the read and not after it, so a caller can still look at the
    // errors and events of this one pin. Callbacks and warning limits are left as the caller set
    // them.
    capture() = defTest::Capture();
    // The options follow the net name directly, so a non-empty text has to begin with a blank.
    std::string text = defTest::design(version, "PINS 1 ;\n- p1 + NET n1" + options + " ;\nEND PINS\n");
    EXPECT_EQ(defTest::readText(text), result) << text << capture().errors;
    // The placeholder covers a pin that was not delivered, be it through an error or because a
    // test replaced or removed the recorder.
    return capture().calls.count("Pin") == 1 ? capture().calls.once("Pin") : "(no pin)";
  }
};

TEST_F(Pins, OptionsTable) {
  // Points are rounded, while spacings and via positions are cut off towards zero: 10.5 gives 11,
  // SPACING 3.9 gives 3, and the via at ( 10.9 -3.9 ) lands on 10 -3. A star takes the last point
  // even across shapes: ( * * ) at the start of LAYER M2 becomes -10 11, the second corner of M1.
  // An extension leaves no trace in the pin's record.
  const struct {
    const char* version;
    const char* options;
    const char* record;
  } cases[] = {
      {"5.8",
       " + SPECIAL + DIRECTION INPUT + USE GROUND + NETEXPR \"VDD\" + SUPPLYSENSITIVITY s1 + "
       "GROUNDSENSITIVITY g + BEGINEXT \"t\" x ENDEXT",
       "p1 net n1 SPECIAL DIRECTION INPUT USE GROUND NETEXPR VDD SUPPLY s1 GROUND g"},
      {"5.8", " + LAYER M1 MASK 2 SPACING 3.9 ( 0 0 ) ( -10 10.5 ) + LAYER M2 DESIGNRULEWIDTH 4 ( * * ) ( 1 1 )",
       "p1 net n1 LAYER M1 0 0 -10 11 MASK 2 SPACING 3 LAYER M2 -10 11 1 1 DRW 4"},
      {"5.8",
       " + POLYGON M3 MASK 1 DESIGNRULEWIDTH 7 ( 0 0 ) ( 0 10 ) ( 10 * ) + POLYGON M4 SPACING 2 ( 1 1 ) "
       "( 2 2 ) ( 3 3 ) ( 4 4 )",
       "p1 net n1 POLYGON M3 0,0 0,10 10,10 MASK 1 DRW 7 POLYGON M4 1,1 2,2 3,3 4,4 SPACING 2"},
      {"5.8", " + VIA V12 MASK 123 ( 10.9 -3.9 ) + VIA V23 ( 1 2 ) + FIXED ( 100 200 ) FS",
       "p1 net n1 VIA V12 10 -3 masks 123 VIA V23 1 2 masks 000 placed 3 100 200 6"},
      {"5.7", " + VIA V12 ( 10.9 -3.9 ) + COVER ( 1 2 ) N", "p1 net n1 VIA V12 10 -3 masks 000 placed 4 1 2 0"},
      // Shapes before the first PORT belong to the pin, later ones to the newest port until it is placed.
      {"5.7", " + LAYER M1 ( 0 0 ) ( 10 10 ) + PORT + LAYER M2 ( 0 0 ) ( 5 5 ) + PLACED ( 100 100 ) N",
       "p1 net n1 LAYER M1 0 0 10 10 | port LAYER M2 0 0 5 5 placed 2 100 100 0"},
      {"5.7", " + PORT + LAYER M1 ( 0 0 ) ( 1 1 ) + PORT + LAYER M2 ( 0 0 ) ( 2 2 ) + VIA V1 ( 3 3 )",
       "p1 net n1 | port LAYER M1 0 0 1 1 | port LAYER M2 0 0 2 2 VIA V1 3 3 masks 000"},
      {"5.7", " + PORT + PLACED ( 1 1 ) N + PORT + POLYGON M1 ( 0 0 ) ( 1 1 ) ( 2 0 )",
       "p1 net n1 | port placed 2 1 1 0 | port POLYGON M1 0,0 1,1 2,0"},
      // Antenna values are truncated; gate area and the ratios start an implicit OXIDE1 model.
      {"5.8",
       " + ANTENNAPINGATEAREA 12.7 LAYER M1 + ANTENNAPINPARTIALMETALAREA 0.9 + ANTENNAPINPARTIALMETALSIDEAREA "
       "3 LAYER M4 + ANTENNAPINDIFFAREA 5 + ANTENNAPINPARTIALCUTAREA 6 LAYER V1 + ANTENNAPINMAXAREACAR 7 LAYER "
       "M1 + ANTENNAMODEL OXIDE3 + ANTENNAPINMAXSIDEAREACAR 8.5 LAYER M2 + ANTENNAPINMAXCUTCAR 9 LAYER V1",
       "p1 net n1 PMA 0 '' PMSA 3 'M4' DA 5 '' PCA 6 'V1' model OXIDE1 GA 12 'M1' MAC 7 'M1' model OXIDE3 MSAC 8 "
       "'M2' MCC 9 'V1'"},
  };
  for (const auto& c : cases) {
    // The call empties the log before it reads, so the error check after it concerns this case
    // only.
    EXPECT_EQ(pin(c.version, c.options), c.record) << c.options;
    EXPECT_EQ(capture().errors, "") << c.options;
  }
  // The extension statement reaches PinExt, between the section's start and the pin.
  pin("5.8", " + BEGINEXT \"t\" x ENDEXT");
  EXPECT_EQ(capture().calls.events(), (Events{"Start Pins Section|1", "Pin User Extension| \"t\" x ENDEXT",
                                              "Pin|p1 net n1", "End Pins Section"}));
}

TEST_F(Pins, VersionGatesTable) {
  // An error does not always mean that the item is lost. NETEXPR, POLYGON and VIA are left out
  // entirely. A LAYER stays but loses the SPACING, MASK or DESIGNRULEWIDTH that is too new, and a
  // 5.7 via likewise keeps its place with masks 000. Antenna values are stored in full:
  // ANTENNAPINDIFFAREA 5 in a 5.3 file gives both the message 6513 and DA 5.
  const struct {
    const char* version;
    const char* options;
    const char* message;  // an error, number and start of its text
    const char* record;   // the pin as stored (no callback fires after an error)
  } cases[] = {
      {"5.5", " + NETEXPR \"VDD\"",
       "ERROR (DEFPARS-6506): The NETEXPR statement is available in version 5.6 and "
       "later.\nHowever, your DEF file is defined with version 5.5.",
       "p1 net n1"},
      {"5.5", " + SUPPLYSENSITIVITY s", "ERROR (DEFPARS-6507)", "p1 net n1"},
      {"5.5", " + GROUNDSENSITIVITY s", "ERROR (DEFPARS-6508)", "p1 net n1"},
      {"5.5", " + POLYGON M1 MASK 2 SPACING 3 ( 0 0 ) ( 1 1 ) ( 2 0 )",
       "ERROR (DEFPARS-6509): The POLYGON statement is available in version 5.6 and later.", "p1 net n1"},
      {"5.3", " + ANTENNAPINDIFFAREA 5",
       "ERROR (DEFPARS-6513): The ANTENNAPINDIFFAREA statement is available in "
       "version 5.4 and later.\nHowever, your DEF file is defined with version 5.3.",
       "p1 net n1 DA 5 ''"},
      {"5.3", " + ANTENNAPINMAXCUTCAR 5 LAYER V1", "ERROR (DEFPARS-6517)", "p1 net n1 model OXIDE1 MCC 5 'V1'"},
      {"5.4", " + ANTENNAMODEL OXIDE2 + ANTENNAPINGATEAREA 1", "ERROR (DEFPARS-6518)",
       "p1 net n1 model OXIDE2 GA 1 ''"},
      {"5.5", " + LAYER M1 SPACING 3 ( 0 0 ) ( 1 1 )", "ERROR (DEFPARS-6519): The SPACING statement is available",
       "p1 net n1 LAYER M1 0 0 1 1"},
      {"5.5", " + LAYER M1 DESIGNRULEWIDTH 3 ( 0 0 ) ( 1 1 )",
       "ERROR (DEFPARS-6520): DESIGNRULEWIDTH statement is a version 5.6 and later syntax.\nYour def file is "
       "defined with version 5.5 Error",
       "p1 net n1 LAYER M1 0 0 1 1"},
      {"5.5", " + POLYGON M1 SPACING 3 ( 0 0 ) ( 1 1 ) ( 2 0 )", "ERROR (DEFPARS-6521): SPACING statement is a version",
       "p1 net n1"},
      {"5.5", " + POLYGON M1 DESIGNRULEWIDTH 3 ( 0 0 ) ( 1 1 ) ( 2 0 )",
       "ERROR (DEFPARS-6520): The DESIGNRULEWIDTH statement is available in version 5.6 and later.", "p1 net n1"},
      // Below 5.7 a PORT opens nothing: the shapes after it go to the pin.
      {"5.6", " + PORT + LAYER M1 ( 0 0 ) ( 1 1 )",
       "ERROR (DEFPARS-6555): The PORT in PINS is available in version "
       "5.7 or later.",
       "p1 net n1 LAYER M1 0 0 1 1"},
      {"5.6", " + VIA V1 ( 1 1 )", "ERROR (DEFPARS-6556): The PIN VIA statement is available in version 5.7 and later.",
       "p1 net n1"},
      {"5.7", " + LAYER M1 MASK 2 ( 0 0 ) ( 1 1 )",
       "ERROR (DEFPARS-7415): The MASK statement is available in version "
       "5.8 and later.",
       "p1 net n1 LAYER M1 0 0 1 1"},
      {"5.7", " + VIA V1 MASK 2 ( 1 1 )", "ERROR (DEFPARS-7415)", "p1 net n1 VIA V1 1 1 masks 000"},
      // After a placed port nothing of a shape, via or placement is stored until the next PORT.
      {"5.8",
       " + PORT + PLACED ( 1 1 ) N + LAYER M3 MASK 2 SPACING 1 ( 0 0 ) ( 1 1 ) + VIA V1 ( 0 0 ) + FIXED ( 5 5 ) "
       "N + POLYGON M1 ( 0 0 ) ( 1 1 ) ( 2 0 ) + PORT + LAYER M4 ( 0 0 ) ( 2 2 )",
       "ERROR (DEFPARS-7418): Def parser has encountered an error in file test.def at line 7, on token M3.",
       "p1 net n1 | port placed 2 1 1 0 | port LAYER M4 0 0 2 2"},
  };
  for (const auto& c : cases) {
    // Result 1 is expected here, and with it the placeholder, since an error keeps the Pin
    // callback from firing.
    EXPECT_EQ(pin(c.version, c.options, 1), "(no pin)") << c.options;
    EXPECT_NE(capture().errors.find(c.message), std::string::npos) << c.options << "\n" << capture().errors;
    // The pin as the read left it.
    recordPin(defrPinCbkType, &defContext.data->pin, nullptr);
    // The direct call has just added its record, so it is the last event, behind those of the
    // section.
    EXPECT_EQ(capture().calls.events().back(), std::string("Pin|") + c.record) << c.options;
  }
}

TEST_F(Pins, NoMessagesWithoutPinCallbacks) {
  // The text below uses several statements that are too new for 5.5. With neither callback set
  // they are passed over without a version check, so the result is 0. The section's start and end
  // events still fire, as they have callbacks of their own.
  defrUnsetPinCbk();
  defrUnsetPinExtCbk();
  pin("5.5", " + NETEXPR \"VDD\" + POLYGON M1 ( 0 0 ) ( 1 1 ) ( 2 0 ) + PORT + LAYER M1 MASK 2 ( 0 0 ) ( 1 1 )");
  EXPECT_EQ(capture().errors, "");
  EXPECT_EQ(capture().calls.events(), (Events{"Start Pins Section|1", "End Pins Section"}));
  // PinExt alone fills the pin; SPECIAL needs the Pin callback itself.
  defrSetPinExtCbk(defTest::recordText);
  // The Pin callback is still unset, so the returned text is of no use, and the stored pin is
  // recorded directly afterwards. The expected record has the layer but not SPECIAL, although both
  // are in the text.
  pin("5.8", " + SPECIAL + LAYER M1 ( 0 0 ) ( 1 1 ) + BEGINEXT \"t\" ENDEXT");
  recordPin(defrPinCbkType, &defContext.data->pin, nullptr);
  EXPECT_EQ(capture().calls.events().back(), "Pin|p1 net n1 LAYER M1 0 0 1 1");
}

TEST_F(Pins, PinMessagesCountTwiceAgainstTheLimit) {
  // The results fit a count that grows by two for each message. At limit 3 it stands at 0 before
  // the first and at 2 before the second, so both are reported, and at 4 before the third, which
  // is held back. At limit 1 only the first gets through.
  const struct {
    int limit;
    int reported;
  } cases[] = {{3, 2}, {0, 0}, {1, 1}, {999, 3}};
  for (const auto& c : cases) {
    defrSetPinWarnings(c.limit);
    // The text has three version errors whatever the limit, but the read fails only if at least
    // one was reported.
    pin("5.5", " + NETEXPR \"a\" + NETEXPR \"b\" + NETEXPR \"c\"", c.reported ? 1 : 0);
    EXPECT_EQ(defTest::countOf(capture().errors, "ERROR (DEFPARS-6506)"), static_cast<size_t>(c.reported)) << c.limit;
  }
  // The pin-extension limit is the second bound of the same count.
  defrSetPinWarnings(999);
  // The pin limit is opened wide above, so only this one can stop a message. The first brings the
  // count to 2, which is no longer below the limit, and the second is held back.
  defrSetPinExtWarnings(2);
  pin("5.5", " + NETEXPR \"a\" + NETEXPR \"b\"", 1);
  EXPECT_EQ(defTest::countOf(capture().errors, "ERROR (DEFPARS-6506)"), 1u);
}

TEST_F(Pins, NamesAreFoldedWhenNotCaseSensitive) {
  // The text is written out in full because NAMESCASESENSITIVE has to stand before the section it
  // affects. Folding reaches the pin, net and layer names and also the keyword value after
  // DIRECTION, so input is recorded as INPUT.
  EXPECT_EQ(defTest::readText("VERSION 5.5 ;\nNAMESCASESENSITIVE OFF ;\nPINS 1 ;\n- p1 + NET n1 + DIRECTION input + "
                              "LAYER m1 ( 0 0 ) ( 1 1 ) ;\nEND PINS\nEND DESIGN\n"),
            0);
  EXPECT_EQ(capture().calls.once("Pin"), "P1 net N1 DIRECTION INPUT LAYER M1 0 0 1 1");
}

TEST_F(Pins, SectionCountsAreRounded) {
  // Halves are rounded away from zero, also below it: 2.5 gives 3 and -2.5 gives -3. The sections
  // have no entries whatever their count says, and still read with 0, so the count is passed on
  // without being compared with the entries.
  const std::pair<const char*, const char*> cases[] = {{"2.5", "3"}, {"-2.5", "-3"}, {"2.4", "2"}};
  for (auto [count, rounded] : cases) {
    capture() = defTest::Capture();
    EXPECT_EQ(defTest::readText(defTest::design("5.8", std::string("PINS ") + count + " ;\nEND PINS\nPINPROPERTIES " +
                                                           count + " ;\nEND PINPROPERTIES\n")),
              0);
    EXPECT_EQ(capture().calls.events(),
              (Events{std::string("Start Pins Section|") + rounded, "End Pins Section",
                      std::string("PinProp Section Start|") + rounded, "PinProp Section End"}));
  }
}

TEST_F(Pins, AntennaLayersAndModels) {
  // Replaces the recorder with checks that run while the pin is being delivered. A failed
  // expectation inside is reported as usual, but a callback that never ran would fail nothing,
  // hence the event recorded at its end.
  defrSetPinCbk([](defrCallbackType_e, defiPin* p, defiUserData) {
    // Without LAYER the layer is an empty text, and no layer is said to be given.
    EXPECT_STREQ(p->APinPartialMetalAreaLayer(0), "");
    EXPECT_EQ(p->hasAPinPartialMetalAreaLayer(0), 0);
    EXPECT_EQ(p->hasAPinPartialMetalAreaLayer(1), 1);
    // A fifth model and more grow the list; the earlier ones stay.
    EXPECT_EQ(p->numAntennaModel(), 6);
    EXPECT_STREQ(p->antennaModel(0)->antennaOxide(), "OXIDE1");
    EXPECT_STREQ(p->antennaModel(4)->antennaOxide(), "OXIDE4");
    // The second OXIDE4 opened a model of its own and did not add to the first. Its gate area of 5
    // shows that this is the fifth one in the text.
    EXPECT_EQ(p->antennaModel(4)->APinGateArea(0), 5);
    EXPECT_STREQ(p->antennaModel(5)->antennaOxide(), "OXIDE2");
    capture().calls.record("checked");
    return 0;
  });
  std::string options = " + ANTENNAPINPARTIALMETALAREA 1 + ANTENNAPINPARTIALMETALAREA 2 LAYER M1";
  // OXIDE4 and OXIDE2 are repeated on purpose: six statements must give six models even when an
  // oxide has been named before.
  const char* oxides[] = {"OXIDE1", "OXIDE2", "OXIDE3", "OXIDE4", "OXIDE4", "OXIDE2"};
  // Each model gets its position, counted from 1, as its gate area, so the value tells which
  // statement a model came from.
  for (int i = 0; i < 6; ++i)
    options += std::string(" + ANTENNAMODEL ") + oxides[i] + " + ANTENNAPINGATEAREA " + n(i + 1);
  pin("5.8", options);
  EXPECT_EQ(capture().calls.count("checked"), 1);
}

TEST_F(Pins, ManyShapesGrowTheLists) {
  std::string options;
  std::string expected = "p1 net n1";
  // Each layer has its own name and first coordinate, so an entry lost, repeated or moved while
  // the list grows changes the record. For i = 3 the text has LAYER L3 ( 3 0 ) ( 1 1 ) and the
  // record LAYER L3 3 0 1 1.
  for (int i = 0; i < 9; ++i) {
    options += " + LAYER L" + n(i) + " ( " + n(i) + " 0 ) ( 1 1 )";
    expected += " LAYER L" + n(i) + " " + n(i) + " 0 1 1";
  }
  EXPECT_EQ(pin("5.8", options), expected);
}

TEST_F(Pins, IndexesOutsideTheLists) {
  // The pin has one polygon and one port, and the only via belongs to the port. Index 1 is
  // therefore just past the end of the ports and polygons, and -1 tries the lower bound.
  defrSetPinCbk([](defrCallbackType_e, defiPin* p, defiUserData) {
    EXPECT_EQ(p->pinPort(1), nullptr);
    EXPECT_EQ(p->polygonName(1), nullptr);
    EXPECT_EQ(p->viaName(-1), nullptr);
    // Silent ones.
    EXPECT_EQ(p->antennaModel(7), nullptr);
    // A getter for a name or an object answers a bad index with null and one for a number with 0,
    // so callers have to check the index or the pointer before they build a text from it.
    EXPECT_EQ(p->layer(9), nullptr);
    EXPECT_EQ(p->APinPartialMetalAreaLayer(2), nullptr);
    EXPECT_EQ(p->pinPort(0)->layerMask(4), 0);
    return 0;
  });
  pin("5.8", " + POLYGON M1 ( 0 0 ) ( 1 1 ) ( 2 0 ) + PORT + VIA V1 ( 0 0 )");
  // Exactly three messages: one for each of the first three getters and none for the silent ones.
  // The number also proves that the callback ran. The read itself still returned 0, which the
  // helper checks, so a bad index does not fail it.
  EXPECT_EQ(defTest::countOf(capture().errors, "index out of bounds"), 3u) << capture().errors;
}

TEST_F(Pins, PinProperties) {
  // Only property a is defined beforehand, so it carries its type R, while b, c and d are marked N
  // and cause one warning each. The second PROPERTY adds to the list of the same pin. An empty
  // PROPERTY is accepted and gives a pin without properties, and the count of 1 does not limit the
  // three entries.
  const char* text =
      "PROPERTYDEFINITIONS\n COMPONENTPIN a REAL ;\nEND PROPERTYDEFINITIONS\n"
      "PINPROPERTIES 1\n- PIN p1 + PROPERTY a 1.5 b \"x y\" c y + PROPERTY d 1000000 ;\n- c1 A ;\n"
      "- pin 123 + PROPERTY ;\nEND PINPROPERTIES\n";
  EXPECT_EQ(defTest::readText(defTest::design("5.8", text)), 0);
  EXPECT_EQ(capture().calls.events(),
            (Events{"PinProp Section Start|1", "PinProp|pin  p1 a=1.5'R#1.5 b=x y'N c=y'N d=1e+06'N#1e+06",
                    "PinProp|c1 A", "PinProp|pin  123", "PinProp Section End"}));
  EXPECT_EQ(defTest::countOf(capture().warnings, "WARNING (DEFPARS-7010)"), 3u) << capture().warnings;
  EXPECT_NE(capture().warnings.find("The PropName b is not defined for PINPROPERTIES."), std::string::npos);
  // An I/O pin has an empty component name. Texts are folded when names are not
  // case-sensitive, number texts too.
  capture() = defTest::Capture();
  EXPECT_EQ(defTest::readText("VERSION 5.5 ;\nNAMESCASESENSITIVE OFF ;\nPINPROPERTIES 1 ;\n- pin p1 + PROPERTY d "
                              "1000000 ;\nEND PINPROPERTIES\nEND DESIGN\n"),
            0);
  // Only the text is folded: 1000000 is kept as the text 1e+06 and becomes 1E+06, while the number
  // after the # is formatted separately and keeps its small e.
  EXPECT_EQ(capture().calls.once("PinProp"), "pin  P1 D=1E+06'N#1e+06");
  // The entry is cleared after its callback: its index getters then report 6120.
  defiPinProp& prop = defContext.data->pinProp;
  EXPECT_EQ(prop.numProps(), 0);
  // Index 0 was valid during the callback but is out of range on the cleared entry. A caller that
  // wants to keep property texts has to take them while the callback runs.
  EXPECT_EQ(prop.propName(0), nullptr);
  EXPECT_NE(capture().errors.find("ERROR (DEFPARS-6120): The index number 0 specified for the PIN PROPERTY is "
                                  "invalide."),
            std::string::npos)
      << capture().errors;
}

}  // namespace
