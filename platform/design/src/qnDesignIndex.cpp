// The block domain's shared helpers: names and their indexes, checks,
// terminal positions, headers and the joining and leaving of nets and pins.

#include "qnMirror.h"
#include "qnPcells.h"

#include "qnDesignPlacement.h"

#include <algorithm>
#include <array>

namespace Quillon_4 {

// Each entry is a 4-byte length, the text and a closing NUL, and the returned offset points at the
// text. Adding "clk" to an empty pool fills 8 bytes and returns 4; the next name starts at 12. No
// name gets offset 0, so termNameId can read 0 as "not found". The text must not view this pool's
// own bytes, since growing the pool can move them before the copy.
qnUInt4 qnNamePool::add(std::string_view text) {
  if (text.size() > 0xFFFFFFFFu - data.size() - 5) throw qnError(qncInvalidArgument, "too many names");
  const qnUInt4 n = qnUInt4(text.size());
  const std::size_t at = data.size();
  data.resize(at + 4 + n + 1);
  // Entries are not padded, so the length may sit at an unaligned offset; memcpy writes it without
  // needing alignment.
  std::memcpy(data.data() + at, &n, 4);
  if (n) std::memcpy(data.data() + at + 4, text.data(), n);
  data[at + 4 + n] = '\0';
  return qnUInt4(at + 4);
}

// --- checks ---------------------------------------------------------------------------------

qnDesign* qnDesignIndex::designOf(const qnBlock* block) {
  // Validity comes first because the design is reached through the block.
  if (!block || !block->isValid()) throw qnError(qncInvalidArgument, "no block");
  qnDesign* design = block->getDesign();
  design->checkWritable();
  return design;
}

// A null argument passes, so callers can hand over optional objects unchecked. An invalid one is
// refused before its database is asked for, and one from another database is refused by name.
void qnDesignIndex::checkSame(const qnObject* owner, const qnObject* argument, const char* kind) {
  if (!argument) return;
  if (!argument->isValid()) throw qnError(qncInvalidArgument, kind);
  if (argument->getOwnerDatabase() == owner->getOwnerDatabase()) return;
  // The message names the object itself, in the native name space.
  qnString name;
  // Nets, terms, insts and pins can give a name; other kinds leave it empty and are reported by
  // their type name.
  const qnUInt4 t = argument->getType();
  if (isNetType(t))
    static_cast<const qnNet*>(argument)->getName(qnNativeNS(), name);
  else if (isTermType(t))
    static_cast<const qnTerm*>(argument)->getName(qnNativeNS(), name);
  else if (isInstType(t))
    static_cast<const qnInst*>(argument)->getName(qnNativeNS(), name);
  else if (t == qncPinType)
    static_cast<const qnPin*>(argument)->getName(name);
  if (name.isEmpty()) name = argument->getType().getName();  // an unnamed pin
  throw qnError(qncForeignDatabase, kind, static_cast<const char*>(name));
}

void qnDesignIndex::nameTaken(const qnObject* inDesign, const char* kind, const qnString& name) {
  static_cast<const qnDesign*>(dbOf(inDesign))->qnDesign::throwNameTaken(kind, name);
}

// The view's length is passed along because a view need not end in a NUL.
void qnDesignIndex::nameTaken(const qnObject* inDesign, const char* kind, std::string_view name) {
  nameTaken(inDesign, kind, qnString(name.data(), qnUInt4(name.size())));
}

// --- names ----------------------------------------------------------------------------------

// One spelling per name whatever class holds it: every character that the
// native space treats specially is escaped in a base, so a scalar name's
// bracket never reads back as a bit. (A name's own text in a space leaves
// them bare where the space allows.)
std::string qnDesignIndex::nativeText(const qnName& name) {
  std::string out;
  appendNativeText(name, out);
  return out;
}

// Appends without clearing, which masterKey relies on to join three names in one buffer. Commas
// separate the parts and slashes the members within a part. A scalar whose base is "a[1]" comes
// out as "a\[1\]", while bit 1 of "a" comes out as "a[1]", so the two cannot collide in an index.
void qnDesignIndex::appendNativeText(const qnName& name, std::string& out) {
  const auto& parts = name.getParts();
  for (std::size_t p = 0; p < parts.size(); ++p) {
    if (p) out += ',';
    for (std::size_t m = 0; m < parts[p].size(); ++m) {
      if (m) out += '/';
      const qnNameMember& member = parts[p][m];
      // Runs of plain characters go at once; the five that structure the
      // spelling are escaped.
      const char* base = member.base;
      const char* const end = base + member.base.getLength();
      // Each pass copies the run up to the next special character, then writes that character
      // behind a backslash. The run may be empty when two specials are adjacent.
      for (const char* run = base; run != end;) {
        const char* stop = run;
        while (stop != end && *stop != '/' && *stop != '\\' && *stop != '[' && *stop != ']' && *stop != ',') ++stop;
        out.append(run, stop);
        if (stop == end) break;
        out += '\\';
        out += *stop;
        run = stop + 1;
      }
      if (member.kind == qnNameMember::bit) {
        out += '[' + std::to_string(member.index) + ']';
      } else if (member.kind == qnNameMember::vector) {
        // A range from 7 to 0 reads "[7:0]", and with a step of 2 "[7:0:2]"; without a step the
        // third number is left out.
        out += '[' + std::to_string(member.index) + ':' + std::to_string(member.stop);
        if (member.hasStep) out += ':' + std::to_string(member.step);
        out += ']';
      }
    }
  }
}

void qnDesignIndex::parse(std::string_view text, qnName& name) {
  // Texts in the pool were written from names, so they read back.
  name.init(qnNativeNS(), std::string(text).c_str());
}

namespace {

// A text without any character that some name space treats specially reads
// the same in every space.
bool isPlain(std::string_view text, const qnNameSpace& ns) {
  // The native specials are tested as well as those of ns, because the text is stored in the
  // native spelling and an escape or bracket there is not part of the plain name.
  for (char c : text) {
    if (c == '/' || c == '[' || c == ']' || c == '\\' || c == ',' || c == ':' || c == ns.getDivider() ||
        c == ns.getOpenBusChar() || c == ns.getCloseBusChar() || c == ns.getEscapeChar())
      return false;
  }
  // An empty text does not count as plain and goes on to the full parse.
  return !text.empty();
}

// The bytes a member's base may hold in the native space and write as they
// are: not the five that structure its spelling, nor control characters.
constexpr std::array<bool, 256> nativeVerbatim() {
  std::array<bool, 256> verbatim{};
  // Bytes from 0x80 up are allowed, so the caller must index the table with an unsigned char.
  for (unsigned c = 0x20; c < 256; ++c) verbatim[c] = c != 0x7F;
  for (unsigned char c : {'/', '[', ']', '\\', ','}) verbatim[c] = false;
  return verbatim;
}
constexpr std::array<bool, 256> kNativeVerbatim = nativeVerbatim();

// The spelling in ns of the names most designs hold (hierarchy levels of
// plain characters, each maybe ending in a bit "[n]"), written into out
// directly; false for any other text, which the full parse handles. Such a
// text changes only its dividers and bus characters, byte for byte, so it is
// checked, copied whole and those bytes replaced, without making the name.
bool appendSimpleText(std::string_view native, const qnNameSpace& ns, qnString& out) {
  // With '.' as divider and '<' and '>' as bus characters, "top/data[3]" becomes "top.data<3>". A
  // base containing '.' would need an escape there, so it returns false and leaves the work to the
  // parse.
  const char divider = ns.getDivider(), open = ns.getOpenBusChar(), close = ns.getCloseBusChar();
  const char escape = ns.getEscapeChar();
  // A base byte the space treats specially would need escaping there.
  auto verbatim = [&](char c) {
    return kNativeVerbatim[static_cast<unsigned char>(c)] && c != divider && c != open && c != close && c != escape;
  };
  const char* p = native.data();
  const char* const end = p + native.size();
  for (;;) {
    const char* run = p;
    while (p != end && verbatim(*p)) ++p;
    if (p == run) return false;  // an empty member or a bit without a base
    if (p != end && *p == '[') {
      const char* digits = ++p;
      while (p != end && *p >= '0' && *p <= '9') ++p;
      const std::size_t n = std::size_t(p - digits);
      // The parse drops leading zeros and takes nine digits at most.
      if (n == 0 || n > 9 || (n > 1 && *digits == '0') || p == end || *p != ']') return false;
      ++p;
    }
    // After a member or its bit, the text must end or go on with a slash and at least one more
    // character. "a[1]b", "a,b" and "a/" all return false.
    if (p == end) break;
    if (*p != '/' || ++p == end) return false;
  }
  // Nothing touches out before this point, so a false return leaves it as it was.
  out.truncate(0);
  out.append(native.data(), qnUInt4(native.size()));
  if (divider != '/' || open != '[' || close != ']') {
    // The scan above let '/', '[' and ']' through as structure and not within a base, so each one
    // found here can be replaced. A single pass keeps a byte just written from being replaced
    // again.
    for (qnUInt4 i = 0; i < out.getLength(); ++i) {
      char& c = out[i];
      if (c == '/')
        c = divider;
      else if (c == '[')
        c = open;
      else if (c == ']')
        c = close;
    }
  }
  return true;
}

}  // namespace

// Replaces the contents of out. It tries the cheapest way first: a plain text is copied, a simple
// hierarchical or bit name has its punctuation swapped, and the rest is parsed and written again
// in ns.
void qnDesignIndex::textIn(std::string_view native, const qnNameSpace& ns, qnString& out) {
  if (isPlain(native, ns)) {
    out.truncate(0);
    out.append(native.data(), qnUInt4(native.size()));
    return;
  }
  if (appendSimpleText(native, ns, out)) return;
  qnName name;
  parse(native, name);
  name.get(ns, out);
}

qnUInt4 qnDesignIndex::nameIdOf(const qnObject* o) {
  const qnUInt4 t = o->getType();
  if (isNetType(t)) return static_cast<const qnNet*>(o)->nameId;
  if (isTermType(t)) return static_cast<const qnTerm*>(o)->nameId;
  // Whatever is neither a net nor a term is cast to an inst unchecked, so pass no other kind of
  // object.
  return static_cast<const qnInst*>(o)->nameId;
}

// The hash narrows the search and the comparison with the pooled text decides, so names with equal
// hashes stay apart. The hash must be computed the same way as the one given to addToIndex.
qnUInt4 qnDesignIndex::findByName(const qnDesign* design, qnIdIndex qnDesign::Impl::*index, std::string_view text,
                                  std::size_t hash) {
  const qnDesign::Impl& impl = of(design);
  return (impl.*index).find(hash, [&](qnUInt4 id) { return impl.names.view(nameIdOf(design->getObject(id))) == text; });
}

void qnDesignIndex::addToIndex(qnBlockObject* o, qnIdIndex qnDesign::Impl::*index, std::size_t hash) {
  (of(o).*index).insert(o->getId(), hash);
}

// The hash is worked out from the name the object has now. When renaming, call this before nameId
// changes, or the entry is looked for under the wrong hash.
void qnDesignIndex::removeFromIndex(qnBlockObject* o, qnIdIndex qnDesign::Impl::*index) {
  qnDesign::Impl& impl = of(o);
  (impl.*index).erase(o->getId(), hashOfName(o, nameIdOf(o)));
}

qnUInt4 qnDesignIndex::findTermName(const qnDesign* design, std::string_view text) {
  const qnDesign::Impl& impl = of(design);
  return impl.termNames.find(qnHashText(text), [&](qnUInt4 offset) { return impl.names.view(offset) == text; });
}

// Equal term names share one pool entry, so the text is added just when the lookup returns 0.
qnUInt4 qnDesignIndex::termNameId(qnDesign* design, std::string_view text) {
  if (qnUInt4 found = findTermName(design, text)) return found;
  qnDesign::Impl& impl = of(design);
  const qnUInt4 offset = impl.names.add(text);
  impl.termNames.insert(offset, qnHashText(text));
  return offset;
}

// --- kinds and positions --------------------------------------------------------------------

bool qnDesignIndex::isBlockMemberType(qnUInt4 t) {
  return isNetType(t) || isTermType(t) || isFigType(t) || t == qncInstTermType || t == qncPinType ||
         t == qncTermConnectDefType || t == qncInstHeaderType || t == qncStdViaHeaderType ||
         t == qncCustomViaHeaderType || t == qncLPPHeaderType || t == qncLayerHeaderType ||
         qnDesignPlacementIndex::isMemberType(t);
}

const std::vector<qnUInt4>& qnDesignIndex::termPositions(const qnDesign* design) {
  qnDesign::Impl& impl = of(design);
  // The list is rebuilt on demand. Code that changes the set of terms has to clear
  // termPositionsValid, and a term's position field can be relied on only after this call has
  // brought it up to date.
  if (!impl.termPositionsValid) {
    impl.termsByPosition.clear();
    design->forEachObject([&](qnObject* o) {
      if (!isTermType(o->getType())) return;
      // The size before the push is the term's own index, so positions start at 0 and match the
      // vector.
      static_cast<qnTerm*>(o)->position = qnUInt4(impl.termsByPosition.size());
      impl.termsByPosition.push_back(o->getId());
    });
    impl.termPositionsValid = true;
  }
  return impl.termsByPosition;
}

// --- headers --------------------------------------------------------------------------------

namespace {

// The key of a master, written into one buffer that instance after instance
// reuses.
const std::string& masterKey(const qnScalarName& lib, const qnScalarName& cell, const qnScalarName& view) {
  // The result refers to the shared buffer, and the next call overwrites it. Use it at once or
  // copy it, as the map does on emplace. The newlines between the names keep "ab" with "c"
  // distinct from "a" with "bc".
  static std::string key;
  key.clear();
  qnDesignIndex::appendNativeText(lib, key);
  key += '\n';
  qnDesignIndex::appendNativeText(cell, key);
  key += '\n';
  qnDesignIndex::appendNativeText(view, key);
  return key;
}

}  // namespace

qnInstHeader* qnDesignIndex::instHeaderFor(qnDesign* design, const qnScalarName& lib, const qnScalarName& cell,
                                           const qnScalarName& view) {
  // Finds or makes the header of a master. A new one has no instances until joinInstHeader adds
  // them, and leaveInstHeader removes it again after the last one goes.
  qnDesign::Impl& impl = of(design);
  const std::string& key = masterKey(lib, cell, view);
  if (auto found = impl.instHeaders.find(key); found != impl.instHeaders.end())
    return at<qnInstHeader>(design, found->second);
  auto it = impl.instHeaders.emplace(key, 0).first;
  auto* h = make<qnInstHeader>(design);
  h->lib = lib;
  h->cell = cell;
  h->view = view;
  it->second = h->getId();
  return h;
}

qnInstHeader* qnInstHeader::find(const qnBlock* block, const qnScalarName& lib, const qnScalarName& cell,
                                 const qnScalarName& view) {
  // A lookup that creates nothing: a missing or invalid block and an unknown master both give
  // null.
  if (!block || !block->isValid()) return nullptr;
  const qnDesign::Impl& impl = qnDesignIndex::of(block);
  auto it = impl.instHeaders.find(masterKey(lib, cell, view));
  return it == impl.instHeaders.end() ? nullptr : qnDesignIndex::live<qnInstHeader>(block, it->second);
}

// An earlier header is not left here, unlike figJoinsNet with nets, so call leaveInstHeader first
// when moving an instance. The header must be an instance header, as the cast is unchecked.
void qnDesignIndex::joinInstHeader(qnInst* inst, qnRefHeader* header) {
  auto* h = static_cast<qnInstHeader*>(header);
  inst->headerId = h->getId();
  HeaderInsts::append(*inst->getOwnerDatabase(), h->insts, inst);
}

void qnDesignIndex::leaveInstHeader(qnInst* inst) {
  auto* h = at<qnInstHeader>(inst, inst->headerId);
  if (!h) return;
  // The instance comes off the list before hasNoMembers looks at it; otherwise the last one would
  // keep its header alive.
  HeaderInsts::remove(*inst->getOwnerDatabase(), h->insts, inst);
  inst->headerId = 0;
  if (!hasNoMembers(h)) return;
  if (h->isSubHeader()) {
    // The super header is fetched while the sub header still exists, because from here on h may be
    // gone. A true result from dropSubHeader lets the super header be removed as well.
    auto* super = at<qnInstHeader>(h, h->superHeader);
    if (!qnDesignPcells::dropSubHeader(h)) return;
    h = super;
  }
  // The key is built from the header's own names, so the map entry must go before the header is
  // destroyed.
  of(inst).instHeaders.erase(masterKey(h->lib, h->cell, h->view));
  h->destroy();
}

// Copies just what identifies the master. The new header is not entered in instHeaders, and
// neither its link to the super header nor its parameters are set here.
qnRefHeader* qnDesignIndex::makeSubHeader(qnRefHeader* super) {
  auto* design = static_cast<qnDesign*>(super->getOwnerDatabase());
  if (super->getType() == qncInstHeaderType) {
    auto* from = static_cast<qnInstHeader*>(super);
    auto* h = make<qnInstHeader>(design);
    h->lib = from->lib;
    h->cell = from->cell;
    h->view = from->view;
    return h;
  }
  // A type other than an instance header is taken to be a custom via header.
  auto* from = static_cast<qnCustomViaHeader*>(super);
  auto* h = make<qnCustomViaHeader>(design);
  h->def = from->def;
  h->lib = from->lib;
  h->cell = from->cell;
  h->view = from->view;
  return h;
}

bool qnDesignIndex::hasNoMembers(const qnRefHeader* header) {
  // A super header counts as occupied even when its own list is empty, which keeps it in place
  // while it has sub headers.
  if (header->isSuperHeader()) return false;
  if (header->getType() == qncInstHeaderType) return static_cast<const qnInstHeader*>(header)->insts.isEmpty();
  return static_cast<const qnViaHeader*>(header)->vias.isEmpty();
}

qnUInt4 qnDesignIndex::firstMemberOf(const qnRefHeader* header) {
  if (header->getType() == qncInstHeaderType) return static_cast<const qnInstHeader*>(header)->insts.first;
  return static_cast<const qnViaHeader*>(header)->vias.first;
}

qnRefHeader* qnDesignIndex::headerWithParams(qnRefHeader* header, const qnParamArray* params) {
  // Null or empty parameters mean the master as it is, so the given header itself is returned.
  if (!params || !params->getNumElements()) return header;
  return qnDesignPcells::subHeaderFor(header, *params);
}

qnLayerHeader* qnDesignIndex::layerHeaderFor(qnDesign* design, qnUInt4 layer) {
  qnDesign::Impl& impl = of(design);
  // One lookup serves both cases: an existing entry gives its header, and a new one holds 0 until
  // the header's id is filled in below.
  auto [it, added] = impl.layerHeaders.try_emplace(layer, 0);
  if (!added) return at<qnLayerHeader>(design, it->second);
  auto* h = make<qnLayerHeader>(design);
  h->layerNum = layer;
  it->second = h->getId();
  return h;
}

void qnDesignIndex::joinLPP(qnShape* shape, qnUInt4 layer, qnUInt4 purpose) {
  auto* design = static_cast<qnDesign*>(shape->getOwnerDatabase());
  qnDesign::Impl& impl = of(design);
  // The layer fills the upper 32 bits of the key and the purpose the lower: layer 5 with purpose 2
  // gives 21474836482. The layer is widened before the shift, or its bits would be lost. leaveLPP
  // must build the same key.
  auto [it, added] = impl.lppHeaders.try_emplace((qnUInt8(layer) << 32) | purpose, 0);
  qnLPPHeader* h;
  if (added) {
    h = make<qnLPPHeader>(design);
    h->layerNum = layer;
    h->purposeNum = purpose;
    // This may add to layerHeaders, a different map, so the iterator into lppHeaders stays usable
    // for the line that stores the id.
    qnLayerHeader* lh = layerHeaderFor(design, layer);
    h->layerHeaderId = lh->getId();
    lh->lppHeaders.push_back(h->getId());
    it->second = h->getId();
  } else {
    h = at<qnLPPHeader>(design, it->second);
  }
  shape->lppId = h->getId();
  LPPShapes::append(*design, h->shapes, shape);
}

void qnDesignIndex::leaveLPP(qnShape* shape) {
  auto* h = at<qnLPPHeader>(shape, shape->lppId);
  if (!h) return;
  LPPShapes::remove(*shape->getOwnerDatabase(), h->shapes, shape);
  if (!h->shapes.isEmpty()) return;
  // The last shape has gone. The header's numbers and id are still needed to clear the map entry
  // and the layer header's list, so it is destroyed after both.
  of(shape).lppHeaders.erase((qnUInt8(h->layerNum) << 32) | h->purposeNum);
  auto* lh = at<qnLayerHeader>(shape, h->layerHeaderId);
  // The search result is used unchecked; it relies on joinLPP having listed each LPP header in its
  // layer header.
  lh->lppHeaders.erase(std::find(lh->lppHeaders.begin(), lh->lppHeaders.end(), h->getId()));
  h->destroy();
  // This comes last, since the layer header can be dropped only once the LPP header is off its
  // list.
  dropLayerHeaderIfEmpty(lh);
}

void qnDesignIndex::joinLayerHeader(qnLayerBlockage* blockage) {
  auto* design = static_cast<qnDesign*>(blockage->getOwnerDatabase());
  // The blockage's layerNum must already be set, as it picks the header.
  qnLayerHeader* lh = layerHeaderFor(design, blockage->layerNum);
  blockage->layerHeaderId = lh->getId();
  LayerBlockages::append(*design, lh->blockages, blockage);
}

void qnDesignIndex::leaveLayerHeader(qnLayerBlockage* blockage) {
  auto* lh = at<qnLayerHeader>(blockage, blockage->layerHeaderId);
  if (!lh) return;
  LayerBlockages::remove(*blockage->getOwnerDatabase(), lh->blockages, blockage);
  blockage->layerHeaderId = 0;
  dropLayerHeaderIfEmpty(lh);
}

// LPP headers, blockages and guides beginning or ending on the layer each keep the header alive.
// Callers must not use lh afterwards, as it may have been destroyed.
void qnDesignIndex::dropLayerHeaderIfEmpty(qnLayerHeader* lh) {
  if (!lh->lppHeaders.empty() || !lh->blockages.isEmpty() || !lh->beginGuides.isEmpty() || !lh->endGuides.isEmpty())
    return;
  of(lh).layerHeaders.erase(lh->layerNum);
  lh->destroy();
}

qnUInt4 qnDesignIndex::firstMember(const qnLayerHeader* header) {
  // Gives the smallest of the list heads, or 0xFFFFFFFF when there are none. With blockages at 12,
  // no begin guides, end guides at 30 and an LPP list starting at 9, the result is 9.
  qnUInt4 first = 0xFFFFFFFFu;
  for (qnUInt4 id : {header->blockages.first, header->beginGuides.first, header->endGuides.first})
    if (id) first = std::min(first, id);
  // No test for 0 is needed here, because leaveLPP removes an LPP header together with its last
  // shape.
  for (qnUInt4 id : header->lppHeaders) first = std::min(first, at<qnLPPHeader>(header, id)->shapes.first);
  return first;
}

// --- nets and pins --------------------------------------------------------------------------

void qnDesignIndex::figJoinsNet(qnConnFig* fig, qnNet* net) {
  // A figure is on one net at a time, so it leaves the old list before netId is overwritten;
  // leaving finds the old net through that id. Joining the same net again moves the figure to the
  // end.
  if (fig->netId) figLeavesNet(fig);
  fig->netId = net->getId();
  NetFigs::append(*fig->getOwnerDatabase(), net->figs, fig);
}

void qnDesignIndex::figLeavesNet(qnConnFig* fig) {
  auto* net = at<qnNet>(fig, fig->netId);
  if (!net) return;
  NetFigs::remove(*fig->getOwnerDatabase(), net->figs, fig);
  fig->netId = 0;
}

void qnDesignIndex::figLeavesPin(qnPinFig* fig) {
  auto* pin = at<qnPin>(fig, fig->pinId);
  if (!pin) return;
  // A pin keeps its figures as a plain list of ids, hence the linear search. Should the id not be
  // listed, the figure's link is still cleared.
  auto it = std::find(pin->figs.begin(), pin->figs.end(), fig->getId());
  if (it != pin->figs.end()) pin->figs.erase(it);
  fig->pinId = 0;
}

void qnDesignIndex::instTermJoinsNet(qnInstTerm* it, qnNet* net) {
  // Moving between nets reports to the mirror twice: once with netId 0 from the leave, and once
  // with the new net.
  if (it->netId) instTermLeavesNet(it);
  it->netId = net->getId();
  NetInstTerms::append(*it->getOwnerDatabase(), net->instTerms, it);
  qnDesignMirror::instTermChanged(it);
}

void qnDesignIndex::instTermLeavesNet(qnInstTerm* it) {
  auto* net = at<qnNet>(it, it->netId);
  if (!net) return;
  NetInstTerms::remove(*it->getOwnerDatabase(), net->instTerms, it);
  it->netId = 0;
  // Reported after both the list and netId are updated, so the mirror sees the finished state.
  qnDesignMirror::instTermChanged(it);
}

}  // namespace Quillon_4
