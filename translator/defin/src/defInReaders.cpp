// The section readers' steps that their section imports fill; empty here,
// so that the frame reads every section and makes nothing of it yet.
#include "qnDefIn/defInReaders.h"

namespace qnLefDef {

using namespace Quillon_4;
using namespace LefDefParser;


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


}  // namespace qnLefDef
