// Layer rules that older files carry in LEF57_ and LEF58_TYPE properties, read
// back into the layer through the same operations the grammar calls.
//
// Each reader works on a private copy of the value and never reads past its
// end. A statement that stops where a further token is required stores nothing
// and gives the message its form gives for a wrong token at that place (none
// where a wrong token there ends silently).
#include <cstdlib>
#include <cstring>
#include <string>

#include "lefdefNumber.h"
#include "lefiLayer.hpp"
#include "lefiLayerRecords.hpp"
#include "lefrData.hpp"
#include "lefrSettings.hpp"

namespace LefDefParser {

namespace {

double readVersion() {
  if (lefData) return lefData->fileVersion;
  if (lefSettings && lefSettings->versionValue != 0) return lefSettings->versionValue;
  return 5.8;
}

// A null token matches no word, so a reader can test the result of next() directly and treat the
// end of the value as a wrong word.
bool is(const char* token, const char* word) { return token && std::strcmp(token, word) == 0; }
// Tokens are cut at blanks alone, so a semicolon followed by a line end arrives as one token.
// Testing the first character accepts it, where a comparison with ";" would not.
bool startsSemicolon(const char* token) { return token && token[0] == ';'; }
// Where the value counts as ended: no token, or one that begins with a line end.
bool valueEnds(const char* token) { return !token || token[0] == '\n' || token[0] == '\r'; }
// Needs a non-null token. strtod passes over leading white space, line ends included, and gives 0
// for text that holds no number.
double number(const char* token) { return std::strtod(token, nullptr); }
int count(const char* token) { return saturatingAtoi(token); }

void report(const lefMessage& message, const char* value) {
  lefError(message.number, lefFormat(message.text, value).c_str());
}

// For texts that take the value first and the layer type second. The LEF58_TYPE messages take
// other arguments and are formatted in parseLayerType.
void reportType(const lefMessage& message, const char* value, const char* type) {
  lefError(message.number, lefFormat(message.text, value, type).c_str());
}

// For a table that was not handed to setAntennaPWL. Destroy has to come first, while the object's
// memory still exists.
void releaseTable(lefiAntennaPWL* table) {
  table->Destroy();
  lefFree(table);
}

using lef57Reader = void (lefiLayer::*)(int);

// Ties a property name to the member that reads it; the reader receives the index of the property,
// not its value.
struct lef57Property {
  const char* name;
  lef57Reader read;
};

// Names are matched in full, so a LEF57_ property missing here is passed over without a message. A
// new entry must keep the LEF57_ prefix, because parse65nmRules filters on it first.
const lef57Property kLef57Properties[] = {
    {"LEF57_SPACING", &lefiLayer::parseSpacing},
    {"LEF57_ARRAYSPACING", &lefiLayer::parseArraySpacing},
    {"LEF57_MINSTEP", &lefiLayer::parseMinstep},
    {"LEF57_ANTENNACUMROUTINGPLUSCUT", &lefiLayer::parseAntennaCumRouting},
    {"LEF57_ANTENNAGATEPLUSDIFF", &lefiLayer::parseAntennaGatePlus},
    {"LEF57_ANTENNAAREAMINUSDIFF", &lefiLayer::parseAntennaAreaMinus},
    {"LEF57_ANTENNAAREADIFFREDUCEPWL", &lefiLayer::parseAntennaAreaDiff},
    {"LEF57_ENCLOSURE", &lefiLayer::parseLayerEnclosure},
};

}  // namespace

// Blank-separated tokens of a private copy, cut in place. Tabs and line ends
// belong to the tokens.
class lefiLayer::ValueTokens {
 public:
  // The text must be writable and must outlive the tokens, which are pointers into it.
  explicit ValueTokens(char* text) : next_(text) {}

  // The next token, or null at the end of the value.
  char* next() {
    // A peeked token is handed out once and then forgotten, so the following call goes on from
    // next_.
    if (peeked_) {
      char* token = peeked_;
      peeked_ = nullptr;
      return token;
    }
    while (*next_ == ' ') ++next_;
    // next_ stays on the terminator, so further calls at the end of the value keep returning null.
    if (!*next_) return nullptr;
    char* token = next_;
    while (*next_ && *next_ != ' ') ++next_;
    // The blank after the token becomes its terminator and is stepped over. At the end of the
    // value there is no blank, and next_ must not move past the existing terminator.
    if (*next_) *next_++ = '\0';
    return token;
  }
  char* peek() {
    // A null result is not remembered, but asking again at the end just yields null again.
    if (!peeked_) peeked_ = next();
    return peeked_;
  }
  // Passes over the rest of a skipped statement, up to a token that begins
  // with a semicolon or a line end.
  void skipStatement(const char* token) {
    while (token && token[0] != ';' && token[0] != '\n' && token[0] != '\r') token = next();
  }

 private:
  // Start of the text not yet cut. While a token is peeked, this already lies behind that token.
  char* next_;
  char* peeked_ = nullptr;
};

// Goes through the properties in stored order, so several with the same name are each read in
// turn. A failure inside one reader does not stop the next property.
void lefiLayer::parse65nmRules() {
  if (readVersion() < 5.6) return;
  for (int i = 0; i < props_.count(); ++i) {
    const char* name = props_.name(i);
    // Only string properties whose name has something after the six characters of the prefix go on
    // to the table.
    if (!name || props_.type(i) != 'S' || std::strlen(name) <= 6 || std::strncmp(name, "LEF57_", 6) != 0) continue;
    for (const lef57Property& reader : kLef57Properties) {
      if (std::strcmp(name, reader.name) == 0) {
        (this->*reader.read)(i);
        break;
      }
    }
  }
}

// Uses its own gate of 5.7, one step above the LEF57 readers. With several LEF58_TYPE properties,
// each valid one calls setLayerType, in order.
void lefiLayer::parseLEF58Layer() {
  if (readVersion() < 5.7) return;
  for (int i = 0; i < props_.count(); ++i) {
    const char* name = props_.name(i);
    if (name && std::strcmp(name, "LEF58_TYPE") == 0) parseLayerType(i);
  }
}

// Must keep the same threshold as parseLEF58Layer, so that the answer agrees with what that method
// does.
int lefiLayer::need58PropsProcessing() const { return readVersion() >= 5.7 ? 1 : 0; }

// The copy lives in one buffer per layer that each call sets anew, so tokens from an earlier call
// must no longer be used. Readers keep the uncut value beside it for their messages, as the copy
// is broken up by terminators.
char* lefiLayer::valueCopy(int index) {
  scratch_.set(props_.value(index));
  return scratch_.buffer();
}

// LEF57_SPACING: SPACING statements, routing (ENDOFLINE) or cut forms.

namespace {

// Lists the words that can open a cut spacing. A word added here also needs a branch in
// readCutSpacing; otherwise its entry is stored with the bare spacing and the value ends without a
// message.
bool isCutKeyword(const char* k) {
  for (const char* word : {"CENTERTOCENTER", "SAMENET", "LAYER", "ADJACENTCUTS", "PARALLELOVERLAP", "AREA"}) {
    if (is(k, word)) return true;
  }
  return false;
}

}  // namespace

void lefiLayer::parseSpacing(int index) {
  // One value may hold several statements. The word after the number picks the form, and the
  // form's reader returns true when the next statement may be tried. Statements stored before a
  // failure stay stored.
  const char* value = propValue(index);
  if (!value) return;
  ValueTokens tokens(valueCopy(index));
  for (;;) {
    // Anything but a further SPACING ends the value silently, which is also the normal way out
    // when no token is left.
    if (!is(tokens.next(), "SPACING")) return;
    const char* spacingText = tokens.next();
    const char* k = spacingText ? tokens.next() : nullptr;
    if (!k) return report(lefMsgLef57SpacingSyntaxEither, value);
    double spacing = number(spacingText);
    // Ends the whole value without a message; statements behind this one are not read either.
    if (is(k, "SAMEMETAL")) return;
    bool goOn;
    if (is(k, "ENDOFLINE")) {
      goOn = readEndOfLineSpacing(tokens, spacing, value);
    } else if (isCutKeyword(k)) {
      goOn = readCutSpacing(tokens, k, spacing, value);
    } else {
      return report(lefMsgLef57SpacingSyntaxEither, value);
    }
    if (!goOn) return;
  }
}

// Collects the complete statement before storing, so there is nothing to take back on failure.
// "SPACING 0.1 ENDOFLINE 0.2 WITHIN 0.05 ;" stores spacing 0.1, width 0.2 and within 0.05.
bool lefiLayer::readEndOfLineSpacing(ValueTokens& tokens, double spacing, const char* value) {
  if (std::strcmp(type(), "ROUTING") != 0) {
    reportType(lefMsgLef57SpacingRoutingOnly, value, type());
    return false;
  }
  const char* widthText = tokens.next();
  if (!widthText || !is(tokens.next(), "WITHIN")) {
    report(lefMsgLef57SpacingSyntaxEither, value);
    return false;
  }
  const char* withinText = tokens.next();
  if (!withinText) {
    report(lefMsgLef57SpacingSyntaxEither, value);
    return false;
  }
  double eolWidth = number(widthText);
  double eolWithin = number(withinText);
  const char* token = tokens.next();
  if (valueEnds(token)) return false;
  // setSpacingMin must run first: it adds the entry that the end-of-line and parallel-edge setters
  // then fill.
  auto store = [&] {
    setSpacingMin(spacing);
    setSpacingEol(eolWidth, eolWithin);
  };
  if (startsSemicolon(token)) {
    store();
    return true;
  }
  // "PARALLELEDGE 0.3 WITHIN 0.4 TWOEDGES ;" gives parSpace 0.3 and parWithin 0.4. The entry is
  // made once the semicolon is seen, either right after the numbers or after TWOEDGES.
  if (is(token, "PARALLELEDGE")) {
    const char* spaceText = tokens.next();
    if (!spaceText || !is(tokens.next(), "WITHIN")) {
      report(lefMsgLef57SpacingSyntax, value);
      return false;
    }
    const char* parWithinText = tokens.next();
    token = parWithinText ? tokens.next() : nullptr;
    // Unlike the end after the first WITHIN number, which is silent, an end here is reported.
    if (valueEnds(token)) {
      report(lefMsgLef57SpacingSyntax, value);
      return false;
    }
    double parSpace = number(spaceText);
    double parWithin = number(parWithinText);
    if (startsSemicolon(token)) {
      store();
      setSpacingParSW(parSpace, parWithin);
      return true;
    }
    if (is(token, "TWOEDGES")) {
      token = tokens.next();
      if (startsSemicolon(token)) {
        store();
        setSpacingParSW(parSpace, parWithin);
        setSpacingParTwoEdges();
        return true;
      }
    }
  }
  // Reached with a continuation not handled above. The statement is dropped without a message, yet
  // true lets the caller go on with a following SPACING.
  tokens.skipStatement(token);
  return true;
}

// Stores while it reads, unlike the end-of-line form. What becomes of the entry on failure depends
// on the cause: a wrong token leaves it with the parts set so far, while a value that ends too
// early mostly removes it.
bool lefiLayer::readCutSpacing(ValueTokens& tokens, const char* token, double spacing, const char* value) {
  if (std::strcmp(type(), "CUT") != 0) {
    reportType(lefMsgLef57SpacingCutOnly, value, type());
    return false;
  }
  // Serves both as the index of the entry about to be added and as the count to return to.
  int before = spacings_.count;
  setSpacingMin(spacing);
  // The value ended inside the statement: its entry goes again.
  auto incomplete = [&](const lefMessage* message) {
    // Lowering the count leaves the slot itself in place, so a name set by a LAYER part has to be
    // cleared separately.
    spacings_.values[before].name.reset();
    spacings_.count = before;
    // The flag covers all spacings of the layer, so it is cleared only when no earlier entry
    // remains.
    if (before == 0) hasSpacing_ = 0;
    if (message) report(*message, value);
    return false;
  };
  auto fail = [&] {
    report(lefMsgLef57CutSpacingSyntax, value);
    return false;
  };
  // The statement's end: a semicolon, or a message.
  auto finish = [&](const char* last) {
    if (startsSemicolon(last)) return true;
    return last ? fail() : incomplete(&lefMsgLef57CutSpacingSyntax);
  };
  // CENTERTOCENTER and SAMENET may each stand alone or come before one of the forms below, in this
  // order. "SAMENET CENTERTOCENTER" matches no later branch and ends the value.
  if (is(token, "CENTERTOCENTER")) {
    setSpacingCenterToCenter();
    token = tokens.next();
    // A null message makes the removal silent, here and after SAMENET.
    if (!token) return incomplete(nullptr);
    if (startsSemicolon(token)) return true;
  }
  if (is(token, "SAMENET")) {
    setSpacingSamenet();
    token = tokens.next();
    if (!token) return incomplete(nullptr);
    if (startsSemicolon(token)) return true;
  }
  if (is(token, "LAYER")) {
    const char* name = tokens.next();
    if (!name) return false;  // the entry keeps its spacing
    setSpacingName(name);
    token = tokens.next();
    // STACK is optional; without it the token already read is the one that must end the statement.
    if (is(token, "STACK")) {
      setSpacingLayerStack();
      token = tokens.next();
    }
    return finish(token);
  }
  if (is(token, "ADJACENTCUTS")) {
    const char* cutsText = tokens.next();
    if (!cutsText) return incomplete(&lefMsgLef57CutSpacingSyntax);
    // A wrong count fails the statement where it stands, whatever follows.
    int cuts = count(cutsText);
    // The range is 2 to 4. "ADJACENTCUTS 3 WITHIN 0.2 ;" sets 3 and 0.2, while a count of 5 is
    // reported and leaves an entry with just its spacing.
    if (cuts < 2 || cuts > 4) return fail();
    const char* within = tokens.next();
    if (!within) return incomplete(&lefMsgLef57CutSpacingSyntax);
    if (!is(within, "WITHIN")) return fail();
    const char* withinText = tokens.next();
    if (!withinText) return incomplete(&lefMsgLef57CutSpacingSyntax);
    setSpacingAdjacent(cuts, number(withinText));
    token = tokens.next();
    if (is(token, "EXCEPTSAMEPGNET")) {
      setSpacingAdjacentExcept();
      token = tokens.next();
    }
    return finish(token);
  }
  if (is(token, "PARALLELOVERLAP")) {
    setSpacingParallelOverlap();
    return finish(tokens.next());
  }
  if (is(token, "AREA")) {
    const char* areaText = tokens.next();
    if (!areaText) return incomplete(&lefMsgLef57CutSpacingSyntax);
    setSpacingArea(number(areaText));
    return finish(tokens.next());
  }
  return false;  // another word after CENTERTOCENTER or SAMENET ends the value
}

// LEF57_ARRAYSPACING: one ARRAYSPACING statement.

void lefiLayer::parseArraySpacing(int index) {
  const char* value = propValue(index);
  if (!value) return;
  ValueTokens tokens(valueCopy(index));
  if (!is(tokens.next(), "ARRAYSPACING")) return report(lefMsgLef57ArraySpacingSyntax, value);
  // Taken before any setter runs, so that a value ending too early can put the layer back as it
  // was. A wrong token reports without this step and leaves what was already stored.
  const int keptLongArray = arrayLongArray_;
  const double keptViaWidth = arrayViaWidth_;
  const double keptCutSpacing = arrayCutSpacing_;
  const int keptArrayCuts = arrayCuts_.count;
  auto incomplete = [&](const lefMessage& message) {
    arrayLongArray_ = keptLongArray;
    arrayViaWidth_ = keptViaWidth;
    arrayCutSpacing_ = keptCutSpacing;
    // Entries added by this value are dropped by count; those from before it keep their places.
    arrayCuts_.count = keptArrayCuts;
    report(message, value);
  };
  // LONGARRAY and WIDTH are held here until CUTSPACING arrives, and reach the layer together with
  // it.
  int longArray = 0;
  double viaWidth = 0;
  double cutSpacing = 0;
  bool arrayCutsRead = false;
  for (;;) {
    const char* token = tokens.next();
    if (!token) return incomplete(lefMsgLef57ArraySpacingToken);
    if (is(token, ";")) break;
    if (is(token, "LONGARRAY")) {
      // A non-zero cutSpacing doubles as the sign that CUTSPACING was read. It thus fixes the
      // order: LONGARRAY and WIDTH before it, ARRAYCUTS after it. A spacing of 0 counts as not
      // given.
      if (cutSpacing != 0) return report(lefMsgLef57ArraySpacingLongArray, value);
      longArray = 1;
    } else if (is(token, "WIDTH")) {
      if (cutSpacing != 0) return report(lefMsgLef57ArraySpacingWidth, value);
      const char* widthText = tokens.next();
      if (!widthText) return incomplete(lefMsgLef57ArraySpacingToken);
      viaWidth = number(widthText);
    } else if (is(token, "CUTSPACING")) {
      if (cutSpacing != 0) return report(lefMsgLef57ArraySpacingCutTwice, value);
      const char* cutText = tokens.next();
      if (!cutText) return incomplete(lefMsgLef57ArraySpacingToken);
      cutSpacing = number(cutText);
      if (longArray) setArraySpacingLongArray();
      // Set even when no WIDTH was read, in which case the width is 0.
      setArraySpacingWidth(viaWidth);
      setArraySpacingCut(cutSpacing);
    } else if (is(token, "ARRAYCUTS")) {
      if (cutSpacing == 0) return report(lefMsgLef57ArraySpacingNoCut, value);
      const char* cutsText = tokens.next();
      const char* keyword = cutsText ? tokens.next() : nullptr;
      // The message tells the two ends apart: a count without its SPACING keyword, or no count at
      // all.
      if (!keyword) return incomplete(cutsText ? lefMsgLef57ArraySpacingNoSpacing : lefMsgLef57ArraySpacingToken);
      if (!is(keyword, "SPACING")) return report(lefMsgLef57ArraySpacingNoSpacing, value);
      const char* spacingText = tokens.next();
      if (!spacingText) return incomplete(lefMsgLef57ArraySpacingToken);
      // May run several times for one value. "CUTSPACING 0.2 ARRAYCUTS 3 SPACING 1 ARRAYCUTS 4
      // SPACING 1.5 ;" adds the pairs 3 with 1 and 4 with 1.5.
      addArraySpacingArray(count(cutsText), number(spacingText));
      arrayCutsRead = true;
    } else {
      return report(lefMsgLef57ArraySpacingToken, value);
    }
  }
  // The semicolon was reached without any ARRAYCUTS. This reports but does not restore, so a cut
  // spacing already stored stays.
  if (!arrayCutsRead) report(lefMsgLef57ArraySpacingNoArrayCuts, value);
}

// LEF57_MINSTEP: one MINSTEP statement, stored at its semicolon.

void lefiLayer::parseMinstep(int index) {
  const char* value = propValue(index);
  if (!value) return;
  if (std::strcmp(type(), "ROUTING") != 0) return reportType(lefMsgLef57MinstepRoutingOnly, value, type());
  ValueTokens tokens(valueCopy(index));
  if (!is(tokens.next(), "MINSTEP")) return report(lefMsgLef57MinstepSyntax, value);
  const char* lengthText = tokens.next();
  if (!lengthText) return report(lefMsgLef57MinstepEnded, value);
  double length = number(lengthText);
  // For these numbers 0 means not given: the loop uses it to detect repeats and conflicts, and the
  // storing below skips it.
  int maxEdges = 0;
  double minAdjLength = 0;
  double minBetweenLength = 0;
  bool exceptSameCorners = false;
  // Reads the number after a keyword; false when the copy ends first. A line
  // end ends the value only where a keyword is due, so "\n2" reads as 2.
  auto read = [&](auto& into, auto convert) {
    // The converter is passed in, so one helper reads both the integer edge count and the lengths.
    const char* text = tokens.next();
    if (!text) return false;
    into = convert(text);
    return true;
  };
  for (;;) {
    const char* token = tokens.next();
    if (valueEnds(token)) return report(lefMsgLef57MinstepEnded, value);
    if (is(token, ";")) break;
    if (is(token, "MAXEDGES")) {
      if (maxEdges != 0) return report(lefMsgLef57MinstepSyntaxNoStop, value);
      if (!read(maxEdges, count)) return report(lefMsgLef57MinstepEnded, value);
    } else if (is(token, "MINADJACENTLENGTH")) {
      // MINADJACENTLENGTH and MINBETWEENLENGTH exclude each other, whichever comes first.
      // EXCEPTSAMECORNERS needs a non-zero MINBETWEENLENGTH before it.
      if (minBetweenLength != 0) return report(lefMsgLef57MinstepSyntaxNoStop, value);
      if (!read(minAdjLength, number)) return report(lefMsgLef57MinstepEnded, value);
    } else if (is(token, "MINBETWEENLENGTH")) {
      if (minAdjLength != 0) return report(lefMsgLef57MinstepSyntaxNoStop, value);
      if (!read(minBetweenLength, number)) return report(lefMsgLef57MinstepEnded, value);
    } else if (is(token, "EXCEPTSAMECORNERS")) {
      if (minBetweenLength == 0) return report(lefMsgLef57MinstepSyntaxNoStop, value);
      exceptSameCorners = true;
    } else {
      return report(lefMsgLef57MinstepSyntax, value);
    }
  }
  // A length of 0 makes no entry; its other values go with it rather than
  // onto an earlier entry.
  if (length == 0) return;
  // Must come first, as the calls below add to the entry it makes. "MINSTEP 0.05 MAXEDGES 1 ;"
  // makes an entry of 0.05 with one edge and leaves the other parts unset.
  addMinstep(length);
  if (maxEdges != 0) addMinstepMaxedges(maxEdges);
  if (minAdjLength != 0) addMinstepMinAdjLength(minAdjLength);
  if (minBetweenLength != 0) addMinstepMinBetLength(minBetweenLength);
  if (exceptSameCorners) addMinstepXSameCorners();
}

// LEF57_ANTENNA* values, stored on the current antenna model.

void lefiLayer::parseAntennaCumRouting(int index) {
  const char* value = propValue(index);
  if (!value) return;
  ValueTokens tokens(valueCopy(index));
  if (!is(tokens.next(), "ANTENNACUMROUTINGPLUSCUT")) return report(lefMsgLef57CumRoutingSyntax, value);
  // The keyword alone turns the setting on; whatever follows it is not looked at.
  setAntennaCumRoutingPlusCut();
}

// Shared by the two properties made of a keyword and one factor; the caller supplies the setter. A
// wrong keyword and a missing factor give the same message, and nothing is set.
void lefiLayer::parseAntennaFactor(int index, const char* keyword, const lefMessage& message,
                                   void (lefiLayer::*set)(double)) {
  const char* value = propValue(index);
  if (!value) return;
  ValueTokens tokens(valueCopy(index));
  const char* factor = is(tokens.next(), keyword) ? tokens.next() : nullptr;
  if (!factor) return report(message, value);
  (this->*set)(number(factor));
}

void lefiLayer::parseAntennaGatePlus(int index) {
  parseAntennaFactor(index, "ANTENNAGATEPLUSDIFF", lefMsgLef57GatePlusDiffSyntax, &lefiLayer::setAntennaGatePlusDiff);
}

void lefiLayer::parseAntennaAreaMinus(int index) {
  parseAntennaFactor(index, "ANTENNAAREAMINUSDIFF", lefMsgLef57AreaMinusDiffSyntax,
                     &lefiLayer::setAntennaAreaMinusDiff);
}

void lefiLayer::parseAntennaAreaDiff(int index) {
  const char* value = propValue(index);
  if (!value) return;
  ValueTokens tokens(valueCopy(index));
  // Parentheses must stand apart as tokens: "ANTENNAAREADIFFREDUCEPWL ( ( 0 1 ) ( 0.5 0.2 ) )"
  // gives the pairs 0, 1 and 0.5, 0.2.
  if (!is(tokens.next(), "ANTENNAAREADIFFREDUCEPWL")) return report(lefMsgLef57AreaDiffReduceSyntax, value);
  if (!is(tokens.next(), "(")) return;
  // Owned by this method until setAntennaPWL takes it, so each way out before that has to release
  // it.
  lefiAntennaPWL* table = lefiAntennaPWL::create();
  for (;;) {
    const char* token = tokens.next();
    if (!token) return releaseTable(table);
    // This is the outer parenthesis, since each pair consumes its own. Tokens behind it are not
    // read.
    if (is(token, ")")) return setAntennaPWL(lefiAntennaAreaDiffReducePwlE, table);
    if (!is(token, "(")) continue;  // passed over between pairs
    const char* diffusion = tokens.next();
    const char* ratio = diffusion ? tokens.next() : nullptr;
    // A broken pair drops the whole table, silently.
    if (!ratio || !is(tokens.next(), ")")) return releaseTable(table);
    table->addAntennaPWL(number(diffusion), number(ratio));
  }
}

// LEF57_ENCLOSURE: one ENCLOSURE statement, stored at its semicolon.

void lefiLayer::parseLayerEnclosure(int index) {
  const char* value = propValue(index);
  if (!value) return;
  if (std::strcmp(type(), "CUT") != 0) return reportType(lefMsgLef57EnclosureCutOnly, value, type());
  ValueTokens tokens(valueCopy(index));
  if (!is(tokens.next(), "ENCLOSURE")) return report(lefMsgLef57EnclosureSyntax, value);
  // Points to a literal rather than into the copy, and stays null when neither ABOVE nor BELOW is
  // given.
  const char* rule = nullptr;
  bool overhangsRead = false, widthRead = false, exceptRead = false, lengthRead = false;
  double overhang1 = 0, overhang2 = 0, minWidth = 0, cutWithin = 0, minLength = 0;
  for (;;) {
    const char* token = tokens.next();
    if (!token) return report(lefMsgLef57EnclosureSyntax, value);
    if (is(token, ";")) break;
    // Leaves without a message, and nothing is stored because the storing waits for the semicolon.
    // NOSHAREDEDGE below does the same.
    if (is(token, "CUTCLASS")) return;
    if (is(token, "ABOVE") || is(token, "BELOW")) {
      // The side has to come before the two overhangs.
      if (overhangsRead) return report(lefMsgLef57EnclosureSyntax, value);
      rule = is(token, "ABOVE") ? "ABOVE" : "BELOW";
    } else if (is(token, "WIDTH")) {
      const char* widthText = overhangsRead ? tokens.next() : nullptr;
      if (!widthText) return report(lefMsgLef57EnclosureSyntax, value);
      minWidth = number(widthText);
      widthRead = true;
      // The exception is optional, so the token is only peeked at; if it is another word or the
      // semicolon, the main loop still has to see it.
      if (is(tokens.peek(), "EXCEPTEXTRACUT")) {
        tokens.next();
        const char* withinText = tokens.next();
        if (!withinText) return report(lefMsgLef57EnclosureSyntax, value);
        cutWithin = number(withinText);
        exceptRead = true;
        if (is(tokens.peek(), "NOSHAREDEDGE")) return;
      }
    } else if (is(token, "LENGTH")) {
      // LENGTH needs the overhangs before it and is refused once a WIDTH was read.
      if (widthRead || !overhangsRead) return report(lefMsgLef57EnclosureSyntaxLength, value);
      const char* lengthText = tokens.next();
      if (!lengthText) return report(lefMsgLef57EnclosureSyntax, value);
      minLength = number(lengthText);
      lengthRead = true;
    } else if (!overhangsRead) {
      // Before the overhangs are known, a token that is no keyword counts as the first of the two.
      // "ENCLOSURE ABOVE 0.05 0.01 WIDTH 0.3 ;" gives 0.05 and 0.01, then a minimum width of 0.3.
      const char* second = tokens.next();
      if (!second) return report(lefMsgLef57EnclosureSyntax, value);
      overhang1 = number(token);
      overhang2 = number(second);
      overhangsRead = true;
    } else {
      return report(lefMsgLef57EnclosureSyntax, value);
    }
  }
  if (!overhangsRead) return report(lefMsgLef57EnclosureSyntax, value);
  // Makes the entry first; the optional parts follow and are stored only if their keyword was
  // read, so an explicit 0 is stored too.
  addEnclosure(rule, overhang1, overhang2);
  if (widthRead) addEnclosureWidth(minWidth);
  if (exceptRead) addEnclosureExceptEC(cutWithin);
  if (lengthRead) addEnclosureLength(minLength);
}

// LEF58_TYPE: TYPE, a LEF58 type registered for the layer's TYPE, ';'.

void lefiLayer::parseLayerType(int index) {
  const char* value = propValue(index);
  if (!value) return;
  std::string text(value);
  int position = 0;
  if (lefrSettings::getToken(text, position) != "TYPE") return report(lefMsgLef58TypeSyntax, value);
  std::string lef58Type = lefrSettings::getToken(text, position);
  // The registry is keyed by the LEF58 type, a blank and the layer's own type, so the same LEF58
  // type can be allowed for one kind of layer and refused for another.
  std::string pair = lef58Type + ' ' + type();
  if (lefSettings && lefSettings->lef58Types.count(pair) != 0) return setLayerType(lef58Type.c_str());
  std::string valid = lefSettings ? lefSettings->getLayerLef58Types(type()) : std::string();
  // An empty list means no LEF58 type is known for this layer type, or there are no settings to
  // ask. Otherwise the message names the types that would be accepted.
  if (valid.empty()) {
    lefError(lefMsgLef58TypeNotAllowed.number, lefFormat(lefMsgLef58TypeNotAllowed.text, type()).c_str());
  } else {
    lefError(lefMsgLef58TypeInvalid.number,
             lefFormat(lefMsgLef58TypeInvalid.text, lef58Type.c_str(), type(), valid.c_str()).c_str());
  }
}

}  // namespace LefDefParser
