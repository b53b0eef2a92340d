// The enumerations of the design layer. Each is a plain enum qn<Kind>Enum
// with qnc<Value><Kind> enumerators, and a wrapper qn<Kind> that converts from
// and to the number and names the value. The name tables are printed into
// reference logs: they change only together with the design's table of
// printed names.
#pragma once

#include "qnDM/qnDMEnums.h"

namespace Quillon_4 {

// The values run from 0 without gaps because each one is also the position of its name in the
// table that follows. A new value belongs at the end, with its name at the end of the table; one
// put in the middle would renumber everything after it and change what stored numbers mean.
enum qnCellTypeEnum : int {
  qncNoneCellType = 0,
  qncBlockCellType = 1,
  qncBlockRingCellType = 2,
  qncCoverCellType = 3,
  qncCoverBumpCellType = 4,
  qncPadCellType = 5,
  qncPadSpacerCellType = 6,
  qncCoreCellType = 7,
  qncCoreSpacerCellType = 8,
  qncCoreAntennaCellType = 9,
  qncCornerCellType = 10,
  qncSoftMacroCellType = 11,
  qncViaCellType = 12,
  qncBlockBlackBoxCellType = 13,
  qncPadAreaIOCellType = 14,
  qncCoreWellTapCellType = 15
};
// Entry n names the value n, so qncCoreCellType (7) finds "core". The array takes its size from
// the list, and nothing here compares that size with the enumeration. It is inline because it is a
// template argument of the wrapper: one array for the whole program keeps qnCellType the same type
// in each source file that includes the header.
inline constexpr const char* qnCellTypeNames[] = {
    "none",       "block",       "blockRing", "cover",     "coverBump", "pad",           "padSpacer", "core",
    "coreSpacer", "coreAntenna", "corner",    "softMacro", "via",       "blockBlackBox", "padAreaIO", "coreWellTap"};
using qnCellType = qnEnumWrapper<qnCellTypeEnum, qnCellTypeNames>;

// Zero is an ordinary signal, not an absent type. Tie-off, tie-high and tie-low are three separate
// values, so a test for qncTieoffSigType (4) does not match 5 or 6.
enum qnSigTypeEnum : int {
  qncSignalSigType = 0,
  qncPowerSigType = 1,
  qncGroundSigType = 2,
  qncClockSigType = 3,
  qncTieoffSigType = 4,
  qncTieHiSigType = 5,
  qncTieLoSigType = 6,
  qncAnalogSigType = 7,
  qncScanSigType = 8,
  qncResetSigType = 9
};
// A comma lost between two entries would still compile, since adjacent literals join: "power" and
// "ground" would become one name, and clock, number 3, would print as "tieoff".
inline constexpr const char* qnSigTypeNames[] = {"signal", "power", "ground", "clock", "tieoff",
                                                 "tieHi",  "tieLo", "analog", "scan",  "reset"};
using qnSigType = qnEnumWrapper<qnSigTypeEnum, qnSigTypeNames>;

// The values are plain numbers, not direction bits: inputOutput is 2, while input is 0 and output
// is 1, so a mask cannot pick out the terminals that drive or receive.
enum qnTermTypeEnum : int {
  qncInputTermType = 0,
  qncOutputTermType = 1,
  qncInputOutputTermType = 2,
  qncSwitchTermType = 3,
  qncFeedthruTermType = 4,
  qncUnusedTermType = 5,
  qncTristateTermType = 6
};
inline constexpr const char* qnTermTypeNames[] = {"input",    "output", "inputOutput", "switch",
                                                  "feedthru", "unused", "tristate"};
using qnTermType = qnEnumWrapper<qnTermTypeEnum, qnTermTypeNames>;

// None (0) and unplaced (1) are different answers, so a test for zero does not find unplaced
// objects. A pin keeps this number in its attr1.
enum qnPlacementStatusEnum : int {
  qncNonePlacementStatus = 0,
  qncUnplacedPlacementStatus = 1,
  qncPlacedPlacementStatus = 2,
  qncFixedPlacementStatus = 3,
  qncCoverPlacementStatus = 4
};
inline constexpr const char* qnPlacementStatusNames[] = {"none", "unplaced", "placed", "fixed", "cover"};
using qnPlacementStatus = qnEnumWrapper<qnPlacementStatusEnum, qnPlacementStatusNames>;

// The enumerators of a plain enum land in the namespace itself, so the kind at the end of the name
// is what keeps this qncFixedRouteStatus apart from qncFixedPlacementStatus and qncFixedFont.
// Shapes keep the number in attr1.
enum qnRouteStatusEnum : int { qncNormalRouteStatus = 0, qncFixedRouteStatus = 1, qncLockedRouteStatus = 2 };
inline constexpr const char* qnRouteStatusNames[] = {"normal", "fixed", "locked"};
using qnRouteStatus = qnEnumWrapper<qnRouteStatusEnum, qnRouteStatusNames>;

// A path segment keeps this number in attr2 from bit 8 up, above the unshielded flag in bit 0. A
// ring (5) on an unshielded segment is therefore 5 * 256 + 1 = 1281, and shifting right by 8 gives
// 5 again.
enum qnRouteTopologyEnum : int {
  qncNoneRouteTopology = 0,
  qncStripeRouteTopology = 1,
  qncFollowPinRouteTopology = 2,
  qncIoWireRouteTopology = 3,
  qncBlockWireRouteTopology = 4,
  qncRingRouteTopology = 5,
  qncPadRingRouteTopology = 6,
  qncBlockRingRouteTopology = 7,
  qncCoreWireRouteTopology = 8
};
inline constexpr const char* qnRouteTopologyNames[] = {"none", "stripe",  "followPin", "ioWire",  "blockWire",
                                                       "ring", "padRing", "blockRing", "coreWire"};
using qnRouteTopology = qnEnumWrapper<qnRouteTopologyEnum, qnRouteTopologyNames>;

enum qnRouteMethodEnum : int { qncGeometricRouteMethod = 0, qncConnectivityRouteMethod = 1 };
inline constexpr const char* qnRouteMethodNames[] = {"geometric", "connectivity"};
using qnRouteMethod = qnEnumWrapper<qnRouteMethodEnum, qnRouteMethodNames>;

enum qnPinConnectMethodEnum : int {
  qncDefaultPinConnectMethod = 0,
  qncRingPinConnectMethod = 1,
  qncAbutmentPinConnectMethod = 2,
  qncFeedthruPinConnectMethod = 3
};
// A printed word identifies a value only together with its kind: "ring" is 1 here but 5 among the
// route topologies, and "feedthru" is 3 here but 4 among the terminal types.
inline constexpr const char* qnPinConnectMethodNames[] = {"default", "ring", "abutment", "feedthru"};
using qnPinConnectMethod = qnEnumWrapper<qnPinConnectMethodEnum, qnPinConnectMethodNames>;

enum qnSourceEnum : int {
  qncNetlistSource = 0,
  qncTimingSource = 1,
  qncDistSource = 2,
  qncTestSource = 3,
  qncUserSource = 4
};
inline constexpr const char* qnSourceNames[] = {"netlist", "timing", "dist", "test", "user"};
using qnSource = qnEnumWrapper<qnSourceEnum, qnSourceNames>;

// There is no "none" here: a zeroed field reads as steiner.
enum qnRoutePatternEnum : int {
  qncSteinerRoutePattern = 0,
  qncBalancedRoutePattern = 1,
  qncTrunkRoutePattern = 2,
  qncWiredOrRoutePattern = 3
};
inline constexpr const char* qnRoutePatternNames[] = {"steiner", "balanced", "trunk", "wiredOr"};
using qnRoutePattern = qnEnumWrapper<qnRoutePatternEnum, qnRoutePatternNames>;

// Unknown is 1, not 0, so a zeroed field reads as normal; code that means unknown has to set it.
enum qnConnStatusEnum : int { qncNormalConnStatus = 0, qncUnknownConnStatus = 1, qncFixedBumpConnStatus = 2 };
inline constexpr const char* qnConnStatusNames[] = {"normal", "unknown", "fixedBump"};
using qnConnStatus = qnEnumWrapper<qnConnStatusEnum, qnConnStatusNames>;

// Whether a block object takes part in the module domain (0) or is physical
// only (1).
enum qnBlockDomainVisibilityEnum : int { qncInheritFromTopBlock = 0, qncExcludeFromModule = 1 };
// The two enumerators before this table do not end in the name of their kind as the others do, so
// search for them by their full names.
inline constexpr const char* qnBlockDomainVisibilityNames[] = {"inheritFromTopBlock", "excludeFromModule"};
using qnBlockDomainVisibility = qnEnumWrapper<qnBlockDomainVisibilityEnum, qnBlockDomainVisibilityNames>;

// The first values look like bits, since x (1) and y (2) together give xy (3), but the name table
// ends at r90 (4). A combination such as x with r90 would be 5, which has no entry.
enum qnSymmetryEnum : int {
  qncNoneSymmetry = 0,
  qncXSymmetry = 1,
  qncYSymmetry = 2,
  qncXYSymmetry = 3,
  qncR90Symmetry = 4
};
inline constexpr const char* qnSymmetryNames[] = {"none", "x", "y", "xy", "r90"};
using qnSymmetry = qnEnumWrapper<qnSymmetryEnum, qnSymmetryNames>;

// A path keeps its style in attr2 from bit 8 up, so round (2) is stored as 512 beside the shape
// flags in the low bits. Truncate is both zero and the default of qnPath::create.
enum qnPathStyleEnum : int {
  qncTruncatePathStyle = 0,
  qncExtendPathStyle = 1,
  qncRoundPathStyle = 2,
  qncVariablePathStyle = 3
};
inline constexpr const char* qnPathStyleNames[] = {"truncate", "extend", "round", "variable"};
using qnPathStyle = qnEnumWrapper<qnPathStyleEnum, qnPathStyleNames>;

// Soft placement (8) stands apart from placement (2), so code that looks for placement blockages
// by equality has to test both if it wants both. An area halo also tells its softness through a
// flag in attr2.
enum qnBlockageTypeEnum : int {
  qncRoutingBlockageType = 0,
  qncFeedthruBlockageType = 1,
  qncPlacementBlockageType = 2,
  qncWiringBlockageType = 3,
  qncFillBlockageType = 4,
  qncSlotBlockageType = 5,
  qncPinBlockageType = 6,
  qncScreenBlockageType = 7,
  qncSoftPlacementBlockageType = 8
};
inline constexpr const char* qnBlockageTypeNames[] = {"routing", "feedthru", "placement", "wiring",       "fill",
                                                      "slot",    "pin",      "screen",    "softPlacement"};
using qnBlockageType = qnEnumWrapper<qnBlockageTypeEnum, qnBlockageTypeNames>;

// A pin reads its type from the whole of attr2, without the shift that paths and path segments
// use, so no flag can share that field.
enum qnPinTypeEnum : int { qncNonePinType = 0, qncCorePinType = 1, qncBumpPinType = 2 };
inline constexpr const char* qnPinTypeNames[] = {"none", "core", "bump"};
using qnPinType = qnEnumWrapper<qnPinTypeEnum, qnPinTypeNames>;

enum qnViaDirectionEnum : int { qncDefaultViaDirection = 0, qncReversedViaDirection = 1 };
inline constexpr const char* qnViaDirectionNames[] = {"default", "reversed"};
using qnViaDirection = qnEnumWrapper<qnViaDirectionEnum, qnViaDirectionNames>;

// The values go column by column: left, center and right count 0, 1, 2, and within a column upper,
// center and lower do the same. The number is 3 * column + row, so lowerCenter is 3 * 1 + 2 = 5.
enum qnTextAlignEnum : int {
  qncUpperLeftTextAlign = 0,
  qncCenterLeftTextAlign = 1,
  qncLowerLeftTextAlign = 2,
  qncUpperCenterTextAlign = 3,
  qncCenterCenterTextAlign = 4,
  qncLowerCenterTextAlign = 5,
  qncUpperRightTextAlign = 6,
  qncCenterRightTextAlign = 7,
  qncLowerRightTextAlign = 8
};
inline constexpr const char* qnTextAlignNames[] = {"upperLeft",   "centerLeft",   "lowerLeft",
                                                   "upperCenter", "centerCenter", "lowerCenter",
                                                   "upperRight",  "centerRight",  "lowerRight"};
using qnTextAlign = qnEnumWrapper<qnTextAlignEnum, qnTextAlignNames>;

// A text display keeps its font, alignment and format in one byte each, so the values of these
// three enumerations must stay below 256.
enum qnFontEnum : int {
  qncEuroStyleFont = 0,
  qncGothicFont = 1,
  qncMathFont = 2,
  qncRomanFont = 3,
  qncScriptFont = 4,
  qncStickFont = 5,
  qncFixedFont = 6,
  qncSwedishFont = 7,
  qncMilSpecFont = 8
};
inline constexpr const char* qnFontNames[] = {"euroStyle", "gothic", "math",    "roman",  "script",
                                              "stick",     "fixed",  "swedish", "milSpec"};
using qnFont = qnEnumWrapper<qnFontEnum, qnFontNames>;

enum qnTextDisplayFormatEnum : int {
  qncNameTextDisplayFormat = 0,
  qncValueTextDisplayFormat = 1,
  qncNameValueTextDisplayFormat = 2
};
inline constexpr const char* qnTextDisplayFormatNames[] = {"name", "value", "nameValue"};
using qnTextDisplayFormat = qnEnumWrapper<qnTextDisplayFormatEnum, qnTextDisplayFormatNames>;

// Enumerations of objects that only the dump reads (no such object is made).
enum qnBitOrderEnum : int { qncNoneBitOrder = 0, qncAscendingBitOrder = 1, qncDescendingBitOrder = 2 };
inline constexpr const char* qnBitOrderNames[] = {"none", "ascending", "descending"};
using qnBitOrder = qnEnumWrapper<qnBitOrderEnum, qnBitOrderNames>;

enum qnRowSpacingTypeEnum : int { qncAbutRowSpacingType = 0, qncFixedRowSpacingType = 1 };
inline constexpr const char* qnRowSpacingTypeNames[] = {"abut", "fixed"};
using qnRowSpacingType = qnEnumWrapper<qnRowSpacingTypeEnum, qnRowSpacingTypeNames>;

enum qnRowFlipTypeEnum : int { qncNoneRowFlipType = 0, qncEvenRowFlipType = 1, qncOddRowFlipType = 2 };
inline constexpr const char* qnRowFlipTypeNames[] = {"none", "even", "odd"};
using qnRowFlipType = qnEnumWrapper<qnRowFlipTypeEnum, qnRowFlipTypeNames>;

enum qnGroupTypeEnum : int { qncCollectionGroupType = 0, qncSetGroupType = 1, qncBundleGroupType = 2 };
inline constexpr const char* qnGroupTypeNames[] = {"collection", "set", "bundle"};
using qnGroupType = qnEnumWrapper<qnGroupTypeEnum, qnGroupTypeNames>;

// These numbers do not match qnDomainEnum: block is 0 here and 1 there, occurrence is 2 here and 0
// there. Convert between the two by name, not by casting the number.
enum qnGroupDomainEnum : int { qncBlockGroupDomain = 0, qncModuleGroupDomain = 1, qncOccurrenceGroupDomain = 2 };
inline constexpr const char* qnGroupDomainNames[] = {"block", "module", "occurrence"};
using qnGroupDomain = qnEnumWrapper<qnGroupDomainEnum, qnGroupDomainNames>;

enum qnDeleteWhenEnum : int {
  qncNeverDeleteWhen = 0,
  qncFirstMemberDestroyedDeleteWhen = 1,
  qncLastMemberDestroyedDeleteWhen = 2
};
inline constexpr const char* qnDeleteWhenNames[] = {"never", "firstMemberDestroyed", "lastMemberDestroyed"};
using qnDeleteWhen = qnEnumWrapper<qnDeleteWhenEnum, qnDeleteWhenNames>;

// The numbers rise with the severity, so they can be compared: "error or worse" is a value of at
// least 2. A new severity placed at the end would break that order.
enum qnMarkerSeverityEnum : int {
  qncInfoMarkerSeverity = 0,
  qncWarningMarkerSeverity = 1,
  qncErrorMarkerSeverity = 2,
  qncCriticalErrorMarkerSeverity = 3,
  qncFatalErrorMarkerSeverity = 4
};
inline constexpr const char* qnMarkerSeverityNames[] = {"info", "warning", "error", "criticalError", "fatalError"};
using qnMarkerSeverity = qnEnumWrapper<qnMarkerSeverityEnum, qnMarkerSeverityNames>;

// The domain of parasitic networks and reduced models.
enum qnDomainEnum : int { qncOccurrenceDomain = 0, qncBlockDomain = 1 };
inline constexpr const char* qnDomainNames[] = {"occurrence", "block"};
using qnDomain = qnEnumWrapper<qnDomainEnum, qnDomainNames>;

}  // namespace Quillon_4
