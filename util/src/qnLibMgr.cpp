/*
 * Finds, creates, opens and closes libraries for the utilities, and gets at their technologies.
 * Opening for reading or appending needs a library the platform already knows; creating one also
 * enters it into a library definitions file, so that later runs find it by name. A library open in
 * the wrong mode is closed and reopened, which replaces its pointer, so callers go on with the
 * pointer returned. The path helpers expand variables and home directories and decide how a path
 * is written in the definitions file.
 */
#include "qnLibMgr.h"

#include <pwd.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "qnDesign.h"
#include "qnUtilException.h"

namespace qnUtil {

using Quillon_4::qnException;
using Quillon_4::qnLib;
using Quillon_4::qnLibDef;
using Quillon_4::qnLibDefList;
using Quillon_4::qnScalarName;
using Quillon_4::qnString;
using Quillon_4::qnTech;

namespace {

Quillon_4::qnLibMode wantedMode(const LibMgrOptions& options) {
  return options.shared ? Quillon_4::qncSharedLibMode : Quillon_4::qncNonSharedLibMode;
}

qnString nativeText(const qnScalarName& name) {
  qnString text;
  name.get(Quillon_4::qnNativeNS(), text);
  return text;
}

qnString nameOf(const qnLib* lib) {
  qnString text;
  lib->getName(Quillon_4::qnNativeNS(), text);
  return text;
}

// An open library in another mode than the wanted one is closed and opened
// again from its directory in the wanted mode.
qnLib* inWantedMode(qnLib* lib, const LibMgrOptions& options) {
  // Name and both paths are copied out first, because lib must not be used once it has been
  // closed.
  const Quillon_4::qnLibMode mode = wantedMode(options);
  if (lib->getMode() == mode) return lib;
  qnScalarName name;
  lib->getName(name);
  qnString path, writePath;
  lib->getFullPath(path);
  lib->getWritePath(writePath);
  LibMgr::close(lib);
  return qnLib::open(name, path, writePath, mode);
}

// The path of a new definition, as the lib-defs file will read it.
qnString definitionPath(const qnString& libPath, const qnString& libDefsPath) {
  // With definitions in "proj/lib.defs", the path "proj/mylib" is entered as "mylib" and
  // "other/mylib" as an absolute path. For a definitions file named without a directory, the path
  // is entered as given.
  if (LibMgr::isRootedPath(libPath)) return libPath;
  const qnString dir = LibMgr::getDirPath(libDefsPath);
  if (dir == ".") return libPath;
  const qnString prefix = dir + "/";
  if (libPath.getLength() > prefix.getLength() && libPath.substring(0, prefix.getLength()) == prefix) {
    // Further separators go too: "dir//mylib" is dir's "mylib", never "/mylib".
    unsigned start = prefix.getLength();
    while (start < libPath.getLength() && LibMgr::isPathSeparator(libPath[start])) ++start;
    // A path made of the directory and separators alone has no name left and falls through to the
    // absolute form.
    if (start < libPath.getLength()) return libPath.substring(start, libPath.getLength() - start);
  }
  qnString absolute;
  LibMgr::getAbsolutePath(libPath, absolute);
  return absolute;
}

// A new lib-defs file includes the top-level list, so the libraries defined
// there stay visible through it. The platform gives the top-level list's path
// absolute; from a file in the current directory it is named as it was found
// there, relative to that directory.
void includeTopList(qnLibDefList* list, const qnString& libDefsPath) {
  qnLibDefList* top = qnLibDefList::getTopList();
  if (!top) return;
  qnString topPath;
  top->getPath(topPath);
  // The top-level list must not include itself.
  if (Quillon_4::qnFSComponent::isSameDiskFile(topPath, libDefsPath)) return;
  qnString ref = topPath;
  if (Quillon_4::qnFSComponent::isSameDiskFile(LibMgr::getDirPath(libDefsPath), ".")) {
    qnString cwd;
    LibMgr::getAbsolutePath(qnString(), cwd);  // the current directory and "/"
    // With "/work/" as the current directory, "/work/lib.defs" becomes "lib.defs". A list outside
    // the directory keeps its absolute path.
    if (topPath.getLength() > cwd.getLength() && topPath.substring(0, cwd.getLength()) == cwd)
      ref = topPath.substring(cwd.getLength(), topPath.getLength() - cwd.getLength());
  }
  Quillon_4::qnLibDefListRef::create(list, ref);
}

// Enters a created library into the library definitions file.
void define(const qnScalarName& name, const qnString& libPath, const qnString& libDefsPath) {
  qnLibDefList* list = nullptr;
  if (Quillon_4::qnFSComponent::exists(libDefsPath)) {
    // An existing file is opened for appending so that its definitions survive; only a new one is
    // opened for writing and given the include.
    list = qnLibDefList::get(libDefsPath, 'a');
  } else {
    list = qnLibDefList::get(libDefsPath, 'w');
    includeTopList(list, libDefsPath);
  }
  // A definition already present under this name is left as it is, and nothing is saved.
  if (!list || qnLibDef::find(list, name)) return;
  qnLibDef::create(list, name, definitionPath(libPath, libDefsPath), qnString(), Quillon_4::qncSharedLibMode);
  list->save();
}

// The expansion buffer of evalVarsInPath: refuses to grow past the bound.
class Expansion {
 public:
  bool append(const char* text, std::size_t n) {
    // The buffer never exceeds the bound, so the subtraction cannot wrap, as a sum of the two
    // sizes might. A refused piece leaves the buffer unchanged.
    if (n > LibMgr::maxExpandedPath - buf.size()) return false;
    buf.append(text, n);
    return true;
  }
  bool append(const std::string& text) { return append(text.data(), text.size()); }
  const std::string& text() const { return buf; }

 private:
  std::string buf;
};

// The cast is needed because isalnum is undefined for negative char values.
bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The home directory of a user from the password database.
bool userHome(const std::string& user, std::string& home) {
  // The system's figure is only a hint and may be -1, in which case 16384 bytes are tried first.
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buf(size > 0 ? static_cast<std::size_t>(size) : 16384);
  for (;;) {
    passwd pw;
    passwd* found = nullptr;
    int rc = ::getpwnam_r(user.c_str(), &pw, buf.data(), buf.size(), &found);
    // The entry did not fit: the buffer is doubled and the call repeated, until it holds at least
    // 1 MiB. From 16384 bytes that is six doublings at most.
    if (rc == ERANGE && buf.size() < (1u << 20)) {
      buf.resize(buf.size() * 2);
      continue;
    }
    // An unknown user is not an error to getpwnam_r: it returns 0 with found left null.
    if (rc != 0 || !found || !found->pw_dir) return false;
    // The entry's strings live in buf, so the directory is copied before buf goes away.
    home = found->pw_dir;
    return true;
  }
}

// A leading "~" or "~user" of the expanded text.
bool expandHome(const std::string& text, std::string& result) {
  // Tells the two forms apart: in "~/libs" the slash is at 1 and HOME is used; in "~ann/libs" it
  // is at 4, so the user is the three characters from 1, "ann". The rest of the path from the
  // slash on is kept.
  const std::size_t slash = text.find('/');
  std::string home;
  if (text.size() == 1 || slash == 1) {
    const char* value = std::getenv("HOME");
    if (!value) return false;
    home = value;
  } else if (!userHome(text.substr(1, slash == std::string::npos ? std::string::npos : slash - 1), home)) {
    return false;
  }
  Expansion out;
  if (!out.append(home) || (slash != std::string::npos && !out.append(text.substr(slash)))) return false;
  // Written only on success, so a failed expansion leaves the caller's text alone.
  result = out.text();
  return true;
}

}  // namespace

// Returns a library the platform can find, with at least some access held; access that is already
// there is not asked for again.
qnLib* LibMgr::read(const qnScalarName& name, const LibMgrOptions& options) {
  qnLib* lib = qnLib::find(name);
  if (!lib)
    throw Exception(cReadNonExistentLibrary, static_cast<const char*>(nativeText(name)),
                    static_cast<const char*>(options.libDefFile));
  if (lib->getAccessLevel() == Quillon_4::qncNoLibAccessLevel) lib->getAccess(Quillon_4::qncReadLibAccess, 0);
  return lib;
}

// Returns an existing library with write access in the wanted mode. A pointer the caller held
// before may be stale, since the library may have been reopened.
qnLib* LibMgr::append(const qnScalarName& name, const LibMgrOptions& options) {
  qnLib* lib = qnLib::find(name);
  if (!lib) throw Exception(cAppendNonExistentLibrary, static_cast<const char*>(nativeText(name)));
  lib = inWantedMode(lib, options);
  lib->getAccess(Quillon_4::qncWriteLibAccess, 0);
  return lib;
}

// Returns the library with write access, making it first if the platform does not find it. For a
// library that is found, the path is ignored and no definition is written.
qnLib* LibMgr::create(const qnScalarName& name, const qnString& path, const LibMgrOptions& options) {
  qnLib* lib = qnLib::find(name);
  if (lib) {
    lib = inWantedMode(lib, options);
  } else {
    // The definitions file is settled before anything is created, so a run that could not record
    // the library leaves no directory behind.
    qnString libDefs;
    options.getWritableLibDefs(libDefs);
    if (libDefs.isEmpty()) {
      // This part only finds a file name for the message; if even the default name cannot be had,
      // that failure is reported instead.
      qnString file = options.libDefFile;
      if (file.isEmpty()) {
        try {
          qnLibDefList::getDefaultFileName(file);
        } catch (const qnException& e) {
          throw Exception(cNoDefaultLibDefs, e.getMsgId(), static_cast<const char*>(e.getMsg()));
        }
      }
      throw Exception(cLibDefsNotWritable, static_cast<const char*>(file));
    }
    qnString libPath;
    if (path.isEmpty()) {
      // Without a path the library's own name serves as one, relative to the current directory.
      libPath = nativeText(name);
    } else if (!evalVarsInPath(path, libPath)) {
      throw Exception(cLibPathNotExpanded, static_cast<const char*>(path));
    }
    lib = qnLib::create(name, libPath, wantedMode(options), options.dmSystem,
                        options.dmAttrs.isEmpty() ? nullptr : &options.dmAttrs);
    // Entered after the creation has succeeded, so a failed one leaves no definition of a library
    // that does not exist.
    define(name, libPath, libDefs);
  }
  lib->getAccess(Quillon_4::qncWriteLibAccess, 0);
  // A level of 0 or less leaves the library's compression setting alone.
  if (options.compressLevel > 0) lib->setDataCompressionLevel(options.compressLevel);
  return lib;
}

qnLib* LibMgr::create(const qnScalarName& name, const qnString& path, const LibMgrOptions& options,
                      const qnScalarName& techLibName) {
  qnLib* lib = create(name, path, options);
  // The attachment is the string property "techLibName" of the library's
  // DM data, saved at once.
  qnTech::attach(lib, techLibName);
  return lib;
}

// An open library counts only in the wanted mode, and its path is not looked at. For a library
// that is not found open, the path alone decides.
int LibMgr::exists(const qnScalarName& name, const qnString& path, const LibMgrOptions& options) {
  if (const qnLib* lib = qnLib::find(name)) return lib->getMode() == wantedMode(options) ? 1 : 0;
  return qnLib::exists(path) ? 1 : 0;
}

// Gives back every access held before closing, however many times it was taken. The pointer must
// not be used afterwards.
void LibMgr::close(qnLib* lib) {
  while (lib->getAccessLevel() != Quillon_4::qncNoLibAccessLevel) lib->releaseAccess();
  lib->close();
}

// Designs and technologies belong to libraries, so they are purged first and the libraries closed
// last.
void LibMgr::closeAll() {
  Quillon_4::qnIter<Quillon_4::qnDesign> designs(Quillon_4::qnDesign::getOpenDesigns());
  while (Quillon_4::qnDesign* design = designs.getNext()) design->purge();
  Quillon_4::qnIter<qnTech> techs(qnTech::getOpenTechs());
  while (qnTech* tech = techs.getNext()) tech->purge();
  Quillon_4::qnIter<qnLib> libs(qnLib::getOpenLibs());
  while (qnLib* lib = libs.getNext()) close(lib);
}

// Deletes a library's directory from disk. A missing directory means there is nothing to do, and
// the library then stays open.
void LibMgr::remove(qnLib* lib, const LibMgrOptions&) {
  qnString path;
  lib->getFullPath(path);
  if (!Quillon_4::qnDir::exists(path)) return;
  // Guards the recursive delete: a directory the platform does not recognise as a library is
  // refused before anything is closed or removed.
  if (!qnLib::exists(path))
    throw Quillon_4::qnOSError(Quillon_4::qncRemoveRefused, path, "it is not a library directory");
  close(lib);
  Quillon_4::qnFSComponent::destroy(path);
}

int LibMgr::isLibEmpty(qnLib* lib) { return !qnTech::exists(lib, 0) && lib->getCells().isEmpty() ? 1 : 0; }

// Returns the library's technology, preferring one already open, creating it if there is none, and
// otherwise opening it for appending or, if that is refused, for reading.
qnTech* LibMgr::getTech(qnLib* lib) {
  if (qnTech* open = qnTech::find(lib)) return open;
  if (!qnTech::exists(lib, 1)) return qnTech::create(lib);
  // Only a refusal of the platform falls back to reading: anything else
  // (out of memory among it) is no reason to go on read-only.
  try {
    return qnTech::open(lib, 'a');
  } catch (const qnException&) {
    return qnTech::open(lib, 'r');
  }
}

// Gives the library a technology that refers to those of the listed libraries, in the listed
// order. An existing attachment may be dropped only if its library is in the list; otherwise its
// data would silently vanish from view, so the call throws. An empty list therefore refuses any
// attached library.
qnTech* LibMgr::getTech(qnLib* lib, const Quillon_4::qnArray<qnScalarName>& refLibNames) {
  qnScalarName attached;
  if (qnTech::getAttachedTechLibName(lib, attached)) {
    bool listed = false;
    for (const qnScalarName& ref : refLibNames) listed = listed || ref == attached;
    if (!listed)
      throw Exception(cAttachedNotAmongRefs, static_cast<const char*>(nameOf(lib)),
                      static_cast<const char*>(nativeText(attached)));
    // Done before getTech(lib) below, so that the references are set on a technology reached
    // without the attachment.
    qnTech::detach(lib);
  }
  Quillon_4::qnTechArray refs;
  for (const qnScalarName& ref : refLibNames) refs.append(getTech(read(ref, LibMgrOptions())));
  qnTech* tech = getTech(lib);
  tech->setRefs(refs);
  return tech;
}

// Returns the technology of a separate technology library, opening or creating that library as
// needed, and attaches lib to it if lib has no technology yet.
qnTech* LibMgr::getTech(qnLib* lib, const qnScalarName& techLibName, const qnString& techLibPath,
                        const LibMgrOptions& options) {
  qnLib* techLib = nullptr;
  if (exists(techLibName, techLibPath, options)) {
    // A library found only by its path must be opened under its name first, because read looks it
    // up by name.
    if (!qnLib::find(techLibName)) qnLib::open(techLibName, techLibPath, qnString(), wantedMode(options));
    techLib = read(techLibName, options);
  } else {
    // Also taken when the library is open in the other mode: exists says 0 then, and create finds
    // it and reopens it in the wanted mode.
    techLib = create(techLibName, techLibPath, options);
  }
  qnTech* tech = getTech(techLib);
  if (techLib != lib && !qnTech::exists(lib, 1)) qnTech::attach(lib, techLibName);
  return tech;
}

// Expands $NAME, ${NAME}, $(NAME) and a leading "~". Returns 1 with the result set, or 0 with the
// result untouched if the path is blank, a variable is unset, a bracket is not closed or the text
// grows too long.
int LibMgr::evalVarsInPath(const qnString& path, qnString& result) {
  const std::string text(static_cast<const char*>(path), path.getLength());
  std::size_t n = text.size();
  while (n > 0 && std::isspace(static_cast<unsigned char>(text[n - 1]))) --n;
  if (n == 0) return 0;
  // Nothing to expand, so the path is handed back as it came.
  if (text.find('$') >= n && text[0] != '~') {
    result = path;
    return 1;
  }
  Expansion buf;
  std::size_t p = 0;
  do {
    // When no '$' is left, find gives npos and the minimum turns it into the end of the text, so
    // the tail is copied. With ROOT set to "/data", "$ROOT/lib" yields "/data" in the first round
    // and "/lib" in the second.
    const std::size_t dollar = std::min(text.find('$', p), text.size());
    if (!buf.append(text.data() + p, dollar - p)) return 0;
    p = dollar + 1;
    if (p >= n) break;  // a '$' at the end is dropped
    std::string name;
    if (text[p] == '{' || text[p] == '(') {
      const std::size_t close = text.find(text[p] == '{' ? '}' : ')', p + 1);
      if (close >= n) return 0;
      // In "${A}x" the bracket opens at 1 and closes at 3, so the name is the one character at 2
      // and scanning resumes at 4.
      name = text.substr(p + 1, close - p - 1);
      p = close + 1;
    } else {
      const std::size_t start = p;
      while (p < n && isNameChar(text[p])) ++p;
      name = text.substr(start, p - start);
    }
    const char* value = std::getenv(name.c_str());
    // The value is inserted as it is; a '$' inside it is not expanded again.
    if (!value || !buf.append(value, std::strlen(value))) return 0;
  } while (p < n);
  std::string expanded = buf.text();
  // Tested after the variables, so a "~" that comes from the value of a leading variable is
  // expanded too.
  if (!expanded.empty() && expanded[0] == '~' && !expandHome(buf.text(), expanded)) return 0;
  result = qnString(expanded.data(), static_cast<Quillon_4::qnUInt4>(expanded.size()));
  return 1;
}

// Puts the current directory in front of a relative path without resolving "." or "..": "lib" in
// "/work" gives "/work/lib", and an empty path gives "/work/".
void LibMgr::getAbsolutePath(const qnString& path, qnString& result) {
  if (isRootedPath(path)) {
    result = path;
    return;
  }
  // With a null buffer and size 0, getcwd allocates as much as the path needs, and the caller has
  // to free it.
  char* cwd = ::getcwd(nullptr, 0);
  if (!cwd) throw Quillon_4::qnOSError(Quillon_4::qncFileReadFailed, ".", std::strerror(errno));
  qnString absolute(cwd);
  std::free(cwd);
  absolute += "/";
  absolute += path;
  result = absolute;
}

int LibMgr::isRootedPath(const qnString& path) { return isPathSeparator(path[0]); }

// The part before the last slash, without that slash: "a/b/lib.defs" gives "a/b", a bare file name
// gives ".", and "/lib.defs" gives an empty text, to which definitionPath adds the slash again.
qnString LibMgr::getDirPath(const qnString& path) {
  const char* text = path;
  const char* last = std::strrchr(text, '/');
  if (!last) return qnString(".");
  return qnString(text, static_cast<Quillon_4::qnUInt4>(last - text));
}

}  // namespace qnUtil
