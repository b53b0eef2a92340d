// The net writer, whose entries come later: it counts nothing and writes
// nothing yet, so NETS and SPECIALNETS stay out of the file.
#include "qnDefOut/defOut.h"

namespace qnLefDef {

using namespace Quillon_4;

DefOutNet::DefOutNet(DefOut& frame, qnBitNet* net) : defOut(frame), net(net) {}
DefOutNet::~DefOutNet() = default;
bool DefOutNet::hasData(int) { return false; }
bool DefOutNet::hasOtherShapes(int) { return false; }
void DefOutNet::write(qnBitNet*, int) {}

DefOutNet57::DefOutNet57(DefOut57& frame, qnBitNet* net) : DefOutNet(frame, net) {}
DefOutNet57::~DefOutNet57() = default;

}  // namespace qnLefDef
