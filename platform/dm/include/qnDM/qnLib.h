// Libraries on disk and what they contain: cells, views, cell views and
// their files. A library is a directory:
//   <library>/.qnlib               marker: format, name at creation, DM system,
//                                  mode, data compression level, attributes
//   <library>/data.dm              library DM data
//   <library>/tech.db              the library's technology
//   <library>/<cell>/data.dm       cell DM data
//   <library>/<cell>/<view>/.qncv  cell-view marker: view name, view type
//   <library>/<cell>/<view>/...    the cell view's databases and DM data
//   <library>/.views/<view>/       view marker ".qnview" and view DM data
// Cell and view directories are storage names, so names from outside can
// never leave the library directory.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "qnBase/qnCollection.h"
#include "qnBase/qnName.h"
#include "qnBase/qnObject.h"
#include "qnDM/qnDMEnums.h"

namespace Quillon_4 {

class qnLib;
class qnCell;
class qnView;
class qnCellView;
class qnDMFile;

// A process-wide view type; the reserved ones are numbers 0 to 10.
class qnViewType : public qnObject {
 public:
  QN_TYPE_NUMBER(ViewType);
  static qnViewType* get(qnReservedViewType type);
  // By name; null when there is none.
  static qnViewType* find(const qnString& name);

  const qnString& getName() const { return name; }
  void getName(qnString& out) const { out = name; }
  qnUInt4 getNumber() const { return number; }

 private:
  qnViewType(qnUInt4 numberIn, const char* nameIn)
      : qnObject(qncViewTypeType, nullptr), number(numberIn), name(nameIn) {}
  friend struct qnViewTypeTable;

  qnUInt4 number;
  qnString name;
};

// Something with a directory of its own: library, cell, view, cell view.
class qnDMContainer : public qnObject {
 public:
  ~qnDMContainer() override;

  qnLib* getLib() const { return lib; }
  // The directory of the container.
  void getPath(qnString& path) const { path = dirPath; }
  // The regular files of the directory except the layer's markers, by name.
  qnIter<qnDMFile> getDMFiles() const;
  const qnString& dirPathOf() const { return dirPath; }

 protected:
  qnDMContainer(qnUInt4 type, qnLib* libIn) : qnObject(type, nullptr), lib(libIn) {}
  void setDirPath(const qnString& path) { dirPath = path; }

 private:
  qnLib* lib;
  qnString dirPath;
  // Every file object ever handed out lives as long as the container.
  mutable std::vector<std::unique_ptr<qnDMFile>> files;
  mutable qnObjectList currentFiles;
};

class qnDMFile : public qnObject {
 public:
  QN_TYPE_NUMBER(DMFile);
  void getName(qnString& out) const { out = name; }
  void getPath(qnString& out) const;
  qnDMContainer* getParent() const { return parent; }
  // Each file is its own leader and has no followers.
  qnDMFile* getLeader() const { return const_cast<qnDMFile*>(this); }
  bool isLeader() const { return true; }
  qnIter<qnDMFile> getFollowers() const { return qnIter<qnDMFile>(static_cast<const qnObjectList*>(nullptr)); }

 private:
  friend class qnDMContainer;
  qnDMFile(qnDMContainer* parentIn, const qnString& nameIn)
      : qnObject(qncDMFileType, nullptr), parent(parentIn), name(nameIn) {}

  qnDMContainer* parent;
  qnString name;
};

class qnLib : public qnDMContainer {
 public:
  QN_TYPE_NUMBER(Lib);
  // Opens the library at `path` when one is there (its contents are kept);
  // makes the directory and its marker when `path` does not exist or is an
  // empty directory. Refuses a directory holding something else (2003) and
  // a name already open from another path (2009).
  static qnLib* create(const qnScalarName& name, const qnString& path, qnLibMode mode = qncSharedLibMode,
                       const qnString& dmSystem = qnString("qnDMSystem"), const qnDMAttrArray* attributes = nullptr);
  static qnLib* create(const qnScalarName& name, const qnString& path, qnLibMode mode, const qnString& dmSystem,
                       const qnDMAttrArray& attributes) {
    return create(name, path, mode, dmSystem, &attributes);
  }
  // Opens the existing library at `path` (2002 when there is none).
  static qnLib* open(const qnScalarName& name, const qnString& path, const qnString& writePath, qnLibMode mode);
  // The open library of that name; null when none is open.
  static qnLib* find(const qnScalarName& name);
  // The open library of that name, else the one the top-level definitions
  // list defines, opened in shared mode without taking access; null when
  // neither has it.
  static qnLib* findOrOpen(const qnScalarName& name);
  // Whether `path` is a directory holding a library marker.
  static bool exists(const qnString& path);
  static qnCollection<qnLib> getOpenLibs();

  static bool getAccess(qnLib* lib, qnLibAccess kind, qnUInt4 timeout);
  static bool getAccess(const qnScalarName& name, qnLibAccess kind, qnUInt4 timeout);
  // Access is bookkeeping: taking one always succeeds and nothing is locked.
  bool getAccess(qnLibAccess kind, qnUInt4 timeout);
  // Gives back the access taken last; nothing when none is held.
  void releaseAccess();
  // The highest access held: none, read or write.
  qnLibAccessLevel getAccessLevel() const;

  // Hides the library from find() and releases its accesses. Databases
  // opened through it stay open; a later create or open of the same name
  // and path revives this object.
  void close();
  bool isOpen() const { return openFlag; }

  void getName(qnScalarName& out) const { out = name; }
  void getName(const qnNameSpace& ns, qnString& out) const { name.get(ns, out); }
  // The path as given when the library was created or opened.
  void getPath(qnString& out) const { out = givenPath; }
  // The absolute path, fixed at create or open, without resolving links.
  void getFullPath(qnString& out) const { qnDMContainer::getPath(out); }
  void getWritePath(qnString& out) const { out = writePath; }
  qnLibMode getMode() const { return mode; }
  void getDMSystemName(qnString& out) const { out = dmSystem; }
  void getAttributes(qnDMAttrArray& out) const { out = attributes; }

  // The zlib level of the databases this library saves (0: none).
  void setDataCompressionLevel(int level) { compressionLevel = level < 0 ? 0 : level; }
  int getDataCompressionLevel() const { return compressionLevel; }

  // Whether saves can succeed: the mode is not read-only, and the
  // directory and, when present, "tech.db" may be written.
  bool isWritable() const;

  // Cells, views and cell views on disk and made in this process, in the
  // order this library object first saw them (those found on disk by name).
  qnCollection<qnCell, qnLib> getCells() const;
  qnCollection<qnView, qnLib> getViews() const;
  qnCollection<qnCellView, qnLib> getCellViews() const;

  // Hooks called with a cell, view or cell view about to be destroyed (its
  // DM data is purged first), so that higher layers can unload their
  // databases of it. One hook per layer.
  typedef void (*ContainerHook)(qnDMContainer* container);
  static void addDestroyHook(ContainerHook hook);

 private:
  friend class qnCell;
  friend class qnView;
  friend class qnCellView;
  qnLib(const qnScalarName& nameIn, const qnString& fullPath);
  static qnLib* openOrRevive(const qnScalarName& name, const qnString& path, const qnString& fullPath);
  void readMarker();
  void scanCells() const;
  void scanViews() const;
  qnCell* adoptCell(const qnScalarName& cellName) const;
  // Drops a cell whose directory was removed behind the layer's back, and
  // everything of a library directory that was replaced.
  void forgetCell(qnCell* cell) const;
  void forgetContents() const;
  qnView* adoptView(const qnScalarName& viewName, qnUInt4 viewType) const;
  static void runDestroyHooks(qnDMContainer* container);

  qnScalarName name;
  qnString givenPath;
  qnString writePath;
  qnLibMode mode = qncSharedLibMode;
  qnString dmSystem;
  qnDMAttrArray attributes;
  int compressionLevel = 0;
  bool openFlag = false;
  qnUInt8 markerId = 0;  // device and inode of the marker seen last
  std::vector<qnLibAccessEnum> accesses;

  mutable std::vector<std::unique_ptr<qnCell>> cellStore;
  mutable std::unordered_map<std::string, qnCell*> cellIndex;  // by storage name
  mutable std::vector<std::unique_ptr<qnView>> viewStore;
  mutable qnObjectList cells;
  mutable qnObjectList views;
  mutable qnObjectList cellViews;
};

class qnCell : public qnDMContainer {
 public:
  QN_TYPE_NUMBER(Cell);
  // The cell of that name, from memory or from disk; null when none.
  static qnCell* find(const qnLib* lib, const qnScalarName& name);
  // The cell, made (with its directory) when missing; 2005 when the
  // library cannot be written.
  static qnCell* create(qnLib* lib, const qnScalarName& name);

  void getName(qnScalarName& out) const { out = name; }
  void getName(const qnNameSpace& ns, qnString& out) const { name.get(ns, out); }
  qnCollection<qnCellView, qnCell> getCellViews() const;

  // Unloads what is open of the cell and removes its directory.
  void destroy();

 private:
  friend class qnLib;
  friend class qnView;
  friend class qnCellView;
  qnCell(qnLib* libIn, const qnScalarName& nameIn);

  qnScalarName name;
  std::string storage;
  mutable std::vector<std::unique_ptr<qnCellView>> cellViewStore;
  mutable qnObjectList cellViews;
};

class qnView : public qnDMContainer {
 public:
  QN_TYPE_NUMBER(View);
  static qnView* find(const qnLib* lib, const qnScalarName& name);

  void getName(qnScalarName& out) const { out = name; }
  void getName(const qnNameSpace& ns, qnString& out) const { name.get(ns, out); }
  qnViewType* getViewType() const { return viewType; }

  // Removes the view from every cell and its own directory.
  void destroy();

 private:
  friend class qnLib;
  friend class qnCellView;
  qnView(qnLib* libIn, const qnScalarName& nameIn, qnViewType* type);

  qnScalarName name;
  qnViewType* viewType;
};

class qnCellView : public qnDMContainer {
 public:
  QN_TYPE_NUMBER(CellView);
  // Finds or makes the cell view (and its cell and view); 2005 when it
  // must be made and the library cannot be written.
  static qnCellView* get(qnLib* lib, const qnScalarName& cell, const qnScalarName& view, const qnViewType* viewType);
  static qnCellView* find(const qnLib* lib, const qnScalarName& cell, const qnScalarName& view);

  qnCell* getCell() const { return cell; }
  qnView* getView() const { return view; }

 private:
  friend class qnCell;
  friend class qnLib;
  qnCellView(qnCell* cellIn, qnView* viewIn);

  qnCell* cell;
  qnView* view;
};

}  // namespace Quillon_4
