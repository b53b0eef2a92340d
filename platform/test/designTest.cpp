// Designs: life cycle and modes, names, what a design holds, and persistence
// of every class of the block domain in "design.db".

#include "designTestSupport.h"

#include "qnBase/qnArchive.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <sys/stat.h>
#include <sys/wait.h>

using namespace Quillon_4;
using namespace qnDesignTest;

namespace {

// The empty subclass gives these tests a gtest suite name of their own, while setup and helpers
// come from DesignFixture.
class Design : public DesignFixture {};

// The string is built from a pair of stream iterators, where the empty braces are the
// end-of-stream iterator. A file that can't be opened yields an empty string and no error, so
// callers notice it through their own checks. Binary mode keeps the bytes exact, which the
// comparisons and edits of design.db depend on.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Opening for output truncates, so old content is replaced and not appended to. The stream is a
// temporary that closes at the end of the statement, so the bytes are written out before the
// caller's next line opens the file again.
void writeFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Makes and saves a design holding one net "n", the content that later checks look for. The design
// comes back still open, and the caller decides whether to close or purge it before going on.
qnDesign* saved(qnLib* lib, const char* cell) {
  qnDesign* d = DesignFixture::newDesign(lib, cell);
  qnScalarNet::create(d->getTopBlock(), nm("n"));
  d->save();
  return d;
}

}  // namespace

// Runs one table of open calls against the same library. Each row states whether a design comes
// back, in which mode, and whether the net saved by saved() is still in it.
TEST_F(Design, OpenModes) {
  qnLib* lib = newLib("lib");
  struct Row {
    const char* what;
    // Held as a function so that the open runs inside the loop, after "old" has been saved again,
    // and not while the table is being built.
    std::function<qnDesign*()> open;
    bool gives;       // a design comes back
    char mode;        // its mode
    bool hasContent;  // the saved net is there
  };
  // The row for the missing design gives mode 0 as a filler: the loop leaves that row before it
  // compares modes.
  const Row rows[] = {
      {"'r' of a missing design", [&] { return qnDesign::open(lib, nm("none"), nm("layout"), 'r'); }, false, 0, false},
      {"'a' of a missing design", [&] { return qnDesign::open(lib, nm("new"), nm("layout"), 'a'); }, true, 'a', false},
      {"'r' of a saved design", [&] { return qnDesign::open(lib, nm("old"), nm("layout"), 'r'); }, true, 'r', true},
      {"'a' of a saved design", [&] { return qnDesign::open(lib, nm("old"), nm("layout"), 'a'); }, true, 'a', true},
      {"'w' of a saved design", [&] { return qnDesign::open(lib, nm("old"), nm("layout"), 'w'); }, true, 'w', false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // "old" is saved afresh for each row, so a row does not depend on what an earlier one did to
    // it. The purge matters too: with the design still open, row.open() would share that object,
    // and neither the count of 1 nor the row's mode would hold.
    saved(lib, "old")->purge();
    qnDesign* d = row.open();
    ASSERT_EQ(d != nullptr, row.gives);
    if (!d) {
      EXPECT_FALSE(qnDesign::exists(lib, nm("none"), nm("layout")));
      EXPECT_EQ(qnCellView::find(lib, nm("none"), nm("layout")), nullptr);  // nothing made on disk
      continue;
    }
    EXPECT_EQ(d->getMode(), row.mode);
    EXPECT_EQ(d->getRefCount(), 1u);
    // The top block is tested first because a design opened with 'w' has none, and the && then
    // gives false without passing a null block to find.
    EXPECT_EQ(d->getTopBlock() && qnNet::find(d->getTopBlock(), nm("n")), row.hasContent);
    d->purge();
  }
}

// Follows one design through two opens, a reader's close and a reopening with 'w', checking the
// reference count at each step: 1 from newDesign, 2 with the reader, 1 after its close, 2 again
// with the 'w' open, and 0 after the two closes at the end.
TEST_F(Design, SecondOpenSharesAndReadersCloseLeavesTheWriter) {
  qnLib* lib = newLib("lib");
  qnDesign* w = newDesign(lib, "top");
  qnNet* net = qnScalarNet::create(w->getTopBlock(), nm("n"));
  // The reader gets the writer's object: same content, unsaved changes too.
  qnDesign* r = qnDesign::open(lib, nm("top"), nm("layout"), 'r');
  EXPECT_EQ(r, w);
  EXPECT_EQ(w->getRefCount(), 2u);
  EXPECT_EQ(w->getMode(), 'w');  // a weaker mode keeps the open one
  // r and w are the same pointer, so this gives back one of two references and the design stays
  // loaded with its net.
  r->close();
  EXPECT_EQ(qnDesign::find(lib, nm("top"), nm("layout")), w);
  EXPECT_TRUE(net->isValid());
  EXPECT_EQ(w->getRefCount(), 1u);
  // 'w' on the open design empties it in place.
  EXPECT_EQ(qnDesign::open(lib, nm("top"), nm("layout"), 'w'), w);
  EXPECT_FALSE(net->isValid());
  EXPECT_EQ(w->getTopBlock(), nullptr);
  EXPECT_EQ(qnDesign::getOpenDesigns().getCount(), 1u);
  // Two closes are needed because the 'w' open above took a reference besides the one from
  // newDesign. The first leaves the design loaded, and the second unloads it.
  w->close();
  w->close();
  EXPECT_EQ(qnDesign::getOpenDesigns().getCount(), 0u);
}

// Checks first how a view type given or left out is matched against an existing design, then which
// modes still work once the directories can't be written.
TEST_F(Design, ReadOnlyDirectoriesAndViewTypes) {
  qnLib* lib = newLib("lib");
  saved(lib, "old")->close();
  // Saved but not closed, so the symbol design is still open during the two checks that follow;
  // purgeAll further down lets go of it.
  qnDesign::open(lib, nm("sym"), nm("symbol"), qnViewType::get(qncSchematicSymbol), 'w')->save();
  EXPECT_EQ(
      thrown<qnDesignError>([&] { qnDesign::open(lib, nm("sym"), nm("symbol"), qnViewType::get(qncMaskLayout), 'r'); }),
      qnUInt4(qncMismatchViewTypeForOpen));
  // Without a view type the existing one is used; a new design gets maskLayout.
  EXPECT_EQ(qnDesign::open(lib, nm("sym"), nm("symbol"), 'r')->getViewType(), qnViewType::get(qncSchematicSymbol));
  EXPECT_EQ(qnDesign::open(lib, nm("fresh"), nm("layout2"), 'w')->getViewType(), qnViewType::get(qncMaskLayout));
  // Drops the library along with the designs, which is why it is opened again on the next line.
  // The opens that follow then have to go to the directories and can't be answered by a design
  // already in memory.
  purgeAll();
  lib = qnLib::open(nm("lib"), "lib", "", qncSharedLibMode);
  // Mode 0500 lets the owner list and enter a directory but not add or replace entries. Locking
  // the view directory stands in the way of appending to "old", and locking the library directory
  // stands in the way of making "brandNew", so the two throws below cover two different places.
  chmod("lib/old/layout", 0500);
  chmod("lib", 0500);
  EXPECT_EQ(thrown<qnDMError>([&] { qnDesign::open(lib, nm("old"), nm("layout"), 'a'); }), qnUInt4(qncLibNotWritable));
  EXPECT_EQ(thrown<qnDMError>([&] { qnDesign::open(lib, nm("brandNew"), nm("layout"), 'a'); }),
            qnUInt4(qncLibNotWritable));
  // Reading needs no write permission, so 'r' has to succeed in the same locked directories and
  // bring back the saved net.
  qnDesign* r = qnDesign::open(lib, nm("old"), nm("layout"), 'r');
  ASSERT_TRUE(r);
  EXPECT_TRUE(qnNet::find(r->getTopBlock(), nm("n")));
  // Write permission is given back because entries of a directory without it can't be deleted by
  // its owner later.
  chmod("lib", 0700);
  chmod("lib/old/layout", 0700);
}

// Builds a small design with one object of several kinds, reopens it for reading, and tries a list
// of changes on it. Each has to throw qncDesignReadOnly, and the design must not count as modified
// afterwards.
TEST_F(Design, ReadOnlyRefusesEveryChange) {
  qnLib* lib = newLib("lib");
  qnDesign* w = newDesign(lib, "top");
  qnBlock* wb = w->getTopBlock();
  qnNet* wn = qnScalarNet::create(wb, nm("n"));
  qnScalarTerm::create(wn, nm("t"));
  qnPin::create(qnTerm::find(wb, nm("t")));
  qnInst* wi = qnScalarInst::create(wb, nm("lib"), nm("m"), nm("layout"), nm("i"), at(0, 0));
  qnInstTerm::create(wn, wi, nm("a"));
  qnRect::create(wb, 1, 2, qnBox(0, 0, 1, 1));
  qnLayerBlockage::create(wb, qncRoutingBlockageType, 1, pts({{0, 0}, {0, 1}, {1, 1}}));
  w->save();
  // The writer has to be gone before the 'r' open. A second open of a loaded design shares the
  // object and keeps the stronger mode, so the design would still be in 'w' and the changes would
  // go through.
  w->purge();
  qnDesign* d = qnDesign::open(lib, nm("top"), nm("layout"), 'r');
  qnBlock* b = d->getTopBlock();
  qnNet* n = qnNet::find(b, nm("n"));
  auto* t = static_cast<qnBitTerm*>(qnTerm::find(b, nm("t")));
  qnInst* i = qnInst::find(b, nm("i"));
  qnInstTerm* it = qnInstTerm::find(i, nm("a"));
  qnShape* s = nullptr;
  qnIter<qnShape> shapes(b->getShapes());
  s = shapes.getNext();
  qnIter<qnBlockage> blockages(b->getBlockages());
  qnBlockage* bl = blockages.getNext();
  qnPin* pin = nullptr;
  qnIter<qnPin> pins(t->getPins());
  pin = pins.getNext();
  // The functions below use these pointers without a check of their own, so a failed lookup has to
  // stop the test here and not crash in the middle of the list.
  ASSERT_TRUE(n && t && i && it && s && bl && pin);
  // The functions capture the pointers by reference and run one after another on the same design.
  // That works because a refused change leaves the objects as they were, so the order of the
  // entries doesn't matter. A new changing method can be covered by adding an entry.
  const std::function<void()> changes[] = {
      [&] { d->setCellType(qncCoreCellType); },
      [&] { qnBlock::create(d); },
      [&] { b->setSymmetry(qncXSymmetry); },
      [&] { b->setEEQMaster("x"); },
      [&] { qnScalarNet::create(b, nm("n2")); },
      [&] { qnScalarNet::create(b, qncSignalSigType, false); },
      [&] { n->setSigType(qncPowerSigType); },
      [&] { n->setGlobal(true); },
      [&] { n->destroy(); },
      [&] { qnScalarTerm::create(n, nm("t2")); },
      [&] { t->setTermType(qncOutputTermType); },
      [&] { t->setMustJoin(t); },
      [&] { t->setAntennaData(qnAntennaData()); },
      [&] { qnPin::create(t); },
      [&] { pin->setPinType(qncCorePinType); },
      [&] { qnScalarInst::create(b, nm("lib"), nm("m"), nm("layout"), nm("i2"), at(0, 0)); },
      [&] { i->setPlacementStatus(qncPlacedPlacementStatus); },
      [&] { i->setMaster(nm("lib"), nm("m2"), nm("layout")); },
      [&] { i->move(at(1, 1)); },
      [&] { qnInstTerm::create(n, i, nm("b")); },
      [&] { it->addToNet(n); },
      [&] { qnRect::create(b, 1, 2, qnBox()); },
      [&] { s->setRouteStatus(qncFixedRouteStatus); },
      [&] { s->addToNet(n); },
      [&] { s->addToPin(pin); },
      [&] { bl->setDensity(1); },
      [&] {
        qnPRBoundary::create(b, pts({{0, 0}}));
      },
      [&] { qnIntProp::create(n, "p", 1); },
      [&] { qnConstraintGroup::create(d, "g"); },
  };
  for (std::size_t k = 0; k < std::size(changes); ++k) {
    // The trace prints the position in the list counted from 0, so a failure with trace 2 belongs
    // to setSymmetry.
    SCOPED_TRACE(k);
    EXPECT_EQ(thrown<qnDesignError>(changes[k]), qnUInt4(qncDesignReadOnly));
  }
  // A method that marked the design as modified before it noticed the mode would still throw as
  // expected above, and is caught here.
  EXPECT_FALSE(d->isModified());
  EXPECT_EQ(n->getDefaultConstraintGroup(), nullptr);  // made on demand only when writable
}

// Two library names are opened on one directory, "first". A design saved and closed through one
// name must be read with its new net when it is opened through the other.
TEST_F(Design, ASaveThroughASecondLibraryNameIsSeenThroughTheFirst) {
  qnLib* first = newLib("first");
  // Closed so that the first library holds no copy in memory. The find below can then show that
  // opening through "second" doesn't register the design under "first", and the last open has to
  // read the saved file.
  saved(first, "cell")->close();
  qnLib* second = qnLib::open(nm("second"), "first", "", qncSharedLibMode);
  qnDesign* d = qnDesign::open(second, nm("cell"), nm("layout"), 'a');
  ASSERT_TRUE(d);
  EXPECT_EQ(qnDesign::find(first, nm("cell"), nm("layout")), nullptr);  // each library name has its own
  qnScalarNet::create(d->getTopBlock(), nm("added"));
  d->save();
  d->close();
  qnDesign* seen = qnDesign::open(first, nm("cell"), nm("layout"), 'r');
  ASSERT_TRUE(seen);
  EXPECT_TRUE(qnNet::find(seen->getTopBlock(), nm("added")));
}

// Follows the references a design takes on other objects. The technology goes from 1 to 2 when the
// design first asks for it and stays there on the second call; the master is opened on demand with
// a count of 1.
TEST_F(Design, UnloadingReleasesTheTechnologyAndTheBoundMasters) {
  qnLib* lib = newLib("lib");
  qnTech* tech = qnTech::create(lib);
  tech->save();
  // Closed on purpose: getMaster then has to open the master itself, which is what makes the mode
  // 'r' and the count of 1 below meaningful.
  saved(lib, "master")->close();
  qnDesign* d = newDesign(lib, "top");
  qnInst* i = qnScalarInst::create(d->getTopBlock(), nm("lib"), nm("master"), nm("layout"), nm("i"), at(0, 0));
  EXPECT_EQ(d->getTech(), tech);
  EXPECT_EQ(d->getTech(), tech);  // held once
  EXPECT_EQ(tech->getRefCount(), 2u);
  qnDesign* master = i->getMaster();
  ASSERT_TRUE(master);
  EXPECT_EQ(master->getMode(), 'r');
  EXPECT_EQ(master->getRefCount(), 1u);
  EXPECT_EQ(i->getMaster(), master);
  EXPECT_EQ(master->getRefCount(), 1u);
  // The test closes just the top design. That the number of open designs falls to 0 shows that the
  // master was released with it, and the technology's count of 1 is the reference from
  // qnTech::create.
  d->close();
  EXPECT_EQ(qnDesign::getOpenDesigns().getCount(), 0u);
  EXPECT_EQ(tech->getRefCount(), 1u);
}

// Covers designs that live in memory without a cell on disk, and then what happens to an open
// design when its cell is destroyed.
TEST_F(Design, ScratchDesignsAndDestroyedCells) {
  qnLib* lib = newLib("lib");
  // Takes the name of the library where the other opens take the library itself, and no cell name:
  // the design gets a generated one. The second call shows that a null view type is accepted and
  // that each call makes a new design.
  qnDesign* s = qnDesign::openScratch(nm("lib"), qnViewType::get(qncMaskLayout));
  qnDesign* s2 = qnDesign::openScratch(nm("lib"), nullptr);
  EXPECT_NE(s, s2);
  EXPECT_TRUE(s->isScratch());
  qnBlock::create(s);
  EXPECT_EQ(thrown<qnDesignError>([&] { s->save(); }), qnUInt4(qncScratchDesignSave));
  qnString cell;
  s->getCellName(qnNativeNS(), cell);
  // rfind with position 0 can match at the start alone, so this tests the prefix and leaves the
  // rest of the generated name open.
  EXPECT_EQ(str(cell).rfind("scratch", 0), 0u);
  EXPECT_EQ(qnDesign::getOpenDesigns().getCount(), 2u);
  // A destroyed cell takes its open designs with it.
  saved(lib, "gone");
  // "gone" is still open here, which makes three open designs with the two scratch ones. The count
  // of 2 that follows therefore means that the cell took its own design down and left the scratch
  // designs alone.
  qnCell::find(lib, nm("gone"))->destroy();
  EXPECT_EQ(qnDesign::getOpenDesigns().getCount(), 2u);
  EXPECT_FALSE(qnDesign::exists(lib, nm("gone"), nm("layout")));
}

// A weak reference to a design's object names the design, so that it can
// be told apart from the same name in another design.
TEST_F(Design, WeakReferencesRecordTheirDesign) {
  qnLib* lib = newLib("lib");
  qnDesign* d = saved(lib, "top");
  const qnWeakRef<qnNet> ref(qnNet::find(d->getTopBlock(), nm("n")), "n");
  EXPECT_EQ(str(ref.getScope()), "lib/top/layout");
  EXPECT_EQ(ref.resolve(), qnNet::find(d->getTopBlock(), nm("n")));
  d->purge();
  // The purge has freed the net, so the reference must answer null and not hand out the old
  // address.
  EXPECT_EQ(ref.resolve(), nullptr);
}

// --- persistence ----------------------------------------------------------------------------

namespace {

// Each pair is written area first, layer second: {7, 2} is an area of 7 on layer 2. The list order
// is kept in the array.
qnAntennaAreaArray areas(std::initializer_list<std::pair<qnUInt8, qnUInt4>> list) {
  qnAntennaAreaArray a;
  for (const auto& [area, layer] : list) a.append(qnAntennaArea(area, layer));
  return a;
}

// One object of every class of the block domain, with every attribute set
// away from its default, memberships joined in another order than made, and
// gaps in the ids.
void fillEveryClass(qnDesign* d) {
  // Relies on what buildRoundTrip puts into the technology: the group "ndr" and the via
  // definitions V12, CV and GONE. GONE is destroyed further down, so the function can run once per
  // technology.
  qnTech* tech = d->getTech();
  qnConstraintGroup* ndr = qnConstraintGroup::find(tech, "ndr");
  d->setCellType(qncCoreCellType);
  qnStringProp::create(d, "CLASS", "TIEHIGH");
  qnBlock* b = d->getTopBlock();
  b->setEEQMaster("twin");
  b->setSymmetry(qncXYSymmetry);
  qnSitePattern sites;
  sites.append(qnSiteRef("core", at(0, 0)));
  sites.append(qnSiteRef("core", at(10, 0, qncMX)));
  b->setSitePattern(sites);

  qnScalarNet* vdd = qnScalarNet::create(b, nm("VDD"), qncPowerSigType, true);
  qnScalarNet::create(b, nm("gone"))->destroy();  // a gap in the ids
  auto* bit =
      qnBusNetBit::create(b, qnVectorBitName(qnNativeNS(), "bus[3]"), qncClockSigType, false, qncExcludeFromModule);
  qnScalarNet* anon = qnScalarNet::create(b, qncGroundSigType, false);
  vdd->setPriority(3);
  vdd->setSource(qncUserSource);
  vdd->setConnStatus(qncFixedBumpConnStatus);
  vdd->setRoutePattern(qncTrunkRoutePattern);
  vdd->setVoltage(1.8f);
  // vdd refers to nets made after it, and bit refers back to vdd, so the saved file has references
  // in both directions between ids. A loader that could bind only to objects already read would
  // lose some of them.
  vdd->setShieldNet1(bit);
  vdd->setShieldNet2(anon);
  bit->setOriginal(vdd);
  vdd->makeEquivalent(anon);
  qnIntProp::create(vdd, "weight", 7);
  qnConstraintGroupMem::create(vdd->getDefaultConstraintGroup(), ndr);  // through a header

  auto* a = static_cast<qnBitTerm*>(qnScalarTerm::create(vdd, nm("A"), qncInputOutputTermType));
  auto* z = static_cast<qnBitTerm*>(qnTerm::create(bit, qnName(qnNativeNS(), "Z[0]"), qncOutputTermType));
  a->setRouteMethod(qncConnectivityRouteMethod);
  a->setPinConnectMethod(qncAbutmentPinConnectMethod);
  a->setMustJoin(z);
  a->setSupplySensitivity(z);
  a->setGroundSensitivity(a);
  // The models are set from 3 down to 0 with gate areas 103, 102, 101 and 100, so a mix-up between
  // models shows in the dump. The values also probe field widths: 0xFFFFFFFF is the largest 32-bit
  // layer number, and 1 << 40 doesn't fit in 32 bits.
  for (int m = 3; m >= 0; --m) {
    qnAntennaData data{qnAntennaModelEnum(m)};
    data.setGateArea(areas({{qnUInt8(100 + m), 1}}));
    data.setDiffArea(areas({{5000, 0xFFFFFFFFu}, {7, 2}}));
    data.setMaxCutAreaRatio(areas({{qnUInt8(1) << 40, 3}}));
    a->setAntennaData(data);
  }
  qnTermConnectDef::create(a, qnAssignmentDef("vddExpr", qnSimpleName(qnNativeNS(), "VDD")));
  qnConstraintGroupMem::create(qnConstraintGroup::create(qnConstraintGroupDef::get(4), a), ndr);
  qnPin* p1 = qnPin::create(a, 3, "p1");
  qnPin* p2 = qnPin::create(z);
  p1->setPlacementStatus(qncFixedPlacementStatus);
  p1->setPinType(qncBumpPinType);

  qnParamArray params;
  params.append(qnParam("w", 2));
  qnInst* i1 = qnScalarInst::create(b, nm("lib"), nm("master"), nm("layout"), nm("i1"), at(5, 6, qncMY), &params,
                                    qncInheritFromTopBlock, qncPlacedPlacementStatus);
  // buildRoundTrip makes no design called "missing", so this instance refers to a master that
  // can't be found. Its reference has to survive as names alone, beside i1, whose master exists.
  qnInst* i2 = qnVectorInstBit::create(b, nm("lib"), nm("missing"), nm("layout"), nm("v"), 2, at(0, 0, qncR270),
                                       nullptr, qncExcludeFromModule, qncFixedPlacementStatus);
  qnInst* i3 = qnScalarInst::create(b, nm("lib"), nm("missing"), nm("layout"), nm("i3"), at(1, 1));
  i3->setMaster(nm("lib"), nm("master"), nm("layout"));  // joins after i1
  i1->setPriority(-4);
  i1->setSource(qncTimingSource);
  qnStringProp::create(i1, "note", "first");
  // The two instance terminals differ in how they name their terminal, by name here and by
  // position 1 below. This one starts without a net, so it can join vdd later than the other
  // although it was made earlier.
  qnInstTerm* byName = qnInstTerm::create(nullptr, i1, nm("A"));
  qnInstTerm* byPos = qnInstTerm::create(vdd, i2, qnUInt4(1), qncExcludeFromModule);
  qnInstTerm::create(bit, i3, qnName(qnNativeNS(), "Z[0]"));
  byName->addToNet(vdd);  // after byPos
  byPos->setRouteMethod(qncConnectivityRouteMethod);
  i1->addToPin(p2);

  qnRect* rect = qnRect::create(b, 1, 2, qnBox(0, 0, 10, 20));
  qnPolygon* poly = qnPolygon::create(b, 1, 0xFFFFFFFFu, pts({{0, 0}, {0, 5}, {5, 5}, {5, 2}}));
  qnPath* path = qnPath::create(b, 3, 2, 4, pts({{0, 0}, {10, 0}, {10, 10}}), qncVariablePathStyle, 1, 3);
  // The two ends get different styles and different numbers, so that swapped ends or swapped
  // extensions would change the dump.
  qnSegStyle style(6);
  style.setBeginStyle(qncVariableEndStyle, 2);
  style.setEndStyle(qncCustomEndStyle, 1, 2, 3, 4);
  qnPathSeg* seg = qnPathSeg::create(b, 3, 2, qnPoint(0, 0), qnPoint(0, 8), style);
  seg->setRouteTopology(qncFollowPinRouteTopology);
  qnDot* dot = qnDot::create(b, 1, 2, qnPoint(4, 4), 2, 6);
  qnLine* line = qnLine::create(b, 1, 2, pts({{0, 0}, {3, 0}}));
  qnAttrDisplay::create(a, 0, 1, 5, qnPoint(1, 2), qncLowerLeftTextAlign, qncR90, qncRomanFont, 30,
                        qncValueTextDisplayFormat, false, true, true);
  // vdd gets line, rect, seg, though they were made in the order rect, seg, line. The pin p1 gets
  // dot, poly, rect, the reverse of their making. A loader that rebuilt these lists by id would
  // give another order and fail the comparison. rect is on a net and a pin at once.
  line->addToNet(vdd);
  rect->addToNet(vdd);
  path->addToNet(bit);
  seg->addToNet(vdd);
  dot->addToPin(p1);
  poly->addToPin(p1);
  rect->addToPin(p1);
  rect->setRouteStatus(qncLockedRouteStatus);
  rect->setUnShielded(true);
  seg->setShieldedNet1(anon);
  qnIntProp::create(rect, "SHAPEDESIGNRULEWIDTH", 4);
  qnConstraintGroupMem::create(
      rect->getConstraintGroup(),
      qnLayerConstraint::create(1, qnLayerConstraintDef::get(qncMinSpacing), qnIntValue::create(d, 7)));

  qnLayerBlockage* lb = qnLayerBlockage::create(b, qncFillBlockageType, 1, pts({{0, 0}, {0, 4}, {4, 4}, {4, 0}}), i1);
  lb->setSpacing(2);
  lb->setEffectiveWidth(3);
  lb->setAllowPGNet(true);
  lb->setDensity(0.5f);
  lb->setPushedDown(true);
  qnAreaBlockage::create(b, pts({{1, 1}, {1, 2}, {2, 2}, {2, 1}}))->setSoft(true);
  qnPRBoundary::create(b, pts({{0, 0}, {0, 30}, {30, 30}, {30, 0}}));
  // The corners at -1 make sure that negative coordinates are stored and read back with their
  // sign.
  qnSnapBoundary::create(b, pts({{-1, -1}, {-1, 31}, {31, 31}, {31, -1}}));
  qnAreaBoundary::create(b, "core", pts({{2, 2}, {2, 3}, {3, 3}}));

  // Vias: a standard via with its definition's parameters and one with its
  // own, a custom via with parameters, and one whose definition is gone.
  auto* v12 = static_cast<qnStdViaDef*>(qnViaDef::find(tech, "V12"));
  auto* cv = static_cast<qnCustomViaDef*>(qnViaDef::find(tech, "CV"));
  qnStdVia* plain = qnStdVia::create(b, v12, at(3, 3));
  // Starts from the definition's parameters and departs from them in the cut columns and the first
  // enclosure. The via "own" therefore has to carry its parameters in the design, while "plain"
  // takes those of V12.
  qnViaParam wide = v12->getParams();
  wide.setCutColumns(2);
  wide.setLayer1Enc(qnVector(2, 1));
  qnStdVia* own = qnStdVia::create(b, v12, at(9, 9, qncR90), wide);
  qnParamArray viaParams;
  viaParams.append(qnParam("rows", 3));
  qnCustomVia* custom = qnCustomVia::create(b, cv, at(20, 0), viaParams);
  // The via has to be made while its definition still exists, and the definition is destroyed
  // right after. What remains is a reference by the name GONE, which the dump shows as "via header
  // GONE".
  qnStdVia* orphan = qnStdVia::create(b, static_cast<qnStdViaDef*>(qnViaDef::find(tech, "GONE")), at(1, 2));
  qnViaDef::find(tech, "GONE")->destroy();
  own->addToNet(vdd);
  plain->addToNet(vdd);
  custom->addToPin(p1);
  own->setPurposeNum(9);
  own->setRouteStatus(qncFixedRouteStatus);
  own->setDirection(qncReversedViaDirection);
  own->setRouteTopology(qncStripeRouteTopology);
  own->setUnShielded(true);
  own->setShieldedNet1(bit);
  (void)orphan;
}

// One object of every class of routes, rows, patterns, clusters, scan chains,
// halos and design via variants, on the objects of fillEveryClass: lists in
// another order than made, an unbound row, a guide on no layer, gaps.
void fillPlacement(qnDesign* d) {
  // Looks up by name what fillEveryClass has made (VDD, i1, i3, and the terminals A and Z[0]), so
  // it has to run after it on the same design.
  qnTech* tech = d->getTech();
  qnBlock* b = d->getTopBlock();
  qnNet* vdd = qnNet::find(b, nm("VDD"));
  qnInst* i1 = qnInst::find(b, nm("i1"));
  qnInst* i3 = qnInst::find(b, nm("i3"));
  auto* v12 = static_cast<qnStdViaDef*>(qnViaDef::find(tech, "V12"));

  qnSegStyle wide(40);
  wide.setBeginStyle(qncExtendEndStyle);
  wide.setEndStyle(qncVariableEndStyle, 7);
  qnPathSeg* s1 = qnPathSeg::create(b, 3, 0xFFFFFFFFu, qnPoint(0, 0), qnPoint(100, 0), qnSegStyle(20));
  qnPathSeg* s2 = qnPathSeg::create(b, 3, 0xFFFFFFFFu, qnPoint(100, 0), qnPoint(100, 50), wide);
  qnGuide* guide = qnGuide::create(b, qnPoint(100, 50), qnPoint(0, 0), 0xFFFFFFFFu, 0xFFFFFFFFu);
  guide->setFollowLayers(true);
  qnGuide::create(b, qnPoint(5, 5), qnPoint(5, 9), 1, 3);
  qnStdVia* via = qnStdVia::create(b, v12, at(100, 0));
  qnRoute* route = qnRoute::create(b, vdd, 5, qncFixedRouteStatus);
  qnRoute::create(b, vdd, 0, qncNormalRouteStatus)->destroy();  // a gap
  // The route lists s2, guide, via, s1, while they were made in the order s1, s2, guide, via, so
  // the order of the list has to be stored. The element type of the braces is spelled out because
  // the four pointers have different types and none could be deduced.
  qnRouteObjectArray objects;
  for (qnFig* f : std::initializer_list<qnFig*>{s2, guide, via, s1}) objects.append(f);
  route->setObjects(objects);
  qnIter<qnShape> shapes(b->getShapes());
  route->setEndConn(shapes.getNext());
  qnConstraintGroup* ndr = qnConstraintGroup::find(tech, "ndr");
  qnConstraintGroupMem::create(route->getConstraintGroup(), ndr, 1);  // through a header
  qnConstraintGroupMem::create(route->getDefaultConstraintGroup(), ndr);
  qnIntProp::create(route, "routeProp", 3);
  qnRouteObjectArray alone;
  // This route has no net and holds a segment of its own, since an object may be in one route at a
  // time.
  alone.append(qnPathSeg::create(b, 1, 0xFFFFFFFFu, qnPoint(0, 0), qnPoint(0, 30), wide));
  qnRoute::create(b, nullptr, 0, qncLockedRouteStatus)->setObjects(alone);

  qnSiteDef* core = qnSiteDef::find(tech, "core");
  // A site definition made just to be destroyed. ROW_2 is placed on it first, so that after the
  // destroy the row is left with the name "goneSite" and no definition, as "row header 'goneSite'
  // bound0" in the dump.
  qnSiteDef* gone = qnScalarSiteDef::create(tech, "goneSite", qncCoreSiteDefType, 50, 60);
  qnStringProp::create(qnRow::create(b, core, "ROW_1", qnPoint(0, 0), qncMX, 10, qncR0, 5), "rowProp", "x");
  qnRow::create(b, gone, "ROW_2", qnPoint(7, 8), qncR90, 3, qncR270, 0);
  qnRow::create(b, core, "ROW_3", qnPoint(0, 300), qncR0, 2, qncMY, 0);
  gone->destroy();  // an unbound row
  qnTrackPattern::create(b, true, 10, 20, 100, 111);
  qnTrackPattern::create(b, false, -5, 3, 200);
  qnGCellPattern::create(b, false, 0, 300, 11);

  qnCluster* region = qnCluster::create(b, "R", qncFenceClusterType);
  qnStringArray edges;
  edges.append("left");
  edges.append("top");
  qnClusterBoundary::create(region, "R_0", pts({{0, 0}, {0, 9}, {9, 9}, {9, 0}}), edges);
  qnClusterBoundary::create(region, "R_1", pts({{20, 0}, {20, 9}, {29, 9}, {29, 0}}), qnStringArray());
  // G is made before H but joins R after it, and i3 joins G before i1. Both member lists therefore
  // differ from the order of creation. The nesting R, G, i1 also gives the file clusters inside
  // clusters.
  qnCluster* group = qnCluster::create(b, "G", qncNoneClusterType);
  qnCluster::create(b, "H", qncGuideClusterType)->addToCluster(region);
  group->addToCluster(region);
  i3->addToCluster(group);
  i1->addToCluster(group);
  qnIntProp::create(group, "groupProp", 9);

  qnInstTerm* in = qnInstTerm::find(i1, nm("A"));
  qnInstTerm* out = qnInstTerm::find(i3, qnName(qnNativeNS(), "Z[0]"));
  // The chain starts at a terminal of the block and ends at an instance terminal, so both kinds of
  // end are saved. One of its members has no input, and chain2 has no ends at all, which covers
  // the null cases.
  qnScanChain* chain = qnScanChain::create(b, "chain1", qnTerm::find(b, nm("A")), out, "part1", 7);
  qnScanChainSet* floating = qnScanChainSet::create(chain, qncFloatingScanChainSetType);
  qnScanChainInst::create(floating, in, out)->setSeqBitLength(4);
  qnScanChainInst::create(qnScanChainSet::create(chain, qncOrderedScanChainSetType), nullptr, out);
  qnScanChain::create(b, "chain2", nullptr, nullptr, "", 0);

  // One instance carries both kinds of halo, which is allowed where two area halos are not. The
  // distances 1, 2, 3, 4 differ so that exchanged sides would show.
  qnAreaHalo::create(i1, 1, 2, 3, 4)->setSoft(true);
  qnLayerRangeHalo::create(i1, qncRoutingBlockageType, qnIntRange(qncGreaterThanRangeType, 0, 2), 5, 5, 5, 5);

  qnViaParam params = v12->getParams();
  params.setCutRows(2);
  qnStdViaVariant* variant = qnStdViaVariant::create(d, "DV", v12, params);
  // The array mixes a variant that lives in the design with a definition from the technology, so
  // the two kinds of reference have to be told apart on reading.
  qnViaTopologyArray topologies;
  topologies.append(qnViaTopology(variant));
  topologies.append(qnViaTopology(static_cast<qnViaDef*>(v12)));
  qnConstraintGroupMem::create(qnConstraintGroup::create(d, "dgroup"),
                               qnSimpleConstraint::create(qnSimpleConstraintDef::get(qncValidRoutingVias),
                                                          qnViaTopologyArrayValue::create(d, topologies)));
}

// A library with a technology and a master, and the design of every class.
qnDesign* buildRoundTrip() {
  // The technology and the masters come before the top design, because filling it looks up their
  // definitions. Returns the top design open and just saved, with the library registered in
  // lib.defs.
  qnLib* lib = DesignFixture::newLib("lib");
  qnTech* tech = qnTech::create(lib);
  qnConstraintGroup::create(tech, "ndr");
  // The two metals take the numbers 1 and 3, which leaves 2 between them for the cut layer of the
  // vias set below.
  qnPhysicalLayer* m1 = qnPhysicalLayer::create(tech, "M1", 1, qncMetalMaterial, 1);
  qnPhysicalLayer* m2 = qnPhysicalLayer::create(tech, "M2", 3, qncMetalMaterial, 3);
  qnViaParam params;
  params.setCutLayer(2);
  params.setCutWidth(2);
  params.setCutHeight(2);
  qnStdViaDef::create(tech, "V12", m1, m2, params);
  qnStdViaDef::create(tech, "GONE", m1, m2, params);
  qnCustomViaDef::create(tech, "CV", nm("lib"), nm("cvia"), nm("layout"), m1, m2);
  qnScalarSiteDef::create(tech, "core", qncCoreSiteDefType, 200, 300);
  tech->save();
  qnDesign* cvia = DesignFixture::newDesign(lib, "cvia");
  qnRect::create(cvia->getTopBlock(), 1, 2, qnBox(-2, -2, 2, 2));
  cvia->setCellType(qncViaCellType);
  cvia->save();
  // Gives the instances i1 and i3 a master with a terminal "A", the name that the instance
  // terminal on i1 asks for.
  qnDesign* master = DesignFixture::newDesign(lib, "master");
  qnScalarTerm::create(qnScalarNet::create(master->getTopBlock(), nm("A")), nm("A"));
  qnRect::create(master->getTopBlock(), 1, 2, qnBox(0, 0, 8, 8));
  master->save();
  qnDesign* d = DesignFixture::newDesign(lib, "top");
  fillEveryClass(d);
  fillPlacement(d);
  d->save();
  tech->save();  // without the destroyed definition
  // Lets qnLib::findOrOpen("lib") find the directory by name after purgeAll, and in a child
  // process that has never opened the library.
  writeFile("lib.defs", "DEFINE lib lib\n");
  return d;
}

}  // namespace

// Compares the text dump of the design taken in memory with the dump after unloading everything
// and reading the file, then saves twice more to see that the records settle.
TEST_F(Design, EveryClassSurvivesSavePurgeAndReopen) {
  qnDesign* d = buildRoundTrip();
  EXPECT_FALSE(d->isModified());
  const std::string before = dump(d);
  // Without this check the comparison could pass because both dumps leave something out. Each
  // string stands for a class or a special case that the dump must mention, such as an unbound row
  // or a guide on no layer.
  for (const char* kind : {"qncAttrDisplayType",
                           "qncPathSegType",
                           "qncTermConnectDefType",
                           "qncSnapBoundaryType",
                           "qncConstraintGroupHeaderType",
                           "ant3:",
                           "qncCustomViaType",
                           "via header GONE",
                           "qncRouteType",
                           "qncGuideType",
                           "layers 4294967295,4294967295",
                           "qncRowType",
                           "bound0",
                           "qncTrackPatternType",
                           "qncGCellPatternType",
                           "qncClusterBoundaryType",
                           "qncScanChainInstType",
                           "qncAreaHaloType",
                           "qncLayerRangeHaloType",
                           "qncStdViaVariantType",
                           "row header 'goneSite' bound0"})
    EXPECT_NE(before.find(kind), std::string::npos) << kind;
  purgeAll();
  d = qnDesign::open(qnLib::findOrOpen(nm("lib")), nm("top"), nm("layout"), 'r');
  ASSERT_TRUE(d);
  EXPECT_EQ(dump(d), before);
  EXPECT_FALSE(d->isModified());
  EXPECT_EQ(d->getRevNumber(), 1u);
  // Saved again, the records are the same: only the revision (in the first
  // record) and with it the checksum differ. (Properties take new ids on
  // their first reload, so the comparison starts from a reloaded design.)
  d = d->reopen('a');
  d->save();
  const std::string file = readFile(dir + "/lib/top/layout/design.db");
  d = d->reopen('a');
  EXPECT_EQ(dump(d), before);
  d->save();
  const std::string again = readFile(dir + "/lib/top/layout/design.db");
  ASSERT_EQ(again.size(), file.size());
  // The comparison leaves out the first 38 bytes, where the revision is, and the last 4, the
  // checksum. For a file of 1000 bytes it covers the 958 bytes from offset 38 to 995. The size
  // check above has to come first, as the same ranges are taken from both files.
  const std::size_t records = 24 + 14;
  EXPECT_TRUE(again.compare(records, again.size() - records - 4, file, records, file.size() - records - 4) == 0);
}

// The reopen in a new process: this binary runs itself with the child test,
// which compares its dump with the one the parent wrote.
TEST_F(Design, EveryClassSurvivesANewProcess) {
  // Keeps a process started with this variable from starting another one in turn.
  if (std::getenv("QN_DESIGN_CHILD_DIR")) GTEST_SKIP() << "runs only in the parent";
  qnDesign* d = buildRoundTrip();
  d->getLib()->setDataCompressionLevel(6);
  d->save();  // compressed this time
  // Written relative to the working directory, from where the child reads it after changing to the
  // directory it is given.
  writeFile("expected.txt", dump(d));
  purgeAll();
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  // The variable is set after the fork, so the parent's environment stays as it was. execl returns
  // only when it fails; _exit then ends the copy without running the parent's exit handlers or
  // flushing its buffered output twice, and the 127 fails the status check below.
  if (pid == 0) {
    setenv("QN_DESIGN_CHILD_DIR", dir.c_str(), 1);
    execl("/proc/self/exe", "child", "--gtest_filter=DesignChild.ReadsWhatTheParentSaved", nullptr);
    _exit(127);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  // The exit status means something only if the child ended by itself, so a child killed by a
  // signal has to be ruled out first. gtest's usual main returns nonzero when a test failed, which
  // is how the child reports a difference.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// In an ordinary run the variable is missing and the test skips itself. As a child it starts with
// empty memory, so the design can come from nowhere but the files.
TEST(DesignChild, ReadsWhatTheParentSaved) {
  const char* parentDir = std::getenv("QN_DESIGN_CHILD_DIR");
  if (!parentDir) GTEST_SKIP() << "runs only as the child of EveryClassSurvivesANewProcess";
  // lib.defs, the library directory named in it and expected.txt are all relative paths, so the
  // working directory has to be set before the library is looked up.
  ASSERT_EQ(chdir(parentDir), 0);
  qnDesign* d = qnDesign::open(qnLib::findOrOpen(nm("lib")), nm("top"), nm("layout"), 'r');
  ASSERT_TRUE(d);
  EXPECT_EQ(dump(d), readFile("expected.txt"));
  DesignFixture::purgeAll();
}

// Files whose checksum holds but whose objects do not fit together: each
// throws 2007 and leaves nothing open; the file copied unchanged loads.
TEST_F(Design, ObjectsThatDoNotFitTogetherAreDamage) {
  qnLib* lib = newLib("lib");
  qnDesign* d = newDesign(lib, "top");
  qnBlock* b = d->getTopBlock();
  qnScalarNet* n = qnScalarNet::create(b, nm("n"));
  qnScalarNet::create(b, nm("m"));
  qnInst* i = qnScalarInst::create(b, nm("lib"), nm("x"), nm("layout"), nm("i"), at(0, 0));
  qnInstTerm::create(n, i, nm("A"));
  qnPin::create(qnScalarTerm::create(n, nm("T")));
  d->save();
  d->purge();
  const std::string file = dir + "/lib/top/layout/design.db";
  const std::string good = readFile(file);
  // Parses the good bytes once. The records point at payloads used by the functions below until
  // the end of the test, so the reader has to outlive them, while the file on disk is overwritten
  // again and again.
  const qnArchiveReader reader(file, std::vector<unsigned char>(good.begin(), good.end()), qncDesignType);
  using Payload = std::vector<unsigned char>;
  // nth counts from 0 among the records of that type. With nth 1 the first match compares 1 and
  // leaves 0, and the second is returned. No match gives an empty payload.
  const auto payloadOf = [&](qnUInt4 type, int nth) {
    for (const qnArchiveRecord& r : reader.getRecords())
      if (r.type == type && nth-- == 0) return Payload(r.payload, r.payload + r.length);
    return Payload();
  };
  // Each record is copied through `edit`, which may change its type and
  // payload or drop it (false); it is told which record is the second net.
  using Edit = std::function<bool(qnArchiveRecord&, Payload&, bool)>;
  // Writes the file anew through the archive writer, so the damaged contents get a matching
  // checksum. The load then can't be refused for the checksum, and the checks between objects have
  // to find the fault.
  const auto rewrite = [&](const Edit& edit) {
    qnArchiveWriter w;
    int nets = 0;
    for (qnArchiveRecord r : reader.getRecords()) {
      Payload payload(r.payload, r.payload + r.length);
      // nets goes up only for records of scalar nets, because && stops before the increment for
      // other types. The second net, "m", is thus marked wherever it stands in the file.
      const bool secondNet = r.type == qncScalarNetType && nets++ == 1;
      if (!edit(r, payload, secondNet)) continue;
      w.beginRecord(r.type, r.id);
      for (unsigned char c : payload) w.putU8(c);
      w.endRecord();
    }
    w.writeFile(file.c_str(), qncDesignType, 0);
  };
  // Two rows drop a record that others refer to, one copies the payload of "n" over that of "m"
  // while the ids stay apart, and two keep the payload but change its type, so that it is read
  // with the wrong layout.
  const struct {
    const char* what;
    Edit edit;
  } rows[] = {
      {"the instance gone", [](qnArchiveRecord& r, Payload&, bool) { return r.type != qncScalarInstType; }},
      {"the terminal gone", [](qnArchiveRecord& r, Payload&, bool) { return r.type != qncScalarTermType; }},
      {"two nets of one name",
       [&](qnArchiveRecord&, Payload& p, bool secondNet) {
         if (secondNet) p = payloadOf(qncScalarNetType, 0);
         return true;
       }},
      {"an instance terminal read as a net",
       [](qnArchiveRecord& r, Payload&, bool) {
         if (r.type == qncInstTermType) r.type = qncScalarNetType;
         return true;
       }},
      {"a net read as an instance",
       [](qnArchiveRecord& r, Payload&, bool secondNet) {
         if (secondNet) r.type = qncScalarInstType;
         return true;
       }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    rewrite(row.edit);
    EXPECT_EQ(thrown<qnDMError>([&] { qnDesign::open(lib, nm("top"), nm("layout"), 'r'); }), qnUInt4(qncFileDamaged));
    EXPECT_EQ(qnDesign::getOpenDesigns().getCount(), 0u);
    EXPECT_EQ(qnTech::getOpenTechs().getCount(), 0u);
  }
  // The counterpart to the rows: the same copying without an edit has to load. Otherwise the
  // failures above could come from the rewriting itself.
  rewrite([](qnArchiveRecord&, Payload&, bool) { return true; });
  d = qnDesign::open(lib, nm("top"), nm("layout"), 'r');
  ASSERT_TRUE(d);
  EXPECT_TRUE(qnInstTerm::find(qnInst::find(d->getTopBlock(), nm("i")), nm("A")));
}

TEST_F(Design, ADamagedFileThrowsAndLoadsNothing) {
  buildRoundTrip();
  purgeAll();
  qnLib* lib = qnLib::findOrOpen(nm("lib"));
  const std::string file = dir + "/lib/top/layout/design.db";
  const std::string good = readFile(file);
  std::string flipped = good;
  // One changed bit in the middle, with the stored checksum left as it was.
  flipped[good.size() / 2] ^= 0x10;
  // Besides the flipped bit there are two cut files: one has lost 3 of the 4 checksum bytes at its
  // end, and one stops after 30 bytes, before the records compared in the round trip even begin.
  for (const std::string& bytes : {flipped, good.substr(0, good.size() - 3), good.substr(0, 30)}) {
    writeFile(file, bytes);
    EXPECT_EQ(thrown<qnDMError>([&] { qnDesign::open(lib, nm("top"), nm("layout"), 'r'); }), qnUInt4(qncFileDamaged))
        << bytes.size();
    // Nothing registered, nothing it would hold stays open.
    EXPECT_EQ(qnDesign::getOpenDesigns().getCount(), 0u);
    // This library has a technology, unlike those of some other tests, so the count also shows
    // that a failed load doesn't leave it open.
    EXPECT_EQ(qnTech::getOpenTechs().getCount(), 0u);
  }
  std::string newer = good;
  // The checksum isn't brought up to date, yet the expected answer is qncFormatTooNew. The version
  // therefore has to be judged before a mismatch can be reported as damage.
  newer[4] = 2;  // the format version
  writeFile(file, newer);
  EXPECT_EQ(thrown<qnCompatibilityError>([&] { qnDesign::open(lib, nm("top"), nm("layout"), 'r'); }),
            qnUInt4(qncFormatTooNew));
  EXPECT_EQ(qnDesign::getOpenDesigns().getCount(), 0u);
}

// A stored bit name, or a terminal name an instance terminal asks for, that
// no longer reads as a name is damage: the getters would throw on it later.
TEST_F(Design, NamesThatNoLongerReadAsNamesAreDamage) {
  qnLib* lib = newLib("lib");
  qnDesign* d = newDesign(lib, "top");
  qnBlock* b = d->getTopBlock();
  qnNet* n = qnNet::create(b, nm("n"));
  const auto bit = [](const char* text) { return qnVectorBitName(qnNativeNS(), text); };
  qnBusNetBit::create(b, bit("bn[3]"));
  qnBusTermBit::create(n, bit("bt[4]"));
  // Made from a base name and a bit number, and searched for below as "vi[5]", the joined form in
  // which it stands in the file.
  qnVectorInstBit::create(b, nm("lib"), nm("x"), nm("layout"), nm("vi"), 5, at(0, 0));
  qnInst* i = qnScalarInst::create(b, nm("lib"), nm("x"), nm("layout"), nm("i"), at(0, 0));
  qnInstTerm::create(n, i, bit("it[6]"));
  d->save();
  d->purge();
  const std::string file = dir + "/lib/top/layout/design.db";
  const std::string good = readFile(file);
  const qnArchiveReader reader(file, std::vector<unsigned char>(good.begin(), good.end()), qncDesignType);
  // Each name loses its closing bracket to a character no name space reads.
  for (const std::string name : {"bn[3]", "bt[4]", "vi[5]", "it[6]"}) {
    SCOPED_TRACE(name);
    qnArchiveWriter w;
    bool found = false;
    for (const qnArchiveRecord& r : reader.getRecords()) {
      std::string payload(reinterpret_cast<const char*>(r.payload), r.length);
      if (const auto at = payload.find(name); at != std::string::npos) {
        // One character replaces another, so "bn[3]" becomes "bn[3^" and the payload keeps its
        // length. The layout of the record still reads correctly, and the name is the one thing
        // wrong with it.
        payload[at + name.size() - 1] = '^';
        found = true;
      }
      w.beginRecord(r.type, r.id);
      for (char c : payload) w.putU8(static_cast<unsigned char>(c));
      w.endRecord();
    }
    // Guards against a test that damages nothing: if names were stored in another form, the search
    // would find none and the file would be written unchanged.
    ASSERT_TRUE(found);
    w.writeFile(file.c_str(), qncDesignType, 0);
    EXPECT_EQ(thrown<qnDMError>([&] { qnDesign::open(lib, nm("top"), nm("layout"), 'r'); }), qnUInt4(qncFileDamaged));
    EXPECT_EQ(qnDesign::getOpenDesigns().getCount(), 0u);
    // Runs only if the load succeeded against expectation. Without the purge, the next name would
    // meet the design left open here and not the new file.
    if (qnDesign* loaded = qnDesign::find(lib, nm("top"), nm("layout"))) loaded->purge();
  }
}

// A reference to an object destroyed since is saved as none: the design
// reopens, and the getter answers null as it did before the save.
TEST_F(Design, ReferencesToDestroyedObjectsAreSavedAsNone) {
  qnLib* lib = newLib("lib");
  qnDesign* d = newDesign(lib, "top");
  qnBlock* b = d->getTopBlock();
  auto* keep = static_cast<qnBitNet*>(qnScalarNet::create(b, nm("keep")));
  auto* gone = static_cast<qnBitNet*>(qnScalarNet::create(b, nm("gone")));
  auto* t = static_cast<qnBitTerm*>(qnScalarTerm::create(keep, nm("t")));
  auto* other = static_cast<qnBitTerm*>(qnScalarTerm::create(gone, nm("u")));
  qnRect* r = qnRect::create(b, 1, 1, qnBox(0, 0, 1, 1));
  // All the references under test are set to "gone" or to its terminal "u": three on the net, two
  // on the terminal and one on the shape. The single destroy below then leaves each of them
  // pointing at something that no longer exists.
  keep->setShieldNet1(gone);
  keep->setShieldNet2(gone);
  keep->setOriginal(gone);
  t->setSupplySensitivity(other);
  t->setGroundSensitivity(other);
  r->setShieldedNet1(gone);
  gone->destroy();  // and with it the terminal u
  d->save();
  d->purge();
  d = qnDesign::open(lib, nm("top"), nm("layout"), 'r');
  ASSERT_TRUE(d);
  auto* k = static_cast<qnBitNet*>(qnNet::find(d->getTopBlock(), nm("keep")));
  auto* back = static_cast<qnBitTerm*>(qnTerm::find(d->getTopBlock(), nm("t")));
  ASSERT_TRUE(k && back);
  EXPECT_EQ(k->getShieldNet1(), nullptr);
  EXPECT_EQ(k->getShieldNet2(), nullptr);
  EXPECT_EQ(k->getOriginal(), nullptr);
  EXPECT_EQ(back->getSupplySensitivity(), nullptr);
  EXPECT_EQ(back->getGroundSensitivity(), nullptr);
  qnIter<qnShape> shapes(d->getTopBlock()->getShapes());
  qnShape* s = shapes.getNext();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->getShieldedNet1(), nullptr);
}

// Routes, clusters and halos whose records do not fit together under a good
// checksum: each file is a design with one record taken from a twin design
// of the same ids. Each throws 2007 and leaves nothing open; the file itself
// loads.
TEST_F(Design, RoutesClustersAndHalosThatDoNotFitTogetherAreDamage) {
  qnLib* lib = newLib("lib");
  // The same objects in the same order; `twin` changes one thing, and the
  // id of the object whose record the twin gives comes back.
  using Build = std::function<qnUInt4(qnBlock*, bool twin)>;
  // Set by save() and read where the records are merged. The second save overwrites the value of
  // the first, which works because both builds create their objects in the same order and so get
  // the same ids.
  qnUInt4 takenId = 0;
  const auto save = [&](const char* cell, const Build& build, bool twin) {
    qnDesign* d = newDesign(lib, cell);
    takenId = build(d->getTopBlock(), twin);
    d->save();
    d->purge();
    return readFile(dir + "/lib/" + cell + "/layout/design.db");
  };
  const auto segment = [](qnBlock* b) {
    return qnPathSeg::create(b, 1, 0, qnPoint(0, 0), qnPoint(5, 0), qnSegStyle(2));
  };
  // A null figure gives the route an empty list, which the rows use for a route that must exist
  // without holding anything.
  const auto inRoute = [](qnRoute* r, qnFig* f) {
    qnRouteObjectArray objects;
    if (f) objects.append(f);
    r->setObjects(objects);
  };
  const auto inst = [](qnBlock* b) {
    return qnScalarInst::create(b, nm("lib"), nm("m"), nm("layout"), nm("i"), at(0, 0));
  };
  // Each build makes two valid designs, since the interface would not be asked for a broken one.
  // The fault appears when one record of the twin is put into the first design. For two routes, s
  // is in r1 in one design and in r2 in the other; with the twin's r2 it is in both.
  const struct {
    const char* what;
    Build build;
    const char* reason;
  } rows[] = {
      {"a route holds a rectangle",
       [&](qnBlock* b, bool twin) {
         qnFig* f = twin ? static_cast<qnFig*>(qnRect::create(b, 1, 0, qnBox(0, 0, 1, 1))) : segment(b);
         inRoute(qnRoute::create(b, nullptr, 0, qncNormalRouteStatus), twin ? nullptr : f);
         return f->getId();
       },
       "a route holds an object of another kind"},
      {"a segment in two routes",
       [&](qnBlock* b, bool twin) {
         qnPathSeg* s = segment(b);
         qnRoute* r1 = qnRoute::create(b, nullptr, 0, qncNormalRouteStatus);
         qnRoute* r2 = qnRoute::create(b, nullptr, 0, qncNormalRouteStatus);
         inRoute(twin ? r2 : r1, s);
         return r2->getId();
       },
       "an object is in two routes"},
      {"a cluster is its own ancestor",
       [&](qnBlock* b, bool twin) {
         // c1 holds c2 in the first design and c2 holds c1 in the twin. A cluster's record lists
         // what it holds, so the twin's c2 beside the first design's c1 closes the circle.
         qnCluster* c1 = qnCluster::create(b, "c1", qncNoneClusterType);
         qnCluster* c2 = qnCluster::create(b, "c2", qncNoneClusterType);
         if (twin)
           c1->addToCluster(c2);
         else
           c2->addToCluster(c1);
         return c2->getId();
       },
       "a cluster is its own ancestor"},
      {"an instance in two clusters",
       [&](qnBlock* b, bool twin) {
         qnInst* i = inst(b);
         qnCluster* c1 = qnCluster::create(b, "c1", qncNoneClusterType);
         qnCluster* c2 = qnCluster::create(b, "c2", qncNoneClusterType);
         i->addToCluster(twin ? c2 : c1);
         return c2->getId();
       },
       "an instance is in two clusters"},
      {"two area halos of an instance",
       [&](qnBlock* b, bool twin) {
         qnInst* i = inst(b);
         const qnIntRange masks(qncClosedRangeRangeType, 1, 2);
         // The two halos are made in opposite order in the twin. The second id is a layer range
         // halo in one design and an area halo in the other, so taking that record from the twin
         // leaves the instance with an area halo under both ids.
         qnBlockage* first =
             twin ? static_cast<qnBlockage*>(qnLayerRangeHalo::create(i, qncRoutingBlockageType, masks, 1, 1, 1, 1))
                  : qnAreaHalo::create(i, 1, 1, 1, 1);
         qnBlockage* second = twin ? static_cast<qnBlockage*>(qnAreaHalo::create(i, 1, 1, 1, 1))
                                   : qnLayerRangeHalo::create(i, qncRoutingBlockageType, masks, 1, 1, 1, 1);
         return first->getId() < second->getId() ? second->getId() : first->getId();
       },
       "an instance has two area halos"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    const std::string good = save("top", row.build, false);
    const std::string twin = save("twin", row.build, true);
    const std::string file = dir + "/lib/top/layout/design.db";
    const qnArchiveReader a(file, std::vector<unsigned char>(good.begin(), good.end()), qncDesignType);
    const qnArchiveReader b(file, std::vector<unsigned char>(twin.begin(), twin.end()), qncDesignType);
    qnArchiveWriter w;
    bool taken = false;
    for (const qnArchiveRecord& r : a.getRecords()) {
      const qnArchiveRecord* use = &r;
      // The record with the taken id is swapped for the twin's, type and payload together, and the
      // others are copied. The design's own record is passed over on both sides, even if its id
      // equals takenId.
      if (r.id == takenId && r.type != qncDesignType)
        for (const qnArchiveRecord& t : b.getRecords())
          if (t.id == r.id && t.type != qncDesignType) use = &t, taken = true;
      w.beginRecord(use->type, use->id);
      for (std::uint32_t k = 0; k < use->length; ++k) w.putU8(use->payload[k]);
      w.endRecord();
    }
    ASSERT_TRUE(taken);
    w.writeFile(file.c_str(), qncDesignType, 0);
    // Stays empty if the open doesn't throw, so the search for the reason then fails. Checking the
    // text as well as the number matters because qncFileDamaged is shared by many faults, and
    // another one could hide the check that is meant.
    std::string message;
    try {
      qnDesign::open(lib, nm("top"), nm("layout"), 'r');
    } catch (const qnDMError& e) {
      EXPECT_EQ(e.getMsgId(), qnUInt4(qncFileDamaged));
      message = str(e.getMsg());
    }
    EXPECT_NE(message.find(row.reason), std::string::npos) << message;
    EXPECT_EQ(qnDesign::getOpenDesigns().getCount(), 0u);
    EXPECT_EQ(qnTech::getOpenTechs().getCount(), 0u);
    // The untouched bytes go back to the same path and have to load, which shows that the swapped
    // record was the cause. The purge then leaves nothing open for the next row.
    writeFile(file, good);
    qnDesign* d = qnDesign::open(lib, nm("top"), nm("layout"), 'r');
    ASSERT_TRUE(d);
    d->purge();
  }
}

// Does for routes, rows, clusters, scan chains, halos and via variants what
// ReadOnlyRefusesEveryChange does for nets, terminals and shapes. The design of buildRoundTrip
// supplies the objects, since it already has one of each.
TEST_F(Design, ReadOnlyRefusesEveryRoutingAndPlacementChange) {
  buildRoundTrip();
  purgeAll();
  qnDesign* d = qnDesign::open(qnLib::findOrOpen(nm("lib")), nm("top"), nm("layout"), 'r');
  ASSERT_TRUE(d);
  qnBlock* b = d->getTopBlock();
  qnRoute* route = members(b->getRoutes())[0];
  qnGuide* guide = members(b->getGuides())[0];
  qnRow* row = qnRow::find(b, "ROW_1");
  qnCluster* cluster = qnCluster::find(b, "G");
  qnScanChain* chain = qnScanChain::find(b, "chain1");
  // Takes the floating set because fillPlacement gave it a member with both ends; the first
  // entries exist because the lists were filled there.
  qnScanChainSet* set = members(chain->getScanChainSets(qncFloatingScanChainSetType))[0];
  qnScanChainInst* member = members(set->getInstances())[0];
  qnInst* inst = qnInst::find(b, nm("i1"));
  qnAreaHalo* halo = qnAreaHalo::find(inst);
  ASSERT_TRUE(route && guide && row && cluster && chain && member && halo);
  const std::function<void()> changes[] = {
      [&] { qnRoute::create(b, nullptr, 0, qncNormalRouteStatus); },
      [&] { route->setObjects(qnRouteObjectArray()); },
      [&] { route->setRouteStatus(qncNormalRouteStatus); },
      [&] { route->setEndConn(nullptr); },
      [&] { qnGuide::create(b, qnPoint(0, 0), qnPoint(1, 1), 1, 1); },
      [&] { guide->setFollowLayers(false); },
      [&] { qnRow::create(b, qnSiteDef::find(d->getTech(), "core"), "new", qnPoint(0, 0), qncR0, 1, qncR0, 0); },
      [&] { row->move(at(1, 1)); },
      [&] { qnTrackPattern::create(b, true, 0, 1, 1); },
      [&] { qnGCellPattern::create(b, true, 0, 1, 1); },
      [&] { qnCluster::create(b, "new", qncNoneClusterType); },
      [&] { cluster->setClusterType(qncGuideClusterType); },
      [&] { cluster->addToCluster(qnCluster::find(b, "H")); },
      [&] {
        qnClusterBoundary::create(cluster, "b", pts({{0, 0}}), qnStringArray());
      },
      [&] { inst->addToCluster(qnCluster::find(b, "R")); },
      [&] { qnScanChain::create(b, "new", nullptr, nullptr, "", 0); },
      [&] { chain->setPartitionName("p"); },
      [&] { chain->setMaxBits(1); },
      [&] { chain->setStartObject(nullptr); },
      [&] { qnScanChainSet::create(chain, qncOrderedScanChainSetType); },
      [&] { qnScanChainInst::create(set, nullptr, nullptr); },
      [&] { member->setSeqBitLength(2); },
      [&] { qnAreaHalo::create(inst, 0, 0, 0, 0); },
      [&] { halo->setSoft(false); },
      [&] {
        qnLayerRangeHalo::create(inst, qncRoutingBlockageType, qnIntRange(qncClosedRangeRangeType, 1, 1), 0, 0, 0, 0);
      },
      [&] { qnStdViaVariant::create(d, "new", static_cast<qnStdViaDef*>(qnViaDef::find(d->getTech(), "V12")), {}); },
  };
  for (std::size_t k = 0; k < std::size(changes); ++k) {
    SCOPED_TRACE(k);
    // The arguments needn't make sense for a writable design: i1 already has an area halo, and
    // some calls pass null. The answer must still be the read-only one, so the mode has to be
    // checked before the arguments.
    EXPECT_EQ(thrown<qnDesignError>(changes[k]), qnUInt4(qncDesignReadOnly));
  }
  EXPECT_FALSE(d->isModified());
}
