// The module domain in "design.db": modules and the stored module objects,
// each with its module and name; a module instance of a design with its
// master and parameters, one of a module with its master; a connection with
// its instance, net and terminal. The block objects that stand for a module
// object in the occurrences of its module are listed with it, one id per
// occurrence in path order (0 where there is none), so that loading rebuilds
// the occurrences and links each path's block object again. Mirrors and
// occurrences are not stored. A parameterised cell's super-master defaults
// follow the design's attributes.

#include "qnMirror.h"
#include "qnPcells.h"

#include "qnBase/qnArchive.h"

#include <algorithm>
#include <functional>

namespace Quillon_4 {

// Loading has two stages. The field readers fill in one object at a time and set aside what
// depends on other objects, then afterLoad checks the whole, rebuilds the indexes and lists, and
// has linkBlocks tie the block objects to their paths.
struct qnModuleArchive {
  static void registerClasses();
  static void afterLoad(const qnArchiveReader& in, qnDesign* design);
  static void writeAttributes(qnArchiveWriter& out, const qnDesign* design);
  static void readAttributes(qnArchiveCursor& in, qnDesign* design);

  // This is the store for what the field readers set aside, namely the top module's id and the
  // block object ids. It is made at first use, shared by the whole design, and taken away by
  // afterLoad.
  static qnMirrorLoad& load(const qnObject* o) {
    qnMirror& mi = qnDesignMirror::of(o);
    if (!mi.load) mi.load = std::make_unique<qnMirrorLoad>();
    return *mi.load;
  }
  template <class T>
  static void* make(void* database, std::uint32_t id) {
    // The object is adopted under the id it had when written, because other records refer to it by
    // that id.
    auto* db = static_cast<qnDesign*>(database);
    // The pointer becomes a qnObject before it becomes untyped, and the callbacks cast it back by
    // the same step. Going straight from void to the derived class could give a wrong address.
    return static_cast<qnObject*>(db->adoptWithId(std::unique_ptr<T>(new T(db)), id));
  }
  static qnModObject* mod(void* o) { return static_cast<qnModObject*>(static_cast<qnObject*>(o)); }
  static const qnModObject* mod(const void* o) {
    return static_cast<const qnModObject*>(static_cast<const qnObject*>(o));
  }

  static void putBlocks(qnArchiveWriter& out, const void* o);
  static void getBlocks(qnArchiveCursor& in, void* o);
  static void linkBlocks(const qnArchiveReader& in, qnDesign* design, qnMirrorLoad& l);
};

namespace {

// Both the module an object belongs to and the master of a module instance are id fields that must
// name a module, so they share this test.
bool acceptsModule(std::uint16_t t) { return t == qncModuleType; }

template <class N>
N getName(qnArchiveCursor& in) {
  N name;
  qnArchiveCodec<N>::get(in, name);
  if (name.isEmpty()) in.damaged("a module object has no name");
  return name;
}

// A stored name must read back as a name of its kind.
std::string_view getNameText(qnArchiveCursor& in, bool bit) {
  const std::string_view text = in.getString();
  try {
    if (text.empty()) in.damaged("a module object has no name");
    qnName name(qnNativeNS(), std::string(text).c_str());
    // The caller says which kind the class needs. A scalar net stored with a bit name would
    // otherwise load, and its typed getName would then meet a name of the wrong kind.
    if (name.getType() != (bit ? qncVectorBitNameType : qncScalarNameType))
      in.damaged("a module object's name is of another kind");
  } catch (const qnException& e) {
    // The two damaged calls inside the block raise this error themselves. They are passed on as
    // they are, so that their own reason is not replaced by the general one below.
    if (e.getMsgId() == qncFileDamaged) throw;
    in.damaged("a module object's name is not a legal name");
  }
  return text;
}

}  // namespace

void qnModuleArchive::putBlocks(qnArchiveWriter& out, const void* o) {
  const qnModObject* m = mod(o);
  const qnModule* module = qnDesignIndex::live<qnModule>(m, m->moduleId);
  std::vector<qnUInt4> ids;
  // Objects of the top module get a count of zero, as the top block's objects are reached through
  // mirrors and not through this list.
  if (module && !qnDesignMirror::isTopModule(module))
    for (qnUInt4 c : module->occurrences)
      if (auto* occ = qnDesignIndex::live<qnOccurrence>(m, c))
        ids.push_back(qnDesignMirror::blockIdIn(occ, m->getId()));
  out.putU32(qnUInt4(ids.size()));
  for (qnUInt4 id : ids) out.putU32(id);
}

void qnModuleArchive::getBlocks(qnArchiveCursor& in, void* o) {
  const std::uint32_t n = in.getU32();
  // The count is tested before the vector is sized, so a damaged count cannot ask for a huge
  // allocation. Each id takes four bytes: with 10 bytes left, at most 2 are accepted. Dividing
  // also avoids the overflow that n * 4 could have.
  if (n > in.remaining() / 4) in.damaged("a module object's block objects are longer than its record");
  std::vector<qnUInt4> ids(n);
  for (qnUInt4& id : ids) id = in.getU32();
  // The ids cannot be resolved yet, since the block objects may still be unread and the
  // occurrences are not built. They wait here with the object's id until linkBlocks.
  load(mod(o)).blocks.emplace_back(mod(o)->getId(), std::move(ids));
}

// --- field tables -----------------------------------------------------------------------------

void qnModuleArchive::registerClasses() {
  // The descriptors point into these field tables, so the tables are static and outlive this call.
  // In each field the reader must take exactly what the writer put, in the same order.
  static const qnFieldDesc moduleFields[] = {
      qnObjectField(
          "name",
          [](qnArchiveWriter& out, const void* o) {
            const auto* m = static_cast<const qnModule*>(static_cast<const qnObject*>(o));
            out.putString(qnDesignIndex::names(m).view(m->nameId));
          },
          [](qnArchiveCursor& in, void* o) {
            auto* m = static_cast<qnModule*>(static_cast<qnObject*>(o));
            // Only the name's id is set here. Entering the module in the name index, with the test
            // for duplicates, waits for afterLoad.
            m->nameId = qnDesignIndex::of(m).names.add(getNameText(in, false));
          }),
      qnObjectField(
          "top",
          [](qnArchiveWriter& out, const void* o) {
            // Every module writes this flag, so the top module needs no record of its own.
            out.putBool(qnDesignMirror::isTopModule(static_cast<const qnModule*>(static_cast<const qnObject*>(o))));
          },
          [](qnArchiveCursor& in, void* o) {
            if (!in.getBool()) return;
            qnMirrorLoad& l = load(static_cast<qnObject*>(o));
            // The id is still zero until a module claims to be the top, so a second claim is
            // caught whichever module comes first.
            if (l.top) in.damaged("a design has two top modules");
            l.top = static_cast<qnObject*>(o)->getId();
          })};
  static const qnObjectDesc moduleDesc{qncModuleType, nullptr, &make<qnModule>, moduleFields, std::size(moduleFields)};

  // Every stored module object: its module and flags, then its name (a
  // connection has none).
  static const qnFieldDesc objectFields[] = {qnIdField<&qnModObject::moduleId, &acceptsModule>("module"),
                                             qnField<&qnModObject::flags>("flags")};
  // This descriptor has no type and no maker, because it is only the common base of those below.
  // It is left out of the registration at the end.
  static const qnObjectDesc objectDesc{0, nullptr, nullptr, objectFields, std::size(objectFields)};
  // The two branches differ in the kind of name their reader demands. The callbacks capture
  // nothing, so the kind is fixed in each body and not taken from the flag.
  auto nameField = [](bool bit) {
    return bit ? qnObjectField(
                     "name",
                     [](qnArchiveWriter& out, const void* o) { out.putString(qnDesignMirror::nameText(mod(o))); },
                     [](qnArchiveCursor& in, void* o) {
                       // For a stored object ref is the id of its name, which nameText relies on
                       // when the object is written again.
                       mod(o)->ref = qnDesignIndex::of(mod(o)).names.add(getNameText(in, true));
                     })
               : qnObjectField(
                     "name",
                     [](qnArchiveWriter& out, const void* o) { out.putString(qnDesignMirror::nameText(mod(o))); },
                     [](qnArchiveCursor& in, void* o) {
                       mod(o)->ref = qnDesignIndex::of(mod(o)).names.add(getNameText(in, false));
                     });
  };
  static const qnFieldDesc blocksField = qnObjectField("blocks", &putBlocks, &getBlocks);

  static const qnFieldDesc scalarNetFields[] = {nameField(false), blocksField};
  static const qnFieldDesc bitNetFields[] = {nameField(true), blocksField};
  static const qnObjectDesc scalarNetDesc{qncModScalarNetType, &objectDesc, &make<qnStoredModScalarNet>,
                                          scalarNetFields, std::size(scalarNetFields)};
  static const qnObjectDesc busNetBitDesc{qncModBusNetBitType, &objectDesc, &make<qnStoredModBusNetBit>, bitNetFields,
                                          std::size(bitNetFields)};

  // The writer puts library, cell and view names and then the parameters. The names are written in
  // full, since a row number means something only inside the design in memory.
  static const qnFieldDesc masterField = qnObjectField(
      "master",
      [](qnArchiveWriter& out, const void* o) {
        const auto* i = static_cast<const qnModInst*>(mod(o));
        const qnMirror::Master& m = qnDesignMirror::masterOf(i);
        for (const qnScalarName* n : {&m.lib, &m.cell, &m.view}) qnArchiveCodec<qnScalarName>::put(out, *n);
        qnArchiveCodec<qnParamArray>::put(out, qnDesignMirror::instData(const_cast<qnModInst*>(i)).params);
      },
      [](qnArchiveCursor& in, void* o) {
        auto* i = static_cast<qnModInst*>(mod(o));
        // The three reads are separate declarators and so run from left to right, matching the
        // order of writing. As arguments of a single call their order would not be fixed.
        const qnScalarName lib = getName<qnScalarName>(in), cell = getName<qnScalarName>(in),
                           view = getName<qnScalarName>(in);
        qnModDesignInstData& data = qnDesignMirror::instData(i);
        data.masterRow = qnDesignMirror::masterRow(qnDesignMirror::designOf(i), lib, cell, view);
        qnArchiveCodec<qnParamArray>::get(in, data.params);
      });
  static const qnFieldDesc scalarInstFields[] = {nameField(false), masterField, blocksField};
  static const qnFieldDesc bitInstFields[] = {nameField(true), masterField, blocksField};
  static const qnObjectDesc scalarInstDesc{qncModScalarInstType, &objectDesc, &make<qnStoredModScalarInst>,
                                           scalarInstFields, std::size(scalarInstFields)};
  static const qnObjectDesc vectorInstBitDesc{qncModVectorInstBitType, &objectDesc, &make<qnStoredModVectorInstBit>,
                                              bitInstFields, std::size(bitInstFields)};

  // A module instance stores its master by id and has no blocks field, because it is the contents
  // of its master that appear in the block and not the instance itself.
  static const qnFieldDesc moduleMasterField = qnIdField<&qnModModuleInst::masterId, &acceptsModule>("master");
  static const qnFieldDesc moduleScalarInstFields[] = {nameField(false), moduleMasterField};
  static const qnFieldDesc moduleBitInstFields[] = {nameField(true), moduleMasterField};
  static const qnObjectDesc moduleScalarInstDesc{qncModModuleScalarInstType, &objectDesc, &make<qnModModuleScalarInst>,
                                                 moduleScalarInstFields, std::size(moduleScalarInstFields)};
  static const qnObjectDesc moduleVectorInstBitDesc{qncModModuleVectorInstBitType, &objectDesc,
                                                    &make<qnModModuleVectorInstBit>, moduleBitInstFields,
                                                    std::size(moduleBitInstFields)};

  static const qnFieldDesc instTermFields[] = {
      qnObjectField(
          "connection",
          [](qnArchiveWriter& out, const void* o) {
            const qnModInstTermData& d =
                qnDesignMirror::instTermData(static_cast<qnModInstTerm*>(mod(const_cast<void*>(o))));
            out.putU32(d.instId);
            out.putU32(d.netId);
            out.putBool(d.byPosition);
            // A position is a plain number and can be stored as it is. A name id belongs to this
            // design's name table, so the text is written in its place.
            if (d.byPosition)
              out.putU32(d.termRef);
            else
              out.putString(qnDesignIndex::names(mod(o)).view(d.termRef));
          },
          [](qnArchiveCursor& in, void* o) {
            qnModInstTermData& d = qnDesignMirror::instTermData(static_cast<qnModInstTerm*>(mod(o)));
            // Neither id is checked at this point, as the instance or net may come later in the
            // file. afterLoad tests both once all objects are read.
            d.instId = in.getU32();
            d.netId = in.getU32();
            d.byPosition = in.getBool();
            if (d.byPosition) {
              d.termRef = in.getU32();
              return;
            }
            const std::string_view text = in.getString();
            if (text.empty()) in.damaged("a connection names no terminal");
            try {
              // The name is built just to see whether the text parses, and the object is then
              // dropped. The text itself is what gets recorded below.
              qnName name(qnNativeNS(), std::string(text).c_str());
            } catch (const qnException&) {
              in.damaged("a connection's terminal name is not a legal name");
            }
            d.termRef = qnDesignIndex::termNameId(qnDesignMirror::designOf(mod(o)), text);
          }),
      blocksField};
  static const qnObjectDesc instTermDesc{qncModInstTermType, &objectDesc, &make<qnStoredModInstTerm>, instTermFields,
                                         std::size(instTermFields)};

  for (const qnObjectDesc* d : {&moduleDesc, &scalarNetDesc, &busNetBitDesc, &scalarInstDesc, &vectorInstBitDesc,
                                &moduleScalarInstDesc, &moduleVectorInstBitDesc, &instTermDesc})
    qnRegisterObjectDesc(*d);
}

namespace {

// The comma expression runs the registration while static objects are initialised, and the
// constant exists for that effect alone.
[[maybe_unused]] const bool classesRegistered = (qnModuleArchive::registerClasses(), true);

}  // namespace

// --- the super master's defaults --------------------------------------------------------------

void qnModuleArchive::writeAttributes(qnArchiveWriter& out, const qnDesign* design) {
  // Only a super master writes anything here, so other designs' files stay
  // as they were.
  const qnPcellState* s = qnDesignPcells::find(design);
  if (!s || !s->superMaster) return;
  // The leading 1 tells the reader that parameters follow, and it refuses any other value.
  out.putU8(1);
  qnArchiveCodec<qnParamArray>::put(out, s->defaults);
}

void qnModuleArchive::readAttributes(qnArchiveCursor& in, qnDesign* design) {
  // An empty record is the normal case of a design that is no super master.
  if (in.atEnd()) return;
  if (in.getU8() != 1) in.damaged("the design has unknown attributes");
  qnPcellState& s = qnDesignPcells::of(design);
  s.superMaster = true;
  qnArchiveCodec<qnParamArray>::get(in, s.defaults);
}

// --- after the objects are read ---------------------------------------------------------------

void qnModuleArchive::afterLoad(const qnArchiveReader& in, qnDesign* design) {
  qnMirror* mi = qnDesignMirror::find(design);
  // Without mirror data no module or module object was read, so there is nothing to rebuild.
  if (!mi) return;
  auto need = [&](bool ok, const char* reason) {
    if (!ok) in.damaged(reason);
  };
  // Taking the store out of the mirror frees it when this function ends, including when a check
  // below throws.
  std::unique_ptr<qnMirrorLoad> taken = std::move(mi->load);
  // A file whose objects set nothing aside leaves no store, and the empty one spares the code
  // below a null test.
  qnMirrorLoad empty;
  qnMirrorLoad& l = taken ? *taken : empty;
  auto moduleAt = [&](qnUInt4 id) { return qnDesignIndex::live<qnModule>(design, id); };

  // Modules, then their objects, in creation order.
  design->forEachObject([&](qnObject* o) {
    if (o->getType() != qncModuleType) return;
    auto* m = static_cast<qnModule*>(o);
    const std::string_view text = qnDesignIndex::names(m).view(m->nameId);
    // insertNew refuses an entry equal to one already present, so building the index and finding
    // duplicates are one step. The names indexes and the connection index below work the same way.
    need(mi->modulesByName.insertNew(
             m->getId(), qnHashText(text),
             [&](qnUInt4 v) { return qnDesignIndex::names(m).view(moduleAt(v)->nameId) == text; }),
         "two modules share a name");
    mi->modules.append(m);
  });
  mi->topModule = l.top;
  design->forEachObject([&](qnObject* o) {
    const qnUInt4 t = o->getType();
    if (!qnDesignMirror::isModType(t)) return;
    auto* m = static_cast<qnModObject*>(o);
    // A flag outside the global bit and the upper four bits is refused, and anything but a net
    // must have no flags at all. Flags of 0x10 pass for a net, while an instance with the same
    // value fails the second test.
    need(!(m->flags & ~qnUInt1(qnModObject::globalBit | 0xF0)) && (qnDesignMirror::isModNetType(t) || m->flags == 0),
         "a module object has unknown flags");
    if (qnDesignMirror::isModNetType(t))
      need(qnSigType(qnSigTypeEnum(m->flags >> 4)).isValid(), "a module net has an unknown signal type");
    qnModule* module = moduleAt(m->moduleId);
    need(module != nullptr, "a module object has no module");
    const bool top = module->getId() == l.top;
    if (t == qncModInstTermType) {
      qnModInstTermData& d = qnDesignMirror::instTermData(static_cast<qnModInstTerm*>(m));
      auto* i = qnDesignIndex::live<qnModObject>(design, d.instId);
      auto* n = qnDesignIndex::live<qnModObject>(design, d.netId);
      // Both ends must lie in the connection's own module, and the instance must be one of a
      // design, since module instances carry no connections. The top module may hold none, as its
      // connections are mirrors.
      need(i && qnDesignMirror::isModDesignInstType(i->getType()) && i->moduleId == m->moduleId && n &&
               qnDesignMirror::isModNetType(n->getType()) && n->moduleId == m->moduleId && !top,
           "a connection joins no instance and net of its module");
      // The key doubles termRef and adds one for a position, so position 3 gives 7 and name id 3
      // gives 6. The two meanings of the same number thus hash apart, and the comparison still
      // checks all three values.
      need(mi->instTermsByKey.insertNew(
               m->getId(), qnHashIds(d.instId, d.termRef * 2 + (d.byPosition ? 1 : 0)),
               [&](qnUInt4 v) {
                 const qnModInstTermData& e = qnDesignMirror::instTermData(qnDesignIndex::at<qnModInstTerm>(design, v));
                 return e.instId == d.instId && e.termRef == d.termRef && e.byPosition == d.byPosition;
               }),
           "two connections of an instance share a terminal");
      // A connection is listed in three places: its module, its instance and its net. None of
      // these lists is stored, so they are filled again here.
      module->instTerms.append(m);
      qnDesignMirror::instData(static_cast<qnModInst*>(i)).instTerms.append(m);
      qnDesignMirror::netData(static_cast<qnModNet*>(n)).instTerms.append(m);
      return;
    }
    const bool net = qnDesignMirror::isModNetType(t);
    // The top module's nets and instances of designs are its block's.
    need(!top || qnDesignMirror::isModModuleInstType(t), "a module object of the top module is stored");
    const std::string_view text = qnDesignMirror::nameText(m);
    // Nets and instances have separate indexes, so a net and an instance of one module may share a
    // name. Each index spans the whole design, which is why the module's id goes into both the
    // hash and the comparison.
    need((net ? mi->netsByName : mi->instsByName)
             .insertNew(m->getId(), qnDesignMirror::nameHash(m->moduleId, text),
                        [&](qnUInt4 v) {
                          auto* other = qnDesignIndex::at<qnModObject>(design, v);
                          return other->moduleId == m->moduleId && qnDesignMirror::nameText(other) == text;
                        }),
         "two objects of a module share a name");
    (net ? module->nets : module->insts).append(m);
    if (qnDesignMirror::isModModuleInstType(t)) {
      qnModule* master = moduleAt(static_cast<qnModModuleInst*>(m)->masterId);
      // The top module cannot be a master, in line with setTopModule, which refuses a module that
      // is already placed.
      need(master && master->getId() != l.top, "a module instance has no master module");
      master->placedBy.append(m);
    }
  });

  // No module may hold itself: a walk down the masters meets none twice on
  // one path.
  std::unordered_map<qnUInt4, int> state;  // 1 on the path, 2 done
  // A module not met before starts at 0. If A holds B and B holds A, the walk marks A and B with
  // 1, meets A at 1 and fails. If B and C both hold D, the second visit finds D at 2 and returns
  // at once.
  std::function<void(qnModule*)> visit = [&](qnModule* m) {
    int& s = state[m->getId()];
    need(s != 1, "a module instance makes its module its own ancestor");
    if (s == 2) return;
    s = 1;
    qnIter<qnModInst> insts(&m->insts);
    // Instances of designs end the walk, as they lead out of this design. The masters followed
    // here were found to exist in the pass above.
    while (qnModInst* i = insts.getNext())
      if (i->isModModuleInst()) visit(static_cast<qnModModuleInst*>(i)->getMasterModule());
    state[m->getId()] = 2;
  };
  // The walk starts from every module and not just from the top, so a cycle among modules that are
  // placed nowhere is found too.
  qnIter<qnModule> modules(&mi->modules);
  while (qnModule* m = modules.getNext()) visit(m);

  // This must follow the test for cycles: a module inside itself would have no end of paths, and
  // the occurrences are built from those paths.
  linkBlocks(in, design, l);
}

void qnModuleArchive::linkBlocks(const qnArchiveReader& in, qnDesign* design, qnMirrorLoad& l) {
  auto need = [&](bool ok, const char* reason) {
    if (!ok) in.damaged(reason);
  };
  // The stored ids are matched to paths by position, so the occurrences have to exist before any
  // list is read.
  qnDesignMirror::buildOccurrences(design);
  // Then each stored object's block objects, nets and instances before the
  // connections between them.
  for (int pass = 0; pass < 2; ++pass)
    for (const auto& [id, blocks] : l.blocks) {
      auto* m = qnDesignIndex::live<qnModObject>(design, id);
      const bool connection = m->getType() == qncModInstTermType;
      // The first pass takes nets and instances and the second takes connections, whose check asks
      // for block objects that the first pass has linked.
      if (connection != (pass == 1)) continue;
      const qnModule* module = qnDesignIndex::live<qnModule>(design, m->moduleId);
      const std::vector<qnOccurrence*> paths = qnDesignMirror::isTopModule(module)
                                                   ? std::vector<qnOccurrence*>()
                                                   : qnDesignMirror::occurrencesOfModule(module);
      // There must be one id for each path, zeros included. For an object of the top module the
      // path list is empty, so its id list must be empty as well.
      need(blocks.size() == paths.size(), "a module object's block objects do not match its occurrences");
      for (std::size_t k = 0; k < paths.size(); ++k) {
        // A zero says that this path has no block object for the module object, which is allowed.
        if (!blocks[k]) continue;
        auto* b = qnDesignIndex::live<qnBlockObject>(design, blocks[k]);
        need(b && qnDesignMirror::standsFor(m->getType(), b->getType()),
             "a block object links to a module object of another kind");
        // linkPlaced below ties a block object to its occurrence object, so one that already has
        // such a link was claimed earlier, by another object or by another path of this one.
        need(!qnDesignMirror::occIdOf(b), "a block object links to two module objects");
        if (connection) {
          auto* it = static_cast<qnInstTerm*>(b);
          const qnModInstTermData& d = qnDesignMirror::instTermData(static_cast<qnModInstTerm*>(m));
          // The block instance terminal must join the very instance and net that stand for the
          // connection's two ends in this same path. Ends taken from another path of the module
          // are refused, even though they stand for the same module objects.
          need(it->getInst() && it->getNet() &&
                   qnDesignMirror::blockIdIn(paths[k], d.instId) == it->getInst()->getId() &&
                   qnDesignMirror::blockIdIn(paths[k], d.netId) == it->getNet()->getId(),
               "a block instance terminal does not join its connection's instance and net");
        } else {
          // The expected name is the prefix of the path followed by the object's own name in its
          // module, so the same net has a different block name in each path.
          const std::string expected = qnDesignMirror::pathPrefix(paths[k]) + std::string(qnDesignMirror::nameText(m));
          need(qnDesignIndex::names(b).view(qnDesignIndex::nameIdOf(b)) == expected,
               "a block object is not named by its path");
        }
        qnDesignMirror::linkPlaced(m, paths[k], b);
      }
    }
}

}  // namespace Quillon_4
