// One-line texts of nets and paths for the NETS, SPECIALNETS and path tests: every
// element and attribute through the objects' getters, so a record shows what a client
// reads.
#pragma once

#include <string>

#include "defiNet.hpp"
#include "defiPath.hpp"
#include "defiWire.hpp"

namespace defTest {

// The elements of a path in order: "M1 (0,0) (100,0) V12 rot:6 ...".
inline std::string pathText(const LefDefParser::defiPath& p) {
  using namespace LefDefParser;
  std::string text;
  // Puts one space between elements and none before the first, so an empty path gives an empty
  // string.
  auto add = [&text](const std::string& s) { text += (text.empty() ? "" : " ") + s; };
  auto n = [](int v) { return std::to_string(v); };
  int x = 0, y = 0, ext = 0, a = 0, b = 0, c = 0, e = 0;
  // The reading position is kept in the path itself, even though p is const. Rewinding first means
  // the text does not depend on an earlier traversal, but rendering a path also disturbs any
  // traversal of it that is under way.
  p.initTraverse();
  // next() moves to the following element and returns its kind. The getters read the element at
  // the current position, so each case calls the getter that matches its kind before the loop
  // moves on.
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
        // A flush point carries an extension as its third number, so it prints as (10,20,5) where
        // a plain point prints as (10,20).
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
      case defiPathKindViaData:
        // Prints the via array as columns by rows, then the two steps: DO 2 BY 3 STEP 100 200
        // becomes do:2x3/100,200.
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
      case defiPathKindViaMask:
        // The digits follow one another in the order top, cut, bottom. Each is converted
        // separately, so a leading zero survives: 0, 2 and 1 give viamask:021.
        add("viamask:" + n(p.getViaTopMask()) + n(p.getViaCutMask()) + n(p.getViaBottomMask()));
        break;
      default:
        // An unhandled kind still leaves a mark with its number, so it shows up as a difference in
        // the expected text instead of vanishing.
        add("?" + n(kind));
    }
  }
  return text;
}

// Works for any owner with numPaths() and path(i), here wires and shields. Paths are split by a
// bar, so ROUTED M1 ... NEW M2 ... reads {M1 ... | M2 ...}.
template <class Owner>
std::string pathsText(const Owner& owner) {
  std::string text;
  for (int i = 0; i < owner.numPaths(); ++i) text += (i ? " | " : "") + pathText(*owner.path(i));
  return text;
}

// Shared by nets and subnets. Each wire brings its own leading space, so an owner without wires
// adds nothing to the line.
template <class Owner>
std::string wiresText(const Owner& owner) {
  std::string text;
  for (int i = 0; i < owner.numWires(); ++i) {
    const LefDefParser::defiWire& w = *owner.wire(i);
    text += std::string(" +") + w.wireType();
    // The shield net name is null for wires that have none, and appending a null pointer to a
    // std::string is undefined, hence the test first.
    if (w.wireShieldNetName()) text += std::string("/") + w.wireShieldNetName();
    text += "{" + pathsText(w) + "}";
  }
  return text;
}

// Also shared by nets and subnets. Flags follow the pin inside the parentheses, as in (C1 A
// MUSTJOIN).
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
  // "%g" drops trailing zeros, so 3.0 prints as 3 and 100.5 stays 100.5. It keeps six significant
  // digits, so a coordinate of 1234567 appears as 1.23457e+06 in expected texts.
  auto n = [](double v) {
    char s[32];
    std::snprintf(s, sizeof s, "%g", v);
    return std::string(s);
  };
  std::string text = std::string("'") + net.name() + "'" + connectionsText(net);
  // Each attribute is asked for before it is read. An absent one leaves no text, while an explicit
  // zero stays visible, as with xtalk=0.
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
    // Writes name=value, a quote mark and the type letter, then # and the number for numeric
    // properties only. A REAL value of 1.5 gives P1=1.5'R#1.5, a text value gives P2=x y'N.
    text += std::string(" prop ") + net.propName(i) + "=" + net.propValue(i) + "'" + net.propType(i);
    if (net.propIsNumber(i)) text += "#" + n(net.propNumber(i));
  }
  // The net's own wires come before its subnets whatever their order in the DEF text, so a +
  // ROUTED written after a SUBNET still prints ahead of it.
  text += wiresText(net);
  for (int i = 0; i < net.numSubnets(); ++i) {
    const defiSubnet& s = *net.subnet(i);
    text += std::string(" subnet '") + s.name() + "'" + connectionsText(s);
    if (s.nonDefaultRule()) text += std::string(" ndr=") + s.nonDefaultRule();
    text += wiresText(s);
  }
  for (int i = 0; i < net.numVpins(); ++i) {
    const defiVpin& v = *net.vpin(i);
    // A virtual pin may have no layer; the null pointer is shown as a dash, which keeps the number
    // of fields constant.
    text += std::string(" vpin ") + v.name() + " layer=" + (v.layer() ? v.layer() : "-") + " " + n(v.xl()) + "," +
            n(v.yl()) + "," + n(v.xh()) + "," + n(v.yh());
    // A blank status marks a pin without placement, so location and orientation are printed only
    // for the others, as in P 100,200 FS.
    if (v.status() != ' ')
      text += std::string(" ") + v.status() + " " + n(v.xLoc()) + "," + n(v.yLoc()) + " " + v.orientStr();
  }
  for (int i = 0; i < net.numShields(); ++i)
    text += std::string(" shield '") + net.shield(i)->shieldName() + "'{" + pathsText(*net.shield(i)) + "}";
  for (int i = 0; i < net.numNoShields(); ++i)
    text += std::string(" noshield '") + net.noShield(i)->shieldName() + "'{" + pathsText(*net.noShield(i)) + "}";
  for (int i = 0; i < net.numWidthRules(); ++i) {
    char* layer;
    double width;
    // The rule comes back through the pointers, so layer and width hold no value until this call
    // has been made.
    net.widthRule(i, &layer, &width);
    text += std::string(" width ") + layer + " " + n(width);
  }
  for (int i = 0; i < net.numSpacingRules(); ++i) {
    char* layer;
    double spacing, low, high;
    net.spacingRule(i, &layer, &spacing, &low, &high);
    text += std::string(" spacing ") + layer + " " + n(spacing) + " " + n(low) + " " + n(high);
  }
  // Common head for rectangles, polygons and vias: kind, name, then status/type/shield/mask. All
  // the strings are appended without a test, so the getters must return non-null text here.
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
    // The point list holds parallel x and y arrays, with numPoints giving the length of both;
    // corners print as x,y pairs in stored order.
    defiPointList p = net.getPolygon(i);
    for (int k = 0; k < p.numPoints; ++k) text += " " + n(p.x[k]) + "," + n(p.y[k]);
  }
  for (int i = 0; i < net.numViaSpecs(); ++i) {
    // Packs the three masks into one decimal number: top 1, cut 2 and bottom 3 give 123. Leading
    // zeros disappear, so 0, 2 and 1 print as 21, unlike the viamask text of a path.
    shape("via", net.viaName(i), net.viaRouteStatus(i), net.viaShapeType(i), net.viaRouteStatusShieldName(i),
          net.topMaskNum(i) * 100 + net.cutMaskNum(i) * 10 + net.bottomMaskNum(i));
    text += std::string(" ") + net.viaOrientStr(i);
    defiPointList p = net.getViaPts(i);
    for (int k = 0; k < p.numPoints; ++k) text += " " + n(p.x[k]) + "," + n(p.y[k]);
  }
  return text;
}

}  // namespace defTest
