// The channel through which a test writes its log: one output file, written
// without buffering, and an indentation prefix of spaces that nested dumps
// lengthen and shorten. The database dump printer sits on it: one print
// overload per platform class, each writing the object as indented lines
// (the flags word selects detail: 0x2 attributes, 0x100 member collections,
// 0x200 figures, 0x400 recursion; some classes have a brief form for 1).
#pragma once

#include <cstdarg>
#include <cstdio>

#include "qnBase.h"
#include "qnDesign.h"

class qnTestOutput {
 public:
  // The name space of every name a print function turns into text.
  static Quillon_4::qnNativeNS nameSpace;

  qnTestOutput();
  // Does not close the file: the owner calls closeOutFile first.
  virtual ~qnTestOutput();
  qnTestOutput(const qnTestOutput&) = delete;
  qnTestOutput& operator=(const qnTestOutput&) = delete;

  // Opens path for writing (truncating), unbuffered. Failure throws qnError
  // 181 with the path, 'w' and the system's text, and leaves no file open.
  void openOutFile(const Quillon_4::qnString& path);
  // Flushes and closes the file; the close result, or 0 when none is open.
  int closeOutFile();
  bool isOpen() const { return file != nullptr; }
  FILE* getFile() const { return file; }

  // The prefix never goes below empty; without an argument the default
  // step (zero) applies, so the prefix stays as it is.
  void incIndent(unsigned n);
  void decIndent(unsigned n);
  void incIndent() { incIndent(defaultStep); }
  void decIndent() { decIndent(defaultStep); }
  const char* getPrefix() const { return prefix; }
  unsigned getPrefixLength() const { return prefixLength; }

  // Every write does nothing while no file is open.
  void print(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void vPrint(const char* format, va_list args);
  void printPrefix();
  // The prefix, then the text; the format supplies its own line end.
  void printLine(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // "label:\tSucceeded" or "label:\tFailed" as a line; returns status.
  int printStatus(const char* label, int status);
  // "path:\t'.../name'" with the part of the path after its last '/'.
  void printPath(const Quillon_4::qnString& path);

  // --- Connectivity of a block -----------------------------------------------------------------
  // Overloads are chosen by the static type: print(scalarNet, f) is the
  // scalar-net form, print(static_cast<const qnNet*>(scalarNet), f) the net form.
  void print(const Quillon_4::qnNet* net, unsigned flags);
  void print(const Quillon_4::qnScalarNet* net, unsigned flags);
  void print(const Quillon_4::qnBusNetBit* net, unsigned flags);
  void print(const Quillon_4::qnTerm* term, unsigned flags);
  void print(const Quillon_4::qnScalarTerm* term, unsigned flags);
  void print(const Quillon_4::qnBusTermBit* term, unsigned flags);
  void print(const Quillon_4::qnInstTerm* instTerm, unsigned flags);
  void print(const Quillon_4::qnInst* inst, unsigned flags);
  void print(const Quillon_4::qnVectorInstBit* inst, unsigned flags);
  void print(const Quillon_4::qnInstHeader* header, unsigned flags);
  void print(const Quillon_4::qnConnectDef* def, unsigned flags);

  // --- Placement and routing objects of a block ------------------------------------------------
  void print(const Quillon_4::qnPin* pin, unsigned flags);
  void print(const Quillon_4::qnBlockage* blockage, unsigned flags);
  void print(const Quillon_4::qnBoundary* boundary, unsigned flags);
  void print(const Quillon_4::qnVia* via, unsigned flags);
  void print(const Quillon_4::qnViaHeader* header, unsigned flags);
  // How the design's layer, layer-purpose, via and constraint group headers
  // are bound.
  void printDesignTechHeaders(const Quillon_4::qnDesign* design);

  // --- Technology objects ----------------------------------------------------------------------
  // The name of the layer (purpose) of that number, empty when there is none.
  void getLayerName(Quillon_4::qnTech* tech, unsigned number, Quillon_4::qnString& name);
  void getPurposeName(Quillon_4::qnTech* tech, unsigned number, Quillon_4::qnString& name);
  void print(const Quillon_4::qnLayer* layer, unsigned flags);
  void print(const Quillon_4::qnLPPHeader* header, unsigned flags);
  void print(const Quillon_4::qnTechLayerHeader* header, unsigned flags);
  void print(Quillon_4::qnIter<Quillon_4::qnTechLayerHeader> iter, unsigned flags);
  void print(const Quillon_4::qnPurpose* purpose, unsigned flags);
  void print(const Quillon_4::qnSiteDef* site, unsigned flags);
  void print(const Quillon_4::qnArraySiteDef* site, unsigned flags);
  void print(const Quillon_4::qnViaDef* via, unsigned flags);
  void print(const Quillon_4::qnViaParam& param, const char* title, unsigned indent, unsigned flags);
  void print(const Quillon_4::qnViaDefArray* array, unsigned flags);
  void print(const Quillon_4::qnViaSpec* spec, unsigned flags);
  void print(const Quillon_4::qnViaVariant* variant, unsigned flags);
  void print(const Quillon_4::qnViaTopology& topology, unsigned flags);
  void print(const Quillon_4::qnViaTopologyArray& array, unsigned flags);
  // Written without prefix.
  void print(const Quillon_4::qnTechHeader* header, unsigned flags);
  void print(Quillon_4::qnIter<Quillon_4::qnTechHeader> iter, unsigned flags);
  void print(const Quillon_4::qnTechHeaderArray& array, unsigned flags);
  void print(const Quillon_4::qnConstraint* constraint, unsigned flags);
  void print(const Quillon_4::qnSimpleConstraint* constraint, unsigned flags);
  void print(const Quillon_4::qnLayerConstraint* constraint, unsigned flags);
  void print(const Quillon_4::qnLayerPairConstraint* constraint, unsigned flags);
  void print(const Quillon_4::qnLayerArrayConstraint* constraint, unsigned flags);
  void print(const Quillon_4::qnConstraintDef* def, unsigned flags);
  void print(const Quillon_4::qnConstraintParamDef* def, unsigned flags);
  void print(const Quillon_4::qnConstraintParam* param, unsigned flags);
  void print(const Quillon_4::qnConstraintParamArray& params, unsigned flags);
  void print(const Quillon_4::qnDerivedLayerDef* def, unsigned flags);
  void print(const Quillon_4::qnDerivedLayerParamDef* def, unsigned flags);
  void print(const Quillon_4::qnDerivedLayerParam* param, unsigned flags);
  void print(const Quillon_4::qnDerivedLayerParamArray& params, unsigned flags);
  void print(const Quillon_4::qnConstraintGroup* group, unsigned flags);
  void print(const Quillon_4::qnConstraintGroupMem* member, unsigned flags);
  void print(const Quillon_4::qnConstraintGroupHeader* header, unsigned flags);
  void print(const Quillon_4::qnAppDef* def, unsigned flags);

  // --- Values and tables -----------------------------------------------------------------------
  // The value's type name, a tab, the value by its kind, a line end; the
  // pieces continue the line, each after the prefix.
  void print(const Quillon_4::qnValue* value, unsigned flags);
  void print(const Quillon_4::qnBooleanValue* value);
  void print(const Quillon_4::qnIntValue* value);
  void print(const Quillon_4::qnFltValue* value);
  void print(const Quillon_4::qnLayerArrayValue* value);
  void print(const Quillon_4::qnInt1DTblValue* value);
  void print(const Quillon_4::qnFlt1DTblValue* value);
  void print(const Quillon_4::qnInt2DTblValue* value);
  void print(const Quillon_4::qnFlt2DTblValue* value);
  void print(const Quillon_4::qnIntFltTblValue* value);
  void print(const Quillon_4::qnFltIntFltTblValue* value);
  void print(const Quillon_4::qnDualIntValue* value);
  void print(const Quillon_4::qnDualInt1DTblValue* value);
  void print(const Quillon_4::qnBoxArrayValue* value);
  void print(const Quillon_4::qnValueArrayValue* value, unsigned flags);
  void print(const Quillon_4::qnViaDefArrayValue* value);
  void print(const Quillon_4::qnLayerValue* value);
  void print(const Quillon_4::qnAntennaRatioValue* value);
  void print(const Quillon_4::qnAntennaRatioArrayValue* value);
  void print(const Quillon_4::qnViaDef2DTblValue* value, unsigned flags);
  void print(const Quillon_4::qnUInt8Value* value);
  void print(const Quillon_4::qnIntDualIntArrayTblValue* value);
  void print(const Quillon_4::qnIntRangeValue* value);
  void print(const Quillon_4::qnUInt8RangeValue* value);
  void print(const Quillon_4::qnPurposeValue* value);
  void print(const Quillon_4::qnViaTopologyArrayValue* value, unsigned flags);
  void print(const Quillon_4::qnViaTopology2DTblValue* value, unsigned flags);
  void print(const Quillon_4::qnStringValue* value);
  void print(const Quillon_4::qnIntRangeArrayValue* value);
  void print(const Quillon_4::qnIntRangeArray1DTblValue* value);
  void print(const Quillon_4::qnIntRangeArray2DTblValue* value);

  // --- Structures (each on the current line where it says "no prefix") ------------------------
  // No prefix: callers that want the box on a line of its own print the prefix first.
  void print(const Quillon_4::qnBox& box);
  void print(const Quillon_4::qnPoint& point, unsigned flags);
  void print(const Quillon_4::qnPointArray& points, unsigned flags);
  void print(const Quillon_4::qnTransform& transform, unsigned flags);
  void print(const Quillon_4::qnIntRange& range);
  void print(const Quillon_4::qnUInt8Range& range);
  void print(const Quillon_4::qnDualInt& value);
  void print(const Quillon_4::qnDualIntArray& array);
  // "%.3f"; magnitudes below the smallest normal float (and -0) as 0.
  void print(float value);
  void print(unsigned layer, unsigned purpose);
  // indented != 0 puts four blanks before the type line.
  void print(const Quillon_4::qnParam& param, int indented, unsigned flags);
  void print(const Quillon_4::qnParamArray& params, unsigned flags);
  // Two upper-case hexadecimal digits per byte.
  static void bytesToStr(const unsigned char* bytes, unsigned length, Quillon_4::qnString& text);

  // --- Analysis, design management -------------------------------------------------------------
  void print(const Quillon_4::qnAnalysisLib* lib, unsigned flags);
  void print(const Quillon_4::qnLib* lib, unsigned flags);
  void print(const Quillon_4::qnCell* cell, unsigned flags);
  void print(const Quillon_4::qnView* view, unsigned flags);
  void print(const Quillon_4::qnViewType* viewType, unsigned flags);
  void print(const Quillon_4::qnCellView* cellView, unsigned flags, int withPath);
  void print(const Quillon_4::qnDMContainer* container, unsigned flags);
  void print(const Quillon_4::qnDMFile* file, unsigned flags, int withPath);
  // Up to `count` files of the iterator, sorted by name.
  void print(Quillon_4::qnIter<Quillon_4::qnDMFile> iter, unsigned count, unsigned flags, int withPath);
  void print(const Quillon_4::qnDMData* data, unsigned flags);
  void print(const Quillon_4::qnLibDefList* list, unsigned flags);
  void print(const Quillon_4::qnLibDefListMem* member, unsigned flags);
  void print(const Quillon_4::qnDMAttr& attr, unsigned flags);
  void print(const Quillon_4::qnDMAttrArray& attrs, unsigned flags);

  // --- Figures ---------------------------------------------------------------------------------
  // Written without prefix.
  void print(const Quillon_4::qnShape* shape, unsigned flags);
  void print(const Quillon_4::qnPolygon* polygon, unsigned flags);
  void print(const Quillon_4::qnPath* path, unsigned flags);
  void print(const Quillon_4::qnPathSeg* seg, unsigned flags);
  void print(const Quillon_4::qnTextDisplay* display, unsigned flags);

  // --- Properties and antenna data -------------------------------------------------------------
  // Written without prefix.
  void print(const Quillon_4::qnProp* prop, unsigned flags);
  void print(const Quillon_4::qnTimeProp* prop, unsigned flags);
  void print(const Quillon_4::qnTimeRangeProp* prop, unsigned flags);
  // Four blanks deeper, and four more under a non-empty name.
  void print(const Quillon_4::qnAntennaAreaArray& array, const char* name, unsigned flags);
  void print(const Quillon_4::qnAntennaData& data, unsigned flags);

 private:
  // The run loop opens and closes the test's output file itself.
  friend class qnUnitTest;

  // The figure lines of a net: its shapes, text displays and property displays.
  void printNetFigures(const Quillon_4::qnNet* net, const Quillon_4::qnString& plainName);
  // The detail block of the constraint kinds, after their name lines.
  void printConstraintDetail(const Quillon_4::qnConstraint* constraint, unsigned flags);

  FILE* file = nullptr;
  char* prefix;  // prefixLength spaces and a terminating zero, from qnMemory
  unsigned prefixCapacity;
  unsigned prefixLength = 0;
  unsigned defaultStep = 0;
};
