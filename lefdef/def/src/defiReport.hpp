// Messages and dump helpers of the data objects.
#pragma once

#include "defrData.hpp"

namespace LefDefParser {

// Reports a message of a data object through defiError: a numbered message, formatted with
// the index and the count, counts against the message limits; an unnumbered one is passed
// as it is and does not.
void defiReport(defrData* data, defMsg message, int index = 0, int count = 0);

// True for 0 <= index < count. Otherwise reports the message and gives false.
bool defiIndexValid(defrData* data, defMsg message, int index, int count);

// What a dump prints for a text that was never set.
inline const char* defiPrintable(const char* text) { return text ? text : ""; }

}  // namespace LefDefParser
