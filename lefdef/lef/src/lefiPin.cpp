/*
 * Stores one LEF macro pin: its names, electrical values, ports, foreign references and antenna
 * data. setName starts a pin by clearing what the object held, after which setters store values
 * and raise flags. Plain antenna values go into lists on the pin, while gate areas and the maximum
 * ratios go to the current one of four oxide models, chosen by addAntennaModel. Readers fetch
 * ports by index and walk the models with antennaModel.
 */
#include "lefiPin.hpp"

#include <initializer_list>

#include "lefMessages.hpp"
#include "lefiStorage.hpp"

namespace LefDefParser {

namespace {

// Models keep a pointer into this table and do not copy the name, so nothing has to be freed when
// a model is cleared.
const char* const kOxideNames[] = {"OXIDE1", "OXIDE2", "OXIDE3", "OXIDE4"};

// The flag marks the value as given, so a pin with an explicit 0 differs from one without the
// statement.
void setValue(double& field, char& flag, double value) {
  field = value;
  flag = 1;
}

}  // namespace

// Sets up two arrays side by side: entry i of layers_ is the layer text that goes with values_[i].
void lefiAntennaValueList::init(int capacity) {
  count_ = 0;
  lefiAllocateColumns(capacity_, capacity, values_, layers_);
}

// The layer may be null for a value that applies without one.
void lefiAntennaValueList::add(double value, const char* layer) {
  lefiReserveRow(count_, capacity_, values_, layers_);
  values_[count_] = value;
  if (layer) {
    layers_[count_].set(layer);
  } else {
    // The slot may still hold the layer of an earlier value. Without the reset, a value added with
    // no layer after a reuse would seem to belong to the old layer.
    layers_[count_].reset();
  }
  count_ += 1;
}

// The loop needs capacity_ and layers_, so it comes before the arrays are given up.
void lefiAntennaValueList::release() {
  // Slots past the count keep the buffers of earlier values.
  for (int i = 0; i < capacity_; ++i) layers_[i].release();
  count_ = 0;
  lefiFreeColumns(capacity_, values_, layers_);
}

lefiPinAntennaModel::lefiPinAntennaModel() { Init(); }

lefiPinAntennaModel::~lefiPinAntennaModel() { Destroy(); }

void lefiPinAntennaModel::Init() {
  oxide_ = nullptr;
  returned_ = 0;
  for (lefiAntennaValueList* list : {&gateArea_, &maxAreaCar_, &maxSideAreaCar_, &maxCutCar_}) list->init(1);
}

// Keeps the list storage and leaves returned_ alone, so callers that want a fresh model also call
// setAntennaReturnFlag(0), as lefiPin::clear and addAntennaModel do.
void lefiPinAntennaModel::clear() {
  oxide_ = nullptr;
  for (lefiAntennaValueList* list : {&gateArea_, &maxAreaCar_, &maxSideAreaCar_, &maxCutCar_}) list->clear();
}

void lefiPinAntennaModel::Destroy() {
  oxide_ = nullptr;
  for (lefiAntennaValueList* list : {&gateArea_, &maxAreaCar_, &maxSideAreaCar_, &maxCutCar_}) list->release();
}

// Oxide numbers start at 1 and the table at 0, so 2 selects entry 1, "OXIDE2". A number outside 1
// to 4 leaves the model without a name, which marks it as unused.
void lefiPinAntennaModel::setAntennaModel(int oxide) {
  oxide_ = oxide >= 1 && oxide <= 4 ? kOxideNames[oxide - 1] : nullptr;
}

lefiPin::lefiPin() { Init(); }

lefiPin::~lefiPin() { Destroy(); }

// The closing clear stores a default in use_ and empties the lists, so all of them must be set up
// before it, and numForeigns_ must already be 0.
void lefiPin::Init() {
  for (lefiTextField* text : {&name_, &leq_, &mustjoin_, &tableLow_, &tableHigh_}) text->init(16);
  for (lefiTextField* text : {&taperRule_, &netExpr_, &supplySensitivity_, &groundSensitivity_, &direction_, &use_,
                              &shape_, &currentSource_}) {
    text->init(0);
  }
  ports_.init(2);
  props_.init(0, 1, lefMsgMacroPropIndex);
  numForeigns_ = 0;
  lefiAllocateColumns(foreignsAllocated_, 0, hasForeignOrient_, hasForeignPoint_, foreignOrient_, foreignX_, foreignY_,
                      foreignNames_);
  for (lefiAntennaValueList* list : {&antennaSize_, &antennaMetalArea_, &antennaMetalLength_, &antennaPartialMetalArea_,
                                     &antennaPartialMetalSideArea_, &antennaPartialCutArea_, &antennaDiffArea_}) {
    list->init(1);
  }
  // The model slots are members: their constructors have set them up.
  numAntennaModel_ = currentModel_ = 0;
  clear();
}

// Prepares the pin for reuse and keeps its storage. Texts and numbers with a flag, such as the
// direction or the power, keep their old content, since the lowered flag already marks them as not
// given.
void lefiPin::clear() {
  ports_.clear();
  for (char* flag :
       {&hasLEQ_,           &hasDirection_,   &hasUse_,           &hasShape_,        &hasMustjoin_,   &hasOutMargin_,
        &hasOutResistance_, &hasInMargin_,    &hasPower_,         &hasLeakage_,      &hasMaxload_,    &hasMaxdelay_,
        &hasCapacitance_,   &hasResistance_,  &hasPulldownres_,   &hasTieoffr_,      &hasVHI_,        &hasVLO_,
        &hasRiseVoltage_,   &hasFallVoltage_, &hasRiseThresh_,    &hasFallThresh_,   &hasRiseSatcur_, &hasFallSatcur_,
        &hasCurrentSource_, &hasTables_,      &hasRiseSlewLimit_, &hasFallSlewLimit_}) {
    *flag = 0;
  }
  // SIGNAL is the use of a pin that states none. hasUse_ stays 0, so the default can be told from
  // a use that was given.
  use_.set("SIGNAL");
  lefiFreeTexts(foreignNames_, numForeigns_);
  numForeigns_ = 0;
  for (lefiAntennaValueList* list : {&antennaSize_, &antennaMetalArea_, &antennaMetalLength_, &antennaPartialMetalArea_,
                                     &antennaPartialMetalSideArea_, &antennaPartialCutArea_, &antennaDiffArea_}) {
    list->clear();
  }
  for (lefiPinAntennaModel& model : models_) {
    model.clear();
    model.setAntennaReturnFlag(0);
  }
  numAntennaModel_ = currentModel_ = 0;
  props_.clear();
  // These four texts have no flag of their own, so their content has to go; otherwise the next pin
  // would inherit them.
  for (lefiTextField* text : {&taperRule_, &netExpr_, &supplySensitivity_, &groundSensitivity_}) text->reset();
}

// clear has to run first: it writes to use_ and the lists and frees the foreign names, all of
// which needs the storage released below.
void lefiPin::Destroy() {
  clear();
  ports_.release();
  props_.release();
  lefiFreeColumns(foreignsAllocated_, hasForeignOrient_, hasForeignPoint_, foreignOrient_, foreignX_, foreignY_,
                  foreignNames_);
  for (lefiAntennaValueList* list : {&antennaSize_, &antennaMetalArea_, &antennaMetalLength_, &antennaPartialMetalArea_,
                                     &antennaPartialMetalSideArea_, &antennaPartialCutArea_, &antennaDiffArea_}) {
    list->release();
  }
  // The destructor of each model calls Destroy again once the pin's own destructor has finished,
  // so releasing a model twice has to stay possible.
  for (lefiPinAntennaModel& model : models_) model.Destroy();
  for (lefiTextField* text : {&name_, &leq_, &mustjoin_, &tableLow_, &tableHigh_, &taperRule_, &netExpr_,
                              &supplySensitivity_, &groundSensitivity_, &direction_, &use_, &shape_, &currentSource_}) {
    text->release();
  }
}

// Must come before the other setters of a pin, because it discards everything set so far.
void lefiPin::setName(const char* name) {
  clear();
  name_.setCase(name);
}

void lefiPin::addPort(lefiGeometries* geometries) { ports_.add(geometries); }

lefiGeometries* lefiPin::takePort() { return ports_.takeLast(); }

// Appends one row over the six foreign arrays, which grow together in a single reserve call. An
// orient of -1 means that none was given.
void lefiPin::addForeign(const char* name, int hasPoint, double x, double y, int orient) {
  lefiReserveRowFirst(16, numForeigns_, foreignsAllocated_, hasForeignOrient_, hasForeignPoint_, foreignOrient_,
                      foreignX_, foreignY_, foreignNames_);
  int i = numForeigns_++;
  hasForeignOrient_[i] = orient == -1 ? -1 : 1;
  hasForeignPoint_[i] = hasPoint;
  foreignOrient_[i] = orient;
  foreignX_[i] = x;
  foreignY_[i] = y;
  foreignNames_[i] = lefiNewText(name, 1);
}

void lefiPin::setLEQ(const char* name) {
  leq_.setCase(name);
  hasLEQ_ = 1;
}

void lefiPin::setMustjoin(const char* name) {
  mustjoin_.setCase(name);
  hasMustjoin_ = 1;
}

void lefiPin::setDirection(const char* text) {
  direction_.setCase(text);
  hasDirection_ = 1;
}

void lefiPin::setUse(const char* text) {
  use_.setCase(text);
  hasUse_ = 1;
}

void lefiPin::setShape(const char* text) {
  shape_.setCase(text);
  hasShape_ = 1;
}

void lefiPin::setCurrentSource(const char* text) {
  currentSource_.setCase(text);
  hasCurrentSource_ = 1;
}

void lefiPin::setOutMargin(double high, double low) {
  outMarginHigh_ = high;
  outMarginLow_ = low;
  hasOutMargin_ = 1;
}

void lefiPin::setOutResistance(double high, double low) {
  outResistanceHigh_ = high;
  outResistanceLow_ = low;
  hasOutResistance_ = 1;
}

void lefiPin::setInMargin(double high, double low) {
  inMarginHigh_ = high;
  inMarginLow_ = low;
  hasInMargin_ = 1;
}

void lefiPin::setPower(double value) { setValue(power_, hasPower_, value); }
void lefiPin::setLeakage(double value) { setValue(leakage_, hasLeakage_, value); }
void lefiPin::setMaxload(double value) { setValue(maxload_, hasMaxload_, value); }
void lefiPin::setMaxdelay(double value) { setValue(maxdelay_, hasMaxdelay_, value); }
void lefiPin::setCapacitance(double value) { setValue(capacitance_, hasCapacitance_, value); }
void lefiPin::setResistance(double value) { setValue(resistance_, hasResistance_, value); }
void lefiPin::setPulldownres(double value) { setValue(pulldownres_, hasPulldownres_, value); }
void lefiPin::setTieoffr(double value) { setValue(tieoffr_, hasTieoffr_, value); }
void lefiPin::setVHI(double value) { setValue(vhi_, hasVHI_, value); }
void lefiPin::setVLO(double value) { setValue(vlo_, hasVLO_, value); }
void lefiPin::setRiseVoltage(double value) { setValue(riseVoltage_, hasRiseVoltage_, value); }
void lefiPin::setFallVoltage(double value) { setValue(fallVoltage_, hasFallVoltage_, value); }
void lefiPin::setRiseThresh(double value) { setValue(riseThresh_, hasRiseThresh_, value); }
void lefiPin::setFallThresh(double value) { setValue(fallThresh_, hasFallThresh_, value); }
void lefiPin::setRiseSatcur(double value) { setValue(riseSatcur_, hasRiseSatcur_, value); }
void lefiPin::setFallSatcur(double value) { setValue(fallSatcur_, hasFallSatcur_, value); }
void lefiPin::setRiseSlewLimit(double value) { setValue(riseSlewLimit_, hasRiseSlewLimit_, value); }
void lefiPin::setFallSlewLimit(double value) { setValue(fallSlewLimit_, hasFallSlewLimit_, value); }

void lefiPin::setTables(const char* high, const char* low) {
  tableHigh_.setCase(high);
  tableLow_.setCase(low);
  hasTables_ = 1;
}

// The taper rule and the three texts after it are stored without raising a flag, which is why
// clear resets them explicitly.
void lefiPin::setTaperRule(const char* name) { taperRule_.set(name); }

void lefiPin::setNetExpr(const char* text) { netExpr_.set(text); }

void lefiPin::setSupplySensitivity(const char* name) { supplySensitivity_.set(name); }

void lefiPin::setGroundSensitivity(const char* name) { groundSensitivity_.set(name); }

// This and the six functions after it append to lists of the pin itself, so the chosen oxide model
// has no effect on them.
void lefiPin::addAntennaSize(double value, const char* layer) { antennaSize_.add(value, layer); }

void lefiPin::addAntennaMetalArea(double value, const char* layer) { antennaMetalArea_.add(value, layer); }

void lefiPin::addAntennaMetalLength(double value, const char* layer) { antennaMetalLength_.add(value, layer); }

void lefiPin::addAntennaPartialMetalArea(double value, const char* layer) {
  antennaPartialMetalArea_.add(value, layer);
}

void lefiPin::addAntennaPartialMetalSideArea(double value, const char* layer) {
  antennaPartialMetalSideArea_.add(value, layer);
}

void lefiPin::addAntennaPartialCutArea(double value, const char* layer) { antennaPartialCutArea_.add(value, layer); }

void lefiPin::addAntennaDiffArea(double value, const char* layer) { antennaDiffArea_.add(value, layer); }

// Selects the model that later gate area and ratio calls fill. On a new pin, oxide 3 names slots 0
// and 1 OXIDE1 and OXIDE2 without values, makes slot 2 current and sets the count to 3. Choosing
// oxide 1 afterwards makes slot 0 current and leaves the count at 3. A rejected number leaves the
// current model as it was.
void lefiPin::addAntennaModel(int oxide) {
  // Only OXIDE1 to OXIDE4 exist; another number would address no model.
  if (oxide < 1 || oxide > 4) return;
  // Names the skipped lower slots so that the used models have no gaps. Slots that already have a
  // name keep their values.
  for (int m = 0; m < oxide - 1; ++m) {
    if (!models_[m].antennaOxide()) models_[m].setAntennaModel(m + 1);
  }
  currentModel_ = oxide - 1;
  lefiPinAntennaModel& model = models_[currentModel_];
  // Choosing an oxide again starts it afresh, so the values added to it before are dropped.
  model.clear();
  model.setAntennaReturnFlag(0);
  model.setAntennaModel(oxide);
  if (oxide > numAntennaModel_) numAntennaModel_ = oxide;
}

// A value that arrives before any model was chosen goes to OXIDE1, which is created here. At most
// the first such call creates it, as numAntennaModel_ is then 1.
lefiPinAntennaModel& lefiPin::currentModel() {
  if (numAntennaModel_ == 0) addAntennaModel(1);
  return models_[currentModel_];
}

void lefiPin::addAntennaGateArea(double value, const char* layer) { currentModel().addAntennaGateArea(value, layer); }

void lefiPin::addAntennaMaxAreaCar(double value, const char* layer) {
  currentModel().addAntennaMaxAreaCar(value, layer);
}

void lefiPin::addAntennaMaxSideAreaCar(double value, const char* layer) {
  currentModel().addAntennaMaxSideAreaCar(value, layer);
}

void lefiPin::addAntennaMaxCutCar(double value, const char* layer) { currentModel().addAntennaMaxCutCar(value, layer); }

// Returns the first used model at or after index and marks it as returned. With two models,
// indexes 0 and 1 give OXIDE1 and OXIDE2, while 2 finds no used slot, reports an error and returns
// null. A pin without models ends in the same error, so a caller should check the number of models
// first.
lefiPinAntennaModel* lefiPin::antennaModel(int index) {
  // Without models, or outside the four slots, there is nothing to walk.
  if (numAntennaModel_ > 0 && index >= 0 && index < 4) {
    // Index 0 starts a new walk, so the marks of the previous one are removed.
    if (index == 0) {
      for (lefiPinAntennaModel& model : models_) model.setAntennaReturnFlag(0);
    }
    for (int m = index; m < 4; ++m) {
      if (models_[m].antennaOxide() || models_[m].hasReturn()) {
        models_[m].setAntennaReturnFlag(1);
        return &models_[m];
      }
    }
  }
  lefiError(0, lefMsgPinAntennaModel.number, lefMsgPinAntennaModel.text);
  return nullptr;
}

// The pin keeps the geometries, so the pointer is only good until the pin is cleared; takePort is
// the call for taking a port over. A bad index gives null.
lefiGeometries* lefiPin::port(int index) const {
  return lefiIndexOk(lefMsgPinPortIndex, index, ports_.count()) ? ports_.at(index) : nullptr;
}

// Prints the name and the ports, numbered from 0. Electrical values, foreign references and
// antenna data are not printed.
void lefiPin::print(FILE* f) const {
  std::fprintf(f, "  Pin %s\n", name());
  for (int i = 0; i < ports_.count(); ++i) {
    std::fprintf(f, "    Port %d ", i);
    ports_.at(i)->print(f);
  }
}

}  // namespace LefDefParser
