// The archive's ties to the platform's exceptions and strings, kept apart so
// the format code itself needs nothing but the standard library and zlib.

#include "qnBase/qnArchive.h"
#include "qnBase/qnBaseInit.h"
#include "qnBase/qnException.h"
#include "qnBase/qnString.h"

#include <cstring>
#include <string>

namespace Quillon_4 {

void qnArchiveDamaged(const std::string& path, const char* reason) {
  throw qnDMError(qncFileDamaged, path.c_str(), reason);
}

void qnArchiveNewerVersion(const std::string& path, unsigned version, unsigned supported) {
  qnCompatibilityError e(qncFormatTooNew, path.c_str(), version, supported);
  e.setDatabaseName(path.c_str());
  // The builds involved: the application's kit text, this layer's kit and
  // the format version the file was written in.
  e.setBuildNames(qnGetAppKitVersion(), qnKitVersion, qnString(std::to_string(version).c_str()));
  throw e;
}

void qnArchiveTooLarge() { throw qnError(qncInvalidArgument, "the database is too large for the file format"); }

void qnArchiveOSError(unsigned id, const char* path, int err) { throw qnOSError(id, path, std::strerror(err)); }

void qnArchivePutString(qnArchiveWriter& out, const void* object) {
  const qnString& s = *static_cast<const qnString*>(object);
  out.putBytes(static_cast<const char*>(s), s.getLength());
}

void qnArchiveGetString(qnArchiveCursor& in, void* object) {
  const std::string_view text = in.getString();
  *static_cast<qnString*>(object) = qnString(text.data(), static_cast<qnUInt4>(text.size()));
}

}  // namespace Quillon_4
