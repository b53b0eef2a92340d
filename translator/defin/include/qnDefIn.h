// Public header of the DEF import: include this, or the one header of the
// part in use.
#pragma once

#include "qnDefIn/defIn.h"
#include "qnDefIn/defInReaders.h"
