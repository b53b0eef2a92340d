// The table objects a LAYER statement owns: SPACINGTABLE forms, antenna rules
// per oxide with their piece-wise-linear tables, and AC and DC current
// densities. The layer creates, fills and reuses them; clients read them.
#pragma once

#include "lefiBuffers.hpp"

namespace LefDefParser {

class lefiLayer;

// Selects the rule of the generic antenna setters.
enum lefiAntennaEnum {
  lefiAntennaDiffAreaRatioE = 1,
  lefiAntennaCumDiffAreaRatioE = 3,
  lefiAntennaAreaFactorE = 4,
  lefiAntennaDiffSideAreaRatioE = 6,
  lefiAntennaCumDiffSideAreaRatioE = 8,
  lefiAntennaSideAreaFactorE = 9,
  lefiAntennaModelE = 10,  // the grammar's own marker, never passed to a setter
  lefiAntennaAreaDiffReducePwlE = 11,
};

// A piece-wise-linear antenna table: (diffusion, ratio) pairs in file order.
class lefiAntennaPWL {
 public:
  lefiAntennaPWL();
  ~lefiAntennaPWL();
  lefiAntennaPWL(const lefiAntennaPWL&) = delete;
  lefiAntennaPWL& operator=(const lefiAntennaPWL&) = delete;

  // A new table on the reader's heap; its owner releases it with Destroy()
  // and lefFree.
  static lefiAntennaPWL* create();
  void Init();
  void clear();
  void Destroy();
  void addAntennaPWL(double diffusion, double ratio);

  int numPWL() const { return numPWL_; }
  // 0 for an index outside the table.
  double PWLdiffusion(int index) const;
  double PWLratio(int index) const;

 private:
  int numPWL_ = 0;
  int capacity_ = 0;
  double* diffusion_ = nullptr;
  double* ratio_ = nullptr;
};

// The antenna rules of one oxide.
class lefiAntennaModel {
 public:
  lefiAntennaModel();
  ~lefiAntennaModel();
  lefiAntennaModel(const lefiAntennaModel&) = delete;
  lefiAntennaModel& operator=(const lefiAntennaModel&) = delete;

  // Resets flags, oxide name and tables without releasing the tables.
  void Init();
  // Releases the tables, then Init().
  void Destroy();
  // As Destroy, but the tables, emptied, go to spare instead of being released.
  void recycle(lefiVector<lefiAntennaPWL*>& spare);
  // Names the model "OXIDE2" to "OXIDE4" for 2 to 4, "OXIDE1" otherwise.
  void setAntennaModel(int oxide);

  void setAntennaAreaRatio(double value);
  void setAntennaCumAreaRatio(double value);
  void setAntennaAreaFactor(double value);
  void setAntennaSideAreaRatio(double value);
  void setAntennaCumSideAreaRatio(double value);
  void setAntennaSideAreaFactor(double value);
  void setAntennaValue(lefiAntennaEnum kind, double value);
  void setAntennaDUO(lefiAntennaEnum kind);
  // Always takes the table over; a selector without a table releases it.
  void setAntennaPWL(lefiAntennaEnum kind, lefiAntennaPWL* table);
  void setAntennaCumRoutingPlusCut();
  void setAntennaGatePlusDiff(double value);
  void setAntennaAreaMinusDiff(double value);

  int hasAntennaAreaRatio() const { return hasAreaRatio_; }
  int hasAntennaDiffAreaRatio() const { return hasDiffAreaRatio_; }
  int hasAntennaDiffAreaRatioPWL() const { return diffAreaRatioPWL_ ? 1 : 0; }
  int hasAntennaCumAreaRatio() const { return hasCumAreaRatio_; }
  int hasAntennaCumDiffAreaRatio() const { return hasCumDiffAreaRatio_; }
  int hasAntennaCumDiffAreaRatioPWL() const { return cumDiffAreaRatioPWL_ ? 1 : 0; }
  int hasAntennaAreaFactor() const { return hasAreaFactor_; }
  int hasAntennaAreaFactorDUO() const { return hasAreaFactorDUO_; }
  int hasAntennaSideAreaRatio() const { return hasSideAreaRatio_; }
  int hasAntennaDiffSideAreaRatio() const { return hasDiffSideAreaRatio_; }
  int hasAntennaDiffSideAreaRatioPWL() const { return diffSideAreaRatioPWL_ ? 1 : 0; }
  int hasAntennaCumSideAreaRatio() const { return hasCumSideAreaRatio_; }
  int hasAntennaCumDiffSideAreaRatio() const { return hasCumDiffSideAreaRatio_; }
  int hasAntennaCumDiffSideAreaRatioPWL() const { return cumDiffSideAreaRatioPWL_ ? 1 : 0; }
  int hasAntennaSideAreaFactor() const { return hasSideAreaFactor_; }
  int hasAntennaSideAreaFactorDUO() const { return hasSideAreaFactorDUO_; }
  int hasAntennaCumRoutingPlusCut() const { return hasCumRoutingPlusCut_; }
  int hasAntennaGatePlusDiff() const { return hasGatePlusDiff_; }
  int hasAntennaAreaMinusDiff() const { return hasAreaMinusDiff_; }
  int hasAntennaAreaDiffReducePWL() const { return areaDiffReducePWL_ ? 1 : 0; }

  const char* antennaOxide() const { return oxide_[0] ? oxide_ : nullptr; }
  double antennaAreaRatio() const { return areaRatio_; }
  double antennaDiffAreaRatio() const { return diffAreaRatio_; }
  lefiAntennaPWL* antennaDiffAreaRatioPWL() const { return diffAreaRatioPWL_; }
  double antennaCumAreaRatio() const { return cumAreaRatio_; }
  double antennaCumDiffAreaRatio() const { return cumDiffAreaRatio_; }
  lefiAntennaPWL* antennaCumDiffAreaRatioPWL() const { return cumDiffAreaRatioPWL_; }
  double antennaAreaFactor() const { return areaFactor_; }
  double antennaSideAreaRatio() const { return sideAreaRatio_; }
  double antennaDiffSideAreaRatio() const { return diffSideAreaRatio_; }
  lefiAntennaPWL* antennaDiffSideAreaRatioPWL() const { return diffSideAreaRatioPWL_; }
  double antennaCumSideAreaRatio() const { return cumSideAreaRatio_; }
  double antennaCumDiffSideAreaRatio() const { return cumDiffSideAreaRatio_; }
  lefiAntennaPWL* antennaCumDiffSideAreaRatioPWL() const { return cumDiffSideAreaRatioPWL_; }
  double antennaSideAreaFactor() const { return sideAreaFactor_; }
  double antennaGatePlusDiff() const { return gatePlusDiff_; }
  double antennaAreaMinusDiff() const { return areaMinusDiff_; }
  lefiAntennaPWL* antennaAreaDiffReducePWL() const { return areaDiffReducePWL_; }

 private:
  // The table slot of a PWL selector, null for any other selector.
  lefiAntennaPWL** tableOf(lefiAntennaEnum kind);

  int hasAreaRatio_ = 0;
  int hasDiffAreaRatio_ = 0;
  int hasCumAreaRatio_ = 0;
  int hasCumDiffAreaRatio_ = 0;
  int hasAreaFactor_ = 0;
  int hasAreaFactorDUO_ = 0;
  int hasSideAreaRatio_ = 0;
  int hasDiffSideAreaRatio_ = 0;
  int hasCumSideAreaRatio_ = 0;
  int hasCumDiffSideAreaRatio_ = 0;
  int hasSideAreaFactor_ = 0;
  int hasSideAreaFactorDUO_ = 0;
  int hasCumRoutingPlusCut_ = 0;
  int hasGatePlusDiff_ = 0;
  int hasAreaMinusDiff_ = 0;
  char oxide_[8] = {};  // empty while the model has no oxide name
  double areaRatio_ = 0;
  double diffAreaRatio_ = 0;
  lefiAntennaPWL* diffAreaRatioPWL_ = nullptr;
  double cumAreaRatio_ = 0;
  double cumDiffAreaRatio_ = 0;
  lefiAntennaPWL* cumDiffAreaRatioPWL_ = nullptr;
  double areaFactor_ = 0;
  double sideAreaRatio_ = 0;
  double diffSideAreaRatio_ = 0;
  lefiAntennaPWL* diffSideAreaRatioPWL_ = nullptr;
  double cumSideAreaRatio_ = 0;
  double cumDiffSideAreaRatio_ = 0;
  lefiAntennaPWL* cumDiffSideAreaRatioPWL_ = nullptr;
  double sideAreaFactor_ = 0;
  double gatePlusDiff_ = 0;
  double areaMinusDiff_ = 0;
  lefiAntennaPWL* areaDiffReducePWL_ = nullptr;
};

// SPACINGTABLE PARALLELRUNLENGTH: the spacing of WIDTH row w and length l is
// widthSpacing(w, l). Positions a short row did not give read 0.
class lefiParallel {
 public:
  lefiParallel();
  ~lefiParallel();
  lefiParallel(const lefiParallel&) = delete;
  lefiParallel& operator=(const lefiParallel&) = delete;

  void Init();
  void Destroy();
  // Copies the lengths; rows laid out for earlier lengths are dropped.
  void addParallelLength(int count, const double* lengths);
  void addParallelWidth(double width);
  // Copies at most one row's worth of spacings into the last row.
  void addParallelWidthSpacing(int count, const double* spacings);

  int numLength() const { return lengths_.count; }
  int numWidth() const { return widths_.count; }
  double length(int index) const { return lengths_.values[index]; }
  double width(int index) const { return widths_.values[index]; }
  double widthSpacing(int row, int column) const { return spacings_.values[row * lengths_.count + column]; }

 private:
  friend class lefiSpacingTable;
  void reset();

  lefiNumbers lengths_;
  lefiNumbers widths_;
  lefiNumbers spacings_;  // rows one after another
};

// SPACINGTABLE INFLUENCE: WIDTH ... WITHIN ... SPACING entries.
class lefiInfluence {
 public:
  lefiInfluence();
  ~lefiInfluence();
  lefiInfluence(const lefiInfluence&) = delete;
  lefiInfluence& operator=(const lefiInfluence&) = delete;

  void Init();
  void Destroy();
  void addInfluence(double width, double within, double spacing);

  int numInfluenceEntry() const { return widths_.count; }
  double width(int index) const { return widths_.values[index]; }
  double distance(int index) const { return withins_.values[index]; }
  double spacing(int index) const { return spacings_.values[index]; }

 private:
  friend class lefiSpacingTable;
  void reset();

  lefiNumbers widths_;
  lefiNumbers withins_;
  lefiNumbers spacings_;
};

// SPACINGTABLE TWOWIDTHS: rows of a WIDTH, an optional PRL and their spacings.
class lefiTwoWidths {
 public:
  lefiTwoWidths();
  ~lefiTwoWidths();
  lefiTwoWidths(const lefiTwoWidths&) = delete;
  lefiTwoWidths& operator=(const lefiTwoWidths&) = delete;

  void Init();
  void Destroy();
  // Copies the spacings.
  void addTwoWidths(double width, double prl, int count, const double* spacings, int hasPRL);

  int numWidth() const { return widths_.count; }
  double width(int row) const { return widths_.values[row]; }
  double widthPRL(int row) const { return prls_.values[row]; }
  int hasWidthPRL(int row) const { return hasPRL_.values[row] != 0 ? 1 : 0; }
  int numWidthSpacing(int row) const { return counts_.values[row]; }
  double widthSpacing(int row, int index) const { return spacings_.values[rowStart(row) + index]; }

 private:
  friend class lefiSpacingTable;
  void reset();
  int rowStart(int row) const { return row > 0 ? totals_.values[row - 1] : 0; }

  lefiNumbers widths_;
  lefiNumbers prls_;
  lefiVector<int> hasPRL_;
  lefiVector<int> counts_;
  lefiVector<int> totals_;  // spacings up to and including each row
  lefiNumbers spacings_;    // every row's spacings, one after another
};

// One SPACINGTABLE statement: PARALLELRUNLENGTH (possibly with INFLUENCE) or
// TWOWIDTHS.
class lefiSpacingTable {
 public:
  lefiSpacingTable();
  ~lefiSpacingTable();
  lefiSpacingTable(const lefiSpacingTable&) = delete;
  lefiSpacingTable& operator=(const lefiSpacingTable&) = delete;

  void Init();
  void Destroy();
  void addParallelLength(int count, const double* lengths);
  void addParallelWidth(double width);
  void addParallelWidthSpacing(int count, const double* spacings);
  void setInfluence();
  void addInfluence(double width, double within, double spacing);
  void addTwoWidths(double width, double prl, int count, const double* spacings, int hasPRL);

  int isInfluence() const { return isInfluence_; }
  int isParallel() const { return hasParallel_; }
  // Null while the statement has no table of that kind.
  lefiInfluence* influence() const { return hasInfluence_ ? &influence_ : nullptr; }
  lefiParallel* parallel() const { return hasParallel_ ? &parallel_ : nullptr; }
  lefiTwoWidths* twoWidths() const { return hasTwoWidths_ ? &twoWidths_ : nullptr; }

 private:
  friend class lefiLayer;
  // Empties the statement for reuse, keeping the tables' room.
  void reset();
  lefiParallel& parallelTable();

  int isInfluence_ = 0;
  int hasParallel_ = 0;
  int hasInfluence_ = 0;
  int hasTwoWidths_ = 0;
  mutable lefiParallel parallel_;
  mutable lefiInfluence influence_;
  mutable lefiTwoWidths twoWidths_;
};

// SPACINGTABLE ORTHOGONAL of a cut layer: WITHIN/SPACING pairs.
class lefiOrthogonal {
 public:
  lefiOrthogonal();
  ~lefiOrthogonal();
  lefiOrthogonal(const lefiOrthogonal&) = delete;
  lefiOrthogonal& operator=(const lefiOrthogonal&) = delete;

  void Init();
  void Destroy();
  void addOrthogonal(double within, double spacing);

  int numOrthogonal() const { return withins_.count; }
  // 0 for an index outside the table.
  double cutWithin(int index) const;
  double orthoSpacing(int index) const;

 private:
  friend class lefiLayer;
  void reset();

  lefiNumbers withins_;
  lefiNumbers spacings_;
};

// One ACCURRENTDENSITY or DCCURRENTDENSITY statement: a single value or a table
// over frequency, width or cut area (entries row by row, frequency-major).
class lefiLayerDensity {
 public:
  // Init needs the type, so construction leaves an empty object.
  lefiLayerDensity() = default;
  ~lefiLayerDensity();
  lefiLayerDensity(const lefiLayerDensity&) = delete;
  lefiLayerDensity& operator=(const lefiLayerDensity&) = delete;

  void Init(const char* type);
  void Destroy();
  void setOneEntry(double value);
  // Each copies the values.
  void addFrequency(int count, const double* values);
  void addWidth(int count, const double* values);
  void addTableEntry(int count, const double* values);
  void addCutarea(int count, const double* values);

  const char* type() const { return type_.buffer(); }
  int hasOneEntry() const { return oneEntry_ != 0 ? 1 : 0; }
  double oneEntry() const { return oneEntry_; }
  int numFrequency() const { return frequencies_.count; }
  double frequency(int index) const { return frequencies_.values[index]; }
  int numWidths() const { return widths_.count; }
  double width(int index) const { return widths_.values[index]; }
  int numTableEntries() const { return tableEntries_.count; }
  double tableEntry(int index) const { return tableEntries_.values[index]; }
  int numCutareas() const { return cutAreas_.count; }
  double cutArea(int index) const { return cutAreas_.values[index]; }

 private:
  friend class lefiLayer;
  // Starts the next statement of this type, keeping the room of every array.
  void reset(const char* type);

  lefiTextField type_;
  double oneEntry_ = 0;
  lefiNumbers frequencies_;
  lefiNumbers widths_;
  lefiNumbers tableEntries_;
  lefiNumbers cutAreas_;
};

}  // namespace LefDefParser
