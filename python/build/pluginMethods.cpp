// The methods of _plugin's types, made from the rows of pluginMethods.inc.
#include "pluginTypes.h"

namespace qnPlugInPy {

namespace {

using namespace qnPlugIn;

// Each method's forms live in a namespace of their own, where Self is the
// receiver type the calls are made on.
#define QN_PLUGIN_UNPAREN(...) __VA_ARGS__
// Applied to a parenthesised parameter list: `()` yields nothing and `(int a)` yields a comma, so
// a form without parameters leaves no stray comma after `self`.
#define QN_PLUGIN_COMMA(...) __VA_OPT__(, )
// The unary plus turns the captureless lambda into a plain function pointer, which Runner takes as
// its template argument.
#define QN_PLUGIN_CALL(params, call)                                                                     \
  &Runner<+[](Self * self QN_PLUGIN_COMMA params QN_PLUGIN_UNPAREN params) { return self->call; }>::info
#define QN_FORM(doc, params, call) Form{doc, QN_PLUGIN_CALL(params, call), false}
#define QN_FORM_TRIED_FIRST(doc, params, call) Form{doc, QN_PLUGIN_CALL(params, call), true}
// A row holds all overloads of one method, since a second row with the same T and name would
// redefine these constants. The assertion stops the build when the forms no longer fit the stated
// convention.
#define QN_PLUGIN_METHOD(T, name, convention, qualifier, ...)                                             \
  namespace method_##T##_##name {                                                                         \
  using Self = qualifier qnPlugIn::T;                                                                     \
  constexpr Form kForms[] = {__VA_ARGS__};                                                                \
  constexpr int kNumForms = int(sizeof kForms / sizeof kForms[0]);                                        \
  static_assert(conventionOf(kForms, kNumForms) == METH_##convention, "the row's convention");            \
  constexpr auto kDoc = makeDoc<docSize(kForms, kNumForms)>(kForms, kNumForms);                          \
  constexpr auto kTrials = trialMasks<kNumForms>(kForms);                                                 \
  constexpr Method kMethod{#T, #name, #T "_" #name, METH_##convention, kDoc.data(), kForms, kNumForms,    \
                           kTrials.data()};                                                               \
  }
#include "pluginMethods.inc"
#undef QN_PLUGIN_METHOD

}  // namespace

// Reads the rows again, now for their addresses. fillMethodTable picks entries by type, so a
// type's rows need not be adjacent.
const MethodEntry kMethodEntries[] = {
#define QN_PLUGIN_METHOD(T, name, convention, qualifier, ...) \
  {kType_##T, &method_##T##_##name::kMethod, entry<&method_##T##_##name::kMethod>},
#include "pluginMethods.inc"
#undef QN_PLUGIN_METHOD
};
// Equals kNumMethods, which sizes methodDefs, because both count the same rows.
const int kNumMethodEntries = int(sizeof kMethodEntries / sizeof kMethodEntries[0]);

}  // namespace qnPlugInPy
