// Data object of one FROMPIN group of a macro's TIMING statement.
#pragma once

#include <array>

#include "lefiBuffers.hpp"

namespace LefDefParser {

// Collects the timing data of one group of from-pins and gives it back through plain getters.
// Order matters for the intrinsic and slew values: addRiseFall() first chooses the rise or fall
// side, and the variable and slew calls after it go to that side. The setRise and setFall methods
// name their side themselves. Lists have counts and the other groups have flags, which must be
// checked before the values are used. The object can be emptied with clear() and filled again for
// the next group.
class lefiTiming {
 public:
  lefiTiming();
  ~lefiTiming();
  // The pin lists store pointers to copied names. A memberwise copy would make two objects refer
  // to the same names.
  lefiTiming(const lefiTiming&) = delete;
  lefiTiming& operator=(const lefiTiming&) = delete;

  void Init();
  void clear();
  void Destroy();

  // Every name and text is copied: the grammar's token texts do not outlive
  // the next tokens.
  void addFromPin(const char* name);
  void addToPin(const char* name);
  // A word beginning with r or R sets the rise intrinsic values and directs
  // the values that follow to the rise side; any other word the fall side.
  void addRiseFall(const char* riseOrFall, double one, double two);
  // Completes the intrinsic values of the side chosen last. After addRiseFall("RISE", 1, 2) and
  // this call with 3 and 4, riseIntrinsicOne() to riseIntrinsicFour() read 1, 2, 3, 4.
  void addRiseFallVariable(double three, double four);
  // Has no side argument, so addRiseFall() must have chosen the side before. The four numbers are
  // the first part of the seven slew values.
  void addRiseFallSlew(double one, double two, double three, double four);
  // Supplies slew values five to seven of the chosen side. They have a flag of their own because a
  // slew may be given with four numbers only.
  void addRiseFallSlew2(double five, double six, double seven);
  // The side is part of the name here and in the setters down to setFallTo(), so the last
  // addRiseFall() word does not matter.
  void setRiseRS(double one, double two);
  void setFallRS(double one, double two);
  void setRiseCS(double one, double two);
  void setFallCS(double one, double two);
  void setRiseAtt1(double one, double two);
  void setFallAtt1(double one, double two);
  void setRiseTo(double one, double two);
  void setFallTo(double one, double two);
  // The unateness of the whole group. DELAY and TRANSITIONTIME carry their own words, read by
  // delayUnateness() and transitionUnateness().
  void addUnateness(const char* text);
  void setStable(double setup, double hold, const char* riseOrFall);
  // The rise/fall word is kept as text and does not switch the side for intrinsic and slew values.
  // There is room for one DELAY, so a second call does not build a list.
  void addDelay(const char* riseOrFall, const char* unateness, double one, double two, double three);
  void addTransition(const char* riseOrFall, const char* unateness, double one, double two, double three);
  void addSDF1Pin(const char* trigger, double one, double two, double three);
  void addSDF2Pins(const char* trigger, const char* fromTrigger, const char* toTrigger, double one, double two,
                   double three);
  void setSDFcondStart(const char* condition);
  void setSDFcondEnd(const char* condition);
  void setSDFcond(const char* condition);
  void addTableAxisNumber(double value);
  // One call is one entry of three numbers, so numOfTableEntries() counts triples: two calls give
  // 2, not 6.
  void addTableEntry(double one, double two, double three);

  // Decided by the from-pins alone. Values stored without a from-pin still leave this at 0.
  int hasData() const { return fromPins_.count ? 1 : 0; }
  // Lists, unchecked: 0 <= index < count.
  int numFromPins() const { return fromPins_.count; }
  const char* fromPin(int index) const { return fromPins_.values[index]; }
  int numToPins() const { return toPins_.count; }
  const char* toPin(int index) const { return toPins_.values[index]; }
  int numOfAxisNumbers() const { return axisNumbers_.count; }
  // The object's own array, not a copy, with numOfAxisNumbers() as its length. The caller must not
  // free it, and writing through it changes the stored numbers.
  double* axisNumbers() const { return axisNumbers_.values; }
  int numOfTableEntries() const { return tableEntries_.count; }
  void tableEntry(int index, double* one, double* two, double* three) const;

  int hasDelay() const { return delay_.given; }
  const char* delayRiseOrFall() const { return delay_.riseOrFall.text(); }
  const char* delayUnateness() const { return delay_.unateness.text(); }
  double delayTableOne() const { return delay_.table[0]; }
  double delayTableTwo() const { return delay_.table[1]; }
  double delayTableThree() const { return delay_.table[2]; }
  int hasTransition() const { return transition_.given; }
  const char* transitionRiseOrFall() const { return transition_.riseOrFall.text(); }
  const char* transitionUnateness() const { return transition_.unateness.text(); }
  double transitionTableOne() const { return transition_.table[0]; }
  double transitionTableTwo() const { return transition_.table[1]; }
  double transitionTableThree() const { return transition_.table[2]; }
  // Covers the intrinsic group as a whole. No flag tells whether values three and four were given.
  int hasRiseIntrinsic() const { return rise_.hasIntrinsic; }
  double riseIntrinsicOne() const { return rise_.intrinsic[0]; }
  double riseIntrinsicTwo() const { return rise_.intrinsic[1]; }
  double riseIntrinsicThree() const { return rise_.intrinsic[2]; }
  double riseIntrinsicFour() const { return rise_.intrinsic[3]; }
  int hasFallIntrinsic() const { return fall_.hasIntrinsic; }
  double fallIntrinsicOne() const { return fall_.intrinsic[0]; }
  double fallIntrinsicTwo() const { return fall_.intrinsic[1]; }
  double fallIntrinsicThree() const { return fall_.intrinsic[2]; }
  double fallIntrinsicFour() const { return fall_.intrinsic[3]; }
  int hasRiseSlew() const { return rise_.hasSlew; }
  int hasRiseSlew2() const { return rise_.hasSlew2; }
  double riseSlewOne() const { return rise_.slew[0]; }
  double riseSlewTwo() const { return rise_.slew[1]; }
  double riseSlewThree() const { return rise_.slew[2]; }
  double riseSlewFour() const { return rise_.slew[3]; }
  // Values five to seven belong to hasRiseSlew2(); hasRiseSlew() speaks for the first four.
  double riseSlewFive() const { return rise_.slew[4]; }
  double riseSlewSix() const { return rise_.slew[5]; }
  double riseSlewSeven() const { return rise_.slew[6]; }
  int hasFallSlew() const { return fall_.hasSlew; }
  int hasFallSlew2() const { return fall_.hasSlew2; }
  double fallSlewOne() const { return fall_.slew[0]; }
  double fallSlewTwo() const { return fall_.slew[1]; }
  double fallSlewThree() const { return fall_.slew[2]; }
  double fallSlewFour() const { return fall_.slew[3]; }
  double fallSlewFive() const { return fall_.slew[4]; }
  double fallSlewSix() const { return fall_.slew[5]; }
  double fallSlewSeven() const { return fall_.slew[6]; }
  int hasRiseRS() const { return rise_.rs.given; }
  double riseRSOne() const { return rise_.rs.one; }
  double riseRSTwo() const { return rise_.rs.two; }
  int hasRiseCS() const { return rise_.cs.given; }
  double riseCSOne() const { return rise_.cs.one; }
  double riseCSTwo() const { return rise_.cs.two; }
  int hasFallRS() const { return fall_.rs.given; }
  double fallRSOne() const { return fall_.rs.one; }
  double fallRSTwo() const { return fall_.rs.two; }
  int hasFallCS() const { return fall_.cs.given; }
  double fallCSOne() const { return fall_.cs.one; }
  double fallCSTwo() const { return fall_.cs.two; }
  int hasUnateness() const { return hasUnateness_; }
  const char* unateness() const { return unateness_.text(); }
  int hasRiseAtt1() const { return rise_.att1.given; }
  double riseAtt1One() const { return rise_.att1.one; }
  double riseAtt1Two() const { return rise_.att1.two; }
  int hasFallAtt1() const { return fall_.att1.given; }
  double fallAtt1One() const { return fall_.att1.one; }
  double fallAtt1Two() const { return fall_.att1.two; }
  int hasRiseTo() const { return rise_.to.given; }
  double riseToOne() const { return rise_.to.one; }
  double riseToTwo() const { return rise_.to.two; }
  int hasFallTo() const { return fall_.to.given; }
  double fallToOne() const { return fall_.to.one; }
  double fallToTwo() const { return fall_.to.two; }
  int hasStableTiming() const { return hasStable_; }
  double stableSetup() const { return stableSetup_; }
  double stableHold() const { return stableHold_; }
  const char* stableRiseFall() const { return stableRiseFall_.text(); }
  // Both trigger forms share the trigger type and the three trigger values.
  int hasSDFonePinTrigger() const { return hasSDFonePin_; }
  // Check the two flags to learn which form was given. The trigger type and values read the same
  // through either form, and the from and to triggers belong to this one.
  int hasSDFtwoPinTrigger() const { return hasSDFtwoPin_; }
  const char* SDFonePinTriggerType() const { return triggerType_.text(); }
  const char* SDFtwoPinTriggerType() const { return triggerType_.text(); }
  const char* SDFfromTrigger() const { return fromTrigger_.text(); }
  const char* SDFtoTrigger() const { return toTrigger_.text(); }
  double SDFtriggerOne() const { return trigger_[0]; }
  double SDFtriggerTwo() const { return trigger_[1]; }
  double SDFtriggerThree() const { return trigger_[2]; }
  // The start, end and plain conditions are independent, with one flag and one text for each.
  int hasSDFcondStart() const { return hasCondStart_; }
  int hasSDFcondEnd() const { return hasCondEnd_; }
  int hasSDFcond() const { return hasCond_; }
  const char* SDFcondStart() const { return condStart_.text(); }
  const char* SDFcondEnd() const { return condEnd_.text(); }
  const char* SDFcond() const { return cond_.text(); }

 private:
  // Two numbers and their flag. The flag is needed because 0 is both the initial value and a
  // possible given one.
  struct Pair {
    int given = 0;
    double one = 0;
    double two = 0;
  };
  // The values of one of the RISE and FALL sides.
  struct Side {
    int hasIntrinsic = 0;
    int hasSlew = 0;
    int hasSlew2 = 0;
    // Slots 0 and 1 are values one and two from addRiseFall(), slots 2 and 3 are values three and
    // four from addRiseFallVariable().
    double intrinsic[4] = {};
    double slew[7] = {};
    Pair rs, cs, att1, to;
  };
  // DELAY or TRANSITIONTIME: the rise/fall word, the unateness and the table dimensions.
  struct TableGroup {
    int given = 0;
    lefiTextField riseOrFall;
    lefiTextField unateness;
    double table[3] = {};
  };
  // Takes the pair by reference, so one helper can fill any of the eight: rs, cs, att1 and to on
  // the rise and the fall side.
  static void setPair(Pair& pair, double one, double two);
  static void setGroup(TableGroup& group, const char* riseOrFall, const char* unateness, double one, double two,
                       double three);
  // Handles what both trigger forms have in common. The from and to triggers are not passed here
  // and remain the business of addSDF2Pins().
  void setTrigger(const char* trigger, double one, double two, double three);
  // Pointers to the text fields, so they can be handled in one loop. Twelve is the full number:
  // two in delay_, two in transition_ and the eight direct members. A new text field needs a place
  // here and a larger array size.
  std::array<lefiTextField*, 12> texts();
  // riseMode_ starts at 0, so on a new object values sent here before any addRiseFall() land on
  // the fall side.
  Side& side() { return riseMode_ ? rise_ : fall_; }

  // The members have no initial values. Set all three before an entry is stored.
  struct Entry {
    double one, two, three;
  };
  lefiVector<char*> fromPins_;
  lefiVector<char*> toPins_;
  lefiNumbers axisNumbers_;
  lefiVector<Entry> tableEntries_;

  // State between calls, not data of the group: it remembers the side chosen by the last
  // addRiseFall(), non-zero for rise.
  int riseMode_ = 0;
  Side rise_;
  Side fall_;
  TableGroup delay_;
  TableGroup transition_;
  int hasUnateness_ = 0;
  lefiTextField unateness_;
  int hasStable_ = 0;
  double stableSetup_ = 0;
  double stableHold_ = 0;
  lefiTextField stableRiseFall_;
  int hasSDFonePin_ = 0;
  int hasSDFtwoPin_ = 0;
  lefiTextField triggerType_;
  lefiTextField fromTrigger_;
  lefiTextField toTrigger_;
  // Shared by the one-pin and two-pin forms, so both cannot keep different values at once.
  double trigger_[3] = {};
  int hasCondStart_ = 0;
  int hasCondEnd_ = 0;
  int hasCond_ = 0;
  lefiTextField condStart_;
  lefiTextField condEnd_;
  lefiTextField cond_;
};

}  // namespace LefDefParser
