// Helpers of the LEF import's tests: an import whose state the tests may look
// at, whose handlers can be made to throw and whose passes can run scripted
// statements after the file's text (the reader's callbacks called as the
// reader calls them), and a fixture that runs it on small LEF files in a
// temporary directory.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>

#include "lefDefTestSupport.h"
#include "qnLefIn.h"
#include "qnLibMgr.h"
#include "techTestSupport.h"

namespace lefInTest {

using namespace Quillon_4;

class TestLefIn : public qnLefDef::LefIn {
 public:
  using LefIn::LefIn;

  using LefIn::defaultRuleGroup;
  using LefIn::defaultRules;
  using LefIn::defaultViaTopologies;
  using LefIn::fileName;
  using LefIn::labelLayerNum;
  using LefIn::labelTextHeight;
  using LefIn::legacyProp;
  using LefIn::lefIn;
  using LefIn::lefNameSpace;
  using LefIn::lineNumber;
  using LefIn::overlapLayerAliases;
  using LefIn::overlapLayerName;
  using LefIn::routingLayers;
  using LefIn::useMinSpacingObsSeen;

  void init() override {
    ++inits;
    LefIn::init();
  }
  void close() override {
    ++closes;
    LefIn::close();
  }
  // The file's text through the reader, then the script of the pass.
  void parse(FILE* stream) override {
    LefIn::parse(stream);
    if (script) script(*this);
  }
  unsigned getLineNumber() override { return scriptLine ? scriptLine : LefIn::getLineNumber(); }

  // Handlers that call the hook with their statement first; it may throw.
  void parseVersion(double v) override {
    if (hook) hook("VERSION");
    LefIn::parseVersion(v);
  }
  void parseBusBitChars(const char* text) override {
    if (hook) hook("BUSBITCHARS");
    LefIn::parseBusBitChars(text);
  }
  void parseFixedMask(int on) override {
    if (hook) hook("FIXEDMASK");
    LefIn::parseFixedMask(on);
  }
  void parseLayer(LefDefParser::lefiLayer* layer) override {
    if (hook) hook("LAYER");
    LefIn::parseLayer(layer);
  }

  int inits = 0;
  int closes = 0;
  std::function<void(TestLefIn&)> script;
  std::function<void(const char* statement)> hook;
  // The line the scripted statements end on; 0: the reader's.
  unsigned scriptLine = 0;
};

// Runs the import in a technology test's temporary directory; the options
// name the library "mylib". The adapter's output and error streams are one
// captured stream, its log another.
class LefInFixture : public qnTechTest::TechFixture {
 protected:
  void SetUp() override {
    TechFixture::SetUp();
    out.adapter.setLogFile(log.get());
    options.libName = qnTechTest::nm("mylib");
  }
  void TearDown() override {
    qnLibDefList::get((dir + "/lib.defs").c_str(), 'w')->destroy();
    TechFixture::TearDown();
  }

  void write(const std::string& name, const std::string& text) { qnTechTest::writeFile(name, text); }
  // Runs the files with the import (the fixture's by default); the id of
  // the exception thrown, 0 when none.
  unsigned run(std::initializer_list<std::string> files) { return run(in, files); }
  unsigned run(TestLefIn& import, std::initializer_list<std::string> files) {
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
  // Writes "t.lef" and runs it.
  unsigned runText(const std::string& text) { return runText(in, text); }
  unsigned runText(TestLefIn& import, const std::string& text) {
    write("t.lef", text);
    return run(import, {"t.lef"});
  }
  // What was printed (output and error) since the last call.
  std::string printed() { return out.news(); }
  std::string logged() { return log.text(); }

  // The technology of "mylib" as saved, opened read-only.
  static qnTech* savedTech(const char* libName = "mylib") {
    purgeAll();
    qnLib* lib = qnLib::find(qnTechTest::nm(libName));
    if (!lib) lib = qnLib::create(qnTechTest::nm(libName), libName);
    return qnTech::open(lib, 'r');
  }
  // A legacy value of the technology as text; "none" when absent.
  static std::string legacy(const qnTech* tech, const char* name) {
    const qnProp* store = tech ? qnProp::find(tech, "LEF Legacy") : nullptr;
    const qnProp* value = store ? qnProp::find(store, name) : nullptr;
    if (!value) return "none";
    qnString text;
    value->getValue(text);
    return qnTechTest::str(text);
  }
  // A library defined in lib.defs and left open, with a saved and closed
  // technology that set fills.
  static void savedLib(const char* name, const std::function<void(qnTech*)>& set) {
    qnLib* lib = qnUtil::LibMgr::create(qnTechTest::nm(name), "", qnUtil::LibMgrOptions());
    qnTech* tech = qnTech::create(lib);
    set(tech);
    tech->save();
    tech->close();
  }
  // Clears the directory for the next row of a table.
  void removeLibs(std::initializer_list<const char*> names) {
    purgeAll();
    qnLibDefList::get((dir + "/lib.defs").c_str(), 'w')->destroy();
    std::filesystem::remove("lib.defs");
    for (const char* d : names) std::filesystem::remove_all(d);
  }
  static unsigned dbu(const qnTech* tech, qnReservedViewType type) { return tech->getDBUPerUU(qnViewType::get(type)); }

  lefDefTest::CapturedAdapter out;
  qnUtilTest::TmpStream log;
  qnLefDef::LefInOptions options;
  TestLefIn in{out.adapter};
  std::string thrownText;
};

// A list value of the valid routing layers or vias: "layers M1 M2" (a number
// for a layer the technology lacks), "defs V1 V2", "topologies V1 GV1";
// "other" for a value of another class.
inline std::string routingListText(const qnTech* tech, const qnValue* v) {
  std::string out;
  switch (v->getType()) {
    case qncLayerArrayValueType:
      out = "layers";
      for (qnUInt4 n : static_cast<const qnLayerArrayValue*>(v)->get()) {
        const qnPhysicalLayer* layer = qnPhysicalLayer::find(tech, n);
        out += " " + (layer ? qnTechTest::str(layer->getName()) : std::to_string(n));
      }
      return out;
    case qncViaDefArrayValueType: {
      out = "defs";
      qnViaDefArray defs;
      static_cast<const qnViaDefArrayValue*>(v)->get(defs);
      for (const qnViaDef* d : defs) out += " " + qnTechTest::str(d->getName());
      return out;
    }
    case qncViaTopologyArrayValueType:
      out = "topologies";
      for (const qnViaTopology& t : static_cast<const qnViaTopologyArrayValue*>(v)->get())
        out += " " + qnTechTest::str(t.getName());
      return out;
    default:
      return "other";
  }
}

// A header that every fixture file starts with.
inline constexpr char kHeader[] = "VERSION 5.8 ;\nBUSBITCHARS \"[]\" ;\nDIVIDERCHAR \"/\" ;\n";

}  // namespace lefInTest
