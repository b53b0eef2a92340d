// Helpers shared by the DEF data objects: the message sink, name case and orientation texts.
#pragma once

namespace LefDefParser {

class defrData;

// A polygon or point list handed out by value; the arrays stay owned by the object that
// hands it out and are valid until that object clears or replaces the list.
struct defiPointList {
  int numPoints = 0;
  int* x = nullptr;
  int* y = nullptr;
};

// Passes a finished message text to the client through the given read state (or the
// current one when null); without any read state the text goes to standard error.
void defiError(int skipLimits, int number, const char* text, defrData* data = nullptr);
// Both return the read state's one reusable buffer (or the text itself): copy at once.
const char* upperCase(const char* text, defrData* data = nullptr);
const char* DEFCASE(const char* text, defrData* data = nullptr);
const char* defiOrientStr(int orient);
void defiSetDebug(int number, int value);
int defiDebug(int number);

}  // namespace LefDefParser
