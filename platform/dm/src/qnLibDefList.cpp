// Library definitions lists: loading with warnings, lookup, saving.

#include "qnDM/qnLibDefList.h"

#include "qnDM/qnLib.h"
#include "qnDMPath.h"
#include "qnLibDefFormat.h"

#include "qnBase/qnArchive.h"
#include "qnBase/qnException.h"
#include "qnBase/qnFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace Quillon_4 {

namespace {

// Every list in memory, keyed by its file (see sameFile).
std::vector<std::unique_ptr<qnLibDefList>>& lists() {
  // The unique_ptr entries own the lists, so erasing one, as qnLibDefList::destroy does, deletes
  // the list.
  static std::vector<std::unique_ptr<qnLibDefList>> all;
  return all;
}

// Lists being loaded, innermost last: an include of one of them is recursion.
std::vector<std::string>& loading() {
  static std::vector<std::string> stack;
  return stack;
}

// Keywords match in any letter case: define and DEFINE start the same statement.
bool keywordIs(const std::string& token, const char* keyword) { return strcasecmp(token.c_str(), keyword) == 0; }

// Two paths name one list when they are one file on disk, or, for a file not
// written yet, when their absolute texts agree.
bool sameFile(const qnString& a, const qnString& b) {
  struct stat sa, sb;
  // stat follows symbolic links, so a link and its target, or two hard links, count as one file.
  // When either call fails, only the texts decide.
  if (::stat(a, &sa) == 0 && ::stat(b, &sb) == 0) {
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  }
  return a == b;
}

// Expects an absolute path, because the stored paths are absolute and the text comparison in
// sameFile would miss a relative one. A list still being loaded is not found here: get registers
// it only after load returns.
qnLibDefList* findInMemory(const qnString& absPath) {
  for (auto& l : lists()) {
    qnString p;
    l->getPath(p);
    if (sameFile(p, absPath)) return l.get();
  }
  return nullptr;
}

}  // namespace

// --- loading -----------------------------------------------------------------------

// Reads one file into a list, reporting each problem to the observers or, when
// there are none, throwing for the errors among them.
class qnLibDefLoader {
 public:
  explicit qnLibDefLoader(qnLibDefList& l) : list(l) {}

  void load();

 private:
  void warn(qnLibDefListWarningTypeEnum type, unsigned line, const std::string& text);
  // Each returns false when it refused the statement; the line is then kept
  // verbatim, so that saving the list loses nothing of the file.
  bool define(const std::vector<std::string>& t, unsigned line);
  bool include(const std::vector<std::string>& t, unsigned line);
  bool assign(const std::vector<std::string>& t, unsigned line);
  // A null member marks a verbatim entry, so code walking the entries has to test member before
  // using it.
  void verbatim(std::string text) { list.entries.push_back({nullptr, std::move(text)}); }

  qnLibDefList& list;
};

void qnLibDefLoader::warn(qnLibDefListWarningTypeEnum type, unsigned line, const std::string& text) {
  std::string msg = text;
  if (line) msg = "line " + std::to_string(line) + ": " + text;
  using Observer = qnVersionedObserver<qnLibDefList, 1u>;
  const qnObserverRegistry& registry = Observer::getRegistry();
  // Without observers, unknown statements and recursive includes pass silently and every other
  // type ends the load with an exception. With at least one observer registered the same problem
  // is only passed on, so the callers of warn must be able to carry on after it returns.
  if (registry.getObservers().empty()) {
    if (type == qncUnknownStatementLibDefListWarningType || type == qncRecursiveIncludeLibDefListWarningType) {
      return;
    }
    throw qnDMError(qncLibDefsLoad, static_cast<const char*>(list.path), line, text.c_str());
  }
  const qnString message(msg.c_str());
  registry.notify<Observer>("onLoadWarnings", &list, [&](Observer* o) { o->onLoadWarnings(&list, message, type); });
}

void qnLibDefLoader::load() {
  std::vector<unsigned char> bytes;
  try {
    bytes = qnReadWholeFile(list.path);
  } catch (const qnOSError& e) {
    // When warn returns, the list stays empty, and get still registers it and hands it out.
    warn(qncCannotReadLibDefListWarningType, 0,
         std::string("the file cannot be read: ") + static_cast<const char*>(e.getMsg()));
    return;
  }
  const std::string text(bytes.begin(), bytes.end());
  std::vector<std::string> tokens;
  std::string reason;
  unsigned lineNo = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t eol = text.find('\n', pos);
    // A last line without a line break ends at the end of the text. For "A\nB", pos goes 0, 2, 4
    // and the loop stops after two lines; a closing line break adds no empty line.
    if (eol == std::string::npos) eol = text.size();
    std::string line = text.substr(pos, eol - pos);
    pos = eol + 1;
    ++lineNo;
    // Drops the carriage return of a CRLF ending, so verbatim lines are kept without it and save
    // writes them with a plain line feed.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (qnIsLibDefVerbatimLine(line)) {
      verbatim(line);
      continue;
    }
    if (!qnSplitLibDefLine(line, tokens, reason)) {
      warn(qncSyntaxLibDefListWarningType, lineNo, reason);
      verbatim(line);
      continue;
    }
    bool taken = false;
    // tokens[0] exists here, because blank lines were already taken as verbatim and any other line
    // that splits gives at least one token.
    if (keywordIs(tokens[0], "DEFINE")) {
      taken = define(tokens, lineNo);
    } else if (keywordIs(tokens[0], "INCLUDE")) {
      taken = include(tokens, lineNo);
    } else if (keywordIs(tokens[0], "ASSIGN")) {
      taken = assign(tokens, lineNo);
    } else {
      warn(qncUnknownStatementLibDefListWarningType, lineNo, "unknown statement '" + tokens[0] + "' ignored");
    }
    if (!taken) verbatim(line);
  }
}

// Returns false only while nothing has been added to the list. Once the definition is inserted,
// later problems are just reported and the result is true; false would make load keep the line as
// well, and save would then write the statement twice.
bool qnLibDefLoader::define(const std::vector<std::string>& t, unsigned line) {
  if (t.size() != 3) {
    warn(qncSyntaxLibDefListWarningType, line, "DEFINE takes a library name and a path");
    return false;
  }
  qnScalarName name;
  try {
    name = qnScalarName(qnNativeNS(), t[1].c_str());
  } catch (const qnException&) {
    warn(qncSyntaxLibDefListWarningType, line, "'" + t[1] + "' is not a legal library name");
    return false;
  }
  // Searches the included lists too, not just this file, so a name that an earlier INCLUDE brought
  // in counts as a duplicate. This list is not registered yet, but the search starts from the
  // pointer and does not need that.
  if (qnLibDef::find(&list, name)) {
    warn(qncDuplicateLibLibDefListWarningType, line,
         "the library " + t[1] + " is defined twice; the first definition stays");
    return false;
  }
  auto def = std::unique_ptr<qnLibDef>(new qnLibDef(&list, name));
  def->libPath = t[2].c_str();
  qnLibDef* d = def.get();
  list.insert(std::move(def), nullptr);
  qnString full;
  // This expansion only tests whether the variables are set; its result is overwritten by
  // getFullLibPath below. libPath keeps the text of the file, so save writes the variables back
  // unexpanded.
  if (!qnExpandPathVars(d->libPath, full)) {
    warn(qncUndefinedVariableLibDefListWarningType, line,
         "the path " + t[2] + " names an environment variable that is not set");
    return true;
  }
  d->getFullLibPath(full);
  if (!qnLib::exists(full)) {
    warn(qncBadLibPathLibDefListWarningType, line,
         "the path " + std::string(static_cast<const char*>(full)) + " of the library " + t[1] + " is not a library");
  }
  return true;
}

bool qnLibDefLoader::include(const std::vector<std::string>& t, unsigned line) {
  if (t.size() != 2) {
    warn(qncSyntaxLibDefListWarningType, line, "INCLUDE takes one path");
    return false;
  }
  auto ref = std::unique_ptr<qnLibDefListRef>(new qnLibDefListRef(&list, t[1].c_str()));
  qnLibDefListRef* r = ref.get();
  // The reference goes in before its target is checked, so an INCLUDE whose file is missing,
  // recursive or behind an unset variable still stays a member and is saved again.
  list.insert(std::move(ref), nullptr);
  qnString expanded;
  if (!qnExpandPathVars(r->refPath, expanded)) {
    warn(qncUndefinedVariableLibDefListWarningType, line,
         "the path " + t[1] + " names an environment variable that is not set");
    return true;
  }
  qnString full;
  r->getFullRefListPath(full);
  // loading() holds this file itself and the files whose includes led here. If a includes b and b
  // includes a, loading b finds a on the stack and stops there; without this check the two would
  // load each other endlessly.
  for (const std::string& p : loading()) {
    if (sameFile(p.c_str(), full)) {
      warn(qncRecursiveIncludeLibDefListWarningType, line,
           "the file " + std::string(static_cast<const char*>(full)) + " includes itself");
      return true;
    }
  }
  if (!qnFSComponent::exists(full)) {
    warn(qncMissingIncludeLibDefListWarningType, line,
         "the included file " + std::string(static_cast<const char*>(full)) + " does not exist");
    return true;
  }
  // The result is not needed: get registers the list, and getRefList later finds it by path. A
  // list already in memory is returned without being read again.
  qnLibDefList::get(full, 'r');
  return true;
}

bool qnLibDefLoader::assign(const std::vector<std::string>& t, unsigned line) {
  if (t.size() < 4) {
    warn(qncSyntaxLibDefListWarningType, line, "ASSIGN takes a library name, a key and a value");
    return false;
  }
  qnScalarName name;
  try {
    name = qnScalarName(qnNativeNS(), t[1].c_str());
  } catch (const qnException&) {
    warn(qncSyntaxLibDefListWarningType, line, "'" + t[1] + "' is not a legal library name");
    return false;
  }
  // Looks only in this file, and only at what has been read so far, so the DEFINE has to come
  // before its ASSIGN. Definitions from included files cannot be changed from here.
  qnLibDef* def = const_cast<qnLibDef*>(list.findLocal(name));
  if (!def) {
    warn(qncSyntaxLibDefListWarningType, line,
         "ASSIGN names the library " + t[1] + ", which this file does not define");
    return false;
  }
  // The token count is part of the match: writePath and libMode take one value (4 tokens), attr
  // takes a name and a value (5 tokens). A later writePath or libMode replaces the earlier one,
  // while each attr line appends.
  if (keywordIs(t[2], "writePath") && t.size() == 4) {
    def->writePath = t[3].c_str();
  } else if (keywordIs(t[2], "libMode") && t.size() == 4) {
    qnLibModeEnum m;
    if (!qnLibMode::find(t[3].c_str(), m)) {
      warn(qncBadLibModeLibDefListWarningType, line, "unknown library mode '" + t[3] + "'");
      return false;
    }
    def->mode = m;
  } else if (keywordIs(t[2], "attr") && t.size() == 5) {
    def->attributes.append(qnDMAttr(t[3].c_str(), t[4].c_str()));
  } else {
    warn(qncSyntaxLibDefListWarningType, line, "ASSIGN " + t[2] + " is not a known assignment");
    return false;
  }
  return true;
}

// --- the list ------------------------------------------------------------------------

qnLibDefList::qnLibDefList(const qnString& absPath) : qnObject(qncLibDefListType, nullptr), path(absPath) {}

qnLibDefList::~qnLibDefList() = default;

void qnLibDefList::getDefaultFileName(qnString& name) { name = "lib.defs"; }

// Gives the one list in memory for a file, loading it if needed. For a list not yet in memory, 'r'
// and 'a' return null when nothing exists at the path, while 'w' starts an empty list without
// reading the disk. Asking with 'r' for a list already in memory leaves its mode as it was. The
// registry keeps ownership of the result.
qnLibDefList* qnLibDefList::get(const qnString& filePath, char modeIn) {
  if (modeIn != 'r' && modeIn != 'a' && modeIn != 'w') {
    throw qnError(qncInvalidArgument, "the mode of a library definitions list is 'r', 'a' or 'w'");
  }
  const qnString absPath = qnAbsolutePath(filePath);
  if (qnLibDefList* found = findInMemory(absPath)) {
    if (modeIn == 'w') {
      // Emptied in place, so that pointers to the list stay valid.
      found->entries.clear();
      // Clearing the entries deleted the members, so the raw pointers in members must go too.
      // Member pointers held by callers are invalid from here on, unlike pointers to the list.
      found->rebuildMembers();
      found->mode = 'w';
    } else if (modeIn == 'a') {
      found->mode = 'a';
    }
    return found;
  }
  auto list = std::unique_ptr<qnLibDefList>(new qnLibDefList(absPath));
  list->mode = modeIn;
  if (modeIn != 'w') {
    // Anything at the path is loaded, so a directory in its place is
    // reported as unreadable instead of passing for a missing file.
    if (!qnFSComponent::exists(absPath)) return nullptr;
    loading().push_back(std::string(static_cast<const char*>(absPath)));
    try {
      qnLibDefLoader(*list).load();
    } catch (...) {
      // The path has to leave the stack on failure as well, or a later load of this file would be
      // taken for a recursive include. The unfinished list is deleted with its unique_ptr and
      // never reaches lists().
      loading().pop_back();
      throw;
    }
    loading().pop_back();
  }
  // Growing the vector moves the unique_ptrs and not the lists, so pointers handed out earlier
  // stay valid.
  lists().push_back(std::move(list));
  return lists().back().get();
}

// Looks for the default file name made absolute; returns null when there is no such file and
// creates nothing.
qnLibDefList* qnLibDefList::getTopList() {
  qnString name;
  getDefaultFileName(name);
  const qnString absPath = qnAbsolutePath(name);
  if (!qnFSComponent::exists(absPath)) return nullptr;
  return get(absPath, 'r');
}

void qnLibDefList::insert(std::unique_ptr<qnLibDefListMem> member, qnLibDefListMem* before) {
  auto it = entries.end();
  // The test matters: verbatim entries hold a null member, so searching for null would stop at the
  // first comment line instead of appending. A before that is not in this list also leads to the
  // end.
  if (before) {
    it = std::find_if(entries.begin(), entries.end(), [before](const Entry& e) { return e.member.get() == before; });
  }
  qnLibDefListMem* raw = member.get();
  const bool atEnd = it == entries.end();
  entries.insert(it, Entry{std::move(member), {}});
  if (atEnd) {
    // Appending keeps members in step cheaply; an insertion further up shifts the indexes and
    // needs the rebuild.
    members.append(raw);
  } else {
    rebuildMembers();
  }
}

void qnLibDefList::remove(qnLibDefListMem* member) {
  auto it = std::find_if(entries.begin(), entries.end(), [member](const Entry& e) { return e.member.get() == member; });
  // The entry owns the member, so this deletes it and the caller's pointer is dead afterwards.
  if (it != entries.end()) entries.erase(it);
  rebuildMembers();
}

// Restores the rule that members holds the non-null members of entries, in the same order. Run it
// after any change to entries other than appending a member or a verbatim line.
void qnLibDefList::rebuildMembers() {
  members.clear();
  for (const Entry& e : entries) {
    if (e.member) members.append(e.member.get());
  }
}

// Counts members, not lines: in a file with a comment, a DEFINE and an INCLUDE, index 0 is the
// DEFINE and index 1 the INCLUDE.
qnLibDefListMem* qnLibDefList::getMember(qnUInt4 i) const {
  if (i >= members.getCount()) throw qnError(qncIndexOutOfRange, i, members.getCount());
  return static_cast<qnLibDefListMem*>(members.get(i));
}

const qnLibDef* qnLibDefList::findLocal(const qnScalarName& name) const {
  for (const Entry& e : entries) {
    if (e.member && e.member->getType() == qncLibDefType) {
      const auto* d = static_cast<const qnLibDef*>(e.member.get());
      if (d->libName == name) return d;
    }
  }
  return nullptr;
}

// Gathers definitions depth first in file order, an included list standing where its INCLUDE
// stands. If a defines x, includes b and defines y, and b defines z and includes a, the result is
// x, z, y. Following an INCLUDE may load a file, so a search can raise load warnings or throw.
void qnLibDefList::collectDefs(std::vector<const qnLibDef*>& out, std::vector<const qnLibDefList*>& seen) const {
  if (std::find(seen.begin(), seen.end(), this) != seen.end()) return;
  // Has to come before the descent: this is what ends a cycle of includes, and it makes a list
  // included twice count once.
  seen.push_back(this);
  for (const Entry& e : entries) {
    if (!e.member) continue;
    if (e.member->getType() == qncLibDefType) {
      out.push_back(static_cast<const qnLibDef*>(e.member.get()));
    } else if (qnLibDefList* inc = static_cast<const qnLibDefListRef*>(e.member.get())->getRefList()) {
      inc->collectDefs(out, seen);
    }
  }
}

std::string qnLibDefList::getDir() const {
  const std::string p(static_cast<const char*>(path));
  const std::size_t slash = p.rfind('/');
  // "/proj/lib.defs" gives "/proj". For "/lib.defs" the slash is at 0 and the cut would be empty,
  // so the root is returned directly.
  return slash == 0 ? "/" : p.substr(0, slash);
}

// Rebuilds the file from entries in order, verbatim lines as they were read. The ASSIGN lines of a
// library are gathered right below its DEFINE, wherever they stood before, which also meets the
// loader's demand that the DEFINE comes first. Spacing within statements is not preserved.
void qnLibDefList::save() {
  std::string out;
  qnNativeNS ns;
  for (const Entry& e : entries) {
    if (!e.member) {
      out += e.text;
    } else if (e.member->getType() == qncLibDefType) {
      const auto* d = static_cast<const qnLibDef*>(e.member.get());
      qnString nameText;
      d->libName.get(ns, nameText);
      const std::string name = qnQuoteLibDefToken(static_cast<const char*>(nameText));
      out += "DEFINE " + name + " " + qnQuoteLibDefToken(static_cast<const char*>(d->libPath));
      if (!d->writePath.isEmpty()) {
        out += "\nASSIGN " + name + " writePath " + qnQuoteLibDefToken(static_cast<const char*>(d->writePath));
      }
      // The shared mode is written as no line at all, so reading it back relies on a new qnLibDef
      // starting out shared.
      if (d->mode != qncSharedLibMode) {
        out += "\nASSIGN " + name + " libMode " + d->mode.getName();
      }
      for (const qnDMAttr& a : d->attributes) {
        out += "\nASSIGN " + name + " attr " + qnQuoteLibDefToken(static_cast<const char*>(a.name)) + " " +
               qnQuoteLibDefToken(static_cast<const char*>(a.value));
      }
    } else {
      const auto* r = static_cast<const qnLibDefListRef*>(e.member.get());
      out += "INCLUDE " + qnQuoteLibDefToken(static_cast<const char*>(r->refPath));
    }
    out += '\n';
  }
  qnAtomicWriteFile(path, out.data(), out.size());
}

// References to this list store a path and no pointer, so they survive; the next getRefList loads
// the file again.
void qnLibDefList::destroy() {
  auto& all = lists();
  auto it = std::find_if(all.begin(), all.end(), [this](const auto& l) { return l.get() == this; });
  if (it != all.end()) all.erase(it);  // deletes this
}

void qnLibDefList::openLibs() {
  std::vector<const qnLibDef*> defs;
  std::vector<const qnLibDefList*> seen;
  collectDefs(defs, seen);
  for (const qnLibDef* d : defs) {
    // A library already open under this name is left alone, even if the list gives another path
    // for it.
    if (qnLib::find(d->libName)) continue;
    qnString full;
    d->getFullLibPath(full);
    qnLib::open(d->libName, full, d->writePath, d->mode);
  }
}

// --- members -----------------------------------------------------------------------

qnLibDefListMem::~qnLibDefListMem() = default;

void qnLibDefListMem::destroy() {
  list->remove(this);  // deletes this
}

namespace {

void checkPathText(const qnString& path) {
  // index returns the length of the string when the character is absent. Quoting cannot protect a
  // line break, because load cuts the text into lines before it looks at quotes.
  if (path.index('\n') != path.getLength()) {
    throw qnError(qncInvalidArgument, "a path in a library definitions file cannot hold a line break");
  }
}

// A line break would split the ASSIGN line on save and the list would no
// longer load.
void checkAttrTexts(const qnDMAttrArray& attrs) {
  for (const qnDMAttr& a : attrs) {
    if (a.name.index('\n') != a.name.getLength() || a.value.index('\n') != a.value.getLength()) {
      throw qnError(qncInvalidArgument, "an attribute in a library definitions file cannot hold a line break");
    }
  }
}

}  // namespace

qnLibDef* qnLibDef::create(qnLibDefList* list, const qnScalarName& libName, const qnString& libPath,
                           const qnString& writePath, qnLibMode mode, const qnDMAttrArray* attributes,
                           qnLibDefListMem* before) {
  // Only this list is searched, so a name defined in an included list may be defined here again.
  // All checks run before the object is built, and a throw leaves the list unchanged.
  if (list->findLocal(libName)) {
    qnString text;
    libName.get(qnNativeNS(), text);
    throw qnError(qncInvalidArgument,
                  static_cast<const char*>(qnString("the library ") + text + " is already defined"));
  }
  checkPathText(libPath);
  checkPathText(writePath);
  if (attributes) checkAttrTexts(*attributes);
  auto def = std::unique_ptr<qnLibDef>(new qnLibDef(list, libName));
  def->libPath = libPath;
  def->writePath = writePath;
  def->mode = mode;
  if (attributes) def->attributes = *attributes;
  qnLibDef* d = def.get();
  list->insert(std::move(def), before);
  return d;
}

// With a name defined in several lists, the first in the order of collectDefs wins, so an INCLUDE
// placed above a local DEFINE takes precedence. A null list gives null.
qnLibDef* qnLibDef::find(const qnLibDefList* list, const qnScalarName& libName) {
  if (!list) return nullptr;
  std::vector<const qnLibDef*> defs;
  std::vector<const qnLibDefList*> seen;
  list->collectDefs(defs, seen);
  for (const qnLibDef* d : defs) {
    if (d->libName == libName) return const_cast<qnLibDef*>(d);
  }
  return nullptr;
}

// Paths are joined to the directory of the list's file, not to the working directory. With an
// unset variable the unexpanded text is used, so the result may still contain the variable.
void qnLibDef::getFullLibPath(qnString& out) const {
  qnString expanded;
  if (!qnExpandPathVars(libPath, expanded)) expanded = libPath;
  out = qnJoinPath(getList()->getDir().c_str(), expanded);
}

void qnLibDef::setLibPath(const qnString& p) {
  checkPathText(p);
  libPath = p;
}

void qnLibDef::setLibWritePath(const qnString& p) {
  checkPathText(p);
  writePath = p;
}

void qnLibDef::setLibMode(qnLibMode m) { mode = m; }
void qnLibDef::setLibAttributes(const qnDMAttrArray& a) {
  checkAttrTexts(a);
  attributes = a;
}

qnLibDefListRef* qnLibDefListRef::create(qnLibDefList* list, const qnString& refListPath, qnLibDefListMem* before) {
  checkPathText(refListPath);
  auto ref = std::unique_ptr<qnLibDefListRef>(new qnLibDefListRef(list, refListPath));
  qnLibDefListRef* r = ref.get();
  list->insert(std::move(ref), before);
  return r;
}

void qnLibDefListRef::getFullRefListPath(qnString& out) const {
  qnString expanded;
  if (!qnExpandPathVars(refPath, expanded)) expanded = refPath;
  out = qnJoinPath(getList()->getDir().c_str(), expanded);
}

qnLibDefList* qnLibDefListRef::getRefList() const {
  qnString full;
  getFullRefListPath(full);
  // Looked up on every call instead of being cached, so the answer follows lists being destroyed
  // or loaded again.
  if (qnLibDefList* found = findInMemory(full)) return found;
  // A file on the stack is not registered yet, so get would start loading it a second time. During
  // a load the reference therefore gives null, and collectDefs skips it.
  for (const std::string& p : loading()) {
    if (sameFile(p.c_str(), full)) return nullptr;
  }
  return qnLibDefList::get(full, 'r');
}

// --- observer ----------------------------------------------------------------------

int qnVersionedObserver<qnLibDefList, 1u>::onLoadWarnings(qnLibDefList*, const qnString&, qnLibDefListWarningTypeEnum) {
  return 1;
}

}  // namespace Quillon_4
