// Via definitions and variants as VIA statements; the frame keeps one. Its
// statements come with the via export.
#pragma once

namespace qnLefDef {

class LefOut;

class LefOutVia {
 public:
  explicit LefOutVia(LefOut& lefOut) : lefOut(lefOut) {}
  LefOutVia(const LefOutVia&) = delete;
  LefOutVia& operator=(const LefOutVia&) = delete;
  virtual ~LefOutVia() = default;

 protected:
  LefOut& lefOut;
};

}  // namespace qnLefDef
