// How both readers treat damaged input and exhausted memory.
//
// Damaged input is a read error, never a shorter file: a stream that reports
// an error, a read function that answers more bytes than asked, and compressed
// input that zlib finds corrupt (a zlib or CRC error) or cut short. The reader
// gives its numbered read error (LEF 1013, DEF 6014), counts it, reports
// nothing more about that input (its fatal-input state, so no "incomplete
// file" follows) and the read fails, also when the damage lies after END
// LIBRARY or END DESIGN.
//
// A counted error anywhere makes the read's result non-zero, also one counted
// after the grammar accepted the input (lefdefReadResult).
//
// Out of memory is reported in one place per reader: LEF as its clients know
// it from lefMalloc (message 1009 on standard error, exit status 1), DEF as
// error 6016 with the result 1, after which the reader serves the next read.
// Nothing escapes lefrRead or defrRead as a C++ exception of the reader's own
// (lefdefGuardedRead); an exception a client callback throws is the client's
// and passes through.
#pragma once

#include <cstddef>
#include <cstdio>
#include <new>
#include <stdexcept>

namespace LefDefParser {

using lefdefReadFunction = size_t (*)(FILE* file, char* buffer, size_t size);

// One block of input: through the client's read function when one is set,
// else read from the stream (none reads as the end of input). Damage sets
// *damaged; the count is 0 then.
size_t lefdefReadBlock(FILE* file, lefdefReadFunction readFunction, char* buffer, size_t size, bool* damaged);

// The read function of both gzip layers: gzread into the buffer. A zlib error,
// or a short read that zlib does not call a clean end, sets *damaged.
size_t lefdefGZipRead(void* handle, char* buffer, size_t size, bool* damaged);

// The result of a read: a parse that accepted the input still fails when the
// read counted an error.
inline int lefdefReadResult(int parseResult, bool countedError) {
  return parseResult == 0 && countedError ? 1 : parseResult;
}

// Runs a read; memory exhausted inside it (the standard library's bad_alloc or
// length_error, a client callback's included) ends it through outOfMemory,
// whose result is the read's.
template <class Read, class OutOfMemory>
int lefdefGuardedRead(Read read, OutOfMemory outOfMemory) {
  try {
    return read();
  } catch (const std::bad_alloc&) {
    return outOfMemory();
  } catch (const std::length_error&) {
    return outOfMemory();
  }
}

}  // namespace LefDefParser
