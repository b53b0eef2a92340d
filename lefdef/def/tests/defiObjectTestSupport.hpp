// Shared pieces of the data-object tests: a read state to give the objects, their dumps
// and filled point collectors.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>

#include "defTestSupport.hpp"
#include "defiMisc.hpp"
#include "defrData.hpp"

namespace defTest {

// Objects get the read state of an empty read; its messages are captured.
class DefObjectTest : public DefReaderTest {
 protected:
  LefDefParser::defrData& data(int namesCaseSensitive = 1) {
    if (!LefDefParser::defContext.data) readText("END DESIGN\n");
    capture() = Capture();
    LefDefParser::defContext.data->namesCaseSensitive = namesCaseSensitive;
    return *LefDefParser::defContext.data;
  }
  // Messages reported since the last call.
  std::string takeErrors() { return std::exchange(capture().errors, std::string()); }
};

// What an object's print(FILE*) writes.
template <class Object>
std::string printed(const Object& object) {
  FILE* f = std::tmpfile();
  object.print(f);
  std::rewind(f);
  std::string text;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
  std::fclose(f);
  return text;
}

inline void collect(LefDefParser::defiGeometries& g, std::initializer_list<std::pair<int, int>> points) {
  bool first = true;
  for (auto [x, y] : points) {
    if (first)
      g.startList(x, y);
    else
      g.addToList(x, y);
    first = false;
  }
}

inline std::string pointsText(const LefDefParser::defiPointList& list) {
  std::string text;
  for (int i = 0; i < list.numPoints; ++i)
    text += (i ? " " : "") + std::to_string(list.x[i]) + "," + std::to_string(list.y[i]);
  return text;
}

}  // namespace defTest
