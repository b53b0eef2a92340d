/*
 * Collects one rule at a time in the parser's nonDefault object and delivers it at the rule's end.
 * The name action clears that object, so it has to run before the layers, vias, cuts and
 * properties that fill it. Without the NonDefault callback these actions store nothing, while the
 * section's start and end have callbacks of their own.
 */
#include "defNonDefaultActions.hpp"

namespace LefDefParser {

namespace {

bool ruleCallback(const defrData* d) { return defHasCallback(d, defrSlotNonDefault); }

// The order must match defNonDefaultLayerValueKind: defNonDefaultSpacing is 1 and so selects
// addSpacing.
constexpr void (defiNonDefault::*kLayerValues[])(double) = {&defiNonDefault::addDiagWidth, &defiNonDefault::addSpacing,
                                                            &defiNonDefault::addWireExt};

constexpr defPropertySink kRuleProperties{&defrSession::nDefProp, "NONDEFAULTRULE",
                                          defAddProperty<&defrData::nonDefault>};

}  // namespace

int defNonDefaultsStart(defrData* d, double count) {
  if (!defVersionBelow(d, 5.6)) return defCallback<defrSlotNonDefaultStart>(d, saturatingRound(count));
  // The rules are read and delivered as in later versions; the error stops every callback.
  if (!defHasCallback(d, defrSlotNonDefaultStart)) return 0;
  return defNeedsVersion(d, 5.6, defMsg::NonDefaultNeedsVersion56, defLimitNonDefault).stop;
}

void defNonDefaultName(defrData* d, const char* name) {
  if (!ruleCallback(d)) return;
  d->nonDefault.clear();
  d->nonDefault.setName(name);
}

void defNonDefaultHardSpacing(defrData* d) {
  if (ruleCallback(d)) d->nonDefault.setHardspacing();
}

void defNonDefaultLayer(defrData* d, const char* layer, double width) {
  if (!ruleCallback(d)) return;
  d->nonDefault.addLayer(layer);
  d->nonDefault.addWidth(width);
}

void defNonDefaultLayerValue(defrData* d, int kind, double value) {
  // kind indexes the table directly and must be 0, 1 or 2.
  if (ruleCallback(d)) (d->nonDefault.*kLayerValues[kind])(value);
}

void defNonDefaultVia(defrData* d, const char* via) {
  if (ruleCallback(d)) d->nonDefault.addVia(via);
}

void defNonDefaultViaRule(defrData* d, const char* rule) {
  if (ruleCallback(d)) d->nonDefault.addViaRule(rule);
}

void defNonDefaultMinCuts(defrData* d, const char* cutLayer, double cuts) {
  if (ruleCallback(d)) d->nonDefault.addMinCuts(cutLayer, saturatingInt(cuts));
}

// Without the callback the properties get a null sink.
void defNonDefaultPropertiesBegin(defrData* d) { defPropertiesBegin(d, ruleCallback(d) ? &kRuleProperties : nullptr); }

// Hands out the address of the shared object, which the next rule's name action clears.
int defNonDefaultEnd(defrData* d) { return defCallback<defrSlotNonDefault>(d, &d->nonDefault); }

int defNonDefaultsEnd(defrData* d) { return defCallback<defrSlotNonDefaultEnd>(d, nullptr); }

}  // namespace LefDefParser
