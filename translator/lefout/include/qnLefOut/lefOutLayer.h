// One physical layer as a LAYER block; the frame makes a writer for every
// layer and deletes it after. Its statements come with the layer export.
#pragma once

#include "qnBase.h"

namespace Quillon_4 {
class qnPhysicalLayer;
}

namespace qnLefDef {

class LefOut;
class LefOut57;

class LefOutLayer {
 public:
  explicit LefOutLayer(LefOut& lefOut) : lefOut(lefOut) {}
  LefOutLayer(const LefOutLayer&) = delete;
  LefOutLayer& operator=(const LefOutLayer&) = delete;
  virtual ~LefOutLayer() = default;

 protected:
  LefOut& lefOut;
  // Not owned; null until the layer is written.
  Quillon_4::qnPhysicalLayer* layer = nullptr;
  Quillon_4::qnString layerName;
  int spacingTableStyle = 0;
};

// The writer of the LEF 5.7 and 5.8 layer rules.
class LefOutLayer57 : public LefOutLayer {
 public:
  explicit LefOutLayer57(LefOut57& lefOut);
  ~LefOutLayer57() override = default;
};

}  // namespace qnLefDef
