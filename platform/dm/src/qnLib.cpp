// Libraries, cells, views, cell views, their files and the view types.

#include "qnDM/qnLib.h"

#include "qnDM/qnDMData.h"
#include "qnDM/qnLibDefList.h"

#include "qnDMPath.h"
#include "qnLibDefFormat.h"

#include "qnBase/qnArchive.h"
#include "qnBase/qnException.h"
#include "qnBase/qnFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <string>
#include <sys/stat.h>

namespace Quillon_4 {

namespace {

constexpr const char* qnLibMarker = ".qnlib";
constexpr const char* qnCellViewMarker = ".qncv";
constexpr const char* qnViewMarker = ".qnview";
constexpr const char* qnViewsDir = ".views";
constexpr int qnMarkerVersion = 1;

// Every library object made in this process; they live until exit so that
// pointers held by open databases stay valid after close().
std::vector<std::unique_ptr<qnLib>>& allLibs() {
  static auto* libs = new std::vector<std::unique_ptr<qnLib>>();
  return *libs;
}

qnObjectList& openLibList() {
  static auto* list = new qnObjectList();
  return *list;
}

std::vector<qnLib::ContainerHook>& destroyHooks() {
  static std::vector<qnLib::ContainerHook> hooks;
  return hooks;
}

// Entries of a directory, without "." and "..", sorted byte-wise.
std::vector<std::string> listDir(const qnString& path) {
  std::vector<std::string> names;
  DIR* d = ::opendir(path);
  if (!d) return names;
  while (const dirent* e = ::readdir(d)) {
    const std::string n = e->d_name;
    if (n != "." && n != "..") names.push_back(n);
  }
  ::closedir(d);
  // scanCells() looks names up in this list with a binary search, so the order must stay that of
  // std::string comparison. It also decides the order in which newly found cells, views and files
  // are listed.
  std::sort(names.begin(), names.end());
  return names;
}

std::string readText(const qnString& path) {
  try {
    const std::vector<unsigned char> bytes = qnReadWholeFile(path);
    return std::string(bytes.begin(), bytes.end());
  } catch (const qnException&) {
    return std::string();
  }
}

void writeText(const qnString& path, const std::string& text) { qnAtomicWriteFile(path, text.data(), text.size()); }

// Lines of a marker file as token lists. A view or cell-view marker that
// cannot be read gives none (its view type keeps its default); a library
// marker that cannot be read is an error (qnOSError 403), never a library
// opened with defaults.
std::vector<std::vector<std::string>> markerLines(const qnString& path, bool required = false) {
  std::vector<std::vector<std::string>> lines;
  std::string text;
  if (required) {
    const std::vector<unsigned char> bytes = qnReadWholeFile(path);
    text.assign(bytes.begin(), bytes.end());
  } else {
    text = readText(path);
  }
  std::size_t pos = 0;
  std::vector<std::string> tokens;
  std::string reason;
  while (pos < text.size()) {
    std::size_t eol = text.find('\n', pos);
    if (eol == std::string::npos) eol = text.size();
    // Lines that do not split and lines without tokens are dropped here, so callers may read t[0]
    // of each returned line without a check.
    if (qnSplitLibDefLine(std::string_view(text).substr(pos, eol - pos), tokens, reason) && !tokens.empty()) {
      lines.push_back(tokens);
    }
    pos = eol + 1;
  }
  return lines;
}

// A number of a marker file; `fallback` for anything that is not a
// non-negative decimal that fits (a damaged marker must not be undefined
// behaviour, as atoi would be).
int markerNumber(const std::string& text, int fallback) {
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(text.c_str(), &end, 10);
  // The whole text must be the number: "6" gives 6, while "", "6x", "-1" and "99999999999" give
  // the fallback.
  if (errno != 0 || end == text.c_str() || *end != '\0' || v < 0 || v > INT_MAX) return fallback;
  return static_cast<int>(v);
}

std::string nativeText(const qnScalarName& name) {
  qnString text;
  name.get(qnNativeNS(), text);
  return std::string(static_cast<const char*>(text), text.getLength());
}

// A storage name read from disk back into a name; false for anything else.
bool decodeName(const std::string& entry, qnScalarName& name) { return qnDecodeStorageName(entry.c_str(), name); }

[[noreturn]] void notWritable(const qnString& dir) {
  throw qnDMError(qncLibNotWritable, static_cast<const char*>(dir));
}

bool hasLineBreak(const qnString& text) { return text.index('\n') != text.getLength(); }

// The marker holds one setting per line; a line break inside a value would
// lose it, or turn its rest into another setting, when the library is opened.
void checkMarkerTexts(const qnString& dmSystem, const qnDMAttrArray* attrs) {
  bool broken = hasLineBreak(dmSystem);
  if (attrs) {
    for (const qnDMAttr& a : *attrs) broken = broken || hasLineBreak(a.name) || hasLineBreak(a.value);
  }
  if (broken) {
    throw qnError(qncInvalidArgument, "a library attribute or DM system name cannot hold a line break");
  }
}

void makeDir(const qnLib* lib, const qnString& path) {
  // An existing directory is accepted before the write test, so a library that cannot be written
  // is refused only when something has to be made.
  if (qnDir::exists(path)) return;
  qnString libDir;
  lib->getFullPath(libDir);
  if (!lib->isWritable()) notWritable(libDir);
  qnMakeFolders(path, true);
}

}  // namespace

// --- view types ------------------------------------------------------------------------

struct qnViewTypeTable {
  std::vector<std::unique_ptr<qnViewType>> types;
  qnViewTypeTable() {
    // The position in the table is the type's number; get() indexes by it, so the order must not
    // change.
    for (int i = 0; i < qnReservedViewType::numValues; ++i) {
      types.push_back(std::unique_ptr<qnViewType>(new qnViewType(i, qnReservedViewTypeNames[i])));
    }
  }
  static qnViewTypeTable& get() {
    static auto* table = new qnViewTypeTable();
    return *table;
  }
};

// A number outside the table gives null. adoptView() relies on this for numbers read from a
// marker.
qnViewType* qnViewType::get(qnReservedViewType type) {
  auto& t = qnViewTypeTable::get().types;
  const int n = static_cast<int>(type.getValue());
  return n >= 0 && n < static_cast<int>(t.size()) ? t[n].get() : nullptr;
}

qnViewType* qnViewType::find(const qnString& name) {
  for (auto& t : qnViewTypeTable::get().types) {
    if (t->name == name) return t.get();
  }
  return nullptr;
}

// --- containers and files ----------------------------------------------------------------

qnDMContainer::~qnDMContainer() = default;

// The list belongs to the container and is rebuilt by each call, whereas the file objects are
// kept. A file found again under the same name, even after it was gone for a while, gets the
// object handed out before.
qnIter<qnDMFile> qnDMContainer::getDMFiles() const {
  currentFiles.clear();
  for (const std::string& entry : listDir(dirPath)) {
    if (entry == qnLibMarker || entry == qnCellViewMarker || entry == qnViewMarker) continue;
    const qnString full = dirPath + "/" + entry.c_str();
    if (!qnFile::exists(full)) continue;
    qnDMFile* file = nullptr;
    for (auto& f : files) {
      if (f->name == entry.c_str()) file = f.get();
    }
    if (!file) {
      files.push_back(std::unique_ptr<qnDMFile>(new qnDMFile(const_cast<qnDMContainer*>(this), entry.c_str())));
      file = files.back().get();
    }
    currentFiles.append(file);
  }
  return qnIter<qnDMFile>(&currentFiles);
}

void qnDMFile::getPath(qnString& out) const {
  parent->getPath(out);
  out += "/";
  out += name;
}

// --- libraries ---------------------------------------------------------------------------

qnLib::qnLib(const qnScalarName& nameIn, const qnString& fullPath) : qnDMContainer(qncLibType, this), name(nameIn) {
  // The base was given `this` as its library and only stores it, so getLib() on a library returns
  // the library itself.
  setDirPath(fullPath);
}

void qnLib::addDestroyHook(ContainerHook hook) { destroyHooks().push_back(hook); }

// find() only looks among the open DM data, so nothing is loaded just to be purged. The hooks then
// run in the order they were added, while the container is still valid.
void qnLib::runDestroyHooks(qnDMContainer* container) {
  if (qnDMData* data = qnDMData::find(container)) data->purge();
  for (ContainerHook h : destroyHooks()) h(container);
}

bool qnLib::exists(const qnString& path) {
  // Without this test an empty path would become the current directory and could pass for a
  // library.
  if (path.isEmpty()) return false;
  const qnString full = qnAbsolutePath(path);
  return qnDir::exists(full) && qnFile::exists(full + "/" + qnLibMarker);
}

qnLib* qnLib::find(const qnScalarName& libName) {
  qnIter<qnLib> it(&openLibList());
  while (qnLib* lib = it.getNext()) {
    if (lib->name == libName) return lib;
  }
  return nullptr;
}

// Null means that no definition was found. A definition whose path holds no library makes open()
// throw instead.
qnLib* qnLib::findOrOpen(const qnScalarName& libName) {
  if (qnLib* lib = find(libName)) return lib;
  const qnLibDef* def = qnLibDef::find(qnLibDefList::getTopList(), libName);
  if (!def) return nullptr;
  qnString path, writePathText;
  def->getFullLibPath(path);
  def->getLibWritePath(writePathText);
  return open(libName, path, writePathText, qncSharedLibMode);
}

qnCollection<qnLib> qnLib::getOpenLibs() { return qnCollection<qnLib>(&openLibList()); }

// The step shared by create() and open(). It gives the open library of that name when the paths
// agree, else revives a closed object of the same name and path, else makes one. Paths are
// compared as absolute text, so the same directory reached through a symbolic link counts as
// another path. The settings are left to the caller.
qnLib* qnLib::openOrRevive(const qnScalarName& libName, const qnString& path, const qnString& fullPath) {
  if (qnLib* open = find(libName)) {
    qnString openPath;
    open->getFullPath(openPath);
    if (openPath != fullPath) {
      throw qnDMError(qncLibOpenElsewhere, nativeText(libName).c_str(), static_cast<const char*>(openPath));
    }
    return open;
  }
  qnLib* lib = nullptr;
  for (auto& l : allLibs()) {
    qnString p;
    l->getFullPath(p);
    if (l->name == libName && p == fullPath) lib = l.get();
  }
  if (!lib) {
    allLibs().push_back(std::unique_ptr<qnLib>(new qnLib(libName, fullPath)));
    lib = allLibs().back().get();
  }
  // A library directory removed and made again while this object was
  // closed: what it remembers of the old one must not come back.
  struct stat st;
  const bool marked = ::stat(fullPath + "/" + qnLibMarker, &st) == 0;
  // The inode alone may be reused by the new marker; its write time is not.
  qnUInt8 markerId = 0;
  if (marked) {
    markerId = (qnUInt8(st.st_ino) * 1000003u) ^ (qnUInt8(st.st_dev) << 40) ^
               (qnUInt8(st.st_mtim.tv_sec) * 1000000000u + qnUInt8(st.st_mtim.tv_nsec));
    markerId |= 1u;  // never 0, which means "not seen yet"
  }
  // An id of 0 marks an object that has not seen a marker yet, so there is nothing to forget and
  // the id is just recorded. An unchanged id keeps the known cells and views; a different one
  // means they belong to an earlier directory.
  if (lib->markerId != markerId) {
    if (lib->markerId != 0) lib->forgetContents();
    lib->markerId = markerId;
  }
  lib->givenPath = path;
  lib->openFlag = true;
  // Reached only when find() gave nothing for the name, so a name is in the open list at most
  // once.
  openLibList().append(lib);
  return lib;
}

// Callers set the defaults first, because only settings present in the marker are replaced. System
// name and compression level come from the marker when it has them, but an attribute already there
// wins: with "owner" passed to create(), an "attr owner" line is passed over. Of two marker lines
// for one attribute the first counts. The mode line is not used; the mode comes from the caller of
// each opening.
void qnLib::readMarker() {
  qnString dir;
  getFullPath(dir);
  std::vector<std::vector<std::string>> lines;
  try {
    lines = markerLines(dir + "/" + qnLibMarker, true);
  } catch (...) {
    close();  // the open failed: the library is not left open
    throw;
  }
  for (const auto& t : lines) {
    if (t[0] == "dmSystem" && t.size() == 2) {
      dmSystem = t[1].c_str();
    } else if (t[0] == "compression" && t.size() == 2) {
      compressionLevel = markerNumber(t[1], 0);
    } else if (t[0] == "attr" && t.size() == 3 && !attributes.find(t[1].c_str())) {
      attributes.append(qnDMAttr(t[1].c_str(), t[2].c_str()));
    }
  }
}

// Three cases in this order: a library already open under the name comes back with its settings
// untouched, an existing one on disk is opened, and only then is a new one made.
qnLib* qnLib::create(const qnScalarName& libName, const qnString& path, qnLibMode modeIn, const qnString& dmSystemIn,
                     const qnDMAttrArray* attrs) {
  if (path.isEmpty()) {
    throw qnError(qncInvalidArgument, "a library needs a path");
  }
  const qnString fullPath = qnAbsolutePath(path);
  // An open library of that name comes back as it is (2009 from another path).
  if (find(libName)) return openOrRevive(libName, path, fullPath);
  if (exists(fullPath)) {
    qnLib* lib = openOrRevive(libName, path, fullPath);
    // The object may be a revived one that still has the settings of its last opening, so they are
    // all replaced before the marker is read.
    lib->mode = modeIn;
    lib->dmSystem = dmSystemIn;
    lib->attributes = attrs ? *attrs : qnDMAttrArray();
    lib->compressionLevel = 0;
    lib->readMarker();
    return lib;
  }
  // Checked before the disk is touched, so a refused call leaves no directory behind.
  checkMarkerTexts(dmSystemIn, attrs);
  struct stat st;
  // lstat() does not follow links, so a symbolic link is refused here even when it leads to an
  // empty directory.
  if (::lstat(fullPath, &st) == 0) {
    // Only an empty directory may become a library.
    if (!S_ISDIR(st.st_mode) || !listDir(fullPath).empty()) {
      throw qnDMError(qncDirNotLib, static_cast<const char*>(fullPath));
    }
  } else {
    qnMakeFolders(fullPath, true);
  }
  std::string marker = "QNLIB " + std::to_string(qnMarkerVersion) + "\n";
  // Values are quoted because markerLines() splits the lines by the rules of the definitions
  // files. An unquoted system name with a blank would give three tokens, and readMarker(), which
  // wants exactly two, would pass over the line.
  marker += "name " + qnQuoteLibDefToken(nativeText(libName)) + "\n";
  marker += "dmSystem " + qnQuoteLibDefToken(static_cast<const char*>(dmSystemIn)) + "\n";
  marker += std::string("mode ") + modeIn.getName() + "\n";
  marker += "compression 0\n";
  if (attrs) {
    for (const qnDMAttr& a : *attrs) {
      marker += "attr " + qnQuoteLibDefToken(static_cast<const char*>(a.name)) + " " +
                qnQuoteLibDefToken(static_cast<const char*>(a.value)) + "\n";
    }
  }
  // The marker comes before openOrRevive(), which derives the marker id from it. If the write
  // throws, no library has been opened yet.
  writeText(fullPath + "/" + qnLibMarker, marker);
  qnLib* lib = openOrRevive(libName, path, fullPath);
  lib->mode = modeIn;
  lib->dmSystem = dmSystemIn;
  lib->attributes = attrs ? *attrs : qnDMAttrArray();
  lib->compressionLevel = 0;
  return lib;
}

qnLib* qnLib::open(const qnScalarName& libName, const qnString& path, const qnString& writePathIn, qnLibMode modeIn) {
  // An empty path stays empty instead of turning into the current directory: exists() then refuses
  // it, and a library already open under the name is reported as open elsewhere.
  const qnString fullPath = path.isEmpty() ? qnString() : qnAbsolutePath(path);
  if (find(libName)) return openOrRevive(libName, path, fullPath);
  if (!exists(fullPath)) {
    throw qnDMError(qncLibMissing, static_cast<const char*>(path));
  }
  qnLib* lib = openOrRevive(libName, path, fullPath);
  lib->writePath = writePathIn;
  lib->mode = modeIn;
  lib->dmSystem = qnString();
  lib->attributes = qnDMAttrArray();
  lib->compressionLevel = 0;
  lib->readMarker();
  return lib;
}

// Only the accesses and the place in the open list go. The object, its cells and its views stay in
// memory for databases still using them and for a later revival. Closing twice does nothing.
void qnLib::close() {
  if (!openFlag) return;
  accesses.clear();
  openFlag = false;
  openLibList().remove(this);
}

bool qnLib::getAccess(qnLib* lib, qnLibAccess kind, qnUInt4 timeout) { return lib && lib->getAccess(kind, timeout); }

// An unknown name throws here, while the overload taking a pointer answers false for null.
bool qnLib::getAccess(const qnScalarName& libName, qnLibAccess kind, qnUInt4 timeout) {
  qnLib* lib = find(libName);
  if (!lib) throw qnDMError(qncLibNotOpen, nativeText(libName).c_str());
  return lib->getAccess(kind, timeout);
}

// The accesses form a stack that releaseAccess() pops from the end. The timeout has no use, since
// nothing is waited for.
bool qnLib::getAccess(qnLibAccess kind, qnUInt4) {
  accesses.push_back(kind);
  return true;
}

void qnLib::releaseAccess() {
  if (!accesses.empty()) accesses.pop_back();
}

// Worked out from all accesses still held: after a read and then a write access the level is
// write, and one release brings it back to read.
qnLibAccessLevel qnLib::getAccessLevel() const {
  int level = qncNoLibAccessLevel;
  for (qnLibAccessEnum a : accesses) {
    level = std::max(level, a == qncWriteLibAccess ? int(qncWriteLibAccessLevel) : int(qncReadLibAccessLevel));
  }
  return level;
}

// The file system is asked on each call, so a change of permissions shows at once.
bool qnLib::isWritable() const {
  if (mode == qncReadOnlyLibMode) return false;
  qnString dir;
  getFullPath(dir);
  if (!qnIsWritablePath(dir)) return false;
  const qnString tech = dir + "/tech.db";
  return !qnFSComponent::exists(tech) || qnIsWritablePath(tech);
}

// Registers a cell in memory without looking at the disk; callers have found or made the directory
// before. The key is the storage name, so names that share a directory share one cell object, and
// adopting a known cell again just returns it.
qnCell* qnLib::adoptCell(const qnScalarName& cellName) const {
  const std::string key(static_cast<const char*>(qnStorageName(cellName)));
  auto it = cellIndex.find(key);
  if (it != cellIndex.end()) return it->second;
  cellStore.push_back(std::unique_ptr<qnCell>(new qnCell(const_cast<qnLib*>(this), cellName)));
  qnCell* cell = cellStore.back().get();
  cells.append(cell);
  cellIndex[key] = cell;
  return cell;
}

void qnLib::forgetContents() const {
  runDestroyHooks(const_cast<qnLib*>(this));
  // Copied first because forgetCell() erases from cellIndex, which must not happen while it is
  // being walked. Cells go before views, so the hooks of a cell view still find its view valid.
  std::vector<qnCell*> live;
  for (const auto& [key, cell] : cellIndex) live.push_back(cell);
  for (qnCell* cell : live) forgetCell(cell);
  for (auto& v : viewStore) {
    if (v->isValid()) {
      runDestroyHooks(v.get());
      views.remove(v.get());
      // The qualified call matters: qnView::destroy() would remove the view's directories from the
      // disk.
      v->qnObject::destroy();
    }
  }
}

// Works in memory only. Cell views go before their cell, and the objects stay in their stores,
// marked invalid, so that loops over the stores skip them. Callers walking cellIndex must collect
// the cells first, since this erases from it.
void qnLib::forgetCell(qnCell* cell) const {
  for (auto& cv : cell->cellViewStore) {
    if (cv->isValid()) {
      runDestroyHooks(cv.get());
      cv->qnObject::destroy();
    }
  }
  runDestroyHooks(cell);
  cells.remove(cell);
  cellIndex.erase(cell->storage);
  // qnCell::destroy() would delete the directory, hence the qualified base call.
  cell->qnObject::destroy();
}

// The type counts only when the view is made here; a known view keeps the one it has. A number
// that is no reserved type falls back to mask layout.
qnView* qnLib::adoptView(const qnScalarName& viewName, qnUInt4 viewType) const {
  for (auto& v : viewStore) {
    if (v->isValid() && v->name == viewName) return v.get();
  }
  qnViewType* type = qnViewType::get(static_cast<int>(viewType));
  if (!type) type = qnViewType::get(qncMaskLayout);
  viewStore.push_back(std::unique_ptr<qnView>(new qnView(const_cast<qnLib*>(this), viewName, type)));
  views.append(viewStore.back().get());
  return viewStore.back().get();
}

void qnLib::scanCells() const {
  qnString dir;
  getFullPath(dir);
  const std::vector<std::string> entries = listDir(dir);
  for (const std::string& entry : entries) {
    qnScalarName cellName;
    // The directory test keeps out plain files of the library such as "data.dm" and "tech.db",
    // whatever their names decode to.
    if (decodeName(entry, cellName) && qnDir::exists(dir + "/" + entry.c_str())) adoptCell(cellName);
  }
  // Cells whose directories went (a library removed and made again).
  std::vector<qnCell*> gone;
  for (const auto& [key, cell] : cellIndex) {
    // The index key is the directory's name, so it can be compared with the entries directly.
    // Cells are only collected here because forgetCell() changes the index being walked.
    if (!std::binary_search(entries.begin(), entries.end(), key)) gone.push_back(cell);
  }
  for (qnCell* cell : gone) forgetCell(cell);
}

void qnLib::scanViews() const {
  qnString dir;
  getFullPath(dir);
  const qnString viewsDir = dir + "/" + qnViewsDir;
  for (const std::string& entry : listDir(viewsDir)) {
    qnScalarName viewName;
    if (!decodeName(entry, viewName)) continue;
    // Stays in force when the marker is missing, cannot be read or has no view type.
    qnUInt4 type = qncMaskLayout;
    for (const auto& t : markerLines(viewsDir + "/" + entry.c_str() + "/" + qnViewMarker)) {
      if (t[0] == "viewType" && t.size() == 2) type = static_cast<qnUInt4>(markerNumber(t[1], qncMaskLayout));
    }
    adoptView(viewName, type);
  }
  // Views whose directories went (a library removed and made again).
  for (auto& v : viewStore) {
    // Destroyed views are not erased from viewStore, so the loop may destroy as it goes.
    if (v->isValid()) {
      qnString path;
      v->getPath(path);
      if (!qnDir::exists(path)) {
        runDestroyHooks(v.get());
        views.remove(v.get());
        v->qnObject::destroy();
      }
    }
  }
}

// The disk is read again on each call, but a cell seen before keeps its object, so pointers from
// an earlier call remain good while its directory exists.
qnCollection<qnCell, qnLib> qnLib::getCells() const {
  scanCells();
  return qnCollection<qnCell, qnLib>(&cells);
}

qnCollection<qnView, qnLib> qnLib::getViews() const {
  scanViews();
  return qnCollection<qnView, qnLib>(&views);
}

qnCollection<qnCellView, qnLib> qnLib::getCellViews() const {
  scanCells();
  // One list serves all calls and is filled anew from the cells, each of which compares its own
  // folder with memory first.
  cellViews.clear();
  qnIter<qnCell> it(&cells);
  while (qnCell* c = it.getNext()) {
    qnIter<qnCellView> cvs(c->getCellViews());
    while (qnCellView* cv = cvs.getNext()) cellViews.append(cv);
  }
  return qnCollection<qnCellView, qnLib>(&cellViews);
}

// --- cells -------------------------------------------------------------------------------

qnCell::qnCell(qnLib* libIn, const qnScalarName& nameIn)
    : qnDMContainer(qncCellType, libIn), name(nameIn), storage(static_cast<const char*>(qnStorageName(nameIn))) {
  // Nothing is made on disk here. The storage name is both the directory and the key in cellIndex,
  // so it must not change during the cell's life.
  qnString dir;
  libIn->getFullPath(dir);
  setDirPath(dir + "/" + storage.c_str());
}

qnCell* qnCell::find(const qnLib* lib, const qnScalarName& cellName) {
  if (!lib) return nullptr;
  qnString dir;
  lib->getFullPath(dir);
  const qnString storage = qnStorageName(cellName);
  // The directory decides, not the memory: a known cell without one is forgotten and the result is
  // null, and a directory not seen before is adopted.
  const bool onDisk = qnDir::exists(dir + "/" + storage);
  auto it = lib->cellIndex.find(std::string(static_cast<const char*>(storage)));
  if (it != lib->cellIndex.end()) {
    if (onDisk) return it->second;
    lib->forgetCell(it->second);
  }
  return onDisk ? lib->adoptCell(cellName) : nullptr;
}

qnCell* qnCell::create(qnLib* lib, const qnScalarName& cellName) {
  if (qnCell* found = find(lib, cellName)) return found;
  qnString dir;
  lib->getFullPath(dir);
  // The directory comes first, so when the library cannot be written the exception leaves no cell
  // in memory.
  makeDir(lib, dir + "/" + qnStorageName(cellName));
  return lib->adoptCell(cellName);
}

// Brings memory in line with the folder in two passes: known cell views whose marker is gone are
// dropped, then directories with a marker that are not yet known are added. A directory without
// the marker does not count as a cell view.
qnCollection<qnCellView, qnCell> qnCell::getCellViews() const {
  qnString dir;
  getPath(dir);
  for (auto& cv : cellViewStore) {
    if (cv->isValid() && !qnFile::exists(cv->dirPathOf() + "/" + qnCellViewMarker)) {
      qnLib::runDestroyHooks(cv.get());
      cellViews.remove(cv.get());
      cv->qnObject::destroy();
    }
  }
  for (const std::string& entry : listDir(dir)) {
    qnScalarName viewName;
    if (!decodeName(entry, viewName)) continue;
    const qnString cvDir = dir + "/" + entry.c_str();
    if (!qnFile::exists(cvDir + "/" + qnCellViewMarker)) continue;
    bool known = false;
    for (auto& cv : cellViewStore) {
      qnScalarName n;
      cv->getView()->getName(n);
      // Invalid entries do not count as known, so a cell view removed and made again gets a new
      // object.
      if (cv->isValid() && n == viewName) known = true;
    }
    if (known) continue;
    qnUInt4 type = qncMaskLayout;
    for (const auto& t : markerLines(cvDir + "/" + qnCellViewMarker)) {
      if (t[0] == "viewType" && t.size() == 2) type = static_cast<qnUInt4>(markerNumber(t[1], qncMaskLayout));
    }
    // The library's own view, with the type it already has, goes first. The type read from the
    // cell view's marker is used only when there is no such view.
    qnView* view = qnView::find(getLib(), viewName);
    if (!view) view = getLib()->adoptView(viewName, type);
    cellViewStore.push_back(std::unique_ptr<qnCellView>(new qnCellView(const_cast<qnCell*>(this), view)));
    cellViews.append(cellViewStore.back().get());
  }
  return qnCollection<qnCellView, qnCell>(&cellViews);
}

void qnCell::destroy() {
  if (!isValid()) return;
  qnString dir;
  getLib()->getFullPath(dir);
  // Tested before anything is unloaded, so a refused call changes neither memory nor disk.
  if (!getLib()->isWritable()) notWritable(dir);
  for (auto& cv : cellViewStore) {
    if (cv->isValid()) {
      qnLib::runDestroyHooks(cv.get());
      cv->qnObject::destroy();
    }
  }
  // The hooks run while the files still exist; only then is the directory removed.
  qnLib::runDestroyHooks(this);
  qnString path;
  getPath(path);
  qnFSComponent::destroy(path);
  getLib()->cells.remove(this);
  // Without this a later create() of the same name would find the destroyed object in the index.
  getLib()->cellIndex.erase(storage);
  qnObject::destroy();
}

// --- views -------------------------------------------------------------------------------

qnView::qnView(qnLib* libIn, const qnScalarName& nameIn, qnViewType* type)
    : qnDMContainer(qncViewType, libIn), name(nameIn), viewType(type) {
  qnString dir;
  libIn->getFullPath(dir);
  // This directory holds the view's marker and DM data only; the cell views of the view live under
  // their cells.
  setDirPath(dir + "/" + qnViewsDir + "/" + qnStorageName(nameIn));
}

// A known view whose directory still exists is returned without reading any markers. Otherwise
// scanViews() adopts new views and drops vanished ones, and the second search sees the result.
qnView* qnView::find(const qnLib* lib, const qnScalarName& viewName) {
  if (!lib) return nullptr;
  for (auto& v : lib->viewStore) {
    if (v->isValid() && v->name == viewName && qnDir::exists(v->dirPathOf())) return v.get();
  }
  lib->scanViews();
  for (auto& v : lib->viewStore) {
    if (v->isValid() && v->name == viewName) return v.get();
  }
  return nullptr;
}

void qnView::destroy() {
  if (!isValid()) return;
  qnLib* lib = getLib();
  qnString dir;
  lib->getFullPath(dir);
  if (!lib->isWritable()) notWritable(dir);
  // Brings in cells this process has not looked at yet, so that the view is removed from those
  // too.
  lib->scanCells();
  qnIter<qnCell> cells(&lib->cells);
  while (qnCell* c = cells.getNext()) {
    // Called for its effect: it fills cellViewStore from the disk, and the loop below works on
    // that store.
    c->getCellViews();
    for (auto& cv : c->cellViewStore) {
      if (cv->isValid() && cv->getView() == this) {
        // As for a cell, databases are unloaded before their directory goes.
        qnLib::runDestroyHooks(cv.get());
        qnString cvDir;
        cv->getPath(cvDir);
        qnFSComponent::destroy(cvDir);
        c->cellViews.remove(cv.get());
        cv->qnObject::destroy();
      }
    }
  }
  // The view itself comes last, since the loop above compares each cell view's view with it.
  qnLib::runDestroyHooks(this);
  qnString path;
  getPath(path);
  qnFSComponent::destroy(path);
  lib->views.remove(this);
  qnObject::destroy();
}

// --- cell views --------------------------------------------------------------------------

qnCellView::qnCellView(qnCell* cellIn, qnView* viewIn)
    : qnDMContainer(qncCellViewType, cellIn->getLib()), cell(cellIn), view(viewIn) {
  qnString dir;
  cellIn->getPath(dir);
  qnScalarName viewName;
  viewIn->getName(viewName);
  // The folder name comes from the view's name by the same rule that get() uses when it makes the
  // directory; the two must agree.
  setDirPath(dir + "/" + qnStorageName(viewName));
}

qnCellView* qnCellView::find(const qnLib* lib, const qnScalarName& cellName, const qnScalarName& viewName) {
  qnCell* cell = qnCell::find(lib, cellName);
  if (!cell) return nullptr;
  // A known cell view whose marker is still there is the answer: reading the
  // cell's folder again (one open per via master of an export) would only
  // confirm it. Otherwise the folder decides, as for getCellViews().
  for (auto& known : cell->cellViewStore) {
    if (!known->isValid() || !(known->view->name == viewName)) continue;
    if (qnFile::exists(known->dirPathOf() + "/" + qnCellViewMarker)) return known.get();
    // Two valid cell views of one cell do not share a view name, so no later entry can match. The
    // marker is gone, and getCellViews() below drops this one.
    break;
  }
  qnIter<qnCellView> it(cell->getCellViews());
  while (qnCellView* cv = it.getNext()) {
    qnScalarName n;
    cv->view->getName(n);
    if (n == viewName) return cv;
  }
  return nullptr;
}

qnCellView* qnCellView::get(qnLib* lib, const qnScalarName& cellName, const qnScalarName& viewName,
                            const qnViewType* viewType) {
  if (qnCellView* found = find(lib, cellName, viewName)) return found;
  // Without a type the cell view becomes mask layout, the same default as for markers that name
  // none.
  const qnUInt4 typeNumber = viewType ? viewType->getNumber() : qnUInt4(qncMaskLayout);
  qnString libDir;
  lib->getFullPath(libDir);
  if (!lib->isWritable()) notWritable(libDir);

  qnCell* cell = qnCell::create(lib, cellName);
  qnView* view = qnView::find(lib, viewName);
  // An existing view keeps its type; the number asked for reaches the view's marker only when the
  // view is made here.
  if (!view) {
    const qnString viewDir = libDir + "/" + qnViewsDir + "/" + qnStorageName(viewName);
    qnMakeFolders(viewDir, true);
    writeText(viewDir + "/" + qnViewMarker, "viewType " + std::to_string(typeNumber) + "\n");
    view = lib->adoptView(viewName, typeNumber);
  }
  qnString cellDir;
  cell->getPath(cellDir);
  const qnString cvDir = cellDir + "/" + qnStorageName(viewName);
  qnMakeFolders(cvDir, true);
  // Written after the directory is there and before the object is made. The marker is what turns
  // the directory into a cell view, so if the write fails, find() and getCellViews() pass over
  // what is left.
  writeText(cvDir + "/" + qnCellViewMarker,
            "view " + qnQuoteLibDefToken(nativeText(viewName)) + "\nviewType " + std::to_string(typeNumber) + "\n");
  cell->cellViewStore.push_back(std::unique_ptr<qnCellView>(new qnCellView(cell, view)));
  cell->cellViews.append(cell->cellViewStore.back().get());
  return cell->cellViewStore.back().get();
}

}  // namespace Quillon_4
