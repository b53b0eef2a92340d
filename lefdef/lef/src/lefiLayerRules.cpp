// The rules a LAYER may give many times: SPACING, MINIMUMCUT, MINSTEP,
// MINENCLOSEDAREA, MINSIZE, ENCLOSURE, PREFERENCLOSURE and ARRAYSPACING.
#include <cstring>

#include "lefiGeometries.hpp"
#include "lefiLayer.hpp"
#include "lefiLayerRecords.hpp"

namespace LefDefParser {

namespace {

// Empties a reused slot for a new entry, keeping the buffer of its text.
template <class Entry, class Fill>
void refill(Entry& entry, lefiTextField Entry::*text, Fill fill) {
  // This copies the field's buffer pointer, not its text. Without it, the assignment of Entry{}
  // would lose the buffer and leak it.
  lefiTextField kept = entry.*text;
  kept.reset();
  entry = Entry{};
  entry.*text = kept;
  // Runs last, so that fill finds all other members zero and can already store a text in the kept
  // buffer.
  fill(entry);
}

// Null for an empty list. The setters that refine an entry rely on this to do nothing when no
// entry has been opened.
template <class Entry>
Entry* last(lefiVector<Entry>& list) {
  return list.count > 0 ? &list.values[list.count - 1] : nullptr;
}

// Marks the texts as not held and sets the count to 0, while slots and buffers stay for later
// entries.
template <class Entry>
void dropTexts(lefiVector<Entry>& list, lefiTextField Entry::*text) {
  for (int i = 0; i < list.count; ++i) (list.values[i].*text).reset();
  list.count = 0;
}

// Goes through the whole capacity, because slots beyond the count may still own text buffers from
// entries dropped earlier. The fields must be released before the list that contains them.
template <class Entry>
void releaseTexts(lefiVector<Entry>& list, lefiTextField Entry::*text) {
  for (int i = 0; i < list.capacity; ++i) (list.values[i].*text).release();
  list.release();
}

// The word NULL in capitals counts as no rule, just like a null pointer. The comparison is exact,
// so "null" or an empty text is taken as a rule.
bool isNoRule(const char* rule) { return !rule || std::strcmp(rule, "NULL") == 0; }

}  // namespace

// Empties each rule list but frees nothing; destroyRules gives the memory back. A new rule list
// must be added to both.
void lefiLayer::clearRules() {
  dropTexts(spacings_, &SpacingEntry::name);
  hasSpacing_ = 0;
  dropTexts(minimumCuts_, &MinimumCutEntry::connection);
  dropTexts(minsteps_, &MinstepEntry::type);
  enclosedAreas_.count = 0;
  minSizeWidths_.count = minSizeLengths_.count = 0;
  dropTexts(enclosures_, &EnclosureEntry::rule);
  dropTexts(preferEnclosures_, &EnclosureEntry::rule);
  arrayCuts_.count = 0;
  arrayLongArray_ = 0;
  arrayViaWidth_ = arrayCutSpacing_ = 0;
}

void lefiLayer::destroyRules() {
  releaseTexts(spacings_, &SpacingEntry::name);
  releaseTexts(minimumCuts_, &MinimumCutEntry::connection);
  releaseTexts(minsteps_, &MinstepEntry::type);
  enclosedAreas_.release();
  minSizeWidths_.release();
  minSizeLengths_.release();
  releaseTexts(enclosures_, &EnclosureEntry::rule);
  releaseTexts(preferEnclosures_, &EnclosureEntry::rule);
  arrayCuts_.release();
}

// SPACING.

void lefiLayer::setSpacingMin(double spacing) {
  // Opens a new entry that the other setSpacing calls then refine, so this one comes first for
  // each SPACING. Minus one marks a bound or notch length as not given; other members start at
  // zero from refill.
  refill(spacings_.next(), &SpacingEntry::name, [spacing](SpacingEntry& e) {
    e.spacing = spacing;
    e.rangeMin = e.rangeMax = -1;
    e.rangeInfluenceMin = e.rangeInfluenceMax = -1;
    e.rangeRangeMin = e.rangeRangeMax = -1;
    e.lengthRangeMin = e.lengthRangeMax = -1;
    e.notchLength = -1;
  });
  hasSpacing_ = 1;
}

// Later setters work on the newest entry only; an earlier one cannot be changed through them.
lefiLayer::SpacingEntry* lefiLayer::lastSpacing() { return last(spacings_); }

void lefiLayer::setSpacingName(const char* name) {
  SpacingEntry* e = lastSpacing();
  // A null name leaves the entry as it was, including a name set before.
  if (!e || !name) return;
  e->name.set(CASE(name));
  e->hasName = 1;
}

void lefiLayer::setSpacingLayerStack() {
  if (SpacingEntry* e = lastSpacing()) e->layerStack = 1;
}

// The separate flag records that the values were given, so zeros can be told from an entry without
// ADJACENTCUTS.
void lefiLayer::setSpacingAdjacent(int cuts, double within) {
  if (SpacingEntry* e = lastSpacing()) {
    e->adjacentCuts = cuts;
    e->adjacentWithin = within;
    e->hasAdjacent = 1;
  }
}

void lefiLayer::setSpacingAdjacentExcept() {
  if (SpacingEntry* e = lastSpacing()) e->adjacentExcept = 1;
}

void lefiLayer::setSpacingCenterToCenter() {
  if (SpacingEntry* e = lastSpacing()) e->centerToCenter = 1;
}

void lefiLayer::setSpacingParallelOverlap() {
  if (SpacingEntry* e = lastSpacing()) e->parallelOverlap = 1;
}

void lefiLayer::setSpacingArea(double area) {
  if (SpacingEntry* e = lastSpacing()) {
    e->area = area;
    e->hasArea = 1;
  }
}

// Also makes INFLUENCE absent again. After influence 0.5 and then a range,
// hasSpacingRangeInfluence gives 0; after the range and then influence 0.5, it gives 1.
void lefiLayer::setSpacingRange(double min, double max) {
  if (SpacingEntry* e = lastSpacing()) {
    e->rangeMin = min;
    e->rangeMax = max;
    e->hasRange = 1;
    // An INFLUENCE counts only when it follows the RANGE.
    e->rangeInfluence = -1;
  }
}

void lefiLayer::setSpacingRangeUseLength() {
  if (SpacingEntry* e = lastSpacing()) e->rangeUseLength = 1;
}

// Must follow setSpacingRange, which resets this value to -1.
void lefiLayer::setSpacingRangeInfluence(double influence) {
  if (SpacingEntry* e = lastSpacing()) e->rangeInfluence = influence;
}

// May be set without a RANGE, but hasSpacingRangeInfluenceRange then still answers 0, because it
// asks for hasRange as well.
void lefiLayer::setSpacingRangeInfluenceRange(double min, double max) {
  if (SpacingEntry* e = lastSpacing()) {
    e->rangeInfluenceMin = min;
    e->rangeInfluenceMax = max;
  }
}

// A second range inside the RANGE rule; it is kept apart from rangeMin and rangeMax so that both
// can be read.
void lefiLayer::setSpacingRangeRange(double min, double max) {
  if (SpacingEntry* e = lastSpacing()) {
    e->rangeRangeMin = min;
    e->rangeRangeMax = max;
  }
}

void lefiLayer::setSpacingLength(double length) {
  if (SpacingEntry* e = lastSpacing()) {
    e->lengthThreshold = length;
    e->hasLengthThreshold = 1;
  }
}

// Shows up in hasSpacingLengthThresholdRange only if setSpacingLength was called for the same
// entry, before or after.
void lefiLayer::setSpacingLengthRange(double min, double max) {
  if (SpacingEntry* e = lastSpacing()) {
    e->lengthRangeMin = min;
    e->lengthRangeMax = max;
  }
}

void lefiLayer::setSpacingEol(double width, double within) {
  if (SpacingEntry* e = lastSpacing()) {
    e->eolWidth = width;
    e->eolWithin = within;
    e->hasEol = 1;
  }
}

// Sets its own flag and does not check for an end-of-line rule, so hasSpacingParellelEdge can be 1
// while hasSpacingEndOfLine is 0.
void lefiLayer::setSpacingParSW(double space, double within) {
  if (SpacingEntry* e = lastSpacing()) {
    e->parSpace = space;
    e->parWithin = within;
    e->hasParEdge = 1;
  }
}

void lefiLayer::setSpacingParTwoEdges() {
  if (SpacingEntry* e = lastSpacing()) e->twoEdges = 1;
}

void lefiLayer::setSpacingSamenet() {
  if (SpacingEntry* e = lastSpacing()) e->samenet = 1;
}

// Does not set samenet as well; a caller that wants both must make both calls.
void lefiLayer::setSpacingSamenetPGonly() {
  if (SpacingEntry* e = lastSpacing()) e->samenetPGonly = 1;
}

void lefiLayer::setSpacingNotchLength(double length) {
  if (SpacingEntry* e = lastSpacing()) e->notchLength = length;
}

// Has no flag of its own: the entry counts as having this rule when the width is not zero.
void lefiLayer::setSpacingEndOfNotchWidth(double width, double notchSpacing, double notchLength) {
  if (SpacingEntry* e = lastSpacing()) {
    e->endOfNotchWidth = width;
    e->endOfNotchSpacing = notchSpacing;
    e->endOfNotchLength = notchLength;
  }
}

// Both the flag and the count must agree; clearRules resets the two together.
int lefiLayer::hasSpacingNumber() const { return hasSpacing_ && spacings_.count > 0 ? 1 : 0; }
int lefiLayer::numSpacing() const { return spacings_.count; }
// This and the other spacing getters index the array without a check, so i must lie between 0 and
// numSpacing() - 1.
int lefiLayer::hasSpacingName(int i) const { return spacings_.values[i].hasName; }
int lefiLayer::hasSpacingLayerStack(int i) const { return spacings_.values[i].layerStack; }
int lefiLayer::hasSpacingAdjacent(int i) const { return spacings_.values[i].hasAdjacent; }
int lefiLayer::hasSpacingAdjacentExcept(int i) const { return spacings_.values[i].adjacentExcept; }
int lefiLayer::hasSpacingCenterToCenter(int i) const { return spacings_.values[i].centerToCenter; }
int lefiLayer::hasSpacingParallelOverlap(int i) const { return spacings_.values[i].parallelOverlap; }
int lefiLayer::hasSpacingArea(int i) const { return spacings_.values[i].hasArea; }
int lefiLayer::hasSpacingRange(int i) const { return spacings_.values[i].hasRange; }
int lefiLayer::hasSpacingRangeUseLengthThreshold(int i) const { return spacings_.values[i].rangeUseLength; }

// Needs the RANGE too, because rangeInfluence starts at 0 and becomes -1 only in setSpacingRange.
// Without the hasRange test, a plain spacing would seem to have an influence of 0.
int lefiLayer::hasSpacingRangeInfluence(int i) const {
  const SpacingEntry& e = spacings_.values[i];
  return e.hasRange && e.rangeInfluence != -1 ? 1 : 0;
}

// Both bounds must differ from -1, so a bound that was really given as -1 reads as absent.
int lefiLayer::hasSpacingRangeInfluenceRange(int i) const {
  const SpacingEntry& e = spacings_.values[i];
  return e.hasRange && e.rangeInfluenceMin != -1 && e.rangeInfluenceMax != -1 ? 1 : 0;
}

int lefiLayer::hasSpacingRangeRange(int i) const {
  const SpacingEntry& e = spacings_.values[i];
  return e.hasRange && e.rangeRangeMin != -1 && e.rangeRangeMax != -1 ? 1 : 0;
}

int lefiLayer::hasSpacingLengthThreshold(int i) const { return spacings_.values[i].hasLengthThreshold; }

// Follows the same pattern as the range checks: the main value must have been given, and neither
// bound may still be -1.
int lefiLayer::hasSpacingLengthThresholdRange(int i) const {
  const SpacingEntry& e = spacings_.values[i];
  return e.hasLengthThreshold && e.lengthRangeMin != -1 && e.lengthRangeMax != -1 ? 1 : 0;
}

int lefiLayer::hasSpacingEndOfLine(int i) const { return spacings_.values[i].hasEol; }
int lefiLayer::hasSpacingParellelEdge(int i) const { return spacings_.values[i].hasParEdge; }
int lefiLayer::hasSpacingTwoEdges(int i) const { return spacings_.values[i].twoEdges; }
int lefiLayer::hasSpacingSamenet(int i) const { return spacings_.values[i].samenet; }
int lefiLayer::hasSpacingSamenetPGonly(int i) const { return spacings_.values[i].samenetPGonly; }
// Tests for zero or more, so a notch length of 0 counts as given and the starting value of -1 does
// not.
int lefiLayer::hasSpacingNotchLength(int i) const { return spacings_.values[i].notchLength >= 0 ? 1 : 0; }
int lefiLayer::hasSpacingEndOfNotchWidth(int i) const { return spacings_.values[i].endOfNotchWidth != 0 ? 1 : 0; }
double lefiLayer::spacing(int i) const { return spacings_.values[i].spacing; }
// Null when the entry has no name, so check the result before using it as text.
const char* lefiLayer::spacingName(int i) const { return spacings_.values[i].name.heldOrNull(); }
int lefiLayer::spacingAdjacentCuts(int i) const { return spacings_.values[i].adjacentCuts; }
double lefiLayer::spacingAdjacentWithin(int i) const { return spacings_.values[i].adjacentWithin; }
double lefiLayer::spacingArea(int i) const { return spacings_.values[i].area; }
double lefiLayer::spacingRangeMin(int i) const { return spacings_.values[i].rangeMin; }
double lefiLayer::spacingRangeMax(int i) const { return spacings_.values[i].rangeMax; }
double lefiLayer::spacingRangeInfluence(int i) const { return spacings_.values[i].rangeInfluence; }
double lefiLayer::spacingRangeInfluenceMin(int i) const { return spacings_.values[i].rangeInfluenceMin; }
double lefiLayer::spacingRangeInfluenceMax(int i) const { return spacings_.values[i].rangeInfluenceMax; }
double lefiLayer::spacingRangeRangeMin(int i) const { return spacings_.values[i].rangeRangeMin; }
double lefiLayer::spacingRangeRangeMax(int i) const { return spacings_.values[i].rangeRangeMax; }
// Reads 0 when no threshold was given, which only hasSpacingLengthThreshold can tell from a
// threshold of 0.
double lefiLayer::spacingLengthThreshold(int i) const { return spacings_.values[i].lengthThreshold; }
double lefiLayer::spacingLengthThresholdRangeMin(int i) const { return spacings_.values[i].lengthRangeMin; }
double lefiLayer::spacingLengthThresholdRangeMax(int i) const { return spacings_.values[i].lengthRangeMax; }
double lefiLayer::spacingEolWidth(int i) const { return spacings_.values[i].eolWidth; }
double lefiLayer::spacingEolWithin(int i) const { return spacings_.values[i].eolWithin; }
double lefiLayer::spacingParSpace(int i) const { return spacings_.values[i].parSpace; }
double lefiLayer::spacingParWithin(int i) const { return spacings_.values[i].parWithin; }
double lefiLayer::spacingNotchLength(int i) const { return spacings_.values[i].notchLength; }
double lefiLayer::spacingEndOfNotchWidth(int i) const { return spacings_.values[i].endOfNotchWidth; }
double lefiLayer::spacingEndOfNotchSpacing(int i) const { return spacings_.values[i].endOfNotchSpacing; }
double lefiLayer::spacingEndOfNotchLength(int i) const { return spacings_.values[i].endOfNotchLength; }

// MINIMUMCUT.

void lefiLayer::addMinimumcut(int cuts, double width) {
  // Opens an entry with no WITHIN, connection or length; the calls below add these to the newest
  // entry.
  refill(minimumCuts_.next(), &MinimumCutEntry::connection, [cuts, width](MinimumCutEntry& e) {
    e.cuts = cuts;
    e.width = width;
  });
}

lefiLayer::MinimumCutEntry* lefiLayer::lastMinimumCut() { return last(minimumCuts_); }

void lefiLayer::addMinimumcutWithin(double within) {
  if (MinimumCutEntry* e = lastMinimumCut()) {
    e->within = within;
    e->hasWithin = 1;
  }
}

void lefiLayer::addMinimumcutConnect(const char* connection) {
  MinimumCutEntry* e = lastMinimumCut();
  // An empty connection is treated like a null one, so hasConnection is set only with a text that
  // has at least one character.
  if (!e || !connection || !connection[0]) return;
  e->connection.set(connection);
  e->hasConnection = 1;
}

// The second argument ends up in distance, not in within, which belongs to addMinimumcutWithin.
// One flag covers the pair.
void lefiLayer::addMinimumcutLengDis(double length, double within) {
  if (MinimumCutEntry* e = lastMinimumCut()) {
    e->length = length;
    e->distance = within;
    e->hasLength = 1;
  }
}

int lefiLayer::numMinimumcut() const { return minimumCuts_.count; }
// The MINIMUMCUT getters do not check i, so it must be below numMinimumcut() and not negative.
int lefiLayer::minimumcut(int i) const { return minimumCuts_.values[i].cuts; }
double lefiLayer::minimumcutWidth(int i) const { return minimumCuts_.values[i].width; }
int lefiLayer::hasMinimumcutWithin(int i) const { return minimumCuts_.values[i].hasWithin; }
double lefiLayer::minimumcutWithin(int i) const { return minimumCuts_.values[i].within; }
int lefiLayer::hasMinimumcutConnection(int i) const { return minimumCuts_.values[i].hasConnection; }
const char* lefiLayer::minimumcutConnection(int i) const { return minimumCuts_.values[i].connection.heldOrNull(); }
// Tells whether a length and distance were given; it says nothing about the number of cuts, which
// minimumcut returns.
int lefiLayer::hasMinimumcutNumCuts(int i) const { return minimumCuts_.values[i].hasLength; }
double lefiLayer::minimumcutLength(int i) const { return minimumCuts_.values[i].length; }
double lefiLayer::minimumcutDistance(int i) const { return minimumCuts_.values[i].distance; }

// MINSTEP.

void lefiLayer::addMinstep(double length) {
  // Minus one stands for not given in every optional number here, so that 0 remains a usable
  // value, for instance for maxEdges.
  refill(minsteps_.next(), &MinstepEntry::type, [length](MinstepEntry& e) {
    e.length = length;
    e.lengthsum = e.minAdjLength = e.minBetLength = -1;
    e.maxEdges = e.exceptSameCorners = -1;
  });
}

lefiLayer::MinstepEntry* lefiLayer::lastMinstep() { return last(minsteps_); }

void lefiLayer::addMinstepType(const char* type) {
  MinstepEntry* e = lastMinstep();
  // Without a type the field stays not held, and minstepType then returns null.
  if (e && type) e->type.set(type);
}

void lefiLayer::addMinstepLengthsum(double length) {
  if (MinstepEntry* e = lastMinstep()) e->lengthsum = length;
}

void lefiLayer::addMinstepMaxedges(int maxEdges) {
  if (MinstepEntry* e = lastMinstep()) e->maxEdges = maxEdges;
}

void lefiLayer::addMinstepMinAdjLength(double length) {
  if (MinstepEntry* e = lastMinstep()) e->minAdjLength = length;
}

void lefiLayer::addMinstepMinBetLength(double length) {
  if (MinstepEntry* e = lastMinstep()) e->minBetLength = length;
}

// Stored as 1 over a starting value of -1, so the matching has method compares with -1 and not
// with 0.
void lefiLayer::addMinstepXSameCorners() {
  if (MinstepEntry* e = lastMinstep()) e->exceptSameCorners = 1;
}

int lefiLayer::numMinstep() const { return minsteps_.count; }

int lefiLayer::hasMinstep() const { return minsteps_.count != 0 ? 1 : 0; }

double lefiLayer::minstep(int i) const {
  // Unlike the spacing getters, the MINSTEP getters check the index and fall back to zero or null
  // when it is out of range.
  return lefiIndexOk(lefMsgLayerMinstepIndex, i, minsteps_.count) ? minsteps_.values[i].length : 0.0;
}

int lefiLayer::hasMinstepType(int i) const {
  // The index test comes first, and && stops there, so the array is not read with a bad index.
  return lefiIndexOk(lefMsgLayerMinstepIndex, i, minsteps_.count) && minsteps_.values[i].type.held() ? 1 : 0;
}

const char* lefiLayer::minstepType(int i) const {
  return lefiIndexOk(lefMsgLayerMinstepIndex, i, minsteps_.count) ? minsteps_.values[i].type.heldOrNull() : nullptr;
}

int lefiLayer::hasMinstepLengthsum(int i) const {
  return lefiIndexOk(lefMsgLayerMinstepIndex, i, minsteps_.count) && minsteps_.values[i].lengthsum != -1 ? 1 : 0;
}

// Two different fallbacks: an entry without LENGTHSUM gives its marker -1, while a bad index gives
// 0.0. Ask hasMinstepLengthsum before using the value.
double lefiLayer::minstepLengthsum(int i) const {
  return lefiIndexOk(lefMsgLayerMinstepIndex, i, minsteps_.count) ? minsteps_.values[i].lengthsum : 0.0;
}

int lefiLayer::hasMinstepMaxedges(int i) const {
  return lefiIndexOk(lefMsgLayerMinstepIndex, i, minsteps_.count) && minsteps_.values[i].maxEdges != -1 ? 1 : 0;
}

// As with the length sum, -1 means that no limit was given and 0 may come from a bad index.
int lefiLayer::minstepMaxedges(int i) const {
  return lefiIndexOk(lefMsgLayerMinstepIndex, i, minsteps_.count) ? minsteps_.values[i].maxEdges : 0;
}

int lefiLayer::hasMinstepMinAdjLength(int i) const {
  return lefiIndexOk(lefMsgLayerMinstepIndex, i, minsteps_.count) && minsteps_.values[i].minAdjLength != -1 ? 1 : 0;
}

double lefiLayer::minstepMinAdjLength(int i) const {
  return lefiIndexOk(lefMsgLayerMinstepIndex, i, minsteps_.count) ? minsteps_.values[i].minAdjLength : 0.0;
}

int lefiLayer::hasMinstepMinBetLength(int i) const {
  return lefiIndexOk(lefMsgLayerMinstepIndex, i, minsteps_.count) && minsteps_.values[i].minBetLength != -1 ? 1 : 0;
}

double lefiLayer::minstepMinBetLength(int i) const {
  return lefiIndexOk(lefMsgLayerMinstepIndex, i, minsteps_.count) ? minsteps_.values[i].minBetLength : 0.0;
}

int lefiLayer::hasMinstepXSameCorners(int i) const {
  // A plain truth test would be wrong here, since the unset value -1 is also true.
  return lefiIndexOk(lefMsgLayerMinstepIndex, i, minsteps_.count) && minsteps_.values[i].exceptSameCorners != -1 ? 1
                                                                                                                 : 0;
}

// MINENCLOSEDAREA.

void lefiLayer::addMinenclosedarea(double area) { enclosedAreas_.append({area, -1}); }

// Refines the area added last and does nothing when there is none. Until this call the width is
// -1, which hasMinenclosedareaWidth reports as absent.
void lefiLayer::addMinenclosedareaWidth(double width) {
  if (EnclosedAreaEntry* e = last(enclosedAreas_)) e->width = width;
}

int lefiLayer::numMinenclosedarea() const { return enclosedAreas_.count; }
// Here too i is not checked and must be below numMinenclosedarea().
double lefiLayer::minenclosedarea(int i) const { return enclosedAreas_.values[i].area; }
int lefiLayer::hasMinenclosedareaWidth(int i) const { return enclosedAreas_.values[i].width != -1 ? 1 : 0; }
double lefiLayer::minenclosedareaWidth(int i) const { return enclosedAreas_.values[i].width; }

// MINSIZE.

void lefiLayer::setMinSize(const lefiGeometries* geometry) {
  // Empties the old list before the checks, so a null or unsuitable geometry leaves no sizes
  // rather than the earlier ones.
  minSizeWidths_.count = minSizeLengths_.count = 0;
  // Asked only of a list whose first item is the polygon, so no index message.
  if (!geometry || geometry->numItems() < 1 || geometry->itemType(0) != lefiGeomPolygonE) return;
  const lefiGeomPolygon* polygon = geometry->getPolygon(0);
  // Each polygon point is one size, with x as width and y as length. Points (0.5, 0.2) and (0.3,
  // 0.4) give widths 0.5, 0.3 and lengths 0.2, 0.4, so numMinSize is 2.
  minSizeWidths_.assign(polygon->numPoints, polygon->x);
  minSizeLengths_.assign(polygon->numPoints, polygon->y);
}

// The width count speaks for both lists, because setMinSize fills them from the same polygon.
int lefiLayer::numMinSize() const { return minSizeWidths_.count; }

double lefiLayer::minSizeWidth(int i) const {
  return lefiIndexOk(lefMsgLayerMinSizeIndex, i, minSizeWidths_.count) ? minSizeWidths_.values[i] : 0.0;
}

double lefiLayer::minSizeLength(int i) const {
  return lefiIndexOk(lefMsgLayerMinSizeIndex, i, minSizeLengths_.count) ? minSizeLengths_.values[i] : 0.0;
}

// ENCLOSURE and PREFERENCLOSURE.

void lefiLayer::addEnclosure(const char* rule, double overhang1, double overhang2) {
  // The lambda captures only the pointer to rule, which is enough because refill runs it before
  // returning.
  refill(enclosures_.next(), &EnclosureEntry::rule, [=](EnclosureEntry& e) {
    // When there is no rule the field stays not held, and hasEnclosureRule answers 0.
    if (!isNoRule(rule)) e.rule.set(rule);
    e.overhang1 = overhang1;
    e.overhang2 = overhang2;
  });
}

lefiLayer::EnclosureEntry* lefiLayer::lastEnclosure() { return last(enclosures_); }

// The optional ENCLOSURE values have no flags and start at 0, so giving 0 is the same as not
// giving the value.
void lefiLayer::addEnclosureWidth(double minWidth) {
  if (EnclosureEntry* e = lastEnclosure()) e->minWidth = minWidth;
}

void lefiLayer::addEnclosureExceptEC(double cutWithin) {
  if (EnclosureEntry* e = lastEnclosure()) e->exceptExtraCut = cutWithin;
}

void lefiLayer::addEnclosureLength(double minLength) {
  if (EnclosureEntry* e = lastEnclosure()) e->minLength = minLength;
}

int lefiLayer::numEnclosure() const { return enclosures_.count; }
// The ENCLOSURE getters expect i below numEnclosure() and do not check it.
int lefiLayer::hasEnclosureRule(int i) const { return enclosures_.values[i].rule.held(); }
const char* lefiLayer::enclosureRule(int i) const { return enclosures_.values[i].rule.heldOrNull(); }
double lefiLayer::enclosureOverhang1(int i) const { return enclosures_.values[i].overhang1; }
double lefiLayer::enclosureOverhang2(int i) const { return enclosures_.values[i].overhang2; }
// Compares with 0 and not with -1 as the MINSTEP checks do: a minimum width of 0.2 gives 1, and 0
// gives 0.
int lefiLayer::hasEnclosureWidth(int i) const { return enclosures_.values[i].minWidth != 0 ? 1 : 0; }
double lefiLayer::enclosureMinWidth(int i) const { return enclosures_.values[i].minWidth; }
int lefiLayer::hasEnclosureExceptExtraCut(int i) const { return enclosures_.values[i].exceptExtraCut != 0 ? 1 : 0; }
double lefiLayer::enclosureExceptExtraCut(int i) const { return enclosures_.values[i].exceptExtraCut; }
int lefiLayer::hasEnclosureMinLength(int i) const { return enclosures_.values[i].minLength != 0 ? 1 : 0; }
double lefiLayer::enclosureMinLength(int i) const { return enclosures_.values[i].minLength; }

void lefiLayer::addPreferEnclosure(const char* rule, double overhang1, double overhang2) {
  // Fills the same kind of record as addEnclosure but in a list of its own, so indexes of the two
  // lists are unrelated.
  refill(preferEnclosures_.next(), &EnclosureEntry::rule, [=](EnclosureEntry& e) {
    if (!isNoRule(rule)) e.rule.set(rule);
    e.overhang1 = overhang1;
    e.overhang2 = overhang2;
  });
}

lefiLayer::EnclosureEntry* lefiLayer::lastPreferEnclosure() { return last(preferEnclosures_); }

// Changes the last PREFERENCLOSURE only, even if an ENCLOSURE was added after it.
void lefiLayer::addPreferEnclosureWidth(double minWidth) {
  if (EnclosureEntry* e = lastPreferEnclosure()) e->minWidth = minWidth;
}

int lefiLayer::numPreferEnclosure() const { return preferEnclosures_.count; }
int lefiLayer::hasPreferEnclosureRule(int i) const { return preferEnclosures_.values[i].rule.held(); }
const char* lefiLayer::preferEnclosureRule(int i) const { return preferEnclosures_.values[i].rule.heldOrNull(); }
double lefiLayer::preferEnclosureOverhang1(int i) const { return preferEnclosures_.values[i].overhang1; }
double lefiLayer::preferEnclosureOverhang2(int i) const { return preferEnclosures_.values[i].overhang2; }
// Zero again means that no width was given.
int lefiLayer::hasPreferEnclosureWidth(int i) const { return preferEnclosures_.values[i].minWidth != 0 ? 1 : 0; }
double lefiLayer::preferEnclosureMinWidth(int i) const { return preferEnclosures_.values[i].minWidth; }

// ARRAYSPACING.

void lefiLayer::addArraySpacingArray(int cuts, double spacing) { arrayCuts_.append({cuts, spacing}); }

// Counts the pairs of cuts and spacing; arrayCuts and arraySpacing with the same i read the two
// halves of one pair.
int lefiLayer::numArrayCuts() const { return arrayCuts_.count; }

// A bad index gives 0 cuts. The check uses a message different from the one in arraySpacing, so a
// report shows which getter was called.
int lefiLayer::arrayCuts(int i) const {
  return lefiIndexOk(lefMsgLayerArrayCutsIndex, i, arrayCuts_.count) ? arrayCuts_.values[i].cuts : 0;
}

double lefiLayer::arraySpacing(int i) const {
  return lefiIndexOk(lefMsgLayerArraySpacingIndex, i, arrayCuts_.count) ? arrayCuts_.values[i].spacing : 0.0;
}

}  // namespace LefDefParser
