// The library's plug-in interface classes arrive with their phase of the layer; until then
// the library holds what its public header declares, and this unit checks that
// the header compiles on its own.
#include "qnPlugIn.h"
