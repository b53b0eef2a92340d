// The LEF import frame: runs over files or a stream, the reader session and
// its callbacks with their guard, the reader's log functions, the helper
// factories and the dispatch of the helpers' statements.
#include "qnLefIn/lefIn.h"

#include <algorithm>

#include "qnLefIn/lefInDBUnit.h"
#include "qnLefIn/lefInGeom.h"
#include "qnLefIn/lefInLayer.h"
#include "qnLefIn/lefInMacro.h"
#include "qnLefIn/lefInNDR.h"
#include "qnLefIn/lefInPin.h"
#include "qnLefIn/lefInSite.h"
#include "qnLefIn/lefInVia.h"
#include "qnLefIn/lefInViaRule.h"
#include "qnLefIn/lefLayerWidthPropParsers.h"
#include "lefiMacro.hpp"
#include "qnMsgAdapter.h"
#include "qnOptionParser.h"
#include "qnUtilMsgs.h"
#include "qnVersionInfo.h"

namespace qnLefDef {

using namespace Quillon_4;
using namespace LefDefParser;

namespace {

// Registered for every read: these LEF58_TYPE values count as routing layers.
constexpr const char* kRoutingLef58Types[] = {"TSVMETAL", "PADMETAL", "STACKEDMIMCAP"};


// Runs one handler for the reader. A platform exception is reported with
// file and line and the statement's rest skipped; the reader goes on. The
// normal path allocates nothing.
template <class Handler>
int guard(LefIn& in, LefInCallbackPolicy policy, Handler handler) {
  try {
    handler();
  } catch (const qnException& e) {
    if (policy == cPassColoredData && e.getMsgId() == cColoredData) throw;
    in.error(e);
    return 0;
  }
  if (policy != cKeepLine) in.setLineNumber();
  return 0;
}

// The reader's text on one line: line breaks become blanks, a closing one
// first dropped when asked.
std::string oneLine(const char* text, bool dropLast) {
  std::string line(text ? text : "");
  if (dropLast && !line.empty()) line.pop_back();
  std::replace(line.begin(), line.end(), '\n', ' ');
  return line;
}

}  // namespace

LefIn* LefIn::lefIn = nullptr;

// The base only keeps a reference to the name space here.
LefIn::LefIn(qnUtil::MsgAdapter& adapter) : LefDefIn(adapter, lefNameSpace) {
  propParserDefs.set(new LefLayerWidthPropParser(nullptr));
  propParserDefs.set(new LefLayerWidthTablePropParser(nullptr));
  propParserDefs.set(new LefLayerSpanTablePropParser(nullptr));
}

LefIn::~LefIn() {
  // The log functions must never reach a destroyed import.
  if (lefIn == this) lefIn = nullptr;
  lefInGeomPin.reset();
  lefInGeomObs.reset();
  lefInLayer.reset();
  lefInMacro.reset();
  lefInNDR.reset();
  lefInPin.reset();
  lefInSite.reset();
  lefInVia.reset();
  lefInViaRule.reset();
  lefInDBUnit.reset();
}

// --- runs ------------------------------------------------------------------------------------

void LefIn::startRun(LefInOptions* runOptions) {
  initCallbacks();
  options = runOptions;
  runOptions->checkArgs();
  mapLayerNumsReady = false;
  // What the files of one run share starts afresh with every run: an object
  // may read into another library next.
  lefVersion = 5.8;
  overlapLayerName = qnString();
  overlapLayerAliases.setNumElements(0);
  useMinSpacingObsSeen = 0;
  libPropTexts.clear();
  lefrSetCommentChar(runOptions->commentChar);
  getLefInDBUnit()->initState(runOptions->libName, runOptions->techLibName, runOptions->techRefs.getNumElements(),
                              0);
}

void LefIn::run(LefInOptions* runOptions) {
  // The run's saves are synced together, before it reports success.
  qnSaveBatch saves;
  startRun(runOptions);
  // Property definitions hold for every file of this run.
  clearProps();
  readFiles(runOptions->inputFiles, lefGZipOpen, lefGZipClose,
            [](LefDefIn& in, FILE* stream) { static_cast<LefIn&>(in).readStream(stream); });
  clearCallbacks();
  saves.close();
}

// The state is derived here too, so that a stream read into an existing
// technology never writes its units (or the default) over the technology's.
void LefIn::run(FILE* stream, LefInOptions* runOptions) {
  qnSaveBatch saves;
  startRun(runOptions);
  setFileName(cStdinName);
  readStream(stream);
  clearCallbacks();
  saves.close();
}

void LefIn::readStream(FILE* stream) {
  init();
  parse(stream);
  close();
}

void LefIn::init() {
  lefIn = this;
  // Reports of the set-up name the file's start, not the last file's line:
  // the reader keeps that line until the next read begins.
  resetLineNumber();
  readBegun = false;
  LefDefIn::init();
  // A fresh space, not the setters: a character of the last file's set could
  // clash with a default one while they are put back one by one.
  lefNameSpace = qnLefNS();
  routingLayers.setNumElements(0);
  defaultViaTopologies.setNumElements(0);
  initConstraints();
}

void LefIn::close() {
  finalize();
  LefDefIn::close();
}

void LefIn::parse(FILE* stream) {
  lefrReset();
  for (const char* type : kRoutingLef58Types) lefrRegisterLef58Type(type, "ROUTING");
  resetLineNumber();
  readBegun = true;
  if (lefrReadGZip(stream, fileName, this) != 0) throw LefDefError(cParseError);
}

unsigned LefIn::getLineNumber() {
  if (!readBegun) return 0;
  const int line = lefrLineNumber();
  return line > 0 ? static_cast<unsigned>(line) : 0;
}

// --- the reader session ----------------------------------------------------------------------

void LefIn::initCallbacks() {
  if (lefrInitSession(1) != 0) throw LefDefError(cParserInitFailed);
  lefrSetRelaxMode();
  lefrSetCaseSensitivity(1);
#define LEF_IN_CALLBACK(Kind, callback, DataType, handlerCall, policy) lefrSet##Kind##Cbk(&LefIn::callback);
#include "qnLefIn/lefInCallbacks.inc"
#undef LEF_IN_CALLBACK
  lefrSetLogFunction(cbError);
  lefrSetWarningLogFunction(cbWarn);
}

void LefIn::clearCallbacks() { lefrClear(); }

#define LEF_IN_CALLBACK(Kind, callback, DataType, handlerCall, policy)                 \
  int LefIn::callback(lefrCallbackType_e, [[maybe_unused]] DataType data, void* userData) { \
    LefIn& in = *static_cast<LefIn*>(userData);                                          \
    return guard(in, policy, [&] { in.handlerCall; });                                   \
  }
#include "qnLefIn/lefInCallbacks.inc"
#undef LEF_IN_CALLBACK

void LefIn::cbError(const char* text) {
  LefIn* in = lefIn;
  if (!in) return;
  in->msgAdapter.print("%s\n", oneLine(text, true).c_str());
  in->setLineNumber();
}

void LefIn::cbWarn(const char* text) {
  LefIn* in = lefIn;
  if (!in) return;
  in->msgAdapter.log("%s\n", oneLine(text, false).c_str());
  in->setLineNumber();
}

// --- hooks -----------------------------------------------------------------------------------

void LefIn::postCreatePhysicalLayer(qnPhysicalLayer*, const char*) {}
void LefIn::postProcessExistingLayer(qnPhysicalLayer*, const char*) {}
void LefIn::postProcessOverlaplLayer(const qnString&) {}
void LefIn::postParsePin(lefiPin*) {}
void LefIn::postLibProcess() {}

// --- helpers ---------------------------------------------------------------------------------

LefInGeomPin* LefIn::getLefInGeomPin() {
  if (!lefInGeomPin) lefInGeomPin = std::make_unique<LefInGeomPin>(*this);
  return lefInGeomPin.get();
}

LefInGeomObs* LefIn::getLefInGeomObs() {
  if (!lefInGeomObs) lefInGeomObs = std::make_unique<LefInGeomObs>(*this);
  return lefInGeomObs.get();
}

LefInMacro* LefIn::getLefInMacro() {
  if (!lefInMacro) lefInMacro = std::make_unique<LefInMacro>(*this);
  return lefInMacro.get();
}

LefInPin* LefIn::getLefInPin() {
  if (!lefInPin) lefInPin = std::make_unique<LefInPin>(*this);
  return lefInPin.get();
}

LefInLayer* LefIn::getLefInLayer() {
  lefInLayer.reset();
  const unsigned dataModel = lefInOptions()->dataModel;
  if (dataModel < 2)
    lefInLayer = std::make_unique<LefInLayer>(*this);
  else if (dataModel <= 3)
    lefInLayer = std::make_unique<LefInLayerDM2>(*this);
  else
    lefInLayer = std::make_unique<LefInLayerDM4>(*this);
  return lefInLayer.get();
}

LefInSite* LefIn::getLefInSite() {
  lefInSite.reset();
  lefInSite = std::make_unique<LefInSite>(*this);
  return lefInSite.get();
}

LefInVia* LefIn::getLefInVia() {
  if (!lefInVia) lefInVia = std::make_unique<LefInVia>(*this);
  return lefInVia.get();
}

LefInViaRule* LefIn::getLefInViaRule() {
  if (!lefInViaRule) lefInViaRule = std::make_unique<LefInViaRule>(*this);
  return lefInViaRule.get();
}

LefInNDR* LefIn::getLefInNDR() {
  lefInNDR.reset();
  lefInNDR = std::make_unique<LefInNDR>(*this);
  return lefInNDR.get();
}

LefInDBUnit* LefIn::getLefInDBUnit() {
  if (!lefInDBUnit) lefInDBUnit = std::make_unique<LefInDBUnit>(100);
  return lefInDBUnit.get();
}

// --- statements of the helpers ---------------------------------------------------------------

void LefIn::parseLayer(lefiLayer* layer) {
  getLefInLayer()->parse(layer);
  // The mark that current-density cut areas are held in square database
  // units; the export reads only its presence.
  setLegacyProp<qnStringProp, qnString>("CURRENTDENSITYCUTAREA", qnString(qnUtil::cSystemVersion), 1);
}

void LefIn::parseVia(lefiVia* via) { getLefInVia()->parse(via); }
void LefIn::parseViaRule(lefiViaRule* rule) { getLefInViaRule()->parse(rule); }
void LefIn::parseNonDefaultRule(lefiNonDefault* rule) { getLefInNDR()->parse(rule); }
void LefIn::parseSite(lefiSite* site) { getLefInSite()->parse(site); }
void LefIn::parseMacroBegin(const char* name) {
  getLefInMacro()->init();
  // A MACRO whose design does not open takes its PIN and OBS statements
  // with it.
  design = nullptr;
  macroHasGeometry = 0;
  macroPinnedTerms.clear();
  const LefInOptions* opts = lefInOptions();
  const qnScalarName cell(lefNameSpace, name);
  const char mode = !qnDesign::exists(opts->libName, cell, opts->viewName) || opts->overwrite ? 'w' : 'a';
  qnDesign* opened = qnDesign::open(opts->libName, cell, opts->viewName, qnViewType::get(qncMaskLayout), mode);
  if (!opened->getTopBlock()) qnBlock::create(opened);
  design = opened;
}

void LefIn::parseMacro(lefiMacro* macro) {
  if (!design) return;
  qnDesign* macroDesign = design;
  try {
    getLefInMacro()->parse(macro);
  } catch (const qnException&) {
    // What the macro got before the error is kept on disk.
    design = nullptr;
    macroDesign->save();
    macroDesign->close();
    throw;
  }
  design = nullptr;
  macroDesign->save();
  macroDesign->close();
}

void LefIn::parsePin(lefiPin* pin) {
  if (!design) return;
  getLefInPin()->parse(pin);
  postParsePin(pin);
}

void LefIn::parseObstruction(lefiObstruction* obs) {
  if (!design) return;
  if (design->getMode() == 'a' && !design->getTopBlock()->getBlockages().isEmpty()) {
    qnString cell;
    design->getCellName(lefNameSpace, cell);
    warn(LefDefError(cObsNotUpdated, cell));
    return;
  }
  getLefInGeomObs()->parse(obs->geometries());
  macroHasGeometry = 1;
}

}  // namespace qnLefDef
