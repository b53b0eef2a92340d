/*
 * Keeps observers in priority order and tracks which notifications are running. A notification
 * holds an Active object while it calls an observer, which puts an entry on a stack; isNotifying
 * and the purge report read that stack. Violations and exceptions go to the policy observers,
 * whose own exceptions are dropped.
 */
#include "qnBase/qnObserver.h"

#include <algorithm>

#include "qnBase/qnException.h"

namespace Quillon_4 {

namespace {

qnObserverRegistry::ExceptionReporter exceptionReporter = nullptr;

struct ActiveEntry {
  // The entry keeps bare pointers, so the observer, name and object must last as long as the
  // Active that pushed them.
  const qnBaseObserver* observer;
  const char* name;
  const qnObject* object;
};
std::vector<ActiveEntry>& activeStack() {
  static auto* stack = new std::vector<ActiveEntry>();
  return *stack;
}

// Calls f on each enabled policy-violation observer of one family; what they
// throw is dropped, since there is nobody left to tell.
template <class Observer, class F>
void tellPolicy(F f) {
  // Works on a copy, since a callback may add or remove observers. The registration test comes
  // before isEnabled, so an observer destroyed meanwhile is not touched; one added meanwhile is
  // not told.
  std::vector<qnBaseObserver*> snapshot = Observer::getRegistry().getObservers();
  for (qnBaseObserver* o : snapshot) {
    if (!Observer::getRegistry().isRegistered(o) || !o->isEnabled()) continue;
    try {
      f(static_cast<Observer*>(o));
    } catch (...) {
    }
  }
}

}  // namespace

qnObserverRegistry::Active::Active(const qnBaseObserver* observer, const char* name, const qnObject* object) {
  activeStack().push_back(ActiveEntry{observer, name, object});
}

// Pops whatever is on top, so Active objects must end in the reverse order of their creation.
qnObserverRegistry::Active::~Active() { activeStack().pop_back(); }

bool qnObserverRegistry::isNotifying() { return !activeStack().empty(); }

// Always ends by throwing. The error is thrown before the observers are told, so it is the
// exception being handled while they run, and the final rethrow hands that same error to the
// caller. Outside a notification the observer is null and the name empty.
void qnObserverRegistry::reportPurgeInNotify(const qnObject* database) {
  const qnBaseObserver* observer = nullptr;
  const char* name = "";
  if (!activeStack().empty()) {
    observer = activeStack().back().observer;
    name = activeStack().back().name;
  }
  try {
    throw qnError(qncPurgeInNotify);
  } catch (const qnException&) {
    // An observer of both versions hears of the purge once, through the newer.
    tellPolicy<qnPolicyViolationObserver<0u>>([&](qnPolicyViolationObserver<0u>* p) {
      if (!dynamic_cast<qnPolicyViolationObserver<1u>*>(p)) p->onPurgeInNotify(observer, name, database);
    });
    tellPolicy<qnPolicyViolationObserver<1u>>(
        [&](qnPolicyViolationObserver<1u>* p) { p->onPurgeInNotify(observer, name, database); });
    throw;
  }
}

bool qnObserverRegistry::isRegistered(const qnBaseObserver* observer) const {
  return std::find(observers.begin(), observers.end(), observer) != observers.end();
}

void qnObserverRegistry::add(qnBaseObserver* observer) {
  // After every observer of the same or a lower priority: registration order
  // breaks ties.
  auto at = std::upper_bound(
      observers.begin(), observers.end(), observer,
      [](const qnBaseObserver* a, const qnBaseObserver* b) { return a->getPriority() < b->getPriority(); });
  // With priorities 1, 2, 2, 5 in place, a new 2 goes in just before the 5.
  observers.insert(at, observer);
}

void qnObserverRegistry::remove(qnBaseObserver* observer) {
  auto it = std::find(observers.begin(), observers.end(), observer);
  if (it != observers.end()) observers.erase(it);
}

bool qnObserverRegistry::isEnabled(const qnBaseObserver* observer) { return observer->isEnabled(); }

void qnObserverRegistry::setExceptionReporter(ExceptionReporter reporter) { exceptionReporter = reporter; }

void qnObserverRegistry::reportException(const qnBaseObserver* observer, const char* notificationName,
                                         const qnObject* object) {
  tellPolicy<qnPolicyViolationObserver<0u>>(
      [&](qnPolicyViolationObserver<0u>* p) { p->onException(observer, notificationName, object); });
  if (!exceptionReporter) return;
  try {
    exceptionReporter(observer, notificationName, object);
  } catch (...) {
    // A failing reporter must not end the notification either.
  }
}

qnBaseObserver::qnBaseObserver(qnObserverRegistry& registryIn, qnUInt4 priorityIn, bool enabledIn)
    : registry(registryIn), priority(priorityIn), enabled(enabledIn) {
  // add() reads the priority to find the place, so this must follow the member initialisers.
  registry.add(this);
}

qnBaseObserver::~qnBaseObserver() { registry.remove(this); }

}  // namespace Quillon_4
