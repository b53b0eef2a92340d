// The export base of the LEF and DEF writers: the library to be written and
// its technology opened read-only, the output file with indented output, the
// LEF/DEF names of orientations, the test of which constraint groups are
// written as non-default rules, and the PROPERTYDEFINITIONS block.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>

#include "qnDesign/qnDesignEnums.h"
#include "qnLefDefCore/lefDefBase.h"

namespace Quillon_4 {
class qnViaHeader;
}

namespace qnLefDef {

class LefDefOut : public LefDefBase {
 public:
  // Keeps references to the adapter and the name space (which may be built
  // after this constructor ran: it is not used here).
  LefDefOut(qnUtil::MsgAdapter& adapter, Quillon_4::qnLefNS& ns);
  // Closes neither the output file nor the technology.
  ~LefDefOut() override;

  // LefDefBase::init; the generated via names are forgotten and there is no
  // output file until initFile.
  void init() override;

  // --- slots added here, in slot order ---
  // The open library of that name, with read access taken; 50007 when none
  // is open.
  virtual void initLib(const Quillon_4::qnScalarName& libName);
  // The library's technology, read-only, with read access taken on its
  // library when that is another one; 50008 when the library has none,
  // 50123 when the adapter has seen technology conflicts.
  virtual void initTechDB();
  virtual void initFile(FILE* file);
  // The cut pattern of the parameters as PATTERN text (row groups of a
  // hexadecimal count and a compressed row), without indentation or line end.
  virtual void writeCutPattern(const Quillon_4::qnViaParam& params);
  // Whether cells of the type are written: every type unless the options
  // ask for LEF/DEF cell types only, which leave out none (0), via (12) and
  // types the formats do not know.
  virtual int isLefDefCellType(Quillon_4::qnCellType type) const;
  // Whether a group is written as a LEF or DEF non-default rule: not the
  // default or foundry rules, nor of the definition "LEFDefaultRouteSpec",
  // no member groups, and a hard valid-routing-layers list of routing layers
  // only (a layer of another kind warns 50144) or else a hard via list.
  virtual int isLefDefRule(const Quillon_4::qnConstraintGroup* group);
  virtual void validateDesign(Quillon_4::qnDesign* /*design*/) {}

  // Output: the indentation then the formatted text; a null format writes
  // nothing, nor does a writer without an output file. The text leaves for
  // the file in blocks: flushOutput hands over what is held, and a writer
  // calls it before its file is looked at or closed (initFile and init do it
  // for the file they leave).
  void output(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void outNoIndent(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void flushOutput();
  // One level of two blanks more or less; the depth stays between 0 and the
  // 63 levels the buffer holds.
  void incIndent();
  void decIndent();
  // Back to no indentation, as a run that stopped inside a block needs.
  void resetIndent();

  // A row of the cut array as upper-case hexadecimal digits, four columns
  // each (the missing low bits of a last short group 0).
  static void encodeCutRowPattern(const Quillon_4::qnViaParam& params, unsigned row, Quillon_4::qnString& hex);
  // Appends the row with each run of more than two equal digits as "R",
  // a count of at most F and the digit.
  static void compressCutRowPattern(const Quillon_4::qnString& hex, Quillon_4::qnString& out);

  // The LEF/DEF name of a database orientation ("N" for unknown numbers).
  static void getOrient(Quillon_4::qnOrient orient, Quillon_4::qnString& name);

  // Generated vias. A standard via header (or a sub-header of a custom one)
  // needs a via of its own in the text: it is named after its definition
  // with "_<k>", k counting up from the number of headers recorded, past
  // every via definition and variant name of the technology and every name
  // recorded. Other headers keep their definition's name. Either way the
  // header is recorded with its name.
  void addGenVia(Quillon_4::qnViaHeader* header, Quillon_4::qnString& name);
  // Records the header under a name chosen by the caller (a via the text
  // defines already).
  void recordGenVia(Quillon_4::qnViaHeader* header, const Quillon_4::qnString& name);
  // The name recorded for the header (the first record of it), else its
  // definition's name; a custom via header that is no sub-header always
  // gives its definition's.
  void getViaName(Quillon_4::qnViaHeader* header, Quillon_4::qnString& name) const;
  // keepNames 1: no header is found any more, while the names stay taken and
  // the numbering goes on; 0: both lists emptied.
  void clearGenVias(int keepNames);

  // A definition of the owner kind made from a property met on an object,
  // appended unless the name holds a line feed or '#', is no name of the
  // translator's name space, or is defined for that kind already, or the
  // property is of a kind LEF has no definition for.
  void addProp(Quillon_4::qnProp* prop, LefDefObjectType type);
  using LefDefPropDefs::addProp;
  // One line of the block; the value only for LIBRARY and DESIGN. A LIBRARY
  // or DESIGN string holding '#' or '"' writes no line.
  void writeProp(const LefDefIntProp* prop);
  void writeProp(const LefDefIntRangeProp* prop);
  void writeProp(const LefDefRealProp* prop);
  void writeProp(const LefDefRealRangeProp* prop);
  void writeProp(const LefDefStringProp* prop);
  // The PROPERTYDEFINITIONS block, nothing without definitions.
  void writePropDefs();

 protected:
  static constexpr unsigned cIndentBufSize = 128;

  // Entry i of one list belongs to entry i of the other; a forgotten header
  // is null.
  Quillon_4::qnArray<Quillon_4::qnViaHeader*> genViaHeaders;
  Quillon_4::qnArray<Quillon_4::qnString> genViaNames;
  static constexpr std::size_t cOutBufferSize = 1 << 16;

  unsigned indentPos = 0;
  unsigned indentStep = 2;
  // Blanks, cut by a NUL at indentPos.
  char indentBuf[cIndentBufSize];
  FILE* outFile = nullptr;

 private:
  // Most pieces are a few bytes and fit: copied in place, without a call.
  void put(const char* text, std::size_t n) {
    if (n > cOutBufferSize - outUsed) {
      putLong(text, n);
      return;
    }
    std::memcpy(outBuffer.get() + outUsed, text, n);
    outUsed += n;
  }
  void putLong(const char* text, std::size_t n);
  template <class T>
  void putNumber(T value, int base);
  void writeFormatted(const char* format, va_list args);

  // The text not yet handed to outFile.
  std::unique_ptr<char[]> outBuffer;
  std::size_t outUsed = 0;
  // Whether the definition's line carries its value: the properties of a
  // LIBRARY or DESIGN are the library's or design's own.
  static bool writesValue(const LefDefProp* prop);
  // A name is taken by a via definition or variant of the technology, or
  // recorded.
  bool isViaNameTaken(const Quillon_4::qnString& name) const;

  // The positions of the first record of each header and of each name, so
  // that a file naming many vias never walks the lists.
  qnUtil::HashTable<void*, unsigned> genViaHeaderIndex{256};
  qnUtil::HashTable<Quillon_4::qnString, unsigned> genViaNameIndex{256};
  // The first record that clearGenVias(1) has not nulled yet.
  unsigned liveGenViaHeaders = 0;
};

}  // namespace qnLefDef
