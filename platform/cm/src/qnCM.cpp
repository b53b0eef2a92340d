// The change-management and schema classes are declared whole in the public
// header (nothing is ever recorded); this unit checks that it compiles on its
// own.
#include "qnCM.h"
