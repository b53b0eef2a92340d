// Vias and via headers.

#include "qnPcells.h"

#include "qnDesignPlacement.h"

#include <algorithm>

namespace Quillon_4 {

namespace {

// Places standard and custom vias in a block and groups them under shared headers. A header stands
// for one via definition and, for standard vias, one parameter set; it is found or made when a via
// is created and destroyed when its last via leaves. Vias hold their header's id and read
// definition, name and parameters through it. The header map is keyed by the definition reference,
// so joining, leaving and destroying must keep map, member chain and header id in step.
void changing(const qnBlockObject* o) { o->getDesign()->checkWritable(); }

void changed(const qnBlockObject* o) { o->getDesign()->setModified(); }

}  // namespace

// Newlines separate kind, scope and name so that different references do not run together: scope
// "ab" with name "c" differs from scope "a" with name "bc". Kind 1, scope "tech" and name "V12"
// give "1\ntech\nV12".
std::string qnDesignIndex::viaDefKey(const qnWeakRefBase& ref) {
  std::string key = std::to_string(ref.getKind());
  key += '\n';
  key += qnNameView(ref.getScope());
  key += '\n';
  key += qnNameView(ref.getName());
  return key;
}

qnViaHeader* qnDesignIndex::viaHeaderFor(qnDesign* design, const qnWeakRef<qnViaDef>& def, const qnViaParam* params,
                                         const qnCustomViaDef* custom) {
  std::vector<qnUInt4>& headers = of(design).viaHeaders[viaDefKey(def)];
  for (qnUInt4 id : headers) {
    auto* h = at<qnViaHeader>(design, id);
    // Standard vias share a header only when their parameters are equal. Custom vias pass null, so
    // the first header of the definition is taken; their own parameters are handled afterwards by
    // headerWithParams.
    if (!params || static_cast<qnStdViaHeader*>(h)->params == *params) return h;
  }
  qnViaHeader* h;
  if (params) {
    auto* s = make<qnStdViaHeader>(design);
    s->params = *params;
    h = s;
  } else {
    auto* c = make<qnCustomViaHeader>(design);
    // The cell view names are copied into the header, so getMasterNames can answer without
    // resolving the definition. Without a definition the names stay empty.
    if (custom) {
      custom->getLibName(c->lib);
      custom->getCellName(c->cell);
      custom->getViewName(c->view);
    }
    h = c;
  }
  h->def = def;
  headers.push_back(h->getId());
  return h;
}

void qnDesignIndex::joinViaHeader(qnVia* via, qnViaHeader* header) {
  via->headerId = header->getId();
  ViaHeaderVias::append(*via->getOwnerDatabase(), header->vias, via);
}

// Takes the via out of its header and removes the header once it has no members. A via without a
// header is left as it is.
void qnDesignIndex::leaveViaHeader(qnVia* via) {
  auto* h = at<qnViaHeader>(via, via->headerId);
  if (!h) return;
  ViaHeaderVias::remove(*via->getOwnerDatabase(), h->vias, via);
  via->headerId = 0;
  if (!hasNoMembers(h)) return;
  if (h->isSubHeader()) {
    // The super-header is fetched first, because h may no longer be usable after dropSubHeader.
    auto* super = at<qnViaHeader>(h, h->superHeader);
    // Only when dropSubHeader returns true does the clean-up go on to the super-header; otherwise
    // that one stays.
    if (!qnDesignPcells::dropSubHeader(h)) return;
    h = super;
  }
  auto& map = of(via).viaHeaders;
  // The key is built from the header's own definition, so this has to happen before the header is
  // destroyed.
  auto it = map.find(viaDefKey(h->def));
  if (it != map.end()) {
    std::vector<qnUInt4>& v = it->second;
    v.erase(std::remove(v.begin(), v.end(), h->getId()), v.end());
    // An empty list is dropped with its key, so the map holds no definitions without headers.
    if (v.empty()) map.erase(it);
  }
  h->destroy();
}

struct qnDesignVias {
  template <class T>
  static T* make(qnBlock* block, const qnViaDef* def, qnUInt4 defType, const qnTransform& transform,
                 const qnViaParam* params, const qnParamArray* customParams = nullptr) {
    qnDesign* design = qnDesignIndex::designOf(block);
    // This check also guards the cast to qnCustomViaDef below, which depends on defType matching
    // the real type.
    if (!def || !def->isValid() || def->getType() != defType)
      throw qnError(qncInvalidArgument, "a via needs a via definition of its kind");
    const qnWeakRef<qnViaDef> ref(def, def->getName());
    qnViaHeader* header = qnDesignIndex::viaHeaderFor(
        design, ref, params, defType == qncCustomViaDefType ? static_cast<const qnCustomViaDef*>(def) : nullptr);
    header = static_cast<qnViaHeader*>(qnDesignIndex::headerWithParams(header, customParams));
    T* made = qnDesignIndex::make<T>(design);
    qnVia* via = made;
    // The via keeps only the offset and orientation of the transform.
    via->x = transform.xOffset();
    via->y = transform.yOffset();
    via->orient = qnUInt1(qnOrientEnum(transform.getOrient()));
    qnDesignIndex::joinViaHeader(via, header);
    design->setModified();
    return made;
  }
};

qnStdVia* qnStdVia::create(qnBlock* block, const qnStdViaDef* def, const qnTransform& transform) {
  // Tested here as well as in make, because def->getParams() is called before make gets to see the
  // pointer.
  if (!def || !def->isValid()) throw qnError(qncInvalidArgument, "a via needs a via definition of its kind");
  return create(block, def, transform, def->getParams());
}

qnStdVia* qnStdVia::create(qnBlock* block, const qnStdViaDef* def, const qnTransform& transform,
                           const qnViaParam& params) {
  return qnDesignVias::make<qnStdVia>(block, def, qncStdViaDefType, transform, &params);
}

qnCustomVia* qnCustomVia::create(qnBlock* block, const qnCustomViaDef* def, const qnTransform& transform) {
  return qnDesignVias::make<qnCustomVia>(block, def, qncCustomViaDefType, transform, nullptr);
}

qnCustomVia* qnCustomVia::create(qnBlock* block, const qnCustomViaDef* def, const qnTransform& transform,
                                 const qnParamArray& params) {
  // The parameters are its sub-header's: one copy per set.
  return qnDesignVias::make<qnCustomVia>(block, def, qncCustomViaDefType, transform, nullptr, &params);
}

qnViaHeader* qnVia::getHeader() const { return qnDesignIndex::live<qnViaHeader>(this, headerId); }

qnRefHeader* qnVia::getRefHeader() const { return getHeader(); }

qnViaDef* qnVia::getViaDef() const {
  qnViaHeader* h = getHeader();
  return h ? h->getViaDef() : nullptr;
}

const qnString& qnVia::getViaDefName() const {
  // The function returns a reference, so a via without a header needs an empty string that
  // outlives the call.
  static const qnString none;
  qnViaHeader* h = getHeader();
  return h ? h->getViaDefName() : none;
}

void qnVia::setPurposeNum(qnUInt4 p) {
  changing(this);
  purpose = p;
  changed(this);
}

void qnVia::setRouteStatus(qnRouteStatus status) {
  changing(this);
  if (!status.isValid()) throw qnError(qncInvalidArgument, "route status");
  attr1 = qnUInt1(status.getValue());
  changed(this);
}

void qnVia::setDirection(qnViaDirection direction) {
  changing(this);
  if (!direction.isValid()) throw qnError(qncInvalidArgument, "via direction");
  // attr2 packs direction, shielding and topology together; each setter must change only its own
  // bits.
  attr2 = qnUInt2(direction.getValue() ? (attr2 | directionBit) : (attr2 & ~directionBit));
  changed(this);
}

void qnVia::setRouteTopology(qnRouteTopology topology) {
  changing(this);
  if (!topology.isValid()) throw qnError(qncInvalidArgument, "route topology");
  // Keeps the low byte, where the flags are, and replaces what lies above it. An attr2 of 0x0203
  // is first cut to 0x03, then the new topology is shifted in.
  attr2 = qnUInt2((attr2 & 0xFF) | (topology.getValue() << topologyShift));
  changed(this);
}

void qnVia::setUnShielded(bool unShielded) {
  changing(this);
  attr2 = qnUInt2(unShielded ? (attr2 | unShieldedBit) : (attr2 & ~unShieldedBit));
  changed(this);
}

qnNet* qnVia::getShieldedNet1() const { return qnDesignIndex::shieldedNet(this); }

qnRoute* qnVia::getRoute() const { return qnDesignRoutes::routeOf(this); }

void qnVia::setShieldedNet1(qnNet* net) {
  changing(this);
  qnDesignIndex::setShieldedNet(this, net);
  changed(this);
}

void qnVia::onDestroy() {
  qnDesignRoutes::leave(this);
  // Needs headerId, and may destroy the header if this was its last via.
  qnDesignIndex::leaveViaHeader(this);
  qnDesignIndex::of(this).viaParams.erase(getId());
  qnConnFig::onDestroy();
}

void qnStdVia::getViaParams(qnViaParam& params) const {
  const auto* h = static_cast<const qnStdViaHeader*>(getHeader());
  params = h ? h->getParams() : qnViaParam();
}

void qnStdVia::getBBox(qnBox& box) const {
  qnViaParam p;
  getViaParams(p);
  // The cut array around the origin offset; each layer's enclosure around
  // it, moved by the layer's offset.
  const qnInt8 w = qnInt8(p.getCutColumns()) * p.getCutWidth() +
                   (p.getCutColumns() ? qnInt8(p.getCutColumns() - 1) * p.getCutSpacing().x() : 0);
  const qnInt8 h = qnInt8(p.getCutRows()) * p.getCutHeight() +
                   (p.getCutRows() ? qnInt8(p.getCutRows() - 1) * p.getCutSpacing().y() : 0);
  const qnInt8 cx = p.getOriginOffset().x(), cy = p.getOriginOffset().y();
  // The far edges are derived from the near ones, so odd sizes stay exact: width 5 around 0 gives
  // -2 to 3.
  qnInt8 l = cx - w / 2, b = cy - h / 2, r = l + w, t = b + h;
  // The bare cut box is kept apart because l, b, r and t grow in the loop; the second layer must
  // be measured from the cuts, not from the first layer's result.
  const qnInt8 cl = l, cb = b, cr = r, ct = t;
  for (const auto& [enc, off] :
       {std::pair{p.getLayer1Enc(), p.getLayer1Offset()}, std::pair{p.getLayer2Enc(), p.getLayer2Offset()}}) {
    // A cut box from -200 to 200 with enclosure 20 and offset 10 gives a layer from -210 to 230.
    // Taking the minimum and maximum keeps the cuts inside the box even when an offset moves a
    // layer away from them.
    l = std::min(l, cl - enc.x() + off.x());
    b = std::min(b, cb - enc.y() + off.y());
    r = std::max(r, cr + enc.x() + off.x());
    t = std::max(t, ct + enc.y() + off.y());
  }
  box = qnBox(qnInt4(l), qnInt4(b), qnInt4(r), qnInt4(t));
  box.transform(getTransform());
}

void qnCustomVia::getParams(qnParamArray& params) const {
  // Parameters held by a sub-header come first. Otherwise the design's per-via table is consulted,
  // and a via with no entry there gets an empty array.
  if (const qnViaHeader* h = getHeader(); h && h->isSubHeader()) {
    static_cast<const qnCustomViaHeader*>(h)->getParams(params);
    return;
  }
  const auto& map = qnDesignIndex::of(this).viaParams;
  auto it = map.find(getId());
  params = it == map.end() ? qnParamArray() : it->second;
}

void qnCustomVia::getBBox(qnBox& box) const {
  qnDesign* master = getMaster();
  qnBlock* top = master ? master->getTopBlock() : nullptr;
  if (!top) {
    // Without a master the box shrinks to the via's origin, so callers still get a valid location.
    box = qnBox(getOrigin(), getOrigin());
    return;
  }
  top->getBBox(box);
  box.transform(getTransform());
}

// --- headers --------------------------------------------------------------------------------

qnViaDef* qnViaHeader::getViaDef() const {
  if (!isValid()) return nullptr;
  // Called for its effect, as the result is not used; keep it ahead of resolving the definition.
  getDesign()->getTech();
  return def.resolveLive(this);
}

qnCollection<qnVia, qnViaHeader> qnViaHeader::getVias(int) const {
  return qnDesignIndex::byChain<qnVia, qnViaHeader, qnDesignIndex::ViaHeaderVias>(this, vias, &qnDesignIndex::any);
}

void qnViaHeader::getBBox(qnBox& box) const {
  qnUnionOfBoxes(box, [&](auto f) { qnDesignIndex::ViaHeaderVias::forEach(*getOwnerDatabase(), vias, f); });
}

bool qnCustomViaHeader::getMasterNames(qnScalarName& libOut, qnScalarName& cellOut, qnScalarName& viewOut) const {
  // An empty library name means that no names were recorded; the output arguments are then left
  // untouched.
  if (lib.isEmpty()) return false;
  libOut = lib;
  cellOut = cell;
  viewOut = view;
  return true;
}

qnCollection<qnViaHeader, qnBlock> qnBlock::getViaHeaders() const {
  std::vector<std::pair<qnUInt4, qnObject*>> headers;
  for (const auto& [key, ids] : qnDesignIndex::of(this).viaHeaders)
    for (qnUInt4 id : ids) {
      auto* h = qnDesignIndex::at<qnViaHeader>(this, id);
      // Each header is passed on with its first member, so the result can follow first use rather
      // than the order of the map's text keys.
      qnDesignPcells::addFamily(headers, h, qnDesignIndex::firstMember(h));
    }
  return qnDesignIndex::inFirstUseOrder<qnViaHeader, qnBlock>(headers);
}

}  // namespace Quillon_4
