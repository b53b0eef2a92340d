// Helpers of the DEF import's tests: an import whose state the tests may look
// at, whose steps can be made to throw and which can run a script before END
// DESIGN (the design still open), and a fixture that runs it on small DEF
// files against a library "mylib" with a technology of 1000 database units
// per micron, in a temporary directory.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <regex>
#include <string>

#include "lefDefTestSupport.h"
#include "qnDefIn.h"
#include "qnLibMgr.h"
#include "techTestSupport.h"

namespace defInTest {

using namespace Quillon_4;

class TestDefIn : public qnLefDef::DefIn {
 public:
  using DefIn::DefIn;
  using DefIn::fileName;
  using DefIn::lineNumber;

  void init() override {
    ++inits;
    DefIn::init();
  }
  void close() override {
    ++closes;
    DefIn::close();
  }
  unsigned getLineNumber() override { return scriptLine ? scriptLine : DefIn::getLineNumber(); }

  // Steps that call the hook with their statement first; it may throw.
  void parseBusBitChars(const char* text) override {
    step("BUSBITCHARS");
    DefIn::parseBusBitChars(text);
  }
  void parseDesign(const char* name) override {
    step("DESIGN");
    DefIn::parseDesign(name);
  }
  void parseRow(LefDefParser::defiRow* row) override {
    step("ROW");
    DefIn::parseRow(row);
  }
  void parseTrack(LefDefParser::defiTrack* track) override {
    step("TRACKS");
    DefIn::parseTrack(track);
  }
  void parseVia(LefDefParser::defiVia* via) override {
    step("VIAS");
    DefIn::parseVia(via);
  }
  void parseStyle(LefDefParser::defiStyles* style) override {
    step("STYLES");
    DefIn::parseStyle(style);
  }
  void parseNDR(LefDefParser::defiNonDefault* rule) override {
    step("NONDEFAULTRULES");
    DefIn::parseNDR(rule);
  }
  void parseComponent(LefDefParser::defiComponent* c) override {
    step("COMPONENTS");
    DefIn::parseComponent(c);
  }
  void parsePin(LefDefParser::defiPin* pin) override {
    step("PINS");
    DefIn::parsePin(pin);
  }
  void parseSNet(LefDefParser::defiNet* net) override {
    step("SPECIALNETS");
    DefIn::parseSNet(net);
  }
  void parseNet(LefDefParser::defiNet* net) override {
    step("NETS");
    DefIn::parseNet(net);
  }
  void parseBlockages(LefDefParser::defiBlockage* b) override {
    step("BLOCKAGES");
    DefIn::parseBlockages(b);
  }
  void parseFill(LefDefParser::defiFill* fill) override {
    step("FILLS");
    DefIn::parseFill(fill);
  }
  void parseSlot(LefDefParser::defiSlot* slot) override {
    step("SLOTS");
    DefIn::parseSlot(slot);
  }
  void parseRegion(LefDefParser::defiRegion* region) override {
    step("REGIONS");
    DefIn::parseRegion(region);
  }
  void parseComponentMaskShiftLayer(LefDefParser::defiComponentMaskShiftLayer* layer) override {
    step("COMPONENTMASKSHIFT");
    DefIn::parseComponentMaskShiftLayer(layer);
  }
  void parseDesignEnd(void* unused) override {
    if (script) script(*this);
    DefIn::parseDesignEnd(unused);
  }
  qnLefDef::DefInVia* getDefInVia() override {
    ++viaReaders;
    return DefIn::getDefInVia();
  }
  qnLefDef::DefInStyle* getDefInStyle() override {
    ++styleReaders;
    return DefIn::getDefInStyle();
  }
  qnLefDef::DefInNDR* getDefInNDR() override {
    qnLefDef::DefInNDR* reader = DefIn::getDefInNDR();
    ndrReaders.push_back(reader);
    return reader;
  }

  void step(const char* statement) {
    steps += statement;
    steps += ' ';
    if (hook) hook(statement);
  }

  int inits = 0;
  int closes = 0;
  int viaReaders = 0;
  int styleReaders = 0;
  std::vector<const void*> ndrReaders;
  std::string steps;
  std::function<void(TestDefIn&)> script;
  std::function<void(const char* statement)> hook;
  // The line the scripted statements end on; 0: the reader's.
  unsigned scriptLine = 0;
};

class DefInFixture : public qnTechTest::TechFixture {
 protected:
  void SetUp() override {
    TechFixture::SetUp();
    out.adapter.setLogFile(log.get());
    options.libName = qnTechTest::nm("mylib");
    qnLib* lib = qnUtil::LibMgr::create(qnTechTest::nm("mylib"), "", qnUtil::LibMgrOptions());
    qnTech* tech = qnTech::create(lib);
    tech->setDBUPerUU(qnViewType::get(qncMaskLayout), 1000);
    tech->save();
    tech->close();
  }
  void TearDown() override {
    purgeDesigns();
    qnLibDefList::get((dir + "/lib.defs").c_str(), 'w')->destroy();
    TechFixture::TearDown();
  }

  void write(const std::string& name, const std::string& text) { qnTechTest::writeFile(name, text); }
  // Runs the files; the id of the exception thrown, 0 when none.
  unsigned run(std::initializer_list<std::string> files) { return run(in, files); }
  unsigned run(TestDefIn& import, std::initializer_list<std::string> files) {
    options.inputFiles = qnStringArray();
    for (const std::string& f : files) options.inputFiles.append(f.c_str());
    try {
      import.run(&options);
    } catch (const qnException& e) {
      thrownText = qnTechTest::str(e.getMsg());
      return e.getMsgId();
    }
    return 0;
  }
  // Writes "t.def" and runs it.
  unsigned runText(const std::string& text) {
    write("t.def", text);
    return run({"t.def"});
  }
  std::string printed() { return out.news(); }
  std::string logged() { return log.text(); }

  // Unloads every open design (a test's checks open saved ones).
  static void purgeDesigns() {
    qnIter<qnDesign> designs(qnDesign::getOpenDesigns());
    while (qnDesign* d = designs.getNext()) d->purge();
  }
  // The technology of mylib with another number of database units.
  static void setTechDBU(unsigned dbu) {
    qnLib* lib = qnUtil::LibMgr::create(qnTechTest::nm("mylib"), "", qnUtil::LibMgrOptions());
    qnTech* tech = qnTech::open(lib, 'a');
    tech->setDBUPerUU(qnViewType::get(qncMaskLayout), dbu);
    tech->save();
    tech->close();
    purgeAll();
  }
  // Changes the saved technology of mylib.
  static void editTech(const std::function<void(qnTech*)>& change) {
    qnLib* lib = qnUtil::LibMgr::create(qnTechTest::nm("mylib"), "", qnUtil::LibMgrOptions());
    qnTech* tech = qnTech::open(lib, 'a');
    change(tech);
    tech->save();
    tech->close();
    purgeAll();
  }
  // The saved technology of mylib, opened read-only.
  static qnTech* savedTech() {
    purgeAll();
    qnLib* lib = qnUtil::LibMgr::create(qnTechTest::nm("mylib"), "", qnUtil::LibMgrOptions());
    return qnTech::open(lib, 'r');
  }
  // The saved design of mylib, opened read-only (null when there is none).
  static qnDesign* saved(const char* cell, const char* view = "layout") {
    purgeDesigns();
    purgeAll();
    qnLib* lib = qnUtil::LibMgr::create(qnTechTest::nm("mylib"), "", qnUtil::LibMgrOptions());
    return qnDesign::open(lib, qnTechTest::nm(cell), qnTechTest::nm(view), 'r');
  }

  // A master design of the library (view "abstract" by default) of that
  // cell type with a place-and-route boundary (0, 0) (w, h) when w or h is
  // given, and one terminal on a net of each signal type listed.
  static void makeMaster(const char* cell, int w, int h, qnCellType type = qncCoreCellType,
                         std::initializer_list<std::pair<const char*, qnSigTypeEnum>> terms = {},
                         const char* view = "abstract", const char* libName = "mylib") {
    qnLib* lib = qnUtil::LibMgr::create(qnTechTest::nm(libName), "", qnUtil::LibMgrOptions());
    qnDesign* d = qnDesign::open(lib, qnTechTest::nm(cell), qnTechTest::nm(view), 'w');
    d->setCellType(type);
    qnBlock* b = qnBlock::create(d);
    if (w || h) {
      qnPointArray points;
      points.append(qnPoint(0, 0));
      points.append(qnPoint(0, h));
      points.append(qnPoint(w, h));
      points.append(qnPoint(w, 0));
      qnPRBoundary::create(b, points);
    }
    for (const auto& [name, sig] : terms) {
      qnNet* net = qnScalarNet::create(b, qnTechTest::nm(name), sig);
      qnScalarTerm::create(net, qnTechTest::nm(name), qncInputOutputTermType);
    }
    d->save();
    d->close();
  }

  lefDefTest::CapturedAdapter out;
  qnUtilTest::TmpStream log;
  qnLefDef::DefInOptions options;
  TestDefIn in{out.adapter};
  std::string thrownText;
};

// The message ids of a text, in order, blank-separated.
inline std::string ids(const std::string& text) {
  static const std::regex id("\\(QNLEFDEF-(\\d+)\\)");
  std::string all;
  for (std::sregex_iterator m(text.begin(), text.end(), id), end; m != end; ++m) {
    if (!all.empty()) all += ' ';
    all += (*m)[1].str();
  }
  return all;
}

// A DEF file: the header, DESIGN top, the body, END DESIGN.
inline std::string def(const std::string& body, const char* design = "top") {
  return std::string("VERSION 5.8 ;\nDIVIDERCHAR \"/\" ;\nBUSBITCHARS \"[]\" ;\nDESIGN ") + design +
         " ;\nUNITS DISTANCE MICRONS 1000 ;\n" + body + "END DESIGN\n";
}

}  // namespace defInTest
