// Data object of a macro's PIN statements, with the antenna values of its
// gate-oxide models and the PORT geometry lists it owns.
#pragma once

#include <cstdio>

#include "lefiBuffers.hpp"
#include "lefiGeometries.hpp"

namespace LefDefParser {

// Antenna values, each with an optional layer name (copied as given, or null).
class lefiAntennaValueList {
 public:
  // The argument is a number of slots, not of values: count() stays at 0 until add() is called.
  void init(int capacity);
  // A null layer is allowed and reads back as null from layer(). The new value and its layer share
  // one index, so the first add() after clear() fills index 0 again.
  void add(double value, const char* layer);
  // The layer buffers stay for the next values.
  void clear() { count_ = 0; }
  // The class declares no destructor, so the arrays are not given back by the list going out of
  // scope. The object that holds the list has to call this.
  void release();

  // The bound for value() and layer(). It drops to 0 on clear(), while the arrays may still hold
  // the numbers and layer texts of earlier use.
  int count() const { return count_; }
  // No range check: 0 <= index < count(). After clear() even index 0 is out of range, and before
  // anything is allocated it would go through a null pointer.
  double value(int index) const { return values_[index]; }
  // Null for a value that was added without a layer, so test the result before passing it to a %s
  // format.
  const char* layer(int index) const { return layers_[index].heldOrNull(); }

 private:
  // Entries in use, valid for both arrays. With three values added and then clear(), this is 0 and
  // capacity_ keeps its number.
  int count_ = 0;
  int capacity_ = 0;
  // Runs parallel to layers_: values_[i] and layers_[i] describe one entry, so both have to be
  // grown and filled together.
  double* values_ = nullptr;
  lefiTextField* layers_ = nullptr;  // not held: no layer
};

// The antenna values of one ANTENNAMODEL (OXIDE1 to OXIDE4) of a pin. Models
// exist only inside their pin.
class lefiPinAntennaModel {
 public:
  lefiPinAntennaModel();
  ~lefiPinAntennaModel();
  // The value lists hold raw pointers. A memberwise copy would share their arrays, and releasing
  // one model would leave the other with dangling pointers.
  lefiPinAntennaModel(const lefiPinAntennaModel&) = delete;
  lefiPinAntennaModel& operator=(const lefiPinAntennaModel&) = delete;

  void Init();
  // Drops the oxide and every value; the arrays stay.
  void clear();
  void Destroy();
  // 1 to 4 give OXIDE1 to OXIDE4; any other value no oxide.
  void setAntennaModel(int oxide);
  // The handed-out mark that lefiPin::antennaModel() works with. It says nothing about the antenna
  // values and is stored as given.
  void setAntennaReturnFlag(int flag) { returned_ = flag; }
  // The four add functions append to separate lists. Two gate areas and no cut ratio give
  // numAntennaGateArea() 2 and numAntennaMaxCutCar() 0, so an index of one list means nothing in
  // another.
  void addAntennaGateArea(double value, const char* layer) { gateArea_.add(value, layer); }
  void addAntennaMaxAreaCar(double value, const char* layer) { maxAreaCar_.add(value, layer); }
  void addAntennaMaxSideAreaCar(double value, const char* layer) { maxSideAreaCar_.add(value, layer); }
  void addAntennaMaxCutCar(double value, const char* layer) { maxCutCar_.add(value, layer); }

  // Null while the model holds no oxide.
  const char* antennaOxide() const { return oxide_; }
  int hasReturn() const { return returned_; }
  // Unchecked: 0 <= index < count.
  int hasAntennaGateArea() const { return gateArea_.count() ? 1 : 0; }
  int numAntennaGateArea() const { return gateArea_.count(); }
  // Use the same index in antennaGateAreaLayer() for the layer of this value.
  double antennaGateArea(int index) const { return gateArea_.value(index); }
  const char* antennaGateAreaLayer(int index) const { return gateArea_.layer(index); }
  int hasAntennaMaxAreaCar() const { return maxAreaCar_.count() ? 1 : 0; }
  // This list has its own length. Loop with this count, not with numAntennaGateArea().
  int numAntennaMaxAreaCar() const { return maxAreaCar_.count(); }
  double antennaMaxAreaCar(int index) const { return maxAreaCar_.value(index); }
  const char* antennaMaxAreaCarLayer(int index) const { return maxAreaCar_.layer(index); }
  int hasAntennaMaxSideAreaCar() const { return maxSideAreaCar_.count() ? 1 : 0; }
  int numAntennaMaxSideAreaCar() const { return maxSideAreaCar_.count(); }
  double antennaMaxSideAreaCar(int index) const { return maxSideAreaCar_.value(index); }
  const char* antennaMaxSideAreaCarLayer(int index) const { return maxSideAreaCar_.layer(index); }
  int hasAntennaMaxCutCar() const { return maxCutCar_.count() ? 1 : 0; }
  int numAntennaMaxCutCar() const { return maxCutCar_.count(); }
  double antennaMaxCutCar(int index) const { return maxCutCar_.value(index); }
  const char* antennaMaxCutCarLayer(int index) const { return maxCutCar_.layer(index); }

 private:
  // A plain pointer, not a text buffer of the model. Null is also the state "no oxide", so no
  // separate flag exists for it.
  const char* oxide_ = nullptr;
  int returned_ = 0;
  lefiAntennaValueList gateArea_;
  lefiAntennaValueList maxAreaCar_;
  lefiAntennaValueList maxSideAreaCar_;
  lefiAntennaValueList maxCutCar_;
};

// One object can serve pin after pin: setName() empties it, the setters fill it, and whatever is
// to be kept has to be read or taken before the next setName(). Optional values have either a
// has-flag, a held text field or a count, and that mark decides whether the value belongs to the
// current pin. Antenna values are split: the 5.3/5.4 kinds sit in the pin itself, the gate area
// and the ratio limits in the oxide models.
class lefiPin {
 public:
  lefiPin();
  ~lefiPin();
  // The pin owns its ports and keeps raw arrays for FOREIGN entries and antenna values. A
  // memberwise copy would give all of these two owners.
  lefiPin(const lefiPin&) = delete;
  lefiPin& operator=(const lefiPin&) = delete;

  void Init();
  // Empties the pin for the next PIN; USE reads "SIGNAL" again.
  void clear();
  void Destroy();

  // Starts a PIN statement: empties the pin and stores the name.
  void setName(const char* name);
  // Takes the geometry list over.
  void addPort(lefiGeometries* geometries);
  // Gives the last port up to the caller, who then owns it; null without ports.
  lefiGeometries* takePort();
  // orient -1: none.
  void addForeign(const char* name, int hasPoint, double x, double y, int orient);
  void setLEQ(const char* name);
  void setMustjoin(const char* name);
  void setDirection(const char* text);
  void setUse(const char* text);
  void setShape(const char* text);
  void setCurrentSource(const char* text);
  // High comes before low here and in the other paired setters. Both are doubles, so swapped
  // arguments compile without a warning.
  void setOutMargin(double high, double low);
  void setOutResistance(double high, double low);
  void setInMargin(double high, double low);
  // A value of 0 is legitimate for the single-number setters from here to setFallSlewLimit().
  // Readers need the has-flag to tell a given 0 from a missing statement.
  void setPower(double value);
  void setLeakage(double value);
  void setMaxload(double value);
  void setMaxdelay(double value);
  void setCapacitance(double value);
  void setResistance(double value);
  void setPulldownres(double value);
  void setTieoffr(double value);
  void setVHI(double value);
  void setVLO(double value);
  void setRiseVoltage(double value);
  void setFallVoltage(double value);
  void setRiseThresh(double value);
  void setFallThresh(double value);
  void setRiseSatcur(double value);
  void setFallSatcur(double value);
  void setRiseSlewLimit(double value);
  void setFallSlewLimit(double value);
  // IV_TABLES with its names in the order written: high, then low.
  void setTables(const char* high, const char* low);
  // This and the next three texts have no has-flag member. Their has-functions ask the text field
  // itself whether it holds something.
  void setTaperRule(const char* name);
  void setNetExpr(const char* text);
  void setSupplySensitivity(const char* name);
  void setGroundSensitivity(const char* name);
  // 5.3/5.4 antenna values; the layer name may be null.
  void addAntennaSize(double value, const char* layer);
  // Goes to a list of the pin, like the other 5.3/5.4 kinds. The current antenna model plays no
  // part, so no ANTENNAMODEL is needed first.
  void addAntennaMetalArea(double value, const char* layer);
  void addAntennaMetalLength(double value, const char* layer);
  void addAntennaPartialMetalArea(double value, const char* layer);
  void addAntennaPartialMetalSideArea(double value, const char* layer);
  void addAntennaPartialCutArea(double value, const char* layer);
  void addAntennaDiffArea(double value, const char* layer);
  // ANTENNAMODEL OXIDE1 to OXIDE4: makes the model of that oxide current and
  // empty; lower models not given yet are made empty with their oxide.
  void addAntennaModel(int oxide);
  // To the current model; without one, model OXIDE1 is made first.
  void addAntennaGateArea(double value, const char* layer);
  // The target depends on call order: values given after addAntennaModel(2) belong to OXIDE2 until
  // another model is made current.
  void addAntennaMaxAreaCar(double value, const char* layer);
  void addAntennaMaxSideAreaCar(double value, const char* layer);
  void addAntennaMaxCutCar(double value, const char* layer);

  const char* name() const { return name_.text(); }
  int hasLEQ() const { return hasLEQ_; }
  int hasDirection() const { return hasDirection_; }
  // Tells an explicit USE SIGNAL from a missing USE. use() reads "SIGNAL" in both cases.
  int hasUse() const { return hasUse_; }
  int hasShape() const { return hasShape_; }
  int hasMustjoin() const { return hasMustjoin_; }
  // One flag covers the high and the low value, as for the output resistance and the input margin.
  int hasOutMargin() const { return hasOutMargin_; }
  int hasOutResistance() const { return hasOutResistance_; }
  int hasInMargin() const { return hasInMargin_; }
  int hasPower() const { return hasPower_; }
  int hasLeakage() const { return hasLeakage_; }
  int hasMaxload() const { return hasMaxload_; }
  int hasMaxdelay() const { return hasMaxdelay_; }
  int hasCapacitance() const { return hasCapacitance_; }
  int hasResistance() const { return hasResistance_; }
  int hasPulldownres() const { return hasPulldownres_; }
  int hasTieoffr() const { return hasTieoffr_; }
  int hasVHI() const { return hasVHI_; }
  int hasVLO() const { return hasVLO_; }
  int hasRiseVoltage() const { return hasRiseVoltage_; }
  int hasFallVoltage() const { return hasFallVoltage_; }
  int hasRiseThresh() const { return hasRiseThresh_; }
  int hasFallThresh() const { return hasFallThresh_; }
  int hasRiseSatcur() const { return hasRiseSatcur_; }
  int hasFallSatcur() const { return hasFallSatcur_; }
  int hasCurrentSource() const { return hasCurrentSource_; }
  // Covers both table names, which setTables() takes in one call.
  int hasTables() const { return hasTables_; }
  int hasRiseSlewLimit() const { return hasRiseSlewLimit_; }
  int hasFallSlewLimit() const { return hasFallSlewLimit_; }
  // Texts, read when their has-flag is 1 (they keep a former pin's text
  // otherwise); use() reads "SIGNAL" when no USE was given.
  const char* LEQ() const { return leq_.text(); }
  const char* mustjoin() const { return mustjoin_.text(); }
  const char* direction() const { return direction_.text(); }
  const char* use() const { return use_.text(); }
  const char* shape() const { return shape_.text(); }
  const char* currentSource() const { return currentSource_.text(); }
  const char* tableHighName() const { return tableHigh_.text(); }
  const char* tableLowName() const { return tableLow_.text(); }
  // The numbers from here on carry no mark of their own. Check the matching has-function before
  // using one.
  double outMarginHigh() const { return outMarginHigh_; }
  double outMarginLow() const { return outMarginLow_; }
  double outResistanceHigh() const { return outResistanceHigh_; }
  double outResistanceLow() const { return outResistanceLow_; }
  double inMarginHigh() const { return inMarginHigh_; }
  double inMarginLow() const { return inMarginLow_; }
  double power() const { return power_; }
  double leakage() const { return leakage_; }
  double maxload() const { return maxload_; }
  double maxdelay() const { return maxdelay_; }
  double capacitance() const { return capacitance_; }
  double resistance() const { return resistance_; }
  double pulldownres() const { return pulldownres_; }
  double tieoffr() const { return tieoffr_; }
  double VHI() const { return vhi_; }
  double VLO() const { return vlo_; }
  double riseVoltage() const { return riseVoltage_; }
  double fallVoltage() const { return fallVoltage_; }
  double riseThresh() const { return riseThresh_; }
  double fallThresh() const { return fallThresh_; }
  double riseSatcur() const { return riseSatcur_; }
  double fallSatcur() const { return fallSatcur_; }
  double riseSlewLimit() const { return riseSlewLimit_; }
  double fallSlewLimit() const { return fallSlewLimit_; }
  // Null when not given.
  int hasTaperRule() const { return taperRule_.held(); }
  const char* taperRule() const { return taperRule_.heldOrNull(); }
  int hasNetExpr() const { return netExpr_.held(); }
  const char* netExpr() const { return netExpr_.heldOrNull(); }
  int hasSupplySensitivity() const { return supplySensitivity_.held(); }
  const char* supplySensitivity() const { return supplySensitivity_.heldOrNull(); }
  int hasGroundSensitivity() const { return groundSensitivity_.held(); }
  const char* groundSensitivity() const { return groundSensitivity_.heldOrNull(); }

  // Drops by one when takePort() gives a port away. With three ports, the port at index 2 leaves
  // and indexes 0 and 1 stay valid.
  int numPorts() const { return ports_.count(); }
  // The port is lent: the pin still owns it, so the caller must not release it. Use takePort() to
  // keep one beyond this pin.
  lefiGeometries* port(int index) const;  // checked, message 1350

  // FOREIGN entries, unchecked: 0 <= index < numForeigns().
  int hasForeign() const { return numForeigns_ > 0 ? 1 : 0; }
  int numForeigns() const { return numForeigns_; }
  const char* foreignName(int index) const { return foreignNames_[index]; }
  // Check this before foreignX() and foreignY(). A plain coordinate cannot show that the point was
  // left out.
  int hasForeignPoint(int index) const { return hasForeignPoint_[index]; }
  double foreignX(int index) const { return foreignX_[index]; }
  double foreignY(int index) const { return foreignY_[index]; }
  // The array holds 1 or -1, and -1 counts as true in C++. The comparison turns it into the usual
  // 1 or 0: a stored -1 gives 0, a stored 1 gives 1.
  int hasForeignOrient(int index) const { return hasForeignOrient_[index] != -1 ? 1 : 0; }
  // Meaningful only where hasForeignOrient(index) is 1. The same holds for the text form below.
  int foreignOrient(int index) const { return foreignOrient_[index]; }
  const char* foreignOrientStr(int index) const { return lefiOrientStr(foreignOrient_[index]); }

  // 5.3/5.4 antenna values, unchecked: 0 <= index < count.
  int hasAntennaSize() const { return antennaSize_.count() ? 1 : 0; }
  // Each of the seven 5.3/5.4 kinds has its own list and count. The index pairs a value with its
  // layer inside one kind, not across kinds.
  int numAntennaSize() const { return antennaSize_.count(); }
  double antennaSize(int index) const { return antennaSize_.value(index); }
  const char* antennaSizeLayer(int index) const { return antennaSize_.layer(index); }
  int hasAntennaMetalArea() const { return antennaMetalArea_.count() ? 1 : 0; }
  int numAntennaMetalArea() const { return antennaMetalArea_.count(); }
  double antennaMetalArea(int index) const { return antennaMetalArea_.value(index); }
  const char* antennaMetalAreaLayer(int index) const { return antennaMetalArea_.layer(index); }
  int hasAntennaMetalLength() const { return antennaMetalLength_.count() ? 1 : 0; }
  int numAntennaMetalLength() const { return antennaMetalLength_.count(); }
  double antennaMetalLength(int index) const { return antennaMetalLength_.value(index); }
  const char* antennaMetalLengthLayer(int index) const { return antennaMetalLength_.layer(index); }
  int hasAntennaPartialMetalArea() const { return antennaPartialMetalArea_.count() ? 1 : 0; }
  int numAntennaPartialMetalArea() const { return antennaPartialMetalArea_.count(); }
  double antennaPartialMetalArea(int index) const { return antennaPartialMetalArea_.value(index); }
  const char* antennaPartialMetalAreaLayer(int index) const { return antennaPartialMetalArea_.layer(index); }
  int hasAntennaPartialMetalSideArea() const { return antennaPartialMetalSideArea_.count() ? 1 : 0; }
  // Side area is counted apart from the partial metal area above, so the two counts can differ.
  int numAntennaPartialMetalSideArea() const { return antennaPartialMetalSideArea_.count(); }
  double antennaPartialMetalSideArea(int index) const { return antennaPartialMetalSideArea_.value(index); }
  const char* antennaPartialMetalSideAreaLayer(int index) const { return antennaPartialMetalSideArea_.layer(index); }
  int hasAntennaPartialCutArea() const { return antennaPartialCutArea_.count() ? 1 : 0; }
  int numAntennaPartialCutArea() const { return antennaPartialCutArea_.count(); }
  double antennaPartialCutArea(int index) const { return antennaPartialCutArea_.value(index); }
  const char* antennaPartialCutAreaLayer(int index) const { return antennaPartialCutArea_.layer(index); }
  int hasAntennaDiffArea() const { return antennaDiffArea_.count() ? 1 : 0; }
  int numAntennaDiffArea() const { return antennaDiffArea_.count(); }
  double antennaDiffArea(int index) const { return antennaDiffArea_.value(index); }
  const char* antennaDiffAreaLayer(int index) const { return antennaDiffArea_.layer(index); }

  // True as soon as one model exists, even an empty one made for a lower oxide. Ask the model's
  // own has-functions whether it carries values.
  int hasAntennaModel() const { return numAntennaModel_ > 0 ? 1 : 0; }
  // Counts the filled-in lower models too. If a pin names OXIDE3 first, OXIDE1 and OXIDE2 are made
  // empty and this gives 3.
  int numAntennaModel() const { return numAntennaModel_; }
  // The first model from index on (0 to 3) that has an oxide or was handed
  // out already; index 0 first clears the handed-out marks. Message 1351 and
  // null when there is none.
  lefiPinAntennaModel* antennaModel(int index);

  // The getters check the index, message 1352.
  LEFI_PROPERTY_MEMBERS(props_, setProperty, setNumProperty, numProperties, propNum)

  void print(FILE* f) const;

 private:
  // Returns a reference, so it cannot report that there is no model. It is not const because
  // OXIDE1 may have to be made first, which changes the pin.
  lefiPinAntennaModel& currentModel();

  lefiTextField name_;
  // The flags are separate from the values because the numbers have no reserved "not given" value.
  // A new flag has to be reset for the next pin as well, or it would announce a value of the
  // former one.
  char hasLEQ_ = 0;
  char hasDirection_ = 0;
  char hasUse_ = 0;
  char hasShape_ = 0;
  char hasMustjoin_ = 0;
  char hasOutMargin_ = 0;
  char hasOutResistance_ = 0;
  char hasInMargin_ = 0;
  char hasPower_ = 0;
  char hasLeakage_ = 0;
  char hasMaxload_ = 0;
  char hasMaxdelay_ = 0;
  char hasCapacitance_ = 0;
  char hasResistance_ = 0;
  char hasPulldownres_ = 0;
  char hasTieoffr_ = 0;
  char hasVHI_ = 0;
  char hasVLO_ = 0;
  char hasRiseVoltage_ = 0;
  char hasFallVoltage_ = 0;
  char hasRiseThresh_ = 0;
  char hasFallThresh_ = 0;
  char hasRiseSatcur_ = 0;
  char hasFallSatcur_ = 0;
  char hasCurrentSource_ = 0;
  char hasTables_ = 0;
  char hasRiseSlewLimit_ = 0;
  char hasFallSlewLimit_ = 0;

  // Entries in use in the six FOREIGN arrays below, while foreignsAllocated_ is their room. Index
  // i names one entry in all six, so they have to grow together.
  int numForeigns_ = 0;
  int foreignsAllocated_ = 0;
  int* hasForeignOrient_ = nullptr;  // 1 given, -1 not given
  // Zero or non-zero, unlike hasForeignOrient_, where -1 means not given. Do not test the two
  // arrays the same way.
  int* hasForeignPoint_ = nullptr;
  int* foreignOrient_ = nullptr;
  double* foreignX_ = nullptr;
  double* foreignY_ = nullptr;
  // An array of pointers. Freeing the array does not free the names it points to.
  char** foreignNames_ = nullptr;

  lefiTextField leq_;
  lefiTextField mustjoin_;
  double outMarginHigh_ = 0;
  double outMarginLow_ = 0;
  double outResistanceHigh_ = 0;
  double outResistanceLow_ = 0;
  double inMarginHigh_ = 0;
  double inMarginLow_ = 0;
  double power_ = 0;
  double leakage_ = 0;
  double maxload_ = 0;
  double maxdelay_ = 0;
  double capacitance_ = 0;
  double resistance_ = 0;
  double pulldownres_ = 0;
  double tieoffr_ = 0;
  double vhi_ = 0;
  double vlo_ = 0;
  double riseVoltage_ = 0;
  double fallVoltage_ = 0;
  double riseThresh_ = 0;
  double fallThresh_ = 0;
  double riseSatcur_ = 0;
  double fallSatcur_ = 0;
  // Declared low before high, the reverse of the argument order of setTables(). Go by the names,
  // not by the position.
  lefiTextField tableLow_;
  lefiTextField tableHigh_;
  double riseSlewLimit_ = 0;
  double fallSlewLimit_ = 0;

  // The four model slots are kept from pin to pin; only the first
  // numAntennaModel_ belong to the current pin.
  int numAntennaModel_ = 0;
  // Index into models_. It is 0 for a new pin as well, when no model exists, so numAntennaModel_
  // decides whether it refers to a model of this pin.
  int currentModel_ = 0;
  // Embedded in the pin, so a model's address holds as long as the pin object does. The content is
  // reused, and a kept pointer may show a later pin's values.
  lefiPinAntennaModel models_[4];

  // The seven lists from here to antennaDiffArea_ are independent of models_. They too have to be
  // emptied between pins and released at the end.
  lefiAntennaValueList antennaSize_;
  lefiAntennaValueList antennaMetalArea_;
  lefiAntennaValueList antennaMetalLength_;
  lefiAntennaValueList antennaPartialMetalArea_;
  lefiAntennaValueList antennaPartialMetalSideArea_;
  lefiAntennaValueList antennaPartialCutArea_;
  lefiAntennaValueList antennaDiffArea_;

  lefiTextField taperRule_;
  lefiTextField netExpr_;
  lefiTextField supplySensitivity_;
  lefiTextField groundSensitivity_;
  lefiTextField direction_;
  // Has a default, unlike the texts around it: it must read "SIGNAL" again for a pin without USE,
  // and hasUse_ stays 0 then.
  lefiTextField use_;
  lefiTextField shape_;
  lefiTextField currentSource_;
  lefiPropertyList props_;
  // Owns the geometry lists handed to addPort(). One given up by takePort() leaves this list,
  // which keeps it from being released twice.
  lefiOwnedList<lefiGeometries> ports_;
};

}  // namespace LefDefParser
