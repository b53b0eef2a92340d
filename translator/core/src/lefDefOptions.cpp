/*
 * Holds the settings of LEF and DEF imports and exports, with their defaults and checks.
 * Constructors set fixed defaults such as view names, while checkArgs, meant to run once the
 * options are filled in, supplies further defaults and throws for what has none. Each override
 * runs its base class's check first, so a missing library name is reported before any other gap. A
 * layer map file is read line by line into layerMap, which getLayerMapName searches from number to
 * name.
 */
#include "qnLefDefCore/lefDefOptions.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "qnLefDefCore/lefDefError.h"
#include "qnMsgAdapter.h"

namespace qnLefDef {

using Quillon_4::qnNativeNS;
using Quillon_4::qnScalarName;
using Quillon_4::qnString;

namespace {

qnScalarName nativeName(const char* text) { return qnScalarName(qnNativeNS(), text); }

// One line of a layer map: a word (the layer name) and a decimal int, white
// space before each; anything after the number is ignored. The name is taken
// whole, however long; a number beyond the int range does not parse.
bool parseLayerMapLine(const char* line, qnString& name, int& number) {
  const char* p = line;
  while (std::isspace(static_cast<unsigned char>(*p))) ++p;
  const char* word = p;
  while (*p && !std::isspace(static_cast<unsigned char>(*p))) ++p;
  if (p == word) return false;
  name = qnString(word, static_cast<unsigned>(p - word));
  while (std::isspace(static_cast<unsigned char>(*p))) ++p;
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it on success: a stale ERANGE would refuse a
  // good number.
  errno = 0;
  const long value = std::strtol(p, &end, 10);
  // Without digits, end stays at p. Where long is 64 bits wide, 3000000000 converts without ERANGE
  // and only the int limits refuse it; "12abc" gives 12.
  if (end == p || errno == ERANGE || value < INT_MIN || value > INT_MAX) return false;
  number = static_cast<int>(value);
  return true;
}

bool isBlankLine(const char* line) { return line[std::strspn(line, " \t\n\r")] == '\0'; }

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

LefDefOptions::LefDefOptions() = default;
LefDefOptions::~LefDefOptions() = default;

void LefDefOptions::checkArgs() {
  if (libName.isEmpty()) throw LefDefError(cLibNotSpecified);
}

LefDefInOptions::LefDefInOptions() = default;
LefDefInOptions::~LefDefInOptions() = default;

int LefDefInOptions::getLayerMapName(unsigned layerNum, qnString& name) {
  for (const auto& rec : layerMap) {
    if (rec.value == layerNum) {
      name = rec.key;
      return 1;
    }
  }
  return 0;
}

// Returns 0 only when the file cannot be opened or read; bad or conflicting lines are reported and
// skipped, and the result is still 1. Entries join those already in layerMap, and those read
// before an I/O error stay.
int LefDefInOptions::processLayerMap(const qnString& path, qnUtil::MsgAdapter& adapter) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path, "r"));
  if (!file) {
    adapter.error(LefDefError(cCannotOpenFile, path));
    return 0;
  }
  // A longer line is read in pieces, each counted as a line of its own.
  char buffer[999];
  int lineNum = 0;
  while (std::fgets(buffer, sizeof buffer, file.get())) {
    ++lineNum;
    if (buffer[0] == '#' || isBlankLine(buffer)) continue;
    qnString name;
    int number = 0;
    if (!parseLayerMapLine(buffer, name, number)) {
      adapter.error(LefDefError(cLayerMapSyntax, path, lineNum));
      continue;
    }
    const unsigned layerNum = static_cast<unsigned>(number);
    unsigned stored = cNoNumber;
    // The first number given to a name wins: after "M1 5", a line "M1 6" is warned about and
    // skipped, while a second "M1 5" passes.
    if (layerMap.find(name, stored) && stored != cNoNumber && stored != layerNum) {
      adapter.warning(LefDefError(cLayerMapConflict, name, number, path, name, static_cast<int>(stored)));
      continue;
    }
    qnString other;
    // The same rule the other way round keeps the search by number unambiguous: after "M1 5", a
    // line "M2 5" is refused.
    if (layerNum != cNoNumber && getLayerMapName(layerNum, other) && other != name) {
      adapter.warning(LefDefError(cLayerMapConflict, name, number, path, other, number));
      continue;
    }
    layerMap.insert(name, layerNum);
  }
  // A file that opens but cannot be read (a directory, an I/O error) was not read.
  if (std::ferror(file.get())) {
    adapter.error(LefDefError(cCannotOpenFile, path));
    return 0;
  }
  return 1;
}

LefInOptions::LefInOptions() : layoutViewName(nativeName("layout")), labelLayerName("text") {
  viewName = nativeName("abstract");
}
LefInOptions::~LefInOptions() = default;

DefInOptions::DefInOptions() { viewName = nativeName("layout"); }
DefInOptions::~DefInOptions() = default;

void DefInOptions::checkArgs() {
  LefDefInOptions::checkArgs();
  // The default goes in only while the list is empty, so names given beforehand replace "abstract"
  // instead of joining it.
  if (masterViewNames.isEmpty()) masterViewNames.append(nativeName("abstract"));
}

LefDefOutOptions::LefDefOutOptions(LefDefVersionEnum version) : version(version) {}
LefDefOutOptions::~LefDefOutOptions() = default;

void LefDefOutOptions::checkArgs() {
  LefDefOptions::checkArgs();
  LefDefVersion::check(version);
}

LefOutOptions::LefOutOptions() : LefDefOutOptions(cLefDefVersion57) {}
LefOutOptions::~LefOutOptions() = default;

void LefOutOptions::checkArgs() {
  LefDefOutOptions::checkArgs();
  if (viewNames.isEmpty()) viewNames.append(nativeName("abstract"));
  if (foreignViewName.isEmpty()) foreignViewName = nativeName("layout");
}

void LefOutOptions::addCellName(const qnString& name) { cellNames.append(nativeName(name)); }
void LefOutOptions::addViewName(const qnString& name) { viewNames.append(nativeName(name)); }

DefOutOptions::DefOutOptions(LefDefVersionEnum version) : LefDefOutOptions(version) {}
DefOutOptions::~DefOutOptions() = default;

void DefOutOptions::checkArgs() {
  LefDefOutOptions::checkArgs();
  // Cell and view have no default here, and the first one missing ends the check with its own
  // error.
  if (cellName.isEmpty()) throw LefDefError(cCellNotSpecified);
  if (viewName.isEmpty()) throw LefDefError(cViewNotSpecified);
}

}  // namespace qnLefDef
