// Extension-definition observers: the collection and iterator of a
// definition's observers, the conflict family, and the registries of open
// designs and wafers that stay empty until those databases can be made.
#include <gtest/gtest.h>

#include <vector>

#include "qnBase.h"
#include "qnDesign.h"
#include "qnWafer.h"

using namespace Quillon_4;

namespace {

class TestAppDef : public qnAppDef {
 public:
  explicit TestAppDef(const char* name) : qnAppDef(qncIntAppDefProxyType, name) {}
};

class Watcher : public qnAppDefObserver {
 public:
  using qnAppDefObserver::qnAppDefObserver;
};

// Differs from the plain conflict observer in its answer: that one returns false by default, this
// one true.
class Acceptor : public qnConflictObserver<qnAppDef, 0u> {
 public:
  bool onConflict(const qnString&, qnType) override { return true; }
};

// Starts wherever the iterator stands and uses it up. Callers that want the whole list must reset
// it first.
std::vector<qnBaseObserver*> walk(qnAppDefObserverIter& it) {
  std::vector<qnBaseObserver*> seen;
  while (qnAppDefObserver* o = it.getNext()) seen.push_back(o);
  return seen;
}

}  // namespace

TEST(AppDefObservers, CollectionAndIteratorFollowNotificationOrder) {
  TestAppDef def("myDef");
  EXPECT_EQ(def.getName(), "myDef");
  EXPECT_EQ(def.getDatabase(), nullptr);

  // The lower number is notified first and equal numbers keep their order of creation: early,
  // alsoEarly, late, although late was made first.
  Watcher late(7), early(1), alsoEarly(1, false);
  Acceptor acceptor;
  qnAppDefObserverCollection coll(&def);
  EXPECT_EQ(coll.getCount(), 3u);
  EXPECT_FALSE(coll.isEmpty());
  EXPECT_TRUE(coll.includes(&alsoEarly));
  EXPECT_FALSE(coll.includes(&acceptor));  // another family

  qnAppDefObserverCollection copy(coll), assigned(nullptr);
  assigned = copy;
  EXPECT_EQ(assigned.getAppDef(), &def);
  EXPECT_EQ(assigned.getCount(), 3u);

  qnAppDefObserverIter it(coll);
  std::vector<qnBaseObserver*> order{&early, &alsoEarly, &late};
  EXPECT_EQ(walk(it), order);

  it.reset();
  // Taking one element before copying shows that the copy carries the position along, while each
  // iterator then advances by itself: the copy's step to alsoEarly does not move the original.
  EXPECT_EQ(it.getNext(), &early);
  qnAppDefObserverIter copied(it);
  EXPECT_EQ(copied.getNext(), &alsoEarly);
  {
    Watcher added(0);  // after the snapshot: not seen until reset
    EXPECT_EQ(walk(it), (std::vector<qnBaseObserver*>{&alsoEarly, &late}));
    it.reset();
    EXPECT_EQ(it.getNext(), &added);
  }
  // The observer with number 0 was already taken above and is destroyed by now, so the walk goes
  // on with early.
  EXPECT_EQ(walk(it), (std::vector<qnBaseObserver*>{&early, &alsoEarly, &late}));
  EXPECT_EQ(coll.getCount(), 3u);
}

TEST(AppDefObservers, UnregisteredObserversAreSkippedAndDefaultsDoNothing) {
  TestAppDef def("d");
  // On the heap so that it can be deleted while the iterator is in use. Its number 2 would put it
  // ahead of the observer that stays.
  auto* gone = new Watcher(2);
  Watcher stays(3);
  // The collection is a temporary that ends with this statement, so the iterator has to work
  // without it.
  qnAppDefObserverIter it{qnAppDefObserverCollection(&def)};
  delete gone;
  EXPECT_EQ(walk(it), (std::vector<qnBaseObserver*>{&stays}));

  qnConflictObserver<qnAppDef, 0u> plain;
  EXPECT_FALSE(plain.onConflict("d", qnType(qncIntAppDefProxyType)));
  // These calls have nothing to compare; the test is that the defaults return, even with a null
  // object.
  stays.onPreModify(nullptr, &def);
  stays.onConflict("d", qnType(qncIntAppDefProxyType));
}

TEST(OpenDatabaseRegistries, DesignsAndWafersCannotBeOpenYet) {
  EXPECT_TRUE(qnDesign::getOpenDesigns().isEmpty());
  EXPECT_TRUE(qnWafer::getOpenWafers().isEmpty());
  qnIter<qnDesign> designs(qnDesign::getOpenDesigns());
  EXPECT_EQ(designs.getNext(), nullptr);
}
