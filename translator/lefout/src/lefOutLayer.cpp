// The layer writers.
#include "qnLefOut/lefOutLayer.h"

#include "qnLefOut/lefOut.h"

namespace qnLefDef {

LefOutLayer57::LefOutLayer57(LefOut57& lefOut) : LefOutLayer(lefOut) {}

}  // namespace qnLefDef
