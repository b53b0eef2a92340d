// Extension definitions ("app defs"): named, process-wide definitions of data
// that applications attach to objects, and the observers told about them.
// The layer creates none and fires none of these notifications; the classes
// are here for the code that watches them.
#pragma once

#include <cstddef>
#include <vector>

#include "qnBase/qnObject.h"
#include "qnBase/qnObserver.h"
#include "qnBase/qnString.h"
#include "qnBase/qnTypes.h"

namespace Quillon_4 {

class qnAppDef : public qnObject {
 public:
  const qnString& getName() const { return name; }
  void getName(qnString& out) const { out = name; }

 protected:
  qnAppDef(qnUInt4 type, const qnString& nameIn) : qnObject(type, nullptr), name(nameIn) {}

 private:
  qnString name;
};

// The kinds of extension definition, by the data they hold. Only their type
// and name exist here: no definition of these kinds is ever made.
#define QN_APP_DEF_PROXIES(X) \
  X(IntAppDefProxy)           \
  X(FloatAppDefProxy)         \
  X(StringAppDefProxy)        \
  X(IntraPointerAppDefProxy)  \
  X(InterPointerAppDefProxy)  \
  X(DataAppDefProxy)          \
  X(VarDataAppDefProxy)       \
  X(TimeAppDefProxy)          \
  X(DoubleAppDefProxy)        \
  X(VoidPointerAppDefProxy)   \
  X(BooleanAppDefProxy)

#define QN_DECLARE_APP_DEF_PROXY(Kind) \
  class qn##Kind : public qnAppDef {   \
   public:                             \
    QN_DUMP_ONLY_CLASS(Kind)           \
  };
QN_APP_DEF_PROXIES(QN_DECLARE_APP_DEF_PROXY)
#undef QN_DECLARE_APP_DEF_PROXY

// A definition of application objects, and the objects made from one; the
// layer makes neither, so databases answer empty collections of them.
class qnAppObjectDef : public qnObject {
 public:
  QN_DUMP_ONLY_CLASS(AppObjectDef)
  void getName(qnString& out) const { out = qnString(); }
};

class qnAppObject : public qnObject {
 public:
  QN_DUMP_ONLY_CLASS(AppObject)
  qnAppObjectDef* getAppObjectDef() const { return nullptr; }
};

template <>
class qnVersionedObserver<qnAppDef, 0u> : public qnObserverFamily<qnVersionedObserver<qnAppDef, 0u>> {
 public:
  explicit qnVersionedObserver(qnUInt4 priority = 0, bool enabled = true)
      : qnObserverFamily<qnVersionedObserver<qnAppDef, 0u>>(priority, enabled) {}
  virtual void onPreModify(qnObject*, qnAppDef*) {}
  virtual void onPostModify(qnObject*, qnAppDef*) {}
  // A definition of that name exists already with another type.
  virtual void onConflict(const qnString&, qnType) {}
};

// Decides whether a definition that conflicts with an existing one by name
// and type may be made anyway.
template <class T, unsigned V>
class qnConflictObserver;

template <>
class qnConflictObserver<qnAppDef, 0u> : public qnObserverFamily<qnConflictObserver<qnAppDef, 0u>> {
 public:
  explicit qnConflictObserver(qnUInt4 priority = 0, bool enabled = true)
      : qnObserverFamily<qnConflictObserver<qnAppDef, 0u>>(priority, enabled) {}
  // True accepts the conflicting definition.
  virtual bool onConflict(const qnString&, qnType) { return false; }
};

typedef qnVersionedObserver<qnAppDef, 0u> qnAppDefObserver;

// The observers of a definition's notifications, in notification order. A
// view of the observers registered at the time it is asked, not a copy.
class qnAppDefObserverCollection {
 public:
  explicit qnAppDefObserverCollection(const qnAppDef* defIn) : def(defIn) {}

  qnUInt4 getCount() const { return qnUInt4(registry().getObservers().size()); }
  bool isEmpty() const { return registry().getObservers().empty(); }
  bool includes(const qnBaseObserver* observer) const { return registry().isRegistered(observer); }
  const qnAppDef* getAppDef() const { return def; }

 private:
  friend class qnAppDefObserverIter;
  static const qnObserverRegistry& registry() { return qnAppDefObserver::getRegistry(); }

  const qnAppDef* def;
};

// Takes a snapshot of the observers when it starts (construction or reset)
// and yields those still registered. Copies keep their position.
class qnAppDefObserverIter {
 public:
  // Every observer of the family hears of every definition.
  explicit qnAppDefObserverIter(const qnAppDefObserverCollection&) { reset(); }

  qnAppDefObserver* getNext() {
    while (pos < snapshot.size()) {
      qnBaseObserver* o = snapshot[pos++];
      if (qnAppDefObserverCollection::registry().isRegistered(o)) return static_cast<qnAppDefObserver*>(o);
    }
    return nullptr;
  }
  void reset() {
    snapshot = qnAppDefObserverCollection::registry().getObservers();
    pos = 0;
  }

 private:
  std::vector<qnBaseObserver*> snapshot;
  std::size_t pos = 0;
};

}  // namespace Quillon_4
