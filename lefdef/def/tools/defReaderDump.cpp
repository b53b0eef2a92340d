// Dump of the DEF reader's observable behaviour: tokens with their values and
// line numbers, callbacks with their data, messages and results, in several
// setting modes. Two builds of the reader that should behave alike give
// byte-identical dumps; scripts/reader-dump runs every mode over a file list.
//
// usage: defReaderDump <mode> <file>
//   tok tokci tokalt  tokens only: default, names-case default 0, comment
//                     character '!' with escapes off
//   m0 ... m31        a read whose bits say: 1 names-case default 0, 2 every
//                     callback (with line reports), 4 a read function of 1-9
//                     bytes a call, 8 property-string escapes off, 16 paths
//                     stored in the nets (defrSetAddPathToNet)
//   log gz stop unused  limits and disabled messages with the warning log file;
//                     every callback through the gzip functions; the third
//                     callback returns 2; the unused-callback count and report
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "defiComponent.hpp"
#include "defiIOTiming.hpp"
#include "defiMisc.hpp"
#include "defiNonDefault.hpp"
#include "defiPartition.hpp"
#include "defiPin.hpp"
#include "defiPinProp.hpp"
#include "defiProp.hpp"
#include "defiRegionGroup.hpp"
#include "defiRowTrack.hpp"
#include "defiSite.hpp"
#include "defiVia.hpp"
#include "defObjectText.hpp"
#include "defTokenStream.hpp"
#include "defrReader.hpp"
#include "lefdefDumpSupport.hpp"

using namespace LefDefParser;

using namespace LefDefParser::lefdefDump;

namespace {

// Starts a callback record with the type's number, its name and the reader's current line, and
// leaves the line open: the caller must add its data and the newline. Since the line number is
// part of the record, a callback that fires one line earlier or later changes the dump even when
// its data is the same.
void head(defrCallbackType_e k) {
  std::fprintf(out, "C|%d|%s|line %lld|", static_cast<int>(k), typeToString(k), defrLongLineNumber());
}

// Fallback for data types that have no specialization below. It records only that the callback
// came, so a new data type still compiles through setAll, but its contents stay out of the dump
// until a specialization is added.
template <class T>
int rec(defrCallbackType_e k, T, defiUserData) {
  head(k);
  std::fprintf(out, "object\n");
  return result(0);
}
template <>
int rec<const char*>(defrCallbackType_e k, const char* s, defiUserData) {
  head(k);
  printText(s);
  return result(0);
}
template <>
int rec<double>(defrCallbackType_e k, double v, defiUserData) {
  head(k);
  printNumber(v);
  return result(0);
}
template <>
int rec<int>(defrCallbackType_e k, int v, defiUserData) {
  head(k);
  printInt(v);
  return result(0);
}
template <>
int rec<void*>(defrCallbackType_e k, void* v, defiUserData) {
  head(k);
  printPointer(v);
  return result(0);
}
// Each optional part is written only when its has-flag is set. Doubles use %.17g, enough digits to
// tell any two different doubles apart: 0.1 prints as 0.10000000000000001, so a change in the last
// bit of a parsed value shows up.
template <>
int rec<defiProp*>(defrCallbackType_e k, defiProp* p, defiUserData) {
  head(k);
  // A data type of zero is replaced by the character '0', because %c would otherwise write a NUL
  // byte into the text output.
  std::fprintf(out, "prop %s %s %c", p->propType(), p->propName(), p->dataType() ? p->dataType() : '0');
  if (p->hasRange()) std::fprintf(out, " range %.17g %.17g", p->left(), p->right());
  if (p->hasNumber()) std::fprintf(out, " num %.17g", p->number());
  if (p->hasString()) std::fprintf(out, " str<%s>", p->string());
  if (p->hasNameMapString()) std::fprintf(out, " namemap");
  std::fprintf(out, "\n");
  return result(0);
}
template <>
int rec<defiSite*>(defrCallbackType_e k, defiSite* s, defiUserData) {
  head(k);
  std::fprintf(out, "site %s %.17g %.17g %d %s %.17g %.17g %.17g %.17g\n", s->name(), s->x_orig(), s->y_orig(),
               s->orient(), s->orientStr(), s->x_num(), s->y_num(), s->x_step(), s->y_step());
  return result(0);
}
// Writes the four corner values and then the point list, so a disagreement between the two forms
// of the same box is visible in one line.
template <>
int rec<defiBox*>(defrCallbackType_e k, defiBox* b, defiUserData) {
  head(k);
  std::fprintf(out, "box %d %d %d %d", b->xl(), b->yl(), b->xh(), b->yh());
  defiPointList p = b->getPoint();
  for (int i = 0; i < p.numPoints; ++i) std::fprintf(out, " (%d %d)", p.x[i], p.y[i]);
  std::fprintf(out, "\n");
  return result(0);
}
template <>
int rec<defiPinCap*>(defrCallbackType_e k, defiPinCap* c, defiUserData) {
  head(k);
  std::fprintf(out, "pincap %d %.17g\n", c->pin(), c->cap());
  return result(0);
}

// Passing a null pointer to %s is undefined in C, and libraries differ in what they do with it.
// Mapping null to a fixed word keeps the output defined and also keeps null distinct from an empty
// string.
const char* text(const char* s) { return s ? s : "(null)"; }

// Works for any object with the numProps, propName, propValue, propType and propNumber members;
// pin properties, components, rows, nondefault rules, regions and groups use it. Text value and
// number are both written whatever the type says, so a stale or missing one of the two is noticed.
template <class Object>
void props(const Object& o) {
  for (int i = 0; i < o.numProps(); ++i)
    std::fprintf(out, " prop %s=%s %c %.17g", text(o.propName(i)), text(o.propValue(i)),
                 static_cast<char>(o.propType(i)), o.propNumber(i));
}

// Shared by a pin and by each of its ports, so both classes must keep the same member names for
// layers, polygons, vias and placement. Flags and their values are printed as pairs such as 1/200,
// and the value appears even when the flag is 0.
template <class Shapes>
void shapes(const Shapes& s) {
  for (int i = 0; i < s.numLayer(); ++i) {
    // Declared inside the loop and set to zero, so a layer never shows the corners left over from
    // the one before it.
    int xl = 0, yl = 0, xh = 0, yh = 0;
    s.bounds(i, &xl, &yl, &xh, &yh);
    std::fprintf(out, " layer %s %d %d %d %d mask %d spacing %d/%d drw %d/%d", text(s.layer(i)), xl, yl, xh, yh,
                 s.layerMask(i), s.hasLayerSpacing(i), s.layerSpacing(i), s.hasLayerDesignRuleWidth(i),
                 s.layerDesignRuleWidth(i));
  }
  for (int i = 0; i < s.numPolygons(); ++i) {
    std::fprintf(out, " polygon %s mask %d spacing %d/%d drw %d/%d", text(s.polygonName(i)), s.polygonMask(i),
                 s.hasPolygonSpacing(i), s.polygonSpacing(i), s.hasPolygonDesignRuleWidth(i),
                 s.polygonDesignRuleWidth(i));
    defiPointList p = s.getPolygon(i);
    for (int j = 0; j < p.numPoints; ++j) std::fprintf(out, " (%d %d)", p.x[j], p.y[j]);
  }
  for (int i = 0; i < s.numVias(); ++i)
    std::fprintf(out, " via %s %d %d masks %d %d %d", text(s.viaName(i)), s.viaPtX(i), s.viaPtY(i), s.viaTopMask(i),
                 s.viaCutMask(i), s.viaBottomMask(i));
  // The three status flags are printed as adjacent digits in the order placed, fixed, cover. A
  // fixed object at (100, 200) with orientation 0 gives "placement 010 100 200 0".
  if (s.hasPlacement())
    std::fprintf(out, " placement %d%d%d %d %d %d", s.isPlaced(), s.isFixed(), s.isCover(), s.placementX(),
                 s.placementY(), s.orient());
}

// Antenna values of one kind: count, then value and layer of each.
template <class Value, class Layer>
void antenna(const char* kind, int count, Value value, Layer layer) {
  // value and layer are callables that take an index from 0 to count - 1, and value must return an
  // int to match %d. The kind is repeated for each entry, so two entries of kind ga print as: ga
  // 10 'M1' ga 20 'M2'. The quotes make an empty layer name visible, and a count of 0 prints
  // nothing.
  for (int i = 0; i < count; ++i) std::fprintf(out, " %s %d '%s'", kind, value(i), text(layer(i)));
}

// Writes the pin's identity and flagged options, then its own shapes, the shapes of each port, and
// last the antenna values. The order is part of the dump format, so moving a block makes old and
// new dumps differ without any change in the reader.
template <>
int rec<defiPin*>(defrCallbackType_e k, defiPin* p, defiUserData) {
  head(k);
  std::fprintf(out, "pin %s net %s special %d", text(p->pinName()), text(p->netName()), p->hasSpecial());
  if (p->hasDirection()) std::fprintf(out, " direction %s", p->direction());
  if (p->hasUse()) std::fprintf(out, " use %s", p->use());
  if (p->hasNetExpr()) std::fprintf(out, " netexpr %s", p->netExpr());
  if (p->hasSupplySensitivity()) std::fprintf(out, " supply %s", p->supplySensitivity());
  if (p->hasGroundSensitivity()) std::fprintf(out, " ground %s", p->groundSensitivity());
  shapes(*p);
  for (int i = 0; i < p->numPorts(); ++i) {
    // The bar marks where a port starts; shapes printed before the first bar belong to the pin
    // itself.
    std::fprintf(out, " | port");
    shapes(*p->pinPort(i));
  }
  // The lambdas join two member functions, one for the value and one for the layer, which share an
  // index. Both must come from the same antenna kind, or values would be shown beside the wrong
  // layers.
  antenna(
      "pma", p->numAPinPartialMetalArea(), [&](int i) { return p->APinPartialMetalArea(i); },
      [&](int i) { return p->APinPartialMetalAreaLayer(i); });
  antenna(
      "pmsa", p->numAPinPartialMetalSideArea(), [&](int i) { return p->APinPartialMetalSideArea(i); },
      [&](int i) { return p->APinPartialMetalSideAreaLayer(i); });
  antenna(
      "da", p->numAPinDiffArea(), [&](int i) { return p->APinDiffArea(i); },
      [&](int i) { return p->APinDiffAreaLayer(i); });
  antenna(
      "pca", p->numAPinPartialCutArea(), [&](int i) { return p->APinPartialCutArea(i); },
      [&](int i) { return p->APinPartialCutAreaLayer(i); });
  // Gate areas and the maximum ratios are held per antenna model, so they follow the name of their
  // model, while the four kinds above are read from the pin directly.
  for (int m = 0; m < p->numAntennaModel(); ++m) {
    const defiPinAntennaModel* a = p->antennaModel(m);
    std::fprintf(out, " model %s", text(a->antennaOxide()));
    antenna(
        "ga", a->numAPinGateArea(), [&](int i) { return a->APinGateArea(i); },
        [&](int i) { return a->APinGateAreaLayer(i); });
    antenna(
        "mac", a->numAPinMaxAreaCar(), [&](int i) { return a->APinMaxAreaCar(i); },
        [&](int i) { return a->APinMaxAreaCarLayer(i); });
    antenna(
        "msac", a->numAPinMaxSideAreaCar(), [&](int i) { return a->APinMaxSideAreaCar(i); },
        [&](int i) { return a->APinMaxSideAreaCarLayer(i); });
    antenna(
        "mcc", a->numAPinMaxCutCar(), [&](int i) { return a->APinMaxCutCar(i); },
        [&](int i) { return a->APinMaxCutCarLayer(i); });
  }
  std::fprintf(out, "\n");
  return result(0);
}
template <>
int rec<defiPinProp*>(defrCallbackType_e k, defiPinProp* p, defiUserData) {
  head(k);
  std::fprintf(out, "pinprop %d %s %s", p->isPin(), text(p->instName()), text(p->pinName()));
  props(*p);
  std::fprintf(out, "\n");
  return result(0);
}
// Optional strings are printed under their has-flags without the null mapping, whereas id, name,
// nets and the generate names go through text.
template <>
int rec<defiComponent*>(defrCallbackType_e k, defiComponent* c, defiUserData) {
  head(k);
  std::fprintf(out, "component %s %s status %d %d %d %d", text(c->id()), text(c->name()), c->placementStatus(),
               c->placementX(), c->placementY(), c->placementOrient());
  for (int i = 0; i < c->numNets(); ++i) std::fprintf(out, " net %s", text(c->net(i)));
  if (c->hasGenerate()) std::fprintf(out, " generate %s %s", text(c->generateName()), text(c->macroName()));
  if (c->hasSource()) std::fprintf(out, " source %s", c->source());
  if (c->hasWeight()) std::fprintf(out, " weight %d", c->weight());
  for (int i = 0; i < c->maskShiftSize(); ++i) std::fprintf(out, " maskshift %d", c->maskShift(i));
  if (c->hasForeignName())
    std::fprintf(out, " foreign %s %d %d %d", c->foreignName(), c->foreignX(), c->foreignY(), c->foreignOrient());
  if (c->hasRegionName()) std::fprintf(out, " region %s", c->regionName());
  // regionBounds hands back a count and four parallel arrays through these variables. Starting
  // from zero and null means the loop below does nothing if no boxes are reported. The arrays are
  // only read here, not freed.
  int count = 0, *xl = nullptr, *yl = nullptr, *xh = nullptr, *yh = nullptr;
  c->regionBounds(&count, &xl, &yl, &xh, &yh);
  for (int i = 0; i < count; ++i) std::fprintf(out, " box %d %d %d %d", xl[i], yl[i], xh[i], yh[i]);
  if (c->hasEEQ()) std::fprintf(out, " eeq %s", c->EEQ());
  if (c->hasHalo()) {
    // The edges have no initial value, so they may be read only after haloEdges has filled them,
    // inside the hasHalo branch.
    int l, b, r, t;
    c->haloEdges(&l, &b, &r, &t);
    std::fprintf(out, " halo %d %d %d %d %d", c->hasHaloSoft(), l, b, r, t);
  }
  if (c->hasRouteHalo()) std::fprintf(out, " routehalo %d %s %s", c->haloDist(), c->minLayer(), c->maxLayer());
  props(*c);
  std::fprintf(out, "\n");
  return result(0);
}
template <>
int rec<defiComponentMaskShiftLayer*>(defrCallbackType_e k, defiComponentMaskShiftLayer* m, defiUserData) {
  head(k);
  std::fprintf(out, "maskshiftlayers");
  for (int i = 0; i < m->numMaskShiftLayers(); ++i) std::fprintf(out, " %s", text(m->maskShiftLayer(i)));
  std::fprintf(out, "\n");
  return result(0);
}
template <>
int rec<defiRow*>(defrCallbackType_e k, defiRow* r, defiUserData) {
  head(k);
  std::fprintf(out, "row %s %s %.17g %.17g %d do %d %.17g %.17g step %d %.17g %.17g", text(r->name()), text(r->macro()),
               r->x(), r->y(), r->orient(), r->hasDo(), r->xNum(), r->yNum(), r->hasDoStep(), r->xStep(), r->yStep());
  props(*r);
  std::fprintf(out, "\n");
  return result(0);
}
template <>
int rec<defiTrack*>(defrCallbackType_e k, defiTrack* t, defiUserData) {
  head(k);
  std::fprintf(out, "track %s %.17g %.17g %.17g mask %d %d", text(t->macro()), t->x(), t->xNum(), t->xStep(),
               t->firstTrackMask(), t->sameMask());
  for (int i = 0; i < t->numLayers(); ++i) std::fprintf(out, " %s", text(t->layer(i)));
  std::fprintf(out, "\n");
  return result(0);
}
template <>
int rec<defiGcellGrid*>(defrCallbackType_e k, defiGcellGrid* g, defiUserData) {
  head(k);
  std::fprintf(out, "gcellgrid %s %d %d %.17g\n", text(g->macro()), g->x(), g->xNum(), g->xStep());
  return result(0);
}
// Covers both ways a via can be described, by rectangles and polygons or by a via rule with its
// parameters; whichever parts the object reports are written, in a fixed order.
template <>
int rec<defiVia*>(defrCallbackType_e k, defiVia* v, defiUserData) {
  head(k);
  std::fprintf(out, "via %s", text(v->name()));
  if (v->hasPattern()) std::fprintf(out, " patternname %s", v->pattern());
  for (int i = 0; i < v->numLayers(); ++i) {
    // The outputs are reset for each rectangle, so values from the previous one cannot leak into
    // this record.
    char* layer = nullptr;
    int xl = 0, yl = 0, xh = 0, yh = 0;
    v->layer(i, &layer, &xl, &yl, &xh, &yh);
    std::fprintf(out, " rect %s %d %d %d %d mask %d", text(layer), xl, yl, xh, yh, v->rectMask(i));
  }
  for (int i = 0; i < v->numPolygons(); ++i) {
    std::fprintf(out, " polygon %s mask %d", text(v->polygonName(i)), v->polyMask(i));
    defiPointList p = v->getPolygon(i);
    for (int j = 0; j < p.numPoints; ++j) std::fprintf(out, " (%d %d)", p.x[j], p.y[j]);
  }
  if (v->hasViaRule()) {
    char *rule, *bot, *cut, *top;
    int n[8];
    // The first two numbers sit between the rule name and the layer names in the argument list,
    // but all eight are printed together after the four names, in argument order.
    v->viaRule(&rule, &n[0], &n[1], &bot, &cut, &top, &n[2], &n[3], &n[4], &n[5], &n[6], &n[7]);
    std::fprintf(out, " viarule %s %s %s %s", text(rule), text(bot), text(cut), text(top));
    for (int x : n) std::fprintf(out, " %d", x);
  }
  // These variables are reused by the next three blocks. Each block calls its getter before
  // printing, so a block must not print them without that call or it would show the previous
  // block's numbers.
  int a = 0, b = 0, c = 0, e = 0;
  if (v->hasRowCol()) {
    v->rowCol(&a, &b);
    std::fprintf(out, " rowcol %d %d", a, b);
  }
  if (v->hasOrigin()) {
    v->origin(&a, &b);
    std::fprintf(out, " origin %d %d", a, b);
  }
  if (v->hasOffset()) {
    v->offset(&a, &b, &c, &e);
    std::fprintf(out, " offset %d %d %d %d", a, b, c, e);
  }
  if (v->hasCutPattern()) std::fprintf(out, " pattern %s", v->cutPattern());
  std::fprintf(out, "\n");
  return result(0);
}
// Every layer prints its diagonal width, spacing and wire extension as flag and value, whether or
// not the flag is set.
template <>
int rec<defiNonDefault*>(defrCallbackType_e k, defiNonDefault* r, defiUserData) {
  head(k);
  std::fprintf(out, "nondefault %s hard %d", text(r->name()), r->hasHardspacing());
  for (int i = 0; i < r->numLayers(); ++i)
    std::fprintf(out, " layer %s %.17g diag %d %.17g spacing %d %.17g ext %d %.17g", text(r->layerName(i)),
                 r->layerWidth(i), r->hasLayerDiagWidth(i), r->layerDiagWidth(i), r->hasLayerSpacing(i),
                 r->layerSpacing(i), r->hasLayerWireExt(i), r->layerWireExt(i));
  for (int i = 0; i < r->numVias(); ++i) std::fprintf(out, " via %s", text(r->viaName(i)));
  for (int i = 0; i < r->numViaRules(); ++i) std::fprintf(out, " viarule %s", text(r->viaRuleName(i)));
  for (int i = 0; i < r->numMinCuts(); ++i)
    std::fprintf(out, " mincuts %s %d", text(r->cutLayerName(i)), r->numCuts(i));
  props(*r);
  std::fprintf(out, "\n");
  return result(0);
}
template <>
int rec<defiRegion*>(defrCallbackType_e k, defiRegion* r, defiUserData) {
  head(k);
  std::fprintf(out, "region %s", text(r->name()));
  for (int i = 0; i < r->numRectangles(); ++i)
    std::fprintf(out, " rect %d %d %d %d", r->xl(i), r->yl(i), r->xh(i), r->yh(i));
  if (r->hasType()) std::fprintf(out, " type %s", r->type());
  props(*r);
  std::fprintf(out, "\n");
  return result(0);
}
template <>
int rec<defiGroup*>(defrCallbackType_e k, defiGroup* g, defiUserData) {
  head(k);
  std::fprintf(out, "group %s", text(g->name()));
  if (g->hasRegionName()) std::fprintf(out, " region %s", g->regionName());
  int count = 0, *xl = nullptr, *yl = nullptr, *xh = nullptr, *yh = nullptr;
  g->regionRects(&count, &xl, &yl, &xh, &yh);
  for (int i = 0; i < count; ++i) std::fprintf(out, " box %d %d %d %d", xl[i], yl[i], xh[i], yh[i]);
  if (g->hasMaxX()) std::fprintf(out, " maxx %d", g->maxX());
  if (g->hasMaxY()) std::fprintf(out, " maxy %d", g->maxY());
  if (g->hasPerim()) std::fprintf(out, " perim %d", g->perim());
  props(*g);
  std::fprintf(out, "\n");
  return result(0);
}

// The objects of nets, paths, blockages, fills, styles, scan chains and the timing
// sections, in the texts the reader's tests compare.
template <class Object>
int objectLine(defrCallbackType_e k, const char* kind, const Object& o) {
  // The temporary string returned by defObjectText::text lives until the end of the fprintf
  // statement, which keeps its c_str pointer valid. The qualified name is needed because this file
  // has its own text function for C strings.
  head(k);
  std::fprintf(out, "%s %s\n", kind, defObjectText::text(o).c_str());
  return result(0);
}
// Generates a rec specialization that forwards to objectLine. These, like the handwritten ones,
// must stand before setAll, because a template may not be specialized after its first use has
// instantiated it.
#define DEF_OBJECT_LINE(Type, kind) \
  template <>                       \
  int rec<Type*>(defrCallbackType_e k, Type* o, defiUserData) { return objectLine(k, kind, *o); }
DEF_OBJECT_LINE(defiNet, "net")
DEF_OBJECT_LINE(defiPath, "path")
DEF_OBJECT_LINE(defiBlockage, "blockage")
DEF_OBJECT_LINE(defiSlot, "slot")
DEF_OBJECT_LINE(defiFill, "fill")
DEF_OBJECT_LINE(defiStyles, "styles")
DEF_OBJECT_LINE(defiScanchain, "scanchain")
DEF_OBJECT_LINE(defiAssertion, "assertion")
DEF_OBJECT_LINE(defiFPC, "fpc")
DEF_OBJECT_LINE(defiTimingDisable, "timingdisable")
DEF_OBJECT_LINE(defiIOTiming, "iotiming")
DEF_OBJECT_LINE(defiPartition, "partition")
#undef DEF_OBJECT_LINE

void setAll() {
// The included list calls DEF_CALLBACK once per entry, and only Kind and Data are used here. An
// entry with Kind Pin and Data defiPin* becomes defrSetPinCbk(rec<defiPin*>).
#define DEF_CALLBACK(slot, Kind, UnsetName, Data, type) defrSet##Kind##Cbk(rec<Data>);
#include "defrCallbackKinds.inc"
#undef DEF_CALLBACK
}

}  // namespace

// A wrong argument count exits with 2. Otherwise the exit status is 0 even when the read reports
// failure, since the read's result is recorded in the R line of the dump.
int main(int argc, char** argv) {
  if (argc != 3) return 2;
  std::string mode = argv[1];
  const char* path = argv[2];
  // Removes the file left by an earlier run, so log mode prints back only what this run wrote.
  std::remove("defRWarning.log");
  defrInitSession(1);
  defrSetLogFunction(logError);
  if (mode != "log") defrSetWarningLogFunction(logWarning);
  // rfind with position 0 can match only at the start, so this tests for the prefix. Token modes
  // finish inside this block and never reach the callback setup.
  if (mode.rfind("tok", 0) == 0) {
    FILE* f = std::fopen(path, "rb");
    // The comment character and escape setting are changed before the stream starts, so they hold
    // from the first token.
    if (mode == "tokalt") {
      defrSetCommentChar('!');
      defrDisablePropStrProcess();
    }
    defTokenStreamStart(f, path, mode == "tokci" ? 0 : 1);
    while (!printToken(defTokenStreamNext())) {
    }
    defTokenStreamEnd();
    std::fclose(f);
    defrClear();
    return 0;
  }
  // The named modes keep bits at 2, so they read with every callback set. A mode like m21 is 16 +
  // 4 + 1: paths in nets, chunked reading and names-case default 0, with no callbacks since bit 2
  // is clear.
  int bits = 2;
  if (mode[0] == 'm') bits = std::atoi(mode.c_str() + 1);
  if (mode == "log") {
    // The count passed to defrDisableParserMsgs must match the length of this array.
    int numbers[] = {7012, 8000};
    defrDisableParserMsgs(2, numbers);
    defrSetLimitPerMsg(5500, 1);
    defrSetLimitPerMsg(6000, 1);
    defrSetTotalMsgLimit(3);
    defrSetCaseSensitiveWarnings(1);
    defrSetUnitsWarnings(2);
  }
  if (bits & 2) setAll();
  if (bits & 8) defrDisablePropStrProcess();
  if (bits & 16) defrSetAddPathToNet();
  if (mode == "stop") {
    stopAt = 3;
    stopValue = 2;
  }
  if (mode == "unused") defrSetRegisterUnusedCallbacks();
  // Bit 4 also selects the line reporter: m2 installs the int version at intervals of 300, m6 the
  // long long version at intervals of 7. Without bit 2 neither is installed.
  if ((bits & 2) && !(bits & 4)) {
    defrSetLineNumberFunction(lineReport);
    defrSetDeltaNumberLines(300);
  } else if (bits & 2) {
    defrSetLongLineNumberFunction(longLineReport);
    defrSetDeltaNumberLines(7);
  }
  int r;
  if (mode == "gz") {
    defGZFile h = defGZipOpen(path, "rb");
    r = defrReadGZip(h, path, nullptr);
    defGZipClose(h);
  } else {
    if (bits & 4) defrSetReadFunction(chunkRead);
    FILE* f = std::fopen(path, "rb");
    r = defrRead(f, path, nullptr, (bits & 1) ? 0 : 1);
    std::fclose(f);
  }
  // Written before defrClear, while the line number still belongs to the read that has just ended.
  std::fprintf(out, "R|%d|line %lld|calls %d\n", r, defrLongLineNumber(), callbackCalls);
  if (mode == "unused") defrPrintUnusedCallbacks(out);
  if (mode == "log") {
    // The reader is cleared before the log is read back, so anything it still writes to the file
    // on the way out is included.
    defrClear();
    printFile("defRWarning.log");
  }
  defrClear();
  return 0;
}
