// What a caller sets before a translator run: one option class per
// translator on two common bases. Fields are plain public data; checkArgs
// throws LefDefError for a missing setting and appends the defaults it owns.
#pragma once

#include "qnBase.h"
#include "qnHashTable.h"
#include "qnLefDefCore/lefDefVersion.h"
#include "qnLibMgrOptions.h"

namespace qnUtil {
class MsgAdapter;
}

namespace qnLefDef {

// "No number" for purpose numbers and for layer map entries.
inline constexpr unsigned cNoNumber = 0xFFFFFFFFu;

// Layer name to layer number.
using LefDefLayerMap = qnUtil::HashTable<Quillon_4::qnString, unsigned>;

class LefDefOptions {
 public:
  LefDefOptions();
  LefDefOptions(const LefDefOptions&) = delete;
  LefDefOptions& operator=(const LefDefOptions&) = delete;
  virtual ~LefDefOptions();

  // 50002 without a library.
  virtual void checkArgs();

  Quillon_4::qnScalarName libName;
  // Empty: a name built from "LEFDefaultRouteSpec".
  Quillon_4::qnString defaultRuleName;
};

// What every import shares.
class LefDefInOptions : public LefDefOptions {
 public:
  LefDefInOptions();
  ~LefDefInOptions() override;

  // 1 and the name of the first entry in the map's slot order that has the
  // number; 0 when none has it (name is then not meaningful).
  virtual int getLayerMapName(unsigned layerNum, Quillon_4::qnString& name);
  virtual int getLockColors() const { return 0; }

  // Reads a layer map file into layerMap: lines of a layer name and a number,
  // '#' in the first column starting a comment. Bad lines (50168) and
  // conflicting ones (50116) are reported through the adapter and skipped.
  // 1 when the file was read; 0 after 50006 when it cannot be opened or read.
  int processLayerMap(const Quillon_4::qnString& path, qnUtil::MsgAdapter& adapter);

  Quillon_4::qnStringArray inputFiles;
  Quillon_4::qnString libPath;
  qnUtil::LibMgrOptions libMgrOptions;
  Quillon_4::qnScalarName techLibName;
  Quillon_4::qnString techLibPath;
  qnUtil::LibMgrOptions techLibMgrOptions;
  Quillon_4::qnArray<Quillon_4::qnScalarName> techRefs;
  Quillon_4::qnScalarName viewName;
  LefDefLayerMap layerMap{2048};
  unsigned dataModel = 5;
  unsigned purposeNum = cNoNumber;
  int overwrite = 0;
  char commentChar = '#';
};

class LefInOptions : public LefDefInOptions {
 public:
  LefInOptions();
  ~LefInOptions() override;

  Quillon_4::qnScalarName layoutViewName;
  Quillon_4::qnString labelLayerName;
  unsigned labelPurposeNum = cNoNumber;
  int labelHeight = 0;  // database units; 0: one micron
  int labelPins = 0;
};

class DefInOptions : public LefDefInOptions {
 public:
  DefInOptions();
  ~DefInOptions() override;

  // The base check, then "abstract" when no master view is given.
  void checkArgs() override;

  Quillon_4::qnScalarName cellName;
  Quillon_4::qnArray<Quillon_4::qnScalarName> masterLibNames;
  Quillon_4::qnArray<Quillon_4::qnScalarName> masterViewNames;
  unsigned netPurposeNum = cNoNumber;
  int customViaDefs = 0;
  int useStdViaDefs = 1;
  int buildModHier = 1;
  int readViasAndStyles = 1;
};

// What every export shares.
class LefDefOutOptions : public LefDefOptions {
 public:
  explicit LefDefOutOptions(LefDefVersionEnum version);
  ~LefDefOutOptions() override;

  // The base check, then 50115 for a version outside the table.
  void checkArgs() override;

  int lefDefCellsOnly = 0;
  LefDefVersionEnum version;
};

class LefOutOptions : public LefDefOutOptions {
 public:
  LefOutOptions();  // version "5.7"
  ~LefOutOptions() override;

  // The base check, then "abstract" when no view is given and "layout" as the
  // foreign view when none is given.
  void checkArgs() override;

  // Append a native name; duplicates are kept.
  void addCellName(const Quillon_4::qnString& name);
  void addViewName(const Quillon_4::qnString& name);

  Quillon_4::qnString outputFile;
  Quillon_4::qnArray<Quillon_4::qnScalarName> cellNames;
  Quillon_4::qnArray<Quillon_4::qnScalarName> viewNames;
  Quillon_4::qnScalarName foreignViewName;
  int outputTech = 1;
  int outputCells = 1;
};

class DefOutOptions : public LefDefOutOptions {
 public:
  explicit DefOutOptions(LefDefVersionEnum version);
  ~DefOutOptions() override;

  // The base check, then 50003 without a cell and 50004 without a view.
  void checkArgs() override;

  Quillon_4::qnString outputFile;
  Quillon_4::qnScalarName cellName;
  Quillon_4::qnScalarName viewName;
  char mapDividerChar = 0;
  char dividerChar = 0;
  Quillon_4::qnString busBitChars;
  int skipPhysOnlyInsts = 0;
};

}  // namespace qnLefDef
