// Helpers of the macro and geometry tests: a technology header at 100
// database units per micron with an overlap layer, and texts of what a
// macro's design holds as the tests compare them.
#pragma once

#include <string>

#include "lefInTestSupport.h"
#include "qnDesign.h"

namespace lefInTest {

// Eight lines; layers M1 (0), CUT12 (1), M2 (2), the overlap layer OVL;
// 100 database units per micron; the macro property "mstr" (string).
inline constexpr char kMacroHeader[] =
    "VERSION 5.8 ;\nBUSBITCHARS \"[]\" ;\nDIVIDERCHAR \"/\" ;\nUNITS DATABASE MICRONS 100 ; END UNITS\n"
    "PROPERTYDEFINITIONS MACRO mstr STRING ; END PROPERTYDEFINITIONS\n"
    "LAYER M1 TYPE ROUTING ; DIRECTION HORIZONTAL ; WIDTH 0.2 ; END M1\n"
    "LAYER CUT12 TYPE CUT ; END CUT12\n"
    "LAYER M2 TYPE ROUTING ; DIRECTION VERTICAL ; WIDTH 0.2 ; END M2\n"
    "LAYER OVL TYPE OVERLAP ; END OVL\n";

// Unloads every design, then what the technology tests unload, and opens
// the design of mylib read-only as saved; null when there is none.
inline Quillon_4::qnDesign* savedDesign(const char* cell, const char* view) {
  using namespace Quillon_4;
  qnIter<qnDesign> designs(qnDesign::getOpenDesigns());
  while (qnDesign* d = designs.getNext()) d->purge();
  qnTechTest::TechFixture::purgeAll();
  if (!qnLib::find(qnTechTest::nm("mylib"))) qnLib::create(qnTechTest::nm("mylib"), "mylib");
  return qnDesign::open(qnTechTest::nm("mylib"), qnTechTest::nm(cell), qnTechTest::nm(view), 'r');
}

inline std::string pointsText(const Quillon_4::qnPointArray& points) {
  std::string out;
  for (const Quillon_4::qnPoint& p : points)
    out += (out.empty() ? "" : " ") + std::to_string(p.x()) + "," + std::to_string(p.y());
  return out;
}

inline std::string boundaryText(const Quillon_4::qnBoundary* b) {
  if (!b) return "none";
  Quillon_4::qnPointArray points;
  b->getPoints(points);
  return pointsText(points);
}

// The layer blockages of the block: "<layer>: <points>" with " s<spacing>",
// " w<effective width>" and " pg" when set, one blank-separated "; " apart.
inline std::string blockages(const Quillon_4::qnBlock* block) {
  using namespace Quillon_4;
  std::string out;
  qnIter<qnBlockage> it(block->getBlockages());
  while (const qnBlockage* b = it.getNext()) {
    out += out.empty() ? "" : "; ";
    if (b->getType() != qncLayerBlockageType) {
      out += "other";
      continue;
    }
    const auto* lb = static_cast<const qnLayerBlockage*>(b);
    qnPointArray points;
    lb->getPoints(points);
    out += std::to_string(lb->getLayerNum()) + ": " + pointsText(points);
    if (lb->hasSpacing()) out += " s" + std::to_string(lb->getSpacing());
    if (lb->hasEffectiveWidth()) out += " w" + std::to_string(lb->getEffectiveWidth());
    if (lb->allowPGNet()) out += " pg";
  }
  return out;
}

}  // namespace lefInTest
