// Actions of the &DEFINE family (&DEFINE, &DEFINES, &DEFINEB, &MESSAGE,
// &CREATEFILE) and of their number, string and boolean expressions.
#pragma once

#include "lefActions.hpp"

namespace LefDefParser {

// After the statement's keyword: newline mode on, the name read as a name.
void lefDefineStart();
// At the terminator (";", a line end, or none): newline mode off.
void lefDefineEnd();
int lefDefineNumber(const char* name, double value);
int lefDefineString(const char* name, const char* value);
int lefDefineBoolean(const char* name, int value);
// &MESSAGE and &CREATEFILE: parsed, no effect.
int lefDefineIgnored();

// String values of expressions live in the read's expression pool until the
// statement ends: a value may stand longer than the ten token texts of the
// tokenizer's ring.
const char* lefExpressionText(const char* text);
const char* lefExpressionConcat(const char* left, const char* right);
// IF ... THEN ... ELSE of strings: the chosen text; the define stores it
// without its quote.
const char* lefExpressionChoice(int condition, const char* whenTrue, const char* whenFalse);
// The statement's values are no longer needed.
void lefExpressionsDone();

}  // namespace LefDefParser
