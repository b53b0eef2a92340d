// The object core on a small test database: ids, tombstones, iteration while
// changing, weak references, type names, observers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qnBase.h"

using namespace Quillon_4;

namespace {

// A database with one ordered member list, like a block's nets.
class TestDb : public qnDatabase {
 public:
  TestDb() : qnDatabase(qncDesignType) {}
  // Holds plain pointers in creation order; the objects belong to the database through adopt, and
  // onDestroy takes them out of this list.
  qnObjectList members;
  bool readOnly = false;
  // Once readOnly is set, destroying a member throws and leaves it valid, as the test on read-only
  // databases shows.
  void checkWritable() const override {
    if (readOnly) throw qnDesignError(qncDesignReadOnly, "lib", "cell", "view");
  }
};

class TestObj : public qnObject {
 public:
  // The constructor is protected, so the object is made with new in here, where make_unique could
  // not reach it. adopt takes ownership and returns the pointer that goes into the member list.
  static TestObj* create(TestDb* db, const char* name) {
    TestObj* o = db->adopt(std::unique_ptr<TestObj>(new TestObj(db, name)));
    db->members.append(o);
    return o;
  }
  const qnString& getName() const { return name; }
  TestObj* child = nullptr;  // owned: destroyed with this object

 protected:
  TestObj(TestDb* db, const char* nameIn) : qnObject(qncScalarNetType, db), name(nameIn) {}
  // Leaves the list first, then destroys the child, which runs this same method for it, and calls
  // the base last. The cast holds because the constructor takes nothing but a TestDb.
  void onDestroy() override {
    static_cast<TestDb*>(getOwnerDatabase())->members.remove(this);
    if (child) child->destroy();
    qnObject::onDestroy();
  }

 private:
  qnString name;
};

std::vector<std::string> names(const qnObjectList& list) {
  std::vector<std::string> out;
  qnIter<TestObj> it(&list);
  while (TestObj* o = it.getNext()) out.push_back(static_cast<const char*>(o->getName()));
  return out;
}

}  // namespace

TEST(ObjectCore, IdsAreUniqueAndDatabasesAreTheirOwn) {
  TestDb db;
  TestObj* a = TestObj::create(&db, "a");
  TestObj* b = TestObj::create(&db, "b");
  EXPECT_EQ(a->getId(), 1u);
  EXPECT_EQ(b->getId(), 2u);
  EXPECT_EQ(a->getDatabase(), &db);
  EXPECT_EQ(db.getDatabase(), &db);
  EXPECT_EQ(db.getObject(2), b);
  EXPECT_EQ(a->getType(), qncScalarNetType);
  EXPECT_FALSE(a->isTech());
  b->destroy();
  TestObj* c = TestObj::create(&db, "c");
  EXPECT_EQ(c->getId(), 3u);  // never reused
  // Loading keeps saved ids and new ones continue above the largest.
  TestDb loaded;
  class Loaded : public qnObject {
   public:
    explicit Loaded(qnDatabase* d) : qnObject(qncScalarNetType, d) {}
  };
  // Id 7 is taken once and refused the second time; the next plain adopt gives 8, one above the
  // largest.
  loaded.adoptWithId(std::make_unique<Loaded>(&loaded), 7);
  EXPECT_THROW(loaded.adoptWithId(std::make_unique<Loaded>(&loaded), 7), qnError);
  EXPECT_EQ(loaded.adopt(std::make_unique<Loaded>(&loaded))->getId(), 8u);
}

TEST(ObjectCore, SerialsFindOpenDatabasesOnlyWhileTheyLive) {
  // Databases whose serials share their low bits, found in turn and gone in
  // turn: a serial never finds another database, nor one that went.
  std::vector<std::unique_ptr<TestDb>> dbs;
  for (int i = 0; i < 40; ++i) dbs.push_back(std::make_unique<TestDb>());
  for (const auto& db : dbs) EXPECT_EQ(qnDatabase::findBySerial(db->getSerial()), db.get());
  // Only even positions are dropped, so dbs[i + 1] is still open at each check; 40 entries keep
  // that index at 39 or less.
  for (std::size_t i = 0; i < dbs.size(); i += 2) {
    const qnUInt8 serial = dbs[i]->getSerial();
    dbs[i].reset();
    EXPECT_EQ(qnDatabase::findBySerial(serial), nullptr);
    EXPECT_EQ(qnDatabase::findBySerial(dbs[i + 1]->getSerial()), dbs[i + 1].get());
  }
  EXPECT_EQ(qnDatabase::findBySerial(0), nullptr);
}

TEST(ObjectCore, TombstonesAreInvalidAndSkippedByRunningIterators) {
  TestDb db;
  TestObj* a = TestObj::create(&db, "a");
  TestObj* b = TestObj::create(&db, "b");
  TestObj* c = TestObj::create(&db, "c");
  // Makes c depend on a, so that one destroy kills two members of the running iterator's snapshot.
  a->child = c;
  qnIter<TestObj> running(qnCollection<TestObj>(&db.members));
  EXPECT_EQ(running.getNext(), a);
  // The flag is brought to a known clear state after the creations, so that isModified below can
  // be put down to the destroy.
  db.setModified();
  db.clearModified();
  a->destroy();  // takes c with it
  EXPECT_FALSE(a->isValid());
  EXPECT_FALSE(c->isValid());
  EXPECT_TRUE(db.isModified());
  EXPECT_EQ(running.getNext(), b);
  EXPECT_EQ(running.getNext(), nullptr);  // c was in the snapshot but is dead
  a->destroy();                           // a tombstone's destroy does nothing
  // Three objects were made and two are dead, which leaves 1; the count skips tombstones, while
  // getObject still finds them by id.
  EXPECT_EQ(db.getNumObjects(), 1u);
  EXPECT_EQ(db.getObject(a->getId()), a);  // memory stays until unload
  qnCollection<TestObj> all(&db.members);
  EXPECT_EQ(all.getCount(), 1u);
  EXPECT_FALSE(all.includes(a));
  std::vector<qnObject*> live;
  db.forEachObject([&](qnObject* o) { live.push_back(o); });
  EXPECT_EQ(live, std::vector<qnObject*>{b});
}

TEST(ObjectCore, DestroyAndCreateDuringIterationIsSafe) {
  TestDb db;
  for (const char* n : {"n1", "n2", "n3", "n4"}) TestObj::create(&db, n);
  qnIter<TestObj> it(&db.members);
  std::vector<std::string> seen;
  while (TestObj* o = it.getNext()) {
    seen.push_back(static_cast<const char*>(o->getName()));
    if (o->getName() == "n1") TestObj::create(&db, "new");                          // appears after reset only
    // n1 has left the list by now, so the list is n2, n3, n4, new and index 1 is n3.
    if (o->getName() == "n2") static_cast<TestObj*>(db.members.get(1))->destroy();  // n3
    o->destroy();                                                                   // the current member
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"n1", "n2", "n4"}));  // n3 died before its turn
  it.reset();
  EXPECT_EQ(names(db.members), std::vector<std::string>{"new"});
  qnIter<TestObj> copy = it;  // iterators are copyable and independent
  EXPECT_EQ(copy.getNext()->getName(), "new");
  EXPECT_EQ(it.getNext()->getName(), "new");
}

TEST(ObjectCore, ReadOnlyDatabaseRefusesDestroy) {
  TestDb db;
  TestObj* a = TestObj::create(&db, "a");
  db.readOnly = true;
  EXPECT_THROW(a->destroy(), qnDesignError);
  EXPECT_TRUE(a->isValid());
}

namespace {
// The databases a finder looks in: every test database that is open.
std::vector<TestDb*> searched;
// Looks through live members only, as qnIter skips tombstones; this is what lets a remade object
// win over a dead one of the same name. The searched databases are plain pointers, so each must be
// taken out before it is deleted.
qnObject* findByName(const qnWeakRefBase& ref, const qnObject*) {
  for (TestDb* db : searched) {
    qnIter<TestObj> it(&db->members);
    while (TestObj* o = it.getNext())
      if (o->getName() == ref.getName()) return o;
  }
  return nullptr;
}
}  // namespace

TEST(ObjectCore, WeakReferencesFollowPurgeAndReopen) {
  auto db = std::make_unique<TestDb>();
  TestObj* a = TestObj::create(db.get(), "viaA");
  TestObj* b = TestObj::create(db.get(), "viaB");
  qnWeakRef<TestObj> refA(a, "viaA"), refB(b, "viaB");
  EXPECT_EQ(refA.resolve(), a);
  EXPECT_TRUE(refA == qnWeakRef<TestObj>(a, "viaA"));
  EXPECT_FALSE(refA == refB);
  b->destroy();
  EXPECT_EQ(refB.resolve(), b);  // the tombstone while its database is open
  EXPECT_FALSE(refB.resolve()->isValid());
  EXPECT_EQ(refB.resolveLive(), nullptr);
  // Made again under its name: a live object comes before the tombstone.
  qnWeakRefBase::setFinder(qncScalarNetType, &findByName);
  searched.push_back(db.get());
  TestObj* b2 = TestObj::create(db.get(), "viaB");
  EXPECT_EQ(refB.resolve(), b2);
  // Emptied before the reset, or the finder would walk a deleted database when refA is resolved.
  searched.clear();
  db.reset();                          // purge: the objects are gone
  EXPECT_EQ(refA.resolve(), nullptr);  // nothing of that name is open
  auto reopened = std::make_unique<TestDb>();
  searched.push_back(reopened.get());
  TestObj* again = TestObj::create(reopened.get(), "viaA");
  EXPECT_EQ(refA.resolve(), again);
  EXPECT_EQ(refB.resolve(), nullptr);
  // A reference read from a file binds the same way.
  EXPECT_EQ(qnWeakRef<TestObj>(qncScalarNetType, "", "viaA").resolve(), again);
  searched.clear();
  // The finder is set for the type and not for one test, so it is taken out again; a reference
  // with only a name then resolves to null.
  qnWeakRefBase::setFinder(qncScalarNetType, nullptr);
  EXPECT_EQ(qnWeakRef<TestObj>(qncScalarNetType, "", "viaA").resolve(), nullptr);
  EXPECT_TRUE(qnWeakRef<TestObj>().isNull());
}

TEST(ObjectCore, TypeNamesFromTheTable) {
  struct Case {
    qnUInt4 number;
    const char* name;
  } cases[] = {{1, "qncSessionType"},         {175, "qncHierPropType"},        {170, "qncStringPropType"},
               {181, "qncPhysicalLayerType"}, {213, "qncLayerConstraintType"}, {219, "qncIntValueType"},
               {48, "qncCMapType"},           {286, "qncHierGroupDefType"},    {0, "qncUnknownType"},
               {92, "qncUnknownType"},        {141, "qncUnknownType"},         {287, "qncUnknownType"},
               {100000, "qncUnknownType"}};
  for (const Case& c : cases) EXPECT_EQ(qnType(c.number).getName(), c.name) << c.number;
  int known = 0;
  // Counts the known numbers from 0 to 300, so adding or removing a type in that range changes the
  // total and the number below must follow.
  for (qnUInt4 n = 0; n <= 300; ++n) known += qnType(n).isKnown();
  EXPECT_EQ(known, 277);
  EXPECT_EQ(qncDesignType, 4u);
  EXPECT_EQ(qncInstHeaderType, 72u);
  EXPECT_EQ(qncCustomViaHeaderType, 46u);
}

namespace {
// Declared but not defined: it serves only as the template argument that sets this family apart,
// with its own registry.
struct TestFamily;
class TestObserver : public qnObserverFamily<TestFamily> {
 public:
  TestObserver(qnUInt4 priority, std::vector<int>* log, int tag, bool enabled = true)
      : qnObserverFamily<TestFamily>(priority, enabled), log(log), tag(tag) {}
  // The tag is logged before the throw, so an observer that fails still appears in the log.
  void onEvent() {
    log->push_back(tag);
    if (tag == 3) throw qnError(qncInvalidArgument, "observer");
  }
  std::vector<int>* log;
  int tag;
};
int reported = 0;
}  // namespace

TEST(Observers, PriorityThenRegistrationOrderAndFailuresAreContained) {
  std::vector<int> log;
  TestObserver o1(5, &log, 1), o2(1, &log, 2), o3(5, &log, 3), o4(1, &log, 4), off(0, &log, 9, false);
  qnObserverRegistry::setExceptionReporter([](const qnBaseObserver*, const char*, const qnObject*) { ++reported; });
  auto& reg = qnObserverFamily<TestFamily>::getRegistry();
  reg.notify<TestObserver>("onEvent", nullptr, [](TestObserver* o) { o->onEvent(); });
  // Lower priority numbers run first and equal ones in order of construction: 2 and 4 at priority
  // 1, then 1 and 3 at priority 5. The disabled observer at 0 is not called, and 3 throws, which
  // gives the one report.
  EXPECT_EQ(log, (std::vector<int>{2, 4, 1, 3}));
  EXPECT_EQ(reported, 1);
  {
    TestObserver late(0, &log, 5);
    // Disabled observers stay in the registry, so off is still first; late has the same priority 0
    // and comes after it. When the block ends, the destruction of late takes it out and five are
    // left.
    EXPECT_EQ(reg.getObservers().front(), &off);
    EXPECT_EQ(reg.getObservers()[1], &late);
  }
  EXPECT_EQ(reg.getObservers().size(), 5u);
  qnObserverRegistry::setExceptionReporter(nullptr);
}

namespace {
class RecordingPolicy : public qnPolicyViolationObserver<0u> {
 public:
  void onException(const qnBaseObserver* o, const char* name, const qnObject*) override {
    exceptions.push_back(std::string(name));
    from = o;
  }
  void onPurgeInNotify(const qnBaseObserver*, const char* name, const qnObject* db) override {
    purges.push_back(std::string(name));
    purged = db;
    // The bare throw raises the exception now being handled, so its message can be read; with none
    // being handled it would end the program.
    try {
      throw;  // called while the refusal is handled
    } catch (const qnException& e) {
      refusal = static_cast<const char*>(e.getMsg());
    }
  }
  std::vector<std::string> exceptions, purges;
  std::string refusal;
  const qnBaseObserver* from = nullptr;
  const qnObject* purged = nullptr;
};
}  // namespace

TEST(Observers, PolicyObserversHearOfExceptionsAndPurgesInNotifications) {
  RecordingPolicy policy;
  std::vector<int> log;
  TestObserver thrower(1, &log, 3);
  TestDb db;
  EXPECT_FALSE(qnObserverRegistry::isNotifying());
  // The purge report throws to its caller and is caught in the lambda, so the notification goes
  // on. The exception from onEvent leaves the lambda and is contained by the registry, which tells
  // the policy observer.
  qnObserverFamily<TestFamily>::getRegistry().notify<TestObserver>("onEvent", &db, [&](TestObserver* o) {
    EXPECT_TRUE(qnObserverRegistry::isNotifying());
    try {
      qnObserverRegistry::reportPurgeInNotify(&db);
      ADD_FAILURE() << "the purge was not refused";
    } catch (const qnError& e) {
      EXPECT_EQ(e.getMsgId(), 133u);
    }
    o->onEvent();  // throws
  });
  EXPECT_FALSE(qnObserverRegistry::isNotifying());
  EXPECT_EQ(policy.exceptions, std::vector<std::string>{"onEvent"});
  EXPECT_EQ(policy.from, &thrower);
  EXPECT_EQ(policy.purges, std::vector<std::string>{"onEvent"});
  EXPECT_EQ(policy.purged, &db);
  EXPECT_EQ(policy.refusal, "A database cannot be purged inside a notification.");
}

TEST(ObjectCore, MemberListsStayExactThroughRemovalPatterns) {
  TestDb db;
  std::vector<TestObj*> objs;
  for (int i = 0; i < 100; ++i) objs.push_back(TestObj::create(&db, "o"));
  qnObjectList list;
  // Remove from the front, the back and the middle, with and without a
  // running iterator, appending in between.
  for (int round = 0; round < 3; ++round) {
    for (TestObj* o : objs) list.append(o);
    qnIter<TestObj> holder(&list);  // shares the storage in round 1
    // In rounds 0 and 2 the iterator is replaced by an empty one, so it no longer holds the
    // storage; in round 1 it stays alive through the removals.
    if (round != 1) holder = qnIter<TestObj>();
    // Taking 0 to 49 from the front and 99 down to 75 from the back leaves 50 to 74, which is 25
    // members with objs[50] first.
    for (int i = 0; i < 50; ++i) ASSERT_TRUE(list.remove(objs[std::size_t(i)]));
    for (int i = 99; i >= 75; --i) ASSERT_TRUE(list.remove(objs[std::size_t(i)]));
    EXPECT_EQ(list.getCount(), 25u);
    EXPECT_EQ(list.get(0), objs[50]);
    EXPECT_EQ(list.get(24), objs[74]);
    EXPECT_FALSE(list.includes(objs[10]));
    EXPECT_FALSE(list.remove(objs[10]));
    list.append(objs[0]);
    EXPECT_EQ(list.get(25), objs[0]);
    for (int i = 50; i < 75; ++i) ASSERT_TRUE(list.remove(objs[std::size_t(i)]));
    ASSERT_TRUE(list.remove(objs[0]));
    EXPECT_TRUE(list.isEmpty());
    list.append(objs[5]);  // a list emptied by removals takes new members
    EXPECT_EQ(list.getCount(), 1u);
    // Leaves the list empty again, which the counts of the next round rely on.
    EXPECT_TRUE(list.remove(objs[5]));
  }
}

TEST(ObjectCore, DestroyingEveryMemberWhileWalkingStaysLinear) {
  TestDb db;
  const int n = 200000;
  for (int i = 0; i < n; ++i) TestObj::create(&db, "m");
  qnIter<TestObj> it(&db.members);
  int seen = 0;
  // Quadratic removal or copying would take minutes here.
  while (TestObj* o = it.getNext()) {
    o->destroy();
    ++seen;
  }
  // Every member is still handed out, as each is destroyed only after its turn has come.
  EXPECT_EQ(seen, n);
  EXPECT_TRUE(db.members.isEmpty());
  EXPECT_EQ(db.getNumObjects(), 0u);
}
