// Via rules as VIARULE statements; the frame keeps one. Its statements come
// with the via rule export.
#pragma once

namespace qnLefDef {

class LefOut;

class LefOutViaRule {
 public:
  explicit LefOutViaRule(LefOut& lefOut) : lefOut(lefOut) {}
  LefOutViaRule(const LefOutViaRule&) = delete;
  LefOutViaRule& operator=(const LefOutViaRule&) = delete;
  virtual ~LefOutViaRule() = default;

 protected:
  LefOut& lefOut;
};

}  // namespace qnLefDef
