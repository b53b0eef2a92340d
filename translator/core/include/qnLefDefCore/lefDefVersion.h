// The LEF/DEF syntax versions the exports write, and the translators' build
// record.
#pragma once

#include "qnBase.h"

namespace qnLefDef {

// The fixed underlying type keeps any number a valid value of the type.
enum LefDefVersionEnum : int {
  cLefDefVersion53 = 0,
  cLefDefVersion54 = 1,
  cLefDefVersion55 = 2,
  cLefDefVersion56 = 3,
  cLefDefVersion57 = 4,
  cLefDefVersion58 = 5
};

class LefDefVersion {
 public:
  static constexpr unsigned cNumVersions = 6;
  // The text of each version, indexed by its value (written after VERSION).
  static constexpr const char* names[cNumVersions] = {"5.3", "5.4", "5.5", "5.6", "5.7", "5.8"};

  // The version whose text equals text exactly; any other text throws
  // LefDefError 50115 with the text and the list of valid versions.
  explicit LefDefVersion(const Quillon_4::qnString& text);

  // The text of a version; "" for a number outside the table, so that no
  // look-up reads past it.
  static const char* getName(LefDefVersionEnum version);
  // Throws 50115, as for a text, with the number of a version outside the
  // table.
  static void check(LefDefVersionEnum version);

  LefDefVersionEnum version;
};

// Registered with the platform for the whole run of the program.
class LefDefBuild : public Quillon_4::qnBuildInfo {
 public:
  LefDefBuild();
  ~LefDefBuild();

  static LefDefBuild buildInfo;
};

}  // namespace qnLefDef
