// Data object of NONDEFAULTRULE statements: layers with their values, the
// vias and SAMENET rules written inside the rule (held as clones), USEVIA,
// USEVIARULE, MINCUTS and properties. Every getter with an index checks it.
#pragma once

#include <cstdio>

#include "lefiBuffers.hpp"
#include "lefiRules.hpp"
#include "lefiVia.hpp"

namespace LefDefParser {

class lefiNonDefault {
 public:
  lefiNonDefault();
  ~lefiNonDefault();
  lefiNonDefault(const lefiNonDefault&) = delete;
  lefiNonDefault& operator=(const lefiNonDefault&) = delete;

  void Init();
  void clear();
  void Destroy();

  // Starts a rule: empties the object, makes it the read's current
  // non-default rule and stores the name.
  void setName(const char* name);
  void setHardspacing();
  void addLayer(const char* name);
  // Set on the last layer (one must have been added).
  void addWidth(double value);
  void addDiagWidth(double value);
  void addSpacing(double value);
  void addWireExtension(double value);
  void addResistance(double value);
  void addCapacitance(double value);
  void addEdgeCap(double value);
  // The rule keeps its own copy, which outlives the next VIA or SPACING.
  void addViaRule(lefiVia* via);
  void addSpacingRule(lefiSpacing* rule);
  void addUseVia(const char* name);
  void addUseViaRule(const char* name);
  void addMinCuts(const char* cutLayer, int numCuts);
  // Ends the rule: the read has no current non-default rule any more.
  void end();

  const char* name() const { return name_.text(); }
  int hasHardspacing() const { return hardSpacing_; }
  int numLayers() const { return numLayers_; }
  // Checked, message 1402.
  const char* layerName(int index) const;
  int hasLayerWidth(int index) const;
  double layerWidth(int index) const;
  int hasLayerDiagWidth(int index) const;
  double layerDiagWidth(int index) const;
  int hasLayerSpacing(int index) const;
  double layerSpacing(int index) const;
  int hasLayerWireExtension(int index) const;
  double layerWireExtension(int index) const;
  int hasLayerResistance(int index) const;
  double layerResistance(int index) const;
  int hasLayerCapacitance(int index) const;
  double layerCapacitance(int index) const;
  int hasLayerEdgeCap(int index) const;
  double layerEdgeCap(int index) const;
  int numVias() const { return vias_.count(); }
  lefiVia* viaRule(int index) const;  // 1403
  int numSpacingRules() const { return spacings_.count(); }
  lefiSpacing* spacingRule(int index) const;  // 1404
  int numUseVia() const { return numUseVias_; }
  const char* viaName(int index) const;  // 1405
  int numUseViaRule() const { return numUseViaRules_; }
  const char* viaRuleName(int index) const;  // 1406
  int numMinCuts() const { return numMinCuts_; }
  const char* cutLayerName(int index) const;  // 1407
  int numCuts(int index) const;               // 1407
  // The getters check the index, message 1408.
  LEFI_PROPERTY_MEMBERS(props_, addProp, addNumProp, numProps, propNumber)
  int layersCapacity() const { return layersAllocated_; }
  int useViasCapacity() const { return useViasAllocated_; }

  void print(FILE* f) const;

 private:
  bool layerOk(int index) const;

  lefiTextField name_;
  int hardSpacing_ = 0;
  int numLayers_ = 0;
  int layersAllocated_ = 0;
  char** layerNames_ = nullptr;
  double* width_ = nullptr;
  char* hasWidth_ = nullptr;
  double* diagWidth_ = nullptr;
  char* hasDiagWidth_ = nullptr;
  double* spacing_ = nullptr;
  char* hasSpacing_ = nullptr;
  double* wireExtension_ = nullptr;
  char* hasWireExtension_ = nullptr;
  double* resistance_ = nullptr;
  char* hasResistance_ = nullptr;
  double* capacitance_ = nullptr;
  char* hasCapacitance_ = nullptr;
  double* edgeCap_ = nullptr;
  char* hasEdgeCap_ = nullptr;
  lefiOwnedList<lefiVia> vias_;
  lefiOwnedList<lefiSpacing> spacings_;
  int numUseVias_ = 0;
  int useViasAllocated_ = 0;
  char** useVias_ = nullptr;
  int numUseViaRules_ = 0;
  int useViaRulesAllocated_ = 0;
  char** useViaRules_ = nullptr;
  int numMinCuts_ = 0;
  int minCutsAllocated_ = 0;
  char** cutLayerNames_ = nullptr;
  int* numCuts_ = nullptr;
  lefiPropertyList props_;
};

}  // namespace LefDefParser
