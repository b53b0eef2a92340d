/*
 * Drives the library access test of a data-management test case and gives such cases helpers that
 * empty a library and put its objects in a repeatable order. testAccess takes a library through
 * creation, reopening, reading under both kinds of access and an exception pass, leaving the
 * actual creating and checking to accessCreate, accessValidate and accessExceptions. These stages
 * share testLibDM, which is replaced at each reopen, and passed, which collects their results. The
 * sort helpers share one template that takes a key callback.
 */
#include "qnUnitTest/qnDMUnitTest.h"

#include <algorithm>
#include <cstring>

using namespace Quillon_4;

namespace {

// Sorts by a key of native-name texts, compared byte-wise in order.
template <class T, class Key>
void sortByNames(T** items, unsigned count, Key key) {
  if (count == 0) return;
  // Byte order puts "B" before "a" and "n10" before "n2". A key callback that sets just its first
  // text leaves the second texts equal, and the stable sort then keeps items of equal name in
  // their incoming order.
  std::stable_sort(items, items + count, [&](const T* a, const T* b) {
    qnString a1, a2, b1, b2;
    key(a, a1, a2);
    key(b, b1, b2);
    int c = std::strcmp(a1, b1);
    return c != 0 ? c < 0 : std::strcmp(a2, b2) < 0;
  });
}

}  // namespace

qnDMUnitTest::~qnDMUnitTest() = default;

int qnDMUnitTest::testAccess(const qnString& accessLibName, const qnString& dmSystem) {
  qnUnixNS unixNS;
  qnScalarName libScalar(unixNS, accessLibName);
  const char* system = dmSystem;
  auto reopen = [&] {
    testLibDM->close();
    testLibDM = qnLib::open(libScalar, accessLibName, qnString(), qncSharedLibMode);
  };
  auto withAccess = [&](qnLibAccessEnum kind, auto check) {
    testLibDM->getAccess(kind, 0);
    check();
    testLibDM->releaseAccess();
  };
  auto validate = [&] {
    // The result is taken before the && so that the validation still runs after an earlier
    // failure; once passed is 0 it stays 0.
    int r = accessValidate(testLibDM, dmSystem);
    passed = passed && r;
  };

  testLibDM = openLib(libScalar, system, nullptr);
  testOutput.print("\nBegin test access.\n");
  testOutput.print("\nTest Write Access for libraries.\n");
  withAccess(qncWriteLibAccess, [&] {
    QN_DVERIFY(testLibDM->getAccessLevel() == qncWriteLibAccessLevel);
    int r = accessCreate(testLibDM, dmSystem);
    passed = passed && r;
  });
  // What accessCreate made is read back through a newly opened shared-mode handle, not the one
  // that created it.
  reopen();
  testOutput.print("\nTest reading library data using Read Access.\n");
  withAccess(qncReadLibAccess, [&] {
    QN_DVERIFY(testLibDM->getAccessLevel() == qncReadLibAccessLevel);
    validate();
  });
  testOutput.print("\nTest reading library data using Write Access.\n");
  withAccess(qncWriteLibAccess, [&] {
    QN_DVERIFY(testLibDM->getAccessLevel() == qncWriteLibAccessLevel);
    validate();
  });
  reopen();
  testOutput.print("\nTest Save-Restore.\n");
  withAccess(qncReadLibAccess, [&] {
    QN_DVERIFY(testLibDM->getAccessLevel() == qncReadLibAccessLevel);
    validate();
  });
  cleanLib(libScalar);
  testOutput.print("\nTest Access Exceptions.\n\n");
  testLibDM = openLib(libScalar, system, nullptr);
  int r = accessExceptions(testLibDM, dmSystem);
  passed = passed && r;
  cleanLib(libScalar);
  cleanLib(libScalar);
  return passed;
}

void qnDMUnitTest::purgeLibContents(qnLib* lib) {
  lib->getAccess(qncWriteLibAccess, 0);
  qnIter<qnCell> cells(lib->getCells());
  while (qnCell* cell = cells.getNext()) cell->destroy();
  qnIter<qnView> views(lib->getViews());
  while (qnView* view = views.getNext()) view->destroy();
  lib->releaseAccess();
}

void qnDMUnitTest::sortCells(qnCell** cells, unsigned count) {
  sortByNames(cells, count, [](const qnCell* c, qnString& k1, qnString&) { c->getName(nameSpace, k1); });
}

void qnDMUnitTest::sortCellViews(qnCellView** cellViews, unsigned count) {
  sortByNames(cellViews, count,
              [](const qnCellView* cv, qnString& k1, qnString&) { cv->getView()->getName(nameSpace, k1); });
}

void qnDMUnitTest::sortFiles(qnDMFile** files, unsigned count) {
  sortByNames(files, count, [](const qnDMFile* f, qnString& k1, qnString&) { f->getName(k1); });
}

void qnDMUnitTest::sortViews(qnView** views, unsigned count) {
  sortByNames(views, count, [](const qnView* v, qnString& k1, qnString& k2) {
    v->getName(nameSpace, k1);
    v->getViewType()->getName(k2);
  });
}
