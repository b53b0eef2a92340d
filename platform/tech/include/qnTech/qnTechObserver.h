// The observers told about conflicts between the technologies of one graph:
// objects of one kind that clash, attributes set to different values, and
// excluded layers that name a layer of another technology.
#pragma once

#include "qnBase/qnObserver.h"
#include "qnTech/qnTechDB.h"
#include "qnTech/qnTechEnums.h"

namespace Quillon_4 {

class qnLayer;
class qnPhysicalLayer;

// The kinds of object conflict. The names are Title Case because messages
// compose them into sentences (and add "s" for the object kind).
enum qnTechConflictTypeEnum : int {
  qncLayerNumberTechConflictType = 0,
  qncLayerNameTechConflictType = 1,
  qncDerivedLayerTechConflictType = 2,
  qncPurposeNumberTechConflictType = 3,
  qncPurposeNameTechConflictType = 4,
  qncSiteDefTechConflictType = 5,
  qncViaDefTechConflictType = 6,
  qncViaSpecTechConflictType = 7,
  qncAnalysisLibTechConflictType = 8,
  qncConstraintTechConflictType = 9,
  qncConstraintGroupTechConflictType = 10,
  qncViaVariantNameTechConflictType = 11,
  qncStdViaVariantTechConflictType = 12,
  qncCustomViaVariantTechConflictType = 13
};
inline constexpr const char* qnTechConflictTypeNames[] = {
    "Layer Number",     "Layer Name",       "Derived Layer",        "Purpose Number",    "Purpose Name",
    "Site Definition",  "Via Definition",   "Via Specification",    "Analysis Lib",      "Constraint",
    "Constraint Group", "Via Variant Name", "Standard Via Variant", "Custom Via Variant"};
using qnTechConflictType = qnEnumWrapper<qnTechConflictTypeEnum, qnTechConflictTypeNames>;

// Notified when a technology with references is loaded and when its
// references are set; the platform reports and changes nothing.
template <>
class qnVersionedObserver<qnTech, 2u> : public qnObserverFamily<qnVersionedObserver<qnTech, 2u>> {
 public:
  explicit qnVersionedObserver(qnUInt4 priority = 0, bool enabled = true)
      : qnObserverFamily<qnVersionedObserver<qnTech, 2u>>(priority, enabled) {}

  // The clashing objects in graph order; tech is the technology opened.
  virtual void onConflict(qnTech*, qnTechConflictType, const qnArray<qnObject*>&) {}
  // The technologies that set the attribute to different values, in graph order.
  virtual void onClearanceMeasureConflict(const qnTechArray&) {}
  virtual void onDefaultManufacturingGridConflict(const qnTechArray&) {}
  virtual void onGateGroundedConflict(const qnTechArray&) {}
  virtual void onDBUPerUUConflict(const qnTechArray&, const qnViewType*) {}
  virtual void onUserUnitsConflict(const qnTechArray&, const qnViewType*) {}
  virtual void onProcessFamilyConflict(const qnTechArray&) {}
  // A physical layer of tech whose excluded names name a layer of another
  // technology of the graph.
  virtual void onExcludedLayerConflict(qnTech*, const qnPhysicalLayer*, const qnLayer*) {}
};

}  // namespace Quillon_4
