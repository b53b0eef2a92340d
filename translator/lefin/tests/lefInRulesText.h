// The rules a LEF import stored, as text: each constraint of a technology's
// graph as one line under the layer it is on (a layer pair's under its first
// layer), the simple ones apart, and the values a layer holds itself (its
// properties and current densities). The layer import's tests compare these
// lines, and lefInBench -rules prints them; no test framework is needed.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "qnTech.h"
#include "techTextSupport.h"

namespace lefInTest {

using namespace Quillon_4;

// A value as the technology dump writes it, antenna ratio slots spelled out.
inline std::string valueText(const qnValue* v) {
  if (!v || v->getType() != qncAntennaRatioArrayValueType) return qnTechTest::value(v);
  const auto* ratios = static_cast<const qnAntennaRatioArrayValue*>(v);
  std::string out = qnTechTest::str(v->getType().getName());
  for (qnUInt4 m = 0; m < qnAntennaRatioArrayValue::numModels; ++m) {
    const qnAntennaRatioValue* slot = ratios->get(qnAntennaModelEnum(m));
    out += " [" + (slot ? qnTechTest::value(slot) : std::string("-")) + "]";
  }
  return out;
}

// "<groups> <kind number> <kind name> hard|soft[ to <second layer>] <value>"
// and "; <parameter> <value>" per parameter in order, then "; property
// <name> <value>" per property of the constraint. A group is named as it
// is called, with "@<library>" when it belongs to another technology than
// `tech`.
inline std::string constraintText(const qnConstraint* c, const qnTech* tech) {
  std::string groups;
  for (const qnConstraintGroupMem* m : c->getMemberships()) {
    const qnConstraintGroup* g = m->getConstraintGroup();
    groups += (groups.empty() ? "" : ",") + qnTechTest::str(g->getName());
    if (g->getDatabase() != tech) {
      qnString lib;
      static_cast<const qnTech*>(g->getDatabase())->getLibName(qnNativeNS(), lib);
      groups += "@" + qnTechTest::str(lib);
    }
  }
  const qnConstraintDef* def = c->getDef();
  std::string out = (groups.empty() ? "none" : groups) + " " + qnTechTest::num(def->getNumber()) + " " +
                    qnTechTest::str(def->getName()) + (c->isHard() ? " hard" : " soft");
  if (c->getType() == qncLayerPairConstraintType) {
    const unsigned second = static_cast<const qnLayerPairConstraint*>(c)->getLayer2();
    const qnLayer* l = qnLayer::find(tech, second);
    out += " to " + (l ? qnTechTest::str(l->getName()) : qnTechTest::num(second));
  }
  out += " " + valueText(c->getValue());
  qnConstraintParamArray params;
  c->getParams(params);
  for (const qnConstraintParam* p : params)
    out += "; " + qnTechTest::str(p->getDef()->getName()) + " " + valueText(p->getValue());
  qnIter<qnProp> props(c->getProps());
  while (const qnProp* p = props.getNext()) {
    qnString text;
    p->getValue(text);
    out += "; property " + qnTechTest::str(p->getName()) + " " + qnTechTest::str(text);
  }
  return out;
}

// The lines of every constraint of the technology's graph, walked once.
class RulesText {
 public:
  explicit RulesText(const qnTech* tech) {
    qnIter<qnConstraint> it(tech->getConstraints());
    while (const qnConstraint* c = it.getNext()) {
      const qnUInt4 type = c->getType();
      if (type == qncLayerConstraintType)
        layers[static_cast<const qnLayerConstraint*>(c)->getLayer()].push_back(constraintText(c, tech));
      else if (type == qncLayerPairConstraintType)
        layers[static_cast<const qnLayerPairConstraint*>(c)->getLayer1()].push_back(constraintText(c, tech));
      else
        others.push_back(constraintText(c, tech));
    }
  }
  // Those on the layer of that number, in the graph's order.
  const std::vector<std::string>& onLayer(unsigned number) const {
    static const std::vector<std::string> none;
    auto it = layers.find(number);
    return it == layers.end() ? none : it->second;
  }
  // The simple (and layer-array) constraints.
  const std::vector<std::string>& simple() const { return others; }

 private:
  std::map<unsigned, std::vector<std::string>> layers;
  std::vector<std::string> others;
};

// The text on one line: line breaks and tabs written as \n and \t.
inline std::string oneLine(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '\n' ? "\\n" : c == '\t' ? "\\t" : std::string(1, c);
  return out;
}

// "property <name> <class> <value>" per property of the layer (its value on
// one line), then "<kind> <value>" per current density it holds.
inline std::vector<std::string> layerValues(const qnLayer* layer) {
  std::vector<std::string> out;
  qnIter<qnProp> props(layer->getProps());
  while (const qnProp* p = props.getNext()) {
    qnString text;
    p->getValue(text);
    out.push_back("property " + qnTechTest::str(p->getName()) + " " + qnTechTest::str(p->getType().getName()) + " " +
                  oneLine(qnTechTest::str(text)));
  }
  const struct {
    const char* kind;
    const qnValue* value;
  } densities[] = {
      {"peakAC", layer->getPeakACCurrentDensity()},
      {"avgAC", layer->getAvgACCurrentDensity()},
      {"rmsAC", layer->getRmsACCurrentDensity()},
      {"avgDC", layer->getAvgDCCurrentDensity()},
  };
  for (const auto& d : densities)
    if (d.value) out.push_back(std::string(d.kind) + " " + valueText(d.value));
  return out;
}

}  // namespace lefInTest
