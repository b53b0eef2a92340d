/*
 * Gathers an ordered list of geometry items, each a kind in itemType_ paired with an untyped
 * record in items_. Points from startList and addToList, and steps from addStepPattern, are held
 * aside until an add call copies them into a record. Paths and polygons get heap memory of their
 * own, while the other records live in the records_ arena and go when it is rewound or released.
 * Readers ask for the kind of an item first and then call the matching getter, which checks index
 * and kind before it casts.
 */
#include "lefiGeometries.hpp"

#include <iterator>

#include "lefiStorage.hpp"

namespace LefDefParser {

namespace {

// The index message of each kind's getter, indexed by kind.
const lefMessage* const kKindIndexMessage[] = {
    &lefMsgGeomItemIndex,      &lefMsgGeomLayerIndex,    &lefMsgGeomExceptPgNetIndex, &lefMsgGeomMinSpacingIndex,
    &lefMsgGeomRuleWidthIndex, &lefMsgGeomWidthIndex,    &lefMsgGeomPathIndex,        &lefMsgGeomPathIterIndex,
    &lefMsgGeomRectIndex,      &lefMsgGeomRectIterIndex, &lefMsgGeomPolygonIndex,     &lefMsgGeomPolygonIterIndex,
    &lefMsgGeomViaIndex,       &lefMsgGeomViaIterIndex,  &lefMsgGeomClassIndex,
};
// The table must follow the order of the enum, because item looks messages up by kind; this check
// covers only the number of entries.
static_assert(std::size(kKindIndexMessage) == lefiGeomEnd, "one message per kind");


// Takes the three lowest decimal digits, top first: 213 gives top 2, cut 1, bottom 3, and 5 gives
// 0, 0, 5. Digits above the hundreds are ignored.
void splitViaMask(int maskNumber, int& top, int& cut, int& bottom) {
  top = maskNumber / 100 % 10;
  cut = maskNumber / 10 % 10;
  bottom = maskNumber % 10;
}

// Frees the two coordinate arrays but not the record itself, which freeItem releases afterwards.
template <class T>
void freePoints(T* record) {
  record->numPoints = 0;
  lefFree(record->x);
  lefFree(record->y);
}

void printPoints(FILE* f, int numPoints, const double* x, const double* y) {
  for (int i = 0; i < numPoints; ++i) std::fprintf(f, " %g,%g", x[i], y[i]);
  std::fprintf(f, "\n");
}

}  // namespace

lefiGeometries::lefiGeometries() { Init(); }

lefiGeometries::~lefiGeometries() { Destroy(); }

// The record comes from the arena, so it must not be freed alone and no destructor will run for
// it.
template <class T>
T* lefiGeometries::newListRecord() {
  return static_cast<T*>(records_.allocate(sizeof(T)));
}

// A path or polygon record, on the heap of its own: another object may take
// it over.
template <class T>
T* lefiGeometries::newHeapRecord() {
  // Lets clear skip its walk over the items when there is no heap record to free.
  heapRecords_ += 1;
  return static_cast<T*>(lefMalloc(sizeof(T)));
}

// Sets up fresh columns without freeing old ones, so it may run only on a new or destroyed object.
// The point columns start at capacity 0, since a list without paths or polygons never needs them.
void lefiGeometries::Init() {
  records_.init();
  heapRecords_ = 0;
  numItems_ = 0;
  lefiAllocateColumns(itemsAllocated_, 2, itemType_, items_);
  numPoints_ = 0;
  lefiAllocateColumns(pointsAllocated_, 0, x_, y_);
  // Minus one in all four means that no step pattern has been given yet.
  xCount_ = yCount_ = xStep_ = yStep_ = -1;
}

// Only the path and polygon kinds own heap memory. A new kind made with newHeapRecord needs a case
// here, or its record would leak.
void lefiGeometries::freeItem(int index) {
  void* record = items_[index];
  switch (itemType_[index]) {
    case lefiGeomPathE:
      freePoints(static_cast<lefiGeomPath*>(record));
      break;
    case lefiGeomPathIterE:
      freePoints(static_cast<lefiGeomPathIter*>(record));
      break;
    case lefiGeomPolygonE:
      freePoints(static_cast<lefiGeomPolygon*>(record));
      break;
    case lefiGeomPolygonIterE:
      freePoints(static_cast<lefiGeomPolygonIter*>(record));
      break;
    default:
      return;  // in records_
  }
  lefFree(record);
}

// Frees heap records while numItems_ and the columns still describe them, then rewinds the arena
// for reuse. The gathered points and the step pattern survive; restart drops those too.
void lefiGeometries::clear() {
  if (heapRecords_ > 0) {
    for (int i = 0; i < numItems_; ++i) freeItem(i);
  }
  heapRecords_ = 0;
  numItems_ = 0;
  records_.rewind();
}

// Brings the object back to its state after Init but keeps the allocated memory.
void lefiGeometries::restart() {
  clear();
  numPoints_ = 0;
  xCount_ = yCount_ = xStep_ = yStep_ = -1;
}

// The order matters: clear needs the item columns to find the heap records, and clearPolyItems
// then frees those columns.
void lefiGeometries::Destroy() {
  clear();
  clearPolyItems();
}

// Drops the arena and the columns but does not free path and polygon records. Called alone, it
// suits a list whose heap records now belong to another object; otherwise clear must come first.
void lefiGeometries::clearPolyItems() {
  records_.release();
  heapRecords_ = 0;
  lefiFreeColumns(itemsAllocated_, itemType_, items_);
  numItems_ = 0;
  lefiFreeColumns(pointsAllocated_, x_, y_);
  numPoints_ = 0;
}

// Every add method ends here, so kind and record stay on the same row and items keep the order of
// the calls.
void lefiGeometries::add(void* record, lefiGeomEnum kind) {
  lefiAppendPair(itemType_, items_, numItems_, itemsAllocated_, static_cast<int>(kind), record);
}

void lefiGeometries::addLayer(const char* name) { add(records_.text(name, 1), lefiGeomLayerE); }

void lefiGeometries::addLayerExceptPgNet() {
  int* flag = newListRecord<int>();
  *flag = 1;
  add(flag, lefiGeomLayerExceptPgNetE);
}

void lefiGeometries::addLayerMinSpacing(double spacing) {
  double* value = newListRecord<double>();
  *value = spacing;
  add(value, lefiGeomLayerMinSpacingE);
}

void lefiGeometries::addLayerRuleWidth(double width) {
  double* value = newListRecord<double>();
  *value = width;
  add(value, lefiGeomLayerRuleWidthE);
}

void lefiGeometries::addWidth(double width) {
  double* value = newListRecord<double>();
  *value = width;
  add(value, lefiGeomWidthE);
}

void lefiGeometries::addClass(const char* name) { add(records_.text(name, 1), lefiGeomClassE); }

// Begins a new outline by resetting the count, which overwrites the old points but keeps their
// room. The columns are allocated here on first use, with room for 16 points.
void lefiGeometries::startList(double x, double y) {
  if (!x_) lefiAllocateColumns(pointsAllocated_, 16, x_, y_);
  numPoints_ = 0;
  addToList(x, y);
}

void lefiGeometries::addToList(double x, double y) { lefiAppendPair(x_, y_, numPoints_, pointsAllocated_, x, y); }

// The pattern stays in force until it is replaced or restart runs, and each Iter add copies it. It
// must be set before the item that uses it.
void lefiGeometries::addStepPattern(double xCount, double yCount, double xStep, double yStep) {
  xCount_ = xCount;
  yCount_ = yCount;
  xStep_ = xStep;
  yStep_ = yStep;
}

// Gives the record arrays of its own, so the next startList cannot change items already added.
void lefiGeometries::copyPoints(int& numPoints, double*& x, double*& y) const {
  numPoints = numPoints_;
  x = lefiNewCopy(x_, numPoints_);
  y = lefiNewCopy(y_, numPoints_);
}

// Uses the points gathered so far and leaves them in place, so a second call without startList
// adds the same outline again.
void lefiGeometries::addPath(int mask) {
  auto* path = newHeapRecord<lefiGeomPath>();
  copyPoints(path->numPoints, path->x, path->y);
  path->mask = mask;
  add(path, lefiGeomPathE);
}

void lefiGeometries::addPathIter(int mask) {
  auto* path = newHeapRecord<lefiGeomPathIter>();
  copyPoints(path->numPoints, path->x, path->y);
  path->xCount = xCount_;
  path->yCount = yCount_;
  path->xStep = xStep_;
  path->yStep = yStep_;
  path->mask = mask;
  add(path, lefiGeomPathIterE);
}

// The points are stored as given; no closing point is added when the last differs from the first.
void lefiGeometries::addPolygon(int mask) {
  auto* polygon = newHeapRecord<lefiGeomPolygon>();
  copyPoints(polygon->numPoints, polygon->x, polygon->y);
  polygon->mask = mask;
  add(polygon, lefiGeomPolygonE);
}

void lefiGeometries::addPolygonIter(int mask) {
  auto* polygon = newHeapRecord<lefiGeomPolygonIter>();
  copyPoints(polygon->numPoints, polygon->x, polygon->y);
  polygon->xCount = xCount_;
  polygon->yCount = yCount_;
  polygon->xStep = xStep_;
  polygon->yStep = yStep_;
  polygon->mask = mask;
  add(polygon, lefiGeomPolygonIterE);
}

// Takes its corners as arguments and leaves the gathered point list alone. The corners are not
// sorted, so the caller supplies low before high.
void lefiGeometries::addRect(int mask, double xl, double yl, double xh, double yh) {
  auto* rect = newListRecord<lefiGeomRect>();
  *rect = {xl, yl, xh, yh, mask};
  add(rect, lefiGeomRectE);
}

void lefiGeometries::addRectIter(int mask, double xl, double yl, double xh, double yh) {
  auto* rect = newListRecord<lefiGeomRectIter>();
  *rect = {xl, yl, xh, yh, xCount_, yCount_, xStep_, yStep_, mask};
  add(rect, lefiGeomRectIterE);
}

// The name is folded and kept in the arena beside the record, so both last until the list is
// cleared.
void lefiGeometries::addVia(int maskNumber, double x, double y, const char* name) {
  auto* via = newListRecord<lefiGeomVia>();
  via->name = records_.text(name, 1);
  via->x = x;
  via->y = y;
  splitViaMask(maskNumber, via->topMask, via->cutMask, via->bottomMask);
  add(via, lefiGeomViaE);
}

void lefiGeometries::addViaIter(int maskNumber, double x, double y, const char* name) {
  auto* via = newListRecord<lefiGeomViaIter>();
  via->name = records_.text(name, 1);
  via->x = x;
  via->y = y;
  via->xCount = xCount_;
  via->yCount = yCount_;
  via->xStep = xStep_;
  via->yStep = yStep_;
  splitViaMask(maskNumber, via->topMask, via->cutMask, via->bottomMask);
  add(via, lefiGeomViaIterE);
}

// The common check behind the typed getters. A bad index gives null after a message chosen by
// kind, while a good index with another kind gives null silently.
void* lefiGeometries::item(int index, lefiGeomEnum kind) const {
  if (!lefiIndexOk(*kKindIndexMessage[kind], index, numItems_)) return nullptr;
  // Another kind's record has another layout: it is never read as this one.
  return itemType_[index] == kind ? items_[index] : nullptr;
}

// A bad index yields lefiGeomUnknown, so a caller can switch on the result without a separate
// check.
lefiGeomEnum lefiGeometries::itemType(int index) const {
  if (!lefiIndexOk(lefMsgGeomItemIndex, index, numItems_)) return lefiGeomUnknown;
  return static_cast<lefiGeomEnum>(itemType_[index]);
}

char* lefiGeometries::getLayer(int index) const { return static_cast<char*>(item(index, lefiGeomLayerE)); }

int lefiGeometries::hasLayerExceptPgNet(int index) const {
  auto* flag = static_cast<int*>(item(index, lefiGeomLayerExceptPgNetE));
  return flag ? *flag : 0;
}

// Returns 0.0 for a bad index or another kind too, so check itemType first if a stored zero must
// be told apart.
double lefiGeometries::getLayerMinSpacing(int index) const {
  auto* value = static_cast<double*>(item(index, lefiGeomLayerMinSpacingE));
  return value ? *value : 0.0;
}

double lefiGeometries::getLayerRuleWidth(int index) const {
  auto* value = static_cast<double*>(item(index, lefiGeomLayerRuleWidthE));
  return value ? *value : 0.0;
}

double lefiGeometries::getWidth(int index) const {
  auto* value = static_cast<double*>(item(index, lefiGeomWidthE));
  return value ? *value : 0.0;
}

// Hands out the stored record, not a copy; it is freed when the list is cleared.
lefiGeomPath* lefiGeometries::getPath(int index) const {
  return static_cast<lefiGeomPath*>(item(index, lefiGeomPathE));
}

lefiGeomPathIter* lefiGeometries::getPathIter(int index) const {
  return static_cast<lefiGeomPathIter*>(item(index, lefiGeomPathIterE));
}

lefiGeomRect* lefiGeometries::getRect(int index) const {
  return static_cast<lefiGeomRect*>(item(index, lefiGeomRectE));
}

lefiGeomRectIter* lefiGeometries::getRectIter(int index) const {
  return static_cast<lefiGeomRectIter*>(item(index, lefiGeomRectIterE));
}

lefiGeomPolygon* lefiGeometries::getPolygon(int index) const {
  return static_cast<lefiGeomPolygon*>(item(index, lefiGeomPolygonE));
}

lefiGeomPolygonIter* lefiGeometries::getPolygonIter(int index) const {
  return static_cast<lefiGeomPolygonIter*>(item(index, lefiGeomPolygonIterE));
}

lefiGeomVia* lefiGeometries::getVia(int index) const { return static_cast<lefiGeomVia*>(item(index, lefiGeomViaE)); }

lefiGeomViaIter* lefiGeometries::getViaIter(int index) const {
  return static_cast<lefiGeomViaIter*>(item(index, lefiGeomViaIterE));
}

char* lefiGeometries::getClass(int index) const { return static_cast<char*>(item(index, lefiGeomClassE)); }

// Reads the records directly through the stored kind, so the casts here must match those in the
// add methods.
void lefiGeometries::print(FILE* f) const {
  for (int i = 0; i < numItems_; ++i) {
    void* record = items_[i];
    switch (itemType_[i]) {
      case lefiGeomLayerE:
        std::fprintf(f, "Layer %s\n", static_cast<char*>(record));
        break;
      case lefiGeomLayerExceptPgNetE:
        if (*static_cast<int*>(record)) std::fprintf(f, "EXCEPTPGNET \n");
        break;
      case lefiGeomLayerMinSpacingE:
        std::fprintf(f, "Spacing %g\n", *static_cast<double*>(record));
        break;
      case lefiGeomLayerRuleWidthE:
        std::fprintf(f, "DesignRuleWidth %g\n", *static_cast<double*>(record));
        break;
      case lefiGeomWidthE:
        std::fprintf(f, "Width %g\n", *static_cast<double*>(record));
        break;
      case lefiGeomPathE: {
        auto* path = static_cast<lefiGeomPath*>(record);
        std::fprintf(f, "Path");
        if (path->mask) std::fprintf(f, " MASK %d", path->mask);
        printPoints(f, path->numPoints, path->x, path->y);
        break;
      }
      case lefiGeomPathIterE: {
        auto* path = static_cast<lefiGeomPathIter*>(record);
        // The mask digit runs straight into the iterate line.
        if (path->mask) std::fprintf(f, "MASK %d", path->mask);
        std::fprintf(f, "Path iter  start %g,%g  step %g,%g\n", path->xCount, path->yCount, path->xStep, path->yStep);
        printPoints(f, path->numPoints, path->x, path->y);
        break;
      }
      case lefiGeomRectE: {
        auto* rect = static_cast<lefiGeomRect*>(record);
        // Mask 0 means that no mask was given, and the MASK part is then left out.
        if (rect->mask) {
          std::fprintf(f, "Rect MASK %d, %g,%g  %g,%g\n", rect->mask, rect->xl, rect->yl, rect->xh, rect->yh);
        } else {
          std::fprintf(f, "Rect %g,%g  %g,%g\n", rect->xl, rect->yl, rect->xh, rect->yh);
        }
        break;
      }
      case lefiGeomRectIterE: {
        auto* rect = static_cast<lefiGeomRectIter*>(record);
        if (rect->mask) {
          std::fprintf(f, "Rect MASK %d iter  start %g,%g  step %g,%g\n", rect->mask, rect->xCount, rect->yCount,
                       rect->xStep, rect->yStep);
        } else {
          std::fprintf(f, "Rect iter  start %g,%g  step %g,%g\n", rect->xCount, rect->yCount, rect->xStep, rect->yStep);
        }
        std::fprintf(f, "     %g,%g  %g,%g\n", rect->xl, rect->yl, rect->xh, rect->yh);
        break;
      }
      case lefiGeomPolygonE: {
        auto* polygon = static_cast<lefiGeomPolygon*>(record);
        std::fprintf(f, "Polygon");
        if (polygon->mask) std::fprintf(f, " MASK %d", polygon->mask);
        printPoints(f, polygon->numPoints, polygon->x, polygon->y);
        break;
      }
      case lefiGeomPolygonIterE: {
        auto* polygon = static_cast<lefiGeomPolygonIter*>(record);
        if (polygon->mask) {
          std::fprintf(f, "Polygon MASK %d iter  start %g,%g  step %g,%g\n", polygon->mask, polygon->xCount,
                       polygon->yCount, polygon->xStep, polygon->yStep);
        } else {
          std::fprintf(f, "Polygon iter  start %g,%g  step %g,%g\n", polygon->xCount, polygon->yCount, polygon->xStep,
                       polygon->yStep);
        }
        printPoints(f, polygon->numPoints, polygon->x, polygon->y);
        break;
      }
      case lefiGeomViaE:
        std::fprintf(f, "Via \n");
        break;
      case lefiGeomViaIterE:
        std::fprintf(f, "Via iter \n");
        break;
      case lefiGeomClassE:
        std::fprintf(f, "Classtype %s\n", static_cast<char*>(record));
        break;
      // An unknown kind is reported and printed as its number, and the loop goes on with the next
      // item.
      default:
        lefiError(0, lefMsgGeomUnknownType.number, lefMsgGeomUnknownType.text);
        std::fprintf(f, "Unknown geometry type %d\n", itemType_[i]);
        break;
    }
  }
}

}  // namespace LefDefParser
