// qnArray<T>: an ordered array of values with a count and a reported capacity.
// Appending to a full array raises the reported capacity to exactly count + 1
// (callers observe that); the storage behind it grows geometrically so that
// appends stay amortised constant.
#pragma once

#include <algorithm>
#include <new>
#include <type_traits>
#include <utility>

#include "qnBase/qnDefs.h"
#include "qnBase/qnMemory.h"

namespace Quillon_4 {

// Throws qnError 103 (index out of range); out of line so that this header
// does not need the exception classes.
[[noreturn]] void qnThrowIndexError(qnUInt4 index, qnUInt4 count);

template <class T>
class qnArray {
 public:
  static constexpr qnUInt4 notFound = 0xFFFFFFFFu;

  explicit qnArray(qnUInt4 sizeIn = 0) { setSize(sizeIn); }
  qnArray(const qnArray& other) { copyFrom(other); }
  qnArray(qnArray&& other) noexcept
      : data(other.data), numElements(other.numElements), size(other.size), storage(other.storage) {
    other.data = nullptr;
    other.numElements = other.size = other.storage = 0;
  }
  ~qnArray() { release(); }

  qnArray& operator=(const qnArray& other) {
    if (this != &other) {
      release();
      copyFrom(other);
    }
    return *this;
  }
  qnArray& operator=(qnArray&& other) noexcept {
    if (this != &other) {
      release();
      data = other.data;
      numElements = other.numElements;
      size = other.size;
      storage = other.storage;
      other.data = nullptr;
      other.numElements = other.size = other.storage = 0;
    }
    return *this;
  }

  qnUInt4 getNumElements() const { return numElements; }
  qnUInt4 getSize() const { return size; }
  bool isEmpty() const { return numElements == 0; }

  T& operator[](qnUInt4 i) { return data[i]; }
  const T& operator[](qnUInt4 i) const { return data[i]; }
  // Checked access: qnError 103 outside 0 .. count - 1.
  T& get(qnUInt4 i) {
    check(i);
    return data[i];
  }
  const T& get(qnUInt4 i) const {
    check(i);
    return data[i];
  }

  T* begin() { return data; }
  T* end() { return data + numElements; }
  const T* begin() const { return data; }
  const T* end() const { return data + numElements; }
  const T* getElements() const { return data; }

  void append(const T& value) {
    if (numElements == storage) {
      // The value may live in this array: copy it before moving the storage.
      T copy(value);
      grow(numElements + 1);
      new (data + numElements) T(std::move(copy));
    } else {
      new (data + numElements) T(value);
    }
    ++numElements;
    if (numElements > size) size = numElements;
  }

  // Inserts before position i (i == count appends); qnError 103 beyond.
  void insert(qnUInt4 i, const T& value) {
    if (i > numElements) qnThrowIndexError(i, numElements);
    append(value);
    std::rotate(data + i, data + numElements - 1, data + numElements);
  }

  // Removes element i; the following elements move down and keep their order.
  void remove(qnUInt4 i) {
    check(i);
    std::move(data + i + 1, data + numElements, data + i);
    --numElements;
    data[numElements].~T();
  }

  // Removes the first element equal to value; false when there is none.
  bool removeFirst(const T& value) {
    qnUInt4 i = find(value);
    if (i == notFound) return false;
    remove(i);
    return true;
  }

  qnUInt4 find(const T& value) const {
    for (qnUInt4 i = 0; i < numElements; ++i)
      if (data[i] == value) return i;
    return notFound;
  }
  bool contains(const T& value) const { return find(value) != notFound; }

  // Sets the capacity; elements beyond a smaller capacity are dropped.
  void setSize(qnUInt4 n) {
    while (numElements > n) data[--numElements].~T();
    if (n > storage) grow(n);
    size = n;
  }

  // Sets the count; new elements are value-initialised.
  void setNumElements(qnUInt4 n) {
    while (numElements > n) data[--numElements].~T();
    if (n > storage) grow(n);
    while (numElements < n) new (data + numElements++) T();
    if (numElements > size) size = numElements;
  }

  // Sorts with a comparison in the qsort style; equal elements keep their order.
  void sort(int (*cmp)(const T*, const T*)) {
    std::stable_sort(data, data + numElements, [cmp](const T& a, const T& b) { return cmp(&a, &b) < 0; });
  }

 private:
  void check(qnUInt4 i) const {
    if (i >= numElements) qnThrowIndexError(i, numElements);
  }

  void grow(qnUInt4 needed) {
    qnUInt4 newStorage = storage < 4 ? 4 : storage;
    while (newStorage < needed) newStorage = newStorage > 0x7FFFFFFFu ? needed : newStorage * 2;
    T* newData = static_cast<T*>(qnMemory::get(sizeof(T) * std::size_t(newStorage)));
    for (qnUInt4 i = 0; i < numElements; ++i) {
      new (newData + i) T(std::move(data[i]));
      data[i].~T();
    }
    qnMemory::free(data);
    data = newData;
    storage = newStorage;
  }

  void copyFrom(const qnArray& other) {
    data = nullptr;
    numElements = size = storage = 0;
    if (other.numElements) grow(other.numElements);
    for (qnUInt4 i = 0; i < other.numElements; ++i) new (data + i) T(other.data[i]);
    numElements = other.numElements;
    size = other.size;
    if (size > storage) grow(size);
  }

  void release() {
    for (qnUInt4 i = 0; i < numElements; ++i) data[i].~T();
    qnMemory::free(data);
    data = nullptr;
    numElements = size = storage = 0;
  }

  T* data = nullptr;
  qnUInt4 numElements = 0;
  qnUInt4 size = 0;     // the capacity callers see
  qnUInt4 storage = 0;  // the capacity actually allocated
};

}  // namespace Quillon_4

#include "qnBase/qnString.h"

namespace Quillon_4 {

typedef qnArray<qnString> qnStringArray;
typedef qnArray<qnByte> qnByteArray;

}  // namespace Quillon_4
