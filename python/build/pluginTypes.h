// The 29 types of _plugin by index, in registration order, and the method
// entries of their tables.
#pragma once

#include "pluginCall.h"

namespace qnPlugInPy {

enum TypeIndex {
#define QN_PLUGIN_IID(name)
#define QN_PLUGIN_TYPE(T, base, baseName, iid) kType_##T,
#define QN_PLUGIN_TYPE_NO_ID(T, base, baseName) kType_##T,
#include "pluginTypes.inc"
#undef QN_PLUGIN_IID
#undef QN_PLUGIN_TYPE
#undef QN_PLUGIN_TYPE_NO_ID
  kNumTypes
};

constexpr int kNumMethods = 0
#define QN_PLUGIN_METHOD(...) +1
#include "pluginMethods.inc"
#undef QN_PLUGIN_METHOD
    ;

// A method of a type's table (getId aside), in the order of the rows.
struct MethodEntry {
  TypeIndex type;
  const Method* method;
  PyCFunction function;
};
extern const MethodEntry kMethodEntries[];
extern const int kNumMethodEntries;

}  // namespace qnPlugInPy
