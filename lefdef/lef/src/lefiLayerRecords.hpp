// Entry records of the layer's rule lists. Records are plain bytes: a list
// grows by copying them, and an emptied slot keeps its text buffers for the
// next entry.
#pragma once

#include "lefiLayer.hpp"
#include "lefiStorage.hpp"

namespace LefDefParser {

struct lefiLayer::SpacingEntry {
  double spacing;
  lefiTextField name;
  int hasName;
  int layerStack;
  int adjacentCuts;
  double adjacentWithin;
  int hasAdjacent;
  int adjacentExcept;
  int centerToCenter;
  int parallelOverlap;
  double area;
  int hasArea;
  double rangeMin;
  double rangeMax;
  int hasRange;
  int rangeUseLength;
  double rangeInfluence;
  double rangeInfluenceMin;
  double rangeInfluenceMax;
  double rangeRangeMin;
  double rangeRangeMax;
  double lengthThreshold;
  int hasLengthThreshold;
  double lengthRangeMin;
  double lengthRangeMax;
  double eolWidth;
  double eolWithin;
  int hasEol;
  double parSpace;
  double parWithin;
  int hasParEdge;
  int twoEdges;
  int samenet;
  int samenetPGonly;
  double notchLength;
  double endOfNotchWidth;
  double endOfNotchSpacing;
  double endOfNotchLength;
};

struct lefiLayer::MinimumCutEntry {
  int cuts;
  double width;
  int hasWithin;
  double within;
  int hasConnection;
  lefiTextField connection;
  int hasLength;
  double length;
  double distance;
};

struct lefiLayer::MinstepEntry {
  double length;
  lefiTextField type;
  double lengthsum;
  int maxEdges;
  double minAdjLength;
  double minBetLength;
  int exceptSameCorners;
};

struct lefiLayer::EnclosedAreaEntry {
  double area;
  double width;
};

// ENCLOSURE and PREFERENCLOSURE share one record; the latter uses no
// cut-within distance or length.
struct lefiLayer::EnclosureEntry {
  lefiTextField rule;
  double overhang1;
  double overhang2;
  double minWidth;
  double exceptExtraCut;
  double minLength;
};

struct lefiLayer::ArrayCutsEntry {
  int cuts;
  double spacing;
};

}  // namespace LefDefParser
