// Database units per micron that LEF and DEF accept: the classic values in every
// version, the larger ones only from version 5.6 on. Each reader reports its own
// messages; the value sets are one thing and live here.
#pragma once

namespace LefDefParser {

enum class UnitsValueKind { Invalid, Always, FromVersion56 };

constexpr UnitsValueKind classifyUnitsValue(int value) noexcept {
  switch (value) {
    case 100:
    case 200:
    case 1000:
    case 2000:
      return UnitsValueKind::Always;
    case 400:
    case 800:
    case 4000:
    case 8000:
    case 10000:
    case 20000:
      return UnitsValueKind::FromVersion56;
    default:
      return UnitsValueKind::Invalid;
  }
}

}  // namespace LefDefParser
