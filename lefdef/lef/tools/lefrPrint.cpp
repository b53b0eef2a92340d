// Example client: reads a LEF file (plain or gzip) with every callback and
// prints one line per statement; with -count, one count per statement kind.
#include <cstdio>
#include <cstring>

#include "lefiArray.hpp"
#include "lefiMacro.hpp"
#include "lefiNoise.hpp"
#include "lefiNonDefault.hpp"
#include "lefiPin.hpp"
#include "lefiSite.hpp"
#include "lefiTiming.hpp"
#include "lefiRules.hpp"
#include "lefiLayer.hpp"
#include "lefiUnits.hpp"
#include "lefiVia.hpp"
#include "lefiViaRule.hpp"
#include "lefrReader.hpp"

using namespace LefDefParser;

namespace {

// Shared by the kinds whose payload is plain text, so the leading number is what tells their lines
// apart. The cast makes the enum an int for %d, and the 0 returned here, as in the other
// callbacks, tells the reader to carry on; a nonzero value would stop the parse.
int printString(lefrCallbackType_e kind, const char* text, void*) {
  std::printf("%d string \"%s\"\n", static_cast<int>(kind), text);
  return 0;
}

// %g keeps six significant digits, so 0.005 prints as 0.005 but 1234567 prints as 1.23457e+06.
// Output that must round-trip needs another format.
int printDouble(lefrCallbackType_e kind, double value, void*) {
  std::printf("%d number %g\n", static_cast<int>(kind), value);
  return 0;
}

int printInt(lefrCallbackType_e kind, int value, void*) {
  std::printf("%d int %d\n", static_cast<int>(kind), value);
  return 0;
}

// Builds one line from several printf calls: each unit is tested with its has-method before its
// value is read, so units absent from the statement leave no trace. With none set, the line is
// just the kind and "units".
int printUnits(lefrCallbackType_e kind, lefiUnits* units, void*) {
  std::printf("%d units", static_cast<int>(kind));
  if (units->hasDatabase()) std::printf(" database %s %g", units->databaseName(), units->databaseNumber());
  if (units->hasTime()) std::printf(" time %g", units->time());
  if (units->hasCapacitance()) std::printf(" capacitance %g", units->capacitance());
  if (units->hasResistance()) std::printf(" resistance %g", units->resistance());
  if (units->hasPower()) std::printf(" power %g", units->power());
  if (units->hasCurrent()) std::printf(" current %g", units->current());
  if (units->hasVoltage()) std::printf(" voltage %g", units->voltage());
  if (units->hasFrequency()) std::printf(" frequency %g", units->frequency());
  std::printf("\n");
  return 0;
}

int printUseMinSpacing(lefrCallbackType_e kind, lefiUseMinSpacing* spacing, void*) {
  std::printf("%d useminspacing %s %d\n", static_cast<int>(kind), spacing->name(), spacing->value());
  return 0;
}

int printVia(lefrCallbackType_e kind, lefiVia* via, void*) {
  std::printf("%d via %s layers %d", static_cast<int>(kind), via->name(), via->numLayers());
  // The rule name is read only when the via refers to a rule; otherwise the line ends after the
  // layer count.
  if (via->hasViaRule()) std::printf(" viarule %s", via->viaRuleName());
  std::printf("\n");
  return 0;
}

// The GENERATE text carries its own leading space, so a rule without it leaves no double space
// after the name.
int printViaRule(lefrCallbackType_e kind, lefiViaRule* rule, void*) {
  std::printf("%d viarule %s%s layers %d vias %d\n", static_cast<int>(kind), rule->name(),
              rule->hasGenerate() ? " GENERATE" : "", rule->numLayers(), rule->numVias());
  return 0;
}

// Prints how many layers, vias and spacing rules the rule holds, not their contents.
int printNonDefault(lefrCallbackType_e kind, lefiNonDefault* rule, void*) {
  std::printf("%d nondefaultrule %s layers %d vias %d spacings %d\n", static_cast<int>(kind), rule->name(),
              rule->numLayers(), rule->numVias(), rule->numSpacingRules());
  return 0;
}

// The two names are the pair of layers the distance applies to; STACK is appended only when the
// statement has it.
int printSpacing(lefrCallbackType_e kind, lefiSpacing* spacing, void*) {
  std::printf("%d samenet %s %s %g%s\n", static_cast<int>(kind), spacing->name1(), spacing->name2(),
              spacing->distance(), spacing->hasStack() ? " STACK" : "");
  return 0;
}

int printMaxStackVia(lefrCallbackType_e kind, lefiMaxStackVia* stack, void*) {
  std::printf("%d maxviastack %d", static_cast<int>(kind), stack->maxStackVia());
  // The range is optional and its two layer names belong together, so one test guards both: a
  // limit of 4 without a range prints "maxviastack 4" and nothing more.
  if (stack->hasMaxStackViaRange())
    std::printf(" range %s %s", stack->maxStackViaBottomLayer(), stack->maxStackViaTopLayer());
  std::printf("\n");
  return 0;
}

int printIRDrop(lefrCallbackType_e kind, lefiIRDrop* table, void*) {
  std::printf("%d irdrop table %s values %d\n", static_cast<int>(kind), table->name(), table->numValues());
  return 0;
}

int printMinFeature(lefrCallbackType_e kind, lefiMinFeature* feature, void*) {
  std::printf("%d minfeature %g %g\n", static_cast<int>(kind), feature->one(), feature->two());
  return 0;
}

// The point arrives by value, unlike the object payloads, which come as pointers. Origin and size
// share this function, so x and y hold a width and a height for the size kind.
int printPoint(lefrCallbackType_e kind, lefiPoints point, void*) {
  std::printf("%d point %g %g\n", static_cast<int>(kind), point.x, point.y);
  return 0;
}

// The data type is a single character code, hence %c rather than %s.
int printProp(lefrCallbackType_e kind, lefiProp* prop, void*) {
  std::printf("%d property %s %s %c\n", static_cast<int>(kind), prop->propType(), prop->propName(), prop->dataType());
  return 0;
}

int printSite(lefrCallbackType_e kind, lefiSite* site, void*) {
  std::printf("%d site %s class %s size %g %g\n", static_cast<int>(kind), site->name(), site->siteClass(),
              site->sizeX(), site->sizeY());
  return 0;
}

// A site is given either by name alone or as a pattern with placement. A null site name means the
// pattern form, whose own name is printed instead; passing the null to %s would be undefined.
int printMacroSite(lefrCallbackType_e kind, const lefiMacroSite* site, void*) {
  std::printf("%d macro site %s\n", static_cast<int>(kind),
              site->siteName() ? site->siteName() : site->sitePattern()->name());
  return 0;
}

int printMacroForeign(lefrCallbackType_e kind, const lefiMacroForeign* foreign, void*) {
  std::printf("%d macro foreign %s\n", static_cast<int>(kind), foreign->cellName());
  return 0;
}

int printMacro(lefrCallbackType_e kind, lefiMacro* macro, void*) {
  std::printf("%d macro %s class %s size %g %g properties %d\n", static_cast<int>(kind), macro->name(),
              macro->macroClass(), macro->sizeX(), macro->sizeY(), macro->numProperties());
  return 0;
}

int printPin(lefrCallbackType_e kind, lefiPin* pin, void*) {
  std::printf("%d pin %s direction %s use %s ports %d\n", static_cast<int>(kind), pin->name(), pin->direction(),
              pin->use(), pin->numPorts());
  return 0;
}

// Counts the items of the geometry list, which include layer and other setting entries as well as
// shapes, so the number can exceed the number of shapes.
int printObstruction(lefrCallbackType_e kind, lefiObstruction* obstruction, void*) {
  std::printf("%d obstruction items %d\n", static_cast<int>(kind), obstruction->geometries()->numItems());
  return 0;
}

int printDensity(lefrCallbackType_e kind, lefiDensity* density, void*) {
  std::printf("%d density layers %d\n", static_cast<int>(kind), density->numLayer());
  return 0;
}

int printTiming(lefrCallbackType_e kind, lefiTiming* timing, void*) {
  std::printf("%d timing from %d to %d\n", static_cast<int>(kind), timing->numFromPins(), timing->numToPins());
  return 0;
}

int printArray(lefrCallbackType_e kind, lefiArray* array, void*) {
  std::printf("%d array %s sites %d tracks %d floorplans %d\n", static_cast<int>(kind), array->name(),
              array->numSitePattern(), array->numTrack(), array->numFloorPlans());
  return 0;
}

// The margins are public data members of the payload, not accessor calls.
int printNoiseMargin(lefrCallbackType_e kind, lefiNoiseMargin* margin, void*) {
  std::printf("%d noise margin %g %g\n", static_cast<int>(kind), margin->high, margin->low);
  return 0;
}

int printNoiseTable(lefrCallbackType_e kind, lefiNoiseTable* table, void*) {
  std::printf("%d noise table %d edges %d\n", static_cast<int>(kind), table->num(), table->numEdges());
  return 0;
}

int printCorrectionTable(lefrCallbackType_e kind, lefiCorrectionTable* table, void*) {
  std::printf("%d correction table %d edges %d\n", static_cast<int>(kind), table->num(), table->numEdges());
  return 0;
}

// The count mode: one counter per kind, printed at the end with the kind's name.
int kindCounts[lefrLibraryEndCbkType + 1];

// T is only there to give each instance the exact signature its setter expects; the payload is
// ignored. All instances share kindCounts, so kinds with the same payload type still count apart,
// by their own index.
template <class T>
int count(lefrCallbackType_e kind, T, void*) {
  kindCounts[kind] += 1;
  return 0;
}

void printCounts() {
  // Built from the same kind list that registers the counters. The empty first entry takes index
  // 0, so kNames[kind] is right only while the list runs in ascending value order from 1 without
  // gaps.
  static const char* const kNames[] = {
      "",
#define LEF_CALLBACK_KIND(value, Kind, reportName, DataType) #Kind,
#include "lefrCallbackKinds.inc"
#undef LEF_CALLBACK_KIND
  };
  // The bound is inclusive because the library end kind is the last index of kindCounts, which has
  // one element more than that value. Kinds never seen are skipped.
  for (int kind = 1; kind <= lefrLibraryEndCbkType; ++kind) {
    if (kindCounts[kind]) std::printf("%s %d\n", kNames[kind], kindCounts[kind]);
  }
}

// For the begin and end kinds that carry no payload worth printing; the pointer is not looked at.
int printMark(lefrCallbackType_e kind, void*, void*) {
  std::printf("%d mark\n", static_cast<int>(kind));
  return 0;
}

// A layer: its name and type, then the count of each kind of rule it holds.
int printLayer(lefrCallbackType_e kind, lefiLayer* layer, void*) {
  // A layer without a type prints "-", which keeps the type in the third column for scripts that
  // split on spaces.
  std::printf("%d layer %s %s", static_cast<int>(kind), layer->name(), layer->hasType() ? layer->type() : "-");
  // The counts are read once, when the table is built. A new kind of rule needs only a row here,
  // and row order is output order.
  const struct {
    const char* name;
    int count;
  } counts[] = {
      {"spacings", layer->numSpacing()},
      {"spacingtables", layer->numSpacingTable()},
      {"minimumcuts", layer->numMinimumcut()},
      {"minsteps", layer->numMinstep()},
      {"minenclosedareas", layer->numMinenclosedarea()},
      {"minsizes", layer->numMinSize()},
      {"enclosures", layer->numEnclosure()},
      {"preferenclosures", layer->numPreferEnclosure()},
      {"arraycuts", layer->numArrayCuts()},
      {"antennamodels", layer->numAntennaModel()},
      {"acdensities", layer->numAccurrentDensity()},
      {"dcdensities", layer->numDccurrentDensity()},
      {"properties", layer->numProps()},
  };
  // Zero counts are left out: a layer with two spacings and one property ends in " spacings 2
  // properties 1".
  for (const auto& c : counts) {
    if (c.count != 0) std::printf(" %s %d", c.name, c.count);
  }
  std::printf("\n");
  return 0;
}

int printLibraryEnd(lefrCallbackType_e kind, void*, void*) {
  std::printf("%d end library\n", static_cast<int>(kind));
  return 0;
}

// Ties each kind to a printer whose parameter matches its payload, so a wrong pairing does not
// compile. Several kinds share a printer where the payload type is the same. A kind without a call
// here prints nothing.
void setPrinters() {
  lefrSetVersionStrCbk(printString);
  lefrSetDividerCharCbk(printString);
  lefrSetBusBitCharsCbk(printString);
  lefrSetNoWireExtensionCbk(printString);
  lefrSetClearanceMeasureCbk(printString);
  lefrSetExtensionCbk(printString);
  lefrSetCaseSensitiveCbk(printInt);
  lefrSetFixedMaskCbk(printInt);
  lefrSetManufacturingCbk(printDouble);
  lefrSetUnitsCbk(printUnits);
  lefrSetUseMinSpacingCbk(printUseMinSpacing);
  lefrSetLibraryEndCbk(printLibraryEnd);
  lefrSetLayerCbk(printLayer);
  lefrSetViaCbk(printVia);
  lefrSetViaRuleCbk(printViaRule);
  lefrSetNonDefaultCbk(printNonDefault);
  lefrSetSpacingBeginCbk(printMark);
  lefrSetSpacingCbk(printSpacing);
  lefrSetSpacingEndCbk(printMark);
  lefrSetMaxStackViaCbk(printMaxStackVia);
  lefrSetIRDropBeginCbk(printMark);
  lefrSetIRDropCbk(printIRDrop);
  lefrSetIRDropEndCbk(printMark);
  lefrSetMinFeatureCbk(printMinFeature);
  lefrSetDielectricCbk(printDouble);
  lefrSetPropBeginCbk(printMark);
  lefrSetPropCbk(printProp);
  lefrSetPropEndCbk(printMark);
  lefrSetSiteCbk(printSite);
  lefrSetMacroBeginCbk(printString);
  lefrSetMacroClassTypeCbk(printString);
  lefrSetMacroOriginCbk(printPoint);
  lefrSetMacroSizeCbk(printPoint);
  lefrSetMacroFixedMaskCbk(printInt);
  lefrSetMacroSiteCbk(printMacroSite);
  lefrSetMacroForeignCbk(printMacroForeign);
  lefrSetMacroCbk(printMacro);
  lefrSetMacroEndCbk(printString);
  lefrSetPinCbk(printPin);
  lefrSetObstructionCbk(printObstruction);
  lefrSetDensityCbk(printDensity);
  lefrSetTimingCbk(printTiming);
  lefrSetArrayBeginCbk(printString);
  lefrSetArrayCbk(printArray);
  lefrSetArrayEndCbk(printString);
  lefrSetNoiseMarginCbk(printNoiseMargin);
  lefrSetEdgeRateThreshold1Cbk(printDouble);
  lefrSetEdgeRateThreshold2Cbk(printDouble);
  lefrSetEdgeRateScaleFactorCbk(printDouble);
  lefrSetNoiseTableCbk(printNoiseTable);
  lefrSetCorrectionTableCbk(printCorrectionTable);
  lefrSetInputAntennaCbk(printDouble);
  lefrSetOutputAntennaCbk(printDouble);
  lefrSetInoutAntennaCbk(printDouble);
  lefrSetAntennaInputCbk(printDouble);
  lefrSetAntennaInoutCbk(printDouble);
  lefrSetAntennaOutputCbk(printDouble);
}

}  // namespace

int main(int argc, char** argv) {
  // The option is recognised only as the first of exactly two arguments. Any other three-word
  // command line falls through to the usage message.
  bool counting = argc == 3 && std::strcmp(argv[1], "-count") == 0;
  if (argc != 2 && !counting) {
    std::fprintf(stderr, "usage: %s [-count] file.lef[.gz]\n", argv[0]);
    return 2;
  }
  // The path is the last argument in both modes: argv[1] when argc is 2, argv[2] when it is 3.
  const char* path = argv[argc - 1];
  // The session must be set up before any callback is registered.
  if (lefrInitSession(1) != 0) return 1;
  if (counting) {
// Pastes the kind into the setter's name: a Kind of Layer with DataType lefiLayer* becomes
// lefrSetLayerCbk(count<lefiLayer*>). The macro is undefined after the include, as printCounts
// gives the same list another meaning.
#define LEF_CALLBACK_KIND(value, Kind, reportName, DataType) lefrSet##Kind##Cbk(count<DataType>);
#include "lefrCallbackKinds.inc"
#undef LEF_CALLBACK_KIND
  } else {
    setPrinters();
  }
  // Opens plain files too, since zlib reads a file without a gzip header as it is.
  void* handle = lefGZipOpen(path, "rb");
  if (!handle) {
    std::fprintf(stderr, "cannot open %s\n", path);
    // The session is already open here, so it is cleared on this exit as well; there is no handle
    // to close.
    lefrClear();
    return 1;
  }
  // All callbacks run inside this call. The path serves as the file's name in messages, and the
  // null is the user data, which no callback here uses.
  int result = lefrReadGZip(handle, path, nullptr);
  lefGZipClose(handle);
  lefrClear();
  // Safe after lefrClear because the counts and names belong to this program. They are printed
  // even when the parse failed and then cover the statements read up to that point.
  if (counting) printCounts();
  std::printf("result %d\n", result);
  // The reader's result becomes the exit status, 0 for success; 2 marks wrong usage, and 1 is also
  // used when the session or the file cannot be opened.
  return result;
}
