/*
 * Checks the hash table's sizing, hashing, probing, growth, iteration and clearing. Sizes are
 * powers of two, and insert doubles a table whose record count is above half its size before it
 * adds the record. Expected slots and sizes follow from that rule and from the hash of unsigned
 * keys, which is the key itself.
 */
#include <gtest/gtest.h>

#include <vector>

#include "qnHashTable.h"

using qnUtil::HashFunction;
using qnUtil::HashTable;
using Quillon_4::qnString;

TEST(HashTable, SizeIsPowerOfTwoAtLeastFour) {
  struct Row {
    unsigned initial;
    unsigned size;
  } rows[] = {{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 8}, {2047, 2048}, {2048, 2048}, {2049, 4096}};
  for (const Row& r : rows) {
    HashTable<unsigned, int> t(r.initial, 7);
    EXPECT_EQ(t.getSize(), r.size) << r.initial;
    EXPECT_EQ(t.getCount(), 0u);
    // The second constructor argument comes back from getOther and has no effect on the size.
    EXPECT_EQ(t.getOther(), 7u);
  }
}

TEST(HashTable, StoragePages) {
  qnUtil::HashTableArray<unsigned, int> one(2048), two(2049);
  EXPECT_EQ(one.getNumPages(), 1u);
  EXPECT_EQ(two.getNumPages(), 2u);
  // A page holds 2048 records, so index 2048 is the first one on the second page, and it must
  // start with state 0.
  EXPECT_EQ(two[2048].state, 0u);
}

TEST(HashTable, Hashes) {
  HashFunction<qnString> h;
  // One character is one step: 733 * 97 = 71101, times 1973 = 140282273.
  EXPECT_EQ(h("a"), 140282273u);
  EXPECT_EQ(h(""), 0u);
  EXPECT_NE(h("ab"), h("ba"));
  // Last character first: "ab" is b then a.
  EXPECT_EQ(h("ab"), ((733u * 98u) * 1973u + 733u * 97u) * 1973u);
  // A signed byte: 0xE9 counts as -23.
  EXPECT_EQ(h("\xE9"), static_cast<uint32_t>(733 * -23) * 1973u);
  EXPECT_EQ(HashFunction<unsigned>()(12345u), 12345u);
  void* p = reinterpret_cast<void*>(static_cast<uintptr_t>(0x0102));
  // Little-endian bytes 02 01 00 ..., taken from byte 7 down to byte 0.
  uint32_t expect = 0;
  // Bytes 7 to 2 are zero and keep the sum at 0. Byte 1 then gives 733 * 1973, and byte 0 adds 733
  // * 2 before the last multiplication.
  for (int i = 7; i >= 0; --i) expect = (expect + 733u * (i == 0 ? 2u : i == 1 ? 1u : 0u)) * 1973u;
  EXPECT_EQ(HashFunction<void*>()(p), expect);
}

TEST(HashTable, InsertOverwritesAndFinds) {
  HashTable<qnString, qnString> t(2048);
  t.insert("via1", "first");
  t.insert("via1", "second");
  EXPECT_EQ(t.getCount(), 1u);
  qnString v = "untouched";
  EXPECT_EQ(t.find("via1", v), 1);
  EXPECT_EQ(v, qnString("second"));
  v = "untouched";
  EXPECT_EQ(t.find("VIA1", v), 0);
  EXPECT_EQ(v, qnString("untouched"));
  // Starts from a real record, so the null seen after the failed lookup must have been written by
  // findIndex.
  qnUtil::HashTableRec<qnString, qnString>* rec = &*t.begin();
  // The table size serves as the "not found" index, since valid indexes lie below it.
  EXPECT_EQ(t.findIndex("absent", &rec), t.getSize());
  EXPECT_EQ(rec, nullptr);
  unsigned i = t.findIndex("via1", &rec);
  ASSERT_NE(rec, nullptr);
  EXPECT_LT(i, t.getSize());
  EXPECT_EQ(rec->value, qnString("second"));
  EXPECT_EQ(t.findIndex("via1", nullptr), i);
}

TEST(HashTable, GrowsWhenMoreThanHalfFull) {
  HashTable<unsigned, int> t(4);
  t.insert(1, 10);
  t.insert(2, 20);
  t.insert(3, 30);  // count 2 is not above 2
  EXPECT_EQ(t.getSize(), 4u);
  t.insert(4, 40);  // count 3 is above 2: grows first
  EXPECT_EQ(t.getSize(), 8u);
  EXPECT_EQ(t.getCount(), 4u);
  for (unsigned k = 1; k <= 4; ++k) {
    int v = 0;
    EXPECT_EQ(t.find(k, v), 1);
    EXPECT_EQ(v, static_cast<int>(k * 10));
  }
  // A record's own key and value handed back to insert just when it grows.
  HashTable<qnString, qnString> s(4);
  for (const char* k : {"a", "b", "c"}) s.insert(k, k);
  qnUtil::HashTableRec<qnString, qnString>* rec = nullptr;
  ASSERT_LT(s.findIndex("b", &rec), s.getSize());
  // The arguments refer to storage that growth replaces, so insert must not read them from the old
  // records afterwards. With 3 records in 4 slots the table grows even though the key exists, and
  // the count stays 3.
  s.insert(rec->key, rec->value);
  EXPECT_EQ(s.getSize(), 8u);
  EXPECT_EQ(s.getCount(), 3u);
  qnString v;
  EXPECT_EQ(s.find("b", v), 1);
  EXPECT_EQ(v, qnString("b"));
}

TEST(HashTable, ProbesPastCollisions) {
  // Keys that share index 0 in a table of 4 records: 0, 4, 8 (only two fit before growth).
  HashTable<unsigned, int> t(4);
  t.insert(0, 1);
  t.insert(4, 2);
  EXPECT_EQ(t.findIndex(0, nullptr), 0u);
  // Key 4 finds slot 0 taken by key 0 and moves on to slot 31 & 3 = 3.
  EXPECT_EQ(t.findIndex(4, nullptr), 31u & 3u);
  int v = 0;
  // Key 8 starts at slot 0 too and is absent, so the search has to pass occupied slots and still
  // end.
  EXPECT_EQ(t.find(8, v), 0);
}

TEST(HashTable, ManyKeysSurviveGrowth) {
  HashTable<unsigned, int> t(2048);
  for (unsigned k = 0; k < 20000; ++k) t.insert(k * 7919u, static_cast<int>(k));
  EXPECT_EQ(t.getCount(), 20000u);
  // 32768 slots are enough up to 16384 records; beyond that the table doubles to 65536, whose half
  // is above 20000.
  EXPECT_EQ(t.getSize(), 65536u);
  for (unsigned k = 0; k < 20000; ++k) {
    int v = -1;
    ASSERT_EQ(t.find(k * 7919u, v), 1);
    ASSERT_EQ(v, static_cast<int>(k));
  }
}

TEST(HashTable, IterationInSlotOrderAndClear) {
  HashTable<void*, qnString> t(2048);
  std::vector<int> objects(50);
  // The keys are element addresses, which stay valid because the vector is not resized.
  for (int& o : objects) t.insert(&o, "net");
  unsigned seen = 0;
  unsigned last = 0;
  for (auto& rec : t) {
    unsigned idx = t.findIndex(rec.key, nullptr);
    // The first record has no predecessor to compare with.
    if (seen) {
      EXPECT_GT(idx, last);
    }
    last = idx;
    ++seen;
  }
  EXPECT_EQ(seen, 50u);
  const auto& ct = t;
  EXPECT_EQ(std::distance(ct.begin(), ct.end()), 50);

  t.clear();
  EXPECT_EQ(t.getCount(), 0u);
  // Clearing drops the records but keeps the size.
  EXPECT_EQ(t.getSize(), 2048u);
  EXPECT_TRUE(t.begin() == t.end());
  qnString v;
  EXPECT_EQ(t.find(&objects[0], v), 0);
  t.insert(&objects[1], "again");
  EXPECT_EQ(t.find(&objects[1], v), 1);
  EXPECT_EQ(v, qnString("again"));
}

TEST(HashTable, ResizeKeepsEveryRecord) {
  HashTable<qnString, unsigned> t(4);
  t.insert("METAL1", 70);
  t.insert("METAL2", 71);
  t.resizeTable(1);  // never below what the records need
  EXPECT_GE(t.getSize(), 4u);
  unsigned v = 0;
  EXPECT_EQ(t.find("METAL2", v), 1);
  EXPECT_EQ(v, 71u);
  t.resizeTable(100);
  // 100 is rounded up to the next power of two.
  EXPECT_EQ(t.getSize(), 128u);
  EXPECT_EQ(t.find("METAL1", v), 1);
  EXPECT_EQ(v, 70u);
}
