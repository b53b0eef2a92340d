// Internals of the module and occurrence domains: the state a design keeps
// for them, what module objects other than the top module's mirrors store,
// and the helpers that keep the three domains in step.
//
// Mirrors (module objects of top-level block objects) keep only their block
// object's id; they are made when first asked for and never saved. Every
// other module object is "stored": it keeps its own name and links. An
// occurrence object keeps its block object (for the occurrence of a module
// instance: the occurrence it expands) and its module object; the ones below
// the top occurrence are the members of their module object in an occurrence
// of its module.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "qnDesignImpl.h"

namespace Quillon_4 {

// What stored module objects keep besides their base.
struct qnModNetData {
  qnObjectList instTerms;
};
struct qnModDesignInstData {
  qnUInt4 masterRow = 0;  // in qnMirror::masters
  qnParamArray params;
  qnObjectList instTerms;
};
struct qnModInstTermData {
  qnUInt4 instId = 0;
  qnUInt4 netId = 0;
  qnUInt4 termRef = 0;  // the terminal's name (interned like the block's) or its position
  bool byPosition = false;
};

template <class T, class Data>
struct qnStoredMod final : T, Data {
  explicit qnStoredMod(qnDatabase* design) : T(design) {}
};

using qnStoredModScalarNet = qnStoredMod<qnModScalarNet, qnModNetData>;
using qnStoredModBusNetBit = qnStoredMod<qnModBusNetBit, qnModNetData>;
using qnStoredModScalarInst = qnStoredMod<qnModScalarInst, qnModDesignInstData>;
using qnStoredModVectorInstBit = qnStoredMod<qnModVectorInstBit, qnModDesignInstData>;
using qnStoredModInstTerm = qnStoredMod<qnModInstTerm, qnModInstTermData>;

// What a load collects before every object is there.
struct qnMirrorLoad {
  qnUInt4 top = 0;
  std::vector<std::pair<qnUInt4, std::vector<qnUInt4>>> blocks;  // module object -> its block objects
};

struct qnMirror {
  qnUInt4 topModule = 0;
  qnUInt4 topOccurrence = 0;
  qnObjectList modules;
  qnIdIndex modulesByName;
  qnIdIndex instsByName;     // stored module instances by module and name
  qnIdIndex netsByName;      // stored module nets by module and name
  qnIdIndex instTermsByKey;  // stored module instance terminals by instance and terminal
  qnIdIndex instTermOccs;    // block instance terminal -> its occurrence object
  // The masters of stored module instances of designs.
  struct Master {
    qnScalarName lib, cell, view;
  };
  std::vector<Master> masters;
  std::unordered_map<std::string, qnUInt4> masterRows;
  // While placements go (a module instance, the top block): the block
  // objects that go with them leave their module objects in place.
  bool unplacing = false;
  std::unique_ptr<qnMirrorLoad> load;  // while the design is read
};

struct qnDesignMirror {
  static qnMirror& of(const qnObject* inDesign);
  static qnMirror* find(const qnObject* inDesign);
  static qnDesign* designOf(const qnObject* o) {
    return static_cast<qnDesign*>(const_cast<qnDatabase*>(qnDesignIndex::dbOf(o)));
  }

  // --- kinds ---
  static bool isModNetType(qnUInt4 t) { return t == qncModScalarNetType || t == qncModBusNetBitType; }
  static bool isModDesignInstType(qnUInt4 t) { return t == qncModScalarInstType || t == qncModVectorInstBitType; }
  static bool isModModuleInstType(qnUInt4 t) {
    return t == qncModModuleScalarInstType || t == qncModModuleVectorInstBitType;
  }
  static bool isModInstType(qnUInt4 t) { return isModDesignInstType(t) || isModModuleInstType(t); }
  static bool isModTermType(qnUInt4 t) { return t == qncModScalarTermType || t == qncModBusTermBitType; }
  static bool isModType(qnUInt4 t) {
    return isModNetType(t) || isModInstType(t) || isModTermType(t) || t == qncModInstTermType;
  }
  static bool isOccType(qnUInt4 t) {
    return t == qncOccScalarInstType || t == qncOccVectorInstBitType || t == qncOccModuleScalarInstType ||
           t == qncOccModuleVectorInstBitType || t == qncOccScalarNetType || t == qncOccBusNetBitType ||
           t == qncOccScalarTermType || t == qncOccBusTermBitType || t == qncOccInstTermType;
  }
  static bool isOccModuleInstType(qnUInt4 t) {
    return t == qncOccModuleScalarInstType || t == qncOccModuleVectorInstBitType;
  }
  // The kinds of block objects that have occurrences.
  static bool isMirroredType(qnUInt4 t) {
    return qnDesignIndex::isNetType(t) || qnDesignIndex::isTermType(t) || qnDesignIndex::isInstType(t) ||
           t == qncInstTermType;
  }
  // Whether a module or occurrence object is saved (modules and stored
  // module objects are).
  static bool isSaved(const qnObject& o);

  // --- stored data ---
  static bool isMirror(const qnModObject* m) { return (m->flags & qnModObject::mirrorBit) != 0; }
  static qnModNetData& netData(qnModNet* n);
  static qnModDesignInstData& instData(qnModInst* i);
  static qnModInstTermData& instTermData(qnModInstTerm* it);
  static const qnMirror::Master& masterOf(const qnModInst* i);
  static qnUInt4 masterRow(qnDesign* design, const qnScalarName& lib, const qnScalarName& cell,
                           const qnScalarName& view);

  static void setTopModule(qnDesign* design, qnModule* module);

  // --- the top ---
  static qnModule* topModule(const qnDesign* design, bool make);
  static qnOccurrence* topOccurrence(const qnDesign* design);
  static bool isTopModule(const qnModule* m);
  // The module of a module object (the top module for a mirror).
  static qnModule* moduleOf(const qnModObject* m);

  // --- block objects and their occurrences ---
  static qnUInt4 occIdOf(const qnBlockObject* b);
  static void setOccId(qnBlockObject* b, qnUInt4 occ);
  // The occurrence object, made when missing (null without a top block).
  static qnOccObject* occOf(const qnBlockObject* b);
  // Whether the block object is placed below the top (named by a path).
  static bool isPathObject(const qnBlockObject* b);
  static bool isPathOcc(const qnOccObject* o) { return (o->flags & qnOccObject::pathBit) != 0; }
  // Whether a top-level block object is part of the module domain.
  static bool isLogical(const qnBlockObject* b);
  // The module object of an occurrence object; a top-level one's mirror is
  // made when missing.
  static qnModObject* modOf(const qnOccObject* o);
  static qnBlockObject* blockOf(const qnOccObject* o);
  // The occurrence that holds an occurrence object.
  static qnOccurrence* parentOf(const qnOccObject* o);

  // --- module objects ---
  static qnUInt4 nameIdOf(const qnModObject* m);
  static std::string_view nameText(const qnModObject* m);
  static void checkModule(const qnModule* module);
  static void checkNameFree(const qnModule* module, bool net, std::string_view text);
  static qnModObject* findInModule(const qnModule* module, bool net, std::string_view text);
  // The occurrence objects of a module object in `within` and below it, in
  // path order.
  static std::vector<qnOccObject*> occurrencesOf(const qnModObject* m, const qnOccurrence* within);
  static qnModNet* makeNet(qnModule* module, std::string_view text, bool bit, qnSigType sigType, bool global);
  static qnModInst* makeDesignInst(qnModule* module, std::string_view text, bool bit, const qnScalarName& lib,
                                   const qnScalarName& cell, const qnScalarName& view, const qnParamArray* params);
  static qnModModuleInst* makeModuleInst(qnModule* parent, qnModule* master, std::string_view text, bool bit);
  // Where a module object's own name goes into a name index.
  static std::size_t nameHash(qnUInt4 moduleId, std::string_view text) {
    return qnHashIds(moduleId, qnUInt4(qnHashText(text)));
  }

  static const std::vector<qnUInt4>& pathOf(const qnOccurrence* o) { return o->path; }
  static std::vector<qnOccurrence*> occurrencesOfModule(const qnModule* m);
  // The occurrence objects of a module's own instances or nets in an
  // occurrence of it, in the module's order.
  static std::vector<qnObject*> occMembers(const qnOccurrence* o, const qnModule* m, bool nets);
  static std::vector<qnUInt4>& occurrenceList(qnModule* m);
  // A new occurrence `c` of `master`, expanding the occurrence object `om`
  // of a module instance in `parent`.
  static void bindOccurrence(qnOccurrence* c, qnOccObject* om, qnModule* master, const qnOccurrence* parent);

  // --- placements ---
  // The text of a path name below `occurrence`, before the object's own name.
  static std::string pathPrefix(const qnOccurrence* occurrence);
  static void placeInAllOccurrences(qnModObject* m);
  static void instTermChanged(qnInstTerm* it);
  static void unplace(qnOccObject* occModuleInst);

  // --- the helpers of qnMirror.cpp ---
  template <class T>
  static T* adopt(qnDesign* design) {
    return design->adopt(std::unique_ptr<T>(new T(design)));
  }
  static qnOccObject* makeOcc(qnDesign* d, qnUInt4 type);
  static qnModObject* makeMirror(qnDesign* d, qnUInt4 blockType);
  struct NewNames;
  static void link(qnModObject* m, qnOccurrence* c, qnBlockObject* b);
  static void fill(qnOccurrence* c);
  static qnBlockObject* blockIn(const qnOccurrence* c, qnUInt4 modId);
  static void placeAt(qnModObject* m, qnOccurrence* c);
  static void expandAt(qnModModuleInst* j, qnOccurrence* o);
  static void checkPlacement(const qnModule* module, bool net, const std::string& text, const qnModule* master);
  static bool holds(const qnModule* m, const qnModule* target, std::vector<const qnModule*>& seen);
  static void addToIndex(qnModObject* m, bool net);
  template <class T>
  static T* makeStored(qnModule* module, std::string_view text);
  static void destroyMod(qnObject* o);
  static void lostOccurrence(qnModObject* m);

  // --- loading ---
  // The occurrences of every placement below the top, in path order.
  static void buildOccurrences(qnDesign* design);
  // The block object of a module object in an occurrence; 0 for none.
  static qnUInt4 blockIdIn(const qnOccurrence* o, qnUInt4 modId);
  static bool standsFor(qnUInt4 modType, qnUInt4 blockType);
  // Links a block object read back to its module object in `c`.
  static void linkPlaced(qnModObject* m, qnOccurrence* c, qnBlockObject* b);

  // --- going ---
  static void releaseOcc(qnOccObject* o);
  static void blockObjectGoes(qnBlockObject* b);
  static void modObjectGoes(qnModObject* m);
  static void moduleGoes(qnModule* m);
  static void occObjectGoes(qnOccObject* o);
  static void occurrenceGoes(qnOccurrence* o);
  static void blockGoes(qnDesign* design);
  // A top block made again, or made visible: the top module's module
  // instances are placed in it.
  static void placeTopModule(qnDesign* design);
  // A block instance of that top-level name would meet a module instance of
  // the top module (1003).
  static void checkTopInstName(const qnDesign* design, std::string_view text);
};

// The live object of an id of the design of `in`, or null.
template <class T>
T* qnLive(const qnObject* in, qnUInt4 id) {
  return qnDesignIndex::live<T>(in, id);
}

// The collections module and occurrence objects hand out: lists computed per
// call (nulls left out).
template <class T, class Owner>
qnCollection<T, Owner> qnListOf(const std::vector<qnObject*>& objects) {
  auto list = std::make_shared<qnObjectList>();
  for (qnObject* o : objects)
    if (o) list->append(o);
  return qnCollection<T, Owner>(std::shared_ptr<const qnObjectList>(list));
}

template <class T, class Owner>
qnCollection<T, Owner> qnListOf(const qnObjectList& from) {
  std::vector<qnObject*> objects;
  qnIter<qnObject> it(&from);
  while (qnObject* o = it.getNext()) objects.push_back(o);
  return qnListOf<T, Owner>(objects);
}

template <class T, class Owner, class O>
qnCollection<T, Owner> qnListOf(const std::vector<O*>& objects) {
  return qnListOf<T, Owner>(std::vector<qnObject*>(objects.begin(), objects.end()));
}

// What `map` gives for each member of a block object's ordered list.
template <class T, class Owner, class Chain, class Map>
qnCollection<T, Owner> qnMapChain(const qnObject* in, const qnIdList& list, Map map) {
  std::vector<qnObject*> out;
  Chain::forEach(*in->getOwnerDatabase(), list, [&](auto* member) { out.push_back(map(member)); });
  return qnListOf<T, Owner>(out);
}

}  // namespace Quillon_4
