// The LEF tokenizer: raw tokens from the input and from alias and define
// expansions, classification into the grammar's tokens, and the define store.
#pragma once

#include <string>

#include "lefrData.hpp"

namespace LefDefParser {

int lefyylex();
int lefsublex();
int lefGetToken(char** buffer, int* size);
int lefGetTokenFromStack(char** buffer, int* size);
void lefIncCurPos(char** position, char** buffer, int* size);
char* lefRingCopy(const char* text);
void lefNotifyLine(int line);
// Counts a line of the input and notifies the line-number function.
void lefCountLine();

// The input as the captures and the alias store read it: characters with
// expansions, counted lines, the captured text.
struct lefCaptureSource {
  int get() { return lefGetc(); }
  void newline() { lefCountLine(); }
  void put(int c) { lefData->capturedText.push_back(static_cast<char>(c)); }
};
void lefStoreAlias();
void lefAddStringDefine(const char* name, const char* value);
void lefAddNumDefine(const char* name, double value);
void lefAddBooleanDefine(const char* name, int value);
int lefGetStringDefine(const char* name, const char** value);
int lefGetIntDefine(const char* name, int* value);
int lefGetDoubleDefine(const char* name, double* value);
int lefGetAlias(const char* name, const char** value);
int lefamper_lookup(char* token);
std::string strip_case(const char* name);
void lefuc_array(char* source, char* target);
void lefSetNonDefault(const char* name);
void lefUnsetNonDefault();
char* qStrCopy(char* text);
const char* lefaddr(const char* text);

}  // namespace LefDefParser
