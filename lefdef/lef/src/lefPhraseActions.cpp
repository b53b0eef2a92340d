#include "lefPhraseActions.hpp"

#include "lefdefNumber.hpp"
#include "lefiBuffers.hpp"
#include "lefiGeometries.hpp"

namespace LefDefParser {

int lefMaskNumber(double value) { return saturatingInt(value); }

lefiGeometries* lefStartGeometries() {
  lefrData* d = lefData;
  lefiUnmake(d->currentGeometries);
  d->currentGeometries = lefiMake<lefiGeometries>();
  d->collectGeometry = 1;
  return d->currentGeometries;
}

void lefDropGeometries() {
  lefrData* d = lefData;
  lefiUnmake(d->currentGeometries);
  d->currentGeometries = nullptr;
  d->collectGeometry = 0;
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
