// The antenna ratios of one layer while its LAYER statement is read (one
// set for the layer's own ratios, one for the cumulative ones): one entry per
// antenna model (OXIDE1 to OXIDE4), turned into an antenna-ratio constraint
// once any entry is set.
#pragma once

#include "qnTech.h"

namespace qnLefDef {

struct LefAntennaModelRatios {
  static constexpr int numModels = 4;

  // Every entry unset, not a side ratio, gate ratio 0; each diode table
  // empty, named `tableName`, snapping up, linear below the first key,
  // snapped above the last, default 0.
  explicit LefAntennaModelRatios(const Quillon_4::qnString& tableName) {
    for (Quillon_4::qnAntennaDiodeTbl& table : diodeTable)
      table = Quillon_4::qnAntennaDiodeTbl(0, tableName, 0.0f, Quillon_4::qncSnapUpInterpolateType,
                                           Quillon_4::qncLinearExtrapolateType, Quillon_4::qncSnapExtrapolateType);
  }

  // 1 when any model carries a ratio.
  int isAnySet() const {
    for (int set : hasRatio)
      if (set) return 1;
    return 0;
  }

  int hasRatio[numModels] = {};
  int isSide[numModels] = {};
  float gateRatio[numModels] = {};
  Quillon_4::qnAntennaDiodeTbl diodeTable[numModels];
};

}  // namespace qnLefDef
