// The DEF export frame: runs, the set-up of a run (design, name space) and
// its release, the header statements, the order of the file, the section
// loops of components, pins, blockages, nets and scan chains, and the
// writer factories.
#include "qnDefOut/defOut.h"

#include <cerrno>

namespace qnLefDef {

using namespace Quillon_4;

namespace {

constexpr char kDefaultDivider = '/';
constexpr const char* kDefaultBusChars = "[]";

// Creates the writer on first use and hands out the same object afterwards. Because make is not
// called again while a writer exists, the kind picked at the first call, plain or 5.7, stays until
// the pointer is reset. The unique_ptr keeps ownership; callers only borrow the raw pointer.
template <class W, class F>
W* made(std::unique_ptr<W>& writer, F make) {
  if (!writer) writer.reset(make());
  return writer.get();
}

}  // namespace

// The base only keeps a reference to the name space here.
DefOut::DefOut(qnUtil::MsgAdapter& adapter) : LefDefOut(adapter, nameSpace) {}

// The writers hold a reference to this frame, so they are deleted here, before the frame's own
// members go, in the same fixed order as between runs.
DefOut::~DefOut() { renewRunWriters(); }

// --- runs ------------------------------------------------------------------------------------

void DefOut::run(DefOutOptions* runOptions) {
  const qnString fileName = runOptions->outputFile;
  FILE* file = std::fopen(fileName, "w");
  if (!file) throw LefDefError(cCannotOpenFile, fileName);
  try {
    run(file, runOptions);
  } catch (...) {
    std::fclose(file);
    throw;
  }
  // A file the stream could not take whole is no success.
  const bool failed = std::ferror(file) != 0;
  // The error flag is read before fclose because the stream may not be touched afterwards. fclose
  // stands first in the condition so that it runs even when failed is already true, and its own
  // result catches errors in the last buffered bytes.
  if (std::fclose(file) != 0 || failed) throw LefDefError(cCannotOpenFile, fileName);
}

// Runs one export into a stream that the caller opened and has to close. The options are kept as a
// pointer, so they must outlive the run. They are checked outside the try block, before this run
// has opened anything; from init() on, a failure flushes the output, releases the design through
// close() and is thrown on to the caller.
void DefOut::run(FILE* file, DefOutOptions* runOptions) {
  options = runOptions;
  runOptions->checkArgs();
  try {
    init();
    resetIndent();
    initLib(runOptions->libName);
    initTechDB();
    initDesign();
    initNameSpace();
    initPropDefs();
    initFile(file);
    // Has to come before write(): the getters create a writer only where none exists and would
    // otherwise hand out the last run's.
    renewRunWriters();
    write();
  } catch (...) {
    flushOutput();
    close();
    throw;
  }
  flushOutput();
  close();
}

// A writer that gathered from one design (styles, fill vias, blockage
// state, master boxes) would carry it into the next; and the 5.7 frame's
// writers depend on the run's version. Deleted in the order component,
// blockage, fill, NDR, net, pin, scan chain, style, via.
void DefOut::renewRunWriters() {
  componentWriter.reset();
  blockageWriter.reset();
  fillWriter.reset();
  ndrWriter.reset();
  netWriter.reset();
  pinWriter.reset();
  scanChainWriter.reset();
  styleWriter.reset();
  viaWriter.reset();
}

void DefOut::initDesign() {
  DefOutOptions* o = defOutOptions();
  // A design that is not there would be read through null.
  if (!qnDesign::exists(o->libName, o->cellName, o->viewName))
    throw LefDefError(50103, nativeName(o->viewName), nativeName(o->cellName), nativeName(o->libName));
  design = qnDesign::open(o->libName, o->cellName, o->viewName, 'r');
  // The member is already set here, so if validation throws, the catch in run() reaches close()
  // and the design is closed.
  validateDesign(design);
}

// Runs after success and failure alike, so design is still null when a run stopped before opening
// it. The member is cleared before the call, so a throw from it or a second close() cannot close
// the same design twice.
void DefOut::close() {
  if (design) {
    qnDesign* closing = design;
    design = nullptr;
    closing->close();
  }
  LefDefOut::close();
}

// --- name space ------------------------------------------------------------------------------

void DefOut::initNameSpace() {
  DefOutOptions* o = defOutOptions();
  // Every run starts from the name space's own characters, not the last
  // run's.
  nameSpace = qnDefNS();
  mapDividerChar = o->mapDividerChar;

  // The divider comes from the first source that names one: the option, then the legacy DIVIDER
  // property, then '/'. Zero means that the option is unset. Of a longer legacy value only the
  // first character counts, so "|x" gives '|'.
  dividerChar = o->dividerChar;
  if (!dividerChar) {
    qnString divider;
    // An empty legacy value names no character.
    if (getLegacyProp<qnStringProp, qnString>("DIVIDER", divider) && divider.getLength() > 0)
      dividerChar = divider[0];
    else
      dividerChar = kDefaultDivider;
  }

  // A wrong length is handled by source: an option such as "<" stops the run with 50163, while a
  // legacy value of that length is passed over and "[]" stays. Either way exactly two characters
  // are left for the indexes 0 and 1 below.
  busBitChars = kDefaultBusChars;
  if (o->busBitChars.getLength() > 0) {
    if (o->busBitChars.getLength() != 2) throw LefDefError(50163);
    busBitChars = o->busBitChars;
  } else {
    qnString legacy;
    // BUSBITCHARS takes exactly two characters.
    if (getLegacyProp<qnStringProp, qnString>("BUSCHAR", legacy) && legacy.getLength() == 2) busBitChars = legacy;
  }

  nameSpace.setDivider(dividerChar);
  nameSpace.setOpenBusChar(busBitChars[0]);
  nameSpace.setCloseBusChar(busBitChars[1]);
}

// Works in place and keeps the length. With mapDividerChar '|' and divider '/', "a|b" becomes
// "a/b"; a zero mapDividerChar turns the mapping off.
void DefOut::replaceDividerChars(qnString& name) const {
  if (!mapDividerChar) return;
  for (qnUInt4 i = 0; i < name.getLength(); ++i)
    if (name[i] == mapDividerChar) name[i] = dividerChar;
}

// The mapping is applied to the finished name, after the name space has formed it. Blockage owners
// are named through this method too, so that both steps are applied to them.
void DefOut::getInstName(const qnInst* inst, qnString& name) const {
  inst->getName(nameSpace, name);
  replaceDividerChars(name);
}

// --- the file --------------------------------------------------------------------------------

void DefOut::write() {
  // The order of these calls is the order of the sections in the file. Vias, styles and rules
  // precede the components, pins and nets, which may refer to them by name.
  writeHeader();
  writeNamesCaseSensitive();
  writeDividerChar();
  writeBusBitChars();
  outNoIndent("\n");
  writeDesign();
  outNoIndent("\n");
  writeTechnology();
  writeUnits();
  writePropDef();
  writeDieArea();
  writeRows();
  writeTracks();
  writeGCellGrid();
  outNoIndent("\n");
  writeVias();
  // Both sections belong to DEF 5.6 and later, so an earlier version leaves them out.
  if (is56OrLater()) {
    writeStyles();
    writeNonDefaultRules();
  }
  writeRegions();
  writeComponents();
  writePins();
  writePinProps();
  writeBlockages();
  writeSpecialNets();
  writeNets();
  writeScanChains();
  writeGroups();
  writeFills();
  writeSlots();
  writeEnd();
}

void DefOut::writeHeader() { output("VERSION %s ;\n", LefDefVersion::names[getVersion()]); }

void DefOut::writeNamesCaseSensitive() {
  if (getVersion() <= cLefDefVersion55) output("NAMESCASESENSITIVE ON ;\n");
}

void DefOut::writeDividerChar() { output("DIVIDERCHAR \"%c\" ;\n", dividerChar); }

void DefOut::writeBusBitChars() { output("BUSBITCHARS \"%s\" ;\n", static_cast<const char*>(busBitChars)); }

void DefOut::writeDesign() {
  qnString name;
  design->getCellName(nameSpace, name);
  output("DESIGN %s ;\n", static_cast<const char*>(name));
}

void DefOut::writeEnd() { output("END DESIGN\n"); }

// --- sections --------------------------------------------------------------------------------

void DefOut::writeComponents() {
  qnBlock* top = design->getTopBlock();
  if (!top) return;
  // The head states the number of statements before the first of them, so the instances are walked
  // twice. Both walks must apply the same filter, or the count would not match the body. With
  // nothing to write the whole section is left out.
  qnIter<qnInst> insts(top->getInsts(1));
  unsigned count = 0;
  while (qnInst* inst = insts.getNext())
    if (!filterOutInstance(inst)) ++count;
  if (!count) return;
  output("COMPONENTS %i ;\n", count);
  insts.reset();
  while (qnInst* inst = insts.getNext())
    if (!filterOutInstance(inst)) writeComponent(inst);
  output("END COMPONENTS\n\n");
}

void DefOut::writeComponent(qnInst* inst) { getComponentObject()->write(inst); }

// An instance without a master is kept; one with a master is dropped when the master's cell type
// is not a LEF/DEF type.
bool DefOut::filterOutInstance(const qnInst* inst) const {
  const qnDesign* master = inst->getMaster();
  return master && !isLefDefCellType(master->getCellType());
}

void DefOut::writePins() {
  qnBlock* top = design->getTopBlock();
  if (!top) return;
  qnIter<qnTerm> terms(top->getTerms(2));
  // The pin writer gives a number for each terminal rather than yes or no, so the head holds the
  // sum of those numbers and not the number of terminals.
  unsigned count = 0;
  while (qnTerm* term = terms.getNext()) count += getPinObject()->count(static_cast<qnBitTerm*>(term));
  if (!count) return;
  output("PINS %i ;\n", count);
  terms.reset();
  while (qnTerm* term = terms.getNext()) writePin(static_cast<qnBitTerm*>(term));
  output("END PINS\n\n");
}

void DefOut::writePin(qnBitTerm* term) { getPinObject()->write(term); }

void DefOut::writeBlockages() {
  qnBlock* top = design->getTopBlock();
  if (!top) return;
  qnIter<qnBlockage> blockages(top->getBlockages());
  // Layer blockages go first, then area blockages; other types are neither counted nor written.
  // Keeping the kinds apart lets neighbours merge, since a blockage is compared only with the last
  // statement. Three layer blockages with equal attributes on a known layer and one placement
  // blockage give BLOCKAGES 2.
  const auto passes = {qncLayerBlockageType, qncAreaBlockageType};
  // The head counts the statements the writer makes of merged blockages;
  // both passes start from a new writer, so the first blockage always opens
  // a statement.
  blockageWriter.reset();
  DefOutBlockage* writer = getBlockageObject();
  unsigned count = 0;
  for (const qnUInt4 type : passes) {
    blockages.reset();
    while (qnBlockage* b = blockages.getNext())
      if (b->getType() == type && writer->startsStatement(b)) ++count;
  }
  // Argument 0 asks for the count and 1, further down, for the writing. Results of zero or less
  // add nothing and suppress the second call.
  const int others = writeOtherLayerBlockages(0);
  if (others > 0) count += static_cast<unsigned>(others);
  if (!count) return;
  // This deletes the object that the local writer points to, so the pointer must not be used
  // below; writeBlockage() fetches the new one itself.
  blockageWriter.reset();
  // The head line is left open on purpose: each statement starts by closing the line before it
  // with " ;", and the one after the loops closes the last statement.
  output("BLOCKAGES %i", count);
  for (const qnUInt4 type : passes) {
    blockages.reset();
    while (qnBlockage* b = blockages.getNext())
      if (b->getType() == type) writeBlockage(b);
    if (type == qncLayerBlockageType && others > 0) writeOtherLayerBlockages(1);
  }
  outNoIndent(" ;\n");
  output("END BLOCKAGES\n\n");
}

int DefOut::writeOtherLayerBlockages(int) { return 0; }

void DefOut::writeBlockage(qnBlockage* blockage) { getBlockageObject()->write(blockage); }

void DefOut::writeSpecialNets() {
  qnBlock* top = design->getTopBlock();
  if (!top) return;
  qnIter<qnNet> nets(top->getNets(18));
  unsigned count = 0;
  // The argument 1 selects the special wiring of a net, and 0 in writeNets() the regular wiring.
  // Each net gets a fresh writer in both walks, as a writer is bound to one net.
  while (qnNet* net = nets.getNext())
    if (createNetObject(static_cast<qnBitNet*>(net))->hasData(1)) ++count;
  const int others = countOtherSpecialNets();
  if (others > 0) count += static_cast<unsigned>(others);
  if (!count) return;
  output("SPECIALNETS %i ;\n", count);
  nets.reset();
  while (qnNet* net = nets.getNext()) {
    // Must come just before writeSpecialNet(), which takes its writer from getNetObject() and
    // would otherwise see the data of the previous net.
    createNetObject(static_cast<qnBitNet*>(net));
    writeSpecialNet(static_cast<qnBitNet*>(net));
  }
  if (others > 0) writeOtherSpecialNetShapes();
  output("END SPECIALNETS\n\n");
}

void DefOut::writeSpecialNet(qnBitNet* net) {
  if (DefOutNet* writer = getNetObject(); writer && writer->hasData(1)) writer->write(net, 1);
}

int DefOut::countOtherSpecialNets() { return 0; }

void DefOut::writeOtherSpecialNetShapes() {}

void DefOut::writeNets() {
  qnBlock* top = design->getTopBlock();
  if (!top) return;
  qnIter<qnNet> nets(top->getNets(18));
  unsigned count = 0;
  while (qnNet* net = nets.getNext()) {
    DefOutNet* writer = createNetObject(static_cast<qnBitNet*>(net));
    if (writer->hasData(0) || writer->hasOtherShapes(0)) ++count;
  }
  if (!count) return;
  output("NETS %i ;\n", count);
  nets.reset();
  while (qnNet* net = nets.getNext()) {
    createNetObject(static_cast<qnBitNet*>(net));
    writeNet(static_cast<qnBitNet*>(net));
  }
  output("END NETS\n\n");
}

void DefOut::writeNet(qnBitNet* net) {
  if (DefOutNet* writer = getNetObject(); writer && writer->hasData(0)) writer->write(net, 0);
}

void DefOut::writeScanChains() {
  qnBlock* top = design->getTopBlock();
  if (!top) return;
  // Chains are not filtered, so the size of the collection is also the number of statements.
  const unsigned count = top->getScanChains().getCount();
  if (!count) return;
  output("SCANCHAINS %i ;\n", count);
  qnIter<qnScanChain> chains(top->getScanChains());
  while (qnScanChain* chain = chains.getNext()) writeScanChain(chain);
  output("END SCANCHAINS\n\n");
}

void DefOut::writeScanChain(qnScanChain* chain) {
  made(scanChainWriter, [&] { return new DefOutScanChain(*this); })->write(chain);
}

// The count of layer statements and fill vias is taken first and the same fill writer then writes
// them; searchVias() has to precede writeVias(). With 3 layer statements and 2 vias the head reads
// FILLS 5.
void DefOut::writeFills() {
  const int layers = writeFillLayers(0);
  const int vias = getFillObject()->searchVias();
  if (layers + vias <= 0) return;
  output("FILLS %i ;\n", layers + vias);
  if (layers > 0) writeFillLayers(1);
  if (vias > 0) getFillObject()->writeVias();
  output("END FILLS\n\n");
}

// One method serves both walks: write 0 only counts and 1 writes, so the choice of headers cannot
// differ between them. Filtered headers and those without shapes add nothing to the sum.
int DefOut::writeFillLayers(int write) {
  qnBlock* top = design->getTopBlock();
  if (!top) return 0;
  DefOutFill* writer = getFillObject();
  int sum = 0;
  qnIter<qnLPPHeader> headers(top->getLPPHeaders());
  while (qnLPPHeader* h = headers.getNext())
    if (!writer->filterOutHeader(h) && !h->getShapes().isEmpty()) sum += writer->writeLayers(h, write);
  return sum;
}

// --- writers ---------------------------------------------------------------------------------

DefOutComponent* DefOut::getComponentObject() {
  return made(componentWriter, [&] { return new DefOutComponent(*this); });
}

DefOutBlockage* DefOut::getBlockageObject() {
  return made(blockageWriter, [&] { return new DefOutBlockage(*this); });
}

DefOutFill* DefOut::getFillObject() {
  return made(fillWriter, [&] { return new DefOutFill(*this); });
}

// Always replaces the writer, unlike the other getters. The old one is deleted before the new one
// is built, so a pointer from an earlier call is invalid after this.
DefOutNet* DefOut::createNetObject(qnBitNet* net) {
  netWriter.reset();
  netWriter.reset(new DefOutNet(*this, net));
  return netWriter.get();
}

DefOutNet* DefOut::getNetObject() const { return netWriter.get(); }

DefOutPin* DefOut::getPinObject() {
  return made(pinWriter, [&] { return new DefOutPin(*this); });
}

// --- the 5.7 writer --------------------------------------------------------------------------

DefOut57::DefOut57(qnUtil::MsgAdapter& adapter) : DefOut(adapter) {}
DefOut57::~DefOut57() = default;

// With skipPhysOnlyInsts set, an instance whose occurrence has no module instance is dropped. One
// without an occurrence goes on to the base test, as do all instances when the option is off.
bool DefOut57::filterOutInstance(const qnInst* inst) const {
  if (defOutOptions()->skipPhysOnlyInsts) {
    const qnOccInst* occ = inst->getOccInst();
    if (occ && !occ->getModInst()) return true;
  }
  return DefOut::filterOutInstance(inst);
}

// Below 5.7 the plain writers: the 5.7 ones write statements (PORT,
// ROUTEHALO, EXCEPTPGNET, SOFT, PARTIAL, OPC) that older readers refuse.
DefOutComponent* DefOut57::getComponentObject() {
  // The 5.7 writer is kept in the same member as the plain one, so the version has to be settled
  // before the first call in a run.
  if (!uses57Writers()) return DefOut::getComponentObject();
  return made(componentWriter, [&] { return new DefOutComponent57(*this); });
}

DefOutBlockage* DefOut57::getBlockageObject() {
  if (!uses57Writers()) return DefOut::getBlockageObject();
  return made(blockageWriter, [&] { return new DefOutBlockage57(*this); });
}

DefOutFill* DefOut57::getFillObject() {
  if (!uses57Writers()) return DefOut::getFillObject();
  return made(fillWriter, [&] { return new DefOutFill57(*this); });
}

DefOutNet* DefOut57::createNetObject(qnBitNet* net) {
  if (!uses57Writers()) return DefOut::createNetObject(net);
  netWriter.reset();
  netWriter.reset(new DefOutNet57(*this, net));
  return netWriter.get();
}

DefOutNet* DefOut57::getNetObject() const { return DefOut::getNetObject(); }

DefOutPin* DefOut57::getPinObject() {
  if (!uses57Writers()) return DefOut::getPinObject();
  return made(pinWriter, [&] { return new DefOutPin57(*this); });
}

}  // namespace qnLefDef
