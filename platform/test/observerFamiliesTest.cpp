// Observer families: the collection and iterator of an extension
// definition's observers, the conflict family, policy observers of both
// versions, and the registries of open designs and wafers that stay empty
// until those databases can be made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qnBase.h"
#include "qnDesign.h"
#include "qnWafer.h"

using namespace Quillon_4;

namespace {

// Observers join their family's list on construction and leave it on destruction, so these tests
// drive the lists through the lifetimes of local objects. A collection counts one family's
// observers and tests membership, while an iterator steps through a snapshot in notification order
// until it is reset. The later tests cover default callbacks, the empty design and wafer lists,
// and a purge report.
class TestAppDef : public qnAppDef {
 public:
  explicit TestAppDef(const char* name) : qnAppDef(qncIntAppDefProxyType, name) {}
};

class Watcher : public qnAppDefObserver {
 public:
  using qnAppDefObserver::qnAppDefObserver;
};

class Acceptor : public qnConflictObserver<qnAppDef, 0u> {
 public:
  bool onConflict(const qnString&, qnType) override { return true; }
};

// Continues from wherever the iterator stands and uses it up, so seeing the full order takes a
// fresh or reset iterator.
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

  // Lower numbers are notified first and equal ones keep construction order, so 7, 1, 1 comes out
  // as early, alsoEarly, late.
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
  EXPECT_EQ(it.getNext(), &early);
  qnAppDefObserverIter copied(it);
  // The copy starts where the original stood, after early, and its step does not move the
  // original, whose next walk still begins with alsoEarly.
  EXPECT_EQ(copied.getNext(), &alsoEarly);
  {
    Watcher added(0);  // after the snapshot: not seen until reset
    EXPECT_EQ(walk(it), (std::vector<qnBaseObserver*>{&alsoEarly, &late}));
    it.reset();
    EXPECT_EQ(it.getNext(), &added);
  }
  EXPECT_EQ(walk(it), (std::vector<qnBaseObserver*>{&early, &alsoEarly, &late}));
  EXPECT_EQ(coll.getCount(), 3u);
}

TEST(AppDefObservers, UnregisteredObserversAreSkippedAndDefaultsDoNothing) {
  TestAppDef def("d");
  auto* gone = new Watcher(2);
  Watcher stays(3);
  // The collection is a temporary that ends with this statement, yet the iterator stays usable.
  // Parentheses instead of braces would declare a function here.
  qnAppDefObserverIter it{qnAppDefObserverCollection(&def)};
  delete gone;
  EXPECT_EQ(walk(it), (std::vector<qnBaseObserver*>{&stays}));

  qnConflictObserver<qnAppDef, 0u> plain;
  EXPECT_FALSE(plain.onConflict("d", qnType(qncIntAppDefProxyType)));
  stays.onPreModify(nullptr, &def);
  stays.onConflict("d", qnType(qncIntAppDefProxyType));
}

TEST(OpenDatabaseRegistries, DesignsAndWafersCannotBeOpenYet) {
  EXPECT_TRUE(qnDesign::getOpenDesigns().isEmpty());
  EXPECT_TRUE(qnWafer::getOpenWafers().isEmpty());
  qnIter<qnDesign> designs(qnDesign::getOpenDesigns());
  EXPECT_EQ(designs.getNext(), nullptr);
}

namespace {

// Hears of purges through both versions of the policy family.
class BothVersions : public qnPolicyViolationObserver<0u>, public qnPolicyViolationObserver<1u> {
 public:
  // This one function overrides the callback of both bases, so a delivery through each version
  // would leave two entries.
  void onPurgeInNotify(const qnBaseObserver*, const char* name, const qnObject*) override { heard.push_back(name); }
  std::vector<std::string> heard;
};

class OldVersion : public qnPolicyViolationObserver<0u> {
 public:
  void onPurgeInNotify(const qnBaseObserver*, const char* name, const qnObject*) override { heard.push_back(name); }
  std::vector<std::string> heard;
};

}  // namespace

TEST(PolicyObservers, AnObserverOfBothVersionsHearsOfAPurgeOnce) {
  BothVersions both;
  OldVersion old;
  // The observers hear of the purge although the call throws, and a null observer reaches them as
  // an empty name.
  EXPECT_THROW(qnObserverRegistry::reportPurgeInNotify(nullptr), qnError);
  EXPECT_EQ(both.heard, std::vector<std::string>{""});
  EXPECT_EQ(old.heard, std::vector<std::string>{""});
}
