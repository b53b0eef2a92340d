// The search paths of the process, as they were when the program started.
#pragma once

#include <string>

class qnEnv {
 public:
  static std::string exePathEnvVar;  // PATH at start-up, empty when unset
  static std::string libPathEnvVar;  // LD_LIBRARY_PATH at start-up, empty when unset
  static constexpr char pathSep = ':';
  static constexpr char dirSep = '/';

  // The variables as they are now; "" when unset.
  static const char* getEnvExePath();
  static const char* getEnvLibPath();

  // Whether file exists in one of the directories of the colon-separated
  // list (an empty entry is the root directory).
  static bool isInPath(const std::string& file, const std::string& pathList);
  // The same, giving the first path found.
  static bool findInPath(const std::string& file, const std::string& pathList, std::string& found);
  static bool isInExePath(const char* file) { return isInPath(file, exePathEnvVar); }
  static bool isInLibPath(const char* file) { return isInPath(file, libPathEnvVar); }
};
