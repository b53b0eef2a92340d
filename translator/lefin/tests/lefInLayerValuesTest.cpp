// The single-valued rules of a LAYER statement: which constraint of which
// group, which property of which class each becomes, in database units, and
// what a track value without a usable DIRECTION reports.
#include <gtest/gtest.h>

#include <string>

#include "lefInLayerTestSupport.h"

using namespace qnLefDef;
using namespace Quillon_4;
using namespace lefInTest;

namespace {

// Drives the layer reader with a table of one-statement LEF texts and compares the technology that
// results, printed as text, with the expected lines. A row may first put a width or a RESISTANCE
// into the library, so the same loop covers both creating and updating. The text is then read, the
// whole report and the rules on the row's layer are compared, and the library is removed before
// the next row. The message helpers fix the position t.lef(2-3), so the header and the one-line
// statement have to keep their line layout.
class LefInLayerValuesTest : public LayerRulesFixture {};

// Puts the fixed position and the layer m1 in front of the text, so a row that expects a warning
// has to use a layer of that name.
std::string warning(unsigned id, const char* text) {
  return "WARNING: (QNLEFDEF-" + std::to_string(id) + "): t.lef(2-3) : LAYER m1: " + text + "\n";
}

// An argument error names no layer, and its id is fixed at 101. The closing full stop is added
// here, so the text passed in has to come without one.
std::string refused(const char* what) {
  return std::string("ERROR: (QNLEFDEF-101): t.lef(2-3) : Invalid argument: ") + what + ".\n";
}

}  // namespace

// Each row reads one LAYER statement (at data model 3, where a routing layer
// needs no DIRECTION) into a new technology, or into one that already holds
// the layer m1 with a foundry width, a directional default width or a
// RESISTANCE, and compares what the saved technology holds on the layer.
TEST_F(LefInLayerValuesTest, EachValueBecomesItsConstraintOrPropertyInDatabaseUnits) {
  // Names what mylib holds before the read. With cNothing no library is made in advance, so the
  // read starts a new technology. The other cases put one thing on a layer m1, with its value in
  // the name, except cResistanceInt, which holds the integer 3.
  enum Stored { cNothing, cFoundryWidth7, cDirectionalWidth50, cResistance0700001, cResistance008, cResistanceInt };
  struct Row {
    const char* what;
    unsigned dbu;
    Stored stored;
    const char* statement;  // the LAYER statement, on one line
    const char* layer;
    // Compared as one string, so the order of lines counts. In a new technology the default width
    // comes before the foundry width; with cFoundryWidth7 the foundry line comes first, as that
    // constraint was there already.
    std::string rules;
    std::string printed;
  };
  // Expected both without DIRECTION and with DIAG45, since a single PITCH needs a horizontal or
  // vertical layer to choose its track pitch.
  const char* const pitchWarning =
      "The valid layer DIRECTION is not specified. The layer PITCH statement is ignored. Verify that a valid layer "
      "direction is specified.";
  // Covers a missing DIRECTION only. On a horizontal layer a single DIAGPITCH gets notDiagonal
  // instead, under id 50220 and not 50176.
  const char* const diagPitchWarning =
      "The valid layer DIRECTION is not specified. The layer DIAGPITCH statement is ignored. Verify that a valid "
      "layer direction is specified.";
  const char* const notDiagonal =
      "A single-value DIAGPITCH statement can be used only when the value of DIRECTION statement is 'DIAG45' or "
      "'DIAG135'. The DIAGPITCH statement for this layer will be ignored. Ensure that a valid layer direction has "
      "been specified and rerun the translation.";
  // A single OFFSET is stored for horizontal, vertical, DIAG45 and DIAG135 layers alike, so a
  // missing DIRECTION is the one case that draws this text.
  const char* const offsetWarning =
      "The layer DIRECTION is not specified. The layer OFFSET statement is ignored. Verify that a valid layer "
      "direction is specified.";
  // Lengths are multiplied by the units and rounded half away from zero: 0.105 at 100 is 10.5 and
  // becomes 11, -0.005 is -0.5 and becomes -1. Areas take the factor twice, so 0.0105 * 100 * 100
  // is 105. CAPMULTIPLIER is not scaled but cut to an integer, 2.7 to 2. The limit is the range of
  // int: 30000000 * 100 is 3e9, above 2147483647, and the AREA after that width is not stored
  // either. Of two PITCH or OFFSET values the first goes to the vertical tracks; of two DIAGPITCH
  // values the first goes to diag135.
  const Row rows[] = {
      {"a cut WIDTH into the default rules", 100, cNothing, "LAYER v1 TYPE CUT ; WIDTH 0.105 ; END v1", "v1",
       "LEFDefaultRouteSpec 19 minWidth hard qncIntValueType 11\n", ""},
      {"a cut RESISTANCE", 100, cNothing, "LAYER v1 TYPE CUT ; RESISTANCE 5 ; END v1", "v1",
       "property RESISTANCE qncFloatPropType 5\n", ""},
      {"an AREA in square units", 100, cNothing, "LAYER m1 TYPE ROUTING ; AREA 0.0105 ; END m1", "m1",
       "qnFoundryRules 0 minArea hard qncIntValueType 105\n", ""},
      {"a negative OFFSET rounds away from zero", 100, cNothing,
       "LAYER m1 TYPE ROUTING ; DIRECTION VERTICAL ; OFFSET -0.005 ; END m1", "m1",
       "LEFDefaultRouteSpec 27 verticalTrackOffset hard qncIntValueType -1\n", ""},
      {"OFFSET of a horizontal layer", 100, cNothing,
       "LAYER m1 TYPE ROUTING ; DIRECTION HORIZONTAL ; OFFSET 0.1 ; END m1", "m1",
       "LEFDefaultRouteSpec 29 horizontalTrackOffset hard qncIntValueType 10\n", ""},
      {"OFFSET of a DIAG45 layer", 100, cNothing, "LAYER m1 TYPE ROUTING ; DIRECTION DIAG45 ; OFFSET 0.1 ; END m1",
       "m1", "LEFDefaultRouteSpec 31 diag45TrackOffset hard qncIntValueType 10\n", ""},
      {"OFFSET of a DIAG135 layer", 100, cNothing, "LAYER m1 TYPE ROUTING ; DIRECTION DIAG135 ; OFFSET 0.1 ; END m1",
       "m1", "LEFDefaultRouteSpec 33 diag135TrackOffset hard qncIntValueType 10\n", ""},
      {"OFFSET x y needs no direction", 100, cNothing, "LAYER m1 TYPE ROUTING ; OFFSET 0.1 0.2 ; END m1", "m1",
       "LEFDefaultRouteSpec 27 verticalTrackOffset hard qncIntValueType 10\n"
       "LEFDefaultRouteSpec 29 horizontalTrackOffset hard qncIntValueType 20\n",
       ""},
      {"OFFSET without DIRECTION", 100, cNothing, "LAYER m1 TYPE ROUTING ; OFFSET 0.1 ; END m1", "m1", "",
       warning(50174, offsetWarning)},
      {"PITCH without DIRECTION", 100, cNothing, "LAYER m1 TYPE ROUTING ; PITCH 0.2 ; END m1", "m1", "",
       warning(50175, pitchWarning)},
      {"PITCH x y needs no direction", 100, cNothing, "LAYER m1 TYPE ROUTING ; PITCH 0.2 0.3 ; END m1", "m1",
       "LEFDefaultRouteSpec 26 verticalTrackPitch hard qncIntValueType 20\n"
       "LEFDefaultRouteSpec 28 horizontalTrackPitch hard qncIntValueType 30\n",
       ""},
      {"PITCH of a horizontal layer", 100, cNothing,
       "LAYER m1 TYPE ROUTING ; DIRECTION HORIZONTAL ; PITCH 0.2 ; END m1", "m1",
       "LEFDefaultRouteSpec 28 horizontalTrackPitch hard qncIntValueType 20\n", ""},
      {"PITCH of a vertical layer", 100, cNothing, "LAYER m1 TYPE ROUTING ; DIRECTION VERTICAL ; PITCH 0.2 ; END m1",
       "m1", "LEFDefaultRouteSpec 26 verticalTrackPitch hard qncIntValueType 20\n", ""},
      {"a DIAG45 layer: PITCH warns, DIAGPITCH counts", 100, cNothing,
       "LAYER m1 TYPE ROUTING ; DIRECTION DIAG45 ; PITCH 0.2 ; DIAGPITCH 0.5 ; END m1", "m1",
       "LEFDefaultRouteSpec 30 diag45TrackPitch hard qncIntValueType 50\n", warning(50175, pitchWarning)},
      {"DIAGPITCH of a DIAG135 layer", 100, cNothing,
       "LAYER m1 TYPE ROUTING ; DIRECTION DIAG135 ; DIAGPITCH 0.5 ; END m1", "m1",
       "LEFDefaultRouteSpec 32 diag135TrackPitch hard qncIntValueType 50\n", ""},
      {"DIAGPITCH a b needs no direction", 100, cNothing, "LAYER m1 TYPE ROUTING ; DIAGPITCH 0.5 0.6 ; END m1", "m1",
       "LEFDefaultRouteSpec 32 diag135TrackPitch hard qncIntValueType 50\n"
       "LEFDefaultRouteSpec 30 diag45TrackPitch hard qncIntValueType 60\n",
       ""},
      {"DIAGPITCH without DIRECTION", 100, cNothing, "LAYER m1 TYPE ROUTING ; DIAGPITCH 0.5 ; END m1", "m1", "",
       warning(50176, diagPitchWarning)},
      {"DIAGPITCH of a horizontal layer", 100, cNothing,
       "LAYER m1 TYPE ROUTING ; DIRECTION HORIZONTAL ; DIAGPITCH 0.5 ; END m1", "m1", "", warning(50220, notDiagonal)},
      {"WIDTH alone is the foundry width too", 100, cNothing, "LAYER m1 TYPE ROUTING ; WIDTH 0.1 ; END m1", "m1",
       "LEFDefaultRouteSpec 19 minWidth hard qncIntValueType 10\n"
       "qnFoundryRules 19 minWidth hard qncIntValueType 10\n",
       ""},
      {"MINWIDTH is the foundry width", 100, cNothing, "LAYER m1 TYPE ROUTING ; WIDTH 0.1 ; MINWIDTH 0.08 ; END m1",
       "m1",
       "LEFDefaultRouteSpec 19 minWidth hard qncIntValueType 10\n"
       "qnFoundryRules 19 minWidth hard qncIntValueType 8\n",
       ""},
      {"WIDTH keeps a foundry width", 100, cFoundryWidth7, "LAYER m1 TYPE ROUTING ; WIDTH 0.1 ; END m1", "m1",
       "qnFoundryRules 19 minWidth hard qncIntValueType 7\n"
       "LEFDefaultRouteSpec 19 minWidth hard qncIntValueType 10\n",
       ""},
      {"MINWIDTH sets a foundry width", 100, cFoundryWidth7,
       "LAYER m1 TYPE ROUTING ; WIDTH 0.1 ; MINWIDTH 0.08 ; END m1", "m1",
       "qnFoundryRules 19 minWidth hard qncIntValueType 8\n"
       "LEFDefaultRouteSpec 19 minWidth hard qncIntValueType 10\n",
       ""},
      {"WIDTH leaves a directional width of the default rules", 100, cDirectionalWidth50,
       "LAYER m1 TYPE ROUTING ; WIDTH 0.1 ; END m1", "m1",
       "LEFDefaultRouteSpec 19 minWidth hard qncIntValueType 50; direction qncIntValueType 2\n"
       "LEFDefaultRouteSpec 19 minWidth hard qncIntValueType 10\n"
       "qnFoundryRules 19 minWidth hard qncIntValueType 10\n",
       ""},
      {"the other lengths, each in its group", 1000, cNothing,
       "LAYER m1 TYPE ROUTING ; MAXWIDTH 5 ; DIAGWIDTH 0.12 ; DIAGSPACING 0.15 ; DIAGMINEDGELENGTH 0.07 ; "
       "WIREEXTENSION 0.05 ; FILLACTIVESPACING 0.5 ; END m1",
       "m1",
       "qnFoundryRules 22 maxWidth hard qncIntValueType 5000\n"
       "LEFDefaultRouteSpec 20 minDiagWidth hard qncIntValueType 120\n"
       "qnFoundryRules 9 minDiagSpacing hard qncIntValueType 150\n"
       "qnFoundryRules 7 minDiagEdgeLength hard qncIntValueType 70\n"
       "LEFDefaultRouteSpec 42 minWireExtension hard qncIntValueType 50\n"
       "qnFoundryRules 13 minFillActiveSpacing hard qncIntValueType 500\n",
       ""},
      {"PROTRUSIONWIDTH with its parameters in order", 100, cNothing,
       "LAYER m1 TYPE ROUTING ; PROTRUSIONWIDTH 0.1 LENGTH 0.2 WIDTH 0.3 ; END m1", "m1",
       "qnFoundryRules 21 minProtrusionWidth hard qncIntValueType 10; length qncIntValueType 20; width "
       "qncIntValueType 30\n",
       ""},
      {"an implant layer's width and area", 100, cNothing, "LAYER i1 TYPE IMPLANT ; WIDTH 0.1 ; AREA 0.5 ; END i1",
       "i1",
       "qnFoundryRules 19 minWidth hard qncIntValueType 10\n"
       "qnFoundryRules 0 minArea hard qncIntValueType 5000\n",
       ""},
      {"the electrical values", 1000, cNothing,
       "LAYER m1 TYPE ROUTING ; RESISTANCE RPERSQ 0.07 ; CAPACITANCE CPERSQDIST 0.0001 ; HEIGHT 1.2 ; "
       "THICKNESS 0.3 ; SHRINKAGE 0.01 ; CAPMULTIPLIER 2.7 ; EDGECAPACITANCE 2e-05 ; END m1",
       "m1",
       "property RESISTANCE qncFloatPropType 0.07\n"
       "property CAPACITANCE qncFloatPropType 0.0001\n"
       "property HEIGHT qncIntPropType 1200\n"
       "property THICKNESS qncIntPropType 300\n"
       "property SHRINKAGE qncIntPropType 10\n"
       "property CAPMULTIPLIER qncIntPropType 2\n"
       "property EDGECAPACITANCE qncFloatPropType 2e-05\n",
       ""},
      {"a RESISTANCE nearly the stored one keeps it", 100, cResistance0700001,
       "LAYER m1 TYPE ROUTING ; RESISTANCE RPERSQ 0.07 ; END m1", "m1",
       "property RESISTANCE qncFloatPropType 0.0700001\n", ""},
      {"another RESISTANCE is set", 100, cResistance008, "LAYER m1 TYPE ROUTING ; RESISTANCE RPERSQ 0.07 ; END m1",
       "m1", "property RESISTANCE qncFloatPropType 0.07\n", ""},
      {"a RESISTANCE of another class is replaced", 100, cResistanceInt,
       "LAYER m1 TYPE ROUTING ; RESISTANCE RPERSQ 0.07 ; END m1", "m1", "property RESISTANCE qncFloatPropType 0.07\n",
       ""},
      {"a length beyond int ends the statement", 100, cNothing,
       "LAYER m1 TYPE ROUTING ; WIDTH 30000000 ; AREA 1 ; END m1", "m1", "",
       refused("3e+07 microns at 100 database units per micron")},
      {"an area beyond int", 1000, cNothing, "LAYER m1 TYPE ROUTING ; AREA 300000 ; END m1", "m1", "",
       refused("300000 square microns at 1000 database units per micron")},
  };
  // From data model 4 a routing layer without DIRECTION draws a further warning, 50158, which the
  // printed texts of these rows do not contain.
  options.dataModel = 3;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Has to come before the read, so that the reader finds mylib and updates it instead of
    // starting a new technology.
    if (r.stored != cNothing)
      savedLib("mylib", [&](qnTech* t) {
        t->setDBUPerUU(qnTechTest::maskLayout(), r.dbu);
        qnPhysicalLayer* m1 = qnPhysicalLayer::create(t, "m1", 0, qncMetalMaterial, 0);
        if (r.stored == cFoundryWidth7)
          qnConstraintGroupMem::create(
              t->getFoundryRules(),
              qnLayerConstraint::create(0, qnLayerConstraintDef::get(qncMinWidth), qnIntValue::create(t, 7)), 0);
        // The direction parameter makes this a different rule from a plain minWidth. The reader
        // must not take it for the layer's default width: 50 stays, and a second constraint with
        // 10 joins it in the same group.
        if (r.stored == cDirectionalWidth50) {
          qnConstraintParamArray direction;
          direction.append(
              qnConstraintParam::create(qnConstraintParamDef::get(qncDirection), qnIntValue::create(t, 2)));
          qnConstraintGroupMem::create(qnConstraintGroup::create(t, "LEFDefaultRouteSpec", false),
                                       qnLayerConstraint::create(0, qnLayerConstraintDef::get(qncMinWidth),
                                                                 qnIntValue::create(t, 50), true, direction),
                                       0);
        }
        // Differs from 0.07 by about one part in 700000, which the reader counts as equal. An
        // exact comparison would write the new value, and the row would then see 0.07.
        if (r.stored == cResistance0700001) qnFloatProp::create(m1, "RESISTANCE", 0.0700001f);
        if (r.stored == cResistance008) qnFloatProp::create(m1, "RESISTANCE", 0.08f);
        // Has the same name but is an integer property, so the row expects a float property in its
        // place and no second RESISTANCE.
        if (r.stored == cResistanceInt) qnIntProp::create(m1, "RESISTANCE", 3);
      });
    // The result is 0 for the rows with a refused length or area too; such an error shows in the
    // report, not in the return value.
    EXPECT_EQ(runText(header(r.dbu) + r.statement + "\nEND LIBRARY\n"), 0u) << thrownText;
    EXPECT_EQ(printed(), r.printed);
    EXPECT_EQ(stored(r.layer), r.rules);
    // Without the removal the next row would update this technology, whose units may also differ,
    // as the rows switch between 100 and 1000.
    removeLibs({"mylib"});
  }
}
