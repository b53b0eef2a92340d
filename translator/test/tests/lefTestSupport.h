// Helpers of the LEF test frames' tests: a fresh working directory with the
// kit's state reset, a file's permission bits, a one-layer LEF file.
#pragma once

#include <sys/stat.h>

#include <string>

#include "qnKitTestSupport.h"
#include "qnLefDefTest.h"

namespace lefTestSupport {

// A 5.6 file with the routing layer M1.
inline constexpr char kLayerLef[] =
    "VERSION 5.6 ;\nUNITS\n  DATABASE MICRONS 1000 ;\nEND UNITS\n"
    "LAYER M1\n  TYPE ROUTING ;\n  DIRECTION HORIZONTAL ;\nEND M1\nEND LIBRARY\n";

// A test in a fresh working directory with the kit's state reset; what it
// opened is purged at the end.
struct InWorkDir {
  qnKitTest::KitState state;
  qnKitTest::TmpDir dir;
  qnKitTest::CwdGuard cwd{dir.path()};
  ~InWorkDir() {
    qnUnitTest::purgeDBs();
    if (Quillon_4::qnLibDefList* list = Quillon_4::qnLibDefList::get("lib.defs", 'w')) list->destroy();
  }
};

inline mode_t modeOf(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

}  // namespace lefTestSupport
