// One-line texts of the objects of NETS, SPECIALNETS, BLOCKAGES, SLOTS, FILLS, STYLES,
// SCANCHAINS and the timing sections, read through their getters, so a line shows what
// a client reads. The behaviour dump prints them; the reader's tests compare them.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "defiAssertion.hpp"
#include "defiBlockage.hpp"
#include "defiIOTiming.hpp"
#include "defiMisc.hpp"
#include "defiNet.hpp"
#include "defiPartition.hpp"
#include "defiPath.hpp"
#include "defiScanchain.hpp"
#include "defiWire.hpp"

namespace defObjectText {

// Turns parsed DEF objects into compact text by calling their getters. Small helpers for numbers,
// paths, wires, connections and shapes are shared by one function per object type, and the text()
// overloads at the end choose among them by argument type. Types without such a function go
// through printed(), which catches the output of their own print. The functions keep no state of
// their own, but walking a path moves the position held by that path. The reader's tests compare
// these strings literally, so a changed space or label changes their expected traces.
inline std::string number(double v) {
  char s[32];
  // %g keeps six significant digits and drops trailing zeros: 0.50 becomes "0.5", 1000 stays
  // "1000" and 1234567 becomes "1.23457e+06". The longest such text is far below 32 characters.
  std::snprintf(s, sizeof s, "%g", v);
  return s;
}

// The elements of a path in order: "M1 (0,0) (100,0) V12 rot:6 ...".
inline std::string pathText(const LefDefParser::defiPath& p) {
  using namespace LefDefParser;
  std::string text;
  // Puts a space before every element but the first, so the result has none at either end.
  auto add = [&text](const std::string& s) { text += (text.empty() ? "" : " ") + s; };
  auto n = [](int v) { return std::to_string(v); };
  int x = 0, y = 0, ext = 0, a = 0, b = 0, c = 0, e = 0;
  // The position belongs to the path and not to this function, so each walk has to start here, and
  // two walks over the same path cannot be interleaved.
  p.initTraverse();
  // next() moves to the next element and returns its kind. The getter that fits the kind must be
  // called before the following next(), as it reads the current element.
  for (int kind = p.next(); kind != defiPathKindDone; kind = p.next()) {
    switch (kind) {
      case defiPathKindLayer:
        add(p.getLayer());
        break;
      case defiPathKindVia:
        add(std::string("via:") + p.getVia());
        break;
      case defiPathKindViaRotation:
        add("rot:" + n(p.getViaRotation()));
        break;
      case defiPathKindWidth:
        add("w:" + n(p.getWidth()));
        break;
      case defiPathKindPoint:
        p.getPoint(&x, &y);
        add("(" + n(x) + "," + n(y) + ")");
        break;
      case defiPathKindFlushPoint:
        p.getFlushPoint(&x, &y, &ext);
        add("(" + n(x) + "," + n(y) + "," + n(ext) + ")");
        break;
      case defiPathKindTaper:
        add("TAPER");
        break;
      case defiPathKindShape:
        add(std::string("shape:") + p.getShape());
        break;
      case defiPathKindStyle:
        add("style:" + n(p.getStyle()));
        break;
      case defiPathKindTaperRule:
        add(std::string("taperrule:") + p.getTaperRule());
        break;
      // Four numbers in one element: 2, 3, 100 and 200 give "do:2x3/100,200".
      case defiPathKindViaData:
        p.getViaData(&a, &b, &c, &e);
        add("do:" + n(a) + "x" + n(b) + "/" + n(c) + "," + n(e));
        break;
      case defiPathKindRect:
        p.getViaRect(&a, &b, &c, &e);
        add("rect(" + n(a) + "," + n(b) + "," + n(c) + "," + n(e) + ")");
        break;
      case defiPathKindVirtualPoint:
        p.getVirtualPoint(&x, &y);
        add("virtual(" + n(x) + "," + n(y) + ")");
        break;
      case defiPathKindMask:
        add("mask:" + n(p.getMask()));
        break;
      // The three masks are joined as digits in the order top, cut, bottom, and zeros are kept: 0,
      // 1 and 2 give "viamask:012".
      case defiPathKindViaMask:
        add("viamask:" + n(p.getViaTopMask()) + n(p.getViaCutMask()) + n(p.getViaBottomMask()));
        break;
      // A kind not handled above shows up as "?" and its number instead of vanishing from the
      // text.
      default:
        add("?" + n(kind));
    }
  }
  return text;
}

// Works for any owner with numPaths() and path(), here wires and shields. Paths are separated by "
// | ", and an owner without paths gives an empty text.
template <class Owner>
std::string pathsText(const Owner& owner) {
  std::string text;
  for (int i = 0; i < owner.numPaths(); ++i) text += (i ? " | " : "") + pathText(*owner.path(i));
  return text;
}

// Shared by nets and their subnets. Each wire starts with a space, so the result can be appended
// directly to what stands before it.
template <class Owner>
std::string wiresText(const Owner& owner) {
  std::string text;
  for (int i = 0; i < owner.numWires(); ++i) {
    const LefDefParser::defiWire& w = *owner.wire(i);
    text += std::string(" +") + w.wireType();
    // The name is null for a wire without a shield net, and appending a null pointer to a string
    // is undefined, so the test has to come first.
    if (w.wireShieldNetName()) text += std::string("/") + w.wireShieldNetName();
    // The braces are written even when the wire has no paths, so an empty wire still shows as
    // "{}".
    text += "{" + pathsText(w) + "}";
  }
  return text;
}

// Used for nets and subnets. One connection reads " (u1 A MUSTJOIN)", with the two marks
// independent of each other.
template <class Owner>
std::string connectionsText(const Owner& owner) {
  std::string text;
  for (int i = 0; i < owner.numConnections(); ++i) {
    text += std::string(" (") + owner.instance(i) + " " + owner.pin(i);
    if (owner.pinIsMustJoin(i)) text += " MUSTJOIN";
    if (owner.pinIsSynthesized(i)) text += " SYNTHESIZED";
    text += ")";
  }
  return text;
}

// Name, connections, attributes, wires, subnets, virtual pins, shields and shapes.
inline std::string netText(const LefDefParser::defiNet& net) {
  using namespace LefDefParser;
  // Takes a double, so integers such as masks and styles pass through the same %g format as the
  // real values.
  auto n = [](double v) { return number(v); };
  std::string text = std::string("'") + net.name() + "'" + connectionsText(net);
  // Each attribute is asked for before it is read. One that was not given leaves no trace, which
  // keeps it apart from one given as 0, shown as " weight=0".
  if (net.hasWeight()) text += " weight=" + n(net.weight());
  if (net.hasXTalk()) text += " xtalk=" + n(net.XTalk());
  if (net.hasStyle()) text += " style=" + n(net.style());
  if (net.hasCap()) text += " cap=" + n(net.cap());
  if (net.hasFrequency()) text += " frequency=" + n(net.frequency());
  if (net.hasVoltage()) text += " voltage=" + n(net.voltage());
  if (net.hasFixedbump()) text += " fixedbump";
  if (net.hasSource()) text += std::string(" source=") + net.source();
  if (net.hasPattern()) text += std::string(" pattern=") + net.pattern();
  if (net.hasOriginal()) text += std::string(" original=") + net.original();
  if (net.hasUse()) text += std::string(" use=") + net.use();
  if (net.hasNonDefaultRule()) text += std::string(" ndr=") + net.nonDefaultRule();
  for (int i = 0; i < net.numShieldNets(); ++i) text += std::string(" shieldnet=") + net.shieldNet(i);
  for (int i = 0; i < net.numProps(); ++i) {
    text += std::string(" prop ") + net.propName(i) + "=" + net.propValue(i) + "'" + net.propType(i);
    // A numeric property appears twice, as its text after "=" and as its number after "#", so a
    // difference between the two getters would show.
    if (net.propIsNumber(i)) text += "#" + n(net.propNumber(i));
  }
  text += wiresText(net);
  // A subnet goes through the same connection and wire helpers as the net. Its rule has no
  // separate query here; a null pointer means there is none.
  for (int i = 0; i < net.numSubnets(); ++i) {
    const defiSubnet& s = *net.subnet(i);
    text += std::string(" subnet '") + s.name() + "'" + connectionsText(s);
    if (s.nonDefaultRule()) text += std::string(" ndr=") + s.nonDefaultRule();
    text += wiresText(s);
  }
  for (int i = 0; i < net.numVpins(); ++i) {
    const defiVpin& v = *net.vpin(i);
    // A missing layer is written as "-" so that the field is still there.
    text += std::string(" vpin ") + v.name() + " layer=" + (v.layer() ? v.layer() : "-") + " " + n(v.xl()) + "," +
            n(v.yl()) + "," + n(v.xh()) + "," + n(v.yh());
    // A blank status means the pin has no placement, so location and orientation are left out.
    if (v.status() != ' ')
      text += std::string(" ") + v.status() + " " + n(v.xLoc()) + "," + n(v.yLoc()) + " " + v.orientStr();
  }
  for (int i = 0; i < net.numShields(); ++i)
    text += std::string(" shield '") + net.shield(i)->shieldName() + "'{" + pathsText(*net.shield(i)) + "}";
  for (int i = 0; i < net.numNoShields(); ++i)
    text += std::string(" noshield '") + net.noShield(i)->shieldName() + "'{" + pathsText(*net.noShield(i)) + "}";
  for (int i = 0; i < net.numWidthRules(); ++i) {
    // The getter fills these in. The layer name is copied into the text at once and is not freed
    // here.
    char* layer;
    double width;
    net.widthRule(i, &layer, &width);
    text += std::string(" width ") + layer + " " + n(width);
  }
  for (int i = 0; i < net.numSpacingRules(); ++i) {
    char* layer;
    double spacing, low, high;
    net.spacingRule(i, &layer, &spacing, &low, &high);
    text += std::string(" spacing ") + layer + " " + n(spacing) + " " + n(low) + " " + n(high);
  }
  // Writes the part that rectangles, polygons and vias have in common. Each caller appends its own
  // coordinates afterwards, so the order of the two steps fixes the layout: kind, name,
  // status/type/shield/mask, then the geometry.
  auto shape = [&](const char* kind, const char* name, const char* status, const char* type, const char* shield,
                   int mask) {
    text += std::string(" ") + kind + " " + name + " " + status + "/" + type + "/" + shield + "/" + n(mask);
  };
  for (int i = 0; i < net.numRectangles(); ++i) {
    shape("rect", net.rectName(i), net.rectRouteStatus(i), net.rectShapeType(i), net.rectRouteStatusShieldName(i),
          net.rectMask(i));
    text += " " + n(net.xl(i)) + "," + n(net.yl(i)) + "," + n(net.xh(i)) + "," + n(net.yh(i));
  }
  for (int i = 0; i < net.numPolygons(); ++i) {
    shape("polygon", net.polygonName(i), net.polyRouteStatus(i), net.polyShapeType(i),
          net.polyRouteStatusShieldName(i), net.polyMask(i));
    defiPointList p = net.getPolygon(i);
    // x and y are parallel arrays, valid for indices below numPoints.
    for (int k = 0; k < p.numPoints; ++k) text += " " + n(p.x[k]) + "," + n(p.y[k]);
  }
  for (int i = 0; i < net.numViaSpecs(); ++i) {
    // The masks are packed into one decimal number: top 1, cut 2 and bottom 3 give 123. Unlike in
    // pathText a leading zero is lost, so 0, 1 and 2 give 12. The digits stay apart only while cut
    // and bottom are below 10.
    shape("via", net.viaName(i), net.viaRouteStatus(i), net.viaShapeType(i), net.viaRouteStatusShieldName(i),
          net.topMaskNum(i) * 100 + net.cutMaskNum(i) * 10 + net.bottomMaskNum(i));
    text += std::string(" ") + net.viaOrientStr(i);
    defiPointList p = net.getViaPts(i);
    for (int k = 0; k < p.numPoints; ++k) text += " " + n(p.x[k]) + "," + n(p.y[k]);
  }
  return text;
}

// Serves blockages, slots and fills. All rectangles come before all polygons, whatever their order
// in the input. The result is empty without shapes and otherwise starts with a space.
template <class Object>
std::string shapesText(const Object& o) {
  std::string text;
  for (int i = 0; i < o.numRectangles(); ++i)
    text += " rect " + number(o.xl(i)) + "," + number(o.yl(i)) + "," + number(o.xh(i)) + "," + number(o.yh(i));
  for (int i = 0; i < o.numPolygons(); ++i) {
    LefDefParser::defiPointList p = o.getPolygon(i);
    text += " polygon";
    for (int k = 0; k < p.numPoints; ++k) text += " " + number(p.x[k]) + "," + number(p.y[k]);
  }
  return text;
}

inline std::string blockageText(const LefDefParser::defiBlockage& b) {
  // The first word has no space in front, while every later part brings its own. The layer name is
  // read only when there is a layer.
  std::string text = b.hasLayer() ? std::string("LAYER ") + b.layerName() : "";
  if (b.hasPlacement()) text += "PLACEMENT";
  if (b.hasComponent()) text += std::string(" component=") + b.layerComponentName();
  if (b.hasSlots()) text += " slots";
  if (b.hasFills()) text += " fills";
  if (b.hasPushdown()) text += " pushdown";
  if (b.hasExceptpgnet()) text += " exceptpgnet";
  if (b.hasSoft()) text += " soft";
  if (b.hasPartial()) text += " partial=" + number(b.placementMaxDensity());
  if (b.hasSpacing()) text += " spacing=" + number(b.minSpacing());
  if (b.hasDesignRuleWidth()) text += " width=" + number(b.designRuleWidth());
  if (b.hasMask()) text += " mask=" + number(b.mask());
  return text + shapesText(b);
}

// The layer name is read without a query, so a slot passed here must have one.
inline std::string slotText(const LefDefParser::defiSlot& s) {
  return std::string("LAYER ") + s.layerName() + shapesText(s);
}

inline std::string fillText(const LefDefParser::defiFill& f) {
  std::string text;
  // The parentheses are needed because + binds more tightly than ?:. The layer and via parts are
  // tested independently of each other.
  if (f.hasLayer()) text += std::string("LAYER ") + f.layerName() + (f.hasLayerOpc() ? " opc" : "");
  if (f.hasVia()) text += std::string("VIA ") + f.viaName() + (f.hasViaOpc() ? " opc" : "");
  // The masks are written without a query, so a fill with all of them 0 shows " mask=0 (000)".
  text += " mask=" + number(f.layerMask()) + " (" + number(f.viaTopMask()) + number(f.viaCutMask()) +
          number(f.viaBottomMask()) + ")" + shapesText(f);
  // Each list gets its own word "points", which keeps two lists from reading as one.
  for (int i = 0; i < f.numViaPts(); ++i) {
    LefDefParser::defiPointList p = f.getViaPts(i);
    text += " points";
    for (int k = 0; k < p.numPoints; ++k) text += " " + number(p.x[k]) + "," + number(p.y[k]);
  }
  return text;
}

// The style number comes first and its polygon follows, as in "3 0,0 10,20".
inline std::string stylesText(const LefDefParser::defiStyles& s) {
  std::string text = number(s.style());
  LefDefParser::defiPointList p = s.getPolygon();
  for (int k = 0; k < p.numPoints; ++k) text += " " + number(p.x[k]) + "," + number(p.y[k]);
  return text;
}

// The four arrays run in parallel and hold size entries each. An in or out pin may be null and is
// then written as "-", giving for example " u1(-,Q,1)"; the instance name must not be null.
inline std::string scanListText(int size, char** instances, char** in, char** out, int* bits) {
  std::string text;
  for (int i = 0; i < size; ++i)
    text += std::string(" ") + instances[i] + "(" + (in[i] ? in[i] : "-") + "," + (out[i] ? out[i] : "-") + "," +
            std::to_string(bits[i]) + ")";
  return text;
}

inline std::string scanchainText(const LefDefParser::defiScanchain& s) {
  std::string text = s.name();
  // Set by start() and again by stop(), so each pair has to be written out before the next call.
  char *instance, *pin;
  if (s.hasStart()) {
    s.start(&instance, &pin);
    text += std::string(" start=") + instance + "/" + pin;
  }
  if (s.hasStop()) {
    s.stop(&instance, &pin);
    text += std::string(" stop=") + instance + "/" + pin;
  }
  if (s.hasCommonInPin()) text += std::string(" commonIn=") + s.commonInPin();
  if (s.hasCommonOutPin()) text += std::string(" commonOut=") + s.commonOutPin();
  // The bit count is written in either case, and "(none)" marks a count that was not given, so it
  // cannot be taken for a real one.
  if (s.hasPartition())
    text += std::string(" partition=") + s.partitionName() + "/" + std::to_string(s.partitionMaxBits()) +
            (s.hasPartitionMaxBits() ? "" : "(none)");
  // Filled in by floating() and then anew by each ordered() call. The arrays are only read here,
  // not freed.
  int size, *bits;
  char **instances, **in, **out;
  if (s.hasFloating()) {
    s.floating(&size, &instances, &in, &out, &bits);
    text += " floating:" + scanListText(size, instances, in, out, bits);
  }
  // Each ordered list has its own label, so the borders between lists stay visible.
  for (int i = 0; i < s.numOrderedLists(); ++i) {
    s.ordered(i, &size, &instances, &in, &out, &bits);
    text += " ordered:" + scanListText(size, instances, in, out, bits);
  }
  return text;
}

inline std::string assertionText(const LefDefParser::defiAssertion& a) {
  // Whatever does not call itself an assertion is labelled a constraint.
  std::string text = a.isAssertion() ? "assertion" : "constraint";
  for (int i = 0; i < a.numItems(); ++i) {
    char *from, *fromPin, *to, *toPin, *net;
    // An item is either a net or a path, and the matching getter must be used: a path reads "
    // path=u1/A-u2/Z", a net only its name.
    if (a.isNet(i)) {
      a.net(i, &net);
      text += std::string(" net=") + net;
    } else {
      a.path(i, &from, &fromPin, &to, &toPin);
      text += std::string(" path=") + from + "/" + fromPin + "-" + to + "/" + toPin;
    }
  }
  if (a.isSum()) text += " sum";
  if (a.isDiff()) text += " diff";
  if (a.isWiredlogic()) text += std::string(" wiredlogic=") + a.netName() + "/" + number(a.distance());
  // The four limits are separate, so a missing one leaves no text and cannot be mistaken for 0.
  if (a.hasRiseMin()) text += " riseMin=" + number(a.riseMin());
  if (a.hasRiseMax()) text += " riseMax=" + number(a.riseMax());
  if (a.hasFallMin()) text += " fallMin=" + number(a.fallMin());
  if (a.hasFallMax()) text += " fallMax=" + number(a.fallMax());
  return text;
}

inline std::string fpcText(const LefDefParser::defiFPC& f) {
  // The two directions are separate queries, and with neither set the text is only the name.
  std::string text = std::string(f.name()) + (f.isHorizontal() ? " H" : "") + (f.isVertical() ? " V" : "");
  if (f.hasAlign()) text += " align";
  if (f.hasMax()) text += " max=" + number(f.alignMax());
  if (f.hasMin()) text += " min=" + number(f.alignMin());
  if (f.hasEqual()) text += " equal=" + number(f.equal());
  for (int i = 0; i < f.numParts(); ++i) {
    int corner, kind;
    char* name;
    f.getPart(i, &corner, &kind, &name);
    // getPart returns both codes as integers holding characters, so the casts make letters of
    // them: 66 and 73 give "BI:" before the name.
    text += std::string(" ") + static_cast<char>(corner) + static_cast<char>(kind) + ":" + name;
  }
  return text;
}

inline std::string timingDisableText(const LefDefParser::defiTimingDisable& t) {
  std::string text;
  // Each form begins without a space, as an object is taken to have just one of them. The macro
  // forms use the same pin getters as the instance forms, with the macro name in place of the
  // instances.
  if (t.hasFromTo())
    text += std::string("fromto ") + t.fromInst() + "/" + t.fromPin() + "-" + t.toInst() + "/" + t.toPin();
  if (t.hasThru()) text += std::string("thru ") + t.thruInst() + "/" + t.thruPin();
  if (t.hasMacroFromTo()) text += std::string("macro ") + t.macroName() + " " + t.fromPin() + "-" + t.toPin();
  if (t.hasMacroThru()) text += std::string("macro ") + t.macroName() + " thru " + t.thruPin();
  if (t.hasReentrantPathsFlag()) text += "reentrant";
  return text;
}

// The dump of an object's own print, for the objects whose print shows every value.
template <class Object>
std::string printed(const Object& o) {
  char* buffer = nullptr;
  size_t size = 0;
  // The stream allocates and grows the buffer itself. If it cannot be opened, the result is an
  // empty text.
  FILE* f = open_memstream(&buffer, &size);
  if (!f) return "";
  o.print(f);
  // Must come before the string is built, because buffer and size are only dependable after a
  // flush or close.
  std::fclose(f);
  std::string text(buffer, size);
  // The buffer outlives the stream and belongs to the caller, and it comes from malloc, so it is
  // released with free.
  std::free(buffer);
  return text;
}

// One text for any of these objects.
inline std::string text(const LefDefParser::defiNet& o) { return netText(o); }
// The reader's tests ask at compile time whether text() accepts an object. Adding or removing an
// overload therefore changes how that type appears in their traces.
inline std::string text(const LefDefParser::defiPath& o) { return pathText(o); }
inline std::string text(const LefDefParser::defiBlockage& o) { return blockageText(o); }
inline std::string text(const LefDefParser::defiSlot& o) { return slotText(o); }
inline std::string text(const LefDefParser::defiFill& o) { return fillText(o); }
inline std::string text(const LefDefParser::defiStyles& o) { return stylesText(o); }
inline std::string text(const LefDefParser::defiScanchain& o) { return scanchainText(o); }
inline std::string text(const LefDefParser::defiAssertion& o) { return assertionText(o); }
inline std::string text(const LefDefParser::defiFPC& o) { return fpcText(o); }
inline std::string text(const LefDefParser::defiTimingDisable& o) { return timingDisableText(o); }
// This type and the next have no line builder of their own, so their text is whatever print writes
// and may span several lines.
inline std::string text(const LefDefParser::defiIOTiming& o) { return printed(o); }
inline std::string text(const LefDefParser::defiPartition& o) { return printed(o); }

}  // namespace defObjectText
