// A platform-side interface exception, as a plug-in would throw it: shared by the
// adapter tests and the demo program so both exercise the same shape.
#pragma once

#include "qnCommon.h"

namespace qnUtilTest {

struct PlugInError : qnCommon::IException {
  bool queryInterface(const qnCommon::Guid&, void**) override { return false; }
  qnCommon::uint32 addRef() override { return 1; }
  qnCommon::uint32 release() override { return 1; }
  qnCommon::uint32 getRefCount() const override { return 1; }
  qnCommon::uint32 getMsgId() const override { return 77; }
  const char* getMsg() const override { return "plug-in failed"; }
};

}  // namespace qnUtilTest
