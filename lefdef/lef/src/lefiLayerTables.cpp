/*
 * Builds and stores the layer tables for antenna rules, spacing rules and AC/DC current densities.
 * Numbers gather in pending_ through addNumber, and a later lefiLayer call hands them to the
 * newest spacing table or density entry and empties the buffer, so that entry has to be added
 * before its numbers are handed over. Antenna values go to the current antenna model, which is
 * created on demand. Clearing a layer zeroes counts and moves piece-wise-linear tables to a spare
 * list for reuse, while destroying it releases the storage.
 */
#include "lefiLayerTables.hpp"

#include <algorithm>
#include <cstring>

#include "lefiLayer.hpp"
#include "lefiStorage.hpp"

namespace LefDefParser {

// Piece-wise-linear antenna tables.

lefiAntennaPWL::lefiAntennaPWL() { Init(); }

lefiAntennaPWL::~lefiAntennaPWL() { Destroy(); }

lefiAntennaPWL* lefiAntennaPWL::create() { return lefiMake<lefiAntennaPWL>(); }

// Frees the columns held so far before allocating new ones, so calling it again on a used table
// does not lose the old arrays. The members therefore have to be valid before the first call.
void lefiAntennaPWL::Init() {
  lefiFreeColumns(capacity_, diffusion_, ratio_);
  numPWL_ = 0;
  lefiAllocateColumns(capacity_, 2, diffusion_, ratio_);
}

// Drops the pairs but keeps both columns and capacity_, which is what makes a recycled table cheap
// to fill again.
void lefiAntennaPWL::clear() { numPWL_ = 0; }

void lefiAntennaPWL::Destroy() {
  lefiFreeColumns(capacity_, diffusion_, ratio_);
  numPWL_ = 0;
}

void lefiAntennaPWL::addAntennaPWL(double diffusion, double ratio) {
  lefiAppendPair(diffusion_, ratio_, numPWL_, capacity_, diffusion, ratio);
}

// An index outside 0 to numPWL_ - 1 gives 0.0, which looks the same as a stored zero, so callers
// need the count to tell them apart.
double lefiAntennaPWL::PWLdiffusion(int index) const { return index >= 0 && index < numPWL_ ? diffusion_[index] : 0.0; }

double lefiAntennaPWL::PWLratio(int index) const { return index >= 0 && index < numPWL_ ? ratio_[index] : 0.0; }

namespace {

// Takes the pointer by reference so that the owner's slot becomes null and a second call does
// nothing. Destroy runs explicitly because lefFree gets only the raw memory.
void releaseTable(lefiAntennaPWL*& table) {
  if (!table) return;
  table->Destroy();
  lefFree(table);
  table = nullptr;
}

}  // namespace

// Antenna models.

lefiAntennaModel::lefiAntennaModel() { Init(); }

lefiAntennaModel::~lefiAntennaModel() { Destroy(); }

// Clears the has flags but not the numbers behind them, so a number counts only while its flag is
// set. The table pointers are nulled without being freed, so a model that owns tables must release
// them or hand them on first, as Destroy and recycle do.
void lefiAntennaModel::Init() {
  hasAreaRatio_ = hasDiffAreaRatio_ = hasCumAreaRatio_ = hasCumDiffAreaRatio_ = 0;
  hasAreaFactor_ = hasAreaFactorDUO_ = hasSideAreaRatio_ = hasDiffSideAreaRatio_ = 0;
  hasCumSideAreaRatio_ = hasCumDiffSideAreaRatio_ = hasSideAreaFactor_ = hasSideAreaFactorDUO_ = 0;
  hasCumRoutingPlusCut_ = hasGatePlusDiff_ = hasAreaMinusDiff_ = 0;
  oxide_[0] = '\0';
  diffAreaRatioPWL_ = cumDiffAreaRatioPWL_ = diffSideAreaRatioPWL_ = cumDiffSideAreaRatioPWL_ = nullptr;
  areaDiffReducePWL_ = nullptr;
}

void lefiAntennaModel::Destroy() {
  releaseTable(diffAreaRatioPWL_);
  releaseTable(cumDiffAreaRatioPWL_);
  releaseTable(diffSideAreaRatioPWL_);
  releaseTable(cumDiffSideAreaRatioPWL_);
  releaseTable(areaDiffReducePWL_);
  Init();
}

// Moves the model's tables to the spare list instead of freeing them. Each table is emptied before
// it is appended, and the closing Init nulls the model's pointers, so a table is owned by either
// the model or the list but not by both.
void lefiAntennaModel::recycle(lefiVector<lefiAntennaPWL*>& spare) {
  for (lefiAntennaPWL* table :
       {diffAreaRatioPWL_, cumDiffAreaRatioPWL_, diffSideAreaRatioPWL_, cumDiffSideAreaRatioPWL_, areaDiffReducePWL_}) {
    if (!table) continue;
    table->clear();
    spare.append(table);
  }
  Init();
}

void lefiAntennaModel::setAntennaModel(int oxide) {
  // Numbers other than 2, 3 and 4 fall through to OXIDE1.
  const char* name = oxide == 2 ? "OXIDE2" : oxide == 3 ? "OXIDE3" : oxide == 4 ? "OXIDE4" : "OXIDE1";
  // Each name has six characters, so seven bytes include the terminating null.
  std::memcpy(oxide_, name, 7);
}

// The flag is stored next to the value so that a ratio given as 0 can be told from one that was
// not given. The other setters follow the same pattern.
void lefiAntennaModel::setAntennaAreaRatio(double value) {
  areaRatio_ = value;
  hasAreaRatio_ = 1;
}

void lefiAntennaModel::setAntennaCumAreaRatio(double value) {
  cumAreaRatio_ = value;
  hasCumAreaRatio_ = 1;
}

void lefiAntennaModel::setAntennaAreaFactor(double value) {
  areaFactor_ = value;
  hasAreaFactor_ = 1;
}

void lefiAntennaModel::setAntennaSideAreaRatio(double value) {
  sideAreaRatio_ = value;
  hasSideAreaRatio_ = 1;
}

void lefiAntennaModel::setAntennaCumSideAreaRatio(double value) {
  cumSideAreaRatio_ = value;
  hasCumSideAreaRatio_ = 1;
}

void lefiAntennaModel::setAntennaSideAreaFactor(double value) {
  sideAreaFactor_ = value;
  hasSideAreaFactor_ = 1;
}

// Handles only the four diffusion-based ratios, whose single value lives beside a table reachable
// through tableOf. Other kinds are ignored.
void lefiAntennaModel::setAntennaValue(lefiAntennaEnum kind, double value) {
  switch (kind) {
    case lefiAntennaDiffAreaRatioE:
      diffAreaRatio_ = value;
      hasDiffAreaRatio_ = 1;
      break;
    case lefiAntennaCumDiffAreaRatioE:
      cumDiffAreaRatio_ = value;
      hasCumDiffAreaRatio_ = 1;
      break;
    case lefiAntennaDiffSideAreaRatioE:
      diffSideAreaRatio_ = value;
      hasDiffSideAreaRatio_ = 1;
      break;
    case lefiAntennaCumDiffSideAreaRatioE:
      cumDiffSideAreaRatio_ = value;
      hasCumDiffSideAreaRatio_ = 1;
      break;
    default:
      break;
  }
}

// Only the two area factors carry this flag, so another kind changes nothing.
void lefiAntennaModel::setAntennaDUO(lefiAntennaEnum kind) {
  if (kind == lefiAntennaAreaFactorE) hasAreaFactorDUO_ = 1;
  if (kind == lefiAntennaSideAreaFactorE) hasSideAreaFactorDUO_ = 1;
}

// Returns the address of the slot rather than the table, so that setAntennaPWL can both release
// the old table and store the new one. A null result means the kind has no table, which differs
// from a slot that is merely empty.
lefiAntennaPWL** lefiAntennaModel::tableOf(lefiAntennaEnum kind) {
  switch (kind) {
    case lefiAntennaDiffAreaRatioE:
      return &diffAreaRatioPWL_;
    case lefiAntennaCumDiffAreaRatioE:
      return &cumDiffAreaRatioPWL_;
    case lefiAntennaDiffSideAreaRatioE:
      return &diffSideAreaRatioPWL_;
    case lefiAntennaCumDiffSideAreaRatioE:
      return &cumDiffSideAreaRatioPWL_;
    case lefiAntennaAreaDiffReducePwlE:
      return &areaDiffReducePWL_;
    default:
      return nullptr;
  }
}

// Takes ownership of the table in every case.
void lefiAntennaModel::setAntennaPWL(lefiAntennaEnum kind, lefiAntennaPWL* table) {
  lefiAntennaPWL** slot = tableOf(kind);
  if (!slot) {
    // No slot can hold this table, so it is freed here, and the caller must not use it afterwards.
    releaseTable(table);
    return;
  }
  // Passing the table already in the slot must not free it, or the slot would be left pointing at
  // released memory.
  if (*slot != table) releaseTable(*slot);
  *slot = table;
}

void lefiAntennaModel::setAntennaCumRoutingPlusCut() { hasCumRoutingPlusCut_ = 1; }

void lefiAntennaModel::setAntennaGatePlusDiff(double value) {
  gatePlusDiff_ = value;
  hasGatePlusDiff_ = 1;
}

void lefiAntennaModel::setAntennaAreaMinusDiff(double value) {
  areaMinusDiff_ = value;
  hasAreaMinusDiff_ = 1;
}

// PARALLELRUNLENGTH tables.

lefiParallel::lefiParallel() { Init(); }

lefiParallel::~lefiParallel() { Destroy(); }

void lefiParallel::Init() {
  lengths_ = {};
  widths_ = {};
  spacings_ = {};
}

// The arrays are released before Init assigns empty ones, and the object can be filled again
// afterwards.
void lefiParallel::Destroy() {
  lengths_.release();
  widths_.release();
  spacings_.release();
  Init();
}

// Zeroes the counts without releasing the arrays, so the next table can reuse their storage.
void lefiParallel::reset() { lengths_.count = widths_.count = spacings_.count = 0; }

// The number of lengths is the row size of the spacing grid. Changing it would shift the start of
// every stored row, so the widths and spacings are dropped, and lengths have to come before
// widths.
void lefiParallel::addParallelLength(int count, const double* lengths) {
  lengths_.assign(count, lengths);
  widths_.count = spacings_.count = 0;
}

// Opens a new row in spacings_, which is a flat grid with one row per width and one column per
// length.
void lefiParallel::addParallelWidth(double width) {
  widths_.append(width);
  // The new row starts as zeros, so a short row never reads stale spacings.
  int perRow = lengths_.count;
  // widths_ already includes the new width here. With 3 lengths and a second width, end is 6 and
  // the loop clears entries 3 to 5.
  int end = widths_.count * perRow;
  // The values are written by index rather than appended, so the room must exist before the loop.
  spacings_.reserve(end);
  for (int i = end - perRow; i < end; ++i) spacings_.values[i] = 0;
  spacings_.count = end;
}

// Fills the row of the latest width, and does nothing when no width has been added. Calling it
// again for the same width overwrites the row from its start.
void lefiParallel::addParallelWidthSpacing(int count, const double* spacings) {
  if (widths_.count == 0) return;
  int perRow = lengths_.count;
  int start = (widths_.count - 1) * perRow;
  // Surplus spacings are cut off so that they cannot run past the row. With 3 lengths and 2 widths
  // the row starts at 3; five values store only three, and two values leave entry 5 at zero.
  int n = std::min(count, perRow);
  for (int i = 0; i < n; ++i) spacings_.values[start + i] = spacings[i];
}

// INFLUENCE tables.

lefiInfluence::lefiInfluence() { Init(); }

lefiInfluence::~lefiInfluence() { Destroy(); }

void lefiInfluence::Init() {
  widths_ = {};
  withins_ = {};
  spacings_ = {};
}

void lefiInfluence::Destroy() {
  widths_.release();
  withins_.release();
  spacings_.release();
  Init();
}

void lefiInfluence::reset() { widths_.count = withins_.count = spacings_.count = 0; }

// The three arrays grow together, so one index addresses the width, within and spacing of the same
// row.
void lefiInfluence::addInfluence(double width, double within, double spacing) {
  widths_.append(width);
  withins_.append(within);
  spacings_.append(spacing);
}

// TWOWIDTHS tables.

lefiTwoWidths::lefiTwoWidths() { Init(); }

lefiTwoWidths::~lefiTwoWidths() { Destroy(); }

void lefiTwoWidths::Init() {
  widths_ = {};
  prls_ = {};
  hasPRL_ = {};
  counts_ = {};
  totals_ = {};
  spacings_ = {};
}

void lefiTwoWidths::Destroy() {
  widths_.release();
  prls_.release();
  hasPRL_.release();
  counts_.release();
  totals_.release();
  spacings_.release();
  Init();
}

void lefiTwoWidths::reset() {
  widths_.count = prls_.count = hasPRL_.count = counts_.count = totals_.count = spacings_.count = 0;
}

// Rows may differ in length, so spacings_ holds them end to end, and totals_ records where each
// one ends. Rows of 2 and 3 spacings give counts 2 and 5 - 2 = 3 with totals 2 and 5, so row i
// starts at totals_[i] - counts_[i].
void lefiTwoWidths::addTwoWidths(double width, double prl, int count, const double* spacings, int hasPRL) {
  // A negative count becomes an empty row, which keeps the totals from going backwards.
  count = std::max(count, 0);
  widths_.append(width);
  prls_.append(prl);
  hasPRL_.append(hasPRL);
  counts_.append(count);
  spacings_.reserve(spacings_.count + count);
  // Skipped for an empty row, so spacings may then be null.
  if (count > 0) std::memcpy(spacings_.values + spacings_.count, spacings, sizeof(double) * count);
  spacings_.count += count;
  // Appended after the count has grown, so the total includes this row.
  totals_.append(spacings_.count);
}

// SPACINGTABLE statements.

lefiSpacingTable::lefiSpacingTable() { Init(); }

lefiSpacingTable::~lefiSpacingTable() { Destroy(); }

void lefiSpacingTable::Init() {
  isInfluence_ = hasParallel_ = hasInfluence_ = hasTwoWidths_ = 0;
  parallel_.Init();
  influence_.Init();
  twoWidths_.Init();
}

void lefiSpacingTable::Destroy() {
  parallel_.Destroy();
  influence_.Destroy();
  twoWidths_.Destroy();
  Init();
}

// Clears the flags and empties all three parts while keeping their storage, so the table can be
// filled for another statement.
void lefiSpacingTable::reset() {
  isInfluence_ = hasParallel_ = hasInfluence_ = hasTwoWidths_ = 0;
  parallel_.reset();
  influence_.reset();
  twoWidths_.reset();
}

// The first parallel call since the flag was cleared empties the part and sets the flag. Later
// calls return the part as it stands, so rows accumulate.
lefiParallel& lefiSpacingTable::parallelTable() {
  if (!hasParallel_) {
    parallel_.reset();
    hasParallel_ = 1;
  }
  return parallel_;
}

void lefiSpacingTable::addParallelLength(int count, const double* lengths) {
  parallelTable().addParallelLength(count, lengths);
}

void lefiSpacingTable::addParallelWidth(double width) { parallelTable().addParallelWidth(width); }

void lefiSpacingTable::addParallelWidthSpacing(int count, const double* spacings) {
  parallelTable().addParallelWidthSpacing(count, spacings);
}

// Discards influence rows gathered so far. It is the only place that sets isInfluence_;
// addInfluence sets just hasInfluence_, so rows added without this call leave isInfluence_ at 0.
void lefiSpacingTable::setInfluence() {
  influence_.reset();
  hasInfluence_ = 1;
  isInfluence_ = 1;
}

void lefiSpacingTable::addInfluence(double width, double within, double spacing) {
  if (!hasInfluence_) {
    influence_.reset();
    hasInfluence_ = 1;
  }
  influence_.addInfluence(width, within, spacing);
}

void lefiSpacingTable::addTwoWidths(double width, double prl, int count, const double* spacings, int hasPRL) {
  if (!hasTwoWidths_) {
    twoWidths_.reset();
    hasTwoWidths_ = 1;
  }
  twoWidths_.addTwoWidths(width, prl, count, spacings, hasPRL);
}

// ORTHOGONAL tables.

lefiOrthogonal::lefiOrthogonal() { Init(); }

lefiOrthogonal::~lefiOrthogonal() { Destroy(); }

void lefiOrthogonal::Init() {
  withins_ = {};
  spacings_ = {};
}

void lefiOrthogonal::Destroy() {
  withins_.release();
  spacings_.release();
  Init();
}

void lefiOrthogonal::reset() { withins_.count = spacings_.count = 0; }

void lefiOrthogonal::addOrthogonal(double within, double spacing) {
  withins_.append(within);
  spacings_.append(spacing);
}

// The arrays grow in step in addOrthogonal, so the same index fits both getters. An index out of
// range gives 0.0.
double lefiOrthogonal::cutWithin(int index) const {
  return index >= 0 && index < withins_.count ? withins_.values[index] : 0.0;
}

double lefiOrthogonal::orthoSpacing(int index) const {
  return index >= 0 && index < spacings_.count ? spacings_.values[index] : 0.0;
}

// Current densities.

lefiLayerDensity::~lefiLayerDensity() { Destroy(); }

// Sets up the type string and empty arrays before calling reset, which relies on type_ being
// initialised.
void lefiLayerDensity::Init(const char* type) {
  type_.init(0);
  frequencies_ = {};
  widths_ = {};
  tableEntries_ = {};
  cutAreas_ = {};
  reset(type);
}

// Replaces the type and empties the entry but keeps its arrays, so a reused entry shows none of
// its former numbers.
void lefiLayerDensity::reset(const char* type) {
  type_.setCase(type);
  oneEntry_ = 0;
  frequencies_.count = widths_.count = tableEntries_.count = cutAreas_.count = 0;
}

void lefiLayerDensity::Destroy() {
  type_.release();
  frequencies_.release();
  widths_.release();
  tableEntries_.release();
  cutAreas_.release();
}

void lefiLayerDensity::setOneEntry(double value) { oneEntry_ = value; }

void lefiLayerDensity::addFrequency(int count, const double* values) { frequencies_.assign(count, values); }

void lefiLayerDensity::addWidth(int count, const double* values) { widths_.assign(count, values); }

void lefiLayerDensity::addTableEntry(int count, const double* values) { tableEntries_.assign(count, values); }

void lefiLayerDensity::addCutarea(int count, const double* values) { cutAreas_.assign(count, values); }

// The layer's pending numbers and the tables it builds from them.

void lefiLayer::addNumber(double value) { pending_.append(value); }

// The entry from next() may have served an earlier layer, since clearTables rewinds the list
// without emptying its entries. Hence the reset.
void lefiLayer::addSpacingTable() { spacingTables_.next()->reset(); }

lefiSpacingTable* lefiLayer::lastSpacingTable() { return spacingTables_.last(); }

// The buffer is emptied even when there is no spacing table, so the unused numbers cannot slip
// into the next statement.
void lefiLayer::addSpParallelLength() {
  if (lefiSpacingTable* table = lastSpacingTable()) table->addParallelLength(pending_.count, pending_.values);
  pending_.count = 0;
}

void lefiLayer::addSpParallelWidth(double width) {
  if (lefiSpacingTable* table = lastSpacingTable()) table->addParallelWidth(width);
}

void lefiLayer::addSpParallelWidthSpacing() {
  if (lefiSpacingTable* table = lastSpacingTable()) table->addParallelWidthSpacing(pending_.count, pending_.values);
  pending_.count = 0;
}

void lefiLayer::setInfluence() {
  if (lefiSpacingTable* table = lastSpacingTable()) table->setInfluence();
}

void lefiLayer::addSpInfluence(double width, double within, double spacing) {
  if (lefiSpacingTable* table = lastSpacingTable()) table->addInfluence(width, within, spacing);
}

// Both the pending numbers and pendingHasPRL_ belong to one row, so both are cleared here whether
// or not a table took them.
void lefiLayer::addSpTwoWidths(double width, double prl) {
  if (lefiSpacingTable* table = lastSpacingTable()) {
    table->addTwoWidths(width, prl, pending_.count, pending_.values, pendingHasPRL_);
  }
  pending_.count = 0;
  pendingHasPRL_ = 0;
}

// Prepares an empty table but leaves hasOrthogonal_ alone. The flag is set when
// addSpacingTableOrthoWithin stores a row.
void lefiLayer::setSpacingTableOrtho() {
  if (orthogonal_) {
    orthogonal_->reset();
  } else {
    orthogonal_ = lefiMake<lefiOrthogonal>();
  }
}

void lefiLayer::addSpacingTableOrthoWithin(double within, double spacing) {
  if (!orthogonal_) orthogonal_ = lefiMake<lefiOrthogonal>();
  orthogonal_->addOrthogonal(within, spacing);
  hasOrthogonal_ = 1;
}

// Selects the model that later antenna setters write to. On a fresh layer, oxide 3 creates four
// models, names the first two OXIDE1 and OXIDE2, names the third OXIDE3, makes it current and sets
// the count to 3. A following call with 1 empties and selects the first model, and the count stays
// at 3.
void lefiLayer::addAntennaModel(int oxide) {
  if (oxide < 1 || oxide > 4) oxide = 1;  // named OXIDE1 like any other number
  if (!antennaModels_) {
    // All four models are made at once, so the loops over the array elsewhere need no null checks
    // on its elements.
    antennaModels_ = static_cast<lefiAntennaModel**>(lefMalloc(sizeof(lefiAntennaModel*) * 4));
    for (int i = 0; i < 4; ++i) antennaModels_[i] = lefiMake<lefiAntennaModel>();
  }
  // Oxides the statement skipped are named all the same.
  for (int i = 0; i < oxide - 1; ++i) {
    if (!antennaModels_[i]->antennaOxide()) antennaModels_[i]->setAntennaModel(i + 1);
  }
  // A repeated model starts over.
  lefiAntennaModel* model = antennaModels_[oxide - 1];
  // Recycling also blanks the oxide name, so the name must be set after it.
  model->recycle(sparePWL_);
  model->setAntennaModel(oxide);
  currentAntennaModel_ = model;
  if (numAntennaModels_ < oxide) numAntennaModels_ = oxide;
}

// Antenna values that arrive before any model is chosen go to OXIDE1. The antenna setters below
// pass through here, so they need no null check.
lefiAntennaModel* lefiLayer::currentAntennaModel() {
  if (!currentAntennaModel_) addAntennaModel(1);
  return currentAntennaModel_;
}

void lefiLayer::setAntennaAreaRatio(double value) { currentAntennaModel()->setAntennaAreaRatio(value); }
void lefiLayer::setAntennaCumAreaRatio(double value) { currentAntennaModel()->setAntennaCumAreaRatio(value); }
void lefiLayer::setAntennaAreaFactor(double value) { currentAntennaModel()->setAntennaAreaFactor(value); }
void lefiLayer::setAntennaSideAreaRatio(double value) { currentAntennaModel()->setAntennaSideAreaRatio(value); }
void lefiLayer::setAntennaCumSideAreaRatio(double value) { currentAntennaModel()->setAntennaCumSideAreaRatio(value); }
void lefiLayer::setAntennaSideAreaFactor(double value) { currentAntennaModel()->setAntennaSideAreaFactor(value); }
void lefiLayer::setAntennaGatePlusDiff(double value) { currentAntennaModel()->setAntennaGatePlusDiff(value); }
void lefiLayer::setAntennaAreaMinusDiff(double value) { currentAntennaModel()->setAntennaAreaMinusDiff(value); }
void lefiLayer::setAntennaCumRoutingPlusCut() { currentAntennaModel()->setAntennaCumRoutingPlusCut(); }

void lefiLayer::setAntennaValue(lefiAntennaEnum kind, double value) {
  currentAntennaModel()->setAntennaValue(kind, value);
}

void lefiLayer::setAntennaDUO(lefiAntennaEnum kind) { currentAntennaModel()->setAntennaDUO(kind); }

// Takes the last spare table, already emptied by recycle, and creates one only if none is left.
// The table leaves the list at once, so the caller owns it until setAntennaPWL takes it over.
lefiAntennaPWL* lefiLayer::newAntennaPWL() {
  if (sparePWL_.count == 0) return lefiAntennaPWL::create();
  return sparePWL_.values[--sparePWL_.count];
}

void lefiLayer::setAntennaPWL(lefiAntennaEnum kind, lefiAntennaPWL* table) {
  currentAntennaModel()->setAntennaPWL(kind, table);
}

// A new density object holds nothing, so reset gives it its type as Init would.
void lefiLayer::addAccurrentDensity(const char* type) { ac_.next()->reset(type); }

void lefiLayer::addDccurrentDensity(const char* type) { dc_.next()->reset(type); }

// Without a density entry the value is dropped.
void lefiLayer::setAcOneEntry(double value) {
  if (lefiLayerDensity* density = ac_.last()) density->setOneEntry(value);
}

void lefiLayer::setDcOneEntry(double value) {
  if (lefiLayerDensity* density = dc_.last()) density->setOneEntry(value);
}

namespace {

// Hands the pending numbers to the last density entry through one of its
// adders, then empties them.
void handPending(const lefiOwnedList<lefiLayerDensity>& list, lefiNumbers& pending,
                 void (lefiLayerDensity::*add)(int, const double*)) {
  if (lefiLayerDensity* density = list.last()) (density->*add)(pending.count, pending.values);
  pending.count = 0;
}

}  // namespace

// The pointer to the adder selects which array receives the numbers, so these wrappers differ only
// in list and adder.
void lefiLayer::addAcFrequency() { handPending(ac_, pending_, &lefiLayerDensity::addFrequency); }
void lefiLayer::addAcWidth() { handPending(ac_, pending_, &lefiLayerDensity::addWidth); }
void lefiLayer::addAcCutarea() { handPending(ac_, pending_, &lefiLayerDensity::addCutarea); }
void lefiLayer::addAcTableEntry() { handPending(ac_, pending_, &lefiLayerDensity::addTableEntry); }
void lefiLayer::addDcWidth() { handPending(dc_, pending_, &lefiLayerDensity::addWidth); }
void lefiLayer::addDcCutarea() { handPending(dc_, pending_, &lefiLayerDensity::addCutarea); }
void lefiLayer::addDcTableEntry() { handPending(dc_, pending_, &lefiLayerDensity::addTableEntry); }

// Returns a pointer to the layer's own entry, or null when the index is out of range.
lefiLayerDensity* lefiLayer::accurrent(int index) const {
  return index >= 0 && index < ac_.count() ? ac_.at(index) : nullptr;
}

lefiLayerDensity* lefiLayer::dccurrent(int index) const {
  return index >= 0 && index < dc_.count() ? dc_.at(index) : nullptr;
}

// Readies the layer for new data while keeping its allocations. The lists are rewound rather than
// released, and their entries are emptied when they are handed out again.
void lefiLayer::clearTables() {
  spacingTables_.rewind();
  hasOrthogonal_ = 0;
  if (orthogonal_) orthogonal_->reset();
  // The models' tables are kept for newAntennaPWL, the models stay.
  if (antennaModels_) {
    for (int i = 0; i < 4; ++i) antennaModels_[i]->recycle(sparePWL_);
  }
  numAntennaModels_ = 0;
  // With no current model, the next antenna value starts again at OXIDE1 through
  // currentAntennaModel.
  currentAntennaModel_ = nullptr;
  ac_.rewind();
  dc_.rewind();
  pending_.count = 0;
  pendingHasPRL_ = 0;
}

void lefiLayer::destroyTables() {
  spacingTables_.release();
  lefiUnmake(orthogonal_);
  orthogonal_ = nullptr;
  if (antennaModels_) {
    // Models still own the tables in their slots, while the spare list below holds only tables
    // that recycle detached from a model. Freeing both groups therefore frees no table twice.
    for (int i = 0; i < 4; ++i) lefiUnmake(antennaModels_[i]);
    lefFree(antennaModels_);
    antennaModels_ = nullptr;
  }
  // The list holds plain pointers, so the tables are destroyed one by one before the list's
  // storage is released.
  for (int i = 0; i < sparePWL_.count; ++i) lefiUnmake(sparePWL_.values[i]);
  sparePWL_.release();
  ac_.release();
  dc_.release();
  pending_.release();
}

}  // namespace LefDefParser
