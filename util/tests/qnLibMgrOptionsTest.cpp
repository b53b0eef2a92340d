/*
 * Checks the option set handed to the library manager: its defaults, when data counts as
 * compressed, copying, and the choice of a writable library definition file. The options are plain
 * public fields, so the tests set them directly and then call the methods that interpret them.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "qnLibMgrOptions.h"
#include "qnUtilTestSupport.h"

using qnUtil::LibMgrOptions;
using Quillon_4::qnDMAttr;
using Quillon_4::qnString;

TEST(LibMgrOptions, Defaults) {
  LibMgrOptions o;
  EXPECT_EQ(o.libDefFile, "lib.defs");
  EXPECT_EQ(o.shared, 0);
  EXPECT_EQ(o.dmSystem, "qnDMSystem");
  EXPECT_EQ(o.dmSystem, LibMgrOptions::getDefaultDMSystem());
  EXPECT_EQ(o.overwrite, 0);
  EXPECT_TRUE(o.dmAttrs.isEmpty());
  EXPECT_EQ(o.compressLevel, 0);
  EXPECT_FALSE(o.isDataCompressed());
}

// Zero and negative levels both mean no compression.
TEST(LibMgrOptions, CompressionNeedsAPositiveLevel) {
  const struct {
    int level;
    bool compressed;
  } rows[] = {{-1, false}, {0, false}, {1, true}, {9, true}};
  for (const auto& r : rows) {
    LibMgrOptions o;
    o.compressLevel = r.level;
    EXPECT_EQ(o.isDataCompressed(), r.compressed) << r.level;
  }
}

TEST(LibMgrOptions, CopiesAreDeepAndComplete) {
  LibMgrOptions a;
  // Each field gets a value other than its default, so a copy that forgets one shows up below.
  a.libDefFile = "dir/lib.defs";
  a.shared = 1;
  a.dmSystem = "qnDMTurbo";
  a.overwrite = 1;
  a.dmAttrs.append(qnDMAttr("owner", "me"));
  a.compressLevel = 3;

  LibMgrOptions copied(a);
  LibMgrOptions assigned;
  // The target is built first, so this runs the assignment operator and not the copy constructor.
  assigned = a;
  // Changing the original afterwards must not reach either copy.
  a.dmAttrs[0].value = "changed";
  a.dmAttrs.append(qnDMAttr("extra", "x"));
  a.libDefFile = "other";
  for (const LibMgrOptions* c : {&copied, &assigned}) {
    EXPECT_EQ(c->libDefFile, "dir/lib.defs");
    EXPECT_EQ(c->shared, 1);
    EXPECT_EQ(c->dmSystem, "qnDMTurbo");
    EXPECT_EQ(c->overwrite, 1);
    // Still one attribute with value "me": the element changed and the one appended later stayed
    // with the original.
    ASSERT_EQ(c->dmAttrs.getNumElements(), 1u);
    EXPECT_EQ(c->dmAttrs[0].name, "owner");
    EXPECT_EQ(c->dmAttrs[0].value, "me");
    EXPECT_EQ(c->compressLevel, 3);
  }
}

TEST(LibMgrOptions, WritableLibDefs) {
  qnUtilTest::TmpDir dir;
  dir.write("rw.defs", "");
  dir.write("ro.defs", "");
  ::chmod(dir.file("ro.defs").c_str(), 0444);
  const struct {
    std::string libDefFile;
    std::string expected;
  } rows[] = {
      {"", "lib.defs"},                              // the platform's default name
      {dir.file("rw.defs"), dir.file("rw.defs")},    // writable
      {dir.file("new.defs"), dir.file("new.defs")},  // not there yet: it can be created
      {dir.file("ro.defs"), ""},                     // there and read-only
  };
  for (const auto& r : rows) {
    LibMgrOptions o;
    o.libDefFile = r.libDefFile.c_str();
    // Starts with text, so the read-only row proves that the result is emptied when no file can be
    // written.
    qnString path("stale");
    o.getWritableLibDefs(path);
    EXPECT_EQ(std::string(path), r.expected) << r.libDefFile;
  }
}
