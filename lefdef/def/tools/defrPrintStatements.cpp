// Example client of the DEF reader: reads a DEF file (plain or gzip) and prints one line
// per statement that reaches a callback. Usage: defrPrintStatements file.def[.gz]
#include <cstdio>

#include "defiMisc.hpp"
#include "defiProp.hpp"
#include "defiSite.hpp"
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
