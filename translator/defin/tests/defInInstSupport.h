// Helpers of the DEF import's tests of the sections that name instances: a
// master FF of mylib with terminals SI and SO, an import that places
// instances of it (and design terminals) right after DESIGN, as the
// COMPONENTS and PINS sections would, and the message ids printed.
#pragma once

#include <regex>
#include <string>
#include <vector>

#include "defInTestSupport.h"

namespace defInTest {

// Makes the master mylib FF abstract with the terminals SI and SO.
inline void makeFlipFlopMaster() {
  qnLib* lib = qnUtil::LibMgr::create(qnTechTest::nm("mylib"), "", qnUtil::LibMgrOptions());
  qnDesign* d = qnDesign::open(lib, qnTechTest::nm("FF"), qnTechTest::nm("abstract"), 'w');
  qnBlock* b = qnBlock::create(d, true);
  qnScalarTerm::create(qnScalarNet::create(b, qnTechTest::nm("si")), qnTechTest::nm("SI"));
  qnScalarTerm::create(qnScalarNet::create(b, qnTechTest::nm("so")), qnTechTest::nm("SO"), qncOutputTermType);
  d->save();
  d->close();
  qnTechTest::TechFixture::purgeAll();
}

class PlacingDefIn : public TestDefIn {
 public:
  using TestDefIn::TestDefIn;
  void parseDesign(const char* name) override {
    TestDefIn::parseDesign(name);
    if (!design) return;
    for (const std::string& inst : insts)
      if (!qnInst::find(topBlock(), qnName(nameSpace, inst.c_str())))
        createInst(qnSimpleName(nameSpace, inst.c_str()), qnTechTest::nm("mylib"), qnTechTest::nm("FF"),
                   qnTechTest::nm("abstract"), qnTransform(), qncInheritFromTopBlock);
    for (const std::string& term : terms)
      getTerm(qnName(nameSpace, term.c_str()), qnName(nameSpace, term.c_str()), qncInputTermType, qncSignalSigType,
              qncInheritFromTopBlock);
  }
  std::vector<std::string> insts;
  std::vector<std::string> terms;
};

// The message ids printed, in order, blank-separated.
inline std::string ids(const std::string& text) {
  static const std::regex id("\\(QNLEFDEF-(\\d+)\\)");
  std::string all;
  for (std::sregex_iterator m(text.begin(), text.end(), id), end; m != end; ++m) {
    if (!all.empty()) all += ' ';
    all += (*m)[1].str();
  }
  return all;
}

inline std::string nameOf(const qnInst* inst) {
  qnString text;
  inst->getName(qnDefNS(), text);
  return qnTechTest::str(text);
}

inline std::string pointText(const qnPoint& p) { return std::to_string(p.x()) + "," + std::to_string(p.y()); }

inline std::string pointsText(const qnPointArray& points) {
  std::string text;
  for (const qnPoint& p : points) text += (text.empty() ? "" : " ") + pointText(p);
  return text;
}

}  // namespace defInTest
