// Design-management data: a small database of properties kept beside a
// library, cell, view or cell view ("data.dm" in its directory). Modes and
// reference counts are those of qnDMDatabase; a missing file opened 'r'
// gives null, and changes while open 'r' throw qnDMError 2010.
#pragma once

#include "qnDM/qnDMDatabase.h"

namespace Quillon_4 {

class qnDMData : public qnDMDatabase {
 public:
  static constexpr const char* fileName = "data.dm";

  static bool exists(const qnDMContainer* container);
  static bool exists(const qnLib* lib) { return exists(static_cast<const qnDMContainer*>(lib)); }
  // The library by name; it must be open (qnDMError 2001).
  static bool exists(const qnScalarName& libName);

  static qnDMData* open(qnDMContainer* container, char mode);
  static qnDMData* open(qnLib* lib, char mode) { return open(static_cast<qnDMContainer*>(lib), mode); }
  static qnDMData* open(const qnScalarName& libName, char mode);
  // The DM data open for the container, null when none is.
  static qnDMData* find(const qnDMContainer* container);
  static qnCollection<qnDMData> getOpenDMData();

  // Purges and loads again in the same mode (null when the file is gone
  // and the mode was 'r').
  qnDMData* revert();
  qnDMData* reopen(char mode);

 protected:
  qnDMData(qnUInt4 type, qnDMContainer* containerIn) : qnDMDatabase(type, containerIn, fileName) {}
};

class qnLibDMData : public qnDMData {
 public:
  QN_TYPE_NUMBER(LibDMData);
  explicit qnLibDMData(qnLib* lib) : qnDMData(qncLibDMDataType, lib) {}
};

class qnCellDMData : public qnDMData {
 public:
  QN_TYPE_NUMBER(CellDMData);
  explicit qnCellDMData(qnCell* cell) : qnDMData(qncCellDMDataType, cell) {}
  qnCell* getCell() const { return static_cast<qnCell*>(getContainer()); }
};

class qnViewDMData : public qnDMData {
 public:
  QN_TYPE_NUMBER(ViewDMData);
  explicit qnViewDMData(qnView* view) : qnDMData(qncViewDMDataType, view) {}
  qnView* getView() const { return static_cast<qnView*>(getContainer()); }
};

class qnCellViewDMData : public qnDMData {
 public:
  QN_TYPE_NUMBER(CellViewDMData);
  explicit qnCellViewDMData(qnCellView* cellView) : qnDMData(qncCellViewDMDataType, cellView) {}
  qnCellView* getCellView() const { return static_cast<qnCellView*>(getContainer()); }
};

}  // namespace Quillon_4
