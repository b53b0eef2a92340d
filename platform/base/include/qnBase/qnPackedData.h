// Packed data as the layer hands it out: a block of bytes with its size, the
// grid it was packed on and whether its bytes are swapped. A plain value; the
// bytes belong to whoever filled it.
#pragma once

#include "qnBase/qnDefs.h"

namespace Quillon_4 {

class qnPackedData {
 public:
  qnPackedData() = default;
  qnPackedData(const void* dataIn, qnUInt4 sizeIn, qnUInt4 gridIn, bool swapIn)
      : data(dataIn), size(sizeIn), grid(gridIn), swap(swapIn) {}

  const void* getData() const { return data; }
  qnUInt4 getSize() const { return size; }
  qnUInt4 getGrid() const { return grid; }
  bool getSwap() const { return swap; }

 private:
  const void* data = nullptr;
  qnUInt4 size = 0;
  qnUInt4 grid = 0;
  bool swap = false;
};

}  // namespace Quillon_4
