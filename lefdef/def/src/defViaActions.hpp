// Actions of the VIAS section.
#pragma once

#include "defActions.hpp"

namespace LefDefParser {

// The numbers of a VIARULE block, in file order.
struct defViaRuleNumbers {
  double cutSizeX, cutSizeY;
  double cutSpacingX, cutSpacingY;
  double botEnclosureX, botEnclosureY, topEnclosureX, topEnclosureY;
};

int defViasStart(defrData* d, double count);
void defViaName(defrData* d, const char* name);
int defViaRect(defrData* d, const char* layer, int mask, defrPoint first, defrPoint second);
// Before the POLYGON points: the version gate, then the point collector is emptied.
int defViaPolygonStart(defrData* d);
int defViaPolygon(defrData* d, const char* layer, int mask);
int defViaPatternName(defrData* d, const char* name);
int defViaRule(defrData* d, const char* rule, const char* botLayer, const char* cutLayer, const char* topLayer,
               const defViaRuleNumbers& numbers);
int defViaRowCol(defrData* d, double rows, double cols);
int defViaOrigin(defrData* d, double x, double y);
int defViaOffset(defrData* d, double botX, double botY, double topX, double topY);
int defViaCutPattern(defrData* d, const char* pattern);
int defViaExtension(defrData* d);
// At the ';': the Via callback, then the via is cleared.
int defViaEnd(defrData* d);
int defViasEnd(defrData* d);

}  // namespace LefDefParser
