// Helpers of the data object tests: a per-read state to construct objects with, filled
// point collectors and the text an object's print(FILE*) writes.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <utility>

#include "defTestSupport.hpp"
#include "defiMisc.hpp"
#include "defrData.hpp"

namespace defTest {

// Objects built on the per-read state of a finished read, as the grammar's are; what
// they report reaches capture().errors.
class DefObjectTest : public DefReaderTest {
 protected:
  LefDefParser::defrData& data(int namesCaseSensitive = 1) {
    if (!LefDefParser::defContext.data) readText("END DESIGN\n");
    capture() = Capture();
    LefDefParser::defContext.data->namesCaseSensitive = namesCaseSensitive;
    return *LefDefParser::defContext.data;
  }
  // The reports since the last call, cleared.
  static std::string takeErrors() { return std::exchange(capture().errors, std::string()); }
};

// Starts a new list in the collector with the given points, as the point rules do.
inline void collect(LefDefParser::defiGeometries& g, std::initializer_list<std::pair<int, int>> points) {
  bool first = true;
  for (auto [x, y] : points) {
    first ? g.startList(x, y) : g.addToList(x, y);
    first = false;
  }
}

// The read's point collector holding only the given points.
inline LefDefParser::defiGeometries& collected(std::initializer_list<std::pair<int, int>> points) {
  LefDefParser::defiGeometries& g = LefDefParser::defContext.data->geometries;
  g.Reset();
  collect(g, points);
  return g;
}

inline std::string pointsText(const LefDefParser::defiPointList& list) {
  std::string text;
  for (int i = 0; i < list.numPoints; ++i)
    text += (i ? " " : "") + std::to_string(list.x[i]) + "," + std::to_string(list.y[i]);
  return text;
}

template <class Object>
std::string printed(const Object& object) {
  char* buffer = nullptr;
  size_t size = 0;
  FILE* f = open_memstream(&buffer, &size);
  object.print(f);
  std::fclose(f);
  std::string text(buffer, size);
  std::free(buffer);
  return text;
}

}  // namespace defTest
