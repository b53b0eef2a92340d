/*
 * Turns a version text into its enum value and back through one table of names, where the enum
 * value is the index. The constructor and check() refuse an unknown version with the same error,
 * while getName() answers it with an empty text. The static LefDefBuild object holds the build
 * record.
 */
#include "qnLefDefCore/lefDefVersion.h"

#include "qnLefDefCore/lefDefError.h"
#include "qnVersionInfo.h"

namespace qnLefDef {

using Quillon_4::qnString;

namespace {

bool inTable(LefDefVersionEnum version) {
  return version >= 0 && static_cast<unsigned>(version) < LefDefVersion::cNumVersions;
}

// Lists every name in the table as the valid choices; names[0] goes in before the loop so that
// commas fall only between names.
[[noreturn]] void throwInvalid(const qnString& text) {
  qnString valid(LefDefVersion::names[0]);
  for (unsigned v = 1; v < LefDefVersion::cNumVersions; ++v) valid += qnString(", ") + LefDefVersion::names[v];
  throw LefDefError(cInvalidVersion, text, valid);
}

}  // namespace

LefDefVersion::LefDefVersion(const qnString& text) {
  for (unsigned v = 0; v < cNumVersions; ++v) {
    if (text == names[v]) {
      version = static_cast<LefDefVersionEnum>(v);
      return;
    }
  }
  throwInvalid(text);
}

const char* LefDefVersion::getName(LefDefVersionEnum version) { return inTable(version) ? names[version] : ""; }

void LefDefVersion::check(LefDefVersionEnum version) {
  if (inTable(version)) return;
  qnString text;
  text.format("%d", static_cast<int>(version));
  throwInvalid(text);
}

LefDefBuild::LefDefBuild()
    : Quillon_4::qnBuildInfo("qnLefDef", qnUtil::cSystemVersion, qnUtil::cSystemBuildText, qnUtil::cSystemBuildNumber,
                             22, 50) {}

LefDefBuild::~LefDefBuild() = default;

// Pulled into every program that links the translator core (see its
// CMakeLists.txt), so the record is there even where nothing names it.
LefDefBuild LefDefBuild::buildInfo;

}  // namespace qnLefDef
