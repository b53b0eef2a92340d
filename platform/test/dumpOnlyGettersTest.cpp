// The getters the dump calls on the classes only it reads, called through
// const objects against the umbrella headers: a getter that is missing, not
// const or of another shape fails the build here. Nothing is run: no such
// object exists.
#include <gtest/gtest.h>

#include "qnCM.h"
#include "qnDesign.h"
#include "qnTech.h"
#include "qnWafer.h"

using namespace Quillon_4;

namespace qnDumpOnlyGetters {

// Catches whatever the getters in the functions below return or fill, so one object with a member
// for each kind of result serves them all. The stored values mean nothing: outside walk a later
// statement simply overwrites an earlier one, and sums just pack several numeric getters into one
// line. An assignment demands only that the result converts implicitly, so a getter that changed
// from int to another arithmetic type would still compile. Members passed as arguments must stay
// non-const so that they can bind to output references.
struct Sink {
  qnString s;
  qnScalarName sn;
  qnSimpleName simple;
  qnBox box;
  qnPoint pt;
  qnPointArray pts;
  qnTransform xf;
  qnParamArray params;
  qnIntRange range;
  qnComplexArray complex;
  qnAssignmentDef assignment;
  // Passed as the first argument wherever a getter takes two, as in getName(k.ns, k.s); getters
  // that take just the name do not use it.
  qnNativeNS ns;
  // The scalars have initializers because a default-initialized Sink would otherwise leave them
  // indeterminate, and the test at the end reads u.
  int i = 0;
  qnUInt4 u = 0;
  float f = 0;
  double d = 0;
  bool b = false;
  // Any object pointer, const or not, converts to const void*, so one member takes pointers to
  // unrelated classes. A getter that returned an object by value would not fit. The price is that
  // the pointee type goes unchecked unless a typed local or a further call pins it down.
  const void* p = nullptr;
};

// Checks a collection getter: the returned type must have getCount and isEmpty callable on a const
// object. Taking the collection by const reference lets a temporary bind for the length of the
// call. The element type is not examined here.
template <class C>
void walk(Sink& k, const C& collection) {
  // Adds instead of assigning, so the count must be a number that can go into u. Two collections
  // of 3 and 4 elements would raise u by 7.
  k.u += collection.getCount();
  k.b |= collection.isEmpty();
}

// None of these functions is called, yet as ordinary non-template functions their bodies are fully
// checked by the compiler, and they in turn instantiate walk for each collection type. To cover a
// further class, add a pointer to const of it to the parameters and call its getters in the body.
void blockDomain(Sink& k, const qnBusNet* busNet, const qnBundleNet* bundle, const qnBusNetDef* netDef,
                 const qnBusTerm* busTerm, const qnBundleTerm* bundleTerm, const qnBusTermDef* termDef,
                 const qnVectorInst* vector, const qnArrayInst* array, const qnVectorInstDef* vectorDef,
                 const qnAssignValue* value, const qnAssignAssignment* assign, const qnNetConnectDef* connect) {
  k.i = busNet->getStart() + busNet->getStop() + busNet->getStep();
  k.p = busNet->getDef();
  // The literal 0 also converts to a null pointer, so a call such as getRepeat(0) does not prove
  // that the parameter is an integer; the calls elsewhere that pass 1 or 2 do.
  k.u = bundle->getNumMembers() + bundle->getRepeat(0) + bundle->getNumBits();
  k.p = bundle->getMember(0);
  // The name comes back through an argument and the call stands alone as a statement, so the
  // parameter list is checked but a change of return type would go unnoticed.
  netDef->getName(k.ns, k.s);
  k.u = netDef->getMinIndex() + netDef->getMaxIndex() + netDef->getNumBits();
  k.b = netDef->isImplicit();
  // Chaining getName onto the result checks two things at once: that getBitOrder returns a class
  // object, and that its name can be assigned to a qnString. The same pattern is used below for
  // other enum-like results.
  k.s = netDef->getBitOrder().getName();
  walk(k, netDef->getBusNets());
  walk(k, netDef->getBusNetBits());
  k.i = busTerm->getStart() + busTerm->getStop() + busTerm->getStep();
  k.p = busTerm->getDef();
  k.u = bundleTerm->getNumMembers();
  k.p = bundleTerm->getMember(0);
  k.s = bundleTerm->getTermType().getName();
  walk(k, termDef->getBusTerms());
  walk(k, termDef->getBusTermBits());
  k.i = vector->getStart() + vector->getStop();
  k.b = vector->isBound();
  vector->getBBox(k.box);
  k.i = array->getDX() + array->getDY();
  k.u = array->getNumCols() + array->getNumRows();
  k.s = vectorDef->getBitOrder().getName();
  value->getName(k.s);
  k.p = value->getInst();
  value->getValue(k.simple);
  // In this domain getAssignmentDef takes no argument and returns the definition, on which getName
  // and getDefaultName are called directly. The module and occurrence versions of the assign
  // classes fill an argument instead.
  k.s = assign->getAssignmentDef().getName();
  assign->getAssignmentDef().getDefaultName(k.simple);
  k.p = connect->getNet();
  k.s = connect->getAssignmentDef().getName();
}

// The module counterparts of the block classes are separate types whose getters can differ in
// shape, so they are called again here and not assumed to match blockDomain.
void moduleDomain(Sink& k, const qnModule* module, const qnModBusNet* busNet, const qnModBundleNet* bundle,
                  const qnModBusNetDef* netDef, const qnModBusTerm* busTerm, const qnModBusTermDef* termDef,
                  const qnModVectorInst* vector, const qnModModuleVectorInst* moduleVector,
                  const qnModVectorInstDef* vectorDef, const qnModNetConnectDef* netConnect,
                  const qnModTermConnectDef* termConnect, const qnModAssignValue* value,
                  const qnModAssignAssignment* assign, const qnModInstHeader* header,
                  const qnModModuleInstHeader* moduleHeader, const qnModDesignInst* designInst,
                  const qnModModuleInst* moduleInst) {
  walk(k, module->getModuleInstHeaders());
  walk(k, module->getAssignments());
  k.i = busNet->getStart() + busNet->getStop() + busNet->getStep();
  k.u = bundle->getNumMembers() + bundle->getRepeat(0);
  k.p = bundle->getMember(0);
  walk(k, netDef->getBusNets());
  walk(k, netDef->getBusNetBits());
  k.p = busTerm->getDef();
  walk(k, termDef->getBusTerms());
  walk(k, termDef->getBusTermBits());
  // Takes one getter from each of two vector classes, so getStop on the first and getStart on the
  // second are not covered by this line.
  k.i = vector->getStart() + moduleVector->getStop();
  k.u = vectorDef->getMinIndex();
  k.b = netConnect->isModConnectDef();
  k.p = netConnect->getNet();
  k.p = termConnect->getTerm();
  k.s = termConnect->getAssignmentDef().getName();
  value->getValue(k.simple);
  k.p = value->getInst();
  // The definition is written into a qnAssignmentDef supplied by the caller, unlike termConnect
  // above, whose getAssignmentDef returns it.
  assign->getAssignmentDef(k.assignment);
  header->getLibName(k.sn);
  header->getCellName(k.sn);
  header->getViewName(k.sn);
  // At run time || would stop at the first true operand, but the compiler checks all three, which
  // is what counts here.
  k.b = header->isBound() || header->isSuperHeader() || header->isSubHeader();
  k.p = header->getMaster();
  k.p = header->getMasterModule();
  k.p = header->getSuperHeader();
  header->getParams(k.params);
  // The second parameter must accept nullptr. The module header below has a getInsts with a single
  // argument, so the two calls are not interchangeable.
  walk(k, header->getInsts(2, nullptr));
  moduleHeader->getName(k.sn);
  k.b = moduleHeader->isBound();
  k.p = moduleHeader->getMasterModule();
  walk(k, moduleHeader->getInsts(2));
  k.p = designInst->getHeader();
  k.p = moduleInst->getHeader();
}

// Repeats the exercise for the occurrence classes, where getPathName and the module header's
// getName take a namespace as well as a string; the module header in moduleDomain fills a
// qnScalarName with no namespace.
void occurrenceDomain(Sink& k, const qnOccVectorInst* vector, const qnOccVectorInstDef* vectorDef,
                      const qnOccBusNetDef* netDef, const qnOccBusTermDef* termDef,
                      const qnOccModuleInstHeader* moduleHeader, const qnOccInstHeader* header,
                      const qnOccAssignValue* value, const qnOccAssignAssignment* assign,
                      const qnOccNetConnectDef* netConnect, const qnOccTermConnectDef* termConnect,
                      const qnOccArrayInst* array, const qnOccModuleVectorInst* moduleVector,
                      const qnOccBundleNet* bundle, const qnOccShape* shape) {
  k.i = vector->getStart() + vector->getStop() + moduleVector->getStart();
  vector->getPathName(k.ns, k.s);
  vectorDef->getPathName(k.ns, k.s);
  k.s = vectorDef->getBitOrder().getName();
  walk(k, netDef->getBusNets());
  walk(k, netDef->getBusNetBits());
  walk(k, termDef->getBusTerms());
  moduleHeader->getName(k.ns, k.s);
  k.p = moduleHeader->getMaster();
  // Unlike getMaster on the line before, this one needs an argument that true converts to.
  k.p = moduleHeader->getMasterOccurrence(true);
  walk(k, moduleHeader->getInsts(2));
  header->getLibName(k.sn);
  k.p = header->getMaster();
  walk(k, header->getInsts(2, nullptr));
  walk(k, header->getSubHeaders());
  header->getParams(k.params);
  value->getValue(k.simple);
  k.p = value->getInst();
  assign->getAssignmentDef(k.assignment);
  k.b = netConnect->isOccConnectDef();
  k.p = netConnect->getNet();
  k.p = termConnect->getTerm();
  k.i = array->getDX() + array->getDY();
  k.u = bundle->getNumMembers();
  k.p = shape->getShape();
  k.u = shape->getLayerNum() + shape->getPurposeNum();
  shape->getBBox(k.box);
}

// Mixes shapes, text, displays, markers and layer objects; they share nothing but the sink, so the
// order of the statements is free apart from the locals declared along the way.
void figures(Sink& k, const qnArc* arc, const qnDonut* donut, const qnEllipse* ellipse, const qnText* text,
             const qnEvalText* eval, const qnPropDisplay* propDisplay, const qnTextOverride* override,
             const qnInstPropDisplay* instProp, const qnInstAttrDisplay* instAttr, const qnFigGroup* figGroup,
             const qnFigGroupMem* figGroupMem, const qnMarker* marker, const qnSteiner* steiner,
             const qnLayerHalo* layerHalo, const qnLayerRangeBlockage* rangeBlockage, const qnCMap* cmap,
             const qnLayerHeader* layerHeader) {
  arc->getBBox(k.box);
  arc->getEllipseBBox(k.box);
  k.d = arc->getStartAngle() + arc->getStopAngle();
  donut->getCenter(k.pt);
  k.u = donut->getRadius() + donut->getHoleRadius();
  ellipse->getBoundary(k.pts, 20);
  text->getText(k.s);
  text->getOrigin(k.pt);
  k.s = text->getAlignment().getName();
  k.s = text->getOrient().getName();
  k.s = text->getFont().getName();
  k.u = text->getHeight();
  k.b = text->hasOverbar() || text->isVisible() || text->isDrafting();
  k.u = text->getLayerNum() + text->getPurposeNum();
  eval->getExpression(k.s);
  // Declaring the link with its own type checks what k.p could not: that getLink yields a pointer
  // to qnEvalTextLink. The condition also skips the inner call when the pointer is null.
  if (const qnEvalTextLink* link = eval->getLink()) link->getEvaluatorName(k.s);
  k.p = propDisplay->getProp();
  propDisplay->getText(k.s);
  k.p = override->getMasterText();
  override->getMasterTextText(k.s);
  k.p = override->getInst();
  k.b = override->isBound();
  k.p = instProp->getMasterProp();
  k.i = instAttr->getMasterAttribute();
  k.s = instAttr->getFormat().getName();
  figGroup->getBBox(k.box);
  figGroup->getOrigin(k.pt);
  k.s = figGroup->getOrient().getName();
  figGroup->getName(k.ns, k.s);
  walk(k, figGroup->getMembers());
  k.p = figGroupMem->getFig();
  marker->getTool(k.s);
  k.s = marker->getSeverity().getName();
  marker->getMsg(k.s);
  marker->getShortMsg(k.s);
  k.s = marker->getDeleteWhen().getName();
  k.b = marker->isVisible() || marker->isClosed();
  walk(k, marker->getObjects());
  // walk looks only at the count and emptiness, so the iterator is built here to check that the
  // collection can be iterated as qnObject. The iterator itself is not const, hence getNext need
  // not be a const method.
  qnIter<qnObject> objects(marker->getObjects());
  k.p = objects.getNext();
  marker->getPoints(k.pts);
  steiner->getBBox(k.box);
  k.u = steiner->getLayerNum();
  // The same int is passed four times because only the number and types of the parameters matter
  // here. Code that wants the offsets needs four separate variables.
  layerHalo->getOffsets(k.i, k.i, k.i, k.i);
  k.u = layerHalo->getLayerNum();
  rangeBlockage->getMaskRange(k.range);
  walk(k, rangeBlockage->getLayerHeaders());
  k.u = rangeBlockage->getNumPoints();
  cmap->getName(k.s);
  walk(k, layerHeader->getSteiners());
  layerHeader->getSteinerBBox(k.box);
}

// Covers the getters that lead from an object to its groups and application definitions, and from
// a group or member back to objects.
void groups(Sink& k, const qnObject* object, const qnGroup* group, const qnGroupMember* member,
            const qnHierGroupDef* def, const qnAppObjectDef* appObjectDef, const qnAppObject* appObject,
            const qnIntAppDefProxy* proxy) {
  walk(k, object->getAppDefs());
  walk(k, object->getGroupsOwnedBy());
  walk(k, object->getGroupMems());
  group->getName(k.s);
  k.s = group->getGroupDomain().getName();
  k.s = group->getGroupType().getName();
  k.s = group->getDeleteWhen().getName();
  k.b = group->isUniqueName() || group->isOrdered() || group->isEmpty();
  k.p = group->getOwner();
  k.p = group->getLeader();
  k.p = group->getDef();
  walk(k, group->getMembers());
  k.b = member->isLeader();
  k.p = member->getObject();
  def->getName(k.s);
  appObjectDef->getName(k.s);
  k.p = appObject->getAppObjectDef();
  // The proxy returns its name, while the other classes in this function write theirs into a
  // string argument.
  k.s = proxy->getName();
}

// The point argument is used in two ways: as the key handed to find and getValue, and as an object
// whose own getters are checked near the end.
void parasitics(Sink& k, const qnDesignObject* net, const qnParasiticNetwork* network, const qnSubNetwork* sub,
                const qnNode* node, const qnInductor* inductor, const qnCouplingCap* cap, const qnSeriesRL* rl,
                const qnMutualInductor* mutual, const qnElmore* elmore, const qnPiElmore* piElmore,
                const qnLumpedElmore* lumped, const qnPoleResidue* poleResidue, const qnPiPoleResidue* piPole,
                const qnAnalysisPoint* point, const qnAnalysisOpPoint* opPoint, const qnOpPointHeader* header) {
  // find is called on the class, so it must be static, and it must accept a net and an analysis
  // point that are both pointers to const.
  k.p = qnParasiticNetwork::find(net, point);
  network->getName(k.s);
  k.i = network->getDomain();
  k.p = network->getNet();
  walk(k, network->getAnalysisPoints());
  walk(k, network->getCoupledNets());
  walk(k, network->getConnNodes(net));
  walk(k, network->getNodes());
  walk(k, network->getDevices());
  walk(k, network->getSubNetworks());
  walk(k, network->getPartitions());
  sub->getName(k.s);
  k.p = sub->getFig();
  walk(k, sub->getNodes());
  walk(k, sub->getDevices());
  node->getName(k.s);
  k.u = node->getId();
  walk(k, node->getConns());
  walk(k, node->getToDevices());
  walk(k, node->getFromDevices());
  inductor->getName(k.s);
  k.f = inductor->getValue(point);
  k.p = inductor->getNode(0);
  k.p = inductor->getParasiticNetwork();
  walk(k, inductor->getToMutualInductors());
  walk(k, inductor->getFromMutualInductors());
  walk(k, inductor->getNodes());
  k.b = cap->isLocal() || cap->isOtherConn();
  k.p = cap->getNode(1);
  k.p = cap->getOtherConn();
  // A typed local is needed because k.p is a const void* and could not bind to a reference to a
  // qnDesignObject pointer. It is reused for the mutual inductor below.
  qnDesignObject* otherNet = nullptr;
  cap->getOtherNode(otherNet, k.u);
  walk(k, cap->getNodes());
  k.p = rl->getNode(1);
  // The series RL takes two float arguments after the point, where the inductor returns a single
  // value.
  rl->getValue(point, k.f, k.f);
  k.p = mutual->getInductor(1);
  k.b = mutual->isLocal();
  mutual->getOtherInductor(otherNet, k.u);
  k.s = elmore->getDomain().getName();
  k.p = elmore->getReceiver();
  k.f = elmore->getDelay();
  k.f = piElmore->getNearCap() + piElmore->getRes() + piElmore->getFarCap();
  walk(k, piElmore->getElmores());
  k.f = lumped->getTotalCap();
  walk(k, lumped->getElmores());
  k.p = poleResidue->getPiPoleResidue();
  k.f = poleResidue->getDelay();
  poleResidue->getPoles(k.complex);
  poleResidue->getResidues(k.complex);
  walk(k, piPole->getPoleResidues());
  point->getName(k.s);
  walk(k, point->getAnalysisOpPoints());
  k.b = opPoint->isBound();
  opPoint->getOpPointName(k.s);
  opPoint->getAnalysisLibName(k.s);
  k.p = opPoint->getOpPoint();
  k.p = opPoint->getHeader();
  k.p = header->getOpPoint();
  // Reads an element back to check the type stored in the array. The count test keeps index 0 from
  // being used on an empty array; an element with parts 1.5 and 0.5 would leave 2.0 in f.
  if (k.complex.getNumElements()) k.f = k.complex[0].getReal() + k.complex[0].getImag();
}

// The collections here are those reached from the top-level containers. The design's getGroups is
// called with an argument and the tech's without, so the two are checked separately.
void databases(Sink& k, const qnDesign* design, const qnBlock* block, const qnTech* tech,
               const qnTechViaDefHeader* viaDefHeader, const qnTechViaVariantHeader* techVariantHeader,
               const qnDesignViaVariantHeader* designVariantHeader, const qnPRBoundary* pr) {
  walk(k, design->getAnalysisPoints());
  walk(k, design->getGroups(1));
  walk(k, design->getModInstHeaders());
  walk(k, design->getViaVariantHeaders(0));
  walk(k, design->getAppObjectDefs());
  walk(k, block->getAssignments());
  walk(k, block->getBusNetDefs());
  walk(k, block->getBusTermDefs());
  walk(k, block->getConnectDefs());
  walk(k, block->getFigGroups());
  walk(k, block->getMarkers());
  walk(k, block->getSteiners());
  walk(k, block->getVectorInstDefs());
  walk(k, tech->getViaDefHeaders());
  walk(k, tech->getViaVariantHeaders(0));
  walk(k, tech->getAppObjectDefs());
  walk(k, tech->getGroups());
  viaDefHeader->getViaDefName(k.s);
  k.b = viaDefHeader->isBound();
  k.p = viaDefHeader->getViaDef();
  techVariantHeader->getViaVariantName(k.s);
  k.b = designVariantHeader->isBound();
  k.p = designVariantHeader->getViaVariant();
  qnCoreBoxSpec spec;
  // The specification is read only when getCoreBoxSpec returns true, so its getters are never
  // applied to one that was not obtained. As spec is a non-const local, these calls do not prove
  // that its getters are const.
  if (pr->getCoreBoxSpec(spec)) {
    spec.getBBox(k.box);
    k.i = spec.getSpacing();
    k.s = spec.getSpacingType().getName();
    k.s = spec.getFlipType().getName();
    k.b = spec.isHorizontal();
    spec.getSiteName(k.s);
  }
}

// Here names are split by type: library, cell and view names go into a qnScalarName, while
// descriptor, frame instance, reticle and stepper names go into a qnString.
void wafers(Sink& k, const qnWafer* wafer, const qnWaferDesc* desc, const qnWaferFeature* feature,
            const qnDesignInst* designInst, const qnFrame* frame, const qnFrameInst* frameInst, const qnImage* image,
            const qnReticle* reticle, const qnReticleRef* reticleRef, const qnStepperMap* stepper) {
  wafer->getLibName(k.sn);
  wafer->getCellName(k.sn);
  wafer->getViewName(k.sn);
  k.u = wafer->getRevNumber() + wafer->getRefCount() + wafer->getDBUPerWU();
  k.i = wafer->getMode();
  k.s = wafer->getWaferUnits().getName();
  desc->getName(k.s);
  k.u = desc->getTotalDiameter() + desc->getUsableDiameter();
  k.s = feature->getFeatureType().getName();
  feature->getBoundary(k.pts);
  designInst->getLibName(k.sn);
  k.f = designInst->getMag();
  designInst->getTransform(k.xf);
  k.s = designInst->getOrient().getName();
  designInst->getOrigin(k.pt);
  k.s = designInst->getReticleUsage().getName();
  k.b = designInst->isPrintable() || designInst->hasLayerMapping();
  // A local array is used because the sink has no member of this type. Passing it to
  // getLayerMapping also fixes the element type, which a plain assignment to the sink could not
  // do.
  qnArray<qnWaferLayerMap> map;
  designInst->getLayerMapping(map);
  frame->getBoundaryBox(k.box);
  frameInst->getName(k.s);
  k.p = image->getOwner();
  image->getBoundary(k.pts);
  qnArray<qnUInt4> layers;
  image->getMfgLayers(layers);
  k.p = image->getStepperMap();
  k.f = reticle->getScale();
  reticleRef->getReticleName(k.s);
  stepper->getStepperName(k.s);
  k.b = stepper->hasPoints();
  stepper->getPoints(k.pts);
  k.p = stepper->getImage();
}

// The error and the protocol come by const reference and the rest by pointer; either way only
// const methods can be called on them.
void changes(Sink& k, const qnChangeSet* set, const qnCMDatabaseRef* dbRef, const qnCMObjectRef* objRef,
             const qnCMStringEntry* string, const qnSetAttributeChangeRec* setAttr,
             const qnUnsetAttributeChangeRec* unsetAttr, const qnCreate1toNRelationshipChangeRec* toN,
             const qnDestroy1to1RelationshipChangeRec* to1, const qnCreate2DTableRelationshipChangeRec* table,
             const qnConvertObjectChangeRec* convert, const qnDestroyObjectChangeRec* destroyed,
             const qnCompatibilityError& error, const qnCMProtocol& protocol) {
  set->getName(k.s);
  // The outer loop yields database references, and each one selects the three inner ranges. Begin
  // and end of an inner loop must receive the same *it, or the iterators would not belong to one
  // range. Empty ranges simply do nothing.
  for (auto it = set->beginDatabaseRefs(); it != set->endDatabaseRefs(); ++it) {
    for (auto o = set->beginObjectRefs(*it); o != set->endObjectRefs(*it); ++o) k.p = *o;
    for (auto o = set->beginObjectStates(*it); o != set->endObjectStates(*it); ++o) k.p = (*o)->getDef();
    // The iterator here points to a key and value pair, so the entry is reached through second; in
    // the two loops above, dereferencing gives the pointer itself.
    for (auto o = set->beginStrings(*it); o != set->endStrings(*it); ++o) o->second->getString(k.s);
  }
  k.b = dbRef->isAlive() || dbRef->isNew();
  k.p = dbRef->getState();
  k.b = objRef->isAlive() || objRef->isNew();
  k.p = objRef->getDatabaseRef();
  string->getString(k.s);
  // The form const auto* makes the build fail if getValue stops returning a pointer, without
  // spelling out its type. The branch then checks getDef on the pointee and is skipped for null.
  if (const auto* value = setAttr->getValue()) k.p = value->getDef();
  k.p = unsetAttr->getAttributeDef();
  // A one-to-many value has a from side, tested for null before use, and a range of to objects
  // walked by iterator. The one-to-one record below is checked through its single to side.
  if (const auto* value = toN->getValue()) {
    k.p = value->getDef();
    if (const auto* from = value->getFrom()) k.p = from->getDef();
    for (auto it = value->beginToObject(); it != value->endToObject(); ++it) k.p = (*it)->getDef();
  }
  if (const auto* value = to1->getValue())
    if (const auto* to = value->getTo()) k.p = to->getDef();
  k.p = table->getValue();
  k.p = convert->getObjectStateEntry();
  k.p = destroyed->getSchemaDefinition();
  // Binding to a const reference avoids a copy and forces getNumElements and the index operator to
  // work on a const array.
  const qnFeatureArray& features = *error.getFeatures();
  for (qnUInt4 i = 0; i < features.getNumElements(); ++i) {
    const qnFeature* f = features[i];
    k.u = f->getID();
    k.s = f->getName();
    k.s = f->getDBType().getName();
    k.s = f->getDomain().getName();
    k.s = f->getCategory().getName();
    k.s = f->getObjectType().getName();
    k.s = f->getDataModelModType().getName();
  }
  protocol.getName(k.s);
  protocol.getPlugInName(k.s);
  qnCMAttrArray attrs;
  protocol.getFixedAttrs(attrs);
  protocol.getModAttrs(attrs);
  // The element access is guarded because the array may be empty after both calls; attrs[0] then
  // checks that an attribute can give its value as a string.
  if (attrs.getNumElements()) attrs[0].getValue(k.s);
}

// The schema types are written with their namespace in full. Their ranges are exposed as begin and
// end pairs, not as collections, so plain iterator loops replace walk here.
void schema(Sink& k, const SchemaDefinition_1::sdHierValue* value, const SchemaDefinition_1::sdAttribute* attribute,
            const SchemaDefinition_1::sdRelationship* relationship,
            const SchemaDefinition_1::sdRelationshipSet* relationshipSet, const SchemaDefinition_1::sdObject* object) {
  k.s = value->getObjectType().getName();
  k.s = value->getNameSpace().getName();
  k.u = value->getId();
  value->getName(k.s);
  k.s = value->getSubType().getName();
  for (auto it = value->begin(); it != value->end(); ++it) (*it)->getName(k.s);
  attribute->getDescription(k.s);
  k.p = attribute->getObject();
  k.p = attribute->getValue();
  k.s = attribute->getContainerType().getName();
  // The elements are used directly through it->getName(), whereas the loop over value above has to
  // dereference to a pointer first.
  for (auto it = attribute->begin(); it != attribute->end(); ++it) k.s = it->getName();
  k.s = relationship->getOrderType().getName();
  k.s = relationship->getAssociationType().getName();
  k.s = relationship->getMultiplicityType().getName();
  k.p = relationship->getFrom();
  k.p = relationship->getTo();
  for (auto it = relationshipSet->beginToObject(); it != relationshipSet->endToObject(); ++it) k.p = *it;
  k.p = object->getIdentifier();
  for (auto it = object->beginSuperObject(); it != object->endSuperObject(); ++it) k.p = *it;
  for (auto it = object->beginSubObject(); it != object->endSubObject(); ++it) k.p = *it;
  // The flag must be the same in the begin and end calls, since the two iterators have to delimit
  // one sequence; the relationship loop below follows the same rule with false.
  for (auto it = object->beginAttribute(true); it != object->endAttribute(true); ++it) k.p = *it;
  for (auto it = object->beginRelationship(false); it != object->endRelationship(false); ++it) k.p = *it;
}

// The region query is passed non-const, as the dump takes it.
void values(Sink& k, const qnPackedData* data, qnRegionQuery& query) {
  k.p = data->getData();
  k.u = data->getSize() + data->getGrid();
  k.b = data->getSwap();
  // Because the query is a non-const reference, these calls compile whether or not its getters are
  // const; the packed data above is held to const.
  k.p = query.getTopDesign();
  k.i = query.getStartLevel() + query.getStopLevel();
  query.getRegion(k.box);
  query.getCurrentRegion(k.box);
  query.getCurrentTransform(k.xf);
  k.u = query.getFilterSize();
}

}  // namespace qnDumpOnlyGetters

// Compiling is the test; an empty sink shows the calls are reachable code.
TEST(DumpOnlyGetters, CompileThroughConstObjects) {
  // Creating the sink runs the default constructors of its class members, the only part of the
  // code above that executes. The checking functions must stay uncalled: they use their pointers
  // without a null test, so null arguments would be undefined behavior.
  qnDumpOnlyGetters::Sink sink;
  // No walk has run, so u still holds its initializer 0.
  EXPECT_EQ(sink.u, 0u);
}
