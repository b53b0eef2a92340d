// The section readers' steps that their section imports fill; empty here,
// so that the frame reads every section and makes nothing of it yet.
#include "qnDefIn/defInReaders.h"

namespace qnLefDef {

using namespace Quillon_4;
using namespace LefDefParser;

// --- DefInModHier ---

DefInModHier::~DefInModHier() = default;
qnModule* DefInModHier::getParentModule(const qnScalarName&) { return nullptr; }
qnModule* DefInModHier::getModule(qnModule*, const qnScalarName&, const qnSimpleName&) { return nullptr; }
qnInst* DefInModHier::getScalarInst(const qnScalarName&, const qnScalarName&, const qnScalarName&,
                                    const qnScalarName&) {
  return nullptr;
}
qnInst* DefInModHier::getVectorInstBit(const qnVectorBitName&, const qnScalarName&, const qnScalarName&,
                                       const qnScalarName&) {
  return nullptr;
}
qnNet* DefInModHier::getScalarNet(const qnScalarName&, qnSigType) { return nullptr; }
qnNet* DefInModHier::getBusNetBit(const qnVectorBitName&, qnSigType) { return nullptr; }

// --- DefInComponent ---

DefInComponent::~DefInComponent() = default;
int DefInComponent::parse(defiComponent*) { return 1; }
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
int DefInComponent::getMasterLibView(const qnScalarName&) { return 0; }
void DefInComponent::getMasterBoundary() {}
void DefInComponent::getMasterPhysicalOnly() {}
int DefInComponent::isPhysicalOnly() { return 0; }
void DefInComponent::resolveDesigns() {}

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

// --- DefInRow ---

DefInRow::~DefInRow() = default;
void DefInRow::parse(defiRow*) {}
void DefInRow::parseAttribute() {}
void DefInRow::parseProperty(qnRow*) {}

// --- DefInTrack ---

DefInTrack::~DefInTrack() = default;
void DefInTrack::parse(defiTrack*) {}
void DefInTrack::parseAttrs(defiTrack*, qnTrackPattern*) {}

}  // namespace qnLefDef
