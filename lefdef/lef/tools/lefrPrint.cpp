// Example client: reads a LEF file (plain or gzip) with every implemented
// callback and prints one line per statement.
#include <cstdio>

#include "lefiLayer.hpp"
#include "lefiNonDefault.hpp"
#include "lefiRules.hpp"
#include "lefiUnits.hpp"
#include "lefiVia.hpp"
#include "lefiViaRule.hpp"
#include "lefrReader.hpp"

using namespace LefDefParser;

namespace {

int printString(lefrCallbackType_e kind, const char* text, void*) {
  std::printf("%d string \"%s\"\n", static_cast<int>(kind), text);
  return 0;
}

int printDouble(lefrCallbackType_e kind, double value, void*) {
  std::printf("%d number %g\n", static_cast<int>(kind), value);
  return 0;
}

int printInt(lefrCallbackType_e kind, int value, void*) {
  std::printf("%d int %d\n", static_cast<int>(kind), value);
  return 0;
}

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
  if (via->hasViaRule()) std::printf(" viarule %s", via->viaRuleName());
  std::printf("\n");
  return 0;
}

// A layer: its name and type, then the count of each kind of rule it holds.
int printLayer(lefrCallbackType_e kind, lefiLayer* layer, void*) {
  std::printf("%d layer %s %s", static_cast<int>(kind), layer->name(), layer->hasType() ? layer->type() : "-");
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
  for (const auto& c : counts) {
    if (c.count != 0) std::printf(" %s %d", c.name, c.count);
  }
  std::printf("\n");
  return 0;
}

int printViaRule(lefrCallbackType_e kind, lefiViaRule* rule, void*) {
  std::printf("%d viarule %s%s layers %d vias %d\n", static_cast<int>(kind), rule->name(),
              rule->hasGenerate() ? " GENERATE" : "", rule->numLayers(), rule->numVias());
  return 0;
}

int printNonDefault(lefrCallbackType_e kind, lefiNonDefault* rule, void*) {
  std::printf("%d nondefaultrule %s layers %d vias %d spacings %d\n", static_cast<int>(kind), rule->name(),
              rule->numLayers(), rule->numVias(), rule->numSpacingRules());
  return 0;
}

int printSpacing(lefrCallbackType_e kind, lefiSpacing* spacing, void*) {
  std::printf("%d samenet %s %s %g%s\n", static_cast<int>(kind), spacing->name1(), spacing->name2(),
              spacing->distance(), spacing->hasStack() ? " STACK" : "");
  return 0;
}

int printMaxStackVia(lefrCallbackType_e kind, lefiMaxStackVia* stack, void*) {
  std::printf("%d maxviastack %d", static_cast<int>(kind), stack->maxStackVia());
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

int printMark(lefrCallbackType_e kind, void*, void*) {
  std::printf("%d mark\n", static_cast<int>(kind));
  return 0;
}

int printLibraryEnd(lefrCallbackType_e kind, void*, void*) {
  std::printf("%d end library\n", static_cast<int>(kind));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s file.lef[.gz]\n", argv[0]);
    return 2;
  }
  if (lefrInitSession(1) != 0) return 1;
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
  lefrSetLayerCbk(printLayer);
  void* handle = lefGZipOpen(argv[1], "rb");
  if (!handle) {
    std::fprintf(stderr, "cannot open %s\n", argv[1]);
    lefrClear();
    return 1;
  }
  int result = lefrReadGZip(handle, argv[1], nullptr);
  lefGZipClose(handle);
  lefrClear();
  std::printf("result %d\n", result);
  return result;
}
