// Conflicts between the technologies of a graph. When a technology with
// references is loaded (once per top-level open, after its whole graph is
// loaded) and when its references are set, the layer compares the
// technologies of its graph and tells every registered observer; it reports
// and changes nothing. Reports come in this order: object conflicts by type
// number, within a type in the graph order of each conflict's first object;
// attribute conflicts in the order of the virtuals below (DBU per UU and
// user units for each view type in ascending number); excluded layers last.
#pragma once

#include "qnBase/qnObserver.h"
#include "qnTech/qnLayer.h"
#include "qnTech/qnTechDB.h"
#include "qnTech/qnTechEnums.h"

namespace Quillon_4 {

template <>
class qnVersionedObserver<qnTech, 2u> : public qnObserverFamily<qnVersionedObserver<qnTech, 2u>> {
 public:
  explicit qnVersionedObserver(qnUInt4 priority = 0, qnBoolean enabled = true) : qnObserverFamily(priority, enabled) {}

  // One call per clashing key (a name, a number, an ordered layer pair, a
  // definition name with parameters) with every object of that key in graph
  // order; `tech` is the technology opened or given references.
  virtual void onConflict(qnTech* /*tech*/, qnTechConflictType /*type*/, const qnArray<qnObject*>& /*objects*/) {}
  // Attributes: the technologies of the graph that set one, in graph order,
  // when they do not all set it alike.
  virtual void onClearanceMeasureConflict(const qnTechArray& /*techs*/) {}
  virtual void onDefaultManufacturingGridConflict(const qnTechArray& /*techs*/) {}
  virtual void onGateGroundedConflict(const qnTechArray& /*techs*/) {}
  virtual void onDBUPerUUConflict(const qnTechArray& /*techs*/, const qnViewType* /*viewType*/) {}
  virtual void onUserUnitsConflict(const qnTechArray& /*techs*/, const qnViewType* /*viewType*/) {}
  virtual void onProcessFamilyConflict(const qnTechArray& /*techs*/) {}
  // A physical layer of `tech` excludes the name of a layer of another
  // technology of the graph.
  virtual void onExcludedLayerConflict(qnTech* /*tech*/, const qnPhysicalLayer* /*physicalLayer*/,
                                       const qnLayer* /*layer*/) {}
};

}  // namespace Quillon_4
