// The pin import: one helper per import turns each PIN of the open macro
// design into a single-bit terminal with its net, one pin per PORT, the
// terminal's attributes and its antenna data per antenna model.
#pragma once

#include "qnDesign.h"

namespace LefDefParser {
class lefiPin;
}

namespace qnLefDef {

class LefIn;

class LefInPin {
 public:
  explicit LefInPin(LefIn& lefIn);
  LefInPin(const LefInPin&) = delete;
  LefInPin& operator=(const LefInPin&) = delete;
  virtual ~LefInPin();

  // The steps in order; a thrown error ends the pin at that step and keeps
  // what the steps before it made. A pin merged into its must-join terminal
  // ends after the must-join step.
  virtual void parse(LefDefParser::lefiPin* lefPin);
  // A missing must-join terminal throws 50059. A power or ground pin warns
  // 50156 and its ports become pins of the must-join terminal instead (not
  // when appending to one that had pins before this read: 50112); its own
  // terminal is destroyed when this pin made it, one an earlier PIN of the
  // name made keeps its pins. One that names itself is taken as having no
  // MUSTJOIN: the merge would destroy the ports it just moved.
  virtual void parseMustJoin();
  // Appending to a design whose terminal had pins before this read warns
  // 50112 and adds none.
  virtual void parsePorts();
  virtual void parseDirection();
  virtual void parseUse();
  virtual void parseShape();
  // A rule group missing in the technology throws 50060.
  virtual void parseTaperRule();
  virtual void parseSensitivity();
  // A text without a blank throws 50061.
  virtual void parseNetExpr();
  virtual void parseProperties();
  // The 5.3 values when there are any, else the 5.4 values.
  virtual void parseAntenna();
  // Replaces the model-0 data; the values are checked one by one
  // (50064-50068).
  virtual void parseAntenna53();
  // Adds to the data of each model the terminal has.
  virtual void parseAntenna54();
  virtual void parseAntennaGeneric(Quillon_4::qnAntennaData& data);
  virtual void parseAntennaModel(Quillon_4::qnAntennaData& data, unsigned index);
  // The terminal of the pin's name, found or made with its net; a name that
  // is neither a scalar nor a vector-bit name throws 50058.
  virtual void createTerm();
  // The net of the pin's name, found or made; null for a name that is
  // neither a scalar nor a vector-bit name.
  virtual Quillon_4::qnNet* getNet(Quillon_4::qnBlockDomainVisibility visibility);

 protected:
  Quillon_4::qnBlock* topBlock() const;
  // The terminal of that name in the top block; null for none and for a
  // text that names no terminal.
  Quillon_4::qnBitTerm* findTerm(const char* text) const;
  // The pin has ports, but the design is open for appending and the
  // terminal had pins before this read: 50112 is given and the ports are
  // not read.
  bool appendsToPins(const Quillon_4::qnBitTerm* term);
  // The pin's ports as pins of the terminal, unless appendsToPins.
  void addPorts(Quillon_4::qnBitTerm* owner);

  LefDefParser::lefiPin* pin = nullptr;  // valid while parse runs
  Quillon_4::qnBitTerm* terminal = nullptr;
  int termType = 0;
  int sigType = 0;
  int merged = 0;
  // Set when createTerm made the terminal rather than found it.
  int madeTerm = 0;
  LefIn& lefIn;

 private:
  // The pin's name in the LEF name space and its kind (scalar, vector bit,
  // else empty).
  Quillon_4::qnName pinName;
  Quillon_4::qnNameTypeEnum pinNameType = Quillon_4::qncEmptyNameType;
};

}  // namespace qnLefDef
