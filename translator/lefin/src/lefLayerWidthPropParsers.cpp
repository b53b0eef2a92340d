/*
 * Reads and writes three LEF58 layer properties: a width, a width table and a span length table.
 * parse() checks the layer type, takes the statement word by word into the parser's fields and
 * returns a key; compose() prints those fields in the order parse() expects them. The key is the
 * property name, with the wrong-direction word added when the statement has it, so the two
 * variants of one property stay apart. ORTHOGONAL and EXCEPTOTHERSPAN do not enter the key.
 */
#include "qnLefIn/lefLayerWidthPropParsers.h"

#include "qnLefDefCore.h"

namespace qnLefDef {

namespace {

// The enum is unscoped, so its values pass straight to LefDefError as message numbers.
enum LefWidthPropMsgId : unsigned { cRoutingWidthWithoutWrongDir = 50191, cMastersliceWidthWithWrongDir = 50201 };

// Each property name serves twice: it goes to the base class in the constructor and starts the key
// parse() returns.
constexpr char kWidthProp[] = "LEF58_WIDTH";
constexpr char kWidthTableProp[] = "LEF58_WIDTHTABLE";
constexpr char kSpanTableProp[] = "LEF58_SPANLENGTHTABLE";
constexpr char kWrongDirection[] = "WRONGDIRECTION";

// The key of a table statement: the wrong-direction table is apart.
std::string tableKey(const char* propName, int wrongDirection) {
  // For LEF58_WIDTHTABLE a set flag gives "LEF58_WIDTHTABLE WRONGDIRECTION", a zero flag the bare
  // property name.
  std::string key(propName);
  if (wrongDirection) key += std::string(" ") + kWrongDirection;
  return key;
}

}  // namespace

// --- LEF58_WIDTH ---------------------------------------------------------------------------------

LefLayerWidthPropParser::LefLayerWidthPropParser(LefPropProcessor* processorIn)
    : LefLayerPropParser(processorIn, kWidthProp, "WIDTH minWidth [WRONGDIRECTION] ;", 0) {}

// The new parser gets the given processor and none of the values this one has parsed.
LefPropParser* LefLayerWidthPropParser::create(LefPropProcessor* processorIn) const {
  return new LefLayerWidthPropParser(processorIn);
}

std::string LefLayerWidthPropParser::parse() {
  static const char* const kTypes[] = {"MASTERSLICE", "ROUTING"};
  // Refuses a parser without a layer processor, so one is there below.
  checkLayerType(kTypes, 2);
  // Two types pass the check, so a layer that is not MASTERSLICE is ROUTING from here on.
  const bool masterslice = getLayerProcessor()->getLayerType() == kTypes[0];
  parseKeyword("WIDTH");
  width = parseValue();
  // Whatever follows the width is read as WRONGDIRECTION.
  if (hasMoreTokens()) {
    parseKeyword(kWrongDirection);
    wrongDirection = 1;
    // The word and the layer type must fit: ROUTING needs it, MASTERSLICE must not have it. Width
    // is already stored when either error is thrown.
    if (masterslice) throw LefDefError(cMastersliceWidthWithWrongDir, getMsgPrefix(-1).c_str());
    // Same form as tableKey() builds: property name, blank, keyword.
    return std::string(kWidthProp) + " " + kWrongDirection;
  }
  if (!masterslice) throw LefDefError(cRoutingWidthWithoutWrongDir, getMsgPrefix(-1).c_str());
  return kWidthProp;
}

void LefLayerWidthPropParser::compose() {
  printValue("WIDTH", width, 0);
  printKeyword(kWrongDirection, wrongDirection);
}

// --- LEF58_WIDTHTABLE ----------------------------------------------------------------------------

LefLayerWidthTablePropParser::LefLayerWidthTablePropParser(LefPropProcessor* processorIn)
    : LefLayerPropParser(processorIn, kWidthTableProp, "WIDTHTABLE {width} ... [WRONGDIRECTION] [ORTHOGONAL] ;", 0) {}

LefPropParser* LefLayerWidthTablePropParser::create(LefPropProcessor* processorIn) const {
  return new LefLayerWidthTablePropParser(processorIn);
}

std::string LefLayerWidthTablePropParser::parse() {
  static const char* const kTypes[] = {"ROUTING", "POLYROUTING"};
  checkLayerType(kTypes, 2);
  parseKeyword("WIDTHTABLE");
  // The list comes first and has no count; the optional words follow it.
  parseValues(widths);
  // In this order only: ORTHOGONAL WRONGDIRECTION leaves a word over.
  wrongDirection = parseKeyword(kWrongDirection, 1);
  orthogonal = parseKeyword("ORTHOGONAL", 1);
  // Two tables that differ in ORTHOGONAL alone get the same key.
  return tableKey(kWidthTableProp, wrongDirection);
}

void LefLayerWidthTablePropParser::compose() {
  printKeyword("WIDTHTABLE", 1);
  printValues(widths);
  // WRONGDIRECTION has to be printed before ORTHOGONAL, or parse() could not read the text back.
  printKeyword(kWrongDirection, wrongDirection);
  printKeyword("ORTHOGONAL", orthogonal);
}

// --- LEF58_SPANLENGTHTABLE -----------------------------------------------------------------------

LefLayerSpanTablePropParser::LefLayerSpanTablePropParser(LefPropProcessor* processorIn)
    : LefLayerPropParser(processorIn, kSpanTableProp,
                         "SPANLENGTHTABLE {spanLength} ... [WRONGDIRECTION] [ORTHOGONAL length] [EXCEPTOTHERSPAN "
                         "otherSpanLength] ;",
                         0) {}

LefPropParser* LefLayerSpanTablePropParser::create(LefPropProcessor* processorIn) const {
  return new LefLayerSpanTablePropParser(processorIn);
}

std::string LefLayerSpanTablePropParser::parse() {
  static const char* const kTypes[] = {"ROUTING", "POLYROUTING"};
  checkLayerType(kTypes, 2);
  parseKeyword("SPANLENGTHTABLE");
  parseValues(spanLengths);
  wrongDirection = parseKeyword(kWrongDirection, 1);
  // Here ORTHOGONAL takes a length, unlike in WIDTHTABLE. A missing keyword leaves its field
  // untouched, so the initial value stands for "not given". ORTHOGONAL has to come before
  // EXCEPTOTHERSPAN.
  if (parseKeyword("ORTHOGONAL", 1)) orthogonalLength = parseValue();
  if (parseKeyword("EXCEPTOTHERSPAN", 1)) exceptOtherSpan = parseValue();
  return tableKey(kSpanTableProp, wrongDirection);
}

void LefLayerSpanTablePropParser::compose() {
  printKeyword("SPANLENGTHTABLE", 1);
  printValues(spanLengths);
  printKeyword(kWrongDirection, wrongDirection);
  // The two optional lengths pass 1 as last argument, where the mandatory WIDTH value passes 0.
  printValue("ORTHOGONAL", orthogonalLength, 1);
  printValue("EXCEPTOTHERSPAN", exceptOtherSpan, 1);
}

}  // namespace qnLefDef
