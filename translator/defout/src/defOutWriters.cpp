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

DefOutScanChain::DefOutScanChain(DefOut& frame) : defOut(frame) {}
DefOutScanChain::~DefOutScanChain() = default;
bool DefOutScanChain::writes(qnScanChain*) { return false; }
void DefOutScanChain::write(qnScanChain*) {}

}  // namespace qnLefDef
