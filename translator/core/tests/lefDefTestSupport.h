// Helpers shared by the translator core's tests.
#pragma once

#include <string>

#include "qnLefDefCore/lefDefError.h"
#include "qnMsgAdapter.h"
#include "qnUtilTestSupport.h"

namespace lefDefTest {

// A translator's adapter (package id "QNLEFDEF") whose output and error
// streams go to one captured stream, in the order printed.
struct CapturedAdapter {
  CapturedAdapter() {
    adapter.setOutFile(stream.get());
    adapter.setErrFile(stream.get());
    adapter.setPackageId(qnLefDef::cLefDefPackageId);
  }
  std::string text() const { return stream.text(); }
  // What was printed since the last call.
  std::string news() {
    const std::string all = text();
    const std::string fresh = all.substr(seen);
    seen = all.size();
    return fresh;
  }

  qnUtilTest::TmpStream stream;
  qnUtil::MsgAdapter adapter;
  std::size_t seen = 0;
};

}  // namespace lefDefTest

// --- translators on a technology -------------------------------------------------------------

#include <initializer_list>

#include "qnLefDefCore/lefDefBase.h"
#include "techTestSupport.h"

namespace lefDefTest {

using namespace Quillon_4;

// The name space lives in a base constructed before the translator's.
struct OwnLefNS {
  qnLefNS ownNS;
};

// A translator base whose per-run state the tests may look at.
class TestBase : private OwnLefNS, public qnLefDef::LefDefBase {
 public:
  explicit TestBase(qnUtil::MsgAdapter& adapter) : LefDefBase(adapter, ownNS) {}
  using LefDefBase::defaultRuleGroup;
  using LefDefBase::routingWidths;
};

// A technology test in a temporary directory with a translator on a captured
// adapter; its options name the library "mylib".
class TranslatorFixture : public qnTechTest::TechFixture {
 protected:
  void SetUp() override {
    TechFixture::SetUp();
    options.libName = qnTechTest::nm("mylib");
    base.options = &options;
  }
  // What was printed since the last call.
  std::string printed() { return out.news(); }

  CapturedAdapter out;
  TestBase base{out.adapter};
  qnLefDef::LefDefOptions options;
};

inline qnConstraintParam* intParam(qnTech* tech, qnUInt4 type, int value) {
  return qnConstraintParam::create(qnConstraintParamDef::get(type), qnIntValue::create(tech, value));
}

// A layer constraint of the value (of the group's database), made a member
// of the group.
inline qnLayerConstraint* addValue(qnConstraintGroup* g, unsigned layer, qnUInt4 type, qnValue* value,
                                   std::initializer_list<qnConstraintParam*> params = {}, bool hard = true) {
  qnConstraintParamArray list;
  for (qnConstraintParam* p : params) list.append(p);
  qnLayerConstraint* c = qnLayerConstraint::create(layer, qnLayerConstraintDef::get(type), value, hard, list);
  qnConstraintGroupMem::create(g, c);
  return c;
}

// The same with an integer value.
inline qnLayerConstraint* addInt(qnConstraintGroup* g, unsigned layer, qnUInt4 type, int value,
                                 std::initializer_list<qnConstraintParam*> params = {}, bool hard = true) {
  return addValue(g, layer, type, qnIntValue::create(g->getDatabase(), value), params, hard);
}

// Ranges of lower bounds (greater than or equal) for width tables.
inline qnIntRangeArray atLeast(std::initializer_list<int> bounds) {
  qnIntRangeArray ranges;
  for (int b : bounds) ranges.append(qnIntRange(qncGreaterThanEqualRangeType, b, 0));
  return ranges;
}

inline qnLayerConstraint* addRanges(qnConstraintGroup* g, unsigned layer, qnUInt4 type, const qnIntRangeArray& r) {
  qnLayerConstraint* c = qnLayerConstraint::create(layer, qnLayerConstraintDef::get(type),
                                                   qnIntRangeArrayValue::create(g->getDatabase(), r), true);
  qnConstraintGroupMem::create(g, c);
  return c;
}

// The definition of the LEF default routing rules (process-wide).
inline qnConstraintGroupDef* defaultRouteSpecDef() {
  if (qnConstraintGroupDef* def = qnConstraintGroupDef::find("LEFDefaultRouteSpec")) return def;
  return qnConstraintGroupDef::create("LEFDefaultRouteSpec", qnTypeSubset(), qnDBTypeSubset{qncTechDBType}, 1);
}

inline std::string nameOf(const qnConstraintGroup* g) { return g ? qnTechTest::str(g->getName()) : "null"; }

}  // namespace lefDefTest

// --- the import and export bases -------------------------------------------------------------

#include "qnLefDefCore/lefDefIn.h"
#include "qnLefDefCore/lefDefOut.h"

namespace lefDefTest {

// An import base whose reader line the test sets.
class TestIn : private OwnLefNS, public qnLefDef::LefDefIn {
 public:
  explicit TestIn(qnUtil::MsgAdapter& adapter) : LefDefIn(adapter, ownNS) {}
  unsigned getLineNumber() override { return line; }

  unsigned line = 0;
  using LefDefIn::fileName;
  using LefDefIn::legacyProp;
  using LefDefIn::lineNumber;
  using LefDefIn::setLegacyProp;
};

class TestOut : private OwnLefNS, public qnLefDef::LefDefOut {
 public:
  explicit TestOut(qnUtil::MsgAdapter& adapter) : LefDefOut(adapter, ownNS) {}
  using LefDefOut::genViaHeaders;
  using LefDefOut::genViaNames;
  using LefDefOut::indentPos;
  using LefDefOut::outFile;
};

// An import base on a captured adapter, with options naming the library
// "mylib", in a technology test's temporary directory.
class InFixture : public qnTechTest::TechFixture {
 protected:
  void SetUp() override {
    TechFixture::SetUp();
    options.libName = qnTechTest::nm("mylib");
    in.options = &options;
  }
  void TearDown() override {
    // The library manager's definitions list of this directory goes too.
    qnLibDefList::get((dir + "/lib.defs").c_str(), 'w')->destroy();
    TechFixture::TearDown();
  }
  // What was printed since the last call.
  std::string printed() { return out.news(); }
  // The library "mylib" with a technology open for change, as the run's.
  qnTech* ownTech() {
    in.lib = qnLib::create(qnTechTest::nm("mylib"), "mylib");
    in.tech = qnTech::create(in.lib);
    return in.tech;
  }

  CapturedAdapter out;
  TestIn in{out.adapter};
  qnLefDef::LefInOptions options;
};

}  // namespace lefDefTest
