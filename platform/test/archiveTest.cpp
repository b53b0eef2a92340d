// The database file format: round trips, damage detection, version checks,
// field tables and atomic replacement.

#include "qnBase/qnArchive.h"
#include "qnBase/qnException.h"
#include "qnBase/qnObject.h"
#include "qnBase/qnProp.h"
#include "qnBase/qnString.h"

#include <gtest/gtest.h>

#include "qnTestSupport.hpp"

#include <array>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace Quillon_4;

namespace {

// A small class family standing in for database objects.
struct Node {
  // Makes the family polymorphic, so that the real class behind a Node pointer can be told at run
  // time.
  virtual ~Node() = default;
  std::int8_t i8 = 0;
  std::int16_t i16 = 0;
  std::int32_t i32 = 0;
  std::int64_t i64 = 0;
  std::uint16_t u16 = 0;
  std::uint64_t u64 = 0;
  float f = 0;
  double d = 0;
  bool flag = false;
  qnString text;
  // Unlike the text, this may hold zero bytes.
  std::string blob;
};
struct Leaf : Node {
  Node* next = nullptr;
  std::uint32_t extra = 7;  // added by a later format version
};
// Has exactly the fields of Node but is no Leaf, which makes it the wrong target for Holder::leaf.
struct Other : Node {};
struct Holder : Node {
  Leaf* leaf = nullptr;
};

// The order of the table is the order in the file: the tests below that write values by hand
// depend on it.
constexpr qnFieldDesc nodeFields[] = {
    qnField<&Node::i8>("i8"),     qnField<&Node::i16>("i16"),   qnField<&Node::i32>("i32"),
    qnField<&Node::i64>("i64"),   qnField<&Node::u16>("u16"),   qnField<&Node::u64>("u64"),
    qnField<&Node::f>("f"),       qnField<&Node::d>("d"),       qnField<&Node::flag>("flag"),
    qnField<&Node::text>("text"), qnField<&Node::blob>("blob"),
};
// Node is the type in which Refs keeps its pointers. They pass through void*, so both sides must
// agree on it.
constexpr qnFieldDesc leafFields[] = {qnRefField<&Leaf::next, Node>("next")};
// The 2 is the format version that brought the field in. Files of an earlier version have no bytes
// for it.
constexpr qnFieldDesc leafFieldsLater[] = {qnRefField<&Leaf::next, Node>("next"), qnField<&Leaf::extra>("extra", 2)};

const qnObjectDesc nodeDesc{1, nullptr, nullptr, nodeFields, std::size(nodeFields)};
// The number is the record type that writeSample() passes to beginRecord(). The second member
// links to the table of the base class, whose fields come before the class's own.
const qnObjectDesc leafDesc{2, &nodeDesc, nullptr, leafFields, std::size(leafFields)};
constexpr qnFieldDesc holderFields[] = {qnRefField<&Holder::leaf, Node>("leaf")};
const qnObjectDesc holderDesc{3, &nodeDesc, nullptr, holderFields, std::size(holderFields)};
// Same record type as leafDesc, so it can read records written with the older table.
const qnObjectDesc leafDescLater{2, &nodeDesc, nullptr, leafFieldsLater, std::size(leafFieldsLater)};

// Ids are 1-based positions in a vector of objects.
struct Refs : qnArchiveRefs {
  std::vector<Node*> objects;
  // An object that is not listed gives 0, which cannot be confused with a position because those
  // start at 1.
  std::uint32_t idOf(const void* o) const override {
    for (std::size_t i = 0; i < objects.size(); ++i) {
      if (objects[i] == o) return static_cast<std::uint32_t>(i + 1);
    }
    return 0;
  }
  // The lower bound matters as much as the upper one: for id 0 the subtraction would wrap around.
  void* find(std::uint32_t id) const override { return id >= 1 && id <= objects.size() ? objects[id - 1] : nullptr; }
};

// Builds the image that most tests start from: negative numbers in each signed width, the largest
// unsigned ones, text with quotes and a backslash, and a reference from the first record to the
// second. The level goes to finish(), where 0 means uncompressed.
std::vector<unsigned char> writeSample(int level) {
  Leaf a, b;
  a.i8 = -5;
  a.i16 = -300;
  a.i32 = -70000;
  a.i64 = -(1LL << 40);
  a.u16 = 65535;
  a.u64 = ~0ULL;
  a.f = 1.5f;
  a.d = -2.25;
  a.flag = true;
  a.text = "a \"b\"\\c";
  // The length is given because the string starts with a zero byte; without it the blob would be
  // empty.
  a.blob = std::string("\0\1\2", 3);
  a.next = &b;
  b.text = "second";
  Refs refs;
  // The list must be complete before writing starts: the first record refers to b, whose id is
  // asked for before b's own record is written.
  refs.objects = {&a, &b};
  qnArchiveWriter w;
  for (Leaf* o : {&a, &b}) {
    w.beginRecord(2, refs.idOf(o));
    qnArchiveWriteFields(w, leafDesc, o, refs);
    w.endRecord();
  }
  // The kind given here has to be named again by whoever opens the image, as readAll() does.
  return w.finish(255, level);
}

// Returns the message id of an exception of class E, or 0 if nothing was thrown. An exception of
// another class passes through and fails the test, so the class is checked along with the id.
template <class E>
std::uint32_t idOfThrow(const std::function<void()>& f) {
  try {
    f();
  } catch (const E& e) {
    return e.getMsgId();
  }
  return 0;
}

// Works in two passes. The first makes an empty object for each record, the second fills them, so
// a reference to a later record already finds its target.
void readAll(const std::vector<unsigned char>& image, std::vector<std::unique_ptr<Leaf>>& out,
             const qnObjectDesc& desc = leafDesc) {
  qnArchiveReader r("x/data.dm", image, 255);
  Refs refs;
  for (std::size_t i = 0; i < r.getRecords().size(); ++i) {
    out.push_back(std::make_unique<Leaf>());
    refs.objects.push_back(out.back().get());
  }
  for (std::size_t i = 0; i < r.getRecords().size(); ++i) {
    qnArchiveCursor c = r.cursor(r.getRecords()[i]);
    qnArchiveReadFields(c, desc, out[i].get(), refs, r.getVersion());
    // A record must be used up exactly; leftover bytes mean that table and data disagree.
    c.expectEnd();
  }
}

// Reads the image and throws the objects away. The result is 0 when it loads, otherwise the
// message id of either of the two exception classes that reading may raise here.
std::uint32_t damageId(const std::vector<unsigned char>& image) {
  try {
    std::vector<std::unique_ptr<Leaf>> objects;
    readAll(image, objects);
  } catch (const qnCompatibilityError& e) {
    return e.getMsgId();
  } catch (const qnDMError& e) {
    return e.getMsgId();
  }
  return 0;
}

}  // namespace

TEST(Archive, RoundTripKeepsEveryFieldAndOrder) {
  // Once uncompressed and once compressed: the content must not depend on the level.
  for (int level : {0, 6}) {
    std::vector<std::unique_ptr<Leaf>> objects;
    readAll(writeSample(level), objects);
    ASSERT_EQ(objects.size(), 2u) << level;
    const Leaf& a = *objects[0];
    EXPECT_EQ(a.i8, -5);
    EXPECT_EQ(a.i16, -300);
    EXPECT_EQ(a.i32, -70000);
    EXPECT_EQ(a.i64, -(1LL << 40));
    EXPECT_EQ(a.u16, 65535);
    EXPECT_EQ(a.u64, ~0ULL);
    // Exact comparison is fine, as 1.5 and -2.25 have exact binary forms.
    EXPECT_EQ(a.f, 1.5f);
    EXPECT_EQ(a.d, -2.25);
    EXPECT_TRUE(a.flag);
    EXPECT_STREQ(a.text, "a \"b\"\\c");
    EXPECT_EQ(a.blob, std::string("\0\1\2", 3));
    // Identity counts here: the reference must lead to the newly read object, not to an equal one.
    EXPECT_EQ(a.next, objects[1].get());
    EXPECT_STREQ(objects[1]->text, "second");
    EXPECT_EQ(objects[1]->next, nullptr);
  }
}

TEST(Archive, EmptyBodiesReadBack) {
  for (int level : {0, 1}) {
    qnArchiveWriter w;
    // No record is written at all, so the body has length zero, which the compressed form has to
    // cope with too.
    qnArchiveReader r("e.dm", w.finish(252, level), 252);
    EXPECT_EQ(r.getCount(), 0u);
    EXPECT_EQ(r.isCompressed(), level > 0);
  }
}

TEST(Archive, CompressionShrinksRepetitiveBodies) {
  qnArchiveWriter w;
  w.beginRecord(1, 1);
  w.putString(std::string(10000, 'x'));
  w.endRecord();
  // finish() is called twice on one writer, so it must leave the collected records in place.
  EXPECT_LT(w.finish(252, 9).size(), w.finish(252, 0).size() / 10);

  // A body far larger than its compressed form reads back whole.
  const std::string big = std::string(1 << 20, 'y') + "end";
  qnArchiveWriter wb;
  wb.beginRecord(1, 1);
  wb.putString(big);
  wb.endRecord();
  qnArchiveReader r("big.dm", wb.finish(252, 9), 252);
  ASSERT_EQ(r.getCount(), 1u);
  qnArchiveCursor c = r.cursor(r.getRecords()[0]);
  EXPECT_EQ(c.getString(), big);
}

TEST(Archive, EveryFlippedByteOrTruncationIsDamage) {
  for (int level : {0, 6}) {
    const std::vector<unsigned char> good = writeSample(level);
    for (std::size_t i = 0; i < good.size(); ++i) {
      std::vector<unsigned char> bad = good;
      // Inverts a single bit, the smallest damage there is.
      bad[i] ^= 0x10;
      const std::uint32_t id = damageId(bad);
      // The version field may turn into a newer version.
      if (i == 4 || i == 5) {
        EXPECT_TRUE(id == qncFileDamaged || id == qncFormatTooNew) << i;
      } else if (id == 0 && level > 0) {
        // Only an unused padding bit of the compressed stream may change
        // without effect, and then the content must be intact.
        std::vector<std::unique_ptr<Leaf>> objects;
        readAll(bad, objects);
        ASSERT_EQ(objects.size(), 2u);
        EXPECT_STREQ(objects[0]->text, "a \"b\"\\c") << i;
        EXPECT_STREQ(objects[1]->text, "second") << i;
      } else {
        EXPECT_EQ(id, qncFileDamaged) << "level " << level << " byte " << i;
      }
    }
    // Starts with the empty file and stops one byte short of the whole one.
    for (std::size_t n = 0; n < good.size(); ++n) {
      std::vector<unsigned char> cut(good.begin(), good.begin() + n);
      EXPECT_EQ(damageId(cut), qncFileDamaged) << "level " << level << " length " << n;
    }
  }
}

TEST(Archive, NewerVersionAndWrongKindAreRefused) {
  std::vector<unsigned char> image = writeSample(0);
  // The version is stored from byte 4, low byte first, so this makes it 2. The checksum is not
  // adjusted, yet the answer must be that the format is too new: the version is judged before
  // damage is reported.
  image[4] = 2;
  EXPECT_EQ(damageId(image), qncFormatTooNew);
  try {
    qnArchiveReader("f.db", image, 255);
    FAIL();
  } catch (const qnCompatibilityError& e) {
    // The message has to name the version found in the file.
    EXPECT_NE(std::string(e.getMsg()).find("format version 2"), std::string::npos) << e.getMsg();
  }
  // The sample was finished as kind 255 and is opened as kind 4.
  EXPECT_EQ(idOfThrow<qnDMError>([] { qnArchiveReader("f.db", writeSample(0), 4); }), qncFileDamaged);
}

TEST(Archive, StructuralChecksBehindAValidChecksum) {
  // Files that pass the checksum but break the framing rules.
  auto build = [](auto&& fill) {
    qnArchiveWriter w;
    fill(w);
    // finish() computes the checksum over whatever was filled in, so only the framing rules can
    // reject these images.
    return w.finish(252, 0);
  };
  const std::vector<unsigned char> cases[] = {
      build([](qnArchiveWriter& w) {
        // Id 0 stands for no object in a reference, so no record may carry it.
        w.beginRecord(1, 0);
        w.endRecord();
      }),                             // id 0
      build([](qnArchiveWriter& w) {  // id twice
        w.beginRecord(1, 3);
        w.endRecord();
        w.beginRecord(1, 3);
        w.endRecord();
      }),
  };
  for (const auto& image : cases) {
    // The constructor alone must refuse the image, before any record is opened.
    EXPECT_EQ(idOfThrow<qnDMError>([&] { qnArchiveReader("f", image, 252); }), qncFileDamaged);
  }
  // A reference to an object that does not exist, and a truncated payload.
  Leaf a;
  Refs refs;
  qnArchiveWriter w;
  w.beginRecord(2, 1);
  // Writes only the Node part of a Leaf record. The reference that leafDesc expects next is then
  // put in by hand.
  qnArchiveWriteFields(w, nodeDesc, &a, refs);
  // Only id 1 will be known to the refs when this is read.
  w.putU32(9);
  w.endRecord();
  w.beginRecord(2, 2);
  // One byte is enough for the first field, i8; the next field, i16, runs past the end of the
  // record.
  w.putU8(1);
  w.endRecord();
  // Both records are well framed, so opening succeeds. The faults show only when the fields are
  // read.
  qnArchiveReader r("f", w.finish(255, 0), 255);
  refs.objects = {&a};
  qnArchiveCursor c1 = r.cursor(r.getRecords()[0]);
  EXPECT_EQ(idOfThrow<qnDMError>([&] { qnArchiveReadFields(c1, leafDesc, &a, refs, 1); }), qncFileDamaged);
  qnArchiveCursor c2 = r.cursor(r.getRecords()[1]);
  EXPECT_EQ(idOfThrow<qnDMError>([&] { qnArchiveReadFields(c2, leafDesc, &a, refs, 1); }), qncFileDamaged);
}

TEST(Archive, ReferenceMustNameAnObjectOfItsClass) {
  Leaf leaf;
  Other other;
  Holder back;
  Refs refs;
  refs.objects = {&leaf, &other};
  // Both ids lead to an existing object, 1 to a Leaf and 2 to an Other. Nothing but the check of
  // the class can tell them apart.
  for (std::uint32_t target : {1u, 2u}) {
    qnArchiveWriter w;
    w.beginRecord(3, 3);
    qnArchiveWriteFields(w, nodeDesc, &back, refs);
    // Stands for the one field that Holder adds after those of Node.
    w.putU32(target);
    w.endRecord();
    qnArchiveReader r("f", w.finish(255, 0), 255);
    qnArchiveCursor c = r.cursor(r.getRecords()[0]);
    if (target == 1) {
      qnArchiveReadFields(c, holderDesc, &back, refs, 1);
      EXPECT_EQ(back.leaf, &leaf);
    } else {
      EXPECT_EQ(idOfThrow<qnDMError>([&] { qnArchiveReadFields(c, holderDesc, &back, refs, 1); }), qncFileDamaged);
    }
  }
}

TEST(Archive, FieldOfALaterVersionKeepsItsDefault) {
  std::vector<std::unique_ptr<Leaf>> objects;
  // The file was written before the field existed. Were the reader to look for it anyway, it would
  // take bytes that belong to nothing and run past the record's end.
  readAll(writeSample(0), objects, leafDescLater);
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[0]->extra, 7u);
  EXPECT_STREQ(objects[0]->text, "a \"b\"\\c");
}

class AtomicWrite : public ::testing::Test {
 protected:
  // The three members are initialized in the order of declaration, and each uses the one before
  // it, so they must not be rearranged.
  qnTest::TempDir tmp{"qnAtomic"};
  std::string dir = tmp.path();
  std::string file = dir + "/f.db";

  // Reads with the standard library rather than with the functions under test.
  std::string read() const {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
};

TEST_F(AtomicWrite, ReplacesContentAndKeepsMode) {
  qnAtomicWriteFile(file.c_str(), "old", 3);
  // The second write puts a new file in place of the old one, so the mode has to be carried over
  // on purpose.
  chmod(file.c_str(), 0640);
  qnAtomicWriteFile(file.c_str(), "new content", 11);
  EXPECT_EQ(read(), "new content");
  struct stat st;
  ASSERT_EQ(stat(file.c_str(), &st), 0);
  // The mask drops the bits for the file type, which st_mode also contains.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(qnReadWholeFile(file.c_str()).size(), 11u);
}

// Files written from the writer's buffer load back; large ones are read in
// place and a changed byte is damage all the same.
TEST_F(AtomicWrite, WrittenFilesLoadBackWholeAndChecked) {
  struct Case {
    std::size_t textBytes;
    int level;
  };
  // Each size is tried with and without compression; 3 << 20 is 3 MiB.
  for (const Case& c : {Case{100, 0}, Case{100, 6}, Case{3 << 20, 0}, Case{3 << 20, 6}}) {
    std::string text(c.textBytes, 'x');
    // Every seventh byte becomes a letter from 'a' to 'w', so the text is not one single run.
    for (std::size_t i = 0; i < text.size(); i += 7) text[i] = char('a' + i % 23);
    qnArchiveWriter w;
    w.beginRecord(1, 1);
    w.putString(text);
    w.endRecord();
    w.writeFile(file.c_str(), 252, c.level);
    // The file written directly must equal, byte for byte, the image that finish() builds in
    // memory.
    EXPECT_EQ(read(), [&] {
      const std::vector<unsigned char> image = w.finish(252, c.level);
      return std::string(image.begin(), image.end());
    }()) << c.textBytes;
    {
      // The inner block ends the reader's life before the same file is replaced below, as a large
      // file may be read in place.
      const qnArchiveReader r = qnArchiveReader::load(file.c_str(), 252);
      ASSERT_EQ(r.getCount(), 1u);
      qnArchiveCursor cursor = r.cursor(r.getRecords()[0]);
      EXPECT_EQ(cursor.getString(), text) << c.textBytes;
    }
    std::string bytes = read();
    // The middle of the file lies well inside the text, away from header and framing.
    bytes[bytes.size() / 2] ^= 0x10;
    qnAtomicWriteFile(file.c_str(), bytes.data(), bytes.size());
    EXPECT_EQ(idOfThrow<qnDMError>([&] { qnArchiveReader::load(file.c_str(), 252); }), qncFileDamaged)
        << c.textBytes << " " << c.level;
  }
}

TEST_F(AtomicWrite, FailureLeavesTheOldFileByteIdentical) {
  qnAtomicWriteFile(file.c_str(), "old", 3);
  // A read-only directory, then a read-only file.
  chmod(dir.c_str(), 0500);
  // Without write permission on the directory no temporary file can be created there.
  EXPECT_EQ(idOfThrow<qnOSError>([&] { qnAtomicWriteFile(file.c_str(), "x", 1); }), qncFileWriteFailed);
  // Must be restored, or the next attempt would fail because of the directory and not because of
  // the file.
  chmod(dir.c_str(), 0700);
  EXPECT_EQ(read(), "old");
  chmod(file.c_str(), 0400);
  // Renaming over a file needs permission on the directory only, so a read-only target has to be
  // refused by a check of its own.
  EXPECT_EQ(idOfThrow<qnOSError>([&] { qnAtomicWriteFile(file.c_str(), "x", 1); }), qncFileWriteFailed);
  EXPECT_EQ(read(), "old");
  // No temporary file is left behind.
  const std::string temp = file + ".tmp." + std::to_string(getpid());
  EXPECT_NE(access(temp.c_str(), F_OK), 0);
  // Nor when the failure comes after the temporary file was written: a
  // file cannot be renamed over a directory.
  const std::string sub = dir + "/sub";
  ASSERT_EQ(mkdir(sub.c_str(), 0700), 0);
  // The file inside shows afterwards that the directory and its content were left alone.
  qnAtomicWriteFile((sub + "/keep").c_str(), "k", 1);
  EXPECT_EQ(idOfThrow<qnOSError>([&] { qnAtomicWriteFile(sub.c_str(), "x", 1); }), qncFileWriteFailed);
  EXPECT_NE(access((sub + ".tmp." + std::to_string(getpid())).c_str(), F_OK), 0);
  EXPECT_EQ(access((sub + "/keep").c_str(), F_OK), 0);
  EXPECT_EQ(idOfThrow<qnOSError>([&] { qnReadWholeFile((dir + "/missing").c_str()); }), qncFileReadFailed);
}

TEST_F(AtomicWrite, ALinkAtTheTemporaryNameIsNotWrittenThrough) {
  const std::string outside = dir + "/outside";
  qnAtomicWriteFile(outside.c_str(), "keep", 4);
  const std::string temp = file + ".tmp." + std::to_string(getpid());
  // The link sits at exactly the name the temporary file will get. Opening that name for writing
  // in the plain way would follow it and overwrite the outside file.
  ASSERT_EQ(symlink(outside.c_str(), temp.c_str()), 0);
  qnAtomicWriteFile(file.c_str(), "new", 3);
  EXPECT_EQ(read(), "new");
  std::ifstream in(outside, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep");
  struct stat st;
  // lstat looks at the entry itself; stat would follow a link and report the file behind it.
  ASSERT_EQ(lstat(file.c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
}

// --- whole databases ---------------------------------------------------------------

namespace {

struct TestDb : qnDatabase {
  TestDb() : qnDatabase(qncDesignType) {}
};

struct Thing : qnObject {
  explicit Thing(qnDatabase* db) : qnObject(qncRectType, db) {}
  std::int32_t width = 0;
  qnString label;
  Thing* partner = nullptr;
};

constexpr qnFieldDesc thingFields[] = {qnField<&Thing::width>("width"), qnField<&Thing::label>("label"),
                                       qnRefField<&Thing::partner, qnObject>("partner")};
// The function is what the reader calls to make an empty object for a record. It adopts the object
// under the id from the file instead of the next free one, so that references by id stay true.
const qnObjectDesc thingDesc{qncRectType, nullptr,
                             [](void* db, std::uint32_t id) -> void* {
                               auto* d = static_cast<qnDatabase*>(db);
                               return d->adoptWithId(std::make_unique<Thing>(d), id);
                             },
                             thingFields, std::size(thingFields)};

// For records without meaningful references: whatever a pointer field holds is written as id 0.
struct NoRefs : qnArchiveRefs {
  std::uint32_t idOf(const void*) const override { return 0; }
  void* find(std::uint32_t) const override { return nullptr; }
};

std::vector<unsigned char> saveDb(const qnDatabase& db) {
  qnArchiveWriter w;
  qnArchiveWriteDatabase(w, db);
  return w.finish(qncDesignType, 0);
}

}  // namespace

TEST(ArchiveDatabase, ObjectsKeepIdsReferencesAndProperties) {
  // Must come before reading, which finds the table by the record's type.
  qnRegisterObjectDesc(thingDesc);
  TestDb db;
  Thing* a = db.adopt(std::make_unique<Thing>(&db));
  Thing* gone = db.adopt(std::make_unique<Thing>(&db));
  Thing* b = db.adopt(std::make_unique<Thing>(&db));
  gone->destroy();  // leaves a gap in the ids
  a->width = 5;
  a->label = "first";
  a->partner = b;
  b->partner = a;  // a reference backwards and one forwards
  qnIntProp::create(a, "n", 7);
  qnStringProp::create(&db, "top", "db");

  TestDb back;
  qnArchiveReader r("d.db", saveDb(db), qncDesignType);
  qnArchiveReadDatabase(r, back, 0);
  // The ids are those of the original database: an object must come back under the same one.
  auto* a2 = static_cast<Thing*>(back.getObject(a->getId()));
  auto* b2 = static_cast<Thing*>(back.getObject(b->getId()));
  ASSERT_TRUE(a2 && b2);
  EXPECT_EQ(back.getObject(gone->getId()), nullptr);
  EXPECT_EQ(a2->width, 5);
  EXPECT_STREQ(a2->label, "first");
  // Each is compared with the object in the new database, so a pointer carried over from the old
  // one would fail.
  EXPECT_EQ(a2->partner, b2);
  EXPECT_EQ(b2->partner, a2);
  auto* n = static_cast<qnIntProp*>(qnProp::find(a2, "n"));
  ASSERT_TRUE(n);
  EXPECT_EQ(n->getValue(), 7);
  ASSERT_TRUE(qnProp::find(&back, "top"));
  // New objects continue above the largest id read.
  EXPECT_GT(back.adopt(std::make_unique<Thing>(&back))->getId(), b->getId());
}

TEST(ArchiveDatabase, ForeignReferencesAndUnknownClassesAreRefused) {
  qnRegisterObjectDesc(thingDesc);
  TestDb one, other;
  Thing* a = one.adopt(std::make_unique<Thing>(&one));
  // An id has meaning only within its own database. Written out, this one could point to an
  // unrelated object or to none.
  a->partner = other.adopt(std::make_unique<Thing>(&other));
  EXPECT_EQ(idOfThrow<qnError>([&] { saveDb(one); }), qncForeignDatabase);

  // A record of a class that has no table is a damaged file.
  qnArchiveWriter w;
  w.beginRecord(qncDonutType, 1);
  w.endRecord();
  TestDb back;
  qnArchiveReader r("d.db", w.finish(qncDesignType, 0), qncDesignType);
  EXPECT_EQ(idOfThrow<qnDMError>([&] { qnArchiveReadDatabase(r, back, 0); }), qncFileDamaged);

  // An id far beyond anything saved would make the arena huge.
  qnArchiveWriter far;
  far.beginRecord(qncRectType, 0x7FFFFFFF);
  // NoRefs is needed because a still points into the other database, which the normal refs refuse
  // to save. That way the size of the id is the only thing wrong with the record.
  qnArchiveWriteFields(far, thingDesc, a, NoRefs());
  far.endRecord();
  qnArchiveReader rf("d.db", far.finish(qncDesignType, 0), qncDesignType);
  EXPECT_EQ(idOfThrow<qnDMError>([&] { qnArchiveReadDatabase(rf, back, 0); }), qncFileDamaged);
  // Neither of the two refused files may leave objects behind.
  EXPECT_EQ(back.getNumObjects(), 0u);
}

namespace {

// Members of ordered lists: each names its owner by id and knows its place;
// the refs hand the places out and collect them back.
struct Member : qnObject {
  explicit Member(qnDatabase* db) : qnObject(qncDotType, db) {}
  std::uint32_t owner = 0;
  std::uint32_t place = 0;  // kept by the test in place of a real list
  std::uint32_t friendId = 0;
};

// Decides by object type whether an id may be used as owner or friend.
bool acceptsMember(std::uint16_t type) { return type == qncDotType; }

constexpr qnFieldDesc memberFields[] = {
    qnMembershipField<&Member::owner, &acceptsMember>("owner"), qnIdField<&Member::friendId, &acceptsMember>("friend"),
    // The place is kept by the object as a whole: a derived value stored in another form.
    qnObjectField(
        "place", [](qnArchiveWriter& out, const void* o) { out.putU32(static_cast<const Member*>(o)->place + 100); },
        [](qnArchiveCursor& in, void* o) { static_cast<Member*>(o)->place = in.getU32() - 100; })};
// The stored place is shifted by 100, so place 1 is written as 101. This proves that the functions
// of the object field are used in both directions.
const qnObjectDesc memberDesc{qncDotType, nullptr,
                              [](void* db, std::uint32_t id) -> void* {
                                auto* d = static_cast<qnDatabase*>(db);
                                return d->adoptWithId(std::make_unique<Member>(d), id);
                              },
                              memberFields, std::size(memberFields)};

struct ListRefs : qnArchiveDatabaseRefs {
  using qnArchiveDatabaseRefs::qnArchiveDatabaseRefs;
  // Asked while saving: supplies the position that is stored next to the owner's id. The void
  // pointer stems from a qnObject pointer and must go back through that type before the cast to
  // Member.
  std::uint32_t sequenceOf(const void* m, const qnFieldDesc&) const override {
    return static_cast<const Member*>(static_cast<const qnObject*>(m))->place;
  }
  // Called while loading, once for each member with an owner. It only records what it is told, so
  // the test can compare the calls.
  void joined(void* m, std::uint32_t owner, std::uint32_t seq, const qnFieldDesc& f) const override {
    EXPECT_STREQ(f.name, "owner");
    got.push_back({static_cast<qnObject*>(m)->getId(), owner, seq});
  }
  // Mutable because joined() is const in the interface.
  mutable std::vector<std::array<std::uint32_t, 3>> got;
};

}  // namespace

TEST(ArchiveDatabase, IdFieldsAndOrderedMembershipsComeBackChecked) {
  qnRegisterObjectDesc(memberDesc);
  TestDb db;
  Member* owner = db.adopt(std::make_unique<Member>(&db));
  Member* first = db.adopt(std::make_unique<Member>(&db));
  Member* second = db.adopt(std::make_unique<Member>(&db));
  // Joined in the other order than made.
  first->owner = second->owner = owner->getId();
  // The places run against the ids, so restoring the list in the order of the records would give a
  // wrong result.
  first->place = 1;
  second->place = 0;
  owner->friendId = second->getId();
  const ListRefs saving(db);
  qnArchiveWriter w;
  qnArchiveWriteDatabase(w, db, nullptr, &saving);
  const std::vector<unsigned char> image = w.finish(qncDesignType, 0);

  TestDb back;
  const ListRefs loading(back);
  qnArchiveReader r("d.db", image, qncDesignType);
  qnArchiveReadDatabase(r, back, 0, &loading);
  using Got = std::vector<std::array<std::uint32_t, 3>>;
  // One entry per member with its id, its owner's id and its place, in the order of the records.
  // The owner has no owner itself and therefore causes no call.
  EXPECT_EQ(loading.got, (Got{{first->getId(), owner->getId(), 1}, {second->getId(), owner->getId(), 0}}));
  EXPECT_EQ(static_cast<Member*>(back.getObject(owner->getId()))->friendId, second->getId());
  EXPECT_EQ(static_cast<Member*>(back.getObject(first->getId()))->place, 1u);

  // An id naming nothing, or an object of another class, is damage.
  for (const std::uint32_t bad : {std::uint32_t(77), std::uint32_t(0)}) {
    qnArchiveWriter d;
    d.beginRecord(qncRectType, 1);  // a thing: width, label, partner
    d.putI32(0);
    d.putU32(0);
    d.putU32(0);
    d.endRecord();
    d.beginRecord(qncDotType, 2);
    // 77 names nothing in the file. For 0 the id becomes 1, which exists but is a Thing, so
    // acceptsMember() has to turn it down.
    d.putU32(bad ? bad : 1);  // owner: nothing, or the rectangle
    d.putU32(0);
    d.putU32(0);
    // Place 0 in its stored form.
    d.putU32(100);
    d.endRecord();
    // Registering the same table again, as happens in each round, must do no harm.
    qnRegisterObjectDesc(thingDesc);
    TestDb broken;
    qnArchiveReader rd("d.db", d.finish(qncDesignType, 0), qncDesignType);
    EXPECT_EQ(idOfThrow<qnDMError>([&] { qnArchiveReadDatabase(rd, broken, 0); }), qncFileDamaged);
  }
}

namespace {

struct Shape {
  qnPoint origin;
  qnBox bbox;
  qnPointArray points;
  qnScalarName name;
  qnName path;
};
constexpr qnFieldDesc shapeFields[] = {qnField<&Shape::origin>("origin"), qnField<&Shape::bbox>("bbox"),
                                       qnField<&Shape::points>("points"), qnField<&Shape::name>("name"),
                                       qnField<&Shape::path>("path")};
// There is no function to make objects, so these records are read field by field into a Shape the
// caller provides.
const qnObjectDesc shapeDesc{19, nullptr, nullptr, shapeFields, std::size(shapeFields)};

}  // namespace

TEST(ArchiveCodecs, GeometryAndNamesRoundTrip) {
  Shape s;
  s.origin = qnPoint(-3, 4);
  s.bbox = qnBox(-10, -20, 30, 40);
  s.points.append(qnPoint(1, 2));
  // The smallest and the largest 32-bit coordinate. The smallest is written as a difference
  // because 2147483648 does not fit an int.
  s.points.append(qnPoint(-2147483647 - 1, 2147483647));
  // The backslash escapes the slash, which therefore belongs to the name and does not divide it.
  s.name = qnScalarName(qnNativeNS(), "a\\/b");
  s.path = qnName(qnNativeNS(), "top/mid/bus[3]");
  NoRefs refs;
  qnArchiveWriter w;
  w.beginRecord(19, 1);
  qnArchiveWriteFields(w, shapeDesc, &s, refs);
  w.endRecord();
  qnArchiveReader r("s.db", w.finish(4, 0), 4);
  Shape back;
  qnArchiveCursor c = r.cursor(r.getRecords()[0]);
  qnArchiveReadFields(c, shapeDesc, &back, refs, 1);
  c.expectEnd();
  EXPECT_EQ(back.origin.x(), -3);
  EXPECT_EQ(back.origin.y(), 4);
  EXPECT_EQ(back.bbox.left(), -10);
  EXPECT_EQ(back.bbox.upperRight().y(), 40);
  ASSERT_EQ(back.points.getNumElements(), 2u);
  EXPECT_EQ(back.points[1].x(), -2147483647 - 1);
  EXPECT_TRUE(back.name == s.name);
  EXPECT_TRUE(back.path == s.path);
  // top, mid and bus[3]: the unescaped slashes do divide the path.
  EXPECT_EQ(back.path.getNumMembers(), 3u);

  // A point count larger than the record is damage, not a huge allocation.
  qnArchiveWriter bad;
  bad.beginRecord(19, 1);
  // The first six zeros fill origin and bounding box, so the next number is read as the count of
  // points.
  bad.putI32(0);
  bad.putI32(0);
  for (int i = 0; i < 4; ++i) bad.putI32(0);
  // Over a billion points are announced and no byte follows. The count has to be held against the
  // rest of the record before memory is reserved.
  bad.putU32(0x40000000);
  bad.endRecord();
  qnArchiveReader rb("s.db", bad.finish(4, 0), 4);
  qnArchiveCursor cb = rb.cursor(rb.getRecords()[0]);
  EXPECT_EQ(idOfThrow<qnDMError>([&] { qnArchiveReadFields(cb, shapeDesc, &back, refs, 1); }), qncFileDamaged);
}
