// Library definitions files ("lib.defs"): which library names live at which
// paths. One statement per line:
//   # comment                        kept verbatim and written back
//   DEFINE <libName> <path>          relative paths are relative to the file
//   INCLUDE <path>                   another definitions file
//   ASSIGN <libName> writePath <path>
//   ASSIGN <libName> libMode shared|nonShared|readOnly
//   ASSIGN <libName> attr <name> <value>
// A token holding a blank, '"' or '\' is written in double quotes with
// backslash escapes. Paths may name environment variables ($NAME, ${NAME},
// $(NAME)); they are expanded when the path is used and kept as written.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "qnBase/qnCollection.h"
#include "qnBase/qnObject.h"
#include "qnBase/qnName.h"
#include "qnBase/qnObserver.h"
#include "qnDM/qnDMEnums.h"

namespace Quillon_4 {

class qnLibDefList;

// A member of a definitions list: a definition (qnLibDef) or a reference to
// another list (qnLibDefListRef).
class qnLibDefListMem : public qnObject {
 public:
  ~qnLibDefListMem() override;
  qnLibDefList* getList() const { return list; }
  // Removes the member from its list (the file changes on the next save).
  void destroy();

 protected:
  qnLibDefListMem(qnUInt4 type, qnLibDefList* owner) : qnObject(type, nullptr), list(owner) {}

 private:
  qnLibDefList* list;
};

class qnLibDef : public qnLibDefListMem {
 public:
  QN_TYPE_NUMBER(LibDef);
  // A definition in `list` before `before` (appended when null). A name
  // the list already defines is refused (qnError 101).
  static qnLibDef* create(qnLibDefList* list, const qnScalarName& libName, const qnString& libPath,
                          const qnString& writePath, qnLibMode mode, const qnDMAttrArray* attributes = nullptr,
                          qnLibDefListMem* before = nullptr);
  // The definition of the name in this list, else in its included lists
  // depth-first, in file order; null when there is none.
  static qnLibDef* find(const qnLibDefList* list, const qnScalarName& libName);

  void getLibName(qnScalarName& name) const { name = libName; }
  // The path as written in the file.
  void getLibPath(qnString& path) const { path = libPath; }
  // The path to open: variables expanded, relative paths joined to the
  // directory of the definitions file.
  void getFullLibPath(qnString& path) const;
  void getLibWritePath(qnString& path) const { path = writePath; }
  qnLibMode getLibMode() const { return mode; }
  void getLibAttributes(qnDMAttrArray& attrs) const { attrs = attributes; }

  void setLibPath(const qnString& path);
  void setLibWritePath(const qnString& path);
  void setLibMode(qnLibMode modeIn);
  void setLibAttributes(const qnDMAttrArray& attrs);

 private:
  friend class qnLibDefList;
  friend class qnLibDefLoader;
  qnLibDef(qnLibDefList* owner, const qnScalarName& name) : qnLibDefListMem(qncLibDefType, owner), libName(name) {}

  qnScalarName libName;
  qnString libPath;
  qnString writePath;
  qnLibMode mode = qncSharedLibMode;
  qnDMAttrArray attributes;
};

class qnLibDefListRef : public qnLibDefListMem {
 public:
  QN_TYPE_NUMBER(LibDefListRef);
  static qnLibDefListRef* create(qnLibDefList* list, const qnString& refListPath, qnLibDefListMem* before = nullptr);

  // The path as written in the file.
  void getRefListPath(qnString& path) const { path = refPath; }
  // The absolute path of the referenced file (relative to the including file).
  void getFullRefListPath(qnString& path) const;
  // The referenced list, loaded when needed; null when its file is missing.
  qnLibDefList* getRefList() const;

 private:
  friend class qnLibDefList;
  friend class qnLibDefLoader;
  qnLibDefListRef(qnLibDefList* owner, const qnString& path)
      : qnLibDefListMem(qncLibDefListRefType, owner), refPath(path) {}

  qnString refPath;
};

class qnLibDefList : public qnObject {
 public:
  QN_TYPE_NUMBER(LibDefList);
  ~qnLibDefList() override;

  // "lib.defs".
  static void getDefaultFileName(qnString& name);
  // The in-memory list of that file (one per file on disk). 'r' and 'a'
  // load it when it is not in memory yet and give null when the file does
  // not exist; 'w' gives an empty list (the file changes on save).
  static qnLibDefList* get(const qnString& path, char mode);
  // The list of "lib.defs" in the current directory; null when that file
  // does not exist.
  static qnLibDefList* getTopList();

  void getPath(qnString& out) const { out = path; }
  char getMode() const { return mode; }
  // Members in file order (comments are kept but are not members).
  qnCollection<qnLibDefListMem, qnLibDefList> getMembers() const {
    return qnCollection<qnLibDefListMem, qnLibDefList>(&members);
  }
  qnUInt4 getNumMembers() const { return members.getCount(); }
  qnLibDefListMem* getMember(qnUInt4 i) const;

  // Writes the file atomically; qnOSError 402 when it cannot be written.
  void save();
  // Drops the in-memory list (not the file); the object is deleted.
  void destroy();
  // Opens every library defined here and in the included lists (those open
  // already are left as they are).
  void openLibs();

 private:
  friend class qnLibDef;
  friend class qnLibDefListRef;
  friend class qnLibDefListMem;
  friend class qnLibDefLoader;

  // One line of the file: a member or a verbatim line.
  struct Entry {
    std::unique_ptr<qnLibDefListMem> member;
    std::string text;
  };

  explicit qnLibDefList(const qnString& absPath);
  void insert(std::unique_ptr<qnLibDefListMem> member, qnLibDefListMem* before);
  void remove(qnLibDefListMem* member);
  void rebuildMembers();
  const qnLibDef* findLocal(const qnScalarName& name) const;
  void collectDefs(std::vector<const qnLibDef*>& out, std::vector<const qnLibDefList*>& seen) const;
  std::string getDir() const;

  qnString path;
  char mode = 'r';
  std::vector<Entry> entries;
  qnObjectList members;  // the members of `entries`, in order
};

// Told of the problems found while a definitions file is loaded. Without any
// observer, warnings (unknown statements, include recursion) are ignored and
// every other problem throws qnDMError 2006.
template <>
class qnVersionedObserver<qnLibDefList, 1u> : public qnObserverFamily<qnVersionedObserver<qnLibDefList, 1u>> {
 public:
  explicit qnVersionedObserver(qnUInt4 priority = 0, qnBoolean enabled = true) : qnObserverFamily(priority, enabled) {}

  virtual int onLoadWarnings(qnLibDefList* list, const qnString& msg, qnLibDefListWarningTypeEnum type);
};

}  // namespace Quillon_4
