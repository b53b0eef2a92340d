// The module and occurrence mirror: which block objects have module objects,
// the hierarchy that DEF names build, destruction both ways, must-join
// slaves, and persistence (with damaged files).

#include <gtest/gtest.h>

#include <functional>

#include "designTestSupport.h"
#include "moduleTestSupport.h"

namespace {

using namespace qnDesignTest;
using namespace qnModuleTest;

class Module : public DesignFixture {};

// --- which objects are mirrored -------------------------------------------------------------

// One row per kind: the block object, its occurrence object's way back and
// its module object.
struct Kind {
  const char* name;
  qnUInt4 occType, modType;
  std::function<qnBlockObject*(qnBlock*, qnBlockDomainVisibility)> make;
  std::function<qnOccObject*(qnBlockObject*)> occ;
  std::function<qnBlockObject*(qnOccObject*)> back;
  std::function<qnModObject*(qnOccObject*)> mod;
};

std::vector<Kind> kinds() {
  auto net = [](qnBlock* b) { return qnNet::find(b, nm("n")); };
  auto inst = [](qnBlock* b) { return qnInst::find(b, nm("i")); };
  auto occNet = [](qnBlockObject* o) { return static_cast<qnNet*>(o)->getOccNet(); };
  auto backNet = [](qnOccObject* o) -> qnBlockObject* { return static_cast<qnOccNet*>(o)->getNet(); };
  auto modNet = [](qnOccObject* o) -> qnModObject* { return static_cast<qnOccNet*>(o)->getModNet(); };
  auto occTerm = [](qnBlockObject* o) { return static_cast<qnTerm*>(o)->getOccTerm(); };
  auto backTerm = [](qnOccObject* o) -> qnBlockObject* { return static_cast<qnOccTerm*>(o)->getTerm(); };
  auto modTerm = [](qnOccObject* o) -> qnModObject* { return static_cast<qnOccTerm*>(o)->getModTerm(); };
  auto occInst = [](qnBlockObject* o) { return static_cast<qnInst*>(o)->getOccInst(); };
  auto backInst = [](qnOccObject* o) -> qnBlockObject* { return static_cast<qnOccInst*>(o)->getInst(); };
  auto modInst = [](qnOccObject* o) -> qnModObject* { return static_cast<qnOccInst*>(o)->getModInst(); };
  return {
      {"scalar net", qncOccScalarNetType, qncModScalarNetType,
       [](qnBlock* b, qnBlockDomainVisibility v) { return qnScalarNet::create(b, nm("s"), qncClockSigType, true, v); },
       occNet, backNet, modNet},
      {"bus-net bit", qncOccBusNetBitType, qncModBusNetBitType,
       [](qnBlock* b, qnBlockDomainVisibility v) {
         return qnBusNetBit::create(b, bit("bus[1]"), qncSignalSigType, false, v);
       },
       occNet, backNet, modNet},
      {"scalar terminal", qncOccScalarTermType, qncModScalarTermType,
       [=](qnBlock* b, qnBlockDomainVisibility v) {
         return qnScalarTerm::create(net(b), nm("t"), qncOutputTermType, v);
       },
       occTerm, backTerm, modTerm},
      {"bus-terminal bit", qncOccBusTermBitType, qncModBusTermBitType,
       [=](qnBlock* b, qnBlockDomainVisibility v) {
         return qnBusTermBit::create(net(b), bit("tb[2]"), qncInputTermType, v);
       },
       occTerm, backTerm, modTerm},
      {"scalar instance", qncOccScalarInstType, qncModScalarInstType,
       [](qnBlock* b, qnBlockDomainVisibility v) {
         return qnScalarInst::create(b, nm("lib"), nm("m"), nm("layout"), nm("si"), at(0, 0), nullptr, v);
       },
       occInst, backInst, modInst},
      {"vector-instance bit", qncOccVectorInstBitType, qncModVectorInstBitType,
       [](qnBlock* b, qnBlockDomainVisibility v) {
         return qnVectorInstBit::create(b, nm("lib"), nm("m"), nm("layout"), nm("vi"), 3, at(0, 0), nullptr, v);
       },
       occInst, backInst, modInst},
      {"instance terminal", qncOccInstTermType, qncModInstTermType,
       [=](qnBlock* b, qnBlockDomainVisibility v) { return qnInstTerm::create(net(b), inst(b), nm("A"), v); },
       [](qnBlockObject* o) { return static_cast<qnInstTerm*>(o)->getOccInstTerm(); },
       [](qnOccObject* o) -> qnBlockObject* { return static_cast<qnOccInstTerm*>(o)->getInstTerm(); },
       [](qnOccObject* o) -> qnModObject* { return static_cast<qnOccInstTerm*>(o)->getModInstTerm(); }},
  };
}

// Every kind, made with visibility 0 or 1 in a block visible to the module
// domain or not: its occurrence object leads back, and it has a module
// object of the top module exactly when both say so.
TEST_F(Module, AKindsMirrorFollowsVisibilityAndTheBlock) {
  qnLib* lib = newLib("lib");
  int cell = 0;
  for (const Kind& k : kinds())
    for (bool blockVisible : {true, false})
      for (int visibility : {0, 1}) {
        SCOPED_TRACE(std::string(k.name) + (blockVisible ? ", visible block" : ", hidden block") + ", visibility " +
                     num(visibility));
        qnDesign* d = qnDesign::open(lib, nm(("c" + num(cell++)).c_str()), nm("layout"), 'w');
        qnBlock* b = qnBlock::create(d, blockVisible);
        // The net and instance an instance terminal joins are logical.
        qnScalarNet::create(b, nm("n"));
        qnScalarInst::create(b, nm("lib"), nm("m"), nm("layout"), nm("i"), at(0, 0));
        qnBlockObject* o = k.make(b, qnBlockDomainVisibilityEnum(visibility));
        qnOccObject* occ = k.occ(o);
        ASSERT_NE(occ, nullptr);
        EXPECT_EQ(qnUInt4(occ->getType()), k.occType);
        EXPECT_EQ(k.back(occ), o);
        EXPECT_EQ(k.occ(o), occ);  // one occurrence object, kept
        EXPECT_EQ(occ->getOccurrence(), d->getTopOccurrence());
        qnModObject* mod = k.mod(occ);
        EXPECT_EQ(mod != nullptr, blockVisible && visibility == 0);
        if (!mod) continue;
        EXPECT_EQ(qnUInt4(mod->getType()), k.modType);
        EXPECT_EQ(mod->getModule(), d->getTopModule());
        EXPECT_EQ(k.mod(occ), mod);
        EXPECT_EQ(objectName(o), modName(mod));
      }
}

// A block made visible to the module domain later has the module objects of
// what was made logical before, terminals included.
TEST_F(Module, SetVisibleToModuleMirrorsTheTerminalsAlreadyThere) {
  qnDesign* d = qnDesign::open(newLib("lib"), nm("macro"), nm("abstract"), 'w');
  qnBlock* b = qnBlock::create(d, false);
  qnNet* a = qnScalarNet::create(b, nm("A"));
  qnTerm* ta = qnScalarTerm::create(a, nm("A"));
  qnTerm* slave = qnScalarTerm::create(qnScalarNet::create(b, nm("A2"), qncSignalSigType, false, qncExcludeFromModule),
                                       nm("A2"), qncInputTermType, qncExcludeFromModule);
  EXPECT_EQ(ta->getOccTerm()->getModTerm(), nullptr);
  EXPECT_EQ(d->getTopModule()->getTerms().getCount(), 0u);
  b->setVisibleToModule();
  qnModTerm* mt = ta->getOccTerm()->getModTerm();
  ASSERT_NE(mt, nullptr);
  EXPECT_EQ(ids(d->getTopModule()->getTerms()), "{" + ref(mt) + "}");
  EXPECT_EQ(mt->getNet(), a->getOccNet()->getModNet());
  EXPECT_EQ(modName(mt), "A");
  EXPECT_EQ(slave->getOccTerm()->getModTerm(), nullptr);
}

// A module net made in the top module under the name of a physical-only
// block net becomes that net's: no second net, no 1003, and the net is
// logical from then on.
TEST_F(Module, AModuleNetAdoptsAPhysicalOnlyNetOfItsName) {
  qnDesign* d = newDesign(newLib("lib"), "top");
  qnBlock* b = d->getTopBlock();
  qnNet* vdd = qnScalarNet::create(b, nm("VDD"), qncPowerSigType, false, qncExcludeFromModule);
  ASSERT_EQ(vdd->getOccNet()->getModNet(), nullptr);
  qnModNet* m = qnModNet::create(d->getTopModule(), nm("VDD"), qncPowerSigType, true);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(b->getNets().getCount(), 1u);
  EXPECT_EQ(vdd->getOccNet()->getModNet(), m);
  qnIter<qnOccNet> occ(m->getOccNets(d->getTopOccurrence()));
  EXPECT_EQ(occ.getNext()->getNet(), vdd);
  EXPECT_TRUE(vdd->isGlobal());
  EXPECT_TRUE(m->isGlobal());
  EXPECT_EQ(m->getSigType(), qncPowerSigType);
  EXPECT_EQ(vdd->getVisibility(), qncInheritFromTopBlock);
  EXPECT_EQ(thrown<qnDesignError>([&] { qnModNet::create(d->getTopModule(), nm("VDD")); }),
            qnUInt4(qncDesignNameTaken));
  // A new name makes the block net as well.
  qnModNet* gnd = qnModScalarNet::create(d->getTopModule(), nm("GND"), qncGroundSigType);
  qnNet* net = qnNet::find(b, nm("GND"));
  ASSERT_NE(net, nullptr);
  EXPECT_EQ(net->getOccNet()->getModNet(), gnd);
  EXPECT_EQ(net->getSigType(), qncGroundSigType);
}

// Instance terminals follow their net: on a logical net they are mirrored,
// moved to a physical-only one or taken off they are not.
TEST_F(Module, AnInstanceTerminalsMirrorFollowsItsNet) {
  qnDesign* d = newDesign(newLib("lib"), "top");
  qnBlock* b = d->getTopBlock();
  qnNet* logical = qnScalarNet::create(b, nm("n"));
  qnNet* physical = qnScalarNet::create(b, nm("p"), qncSignalSigType, false, qncExcludeFromModule);
  qnInst* i = qnScalarInst::create(b, nm("lib"), nm("m"), nm("layout"), nm("i"), at(0, 0));
  qnInstTerm* it = qnInstTerm::create(logical, i, nm("A"));
  qnModInstTerm* m = it->getOccInstTerm()->getModInstTerm();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->getInst(), i->getOccInst()->getModInst());
  EXPECT_EQ(m->getNet(), logical->getOccNet()->getModNet());
  EXPECT_EQ(ids(logical->getOccNet()->getModNet()->getInstTerms()), "{" + ref(m) + "}");
  it->addToNet(physical);
  EXPECT_FALSE(m->isValid());
  EXPECT_EQ(it->getOccInstTerm()->getModInstTerm(), nullptr);
  it->addToNet(logical);
  EXPECT_NE(it->getOccInstTerm()->getModInstTerm(), nullptr);
  it->removeFromNet();
  EXPECT_EQ(it->getOccInstTerm()->getModInstTerm(), nullptr);
  EXPECT_EQ(it->getOccInstTerm()->getInstTerm(), it);
}

// Destroying a block object takes its occurrence and module objects; a
// module object takes its block object.
TEST_F(Module, TopLevelObjectsAndTheirMirrorsGoTogether) {
  qnDesign* d = newDesign(newLib("lib"), "top");
  qnBlock* b = d->getTopBlock();
  qnNet* n = qnScalarNet::create(b, nm("n"));
  qnOccNet* occ = n->getOccNet();
  qnModNet* m = occ->getModNet();
  n->destroy();
  EXPECT_FALSE(occ->isValid());
  EXPECT_FALSE(m->isValid());
  qnInst* i = qnScalarInst::create(b, nm("lib"), nm("m"), nm("layout"), nm("i"), at(0, 0));
  qnModInst* mi = i->getOccInst()->getModInst();
  mi->destroy();
  EXPECT_FALSE(i->isValid());
  EXPECT_EQ(b->getInsts().getCount(), 0u);
  EXPECT_EQ(d->getTopModule()->getInsts().getCount(), 0u);
}

// The top module is made on first use, named like the cell; another module
// may take its place while neither holds module objects of its own, and the
// mirrors then belong to it.
TEST_F(Module, TheTopModuleIsNamedLikeTheCellAndReplacedOnlyWhileEmpty) {
  qnLib* lib = newLib("lib");
  qnDesign* d = newDesign(lib, "chip");
  qnModule* first = d->getTopModule();
  EXPECT_EQ(modName(first), "chip");
  EXPECT_TRUE(first->isTop());
  EXPECT_EQ(d->getTopModule(), first);
  EXPECT_EQ(thrown<qnDesignError>([&] { qnModule::create(d, nm("chip")); }), qnUInt4(qncDesignNameTaken));
  qnModule* other = qnModule::create(d, nm("other"));
  d->setTopModule(other, 1);
  EXPECT_EQ(d->getTopModule(), other);
  EXPECT_FALSE(first->isTop());
  EXPECT_EQ(qnScalarNet::create(d->getTopBlock(), nm("n"))->getOccNet()->getModNet()->getModule(), other);
  qnModule* full = qnModule::create(d, nm("full"));
  qnModScalarNet::create(full, nm("x"));
  EXPECT_EQ(thrown<qnError>([&] { d->setTopModule(full, 0); }), qnUInt4(qncInvalidArgument));
  qnModModuleScalarInst::create(other, qnModule::create(d, nm("leaf")), nm("l"));
  EXPECT_EQ(thrown<qnError>([&] { d->setTopModule(first, 0); }), qnUInt4(qncInvalidArgument));
  qnDesign* elsewhere = newDesign(lib, "elsewhere");
  EXPECT_EQ(thrown<qnError>([&] { elsewhere->setTopModule(first, 0); }), qnUInt4(qncForeignDatabase));
  EXPECT_EQ(d->getTopModule(), other);
}

// --- the hierarchy DEF names build ------------------------------------------------------------

TEST_F(Module, HierarchicalNamesShareTheirModules) {
  qnDesign* d = newDesign(newLib("lib"), "top");
  Hierarchy h(d);
  qnInst* x = h.inst("a/b/x");
  h.inst("a/b/y");
  qnNet* n = h.net("a/n");
  qnInst* u = h.inst("a/u");
  qnBlock* b = d->getTopBlock();
  EXPECT_EQ(qnInst::find(b, defName("a/b/x")), x);
  EXPECT_EQ(qnNet::find(b, defName("a/n")), n);
  EXPECT_EQ(moduleNames(d), "top a a_b");
  qnModule* a = qnModule::find(d, nm("a"));
  qnModule* ab = qnModule::find(d, nm("a_b"));
  EXPECT_EQ(members(a), "insts b(a_b) u; nets n");
  EXPECT_EQ(members(ab), "insts x y; nets");
  EXPECT_EQ(members(d->getTopModule()), "insts a(a); nets");
  // The block objects of the leaves lead to their module objects.
  EXPECT_EQ(x->getOccInst()->getModInst()->getModule(), ab);
  EXPECT_EQ(u->getOccInst()->getModInst()->getModule(), a);
  EXPECT_EQ(n->getOccNet()->getModNet()->getModule(), a);
  qnString path;
  x->getOccInst()->getPathName(qnNativeNS(), path);
  EXPECT_EQ(str(path), "a/b/x");
  EXPECT_EQ(occurrenceNames(d), "top{a{b{x y} u n}}");
  // A module instance of the top module is found among its instances.
  EXPECT_NE(qnModInst::find(d->getTopModule(), nm("a")), nullptr);
  EXPECT_EQ(qnModScalarInst::find(ab, nm("x")), x->getOccInst()->getModInst());
}

TEST_F(Module, ABusBitComponentIsAVectorBitModuleInstance) {
  qnDesign* d = newDesign(newLib("lib"), "top");
  Hierarchy h(d);
  qnInst* z = h.inst("c[2]/z");
  EXPECT_EQ(qnInst::find(d->getTopBlock(), defName("c[2]/z")), z);
  qnModInst* c = qnModInst::find(d->getTopModule(), bit("c[2]"));
  ASSERT_NE(c, nullptr) << members(d->getTopModule());
  EXPECT_EQ(qnUInt4(c->getType()), qnUInt4(qncModModuleVectorInstBitType));
  EXPECT_EQ(static_cast<qnModModuleVectorInstBit*>(c)->getBitIndex(), 2u);
  // The module's name keeps the bus characters as text.
  qnString name;
  c->getMasterModule()->getName(qnDefNS(), name);
  EXPECT_EQ(str(name), "c\\[2\\]");
  qnIter<qnOccInst> occ(c->getOccInsts(d->getTopOccurrence()));
  EXPECT_EQ(qnUInt4(occ.getNext()->getType()), qnUInt4(qncOccModuleVectorInstBitType));
}

// A module placed at two paths has one block object per path; destroying a
// block object leaves the module object while another path has it, a module
// object takes every path's.
TEST_F(Module, AModulePlacedTwiceHasABlockObjectPerPath) {
  qnDesign* d = newDesign(newLib("lib"), "top");
  Hierarchy h(d);
  h.inst("a/b/x");
  h.inst("a_b/w");  // the module "a_b" again, at the top
  qnBlock* b = d->getTopBlock();
  EXPECT_EQ(blockNames(b), "a/b/x a_b/x a/b/w a_b/w");
  qnModule* ab = qnModule::find(d, nm("a_b"));
  qnModInst* x = qnModScalarInst::find(ab, nm("x"));
  qnIter<qnOccInst> occ(x->getOccInsts(nullptr));
  std::string paths;
  while (qnOccInst* o = occ.getNext()) {
    qnString p;
    o->getPathName(qnNativeNS(), p);
    paths += str(p) + " ";
  }
  EXPECT_EQ(paths, "a/b/x a_b/x ");  // in path order: "a" was placed first
  qnInst::find(b, defName("a_b/x"))->destroy();
  EXPECT_TRUE(x->isValid());
  qnInst::find(b, defName("a/b/x"))->destroy();
  EXPECT_FALSE(x->isValid());
  qnModScalarInst::find(ab, nm("w"))->destroy();
  EXPECT_EQ(blockNames(b), "");
  // Placing it once more lays out what it holds now.
  qnModScalarNet::create(ab, nm("k"));
  qnModModuleScalarInst::create(d->getTopModule(), ab, nm("again"));
  ASSERT_NE(qnNet::find(b, defName("again/k")), nullptr);
  // A module instance takes its placements' block objects, not what the
  // module holds.
  qnModInst::find(d->getTopModule(), nm("again"))->destroy();
  EXPECT_EQ(qnNet::find(b, defName("again/k")), nullptr);
  EXPECT_NE(qnModScalarNet::find(ab, nm("k")), nullptr);
}

// Block objects named by a path take part in clusters and routes like any
// other, across a reopen, and leave them when their placement goes.
TEST_F(Module, PathObjectsTakePartInClustersAndRoutes) {
  qnDesign* d = newDesign(newLib("lib"), "top");
  Hierarchy h(d);
  qnInst* x = h.inst("a/b/x");
  h.inst("a_b/w");
  qnBlock* b = d->getTopBlock();
  qnCluster* group = qnCluster::create(b, "G", qncNoneClusterType);
  x->addToCluster(group);
  qnInst::find(b, defName("a_b/x"))->addToCluster(group);
  qnNet* k = h.net("a/b/k");
  qnPathSeg* seg = qnPathSeg::create(b, 1, 0xFFFFFFFFu, qnPoint(0, 0), qnPoint(100, 0), qnSegStyle(10));
  qnRoute* r = qnRoute::create(b, k, 0, qncNormalRouteStatus);
  qnRouteObjectArray objects;
  objects.append(seg);
  r->setObjects(objects);
  d->save();
  writeFile("lib.defs", "DEFINE lib lib\n");
  purgeAll();
  d = qnDesign::open(qnLib::findOrOpen(nm("lib")), nm("top"), nm("layout"), 'a');
  b = d->getTopBlock();
  group = qnCluster::find(b, "G");
  ASSERT_NE(group, nullptr);
  auto names = [](qnCollection<qnInst, qnCluster> insts) {
    std::string out;
    qnIter<qnInst> it(insts);
    while (qnInst* i = it.getNext()) out += objectName(i) + " ";
    return out;
  };
  EXPECT_EQ(names(group->getInsts()), "a/b/x a_b/x ");
  k = qnNet::find(b, defName("a/b/k"));
  ASSERT_NE(k, nullptr);
  EXPECT_NE(k->getOccNet()->getModNet(), nullptr);
  ASSERT_EQ(b->getRoutes().getCount(), 1u);
  qnIter<qnRoute> routes(b->getRoutes());
  EXPECT_EQ(routes.getNext()->getNet(), k);
  // The placement "a" goes: its block objects leave the cluster and the route.
  qnModInst::find(d->getTopModule(), nm("a"))->destroy();
  EXPECT_EQ(names(group->getInsts()), "a_b/x ");
  qnIter<qnRoute> left(b->getRoutes());
  qnRoute* kept = left.getNext();
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->getNet(), nullptr);
  EXPECT_EQ(qnNet::find(b, defName("a/b/k")), nullptr);
}

TEST_F(Module, LoopsAndTakenPathNamesAreRefusedBeforeAnythingIsMade) {
  qnDesign* d = newDesign(newLib("lib"), "top");
  Hierarchy h(d);
  h.inst("a/b/x");
  qnModule* a = qnModule::find(d, nm("a"));
  qnModule* ab = qnModule::find(d, nm("a_b"));
  const std::string before = blockNames(d->getTopBlock());
  EXPECT_EQ(thrown<qnError>([&] { qnModModuleScalarInst::create(ab, a, nm("loop")); }), qnUInt4(qncInvalidArgument));
  EXPECT_EQ(thrown<qnError>([&] { qnModModuleScalarInst::create(a, a, nm("self")); }), qnUInt4(qncInvalidArgument));
  // "a/b/q" is taken by a block instance made directly.
  qnScalarInst::create(d->getTopBlock(), nm("lib"), nm("m"), nm("layout"), qnScalarName(qnNativeNS(), "a/b/q"),
                       at(0, 0));
  EXPECT_EQ(thrown<qnDesignError>([&] { qnModScalarInst::create(ab, nm("q"), nm("lib"), nm("m"), nm("layout")); }),
            qnUInt4(qncDesignNameTaken));
  EXPECT_EQ(qnModScalarInst::find(ab, nm("q")), nullptr);
  EXPECT_EQ(members(ab), "insts x; nets");
  EXPECT_EQ(blockNames(d->getTopBlock()), before + " a/b/q");
}

// --- must-join slaves -------------------------------------------------------------------------

// A macro's must-join slave (made with visibility 1) has no module terminal:
// the macro export writes the terminals with one first, and the connectivity
// test labels them so.
TEST_F(Module, MustJoinSlavesHaveNoModuleTerminal) {
  qnLib* lib = newLib("lib");
  qnDesign* macro = qnDesign::open(lib, nm("macro"), nm("abstract"), 'w');
  qnBlock* mb = qnBlock::create(macro, false);
  auto term = [&](const char* name, qnBlockDomainVisibility v) {
    return static_cast<qnBitTerm*>(qnScalarTerm::create(qnScalarNet::create(mb, nm(name), qncSignalSigType, false, v),
                                                        nm(name), qncInputTermType, v));
  };
  qnBitTerm* s = term("S", qncInheritFromTopBlock);
  qnBitTerm* s2 = term("S2", qncExcludeFromModule);  // MUSTJOIN S
  s2->setMustJoin(s);
  term("C", qncInheritFromTopBlock);
  mb->setVisibleToModule();
  // The two passes of the macro export.
  std::string order;
  for (bool withModTerm : {true, false}) {
    qnIter<qnTerm> it(mb->getTerms(0x102));
    while (qnTerm* t = it.getNext())
      if ((t->getOccTerm()->getModTerm() != nullptr) == withModTerm) order += objectName(t) + " ";
  }
  EXPECT_EQ(order, "S C S2 ");
  macro->save();

  qnDesign* d = newDesign(lib, "top");
  qnBlock* b = d->getTopBlock();
  qnNet* n = qnScalarNet::create(b, nm("n"));
  qnNet* p = qnScalarNet::create(b, nm("p"), qncSignalSigType, false, qncExcludeFromModule);
  qnInst* i = qnScalarInst::create(b, macro, nm("i"), at(0, 0));
  qnInst* f = qnScalarInst::create(b, macro, nm("f"), at(0, 0), nullptr, qncExcludeFromModule);
  qnInstTerm::create(n, i, s);
  qnInstTerm::create(n, i, s2);  // the slave joins with its partner
  qnInstTerm::create(p, f, s);
  EXPECT_EQ(labels(d),
            "i: S Non Phys-Only, S2 Non Phys-Only; refers S Non Phys-Only, S2 Phys-Only, C Non Phys-Only\n"
            "f: S Phys-Only; refers S Non Phys-Only, S2 Phys-Only, C Non Phys-Only\n"
            "nets: n Non Phys-Only, p Phys-Only\n");
}

// --- persistence ------------------------------------------------------------------------------

// A two-level hierarchy with physical-only objects, a super master's
// defaults, and a hole (a path whose block object was destroyed).
qnDesign* buildHierarchy() {
  qnLib* lib = DesignFixture::newLib("lib");
  qnDesign* d = DesignFixture::newDesign(lib, "top");
  qnBlock* b = d->getTopBlock();
  Hierarchy h(d);
  qnInst* x = h.inst("a/b/x");
  h.inst("a/b/y");
  h.inst("a_b/w");
  qnNet* an = h.net("a/n");
  qnInst* au = h.inst("a/u");
  qnInstTerm::create(an, au, nm("A"));
  qnInstTerm::create(h.net("a/b/k"), x, qnUInt4(2));
  qnInst::find(b, defName("a_b/y"))->destroy();
  h.net("c[1]/v");
  qnScalarNet::create(b, nm("flat"));
  qnScalarNet::create(b, nm("VDD"), qncPowerSigType, true, qncExcludeFromModule);
  qnScalarInst::create(b, nm("lib"), nm("filler"), nm("layout"), nm("fill1"), at(0, 0), nullptr, qncExcludeFromModule);
  qnParamArray defaults;
  defaults.append(qnParam("x", 0));
  defaults.append(qnParam("s", "text"));
  qnModModuleScalarInst::create(qnModule::create(d, nm("spare")), qnModule::create(d, nm("leaf")), nm("l"));
  d->save();
  qnDesign* super = DesignFixture::newDesign(lib, "pcell");
  qnPcellDef* def = new qnPcellDef(nullptr);
  EXPECT_EQ(thrown<qnError>([&] { super->defineSuperMaster(def, defaults); }), qnUInt4(qncInvalidArgument));
  delete def;
  superMasterWithDefaults(super, defaults);
  super->save();
  writeFile("lib.defs", "DEFINE lib lib\n");
  return d;
}

TEST_F(Module, TheHierarchySurvivesSavePurgeAndReopen) {
  qnDesign* d = buildHierarchy();
  const std::string before = fullDump(d);
  for (const char* part : {"module a_b", "occurrence a_b", "hole", "spare"})
    EXPECT_NE(before.find(part), std::string::npos) << part << "\n" << before;
  purgeAll();
  d = qnDesign::open(qnLib::findOrOpen(nm("lib")), nm("top"), nm("layout"), 'r');
  ASSERT_TRUE(d);
  EXPECT_EQ(fullDump(d), before);
  EXPECT_FALSE(d->isModified());
  qnDesign* super = qnDesign::open(qnLib::findOrOpen(nm("lib")), nm("pcell"), nm("layout"), 'r');
  EXPECT_TRUE(super->isSuperMaster());
  qnParamArray params;
  super->getParams(params);
  EXPECT_EQ(paramText(params), "x=0 s=text");
}

TEST_F(Module, TheHierarchySurvivesANewProcess) {
  if (std::getenv("QN_MODULE_CHILD_DIR")) GTEST_SKIP() << "runs only in the parent";
  qnDesign* d = buildHierarchy();
  writeFile("expected.txt", fullDump(d));
  purgeAll();
  EXPECT_EQ(qnTechTest::runChildTest("QN_MODULE_CHILD_DIR", dir, "ModuleChild.ReadsWhatTheParentSaved"), 0);
}

TEST(ModuleChild, ReadsWhatTheParentSaved) {
  const char* parentDir = std::getenv("QN_MODULE_CHILD_DIR");
  if (!parentDir) GTEST_SKIP() << "runs only as the child of TheHierarchySurvivesANewProcess";
  ASSERT_EQ(chdir(parentDir), 0);
  qnDesign* d = qnDesign::open(qnLib::findOrOpen(nm("lib")), nm("top"), nm("layout"), 'r');
  ASSERT_TRUE(d);
  EXPECT_EQ(fullDump(d), readFile("expected.txt"));
  DesignFixture::purgeAll();
}

// Files whose checksum holds but whose module domain does not fit together,
// and truncated ones: 2007, and nothing stays open.
TEST_F(Module, ADamagedModuleDomainIsDamage) {
  buildHierarchy();
  purgeAll();
  qnLib* lib = qnLib::findOrOpen(nm("lib"));
  const std::string file = dir + "/lib/top/layout/design.db";
  const std::string good = readFile(file);
  const qnArchiveReader reader(file, std::vector<unsigned char>(good.begin(), good.end()), qncDesignType);
  qnUInt4 moduleA = 0, moduleAB = 0, inst = 0;
  for (const qnArchiveRecord& r : reader.getRecords()) {
    const std::string payload(reinterpret_cast<const char*>(r.payload), r.length);
    if (r.type == qncModuleType && payload.substr(0, 7) == std::string("\3\0\0\0a_b", 7)) moduleAB = r.id;
    if (r.type == qncModuleType && payload.substr(0, 5) == std::string("\1\0\0\0a", 5)) moduleA = r.id;
    if (r.type == qncScalarInstType && !inst) inst = r.id;
  }
  ASSERT_TRUE(moduleA && moduleAB && inst);
  using Edit = std::function<void(const qnArchiveRecord&, std::string&)>;
  const auto rewrite = [&](const Edit& edit) {
    qnArchiveWriter w;
    for (const qnArchiveRecord& r : reader.getRecords()) {
      std::string payload(reinterpret_cast<const char*>(r.payload), r.length);
      edit(r, payload);
      w.beginRecord(r.type, r.id);
      for (char c : payload) w.putU8(static_cast<unsigned char>(c));
      w.endRecord();
    }
    writeFile(file, "");
    w.writeFile(file.c_str(), qncDesignType, 0);
  };
  const auto putU32 = [](std::string& p, std::size_t at, qnUInt4 v) {
    for (int k = 0; k < 4; ++k) p[at + k] = char((v >> (8 * k)) & 0xFF);
  };
  const struct {
    const char* what;
    Edit edit;
  } rows[] = {
      // The module instance "b" of "a" places "a" itself: its master follows
      // its module (u32), flags (u8) and name (u32 length and "b").
      {"a module instance cycle",
       [&](const qnArchiveRecord& r, std::string& p) {
         if (r.type == qncModModuleScalarInstType && p.size() == 4 + 1 + 5 + 4 && p[9] == 'b') putU32(p, 10, moduleA);
       }},
      // The net "n" of "a" names an instance as its block object (the last
      // u32 of its record).
      {"a link to a block object of another kind",
       [&](const qnArchiveRecord& r, std::string& p) {
         if (r.type == qncModScalarNetType && p.size() > 9 && p[9] == 'n') putU32(p, p.size() - 4, inst);
       }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    rewrite(row.edit);
    EXPECT_EQ(thrown<qnDMError>([&] { qnDesign::open(lib, nm("top"), nm("layout"), 'r'); }), qnUInt4(qncFileDamaged));
    EXPECT_EQ(qnDesign::getOpenDesigns().getCount(), 0u);
    EXPECT_EQ(qnTech::getOpenTechs().getCount(), 0u);
  }
  for (std::size_t cut : {good.size() - 3, good.size() / 2}) {
    writeFile(file, good.substr(0, cut));
    EXPECT_EQ(thrown<qnDMError>([&] { qnDesign::open(lib, nm("top"), nm("layout"), 'r'); }), qnUInt4(qncFileDamaged));
    EXPECT_EQ(qnDesign::getOpenDesigns().getCount(), 0u);
  }
  writeFile(file, good);
  EXPECT_NE(qnDesign::open(lib, nm("top"), nm("layout"), 'r'), nullptr);
}

}  // namespace
