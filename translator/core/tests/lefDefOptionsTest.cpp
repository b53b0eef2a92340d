/*
 * Checks the option objects of the LEF and DEF translators: their defaults, the order in which
 * checkArgs refuses incomplete settings, the views it fills in, and the reading of layer map
 * files. The text overloads turn fields into strings so that one table can hold expectations of
 * many types. The check helpers set some fields, run checkArgs and turn its exception into a
 * message id, with 0 for success. The layer map tests write a temporary file, pass it to
 * processLayerMap with a capturing adapter, and compare both the resulting entries and the exact
 * messages.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "qnLefDefCore/lefDefError.h"
#include "qnLefDefCore/lefDefOptions.h"
#include "lefDefTestSupport.h"

using namespace qnLefDef;
using Quillon_4::qnArray;
using Quillon_4::qnNativeNS;
using Quillon_4::qnScalarName;
using Quillon_4::qnString;

namespace {

// Every field as text, so one table shows all the defaults.
std::string text(const qnString& s) { return std::string(s); }
// A name gives its text only through a name space, and native is also the one used to build the
// names in these tests. The array overload below calls this one, so it has to be declared first.
std::string text(const qnScalarName& n) {
  qnString s;
  n.get(qnNativeNS(), s);
  return std::string(s);
}
// Joins the names with blanks inside brackets, as "[inv nand]". The string starts with the
// bracket, so a size above 1 means that a name is already there and a blank is due.
std::string text(const qnArray<qnScalarName>& names) {
  std::string s = "[";
  for (const qnScalarName& n : names) s += (s.size() > 1 ? " " : "") + text(n);
  return s + "]";
}
// Shows the number of elements and not their text, which is enough to see that a list starts
// empty.
std::string text(const Quillon_4::qnStringArray& a) { return "[" + std::to_string(a.getNumElements()) + "]"; }
std::string text(unsigned v) { return std::to_string(v); }
std::string text(int v) { return std::to_string(v); }
// A zero character is shown as a backslash and a 0, so an unset character differs from an empty
// string in the table.
std::string text(char c) { return c ? std::string(1, c) : "\\0"; }
// Entries in use, then the size of the table: "0/2048" is an empty map.
std::string text(const LefDefLayerMap& m) { return std::to_string(m.getCount()) + "/" + std::to_string(m.getSize()); }

// Copies the entries into a sorted map, so comparisons do not depend on the order in which the
// layer map yields them.
std::map<std::string, unsigned> entriesOf(const LefDefLayerMap& m) {
  std::map<std::string, unsigned> e;
  for (const auto& rec : m) e[std::string(rec.key)] = rec.value;
  return e;
}

qnScalarName native(const char* s) { return qnScalarName(qnNativeNS(), s); }

// The id checkArgs throws, 0 when it returns.
unsigned checkResult(LefDefOptions& o) {
  // The object comes in by reference to the base class, yet the derived checks run, as the missing
  // cell of a DEF export shows. What checkArgs changes stays visible to the caller. Exceptions of
  // other types pass through and fail the test.
  try {
    o.checkArgs();
    return 0;
  } catch (const Quillon_4::qnException& e) {
    return e.getMsgId();
  }
}

// checkArgs with the library set when one is named.
template <class T>
unsigned checkWithLib(T&& o, const char* lib) {
  // An empty string leaves the library name untouched, which is the "not specified" case.
  if (*lib) o.libName = native(lib);
  return checkResult(o);
}

unsigned defOutCheck(const char* lib, const char* cell, const char* view) {
  // The constructor asks for a version, and a valid one is given so that the version check cannot
  // hide the result for the cell or view.
  DefOutOptions o(cLefDefVersion58);
  if (*cell) o.cellName = native(cell);
  if (*view) o.viewName = native(view);
  return checkWithLib(o, lib);
}

// An export's check with its version set to any number.
template <class T>
unsigned outVersionCheck(T&& o, const char* lib, int version) {
  // The cast lets numbers outside the enumeration, such as -1 or 100, reach the version check.
  o.version = static_cast<LefDefVersionEnum>(version);
  return checkWithLib(o, lib);
}

}  // namespace

TEST(LefDefOptions, Defaults) {
  LefDefOptions base;
  LefDefInOptions in;
  LefInOptions lefIn;
  DefInOptions defIn;
  LefDefOutOptions out(cLefDefVersion56);
  LefOutOptions lefOut;
  DefOutOptions defOut(cLefDefVersion58);
  // Expected values are written out as text and not taken from constants, so a changed default
  // shows up here. Versions appear as their enumeration numbers: the objects built with 5.6 and
  // 5.8 show 3 and 5, and a LEF export built without one shows 4. Numbers not set appear as
  // 4294967295.
  const struct {
    const char* field;
    std::string actual;
    const char* expected;
  } rows[] = {
      {"LefDefOptions libName", text(base.libName), ""},
      {"LefDefOptions defaultRuleName", text(base.defaultRuleName), ""},
      {"LefDefInOptions inputFiles", text(in.inputFiles), "[0]"},
      {"LefDefInOptions libPath", text(in.libPath), ""},
      {"LefDefInOptions libMgrOptions", text(in.libMgrOptions.dmSystem), "qnDMSystem"},
      {"LefDefInOptions techLibName", text(in.techLibName), ""},
      {"LefDefInOptions techLibPath", text(in.techLibPath), ""},
      {"LefDefInOptions techLibMgrOptions", text(in.techLibMgrOptions.libDefFile), "lib.defs"},
      {"LefDefInOptions techRefs", text(in.techRefs), "[]"},
      {"LefDefInOptions viewName", text(in.viewName), ""},
      {"LefDefInOptions layerMap", text(in.layerMap), "0/2048"},
      {"LefDefInOptions dataModel", text(in.dataModel), "5"},
      {"LefDefInOptions purposeNum", text(in.purposeNum), "4294967295"},
      {"LefDefInOptions overwrite", text(in.overwrite), "0"},
      {"LefDefInOptions commentChar", text(in.commentChar), "#"},
      {"LefDefInOptions getLockColors", text(in.getLockColors()), "0"},
      {"LefInOptions viewName", text(lefIn.viewName), "abstract"},
      {"LefInOptions layoutViewName", text(lefIn.layoutViewName), "layout"},
      {"LefInOptions labelLayerName", text(lefIn.labelLayerName), "text"},
      {"LefInOptions labelPurposeNum", text(lefIn.labelPurposeNum), "4294967295"},
      {"LefInOptions labelHeight", text(lefIn.labelHeight), "0"},
      {"LefInOptions labelPins", text(lefIn.labelPins), "0"},
      {"LefInOptions dataModel", text(lefIn.dataModel), "5"},
      {"LefInOptions commentChar", text(lefIn.commentChar), "#"},
      {"DefInOptions viewName", text(defIn.viewName), "layout"},
      {"DefInOptions cellName", text(defIn.cellName), ""},
      {"DefInOptions masterLibNames", text(defIn.masterLibNames), "[]"},
      {"DefInOptions masterViewNames", text(defIn.masterViewNames), "[]"},
      {"DefInOptions netPurposeNum", text(defIn.netPurposeNum), "4294967295"},
      {"DefInOptions customViaDefs", text(defIn.customViaDefs), "0"},
      {"DefInOptions useStdViaDefs", text(defIn.useStdViaDefs), "1"},
      {"DefInOptions buildModHier", text(defIn.buildModHier), "1"},
      {"DefInOptions readViasAndStyles", text(defIn.readViasAndStyles), "1"},
      {"DefInOptions dataModel", text(defIn.dataModel), "5"},
      {"LefDefOutOptions lefDefCellsOnly", text(out.lefDefCellsOnly), "0"},
      {"LefDefOutOptions version", text(out.version), "3"},
      {"LefOutOptions version", text(lefOut.version), "4"},
      {"LefOutOptions outputFile", text(lefOut.outputFile), ""},
      {"LefOutOptions cellNames", text(lefOut.cellNames), "[]"},
      {"LefOutOptions viewNames", text(lefOut.viewNames), "[]"},
      {"LefOutOptions foreignViewName", text(lefOut.foreignViewName), ""},
      {"LefOutOptions outputTech", text(lefOut.outputTech), "1"},
      {"LefOutOptions outputCells", text(lefOut.outputCells), "1"},
      {"LefOutOptions lefDefCellsOnly", text(lefOut.lefDefCellsOnly), "0"},
      {"DefOutOptions version", text(defOut.version), "5"},
      {"DefOutOptions outputFile", text(defOut.outputFile), ""},
      {"DefOutOptions cellName", text(defOut.cellName), ""},
      {"DefOutOptions viewName", text(defOut.viewName), ""},
      {"DefOutOptions mapDividerChar", text(defOut.mapDividerChar), "\\0"},
      {"DefOutOptions dividerChar", text(defOut.dividerChar), "\\0"},
      {"DefOutOptions busBitChars", text(defOut.busBitChars), ""},
      {"DefOutOptions skipPhysOnlyInsts", text(defOut.skipPhysOnlyInsts), "0"},
      {"DefOutOptions lefDefCellsOnly", text(defOut.lefDefCellsOnly), "0"},
  };
  for (const auto& r : rows) EXPECT_EQ(r.actual, r.expected) << r.field;
}

TEST(LefDefOptions, CheckArgsOrder) {
  // The checks run in the order library, version, cell, view, and the first that fails decides the
  // id. With the library set, version 100 and no cell, the result is cInvalidVersion and not
  // cCellNotSpecified. Versions 0 and 5 pass while -1 and 6 fail, which marks both ends of the
  // range.
  const struct {
    const char* what;
    unsigned actual;
    unsigned expected;
  } rows[] = {
      {"base without library", checkWithLib(LefDefOptions(), ""), cLibNotSpecified},
      {"base with library", checkWithLib(LefDefOptions(), "lib"), 0},
      {"LEF in without library", checkWithLib(LefInOptions(), ""), cLibNotSpecified},
      {"LEF in with library", checkWithLib(LefInOptions(), "lib"), 0},
      {"DEF in without library", checkWithLib(DefInOptions(), ""), cLibNotSpecified},
      {"out base without library", checkWithLib(LefDefOutOptions(cLefDefVersion57), ""), cLibNotSpecified},
      {"LEF out without library", checkWithLib(LefOutOptions(), ""), cLibNotSpecified},
      {"DEF out, nothing set: the library first", defOutCheck("", "", ""), cLibNotSpecified},
      {"DEF out, cell and view only", defOutCheck("", "top", "layout"), cLibNotSpecified},
      {"DEF out, library only: the cell next", defOutCheck("lib", "", ""), cCellNotSpecified},
      {"DEF out, library and view", defOutCheck("lib", "", "layout"), cCellNotSpecified},
      {"DEF out, library and cell", defOutCheck("lib", "top", ""), cViewNotSpecified},
      {"DEF out, all set", defOutCheck("lib", "top", "layout"), 0},
      {"LEF out, version 5.8", outVersionCheck(LefOutOptions(), "lib", 5), 0},
      {"LEF out, version 5.3", outVersionCheck(LefOutOptions(), "lib", 0), 0},
      {"LEF out, version past the table", outVersionCheck(LefOutOptions(), "lib", 6), cInvalidVersion},
      {"LEF out, negative version", outVersionCheck(LefOutOptions(), "lib", -1), cInvalidVersion},
      {"LEF out, bad version without library: the library first", outVersionCheck(LefOutOptions(), "", 9),
       cLibNotSpecified},
      {"out base, version past the table", outVersionCheck(LefDefOutOptions(cLefDefVersion57), "lib", 6),
       cInvalidVersion},
      {"DEF out, bad version without cell: the version first", outVersionCheck(DefOutOptions(cLefDefVersion58), "lib",
                                                                              100),
       cInvalidVersion},
  };
  for (const auto& r : rows) EXPECT_EQ(r.actual, r.expected) << r.what;
}

TEST(LefDefOptions, CheckArgsAppendsDefaultViewsOnce) {
  LefOutOptions lefOut;
  EXPECT_EQ(checkResult(lefOut), cLibNotSpecified);
  EXPECT_EQ(text(lefOut.viewNames), "[]");  // nothing appended before the library check passed
  lefOut.libName = native("lib");
  // checkArgs changes the object, so it runs twice. The second pass finds "abstract" already in
  // the list and must not add it again.
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(checkResult(lefOut), 0u);
    EXPECT_EQ(text(lefOut.viewNames), "[abstract]");
    EXPECT_EQ(text(lefOut.foreignViewName), "layout");
  }
  // Defaults fill empty fields only. A list that already holds "v1" does not get "abstract" as
  // well, and the foreign view "gds" stays.
  LefOutOptions given;
  given.libName = native("lib");
  given.addViewName("v1");
  given.foreignViewName = native("gds");
  EXPECT_EQ(checkResult(given), 0u);
  EXPECT_EQ(text(given.viewNames), "[v1]");
  EXPECT_EQ(text(given.foreignViewName), "gds");

  // A DEF import gets the same treatment for the views in which it looks for masters.
  DefInOptions defIn;
  defIn.libName = native("lib");
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(checkResult(defIn), 0u);
    EXPECT_EQ(text(defIn.masterViewNames), "[abstract]");
  }
}

// The helpers append in call order and do not look for equal names, so a cell given twice is
// listed twice.
TEST(LefDefOptions, ListHelpersKeepDuplicates) {
  LefOutOptions o;
  for (const char* name : {"inv", "nand", "inv"}) o.addCellName(name);
  for (const char* name : {"abstract", "abstract"}) o.addViewName(name);
  EXPECT_EQ(text(o.cellNames), "[inv nand inv]");
  EXPECT_EQ(text(o.viewNames), "[abstract abstract]");
}

TEST(LefDefOptions, LayerMapNameByNumber) {
  LefInOptions o;
  o.layerMap.insert("M1", 16);
  o.layerMap.insert("M2", 17);
  // The return value is 1 when an entry has the number and 0 otherwise. The name is compared only
  // after a hit, so these rows promise nothing about its content after a miss.
  const struct {
    unsigned number;
    int found;
    const char* name;
  } rows[] = {{16, 1, "M1"}, {17, 1, "M2"}, {18, 0, ""}, {cNoNumber, 0, ""}};
  for (const auto& r : rows) {
    qnString name;
    EXPECT_EQ(o.getLayerMapName(r.number, name), r.found) << r.number;
    if (r.found) {
      EXPECT_EQ(std::string(name), r.name);
    }
  }
}

TEST(LefDefOptions, ProcessLayerMap) {
  qnUtilTest::TmpDir dir;
  // At 300 characters, the name shows that long layer names are neither cut nor refused.
  const std::string longName(300, 'L');
  // Line i of the file is entry i - 1; the last line has no line end.
  const std::string lines[] = {
      "M1 16",
      "# M2 17",  // comment
      "",         // empty
      " \t \r",   // blanks only
      "M2 17",
      "M2 17",   // the same pair again: silent
      "  #x 5",  // leading blanks: data
      "M3 18 trailing words",
      "M1 20",           // 9: conflict by name
      "M4 17",           // 10: conflict by number
      "M5",              // 11: no number
      "19 M6",           // 12: number first
      "M7 99999999999",  // 13: beyond the int range
      "M9 -1",           // the "no number" value ...
      "MA -1",           // ... counts as absent
      "M9 22",
      longName + " 30",  // a long name taken whole
      "M8 21",
  };
  std::string content;
  // The line end goes in front of each line but the first, which leaves the last line of the file
  // without one. That line, "M8 21", must still be read.
  for (const std::string& line : lines) content += (content.empty() ? "" : "\n") + line;
  dir.write("layers.map", content);
  const std::string path = dir.file("layers.map");
  lefDefTest::CapturedAdapter out;
  qnUtil::MsgAdapter& adapter = out.adapter;
  LefInOptions o;
  // The result tells whether the file could be read, not whether its lines were good: it is 1 here
  // in spite of five rejected lines.
  EXPECT_EQ(o.processLayerMap(path.c_str(), adapter), 1);
  // M1 keeps 16 although a later line gives 20, and M4 is missing because M2 already has 17. M9
  // ends with 22, since its earlier -1 counted as no number and could be replaced without a
  // warning. MA stays in the map with cNoNumber.
  EXPECT_EQ(
      entriesOf(o.layerMap),
      (std::map<std::string, unsigned>{
          {"M1", 16}, {"M2", 17}, {"#x", 5}, {"M3", 18}, {"M9", 22}, {"MA", cNoNumber}, {longName, 30}, {"M8", 21}}));
  const std::string conflict = " conflicts with an existing layer map specification ";
  const std::string ignored =
      ". The conflicting layer map specification will be ignored. Remove any conflicting layer map specification "
      "from layer map files.\n";
  auto syntax = [&](int line) {
    return "ERROR: (QNLEFDEF-50168): Layer map file: " + path + ", line " + std::to_string(line) +
           " has incorrect syntax and will be ignored.\n";
  };
  // A conflict message quotes the refused entry and then the one already held. For [M4 17] that is
  // [M2 17], found by its number and not by its name. Messages follow the order of the lines, and
  // the repeated "M2 17" adds none.
  EXPECT_EQ(out.text(), "WARNING: (QNLEFDEF-50116): The entry [M1 20] in the layer map file " + path + conflict +
                            "[M1 16]" + ignored +
                            "WARNING: (QNLEFDEF-50116): The entry [M4 17] in the layer map file " + path + conflict +
                            "[M2 17]" + ignored + syntax(11) + syntax(12) + syntax(13));
  EXPECT_EQ(adapter.getErrorCount(), 3u);
  EXPECT_EQ(adapter.getWarningCount(), 2u);
}

TEST(LefDefOptions, LayerMapLongLineIsReadInPieces) {
  // 998 characters are read at a time and each piece counts as a line: the
  // first piece is a name without number, the rest of the line maps.
  const std::string first(998, 'A');
  const std::string rest(500, 'B');
  qnUtilTest::TmpDir dir;
  // The file has three lines but is counted as four: the 998 letters A, then the letters B with "
  // 7", then "bad", then "M1 1". The second piece is a complete entry of its own, so the B name
  // maps to 7.
  dir.write("long.map", first + rest + " 7\nbad\nM1 1\n");
  const std::string path = dir.file("long.map");
  lefDefTest::CapturedAdapter out;
  LefInOptions o;
  EXPECT_EQ(o.processLayerMap(path.c_str(), out.adapter), 1);
  EXPECT_EQ(entriesOf(o.layerMap), (std::map<std::string, unsigned>{{rest, 7}, {"M1", 1}}));
  std::string expected;
  for (int line : {1, 3})
    expected += "ERROR: (QNLEFDEF-50168): Layer map file: " + path + ", line " + std::to_string(line) +
                " has incorrect syntax and will be ignored.\n";
  EXPECT_EQ(out.text(), expected);
}

TEST(LefDefOptions, LayerMapThatCannotBeRead) {
  qnUtilTest::TmpDir dir;
  // A directory is tried besides a missing file, and both must end in the same message.
  for (const std::string& path : {dir.file("missing.map"), dir.path()}) {
    lefDefTest::CapturedAdapter out;
    qnUtil::MsgAdapter& adapter = out.adapter;
    DefInOptions o;
    // This entry is there before the call, to show that a failed read leaves the existing map as
    // it was.
    o.layerMap.insert("M1", 1);
    EXPECT_EQ(o.processLayerMap(path.c_str(), adapter), 0) << path;
    EXPECT_EQ(out.text(), "ERROR: (QNLEFDEF-50006): Cannot open file " + path +
                              ". Translation was terminated. Check whether the file exists and whether file "
                              "permissions are correct.\n");
    EXPECT_EQ(entriesOf(o.layerMap), (std::map<std::string, unsigned>{{"M1", 1}}));
  }
}
