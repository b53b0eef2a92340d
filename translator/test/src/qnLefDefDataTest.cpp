// The data dump of a test and its titled steps.
#include "qnLefDefTest/lefDefDataTest.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace qnLefDef {

using namespace Quillon_4;

namespace {

// Writes a test's readable dump to a ".data.out" file. The printer owns the open output and its
// indentation, and a step prints a title and nests what follows one level deeper. Steps write
// through the printer they were given, so a step must be gone before its printer is. Errors met
// while dumping become lines of the dump and do not stop the test.
constexpr unsigned kStep = 4;
// One read takes at most this many characters; a longer line is read as
// several.
constexpr int kReadSize = 1000;

}  // namespace

// --- LefDefDataTestPrinter -------------------------------------------------------------------

LefDefDataTestPrinter::LefDefDataTestPrinter(const qnString& base, const qnString& description) {
  output.openOutFile(base + ".data.out");
  // Printed before the first incIndent, so the description stands one level to the left of
  // everything that follows.
  if (!description.isEmpty()) output.printLine("DESCRIPTION: %s\n", static_cast<const char*>(description));
  incIndent();
}

LefDefDataTestPrinter::~LefDefDataTestPrinter() {
  decIndent();
  output.printLine("%s\n", "");
  output.closeOutFile();
}

void LefDefDataTestPrinter::printStr(const qnString& text) {
  output.printLine("%s\n", static_cast<const char*>(text));
}

void LefDefDataTestPrinter::incIndent() { output.incIndent(kStep); }

void LefDefDataTestPrinter::decIndent() { output.decIndent(kStep); }

// --- LefDefDataTestStep ----------------------------------------------------------------------

LefDefDataTestStep::LefDefDataTestStep(LefDefDataTestPrinter& p, const qnString& title) : printer(p) {
  line("STEP: ", title);
  // The overlap is only reported: construction goes on, and the second step nests inside the
  // first.
  if (printer.stepOpen)
    printer.printStr(
        "ERROR: Only one LefDefDataTestStep object can exist in any moment of the time, destroy previously created "
        "object.");
  printer.incIndent();
  printer.stepOpen = 1;
}

LefDefDataTestStep::~LefDefDataTestStep() {
  printer.decIndent();
  printer.stepOpen = 0;
}

void LefDefDataTestStep::line(const char* head, const qnString& text) {
  printer.output.printLine("%s%s\n", head, static_cast<const char*>(text));
}

void LefDefDataTestStep::printComment(const qnString& text) { line("COMMENT: ", text); }

void LefDefDataTestStep::printFilePart(const qnString& file, const qnString& beginLine, const qnString& endLine,
                                       const qnString& title) {
  printer.output.printLine("FILE: '%s' %s\n", static_cast<const char*>(file), static_cast<const char*>(title));
  printer.incIndent();
  FILE* in = std::fopen(file, "r");
  // A missing file leaves an error line in the dump, and the indent taken above is given back
  // before the early return.
  if (!in) {
    printer.printStr("ERROR: file not found");
    printer.decIndent();
    return;
  }
  // Collected before anything is written: a part without its end writes
  // only the error line.
  std::vector<std::string> part;
  bool collecting = false;
  bool found = false;
  char buffer[kReadSize];
  while (std::fgets(buffer, kReadSize, in)) {
    std::size_t length = std::strlen(buffer);
    // fgets keeps the newline, so "END\n" of length 4 becomes "END" of length 3 and can equal
    // endLine. A last line without a newline passes unchanged.
    if (length && buffer[length - 1] == '\n') buffer[--length] = '\0';
    // Once collecting, each line is taken, so a repeated begin line is plain content.
    if (collecting || beginLine == buffer) {
      part.emplace_back(buffer, length);
      collecting = true;
    } else {
      collecting = false;
    }
    // Tested after the begin line, on the same text: with equal begin and end lines the part is
    // that single line. An end line met before any begin line also stops the reading, with found
    // still false.
    if (endLine == buffer) {
      found = collecting;
      break;
    }
  }
  std::fclose(in);
  if (found) {
    printer.printStr("...");
    for (const std::string& text : part) printer.printStr(text.c_str());
    printer.printStr("...");
  } else {
    printer.output.printLine("ERROR: File part '%s' ... '%s' isn't found.\n", static_cast<const char*>(beginLine),
                             static_cast<const char*>(endLine));
  }
  printer.decIndent();
}

// Shared body of the typed print methods: the titled line comes first, then the object one level
// deeper, with flags handed on unchanged.
template <class T>
void LefDefDataTestStep::printObject(const char* head, const T* object, unsigned flags, const qnString& title) {
  line(head, title);
  printer.incIndent();
  printer.output.print(object, flags);
  printer.decIndent();
}

void LefDefDataTestStep::printLayer(qnLayer* layer, unsigned flags, const qnString& title) {
  printObject<qnLayer>("LAYER: ", layer, flags, title);
}

void LefDefDataTestStep::printConstraint(qnConstraint* constraint, unsigned flags, const qnString& title) {
  printObject<qnConstraint>("CONSTRAINT: ", constraint, flags, title);
}

void LefDefDataTestStep::printInstTerm(qnInstTerm* instTerm, unsigned flags, const qnString& title) {
  printObject<qnInstTerm>("INSTANCE TERM: ", instTerm, flags, title);
}

void LefDefDataTestStep::printTerm(qnTerm* term, unsigned flags, const qnString& title) {
  printObject<qnTerm>("TERM: ", term, flags, title);
}

void LefDefDataTestStep::printNet(qnNet* net, unsigned flags, const qnString& title) {
  printObject<qnNet>("NET: ", net, flags, title);
}

}  // namespace qnLefDef
