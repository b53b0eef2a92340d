// The DEF import frame: runs over files or a stream, the reader session and
// its callbacks with their guard, the reader's log functions, the section
// readers' factories and the dispatch of their statements.
#include "qnDefIn/defIn.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "qnDefIn/defInReaders.h"
#include "qnMsgAdapter.h"
#include "qnOptionParser.h"
#include "qnUtilMsgs.h"

namespace qnLefDef {

using namespace Quillon_4;
using namespace LefDefParser;

namespace {

// Runs one step for the reader. A platform exception is reported with file
// and line and the statement's rest skipped; the reader goes on. The normal
// path allocates nothing.
template <class Step>
int guard(DefIn& in, DefInCallbackPolicy policy, Step step) {
  try {
    step();
  } catch (const qnException& e) {
    if (policy == cDefPassColoredData && e.getMsgId() == cDefColoredData) throw;
    if (policy == cDefPassDesignView && e.getMsgId() == cDefDesignViewTypeMismatch) throw;
    in.error(e);
    return 0;
  }
  if (policy != cDefKeepLine) in.setLineNumber();
  return 0;
}

// The reader's text on one line: a closing line break dropped (the reader's
// texts mostly come without one, and dropping the last character blindly
// would cut a real one), the others turned into blanks.
std::string oneLine(const char* text) {
  std::string line(text ? text : "");
  if (!line.empty() && line.back() == '\n') line.pop_back();
  std::replace(line.begin(), line.end(), '\n', ' ');
  return line;
}

}  // namespace

DefIn* DefIn::defIn = nullptr;

// The base only keeps a reference to the name space here.
DefIn::DefIn(qnUtil::MsgAdapter& adapter) : LefDefIn(adapter, nameSpace) {}

DefIn::~DefIn() {
  // The log functions must never reach a destroyed import.
  if (defIn == this) defIn = nullptr;
  modHierReader.reset();
  blockageReader.reset();
  componentReader.reset();
  groupReader.reset();
  ndrReader.reset();
  netReader.reset();
  pinReader.reset();
  regionReader.reset();
  rowReader.reset();
  scanChainReader.reset();
  styleReader.reset();
  trackReader.reset();
  viaReader.reset();
}

// --- runs ------------------------------------------------------------------------------------

void DefIn::startRun(DefInOptions* runOptions) {
  options = runOptions;
  runOptions->checkArgs();
  defrSetCommentChar(runOptions->commentChar);
}

int DefIn::run(DefInOptions* runOptions) {
  // The run's saves are synced together, before it reports success.
  qnSaveBatch saves;
  initCallbacks();
  int result = 0;
  try {
    startRun(runOptions);
    // Property definitions hold for every file of this run.
    clearProps();
    init();
    readFiles(runOptions->inputFiles, defGZipOpen, defGZipClose,
              [](LefDefIn& in, FILE* stream) { static_cast<DefIn&>(in).parse(stream); });
    close();
    result = clearCallbacks();
  } catch (...) {
    abandonRun();
    throw;
  }
  saves.close();
  return result;
}

int DefIn::run(FILE* stream, DefInOptions* runOptions) {
  qnSaveBatch saves;
  initCallbacks();
  int result = 0;
  try {
    startRun(runOptions);
    setFileName(cStdinName);
    init();
    parse(stream);
    close();
    result = clearCallbacks();
  } catch (...) {
    abandonRun();
    throw;
  }
  saves.close();
  return result;
}

void DefIn::abandonRun() {
  defrClear();
  // Closing drops this run's reference without saving; a kept design may be
  // the current one too, and is closed once.
  bool currentKept = false;
  for (qnDesign* kept : keptDesigns) currentKept = currentKept || kept == design;
  if (design && !currentKept) design->close();
  design = nullptr;
  for (qnDesign* kept : keptDesigns) kept->close();
  keptDesigns.setNumElements(0);
  // The masters the components opened are this run's too.
  if (componentReader) componentReader->closeMasters();
  unsolvedGndSensitivities.clear();
  unsolvedSupplySensitivities.clear();
  // The base's close gives back technology and library without saving.
  LefDefBase::close();
}

void DefIn::parse(FILE* stream) {
  defrReset();
  resetLineNumber();
  hasUnresolvedMasters = 0;
  readBegun = true;
  if (defrReadGZip(stream, fileName, this) != 0) throw LefDefError(cDefParseError);
}

unsigned DefIn::getLineNumber() {
  if (!readBegun) return 0;
  const int line = defrLineNumber();
  return line > 0 ? static_cast<unsigned>(line) : 0;
}

void DefIn::init() {
  defIn = this;
  resetLineNumber();
  readBegun = false;
  design = nullptr;
  LefDefIn::init();
  netReader.reset();
  origNames.clear();
  origNameOrder.clear();
  getDefInRegion()->init();
  getDefInStyle()->init();
  getDefInVia()->init();
  keptDesigns.setNumElements(0);
}

void DefIn::initTechDB() {
  LefDefIn::initTechDB();
  forgetDefaultRules();
  dbuPerUU = tech->getDBUPerUU(qnViewType::get(qncMaskLayout));
}

void DefIn::close() {
  getDefInComponent()->resolveMasters();
  for (qnDesign* kept : keptDesigns) {
    if (kept->isModified()) {
      qnBox box;
      if (qnBlock* top = kept->getTopBlock()) top->getBBox(box);
      kept->save();
    }
    kept->close();
  }
  keptDesigns.setNumElements(0);
  design = nullptr;
  LefDefIn::close();
}

// --- the reader session ----------------------------------------------------------------------

void DefIn::initCallbacks() {
  if (defrInitSession(1) != 0) throw LefDefError(cDefParserInitFailed);
#define DEF_IN_CALLBACK(Kind, callback, DataType, handlerCall, policy) defrSet##Kind##Cbk(&DefIn::callback);
#include "qnDefIn/defInCallbacks.inc"
#undef DEF_IN_CALLBACK
  defrSetLogFunction(cbError);
  defrSetWarningLogFunction(cbWarn);
  defrSetAddPathToNet();
}

int DefIn::clearCallbacks() { return defrClear(); }

#define DEF_IN_CALLBACK(Kind, callback, DataType, handlerCall, policy)                                            \
  int DefIn::callback([[maybe_unused]] defrCallbackType_e kind, [[maybe_unused]] DataType data, void* userData) { \
    DefIn& in = *static_cast<DefIn*>(userData);                                                                   \
    return guard(in, policy, [&] { in.handlerCall; });                                                            \
  }
#include "qnDefIn/defInCallbacks.inc"
#undef DEF_IN_CALLBACK

int DefIn::cbVersion(defrCallbackType_e, double data, void* userData) {
  DefIn& in = *static_cast<DefIn*>(userData);
  return guard(in, cDefReportErrors, [&] { in.parseVersion(data); });
}

void DefIn::endPins(defrCallbackType_e kind) {
  if (kind == defrPinEndCbkType) resolvePinSensitivity();
}

void DefIn::cbError(const char* text) {
  DefIn* in = defIn;
  if (!in) return;
  in->msgAdapter.print("%s\n", oneLine(text).c_str());
  in->setLineNumber();
}

void DefIn::cbWarn(const char* text) {
  DefIn* in = defIn;
  if (!in) return;
  in->msgAdapter.log("%s\n", oneLine(text).c_str());
  in->setLineNumber();
}

// --- conversions -----------------------------------------------------------------------------

int DefIn::toDBU(double value, const char* what) const {
  const double scaled = value * scaleFactor;
  const double rounded = std::trunc(scaled > 0 ? scaled + 0.5 : scaled - 0.5);
  if (!std::isfinite(rounded) || rounded < static_cast<double>(INT_MIN) || rounded > static_cast<double>(INT_MAX)) {
    qnString text;
    text.format("%s %g at scale %g", what, value, scaleFactor);
    throw qnError(qncInvalidArgument, text);
  }
  return static_cast<int>(rounded);
}

qnPoint DefIn::toDBU(int x, int y, const char* what) const { return qnPoint(toDBU(x, what), toDBU(y, what)); }

qnBlock* DefIn::topBlock() const { return design ? design->getTopBlock() : nullptr; }

// --- section readers -------------------------------------------------------------------------

namespace {
template <class R>
R* made(std::unique_ptr<R>& reader, DefIn& frame) {
  if (!reader) reader = std::make_unique<R>(frame);
  return reader.get();
}
}  // namespace

DefInBlockage* DefIn::getDefInBlockage() { return made(blockageReader, *this); }
DefInComponent* DefIn::getDefInComponent() { return made(componentReader, *this); }
DefInGroup* DefIn::getDefInGroup() { return made(groupReader, *this); }
DefInNet* DefIn::getDefInNet() { return made(netReader, *this); }
DefInPin* DefIn::getDefInPin() { return made(pinReader, *this); }
DefInRegion* DefIn::getDefInRegion() { return made(regionReader, *this); }
DefInRow* DefIn::getDefInRow() { return made(rowReader, *this); }
DefInScanChain* DefIn::getDefInScanChain() { return made(scanChainReader, *this); }
DefInStyle* DefIn::getDefInStyle() { return made(styleReader, *this); }
DefInTrack* DefIn::getDefInTrack() { return made(trackReader, *this); }
DefInVia* DefIn::getDefInVia() { return made(viaReader, *this); }
DefInModHier* DefIn::getDefInModHier() { return made(modHierReader, *this); }

// Every rule starts from a clean reader.
DefInNDR* DefIn::getDefInNDR() {
  ndrReader.reset();
  ndrReader = std::make_unique<DefInNDR>(*this);
  return ndrReader.get();
}

// --- statements of the section readers -------------------------------------------------------

void DefIn::parseRow(defiRow* row) { getDefInRow()->parse(row); }
void DefIn::parseTrack(defiTrack* track) { getDefInTrack()->parse(track); }
void DefIn::parseVia(defiVia* via) {
  if (defInOptions()->readViasAndStyles) getDefInVia()->parse(via);
}
void DefIn::parseStyle(defiStyles* style) {
  if (defInOptions()->readViasAndStyles) getDefInStyle()->parse(style);
}
void DefIn::parseNDR(defiNonDefault* rule) { getDefInNDR()->parse(rule); }
void DefIn::parseRegion(defiRegion* region) { getDefInRegion()->parse(region); }
void DefIn::parseComponent(defiComponent* component) {
  if (getDefInComponent()->parse(component) == 0) hasUnresolvedMasters = 1;
}
void DefIn::parsePin(defiPin* pin) { getDefInPin()->parse(pin); }
void DefIn::parseSNet(defiNet* net) { getDefInNet()->parse(net, 1, 0); }
void DefIn::parseNet(defiNet* net) { getDefInNet()->parse(net, 0, 0); }
void DefIn::parseScanChain(defiScanchain* chain) { getDefInScanChain()->parse(chain); }
void DefIn::parseGroupName(const char* name) { getDefInGroup()->parse(qnString(name ? name : "")); }
void DefIn::parseGroupMember(const char* pattern) { getDefInGroup()->addMember(qnString(pattern ? pattern : "")); }
void DefIn::parseGroup(defiGroup* group) { getDefInGroup()->parseAttributes(group); }
void DefIn::parseBlockages(defiBlockage* blockage) { getDefInBlockage()->parse(blockage); }

// --- shape hooks -----------------------------------------------------------------------------

qnRect* DefIn::createRect(qnBlock* block, unsigned layerNum, const char*, unsigned purpose, const qnBox& box) {
  return qnRect::create(block, layerNum, purpose, box);
}

qnPolygon* DefIn::createPolygon(qnBlock* block, unsigned layerNum, const char*, unsigned purpose,
                                const qnPointArray& points) {
  return qnPolygon::create(block, layerNum, purpose, points);
}

qnPathSeg* DefIn::createPathSeg(qnBlock* block, unsigned layerNum, const char*, unsigned purpose, const qnPoint& begin,
                                const qnPoint& end, const qnSegStyle& segStyle) {
  return qnPathSeg::create(block, layerNum, purpose, begin, end, segStyle);
}

}  // namespace qnLefDef
