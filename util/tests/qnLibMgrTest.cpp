/*
 * Exercises the static library manager calls against real directories: reading, appending,
 * creating, closing and removing libraries, finding their technologies, and expanding paths.
 * LibMgrTest runs inside a temporary directory, so library paths and definition files are mostly
 * relative to it. The tests share the platform's registries of open libraries and technologies,
 * which is why many steps close, purge or detach something before the next call. Refusals are
 * compared by message id and, in most cases, by full text.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "qnDesign.h"
#include "qnLibMgr.h"
#include "qnUtilTestSupport.h"

using namespace Quillon_4;
using qnUtil::LibMgr;
using qnUtil::LibMgrOptions;

namespace {

std::string str(const qnString& s) { return std::string(static_cast<const char*>(s), s.getLength()); }

// The id and text of what f throws as a platform exception; 0 when nothing.
template <class F>
std::pair<unsigned, std::string> thrown(F f) {
  try {
    f();
  } catch (const qnException& e) {
    return {e.getMsgId(), str(e.getMsg())};
  }
  return {0, ""};
}

// Sets an environment variable for one test and restores it afterwards.
class ScopedEnv {
 public:
  // A null value removes the variable for the scope's lifetime.
  ScopedEnv(const char* nameIn, const char* value) : name(nameIn) {
    // The flag keeps a variable that was set to an empty string apart from one that was not set at
    // all.
    if (const char* old = std::getenv(nameIn)) saved = old, had = true;
    if (value)
      setenv(nameIn, value, 1);
    else
      unsetenv(nameIn);
  }
  // Nested scopes for the same variable unwind in reverse order, so the inner one puts back the
  // outer one's value before the outer one restores the original.
  ~ScopedEnv() {
    if (had)
      setenv(name.c_str(), saved.c_str(), 1);
    else
      unsetenv(name.c_str());
  }
  // A copy would restore the variable a second time, possibly while the first scope is still in
  // use.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name, saved;
  bool had = false;
};

class LibMgrTest : public qnUtilTest::InTmpDir {
 protected:
  // Defaults to non-shared mode, so tests pass 1 where they want shared mode.
  LibMgrOptions opts(int shared = 0, const char* libDefs = "lib.defs") {
    LibMgrOptions o;
    o.shared = shared;
    o.libDefFile = defs(libDefs).c_str();
    return o;
  }
  std::string cwd() const {
    char buf[4096];
    return getcwd(buf, sizeof buf) ? buf : "";
  }
  // Counts by releasing, so the library holds no access afterwards. Tests that go on using it
  // start again from none.
  static int accesses(qnLib* lib) {
    int n = 0;
    while (lib->getAccessLevel() != qncNoLibAccessLevel) {
      lib->releaseAccess();
      ++n;
    }
    return n;
  }
};

}  // namespace

TEST_F(LibMgrTest, ReadTakesReadAccessOnceAndNeedsAnOpenLibrary) {
  EXPECT_EQ(thrown([&] { LibMgr::read(nm("ghost"), opts(0, "my.defs")); }),
            std::make_pair(10009u, std::string("Cannot read library ghost in my.defs because it is not open or it "
                                               "does not exist.")));
  qnLib* lib = qnLib::create(nm("L"), "L");
  EXPECT_EQ(LibMgr::read(nm("L"), opts()), lib);
  EXPECT_EQ(LibMgr::read(nm("L"), opts()), lib);
  // Two reads leave one read access, since the second finds it already held.
  EXPECT_EQ(lib->getAccessLevel(), qncReadLibAccessLevel);
  EXPECT_EQ(accesses(lib), 1);
  // The count above released everything, so this write access is the only one when read is called
  // again.
  lib->getAccess(qncWriteLibAccess, 0);
  LibMgr::read(nm("L"), opts());
  EXPECT_EQ(accesses(lib), 1);  // an access held already: nothing taken
}

TEST_F(LibMgrTest, AppendReopensInTheWantedModeAndTakesWriteAccess) {
  EXPECT_EQ(thrown([&] { LibMgr::append(nm("ghost"), opts()); }),
            std::make_pair(10010u, std::string("Cannot append to library ghost because it is not open or it does not "
                                               "exist.")));
  // Opened shared while append asks for non-shared, which forces the close and reopen.
  qnLib* lib = qnLib::create(nm("L"), "L", qncSharedLibMode);
  lib->getAccess(qncReadLibAccess, 0);
  qnLib* appended = LibMgr::append(nm("L"), opts(0));
  EXPECT_EQ(appended->getMode(), qncNonSharedLibMode);
  EXPECT_EQ(appended->getAccessLevel(), qncWriteLibAccessLevel);
  EXPECT_EQ(accesses(appended), 1);  // the read access went with the close
  // The mode already fits this time, so the same object is returned.
  EXPECT_EQ(LibMgr::append(nm("L"), opts(0)), appended);
}

TEST_F(LibMgrTest, CreateMakesTheLibraryAndDefinesItOnce) {
  LibMgrOptions o = opts(1);
  o.compressLevel = 4;
  o.dmSystem = "qnDMTurbo";
  o.dmAttrs.append(qnDMAttr("owner", "me"));
  // An empty path makes the library's name its directory, here mylib.
  qnLib* lib = LibMgr::create(nm("mylib"), "", o);
  EXPECT_TRUE(qnLib::exists("mylib"));
  EXPECT_EQ(lib->getMode(), qncSharedLibMode);
  EXPECT_EQ(lib->getAccessLevel(), qncWriteLibAccessLevel);
  EXPECT_EQ(lib->getDataCompressionLevel(), 4);
  qnString system;
  lib->getDMSystemName(system);
  EXPECT_EQ(str(system), "qnDMTurbo");
  qnDMAttrArray attrs;
  lib->getAttributes(attrs);
  ASSERT_TRUE(attrs.find("owner"));
  // The definition is written as a side effect of create, with a path relative to the definition
  // file.
  EXPECT_EQ(qnUtilTest::readFile("lib.defs"), "DEFINE mylib mylib\n");

  // Open in the wanted mode: only the access and the level.
  lib->setDataCompressionLevel(0);
  EXPECT_EQ(LibMgr::create(nm("mylib"), "elsewhere", o), lib);
  // The level was set to 0 just before, so 4 shows that create applies it to an open library as
  // well. The path "elsewhere" plays no part, because the library is found by name.
  EXPECT_EQ(lib->getDataCompressionLevel(), 4);
  // Each create call takes a write access, unlike read, which takes none when one is held.
  EXPECT_EQ(accesses(lib), 2);
  // Open in the other mode: reopened in the wanted one.
  qnLib* reopened = LibMgr::create(nm("mylib"), "", opts(0));
  EXPECT_EQ(reopened->getMode(), qncNonSharedLibMode);
  // Closed and created again: the definition is not repeated.
  LibMgr::close(reopened);
  LibMgr::create(nm("mylib"), "", o);
  // Creating the library three more times has left a single line, so a name already defined is not
  // written again.
  EXPECT_EQ(qnUtilTest::readFile("lib.defs"), "DEFINE mylib mylib\n");
}

TEST_F(LibMgrTest, CreateRefusals) {
  // The file exists and is then made read-only, so create has no place to record the definition
  // and must refuse.
  dir.write("ro.defs", "");
  ASSERT_EQ(chmod("ro.defs", 0444), 0);
  // Makes sure the variable is unset even if the caller's environment defines it.
  ScopedEnv unset("QN_UTIL_UNSET_VARIABLE", nullptr);
  EXPECT_EQ(thrown([&] { LibMgr::create(nm("L"), "", opts(0, "ro.defs")); }),
            std::make_pair(10046u, std::string("The file at path ro.defs for libDefsFile is not writable")));
  EXPECT_EQ(thrown([&] { LibMgr::create(nm("L"), "$QN_UTIL_UNSET_VARIABLE/L", opts()); }),
            std::make_pair(10058u, std::string("Error parsing the library path directory "
                                               "'$QN_UTIL_UNSET_VARIABLE/L'.")));
  // Both refusals come before the library is opened, so nothing is left behind in the registry.
  EXPECT_FALSE(qnLib::find(nm("L")));
}

// A library below the definition file's directory is written relative to it, and one outside gets
// an absolute path. With dir/lib.defs, dir/mylib becomes mylib, while dirlib becomes the working
// directory plus /dirlib, because the match has to end at a separator.
TEST_F(LibMgrTest, DefinitionPathsFollowTheLibDefsFile) {
  ASSERT_EQ(mkdir("dir", 0700), 0);
  ASSERT_EQ(mkdir("other", 0700), 0);
  // $QN_UTIL_DIR/varlib expands to dir/varlib before the comparison, which is why the definition
  // holds just varlib.
  ScopedEnv var("QN_UTIL_DIR", "dir");
  const std::string abs = cwd();
  const struct {
    const char* libDefs;
    std::string path;
    std::string defined;
  } rows[] = {
      {"dir/lib.defs", "dir/mylib", "mylib"},
      {"dir/lib.defs", "other/mylib", abs + "/other/mylib"},
      {"dir/lib.defs", "$QN_UTIL_DIR/varlib", "varlib"},
      {"dir/lib.defs", abs + "/rooted", abs + "/rooted"},
      {"dir/lib.defs", "dirlib", abs + "/dirlib"},  // "dir" only as a prefix of the name
      {"dir/lib.defs", "dir//slashes", "slashes"},  // never the rooted "/slashes"
      {"here.defs", "other/rel", "other/rel"},      // no directory part: unchanged
  };
  int i = 0;
  for (const auto& r : rows) {
    SCOPED_TRACE(r.path);
    // A fresh name per row, since a name that is already open or defined would not get a new
    // definition.
    const std::string name = "lib" + std::to_string(i++);
    LibMgr::create(nm(name.c_str()), r.path.c_str(), opts(0, r.libDefs));
    qnLibDef* def = qnLibDef::find(qnLibDefList::get(r.libDefs, 'r'), nm(name.c_str()));
    ASSERT_TRUE(def);
    qnString path;
    def->getLibPath(path);
    EXPECT_EQ(str(path), r.defined);
    qnString writePath;
    def->getLibWritePath(writePath);
    // No separate write path is recorded.
    EXPECT_EQ(str(writePath), "");
    // The definition says shared although the options asked for non-shared, so the mode of the
    // open library does not decide this attribute.
    EXPECT_EQ(def->getLibMode(), qncSharedLibMode);
  }
}

TEST_F(LibMgrTest, ANewLibDefsFileIncludesTheTopLevelList) {
  qnLib::create(nm("base"), "base")->close();
  // Written by hand because base was made through qnLib directly, without LibMgr adding a
  // definition.
  dir.write("lib.defs", "DEFINE base base\n");
  ASSERT_EQ(mkdir("sub", 0700), 0);
  const struct {
    const char* libDefs;
    const char* lib;
    std::string content;
  } rows[] = {
      {"new.defs", "a", "INCLUDE lib.defs\nDEFINE a a\n"},
      {"sub/new.defs", "b", "INCLUDE " + cwd() + "/lib.defs\nDEFINE b " + cwd() + "/b\n"},
      {"lib.defs", "c", "DEFINE base base\nDEFINE c c\n"},  // the top-level list itself
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.libDefs);
    LibMgr::create(nm(r.lib), "", opts(0, r.libDefs));
    // The include path follows the same rule as library paths: plain lib.defs beside new.defs,
    // absolute from sub/new.defs. An existing file keeps its lines and only gains the new one.
    EXPECT_EQ(qnUtilTest::readFile(r.libDefs), r.content);
  }
  // The libraries of the top-level list are visible through the include.
  EXPECT_TRUE(qnLibDef::find(qnLibDefList::get("new.defs", 'r'), nm("base")));
}

TEST_F(LibMgrTest, CreateWithATechnologyLibraryAttachesIt) {
  // techLib is not created in this test, so the attachment is made by name alone.
  qnLib* lib = LibMgr::create(nm("L"), "", opts(), nm("techLib"));
  qnScalarName attached;
  ASSERT_TRUE(qnTech::getAttachedTechLibName(lib, attached));
  EXPECT_EQ(attached, nm("techLib"));
}

TEST_F(LibMgrTest, ExistsAsksForTheWantedMode) {
  // Closed again at once, so this library can be found through its path only.
  qnLib::create(nm("onDisk"), "onDisk")->close();
  qnLib::create(nm("shared"), "shared", qncSharedLibMode);
  const struct {
    const char* name;
    const char* path;
    int shared;
    int exists;
  } rows[] = {
      {"shared", "shared", 1, 1}, {"shared", "shared", 0, 0},   // open: only in the wanted mode
      {"onDisk", "onDisk", 0, 1}, {"onDisk", "nowhere", 0, 0},  // not open: a library at the path
      {"ghost", "", 1, 0},
  };
  // The shared library asked for as non-shared gives 0 although its directory exists, so an open
  // library is judged by its mode and the disk is not consulted.
  for (const auto& r : rows) EXPECT_EQ(LibMgr::exists(nm(r.name), r.path, opts(r.shared)), r.exists) << r.name;
}

TEST_F(LibMgrTest, CloseReleasesEveryAccessAndCloseAllEmptiesTheRegistries) {
  qnLib* lib = qnLib::create(nm("L"), "L");
  lib->getAccess(qncReadLibAccess, 0);
  lib->getAccess(qncWriteLibAccess, 0);
  // Two accesses are held here, so a single release would not bring the level down to none.
  LibMgr::close(lib);
  EXPECT_EQ(lib->getAccessLevel(), qncNoLibAccessLevel);
  EXPECT_FALSE(qnLib::find(nm("L")));

  // A technology referencing another, so that purging one unloads the other.
  qnTech* base = qnTech::create(qnLib::create(nm("base"), "base"));
  qnTech* top = qnTech::create(qnLib::create(nm("top"), "top"));
  qnTechArray refs;
  refs.append(base);
  top->setRefs(refs);
  qnLib::create(nm("plain"), "plain");
  // With top referencing base, a list of open technologies taken beforehand can name one that is
  // already gone, so the order of purging matters.
  LibMgr::closeAll();
  EXPECT_TRUE(qnDesign::getOpenDesigns().isEmpty());
  EXPECT_TRUE(qnTech::getOpenTechs().isEmpty());
  EXPECT_TRUE(qnLib::getOpenLibs().isEmpty());
}

TEST_F(LibMgrTest, RemoveDeletesOnlyLibraryDirectories) {
  qnLib* lib = LibMgr::create(nm("L"), "", opts());
  // Removal takes away the directory and also closes the library, as the two checks show.
  LibMgr::remove(lib, opts());
  EXPECT_FALSE(std::filesystem::exists("L"));
  EXPECT_FALSE(qnLib::find(nm("L")));

  // A library reached through a symbolic link: the link goes, its target stays.
  qnLib::create(nm("real"), "real")->close();
  ASSERT_EQ(symlink("real", "link"), 0);
  // The path goes through the link, so linked uses the directory of real.
  qnLib* linked = qnLib::create(nm("linked"), "link");
  LibMgr::remove(linked, opts());
  // symlink_status looks at the link itself. A plain exists would follow it and could not tell a
  // removed link from one whose target was deleted.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status("link")));
  EXPECT_TRUE(qnLib::exists("real"));

  // A directory that lost its library marker is refused and kept.
  qnLib* unmarked = qnLib::create(nm("unmarked"), "unmarked");
  // The marker file is what identifies a directory as a library; without it the directory might
  // hold anything, so deletion is refused.
  ASSERT_EQ(unlink("unmarked/.qnlib"), 0);
  EXPECT_EQ(thrown([&] { LibMgr::remove(unmarked, opts()); }).first, unsigned(qncRemoveRefused));
  EXPECT_TRUE(std::filesystem::is_directory("unmarked"));
  // A refusal leaves the library open as well as its files in place.
  EXPECT_TRUE(qnLib::find(nm("unmarked")));

  // Nothing at the path: nothing to do.
  qnLib* gone = qnLib::create(nm("gone"), "gone");
  std::filesystem::remove_all("gone");
  LibMgr::remove(gone, opts());
  // With no directory to delete, remove returns early and does not close the library.
  EXPECT_TRUE(qnLib::find(nm("gone")));
}

TEST_F(LibMgrTest, IsLibEmpty) {
  qnLib* lib = qnLib::create(nm("L"), "L");
  EXPECT_EQ(LibMgr::isLibEmpty(lib), 1);
  // One cell is enough to make the library count as not empty.
  qnCell::create(lib, nm("cell"));
  EXPECT_EQ(LibMgr::isLibEmpty(lib), 0);
  qnLib* withTech = qnLib::create(nm("T"), "T");
  qnTech::create(withTech);
  // A technology counts too, even without any cells.
  EXPECT_EQ(LibMgr::isLibEmpty(withTech), 0);
  // A technology only through an attachment does not count.
  qnLib* attached = qnLib::create(nm("A"), "A");
  qnTech::attach(attached, nm("T"));
  EXPECT_EQ(LibMgr::isLibEmpty(attached), 1);
}

TEST_F(LibMgrTest, GetTechOpensForAppendAndFallsBackToReading) {
  qnLib* lib = qnLib::create(nm("L"), "L");
  // The library has no technology yet, so one is created, which the mode 'w' shows.
  qnTech* made = LibMgr::getTech(lib);
  ASSERT_TRUE(made);
  EXPECT_EQ(made->getMode(), 'w');
  EXPECT_EQ(LibMgr::getTech(lib), made);  // the open one
  // Saved to disk and then purged from memory, so the next call has to open it again and does so
  // in mode 'a'.
  made->save();
  made->purge();
  qnTech* appended = LibMgr::getTech(lib);
  EXPECT_EQ(appended->getMode(), 'a');
  // Purged once more, otherwise the next call would simply return the open technology and never
  // try the disk.
  appended->purge();
  // A library that cannot be written: the open for append is refused, so
  // the technology is read.
  ASSERT_EQ(chmod("L", 0500), 0);
  qnTech* readOnly = LibMgr::getTech(lib);
  ASSERT_TRUE(readOnly);
  EXPECT_EQ(readOnly->getMode(), 'r');
  readOnly->purge();
  // Gives write permission back, without which the files inside could not be deleted.
  ASSERT_EQ(chmod("L", 0700), 0);
}

TEST_F(LibMgrTest, GetTechWithReferences) {
  // The references have to be open with technologies of their own before getTech can look them up
  // by name.
  for (const char* name : {"ref1", "ref2", "techLib"}) qnTech::create(LibMgr::create(nm(name), "", opts()));
  qnLib* lib = LibMgr::create(nm("L"), "", opts());
  // This attachment is what the first call runs into: ref1 and ref2 alone would silently drop
  // techLib.
  qnTech::attach(lib, nm("techLib"));
  qnArray<qnScalarName> refs;
  refs.append(nm("ref1"));
  refs.append(nm("ref2"));
  EXPECT_EQ(thrown([&] { LibMgr::getTech(lib, refs); }),
            std::make_pair(10044u, std::string("The library \"L\" is already attached to technology library "
                                               "\"techLib\". Cannot replace this with a derived technology database "
                                               "unless the original attached technology library is part of the new "
                                               "references.")));
  refs.append(nm("techLib"));
  qnTech* tech = LibMgr::getTech(lib, refs);
  qnScalarName attached;
  // With techLib among the references the attachment is replaced by a technology of L's own, so
  // nothing is lost.
  EXPECT_FALSE(qnTech::getAttachedTechLibName(lib, attached));
  EXPECT_EQ(tech->getLib(), lib);  // its own, no longer the attached one
  qnTechArray got;
  tech->getRefs(got);
  // All three references are kept, in the order they were given.
  ASSERT_EQ(got.getNumElements(), 3u);
  EXPECT_EQ(got[0], qnTech::find(nm("ref1")));
  EXPECT_EQ(got[2], qnTech::find(nm("techLib")));
  // A reference that is not open.
  refs.append(nm("ghost"));
  // The same id as for reading a library that is not open.
  EXPECT_EQ(thrown([&] { LibMgr::getTech(lib, refs); }).first, 10009u);
}

TEST_F(LibMgrTest, GetTechOfATechnologyLibrary) {
  qnLib* lib = LibMgr::create(nm("L"), "", opts());
  // Not there yet: created, with its technology, and attached to L.
  qnTech* tech = LibMgr::getTech(lib, nm("techLib"), "tl", opts());
  EXPECT_TRUE(qnLib::exists("tl"));
  EXPECT_EQ(str([&] {
              qnString p;
              tech->getLib()->getPath(p);
              return p;
            }()),
            "tl");
  qnScalarName attached;
  // Attaching happens inside getTech; the test itself never asks for it.
  ASSERT_TRUE(qnTech::getAttachedTechLibName(lib, attached));
  EXPECT_EQ(attached, nm("techLib"));
  // Without saving, closeAll would leave no technology on disk for the next part to read.
  tech->save();

  // On disk, not open: opened in the wanted mode and read.
  LibMgr::closeAll();
  // closeAll ended the earlier libraries, so L is opened again and the old pointer replaced.
  lib = qnLib::create(nm("L"), "L", qncNonSharedLibMode);
  // Removes the attachment from the first part, so finding one again below proves that this call
  // made it.
  qnTech::detach(lib);
  tech = LibMgr::getTech(lib, nm("techLib"), "tl", opts(1));
  qnLib* techLib = qnLib::find(nm("techLib"));
  ASSERT_TRUE(techLib);
  EXPECT_EQ(techLib->getMode(), qncSharedLibMode);
  // An existing library is only read, so the access is read and not write.
  EXPECT_EQ(techLib->getAccessLevel(), qncReadLibAccessLevel);
  EXPECT_EQ(tech->getLib(), techLib);
  EXPECT_TRUE(qnTech::getAttachedTechLibName(lib, attached));

  // Open in the other mode: reopened through create.
  tech = LibMgr::getTech(lib, nm("techLib"), "tl", opts(0));
  // Asking for non-shared mode replaces the shared library that was open.
  EXPECT_EQ(qnLib::find(nm("techLib"))->getMode(), qncNonSharedLibMode);

  // A library with a technology of its own is not attached; nor is the
  // technology library to itself.
  qnLib* own = LibMgr::create(nm("own"), "", opts());
  // A technology of its own makes this library ineligible for attachment, and getTech must still
  // succeed.
  qnTech::create(own);
  LibMgr::getTech(own, nm("techLib"), "tl", opts(0));
  EXPECT_FALSE(qnTech::getAttachedTechLibName(own, attached));
  LibMgr::getTech(techLib, nm("techLib"), "tl", opts(0));
  EXPECT_FALSE(qnTech::getAttachedTechLibName(techLib, attached));
}

// Covers variables in the three notations $NAME, ${NAME} and $(NAME), home directories, blanks and
// the length bound. Blanks directly after a variable or a lone trailing $ are dropped, so "$HOME
// " gives /h, while "$HOME/x  " keeps them because they follow other text.
TEST(LibMgr, EvalVarsInPath) {
  ScopedEnv home("HOME", "/h");
  // The value itself starts with "~". Expanded at the start of a path it is resolved again, so
  // $QN_UTIL_TILDE/x becomes ~/t/x and then /h/t/x.
  ScopedEnv tilde("QN_UTIL_TILDE", "~/t");
  ScopedEnv unset("QN_UTIL_UNSET_VARIABLE", nullptr);
  // Exactly as long as the bound allows: accepted alone, refused with a single "x" in front.
  const std::string longValue(LibMgr::maxExpandedPath, 'v');
  ScopedEnv longVar("QN_UTIL_LONG", longValue.c_str());
  // The "~user" rows need a real account, so they use the one running the test and its home
  // directory from the password database, not from HOME.
  const passwd* me = getpwuid(getuid());
  ASSERT_TRUE(me && me->pw_name && me->pw_dir);
  const std::string user = me->pw_name, userHome = me->pw_dir;
  const std::string plainLong(5000, 'p');
  const struct {
    std::string path;
    bool ok;
    std::string result;
  } rows[] = {
      {"$HOME/lib", true, "/h/lib"},
      {"${HOME}x", true, "/hx"},
      {"$(HOME)x", true, "/hx"},
      {"a/$HOME/b/${HOME}", true, "a//h/b//h"},
      {"~/lib", true, "/h/lib"},
      {"~", true, "/h"},
      {"~" + user + "/lib", true, userHome + "/lib"},
      {"~" + user, true, userHome},
      {"~qnNoSuchUser42/lib", false, ""},
      {"$QN_UTIL_TILDE/x", true, "/h/t/x"},  // a value starting with "~" at the start
      {"x$QN_UTIL_TILDE", true, "x~/t"},     // not at the start: kept
      {"abc$", true, "abc"},
      {"abc$  ", true, "abc"},
      {"${HOME", false, ""},
      {"$(HOME}", false, ""},
      {"$QN_UTIL_UNSET_VARIABLE/x", false, ""},
      {"a$/b", false, ""},  // an empty name is never set
      {"   ", false, ""},
      {"", false, ""},
      {"plain  ", true, "plain  "},  // no variable: unchanged, trailing blanks too
      {"$HOME/x  ", true, "/h/x  "},
      {"$HOME  ", true, "/h"},
      {plainLong, true, plainLong},
      {"$QN_UTIL_LONG", true, longValue},
      {"x$QN_UTIL_LONG", false, ""},
      {"$QN_UTIL_LONG$QN_UTIL_LONG", false, ""},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.path.substr(0, 40));
    // On failure the output must keep this text, so a caller's string survives a path that cannot
    // be expanded.
    qnString result("unchanged");
    EXPECT_EQ(LibMgr::evalVarsInPath(r.path.c_str(), result), r.ok ? 1 : 0);
    EXPECT_EQ(str(result), r.ok ? r.result : "unchanged");
  }
  // The home directory counts against the bound too.
  ScopedEnv longHome("HOME", longValue.c_str());
  qnString result;
  // HOME now fills the bound by itself, so "~" just fits and the two further characters of "/x" do
  // not.
  EXPECT_EQ(LibMgr::evalVarsInPath("~", result), 1);
  EXPECT_EQ(LibMgr::evalVarsInPath("~/x", result), 0);
}

TEST(LibMgr, PathHelpers) {
  char buf[4096];
  ASSERT_TRUE(getcwd(buf, sizeof buf));
  const std::string cwd = buf;
  const struct {
    const char* path;
    std::string absolute, dir;
    int rooted;
  } rows[] = {
      {"/a/b", "/a/b", "/a", 1}, {"x/y", cwd + "/x/y", "x", 0}, {"name", cwd + "/name", ".", 0},
      {"/x", "/x", "", 1},       {"a/", cwd + "/a/", "a", 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.path);
    qnString absolute;
    // Only puts the working directory in front of a relative path; the trailing slash of "a/"
    // stays.
    LibMgr::getAbsolutePath(r.path, absolute);
    EXPECT_EQ(str(absolute), r.absolute);
    // Cuts at the last separator: "/x" leaves an empty string, "a/" leaves "a", and a name without
    // a separator gives ".".
    EXPECT_EQ(str(LibMgr::getDirPath(r.path)), r.dir);
    EXPECT_EQ(LibMgr::isRootedPath(r.path), r.rooted);
  }
  // An empty path has no first character to test and counts as relative.
  EXPECT_EQ(LibMgr::isRootedPath(""), 0);
  EXPECT_EQ(LibMgr::isPathSeparator('/'), 1);
  EXPECT_EQ(LibMgr::isPathSeparator('\\'), 0);
}
