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
    if (onMacro)
      onMacro(*this, design);
    else
      Base::writeMacro(design);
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

// Points of a boundary or blockage; a rectangle from its lower left corner
// clockwise.
inline qnPointArray outline(std::initializer_list<qnPoint> list) {
  qnPointArray a;
  for (const qnPoint& p : list) a.append(p);
  return a;
}
inline qnPointArray rectOutline(int l, int b, int r, int t) { return outline({{l, b}, {l, t}, {r, t}, {r, b}}); }

// The MACRO block of the cell in a file, from its MACRO line to its END
// line and the empty line after; "(none)" when there is none.
inline std::string macroBlock(const std::string& text, const std::string& cell) {
  const std::size_t at = text.find("MACRO " + cell + "\n");
  if (at == std::string::npos) return "(none)";
  const std::string end = "END " + cell + "\n\n";
  return text.substr(at, text.find(end, at) + end.size() - at);
}

// Layer rules over a stack M1, V1, M2, V2 (routing and cut layers, mask
// numbers 1 to 4, 1000 database units per micron): a technology change, the
// writer (the 5.7 one or the base), the version, the block looked at and
// its lines between TYPE and END.
class LefOutStackFixture;
using StackSetup = std::function<void(LefOutStackFixture&)>;

struct StackRow {
  const char* what;
  StackSetup setup;
  bool writer57;
  LefDefVersionEnum version;
  const char* block;
  const char* lines;
};

class LefOutStackFixture : public LefOutFixture {
 public:
  // M1, V1, M2, V2 at mask numbers 1 to 4, 1000 database units per micron.
  void fresh() {
    newTech();
    qnConstraintGroup::create(tech, lefDefTest::defaultRouteSpecDef(), "LEFDefaultRouteSpec", false);
    tech->setDBUPerUU(qnTechTest::maskLayout(), 1000);
    const struct {
      const char* name;
      qnMaterialEnum material;
    } stack[] = {{"M1", qncMetalMaterial}, {"V1", qncCutMaterial}, {"M2", qncMetalMaterial}, {"V2", qncCutMaterial}};
    unsigned number = 1;
    for (const auto& l : stack) {
      qnPhysicalLayer* made = qnPhysicalLayer::create(tech, l.name, number, l.material, number);
      made->setPrefRoutingDir(qncHorizontalPrefRoutingDir);
      ++number;
    }
  }
  qnConstraintGroup* foundry() { return tech->getFoundryRules(); }
  qnPhysicalLayer* named(const char* layerName) { return qnPhysicalLayer::find(tech, layerName); }
  unsigned num(const char* layerName) { return named(layerName)->getNumber(); }
  qnConstraintParam* param(qnUInt4 type, int value) { return lefDefTest::intParam(tech, type, value); }
  qnConstraintParam* flag(qnUInt4 type, bool value = true) {
    return qnConstraintParam::create(qnConstraintParamDef::get(type), qnBooleanValue::create(tech, value));
  }
  void pair(const char* l1, const char* l2, qnUInt4 type, qnValue* value,
            std::initializer_list<qnConstraintParam*> params = {}, bool hard = true) {
    qnConstraintParamArray list;
    for (qnConstraintParam* p : params) list.append(p);
    qnConstraintGroupMem::create(
        foundry(), qnLayerPairConstraint::create(num(l1), num(l2), qnLayerPairConstraintDef::get(type), value, hard, list));
  }
  void pairInt(const char* l1, const char* l2, qnUInt4 type, int value,
               std::initializer_list<qnConstraintParam*> params = {}, bool hard = true) {
    pair(l1, l2, type, qnIntValue::create(tech, value), params, hard);
  }
  void onV1(qnUInt4 type, int value, std::initializer_list<qnConstraintParam*> params = {}) {
    lefDefTest::addInt(foundry(), num("V1"), type, value, params);
  }
  qnInt1DTblValue* table1(std::initializer_list<std::pair<int, int>> items) {
    qnInt1DTbl t(0, "numCuts", 0, qncSnapDownInterpolateType);
    for (const auto& [key, value] : items) t.append(key, value);
    return qnInt1DTblValue::create(tech, t);
  }

  // The lines between the TYPE line and END of the layer's block.
  // The base layer writer from 5.7 runs in the 5.7 frame, as a frame
  // deriving from it would run it.
  class BaseLayers57 : public qnLefDef::LefOut57 {
   public:
    using LefOut57::LefOut57;
    qnLefDef::LefOutLayer* getLefOutLayer() override { return new qnLefDef::LefOutLayer(*this); }
  };
  std::string block(const char* layerName, bool writer57, LefDefVersionEnum v) {
    options.version = v;
    qnLefDef::LefOut plain(out.adapter);
    qnLefDef::LefOut57 later(out.adapter);
    BaseLayers57 base57(out.adapter);
    qnLefDef::LefOut& frame = writer57 ? static_cast<qnLefDef::LefOut&>(later)
                              : uses57(v) ? static_cast<qnLefDef::LefOut&>(base57)
                                          : plain;
    EXPECT_EQ(run(frame), 0u) << thrownText;
    const std::string text = written();
    const std::string begin = std::string("LAYER ") + layerName + "\n";
    std::size_t at = text.find(begin);
    if (at == std::string::npos) return "(no block)";
    at = text.find('\n', at + begin.size()) + 1;  // past TYPE
    const std::size_t end = text.find(std::string("END ") + layerName + "\n", at);
    // Without the DIRECTION line every routing block has, and the PITCH
    // line those up to 5.5 have.
    std::string lines = text.substr(at, end - at);
    for (const char* always : {"  DIRECTION ", "  PITCH 0 ;\n"}) {
      const std::size_t line = lines.find(always);
      if (line != std::string::npos) lines.erase(line, lines.find('\n', line) + 1 - line);
    }
    return lines;
  }

  template <std::size_t N>
  void expectRows(const StackRow (&rows)[N]) {
    for (const StackRow& r : rows) {
      // The 5.7 frame takes the base writer below 5.7.
      ASSERT_TRUE(!r.writer57 || r.version >= qnLefDef::cLefDefVersion57) << r.what;
      fresh();
      r.setup(*this);
      const std::string what =
          std::string(r.what) + (r.writer57 ? " (5.7 writer) " : " (base) ") + qnLefDef::LefDefVersion::names[r.version];
      EXPECT_EQ(block(r.block, r.writer57, r.version), r.lines) << what;
      EXPECT_EQ(printed(), "") << what;
      expectReadsBack(what);
    }
  }
};

}  // namespace lefOutTest
