// Build records: one per package, kept in a process-wide list in construction
// order. The list is constant-initialised, so records created by static
// initialisers of any library are safe.
#pragma once

#include "qnBase/qnDefs.h"

namespace Quillon_4 {

class qnBuildInfo {
 public:
  qnBuildInfo(const char* name, const char* version, const char* buildText, qnUInt4 buildNumber, qnUInt4 majorRelease,
              qnUInt4 minorRelease);
  ~qnBuildInfo();  // leaves the list
  qnBuildInfo(const qnBuildInfo&) = delete;
  qnBuildInfo& operator=(const qnBuildInfo&) = delete;

  const char* getName() const { return name; }
  const char* getVersion() const { return version; }
  const char* getBuildText() const { return buildText; }
  qnUInt4 getBuildNumber() const { return buildNumber; }
  qnUInt4 getMajorRelease() const { return majorRelease; }
  qnUInt4 getMinorRelease() const { return minorRelease; }

  // The first record of that name, or null.
  static const qnBuildInfo* find(const char* name);

  // The registered records in construction order.
  static const qnBuildInfo** packages;
  static qnUInt4 numPackages;

 private:
  char* name;  // copies owned by the record
  char* version;
  char* buildText;
  qnUInt4 buildNumber;
  qnUInt4 majorRelease;
  qnUInt4 minorRelease;
};

}  // namespace Quillon_4
