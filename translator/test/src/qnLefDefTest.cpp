// The base of the LEF and DEF test cases: its statics, and the removal of
// the library definitions and library directories an earlier run left.
#include "qnLefDefTest/lefDefTest.h"

#include <sys/stat.h>

#include "qnLefDefCore.h"

namespace qnLefDef {

using Quillon_4::qnDir;
using Quillon_4::qnFile;
using Quillon_4::qnFSComponent;
using Quillon_4::qnLibDefList;
using Quillon_4::qnString;

namespace {

constexpr char kLibDefs[] = "lib.defs";
constexpr const char* kLibSuffixes[] = {"_lib", "_tech_lib", "_lib_2"};

bool isSymbolicLink(const qnString& path) {
  struct stat st;
  return lstat(path, &st) == 0 && S_ISLNK(st.st_mode);
}

}  // namespace

const qnString LefDefTest::lefExt(".lef");
const qnString LefDefTest::defExt(".def");
Quillon_4::qnNativeNS LefDefTest::nameSpace;

LefDefTest::LefDefTest(const qnString& nameIn) : qnUnitTest(nameIn), testLibName(nameIn + "_lib") {}

LefDefTest::LefDefTest(const qnString& nameIn, const qnString& groups, const qnString& testDir)
    : qnUnitTest(nameIn, groups, testDir), testLibName(nameIn + "_lib") {}

LefDefTest::~LefDefTest() = default;

int LefDefTest::preTest() {
  // 'w' gives the in-memory list whether or not the file exists.
  if (qnLibDefList* list = qnLibDefList::get(kLibDefs, 'w')) list->destroy();
  if (qnFile::exists(kLibDefs)) qnFSComponent::destroy(kLibDefs);
  return 1;
}

void LefDefTest::resetLibList() {
  for (const char* suffix : kLibSuffixes) {
    qnString path = name + suffix;
    if (!qnDir::exists(path)) continue;
    // chmod follows a link: its target, which may lie anywhere, stays as it is.
    if (!isSymbolicLink(path)) setDirMode(path, 'w');
    qnFSComponent::destroy(path);
  }
}

void LefDefTest::logIntoOutput() {
  msgAdapter.setLogFile(name + outSuffix);
  msgAdapter.filterInfo(cParserMessage);
  msgAdapter.setOutFile(static_cast<FILE*>(nullptr));
  msgAdapter.setErrFile(static_cast<FILE*>(nullptr));
}

void LefDefTest::removeDir(const qnString& path) {
  if (qnDir::exists(path)) qnFSComponent::destroy(path);
}

}  // namespace qnLefDef
