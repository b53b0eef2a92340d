// Dumps of design-management objects: libraries, cells, views, cell views
// with their files sorted by name, DM data, library definition lists and
// both kinds of their members, and attributes.
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "qnDumpTestSupport.h"

using namespace qnDumpTest;

namespace {

// Builds library D with the cell view top/layout and three files in it. The work is done in the
// constructor, which googletest runs anew for each test, so the list kept by one test is not seen
// by another.
class DMDump : public DumpFixture {
 protected:
  DMDump() {
    lib = newLib("D");
    cellView = qnCellView::get(lib, nm("top"), nm("layout"), qnViewType::get(qncMaskLayout));
    qnString dirPath;
    cellView->getPath(dirPath);
    // A stream that is opened and dropped at once leaves an empty file. The names are not in
    // alphabetical order, so a dump in order of creation would not match the expected text.
    for (const char* name : {"zeta.txt", "alpha.txt", "mid.txt"}) std::ofstream(std::string(dirPath) + "/" + name);
  }
  // The cell view's files in the order of a list of names.
  qnObjectList* filesInOrder(std::initializer_list<const char*> names) {
    // The list of an earlier call is destroyed here, so a pointer returned before must not be used
    // any more.
    list = std::make_unique<qnObjectList>();
    for (const char* name : names) {
      // The files are walked from the start again for each name, so the result follows the order
      // of names and not that of the collection. A name without a file adds nothing.
      qnIter<qnDMFile> it(cellView->getDMFiles());
      while (qnDMFile* f = it.getNext()) {
        qnString text;
        f->getName(text);
        if (text == name) list->append(f);
      }
    }
    return list.get();
  }

  qnLib* lib;
  qnCellView* cellView;
  std::unique_ptr<qnObjectList> list;
};

const char* const kCellViewLines =
    "CellView:\n"
    "  Cell:\t'top'\n"
    "  View:\t'layout'\n"
    "    ViewType:\t'maskLayout'\n";

// A file of the cell view at flags 1 with its path, four blanks deep.
std::string fileLines(const char* name) {
  // The name goes in twice, as the name of the file and as the last part of its path.
  return std::string("    DMFile:\t'") + name +
         "'\n"
         "      path:\t'.../" +
         name +
         "'\n"
         "      parent:\n"
         "        CellView:\n"
         "          Cell:\t'top'\n"
         "          View:\t'layout'\n"
         "            ViewType:\t'maskLayout'\n";
}

}  // namespace

TEST_F(DMDump, ContainersAndFiles) {
  // Pointers to the base class select the container form of print, which has to find the actual
  // type by itself.
  const qnDMContainer* containers[] = {lib, cellView->getCell(), cellView->getView(), cellView};
  struct Case {
    const char* what;
    std::function<void(qnTestOutput&)> print;
    unsigned prefix;
    std::string expected;
  };
  const Case cases[] = {
      {"library", [&](qnTestOutput& o) { o.print(lib, 0); }, 1, " Lib:\t'D'\n   path:\t'.../D'\n"},
      {"cell", [&](qnTestOutput& o) { o.print(cellView->getCell(), 0); }, 0, "Cell:\t'top'\n"},
      {"view", [&](qnTestOutput& o) { o.print(cellView->getView(), 0); }, 0,
       "View:\t'layout'\n  ViewType:\t'maskLayout'\n"},
      {"view type", [&](qnTestOutput& o) { o.print(qnViewType::get(qncHierDesign), 0); }, 0,
       "ViewType:\t'hierDesign'\n"},
      {"cell view, flags 0: cell and view only", [&](qnTestOutput& o) { o.print(cellView, 0, 1); }, 0,
       kCellViewLines},
      {"cell view, flags 1: files sorted by name, each with its parent",
       [&](qnTestOutput& o) { o.print(cellView, 1, 1); }, 0,
       kCellViewLines + fileLines("alpha.txt") + fileLines("mid.txt") + fileLines("zeta.txt")},
      {"containers by their type",
       [&](qnTestOutput& o) {
         // Flags 1 brings no file lines for the cell view here, unlike the call that passes it as
         // a qnCellView with a third argument.
         for (const qnDMContainer* c : containers) o.print(c, 1);
       },
       0, "Lib:\t'D'\n  path:\t'.../D'\nCell:\t'top'\nView:\t'layout'\n  ViewType:\t'maskLayout'\n" + std::string(kCellViewLines)},
  };
  for (const Case& c : cases) EXPECT_EQ(dump(c.print, c.prefix), c.expected) << c.what;
}

TEST_F(DMDump, FileListsSortTheFirstCount) {
  // The list runs against the sorted order, so a dump that kept the order of the iterator would
  // fail the rows with counts 3, 2 and 10.
  const qnObjectList* reversed = filesInOrder({"zeta.txt", "mid.txt", "alpha.txt"});
  struct Case {
    unsigned count;
    const char* expected;
  };
  const Case cases[] = {
      {3, "DMFile:\t'alpha.txt'\nDMFile:\t'mid.txt'\nDMFile:\t'zeta.txt'\n"},
      // The first two that come, sorted; the third is not written.
      {2, "DMFile:\t'mid.txt'\nDMFile:\t'zeta.txt'\n"},
      // More than there are: those there are, nothing beyond.
      {10, "DMFile:\t'alpha.txt'\nDMFile:\t'mid.txt'\nDMFile:\t'zeta.txt'\n"},
      {0, ""},
  };
  // Walking uses an iterator up, so each case makes a new one over the same list.
  for (const Case& c : cases)
    EXPECT_EQ(dump([&](qnTestOutput& o) { o.print(qnIter<qnDMFile>(reversed), c.count, 0, 0); }), c.expected)
        << c.count;
  // This call frees the list that reversed points to, so it has to stay after the loop.
  qnIter<qnDMFile> it(filesInOrder({"mid.txt"}));
  const qnDMFile* mid = it.getNext();
  // Flags 2 brings the parent block and the leader but no path line, while the flags 1 text of
  // fileLines has the path and no leader.
  EXPECT_EQ(dump([&](qnTestOutput& o) { o.print(mid, 2, 0); }, 2),
            "  DMFile:\t'mid.txt'\n"
            "    parent:\n"
            "      CellView:\n"
            "        Cell:\t'top'\n"
            "        View:\t'layout'\n"
            "          ViewType:\t'maskLayout'\n"
            "        Leader: mid.txt\n");
}

TEST_F(DMDump, DataListsAndMembers) {
  qnDMData* data = qnDMData::open(lib, 'a');
  qnLibDefList* defs = qnLibDefList::get("lib.defs", 'w');
  qnDMAttrArray attrs;
  attrs.append(qnDMAttr("a", "b"));
  // The expected text keeps the last component of a path, so some/L1path is compared as
  // '.../L1path'. The one attribute comes back as "1 attrs" with its name and value.
  qnLibDef* def = qnLibDef::create(defs, nm("L1"), "some/L1path", "wp", qncNonSharedLibMode, &attrs);
  qnLibDefListRef* ref = qnLibDefListRef::create(defs, "other.defs");
  // Both kinds go through the base type, so a single overload must tell them apart: a definition
  // shows its name, paths, mode and attributes, a reference the path of the other list.
  const qnLibDefListMem* members[] = {def, ref};
  struct Case {
    const char* what;
    std::function<void(qnTestOutput&)> print;
    unsigned prefix;
    const char* expected;
  };
  const Case cases[] = {
      {"DM data, flags 1", [&](qnTestOutput& o) { o.print(data, 1); }, 0,
       "DMData:\n"
       "\tRevNumber: 0\n"
       "\tMode: a\n"
       "\tRefCount: 1\n"
       "\tIs Modified: No\n"
       "\tLib:\n"
       "  Lib:\t'D'\n"
       "    path:\t'.../D'\n"},
      {"DM data, flags 0", [&](qnTestOutput& o) { o.print(data, 0); }, 0,
       "DMData:\n\tMode: a\n\tRefCount: 1\n\tIs Modified: No\n\tLib:\n  Lib:\t'D'\n    path:\t'.../D'\n"},
      {"definition list", [&](qnTestOutput& o) { o.print(defs, 1); }, 0,
       "LibDefList:\n  mode:\tw\n  path:\t'.../lib.defs'\n"},
      {"definition: the prefix again before each path", [&](qnTestOutput& o) { o.print(members[0], 0); }, 2,
       "  LibDefListMem: (qncLibDefType type)\n"
       "    DefList:\n"
       "      LibDefList:\n"
       "        path:\t'.../lib.defs'\n"
       "    libName:\tL1\n"
       "    libPath:  path:\t'.../L1path'\n"
       "    libWritePath:  path:\t'.../wp'\n"
       "    libMode:\tnonShared\n"
       "    libAttributes:\n"
       "      DMAttrArray:\t1 attrs\n"
       "      DMAttr:\n"
       "        name:\t\ta\n"
       "        value:\tb\n"},
      {"reference to another list", [&](qnTestOutput& o) { o.print(members[1], 0); }, 2,
       "  LibDefListMem: (qncLibDefListRefType type)\n"
       "    DefList:\n"
       "      LibDefList:\n"
       "        path:\t'.../lib.defs'\n"
       "      refListPath:\t  path:\t'.../other.defs'\n"},
      {"no attributes", [&](qnTestOutput& o) { o.print(qnDMAttrArray(), 0); }, 0, "DMAttrArray:\t0 attrs\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(dump(c.print, c.prefix), c.expected) << c.what;
  // The list goes last, because the cases read it and its two members through captured pointers.
  defs->destroy();
}
