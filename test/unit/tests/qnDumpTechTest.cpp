// Dumps of technology objects: lines and prefixes of layers and values,
// constraints of every kind at every detail, definitions, parameters and
// groups, the layer kinds, purposes, sites, vias and their tables,
// variants, topologies and technology headers.
#include <functional>
#include <string>
#include <vector>

#include "qnDumpTestSupport.h"

using namespace qnDumpTest;

namespace {

// Builds technology objects in a fresh technology and compares the text that qnTestOutput prints
// for them with expected strings, character by character. A test first creates its objects, then
// hands check a table of cases: a title, a lambda that prints one object with a flag, the prefix
// in blanks, and the text. This fixture owns the shared technology and the integer-value helper,
// and ViaDump extends it with layers and via definitions for the via tests. Since the cases print
// live objects, anything destroyed or purged in a test must go at the right moment between
// creation and the dump that shows the loss.
class TechDump : public DumpFixture {
 protected:
  // The value is created in the fixture's technology, so a constraint or layer that takes it finds
  // it in the same database. Use a fresh call per owner: some tests destroy the value of one
  // object and expect the others to keep theirs.
  qnIntValue* iv(int v) { return qnIntValue::create(tech, v); }

  // Initialized with the fixture object, before a test body or the constructor of a derived
  // fixture runs, so both can create objects in it straight away. The name T shows up in expected
  // text, for example as "Tech: T" for derived-layer parameters and as the library name of a
  // topology's owner.
  qnTech* tech = newTech("T");
};

}  // namespace

// The second argument of print picks the amount of text: 1 gives the brief form and 0 the full
// one. A physical layer drops everything after its type line when brief, while a derived layer
// keeps its layer and operation lines, so both kinds are dumped with flag 1.
TEST_F(TechDump, LinesAndPrefixes) {
  qnPhysicalLayer* m1 = qnPhysicalLayer::create(tech, "M1", 3, qncMetalMaterial, 1);
  // Grid and direction are set on M1 alone. The full dump of M2 therefore shows what an untouched
  // layer prints, grid 0 and direction notApplicable, and both sides of each line are covered.
  m1->setManufacturingGrid(5);
  m1->setPrefRoutingDir(qncHorizontalPrefRoutingDir);
  qnPhysicalLayer* m2 = qnPhysicalLayer::create(tech, "M2", 4, qncOtherMaterial, 2);
  // Excluded layers are held and printed as names. This test creates no layer V1, yet V1 must
  // still appear below M1, in the order of appending.
  qnLayerNameArray excluded;
  excluded.append("M1");
  excluded.append("V1");
  m2->setExcludedLayers(excluded);
  // The three densities take values of two classes, so the dump has to go by the class of each
  // value: the integers print as 1 and 7, the float 0.5 as 0.50 with two decimals. M1 has none,
  // and its full dump leaves the density headings out altogether.
  m2->setPeakACCurrentDensity(iv(1));
  m2->setAvgACCurrentDensity(qnFltValue::create(tech, 0.5f));
  m2->setAvgDCCurrentDensity(iv(7));
  qnDerivedLayer* andLayer = qnDerivedLayer::create(tech, "D1", 10, m1, m2, qncAndLayerOp);
  // The missing first layer must not stop the dump: its name is replaced by "N/A (unbound)" and
  // the second layer and the operation still follow.
  qnDerivedLayer* unbound = qnDerivedLayer::create(tech, "D2", 11, nullptr, m1, qncOrLayerOp);
  qnDerivedLayerParamArray params;
  params.append(qnDerivedLayerParam::create(derivedParamDef("exact", qncBooleanValueType),
                                            qnBooleanValue::create(tech, true)));
  // A layer made from a definition prints the definition's name, its number of layers and the
  // parameters in place of the operation line that D1 and D2 have. Definition 7 prints as "inside"
  // with numLayers 2.
  qnDerivedLayer* byDef = qnDerivedLayer::create(tech, "D3", 12, m1, m2, qnDerivedLayerDef::get(7), &params);
  qnIntValue* five = iv(5);

  // A value line carries the prefix more than once. With prefix 4 the integer 5 prints as four
  // blanks, the type, a tab, four blanks, 5 and four blanks again; with prefix 0 these all vanish.
  // The boolean parameter is different: its line starts with the prefix and repeats it before
  // "true", but nothing follows the value.
  check({
      {"physical layer, brief", [&](qnTestOutput& o) { o.print(m1, 1); }, 0,
       "layer name: \t\t\tM1\n"
       "layer number: \t\t\t3\n"
       "layer type: \t\t\tqncPhysicalLayerType\n"},
      {"physical layer, full, nothing excluded, no densities", [&](qnTestOutput& o) { o.print(m1, 0); }, 0,
       "layer name: \t\t\tM1\n"
       "layer number: \t\t\t3\n"
       "layer type: \t\t\tqncPhysicalLayerType\n"
       "layer material: \t\tmetal\n"
       "layer maskNumber: \t\t1\n"
       "layer manufacturingGrid: \t5\n"
       "layer prefRoutingDir: \t\thorizontal\n"},
      {"physical layer, brief, no densities", [&](qnTestOutput& o) { o.print(m2, 1); }, 0,
       "layer name: \t\t\tM2\n"
       "layer number: \t\t\t4\n"
       "layer type: \t\t\tqncPhysicalLayerType\n"},
      {"physical layer, excluded layers and three densities", [&](qnTestOutput& o) { o.print(m2, 0); }, 0,
       "layer name: \t\t\tM2\n"
       "layer number: \t\t\t4\n"
       "layer type: \t\t\tqncPhysicalLayerType\n"
       "layer material: \t\tother\n"
       "layer maskNumber: \t\t2\n"
       "layer manufacturingGrid: \t0\n"
       "layer prefRoutingDir: \t\tnotApplicable\n"
       "layer excludedLayers:\n"
       "                     \t\tM1\n"
       "                     \t\tV1\n"
       "PeakACCurrentDensity:\n"
       "qncIntValueType\t1\n"
       "AvgkACCurrentDensity:\n"
       "qncFltValueType\t0.50\n"
       "AvgDCCurrentDensity:\n"
       "qncIntValueType\t7\n"},
      {"derived layer keeps its lines when brief", [&](qnTestOutput& o) { o.print(andLayer, 1); }, 0,
       "layer name: \t\t\tD1\n"
       "layer number: \t\t\t10\n"
       "layer type: \t\t\tqncDerivedLayerType\n"
       "\tderived layer layer1 name: \tM1\n"
       "\tderived layer layer2 name: \tM2\n"
       "\tderived layer operation: \tand\n"},
      {"derived layer with an unbound first layer", [&](qnTestOutput& o) { o.print(unbound, 1); }, 0,
       "layer name: \t\t\tD2\n"
       "layer number: \t\t\t11\n"
       "layer type: \t\t\tqncDerivedLayerType\n"
       "\tderived layer layer1 name: \tN/A (unbound)\n"
       "\tderived layer layer2 name: \tM1\n"
       "\tderived layer operation: \tor\n"},
      {"boolean parameter at prefix 4", [&](qnTestOutput& o) { o.print(byDef, 1); }, 4,
       "    layer name: \t\t\tD3\n"
       "    layer number: \t\t\t12\n"
       "    layer type: \t\t\tqncDerivedLayerType\n"
       "    \tderived layer layer1 name: \tM1\n"
       "    \tderived layer layer2 name: \tM2\n"
       "    \tderived layer def name: \tinside\n"
       "    \t\tnumLayers: \t2\n"
       "    \tderived layer params:\n"
       "    \t\tparam 0 def name: \texact\n"
       "    \t\t\ttype: \tqncBooleanValueType\n"
       "    \t\t\tvalue: \t    true\n"},
      {"integer value through the dispatcher at prefix 4", [&](qnTestOutput& o) { o.print(five, 0); }, 4,
       "    qncIntValueType\t    5    \n"},
      {"integer value through the dispatcher", [&](qnTestOutput& o) { o.print(five, 0); }, 0,
       "qncIntValueType\t5\n"},
  });
}

// Each of the four constraint kinds is dumped with three flags: 1 gives the type, 0 adds the line
// with name and layers, and 3 adds definition, value and hardness. Two further cases use a prefix,
// because the kinds repeat it inside their lines in different ways.
TEST_F(TechDump, ConstraintsOfEveryKindAtEveryDetail) {
  qnSimpleConstraint* simple =
      qnSimpleConstraint::create(qnSimpleConstraintDef::get(qncMaxViaStack), iv(2), true, nullptr, "s1");
  // Hardness and name are left out here, and the dump shows the defaults: "IsHard: true", and a
  // layer line that starts with two blanks because the name before them is absent. Layer 3 is just
  // a number to the constraint; this test makes no layers.
  qnLayerConstraint* layer = qnLayerConstraint::create(3, qnLayerConstraintDef::get(qncMinWidth), iv(10));
  // The false makes this the soft constraint of the four, and the name p1 goes in front of the
  // layer numbers, giving "p1  Layer1:1  Layer2:2".
  qnLayerPairConstraint* pair =
      qnLayerPairConstraint::create(1, 2, qnLayerPairConstraintDef::get(qncMinClearance), iv(4), false, nullptr, "p1");
  // The order of appending fixes the labels, which count from 1: number 5 prints as "Layer1: 5;"
  // and 7 as "Layer2: 7;".
  qnLayerArray layers;
  layers.append(5);
  layers.append(7);
  qnLayerArrayConstraint* array = qnLayerArrayConstraint::create(layers, qnLayerArrayConstraintDef::get(0), iv(1));
  // Held through the base class on purpose, so that print receives a qnConstraint pointer and must
  // find the kind of each object itself. The cases below use the indexes, so the order simple,
  // layer, pair, array has to stay.
  const qnConstraint* c[] = {simple, layer, pair, array};

  // The detail lines sit three blanks deeper than the constraint, and the value line repeats that
  // deeper prefix around the number: at prefix 2 it is 2 + 3 = 5 blanks on each side of 10. The
  // closing empty line gets the outer prefix alone. In the array case at prefix 2, the first layer
  // has six blanks before it: two for the line, two fixed ones after the absent name, and two more
  // before the piece.
  check({
      {"simple, brief", [&](qnTestOutput& o) { o.print(c[0], 1); }, 0, "qncSimpleConstraintType\n"},
      {"simple, name", [&](qnTestOutput& o) { o.print(c[0], 0); }, 0, "qncSimpleConstraintType\ns1 \n"},
      {"simple, detail", [&](qnTestOutput& o) { o.print(c[0], 3); }, 0,
       "qncSimpleConstraintType\n"
       "s1 \n"
       "   maxViaStack\n"
       "   qncIntValueType\t   2   \n"
       "   IsHard: true\n"
       "\n"},
      {"layer, brief", [&](qnTestOutput& o) { o.print(c[1], 1); }, 0, "qncLayerConstraintType\n"},
      {"layer, name", [&](qnTestOutput& o) { o.print(c[1], 0); }, 0, "qncLayerConstraintType\n  Layer:3\n"},
      {"layer, hard, unnamed, detail", [&](qnTestOutput& o) { o.print(c[1], 3); }, 0,
       "qncLayerConstraintType\n  Layer:3\n   minWidth\n   qncIntValueType\t   10   \n   IsHard: true\n\n"},
      {"pair, brief", [&](qnTestOutput& o) { o.print(c[2], 1); }, 0, "qncLayerPairConstraintType\n"},
      {"pair, name", [&](qnTestOutput& o) { o.print(c[2], 0); }, 0,
       "qncLayerPairConstraintType\np1  Layer1:1  Layer2:2\n"},
      {"pair, soft, detail", [&](qnTestOutput& o) { o.print(c[2], 3); }, 0,
       "qncLayerPairConstraintType\n"
       "p1  Layer1:1  Layer2:2\n"
       "   minClearance\n"
       "   qncIntValueType\t   4   \n"
       "   IsHard: false\n"
       "\n"},
      {"array, brief", [&](qnTestOutput& o) { o.print(c[3], 1); }, 0, "qncLayerArrayConstraintType\n"},
      {"array on 5 and 7, name", [&](qnTestOutput& o) { o.print(c[3], 0); }, 0,
       "qncLayerArrayConstraintType\n  Layer1: 5; Layer2: 7; \n"},
      {"array: the prefix before each piece", [&](qnTestOutput& o) { o.print(c[3], 0); }, 2,
       "  qncLayerArrayConstraintType\n      Layer1: 5;   Layer2: 7;   \n"},
      {"array, detail", [&](qnTestOutput& o) { o.print(c[3], 3); }, 0,
       "qncLayerArrayConstraintType\n"
       "  Layer1: 5; Layer2: 7; \n"
       "   layerArrayConstraint0\n"
       "   qncIntValueType\t   1   \n"
       "   IsHard: true\n"
       "\n"},
      {"layer, detail at prefix 2", [&](qnTestOutput& o) { o.print(c[1], 3); }, 2,
       "  qncLayerConstraintType\n"
       "    Layer:3\n"
       "     minWidth\n"
       "     qncIntValueType\t     10     \n"
       "     IsHard: true\n"
       "  \n"},
  });
}

// Covers the optional parts of a constraint. A description goes between the type and the layer
// line, parameters go between the value and the hardness, and a value that is gone leaves a NULL
// line in its place so that the lines after it keep their positions.
TEST_F(TechDump, DescriptionParametersAndAMissingValue) {
  qnLayerConstraint* described = qnLayerConstraint::create(3, qnLayerConstraintDef::get(qncMinWidth), iv(10));
  described->setDescription("wide rule");
  // The array keeps its order, width before distance, in both dumps that list it. It stays in use
  // after the constraint is created, because two cases print its first element and the whole array
  // directly.
  qnConstraintParamArray params;
  params.append(qnConstraintParam::create(qnConstraintParamDef::get(qncWidth), iv(100)));
  params.append(qnConstraintParam::create(qnConstraintParamDef::get(qncDistance), iv(50)));
  // Inside a constraint the parameters are cut down to a count and their definitions' names, so
  // 100 and 50 must not appear in that dump. Printing a parameter or the array directly does show
  // the values.
  qnLayerConstraint* withParams =
      qnLayerConstraint::create(1, qnLayerConstraintDef::get(qncMinSpacing), iv(20), true, params);
  // Given a value first and stripped of it below, since the case needs a constraint that has lost
  // its value. The NULL line that results stands at the same three blanks as the definition's
  // name.
  qnLayerConstraint* emptied = qnLayerConstraint::create(2, qnLayerConstraintDef::get(qncMinWidth), iv(1));
  // A value destroyed on its own leaves its constraint without one.
  emptied->getValue()->destroy();
  const qnConstraint* c[] = {described, withParams, emptied};

  check({
      {"description", [&](qnTestOutput& o) { o.print(c[0], 0); }, 0,
       "qncLayerConstraintType\nDescription = wide rule\n  Layer:3\n"},
      {"description is not in the brief form", [&](qnTestOutput& o) { o.print(c[0], 1); }, 0,
       "qncLayerConstraintType\n"},
      {"parameters: their definitions' names", [&](qnTestOutput& o) { o.print(c[1], 3); }, 0,
       "qncLayerConstraintType\n"
       "  Layer:1\n"
       "   minSpacing\n"
       "   qncIntValueType\t   20   \n"
       "   NumElems: 2\n"
       "   width\n"
       "   distance\n"
       "   IsHard: true\n"
       "\n"},
      {"parameter at detail", [&](qnTestOutput& o) { o.print(params[0], 2); }, 0,
       "width\nIsOwned: true\nqncIntValueType\t100\n\n"},
      {"parameter array at detail", [&](qnTestOutput& o) { o.print(params, 2); }, 0,
       "NumElems: 2\nwidth\nIsOwned: true\nqncIntValueType\t100\n\ndistance\nIsOwned: true\nqncIntValueType\t50\n\n"},
      {"a constraint without value", [&](qnTestOutput& o) { o.print(c[2], 3); }, 0,
       "qncLayerConstraintType\n  Layer:2\n   minWidth\n   NULL\n   IsHard: true\n\n"},
  });
}

// Definitions print their name when brief and, at detail, the kind followed by counted lists of
// value classes, object types and databases. Some kinds add a last line of their own: the pair
// kind prints Symmetric, the array kind Num Layers. The second half of the test repeats two dumps
// after a parameter has lost its value.
TEST_F(TechDump, DefinitionsAtDetail) {
  const qnConstraintDef* minWidth = qnLayerConstraintDef::get(qncMinWidth);
  const qnConstraintDef* clearance = qnLayerPairConstraintDef::get(qncMinClearance);
  const qnConstraintDef* viaStack = qnSimpleConstraintDef::get(qncMaxViaStack);
  // Fetched by the plain index 0, it prints as "layerArrayConstraint0". It accepts all the value
  // classes, so its long line fixes both the count of 30 and the order in which they are listed; a
  // new value class changes this expected text.
  const qnConstraintDef* anyValue = qnLayerArrayConstraintDef::get(0);
  qnDerivedLayerParamDef* exact = derivedParamDef("exact", qncBooleanValueType);
  // One layer is enough, because D below takes M1 as both its first and its second layer.
  qnPhysicalLayer* m1 = qnPhysicalLayer::create(tech, "M1", 1);
  qnDerivedLayerParamArray params;
  params.append(qnDerivedLayerParam::create(exact, qnBooleanValue::create(tech, true)));
  // The returned pointer is not kept, and the layer is looked up by its name further down. It
  // shares its parameter with the local array, which is what lets the test change the layer
  // through params[0].
  qnDerivedLayer::create(tech, "D", 5, m1, m1, qnDerivedLayerDef::get(7), &params);

  // With a prefix, the lists print it before every type name and once after the last. At prefix 2
  // "Values" therefore ends in three blanks, one separator and two of prefix, and the lines for
  // Objects and DBs start directly with their tab. A derived-layer parameter ends with the name of
  // its technology when printed alone with flag 1, while the array printed with flag 0 leaves that
  // line out.
  check({
      {"brief", [&](qnTestOutput& o) { o.print(minWidth, 1); }, 0, "minWidth\n"},
      {"layer kind", [&](qnTestOutput& o) { o.print(minWidth, 2); }, 0,
       "minWidth\n"
       "\tDef: qncLayerConstraintDefType\n"
       "\tValues:\t\t1\t: qncIntValueType \n"
       "\tObjects:\t1\t: qncPhysicalLayerType \n"
       "\tDBs:\t\t2\t: tech design \n"},
      {"layer kind: every piece after the prefix", [&](qnTestOutput& o) { o.print(minWidth, 2); }, 2,
       "  minWidth\n"
       "  \tDef: qncLayerConstraintDefType\n"
       "  \tValues:\t\t1\t:   qncIntValueType   \n"
       "\tObjects:\t1\t:   qncPhysicalLayerType   \n"
       "\tDBs:\t\t2\t:   tech   design   \n"},
      {"layer-pair kind", [&](qnTestOutput& o) { o.print(clearance, 2); }, 0,
       "minClearance\n"
       "\tDef: qncLayerPairConstraintDefType\n"
       "\tValues:\t\t1\t: qncIntValueType \n"
       "\tObjects:\t1\t: qncPhysicalLayerType \n"
       "\tDBs:\t\t2\t: tech design \n"
       "\tSymmetric:\t\tfalse\n"},
      {"simple kind", [&](qnTestOutput& o) { o.print(viaStack, 3); }, 0,
       "maxViaStack\n"
       "\tDef: qncSimpleConstraintDefType\n"
       "\tValues:\t\t1\t: qncIntValueType \n"
       "\tObjects:\t1\t: qncTechType \n"
       "\tDBs:\t\t2\t: tech design \n"},
      {"layer-array kind, every value class", [&](qnTestOutput& o) { o.print(anyValue, 2); }, 0,
       "layerArrayConstraint0\n"
       "\tDef: qncLayerArrayConstraintDefType\n"
       "\tValues:\t\t30\t: qncBooleanValueType qncIntValueType qncFltValueType qncLayerArrayValueType "
       "qncInt1DTblValueType qncFlt1DTblValueType qncInt2DTblValueType qncFlt2DTblValueType qncIntFltTblValueType "
       "qncFltIntFltTblValueType qncDualIntValueType qncDualInt1DTblValueType qncBoxArrayValueType "
       "qncValueArrayValueType qncViaDefArrayValueType qncLayerValueType qncAntennaRatioValueType "
       "qncAntennaRatioArrayValueType qncViaDef2DTblValueType qncUInt8ValueType qncIntDualIntArrayTblValueType "
       "qncIntRangeValueType qncUInt8RangeValueType qncPurposeValueType qncViaTopologyArrayValueType "
       "qncViaTopology2DTblValueType qncStringValueType qncIntRangeArrayValueType qncIntRangeArray1DTblValueType "
       "qncIntRangeArray2DTblValueType \n"
       "\tObjects:\t1\t: qncPhysicalLayerType \n"
       "\tDBs:\t\t2\t: tech design \n"
       "\tNum Layers:\t0\n"},
      {"parameter definition", [&](qnTestOutput& o) { o.print(qnConstraintParamDef::get(qncWidth), 2); }, 0,
       "width\nqncIntValueType\n"},
      {"parameter definition, brief", [&](qnTestOutput& o) { o.print(qnConstraintParamDef::get(qncWidth), 1); }, 0,
       "width\n"},
      {"derived-layer definition", [&](qnTestOutput& o) { o.print(qnDerivedLayerDef::get(7), 2); }, 0,
       "inside\n2\n"},
      {"derived-layer parameter definition", [&](qnTestOutput& o) { o.print(exact, 2); }, 0,
       "exact\nqncBooleanValueType\n"},
      {"derived-layer parameter", [&](qnTestOutput& o) { o.print(params[0], 1); }, 0,
       "exact\nIsOwned: true\nqncBooleanValueType\ttrue\nTech: T\n\n"},
      {"derived-layer parameter array, flags 0: no technology line", [&](qnTestOutput& o) { o.print(params, 0); }, 2,
       "  NumElems: 1\n  exact\n  IsOwned: true\n  qncBooleanValueType\t  true  \n\n"},
  });
  // A value destroyed on its own leaves its parameter without one.
  params[0]->getValue()->destroy();
  // Looked up after the value has been destroyed. The layer's dump must show the same loss as the
  // parameter itself, which proves that both reach one parameter object.
  const qnLayer* layer = qnLayer::find(tech, "D");
  // These cases need a second table, as the first one has to run while the value still exists. The
  // type line remains qncBooleanValueType although the value is NULL, so it comes from the
  // parameter's definition and not from the value.
  check({
      {"derived-layer parameter without value", [&](qnTestOutput& o) { o.print(params[0], 1); }, 0,
       "exact\nIsOwned: true\nNULL\nTech: T\n\n"},
      {"derived layer with a parameter without value", [&](qnTestOutput& o) { o.print(layer, 1); }, 0,
       "layer name: \t\t\tD\n"
       "layer number: \t\t\t5\n"
       "layer type: \t\t\tqncDerivedLayerType\n"
       "\tderived layer layer1 name: \tM1\n"
       "\tderived layer layer2 name: \tM1\n"
       "\tderived layer def name: \tinside\n"
       "\t\tnumLayers: \t2\n"
       "\tderived layer params:\n"
       "\t\tparam 0 def name: \texact\n"
       "\t\t\ttype: \tqncBooleanValueType\n"
       "\t\t\tvalue: \tNULL\n"},
  });
}

// A group's dump lists its members but does not open a group found among them. The three members
// cover the three forms: a constraint, a group of the same technology, and a group of another
// technology, which is held through a header.
TEST_F(TechDump, GroupsListTheirMembersOneLevelDeep) {
  qnTech* other = newTech("O");
  qnConstraintGroup* foreign = qnConstraintGroup::create(other, "OG");
  qnConstraintGroup* group = qnConstraintGroup::create(tech, "G");
  qnConstraintGroup* member = qnConstraintGroup::create(tech, "H");
  // Gives H a member of its own, on layer 1, whose only purpose is to stay out of sight. The dump
  // of G must print H as a bare name; a layer 1 line there would mean that it went a level too
  // deep.
  qnConstraintGroupMem::create(member, qnLayerConstraint::create(1, qnLayerConstraintDef::get(qncMinWidth), iv(3)));
  // The order of these three calls decides both the expected text and the third member fetched
  // below. The foreign group has to stay last.
  qnConstraintGroupMem::create(group, qnLayerConstraint::create(3, qnLayerConstraintDef::get(qncMinWidth), iv(10)));
  qnConstraintGroupMem::create(group, member);
  qnConstraintGroupMem::create(group, foreign);
  // Sets override and operator away from the values that G prints, false and "and". It is printed
  // at prefix 1, so its lines under the name start with 1 + 5 = 6 blanks.
  qnConstraintGroup* ordered =
      qnConstraintGroup::create(tech, qnConstraintGroupDef::get(2), "P", true, qncPrecedenceGroupOperator);
  // Skips two members to reach the one added for the foreign group. If the order of the
  // memberships changes, this walk must change with it.
  qnIter<qnConstraintGroupMem> members(group->getMembers());
  members.getNext();
  members.getNext();
  const qnConstraintGroupMem* headerMember = members.getNext();
  // The cast is unchecked and holds because a member from another technology is stored as a group
  // header. Pointed at one of the other two members, it would treat a constraint or a plain group
  // as a header.
  const auto* header = static_cast<const qnConstraintGroupHeader*>(headerMember->getObject());

  // The constraint in G is shown with its type and layer but without value or hardness, although G
  // itself is printed with flag 3. The header prints one line when brief and adds the name of its
  // group with flag 2.
  check({
      {"brief", [&](qnTestOutput& o) { o.print(group, 1); }, 0, "G\n"},
      {"members five blanks deeper", [&](qnTestOutput& o) { o.print(group, 3); }, 0,
       "G\n"
       "     Override: false\n"
       "     NumElems: 3\n"
       "     Operator: and\n"
       "     constraintGroupMem's group: G\n"
       "     qncLayerConstraintType\n"
       "       Layer:3\n"
       "     constraintGroupMem's group: G\n"
       "     H\n"
       "     constraintGroupMem's group: G\n"
       "     ConstraintGroupHeader OG, IsBound true\n"},
      {"override and operator", [&](qnTestOutput& o) { o.print(ordered, 2); }, 1,
       " P\n"
       "      Override: true\n"
       "      NumElems: 0\n"
       "      Operator: precedence\n"},
      {"header with its group at detail", [&](qnTestOutput& o) { o.print(header, 2); }, 0,
       "ConstraintGroupHeader OG, IsBound true\nOG\n"},
      {"header, brief", [&](qnTestOutput& o) { o.print(header, 1); }, 0, "ConstraintGroupHeader OG, IsBound true\n"},
  });
  // Purging the other technology takes the group away but leaves the header in T, still holding
  // the name OG. The dump must turn to "IsBound false" and drop the second line, so this has to
  // come after the cases that expect a bound header.
  other->purge();
  EXPECT_EQ(dump([&](qnTestOutput& o) { o.print(header, 2); }), "ConstraintGroupHeader OG, IsBound false\n");
}

// Sized layers, definition-made layers with many parameter kinds, purposes and sites are built in
// one technology and dumped from one table; the name lookups of qnTestOutput are checked at the
// end.
TEST_F(TechDump, LayerKindsPurposesAndSites) {
  qnPhysicalLayer* m1 = qnPhysicalLayer::create(tech, "M1", 1);
  qnPhysicalLayer* m2 = qnPhysicalLayer::create(tech, "M2", 2);
  qnTech* other = newTech("O");
  // Lives in the other technology under number 77, a number that this test gives to no layer of T.
  // S2 below is sized from it, and its dump has to report the layer as "N/A (unbound)" while still
  // printing operation and amount.
  qnPhysicalLayer* foreign = qnPhysicalLayer::create(other, "X", 77);
  // Shrinks by 15. The brief form names the base layer and the operation but leaves out the
  // amount, which is the one difference from the full form.
  qnSizedLayer* sized = qnSizedLayer::create(tech, "S1", 20, m1, qncShrinkSizedLayerOp, 15);
  qnSizedLayer* sizedUnbound = qnSizedLayer::create(tech, "S2", 21, foreign, qncGrowSizedLayerOp, 3);
  // The parameter kinds of a layer made by a definition: one of each value
  // line, and the eight forms of integer ranges.
  qnDerivedLayerParamArray params;
  params.append(
      qnDerivedLayerParam::create(derivedParamDef("count", qncIntValueType), qnIntValue::create(tech, 7)));
  params.append(
      qnDerivedLayerParam::create(derivedParamDef("scale", qncFltValueType), qnFltValue::create(tech, 1.5f)));
  // Runs through the range kinds by number with the same bounds 1 and 2, so the text differs by
  // kind alone. Kinds 0 and 1 print just the upper bound, "<2" and "<=2"; kinds 2 and 3 just the
  // lower, ">1" and ">=1"; kinds 4 to 7 print both, such as "1<=...<2" for kind 7. Two parameters
  // come first, so kind k is listed as param k + 2.
  for (int kind = 0; kind < 8; ++kind) {
    const std::string name = "range" + std::to_string(kind);
    params.append(qnDerivedLayerParam::create(derivedParamDef(name.c_str(), qncIntRangeValueType),
                                              qnIntRangeValue::create(tech, qnIntRange(qnRangeType(kind), 1, 2))));
  }
  // Definition 8 prints as "outside". The definition takes two layers, M1 and M2, and the
  // parameters are numbered from 0 in the order of appending.
  qnDerivedLayer* derived = qnDerivedLayer::create(tech, "D", 30, m1, m2, qnDerivedLayerDef::get(8), &params);
  qnPurpose* pin = qnPurpose::create(tech, "pinPurpose", 5, qncPinPurposeType);
  // A number above the signed range: 0xFFFFFFF1 must print as 4294967281, where a signed format
  // would give -15. Its type also turns isReserved to true, against false for the pin purpose.
  qnPurpose* reserved = qnPurpose::create(tech, "res", 0xFFFFFFF1u, qncReservedPurposeType);
  // The single true is the symmetry in X. The other two are left out and print as 0.
  qnScalarSiteDef* core = qnScalarSiteDef::create(tech, "core1", qncCoreSiteDefType, 100, 200, true);
  // Two references to the same site, 100 apart in x. The array gets no size of its own, and its
  // dump derives one from the pattern: 100 + 100 = 200 wide and 200 high.
  qnSitePattern pattern;
  pattern.append(qnSiteRef("core1", qnTransform(0, 0)));
  pattern.append(qnSiteRef("core1", qnTransform(100, 0)));
  // The symmetries are the reverse of the scalar site's, X false and Y and rotation true, so a
  // swapped flag shows up in one of the two dumps.
  qnArraySiteDef* array = qnArraySiteDef::create(tech, "arr", qncPadSiteDefType, pattern, false, true, true);

  // For an array site the static type of the pointer matters. Printed as qnArraySiteDef it gives
  // the full site and then the pattern even with flag 1; cast to qnSiteDef, the same object with
  // the same flag gives the name alone.
  check({
      {"sized layer, brief", [&](qnTestOutput& o) { o.print(sized, 1); }, 0,
       "layer name: \t\t\tS1\n"
       "layer number: \t\t\t20\n"
       "layer type: \t\t\tqncSizedLayerType\n"
       "\tsized layer layer name: \tM1\n"
       "\tsized layer operation: \tshrink\n"},
      {"sized layer, full", [&](qnTestOutput& o) { o.print(sized, 0); }, 0,
       "layer name: \t\t\tS1\n"
       "layer number: \t\t\t20\n"
       "layer type: \t\t\tqncSizedLayerType\n"
       "\tsized layer layer name: \tM1\n"
       "\tsized layer operation: \tshrink\n"
       "\tsized layer value: \t15\n"},
      {"sized layer of a layer the graph lacks", [&](qnTestOutput& o) { o.print(sizedUnbound, 0); }, 0,
       "layer name: \t\t\tS2\n"
       "layer number: \t\t\t21\n"
       "layer type: \t\t\tqncSizedLayerType\n"
       "\tsized layer layer name: \tN/A (unbound)\n"
       "\tsized layer operation: \tgrow\n"
       "\tsized layer value: \t3\n"},
      {"derived layer by definition with parameters", [&](qnTestOutput& o) { o.print(derived, 0); }, 0,
       "layer name: \t\t\tD\n"
       "layer number: \t\t\t30\n"
       "layer type: \t\t\tqncDerivedLayerType\n"
       "\tderived layer layer1 name: \tM1\n"
       "\tderived layer layer2 name: \tM2\n"
       "\tderived layer def name: \toutside\n"
       "\t\tnumLayers: \t2\n"
       "\tderived layer params:\n"
       "\t\tparam 0 def name: \tcount\n"
       "\t\t\ttype: \tqncIntValueType\n"
       "\t\t\tvalue: \t7\n"
       "\t\tparam 1 def name: \tscale\n"
       "\t\t\ttype: \tqncFltValueType\n"
       "\t\t\tvalue: \t???\n"
       "\t\tparam 2 def name: \trange0\n"
       "\t\t\ttype: \tqncIntRangeValueType\n"
       "\t\t\tvalue: \t<2\n"
       "\t\tparam 3 def name: \trange1\n"
       "\t\t\ttype: \tqncIntRangeValueType\n"
       "\t\t\tvalue: \t<=2\n"
       "\t\tparam 4 def name: \trange2\n"
       "\t\t\ttype: \tqncIntRangeValueType\n"
       "\t\t\tvalue: \t>1\n"
       "\t\tparam 5 def name: \trange3\n"
       "\t\t\ttype: \tqncIntRangeValueType\n"
       "\t\t\tvalue: \t>=1\n"
       "\t\tparam 6 def name: \trange4\n"
       "\t\t\ttype: \tqncIntRangeValueType\n"
       "\t\t\tvalue: \t1<=...<=2\n"
       "\t\tparam 7 def name: \trange5\n"
       "\t\t\ttype: \tqncIntRangeValueType\n"
       "\t\t\tvalue: \t1<...<2\n"
       "\t\tparam 8 def name: \trange6\n"
       "\t\t\ttype: \tqncIntRangeValueType\n"
       "\t\t\tvalue: \t1<...<=2\n"
       "\t\tparam 9 def name: \trange7\n"
       "\t\t\ttype: \tqncIntRangeValueType\n"
       "\t\t\tvalue: \t1<=...<2\n"},
      {"purpose, brief", [&](qnTestOutput& o) { o.print(pin, 1); }, 0,
       "Purpose number: \t5\nPurpose name: \t\tpinPurpose\n"},
      {"purpose, full", [&](qnTestOutput& o) { o.print(pin, 0); }, 0,
       "Purpose number: \t5\n"
       "Purpose name: \t\tpinPurpose\n"
       "Purpose type: \t\tpin\n"
       "Purpose isReserved: \tfalse\n"},
      {"reserved purpose", [&](qnTestOutput& o) { o.print(reserved, 2); }, 0,
       "Purpose number: \t4294967281\n"
       "Purpose name: \t\tres\n"
       "Purpose type: \t\treserved\n"
       "Purpose isReserved: \ttrue\n"},
      {"scalar site, brief", [&](qnTestOutput& o) { o.print(core, 1); }, 0, "SiteDef:\n\tName: \t\tcore1\n"},
      {"scalar site, full", [&](qnTestOutput& o) { o.print(core, 0); }, 0,
       "SiteDef:\n"
       "\tName: \t\tcore1\n"
       "\tType: \t\tcore\n"
       "\tWidth: \t\t100\n"
       "\tHeight: \t200\n"
       "\tSymmetricInX: \t1\n"
       "\tSymmetricInY: \t0\n"
       "\tSymmetricInRot:\t0\n"},
      {"array site: the full site, then its pattern", [&](qnTestOutput& o) { o.print(array, 1); }, 0,
       "SiteDef:\n"
       "\tName: \t\tarr\n"
       "\tType: \t\tpad\n"
       "\tWidth: \t\t200\n"
       "\tHeight: \t200\n"
       "\tSymmetricInX: \t0\n"
       "\tSymmetricInY: \t1\n"
       "\tSymmetricInRot:\t1\n"
       "SiteDef:\n"
       "\tName: \t\tarr\n"
       "\tType: \t\tpad\n"
       "\tName: \t\tcore1\n"
       "\txOffset: \t\t0\n"
       "\tyOffset: \t\t0\n"
       "\n"
       "\tName: \t\tcore1\n"
       "\txOffset: \t\t100\n"
       "\tyOffset: \t\t0\n"
       "\n"},
      {"array site as a site", [&](qnTestOutput& o) { o.print(static_cast<const qnSiteDef*>(array), 1); }, 0,
       "SiteDef:\n\tName: \t\tarr\n"},
  });
  // One string serves all four lookups, so each later check also requires the lookup to replace
  // what the one before left in it. Numbers 2 and 5 exist in T; layer 3 and purpose 6 are absent.
  qnString name;
  qnTestOutput out;
  out.getLayerName(tech, 2, name);
  EXPECT_STREQ(name, "M2");
  out.getLayerName(tech, 3, name);
  EXPECT_STREQ(name, "");
  out.getPurposeName(tech, 5, name);
  EXPECT_STREQ(name, "pinPurpose");
  out.getPurposeName(tech, 6, name);
  EXPECT_STREQ(name, "");
}

namespace {

// The parameter block of VIA12 at four blanks (a 2 x 2 cut array).
const char* const kVia12Params =
    "StdViaParams:\n"
    "    cut width:             10\n"
    "    cut height:            10\n"
    "    layer1Enc width:       5\n"
    "    layer1Enc height:      5\n"
    "    layer2Enc width:       2\n"
    "    layer2Enc height:      3\n"
    "    imp1Enc width:         0\n"
    "    imp1Enc height:        0\n"
    "    imp2Enc width:         0\n"
    "    imp2Enc height:        0\n"
    "    layer1Offset width:    0\n"
    "    layer1Offset height:   0\n"
    "    layer2Offset width:    0\n"
    "    layer2Offset height:   0\n"
    "    cutSpacing width:      20\n"
    "    cutSpacing height:     20\n"
    "    originOffset width:    0\n"
    "    originOffset height:   0\n"
    "    cutLayer:              2\n"
    "    cutColumns:            2\n"
    "    cutRows:               2\n"
    "    has custom cutPattern: true\n"
    "    cutPattern:            1 1 \n"
    "                           0 1 \n"
    "                           \n";

// The default parameters at four blanks.
const char* const kDefaultParamLines =
    "    cut width:             0\n"
    "    cut height:            0\n"
    "    layer1Enc width:       0\n"
    "    layer1Enc height:      0\n"
    "    layer2Enc width:       0\n"
    "    layer2Enc height:      0\n"
    "    imp1Enc width:         0\n"
    "    imp1Enc height:        0\n"
    "    imp2Enc width:         0\n"
    "    imp2Enc height:        0\n"
    "    layer1Offset width:    0\n"
    "    layer1Offset height:   0\n"
    "    layer2Offset width:    0\n"
    "    layer2Offset height:   0\n"
    "    cutSpacing width:      0\n"
    "    cutSpacing height:     0\n"
    "    originOffset width:    0\n"
    "    originOffset height:   0\n"
    "    cutLayer:              -1\n"
    "    cutColumns:            1\n"
    "    cutRows:               1\n"
    "    has custom cutPattern: false\n"
    "\n";

// The full dump of cv at prefix 0. It is shared by the definition test and by the custom variant,
// whose dump ends with its definition, so a change to that format is made here once. Layers 1 and
// 3 and the three names come from the ViaDump constructor.
const char* const kCustomViaDef =
    "\n"
    "viaDef:\n"
    "\tName: \t\tCV\n"
    "\tType: \t\tqncCustomViaDefType\n"
    "\tLayer1: \t\t1\n"
    "\tLayer2: \t\t3\n"
    "\tResistancePerCut: \t0.000000\n"
    "CustomViaDef libName: \tcvlib (cvlib)\n"
    "CustomViaDef cellName:\tcvcell (cvcell)\n"
    "CustomViaDef viewName:\tlayout (layout)\n";

// Adds the layers and via definitions that the via tests share. via12 is fully set and has bound
// layers, cv is a custom definition, and vx has default parameters and layers that T lacks. Many
// expected strings repeat the numbers chosen here, so changing one means changing those texts as
// well.
class ViaDump : public TechDump {
 protected:
  // The base fixture is complete by now, so tech can be used. The order inside matters too: layers
  // come before the definitions that refer to them.
  ViaDump() {
    m1 = qnPhysicalLayer::create(tech, "M1", 1, qncMetalMaterial);
    // Not kept in a field, as it is reached by its number: 2 is the cut layer set in the
    // parameters below.
    qnPhysicalLayer::create(tech, "V1", 2, qncCutMaterial);
    m2 = qnPhysicalLayer::create(tech, "M2", 3, qncMetalMaterial);
    qnPhysicalLayer* implant = qnPhysicalLayer::create(tech, "NIMP", 9, qncNImplantMaterial);
    // Encloses and spaces the cuts with unequal numbers where it can, such as 2 and 3 for the
    // second enclosure, so that a swapped width and height would show in the dump.
    qnViaParam p;
    p.setCutLayer(2);
    p.setCutWidth(10);
    p.setCutHeight(10);
    p.setLayer1Enc(qnVector(5, 5));
    p.setLayer2Enc(qnVector(2, 3));
    p.setCutColumns(2);
    p.setCutRows(2);
    p.setCutSpacing(qnVector(20, 20));
    // Clears the cell in row 1, column 0 and leaves the others at 1, which prints as "1 1" above
    // "0 1" and turns the custom pattern line to true. It follows the setting of two columns and
    // two rows, because the default array is one by one and has no such cell.
    p.setCutPatternVal(1, 0, 0);
    via12 = qnStdViaDef::create(tech, "VIA12", m1, m2, p, implant);
    // Prints as 0.500000 in the definition's own dump and as 0.50 in the array listing; cv and vx
    // keep the default of zero.
    via12->setResistancePerCut(0.5f);
    cv = qnCustomViaDef::create(tech, "CV", nm("cvlib"), nm("cvcell"), nm("layout"), m1, m2);
    // Both layers of vx belong to this second technology, under numbers 40 and 41, which the
    // fixture does not create in T. That is how vx comes to print "N/A (unbound)" twice.
    other = newTech("O");
    l40 = qnPhysicalLayer::create(other, "L40", 40);
    l41 = qnPhysicalLayer::create(other, "L41", 41);
    vx = qnStdViaDef::create(tech, "VX", l40, l41, qnViaParam());
  }

  qnPhysicalLayer* m1;
  qnPhysicalLayer* m2;
  qnStdViaDef* via12;
  qnCustomViaDef* cv;
  qnTech* other;
  // Kept as fields because the specification test needs them again, for a via specification whose
  // two layers are unbound.
  qnPhysicalLayer* l40;
  qnPhysicalLayer* l41;
  qnStdViaDef* vx;
};

}  // namespace

// Covers standard and custom definitions in brief and full form, a parameter block printed under a
// title, and arrays with and without elements.
TEST_F(ViaDump, Definitions) {
  // The wrapping std::string makes the addition possible, since two character pointers can't be
  // added. kVia12Params brings its own "StdViaParams:" heading, so the text here stops at the
  // implant line.
  const std::string via12Full = std::string(
                                    "\n"
                                    "viaDef:\n"
                                    "\tName: \t\tVIA12\n"
                                    "\tType: \t\tqncStdViaDefType\n"
                                    "\tLayer1: \t\t1\n"
                                    "\tLayer2: \t\t3\n"
                                    "\tResistancePerCut: \t0.500000\n"
                                    "\tImplant1: 9\n") +
                                kVia12Params;
  // Has to supply the "StdViaParams:" heading itself, because kDefaultParamLines starts at the
  // first parameter. That lets the variant test put the same lines under a different heading.
  const std::string vxFull = std::string(
                                 "\n"
                                 "viaDef:\n"
                                 "\tName: \t\tVX\n"
                                 "\tType: \t\tqncStdViaDefType\n"
                                 "\tLayer1: \t\tN/A (unbound)\n"
                                 "\tLayer2: \t\tN/A (unbound)\n"
                                 "\tResistancePerCut: \t0.000000\n"
                                 "StdViaParams:\n") +
                             kDefaultParamLines;
  qnViaDefArray defs;
  // The null in the middle is deliberate. It counts towards the size, so the heading says 3, but
  // it gets no lines, and the elements around it keep their indexes 0 and 2.
  defs.append(via12);
  defs.append(nullptr);
  defs.append(vx);
  const qnViaDefArray none;
  qnViaParam p;
  // The empty line in front of a definition gets no prefix, even at prefix 2. The title contains
  // %s and %d and must come out unchanged; its parameter lines have no leading blanks, so they are
  // written out and not taken from kDefaultParamLines.
  check({
      {"brief", [&](qnTestOutput& o) { o.print(via12, 1); }, 0, "\nviaDef:\n\tName: \t\tVIA12\n"},
      {"standard, implant, 2 x 2 cut pattern", [&](qnTestOutput& o) { o.print(via12, 0); }, 0, via12Full},
      {"standard, unbound layers, default parameters", [&](qnTestOutput& o) { o.print(vx, 0); }, 0, vxFull},
      {"custom", [&](qnTestOutput& o) { o.print(cv, 0); }, 0, kCustomViaDef},
      {"the empty line has no prefix", [&](qnTestOutput& o) { o.print(cv, 1); }, 2,
       "\n  viaDef:\n  \tName: \t\tCV\n"},
      {"a title is text, never a format", [&](qnTestOutput& o) { o.print(p, "100%s %d", 0, 0); }, 0,
       (std::string("100%s %d\n") +
        "cut width:             0\n"
        "cut height:            0\n"
        "layer1Enc width:       0\n"
        "layer1Enc height:      0\n"
        "layer2Enc width:       0\n"
        "layer2Enc height:      0\n"
        "imp1Enc width:         0\n"
        "imp1Enc height:        0\n"
        "imp2Enc width:         0\n"
        "imp2Enc height:        0\n"
        "layer1Offset width:    0\n"
        "layer1Offset height:   0\n"
        "layer2Offset width:    0\n"
        "layer2Offset height:   0\n"
        "cutSpacing width:      0\n"
        "cutSpacing height:     0\n"
        "originOffset width:    0\n"
        "originOffset height:   0\n"
        "cutLayer:              -1\n"
        "cutColumns:            1\n"
        "cutRows:               1\n"
        "has custom cutPattern: false\n"
        "\n")},
      {"array: non-null elements by their index; a missing layer", [&](qnTestOutput& o) { o.print(&defs, 0); }, 0,
       "\tViaDefs (3)\n"
       "\t  0 Name:\tVIA12\n"
       "\t    Layer1:\t1\n"
       "\t    Layer2:\t3\n"
       "\t    Res/Cut:\t0.50\n"
       "\t  2 Name:\tVX\n"
       "\t    Layer1:\tN/A (unbound)\n"
       "\t    Layer2:\tN/A (unbound)\n"
       "\t    Res/Cut:\t0.00\n"},
      {"empty array", [&](qnTestOutput& o) { o.print(&none, 0); }, 0, "\tno viaDefs\n"},
  });
}

// A via specification holds a value and a default value, and each is printed five blanks deep
// under its own heading. One specification has a table and a default array, the other has neither.
TEST_F(ViaDump, Specifications) {
  // One row and two columns, with a name for each axis. The interpolation and extrapolation lines
  // in the expected text are the table's defaults, as none of them is set here.
  qnViaDef2DTbl table(1, 2, "width1", "width2");
  table.setRowHeader(0, 100);
  table.setColHeader(0, 100);
  table.setColHeader(1, 200);
  qnViaDefArray cell;
  cell.append(via12);
  // Fills row 0, column 0 and leaves column 1 without a value. The dump goes by the headers, so
  // the cell at row 100, column 200 still gets its line, marked "not specified".
  table.setValue(0, 0, qnViaDefArrayValue::create(tech, cell));
  qnViaSpec* spec = qnViaSpec::create(tech, m1, m2, qnViaDef2DTblValue::create(tech, table));
  qnViaDefArray defaults;
  // A default value is printed in far more detail than a table cell: the whole definition of cv
  // follows, and then a line with its name. The cell gives name and layers and leaves out the
  // resistance.
  defaults.append(cv);
  spec->setDefaultValue(qnViaDefArrayValue::create(tech, defaults));
  // The cast gives the null a type and so says which kind of value is missing; a bare nullptr
  // would not. Both values then print as NULL under their headings.
  qnViaSpec* empty = qnViaSpec::create(tech, l40, l41, static_cast<qnViaDefArrayValue*>(nullptr));
  check({
      {"brief", [&](qnTestOutput& o) { o.print(spec, 1); }, 0,
       "\nViaSpec Layer1 Num:\t1\nViaSpec Layer2 Num:\t3\n"},
      {"table with an empty cell, and a default", [&](qnTestOutput& o) { o.print(spec, 0); }, 0,
       "\n"
       "ViaSpec Layer1 Num:\t1\n"
       "ViaSpec Layer2 Num:\t3\n"
       "Value: \n"
       "     \tRowInterpolate : snapUp\n"
       "     \tColInterpolate : snapUp\n"
       "     \tRowLowerExtrapolate : linear\n"
       "     \tRowUpperExtrapolate : snap\n"
       "     \tColLowerExtrapolate : linear\n"
       "     \tColUpperExtrapolate : snap\n"
       "     \tRowName : width1\n"
       "     \tColName : width2\n"
       "     \tRow 100,\tCol 100,\tViaDefs in viaSpec:\n"
       "     \t  0 Name:\tVIA12\n"
       "     \t    Layer1:\t1\n"
       "     \t    Layer2:\t3\n"
       "     \tRow 100,\tCol 200,\t     not specified\n"
       "Default Value: \n"
       "     \tNumElements:\t1\n"
       "\n"
       "     viaDef:\n"
       "     \tName: \t\tCV\n"
       "     \tType: \t\tqncCustomViaDefType\n"
       "     \tLayer1: \t\t1\n"
       "     \tLayer2: \t\t3\n"
       "     \tResistancePerCut: \t0.000000\n"
       "     CustomViaDef libName: \tcvlib (cvlib)\n"
       "     CustomViaDef cellName:\tcvcell (cvcell)\n"
       "     CustomViaDef viewName:\tlayout (layout)\n"
       "     viaDef name: CV\n"},
      {"unbound layers, no values", [&](qnTestOutput& o) { o.print(empty, 0); }, 0,
       "\n"
       "ViaSpec Layer1 Num:\tN/A (unbound)\n"
       "ViaSpec Layer2 Num:\tN/A (unbound)\n"
       "Value: \n"
       "     NULL\n"
       "Default Value: \n"
       "     NULL\n"},
  });
}

// A full variant dump is followed by the full dump of its definition, and a topology refers to a
// definition or a variant by name. The test covers bound objects, objects whose definition has
// been destroyed, and a topology of nothing, for owners of both kinds.
TEST_F(ViaDump, VariantsAndTopologies) {
  qnParamArray params;
  params.append(qnParam("n", 2));
  qnCustomViaVariant* custom = qnCustomViaVariant::create(tech, "CVV", cv, params);
  // Differs from the defaults in the cut width alone, 12 against 0. The standard variant and the
  // variant in the design both use it.
  qnViaParam wide;
  wide.setCutWidth(12);
  qnStdViaVariant* standard = qnStdViaVariant::create(tech, "SVV", vx, wide);
  // Exists to be destroyed. The variant and the topology have to be made from it first; afterwards
  // both still print the name CV2, but the definition itself shows as "NULL(unbound)".
  qnCustomViaDef* gone = qnCustomViaDef::create(tech, "CV2", nm("l"), nm("c"), nm("v"), m1, m2);
  qnCustomViaVariant* orphan = qnCustomViaVariant::create(tech, "CVV2", gone, qnParamArray());
  const qnViaTopology goneTopology(gone);
  gone->destroy();
  // A variant owned by a design needs a way to the definition in T, so the design's library is
  // attached to T before the variant is created from via12. In the topology's dump this gives the
  // owner qncDesignType with library DL, against qncTechType and T for via12.
  qnLib* designLib = newLib("DL");
  qnTech::attach(designLib, nm("T"));
  qnDesign* design = newDesign("DL", "top");
  qnStdViaVariant* inDesign = qnStdViaVariant::create(design, "DVV", via12, wide);
  const qnViaTopology viaDefTopology(via12);
  const qnViaTopology designTopology(inDesign);
  const qnViaTopology noTopology;
  qnViaTopologyArray topologies;
  topologies.append(viaDefTopology);

  // The default lines after the first.
  const std::string defaults(kDefaultParamLines);
  // Cuts the default block at its second line, so that a first line with cut width 12 can be put
  // in front. If the wording of that line in kDefaultParamLines changes, find fails and substr
  // throws std::out_of_range.
  const std::string afterCutWidth = defaults.substr(defaults.find("    cut height"));
  // Two parameter blocks in one dump: the variant's with cut width 12, then the definition's with
  // cut width 0. The second one shows that the variant's parameters leave the definition alone.
  const std::string standardFull = std::string(
                                       "\n"
                                       "viaVariant:\n"
                                       "\tName: \t\tSVV\n"
                                       "\tType: \t\tqncStdViaVariantType\n"
                                       "\tviaDef Name: \tVX\n"
                                       "StdViaVariantParams:\n"
                                       "    cut width:             12\n") +
                                   afterCutWidth + "\n"
                                   "viaDef:\n"
                                   "\tName: \t\tVX\n"
                                   "\tType: \t\tqncStdViaDefType\n"
                                   "\tLayer1: \t\tN/A (unbound)\n"
                                   "\tLayer2: \t\tN/A (unbound)\n"
                                   "\tResistancePerCut: \t0.000000\n"
                                   "StdViaParams:\n" +
                                   kDefaultParamLines;
  // A topology printed with flag 0 or 0x100 stops at name and type. Flags 2 and 3 add the owner,
  // its library and the brief dump of the object referred to. When that object is missing there is
  // no owner part, just one NULL line, which says ViaDef for a lost definition and ViaVariant for
  // a topology of nothing.
  check({
      {"brief", [&](qnTestOutput& o) { o.print(custom, 1); }, 0, "\nviaVariant:\n\tName: \t\tCVV\n"},
      {"custom, full", [&](qnTestOutput& o) { o.print(custom, 0); }, 0,
       (std::string("\n"
                    "viaVariant:\n"
                    "\tName: \t\tCVV\n"
                    "\tType: \t\tqncCustomViaVariantType\n"
                    "\tviaDef Name: \tCV\n"
                    "CustomViaVariantParams:\n"
                    "ParamArray (1 params, size=1)\n"
                    "  param 0\n"
                    "      int\n"
                    "  \tname:\tn\n"
                    "  \tvalue:\t2\n") +
        kCustomViaDef)},
      {"standard, full", [&](qnTestOutput& o) { o.print(standard, 2); }, 0, standardFull},
      {"full, without its definition", [&](qnTestOutput& o) { o.print(orphan, 0); }, 0,
       "\n"
       "viaVariant:\n"
       "\tName: \t\tCVV2\n"
       "\tType: \t\tqncCustomViaVariantType\n"
       "\tviaDef Name: \tCV2\n"
       "CustomViaVariantParams:\n"
       "ParamArray (0 params, size=0)\n"
       "\tViaDef: \t\tNULL(unbound)\n"},
      {"topology of a definition", [&](qnTestOutput& o) { o.print(viaDefTopology, 0); }, 0,
       "\nviaTopology:\n\tName: \t\tVIA12\n\tType: \t\tviaDef\n"},
      {"topology of a definition, owned by a technology", [&](qnTestOutput& o) { o.print(viaDefTopology, 2); }, 0,
       "\n"
       "viaTopology:\n"
       "\tName: \t\tVIA12\n"
       "\tType: \t\tviaDef\n"
       "\tOwner: \t\tqncTechType\n"
       "\t\tLib name: \t\tT\n"
       "\n"
       "viaDef:\n"
       "\tName: \t\tVIA12\n"},
      {"topology of a variant", [&](qnTestOutput& o) { o.print(designTopology, 0x100); }, 0,
       "\nviaTopology:\n\tName: \t\tDVV\n\tType: \t\tstdViaVariant\n"},
      {"topology of a variant, owned by a design", [&](qnTestOutput& o) { o.print(designTopology, 3); }, 0,
       "\n"
       "viaTopology:\n"
       "\tName: \t\tDVV\n"
       "\tType: \t\tstdViaVariant\n"
       "\tOwner: \t\tqncDesignType\n"
       "\t\tLib name: \t\tDL\n"
       "\n"
       "viaVariant:\n"
       "\tName: \t\tDVV\n"},
      {"topology of a definition that is gone", [&](qnTestOutput& o) { o.print(goneTopology, 2); }, 0,
       "\nviaTopology:\n\tName: \t\tCV2\n\tType: \t\tviaDef\n\tViaDef: \t\tNULL(unbound)\n"},
      {"topology of nothing", [&](qnTestOutput& o) { o.print(noTopology, 2); }, 0,
       "\nviaTopology:\n\tName: \t\t\n\tType: \t\tnone\n\tViaVariant: \t\tNULL(unbound)\n"},
      {"topology array", [&](qnTestOutput& o) { o.print(topologies, 0); }, 1,
       "\n viaTopologyArray:\n \tNumElements:\t1\n\n viaTopology:\n \tName: \t\tVIA12\n \tType: \t\tviaDef\n"},
  });
}

// Headers ignore the prefix: the cases use 4 blanks and still expect lines that start at the
// margin. The heading of a header array is the exception and does take it.
TEST_F(TechDump, TechnologyHeadersHaveNoPrefix) {
  qnTech* referencing = newTech("T2");
  qnTech* purged = newTech("T3");
  qnTech* open = newTech("T4");
  // The order T3, T4 carries over to the headers, so headers[0] is the one that gets unbound and
  // headers[1] the one that stays bound.
  qnTechArray refs;
  refs.append(purged);
  refs.append(open);
  referencing->setRefs(refs);
  // Has to follow setRefs. The header made for T3 outlives the purge and keeps the name, which
  // gives "is not bound" instead of a missing line.
  purged->purge();
  qnTechHeaderArray headers;
  referencing->getTechHeaders(headers);
  // Used by the iterator and the array case alike, which both have to list the two headers in the
  // order of the references.
  const char* const both =
      "Tech header for: T2 to T3 is not bound\n"
      "Tech header for: T2 to T4 is bound to T4\n";
  check({
      {"unbound", [&](qnTestOutput& o) { o.print(headers[0], 0); }, 4, "Tech header for: T2 to T3 is not bound\n"},
      {"bound", [&](qnTestOutput& o) { o.print(headers[1], 0); }, 4, "Tech header for: T2 to T4 is bound to T4\n"},
      {"iterator", [&](qnTestOutput& o) { o.print(qnIter<qnTechHeader>(referencing->getTechHeaders()), 0); }, 4,
       both},
      {"array: its line has the prefix", [&](qnTestOutput& o) { o.print(headers, 0); }, 2,
       (std::string("  TechHeaderArray with 2 elements:\n") + both)},
      {"technology layer headers: none are made",
       [&](qnTestOutput& o) { o.print(qnIter<qnTechLayerHeader>(tech->getLayerHeaders()), 0); }, 0, ""},
  });
}

// Two small dumps share this test. An analysis library is preceded by an empty line without prefix
// and stops after its name when brief; an application definition is a single line that does take
// the prefix.
TEST_F(TechDump, AnalysisLibrariesAndApplicationDefinitions) {
  qnAnalysisLib* lib = qnAnalysisLib::create(tech, "timing", "liberty", "a.lib", "cellA", "viewA");
  // A local subclass passes type and name straight to the base constructor, which is all the dump
  // needs: it prints the name. The object lives on the stack and is printed by address.
  struct TestAppDef : qnAppDef {
    TestAppDef() : qnAppDef(qncIntAppDefProxyType, "myDef") {}
  } def;
  check({
      {"brief", [&](qnTestOutput& o) { o.print(lib, 1); }, 2, "\n  AnalysisLib Name: \ttiming\n"},
      {"full", [&](qnTestOutput& o) { o.print(lib, 0); }, 0,
       "\n"
       "AnalysisLib Name: \ttiming\n"
       "AnalysisLib Format: \tliberty\n"
       "AnalysisLib FileName: \ta.lib\n"
       "AnalysisLib CellName: \tcellA\n"
       "AnalysisLib ViewName: \tviewA\n"},
      {"application definition", [&](qnTestOutput& o) { o.print(&def, 1); }, 1, " AppDef: myDef\n"},
  });
}

// The model of a test case's data file: a layer and its constraints at the
// data printer's depth, each line checked by hand.
TEST_F(TechDump, GoldenLayerAndConstraints) {
  // Printed in brief form below, so its material and mask number must leave no trace in the
  // expected text.
  qnPhysicalLayer* m1 = qnPhysicalLayer::create(tech, "M1", 3, qncMetalMaterial, 0);
  // The technology's own rule group is used here, not a group created for the test. Its
  // constraints are later read back in the order in which they are added.
  qnConstraintGroup* foundry = tech->getFoundryRules();
  qnConstraintGroupMem::create(foundry,
                               qnLayerConstraint::create(3, qnLayerConstraintDef::get(qncMinWidth), iv(10)));
  qnConstraintParamArray params;
  params.append(qnConstraintParam::create(qnConstraintParamDef::get(qncWidth), iv(100)));
  // The counterpart of the plain rule above it: soft, named, and with a parameter and a
  // description, so that each optional line appears in one constraint and is absent in the other.
  qnLayerConstraint* spacing =
      qnLayerConstraint::create(3, qnLayerConstraintDef::get(qncMinSpacing), iv(20), false, params, "sp");
  spacing->setDescription("rule");
  qnConstraintGroupMem::create(foundry, spacing);
  const std::string text = dump(
      [&](qnTestOutput& o) {
        // Cast to the base class, so that the call takes a qnLayer pointer and the physical kind
        // has to be found from the object.
        o.print(static_cast<const qnLayer*>(m1), 1);
        // Walks the constraints of the group, and a null from getNextInGroup ends the loop. The
        // text is collected by a single dump call, so layer and constraints share one output and
        // one prefix of 12.
        qnConstraintInGroupIter it(foundry->getConstraints());
        while (const qnConstraint* c = it.getNextInGroup()) o.print(c, 3);
      },
      12);
  // The number in a value line has 12 + 3 = 15 blanks on both sides, the outer prefix plus the
  // step for detail lines. The description stands at the outer 12, and the line that closes a
  // constraint consists of those 12 blanks, so trailing blanks here are part of the expected text.
  EXPECT_EQ(text,
            "            layer name: \t\t\tM1\n"
            "            layer number: \t\t\t3\n"
            "            layer type: \t\t\tqncPhysicalLayerType\n"
            "            qncLayerConstraintType\n"
            "              Layer:3\n"
            "               minWidth\n"
            "               qncIntValueType\t               10               \n"
            "               IsHard: true\n"
            "            \n"
            "            qncLayerConstraintType\n"
            "            Description = rule\n"
            "            sp  Layer:3\n"
            "               minSpacing\n"
            "               qncIntValueType\t               20               \n"
            "               NumElems: 1\n"
            "               width\n"
            "               IsHard: false\n"
            "            \n");
}
