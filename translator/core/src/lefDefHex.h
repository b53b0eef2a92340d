// Hexadecimal digits of cut patterns and PATTERN texts.
#pragma once

namespace qnLefDef {

// The value of a hexadecimal digit in either case; 0 for any other character.
inline int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 0;
}

}  // namespace qnLefDef
