// Internals of libqnDesign shared by its sources: the design's state, the
// name pool, the hashed indexes of ids, the ordered lists of ids and the
// helpers every class of the block domain uses.
#pragma once

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "qnBase/qnException.h"
#include "qnDesign.h"

namespace Quillon_4 {

// Texts of names, each kept once per object that names something: a length,
// the bytes and a terminator. An offset is the text's place; 0 is none.
class qnNamePool {
 public:
  qnNamePool() { clear(); }
  qnUInt4 add(std::string_view text);
  std::string_view view(qnUInt4 offset) const {
    qnUInt4 n;
    std::memcpy(&n, data.data() + offset - 4, 4);
    return std::string_view(data.data() + offset, n);
  }
  const char* text(qnUInt4 offset) const { return data.data() + offset; }
  void clear() {
    data.assign(5, '\0');  // offset 0 is never a text's
  }
  std::size_t getBytes() const { return data.capacity(); }

 private:
  std::vector<char> data;
};

inline std::size_t qnHashText(std::string_view text) { return std::hash<std::string_view>()(text); }
inline std::size_t qnHashIds(qnUInt4 a, qnUInt4 b) {
  qnUInt8 x = (qnUInt8(a) << 32) | b;
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdull;
  x ^= x >> 33;
  x *= 0xc4ceb9fe1a85ec53ull;
  x ^= x >> 33;
  return std::size_t(x);
}

// A hash set of non-zero 32-bit values (object ids or pool offsets) whose keys
// the caller computes. Each slot keeps the value with 32 bits of its key's
// hash, so probing and growing look at the objects only on a hash match.
// Linear probing with backward-shift removal: removing leaves no tombstones.
class qnIdIndex {
 public:
  template <class Match>
  qnUInt4 find(std::size_t hash, const Match& match) const {
    if (slots.empty()) return 0;
    const qnUInt4 h = fold(hash);
    for (std::size_t i = h & mask;; i = (i + 1) & mask) {
      const qnUInt8 s = slots[i];
      if (s == 0) return 0;
      if (qnUInt4(s >> 32) == h && match(qnUInt4(s))) return qnUInt4(s);
    }
  }
  // Returns how many taken slots it passed.
  std::size_t insert(qnUInt4 value, std::size_t hash) {
    if ((count + 1) * 4 > slots.size() * 3) grow(slots.empty() ? 16 : slots.size() * 2);
    const qnUInt4 h = fold(hash);
    std::size_t i = h & mask, passed = 0;
    for (; slots[i]; i = (i + 1) & mask) ++passed;
    slots[i] = (qnUInt8(h) << 32) | value;
    ++count;
    return passed;
  }
  // Inserts `value` unless match(v) finds one equal to it (then false): one
  // walk of the run serves both.
  template <class Match>
  bool insertNew(qnUInt4 value, std::size_t hash, const Match& match) {
    if ((count + 1) * 4 > slots.size() * 3) grow(slots.empty() ? 16 : slots.size() * 2);
    const qnUInt4 h = fold(hash);
    std::size_t i = h & mask;
    for (; slots[i]; i = (i + 1) & mask)
      if (qnUInt4(slots[i] >> 32) == h && match(qnUInt4(slots[i]))) return false;
    slots[i] = (qnUInt8(h) << 32) | value;
    ++count;
    return true;
  }
  // Fetches the home of a hash ahead of its use.
  void prefetch(std::size_t hash) const {
    if (!slots.empty()) __builtin_prefetch(&slots[fold(hash) & mask]);
  }
  bool erase(qnUInt4 value, std::size_t hash) {
    if (slots.empty()) return false;
    std::size_t i = fold(hash) & mask;
    while (qnUInt4(slots[i]) != value) {
      if (slots[i] == 0) return false;
      i = (i + 1) & mask;
    }
    // Shift later members of the run back over the hole.
    for (std::size_t j = (i + 1) & mask; slots[j]; j = (j + 1) & mask) {
      const std::size_t home = (slots[j] >> 32) & mask;
      // Moves only when its home is not in (i, j].
      if (i <= j ? (home <= i || home > j) : (home <= i && home > j)) {
        slots[i] = slots[j];
        i = j;
      }
    }
    slots[i] = 0;
    --count;
    return true;
  }
  void reserve(std::size_t n) {
    std::size_t size = slots.empty() ? 16 : slots.size();
    while (n * 4 > size * 3) size *= 2;
    if (size > slots.size()) grow(size);
  }
  void clear() {
    slots.clear();
    count = 0;
    mask = 0;
  }
  qnUInt4 size() const { return count; }

 private:
  static qnUInt4 fold(std::size_t hash) { return qnUInt4(hash ^ (qnUInt8(hash) >> 32)); }
  void grow(std::size_t size) {
    std::vector<qnUInt8> old;
    old.swap(slots);
    slots.assign(size, 0);
    mask = slots.size() - 1;
    for (qnUInt8 s : old) {
      if (!s) continue;
      std::size_t i = (s >> 32) & mask;
      while (slots[i]) i = (i + 1) & mask;
      slots[i] = s;
    }
  }

  std::vector<qnUInt8> slots;
  qnUInt4 count = 0;
  std::size_t mask = 0;
};

// An ordered list of members linked through one qnIdLink member of theirs.
template <class M, qnIdLink M::*Link>
struct qnChain {
  static M* at(const qnDatabase& db, qnUInt4 id) { return static_cast<M*>(db.getObject(id)); }
  static void append(const qnDatabase& db, qnIdList& list, M* m) {
    qnIdLink& l = m->*Link;
    l.prev = list.last;
    l.next = 0;
    if (list.last)
      (at(db, list.last)->*Link).next = m->getId();
    else
      list.first = m->getId();
    list.last = m->getId();
  }
  static void remove(const qnDatabase& db, qnIdList& list, M* m) {
    qnIdLink& l = m->*Link;
    if (l.prev)
      (at(db, l.prev)->*Link).next = l.next;
    else
      list.first = l.next;
    if (l.next)
      (at(db, l.next)->*Link).prev = l.prev;
    else
      list.last = l.prev;
    l = qnIdLink();
  }
  // f may take the current member out of the list.
  template <class F>
  static void forEach(const qnDatabase& db, const qnIdList& list, F f) {
    for (qnUInt4 id = list.first; id;) {
      M* m = at(db, id);
      id = (m->*Link).next;
      f(m);
    }
  }
};

// The records of a loader that the classes' factories fill.
struct qnDesignLoad;
// The module and occurrence domains, and the parameterised-cell state.
struct qnMirror;
struct qnPcellState;
// The state of routes, rows, clusters and the like (qnDesignPlacement.h).
struct qnDesignPlacement;

struct qnDesign::Impl {
  qnViewType* viewType = nullptr;
  qnCellTypeEnum cellType = qncNoneCellType;
  bool scratch = false;
  qnScalarName scratchName;
  qnUInt4 topBlock = 0;

  // What the design holds open: its technology and the masters it bound,
  // by serial (a purged one is simply gone).
  qnUInt8 techSerial = 0;
  std::vector<qnUInt8> heldMasters;

  qnNamePool names;
  qnIdIndex netsByName;
  qnIdIndex termsByName;
  qnIdIndex instsByName;
  qnIdIndex instTermsByName;  // by instance and terminal name
  qnIdIndex termNames;        // the distinct terminal names of instance terminals (pool offsets)

  std::unordered_map<std::string, qnUInt4> instHeaders;  // library, cell, view
  // Via headers by definition (kind, technology library, name); a standard
  // definition has one per parameter set.
  std::unordered_map<std::string, std::vector<qnUInt4>> viaHeaders;
  std::unordered_map<qnUInt4, qnParamArray> viaParams;  // custom via -> its parameters
  std::unordered_map<qnUInt8, qnUInt4> lppHeaders;      // layer << 32 | purpose
  std::unordered_map<qnUInt4, qnUInt4> layerHeaders;
  qnUInt4 prBoundary = 0;
  qnUInt4 snapBoundary = 0;

  // Terminals by position, rebuilt when a terminal came or went.
  bool termPositionsValid = false;
  std::vector<qnUInt4> termsByPosition;

  // Rarely used members, kept aside so that no object pays for them.
  std::unordered_map<qnUInt4, qnParamArray> instParams;
  std::unordered_map<qnUInt4, std::vector<qnUInt4>> ownedBlockages;  // instance -> blockages
  std::unordered_map<qnUInt4, qnUInt4> shieldedNets;                 // figure -> net
  std::unordered_map<qnUInt4, std::vector<qnUInt4>> textDisplays;    // object -> displays

  // The distinct styles of the path segments, which name them by index (0
  // is the default style); the index holds index + 1.
  std::vector<qnSegStyle> segStyles{qnSegStyle()};
  qnIdIndex segStylesByValue;

  std::unique_ptr<qnDesignPlacement> placement;  // made on first use

  qnDesignLoad* load = nullptr;  // while the design is read

  // Made when first needed.
  std::unique_ptr<qnMirror> mirror;
  std::unique_ptr<qnPcellState> pcell;

  // Everything but the attributes, for a design emptied in place.
  void clearContent();
};

// The union of the (normalised) boxes of what `walk` gives its callback;
// all zero when it gives none.
template <class Walk>
void qnUnionOfBoxes(qnBox& box, Walk walk) {
  bool any = false;
  walk([&](const auto* f) {
    qnBox b;
    f->getBBox(b);
    b.fix();
    if (any) {
      box.merge(b);
    } else {
      box = b;
      any = true;
    }
  });
  if (!any) box = qnBox();
}

// The block domain's shared helpers.
struct qnDesignIndex {
  // The ordered lists of the block domain.
  using NetTerms = qnChain<qnTerm, &qnTerm::netLink>;
  using NetInstTerms = qnChain<qnInstTerm, &qnInstTerm::netLink>;
  using NetFigs = qnChain<qnConnFig, &qnConnFig::netLink>;
  using InstInstTerms = qnChain<qnInstTerm, &qnInstTerm::instLink>;
  using TermPins = qnChain<qnPin, &qnPin::termLink>;
  using HeaderInsts = qnChain<qnInst, &qnInst::headerLink>;
  using LPPShapes = qnChain<qnShape, &qnShape::lppLink>;
  using LayerBlockages = qnChain<qnLayerBlockage, &qnLayerBlockage::layerLink>;
  using ViaHeaderVias = qnChain<qnVia, &qnVia::headerLink>;
  static qnIdList& termsOf(qnNet* n) { return n->terms; }
  static const qnIdList& termsOf(const qnNet* n) { return n->terms; }
  static const qnIdList& instTermsOfNet(const qnNet* n) { return n->instTerms; }
  static qnIdList& instTermsOf(qnInst* i) { return i->instTerms; }
  static const qnIdList& instTermsOf(const qnInst* i) { return i->instTerms; }

  // The database of an object of a design, or the design itself.
  static const qnDatabase* dbOf(const qnObject* o) {
    const qnDatabase* d = o->getOwnerDatabase();
    return d ? d : static_cast<const qnDatabase*>(o);
  }
  static qnDesign::Impl& of(const qnObject* object) { return static_cast<const qnDesign*>(dbOf(object))->getImpl(); }
  static qnDesign::Impl& of(const qnDesign* design) { return design->getImpl(); }
  template <class T>
  static T* at(const qnObject* anyOfDesign, qnUInt4 id) {
    return id ? static_cast<T*>(dbOf(anyOfDesign)->getObject(id)) : nullptr;
  }
  // The live object of an id, or null.
  template <class T>
  static T* live(const qnObject* anyOfDesign, qnUInt4 id) {
    T* t = at<T>(anyOfDesign, id);
    return t && t->isValid() ? t : nullptr;
  }
  static const qnNamePool& names(const qnObject* o) { return of(o).names; }

  // Checks before every change: the block is valid and of a writable design
  // (1001), and an argument belongs to it (106).
  static qnDesign* designOf(const qnBlock* block);
  static void checkSame(const qnObject* owner, const qnObject* argument, const char* kind);
  [[noreturn]] static void nameTaken(const qnObject* inDesign, const char* kind, const qnString& name);
  [[noreturn]] static void nameTaken(const qnObject* inDesign, const char* kind, std::string_view name);

  // Names: the native text of a name, and a name back from it.
  static std::string nativeText(const qnName& name);
  static void appendNativeText(const qnName& name, std::string& out);
  static void parse(std::string_view text, qnName& name);
  static void textIn(std::string_view native, const qnNameSpace& ns, qnString& out);

  // Name indexes. Nets, terminals and instances by their pool text.
  static std::size_t hashOfName(const qnObject* o, qnUInt4 nameId) { return qnHashText(names(o).view(nameId)); }
  static qnUInt4 nameIdOf(const qnObject* o);
  // By the text's hash (qnHashText), which callers that add the name next
  // compute once for both.
  static qnUInt4 findByName(const qnDesign* design, qnIdIndex qnDesign::Impl::*index, std::string_view text,
                            std::size_t hash);
  static qnUInt4 findByName(const qnDesign* design, qnIdIndex qnDesign::Impl::*index, std::string_view text) {
    return findByName(design, index, text, qnHashText(text));
  }
  static void addToIndex(qnBlockObject* o, qnIdIndex qnDesign::Impl::*index, std::size_t hash);
  static void removeFromIndex(qnBlockObject* o, qnIdIndex qnDesign::Impl::*index);

  // The interned terminal names of instance terminals.
  static qnUInt4 termNameId(qnDesign* design, std::string_view text);
  static qnUInt4 findTermName(const qnDesign* design, std::string_view text);

  // Collections.
  template <class T, class Owner, class Pred>
  static qnCollection<T, Owner> byType(const qnDatabase* db, Pred pred) {
    auto list = std::make_shared<qnObjectList>();
    db->forEachObject([&](qnObject* o) {
      if (pred(qnUInt4(o->getType()))) list->append(o);
    });
    return qnCollection<T, Owner>(std::shared_ptr<const qnObjectList>(list));
  }
  template <class T, class Owner, class Chain, class Pred>
  static qnCollection<T, Owner> byChain(const qnObject* anyOfDesign, const qnIdList& list, Pred pred) {
    auto out = std::make_shared<qnObjectList>();
    Chain::forEach(*dbOf(anyOfDesign), list, [&](qnObject* m) {
      if (pred(qnUInt4(m->getType()))) out->append(m);
    });
    return qnCollection<T, Owner>(std::shared_ptr<const qnObjectList>(out));
  }
  static bool any(qnUInt4) { return true; }
  template <class T, class Owner>
  static qnCollection<T, Owner> byIds(const qnObject* anyOfDesign, const std::vector<qnUInt4>& ids) {
    auto out = std::make_shared<qnObjectList>();
    for (qnUInt4 id : ids)
      if (qnObject* o = live<qnObject>(anyOfDesign, id)) out->append(o);
    return qnCollection<T, Owner>(std::shared_ptr<const qnObjectList>(out));
  }

  // Kinds by type number.
  static bool isNetType(qnUInt4 t) { return t == qncScalarNetType || t == qncBusNetBitType; }
  static bool isTermType(qnUInt4 t) { return t == qncScalarTermType || t == qncBusTermBitType; }
  static bool isInstType(qnUInt4 t) { return t == qncScalarInstType || t == qncVectorInstBitType; }
  static bool isShapeType(qnUInt4 t) {
    return t == qncDotType || t == qncLineType || t == qncPathType || t == qncPathSegType || t == qncPolygonType ||
           t == qncRectType || t == qncAttrDisplayType;
  }
  static bool isViaType(qnUInt4 t) { return t == qncStdViaType || t == qncCustomViaType; }
  static bool isBlockageType(qnUInt4 t) {
    return t == qncAreaBlockageType || t == qncLayerBlockageType || t == qncAreaHaloType || t == qncLayerRangeHaloType;
  }
  static bool isBoundaryType(qnUInt4 t) {
    return t == qncAreaBoundaryType || t == qncPRBoundaryType || t == qncSnapBoundaryType ||
           t == qncClusterBoundaryType;
  }
  static bool isFigType(qnUInt4 t) {
    return isShapeType(t) || isViaType(t) || isInstType(t) || isBlockageType(t) || isBoundaryType(t) ||
           t == qncRouteType || t == qncGuideType || t == qncRowType;
  }
  // Everything the top block holds.
  static bool isBlockMemberType(qnUInt4 t);

  // Positions of terminals in creation order.
  static const std::vector<qnUInt4>& termPositions(const qnDesign* design);

  // Headers.
  static qnInstHeader* instHeaderFor(qnDesign* design, const qnScalarName& lib, const qnScalarName& cell,
                                     const qnScalarName& view);
  static void joinInstHeader(qnInst* inst, qnRefHeader* header);
  static void leaveInstHeader(qnInst* inst);
  // The header of a definition (by its weak reference) and, for a standard
  // definition, a parameter set; a custom header takes the definition's
  // master names.
  static std::string viaDefKey(const qnWeakRefBase& ref);
  static qnViaHeader* viaHeaderFor(qnDesign* design, const qnWeakRef<qnViaDef>& def, const qnViaParam* params,
                                   const qnCustomViaDef* custom);
  static void joinViaHeader(qnVia* via, qnViaHeader* header);
  static void leaveViaHeader(qnVia* via);
  static void joinLPP(qnShape* shape, qnUInt4 layer, qnUInt4 purpose);
  static void leaveLPP(qnShape* shape);
  static qnLayerHeader* layerHeaderFor(qnDesign* design, qnUInt4 layer);
  static void joinLayerHeader(qnLayerBlockage* blockage);
  static void leaveLayerHeader(qnLayerBlockage* blockage);
  static void dropLayerHeaderIfEmpty(qnLayerHeader* header);
  // Header collections in order of first use: by their first member.
  // (A super header comes before its sub-headers, which share its first.)
  template <class T, class Owner>
  static qnCollection<T, Owner> inFirstUseOrder(std::vector<std::pair<qnUInt4, qnObject*>>& headers) {
    std::stable_sort(headers.begin(), headers.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    auto list = std::make_shared<qnObjectList>();
    for (const auto& h : headers) list->append(h.second);
    return qnCollection<T, Owner>(std::shared_ptr<const qnObjectList>(list));
  }
  static qnUInt4 firstMember(const qnLayerHeader* header);
  static qnUInt4 firstMember(const qnInstHeader* header) { return header->insts.first; }
  static qnUInt4 firstMember(const qnLPPHeader* header) { return header->shapes.first; }
  static const qnIdList& shapesOf(const qnLPPHeader* header) { return header->shapes; }
  static qnUInt4 firstMember(const qnViaHeader* header) { return header->vias.first; }
  // Sub-headers of instance and custom via headers (placements with
  // parameters): made like their super header, members of their own.
  static qnRefHeader* makeSubHeader(qnRefHeader* super);
  static bool hasNoMembers(const qnRefHeader* header);
  static qnUInt4 firstMemberOf(const qnRefHeader* header);
  // The header a placement with these parameters joins below `header`.
  static qnRefHeader* headerWithParams(qnRefHeader* header, const qnParamArray* params);

  // Figures shared by nets and pins.
  static void figJoinsNet(qnConnFig* fig, qnNet* net);
  static void figLeavesNet(qnConnFig* fig);
  static void figLeavesPin(qnPinFig* fig);
  static void instTermLeavesNet(qnInstTerm* it);
  static void instTermJoinsNet(qnInstTerm* it, qnNet* net);
  // The instance terminals of one instance hash into one window of slots:
  // eight (one cache line) at first, so that an instance's terminals cost
  // one miss, and wider for an instance with many, which would otherwise
  // make one long run. The hash fits 32 bits, so the window survives the
  // index's folding.
  static std::size_t hashOfInstTerm(const qnInst* inst, qnUInt4 termName) {
    const qnUInt4 window = (8u << inst->termSpread) - 1;
    return (qnUInt4(qnHashIds(inst->getId(), 0)) & ~window) | (qnUInt4(qnHashIds(termName, 1)) & window);
  }
  static std::size_t hashOfInstTerm(const qnInstTerm* it);
  // The widest spread: a window of 2^28 slots.
  static constexpr qnUInt1 maxTermSpread = 25;
  // The spread that keeps `count` terminals within half a window.
  static qnUInt1 termSpreadFor(std::size_t count) {
    qnUInt1 s = 0;
    while (s < maxTermSpread && (std::size_t(4) << s) < count) ++s;
    return s;
  }
  // Instance terminals made by terminal name, by instance and name (a pool offset).
  static qnInstTerm* instTermByName(const qnInst* inst, qnUInt4 nameId);
  static void indexInstTerm(qnInstTerm* it);
  static void unindexInstTerm(qnInstTerm* it);

  // Block nets and instances named by a native text (also one that no
  // name class holds, such as a path with a bit in it), checked and indexed
  // as every other.
  static qnNet* makeNetNamed(qnBlock* block, std::string_view text, bool bit, qnSigType sigType, bool global,
                             qnBlockDomainVisibility visibility);
  static qnInst* makeInstNamed(qnBlock* block, std::string_view text, bool bit, const qnScalarName& lib,
                               const qnScalarName& cell, const qnScalarName& view, const qnParamArray* params,
                               qnBlockDomainVisibility visibility);

  // Creation of block objects in a block.
  template <class T, class... A>
  static T* make(qnDesign* design, A... args) {
    return design->adopt(std::unique_ptr<T>(new T(design, args...)));
  }
  static void setName(qnNet* net, qnUInt4 nameId) { net->nameId = nameId; }
  static void initNet(qnNet* net, qnSigType sigType, bool global) {
    net->attr1 = qnUInt1(sigType.getValue());
    net->attr2 = global ? qnNet::globalBit : 0;
  }
  template <class T>
  static T* makeShape(qnBlock* block, qnUInt4 layer, qnUInt4 purpose);
  // A boundary; a block has one of the kinds kept in `single` (1003 for a second).
  template <class T>
  static T* makeBoundary(qnBlock* block, const qnPointArray& points, qnUInt4 qnDesign::Impl::*single, const char* kind);
  static std::vector<qnUInt4>& pinFigs(qnPin* pin) { return pin->figs; }
  static void joinTerm(qnPin* pin, qnTerm* term) { TermPins::append(*pin->getOwnerDatabase(), term->pins, pin); }
  static void leaveTerm(qnPin* pin) {
    if (auto* term = at<qnTerm>(pin, pin->termId)) TermPins::remove(*pin->getOwnerDatabase(), term->pins, pin);
  }
  static qnNet* shieldedNet(const qnConnFig* fig) {
    const auto& map = of(fig).shieldedNets;
    auto it = map.find(fig->getId());
    return it == map.end() ? nullptr : live<qnNet>(fig, it->second);
  }
  static void setShieldedNet(qnConnFig* fig, qnNet* net) {
    checkSame(fig, net, "net");
    if (net)
      of(fig).shieldedNets[fig->getId()] = net->getId();
    else
      of(fig).shieldedNets.erase(fig->getId());
  }
  // The text displays of an object go with it.
  static void dropDisplays(const qnObject* object);
  // The index of a segment style in the design's table, added when new.
  static qnUInt4 segStyleId(qnDesign* design, const qnSegStyle& style);
};

// The members of a ring of ids threaded through one member; 0 means alone.
template <class T>
struct Ring {
  qnUInt4 T::*next;
  qnUInt4 after(const T* t) const { return t->*next ? t->*next : t->getId(); }
  bool together(const T* a, const T* b) const {
    for (qnUInt4 id = after(a); id != a->getId(); id = after(qnDesignIndex::at<T>(a, id)))
      if (id == b->getId()) return true;
    return false;
  }
  void set(T* t, qnUInt4 id) const { t->*next = id == t->getId() ? 0 : id; }
  void join(T* a, T* b) const {
    if (a == b || together(a, b)) return;
    const qnUInt4 na = after(a);
    set(a, after(b));
    set(b, na);
  }
  void leave(T* t) const {
    if (!(t->*next)) return;
    T* p = t;
    while (after(p) != t->getId()) p = qnDesignIndex::at<T>(t, after(p));
    set(p, after(t));
    t->*next = 0;
  }
  template <class F>
  void forOthers(const T* t, F f) const {
    for (qnUInt4 id = after(t); id != t->getId();) {
      T* o = qnDesignIndex::at<T>(t, id);
      if (!o) return;  // a ring always closes; this only tells the compiler so
      id = after(o);
      f(o);
    }
  }
};

struct qnDesignRings {
  static Ring<qnNet> nets() { return Ring<qnNet>{&qnNet::equivNext}; }
  static Ring<qnTerm> terms() { return Ring<qnTerm>{&qnTerm::mustJoinNext}; }
};

}  // namespace Quillon_4
