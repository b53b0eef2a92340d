// What the binding modules' C++ side knows of the plug-in interfaces: the
// identifier each answers in queryInterface, a sound way to view an interface
// pointer as another interface, and the out-parameter locations "qn" makes.
#pragma once

#include "qnPlugIn.h"

namespace qnPy {

// The identifier an interface answers; null for the interfaces that have none.
template <class T>
struct Iid {
  // queryAs asserts on this flag, so a type without a QN_PY_IID row below fails to compile when
  // someone queries for it, and the null identifier is never dereferenced at run time. Adding an
  // interface means adding its row, not changing this template.
  static constexpr bool known = false;
  static constexpr const qnCommon::Guid* value = nullptr;
};

// Makes a full specialization of Iid, so a row has to stand in this namespace and before the first
// use of Iid for its type; a second row for the same type is a redefinition error. T may not hold
// a bare comma, as in a template with two arguments, because the preprocessor would split it
// there: such an interface needs an alias name.
#define QN_PY_IID(T, iid)                                  \
  template <>                                              \
  struct Iid<T> {                                          \
    static constexpr bool known = true;                    \
    static constexpr const qnCommon::Guid* value = &(iid); \
  };
// Take the identifier from the platform's declaration and do not derive it from the type name:
// IValueTypeInfo pairs with IID_IValueInfo, while the other rows use IID_ plus the type's name. A
// wrong pair still compiles, and queryAs would then cast the answer to a type the object did not
// hand out.
QN_PY_IID(qnCommon::IBase, qnCommon::IID_IBase)
QN_PY_IID(qnCommon::IString, qnCommon::IID_IString)
QN_PY_IID(qnCommon::IException, qnCommon::IID_IException)
QN_PY_IID(qnCommon::IBaseIter, qnCommon::IID_IBaseIter)
QN_PY_IID(qnCommon::IBaseSequence, qnCommon::IID_IBaseSequence)
QN_PY_IID(qnPlugIn::IDMObject, qnPlugIn::IID_IDMObject)
QN_PY_IID(qnPlugIn::IDMFile, qnPlugIn::IID_IDMFile)
QN_PY_IID(qnPlugIn::IDMContainer, qnPlugIn::IID_IDMContainer)
QN_PY_IID(qnPlugIn::IDMLib, qnPlugIn::IID_IDMLib)
QN_PY_IID(qnPlugIn::ICell, qnPlugIn::IID_ICell)
QN_PY_IID(qnPlugIn::IView, qnPlugIn::IID_IView)
QN_PY_IID(qnPlugIn::ICellView, qnPlugIn::IID_ICellView)
QN_PY_IID(qnPlugIn::ICellViewIter, qnPlugIn::IID_ICellViewIter)
QN_PY_IID(qnPlugIn::IAttr, qnPlugIn::IID_IAttr)
QN_PY_IID(qnPlugIn::IDMObjectIter, qnPlugIn::IID_IDMObjectIter)
QN_PY_IID(qnPlugIn::IDMFileIter, qnPlugIn::IID_IDMFileIter)
QN_PY_IID(qnPlugIn::ICellIter, qnPlugIn::IID_ICellIter)
QN_PY_IID(qnPlugIn::IViewIter, qnPlugIn::IID_IViewIter)
QN_PY_IID(qnPlugIn::IDMLibIter, qnPlugIn::IID_IDMLibIter)
// An attribute iterator answers its own identifier, not its element's: asking
// an iterator for IID_IAttr must not give the iterator as an attribute.
QN_PY_IID(qnPlugIn::IAttrIter, qnPlugIn::IID_IAttrIter)
QN_PY_IID(qnPlugIn::IDMObjectStatusIter, qnPlugIn::IID_IDMObjectStatusIter)
QN_PY_IID(qnPlugIn::IVersionIter, qnPlugIn::IID_IVersionIter)
QN_PY_IID(qnPlugIn::IDMObjectVersionIter, qnPlugIn::IID_IDMObjectVersionIter)
QN_PY_IID(qnPlugIn::IDMAccess, qnPlugIn::IID_IDMAccess)
QN_PY_IID(qnPlugIn::ILib, qnPlugIn::IID_ILib)
QN_PY_IID(qnPlugIn::IAccessControl, qnPlugIn::IID_IAccessControl)
QN_PY_IID(qnPlugIn::ILocking, qnPlugIn::IID_ILocking)
QN_PY_IID(qnPlugIn::IDMSystemCaps, qnPlugIn::IID_IDMSystemCaps)
QN_PY_IID(qnPlugIn::IDMObjectStatus, qnPlugIn::IID_IDMObjectStatus)
QN_PY_IID(qnPlugIn::IVersion, qnPlugIn::IID_IVersion)
QN_PY_IID(qnPlugIn::IDMObjectVersion, qnPlugIn::IID_IDMObjectVersion)
QN_PY_IID(qnPlugIn::IVCMessageObserver, qnPlugIn::IID_IVCMessageObserver)
QN_PY_IID(qnPlugIn::IVCSystem, qnPlugIn::IID_IVCSystem)
QN_PY_IID(qnPlugIn::IVCPlugIn, qnPlugIn::IID_IVCPlugIn)
QN_PY_IID(qnPlugIn::IVersionControl, qnPlugIn::IID_IVersionControl)
QN_PY_IID(qnPlugIn::IBaseValue, qnPlugIn::IID_IBaseValue)
QN_PY_IID(qnPlugIn::ITypeValue, qnPlugIn::IID_ITypeValue)
QN_PY_IID(qnPlugIn::IValueIter, qnPlugIn::IID_IValueIter)
QN_PY_IID(qnPlugIn::IScriptEngine, qnPlugIn::IID_IScriptEngine)
QN_PY_IID(qnPlugIn::IValueTypeInfo, qnPlugIn::IID_IValueInfo)
QN_PY_IID(qnPlugIn::IValueTypeLib, qnPlugIn::IID_IValueTypeLib)
QN_PY_IID(qnPlugIn::IStringValue, qnPlugIn::IID_IStringValue)
QN_PY_IID(qnPlugIn::ICharValue, qnPlugIn::IID_ICharValue)
QN_PY_IID(qnPlugIn::IByteValue, qnPlugIn::IID_IByteValue)
QN_PY_IID(qnPlugIn::IInt16Value, qnPlugIn::IID_IInt16Value)
QN_PY_IID(qnPlugIn::IUInt16Value, qnPlugIn::IID_IUInt16Value)
QN_PY_IID(qnPlugIn::IInt32Value, qnPlugIn::IID_IInt32Value)
QN_PY_IID(qnPlugIn::IUInt32Value, qnPlugIn::IID_IUInt32Value)
QN_PY_IID(qnPlugIn::IInt64Value, qnPlugIn::IID_IInt64Value)
QN_PY_IID(qnPlugIn::IUInt64Value, qnPlugIn::IID_IUInt64Value)
#undef QN_PY_IID

// The object behind p as a T, asked through queryInterface with T's identifier
// (a location declared T* may hold a pointer of a base interface, so the
// pointer is never simply reinterpreted). Null when the object refuses; else
// the caller owns the reference the query added.
template <class T>
T* queryAs(qnCommon::IBase* p) {
  // The condition depends on T, so it is checked for each type queryAs is used with and not when
  // the template is read. Without it a missing row would compile and dereference a null Guid
  // pointer below. StringImp has no row and gets past this through its own specialization.
  static_assert(Iid<T>::known, "the interface has no identifier to ask for");
  void* result = nullptr;
  // The null test comes first, so the content of an empty location can be passed straight in, as
  // readPointerCell does. Null input and a refusal look the same to the caller: both give null,
  // with no reference to release.
  if (!p || !p->queryInterface(*Iid<T>::value, &result)) return nullptr;
  // The cast from void* does not move the address, so it relies on the object having stored a T
  // pointer for that identifier. With two interface bases at offsets 0 and 8 in one object, a
  // query for the second has to give the address at 8, which a plain reinterpretation of p would
  // miss.
  return static_cast<T*>(result);
}

// The platform's string class has no identifier of its own: it is asked for
// as a string, then told apart by its dynamic type.
template <>
inline qnCommon::StringImp* queryAs<qnCommon::StringImp>(qnCommon::IBase* p) {
  // This query adds one reference to the object. When the cast below succeeds, that same reference
  // passes to the caller, who releases it as for the general queryAs; there is no second query and
  // so no second reference.
  qnCommon::IString* s = queryAs<qnCommon::IString>(p);
  // A dynamic_cast of null gives null, so a refused query needs no branch of its own. The check
  // happens at run time, so a string of another class that answers IID_IString comes out as null
  // and not as a wrong StringImp.
  auto* imp = dynamic_cast<qnCommon::StringImp*>(s);
  // Covers the string of another class: s came with a reference that nobody else will drop. When s
  // is null there is nothing to release, and when imp is set the reference now belongs to the
  // caller.
  if (!imp && s) s->release();
  return imp;
}

// The pointer-to-pointer locations "qn" makes for out-parameters:
// X(location record, element type, element record).
#define QN_PY_POINTER_LOCATIONS(X)                                                                                 \
  X(p_p_qnPlugIn__IBaseValue, qnPlugIn::IBaseValue, p_qnPlugIn__IBaseValue)                                        \
  X(p_p_qnPlugIn__ICell, qnPlugIn::ICell, p_qnPlugIn__ICell)                                                       \
  X(p_p_qnPlugIn__ICellView, qnPlugIn::ICellView, p_qnPlugIn__ICellView)                                           \
  X(p_p_qnPlugIn__ICellViewIter, qnPlugIn::ICellViewIter, p_qnPlugIn__ICellViewIter)                               \
  X(p_p_qnPlugIn__IDMContainer, qnPlugIn::IDMContainer, p_qnPlugIn__IDMContainer)                                  \
  X(p_p_qnPlugIn__IDMFile, qnPlugIn::IDMFile, p_qnPlugIn__IDMFile)                                                 \
  X(p_p_qnPlugIn__IDMLib, qnPlugIn::IDMLib, p_qnPlugIn__IDMLib)                                                    \
  X(p_p_qnPlugIn__IDMObject, qnPlugIn::IDMObject, p_qnPlugIn__IDMObject)                                           \
  X(p_p_qnPlugIn__ITypeValue, qnPlugIn::ITypeValue, p_qnPlugIn__ITypeValue)                                        \
  X(p_p_qnPlugIn__IVCSystem, qnPlugIn::IVCSystem, p_qnPlugIn__IVCSystem)                                           \
  X(p_p_qnPlugIn__IVersion, qnPlugIn::IVersion, p_qnPlugIn__IVersion)                                              \
  X(p_p_qnPlugIn__IView, qnPlugIn::IView, p_qnPlugIn__IView)                                                       \
  X(p_p_qnCommon__IIterT_qnPlugIn__IAttr_p_RIID_IAttr_t, qnPlugIn::IAttrIter,                                      \
    p_qnCommon__IIterT_qnPlugIn__IAttr_p_RIID_IAttr_t)                                                             \
  X(p_p_qnCommon__IIterT_qnPlugIn__ICell_p_RIID_ICellIter_t, qnPlugIn::ICellIter,                                  \
    p_qnCommon__IIterT_qnPlugIn__ICell_p_RIID_ICellIter_t)                                                         \
  X(p_p_qnCommon__IIterT_qnPlugIn__IDMFile_p_RIID_IDMFileIter_t, qnPlugIn::IDMFileIter,                            \
    p_qnCommon__IIterT_qnPlugIn__IDMFile_p_RIID_IDMFileIter_t)                                                     \
  X(p_p_qnCommon__IIterT_qnPlugIn__IDMLib_p_RIID_IDMLibIter_t, qnPlugIn::IDMLibIter,                               \
    p_qnCommon__IIterT_qnPlugIn__IDMLib_p_RIID_IDMLibIter_t)                                                       \
  X(p_p_qnCommon__IIterT_qnPlugIn__IDMObjectStatus_p_RIID_IDMObjectStatusIter_t, qnPlugIn::IDMObjectStatusIter,    \
    p_qnCommon__IIterT_qnPlugIn__IDMObjectStatus_p_RIID_IDMObjectStatusIter_t)                                     \
  X(p_p_qnCommon__IIterT_qnPlugIn__IDMObjectVersion_p_RIID_IDMObjectVersionIter_t, qnPlugIn::IDMObjectVersionIter, \
    p_qnCommon__IIterT_qnPlugIn__IDMObjectVersion_p_RIID_IDMObjectVersionIter_t)                                   \
  X(p_p_qnCommon__IIterT_qnPlugIn__IDMObject_p_RIID_IDMObjectIter_t, qnPlugIn::IDMObjectIter,                      \
    p_qnCommon__IIterT_qnPlugIn__IDMObject_p_RIID_IDMObjectIter_t)                                                 \
  X(p_p_qnCommon__IIterT_qnPlugIn__IVersion_p_RIID_IVersionIter_t, qnPlugIn::IVersionIter,                         \
    p_qnCommon__IIterT_qnPlugIn__IVersion_p_RIID_IVersionIter_t)                                                   \
  X(p_p_qnCommon__IIterT_qnPlugIn__IView_p_RIID_IViewIter_t, qnPlugIn::IViewIter,                                  \
    p_qnCommon__IIterT_qnPlugIn__IView_p_RIID_IViewIter_t)                                                         \
  X(p_p_qnCommon__IString, qnCommon::IString, p_qnCommon__IString)                                                 \
  X(p_p_qnCommon__StringImp, qnCommon::StringImp, p_qnCommon__StringImp)

}  // namespace qnPy
