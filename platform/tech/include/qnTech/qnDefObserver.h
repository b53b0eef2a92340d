// Observers of definitions coming and going. Definitions the layer makes
// (constraint, derived-layer) are process-wide and never destroyed, and the
// layer tells nobody when one is made, so these observers are registered and
// ordered like any other but never called.
#pragma once

#include "qnBase/qnObserver.h"
#include "qnTech/qnConstraintDef.h"

namespace Quillon_4 {

// One family per definition class; V 0 is the only interface version.
#define QN_DEFINITION_OBSERVER(Def)                                                                      \
  template <>                                                                                            \
  class qnVersionedObserver<Def, 0u> : public qnObserverFamily<qnVersionedObserver<Def, 0u>> {           \
   public:                                                                                               \
    explicit qnVersionedObserver(qnUInt4 priority = 0, bool enabled = true)                              \
        : qnObserverFamily<qnVersionedObserver<Def, 0u>>(priority, enabled) {}                           \
    virtual void onPreDestroy(Def*) {}                                                                   \
    virtual void onPostCreate(Def*) {}                                                                   \
    /* A definition of that name exists already with another type. */                                    \
    virtual void onConflict(const qnString&, qnType) {}                                                  \
  };

QN_DEFINITION_OBSERVER(qnDerivedLayerDef)
QN_DEFINITION_OBSERVER(qnConstraintDef)
#undef QN_DEFINITION_OBSERVER

}  // namespace Quillon_4
