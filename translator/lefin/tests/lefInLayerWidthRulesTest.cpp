// The width rules of LEF 5.8 layer properties as the layer reader stores
// them: which properties the processor takes, the width and span-length
// tables with their ranges and parameters, a well layer's LEF58_WIDTH, a
// routing layer's wrong-direction width beside its WIDTH at each data model,
// a second read, and technologies that may not change.
#include <gtest/gtest.h>

#include <string>

#include "lefInLayerTestSupport.h"

using namespace qnLefDef;
using namespace Quillon_4;
using namespace lefInTest;

namespace {

// Checks how the reader turns the LEF58 width properties into constraints, by reading small LEF
// texts and comparing the technology, printed as text, with expected lines. lefHeader() gives a
// text its version and property definitions; widthTable(), spanTable() and minWidth() spell the
// expected constraints, and message() with its two short forms spells the report. Direction code 2
// stands for horizontal and 1 for vertical, so a horizontal layer has 2 on its own rules and 1 on
// its wrong-direction ones. Libraries are removed between reads, except where a test needs the
// second read to meet the result of the first.
class LefInLayerWidthRulesTest : public LayerRulesFixture {
 protected:
  // Three lines: a LAYER statement on the next one is reported as (3-4).
  static std::string lefHeader(const char* version = "5.8") {
    // The version decides whether the reader takes the width properties or stores them as strings.
    // Breaking the text into more or fewer lines would move the position 3-4 that message() and
    // refusal() expect.
    return std::string("VERSION ") + version +
           " ;\nUNITS DATABASE MICRONS 1000 ; END UNITS\n"
           "PROPERTYDEFINITIONS LAYER LEF58_WIDTH STRING ; LAYER LEF58_WIDTHTABLE STRING ; LAYER "
           "LEF58_SPANLENGTHTABLE STRING ; LAYER LEF58_PITCH STRING ; LAYER LEF58_TYPE STRING ; END "
           "PROPERTYDEFINITIONS\n";
  }
  // All constraints of the saved technology, layer by layer, then the
  // layers' values.
  static std::string allRules(const char* libName = "mylib") {
    const qnTech* tech = savedTech(libName);
    std::string out = allLayers(tech);
    const RulesText rules(tech);
    for (const std::string& line : rules.simple()) out += line + "\n";
    return out;
  }
};

// The text has to bring its own "LAYER m1: ", because some messages, such as the argument error
// 101, name no layer.
std::string message(const char* kind, unsigned id, const std::string& text) {
  return std::string(kind) + ": (QNLEFDEF-" + std::to_string(id) + "): t.lef(3-4) : " + text + "\n";
}
std::string error(unsigned id, const std::string& text) { return message("ERROR", id, text); }
std::string warning(unsigned id, const std::string& text) { return message("WARNING", id, text); }

// Id 50109 is the refusal for a referenced technology; another id gets the read-only wording. Both
// kinds open with the same words about the referenced technology database, and only the later
// phrases switch.
std::string refusal(unsigned id, const char* prefix, const char* lib) {
  const bool referenced = id == 50109;
  return "ERROR: (QNLEFDEF-" + std::to_string(id) + "): t.lef(3-4) : " + prefix +
         " does not match the referenced technology database: '" + lib + "'. Cannot modify a " +
         (referenced ? "referenced" : "read-only") +
         " technology database. Technology information was ignored. Ensure the technology data in " +
         (referenced ? "this LEF file matches the referenced" : "the LEF file matches the existing") +
         " technology database.\n";
}

// The foundry width table line: ranges "[kind lower upper]...", direction
// code, orthogonal flag.
std::string widthTable(const char* ranges, int direction, int orthogonal) {
  // widthTable("[4 100 100][5 200 200]", 2, 0) is the line for widths 0.1 and 0.2 on a horizontal
  // layer. Kind 4 is a single allowed width with equal bounds. Kind 5 marks the last width, from
  // which larger ones are allowed too, and repeats the lower bound when there is no upper one. The
  // orthogonal flag is printed even when it is 0.
  return std::string("qnFoundryRules 79 widthTable hard qncIntRangeArrayValueType {") + ranges +
         "}; direction qncIntValueType " + std::to_string(direction) + "; orthogonal qncBooleanValueType " +
         std::to_string(orthogonal) + "\n";
}
// The foundry span-length table line, its parameters after the direction.
std::string spanTable(const char* ranges, int direction, const char* more = "") {
  // The optional parameters are appended as they stand, so more has to begin with "; " and to list
  // orthogonalLength before exceptOtherSpan, the order in which the constraint prints them.
  return std::string("qnFoundryRules 91 spanLengthTable hard qncIntRangeArrayValueType {") + ranges +
         "}; direction qncIntValueType " + std::to_string(direction) + more + "\n";
}
// A minimum width in a group, with its direction code (0: none).
std::string minWidth(const char* group, int value, int direction = 0) {
  // minWidth(kDefaults, 150, 1) ends in "150; direction qncIntValueType 1". With 0 the parameter
  // is left out altogether, which stands for a constraint without a direction, not for a direction
  // of zero.
  return std::string(group) + " 19 minWidth hard qncIntValueType " + std::to_string(value) +
         (direction ? "; direction qncIntValueType " + std::to_string(direction) : std::string()) + "\n";
}

// Also expected when the two widths are equal: a wrong-direction width counts only if it is
// strictly larger.
const char kNotAbove[] =
    "LAYER m1: LEF58_WIDTH WRONGDIRECTION property value should be bigger than WIDTH property value. The property will "
    "be ignored.";
const char kDefaults[] = "LEFDefaultRouteSpec";
const char kFoundry[] = "qnFoundryRules";
// The group that holds the pair of directional widths at data model 4, where the default rules get
// neither of them.
const char kMemberGroup[] = "minWidthDefault_mylib";

}  // namespace

// In a 5.8 file the processor takes the three width properties (they are not
// stored); another LEF58_ property is stored and LEF58_TYPE is read as the
// layer type, as before. A 5.6 file stores all of them.
TEST_F(LefInLayerWidthRulesTest, OnlyA57OrLaterFileTakesTheWidthProperties) {
  // One text is read under both versions, so the differences below come from the version line
  // alone. It holds both kinds of LEF58_ properties: those the reader turns into rules or a layer
  // type, and LEF58_PITCH, which stays a string.
  const std::string layers =
      "LAYER m1 TYPE ROUTING ; DIRECTION HORIZONTAL ; WIDTH 0.1 ; PROPERTY LEF58_WIDTH \"WIDTH 0.15 WRONGDIRECTION "
      ";\" ; PROPERTY LEF58_WIDTHTABLE \"WIDTHTABLE 0.1 0.2 ;\" ; PROPERTY LEF58_SPANLENGTHTABLE \"SPANLENGTHTABLE "
      "0.5 1 ;\" ; PROPERTY LEF58_PITCH \"PITCH 0.2 ;\" ; END m1\n"
      "LAYER nw TYPE MASTERSLICE ; PROPERTY LEF58_TYPE \"TYPE NWELL ;\" ; PROPERTY LEF58_WIDTH \"WIDTH 0.4 ;\" ; "
      "END nw\nEND LIBRARY\n";
  options.dataModel = 3;
  EXPECT_EQ(runText(lefHeader("5.8") + layers), 0u) << thrownText;
  EXPECT_EQ(printed(), "");
  // WIDTH 0.1 on a horizontal layer gives 100 with code 2, and the wrong-direction 0.15 gives 150
  // with code 1. The rules of the properties are listed before those of the plain WIDTH, and the
  // foundry width carries no direction.
  EXPECT_EQ(stored("m1"), minWidth(kDefaults, 150, 1) + widthTable("[4 100 100][5 200 200]", 2, 0) +
                              spanTable("[4 500 500][5 1000 1000]", 2) + minWidth(kDefaults, 100, 2) +
                              minWidth(kFoundry, 100) + "property LEF58_PITCH qncStringPropType PITCH 0.2 ;\n");
  EXPECT_EQ(stored("nw"), minWidth(kFoundry, 400));
  // The width of nw draws no message because LEF58_TYPE has made the layer an NWELL; on a poly
  // masterslice it would be reported as error 50183.
  EXPECT_EQ(qnPhysicalLayer::find(savedTech(), "nw")->getMaterial(), qncNWellMaterial);
  removeLibs({"mylib"});

  EXPECT_EQ(runText(lefHeader("5.6") + layers), 0u) << thrownText;
  EXPECT_EQ(printed(), "");
  // With none of the properties interpreted, WIDTH 0.1 makes one default width without a
  // direction, and the four strings keep their text, semicolon included.
  EXPECT_EQ(stored("m1"), minWidth(kDefaults, 100) + minWidth(kFoundry, 100) +
                              "property LEF58_WIDTH qncStringPropType WIDTH 0.15 WRONGDIRECTION ;\n"
                              "property LEF58_WIDTHTABLE qncStringPropType WIDTHTABLE 0.1 0.2 ;\n"
                              "property LEF58_SPANLENGTHTABLE qncStringPropType SPANLENGTHTABLE 0.5 1 ;\n"
                              "property LEF58_PITCH qncStringPropType PITCH 0.2 ;\n");
  EXPECT_EQ(stored("nw"),
            "property LEF58_TYPE qncStringPropType TYPE NWELL ;\n"
            "property LEF58_WIDTH qncStringPropType WIDTH 0.4 ;\n");
  // The TYPE string is stored but not acted on, so the layer keeps the poly material of a plain
  // masterslice.
  EXPECT_EQ(qnPhysicalLayer::find(savedTech(), "nw")->getMaterial(), qncPolyMaterial);
}

// The tables by DIRECTION and MAXWIDTH, the masterslice width by material:
// each row reads one LAYER statement into a new technology.
TEST_F(LefInLayerWidthRulesTest, TablesAndMastersliceWidthsBecomeTheirConstraints) {
  struct Row {
    const char* what;
    const char* layer;
    std::string statement;  // the LAYER statement, on one line
    std::string rules;
    std::string printed;
  };
  auto routing = [](const char* rest) { return std::string("LAYER m1 TYPE ROUTING ; ") + rest + " END m1"; };
  // An empty type leaves LEF58_TYPE out, which keeps the layer poly. The width text brings its own
  // semicolon, inside the quotes of the property.
  auto masterslice = [](const char* name, const char* type, const char* width) {
    std::string s = std::string("LAYER ") + name + " TYPE MASTERSLICE ; ";
    if (*type) s += std::string("PROPERTY LEF58_TYPE \"TYPE ") + type + " ;\" ; ";
    return s + "PROPERTY LEF58_WIDTH \"" + width + "\" ; END " + name;
  };
  const std::string noDirection = "LAYER m1: DIRECTION should be specified for the layer with property ";
  const std::string diagonal = "LAYER m1: should specify DIRECTION as either HORIZONTAL or VERTICAL for property ";
  const std::string descends =
      "LAYER m1: LEF58_WIDTHTABLE table values should be placed in ascending order. The property will be ignored.";
  // A descending span-length table is a warning, 50204, whereas a descending width table is an
  // error, 50187.
  const std::string spanDescends =
      "LAYER m1: LEF_58SPANLENGTHTABLE property: SPANLENGTHTABLE values should be listed in ascending order. The "
      "property will be ignored.";
  // MAXWIDTH bounds the last width of the main table: 0.5 above 0.3 gives [5 300 500], an equal
  // 0.3 gives [4 300 300], and 0.25 drops the table. Wrong-direction and span tables ignore it.
  // The order need not rise strictly: 0.0185 is 18.5 units and 0.0194 is 19.4, both become 19, and
  // the table is kept. A descending main table takes the wrong-direction one with it under a
  // single message, while a descending wrong-direction table leaves the main one. 3000000 at 1000
  // units is 3e9, beyond int, and the statement then stores nothing, not even its MAXWIDTH.
  const Row rows[] = {
      {"horizontal, no MAXWIDTH: the last width is open", "m1",
       routing("DIRECTION HORIZONTAL ; PROPERTY LEF58_WIDTHTABLE \"WIDTHTABLE 0.1 0.2 0.3 ;\" ;"),
       widthTable("[4 100 100][4 200 200][5 300 300]", 2, 0), ""},
      {"MAXWIDTH above the last width bounds it", "m1",
       routing("DIRECTION HORIZONTAL ; MAXWIDTH 0.5 ; PROPERTY LEF58_WIDTHTABLE \"WIDTHTABLE 0.1 0.2 0.3 ;\" ;"),
       widthTable("[4 100 100][4 200 200][5 300 500]", 2, 0) + "qnFoundryRules 22 maxWidth hard qncIntValueType 500\n",
       ""},
      {"MAXWIDTH equal to the last width closes it", "m1",
       routing("DIRECTION HORIZONTAL ; MAXWIDTH 0.3 ; PROPERTY LEF58_WIDTHTABLE \"WIDTHTABLE 0.1 0.2 0.3 ;\" ;"),
       widthTable("[4 100 100][4 200 200][4 300 300]", 2, 0) + "qnFoundryRules 22 maxWidth hard qncIntValueType 300\n",
       ""},
      {"MAXWIDTH below the last width: no table", "m1",
       routing("DIRECTION HORIZONTAL ; MAXWIDTH 0.25 ; PROPERTY LEF58_WIDTHTABLE \"WIDTHTABLE 0.1 0.2 0.3 ;\" ;"),
       "qnFoundryRules 22 maxWidth hard qncIntValueType 250\n",
       error(50188, "LAYER m1: Allowed width value in LEF58_WIDTHTABLE cannot be larger than MAXWIDTH. The property "
                    "will be ignored.")},
      {"vertical with both tables: codes 1 and 2, each its own orthogonal flag", "m1",
       routing("DIRECTION VERTICAL ; PROPERTY LEF58_WIDTHTABLE \"WIDTHTABLE 0.1 0.2 ORTHOGONAL ; WIDTHTABLE 0.12 "
               "WRONGDIRECTION ;\" ;"),
       widthTable("[4 100 100][5 200 200]", 1, 1) + widthTable("[5 120 120]", 2, 0), ""},
      {"horizontal with both tables: the wrong-direction one passes MAXWIDTH by", "m1",
       routing("DIRECTION HORIZONTAL ; MAXWIDTH 0.25 ; PROPERTY LEF58_WIDTHTABLE \"WIDTHTABLE 0.1 0.2 ; WIDTHTABLE "
               "0.3 WRONGDIRECTION ORTHOGONAL ;\" ;"),
       widthTable("[4 100 100][5 200 250]", 2, 0) + widthTable("[5 300 300]", 1, 1) +
           "qnFoundryRules 22 maxWidth hard qncIntValueType 250\n",
       ""},
      {"equal widths are ascending", "m1",
       routing("DIRECTION HORIZONTAL ; PROPERTY LEF58_WIDTHTABLE \"WIDTHTABLE 0.1 0.1 ;\" ;"),
       widthTable("[4 100 100][5 100 100]", 2, 0), ""},
      {"widths rounded half away from zero", "m1",
       routing("DIRECTION HORIZONTAL ; PROPERTY LEF58_WIDTHTABLE \"WIDTHTABLE 0.0185 0.0194 ;\" ;"),
       widthTable("[4 19 19][5 19 19]", 2, 0), ""},
      {"a descending table", "m1",
       routing("DIRECTION HORIZONTAL ; PROPERTY LEF58_WIDTHTABLE \"WIDTHTABLE 0.2 0.1 ;\" ;"), "",
       error(50187, descends)},
      {"a descending main table keeps the wrong-direction one out", "m1",
       routing("DIRECTION HORIZONTAL ; PROPERTY LEF58_WIDTHTABLE \"WIDTHTABLE 0.2 0.1 ; WIDTHTABLE 0.3 "
               "WRONGDIRECTION ;\" ;"),
       "", error(50187, descends)},
      {"a descending wrong-direction table alone is dropped", "m1",
       routing("DIRECTION HORIZONTAL ; PROPERTY LEF58_WIDTHTABLE \"WIDTHTABLE 0.1 ; WIDTHTABLE 0.3 0.2 "
               "WRONGDIRECTION ;\" ;"),
       widthTable("[5 100 100]", 2, 0), error(50187, descends)},
      {"a wrong-direction width table alone", "m1",
       routing("DIRECTION HORIZONTAL ; PROPERTY LEF58_WIDTHTABLE \"WIDTHTABLE 0.1 WRONGDIRECTION ORTHOGONAL ;\" ;"),
       "",
       error(50190, "LAYER m1: LEF58_WIDTHTABLE imporing WIDTHTABLE with WRONGDIRECTION option requires WITHTABLE "
                    "with ORTHOGONAL option. The property will be ignored.")},
      {"a width table without DIRECTION", "m1", routing("PROPERTY LEF58_WIDTHTABLE \"WIDTHTABLE 0.1 ;\" ;"), "",
       error(50185, noDirection + "LEF58_WIDTHTABLE.")},
      {"a width table on a DIAG45 layer", "m1",
       routing("DIRECTION DIAG45 ; PROPERTY LEF58_WIDTHTABLE \"WIDTHTABLE 0.1 ;\" ;"), "",
       error(50184, diagonal + "LEF58_WIDTHTABLE.")},
      {"a span table with ORTHOGONAL only", "m1",
       routing("DIRECTION HORIZONTAL ; PROPERTY LEF58_SPANLENGTHTABLE \"SPANLENGTHTABLE 0.5 1 2 ORTHOGONAL 0.3 ;\" ;"),
       spanTable("[4 500 500][4 1000 1000][5 2000 2000]", 2, "; orthogonalLength qncIntValueType 300"), ""},
      {"vertical span tables, MAXWIDTH no bound to them", "m1",
       routing("DIRECTION VERTICAL ; MAXWIDTH 0.25 ; PROPERTY LEF58_SPANLENGTHTABLE \"SPANLENGTHTABLE 0.5 "
               "EXCEPTOTHERSPAN 0.4 ; SPANLENGTHTABLE 0.6 0.6 WRONGDIRECTION ORTHOGONAL 0.3 EXCEPTOTHERSPAN 0.4 ;\" ;"),
       spanTable("[5 500 500]", 1, "; exceptOtherSpan qncIntValueType 400") +
           spanTable("[4 600 600][5 600 600]", 2,
                     "; orthogonalLength qncIntValueType 300; exceptOtherSpan qncIntValueType 400") +
           "qnFoundryRules 22 maxWidth hard qncIntValueType 250\n",
       ""},
      {"a descending main span table keeps the other out", "m1",
       routing("DIRECTION HORIZONTAL ; PROPERTY LEF58_SPANLENGTHTABLE \"SPANLENGTHTABLE 1 0.5 ; SPANLENGTHTABLE 1 "
               "WRONGDIRECTION ;\" ;"),
       "", warning(50204, spanDescends)},
      {"a descending wrong-direction span table alone is dropped", "m1",
       routing("DIRECTION HORIZONTAL ; PROPERTY LEF58_SPANLENGTHTABLE \"SPANLENGTHTABLE 1 ; SPANLENGTHTABLE 2 1 "
               "WRONGDIRECTION ;\" ;"),
       spanTable("[5 1000 1000]", 2), warning(50204, spanDescends)},
      {"a wrong-direction span table alone", "m1",
       routing("DIRECTION HORIZONTAL ; PROPERTY LEF58_SPANLENGTHTABLE \"SPANLENGTHTABLE 1 WRONGDIRECTION ;\" ;"), "",
       warning(50203, "LAYER m1: LEF_58SPANLENGTHTABLE property: WRONGDIRECTION table needs ORTHOGONAL table to be "
                      "also defined in the property. The property will be ignored.")},
      {"a span table without DIRECTION", "m1",
       routing("PROPERTY LEF58_SPANLENGTHTABLE \"SPANLENGTHTABLE 1 ;\" ;"), "",
       error(50185, noDirection + "LEF58_SPANLENGTHTABLE.")},
      {"a span table on a DIAG45 layer", "m1",
       routing("DIRECTION DIAG45 ; PROPERTY LEF58_SPANLENGTHTABLE \"SPANLENGTHTABLE 1 ;\" ;"), "",
       error(50184, diagonal + "LEF58_SPANLENGTHTABLE.")},
      {"a table length beyond int ends the statement", "m1",
       routing("DIRECTION HORIZONTAL ; PROPERTY LEF58_WIDTHTABLE \"WIDTHTABLE 0.1 3000000 ;\" ; MAXWIDTH 0.5 ;"), "",
       error(101, "Invalid argument: 3e+06 microns at 1000 database units per micron.")},
      {"an NWELL width", "nw", masterslice("nw", "NWELL", "WIDTH 0.4 ;"), minWidth(kFoundry, 400), ""},
      {"a PWELL width", "pw", masterslice("pw", "PWELL", "WIDTH 0.4 ;"), minWidth(kFoundry, 400), ""},
      {"a DIFFUSION width", "df", masterslice("df", "DIFFUSION", "WIDTH 0.4 ;"), minWidth(kFoundry, 400), ""},
      {"a poly masterslice width is stored all the same", "p1", masterslice("p1", "", "WIDTH 0.4 ;"),
       minWidth(kFoundry, 400),
       error(50183, "LAYER p1: Property 'LEF58_WIDTH' can be specified only for nwell/pwell/diffusion masterslice "
                    "layers.")},
      {"a masterslice width with WRONGDIRECTION is refused whole", "nw",
       masterslice("nw", "NWELL", "WIDTH 0.4 WRONGDIRECTION ;"), "",
       error(50201, "LAYER nw: PROPERTY LEF58_WIDTH: The property cannot have WRONGDIRECTION option active for "
                    "MASTERSLICE type layers.")},
  };
  options.dataModel = 3;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(runText(lefHeader() + r.statement + "\nEND LIBRARY\n"), 0u) << thrownText;
    EXPECT_EQ(printed(), r.printed);
    // An empty string means that the layer exists but holds no rule, since stored() gives "no
    // layer" for one that is not there. A refused property therefore still leaves its layer
    // behind.
    EXPECT_EQ(stored(r.layer), r.rules);
    removeLibs({"mylib"});
  }
}

// A routing layer's WIDTH beside its LEF58_WIDTH WRONGDIRECTION, at data
// models 0, 2 and 4, on a horizontal and a vertical layer.
TEST_F(LefInLayerWidthRulesTest, AWrongDirectionWidthAboveTheWidthMakesTwoDirectionalWidths) {
  struct Row {
    const char* what;
    // The part after "LAYER m1 TYPE ROUTING ; ". A row with a direction has to put DIRECTION
    // first, because the loop takes a statement that does not begin with it for a layer without
    // one.
    const char* statement;
    std::string below4;  // at data models 0 and 2
    // Differs from below4 in the two rows with a larger wrong-direction width, where both widths
    // move to the member group and the plain one comes first.
    std::string from4;
    std::string printed;
  };
  // On a horizontal layer 0.15 against 0.1 gives 150 with code 1 and 100 with code 2; on a
  // vertical layer the codes change places. With 0.05 or an equal 0.1 the property is dropped and
  // WIDTH is stored as if it stood alone. Without DIRECTION the plain WIDTH is stored as well, but
  // without WIDTH nothing is, since the property needs it.
  const Row rows[] = {
      {"horizontal, no LEF58_WIDTH", "DIRECTION HORIZONTAL ; WIDTH 0.1 ;",
       minWidth(kDefaults, 100) + minWidth(kFoundry, 100), minWidth(kDefaults, 100) + minWidth(kFoundry, 100), ""},
      {"horizontal, wrong-direction width above", "DIRECTION HORIZONTAL ; WIDTH 0.1 ; PROPERTY LEF58_WIDTH "
                                                  "\"WIDTH 0.15 WRONGDIRECTION ;\" ;",
       minWidth(kDefaults, 150, 1) + minWidth(kDefaults, 100, 2) + minWidth(kFoundry, 100),
       minWidth(kMemberGroup, 100, 2) + minWidth(kMemberGroup, 150, 1) + minWidth(kFoundry, 100), ""},
      {"vertical, wrong-direction width above", "DIRECTION VERTICAL ; WIDTH 0.1 ; PROPERTY LEF58_WIDTH "
                                                "\"WIDTH 0.15 WRONGDIRECTION ;\" ;",
       minWidth(kDefaults, 150, 2) + minWidth(kDefaults, 100, 1) + minWidth(kFoundry, 100),
       minWidth(kMemberGroup, 100, 1) + minWidth(kMemberGroup, 150, 2) + minWidth(kFoundry, 100), ""},
      {"horizontal, wrong-direction width below", "DIRECTION HORIZONTAL ; WIDTH 0.1 ; PROPERTY LEF58_WIDTH "
                                                  "\"WIDTH 0.05 WRONGDIRECTION ;\" ;",
       minWidth(kDefaults, 100) + minWidth(kFoundry, 100), minWidth(kDefaults, 100) + minWidth(kFoundry, 100),
       warning(50186, kNotAbove)},
      {"vertical, wrong-direction width below", "DIRECTION VERTICAL ; WIDTH 0.1 ; PROPERTY LEF58_WIDTH "
                                                "\"WIDTH 0.05 WRONGDIRECTION ;\" ;",
       minWidth(kDefaults, 100) + minWidth(kFoundry, 100), minWidth(kDefaults, 100) + minWidth(kFoundry, 100),
       warning(50186, kNotAbove)},
      {"a wrong-direction width equal to the width", "DIRECTION VERTICAL ; WIDTH 0.1 ; PROPERTY LEF58_WIDTH "
                                                     "\"WIDTH 0.1 WRONGDIRECTION ;\" ;",
       minWidth(kDefaults, 100) + minWidth(kFoundry, 100), minWidth(kDefaults, 100) + minWidth(kFoundry, 100),
       warning(50186, kNotAbove)},
      {"LEF58_WIDTH without WIDTH",
       "DIRECTION HORIZONTAL ; PROPERTY LEF58_WIDTH \"WIDTH 0.15 WRONGDIRECTION ;\" ;", "", "",
       error(50185, "LAYER m1: WIDTH should be specified for the layer with property LEF58_WIDTH.")},
      {"LEF58_WIDTH without DIRECTION", "WIDTH 0.1 ; PROPERTY LEF58_WIDTH \"WIDTH 0.15 WRONGDIRECTION ;\" ;",
       minWidth(kDefaults, 100) + minWidth(kFoundry, 100), minWidth(kDefaults, 100) + minWidth(kFoundry, 100),
       error(50185, "LAYER m1: DIRECTION should be specified for the layer with property LEF58_WIDTH.")},
  };
  for (const unsigned dataModel : {0u, 2u, 4u})
    for (const Row& r : rows) {
      SCOPED_TRACE(std::string(r.what) + " at data model " + std::to_string(dataModel));
      options.dataModel = dataModel;
      EXPECT_EQ(runText(lefHeader() + "LAYER m1 TYPE ROUTING ; " + r.statement + " END m1\nEND LIBRARY\n"), 0u)
          << thrownText;
      // The row is used again at the other data models, so the extra warning goes on a copy. The
      // copy hides the fixture's printed(), hence the this-> below.
      std::string printed = r.printed;
      // From data model 4 a layer without DIRECTION is reported by the
      // direction step too.
      if (dataModel >= 4 && std::string(r.statement).find("DIRECTION") != 0)
        printed += warning(50158, "Layer m1: The routing direction for this layer is not defined.");
      EXPECT_EQ(this->printed(), printed);
      EXPECT_EQ(stored("m1"), dataModel < 4 ? r.below4 : r.from4);
      removeLibs({"mylib"});
    }
}

// A second read of the same file changes no constraint and reports what the
// first read reported.
TEST_F(LefInLayerWidthRulesTest, ASecondReadChangesNothing) {
  // The rules of the first text are all stored, with a pair of widths on a horizontal and on a
  // vertical layer. The second text draws messages: 0.05 is below WIDTH 0.1, the table descends,
  // and p1 is a poly layer.
  const char* const files[] = {
      "LAYER m1 TYPE ROUTING ; DIRECTION HORIZONTAL ; WIDTH 0.1 ; MAXWIDTH 0.5 ; PROPERTY LEF58_WIDTH \"WIDTH 0.15 "
      "WRONGDIRECTION ;\" ; PROPERTY LEF58_WIDTHTABLE \"WIDTHTABLE 0.1 0.2 ORTHOGONAL ; WIDTHTABLE 0.12 "
      "WRONGDIRECTION ;\" ; PROPERTY LEF58_SPANLENGTHTABLE \"SPANLENGTHTABLE 0.5 1 ORTHOGONAL 0.3 EXCEPTOTHERSPAN "
      "0.4 ; SPANLENGTHTABLE 0.7 WRONGDIRECTION ;\" ; END m1\n"
      "LAYER m2 TYPE ROUTING ; DIRECTION VERTICAL ; WIDTH 0.1 ; PROPERTY LEF58_WIDTH \"WIDTH 0.2 WRONGDIRECTION ;\" "
      "; END m2\n"
      "LAYER nw TYPE MASTERSLICE ; PROPERTY LEF58_TYPE \"TYPE NWELL ;\" ; PROPERTY LEF58_WIDTH \"WIDTH 0.4 ;\" ; "
      "END nw\n",
      "LAYER m1 TYPE ROUTING ; DIRECTION HORIZONTAL ; WIDTH 0.1 ; PROPERTY LEF58_WIDTH \"WIDTH 0.05 WRONGDIRECTION "
      ";\" ; PROPERTY LEF58_WIDTHTABLE \"WIDTHTABLE 0.2 0.1 ;\" ; END m1\n"
      "LAYER p1 TYPE MASTERSLICE ; PROPERTY LEF58_WIDTH \"WIDTH 0.4 ;\" ; END p1\n",
  };
  // The two data models keep the pair of widths in different groups, so the second read has to
  // find it again in either place.
  for (const unsigned dataModel : {0u, 4u})
    for (const char* f : files) {
      SCOPED_TRACE(std::string(f) + " at data model " + std::to_string(dataModel));
      options.dataModel = dataModel;
      const std::string text = lefHeader() + f + "END LIBRARY\n";
      EXPECT_EQ(runText(text), 0u) << thrownText;
      const std::string firstReport = printed();
      const std::string first = allRules();
      // No removal comes in between, as the second read has to meet the saved result of the first.
      // A reader that added rules without looking for existing ones would double lines of
      // allRules().
      EXPECT_EQ(runText(text), 0u) << thrownText;
      EXPECT_EQ(printed(), firstReport);
      EXPECT_EQ(allRules(), first);
      removeLibs({"mylib"});
    }
}

// Technologies the import may not change: the wrong-direction width that
// parseRoutingWidth would remove stays, reported once, and nothing of the
// technology changes.
TEST_F(LefInLayerWidthRulesTest, ARefusedRemovalKeepsTheRuleAndChangesNothing) {
  struct Row {
    const char* what;
    bool referenced;     // T is a referenced technology, else the read-only technology library
    unsigned dataModel;  // of the second read; T is made at data model 2
    const char* statement;
    std::string printed;
    std::string held;  // the rules on m1 in memory at the file's end
  };
  const char* const constraint = "LAYER m1: Constraint 'minWidth' value";
  // What the first read leaves on m1, and also what a read with T as its technology library has to
  // show at the end, since the changes are refused.
  const std::string ownPair =
      minWidth(kDefaults, 150, 1) + minWidth(kDefaults, 100, 2) + minWidth(kFoundry, 100);
  // The same three rules seen from mylib when T is only referenced: the group names then carry the
  // suffix @T.
  const std::string referencedPair = minWidth("LEFDefaultRouteSpec@T", 150, 1) +
                                     minWidth("LEFDefaultRouteSpec@T", 100, 2) + minWidth("qnFoundryRules@T", 100);
  // Reported in the referenced case alone, where T already has a group LEFDefaultRouteSpec from
  // the read that made it.
  const std::string inRefTech =
      "A constraint group named LEFDefaultRouteSpec already exists in a referenced technology database. Any new layer "
      "and default via definitions in this LEF could lead to errors. Ensure the LEF definition of layers and default "
      "vias matches that of the referenced technology database.";
  // In the first and third row 0.15 is above T's WIDTH 0.1 but below the new 0.2, so the stored
  // pair no longer fits; that gives warning 50186 and two refusals. The second row repeats the
  // statement T was made from, yet data model 4 wants the pair in a group that T does not have, so
  // one refusal follows and the pair in the default rules stays.
  const Row rows[] = {
      // The removal is refused, and so is the plain width that would follow.
      {"read-only, the wrong-direction width below", false, 2,
       "LAYER m1 TYPE ROUTING ; DIRECTION HORIZONTAL ; WIDTH 0.2 ; PROPERTY LEF58_WIDTH \"WIDTH 0.15 WRONGDIRECTION "
       ";\" ; END m1\n",
       warning(50186, kNotAbove) + refusal(50110, constraint, "T") + refusal(50110, constraint, "T"), ownPair},
      {"read-only at data model 4, no group for the pair", false, 4,
       "LAYER m1 TYPE ROUTING ; DIRECTION HORIZONTAL ; WIDTH 0.1 ; PROPERTY LEF58_WIDTH \"WIDTH 0.15 WRONGDIRECTION "
       ";\" ; END m1\n",
       refusal(50110, constraint, "T"), ownPair},
      {"referenced, the wrong-direction width below", true, 2,
       "LAYER m1 TYPE ROUTING ; DIRECTION HORIZONTAL ; WIDTH 0.2 ; PROPERTY LEF58_WIDTH \"WIDTH 0.15 WRONGDIRECTION "
       ";\" ; END m1\n",
       warning(50111, inRefTech) + warning(50186, kNotAbove) + refusal(50109, constraint, "T") +
           refusal(50109, constraint, "T"),
       referencedPair},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // T: m1 with the pair of directional widths, 0.15 across and 0.1 along.
    options.libName = qnTechTest::nm("T");
    // At data model 2 the pair goes into T's default rules, which ownPair expects and which leaves
    // the data model 4 row without its group.
    options.dataModel = 2;
    EXPECT_EQ(runText(lefHeader() +
                      "LAYER m1 TYPE ROUTING ; DIRECTION HORIZONTAL ; WIDTH 0.1 ; PROPERTY LEF58_WIDTH \"WIDTH 0.15 "
                      "WRONGDIRECTION ;\" ; END m1\nEND LIBRARY\n"),
              0u)
        << thrownText;
    EXPECT_EQ(printed(), "");
    // Confirms the starting point, so that a T made wrongly is not mistaken further down for a T
    // that was changed.
    EXPECT_EQ(stored("m1", "T"), ownPair);
    const std::string before = qnTechTest::dump(savedTech("T"));

    options.libName = qnTechTest::nm("mylib");
    options.dataModel = r.dataModel;
    // T is tied to the second read either as a reference of the new technology or as the
    // technology library itself. In the latter case the reader works on T directly, so held()
    // shows its rules without @T.
    if (r.referenced) {
      options.techRefs = qnArray<qnScalarName>();
      options.techRefs.append(qnTechTest::nm("T"));
    } else {
      options.techLibName = qnTechTest::nm("T");
    }
    // A referenced technology is not saved: a change made to it would only
    // show in memory.
    std::string during;
    // Takes the rules while the read is still going on. If the script did not run, during would
    // stay empty and the comparison with held would fail.
    in.script = [&](TestLefIn& i) { during = held(i.tech, "m1"); };
    EXPECT_EQ(runText(lefHeader() + r.statement + "END LIBRARY\n"), 0u) << thrownText;
    // The lambda refers to during, which ends with this pass of the loop, so it must not stay set
    // for the next read.
    in.script = nullptr;
    EXPECT_EQ(printed(), r.printed);
    EXPECT_EQ(during, r.held);
    EXPECT_EQ(qnTechTest::dump(savedTech("T")), before);
    // The options outlast the row, and the next row starts by making T as an ordinary library,
    // which must not be tied to T itself. Both are cleared, whichever branch set one.
    options.techLibName = qnScalarName();
    options.techRefs = qnArray<qnScalarName>();
    // T goes too, since the next row makes it afresh; an old T would turn that first read into an
    // update.
    removeLibs({"mylib", "T"});
  }
}
