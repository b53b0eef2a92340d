// Actions of the phrases that several statements share: the point list that
// fills the geometry list being built, and the MASK prefix. The orientation
// keywords and the FOREIGN phrase need no helper of their own (lef.y).
#pragma once

#include "lefActions.hpp"

namespace LefDefParser {

class lefiGeometries;

// The MASK prefix's number as an int; values outside the int range saturate.
int lefMaskNumber(double value);

// Starts an empty geometry list (a spare one when there is) as the one the
// point rules fill, a list left by a dropped statement going back to the
// spares first, and returns it.
lefiGeometries* lefStartGeometries();
// Empties the geometry list being built, if any, into the spare lists; the
// point rules stop adding.
void lefDropGeometries();
// Takes a list a statement's object gave up and keeps it, emptied, for the
// next list; null is ignored.
void lefRecycleGeometries(lefiGeometries* geometries);

// The point rules: the first point of a list starts it, each further one is
// appended; only while a list is being collected.
void lefPointListStart(double x, double y);
void lefPointListAdd(double x, double y);

}  // namespace LefDefParser
