// Example client of the DEF reader: reads a DEF file (plain or gzip) and prints one line
// per statement that reaches a callback. Usage: defrPrintStatements file.def[.gz]
#include <cstdio>

#include "defiComponent.hpp"
#include "defiMisc.hpp"
#include "defiNonDefault.hpp"
#include "defiPin.hpp"
#include "defiPinProp.hpp"
#include "defiProp.hpp"
#include "defiRegionGroup.hpp"
#include "defiRowTrack.hpp"
#include "defiSite.hpp"
#include "defiVia.hpp"
#include "defrReader.hpp"

using namespace LefDefParser;

namespace {

int printText(defrCallbackType_e type, const char* text, defiUserData) {
  std::printf("%s: %s\n", typeToString(type), text);
  return 0;
}

int printInt(defrCallbackType_e type, int value, defiUserData) {
  std::printf("%s: %d\n", typeToString(type), value);
  return 0;
}

int printDouble(defrCallbackType_e type, double value, defiUserData) {
  std::printf("%s: %g\n", typeToString(type), value);
  return 0;
}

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

int printSite(defrCallbackType_e type, defiSite* s, defiUserData) {
  std::printf("%s: %s %g %g %s DO %g BY %g STEP %g %g\n", typeToString(type), s->name(), s->x_orig(), s->y_orig(),
              s->orientStr(), s->x_num(), s->y_num(), s->x_step(), s->y_step());
  return 0;
}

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

int printPin(defrCallbackType_e type, defiPin* p, defiUserData) {
  std::printf("%s: %s + NET %s", typeToString(type), p->pinName(), p->netName());
  if (p->hasDirection()) std::printf(" + DIRECTION %s", p->direction());
  if (p->hasUse()) std::printf(" + USE %s", p->use());
  if (p->hasPlacement()) std::printf(" + PLACED ( %d %d ) %s", p->placementX(), p->placementY(), p->orientStr());
  std::printf(" (%d LAYER, %d POLYGON, %d VIA, %d PORT)\n", p->numLayer(), p->numPolygons(), p->numVias(),
              p->numPorts());
  return 0;
}

int printPinProp(defrCallbackType_e type, defiPinProp* p, defiUserData) {
  std::printf("%s: %s %s", typeToString(type), p->isPin() ? "PIN" : p->instName(), p->pinName());
  for (int i = 0; i < p->numProps(); ++i) std::printf(" %s %s", p->propName(i), p->propValue(i));
  std::printf("\n");
  return 0;
}

int printComponent(defrCallbackType_e type, defiComponent* c, defiUserData) {
  std::printf("%s: %s %s", typeToString(type), c->id(), c->name());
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

int printRow(defrCallbackType_e type, defiRow* r, defiUserData) {
  std::printf("%s: %s %s %g %g %s", typeToString(type), r->name(), r->macro(), r->x(), r->y(), r->orientStr());
  if (r->hasDo()) std::printf(" DO %g BY %g", r->xNum(), r->yNum());
  if (r->hasDoStep()) std::printf(" STEP %g %g", r->xStep(), r->yStep());
  std::printf("\n");
  return 0;
}

int printTrack(defrCallbackType_e type, defiTrack* t, defiUserData) {
  std::printf("%s: %s %g DO %g STEP %g", typeToString(type), t->macro(), t->x(), t->xNum(), t->xStep());
  if (t->numLayers()) std::printf(" LAYER");
  for (int i = 0; i < t->numLayers(); ++i) std::printf(" %s", t->layer(i));
  std::printf("\n");
  return 0;
}

int printGcellGrid(defrCallbackType_e type, defiGcellGrid* g, defiUserData) {
  std::printf("%s: %s %d DO %d STEP %g\n", typeToString(type), g->macro(), g->x(), g->xNum(), g->xStep());
  return 0;
}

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

int printGroup(defrCallbackType_e type, defiGroup* g, defiUserData) {
  std::printf("%s: %s", typeToString(type), g->name());
  if (g->hasRegionName()) std::printf(" + REGION %s", g->regionName());
  std::printf("\n");
  return 0;
}

void printMessage(const char* text) { std::fputs(text, stdout); }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s file.def\n", argv[0]);
    return 2;
  }
  defrInitSession(1);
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
  defrSetDesignEndCbk(printNone);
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
  return result;
}
