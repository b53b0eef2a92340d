// The options of a unit-test program: the common options, then the thirteen
// test options of qnTestOptions.inc.
#pragma once

#include <memory>

#include "qnUtil.h"

class qnTestOptions : public qnUtil::CommonOptions {
 public:
  explicit qnTestOptions(const Quillon_4::qnString& description);
  // Deletes the test options in the order they were made.
  ~qnTestOptions() override;

#define QN_TEST_OPTION(name, Kind, defaultValue, usage, description) std::unique_ptr<Kind> name##Arg;
#include "qnUnitTest/qnTestOptions.inc"
#undef QN_TEST_OPTION
};
