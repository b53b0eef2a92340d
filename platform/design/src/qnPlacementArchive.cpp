// The records of routes, guides, rows, patterns, clusters, scan chains and
// halos in "design.db". Lists whose order callers choose (a route's objects,
// a cluster's instances and clusters) are stored on the owner's side; sets,
// members and boundaries, which only ever join at the end, come back in id
// order. Headers and name indexes are rebuilt; every object read is checked.

#include "qnDesignPlacement.h"

#include "qnBase/qnArchive.h"

namespace Quillon_4 {

namespace {

// The notes taken while records are read: ids and site names that link resolves later, when the
// objects they concern have been read. They are made on first need.
qnPlacementLoad& loading(const void* object) {
  std::unique_ptr<qnPlacementLoad>& load = qnDesignPlacementIndex::of(static_cast<const qnObject*>(object))->load;
  if (!load) load = std::make_unique<qnPlacementLoad>();
  return *load;
}

// The void pointer stands for a qnObject pointer, so it goes back through qnObject first; a direct
// cast would be wrong wherever that base does not sit at T's own address.
template <class T>
const T* as(const void* o) {
  return static_cast<const T*>(static_cast<const qnObject*>(o));
}

template <class T>
T* as(void* o) {
  return static_cast<T*>(static_cast<qnObject*>(o));
}

// A name of the design's pool: its text (names are never empty).
template <class T, qnUInt4 T::*Name>
qnFieldDesc poolName(const char* field) {
  // The text is stored rather than nameId, since an id only has meaning in the pool that gave it
  // out. On reading, the field gets a new id from the pool of the design being loaded.
  return qnObjectField(
      field,
      [](qnArchiveWriter& out, const void* o) {
        const T* t = as<T>(o);
        out.putString(qnDesignIndex::names(t).view(t->*Name));
      },
      [](qnArchiveCursor& in, void* o) {
        T* t = as<T>(o);
        const std::string_view text = in.getString();
        if (text.empty()) in.damaged("a row, cluster or scan chain has no name");
        t->*Name = qnDesignIndex::of(t).names.add(text);
      });
}

// A list of ids: u32 count, then the ids.
void putIds(qnArchiveWriter& out, const std::vector<qnUInt4>& ids) {
  out.putU32(qnUInt4(ids.size()));
  for (qnUInt4 id : ids) out.putU32(id);
}

void getIds(qnArchiveCursor& in, const void* owner, std::vector<qnPlacementLoad::List> qnPlacementLoad::*lists) {
  const std::uint32_t n = in.getU32();
  // Checked before anything is stored, so a damaged count cannot make the lists grow without
  // bound. An id takes 4 bytes: with 20 bytes left in the record, 5 is the largest count accepted.
  if (n > in.remaining() / 4) in.damaged("a list is longer than its record");
  // All lists share one vector of ids, and an entry keeps owner, start and count. With 3 ids
  // already there, a list of 2 gets start 3 and the vector grows to 5. The entry must be made
  // before its ids are added, as the start is the size at that moment. An empty list gets an entry
  // too.
  qnPlacementLoad& l = loading(owner);
  (l.*lists).push_back({static_cast<const qnObject*>(owner)->getId(), qnUInt4(l.ids.size()), n});
  for (std::uint32_t k = 0; k < n; ++k) l.ids.push_back(in.getU32());
}

template <class M>
std::vector<qnUInt4> idsOf(const qnDatabase& db, const qnIdList& list) {
  std::vector<qnUInt4> ids;
  M::forEach(db, list, [&](qnObject* o) { ids.push_back(o->getId()); });
  return ids;
}

// These limit the type of object that an id field may name. A scan chain may start or stop at a
// terminal or an instance terminal.
bool acceptsEndPoint(std::uint16_t t) { return qnDesignIndex::isTermType(t) || t == qncInstTermType; }
bool acceptsInstTerm(std::uint16_t t) { return t == qncInstTermType; }
bool acceptsCluster(std::uint16_t t) { return t == qncClusterType; }
bool acceptsChain(std::uint16_t t) { return t == qncScanChainType; }
bool acceptsSet(std::uint16_t t) { return t == qncScanChainSetType; }

// One byte of type and two 32-bit bounds, 9 bytes in all. A range without a lower bound writes 0
// in its place, so getRange can read all three values without looking at the type.
void putRange(qnArchiveWriter& out, const void* m) {
  const auto& r = *static_cast<const qnIntRange*>(m);
  out.putU8(qnUInt1(r.getType().getValue()));
  out.putI32(r.hasLowerBound() ? r.getLowerBound() : 0);
  out.putI32(r.getUpperBound());
}

void getRange(qnArchiveCursor& in, void* m) {
  const qnUInt1 type = in.getU8();
  const qnInt4 lower = in.getI32();
  const qnInt4 upper = in.getI32();
  // What the constructor refuses is turned into damage, so that a bad range is reported in the
  // same way as the other faults of a record.
  try {
    *static_cast<qnIntRange*>(m) = qnIntRange(qnRangeTypeEnum(type), lower, upper);
  } catch (const qnException&) {
    in.damaged("a halo has no mask range");
  }
}

}  // namespace

// The tables are static: they are built in the first call and keep the addresses of the base
// descriptions given then, which must therefore live as long. In each pair of functions the reader
// has to take exactly what the writer put, or what follows is read from the wrong place.
void qnPlacementArchive::registerClasses(const qnObjectDesc& blockObject, const qnObjectDesc& connFig,
                                         const qnObjectDesc& blockage, const qnObjectDesc& boundary) {
  // Routes: the objects in route order, the end connection (none when gone).
  static const qnFieldDesc routeFields[] = {
      qnField<&qnRoute::flags>("flags"),
      qnObjectField(
          "objects",
          [](qnArchiveWriter& out, const void* o) {
            const qnRoute* r = as<qnRoute>(o);
            // The count comes from the route and the ids from the walk. getIds takes as many ids
            // as the count says, so count must equal the number of objects that forEachObject
            // visits.
            out.putU32(r->count);
            qnDesignRoutes::forEachObject(r, [&](qnFig* f) { out.putU32(f->getId()); });
          },
          [](qnArchiveCursor& in, void* o) { getIds(in, o, &qnPlacementLoad::routeObjects); }),
      qnObjectField(
          "endConn",
          [](qnArchiveWriter& out, const void* o) {
            const qnFig* f = as<qnRoute>(o)->getEndConn();
            out.putU32(f ? f->getId() : 0);
          },
          [](qnArchiveCursor& in, void* o) {
            // 0 stands for no end connection. The figure may not have been read yet, so only the
            // pair of ids is noted; link looks both up at its end.
            if (const qnUInt4 fig = in.getU32()) loading(o).endConns.push_back({as<qnRoute>(o)->getId(), fig});
          })};
  static const qnObjectDesc routeDesc{qncRouteType, &connFig, &make<qnRoute>, routeFields, std::size(routeFields)};
  static const qnFieldDesc guideFields[] = {qnField<&qnGuide::begin>("begin"), qnField<&qnGuide::end>("end"),
                                            qnField<&qnGuide::beginLayer>("beginLayer"),
                                            qnField<&qnGuide::endLayer>("endLayer")};
  static const qnObjectDesc guideDesc{qncGuideType, &blockObject, &make<qnGuide>, guideFields, std::size(guideFields)};

  // Rows: the site by name, for the header made on load.
  static const qnFieldDesc rowFields[] = {poolName<qnRow, &qnRow::nameId>("name"),
                                          qnObjectField(
                                              "siteDef",
                                              [](qnArchiveWriter& out, const void* o) {
                                                qnString site;
                                                as<qnRow>(o)->getSiteDefName(site);
                                                qnArchivePutText(out, site);
                                              },
                                              [](qnArchiveCursor& in, void* o) {
                                                // Noted in the order the rows are read. link goes
                                                // through the rows in the same order and compares
                                                // the ids, so each row must leave exactly one entry.
                                                loading(o).rowSites.emplace_back(as<qnRow>(o)->getId(),
                                                                                 qnArchiveGetText(in));
                                              }),
                                          qnField<&qnRow::origin>("origin"), qnField<&qnRow::numSites>("numSites"),
                                          qnField<&qnRow::siteSpacing>("siteSpacing")};
  static const qnObjectDesc rowDesc{qncRowType, &blockObject, &make<qnRow>, rowFields, std::size(rowFields)};
  static const qnFieldDesc trackFields[] = {
      qnField<&qnTrackPattern::start>("start"), qnField<&qnTrackPattern::numTracks>("numTracks"),
      qnField<&qnTrackPattern::spacing>("spacing"), qnField<&qnTrackPattern::layerNum>("layer")};
  static const qnObjectDesc trackDesc{qncTrackPatternType, &blockObject, &make<qnTrackPattern>, trackFields,
                                      std::size(trackFields)};
  static const qnFieldDesc gcellFields[] = {qnField<&qnGCellPattern::start>("start"),
                                            qnField<&qnGCellPattern::spacing>("spacing"),
                                            qnField<&qnGCellPattern::count>("count")};
  static const qnObjectDesc gcellDesc{qncGCellPatternType, &blockObject, &make<qnGCellPattern>, gcellFields,
                                      std::size(gcellFields)};

  // Clusters: the instances and clusters in them, in the order they joined.
  static const qnFieldDesc clusterFields[] = {
      poolName<qnCluster, &qnCluster::nameId>("name"),
      qnObjectField(
          "insts",
          [](qnArchiveWriter& out, const void* o) {
            putIds(out, idsOf<qnDesignClusters::Insts>(*as<qnCluster>(o)->getOwnerDatabase(), as<qnCluster>(o)->insts));
          },
          [](qnArchiveCursor& in, void* o) { getIds(in, o, &qnPlacementLoad::clusterInsts); }),
      qnObjectField(
          "clusters",
          [](qnArchiveWriter& out, const void* o) {
            putIds(out, idsOf<qnDesignClusters::Children>(*as<qnCluster>(o)->getOwnerDatabase(),
                                                          as<qnCluster>(o)->children));
          },
          [](qnArchiveCursor& in, void* o) { getIds(in, o, &qnPlacementLoad::clusterChildren); })};
  static const qnObjectDesc clusterDesc{qncClusterType, &blockObject, &make<qnCluster>, clusterFields,
                                        std::size(clusterFields)};
  static const qnFieldDesc clusterBoundaryFields[] = {
      qnIdField<&qnClusterBoundary::clusterId, &acceptsCluster>("cluster"), qnField<&qnClusterBoundary::name>("name"),
      qnField<&qnClusterBoundary::edgeNames>("edgeNames")};
  static const qnObjectDesc clusterBoundaryDesc{qncClusterBoundaryType, &boundary, &make<qnClusterBoundary>,
                                                clusterBoundaryFields, std::size(clusterBoundaryFields)};

  // Scan chains, their sets and the sets' members.
  static const qnFieldDesc chainFields[] = {
      poolName<qnScanChain, &qnScanChain::nameId>("name"), qnIdField<&qnScanChain::startId, &acceptsEndPoint>("start"),
      qnIdField<&qnScanChain::stopId, &acceptsEndPoint>("stop"), qnField<&qnScanChain::partitionName>("partition"),
      qnField<&qnScanChain::maxBits>("maxBits")};
  static const qnObjectDesc chainDesc{qncScanChainType, &blockObject, &make<qnScanChain>, chainFields,
                                      std::size(chainFields)};
  static const qnFieldDesc setFields[] = {qnIdField<&qnScanChainSet::chainId, &acceptsChain>("chain")};
  static const qnObjectDesc setDesc{qncScanChainSetType, &blockObject, &make<qnScanChainSet>, setFields,
                                    std::size(setFields)};
  static const qnFieldDesc memberFields[] = {qnIdField<&qnScanChainInst::setId, &acceptsSet>("set"),
                                             qnIdField<&qnScanChainInst::inId, &acceptsInstTerm>("in"),
                                             qnIdField<&qnScanChainInst::outId, &acceptsInstTerm>("out"),
                                             qnField<&qnScanChainInst::seqBitLength>("seqBitLength")};
  static const qnObjectDesc memberDesc{qncScanChainInstType, &blockObject, &make<qnScanChainInst>, memberFields,
                                       std::size(memberFields)};

  // Halos: the offsets (the points follow the instance), a layer-range
  // halo's range of any kind.
  static const qnFieldDesc haloFields[] = {qnObjectField(
      "offsets",
      [](qnArchiveWriter& out, const void* o) {
        // No count is written. The reader fills as many offsets as the new halo has, so the number
        // must be the same when writing and reading.
        for (qnInt4 v : as<qnHalo>(o)->offsets) out.putI32(v);
      },
      [](qnArchiveCursor& in, void* o) {
        for (qnInt4& v : as<qnHalo>(o)->offsets) v = in.getI32();
      })};
  // A base for the two halo kinds: it has no type of its own and no function to make an object,
  // and it is not registered below. Both kinds reach its offsets through their base pointer.
  static const qnObjectDesc haloDesc{0, &blockage, nullptr, haloFields, std::size(haloFields)};
  static const qnObjectDesc areaHaloDesc{qncAreaHaloType, &haloDesc, &make<qnAreaHalo>, nullptr, 0};
  static const qnFieldDesc rangeHaloFields[] = {{"maskRange", qncCodecField, 1,
                                                 &qnArchiveDetail::qnFieldAddress<&qnLayerRangeHalo::maskRange>,
                                                 nullptr, nullptr, &putRange, &getRange}};
  static const qnObjectDesc rangeHaloDesc{qncLayerRangeHaloType, &haloDesc, &make<qnLayerRangeHalo>, rangeHaloFields,
                                          std::size(rangeHaloFields)};

  for (const qnObjectDesc* d : {&routeDesc, &guideDesc, &rowDesc, &trackDesc, &gcellDesc, &clusterDesc,
                                &clusterBoundaryDesc, &chainDesc, &setDesc, &memberDesc, &areaHaloDesc, &rangeHaloDesc})
    qnRegisterObjectDesc(*d);
}

// --- loading --------------------------------------------------------------------------------

void qnPlacementArchive::link(const qnArchiveReader& in, qnDesign* design) {
  // Each check is followed by code that relies on what was checked, often by dereferencing it, so
  // damaged must not return.
  auto need = [&](bool ok, const char* reason) {
    if (!ok) in.damaged(reason);
  };
  qnDesignPlacement* p = qnDesignPlacementIndex::of(design, false);
  // The notes are moved out of the design, so they are freed when link ends, also when damage ends
  // it early. When nothing was noted, empty notes take their place.
  std::unique_ptr<qnPlacementLoad> owned = p ? std::move(p->load) : nullptr;
  const qnPlacementLoad empty;
  const qnPlacementLoad& l = owned ? *owned : empty;
  const qnDatabase& db = *design;
  const auto object = [&](qnUInt4 id) -> qnObject* {
    qnObject* o = design->getObject(id);
    return o && o->isValid() ? o : nullptr;
  };
  // Names of a kind, each once.
  const auto named = [&](qnObject* o, qnIdIndex qnDesignPlacement::*index, qnUInt4 nameId, auto nameOf) {
    // The index finds ids by the hash of their names. Equal hashes do not yet mean equal names, so
    // the callback compares the texts themselves.
    qnIdIndex& idx = qnDesignPlacementIndex::of(design)->*index;
    const std::string_view text = qnDesignIndex::names(o).view(nameId);
    need(idx.insertNew(o->getId(), qnHashText(text),
                       [&](qnUInt4 other) { return qnDesignIndex::names(o).view(nameOf(design, other)) == text; }),
         "two rows, clusters or scan chains share a name");
  };
  // Counts the sites used so far. If rows 4 and 9 were read, the notes hold their sites in that
  // order: row 4 takes entry 0 and row 9 entry 1.
  std::size_t nextRowSite = 0;
  // The first pass checks each object by itself and rebuilds names, headers and the lists that are
  // not stored. The saved lists wait until it is over.
  for (const qnArchiveRecord& r : in.getRecords()) {
    if (!qnDesignPlacementIndex::isMemberType(r.type)) continue;
    qnObject* o = object(r.id);
    if (!o) continue;
    auto* b = static_cast<qnBlockObject*>(o);
    switch (qnUInt4(r.type)) {
      case qncRouteType:
        need(qnRouteStatus(b->attr1).isValid() && b->attr2 == 0, "a route has an unknown attribute");
        break;
      case qncGuideType: {
        auto* g = static_cast<qnGuide*>(o);
        need(b->attr1 == 0 && b->attr2 <= qnGuide::followLayersBit, "a guide has an unknown attribute");
        qnDesignRoutes::joinHeaders(g);
        break;
      }
      case qncRowType: {
        auto* row = static_cast<qnRow*>(o);
        need(b->attr1 <= qncMXR90 && b->attr2 <= qncMXR90, "a row has no orientation");
        // The index is tested before the entry is read. A different id means that rows and sites
        // are out of step, and the row would join the header of another row's site.
        need(nextRowSite < l.rowSites.size() && l.rowSites[nextRowSite].first == row->getId(), "a row has no site");
        named(row, &qnDesignPlacement::rowsByName, row->nameId, &qnDesignRows::nameOf);
        qnDesignRows::joinHeader(row, l.rowSites[nextRowSite++].second);
        break;
      }
      case qncTrackPatternType:
      case qncGCellPatternType:
        need(b->attr1 <= 1 && b->attr2 <= (r.type == qncTrackPatternType ? 1 : 0),
             "a pattern has an unknown attribute");
        break;
      case qncClusterType: {
        auto* c = static_cast<qnCluster*>(o);
        need(qnClusterType(b->attr1).isValid() && b->attr2 == 0, "a cluster has an unknown attribute");
        named(c, &qnDesignPlacement::clustersByName, c->nameId, &qnDesignClusters::nameOf);
        break;
      }
      case qncClusterBoundaryType: {
        auto* cb = static_cast<qnClusterBoundary*>(o);
        // An id of 0 names no cluster. It is refused here because the next line uses the cluster
        // without a further test; sets and members below are treated alike.
        need(cb->clusterId, "a cluster boundary has no cluster");
        qnDesignClusters::Boundaries::append(db, qnDesignIndex::at<qnCluster>(design, cb->clusterId)->boundaries, cb);
        break;
      }
      case qncScanChainType: {
        auto* c = static_cast<qnScanChain*>(o);
        need(b->attr1 == 0 && b->attr2 == 0, "a scan chain has an unknown attribute");
        named(c, &qnDesignPlacement::scanChainsByName, c->nameId, &qnDesignScanChains::nameOf);
        break;
      }
      case qncScanChainSetType: {
        auto* s = static_cast<qnScanChainSet*>(o);
        need(s->chainId && qnScanChainSetType(b->attr1).isValid() && b->attr2 == 0,
             "a scan-chain set has no chain or an unknown type");
        qnDesignScanChains::Sets::append(db, qnDesignIndex::at<qnScanChain>(design, s->chainId)->sets, s);
        break;
      }
      case qncScanChainInstType: {
        auto* m = static_cast<qnScanChainInst*>(o);
        need(m->setId && b->attr1 == 0 && b->attr2 == 0, "a scan-chain member has no set");
        qnDesignScanChains::Members::append(db, qnDesignIndex::at<qnScanChainSet>(design, m->setId)->members, m);
        break;
      }
      case qncAreaHaloType:
      case qncLayerRangeHaloType: {
        auto* h = static_cast<qnHalo*>(o);
        // Saved points are refused: a halo's outline follows from its instance and the offsets, so
        // points in the file would be a second, possibly different answer.
        need(h->ownerId && h->points.isEmpty(), "a halo has no instance");
        need(b->attr2 <= (r.type == qncAreaHaloType ? qnHalo::softBit : 0), "a halo has an unknown attribute");
        // find gives one area halo for an instance. When two name the same instance, the check
        // fails for the one that find does not return.
        if (r.type == qncAreaHaloType)
          need(qnAreaHalo::find(qnDesignIndex::at<qnInst>(design, h->ownerId)) == h, "an instance has two area halos");
        break;
      }
      default:
        break;
    }
  }
  need(nextRowSite == l.rowSites.size(), "a site names no row");

  // Lists in their saved order; each member in one list of its kind.
  for (const qnPlacementLoad::List& list : l.routeObjects) {
    auto* route = static_cast<qnRoute*>(object(list.owner));
    std::vector<qnFig*> members;
    for (qnUInt4 k = 0; k < list.count; ++k) {
      qnObject* m = object(l.ids[list.start + k]);
      need(m && qnDesignPlacementIndex::isRouteObjectType(m->getType()), "a route holds an object of another kind");
      // The route id in the link marks an object as taken. It is set below as soon as the object
      // passes, so an object named twice in the same list is caught as well as one in two routes.
      need(!qnDesignRoutes::linkOf(m)->route, "an object is in two routes");
      members.push_back(static_cast<qnFig*>(m));
      qnDesignRoutes::linkOf(m)->route = route->getId();  // marks it taken while the list is read
    }
    qnDesignRoutes::link(route, members);
  }
  for (const qnPlacementLoad::List& list : l.clusterInsts) {
    auto* cluster = static_cast<qnCluster*>(object(list.owner));
    for (qnUInt4 k = 0; k < list.count; ++k) {
      qnObject* m = object(l.ids[list.start + k]);
      need(m && qnDesignIndex::isInstType(m->getType()), "a cluster holds something other than instances");
      auto* inst = static_cast<qnInst*>(m);
      // join gives the instance its cluster, so this also catches an instance named twice in one
      // list.
      need(!inst->getCluster(), "an instance is in two clusters");
      qnDesignClusters::join(inst, cluster);
    }
  }
  for (const qnPlacementLoad::List& list : l.clusterChildren) {
    auto* parent = static_cast<qnCluster*>(object(list.owner));
    for (qnUInt4 k = 0; k < list.count; ++k) {
      qnObject* m = object(l.ids[list.start + k]);
      need(m && m->getType() == qncClusterType, "a cluster holds something other than clusters");
      auto* child = static_cast<qnCluster*>(m);
      // A second parent is refused, as is a cluster naming itself. Longer loops, such as A in B
      // and B in A, pass here and are found by the walk below.
      need(!child->parentId && child != parent, "a cluster is in two clusters or in itself");
      qnDesignClusters::joinParent(child, parent);
    }
  }
  // No cluster is its own ancestor: every chain of parents ends.
  const std::size_t clusters = l.clusterChildren.size();
  for (const qnPlacementLoad::List& list : l.clusterChildren) {
    std::size_t steps = 0;
    for (const qnCluster* c = static_cast<qnCluster*>(object(list.owner)); c; c = c->getParent())
      need(++steps <= clusters + 1, "a cluster is its own ancestor");
  }
  // Done last, when the routes hold their objects. An id that leads to no object, or to something
  // that is no figure, is damage.
  for (const auto& [route, fig] : l.endConns) {
    const qnObject* f = object(fig);
    need(f && qnDesignIndex::isFigType(f->getType()), "a route ends on something other than a figure");
    qnDesignRoutes::setEndConn(static_cast<qnRoute*>(object(route)), static_cast<qnFig*>(object(fig)));
  }
}

}  // namespace Quillon_4
