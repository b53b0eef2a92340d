// Collections (what a getter returns: the members of one list, by value) and
// iterators over them. An iterator takes a snapshot of the members when it
// starts (construction or reset) and yields those still alive, so members may
// be destroyed or added while it runs; new members appear after reset().
#pragma once

#include <memory>
#include <utility>

#include "qnBase/qnObject.h"

namespace Quillon_4 {

class qnBaseCollection {
 public:
  explicit qnBaseCollection(const qnObjectList* list = nullptr) : list(list) {}
  // A collection computed for the caller (a walk over several lists): the
  // collection and every iterator made from it keep the list alive, so an
  // iterator over a temporary collection may still reset().
  explicit qnBaseCollection(std::shared_ptr<const qnObjectList> computed)
      : list(computed.get()), owned(std::move(computed)) {}
  qnUInt4 getCount() const { return list ? list->getCount() : 0; }
  bool isEmpty() const { return getCount() == 0; }
  bool includes(const qnObject* object) const { return list && list->includes(object); }
  const qnObjectList* getList() const { return list; }
  const std::shared_ptr<const qnObjectList>& getOwnedList() const { return owned; }

 protected:
  const qnObjectList* list;
  std::shared_ptr<const qnObjectList> owned;
};

template <class T, class Owner = qnObject>
class qnCollection : public qnBaseCollection {
 public:
  explicit qnCollection(const qnObjectList* list = nullptr) : qnBaseCollection(list) {}
  explicit qnCollection(std::shared_ptr<const qnObjectList> computed) : qnBaseCollection(std::move(computed)) {}
  bool includes(const T* object) const { return qnBaseCollection::includes(object); }
};

class qnBaseIter {
 public:
  qnBaseIter() = default;
  explicit qnBaseIter(const qnBaseCollection& collection)
      : list(collection.getList()), owned(collection.getOwnedList()) {
    reset();
  }
  explicit qnBaseIter(const qnObjectList* list) : list(list) { reset(); }

  // The next member that is still valid, or null at the end.
  qnObject* getNext() {
    while (pos < snapshot.end) {
      qnObject* o = (*snapshot.items)[pos++];
      if (o && o->isValid()) return o;
    }
    return nullptr;
  }
  void reset() {
    snapshot = list ? list->getSnapshot() : qnObjectList::Snapshot();
    pos = 0;
  }

 private:
  const qnObjectList* list = nullptr;
  std::shared_ptr<const qnObjectList> owned;
  qnObjectList::Snapshot snapshot;
  std::size_t pos = 0;
};

template <class T>
class qnIter : public qnBaseIter {
 public:
  qnIter() = default;
  template <class Owner>
  explicit qnIter(const qnCollection<T, Owner>& collection) : qnBaseIter(collection) {}
  explicit qnIter(const qnObjectList* list) : qnBaseIter(list) {}
  T* getNext() { return static_cast<T*>(qnBaseIter::getNext()); }
};

}  // namespace Quillon_4
