#include "lefrData.hpp"

#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "lefMessages.hpp"
#include "lefdefPolicy.hpp"
#include "lefiBuffers.hpp"
#include "lefiGeometries.hpp"
#include "lefrCallbacks.hpp"

namespace LefDefParser {

lefrData* lefData = nullptr;

int lefyyparse();

namespace {

char* allocateTokenBuffer() {
  char* buffer = lefGrowBuffer(nullptr, lefTokenBufferInitial);
  // Cleared whole: the tokenizer reads a token's first words without
  // regard to its length.
  std::memset(buffer, 0, lefTokenBufferInitial);
  return buffer;
}

// Reads one block; damage is a read error, never a silent end of input.
size_t readBlock(lefrData* d, size_t size) {
  bool damaged = false;
  size_t n =
      lefdefReadBlock(d->inputFile, lefSettings->readFunction, reinterpret_cast<char*>(d->inputBuffer), size, &damaged);
  if (damaged) d->inputReadError = 1;
  return n;
}

}  // namespace

lefrData::lefrData() {
  currentToken = allocateTokenBuffer();
  previousToken = allocateTokenBuffer();
  upperToken = allocateTokenBuffer();
  for (int i = 0; i < lefRingCount; ++i) {
    ringBuffers[i] = static_cast<char*>(lefMalloc(lefTokenBufferInitial));
    ringSizes[i] = lefTokenBufferInitial;
  }
  if (lefSettings && !lefSettings->logFileAppend && access("lefRWarning.log", F_OK) == 0) {
    std::remove("lefRWarning.log");
  }
  minIntValue = std::strtod("-2147483648", nullptr);
  maxIntValue = std::strtod("2147483647", nullptr);
}

lefrData::~lefrData() {
  if (warningLog) std::fclose(warningLog);
  lefiUnmake(currentGeometries);
  for (int i = 0; i < spareGeometries.count; ++i) lefiUnmake(spareGeometries.values[i]);
  spareGeometries.release();
  for (char* ring : ringBuffers) lefFree(ring);
  std::free(currentToken);
  std::free(previousToken);
  std::free(upperToken);
  lefFree(nonDefaultName);
  lefFree(upperCaseBuffer);
  lefiUnmake(pendingAntennaPWL);
}

lefParserStacks::~lefParserStacks() {
  for (void* block : blocks_) std::free(block);
}

void* lefParserStacks::allocate(size_t bytes) {
  for (void*& slot : blocks_) {
    if (slot) continue;
    slot = std::malloc(bytes);
    return slot;
  }
  return nullptr;  // the parser reports memory exhausted
}

void lefParserStacks::release(void* block) {
  for (void*& slot : blocks_) {
    if (slot != block) continue;
    std::free(slot);
    slot = nullptr;
    return;
  }
}

void lefrData::reset() {
  delete lefData;
  lefData = nullptr;
  lefData = new lefrData();
}

void lefrData::initRead() {
  versionSeen = 1;
  namesCaseSeen = 0;
  busBitCharsSeen = 0;
  dividerCharSeen = 0;
  manufacturingGridSeen = 0;
  minFeatureSeen = 0;
  siteSeen = 0;
  fixedMaskSeen = 0;
  warningLogCreated = 0;
}

int lefReloadBuffer() {
  lefrData* d = lefData;
  if (d->firstRead) {
    d->firstRead = 0;
    size_t n = readBlock(d, 4);
    if (n < 4) {
      d->nextChar = nullptr;
      if (d->inputReadError) lefReportInputError();
      return 0;
    }
    encIsEncrypted(d->inputBuffer);
    d->nextChar = d->inputBuffer;
    d->blockEnd = d->inputBuffer + 4;
    return 4;
  }
  size_t n = readBlock(d, lefInputBufferSize);
  if (n == 0) {
    d->nextChar = nullptr;
    if (d->inputReadError) lefReportInputError();
    return 0;
  }
  d->nextChar = d->inputBuffer;
  d->blockEnd = d->inputBuffer + n;
  return static_cast<int>(n);
}

void lefReportInputError() {
  // A broken stream fails the read and is all that is said about its input.
  lefError(lefMsgInputReadError);
  lefData->inputReadError = 0;
  lefData->fatalInputError = 1;
}

void UNlefGetc(char c) {
  lefrData* d = lefData;
  if (!d->expansionStack.empty()) {
    // Characters of an expansion go back into that expansion's text.
    lefdefExpansions::Frame& e = d->expansionStack.top();
    if (e.position > 0) {
      --e.position;
      return;
    }
    lefError(lefMsgPushBackViolation);
    return;
  }
  if (!d->nextChar || d->nextChar == d->inputBuffer) {
    lefError(lefMsgPushBackViolation);
    return;
  }
  *--d->nextChar = static_cast<unsigned char>(c);
}

int lefrRead(FILE* file, const char* fileName, void* userData) {
  lef_init("lefrRead");
  return lefdefGuardedRead(
      [&] {
        lefrData::reset();
        lefrData* d = lefData;
        d->fileVersion = lefSettings->versionValue != 0 ? lefSettings->versionValue : 5.8;
        if (lefSettings->caseSensitiveSet) d->caseSensitiveNames = lefSettings->caseSensitiveValue;
        d->fileName = fileName;
        d->inputFile = file;
        lefSettings->userData = userData;
        int result = lefyyparse();
        if (!lefData) return result;  // a callback ended the session
        // An action that ended the parse left its result; errors can still be
        // counted after the end-of-file checks accepted the input (damage or a
        // bad token met while looking for the end).
        if (lefData->stopResult) result = lefData->stopResult;
        return lefdefReadResult(result, lefData->hadCountedError);
      },
      []() -> int { lefOutOfMemory(); });
}

int lefrLineNumber() { return lefData ? lefData->lineNumber : 0; }

const char* lefrFName() { return lefData ? lefData->fileName : nullptr; }

}  // namespace LefDefParser
