// The technology hierarchy of the conflict test case: a base technology and
// an incremental one that references it, then the base changed so that it
// clashes with the incremental one in every way the layer reports (objects,
// attributes, an excluded layer). Shared by the layer's conflict tests and
// the tests of the observer that turns conflicts into messages.
#pragma once

#include "techTestSupport.h"

namespace qnTechTest {

namespace conflictHierarchy {

inline qnViaParam viaParams() {
  qnViaParam p;
  p.setCutLayer(2);
  p.setCutWidth(1);
  p.setCutHeight(1);
  return p;
}

inline qnViaParam variantParams(const qnStdViaDef* def, qnUInt4 cols, qnUInt4 rows) {
  qnViaParam p;
  def->getParams(p);
  if (cols) p.setCutColumns(cols);
  if (rows) p.setCutRows(rows);
  p.setAllNonDefault();
  return p;
}

inline qnParamArray cuts() {
  qnParamArray a;
  a.append(qnParam("Cuts", "0"));
  return a;
}

inline qnViaDefArrayValue* listOf(qnTech* tech, qnViaDef* def) {
  qnViaDefArray a;
  a.append(def);
  return qnViaDefArrayValue::create(tech, a);
}

inline void constraint(qnTech* tech, qnUInt4 simpleType) {
  qnConstraintGroupMem::create(tech->getFoundryRules(),
                               qnSimpleConstraint::create(qnSimpleConstraintDef::get(simpleType),
                                                          qnIntValue::create(tech, 1), true, nullptr, "const1"));
}

}  // namespace conflictHierarchy

// The base and incremental technologies of the conflict test case, then the
// base changed so that it clashes with the incremental one; both saved and
// unloaded.
inline void buildConflictHierarchy(const char* baseLib = "base", const char* incrLib = "incr") {
  using namespace conflictHierarchy;
  qnTech* base = TechFixture::newTech(baseLib);
  qnTech* incr = TechFixture::newTech(incrLib);
  setRefs(incr, {base});
  // The base data.
  qnPhysicalLayer* m1 = qnPhysicalLayer::create(base, "Metal1", 1, qncOtherMaterial, 0xFFFFFFFFu);
  qnPhysicalLayer::create(base, "Via1", 2, qncOtherMaterial, 0xFFFFFFFFu);
  qnPhysicalLayer* m2 = qnPhysicalLayer::create(base, "Metal2", 3, qncOtherMaterial, 0xFFFFFFFFu);
  qnStdViaDef::create(base, "VIA1_A", m1, m2, viaParams());
  qnScalarName lib;
  base->getLibName(lib);
  qnCustomViaDef::create(base, "VIA2", lib, nm("VIA2"), nm("via"), m1, m2);
  // The incremental data, on the base's layers and definitions.
  m1 = qnPhysicalLayer::find(incr, "Metal1");
  m2 = qnPhysicalLayer::find(incr, "Metal2");
  auto* via1a = static_cast<qnStdViaDef*>(qnViaDef::find(incr, "VIA1_A"));
  auto* via2 = static_cast<qnCustomViaDef*>(qnViaDef::find(incr, "VIA2"));
  qnPhysicalLayer::create(incr, "Metal3", 4);
  qnPhysicalLayer::create(incr, "Metal1X", 11);
  qnDerivedLayer::create(incr, "M1M2", 12, m1, m2, qnDerivedLayerDef::get(qncAndLayerOp));
  qnPurpose::create(incr, "purpose1", 1024);
  qnScalarSiteDef::create(incr, "site1", qncCoreSiteDefType, 100, 2610);
  constraint(incr, 6);
  qnStdViaDef::create(incr, "VIA1_B", m1, m2, viaParams());
  qnViaSpec::create(incr, m1, m2, listOf(incr, via1a));
  qnAnalysisLib::create(incr, "analysisLib", "format", "filename");
  qnConstraintGroup::create(incr, "cGroup1", false);
  qnStdViaVariant::create(incr, "VIA1_2cut", via1a, variantParams(via1a, 2, 0));
  qnStdViaVariant::create(incr, "VIA1_4cut_A", via1a, variantParams(via1a, 2, 2));
  qnCustomViaVariant::create(incr, "VIA2_2cut_A", via2, cuts());
  const qnViewType* vt = maskLayout();
  incr->setClearanceMeasure(qncMaxXYClearanceMeasure);
  incr->setDefaultManufacturingGrid(10);
  incr->setGateGrounded(true);
  incr->setUserUnits(vt, qncCentimeterUserUnits);
  incr->setDBUPerUU(vt, 2000);
  incr->setProcessFamily("cmos065");
  incr->save();
  incr->close();
  base->save();
  base->close();

  // The base changed to clash: objects, attributes, an excluded layer.
  base = qnTech::open(nm(baseLib), 'a');
  m1 = qnPhysicalLayer::find(base, "Metal1");
  m2 = qnPhysicalLayer::find(base, "Metal2");
  via1a = static_cast<qnStdViaDef*>(qnViaDef::find(base, "VIA1_A"));
  via2 = static_cast<qnCustomViaDef*>(qnViaDef::find(base, "VIA2"));
  qnPhysicalLayer::create(base, "Metal3", 5);
  qnPhysicalLayer::create(base, "Metal4", 4);
  qnDerivedLayer::create(base, "M2M1", 21, m1, m2, qncAndLayerOp);
  qnPurpose::create(base, "purpose1", 1025);
  qnPurpose::create(base, "purpose2", 1024);
  qnScalarSiteDef::create(base, "site1", qncCoreSiteDefType, 100, 2610);
  qnStdViaDef::create(base, "VIA1_B", m1, m2, viaParams());
  qnViaSpec::create(base, m1, m2, listOf(base, via1a));
  qnAnalysisLib::create(base, "analysisLib", "format", "filename");
  constraint(base, 8);
  qnConstraintGroup::create(base, "cGroup1", false);
  qnStdViaVariant::create(base, "VIA1_2cut", via1a, variantParams(via1a, 0, 2));
  qnStdViaVariant::create(base, "VIA1_4cut_B", via1a, variantParams(via1a, 2, 2));
  qnCustomViaVariant::create(base, "VIA2_2cut_B", via2, cuts());
  base->setClearanceMeasure(qnTech::getDefaultClearanceMeasure());
  base->setDefaultManufacturingGrid(qnTech::getDefaultDefaultManufacturingGrid());
  base->setGateGrounded(qnTech::getDefaultIsGateGrounded());
  base->setUserUnits(vt, qnTech::getDefaultUserUnits(vt));
  base->setDBUPerUU(vt, qnTech::getDefaultDBUPerUU(vt));
  base->setProcessFamily("cmos090");
  qnLayerNameArray excluded;
  excluded.append("Metal1X");
  m1->setExcludedLayers(excluded);
  base->save();
  base->close();
}

}  // namespace qnTechTest
