// Start-up entry of the base library and the layer's own kit version.
#pragma once

#include "qnBase/qnDefs.h"
#include "qnBase/qnString.h"

// Records the application's kit version text; returns 1 when its
// "major.minor" is not newer than the layer's own, else 0 (also for a text
// that does not start with "major.minor"). Looked up by name with dlsym.
extern "C" int qnBaseInitAppBuild(const char* kitVersion);

namespace Quillon_4 {

constexpr const char* qnKitVersion = "22.50.095";
constexpr qnUInt4 qnKitMajorRelease = 22;
constexpr qnUInt4 qnKitMinorRelease = 50;

// The text last given to qnBaseInitAppBuild (empty before).
const qnString& qnGetAppKitVersion();

}  // namespace Quillon_4
