// A technology and a design holding one object of every class the dump
// printer writes, dumped, saved, purged and reopened in another process:
// the dump is the same text.
#include <cstdio>
#include <functional>
#include <set>
#include <string>

#include "qnDumpTestSupport.h"

using namespace qnDumpTest;

namespace {

// Checks that a technology and a design survive being saved and reopened, by comparing two dumps
// of them. A first child process builds the databases and library definition lists, saves them,
// dumps them to a file and purges them; a second child reopens them from disk and dumps them again
// through the same dumpAll(). The parent then compares the files and looks in the first for a list
// of type names and phrases, so that an object dropped from the builders is noticed. The
// technology must be built before the designs, which look up its vias and groups. Both processes
// get libraries through library(), which returns an open one before creating it.
qnLib* library(const char* name) {
  if (qnLib* open = qnLib::find(nm(name))) return open;
  return qnLib::create(nm(name), name);
}

// One set of parameters serves both the via definition VIA12 and the variant SVV. The pattern
// entry at 0, 1 lies inside the two by two grid of cuts set before it.
qnViaParam viaParams() {
  qnViaParam p;
  p.setCutLayer(2);
  p.setCutWidth(10);
  p.setCutHeight(12);
  p.setLayer1Enc(qnVector(5, 6));
  p.setCutColumns(2);
  p.setCutRows(2);
  p.setCutSpacing(qnVector(20, 30));
  p.setCutPatternVal(0, 1, 0);
  return p;
}

// Puts a value under a layer constraint in the given group. The constraint definition is the same
// for every class of value, so the layer number is what tells the constraints apart; a caller
// should pass a fresh one each time.
template <class V>
qnValue* held(qnConstraintGroup* foundry, qnUInt4 layer, V* value) {
  qnConstraintGroupMem::create(foundry, qnLayerConstraint::create(layer, qnLayerConstraintDef::get(qncMinArea), value));
  return value;
}

// Builds technology D on top of a reference technology R. Layer numbers 1, 2 and 3 are M1, V1 and
// M2, and later constraints and shapes refer to the layers by these numbers rather than by
// pointer.
void buildTech() {
  qnTech* ref = qnTech::create(library("R"));
  qnPhysicalLayer::create(ref, "RL", 50);
  qnTech* tech = qnTech::create(library("D"));
  qnTechArray refs;
  refs.append(ref);
  // The reference is set early because a group of D later takes a group of R as its member, which
  // gives the dump a link between two databases.
  tech->setRefs(refs);
  qnPhysicalLayer* m1 = qnPhysicalLayer::create(tech, "M1", 1, qncMetalMaterial, 0);
  m1->setPrefRoutingDir(qncHorizontalPrefRoutingDir);
  m1->setAvgDCCurrentDensity(qnIntValue::create(tech, 3));
  qnPhysicalLayer* v1 = qnPhysicalLayer::create(tech, "V1", 2, qncCutMaterial, 1);
  qnPhysicalLayer* m2 = qnPhysicalLayer::create(tech, "M2", 3, qncMetalMaterial, 2);
  qnLayerNameArray excluded;
  excluded.append("V1");
  m2->setExcludedLayers(excluded);
  qnDerivedLayer::create(tech, "AND", 10, m1, m2, qncAndLayerOp);
  // One plain value and one range, so that the derived layer below carries parameters with
  // different kinds of value.
  qnDerivedLayerParamArray derivedParams;
  derivedParams.append(qnDerivedLayerParam::create(derivedParamDef("exact", qncBooleanValueType),
                                                   qnBooleanValue::create(tech, true)));
  derivedParams.append(qnDerivedLayerParam::create(derivedParamDef("range4", qncIntRangeValueType),
                                                   qnIntRangeValue::create(tech, qnIntRange(qncClosedRangeRangeType, 1, 2))));
  // Unlike layer AND, which is made with an operation, this one takes a definition looked up by
  // number, together with the parameter array.
  qnDerivedLayer::create(tech, "DEF", 11, m1, v1, qnDerivedLayerDef::get(7), &derivedParams);
  qnSizedLayer::create(tech, "BIG", 12, m2, qncGrowSizedLayerOp, 5);
  qnPurpose::create(tech, "drw", 0);
  qnPurpose::create(tech, "pin", 1, qncPinPurposeType);
  qnScalarSiteDef::create(tech, "core", qncCoreSiteDefType, 10, 20, true, false, true);
  // Both entries refer to the site "core" by name; the second has an offset and a mirrored
  // orientation, so a transform other than the default goes through the save as well.
  qnSitePattern pattern;
  pattern.append(qnSiteRef("core", qnTransform(0, 0)));
  pattern.append(qnSiteRef("core", qnTransform(10, 0, qncMY)));
  qnArraySiteDef::create(tech, "pair", qncPadSiteDefType, pattern);
  qnStdViaDef* via12 = qnStdViaDef::create(tech, "VIA12", m1, m2, viaParams());
  via12->setResistancePerCut(2.5f);
  // The master is given only by library, cell and view names. No design of that name exists yet at
  // this point; buildDesigns() creates it later.
  qnCustomViaDef* cv = qnCustomViaDef::create(tech, "CV", nm("D"), nm("mc"), nm("layout"), m1, m2);
  qnParamArray variantParams;
  variantParams.append(qnParam("n", 2));
  qnCustomViaVariant::create(tech, "CVV", cv, variantParams);
  qnStdViaVariant::create(tech, "SVV", via12, viaParams());
  // Filled before the lambda below is first called, since the lambda captures it by reference and
  // reads it on each call.
  qnViaDefArray defs;
  defs.append(via12);
  defs.append(cv);
  // A table holds its cells: each use gets its own.
  auto viaTable = [&] {
    // One row and two columns, with only cell 0, 0 given a value. Cell 0, 1 stays unset, so the
    // dump and the save also meet a table with a gap.
    qnViaDef2DTbl table(1, 2, "w1", "w2");
    table.setRowHeader(0, 1);
    table.setColHeader(0, 2);
    table.setColHeader(1, 3);
    table.setValue(0, 0, qnViaDefArrayValue::create(tech, defs));
    return qnViaDef2DTblValue::create(tech, table);
  };
  qnViaSpec* spec = qnViaSpec::create(tech, m1, m2, viaTable());
  // A separate value object from the one inside the table, although both list the same two via
  // definitions.
  spec->setDefaultValue(qnViaDefArrayValue::create(tech, defs));
  qnAnalysisLib::create(tech, "timing", "liberty", "a.lib", "c", "v");

  qnConstraintGroup* foundry = tech->getFoundryRules();
  // The spacing rule carries a width of 100 as a parameter, so parameters have at least one entry
  // when dumpAll() walks them.
  qnConstraintParamArray params;
  params.append(qnConstraintParam::create(qnConstraintParamDef::get(qncWidth), qnIntValue::create(tech, 100)));
  qnLayerConstraint* spacing =
      qnLayerConstraint::create(1, qnLayerConstraintDef::get(qncMinSpacing), qnIntValue::create(tech, 20), false,
                                params, "sp");
  spacing->setDescription("rule");
  qnConstraintGroupMem::create(foundry, spacing);
  qnConstraintGroupMem::create(foundry, qnLayerPairConstraint::create(1, 3, qnLayerPairConstraintDef::get(qncMinClearance),
                                                                      qnIntValue::create(tech, 4)));
  // The null stands in the place of the parameter array, which has to be passed in order to reach
  // the name "stack" after it.
  qnConstraintGroupMem::create(foundry,
                               qnSimpleConstraint::create(qnSimpleConstraintDef::get(qncMaxViaStack),
                                                          qnIntValue::create(tech, 2), true, nullptr, "stack"));
  qnLayerArray layers;
  layers.append(1);
  layers.append(3);
  qnConstraintGroupMem::create(
      foundry, qnLayerArrayConstraint::create(layers, qnLayerArrayConstraintDef::get(0), qnIntValue::create(tech, 1)));
  qnConstraintGroup* named = qnConstraintGroup::create(tech, "G", true);
  qnConstraintGroupMem::create(foundry, named);
  // RG belongs to R while its new parent belongs to D. The final check expects this member to be
  // written as bound, which is why R has to be available when the dump is made.
  qnConstraintGroupMem::create(named, qnConstraintGroup::create(ref, "RG"));

  // One value of every class, each held by a constraint of the foundry rules.
  qnInt1DTbl int1D(0, "t");
  int1D.append(1, 2);
  // Given headers but no cell values, like the other two-dimensional number tables below, whereas
  // the one-dimensional tables get an entry each.
  qnInt2DTbl int2D(1, 1, "r", "c");
  qnFlt1DTbl flt1D(0, "f");
  flt1D.append(0.5f, 1.5f);
  qnFlt2DTbl flt2D(1, 1, "r", "c");
  qnIntFltTbl intFlt(0, "if");
  intFlt.append(3, 0.25f);
  qnFltIntFltTbl fltIntFlt(1, 1, "r", "c");
  qnBoxArray boxes;
  boxes.append(qnBox(0, 0, 1, 1));
  qnValueArray values;
  values.append(qnIntValue::create(tech, 9));
  qnAntennaDiodeTbl diode(0, "d");
  diode.append(10, 0.5f);
  qnIntDualIntArrayTbl dualArrays(0, "da");
  qnDualIntArray pairs;
  pairs.append(qnDualInt(1, 2));
  dualArrays.append(4, pairs);
  // One topology comes from a via definition and one from a variant. The variant is looked up by
  // name, so CVV must have been created above.
  qnViaTopologyArray topologies;
  topologies.append(qnViaTopology(via12));
  topologies.append(qnViaTopology(qnViaVariant::find(tech, "CVV")));
  qnViaTopology2DTbl topologyTable(1, 1, "r", "c");
  topologyTable.setValue(0, 0, qnViaTopologyArrayValue::create(tech, topologies));
  qnIntRangeArray ranges;
  ranges.append(qnIntRange(qncLessThanRangeType, 0, 4));
  qnIntRangeArray1DTbl rangeTable(0, "rt");
  rangeTable.append(1, ranges);
  qnIntRangeArray2DTbl rangeTable2D(1, 1, "r", "c");
  rangeTable2D.setValue(0, 0, ranges);
  // Numbers from 100 upward match no layer created here, which keeps these constraints apart from
  // the real rules on layers 1 and 3. The 29 values below take 100 to 128, one each.
  qnUInt4 l = 100;
  held(foundry, l++, qnBooleanValue::create(tech, true));
  held(foundry, l++, qnFltValue::create(tech, 0.75f));
  held(foundry, l++, qnLayerArrayValue::create(tech, layers));
  held(foundry, l++, qnInt1DTblValue::create(tech, int1D));
  held(foundry, l++, qnFlt1DTblValue::create(tech, flt1D));
  held(foundry, l++, qnInt2DTblValue::create(tech, int2D));
  held(foundry, l++, qnFlt2DTblValue::create(tech, flt2D));
  held(foundry, l++, qnIntFltTblValue::create(tech, intFlt));
  held(foundry, l++, qnFltIntFltTblValue::create(tech, fltIntFlt));
  held(foundry, l++, qnDualIntValue::create(tech, 3, 4));
  // The same table is passed for both parts, so this case would not show the two being exchanged.
  held(foundry, l++, qnDualInt1DTblValue::create(tech, int1D, int1D));
  held(foundry, l++, qnBoxArrayValue::create(tech, boxes));
  held(foundry, l++, qnValueArrayValue::create(tech, values));
  held(foundry, l++, qnViaDefArrayValue::create(tech, defs));
  held(foundry, l++, qnLayerValue::create(tech, 3));
  held(foundry, l++, qnAntennaRatioValue::create(tech, true, 2, diode));
  // The middle ratio is null and the last has an empty diode table, so both a missing entry and an
  // empty one are written and read back.
  held(foundry, l++,
       qnAntennaRatioArrayValue::create(tech, qnAntennaRatioValue::create(tech, false, 1, diode), nullptr,
                                        qnAntennaRatioValue::create(tech, true, 3, qnAntennaDiodeTbl())));
  held(foundry, l++, viaTable());
  // 1 << 40 needs more than 32 bits, so a value cut to four bytes on its way to disk would come
  // back as 0 and change the dump.
  held(foundry, l++, qnUInt8Value::create(tech, 1ull << 40));
  held(foundry, l++, qnIntDualIntArrayTblValue::create(tech, dualArrays));
  held(foundry, l++, qnIntRangeValue::create(tech, qnIntRange(qncOpenRangeRangeType, 1, 9)));
  held(foundry, l++, qnUInt8RangeValue::create(tech, qnUInt8Range(qncClosedOpenRangeType, 2, 8)));
  held(foundry, l++, qnPurposeValue::create(tech, 1));
  held(foundry, l++, qnViaTopologyArrayValue::create(tech, topologies));
  held(foundry, l++, qnViaTopology2DTblValue::create(tech, topologyTable));
  held(foundry, l++, qnStringValue::create(tech, "text"));
  held(foundry, l++, qnIntRangeArrayValue::create(tech, ranges));
  held(foundry, l++, qnIntRangeArray1DTblValue::create(tech, rangeTable));
  held(foundry, l++, qnIntRangeArray2DTblValue::create(tech, rangeTable2D));
  qnIntProp::create(tech, "techProp", 5);
  // Both saves come last: RG was added to R long after R was created, and an earlier save would
  // leave it out of the file.
  ref->save();
  tech->save();
}

// Expects buildTech() to have run in the same process, since the technology is found among the
// open ones. The master "mc" is filled first because the instance i1 in "top" is created from its
// pointer and connects to its terminal X.
void buildDesigns() {
  qnTech* tech = qnTech::find(library("D"));
  qnDesign* master = qnDesign::open(library("D"), nm("mc"), nm("layout"), 'w');
  qnBlock* mb = qnBlock::create(master);
  qnScalarNet* mn = qnScalarNet::create(mb, nm("mn"));
  qnScalarTerm* x = qnScalarTerm::create(mn, nm("X"));
  qnScalarTerm::create(mn, nm("Y"), qncOutputTermType);
  qnRect::create(mb, 1, 0, qnBox(0, 0, 100, 50));

  qnDesign* design = qnDesign::open(library("D"), nm("top"), nm("layout"), 'w');
  qnBlock* block = qnBlock::create(design);
  qnScalarNet* n1 = qnScalarNet::create(block, nm("n1"), qncPowerSigType, true);
  qnScalarNet* n2 = qnScalarNet::create(block, nm("n2"));
  // The overload without a name, so the dump also covers a net that the test did not name itself.
  qnScalarNet* unnamed = qnScalarNet::create(block, qncGroundSigType, false);
  n1->setVoltage(1.2f);
  n1->setShieldNet1(n2);
  n1->setPriority(3);
  n2->makeEquivalent(unnamed);
  qnBusNetBit* bit = qnBusNetBit::create(block, qnVectorBitName(qnTestOutput::nameSpace, "b[1]"));
  qnScalarTerm* a = qnScalarTerm::create(n1, nm("A"));
  qnScalarTerm* b = qnScalarTerm::create(n1, nm("B"), qncOutputTermType);
  qnScalarTerm* c = qnScalarTerm::create(n2, nm("C"));
  // The two terminals differ in their nets: c is on n2, while b shares n1 with a. The links
  // therefore run both between nets and within one.
  a->setMustJoin(c);
  a->setMustJoin(b);
  a->setSupplySensitivity(b);
  // Only the partial metal area is filled, with one entry for all layers and one for layer 1. Its
  // model is the one the final check looks for as 'oxide2'.
  qnAntennaData antenna(qncOxide2AntennaModel);
  qnAntennaAreaArray areas;
  areas.append(qnAntennaArea(5));
  areas.append(qnAntennaArea(6, 1));
  antenna.setPartialMetalArea(areas);
  a->setAntennaData(antenna);
  qnBusTermBit::create(bit, qnVectorBitName(qnTestOutput::nameSpace, "tb[1]"));
  qnTermConnectDef::create(a, qnAssignmentDef("vdd", qnSimpleName(qnTestOutput::nameSpace, "VDD")));
  qnParamArray instParams;
  instParams.append(qnParam("w", 1.5));
  // Three ways to name a master: by the open design, by names that lead to no design created here
  // ("ghost"), and by names that lead to the existing "mc". The second keeps an instance without a
  // master in the dump.
  qnScalarInst* i1 = qnScalarInst::create(block, master, nm("i1"), qnTransform(10, 20, qncR90), &instParams);
  qnScalarInst::create(block, nm("D"), nm("ghost"), nm("layout"), nm("i2"), qnTransform());
  qnVectorInstBit::create(block, nm("D"), nm("mc"), nm("layout"), nm("v"), 2, qnTransform(5, 5));
  // Three ways to connect an instance: by the master's terminal, by position with no net at all,
  // and by a name. The master has only X and Y, so "Z" matches no terminal in it.
  qnInstTerm::create(n1, i1, x);
  qnInstTerm::create(nullptr, i1, 1u);
  qnInstTerm::create(n2, i1, qnName(qnTestOutput::nameSpace, "Z"));
  qnPin* pin = qnPin::create(a, 1, "P");
  qnRect* rect = qnRect::create(block, 1, 0, qnBox(0, 0, 10, 10));
  // The pin belongs to terminal a, which is on n1, so the net given to the rectangle next agrees
  // with the terminal's.
  rect->addToPin(pin);
  rect->addToNet(n1);
  // The lookup returns the base type. The cast is valid because VIA12 was created as a standard
  // via definition; the same holds for "CV" and the custom type below.
  qnStdVia* via = qnStdVia::create(block, static_cast<qnStdViaDef*>(qnViaDef::find(tech, "VIA12")), qnTransform(50, 50));
  via->addToNet(n1);
  via->addToPin(pin);
  qnParamArray viaParams;
  viaParams.append(qnParam("k", 2));
  qnCustomVia::create(block, static_cast<qnCustomViaDef*>(qnViaDef::find(tech, "CV")), qnTransform(0, 0, qncMX),
                      viaParams);
  qnPolygon::create(block, 1, 0, pts({{0, 0}, {5, 0}, {5, 5}}));
  qnPath::create(block, 3, 0, 4, pts({{0, 0}, {0, 40}}), qncVariablePathStyle, 1, 2)->addToNet(n1);
  qnSegStyle style(6);
  style.setEndStyle(qncExtendEndStyle);
  qnPathSeg::create(block, 3, 1, qnPoint(0, 0), qnPoint(0, -30), style);
  // No layer numbered 99 is created in the technology, so this shape tests one whose layer number
  // has no layer behind it.
  qnDot::create(block, 99, 0, qnPoint(1, 1), 2, 4);
  qnLine::create(block, 1, 0, pts({{0, 0}, {3, 4}}));
  qnAttrDisplay::create(a, 0, 1, 0, qnPoint(3, 3), qncLowerLeftTextAlign, qncR0, qncRomanFont, 2,
                        qncNameTextDisplayFormat, false, true, true);
  qnAttrDisplay::create(n1, 0, 1, 0, qnPoint(4, 4), qncLowerLeftTextAlign, qncR180, qncRomanFont, 2,
                        qncValueTextDisplayFormat, false, true, false);
  // Tied to instance i1, which therefore has to exist first, and the only blockage given a density
  // and a spacing.
  qnLayerBlockage* lb = qnLayerBlockage::create(block, qncSoftPlacementBlockageType, 1, pts({{0, 0}, {4, 4}}), i1);
  lb->setDensity(0.25f);
  lb->setSpacing(2);
  qnAreaBlockage::create(block, pts({{0, 0}, {8, 0}, {8, 8}}))->setSoft(true);
  const qnPointArray outline = pts({{0, 0}, {200, 0}, {200, 100}, {0, 100}});
  qnPRBoundary::create(block, outline);
  qnSnapBoundary::create(block, outline);
  qnAreaBoundary::create(block, "ab", outline);
  // A group of the design takes the technology's group G as its member. Like RG above, this link
  // crosses databases and must be found again after the reopening.
  qnConstraintGroupMem::create(qnConstraintGroup::create(design, "DG"), qnConstraintGroup::find(tech, "G"));

  qnStringArray choices;
  choices.append("x");
  choices.append("y");
  qnByteArray bytes;
  bytes.append('o');
  bytes.append('k');
  // From here n1 receives one property of each class that the dump is expected to cover. Names
  // must stay distinct, and "inner" is left empty to cover a holder without members.
  qnIntProp::create(n1, "int", 1);
  qnIntRangeProp::create(n1, "intRange", 1, 2, 3);
  qnFloatProp::create(n1, "float", 0.5f);
  qnFloatRangeProp::create(n1, "floatRange", 0.5f, 0.75f, 1);
  qnStringProp::create(n1, "string", "s");
  qnAppProp::create(n1, "app", "blob", bytes);
  qnDoubleProp::create(n1, "double", 0.125);
  qnDoubleRangeProp::create(n1, "doubleRange", 1, 2, 3);
  qnBooleanProp::create(n1, "bool", false);
  qnHierProp* hier = qnHierProp::create(n1, "hier");
  qnIntProp::create(hier, "member", 4);
  qnHierProp::create(hier, "inner");
  qnTimeProp::create(n1, "time", 1000);
  qnTimeRangeProp::create(n1, "timeRange", 1, 2, 3);
  qnEnumProp::create(n1, "enum", "y", choices);
  // Saved only after the last property is added, as later changes would appear in the first dump
  // but not in the second.
  master->save();
  design->save();

  // The file name is relative, so the list lands in the working directory of the process.
  // dumpAll() opens it under the same name in both children.
  qnLibDefList* defs = qnLibDefList::get("lib.defs", 'w');
  qnDMAttrArray attrs;
  attrs.append(qnDMAttr("k", "v"));
  qnLibDef::create(defs, nm("D"), "D", "", qncSharedLibMode, &attrs);
  qnLibDefListRef::create(defs, "more.defs");
  defs->save();
  // Saved without members, so that the file named by the reference above exists on disk.
  qnLibDefList::get("more.defs", 'w')->save();
}

// Every part of both databases through the dump printer, in the order of
// the platform's collections.
void dumpAll(qnTestOutput& o) {
  // The technology, and the design further down, are looked up and not opened, so the caller must
  // have them open already.
  qnLib* lib = library("D");
  qnTech* tech = qnTech::find(lib);
  o.print(qnIter<qnTechHeader>(tech->getTechHeaders()), 0);
  qnIter<qnLayer> layers(tech->getLayers());
  while (const qnLayer* l = layers.getNext()) o.print(l, 0);
  qnIter<qnPurpose> purposes(tech->getPurposes());
  while (const qnPurpose* p = purposes.getNext()) o.print(p, 0);
  qnIter<qnSiteDef> sites(tech->getSiteDefs());
  while (const qnSiteDef* s = sites.getNext()) {
    // Overloads are chosen by the static type of the pointer. Without the cast an array site would
    // go to the overload for its base type.
    if (s->getType() == qncArraySiteDefType)
      o.print(static_cast<const qnArraySiteDef*>(s), 0);
    else
      o.print(s, 0);
  }
  qnIter<qnViaDef> viaDefs(tech->getViaDefs());
  while (const qnViaDef* v = viaDefs.getNext()) o.print(v, 0);
  qnIter<qnViaSpec> specs(tech->getViaSpecs());
  while (const qnViaSpec* s = specs.getNext()) o.print(s, 0);
  qnIter<qnViaVariant> variants(tech->getViaVariants());
  while (const qnViaVariant* v = variants.getNext()) o.print(v, 0);
  qnIter<qnConstraint> constraints(tech->getConstraints());
  while (const qnConstraint* c = constraints.getNext()) o.print(c, 3);
  qnIter<qnConstraintGroup> groups(tech->getConstraintGroups());
  while (const qnConstraintGroup* g = groups.getNext()) o.print(g, 3);
  qnIter<qnConstraintParam> params(tech->getConstraintParams());
  while (const qnConstraintParam* p = params.getNext()) o.print(p, 2);
  qnIter<qnDerivedLayerParam> derived(tech->getDerivedLayerParams());
  while (const qnDerivedLayerParam* p = derived.getNext()) o.print(p, 1);
  qnIter<qnValue> values(tech->getValues());
  while (const qnValue* v = values.getNext()) o.print(v, 0);
  qnIter<qnAnalysisLib> analysis(tech->getAnalysisLibs());
  while (const qnAnalysisLib* a = analysis.getNext()) o.print(a, 0);
  qnIter<qnProp> techProps(tech->getProps());
  while (const qnProp* p = techProps.getNext()) o.print(p, 0);

  qnDesign* design = qnDesign::find(lib, nm("top"), nm("layout"));
  const qnBlock* block = design->getTopBlock();
  // As a design walk does: masters that can be bound are bound first.
  qnIter<qnInstHeader> masters(block->getInstHeaders());
  while (const qnInstHeader* h = masters.getNext()) h->getMaster();
  qnIter<qnNet> nets(block->getNets());
  while (const qnNet* n = nets.getNext()) {
    o.print(n, 0x702);
    // Nets are printed first as the base type and then as their own class, because the printer has
    // separate overloads for the two. The same pattern is used for terminals, instances and
    // shapes.
    if (n->getType() == qncScalarNetType) o.print(static_cast<const qnScalarNet*>(n), 0x202);
    if (n->getType() == qncBusNetBitType) o.print(static_cast<const qnBusNetBit*>(n), 0);
    qnIter<qnProp> props(n->getProps());
    while (const qnProp* p = props.getNext()) {
      // The overload for the base type writes no time values, so these two classes are cast to
      // reach the overloads that do.
      if (p->getType() == qncTimePropType)
        o.print(static_cast<const qnTimeProp*>(p), 0);
      else if (p->getType() == qncTimeRangePropType)
        o.print(static_cast<const qnTimeRangeProp*>(p), 0);
      else
        o.print(p, 0);
    }
  }
  qnIter<qnTerm> terms(block->getTerms());
  while (const qnTerm* t = terms.getNext()) {
    o.print(t, 0);
    if (t->getType() == qncScalarTermType) o.print(static_cast<const qnScalarTerm*>(t), 0);
    if (t->getType() == qncBusTermBitType) o.print(static_cast<const qnBusTermBit*>(t), 0);
    // The cast has no type check of its own. It holds because the block contains only scalar
    // terminals and one bus terminal bit; adding a terminal of another kind to the design would
    // call for a check here.
    if (const qnTermConnectDef* d = static_cast<const qnBitTerm*>(t)->getConnectDef()) o.print(d, 0);
  }
  qnIter<qnInst> insts(block->getInsts());
  while (const qnInst* i = insts.getNext()) {
    o.print(i, 0);
    if (i->getType() == qncVectorInstBitType) o.print(static_cast<const qnVectorInstBit*>(i), 0);
  }
  qnIter<qnInstTerm> instTerms(block->getInstTerms());
  while (const qnInstTerm* t = instTerms.getNext()) o.print(t, 0);
  // A new iterator is needed, as the one that bound the masters has already run to its end. By now
  // the headers can show which masters were bound.
  qnIter<qnInstHeader> instHeaders(block->getInstHeaders());
  while (const qnInstHeader* h = instHeaders.getNext()) o.print(h, 0);
  qnIter<qnPin> pins(block->getPins());
  while (const qnPin* p = pins.getNext()) o.print(p, 0);
  qnIter<qnBlockage> blockages(block->getBlockages());
  while (const qnBlockage* b = blockages.getNext()) o.print(b, 0);
  qnIter<qnBoundary> boundaries(block->getBoundaries());
  while (const qnBoundary* b = boundaries.getNext()) o.print(b, 1);
  qnIter<qnVia> vias(block->getVias());
  while (const qnVia* v = vias.getNext()) o.print(v, 2);
  qnIter<qnShape> shapes(block->getShapes());
  while (const qnShape* s = shapes.getNext()) {
    o.print(s, 0x402);
    // The type is converted to a plain integer to switch on it. Classes without a case, such as
    // rectangles and dots, were already written by the general call above.
    switch (qnUInt4(s->getType())) {
      case qncPolygonType:
        o.print(static_cast<const qnPolygon*>(s), 0);
        break;
      case qncPathType:
        o.print(static_cast<const qnPath*>(s), 0);
        break;
      case qncPathSegType:
        o.print(static_cast<const qnPathSeg*>(s), 2);
        break;
      // Passed as its base class, since that is the overload wanted for displayed text.
      case qncAttrDisplayType:
        o.print(static_cast<const qnTextDisplay*>(s), 0);
        break;
      default:
        break;
    }
  }
  qnIter<qnLPPHeader> lpps(block->getLPPHeaders());
  while (const qnLPPHeader* h = lpps.getNext()) o.print(h, 1);
  o.printDesignTechHeaders(design);
  o.print(lib, 0);
  o.print(qnCellView::find(lib, nm("top"), nm("layout")), 0, 0);
  const qnLibDefList* defs = qnLibDefList::get("lib.defs", 'r');
  o.print(defs, 0);
  qnIter<qnLibDefListMem> members(defs->getMembers());
  while (const qnLibDefListMem* m = members.getNext()) o.print(m, 0);
}

// The path is relative to the working directory of the child. The file is closed explicitly so
// that its text is complete before the databases are purged and the parent reads it.
int dumpInto(const char* path) {
  qnTestOutput out;
  out.openOutFile(path);
  dumpAll(out);
  out.closeOutFile();
  return 0;
}

// A child's work; an exception ends it with a message and status 1.
int guarded(const std::function<int()>& f) {
  try {
    return f();
  } catch (const qnException& e) {
    // The cast is needed because a variable argument list takes no class object; %s must receive a
    // plain character pointer.
    std::fprintf(stderr, "%s\n", static_cast<const char*>(e.getMsg()));
  }
  return 1;
}

}  // namespace

TEST_F(DumpFixture, RoundTripThroughAnotherProcess) {
  // Work is done in child processes so that nothing held in memory can reach the second dump: what
  // that one prints has to come from the saved files.
  const qnKitTest::ChildResult built = qnKitTest::inChild([] {
    return guarded([] {
      buildTech();
      buildDesigns();
      // Dumped while the databases are still open, then purged; the other order would leave
      // dumpAll() with nothing to find.
      dumpInto("before.out");
      purgeAll();
      return 0;
    });
  });
  // Stops the test here, since the second child has nothing reliable to reopen if the first one
  // failed.
  ASSERT_EQ(built.status, 0) << built.err;
  const qnKitTest::ChildResult reopened = qnKitTest::inChild([] {
    return guarded([] {
      // Makes R known before D's technology is opened, so that the reference to it can be bound as
      // it was in the first process.
      library("R");
      qnLib* lib = library("D");
      qnTech::open(lib, 'r');
      // Only "top" is opened by hand. Its masters are bound inside dumpAll(), which asks each
      // instance header for its master before printing.
      qnDesign::open(lib, nm("top"), nm("layout"), 'r');
      dumpInto("after.out");
      purgeAll();
      return 0;
    });
  });
  ASSERT_EQ(reopened.status, 0) << reopened.err;
  const std::string before = readFile(dir.file("before.out"));
  EXPECT_EQ(readFile(dir.file("after.out")), before);

  // The fixture holds what it should: every class the printer writes.
  std::set<std::string> missing;
  // A plain text search in the first dump. Without it, two dumps lacking the same object would
  // still be equal and the comparison would pass.
  for (const char* type :
       {"qncPhysicalLayerType", "qncDerivedLayerType", "qncSizedLayerType", "qncStdViaDefType", "qncCustomViaDefType",
        "qncStdViaVariantType", "qncCustomViaVariantType", "qncSimpleConstraintType", "qncLayerConstraintType",
        "qncLayerPairConstraintType", "qncLayerArrayConstraintType", "qncScalarNetType", "qncBusNetBitType",
        "qncScalarTermType", "qncBusTermBitType", "qncScalarInstType", "qncVectorInstBitType", "qncRectType",
        "qncPolygonType", "qncPathType", "qncPathSegType", "qncDotType", "qncLineType", "qncAttrDisplayType",
        "qncStdViaType", "qncCustomViaType", "qncLayerBlockageType", "qncAreaBlockageType", "qncPRBoundaryType",
        "qncSnapBoundaryType", "qncAreaBoundaryType", "qncLibDefType", "qncLibDefListRefType", "qncBooleanValueType",
        "qncFltValueType", "qncLayerArrayValueType", "qncInt1DTblValueType", "qncFlt1DTblValueType",
        "qncInt2DTblValueType", "qncFlt2DTblValueType", "qncIntFltTblValueType", "qncFltIntFltTblValueType",
        "qncDualIntValueType", "qncDualInt1DTblValueType", "qncBoxArrayValueType", "qncValueArrayValueType",
        "qncViaDefArrayValueType", "qncLayerValueType", "qncAntennaRatioValueType", "qncAntennaRatioArrayValueType",
        "qncViaDef2DTblValueType", "qncUInt8ValueType", "qncIntDualIntArrayTblValueType", "qncIntRangeValueType",
        "qncUInt8RangeValueType", "qncPurposeValueType", "qncViaTopologyArrayValueType",
        "qncViaTopology2DTblValueType", "qncStringValueType", "qncIntRangeArrayValueType",
        "qncIntRangeArray1DTblValueType", "qncIntRangeArray2DTblValueType", "Tech header for: D to R is bound",
        "ConstraintGroupHeader RG, IsBound true", "TermConnectDef", "AnalysisLib Name", "LPPHeader:", "CellView:",
        "Time Prop", "TimeRange Prop", "qncHierPropType", "AntennaData for 'oxide2'",
        "MustJoin terminals:", "Constraint group header 'G' is bound"})
    if (before.find(type) == std::string::npos) missing.insert(type);
  // The streamed part is evaluated only when the check fails, so begin() is not dereferenced on an
  // empty set. The message shows just the first missing name in sorted order.
  EXPECT_TRUE(missing.empty()) << *missing.begin();
}
