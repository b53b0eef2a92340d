// Helpers of the DEF import's tests of the sections that name instances: a
// master FF of mylib with terminals SI and SO, an import that places
// instances of it (and design terminals) right after DESIGN, as the
// COMPONENTS and PINS sections would, the message ids printed, and a fixture
// that runs a table of DEF texts, each in a new import and design.
#pragma once

#include <algorithm>
#include <filesystem>
#include <functional>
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

// The lines sorted, each ended by a line break.
inline std::string joinSorted(std::vector<std::string> lines) {
  std::sort(lines.begin(), lines.end());
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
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

class SectionFixture : public DefInFixture {
 protected:
  struct Row {
    const char* text;  // the DEF text, or the part of it that `file` completes
    const char* made;  // what `describe` tells of the top block
    const char* ids;   // the message ids printed
  };

  // Runs every row's file(text) in a new import with the instances and
  // terminals given and checks what the top block holds before END DESIGN.
  void check(const Row* rows, std::size_t n, const std::function<std::string(const std::string&)>& file,
             const std::function<std::string(const qnBlock*)>& describe) {
    for (std::size_t i = 0; i < n; ++i) {
      const Row& r = rows[i];
      SCOPED_TRACE(r.text);
      PlacingDefIn d(out.adapter);
      d.insts = insts;
      d.terms = terms;
      std::string got = "(no design)";
      d.script = [&](TestDefIn& self) { got = describe(self.topBlock()); };
      write("t.def", file(r.text));
      EXPECT_EQ(run(d, {"t.def"}), 0u) << thrownText;
      EXPECT_EQ(got, r.made);
      const std::string message = printed();
      EXPECT_EQ(ids(message), r.ids);
      allPrinted += message;
      purgeAll();
      std::filesystem::remove_all("mylib/top");
    }
  }

  std::vector<std::string> insts;
  std::vector<std::string> terms;
  std::string allPrinted;
};

}  // namespace defInTest
