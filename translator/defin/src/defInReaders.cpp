// The section readers' steps that their section imports fill; empty here,
// so that the frame reads every section and makes nothing of it yet.
#include "qnDefIn/defInReaders.h"

namespace qnLefDef {

using namespace Quillon_4;
using namespace LefDefParser;

// --- DefInBlockage ---

DefInBlockage::~DefInBlockage() = default;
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

// --- DefInGroup ---

DefInGroup::~DefInGroup() = default;
void DefInGroup::parse(const qnString&) {}
void DefInGroup::parseAttributes(defiGroup*) {}
void DefInGroup::parseRegion() {}
void DefInGroup::parseProperty() {}
void DefInGroup::addMember(const qnString&) {}

// --- DefInNet ---

DefInNet::~DefInNet() = default;
void DefInNet::parse(defiNet*, int, int) {}
void DefInNet::setOriginalNets() {}
void DefInNet::parseConnections() {}
void DefInNet::parseConnection(const qnString&, const qnString&) {}
void DefInNet::parseShieldNets() {}
void DefInNet::parseXtalk() {}
void DefInNet::parseNDR() {}
void DefInNet::parseRegularWiring() {}
void DefInNet::parseRegularWire(defiWire*) {}
void DefInNet::parseRegularPath(defiPath*, int) {}
void DefInNet::parseSource() {}
void DefInNet::parseFixedBump() {}
void DefInNet::parseFrequency() {}
void DefInNet::parseOriginal() {}
void DefInNet::parseUse() {}
void DefInNet::parsePattern() {}
void DefInNet::parseEstCap() {}
void DefInNet::parseWeight() {}
void DefInNet::parseProperties() {}
void DefInNet::parseVoltage() {}
void DefInNet::parseSpecialWiring() {}
void DefInNet::parseSpecialWire(defiWire*) {}
void DefInNet::parseSpecialPath(defiPath*, qnBitNet*) {}
void DefInNet::parseSpecialRect(int) {}
void DefInNet::parseSpecialPolygon(int) {}
void DefInNet::parseSpecialVia(int) {}
void DefInNet::parseBlockageWiring() {}
void DefInNet::parseBlockageWire(defiWire*) {}
void DefInNet::parseBlockagePath(defiPath*) {}
int DefInNet::isPhysicalOnly() { return 0; }
void DefInNet::findSoftMatchNet() {}
void DefInNet::createSpecialRect(unsigned, const char*, int, int, int, int) {}
void DefInNet::createSpecialPolygon(unsigned, const char*, const qnPointArray&) {}
qnVia* DefInNet::createVia(const qnString&, const qnTransform&, qnViaDef*&) { return nullptr; }
void DefInNet::parseRectAttrs(int, qnRect*) {}
void DefInNet::parsePolygonAttrs(int, qnPolygon*) {}
void DefInNet::parsePathFigAttrs(defiPath*, qnFig*) {}
void DefInNet::parsePathViaAttrs(defiPath*, qnVia*) {}
void DefInNet::parsePathViaRectAttrs(defiPath*, qnRect*) {}
void DefInNet::parseViaRect(defiPath*, qnPoint, unsigned, const char*) {}
void DefInNet::parseVirtualPoint(const qnPoint&, const qnPoint&, unsigned) {}
void DefInNet::getRouteTopology(const qnString&, unsigned&, int&) {}

// --- DefInRegion ---

DefInRegion::~DefInRegion() = default;
void DefInRegion::init() {}
void DefInRegion::parse(defiRegion*) {}
void DefInRegion::parseType(qnCluster*) {}
void DefInRegion::parseProperty(qnCluster*) {}
qnCluster* DefInRegion::create(const qnString&, defiGroup*, defiComponent*, int, int) { return nullptr; }

// --- DefInScanChain ---

DefInScanChain::~DefInScanChain() = default;
void DefInScanChain::parse(defiScanchain*) {}
void DefInScanChain::parsePartition() {}
void DefInScanChain::parseStart() {}
void DefInScanChain::parseFloating() {}
void DefInScanChain::parseOrdered() {}
void DefInScanChain::parseStop() {}

}  // namespace qnLefDef
