// The layer import helpers; the layer import fills them.
#include "qnLefIn/lefInLayer.h"

namespace qnLefDef {

LefInLayer::LefInLayer(LefIn& lefInIn) : lefIn(lefInIn) {}
LefInLayer::~LefInLayer() = default;
void LefInLayer::parse(LefDefParser::lefiLayer*) {}

LefInLayerDM2::LefInLayerDM2(LefIn& lefInIn) : LefInLayer(lefInIn) {}
LefInLayerDM2::~LefInLayerDM2() = default;

LefInLayerDM4::LefInLayerDM4(LefIn& lefInIn) : LefInLayerDM2(lefInIn) {}
LefInLayerDM4::~LefInLayerDM4() = default;

}  // namespace qnLefDef
