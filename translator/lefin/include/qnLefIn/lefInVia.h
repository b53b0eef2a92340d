// The via import: one helper per import reads every VIA statement. A fixed
// via (no VIARULE) becomes a custom via definition whose master design holds
// its shapes, or is checked against the definition of its name; a via
// generated from a rule becomes a standard via variant of the rule's
// definition (below data model 4 only a recorded generated via). The
// non-default rule import reads the same statements through parse and then
// the topology.
#pragma once

#include "qnDesign.h"
#include "qnTech.h"

namespace LefDefParser {
class lefiVia;
}

namespace qnLefDef {

class LefIn;

class LefInVia {
 public:
  explicit LefInVia(LefIn& lefIn);
  LefInVia(const LefInVia&) = delete;
  LefInVia& operator=(const LefInVia&) = delete;
  virtual ~LefInVia();

  // Reads one VIA. 1: getTopology() names the definition or variant of the
  // via; 0: the via was skipped (the topology of an earlier via stays). A
  // LefDefError thrown by a step ends the via.
  virtual int parse(LefDefParser::lefiVia* lefVia);
  // The layers of a fixed via: the cut layer, and the metal layers ordered
  // by mask number (50043, 50044, 50045).
  virtual void parseLayers();
  virtual void parseDefault();
  virtual void parseTopOfStack();
  virtual void parseResistance();
  virtual void parseProperties();
  // A via of a VIARULE; 1 when a variant was made or found.
  virtual int parseRuleVia();
  // Finds, checks or makes the custom via definition of a fixed via.
  virtual void createVia();
  // The via's shapes in the design's top block.
  virtual void createGeom(Quillon_4::qnDesign* design);
  // Hooks that decide whether a shape matching a LEF rectangle or polygon in
  // position matches in its other attributes; here every shape does.
  virtual int compareRectAttr(Quillon_4::qnShape* shape, int layerIndex, int rectIndex);
  virtual int comparePolyAttr(Quillon_4::qnShape* shape, int layerIndex, int polyIndex);

  // 1 when the master's top block holds exactly the via's shapes, each LEF
  // rectangle and polygon matched by one shape of its own.
  int verifyGeometries(Quillon_4::qnDesign* design);

  // The definition or variant of the last via parse answered 1 for.
  const Quillon_4::qnViaTopology& getTopology() const { return topology; }

 protected:
  Quillon_4::qnPhysicalLayer* topLayer = nullptr;
  Quillon_4::qnPhysicalLayer* cutLayer = nullptr;
  Quillon_4::qnPhysicalLayer* bottomLayer = nullptr;
  Quillon_4::qnViaTopology topology;
  LefDefParser::lefiVia* via = nullptr;  // valid while parse runs
  LefIn& lefIn;
};

}  // namespace qnLefDef
