// Helpers of the via, via-rule and site tests: a technology header of three
// metal and two cut layers written one statement a line (so a statement on
// line n is reported as "t.lef(10-n)" and so on), and texts of the via
// definitions, their masters, via tables and sites as the tests compare them.
#pragma once

#include <string>

#include "lefInTestSupport.h"
#include "qnDesign.h"

namespace lefInTest {

// Ten lines; layers M1 (number and mask 0), CUT12 (1), M2 (2), CUT23 (3),
// M3 (4); 1000 database units per micron; via properties "vstr" (string)
// and "vreal" (real), the via-rule property "rint" (integer).
inline constexpr char kViaHeader[] =
    "VERSION 5.8 ;\nBUSBITCHARS \"[]\" ;\nDIVIDERCHAR \"/\" ;\nUNITS DATABASE MICRONS 1000 ; END UNITS\n"
    "PROPERTYDEFINITIONS VIA vstr STRING ; VIA vreal REAL ; VIARULE rint INTEGER ; END PROPERTYDEFINITIONS\n"
    "LAYER M1 TYPE ROUTING ; DIRECTION HORIZONTAL ; END M1\n"
    "LAYER CUT12 TYPE CUT ; END CUT12\n"
    "LAYER M2 TYPE ROUTING ; DIRECTION VERTICAL ; END M2\n"
    "LAYER CUT23 TYPE CUT ; END CUT23\n"
    "LAYER M3 TYPE ROUTING ; DIRECTION HORIZONTAL ; END M3\n";

// The layers of kViaHeader made directly, for technologies the tests save.
inline void viaLayers(Quillon_4::qnTech* t) {
  t->setDBUPerUU(qnTechTest::maskLayout(), 1000);
  Quillon_4::qnPhysicalLayer::create(t, "M1", 0, Quillon_4::qncMetalMaterial, 0);
  Quillon_4::qnPhysicalLayer::create(t, "CUT12", 1, Quillon_4::qncCutMaterial, 1);
  Quillon_4::qnPhysicalLayer::create(t, "M2", 2, Quillon_4::qncMetalMaterial, 2);
  Quillon_4::qnPhysicalLayer::create(t, "CUT23", 3, Quillon_4::qncCutMaterial, 3);
  Quillon_4::qnPhysicalLayer::create(t, "M3", 4, Quillon_4::qncMetalMaterial, 4);
}

inline std::string layerText(const Quillon_4::qnPhysicalLayer* layer) {
  return layer ? qnTechTest::str(layer->getName()) : "none";
}

// "R<layer> l b r t" or "P<layer> x,y x,y ..." with " p<purpose>" unless it
// is 0xFFFFFFFF, in the block's order, one blank apart.
inline std::string shapes(const Quillon_4::qnDesign* design) {
  using namespace Quillon_4;
  const qnBlock* block = design ? design->getTopBlock() : nullptr;
  if (!block) return "no block";
  std::string out;
  qnIter<qnShape> it(block->getShapes());
  while (const qnShape* s = it.getNext()) {
    out += out.empty() ? "" : "; ";
    const std::string layer = std::to_string(s->getLayerNum());
    if (s->getType() == qncPolygonType) {
      qnPointArray points;
      static_cast<const qnPolygon*>(s)->getPoints(points);
      out += "P" + layer;
      for (const qnPoint& p : points) out += " " + std::to_string(p.x()) + "," + std::to_string(p.y());
    } else {
      qnBox b;
      s->getBBox(b);
      out += "R" + layer + " " + std::to_string(b.left()) + " " + std::to_string(b.bottom()) + " " +
             std::to_string(b.right()) + " " + std::to_string(b.top());
    }
    if (s->getPurposeNum() != 0xFFFFFFFFu) out += " p" + std::to_string(s->getPurposeNum());
  }
  return out;
}

// "<name> custom <layer1> <layer2> <lib>/<cell>/<view> type <cell type>:
// <shapes>" or "<name> standard <layer1> <layer2> <parameters>", with
// " res <r>" when a resistance per cut is set.
inline std::string viaDef(const Quillon_4::qnViaDef* def) {
  using namespace Quillon_4;
  if (!def) return "none";
  std::string out = qnTechTest::str(def->getName()) +
                    (def->getType() == qncCustomViaDefType ? " custom " : " standard ") + layerText(def->getLayer1()) +
                    " " + layerText(def->getLayer2());
  if (def->getResistancePerCut() != 0) out += " res " + qnTechTest::element(def->getResistancePerCut());
  if (def->getType() == qncStdViaDefType)
    return out + " " + qnTechTest::viaParams(static_cast<const qnStdViaDef*>(def)->getParams());
  const auto* custom = static_cast<const qnCustomViaDef*>(def);
  qnScalarName lib, cell, view;
  custom->getLibName(lib);
  custom->getCellName(cell);
  custom->getViewName(view);
  out += " " + qnTechTest::nativeText(lib) + "/" + qnTechTest::nativeText(cell) + "/" + qnTechTest::nativeText(view);
  qnDesign* master = qnDesign::open(lib, cell, view, 'r');
  if (!master) return out + " no master";
  out += " type " + std::to_string(int(master->getCellType())) + ": " + shapes(master);
  master->close();
  return out;
}

// Every via definition of the technology itself, in its order, one a line.
inline std::string viaDefs(const Quillon_4::qnTech* tech) {
  using namespace Quillon_4;
  std::string out;
  qnIter<qnViaDef> it(tech->getViaDefs(1));
  while (const qnViaDef* def = it.getNext()) out += viaDef(def) + "\n";
  return out;
}

// "<name>=<value>" of each property of the object, one blank apart.
inline std::string props(const Quillon_4::qnObject* o) {
  std::string out;
  Quillon_4::qnIter<Quillon_4::qnProp> it(o->getProps());
  while (const Quillon_4::qnProp* p = it.getNext()) {
    Quillon_4::qnString value;
    p->getValue(value);
    out += (out.empty() ? "" : " ") + qnTechTest::str(p->getName()) + "=" + qnTechTest::str(value);
  }
  return out;
}

inline std::string topologies(const Quillon_4::qnViaTopologyArray& list) {
  std::string out;
  for (const Quillon_4::qnViaTopology& t : list) out += (out.empty() ? "" : " ") + qnTechTest::str(t.getName());
  return out;
}

// A custom via definition of the technology with a master in the
// technology's library holding rectangles (layer, l, b, r, t) in database
// units.
struct MasterRect {
  unsigned layer;
  int l, b, r, t;
};
inline Quillon_4::qnCustomViaDef* customVia(Quillon_4::qnTech* tech, const char* name, unsigned layer1, unsigned layer2,
                                            std::initializer_list<MasterRect> rects) {
  using namespace Quillon_4;
  qnScalarName lib;
  tech->getLibName(lib);
  const qnScalarName cell = qnTechTest::nm(name), view = qnTechTest::nm("via");
  qnDesign* master = qnDesign::open(lib, cell, view, qnTechTest::maskLayout(), 'w');
  qnBlock* block = qnBlock::create(master, false);
  for (const MasterRect& r : rects) qnRect::create(block, r.layer, 0xFFFFFFFFu, qnBox(r.l, r.b, r.r, r.t));
  master->setCellType(qncViaCellType);
  master->save();
  master->close();
  return qnCustomViaDef::create(tech, name, lib, cell, view, qnLayer::find(tech, layer1), qnLayer::find(tech, layer2));
}

}  // namespace lefInTest
