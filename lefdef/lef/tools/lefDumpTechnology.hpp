// Dump lines of the technology objects (VIA, VIARULE, NONDEFAULTRULE, SAMENET
// spacing, IRDROP, MINFEATURE, MAXVIASTACK): every getter, numbers as %.17g.
#pragma once

#include <cstdio>

#include "lefiNonDefault.hpp"
#include "lefiRules.hpp"
#include "lefiVia.hpp"
#include "lefiViaRule.hpp"

namespace LefDefParser {

void dumpData(FILE* out, const lefiVia* via);
void dumpData(FILE* out, const lefiViaRule* rule);
void dumpData(FILE* out, const lefiNonDefault* rule);
void dumpData(FILE* out, const lefiSpacing* spacing);
void dumpData(FILE* out, const lefiIRDrop* table);
void dumpData(FILE* out, const lefiMinFeature* feature);
void dumpData(FILE* out, const lefiMaxStackVia* stack);

}  // namespace LefDefParser
