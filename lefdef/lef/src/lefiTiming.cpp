/*
 * Collects the timing data of one record: pin names, rise and fall numbers, delay and transition
 * tables, stability and SDF conditions. Setters store values and raise a flag, and clear() lowers
 * the flags so that old numbers no longer count. The rise/fall calls depend on order:
 * addRiseFall() picks a side in riseMode_, and the variable and slew calls that follow write to
 * that side. Setters with Rise or Fall in their names address their side directly.
 */
#include "lefiTiming.hpp"

#include <array>
#include <initializer_list>

#include "lefiStorage.hpp"

namespace LefDefParser {

lefiTiming::lefiTiming() { Init(); }

// One list of the text fields lets Init() and Destroy() treat the same set; a text field left out
// here would be neither prepared nor released.
std::array<lefiTextField*, 12> lefiTiming::texts() {
  return {&delay_.riseOrFall,
          &delay_.unateness,
          &transition_.riseOrFall,
          &transition_.unateness,
          &unateness_,
          &stableRiseFall_,
          &triggerType_,
          &fromTrigger_,
          &toTrigger_,
          &condStart_,
          &condEnd_,
          &cond_};
}

lefiTiming::~lefiTiming() { Destroy(); }

void lefiTiming::Init() {
  // The lists are overwritten without being freed, so on an object already in use Destroy() has to
  // run first.
  fromPins_ = {};
  toPins_ = {};
  axisNumbers_ = {};
  tableEntries_ = {};
  fromPins_.allocate(1);
  toPins_.allocate(1);
  axisNumbers_.allocate(1);
  tableEntries_.allocate(1);
  for (lefiTextField* text : texts()) text->init(0);
  clear();
}

// Frees the pin names but keeps the list arrays and the text buffers for the next record. Numbers
// and texts stay behind, which is why a getter's result means something only while its flag is
// set.
void lefiTiming::clear() {
  for (lefiVector<char*>* names : {&fromPins_, &toPins_}) {
    lefiFreeTexts(names->values, names->count);
    names->count = 0;
  }
  axisNumbers_.count = tableEntries_.count = 0;
  // Back to the fall side, so slews added before addRiseFall() do not land on the rise side.
  riseMode_ = 0;
  for (Side* s : {&rise_, &fall_}) {
    s->hasIntrinsic = s->hasSlew = s->hasSlew2 = 0;
    s->rs.given = s->cs.given = s->att1.given = s->to.given = 0;
  }
  delay_.given = transition_.given = hasUnateness_ = hasStable_ = 0;
  hasSDFonePin_ = hasSDFtwoPin_ = 0;
  hasCondStart_ = hasCondEnd_ = hasCond_ = 0;
}

void lefiTiming::Destroy() {
  // Has to run before the lists are released, since it walks them to free the pin names.
  clear();
  fromPins_.release();
  toPins_.release();
  axisNumbers_.release();
  tableEntries_.release();
  for (lefiTextField* text : texts()) text->release();
}

void lefiTiming::addFromPin(const char* name) { fromPins_.append(lefiNewText(name, 0)); }

void lefiTiming::addToPin(const char* name) { toPins_.append(lefiNewText(name, 0)); }

void lefiTiming::addRiseFall(const char* riseOrFall, double one, double two) {
  // Only the first letter counts: "Rise" and "r" select rise, while "FALL", an empty text or null
  // select fall. The mode must be set before side() is called below.
  riseMode_ = riseOrFall && (riseOrFall[0] == 'r' || riseOrFall[0] == 'R') ? 1 : 0;
  Side& s = side();
  s.hasIntrinsic = 1;
  s.intrinsic[0] = one;
  s.intrinsic[1] = two;
}

// Fills places 2 and 3 behind the pair from addRiseFall(). It raises no flag and does not choose a
// side, so it belongs after that call.
void lefiTiming::addRiseFallVariable(double three, double four) {
  Side& s = side();
  s.intrinsic[2] = three;
  s.intrinsic[3] = four;
}

// Slew values share one array: this call fills places 0 to 3 and addRiseFallSlew2() fills 4 to 6,
// each part with its own flag.
void lefiTiming::addRiseFallSlew(double one, double two, double three, double four) {
  Side& s = side();
  s.hasSlew = 1;
  s.slew[0] = one;
  s.slew[1] = two;
  s.slew[2] = three;
  s.slew[3] = four;
}

void lefiTiming::addRiseFallSlew2(double five, double six, double seven) {
  Side& s = side();
  s.hasSlew2 = 1;
  s.slew[4] = five;
  s.slew[5] = six;
  s.slew[6] = seven;
}

void lefiTiming::setPair(Pair& pair, double one, double two) {
  pair.given = 1;
  pair.one = one;
  pair.two = two;
}

// These setters name their side themselves, so they work in any order and leave riseMode_ alone.
void lefiTiming::setRiseRS(double one, double two) { setPair(rise_.rs, one, two); }

void lefiTiming::setFallRS(double one, double two) { setPair(fall_.rs, one, two); }

void lefiTiming::setRiseCS(double one, double two) { setPair(rise_.cs, one, two); }

void lefiTiming::setFallCS(double one, double two) { setPair(fall_.cs, one, two); }

void lefiTiming::setRiseAtt1(double one, double two) { setPair(rise_.att1, one, two); }

void lefiTiming::setFallAtt1(double one, double two) { setPair(fall_.att1, one, two); }

void lefiTiming::setRiseTo(double one, double two) { setPair(rise_.to, one, two); }

void lefiTiming::setFallTo(double one, double two) { setPair(fall_.to, one, two); }

void lefiTiming::addUnateness(const char* text) {
  unateness_.set(text);
  hasUnateness_ = 1;
}

void lefiTiming::setStable(double setup, double hold, const char* riseOrFall) {
  stableSetup_ = setup;
  stableHold_ = hold;
  stableRiseFall_.set(riseOrFall);
  hasStable_ = 1;
}

// Common body of addDelay() and addTransition(). A group holds one table, so a second call for the
// same group replaces the first.
void lefiTiming::setGroup(TableGroup& group, const char* riseOrFall, const char* unateness, double one, double two,
                          double three) {
  group.riseOrFall.set(riseOrFall);
  group.unateness.set(unateness);
  group.table[0] = one;
  group.table[1] = two;
  group.table[2] = three;
  group.given = 1;
}

void lefiTiming::addDelay(const char* riseOrFall, const char* unateness, double one, double two, double three) {
  setGroup(delay_, riseOrFall, unateness, one, two, three);
}

void lefiTiming::addTransition(const char* riseOrFall, const char* unateness, double one, double two, double three) {
  setGroup(transition_, riseOrFall, unateness, one, two, three);
}

// Both SDF pin forms write the same trigger type and numbers, so the later call wins even though
// each form has a flag of its own.
void lefiTiming::setTrigger(const char* trigger, double one, double two, double three) {
  triggerType_.set(trigger);
  trigger_[0] = one;
  trigger_[1] = two;
  trigger_[2] = three;
}

void lefiTiming::addSDF1Pin(const char* trigger, double one, double two, double three) {
  setTrigger(trigger, one, two, three);
  hasSDFonePin_ = 1;
}

void lefiTiming::addSDF2Pins(const char* trigger, const char* fromTrigger, const char* toTrigger, double one,
                             double two, double three) {
  setTrigger(trigger, one, two, three);
  fromTrigger_.set(fromTrigger);
  toTrigger_.set(toTrigger);
  hasSDFtwoPin_ = 1;
}

void lefiTiming::setSDFcondStart(const char* condition) {
  condStart_.set(condition);
  hasCondStart_ = 1;
}

void lefiTiming::setSDFcondEnd(const char* condition) {
  condEnd_.set(condition);
  hasCondEnd_ = 1;
}

void lefiTiming::setSDFcond(const char* condition) {
  cond_.set(condition);
  hasCond_ = 1;
}

void lefiTiming::addTableAxisNumber(double value) { axisNumbers_.append(value); }

void lefiTiming::addTableEntry(double one, double two, double three) { tableEntries_.append(Entry{one, two, three}); }

// The index is used directly and must lie between 0 and one less than the number of entries. A
// null pointer skips that value, so a caller can ask for just one of the three.
void lefiTiming::tableEntry(int index, double* one, double* two, double* three) const {
  const Entry& entry = tableEntries_.values[index];
  if (one) *one = entry.one;
  if (two) *two = entry.two;
  if (three) *three = entry.three;
}

}  // namespace LefDefParser
