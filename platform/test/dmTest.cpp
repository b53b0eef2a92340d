// Libraries on disk, cells, views, cell views and DM data: create, open,
// modes, reference counts, persistence across purge and process restart,
// damaged files, read-only directories and storage names.

#include "qnDM.h"

#include "qnBase/qnException.h"
#include "qnBase/qnFile.h"
#include "qnBase/qnProp.h"

#include <gtest/gtest.h>

#include "qnTestSupport.hpp"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace Quillon_4;

namespace {

qnScalarName nm(const char* text) { return qnScalarName(qnNativeNS(), text); }

// Reads in binary so the bytes compare exactly. A file that cannot be opened comes back as an
// empty string.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces the whole file. The stream is a temporary, so it is flushed and closed when the
// statement ends and the next line of a test can already read the file.
void writeFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Runs f and returns the message id of an exception of class E, or 0 if nothing was thrown. An
// exception of another class passes through and fails the test, so the class is checked along with
// the id.
template <class E>
qnUInt4 thrown(const std::function<void()>& f) {
  try {
    f();
  } catch (const E& e) {
    return e.getMsgId();
  }
  return 0;
}

// The library DM data with one property of every kind, in this order.
void fill(qnDMData* data) {
  qnStringProp::create(data, "techLibName", "tech lib");
  qnIntProp::create(data, "count", -42);
  qnDoubleProp::create(data, "ratio", 0.125);
  qnBooleanProp::create(data, "flag", true);
  qnIntRangeProp::create(data, "range", 1, 5, 9);
  qnHierProp* h = qnHierProp::create(data, "group");
  // Created on the group and not on the data, so it is nested and does not show when the data's
  // own properties are listed.
  qnFloatProp::create(h, "inner", 2.5f);
  qnTimeProp::create(data, "when", 1234567890);
  // The choices contain "b", the value the enum property is given below.
  qnStringArray choices;
  choices.append("a");
  choices.append("b");
  qnEnumProp::create(data, "choice", "b", choices);
  // The lowest and the highest byte value: a zero must not end the data, and 255 must not be taken
  // as negative. They show as "00ff" in the expected text.
  qnByteArray bytes;
  bytes.append(0);
  bytes.append(255);
  qnAppProp::create(data, "blob", "myApp", bytes);
}

// Each property as "name=value" in collection order, nested ones indented.
std::string describe(const qnObject* owner, const std::string& indent = "") {
  std::string out;
  qnIter<qnProp> it(owner->getProps());
  while (qnProp* p = it.getNext()) {
    qnString name, value;
    p->getName(name);
    p->getValue(value);
    out += indent + std::string(name) + "=" + std::string(value) + "\n";
    // A group writes its own line first, with an empty value, and then its members two spaces
    // further in; the recursion handles groups inside groups the same way.
    if (p->getType() == qncHierPropType) out += describe(p, indent + "  ");
  }
  return out;
}

// Each test works in a fresh temporary directory that is also the current directory, so a library
// path such as "L" ends up as dir + "/L".
class DM : public ::testing::Test {
 protected:
  void SetUp() override {
    char cwd[4096];
    ASSERT_TRUE(getcwd(cwd, sizeof cwd));
    home = cwd;
    tmp = std::make_unique<qnTest::TempDir>("qnDM", true);
    dir = tmp->path();
  }
  // DM data is purged before the libraries are closed, and the directory goes last, so nothing is
  // still open on files that are being removed.
  void TearDown() override {
    qnIter<qnDMData> data(qnDMData::getOpenDMData());
    while (qnDMData* d = data.getNext()) d->purge();
    qnIter<qnLib> libs(qnLib::getOpenLibs());
    while (qnLib* lib = libs.getNext()) lib->close();
    tmp.reset();  // back home, the folder removed
  }

  std::unique_ptr<qnTest::TempDir> tmp;
  std::string home, dir;
};

// What describe gives for the data made by fill. The two must be changed together, and the child
// process test compares with this text as well.
const char* const expectedProps =
    "techLibName=tech lib\n"
    "count=-42\n"
    "ratio=0.125\n"
    "flag=true\n"
    "range=1 5 9\n"
    "group=\n"
    "  inner=2.5\n"
    "when=1234567890\n"
    "choice=b\n"
    "blob=00ff\n";

}  // namespace

TEST_F(DM, CreateOpenFindCloseAndRevive) {
  qnLib* lib = qnLib::create(nm("L"), "L", qncSharedLibMode, "qnDMSystem", nullptr);
  ASSERT_TRUE(lib);
  // exists takes a path and looks at the disk, while find takes a name and looks among the open
  // libraries; the test needs both to agree.
  EXPECT_TRUE(qnLib::exists("L"));
  EXPECT_EQ(qnLib::find(nm("L")), lib);
  EXPECT_TRUE(qnLib::getOpenLibs().includes(lib));
  qnString s;
  lib->getPath(s);
  EXPECT_STREQ(s, "L");
  lib->getFullPath(s);
  EXPECT_EQ(std::string(s), dir + "/L");
  EXPECT_EQ(lib->getType(), qncLibType);
  EXPECT_EQ(lib->getDatabase(), nullptr);
  EXPECT_TRUE(lib->isWritable());

  // Content survives a create on the existing library.
  writeFile(dir + "/L/keep.txt", "x");
  lib->close();
  EXPECT_EQ(qnLib::find(nm("L")), nullptr);
  EXPECT_EQ(qnLib::create(nm("L"), "L"), lib);  // the same object comes back
  EXPECT_EQ(readFile(dir + "/L/keep.txt"), "x");
  lib->close();
  // The same library by its absolute path: the object is recognised although it was made with the
  // relative one.
  EXPECT_EQ(qnLib::open(nm("L"), (dir + "/L").c_str(), "", 0), lib);

  // Refusals.
  mkdir("busy", 0700);
  // One file is enough to make the directory not empty, and without a marker it is no library
  // either, so both create and open refuse it.
  writeFile(dir + "/busy/f", "y");
  EXPECT_EQ(thrown<qnDMError>([] { qnLib::create(nm("B"), "busy"); }), qncDirNotLib);
  EXPECT_EQ(thrown<qnDMError>([] { qnLib::open(nm("B"), "busy", "", 0); }), qncLibMissing);
  // "L" is still open at its first directory, so using the name for another path is refused
  // whether the call creates or opens.
  EXPECT_EQ(thrown<qnDMError>([] { qnLib::create(nm("L"), "elsewhere"); }), qncLibOpenElsewhere);
  EXPECT_EQ(thrown<qnDMError>([] { qnLib::open(nm("L"), "busy", "", 0); }), qncLibOpenElsewhere);
  // An empty directory may become a library.
  mkdir("empty", 0700);
  EXPECT_TRUE(qnLib::create(nm("E"), "empty"));
  EXPECT_TRUE(qnLib::exists("empty"));

  // The DM system and attributes come back from the marker; a line break
  // in them is refused before anything is made.
  qnDMAttrArray attrs;
  attrs.append(qnDMAttr("serverLogVerbosity", "0"));
  // Spaces and quotes inside the value check that the marker file can hold them and give them back
  // unchanged.
  attrs.append(qnDMAttr("k", "v \"w\""));
  qnLib* a = qnLib::create(nm("A"), "attrs", qncNonSharedLibMode, "my DM", &attrs);
  a->close();
  // Opened without passing the system name or attributes, so what is read below can only have come
  // from the marker.
  a = qnLib::open(nm("A"), "attrs", "", 0);
  qnDMAttrArray back;
  a->getAttributes(back);
  ASSERT_EQ(back.getNumElements(), 2u);
  EXPECT_TRUE(back[0] == attrs[0]);
  EXPECT_TRUE(back[1] == attrs[1]);
  a->getDMSystemName(s);
  EXPECT_STREQ(s, "my DM");
  attrs.append(qnDMAttr("bad", "x\ncompression 9"));
  EXPECT_EQ(thrown<qnError>([&] { qnLib::create(nm("X"), "broken", 0, "qnDMSystem", &attrs); }), qncInvalidArgument);
  EXPECT_FALSE(qnFSComponent::exists((dir + "/broken").c_str()));
}

// A library marker that cannot be read is the layer's read error, not a
// library opened with defaults; the library is not left open. (The marker is
// made a regular file that gives a read error, which holds also for root.)
TEST_F(DM, AnUnreadableMarkerIsAnError) {
  qnLib::create(nm("L"), "L", qncSharedLibMode, "qnDMSystem", nullptr)->close();
  // The real marker has to go first, because symlink does not replace an existing name.
  ASSERT_EQ(std::remove((dir + "/L/.qnlib").c_str()), 0);
  ASSERT_EQ(symlink("/proc/self/mem", (dir + "/L/.qnlib").c_str()), 0);
  // Open and create read the marker on different paths through the library code, so both are
  // tried, open first.
  for (int create = 0; create < 2; ++create) {
    SCOPED_TRACE(create ? "create" : "open");
    try {
      if (create)
        qnLib::create(nm("L"), "L", qncSharedLibMode, "qnDMSystem", nullptr);
      else
        qnLib::open(nm("L"), "L", "", qncSharedLibMode);
      // Reached only if no exception came; it records the failure and lets the loop go on to the
      // second case.
      ADD_FAILURE() << "opened";
    } catch (const qnOSError& e) {
      EXPECT_EQ(e.getMsgId(), 403u);
      EXPECT_NE(std::string(e.getMsg()).find(".qnlib"), std::string::npos) << e.getMsg();
    }
    EXPECT_EQ(qnLib::find(nm("L")), nullptr);
  }
}

// Accesses pile up and a release takes back the latest. Here read, write and 0 are taken in turn,
// so the first release leaves write and the second leaves read.
TEST_F(DM, AccessIsBookkeeping) {
  qnLib* lib = qnLib::create(nm("L"), "L");
  EXPECT_EQ(lib->getAccessLevel(), qncNoLibAccessLevel);
  EXPECT_TRUE(qnLib::getAccess(lib, qncReadLibAccess, 0));
  EXPECT_EQ(lib->getAccessLevel(), qncReadLibAccessLevel);
  EXPECT_TRUE(lib->getAccess(qncWriteLibAccess, 0));
  EXPECT_EQ(lib->getAccessLevel(), qncWriteLibAccessLevel);
  // A request with 0 adds an entry but does not lower the level, as the release after it shows.
  EXPECT_TRUE(qnLib::getAccess(lib, 0, 0));
  lib->releaseAccess();
  EXPECT_EQ(lib->getAccessLevel(), qncWriteLibAccessLevel);
  lib->releaseAccess();
  EXPECT_EQ(lib->getAccessLevel(), qncReadLibAccessLevel);
  lib->close();  // releases what is left
  EXPECT_EQ(lib->getAccessLevel(), qncNoLibAccessLevel);
  // A release with nothing left to give back changes nothing.
  lib->releaseAccess();
  EXPECT_EQ(lib->getAccessLevel(), qncNoLibAccessLevel);
  EXPECT_EQ(qnLibAccessLevel(qncWriteLibAccessLevel).getName(), std::string("write"));
  EXPECT_EQ(qnLibMode(qncReadOnlyLibMode).getName(), std::string("readOnly"));
}

TEST_F(DM, DataSurvivesPurgeInTheSameOrder) {
  qnLib* lib = qnLib::create(nm("L"), "L");
  // Runs without compression and at the highest level. The second round opens the file of the
  // first with 'w', so it also shows that old content does not mix with new.
  for (int level : {0, 9}) {
    lib->setDataCompressionLevel(level);
    qnDMData* data = qnDMData::open(lib, 'w');
    ASSERT_TRUE(data);
    EXPECT_EQ(data->getType(), qncLibDMDataType);
    EXPECT_EQ(data->getDatabase(), data);
    fill(data);
    EXPECT_TRUE(data->isModified());
    // Kept before saving: each save raises the number by one, and the raised number has to be in
    // the file when it is read back.
    const qnUInt4 rev = data->getRevNumber();
    data->save();
    EXPECT_FALSE(data->isModified());
    EXPECT_EQ(data->getRevNumber(), rev + 1);
    // Purging drops the data from memory, so the open below has to read the file and cannot return
    // the object that was just filled.
    data->purge();
    EXPECT_EQ(qnDMData::find(lib), nullptr);
    EXPECT_TRUE(qnDMData::exists(lib));
    data = qnDMData::open(lib, 'r');
    ASSERT_TRUE(data);
    EXPECT_EQ(describe(data), expectedProps) << "level " << level;
    EXPECT_EQ(data->getRevNumber(), rev + 1);
    EXPECT_EQ(data->getLib(), lib);
    data->close();
  }
}

TEST_F(DM, ModesAndReferenceCounts) {
  qnLib* lib = qnLib::create(nm("L"), "L");
  EXPECT_FALSE(qnDMData::exists(lib));
  // Mode 'r' does not make data that is not there, whereas 'a' on the next line does.
  EXPECT_EQ(qnDMData::open(lib, 'r'), nullptr);  // nothing to read
  qnDMData* a = qnDMData::open(lib, 'a');
  ASSERT_TRUE(a);
  EXPECT_EQ(a->getMode(), 'a');
  EXPECT_EQ(qnDMData::open(lib, 'r'), a);  // a weaker mode keeps 'a'
  EXPECT_EQ(a->getMode(), 'a');
  EXPECT_EQ(a->getRefCount(), 2u);
  qnStringProp::create(a, "p", "1");
  a->save();
  // Two opens gave the same object twice, so the first close leaves one reference and the object
  // stays usable; the second one takes it out of memory.
  a->close();
  EXPECT_EQ(a->getRefCount(), 1u);
  a->close();
  EXPECT_EQ(qnDMData::find(lib), nullptr);

  qnDMData* r = qnDMData::open(lib, 'r');
  ASSERT_TRUE(r);
  EXPECT_EQ(r->getMode(), 'r');
  // In 'r' both a change and a save are refused, and the object itself stays open for the upgrade
  // that follows.
  EXPECT_EQ(thrown<qnDMError>([&] { qnStringProp::create(r, "q", "2"); }), qnUInt4(qncDMDataReadOnly));
  EXPECT_EQ(thrown<qnDMError>([&] { r->save(); }), qnUInt4(qncDMDataReadOnly));
  EXPECT_EQ(qnDMData::open(lib, 'a'), r);  // upgraded after the write check
  EXPECT_EQ(r->getMode(), 'a');
  qnStringProp::create(r, "q", "2");
  EXPECT_EQ(qnDMData::open(lib, 'w'), r);  // emptied in place
  // The opens with 'r', 'a' and 'w' each added a reference to the one object.
  EXPECT_EQ(r->getRefCount(), 3u);
  EXPECT_EQ(describe(r), "");
  // Purging does not count references: one call removes the data although three are held.
  r->purge();
  EXPECT_EQ(qnDMData::getOpenDMData().getCount(), 0u);
  EXPECT_EQ(thrown<qnDMError>([] { qnDMData::open(nm("nowhere"), 'r'); }), qncLibNotOpen);
  // The file from the earlier save is still on disk; emptying the data in memory did not touch it.
  EXPECT_TRUE(qnDMData::exists(nm("L")));
}

TEST_F(DM, DamagedOrNewerFilesLoadNothing) {
  qnLib* lib = qnLib::create(nm("L"), "L");
  qnDMData* data = qnDMData::open(lib, 'w');
  fill(data);
  data->save();
  data->purge();
  const std::string file = dir + "/L/data.dm";
  const std::string good = readFile(file);
  std::string flipped = good;
  // A single changed bit in the middle, with the length left as it was, so only a check of the
  // content can notice it.
  flipped[good.size() / 2] ^= 0x01;
  std::string newer = good;
  // Just this byte differs from the good file, yet the expected answer is "too new" and not
  // "damaged".
  newer[4] = 2;
  struct Case {
    std::string bytes;
    qnUInt4 id;
  };
  const Case cases[] = {{flipped, qncFileDamaged},
                        {good.substr(0, good.size() - 1), qncFileDamaged},
                        {good.substr(0, 10), qncFileDamaged},
                        {"", qncFileDamaged},
                        {newer, qncFormatTooNew}};
  for (const Case& c : cases) {
    writeFile(file, c.bytes);
    // Stays 0 if the open succeeds, which then fails the comparison below.
    qnUInt4 id = 0;
    try {
      // Mode 'a' would create missing data, so this also shows that a file that cannot be read is
      // not treated as missing.
      qnDMData::open(lib, 'a');
    } catch (const qnException& e) {
      id = e.getMsgId();
    }
    EXPECT_EQ(id, c.id) << c.bytes.size();
    EXPECT_EQ(qnDMData::find(lib), nullptr);
    EXPECT_EQ(qnDMData::getOpenDMData().getCount(), 0u);
  }
  // The last case is still on disk, so this open meets the newer format again and checks the class
  // of the exception.
  EXPECT_THROW(qnDMData::open(lib, 'r'), qnCompatibilityError);
}

TEST_F(DM, FailedSaveLeavesTheOldFileByteIdentical) {
  qnLib* lib = qnLib::create(nm("L"), "L");
  qnDMData* data = qnDMData::open(lib, 'w');
  fill(data);
  data->save();
  const std::string before = readFile(dir + "/L/data.dm");
  // An unsaved change, so that a save has something to write and the file would differ if it went
  // through.
  qnIntProp::create(data, "later", 1);
  // First the directory is made read-only, then the file alone with the directory writable again.
  // Either one is enough to refuse the save.
  ASSERT_EQ(chmod((dir + "/L").c_str(), 0500), 0);
  EXPECT_EQ(thrown<qnDMError>([&] { data->save(); }), qncLibNotWritable);
  ASSERT_EQ(chmod((dir + "/L").c_str(), 0700), 0);
  ASSERT_EQ(chmod((dir + "/L/data.dm").c_str(), 0400), 0);
  EXPECT_EQ(thrown<qnDMError>([&] { data->save(); }), qncLibNotWritable);
  EXPECT_EQ(readFile(dir + "/L/data.dm"), before);
  EXPECT_TRUE(data->isModified());  // the change is still only in memory
}

TEST_F(DM, ReadOnlyLibraryDirectoryOpensAndRefusesAppend) {
  qnLib* lib = qnLib::create(nm("R"), "R");
  qnDMData* data = qnDMData::open(lib, 'w');
  qnStringProp::create(data, "p", "v");
  data->save();
  data->purge();
  // A file the DM layer did not write; it is used below to show that it counts for the library's
  // write check too.
  writeFile(dir + "/R/tech.db", "t");
  lib->close();
  ASSERT_EQ(chmod((dir + "/R/tech.db").c_str(), 0400), 0);
  ASSERT_EQ(chmod((dir + "/R").c_str(), 0500), 0);

  lib = qnLib::open(nm("R"), "R", "", 0);
  ASSERT_TRUE(lib);
  EXPECT_FALSE(lib->isWritable());
  data = qnDMData::open(lib, 'r');
  ASSERT_TRUE(data);
  EXPECT_EQ(describe(data), "p=v\n");
  // The refused upgrade leaves the open data as it was, still in mode 'r'.
  EXPECT_EQ(thrown<qnDMError>([&] { qnDMData::open(lib, 'a'); }), qncLibNotWritable);
  EXPECT_EQ(data->getMode(), 'r');
  EXPECT_EQ(thrown<qnDMError>([&] { qnCellView::get(lib, nm("c"), nm("v"), nullptr); }), qncLibNotWritable);

  // A read-only file alone also makes the library unwritable; so does the mode.
  ASSERT_EQ(chmod((dir + "/R").c_str(), 0700), 0);
  // The directory is writable again but tech.db is not, and that alone keeps the answer false.
  EXPECT_FALSE(lib->isWritable());
  ASSERT_EQ(chmod((dir + "/R/tech.db").c_str(), 0600), 0);
  EXPECT_TRUE(lib->isWritable());
  lib->close();
  // Files and directory are writable at this point, so the false below comes from the mode alone.
  lib = qnLib::open(nm("R"), "R", "", qncReadOnlyLibMode);
  EXPECT_FALSE(lib->isWritable());
}

// Two library objects on one directory share the files but not the objects in memory.
TEST_F(DM, OneDirectoryUnderTwoLibraryNames) {
  qnLib* first = qnLib::create(nm("first"), "shared_lib");
  qnLib* second = qnLib::open(nm("second"), "shared_lib", "", 0);
  ASSERT_TRUE(second);
  EXPECT_NE(first, second);
  qnDMData* a = qnDMData::open(first, 'w');
  qnStringProp::create(a, "v", "1");
  a->save();
  qnDMData* b = qnDMData::open(second, 'r');
  ASSERT_TRUE(b);
  EXPECT_NE(a, b);
  EXPECT_EQ(describe(b), "v=1\n");
  // Closed so that the next open reads the file again; as long as it is held, it would be the copy
  // with the old value.
  b->close();
  static_cast<qnStringProp*>(qnProp::find(a, "v"))->setValue("2");
  a->save();
  b = qnDMData::open(second, 'r');
  EXPECT_EQ(describe(b), "v=2\n");  // a later open reads the later save

  // Cells made through one name are found through the other.
  qnCellView* cv = qnCellView::get(first, nm("cellA"), nm("layout"), qnViewType::get(qncAbstract));
  ASSERT_TRUE(cv);
  qnCell* c2 = qnCell::find(second, nm("cellA"));
  ASSERT_TRUE(c2);
  // The cell is the second library's own object, although the first one made it on disk.
  EXPECT_EQ(c2->getLib(), second);
  qnCellView* cv2 = qnCellView::find(second, nm("cellA"), nm("layout"));
  ASSERT_TRUE(cv2);
  EXPECT_EQ(cv2->getView()->getViewType(), qnViewType::get(qncAbstract));
}

TEST_F(DM, CellsViewsCellViewsAndTheirFiles) {
  qnLib* lib = qnLib::create(nm("L"), "L");
  const qnViewType* layout = qnViewType::get(qncMaskLayout);
  ASSERT_TRUE(layout);
  EXPECT_EQ(layout->getName(), qnString("maskLayout"));
  EXPECT_EQ(qnViewType::find("hierDesign"), qnViewType::get(qncHierDesign));
  EXPECT_EQ(qnViewType::find("nothing"), nullptr);

  qnCellView* cv = qnCellView::get(lib, nm("inv"), nm("layout"), layout);
  ASSERT_TRUE(cv);
  // Asking again for an existing cell view returns the same object and adds none, which the counts
  // below rely on.
  EXPECT_EQ(qnCellView::get(lib, nm("inv"), nm("layout"), layout), cv);
  qnCellView::get(lib, nm("inv"), nm("abstract"), qnViewType::get(qncAbstract));
  qnCellView::get(lib, nm("nand"), nm("layout"), layout);
  EXPECT_EQ(cv->getCell(), qnCell::find(lib, nm("inv")));
  EXPECT_EQ(cv->getView(), qnView::find(lib, nm("layout")));
  EXPECT_EQ(cv->getType(), qncCellViewType);
  // Cells inv and nand, views layout and abstract, and three of the four possible pairs.
  EXPECT_EQ(lib->getCells().getCount(), 2u);
  EXPECT_EQ(lib->getViews().getCount(), 2u);
  EXPECT_EQ(lib->getCellViews().getCount(), 3u);

  // Files: regular files of the directory, by name, markers left out.
  qnString cvDir;
  cv->getPath(cvDir);
  // Written with b before a, so the order found below comes from sorting by name and not from the
  // order of creation.
  writeFile(std::string(cvDir) + "/b.db", "b");
  writeFile(std::string(cvDir) + "/a.db", "a");
  mkdir((std::string(cvDir) + "/sub").c_str(), 0700);
  qnIter<qnDMFile> files = cv->getDMFiles();
  std::vector<std::string> names;
  while (qnDMFile* f = files.getNext()) {
    qnString n;
    f->getName(n);
    names.push_back(std::string(n));
    EXPECT_EQ(f->getParent(), cv);
    // Each file here leads itself and has no followers.
    EXPECT_EQ(f->getLeader(), f);
    EXPECT_EQ(qnIter<qnDMFile>(f->getFollowers()).getNext(), nullptr);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"a.db", "b.db"}));

  // A fresh library object on the directory finds everything on disk.
  qnLib* again = qnLib::open(nm("again"), "L", "", 0);
  EXPECT_EQ(again->getCells().getCount(), 2u);
  EXPECT_EQ(again->getCellViews().getCount(), 3u);
  qnView* abstract = qnView::find(again, nm("abstract"));
  ASSERT_TRUE(abstract);
  EXPECT_EQ(abstract->getViewType(), qnViewType::get(qncAbstract));

  // Cell DM data lives in the cell's directory; destroy removes it all.
  qnCell* inv = qnCell::find(lib, nm("inv"));
  qnDMData* cellData = qnDMData::open(inv, 'w');
  EXPECT_EQ(cellData->getType(), qncCellDMDataType);
  qnIntProp::create(cellData, "n", 1);
  cellData->save();
  // Saved and closed first, so that the cell's directory holds a data file when the cell is
  // destroyed.
  cellData->close();
  qnString invDir;
  inv->getPath(invDir);
  EXPECT_TRUE(qnFile::exists(invDir + "/data.dm"));
  // Takes inv/layout and inv/abstract with it, which leaves nand/layout as the one cell view.
  inv->destroy();
  EXPECT_FALSE(inv->isValid());
  EXPECT_FALSE(qnDir::exists(invDir));
  EXPECT_EQ(qnCell::find(lib, nm("inv")), nullptr);
  EXPECT_EQ(lib->getCells().getCount(), 1u);
  // Destroying a view removes its cell views in the remaining cells, so the last one goes as well.
  qnView::find(lib, nm("layout"))->destroy();
  EXPECT_EQ(lib->getCellViews().getCount(), 0u);
}

TEST_F(DM, NamesFromOutsideStayInsideTheLibrary) {
  qnLib* lib = qnLib::create(nm("L"), "L");
  // Names that mean something to a file system, match the library's own files, or contain
  // characters such as % that an encoding might use itself.
  const char* const names[] = {"../x", "a/b", "..", ".", "tech.db", "data.dm", "%41", "sp ace", "~home"};
  for (const char* n : names) {
    qnCellView* cv = qnCellView::get(lib, nm(n), nm(n), nullptr);
    ASSERT_TRUE(cv) << n;
    qnString path;
    cv->getCell()->getPath(path);
    const std::string p(path);
    ASSERT_EQ(p.rfind(dir + "/L/", 0), 0u) << p;
    // The 3 is the length of "/L/", so this leaves the part of the path below the library. It must
    // hold neither a slash nor a dot, which rules out another directory level and names like ".."
    // or "data.dm".
    const std::string leaf = p.substr(dir.size() + 3);
    EXPECT_EQ(leaf.find('/'), std::string::npos) << leaf;
    EXPECT_EQ(leaf.find('.'), std::string::npos) << leaf;
    struct stat st;
    EXPECT_EQ(stat(p.c_str(), &st), 0) << p;
  }
  // This is where "../x" would have ended up if it had been used as a path.
  EXPECT_FALSE(qnFSComponent::exists((dir + "/x").c_str()));
  // The names come back from disk through another library object.
  qnLib* again = qnLib::open(nm("again"), "L", "", 0);
  // Equal counts show that no two of the names were mapped to the same directory.
  EXPECT_EQ(again->getCells().getCount(), std::size(names));
  for (const char* n : names) {
    qnCell* c = qnCell::find(again, nm(n));
    ASSERT_TRUE(c) << n;
    qnScalarName back;
    c->getName(back);
    EXPECT_TRUE(back == nm(n)) << n;
    EXPECT_TRUE(qnCellView::find(again, nm(n), nm(n))) << n;
  }
}

TEST_F(DM, LibraryPathIsFixedAcrossChangesOfDirectory) {
  qnLib* lib = qnLib::create(nm("L"), "L");
  mkdir("elsewhere", 0700);
  // The library was made with the relative path "L", which would now mean another place if it were
  // resolved anew at each use.
  ASSERT_EQ(chdir("elsewhere"), 0);
  qnDMData* data = qnDMData::open(lib, 'w');
  qnIntProp::create(data, "n", 1);
  data->save();
  EXPECT_TRUE(qnFile::exists((dir + "/L/data.dm").c_str()));
  EXPECT_FALSE(qnFSComponent::exists((dir + "/elsewhere/L").c_str()));
}

// The reopen in a new process: this binary runs itself with the child test.
TEST_F(DM, ContentSurvivesANewProcess) {
  // The variable is set in the child alone, so this keeps the child from starting a further
  // process if it should ever run this test.
  if (const char* child = std::getenv("QN_DM_CHILD_DIR")) {
    (void)child;
    GTEST_SKIP() << "runs only in the parent";
  }
  qnLib* lib = qnLib::create(nm("P"), "P");
  lib->setDataCompressionLevel(6);
  qnDMData* data = qnDMData::open(lib, 'w');
  fill(data);
  data->save();
  // The data must be on disk before the fork; the new program image starts without any of the
  // parent's objects.
  data->purge();

  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // Set after the fork, so the parent's own environment stays unchanged.
    setenv("QN_DM_CHILD_DIR", dir.c_str(), 1);
    // Starts this same program from the beginning with a filter that picks the one child test; on
    // success the call does not return.
    execl("/proc/self/exe", "child", "--gtest_filter=DMChild.ReadsWhatTheParentSaved", nullptr);
    // Reached only if the start failed. _exit ends the copy at once, without running the parent's
    // teardown on the shared directory, and 127 makes the check below fail.
    _exit(127);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(DMChild, ReadsWhatTheParentSaved) {
  const char* parentDir = std::getenv("QN_DM_CHILD_DIR");
  if (!parentDir) GTEST_SKIP() << "runs only as the child of ContentSurvivesANewProcess";
  // The path is absolute, so the result does not depend on the directory the child starts in.
  qnLib* lib = qnLib::open(nm("P"), std::string(parentDir).append("/P").c_str(), "", 0);
  ASSERT_TRUE(lib);
  qnDMData* data = qnDMData::open(lib, 'r');
  ASSERT_TRUE(data);
  std::string out;
  qnIter<qnProp> it(data->getProps());
  while (qnProp* p = it.getNext()) {
    qnString name;
    p->getName(name);
    out += std::string(name) + ",";
  }
  // The outer names only: "inner" belongs to the group and shows in the full comparison on the
  // next line.
  EXPECT_EQ(out, "techLibName,count,ratio,flag,range,group,when,choice,blob,");
  EXPECT_EQ(describe(data), expectedProps);
  // This test has no fixture, so it has to purge and close by itself.
  data->purge();
  lib->close();
}

TEST_F(DM, ALibraryRemovedAndMadeAgainStartsEmpty) {
  qnLib* lib = qnLib::create(nm("L"), "L");
  qnCellView* old = qnCellView::get(lib, nm("c"), nm("v"), nullptr);
  ASSERT_TRUE(old);
  EXPECT_EQ(lib->getCells().getCount(), 1u);
  // DM data left open by the earlier user of the directory.
  qnDMData* stale = qnDMData::open(lib, 'w');
  qnStringProp::create(stale, "old", "1");
  // Data on the cell view as well as on the library, so that both levels have something left over
  // when the directory goes.
  qnDMData::open(old, 'w');
  // What a test kit does between runs: close, delete the directory, create.
  lib->close();
  qnFSComponent::destroy((dir + "/L").c_str());
  // The library object is the same as before, so whatever it remembered of cells, views and data
  // has to be dropped by this call.
  EXPECT_EQ(qnLib::create(nm("L"), "L"), lib);
  EXPECT_EQ(qnCell::find(lib, nm("c")), nullptr);
  EXPECT_EQ(qnCellView::find(lib, nm("c"), nm("v")), nullptr);
  EXPECT_EQ(lib->getCells().getCount(), 0u);
  EXPECT_EQ(lib->getViews().getCount(), 0u);
  // The old pointer may still be asked whether it is valid, and the new cell view below is a
  // different object.
  EXPECT_FALSE(old->isValid());
  qnCellView* fresh = qnCellView::get(lib, nm("c"), nm("v"), nullptr);
  ASSERT_TRUE(fresh);
  EXPECT_NE(fresh, old);
  EXPECT_EQ(lib->getCellViews().getCount(), 1u);
  // Counted before the open below, which would add one; the data left open on the library and the
  // cell view is gone.
  EXPECT_EQ(qnDMData::getOpenDMData().getCount(), 0u);
  qnDMData* data = qnDMData::open(lib, 'a');
  ASSERT_TRUE(data);
  EXPECT_EQ(describe(data), "");
}
