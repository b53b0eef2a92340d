// What the dump printer's tests share: a temporary current directory whose
// databases are purged after each test, the text one dump writes (with the
// check that the dump leaves the prefix as it found it), and small builders.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "qnKitTestSupport.h"

namespace qnDumpTest {

using namespace Quillon_4;
using qnKitTest::CwdGuard;
using qnKitTest::readFile;
using qnKitTest::TmpDir;

inline qnScalarName nm(const char* text) { return qnScalarName(qnTestOutput::nameSpace, text); }

inline qnPointArray pts(std::initializer_list<std::pair<qnInt4, qnInt4>> list) {
  qnPointArray a;
  for (const auto& [x, y] : list) a.append(qnPoint(x, y));
  return a;
}

inline qnConstraintParamDef* paramDef(const char* name, qnUInt4 valueType) {
  qnConstraintParamDef* def = qnConstraintParamDef::find(name);
  return def ? def : qnConstraintParamDef::create(name, qnType(valueType));
}

// Definitions are process-wide: made once, found after.
inline qnDerivedLayerParamDef* derivedParamDef(const char* name, qnUInt4 valueType) {
  qnDerivedLayerParamDef* def = qnDerivedLayerParamDef::find(name);
  return def ? def : qnDerivedLayerParamDef::create(name, qnType(valueType));
}

// One dump to check: what it is, the printing, the prefix it starts at and
// the text it must write.
struct Row {
  const char* what;
  std::function<void(qnTestOutput&)> print;
  unsigned prefix;
  std::string expected;
};

class DumpFixture : public ::testing::Test {
 protected:
  void TearDown() override { purgeAll(); }

  static void purgeAll() {
    qnUnitTest::purgeDBs();
    qnIter<qnDMData> data(qnDMData::getOpenDMData());
    while (qnDMData* d = data.getNext()) d->purge();
  }

  // The text that f writes through a channel whose prefix is `prefix`
  // blanks; the prefix must be the same afterwards.
  std::string dump(const std::function<void(qnTestOutput&)>& f, unsigned prefix = 0) {
    qnTestOutput out;
    out.openOutFile(dir.file("dump.out").c_str());
    out.incIndent(prefix);
    f(out);
    EXPECT_EQ(out.getPrefixLength(), prefix) << "the dump left the prefix changed";
    out.closeOutFile();
    return readFile(dir.file("dump.out"));
  }

  void check(const std::vector<Row>& rows) {
    for (const Row& row : rows) EXPECT_EQ(dump(row.print, row.prefix), row.expected) << row.what;
  }

  // A library of that name in the current directory.
  static qnLib* newLib(const char* name) {
    if (qnLib* open = qnLib::find(nm(name))) return open;
    return qnLib::create(nm(name), name);
  }
  static qnTech* newTech(const char* lib) { return qnTech::create(newLib(lib)); }
  // A design with its top block.
  static qnDesign* newDesign(const char* lib, const char* cell, const char* view = "layout") {
    qnDesign* d = qnDesign::open(newLib(lib), nm(cell), nm(view), 'w');
    qnBlock::create(d);
    return d;
  }

  TmpDir dir;
  CwdGuard cwd{dir.path()};
};

}  // namespace qnDumpTest
