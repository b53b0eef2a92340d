// Conflicts between the technologies of a graph. Each kind of conflict is a
// hash join: the objects of every technology, in graph order, are grouped by
// their key (a name, a number, a layer pair, a definition name with
// parameters), and a group that spans two or more technologies and clashes
// is one report. Everything is found first and told afterwards, so what an
// observer does cannot change what the others hear.

#include "qnTechImpl.h"

#include <cstring>
#include <functional>
#include <set>
#include <string_view>

namespace Quillon_4 {

namespace {

using Observer = qnVersionedObserver<qnTech, 2u>;
using Objects = qnArray<qnObject*>;

// Groups objects by key in two parts: a hash index from the key to a position, and a vector of
// groups in the order their first objects came. detect fills the joins technology by technology,
// then calls collect on each, so reports follow graph order and not hash order. The string and
// parameter keys used here are views or pointers into the objects, so those objects must stay
// unchanged until the join is done with.
template <class Key, class Hash = std::hash<Key>, class Equal = std::equal_to<Key>>
class Join {
 public:
  void reserve(std::size_t n) {
    // The counts passed in are upper bounds on the number of distinct keys, which spares rehashing
    // and regrowing while objects are added.
    index.reserve(n);
    groups.reserve(n);
  }
  void add(const Key& key, qnObject* object, const qnTech* tech) {
    // The value offered is the position the next group will take, so index and vector stay in
    // step: the third distinct key gets 2, and its group is pushed as groups[2]. For a known key
    // try_emplace leaves the old position alone.
    auto [it, made] = index.try_emplace(key, groups.size());
    if (made) {
      groups.push_back(Group{object, tech, false, Objects()});
      return;
    }
    // Most keys have one object: only a second one makes a list.
    Group& g = groups[it->second];
    // Comparing with the first object's technology is enough: if two objects of a group belong to
    // different technologies, at least one of them differs from the first.
    if (g.tech != tech) g.severalTechs = true;
    g.others.append(object);
  }
  // The groups of two or more technologies whose objects clash, in the
  // graph order of their first objects.
  template <class Clash>
  void collect(qnTechConflictTypeEnum type, Clash clash, std::vector<std::pair<qnTechConflictTypeEnum, Objects>>& out) {
    for (Group& g : groups) {
      // Repeats of a key inside a single technology are no conflict between technologies, so such
      // a group is dropped before its list is built.
      if (!g.severalTechs) continue;
      Objects objects(g.others.getNumElements() + 1);
      objects.append(g.first);
      for (qnObject* o : g.others) objects.append(o);
      // The clash test sees the whole group, the first object included. The array is moved into
      // the report, because it is not needed here again.
      if (clash(objects)) out.emplace_back(type, std::move(objects));
    }
  }

 private:
  struct Group {
    qnObject* first;
    const qnTech* tech;  // of the first object
    bool severalTechs;
    Objects others;
  };
  std::unordered_map<Key, std::size_t, Hash, Equal> index;
  std::vector<Group> groups;
};

std::string_view view(const qnString& s) { return qnNameView(s); }

// Whether the objects of a group differ in what `of` gives.
template <class T, class F>
bool differ(const Objects& objects, F of) {
  // Needs a group that is not empty, which collect guarantees by passing two or more objects. The
  // cast to T is unchecked, so each join must hold objects of the type named in its clash test.
  const auto first = of(static_cast<const T*>(objects[0]));
  // One value that differs from the first settles it. Values 10, 10, 11 stop at the third object;
  // values that all equal the first also equal one another.
  for (qnUInt4 i = 1; i < objects.getNumElements(); ++i)
    if (!(of(static_cast<const T*>(objects[i])) == first)) return true;
  return false;
}

// For kinds of objects where sharing a key across technologies is already the conflict, whatever
// else the objects hold.
auto always = [](const Objects&) { return true; };

// The order of the two layers counts: the same operation on layers 1, 2 and on layers 2, 1 makes
// two different keys.
struct DerivedKey {
  qnUInt4 operation, layer1, layer2;
  bool operator==(const DerivedKey& o) const {
    return operation == o.operation && layer1 == o.layer1 && layer2 == o.layer2;
  }
};
struct DerivedKeyHash {
  std::size_t operator()(const DerivedKey& k) const {
    // The pair key puts layer1 in the upper 32 bits, so layers 1 and 2 give 0x100000002. Keys that
    // still hash alike are told apart by operator==.
    return std::hash<qnUInt8>()(qnLayerPairKey(k.layer1, k.layer2)) * 31 + k.operation;
  }
};

// A via definition's name and a variant's parameters.
template <class Params>
struct VariantKey {
  std::string_view defName;
  const Params* params;
  // Compares the parameters themselves, not their addresses, since equal variants of two
  // technologies each hold their own copy. The hash must follow the same rule, so it reads through
  // the pointer as well.
  bool operator==(const VariantKey& o) const { return defName == o.defName && *params == *o.params; }
};

std::size_t hashParams(const qnViaParam& p) { return p.hash(); }

// Equal arrays must hash alike, so this reads the name, type and value of every parameter in array
// order. Distinct arrays may collide; the key's operator== decides then.
std::size_t hashParams(const qnParamArray& params) {
  std::size_t h = params.getNumElements();
  // Each step depends on the result so far, so the same parameters in another order usually give
  // another hash.
  auto mix = [&h](std::size_t v) { h = (h ^ v) * 0x100000001B3ull; };
  for (const qnParam& p : params) {
    mix(std::hash<std::string_view>()(view(p.getName())));
    // Mixing in the type keeps an integer 1 and a boolean true apart, although both leave 1 in
    // bits.
    mix(qnParamTypeEnum(p.getType()));
    std::uint64_t bits = 0;
    switch (qnParamTypeEnum(p.getType())) {
      case qncIntParamType:
        // Going through 32 bits avoids sign extension: -1 becomes 0xFFFFFFFF with the upper half
        // of bits zero.
        bits = std::uint32_t(p.getIntVal());
        break;
      // 0 and -0 are equal parameters: they hash alike.
      case qncFloatParamType: {
        const float f = p.getFloatVal() == 0 ? 0.0f : p.getFloatVal();
        std::uint32_t b;
        // Copies the bit pattern instead of converting the number, so 0.25 and 0.75 do not both
        // turn into 0.
        std::memcpy(&b, &f, sizeof b);
        bits = b;
        break;
      }
      case qncDoubleParamType: {
        const double d = p.getDoubleVal() == 0 ? 0.0 : p.getDoubleVal();
        std::memcpy(&bits, &d, sizeof bits);
        break;
      }
      case qncBooleanParamType:
        bits = p.getBooleanVal();
        break;
      case qncTimeParamType:
        bits = std::uint64_t(p.getTimeVal());
        break;
      case qncStringParamType:
      case qncAppValueParamType:
        bits = std::hash<std::string_view>()(view(p.getStringVal())) + p.getAppValSize();
        break;
    }
    mix(std::hash<std::uint64_t>()(bits));
  }
  return h;
}

template <class Params>
struct VariantKeyHash {
  std::size_t operator()(const VariantKey<Params>& k) const {
    // The multiplication binds tighter than the exclusive or: the name's hash is spread first,
    // then combined with the hash of the parameters.
    return std::hash<std::string_view>()(k.defName) * 0x9E3779B97F4A7C15ull ^ hashParams(*k.params);
  }
};

// The operation of a derived layer, a definition counting as its operation.
qnUInt4 operationOf(const qnDerivedLayer* l) {
  return l->getDef() ? l->getDef()->getNumber() : qnUInt4(qnLayerOpEnum(l->getOperation()));
}

template <class F>
void forEachOf(const qnObjectList& list, F f) {
  qnBaseIter it(&list);
  while (qnObject* o = it.getNext()) f(o);
}

// The technologies of the graph that set an attribute, in graph order, when
// they set it differently.
template <class Has, class Value>
qnTechArray attributeClash(const std::vector<const qnTech*>& graph, Has has, Value value) {
  // Collects everyone who sets the attribute, not just those who disagree. With 10, unset, 20, 10
  // over four technologies the result holds the first, third and fourth; with 10, unset, 10 it is
  // empty, which detect reads as no conflict.
  qnTechArray setters;
  bool clash = false;
  for (const qnTech* t : graph) {
    if (!has(t)) continue;
    // The test for empty comes first because setters[0] exists only after one technology was
    // appended. The value is asked for only after has(t) agreed.
    if (!setters.isEmpty() && !(value(t) == value(setters[0]))) clash = true;
    setters.append(const_cast<qnTech*>(t));
  }
  return clash ? setters : qnTechArray();
}

// Returns an owned string: a view would point into the local qnString, which is gone when the
// function returns.
std::string familyOf(const qnTech* t) {
  qnString family;
  t->getProcessFamily(family, 1);
  return std::string(view(family));
}

}  // namespace

void qnTechConflicts::detect(qnTech* tech) {
  qnObserverRegistry& registry = Observer::getRegistry();
  // Without observers nobody would hear the result, so the whole comparison is skipped.
  if (registry.getObservers().empty()) return;
  // This is a copy on purpose of the list type: qnTechIndex::graph returns a reference to a cached
  // vector, which is cleared and refilled when the graph is asked for after a change of
  // references.
  const std::vector<const qnTech*> graph = qnTechIndex::graph(tech);
  if (graph.size() < 2) return;

  // --- objects, by type number ---------------------------------------------------------------
  Join<std::string_view> layerNames, siteNames, viaDefNames, analysisNames, constraintNames, groupNames, variantNames;
  Join<qnUInt4> layerNumbers, purposeNumbers;
  Join<std::string_view> purposeNames;
  Join<DerivedKey, DerivedKeyHash> derived;
  Join<qnUInt8> specs;
  Join<VariantKey<qnViaParam>, VariantKeyHash<qnViaParam>> stdVariants;
  Join<VariantKey<qnParamArray>, VariantKeyHash<qnParamArray>> customVariants;
  std::size_t layers = 0, purposes = 0, variants = 0, viaDefs = 0, specCount = 0;
  // A first pass only adds up the list sizes, so that the larger joins can be reserved before the
  // second pass fills them.
  for (const qnTech* t : graph) {
    const qnTech::Impl& i = qnTechIndex::of(t);
    layers += i.layers.getCount();
    purposes += i.purposes.getCount();
    viaDefs += i.viaDefs.getCount();
    specCount += i.viaSpecs.getCount();
    variants += t->getViaVariantList().getCount();
  }
  layerNames.reserve(layers);
  layerNumbers.reserve(layers);
  purposeNames.reserve(purposes);
  purposeNumbers.reserve(purposes);
  viaDefNames.reserve(viaDefs);
  specs.reserve(specCount);
  variantNames.reserve(variants);
  stdVariants.reserve(variants);
  for (const qnTech* t : graph) {
    const qnTech::Impl& i = qnTechIndex::of(t);
    // One layer enters the name join and the number join, and a derived layer a third one, so the
    // same two layers can appear in more than one report.
    forEachOf(i.layers, [&](qnObject* o) {
      auto* l = static_cast<qnLayer*>(o);
      layerNames.add(view(l->getName()), l, t);
      layerNumbers.add(l->getNumber(), l, t);
      if (l->getType() == qncDerivedLayerType) {
        auto* d = static_cast<qnDerivedLayer*>(l);
        derived.add(DerivedKey{operationOf(d), d->getLayer1Num(), d->getLayer2Num()}, d, t);
      }
    });
    forEachOf(i.purposes, [&](qnObject* o) {
      auto* p = static_cast<qnPurpose*>(o);
      purposeNames.add(view(p->getName()), p, t);
      purposeNumbers.add(p->getNumber(), p, t);
    });
    forEachOf(i.sites, [&](qnObject* o) { siteNames.add(view(static_cast<qnSiteDef*>(o)->getName()), o, t); });
    forEachOf(i.viaDefs, [&](qnObject* o) { viaDefNames.add(view(static_cast<qnViaDef*>(o)->getName()), o, t); });
    forEachOf(i.viaSpecs, [&](qnObject* o) {
      auto* s = static_cast<qnViaSpec*>(o);
      // The pair is ordered, so a specification for layers 1, 2 does not meet one for layers 2, 1.
      specs.add(qnLayerPairKey(s->getLayer1Num(), s->getLayer2Num()), s, t);
    });
    forEachOf(i.analysisLibs,
              [&](qnObject* o) { analysisNames.add(view(static_cast<qnAnalysisLib*>(o)->getName()), o, t); });
    // Constraints are found by walking all objects of the technology and filtering by type, unlike
    // the kinds above, which have lists of their own.
    t->forEachObject([&](qnObject* o) {
      if (!qnIsConstraintType(o->getType())) return;
      const qnString& name = static_cast<qnConstraint*>(o)->getName();
      // Unnamed constraints would all share the empty key and be reported against each other.
      if (!name.isEmpty()) constraintNames.add(view(name), o, t);
    });
    // Named top-level groups only: reserved groups are attached to the
    // technology, and every technology has them.
    forEachOf(t->getOwnGroupList(), [&](qnObject* o) {
      auto* g = static_cast<qnConstraintGroup*>(o);
      if (!g->isAttached()) groupNames.add(view(g->getName()), g, t);
    });
    forEachOf(t->getViaVariantList(), [&](qnObject* o) {
      auto* v = static_cast<qnViaVariant*>(o);
      // A variant is joined twice: here by its own name, and below by its via definition's name
      // plus parameters. The two joins catch opposite mistakes, one name used twice and one
      // variant under two names.
      variantNames.add(view(v->getName()), v, t);
      if (v->getType() == qncStdViaVariantType)
        stdVariants.add({view(v->getViaDefName()), &static_cast<qnStdViaVariant*>(v)->getParams()}, v, t);
      else
        customVariants.add({view(v->getViaDefName()), &static_cast<qnCustomViaVariant*>(v)->getParams()}, v, t);
    });
  }
  auto number = [](const qnLayer* l) { return l->getNumber(); };
  auto name = [](const auto* o) { return view(o->getName()); };
  std::vector<std::pair<qnTechConflictTypeEnum, Objects>> found;
  // Objects are grouped by one property and tested on the other. A layer "M1" numbered 10 in one
  // technology and 11 in another clashes here; 10 in both does not.
  layerNames.collect(qncLayerNumberTechConflictType, [&](const Objects& g) { return differ<qnLayer>(g, number); },
                     found);
  layerNumbers.collect(qncLayerNameTechConflictType, [&](const Objects& g) { return differ<qnLayer>(g, name); },
                       found);
  derived.collect(
      qncDerivedLayerTechConflictType,
      [&](const Objects& g) {
        // Grouped by operation and source layers, so a difference in either name or number makes
        // the clash.
        return differ<qnLayer>(g, [](const qnLayer* l) { return std::make_pair(view(l->getName()), l->getNumber()); });
      },
      found);
  purposeNames.collect(
      qncPurposeNumberTechConflictType,
      [&](const Objects& g) { return differ<qnPurpose>(g, [](const qnPurpose* p) { return p->getNumber(); }); },
      found);
  purposeNumbers.collect(qncPurposeNameTechConflictType, [&](const Objects& g) { return differ<qnPurpose>(g, name); },
                         found);
  siteNames.collect(qncSiteDefinitionTechConflictType, always, found);
  viaDefNames.collect(qncViaDefinitionTechConflictType, always, found);
  specs.collect(qncViaSpecificationTechConflictType, always, found);
  analysisNames.collect(qncAnalysisLibTechConflictType, always, found);
  constraintNames.collect(qncConstraintTechConflictType, always, found);
  groupNames.collect(qncConstraintGroupTechConflictType, always, found);
  variantNames.collect(qncViaVariantNameTechConflictType, always, found);
  // Equal parameters under different names.
  auto differentNames = [&](const Objects& g) { return differ<qnViaVariant>(g, name); };
  stdVariants.collect(qncStandardViaVariantTechConflictType, differentNames, found);
  customVariants.collect(qncCustomViaVariantTechConflictType, differentNames, found);

  // --- attributes ------------------------------------------------------------------------------
  std::set<qnUInt4> dbuViews, unitViews;
  for (const qnTech* t : graph) {
    for (const auto& [vt, n] : qnTechIndex::of(t).dbuPerUU) dbuViews.insert(vt);
    for (const auto& [vt, u] : qnTechIndex::of(t).userUnits) unitViews.insert(vt);
  }
  const qnTechArray clearance = attributeClash(
      graph, [](const qnTech* t) { return t->isClearanceMeasureSet(1); },
      [](const qnTech* t) { return qnClearanceMeasureEnum(t->getClearanceMeasure(1)); });
  const qnTechArray grid = attributeClash(
      graph, [](const qnTech* t) { return t->isDefaultManufacturingGridSet(1); },
      [](const qnTech* t) { return t->getDefaultManufacturingGrid(1); });
  const qnTechArray gate = attributeClash(
      graph, [](const qnTech* t) { return t->isGateGroundedSet(1); },
      [](const qnTech* t) { return t->isGateGrounded(1); });
  std::vector<std::pair<const qnViewType*, qnTechArray>> dbu, units;
  for (qnUInt4 n : dbuViews) {
    const qnViewType* vt = qnViewType::get(qnReservedViewType(int(n)));
    // A number for which get gives no view type, or one with a different number, is passed over.
    if (!vt || vt->getNumber() != n) continue;
    // Each view type is compared on its own, so a technology that sets a value just for another
    // view type is not among the setters. Entries without a clash stay in the list with an empty
    // array and are skipped when reporting.
    dbu.emplace_back(vt, attributeClash(
                             graph, [vt](const qnTech* t) { return t->isDBUPerUUSet(vt, 1); },
                             [vt](const qnTech* t) { return t->getDBUPerUU(vt, 1); }));
  }
  for (qnUInt4 n : unitViews) {
    const qnViewType* vt = qnViewType::get(qnReservedViewType(int(n)));
    if (!vt || vt->getNumber() != n) continue;
    units.emplace_back(vt, attributeClash(
                               graph, [vt](const qnTech* t) { return t->isUserUnitsSet(vt, 1); },
                               [vt](const qnTech* t) { return qnUserUnitsEnum(t->getUserUnits(vt, 1)); }));
  }
  const qnTechArray family = attributeClash(
      graph, [](const qnTech* t) { return t->isProcessFamilySet(1); },
      [](const qnTech* t) { return familyOf(t); });

  // --- excluded layers ------------------------------------------------------------------------
  struct Excluded {
    qnTech* tech;
    qnPhysicalLayer* layer;
    qnLayer* other;
  };
  std::vector<Excluded> excluded;
  for (const qnTech* t : graph) {
    forEachOf(qnTechIndex::of(t).layers, [&](qnObject* o) {
      if (o->getType() != qncPhysicalLayerType) return;
      auto* l = static_cast<qnPhysicalLayer*>(o);
      if (!l->hasExcludedLayers()) return;
      qnLayerNameArray names;
      l->getExcludedLayers(names);
      // Every excluded name is looked up in each other technology of the graph, not in the layer's
      // own. If two others have a layer of that name, two entries result.
      for (const qnString& n : names)
        for (const qnTech* other : graph)
          if (other != t)
            if (qnLayer* x = qnLayer::find(other, n, 1)) excluded.push_back({const_cast<qnTech*>(t), l, x});
    });
  }

  // --- reports ---------------------------------------------------------------------------------
  for (const auto& report : found)
    registry.notify<Observer>("onConflict", tech,
                              [&](Observer* o) { o->onConflict(tech, report.first, report.second); });
  // The member pointer picks the observer method while the text names the same event for the
  // registry. An empty array means no clash, so nothing is sent.
  auto tell = [&](const char* what, const qnTechArray& techs, void (Observer::*f)(const qnTechArray&)) {
    if (!techs.isEmpty()) registry.notify<Observer>(what, tech, [&](Observer* o) { (o->*f)(techs); });
  };
  tell("onClearanceMeasureConflict", clearance, &Observer::onClearanceMeasureConflict);
  tell("onDefaultManufacturingGridConflict", grid, &Observer::onDefaultManufacturingGridConflict);
  tell("onGateGroundedConflict", gate, &Observer::onGateGroundedConflict);
  for (const auto& entry : dbu)
    if (!entry.second.isEmpty())
      registry.notify<Observer>("onDBUPerUUConflict", tech,
                                [&](Observer* o) { o->onDBUPerUUConflict(entry.second, entry.first); });
  for (const auto& entry : units)
    if (!entry.second.isEmpty())
      registry.notify<Observer>("onUserUnitsConflict", tech,
                                [&](Observer* o) { o->onUserUnitsConflict(entry.second, entry.first); });
  tell("onProcessFamilyConflict", family, &Observer::onProcessFamilyConflict);
  for (const Excluded& e : excluded)
    registry.notify<Observer>("onExcludedLayerConflict", tech,
                              [&](Observer* o) { o->onExcludedLayerConflict(e.tech, e.layer, e.other); });
}

}  // namespace Quillon_4
