// The point collector of POLYGON and point lists, and the STYLES data object.
#include "defiMisc.hpp"

#include <algorithm>
#include <string>

#include "defrData.hpp"

namespace LefDefParser {

void defiGeometries::Destroy() {
  // Resetting the pointers and counts below lets startList or addToList allocate afresh
  // afterwards.
  if (pointsAllocated) {
    delete[] pointX;
    delete[] pointY;
  }
  pointX = pointY = nullptr;
  pointCount = 0;
  pointsAllocated = 0;
}

void defiGeometries::startList(int x, int y) {
  if (pointsAllocated == 0) {
    pointsAllocated = 16;
    pointX = new int[16];
    pointY = new int[16];
  }
  // Starting a list drops the old points but keeps the arrays, so later lists reuse the room.
  pointCount = 0;
  addToList(x, y);
}

void defiGeometries::addToList(int x, int y) {
  if (pointCount == pointsAllocated) {
    // Room starts at 16 and doubles: the 17th point moves the list to 32. The zero case lets
    // addToList work without startList.
    int capacity = pointsAllocated == 0 ? 16 : pointsAllocated * 2;
    int* nx = new int[capacity];
    int* ny = new int[capacity];
    std::copy(pointX, pointX + pointCount, nx);
    std::copy(pointY, pointY + pointCount, ny);
    delete[] pointX;
    delete[] pointY;
    pointX = nx;
    pointY = ny;
    pointsAllocated = capacity;
  }
  pointX[pointCount] = x;
  pointY[pointCount] = y;
  ++pointCount;
}

void defiGeometries::points(int index, int* x, int* y) const {
  // On a bad index *x and *y stay unwritten, so callers should set them beforehand or keep to
  // valid indexes.
  if (index < 0 || index >= pointCount) {
    std::string text = defFormat(defMsgText(defMsg::GeometryIndex), {index, pointCount});
    LefDefParser::defiError(0, defMsgNumber(defMsg::GeometryIndex), text.c_str(), ownerData);
    return;
  }
  *x = pointX[index];
  *y = pointY[index];
}

void defiStyles::Init() {
  styleNumber = 0;
  polygon = nullptr;
  polygonPointsAllocated = 0;
}

void defiStyles::clear() {
  if (polygon) {
    delete[] polygon->x;
    delete[] polygon->y;
    delete polygon;
  }
  // polygonPointsAllocated may stay stale, because setPolygon sets it again whenever polygon is
  // null.
  styleNumber = 0;
  polygon = nullptr;
}

void defiStyles::setPolygon(defiGeometries* g) {
  int n = g->numPoints();
  if (!polygon) {
    polygon = new defiPointList;
    polygon->numPoints = n;
    polygon->x = new int[n];
    polygon->y = new int[n];
    polygonPointsAllocated = n;
  } else if (polygonPointsAllocated < n) {
    delete[] polygon->x;
    delete[] polygon->y;
    polygon->numPoints = n;
    polygon->x = new int[n];
    polygon->y = new int[n];
    polygonPointsAllocated = n;
  } else {
    // The arrays are large enough and stay. After 8 points, a polygon of 5 changes only numPoints,
    // and the allocated count remains 8.
    polygon->numPoints = n;
  }
  for (int i = 0; i < n; ++i) g->points(i, &polygon->x[i], &polygon->y[i]);
}

// The returned struct shares the x and y arrays with this object. The caller must not free them,
// and they end with clear() or with a setPolygon that needs more room.
defiPointList defiStyles::getPolygon() const { return polygon ? *polygon : defiPointList{}; }

void defiStyles::print(FILE* f) const {
  std::fprintf(f, "Styles %d\n", styleNumber);
  if (!polygon) return;
  for (int i = 0; i < polygon->numPoints; ++i) std::fprintf(f, "  ( %d %d )\n", polygon->x[i], polygon->y[i]);
}

}  // namespace LefDefParser
