// Must not compile: a class value other than qnString cannot travel through
// the exception's C argument list. Built once per QN_REFUSED_CASE.
#include <string>
#include <string_view>

#include "qnLefDefCore/lefDefError.h"

#if QN_REFUSED_CASE == 1
void refused() { throw qnLefDef::LefDefError(50024, std::string("M9")); }
#elif QN_REFUSED_CASE == 2
// Copies bitwise, yet is no text a C argument list can carry.
void refused() { throw qnLefDef::LefDefError(50024, std::string_view("M9")); }
#endif
