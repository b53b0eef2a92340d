// Internals of the block domain's routing and placement objects (routes,
// guides, rows, patterns, clusters, scan chains, halos): the design's state
// for them, made on first use, and the helpers their sources share.
#pragma once

#include "qnDesignImpl.h"

namespace Quillon_4 {

// What loading a design reads of lists and names before every object of the
// file exists; linked and dropped at the end of the load.
struct qnPlacementLoad {
  struct List {
    qnUInt4 owner;
    qnUInt4 start;  // in ids
    qnUInt4 count;
  };
  std::vector<List> routeObjects, clusterInsts, clusterChildren;
  std::vector<qnUInt4> ids;
  std::vector<std::pair<qnUInt4, qnUInt4>> endConns;   // route, figure
  std::vector<std::pair<qnUInt4, qnString>> rowSites;  // row, site name
};

struct qnDesignPlacement {
  // By their names' pool texts.
  qnIdIndex rowsByName;
  qnIdIndex clustersByName;
  qnIdIndex scanChainsByName;
  // Row headers by site name.
  std::unordered_map<std::string, qnUInt4> rowHeaders;
  // End connections, few in a design: route -> figure, and figure -> the
  // routes ending on it in the order they were connected.
  std::unordered_map<qnUInt4, qnUInt4> endConns;
  std::unordered_map<qnUInt4, std::vector<qnUInt4>> connRoutes;

  std::unique_ptr<qnPlacementLoad> load;  // while the design is read
};

struct qnDesignPlacementIndex {
  // The design's state, made when `make` asks for it; null otherwise when
  // the design has none yet.
  static qnDesignPlacement* of(const qnObject* anyOfDesign, bool make = true);

  // The objects of the block domain that this part of the layer adds.
  static bool isMemberType(qnUInt4 t);
  static bool isRouteObjectType(qnUInt4 t) {
    return t == qncPathSegType || t == qncStdViaType || t == qncCustomViaType || t == qncGuideType;
  }

  // A name index of the pool texts; `nameOf` gives a member's pool offset.
  template <class NameOf>
  static qnUInt4 findByName(const qnDesign* design, qnIdIndex qnDesignPlacement::*index, std::string_view text,
                            NameOf nameOf) {
    const qnDesignPlacement* p = of(design, false);
    if (!p) return 0;
    const qnNamePool& pool = qnDesignIndex::of(design).names;
    return (p->*index).find(qnHashText(text), [&](qnUInt4 id) { return pool.view(nameOf(id)) == text; });
  }
  // Checks a new name (101 when empty, 1003 when taken) and adds it to the
  // pool; the object joins the index with `index`.
  template <class NameOf>
  static qnUInt4 newName(qnDesign* design, qnIdIndex qnDesignPlacement::*index, const qnString& name, const char* kind,
                         NameOf nameOf) {
    if (name.isEmpty()) throw qnError(qncInvalidArgument, "a name is needed");
    const std::string_view text = qnNameView(name);
    if (findByName(design, index, text, nameOf)) qnDesignIndex::nameTaken(design, kind, name);
    return qnDesignIndex::of(design).names.add(text);
  }
  static void index(qnObject* o, qnIdIndex qnDesignPlacement::*index, qnUInt4 nameId) {
    (of(o)->*index).insert(o->getId(), qnHashText(qnDesignIndex::names(o).view(nameId)));
  }
  static void unindex(qnObject* o, qnIdIndex qnDesignPlacement::*index, qnUInt4 nameId) {
    if (qnDesignPlacement* p = of(o, false))
      (p->*index).erase(o->getId(), qnHashText(qnDesignIndex::names(o).view(nameId)));
  }
  static qnString nameText(const qnObject* o, qnUInt4 nameId) {
    return nameId ? qnString(qnDesignIndex::names(o).text(nameId)) : qnString();
  }

  // The block of a design that the objects of a new one belong to, writable.
  static qnDesign* writable(const qnBlockObject* owner) {
    if (!owner || !owner->isValid()) throw qnError(qncInvalidArgument, "no owner");
    qnDesign* design = owner->getDesign();
    design->checkWritable();
    return design;
  }
};

// Route membership of path segments, vias and guides.
struct qnDesignRoutes {
  static qnRouteLink* linkOf(qnObject* o);
  static const qnRouteLink* linkOf(const qnObject* o) { return linkOf(const_cast<qnObject*>(o)); }
  static qnRoute* routeOf(const qnObject* o);
  // Takes the object out of its route (if any).
  static void leave(qnObject* o);
  // Sets the route's objects without checks (the loader checks before).
  static void link(qnRoute* route, const std::vector<qnFig*>& objects);
  template <class F>
  static void forEachObject(const qnRoute* route, F f) {
    for (qnUInt4 id = route->first; id;) {
      auto* o = qnDesignIndex::at<qnFig>(route, id);
      id = linkOf(o)->next;
      f(o);
    }
  }
  static void setEndConn(qnRoute* route, qnFig* fig);

  // Guides in the headers of their begin and end layers, in creation order.
  using BeginGuides = qnChain<qnGuide, &qnGuide::beginLink>;
  using EndGuides = qnChain<qnGuide, &qnGuide::endLink>;
  static void joinHeaders(qnGuide* guide);
  static void leaveHeaders(qnGuide* guide);
  static qnUInt4 nextGuide(const qnGuide* guide, bool atBegin) {
    return atBegin ? guide->beginLink.next : guide->endLink.next;
  }
};

// Rows in the headers of their site names.
struct qnDesignRows {
  using HeaderRows = qnChain<qnRow, &qnRow::headerLink>;
  static void joinHeader(qnRow* row, const qnString& siteDefName);
  static void leaveHeader(qnRow* row);
  static qnUInt4 nameOf(const qnDesign* design, qnUInt4 rowId) {
    return static_cast<const qnRow*>(design->getObject(rowId))->nameId;
  }
  static qnUInt4 firstRow(const qnRowHeader* header) { return header->rows.first; }
};

// Cluster membership of instances.
struct qnDesignClusters {
  using Insts = qnChain<qnInst, &qnInst::clusterLink>;
  using Children = qnChain<qnCluster, &qnCluster::siblingLink>;
  using Boundaries = qnChain<qnClusterBoundary, &qnClusterBoundary::clusterLink>;
  static void leave(qnInst* inst);
  static void join(qnInst* inst, qnCluster* cluster);
  static void leaveParent(qnCluster* cluster);
  static void joinParent(qnCluster* cluster, qnCluster* parent);
  static qnIdList& boundariesOf(qnCluster* c) { return c->boundaries; }
  static qnUInt4 nameOf(const qnDesign* design, qnUInt4 clusterId) {
    return static_cast<const qnCluster*>(design->getObject(clusterId))->nameId;
  }
};

// The sets of scan chains and their members, in creation order.
struct qnDesignScanChains {
  using Sets = qnChain<qnScanChainSet, &qnScanChainSet::chainLink>;
  using Members = qnChain<qnScanChainInst, &qnScanChainInst::setLink>;
  static qnIdList& setsOf(qnScanChain* c) { return c->sets; }
  static qnIdList& membersOf(qnScanChainSet* s) { return s->members; }
  static qnUInt4 nameOf(const qnDesign* design, qnUInt4 chainId) {
    return static_cast<const qnScanChain*>(design->getObject(chainId))->nameId;
  }
};

// The records of these objects in "design.db".
struct qnPlacementArchive {
  // Registers the field tables on the bases the design's archive gives.
  static void registerClasses(const qnObjectDesc& blockObject, const qnObjectDesc& connFig,
                              const qnObjectDesc& blockage, const qnObjectDesc& boundary);
  // Once every object of the file is read: headers, indexes, lists and
  // memberships rebuilt, with every check a save always passes.
  static void link(const qnArchiveReader& in, qnDesign* design);
  template <class T>
  static void* make(void* database, std::uint32_t id) {
    auto* db = static_cast<qnDesign*>(database);
    return db->adoptWithId(std::unique_ptr<T>(new T(db)), id);
  }
};

}  // namespace Quillon_4
