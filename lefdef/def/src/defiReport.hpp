// Messages and dump helpers of the data objects.
#pragma once

#include <cstdio>
#include <initializer_list>

#include "defrData.hpp"

namespace LefDefParser {

// Reports a message of a data object through defiError, its placeholders filled from args:
// a numbered message counts against the message limits; an unnumbered one does not.
void defiReport(defrData* data, defMsg message, std::initializer_list<defFormatArg> args = {});

// True for 0 <= index < count. Otherwise reports the message with the index and the count
// and gives false.
bool defiIndexValid(defrData* data, defMsg message, int index, int count);

// What a dump prints for a text that was never set.
inline const char* defiPrintable(const char* text) { return text ? text : ""; }

// Debug dumps go to standard output when no stream is given.
inline FILE* defiStream(FILE* f) { return f ? f : stdout; }

// The routing flag a type word names by its first letter: FIXED, COVER or ROUTED.
inline void defiSetRoutingFlag(const char* type, char& fixed, char& cover, char& routed) {
  char* flag = *type == 'F' ? &fixed : *type == 'C' ? &cover : *type == 'R' ? &routed : nullptr;
  if (flag) *flag = 1;
}

}  // namespace LefDefParser
