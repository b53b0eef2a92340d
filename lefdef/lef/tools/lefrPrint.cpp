// Example client: reads a LEF file (plain or gzip) with every implemented
// callback and prints one line per statement.
#include <cstdio>

#include "lefiLayer.hpp"
#include "lefiUnits.hpp"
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
