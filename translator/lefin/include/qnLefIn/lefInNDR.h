// The non-default rule import: a new helper reads each NONDEFAULTRULE
// statement into the technology's constraint group named like the rule: the
// widths, spacings and wire extensions of its layers, its valid routing
// layers and vias, its minimum numbers of cuts and its properties. A group
// that exists already is updated; without overwrite the rule's layers and
// vias are appended to those it holds.
#pragma once

#include <cstddef>
#include <unordered_set>

#include "qnTech.h"

namespace LefDefParser {
class lefiNonDefault;
}

namespace qnLefDef {

class LefIn;

class LefInNDR {
 public:
  explicit LefInNDR(LefIn& reader);
  LefInNDR(const LefInNDR&) = delete;
  LefInNDR& operator=(const LefInNDR&) = delete;
  virtual ~LefInNDR();

  // The whole rule. A LefDefError thrown by a step ends it; what the steps
  // before wrote stays.
  virtual void parse(LefDefParser::lefiNonDefault* rule);
  // HARDSPACING is read with each spacing.
  virtual void parseHardSpacing();
  // Each LAYER in order: a layer that is no routing layer throws 50035.
  virtual void parseLayers();
  virtual void parseLayerWidth(unsigned index, Quillon_4::qnPhysicalLayer* layer);
  virtual void parseLayerDiagWidth(unsigned index, Quillon_4::qnPhysicalLayer* layer);
  virtual void parseLayerSpacing(unsigned index, Quillon_4::qnPhysicalLayer* layer);
  virtual void parseLayerExt(unsigned index, Quillon_4::qnPhysicalLayer* layer);
  // The vias written inside the rule, through the via import.
  virtual void parseVias();
  // USEVIA names (50036) and USEVIARULE names (50037).
  virtual void parseUseVias();
  virtual void parseUseViaRules();
  virtual void parseMinCuts();
  virtual void parseProperties();

  // The group's valid routing layers and vias; from data model 4 the vias as
  // topologies, below only the via definitions among them.
  void createConstraints(const Quillon_4::qnLayerArray& layers, const Quillon_4::qnViaTopologyArray& vias);

  Quillon_4::qnConstraintGroup* getRuleGroup() const { return ruleGroup; }

 protected:
  // The lists' members, each once.
  void addLayer(unsigned layerNum);
  void addVia(const Quillon_4::qnViaTopology& topology);

  Quillon_4::qnLayerArray ruleLayers;
  LefDefParser::lefiNonDefault* lefRule = nullptr;  // valid while parse runs
  Quillon_4::qnViaTopologyArray ruleVias;
  Quillon_4::qnConstraintGroup* ruleGroup = nullptr;
  LefIn& reader;

 private:
  // Equal topologies have equal kinds and names.
  struct TopologyHash {
    std::size_t operator()(const Quillon_4::qnViaTopology& t) const;
  };
  std::unordered_set<unsigned> layerSet;
  std::unordered_set<Quillon_4::qnViaTopology, TopologyHash> viaSet;
};

}  // namespace qnLefDef
