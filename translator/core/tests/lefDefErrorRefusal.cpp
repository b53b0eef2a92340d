// Must not compile: a class value other than qnString cannot travel through
// the exception's C argument list.
#include <string>

#include "qnLefDefCore/lefDefError.h"

void refused() { throw qnLefDef::LefDefError(50024, std::string("M9")); }
