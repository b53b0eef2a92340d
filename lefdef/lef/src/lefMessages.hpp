// Numbered messages of the LEF reader: errors, warnings and infos with their
// limits, switches and destinations.
#pragma once

#include <cstddef>
#include <string>

namespace LefDefParser {

struct lefMessage {
  int number;
  const char* text;
};

#define LEF_MESSAGE(Name, number, text) inline constexpr lefMessage lefMsg##Name{number, text};
#include "lefMessages.inc"
#undef LEF_MESSAGE

// printf into a string sized from its arguments.
std::string lefFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

void lefError(int msgNum, const char* text);
void lefWarning(int msgNum, const char* text);
void lefInfo(int msgNum, const char* text);
void lefyyerror(const char* text);
[[noreturn]] void lefiNerr(int number);
[[noreturn]] void lefiNwarn(int number);

inline void lefError(const lefMessage& m) { lefError(m.number, m.text); }
inline void lefWarning(const lefMessage& m) { lefWarning(m.number, m.text); }
inline void lefInfo(const lefMessage& m) { lefInfo(m.number, m.text); }

// Counts an error against the read; callbacks stop while any is counted.
void lefCountError();

// Out of memory, the one place the reader reports it: message 1009 on standard
// error and exit status 1, as after a failed lefMalloc.
[[noreturn]] void lefOutOfMemory();
// Grows a buffer of the reader's own (the token buffers, which are plain heap
// blocks, not the client allocator's); a null buffer is allocated.
char* lefGrowBuffer(char* buffer, size_t size);

}  // namespace LefDefParser
