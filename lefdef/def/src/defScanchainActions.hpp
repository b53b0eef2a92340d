// Actions of the SCANCHAINS section.
#pragma once

#include "defActions.hpp"

namespace LefDefParser {

int defScanchainsStart(defrData* d, double count);
int defScanchainsEnd(defrData* d);
void defScanchainName(defrData* d, const char* name);
void defScanchainStart(defrData* d, const char* instance, const char* pin);
void defScanchainStop(defrData* d, const char* instance, const char* pin);
void defScanchainFloating(defrData* d, const char* instance);
// word: IN, OUT or BITS in all upper or all lower case; value: a pin name, or for BITS the number
// as text. Belongs to the instance given last.
void defScanchainFloatingGroup(defrData* d, const char* word, const char* value);
// Call once per ORDERED entry, before its instances.
void defScanchainOrdered(defrData* d);
void defScanchainOrderedInst(defrData* d, const char* instance);
void defScanchainOrderedGroup(defrData* d, const char* word, const char* value);
void defScanchainCommonPin(defrData* d, const char* word, const char* pin);
// maxBits is passed on unchanged, with no range check.
int defScanchainPartition(defrData* d, const char* name, int maxBits);
int defScanchainExt(defrData* d);
int defScanchainEnd(defrData* d);

}  // namespace LefDefParser
