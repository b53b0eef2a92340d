// The block domain: names and connectivity, instances and binding of masters,
// figures and their headers, vias.

#include "designTestSupport.h"

#include <functional>

using namespace Quillon_4;
using namespace qnDesignTest;

namespace {

// The suite's fixture: lib, design and block come from BlockFixture, and googletest builds a fresh
// object for each test. Names such as "n", "t" and "i" can therefore be used again from one test
// to the next without clashing.
class Block : public BlockFixture {};

// Copies a collection into a plain vector through members(), so that a test can sort it. The
// result is a snapshot: it doesn't follow later changes to the net or terminal it was taken from.
template <class T, class O>
std::vector<T*> all(const qnCollection<T, O>& c) {
  return members(c);
}

}  // namespace

// --- names and connectivity ----------------------------------------------------------------

TEST_F(Block, LefAndDefNamesAreFoundAgain) {
  qnDefNS plain;
  qnDefNS odd;  // divider '|', bus bits '<' '>'
  odd.setDivider('|');
  odd.setOpenBusChar('<');
  odd.setCloseBusChar('>');
  qnLefNS lef;
  // One spelling in its own name space, the net type it must produce, and the spelling of the same
  // name in the native space, where '/' divides levels and '[' ']' enclose a bit.
  struct Row {
    const qnNameSpace* ns;
    const char* text;
    qnUInt4 netType;
    const char* native;
  };
  // An escape depends on the space that reads the text. In odd, "u/v" is a single plain base
  // because '|' divides there; natively that '/' would divide, so it comes out as "u\/v". "w\|z"
  // goes the other way: its '|' needs an escape in odd but none natively, giving "w|z". The nets
  // share one block, so a new row needs a name that no other row already yields.
  const Row rows[] = {
      {&plain, "a/b", qncScalarNetType, "a/b"},
      {&plain, "bus[3]", qncBusNetBitType, "bus[3]"},
      {&plain, "x\\[2\\]", qncScalarNetType, "x\\[2\\]"},
      {&plain, "p\\/q", qncScalarNetType, "p\\/q"},
      {&odd, "c|d<0>", qncBusNetBitType, "c/d[0]"},
      {&odd, "u/v", qncScalarNetType, "u\\/v"},
      {&odd, "w\\|z", qncScalarNetType, "w|z"},
      {&odd, "e[1]", qncScalarNetType, "e\\[1\\]"},
      {&lef, "top/core[7]", qncBusNetBitType, "top/core[7]"},
      // Hierarchy levels and a bit change characters only.
      {&odd, "top|u|q<12>", qncBusNetBitType, "top/u/q[12]"},
      {&odd, "m:n|k", qncScalarNetType, "m:n/k"},
      {&plain, "p:q/r", qncScalarNetType, "p:q/r"},
      // A base holding a bus character of the space is escaped there.
      {&odd, "a\\<b|c", qncScalarNetType, "a<b/c"},
      {&odd, "s\\>t<4>", qncBusNetBitType, "s>t[4]"},
      {&plain, "v\\[1\\]/w[5]", qncBusNetBitType, "v\\[1\\]/w[5]"},
      // Ten digits make no bit: the brackets stay part of the base.
      {&plain, "big[1234567890]", qncScalarNetType, "big[1234567890]"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    // The object is created under this name but looked up through a second qnName built from the
    // same text, so the match rests on the content of the name and not on the object that carried
    // it.
    const qnName name(*r.ns, r.text);
    qnNet* net = qnNet::create(block, name);
    EXPECT_EQ(qnUInt4(net->getType()), r.netType);
    EXPECT_EQ(qnNet::find(block, qnName(*r.ns, r.text)), net);
    // The round trip: the net must give back the exact text in the space it came from, escapes
    // included, and then the native spelling of the same name.
    qnString back;
    net->getName(*r.ns, back);
    EXPECT_EQ(str(back), r.text);
    net->getName(qnNativeNS(), back);
    EXPECT_EQ(str(back), r.native);
    // Terminals and instances are named the same way, each kind apart.
    qnTerm* term = qnTerm::create(net, name);
    EXPECT_EQ(qnTerm::find(block, qnName(*r.ns, r.text)), term);
    // An instance is made for scalar rows only, because qnScalarInst takes a qnScalarName and a
    // bit such as "bus[3]" isn't one. No design "m" exists here; an instance can be created and
    // found without its master.
    qnInst* inst = r.netType == qncScalarNetType
                       ? static_cast<qnInst*>(qnScalarInst::create(block, nm("lib"), nm("m"), nm("layout"),
                                                                   qnScalarName(name), at(0, 0)))
                       : nullptr;
    if (inst) {
      EXPECT_EQ(qnInst::find(block, qnName(*r.ns, r.text)), inst);
    }
  }
  // "c|d<0>" exists from the rows above and "c|d<1>" does not, so the lookup has to compare the
  // bit index and not just the base name.
  EXPECT_EQ(qnNet::find(block, qnName(odd, "c|d<1>")), nullptr);
}

// Makes one object of each kind, then tries a second of each. Every attempt must throw
// qnDesignError with the same id, whether the clash is over a name, a terminal position or a kind
// that its owner holds once.
TEST_F(Block, TakenNamesAndSecondsOfOneKindThrow1003) {
  qnNet* net = qnScalarNet::create(block, nm("n"));
  qnTerm* term = qnScalarTerm::create(net, nm("t"));
  qnInst* inst = qnScalarInst::create(block, nm("lib"), nm("m"), nm("layout"), nm("i"), at(0, 0));
  qnInstTerm::create(net, inst, nm("a"));
  qnInstTerm::create(net, inst, qnUInt4(0));
  qnPRBoundary::create(block, pts({{0, 0}, {0, 1}, {1, 1}}));
  qnSnapBoundary::create(block, pts({{0, 0}, {0, 1}, {1, 1}}));
  qnTermConnectDef::create(term, qnAssignmentDef("x", qnSimpleName()));
  // The attempts differ from the first objects in whatever should not matter: another cell under
  // the same instance name, a null net for the same instance terminal, other points for a
  // boundary, another value for the connect definition. The calls are stored as functions so that
  // each runs, and throws, inside the loop below.
  const std::function<void()> seconds[] = {
      [&] { qnScalarNet::create(block, nm("n")); },
      [&] { qnNet::create(block, qnName(qnNativeNS(), "n")); },
      [&] { qnScalarTerm::create(net, nm("t")); },
      [&] { qnScalarInst::create(block, nm("lib"), nm("other"), nm("layout"), nm("i"), at(0, 0)); },
      [&] { qnInstTerm::create(nullptr, inst, nm("a")); },
      [&] { qnInstTerm::create(nullptr, inst, qnUInt4(0)); },
      [&] { qnBlock::create(design); },
      [&] {
        qnPRBoundary::create(block, pts({{0, 0}}));
      },
      [&] {
        qnSnapBoundary::create(block, pts({{0, 0}}));
      },
      [&] { qnTermConnectDef::create(term, qnAssignmentDef("y", qnSimpleName())); },
  };
  for (std::size_t k = 0; k < std::size(seconds); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(thrown<qnDesignError>(seconds[k]), qnUInt4(qncDesignNameTaken));
  }
  // A destroyed one frees its name.
  qnPRBoundary::find(block)->destroy();
  // With the first boundary gone, the very call that was refused above succeeds, one-point outline
  // included. So the refusal came from the existing boundary and not from the points.
  EXPECT_TRUE(qnPRBoundary::create(block, pts({{0, 0}})));
}

// A net created without a name answers to "anonNet" followed by its id. That name is derived, so a
// lookup has to prefer a net that really bears it.
TEST_F(Block, UnnamedNetsNeverShadowNamedOnes) {
  qnScalarNet* anon = qnScalarNet::create(block, qncSignalSigType, false);
  qnString name;
  anon->getName(qnNativeNS(), name);
  const std::string anonName = str(name);
  EXPECT_EQ(anonName, "anonNet" + num(anon->getId()));
  // No net is stored under this text yet, so the lookup must read the id out of the name and reach
  // the unnamed net through it.
  EXPECT_EQ(qnNet::find(block, nm(anonName.c_str())), anon);
  // A user may take the name; the named net wins from then on.
  qnScalarNet* user = qnScalarNet::create(block, nm(anonName.c_str()));
  EXPECT_EQ(qnNet::find(block, nm(anonName.c_str())), user);
  // Only the exact generated spelling counts. If the id were 7, "anonNet7" would find the net and
  // "anonNet07" would not, although both end in the same number.
  EXPECT_EQ(qnNet::find(block, nm(("anonNet0" + num(anon->getId())).c_str())), nullptr);
  EXPECT_EQ(qnNet::find(block, nm(("anonNet" + num(user->getId())).c_str())), nullptr);  // named, not unnamed
}

// Turning the global flag on and off must leave the same net object under the same name, with its
// signal type untouched. Each lookup compares the pointer, so a net replaced by a copy would fail.
TEST_F(Block, GlobalChangesKeepTheNet) {
  qnNet* net = qnScalarNet::create(block, nm("vdd"), qncPowerSigType);
  net->setGlobal(true);
  EXPECT_TRUE(net->isGlobal());
  EXPECT_EQ(qnNet::find(block, nm("vdd")), net);
  net->setGlobal(false);
  EXPECT_FALSE(net->isGlobal());
  EXPECT_EQ(qnNet::find(block, nm("vdd")), net);
  EXPECT_EQ(net->getSigType(), qncPowerSigType);
}

// Follows instance terminals and a rectangle between two nets, then destroys the net that holds
// them. The lists are compared as text in list order, so both membership and position are checked.
TEST_F(Block, MembersMoveBetweenNetsAndLeaveWithThem) {
  qnNet* a = qnScalarNet::create(block, nm("a"));
  qnNet* b = qnScalarNet::create(block, nm("b"));
  qnTerm* t = qnScalarTerm::create(a, nm("t"));
  qnPin* pin = qnPin::create(t);
  qnInst* inst = qnScalarInst::create(block, nm("lib"), nm("m"), nm("layout"), nm("i"), at(0, 0));
  qnInstTerm* x = qnInstTerm::create(a, inst, nm("x"));
  qnInstTerm* y = qnInstTerm::create(a, inst, nm("y"));
  qnRect* r = qnRect::create(block, 1, 1, qnBox(0, 0, 1, 1));
  r->addToNet(a);
  r->addToPin(pin);
  EXPECT_EQ(ids(a->getInstTerms()), "{" + ref(x) + " " + ref(y) + "}");
  x->addToNet(b);  // moves: out of a, at the end of b
  EXPECT_EQ(x->getNet(), b);
  EXPECT_EQ(ids(a->getInstTerms()), "{" + ref(y) + "}");
  x->addToNet(a);  // back, at the end now
  EXPECT_EQ(ids(a->getInstTerms()), "{" + ref(y) + " " + ref(x) + "}");
  r->addToNet(b);
  EXPECT_TRUE(a->getShapes().isEmpty());
  EXPECT_EQ(ids(b->getShapes()), "{" + ref(r) + "}");
  // Puts the rectangle back on a, so that destroying a below has a figure to disconnect as well as
  // two instance terminals.
  r->addToNet(a);

  // Destroying a net destroys its terminals (and their pins) and only
  // disconnects its instance terminals and figures.
  a->destroy();
  EXPECT_FALSE(t->isValid());
  EXPECT_FALSE(pin->isValid());
  EXPECT_TRUE(x->isValid() && y->isValid() && r->isValid());
  EXPECT_EQ(x->getNet(), nullptr);
  EXPECT_EQ(r->getNet(), nullptr);
  EXPECT_EQ(r->getPin(), nullptr);
  EXPECT_EQ(qnNet::find(block, nm("a")), nullptr);
  EXPECT_EQ(qnTerm::find(block, nm("t")), nullptr);
  // The instance keeps its own list in order of creation, x before y, although the moves had
  // turned the net's list into y, x. Changing nets, or losing one, doesn't touch the instance's
  // list.
  EXPECT_EQ(ids(inst->getInstTerms()), "{" + ref(x) + " " + ref(y) + "}");
}

// Terminals 0, 1 and 2 are joined through terminal 1, and terminal 3 stays alone. Nets get
// partners both from such terminals and from makeEquivalent, and the checks below show how the two
// sources combine.
TEST_F(Block, MustJoinGroupsAndEquivalentNetsAreSymmetricAndTransitive) {
  qnBitNet* n[4];
  qnBitTerm* t[4];
  for (int i = 0; i < 4; ++i) {
    const std::string name = "n" + num(i);
    n[i] = qnScalarNet::create(block, nm(name.c_str()));
    t[i] = qnScalarTerm::create(n[i], nm(("t" + num(i)).c_str()));
  }
  t[0]->setMustJoin(t[1]);
  t[2]->setMustJoin(t[1]);
  t[1]->setMustJoin(t[0]);  // already together
  // Sorts by id, since the order in which a group lists its members isn't part of what this test
  // fixes. The object asked is not in its own list.
  auto sorted = [](auto list) {
    std::vector<qnUInt4> out;
    for (auto* o : list) out.push_back(o->getId());
    std::sort(out.begin(), out.end());
    return out;
  };
  using Ids = std::vector<qnUInt4>;
  EXPECT_EQ(sorted(all(t[0]->getMustJoinTerms())), (Ids{t[1]->getId(), t[2]->getId()}));
  EXPECT_EQ(sorted(all(t[2]->getMustJoinTerms())), (Ids{t[0]->getId(), t[1]->getId()}));
  EXPECT_TRUE(t[3]->getMustJoinTerms().isEmpty());
  // Nets of must-join terminals are equivalent, and so are nets made so.
  n[3]->makeEquivalent(n[2]);
  // The two sources are merged but not chained. n[2] lists n[0] and n[1] through its terminal and
  // n[3] through makeEquivalent, while n[0] does not list n[3], and n[3] lists n[2] alone.
  EXPECT_EQ(sorted(all(n[0]->getEquivalentNets())), (Ids{n[1]->getId(), n[2]->getId()}));
  EXPECT_EQ(sorted(all(n[2]->getEquivalentNets())), (Ids{n[0]->getId(), n[1]->getId(), n[3]->getId()}));
  EXPECT_EQ(sorted(all(n[3]->getEquivalentNets())), (Ids{n[2]->getId()}));
  // Now n[0], n[2] and n[3] form one group made by makeEquivalent. n[3] gains n[0] but still not
  // n[1], which is tied to the others by its terminal only.
  n[0]->makeEquivalent(n[3]);
  EXPECT_EQ(sorted(all(n[3]->getEquivalentNets())), (Ids{n[0]->getId(), n[2]->getId()}));
  // Leaving: the rest stay together.
  t[1]->destroy();
  // t[1] was the link through which 0 and 2 were joined, so a group kept as mere pairs would fall
  // apart here. After n[3] goes, n[0] and n[2] remain partners by both routes, yet n[2] is listed
  // once.
  EXPECT_EQ(sorted(all(t[0]->getMustJoinTerms())), (Ids{t[2]->getId()}));
  n[3]->destroy();
  EXPECT_EQ(sorted(all(n[0]->getEquivalentNets())), (Ids{n[2]->getId()}));
}

// A terminal holds at most one data set per antenna model. Model 2 is set twice with model 1 in
// between, so the replacement has to find its entry by model and leave the other alone.
TEST_F(Block, AntennaDataIsReplacedPerModel) {
  auto* t = static_cast<qnBitTerm*>(qnScalarTerm::create(qnScalarNet::create(block, nm("n")), nm("t")));
  // Builds data with a single gate area entry, so the element count below tells a replacement from
  // an append: after 20 and then 21, model 2 must show one entry of 21, not two.
  auto data = [](qnAntennaModel m, qnUInt8 area) {
    qnAntennaData d(m);
    qnAntennaAreaArray a;
    a.append(qnAntennaArea(area, 2));
    d.setGateArea(a);
    return d;
  };
  t->setAntennaData(data(qncOxide2AntennaModel, 20));
  t->setAntennaData(data(qncOxide1AntennaModel, 10));
  t->setAntennaData(data(qncOxide2AntennaModel, 21));  // replaces the first
  const struct {
    qnAntennaModelEnum model;
    bool set;
    qnUInt8 gate;
  } rows[] = {{qncOxide1AntennaModel, true, 10},
              {qncOxide2AntennaModel, true, 21},
              {qncOxide3AntennaModel, false, 0},
              {qncOxide4AntennaModel, false, 0}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.model);
    EXPECT_EQ(t->isAntennaDataSet(r.model), r.set);
    // For a model that was never set, getAntennaData returns false but still leaves d labelled
    // with the model asked for and with an empty gate area. A caller therefore has to look at the
    // return value, not at the model in d.
    qnAntennaData d;
    EXPECT_EQ(t->getAntennaData(d, r.model), r.set);
    EXPECT_EQ(d.getModel(), r.model);
    EXPECT_EQ(d.getGateArea().getNumElements(), r.set ? 1u : 0u);
    if (r.set) {
      EXPECT_EQ(d.getGateArea()[0].area, r.gate);
    }
  }
}

// Calls that link two objects must refuse an argument from another design, with error
// qncForeignDatabase and a message naming that argument.
TEST_F(Block, ArgumentsOfAnotherDesignThrow106) {
  // The other design is in the same library and repeats the names n, t and i. A check that
  // compared names or libraries would miss the difference; the objects' own designs have to be
  // compared.
  qnDesign* other = newDesign(lib, "other");
  qnBlock* ob = other->getTopBlock();
  qnNet* net = qnScalarNet::create(block, nm("n"));
  qnNet* foreignNet = qnScalarNet::create(ob, nm("n"));
  qnPin* foreignPin = qnPin::create(qnScalarTerm::create(foreignNet, nm("t")), 0, qnString("p"));
  qnInst* inst = qnScalarInst::create(block, nm("lib"), nm("m"), nm("layout"), nm("i"), at(0, 0));
  qnInst* foreignInst = qnScalarInst::create(ob, nm("lib"), nm("m"), nm("layout"), nm("i"), at(0, 0));
  qnRect* r = qnRect::create(block, 1, 1, qnBox());
  qnInstTerm* it = qnInstTerm::create(net, inst, nm("a"));
  auto* t = static_cast<qnBitTerm*>(qnScalarTerm::create(net, nm("t")));
  // A bit net, so that the message is also checked for a name with an index: it must read "b[2]",
  // not just the base.
  qnNet* foreignBit = qnNet::create(ob, qnName(qnNativeNS(), "b[2]"));
  struct Row {
    std::function<void()> call;
    const char* message;  // names the argument; an unnamed one by its class
  };
  const Row rows[] = {
      {[&] { r->addToNet(foreignNet); }, "The net n belongs to another database."},
      {[&] { r->addToPin(foreignPin); }, "The pin p belongs to another database."},
      {[&] { r->addToPin(qnPin::create(qnTerm::find(ob, nm("t")))); },
       "The pin qncPinType belongs to another database."},
      {[&] { it->addToNet(foreignNet); }, "The net n belongs to another database."},
      {[&] { qnInstTerm::create(foreignNet, inst, nm("b")); }, "The net n belongs to another database."},
      {[&] { t->setMustJoin(static_cast<qnBitTerm*>(qnTerm::find(ob, nm("t")))); },
       "The terminal t belongs to another database."},
      {[&] { static_cast<qnBitNet*>(net)->makeEquivalent(static_cast<qnBitNet*>(foreignBit)); },
       "The net b[2] belongs to another database."},
      {[&] {
         qnLayerBlockage::create(block, qncRoutingBlockageType, 1, pts({{0, 0}}), foreignInst);
       },
       "The instance i belongs to another database."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.message);
    try {
      row.call();
      // Reached when the call returns normally. ADD_FAILURE records the failure without leaving
      // the test, so the remaining rows still run.
      ADD_FAILURE() << "nothing thrown";
    } catch (const qnError& e) {
      EXPECT_EQ(e.getMsgId(), qnUInt4(qncForeignDatabase));
      EXPECT_EQ(std::string(e.getMsg()), row.message);
    }
  }
}

// --- instances and binding -----------------------------------------------------------------

TEST_F(Block, AHeaderComesWithTheFirstInstanceAndGoesWithTheLast) {
  auto inst = [&](const char* name, const char* cell) {
    return qnScalarInst::create(block, nm("lib"), nm(cell), nm("layout"), nm(name), at(0, 0));
  };
  qnInst* a1 = inst("a1", "A");
  qnInst* b1 = inst("b1", "B");
  qnInst* a2 = inst("a2", "A");
  qnInstHeader* ha = qnInstHeader::find(block, nm("lib"), nm("A"), nm("layout"));
  ASSERT_TRUE(ha);
  EXPECT_EQ(a1->getHeader(), ha);
  EXPECT_EQ(a2->getHeader(), ha);
  EXPECT_EQ(ids(ha->getInsts()), "{" + ref(a1) + " " + ref(a2) + "}");
  // Three instances but two headers, one for A and one for B. Neither cell exists as a design, so
  // headers are made from names alone.
  EXPECT_EQ(block->getInstHeaders().getCount(), 2u);
  a1->destroy();
  EXPECT_TRUE(ha->isValid());
  // setMaster moves an instance to the end of another header.
  a2->setMaster(nm("lib"), nm("B"), nm("layout"));
  // a2 was the last instance of A once a1 had gone, so moving it away must remove A's header just
  // as destroying it would.
  EXPECT_FALSE(ha->isValid());
  EXPECT_EQ(qnInstHeader::find(block, nm("lib"), nm("A"), nm("layout")), nullptr);
  qnInstHeader* hb = qnInstHeader::find(block, nm("lib"), nm("B"), nm("layout"));
  EXPECT_EQ(ids(hb->getInsts()), "{" + ref(b1) + " " + ref(a2) + "}");
  b1->destroy();
  a2->destroy();
  EXPECT_FALSE(hb->isValid());
  EXPECT_TRUE(block->getInstHeaders().isEmpty());
}

// Instance terminals are made before the master exists, two by name and two by position, with one
// of each pair that the master will never satisfy. Binding has to happen later, when someone asks.
TEST_F(Block, MastersBindWhenTheyExistAndAgainAfterAPurge) {
  qnInst* inst = qnScalarInst::create(block, nm("lib"), nm("m"), nm("layout"), nm("i"), at(0, 0));
  qnInstTerm* byName = qnInstTerm::create(nullptr, inst, nm("A"));
  qnInstTerm* lacking = qnInstTerm::create(nullptr, inst, nm("NOPE"));
  qnInstTerm* byPos = qnInstTerm::create(nullptr, inst, qnUInt4(0));
  qnInstTerm* beyond = qnInstTerm::create(nullptr, inst, qnUInt4(5));
  EXPECT_EQ(inst->getMaster(), nullptr);
  EXPECT_FALSE(inst->isBound());
  EXPECT_FALSE(byName->isBound());

  qnDesign* m = newDesign(lib, "m");
  qnTerm* a = qnScalarTerm::create(qnScalarNet::create(m->getTopBlock(), nm("A")), nm("A"));
  // The save is needed for the second half of the test: after the purge below, the master can only
  // come back from disk.
  m->save();
  EXPECT_TRUE(inst->isBound());  // open in memory: binds at once
  EXPECT_EQ(inst->getMaster(), m);
  EXPECT_EQ(byName->getTerm(), a);
  EXPECT_EQ(byPos->getTerm(), a);
  // The master has the single terminal "A" at position 0, so the name "NOPE" and position 5 stay
  // unbound even though the instance itself is bound.
  EXPECT_EQ(lacking->getTerm(), nullptr);
  EXPECT_FALSE(lacking->isBound());
  EXPECT_EQ(beyond->getTerm(), nullptr);
  EXPECT_FALSE(beyond->isBound());
  qnString name;
  byPos->getTermName(qnNativeNS(), name);
  EXPECT_EQ(str(name), "A");
  // Both byName and byPos resolve to terminal A. Looking up by the terminal returns the one
  // created by name, and looking up by position returns the one created by position.
  EXPECT_EQ(qnInstTerm::find(inst, a), byName);
  EXPECT_EQ(qnInstTerm::find(inst, qnUInt4(0)), byPos);

  // A purged master unbinds; the next look binds it again from disk.
  m->purge();
  // isBound doesn't fetch the master from disk: it is false here although "m" was saved, while
  // getMaster on the next line opens it. The pointers m and a belong to the purged copy, so the
  // reopened design is taken as a new pointer.
  EXPECT_FALSE(inst->isBound());
  qnDesign* again = inst->getMaster();
  ASSERT_TRUE(again);
  EXPECT_EQ(again->getMode(), 'r');
  EXPECT_TRUE(byName->isBound());
  // The referencing design holds the master until it is unloaded.
  EXPECT_EQ(again->getRefCount(), 1u);
  // The instance's reference was the only one on the reopened master, so closing the design that
  // holds the instance also removes "m" from memory.
  design->close();
  EXPECT_EQ(qnDesign::find(lib, nm("m"), nm("layout")), nullptr);
}

// An instance with thousands of terminals beside one with a few: every
// terminal is found by name, also after some went and after a reopen.
TEST_F(Block, InstancesWithManyTerminalsFindEachByName) {
  // Of the 30000 terminals on big, each third one is destroyed, which leaves 20000. small gets a
  // terminal for each multiple of 1000, 30 in all.
  constexpr int many = 30000;
  const auto termName = [](int k) { return nm(("T" + std::to_string(k)).c_str()); };
  qnInst* big = qnScalarInst::create(block, nm("lib"), nm("m"), nm("layout"), nm("big"), at(0, 0));
  qnInst* small = qnScalarInst::create(block, nm("lib"), nm("m"), nm("layout"), nm("small"), at(0, 0));
  std::vector<qnInstTerm*> made;
  for (int k = 0; k < many; ++k) {
    made.push_back(qnInstTerm::create(nullptr, big, termName(k)));
    if (k % 1000 == 0) qnInstTerm::create(nullptr, small, termName(k));
  }
  for (int k = 0; k < many; k += 3) made[std::size_t(k)]->destroy();
  // T1 survives the removals, since 1 is not a multiple of 3. Its name must still count as taken
  // after so many neighbours have gone.
  EXPECT_EQ(thrown<qnDesignError>([&] { qnInstTerm::create(nullptr, big, termName(1)); }),
            qnUInt4(qncDesignNameTaken));
  // Tests each number on both instances, absent names included. T0 and T3000 are gone from big but
  // still on small, so a lookup that mixed up the two instances would show at once. The instances
  // are parameters because the same check runs again on reopened ones.
  const auto check = [&](const qnInst* b, const qnInst* s) {
    for (int k = 0; k < many; ++k) {
      const qnInstTerm* it = qnInstTerm::find(b, termName(k));
      ASSERT_EQ(it != nullptr, k % 3 != 0) << k;
      if (it) {
        EXPECT_EQ(it->getInst(), b);
      }
      EXPECT_EQ(qnInstTerm::find(s, termName(k)) != nullptr, k % 1000 == 0) << k;
    }
  };
  check(big, small);
  design->save();
  design->purge();
  // The purge drops the old objects, so the fixture's design and block are set again here and the
  // instances are looked up by name. The pointers big, small and made must not be used from here
  // on.
  design = qnDesign::open(lib, nm("top"), nm("layout"), 'a');
  block = design->getTopBlock();
  check(qnInst::find(block, nm("big")), qnInst::find(block, nm("small")));
}

namespace {

// Notes each refused binding as one line: the header's type, the cell of the design that holds it,
// then the cells of the chain. For example, "qncInstHeaderType in b: b top". The test never hands
// the recorder to anything; constructing it is enough for onBind to be called.
struct Recorder : qnRecursionObserver {
  Recorder() : qnRecursionObserver(1) {}
  void onBind(const qnRefHeader* header, const qnDesign* design, const qnDesignArray& chain) override {
    std::string line = str(header->getType().getName()) + " in " + cellOf(design) + ":";
    for (const qnDesign* d : chain) line += " " + cellOf(d);
    calls.push_back(line);
  }
  static std::string cellOf(const qnDesign* d) {
    qnString cell;
    d->getCellName(qnNativeNS(), cell);
    return str(cell);
  }
  std::vector<std::string> calls;
};

}  // namespace

// A design may not contain itself, directly or through others. Such an instance can be created,
// but its master stays null and the observer hears of it.
TEST_F(Block, LoopsInTheHierarchyAreRefusedThroughOnBind) {
  // Must be constructed before the first getMaster call: each loop is reported once, so a recorder
  // made later would miss it.
  Recorder recorder;
  // A in A.
  qnInst* self = qnScalarInst::create(block, nm("lib"), nm("top"), nm("layout"), nm("self"), at(0, 0));
  EXPECT_EQ(self->getMaster(), nullptr);
  EXPECT_FALSE(self->isBound());
  // top -> b -> top.
  qnDesign* b = newDesign(lib, "b");
  qnInst* down = qnScalarInst::create(block, nm("lib"), nm("b"), nm("layout"), nm("down"), at(0, 0));
  qnInst* up = qnScalarInst::create(b->getTopBlock(), nm("lib"), nm("top"), nm("layout"), nm("up"), at(0, 0));
  // Binding down first places b under top. The look from up then meets top again, and the chain
  // reads "b top": the design holding the instance first, then the one above it.
  EXPECT_EQ(down->getMaster(), b);
  EXPECT_EQ(up->getMaster(), nullptr);
  EXPECT_EQ(up->getMaster(), nullptr);  // told once
  EXPECT_EQ(recorder.calls,
            (std::vector<std::string>{"qncInstHeaderType in top: top", "qncInstHeaderType in b: b top"}));
}

// The master's box is (0,0) to (10,20). R90 sends (x,y) to (-y,x), which gives (-20,0) to (0,10),
// and the move by (100,200) makes it (80,200) to (100,210). In MYR90 the mirroring comes first and
// the turn second: (x,y) becomes (-y,-x), so the box ends at (80,190) to (100,200).
TEST_F(Block, InstanceBoxesFollowTheEightOrientations) {
  qnDesign* m = newDesign(lib, "m");
  qnRect::create(m->getTopBlock(), 1, 1, qnBox(0, 0, 10, 20));
  const struct {
    qnOrientEnum orient;
    qnBox box;  // the master's box turned, then moved by (100, 200)
  } rows[] = {{qncR0, qnBox(100, 200, 110, 220)},  {qncR90, qnBox(80, 200, 100, 210)},
              {qncR180, qnBox(90, 180, 100, 200)}, {qncR270, qnBox(100, 190, 120, 200)},
              {qncMY, qnBox(90, 200, 100, 220)},   {qncMYR90, qnBox(80, 190, 100, 200)},
              {qncMX, qnBox(100, 180, 110, 200)},  {qncMXR90, qnBox(100, 200, 120, 210)}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.orient);
    // The orientation's number goes into the name, because the eight instances share a block and
    // need different names.
    qnInst* inst = qnScalarInst::create(block, nm("lib"), nm("m"), nm("layout"), nm(("i" + num(r.orient)).c_str()),
                                        at(100, 200, r.orient));
    qnBox box;
    inst->getBBox(box);
    EXPECT_EQ(text(box), text(r.box));
  }
  // Unbound: the origin.
  qnInst* loose = qnScalarInst::create(block, nm("lib"), nm("none"), nm("layout"), nm("loose"), at(5, 6));
  qnBox box;
  loose->getBBox(box);
  EXPECT_EQ(text(box), text(qnBox(5, 6, 5, 6)));
}

// --- figures ---------------------------------------------------------------------------------

TEST_F(Block, EveryKindOfShapeKeepsWhatItWasGivenAndHasItsBox) {
  // Width 4 with an extending begin and a variable end of 3. For the segment from (0,0) to (10,0)
  // the begin extends by half the width, so x runs from -2 to 13 and y from -2 to 2. The vertical
  // one runs downwards, so its begin extends up to y 12 and its end down to y -3.
  qnSegStyle style(4);
  style.setBeginStyle(qncExtendEndStyle);
  style.setEndStyle(qncVariableEndStyle, 3);
  // Holds a repeated first point and a point on the straight run from (5,0) to (5,9). Neither
  // changes the box, so only the comparison of the points read back shows whether they were
  // dropped.
  const qnPointArray zigzag = pts({{0, 0}, {0, 0}, {5, 0}, {5, 5}, {5, 9}});  // kept as given
  const struct {
    const char* what;
    std::function<qnShape*()> make;
    qnUInt4 type;
    qnBox box;
  } rows[] = {
      {"rect", [&] { return qnRect::create(block, 1, 2, qnBox(0, 0, 4, 6)); }, qncRectType, qnBox(0, 0, 4, 6)},
      {"polygon", [&] { return qnPolygon::create(block, 1, 2, zigzag); }, qncPolygonType, qnBox(0, 0, 5, 9)},
      {"line", [&] { return qnLine::create(block, 1, 2, zigzag); }, qncLineType, qnBox(0, 0, 5, 9)},
      {"path",
       [&] {
         return qnPath::create(block, 1, 2, 2, pts({{0, 0}, {10, 0}}), qncExtendPathStyle);
       },
       qncPathType, qnBox(-1, -1, 11, 1)},
      {"segment", [&] { return qnPathSeg::create(block, 1, 2, qnPoint(0, 0), qnPoint(10, 0), style); }, qncPathSegType,
       qnBox(-2, -2, 13, 2)},
      {"vertical segment", [&] { return qnPathSeg::create(block, 1, 2, qnPoint(0, 10), qnPoint(0, 0), style); },
       qncPathSegType, qnBox(-2, -3, 2, 12)},
      {"dot", [&] { return qnDot::create(block, 1, 2, qnPoint(5, 5), 4, 2); }, qncDotType, qnBox(3, 4, 7, 6)},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    qnShape* s = r.make();
    EXPECT_EQ(qnUInt4(s->getType()), r.type);
    EXPECT_EQ(s->getLayerNum(), 1u);
    EXPECT_EQ(s->getPurposeNum(), 2u);
    qnBox box;
    s->getBBox(box);
    EXPECT_EQ(text(box), text(r.box));
    qnPointArray back;
    // The casts depend on the type checked above. Points are read back for the polygon and the
    // line, the two kinds built from zigzag.
    if (r.type == qncPolygonType) static_cast<qnPolygon*>(s)->getPoints(back);
    if (r.type == qncLineType) static_cast<qnLine*>(s)->getPoints(back);
    if (r.type == qncPolygonType || r.type == qncLineType) {
      EXPECT_EQ(text(back), text(zigzag));
    }
  }
}

// The width is 2, so the sides lie 1 from the centre line. For a path from x 0 to 10, truncated
// ends stop at 0 and 10, extended ones reach -1 and 11, round ones give the same outline as
// extended, and variable ones use the extensions 3 and 4 to reach -3 and 14. A single point
// becomes a square around it.
TEST_F(Block, PathOutlinesByStyle) {
  const struct {
    qnPathStyleEnum style;
    qnPointArray points;
    const char* outline;
  } rows[] = {
      {qncTruncatePathStyle, pts({{0, 0}, {10, 0}}), "(0,1)(10,1)(10,-1)(0,-1)"},
      {qncExtendPathStyle, pts({{0, 0}, {10, 0}}), "(-1,1)(11,1)(11,-1)(-1,-1)"},
      {qncRoundPathStyle, pts({{0, 0}, {10, 0}}), "(-1,1)(11,1)(11,-1)(-1,-1)"},
      {qncVariablePathStyle, pts({{0, 0}, {10, 0}}), "(-3,1)(14,1)(14,-1)(-3,-1)"},
      {qncExtendPathStyle, pts({{4, 4}}), "(3,3)(5,3)(5,5)(3,5)"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.style);
    // Extensions 3 and 4 are passed for each style. The outline uses them for the variable style
    // alone, but the path must return them unchanged whatever its style.
    qnPath* p = qnPath::create(block, 1, 2, 2, r.points, r.style, 3, 4);
    qnPointArray outline;
    p->getBoundary(outline);
    EXPECT_EQ(text(outline), r.outline);
    EXPECT_EQ(p->getStyle(), r.style);
    EXPECT_EQ(p->getBeginExt(), 3u);
    EXPECT_EQ(p->getEndExt(), 4u);
  }
}

// The rows build on each other, since the same figures are moved again each time; reordering them
// breaks the expected values. The point (1,0) goes to (11,20), then by R90 to (-20,11), then by MX
// to (-20,-11). The instance starts at R90, becomes R180 and ends as MY.
TEST_F(Block, MoveAppliesTheTransformToEveryKind) {
  qnDesign* m = newDesign(lib, "m");
  qnRect::create(m->getTopBlock(), 1, 1, qnBox(0, 0, 2, 2));
  qnRect* rect = qnRect::create(block, 1, 1, qnBox(1, 0, 3, 1));
  qnPolygon* poly = qnPolygon::create(block, 1, 1, pts({{1, 0}, {3, 0}, {3, 1}}));
  qnInst* inst = qnScalarInst::create(block, nm("lib"), nm("m"), nm("layout"), nm("i"), at(1, 0, qncR90));
  qnLayerBlockage* blockage = qnLayerBlockage::create(block, qncRoutingBlockageType, 1, pts({{1, 0}, {1, 1}}));
  qnDot* dot = qnDot::create(block, 1, 1, qnPoint(1, 0), 0, 0);
  // Centred on (2,0) and 4 by 2 in size, its box is first [0,-1 4,1]. After the move and the
  // quarter turn it is [-21,10 -19,14], now 2 wide and 4 high, so width and height have to change
  // places.
  qnDot* wide = qnDot::create(block, 1, 1, qnPoint(2, 0), 4, 2);  // its box turns with it
  const struct {
    qnTransform t;
    const char* rect;
    const char* poly;
    qnOrientEnum instOrient;
    const char* instOrigin;
    const char* wideBox;
  } rows[] = {
      {at(10, 20), "[11,20 13,21]", "(11,20)(13,20)(13,21)", qncR90, "(11,20)", "[10,19 14,21]"},
      {at(0, 0, qncR90), "[-21,11 -20,13]", "(-20,11)(-20,13)(-21,13)", qncR180, "(-20,11)", "[-21,10 -19,14]"},
      {at(0, 0, qncMX), "[-21,-13 -20,-11]", "(-20,-11)(-20,-13)(-21,-13)", qncMY, "(-20,-11)", "[-21,-14 -19,-10]"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.rect);
    for (qnFig* f : std::initializer_list<qnFig*>{rect, poly, inst, blockage, dot, wide}) f->move(r.t);
    qnBox box;
    rect->getBBox(box);
    EXPECT_EQ(text(box), r.rect);
    wide->getBBox(box);
    EXPECT_EQ(text(box), r.wideBox);
    qnPointArray p;
    poly->getPoints(p);
    EXPECT_EQ(text(p), r.poly);
    EXPECT_EQ(inst->getOrient(), r.instOrient);
    // text() is used on point arrays here, so the origin is wrapped in an array of one.
    qnPointArray origin;
    origin.append(inst->getOrigin());
    EXPECT_EQ(text(origin), r.instOrigin);
    blockage->getPoints(p);
    // The blockage's first point, the dot and the instance all start at (1,0), so one expected
    // value serves the three. Cutting the text to the origin's length leaves just that first point
    // to compare.
    EXPECT_EQ(text(p).substr(0, text(origin).size()), r.instOrigin);
    qnPoint location;
    dot->getLocation(location);
    // p still holds the blockage's points, so it is emptied before the dot's location is added.
    p = qnPointArray();
    p.append(location);
    EXPECT_EQ(text(p), r.instOrigin);
  }
}

// Optional values start out absent, and setting a spacing or a width is what makes its has-query
// true. The area blockage is created without an owner, to contrast with the owned one at the end.
TEST_F(Block, BlockageAttributes) {
  qnInst* owner = qnScalarInst::create(block, nm("lib"), nm("m"), nm("layout"), nm("i"), at(0, 0));
  const qnPointArray square = pts({{0, 0}, {0, 4}, {4, 4}, {4, 0}});
  qnLayerBlockage* lb = qnLayerBlockage::create(block, qncFillBlockageType, 7, square, owner);
  qnAreaBlockage* ab = qnAreaBlockage::create(block, square);
  EXPECT_EQ(lb->getBlockageType(), qncFillBlockageType);
  EXPECT_EQ(lb->getLayerNum(), 7u);
  EXPECT_EQ(lb->getOwner(), owner);
  EXPECT_EQ(ids(owner->getBlockagesOwnedBy()), "{" + ref(lb) + "}");
  EXPECT_EQ(lb->getNumPoints(), 4u);
  EXPECT_FALSE(lb->hasSpacing() || lb->hasEffectiveWidth() || lb->allowPGNet() || lb->isPushedDown());
  lb->setSpacing(3);
  lb->setEffectiveWidth(5);
  lb->setAllowPGNet(true);
  lb->setPushedDown(true);
  lb->setDensity(0.25f);
  EXPECT_TRUE(lb->hasSpacing() && lb->hasEffectiveWidth() && lb->allowPGNet() && lb->isPushedDown());
  EXPECT_EQ(lb->getSpacing(), 3u);
  EXPECT_EQ(lb->getEffectiveWidth(), 5u);
  // 0.25 has an exact float value, so plain equality is sound here; a density such as 0.1f
  // compared with a double would not match.
  EXPECT_EQ(lb->getDensity(), 0.25f);
  EXPECT_EQ(ab->getOwner(), nullptr);
  EXPECT_FALSE(ab->isSoft());
  ab->setSoft(true);
  EXPECT_TRUE(ab->isSoft());
  EXPECT_EQ(ids(block->getBlockages()), "{" + ref(lb) + " " + ref(ab) + "}");
  // An owner takes its blockages with it.
  owner->destroy();
  EXPECT_FALSE(lb->isValid());
  EXPECT_TRUE(ab->isValid());
}

TEST_F(Block, LayerAndLayerPurposeHeadersFollowTheirFigures) {
  // Writes the headers as text in list order. "L2:1#1,5#1,b0 " means layer 2 with one shape on
  // purpose 1, one on purpose 5 and no blockages.
  auto lpp = [&]() {
    std::string out;
    qnIter<qnLayerHeader> layers(block->getLayerHeaders());
    while (qnLayerHeader* l = layers.getNext()) {
      out += "L" + num(l->getLayerNum()) + ":";
      qnIter<qnLPPHeader> pairs(l->getLPPHeaders());
      while (qnLPPHeader* p = pairs.getNext())
        out += num(p->getPurposeNum()) + "#" + num(p->getShapes().getCount()) + ",";
      out += "b" + num(l->getBlockages().getCount()) + " ";
    }
    return out;
  };
  qnRect* r1 = qnRect::create(block, 2, 1, qnBox());
  qnRect* r2 = qnRect::create(block, 1, 1, qnBox());
  qnRect* r3 = qnRect::create(block, 2, 5, qnBox());
  // A blockage has a layer but no purpose, so layer 3 gets a layer header with no layer-purpose
  // header beneath it.
  qnLayerBlockage* b = qnLayerBlockage::create(block, qncRoutingBlockageType, 3, pts({{0, 0}}));
  EXPECT_EQ(lpp(), "L2:1#1,5#1,b0 L1:1#1,b0 L3:b1 ");
  EXPECT_EQ(qnLPPHeader::find(block, 2, 5)->getLayerHeader(), qnLayerHeader::find(block, 2));
  qnRect* r4 = qnRect::create(block, 2, 1, qnBox());
  EXPECT_EQ(lpp(), "L2:1#2,5#1,b0 L1:1#1,b0 L3:b1 ");
  r1->destroy();  // 2/1 lives on with r4, now after 2/5 in first use
  // The order is that of the oldest figure still alive. With r1 gone these are r2 on 1/1, r3 on
  // 2/5, the blockage on 3 and r4 on 2/1, so layer 2 falls behind layer 1 and purpose 5 comes
  // before purpose 1.
  EXPECT_EQ(lpp(), "L1:1#1,b0 L2:5#1,1#1,b0 L3:b1 ");
  r3->destroy();
  r4->destroy();
  // r3 and r4 were the last figures on layer 2, so its pair headers and the layer header itself
  // must both be gone.
  EXPECT_EQ(qnLayerHeader::find(block, 2), nullptr);
  EXPECT_EQ(qnLPPHeader::find(block, 2, 1), nullptr);
  b->destroy();
  EXPECT_EQ(lpp(), "L1:1#1,b0 ");
  r2->destroy();
  EXPECT_TRUE(block->getLayerHeaders().isEmpty());
  EXPECT_TRUE(block->getLPPHeaders().isEmpty());
}

TEST_F(Block, PinsKeepTheirFiguresInTheOrderAdded) {
  qnTerm* t = qnScalarTerm::create(qnScalarNet::create(block, nm("n")), nm("t"));
  qnPin* p = qnPin::create(t, 5, "p");
  qnPin* q = qnPin::create(t);
  qnRect* a = qnRect::create(block, 1, 1, qnBox());
  qnDot* b = qnDot::create(block, 1, 1, qnPoint(), 0, 0);
  qnInst* c = qnScalarInst::create(block, nm("lib"), nm("m"), nm("layout"), nm("i"), at(0, 0));
  // Added as b, c, a although created as a, b, c, so a list kept in creation order would fail the
  // next check.
  b->addToPin(p);
  c->addToPin(p);
  a->addToPin(p);
  EXPECT_EQ(ids(p->getFigs()), "{" + ref(b) + " " + ref(c) + " " + ref(a) + "}");
  b->addToPin(q);  // leaves p
  EXPECT_EQ(ids(p->getFigs()), "{" + ref(c) + " " + ref(a) + "}");
  EXPECT_EQ(b->getPin(), q);
  c->removeFromPin();
  EXPECT_EQ(ids(p->getFigs()), "{" + ref(a) + "}");
  EXPECT_EQ(ids(t->getPins()), "{" + ref(p) + " " + ref(q) + "}");
  qnString name;
  p->getName(name);
  EXPECT_EQ(str(name), "p");
  EXPECT_EQ(p->getAccessDir(), 5u);
  // Destroying a pin merely releases its figures; the rectangle lives on without a pin.
  p->destroy();
  EXPECT_TRUE(a->isValid());
  EXPECT_EQ(a->getPin(), nullptr);
  // A label displays its terminal's name.
  qnAttrDisplay* label = qnAttrDisplay::create(t, 0, 1, 2, qnPoint(1, 1), qncLowerLeftTextAlign, qncR0, qncRomanFont,
                                               10, qncValueTextDisplayFormat, false, true, true);
  label->getText(name);
  EXPECT_EQ(str(name), "t");
  EXPECT_EQ(ids(qnTextDisplay::getTextDisplays(t)), "{" + ref(label) + "}");
  // The label hangs on the terminal whose name it shows, so unlike a pin's figures it is destroyed
  // along with it.
  t->destroy();
  EXPECT_FALSE(label->isValid());
}

// --- vias ------------------------------------------------------------------------------------

namespace {

// Adds a technology with two metal layers, numbers 1 and 3, and cut layer 2 between them. V1 and
// V2 have identical parameters, so a via header that told them apart by parameters alone would
// confuse them.
class Vias : public Block {
 protected:
  void SetUp() override {
    // The base set-up has to run first, because the technology is created in the library it
    // provides.
    Block::SetUp();
    tech = qnTech::create(lib);
    m1 = qnPhysicalLayer::create(tech, "M1", 1, qncMetalMaterial, 1);
    m2 = qnPhysicalLayer::create(tech, "M2", 3, qncMetalMaterial, 3);
    params.setCutLayer(2);
    params.setCutWidth(2);
    params.setCutHeight(2);
    v1 = qnStdViaDef::create(tech, "V1", m1, m2, params);
    v2 = qnStdViaDef::create(tech, "V2", m1, m2, params);
  }
  qnTech* tech = nullptr;
  qnPhysicalLayer *m1 = nullptr, *m2 = nullptr;
  qnViaParam params;
  qnStdViaDef *v1 = nullptr, *v2 = nullptr;
};

}  // namespace

// A header stands for one pair of definition and parameters. The three different pairs used here
// must give three headers for four vias.
TEST_F(Vias, SameDefinitionAndParametersShareAHeaderInOrderOfFirstUse) {
  qnViaParam other = params;
  other.setCutRows(2);
  // Created without parameters, this via takes those of its definition. c passes equal values
  // explicitly and must land on the same header, so the comparison is by value.
  qnStdVia* a = qnStdVia::create(block, v2, at(0, 0));
  qnStdVia* b = qnStdVia::create(block, v1, at(0, 0));
  qnStdVia* c = qnStdVia::create(block, v2, at(5, 5), params);  // the same as its definition's
  qnStdVia* d = qnStdVia::create(block, v2, at(0, 0), other);
  EXPECT_EQ(a->getHeader(), c->getHeader());
  EXPECT_NE(a->getHeader(), d->getHeader());
  // Lists each header as definition name, "x" and number of cut rows, in list order. The cast
  // holds because this block contains standard vias only.
  auto names = [&] {
    std::string out;
    qnIter<qnViaHeader> it(block->getViaHeaders());
    while (qnViaHeader* h = it.getNext())
      out += str(h->getViaDefName()) + "x" + num(static_cast<qnStdViaHeader*>(h)->getParams().getCutRows()) + " ";
    return out;
  };
  EXPECT_EQ(names(), "V2x1 V1x1 V2x2 ");  // in order of first use: the via translator reads the second
  qnViaParam got;
  d->getViaParams(got);
  EXPECT_EQ(got, other);
  EXPECT_EQ(ids(a->getHeader()->getVias()), "{" + ref(a) + " " + ref(c) + "}");
  // b was the sole via of V1, so its header goes too, while the remaining headers keep their
  // order.
  b->destroy();
  EXPECT_EQ(names(), "V2x1 V2x2 ");
  EXPECT_EQ(a->getViaDef(), v2);
  EXPECT_EQ(a->getMaster(), nullptr);  // a standard via places no master
}

TEST_F(Vias, ACustomViaBindsItsMaster) {
  qnDesign* master = newDesign(lib, "cv");
  qnRect::create(master->getTopBlock(), 1, 1, qnBox(-2, -2, 2, 2));
  // Saved and closed so that the via has to bring its master back from disk when getMaster is
  // called.
  master->save();
  master->close();
  qnCustomViaDef* def = qnCustomViaDef::create(tech, "CV", nm("lib"), nm("cv"), nm("layout"), m1, m2);
  qnCustomVia* via = qnCustomVia::create(block, def, at(10, 10));
  EXPECT_EQ(via->getHeader()->getType(), qncCustomViaHeaderType);
  qnDesign* bound = via->getMaster();
  ASSERT_TRUE(bound);
  qnString cell;
  bound->getCellName(qnNativeNS(), cell);
  EXPECT_EQ(str(cell), "cv");
  qnBox box;
  via->getBBox(box);
  // The master's box from -2 to 2, moved by 10 in both directions, runs from 8 to 12. The header
  // belongs to no single placement, so it gives the box in the master's own coordinates.
  EXPECT_EQ(text(box), text(qnBox(8, 8, 12, 12)));
  via->getHeader()->getMasterBBox(box);
  EXPECT_EQ(text(box), text(qnBox(-2, -2, 2, 2)));
}

TEST_F(Vias, AViaOfADestroyedDefinitionStaysAndKeepsItsName) {
  qnStdVia* via = qnStdVia::create(block, v1, at(0, 0));
  // The design is written while V1 still exists and is not saved again. The technology is saved
  // once more after V1 has gone, so on disk the design refers to a definition that the technology
  // lacks.
  design->save();
  tech->save();
  v1->destroy();
  EXPECT_TRUE(via->isValid());
  EXPECT_EQ(via->getViaDef(), nullptr);  // never the destroyed definition
  EXPECT_EQ(via->getHeader()->getViaDef(), nullptr);
  EXPECT_EQ(str(via->getViaDefName()), "V1");
  tech->save();
  // Drops the objects in memory, so that what follows is read from disk. lib, design and tech must
  // not be used after this; the library and the design are opened again under new pointers.
  purgeAll();
  qnLib* again = qnLib::open(nm("lib"), "lib", "", qncSharedLibMode);
  qnDesign* d = qnDesign::open(again, nm("top"), nm("layout"), 'r');
  qnIter<qnVia> vias(d->getTopBlock()->getVias());
  qnVia* back = vias.getNext();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->getViaDef(), nullptr);
  // The technology can no longer supply this name, so it must have been stored with the design.
  EXPECT_EQ(str(back->getViaDefName()), "V1");
  EXPECT_TRUE(back->getHeader()->getViaDef() == nullptr);
}
