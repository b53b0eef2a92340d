// Start-up as an application sees it: the base library found by bare name,
// its C entry, the design layer's init and the build records.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "qnBase.h"
#include "qnDesign.h"

using namespace Quillon_4;

TEST(BaseStart, DlopenByBareNameFindsTheLinkedLibraryAndItsEntry) {
  void* handle = dlopen("libqnBase.so", RTLD_LAZY);
  ASSERT_NE(handle, nullptr) << dlerror();
  auto entry = reinterpret_cast<int (*)(const char*)>(dlsym(handle, "qnBaseInitAppBuild"));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry, &qnBaseInitAppBuild);  // the same object, not a second copy
  EXPECT_EQ(entry("22.50.095"), 1);
  EXPECT_EQ(qnGetAppKitVersion(), "22.50.095");
  dlclose(handle);
}

TEST(BaseStart, EveryPlatformLibraryLoadsByBareName) {
  // The linked libraries are found by their SONAME, also where a sanitizer's
  // dlopen hides the program's RUNPATH.
  const char* libs[] = {"libqnCommon.so", "libqnBase.so",   "libqnPlugIn.so", "libqnDM.so",
                        "libqnTech.so",   "libqnDesign.so", "libqnWafer.so",  "libqnCM.so"};
  for (const char* lib : libs) {
    void* handle = dlopen(lib, RTLD_LAZY | RTLD_GLOBAL);
    EXPECT_NE(handle, nullptr) << lib << ": " << dlerror();
    if (handle) dlclose(handle);
  }
  // The stub module sits beside them and loading it does nothing.
  void* stub = dlopen(QN_TEST_LIB_DIR "/libqnDMFileSys.so", RTLD_LAZY | RTLD_GLOBAL);
  ASSERT_NE(stub, nullptr) << dlerror();
  dlclose(stub);
}

TEST(BaseStart, KitVersionCompatibility) {
  struct Case {
    const char* text;
    int result;
  } cases[] = {{"22.50.095", 1}, {"22.50", 1}, {"22.49.999", 1}, {"21.99", 1}, {"22.51", 0},
               {"23.00.001", 0}, {"x.y", 0},   {"", 0},          {"22", 0}};
  for (const Case& c : cases) EXPECT_EQ(qnBaseInitAppBuild(c.text), c.result) << c.text;
  EXPECT_EQ(qnBaseInitAppBuild(nullptr), 0);
}

TEST(BaseStart, DesignInitOnceCreatesTheSession) {
  qnDesignInit(5, 520);
  qnDesignInit(7, 7);  // later calls change nothing
  EXPECT_TRUE(qnDesignIsInitialised());
  int a = 0, b = 0;
  qnDesignGetInitArgs(a, b);
  EXPECT_EQ(a, 5);
  EXPECT_EQ(b, 520);
  ASSERT_TRUE(qnSession::exists());
  EXPECT_EQ(qnSession::get()->getType(), 1u);
  EXPECT_GT(qnSession::get()->calcVMSize(), 0u);
}

TEST(BaseStart, BuildRecordsRegisterInOrderAndLeaveOnDestruction) {
  qnUInt4 before = qnBuildInfo::numPackages;
  {
    qnBuildInfo a("pkgA", "1.0", "text A", 12345, 22, 50);
    qnBuildInfo b("pkgB", "2.0", "text B", 12345, 22, 50);
    ASSERT_EQ(qnBuildInfo::numPackages, before + 2);
    EXPECT_EQ(qnBuildInfo::packages[before], &a);
    EXPECT_EQ(qnBuildInfo::packages[before + 1], &b);
    ASSERT_EQ(qnBuildInfo::find("pkgB"), &b);
    EXPECT_STREQ(b.getVersion(), "2.0");
    EXPECT_STREQ(b.getBuildText(), "text B");
    EXPECT_EQ(b.getMinorRelease(), 50u);
  }
  EXPECT_EQ(qnBuildInfo::numPackages, before);
  EXPECT_EQ(qnBuildInfo::find("pkgA"), nullptr);
}

TEST(BaseStart, TimerHostNameAndSleep) {
  qnTimer t;
  qnSleep(0);
  double e = t.getElapsed();
  EXPECT_GE(e, 0.0);
  EXPECT_LT(e, 5.0);
  qnString host;
  qnSocket::getHostName(host);
  EXPECT_FALSE(host.isEmpty());
}
