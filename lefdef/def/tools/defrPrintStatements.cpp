// Example client of the DEF reader: reads a DEF file (plain or gzip) and prints one line
// per statement that reaches a callback, or with -count one count per statement kind
// (every callback set, paths stored in the nets) with the messages and the time.
// Usage: defrPrintStatements [-count] file.def[.gz]
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "defiAssertion.hpp"
#include "defiBlockage.hpp"
#include "defiComponent.hpp"
#include "defiIOTiming.hpp"
#include "defiMisc.hpp"
#include "defiNet.hpp"
#include "defiNonDefault.hpp"
#include "defiPartition.hpp"
#include "defiPin.hpp"
#include "defiPinProp.hpp"
#include "defiProp.hpp"
#include "defiRegionGroup.hpp"
#include "defiRowTrack.hpp"
#include "defiScanchain.hpp"
#include "defiSite.hpp"
#include "defiVia.hpp"
#include "defrReader.hpp"

using namespace LefDefParser;

namespace {

// One function serves all callbacks that carry a string; the type argument supplies the label.
// Like the other printers it returns 0, which tells the reader to go on.
int printText(defrCallbackType_e type, const char* text, defiUserData) {
  std::printf("%s: %s\n", typeToString(type), text);
  return 0;
}

// Used for integer settings and for the callbacks that open a section, where the value is the
// count declared in the file. It can be compared with the number of statement lines that follow.
int printInt(defrCallbackType_e type, int value, defiUserData) {
  std::printf("%s: %d\n", typeToString(type), value);
  return 0;
}

// %g keeps six significant digits, so 2000 prints as 2000 but 1234567 prints as 1.23457e+06. The
// output is meant for reading, not for recovering exact values.
int printDouble(defrCallbackType_e type, double value, defiUserData) {
  std::printf("%s: %g\n", typeToString(type), value);
  return 0;
}

// For callbacks whose data says nothing more than the type does, such as the end of a section; the
// pointer is ignored.
int printNone(defrCallbackType_e type, void*, defiUserData) {
  std::printf("%s\n", typeToString(type));
  return 0;
}

int printProp(defrCallbackType_e type, defiProp* p, defiUserData) {
  std::printf("%s: %s %s %c", typeToString(type), p->propType(), p->propName(), p->dataType());
  if (p->hasRange()) std::printf(" RANGE %g %g", p->left(), p->right());
  if (p->hasNumber()) std::printf(" %g", p->number());
  if (p->hasString()) std::printf(" \"%s\"", p->string());
  std::printf("\n");
  return 0;
}

// Registered for both the canplace and the cannotoccupy statements, which carry the same site data
// and differ only in the label.
int printSite(defrCallbackType_e type, defiSite* s, defiUserData) {
  std::printf("%s: %s %g %g %s DO %g BY %g STEP %g %g\n", typeToString(type), s->name(), s->x_orig(), s->y_orig(),
              s->orientStr(), s->x_num(), s->y_num(), s->x_step(), s->y_step());
  return 0;
}

// Prints the point list rather than two corners, so a die area with more than two points is shown
// in full.
int printBox(defrCallbackType_e type, defiBox* b, defiUserData) {
  defiPointList points = b->getPoint();
  std::printf("%s:", typeToString(type));
  for (int i = 0; i < points.numPoints; ++i) std::printf(" ( %d %d )", points.x[i], points.y[i]);
  std::printf("\n");
  return 0;
}

int printPinCap(defrCallbackType_e type, defiPinCap* c, defiUserData) {
  std::printf("%s: MINPINS %d WIRECAP %g\n", typeToString(type), c->pin(), c->cap());
  return 0;
}

// The counts in parentheses cover shapes held by the pin itself; shapes inside ports are not
// added, only the number of ports is given.
int printPin(defrCallbackType_e type, defiPin* p, defiUserData) {
  std::printf("%s: %s + NET %s", typeToString(type), p->pinName(), p->netName());
  if (p->hasDirection()) std::printf(" + DIRECTION %s", p->direction());
  if (p->hasUse()) std::printf(" + USE %s", p->use());
  if (p->hasPlacement()) std::printf(" + PLACED ( %d %d ) %s", p->placementX(), p->placementY(), p->orientStr());
  std::printf(" (%d LAYER, %d POLYGON, %d VIA, %d PORT)\n", p->numLayer(), p->numPolygons(), p->numVias(),
              p->numPorts());
  return 0;
}

// The word PIN takes the place of the instance name when the property belongs to a pin of the
// design, so instName is read only for component pins.
int printPinProp(defrCallbackType_e type, defiPinProp* p, defiUserData) {
  std::printf("%s: %s %s", typeToString(type), p->isPin() ? "PIN" : p->instName(), p->pinName());
  for (int i = 0; i < p->numProps(); ++i) std::printf(" %s %s", p->propName(i), p->propValue(i));
  std::printf("\n");
  return 0;
}

int printComponent(defrCallbackType_e type, defiComponent* c, defiUserData) {
  std::printf("%s: %s %s", typeToString(type), c->id(), c->name());
  // The outer test guarantees that one of the three states holds, which is why COVER can be the
  // untested last choice. An unplaced component gets no coordinates, and one with none of these
  // states ends after its names.
  if (c->isPlaced() || c->isFixed() || c->isCover())
    std::printf(" + %s ( %d %d ) %s",
                c->isPlaced()  ? "PLACED"
                : c->isFixed() ? "FIXED"
                               : "COVER",
                c->placementX(), c->placementY(), c->placementOrientStr());
  if (c->isUnplaced()) std::printf(" + UNPLACED");
  std::printf("\n");
  return 0;
}

int printMaskShiftLayers(defrCallbackType_e type, defiComponentMaskShiftLayer* m, defiUserData) {
  std::printf("%s:", typeToString(type));
  for (int i = 0; i < m->numMaskShiftLayers(); ++i) std::printf(" %s", m->maskShiftLayer(i));
  std::printf("\n");
  return 0;
}

// DO and STEP are tested separately, so a row can show its repeat counts without a step.
int printRow(defrCallbackType_e type, defiRow* r, defiUserData) {
  std::printf("%s: %s %s %g %g %s", typeToString(type), r->name(), r->macro(), r->x(), r->y(), r->orientStr());
  if (r->hasDo()) std::printf(" DO %g BY %g", r->xNum(), r->yNum());
  if (r->hasDoStep()) std::printf(" STEP %g %g", r->xStep(), r->yStep());
  std::printf("\n");
  return 0;
}

int printTrack(defrCallbackType_e type, defiTrack* t, defiUserData) {
  std::printf("%s: %s %g DO %g STEP %g", typeToString(type), t->macro(), t->x(), t->xNum(), t->xStep());
  // The keyword is printed only when at least one layer name follows it.
  if (t->numLayers()) std::printf(" LAYER");
  for (int i = 0; i < t->numLayers(); ++i) std::printf(" %s", t->layer(i));
  std::printf("\n");
  return 0;
}

int printGcellGrid(defrCallbackType_e type, defiGcellGrid* g, defiUserData) {
  std::printf("%s: %s %d DO %d STEP %g\n", typeToString(type), g->macro(), g->x(), g->xNum(), g->xStep());
  return 0;
}

// numLayers is labelled RECT because each layer entry of a via carries one rectangle.
int printVia(defrCallbackType_e type, defiVia* v, defiUserData) {
  std::printf("%s: %s (%d RECT, %d POLYGON%s)\n", typeToString(type), v->name(), v->numLayers(), v->numPolygons(),
              v->hasViaRule() ? ", VIARULE" : "");
  return 0;
}

int printNonDefault(defrCallbackType_e type, defiNonDefault* r, defiUserData) {
  std::printf("%s: %s (%d LAYER, %d VIA, %d VIARULE, %d MINCUTS)\n", typeToString(type), r->name(), r->numLayers(),
              r->numVias(), r->numViaRules(), r->numMinCuts());
  return 0;
}

int printRegion(defrCallbackType_e type, defiRegion* r, defiUserData) {
  std::printf("%s: %s", typeToString(type), r->name());
  for (int i = 0; i < r->numRectangles(); ++i)
    std::printf(" ( %d %d ) ( %d %d )", r->xl(i), r->yl(i), r->xh(i), r->yh(i));
  if (r->hasType()) std::printf(" + TYPE %s", r->type());
  std::printf("\n");
  return 0;
}

// Members are not part of this line; they arrive through their own callback, which main connects
// to printText.
int printGroup(defrCallbackType_e type, defiGroup* g, defiUserData) {
  std::printf("%s: %s", typeToString(type), g->name());
  if (g->hasRegionName()) std::printf(" + REGION %s", g->regionName());
  std::printf("\n");
  return 0;
}

// Adds the paths of the net's own wires, of the wires in its subnets and of its shields. Wires
// with 2 and 3 paths, a subnet wire with 1 and a shield with 4 give 10. The sum depends on
// defrSetAddPathToNet having been called before the read, since that is what stores paths in the
// net.
int countPaths(const defiNet& net) {
  int paths = 0;
  for (int i = 0; i < net.numWires(); ++i) paths += net.wire(i)->numPaths();
  for (int i = 0; i < net.numSubnets(); ++i)
    for (int k = 0; k < net.subnet(i)->numWires(); ++k) paths += net.subnet(i)->wire(k)->numPaths();
  for (int i = 0; i < net.numShields(); ++i) paths += net.shield(i)->numPaths();
  return paths;
}

// Serves both regular and special nets. The wire count covers only the net's own wires, while the
// path count includes subnets and shields, so a net with 0 wires can still report paths.
int printNet(defrCallbackType_e type, defiNet* n, defiUserData) {
  std::printf("%s: %s (%d connections, %d wires, %d paths, %d subnets, %d RECT, %d POLYGON, %d VIA)\n",
              typeToString(type), n->name(), n->numConnections(), n->numWires(), countPaths(*n), n->numSubnets(),
              n->numRectangles(), n->numPolygons(), n->numViaSpecs());
  return 0;
}

// The trailing space in "LAYER " separates the keyword from the layer name; for a placement
// blockage the second string is empty and layerName is not called.
int printBlockage(defrCallbackType_e type, defiBlockage* b, defiUserData) {
  std::printf("%s: %s%s (%d RECT, %d POLYGON)\n", typeToString(type), b->hasLayer() ? "LAYER " : "PLACEMENT",
              b->hasLayer() ? b->layerName() : "", b->numRectangles(), b->numPolygons());
  return 0;
}

int printSlot(defrCallbackType_e type, defiSlot* s, defiUserData) {
  std::printf("%s: LAYER %s (%d RECT, %d POLYGON)\n", typeToString(type), s->layerName(), s->numRectangles(),
              s->numPolygons());
  return 0;
}

// A fill is described either by a via with its point lists or by a layer with its shapes, so
// layerName is read only when there is no via.
int printFill(defrCallbackType_e type, defiFill* f, defiUserData) {
  if (f->hasVia())
    std::printf("%s: VIA %s (%d point lists)\n", typeToString(type), f->viaName(), f->numViaPts());
  else
    std::printf("%s: LAYER %s (%d RECT, %d POLYGON)\n", typeToString(type), f->layerName(), f->numRectangles(),
                f->numPolygons());
  return 0;
}

int printStyles(defrCallbackType_e type, defiStyles* s, defiUserData) {
  std::printf("%s: STYLE %d (%d points)\n", typeToString(type), s->style(), s->getPolygon().numPoints);
  return 0;
}

int printScanchain(defrCallbackType_e type, defiScanchain* s, defiUserData) {
  std::printf("%s: %s (%d ordered lists%s)\n", typeToString(type), s->name(), s->numOrderedLists(),
              s->hasFloating() ? ", FLOATING" : "");
  return 0;
}

// Registered for assertions and constraints alike, which share one data class.
int printAssertion(defrCallbackType_e type, defiAssertion* a, defiUserData) {
  std::printf("%s: %d items%s\n", typeToString(type), a->numItems(), a->isWiredlogic() ? ", WIREDLOGIC" : "");
  return 0;
}

int printFpc(defrCallbackType_e type, defiFPC* f, defiUserData) {
  std::printf("%s: %s %s (%d parts)\n", typeToString(type), f->name(), f->isHorizontal() ? "HORIZONTAL" : "VERTICAL",
              f->numParts());
  return 0;
}

int printTimingDisable(defrCallbackType_e type, defiTimingDisable* t, defiUserData) {
  // The first flag that is set decides the text. The last form has no test of its own: it is what
  // remains when the other four flags are clear.
  const char* kind = t->hasReentrantPathsFlag() ? "REENTRANTPATHS"
                     : t->hasMacroFromTo()      ? "MACRO FROMPIN TOPIN"
                     : t->hasMacroThru()        ? "MACRO THRUPIN"
                     : t->hasThru()             ? "THRUPIN"
                                                : "FROMPIN TOPIN";
  std::printf("%s: %s\n", typeToString(type), kind);
  return 0;
}

int printIOTiming(defrCallbackType_e type, defiIOTiming* t, defiUserData) {
  std::printf("%s: ( %s %s )\n", typeToString(type), t->inst(), t->pin());
  return 0;
}

int printPartition(defrCallbackType_e type, defiPartition* p, defiUserData) {
  std::printf("%s: %s %s (%d pins)\n", typeToString(type), p->name(), p->itemType(), p->numPins());
  return 0;
}

// fputs adds no newline, so a message is printed just as it was handed over. Writing to stdout
// keeps messages in order with the statement lines around them.
void printMessage(const char* text) { std::fputs(text, stdout); }

// The -count mode: callbacks by type value, messages by kind. Types without a display name
// show their enumerator.
long long counts[defrDesignEndCbkType + 1];
// Turns each entry of the type list into its name as a string. The array is indexed by the
// enumerator's value, so the list has to run in value order from 0 without gaps.
constexpr const char* enumeratorNames[] = {
#define DEF_CALLBACK_TYPE(value, name, text) #name,
#include "defrCallbackTypes.inc"
#undef DEF_CALLBACK_TYPE
};
// Stops the build when the list and the enum differ in length. Only the length is checked, so two
// swapped entries would still compile and give wrong names.
static_assert(std::size(enumeratorNames) == std::size(counts));
long long errors = 0, warnings = 0;

// Each data type gets its own instance with the signature its setter needs, but all instances add
// to the same counts array. The data itself is ignored.
template <class Data>
int count(defrCallbackType_e type, Data, defiUserData) {
  ++counts[type];
  return 0;
}

// The old value is compared, so messages 1 to 10 are printed and the eleventh is only counted.
// Warnings have a separate counter and so their own ten.
void countError(const char* text) {
  if (errors++ < 10) std::fputs(text, stdout);
}

void countWarning(const char* text) {
  if (warnings++ < 10) std::fputs(text, stdout);
}

// Connects every callback kind to count, reads the file and prints the totals. Returns 2 if the
// file cannot be opened, otherwise the reader's result, which main passes on as the exit status.
int countKinds(const char* path) {
#define DEF_CALLBACK(slot, Kind, UnsetName, Data, type) defrSet##Kind##Cbk(count<Data>);
#include "defrCallbackKinds.inc"
#undef DEF_CALLBACK
  defrSetAddPathToNet();
  defrSetLogFunction(countError);
  defrSetWarningLogFunction(countWarning);
  defGZFile file = defGZipOpen(path, "rb");
  if (!file) {
    std::fprintf(stderr, "cannot open %s\n", path);
    return 2;
  }
  // steady_clock never runs backwards, so a change of the system time cannot distort the result.
  // The interval covers the read, including decompression and the counting callbacks, but not
  // opening or closing the file.
  auto start = std::chrono::steady_clock::now();
  int result = defrReadGZip(file, path, nullptr);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  defGZipClose(file);
  defrClear();
  // The last type is included, which matches the array size of defrDesignEndCbkType + 1. Types
  // that never occurred are left out of the list.
  for (int type = 0; type <= defrDesignEndCbkType; ++type)
    if (counts[type]) {
      const char* name = typeToString(static_cast<defrCallbackType_e>(type));
      // typeToString answers "BOGUS" for a type without a display name. strcmp is nonzero for any
      // other text, so the real name is used then and the enumerator only as a substitute.
      std::printf("%-40s %lld\n", std::strcmp(name, "BOGUS") ? name : enumeratorNames[type], counts[type]);
    }
  std::printf("errors %lld, warnings %lld, result %d, %.3f s\n", errors, warnings, result, seconds);
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  // The option counts only when a file name follows it; with -count as the sole argument, that
  // word is taken as the file to open.
  bool counting = argc == 3 && std::strcmp(argv[1], "-count") == 0;
  if (argc != 2 && !counting) {
    std::fprintf(stderr, "usage: %s [-count] file.def\n", argv[0]);
    return 2;
  }
  defrInitSession(1);
  // Leaves before the printing callbacks are set, because countKinds installs its own set and
  // handles the whole read.
  if (counting) return countKinds(argv[2]);
  // Each printer's second parameter must have the type its setter expects, so a mismatched pair is
  // rejected when compiling. A callback that is not connected here produces no line.
  defrSetVersionStrCbk(printText);
  defrSetCaseSensitiveCbk(printInt);
  defrSetDesignCbk(printText);
  defrSetTechnologyCbk(printText);
  defrSetArrayNameCbk(printText);
  defrSetFloorPlanNameCbk(printText);
  defrSetHistoryCbk(printText);
  defrSetUnitsCbk(printDouble);
  defrSetDividerCbk(printText);
  defrSetBusBitCbk(printText);
  defrSetCanplaceCbk(printSite);
  defrSetCannotOccupyCbk(printSite);
  defrSetDieAreaCbk(printBox);
  defrSetDefaultCapCbk(printInt);
  defrSetPinCapCbk(printPinCap);
  defrSetPropDefStartCbk(printNone);
  defrSetPropCbk(printProp);
  defrSetPropDefEndCbk(printNone);
  defrSetStartPinsCbk(printInt);
  defrSetPinCbk(printPin);
  defrSetPinExtCbk(printText);
  defrSetPinEndCbk(printNone);
  defrSetPinPropStartCbk(printInt);
  defrSetPinPropCbk(printPinProp);
  defrSetPinPropEndCbk(printNone);
  defrSetComponentMaskShiftLayerCbk(printMaskShiftLayers);
  defrSetComponentStartCbk(printInt);
  defrSetComponentCbk(printComponent);
  defrSetComponentExtCbk(printText);
  defrSetComponentEndCbk(printNone);
  defrSetRowCbk(printRow);
  defrSetTrackCbk(printTrack);
  defrSetGcellGridCbk(printGcellGrid);
  defrSetExtensionCbk(printText);
  defrSetViaStartCbk(printInt);
  defrSetViaCbk(printVia);
  defrSetViaExtCbk(printText);
  defrSetViaEndCbk(printNone);
  defrSetNonDefaultStartCbk(printInt);
  defrSetNonDefaultCbk(printNonDefault);
  defrSetNonDefaultEndCbk(printNone);
  defrSetRegionStartCbk(printInt);
  defrSetRegionCbk(printRegion);
  defrSetRegionEndCbk(printNone);
  defrSetGroupsStartCbk(printInt);
  defrSetGroupNameCbk(printText);
  defrSetGroupMemberCbk(printText);
  defrSetGroupCbk(printGroup);
  defrSetGroupExtCbk(printText);
  defrSetGroupsEndCbk(printNone);
  defrSetNetStartCbk(printInt);
  // These callbacks deliver single parts of a net as text; the complete net comes separately
  // through defrSetNetCbk and is summarized by printNet.
  defrSetNetNameCbk(printText);
  defrSetNetSubnetNameCbk(printText);
  defrSetNetNonDefaultRuleCbk(printText);
  defrSetNetConnectionExtCbk(printText);
  defrSetNetExtCbk(printText);
  defrSetNetCbk(printNet);
  defrSetNetEndCbk(printNone);
  defrSetSNetStartCbk(printInt);
  defrSetSNetCbk(printNet);
  defrSetSNetEndCbk(printNone);
  // Must be set before the read, or countPaths would have no stored paths to add up for printNet.
  defrSetAddPathToNet();
  defrSetBlockageStartCbk(printInt);
  defrSetBlockageCbk(printBlockage);
  defrSetBlockageEndCbk(printNone);
  defrSetSlotStartCbk(printInt);
  defrSetSlotCbk(printSlot);
  defrSetSlotEndCbk(printNone);
  defrSetFillStartCbk(printInt);
  defrSetFillCbk(printFill);
  defrSetFillEndCbk(printNone);
  defrSetStylesStartCbk(printInt);
  defrSetStylesCbk(printStyles);
  defrSetStylesEndCbk(printNone);
  defrSetScanchainsStartCbk(printInt);
  defrSetScanchainCbk(printScanchain);
  defrSetScanChainExtCbk(printText);
  defrSetScanchainsEndCbk(printNone);
  defrSetAssertionsStartCbk(printInt);
  defrSetAssertionCbk(printAssertion);
  defrSetAssertionsEndCbk(printNone);
  defrSetConstraintsStartCbk(printInt);
  defrSetConstraintCbk(printAssertion);
  defrSetConstraintsEndCbk(printNone);
  defrSetFPCStartCbk(printInt);
  defrSetFPCCbk(printFpc);
  defrSetFPCEndCbk(printNone);
  defrSetTimingDisablesStartCbk(printInt);
  defrSetTimingDisableCbk(printTimingDisable);
  defrSetTimingDisablesEndCbk(printNone);
  defrSetIOTimingsStartCbk(printInt);
  defrSetIOTimingCbk(printIOTiming);
  defrSetIoTimingsExtCbk(printText);
  defrSetIOTimingsEndCbk(printNone);
  defrSetPartitionsStartCbk(printInt);
  defrSetPartitionCbk(printPartition);
  defrSetPartitionsExtCbk(printText);
  defrSetPartitionsEndCbk(printNone);
  defrSetDesignEndCbk(printNone);
  // Errors and warnings share one function here, so the output does not mark which kind a message
  // is; the -count mode keeps them apart.
  defrSetLogFunction(printMessage);
  defrSetWarningLogFunction(printMessage);

  defGZFile file = defGZipOpen(argv[1], "rb");
  if (!file) {
    std::fprintf(stderr, "cannot open %s\n", argv[1]);
    return 2;
  }
  int result = defrReadGZip(file, argv[1], nullptr);
  defGZipClose(file);
  defrClear();
  std::printf("result %d\n", result);
  // The reader's result becomes the exit status. On POSIX systems only its low eight bits reach
  // the caller, while the line printed above shows the full value.
  return result;
}
