// One cell design as a MACRO block; the frame makes one for every macro.
// Pins go to the frame's pin writer, obstruction shapes to its geometry
// writer and standard vias that need a definition of their own to its via
// writer.
#pragma once

#include <unordered_map>
#include <vector>

#include "qnBase.h"

namespace Quillon_4 {
class qnBitTerm;
class qnBlock;
class qnDesign;
class qnStdViaHeader;
class qnTerm;
}  // namespace Quillon_4

namespace qnLefDef {

class LefOut;

class LefOutMacro {
 public:
  // Becomes the frame's macro writer.
  explicit LefOutMacro(LefOut& lefOut) : lefOut(lefOut) {}
  LefOutMacro(const LefOutMacro&) = delete;
  LefOutMacro& operator=(const LefOutMacro&) = delete;
  virtual ~LefOutMacro() = default;

  // The whole block, its standard vias' VIA blocks before it (from 5.6);
  // nothing for a design without top block or of a cell type left out.
  virtual void write(Quillon_4::qnDesign* design);
  virtual void writeClass();
  // LEF of these versions has no mask statement for a macro.
  virtual void writeFixedMask() {}
  // FOREIGN from the instances of the options' foreign view when the
  // design asks for it, else the default line of the box.
  virtual void writeForeign();
  virtual void writeOrigin();
  virtual void writeEEQ();
  virtual void writeSize();
  virtual void writeSymmetry();
  virtual void writeSite();
  // The terms with a module term first, then the others.
  virtual void writePins();
  virtual void writePin(Quillon_4::qnBitTerm* term);
  virtual void writeObs();
  virtual void writeDensity();
  virtual void writeStdVias();
  virtual void writeStdVia(Quillon_4::qnStdViaHeader* header);

  // The block being written and the place of a term in its pin order
  // (computed once per macro by writePins); -1 for a term outside it.
  const Quillon_4::qnBlock* getBlock() const { return block; }
  long pinPosition(const Quillon_4::qnTerm* term) const;
  // The pin order of a block: terms with a module term first, then those
  // without, each in platform order.
  static void getPinOrder(const Quillon_4::qnBlock* block, std::vector<Quillon_4::qnTerm*>& order);

 protected:
  Quillon_4::qnDesign* design = nullptr;
  Quillon_4::qnBlock* block = nullptr;
  Quillon_4::qnBox bBox;
  LefOut& lefOut;

 private:
  bool hasArea() const { return bBox.getWidth() != 0 && bBox.getHeight() != 0; }
  // The design's string property of that name into text; another type
  // warns 50120 and leaves text empty. False when there is none to use.
  bool getStringProp(const char* name, Quillon_4::qnString& text) const;
  // FOREIGN lines of the foreign view's instances; false when the view
  // cannot be used (50105 reported).
  bool writeForeignView();

  std::vector<Quillon_4::qnTerm*> pinOrder;
  std::unordered_map<const Quillon_4::qnTerm*, long> pinPositions;
  Quillon_4::qnString cellName;
};

}  // namespace qnLefDef
