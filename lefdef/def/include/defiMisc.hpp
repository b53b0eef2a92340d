// The per-read point collector and the STYLES data object.
#pragma once

#include <cstdio>

#include "defiUtil.hpp"

namespace LefDefParser {

// Collects points as two parallel int arrays and keeps a style number with a polygon that is
// handed over as such a collector. The first class is the working buffer, filled by startList and
// addToList; the second holds the result.
class defrData;

class defiGeometries {
 public:
  explicit defiGeometries(defrData* data) : ownerData(data) {}
  ~defiGeometries() { Destroy(); }
  defiGeometries(const defiGeometries&) = delete;
  defiGeometries& operator=(const defiGeometries&) = delete;

  void Init() { Destroy(); }
  void Destroy();
  // Only the count drops to 0. The arrays and pointsAllocated stay, so the next list can reuse the
  // room.
  void Reset() { pointCount = 0; }
  void startList(int x, int y);
  void addToList(int x, int y);
  int numPoints() const { return pointCount; }
  void points(int index, int* x, int* y) const;

 private:
  int pointCount = 0;
  int pointsAllocated = 0;
  int* pointX = nullptr;
  int* pointY = nullptr;
  defrData* ownerData;
};

class defiStyles {
 public:
  defiStyles() { Init(); }
  ~defiStyles() { Destroy(); }
  defiStyles(const defiStyles&) = delete;
  defiStyles& operator=(const defiStyles&) = delete;

  void Init();
  void clear();
  // Ends in the same state as clear, so the polygon has one release path.
  void Destroy() { clear(); }
  void setStyle(int number) { styleNumber = number; }
  void setPolygon(defiGeometries* geometries);
  int style() const { return styleNumber; }
  defiPointList getPolygon() const;
  void print(FILE* f) const;

 private:
  int styleNumber = 0;
  defiPointList* polygon = nullptr;
  int polygonPointsAllocated = 0;
};

}  // namespace LefDefParser
