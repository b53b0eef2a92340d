// The registry of tests, their groups and name selection.
#include <algorithm>
#include <cstring>

#include "qnUnitTest.h"

using Quillon_4::qnArray;
using Quillon_4::qnString;

namespace {

// Appends to an array that starts at `first` slots and then doubles; the
// pointers move to the new array and the old one is freed.
template <class T>
void appendGrowing(T**& array, unsigned& count, unsigned& capacity, unsigned first, T* item) {
  // An empty array has count and capacity both 0, so the first append grows too. With first at 64
  // the capacity runs 0, 64, 128, 256.
  if (count == capacity) {
    unsigned grown = capacity ? capacity * 2 : first;
    T** bigger = new T*[grown];
    std::copy(array, array + count, bigger);
    delete[] array;
    array = bigger;
    capacity = grown;
  }
  array[count++] = item;
}

constexpr unsigned kFirstTests = 64;
constexpr unsigned kFirstGroups = 32;
constexpr unsigned kFirstMembers = 64;

// Compares bytes, so in ASCII upper-case names come before lower-case ones.
bool nameLess(const qnUnitTest* a, const qnUnitTest* b) { return std::strcmp(a->getName(), b->getName()) < 0; }

// Stable, so tests of equal name keep their relative order and come to stand side by side, which
// runSelected() relies on.
void sortByName(qnUnitTest** first, qnUnitTest** last) { std::stable_sort(first, last, nameLess); }

int compareStrings(const qnString* a, const qnString* b) { return std::strcmp(*a, *b); }

}  // namespace

qnTestGroup::qnTestGroup(const qnString& nameIn) : name(nameIn) {}

// Frees only the array of pointers. The tests are not owned by the group, and one test may be in
// several.
qnTestGroup::~qnTestGroup() { delete[] tests; }

void qnTestGroup::addTest(qnUnitTest* test) { appendGrowing(tests, numTests, testArraySize, kFirstMembers, test); }

void qnTestGroup::sortTests() { sortByName(tests, tests + numTests); }

qnUnitTest::qnUnitTest(const qnString& nameIn) : name(nameIn) {
  registerNewUnitTest();
  passed = 1;
}

qnUnitTest::qnUnitTest(const qnString& nameIn, const qnString& groups) : name(nameIn) {
  registerNewUnitTest();
  addToTestGroups(groups);
  // The first group doubles as the test directory: "geom io" gives "geom". Without a blank index()
  // returns the length, so the single name is taken whole.
  testDirName = groups.substring(0, groups.index(' '));
  passed = 1;
}

qnUnitTest::qnUnitTest(const qnString& nameIn, const qnString& groups, const qnString& testDirNameIn) : name(nameIn) {
  registerNewUnitTest();
  addToTestGroups(groups);
  testDirName = testDirNameIn;
  passed = 1;
}

qnUnitTest::~qnUnitTest() {
  // The process-wide observer outlives every test: it must not report into
  // one that is gone.
  if (s_policyViolationObserver.currentTest == this) s_policyViolationObserver.currentTest = nullptr;
}

void qnUnitTest::registerNewUnitTest() { appendGrowing(tests, numTests, testArraySize, kFirstTests, this); }

// Deletes the groups, which getGroup() allocated, but only the array of tests and not the tests
// themselves. With the capacities back at 0 the next registration starts a new array.
void qnUnitTest::clearRegistry() {
  for (unsigned i = 0; i < numGroups; ++i) delete testGroups[i];
  delete[] testGroups;
  delete[] tests;
  tests = nullptr;
  testGroups = nullptr;
  numTests = testArraySize = numGroups = groupArraySize = 0;
  // The selection holds pointers to the same tests, so it is emptied together with the registry.
  selectedTests.setNumElements(0);
}

void qnUnitTest::addToTestGroups(const qnString& groups) {
  if (groups.isEmpty()) return;
  // Every single blank ends a piece, so two blanks in a row give an empty name.
  for (unsigned start = 0;;) {
    // For "geom io" the first blank is at 4, giving "geom"; from 5 on index() returns 7, the
    // length, giving "io" and ending the loop.
    unsigned blank = groups.index(' ', start);
    getGroup(groups.substring(start, blank - start))->addTest(this);
    if (blank == groups.getLength()) break;
    start = blank + 1;
  }
}

// Creates the group on first mention. Code that only asks for a group must use findGroup(), or a
// mistyped name would become an empty group.
qnTestGroup* qnUnitTest::getGroup(const qnString& groupName) {
  if (qnTestGroup* group = findGroup(groupName)) return group;
  qnTestGroup* group = new qnTestGroup(groupName);
  appendGrowing(testGroups, numGroups, groupArraySize, kFirstGroups, group);
  return group;
}

// Where two tests share a name, the one that stands first in the registry is returned.
qnUnitTest* qnUnitTest::find(const qnString& testName) {
  for (unsigned i = 0; i < numTests; ++i)
    if (tests[i]->name == testName) return tests[i];
  return nullptr;
}

qnTestGroup* qnUnitTest::findGroup(const qnString& groupName) {
  for (unsigned i = 0; i < numGroups; ++i)
    if (testGroups[i]->getName() == groupName) return testGroups[i];
  return nullptr;
}

void qnUnitTest::sortTests() { sortByName(tests, tests + numTests); }

void qnUnitTest::sortSelectedTests() { sortByName(selectedTests.begin(), selectedTests.end()); }

void qnUnitTest::sortStrings(char** items, unsigned count) {
  std::stable_sort(items, items + count, [](const char* a, const char* b) { return std::strcmp(a, b) < 0; });
}

// Lists the selection if there is one, else the whole registry. The copied names are sorted, so
// the order of the tests does not change.
void qnUnitTest::getTestNames(qnArray<qnString>& names) {
  names.setNumElements(0);
  if (selectedTests.isEmpty()) {
    for (unsigned i = 0; i < numTests; ++i) names.append(tests[i]->name);
  } else {
    for (qnUnitTest* t : selectedTests) names.append(t->name);
  }
  names.sort(compareStrings);
}

void qnUnitTest::getTestGroupNames(qnArray<qnString>& names) {
  names.setNumElements(0);
  for (unsigned i = 0; i < numGroups; ++i) names.append(testGroups[i]->getName());
  names.sort(compareStrings);
}

// Matches the whole name, with * for any run of characters, ? for one character and a backslash to
// take the next one literally.
bool qnUnitTest::nameMatch(const char* pattern, const char* testName) {
  const char* p = pattern;
  const char* n = testName;
  for (;;) {
    switch (*p) {
      case '\0':
        return *n == '\0';
      case '*':
        while (*p == '*') ++p;
        // Tries the rest of the pattern at every remaining position, the end of the name included.
        // For "t*e" and "tree" the rest "e" fails at "ree" and at "ee", then matches the last "e".
        for (;; ++n) {
          if (nameMatch(p, n)) return true;
          if (*n == '\0') return false;
        }
      case '?':
        // At the end of the name it matches nothing and the walk goes on.
        if (*n) ++n;
        ++p;
        break;
      case '\\':
        // A backslash that ends the pattern stands for nothing: it matches just where the name
        // ends too.
        if (p[1] == '\0') return *n == '\0';
        if (p[1] != *n) return false;
        p += 2;
        ++n;
        break;
      default:
        // Here *p is not the terminator, so equality means the name has not ended either and n
        // cannot step past its end.
        if (*p != *n) return false;
        ++p;
        ++n;
        break;
    }
  }
}

namespace {

// The test of exactly that name, else every test whose name matches it, in
// registry order.
template <class F>
void forEachNamed(const qnString& pattern, F f) {
  // The exact name goes first so that a test whose name contains * or ? can still be picked alone.
  if (qnUnitTest* exact = qnUnitTest::find(pattern)) {
    f(exact);
    return;
  }
  for (unsigned i = 0; i < qnUnitTest::numTests; ++i)
    if (qnUnitTest::nameMatch(pattern, qnUnitTest::tests[i]->getName())) f(qnUnitTest::tests[i]);
}

}  // namespace

// Does not look for repeats: a test matched by two patterns is appended twice, and runSelected()
// skips the second entry.
void qnUnitTest::addTests(const qnString& pattern, qnTestArray& array) {
  forEachNamed(pattern, [&](qnUnitTest* t) { array.append(t); });
}

void qnUnitTest::removeTests(const qnString& pattern, qnTestArray& array) {
  // Takes out one entry per matching test, so a test that was added twice is still selected once
  // afterwards.
  forEachNamed(pattern, [&](qnUnitTest* t) { array.removeFirst(t); });
}
