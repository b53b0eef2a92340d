// Helpers of the LEF export's tests: a fixture with the library "mylib" and
// its technology open for change in a temporary directory, a writer whose
// state the tests may look at, and the read-back of a written file by the
// LEF reader set up as the import sets it up.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "lefDefTestSupport.h"
#include "lefrReader.hpp"
#include "qnDesign.h"
#include "qnLefOut.h"
#include "techTestSupport.h"

namespace lefOutTest {

using namespace Quillon_4;
using qnLefDef::LefDefVersionEnum;
using qnTechTest::nm;
using qnTechTest::str;

// The versions in order, with the writer the tests choose for each.
inline constexpr LefDefVersionEnum kVersions[] = {qnLefDef::cLefDefVersion53, qnLefDef::cLefDefVersion54,
                                                  qnLefDef::cLefDefVersion55, qnLefDef::cLefDefVersion56,
                                                  qnLefDef::cLefDefVersion57, qnLefDef::cLefDefVersion58};

// What the LEF reader made of a file: its result and every text it gave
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
int ignore(LefDefParser::lefrCallbackType_e, T, void*) {
  return 0;
}
}  // namespace detail

// A session in relax mode with case-sensitive names and the import's LEF58
// layer types, every callback registered (so that every statement is taken
// apart), messages captured.
inline ReadBack readBack(const std::string& path) {
  using namespace LefDefParser;
  ReadBack back;
  detail::readMessages().clear();
  lefrInitSession(1);
  lefrSetRelaxMode();
  lefrSetCaseSensitivity(1);
  for (const char* type : {"TSVMETAL", "PADMETAL", "STACKEDMIMCAP"}) lefrRegisterLef58Type(type, "ROUTING");
#define LEF_CALLBACK_KIND(value, Kind, reportName, DataType) lefrSet##Kind##Cbk(&detail::ignore<DataType>);
#include "lefrCallbackKinds.inc"
#undef LEF_CALLBACK_KIND
  lefrSetLogFunction(detail::logText);
  lefrSetWarningLogFunction(detail::logText);
  if (FILE* f = std::fopen(path.c_str(), "r")) {
    back.result = lefrRead(f, path.c_str(), nullptr);
    std::fclose(f);
  } else {
    detail::readMessages() = "cannot open " + path;
  }
  lefrClear();
  back.messages = detail::readMessages();
  return back;
}

// A writer of either class whose state the tests may look at, with hooks
// in the slots the later writers fill.
template <class Base>
class TestWriter : public Base {
 public:
  using Base::Base;
  using Base::geomWriter;
  using Base::macroWriter;
  using Base::ndrWriter;
  using Base::pinWriter;
  using Base::siteWriter;
  using Base::viaRuleWriter;
  using Base::viaWriter;
  using Base::writeStopped;

  void writeLayers() override {
    if (onLayers) onLayers(*this);
  }
  void writeVias() override {
    if (onVias)
      onVias(*this);
    else
      Base::writeVias();
  }
  void writeMacro(qnDesign* design) override {
    if (onMacro) onMacro(*this, design);
  }
  void writeEnd() override {
    if (onEnd) onEnd(*this);
    Base::writeEnd();
  }

  std::function<void(qnLefDef::LefOut&)> onLayers;
  std::function<void(qnLefDef::LefOut&)> onVias;
  std::function<void(qnLefDef::LefOut&, qnDesign*)> onMacro;
  std::function<void(qnLefDef::LefOut&)> onEnd;
};
using TestLefOut = TestWriter<qnLefDef::LefOut>;
using TestLefOut57 = TestWriter<qnLefDef::LefOut57>;

// A technology test with the library "mylib" (and its technology, open for
// change) that the options name; the output file is "out.lef".
class LefOutFixture : public qnTechTest::TechFixture {
 public:
  void SetUp() override {
    TechFixture::SetUp();
    options.libName = nm("mylib");
    options.outputFile = "out.lef";
    newTech();
  }
  // The library and its technology, anew for each row of a table. A new
  // technology's units are the platform's; the LEF default makes tests
  // without UNITS.
  void newTech() {
    purgeAll();
    lib = qnLib::create(nm("mylib"), "mylib");
    tech = qnTech::create(lib);
    tech->setDBUPerUU(qnTechTest::maskLayout(), 100);
  }

  // The writer of the version, as the tests choose it.
  static bool uses57(LefDefVersionEnum v) { return v >= qnLefDef::cLefDefVersion57; }

  // Runs the writer; the id of what it threw, 0 when nothing.
  unsigned run(qnLefDef::LefOut& w) {
    thrownText.clear();
    try {
      result = w.run(&options);
    } catch (const qnException& e) {
      thrownText = str(e.getMsg());
      return e.getMsgId();
    }
    return 0;
  }
  // A run of the options' version with the class it needs, with the layer
  // section the hook writes (the layer writers come later); the file.
  std::string exportText(const std::function<void(qnLefDef::LefOut&)>& layers = {}) {
    TestLefOut plain(out.adapter);
    TestLefOut57 later(out.adapter);
    plain.onLayers = layers;
    later.onLayers = layers;
    EXPECT_EQ(run(uses57(options.version) ? static_cast<qnLefDef::LefOut&>(later) : plain), 0u) << thrownText;
    return written();
  }
  std::string written() const { return qnTechTest::readFile("out.lef"); }
  std::string printed() { return out.news(); }
  // The written file read back: result 0 and not a message.
  void expectReadsBack(const std::string& what) {
    const ReadBack back = readBack("out.lef");
    EXPECT_EQ(back.result, 0) << what << "\n" << written();
    EXPECT_EQ(back.messages, "") << what << "\n" << written();
  }

  // The technology's legacy store, made on first use.
  qnHierProp* legacy() {
    if (qnProp* p = qnProp::find(tech, "LEF Legacy")) return static_cast<qnHierProp*>(p);
    return qnHierProp::create(tech, "LEF Legacy");
  }
  // A design of the library with a top block that fill completes, saved
  // and closed.
  void design(const char* cell, const char* view = "abstract",
              const std::function<void(qnDesign*, qnBlock*)>& fill = {}) {
    qnDesign* d = qnDesign::open(lib, nm(cell), nm(view), 'w');
    qnBlock* top = qnBlock::create(d);
    if (fill) fill(d, top);
    d->save();
    d->close();
  }
  // What the run holds no more: library access, the technology's extra
  // reference, open designs.
  void expectNothingHeld(const char* what) {
    EXPECT_EQ(lib->getAccessLevel(), qncNoLibAccessLevel) << what;
    EXPECT_EQ(tech->getRefCount(), 1u) << what;
    unsigned open = 0;
    qnIter<qnDesign> designs(qnDesign::getOpenDesigns());
    while (designs.getNext()) ++open;
    EXPECT_EQ(open, 0u) << what;
  }

  lefDefTest::CapturedAdapter out;
  qnLefDef::LefOutOptions options;
  qnLib* lib = nullptr;
  qnTech* tech = nullptr;
  int result = -1;
  std::string thrownText;
};

// The head of every file written without header values: VERSION,
// NAMESCASESENSITIVE up to 5.5, BUSBITCHARS, DIVIDERCHAR and the empty line.
inline std::string head(LefDefVersionEnum v) {
  std::string text = std::string("VERSION ") + qnLefDef::LefDefVersion::names[v] + " ;\n";
  if (v <= qnLefDef::cLefDefVersion55) text += "NAMESCASESENSITIVE ON ;\n";
  return text + "BUSBITCHARS \"[]\" ;\nDIVIDERCHAR \"/\" ;\n\n";
}

}  // namespace lefOutTest
