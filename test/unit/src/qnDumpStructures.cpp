// Dumps of the small structures many dumps embed (boxes, points, point
// arrays, transforms, ranges, dual integers, floats, layer-purpose pairs),
// of parameters and parameter arrays, and the texts of times.
#include <cfloat>
#include <cmath>
#include <ctime>

#include "qnDumpText.h"

using namespace Quillon_4;
using namespace qnDumpText;

qnString qnDumpText::timeText(qnTime time) {
  // ctime wants the address of a time_t, so the value is first converted into a local of that
  // type.
  std::time_t t = time;
  // ctime gives null for a time whose year does not fit; never a null "%s".
  if (const char* text = std::ctime(&t)) return qnString(text);
  qnString text;
  // The line break at the end matches the one ctime writes, so callers get the same shape of text
  // in both cases.
  text.format("invalid time %lld\n", static_cast<long long>(time));
  return text;
}

void qnTestOutput::print(const qnBox& box) {
  // The order is left, bottom, right, top, in columns of eight. No prefix is written, so a caller
  // that wants the indent has to print it first.
  print("Box:\t%8d : %8d    %8d : %8d\n", box.left(), box.bottom(), box.right(), box.top());
}

void qnTestOutput::print(const qnPoint& point, unsigned) { print("Point:\t%8d : %8d\n", point.x(), point.y()); }

void qnTestOutput::print(const qnPointArray& points, unsigned) {
  printLine("PointArray:\t%d points\n", int(points.getNumElements()));
  for (qnUInt4 i = 0; i < points.getNumElements(); ++i)
    printLine("           \t%6d  %8d : %8d\n", int(i), points[i].x(), points[i].y());
}

void qnTestOutput::print(const qnTransform& transform, unsigned) {
  printLine("xy:(%d, %d)    orient:%s\n", transform.xOffset(), transform.yOffset(), transform.getOrient().getName());
}

// Kinds 0 and 1 have no lower bound, 2 and 3 no upper bound.
void qnTestOutput::print(const qnIntRange& range) {
  const int kind = range.getType();
  // The comparisons below rely on the order of the range type numbers, so a type outside the known
  // span is turned away and writes nothing.
  if (kind < qncLessThanRangeType || kind > qncClosedOpenRangeType) return;
  print("\tRange Type = %s\n", range.getType().getName());
  // Kind 0 skips this line and prints an upper bound alone, kind 2 prints a lower bound alone, and
  // a closed range passes both tests and prints the two.
  if (kind >= qncGreaterThanRangeType) print("\tLowerBound  = %d\n", range.getLowerBound());
  if (kind <= qncLessThanEqualRangeType || kind >= qncClosedRangeRangeType)
    print("\tUpperBound  = %d\n", range.getUpperBound());
}

void qnTestOutput::print(const qnUInt8Range& range) {
  const int kind = range.getType();
  if (kind < qncLessThanRangeType || kind > qncClosedOpenRangeType) return;
  if (kind >= qncGreaterThanRangeType)
    print("\tLowerBound = %llu\n", static_cast<unsigned long long>(range.getLowerBound()));
  if (kind <= qncLessThanEqualRangeType || kind >= qncClosedRangeRangeType)
    print("\tUpperBound = %llu\n", static_cast<unsigned long long>(range.getUpperBound()));
  // Here the type follows the bounds, while the integer range writes it first; text compared with
  // stored output depends on that order.
  print("\tRange Type = %s\n", range.getType().getName());
}

void qnTestOutput::print(const qnDualInt& value) {
  print("\tFirst: %d\n", value.getFirst());
  print("\tSecond: %d\n", value.getSecond());
}

void qnTestOutput::print(const qnDualIntArray& array) {
  printLine("DualIntArray:\t%d numElements\n", int(array.getNumElements()));
  for (qnUInt4 i = 0; i < array.getNumElements(); ++i)
    printLine("\t%d %d :%d\n", int(i), array[i].getFirst(), array[i].getSecond());
}

void qnTestOutput::print(float value) {
  // -0 and subnormal values print as 0, not as -0.000.
  if (std::fabs(value) < FLT_MIN) value = 0.0f;
  print("%.3f", double(value));
}

void qnTestOutput::print(unsigned layer, unsigned purpose) {
  // The numbers are written as signed, so reserved values at the top of the unsigned range show as
  // small negatives: 4294967295 becomes -1.
  print("\tLayerNum %d PurposeNum %d\n", int(layer), int(purpose));
}

void qnTestOutput::print(const qnParam& param, int indented, unsigned) {
  // The indented argument moves this one line by four blanks; the name and value lines start with
  // a tab either way.
  printLine("%s%s\n", indented ? "    " : "", param.getType().getName());
  printLine("\tname:\t%s\n", static_cast<const char*>(param.getName()));
  // The type selects the one getter that fits the stored value. A type without a case ends after
  // its name.
  switch (param.getType()) {
    case qncIntParamType:
      printLine("\tvalue:\t%d\n", param.getIntVal());
      break;
    case qncFloatParamType:
      printLine("\tvalue:\t%.4f\n", double(param.getFloatVal()));
      break;
    case qncStringParamType:
      printLine("\tvalue:\t%s\n", static_cast<const char*>(param.getStringVal()));
      break;
    case qncAppValueParamType: {
      qnString appType, bytes;
      param.getAppType(appType);
      // An application value may hold any bytes, so it is written as hex digits and not as text.
      bytesToStr(param.getAppVal(), param.getAppValSize(), bytes);
      printLine("\tapp:\t%s\n", static_cast<const char*>(appType));
      printLine("\tappVal:\t%s\n", static_cast<const char*>(bytes));
      break;
    }
    case qncDoubleParamType:
      printLine("\tvalue:\t%.4f\n", param.getDoubleVal());
      break;
    case qncBooleanParamType:
      printLine("\tvalue:\t%s\n", trueFalse(param.getBooleanVal()));
      break;
    case qncTimeParamType:
      printLine("\tvalue:\t%s\n", static_cast<const char*>(timeText(param.getTimeVal())));
      break;
  }
}

void qnTestOutput::print(const qnParamArray& params, unsigned) {
  // Count and size are separate figures: the loop runs over the count, and an empty array writes
  // this line alone.
  printLine("ParamArray (%u params, size=%u)\n", params.getNumElements(), params.getSize());
  incIndent(2);
  for (qnUInt4 i = 0; i < params.getNumElements(); ++i) {
    printLine("param %u\n", i);
    print(params[i], 1, 0);
  }
  decIndent(2);
}

void qnTestOutput::bytesToStr(const unsigned char* bytes, unsigned length, qnString& text) {
  static const char kDigits[] = "0123456789ABCDEF";
  // The digits are appended, so text from an earlier use has to be cleared first; with length 0
  // the result is empty and bytes is not read.
  text = qnString();
  for (unsigned i = 0; i < length; ++i) {
    // Each byte becomes two digits, high half first: 0x3F gives 3 from the shift and F from the
    // mask. Both indexes stay within 0 to 15 because the bytes are unsigned.
    const char pair[2] = {kDigits[bytes[i] >> 4], kDigits[bytes[i] & 0xF]};
    // The length is given because pair has no closing zero.
    text.append(pair, 2);
  }
}
