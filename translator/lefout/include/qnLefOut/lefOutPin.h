// One terminal of a macro as a PIN block; the frame keeps one. Its
// statements come with the pin export.
#pragma once

namespace qnLefDef {

class LefOut;

class LefOutPin {
 public:
  explicit LefOutPin(LefOut& lefOut) : lefOut(lefOut) {}
  LefOutPin(const LefOutPin&) = delete;
  LefOutPin& operator=(const LefOutPin&) = delete;
  virtual ~LefOutPin() = default;

 protected:
  LefOut& lefOut;
};

}  // namespace qnLefDef
