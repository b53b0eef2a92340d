/*
 * Keeps one geometry list under construction and recycles used ones through the spare pool. A
 * start returns any unfinished list to the pool before taking one, and points go only to the
 * current list.
 */
#include "lefPhraseActions.hpp"

#include "lefdefNumber.hpp"
#include "lefiBuffers.hpp"
#include "lefiGeometries.hpp"

namespace LefDefParser {

int lefMaskNumber(double value) { return saturatingInt(value); }

lefiGeometries* lefStartGeometries() {
  lefrData* d = lefData;
  lefDropGeometries();
  lefiVector<lefiGeometries*>& spares = d->spareGeometries;
  // The drop above runs first, so a list just abandoned is already among the spares and can be
  // reused here.
  d->currentGeometries = spares.count > 0 ? spares.values[--spares.count] : lefiMake<lefiGeometries>();
  d->collectGeometry = 1;
  return d->currentGeometries;
}

void lefDropGeometries() {
  lefrData* d = lefData;
  lefRecycleGeometries(d->currentGeometries);
  d->currentGeometries = nullptr;
  d->collectGeometry = 0;
}

void lefRecycleGeometries(lefiGeometries* geometries) {
  if (!geometries) return;
  geometries->restart();
  lefData->spareGeometries.append(geometries);
}

void lefPointListStart(double x, double y) {
  lefrData* d = lefData;
  if (d->collectGeometry && d->currentGeometries) d->currentGeometries->startList(x, y);
}

void lefPointListAdd(double x, double y) {
  lefrData* d = lefData;
  if (d->collectGeometry && d->currentGeometries) d->currentGeometries->addToList(x, y);
}

}  // namespace LefDefParser
