// ferrule as a user runs it: started in a scratch directory without
// LD_LIBRARY_PATH (the program finds the platform by its RUNPATH), its
// listings and results, and the landed tests run as the run command runs
// them.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "lefTestSupport.h"

using namespace Quillon_4;
using lefTestSupport::modeOf;
using qnKitTest::ChildResult;
using qnKitTest::TmpDir;
namespace fs = std::filesystem;

namespace {

// Without LD_LIBRARY_PATH: the program finds the platform by its RUNPATH.
ChildResult runFerrule(const std::string& dir, const std::vector<std::string>& args) {
  return qnKitTest::runProgram(QN_FERRULE, dir, args);
}

bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Every registered name, in byte order, one a line.
const std::string kListing = R"(DEF_NonExistNonDefaultRule
DEF_QNstyles
DEF_ResolveInst
DEF_SegsWidth
DEF_SkipPhysOnlyInsts
DEF_ViaLayerMap
DEF_ViaSubst
DEF_busbit
DEF_clusterBoundary
DEF_crossTest_DM1_56-57
DEF_crossTest_DM1_57-55
DEF_crossTest_DM1_57-56
DEF_crossTest_DM2_56-57
DEF_crossTest_DM2_57-55
DEF_crossTest_DM2_57-56
DEF_crossTest_DM3_56-57
DEF_crossTest_DM3_57-55
DEF_crossTest_DM3_57-56
DEF_crossTest_DM4_56-57
DEF_crossTest_DM4_57-55
DEF_crossTest_DM4_57-56
DEF_error
DEF_globalnets
DEF_hierarchy
DEF_invertedVia
DEF_mapDivider
DEF_mapHierarchy
DEF_multi
DEF_multiShapeMetalViaOnlyCustom
DEF_mustjoin
DEF_noBoundary
DEF_noDefaultRule
DEF_noHierarchy
DEF_optimizeRoutes
DEF_oversize
DEF_roundtripStyles
DEF_test5.7
DEF_test_DM1_5.5
DEF_test_DM1_5.6
DEF_test_DM1_5.7
DEF_test_DM2_5.5
DEF_test_DM2_5.6
DEF_test_DM2_5.7
DEF_test_DM3_5.5
DEF_test_DM3_5.6
DEF_test_DM3_5.7
DEF_test_DM4_5.5
DEF_test_DM4_5.6
DEF_test_DM4_5.7
DEF_unboundMustjoin
DEF_update
DEF_viaOrient
DefNetLayerSwitch
LEF_3Rect
LEF_58Props56
LEF_58Props57
LEF_58PropsParsing
LEF_Interpolation
LEF_MinCut
LEF_SiteUpdate
LEF_ViaLayerMap
LEF_antenna
LEF_cellsOnly
LEF_compressDataTable
LEF_crossTest_DM1_56-57
LEF_crossTest_DM1_57-56
LEF_crossTest_DM2_56-57
LEF_crossTest_DM2_57-56
LEF_crossTest_DM3_56-57
LEF_crossTest_DM3_57-56
LEF_crossTest_DM4_56-57
LEF_crossTest_DM4_57-56
LEF_cutArea
LEF_defaultRouteSpec
LEF_error
LEF_inParamsErrors
LEF_invalidData
LEF_invertedVia
LEF_layerMap
LEF_multi
LEF_multiOverlap
LEF_mustjoin
LEF_oneWidthVia
LEF_overwrite
LEF_pinPathStyle
LEF_prBoundaryUnion
LEF_propDef
LEF_specialRouteSpec
LEF_techAttach
LEF_techConflictObserver
LEF_techOnly
LEF_techRef
LEF_techRefTech
LEF_techRefTechWithUnsetDBUPerUU
LEF_test_DM1_5.5
LEF_test_DM1_5.6
LEF_test_DM1_5.7
LEF_test_DM2_5.5
LEF_test_DM2_5.6
LEF_test_DM2_5.7
LEF_test_DM3_5.5
LEF_test_DM3_5.6
LEF_test_DM3_5.7
LEF_test_DM4_5.5
LEF_test_DM4_5.6
LEF_test_DM4_5.7
LEF_update
LEF_viaOrder
LEF_viaRule
LEF_viaRuleGenerate
LEF_viaUnbound
LEF_viewLayoutConflict
LayerMapRead
LefInOBSDefault
LefRefUpdate
Lef_DBUUnitsUpdateReadOnly
Lef_UpdateReadOnly
modify_test_5.7
techRefModify
)";

// Removes a directory tree that a run left, read-only parts included.
void removeTree(const std::string& path) {
  std::error_code ignored;
  for (auto it = fs::recursive_directory_iterator(path, ignored); it != fs::recursive_directory_iterator();
       it.increment(ignored))
    if (it->is_directory(ignored) && !it->is_symlink(ignored)) chmod(it->path().c_str(), 0700);
  chmod(path.c_str(), 0700);
  fs::remove_all(path, ignored);
}

// What the run left in LEF_3Rect_lib, read through the platform.
std::string threeRectContent(const std::string& runDir) {
  const qnNativeNS ns;
  qnLib* lib =
      qnLib::open(qnScalarName(ns, "LEF_3Rect_lib"), (runDir + "/LEF_3Rect_lib").c_str(), "", qncSharedLibMode);
  qnDesign* design = qnDesign::open(lib, qnScalarName(ns, "THREE"), qnScalarName(ns, "abstract"), 'r');
  if (!design) return "no design THREE/abstract";
  std::string text = "THREE/abstract\n";
  qnIter<qnTerm> terms(design->getTopBlock()->getTerms());
  while (qnTerm* term = terms.getNext()) {
    qnString name;
    term->getName(ns, name);
    text += "term " + std::string(name) + "\n";
    qnIter<qnPin> pins(term->getPins());
    while (qnPin* pin = pins.getNext()) {
      text += " pin\n";
      qnIter<qnPinFig> figs(pin->getFigs());
      while (qnPinFig* fig = figs.getNext()) {
        qnString line;
        if (auto* rect = dynamic_cast<qnRect*>(fig)) {
          qnBox box;
          rect->getBBox(box);
          line.format("  rect (%d, %d)-(%d, %d)\n", box.left(), box.bottom(), box.right(), box.top());
        } else if (auto* segment = dynamic_cast<qnLine*>(fig)) {
          qnPointArray points;
          segment->getPoints(points);
          line = "  line";
          for (const qnPoint& p : points) line += qnString().format(" (%d, %d)", p.x(), p.y());
          line += "\n";
        } else if (auto* dot = dynamic_cast<qnDot*>(fig)) {
          qnPoint p;
          dot->getLocation(p);
          line.format("  dot (%d, %d)\n", p.x(), p.y());
        } else {
          line = "  another figure\n";
        }
        text += line;
      }
    }
  }
  design->purge();
  lib->close();
  return text;
}


// A library the run left, opened from the run directory.
qnLib* openRunLib(const std::string& runDir, const char* name) {
  const qnNativeNS ns;
  return qnLib::open(qnScalarName(ns, name), (runDir + "/" + name).c_str(), "", qncSharedLibMode);
}

std::string nameOf(const qnString& text) { return std::string(static_cast<const char*>(text)); }

// The layers of a layer-array value, by name.
std::string layerNames(const qnTech* tech, const qnConstraint* c) {
  const qnValue* v = c ? c->getValue() : nullptr;
  if (!v || v->getType() != qncLayerArrayValueType) return "-";
  std::string out;
  for (qnUInt4 n : static_cast<const qnLayerArrayValue*>(v)->get()) {
    const qnPhysicalLayer* layer = qnPhysicalLayer::find(tech, n);
    out += (out.empty() ? "" : " ") + (layer ? nameOf(layer->getName()) : std::to_string(n));
  }
  return "[" + out + "]";
}

// Per library of LEF_defaultRouteSpec: its own groups with their hard valid
// routing layers, and its own layers.
std::string defaultRouteSpecContent(const std::string& runDir) {
  std::string text;
  std::vector<qnLib*> libs;
  for (const char* name :
       {"LEF_defaultRouteSpec_base_lib", "LEF_defaultRouteSpec_incr1_lib", "LEF_defaultRouteSpec_incr2_lib"})
    libs.push_back(openRunLib(runDir, name));
  for (qnLib* lib : libs) {
    qnTech* tech = lib ? qnTech::open(lib, 'r') : nullptr;
    if (!tech) return text + "no technology\n";
    qnIter<qnConstraintGroup> groups(tech->getConstraintGroups(1));
    while (qnConstraintGroup* g = groups.getNext()) {
      if (g->isAttached()) continue;
      const qnConstraint* c = qnSimpleConstraint::find(g, qnSimpleConstraintDef::get(qncValidRoutingLayers), 1);
      text += "group " + nameOf(g->getName()) + " " + (c && c->isHard() ? layerNames(tech, c) : "-") + "\n";
    }
    qnIter<qnLayer> layers(tech->getLayers(1));
    while (qnLayer* layer = layers.getNext()) text += "layer " + nameOf(layer->getName()) + "\n";
  }
  qnUnitTest::purgeDBs();
  return text;
}

// The groups of "LEFSpecialRouteSpec" in LEF_specialRouteSpec's technology,
// each with its hard valid routing vias and their layer directions.
std::string specialRouteSpecContent(const std::string& runDir) {
  qnLib* lib = openRunLib(runDir, "LEF_specialRouteSpec_lib");
  qnTech* tech = lib ? qnTech::open(lib, 'r') : nullptr;
  if (!tech) return "no technology";
  std::string text;
  qnIter<qnConstraintGroup> groups(tech->getConstraintGroups(1));
  while (qnConstraintGroup* g = groups.getNext()) {
    if (!g->getDef() || nameOf(g->getDef()->getName()) != "LEFSpecialRouteSpec") continue;
    text += "group";
    const qnConstraint* c = qnSimpleConstraint::find(g, qnSimpleConstraintDef::get(qncValidRoutingVias), 1);
    const qnValue* v = c && c->isHard() ? c->getValue() : nullptr;
    if (!v || v->getType() != qncViaTopology2DTblValueType) {
      text += " without a table\n";
      continue;
    }
    const qnViaTopology2DTbl& table = static_cast<const qnViaTopology2DTblValue*>(v)->get();
    text += " " + std::to_string(table.getNumRows()) + "x" + std::to_string(table.getNumCols()) + " default";
    if (const qnViaTopologyArrayValue* d = table.getDefaultValue())
      for (const qnViaTopology& t : d->get()) text += " " + nameOf(t.getName());
    qnIntDualIntArrayTbl dirs;
    if (qnLefDef::LefDefBase::get<qnIntDualIntArrayTblValue>(c, "viaLayerDirection", dirs)) {
      text += " directions " + std::to_string(dirs.getNumItems()) + " default";
      for (const qnDualInt& pair : dirs.getDefaultValue())
        text += " (" + std::to_string(pair.getFirst()) + ", " + std::to_string(pair.getSecond()) + ")";
    }
    text += "\n";
  }
  qnUnitTest::purgeDBs();
  return text;
}

// LefInOBSDefault's cells library: whether it has a technology of its own,
// the library it is attached to, the modes of the technology library and
// the value its technology stores.
std::string obsDefaultContent(const std::string& runDir) {
  qnLib* techLib = openRunLib(runDir, "LefInOBSDefault_tech_lib");
  qnLib* lib = openRunLib(runDir, "LefInOBSDefault_lib");
  if (!techLib || !lib) return "no libraries";
  qnScalarName attached;
  qnString attachedName("-");
  if (qnTech::getAttachedTechLibName(lib, attached)) attached.get(qnNativeNS(), attachedName);
  char modes[32];
  std::snprintf(modes, sizeof modes, "%04o %04o", modeOf(runDir + "/LefInOBSDefault_tech_lib"),
                modeOf(runDir + "/LefInOBSDefault_tech_lib/tech.db"));
  std::string text = std::string("own technology ") + (qnTech::exists(lib, 0) ? "yes" : "no") + ", attached to " +
                     nameOf(attachedName) + ", modes " + modes + ", stored ";
  qnTech* tech = qnTech::open(techLib, 'r');
  const qnProp* legacy = tech ? qnProp::find(tech, "LEF Legacy") : nullptr;
  const qnProp* obs = legacy ? qnProp::find(legacy, "USEMINSPACING OBS") : nullptr;
  qnString value("undef");
  if (obs) obs->getValue(value);
  qnUnitTest::purgeDBs();
  return text + nameOf(value);
}
}  // namespace

TEST(Ferrule, ListsItsTestsInByteOrder) {
  TmpDir dir;
  ChildResult r = runFerrule(dir.path(), {"-printTests"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  // After the header of the run.
  EXPECT_TRUE(endsWith(r.out, "\n" + kListing)) << r.out;
  EXPECT_NE(r.out.find("\nTool:\t\tferrule "), std::string::npos) << r.out;
  // Upper case sorts before lower case.
  EXPECT_LT(r.out.find("\nDEF_ViaSubst\n"), r.out.find("\nDEF_busbit\n"));
  EXPECT_TRUE(endsWith(r.out, "\ntechRefModify\n"));
}

TEST(Ferrule, HelpSelectionAndStandIns) {
  struct Row {
    std::vector<std::string> args;
    int status;
    std::string shown;  // a line of the output
    std::string end;    // how the output ends
  };
  const std::string failed = "Running 'LEF_error                                    ': Finished:\tFailed\n";
  const Row rows[] = {
      {{"-help"}, 1, "\nUsage:\tExercise the Quillon LEFDEF Unit Test Suite\n", ""},
      {{"-test", "NoSuchTest"}, 0, "", "\n\tRan 0 of 119 tests with 0 failures\n"},
      // A class not built yet: the kit reports the failure, the test says nothing.
      {{"-test", "LEF_error"}, 1, "\n" + failed, failed + "\n\tRan 1 of 119 tests with 1 failures\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.args.back());
    TmpDir dir;
    ChildResult r = runFerrule(dir.path(), row.args);
    EXPECT_EQ(r.status, row.status);
    EXPECT_NE(r.out.find(row.shown), std::string::npos) << r.out;
    EXPECT_TRUE(endsWith(r.out, row.end)) << r.out;
    if (row.args[0] == "-test") {
      EXPECT_EQ(r.err, "");
    }
  }
}

// As ./scripts/run runs it, in a scratch directory of the build tree: every
// test whose row is built passes, and LEF_3Rect's library holds its three
// shapes, which an empty log cannot show.
TEST(Ferrule, TheLandedTestsPass) {
  const std::string runDir = QN_FERRULE_RUN_DIR;
  removeTree(runDir);
  fs::create_directories(runDir);
  std::string landed;
  unsigned count = 0;
  bool threeRect = false;
  for (const qnLefDef::FerruleEntry& e : qnLefDef::ferruleEntries()) {
    if (!e.row->built) continue;
    landed += (landed.empty() ? "" : " ") + std::string(e.name);
    ++count;
    threeRect = threeRect || std::string(e.name) == "LEF_3Rect";
  }
  ChildResult r = runFerrule(runDir, {"-dir", runDir, "-refDir", QN_FERRULE_DATA, "-copyRefs", "-test", landed});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_TRUE(endsWith(r.out, "\tRan " + std::to_string(count) + " of 119 tests with 0 failures\n")) << r.out;
  EXPECT_EQ(r.err, "");
  if (threeRect) {
    EXPECT_EQ(threeRectContent(runDir),
              "THREE/abstract\n"
              "term A\n"
              " pin\n"
              "  rect (0, 0)-(500, 100)\n"
              "  line (600, 0) (600, 400)\n"
              "  dot (800, 800)\n");
  }
  // What the short logs cannot show.
  if (landed.find("LEF_defaultRouteSpec") != std::string::npos) {
    // Each incremental technology holds a group of its own and no layer.
    EXPECT_EQ(defaultRouteSpecContent(runDir),
              "group LEFDefaultRouteSpec [M1]\n"
              "layer M1\n"
              "group LEF_defaultRouteSpec_two [M1]\n"
              "group LEFDefaultRouteSpec_LEF_defaultRouteSpec_incr2_lib [M1]\n");
  }
  if (landed.find("LEF_specialRouteSpec") != std::string::npos) {
    // The second import adds to the group the first made.
    EXPECT_EQ(specialRouteSpecContent(runDir), "group 0x0 default VG12A VG12B directions 0 default (1, 1) (1, 1)\n");
  }
  if (landed.find("LefInOBSDefault") != std::string::npos) {
    EXPECT_EQ(obsDefaultContent(runDir),
              "own technology no, attached to LefInOBSDefault_tech_lib, modes 0700 0600, stored true");
  }
}
