// "design.db": the design's attributes, the user-made definitions its
// constraint objects use, the tables its objects name by index (the masters
// of instances, the terminal names of instance terminals, the vias'
// definitions and parameters, the styles of path segments), then every object
// by its class's field table. Memberships are stored on the member side with
// their place in the owner's list, and rebuilt in that order; headers, name
// indexes and bindings are not stored but rebuilt on load. Every object read
// is checked: a damaged file loads nothing.

#include "qnMirror.h"
#include "qnPcells.h"

#include "qnDesignPlacement.h"

#include "qnBase/qnArchive.h"

#include <unordered_set>

namespace Quillon_4 {

namespace {

// These two ids mark the design-level records, both of type qncDesignType. Reading finds them by
// position and then checks id and type: the attributes come first, the constraint definitions
// second, the tables third and the objects after that.
constexpr std::uint32_t kAttributesRecord = 0xFFFFFFFEu;
constexpr std::uint32_t kTablesRecord = 0xFFFFFFFCu;

// Membership fields are told apart by their name.
constexpr const char kNetField[] = "net";
// The field tables register their membership fields with these constants and DesignRefs compares
// against the same ones, so a new membership field needs its own constant here and a branch in
// both of its methods.
constexpr const char kPinField[] = "pin";

// A membership waiting to be rebuilt. The owner is an object id for nets and pins but a table row
// for instances and vias, whose headers do not exist yet when the member is read. seq counts from
// 0 within the owner's list.
struct Join {
  qnUInt4 owner;
  qnUInt4 seq;
  qnUInt4 member;
};

// An object with the hash it is indexed by.
struct Keyed {
  // For instance terminals this starts as 0 and is filled in late in link(), after the terminal
  // spread of their instances has been set.
  std::size_t hash;
  qnUInt4 id;
};

}  // namespace

// What one save or load needs beyond the objects.
struct qnDesignSave {
  const qnDesign* design;
  // Indexed by object id, with 0 for objects that are in no such list. One array can serve both
  // uses because an instance does not belong to a net; link() refuses a file in which one does.
  std::vector<qnUInt4> place;                        // in its net's list, or an instance's in its header's
  std::vector<qnUInt4> viaPlace;                     // a via's in its header's list (vias are in nets too)
  // Kept apart from place because a figure can be in a net's list and in a pin's list at once,
  // with a different place in each.
  std::unordered_map<qnUInt4, qnUInt4> pinPlace;     // in its pin's list
  // A sub-header maps to the row of its super header, so several headers can share one row.
  std::unordered_map<qnUInt4, qnUInt4> masterIndex;  // instance header -> row of the masters table
  std::unordered_map<qnUInt4, qnUInt4> viaRow;       // via header -> row of the via table
  // The shift by one lets 0 mean that no segment has used the style yet: the first style met holds
  // 1 here and is written as row 0.
  std::vector<qnUInt4> styleRow;                     // segment style -> row of the style table + 1 (0: unused)
};

// The state of one load, gathered while the records are read and used up by link(). It is needed
// because a field may refer to an object that comes later in the file, so memberships are noted
// first and joined once all objects exist.
struct qnDesignLoad {
  qnDesign* design;
  struct Master {
    qnScalarName lib, cell, view;
  };
  std::vector<Master> masters;
  // Offsets are valid only in the pool they came from, so an instance terminal's saved offset is
  // translated through this map in link().
  std::unordered_map<qnUInt4, qnUInt4> termNames;  // saved offset -> offset in this pool
  std::vector<Join> netInstTerms, netFigs, pinFigs, headerInsts;
  // Here the owner is the net and the member the figure; seq is left 0, as shielding has no order.
  std::vector<Join> shielded;  // net, figure
  struct ViaRow {
    // Chooses which of the members below is filled: params for a standard via, lib, cell and view
    // for a custom one.
    bool standard;
    qnWeakRef<qnViaDef> def;
    qnViaParam params;
    qnScalarName lib, cell, view;  // of a custom definition's master
  };
  std::vector<ViaRow> viaRows;
  std::vector<Join> headerVias;
  std::vector<qnUInt4> styles;  // row of the style table -> the design's style
};

// The module domain's records (qnModuleArchive.cpp).
struct qnModuleArchive {
  static void afterLoad(const qnArchiveReader& in, qnDesign* design);
  // The two attribute functions must agree byte for byte: what is written here ends the attributes
  // record, and read() expects the record to be used up once readAttributes() returns.
  static void writeAttributes(qnArchiveWriter& out, const qnDesign* design);
  static void readAttributes(qnArchiveCursor& in, qnDesign* design);
};

struct qnDesignArchive {
  // The codecs and field callbacks receive just a stream and a pointer, so they reach the state of
  // the running save or load through these two pointers. Both are null outside write() and read(),
  // and a second save or load started meanwhile would replace the state of the first.
  static inline qnDesignSave* saving = nullptr;
  static inline qnDesignLoad* loading = nullptr;

  static qnNamePool& pool() { return qnDesignIndex::of(loading->design).names; }
  static const qnNamePool& savePool() { return qnDesignIndex::of(saving->design).names; }

  // Makes an empty object under the id it was saved with. Keeping the id is what lets id fields in
  // other records be stored as plain numbers.
  template <class T>
  static void* make(void* database, std::uint32_t id) {
    auto* db = static_cast<qnDesign*>(database);
    return db->adoptWithId(std::unique_ptr<T>(new T(db)), id);
  }
  // For classes whose constructor also takes a visibility. The 0 passed here is provisional, since
  // the block object's fields hold the stored value.
  template <class T>
  static void* makeVisible(void* database, std::uint32_t id) {
    auto* db = static_cast<qnDesign*>(database);
    return db->adoptWithId(std::unique_ptr<T>(new T(db, 0)), id);
  }

  static void registerClasses();
  static bool keep(const qnObject& o);
  static void write(const qnDesign* design, qnArchiveWriter& out);
  // Expects firstRecord to be the position of the attributes record. It reads the attributes, the
  // tables and the objects in that order, then links them, then hands over to the module domain.
  static void read(qnDesign* design, const qnArchiveReader& in, std::size_t firstRecord);
  static void readTables(const qnArchiveReader& in, qnArchiveCursor& c);
  static void link(const qnArchiveReader& in, qnDesign* design);
  template <class F>
  static void place(const qnArchiveReader& in, const qnDesign* design, std::vector<Join>& joins, F append);
  template <class Same>
  static void indexAll(const qnArchiveReader& in, qnIdIndex& index, const std::vector<Keyed>& items, const Same& same,
                       const char* reason);
};

namespace {

// --- codecs ---------------------------------------------------------------------------------

// A name of the pool: its text, or nothing for none.
template <auto M>
constexpr qnFieldDesc nameField(const char* name) {
  // The member holds a pool offset, which means nothing in another pool, so the text is stored
  // instead. Offset 0 becomes an empty string, and an empty string reads back as 0.
  return {name,
          qncCodecField,
          1,
          &qnArchiveDetail::qnFieldAddress<M>,
          nullptr,
          nullptr,
          [](qnArchiveWriter& out, const void* m) {
            const qnUInt4 id = *static_cast<const qnUInt4*>(m);
            out.putString(id ? qnDesignArchive::savePool().view(id) : std::string_view());
          },
          [](qnArchiveCursor& in, void* m) {
            // The text goes into the loading design's pool at once, so the object holds an offset
            // of that pool from the start. Whether a bit's text is a legal bit name is checked
            // later, in link().
            const std::string_view text = in.getString();
            *static_cast<qnUInt4*>(m) = text.empty() ? 0 : qnDesignArchive::pool().add(text);
          }};
}

// The accept functions tell an id field which object types it may refer to. Later code relies on
// them when it casts the object behind such an id without asking its type again.
bool acceptsNet(std::uint16_t t) { return qnDesignIndex::isNetType(t); }
bool acceptsTerm(std::uint16_t t) { return qnDesignIndex::isTermType(t); }
bool acceptsInst(std::uint16_t t) { return qnDesignIndex::isInstType(t); }
bool acceptsPin(std::uint16_t t) { return t == qncPinType; }
bool acceptsAny(std::uint16_t) { return true; }

// Reads a name and, unless allowEmpty is set, reports an empty one as damage. Empty names are
// allowed for an assignment's default and for the master names of some custom vias.
template <class N>
N getName(qnArchiveCursor& in, bool allowEmpty) {
  N name;
  qnArchiveCodec<N>::get(in, name);
  if (!allowEmpty && name.isEmpty()) in.damaged("a name is empty");
  return name;
}

std::string_view getView(qnArchiveCursor& in) { return in.getString(); }

// Whether a stored name text reads back as a name of kind N; the getters
// parse it again and must not meet an illegal one.
template <class N>
bool readsAs(std::string_view text) {
  // An illegal name makes init() throw. The exception is turned into false here so that the caller
  // can report a damaged file with a reason of its own. The text is copied into a std::string
  // because a string_view need not end in a null character.
  try {
    N name;
    name.init(qnNativeNS(), std::string(text).c_str());
    return true;
  } catch (const qnException&) {
    return false;
  }
}

// A style takes 4 bytes for the width, 2 for the end styles and 8 times 4 for the values, 38 in
// all. readTables() divides by that number to bound its row count, so a change here needs a change
// there and in getSegStyle().
void putSegStyle(qnArchiveWriter& out, const qnSegStyle& s) {
  out.putU32(s.getWidth());
  out.putU8(qnUInt1(qnEndStyleEnum(s.getBeginStyle())));
  out.putU8(qnUInt1(qnEndStyleEnum(s.getEndStyle())));
  for (unsigned i = 0; i < 4; ++i) out.putU32(s.getBeginValue(i));
  for (unsigned i = 0; i < 4; ++i) out.putU32(s.getEndValue(i));
}

qnSegStyle getSegStyle(qnArchiveCursor& in) {
  qnSegStyle s(in.getU32());
  const qnUInt1 b = in.getU8(), e = in.getU8();
  // The bytes are checked before they are cast, because the setters below take the enumeration and
  // not a raw number.
  if (b > qncCustomEndStyle || e > qncCustomEndStyle) in.damaged("a segment style has an unknown end style");
  // The first four values belong to the beginning and the last four to the end, as putSegStyle()
  // writes them. They are read in full before either setter is called, since each setter wants its
  // style and its values together.
  qnUInt4 v[8];
  for (qnUInt4& x : v) x = in.getU32();
  s.setBeginStyle(qnEndStyleEnum(b), v[0], v[1], v[2], v[3]);
  s.setEndStyle(qnEndStyleEnum(e), v[4], v[5], v[6], v[7]);
  return s;
}

// Writes the number of sites, then for each its name, offsets and orientation. An empty pattern is
// just the count 0.
void putSitePattern(qnArchiveWriter& out, const void* m) {
  const auto& p = *static_cast<const qnSitePattern*>(m);
  out.putU32(p.getNumElements());
  for (const qnSiteRef& r : p) {
    qnArchivePutText(out, r.getSiteDefName());
    out.putI32(r.getTransform().xOffset());
    out.putI32(r.getTransform().yOffset());
    out.putU8(qnUInt1(qnOrientEnum(r.getTransform().getOrient())));
  }
}

void getSitePattern(qnArchiveCursor& in, void* m) {
  const std::uint32_t n = in.getU32();
  // Bounds the count by what the record can hold before the loop starts. A site needs 4 bytes for
  // each offset, 1 for the orientation and is counted with 4 for its name, 13 together: with 130
  // bytes left, a count of 10 passes and 11 is refused.
  if (n > in.remaining() / 13) in.damaged("a site pattern is longer than its record");
  // The pattern is built in a local and assigned at the end, so a failure halfway leaves the
  // member as it was.
  qnSitePattern p;
  for (std::uint32_t i = 0; i < n; ++i) {
    const qnString name = qnArchiveGetText(in);
    const qnInt4 x = in.getI32(), y = in.getI32();
    const qnUInt1 o = in.getU8();
    if (o > qncMXR90) in.damaged("a site has no orientation");
    p.append(qnSiteRef(name, qnTransform(x, y, qnOrientEnum(o))));
  }
  *static_cast<qnSitePattern*>(m) = p;
}

using AntennaList = std::unique_ptr<std::vector<qnAntennaData>>;

// A terminal without antenna data has a null list and is written as the count 0, the same as an
// empty list would be.
void putAntenna(qnArchiveWriter& out, const void* m) {
  const AntennaList& list = *static_cast<const AntennaList*>(m);
  out.putU32(list ? qnUInt4(list->size()) : 0);
  if (!list) return;
  for (const qnAntennaData& d : *list) {
    out.putU8(qnUInt1(qnAntennaModelEnum(d.getModel())));
    // The array number is the only thing that tells the eight lists apart in the file, so their
    // order has to match the order of the setters in getAntenna(): gate, diffusion, the three
    // partial areas, then the three ratios.
    for (unsigned a = 0; a < 8; ++a) {
      const qnAntennaAreaArray& arr = d.getArray(a);
      out.putU32(arr.getNumElements());
      for (const qnAntennaArea& e : arr) {
        out.putU64(e.area);
        out.putU32(e.layer);
      }
    }
  }
}

void getAntenna(qnArchiveCursor& in, void* m) {
  AntennaList& list = *static_cast<AntennaList*>(m);
  const std::uint32_t n = in.getU32();
  if (n > 4) in.damaged("a terminal has antenna data of more than four models");
  list.reset();
  // With a count of 0 the pointer stays null, so a terminal without antenna data allocates
  // nothing.
  if (!n) return;
  list = std::make_unique<std::vector<qnAntennaData>>();
  for (std::uint32_t k = 0; k < n; ++k) {
    const qnUInt1 model = in.getU8();
    // Models must rise strictly, which rules out repeats by looking at the last one alone: 0 then
    // 2 passes, while 2 then 2 and 2 then 0 are refused.
    if (model > qncOxide4AntennaModel || (!list->empty() && list->back().getModel() >= model))
      in.damaged("antenna data of an unknown or repeated model");
    qnAntennaAreaArray arrays[8];
    for (qnAntennaAreaArray& arr : arrays) {
      const std::uint32_t count = in.getU32();
      // An entry is 8 bytes of area and 4 of layer, hence the 12.
      if (count > in.remaining() / 12) in.damaged("an antenna area list is longer than its record");
      for (std::uint32_t i = 0; i < count; ++i) {
        // The area is read in a statement of its own because the order in which function arguments
        // are evaluated is not fixed; two reads in one call could swap area and layer.
        const qnUInt8 area = in.getU64();
        arr.append(qnAntennaArea(area, in.getU32()));
      }
    }
    qnAntennaData d{qnAntennaModelEnum(model)};
    d.setGateArea(arrays[0]);
    d.setDiffArea(arrays[1]);
    d.setPartialMetalArea(arrays[2]);
    d.setPartialMetalSideArea(arrays[3]);
    d.setPartialCutArea(arrays[4]);
    d.setMaxAreaRatio(arrays[5]);
    d.setMaxSideAreaRatio(arrays[6]);
    d.setMaxCutAreaRatio(arrays[7]);
    list->push_back(d);
  }
}

void putAssignment(qnArchiveWriter& out, const void* m) {
  const auto& a = *static_cast<const qnAssignmentDef*>(m);
  qnArchivePutText(out, a.getName());
  qnArchiveCodec<qnSimpleName>::put(out, a.getDefaultName());
}

void getAssignment(qnArchiveCursor& in, void* m) {
  // Read before the constructor call for the same reason as an antenna area: both arguments take
  // bytes from the stream, and the name was written first.
  const qnString name = qnArchiveGetText(in);
  *static_cast<qnAssignmentDef*>(m) = qnAssignmentDef(name, getName<qnSimpleName>(in, true));
}

// Describes a member that has its own pair of functions. Put and Get receive the address of member
// M, not of the object, so they cast the pointer to the member's type.
template <auto M, void (*Put)(qnArchiveWriter&, const void*), void (*Get)(qnArchiveCursor&, void*)>
constexpr qnFieldDesc codecField(const char* name) {
  return {name, qncCodecField, 1, &qnArchiveDetail::qnFieldAddress<M>, nullptr, nullptr, Put, Get};
}

}  // namespace

// --- field tables -----------------------------------------------------------------------------

void qnDesignArchive::registerClasses() {
  // Visibility (u8), then the two class attributes (u8, u16): every object
  // has them, so they go as one.
  static const qnFieldDesc blockObjectFields[] = {qnObjectField(
      "visibilityAndAttributes",
      [](qnArchiveWriter& out, const void* o) {
        // The pointer handed to a field callback is the object as a qnObject. It is cast back to
        // that type first and only then to the derived class, since a direct cast from void would
        // skip any adjustment between base and derived.
        const auto* b = static_cast<const qnBlockObject*>(static_cast<const qnObject*>(o));
        // Packs three attributes into one number: visibility in bits 0 to 7, attr1 in 8 to 15,
        // attr2 from 16 up. For instance 2, 3 and 1 give 2 + 768 + 65536 = 66306.
        out.putU32(qnUInt4(b->visibility) | qnUInt4(b->attr1) << 8 | qnUInt4(b->attr2) << 16);
      },
      [](qnArchiveCursor& in, void* o) {
        auto* b = static_cast<qnBlockObject*>(static_cast<qnObject*>(o));
        const qnUInt4 v = in.getU32();
        // The narrowing casts cut the three parts out again. Their values are not checked here,
        // because what attr1 and attr2 may hold depends on the class; link() does that by type.
        b->visibility = qnUInt1(v);
        b->attr1 = qnUInt1(v >> 8);
        b->attr2 = qnUInt2(v >> 16);
      })};
  // A descriptor with type 0 and no make function is a base: other descriptors name it as their
  // parent to take over its fields, and it is not registered itself. The descriptors are static
  // because they point at one another and at their field arrays.
  static const qnObjectDesc blockObjectDesc{0, nullptr, nullptr, blockObjectFields, std::size(blockObjectFields)};

  static const qnFieldDesc blockFields[] = {
      qnField<&qnBlock::eeqMaster>("eeqMaster"),
      codecField<&qnBlock::sitePattern, &putSitePattern, &getSitePattern>("sitePattern")};
  static const qnObjectDesc blockDesc{qncBlockType, &blockObjectDesc, &make<qnBlock>, blockFields,
                                      std::size(blockFields)};

  // Nets.
  static const qnFieldDesc netFields[] = {nameField<&qnNet::nameId>("name"),
                                          qnField<&qnNet::source>("source"),
                                          qnField<&qnNet::connStatus>("connStatus"),
                                          qnField<&qnNet::routePattern>("routePattern"),
                                          qnField<&qnNet::priority>("priority"),
                                          qnField<&qnNet::voltage>("voltage"),
                                          qnIdField<&qnNet::shieldNet1, &acceptsNet>("shieldNet1"),
                                          qnIdField<&qnNet::shieldNet2, &acceptsNet>("shieldNet2"),
                                          qnIdField<&qnNet::original, &acceptsNet>("original"),
                                          qnIdField<&qnNet::equivNext, &acceptsNet>("equivalent")};
  static const qnObjectDesc netDesc{0, &blockObjectDesc, nullptr, netFields, std::size(netFields)};
  // Scalar nets and bus-net bits store the same fields and differ in type and constructor. The
  // rule that a bit must have a bit name is checked in link(). Terminals and instances follow the
  // same pattern.
  static const qnObjectDesc scalarNetDesc{qncScalarNetType, &netDesc, &makeVisible<qnScalarNet>, nullptr, 0};
  static const qnObjectDesc busNetBitDesc{qncBusNetBitType, &netDesc, &makeVisible<qnBusNetBit>, nullptr, 0};

  // Terminals and their connect definitions.
  static const qnFieldDesc termFields[] = {nameField<&qnTerm::nameId>("name"),
                                           qnIdField<&qnTerm::netId, &acceptsNet>("net"),
                                           qnField<&qnTerm::routeMethod>("routeMethod"),
                                           qnField<&qnTerm::pinConnectMethod>("pinConnectMethod"),
                                           qnIdField<&qnTerm::mustJoinNext, &acceptsTerm>("mustJoin"),
                                           qnIdField<&qnTerm::supplySensitivity, &acceptsTerm>("supplySensitivity"),
                                           qnIdField<&qnTerm::groundSensitivity, &acceptsTerm>("groundSensitivity"),
                                           codecField<&qnTerm::antenna, &putAntenna, &getAntenna>("antenna")};
  static const qnObjectDesc termDesc{0, &blockObjectDesc, nullptr, termFields, std::size(termFields)};
  static const qnObjectDesc scalarTermDesc{qncScalarTermType, &termDesc, &makeVisible<qnScalarTerm>, nullptr, 0};
  static const qnObjectDesc busTermBitDesc{qncBusTermBitType, &termDesc, &makeVisible<qnBusTermBit>, nullptr, 0};
  static const qnFieldDesc connectDefFields[] = {
      qnIdField<&qnTermConnectDef::termId, &acceptsTerm>("term"),
      codecField<&qnConnectDef::assignment, &putAssignment, &getAssignment>("assignment")};
  static const qnObjectDesc connectDefDesc{qncTermConnectDefType, &blockObjectDesc, &make<qnTermConnectDef>,
                                           connectDefFields, std::size(connectDefFields)};

  // Figures: pins and nets they belong to.
  static const qnFieldDesc pinFigFields[] = {qnMembershipField<&qnPinFig::pinId, &acceptsPin>(kPinField)};
  // The parent chain runs from block object through pin figure to connected figure, and shapes,
  // references and vias build on that. A figure's record can thus carry a pin membership, a net
  // membership and a shielded net.
  static const qnObjectDesc pinFigDesc{0, &blockObjectDesc, nullptr, pinFigFields, std::size(pinFigFields)};
  static const qnFieldDesc connFigFields[] = {
      qnMembershipField<&qnConnFig::netId, &acceptsNet>(kNetField),
      qnObjectField(
          "shieldedNet",
          [](qnArchiveWriter& out, const void* o) {
            // The shielded net comes from the design's index and not from a member of the figure,
            // so the field goes through the whole object. 0 stands for none.
            const qnNet* net =
                qnDesignIndex::shieldedNet(static_cast<const qnConnFig*>(static_cast<const qnObject*>(o)));
            out.putU32(net ? net->getId() : 0);
          },
          [](qnArchiveCursor& in, void* o) {
            // The net may be read after the figure, so the pair is noted and link() checks that
            // the id is a net.
            if (const qnUInt4 net = in.getU32())
              loading->shielded.push_back({net, 0, static_cast<qnObject*>(o)->getId()});
          })};
  static const qnObjectDesc connFigDesc{0, &pinFigDesc, nullptr, connFigFields, std::size(connFigFields)};

  // Shapes: the layer-purpose pair stands for the header.
  static const qnFieldDesc shapeFields[] = {qnObjectField(
      "layerPurpose",
      [](qnArchiveWriter& out, const void* o) {
        // Headers are not saved, so the shape stores the two numbers from which its header can be
        // found or made again.
        const auto* s = static_cast<const qnShape*>(static_cast<const qnObject*>(o));
        out.putU32(s->getLayerNum());
        out.putU32(s->getPurposeNum());
      },
      [](qnArchiveCursor& in, void* o) {
        // Kept in the unused link until the header is made.
        auto* s = static_cast<qnShape*>(static_cast<qnObject*>(o));
        s->lppLink.prev = in.getU32();
        s->lppLink.next = in.getU32();
      })};
  static const qnObjectDesc shapeDesc{0, &connFigDesc, nullptr, shapeFields, std::size(shapeFields)};
  static const qnFieldDesc rectFields[] = {qnField<&qnRect::box>("box")};
  static const qnObjectDesc rectDesc{qncRectType, &shapeDesc, &make<qnRect>, rectFields, std::size(rectFields)};
  static const qnFieldDesc polygonFields[] = {qnField<&qnPolygon::points>("points")};
  static const qnObjectDesc polygonDesc{qncPolygonType, &shapeDesc, &make<qnPolygon>, polygonFields,
                                        std::size(polygonFields)};
  static const qnFieldDesc lineFields[] = {qnField<&qnLine::points>("points")};
  static const qnObjectDesc lineDesc{qncLineType, &shapeDesc, &make<qnLine>, lineFields, std::size(lineFields)};
  static const qnFieldDesc pathFields[] = {qnField<&qnPath::width>("width"), qnField<&qnPath::beginExt>("beginExt"),
                                           qnField<&qnPath::endExt>("endExt"), qnField<&qnPath::points>("points")};
  static const qnObjectDesc pathDesc{qncPathType, &shapeDesc, &make<qnPath>, pathFields, std::size(pathFields)};
  static const qnFieldDesc pathSegFields[] = {
      qnField<&qnPathSeg::begin>("begin"), qnField<&qnPathSeg::end>("end"),
      // By its row in the style table: segments share few styles.
      qnObjectField(
          "style",
          [](qnArchiveWriter& out, const void* o) {
            // write() has walked all path segments before the objects are written, so the style of
            // a saved segment has a row of at least 1 here and the subtraction gives the row
            // counted from 0.
            out.putU32(saving->styleRow[static_cast<const qnPathSeg*>(static_cast<const qnObject*>(o))->styleId] - 1);
          },
          [](qnArchiveCursor& in, void* o) {
            const qnUInt4 row = in.getU32();
            // The style table is read before the objects, so the row can be checked and turned
            // into the design's own style id at once, without waiting for link().
            if (row >= loading->styles.size()) in.damaged("a path segment names no row of the style table");
            static_cast<qnPathSeg*>(static_cast<qnObject*>(o))->styleId = loading->styles[row];
          })};
  static const qnObjectDesc pathSegDesc{qncPathSegType, &shapeDesc, &make<qnPathSeg>, pathSegFields,
                                        std::size(pathSegFields)};
  static const qnFieldDesc dotFields[] = {qnField<&qnDot::location>("location"), qnField<&qnDot::width>("width"),
                                          qnField<&qnDot::height>("height")};
  static const qnObjectDesc dotDesc{qncDotType, &shapeDesc, &make<qnDot>, dotFields, std::size(dotFields)};
  static const qnFieldDesc textDisplayFields[] = {qnIdField<&qnTextDisplay::objectId, &acceptsAny>("object"),
                                                  qnField<&qnTextDisplay::origin>("origin"),
                                                  qnField<&qnTextDisplay::height>("height"),
                                                  qnField<&qnTextDisplay::alignment>("alignment"),
                                                  qnField<&qnTextDisplay::orient>("orient"),
                                                  qnField<&qnTextDisplay::font>("font"),
                                                  qnField<&qnTextDisplay::format>("format"),
                                                  qnField<&qnTextDisplay::flags>("flags")};
  static const qnObjectDesc textDisplayDesc{0, &shapeDesc, nullptr, textDisplayFields, std::size(textDisplayFields)};
  static const qnFieldDesc attrDisplayFields[] = {qnField<&qnAttrDisplay::attribute>("attribute")};
  static const qnObjectDesc attrDisplayDesc{qncAttrDisplayType, &textDisplayDesc, &make<qnAttrDisplay>,
                                            attrDisplayFields, std::size(attrDisplayFields)};

  // Instances: the master by its row in the masters table, with the place
  // in its header's list.
  static const qnFieldDesc refFields[] = {qnField<&qnRef::x>("x"), qnField<&qnRef::y>("y"),
                                          qnField<&qnRef::orient>("orient")};
  static const qnObjectDesc refDesc{0, &connFigDesc, nullptr, refFields, std::size(refFields)};
  static const qnFieldDesc instFields[] = {
      nameField<&qnInst::nameId>("name"), qnField<&qnInst::priority>("priority"),
      qnObjectField(
          "master",
          [](qnArchiveWriter& out, const void* o) {
            const auto* i = static_cast<const qnInst*>(static_cast<const qnObject*>(o));
            // The row is the super header's even if the instance sits in a sub-header. What tells
            // the sub-headers apart is saved with the instance, in the params field below.
            out.putU32(saving->masterIndex.at(i->headerId));
            out.putU32(saving->place[i->getId()]);
          },
          [](qnArchiveCursor& in, void* o) {
            auto* i = static_cast<qnInst*>(static_cast<qnObject*>(o));
            const qnUInt4 row = in.getU32();
            // The owner noted here is a row of the masters table, not an object id. link() checks
            // it against the table's size before using it.
            loading->headerInsts.push_back({row, in.getU32(), i->getId()});
          }),
      qnObjectField(
          "params",
          [](qnArchiveWriter& out, const void* o) {
            // The parameters are fetched through the instance, since they are what link() needs to
            // find the matching sub-header again.
            qnParamArray params;
            static_cast<const qnInst*>(static_cast<const qnObject*>(o))->getParams(params);
            qnArchiveCodec<qnParamArray>::put(out, params);
          },
          [](qnArchiveCursor& in, void* o) {
            qnParamArray params;
            qnArchiveCodec<qnParamArray>::get(in, params);
            // Empty parameters get no entry, and link() takes a missing entry to mean that the
            // instance belongs to the super header itself.
            if (params.getNumElements())
              qnDesignIndex::of(loading->design).instParams[static_cast<qnObject*>(o)->getId()] = params;
          })};
  static const qnObjectDesc instDesc{0, &refDesc, nullptr, instFields, std::size(instFields)};
  static const qnObjectDesc scalarInstDesc{qncScalarInstType, &instDesc, &makeVisible<qnScalarInst>, nullptr, 0};
  static const qnObjectDesc vectorInstBitDesc{qncVectorInstBitType, &instDesc, &makeVisible<qnVectorInstBit>, nullptr,
                                              0};
  // The reference is stored as it stands: a position for terminals bound by position, otherwise an
  // offset in the saved design's pool. link() tells the two cases apart and translates the offset.
  static const qnFieldDesc instTermFields[] = {qnIdField<&qnInstTerm::instId, &acceptsInst>("inst"),
                                               qnMembershipField<&qnInstTerm::netId, &acceptsNet>(kNetField),
                                               qnField<&qnInstTerm::termRef>("term")};
  static const qnObjectDesc instTermDesc{qncInstTermType, &blockObjectDesc, &makeVisible<qnInstTerm>, instTermFields,
                                         std::size(instTermFields)};

  // Vias: the definition and parameters by their row in the via table, with
  // the place in the header's list.
  static const qnFieldDesc viaFields[] = {
      qnField<&qnVia::purpose>("purpose"),
      qnObjectField(
          "header",
          [](qnArchiveWriter& out, const void* o) {
            const auto* v = static_cast<const qnVia*>(static_cast<const qnObject*>(o));
            out.putU32(saving->viaRow.at(v->headerId));
            out.putU32(saving->viaPlace[v->getId()]);
          },
          [](qnArchiveCursor& in, void* o) {
            const qnUInt4 row = in.getU32();
            // As for instances, the owner is a row, here of the via table. The kind of the via is
            // compared with the kind of the row in link(), when the object can be asked for its
            // type.
            loading->headerVias.push_back({row, in.getU32(), static_cast<qnObject*>(o)->getId()});
          })};
  static const qnObjectDesc viaDesc{0, &refDesc, nullptr, viaFields, std::size(viaFields)};
  static const qnObjectDesc stdViaDesc{qncStdViaType, &viaDesc, &make<qnStdVia>, nullptr, 0};
  static const qnFieldDesc customViaFields[] = {qnObjectField(
      "params",
      [](qnArchiveWriter& out, const void* o) {
        qnParamArray params;
        static_cast<const qnCustomVia*>(static_cast<const qnObject*>(o))->getParams(params);
        qnArchiveCodec<qnParamArray>::put(out, params);
      },
      [](qnArchiveCursor& in, void* o) {
        // Held in viaParams just until link() has found the sub-header, which then keeps the
        // parameters; the entry is erased there.
        qnParamArray params;
        qnArchiveCodec<qnParamArray>::get(in, params);
        if (params.getNumElements())
          qnDesignIndex::of(loading->design).viaParams[static_cast<qnObject*>(o)->getId()] = params;
      })};
  static const qnObjectDesc customViaDesc{qncCustomViaType, &viaDesc, &make<qnCustomVia>, customViaFields,
                                          std::size(customViaFields)};

  // Pins.
  static const qnFieldDesc pinFields[] = {qnIdField<&qnPin::termId, &acceptsTerm>("term"),
                                          nameField<&qnPin::nameId>("name"), qnField<&qnPin::accessDir>("accessDir")};
  static const qnObjectDesc pinDesc{qncPinType, &blockObjectDesc, &make<qnPin>, pinFields, std::size(pinFields)};

  // Blockages and boundaries.
  static const qnFieldDesc blockageFields[] = {qnIdField<&qnBlockage::ownerId, &acceptsInst>("owner"),
                                               qnField<&qnBlockage::density>("density"),
                                               qnField<&qnBlockage::points>("points")};
  // A blockage's owner is an instance or 0. The id alone is stored, and link() builds the lists of
  // blockages by owner from it.
  static const qnObjectDesc blockageDesc{0, &blockObjectDesc, nullptr, blockageFields, std::size(blockageFields)};
  static const qnFieldDesc layerBlockageFields[] = {qnField<&qnLayerBlockage::layerNum>("layer"),
                                                    qnField<&qnLayerBlockage::spacing>("spacing"),
                                                    qnField<&qnLayerBlockage::effectiveWidth>("effectiveWidth")};
  static const qnObjectDesc layerBlockageDesc{qncLayerBlockageType, &blockageDesc, &make<qnLayerBlockage>,
                                              layerBlockageFields, std::size(layerBlockageFields)};
  static const qnObjectDesc areaBlockageDesc{qncAreaBlockageType, &blockageDesc, &make<qnAreaBlockage>, nullptr, 0};
  static const qnFieldDesc boundaryFields[] = {qnField<&qnBoundary::points>("points")};
  static const qnObjectDesc boundaryDesc{0, &blockObjectDesc, nullptr, boundaryFields, std::size(boundaryFields)};
  static const qnObjectDesc prBoundaryDesc{qncPRBoundaryType, &boundaryDesc, &make<qnPRBoundary>, nullptr, 0};
  static const qnObjectDesc snapBoundaryDesc{qncSnapBoundaryType, &boundaryDesc, &make<qnSnapBoundary>, nullptr, 0};
  static const qnFieldDesc areaBoundaryFields[] = {qnField<&qnAreaBoundary::name>("name")};
  static const qnObjectDesc areaBoundaryDesc{qncAreaBoundaryType, &boundaryDesc, &make<qnAreaBoundary>,
                                             areaBoundaryFields, std::size(areaBoundaryFields)};

  // Lists the classes that can appear as records. A class left out here would have a descriptor
  // that nothing looks up, while the bases are reached through the parent pointers.
  for (const qnObjectDesc* d :
       {&blockDesc,        &scalarNetDesc,  &busNetBitDesc,    &scalarTermDesc,  &busTermBitDesc,
        &connectDefDesc,   &rectDesc,       &polygonDesc,      &lineDesc,        &pathDesc,
        &pathSegDesc,      &dotDesc,        &attrDisplayDesc,  &scalarInstDesc,  &vectorInstBitDesc,
        &instTermDesc,     &stdViaDesc,     &customViaDesc,    &pinDesc,         &layerBlockageDesc,
        &areaBlockageDesc, &prBoundaryDesc, &snapBoundaryDesc, &areaBoundaryDesc})
    qnRegisterObjectDesc(*d);
  // Routes, rows, clusters, scan chains and halos build on these bases.
  qnPlacementArchive::registerClasses(blockObjectDesc, connFigDesc, blockageDesc, boundaryDesc);
}

namespace {

// Registers the classes during static initialisation, before main runs. The comma expression
// serves to give a function without a result a place in an initialiser.
[[maybe_unused]] const bool classesRegistered = (qnDesignArchive::registerClasses(), true);

// Headers exist to group objects by master, definition or layer, and link() makes them again while
// it joins the members. keep() uses this test to leave them out of the file.
bool isHeaderType(qnUInt4 t) {
  return t == qncInstHeaderType || t == qncStdViaHeaderType || t == qncCustomViaHeaderType || t == qncLPPHeaderType ||
         t == qncLayerHeaderType || t == qncRowHeaderType;
}

// The references of a design: memberships with their places.
class DesignRefs : public qnArchiveDatabaseRefs {
 public:
  using qnArchiveDatabaseRefs::qnArchiveDatabaseRefs;
  // Gives the archive the member's place, which was numbered in the first pass of write(). The pin
  // map uses at(), so a figure that names a pin but was not numbered by it stops the save with an
  // exception.
  std::uint32_t sequenceOf(const void* member, const qnFieldDesc& field) const override {
    const qnUInt4 id = static_cast<const qnObject*>(member)->getId();
    if (field.name == kPinField) return qnDesignArchive::saving->pinPlace.at(id);
    return qnDesignArchive::saving->place[id];
  }
  // Called with a membership read from a file. Nothing is joined yet, because the owner may still
  // be missing and the members arrive in record order rather than list order.
  void joined(void* member, std::uint32_t owner, std::uint32_t seq, const qnFieldDesc& field) const override {
    const qnObject* m = static_cast<const qnObject*>(member);
    qnDesignLoad& l = *qnDesignArchive::loading;
    if (field.name == kPinField)
      l.pinFigs.push_back({owner, seq, m->getId()});
    else if (m->getType() == qncInstTermType)
      l.netInstTerms.push_back({owner, seq, m->getId()});
    else
      l.netFigs.push_back({owner, seq, m->getId()});
  }
};

}  // namespace

bool qnDesignArchive::keep(const qnObject& o) {
  return !isHeaderType(o.getType()) && qnDesignMirror::isSaved(o) && qnConstraintDatabase::keepConstraintObject(o);
}

// --- saving ---------------------------------------------------------------------------------

void qnDesignArchive::write(const qnDesign* design, qnArchiveWriter& out) {
  // Works in two passes. The first walks all objects to number the members of each list and to
  // gather the table rows; the second writes the objects, whose field callbacks look those numbers
  // up. The tables are written in between so that a load has them before the first object.
  const qnDesign::Impl& impl = qnDesignIndex::of(design);
  qnDesignSave state{design,
                     std::vector<qnUInt4>(std::size_t(design->getMaxId()) + 1, 0),
                     {},
                     {},
                     {},
                     {},
                     std::vector<qnUInt4>(impl.segStyles.size(), 0)};
  std::vector<qnUInt4> styleRows;  // the styles the segments use, in order of first use
  std::vector<const qnInstHeader*> masters;
  std::vector<const qnViaHeader*> viaRows;
  std::vector<qnUInt4> termNames;
  std::unordered_set<qnUInt4> seenNames;
  design->forEachObject([&](qnObject* o) {
    switch (o->getType()) {
      case qncScalarNetType:
      case qncBusNetBitType: {
        auto* n = static_cast<qnNet*>(o);
        qnUInt4 k = 0;
        qnDesignIndex::NetInstTerms::forEach(*design, n->instTerms,
                                             [&](qnInstTerm* it) { state.place[it->getId()] = k++; });
        // The figures are numbered from 0 again, independently of the instance terminals.
        k = 0;
        qnDesignIndex::NetFigs::forEach(*design, n->figs, [&](qnConnFig* f) { state.place[f->getId()] = k++; });
        break;
      }
      case qncInstHeaderType: {
        // A sub-header's instances count with its super header's row; on
        // load their parameters find the sub-header again.
        auto* h = static_cast<qnInstHeader*>(o);
        // Sub-headers are reached through their super header below; handling them here as well
        // would number their instances twice and give them a row of their own.
        if (h->isSubHeader()) break;
        qnUInt4 k = 0;
        // The counter runs on from the super header into its sub-headers. With two instances in
        // the super header and three in a sub-header, the places are 0, 1 and 2, 3, 4, all under
        // one row. The row is the size of masters before the push below, so all these headers get
        // the same number.
        auto placeAll = [&](const qnInstHeader* x) {
          qnDesignIndex::HeaderInsts::forEach(*design, x->insts, [&](qnInst* i) { state.place[i->getId()] = k++; });
          state.masterIndex[x->getId()] = qnUInt4(masters.size());
        };
        placeAll(h);
        for (qnUInt4 sub : qnDesignPcells::subHeadersOf(h)) placeAll(qnDesignIndex::at<qnInstHeader>(design, sub));
        masters.push_back(h);
        break;
      }
      case qncStdViaHeaderType:
      case qncCustomViaHeaderType: {
        auto* h = static_cast<qnViaHeader*>(o);
        if (h->isSubHeader()) break;  // as instance headers
        qnUInt4 k = 0;
        // Sized on the first via header met, so a design without vias spends nothing on it.
        if (state.viaPlace.empty()) state.viaPlace.resize(state.place.size(), 0);
        auto placeAll = [&](const qnViaHeader* x) {
          qnDesignIndex::ViaHeaderVias::forEach(*design, x->vias, [&](qnVia* v) { state.viaPlace[v->getId()] = k++; });
          state.viaRow[x->getId()] = qnUInt4(viaRows.size());
        };
        placeAll(h);
        for (qnUInt4 sub : qnDesignPcells::subHeadersOf(h)) placeAll(qnDesignIndex::at<qnViaHeader>(design, sub));
        viaRows.push_back(h);
        break;
      }
      case qncPinType: {
        const auto* p = static_cast<qnPin*>(o);
        // The figures' ids are the keys. A pin keeps its figures in a plain vector, so the index
        // in it is the place.
        for (qnUInt4 k = 0; k < p->figs.size(); ++k) state.pinPlace[p->figs[k]] = k;
        break;
      }
      case qncPathSegType: {
        qnUInt4& row = state.styleRow[static_cast<qnPathSeg*>(o)->styleId];
        // On first use the style is appended and the new size becomes its mark: the first style
        // gets 1, the second 2, and later segments of the same style find their mark set.
        if (!row) {
          styleRows.push_back(static_cast<qnPathSeg*>(o)->styleId);
          row = qnUInt4(styleRows.size());
        }
        break;
      }
      case qncInstTermType: {
        const auto* it = static_cast<qnInstTerm*>(o);
        // A terminal bound by position has no name to store. For the others the insertion tells
        // whether the offset is new, so a name shared by many instances is listed once.
        if (!it->usesTermPosition() && seenNames.insert(it->termRef).second) termNames.push_back(it->termRef);
        break;
      }
      default:
        break;
    }
  });

  out.beginRecord(qncDesignType, kAttributesRecord);
  out.putU32(qnUInt4(impl.cellType));
  qnModuleArchive::writeAttributes(out, design);
  out.endRecord();
  // This has to stay between the attributes and the tables, because read() takes the record right
  // after the attributes for the constraint definitions.
  design->writeConstraintDefinitions(out);
  out.beginRecord(qncDesignType, kTablesRecord);
  out.putU32(qnUInt4(masters.size()));
  for (const qnInstHeader* h : masters) {
    for (const qnScalarName* n : {&h->lib, &h->cell, &h->view}) qnArchiveCodec<qnScalarName>::put(out, *n);
  }
  out.putU32(qnUInt4(termNames.size()));
  for (qnUInt4 offset : termNames) {
    // The offset is written as the key and the text as the value, so that the instance terminals
    // can store the short offset and still be understood in another pool.
    out.putU32(offset);
    out.putString(impl.names.view(offset));
  }
  out.putU32(qnUInt4(viaRows.size()));
  for (const qnViaHeader* h : viaRows) {
    // The flag comes first since it decides what follows the definition reference: via parameters
    // for a standard via, three master names for a custom one.
    const bool standard = h->getType() == qncStdViaHeaderType;
    out.putBool(standard);
    qnArchivePutWeakRef(out, h->def);
    if (standard) {
      qnArchiveCodec<qnViaParam>::put(out, static_cast<const qnStdViaHeader*>(h)->params);
    } else {
      const auto* c = static_cast<const qnCustomViaHeader*>(h);
      for (const qnScalarName* n : {&c->lib, &c->cell, &c->view}) qnArchiveCodec<qnScalarName>::put(out, *n);
    }
  }
  out.putU32(qnUInt4(styleRows.size()));
  for (qnUInt4 id : styleRows) putSegStyle(out, impl.segStyles[id]);
  out.endRecord();

  // Set just around the object pass, the part that needs it. The catch clears it before passing
  // the exception on, as the state lives on this function's stack and the pointer would otherwise
  // outlive it.
  saving = &state;
  try {
    const DesignRefs refs(*design);
    qnArchiveWriteDatabase(out, *design, &keep, &refs);
  } catch (...) {
    saving = nullptr;
    throw;
  }
  saving = nullptr;
}

void qnDesign::writeContent(qnArchiveWriter& out) const {
  // Also through the database's own save: a sub-master's file would be its
  // super master's.
  if (isSubMaster()) throw qnError(qncInvalidArgument, "a sub-master is not saved");
  qnDesignArchive::write(this, out);
}

// --- loading --------------------------------------------------------------------------------

void qnDesignArchive::readTables(const qnArchiveReader&, qnArchiveCursor& c) {
  // Reads the four tables in the order write() puts them: masters, terminal names, vias, styles.
  // Each count is held against the bytes left before anything is sized by it.
  qnDesignLoad& l = *loading;
  std::uint32_t n = c.getU32();
  // Three names at 4 bytes each at the least give the 12: with 120 bytes left, no more than 10
  // rows can follow.
  if (n > c.remaining() / 12) c.damaged("the masters table is longer than its record");
  l.masters.resize(n);
  for (qnDesignLoad::Master& m : l.masters) {
    m.lib = getName<qnScalarName>(c, false);
    m.cell = getName<qnScalarName>(c, false);
    m.view = getName<qnScalarName>(c, false);
  }
  n = c.getU32();
  // An entry has a 4-byte offset and at least 4 bytes for the text.
  if (n > c.remaining() / 8) c.damaged("the terminal names are longer than their record");
  for (std::uint32_t k = 0; k < n; ++k) {
    const qnUInt4 saved = c.getU32();
    const std::string_view text = getView(c);
    if (text.empty()) c.damaged("a terminal name is empty");
    if (!readsAs<qnName>(text)) c.damaged("a terminal name is not a legal name");
    // The name gets an id in the loading design's pool, and the map ties the saved offset to it.
    // The insertion fails if the same saved offset came before, which would leave it unclear what
    // a terminal refers to.
    if (!l.termNames.emplace(saved, qnDesignIndex::termNameId(l.design, text)).second)
      c.damaged("a terminal name is listed twice");
  }
  n = c.getU32();
  if (n > c.remaining() / 13) c.damaged("the via table is longer than its record");
  l.viaRows.resize(n);
  for (qnDesignLoad::ViaRow& row : l.viaRows) {
    row.standard = c.getBool();
    qnArchiveGetWeakRef(c, row.def);
    // The definition must be of the kind the flag announces, because the flag alone decides how
    // the rest of the row is read and which kind of header is made from it.
    if (row.def.getKind() != (row.standard ? qncStdViaDefType : qncCustomViaDefType))
      c.damaged("a via names no via definition of its kind");
    if (row.standard) {
      qnArchiveCodec<qnViaParam>::get(c, row.params);
    } else {
      row.lib = getName<qnScalarName>(c, true);
      // The names depend on the library: once it is given, cell and view must be given too. If it
      // is empty, they may be empty as well.
      row.cell = getName<qnScalarName>(c, row.lib.isEmpty());
      row.view = getName<qnScalarName>(c, row.lib.isEmpty());
    }
  }
  n = c.getU32();
  if (n > c.remaining() / 38) c.damaged("the style table is longer than its record");
  l.styles.reserve(n);
  // The design assigns its own id to the style. The ids are kept in file order, so a path
  // segment's saved row is the index into this vector.
  for (std::uint32_t k = 0; k < n; ++k) l.styles.push_back(qnDesignIndex::segStyleId(l.design, getSegStyle(c)));
  // Bytes left over mean that writer and reader disagree on the layout, so the record is refused.
  c.expectEnd();
}

void qnDesignArchive::read(qnDesign* design, const qnArchiveReader& in, std::size_t first) {
  const auto& records = in.getRecords();
  // The size is tested first, so that the records at first and first + 2 exist when they are
  // looked at. The one in between is handed on unexamined, to readConstraintObjects().
  if (records.size() < first + 3 || records[first].id != kAttributesRecord || records[first].type != qncDesignType ||
      records[first + 2].id != kTablesRecord || records[first + 2].type != qncDesignType)
    in.damaged("the design's attributes are missing");
  qnDesign::Impl& impl = qnDesignIndex::of(design);
  {
    qnArchiveCursor c = in.cursor(records[first]);
    const qnUInt4 cellType = c.getU32();
    // The number is checked before the cast to the enumeration and before the attribute is set.
    if (!qnCellType(int(cellType)).isValid()) c.damaged("the design has an unknown cell type");
    impl.cellType = qnCellTypeEnum(cellType);
    qnModuleArchive::readAttributes(c, design);
    c.expectEnd();
  }
  qnDesignLoad state{design, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}};
  // From here to the end of the block the codecs and callbacks find the load's state. As in
  // write(), the pointer is cleared on failure too, since the state goes away with this call.
  loading = &state;
  try {
    // The tables have to be read before the objects: path segments look up their style row while
    // they are being read. After the objects, link() does the joins and indexes, and the module
    // domain follows because it starts from a linked design.
    qnArchiveCursor c = in.cursor(records[first + 2]);
    readTables(in, c);
    const DesignRefs refs(*design);
    design->readConstraintObjects(in, records[first + 1], first + 3, &refs);
    link(in, design);
    qnModuleArchive::afterLoad(in, design);
  } catch (...) {
    loading = nullptr;
    throw;
  }
  loading = nullptr;
}

void qnDesign::readContent(const qnArchiveReader& in, std::size_t firstRecord) {
  qnDesignArchive::read(this, in, firstRecord);
}

// Each owner's members in the places they were saved with: every place from
// 0 up, none twice.
template <class F>
void qnDesignArchive::place(const qnArchiveReader& in, const qnDesign* design, std::vector<Join>& joins, F append) {
  if (joins.empty()) return;
  const std::size_t ids = std::size_t(design->getMaxId()) + 2;
  // Sorts by counting. start[owner + 1] first holds the owner's number of members and, after the
  // running sum, the end of its range in slots. If owner 2 has two members and owner 5 has one,
  // owner 2 gets slots 0 and 1 and owner 5 gets slot 2.
  std::vector<qnUInt4> start(ids, 0);
  for (const Join& j : joins) {
    if (j.owner + 1 >= ids) in.damaged("a membership names no owner");
    ++start[j.owner + 1];
  }
  for (std::size_t i = 1; i < ids; ++i) start[i] += start[i - 1];
  std::vector<qnUInt4> slots(joins.size(), 0);
  for (const Join& j : joins) {
    // The place must be below the owner's number of members. With the test for shared places this
    // leaves no gaps: n members in n different places below n fill all of them.
    if (j.seq >= start[j.owner + 1] - start[j.owner]) in.damaged("a member's place lies beyond its list");
    qnUInt4& slot = slots[start[j.owner] + j.seq];
    // 0 marks a free slot, which works because 0 stands for no object throughout and is not a
    // member's id.
    if (slot) in.damaged("two members share a place");
    slot = j.member;
  }
  // Calls append owner by owner and, within an owner, by rising place, so appending to the end of
  // a list restores its saved order.
  for (std::size_t owner = 0; owner + 1 < ids; ++owner)
    for (qnUInt4 k = start[owner]; k < start[owner + 1]; ++k) append(qnUInt4(owner), slots[k]);
  // The joins are done with, and their memory is given back before the next, possibly large, list
  // is worked on.
  joins.clear();
  joins.shrink_to_fit();
}

// Objects by hash, indexed in bulk: the homes of later ones are fetched
// while earlier ones go in, so that the misses overlap.
template <class Same>
void qnDesignArchive::indexAll(const qnArchiveReader& in, qnIdIndex& index, const std::vector<Keyed>& items,
                               const Same& same, const char* reason) {
  constexpr std::size_t ahead = 16;
  // Room for all the items is made before the loop, so the index need not grow step by step while
  // entries are being fetched ahead.
  index.reserve(index.size() + items.size());
  for (std::size_t k = 0; k < items.size(); ++k) {
    // The last 16 items have nothing further ahead to fetch, hence the test.
    if (k + ahead < items.size()) index.prefetch(items[k + ahead].hash);
    const qnUInt4 id = items[k].id;
    // The insertion fails if the index already holds an object that same() finds equal to this
    // one. Names are required to be unique, so that is reported as damage, with the caller's
    // reason.
    if (!index.insertNew(id, items[k].hash, [&](qnUInt4 v) { return same(v, id); })) in.damaged(reason);
  }
}

// Turns the objects, which so far refer to each other by id alone, into a working design. One pass
// checks attributes and rebuilds the lists that have no stored order; then come the name indexes,
// the ordered memberships with their headers, the shielded nets, the rings and last the placement
// classes.
void qnDesignArchive::link(const qnArchiveReader& in, qnDesign* design) {
  qnDesign::Impl& impl = qnDesignIndex::of(design);
  qnDesignLoad& l = *loading;
  auto need = [&](bool ok, const char* reason) {
    if (!ok) in.damaged(reason);
  };
  // Remembers whether anything but a block was met. The block may come after its members in the
  // file, so its absence can be judged only after the pass.
  bool members = false;
  // Scalar and bit objects store their names alike, so a file could give a bit a name without a
  // bit index. The text is tried as a bit name here, before any getter has to parse it as one.
  auto needBitName = [&](qnUInt4 nameId, const char* reason) {
    need(readsAs<qnVectorBitName>(impl.names.view(nameId)), reason);
  };
  // The name indexes are filled after the pass, all at once.
  std::vector<Keyed> netNames, termNames, instNames, instTermNames;
  design->forEachObject([&](qnObject* o) {
    const qnUInt4 t = o->getType();
    // Other objects, such as constraints, have no block attributes, and the cast below would be
    // wrong for them.
    if (!qnDesignIndex::isBlockMemberType(t) && t != qncBlockType) return;
    auto* b = static_cast<qnBlockObject*>(o);
    need(b->visibility <= qncExcludeFromModule, "an object has an unknown visibility");
    members = members || t != qncBlockType;
    switch (t) {
      case qncBlockType:
        need(!impl.topBlock, "a design has two blocks");
        need(b->attr1 < qnSymmetry::numValues && b->attr2 <= 1, "a block has an unknown symmetry");
        impl.topBlock = o->getId();
        break;
      case qncScalarNetType:
      case qncBusNetBitType: {
        auto* n = static_cast<qnNet*>(o);
        // The bound on attr2 is the value with both flags set. The source, status and pattern are
        // plain numbers in the object and become enumerations in the getters, so they are checked
        // here once.
        need(qnSigType(n->attr1).isValid() && n->attr2 <= (qnNet::globalBit | qnNet::originalBit) &&
                 qnSource(n->source).isValid() && qnConnStatus(n->connStatus).isValid() &&
                 qnRoutePattern(n->routePattern).isValid(),
             "a net has an unknown attribute");
        // A net without equivalents has 0 as its next; a ring of one is not a valid form of that.
        need(n->equivNext != n->getId(), "a net is equivalent to itself");
        // A scalar net may be unnamed and then stays out of the name index, so any number of
        // unnamed nets can exist side by side. A bus-net bit cannot.
        if (n->nameId) {
          netNames.push_back({qnDesignIndex::hashOfName(n, n->nameId), n->getId()});
        } else {
          need(t == qncScalarNetType, "a bus-net bit has no name");
        }
        if (t == qncBusNetBitType) needBitName(n->nameId, "a bus-net bit's name is not a bit name");
        break;
      }
      case qncScalarTermType:
      case qncBusTermBitType: {
        auto* term = static_cast<qnTerm*>(o);
        // Has to come before the net is looked up a few lines below, as the id 0 would lead to no
        // object.
        need(term->nameId && term->netId, "a terminal has no name or net");
        need(qnTermType(term->attr1).isValid() && term->attr2 == 0 && qnRouteMethod(term->routeMethod).isValid() &&
                 qnPinConnectMethod(term->pinConnectMethod).isValid(),
             "a terminal has an unknown attribute");
        need(term->mustJoinNext != term->getId(), "a terminal must join itself");
        if (t == qncBusTermBitType) needBitName(term->nameId, "a bus-terminal bit's name is not a bit name");
        termNames.push_back({qnDesignIndex::hashOfName(term, term->nameId), term->getId()});
        // A net's terminals have no stored place, so they are listed in the order in which this
        // pass meets them. The same holds for an instance's terminals and a terminal's pins.
        qnDesignIndex::NetTerms::append(*design, qnDesignIndex::at<qnNet>(design, term->netId)->terms, term);
        break;
      }
      case qncTermConnectDefType: {
        auto* cd = static_cast<qnTermConnectDef*>(o);
        need(cd->termId, "a connect definition has no terminal");
        auto* term = qnDesignIndex::at<qnTerm>(design, cd->termId);
        need(!term->connectDef, "a terminal has two connect definitions");
        // The link is stored on the connect definition's side; the terminal's pointer back is
        // rebuilt here, and finding it already set reveals a second definition.
        term->connectDef = cd->getId();
        break;
      }
      case qncScalarInstType:
      case qncVectorInstBitType: {
        auto* i = static_cast<qnInst*>(o);
        // An instance inherits the net field of connected figures but does not take part in nets,
        // so the field must be 0.
        need(i->nameId && qnPlacementStatus(i->attr1).isValid() && qnSource(i->attr2).isValid() &&
                 i->orient <= qncMXR90 && i->netId == 0,
             "an instance has an unknown attribute");
        if (t == qncVectorInstBitType) needBitName(i->nameId, "a vector-instance bit's name is not a bit name");
        instNames.push_back({qnDesignIndex::hashOfName(i, i->nameId), i->getId()});
        break;
      }
      case qncInstTermType: {
        auto* it = static_cast<qnInstTerm*>(o);
        need(it->instId && it->attr2 <= qnInstTerm::byPositionBit && qnRouteMethod(it->attr1).isValid(),
             "an instance terminal has no instance or an unknown attribute");
        auto* inst = qnDesignIndex::at<qnInst>(design, it->instId);
        qnDesignIndex::InstInstTerms::append(*design, inst->instTerms, it);
        if (it->usesTermPosition()) inst->hasPositionTerms = 1;
        if (!it->usesTermPosition()) {
          auto name = l.termNames.find(it->termRef);
          need(name != l.termNames.end(), "an instance terminal names no terminal");
          // Replaces the saved offset by the one in this design's pool. This must happen before
          // the terminal is hashed or compared, as both work with the new offset.
          it->termRef = name->second;
          // The hash stays 0 for now: the terminals of an instance have to be counted first, which
          // is possible only when the pass is over.
          instTermNames.push_back({0, it->getId()});
        }
        break;
      }
      case qncPinType: {
        auto* p = static_cast<qnPin*>(o);
        need(p->termId && qnPlacementStatus(p->attr1).isValid() && qnPinType(p->attr2).isValid(),
             "a pin has no terminal or an unknown attribute");
        qnDesignIndex::TermPins::append(*design, qnDesignIndex::at<qnTerm>(design, p->termId)->pins, p);
        break;
      }
      case qncLayerBlockageType:
      case qncAreaBlockageType:
      case qncAreaHaloType:
      case qncLayerRangeHaloType: {
        auto* bl = static_cast<qnBlockage*>(o);
        // The limit of 32 leaves the lower five bits of attr2 usable as flags.
        need(qnBlockageType(bl->attr1).isValid() && bl->attr2 < 32, "a blockage has an unknown attribute");
        if (bl->ownerId) impl.ownedBlockages[bl->ownerId].push_back(bl->getId());
        if (t == qncLayerBlockageType) qnDesignIndex::joinLayerHeader(static_cast<qnLayerBlockage*>(bl));
        break;
      }
      case qncPRBoundaryType:
        // The design keeps the id of its one boundary of this kind; an id already set means that a
        // second one was read.
        need(!impl.prBoundary, "a block has two PR boundaries");
        impl.prBoundary = o->getId();
        break;
      case qncSnapBoundaryType:
        need(!impl.snapBoundary, "a block has two snap boundaries");
        impl.snapBoundary = o->getId();
        break;
      case qncAreaBoundaryType:
        break;
      case qncStdViaType:
      case qncCustomViaType: {
        auto* v = static_cast<qnVia*>(o);
        // attr2 holds two things: a number up to 3 in the low byte and the route topology above
        // it. 0x0102, for instance, is 2 in the low byte and topology 1.
        need(qnRouteStatus(v->attr1).isValid() && (v->attr2 & 0xFF) <= 3 && qnRouteTopology(v->attr2 >> 8).isValid() &&
                 v->orient <= qncMXR90,
             "a via has an unknown attribute");
        break;
      }
      default:
        // Shapes are handled as a group. Paths and path segments pack a style or a topology above
        // the low byte of attr2; for other shapes attr2 may be just 0 or 1.
        if (qnDesignIndex::isShapeType(t)) {
          auto* s = static_cast<qnShape*>(o);
          need(qnRouteStatus(s->attr1).isValid(), "a shape has an unknown route status");
          if (t == qncPathType)
            need((s->attr2 & 0xFF) <= 1 && qnPathStyle(s->attr2 >> 8).isValid(), "a path has an unknown style");
          else if (t == qncPathSegType)
            need((s->attr2 & 0xFF) <= 1 && qnRouteTopology(s->attr2 >> 8).isValid(),
                 "a path segment has an unknown topology");
          else
            need(s->attr2 <= 1, "a shape has an unknown attribute");
          if (t == qncAttrDisplayType) {
            auto* d = static_cast<qnTextDisplay*>(s);
            need(d->objectId && qnTextAlign(d->alignment).isValid() && d->orient <= qncMXR90 &&
                     qnFont(d->font).isValid() && qnTextDisplayFormat(d->format).isValid() && d->flags < 8,
                 "a text display has an unknown attribute");
            // The object shows its text displays through this list, which is built from the
            // displays' own references, in the order of the pass.
            impl.textDisplays[d->objectId].push_back(d->getId());
          }
          // Takes back the two numbers parked in the link while the record was read. The link is
          // reset before the shape joins its header, where it starts its real use as a list link.
          const qnUInt4 layer = s->lppLink.prev, purpose = s->lppLink.next;
          s->lppLink = qnIdLink();
          qnDesignIndex::joinLPP(s, layer, purpose);
        }
        break;
    }
  });
  need(impl.topBlock || !members, "a design's objects have no block");
  // Compares the texts and not the offsets, since equality of names is what the indexes have to
  // rule out.
  auto sameName = [&](qnUInt4 a, qnUInt4 b) {
    return impl.names.view(qnDesignIndex::nameIdOf(design->getObject(a))) ==
           impl.names.view(qnDesignIndex::nameIdOf(design->getObject(b)));
  };
  indexAll(in, impl.netsByName, netNames, sameName, "two nets share a name");
  indexAll(in, impl.termsByName, termNames, sameName, "two terminals share a name");
  indexAll(in, impl.instsByName, instNames, sameName, "two instances share a name");
  // Each instance's terminals spread as widely as their number asks.
  for (const Keyed& k : instNames) {
    auto* inst = qnDesignIndex::at<qnInst>(design, k.id);
    // Counts the terminals bound by name; those bound by position are not in the index. The spread
    // is stored before the hashes below are computed, and that order must stay.
    std::size_t named = 0;
    qnDesignIndex::InstInstTerms::forEach(*design, inst->instTerms,
                                          [&](qnInstTerm* it) { named += !it->usesTermPosition(); });
    inst->termSpread = qnDesignIndex::termSpreadFor(named);
  }
  for (Keyed& k : instTermNames) k.hash = qnDesignIndex::hashOfInstTerm(qnDesignIndex::at<qnInstTerm>(design, k.id));
  indexAll(
      in, impl.instTermsByName, instTermNames,
      [&](qnUInt4 a, qnUInt4 b) {
        const auto* x = qnDesignIndex::at<qnInstTerm>(design, a);
        const auto* y = qnDesignIndex::at<qnInstTerm>(design, b);
        // Comparing offsets is enough here, as both were translated through the same table. Two
        // terminals of one name are fine as long as they belong to different instances.
        return x->instId == y->instId && x->termRef == y->termRef;
      },
      "two instance terminals of an instance share a terminal");

  // Memberships in their saved order.
  place(in, design, l.netInstTerms, [&](qnUInt4 owner, qnUInt4 member) {
    auto* it = qnDesignIndex::at<qnInstTerm>(design, member);
    qnDesignIndex::NetInstTerms::append(*design, qnDesignIndex::at<qnNet>(design, owner)->instTerms, it);
  });
  place(in, design, l.netFigs, [&](qnUInt4 owner, qnUInt4 member) {
    auto* f = qnDesignIndex::at<qnConnFig>(design, member);
    // The archive accepts any connected figure as a member of a net, and instances are connected
    // figures by class, so they are turned away here.
    need(!qnDesignIndex::isInstType(f->getType()), "an instance belongs to a net");
    qnDesignIndex::NetFigs::append(*design, qnDesignIndex::at<qnNet>(design, owner)->figs, f);
  });
  place(in, design, l.pinFigs,
        [&](qnUInt4 owner, qnUInt4 member) { qnDesignIndex::at<qnPin>(design, owner)->figs.push_back(member); });
  // The rows are checked before place() runs, because its callback uses them as indexes into
  // headerOf and masters.
  for (const Join& j : l.headerInsts) need(j.owner < l.masters.size(), "an instance names no master");
  std::vector<qnUInt4> headerOf(l.masters.size(), 0);
  place(in, design, l.headerInsts, [&](qnUInt4 row, qnUInt4 member) {
    // The header is made when the first instance of the row arrives, and later instances reuse it.
    // 0 in headerOf means not made yet.
    if (!headerOf[row]) {
      const qnDesignLoad::Master& m = l.masters[row];
      headerOf[row] = qnDesignIndex::instHeaderFor(design, m.lib, m.cell, m.view)->getId();
    }
    auto* inst = qnDesignIndex::at<qnInst>(design, member);
    auto found = impl.instParams.find(member);
    // The instance joins the header itself if it has no parameters, and otherwise the sub-header
    // for its parameters. Super header and sub-headers were numbered as one run, so each of them
    // gets its instances in the old relative order.
    qnDesignIndex::joinInstHeader(
        inst, qnDesignIndex::headerWithParams(qnDesignIndex::at<qnInstHeader>(design, headerOf[row]),
                                              found == impl.instParams.end() ? nullptr : &found->second));
  });
  // A row still at 0 was named by no instance. write() makes rows from headers, so such a row has
  // no counterpart in the design and is refused.
  for (qnUInt4 id : headerOf) need(id, "a master has no instances");
  for (const Join& j : l.headerVias) {
    need(j.owner < l.viaRows.size(), "a via names no row of the via table");
    // The row decides which kind of header is made and the via is later joined to it by a cast, so
    // the two kinds must agree beforehand.
    need(l.viaRows[j.owner].standard == (design->getObject(j.member)->getType() == qncStdViaType),
         "a via names a definition of the other kind");
  }
  std::vector<qnUInt4> viaHeaderOf(l.viaRows.size(), 0);
  place(in, design, l.headerVias, [&](qnUInt4 row, qnUInt4 member) {
    if (!viaHeaderOf[row]) {
      const qnDesignLoad::ViaRow& r = l.viaRows[row];
      // Notes how many headers the definition has, to see whether the next call adds one. If it
      // finds an existing header instead, the number stays the same, which means that an earlier
      // row described the same definition and parameters.
      const std::size_t before = qnDesignIndex::of(design).viaHeaders[qnDesignIndex::viaDefKey(r.def)].size();
      qnViaHeader* h = qnDesignIndex::viaHeaderFor(design, r.def, r.standard ? &r.params : nullptr, nullptr);
      need(qnDesignIndex::of(design).viaHeaders[qnDesignIndex::viaDefKey(r.def)].size() == before + 1,
           "two rows of the via table name one header");
      if (!r.standard) {
        // A custom via's header also carries the names of its definition's master. They are copied
        // from the row, as the call above was given just the definition.
        auto* c = static_cast<qnCustomViaHeader*>(h);
        c->lib = r.lib;
        c->cell = r.cell;
        c->view = r.view;
      }
      viaHeaderOf[row] = h->getId();
    }
    // A custom via's parameters go to its sub-header, which keeps them.
    auto found = impl.viaParams.find(member);
    // As with instances, parameters lead to a sub-header and their absence to the header of the
    // row.
    qnDesignIndex::joinViaHeader(
        qnDesignIndex::at<qnVia>(design, member),
        static_cast<qnViaHeader*>(qnDesignIndex::headerWithParams(
            qnDesignIndex::at<qnViaHeader>(design, viaHeaderOf[row]),
            found == impl.viaParams.end() ? nullptr : &found->second)));
    if (found != impl.viaParams.end()) impl.viaParams.erase(found);
  });
  for (qnUInt4 id : viaHeaderOf) need(id, "a via definition has no vias");
  // Compares each row with the earlier ones. Rows that name the same master were led to the same
  // header, so equal ids expose the repetition.
  for (std::size_t row = 0; row < l.masters.size(); ++row)
    for (std::size_t other = 0; other < row; ++other)
      if (headerOf[row] == headerOf[other]) need(false, "two rows of the masters table name one master");

  for (const Join& j : l.shielded) {
    const qnObject* net = design->getObject(j.owner);
    // This id was noted without a check while the figure was read, so it is tested here for
    // existing, being valid and being a net.
    need(net && net->isValid() && qnDesignIndex::isNetType(net->getType()), "a figure is shielded by no net");
    impl.shieldedNets[j.member] = j.owner;
  }
  // Rings of equivalent nets and must-join terminals: every member is the
  // next of exactly one other.
  std::unordered_map<qnUInt4, qnUInt4> before;
  // Maps each next member to the one that points at it. A second entry for the same member means
  // that two others share a successor, which cannot happen in a ring.
  design->forEachObject([&](qnObject* o) {
    const qnUInt4 t = o->getType();
    qnUInt4 next = 0;
    if (qnDesignIndex::isNetType(t))
      next = static_cast<qnNet*>(o)->equivNext;
    else if (qnDesignIndex::isTermType(t))
      next = static_cast<qnTerm*>(o)->mustJoinNext;
    if (!next) return;
    need(before.emplace(next, o->getId()).second, "a ring of equivalent nets or must-join terminals is broken");
  });
  // Whoever is pointed at must point on. With distinct successors that forces closed rings: A to
  // B, B to C and C to A passes, while A to B with nothing after B fails, as B is a successor
  // whose own next is 0.
  for (const auto& [member, prev] : before) {
    const qnObject* o = design->getObject(member);
    const qnUInt4 next = qnDesignIndex::isNetType(o->getType()) ? static_cast<const qnNet*>(o)->equivNext
                                                                : static_cast<const qnTerm*>(o)->mustJoinNext;
    need(next != 0, "a ring of equivalent nets or must-join terminals is broken");
  }
  // Comes last, when blocks, nets, instances and their headers are all in place for the placement
  // classes to refer to.
  qnPlacementArchive::link(in, design);
}

}  // namespace Quillon_4
