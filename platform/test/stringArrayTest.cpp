// Strings, arrays and the exception buffer.
#include <gtest/gtest.h>

#include <string>

#include "qnBase.h"

using namespace Quillon_4;

// Checks the string, array and exception classes of the base library, mostly at their edges: empty
// values, positions past the end, growth, arguments that lie in the object's own storage, and
// messages cut to a buffer size. No fixture is used and each test builds its own objects. The
// small exception subclass supplies its own format text and buffer size, and the test after it
// reads the result back.
TEST(String, IndexGivesLengthWhenAbsentAndSubstrGivesNpos) {
  // Eleven characters, with slashes at 5 and 9 and the x at 10.
  qnString s("~user/lib/x");
  struct Case {
    char c;
    qnUInt4 start, expected;
  } cases[] = {{'/', 0, 5}, {'/', 5, 5}, {'/', 6, 9}, {'/', 10, 11}, {'$', 0, 11}, {'~', 99, 11}};
  // The start position itself is searched: '/' from 5 gives 5, from 6 gives 9. From 10 none is
  // left, so the length 11 comes back, as it does for a start of 99.
  for (const Case& c : cases) EXPECT_EQ(s.index(c.c, c.start), c.expected) << c.c << " from " << c.start;
  EXPECT_EQ(s.substr("lib"), 6u);
  // "lib" begins at 6, so a search from 7 misses it; unlike index(), a miss gives npos and not the
  // length.
  EXPECT_EQ(s.substr("lib", 7), qnString::npos);
  EXPECT_EQ(s.substr("nope"), qnString::npos);
  EXPECT_EQ(s.substr("x", 10), 10u);
  EXPECT_EQ(qnString().substr("a"), qnString::npos);
}

TEST(String, ValueSemanticsAndComparisons) {
  qnString empty;
  EXPECT_STREQ(empty, "");
  EXPECT_TRUE(empty.isEmpty());
  const qnString& constEmpty = empty;
  EXPECT_EQ(constEmpty[0], '\0');  // the terminator, also without storage
  EXPECT_EQ(empty[0], '\0');
  EXPECT_EQ(qnString("ab")[2], '\0');
  qnString a("abc"), b = a;
  b += "def";
  b += 'g';
  EXPECT_EQ(a, "abc");
  EXPECT_EQ(b, "abcdefg");
  EXPECT_EQ(b.getLength(), 7u);
  // Seven characters and the terminator need at least 8.
  EXPECT_GE(b.getSize(), 8u);
  EXPECT_TRUE(qnString("ABC") < qnString("abc"));  // byte-wise, case-sensitive
  EXPECT_NE(qnString("abc"), qnString("ABC"));
  EXPECT_TRUE(qnString("ab") < qnString("abc"));
  EXPECT_EQ(a + "/" + qnString("x"), "abc/x");
  EXPECT_EQ(qnString("hello").substring(1, 3), "ell");
  // The second argument is a count and is cut at the end of the text; a start past the end gives
  // an empty string.
  EXPECT_EQ(qnString("hello").substring(3, 99), "lo");
  EXPECT_EQ(qnString("hello").substring(9, 1), "");
  EXPECT_EQ(qnString("MiXed 1").toUpper(), "MIXED 1");
  a = a;  // self-assignment keeps the text
  EXPECT_EQ(a, "abc");
  // The source lies inside the storage being assigned to, so it must be read before that storage
  // is overwritten or released.
  a = static_cast<const char*>(a) + 1;  // assignment from its own tail
  EXPECT_EQ(a, "bc");
  a += a;  // appending itself
  EXPECT_EQ(a, "bcbc");
}

TEST(String, FormatGrowsAsNeeded) {
  qnString s;
  s.format("%s-%d", "x", 42);
  EXPECT_EQ(s, "x-42");
  std::string big(5000, 'q');
  s.format("<%s>", big.c_str());
  EXPECT_EQ(s.getLength(), 5002u);
  EXPECT_EQ(s[0], '<');
  EXPECT_EQ(s[5001], '>');
  // The argument points into s itself, so the old text must survive until the new one is
  // formatted: 5002 characters plus "!" make 5003.
  s.format("%s%s", static_cast<const char*>(s), "!");  // own text as argument
  EXPECT_EQ(s.getLength(), 5003u);
  s.format("%.2f", 1.5);
  EXPECT_EQ(s, "1.50");
}

TEST(Array, AppendToFullArrayReportsCapacityCountPlusOne) {
  qnArray<int> a;
  EXPECT_EQ(a.getSize(), 0u);
  for (int i = 1; i <= 10; ++i) {
    a.append(i);
    EXPECT_EQ(a.getNumElements(), qnUInt4(i));
    EXPECT_EQ(a.getSize(), qnUInt4(i));
  }
  qnArray<int> b(3);
  // The capacity of 3 given at construction holds until the fourth append, which raises it to 4.
  b.append(1);
  EXPECT_EQ(b.getSize(), 3u);
  b.append(2);
  b.append(3);
  b.append(4);
  EXPECT_EQ(b.getSize(), 4u);
}

TEST(Array, RemoveInsertFindKeepOrder) {
  qnArray<qnString> a;
  for (const char* s : {"a", "b", "c", "d", "b"}) a.append(s);
  // Takes out only the first "b"; the last one moves from index 4 to 3.
  a.remove(1);
  ASSERT_EQ(a.getNumElements(), 4u);
  EXPECT_EQ(a[0], "a");
  EXPECT_EQ(a[1], "c");
  EXPECT_EQ(a[2], "d");
  EXPECT_EQ(a[3], "b");
  a.insert(0, "z");
  // There are five elements now, so index 5 equals the count and insert() acts as an append.
  a.insert(5, "end");
  EXPECT_EQ(a[0], "z");
  EXPECT_EQ(a[5], "end");
  EXPECT_TRUE(a.removeFirst("b"));
  EXPECT_FALSE(a.removeFirst("nope"));
  EXPECT_EQ(a.find("d"), 3u);
  EXPECT_FALSE(a.contains("b"));
  a.append(a[0]);  // an element of the array itself, across a reallocation
  EXPECT_EQ(a[a.getNumElements() - 1], "z");
  qnArray<qnString> copy(a);
  // Shrinking the original must leave the copy with its six elements.
  a.setNumElements(1);
  EXPECT_EQ(copy.getNumElements(), 6u);
  a.sort([](const qnString* x, const qnString* y) { return x->compare(*y); });
  copy.sort([](const qnString* x, const qnString* y) { return x->compare(*y); });
  EXPECT_EQ(copy[0], "a");
  EXPECT_EQ(copy[5], "z");
}

TEST(Array, CheckedAccessThrows103) {
  qnArray<int> a;
  a.append(7);
  EXPECT_EQ(a.get(0), 7);
  // Caught by hand so that the id and the text can be checked, not just the type.
  try {
    a.get(1);
    FAIL();
  } catch (const qnError& e) {
    EXPECT_EQ(e.getMsgId(), 103u);
    EXPECT_EQ(e.getMsg(), "Index 1 is out of range; the array has 1 elements.");
  }
  EXPECT_THROW(a.remove(3), qnError);
  EXPECT_THROW(a.insert(3, 1), qnError);
}

TEST(Exception, TextsFromTheTableAndTruncation) {
  qnError e(181, "/no/such/dir/x.out", 'w', "No such file or directory");
  EXPECT_EQ(e.getMsg(), "Unable to open the file /no/such/dir/x.out in mode 'w': No such file or directory.");
  EXPECT_EQ(qnDesignError(1004).getMsg(), "A scratch design cannot be saved.");
  EXPECT_EQ(qnError(77).getMsg(), "Platform error.");
  EXPECT_EQ(qnException(9999).getMsg(), "");
  qnString name("n1");
  EXPECT_EQ(qnError(104, name, "def").getMsg(), "'n1' is not a legal name in the def name space.");

  std::string longName(2000, 'n');
  qnError big(104, longName.c_str(), "lef");
  // The opening quote and 511 of the 2000 letters fill the 512 characters; the rest of the
  // sentence is lost.
  EXPECT_EQ(big.getMsg().getLength(), 512u);
  EXPECT_EQ(std::string(big.getMsg()), ("'" + longName).substr(0, 512));
  qnError copy = big;  // copies keep their own buffer
  EXPECT_EQ(copy.getMsg(), big.getMsg());
}

// A subclass with its own text and a smaller buffer, as the applications make.
class SmallException : public qnException {
 public:
  // The text is formatted in this body because getFormatString() is virtual: while the base
  // constructor runs, the override below is not yet in effect.
  SmallException(qnUInt4 id, ...) : qnException(id, 8) {
    va_list args;
    va_start(args, id);
    format(args);
    va_end(args);
  }
  const qnString& getFormatString() const override {
    static const qnString text("value %d and more text");
    return text;
  }
};

TEST(Exception, SubclassFormatsItsOwnTextIntoItsBuffer) {
  SmallException e(10, 12345);
  // The buffer size of 8 includes the terminator, so seven characters of "value 12345 and more
  // text" remain.
  EXPECT_EQ(e.getMsg(), "value 1");
  EXPECT_EQ(e.getMsgId(), 10u);
}

TEST(Exception, HierarchyCatchesByBase) {
  auto throwAs = [](int kind) {
    switch (kind) {
      case 0:
        throw qnDesignError(1002, "l", "c", "v");
      case 1:
        throw qnDMError(2001, "lib");
      case 2:
        throw qnTechError(3002, "lib");
      case 3:
        throw qnWaferError(4001);
      default:
        throw qnCompatibilityError(2008, "f", 2u, 1u);
    }
  };
  for (int k = 0; k < 5; ++k) EXPECT_THROW(throwAs(k), qnException);
  EXPECT_THROW(throwAs(0), qnDesignException);
  EXPECT_THROW(throwAs(1), qnDMException);
  EXPECT_THROW(throwAs(2), qnTechException);
  EXPECT_THROW(throwAs(3), qnWaferException);
  try {
    throwAs(4);
  } catch (const qnCompatibilityError& e) {
    EXPECT_EQ(e.getMsg(), "The file f has format version 2; this platform reads versions up to 1.");
  }
}
