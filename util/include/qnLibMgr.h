// The one place where translators and tests open, create, append to, close
// and remove design libraries and find or make their technologies. No state
// of its own: every operation is static and works on the platform's open
// libraries and library definitions lists.
#ifndef QN_LIB_MGR_H
#define QN_LIB_MGR_H

#include "qnBase.h"
#include "qnDM.h"
#include "qnLibMgrOptions.h"
#include "qnTech.h"

namespace qnUtil {

class LibMgr {
 public:
  LibMgr() = delete;

  // The open library, taking read access when none is held; 10009 (name,
  // lib-defs file of the options) when it is not open.
  static Quillon_4::qnLib* read(const Quillon_4::qnScalarName& name, const LibMgrOptions& options);
  // The open library, reopened in the wanted mode when it is in another,
  // with write access taken; 10010 when it is not open.
  static Quillon_4::qnLib* append(const Quillon_4::qnScalarName& name, const LibMgrOptions& options);
  // The open library (reopened in the wanted mode), else a new one at `path`
  // (the name when empty; variables expanded) entered into the writable
  // library definitions file; write access taken, compression applied.
  static Quillon_4::qnLib* create(const Quillon_4::qnScalarName& name, const Quillon_4::qnString& path,
                                  const LibMgrOptions& options);
  // As above, and the library is attached to the technology library.
  static Quillon_4::qnLib* create(const Quillon_4::qnScalarName& name, const Quillon_4::qnString& path,
                                  const LibMgrOptions& options, const Quillon_4::qnScalarName& techLibName);
  // Open: nonzero only in the wanted mode. Not open: a library at `path`.
  static int exists(const Quillon_4::qnScalarName& name, const Quillon_4::qnString& path, const LibMgrOptions& options);
  // Releases every access held on the library, then closes it.
  static void close(Quillon_4::qnLib* lib);
  // Purges every open design, then every open technology, then closes
  // every open library.
  static void closeAll();
  // Closes the library and deletes its directory, through the platform's
  // safe delete and only when the directory carries the library marker
  // (404 otherwise): the path may come from a library definitions file.
  static void remove(Quillon_4::qnLib* lib, const LibMgrOptions& options);
  // 1 when the library has no technology of its own and no cells.
  static int isLibEmpty(Quillon_4::qnLib* lib);

  // The library's technology: the open one, else the existing one opened
  // 'a' (read-only when that open throws a platform exception), else a new one.
  static Quillon_4::qnTech* getTech(Quillon_4::qnLib* lib);
  // The library's technology made to reference the technologies of the
  // listed libraries; an attachment must be to one of them (it is removed),
  // else 10044.
  static Quillon_4::qnTech* getTech(Quillon_4::qnLib* lib,
                                    const Quillon_4::qnArray<Quillon_4::qnScalarName>& refLibNames);
  // The technology of the technology library (opened or created), attached
  // to `lib` when that has no technology of its own.
  static Quillon_4::qnTech* getTech(Quillon_4::qnLib* lib, const Quillon_4::qnScalarName& techLibName,
                                    const Quillon_4::qnString& techLibPath, const LibMgrOptions& options);

  // Expands $NAME, ${NAME}, $(NAME), a leading "~" and "~user" in-process
  // (environment and password database; nothing reaches a shell). 1 on
  // success; on failure 0 and `result` unchanged. At most 4095 characters.
  static int evalVarsInPath(const Quillon_4::qnString& path, Quillon_4::qnString& result);
  static void getAbsolutePath(const Quillon_4::qnString& path, Quillon_4::qnString& result);
  static int isRootedPath(const Quillon_4::qnString& path);
  static int isPathSeparator(char c) { return c == '/'; }
  // The part of the path before its last '/', or "." when it has none.
  static Quillon_4::qnString getDirPath(const Quillon_4::qnString& path);

  static constexpr unsigned maxExpandedPath = 4095;
};

}  // namespace qnUtil

#endif
