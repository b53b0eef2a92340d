/*
 * Holds the command-line options and their values: it turns the text of an option into an int,
 * float, string or word list, and prints it back in the form it has on a command line. Options
 * enter an OptionParser through registerWith, and findArg looks them up there. A Switch is an
 * option without a value; an alias of one passes its state on to its target.
 */
#include "qnArgs.h"

#include <climits>
#include <cstdlib>

#include "qnMsgAdapter.h"
#include "qnOptionParser.h"

using Quillon_4::qnString;

namespace qnUtil {

namespace {

bool isListSeparator(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

// Replaces the old words with those of the text; null or blank text leaves the list empty. " a  b
// " gives "a" and "b".
void ArgList::split(const char* text) {
  words.clear();
  if (!text) return;
  const char* p = text;
  while (*p) {
    while (*p && isListSeparator(*p)) ++p;
    const char* start = p;
    while (*p && !isListSeparator(*p)) ++p;
    // Trailing separators leave p at start, and no empty word is added.
    if (p > start) words.emplace_back(start, static_cast<Quillon_4::qnUInt4>(p - start));
  }
}

// An argument starts out as its own preferred one.
BaseArg::BaseArg(const qnString& name, const qnString& usage, const qnString& description, int required,
                 unsigned priority)
    : name(name), usage(usage), description(description), required(required), priority(priority), preferred(this) {}

BaseArg::~BaseArg() = default;

void BaseArg::setDescription(const qnString& text) { description = text; }

void BaseArg::registerWith(OptionParser& parser) { parser.addArg(this); }

BaseArg* findArg(OptionParser& parser, const qnString& name) { return parser.find(name); }

void ArgTraits<int>::fromText(int& value, const char* text) {
  // A word that is not a number gives 0; one beyond the range of int is
  // clamped rather than wrapped, so that range checks still see it.
  long v = std::strtol(text, nullptr, 10);
  if (v > INT_MAX) v = INT_MAX;
  if (v < INT_MIN) v = INT_MIN;
  value = static_cast<int>(v);
}

void ArgTraits<int>::print(MsgAdapter& adapter, const qnString& name, const int& value) {
  adapter.print(" -%s %d", static_cast<const char*>(name), value);
}

// Text that does not start with a number gives 0.
void ArgTraits<float>::fromText(float& value, const char* text) {
  value = static_cast<float>(std::strtod(text, nullptr));
}

void ArgTraits<float>::print(MsgAdapter& adapter, const qnString& name, const float& value) {
  adapter.print(" -%s %f", static_cast<const char*>(name), static_cast<double>(value));
}

void ArgTraits<qnString>::print(MsgAdapter& adapter, const qnString& name, const qnString& value) {
  adapter.print(" -%s %s", static_cast<const char*>(name), static_cast<const char*>(value));
}

// Prints the list as one quoted argument, so that a, b and c appear as "a b c" in quotes and an
// empty list still shows as a pair of quotes.
void ArgTraits<ArgList>::print(MsgAdapter& adapter, const qnString& name, const ArgList& value) {
  if (value.isEmpty()) {
    adapter.print(" -%s \"\"", static_cast<const char*>(name));
    return;
  }
  adapter.print(" -%s \"%s", static_cast<const char*>(name), static_cast<const char*>(value[0]));
  for (unsigned i = 1; i < value.getNumElements(); ++i) adapter.print(" %s", static_cast<const char*>(value[i]));
  adapter.print("\"");
}

// The Unregistered tag keeps the base from registering, so the parser receives the pointer only
// once the base part is complete.
Switch::Switch(OptionParser& parser, const qnString& name, const qnString& usage, const qnString& description)
    : Arg<int>(Unregistered{}, name, usage, description, 50, nullptr) {
  registerWith(parser);
}

// Makes another name for target, which must not be null, and takes over its priority. The check
// comes before registration, so a refused alias never reaches the parser.
Switch::Switch(OptionParser& parser, const qnString& name, Switch* target)
    : Arg<int>(Unregistered{}, name, qnString(), qnString(), target->getPriority(), target) {
  if (target->isAlias()) throw Exception(cAliasOfAlias, static_cast<const char*>(target->getName()));
  registerWith(parser);
}

Switch::~Switch() = default;

// An alias keeps no state of its own here. Since aliases of aliases are refused, forwarding takes
// a single step. On a real switch, specified and value change together.
void Switch::setSpecified(int flag) {
  if (aliasOf) {
    aliasOf->setSpecified(flag);
    return;
  }
  specified = flag;
  value = flag ? 1 : 0;
}

void Switch::throwExpect() { throw Exception(cBooleanHasNoValue, static_cast<const char*>(name)); }

void Switch::print(MsgAdapter& adapter) const { adapter.print(" -%s", static_cast<const char*>(name)); }

}  // namespace qnUtil
