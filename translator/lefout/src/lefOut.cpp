// The LEF export frame: runs, the set-up of a run (library, designs,
// technology, name space, property definitions) and its release, the order
// of the file's statements, the order of the macros and the writer
// factories.
#include "qnLefOut/lefOut.h"

#include <cstring>
#include <vector>

#include "qnDesign.h"
#include "qnLefOut/lefOutGeom.h"
#include "qnLefOut/lefOutLayer.h"
#include "qnLefOut/lefOutMacro.h"
#include "qnLefOut/lefOutNDR.h"
#include "qnLefOut/lefOutPin.h"
#include "qnLefOut/lefOutSite.h"
#include "qnLefOut/lefOutVia.h"
#include "qnLefOut/lefOutViaRule.h"

namespace qnLefDef {

using namespace Quillon_4;

bool CompareDesigns::operator()(const qnDesign* a, const qnDesign* b) const {
  qnString nameA;
  qnString nameB;
  a->getCellName(ns, nameA);
  b->getCellName(ns, nameB);
  return std::strcmp(nameA, nameB) < 0;
}

// The base only keeps a reference to the name space here.
LefOut::LefOut(qnUtil::MsgAdapter& adapter) : LefDefOut(adapter, lefNS) {}

LefOut::~LefOut() {
  geomWriter.reset();
  macroWriter.reset();
  ndrWriter.reset();
  pinWriter.reset();
  siteWriter.reset();
  viaWriter.reset();
  viaRuleWriter.reset();
  designs.clear();
}

// --- runs ------------------------------------------------------------------------------------

int LefOut::run(LefOutOptions* runOptions) {
  FILE* file = std::fopen(runOptions->outputFile, "w");
  if (!file) throw LefDefError(cCannotOpenFile, runOptions->outputFile);
  try {
    run(file, runOptions);
  } catch (...) {
    std::fclose(file);
    throw;
  }
  // A file that stopped early, or that the stream could not take whole, is
  // no success.
  const bool incomplete = writeStopped || std::ferror(file);
  const bool closeFailed = std::fclose(file) != 0;
  return incomplete || closeFailed ? EOF : 0;
}

void LefOut::run(FILE* file, LefOutOptions* runOptions) {
  // Whatever the run saves is synced together, before it returns.
  qnSaveBatch saves;
  options = runOptions;
  writeStopped = false;
  // It refuses a version outside the versions, which every gate reads.
  runOptions->checkArgs();
  try {
    init();
    initFile(file);
    try {
      write();
    } catch (const qnException& e) {
      writeStopped = true;
      flushOutput();
      error(e);
    }
  } catch (...) {
    flushOutput();
    close();
    throw;
  }
  // The text is the caller's to look at or close once the run returns.
  flushOutput();
  close();
  saves.close();
}

void LefOut::init() {
  LefDefOut::init();
  pairRules.clear();
  layerOrder.clear();
  resetIndent();
  if (viaWriter) viaWriter->forgetIndex();
  if (viaRuleWriter) viaRuleWriter->forgetIndex();
  initLib(lefOutOptions()->libName);
  initDesigns();
  initTechDB();
  const char ordered[] = {lefNS.getOpenBusChar(), lefNS.getCloseBusChar(), lefNS.getDivider()};
  initNameSpace();
  if (ordered[0] != lefNS.getOpenBusChar() || ordered[1] != lefNS.getCloseBusChar() ||
      ordered[2] != lefNS.getDivider())
    reorderDesigns();
  initPropDefs();
}

void LefOut::initTechDB() {
  LefDefOut::initTechDB();
  dbuPerUU = tech->getDBUPerUU(qnViewType::get(qncMaskLayout));
  overlapLayerName = "OVERLAP";
  getLegacyProp<qnStringProp, qnString>("OVERLAPLAYER", overlapLayerName);
}

void LefOut::close() {
  if (viaWriter) viaWriter->closeMasters();
  for (qnDesign* d : designs) d->close();
  designs.clear();
  LefDefOut::close();
}

// --- designs ---------------------------------------------------------------------------------

void LefOut::initDesigns() {
  designs.clear();
  LefOutOptions* o = lefOutOptions();
  if (!o->outputCells) return;
  const auto take = [&](qnDesign* d) {
    validateDesign(d);
    // A cell met twice is opened twice: the second reference goes back.
    if (!designs.insert(d).second) d->close();
  };
  const unsigned numCells = o->cellNames.getNumElements();
  if (numCells == 0) {
    qnIter<qnCell> cells(lib->getCells());
    while (qnCell* cell = cells.getNext())
      if (qnDesign* d = initDesign(cell)) take(d);
    return;
  }
  const qnString libName = nativeName(o->libName);
  for (unsigned i = 0; i < numCells; ++i) {
    const qnScalarName& name = o->cellNames[i];
    qnCell* cell = qnCell::find(lib, name);
    if (!cell) {
      error(LefDefError(50102, nativeName(name), libName));
      continue;
    }
    if (qnDesign* d = initDesign(cell)) {
      take(d);
      continue;
    }
    qnString views;
    for (unsigned v = 0; v < o->viewNames.getNumElements(); ++v) {
      if (v) views += " ";
      views += nativeName(o->viewNames[v]);
    }
    error(LefDefError(50103, views, nativeName(name), libName));
  }
}

qnDesign* LefOut::initDesign(qnCell* cell) {
  qnScalarName cellName;
  cell->getName(cellName);
  const qnArray<qnScalarName>& views = lefOutOptions()->viewNames;
  for (unsigned v = 0; v < views.getNumElements(); ++v)
    if (qnDesign::exists(lib, cellName, views[v])) return qnDesign::open(lib, cellName, views[v], 'r');
  return nullptr;
}

// The set was ordered while the name space had other characters; names
// with bus characters may sort otherwise now.
void LefOut::reorderDesigns() {
  const std::vector<qnDesign*> all(designs.begin(), designs.end());
  designs.clear();
  designs.insert(all.begin(), all.end());
}

// --- the file --------------------------------------------------------------------------------

void LefOut::write() {
  const LefDefVersionEnum version = getVersion();
  LefOutOptions* o = lefOutOptions();
  writeVersion();
  writeCaseSensitive();
  if (version <= cLefDefVersion55) writeWireExtension();
  writeBusBitChars();
  writeDividerChar();
  writePropDef();
  if (o->outputTech) {
    writeUnits();
    writeManufGrid();
    writeUseMinSpacing();
    writeClearanceMeasure();
    if (version >= cLefDefVersion54) writeAntennaSize();
    writeFixedMask();
    writeLayers();
    if (version >= cLefDefVersion55) writeMaxViaStack();
    writeViaRules(1);
    writeVias();
    writeRuleVias();
    writeViaRules(0);
    writeViaVariants();
    writeSpacing();
    writeNonDefaultRules();
    writeSites();
  }
  if (o->outputCells) writeMacros();
  writeEnd();
}

void LefOut::writeMacros() {
  std::vector<qnDesign*> equivalents;
  for (qnDesign* d : designs) {
    qnString eeq;
    if (qnBlock* top = d->getTopBlock()) top->getEEQMaster(eeq);
    qnString cellName;
    d->getCellName(lefNS, cellName);
    // A macro naming another one as its equivalent follows all others.
    if (!eeq.isEmpty() && !(eeq == cellName))
      equivalents.push_back(d);
    else
      writeMacro(d);
  }
  for (qnDesign* d : equivalents) writeMacro(d);
}

void LefOut::writeSites() {
  qnIter<qnSiteDef> sites(tech->getSiteDefs());
  while (qnSiteDef* def = sites.getNext()) writeSite(def);
}

void LefOut::writeSite(qnSiteDef* def) { getLefOutSite()->write(def); }

void LefOut::writeMacro(qnDesign* design) { getLefOutMacro()->write(design); }
void LefOut::writeFixedMask() {}

// --- writers ---------------------------------------------------------------------------------

LefOutGeom* LefOut::getLefOutGeom() {
  if (!geomWriter) geomWriter = std::make_unique<LefOutGeom>(*this);
  return geomWriter.get();
}

LefOutLayer* LefOut::getLefOutLayer() { return new LefOutLayer(*this); }

LefOutMacro* LefOut::getLefOutMacro() {
  macroWriter.reset();
  macroWriter = std::make_unique<LefOutMacro>(*this);
  return macroWriter.get();
}

LefOutNDR* LefOut::getLefOutNDR() {
  if (!ndrWriter) ndrWriter = std::make_unique<LefOutNDR>(*this);
  return ndrWriter.get();
}

LefOutPin* LefOut::getLefOutPin() {
  if (!pinWriter) pinWriter = std::make_unique<LefOutPin>(*this);
  return pinWriter.get();
}

LefOutSite* LefOut::getLefOutSite() {
  if (!siteWriter) siteWriter = std::make_unique<LefOutSite>(*this);
  return siteWriter.get();
}

LefOutVia* LefOut::getLefOutVia() {
  if (!viaWriter) viaWriter = std::make_unique<LefOutVia>(*this);
  return viaWriter.get();
}

LefOutViaRule* LefOut::getLefOutViaRule() {
  if (!viaRuleWriter) viaRuleWriter = std::make_unique<LefOutViaRule>(*this);
  return viaRuleWriter.get();
}

// --- the 5.7 writer --------------------------------------------------------------------------

LefOut57::LefOut57(qnUtil::MsgAdapter& adapter) : LefOut(adapter) {}
LefOut57::~LefOut57() = default;

// Files of 5.7 and later have no library SPACING section.
void LefOut57::writeSpacing() {}

// A run below 5.7 takes the 5.6 layer writer: the 5.7 forms would not read
// back under that VERSION.
LefOutLayer* LefOut57::getLefOutLayer() {
  if (options && getVersion() < cLefDefVersion57) return LefOut::getLefOutLayer();
  return new LefOutLayer57(*this);
}

}  // namespace qnLefDef
