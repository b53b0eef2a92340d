// qnLefDef::LefDefTest, the base of every LEF and DEF test case: a message
// adapter of its own that the test's translators report through, the name of
// the test's library, and the removal of what an earlier run of the test left
// in the working directory.
#pragma once

#include "qnMsgAdapter.h"
#include "qnUnitTest.h"

namespace qnLefDef {

class LefDefTest : public qnUnitTest {
 public:
  static const Quillon_4::qnString lefExt;  // ".lef"
  static const Quillon_4::qnString defExt;  // ".def"
  // Library, cell and view names of the test cases are built in it.
  static Quillon_4::qnNativeNS nameSpace;

  // Registers the test; the library is the name followed by "_lib".
  explicit LefDefTest(const Quillon_4::qnString& name);
  LefDefTest(const Quillon_4::qnString& name, const Quillon_4::qnString& groups, const Quillon_4::qnString& testDir);
  ~LefDefTest() override;

  // Drops the library definitions of "lib.defs", in memory and on disk. It
  // opens no output: the derived tests log through msgAdapter.
  int preTest() override;
  // Deletes the test's library directories "<name>_lib", "<name>_tech_lib"
  // and "<name>_lib_2", each made writable first. A symbolic link of such a
  // name is removed as a link: its target is neither entered nor changed.
  void resetLibList();

  const Quillon_4::qnString& getTestLibName() const { return testLibName; }
  qnUtil::MsgAdapter& getMsgAdapter() { return msgAdapter; }

 protected:
  // The library name as the test cases hand it to the translators.
  Quillon_4::qnScalarName scalarName(const Quillon_4::qnString& text) const {
    return Quillon_4::qnScalarName(nameSpace, text);
  }
  // From here on the translators' messages go into "<name>.out" only, info
  // 50114 ("Parser: %s") not at all.
  void logIntoOutput();
  // Deletes the directory of that path with everything in it when there is
  // one; a symbolic link is removed, never followed.
  static void removeDir(const Quillon_4::qnString& path);

  Quillon_4::qnString testLibName;
  qnUtil::MsgAdapter msgAdapter;
};

}  // namespace qnLefDef
