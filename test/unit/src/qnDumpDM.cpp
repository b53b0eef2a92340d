// Dumps of design-management objects (libraries, cells, views, cell views,
// files, DM data, library definition lists and their members, attributes)
// and of analysis libraries.
#include <algorithm>
#include <vector>

#include "qnDumpText.h"
#include "qnUnitTest/qnDMUnitTest.h"

using namespace Quillon_4;
using namespace qnDumpText;

namespace {

// The number of files an iterator yields (the iterator is a copy).
unsigned countFiles(qnIter<qnDMFile> iter) {
  unsigned count = 0;
  while (iter.getNext()) ++count;
  return count;
}

}  // namespace

// Flags set the length of the dump: exactly 1 stops after the name, while any other value, 0
// included, goes on to format, file, cell and view name.
void qnTestOutput::print(const qnAnalysisLib* lib, unsigned flags) {
  print("\n");
  printLine("AnalysisLib Name: \t%s\n", static_cast<const char*>(lib->getName()));
  if (flags == 1) return;
  // One string serves the four getters in turn, so each value has to be printed before the next
  // getter writes over it.
  qnString text;
  lib->getFormat(text);
  printLine("AnalysisLib Format: \t%s\n", static_cast<const char*>(text));
  lib->getFileName(text);
  printLine("AnalysisLib FileName: \t%s\n", static_cast<const char*>(text));
  lib->getCellName(text);
  printLine("AnalysisLib CellName: \t%s\n", static_cast<const char*>(text));
  lib->getViewName(text);
  printLine("AnalysisLib ViewName: \t%s\n", static_cast<const char*>(text));
}

void qnTestOutput::print(const qnLib* lib, unsigned) {
  printLine("Lib:\t'%s'\n", static_cast<const char*>(nativeName(lib)));
  qnString path;
  lib->getPath(path);
  // The indent belongs to this output object and outlasts the call, so it must be taken back by
  // the same amount; otherwise the lines written afterwards would stay shifted.
  incIndent(2);
  printPath(path);
  decIndent(2);
}

void qnTestOutput::print(const qnCell* cell, unsigned) {
  printLine("Cell:\t'%s'\n", static_cast<const char*>(nativeName(cell)));
}

void qnTestOutput::print(const qnView* view, unsigned) {
  printLine("View:\t'%s'\n", static_cast<const char*>(nativeName(view)));
  printLine("  ViewType:\t'%s'\n", static_cast<const char*>(view->getViewType()->getName()));
}

void qnTestOutput::print(const qnViewType* viewType, unsigned) {
  printLine("ViewType:\t'%s'\n", static_cast<const char*>(viewType->getName()));
}

// withPath matters just when flags is 1, since it is handed on to the file list and nowhere else.
void qnTestOutput::print(const qnCellView* cellView, unsigned flags, int withPath) {
  printLine("CellView:\n");
  incIndent(2);
  print(cellView->getCell(), 0);
  print(cellView->getView(), 0);
  if (flags == 1) {
    incIndent(2);
    const qnIter<qnDMFile> files = cellView->getDMFiles();
    // countFiles advanced a copy, so files still stands at its start here, and passing the full
    // count means the list overload cuts nothing off. File flags 1 adds the parent of each file
    // but not its leader or followers.
    print(files, countFiles(files), 1, withPath);
    decIndent(2);
  }
  decIndent(2);
}

// The stored type picks the overload, because the static casts check nothing themselves. A
// container of a type without a case writes nothing.
void qnTestOutput::print(const qnDMContainer* container, unsigned) {
  switch (qnUInt4(container->getType())) {
    case qncLibType:
      print(static_cast<const qnLib*>(container), 0);
      break;
    case qncCellType:
      print(static_cast<const qnCell*>(container), 0);
      break;
    case qncViewType:
      print(static_cast<const qnView*>(container), 0);
      break;
    case qncCellViewType:
      // Flags 0 leaves out the file list. With flags 1 a cell view would list its files, each file
      // its parent, and a parent that is this same cell view would list the files again without
      // end.
      print(static_cast<const qnCellView*>(container), 0, 0);
      break;
    default:
      break;
  }
}

// The detail grows with flags: 0 writes the name and, if withPath is set, the path; 1 adds the
// parent; 2 and above also add the leader and the followers.
void qnTestOutput::print(const qnDMFile* file, unsigned flags, int withPath) {
  qnString text;
  file->getName(text);
  printLine("DMFile:\t'%s'\n", static_cast<const char*>(text));
  incIndent(2);
  if (withPath) {
    file->getPath(text);
    printPath(text);
  }
  if (flags != 0) {
    printLine("parent:\n");
    incIndent(2);
    print(file->getParent(), 0);
    if (flags > 1) {
      incIndent(2);
      if (const qnDMFile* leader = file->getLeader()) {
        leader->getName(text);
        printLine("Leader: %s\n", static_cast<const char*>(text));
      }
      if (file->isLeader()) {
        const qnIter<qnDMFile> followers = file->getFollowers();
        // Followers are written with flags 0 and without path, so each ends after its name and
        // does not lead back to this file through its leader.
        print(followers, countFiles(followers), 0, 0);
      }
      decIndent(2);
    }
    decIndent(2);
  }
  decIndent(2);
}

void qnTestOutput::print(qnIter<qnDMFile> iter, unsigned count, unsigned flags, int withPath) {
  // Collected as they come, however many there are; the first `count` are
  // sorted and written.
  std::vector<qnDMFile*> files;
  while (qnDMFile* file = iter.getNext()) files.push_back(file);
  // The cut comes before the sort. With count 2 and five files, the first two the iterator gave
  // are sorted and written, whatever the other three are; a count above the number of files is
  // lowered to it.
  const unsigned n = std::min(count, unsigned(files.size()));
  qnDMUnitTest::sortFiles(files.data(), n);
  for (unsigned i = 0; i < n; ++i) print(files[i], flags, withPath);
}

void qnTestOutput::print(const qnDMData* data, unsigned flags) {
  printLine("DMData:\n");
  // The revision number is the one line that depends on flags; the library below is dumped either
  // way.
  if (flags != 0) printLine("\tRevNumber: %d\n", int(data->getRevNumber()));
  printLine("\tMode: %c\n", data->getMode());
  printLine("\tRefCount: %d\n", int(data->getRefCount()));
  printLine("\tIs Modified: %s\n", yesNo(data->isModified()));
  printLine("\tLib:\n");
  incIndent(2);
  print(data->getLib(), 0);
  decIndent(2);
}

void qnTestOutput::print(const qnLibDefList* list, unsigned flags) {
  printLine("LibDefList:\n");
  if (flags != 0) printLine("  mode:\t%c\n", list->getMode());
  qnString path;
  list->getPath(path);
  incIndent(2);
  printPath(path);
  decIndent(2);
}

void qnTestOutput::print(const qnLibDefListMem* member, unsigned) {
  printLine("LibDefListMem: (%s type)\n", typeName(member));
  printLine("  DefList:\n");
  incIndent(4);
  // Flags 0 leaves out the mode line of the list, so here it shows as its heading and path.
  print(member->getList(), 0);
  decIndent(4);
  qnString path;
  // The type decides the cast. A member that is neither a definition nor a list reference ends
  // after its list.
  if (member->getType() == qncLibDefType) {
    const auto* def = static_cast<const qnLibDef*>(member);
    qnScalarName name;
    def->getLibName(name);
    printLine("  libName:\t%s\n", static_cast<const char*>(plainText(name)));
    printLine("  libPath:");
    def->getLibPath(path);
    printPath(path);
    printLine("  libWritePath:");
    def->getLibWritePath(path);
    printPath(path);
    printLine("  libMode:\t%s\n", def->getLibMode().getName());
    printLine("  libAttributes:\n");
    qnDMAttrArray attrs;
    def->getLibAttributes(attrs);
    incIndent(4);
    print(attrs, 0);
    decIndent(4);
  } else if (member->getType() == qncLibDefListRefType) {
    printLine("    refListPath:\t");
    static_cast<const qnLibDefListRef*>(member)->getRefListPath(path);
    printPath(path);
  }
}

void qnTestOutput::print(const qnDMAttr& attr, unsigned) {
  printLine("DMAttr:\n");
  printLine("  name:\t\t%s\n", static_cast<const char*>(attr.name));
  printLine("  value:\t%s\n", static_cast<const char*>(attr.value));
}

void qnTestOutput::print(const qnDMAttrArray& attrs, unsigned) {
  // An empty array still writes this line, with 0 attrs, so it can be told from an array that was
  // not dumped.
  printLine("DMAttrArray:\t%d attrs\n", int(attrs.getNumElements()));
  for (const qnDMAttr& attr : attrs) print(attr, 0);
}
