// The plug-in identifiers, TypeValue and the binding runtime's exceptions.
#include "qnPlugIn.h"

#include <cstdio>

namespace qnPlugIn {

// Expands the shared identifier list a second time, now as definitions. The header's extern
// declarations of the same names give these namespace-scope constants external linkage, which
// const would otherwise deny them.
#define QN_PLUGIN_IID(name, d1, d2, d3, b0, b1, b2, b3, b4, b5, b6, b7) \
  const qnCommon::Guid IID_##name = {d1, d2, d3, {b0, b1, b2, b3, b4, b5, b6, b7}};
#include "qnPlugInIIDs.inc"
#undef QN_PLUGIN_IID

// Only the pointer is stored; the defaulted destructor never frees what it points to, so the
// pointee's lifetime stays with the caller.
TypeValue::TypeValue(void* valueIn, const char* typeNameIn) : value(valueIn), typeName(typeNameIn) {}

TypeValue::~TypeValue() = default;

bool TypeValue::queryInterface(const qnCommon::Guid& iid, void** result) {
  if (iid == IID_IBaseValue) {
    *result = static_cast<IBaseValue*>(this);
    // The reference handed out through result is counted here, so the receiver must release it.
    addRef();
    return true;
  }
  return PlugInBase<ITypeValue>::queryInterface(iid, result);
}

SRef<IString> TypeValue::toString() {
  qn::qnString text(typeName);
  char pointer[24];
  // Needs 20 of the 24 bytes: 3 for ":0x", 16 zero-padded digits and the terminator.
  std::snprintf(pointer, sizeof pointer, ":0x%016llx",
                static_cast<unsigned long long>(reinterpret_cast<qnCommon::uintPtr>(value)));
  text += pointer;
  IString* s = new qnCommon::StringImp(text);
  s->addRef();
  return SRef<IString>(s);
}

}  // namespace qnPlugIn

// Out-of-line destructors: the key functions that keep the exceptions' type
// information in this library.
qnsException::qnsException(const char* messageIn) : message(messageIn ? messageIn : "") {}
qnsException::~qnsException() = default;
qnsIndexErrorException::~qnsIndexErrorException() = default;

// A null text becomes an empty string, because constructing std::string from a null pointer is
// undefined.
qnsCallbackFailure::qnsCallbackFailure(const char* textIn) : text(textIn ? textIn : "") {}
qnsCallbackFailure::~qnsCallbackFailure() = default;
