// Helpers of the net writer's tests: layers M1, V1, M2 with default rules,
// a custom via VIA12 between M1 and M2, routes and segments built through
// the platform API, and the sections and entries of a written file.
#pragma once

#include <initializer_list>
#include <string>

#include "defOutTestSupport.h"

namespace defOutTest {

inline constexpr qnUInt4 kDrawing = 0xFFFFFFFFu;
inline constexpr qnUInt4 kFill = 0xFFFFFFFEu;
inline constexpr qnUInt4 kOpcFill = 0xFFFFFFF5u;
inline constexpr qnUInt4 kDrcFill = 0xFFFFFFF9u;

// A segment of the width with both ends plain (truncated) unless given.
inline qnSegStyle segStyle(qnUInt4 width, qnEndStyleEnum begin = qncTruncateEndStyle,
                           qnEndStyleEnum end = qncTruncateEndStyle, qnUInt4 beginExt = 0, qnUInt4 endExt = 0) {
  qnSegStyle s(width);
  s.setBeginStyle(begin, beginExt);
  s.setEndStyle(end, endExt);
  return s;
}

inline qnPathSeg* seg(qnBlock* b, qnUInt4 layer, qnPoint from, qnPoint to, const qnSegStyle& style = segStyle(100),
                      qnUInt4 purpose = kDrawing) {
  return qnPathSeg::create(b, layer, purpose, from, to, style);
}

inline qnRoute* route(qnBlock* b, qnNet* net, std::initializer_list<qnFig*> objects,
                      qnRouteStatus status = qnRouteStatus(qncNormalRouteStatus)) {
  qnRouteObjectArray list;
  for (qnFig* f : objects) list.append(f);
  qnRoute* r = qnRoute::create(b, net, 0, status);
  r->setObjects(list);
  return r;
}

// The section "<name> ... END <name>\n" of a text, empty when there is none.
inline std::string sectionOf(const std::string& text, const std::string& name) {
  std::size_t at = text.rfind(name + " ", 0) == 0 ? 0 : text.find("\n" + name + " ");
  if (at == std::string::npos) return "";
  if (text[at] == '\n') ++at;
  const std::string end = "END " + name + "\n";
  const std::size_t endAt = text.find(end, at);
  return endAt == std::string::npos ? "" : text.substr(at, endAt + end.size() - at);
}

// The entry "- <name> ... ;\n" of a section, empty when there is none.
inline std::string entry(const std::string& section, const std::string& name) {
  std::size_t at = section.find("\n- " + name + "\n");
  if (at == std::string::npos) at = section.find("\n- " + name + " ;\n");
  if (at == std::string::npos) return "";
  ++at;
  return section.substr(at, section.find(" ;\n", at) + 3 - at);
}

// A design rule group that NONDEFAULTRULES writes.
inline qnConstraintGroup* designRule(qnDesign* d, const char* name = "ndr1") {
  qnConstraintGroup* g = qnConstraintGroup::create(d, name);
  allow(g, {1, 3});
  lefDefTest::addInt(g, 1, qncMinWidth, 300);
  return g;
}

inline void useRule(qnNet* n, qnConstraintGroup* g) { qnConstraintGroupMem::create(n->getConstraintGroup(), g); }

class DefOutNetTest : public DefOutFixture {
 public:
  void SetUp() override {
    DefOutFixture::SetUp();
    m1 = qnPhysicalLayer::create(tech, "M1", 1, qncMetalMaterial, 1);
    qnPhysicalLayer::create(tech, "V1", 2, qncCutMaterial, 2);
    m2 = qnPhysicalLayer::create(tech, "M2", 3, qncMetalMaterial, 3);
    defaults = qnConstraintGroup::create(tech, lefDefTest::defaultRouteSpecDef(), "LEFDefaultRouteSpec", false);
    lefDefTest::addInt(defaults, 1, qncMinWidth, 100);
    lefDefTest::addInt(defaults, 3, qncMinWidth, 200);
    design("VIA12", "via", [](qnDesign*, qnBlock* b) {
      qnRect::create(b, 1, 0, qnBox(-50, -50, 50, 50));
      qnRect::create(b, 2, 0, qnBox(-10, -10, 10, 10));
      qnRect::create(b, 3, 0, qnBox(-60, -60, 60, 60));
    });
    via12 = qnCustomViaDef::create(tech, "VIA12", nm("mylib"), nm("VIA12"), nm("via"), m1, m2);
  }
  qnVia* via(qnBlock* b, int x, int y, qnOrient orient = qncR0) {
    return qnCustomVia::create(b, via12, qnTransform(qnPoint(x, y), orient));
  }
  // An instance of INV (made on first use) joined to the net by the route
  // method.
  qnInstTerm* instTerm(qnBlock* b, qnNet* n, const char* inst, const char* term, int method) {
    qnInst* i = qnInst::find(b, nm(inst));
    if (!i) i = qnScalarInst::create(b, nm("mylib"), nm("INV"), nm("abstract"), nm(inst), at(0, 0));
    qnInstTerm* it = qnInstTerm::create(n, i, qnScalarName(qnNativeNS(), term));
    it->setRouteMethod(qnRouteMethodEnum(method));
    return it;
  }

  qnPhysicalLayer* m1 = nullptr;
  qnPhysicalLayer* m2 = nullptr;
  qnConstraintGroup* defaults = nullptr;
  const qnCustomViaDef* via12 = nullptr;
};

}  // namespace defOutTest
