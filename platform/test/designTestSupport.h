// What the design tests share: a fixture in a temporary directory that leaves
// no database open, names, and a text dump of a design's whole content (every
// saved object in creation order, every list in its order, the headers in
// theirs) for round-trip comparisons.
#pragma once

#include "qnDesign.h"
#include "techTestSupport.h"

namespace qnDesignTest {

using namespace Quillon_4;
using qnTechTest::num;
using qnTechTest::ref;
using qnTechTest::str;
using qnTechTest::thrown;

// The text is read in the native name space, the same one the dumps below use when they write
// names back.
inline qnScalarName nm(const char* text) { return qnScalarName(qnNativeNS(), text); }

inline qnTransform at(qnInt4 x, qnInt4 y, qnOrientEnum o = qncR0) { return qnTransform(x, y, o); }

// Points keep the order they are listed in and repeats are kept, since each pair is simply
// appended.
inline qnPointArray pts(std::initializer_list<std::pair<qnInt4, qnInt4>> list) {
  qnPointArray a;
  for (const auto& [x, y] : list) a.append(qnPoint(x, y));
  return a;
}

// The points are written back to back in array order, so pts({{0,0},{10,5}}) gives "(0,0)(10,5)"
// and an empty array gives an empty string.
inline std::string text(const qnPointArray& a) {
  std::string out;
  for (const qnPoint& p : a) out += "(" + num(p.x()) + "," + num(p.y()) + ")";
  return out;
}

// Lower left corner first, then upper right: a box from 0,0 to 10,5 reads "[0,0 10,5]".
inline std::string text(const qnBox& b) {
  return "[" + num(b.left()) + "," + num(b.bottom()) + " " + num(b.right()) + "," + num(b.top()) + "]";
}

// Takes any name class with get(name space, string). For a point array or a box the compiler
// prefers the two plain overloads above, as they match equally well without being templates.
template <class N>
std::string text(const N& name) {
  qnString t;
  name.get(qnNativeNS(), t);
  return str(t);
}

// Writes a collection as the references of its members in iteration order, so two dumps differ
// when a list is reordered as well as when it gains or loses a member. An empty collection gives
// "{}".
template <class T, class O>
std::string ids(const qnCollection<T, O>& c) {
  std::string out = "{";
  qnIter<T> it(c);
  while (T* o = it.getNext()) out += (out.size() > 1 ? " " : "") + ref(o);
  return out + "}";
}

// Adds designs to the technology fixture. The helpers are static and public, so code outside a
// test body can use them too.
class DesignFixture : public qnTechTest::TechFixture {
 public:
  // Purges the open designs and then hands over to the base. It hides the base function of the
  // same name, so the call at the end must stay qualified or it would call itself without end.
  static void purgeAll() {
    qnIter<qnDesign> designs(qnDesign::getOpenDesigns());
    while (qnDesign* d = designs.getNext()) d->purge();
    qnTechTest::TechFixture::purgeAll();
  }
  // One string serves as both the library's name and its path, so the directory is made relative
  // to the current directory.
  static qnLib* newLib(const char* name) { return qnLib::create(nm(name), name); }
  // Opens the cell view in 'w' mode and gives it a top block at once. The block is not returned;
  // callers reach it through getTopBlock().
  static qnDesign* newDesign(qnLib* lib, const char* cell, const char* view = "layout") {
    qnDesign* d = qnDesign::open(lib, nm(cell), nm(view), 'w');
    qnBlock::create(d);
    return d;
  }

 protected:
  // The purge runs before the base teardown, while the state the base fixture set up is still
  // there.
  void TearDown() override {
    purgeAll();
    qnTechTest::TechFixture::TearDown();
  }
};

// A library "lib" with the design "top" and its block.
class BlockFixture : public DesignFixture {
 protected:
  // The base has to be set up first, because newLib makes its directory relative to the current
  // one.
  void SetUp() override {
    DesignFixture::SetUp();
    lib = newLib("lib");
    design = newDesign(lib, "top");
    block = design->getTopBlock();
  }
  // Saved (the technology first, when it changed), purged and opened again
  // 'r'; null when the design does not come back.
  qnDesign* reopen() {
    // A library without a technology finds null here and goes straight on to the design. A
    // technology with no unsaved change is not written again.
    if (qnTech* tech = qnTech::find(lib))
      if (tech->isModified()) tech->save();
    design->save();
    // From here on the old pointers are dead. The three members are fetched again below, and a
    // test has to look up again whatever else it held from before the call.
    purgeAll();
    // The names are fixed to those SetUp used, so this brings back "lib", "top" and "layout" and
    // no other design a test may have made.
    lib = qnLib::open(nm("lib"), "lib", "", qncSharedLibMode);
    design = qnDesign::open(lib, nm("top"), nm("layout"), 'r');
    // A design that did not open must not be asked for its block; both members are then null and
    // the caller sees it from the result.
    block = design ? design->getTopBlock() : nullptr;
    return design;
  }
  // These hold the current objects for the test body. They are set by SetUp and replaced by
  // reopen, and the fixture does not delete them: purgeAll ends their use.
  qnLib* lib = nullptr;
  qnDesign* design = nullptr;
  qnBlock* block = nullptr;
};

// The members of a collection in its order.
template <class T, class O>
std::vector<T*> members(const qnCollection<T, O>& c) {
  // A plain vector lets a test compare content and order with a single EXPECT_EQ.
  std::vector<T*> out;
  qnIter<T> it(c);
  while (T* o = it.getNext()) out.push_back(o);
  return out;
}

// --- dump -------------------------------------------------------------------------------------

inline bool isShape(qnUInt4 t) {
  // blockObjectLine casts to qnShape and qnFig on the strength of this list, so a type added here
  // has to derive from both. A type not listed, and without a case of its own there, goes to
  // placementLine.
  return t == qncRectType || t == qncPolygonType || t == qncPathType || t == qncPathSegType || t == qncDotType ||
         t == qncLineType || t == qncAttrDisplayType;
}

// Writes the antenna data of a terminal, model by model. With a single entry of area 100 on layer
// 1 in array 2 of model 0 the result is " ant0:[][][100@1 ][][][][][]".
inline std::string antenna(const qnBitTerm* t) {
  std::string out;
  for (int m = 0; m < 4; ++m) {
    // A model without data is left out altogether, so a terminal with none adds nothing to its
    // line.
    if (!t->isAntennaDataSet(qnAntennaModelEnum(m))) continue;
    qnAntennaData d;
    t->getAntennaData(d, qnAntennaModelEnum(m));
    out += " ant" + num(m) + ":";
    for (unsigned a = 0; a < 8; ++a) {
      // The brackets are written for empty arrays too, so the position of a bracket pair tells
      // which of the eight arrays it stands for.
      out += "[";
      for (const qnAntennaArea& e : d.getArray(a)) out += num(qnInt8(e.area)) + "@" + num(e.layer) + " ";
      out += "]";
    }
  }
  return out;
}

// Writes what figures have in common: the bounding box and, where the type allows it, the pin and
// the net.
inline std::string figLine(const qnFig* f) {
  std::string out;
  qnBox box;
  f->getBBox(box);
  out += " box " + text(box);
  const qnUInt4 t = f->getType();
  // The casts below are unchecked, so blockages and boundaries must be kept away from them. A
  // further figure type that is not a qnPinFig and qnConnFig has to be added to this test before
  // it may be passed in.
  if (t != qncAreaBlockageType && t != qncLayerBlockageType && t != qncPRBoundaryType && t != qncSnapBoundaryType &&
      t != qncAreaBoundaryType) {
    const auto* pf = static_cast<const qnPinFig*>(f);
    out += " pin " + ref(pf->getPin()) + " net " + ref(static_cast<const qnConnFig*>(pf)->getNet());
  }
  return out;
}

// Starts with the values common to shapes and then adds the geometry that the type needs. A
// rectangle has no case of its own: its geometry shows as the box that figLine appends after this
// text.
inline std::string shapeLine(qnShape* s) {
  std::string out = " lpp " + num(s->getLayerNum()) + "/" + num(qnInt8(s->getPurposeNum())) + " rs" +
                    num(s->getRouteStatus()) + " unsh" + num(s->isUnShielded()) + " shield " +
                    ref(s->getShieldedNet1());
  // Shared by the polygon, line and path cases; just one of them runs for a shape, so it is empty
  // when getPoints gets it.
  qnPointArray p;
  switch (qnUInt4(s->getType())) {
    case qncPolygonType:
      static_cast<qnPolygon*>(s)->getPoints(p);
      return out + " " + text(p);
    case qncLineType:
      static_cast<qnLine*>(s)->getPoints(p);
      return out + " " + text(p);
    case qncPathType: {
      auto* path = static_cast<qnPath*>(s);
      path->getPoints(p);
      // Width, style and both end extensions are written beside the points, since the same centre
      // line with other extensions is a different path.
      return out + " w" + num(path->getWidth()) + " s" + num(path->getStyle()) + " e" + num(path->getBeginExt()) + "," +
             num(path->getEndExt()) + " " + text(p);
    }
    case qncPathSegType: {
      auto* seg = static_cast<qnPathSeg*>(s);
      qnPoint b, e;
      seg->getPoints(b, e);
      // The style is fetched as one object; the width, the two end styles and the values below are
      // all read from this copy.
      qnSegStyle st;
      seg->getStyle(st);
      out += " (" + num(b.x()) + "," + num(b.y()) + ")-(" + num(e.x()) + "," + num(e.y()) + ") w" + num(st.getWidth()) +
             " " + num(st.getBeginStyle()) + num(st.getEndStyle());
      // The four value pairs are written whatever the end styles are, begin value before end
      // value, so a change in a value the style may not need still shows.
      for (unsigned i = 0; i < 4; ++i) out += " " + num(st.getBeginValue(i)) + "," + num(st.getEndValue(i));
      return out + " topo" + num(seg->getRouteTopology());
    }
    case qncDotType: {
      auto* d = static_cast<qnDot*>(s);
      qnPoint l;
      d->getLocation(l);
      return out + " at " + num(l.x()) + "," + num(l.y()) + " " + num(d->getWidth()) + "x" + num(d->getHeight());
    }
    case qncAttrDisplayType: {
      auto* d = static_cast<qnAttrDisplay*>(s);
      qnPoint o;
      d->getOrigin(o);
      // The shown text is written as well as the object and attribute it comes from, so the dump
      // catches a display that points at the right object but yields another text.
      qnString t;
      d->getText(t);
      return out + " of " + ref(d->getObject()) + " attr" + num(d->getAttribute()) + " '" + str(t) + "' " + num(o.x()) +
             "," + num(o.y()) + " a" + num(d->getAlignment()) + " o" + num(d->getOrient()) + " f" + num(d->getFont()) +
             " h" + num(d->getHeight()) + " fmt" + num(d->getFormat()) + " " + num(d->hasOverbar()) +
             num(d->isVisible()) + num(d->isDrafting());
    }
    default:
      return out;
  }
}

// The type and a 0 stand for a missing lower bound, which is then not asked for. A range of type 2
// without lower bound and with upper bound 9 gives "2:0:9"; the type in front is what sets it
// apart from a range that starts at 0.
inline std::string rangeText(const qnIntRange& r) {
  return num(r.getType()) + ":" + num(r.hasLowerBound() ? r.getLowerBound() : 0) + ":" + num(r.getUpperBound());
}

// Routes, guides, rows, patterns, clusters, scan chains and halos.
inline std::string placementLine(qnObject* o) {
  // A type without a case below leaves this empty, so its dump line holds just what the callers
  // write. The locals after it are scratch space for whichever case runs.
  std::string out;
  qnString name;
  qnBox box;
  qnPointArray p;
  switch (qnUInt4(o->getType())) {
    case qncRouteType: {
      auto* r = static_cast<qnRoute*>(o);
      // The route's objects are listed in the order getObjects gives them, so a route that comes
      // back with the same pieces in another order counts as changed.
      qnRouteObjectArray objects;
      r->getObjects(objects);
      r->getBBox(box);
      out += " flags" + num(r->getFlags()) + " rs" + num(r->getRouteStatus()) + " net " + ref(r->getNet()) + " end " +
             ref(r->getEndConn()) + " box " + text(box) + " objects";
      for (qnFig* f : objects) out += " " + ref(f);
      // The group is asked for after the check and named on the line only when there is one, so a
      // route without it has no " default" entry.
      if (r->hasDefaultConstraintGroup()) out += " default " + ref(r->getDefaultConstraintGroup());
      return out;
    }
    case qncGuideType: {
      auto* g = static_cast<qnGuide*>(o);
      qnPoint b, e;
      g->getPoints(b, e);
      return out + " (" + num(b.x()) + "," + num(b.y()) + ")-(" + num(e.x()) + "," + num(e.y()) + ") layers " +
             num(g->getBeginLayerNum()) + "," + num(g->getEndLayerNum()) + " follow" + num(g->followsLayers()) +
             " route " + ref(g->getRoute()) + " net " + ref(g->getNet());
    }
    case qncRowType: {
      auto* r = static_cast<qnRow*>(o);
      qnString site;
      qnPoint at;
      r->getName(name);
      r->getSiteDefName(site);
      r->getOrigin(at);
      r->getBBox(box);
      // The site name and the bound flag are separate entries: a row that keeps its site name but
      // loses its binding on reload still gives a different line.
      return out + " '" + str(name) + "' site '" + str(site) + "' @" + num(at.x()) + "," + num(at.y()) + " o" +
             num(r->getOrient()) + " so" + num(r->getSiteOrient()) + " n" + num(r->getNumSites()) + " sp" +
             num(r->getSiteSpacing()) + " bound" + num(r->isBound()) + " box " + text(box);
    }
    case qncTrackPatternType: {
      auto* t = static_cast<qnTrackPattern*>(o);
      // Whether there is a routing layer is written before the layer number, so a pattern without
      // one cannot be mistaken for a pattern that has that number.
      return out + " h" + num(t->isHorizontal()) + " " + num(t->getStartCoord()) + " n" + num(t->getNumTracks()) +
             " sp" + num(t->getSpacing()) + " layer" + num(t->hasRoutingLayer()) + ":" + num(t->getRoutingLayerNum());
    }
    case qncGCellPatternType: {
      auto* g = static_cast<qnGCellPattern*>(o);
      return out + " h" + num(g->isHorizontal()) + " " + num(g->getStartCoord()) + " sp" + num(g->getSpacing()) + " n" +
             num(g->getCount());
    }
    case qncClusterType: {
      auto* c = static_cast<qnCluster*>(o);
      c->getName(name);
      // Parent and children are both written, so a link between two clusters is checked from both
      // ends: on the parent's line and on the child's.
      return out + " '" + str(name) + "' t" + num(c->getClusterType()) + " parent " + ref(c->getParent()) + " insts " +
             ids(c->getInsts()) + " clusters " + ids(c->getClusters()) + " boundaries " + ids(c->getBoundaries());
    }
    case qncClusterBoundaryType: {
      auto* b = static_cast<qnClusterBoundary*>(o);
      qnStringArray edges;
      b->getName(name);
      b->getPoints(p);
      b->getEdgeNames(edges);
      out += " '" + str(name) + "' of " + ref(b->getCluster()) + " " + text(p) + " edges";
      // The quotes make an empty edge name visible as '', which keeps the count and position of
      // the names readable.
      for (const qnString& e : edges) out += " '" + str(e) + "'";
      return out;
    }
    case qncScanChainType: {
      auto* c = static_cast<qnScanChain*>(o);
      qnString partition;
      c->getName(name);
      c->getPartitionName(partition);
      // Sets are asked for by type and listed as ordered and floating. Here they are only
      // references; what is in a set stands on the set's own line.
      return out + " '" + str(name) + "' start " + ref(c->getStartObject()) + " stop " + ref(c->getStopObject()) +
             " partition '" + str(partition) + "' max" + num(c->getMaxBits()) + " ordered " +
             ids(c->getScanChainSets(qncOrderedScanChainSetType)) + " floating " +
             ids(c->getScanChainSets(qncFloatingScanChainSetType));
    }
    case qncScanChainSetType: {
      auto* s = static_cast<qnScanChainSet*>(o);
      return out + " of " + ref(s->getScanChain()) + " t" + num(s->getScanChainSetType()) + " members " +
             ids(s->getInstances());
    }
    case qncScanChainInstType: {
      auto* m = static_cast<qnScanChainInst*>(o);
      return out + " of " + ref(m->getScanChainSet()) + " inst " + ref(m->getInstance()) + " in " +
             ref(m->getInInstTerm()) + " out " + ref(m->getOutInstTerm()) + " bits" + num(m->getSeqBitLength());
    }
    case qncAreaHaloType:
    case qncLayerRangeHaloType: {
      // Both halo types share offsets, points, type and owner through qnHalo; the part that
      // differs is added at the end.
      auto* h = static_cast<qnHalo*>(o);
      // Left without values because getOffsets fills the four in, in the order left, bottom,
      // right, top.
      qnInt4 l, b, r, t;
      h->getOffsets(l, b, r, t);
      h->getPoints(p);
      out += " t" + num(h->getBlockageType()) + " owner " + ref(h->getOwner()) + " offsets " + num(l) + "," + num(b) +
             "," + num(r) + "," + num(t) + " " + text(p);
      // The type decides the cast: just these two types reach this case, so what is not an area
      // halo is a layer range halo.
      if (o->getType() == qncAreaHaloType) return out + " soft" + num(static_cast<qnAreaHalo*>(h)->isSoft());
      return out + " masks " + rangeText(static_cast<qnLayerRangeHalo*>(h)->getMaskRange());
    }
    default:
      return out;
  }
}

// Writes the part of a dump line that depends on the type. The cast to qnBlockObject is unchecked;
// dump calls this after constraintLine and variantLine have both declined the object, so those
// kinds do not get here.
inline std::string blockObjectLine(qnObject* o) {
  const qnUInt4 t = o->getType();
  auto* bo = static_cast<qnBlockObject*>(o);
  std::string out = " vis" + num(bo->getVisibility());
  qnString name;
  switch (t) {
    case qncBlockType: {
      auto* b = static_cast<qnBlock*>(o);
      qnString eeq;
      b->getEEQMaster(eeq);
      qnSitePattern sp;
      b->getSitePattern(sp);
      out += " eeq '" + str(eeq) + "' sym" + num(b->getSymmetry()) + " module" + num(b->isVisibleToModule()) + " sites";
      // The site pattern is written in its own order, each entry as name, offset and orientation,
      // for example "core@0,0,0".
      for (const qnSiteRef& r : sp)
        out += " " + str(r.getSiteDefName()) + "@" + num(r.getTransform().xOffset()) + "," +
               num(r.getTransform().yOffset()) + "," + num(r.getTransform().getOrient());
      return out;
    }
    case qncScalarNetType:
    case qncBusNetBitType: {
      // Scalar nets and bus bits are both handled as qnBitNet. The links to terminals, instance
      // terminals and figures are written as references, so the dump also checks the net's side of
      // each connection.
      auto* n = static_cast<qnBitNet*>(o);
      n->getName(qnNativeNS(), name);
      return out + " '" + str(name) + "' sig" + num(n->getSigType()) + " gl" + num(n->isGlobal()) + " pri" +
             num(n->getPriority()) + " src" + num(n->getSource()) + " cs" + num(n->getConnStatus()) + " rp" +
             num(n->getRoutePattern()) + " v" + std::to_string(n->getVoltage()) + " sh " + ref(n->getShieldNet1()) +
             ref(n->getShieldNet2()) + " orig " + ref(n->getOriginal()) + num(n->isOriginal()) + " eq " +
             ids(n->getEquivalentNets()) + " terms " + ids(n->getTerms()) + " its " + ids(n->getInstTerms()) +
             " figs " + ids(n->getFigs());
    }
    case qncScalarTermType:
    case qncBusTermBitType: {
      auto* term = static_cast<qnBitTerm*>(o);
      term->getName(qnNativeNS(), name);
      // Stays empty when the terminal has no connect definition, which gives cd '' on the line and
      // avoids asking a null pointer for its name.
      qnString cdText;
      if (qnTermConnectDef* cd = term->getConnectDef()) cdText = cd->getAssignmentDef().getName();
      return out + " '" + str(name) + "' t" + num(term->getTermType()) + " net " + ref(term->getNet()) + " rm" +
             num(term->getRouteMethod()) + " pcm" + num(term->getPinConnectMethod()) + " mj " +
             ids(term->getMustJoinTerms()) + " sens " + ref(term->getSupplySensitivity()) +
             ref(term->getGroundSensitivity()) + " pos" + num(term->getPosition()) + " pins " + ids(term->getPins()) +
             " cd '" + str(cdText) + "'" + antenna(term);
    }
    case qncTermConnectDefType: {
      auto* cd = static_cast<qnTermConnectDef*>(o);
      return out + " of " + ref(cd->getTerm()) + " '" + str(cd->getAssignmentDef().getName()) + "' '" +
             text(cd->getAssignmentDef().getDefaultName()) + "'";
    }
    case qncScalarInstType:
    case qncVectorInstBitType: {
      auto* i = static_cast<qnInst*>(o);
      i->getName(qnNativeNS(), name);
      // The master is written by its three names and not by a pointer to it, so the line does not
      // depend on the master being open.
      qnString lib, cell, view;
      i->getLibName(qnNativeNS(), lib);
      i->getCellName(qnNativeNS(), cell);
      i->getViewName(qnNativeNS(), view);
      qnParamArray params;
      i->getParams(params);
      const qnTransform tr = i->getTransform();
      // Parameters appear as a count; a test that cares about their values has to compare them
      // itself.
      return out + " '" + str(name) + "' " + str(lib) + "/" + str(cell) + "/" + str(view) + " @" + num(tr.xOffset()) +
             "," + num(tr.yOffset()) + "," + num(tr.getOrient()) + " st" + num(i->getPlacementStatus()) + " pri" +
             num(i->getPriority()) + " src" + num(i->getSource()) + " params" + num(params.getNumElements()) + " its " +
             ids(i->getInstTerms()) + " owned " + ids(i->getBlockagesOwnedBy()) + " pin " + ref(i->getPin());
    }
    case qncInstTermType: {
      auto* it = static_cast<qnInstTerm*>(o);
      it->getTermName(qnNativeNS(), name);
      return out + " of " + ref(it->getInst()) + " net " + ref(it->getNet()) + " term '" + str(name) + "' pos" +
             num(qnInt8(it->getTermPosition())) + " rm" + num(it->getRouteMethod());
    }
    case qncPinType: {
      auto* p = static_cast<qnPin*>(o);
      p->getName(name);
      return out + " '" + str(name) + "' of " + ref(p->getTerm()) + " dir" + num(p->getAccessDir()) + " st" +
             num(p->getPlacementStatus()) + " t" + num(p->getPinType()) + " figs " + ids(p->getFigs());
    }
    case qncLayerBlockageType:
    case qncAreaBlockageType: {
      auto* b = static_cast<qnBlockage*>(o);
      qnPointArray p;
      b->getPoints(p);
      // figLine adds the box here but no pin or net, as blockages are among the types it keeps
      // from those casts.
      out += " t" + num(b->getBlockageType()) + " owner " + ref(b->getOwner()) + " d" +
             std::to_string(b->getDensity()) + " pd" + num(b->isPushedDown()) + " " + text(p) + figLine(b);
      if (t == qncLayerBlockageType) {
        auto* lb = static_cast<qnLayerBlockage*>(b);
        // Spacing and effective width are each written as flag and value, so an unset value
        // differs from one that is set to the same number.
        out += " layer" + num(lb->getLayerNum()) + " sp" + num(lb->hasSpacing()) + ":" + num(lb->getSpacing()) + " ew" +
               num(lb->hasEffectiveWidth()) + ":" + num(lb->getEffectiveWidth()) + " pg" + num(lb->allowPGNet());
      } else {
        out += " soft" + num(static_cast<qnAreaBlockage*>(b)->isSoft());
      }
      return out;
    }
    case qncStdViaType:
    case qncCustomViaType: {
      auto* v = static_cast<qnVia*>(o);
      const qnTransform tr = v->getTransform();
      // The definition's name is written even when the definition is not found, and the word after
      // it tells the two states apart.
      out += " " + str(v->getViaDefName()) + (v->getViaDef() ? " bound" : " unbound") + " @" + num(tr.xOffset()) + "," +
             num(tr.yOffset()) + "," + num(tr.getOrient()) + " p" + num(qnInt8(v->getPurposeNum())) + " rs" +
             num(v->getRouteStatus()) + " dir" + num(v->getDirection()) + " topo" + num(v->getRouteTopology()) +
             " unsh" + num(v->isUnShielded()) + " shield " + ref(v->getShieldedNet1()) + " pin " + ref(v->getPin()) +
             " net " + ref(v->getNet());
      // Standard vias carry fixed parameters and custom ones a parameter list, so each kind needs
      // its own cast and its own entry.
      if (t == qncStdViaType) {
        qnViaParam p;
        static_cast<qnStdVia*>(v)->getViaParams(p);
        out += " cols" + num(p.getCutColumns()) + " enc" + num(p.getLayer1Enc().x()) + "," + num(p.getLayer1Enc().y());
      } else {
        qnParamArray params;
        static_cast<qnCustomVia*>(v)->getParams(params);
        out += " params" + num(params.getNumElements());
      }
      return out;
    }
    case qncPRBoundaryType:
    case qncSnapBoundaryType:
    case qncAreaBoundaryType: {
      auto* b = static_cast<qnBoundary*>(o);
      qnPointArray p;
      b->getPoints(p);
      // Of the three boundary types only the area boundary is asked for a name; the other two
      // write ''.
      if (t == qncAreaBoundaryType) static_cast<qnAreaBoundary*>(b)->getName(name);
      return out + " '" + str(name) + "' " + text(p);
    }
    default:
      // Shapes get their own text followed by the box, pin and net. The remaining types go to
      // placementLine, which returns nothing for a type it does not know.
      if (isShape(t)) return out + shapeLine(static_cast<qnShape*>(o)) + figLine(static_cast<qnFig*>(o));
      return out + placementLine(o);
  }
}

// A via variant of the design.
inline bool variantLine(const qnObject* o, std::string& line) {
  // Returns false with the line untouched for other types, which is what lets dump pass the object
  // on to blockObjectLine.
  const qnUInt4 t = o->getType();
  if (t != qncStdViaVariantType && t != qncCustomViaVariantType) return false;
  auto* v = static_cast<const qnViaVariant*>(o);
  line += " " + str(v->getName()) + " of " + str(v->getViaDefName()) + "@" + qnTechTest::target(v->getViaDef());
  if (t == qncStdViaVariantType)
    line += " " + qnTechTest::viaParams(static_cast<const qnStdViaVariant*>(v)->getParams());
  else
    for (const qnParam& p : static_cast<const qnCustomViaVariant*>(v)->getParams()) line += " " + qnTechTest::param(p);
  return true;
}

// Lists the properties in collection order as [name=value] and gives an empty string when there
// are none. Properties nested inside another are not followed.
inline std::string props(const qnObject* o) {
  std::string out;
  qnIter<qnProp> it(o->getProps());
  while (qnProp* p = it.getNext()) {
    qnString v;
    p->getValue(v);
    out += " [" + str(p->getName()) + "=" + str(v) + "]";
  }
  return out;
}

// One line per saved object, in creation order (ids included: they survive
// a reopen), then the headers in their collection order.
inline std::string dump(qnDesign* d) {
  std::string out = "cell type " + num(d->getCellType()) + "\n";
  qnBlock* block = d->getTopBlock();
  d->forEachObject([&](qnObject* o) {
    // Kept as a number because the test below uses a range of type values. A type whose value
    // falls between the two ends is skipped as well, so the order of the enum matters here.
    const qnUInt4 t = o->getType();
    // Modules, module and occurrence objects have dumps of their own.
    if (t == qncModuleType || t == qncOccurrenceType || (t >= qncOccScalarInstType && t <= qncModModuleInstHeaderType))
      return;
    if (t == qncInstHeaderType || t == qncLPPHeaderType || t == qncLayerHeaderType || t == qncStdViaHeaderType ||
        t == qncCustomViaHeaderType || t == qncRowHeaderType)
      return;
    // Properties get new ids on load: they are listed with their owner.
    if (dynamic_cast<qnProp*>(o)) return;
    std::string line = ref(o) + " " + str(o->getType().getName());
    // The three writers are tried in turn and the first that knows the object ends the search. The
    // order matters because blockObjectLine casts without checking.
    if (!qnTechTest::constraintLine(o, d, line) && !variantLine(o, line)) line += blockObjectLine(o);
    if (o->hasConstraintGroup()) line += " own " + ref(o->getConstraintGroup());
    out += line + props(o) + "\n";
  });
  out += "design" + props(d) + "\n";
  // Without a top block there are no header lists to read, so the dump ends here, before the line
  // with the variants.
  if (!block) return out;
  qnIter<qnInstHeader> ih(block->getInstHeaders());
  while (qnInstHeader* h = ih.getNext()) {
    qnString lib, cell, view;
    h->getLibName(qnNativeNS(), lib);
    h->getCellName(qnNativeNS(), cell);
    h->getViewName(qnNativeNS(), view);
    out += "inst header " + str(lib) + "/" + str(cell) + "/" + str(view) + " " + ids(h->getInsts()) + "\n";
  }
  qnIter<qnViaHeader> vh(block->getViaHeaders());
  while (qnViaHeader* h = vh.getNext()) {
    out += "via header " + str(h->getViaDefName()) + " " + str(h->getType().getName()) + " " + ids(h->getVias());
    // The header's own type picks the cast: standard headers show their cut columns, custom ones
    // the names of their master.
    if (h->getType() == qncStdViaHeaderType)
      out += " cols" + num(static_cast<qnStdViaHeader*>(h)->getParams().getCutColumns());
    else
      out += " master " + [&] {
        qnString lib, cell, view;
        auto* c = static_cast<qnCustomViaHeader*>(h);
        c->getLibName(qnNativeNS(), lib);
        c->getCellName(qnNativeNS(), cell);
        c->getViewName(qnNativeNS(), view);
        return str(lib) + "/" + str(cell) + "/" + str(view);
      }();
    out += "\n";
  }
  qnIter<qnLayerHeader> lh(block->getLayerHeaders());
  while (qnLayerHeader* h = lh.getNext()) {
    // The two guide lists are both written even when empty, as "{}{}", so a guide that moves from
    // one to the other shows.
    out += "layer header " + num(h->getLayerNum()) + " blockages " + ids(h->getBlockages()) + " guides " +
           ids(h->getGuides(1)) + ids(h->getGuides(2)) + " lpp";
    // Layer and purpose headers are nested under their layer, each with its shapes, so a shape
    // filed under the wrong pair changes the dump even if its own line is the same.
    qnIter<qnLPPHeader> lpp(h->getLPPHeaders());
    while (qnLPPHeader* p = lpp.getNext())
      out += " " + num(p->getLayerNum()) + "/" + num(qnInt8(p->getPurposeNum())) + ids(p->getShapes());
    out += "\n";
  }
  qnIter<qnRowHeader> rh(block->getRowHeaders());
  while (qnRowHeader* h = rh.getNext()) {
    qnString site;
    h->getSiteDefName(site);
    out += "row header '" + str(site) + "' bound" + num(h->isBound()) + " " + num(h->getSiteDefWidth()) + "x" +
           num(h->getSiteDefHeight()) + " " + ids(h->getRows()) + "\n";
  }
  // The argument 1 limits the list to variants the design owns; with 0 those of the technology
  // would come along.
  out += "variants" + ids(d->getViaVariants(1)) + "\n";
  return out;
}

}  // namespace qnDesignTest
