// The plug-in base interfaces.
#include <gtest/gtest.h>

#include <cstring>

#include "qnCommon.h"

using namespace qnCommon;

TEST(Common, StringImpCountsReferencesAndQueriesInterfaces) {
  StringImp* s = new StringImp("hello");
  EXPECT_EQ(s->getRefCount(), 0u);
  EXPECT_EQ(s->addRef(), 1u);
  void* out = nullptr;
  ASSERT_TRUE(s->queryInterface(IID_IString, &out));
  EXPECT_EQ(out, static_cast<IString*>(s));
  EXPECT_EQ(s->getRefCount(), 2u);
  EXPECT_TRUE(s->queryInterface(IID_IBase, &out));
  EXPECT_FALSE(s->queryInterface(IID_IException, &out));
  EXPECT_EQ(out, nullptr);
  {
    SRef<IString> a(s), b(s), c(s);  // takes over the three references
    EXPECT_STREQ(a->getString(), "hello");
    SRef<IString> moved(std::move(a));
    EXPECT_EQ(a.get(), nullptr);
    EXPECT_EQ(moved.get(), s);
  }  // all released: the string deleted itself (the sanitizers would see a leak otherwise)
  EXPECT_STREQ(InstallDir::prefix, "lib");
  EXPECT_STREQ(InstallDir::suffix, ".so");
  EXPECT_TRUE(IID_IString != IID_IBase);
  EXPECT_EQ(sizeof(Guid), 16u);
}
