// Names, name spaces and storage names.
#include <gtest/gtest.h>

#include <string>

#include "qnBase.h"

using namespace Quillon_4;

namespace {

std::string text(const qnName& n, const qnNameSpace& ns) {
  qnString s;
  n.get(ns, s);
  return static_cast<const char*>(s);
}

// Returns 0 when f throws nothing. The name space is passed by reference, so what one call sets is
// still in force at the next.
qnUInt4 errorOf(void (*f)(qnLefNS&), qnLefNS& ns) {
  try {
    f(ns);
  } catch (const qnError& e) {
    return e.getMsgId();
  }
  return 0;
}

}  // namespace

TEST(Names, ParseAndWriteTable) {
  qnDefNS def;
  qnDefNS pipe;
  pipe.setDivider('|');
  qnLefNS angle;
  angle.setOpenBusChar('<');
  angle.setCloseBusChar('>');
  qnNativeNS native;
  struct Case {
    const qnNameSpace* ns;
    const char* text;
    qnNameTypeEnum type;
    qnUInt4 members;
    qnUInt4 index;       // of the last member when it is a bit
    const char* native;  // written in the native space
    const char* other;   // written in the DEF space with divider '|'
  } cases[] = {
      {&def, "a", qncScalarNameType, 1, 0, "a", "a"},
      {&def, "a/b", qncScalarNameType, 2, 0, "a/b", "a|b"},
      {&def, "top/u1/n[3]", qncVectorBitNameType, 3, 3, "top/u1/n[3]", "top|u1|n[3]"},
      {&def, "a\\/b", qncScalarNameType, 1, 0, "a\\/b", "a/b"},
      {&def, "bus[7:0]", qncVectorNameType, 1, 0, "bus[7:0]", "bus[7:0]"},
      {&def, "bus[0:6:2]", qncVectorNameType, 1, 0, "bus[0:6:2]", "bus[0:6:2]"},
      {&def, "mem[3][4]", qncVectorBitNameType, 1, 4, "mem[3][4]", "mem[3][4]"},
      {&def, "x\\[2\\]", qncScalarNameType, 1, 0, "x\\[2\\]", "x\\[2\\]"},
      {&def, "a[b]", qncScalarNameType, 1, 0, "a[b]", "a[b]"},
      {&def, "a,b[1]", qncBundleNameType, 2, 0, "a,b[1]", "a,b[1]"},
      {&def, "c[2]/z", qncScalarNameType, 2, 0, "c[2]/z", "c[2]|z"},
      {&def, "a[1],b", qncBundleNameType, 2, 0, "a[1],b", "a[1],b"},
      {&def, "p|q", qncScalarNameType, 1, 0, "p|q", "p\\|q"},
      {&angle, "d<5>", qncVectorBitNameType, 1, 5, "d[5]", "d[5]"},
      {&angle, "d[5]", qncScalarNameType, 1, 0, "d\\[5\\]", "d\\[5\\]"},
      {&native, "lib/cell", qncScalarNameType, 2, 0, "lib/cell", "lib|cell"},
  };
  // Each text is read in its own space and written in three. With '|' as divider the slash of the
  // single component a\/b needs no escape and comes out as a/b, while p|q gains one and becomes
  // p\|q.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    qnName n(*c.ns, c.text);
    EXPECT_EQ(n.getType(), c.type);
    EXPECT_EQ(n.getNumMembers(), c.members);
    EXPECT_EQ(text(n, *c.ns), c.text);  // identity in its own space
    EXPECT_EQ(text(n, native), c.native);
    EXPECT_EQ(text(n, pipe), c.other);
    // Constructing a qnVectorBitName from a name that is not a bit throws, so the index is read
    // only for bit rows.
    if (c.type == qncVectorBitNameType) {
      EXPECT_EQ(qnVectorBitName(n).getIndex(), c.index);
    }
    qnName back(pipe, c.other);  // what is written reads back as the same name
    EXPECT_EQ(back, n);
  }
  // A bit before a divider or a comma stays a bit.
  for (const char* text : {"c[2]/z", "c[2],z"}) {
    qnSimpleName first;
    // The table gives c[2]/z as a scalar name as a whole, so the type of its first component can
    // only be seen by taking it out with getMember.
    qnName(def, text).getMember(0, first);
    EXPECT_EQ(first.getType(), qncVectorBitNameType) << text;
  }
}

TEST(Names, IllegalTextsThrow104AndLeaveTheNameAlone) {
  qnDefNS def;
  // The empty text is itself a case, so the list ends with a null pointer and the loop tests the
  // pointer, not the characters.
  const char* bad[] = {"", "a//b", "/a", "a/", "a[3", "a]", "x\\", "a\tb", "[3]", "a,", ",a", nullptr};
  for (const char** t = bad; *t; ++t) {
    SCOPED_TRACE(*t);
    // A known value is put in first, so that a failed init which had cleared or half filled the
    // name would show in the last check.
    qnName n(def, "keep");
    try {
      n.init(def, *t);
      ADD_FAILURE() << "accepted";
    } catch (const qnError& e) {
      EXPECT_EQ(e.getMsgId(), 104u);
      EXPECT_EQ(std::string(e.getMsg()), std::string("'") + *t + "' is not a legal name in the def name space.");
    }
    EXPECT_EQ(text(n, def), "keep");
  }
  // Each class refuses a kind of name it cannot hold: in turn a bundle, a name without an index, a
  // bit, and a text without a comma.
  EXPECT_THROW(qnSimpleName(def, "a,b"), qnError);
  EXPECT_THROW(qnVectorBitName(def, "a"), qnError);
  EXPECT_THROW(qnScalarName(qnName(def, "a[1]")), qnError);
  EXPECT_THROW(qnBundleName(def, "a"), qnError);
}

TEST(Names, ClassesAndMembers) {
  qnNativeNS ns;
  qnScalarName lib(ns, "cell[1]");  // bus characters are plain in scalar names
  EXPECT_EQ(lib.getType(), qncScalarNameType);
  EXPECT_EQ(text(lib, ns), "cell[1]");
  qnVectorBitName bit(ns, "top/a[12]");
  qnScalarName base;
  // The base keeps the path and loses only the index, so base top/a with index 12 rebuilds an
  // equal name.
  bit.getBaseName(base);
  EXPECT_EQ(text(base, ns), "top/a");
  EXPECT_EQ(bit.getIndex(), 12u);
  EXPECT_EQ(qnVectorBitName(base, 12), bit);
  EXPECT_NE(qnName(ns, "a[1]"), qnName(ns, "a[2]"));
  EXPECT_NE(qnName(ns, "A"), qnName(ns, "a"));
  qnSimpleName member;
  // Members count from 0, so 1 is the last component of top/a[12]; in the bundle below the split
  // is at the comma and y/z stays one member.
  bit.getMember(1, member);
  EXPECT_EQ(text(member, ns), "a[12]");
  qnBundleName bundle(ns, "x,y/z");
  bundle.getMember(1, member);
  EXPECT_EQ(text(member, ns), "y/z");
  qnVectorName vec(ns, "b[3:0]");
  EXPECT_EQ(vec.getStart(), 3u);
  EXPECT_EQ(vec.getStop(), 0u);
  EXPECT_TRUE(qnName().isEmpty());
  EXPECT_EQ(qnName().getType(), qncEmptyNameType);
  EXPECT_STREQ(qnUnixNS().getName(), "unix");
  EXPECT_STREQ(qnLefNS().getName(), "lef");
}

TEST(NameSpaces, RefusalsKeepTheCharactersAlreadySet) {
  qnLefNS ns;
  EXPECT_EQ(ns.getDivider(), '/');
  EXPECT_EQ(ns.getOpenBusChar(), '[');
  EXPECT_EQ(ns.getCloseBusChar(), ']');
  // The order of these calls matters, since each meets the characters left by the ones before. A
  // clash with the divider gives 51 and a clash with the other bus character 250; setDivider gives
  // 51 for either bus character.
  EXPECT_EQ(errorOf([](qnLefNS& n) { n.setOpenBusChar('/'); }, ns), 51u);
  EXPECT_EQ(errorOf([](qnLefNS& n) { n.setOpenBusChar(']'); }, ns), 250u);
  EXPECT_EQ(errorOf([](qnLefNS& n) { n.setOpenBusChar('<'); }, ns), 0u);
  EXPECT_EQ(errorOf([](qnLefNS& n) { n.setCloseBusChar('<'); }, ns), 250u);  // the open one just set
  EXPECT_EQ(errorOf([](qnLefNS& n) { n.setCloseBusChar('/'); }, ns), 51u);
  EXPECT_EQ(ns.getOpenBusChar(), '<');  // set before the refusal, stays
  EXPECT_EQ(ns.getCloseBusChar(), ']');
  EXPECT_EQ(errorOf([](qnLefNS& n) { n.setDivider(']'); }, ns), 51u);
  EXPECT_EQ(errorOf([](qnLefNS& n) { n.setDivider('<'); }, ns), 51u);
  EXPECT_EQ(errorOf([](qnLefNS& n) { n.setDivider('.'); }, ns), 0u);
  EXPECT_EQ(ns.getDivider(), '.');
  try {
    ns.setOpenBusChar(']');
    ADD_FAILURE() << "accepted";
  } catch (const qnError& e) {
    EXPECT_EQ(e.getMsg(), "The character ']' is already the other bus-bit character.");
  }
  ns = qnLefNS();  // a fresh space resets every character at once
  EXPECT_EQ(ns.getDivider(), '/');
  EXPECT_EQ(ns.getOpenBusChar(), '[');
  EXPECT_EQ(ns.getCloseBusChar(), ']');
  qnDefNS def;  // each object has its own characters
  EXPECT_EQ(def.getDivider(), '/');
  // Setting the divider through the base reference changes def itself, and the name reported is
  // still that of the derived class.
  qnLefNS& asLef = def;
  asLef.setDivider('|');
  EXPECT_EQ(def.getDivider(), '|');
  EXPECT_STREQ(asLef.getName(), "def");
}

TEST(StorageNames, NeverPathLikeAndDecodeBack) {
  qnNativeNS ns;
  const char* names[] = {"lib", ".", "..", "a.b", "tech.db", "x/y", "a%b", "sp ace", "a\\/b", "UPPER_low-9", nullptr};
  for (const char** n = names; *n; ++n) {
    SCOPED_TRACE(*n);
    qnScalarName name(ns, *n);
    qnString storage;
    qnGetStorageName(name, storage);
    std::string s = static_cast<const char*>(storage);
    EXPECT_EQ(s.find('/'), std::string::npos);
    EXPECT_EQ(s.find('.'), std::string::npos);
    EXPECT_NE(s, ".");
    EXPECT_NE(s, "..");
    qnScalarName back;
    // An assertion stops the test here, because back holds nothing worth comparing if decoding
    // fails.
    ASSERT_TRUE(qnDecodeStorageName(storage, back));
    EXPECT_EQ(back, name);
  }
  qnString storage;
  qnGetStorageName(qnScalarName(ns, "a.b"), storage);
  // The dot is replaced by a percent sign and its ASCII code in hex, 2E.
  EXPECT_EQ(storage, "a%2Eb");
  EXPECT_THROW(qnGetStorageName(qnScalarName(), storage), qnDMError);
  qnScalarName out;
  // Decoding reports failure by returning false, without a throw: here for a bare dot, an escape
  // cut short after one digit and an empty text.
  EXPECT_FALSE(qnDecodeStorageName("a.b", out));
  EXPECT_FALSE(qnDecodeStorageName("%2", out));
  EXPECT_FALSE(qnDecodeStorageName("", out));
}
