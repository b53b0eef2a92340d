// Helpers shared by the translator core's tests.
#pragma once

#include <string>

#include "qnLefDefCore/lefDefError.h"
#include "qnMsgAdapter.h"
#include "qnUtilTestSupport.h"

namespace lefDefTest {

// A translator's adapter (package id "QNLEFDEF") whose output and error
// streams go to one captured stream, in the order printed.
struct CapturedAdapter {
  CapturedAdapter() {
    adapter.setOutFile(stream.get());
    adapter.setErrFile(stream.get());
    adapter.setPackageId(qnLefDef::cLefDefPackageId);
  }
  std::string text() const { return stream.text(); }

  qnUtilTest::TmpStream stream;
  qnUtil::MsgAdapter adapter;
};

}  // namespace lefDefTest
