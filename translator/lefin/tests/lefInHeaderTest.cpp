// The header statements: what each stores in the technology (legacy values,
// grid, clearance measure) or the library, and the exact messages.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "lefInTestSupport.h"
#include "lefiUnits.hpp"
#include "qnLibMgr.h"

using namespace qnLefDef;
using namespace Quillon_4;
using lefInTest::TestLefIn;

namespace {

// Adds to the shared fixture a way to prepare legacy values in a saved technology and a way to
// read back, as text, whatever a row names.
class LefInHeaderTest : public lefInTest::LefInFixture {
 protected:
  static void legacyString(qnTech* tech, const char* name, const char* value) {
    // Legacy values are string properties inside one hierarchical property of the technology. It
    // is made on the first call and used again on the next, so a technology can be given several
    // values, as "R" is below.
    qnProp* store = qnProp::find(tech, "LEF Legacy");
    if (!store) store = qnHierProp::create(tech, "LEF Legacy");
    qnStringProp::create(store, name, value);
  }
  // What a row looks at afterwards: a legacy value, "grid", "clearance" or
  // "libprop p" (the library's property p).
  static std::string probe(const qnTech* tech, const char* what) {
    const std::string w = what;
    // The argument 1 limits the question to the technology's own grid; a grid that comes from a
    // referenced technology reads as "none".
    if (w == "grid")
      return tech->isDefaultManufacturingGridSet(1) ? std::to_string(tech->getDefaultManufacturingGrid()) : "none";
    if (w == "clearance") return tech->getClearanceMeasure().getName();
    // Library properties are kept in the library's data object, which may not exist. A missing
    // object and a missing property both read as "none".
    if (w.rfind("libprop ", 0) == 0) {
      qnDMData* data = qnDMData::exists(tech->getLib()) ? qnDMData::open(tech->getLib(), 'r') : nullptr;
      const qnProp* p = data ? qnProp::find(data, w.substr(8).c_str()) : nullptr;
      qnString text;
      if (p) p->getValue(text);
      // The text is copied out before the close, because the property belongs to the data object.
      // After this, p merely tells whether it was found.
      if (data) data->close();
      return p ? qnTechTest::str(text) : "none";
    }
    return legacy(tech, what);
  }
};

// Lines 1 and 2 hold VERSION and UNITS; the statements of a row start on line 3.
std::string lef(const std::string& body) {
  // Messages give a range of lines that ends at the statement's own, so the first statement of a
  // body is reported at (2-3) and a second one at (3-4).
  return "VERSION 5.5 ;\nUNITS DATABASE MICRONS 1000 ; END UNITS\n" + body + "END LIBRARY\n";
}

// Fills a property entry as the reader does: kind and name are the reader's
// constant words; type 'I', 'R', 'S' or 'Q' (text "x"); no number when NaN.
void fillEntry(LefDefParser::lefiProp& prop, const char* kind, const char* name, char type, double number,
               bool range, double left, double right) {
  // Tests use one entry for many rows, so the type, range and number of the previous row have to
  // go first. A letter outside the four leaves the entry without a type, which the 'B' row further
  // down relies on.
  prop.clear();
  prop.setPropType(kind, name);
  if (type == 'I') prop.setPropInteger();
  if (type == 'R') prop.setPropReal();
  if (type == 'S') prop.setPropString();
  if (type == 'Q') prop.setPropQString("x");
  if (range) prop.setRange(left, right);
  // NaN is unequal even to itself, so the mark for "no number" needs isnan and not a comparison.
  if (!std::isnan(number)) prop.setNumber(number);
}

enum Start {
  cNewLib,      // a new library and technology
  cOverwrite,   // the same with overwrite on
  cReadOnly,    // the technology of the library "T" (grid 7), read-only
  cReferenced,  // a new technology referencing "R", which holds BUSCHAR "<>" and DIVIDER ":"
};

// Each row runs one body against one starting state, then compares the complete printed text and
// one value read from the saved technology. Comparing the whole text means that a row expecting no
// message also fails on an unexpected one.
TEST_F(LefInHeaderTest, HeaderStatementsStoreTheirValuesWithTheExactMessages) {
  struct Row {
    const char* what;
    Start start;
    const char* body;
    const char* probe;
    const char* value;
    const char* printed;
  };
  // Rules behind the rows: a second BUSBITCHARS keeps the first value and warns unless overwrite
  // is on, while a second DIVIDERCHAR replaces silently and the default "/" removes the stored
  // value. A value that differs from a referenced technology's is used for the file but not
  // stored. Units lose their fraction, so 1.9 becomes 1. The grid is scaled by 1000 units per
  // micron: 0.005 gives 5, while 1e7 gives 1e10, above the int limit of 2147483647, and is
  // refused, leaving the 1 of a new technology.
  const Row rows[] = {
      // BUSBITCHARS
      {"default bus characters store nothing", cNewLib, "BUSBITCHARS \"[]\" ;\n", "BUSCHAR", "none", ""},
      {"other bus characters are stored", cNewLib, "BUSBITCHARS \"<>\" ;\n", "BUSCHAR", "<>", ""},
      {"a later default conflicts and the first stays", cNewLib, "BUSBITCHARS \"<>\" ;\nBUSBITCHARS \"[]\" ;\n",
       "BUSCHAR", "<>",
       "WARNING: (QNLEFDEF-50121): t.lef(3-4) : Legacy Prop : The BUSCHAR attribute has a value of [], which "
       "conflicts with the existing value of <> in the tech in library mylib. The new value was ignored.\n"},
      {"overwrite replaces", cOverwrite, "BUSBITCHARS \"<>\" ;\nBUSBITCHARS \"[]\" ;\n", "BUSCHAR", "[]", ""},
      {"one character is refused", cNewLib, "BUSBITCHARS \"[\" ;\n", "BUSCHAR", "none",
       "ERROR: (QNLEFDEF-50013): t.lef(2-3) : BUSBITCHARS \"[\": These are not valid bus characters. The bus "
       "characters defaulted to \"[ ]\". Verify that all bus names use the correct syntax.\n"},
      {"a referenced technology's other value is not saved", cReferenced, "BUSBITCHARS \"{}\" ;\n", "BUSCHAR", "none",
       "WARNING: (QNLEFDEF-50219): t.lef(2-3) : BUSBITCHARS \"{}\": The statement value is different from saved in "
       "reference technology database 'R' which cannot be updated. The value will be used for current LEF file "
       "parsing but not will be saved.\n"},
      {"the referenced technology's own value is taken silently", cReferenced, "BUSBITCHARS \"<>\" ;\n", "BUSCHAR",
       "none", ""},
      // DIVIDERCHAR
      {"a divider is stored", cNewLib, "DIVIDERCHAR \":\" ;\n", "DIVIDER", ":", ""},
      {"the default divider removes it silently", cNewLib, "DIVIDERCHAR \":\" ;\nDIVIDERCHAR \"/\" ;\n", "DIVIDER",
       "none", ""},
      {"another divider replaces it silently", cNewLib, "DIVIDERCHAR \":\" ;\nDIVIDERCHAR \"|\" ;\n", "DIVIDER", "|",
       ""},
      {"two characters are refused", cNewLib, "DIVIDERCHAR \"//\" ;\n", "DIVIDER", "none",
       "ERROR: (QNLEFDEF-50014): t.lef(2-3) : DIVIDERCHAR \"//\": This is not a valid hierarchy character. The "
       "hierarchy character defaulted to \"/\". Verify that all hierarchical names use the correct syntax.\n"},
      {"a referenced divider differs", cReferenced, "DIVIDERCHAR \"|\" ;\n", "DIVIDER", "none",
       "WARNING: (QNLEFDEF-50219): t.lef(2-3) : DIVIDERCHAR \"|\": The statement value is different from saved in "
       "reference technology database 'R' which cannot be updated. The value will be used for current LEF file "
       "parsing but not will be saved.\n"},
      // NAMESCASESENSITIVE, NOWIREEXTENSIONATPIN
      {"case-insensitive names are refused", cNewLib, "NAMESCASESENSITIVE OFF ;\n", "BUSCHAR", "none",
       "ERROR: (QNLEFDEF-50012): t.lef(2-3) : NAMECASESENSITIVE OFF: Quillon only supports case sensitive names. The "
       "translation was case sensitive. Verify that the name case used in LEF matches the name case used in DEF.\n"},
      {"NOWIREEXTENSIONATPIN ON", cNewLib, "NOWIREEXTENSIONATPIN ON ;\n", "NOWIREEXTENSIONATPIN", "true", ""},
      {"NOWIREEXTENSIONATPIN OFF", cNewLib, "NOWIREEXTENSIONATPIN OFF ;\n", "NOWIREEXTENSIONATPIN", "false", ""},
      // UNITS
      {"time units", cNewLib, "UNITS TIME NANOSECONDS 100 ; END UNITS\n", "TIME_UNIT", "100", ""},
      {"units are truncated", cNewLib, "UNITS CAPACITANCE PICOFARADS 1.9 ; END UNITS\n", "CAPACITANCE_UNIT", "1", ""},
      {"frequency units", cNewLib, "UNITS FREQUENCY MEGAHERTZ 10 ; END UNITS\n", "FREQUENCY_UNIT", "10", ""},
      // MANUFACTURINGGRID, CLEARANCEMEASURE
      {"the grid in database units", cNewLib, "MANUFACTURINGGRID 0.005 ;\n", "grid", "5", ""},
      {"a new technology gets grid 1", cNewLib, "", "grid", "1", ""},
      {"a read-only technology keeps its grid", cReadOnly, "MANUFACTURINGGRID 0.005 ;\n", "grid", "7", ""},
      {"a grid beyond int is refused", cNewLib, "MANUFACTURINGGRID 1e7 ;\n", "grid", "1",
       "ERROR: (QNLEFDEF-101): t.lef(2-3) : Invalid argument: MANUFACTURINGGRID 1e+07.\n"},
      {"MAXXY", cNewLib, "CLEARANCEMEASURE MAXXY ;\n", "clearance", "maxXY", ""},
      {"EUCLIDEAN", cNewLib, "CLEARANCEMEASURE EUCLIDEAN ;\n", "clearance", "euclidean", ""},
      {"a read-only technology keeps its measure", cReadOnly, "CLEARANCEMEASURE MAXXY ;\n", "clearance", "euclidean",
       ""},
      // USEMINSPACING
      {"PIN ON", cNewLib, "USEMINSPACING PIN ON ;\n", "USEMINSPACING PIN", "true", ""},
      {"OBS OFF", cNewLib, "USEMINSPACING OBS OFF ;\n", "USEMINSPACING OBS", "false", ""},
      {"OBS defaults to ON", cNewLib, "", "USEMINSPACING OBS", "true", ""},
      {"read-only OBS ON stores nothing", cReadOnly, "USEMINSPACING OBS ON ;\n", "USEMINSPACING OBS", "none", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // The options belong to the fixture and last over the loop, so every one that a row may change
    // is set back here.
    options.overwrite = r.start == cOverwrite;
    options.techLibName = qnScalarName();
    options.techRefs = qnArray<qnScalarName>();
    const char* techLib = "mylib";
    if (r.start == cReadOnly) {
      savedLib("T", [](qnTech* t) {
        t->setDefaultManufacturingGrid(7);
        // The same 1000 units per micron that lef() writes, so the UNITS statement agrees with the
        // technology, which cannot be changed.
        t->setDBUPerUU(qnTechTest::maskLayout(), 1000);
      });
      options.techLibName = qnTechTest::nm("T");
      techLib = "T";
    } else if (r.start == cReferenced) {
      // The stored values are put in "R", while the probe looks at "mylib". An expected "none"
      // thus shows that nothing was copied from the referenced technology.
      savedLib("R", [](qnTech* t) {
        legacyString(t, "BUSCHAR", "<>");
        legacyString(t, "DIVIDER", ":");
      });
      options.techRefs.append(qnTechTest::nm("R"));
    }
    EXPECT_EQ(runText(lef(r.body)), 0u) << thrownText;
    EXPECT_EQ(printed(), r.printed);
    EXPECT_EQ(probe(savedTech(techLib), r.probe), r.value);
    // Seen also where nothing was stored.
    EXPECT_EQ(in.useMinSpacingObsSeen, std::string(r.body).find("USEMINSPACING OBS") != std::string::npos);
    // Removes whichever of the three libraries the row made; a library left behind would turn the
    // next new technology into an existing one.
    removeLibs({"mylib", "T", "R"});
  }
}

// The technology of a file by the options and what exists: which one, its
// mode, attachment, grid, legacy store and overlap layer.
TEST_F(LefInHeaderTest, TheTechnologyIsSetUpByReferencesTechnologyLibraryOrOwn) {
  // Names the state before the run. The switch below builds that state, and the two values with a
  // new technology library or none at all need no preparation.
  enum Kind { cNone, cOwn, cOwnOverwrite, cAttachedToT, cTechLibT, cTechLibNew, cTechLibIsLib, cRefGrid, cRefNoGrid,
              cOwnOddLegacy, cOwnOverlap };
  struct Row {
    const char* what;
    Kind kind;
    // The message number that ends the run, or 0 when it completes.
    unsigned thrown;
    const char* seen;  // "<tech library> <mode> grid=<local grid> attached=<name> overlap=<name> legacy=<0|1>"
    std::string printed;
  };
  // Builds the warning about a store of the wrong type. Only the line part varies, as the same
  // warning comes once for each look-up.
  auto oddStore = [](const char* lines) {
    return std::string("WARNING: (QNLEFDEF-50120): t.lef(") + lines +
           ") : Invalid Type for : LEF Legacy. The property type specified in tech is incorrect. The type must be : "
           "qncHierPropType instead of : qncStringPropType. Correct the property type in the database.\n";
  };
  // Modes are w for a technology created by the run, a for one opened to append and r for
  // read-only. An existing technology without a grid gets the grid 1 with overwrite and stays
  // unset without it. A new one gets 1 unless a technology it references has a grid, so the two
  // reference rows differ in just that.
  const Row rows[] = {
      {"no technology: created", cNone, 0, "mylib w grid=1 attached= overlap= legacy=0", ""},
      {"own: appended", cOwn, 0, "mylib a grid=none attached= overlap= legacy=1", ""},
      {"own with overwrite: the grid set", cOwnOverwrite, 0, "mylib a grid=1 attached= overlap= legacy=1", ""},
      {"attached earlier: read-only", cAttachedToT, 0, "T r grid=none attached=T overlap= legacy=0", ""},
      {"technology library: read-only and attached", cTechLibT, 0, "T r grid=none attached=T overlap= legacy=0", ""},
      {"new technology library: created and attached", cTechLibNew, 0, "T w grid=1 attached=T overlap= legacy=0",
       ""},
      {"technology library at the library's path", cTechLibIsLib, 50182, "", ""},
      {"a grid in the graph", cRefGrid, 0, "mylib w grid=none attached= overlap= legacy=0", ""},
      {"no grid in the graph", cRefNoGrid, 0, "mylib w grid=1 attached= overlap= legacy=0", ""},
      // Warned by the set-up and by each look-up of a value; the default of
      // USEMINSPACING OBS is refused at the end, the file still saved.
      {"a legacy store of another type", cOwnOddLegacy, 0, "mylib a grid=none attached= overlap= legacy=0",
       oddStore("0") + oddStore("0") + oddStore("2-4") + oddStore("2-4") +
           "ERROR: (QNLEFDEF-105): t.lef(2-4) : A property named LEF Legacy already exists on this object.\n"},
      {"the overlap layer read back", cOwnOverlap, 0, "mylib a grid=none attached= overlap=OVL legacy=1", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    options.overwrite = r.kind == cOwnOverwrite;
    options.techLibName = qnScalarName();
    options.techRefs = qnArray<qnScalarName>();
    switch (r.kind) {
      case cNone:
      case cTechLibNew:
        break;
      case cOwn:
      case cOwnOverwrite:
      case cOwnOverlap:
        // Saves the store itself along with the value in it, which is why these rows expect
        // legacy=1.
        savedLib("mylib", [&](qnTech* t) { legacyString(t, "OVERLAPLAYER", r.kind == cOwnOverlap ? "OVL" : ""); });
        break;
      case cOwnOddLegacy:
        // A plain string property takes the name that the hierarchical store needs. The set-up
        // then cannot use it, and a store of the right type cannot be made under the same name
        // either.
        savedLib("mylib", [](qnTech* t) { qnStringProp::create(t, "LEF Legacy", "x"); });
        break;
      case cAttachedToT:
      case cTechLibT:
        savedLib("T", [](qnTech*) {});
        // In this row the library exists already and is attached to "T", with no technology
        // library in the options. The row with cTechLibT names "T" in the options and leaves the
        // attaching to the run.
        if (r.kind == cAttachedToT)
          qnUtil::LibMgr::create(qnTechTest::nm("mylib"), "", qnUtil::LibMgrOptions(), qnTechTest::nm("T"));
        break;
      case cTechLibIsLib:
        // The technology library is given the name of the library being written, which is refused
        // with 50182.
        options.techLibName = qnTechTest::nm("mylib");
        break;
      case cRefGrid:
      case cRefNoGrid:
        savedLib("R", [&](qnTech* t) {
          if (r.kind == cRefGrid) t->setDefaultManufacturingGrid(5);
        });
        options.techRefs.append(qnTechTest::nm("R"));
        break;
    }
    if (r.kind == cTechLibT || r.kind == cTechLibNew) options.techLibName = qnTechTest::nm("T");
    std::string seen;
    // Runs during the import, because the mode and the loaded legacy store belong to the open
    // technology and cannot be read from the saved one.
    in.script = [&](TestLefIn& i) {
      qnString techLib;
      i.tech->getLibName(qnNativeNS(), techLib);
      qnScalarName attached;
      qnTech::getAttachedTechLibName(i.lib, attached);
      seen = qnTechTest::str(techLib) + " " + i.tech->getMode() + " grid=" +
             (i.tech->isDefaultManufacturingGridSet(1) ? std::to_string(i.tech->getDefaultManufacturingGrid(1))
                                                       : std::string("none")) +
             " attached=" + qnTechTest::nativeText(attached) + " overlap=" + qnTechTest::str(i.overlapLayerName) +
             " legacy=" + (i.legacyProp ? "1" : "0");
      i.scriptLine = 0;
    };
    in.scriptLine = 0;
    EXPECT_EQ(runText("VERSION 5.8 ;\nUNITS DATABASE MICRONS 1000 ; END UNITS\nEND LIBRARY\n"), r.thrown)
        << thrownText;
    if (r.thrown) {
      // A refused set-up must close whatever it had opened, or the next row would find a
      // technology still in memory.
      EXPECT_EQ(qnTech::getOpenTechs().getCount(), 0u);
    }
    EXPECT_EQ(seen, r.seen);
    EXPECT_EQ(printed(), r.printed);
    removeLibs({"mylib", "R", "T"});
  }
}

// The label layer is chosen in a fixed order: a layer named "text" that exists wins, then a number
// from the layer map, then the smallest free number. The last row has both 9 in the technology and
// 60 in the map and must give 9.
TEST_F(LefInHeaderTest, ThePinLabelLayerIsFoundOrNumberedByTheMapOrTheSmallestFreeNumber) {
  struct Row {
    const char* what;
    bool existing;  // the technology has "text" as layer 9
    bool mapped;    // the layer map gives "text" 60
    unsigned number;
  };
  const Row rows[] = {
      {"smallest free number", false, false, 2},
      {"the map's number", false, true, 60},
      {"an existing layer", true, true, 9},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    savedLib("mylib", [&](qnTech* t) {
      // Equal to the UNITS of the text, and the source of the height expected below: one micron is
      // 2000 units.
      t->setDBUPerUU(qnTechTest::maskLayout(), 2000);
      // These two take the numbers 0 and 1, so the smallest free number is 2.
      qnPhysicalLayer::create(t, "M0", 0);
      qnPhysicalLayer::create(t, "M1", 1);
      if (r.existing) qnPhysicalLayer::create(t, "text", 9);
    });
    options.labelPins = 1;
    options.layerMap.clear();
    // The map outlives the row, which is why it is cleared before the entry is added.
    if (r.mapped) options.layerMap.insert("text", 60);
    EXPECT_EQ(runText("VERSION 5.8 ;\nUNITS DATABASE MICRONS 2000 ; END UNITS\nEND LIBRARY\n"), 0u) << thrownText;
    EXPECT_EQ(printed(), "");
    EXPECT_EQ(in.labelLayerNum, r.number);
    // A label height of 0 becomes one micron.
    EXPECT_EQ(in.labelTextHeight, 2000);
    // Looks in the saved technology, because the number kept by the reader does not show that the
    // layer itself was made and stored.
    const qnLayer* layer = qnLayer::find(savedTech(), "text");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getNumber(), r.number);
    removeLibs({"mylib"});
  }
}

// A read-only technology without the label layer gets none: one report for
// the run's files, which read on without labels; one that has it lends it.
TEST_F(LefInHeaderTest, AReadOnlyTechnologyWithoutTheLabelLayerReportsOnceAndTheRunGoesOn) {
  for (const bool hasLayer : {false, true}) {
    SCOPED_TRACE(hasLayer ? "has the layer" : "has no layer");
    savedLib("T", [&](qnTech* t) {
      t->setDBUPerUU(qnTechTest::maskLayout(), 2000);
      if (hasLayer) qnPhysicalLayer::create(t, "text", 7);
    });
    options.techLibName = qnTechTest::nm("T");
    options.labelPins = 1;
    const std::string body = "VERSION 5.8 ;\nUNITS DATABASE MICRONS 2000 ; END UNITS\nEND LIBRARY\n";
    write("a.lef", body);
    write("b.lef", body);
    // The reader is shared by both passes and its counter keeps growing, so the number is noted
    // here and the difference is checked.
    const int closes = in.closes;
    EXPECT_EQ(run({"a.lef", "b.lef"}), 0u) << thrownText;
    const std::string text = printed();
    const std::string report =
        "ERROR: (QNLEFDEF-50110): a.lef(0) : LAYER text does not match the referenced technology database: 'T'. "
        "Cannot modify a read-only technology database. Technology information was ignored. Ensure the technology "
        "data in the LEF file matches the existing technology database.\n";
    const std::size_t at = text.find(report);
    EXPECT_EQ(at != std::string::npos, !hasLayer) << text;
    // Searches on from the end of the first report, or from the start when there is none. Finding
    // nothing proves one report for two files in the first case and none in the second.
    EXPECT_EQ(text.find("QNLEFDEF-50110", at == std::string::npos ? 0 : at + report.size()), std::string::npos) << text;
    EXPECT_EQ(in.closes - closes, 2);  // both files were read
    // Without the layer the number stays at the value for "no number", by which the run goes on
    // without labels.
    EXPECT_EQ(in.labelLayerNum, hasLayer ? 7u : cNoNumber);
    EXPECT_EQ(qnLayer::find(savedTech("T"), "text") != nullptr, hasLayer);
    options.techLibName = qnScalarName();
    removeLibs({"mylib", "T"});
  }
}

// A number is free if no layer of the technology has it, no entry of the map claims it and it lies
// outside 128 to 255.
TEST_F(LefInHeaderTest, TheNextFreeLayerNumberSkipsTheReservedRangeAndTheMapsNumbers) {
  struct Row {
    unsigned layers;  // layers 0 .. layers-1 exist
    std::vector<unsigned> mapped;
    unsigned next;
  };
  // Examples: layers 0 and 1 with 3 and 2 in the map leave 4, whatever the order of the entries.
  // With 0 to 127 in use the search jumps to 256, and with 256 and 258 in the map it takes the gap
  // at 257.
  const Row rows[] = {
      {0, {}, 0}, {2, {}, 2}, {0, {0, 1}, 2}, {2, {3, 2}, 4}, {128, {}, 256}, {128, {256, 258}, 257},
  };
  // One technology serves the whole table, so the layers of the previous row are destroyed before
  // those of the next are made.
  qnTech* tech = newTech("mylib");
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.layers) + " layers, " + std::to_string(r.mapped.size()) + " mapped");
    qnIter<qnLayer> layers(tech->getLayers());
    while (qnLayer* l = layers.getNext()) l->destroy();
    for (unsigned n = 0; n < r.layers; ++n) qnPhysicalLayer::create(tech, ("L" + std::to_string(n)).c_str(), n);
    options.layerMap.clear();
    for (unsigned n : r.mapped) options.layerMap.insert(("X" + std::to_string(n)).c_str(), n);
    // A new reader that never runs a file. The search needs the options and the technology, so
    // these two are set by hand.
    TestLefIn fresh(out.adapter);
    fresh.options = &options;
    fresh.tech = tech;
    EXPECT_EQ(fresh.getNextFreeLayerNum(), r.next);
  }
}

// Statements that reach the import as the reader hands them over: the
// antenna sizes of old files and the property definitions.
TEST_F(LefInHeaderTest, AntennaSizesAndPropertyDefinitionsFromTheirCallbacks) {
  using Script = std::function<void(TestLefIn&)>;
  struct Row {
    const char* what;
    Script script;
    const char* probe;
    const char* value;
    const char* printed;
  };
  namespace P = LefDefParser;
  // The callbacks are plain functions that get the reader as their user data, hence the address of
  // the running reader as the last argument. The returned script holds copies of its values, as it
  // is called long after this lambda has returned.
  auto antenna = [](int (*callback)(P::lefrCallbackType_e, double, void*), P::lefrCallbackType_e kind, double v) {
    return Script([=](TestLefIn& i) { callback(kind, v, &i); });
  };
  // Captured by reference and filled anew by each script when it runs, so it has to outlive the
  // rows.
  LefDefParser::lefiProp prop;
  auto entry = [&](const char* kind, const char* name, char type, double number, bool range, double left,
                   double right) {
    return Script([=, &prop](TestLefIn& i) {
      fillEntry(prop, kind, name, type, number, range, left, right);
      TestLefIn::cbProp(P::lefrPropCbkType, &prop, &i);
    });
  };
  // The two families differ in sign. The antenna areas and the input pin size must not be negative
  // and are stored as given. The output and inout pin sizes must not be positive and are stored
  // negated, so -2.5 becomes 2.5 and zero is accepted by the output row. A library property
  // without a number stores no value, and an integer range bound of 1e12 is refused since it does
  // not fit an int.
  const Row rows[] = {
      {"input gate area", antenna(TestLefIn::cbAntennaInput, P::lefrAntennaInputCbkType, 1.5), "ANTENNAINPUTGATEAREA",
       "1.5", ""},
      {"negative input gate area", antenna(TestLefIn::cbAntennaInput, P::lefrAntennaInputCbkType, -1),
       "ANTENNAINPUTGATEAREA", "none",
       "ERROR: (QNLEFDEF-50018): t.lef(3-9) : ANTENNAINPUTGATEAREA -1: The value cannot be negative. The antenna "
       "data was ignored. Verify that the antenna data is correct.\n"},
      {"negative output diffusion area", antenna(TestLefIn::cbAntennaOutput, P::lefrAntennaOutputCbkType, -1),
       "ANTENNAOUTPUTDIFFAREA", "none",
       "ERROR: (QNLEFDEF-50019): t.lef(3-9) : ANTENNAOUTPUTDIFFAREA -1: The value cannot be negative. The antenna "
       "data was ignored. Verify that the antenna data is correct.\n"},
      {"negative inout diffusion area", antenna(TestLefIn::cbAntennaInout, P::lefrAntennaInoutCbkType, -1),
       "ANTENNAINOUTDIFFAREA", "none",
       "ERROR: (QNLEFDEF-50020): t.lef(3-9) : ANTENNAINOUTDIFFAREA -1: The value cannot be negative. The antenna "
       "data was ignored. Verify that the antenna data is correct.\n"},
      {"input pin size", antenna(TestLefIn::cbInputAntenna, P::lefrInputAntennaCbkType, 2), "ANTENNAINPUTGATEAREA",
       "2", ""},
      {"negative input pin size", antenna(TestLefIn::cbInputAntenna, P::lefrInputAntennaCbkType, -2),
       "ANTENNAINPUTGATEAREA", "none",
       "ERROR: (QNLEFDEF-50021): t.lef(3-9) : INPUTPINANTENNASIZE -2: The value cannot be negative. The antenna "
       "data was ignored. Verify that the antenna data is correct.\n"},
      {"output pin size negated", antenna(TestLefIn::cbOutputAntenna, P::lefrOutputAntennaCbkType, -2.5),
       "ANTENNAOUTPUTDIFFAREA", "2.5", ""},
      {"zero output pin size", antenna(TestLefIn::cbOutputAntenna, P::lefrOutputAntennaCbkType, 0),
       "ANTENNAOUTPUTDIFFAREA", "0", ""},
      {"positive output pin size", antenna(TestLefIn::cbOutputAntenna, P::lefrOutputAntennaCbkType, 1),
       "ANTENNAOUTPUTDIFFAREA", "none",
       "ERROR: (QNLEFDEF-50022): t.lef(3-9) : OUTPUTPINANTENNASIZE 1: The value cannot be positive. The antenna "
       "data was ignored. Verify that the antenna data is correct.\n"},
      {"inout pin size negated", antenna(TestLefIn::cbInoutAntenna, P::lefrInoutAntennaCbkType, -3),
       "ANTENNAINOUTDIFFAREA", "3", ""},
      {"positive inout pin size", antenna(TestLefIn::cbInoutAntenna, P::lefrInoutAntennaCbkType, 1),
       "ANTENNAINOUTDIFFAREA", "none",
       "ERROR: (QNLEFDEF-50023): t.lef(3-9) : INOUTPINANTENNASIZE 1: The value cannot be positive. The antenna "
       "data was ignored. Verify that the antenna data is correct.\n"},
      {"LIBRARY p INTEGER 3", entry("library", "p", 'I', 3, false, 0, 0), "libprop p", "3", ""},
      {"LIBRARY r REAL 0.25", entry("library", "r", 'R', 0.25, false, 0, 0), "libprop r", "0.25", ""},
      {"LIBRARY n INTEGER without a value", entry("library", "n", 'I', std::nan(""), false, 0, 0), "libprop n", "none",
       ""},
      {"LIBRARY techLibName is ignored", entry("library", "techLibName", 'S', 0, false, 0, 0), "libprop techLibName",
       "none", ""},
      {"a range bound beyond int is refused", entry("library", "b", 'I', 0, true, 0, 1e12), "libprop b", "none",
       "ERROR: (QNLEFDEF-101): t.lef(3-9) : Invalid argument: PROPERTYDEFINITIONS b RANGE 1e+12.\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    in.script = [&](TestLefIn& i) {
      // Sets the line for the messages before the callback is called. The text has three lines, so
      // the 9 in (3-9) can come from nowhere else.
      i.scriptLine = 9;
      r.script(i);
    };
    // The previous row's script left 9 here; it is set back before the next run starts.
    in.scriptLine = 0;
    EXPECT_EQ(runText(lef("")), 0u) << thrownText;
    EXPECT_EQ(printed(), r.printed);
    EXPECT_EQ(probe(savedTech(), r.probe), r.value);
    removeLibs({"mylib"});
  }
}

// The script runs once for each file and defines the same property with a different text. The
// second text must be added after the first with a space between, not replace it and not count as
// a conflict.
TEST_F(LefInHeaderTest, LibraryPropertyTextsJoinOverTheFilesOfARun) {
  LefDefParser::lefiProp prop;
  in.script = [&](TestLefIn& i) {
    prop.clear();
    prop.setPropType("library", "LEF58_X");
    // The file name tells the two calls apart, since the script itself is the same for both files.
    prop.setPropQString(qnTechTest::str(i.fileName) == "a.lef" ? "A ;" : "B ;");
    TestLefIn::cbProp(LefDefParser::lefrPropCbkType, &prop, &i);
  };
  write("a.lef", lef(""));
  write("b.lef", lef(""));
  // Both files go into one run.
  EXPECT_EQ(run({"a.lef", "b.lef"}), 0u) << thrownText;
  EXPECT_EQ(probe(savedTech(), "libprop LEF58_X"), "A ; B ;");
}

// The rows are defined in a single run, so definitions of the same name under different owners
// have to live side by side. Each is then looked up by name and owner and described by its class.
TEST_F(LefInHeaderTest, PropertyDefinitionsByOwnerKindAndType) {
  namespace P = LefDefParser;
  LefDefParser::lefiProp prop;
  struct Row {
    const char* kind;
    const char* name;
    char type;
    bool range;
    LefDefObjectTypeEnum owner;
    const char* made;  // the class of the definition made; "" for none
  };
  // A range makes the range class of its type. Bounds of an integer range are cut to whole
  // numbers, so 1.9 and 2.2 become 1 and 2, while the real range keeps them. No definition is made
  // for techLibName, for the owner kind component or for an entry without a type.
  const Row rows[] = {
      {"macro", "q", 'R', true, cMacroObjectType, "LefDefRealRangeProp 1.9 2.2"},
      {"layer", "i", 'I', false, cLayerObjectType, "LefDefIntProp"},
      {"via", "ir", 'I', true, cViaObjectType, "LefDefIntRangeProp 1 2"},
      {"viarule", "s", 'S', false, cViaRuleObjectType, "LefDefStringProp"},
      {"nondefaultrule", "n", 'Q', false, cNonDefaultRuleObjectType, "LefDefStringProp"},
      {"pin", "r", 'R', false, cPinObjectType, "LefDefRealProp"},
      {"library", "techLibName", 'S', false, cLibraryObjectType, ""},
      {"component", "c", 'I', false, cComponentObjectType, ""},
      {"macro", "b", 'B', false, cMacroObjectType, ""},
  };
  in.script = [&](TestLefIn& i) {
    for (const Row& r : rows) {
      // No number is given, so the rows describe definitions without a default value.
      fillEntry(prop, r.kind, r.name, r.type, std::nan(""), r.range, 1.9, 2.2);
      TestLefIn::cbProp(P::lefrPropCbkType, &prop, &i);
    }
  };
  EXPECT_EQ(runText(lef("")), 0u) << thrownText;
  EXPECT_EQ(printed(), "");
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.kind) + " " + r.name);
    // The definitions are still held by the reader after the run, which is where this looks for
    // them.
    const LefDefProp* def = in.findProp(r.name, r.owner);
    std::string made;
    // The range classes are tried before the plain ones, so that a range definition would be named
    // correctly even if its class were derived from a plain one. A missing definition fails every
    // cast and leaves the text as it began. Three characters of the printed number, "1.900000",
    // give the expected 1.9.
    if (auto* p = dynamic_cast<const LefDefRealRangeProp*>(def))
      made = "LefDefRealRangeProp " + std::to_string(p->lower).substr(0, 3) + " " + std::to_string(p->upper).substr(0, 3);
    else if (auto* p = dynamic_cast<const LefDefIntRangeProp*>(def))
      made = "LefDefIntRangeProp " + std::to_string(p->lower) + " " + std::to_string(p->upper);
    else if (dynamic_cast<const LefDefIntProp*>(def))
      made = "LefDefIntProp";
    else if (dynamic_cast<const LefDefRealProp*>(def))
      made = "LefDefRealProp";
    else if (dynamic_cast<const LefDefStringProp*>(def))
      made = "LefDefStringProp";
    EXPECT_EQ(made, r.made);
  }
}

}  // namespace
