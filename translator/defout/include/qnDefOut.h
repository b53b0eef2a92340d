// Public header of the DEF export.
#pragma once

#include "qnDefOut/defOut.h"
#include "qnDefOut/defOutWriters.h"
