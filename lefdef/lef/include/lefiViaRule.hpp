// Data object of VIARULE statements, fixed or GENERATE, with up to three
// layers embedded in the rule.
#pragma once

#include <cstdio>

#include "lefiBuffers.hpp"

namespace LefDefParser {

class lefiViaRuleLayer {
 public:
  lefiViaRuleLayer();
  ~lefiViaRuleLayer();
  lefiViaRuleLayer(const lefiViaRuleLayer&) = delete;
  lefiViaRuleLayer& operator=(const lefiViaRuleLayer&) = delete;

  void Init();
  void Destroy();
  // Starts the layer: the name, no direction and no values; the enclosure
  // overhangs are left as they are.
  void setName(const char* name);
  void setHorizontal();
  void setVertical();
  void setEnclosure(double overhang1, double overhang2);
  void setOverhangToEnclosure(double value);
  void setWidth(double minWidth, double maxWidth);
  void setOverhang(double value);
  void setMetalOverhang(double value);
  void setResistance(double value);
  void setSpacing(double x, double y);
  void setRect(double xl, double yl, double xh, double yh);
  void clearLayerOverhang();

  const char* name() const { return name_.buffer(); }  // null before the first setName
  int hasDirection() const { return direction_ ? 1 : 0; }
  int isHorizontal() const { return direction_ == 'H' ? 1 : 0; }
  int isVertical() const { return direction_ == 'V' ? 1 : 0; }
  int hasEnclosure() const { return overhang1_ != -1 ? 1 : 0; }
  double enclosureOverhang1() const { return overhang1_; }
  double enclosureOverhang2() const { return overhang2_; }
  int hasWidth() const { return hasWidth_; }
  double widthMin() const { return widthMin_; }
  double widthMax() const { return widthMax_; }
  int hasOverhang() const { return hasOverhang_; }
  double overhang() const { return overhang_; }
  int hasMetalOverhang() const { return hasMetalOverhang_; }
  double metalOverhang() const { return metalOverhang_; }
  int hasResistance() const { return hasResistance_; }
  double resistance() const { return resistance_; }
  int hasSpacing() const { return hasSpacing_; }
  double spacingStepX() const { return spacingStepX_; }
  double spacingStepY() const { return spacingStepY_; }
  int hasRect() const { return hasRect_; }
  double xl() const { return xl_; }
  double yl() const { return yl_; }
  double xh() const { return xh_; }
  double yh() const { return yh_; }

  void print(FILE* f) const;

 private:
  lefiTextField name_;
  char direction_ = 0;
  double overhang1_ = -1;
  double overhang2_ = -1;
  int hasWidth_ = 0;
  int hasResistance_ = 0;
  int hasOverhang_ = 0;
  int hasMetalOverhang_ = 0;
  int hasSpacing_ = 0;
  int hasRect_ = 0;
  double widthMin_ = 0;
  double widthMax_ = 0;
  double overhang_ = 0;
  double metalOverhang_ = 0;
  double resistance_ = 0;
  double spacingStepX_ = 0;
  double spacingStepY_ = 0;
  double xl_ = 0;
  double yl_ = 0;
  double xh_ = 0;
  double yh_ = 0;
};

class lefiViaRule {
 public:
  lefiViaRule();
  ~lefiViaRule();
  lefiViaRule(const lefiViaRule&) = delete;
  lefiViaRule& operator=(const lefiViaRule&) = delete;

  void Init();
  void clear();
  void Destroy();

  // Starts a VIARULE statement: stores the name and empties the rule.
  void setName(const char* name);
  void setGenerate();
  void setDefault();
  // Starts the next layer; a fourth gives message 1430, counted as an error,
  // and its statements are dropped.
  void setLayer(const char* name);
  // Applied to the last started layer (one must have been started); nothing
  // after a refused fourth layer.
  void setHorizontal();
  void setVertical();
  void setEnclosure(double overhang1, double overhang2);
  void setWidth(double minWidth, double maxWidth);
  void setOverhang(double value);
  void setMetalOverhang(double value);
  void setResistance(double value);
  void setSpacing(double x, double y);
  void setRect(double xl, double yl, double xh, double yh);
  // Applied to the first two layers.
  void setOverhangToEnclosure(double value);
  void clearLayerOverhang();
  void addViaName(const char* name);

  const char* name() const { return name_.text(); }
  int hasGenerate() const { return hasGenerate_; }
  int hasDefault() const { return hasDefault_; }
  int numLayers() const { return numLayers_; }
  // The embedded layer 0 to 2, whatever the layer count; null otherwise.
  lefiViaRuleLayer* layer(int index);
  const lefiViaRuleLayer* layer(int index) const;
  int numVias() const { return numVias_; }
  const char* viaName(int index) const;  // null outside the list, no message
  // The getters check the index, message 1431.
  LEFI_PROPERTY_MEMBERS(props_, addProp, addNumProp, numProps, propNumber)

  void print(FILE* f) const;

 private:
  lefiViaRuleLayer& lastLayer() { return layers_[numLayers_ - 1]; }

  lefiTextField name_;
  int hasGenerate_ = 0;
  int hasDefault_ = 0;
  int numLayers_ = 0;
  int droppingLayer_ = 0;  // a fourth layer was refused
  lefiViaRuleLayer layers_[3];
  int numVias_ = 0;
  int viasAllocated_ = 0;
  char** vias_ = nullptr;
  lefiPropertyList props_;
};

}  // namespace LefDefParser
