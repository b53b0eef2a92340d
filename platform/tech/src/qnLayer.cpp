// Layers, derived-layer parameters and purposes.

#include "qnTechImpl.h"

#include <algorithm>

namespace Quillon_4 {

namespace {

// Creates, indexes, finds and destroys the layers, derived-layer parameters and purposes of a
// technology. New objects are handed to the technology through adopt(); layers and purposes are
// then entered in its maps by name and number, and their onDestroy() takes them out again. The
// sorted stack of physical layers is built on demand and serves the searches for a layer above or
// below. Code that changes which layers the stack holds, or their order or material, must raise
// layerEpoch, or those searches go on using the old stack.
constexpr qnUInt4 kNoLayer = 0xFFFFFFFFu;

void checkName(const qnString& name, const char* what) {
  if (name.isEmpty()) throw qnError(qncInvalidArgument, what);
}

}  // namespace

// --- indexes --------------------------------------------------------------------------------

void qnTechIndex::addLayer(qnLayer* layer) {
  // The keys are the layer's name and number as they stand now, so both must be set before this
  // call. emplace() keeps an entry that is already there, which is why add() refuses duplicates
  // first.
  qnTech::Impl& i = of(layer->getTech());
  i.layers.append(layer);
  i.layersByName.emplace(std::string(qnNameView(layer->name)), layer);
  i.layersByNumber.emplace(layer->number, layer);
  // Only physical layers can be in a stack, so other kinds leave the cached stacks valid.
  if (layer->getType() == qncPhysicalLayerType) ++layerEpoch;
}

void qnTechIndex::removeLayer(qnLayer* layer) {
  qnTech::Impl& i = of(layer->getTech());
  i.layers.remove(layer);
  auto byName = i.layersByName.find(qnNameView(layer->name));
  // The entry goes only if it points to this very layer; one that another layer holds under the
  // same name stays.
  if (byName != i.layersByName.end() && byName->second == layer) i.layersByName.erase(byName);
  auto byNumber = i.layersByNumber.find(layer->number);
  if (byNumber != i.layersByNumber.end() && byNumber->second == layer) i.layersByNumber.erase(byNumber);
  if (layer->getType() == qncPhysicalLayerType) ++layerEpoch;
}

void qnTechIndex::addPurpose(qnPurpose* purpose) {
  qnTech::Impl& i = of(purpose->getTech());
  i.purposes.append(purpose);
  i.purposesByName.emplace(std::string(qnNameView(purpose->name)), purpose);
  i.purposesByNumber.emplace(purpose->number, purpose);
}

void qnTechIndex::removePurpose(qnPurpose* purpose) {
  qnTech::Impl& i = of(purpose->getTech());
  i.purposes.remove(purpose);
  auto byName = i.purposesByName.find(qnNameView(purpose->name));
  if (byName != i.purposesByName.end() && byName->second == purpose) i.purposesByName.erase(byName);
  auto byNumber = i.purposesByNumber.find(purpose->number);
  if (byNumber != i.purposesByNumber.end() && byNumber->second == purpose) i.purposesByNumber.erase(byNumber);
}

// Gives the physical layers that have a mask number, from every technology in the graph of tech.
// The cached vector is rebuilt when either epoch has moved since it was built. The epochs are
// shared by all technologies, so a layer change in one makes the stacks of the others stale too.
// The reference is to the cache itself: a later rebuild changes what its holder sees.
const std::vector<qnPhysicalLayer*>& qnTechIndex::stack(const qnTech* tech) {
  qnTech::Impl& impl = of(tech);
  const std::vector<const qnTech*>& g = graph(tech);
  if (impl.stackGraphEpoch == graphEpoch && impl.stackLayerEpoch == layerEpoch) return impl.stack;
  impl.stack.clear();
  for (const qnTech* t : g) {
    qnIter<qnLayer> it(&of(t).layers);
    while (qnLayer* l = it.getNext()) {
      if (l->getType() != qncPhysicalLayerType) continue;
      auto* p = static_cast<qnPhysicalLayer*>(l);
      if (p->getMaskNumber() != qnPhysicalLayer::noMaskNumber) impl.stack.push_back(p);
    }
  }
  // Mask number decides, then layer number: layers 7 (mask 3), 9 (mask 1) and 2 (mask 3) end up as
  // 9, 2, 7. Layers of different technologies that tie on both keep the order of the graph.
  std::stable_sort(impl.stack.begin(), impl.stack.end(), [](const qnPhysicalLayer* a, const qnPhysicalLayer* b) {
    if (a->getMaskNumber() != b->getMaskNumber()) return a->getMaskNumber() < b->getMaskNumber();
    return a->getNumber() < b->getNumber();
  });
  // For each material, the stack positions of its layers. They are added in rising order, which
  // the binary searches in neighbour() rely on. A material outside 0 to qnMaterialCount - 1 gets
  // no list, and neighbour() scans the stack for it instead.
  for (std::vector<qnUInt4>& positions : impl.stackByMaterial) positions.clear();
  for (std::size_t i = 0; i < impl.stack.size(); ++i) {
    const int m = impl.stack[i]->getMaterial();
    if (m >= 0 && m < qnMaterialCount) impl.stackByMaterial[std::size_t(m)].push_back(qnUInt4(i));
  }
  // Stamped last: if the rebuild throws halfway, the old epochs stay and the next call builds
  // again.
  impl.stackGraphEpoch = graphEpoch;
  impl.stackLayerEpoch = layerEpoch;
  return impl.stack;
}

// --- layers ---------------------------------------------------------------------------------

template <class T>
T* qnLayer::add(qnTech* tech, T* raw, const qnString& name, qnUInt4 number) {
  // Takes ownership before the first check, so a refused name or number frees the new layer.
  std::unique_ptr<T> layer(raw);
  checkName(name, "a layer needs a name");
  qnTech::Impl& i = qnTechIndex::of(tech);
  // Both checks look only in the maps of this technology, not in those of its graph.
  if (i.layersByName.count(qnNameView(name))) qnTechIndex::nameTaken(tech, "layer", name);
  if (i.layersByNumber.count(number)) {
    qnString lib;
    tech->getLibName(qnNativeNS(), lib);
    throw qnTechError(qncLayerNumberTaken, number, static_cast<const char*>(lib));
  }
  layer->name = name;
  layer->number = number;
  T* made = tech->adopt(std::move(layer));
  // Comes after the name and number are set, because they are the keys of the index.
  qnTechIndex::addLayer(made);
  tech->setModified();
  return made;
}

qnLayer* qnLayer::find(const qnTech* tech, const qnString& name, int local) {
  // The lambda picks the map to search in each technology. Its auto& return matters: a plain auto
  // would copy the whole map.
  return qnTechIndex::findInGraph<qnLayer>(
      tech, local, qnNameView(name), [](const qnTech::Impl& i) -> auto& { return i.layersByName; });
}

qnLayer* qnLayer::find(const qnTech* tech, qnUInt4 number, int local) {
  return qnTechIndex::findInGraph<qnLayer>(
      tech, local, number, [](const qnTech::Impl& i) -> auto& { return i.layersByNumber; });
}

void qnLayer::setDensity(unsigned slot, qnValue* v) {
  checkWritable();
  qnValue::replace(densities[slot], v, this, this, slot, true);
  setModified();
}

// Only forgets the pointer, in every slot that holds it; the value itself is not dropped here.
void qnLayer::releaseValue(qnValue* v) {
  for (qnValue*& d : densities)
    if (d == v) d = nullptr;
}

// The layer leaves the index before the base class ends its part, while its technology, name and
// number can still be read.
void qnLayer::onDestroy() {
  for (qnValue*& d : densities) qnValue::drop(d);
  qnTechIndex::removeLayer(this);
  qnTechObject::onDestroy();
}

// The fields are set directly, without the setters, since addLayer() raises layerEpoch for the new
// layer anyway.
qnPhysicalLayer* qnPhysicalLayer::create(qnTech* tech, const qnString& name, qnUInt4 number, qnMaterial material,
                                         qnUInt4 maskNumber) {
  if (!tech) throw qnError(qncInvalidArgument, "no technology");
  qnTechIndex::checkWritable(tech);
  auto* layer = new qnPhysicalLayer(tech);
  layer->material = material;
  layer->maskNumber = maskNumber;
  return add(tech, layer, name, number);
}

// The kind is tested after the search: if the name leads to a layer of another kind, the result is
// null and the search does not go on.
qnPhysicalLayer* qnPhysicalLayer::find(const qnTech* tech, const qnString& name, int local) {
  qnLayer* l = qnLayer::find(tech, name, local);
  return l && l->getType() == qncPhysicalLayerType ? static_cast<qnPhysicalLayer*>(l) : nullptr;
}

qnPhysicalLayer* qnPhysicalLayer::find(const qnTech* tech, qnUInt4 number, int local) {
  qnLayer* l = qnLayer::find(tech, number, local);
  return l && l->getType() == qncPhysicalLayerType ? static_cast<qnPhysicalLayer*>(l) : nullptr;
}

void qnPhysicalLayer::setMaterial(qnMaterial m) {
  checkWritable();
  material = m;
  ++qnTechIndex::layerEpoch;  // the stack's positions by material
  setModified();
}

void qnPhysicalLayer::setMaskNumber(qnUInt4 n) {
  checkWritable();
  maskNumber = n;
  // A mask number decides both whether the layer is in the stack and where, so going to or from
  // noMaskNumber counts as a change as well.
  ++qnTechIndex::layerEpoch;
  setModified();
}

// Needs no new layerEpoch, as the stack does not depend on the grid; the same goes for the routing
// direction and the excluded layers.
void qnPhysicalLayer::setManufacturingGrid(int g) {
  checkWritable();
  grid = g;
  setModified();
}

void qnPhysicalLayer::setPrefRoutingDir(qnPrefRoutingDir d) {
  checkWritable();
  dir = d;
  setModified();
}

void qnPhysicalLayer::setExcludedLayers(const qnLayerNameArray& names) {
  checkWritable();
  excluded = names;
  setModified();
}

// Finds the nearest layer of material m in the stack of this layer's own technology; step is 1 for
// up and -1 for down. The result is null if there is none on that side.
qnPhysicalLayer* qnPhysicalLayer::neighbour(qnMaterial m, int step) const {
  // A layer without a mask number is not in the stack, so it has no neighbours.
  if (maskNumber == noMaskNumber) return nullptr;
  const std::vector<qnPhysicalLayer*>& stack = qnTechIndex::stack(getTech());
  // The stack is sorted by mask number, then layer number: binary searches
  // find the layer and its nearest neighbour of the material, so a walk of
  // the stack's neighbours stays linear whatever the materials.
  const auto below = [](const qnPhysicalLayer* a, const qnPhysicalLayer* b) {
    // Must order layers exactly as the sort in qnTechIndex::stack() does, or the binary search
    // misses.
    if (a->getMaskNumber() != b->getMaskNumber()) return a->getMaskNumber() < b->getMaskNumber();
    return a->getNumber() < b->getNumber();
  };
  const auto same = std::equal_range(stack.begin(), stack.end(), this, below);
  // Layers of other technologies in the graph can tie on mask and layer number, so the pointer
  // picks the right one.
  const auto self = std::find(same.first, same.second, this);
  if (self == same.second) return nullptr;
  const qnMaterialEnum wanted = m;
  if (wanted < 0 || wanted >= qnMaterialCount) {
    // The index is signed so that a step down from position 0 gives -1 and ends the loop.
    for (std::ptrdiff_t i = (self - stack.begin()) + step; i >= 0 && i < std::ptrdiff_t(stack.size()); i += step)
      if (stack[std::size_t(i)]->material == wanted) return stack[std::size_t(i)];
    return nullptr;
  }
  // The nearest position of the material past this layer's, on the side asked.
  const std::vector<qnUInt4>& positions = qnTechIndex::of(getTech()).stackByMaterial[std::size_t(wanted)];
  const auto at = qnUInt4(self - stack.begin());
  // Neither search returns the layer itself. With positions 1, 3 and 5 and this layer at 3,
  // upper_bound() gives 5 going up; going down, lower_bound() stops at 3 and the entry before it
  // is 1. From position 4, of another material, the answers are 5 and 3.
  if (step > 0) {
    const auto next = std::upper_bound(positions.begin(), positions.end(), at);
    return next == positions.end() ? nullptr : stack[*next];
  }
  const auto next = std::lower_bound(positions.begin(), positions.end(), at);
  return next == positions.begin() ? nullptr : stack[*(next - 1)];
}

qnPhysicalLayer* qnPhysicalLayer::getLayerAbove(qnMaterial m) const { return neighbour(m, 1); }

qnPhysicalLayer* qnPhysicalLayer::getLayerBelow(qnMaterial m) const { return neighbour(m, -1); }

// --- derived and sized layers -------------------------------------------------------------------

qnDerivedLayer* qnDerivedLayer::make(qnTech* tech, const qnString& name, qnUInt4 number, const qnLayer* l1,
                                     const qnLayer* l2, qnLayerOp operation, const qnDerivedLayerDef* d) {
  if (!tech) throw qnError(qncInvalidArgument, "no technology");
  qnTechIndex::checkWritable(tech);
  auto* layer = new qnDerivedLayer(tech);
  // Source layers are kept by number, not by pointer, and looked up again on each request. A null
  // source is stored as kNoLayer.
  layer->layer1 = l1 ? l1->getNumber() : kNoLayer;
  layer->layer2 = l2 ? l2->getNumber() : kNoLayer;
  layer->operation = operation;
  layer->def = const_cast<qnDerivedLayerDef*>(d);
  return add(tech, layer, name, number);
}

// Refuses the by-definition operation because this form passes no definition on to make().
qnDerivedLayer* qnDerivedLayer::create(qnTech* tech, const qnString& name, qnUInt4 number, const qnLayer* l1,
                                       const qnLayer* l2, qnLayerOp operation) {
  if (!operation.isValid() || operation == qncByDefinitionLayerOp)
    throw qnError(qncInvalidArgument, "a derived layer made by definition needs the definition");
  return make(tech, name, number, l1, l2, operation, nullptr);
}

// The whole list is checked before the layer is made, so a bad parameter leaves no layer behind
// and no parameter with a new owner.
qnDerivedLayer* qnDerivedLayer::create(qnTech* tech, const qnString& name, qnUInt4 number, const qnLayer* l1,
                                       const qnLayer* l2, const qnDerivedLayerDef* d,
                                       const qnDerivedLayerParamArray* list) {
  if (!d) throw qnError(qncInvalidArgument, "a derived layer made by definition needs the definition");
  if (list) {
    for (qnUInt4 i = 0; i < list->getNumElements(); ++i) {
      qnDerivedLayerParam* p = (*list)[i];
      if (!p || !p->isValid() || p->isOwned()) throw qnError(qncInvalidArgument, "a derived layer parameter is taken");
      if (p->getDatabase() != tech)
        throw qnError(qncForeignDatabase, "derived layer parameter", static_cast<const char*>(p->getDef()->getName()));
      // Compares with the earlier entries only. The isOwned() test cannot catch a repeat, since
      // owners are set after this loop.
      for (qnUInt4 j = 0; j < i; ++j)
        if ((*list)[j] == p) throw qnError(qncInvalidArgument, "a parameter is listed twice");
    }
  }
  qnDerivedLayer* layer = make(tech, name, number, l1, l2, qncByDefinitionLayerOp, d);
  if (list) {
    for (qnDerivedLayerParam* p : *list) {
      p->owner = layer;
      // The size before the push is the index the parameter gets: 0 for the first, 1 for the
      // second.
      p->position = qnUInt4(layer->params.size());
      layer->params.push_back(p);
    }
  }
  return layer;
}

qnLayer* qnDerivedLayer::getLayer1() const { return layer1 == kNoLayer ? nullptr : qnLayer::find(getTech(), layer1); }

qnLayer* qnDerivedLayer::getLayer2() const { return layer2 == kNoLayer ? nullptr : qnLayer::find(getTech(), layer2); }

void qnDerivedLayer::getParams(qnDerivedLayerParamArray& out) const {
  out = qnDerivedLayerParamArray();
  for (qnDerivedLayerParam* p : params) out.append(p);
}

void qnDerivedLayer::onDestroy() {
  // Works on a copy with the member list emptied and each owner cleared, so a parameter being
  // destroyed does not try to leave the list that is being walked.
  const std::vector<qnDerivedLayerParam*> list = params;
  params.clear();
  for (qnDerivedLayerParam* p : list) {
    p->owner = nullptr;
    p->destroy();
  }
  qnLayer::onDestroy();
}

qnSizedLayer* qnSizedLayer::create(qnTech* tech, const qnString& name, qnUInt4 number, const qnLayer* l,
                                   qnSizedLayerOp operation, int value) {
  if (!tech) throw qnError(qncInvalidArgument, "no technology");
  qnTechIndex::checkWritable(tech);
  auto* layer = new qnSizedLayer(tech);
  layer->layer = l ? l->getNumber() : kNoLayer;
  layer->operation = operation;
  layer->value = value;
  return add(tech, layer, name, number);
}

qnLayer* qnSizedLayer::getLayer() const { return layer == kNoLayer ? nullptr : qnLayer::find(getTech(), layer); }

// --- derived-layer parameters ---------------------------------------------------------------

qnDerivedLayerParam* qnDerivedLayerParam::create(const qnDerivedLayerParamDef* def, qnValue* value) {
  if (!def) throw qnError(qncInvalidArgument, "a parameter needs a definition");
  if (!value || !value->isValid()) throw qnError(qncInvalidArgument, "a parameter needs a value");
  if (value->isOwned()) throw qnError(qncInvalidArgument, "the value has a holder already");
  // The technology is not an argument: the parameter goes to the one its value belongs to.
  qnTech* tech = qnTechIndex::techOf(value);
  qnTechIndex::checkWritable(tech);
  auto* p = tech->adopt(std::unique_ptr<qnDerivedLayerParam>(new qnDerivedLayerParam(tech)));
  p->def = const_cast<qnDerivedLayerParamDef*>(def);
  p->value = value;
  value->attach(p, p, 0, tech);
  tech->setModified();
  return p;
}

void qnDerivedLayerParam::setValue(qnValue* v) {
  checkWritable();
  qnValue::replace(value, v, this, this, 0);
  setModified();
}

void qnDerivedLayerParam::releaseValue(qnValue* v) {
  if (value == v) value = nullptr;
}

void qnDerivedLayerParam::onDestroy() {
  // Applies when the parameter is destroyed by itself. When its layer is destroyed, the owner is
  // already null here.
  if (owner) qnParamList::leave(owner->params, this);
  qnValue::drop(value);
  qnTechObject::onDestroy();
}

// --- purposes -------------------------------------------------------------------------------

qnPurpose* qnPurpose::create(qnTech* tech, const qnString& name, qnUInt4 number, qnPurposeType type) {
  if (!tech) throw qnError(qncInvalidArgument, "no technology");
  qnTechIndex::checkWritable(tech);
  checkName(name, "a purpose needs a name");
  qnTech::Impl& i = qnTechIndex::of(tech);
  if (i.purposesByName.count(qnNameView(name))) qnTechIndex::nameTaken(tech, "purpose", name);
  if (i.purposesByNumber.count(number)) {
    // nameTaken() is given text, so the number is written out first.
    qnString text;
    text.format("%u", number);
    qnTechIndex::nameTaken(tech, "purpose number", text);
  }
  auto* p = tech->adopt(std::unique_ptr<qnPurpose>(new qnPurpose(tech)));
  p->name = name;
  p->number = number;
  p->type = type;
  // The index reads the name and number, so this follows their assignment.
  qnTechIndex::addPurpose(p);
  tech->setModified();
  return p;
}

qnPurpose* qnPurpose::find(const qnTech* tech, const qnString& name, int local) {
  return qnTechIndex::findInGraph<qnPurpose>(
      tech, local, qnNameView(name), [](const qnTech::Impl& i) -> auto& { return i.purposesByName; });
}

qnPurpose* qnPurpose::find(const qnTech* tech, qnUInt4 number, int local) {
  return qnTechIndex::findInGraph<qnPurpose>(
      tech, local, number, [](const qnTech::Impl& i) -> auto& { return i.purposesByNumber; });
}

void qnPurpose::onDestroy() {
  qnTechIndex::removePurpose(this);
  qnTechObject::onDestroy();
}

}  // namespace Quillon_4
