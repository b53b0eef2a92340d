// One PINPROPERTIES entry.
#include "defiPinProp.hpp"

#include <cstring>

#include "defiReport.hpp"

namespace LefDefParser {

// Holds one pin properties entry: setName sorts the first word into a pin mark or an instance
// name, and print lists the properties.
defiPinProp::defiPinProp(defrData* data) : props_(data, defMsg::PinPropIndex, true), data_(data) { Init(); }

void defiPinProp::Init() {
  instName_.reserve(16);
  pinName_.reserve(16);
  clear();
}

void defiPinProp::clear() {
  props_.clear();
  // setName only ever sets this mark, so without clear it would carry over to the next entry.
  isPin_ = 0;
}

void defiPinProp::Destroy() {
  clear();
  instName_.release();
  pinName_.release();
  props_.release();
}

void defiPinProp::setName(const char* inst, const char* pin) {
  // Only these two spellings count; "Pin" is stored as an instance name.
  if (inst && (std::strcmp(inst, "PIN") == 0 || std::strcmp(inst, "pin") == 0)) {
    isPin_ = 1;
    instName_.assign("");
  } else {
    instName_.assignName(inst, data_);
  }
  pinName_.assignName(pin, data_);
}

void defiPinProp::print(FILE* f) const {
  std::fprintf(f, "PinProp %s %s\n", defiPrintable(instName()), defiPrintable(pinName()));
  for (int i = 0; i < props_.size(); ++i) std::fprintf(f, "    %s %s\n", props_.name(i), props_.value(i));
}

}  // namespace LefDefParser
