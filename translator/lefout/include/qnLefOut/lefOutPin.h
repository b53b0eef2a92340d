// One terminal of a macro as a PIN block: connection statements, antenna
// data, sensitivity, net expression and one PORT per pin; the frame keeps
// one writer.
#pragma once

#include "qnBase.h"

namespace Quillon_4 {
class qnAntennaData;
class qnBitTerm;
class qnFig;
class qnPin;
class qnTerm;
}  // namespace Quillon_4

namespace qnLefDef {

class LefOut;

class LefOutPin {
 public:
  explicit LefOutPin(LefOut& lefOut) : lefOut(lefOut) {}
  LefOutPin(const LefOutPin&) = delete;
  LefOutPin& operator=(const LefOutPin&) = delete;
  virtual ~LefOutPin() = default;

  // The whole block; nothing for a null term.
  virtual void write(Quillon_4::qnBitTerm* term);
  virtual void writeTaperRule();
  virtual void writeDirection();
  virtual void writeUse();
  virtual void writeShape();
  // The first must-join partner written before this term.
  virtual void writeMustJoin();
  virtual void writePort(Quillon_4::qnPin* pin);
  virtual void writeFig(Quillon_4::qnFig* fig);
  // Each antenna model's data (in 5.4 only the first model that has any).
  virtual void writeAntenna();
  virtual void writeAntennaGeneric(Quillon_4::qnAntennaData& data);
  virtual void writeAntennaModel(Quillon_4::qnAntennaData& data);
  // "LAYER <name> " for a layer number; nothing for the no-layer value.
  virtual void writeAntennaLayer(unsigned layerNumber);
  virtual void writeSensitivity();
  virtual void writeNetExpr();

  // Whether other comes before the term being written in the macro's pin
  // order.
  bool hasBeenOutput(Quillon_4::qnTerm* other);

 protected:
  LefOut& lefOut;
  Quillon_4::qnBitTerm* term = nullptr;

 private:
  // One antenna line per entry of the list: keyword, value in square
  // microns, its layer. An entry whose layer is missing is left out (50024):
  // without LAYER it would state a value for the whole pin.
  void writeAntennaList(const char* keyword, const Quillon_4::qnAntennaAreaArray& list);
};

}  // namespace qnLefDef
