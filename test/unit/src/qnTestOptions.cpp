/*
 * Builds and releases the test program's command-line options from a single list,
 * qnTestOptions.inc, which is included twice with a different QN_TEST_OPTION each time.
 */
#include "qnUnitTest/qnTestOptions.h"

namespace {

// A switch has no default value.
template <class Kind, class Default>
std::unique_ptr<Kind> makeOption(qnUtil::OptionParser& parser, const char* name, const char* usage,
                                 const char* description, const Default& defaultValue) {
  // The branch not taken is discarded at compile time, so each kind needs only the constructor it
  // really has.
  if constexpr (std::is_same_v<Kind, qnUtil::Switch>)
    return std::make_unique<Kind>(parser, name, usage, description);
  else
    return std::make_unique<Kind>(parser, name, usage, description, defaultValue);
}

}  // namespace

qnTestOptions::qnTestOptions(const Quillon_4::qnString& descriptionIn) : CommonOptions(descriptionIn) {
// An entry named foo fills the member fooArg and is registered as "foo".
#define QN_TEST_OPTION(name, Kind, defaultValue, usage, description) \
  name##Arg = makeOption<Kind>(*this, #name, usage, description, defaultValue);
#include "qnUnitTest/qnTestOptions.inc"
#undef QN_TEST_OPTION
}

// Releases the options while the parser they were built on still exists.
qnTestOptions::~qnTestOptions() {
#define QN_TEST_OPTION(name, Kind, defaultValue, usage, description) name##Arg.reset();
#include "qnUnitTest/qnTestOptions.inc"
#undef QN_TEST_OPTION
}
