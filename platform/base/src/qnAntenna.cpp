/*
 * Names antenna models and tests antenna data for emptiness and equality by walking its area
 * arrays.
 */
#include "qnBase/qnAntenna.h"

namespace Quillon_4 {

namespace {
constexpr const char* modelNames[] = {"oxide1", "oxide2", "oxide3", "oxide4"};
}

// The cast to unsigned turns a negative value into a large one, so one comparison covers both
// ends: -1 and 4 both give "oxide1".
const char* qnAntennaModel::getName() const { return unsigned(value) < 4 ? modelNames[value] : "oxide1"; }

bool qnAntennaData::isEmpty() const {
  for (const qnAntennaAreaArray& a : areas)
    if (!a.isEmpty()) return false;
  return true;
}

bool qnAntennaData::operator==(const qnAntennaData& o) const {
  if (qnAntennaModelEnum(model) != qnAntennaModelEnum(o.model)) return false;
  for (unsigned i = 0; i < numAreas; ++i) {
    const qnAntennaAreaArray &a = areas[i], &b = o.areas[i];
    // Equal counts are required first, so that k is a valid index in both arrays.
    if (a.getNumElements() != b.getNumElements()) return false;
    for (qnUInt4 k = 0; k < a.getNumElements(); ++k)
      if (!(a[k] == b[k])) return false;
  }
  return true;
}

}  // namespace Quillon_4
