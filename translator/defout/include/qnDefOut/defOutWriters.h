// The per-section writers of the DEF export. Each is made by the frame on
// first use and keeps a reference to it. The frame counts a section's
// entries with the same test its writer writes by (`writes`, `count`), so
// that a head never announces entries that are not written.
#pragma once

#include <unordered_map>

#include "qnDesign.h"

namespace qnLefDef {

class DefOut;
class DefOut57;

// One COMPONENTS entry: name, master, placement, attributes, properties.
class DefOutComponent {
 public:
  explicit DefOutComponent(DefOut& frame);
  virtual ~DefOutComponent();

  virtual void write(Quillon_4::qnInst* inst);
  virtual void writeAttributes();
  virtual void writeEEQMaster();
  virtual void writeSource();
  virtual void writePlacement();
  virtual void writeWeight();
  virtual void writeRegion();
  virtual void writeHalo();

  // The box placement is measured from: the master's snap boundary, else
  // its PR boundary, else its top block's box; for a master that is not
  // bound an empty box at the origin (after 50154). Once per header: a
  // writer lives for one run.
  void getMasterBoundary(Quillon_4::qnBox& box);

  DefOut& defOut;
  Quillon_4::qnInst* inst = nullptr;
  Quillon_4::qnDesign* master = nullptr;

 protected:
  // The instance's DEF name, made once per entry.
  Quillon_4::qnString instName;

 private:
  std::unordered_map<const Quillon_4::qnInstHeader*, Quillon_4::qnBox> masterBoxes;
  std::unordered_map<const Quillon_4::qnInstHeader*, Quillon_4::qnString> cellNames;
};

// Adds the route halos of DEF 5.7.
class DefOutComponent57 : public DefOutComponent {
 public:
  explicit DefOutComponent57(DefOut57& frame);
  ~DefOutComponent57() override;

  void writeAttributes() override;
  virtual void writeRouteHalo();
};

// The writers below are entry points that the sections call; they count
// nothing and write nothing yet.

// BLOCKAGES statements of layer (40) and placement (38) blockages.
class DefOutBlockage {
 public:
  explicit DefOutBlockage(DefOut& frame);
  virtual ~DefOutBlockage();
  // Whether write puts anything of the blockage into the section.
  virtual bool writes(Quillon_4::qnBlockage* blockage);
  virtual void write(Quillon_4::qnBlockage* blockage);

  DefOut& defOut;
};

class DefOutBlockage57 : public DefOutBlockage {
 public:
  explicit DefOutBlockage57(DefOut57& frame);
  ~DefOutBlockage57() override;
};

// FILLS and SLOTS statements.
class DefOutFill {
 public:
  explicit DefOutFill(DefOut& frame);
  virtual ~DefOutFill();
  // The statements writeLayers writes for the header (slots: 1).
  virtual int countLayers(Quillon_4::qnLPPHeader* header, int slots);
  virtual void writeLayers(Quillon_4::qnLPPHeader* header, int slots);

  DefOut& defOut;
};

class DefOutFill57 : public DefOutFill {
 public:
  explicit DefOutFill57(DefOut57& frame);
  ~DefOutFill57() override;
};

// NONDEFAULTRULES entries: rule groups and the rules derived from widths.
class DefOutNDR {
 public:
  explicit DefOutNDR(DefOut& frame);
  virtual ~DefOutNDR();
  virtual bool writes(Quillon_4::qnConstraintGroup* group);
  virtual void write(Quillon_4::qnConstraintGroup* group);
  // The number of rules writeNonDefaultWidthRules writes.
  virtual int initNonDefaultWidthRules();
  virtual void writeNonDefaultWidthRules();

  DefOut& defOut;
};

// One net's NETS (0) and SPECIALNETS (1) entries.
class DefOutNet {
 public:
  DefOutNet(DefOut& frame, Quillon_4::qnBitNet* net);
  virtual ~DefOutNet();
  virtual bool hasData(int special);
  virtual bool hasOtherShapes(int special);
  virtual void write(Quillon_4::qnBitNet* net, int special);

  DefOut& defOut;
  Quillon_4::qnBitNet* net;
};

class DefOutNet57 : public DefOutNet {
 public:
  DefOutNet57(DefOut57& frame, Quillon_4::qnBitNet* net);
  ~DefOutNet57() override;
};

// PINS entries.
class DefOutPin {
 public:
  explicit DefOutPin(DefOut& frame);
  virtual ~DefOutPin();
  // The entries write writes for the terminal.
  virtual int count(Quillon_4::qnBitTerm* term);
  virtual void write(Quillon_4::qnBitTerm* term);

  DefOut& defOut;
};

class DefOutPin57 : public DefOutPin {
 public:
  explicit DefOutPin57(DefOut57& frame);
  ~DefOutPin57() override;
};

// SCANCHAINS entries.
class DefOutScanChain {
 public:
  explicit DefOutScanChain(DefOut& frame);
  virtual ~DefOutScanChain();
  virtual bool writes(Quillon_4::qnScanChain* chain);
  virtual void write(Quillon_4::qnScanChain* chain);

  DefOut& defOut;
};

// STYLES entries: the distinct styles of the design, collected by init.
class DefOutStyle {
 public:
  explicit DefOutStyle(DefOut& frame);
  virtual ~DefOutStyle();
  virtual void init();
  virtual int getNumStyles() const;
  virtual void write(int index);

  DefOut& defOut;
};

// VIAS entries.
class DefOutVia {
 public:
  explicit DefOutVia(DefOut& frame);
  virtual ~DefOutVia();
  virtual bool writes(Quillon_4::qnViaHeader* header);
  virtual void write(Quillon_4::qnViaHeader* header);

  DefOut& defOut;
};

}  // namespace qnLefDef
