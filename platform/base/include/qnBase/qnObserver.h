// Observers. Constructing an observer registers it with the registry of its
// family, destroying it unregisters it. Notification order: non-decreasing
// priority, then registration order. An exception thrown by an observer is
// caught, reported to the exception reporter, and the notification goes on.
#pragma once

#include <vector>

#include "qnBase/qnDefs.h"

namespace Quillon_4 {

class qnBaseObserver;
class qnObject;

class qnObserverRegistry {
 public:
  qnObserverRegistry() = default;
  qnObserverRegistry(const qnObserverRegistry&) = delete;
  qnObserverRegistry& operator=(const qnObserverRegistry&) = delete;

  // The registered observers in notification order (enabled or not).
  const std::vector<qnBaseObserver*>& getObservers() const { return observers; }
  bool isRegistered(const qnBaseObserver* observer) const;

  // Calls f(observer) for every enabled observer registered when the
  // notification starts and still registered when its turn comes.
  // notificationName is what an exception report names.
  template <class Observer, class F>
  void notify(const char* notificationName, const qnObject* object, F f) const {
    std::vector<qnBaseObserver*> snapshot = observers;
    for (qnBaseObserver* o : snapshot) {
      if (!isRegistered(o) || !isEnabled(o)) continue;
      Active active(o, notificationName, object);
      try {
        f(static_cast<Observer*>(o));
      } catch (...) {
        reportException(o, notificationName, object);
      }
    }
  }

  // Whether an observer is being notified right now (a database must not be
  // purged then: the caller refuses the purge with reportPurgeInNotify).
  static bool isNotifying();
  // Refuses the purge: throws qnError 133. The policy-violation observers'
  // onPurgeInNotify, with the observer being notified and its notification,
  // are called while that exception is handled, so they may rethrow it to
  // read its text.
  [[noreturn]] static void reportPurgeInNotify(const qnObject* database);

  // An extra receiver of exceptions thrown by observers, called after the
  // policy-violation observers' onException.
  typedef void (*ExceptionReporter)(const qnBaseObserver* observer, const char* notificationName,
                                    const qnObject* object);
  static void setExceptionReporter(ExceptionReporter reporter);

 private:
  friend class qnBaseObserver;
  void add(qnBaseObserver* observer);
  void remove(qnBaseObserver* observer);
  static bool isEnabled(const qnBaseObserver* observer);
  static void reportException(const qnBaseObserver* observer, const char* notificationName, const qnObject* object);

  // The observer being notified, kept on a stack for nested notifications.
  struct Active {
    Active(const qnBaseObserver* observer, const char* name, const qnObject* object);
    ~Active();
    Active(const Active&) = delete;
    Active& operator=(const Active&) = delete;
  };

  std::vector<qnBaseObserver*> observers;
};

class qnBaseObserver {
 public:
  virtual ~qnBaseObserver();
  qnBaseObserver(const qnBaseObserver&) = delete;
  qnBaseObserver& operator=(const qnBaseObserver&) = delete;

  qnUInt4 getPriority() const { return priority; }
  bool isEnabled() const { return enabled; }
  void enable() { enabled = true; }
  void disable() { enabled = false; }

 protected:
  qnBaseObserver(qnObserverRegistry& registry, qnUInt4 priority, bool enabled = true);

 private:
  qnObserverRegistry& registry;
  qnUInt4 priority;
  bool enabled;
};

// The observer family of a class T at interface version V. Each library
// specialises it for its own classes with their notifications; every family
// has its own registry.
template <class T, unsigned V>
class qnVersionedObserver;

// Shared base of a family: the registry and the registration.
template <class Family>
class qnObserverFamily : public qnBaseObserver {
 public:
  static qnObserverRegistry& getRegistry() {
    static qnObserverRegistry* registry = new qnObserverRegistry();  // outlives static observers
    return *registry;
  }

 protected:
  explicit qnObserverFamily(qnUInt4 priority, bool enabled = true) : qnBaseObserver(getRegistry(), priority, enabled) {}
};

// Told about misuse of notifications: an observer that threw, a change made
// during undo, a purge from inside a notification.
template <unsigned V>
class qnPolicyViolationObserver;

template <>
class qnPolicyViolationObserver<0u> : public qnObserverFamily<qnPolicyViolationObserver<0u>> {
 public:
  explicit qnPolicyViolationObserver(qnUInt4 priority = 0, bool enabled = true)
      : qnObserverFamily<qnPolicyViolationObserver<0u>>(priority, enabled) {}
  virtual void onModifyInUndo(const qnBaseObserver*, const char*, const qnObject*) {}
  virtual void onException(const qnBaseObserver*, const char*, const qnObject*) {}
  virtual void onPurgeInNotify(const qnBaseObserver*, const char*, const qnObject*) {}
};

template <>
class qnPolicyViolationObserver<1u> : public qnObserverFamily<qnPolicyViolationObserver<1u>> {
 public:
  explicit qnPolicyViolationObserver(qnUInt4 priority = 0, bool enabled = true)
      : qnObserverFamily<qnPolicyViolationObserver<1u>>(priority, enabled) {}
  virtual void onPurgeInNotify(const qnBaseObserver*, const char*, const qnObject*) {}
};

}  // namespace Quillon_4
