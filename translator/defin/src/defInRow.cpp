// ROW and TRACKS: rows of sites and track patterns of the top block.
#include <cmath>

#include "defiRowTrack.hpp"
#include "qnDefIn/defInReaders.h"

namespace qnLefDef {

using namespace Quillon_4;
using namespace LefDefParser;

namespace {

enum DefInRowMsgId : unsigned { cDefRowSiteNotFound = 50096, cDefRowBothCounts = 50097, cDefRowStepTooSmall = 50098 };

// DO counts are not distances: rounded half away from zero, unscaled.
long long roundCount(double count) { return static_cast<long long>(std::trunc(count > 0 ? count + 0.5 : count - 0.5)); }

// A count as the platform's unsigned one; a negative or oversized count
// would wrap, so it is refused.
qnUInt4 toCount(double count, const char* what) {
  const long long n = roundCount(count);
  if (n < 0 || n > 0xFFFFFFFFll) {
    qnString text;
    text.format("%s %g", what, count);
    throw qnError(qncInvalidArgument, text);
  }
  return static_cast<qnUInt4>(n);
}

// The site orientation of a vertical row, by the statement's orientation
// (database codes): the sites turn a quarter to stack upwards.
constexpr qnOrientEnum kVerticalSiteOrient[8] = {qncR270, qncR0, qncR90, qncR180, qncMXR90, qncMY, qncMYR90, qncMX};

// N, S, FN and FS move a vertical row's origin by the site's width, the
// others by its height.
bool keepsSiteWidth(qnOrientEnum o) { return o == qncR0 || o == qncR180 || o == qncMY || o == qncMX; }

}  // namespace

// --- DefInRow ---

DefInRow::~DefInRow() = default;

void DefInRow::parse(defiRow* statement) {
  row = statement;
  parseAttribute();
}

void DefInRow::parseAttribute() {
  const char* rowName = row->name() ? row->name() : "";
  const char* siteName = row->macro() ? row->macro() : "";
  qnPoint origin(defIn.toDBU(row->x(), "ROW"), defIn.toDBU(row->y(), "ROW"));
  const int stepX = defIn.toDBU(row->xStep(), "ROW STEP");
  const int stepY = defIn.toDBU(row->yStep(), "ROW STEP");
  const qnUInt4 numX = toCount(row->xNum(), "ROW DO");
  const qnUInt4 numY = toCount(row->yNum(), "ROW BY");

  qnSiteDef* site = qnSiteDef::find(defIn.tech, qnString(siteName));
  if (!site) throw LefDefError(cDefRowSiteNotFound, rowName, siteName);
  // Sites in both directions make no row of the platform's: kept as a
  // vertical row it would lose every column but one.
  if (numX > 1 && numY > 1) throw LefDefError(cDefRowBothCounts, rowName);

  const qnOrientEnum orient = qnOrientEnum(LefDefIn::getOrient(row->orient()));
  qnBox box(0, 0, static_cast<qnInt4>(site->getWidth()), static_cast<qnInt4>(site->getHeight()));
  box.transform(qnTransform(0, 0, orient));

  const bool horizontal = (numX > 1 && numY == 1) || (numX == 1 && stepX != 0 && numY == 1);
  qnOrient rowOrient = qncR0;
  qnOrient siteOrient = orient;
  qnUInt4 numSites = numX;
  long long spacing = static_cast<long long>(stepX) - box.getWidth();
  int step = stepX;
  if (!horizontal) {
    rowOrient = qncR90;
    numSites = numY;
    spacing = static_cast<long long>(stepY) - box.getHeight();
    step = stepY;
    origin.x() += static_cast<qnInt4>(keepsSiteWidth(orient) ? site->getWidth() : site->getHeight());
    siteOrient = kVerticalSiteOrient[orient];
  }
  if (spacing < 0) throw LefDefError(cDefRowStepTooSmall, rowName, step);

  qnString name(rowName);
  if (qnRow::find(defIn.topBlock(), name)) resolveNameConflict(name);
  qnRow* made = qnRow::create(defIn.topBlock(), site, name, origin, rowOrient, numSites, siteOrient,
                              static_cast<qnUInt4>(spacing));
  parseProperty(made);
}

void DefInRow::parseProperty(qnRow* made) {
  for (int i = 0; i < row->numProps(); ++i) {
    const LefDefProp* def = defIn.getProp(qnString(row->propName(i)), cRowObjectType);
    defIn.createProp(def, made, qnString(row->propValue(i) ? row->propValue(i) : ""), 0);
  }
}

void DefInRow::resolveNameConflict(qnString& name) const {
  const qnBlock* block = defIn.topBlock();
  if (block != suffixBlock) {
    nextSuffix.clear();
    suffixBlock = block;
  }
  const qnString base(row->name() ? row->name() : "");
  unsigned n = 0;
  nextSuffix.find(base, n);
  // The remembered number holds only while the name before it is taken (a
  // block may take the address of a closed one).
  if (n > 0) {
    qnString previous;
    previous.format("%s_%u", static_cast<const char*>(base), n - 1);
    if (!qnRow::find(block, previous)) n = 0;
  }
  do {
    name.format("%s_%u", static_cast<const char*>(base), n++);
  } while (qnRow::find(block, name));
  nextSuffix.insert(base, n);
}

// --- DefInTrack ---

DefInTrack::~DefInTrack() = default;

void DefInTrack::parse(defiTrack* statement) {
  track = statement;
  const char* direction = track->macro() ? track->macro() : "";
  const bool horizontal = qnString(direction) != "Y";
  const qnUInt4 number = toCount(track->xNum(), "TRACKS DO");
  const qnInt4 start = defIn.toDBU(track->x(), "TRACKS");
  const int step = defIn.toDBU(track->xStep(), "TRACKS STEP");
  if (step < 0) {
    qnString text;
    text.format("TRACKS STEP %g", track->xStep());
    throw qnError(qncInvalidArgument, text);
  }
  const qnUInt4 spacing = static_cast<qnUInt4>(step);
  qnTrackPattern* last = nullptr;
  if (track->numLayers() == 0) {
    last = qnTrackPattern::create(defIn.topBlock(), horizontal, start, number, spacing);
  } else {
    for (int i = 0; i < track->numLayers(); ++i) {
      const unsigned layerNum = defIn.getLayerNum(qnString(track->layer(i) ? track->layer(i) : ""));
      last = qnTrackPattern::create(defIn.topBlock(), horizontal, start, number, spacing, layerNum);
    }
  }
  parseAttrs(track, last);
}

void DefInTrack::parseAttrs(defiTrack*, qnTrackPattern*) {}

}  // namespace qnLefDef
