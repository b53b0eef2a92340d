// One cell design as a MACRO block; the frame makes one for every macro.
// Its statements come with the macro export.
#pragma once

namespace qnLefDef {

class LefOut;

class LefOutMacro {
 public:
  explicit LefOutMacro(LefOut& lefOut) : lefOut(lefOut) {}
  LefOutMacro(const LefOutMacro&) = delete;
  LefOutMacro& operator=(const LefOutMacro&) = delete;
  virtual ~LefOutMacro() = default;

 protected:
  LefOut& lefOut;
};

}  // namespace qnLefDef
