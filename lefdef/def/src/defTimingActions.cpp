/*
 * Gathers the fields of timing and floorplan entries in one reusable object per kind of entry
 * inside defrData, then passes that object's address to the registered callback and returns its
 * result. Field values are stored only while a callback for them is registered, except the names
 * kept by defPartitionPins. ASSERTIONS and CONSTRAINTS share one object, and the section head sets
 * its mode. Since the next entry writes into the same object, a callback must copy what it wants
 * to keep. ASSERTIONS, CONSTRAINTS and IOTIMINGS reach their callbacks only below version 5.4.
 */
#include "defTimingActions.hpp"

#include "lefdefNumber.hpp"

namespace LefDefParser {

namespace {

// Either callback is enough, because both sections fill the same d->assertion through the same
// setters; defConstraintItemEnd later decides which callback gets it.
bool assertionCallbacks(const defrData* d) {
  return defHasCallback<defrSlotAssertion>(d) || defHasCallback<defrSlotConstraint>(d);
}

// Head of an obsolete section: its Start callback below 5.4, else the limited
// warning while the item callback is registered.
template <defrCallbackSlot Start, defrCallbackSlot Item>
int obsoleteHead(defrData* d, double count, defLimitKind kind, defMsg warning) {
  if (defVersionBelow(d, 5.4)) return defCallback<Start>(d, saturatingRound(count));
  // The callback test comes first, so the limited message is not even asked for when nobody
  // listens to the items.
  if (defHasCallback<Item>(d) && defLimitedMessage(d, kind)) d->warning(warning);
  return 0;
}

// End of ASSERTIONS or CONSTRAINTS: the End callback below 5.4, else the warning of
// the head while the End callback is registered.
template <defrCallbackSlot End>
int obsoleteEnd(defrData* d, defLimitKind kind, defMsg warning) {
  if (defVersionBelow(d, 5.4)) return defCallback<End>(d, nullptr);
  // Here the test is on the End callback, not the item callback as in the head, so a program that
  // registers only one of them can get the warning at one end of the section and not at the other.
  if (defHasCallback<End>(d) && defLimitedMessage(d, kind)) d->warning(warning);
  return 0;
}

// One of the four values of a delay, an IO member or a component member: rise or fall,
// minimum or maximum.
template <class Object, class Setter>
void pickValue(Object& object, char riseFall, char minMax, Setter riseMin, Setter riseMax, Setter fallMin,
               Setter fallMax, double value) {
  // Only 'r' and 'n' are compared: anything else counts as fall or maximum. For example 'r' with
  // 'x' picks riseMax, and 'f' with 'n' picks fallMin. The four setters must therefore be passed
  // in the order rise min, rise max, fall min, fall max.
  Setter setter = riseFall == 'r' ? (minMax == 'n' ? riseMin : riseMax) : (minMax == 'n' ? fallMin : fallMax);
  (object.*setter)(value);
}

// These four tests guard the field setters, so an entry nobody listens to costs no storing. The
// entry ends call defCallback without them.
bool partitionCallback(const defrData* d) { return defHasCallback<defrSlotPartition>(d); }
bool ioTimingCallback(const defrData* d) { return defHasCallback<defrSlotIOTiming>(d); }
bool fpcCallback(const defrData* d) { return defHasCallback<defrSlotFPC>(d); }
bool timingDisableCallback(const defrData* d) { return defHasCallback<defrSlotTimingDisable>(d); }

}  // namespace

int defAssertionsStart(defrData* d, double count) {
  // The result is held back rather than returned at once, so that the mode below is set even when
  // the Start callback returns nonzero.
  int result = obsoleteHead<defrSlotAssertionsStart, defrSlotAssertion>(d, count, defLimitAssertion,
                                                                       defMsg::AssertionsObsolete);
  // The mode is what defConstraintItemEnd reads to choose the callback. It is set at the section
  // head and not per item, so later items rely on clear() leaving it in place.
  if (defHasCallback<defrSlotAssertion>(d)) d->assertion.setAssertionMode();
  return result;
}

int defAssertionsEnd(defrData* d) {
  return obsoleteEnd<defrSlotAssertionsEnd>(d, defLimitAssertion, defMsg::AssertionsObsolete);
}

int defConstraintsStart(defrData* d, double count) {
  int result = obsoleteHead<defrSlotConstraintsStart, defrSlotConstraint>(d, count, defLimitConstraint,
                                                                         defMsg::ConstraintsObsolete);
  if (defHasCallback<defrSlotConstraint>(d)) d->assertion.setConstraintMode();
  return result;
}

int defConstraintsEnd(defrData* d) {
  return obsoleteEnd<defrSlotConstraintsEnd>(d, defLimitConstraint, defMsg::ConstraintsObsolete);
}

void defConstraintNet(defrData* d, const char* net) {
  if (assertionCallbacks(d)) d->assertion.addNet(net);
}

void defConstraintPath(defrData* d, const char* fromInstance, const char* fromPin, const char* toInstance,
                       const char* toPin) {
  if (assertionCallbacks(d)) d->assertion.addPath(fromInstance, fromPin, toInstance, toPin);
}

void defConstraintSum(defrData* d) {
  if (assertionCallbacks(d)) d->assertion.setSum();
}

void defConstraintDiff(defrData* d) {
  if (assertionCallbacks(d)) d->assertion.setDiff();
}

// Each call stores one of the four delays; an item that gives all of them takes four calls before
// defConstraintItemEnd.
void defConstraintDelay(defrData* d, char riseFall, char minMax, double value) {
  if (!assertionCallbacks(d)) return;
  using Setter = void (defiAssertion::*)(double);
  pickValue<defiAssertion, Setter>(d->assertion, riseFall, minMax, &defiAssertion::setRiseMin,
                                   &defiAssertion::setRiseMax, &defiAssertion::setFallMin,
                                   &defiAssertion::setFallMax, value);
}

void defWiredLogic(defrData* d, const char* net, double distance) {
  if (assertionCallbacks(d)) d->assertion.setWiredlogic(net, distance);
}

int defConstraintItemEnd(defrData* d, int operandItem) {
  int result = 0;
  if (defVersionBelow(d, 5.4) && assertionCallbacks(d)) {
    // The mode and the registration must both match. With both callbacks registered, a constraint
    // item goes to defrSlotConstraint alone.
    if (!d->assertion.isAssertion() && defHasCallback<defrSlotConstraint>(d))
      result = defCallback<defrSlotConstraint>(d, &d->assertion);
    else if (d->assertion.isAssertion() && defHasCallback<defrSlotAssertion>(d))
      result = defCallback<defrSlotAssertion>(d, &d->assertion);
  }
  // A nonzero callback result leaves before the clearing, so the object still holds the item that
  // caused it.
  if (result) return result;
  // A WIREDLOGIC item stays: the next item still finds its net and distance.
  if (operandItem) d->assertion.clear();
  return 0;
}

// This section has no version test, unlike the obsolete ones above: its callbacks run for any
// version.
int defFpcStart(defrData* d, double count) { return defCallback<defrSlotFPCStart>(d, saturatingRound(count)); }

int defFpcEnd(defrData* d) { return defCallback<defrSlotFPCEnd>(d, nullptr); }

void defFpcName(defrData* d, const char* name, const char* direction) {
  if (fpcCallback(d)) d->fpc.setName(name, direction);
}

void defFpcAlign(defrData* d) {
  if (fpcCallback(d)) d->fpc.setAlign();
}

void defFpcValue(defrData* d, char kind, double value) {
  if (!fpcCallback(d)) return;
  // 'x' and 'n' are tested and every other kind falls through to EQUAL, so a new kind needs its
  // own branch ahead of the last one.
  if (kind == 'x')
    d->fpc.setMax(value);
  else if (kind == 'n')
    d->fpc.setMin(value);
  else
    d->fpc.setEqual(value);
}

void defFpcCorner(defrData* d, char corner) {
  if (!fpcCallback(d)) return;
  // The row and component setters below pass no corner, so the object has to be told here first
  // which corner they belong to.
  if (corner == 'B')
    d->fpc.setDoingBottomLeft();
  else
    d->fpc.setDoingTopRight();
}

void defFpcRow(defrData* d, const char* row) {
  if (fpcCallback(d)) d->fpc.addRow(row);
}

void defFpcComponent(defrData* d, const char* component) {
  if (fpcCallback(d)) d->fpc.addComps(component);
}

// Delivers the name, direction, limits and corner lists gathered since defFpcName; it must be the
// last call of an entry.
int defFpcEntryEnd(defrData* d) { return defCallback<defrSlotFPC>(d, &d->fpc); }

int defTimingDisablesStart(defrData* d, double count) {
  return defCallback<defrSlotTimingDisablesStart>(d, saturatingRound(count));
}

int defTimingDisablesEnd(defrData* d) { return defCallback<defrSlotTimingDisablesEnd>(d, nullptr); }

int defTimingDisableFromTo(defrData* d, const char* fromInstance, const char* fromPin, const char* toInstance,
                           const char* toPin) {
  // The FROMPIN and THRUPIN forms are complete in one call, so they store and deliver together.
  // The macro forms need two calls and deliver in defTimingDisableMacro.
  if (timingDisableCallback(d)) d->timingDisable.setFromTo(fromInstance, fromPin, toInstance, toPin);
  return defCallback<defrSlotTimingDisable>(d, &d->timingDisable);
}

int defTimingDisableThru(defrData* d, const char* instance, const char* pin) {
  if (timingDisableCallback(d)) d->timingDisable.setThru(instance, pin);
  return defCallback<defrSlotTimingDisable>(d, &d->timingDisable);
}

void defTimingDisableMacroFromTo(defrData* d, const char* fromPin, const char* toPin) {
  if (timingDisableCallback(d)) d->timingDisable.setMacroFromTo(fromPin, toPin);
}

void defTimingDisableMacroThru(defrData* d, const char* pin) {
  if (timingDisableCallback(d)) d->timingDisable.setMacroThru(pin);
}

int defTimingDisableMacro(defrData* d, const char* macro) {
  // The pins were stored by defTimingDisableMacroFromTo or defTimingDisableMacroThru; the macro
  // name completes the entry, so the callback runs only now.
  if (timingDisableCallback(d)) d->timingDisable.setMacro(macro);
  return defCallback<defrSlotTimingDisable>(d, &d->timingDisable);
}

int defTimingDisableReentrant(defrData* d) {
  if (timingDisableCallback(d)) {
    // This form carries no pins or macro. Clearing first drops what the previous entry left in the
    // shared object, and the flag has to be set after it or it would be wiped as well.
    d->timingDisable.clear();
    d->timingDisable.setReentrantPathsFlag();
  }
  return defCallback<defrSlotTimingDisable>(d, &d->timingDisable);
}

int defIOTimingsStart(defrData* d, double count) {
  // The Start slot is passed for the item as well, so from 5.4 the warning depends on the Start
  // callback and not on defrSlotIOTiming.
  return obsoleteHead<defrSlotIOTimingsStart, defrSlotIOTimingsStart>(d, count, defLimitIOTiming,
                                                                     defMsg::IOTimingsObsolete);
}

int defIOTimingsEnd(defrData* d) {
  // From 5.4 the end says nothing: the head has warned.
  return defVersionBelow(d, 5.4) ? defCallback<defrSlotIOTimingsEnd>(d, nullptr) : 0;
}

void defIOTimingName(defrData* d, const char* instance, const char* pin) {
  // The setters of this section do not look at the version: from 5.4 the fields are still stored,
  // and defIOTimingEnd holds back the delivery.
  if (ioTimingCallback(d)) d->ioTiming.setName(instance, pin);
}

void defIOTimingVariable(defrData* d, const char* riseFall, double min, double max) {
  if (ioTimingCallback(d)) d->ioTiming.setVariable(riseFall, min, max);
}

void defIOTimingSlewRate(defrData* d, const char* riseFall, double min, double max) {
  if (ioTimingCallback(d)) d->ioTiming.setSlewRate(riseFall, min, max);
}

void defIOTimingCapacitance(defrData* d, double capacitance) {
  if (ioTimingCallback(d)) d->ioTiming.setCapacitance(capacitance);
}

void defIOTimingDriveCell(defrData* d, const char* cell) {
  if (ioTimingCallback(d)) d->ioTiming.setDriveCell(cell);
}

void defIOTimingFrom(defrData* d, const char* pin) {
  if (ioTimingCallback(d)) d->ioTiming.setFrom(pin);
}

void defIOTimingTo(defrData* d, const char* pin) {
  if (ioTimingCallback(d)) d->ioTiming.setTo(pin);
}

void defIOTimingParallel(defrData* d, double parallel) {
  if (ioTimingCallback(d)) d->ioTiming.setParallel(parallel);
}

int defIOTimingExt(defrData* d) {
  // The extension text is fetched only when the callback is due, since the conditional leaves its
  // middle operand unevaluated from 5.4.
  return defVersionBelow(d, 5.4) ? defCallback<defrSlotIoTimingsExt>(d, defExtensionText(d)) : 0;
}

int defIOTimingEnd(defrData* d) {
  return defVersionBelow(d, 5.4) ? defCallback<defrSlotIOTiming>(d, &d->ioTiming) : 0;
}

int defPartitionsStart(defrData* d, double count) {
  return defCallback<defrSlotPartitionsStart>(d, saturatingRound(count));
}

int defPartitionsEnd(defrData* d) { return defCallback<defrSlotPartitionsEnd>(d, nullptr); }

void defPartitionName(defrData* d, const char* name) {
  if (partitionCallback(d)) d->partition.setName(name);
}

void defPartitionTurnOff(defrData* d, int setup, int hold) {
  if (!partitionCallback(d)) return;
  // addTurnOff takes strings, so each character becomes a one-character string. Setup 'R' with no
  // hold gives "R" and " ", a blank and not an empty string. Both arrays live only until this
  // function returns.
  const char setupText[2] = {static_cast<char>(setup), '\0'};
  const char holdText[2] = {static_cast<char>(hold), '\0'};
  d->partition.addTurnOff(setupText, holdText);
}

void defPartitionPins(defrData* d, const char* component, const char* pin) {
  // Both names are kept in the parser data until the direction is handled, because the clock and
  // component pin actions take only a direction. They are stored without a callback test.
  d->partitionComponent = component;
  d->partitionPin = pin;
}

void defPartitionMinMax(defrData* d, char kind, double min, double max) {
  if (!partitionCallback(d)) return;
  if (kind == 'n')
    d->partition.setMin(min, max);
  else
    d->partition.setMax(min, max);
}

void defPartitionPin(defrData* d, const char* pin) {
  if (partitionCallback(d)) d->partition.addPin(pin);
}

void defPartitionClockPin(defrData* d, int direction) {
  // Runs ahead of the callback test so that the reading of the following tokens does not depend on
  // whether a callback is registered.
  defNameMode(d, 0);
  if (!partitionCallback(d)) return;
  // The pointers look into the strings set by defPartitionPins and stay valid only until its next
  // call changes them.
  const char* component = d->partitionComponent.c_str();
  const char* pin = d->partitionPin.c_str();
  if (direction == 'F')
    d->partition.setFromClockPin(component, pin);
  else
    d->partition.setToClockPin(component, pin);
}

void defPartitionCompPin(defrData* d, int direction) {
  if (!partitionCallback(d)) return;
  const char* component = d->partitionComponent.c_str();
  const char* pin = d->partitionPin.c_str();
  if (direction == 'F')
    d->partition.setFromCompPin(component, pin);
  else
    d->partition.setToCompPin(component, pin);
}

void defPartitionIOPin(defrData* d, int direction, const char* pin) {
  if (!partitionCallback(d)) return;
  // An IO pin has no component, so its name comes as an argument and the pair kept by
  // defPartitionPins is not used.
  if (direction == 'F')
    d->partition.setFromIOPin(pin);
  else
    d->partition.setToIOPin(pin);
}

void defPartitionRange(defrData* d, char riseFall, char minMax, double left, double right) {
  if (!partitionCallback(d)) return;
  defiPartition& p = d->partition;
  // The same choice as in pickValue, written out because these setters take two values: 'f' and
  // 'x' with 1.0 and 2.5 calls addFallMaxRange(1.0, 2.5).
  if (riseFall == 'r')
    minMax == 'n' ? p.addRiseMinRange(left, right) : p.addRiseMaxRange(left, right);
  else
    minMax == 'n' ? p.addFallMinRange(left, right) : p.addFallMaxRange(left, right);
}

void defPartitionValue(defrData* d, char riseFall, char minMax, double value) {
  if (!partitionCallback(d)) return;
  using Setter = void (defiPartition::*)(double);
  pickValue<defiPartition, Setter>(d->partition, riseFall, minMax, &defiPartition::addRiseMin,
                                   &defiPartition::addRiseMax, &defiPartition::addFallMin,
                                   &defiPartition::addFallMax, value);
}

int defPartitionsExt(defrData* d) { return defCallback<defrSlotPartitionsExt>(d, defExtensionText(d)); }

// Must come after all the fields of the partition, as the callback sees the object as it stands at
// this moment.
int defPartitionEnd(defrData* d) { return defCallback<defrSlotPartition>(d, &d->partition); }

}  // namespace LefDefParser
