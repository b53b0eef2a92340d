// Internals of libqnTech shared by its sources: the technology's state, the
// per-technology indexes, the graph and the traversal of constraint groups.
#pragma once

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "qnBase/qnArchive.h"
#include "qnBase/qnException.h"
#include "qnTech.h"

namespace Quillon_4 {

// Text of a name in the native space.
qnString qnNativeText(const qnScalarName& name);

// The open library of that name, else the one the top-level definitions list
// defines; null when neither has it or its directory is gone.
qnLib* qnFindLibrary(const qnScalarName& name);

// The name of a group attached to an object: the foundry and default groups
// have reserved names, the others are named after their definition.
const char* qnAttachedGroupName(const qnConstraintGroupDef* def);

// Objects rebuilt on load rather than saved (headers): nothing is attached to them.
bool qnIsDerivedObject(const qnObject* object);

inline constexpr int qnMaterialCount = int(std::size(qnMaterialNames));

struct qnTech::Impl {
  // Attributes; unset ones are absent.
  std::map<qnUInt4, qnUInt4> dbuPerUU;  // by view type number
  std::map<qnUInt4, qnUserUnitsEnum> userUnits;
  bool clearanceSet = false;
  qnClearanceMeasureEnum clearance = qncEuclideanClearanceMeasure;
  bool gridSet = false;
  qnUInt4 grid = 0;
  bool gateSet = false;
  bool gate = false;
  bool familySet = false;
  qnString family;

  // References in order, and the headers of the technologies that reference
  // this one.
  qnObjectList refHeaders;
  qnObjectList usedIn;

  // Objects by name and number, each list in creation order.
  qnObjectList layers;
  qnNameIndex<qnLayer*> layersByName;
  std::unordered_map<qnUInt4, qnLayer*> layersByNumber;
  qnObjectList purposes;
  qnNameIndex<qnPurpose*> purposesByName;
  std::unordered_map<qnUInt4, qnPurpose*> purposesByNumber;
  qnObjectList sites;
  qnNameIndex<qnSiteDef*> sitesByName;
  qnObjectList analysisLibs;
  qnNameIndex<qnAnalysisLib*> analysisLibsByName;
  qnObjectList viaDefs;
  qnNameIndex<qnViaDef*> viaDefsByName;
  qnObjectList viaSpecs;
  std::unordered_map<qnUInt8, qnViaSpec*> viaSpecsByPair;  // qnLayerPairKey

  // The library's native name, recorded by weak references (made once).
  qnString scope;

  qnConstraintGroup* foundry = nullptr;

  // The graph and the layer stack, rebuilt when an epoch moved.
  std::vector<const qnTech*> graph;
  qnUInt8 graphEpoch = 0;
  std::vector<qnPhysicalLayer*> stack;
  // The stack positions of each material in stack order, so that the nearest
  // layer of a material is a binary search, not a walk of the stack.
  std::array<std::vector<qnUInt4>, qnMaterialCount> stackByMaterial;
  qnUInt8 stackGraphEpoch = 0;
  qnUInt8 stackLayerEpoch = 0;
};

// Process-wide bookkeeping of the technologies and their indexes.
struct qnTechIndex {
  // Moves when any graph changes (references set, bound, dropped).
  static qnUInt8 graphEpoch;
  // Moves when a physical layer is made, destroyed or gets another mask number.
  static qnUInt8 layerEpoch;

  static qnTech::Impl& of(const qnTech* tech) { return *tech->impl; }
  static const std::vector<const qnTech*>& graph(const qnTech* tech);
  // The first object of a key in one index of each technology of the graph
  // (the technology's own only when `local`).
  template <class T, class Key, class Index>
  static T* findInGraph(const qnTech* tech, int local, const Key& key, Index index) {
    if (!tech) return nullptr;
    for (const qnTech* t : graph(tech)) {
      const auto& map = index(of(t));
      auto it = map.find(key);
      if (it != map.end()) return it->second;
      if (local) break;
    }
    return nullptr;
  }
  // The technology of an object of a technology; qnError 101 for null.
  static qnTech* techOf(const qnObject* object);
  // Refuses changes while open 'r' (3001).
  static void checkWritable(const qnTech* tech) { tech->qnDMDatabase::checkWritable(); }
  [[noreturn]] static void nameTaken(const qnTech* tech, const char* kind, const qnString& name);

  static void addLayer(qnLayer* layer);
  static void removeLayer(qnLayer* layer);
  static void addPurpose(qnPurpose* purpose);
  static void removePurpose(qnPurpose* purpose);
  static void addSite(qnSiteDef* site);
  static void removeSite(qnSiteDef* site);
  static void addAnalysisLib(qnAnalysisLib* lib);
  static void removeAnalysisLib(qnAnalysisLib* lib);

  // The stack of physical layers with a mask number over the graph.
  static const std::vector<qnPhysicalLayer*>& stack(const qnTech* tech);

  // References: bind one (the technology is held open until released).
  static void bindRef(qnTech* tech, const qnScalarName& libName, qnTech* ref);
  static void releaseRefs(qnTech* tech);
  // A reference's header lets its technology go (once).
  static void release(qnTechHeader* header);
  // After a technology was emptied in place: the headers of the open
  // technologies that still reference it.
  static void rebuildUsedIn(qnTech* tech);
  static qnTechHeader* makeHeader(qnTech* owner, const qnScalarName& libName, qnTech* ref, bool usedIn);

  // Makes the foundry rules when missing; they exist in every mode.
  static qnConstraintGroup* foundry(const qnTech* tech);

  // The open technology whose library has this native name (no library is
  // opened, no attachment followed); null when there is none.
  static qnTech* findOpen(const qnString& libName);
};

// The via indexes of technologies and of the owners of via variants, and the
// finders that bind weak references to vias again.
struct qnViaIndex {
  static void addDef(qnViaDef* def);
  static void removeDef(qnViaDef* def);
  static void addSpec(qnViaSpec* spec);
  static void removeSpec(qnViaSpec* spec);
  static void addVariant(qnViaVariant* variant);
  static void removeVariant(qnViaVariant* variant);
  // The key of a standard variant in its owner's parameter index.
  static std::size_t paramKey(const qnString& defName, const qnViaParam& params);
  static qnViaDef* findDef(const qnTech* tech, const qnString& name);
  static qnViaVariant* findVariant(const qnConstraintDatabase* db, const qnString& name);
  [[noreturn]] static void nameTaken(const qnConstraintDatabase* db, const char* kind, const qnString& name);
  static const std::unordered_multimap<std::size_t, qnStdViaVariant*>& stdVariants(const qnConstraintDatabase* db) {
    return db->stdViaVariantsByParams;
  }

  // The owner's database, then (local 0) the graph of its look-up
  // technology; f returns true to stop.
  template <class F>
  static void forEachOwner(const qnObject* owner, int local, F f) {
    const qnConstraintDatabase* db = qnConstraintDatabase::of(owner);
    if (!db) return;
    const qnTech* tech = db->getLookupTech();
    if (static_cast<const qnConstraintDatabase*>(tech) != db) {
      if (f(db) || local) return;
    }
    if (!tech) return;
    for (const qnTech* t : qnTechIndex::graph(tech)) {
      if (f(static_cast<const qnConstraintDatabase*>(t))) return;
      if (local) return;
    }
  }
};

// Compares the technologies of a tech's graph and tells the observers.
struct qnTechConflicts {
  static void detect(qnTech* tech);
};

// Ordered parameter lists whose members know their position.
struct qnParamList {
  template <class P>
  static void leave(std::vector<P*>& list, P* p) {
    list.erase(list.begin() + p->position);
    for (std::size_t i = p->position; i < list.size(); ++i) list[i]->position = qnUInt4(i);
    p->owner = nullptr;
  }
};

// A computed collection: the members of several lists.
template <class T, class Owner>
qnCollection<T, Owner> qnComputedCollection(const std::shared_ptr<qnObjectList>& list) {
  return qnCollection<T, Owner>(std::shared_ptr<const qnObjectList>(list));
}

// Walks the groups of a traversal and the constraints they index.
struct qnConstraintTraversal {
  // Every group of the traversal of `group`, in order.
  static void groups(const qnConstraintGroup* group, std::vector<const qnConstraintGroup*>& out);
  // Which constraints of a group: those of a definition (all, or on one
  // layer key), or every constraint when the definition is null.
  struct Select {
    const qnConstraintDef* def;
    bool all;
    qnUInt8 layers;
  };
  // Calls f(constraint) for each selected constraint of the traversal, each
  // once, until f returns true.
  template <class F>
  static void forEach(const qnConstraintGroup* group, const Select& select, F f);
  // The first constraint of the hardness asked for, else the first other.
  static qnConstraint* find(const qnConstraintGroup* group, const Select& select, int hard);
  static qnConstraintInGroupCollection collect(const qnConstraintGroup* group, const Select& select);
  // Whether `target` is reachable from `from` through member groups.
  static bool reaches(const qnConstraintGroup* from, const qnConstraintGroup* target);
  static qnUInt8 nextMark();
};

inline qnUInt8 qnLayerPairKey(qnUInt4 layer1, qnUInt4 layer2) { return (qnUInt8(layer1) << 32) | layer2; }

// Persistence of the technology's objects.
struct qnTechArchive {
  // Registers the field tables of every class of the library (once).
  static void registerClasses();
  // Which objects a technology writes.
  static bool keep(const qnObject& object);
  static void writeDefinitions(qnArchiveWriter& out, const qnDatabase& db);
  static void readDefinitions(const qnArchiveReader& in, qnArchiveCursor& c);
  // After every record was read: the constraint system's links (technologies
  // and designs), then a technology's own indexes, each object checked.
  static void linkConstraints(const qnArchiveReader& in, qnConstraintDatabase* db);
  static void link(const qnArchiveReader& in, qnTech* tech);
  // Parameters of each owner in their saved order.
  template <class Owner>
  static void order(const qnArchiveReader& in, std::vector<Owner*>& owners, const char* reason) {
    for (Owner* o : owners) {
      auto& list = o->params;
      std::sort(list.begin(), list.end(), [](auto* a, auto* b) { return a->position < b->position; });
      for (std::size_t k = 0; k < list.size(); ++k)
        if (list[k]->position != k) in.damaged(reason);
    }
  }

  // Factories of the field tables (the constructors are private).
  template <class T>
  static void* make(void* database, std::uint32_t id) {
    auto* db = static_cast<qnDatabase*>(database);
    return db->adoptWithId(std::unique_ptr<T>(new T(db)), id);
  }
  template <class T>
  static void* makeValue(void* database, std::uint32_t id) {
    auto* db = static_cast<qnDatabase*>(database);
    return db->adoptWithId(std::unique_ptr<T>(new T(db, typename T::Content())), id);
  }
  template <class V>
  static void registerContentValue(const qnObjectDesc* base);
};

}  // namespace Quillon_4
