// The via variants of a design: the collection over the design and its
// technology graph, and the finder that binds weak references to a design's
// variants again after the design was reopened.

#include "qnDesignImpl.h"

namespace Quillon_4 {

qnCollection<qnViaVariant, qnDesign> qnDesign::getViaVariants(int local) const {
  const qnTech* tech = local ? nullptr : getTech();
  if (!tech) return qnCollection<qnViaVariant, qnDesign>(&getViaVariantList());
  auto list = std::make_shared<qnObjectList>();
  qnBaseIter own(&getViaVariantList());
  while (qnObject* v = own.getNext()) list->append(v);
  qnIter<qnViaVariant> graph(tech->getViaVariants(0));
  while (qnViaVariant* v = graph.getNext()) list->append(v);
  return qnCollection<qnViaVariant, qnDesign>(std::shared_ptr<const qnObjectList>(list));
}

namespace {

constexpr qnUInt4 kVariantKinds[] = {qncStdViaVariantType, qncCustomViaVariantType};

// The technologies' finders, which this one hands on to.
qnWeakRefBase::Finder techFinders[2] = {nullptr, nullptr};

// A reference records its database's scope: a technology's library, or a
// design's "lib/cell/view". The technologies are asked first; a design's
// variant is found in the open design of that scope.
qnObject* findVariant(const qnWeakRefBase& ref, const qnObject* holder) {
  const qnWeakRefBase::Finder tech = techFinders[ref.getKind() == qncCustomViaVariantType ? 1 : 0];
  if (qnObject* found = tech ? tech(ref, holder) : nullptr) return found;
  qnIter<qnDesign> designs(qnDesign::getOpenDesigns());
  while (qnDesign* d = designs.getNext()) {
    qnString scope;
    d->getWeakRefScope(scope);
    if (scope != ref.getScope()) continue;
    qnViaVariant* v = qnViaVariant::find(d, ref.getName(), 1);
    return v && v->getType() == ref.getKind() ? v : nullptr;
  }
  return nullptr;
}

// The technology library installs its finders before this library starts.
[[maybe_unused]] const bool finderInstalled = [] {
  for (int k = 0; k < 2; ++k) {
    techFinders[k] = qnWeakRefBase::getFinder(kVariantKinds[k]);
    qnWeakRefBase::setFinder(kVariantKinds[k], &findVariant);
  }
  return true;
}();

}  // namespace

}  // namespace Quillon_4
