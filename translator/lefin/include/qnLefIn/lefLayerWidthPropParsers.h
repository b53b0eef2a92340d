// The width rules of LEF 5.8 layer properties: LEF58_WIDTH (a well or
// diffusion layer's minimum width, or a routing layer's wrong-direction
// width), LEF58_WIDTHTABLE (the widths a wire may have) and
// LEF58_SPANLENGTHTABLE (the span lengths it may have). The import parses
// them through a layer processor and reads the fields; the LEF writer fills
// the fields of a parser without processor and prints it. Lengths are in
// microns.
#pragma once

#include <string>
#include <vector>

#include "qnLefIn/lefInPropParser.h"

namespace qnLefDef {

class LefLayerWidthPropParser : public LefLayerPropParser {
 public:
  explicit LefLayerWidthPropParser(LefPropProcessor* processor);

  LefPropParser* create(LefPropProcessor* processor) const override;
  // "LEF58_WIDTH" on a MASTERSLICE layer, "LEF58_WIDTH WRONGDIRECTION" on a
  // ROUTING layer; the other combinations throw.
  std::string parse() override;
  void compose() override;

  double width = 0;
  int wrongDirection = 0;
};

class LefLayerWidthTablePropParser : public LefLayerPropParser {
 public:
  explicit LefLayerWidthTablePropParser(LefPropProcessor* processor);

  LefPropParser* create(LefPropProcessor* processor) const override;
  // "LEF58_WIDTHTABLE", with " WRONGDIRECTION" for that table.
  std::string parse() override;
  void compose() override;

  std::vector<double> widths;
  int wrongDirection = 0;
  int orthogonal = 0;
};

class LefLayerSpanTablePropParser : public LefLayerPropParser {
 public:
  explicit LefLayerSpanTablePropParser(LefPropProcessor* processor);

  LefPropParser* create(LefPropProcessor* processor) const override;
  // "LEF58_SPANLENGTHTABLE", with " WRONGDIRECTION" for that table.
  std::string parse() override;
  void compose() override;

  std::vector<double> spanLengths;
  int wrongDirection = 0;
  double orthogonalLength = 0;  // 0: none
  double exceptOtherSpan = 0;   // 0: none
};

}  // namespace qnLefDef
