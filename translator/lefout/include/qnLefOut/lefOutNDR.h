// Non-default rules as NONDEFAULTRULE blocks; the frame keeps one. Its
// statements come with the non-default rule export.
#pragma once

namespace qnLefDef {

class LefOut;

class LefOutNDR {
 public:
  explicit LefOutNDR(LefOut& lefOut) : lefOut(lefOut) {}
  LefOutNDR(const LefOutNDR&) = delete;
  LefOutNDR& operator=(const LefOutNDR&) = delete;
  virtual ~LefOutNDR() = default;

 protected:
  LefOut& lefOut;
};

}  // namespace qnLefDef
