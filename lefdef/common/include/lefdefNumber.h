// Former name of lefdefNumber.hpp, kept for files written against it.
#pragma once

#include "lefdefNumber.hpp"
