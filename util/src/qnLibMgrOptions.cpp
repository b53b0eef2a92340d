#include "qnLibMgrOptions.h"

#include "qnBase/qnArchive.h"

namespace qnUtil {

using Quillon_4::qnString;

namespace {

// The platform's default name; a failure there leaves the name empty, which
// the library manager then reports when it needs a file.
bool defaultLibDefsFile(qnString& name) {
  try {
    Quillon_4::qnLibDefList::getDefaultFileName(name);
    return true;
  } catch (const Quillon_4::qnException&) {
    name = qnString();
    return false;
  }
}

}  // namespace

LibMgrOptions::LibMgrOptions() : dmSystem(getDefaultDMSystem()) { defaultLibDefsFile(libDefFile); }

LibMgrOptions::~LibMgrOptions() = default;

void LibMgrOptions::getWritableLibDefs(qnString& path) const {
  path = libDefFile;
  if (path.isEmpty() && !defaultLibDefsFile(path)) return;
  if (Quillon_4::qnFSComponent::exists(path) && !Quillon_4::qnIsWritablePath(path)) path = qnString();
}

}  // namespace qnUtil
