// The platform's type number of each property class the translators store,
// for the setters and the legacy values.
#pragma once

#include "qnBase.h"

namespace qnLefDef {

template <class P>
struct PropClass;

#define QN_LEFDEF_PROP_CLASS(Name)                                         \
  template <>                                                              \
  struct PropClass<Quillon_4::qn##Name> {                                  \
    static constexpr Quillon_4::qnUInt4 type = Quillon_4::qnc##Name##Type; \
  };
QN_LEFDEF_PROP_CLASS(BooleanProp)
QN_LEFDEF_PROP_CLASS(IntProp)
QN_LEFDEF_PROP_CLASS(DoubleProp)
QN_LEFDEF_PROP_CLASS(StringProp)
QN_LEFDEF_PROP_CLASS(IntRangeProp)
QN_LEFDEF_PROP_CLASS(DoubleRangeProp)
#undef QN_LEFDEF_PROP_CLASS

}  // namespace qnLefDef
