/*
 * Turns the text value of a LEF property into parser objects, one for each statement ended by a
 * semicolon, and prints such objects back as text. LefPropProcessor::parse looks up a prototype by
 * property name, strips comments, splits the value and has the prototype create a parser per
 * statement. That parser cuts its statement into words, and its parse() walks them with the
 * helpers here, which share the word list and the index currentWord. Finished parsers gather in a
 * local collection and join the processor's own only once the whole value is accepted. Bad text
 * throws LefDefError with a prefix naming the place.
 */
#include "qnLefIn/lefInPropParser.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

#include "qnLefDefCore.h"

namespace qnLefDef {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

bool isBlankText(const std::string& text, std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < to; ++i)
    if (!isBlank(text[i])) return false;
  return true;
}

// The leading part of a word as a number, by the C locale's rules whatever
// the process locale; an optional '+' as strtod takes it.
template <class T, class... Format>
bool readLeading(const std::string& word, T& out, Format... format) {
  const char* first = word.data();
  const char* last = first + word.size();
  // from_chars takes no '+', so it is skipped, but only before something other than a sign: "+5"
  // reads as 5, while "+-5" and a lone "+" stay whole and fail.
  if (first != last && *first == '+' && last - first > 1 && first[1] != '-' && first[1] != '+') ++first;
  out = T();
  const std::from_chars_result r = std::from_chars(first, last, out, format...);
  return r.ec == std::errc() && r.ptr != first;
}

// A number only when finite: "nan", "inf" and overflowing words are not, so
// they never reach a conversion to database units.
double readDouble(const std::string& word) {
  double v = 0;
  // The result 0 stands for a real zero and for an unreadable word, so callers that test for 0
  // refuse the two alike.
  if (!readLeading(word, v, std::chars_format::general) || !std::isfinite(v)) return 0;
  return v;
}

std::string join(const char* const* texts, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    if (i) out += ", ";
    out += texts[i];
  }
  return out;
}

// Returns when the layer's type is one of the texts; else throws msgId.
void requireType(const LefPropParser& parser, const std::string& type, const char* const* types, int count,
                 unsigned msgId) {
  for (int i = 0; i < count; ++i)
    if (type == types[i]) return;
  throw LefDefError(msgId, parser.getMsgPrefix(-1).c_str(), type.c_str(), join(types, count).c_str());
}

// Six significant digits in the style of printf's %g, with a decimal point whatever the locale:
// 1234567 prints as 1.23457e+06, so later digits are lost.
std::string formatG(double value) {
  char buf[64];
  const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 6);
  return std::string(buf, r.ptr);
}

std::string formatD(int value) {
  char buf[16];
  const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

}  // namespace

// ---------------------------------------------------------------- parser

LefPropParser::LefPropParser(LefPropProcessor* processorIn, const char* propNameIn, const char* syntaxIn,
                             double minLefVersionIn)
    : processor(processorIn), propName(propNameIn), syntax(syntaxIn), minLefVersion(minLefVersionIn) {}

LefPropParser::~LefPropParser() = default;

// word and statementIdx count from 0 and are shown from 1; a word of -1 is left out. Index 4 in
// the second of three statements gives "(statement 2, word 5)", and with a single statement "(word
// 5)".
std::string LefPropParser::getMsgPrefix(int word) const {
  std::string out = processor ? processor->getMsgPrefix(propName) : std::string("PROPERTY ") + propName;
  if (statementCount <= 1) {
    if (word >= 0) out += " (word " + formatD(word + 1) + ")";
    return out;
  }
  out += " (statement " + formatD(statementIdx + 1);
  if (word >= 0) out += ", word " + formatD(word + 1);
  return out + ")";
}

void LefPropParser::setStatementIdx(int count, int index) {
  statementCount = count;
  statementIdx = index;
}

// Appends to words and leaves currentWord alone, so it needs a fresh parser; a second call would
// add its words after the first.
void LefPropParser::tokenize(const std::string& text) {
  statement = text;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && isBlank(text[i])) ++i;
    const std::size_t start = i;
    while (i < text.size() && !isBlank(text[i])) ++i;
    if (i > start) words.emplace_back(text, start, i - start);
  }
}

// The gate before reading a word: false tells the caller that an optional part is absent, while a
// missing required part throws. Only after true may current() be read.
bool LefPropParser::checkHasTokens(int optional) const {
  if (hasMoreTokens()) return true;
  if (optional) return false;
  throw LefDefError(cPropEndsEarly, getMsgPrefix(-1).c_str(), syntax);
}

void LefPropParser::checkNoTokens() const {
  if (hasMoreTokens())
    throw LefDefError(cPropExtraToken, getMsgPrefix(currentWord).c_str(), current().c_str(), syntax);
}

// Returns 1 and steps past the word on a match. An optional keyword that does not match leaves
// currentWord in place, so another can be tried.
int LefPropParser::parseKeyword(const char* keyword, int optional) {
  if (!checkHasTokens(optional)) return 0;
  if (current() == keyword) {
    ++currentWord;
    return 1;
  }
  if (optional) return 0;
  throw LefDefError(cPropBadKeyword, getMsgPrefix(currentWord).c_str(), current().c_str(), keyword, syntax);
}

double LefPropParser::parseValue() {
  checkHasTokens(0);
  const double v = readDouble(current());
  if (v == 0) throw LefDefError(cPropBadDouble, getMsgPrefix(currentWord).c_str(), current().c_str(), syntax);
  ++currentWord;
  return v;
}

int LefPropParser::parseIntValue() {
  checkHasTokens(0);
  int v = 0;
  if (!readLeading(current(), v) || v == 0)
    throw LefDefError(cPropBadInt, getMsgPrefix(currentWord).c_str(), current().c_str(), syntax);
  ++currentWord;
  return v;
}

std::string LefPropParser::parseName() {
  checkHasTokens(0);
  return words[static_cast<std::size_t>(currentWord++)];
}

// Returns the index of the matching text, so the order of the keywords array is part of the
// contract with the caller. Case counts.
int LefPropParser::parseKeywordChoice(const char* const* keywords, int count) {
  checkHasTokens(0);
  for (int i = 0; i < count; ++i)
    if (current() == keywords[i]) {
      ++currentWord;
      return i;
    }
  throw LefDefError(cPropBadKeywordChoice, getMsgPrefix(currentWord).c_str(), current().c_str(),
                    join(keywords, count).c_str(), syntax);
}

// Takes every remaining word, so nothing can follow the list in a statement. The words are moved
// out, not copied, and must not be read again. An absent optional list leaves names empty.
void LefPropParser::parseNames(std::vector<std::string>& names, int optional) {
  names.clear();
  if (!checkHasTokens(optional)) return;
  while (hasMoreTokens()) names.push_back(std::move(words[static_cast<std::size_t>(currentWord++)]));
}

void LefPropParser::parseNamePairs(std::vector<std::string>& first, std::vector<std::string>& second,
                                   int optional) {
  first.clear();
  if (!checkHasTokens(optional)) return;
  while (hasMoreTokens()) {
    first.push_back(words[static_cast<std::size_t>(currentWord++)]);
    // A name without its partner throws here: "a b c" fails after c, while "a b c d" adds a and c
    // to first, b and d to second.
    checkHasTokens(0);
    second.push_back(words[static_cast<std::size_t>(currentWord++)]);
  }
}

// Reads up to the first word that is not a nonzero number and leaves that word for the next
// helper: "0.1 0.2 WIDTH" gives two values and stops at WIDTH. At least one value is required.
void LefPropParser::parseValues(std::vector<double>& values) {
  checkHasTokens(0);
  values.clear();
  while (hasMoreTokens()) {
    const double v = readDouble(current());
    if (v == 0) break;
    values.push_back(v);
    ++currentWord;
  }
  if (values.empty()) throw LefDefError(cPropNoValues, getMsgPrefix(currentWord).c_str(), syntax);
}

// A version of 0 on either side means no limit. Otherwise a parser with minimum 5.8 is refused for
// version 5.7.
bool LefPropParser::checkLefVersion(double lefVersion) const {
  return lefVersion == 0 || minLefVersion == 0 || lefVersion >= minLefVersion;
}

void LefPropParser::printKeyword(const char* keyword, int print) {
  if (print) words.emplace_back(keyword);
}

// The print helpers append to words, the same list that tokenize fills when reading. With skipZero
// a zero value drops its name too, so no half clause is printed.
void LefPropParser::printValue(const char* name, double value, int skipZero) {
  if (value == 0 && skipZero) return;
  words.emplace_back(name);
  words.push_back(formatG(value));
}

void LefPropParser::printIntValue(const char* name, int value, int skipZero) {
  if (value == 0 && skipZero) return;
  words.emplace_back(name);
  words.push_back(formatD(value));
}

void LefPropParser::printValues(const std::vector<double>& values) {
  for (double v : values) words.push_back(formatG(v));
}

void LefPropParser::printInt(int value) { words.push_back(formatD(value)); }

void LefPropParser::printName(const char* name, const std::string& value) {
  if (value.empty()) return;
  words.emplace_back(name);
  words.push_back(value);
}

void LefPropParser::printNames(const char* name, const std::vector<std::string>& values) {
  if (values.empty()) return;
  words.emplace_back(name);
  words.insert(words.end(), values.begin(), values.end());
}

void LefPropParser::printString(const std::string& text) { words.push_back(text); }

// Clears words before compose() runs, so printing discards the tokens of a parsed statement;
// parsing must be finished by then.
std::string LefPropParser::print() {
  words.clear();
  compose();
  std::string out;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i) out += ' ';
    out += words[i];
  }
  return out;
}

// ---------------------------------------------------------- layer parser

bool LefLayerPropParser::isCompatibleWithLef58Type(const std::string&) const { return true; }

// Null when the processor is absent or not a layer processor; the two checks below then compare an
// empty type, which throws unless types lists an empty text.
LefLayerPropsProcessor* LefLayerPropParser::getLayerProcessor() const {
  return dynamic_cast<LefLayerPropsProcessor*>(processor);
}

void LefLayerPropParser::checkLayerType(const char* const* types, int count) const {
  const LefLayerPropsProcessor* p = getLayerProcessor();
  requireType(*this, p ? p->getLayerType() : std::string(), types, count, cPropBadLayerType);
}

void LefLayerPropParser::checkLayerLef58Type(const char* const* types, int count) const {
  const LefLayerPropsProcessor* p = getLayerProcessor();
  requireType(*this, p ? p->getLayerLef58Type() : std::string(), types, count, cPropBadLef58Type);
}

// ----------------------------------------------------------- collections

LefPropParserDefsColl::~LefPropParserDefsColl() = default;

void LefPropParserDefsColl::set(LefPropParser* prototype) {
  std::unique_ptr<const LefPropParser> owned(prototype);
  if (!owned) return;
  // Equal names keep registration order: a multimap inserts after them.
  defs.emplace(owned->getPropName(), std::move(owned));
}

// Appends to out without clearing it. The pointers are borrowed: the collection keeps ownership,
// and they end with it.
void LefPropParserDefsColl::get(const char* name, std::vector<const LefPropParser*>& out) const {
  const auto range = defs.equal_range(name);
  for (auto it = range.first; it != range.second; ++it) out.push_back(it->second.get());
}

LefPropParsersColl::~LefPropParsersColl() = default;

LefPropParser* LefPropParsersColl::get(const std::string& key) const {
  const auto it = parsers.find(key);
  return it == parsers.end() ? nullptr : it->second.get();
}

// Keys are sorted, so those sharing a prefix are neighbours: from AA, AB, ABC, AC the prefix AB
// yields AB and ABC, and the walk stops at AC.
void LefPropParsersColl::getArray(const std::string& prefix, std::vector<std::string>& out) const {
  for (auto it = parsers.lower_bound(prefix); it != parsers.end() && it->first.compare(0, prefix.size(), prefix) == 0;
       ++it)
    out.push_back(it->first);
}

// Takes ownership. A different parser held under the key is deleted, so pointers obtained earlier
// for that key become invalid.
void LefPropParsersColl::set(const std::string& key, LefPropParser* parser) {
  std::unique_ptr<LefPropParser>& slot = parsers[key];
  // Storing the parser already held under the key keeps it alive.
  if (slot.get() == parser) return;
  slot.reset(parser);
}

void LefPropParsersColl::set(LefPropParser* parser) { set(parser->getPropName(), parser); }

// Ownership moves over entry by entry, and a key present in both collections ends with the parser
// from other. The clear drops the emptied slots.
void LefPropParsersColl::merge(LefPropParsersColl& other) {
  for (auto& [key, parser] : other.parsers) set(key, parser.release());
  other.parsers.clear();
}

// ------------------------------------------------------------ processors

LefPropProcessor::LefPropProcessor(const LefPropParserDefsColl& defsIn, double lefVersionIn)
    : defs(defsIn), lefVersion(lefVersionIn) {}

LefPropProcessor::~LefPropProcessor() = default;

std::string LefPropProcessor::getMsgPrefix(const std::string& name) const { return "PROPERTY " + name; }

const LefPropParser* LefPropProcessor::findParserDef(const std::string& name) const {
  std::vector<const LefPropParser*> found;
  defs.get(name.c_str(), found);
  return found.empty() ? nullptr : found.front();
}

int LefPropProcessor::parse(const std::string& name, const std::string& value) {
  const LefPropParser* prototype = findParserDef(name);
  if (!prototype || !prototype->checkLefVersion(lefVersion)) return 0;

  // One line of text: each line without its comment tail, lines joined by a
  // blank. A comment sign is looked for only within its own line, so long
  // values stay linear.
  std::string text;
  text.reserve(value.size());
  for (std::size_t lineStart = 0;;) {
    const std::size_t nl = value.find('\n', lineStart);
    std::string_view line(value.data() + lineStart, (nl == std::string::npos ? value.size() : nl) - lineStart);
    line = line.substr(0, line.find('#'));
    text.append(line);
    if (nl == std::string::npos) break;
    text += ' ';
    lineStart = nl + 1;
  }

  const std::string prefix = getMsgPrefix(name);
  std::vector<std::pair<std::size_t, std::size_t>> statements;  // start, end
  std::size_t start = 0;
  // Each pair covers one statement without its semicolon: "A 1 ; B 2 ;" gives (0, 4) and (5, 10),
  // and start ends at 11, the length of the text.
  for (std::size_t semi = text.find(';'); semi != std::string::npos; semi = text.find(';', start)) {
    if (isBlankText(text, start, semi)) throw LefDefError(cPropEmptyStatement, prefix.c_str());
    statements.emplace_back(start, semi);
    start = semi + 1;
  }

  LefPropParsersColl parsed;
  const int count = static_cast<int>(statements.size());
  for (int i = 0; i < count; ++i) {
    std::unique_ptr<LefPropParser> parser(prototype->create(this));
    parser->setStatementIdx(count, i);
    parser->tokenize(text.substr(statements[i].first, statements[i].second - statements[i].first));
    // The returned key decides where the statement is stored; within one value a later statement
    // with the same key replaces the earlier one.
    const std::string key = parser->parse();
    parser->checkNoTokens();
    ++statementCount;
    parsed.set(key, parser.release());
  }
  if (!isBlankText(text, start, text.size())) throw LefDefError(cPropNoSemicolon, prefix.c_str());
  if (!count) throw LefDefError(cPropNoStatements, prefix.c_str());
  // Reached only when nothing threw: a value with one bad statement leaves parsers as it was,
  // though statementCount keeps the statements counted so far.
  parsers.merge(parsed);
  return 1;
}

LefLayerPropsProcessor::LefLayerPropsProcessor(const LefPropParserDefsColl& defsIn, const std::string& layerNameIn,
                                               const std::string& layerTypeIn, const std::string& lef58TypeIn,
                                               double lefVersionIn)
    : LefPropProcessor(defsIn, lefVersionIn), layerName(layerNameIn), layerType(layerTypeIn), lef58Type(lef58TypeIn) {}

std::string LefLayerPropsProcessor::getMsgPrefix(const std::string& name) const {
  return "LAYER " + layerName + ": " + LefPropProcessor::getMsgPrefix(name);
}

// Unlike the base version, which takes the first entry, this passes over parsers that refuse
// lef58Type. A null result makes parse return 0 with the value unread.
const LefPropParser* LefLayerPropsProcessor::findParserDef(const std::string& name) const {
  std::vector<const LefPropParser*> found;
  defs.get(name.c_str(), found);
  for (const LefPropParser* p : found) {
    // Only layer parsers apply to a layer's properties.
    const auto* layerParser = dynamic_cast<const LefLayerPropParser*>(p);
    if (layerParser && layerParser->isCompatibleWithLef58Type(lef58Type)) return p;
  }
  return nullptr;
}

}  // namespace qnLefDef
