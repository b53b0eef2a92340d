/*
 * Gathers the contents of one via rule: its name, its flags, up to three layers, via names and
 * properties. A rule object is meant to be refilled: setName drops the previous contents, each
 * setLayer opens the next fixed slot, and the per-layer setters forward to the layer opened last.
 * Optional layer values are paired with has flags that decide what print writes, while the
 * enclosure pair uses -1 for unset and has a reset of its own. Destroy gives back the names, via
 * texts and properties.
 */
#include "lefiViaRule.hpp"

#include "lefMessages.hpp"
#include "lefiStorage.hpp"

namespace LefDefParser {

lefiViaRuleLayer::lefiViaRuleLayer() { Init(); }

// The rule's Destroy releases its layers; releasing again here is harmless
// and keeps a layer used on its own from leaking its name.
lefiViaRuleLayer::~lefiViaRuleLayer() { Destroy(); }

// The value fields behind the has flags get no value here, so they may be read only once their
// flag is set. The enclosure pair has no flag and relies on -1 instead.
void lefiViaRuleLayer::Init() {
  name_.init(0);
  direction_ = 0;
  overhang1_ = overhang2_ = -1;
  hasWidth_ = hasResistance_ = hasOverhang_ = hasMetalOverhang_ = hasSpacing_ = hasRect_ = 0;
}

void lefiViaRuleLayer::Destroy() { name_.release(); }

// Starts the slot over for another layer by clearing the flags; the old numbers stay in their
// fields but no longer count. overhang1_ and overhang2_ are left as they were, and
// clearLayerOverhang is what returns them to -1.
void lefiViaRuleLayer::setName(const char* name) {
  name_.setCase(name);
  direction_ = 0;
  hasWidth_ = hasResistance_ = hasOverhang_ = hasMetalOverhang_ = hasSpacing_ = hasRect_ = 0;
}

void lefiViaRuleLayer::setHorizontal() { direction_ = 'H'; }

void lefiViaRuleLayer::setVertical() { direction_ = 'V'; }

void lefiViaRuleLayer::setEnclosure(double overhang1, double overhang2) {
  overhang1_ = overhang1;
  overhang2_ = overhang2;
}

// Fills at most one unset half of the enclosure pair per call, the first half before the second.
// From -1 and -1, a call with 0.2 gives 0.2 and -1, a next call with 0.3 gives 0.2 and 0.3, and a
// third changes nothing. Values given through setEnclosure are therefore kept.
void lefiViaRuleLayer::setOverhangToEnclosure(double value) {
  if (overhang1_ != -1 && overhang2_ != -1) return;
  if (overhang1_ == -1) {
    overhang1_ = value;
  } else {
    overhang2_ = value;
  }
}

void lefiViaRuleLayer::setWidth(double minWidth, double maxWidth) {
  widthMin_ = minWidth;
  widthMax_ = maxWidth;
  hasWidth_ = 1;
}

void lefiViaRuleLayer::setOverhang(double value) {
  overhang_ = value;
  hasOverhang_ = 1;
}

void lefiViaRuleLayer::setMetalOverhang(double value) {
  metalOverhang_ = value;
  hasMetalOverhang_ = 1;
}

void lefiViaRuleLayer::setResistance(double value) {
  resistance_ = value;
  hasResistance_ = 1;
}

void lefiViaRuleLayer::setSpacing(double x, double y) {
  spacingStepX_ = x;
  spacingStepY_ = y;
  hasSpacing_ = 1;
}

void lefiViaRuleLayer::setRect(double xl, double yl, double xh, double yh) {
  xl_ = xl;
  yl_ = yl;
  xh_ = xh;
  yh_ = yh;
  hasRect_ = 1;
}

void lefiViaRuleLayer::clearLayerOverhang() { overhang1_ = overhang2_ = -1; }

void lefiViaRuleLayer::print(FILE* f) const {
  std::fprintf(f, "  Layer %s", name_.text());
  if (isHorizontal()) std::fprintf(f, " HORIZONTAL");
  if (isVertical()) std::fprintf(f, " VERTICAL");
  std::fprintf(f, "\n");
  // Each value is read behind its flag, since without it the field may be unset or left over from
  // an earlier layer of this slot.
  if (hasWidth_) std::fprintf(f, "    WIDTH %g %g\n", widthMin_, widthMax_);
  if (hasResistance_) std::fprintf(f, "    RESISTANCE %g\n", resistance_);
  if (hasOverhang_) std::fprintf(f, "    OVERHANG %g\n", overhang_);
  if (hasMetalOverhang_) std::fprintf(f, "    METALOVERHANG %g\n", metalOverhang_);
  if (hasSpacing_) std::fprintf(f, "    SPACING %g %g\n", spacingStepX_, spacingStepY_);
  if (hasRect_) std::fprintf(f, "    RECT %g,%g %g,%g\n", xl_, yl_, xh_, yh_);
}

lefiViaRule::lefiViaRule() { Init(); }

lefiViaRule::~lefiViaRule() { Destroy(); }

void lefiViaRule::Init() {
  name_.init(16);
  hasGenerate_ = hasDefault_ = 0;
  numLayers_ = 0;
  droppingLayer_ = 0;
  for (lefiViaRuleLayer& layer : layers_) layer.Init();
  numVias_ = 0;
  lefiAllocateColumns(viasAllocated_, 2, vias_);
  props_.init(1, 0, lefMsgViaRulePropIndex);
}

// Empties the rule but keeps its name, the via name array and the layer slots for the next
// filling. A slot is refreshed only when setLayer reaches it again.
void lefiViaRule::clear() {
  hasGenerate_ = hasDefault_ = 0;
  droppingLayer_ = 0;
  props_.clear();
  numLayers_ = 0;
  // Needs the old count to know how many texts to free, so numVias_ is zeroed only afterwards.
  lefiFreeTexts(vias_, numVias_);
  numVias_ = 0;
}

void lefiViaRule::Destroy() {
  // Has to come before the column is freed, because the via texts are reached through vias_.
  clear();
  name_.release();
  lefiFreeColumns(viasAllocated_, vias_);
  props_.release();
  for (lefiViaRuleLayer& layer : layers_) layer.Destroy();
}

void lefiViaRule::setName(const char* name) {
  name_.setCase(name);
  clear();
}

void lefiViaRule::setGenerate() { hasGenerate_ = 1; }

void lefiViaRule::setDefault() { hasDefault_ = 1; }

// Layers fill slots 0, 1 and 2 in order, and numLayers_ is both the count and the next free index.
// A fourth call finds 3, reports the error and leaves all three slots as they are.
void lefiViaRule::setLayer(const char* name) {
  if (numLayers_ == 3) {
    // The fourth layer's statements are dropped, never written over the
    // third's; the read fails.
    lefiError(0, lefMsgViaRuleTooManyLayers.number, lefMsgViaRuleTooManyLayers.text);
    lefCountError();
    // Stays set until clear, so the per-layer setters do nothing for the rest of this rule.
    droppingLayer_ = 1;
    return;
  }
  layers_[numLayers_].setName(name);
  numLayers_ += 1;
}

void lefiViaRule::setHorizontal() {
  if (!droppingLayer_) lastLayer().setHorizontal();
}

void lefiViaRule::setVertical() {
  if (!droppingLayer_) lastLayer().setVertical();
}

void lefiViaRule::setEnclosure(double overhang1, double overhang2) {
  if (!droppingLayer_) lastLayer().setEnclosure(overhang1, overhang2);
}

void lefiViaRule::setWidth(double minWidth, double maxWidth) {
  if (!droppingLayer_) lastLayer().setWidth(minWidth, maxWidth);
}

void lefiViaRule::setOverhang(double value) {
  if (!droppingLayer_) lastLayer().setOverhang(value);
}

void lefiViaRule::setMetalOverhang(double value) {
  if (!droppingLayer_) lastLayer().setMetalOverhang(value);
}

void lefiViaRule::setResistance(double value) {
  if (!droppingLayer_) lastLayer().setResistance(value);
}

void lefiViaRule::setSpacing(double x, double y) {
  if (!droppingLayer_) lastLayer().setSpacing(x, y);
}

void lefiViaRule::setRect(double xl, double yl, double xh, double yh) {
  if (!droppingLayer_) lastLayer().setRect(xl, yl, xh, yh);
}

// Works on the first two slots directly, whatever numLayers_ or droppingLayer_ says, unlike the
// setters that go through lastLayer.
void lefiViaRule::setOverhangToEnclosure(double value) {
  layers_[0].setOverhangToEnclosure(value);
  layers_[1].setOverhangToEnclosure(value);
}

void lefiViaRule::clearLayerOverhang() {
  layers_[0].clearLayerOverhang();
  layers_[1].clearLayerOverhang();
}

void lefiViaRule::addViaName(const char* name) {
  // Must precede the write below: it may move or enlarge vias_, and numVias_ is the index about to
  // be used.
  lefiReserveRow(numVias_, viasAllocated_, vias_);
  vias_[numVias_] = lefiNewText(name, 1);
  numVias_ += 1;
}

// The bound is the three slots, not numLayers_. After two layers, index 2 still returns a pointer,
// to a slot this rule has not filled, so callers should stop at the layer count.
lefiViaRuleLayer* lefiViaRule::layer(int index) { return index >= 0 && index < 3 ? &layers_[index] : nullptr; }

const lefiViaRuleLayer* lefiViaRule::layer(int index) const {
  return index >= 0 && index < 3 ? &layers_[index] : nullptr;
}

const char* lefiViaRule::viaName(int index) const { return index >= 0 && index < numVias_ ? vias_[index] : nullptr; }

void lefiViaRule::print(FILE* f) const {
  std::fprintf(f, "VIA RULE %s", name());
  if (hasGenerate_) std::fprintf(f, " GENERATE");
  std::fprintf(f, "\n");
  for (int i = 0; i < numLayers_; ++i) layers_[i].print(f);
  for (int i = 0; i < numVias_; ++i) std::fprintf(f, "  Via %s\n", vias_[i]);
}

}  // namespace LefDefParser
