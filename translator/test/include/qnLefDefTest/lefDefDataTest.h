// qnLefDef::LefDefDataTestPrinter, the data dump of a test ("<base>.data.out")
// that the post-test step compares with "<base>.data.ref", and
// LefDefDataTestStep, one titled section of it: comments, excerpts of text
// files and printouts of layers, constraints, terminals and nets framed by
// header lines.
#pragma once

#include "qnUnitTest/qnTestOutput.h"

namespace qnLefDef {

class LefDefDataTestPrinter {
 public:
  // Opens "<base>.data.out" (qnError 181 when it cannot be opened); a
  // description gives the first line.
  LefDefDataTestPrinter(const Quillon_4::qnString& base, const Quillon_4::qnString& description);
  // An empty line, then the file is closed.
  ~LefDefDataTestPrinter();
  LefDefDataTestPrinter(const LefDefDataTestPrinter&) = delete;
  LefDefDataTestPrinter& operator=(const LefDefDataTestPrinter&) = delete;

  void printStr(const Quillon_4::qnString& text);
  void incIndent();
  void decIndent();

  // A flag, not a count: closing any step clears it.
  int stepOpen = 0;
  qnTestOutput output;
};

class LefDefDataTestStep {
 public:
  // A second step opened over an open one is reported in the dump; both
  // write.
  LefDefDataTestStep(LefDefDataTestPrinter& printer, const Quillon_4::qnString& title);
  ~LefDefDataTestStep();
  LefDefDataTestStep(const LefDefDataTestStep&) = delete;
  LefDefDataTestStep& operator=(const LefDefDataTestStep&) = delete;

  void printComment(const Quillon_4::qnString& text);
  // The lines of the file from the first line equal to beginLine to the
  // next line equal to endLine, both included, between "..." lines; one
  // error line when the file cannot be read or the part is not found.
  void printFilePart(const Quillon_4::qnString& file, const Quillon_4::qnString& beginLine,
                     const Quillon_4::qnString& endLine, const Quillon_4::qnString& title);
  void printLayer(Quillon_4::qnLayer* layer, unsigned flags, const Quillon_4::qnString& title);
  void printConstraint(Quillon_4::qnConstraint* constraint, unsigned flags, const Quillon_4::qnString& title);
  void printInstTerm(Quillon_4::qnInstTerm* instTerm, unsigned flags, const Quillon_4::qnString& title);
  void printTerm(Quillon_4::qnTerm* term, unsigned flags, const Quillon_4::qnString& title);
  void printNet(Quillon_4::qnNet* net, unsigned flags, const Quillon_4::qnString& title);

  LefDefDataTestPrinter& printer;

 private:
  void line(const char* head, const Quillon_4::qnString& text);
  template <class T>
  void printObject(const char* head, const T* object, unsigned flags, const Quillon_4::qnString& title);
};

}  // namespace qnLefDef
