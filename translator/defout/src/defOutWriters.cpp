// The section writers whose entries come later: each is an entry point that
// counts nothing and writes nothing yet, so every section it serves stays
// out of the file.
#include "qnDefOut/defOut.h"

namespace qnLefDef {

using namespace Quillon_4;

DefOutBlockage::DefOutBlockage(DefOut& frame) : defOut(frame) {}
DefOutBlockage::~DefOutBlockage() = default;
bool DefOutBlockage::writes(qnBlockage*) { return false; }
void DefOutBlockage::write(qnBlockage*) {}

DefOutBlockage57::DefOutBlockage57(DefOut57& frame) : DefOutBlockage(frame) {}
DefOutBlockage57::~DefOutBlockage57() = default;

DefOutFill::DefOutFill(DefOut& frame) : defOut(frame) {}
DefOutFill::~DefOutFill() = default;
int DefOutFill::countLayers(qnLPPHeader*, int) { return 0; }
void DefOutFill::writeLayers(qnLPPHeader*, int) {}

DefOutFill57::DefOutFill57(DefOut57& frame) : DefOutFill(frame) {}
DefOutFill57::~DefOutFill57() = default;

DefOutNDR::DefOutNDR(DefOut& frame) : defOut(frame) {}
DefOutNDR::~DefOutNDR() = default;
bool DefOutNDR::writes(qnConstraintGroup*) { return false; }
void DefOutNDR::write(qnConstraintGroup*) {}
int DefOutNDR::initNonDefaultWidthRules() { return 0; }
void DefOutNDR::writeNonDefaultWidthRules() {}

DefOutNet::DefOutNet(DefOut& frame, qnBitNet* net) : defOut(frame), net(net) {}
DefOutNet::~DefOutNet() = default;
bool DefOutNet::hasData(int) { return false; }
bool DefOutNet::hasOtherShapes(int) { return false; }
void DefOutNet::write(qnBitNet*, int) {}

DefOutNet57::DefOutNet57(DefOut57& frame, qnBitNet* net) : DefOutNet(frame, net) {}
DefOutNet57::~DefOutNet57() = default;

DefOutPin::DefOutPin(DefOut& frame) : defOut(frame) {}
DefOutPin::~DefOutPin() = default;
int DefOutPin::count(qnBitTerm*) { return 0; }
void DefOutPin::write(qnBitTerm*) {}

DefOutPin57::DefOutPin57(DefOut57& frame) : DefOutPin(frame) {}
DefOutPin57::~DefOutPin57() = default;

DefOutScanChain::DefOutScanChain(DefOut& frame) : defOut(frame) {}
DefOutScanChain::~DefOutScanChain() = default;
bool DefOutScanChain::writes(qnScanChain*) { return false; }
void DefOutScanChain::write(qnScanChain*) {}

DefOutStyle::DefOutStyle(DefOut& frame) : defOut(frame) {}
DefOutStyle::~DefOutStyle() = default;
void DefOutStyle::init() {}
int DefOutStyle::getNumStyles() const { return 0; }
void DefOutStyle::write(int) {}

DefOutVia::DefOutVia(DefOut& frame) : defOut(frame) {}
DefOutVia::~DefOutVia() = default;
bool DefOutVia::writes(qnViaHeader*) { return false; }
void DefOutVia::write(qnViaHeader*) {}

}  // namespace qnLefDef
