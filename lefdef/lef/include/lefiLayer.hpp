// The data object of one LAYER statement. The reader keeps one for the whole
// read and reuses it: setName empties it for the next layer, and every buffer,
// list and table keeps its room, so once grown a layer allocates nothing.
#pragma once

#include <cstdio>

#include "lefiBuffers.hpp"
#include "lefiLayerTables.hpp"

namespace LefDefParser {

// Both names appear in this header only behind a pointer or a reference, so declaring them is
// enough; a source file that looks inside either one includes its header itself.
class lefiGeometries;
struct lefMessage;

// Single values that come with a has-flag: (Name of setName/hasName, getter).
#define LEFI_LAYER_FLAGGED_VALUES(X)                \
  X(Width, width)                                   \
  X(Area, area)                                     \
  X(DiagWidth, diagWidth)                           \
  X(DiagSpacing, diagSpacing)                       \
  X(WireExtension, wireExtension)                   \
  X(Resistance, resistance)                         \
  X(Capacitance, capacitance)                       \
  X(Height, height)                                 \
  X(Thickness, thickness)                           \
  X(Shrinkage, shrinkage)                           \
  X(CapMultiplier, capMultiplier)                   \
  X(EdgeCap, edgeCap)                               \
  X(AntennaLength, antennaLength)                   \
  X(AntennaArea, antennaArea)                       \
  X(SlotWireWidth, slotWireWidth)                   \
  X(SlotWireLength, slotWireLength)                 \
  X(SlotWidth, slotWidth)                           \
  X(SlotLength, slotLength)                         \
  X(MaxAdjacentSlotSpacing, maxAdjacentSlotSpacing) \
  X(MaxCoaxialSlotSpacing, maxCoaxialSlotSpacing)   \
  X(MaxEdgeSlotSpacing, maxEdgeSlotSpacing)         \
  X(SplitWireWidth, splitWireWidth)                 \
  X(MinimumDensity, minimumDensity)                 \
  X(MaximumDensity, maximumDensity)                 \
  X(DensityCheckStep, densityCheckStep)             \
  X(FillActiveSpacing, fillActiveSpacing)

// Data flows one way: the reader calls the set and add methods in statement order, then clients
// use the getters. Repeated rules become entries in lists; an adder opens an entry and the calls
// that qualify it take no index, so their order matters. Number rows gather in pending_ until a
// table adder uses them. Absence is recorded in three ways, by a separate flag, by -1 or by 0, so
// ask the has-method rather than testing a value.
class lefiLayer {
 public:
  lefiLayer();
  ~lefiLayer();
  // The layer holds raw pointers such as orthogonal_ and antennaModels_. A member-wise copy would
  // leave two layers sharing those objects, so copying is ruled out at compile time.
  lefiLayer(const lefiLayer&) = delete;
  lefiLayer& operator=(const lefiLayer&) = delete;

  void Init();
  void Destroy();
  void clear();
  // Empties the object, then stores the name: every LAYER starts from nothing.
  void setName(const char* name);

  // Name, type and single values.
  void setType(const char* type);
  // Stored in layerType_, apart from the type_ that setType is for, so a layer can report both
  // texts side by side.
  void setLayerType(const char* lef58Type);
  // The one-value and two-value forms share one record and the later call wins: setPitchXY(0.2,
  // 0.3) followed by setPitch(0.4) leaves hasPitch() 1, hasXYPitch() 0 and pitchY() -1.
  void setPitch(double value) { pitch_.setOne(value); }
  void setPitchXY(double x, double y) { pitch_.setTwo(x, y); }
  void setOffset(double value) { offset_.setOne(value); }
  void setOffsetXY(double x, double y) { offset_.setTwo(x, y); }
  void setDiagPitch(double value) { diagPitch_.setOne(value); }
  void setDiagPitchXY(double x, double y) { diagPitch_.setTwo(x, y); }
  void setMask(int mask);
  // Keeps the pointer: the grammar passes its constant keyword texts.
  void setDirection(const char* direction);
  void setCurrentDensity(double value);
  // There is no flag beside this value. -1 means not given, so storing -1 makes hasMaxwidth()
  // return 0 again; minwidth works the same way.
  void setMaxwidth(double value) { maxwidth_ = value; }
  void setMinwidth(double value) { minwidth_ = value; }
  void setProtrusion(double width1, double length, double width2);
  // Here 0 stands for not given, so an explicit 0 can't be told from a missing value. The same
  // holds for diagMinEdgeLength and maxFloatingArea.
  void setResPerCut(double value) { resPerCut_ = value; }
  void setDiagMinEdgeLength(double value) { diagMinEdgeLength_ = value; }
  void setMaxFloatingArea(double value) { maxFloatingArea_ = value; }
  void setDensityCheckWindow(double length, double width);
// For X(Width, width) this yields setWidth, which fills width_ and sets hasWidth_ to 1, and
// hasWidth(). As the flag is separate from the number, an explicit 0 still counts as given, unlike
// resPerCut_.
#define LEFI_LAYER_VALUE_API(Name, getter) \
  void set##Name(double value) {           \
    getter##_ = value;                     \
    has##Name##_ = 1;                      \
  }                                        \
  int has##Name() const { return has##Name##_; }
  // The same list is expanded again for the getters and for the private fields, so one new row
  // there adds setter, has-method, getter and storage together.
  LEFI_LAYER_FLAGGED_VALUES(LEFI_LAYER_VALUE_API)
#undef LEFI_LAYER_VALUE_API
#define LEFI_LAYER_VALUE_GETTER(Name, getter) \
  double getter() const { return getter##_; }
  LEFI_LAYER_FLAGGED_VALUES(LEFI_LAYER_VALUE_GETTER)
#undef LEFI_LAYER_VALUE_GETTER

  const char* name() const { return name_.buffer(); }
  const char* type() const { return type_.buffer(); }
  // Tests the first character, so a type stored as an empty text is reported as not given.
  int hasType() const { return type_.text()[0] != '\0' ? 1 : 0; }
  // Goes by whether the field is held rather than by its text, and yields null if it isn't; check
  // hasLayerType() or the pointer before using it as a string.
  const char* layerType() const { return layerType_.heldOrNull(); }
  int hasLayerType() const { return layerType_.held(); }
  // True for the one-value form only. A layer with separate x and y pitches returns 0 here and 1
  // from hasXYPitch(), so a client has to ask both before deciding that no pitch was given.
  int hasPitch() const { return pitch_.kind == 1 ? 1 : 0; }
  int hasXYPitch() const { return pitch_.kind == 2 ? 1 : 0; }
  // Reads the same number as pitchX(). With neither form given it is 0, and after a two-value
  // statement it is the x part.
  double pitch() const { return pitch_.x; }
  double pitchX() const { return pitch_.x; }
  double pitchY() const { return pitch_.y; }
  int hasOffset() const { return offset_.kind == 1 ? 1 : 0; }
  int hasXYOffset() const { return offset_.kind == 2 ? 1 : 0; }
  double offset() const { return offset_.x; }
  double offsetX() const { return offset_.x; }
  double offsetY() const { return offset_.y; }
  int hasDiagPitch() const { return diagPitch_.kind == 1 ? 1 : 0; }
  int hasXYDiagPitch() const { return diagPitch_.kind == 2 ? 1 : 0; }
  double diagPitch() const { return diagPitch_.x; }
  double diagPitchX() const { return diagPitch_.x; }
  double diagPitchY() const { return diagPitch_.y; }
  int hasMask() const { return hasMask_; }
  int mask() const { return mask_; }
  int hasDirection() const { return hasDirection_; }
  const char* direction() const { return direction_; }
  // Covers the single-value form only; points of a table are kept in currentPoints_ and reported
  // by hasCurrentDensityArray().
  int hasCurrentDensityPoint() const { return hasCurrentDensity_; }
  double currentDensityPoint() const { return currentDensity_; }
  int hasMaxwidth() const { return maxwidth_ != -1 ? 1 : 0; }
  double maxwidth() const { return maxwidth_; }
  int hasMinwidth() const { return minwidth_ != -1 ? 1 : 0; }
  double minwidth() const { return minwidth_; }
  // The first width decides for all three numbers, so a first width of -1 hides the length and the
  // second width too.
  int hasProtrusion() const { return protrusionWidth1_ != -1 ? 1 : 0; }
  double protrusionWidth1() const { return protrusionWidth1_; }
  double protrusionLength() const { return protrusionLength_; }
  double protrusionWidth2() const { return protrusionWidth2_; }
  int hasResistancePerCut() const { return resPerCut_ != 0 ? 1 : 0; }
  double resistancePerCut() const { return resPerCut_; }
  int hasDiagMinEdgeLength() const { return diagMinEdgeLength_ != 0 ? 1 : 0; }
  double diagMinEdgeLength() const { return diagMinEdgeLength_; }
  int hasMaxFloatingArea() const { return maxFloatingArea_ != 0 ? 1 : 0; }
  double maxFloatingArea() const { return maxFloatingArea_; }
  int hasDensityCheckWindow() const { return hasDensityCheckWindow_; }
  double densityCheckWindowLength() const { return densityCheckWindowLength_; }
  double densityCheckWindowWidth() const { return densityCheckWindowWidth_; }

  // Piece-wise-linear CURRENTDEN, CAPACITANCE and RESISTANCE points.
  void setCurrentPoint(double first, double second);
  void setCapacitancePoint(double first, double second);
  void setResistancePoint(double first, double second);
  // Looks at the first column only, which suffices as long as both columns grow together, one
  // value each per point.
  int hasCurrentDensityArray() const { return currentPoints_.first.count != 0 ? 1 : 0; }
  int hasCapacitanceArray() const { return capacitancePoints_.first.count != 0 ? 1 : 0; }
  int hasResistanceArray() const { return resistancePoints_.first.count != 0 ? 1 : 0; }
  // Store the count and the two columns, which stay owned by the layer.
  void currentDensityArray(int* count, double** first, double** second) const;
  // The method is const, yet it hands out writable pointers to the layer's own columns. Callers
  // should neither free them nor keep them past the next change to the layer, since the room is
  // reused.
  void capacitanceArray(int* count, double** first, double** second) const;
  void resistanceArray(int* count, double** first, double** second) const;

  // Properties; the getters check the index (message 1300).
  LEFI_PROPERTY_MEMBERS(props_, addProp, addNumProp, numProps, propNumber)

  // SPACING entries. The setters other than setSpacingMin act on the last entry.
  void setSpacingMin(double spacing);
  void setSpacingName(const char* name);
  void setSpacingLayerStack();
  void setSpacingAdjacent(int cuts, double within);
  void setSpacingAdjacentExcept();
  void setSpacingCenterToCenter();
  void setSpacingParallelOverlap();
  void setSpacingArea(double area);
  void setSpacingRange(double min, double max);
  void setSpacingRangeUseLength();
  void setSpacingRangeInfluence(double influence);
  void setSpacingRangeInfluenceRange(double min, double max);
  void setSpacingRangeRange(double min, double max);
  void setSpacingLength(double length);
  void setSpacingLengthRange(double min, double max);
  void setSpacingEol(double width, double within);
  void setSpacingParSW(double space, double within);
  void setSpacingParTwoEdges();
  void setSpacingSamenet();
  void setSpacingSamenetPGonly();
  void setSpacingNotchLength(double length);
  void setSpacingEndOfNotchWidth(double width, double notchSpacing, double notchLength);

  int hasSpacingNumber() const;
  int numSpacing() const;
  int hasSpacingName(int index) const;
  int hasSpacingLayerStack(int index) const;
  int hasSpacingAdjacent(int index) const;
  int hasSpacingAdjacentExcept(int index) const;
  int hasSpacingCenterToCenter(int index) const;
  int hasSpacingParallelOverlap(int index) const;
  int hasSpacingArea(int index) const;
  int hasSpacingRange(int index) const;
  int hasSpacingRangeUseLengthThreshold(int index) const;
  int hasSpacingRangeInfluence(int index) const;
  int hasSpacingRangeInfluenceRange(int index) const;
  int hasSpacingRangeRange(int index) const;
  int hasSpacingLengthThreshold(int index) const;
  int hasSpacingLengthThresholdRange(int index) const;
  int hasSpacingEndOfLine(int index) const;
  int hasSpacingParellelEdge(int index) const;
  int hasSpacingTwoEdges(int index) const;
  int hasSpacingSamenet(int index) const;
  int hasSpacingSamenetPGonly(int index) const;
  int hasSpacingNotchLength(int index) const;
  int hasSpacingEndOfNotchWidth(int index) const;
  double spacing(int index) const;
  const char* spacingName(int index) const;
  int spacingAdjacentCuts(int index) const;
  double spacingAdjacentWithin(int index) const;
  double spacingArea(int index) const;
  double spacingRangeMin(int index) const;
  double spacingRangeMax(int index) const;
  double spacingRangeInfluence(int index) const;
  double spacingRangeInfluenceMin(int index) const;
  double spacingRangeInfluenceMax(int index) const;
  double spacingRangeRangeMin(int index) const;
  double spacingRangeRangeMax(int index) const;
  double spacingLengthThreshold(int index) const;
  double spacingLengthThresholdRangeMin(int index) const;
  double spacingLengthThresholdRangeMax(int index) const;
  double spacingEolWidth(int index) const;
  double spacingEolWithin(int index) const;
  double spacingParSpace(int index) const;
  double spacingParWithin(int index) const;
  double spacingNotchLength(int index) const;
  double spacingEndOfNotchWidth(int index) const;
  double spacingEndOfNotchSpacing(int index) const;
  double spacingEndOfNotchLength(int index) const;

  // MINIMUMCUT entries; the connection is "FROMABOVE", "FROMBELOW" or absent.
  void addMinimumcut(int cuts, double width);
  // This and the two adders after it carry no index, so addMinimumcut has to open the entry first.
  void addMinimumcutWithin(double within);
  void addMinimumcutConnect(const char* connection);
  void addMinimumcutLengDis(double length, double within);
  int numMinimumcut() const;
  int minimumcut(int index) const;
  double minimumcutWidth(int index) const;
  int hasMinimumcutWithin(int index) const;
  double minimumcutWithin(int index) const;
  int hasMinimumcutConnection(int index) const;
  const char* minimumcutConnection(int index) const;
  int hasMinimumcutNumCuts(int index) const;
  double minimumcutLength(int index) const;
  double minimumcutDistance(int index) const;

  // MINSTEP entries; the getters check the index (message 1302).
  void addMinstep(double length);
  void addMinstepType(const char* type);
  void addMinstepLengthsum(double length);
  void addMinstepMaxedges(int maxEdges);
  void addMinstepMinAdjLength(double length);
  void addMinstepMinBetLength(double length);
  void addMinstepXSameCorners();
  int numMinstep() const;
  int hasMinstep() const;
  double minstep(int index) const;
  int hasMinstepType(int index) const;
  const char* minstepType(int index) const;
  int hasMinstepLengthsum(int index) const;
  double minstepLengthsum(int index) const;
  int hasMinstepMaxedges(int index) const;
  int minstepMaxedges(int index) const;
  int hasMinstepMinAdjLength(int index) const;
  double minstepMinAdjLength(int index) const;
  int hasMinstepMinBetLength(int index) const;
  double minstepMinBetLength(int index) const;
  int hasMinstepXSameCorners(int index) const;

  // MINENCLOSEDAREA entries.
  void addMinenclosedarea(double area);
  void addMinenclosedareaWidth(double width);
  int numMinenclosedarea() const;
  double minenclosedarea(int index) const;
  int hasMinenclosedareaWidth(int index) const;
  double minenclosedareaWidth(int index) const;

  // MINSIZE pairs, copied from the first polygon of the list (which stays the
  // caller's); the getters check the index (message 1301).
  void setMinSize(const lefiGeometries* geometry);
  int numMinSize() const;
  double minSizeWidth(int index) const;
  double minSizeLength(int index) const;

  // ENCLOSURE and PREFERENCLOSURE; a rule of null or "NULL" stores none.
  void addEnclosure(const char* rule, double overhang1, double overhang2);
  // The width, extra-cut and length qualifiers name no entry, so they must follow the addEnclosure
  // they belong to and come before the next one.
  void addEnclosureWidth(double minWidth);
  void addEnclosureExceptEC(double cutWithin);
  void addEnclosureLength(double minLength);
  int numEnclosure() const;
  int hasEnclosureRule(int index) const;
  const char* enclosureRule(int index) const;
  double enclosureOverhang1(int index) const;
  double enclosureOverhang2(int index) const;
  int hasEnclosureWidth(int index) const;
  double enclosureMinWidth(int index) const;
  int hasEnclosureExceptExtraCut(int index) const;
  double enclosureExceptExtraCut(int index) const;
  int hasEnclosureMinLength(int index) const;
  double enclosureMinLength(int index) const;
  void addPreferEnclosure(const char* rule, double overhang1, double overhang2);
  void addPreferEnclosureWidth(double minWidth);
  int numPreferEnclosure() const;
  int hasPreferEnclosureRule(int index) const;
  const char* preferEnclosureRule(int index) const;
  double preferEnclosureOverhang1(int index) const;
  double preferEnclosureOverhang2(int index) const;
  int hasPreferEnclosureWidth(int index) const;
  double preferEnclosureMinWidth(int index) const;

  // ARRAYSPACING; arrayCuts and arraySpacing check the index (1303, 1304).
  void setArraySpacingLongArray() { arrayLongArray_ = 1; }
  // Stored without a flag: hasViaWidth() tests for a value other than 0, so a width of 0 reads as
  // not given. The cut spacing follows the same rule in hasArraySpacing().
  void setArraySpacingWidth(double viaWidth) { arrayViaWidth_ = viaWidth; }
  void setArraySpacingCut(double cutSpacing) { arrayCutSpacing_ = cutSpacing; }
  void addArraySpacingArray(int cuts, double spacing);
  int hasLongArray() const { return arrayLongArray_; }
  int hasViaWidth() const { return arrayViaWidth_ != 0 ? 1 : 0; }
  int hasArraySpacing() const { return arrayCutSpacing_ != 0 ? 1 : 0; }
  double viaWidth() const { return arrayViaWidth_; }
  double cutSpacing() const { return arrayCutSpacing_; }
  int numArrayCuts() const;
  int arrayCuts(int index) const;
  double arraySpacing(int index) const;

  // The numbers of a table row, handed to a table as a whole.
  void addNumber(double value);
  // Gives the index of the last pending number, not how many there are: with three numbers pending
  // it returns 2, and with none it returns -1.
  int getNumber() const { return pending_.count - 1; }

  // SPACINGTABLE statements; each operation works on the last table.
  void addSpacingTable();
  // The lengths come from pending_, not from arguments, so the addNumber calls precede this one.
  // Give lengths before widths: the table drops rows that were laid out for earlier lengths.
  void addSpParallelLength();
  void addSpParallelWidth(double width);
  // Uses the pending numbers as the spacings of the last width row. The table copies at most one
  // value per length, so with 3 lengths a row of 5 keeps 3, and positions missing from a short row
  // read 0.
  void addSpParallelWidthSpacing();
  void setInfluence();
  void addSpInfluence(double width, double within, double spacing);
  // Only notes the flag for a later addSpTwoWidths, so call it before that row is added. The flag
  // travels beside the number so that a PRL of 0 can be told from no PRL.
  void setSpTwoWidthsHasPRL(int hasPRL) { pendingHasPRL_ = hasPRL; }
  void addSpTwoWidths(double width, double prl);
  int numSpacingTable() const { return spacingTables_.count(); }
  // The table stays the layer's property and is refilled for a later layer, so a client must copy
  // what it needs before the next LAYER statement.
  lefiSpacingTable* spacingTable(int index) const { return spacingTables_.at(index); }
  void setSpacingTableOrtho();
  void addSpacingTableOrthoWithin(double within, double spacing);
  int hasSpacingTableOrtho() const { return hasOrthogonal_; }
  // The flag decides, not the pointer: an object kept from an earlier layer may still exist while
  // this layer has no such table, and then the result is null.
  lefiOrthogonal* orthogonal() const { return hasOrthogonal_ ? orthogonal_ : nullptr; }

  // Antenna models; rules given before any ANTENNAMODEL go to "OXIDE1".
  void addAntennaModel(int oxide);
  int numAntennaModel() const { return numAntennaModels_; }
  // The index isn't checked and the array is null until the first model is made, so stay within 0
  // to numAntennaModel() - 1.
  lefiAntennaModel* antennaModel(int index) const { return antennaModels_[index]; }
  void setAntennaAreaRatio(double value);
  void setAntennaCumAreaRatio(double value);
  void setAntennaAreaFactor(double value);
  void setAntennaSideAreaRatio(double value);
  void setAntennaCumSideAreaRatio(double value);
  void setAntennaSideAreaFactor(double value);
  void setAntennaGatePlusDiff(double value);
  void setAntennaAreaMinusDiff(double value);
  void setAntennaCumRoutingPlusCut();
  void setAntennaValue(lefiAntennaEnum kind, double value);
  // Has no number to store; it marks the area factor or side area factor picked by kind, which the
  // model keeps in flags apart from the factors themselves.
  void setAntennaDUO(lefiAntennaEnum kind);
  // Takes the table over.
  void setAntennaPWL(lefiAntennaEnum kind, lefiAntennaPWL* table);
  // An empty table for setAntennaPWL: one that an earlier layer's models held,
  // so that reading tables allocates nothing once the layer has grown, or a
  // new one (lefiAntennaPWL::create). Its owner releases it as a created one.
  lefiAntennaPWL* newAntennaPWL();

  // AC and DC current densities; each operation works on the last entry.
  void addAccurrentDensity(const char* type);
  void addDccurrentDensity(const char* type);
  // Fits the single-value form of the statement. The entry's hasOneEntry() tests for a value other
  // than 0, so a stored 0 looks like no single value.
  void setAcOneEntry(double value);
  void setDcOneEntry(double value);
  // Like the other adders without arguments in this group, it works on the numbers gathered by
  // addNumber, for the entry opened by addAccurrentDensity.
  void addAcFrequency();
  void addAcWidth();
  void addAcCutarea();
  // Entries lie row by row with frequency as the slow index. With 2 frequencies and 3 widths, the
  // entry for frequency 1 and width 2 is at 1 * 3 + 2 = 5.
  void addAcTableEntry();
  void addDcWidth();
  void addDcCutarea();
  void addDcTableEntry();
  int hasAccurrentDensity() const { return ac_.count() != 0 ? 1 : 0; }
  int hasDccurrentDensity() const { return dc_.count() != 0 ? 1 : 0; }
  int numAccurrentDensity() const { return ac_.count(); }
  int numDccurrentDensity() const { return dc_.count(); }
  // Null for an index outside the list.
  lefiLayerDensity* accurrent(int index) const;
  lefiLayerDensity* dccurrent(int index) const;

  // Rules that older files carry as LEF57_ and LEF58_TYPE properties, read
  // back into the layer on request.
  void parse65nmRules();
  void parseLEF58Layer();
  int need58PropsProcessing() const;
  // The index picks a property in props_, not a spacing entry; the other readers below that take
  // an index count the same way.
  void parseSpacing(int index);
  void parseArraySpacing(int index);
  void parseMinstep(int index);
  void parseAntennaCumRouting(int index);
  void parseAntennaGatePlus(int index);
  void parseAntennaAreaMinus(int index);
  void parseAntennaAreaDiff(int index);
  void parseLayerEnclosure(int index);
  void parseLayerType(int index);

  void print(FILE* f) const;

  // Entry records of the rule lists, defined with the code that fills them.
  struct SpacingEntry;
  // Only declared here, so clients don't depend on the layouts. Code that creates, destroys or
  // reads these entries, including the layer's constructor and destructor, has to be compiled
  // where the records are complete.
  struct MinimumCutEntry;
  struct MinstepEntry;
  struct EnclosedAreaEntry;
  struct EnclosureEntry;
  struct ArrayCutsEntry;

 private:
  // PITCH, OFFSET or DIAGPITCH: kind 0 not given, 1 one value (y -1), 2 two.
  struct OneOrTwo {
    int kind = 0;
    double x = 0;
    double y = 0;
    // Resets y to -1 so that a second value from an earlier two-value call can't linger behind the
    // single one.
    void setOne(double value) {
      kind = 1;
      x = value;
      y = -1;
    }
    void setTwo(double first, double second) {
      kind = 2;
      x = first;
      y = second;
    }
  };
  // Point i is first[i] with second[i]. Both columns must have equal counts, as the has-methods
  // look at first alone and the array getters report one count for the two.
  struct PointList {
    lefiNumbers first;
    lefiNumbers second;
  };

  void appendPoint(PointList& list, double first, double second);
  SpacingEntry* lastSpacing();
  MinimumCutEntry* lastMinimumCut();
  MinstepEntry* lastMinstep();
  EnclosureEntry* lastEnclosure();
  EnclosureEntry* lastPreferEnclosure();
  lefiSpacingTable* lastSpacingTable();
  // Gives the rule setters their target. It covers the case where no ANTENNAMODEL came first,
  // which is why those setters need no check of their own.
  lefiAntennaModel* currentAntennaModel();
  // The clear pair serves reuse between layers and keeps allocated room; the destroy pair gives
  // the room back. A new list or table member needs handling in both, or old entries would show up
  // in the next layer.
  void clearRules();
  void destroyRules();
  void clearTables();
  void destroyTables();
  // The tokens of a property value's private copy, for the LEF57_ readers.
  class ValueTokens;
  // The tokens point into this copy, which leaves the stored property text unchanged for clients.
  // The copy lives in scratch_, a single buffer, so finish with one value before copying another.
  char* valueCopy(int index);
  bool readEndOfLineSpacing(ValueTokens& tokens, double spacing, const char* value);
  bool readCutSpacing(ValueTokens& tokens, const char* keyword, double spacing, const char* value);
  // Shared reader for antenna properties that carry one number: keyword and message tell the cases
  // apart, and set is the layer method that receives the number. Rules whose setter takes no
  // number don't fit this signature.
  void parseAntennaFactor(int index, const char* keyword, const lefMessage& message, void (lefiLayer::*set)(double));

  lefiTextField name_;
  lefiTextField type_;
  lefiTextField layerType_;  // held: given

  OneOrTwo pitch_;
  OneOrTwo offset_;
  OneOrTwo diagPitch_;
  int hasMask_ = 0;
  int mask_ = 0;
  int hasDirection_ = 0;
  const char* direction_ = nullptr;
  int hasCurrentDensity_ = 0;
  double currentDensity_ = 0;
// The field names must match those pasted together by the setter macro above: Width and width give
// width_ and hasWidth_, both starting at 0.
#define LEFI_LAYER_VALUE_FIELDS(Name, getter) \
  double getter##_ = 0;                       \
  int has##Name##_ = 0;
  LEFI_LAYER_FLAGGED_VALUES(LEFI_LAYER_VALUE_FIELDS)
#undef LEFI_LAYER_VALUE_FIELDS
  double maxwidth_ = -1;
  // The -1 defaults here and below are what the has-methods compare with; changing one without the
  // other would make an untouched layer report values.
  double minwidth_ = -1;
  double protrusionWidth1_ = -1;
  double protrusionLength_ = -1;
  double protrusionWidth2_ = -1;
  double resPerCut_ = 0;
  double diagMinEdgeLength_ = 0;
  double maxFloatingArea_ = 0;
  int hasDensityCheckWindow_ = 0;
  double densityCheckWindowLength_ = 0;
  double densityCheckWindowWidth_ = 0;

  PointList currentPoints_;
  PointList capacitancePoints_;
  PointList resistancePoints_;
  lefiPropertyList props_;

  int hasSpacing_ = 0;
  lefiVector<SpacingEntry> spacings_;
  lefiVector<MinimumCutEntry> minimumCuts_;
  lefiVector<MinstepEntry> minsteps_;
  lefiVector<EnclosedAreaEntry> enclosedAreas_;
  // Parallel to minSizeLengths_: pair i is the width and the length at the same index, so both
  // lists must be filled and emptied together.
  lefiNumbers minSizeWidths_;
  lefiNumbers minSizeLengths_;
  lefiVector<EnclosureEntry> enclosures_;
  // Shares the record type of enclosures_, though the interface offers only overhangs, rule and
  // minimum width for preferred entries, not the extra-cut or length qualifiers.
  lefiVector<EnclosureEntry> preferEnclosures_;
  int arrayLongArray_ = 0;
  double arrayViaWidth_ = 0;
  double arrayCutSpacing_ = 0;
  lefiVector<ArrayCutsEntry> arrayCuts_;

  // One list serves both spacing table rows and current density rows, so a row has to be handed
  // over before numbers of the next one arrive, or the two would mix.
  lefiNumbers pending_;
  int pendingHasPRL_ = 0;
  // Table objects are kept past the count of the statement using them, so a
  // later layer refills them instead of allocating.
  lefiOwnedList<lefiSpacingTable> spacingTables_;
  // Tells whether this layer has the table; orthogonal_ alone can't, because the object outlives
  // the statement that filled it.
  int hasOrthogonal_ = 0;
  lefiOrthogonal* orthogonal_ = nullptr;
  // Counts the models in use by this layer, which may be fewer than the slots allocated in
  // antennaModels_.
  int numAntennaModels_ = 0;
  lefiAntennaModel** antennaModels_ = nullptr;  // 4 once the first is made
  // The model that receives the next rule. It refers to an object held through antennaModels_, so
  // it must be reset with them and not released separately.
  lefiAntennaModel* currentAntennaModel_ = nullptr;
  // A model's recycle moves its tables here and newAntennaPWL hands them out again. A table must
  // have one holder at a time, this list, a model or the caller, or it would be released twice.
  lefiVector<lefiAntennaPWL*> sparePWL_;  // tables of earlier layers, emptied
  lefiOwnedList<lefiLayerDensity> ac_;
  lefiOwnedList<lefiLayerDensity> dc_;

  lefiTextField scratch_;  // private copy of a property value being re-read
};

}  // namespace LefDefParser
