/*
 * Collects one region or group at a time in d->region and d->group and passes it to its callback
 * when the entry ends. The name action sets the object up and so has to come before the
 * rectangles, type, SOFT values and properties, which are stored only while the region or group
 * callback is set. Group names and members also go straight to callbacks of their own as they are
 * read.
 */
#include "defRegionGroupActions.hpp"

namespace LefDefParser {

namespace {

constexpr defPropertySink kRegionProperties{&defrSession::regionProp, "REGION", defAddProperty<&defrData::region>};
constexpr defPropertySink kGroupProperties{&defrSession::groupProp, "GROUP", defAddProperty<&defrData::group>};

struct defGroupSoftRow {
  void (defiGroup::*set)(int);
  defMsg obsolete;
};
// Indexed unchecked by defGroupSoft, so the rows must keep the order of defGroupSoftKind: kind 1,
// defGroupMaxY, reaches setMaxY.
constexpr defGroupSoftRow kGroupSoft[] = {
    {&defiGroup::setMaxX, defMsg::GroupSoftMaxXObsolete},
    {&defiGroup::setMaxY, defMsg::GroupSoftMaxYObsolete},
    {&defiGroup::setPerim, defMsg::GroupSoftMaxHalfPerimeterObsolete},
};

bool regionCallback(const defrData* d) { return defHasCallback(d, defrSlotRegion); }
bool groupCallback(const defrData* d) { return defHasCallback(d, defrSlotGroup); }

}  // namespace

int defRegionsStart(defrData* d, double count) { return defCallback<defrSlotRegionStart>(d, saturatingRound(count)); }

void defRegionName(defrData* d, const char* name) {
  if (regionCallback(d)) d->region.setup(name);
  // Cleared per region, with or without a callback, so that a TYPE in one region doesn't make the
  // first TYPE of the next look like a repeat.
  d->regionTypeGiven = 0;
}

void defRegionRect(defrData* d, defrPoint first, defrPoint second) {
  if (regionCallback(d)) d->region.addRect(first.x, first.y, second.x, second.y);
}

int defRegionType(defrData* d, int guide) {
  if (!regionCallback(d)) {
    d->regionTypeGiven = 1;
    return 0;
  }
  // For FENCE and then GUIDE in one region, the first call sets the flag and the second asks for
  // the message. If the limit silences it, or it returns 0, the later type replaces the earlier
  // one and the region ends as GUIDE.
  if (d->regionTypeGiven && defLimitedMessage(d, defLimitRegion)) {
    if (int stop = defGrammarError(d, defMsg::RegionTypeTwice)) return stop;
  }
  d->region.setType(guide ? "GUIDE" : "FENCE");
  d->regionTypeGiven = 1;
  return 0;
}

void defRegionPropertiesBegin(defrData* d) { defPropertiesBegin(d, regionCallback(d) ? &kRegionProperties : nullptr); }

int defRegionEnd(defrData* d) { return defCallback<defrSlotRegion>(d, &d->region); }

int defRegionsEnd(defrData* d) { return defCallback<defrSlotRegionEnd>(d, nullptr); }

int defGroupsStart(defrData* d, double count) { return defCallback<defrSlotGroupsStart>(d, saturatingRound(count)); }

int defGroupName(defrData* d, const char* name) {
  if (groupCallback(d)) d->group.setup(name);
  // The result is held until the name mode is set, so the members are read as names even when the
  // callback returns nonzero.
  int result = defCallback<defrSlotGroupName>(d, name);
  // Every member up to the next '+' or ';' is a name, numbers included.
  defNameMode(d, defNamesToEnd);
  return result;
}

int defGroupMember(defrData* d, const char* member) { return defCallback<defrSlotGroupMember>(d, member); }

void defGroupSoft(defrData* d, int kind, double value) {
  const defGroupSoftRow& row = kGroupSoft[kind];
  // The obsolete check stands first in the condition, so it runs even when no group callback is
  // set.
  if (defReadsObsolete(d, 5.5, row.obsolete) && groupCallback(d)) (d->group.*row.set)(saturatingRound(value));
}

void defGroupRegionBox(defrData* d, defrPoint first, defrPoint second) {
  if (defReadsObsolete(d, 5.5, defMsg::GroupRegionBoxObsolete) && groupCallback(d))
    d->group.addRegionRect(first.x, first.y, second.x, second.y);
}

void defGroupRegionName(defrData* d, const char* name) {
  if (groupCallback(d)) d->group.setRegionName(name);
}

void defGroupPropertiesBegin(defrData* d) { defPropertiesBegin(d, groupCallback(d) ? &kGroupProperties : nullptr); }

int defGroupExtension(defrData* d) {
  if (!defHasCallback(d, defrSlotGroupMember)) return 0;
  return defCallback<defrSlotGroupExt>(d, defExtensionText(d));
}

int defGroupEnd(defrData* d) { return defCallback<defrSlotGroup>(d, &d->group); }

int defGroupsEnd(defrData* d) { return defCallback<defrSlotGroupsEnd>(d, nullptr); }

}  // namespace LefDefParser
