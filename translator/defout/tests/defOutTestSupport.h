// Helpers of the DEF export's tests: a fixture with the library "mylib", its
// technology (100 database units per micron unless a test says otherwise)
// and designs built through the platform API in a temporary directory; runs
// of either writer class; and the read-back of a written file by the DEF
// reader with the callbacks the DEF import registers.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>

#include "defrReader.hpp"
#include "designTestSupport.h"
#include "lefDefTestSupport.h"
#include "qnDefOut.h"
#include "techTestSupport.h"

namespace defOutTest {

using namespace Quillon_4;
using qnDesignTest::at;
using qnDesignTest::pts;
using qnLefDef::LefDefVersionEnum;
using qnTechTest::nm;
using qnTechTest::str;

inline constexpr LefDefVersionEnum kVersions[] = {qnLefDef::cLefDefVersion53, qnLefDef::cLefDefVersion54,
                                                  qnLefDef::cLefDefVersion55, qnLefDef::cLefDefVersion56,
                                                  qnLefDef::cLefDefVersion57, qnLefDef::cLefDefVersion58};

// A boundary of the cluster, without a name or edge names.
inline qnClusterBoundary* boundary(qnCluster* cluster, const qnPointArray& points) {
  return qnClusterBoundary::create(cluster, "", points, qnStringArray());
}

// The group's hard list of valid routing layers.
inline void allow(qnConstraintGroup* g, std::initializer_list<qnUInt4> layers) {
  qnLayerArray list;
  for (qnUInt4 n : layers) list.append(n);
  qnConstraintGroupMem::create(g, qnSimpleConstraint::create(qnSimpleConstraintDef::get(qncValidRoutingLayers),
                                                             qnLayerArrayValue::create(g->getDatabase(), list), true));
}

// What the DEF reader made of a file: its result and every text it gave
// its log functions, in order.
struct ReadBack {
  int result = -1;
  std::string messages;
};

namespace detail {
inline std::string& readMessages() {
  static std::string text;
  return text;
}
inline void logText(const char* text) { readMessages() += text ? text : ""; }
template <class T>
int ignore(LefDefParser::defrCallbackType_e, T, void*) {
  return 0;
}
}  // namespace detail

inline ReadBack readBack(const std::string& path) {
  using namespace LefDefParser;
  ReadBack back;
  detail::readMessages().clear();
  defrInitSession(1);
#define DEF_IN_CALLBACK(Kind, callback, DataType, handlerCall, policy) defrSet##Kind##Cbk(&detail::ignore<DataType>);
#include "qnDefIn/defInCallbacks.inc"
#undef DEF_IN_CALLBACK
  defrSetLogFunction(detail::logText);
  defrSetWarningLogFunction(detail::logText);
  defrSetAddPathToNet();
  if (FILE* f = std::fopen(path.c_str(), "r")) {
    back.result = defrRead(f, path.c_str(), nullptr, 1);
    std::fclose(f);
  } else {
    detail::readMessages() = "cannot open " + path;
  }
  defrClear();
  back.messages = detail::readMessages();
  return back;
}

// A frame of either class whose writers the tests may look at, with a hook
// in the components section.
template <class Base>
class TestWriter : public Base {
 public:
  using Base::Base;
  using Base::componentWriter;
  using Base::ndrWriter;
  using Base::styleWriter;

  void writeComponents() override {
    if (onComponents)
      onComponents(*this);
    else
      Base::writeComponents();
  }
  std::function<void(qnLefDef::DefOut&)> onComponents;
};
using TestDefOut = TestWriter<qnLefDef::DefOut>;
using TestDefOut57 = TestWriter<qnLefDef::DefOut57>;

// A technology test with the library "mylib" and its technology; the run
// writes the design top/layout into "out.def".
class DefOutFixture : public qnTechTest::TechFixture {
 public:
  void SetUp() override {
    TechFixture::SetUp();
    newTech();
  }
  void resetOptions(LefDefVersionEnum v = qnLefDef::cLefDefVersion57) {
    options.version = v;
    options.mapDividerChar = 0;
    options.dividerChar = 0;
    options.busBitChars = "";
    options.skipPhysOnlyInsts = 0;
    options.lefDefCellsOnly = 0;
    options.libName = nm("mylib");
    options.cellName = nm("top");
    options.viewName = nm("layout");
    options.outputFile = "out.def";
  }
  // The library and its technology, anew.
  void newTech(unsigned dbu = 100) {
    purgeAll();
    lib = qnLib::create(nm("mylib"), "mylib");
    tech = qnTech::create(lib);
    tech->setDBUPerUU(qnViewType::get(qncMaskLayout), dbu);
    resetOptions();
  }
  // A design of the library with a top block that fill completes, saved
  // and closed.
  void design(const char* cell, const char* view, const std::function<void(qnDesign*, qnBlock*)>& fill = {}) {
    qnDesign* d = qnDesign::open(lib, nm(cell), nm(view), 'w');
    qnBlock* top = d->getTopBlock() ? d->getTopBlock() : qnBlock::create(d);
    if (fill) fill(d, top);
    d->save();
    d->close();
  }
  void top(const std::function<void(qnDesign*, qnBlock*)>& fill = {}) { design("top", "layout", fill); }
  // A master "INV" whose PR boundary is (0, 0)-(400, 800).
  void inverter() {
    design("INV", "abstract", [](qnDesign* d, qnBlock* b) {
      d->setCellType(qncCoreCellType);
      qnPRBoundary::create(b, pts({{0, 0}, {400, 0}, {400, 800}, {0, 800}}));
    });
  }

  // Runs the writer; the id of what it threw, 0 when nothing.
  unsigned run(qnLefDef::DefOut& w) {
    thrownText.clear();
    try {
      w.run(&options);
    } catch (const qnException& e) {
      thrownText = str(e.getMsg());
      return e.getMsgId();
    }
    return 0;
  }
  // A run of the options' version with the class the DEF test cases use
  // for it; the file.
  std::string exportText(bool use57 = true) {
    TestDefOut plain(out.adapter);
    TestDefOut57 later(out.adapter);
    EXPECT_EQ(run(use57 ? static_cast<qnLefDef::DefOut&>(later) : plain), 0u) << thrownText;
    return written();
  }
  std::string written() const { return qnTechTest::readFile("out.def"); }
  // The section "<name> ... END <name>" of a run of the options' version;
  // the whole text when it has none.
  std::string exportSection(const std::string& name, bool use57 = true) {
    const std::string text = exportText(use57);
    const std::size_t at = text.find(name + " ");
    const std::string end = "END " + name + "\n\n";
    const std::size_t endAt = text.find(end);
    if (at == std::string::npos || endAt == std::string::npos) return text;
    return text.substr(at, endAt + end.size() - at);
  }
  std::string printed() { return out.news(); }
  // The written file read back: result 0 and not a message.
  void expectReadsBack(const std::string& what) {
    const ReadBack back = readBack("out.def");
    EXPECT_EQ(back.result, 0) << what << "\n" << written();
    EXPECT_EQ(back.messages, "") << what << "\n" << written();
  }
  // What the run holds no more: library access, the technology's extra
  // reference, open designs.
  void expectNothingHeld(const std::string& what) {
    EXPECT_EQ(lib->getAccessLevel(), qncNoLibAccessLevel) << what;
    EXPECT_EQ(tech->getRefCount(), 1u) << what;
    unsigned open = 0;
    qnIter<qnDesign> designs(qnDesign::getOpenDesigns());
    while (designs.getNext()) ++open;
    EXPECT_EQ(open, 0u) << what;
  }
  // The technology's legacy store, made on first use.
  qnHierProp* legacy() {
    if (qnProp* p = qnProp::find(tech, "LEF Legacy")) return static_cast<qnHierProp*>(p);
    return qnHierProp::create(tech, "LEF Legacy");
  }

  lefDefTest::CapturedAdapter out;
  qnLefDef::DefOutOptions options{qnLefDef::cLefDefVersion57};
  qnLib* lib = nullptr;
  qnTech* tech = nullptr;
  std::string thrownText;
};

// The lines before the first section of a file written with the default
// characters: VERSION, NAMESCASESENSITIVE up to 5.5, DIVIDERCHAR,
// BUSBITCHARS, an empty line, DESIGN and an empty line.
inline std::string head(LefDefVersionEnum v, const char* design = "top") {
  std::string text = std::string("VERSION ") + qnLefDef::LefDefVersion::names[v] + " ;\n";
  if (v <= qnLefDef::cLefDefVersion55) text += "NAMESCASESENSITIVE ON ;\n";
  return text + "DIVIDERCHAR \"/\" ;\nBUSBITCHARS \"[]\" ;\n\nDESIGN " + design + " ;\n\n";
}

}  // namespace defOutTest
