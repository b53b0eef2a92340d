/*
 * Names parameter types, builds time and application parameters, compares parameters by type and
 * value, and looks them up by name in an array.
 */
#include "qnBase/qnParam.h"

#include <cstring>

namespace Quillon_4 {

namespace {
// Indexed by the enum's value, so the order here must follow the enum.
constexpr const char* paramTypeNames[] = {"int", "float", "string", "appValue", "double", "boolean", "time"};
}

const char* qnParamType::getName() const {
  // The cast makes a negative value very large, so one test catches both ends: -1 gives "unknown",
  // as 7 does.
  return unsigned(value) < sizeof paramTypeNames / sizeof *paramTypeNames ? paramTypeNames[value] : "unknown";
}

qnParam qnParam::makeTime(const qnString& name, qnTime value) {
  qnParam p;
  p.name = name;
  p.setTimeVal(value);
  return p;
}

qnParam qnParam::makeAppValue(const qnString& name, const qnString& appType, const qnByteArray& bytes) {
  qnParam p;
  p.name = name;
  p.setAppVal(appType, bytes);
  return p;
}

// Only the field that the type selects is compared, so leftovers in the others do not matter.
// Application bytes of length 0 skip memcmp, which must not be given null pointers.
bool qnParam::operator==(const qnParam& o) const {
  if (name != o.name || qnParamTypeEnum(type) != qnParamTypeEnum(o.type)) return false;
  switch (qnParamTypeEnum(type)) {
    case qncIntParamType:
      return intVal == o.intVal;
    case qncFloatParamType:
      return floatVal == o.floatVal;
    case qncDoubleParamType:
      return doubleVal == o.doubleVal;
    case qncBooleanParamType:
      return boolVal == o.boolVal;
    case qncTimeParamType:
      return timeVal == o.timeVal;
    case qncStringParamType:
      return stringVal == o.stringVal;
    case qncAppValueParamType:
      return stringVal == o.stringVal && appVal.getNumElements() == o.appVal.getNumElements() &&
             (appVal.getNumElements() == 0 ||
              std::memcmp(appVal.getElements(), o.appVal.getElements(), appVal.getNumElements()) == 0);
  }
  return false;
}

// The first match wins when a name occurs twice; notFound tells the caller there is none.
qnUInt4 qnParamArray::find(const qnString& name) const {
  for (qnUInt4 i = 0; i < getNumElements(); ++i)
    if ((*this)[i].getName() == name) return i;
  return notFound;
}

const qnParam* qnParamArray::findParam(const qnString& name) const {
  qnUInt4 i = find(name);
  return i == notFound ? nullptr : &(*this)[i];
}

}  // namespace Quillon_4
