// Numbers of the LEF text on their way to integers. A value that is not
// finite, or whose integer lies outside the target's range, is refused with
// qnError 101 naming what was read; nothing is converted with an undefined
// result.
#pragma once

#include <climits>
#include <cmath>

#include "qnBase.h"

namespace qnLefDef {

// The integer part of value (toward zero) into out when it lies in lo..hi.
inline bool truncInto(double value, long long lo, long long hi, long long& out) {
  if (!std::isfinite(value)) return false;
  const double t = std::trunc(value);
  if (t < static_cast<double>(lo) || t > static_cast<double>(hi)) return false;
  out = static_cast<long long>(t);
  return true;
}

// value rounded with halves away from zero (0.5 added to a positive value,
// subtracted from any other, then truncated).
inline bool roundInto(double value, long long lo, long long hi, long long& out) {
  return truncInto(value > 0 ? value + 0.5 : value - 0.5, lo, hi, out);
}

// qnError 101 with "<what> <value>".
[[noreturn]] inline void refuseNumber(const char* what, double value) {
  Quillon_4::qnString text;
  text.format("%s %g", what, value);
  throw Quillon_4::qnError(Quillon_4::qncInvalidArgument, text);
}

// A size or count in database units: a negative one would turn into a huge
// unsigned number, so it is refused with what was read.
inline unsigned toSize(int value, const char* what, double read) {
  if (value < 0) refuseNumber(what, read);
  return static_cast<unsigned>(value);
}

inline int truncToInt(double value, const char* what) {
  long long out = 0;
  if (!truncInto(value, INT_MIN, INT_MAX, out)) refuseNumber(what, value);
  return static_cast<int>(out);
}

}  // namespace qnLefDef
