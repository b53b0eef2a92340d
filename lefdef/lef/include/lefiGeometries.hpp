// The ordered geometry list of a PORT, an OBS, a via POLYGON and a layer
// MINSIZE: one item per clause, each owning a record of its kind.
#pragma once

#include <cstdio>

#include "lefiBuffers.hpp"

namespace LefDefParser {

enum lefiGeomEnum {
  lefiGeomUnknown = 0,
  lefiGeomLayerE = 1,
  lefiGeomLayerExceptPgNetE = 2,
  lefiGeomLayerMinSpacingE = 3,
  lefiGeomLayerRuleWidthE = 4,
  lefiGeomWidthE = 5,
  lefiGeomPathE = 6,
  lefiGeomPathIterE = 7,
  lefiGeomRectE = 8,
  lefiGeomRectIterE = 9,
  lefiGeomPolygonE = 10,
  lefiGeomPolygonIterE = 11,
  lefiGeomViaE = 12,
  lefiGeomViaIterE = 13,
  lefiGeomClassE = 14,
  lefiGeomEnd
};

// Item records. Coordinates are microns as written; a mask of 0 means none.
// The x count and y count of an ITERATE record are its DO and BY numbers.
struct lefiGeomRect {
  double xl;
  double yl;
  double xh;
  double yh;
  int mask;
};

struct lefiGeomRectIter {
  double xl;
  double yl;
  double xh;
  double yh;
  double xCount;
  double yCount;
  double xStep;
  double yStep;
  int mask;
};

// Point arrays are allocated with lefMalloc and are null when numPoints < 1;
// whoever takes a record over frees them with lefFree.
struct lefiGeomPath {
  int numPoints;
  double* x;
  double* y;
  int mask;
};

struct lefiGeomPathIter {
  int numPoints;
  double* x;
  double* y;
  double xCount;
  double yCount;
  double xStep;
  double yStep;
  int mask;
};

struct lefiGeomPolygon {
  int numPoints;
  double* x;
  double* y;
  int mask;
};

struct lefiGeomPolygonIter {
  int numPoints;
  double* x;
  double* y;
  double xCount;
  double yCount;
  double xStep;
  double yStep;
  int mask;
};

struct lefiGeomVia {
  char* name;
  double x;
  double y;
  int topMask;
  int cutMask;
  int bottomMask;
};

struct lefiGeomViaIter {
  char* name;
  double x;
  double y;
  double xCount;
  double yCount;
  double xStep;
  double yStep;
  int topMask;
  int cutMask;
  int bottomMask;
};

class lefiGeometries {
 public:
  lefiGeometries();
  ~lefiGeometries();
  lefiGeometries(const lefiGeometries&) = delete;
  lefiGeometries& operator=(const lefiGeometries&) = delete;

  // Sets every field, so it also serves memory from lefMalloc that was never
  // constructed.
  void Init();
  void Destroy();
  void clear();
  // Empties the list into the state of a new one (no points, no step
  // pattern), keeping its arrays and record blocks.
  void restart();
  // Drops the item and point arrays and every record but those of paths and
  // polygons, which another object has taken over; afterwards the list is
  // only freed or set up with Init().
  void clearPolyItems();

  void addLayer(const char* name);
  void addLayerExceptPgNet();
  void addLayerMinSpacing(double spacing);
  void addLayerRuleWidth(double width);
  void addWidth(double width);
  void addClass(const char* name);
  void startList(double x, double y);
  void addToList(double x, double y);
  void addStepPattern(double xCount, double yCount, double xStep, double yStep);
  void addPath(int mask);
  void addPathIter(int mask);
  void addPolygon(int mask);
  void addPolygonIter(int mask);
  void addRect(int mask, double xl, double yl, double xh, double yh);
  void addRectIter(int mask, double xl, double yl, double xh, double yh);
  // The mask number's hundreds, tens and units digits are the top, cut and
  // bottom masks.
  void addVia(int maskNumber, double x, double y, const char* name);
  void addViaIter(int maskNumber, double x, double y, const char* name);

  int numItems() const { return numItems_; }
  // Each getter checks the index (numbered message, then 0 or null) and answers
  // 0 or null for an item of another kind.
  lefiGeomEnum itemType(int index) const;
  char* getLayer(int index) const;
  int hasLayerExceptPgNet(int index) const;
  double getLayerMinSpacing(int index) const;
  double getLayerRuleWidth(int index) const;
  double getWidth(int index) const;
  lefiGeomPath* getPath(int index) const;
  lefiGeomPathIter* getPathIter(int index) const;
  lefiGeomRect* getRect(int index) const;
  lefiGeomRectIter* getRectIter(int index) const;
  lefiGeomPolygon* getPolygon(int index) const;
  lefiGeomPolygonIter* getPolygonIter(int index) const;
  lefiGeomVia* getVia(int index) const;
  lefiGeomViaIter* getViaIter(int index) const;
  char* getClass(int index) const;

  void print(FILE* f) const;

 private:
  void add(void* record, lefiGeomEnum kind);
  template <class T>
  T* newListRecord();
  template <class T>
  T* newHeapRecord();
  // The record of item index when it has the kind; the kind's index message
  // for a bad index.
  void* item(int index, lefiGeomEnum kind) const;
  void copyPoints(int& numPoints, double*& x, double*& y) const;
  void freeItem(int index);

  // The records of every kind but paths and polygons (which own point arrays
  // and may be taken over) with the layer, class and via names; clear() keeps
  // the blocks for the next items.
  lefiRecordArena records_;
  int heapRecords_ = 0;  // items whose record is on the heap of its own
  int numItems_ = 0;
  int itemsAllocated_ = 0;
  int* itemType_ = nullptr;
  void** items_ = nullptr;
  int numPoints_ = 0;
  int pointsAllocated_ = 0;
  double* x_ = nullptr;
  double* y_ = nullptr;
  double xCount_ = -1;
  double yCount_ = -1;
  double xStep_ = -1;
  double yStep_ = -1;
};

}  // namespace LefDefParser
