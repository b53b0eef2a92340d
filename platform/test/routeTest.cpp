// Routes and guides: objects in order, one route per object, end
// connections, groups, the layer headers of guides, path outlines.

#include "designTestSupport.h"

#include <functional>

using namespace Quillon_4;
using namespace qnDesignTest;

namespace {

// Checks how routes, guides, shapes and layer headers keep track of one another inside one block.
// The helpers build segments, vias and routes, and hand a route's objects back as a vector so that
// order can be compared directly. The tests then change one side, by moving, destroying or
// reconnecting an object, and look at the other side for the effect. Some also reopen the design
// to see that the links come back, or pass objects a route must refuse and check that it is
// unchanged.
class Routes : public BlockFixture {
 protected:
  // With the default width of 100 a segment reaches 50 to each side of its line, which the box
  // checks depend on.
  qnPathSeg* seg(const qnPoint& b, const qnPoint& e, qnUInt4 width = 100, qnUInt4 layer = 1) {
    return qnPathSeg::create(block, layer, 0xFFFFFFFFu, b, e, qnSegStyle(width));
  }
  qnRoute* route(qnNet* net, std::initializer_list<qnFig*> objects) {
    qnRoute* r = qnRoute::create(block, net, 0, qncNormalRouteStatus);
    set(r, objects);
    return r;
  }
  // Replaces the whole list instead of adding to it. The tests call it directly to reorder a route
  // or to provoke a refusal.
  static void set(qnRoute* r, const std::vector<qnFig*>& objects) {
    qnRouteObjectArray a;
    for (qnFig* f : objects) a.append(f);
    r->setObjects(a);
  }
  // Copies the list out, so a result stays as it was when the route changes later.
  static std::vector<qnFig*> objects(const qnRoute* r) {
    qnRouteObjectArray a;
    r->getObjects(a);
    return std::vector<qnFig*>(a.begin(), a.end());
  }
  // The technology, its two layers and the via definition are made at the first call and kept in
  // viaDef. Later vias share them, and a test without vias makes none of them here.
  qnStdVia* via(const qnPoint& at) {
    if (!viaDef) {
      qnTech* tech = qnTech::create(lib);
      qnPhysicalLayer* m1 = qnPhysicalLayer::create(tech, "M1", 1, qncMetalMaterial, 1);
      qnPhysicalLayer* m2 = qnPhysicalLayer::create(tech, "M2", 3, qncMetalMaterial, 3);
      viaDef = qnStdViaDef::create(tech, "V12", m1, m2, qnViaParam());
    }
    return qnStdVia::create(block, viaDef, qnTransform(at));
  }
  qnStdViaDef* viaDef = nullptr;
};

// An L: from P0 along to P1, then up to P2.
const qnPoint P0(0, 0), P1(100, 0), P2(100, 100);

}  // namespace

// The routes of a modify test: a net with two routes, the second of a
// segment, two guides and a segment; a route of no net.
TEST_F(Routes, ObjectsComeInTheGivenOrderAndKind) {
  qnNet* n1 = qnScalarNet::create(block, nm("N1"));
  qnNet* n2 = qnScalarNet::create(block, nm("N2"));
  // On the other net, so that the list of n2's routes has something to leave out.
  qnRoute* first = route(n1, {seg(P0, P1, 20), seg(P1, P2)});
  qnRoute* r1 = route(n2, {seg(P0, P1, 20), seg(P1, P2)});
  qnPathSeg* a = seg(P0, P1);
  qnGuide* g1 = qnGuide::create(block, P1, P0, 0xFFFFFFFFu, 0xFFFFFFFFu);
  // Begins and ends at P2; a guide without length still counts for the route's box.
  qnGuide* g2 = qnGuide::create(block, P2, P2, 0xFFFFFFFFu, 0xFFFFFFFFu);
  qnPathSeg* b = seg(P0, P1);
  qnRoute* r2 = route(n2, {a, g1, g2, b});
  qnRoute* none = route(nullptr, {seg(P0, P1)});

  EXPECT_EQ(objects(r2), (std::vector<qnFig*>{a, g1, g2, b}));
  std::vector<qnUInt4> kinds;
  for (qnFig* f : objects(r2)) kinds.push_back(f->getType());
  EXPECT_EQ(kinds, (std::vector<qnUInt4>{qncPathSegType, qncGuideType, qncGuideType, qncPathSegType}));
  EXPECT_EQ(r2->getNumObjects(), 4u);
  EXPECT_EQ(g1->getRoute(), r2);
  // The guide was never added to a net; it answers with the net of its route. The segment a, in
  // the same route, answers with none.
  EXPECT_EQ(g1->getNet(), n2);
  qnBox box;
  r2->getBBox(box);
  // Segment a runs along y = 0 with width 100, giving x 0 to 100 and y -50 to 50. The guide at
  // (100,100) raises the top to 100.
  EXPECT_EQ(text(box), "[0,-50 100,100]");  // the second guide at P2
  // The route holds its net's wiring; the net's own figures are other ones.
  EXPECT_EQ(a->getNet(), nullptr);
  EXPECT_TRUE(n2->getShapes().isEmpty());
  EXPECT_TRUE(n2->getFigs().isEmpty());
  EXPECT_EQ(members(n2->getRoutes()), (std::vector<qnRoute*>{r1, r2}));
  EXPECT_EQ(none->getNet(), nullptr);
  EXPECT_EQ(members(block->getRoutes()), (std::vector<qnRoute*>{first, r1, r2, none}));
  EXPECT_EQ(members(block->getGuides()), (std::vector<qnGuide*>{g1, g2}));
}

TEST_F(Routes, AnObjectIsInOneRouteAtATimeAndStaysWhenTheRouteGoes) {
  qnNet* net = qnScalarNet::create(block, nm("n"));
  qnPathSeg* s1 = seg(P0, P1);
  qnStdVia* v = via(P1);
  qnGuide* g = qnGuide::create(block, P1, P2, 1, 3);
  qnPathSeg* s2 = seg(P1, P2);
  qnRoute* r1 = route(net, {s1, v, g, s2});
  // Taken into another route, an object leaves the first.
  qnRoute* r2 = route(net, {v});
  EXPECT_EQ(objects(r1), (std::vector<qnFig*>{s1, g, s2}));
  EXPECT_EQ(v->getRoute(), r2);
  // Destroying a member keeps the rest in order.
  g->destroy();
  // The guide was between the two segments; its place closes up and the count falls to 2.
  EXPECT_EQ(objects(r1), (std::vector<qnFig*>{s1, s2}));
  EXPECT_EQ(r1->getNumObjects(), 2u);
  set(r1, {s2, s1});
  EXPECT_EQ(objects(r1), (std::vector<qnFig*>{s2, s1}));
  // Destroying a route leaves its objects in the block and the net.
  s1->addToNet(net);
  r1->destroy();
  r2->destroy();
  EXPECT_TRUE(s1->isValid() && s2->isValid() && v->isValid());
  EXPECT_EQ(s1->getNet(), net);
  EXPECT_EQ(v->getRoute(), nullptr);
  // Only s1 was added to the net itself. s2 belonged to it through the route alone, so it is not
  // listed.
  EXPECT_EQ(members(net->getShapes()), (std::vector<qnShape*>{s1}));
  EXPECT_TRUE(net->getRoutes().isEmpty());
  // The two segments; the via is still valid but does not count as a shape.
  EXPECT_EQ(block->getShapes().getCount(), 2u);
}

TEST_F(Routes, WhatARouteMayHoldIsChecked) {
  qnPathSeg* s = seg(P0, P1);
  qnRoute* r = route(nullptr, {s});
  qnDesign* other = newDesign(lib, "other");
  qnPathSeg* foreign = qnPathSeg::create(other->getTopBlock(), 1, 0, P0, P1, qnSegStyle(2));
  qnRect* rect = qnRect::create(block, 1, 0, qnBox(0, 0, 1, 1));
  qnInst* inst = qnScalarInst::create(block, nm("lib"), nm("m"), nm("layout"), nm("i"), at(0, 0));
  // Stands first in the mixed rows. A route that took objects one at a time would already hold it
  // when the bad one is met, so the whole list has to be checked before anything is stored.
  qnPathSeg* fresh = seg(P1, P2);
  const struct {
    const char* what;
    std::vector<qnFig*> objects;
    qnUInt4 id;
  } rows[] = {
      {"a rectangle", {fresh, rect}, qncInvalidArgument},
      {"an instance", {inst}, qncInvalidArgument},
      {"a route", {r}, qncInvalidArgument},
      {"no object", {nullptr}, qncInvalidArgument},
      {"one object twice", {fresh, s, fresh}, qncInvalidArgument},
      {"an object of another design", {fresh, foreign}, qncForeignDatabase},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // Every row works on the same route, which must still hold just s for the next row to mean
    // anything.
    EXPECT_EQ(thrown([&] { set(r, row.objects); }), row.id);
    EXPECT_EQ(objects(r), (std::vector<qnFig*>{s}));  // nothing changed
    EXPECT_EQ(fresh->getNet(), nullptr);
  }
}

TEST_F(Routes, EndConnectionsAreSeenFromTheShape) {
  qnRect* rect = qnRect::create(block, 1, 0, qnBox(0, 0, 10, 10));
  qnRect* other = qnRect::create(block, 1, 0, qnBox(20, 0, 30, 10));
  qnRoute* r1 = route(nullptr, {seg(P0, P1)});
  qnRoute* r2 = route(nullptr, {seg(P1, P2)});
  r1->setEndConn(rect);
  r2->setEndConn(rect);
  EXPECT_EQ(r1->getEndConn(), rect);
  EXPECT_EQ(members(rect->getConnRoutes()), (std::vector<qnRoute*>{r1, r2}));
  // Setting a new end connection also takes the route off the former shape's list, so both
  // directions stay in step.
  r1->setEndConn(other);
  EXPECT_EQ(members(rect->getConnRoutes()), (std::vector<qnRoute*>{r2}));
  EXPECT_EQ(members(other->getConnRoutes()), (std::vector<qnRoute*>{r1}));
  // The link is cleared from either end: a destroyed route leaves the shape's list, and below a
  // destroyed shape leaves the route with no end connection.
  r2->destroy();
  EXPECT_TRUE(rect->getConnRoutes().isEmpty());
  other->destroy();
  EXPECT_EQ(r1->getEndConn(), nullptr);
  qnDesign* otherDesign = newDesign(lib, "other");
  EXPECT_EQ(thrown([&] { r1->setEndConn(qnRect::create(otherDesign->getTopBlock(), 1, 0, qnBox())); }),
            qnUInt4(qncForeignDatabase));
}

// A route whose rules differ from its net's holds them in its own group (and
// its default group); a group of the technology joins through a header.
TEST_F(Routes, OwnAndDefaultGroupsHoldTechnologyGroupsThroughHeaders) {
  qnTech* tech = qnTech::create(lib);
  qnConstraintGroup* techRule = qnConstraintGroup::create(tech, "case1");
  qnConstraintGroup* designRule = qnConstraintGroup::create(design, "case2");
  // Saved so that case1 is on disk as well when the design is reopened below.
  tech->save();
  qnRoute* r = route(qnScalarNet::create(block, nm("n")), {seg(P0, P1)});
  // Must come before the first use of getDefaultConstraintGroup. That getter returns a usable
  // group although none was there, and the answer is true afterwards.
  EXPECT_FALSE(r->hasDefaultConstraintGroup());
  qnConstraintGroupMem::create(r->getConstraintGroup(), techRule, 1);
  qnConstraintGroupMem::create(r->getConstraintGroup(), designRule, 1);
  qnConstraintGroupMem::create(r->getDefaultConstraintGroup(), techRule);
  EXPECT_TRUE(r->hasConstraintGroup());
  EXPECT_TRUE(r->hasDefaultConstraintGroup());
  // Writes each member as "type:name " with a blank after the last one too, so the expected
  // strings end in a blank. A header is followed to the group it stands for; any other member is
  // cast to a group unchecked, so this suits only groups that hold groups.
  const auto ruleNames = [](const qnConstraintGroup* g) {
    std::string out;
    qnIter<qnConstraintGroupMem> it(g->getMembers());
    while (qnConstraintGroupMem* m = it.getNext()) {
      const qnObject* o = m->getObject();
      const qnConstraintGroup* held = o->getType() == qncConstraintGroupHeaderType
                                          ? static_cast<const qnConstraintGroupHeader*>(o)->getConstraintGroup()
                                          : static_cast<const qnConstraintGroup*>(o);
      out += std::string(o->getType().getName()) + ":" + str(held->getName()) + " ";
    }
    return out;
  };
  // case1 lives in the technology and so appears through a header; case2 lives in the design and
  // is held directly.
  const std::string own = "qncConstraintGroupHeaderType:case1 qncConstraintGroupType:case2 ";
  EXPECT_EQ(ruleNames(r->getConstraintGroup()), own);
  EXPECT_EQ(ruleNames(r->getDefaultConstraintGroup()), "qncConstraintGroupHeaderType:case1 ");
  ASSERT_TRUE(reopen());
  // The block has one route, so the first one is the route saved above.
  qnIter<qnRoute> routes(block->getRoutes());
  qnRoute* back = routes.getNext();
  ASSERT_TRUE(back && back->hasDefaultConstraintGroup());
  EXPECT_EQ(ruleNames(back->getConstraintGroup()), own);
  EXPECT_EQ(ruleNames(back->getDefaultConstraintGroup()), "qncConstraintGroupHeaderType:case1 ");
}

TEST_F(Routes, GuidesAreListedByTheHeadersOfTheirLayers) {
  qnGuide* g1 = qnGuide::create(block, qnPoint(0, 0), qnPoint(10, 0), 1, 2);
  qnGuide* g2 = qnGuide::create(block, qnPoint(10, 0), qnPoint(10, 10), 2, 2);
  qnGuide* g3 = qnGuide::create(block, qnPoint(-5, -5), qnPoint(0, 0), 3, 1);
  qnGuide* g4 = qnGuide::create(block, qnPoint(7, 7), qnPoint(7, 7), 0xFFFFFFFFu, 0xFFFFFFFFu);
  // Gives layer 2 a blockage larger than its guides, to show that the header keeps the two boxes
  // apart.
  qnLayerBlockage::create(block, qncRoutingBlockageType, 2, pts({{0, 0}, {0, 50}, {50, 50}, {50, 0}}));
  // The second column picks the guides that begin on the layer (1), end on it (2) or do either
  // (3); 0 picks none. g3 goes from layer 3 to layer 1, so it is found under {3, 1} and {1, 2}. g2
  // has both ends on layer 2 and is still listed once under 3.
  const struct {
    qnUInt4 layer;
    int which;
    std::vector<qnGuide*> guides;
  } rows[] = {
      {1, 1, {g1}},     {1, 2, {g3}}, {1, 3, {g1, g3}}, {2, 1, {g2}},           {2, 2, {g1, g2}},
      {2, 3, {g1, g2}}, {3, 1, {g3}}, {3, 2, {}},       {0xFFFFFFFFu, 3, {g4}}, {0xFFFFFFFFu, 0, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.layer) + " " + std::to_string(row.which));
    qnLayerHeader* h = qnLayerHeader::find(block, row.layer);
    ASSERT_TRUE(h);
    EXPECT_EQ(members(h->getGuides(row.which)), row.guides);
  }
  qnBox box;
  qnLayerHeader::find(block, 1)->getGuideBBox(box);
  // g1 covers (0,0) to (10,0) and g3 covers (-5,-5) to (0,0); the box is their union.
  EXPECT_EQ(text(box), "[-5,-5 10,0]");
  qnLayerHeader* h2 = qnLayerHeader::find(block, 2);
  h2->getBlockageBBox(box);
  EXPECT_EQ(text(box), "[0,0 50,50]");
  h2->getGuideBBox(box);
  EXPECT_EQ(text(box), "[0,0 10,10]");
  EXPECT_TRUE(h2->getSteiners().isEmpty());
  // A header goes with the last guide on its layer.
  g3->destroy();
  EXPECT_EQ(qnLayerHeader::find(block, 3), nullptr);
  // Layer 1 keeps its header because g1 still begins there.
  EXPECT_EQ(members(qnLayerHeader::find(block, 1)->getGuides(3)), (std::vector<qnGuide*>{g1}));
}

// The outline a path of given points would have, as blockage wiring and
// obstruction paths make it: sides first along, then back.
TEST_F(Routes, PathOutlinesOfPoints) {
  // The width is 20, so the sides lie at y = 10 and y = -10. Truncated ends stop at 0 and 100,
  // extended ends add half the width and reach -10 and 110, and variable ends add the given 5 and
  // 7 to reach -5 and 107.
  const struct {
    qnPathStyle style;
    qnUInt4 beginExt, endExt;
    const char* outline;
  } rows[] = {
      {qncTruncatePathStyle, 0, 0, "(0,10)(100,10)(100,-10)(0,-10)"},
      {qncExtendPathStyle, 0, 0, "(-10,10)(110,10)(110,-10)(-10,-10)"},
      {qncVariablePathStyle, 5, 7, "(-5,10)(107,10)(107,-10)(-5,-10)"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.outline);
    qnPointArray outline;
    qnPath::genBoundary(pts({{0, 0}, {100, 0}}), 20, row.style, row.beginExt, row.endExt, outline);
    EXPECT_EQ(text(outline), row.outline);
  }
}
