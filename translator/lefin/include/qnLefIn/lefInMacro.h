// The macro import: one helper per import finishes every MACRO in the design
// the frame opened at its start. It sets the cell type, the snap boundary
// from SIZE and ORIGIN and the PR boundary from the overlap outlines, places
// FOREIGN cells in a layout view, moves the geometry by ORIGIN once, and
// stores EEQ, symmetry, the site pattern and the properties.
#pragma once

#include "qnDesign.h"
#include "qnHashTable.h"

namespace LefDefParser {
class lefiMacro;
}

namespace qnLefDef {

class LefIn;

class LefInMacro {
 public:
  explicit LefInMacro(LefIn& lefIn);
  LefInMacro(const LefInMacro&) = delete;
  LefInMacro& operator=(const LefInMacro&) = delete;
  virtual ~LefInMacro();

  // Finishes the macro in the frame's open design. A thrown error leaves
  // the later steps undone; what the earlier ones made stays.
  virtual void parse(LefDefParser::lefiMacro* lefMacro);
  // A MACRO begins: the overlap outlines of the last one are dropped.
  virtual void init();
  virtual void parseClass();
  // FIXEDMASK is not imported.
  virtual void parseFixedMask() {}
  virtual void parseSnapBoundary();
  virtual void parsePRBoundary();
  virtual void parseForeign();
  virtual void parseEEQ();
  virtual void parseSymmetry();
  virtual void parseSite();
  virtual void parseProperties();
  virtual int validateFixedVias() { return 1; }
  // Every figure of the top block moved once.
  virtual void shiftGeometry(const Quillon_4::qnTransform& transform);

  // An outline on the overlap layer, in database units: dropped when an
  // earlier one holds it, replacing the earlier ones it holds.
  void addOverlapPoints(const Quillon_4::qnPointArray& outline);
  void deleteOverlapPoints(unsigned index);
  // 0 down (or the same point), 1 right, 2 up, 3 left; 50135 at a for a
  // diagonal.
  int whichDir(Quillon_4::qnPoint a, Quillon_4::qnPoint b);
  // An outline whose lowest point continues to the right is reversed.
  void orderPoints(Quillon_4::qnPointArray& points);

 protected:
  Quillon_4::qnBlock* topBlock() const;
  // 50135 at the first edge that is diagonal or crosses another.
  void checkOutline(const Quillon_4::qnPointArray& outline);

  LefDefParser::lefiMacro* macro = nullptr;  // valid while parse runs
  // Every macro finished in the run, for EEQ across files.
  qnUtil::HashTable<Quillon_4::qnString, Quillon_4::qnString> macroNames{2048};
  Quillon_4::qnArray<Quillon_4::qnPointArray> overlapOutlines;
  LefIn& lefIn;
};

}  // namespace qnLefDef
