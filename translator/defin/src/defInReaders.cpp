// The section readers' steps that their section imports fill; empty here,
// so that the frame reads every section and makes nothing of it yet.
#include "qnDefIn/defInReaders.h"

namespace qnLefDef {

using namespace Quillon_4;
using namespace LefDefParser;

// --- DefInModHier ---

DefInModHier::~DefInModHier() = default;
// Gives the section readers bodies that ignore their arguments and touch neither the design nor a
// member. Steps without a result return at once, and the hierarchy lookups answer null. Of the
// methods returning int, DefInComponent::parse gives 1 and the others 0. No body calls another, so
// these parse methods do not reach the finer steps beside them, and no order among the calls
// matters.
qnModule* DefInModHier::getParentModule(const qnScalarName&) { return nullptr; }
qnModule* DefInModHier::getModule(qnModule*, const qnScalarName&, const qnSimpleName&) { return nullptr; }
// Null for whatever names are passed, so a caller has to test the result before using it. The same
// holds for the vector bit form.
qnInst* DefInModHier::getScalarInst(const qnScalarName&, const qnScalarName&, const qnScalarName&,
                                    const qnScalarName&) {
  return nullptr;
}
qnInst* DefInModHier::getVectorInstBit(const qnVectorBitName&, const qnScalarName&, const qnScalarName&,
                                       const qnScalarName&) {
  return nullptr;
}
// The signal type is ignored along with the name: no net is found or made, for a scalar or for a
// bus bit.
qnNet* DefInModHier::getScalarNet(const qnScalarName&, qnSigType) { return nullptr; }
qnNet* DefInModHier::getBusNetBit(const qnVectorBitName&, qnSigType) { return nullptr; }

// --- DefInBlockage ---

DefInBlockage::~DefInBlockage() = default;
// Returns without keeping the entry, so the steps below have no blockage to work on.
void DefInBlockage::parse(defiBlockage*) {}
void DefInBlockage::parseLayer(const qnString&) {}
void DefInBlockage::parseOwner() {}
void DefInBlockage::parseSlots() {}
void DefInBlockage::parseFills() {}
void DefInBlockage::parsePushDown() {}
void DefInBlockage::parseExceptPGNet() {}
void DefInBlockage::parseSpacing() {}
void DefInBlockage::parseDesignRuleWidth() {}
void DefInBlockage::parseRects() {}
void DefInBlockage::parseRect(int) {}
void DefInBlockage::parsePolygons() {}
void DefInBlockage::parsePolygon(int) {}
void DefInBlockage::parsePlacement() {}
void DefInBlockage::parseSoft() {}
void DefInBlockage::parsePartial() {}
void DefInBlockage::parseAttrs() {}

// --- DefInComponent ---

DefInComponent::~DefInComponent() = default;
// The 1 is a constant and does not depend on the entry. It must not be read as a sign that an
// instance was made.
int DefInComponent::parse(defiComponent*) { return 1; }
// Nothing is gathered by parse here, so there are no masters left to resolve.
void DefInComponent::resolveMasters() {}
void DefInComponent::createInst() {}
void DefInComponent::parseEEQMaster() {}
void DefInComponent::parseSource() {}
void DefInComponent::parsePlacement() {}
void DefInComponent::parseHalo() {}
void DefInComponent::parseRouteHalo() {}
void DefInComponent::parseWeight() {}
void DefInComponent::parseRegion() {}
void DefInComponent::parseProperties() {}
void DefInComponent::getTransform() {}
void DefInComponent::getMaster() {}
void DefInComponent::getMasterLibView() {}
// Unlike the overload without arguments this one has a result, which is 0 for every name.
int DefInComponent::getMasterLibView(const qnScalarName&) { return 0; }
void DefInComponent::getMasterBoundary() {}
void DefInComponent::getMasterPhysicalOnly() {}
// A fixed 0, whatever component was read last.
int DefInComponent::isPhysicalOnly() { return 0; }
void DefInComponent::resolveDesigns() {}

// --- DefInGroup ---

DefInGroup::~DefInGroup() = default;
void DefInGroup::parse(const qnString&) {}
// The entry is not kept, so parseRegion and parseProperty have no group to read from.
void DefInGroup::parseAttributes(defiGroup*) {}
void DefInGroup::parseRegion() {}
void DefInGroup::parseProperty() {}
void DefInGroup::addMember(const qnString&) {}

// --- DefInPin ---

DefInPin::~DefInPin() = default;
void DefInPin::parse(defiPin*) {}
void DefInPin::parseSpecial() {}
void DefInPin::parseDirection() {}
void DefInPin::parseNetExpr() {}
void DefInPin::parseSensitivity() {}
void DefInPin::parseUse() {}
void DefInPin::parseAntenna() {}
void DefInPin::parseGenericAntenna(qnAntennaData&) {}
void DefInPin::parseModelAntenna(qnAntennaData&, unsigned) {}
void DefInPin::parsePorts() {}
int DefInPin::isPhysicalOnly() { return 0; }
void DefInPin::parseShapeAttrs(qnShape*, int) {}
void DefInPin::parseViaAttrs(qnVia*, int, int, int) {}

// --- DefInRegion ---

DefInRegion::~DefInRegion() = default;
// Sets no starting state, as no body of this class here uses any.
void DefInRegion::init() {}
void DefInRegion::parse(defiRegion*) {}
void DefInRegion::parseType(qnCluster*) {}
void DefInRegion::parseProperty(qnCluster*) {}

// --- DefInRow ---

DefInRow::~DefInRow() = default;
void DefInRow::parse(defiRow*) {}
void DefInRow::parseAttribute() {}
void DefInRow::parseProperty(qnRow*) {}

// --- DefInScanChain ---

DefInScanChain::~DefInScanChain() = default;
// The chain is not stored, and the partition, start, floating, ordered and stop steps are not
// called from here.
void DefInScanChain::parse(defiScanchain*) {}
void DefInScanChain::parsePartition() {}
void DefInScanChain::parseStart() {}
void DefInScanChain::parseFloating() {}
void DefInScanChain::parseOrdered() {}
void DefInScanChain::parseStop() {}

// --- DefInTrack ---

DefInTrack::~DefInTrack() = default;
void DefInTrack::parse(defiTrack*) {}
// Neither the statement nor the pattern is used, so passing null for either does no harm here.
void DefInTrack::parseAttrs(defiTrack*, qnTrackPattern*) {}

}  // namespace qnLefDef
