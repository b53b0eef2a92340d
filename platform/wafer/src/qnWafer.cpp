// The library's wafer classes arrive with their phase of the layer; until then
// the library holds what its public header declares, and this unit checks that
// the header compiles on its own.
#include "qnWafer.h"
