// Open-addressing hash map that only grows: insert (with overwrite), look-up,
// clear and slot-order iteration. Records live in fixed pages of 2048 so that
// growing never needs one large block.
#ifndef QN_HASH_TABLE_H
#define QN_HASH_TABLE_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <type_traits>
#include <vector>

#include "qnBase.h"

namespace qnUtil {

template <class K, class V>
struct HashTableRec {
  K key{};
  V value{};
  uint32_t state = 0;  // 1 = in use, 0 = free
};

// Record storage of n records: page i / 2048, slot i % 2048.
template <class K, class V>
class HashTableArray {
 public:
  static constexpr unsigned cPageSize = 2048;

  explicit HashTableArray(unsigned n) : numRecs(n), pages((n + cPageSize - 1) / cPageSize) {
    for (auto& page : pages) page = std::make_unique<HashTableRec<K, V>[]>(cPageSize);
  }
  HashTableArray(const HashTableArray&) = delete;
  HashTableArray& operator=(const HashTableArray&) = delete;

  unsigned getNumPages() const { return static_cast<unsigned>(pages.size()); }
  unsigned getNumRecs() const { return numRecs; }
  HashTableRec<K, V>& operator[](unsigned i) { return pages[i / cPageSize][i % cPageSize]; }
  const HashTableRec<K, V>& operator[](unsigned i) const { return pages[i / cPageSize][i % cPageSize]; }

 private:
  unsigned numRecs;
  std::vector<std::unique_ptr<HashTableRec<K, V>[]>> pages;
};

// h = (h + 733 * c) * 1973 over a byte sequence, in wrapping 32-bit arithmetic.
inline uint32_t hashStep(uint32_t h, uint32_t c) { return (h + 733u * c) * 1973u; }

template <class K>
struct HashFunction;

template <>
struct HashFunction<Quillon_4::qnString> {
  uint32_t operator()(const Quillon_4::qnString& key) const {
    const char* s = key;
    uint32_t h = 0;
    // Last character first, each taken as a signed byte.
    for (size_t i = s ? std::strlen(s) : 0; i > 0; --i)
      h = hashStep(h, static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(s[i - 1]))));
    return h;
  }
};

template <>
struct HashFunction<unsigned int> {
  uint32_t operator()(unsigned int key) const { return key; }
};

template <>
struct HashFunction<void*> {
  uint32_t operator()(void* key) const {
    unsigned char bytes[sizeof(void*)];
    std::memcpy(bytes, &key, sizeof bytes);
    uint32_t h = 0;
    for (size_t i = sizeof bytes; i > 0; --i) h = hashStep(h, bytes[i - 1]);
    return h;
  }
};

template <class K>
struct IsEqualTo {
  bool operator()(const K& a, const K& b) const { return a == b; }
};

template <>
struct IsEqualTo<Quillon_4::qnString> {
  bool operator()(const Quillon_4::qnString& a, const Quillon_4::qnString& b) const {
    const char* x = a;
    const char* y = b;
    return std::strcmp(x ? x : "", y ? y : "") == 0;
  }
};

template <class K, class V, class H = HashFunction<K>, class E = IsEqualTo<K>>
class HashTable {
 public:
  using Rec = HashTableRec<K, V>;

  // The size is the smallest power of two not below initialSize, at least 4
  // and at most 2^31. other is only kept with the table.
  HashTable(unsigned initialSize, unsigned other = 0)
      : count(0), other(other), size(roundSize(initialSize)), storage(std::make_unique<HashTableArray<K, V>>(size)) {}
  HashTable(const HashTable&) = delete;
  HashTable& operator=(const HashTable&) = delete;

  unsigned getCount() const { return count; }
  unsigned getSize() const { return size; }
  unsigned getOther() const { return other; }

  void insert(const K& key, const V& value) {
    // The cap of 2^31 records is never reached in practice; doubling past it would wrap.
    if (count > size / 2 && size < 0x80000000u) {
      // key or value may be a record of this table (found with findIndex):
      // copy them before growing frees the old storage.
      K keptKey(key);
      V keptValue(value);
      resizeTable(size * 2);
      place(keptKey, keptValue);
      return;
    }
    place(key, value);
  }

  int find(const K& key, V& value) const {
    const Rec& rec = (*storage)[probe(key)];
    if (!rec.state) return 0;
    value = rec.value;
    return 1;
  }

  // The key's record index, or the table size (and a null record) when absent.
  unsigned findIndex(const K& key, Rec** rec) const {
    unsigned i = probe(key);
    Rec& r = (*storage)[i];
    if (!r.state) {
      if (rec) *rec = nullptr;
      return size;
    }
    if (rec) *rec = &r;
    return i;
  }

  // Rebuilds the table with newSize records, re-inserting in old index order.
  void resizeTable(unsigned newSize) {
    // Probing masks with size - 1 and relies on a free record: keep the size a
    // power of two that can hold every record at most half full.
    unsigned target = roundSize(newSize);
    while (target < 0x80000000u && count > target / 2) target *= 2;
    std::unique_ptr<HashTableArray<K, V>> old = std::move(storage);
    unsigned oldSize = size;
    size = target;
    storage = std::make_unique<HashTableArray<K, V>>(size);
    count = 0;
    for (unsigned i = 0; i < oldSize; ++i) {
      Rec& rec = (*old)[i];
      if (rec.state) place(rec.key, rec.value);
    }
  }

  // Every record free and the count 0; the storage stays allocated.
  void clear() {
    for (unsigned i = 0; i < size; ++i) {
      Rec& rec = (*storage)[i];
      if (rec.state) rec = Rec();
    }
    count = 0;
  }

  // Slot-order iteration over the records in use.
  template <class Table, class R>
  class Iter {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::remove_const_t<R>;
    using difference_type = std::ptrdiff_t;
    using pointer = R*;
    using reference = R&;

    Iter(Table* t, unsigned i) : table(t), index(i) { skip(); }
    R& operator*() const { return (*table->storage)[index]; }
    R* operator->() const { return &(*table->storage)[index]; }
    Iter& operator++() {
      ++index;
      skip();
      return *this;
    }
    bool operator==(const Iter& o) const { return index == o.index; }
    bool operator!=(const Iter& o) const { return index != o.index; }

   private:
    void skip() {
      while (index < table->size && !(*table->storage)[index].state) ++index;
    }
    Table* table;
    unsigned index;
  };
  using iterator = Iter<HashTable, Rec>;
  using const_iterator = Iter<const HashTable, const Rec>;
  iterator begin() { return iterator(this, 0); }
  iterator end() { return iterator(this, size); }
  const_iterator begin() const { return const_iterator(this, 0); }
  const_iterator end() const { return const_iterator(this, size); }

 private:
  static unsigned roundSize(unsigned n) {
    if (n >= 0x80000000u) return 0x80000000u;
    unsigned s = 4;
    while (s < n) s *= 2;
    return s;
  }

  // Stores the pair without growing; the table has a free record.
  void place(const K& key, const V& value) {
    Rec& rec = (*storage)[probe(key)];
    if (rec.state) {
      rec.value = value;
      return;
    }
    rec.key = key;
    rec.value = value;
    rec.state = 1;
    ++count;
  }

  // The record of the key, or the first free record on its probe path.
  unsigned probe(const K& key) const {
    const unsigned mask = size - 1;
    unsigned i = H()(key) & mask;
    while ((*storage)[i].state && !E()((*storage)[i].key, key)) i = (i + 31) & mask;
    return i;
  }

  unsigned count;
  unsigned other;
  unsigned size;
  std::unique_ptr<HashTableArray<K, V>> storage;
};

}  // namespace qnUtil

#endif
