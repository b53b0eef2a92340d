// Actions of the REGIONS and GROUPS sections.
#pragma once

#include "defActions.hpp"

namespace LefDefParser {

int defRegionsStart(defrData* d, double count);
void defRegionName(defrData* d, const char* name);
// Can be called repeatedly for one region; each call adds a rectangle.
void defRegionRect(defrData* d, defrPoint first, defrPoint second);
// guide: 0 FENCE, 1 GUIDE.
int defRegionType(defrData* d, int guide);
void defRegionPropertiesBegin(defrData* d);
int defRegionEnd(defrData* d);
int defRegionsEnd(defrData* d);

// The values of + SOFT.
enum defGroupSoftKind { defGroupMaxX, defGroupMaxY, defGroupMaxHalfPerimeter };

int defGroupsStart(defrData* d, double count);
int defGroupName(defrData* d, const char* name);
// The member goes to its callback only and is not stored in d->group.
int defGroupMember(defrData* d, const char* member);
// kind: a defGroupSoftKind, used as an unchecked index. value is rounded to an int, saturating at
// the int range.
void defGroupSoft(defrData* d, int kind, double value);
void defGroupRegionBox(defrData* d, defrPoint first, defrPoint second);
void defGroupRegionName(defrData* d, const char* name);
void defGroupPropertiesBegin(defrData* d);
int defGroupExtension(defrData* d);
int defGroupEnd(defrData* d);
int defGroupsEnd(defrData* d);

}  // namespace LefDefParser
