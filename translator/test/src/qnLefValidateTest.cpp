// The validating LEF test case with its data names, library directories and
// read-only technology library, and its two simple variants.
#include "qnLefDefTest/lefValidateTest.h"

#include <cstring>
#include <string>

#include "qnLefIn.h"
#include "qnLefOut.h"

namespace qnLefDef {

using namespace Quillon_4;

namespace {

// Imports a LEF file, checks the constraints that the reader left in the technology, adds data of
// its own for some versions and writes the library out as LEF again. The steps share the library
// name, the version and the passed flag, and a failed check is expected to show in that flag. The
// order matters: the checks read what the import made, and the changes for 5.7 stay in memory
// until the writer picks them up. The simple variants replace the changes with nothing, and the
// read variant stops after the import.
constexpr char kTechDb[] = "/tech.db";
// The source name and lines that failed checks of the validation report.
constexpr char kSource[] = "qnLefValidateTest";
constexpr unsigned kWidthTableCheck = 170;
constexpr unsigned kPairGroupCheck = 178;
constexpr unsigned kViaSpacingGroupCheck = 196;
constexpr unsigned kViaSpacingOperatorCheck = 197;
constexpr unsigned kViaSpacingCountCheck = 201;
constexpr unsigned kGroupNameCheck = 214;
constexpr unsigned kMissingLayerCheck = 300;

// The default rules' hard integer simple constraint of the kind holds the
// value (found and set, replaced, or made, each as the reader allows).
qnConstraint* setDefaultRuleInt(LefIn& in, qnConstraintGroup* group, const int& type, const int& value) {
  // The kind arrives as a plain int so that a table in modifyDB57 can hold it beside its value;
  // the cast turns it back into the id that the constraint type takes.
  return in.setHardSimpleConstraint<qnIntValue, int>(group, qnSimpleConstraintType(static_cast<qnUInt4>(type)), value);
}

// The physical layer of the name; a missing one fails the check naming it.
const qnPhysicalLayer* neededLayer(LefValidateTest& test, const qnTech* tech, const char* name) {
  const qnPhysicalLayer* layer = qnPhysicalLayer::find(tech, name);
  // The failed check quotes the lookup itself, for M1 the text qnPhysicalLayer::find(tech, "M1").
  // The null is still returned, so callers go on and must test for it.
  if (!layer) test.reportMissing((std::string("qnPhysicalLayer::find(tech, \"") + name + "\")").c_str());
  return layer;
}

// The numbers of the layers found, in order.
qnLayerArray layerNumbers(std::initializer_list<const qnPhysicalLayer*> layers) {
  // Null entries are skipped, so the result can be shorter than the list: {M1, null, NWELL} gives
  // two numbers, and a list of nulls gives an empty array.
  qnLayerArray numbers;
  for (const qnPhysicalLayer* layer : layers)
    if (layer) numbers.append(layer->getNumber());
  return numbers;
}

}  // namespace

// --- LefValidateTest -------------------------------------------------------------------------

LefValidateTest::LefValidateTest(const qnString& nameIn, const unsigned& dataModelIn,
                                 const LefDefVersionEnum& versionIn, LefTestTypeEnum type, const char* viewNameIn)
    : LefTest(nameIn, versionIn, viewNameIn), dataModel(dataModelIn), testType(type) {
  // The tests of one version share the input named after it.
  lefFile = dataName(nameIn, versionIn, type) + lefExt;
}

LefValidateTest::~LefValidateTest() = default;

qnString LefValidateTest::dataName(const qnString& testName, LefDefVersionEnum version, LefTestTypeEnum type) {
  if (type == cLefTestPlain) return testName;
  // The data model is not part of the name. Types other than plain and shared take the second
  // prefix, so the compressed test reads the same input as the cross tests of its version.
  return qnString(type == cLefTestShared ? "LEF_test_" : "LEF_crossTest_") + LefDefVersion::getName(version);
}

int LefValidateTest::preTest() {
  LefTest::preTest();
  libDirs.append(name + "_tech_lib");
  libDirs.append(name + "_lib");
  // Both libraries go before the import, so that one left by an earlier run cannot be taken for
  // the result of this one.
  for (const qnString& dir : libDirs) removeDir(dir);
  return 1;
}

int LefValidateTest::postTest() {
  // The comparisons run also after a failed step.
  int compared = LefTest::postTest();
  // A clean comparison does not make up for a failed step: the result is 1 only if both went well.
  passed = passed && compared;
  // Undoes setTechLibReadOnly. Left read-only, the directory would keep its files from being
  // deleted when a later run clears its libraries.
  if (!readOnlyTechLib.isEmpty() && qnDir::exists(readOnlyTechLib)) {
    setDirMode(readOnlyTechLib, 'w');
    setFileMode(readOnlyTechLib + kTechDb, 'w');
  }
  return passed;
}

// The chain ends at the first step that returns 0, so nothing is written after a failed import
// check. Any nonzero results come out as 1.
int LefValidateTest::testClass() { return testLefIn() && testLefOut() && testReread() ? 1 : 0; }

int LefValidateTest::testLefIn() {
  LefIn in(msgAdapter);
  LefInOptions options;
  options.inputFiles.append(lefFile);
  options.libName = qnScalarName(qnNativeNS(), testLibName);
  options.viewName = qnScalarName(qnNativeNS(), viewName);
  // Every pin shape gets a text label of its terminal's name.
  options.labelPins = 1;
  options.labelLayerName = "mytext";
  // The option is unsigned, so with 32 bits -6 is held as 4294967290, and the -1 given to
  // purposeNum below as 4294967295.
  options.labelPurposeNum = static_cast<unsigned>(-6);
  options.dataModel = dataModel;
  options.purposeNum = static_cast<unsigned>(-1);
  if (testType == cLefTestCompressed) options.libMgrOptions.compressLevel = 1;
  in.run(&options);
  // The compressed test is decided here by the level of the library alone, without validate. A
  // library that cannot be found counts as a failure.
  if (testType == cLefTestCompressed) {
    const qnLib* lib = qnLib::find(scalarName(testLibName));
    return lib && lib->getDataCompressionLevel() == 1 ? 1 : 0;
  }
  return validate(in, options.libName);
}

int LefValidateTest::validate(LefIn&, const qnScalarName& libName) {
  qnTech* tech = qnTech::find(libName);
  // A technology that is already open is used as it stands in memory; only otherwise is it opened,
  // for reading.
  if (!tech) tech = qnTech::open(libName, 'r');
  const qnConstraintGroup* foundry = tech->getFoundryRules();

  qnIter<qnConstraint> tables(foundry->getConstraints(qnLayerPairConstraintDef::get(qncMinDualExtension)));
  while (const qnConstraint* c = tables.getNext()) {
    const qnValue* v = c->getValue();
    // Constraints without a value or with another type of value are passed over, not failed. The
    // type test is also what permits the cast below.
    if (!v || v->getType() != qncIntDualIntArrayTblValueType) continue;
    if (static_cast<const qnIntDualIntArrayTblValue*>(v)->get().getName() != "width")
      dverify("tableName == \"width\"", kSource, kWidthTableCheck);
  }
  if (const qnConstraintGroup* gp =
          qnConstraintGroup::find(tech, qnLayerPairConstraintType::getName(qncMinDualExtension)))
    if (gp->getOperator() != qncOrGroupOperator)
      dverify("gp->getOperator() == qncOrGroupOperator", kSource, kPairGroupCheck);

  const qnLayerConstraintDef* viaSpacing = qnLayerConstraintDef::get(qncMinViaSpacing);
  const qnUInt4 count = foundry->getConstraints(viaSpacing).getCount();
  // The group is demanded only if the foundry rules hold at least one such constraint; with a
  // count of 0 its absence is no failure.
  if (count) {
    qnString libText;
    // The library name is the last part of the group's name, after an underscore, so the lookup
    // works only with the name that the import was given.
    libName.get(libText);
    const qnConstraintGroup* gp =
        qnConstraintGroup::find(tech, qnLayerConstraintType::getName(qncMinViaSpacing) + "_" + libText);
    if (!gp) dverify("gp", kSource, kViaSpacingGroupCheck);
    // Keeps a missing group from being dereferenced below. It also ends the checks here if an
    // earlier one has failed.
    if (!passed) return 0;
    if (gp->getOperator() != qncOrGroupOperator)
      dverify("gp->getOperator() == qncOrGroupOperator", kSource, kViaSpacingOperatorCheck);
    // The group must hold as many of these constraints as the foundry rules: 3 there and 2 here
    // fail the check.
    const qnUInt4 count2 = gp->getConstraints(viaSpacing).getCount();
    if (count != count2) dverify("cntMinViaSpacing == count2", kSource, kViaSpacingCountCheck);
  }

  qnIter<qnConstraintGroup> groups(tech->getConstraintGroups());
  // Only the first four characters are compared, so a group named CG__1 fails and one named CG_1
  // does not.
  while (const qnConstraintGroup* g = groups.getNext())
    if (std::strncmp(g->getName(), "CG__", 4) == 0) dverify("0 != name.substr(\"CG__\")", kSource, kGroupNameCheck);
  return passed;
}

int LefValidateTest::testLefOut() {
  LefOut out(msgAdapter);
  LefOutOptions options;
  // The exchange stays: the re-read and the log see the version written.
  if (testType == cLefTestCross) {
    // The else matters: with two separate tests, 5.6 would become 5.7 and at once 5.6 again.
    if (version == cLefDefVersion56)
      version = cLefDefVersion57;
    else if (version == cLefDefVersion57)
      version = cLefDefVersion56;
  }
  options.outputFile = name + ".lef.out";
  options.libName = qnScalarName(qnNativeNS(), testLibName);
  options.version = version;
  // A version without a case of its own writes nothing, and the result is then the passed flag as
  // it stands.
  switch (version) {
    case cLefDefVersion53:
    case cLefDefVersion54:
      out.run(&options);
      break;
    case cLefDefVersion55:
      modifyDB55(options);
      out.run(&options);
      break;
    case cLefDefVersion56:
      if (testType != cLefTestPlain) modifyDB56(options);
      out.run(&options);
      break;
    case cLefDefVersion57: {
      // Must come before the writer is run, which takes the added data from the open technology.
      modifyDB57(options);
      LefOut57 out57(msgAdapter);
      out57.run(&options);
      break;
    }
    default:
      break;
  }
  return passed;
}

void LefValidateTest::modifyDB55(LefOutOptions& options) {
  options.outputFile = name + ".lef.out";
  options.libName = qnScalarName(qnNativeNS(), testLibName);
  options.version = cLefDefVersion55;
  // Gives 23 one-letter cells, A to W; the views below run from b to l, which is 11. The length 1
  // is passed because a single char has no terminating zero.
  for (char c = 'A'; c <= 'W'; ++c) options.addCellName(qnString(&c, 1));
  options.addCellName("RECTILINEAR");
  options.addViewName("abstract.ver");
  for (char c = 'b'; c <= 'l'; ++c) options.addViewName(qnString(&c, 1));
  options.addViewName("abstract");
}

void LefValidateTest::modifyDB56(LefOutOptions&) {}

// Lets the free function neededLayer report through the test. Missing objects share one check
// number, so only the text tells them apart.
void LefValidateTest::reportMissing(const char* check) { dverify(check, kSource, kMissingLayerCheck); }

// Adds to the imported technology the constraints, groups, layer and via that the 5.7 writer is to
// meet, and draws a small design for the via. Options are set again here to the values testLefOut
// gave them.
void LefValidateTest::modifyDB57(LefOutOptions& options) {
  options.outputFile = name + ".lef.out";
  options.libName = qnScalarName(qnNativeNS(), testLibName);
  options.version = LefDefVersion("5.7").version;
  qnTech* tech = qnTech::open(scalarName(testLibName), 'a');
  // Each missing layer fails one check; what needs it is left out.
  const qnPhysicalLayer* m1 = neededLayer(*this, tech, "M1");
  const qnPhysicalLayer* m2 = neededLayer(*this, tech, "M2");
  const qnPhysicalLayer* cut12 = neededLayer(*this, tech, "CUT12");
  const qnPhysicalLayer* polys = neededLayer(*this, tech, "POLYS");
  const qnPhysicalLayer* nwell = neededLayer(*this, tech, "NWELL");
  const qnPhysicalLayer* belowM2 = m2 ? m2->getLayerBelow(qncCutMaterial) : nullptr;
  // Reported only if M2 itself was found, so a missing M2 counts as one failure and not two.
  if (m2 && !belowM2) reportMissing("m2->getLayerBelow(qncCutMaterial)");

  // Only for its default rules, its write check and its messages: nothing
  // is read.
  LefIn in(msgAdapter);
  LefInOptions inOptions;
  inOptions.libName = scalarName(testLibName);
  inOptions.checkArgs();
  // The reader only borrows the options and the technology. Both pointers are set by hand because
  // run is not called on it.
  in.options = &inOptions;
  in.tech = tech;
  qnConstraintGroup* defaults = in.getDefaultRules();
  qnConstraintGroup* foundry = tech->getFoundryRules();

  // Each pair is a constraint kind and its value, and the values differ so that two mixed up would
  // show: kind 9 gets 110, kind 12 gets 140, kind 16 gets 180.
  const int pitches[][2] = {{9, 110}, {10, 120}, {11, 130}, {12, 140}, {13, 150}, {14, 160}, {15, 170}, {16, 180}};
  for (const auto& [type, value] : pitches) setDefaultRuleInt(in, defaults, type, value);
  in.set<qnIntValue, int>(defaults, qnLayerConstraintType(qncMinSpacing), 1, 21, qnArray<ConstraintParam>(), 1, 0);
  // Made whether or not one exists: a second run adds another.
  qnConstraintGroupMem::create(
      foundry, qnLayerConstraint::create(2, qnLayerConstraintDef::get(qncMinSpacing),
                                         qnIntValue::create(defaults->getDatabase(), 5000), true));

  qnConstraintGroup* ndr = qnConstraintGroup::create(tech, "NDRtest", false);
  in.setHardSimpleConstraint<qnLayerArrayValue, qnLayerArray>(ndr, qnSimpleConstraintType(qncValidRoutingLayers),
                                                             layerNumbers({m1, polys, nwell}));
  // Created and not looked up, so no missing-layer check applies: NDRtest2 still lists layer 103
  // when M1 is absent.
  const qnPhysicalLayer* bondpad = qnPhysicalLayer::create(tech, "Bondpad", 103, qncOtherMaterial, 0xFFFFFFFFu);
  qnConstraintGroup* ndr2 = qnConstraintGroup::create(tech, "NDRtest2", false);
  in.setHardSimpleConstraint<qnLayerArrayValue, qnLayerArray>(ndr2, qnSimpleConstraintType(qncValidRoutingLayers),
                                                             layerNumbers({m1, bondpad}));

  // The foundry rules are the fallback; the table goes to the constraint's own group if both its
  // definition and the group exist.
  qnConstraintGroup* pairGroup = foundry;
  if (const qnConstraintGroupDef* def =
          qnConstraintGroupDef::find(qnLayerPairConstraintType::getName(qncMinDualExtension)))
    if (qnConstraintGroup* g = qnConstraintGroup::find(def, tech)) pairGroup = g;
  if (m2 && belowM2) {
    DualInt1DTbl tables;
    tables.first.append(0, 75);
    tables.second.append(0, 75);
    qnArray<ConstraintParam> params;
    params.append(ConstraintParam{qncLength, 20, qncIntValueType});
    // The order of the pair counts: M2 first, then the cut layer below it. Both tables hold the
    // one entry 0, 75, with a length parameter of 20.
    in.set<qnDualInt1DTblValue, DualInt1DTbl>(pairGroup, qnLayerPairConstraintType(qncMinDualExtension),
                                              m2->getNumber(), belowM2->getNumber(), tables, params, 1, 0, 0);
  }

  const qnScalarName cell(nameSpace, "design2");
  const qnScalarName view(nameSpace, "layout");
  qnDesign* design = qnDesign::open(scalarName(testLibName), cell, view, qnViewType::get(qncMaskLayout), 'a');
  qnBlock* top = qnBlock::create(design, true);
  if (m1) {
    // An L-shaped centre line, right by 100 and then up by 100, drawn 100 wide.
    qnPointArray points;
    points.append(qnPoint(0, 0));
    points.append(qnPoint(100, 0));
    points.append(qnPoint(100, 100));
    qnPath::create(top, m1->getNumber(), 0, 100, points, qncTruncatePathStyle, 0, 0);
  }
  if (m2) qnRect::create(top, m2->getNumber(), 0, qnBox(0, 0, 100, 500));
  if (cut12) qnRect::create(top, cut12->getNumber(), 0, qnBox(0, 0, 100, 500));
  // Unlike the technology, the design is saved and closed here, before the via definition refers
  // to it by library, cell and view name.
  design->save();
  design->close();
  if (m1 && m2)
    qnCustomViaDef::create(tech, "pathVia", scalarName(testLibName), cell, view, m1, m2);
  // The technology stays open and unsaved: the writer that runs next writes
  // it from memory. The reader lets go of it without closing it.
  in.tech = nullptr;
  // inOptions is declared after the reader and so destroyed before it; without this the reader
  // would hold a dead pointer when its own destructor runs.
  in.options = nullptr;
}

// The directory is noted even if it does not exist, which postTest allows for. Its mode bars
// adding or removing files, and the mode of tech.db bars writing to the file itself.
void LefValidateTest::setTechLibReadOnly(const qnString& dir) {
  readOnlyTechLib = dir;
  if (!qnDir::exists(dir)) return;
  setDirMode(dir, 'r');
  setFileMode(dir + kTechDb, 'r');
}

// --- LefSimpleTest, LefReadTest --------------------------------------------------------------

LefSimpleTest::LefSimpleTest(const qnString& nameIn, LefDefVersionEnum versionIn)
    : LefValidateTest(nameIn, 4, versionIn, cLefTestPlain, "abstract") {}

LefSimpleTest::~LefSimpleTest() = default;

// With no change made, the writer gets just the options that testLefOut filled in, without the
// cell and view lists of the base class.
void LefSimpleTest::modifyDB55(LefOutOptions&) {}

void LefSimpleTest::modifyDB56(LefOutOptions&) {}

void LefSimpleTest::modifyDB57(LefOutOptions&) {}

LefReadTest::LefReadTest(const qnString& nameIn, LefDefVersionEnum versionIn) : LefSimpleTest(nameIn, versionIn) {}

LefReadTest::~LefReadTest() = default;

// Import only: no labels are asked for, validate is not called and nothing is written, so beyond
// the passed flag the verdict rests on the comparisons in postTest.
int LefReadTest::testClass() {
  LefIn in(msgAdapter);
  LefInOptions options;
  options.inputFiles.append(lefFile);
  options.libName = scalarName(testLibName);
  in.run(&options);
  return passed;
}

}  // namespace qnLefDef
