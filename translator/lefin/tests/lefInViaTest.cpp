// VIA statements: fixed vias as custom via definitions with masters (layers,
// shapes, the checks of a re-read), their DEFAULT, TOPOFSTACKONLY,
// RESISTANCE and PROPERTY values, and vias generated from a rule.
#include <gtest/gtest.h>

#include <string>

#include "lefInViaTestSupport.h"
#include "lefiVia.hpp"

using namespace qnLefDef;
using namespace Quillon_4;
using namespace lefInTest;

namespace {

// Runs LEF texts with VIA statements through the reader and compares the messages, the via
// definitions and, where masters matter, their shapes or files on disk. Fixed vias are checked
// first: how they are stored, compared on a second read, given their values, and protected in
// referenced or read-only technologies. Vias of a rule follow, for which a script inside the run
// asks the reader what it recorded. Each row starts from fresh libraries, and options changed for
// a row or test are set back by hand because this fixture resets none itself.
class LefInViaTest : public LefInFixture {
 protected:
  // The first statement after the header is reported as "10-11", and each further line adds one,
  // so a via behind two one-line rules appears as "12-13". The statements must end in a newline
  // because END LIBRARY is appended directly.
  static std::string file(const std::string& statements) { return kViaHeader + statements + "END LIBRARY\n"; }
};

std::string error(unsigned id, const char* lines, const std::string& text) {
  return "ERROR: (QNLEFDEF-" + std::to_string(id) + "): t.lef(" + lines + ") : " + text + "\n";
}
// Differs from error in the severity word alone. Both are compared with the full output, so
// severity, number and line range all count.
std::string warning(unsigned id, const char* lines, const std::string& text) {
  return "WARNING: (QNLEFDEF-" + std::to_string(id) + "): t.lef(" + lines + ") : " + text + "\n";
}

// Printed once per rectangle, so two such boxes in a via are expected as this text twice.
const std::string kZeroSized = warning(50010, "10-11", "A zero-sized rectangle is not supported and was ignored.");

// M2, CUT12, M1 with boxes given high corner first.
const char kFixedVia[] =
    "VIA V LAYER M2 ; RECT 0.1 0.05 -0.1 -0.05 ; LAYER CUT12 ; RECT -0.05 -0.05 0.05 0.05 ; "
    "LAYER M1 ; RECT -0.05 -0.1 0.05 0.1 ; END V\n";

TEST_F(LefInViaTest, AFixedViaBecomesACustomDefinitionWithAMasterOfItsShapes) {
  // Gives the name S to a standard definition before the via S is read. The rule's spacing is a
  // step, so 0.3 less the 0.1 cut leaves the 200 in the definition below.
  const char* sRule =
      "VIARULE S GENERATE LAYER M1 ; ENCLOSURE 0.01 0.02 ; LAYER M2 ; ENCLOSURE 0.03 0.04 ; "
      "LAYER CUT12 ; RECT -0.05 -0.05 0.05 0.05 ; SPACING 0.3 BY 0.3 ; END S\n";
  const std::string sDef =
      "S standard M1 M2 cut 1 100x100 sp 200,200 enc 10,20 30,40 imp 0,0 0,0 off 0,0 0,0 org 0,0 1x1 marks "
      "nnnnnndddddddd\n";
  // Holds the cut and the upper metal only; a row adds M1 itself, or leaves it out to provoke an
  // error.
  const char* cutAndMetals = "LAYER CUT12 ; RECT 0 0 0.1 0.1 ; LAYER M2 ; RECT 0 0 0.1 0.1 ; ";
  struct Row {
    const char* what;
    std::string text;
    std::string printed;
    std::string defs;
    // Naming a cell other than V asks for the check on its master even though definitions remain
    // afterwards, as in the row where S_via is a standard definition.
    const char* noMaster = "V";  // a cell without a design afterwards
  };
  // Shapes keep the order of the LAYER statements, while bottom and top follow the mask numbers.
  // The polygon loses the point 0,100, which lies on an edge, and its repeated corner, leaving
  // four points. A width of 0.0004 is 0.4 units and becomes 0, so that box is dropped like the one
  // written with zero width. An unknown layer costs the whole via, not just the geometry on it.
  const Row rows[] = {
      {"bottom and top by mask number, boxes lower left first", kFixedVia, "",
       "V custom M1 M2 mylib/V/via type 12: R2 -100 -50 100 50; R1 -50 -50 50 50; R0 -50 -100 50 100\n"},
      {"a polygon is compressed",
       std::string("VIA P LAYER M1 ; POLYGON 0 0 0 0.1 0 0.2 0.2 0.2 0.2 0.2 0.2 0 ; ") + cutAndMetals + "END P\n", "",
       "P custom M1 M2 mylib/P/via type 12: P0 0,0 0,200 200,200 200,0; R1 0 0 100 100; R2 0 0 100 100\n"},
      {"a rectangle of zero size, also after conversion, makes no shape",
       std::string("VIA Z LAYER M1 ; RECT 0 0 0 0.1 ; RECT 0 0 0.0004 0.1 ; RECT 0 0 0.1 0.1 ; ") + cutAndMetals +
           "END Z\n",
       kZeroSized + kZeroSized, "Z custom M1 M2 mylib/Z/via type 12: R0 0 0 100 100; R1 0 0 100 100; R2 0 0 100 100\n"},
      {"two cut layers: 50043",
       std::string("VIA V LAYER CUT23 ; RECT 0 0 0.1 0.1 ; LAYER M1 ; RECT 0 0 0.1 0.1 ; ") + cutAndMetals + "END V\n",
       error(50043, "10-11",
             "VIA V: The via contains multiple cut layers. This via was ignored. Ensure that the vias are correctly "
             "defined."),
       ""},
      {"the same cut layer twice is one",
       std::string("VIA V LAYER CUT12 ; RECT 0 0 0.1 0.1 ; LAYER M1 ; RECT 0 0 0.1 0.1 ; ") + cutAndMetals + "END V\n",
       "", "V custom M1 M2 mylib/V/via type 12: R1 0 0 100 100; R0 0 0 100 100; R1 0 0 100 100; R2 0 0 100 100\n"},
      {"no cut layer: 50044", "VIA V LAYER M1 ; RECT 0 0 0.1 0.1 ; LAYER M2 ; RECT 0 0 0.1 0.1 ; END V\n",
       error(50044, "10-11",
             "VIA V: The via has no cut layer defined. This via was ignored. Ensure that the vias are correctly "
             "defined."),
       ""},
      {"a cut and one metal: 50045", "VIA V LAYER CUT12 ; RECT 0 0 0.1 0.1 ; LAYER M2 ; RECT 0 0 0.1 0.1 ; END V\n",
       error(50045, "10-11",
             "VIA V: The via is missing top or bottom routing layers. This via was ignored. Ensure that the vias are "
             "correctly defined."),
       ""},
      {"an unknown layer: 50024", std::string("VIA V LAYER MX ; RECT 0 0 0.1 0.1 ; ") + cutAndMetals + "END V\n",
       error(50024, "10-11",
             "The layer MX was not found. The geometry was ignored. Verify that the technology data contains the "
             "correct layer definitions."),
       ""},
      {"a standard definition of the name: name_via",
       std::string(sRule) + "VIA S LAYER M1 ; RECT 0 0 0.1 0.1 ; " + cutAndMetals + "END S\n", "",
       sDef + "S_via custom M1 M2 mylib/S_via/via type 12: R0 0 0 100 100; R1 0 0 100 100; R2 0 0 100 100\n"},
      // name_via taken by a standard definition too: nothing can be made.
      {"name_via standard as well: 50038, nothing written",
       std::string(sRule) +
           "VIARULE S_via GENERATE LAYER M1 ; ENCLOSURE 0.01 0.02 ; LAYER M2 ; ENCLOSURE 0.03 0.04 ; "
           "LAYER CUT12 ; RECT -0.05 -0.05 0.05 0.05 ; SPACING 0.3 BY 0.3 ; END S_via\n"
           "VIA S LAYER M1 ; RECT 0 0 0.1 0.1 ; " +
           cutAndMetals + "END S\n",
       error(50038, "12-13",
             "VIA S_via: A via with the same name but different geometry already exists. This new definition was "
             "ignored."),
       sDef + "S_via standard M1 M2 cut 1 100x100 sp 200,200 enc 10,20 30,40 imp 0,0 0,0 off 0,0 0,0 org 0,0 1x1 "
              "marks nnnnnndddddddd\n",
       "S_via"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Refused vias are reported and reading goes on, so the run still ends with 0.
    EXPECT_EQ(runText(file(r.text)), 0u) << thrownText;
    EXPECT_EQ(printed(), r.printed);
    qnTech* tech = savedTech();
    EXPECT_EQ(viaDefs(tech), r.defs);
    // A via that was refused left no master behind, nor did a standard one.
    if (r.defs.empty() || std::string(r.noMaster) != "V") {
      // A refusal must come before the master is created, or be undone, because a design without a
      // definition would stay in the library.
      EXPECT_FALSE(qnDesign::exists(tech->getLib(), qnTechTest::nm(r.noMaster), qnTechTest::nm("via")));
    }
    // Holds for each row: where S is a standard definition it has no design of its own, and the
    // fixed via's shapes belong to S_via.
    EXPECT_FALSE(qnDesign::exists(tech->getLib(), qnTechTest::nm("S"), qnTechTest::nm("via")));
    removeLibs({"mylib"});
  }
}

// Read again without overwrite, a via is only compared with its definition:
// equal, nothing is written; different, 50038. With overwrite the master is
// written anew.
TEST_F(LefInViaTest, AViaReadAgainIsComparedWithItsMasterUnlessOverwriteRewritesIt) {
  const char* m2 = "LAYER CUT12 ; RECT 0 0 0.1 0.1 ; LAYER M2 ; RECT 0 0 0.1 0.1 ; ";
  // The same text is expected for each kind of difference, because the comparison reports only
  // that the geometry is not equal.
  const std::string differs =
      error(50038, "10-11",
            "VIA V: A via with the same name but different geometry already exists. This new definition was ignored.");
  // Two reads of the same library, where only the second one is judged.
  struct Row {
    const char* what;
    std::string first;
    std::string second;
    bool overwrite;
    std::string printed;  // by the second read
    std::string master;   // afterwards
  };
  // Shapes are compared by content, so neither the order of the layers nor the order of a box's
  // corners matters. Equal counts are not enough: two boxes 0 0 100 100 in the master pair with
  // one such box of the via, and 0 0 200 100 is left without a partner. An extra LAYER holding a
  // shape makes a difference as well.
  const Row rows[] = {
      {"equal: boxes high corner first, a polygon with a point on an edge",
       std::string("VIA V LAYER M1 ; RECT 0.1 0.1 0 0 ; POLYGON 0 0 0 0.1 0 0.2 0.2 0.2 0.2 0 ; ") + m2 + "END V\n",
       std::string("VIA V LAYER M1 ; RECT 0.1 0.1 0 0 ; POLYGON 0 0 0 0.1 0 0.2 0.2 0.2 0.2 0 ; ") + m2 + "END V\n",
       false, "", "R0 0 0 100 100; P0 0,0 0,200 200,200 200,0; R1 0 0 100 100; R2 0 0 100 100"},
      {"equal in another order of the LAYERs", std::string("VIA V LAYER M1 ; RECT 0 0 0.1 0.1 ; ") + m2 + "END V\n",
       "VIA V LAYER M2 ; RECT 0 0 0.1 0.1 ; LAYER CUT12 ; RECT 0 0 0.1 0.1 ; LAYER M1 ; RECT 0 0 0.1 0.1 ; END V\n",
       false, "", "R0 0 0 100 100; R1 0 0 100 100; R2 0 0 100 100"},
      {"one RECT changed", std::string("VIA V LAYER M1 ; RECT 0 0 0.1 0.1 ; ") + m2 + "END V\n",
       std::string("VIA V LAYER M1 ; RECT 0 0 0.1 0.2 ; ") + m2 + "END V\n", false, differs,
       "R0 0 0 100 100; R1 0 0 100 100; R2 0 0 100 100"},
      // The master lacks the zero-sized rectangle the via still counts.
      {"a zero-sized RECT", std::string("VIA V LAYER M1 ; RECT 0 0 0 0.1 ; RECT 0 0 0.1 0.1 ; ") + m2 + "END V\n",
       std::string("VIA V LAYER M1 ; RECT 0 0 0 0.1 ; RECT 0 0 0.1 0.1 ; ") + m2 + "END V\n", false, differs,
       "R0 0 0 100 100; R1 0 0 100 100; R2 0 0 100 100"},
      // Each LEF shape pairs with one shape of the master: a shape written
      // twice does not stand for a second, different one.
      {"a shape twice is not two shapes",
       std::string("VIA V LAYER M1 ; RECT 0 0 0.1 0.1 ; RECT 0 0 0.1 0.1 ; ") + m2 + "END V\n",
       std::string("VIA V LAYER M1 ; RECT 0 0 0.1 0.1 ; RECT 0 0 0.2 0.1 ; ") + m2 + "END V\n", false, differs,
       "R0 0 0 100 100; R0 0 0 100 100; R1 0 0 100 100; R2 0 0 100 100"},
      {"a shape on another layer", std::string("VIA V LAYER M1 ; RECT 0 0 0.1 0.1 ; ") + m2 + "END V\n",
       "VIA V LAYER M1 ; RECT 0 0 0.1 0.1 ; LAYER CUT12 ; RECT 0 0 0.1 0.1 ; LAYER M2 ; LAYER M3 ; "
       "RECT 0 0 0.1 0.1 ; END V\n",
       false, differs, "R0 0 0 100 100; R1 0 0 100 100; R2 0 0 100 100"},
      {"overwrite writes the master anew", std::string("VIA V LAYER M1 ; RECT 0 0 0.1 0.1 ; ") + m2 + "END V\n",
       std::string("VIA V LAYER M1 ; RECT 0 0 0.1 0.2 ; ") + m2 + "END V\n", true, "",
       "R0 0 0 100 200; R1 0 0 100 100; R2 0 0 100 100"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(runText(file(r.first)), 0u) << thrownText;
    // Drops the messages of the first read, such as the warning for a zero-sized box, so that the
    // later check sees those of the second read alone.
    printed();
    purgeAll();
    // The bytes of both files are kept because a rewrite with the same content could not be seen
    // from the printed definition.
    const std::string tech = qnTechTest::readFile("mylib/tech.db");
    const std::string master = qnTechTest::readFile("mylib/V/via/design.db");
    options.overwrite = r.overwrite;
    EXPECT_EQ(runText(file(r.second)), 0u) << thrownText;
    // Put back before the checks and the next row, which expects the plain comparison unless it
    // asks for something else.
    options.overwrite = 0;
    EXPECT_EQ(printed(), r.printed);
    // The definition must still lead to the same master in each row; only the shapes differ, and
    // only when overwriting.
    EXPECT_EQ(viaDefs(savedTech()), "V custom M1 M2 mylib/V/via type 12: " + r.master + "\n");
    purgeAll();
    // (With overwrite the frame writes the technology's header values again.)
    EXPECT_TRUE(r.overwrite || qnTechTest::readFile("mylib/tech.db") == tech);
    // The row with overwrite also changes a box, from 0.1 to 0.2 in height, so its file must
    // differ; in the other rows it must be identical.
    EXPECT_EQ(qnTechTest::readFile("mylib/V/via/design.db") == master, !r.overwrite);
    removeLibs({"mylib"});
  }
}

}  // namespace

namespace {

// M1 is not included, so that each row can put keywords such as DEFAULT or RESISTANCE before its
// first layer.
const char kCutAndMetals[] = "LAYER CUT12 ; RECT 0 0 0.1 0.1 ; LAYER M2 ; RECT 0 0 0.1 0.1 ; ";

// DEFAULT goes to the file's default vias; TOPOFSTACKONLY, RESISTANCE (times
// the via's cuts) and PROPERTY values to the definition.
TEST_F(LefInViaTest, TheValuesOfAFixedViaGoToItsDefinition) {
  // The fields split one statement by where its values go: the reader's list of default vias, the
  // definition's resistance and the definition's properties.
  struct Row {
    const char* what;
    std::string text;
    std::string printed;
    const char* defaults;  // the file's default vias
    const char* res;       // the resistance per cut, "" for none
    const char* props;
  };
  const std::string m1 = "LAYER M1 ; RECT 0 0 0.1 0.1 ; ";
  // The value in the file is multiplied by the cuts that are really made: 2 with four boxes gives
  // 8, as the fifth has no width, and 3 with a box and a polygon gives 6. Properties are handled
  // in order until one is undefined, so vstr is kept while vreal after nope is not.
  const Row rows[] = {
      // The reader takes TOPOFSTACKONLY below 5.6 only.
      {"DEFAULT and TOPOFSTACKONLY", "VERSION 5.5 ;\nVIA V DEFAULT TOPOFSTACKONLY " + m1 + kCutAndMetals + "END V\n",
       "", "V", "", "TOPOFSTACKONLY=true"},
      {"RESISTANCE times four cuts; a fifth of zero width is none",
       "VIA V RESISTANCE 2 ; " + m1 +
           "LAYER CUT12 ; RECT 0 0 0.1 0.1 ; RECT 0.2 0 0.3 0.1 ; RECT 0 0.2 0.1 0.3 ; RECT 0.2 0.2 0.3 0.3 ; "
           "RECT 0.4 0 0.4 0.1 ; LAYER M2 ; RECT 0 0 0.3 0.3 ; END V\n",
       kZeroSized, "", " res 8.000000", ""},
      {"a polygon on the cut layer is a cut",
       "VIA V RESISTANCE 3 ; " + m1 + "LAYER CUT12 ; RECT 0 0 0.1 0.1 ; POLYGON 0 0 0 0.1 0.1 0 ; " +
           "LAYER M2 ; RECT 0 0 0.1 0.1 ; END V\n",
       "", "", " res 6.000000", ""},
      {"PROPERTY values by their definitions",
       "VIA V " + m1 + kCutAndMetals + "PROPERTY vstr \"abc\" ; PROPERTY vreal 1.5 ; END V\n", "", "", "",
       "vstr=abc vreal=1.5"},
      {"an undefined PROPERTY: 50011, the definition stays",
       "VIA V " + m1 + kCutAndMetals + "PROPERTY vstr \"abc\" ; PROPERTY nope 1 ; PROPERTY vreal 1.5 ; END V\n",
       error(50011, "10-11",
             "PROPERTY nope: This property name was not defined. The property value was ignored. Verify that all "
             "properties are defined in the PROPERTYDEFINITIONS section."),
       "", "", "vstr=abc"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(runText(file(r.text)), 0u) << thrownText;
    EXPECT_EQ(printed(), r.printed);
    // Default vias are remembered by the reader for the file and are not part of the definition,
    // so they are read from it directly.
    EXPECT_EQ(topologies(in.defaultViaTopologies), r.defaults);
    const qnViaDef* def = qnViaDef::find(savedTech(), "V");
    // ASSERT instead of EXPECT, because the lines below dereference the definition.
    ASSERT_NE(def, nullptr);
    const std::string text = viaDef(def);
    // Cuts the text off at the master's path, leaving the name, the layers and the resistance; the
    // shapes are covered by the tests above.
    EXPECT_EQ(text.substr(0, text.find(" mylib/")), std::string("V custom M1 M2") + r.res);
    EXPECT_EQ(props(def), r.props);
    removeLibs({"mylib"});
  }
}

}  // namespace

namespace {

// A definition of a referenced or read-only technology is compared, never
// written: not its master, not its values; a new via in a read-only
// technology is refused before any master is made.
TEST_F(LefInViaTest, ADefinitionThatMayNotChangeIsOnlyCompared) {
  enum Where { cReferenced, cReadOnly };
  struct Row {
    const char* what;
    Where where;
    bool overwrite;
    const char* via;  // line 3
    std::string printed;
    const char* made;  // definitions of the file's technology afterwards
  };
  const char* next =
      "VIA W LAYER M1 ; RECT 0 0 0.1 0.1 ; LAYER CUT12 ; RECT 0 0 0.1 0.1 ; LAYER M2 ; RECT 0 0 0.1 0.1 ; END W\n";
  // In the referenced rows W is made in the file's own technology even after an error on V. In the
  // read-only row V matches and passes silently, while W would need a new definition and is
  // refused with 50110. Overwrite gives no right to change either kind of technology.
  const Row rows[] = {
      {"a referenced RESISTANCE: 50216, reading goes on", cReferenced, false,
       "VIA V RESISTANCE 2 ; LAYER M1 ; RECT 0 0 0.1 0.1 ; LAYER CUT12 ; RECT 0 0 0.1 0.1 ; LAYER M2 ; "
       "RECT 0 0 0.1 0.1 ; END V\n",
       "ERROR: (QNLEFDEF-50216): t.lef(2-3) : VIA V: Cannot change the via RESISTANCE parameter because it stored in "
       "the reference technology database 'R' which cannot be updated.\n",
       "W"},
      {"referenced, overwrite, other shapes: 50038", cReferenced, true,
       "VIA V LAYER M1 ; RECT 0 0 0.2 0.1 ; LAYER CUT12 ; RECT 0 0 0.1 0.1 ; LAYER M2 ; RECT 0 0 0.1 0.1 ; END V\n",
       "ERROR: (QNLEFDEF-50038): t.lef(2-3) : VIA V: A via with the same name but different geometry already exists. "
       "This new definition was ignored.\n",
       "W"},
      {"referenced, overwrite, equal: used as it is", cReferenced, true,
       "VIA V LAYER M1 ; RECT 0 0 0.1 0.1 ; LAYER CUT12 ; RECT 0 0 0.1 0.1 ; LAYER M2 ; RECT 0 0 0.1 0.1 ; END V\n", "",
       "W"},
      {"read-only, overwrite, equal: used as it is", cReadOnly, true,
       "VIA V LAYER M1 ; RECT 0 0 0.1 0.1 ; LAYER CUT12 ; RECT 0 0 0.1 0.1 ; LAYER M2 ; RECT 0 0 0.1 0.1 ; END V\n",
       "ERROR: (QNLEFDEF-50110): t.lef(3-4) : VIA W does not match the referenced technology database: 'T'. Cannot "
       "modify a read-only technology database. Technology information was ignored. Ensure the technology data in "
       "the LEF file matches the existing technology database.\n",
       ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const char* owner = r.where == cReferenced ? "R" : "T";
    // V gets one box of 100 by 100 on each of its three layers and a resistance of 1, so a row can
    // match the shapes or differ in exactly one respect.
    savedLib(owner, [](qnTech* t) {
      viaLayers(t);
      customVia(t, "V", 0, 2, {{0, 0, 0, 100, 100}, {1, 0, 0, 100, 100}, {2, 0, 0, 100, 100}})->setResistancePerCut(1);
    });
    const std::string master = qnTechTest::readFile(std::string(owner) + "/V/via/design.db");
    // The same library R or T plays a different part: a reference of mylib's technology, or the
    // technology that mylib itself uses.
    if (r.where == cReferenced)
      options.techRefs.append(qnTechTest::nm("R"));
    else
      options.techLibName = qnTechTest::nm("T");
    options.overwrite = r.overwrite;
    EXPECT_EQ(runText(std::string("VERSION 5.8 ;\nUNITS DATABASE MICRONS 1000 ; END UNITS\n") + r.via + next +
                      "END LIBRARY\n"),
              0u)
        << thrownText;
    options.techRefs = qnArray<qnScalarName>();
    options.techLibName = qnScalarName();
    options.overwrite = 0;
    EXPECT_EQ(printed(), r.printed);
    // With a reference the file has a technology of its own in mylib. In the read-only case there
    // is none, so T is examined.
    qnTech* tech = savedTech(r.where == cReferenced ? "mylib" : "T");
    std::string made;
    qnIter<qnViaDef> defs(tech->getViaDefs(1));
    while (const qnViaDef* d = defs.getNext()) made += qnTechTest::str(d->getName());
    // T already holds V, which therefore comes first; mylib must list W alone, since V is not
    // copied from the reference.
    EXPECT_EQ(made, r.where == cReferenced ? r.made : std::string("V") + r.made);
    // Even the statement with RESISTANCE 2 must leave 1 in place. In the referenced rows V is
    // found through mylib's technology.
    EXPECT_EQ(qnViaDef::find(tech, "V")->getResistancePerCut(), 1.0f);
    purgeAll();
    EXPECT_TRUE(qnTechTest::readFile(std::string(owner) + "/V/via/design.db") == master);
    // A master for W would have appeared in T, the library that holds the technology, so its
    // directory must not exist.
    EXPECT_FALSE(std::filesystem::exists("T/W")) << "a master for a refused via";
    removeLibs({"mylib", "R", "T"});
  }
}

}  // namespace

namespace {

// The rules' definitions: R12 on M1 and M2 with cut CUT12, R21 the same
// with M2 as its layer 1; ODD with a cut
// above both its metals; custom C with the standard C_rule (what a GENERATE
// rule named like a custom via makes); custom D alone; from data model 4 the
// variant G of R12 and EQ, whose parameters a row below gives.
void ruleDefs(qnTech* t) {
  // The layers come first since the definitions look them up by number: 0, 2 and 4 are the metals,
  // 1 and 3 the cuts between them.
  viaLayers(t);
  qnViaParam p;
  p.setCutLayer(1);
  qnStdViaDef* r12 = qnStdViaDef::create(t, "R12", qnLayer::find(t, 0u), qnLayer::find(t, 2u), p);
  // The layers are passed in reverse, so a via whose bottom is M1 has it as layer 2 here, and its
  // bottom values must end up there.
  qnStdViaDef::create(t, "R21", qnLayer::find(t, 2u), qnLayer::find(t, 0u), p);
  qnStdViaDef::create(t, "C_rule", qnLayer::find(t, 0u), qnLayer::find(t, 2u), p);
  customVia(t, "C", 0, 2, {{1, 0, 0, 10, 10}});
  customVia(t, "D", 0, 2, {{1, 0, 0, 10, 10}});
  qnViaParam odd;
  odd.setCutLayer(3);
  qnStdViaDef::create(t, "ODD", qnLayer::find(t, 0u), qnLayer::find(t, 2u), odd);
  // Occupies the name G, which the vias under test also use; a new variant then has to become G_0.
  qnStdViaVariant::create(t, "G", r12, p);
  // These are the values that the plain R12 statement below gives. Rows and columns are set
  // explicitly although they are 1, while offsets and origin stay at their defaults, so the marks
  // tell this variant from a newly made one.
  qnViaParam eq = p;
  eq.setCutWidth(100);
  eq.setCutHeight(120);
  eq.setCutSpacing(qnVector(200, 220));
  eq.setLayer1Enc(qnVector(10, 20));
  eq.setLayer2Enc(qnVector(30, 40));
  eq.setCutColumns(1);
  eq.setCutRows(1);
  qnStdViaVariant::create(t, "EQ", r12, eq);
}

// A VIA with VIARULE: the rule's definition with the LEF parameters (bottom
// and top values following the definition's layer order), recorded for the
// pass below data model 4, a standard via variant from data model 4.
TEST_F(LefInViaTest, AViaOfARuleIsTheRulesDefinitionWithTheViasParameters) {
  const std::string rule =
      "VIARULE R12 ; CUTSIZE 0.1 0.12 ; LAYERS M1 CUT12 M2 ; CUTSPACING 0.2 0.22 ; "
      "ENCLOSURE 0.01 0.02 0.03 0.04 ; ";
  // Same values as above, but for R21: M1 is now layer 2, so the top's 30,40 becomes the first
  // enclosure and the bottom's 10,20 the second.
  const std::string swapped =
      "VIARULE R21 ; CUTSIZE 0.1 0.12 ; LAYERS M1 CUT12 M2 ; CUTSPACING 0.2 0.22 ; "
      "ENCLOSURE 0.01 0.02 0.03 0.04 ; ";
  // CUTSPACING of a via is already the gap between cuts, so 0.2 and 0.22 become 200 and 220
  // without subtracting the cut size, unlike SPACING in a rule. All marks are n, because the
  // reader sets each parameter even where the file gives none.
  const std::string plain =
      "cut 1 100x120 sp 200,220 enc 10,20 30,40 imp 0,0 0,0 off 0,0 0,0 org 0,0 1x1 marks "
      "nnnnnnnnnnnnnn";
  auto refused = [](unsigned id, const std::string& text) { return error(id, "2-3", text); };
  // Each via is called G, so one lookup in the script serves all rows.
  struct Row {
    const char* what;
    unsigned dataModel;
    std::string via;  // the statement's text after "VIA G "
    std::string printed;
    std::string result;  // "[<variant> of ]<definition> <parameters>", or "none"
    const char* defaults = "";
  };
  // PATTERN 1_F_1_A on 2 rows of 4 columns reads as one row 1111 and one row 1010, joined to
  // 11111010. 2_F describes only two of three rows and is refused. Layers are checked against the
  // definition first, with 50209, and then for the cut lying between bottom and top, with 50210.
  // Parameters are matched by value, not by marks, which is how EQ is found.
  const Row rows[] = {
      {"LAYERS in the definition's order, OFFSET", 3, rule + "OFFSET 0.001 0.002 0.003 0.004 ; ", "",
       "R12 cut 1 100x120 sp 200,220 enc 10,20 30,40 imp 0,0 0,0 off 1,2 3,4 org 0,0 1x1 marks nnnnnnnnnnnnnn"},
      {"bottom and top the definition's layers 2 and 1: enclosures and offsets follow", 3,
       swapped + "OFFSET 0.001 0.002 0.003 0.004 ; ", "",
       "R21 cut 1 100x120 sp 200,220 enc 30,40 10,20 imp 0,0 0,0 off 3,4 1,2 org 0,0 1x1 marks nnnnnnnnnnnnnn"},
      {"ROWCOL and ORIGIN", 3, rule + "ROWCOL 2 3 ; ORIGIN 0.1 0.2 ; ", "",
       "R12 cut 1 100x120 sp 200,220 enc 10,20 30,40 imp 0,0 0,0 off 0,0 0,0 org 100,200 2x3 marks nnnnnnnnnnnnnn"},
      {"PATTERN", 3, rule + "ROWCOL 2 4 ; PATTERN 1_F_1_A ; ", "",
       "R12 cut 1 100x120 sp 200,220 enc 10,20 30,40 imp 0,0 0,0 off 0,0 0,0 org 0,0 2x4 marks nnnnnnnnnnnnnn "
       "pattern 11111010"},
      {"a PATTERN short of rows: 50046", 3, rule + "ROWCOL 3 4 ; PATTERN 2_F ; ",
       refused(50046,
               "VIA G: There was an error in the cut pattern definition. This via was ignored. Ensure that "
               "the vias are correctly defined."),
       "none"},
      {"DEFAULT is not recorded below data model 4", 3, "DEFAULT " + rule, "", "R12 " + plain},
      {"no definition of the rule: 50051", 3,
       "VIARULE NOPE ; CUTSIZE 0.1 0.1 ; LAYERS M1 CUT12 M2 ; "
       "CUTSPACING 0.2 0.2 ; ENCLOSURE 0 0 0 0 ; ",
       refused(50051,
               "VIARULE NOPE: The via G was not found. This via was ignored. Ensure that the vias used in a "
               "via rule are defined in the technology database."),
       "none"},
      {"other layers than the definition's: 50209", 3,
       "VIARULE R12 ; CUTSIZE 0.1 0.1 ; LAYERS M2 CUT23 M3 ; CUTSPACING 0.2 0.2 ; ENCLOSURE 0 0 0 0 ; ",
       refused(50209,
               "VIA G: Ignoring the VIA statement because the statement, VIARULE 'R12' LAYERS, does not "
               "correspond to existing via definition layers."),
       "none"},
      {"the bottom layer above the cut: 50210", 3,
       "VIARULE R12 ; CUTSIZE 0.1 0.1 ; LAYERS M2 CUT12 M1 ; CUTSPACING 0.2 0.2 ; ENCLOSURE 0 0 0 0 ; ",
       refused(50210,
               "VIA G: Ignoring the VIA statement because the statement cut layer, VIARULE 'R12' LAYERS, does "
               "not lie between the bottom and top layers."),
       "none"},
      {"a cut outside the metals: 50210", 3,
       "VIARULE ODD ; CUTSIZE 0.1 0.1 ; LAYERS M1 CUT23 M2 ; CUTSPACING 0.2 0.2 ; ENCLOSURE 0 0 0 0 ; ",
       refused(50210,
               "VIA G: Ignoring the VIA statement because the statement cut layer, VIARULE 'ODD' LAYERS, does "
               "not lie between the bottom and top layers."),
       "none"},
      {"a custom definition of the rule's name: name_rule", 3,
       "VIARULE C ; CUTSIZE 0.1 0.12 ; LAYERS M1 CUT12 M2 ; CUTSPACING 0.2 0.22 ; ENCLOSURE 0.01 0.02 0.03 0.04 ; ", "",
       "C_rule " + plain},
      {"a custom definition without name_rule: 50051", 3,
       "VIARULE D ; CUTSIZE 0.1 0.12 ; LAYERS M1 CUT12 M2 ; CUTSPACING 0.2 0.22 ; ENCLOSURE 0.01 0.02 0.03 0.04 ; ",
       refused(50051,
               "VIARULE D: The via G was not found. This via was ignored. Ensure that the vias used in a via "
               "rule are defined in the technology database."),
       "none"},
      {"data model 4: a variant, G taken: G_0", 4, "DEFAULT " + rule + "ROWCOL 2 1 ; ", "",
       "G_0 of R12 cut 1 100x120 sp 200,220 enc 10,20 30,40 imp 0,0 0,0 off 0,0 0,0 org 0,0 2x1 marks "
       "nnnnnnnnnnnnnn",
       "G_0"},
      // The variant keeps the parameters it was made with, marks and all.
      {"data model 4: the variant of equal parameters", 4, rule, "",
       "EQ of R12 cut 1 100x120 sp 200,220 enc 10,20 30,40 imp 0,0 0,0 off 0,0 0,0 org 0,0 1x1 marks "
       "nnnnnndddddnnd"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    savedLib("mylib", ruleDefs);
    options.dataModel = r.dataModel;
    // Neither a result nor "none", so a script that did not run cannot pass for a refused via.
    std::string result = "unread";
    in.script = [&](TestLefIn& i) {
      qnViaParam params;
      // Fills params along with returning the rule's definition; null means that no usable via G
      // was recorded.
      const qnStdViaDef* def = i.getGenVia("G", params);
      // The overload without parameters returns the variant. It is null below data model 4, where
      // the via is known only by its definition and parameters.
      const qnViaVariant* variant = i.getGenVia("G");
      result = def ? (variant ? qnTechTest::str(variant->getName()) + " of " : std::string()) +
                         qnTechTest::str(def->getName()) + " " + qnTechTest::viaParams(params)
                   : "none";
    };
    EXPECT_EQ(
        runText("VERSION 5.8 ;\nUNITS DATABASE MICRONS 1000 ; END UNITS\nVIA G " + r.via + "END G\nEND LIBRARY\n"), 0u)
        << thrownText;
    EXPECT_EQ(printed(), r.printed);
    EXPECT_EQ(result, r.result);
    // DEFAULT on a generated via has an effect only from data model 4, and then under the name of
    // the variant made, G_0, not the name in the file.
    EXPECT_EQ(topologies(in.defaultViaTopologies), r.defaults);
    // The script refers to this round's local result, so it must not stay set once that string is
    // gone.
    in.script = nullptr;
    removeLibs({"mylib"});
  }
  // Later tests expect 5, and this fixture does not reset the option.
  options.dataModel = 5;
}

}  // namespace

namespace {

// What the non-default rule import reads: parse answers 1 when the topology
// names the via's definition or variant; 0 leaves the last one in place.
TEST_F(LefInViaTest, ParseAnswersWhetherTheTopologyNamesTheVia) {
  for (unsigned dataModel : {3u, 4u}) {
    SCOPED_TRACE(dataModel);
    savedLib("mylib", ruleDefs);
    options.dataModel = dataModel;
    std::string seen;
    in.script = [&](TestLefIn& i) {
      // One helper reads all three vias, so a topology left over from an earlier one can be seen
      // after a parse that answers 0.
      LefInVia* helper = i.getLefInVia();
      // The topology is printed even when the answer is 0, because that is the case in which a
      // caller could take the old name for the new via's.
      auto read = [&](LefDefParser::lefiVia& via) {
        const int result = helper->parse(&via);
        const qnViaTopology& t = helper->getTopology();
        seen += std::to_string(result) + " " + t.getType().getName() + " " + qnTechTest::str(t.getName()) + "; ";
      };
      LefDefParser::lefiVia fixed;
      fixed.setName("V", 0);
      for (const char* layer : {"M1", "CUT12", "M2"}) {
        fixed.addLayer(layer);
        fixed.addRectToLayer(0, 0, 0, 0.1, 0.1);
      }
      read(fixed);
      // In data model 3 this via is recorded without a definition or variant for a topology to
      // name, so the answer is 0 and V stays. In data model 4 the variant N is made at once and
      // the answer is 1.
      LefDefParser::lefiVia generated;
      generated.setName("N", 0);
      generated.setViaRule("R12", 0.1, 0.1, "M1", "CUT12", "M2", 0.2, 0.2, 0, 0, 0, 0);
      read(generated);
      // M2 CUT23 M3 are not the layers of R12, so both data models refuse this via and keep what
      // came before.
      LefDefParser::lefiVia wrong;
      wrong.setName("W", 0);
      wrong.setViaRule("R12", 0.1, 0.1, "M2", "CUT23", "M3", 0.2, 0.2, 0, 0, 0, 0);
      read(wrong);
    };
    // The text has no VIA statements, so all vias come from the script.
    EXPECT_EQ(runText("VERSION 5.8 ;\nUNITS DATABASE MICRONS 1000 ; END UNITS\nEND LIBRARY\n"), 0u) << thrownText;
    EXPECT_EQ(seen, dataModel == 3 ? "1 viaDef V; 0 viaDef V; 0 viaDef V; "
                                   : "1 viaDef V; 1 stdViaVariant N; 0 stdViaVariant N; ");
    EXPECT_EQ(printed(), error(50209, "2-4",
                               "VIA W: Ignoring the VIA statement because the statement, VIARULE 'R12' LAYERS, does "
                               "not correspond to existing via definition layers."));
    in.script = nullptr;
    removeLibs({"mylib"});
  }
  options.dataModel = 5;
}

}  // namespace
