// Former name of lefdefUnits.hpp, kept for files written against it.
#pragma once

#include "lefdefUnits.hpp"
