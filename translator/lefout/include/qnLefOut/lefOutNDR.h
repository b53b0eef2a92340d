// Non-default rules as NONDEFAULTRULE blocks; the frame keeps one. A rule
// is a constraint group naming its routing layers and vias; its widths,
// spacings, extensions and minimum cuts fall back on the default rules.
#pragma once

#include "qnTech.h"

namespace qnLefDef {

class LefOut;

class LefOutNDR {
 public:
  explicit LefOutNDR(LefOut& lefOut) : lefOut(lefOut) {}
  LefOutNDR(const LefOutNDR&) = delete;
  LefOutNDR& operator=(const LefOutNDR&) = delete;
  virtual ~LefOutNDR();

  // The block; nothing for a null group. A group that LEF cannot state (a
  // listed layer of width 0; before 5.6 a layer without spacing, or no full
  // VIA) warns 50144 and is left out.
  virtual void write(Quillon_4::qnConstraintGroup* group);
  // HARDSPACING when a listed layer has a hard spacing.
  virtual void writeHardSpacing();
  virtual void writeLayers();
  virtual void writeLayer(unsigned layerNum);
  virtual void writeLayerWidth(Quillon_4::qnPhysicalLayer* layer);
  virtual void writeLayerDiagWidth(Quillon_4::qnPhysicalLayer* layer);
  // The soft spacing first, in the rule, then in the default rules.
  virtual void writeLayerSpacing(Quillon_4::qnPhysicalLayer* layer);
  // Only an extension other than half the width.
  virtual void writeLayerExt(Quillon_4::qnPhysicalLayer* layer);
  // Full VIA blocks up to 5.5, USEVIA and USEVIARULE (and VIA blocks of
  // standard via variants) from 5.6. Vias that are gone are reported
  // (50222) and passed over; the others are written.
  virtual void writeVias();
  virtual void writeVia(Quillon_4::qnViaTopology topology);
  virtual void writeUseVia(Quillon_4::qnViaTopology topology);
  virtual void writeUseViaRule(Quillon_4::qnViaTopology topology);
  virtual void writeMinCuts();
  virtual void writeMinCut(Quillon_4::qnLayer* layer);
  virtual void writeProperties();
  virtual void writeViaVariant(Quillon_4::qnViaTopology topology);

 protected:
  Quillon_4::qnConstraintGroup* group = nullptr;
  LefOut& lefOut;

 private:
  // The layer list of the rule, else of the default rules; null when
  // neither has one.
  const Quillon_4::qnLayerArray* getLayers();
  // The via list of the rule or the default rules (topologies before
  // definitions); null when none.
  const Quillon_4::qnValue* getVias();
  // Whether LEF of the version can state the rule; 50144 when not.
  bool isWritable();
  // The first integer constraint of the kind and hardness on the layer, in
  // the rule, else in the default rules.
  const Quillon_4::qnConstraint* findInt(unsigned layerNum, unsigned type, bool hard, bool inRule);
};

}  // namespace qnLefDef
