/*
 * Records the kit version an application was built with and tells it, by 1 or 0, whether this kit
 * can serve it; the stored text is handed out again by qnGetAppKitVersion.
 */
#include "qnBase/qnBaseInit.h"

#include <cstdlib>

#include "qnBase/qnArray.h"
#include "qnBase/qnException.h"

namespace Quillon_4 {

namespace {
qnString& appKitVersion() {
  static qnString* version = new qnString();  // outlives static destructors
  return *version;
}
}  // namespace

const qnString& qnGetAppKitVersion() { return appKitVersion(); }

void qnThrowIndexError(qnUInt4 index, qnUInt4 count) { throw qnError(qncIndexOutOfRange, index, count); }

}  // namespace Quillon_4

extern "C" int qnBaseInitAppBuild(const char* kitVersion) {
  using namespace Quillon_4;
  appKitVersion() = kitVersion;
  if (!kitVersion) return 0;
  // "major.minor[.anything]": both parts must be decimal numbers.
  char* end = nullptr;
  unsigned long major = std::strtoul(kitVersion, &end, 10);
  if (end == kitVersion || *end != '.') return 0;
  const char* minorText = end + 1;
  unsigned long minor = std::strtoul(minorText, &end, 10);
  if (end == minorText) return 0;
  // An older major release passes whatever its minor number. With a kit at 4.2, "3.9" and "4.1.x"
  // give 1, "4.3" and "5.0" give 0.
  if (major != qnKitMajorRelease) return major < qnKitMajorRelease ? 1 : 0;
  return minor <= qnKitMinorRelease ? 1 : 0;
}
