// Basic definitions shared by every header of the platform layer.
#pragma once

#include <cstdint>
#include <ctime>

namespace Quillon_4 {

typedef char qnChar;
typedef std::int8_t qnInt1;
typedef std::int16_t qnInt2;
typedef std::int32_t qnInt4;
typedef std::int64_t qnInt8;
typedef std::uint8_t qnUInt1;
typedef std::uint16_t qnUInt2;
typedef std::uint32_t qnUInt4;
typedef std::uint64_t qnUInt8;
typedef std::uint8_t qnByte;
typedef bool qnBoolean;
typedef float qnFloat;
typedef double qnDouble;
typedef std::time_t qnTime;
typedef std::uintptr_t qnUIntPtr;

}  // namespace Quillon_4

namespace qn = Quillon_4;
