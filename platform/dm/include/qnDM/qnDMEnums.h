// Enumerations and small value types of the design-management layer.
#pragma once

#include "qnBase/qnArray.h"
#include "qnBase/qnDefs.h"
#include "qnBase/qnEnumWrapper.h"
#include "qnBase/qnString.h"

// The library mode, access and access level belong to the plug-in interfaces;
// the layer uses the same enumerations.
#include "qnPlugIn.h"

namespace Quillon_4 {

using qnPlugIn::qncNoLibAccessLevel;
using qnPlugIn::qncNonSharedLibMode;
using qnPlugIn::qncReadLibAccess;
using qnPlugIn::qncReadLibAccessLevel;
using qnPlugIn::qncReadOnlyLibMode;
using qnPlugIn::qncSharedLibMode;
using qnPlugIn::qncWriteLibAccess;
using qnPlugIn::qncWriteLibAccessLevel;
using qnPlugIn::qnLibAccessEnum;
using qnPlugIn::qnLibAccessLevelEnum;
using qnPlugIn::qnLibModeEnum;

// Defines the enumerations of the design-management layer, the texts that go with them, and a name
// and value attribute with its array type. The wrapper types pair each enumeration with a table of
// texts indexed by the enumerator's number. Values and table order must therefore change together,
// including for the enumerations that come from the plug-in interface.
enum qnLibDefListWarningTypeEnum {
  qncUnknownStatementLibDefListWarningType = 0,
  qncCannotReadLibDefListWarningType = 1,
  qncSyntaxLibDefListWarningType = 2,
  qncMissingIncludeLibDefListWarningType = 3,
  qncRecursiveIncludeLibDefListWarningType = 4,
  qncDuplicateLibLibDefListWarningType = 5,
  qncBadLibPathLibDefListWarningType = 6,
  qncUndefinedVariableLibDefListWarningType = 7,
  qncBadLibModeLibDefListWarningType = 8
};

// The numbers run from 0 without gaps because they index qnReservedViewTypeNames; a new type needs
// its text at the same place in that table.
enum qnReservedViewTypeEnum {
  qncMaskLayout = 0,
  qncSchematic = 1,
  qncSchematicSymbol = 2,
  qncNetlist = 3,
  qncVerilog = 4,
  qncVhdl = 5,
  qncSymbolic = 6,
  qncAbstract = 7,
  qncWafer = 8,
  qncReticle = 9,
  qncHierDesign = 10
};

// The texts of each enumeration, indexed by value.
inline constexpr const char* qnLibModeNames[] = {"shared", "nonShared", "readOnly"};
// The enumeration itself is declared in the plug-in interface, so a change of order there must be
// repeated here.
inline constexpr const char* qnLibAccessNames[] = {"read", "write"};
inline constexpr const char* qnLibAccessLevelNames[] = {"none", "read", "write"};
// Nine texts for the values 0 to 8: value 4, qncRecursiveIncludeLibDefListWarningType, reads
// "recursiveInclude". A text left out in the middle would shift the later ones.
inline constexpr const char* qnLibDefListWarningTypeNames[] = {"unknownStatement", "cannotRead",        "syntax",
                                                               "missingInclude",   "recursiveInclude",  "duplicateLib",
                                                               "badLibPath",       "undefinedVariable", "badLibMode"};
// Value 3, qncNetlist, gives "netlist", the fourth entry.
inline constexpr const char* qnReservedViewTypeNames[] = {"maskLayout", "schematic", "schematicSymbol", "netlist",
                                                          "verilog",    "vhdl",      "symbolic",        "abstract",
                                                          "wafer",      "reticle",   "hierDesign"};

using qnLibMode = qnEnumWrapper<qnLibModeEnum, qnLibModeNames>;
using qnLibAccess = qnEnumWrapper<qnLibAccessEnum, qnLibAccessNames>;
using qnLibAccessLevel = qnEnumWrapper<qnLibAccessLevelEnum, qnLibAccessLevelNames>;
using qnLibDefListWarningType = qnEnumWrapper<qnLibDefListWarningTypeEnum, qnLibDefListWarningTypeNames>;
using qnReservedViewType = qnEnumWrapper<qnReservedViewTypeEnum, qnReservedViewTypeNames>;

// A design-management attribute: a name and a value, read by field.
class qnDMAttr {
 public:
  qnDMAttr() = default;
  qnDMAttr(const qnString& nameIn, const qnString& valueIn) : name(nameIn), value(valueIn) {}

  void getName(qnString& out) const { out = name; }
  void getValue(qnString& out) const { out = value; }
  // Both name and value must match, whereas qnDMAttrArray::find compares names only.
  bool operator==(const qnDMAttr& other) const { return name == other.name && value == other.value; }

  // The fields are public, so callers can change them directly as well as read copies through the
  // getters.
  qnString name;
  qnString value;
};

class qnDMAttrArray : public qnArray<qnDMAttr> {
 public:
  using qnArray<qnDMAttr>::qnArray;
  // The attribute of that name, null when there is none.
  const qnDMAttr* find(const qnString& name) const {
    // A linear search in array order, so with duplicate names the first one wins. The result
    // points into the array and must not be kept across changes that may move or remove elements.
    for (const qnDMAttr& a : *this) {
      if (a.name == name) return &a;
    }
    return nullptr;
  }
};

}  // namespace Quillon_4
