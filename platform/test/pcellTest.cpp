// Parameterised cells: sub-masters evaluated once per parameter set, the
// sub-headers of placements with parameters, closing and purging, a super
// master read back, and evaluators that throw.

#include <gtest/gtest.h>

#include <stdexcept>

#include "moduleTestSupport.h"

namespace {

using namespace qnDesignTest;
using namespace qnModuleTest;

class Pcell : public DesignFixture {
 protected:
  // As the DEF modify test sets it up: a super master "pcellMaster" with the
  // defaults x = 0, y = 0, a custom via definition whose master it is, and a
  // design to place vias in.
  void SetUp() override {
    DesignFixture::SetUp();
    lib = newLib("lib");
    tech = qnTech::create(lib);
    const qnPhysicalLayer* m1 = qnPhysicalLayer::create(tech, "M1", 1, qncMetalMaterial);
    const qnPhysicalLayer* m2 = qnPhysicalLayer::create(tech, "M2", 3, qncMetalMaterial);
    pcell = new TestPCell();
    super = qnDesign::open(lib, nm("pcellMaster"), nm("layout"), qnViewType::get(qncMaskLayout), 'w');
    qnBlock::create(super, true);
    super->defineSuperMaster(pcell->getPcellDef(), xy(0, 0));
    super->save();
    def = qnCustomViaDef::create(tech, "viaDef13", nm("lib"), nm("pcellMaster"), nm("layout"), m1, m2);
    top = newDesign(lib, "cell");
  }
  void TearDown() override {
    DesignFixture::TearDown();  // purges the super master, which hands the definition back
    delete pcell;
  }
  qnCustomVia* via(int x, int y) { return qnCustomVia::create(top->getTopBlock(), def, at(0, 0), xy(x, y)); }

  qnLib* lib = nullptr;
  qnTech* tech = nullptr;
  TestPCell* pcell = nullptr;
  qnDesign* super = nullptr;
  qnCustomViaDef* def = nullptr;
  qnDesign* top = nullptr;
};

struct Recorder : qnPcellObserver {
  std::string events;
  void onError(qnDesign*, const qnString& msg, qnUInt4 type) override {
    events += "error " + num(type) + " '" + str(msg) + "' ";
  }
  void onPreEval(qnDesign* d) override { events += std::string("pre") + (d->isSubMaster() ? "(sub) " : " "); }
  void onPostEval(qnDesign*) override { events += "post "; }
};

std::string shapes(const qnDesign* d) {
  std::string out;
  if (!d->getTopBlock()) return "no block";
  qnIter<qnShape> it(d->getTopBlock()->getShapes());
  while (qnShape* s = it.getNext()) {
    qnBox box;
    s->getBBox(box);
    out += num(s->getLayerNum()) + "/" + num(s->getPurposeNum()) + text(box);
  }
  return out;
}

TEST_F(Pcell, EachParameterSetIsEvaluatedOnce) {
  Recorder recorder;
  qnCustomVia* v1 = via(10, 10);
  qnCustomVia* v2 = via(20, 20);
  qnCustomVia* v3 = via(10, 10);
  // The same set in another order is the same set.
  qnParamArray yx;
  yx.append(qnParam("y", 10));
  yx.append(qnParam("x", 10));
  qnCustomVia* v4 = qnCustomVia::create(top->getTopBlock(), def, at(0, 0), yx);
  EXPECT_EQ(pcell->evals, 0);  // nothing is evaluated while placing

  // The vias' super header holds none itself; a sub-header per set holds them.
  qnIter<qnViaHeader> headers(top->getTopBlock()->getViaHeaders());
  qnViaHeader* superHeader = headers.getNext();
  qnViaHeader* sub1 = headers.getNext();
  qnViaHeader* sub2 = headers.getNext();
  EXPECT_EQ(headers.getNext(), nullptr);
  ASSERT_TRUE(superHeader && sub1 && sub2);
  EXPECT_TRUE(superHeader->isSuperHeader());
  EXPECT_TRUE(superHeader->getVias().isEmpty());
  EXPECT_EQ(ids(superHeader->getSubHeaders()), "{" + ref(sub1) + " " + ref(sub2) + "}");
  EXPECT_EQ(ids(sub1->getVias()), "{" + ref(v1) + " " + ref(v3) + " " + ref(v4) + "}");
  EXPECT_EQ(ids(sub2->getVias()), "{" + ref(v2) + "}");
  EXPECT_EQ(sub1->getSuperHeader(), superHeader);
  EXPECT_TRUE(sub1->isSubHeader() && !sub1->isSuperHeader());
  qnParamArray params;
  static_cast<qnCustomViaHeader*>(sub2)->getParams(params);
  EXPECT_EQ(paramText(params), "x=20 y=20");
  EXPECT_EQ(sub1->getViaDef(), def);

  qnDesign* m1 = v1->getMaster();
  ASSERT_NE(m1, nullptr);
  EXPECT_EQ(v3->getMaster(), m1);
  EXPECT_EQ(v4->getMaster(), m1);
  qnDesign* m2 = v2->getMaster();
  ASSERT_NE(m2, nullptr);
  EXPECT_NE(m1, m2);
  EXPECT_EQ(pcell->evals, 2);
  EXPECT_EQ(recorder.events, "pre(sub) post pre(sub) post ");
  for (const auto& [sub, x] : {std::pair{m1, 10}, std::pair{m2, 20}}) {
    EXPECT_TRUE(sub->isSubMaster());
    EXPECT_FALSE(sub->isSuperMaster());
    sub->getParams(params);
    EXPECT_EQ(paramText(params), "x=" + num(x) + " y=" + num(x));
    EXPECT_EQ(shapes(sub), "0/0[0,0 " + num(x) + "," + num(x) + "]");
    qnString cell;
    sub->getCellName(qnNativeNS(), cell);
    EXPECT_EQ(str(cell), "pcellMaster");
    EXPECT_EQ(thrown<qnError>([&] { sub->save(); }), qnUInt4(qncInvalidArgument));
    EXPECT_EQ(thrown<qnError>([&] { static_cast<qnDMDatabase*>(sub)->save(); }), qnUInt4(qncInvalidArgument));
  }
  // Sub-masters go with their super master: not among the open designs, and
  // the cell view's design is the super master.
  EXPECT_EQ(qnDesign::find(lib, nm("pcellMaster"), nm("layout")), super);
  EXPECT_FALSE(qnDesign::getOpenDesigns().includes(m1));
  qnBox box;
  v2->getBBox(box);
  EXPECT_EQ(text(box), "[0,0 20,20]");
  // An instance with a set already evaluated shares its sub-master.
  const qnParamArray p = xy(10, 10);
  qnInst* i = qnScalarInst::create(top->getTopBlock(), super, nm("i"), at(0, 0), &p);
  EXPECT_EQ(i->getMaster(), m1);
  EXPECT_TRUE(i->getHeader()->isSubHeader());
  EXPECT_EQ(pcell->evals, 2);
  // The layer holds no reference on the plug-in.
  EXPECT_EQ(pcell->getRefCount(), 0u);
}

// A caller that closes a sub-master (the DEF via writer does, after writing
// its shapes) has it evaluated again when a master is asked for next.
TEST_F(Pcell, AClosedSubMasterIsEvaluatedAgain) {
  qnCustomVia* v = via(10, 10);
  qnDesign* first = v->getMaster();
  const qnUInt8 serial = first->getSerial();
  first->close();
  EXPECT_EQ(qnDatabase::findBySerial(serial), nullptr);
  qnDesign* again = v->getMaster();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(pcell->evals, 2);
  EXPECT_EQ(shapes(again), "0/0[0,0 10,10]");
}

// Purging the super master tells the evaluator once and takes the
// sub-masters; after that nothing of the plug-in is reached (it is deleted
// here), and the super master read back keeps its defaults.
TEST_F(Pcell, PurgeHandsTheDefinitionBackOnce) {
  qnCustomVia* v = via(10, 10);
  const qnUInt8 sub = v->getMaster()->getSerial();
  EXPECT_EQ(pcell->binds, 1);
  super->purge();
  EXPECT_EQ(pcell->unbinds, 1);
  EXPECT_EQ(qnDatabase::findBySerial(sub), nullptr);
  delete pcell;
  pcell = nullptr;
  // The via's master is read from disk: it has no evaluator, so the via
  // binds nothing.
  EXPECT_EQ(v->getMaster(), nullptr);
  qnDesign* read = qnDesign::find(lib, nm("pcellMaster"), nm("layout"));
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(read->isSuperMaster());
  qnParamArray params;
  read->getParams(params);
  EXPECT_EQ(paramText(params), "x=0 y=0");
  read->purge();
}

// The vias keep their sub-headers through a save: their parameters find
// them again.
TEST_F(Pcell, SubHeadersComeBackWithTheirVias) {
  via(10, 10);
  via(20, 20);
  via(10, 10);
  top->save();
  top->purge();
  top = qnDesign::open(lib, nm("cell"), nm("layout"), 'r');
  std::string layout;
  qnIter<qnViaHeader> headers(top->getTopBlock()->getViaHeaders());
  while (qnViaHeader* h = headers.getNext()) {
    qnParamArray params;
    static_cast<qnCustomViaHeader*>(h)->getParams(params);
    layout += (h->isSuperHeader() ? "super " : "sub ") + paramText(params) + " " + num(h->getVias().getCount()) + "; ";
  }
  EXPECT_EQ(layout, "super  0; sub x=10 y=10 2; sub x=20 y=20 1; ");
  EXPECT_NE(top->getTopBlock()->getVias().getCount(), 0u);
  qnIter<qnVia> vias(top->getTopBlock()->getVias());
  EXPECT_EQ(shapes(vias.getNext()->getMaster()), "0/0[0,0 10,10]");
}

// What an evaluator throws stays in the layer: onError gets type 1 and the
// exception's message (or "unknown exception"), the sub-master stays empty.
TEST_F(Pcell, AThrowingEvaluatorLeavesAnEmptySubMaster) {
  const struct {
    const char* what;
    std::function<void()> fail;
    const char* message;
  } rows[] = {
      {"platform error", [] { throw qnError(qncInvalidArgument, "no size"); }, "Invalid argument: no size."},
      {"standard exception", [] { throw std::runtime_error("bad"); }, "bad"},
      {"anything else", [] { throw 7; }, "unknown exception"},
  };
  int x = 30;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    Recorder recorder;
    pcell->failWith = row.fail;
    qnCustomVia* v = via(x, x);
    ++x;
    qnDesign* sub = nullptr;
    EXPECT_NO_THROW(sub = v->getMaster());
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(shapes(sub), "no block");
    EXPECT_EQ(recorder.events, "pre(sub) error 1 '" + std::string(row.message) + "' post ");
  }
}

TEST_F(Pcell, ASuperMasterNeedsAnEvaluator) {
  qnDesign* d = newDesign(lib, "other");
  EXPECT_EQ(thrown<qnError>([&] { d->defineSuperMaster(nullptr, xy(0, 0)); }), qnUInt4(qncInvalidArgument));
  qnPcellDef orphan(nullptr);
  EXPECT_EQ(thrown<qnError>([&] { d->defineSuperMaster(&orphan, xy(0, 0)); }), qnUInt4(qncInvalidArgument));
  EXPECT_FALSE(d->isSuperMaster());
  // Its texts: name and value.
  EXPECT_TRUE(orphan.addData("k", "v"));
  EXPECT_FALSE(orphan.addData("k", "w"));
  qnString value;
  EXPECT_TRUE(orphan.setDataValue("k", "w"));
  EXPECT_TRUE(orphan.getDataValue("k", value));
  EXPECT_EQ(str(value), "w");
  EXPECT_TRUE(orphan.removeData("k"));
  EXPECT_FALSE(orphan.getDataValue("k", value));
}

}  // namespace
