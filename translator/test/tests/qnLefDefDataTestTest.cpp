// The data dump of a test: its description and final line, steps and their
// indentation, excerpts of text files, and the frames of object printouts.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "qnKitTestSupport.h"
#include "qnLefDefTest.h"

using namespace Quillon_4;
using namespace qnLefDef;
using qnKitTest::CwdGuard;
using qnKitTest::readFile;
using qnKitTest::TmpDir;

namespace {

// The file excerpts read this.
constexpr char kLines[] = "alpha\nbeta\ngamma\ndelta\n";

// What a printer named "T" with the description wrote after the body ran.
std::string dump(const char* description, const std::function<void(LefDefDataTestPrinter&)>& body) {
  {
    // The block ends the printer's life before the file is read, so whatever its destructor writes
    // or flushes is part of the returned text.
    LefDefDataTestPrinter printer("T", description);
    body(printer);
  }
  // The printer's name "T" becomes the file name, relative to the current directory, so a caller
  // needs its CwdGuard in place first.
  return readFile("T.data.out");
}

}  // namespace

// Each row runs its body against a fresh printer and compares the whole dump, so a stray line, a
// missing newline or a wrong indentation fails the row. The rows write the same T.data.out one
// after the other; nothing of an earlier row may remain in it.
TEST(LefDefDataTestPrinter, FramesStepsCommentsAndFileParts) {
  TmpDir dir;
  CwdGuard cwd(dir.path());
  dir.write("lines.txt", kLines);
  const std::string longLine(2500, 'x');
  // The lines a and b bracket the long one, so a part from a to b has to carry all its pieces:
  // 2500 characters make 999, 999 and 502.
  dir.write("long.txt", "a\n" + longLine + "\nb\n");
  const auto part = [](const char* file, const char* begin, const char* end) {
    // The copies matter: the returned body runs after part has returned, when references to its
    // parameters would dangle. The pointers stay valid because the rows pass string literals.
    return [=](LefDefDataTestPrinter& p) {
      LefDefDataTestStep step(p, "s");
      step.printFilePart(file, begin, end, "the title");
    };
  };
  const struct {
    const char* what;
    const char* description;
    std::function<void(LefDefDataTestPrinter&)> body;
    std::string expected;
  } rows[] = {
      {"description only", "abc", [](LefDefDataTestPrinter&) {}, "DESCRIPTION: abc\n\n"},
      {"no description", "",
       [](LefDefDataTestPrinter& p) {
         // With an empty description the DESCRIPTION line is left out altogether. A step's heading
         // stands at 4 spaces and what it prints at 8.
         LefDefDataTestStep step(p, "one");
         step.printComment("c");
         // Printed through the printer and not the step, the text still lands at 8 spaces: the
         // open step has moved the printer's own indentation.
         p.printStr("plain");
       },
       "    STEP: one\n        COMMENT: c\n        plain\n\n"},
      {"a second step while one is open", "d",
       [](LefDefDataTestPrinter& p) {
         LefDefDataTestStep first(p, "one");
         {
           // The error is a line in the dump and does not stop the second step: it opens nested in
           // the first, heading at 8 and comment at 12, and its end brings the indentation back to
           // 8 for the third.
           LefDefDataTestStep second(p, "two");
           second.printComment("inner");
         }
         // Closing the second cleared the flag: a third is not reported.
         LefDefDataTestStep third(p, "three");
         // Two steps are alive here, the first and the third, yet the value is 1: it is a flag and
         // no count.
         EXPECT_EQ(p.stepOpen, 1);
       },
       "DESCRIPTION: d\n"
       "    STEP: one\n"
       "        STEP: two\n"
       "        ERROR: Only one LefDefDataTestStep object can exist in any moment of the time, destroy previously "
       "created object.\n"
       "            COMMENT: inner\n"
       "        STEP: three\n"
       "\n"},
      {"beta to gamma", "", part("lines.txt", "beta", "gamma"),
       "    STEP: s\n        FILE: 'lines.txt' the title\n            ...\n            beta\n            gamma\n"
       "            ...\n\n"},
      {"one line", "", part("lines.txt", "gamma", "gamma"),
       "    STEP: s\n        FILE: 'lines.txt' the title\n            ...\n            gamma\n            ...\n\n"},
      // The search ends at the end line before the begin line was seen.
      {"gamma to beta", "", part("lines.txt", "gamma", "beta"),
       "    STEP: s\n        FILE: 'lines.txt' the title\n            ERROR: File part 'gamma' ... 'beta' isn't "
       "found.\n\n"},
      {"a begin without an end", "", part("lines.txt", "beta", "omega"),
       "    STEP: s\n        FILE: 'lines.txt' the title\n            ERROR: File part 'beta' ... 'omega' isn't "
       "found.\n\n"},
      {"a missing file", "", part("none.txt", "beta", "gamma"),
       "    STEP: s\n        FILE: 'none.txt' the title\n            ERROR: file not found\n\n"},
      // Read 999 characters at a time, a long line is three.
      {"a 2500-character line", "", part("long.txt", "a", "b"),
       "    STEP: s\n        FILE: 'long.txt' the title\n            ...\n            a\n            " +
           longLine.substr(0, 999) + "\n            " + longLine.substr(999, 999) + "\n            " +
           longLine.substr(1998) + "\n            b\n            ...\n\n"},
  };
  for (const auto& r : rows) EXPECT_EQ(dump(r.description, r.body), r.expected) << r.what;
}

// The kit prints each object alone first, and those texts are spliced between the headers the step
// should write. The test thus checks headers, order and indentation without fixing the kit's own
// format of an object.
TEST(LefDefDataTestPrinter, ObjectPrintoutsStandUnderTheirHeaders) {
  TmpDir dir;
  CwdGuard cwd(dir.path());
  const qnNativeNS ns;
  qnLib* lib = qnLib::create(qnScalarName(ns, "lib"), "lib");
  qnTech* tech = qnTech::create(lib);
  qnPhysicalLayer* m1 = qnPhysicalLayer::create(tech, "M1", 1, qncMetalMaterial, 1);
  qnConstraint* width =
      qnLayerConstraint::create(1, qnLayerConstraintDef::get(qncMinWidth), qnIntValue::create(tech, 100), true);
  qnConstraintGroupMem::create(tech->getFoundryRules(), width);
  qnDesign* master = qnDesign::open(lib, qnScalarName(ns, "INV"), qnScalarName(ns, "abstract"), 'w');
  // The instance terminal further down is created by the name "A", so the master gets a terminal
  // of that name.
  qnScalarTerm::create(qnScalarNet::create(qnBlock::create(master), qnScalarName(ns, "a")), qnScalarName(ns, "A"));
  qnDesign* top = qnDesign::open(lib, qnScalarName(ns, "top"), qnScalarName(ns, "layout"), 'w');
  qnBlock* block = qnBlock::create(top);
  qnNet* net = qnScalarNet::create(block, qnScalarName(ns, "n"));
  qnTerm* term = qnScalarTerm::create(net, qnScalarName(ns, "P"));
  qnInst* inst = qnScalarInst::create(block, qnScalarName(ns, "lib"), qnScalarName(ns, "INV"), qnScalarName(ns, "abstract"),
                                      qnScalarName(ns, "i"), qnTransform(), nullptr, qncInheritFromTopBlock,
                                      qncPlacedPlacementStatus);
  qnInstTerm* instTerm = qnInstTerm::create(net, inst, qnScalarName(ns, "A"));

  // Each object as the kit prints it into a dump of its own, indented by 12.
  const auto printout = [](const std::function<void(qnTestOutput&)>& print) {
    // Each call opens the same file anew and closes it before reading, so the text holds one
    // object and nothing is still buffered.
    qnTestOutput out;
    out.openOutFile("alone.data.out");
    // An object inside a step stands at 12: the step's heading at 4, the object's header at 8, its
    // printout one level deeper.
    out.incIndent(12);
    print(out);
    out.closeOutFile();
    return readFile("alone.data.out");
  };
  const std::string expected =
      "    STEP: objects\n        LAYER: l\n" + printout([&](qnTestOutput& o) { o.print(m1, 0x2); }) +
      "        CONSTRAINT: c\n" + printout([&](qnTestOutput& o) { o.print(width, 0x2); }) +
      "        INSTANCE TERM: it\n" + printout([&](qnTestOutput& o) { o.print(instTerm, 0x2); }) +
      "        TERM: t\n" + printout([&](qnTestOutput& o) { o.print(term, 0x2); }) + "        NET: n\n" +
      printout([&](qnTestOutput& o) { o.print(net, 0x2); }) + "        COMMENT: after\n\n";
  EXPECT_EQ(dump("",
                 [&](LefDefDataTestPrinter& p) {
                   LefDefDataTestStep step(p, "objects");
                   step.printLayer(m1, 0x2, "l");
                   step.printConstraint(width, 0x2, "c");
                   step.printInstTerm(instTerm, 0x2, "it");
                   step.printTerm(term, 0x2, "t");
                   step.printNet(net, 0x2, "n");
                   step.printComment("after");
                 }),
            expected);
  // Keeps the comparison above from passing on nothing: were all the printouts empty, both texts
  // would still agree, but the headers alone reach only 8 spaces, so a line at 12 proves that an
  // object was printed.
  EXPECT_NE(expected.find("\n            "), std::string::npos);
  top->close();
  master->close();
  lib->close();
}
