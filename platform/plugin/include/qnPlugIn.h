// Public header of libqnPlugIn: the plug-in interfaces through which the
// platform drives data-management, version-control and script plug-ins, their
// identifiers and enumerations, the one concrete value class TypeValue, and the
// exceptions of the Python binding runtime.
//
// Every interface derives from qnCommon::IBase by single inheritance, so a
// conversion to a base keeps the object's address (the Python binding compares
// raw addresses). Operations are declared in their slot order: plug-ins built
// against this header depend on it, so a new operation goes last.
#pragma once

#include <exception>
#include <string>

#include "qnBase/qnDefs.h"
#include "qnBase/qnString.h"
#include "qnCommon.h"

namespace qnPlugIn {

using qnCommon::IBase;
using qnCommon::IString;
using qnCommon::SRef;

#define QN_PLUGIN_IID(name, ...) extern const qnCommon::Guid IID_##name;
#include "qnPlugInIIDs.inc"
#undef QN_PLUGIN_IID

// ---- Enumerations and names. Each qnvNum... is the number of values of the
// enumeration before it; the numbers are frozen (plug-ins and scripts pass them).

enum qnLibAccessLevelEnum { qncNoLibAccessLevel = 0, qncReadLibAccessLevel = 1, qncWriteLibAccessLevel = 2 };
inline constexpr int qnvNumLibAccessLevels = 3;

enum qnDMLockStatusEnum { qncNotLocked = 0, qncLockedByCurrentProcess = 1, qncLockedByForeignProcess = 2 };
inline constexpr int qnvNumDMLockStatus = 3;

enum qnLibModeEnum { qncSharedLibMode = 0, qncNonSharedLibMode = 1, qncReadOnlyLibMode = 2 };
inline constexpr int qnvNumLibModes = 3;

enum qnLibAccessEnum { qncReadLibAccess = 0, qncWriteLibAccess = 1 };
inline constexpr int qnvNumLibAccessEnums = 2;

enum qnVCMessageTypeEnum {
  qncVCMsgTypeInfo = 0,
  qncVCMsgTypeWarning = 1,
  qncVCMsgTypeError = 2,
  qncVCMsgTypeStatus = 3,
  qncVCMsgTypeQueryOk = 4
};
inline constexpr int qnvNumVCMessageTypes = 5;

enum qnVCOperationEnum {
  qncVCOperationGetStatus = 0,
  qncVCOperationGetControlledObjects = 1,
  qncVCOperationGetControlledLibs = 2,
  qncVCOperationGetVersions = 3,
  qncVCOperationGetWorkingVersion = 4,
  qncVCOperationGetWorkingVersions = 5,
  qncVCOperationUpdate = 6,
  qncVCOperationMakeEditable = 7,
  qncVCOperationCancelEdit = 8,
  qncVCOperationCommitEdits = 9,
  qncVCOperationSetControlled = 10,
  qncVCOperationUnsetControlled = 11
};
inline constexpr int qnvNumVCOperations = 12;

enum qnVCCapEnum {
  qncCommitMayChangeFilesVCCap = 0,
  qncHasVersionsVCCap = 1,
  qncSupportsGetStatusVCCap = 2,
  qncSupportsGetControlledObjectsVCCap = 3,
  qncSupportsGetControlledLibsVCCap = 4,
  qncSupportsGetVersionsVCCap = 5,
  qncSupportsGetWorkingVersionVCCap = 6,
  qncSupportsGetWorkingVersionsVCCap = 7,
  qncSupportsUpdateVCCap = 8,
  qncSupportsMakeEditableVCCap = 9,
  qncSupportsLockVCCap = 10,
  qncSupportsCancelEditVCCap = 11,
  qncSupportsCommitEditsVCCap = 12,
  qncSupportsSetControlledVCCap = 13,
  qncSupportsUnSetControlledVCCap = 14
};
inline constexpr int qnvNumVCCaps = 15;

enum qnVCObserverResultEnum { qncVCObserverResultOk = 0, qncVCObserverResultAbort = 1 };
inline constexpr int qnvNumVCObserverResults = 2;

// The deepest level is also the default depth of the version-control queries.
enum qnVCQueryDepthEnum {
  qncFileVCQueryDepth = 0,
  qncCellVCQueryDepth = 1,
  qncViewVCQueryDepth = 2,
  qncCellViewVCQueryDepth = 3,
  qncCellViewFileVCQueryDepth = 4,
  qncMaxQueryDepth = 4
};
inline constexpr int qnvNumVCQueryDepths = 5;

// "Incompatable" is the name plug-ins and scripts know.
enum qnVersionCompEnum {
  qncVersionCompEqual = 0,
  qncVersionCompEarlier = 1,
  qncVersionCompLater = 2,
  qncVersionCompDifferentBranch = 3,
  qncVersionCompIncompatable = 4
};
inline constexpr int qnvNumVersionComps = 5;

enum qnSaveRecoverTypeEnum { qncAutoSaveType = 0, qncCriticalSaveType = 1 };
inline constexpr int qnvNumSaveRecoverTypes = 2;

// Capability names of IDMSystemCaps::queryCapability and metric names of getMetric.
inline constexpr const char* qncDMSystemPreservesFollowersCap = "PreservesFollowers";
inline constexpr const char* qncDMSystemSupportsViewFilesCap = "SupportsViewFiles";
inline constexpr const char* qncDMSystemMaxNameLengthMetric = "MaxNameLength";
inline constexpr const char* qncDMSystemMaxCellViewsMetric = "MaxCellViews";

// The most characters ILib::cellViewFindViewType writes into its view-type
// buffer, not counting the terminator: a caller's buffer of this size + 1 is
// always large enough.
inline constexpr qn::qnUInt4 cMaxViewTypeNameLength = 255;

// ---- Data-management objects.

class IDMFile;
class IDMLib;
class ICell;
class IView;
class ICellView;
class IAttr;
class IDMObjectStatus;
class IDMObjectVersion;
class IVersion;

class IDMObject : public IBase {
 public:
  virtual bool isContainer() = 0;
  virtual bool isLib() = 0;
  virtual bool isCell() = 0;
  virtual bool isView() = 0;
  virtual bool isCellView() = 0;
  virtual bool isDMFile() = 0;
};

// Iterators: next() stores the next object and returns false at the end.
typedef qnCommon::IIter<IDMObject*, &IID_IDMObjectIter> IDMObjectIter;
typedef qnCommon::IIter<IDMFile*, &IID_IDMFileIter> IDMFileIter;
typedef qnCommon::IIter<ICell*, &IID_ICellIter> ICellIter;
typedef qnCommon::IIter<IView*, &IID_IViewIter> IViewIter;
typedef qnCommon::IIter<IDMLib*, &IID_IDMLibIter> IDMLibIter;
typedef qnCommon::IIter<IAttr*, &IID_IAttr> IAttrIter;
typedef qnCommon::IIter<IDMObjectStatus*, &IID_IDMObjectStatusIter> IDMObjectStatusIter;
typedef qnCommon::IIter<IVersion*, &IID_IVersionIter> IVersionIter;
typedef qnCommon::IIter<IDMObjectVersion*, &IID_IDMObjectVersionIter> IDMObjectVersionIter;

class IDMFile : public IDMObject {
 public:
  virtual void getParent(IDMObject*& parent) = 0;
  virtual SRef<IString> getName() const = 0;
  virtual void getLeader(IDMFile*& leader) = 0;
  virtual bool isPrimary() = 0;
  virtual bool isLeader() = 0;
  virtual void getFollowers(IDMFileIter*& files) = 0;
  virtual bool isDMData() = 0;
  virtual bool isTech() = 0;
};

class IDMContainer : public IDMObject {
 public:
  virtual void getDMFiles(IDMFileIter*& files) = 0;
};

class ICellViewIter : public IBase {
 public:
  virtual bool next(ICellView*& cellView) = 0;
  virtual void reset() = 0;
};

class IDMLib : public IDMContainer {
 public:
  virtual SRef<IString> getLibName() = 0;
  virtual void getCells(ICellIter*& cells) = 0;
  virtual void getViews(IViewIter*& views) = 0;
  virtual void getCellViews(ICellViewIter*& cellViews) = 0;
};

class ICell : public IDMContainer {
 public:
  virtual void getLib(IDMLib*& lib) = 0;
  virtual SRef<IString> getName() const = 0;
  virtual void getCellViews(ICellViewIter*& cellViews) = 0;
};

class IView : public IDMContainer {
 public:
  virtual void getLib(IDMLib*& lib) = 0;
  virtual SRef<IString> getName() const = 0;
  virtual SRef<IString> getViewType() = 0;
  virtual void getCellViews(ICellViewIter*& cellViews) = 0;
};

class ICellView : public IDMContainer {
 public:
  virtual void getCell(ICell*& cell) = 0;
  virtual void getView(IView*& view) = 0;
  virtual SRef<IString> getCellName() = 0;
  virtual SRef<IString> getViewName() = 0;
  virtual SRef<IString> getViewType() = 0;
};

class IAttr : public IBase {
 public:
  virtual SRef<IString> getName() const = 0;
  virtual SRef<IString> getValue() = 0;
};

// ---- Access, locking and capabilities.

class IPlugInMessage : public IBase {};

class IDMAccess : public IBase {
 public:
  // Plug-ins and scripts may pass any 32-bit number: the type holds them all.
  enum NameSpace : int { cNativeNS = 1, cWinNS = 2, cUnixNS = 3 };

  virtual void add(IDMObject* object, bool checkExistence = false) = 0;
  virtual void addLeader(IDMFile* file) = 0;
  virtual void create(IDMObject* object) = 0;
  virtual void destroy(IDMObject* object) = 0;
  virtual void getMappedName(NameSpace fromNS, const char* fromName, NameSpace toNS, IString*& toName) = 0;
  virtual SRef<IDMLib> getDMLib() = 0;
};

class IAccessControl : public IBase {
 public:
  virtual bool getAccess(qnLibAccessEnum accessType, qn::qnUInt4 timeOut) = 0;
  virtual void releaseAccess() = 0;
};

class ILocking : public IBase {
 public:
  virtual bool lock(IDMFile* file) = 0;
  virtual void unlock(IDMFile* file) = 0;
  virtual qn::qnUInt4 getLockStatus(IDMFile* file) = 0;  // a qnDMLockStatusEnum
  virtual void setPlugInMessage(IPlugInMessage* message) = 0;
};

class IDMSystemCaps : public IBase {
 public:
  virtual bool queryCapability(const char* name) = 0;
  virtual bool getMetric(const char* name, qn::qnUInt4& metric) = 0;
  virtual bool getMetric(const char* name, double& metric) = 0;
};

// ---- The library interface: the platform's calls into a DM system for one
// library. The four save/recover operations and exists() come last.

class ILib : public IBase {
 public:
  virtual void init(const char* libName, const char* libPath, qnLibModeEnum libMode, const char* writePath,
                    IDMAccess* dmAccess, IAttrIter* dmAttrs = nullptr) = 0;
  virtual bool libExists(const char* libPath) = 0;
  virtual void libPreCreate() = 0;
  virtual void libPostCreate() = 0;
  virtual void libPreOpen() = 0;
  virtual void libPostOpen() = 0;
  virtual void libPreClose() = 0;

  virtual void cellCreate(const char* cellName) = 0;
  virtual bool cellFind(const char* cellName) = 0;
  virtual bool cellValidate(const char* cellName) = 0;
  virtual void cellPreFind() = 0;
  virtual void cellValidateDestroy(ICell* cell) = 0;
  virtual void cellDestroy(ICell* cell) = 0;

  virtual void viewCreate(const char* viewName, const char* viewType) = 0;
  virtual bool viewFind(const char* viewName, const char* viewType) = 0;
  virtual bool viewValidate(const char* viewName, const char* viewType) = 0;
  virtual void viewPreFind(const char* viewName) = 0;
  virtual void viewPreFind() = 0;
  virtual void viewValidateDestroy(IView* view) = 0;
  virtual void viewDestroy(IView* view) = 0;

  virtual void cellViewCreate(const char* cName, const char* vName, const char* vtName) = 0;
  virtual bool cellViewFind(const char* cName, const char* vName, const char* vtName) = 0;
  // Writes the view type into vtName: at most cMaxViewTypeNameLength characters
  // and a terminator.
  virtual bool cellViewFindViewType(const char* cName, const char* vName, char* vtName) = 0;
  virtual bool cellViewValidate(const char* cName, const char* vName, const char* vtName) = 0;
  virtual void cellViewPreFind(ICell* cell) = 0;
  virtual void cellViewPreFind(IView* view) = 0;
  virtual void cellViewPreFind() = 0;
  virtual void cellViewPreSetView(ICellView* cv, IView* view, IDMFile* newPrimary) = 0;
  virtual void cellViewPostSetView(ICellView* cv) = 0;
  virtual void cellViewValidateDestroy(ICellView* cv) = 0;
  virtual void cellViewDestroy(ICellView* cv) = 0;

  virtual void fileCreate(const char* name, IDMObject* parent, bool primary) = 0;
  virtual bool fileFind(const char* name, IDMObject* parent) = 0;
  virtual bool fileValidate(const char* name, IDMObject* parent) = 0;
  virtual void filePreFind(IDMObject* parent) = 0;
  virtual void filePreSetLeader(IDMFile* file, IDMFile* leader) = 0;
  virtual void filePostSetLeader(IDMFile* file) = 0;
  virtual void filePreSetName(IDMFile* file, const char* name) = 0;
  virtual void filePostSetName(IDMFile* file) = 0;
  virtual void fileValidateDestroy(IDMFile* file) = 0;
  virtual void fileDestroy(IDMFile* file) = 0;
  virtual bool fileGetCache(IDMFile* file, IString*& path) = 0;
  virtual void fileReleaseCache(IDMFile* file, const char* path) = 0;

  virtual void getPath(IDMFile* file, IString*& path) = 0;
  virtual void getTempFile(IDMObject* dmObject, bool sameFileSystem, IString*& path) = 0;
  virtual void getDMSystemName(IString*& dmSystem) = 0;
  virtual void getAttributes(IAttrIter*& dmAttrs) = 0;
  virtual void setAttributes(IAttrIter* dmAttrs) = 0;

  virtual void getPath(IDMFile* file, qnSaveRecoverTypeEnum type, IString*& path) = 0;
  virtual void fileCreate(IDMFile* file, qnSaveRecoverTypeEnum type) = 0;
  virtual void fileValidateDestroy(IDMFile* file, qnSaveRecoverTypeEnum type) = 0;
  virtual void fileDestroy(IDMFile* file, qnSaveRecoverTypeEnum type) = 0;
  virtual bool exists(IDMFile* file, qnSaveRecoverTypeEnum type) = 0;
};

// ---- Version control. A status is a set of IDMObjectStatus bits; depths are
// qnVCQueryDepthEnum values, capabilities qnVCCapEnum values.

class IDMObjectStatus : public IBase {
 public:
  enum StatusBits : int {
    cControlled = 1,
    cEditable = 2,
    cUpToDate = 4,
    cAdded = 8,
    cDeleted = 16,
    cModified = 32,
    cLocked = 64,
    cMerged = 128,
    cConflict = 256,
    cMissing = 512,
    cRemote = 1024,
    cAllStatus = -1  // every bit, as a mask
  };

  virtual void getDMObject(IDMObject*& object) = 0;
  virtual qn::qnUInt4 getStatus() = 0;
};

class IVersion : public IBase {
 public:
  virtual SRef<IString> getVCSystemName() = 0;
  virtual SRef<IString> getDisplayName() = 0;
  virtual qn::qnUInt4 compare(IVersion* other) = 0;  // a qnVersionCompEnum
};

class IDMObjectVersion : public IBase {
 public:
  virtual void getDMObject(IDMObject*& object) = 0;
  virtual void getVersion(IVersion*& version) = 0;
};

class IVCMessageObserver : public IBase {
 public:
  // Returns a qnVCObserverResultEnum.
  virtual qn::qnUInt4 onMessageOut(IDMObject* object, qn::qnUInt4 operation, qn::qnUInt4 msgType, const char* text) = 0;
};

class IVCSystem : public IBase {
 public:
  virtual SRef<IString> getName() = 0;
  virtual bool testCapability(qn::qnUInt4 capability) = 0;
  virtual void getControlledLibs(IDMLibIter*& libs) = 0;
  virtual void newVersionObject(IVersion*& version, const char* displayName = nullptr) = 0;
};

class IVCPlugIn : public IBase {
 public:
  virtual bool init(const char* dmSystemName, const char* libName, IDMAccess* dmAccess, IAttrIter* attrs) = 0;
  virtual bool setAttributes(IAttrIter* attrs) = 0;
  virtual void getAttributes(IAttrIter*& attrs) = 0;
  virtual void newVersionObject(IVersion*& version, const char* displayName = nullptr) = 0;
};

class IVersionControl : public IBase {
 public:
  virtual void getVCSystem(IVCSystem*& system) = 0;
  virtual void addObserver(IVCMessageObserver* observer) = 0;
  virtual void removeObserver(IVCMessageObserver* observer) = 0;
  virtual qn::qnUInt4 getStatus(IDMObject* object, qn::qnUInt4 mask = 0xFFFFFFFFu) = 0;
  virtual void getStatus(IDMObjectStatusIter*& info, IDMContainer* cont, qn::qnUInt4 depth = qncMaxQueryDepth,
                         qn::qnUInt4 mask = 0xFFFFFFFFu) = 0;
  virtual void getControlledObjects(IDMObjectIter*& objects, qn::qnUInt4 depth = qncMaxQueryDepth,
                                    IDMObject* top = nullptr, bool localOnly = false) = 0;
  virtual void getVersions(IVersionIter*& versions, IDMObject* object) = 0;
  virtual void getWorkingVersion(IVersion*& version, IDMObject* object) = 0;
  virtual void getWorkingVersions(IDMObjectVersionIter*& objects, IDMContainer* cont,
                                  qn::qnUInt4 depth = qncMaxQueryDepth) = 0;
  virtual void update(IVersion* version, IDMObject* object, bool recurse = true, const char* options = nullptr) = 0;
  virtual void makeEditable(IDMObject* object, bool lock, bool recurse = true, const char* options = nullptr) = 0;
  virtual void cancelEdit(IDMObject* object, bool recurse = true, const char* options = nullptr) = 0;
  virtual void commitEdits(IDMObject* object, const char* comment, bool recurse = true, bool keepEditable = false,
                           const char* options = nullptr) = 0;
  virtual void setControlled(IDMObject* object, bool recurse = true, const char* options = nullptr) = 0;
  virtual void unsetControlled(IDMObject* object, bool recurse = true, bool keepLocal = true,
                               const char* options = nullptr) = 0;
};

// ---- Values and scripts.

class IBaseValue : public IBase {
 public:
  virtual const char* getType() = 0;
  virtual SRef<IString> toString() = 0;
};

class ITypeValue : public IBaseValue {
 public:
  virtual void* getValue() = 0;
  virtual void setValue(void* value) = 0;
};

template <class T>
class IValue : public IBaseValue {
 public:
  virtual T getValue() = 0;
  virtual void setValue(T value) = 0;
};
typedef IValue<const char*> IStringValue;
typedef IValue<char> ICharValue;
typedef IValue<unsigned char> IByteValue;
typedef IValue<short> IInt16Value;
typedef IValue<unsigned short> IUInt16Value;
typedef IValue<int> IInt32Value;
typedef IValue<unsigned int> IUInt32Value;
typedef IValue<long long> IInt64Value;
typedef IValue<unsigned long long> IUInt64Value;

class IValueIter : public IBase {
 public:
  virtual bool next(IBaseValue*& value) = 0;
  virtual void reset() = 0;
};

class IScriptObserver : public IBase {
 public:
  virtual void onOutput(const char* out) = 0;
};

class IScriptEngine : public IBase {
 public:
  typedef SRef<IBaseValue> Value;

  virtual Value eval(const char* code) = 0;
  virtual Value eval(const char* fun, IValueIter* args) = 0;
  virtual void setVariable(const char* name, IBaseValue* value) = 0;
  virtual Value getVariable(const char* name) = 0;
  virtual void defineProc(const char* name, IBaseValue* body) = 0;
  virtual void undefineProc(const char* name) = 0;
  virtual void addObserver(IScriptObserver* observer) = 0;
  virtual void removeObserver(IScriptObserver* observer) = 0;
};

class IValueTypeInfo : public IBase {
 public:
  virtual SRef<IBaseValue> bind(void* ptr) = 0;
};

class IValueTypeLib : public IBase {
 public:
  virtual SRef<IValueTypeInfo> getValueInfo(const char* name) = 0;
};

// An untyped value with a type name. The reference count starts at 0 and the
// object deletes itself when a release brings it back to 0.
class TypeValue : public qnCommon::PlugInBase<ITypeValue> {
 public:
  TypeValue(void* value, const char* typeName);  // copies the name
  ~TypeValue() override;

  // Also answers its base value interface, so it can be read where an
  // IBaseValue is expected.
  bool queryInterface(const qnCommon::Guid& iid, void** result) override;

  const char* getType() override { return typeName; }
  // "<type>:0x<pointer as 16 hex digits>".
  SRef<IString> toString() override;
  void* getValue() override { return value; }
  void setValue(void* valueIn) override { value = valueIn; }

 protected:
  const qnCommon::Guid& interfaceId() const override { return IID_ITypeValue; }

 private:
  void* value;
  Quillon_4::qnString typeName;
};

}  // namespace qnPlugIn

// ---- Exceptions of the Python binding runtime. Their type information lives in
// libqnPlugIn alone, so an exception thrown in one binding module is caught by
// type in another.

// A failure with a message, reported to Python as a RuntimeError.
class qnsException {
 public:
  explicit qnsException(const char* message);
  qnsException(const qnsException&) = default;
  qnsException& operator=(const qnsException&) = default;
  virtual ~qnsException();

  const char* getMsg() const { return message.c_str(); }

 private:
  std::string message;
};

// An index out of range, reported to Python as an IndexError.
class qnsIndexErrorException : public qnsException {
 public:
  explicit qnsIndexErrorException(const char* message) : qnsException(message) {}
  ~qnsIndexErrorException() override;
};

// A Python implementation of a platform callback failed; what() says which.
class qnsCallbackFailure : public std::exception {
 public:
  explicit qnsCallbackFailure(const char* text);
  ~qnsCallbackFailure() override;
  const char* what() const noexcept override { return text.c_str(); }

 private:
  std::string text;
};
