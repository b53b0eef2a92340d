// The routing path: every element kind, traversal, the moving constructor and the dump.
#include <functional>
#include <vector>

#include "defiObjectTestSupport.hpp"
#include "defiPath.hpp"

using namespace LefDefParser;
using defTest::printed;

namespace {

class Path : public defTest::DefObjectTest {};

// Every getter's answer for the element under the cursor, empty answers left out; output
// arguments start as -7 and must stay so unless the getter writes them.
std::string answers(const defiPath& p) {
  std::string s;
  auto add = [&s](const std::string& part) { s += (s.empty() ? "" : " ") + part; };
  auto ints = [](std::initializer_list<int> v) {
    std::string t;
    for (int i : v) t += (t.empty() ? "" : ",") + std::to_string(i);
    return t;
  };
  if (p.getLayer()) add(std::string("layer=") + p.getLayer());
  if (p.getVia()) add(std::string("via=") + p.getVia());
  if (p.getShape()) add(std::string("shape=") + p.getShape());
  if (p.getTaperRule()) add(std::string("taperrule=") + p.getTaperRule());
  if (p.getTaper()) add("taper");
  // Getters answer null or 0 when the element is of another kind, so a real 0 would go unseen
  // here; the rows of everyKind() therefore use non-zero values.
  if (p.getWidth()) add("width=" + std::to_string(p.getWidth()));
  if (p.getStyle()) add("style=" + std::to_string(p.getStyle()));
  if (p.getMask()) add("mask=" + std::to_string(p.getMask()));
  if (p.getViaRotation()) add("rotation=" + std::to_string(p.getViaRotation()));
  if (p.getViaRotationStr()) add(std::string("rotation=") + p.getViaRotationStr());
  if (p.getViaTopMask() || p.getViaCutMask() || p.getViaBottomMask())
    add("viamask=" + ints({p.getViaTopMask(), p.getViaCutMask(), p.getViaBottomMask()}));
  int a = -7, b = -7, c = -7, d = -7;
  p.getPoint(&a, &b);
  if (a != -7 || b != -7) add("point=" + ints({a, b}));
  // The marks are set again before each getter, or values written by one would be taken for an
  // answer of the next.
  a = b = -7;
  p.getVirtualPoint(&a, &b);
  if (a != -7 || b != -7) add("virtual=" + ints({a, b}));
  a = b = -7;
  p.getFlushPoint(&a, &b, &c);
  if (a != -7 || b != -7 || c != -7) add("flush=" + ints({a, b, c}));
  a = b = c = -7;
  p.getViaData(&a, &b, &c, &d);
  if (a != -7 || b != -7 || c != -7 || d != -7) add("viadata=" + ints({a, b, c, d}));
  a = b = c = d = -7;
  p.getViaRect(&a, &b, &c, &d);
  if (a != -7 || b != -7 || c != -7 || d != -7) add("rect=" + ints({a, b, c, d}));
  return s;
}

// One element kind with what is expected of it: the call that appends it, the kind next() must
// return, the full text of answers() and its dump line.
struct Element {
  std::function<void(defiPath&)> append;
  int kind;
  const char* answers;
  const char* line;  // of the dump
};

// The row order is used throughout: it is the order of appending, of traversal and of the dump. A
// further kind needs a row here and a line for its getter in answers(), which otherwise cannot
// notice that getter answering for the wrong element.
const std::vector<Element>& everyKind() {
  static const std::vector<Element> rows = {
      {[](defiPath& p) { p.addLayer("m1"); }, defiPathKindLayer, "layer=m1", " layer m1\n"},
      {[](defiPath& p) { p.addVia("v12"); }, defiPathKindVia, "via=v12", " via v12\n"},
      {[](defiPath& p) { p.addViaRotation(6); }, defiPathKindViaRotation, "rotation=6 rotation=FS",
       " via rotation FS\n"},
      {[](defiPath& p) { p.addWidth(200); }, defiPathKindWidth, "width=200", " width 200\n"},
      {[](defiPath& p) { p.addPoint(1, -2); }, defiPathKindPoint, "point=1,-2", " point 1,-2\n"},
      {[](defiPath& p) { p.addFlushPoint(3, 4, 5); }, defiPathKindFlushPoint, "flush=3,4,5", " flushpoint 3,4,5\n"},
      {[](defiPath& p) { p.setTaper(); }, defiPathKindTaper, "taper", " taper \n"},
      {[](defiPath& p) { p.addShape("Stripe"); }, defiPathKindShape, "shape=Stripe", " shape Stripe\n"},
      {[](defiPath& p) { p.addStyle(3); }, defiPathKindStyle, "style=3", " style 3\n"},
      {[](defiPath& p) { p.addTaperRule("r1"); }, defiPathKindTaperRule, "taperrule=r1", " taperrule r1\n"},
      {[](defiPath& p) { p.addViaData(2, 3, 10, 20); }, defiPathKindViaData, "viadata=2,3,10,20",
       " DO 2 BY 3 STEP 10 20\n"},
      {[](defiPath& p) { p.addViaRect(-1, -2, 3, 4); }, defiPathKindRect, "rect=-1,-2,3,4", " rect -1,-2,3,4\n"},
      {[](defiPath& p) { p.addVirtualPoint(7, 8); }, defiPathKindVirtualPoint, "virtual=7,8", " virtualpoint 7,8\n"},
      {[](defiPath& p) { p.addMask(2); }, defiPathKindMask, "mask=2", " mask 2\n"},
      {[](defiPath& p) { p.addViaMask(213); }, defiPathKindViaMask, "viamask=2,1,3", " via mask 213\n"},
  };
  return rows;
}

TEST_F(Path, EveryKindAnswersOnlyItsOwnGetters) {
  defiPath p(&data());
  p.Init();
  for (const Element& e : everyKind()) e.append(p);
  // initTraverse() puts the cursor in front of the first element, so next() has to be called once
  // before a getter has anything to say.
  p.initTraverse();
  EXPECT_EQ(answers(p), "");  // before the first element
  for (const Element& e : everyKind()) {
    EXPECT_EQ(p.next(), e.kind) << e.answers;
    EXPECT_EQ(p.currentType(), e.kind);
    EXPECT_EQ(answers(p), e.answers);
  }
  EXPECT_EQ(p.next(), defiPathKindDone);
  EXPECT_EQ(answers(p), "");  // past the last element

  // Going backwards, the cursor starts behind the last element and prev() returns the same kinds
  // in reverse, with the same end value.
  p.initTraverseBackwards();
  for (auto e = everyKind().rbegin(); e != everyKind().rend(); ++e) EXPECT_EQ(p.prev(), e->kind);
  EXPECT_EQ(p.prev(), defiPathKindDone);

  std::string dump = "Path:\n";
  for (const Element& e : everyKind()) dump += e.line;
  EXPECT_EQ(printed(p), dump);
}

TEST_F(Path, MaskDigitsAndEmptyPaths) {
  // The mask is read as three decimal digits, top, cut and bottom; missing leading digits count as
  // 0. So 213 gives 2, 1 and 3, while 5 is a bottom mask alone and 30 a cut mask with bottom 0.
  const struct { int mask, top, cut, bottom; } masks[] = {{213, 2, 1, 3}, {5, 0, 0, 5}, {132, 1, 3, 2}, {30, 0, 3, 0}};
  defiPath p(&data());
  for (const auto& m : masks) {
    // Init() empties the path, so the single object can serve every row with its mask as the first
    // element.
    p.Init();
    p.addViaMask(m.mask);
    p.initTraverse();
    ASSERT_EQ(p.next(), defiPathKindViaMask);
    EXPECT_EQ(p.getViaTopMask(), m.top) << m.mask;
    EXPECT_EQ(p.getViaCutMask(), m.cut) << m.mask;
    EXPECT_EQ(p.getViaBottomMask(), m.bottom) << m.mask;
  }
  p.Init();
  p.initTraverse();
  EXPECT_EQ(p.next(), defiPathKindDone);
  defiPath neverInitialised(&data());
  // A path that never saw Init() behaves as an empty one, and its traversal ends at once.
  neverInitialised.initTraverse();
  EXPECT_EQ(neverInitialised.next(), defiPathKindDone);
  neverInitialised.addPoint(1, 1);  // appending works without Init as well
  neverInitialised.initTraverse();
  EXPECT_EQ(neverInitialised.next(), defiPathKindPoint);
  neverInitialised.Destroy();  // frees the storage; the path is empty and can be filled again
  neverInitialised.initTraverse();
  EXPECT_EQ(neverInitialised.next(), defiPathKindDone);
  neverInitialised.addVia("v");
  neverInitialised.initTraverse();
  EXPECT_EQ(neverInitialised.next(), defiPathKindVia);
  EXPECT_STREQ(neverInitialised.getVia(), "v");
}

TEST_F(Path, NamesFollowTheNameCase) {
  const struct {
    int caseSensitive;
    const char* layer;
    const char* via;
  } cases[] = {{1, "metal1", "via12_x"}, {0, "METAL1", "VIA12_X"}};
  for (const auto& c : cases) {
    // A path gets its case setting through the data passed on construction, so each row needs a
    // new path. The setting applies to layers, vias, shapes and taper rules alike.
    defiPath p(&data(c.caseSensitive));
    p.Init();
    p.addLayer("metal1");
    p.addVia("via12_x");
    p.addShape("stripe");
    p.addTaperRule("rule");
    p.initTraverse();
    p.next();
    EXPECT_STREQ(p.getLayer(), c.layer);
    p.next();
    EXPECT_STREQ(p.getVia(), c.via);
    p.next();
    EXPECT_STREQ(p.getShape(), c.caseSensitive ? "stripe" : "STRIPE");
    p.next();
    EXPECT_STREQ(p.getTaperRule(), c.caseSensitive ? "rule" : "RULE");
  }
}

TEST_F(Path, GrowthKeepsOrderAndTexts) {
  defiPath p(&data());
  p.Init();
  const int count = 5000;  // far past the first 16 slots and the first text buffer
  // Vias and points alternate, so names and coordinates are mixed while the storage grows, and an
  // error in either shows up as a wrong kind, name or coordinate.
  for (int i = 0; i < count; ++i) {
    if (i % 2)
      p.addVia(("via_with_a_long_name_" + std::to_string(i)).c_str());
    else
      p.addPoint(i, -i);
  }
  p.initTraverse();
  for (int i = 0; i < count; ++i) {
    int kind = p.next();
    if (i % 2) {
      // ASSERT stops at the first mismatch; with EXPECT one lost element could produce thousands
      // of failures.
      ASSERT_EQ(kind, defiPathKindVia);
      ASSERT_EQ(p.getVia(), "via_with_a_long_name_" + std::to_string(i));
    } else {
      int x = 0, y = 0;
      ASSERT_EQ(kind, defiPathKindPoint);
      p.getPoint(&x, &y);
      ASSERT_EQ(x, i);
      ASSERT_EQ(y, -i);
    }
  }
  EXPECT_EQ(p.next(), defiPathKindDone);
}

TEST_F(Path, MovingConstructorLeavesTheSourceEmpty) {
  defiPath source(&data());
  source.Init();
  source.addLayer("M1");
  source.addPoint(0, 0);
  source.addVia("V12");
  source.addPoint(0, 100);
  // The argument is a pointer to a path, not to the data, which selects the constructor that takes
  // the elements over. The source stays a valid, empty path.
  defiPath moved(&source);
  source.initTraverse();
  EXPECT_EQ(source.next(), defiPathKindDone);
  EXPECT_EQ(printed(source), "Path:\n");

  const int expected[] = {defiPathKindLayer, defiPathKindPoint, defiPathKindVia, defiPathKindPoint};
  moved.initTraverse();
  for (int kind : expected) EXPECT_EQ(moved.next(), kind);
  EXPECT_EQ(moved.next(), defiPathKindDone);
  // The loop has left the cursor at the end, so the traversal is started again to read a text.
  moved.initTraverse();
  moved.next();
  EXPECT_STREQ(moved.getLayer(), "M1");

  source.Init();  // usable again
  source.addWidth(5);
  source.initTraverse();
  EXPECT_EQ(source.next(), defiPathKindWidth);
  EXPECT_EQ(source.getWidth(), 5);
}

TEST_F(Path, ReverseOrder) {
  defiPath p(&data());
  p.Init();
  p.addLayer("M1");
  p.addPoint(1, 2);
  p.addVia("V1");
  // Whole elements change places, not the values inside them: the point still reads 1,2.
  p.reverseOrder();
  EXPECT_EQ(printed(p), "Path:\n via V1\n point 1,2\n layer M1\n");
}

}  // namespace
