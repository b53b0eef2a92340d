// One line of text per callback: the kind's name and the data as the getters
// give it, for the tests' transcripts and the dump tool. Numbers print with
// "%.15g"; only what an object holds is printed.
#pragma once

#include <string>

#include "lefiArray.hpp"
#include "lefiGeometries.hpp"
#include "lefiLayer.hpp"
#include "lefiMacro.hpp"
#include "lefiMisc.hpp"
#include "lefiNoise.hpp"
#include "lefiPin.hpp"
#include "lefiSite.hpp"
#include "lefiTiming.hpp"
#include "lefiUnits.hpp"
#include "lefrReader.hpp"

namespace LefDefParser {

// The name of a callback kind as its row spells it ("MacroBegin").
const char* lefCallbackKindName(lefrCallbackType_e kind);

// The data of a callback; kinds whose objects have no text yet print "object".
std::string lefDataText(const char* text);
std::string lefDataText(double value);
std::string lefDataText(int value);
std::string lefDataText(void* data);
std::string lefDataText(lefiPoints point);
std::string lefDataText(const lefiUnits* units);
std::string lefDataText(const lefiUseMinSpacing* spacing);
std::string lefDataText(const lefiProp* prop);
std::string lefDataText(const lefiSite* site);
std::string lefDataText(const lefiMacro* macro);
std::string lefDataText(const lefiMacroSite* site);
std::string lefDataText(const lefiMacroForeign* foreign);
std::string lefDataText(lefiPin* pin);
std::string lefDataText(const lefiObstruction* obstruction);
std::string lefDataText(const lefiDensity* density);
std::string lefDataText(const lefiTiming* timing);
std::string lefDataText(const lefiArray* array);
std::string lefDataText(const lefiNoiseMargin* margin);
std::string lefDataText(const lefiNoiseTable* table);
std::string lefDataText(const lefiCorrectionTable* table);
std::string lefDataText(const lefiGeometries* geometries);
std::string lefDataText(const lefiLayer* layer);
template <class T>
std::string lefDataText(const T*) {
  return "object";
}

// "Kind data": the line of one callback (without the line end).
template <class T>
std::string lefCallbackText(lefrCallbackType_e kind, T data) {
  return std::string(lefCallbackKindName(kind)) + " " + lefDataText(data);
}

// The recording callbacks append their line, ended by a line feed, to the
// text and return the result of answer (0 when it is null), given the kind and
// the number of calls so far. lefRecordTo starts a recording; the others set
// the recording callback of one kind or of all.
void lefRecordTo(std::string* text, int (*answer)(lefrCallbackType_e kind, int calls) = nullptr);
void lefRecordCallback(lefrCallbackType_e kind);
void lefRecordAllCallbacks();

}  // namespace LefDefParser
