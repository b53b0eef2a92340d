// COMPONENTS: instances of the top block, their masters searched once per
// model name over the libraries and views of the run, placement, halos,
// regions and properties; at the end of the run the masters that a later
// file made settle the instances placed without them.
#include "defiComponent.hpp"
#include "qnDefIn/defInReaders.h"

namespace qnLefDef {

using namespace Quillon_4;
using namespace LefDefParser;

namespace {

enum DefInComponentMsgId : unsigned {
  cDefLibNotFound = 50007,
  cDefMasterNotFound = 50079,
  cDefInstOwnDesign = 50080,
  cDefInstNotInDesign = 50081,
  cDefInvalidEEQ = 50085,
  cDefRegionNotFound = 50086,
  cDefSyntaxNotInDataModel = 50119,
  cDefNoPRBoundary = 50177
};

// The platform's instance-terminal filter of every connection, and its
// terminal filter of every terminal of a block.
constexpr int kAllInstTerms = 5;
constexpr int kAllTerms = 0x102;
constexpr int kAllHeaderInsts = 2;

// Parser strings may be null; an empty string takes their place before they reach a qnString or a
// message.
const char* text(const char* s) { return s ? s : ""; }

// The cast is unchecked: the frame's options must really be a DefInOptions object.
const DefInOptions& optionsOf(const DefIn& frame) { return *static_cast<const DefInOptions*>(frame.options); }

// The same name can be spelled differently in different name spaces, so the caller chooses the one
// to print in.
qnString nameText(const qnName& name, const qnNameSpace& ns) {
  qnString out;
  name.get(ns, out);
  return out;
}

}  // namespace

DefInComponent::~DefInComponent() = default;

const char* DefInComponent::componentName() const { return component ? text(component->id()) : ""; }

// Handles one component. createInst comes first because the other steps write to inst. The result
// is 1 when the master's design is open and 0 when it is still missing, in which case
// resolveMasters settles the instance later.
int DefInComponent::parse(defiComponent* c) {
  component = c;
  inst = nullptr;
  // A valid target until getMaster points current to the record of this component's model.
  current = &master;
  createInst();
  parsePlacement();
  parseWeight();
  parseSource();
  parseEEQMaster();
  parseRegion();
  parseHalo();
  parseRouteHalo();
  parseProperties();
  return current->design ? 1 : 0;
}

// --- the instance --------------------------------------------------------------------------

void DefInComponent::createInst() {
  // The order matters: getTransform needs the master's boundary, and the instance needs the
  // transform.
  getMaster();
  getTransform();
  defIn.getSimpleName(qnString(text(component->id())), instName);
  if (qnInst* existing = qnInst::find(defIn.topBlock(), instName)) {
    // An update keeps the master and what the later steps do not set.
    inst = existing;
    // A component without a location resets the existing instance to the default transform, since
    // getTransform starts from that.
    inst->setTransform(transform);
    return;
  }
  const int physicalOnly = isPhysicalOnly();
  // An update may add physical-only instances, but a logical one must already be in the design.
  // The throw comes before anything is created.
  if (!physicalOnly && defIn.isUpdate) throw LefDefError(cDefInstNotInDesign, componentName());
  // Library, cell and view are passed by name, so the instance can be made even when the master's
  // design does not exist yet.
  inst = defIn.createInst(instName, current->libName, current->cellName, current->viewName, transform,
                          physicalOnly ? qncExcludeFromModule : qncInheritFromTopBlock);
}

void DefInComponent::getTransform() {
  transform = qnTransform();
  // Without a location the transform stays at its default, and the orientation of the entry is not
  // read.
  if (!component->isPlaced() && !component->isFixed() && !component->isCover()) return;
  const int x = defIn.toDBU(component->placementX(), "COMPONENT");
  const int y = defIn.toDBU(component->placementY(), "COMPONENT");
  const qnOrient orient = qnOrientEnum(LefDefIn::getOrient(component->placementOrient()));
  // The DEF point is where the oriented boundary's lower-left corner lands.
  qnBox box = current->boundary;
  // Example: a boundary (0,0)-(10,20) turned by R90 becomes (-20,0)-(0,10). For the DEF point
  // (100,200) the origin is then (100+20, 200-0) = (120,200), which puts the lower-left corner
  // back on (100,200).
  box.transform(qnTransform(0, 0, orient));
  // The subtraction is done in 64 bits, so the difference of two int values cannot overflow before
  // it is narrowed.
  transform = qnTransform(static_cast<qnInt4>(static_cast<long long>(x) - box.left()),
                          static_cast<qnInt4>(static_cast<long long>(y) - box.bottom()), orient);
}

// --- masters -------------------------------------------------------------------------------

void DefInComponent::getMaster() {
  const qnString model(text(component->name()));
  qnUtil::HashTableRec<qnString, DefInMaster>* rec = nullptr;
  // findIndex returns the table size when the model is not there. A hit reuses the open design,
  // the boundary and the physical-only flag without another search.
  if (masters.findIndex(model, &rec) != masters.getSize()) {
    current = &rec->value;
    return;
  }
  // Starts from a fresh record, so that nothing of the previously searched model remains in it.
  master = DefInMaster();
  getMasterLibView();
  if (qnDesign::exists(master.libName, master.cellName, master.viewName)) {
    master.design = qnDesign::open(master.libName, master.cellName, master.viewName, 'r');
    if (master.design && master.design == defIn.design) {
      // The design being written cannot be its own master. This extra open is closed before the
      // throw, and the model does not enter the table.
      master.design->close();
      master.design = nullptr;
      throw LefDefError(cDefInstOwnDesign, componentName());
    }
    if (master.design) {
      getMasterBoundary();
      getMasterPhysicalOnly();
    }
  }
  // Models without a design are entered too: this avoids repeating the search and tells
  // resolveMasters what to look for at the end.
  masters.insert(model, master);
  masters.findIndex(model, &rec);
  // current points to the table's copy, because the next new model overwrites master. It is set
  // again for each component, so it need not outlast a later insert.
  current = &rec->value;
}

// Searches in a fixed order, and the first hit wins: the library being written, the listed master
// libraries, the library of the technology, then the libraries that technology refers to.
void DefInComponent::getMasterLibView() {
  const DefInOptions* options = &optionsOf(defIn);
  master.cellName.init(defIn.nameSpace, qnString(text(component->name())));
  if (getMasterLibView(options->libName)) return;
  for (unsigned i = 0; i < options->masterLibNames.getNumElements(); ++i)
    if (getMasterLibView(options->masterLibNames[i])) return;
  if (defIn.tech) {
    qnScalarName techLib;
    defIn.tech->getLib()->getName(techLib);
    if (getMasterLibView(techLib)) return;
    qnIter<qnTechHeader> headers(defIn.tech->getTechHeaders());
    while (qnTechHeader* header = headers.getNext()) {
      qnScalarName refLib;
      header->getRefLibName(refLib);
      if (getMasterLibView(refLib)) return;
    }
  }
  // Expected from another file of the run: a design of the library being
  // written in the design view.
  master.libName = options->libName;
  master.viewName = options->viewName;
}

// Tries one library. It returns 1 and fills in the library and view names of master on a hit;
// otherwise it returns 0 and leaves both alone, so the caller can try the next library.
int DefInComponent::getMasterLibView(const qnScalarName& libName) {
  const DefInOptions* options = &optionsOf(defIn);
  qnLib* lib = qnLib::find(libName);
  if (!lib) {
    // The message names the library definition file in use: the one from the options or, if none
    // is given, the default file.
    qnString defsFile = options->libMgrOptions.libDefFile;
    if (defsFile.isEmpty()) qnLibDefList::getDefaultFileName(defsFile);
    defIn.error(LefDefError(cDefLibNotFound, nameText(libName, qnNativeNS()), defsFile));
    return 0;
  }
  // Read access is held only during the search and is released on both the hit and the miss path.
  lib->getAccess(qnLibAccess(qncReadLibAccess), 0);
  if (qnCell::find(lib, master.cellName)) {
    const qnViewType* maskLayout = qnViewType::get(qncMaskLayout);
    // The order of masterViewNames is the priority: the first mask layout view that the cell has
    // is taken.
    for (unsigned i = 0; i < options->masterViewNames.getNumElements(); ++i) {
      const qnScalarName& viewName = options->masterViewNames[i];
      const qnView* view = qnView::find(lib, viewName);
      if (!view || view->getViewType() != maskLayout) continue;
      if (qnCellView::find(lib, master.cellName, viewName)) {
        master.libName = libName;
        master.viewName = viewName;
        lib->releaseAccess();
        return 1;
      }
    }
  }
  lib->releaseAccess();
  return 0;
}

// Chooses the box that placement is measured from: the snap boundary, then the PR boundary, then
// the extent of all shapes, with a warning for the last. A master without a top block gets the
// default box.
void DefInComponent::getMasterBoundary() {
  const qnBlock* block = master.design->getTopBlock();
  if (!block) {
    master.boundary = qnBox();
    return;
  }
  if (const qnSnapBoundary* snap = qnSnapBoundary::find(block)) {
    snap->getBBox(master.boundary);
    return;
  }
  if (const qnPRBoundary* pr = qnPRBoundary::find(block)) {
    pr->getBBox(master.boundary);
    return;
  }
  // During resolveMasters no component is current: the model names it.
  const qnString cell = nameText(master.cellName, defIn.nameSpace);
  defIn.warn(LefDefError(cDefNoPRBoundary, component ? componentName() : static_cast<const char*>(cell), cell));
  block->getBBox(master.boundary);
  // An inverted box means the block has no extent; its coordinates would spoil the origin computed
  // in getTransform.
  if (master.boundary.isInverted()) master.boundary = qnBox();
}

void DefInComponent::getMasterPhysicalOnly() {
  master.physicalOnly = 0;
  const qnBlock* block = master.design->getTopBlock();
  // The first group is physical-only by cell type alone, the second depends on its terminals, and
  // the remaining types are logical.
  switch (static_cast<int>(master.design->getCellType())) {
    case qncCoverBumpCellType:
    case qncPadSpacerCellType:
    case qncCoreSpacerCellType:
    case 12:
    case 15:
      master.physicalOnly = 1;
      return;
    case qncCoverCellType:
    case qncPadCellType:
    case qncCornerCellType:
    case 14: {
      // Logical only when a terminal carries a signal.
      master.physicalOnly = 1;
      if (!block) return;
      qnIter<qnTerm> terms(block->getTerms(kAllTerms));
      while (qnTerm* term = terms.getNext()) {
        const qnNet* net = term->getNet();
        // A terminal without a net is tested as signal type 0. One terminal that is neither power
        // nor ground is enough to make the master logical.
        const int sig = net ? static_cast<int>(net->getSigType()) : 0;
        if (sig != qncPowerSigType && sig != qncGroundSigType) {
          master.physicalOnly = 0;
          return;
        }
      }
      return;
    }
    default:
      return;
  }
}

int DefInComponent::isPhysicalOnly() {
  // Source DIST makes this one instance physical-only whatever its master says; the table record
  // is not changed.
  if (component->hasSource() && qnString(text(component->source())) == "DIST") return 1;
  return current->physicalOnly;
}

// --- attributes ----------------------------------------------------------------------------

void DefInComponent::parsePlacement() {
  qnPlacementStatusEnum status = qncNonePlacementStatus;
  if (component->isPlaced())
    status = qncPlacedPlacementStatus;
  else if (component->isFixed())
    status = qncFixedPlacementStatus;
  else if (component->isCover())
    status = qncCoverPlacementStatus;
  else if (component->isUnplaced())
    status = qncUnplacedPlacementStatus;
  // Written in every case, so an update with no placement keyword sets an existing instance back
  // to the none status.
  inst->setPlacementStatus(status);
}

void DefInComponent::parseWeight() {
  if (component->hasWeight()) inst->setPriority(component->weight());
}

// A source other than these four leaves the instance's source as it is.
void DefInComponent::parseSource() {
  if (!component->hasSource()) return;
  const qnString source(text(component->source()));
  if (source == "NETLIST")
    inst->setSource(qncNetlistSource);
  else if (source == "TIMING")
    inst->setSource(qncTimingSource);
  else if (source == "DIST")
    inst->setSource(qncDistSource);
  else if (source == "USER")
    inst->setSource(qncUserSource);
}

// Only a check: the EEQMASTER name must equal the one stored in the master's block. Nothing is
// written to the instance, and an unbound instance is skipped because there is no master to
// compare with.
void DefInComponent::parseEEQMaster() {
  if (!component->hasEEQ() || !inst->isBound()) return;
  const qnDesign* masterDesign = inst->getMaster();
  const qnBlock* block = masterDesign ? masterDesign->getTopBlock() : nullptr;
  if (!block) return;
  qnString eeq;
  block->getEEQMaster(eeq);
  if (eeq != text(component->EEQ())) defIn.error(LefDefError(cDefInvalidEEQ, componentName(), text(component->EEQ())));
}

void DefInComponent::parseRegion() {
  if (component->hasRegionName()) {
    qnCluster* cluster = qnCluster::find(defIn.topBlock(), qnString(text(component->regionName())));
    // A cluster without boundaries is a plain group and not a region, so it is reported just like
    // a missing name.
    if (cluster && !cluster->getBoundaries().isEmpty()) {
      inst->addToCluster(cluster);
      return;
    }
    defIn.error(LefDefError(cDefRegionNotFound, componentName(), text(component->regionName())));
    return;
  }
  if (component->hasRegionBounds()) {
    // Bounds given in place of a name get an unnamed cluster of their own, made by the region
    // reader from this component.
    if (qnCluster* cluster = defIn.getDefInRegion()->create(qnString(), nullptr, component, 0, 1))
      inst->addToCluster(cluster);
  }
}

void DefInComponent::parseHalo() {
  if (!component->hasHalo()) return;
  const unsigned dataModel = optionsOf(defIn).dataModel;
  if (component->hasHaloSoft() && dataModel < 4) {
    defIn.warn(LefDefError(cDefSyntaxNotInDataModel, "COMPONENT HALO SOFT", static_cast<int>(dataModel)));
    // The whole halo is dropped, not just its SOFT attribute, so no hard halo appears where a soft
    // one was meant.
    return;
  }
  int left = 0, bottom = 0, right = 0, top = 0;
  component->haloEdges(&left, &bottom, &right, &top);
  qnAreaHalo* halo = qnAreaHalo::create(inst, defIn.toDBU(left, "HALO"), defIn.toDBU(bottom, "HALO"),
                                        defIn.toDBU(right, "HALO"), defIn.toDBU(top, "HALO"));
  if (component->hasHaloSoft()) halo->setSoft(true);
}

void DefInComponent::parseRouteHalo() {
  if (!component->hasRouteHalo()) return;
  const unsigned dataModel = optionsOf(defIn).dataModel;
  if (dataModel < 4) {
    defIn.warn(LefDefError(cDefSyntaxNotInDataModel, "COMPONENT ROUTEHALO", static_cast<int>(dataModel)));
    return;
  }
  const int distance = defIn.toDBU(component->haloDist(), "ROUTEHALO");
  const qnPhysicalLayer* minLayer = defIn.getLayer(qnString(text(component->minLayer())));
  const qnPhysicalLayer* maxLayer = defIn.getLayer(qnString(text(component->maxLayer())));
  // An inverted range is refused by the platform (151) and ends the entry.
  const qnIntRange range(qnRangeType(qncClosedRangeRangeType), static_cast<int>(minLayer->getMaskNumber()),
                         static_cast<int>(maxLayer->getMaskNumber()));
  qnLayerRangeHalo::create(inst, qnBlockageType(qncRoutingBlockageType), range, distance, distance, distance, distance);
}

void DefInComponent::parseProperties() {
  for (int i = 0; i < component->numProps(); ++i) {
    // Definitions are looked up by name and object kind, so a property of the same name defined
    // for nets, for example, is not used here.
    const LefDefProp* def = defIn.getProp(qnString(component->propName(i)), cComponentObjectType);
    defIn.createProp(def, inst, qnString(text(component->propValue(i))), 0);
  }
}

// --- the end of the run --------------------------------------------------------------------

void DefInComponent::resolveMasters() {
  component = nullptr;
  for (auto& rec : masters) {
    // getMasterBoundary and resolveDesigns work on the member, so the record is copied there
    // first.
    master = rec.value;
    current = &master;
    if (master.design) {
      master.design->close();
    } else if (qnDesign::exists(master.libName, master.cellName, master.viewName)) {
      master.design = qnDesign::open(master.libName, master.cellName, master.viewName, 'r');
      if (master.design) {
        getMasterBoundary();
        resolveDesigns();
        master.design->close();
      }
    } else {
      defIn.error(LefDefError(cDefMasterNotFound, text(rec.key), nameText(master.cellName, defIn.nameSpace)));
    }
  }
  // The designs are closed, so the records must not be used again. With an empty table, a second
  // call cannot shift the same instances twice.
  masters.clear();
  master = DefInMaster();
  // Without this, current could still point at a record that has just been removed.
  current = &master;
}

// Closes the open masters and empties the table without settling any instance or reporting missing
// masters.
void DefInComponent::closeMasters() {
  for (auto& rec : masters)
    if (rec.value.design) rec.value.design->close();
  masters.clear();
  master = DefInMaster();
  current = &master;
  component = nullptr;
}

// Corrects the instances of the current master in each design kept open by DefIn::parseDesignEnd.
// It needs master.design open and master.boundary filled in.
void DefInComponent::resolveDesigns() {
  const qnBlock* masterBlock = master.design->getTopBlock();
  for (unsigned d = 0; d < defIn.keptDesigns.getNumElements(); ++d) {
    qnBlock* block = defIn.keptDesigns[d]->getTopBlock();
    const qnInstHeader* header =
        block ? qnInstHeader::find(block, master.libName, master.cellName, master.viewName) : nullptr;
    // This design has no instance of the master.
    if (!header) continue;
    qnIter<qnInst> insts(header->getInsts(kAllHeaderInsts));
    while (qnInst* placed = insts.getNext()) {
      // Instances without a location have no DEF point to correct.
      if (placed->getPlacementStatus() > qncUnplacedPlacementStatus) {
        // Made with an all-zero boundary: its origin was the DEF point.
        qnBox box = master.boundary;
        box.transform(qnTransform(0, 0, placed->getOrient()));
        const qnPoint origin = placed->getOrigin();
        // Example: with R0 and a boundary whose lower-left corner is (-5,-10), an origin of
        // (100,200) becomes (105,210).
        placed->setOrigin(qnPoint(static_cast<qnInt4>(static_cast<long long>(origin.x()) - box.left()),
                                  static_cast<qnInt4>(static_cast<long long>(origin.y()) - box.bottom())));
      }
      qnIter<qnInstTerm> instTerms(placed->getInstTerms(kAllInstTerms));
      while (qnInstTerm* instTerm = instTerms.getNext()) {
        qnName termName;
        instTerm->getTermName(termName);
        // Instance terminals were made by name before the master was known. Those for which the
        // master has no terminal are removed; without a top block that is all of them.
        if (!masterBlock || !qnTerm::find(masterBlock, termName)) instTerm->destroy();
      }
    }
  }
}

}  // namespace qnLefDef
