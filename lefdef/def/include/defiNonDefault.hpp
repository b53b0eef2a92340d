// One NONDEFAULTRULES rule.
#pragma once

#include <cstdio>

#include "defiBuffers.hpp"

namespace LefDefParser {

// Builds up one rule from a name, a list of layers and lists of vias, via rules and minimum cuts,
// then serves them by index. Order matters for the layers: addLayer opens an entry and the width,
// spacing and extension calls that follow complete it. Layer getters pass through validLayer
// first, so a bad index is reported and answered with 0 or null. Optional layer values have a flag
// beside the number.
class defrData;

class defiNonDefault {
 public:
  explicit defiNonDefault(defrData* data);
  ~defiNonDefault() { Destroy(); }
  defiNonDefault(const defiNonDefault&) = delete;
  defiNonDefault& operator=(const defiNonDefault&) = delete;

  // Same effect as Destroy, so it gives up the room that clear would keep; between rules of one
  // read, clear is the cheaper call.
  void Init() { Destroy(); }
  // Forgets the rule, its name included; every list keeps its room.
  void clear();
  void Destroy();

  void setName(const char* name);
  void setHardspacing() { hardSpacing_ = 1; }
  // The WIDTH and the optional values below belong to the layer added last.
  void addLayer(const char* name);
  void addWidth(double width);
  void addDiagWidth(double width);
  void addSpacing(double spacing);
  void addWireExt(double extension);
  void addVia(const char* name);
  void addViaRule(const char* name);
  void addMinCuts(const char* cutLayer, int numCuts);

  // Null until nameGiven_ is set, whatever the buffer holds. A caller printing the name has to
  // allow for null.
  const char* name() const { return nameGiven_ ? name_.get() : nullptr; }
  int hasHardspacing() const { return hardSpacing_; }
  // A bad index reports 6090 for the layer, VIA, VIARULE and MINCUTS lists and 6091 for
  // the properties.
  int numLayers() const { return layers_.size(); }
  const char* layerName(int i) const { return validLayer(i) ? layers_[i].name.get() : nullptr; }
  double layerWidth(int i) const { return validLayer(i) ? layers_[i].width : 0; }
  int layerWidthVal(int i) const;
  // Even this yes-or-no query reports an error for a bad index; loop up to numLayers instead of
  // probing for the end.
  int hasLayerDiagWidth(int i) const { return validLayer(i) ? layers_[i].hasDiagWidth : 0; }
  double layerDiagWidth(int i) const { return validLayer(i) ? layers_[i].diagWidth : 0; }
  int layerDiagWidthVal(int i) const;
  int hasLayerSpacing(int i) const { return validLayer(i) ? layers_[i].hasSpacing : 0; }
  double layerSpacing(int i) const { return validLayer(i) ? layers_[i].spacing : 0; }
  int layerSpacingVal(int i) const;
  int hasLayerWireExt(int i) const { return validLayer(i) ? layers_[i].hasWireExt : 0; }
  double layerWireExt(int i) const { return validLayer(i) ? layers_[i].wireExt : 0; }
  int layerWireExtVal(int i) const;
  int numVias() const { return vias_.size(); }
  const char* viaName(int i) const;
  int numViaRules() const { return viaRules_.size(); }
  const char* viaRuleName(int i) const;
  int numMinCuts() const { return minCuts_.size(); }
  const char* cutLayerName(int i) const;
  int numCuts(int i) const;
  // Property names and value texts are kept as written.
  DEFI_PROPERTY_MEMBERS(props_, char)
  void print(FILE* f) const;

 private:
  // Gate in front of the layer getters: it must run before layers_[i] is touched, as the
  // conditional expressions above do.
  bool validLayer(int i) const;
  struct Layer {
    defiText name;
    double width = 0;
    // Separates a value given as 0 from one not given. The width has no such flag, so a layerWidth
    // of 0 does not tell whether addWidth was called.
    char hasDiagWidth = 0;
    double diagWidth = 0;
    char hasSpacing = 0;
    double spacing = 0;
    char hasWireExt = 0;
    double wireExt = 0;
  };
  struct MinCuts {
    defiText cutLayer;
    int numCuts = 0;
  };
  defiText name_;
  char nameGiven_ = 0;
  char hardSpacing_ = 0;
  defiPool<Layer> layers_;
  defiPool<defiText> vias_;
  defiPool<defiText> viaRules_;
  defiPool<MinCuts> minCuts_;
  defiPropList props_;
  defrData* data_;
};

}  // namespace LefDefParser
