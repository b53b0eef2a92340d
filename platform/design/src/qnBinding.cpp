// Binding masters: a header finds its master design when asked, opens it
// 'r' and the design holding the header keeps it open until it is unloaded.
// A master whose hierarchy already holds that design would close a loop: the
// header stays unbound and the recursion observers are told.

#include "qnPcells.h"

#include <algorithm>
#include <unordered_map>

namespace Quillon_4 {

struct qnDesignBinding {
  // The library of a master: open, else from the top-level definitions list;
  // null when neither has it (or its directory is gone).
  static qnLib* libraryOf(const qnScalarName& name, bool openIt) {
    if (qnLib* lib = qnLib::find(name)) return lib;
    if (!openIt) return nullptr;
    try {
      return qnLib::findOrOpen(name);
    } catch (const qnDMError& e) {
      if (e.getMsgId() == qncLibMissing) return nullptr;
      throw;
    }
  }

  // The chain from `holder` up to `master`, bottom-up, when the masters held
  // by `master` (and theirs) reach `holder`; empty otherwise.
  static qnDesignArray loop(const qnDesign* holder, qnDesign* master) {
    qnDesignArray chain;
    if (master == holder) {
      chain.append(master);
      return chain;
    }
    // Breadth-first down the held masters; each design once.
    std::unordered_map<const qnDesign*, qnDesign*> parent{{master, nullptr}};
    std::vector<qnDesign*> queue{master};
    for (std::size_t i = 0; i < queue.size(); ++i) {
      for (qnUInt8 serial : qnDesignIndex::of(queue[i]).heldMasters) {
        auto* d = static_cast<qnDesign*>(qnDatabase::findBySerial(serial));
        if (!d || parent.count(d)) continue;
        parent[d] = queue[i];
        if (d == holder) {
          for (qnDesign* p = d; p; p = parent[p]) chain.append(p);
          return chain;
        }
        queue.push_back(d);
      }
    }
    return chain;
  }

  static qnDesign* bind(const qnRefHeader* header) {
    if (auto* bound = static_cast<qnDesign*>(qnDatabase::findBySerial(header->masterSerial))) return bound;
    header->masterSerial = 0;
    qnScalarName libName, cell, view;
    if (!header->getMasterNames(libName, cell, view)) return nullptr;
    qnLib* lib = libraryOf(libName, true);
    if (!lib) return nullptr;
    qnDesign* holder = header->getDesign();
    qnDesign* open = qnDesign::find(lib, cell, view);
    if (!open && !qnDesign::exists(lib, cell, view)) return nullptr;
    if (open) {
      // A design read from disk just now holds nothing yet: only an open one
      // can close a loop.
      const qnDesignArray chain = loop(holder, open);
      if (chain.getNumElements()) {
        if (header->refusedSerial != open->getSerial()) {
          header->refusedSerial = open->getSerial();
          qnObserverFamily<qnRecursionObserver>::getRegistry().notify<qnRecursionObserver>(
              "onBind", header, [&](qnRecursionObserver* o) { o->onBind(header, holder, chain); });
        }
        return nullptr;
      }
    }
    std::vector<qnUInt8>& held = qnDesignIndex::of(holder).heldMasters;
    qnDesign* master = open;
    if (!open || std::find(held.begin(), held.end(), open->getSerial()) == held.end()) {
      master = qnDesign::open(lib, cell, view, 'r');
      if (!master) return nullptr;
      held.push_back(master->getSerial());
    }
    // A placement with parameters of a super master binds the sub-master of
    // its set, which the holder holds as well.
    const qnParamArray* params = qnDesignPcells::paramsOf(header);
    if (params && master->isSuperMaster()) {
      bool made = false;
      qnDesign* sub = qnDesignPcells::subMaster(master, *params, made);
      if (!sub) return nullptr;
      // (The evaluation may have bound masters of the holder too.)
      std::vector<qnUInt8>& holding = qnDesignIndex::of(holder).heldMasters;
      if (std::find(holding.begin(), holding.end(), sub->getSerial()) == holding.end()) {
        if (!made) qnDesignPcells::addReference(sub);
        holding.push_back(sub->getSerial());
      }
      master = sub;
    }
    header->masterSerial = master->getSerial();
    return master;
  }
};

qnDesign* qnRefHeader::getMaster() const {
  if (!isValid()) return nullptr;
  return qnDesignBinding::bind(this);
}

bool qnRefHeader::isBound() const {
  if (!isValid()) return false;
  if (qnDatabase::findBySerial(masterSerial)) return true;
  // A master open in memory binds at once.
  qnScalarName libName, cell, view;
  if (!getMasterNames(libName, cell, view)) return false;
  qnLib* lib = qnDesignBinding::libraryOf(libName, false);
  if (!lib || !qnDesign::find(lib, cell, view)) return false;
  return qnDesignBinding::bind(this) != nullptr;
}

void qnRefHeader::getMasterBBox(qnBox& box) const {
  qnDesign* master = getMaster();
  qnBlock* top = master ? master->getTopBlock() : nullptr;
  if (top)
    top->getBBox(box);
  else
    box = qnBox();
}

// --- instance headers -----------------------------------------------------------------------

bool qnInstHeader::getMasterNames(qnScalarName& libOut, qnScalarName& cellOut, qnScalarName& viewOut) const {
  libOut = lib;
  cellOut = cell;
  viewOut = view;
  return true;
}

qnCollection<qnInst, qnInstHeader> qnInstHeader::getInsts(int) const {
  return qnDesignIndex::byChain<qnInst, qnInstHeader, qnDesignIndex::HeaderInsts>(this, insts, &qnDesignIndex::any);
}

void qnInstHeader::getBBox(qnBox& box) const {
  qnUnionOfBoxes(box, [&](auto f) { qnDesignIndex::HeaderInsts::forEach(*getOwnerDatabase(), insts, f); });
}

}  // namespace Quillon_4
