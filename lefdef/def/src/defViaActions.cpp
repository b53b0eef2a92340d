/*
 * Builds one via at a time in d->via from the statements of a VIAS section and passes it to the
 * Via callback. defViaName opens the via, the other actions add shapes and rule values to it, and
 * defViaEnd hands it over and clears it. Polygon points gather in d->geometries, which
 * defViaPolygonStart empties and defViaPolygon reads. d->viaRuleGiven, set by defViaRule, decides
 * whether the values that depend on a rule are accepted. Without a Via callback nothing is added
 * to the via.
 */
#include "defViaActions.hpp"

namespace LefDefParser {

namespace {

bool viaCallback(const defrData* d) { return defHasCallback(d, defrSlotVia); }

// The via warning gate: only with the Via callback, under the via limit; an error is
// followed by the too-many-errors check.
int viaMessage(defrData* d, defMsg id, bool isError = true) {
  // The callback is tested first, so defLimitedMessage is not called for a via that nobody
  // receives.
  if (!viaCallback(d) || !defLimitedMessage(d, defLimitVia)) return 0;
  if (!isError) {
    d->warning(id);
    return 0;
  }
  return defGrammarError(d, id, {d->VersionNum});
}

// ROWCOL, ORIGIN, OFFSET and PATTERN belong to a VIARULE block given earlier in the via:
// refused means the value is not stored.
defGate needsViaRule(defrData* d, defMsg missing) {
  // A rule was given, so there is nothing to report; the value is still refused when no callback
  // would receive it.
  if (d->viaRuleGiven) return {!viaCallback(d), 0};
  return {true, viaMessage(d, missing)};
}

}  // namespace

int defViasStart(defrData* d, double count) { return defCallback<defrSlotViaStart>(d, saturatingRound(count)); }

void defViaName(defrData* d, const char* name) {
  if (viaCallback(d)) d->via.setup(name);
  // Reset even without a callback, so a rule in one via cannot vouch for ROWCOL or ORIGIN in the
  // next.
  d->viaRuleGiven = 0;
}

int defViaRect(defrData* d, const char* layer, int mask, defrPoint first, defrPoint second) {
  if (!viaCallback(d)) return 0;
  defGate gate = defMaskGate(d, mask, defLimitVia);
  if (!gate.refused) d->via.addLayer(layer, first.x, first.y, second.x, second.y, mask);
  return gate.stop;
}

int defViaPolygonStart(defrData* d) {
  int stop = defVersionBelow(d, 5.6) ? viaMessage(d, defMsg::PolygonNeedsVersion56) : 0;
  d->geometries.Reset();
  return stop;
}

int defViaPolygon(defrData* d, const char* layer, int mask) {
  // An old version was already dealt with in defViaPolygonStart, so the polygon is dropped here
  // without a second message.
  if (defVersionBelow(d, 5.6) || !viaCallback(d)) return 0;
  defGate gate = defMaskGate(d, mask, defLimitVia);
  if (!gate.refused) d->via.addPolygon(layer, &d->geometries, mask);
  return gate.stop;
}

int defViaPatternName(defrData* d, const char* name) {
  if (!defVersionBelow(d, 5.6)) return viaMessage(d, defMsg::ViaPatternNameObsolete, false);
  if (viaCallback(d)) d->via.addPattern(name);
  return 0;
}

int defViaRule(defrData* d, const char* rule, const char* botLayer, const char* cutLayer, const char* topLayer,
               const defViaRuleNumbers& n) {
  // Set ahead of the version test: a rule refused for its version then does not bring further
  // missing-rule messages from ROWCOL or OFFSET.
  d->viaRuleGiven = 1;
  if (defVersionBelow(d, 5.6)) return viaMessage(d, defMsg::ViaRuleNeedsVersion56);
  if (viaCallback(d))
    d->via.addViaRule(rule, saturatingInt(n.cutSizeX), saturatingInt(n.cutSizeY), botLayer, cutLayer, topLayer,
                      saturatingInt(n.cutSpacingX), saturatingInt(n.cutSpacingY), saturatingInt(n.botEnclosureX),
                      saturatingInt(n.botEnclosureY), saturatingInt(n.topEnclosureX), saturatingInt(n.topEnclosureY));
  return 0;
}

int defViaRowCol(defrData* d, double rows, double cols) {
  defGate gate = needsViaRule(d, defMsg::ViaRowColWithoutViaRule);
  if (!gate.refused) d->via.addRowCol(saturatingInt(rows), saturatingInt(cols));
  return gate.stop;
}

int defViaOrigin(defrData* d, double x, double y) {
  defGate gate = needsViaRule(d, defMsg::ViaOriginWithoutViaRule);
  if (!gate.refused) d->via.addOrigin(saturatingInt(x), saturatingInt(y));
  return gate.stop;
}

int defViaOffset(defrData* d, double botX, double botY, double topX, double topY) {
  defGate gate = needsViaRule(d, defMsg::ViaOffsetWithoutViaRule);
  if (!gate.refused)
    d->via.addOffset(saturatingInt(botX), saturatingInt(botY), saturatingInt(topX), saturatingInt(topY));
  return gate.stop;
}

int defViaCutPattern(defrData* d, const char* pattern) {
  defGate gate = needsViaRule(d, defMsg::ViaPatternWithoutViaRule);
  if (!gate.refused) d->via.addCutPattern(pattern);
  return gate.stop;
}

int defViaExtension(defrData* d) { return defCallback<defrSlotViaExt>(d, defExtensionText(d)); }

int defViaEnd(defrData* d) {
  // The callback sees the parser's own via, emptied on the next line, so its result is saved
  // first.
  int result = defCallback<defrSlotVia>(d, &d->via);
  d->via.clear();
  return result;
}

int defViasEnd(defrData* d) { return defCallback<defrSlotViaEnd>(d, nullptr); }

}  // namespace LefDefParser
