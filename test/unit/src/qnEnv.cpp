/*
 * Reads the program and library search paths from the environment, and looks for a file in a list
 * of directories, where the first match wins.
 */
#include "qnUnitTest/qnEnv.h"

#include <cstdlib>

#include "qnBase.h"

namespace {

// getenv returns null for an unset variable; the empty string lets callers build a std::string
// from the result.
const char* valueOf(const char* variable) {
  const char* value = std::getenv(variable);
  return value ? value : "";
}

}  // namespace

const char* qnEnv::getEnvExePath() { return valueOf("PATH"); }

const char* qnEnv::getEnvLibPath() { return valueOf("LD_LIBRARY_PATH"); }

bool qnEnv::isInPath(const std::string& file, const std::string& pathList) {
  std::string found;
  return findInPath(file, pathList, found);
}

// found is written only on success.
bool qnEnv::findInPath(const std::string& file, const std::string& pathList, std::string& found) {
  for (std::size_t start = 0;;) {
    std::size_t end = pathList.find(pathSep, start);
    std::string candidate = pathList.substr(start, end == std::string::npos ? std::string::npos : end - start);
    candidate += dirSep;
    candidate += file;
    if (Quillon_4::qnFile::exists(candidate.c_str())) {
      found = candidate;
      return true;
    }
    if (end == std::string::npos) return false;
    start = end + 1;
  }
}
