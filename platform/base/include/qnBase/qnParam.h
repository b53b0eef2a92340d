// Parameters: named values of one of seven types, and arrays of them.
#pragma once

#include "qnBase/qnArray.h"
#include "qnBase/qnDefs.h"
#include "qnBase/qnString.h"

namespace Quillon_4 {

enum qnParamTypeEnum {
  qncIntParamType = 0,
  qncFloatParamType = 1,
  qncStringParamType = 2,
  qncAppValueParamType = 3,
  qncDoubleParamType = 4,
  qncBooleanParamType = 5,
  qncTimeParamType = 6
};

class qnParamType {
 public:
  qnParamType(qnParamTypeEnum v = qncIntParamType) : value(v) {}
  operator qnParamTypeEnum() const { return value; }
  // "int", "float", "string", "appValue", "double", "boolean", "time".
  const char* getName() const;

 private:
  qnParamTypeEnum value;
};

class qnParam {
 public:
  qnParam() = default;
  qnParam(const qnString& name, int value) : name(name), type(qncIntParamType), intVal(value) {}
  qnParam(const qnString& name, float value) : name(name), type(qncFloatParamType), floatVal(value) {}
  qnParam(const qnString& name, double value) : name(name), type(qncDoubleParamType), doubleVal(value) {}
  qnParam(const qnString& name, bool value) : name(name), type(qncBooleanParamType), boolVal(value) {}
  qnParam(const qnString& name, const char* value) : name(name), type(qncStringParamType), stringVal(value) {}
  qnParam(const qnString& name, const qnString& value) : name(name), type(qncStringParamType), stringVal(value) {}
  // Time values, and application values (a type name and bytes).
  static qnParam makeTime(const qnString& name, qnTime value);
  static qnParam makeAppValue(const qnString& name, const qnString& appType, const qnByteArray& bytes);

  void getName(qnString& out) const { out = name; }
  const qnString& getName() const { return name; }
  void setName(const qnString& n) { name = n; }
  qnParamType getType() const { return type; }

  // Each getter answers for its own type; another type gives the zero value.
  int getIntVal() const { return type == qncIntParamType ? intVal : 0; }
  float getFloatVal() const { return type == qncFloatParamType ? floatVal : 0.0f; }
  double getDoubleVal() const { return type == qncDoubleParamType ? doubleVal : 0.0; }
  bool getBooleanVal() const { return type == qncBooleanParamType && boolVal; }
  qnTime getTimeVal() const { return type == qncTimeParamType ? timeVal : 0; }
  void getStringVal(qnString& out) const { out = type == qncStringParamType ? stringVal : qnString(); }
  const qnString& getStringVal() const { return stringVal; }
  void getAppType(qnString& out) const { out = type == qncAppValueParamType ? stringVal : qnString(); }
  qnUInt4 getAppValSize() const { return type == qncAppValueParamType ? appVal.getNumElements() : 0; }
  const qnByte* getAppVal() const { return appVal.getElements(); }

  void setIntVal(int v) { reset(qncIntParamType), intVal = v; }
  void setFloatVal(float v) { reset(qncFloatParamType), floatVal = v; }
  void setDoubleVal(double v) { reset(qncDoubleParamType), doubleVal = v; }
  void setBooleanVal(bool v) { reset(qncBooleanParamType), boolVal = v; }
  void setTimeVal(qnTime v) { reset(qncTimeParamType), timeVal = v; }
  void setStringVal(const qnString& v) { reset(qncStringParamType), stringVal = v; }
  void setAppVal(const qnString& appType, const qnByteArray& bytes) {
    reset(qncAppValueParamType);
    stringVal = appType;
    appVal = bytes;
  }

  // Same name, type and value.
  bool operator==(const qnParam& other) const;
  bool operator!=(const qnParam& other) const { return !(*this == other); }

 private:
  void reset(qnParamTypeEnum t) {
    type = t;
    intVal = 0;
    floatVal = 0;
    doubleVal = 0;
    boolVal = false;
    timeVal = 0;
    stringVal = qnString();
    appVal.setNumElements(0);
  }

  qnString name;
  qnParamType type;
  int intVal = 0;
  float floatVal = 0;
  double doubleVal = 0;
  bool boolVal = false;
  qnTime timeVal = 0;
  qnString stringVal;  // the string value, or an application value's type name
  qnByteArray appVal;
};

class qnParamArray : public qnArray<qnParam> {
 public:
  using qnArray<qnParam>::qnArray;
  qnParamArray() = default;
  // Index of the first parameter of that name, or notFound.
  qnUInt4 find(const qnString& name) const;
  // The first parameter of that name, or null.
  const qnParam* findParam(const qnString& name) const;
};

}  // namespace Quillon_4
