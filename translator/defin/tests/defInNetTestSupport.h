// The fixture of the net import's tests: a technology of three metals with
// standard and custom vias and default rules, masters INV (terminals A, Y,
// VDD, VSS) and BUF (A only) made through the platform, and the instances
// i1, i2 (INV), b1 (BUF) and u1 (unbound) added to the design before its
// first net entry.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "defInTestSupport.h"
#include "lefDefTestSupport.h"
#include "qnDefIn/defInReaders.h"

namespace defInNetTest {

using namespace Quillon_4;
using qnTechTest::nm;
using qnTechTest::str;

using defInTest::ids;

inline std::string nameOf(const qnNet* n) {
  if (!n) return "null";
  qnString text;
  n->getName(qnNativeNS(), text);
  return str(text);
}

inline std::string propOf(const qnObject* o, const char* name) {
  const qnProp* p = o ? qnProp::find(o, name) : nullptr;
  if (!p) return "none";
  qnString text;
  p->getValue(text);
  return str(text);
}

template <class T>
unsigned long count(qnCollection<T, qnBlock> c) {
  unsigned long n = 0;
  qnIter<T> it(c);
  while (it.getNext()) ++n;
  return n;
}

// Layers M1 (1), V1 (2), M2 (3), V2 (4), M3 (5), manufacturing grid 5;
// standard vias VIA12 (M1-M2) and VIA23 (M2-M3), custom vias CV12, V and
// V_via (M1-M2); default rules with minimum width 100 on every metal.
class DefInNetFixture : public defInTest::DefInFixture {
 protected:
  void SetUp() override {
    DefInFixture::SetUp();
    editTech([](qnTech* t) {
      qnPhysicalLayer* m1 = qnPhysicalLayer::create(t, "M1", 1, qncMetalMaterial, 1);
      qnPhysicalLayer::create(t, "V1", 2, qncCutMaterial, 2);
      qnPhysicalLayer* m2 = qnPhysicalLayer::create(t, "M2", 3, qncMetalMaterial, 3);
      qnPhysicalLayer::create(t, "V2", 4, qncCutMaterial, 4);
      qnPhysicalLayer* m3 = qnPhysicalLayer::create(t, "M3", 5, qncMetalMaterial, 5);
      m1->setPrefRoutingDir(qncHorizontalPrefRoutingDir);
      m2->setPrefRoutingDir(qncVerticalPrefRoutingDir);
      t->setDefaultManufacturingGrid(5);
      qnViaParam p;
      p.setCutLayer(2);
      p.setCutWidth(10);
      p.setCutHeight(10);
      qnStdViaDef::create(t, "VIA12", m1, m2, p);
      p.setCutLayer(4);
      qnStdViaDef::create(t, "VIA23", m2, m3, p);
      for (const char* name : {"CV12", "V", "V_via"})
        qnCustomViaDef::create(t, name, nm("mylib"), nm(name), nm("via"), m1, m2);
      qnConstraintGroup* rules =
          qnConstraintGroup::create(t, lefDefTest::defaultRouteSpecDef(), "LEFDefaultRouteSpec", false);
      for (unsigned layer : {1u, 3u, 5u}) lefDefTest::addInt(rules, layer, qncMinWidth, 100);
    });
    master("INV", {{"A", qncSignalSigType}, {"Y", qncSignalSigType}, {"VDD", qncPowerSigType},
                   {"VSS", qncGroundSigType}});
    master("BUF", {{"A", qncSignalSigType}});
    in.hook = [this](const char* statement) {
      const std::string s = statement;
      if ((s == "NETS" || s == "SPECIALNETS") && in.design && !in.design->getTopBlock()->getInsts().getCount())
        addInstances(in.design->getTopBlock());
    };
  }

  struct TermSpec {
    const char* name;
    qnSigTypeEnum sigType;
  };
  static void master(const char* cell, std::initializer_list<TermSpec> terms) {
    qnLib* lib = qnUtil::LibMgr::create(nm("mylib"), "", qnUtil::LibMgrOptions());
    qnDesign* d = qnDesign::open(lib, nm(cell), nm("abstract"), qnViewType::get(qncMaskLayout), 'w');
    qnBlock* top = qnBlock::create(d, true);
    for (const TermSpec& t : terms) {
      qnScalarNet* n = qnScalarNet::create(top, qnScalarName(qnNativeNS(), t.name), t.sigType);
      qnScalarTerm::create(n, qnScalarName(qnNativeNS(), t.name), qncInputOutputTermType);
    }
    d->save();
    d->close();
  }
  static void addInstances(qnBlock* top) {
    const struct {
      const char* name;
      const char* cell;
    } insts[] = {{"i1", "INV"}, {"i2", "INV"}, {"b1", "BUF"}, {"u1", "GHOST"}};
    for (const auto& i : insts)
      qnScalarInst::create(top, nm("mylib"), nm(i.cell), nm("abstract"), qnScalarName(qnNativeNS(), i.name),
                           qnTransform());
  }

  // Runs the body in a DEF file; check sees the design before END DESIGN.
  unsigned runNets(const std::string& body, const std::function<void(qnBlock*)>& check) {
    in.script = [&](defInTest::TestDefIn& d) { check(d.design->getTopBlock()); };
    return runText(defInTest::def(body));
  }
  static qnBitNet* netOf(qnBlock* top, const char* name) {
    return static_cast<qnBitNet*>(qnNet::find(top, qnName(qnNativeNS(), name)));
  }
  static qnInstTerm* instTermOf(qnBlock* top, const char* inst, const char* term) {
    qnInst* i = qnInst::find(top, qnSimpleName(qnNativeNS(), inst));
    return i ? qnInstTerm::find(i, qnName(qnNativeNS(), term)) : nullptr;
  }
};

}  // namespace defInNetTest
