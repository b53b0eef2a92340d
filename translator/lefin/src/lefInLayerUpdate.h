// What the layer readers' rule steps share: the definitions of LefInLayer's
// two update helpers (one hard constraint of the layer, one parameter of a
// constraint) and the checked conversions of LEF numbers.
#pragma once

#include "lefInNumber.h"
#include "qnLefIn/lefIn.h"
#include "qnLefIn/lefInLayer.h"

namespace qnLefDef {

template <class V, class Equal>
Quillon_4::qnLayerConstraint* LefInLayer::updateHardConstraint(Quillon_4::qnConstraintGroup* group,
                                                               Quillon_4::qnLayerConstraintType type,
                                                               const typename V::Content& value, Equal equal) {
  using namespace Quillon_4;
  if (!group) return nullptr;
  const qnLayerConstraintDef* def = qnLayerConstraintDef::get(type);
  const unsigned number = layer->getNumber();
  // Built only for a change: a read that changes nothing formats nothing.
  const auto text = [&] { return lefIn.getLayerCstValueMsg(number, def, nullptr); };
  qnLayerConstraint* found = qnLayerConstraint::find(group, number, def, 1);
  if (found && found->isHard()) {
    qnValue* held = found->getValue();
    if (held && held->getType() == V::objectType) {
      auto* same = static_cast<V*>(held);
      if (!equal(same->get(), value) && lefIn.checkValidDB(same, text(), 0)) same->set(value);
      return found;
    }
    // The foundry rules reach the referenced technologies' rules too: one of
    // those is never destroyed from here.
    if (!lefIn.checkValidDB(group, text(), 0) || !lefIn.checkValidDB(found, text(), 0)) return nullptr;
    found->destroy();
  }
  if (!lefIn.checkValidDB(group, text(), 0)) return nullptr;
  // The value lives in the group's technology, not in the group.
  qnLayerConstraint* made = qnLayerConstraint::create(number, def, V::create(group->getDatabase(), value), true);
  qnConstraintGroupMem::create(group, made, 0);
  return made;
}

template <class V>
Quillon_4::qnConstraintParam* LefInLayer::updateParam(Quillon_4::qnConstraint* c, Quillon_4::qnConstraintParamType type,
                                                      const typename V::Content& value) {
  using namespace Quillon_4;
  if (!c) return nullptr;
  const qnConstraintParamDef* def = qnConstraintParamDef::get(type);
  const auto text = [&] { return lefIn.getParamValueMsg(c, def); };
  qnConstraintParamArray list;
  c->getParams(list);
  qnUInt4 at = 0;
  while (at < list.getNumElements() && list[at]->getDef() != def) ++at;
  if (at < list.getNumElements()) {
    qnConstraintParam* held = list[at];
    qnValue* v = held->getValue();
    if (v && v->getType() == V::objectType) {
      auto* same = static_cast<V*>(v);
      if (!(same->get() == value) && lefIn.checkValidDB(same, text(), 0)) same->set(value);
      return held;
    }
    if (!lefIn.checkValidDB(c, text(), 0)) return nullptr;
    list.remove(at);
    c->setParams(list);  // destroys the parameter left out
  }
  if (!lefIn.checkValidDB(c, text(), 0)) return nullptr;
  qnConstraintParam* made = qnConstraintParam::create(def, V::create(c->getDatabase(), value));
  list.append(made);
  c->setParams(list);
  return made;
}

}  // namespace qnLefDef
