// The stores of the tokenizer's expansions and defines (&ALIAS, &DEFINE,
// &DEFINES, &DEFINEB), the ampersand names, and the name helpers of the grammar.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "lefKeywords.hpp"
#include "lefMessages.hpp"
#include "lefTokenizer.hpp"
#include "lefTokens.hpp"
#include "lefdefAliases.hpp"
#include "lefrData.hpp"

namespace LefDefParser {

namespace {

inline char upperChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

int nameToken(const char* text) {
  lefyylval.string = lefRingCopy(text);
  return STRING;
}

}  // namespace

// Builds the key for the alias and define stores. Storing and looking up must both go through it,
// and a name stored while names were folded is found later under case-sensitive names only by its
// upper-case spelling.
std::string strip_case(const char* name) {
  std::string folded(name);
  if (!lefData->caseSensitiveNames) {
    for (char& c : folded) c = upperChar(c);
  }
  return folded;
}

// Copies up to and including the terminator, so target needs room for the whole of source.
void lefuc_array(char* source, char* target) {
  while ((*target++ = upperChar(*source++))) {
  }
}

void lefStoreAlias() {
  lefrData* d = lefData;
  int nameSize = 10240;
  int equalSize = 10240;
  char* name = lefGrowBuffer(nullptr, static_cast<size_t>(nameSize));
  char* equal = lefGrowBuffer(nullptr, static_cast<size_t>(equalSize));
  name[0] = equal[0] = '\0';
  // lefGetToken gets the addresses of the buffer and its size so that it can replace both; the
  // free calls below therefore use the updated pointers.
  lefGetToken(&name, &nameSize);
  lefGetToken(&equal, &equalSize);
  // A missing = is reported, but the alias text is still read and stored.
  if (std::strcmp(equal, "=") != 0) lefError(lefMsgAliasNoEqual);
  lefCaptureSource source;
  if (std::optional<std::string> text = lefdefReadAliasText(source)) {
    d->aliases[strip_case(name)] = std::make_shared<const std::string>(std::move(*text));
  } else {
    lefError(lefMsgAliasEndOfFile);
  }
  std::free(name);
  std::free(equal);
}

void lefAddStringDefine(const char* name, const char* value) {
  lefrData* d = lefData;
  // The leading quote marks the text as a string: ab is stored as "ab, and lefamper_lookup returns
  // it as a QSTRING without the quote. With unquotedDefine set the bare text is stored, which can
  // read as a keyword or a name.
  std::string stored = d->unquotedDefine ? std::string(value) : std::string("\"") + value;
  d->stringDefines[strip_case(name)] = std::make_shared<const std::string>(std::move(stored));
  d->unquotedDefine = 0;
  d->inDefine = 0;
}

void lefAddNumDefine(const char* name, double value) {
  lefData->numberDefines[strip_case(name)] = value;
  lefData->inDefine = 0;
}

void lefAddBooleanDefine(const char* name, int value) {
  lefData->booleanDefines[strip_case(name)] = value;
  lefData->inDefine = 0;
}

// The pointer leads into the stored string, so it must not be used after the name is defined
// again.
int lefGetStringDefine(const char* name, const char** value) {
  auto it = lefData->stringDefines.find(strip_case(name));
  if (it == lefData->stringDefines.end()) return 0;
  *value = it->second->c_str();
  return 1;
}

int lefGetIntDefine(const char* name, int* value) {
  auto it = lefData->booleanDefines.find(strip_case(name));
  if (it == lefData->booleanDefines.end()) return 0;
  *value = it->second;
  return 1;
}

int lefGetDoubleDefine(const char* name, double* value) {
  auto it = lefData->numberDefines.find(strip_case(name));
  if (it == lefData->numberDefines.end()) return 0;
  *value = it->second;
  return 1;
}

int lefGetAlias(const char* name, const char** value) {
  auto it = lefData->aliases.find(strip_case(name));
  if (it == lefData->aliases.end()) return 0;
  *value = it->second->c_str();
  return 1;
}

// Numbers are looked up first, then booleans, then strings, so a name defined in several stores
// gives its number. A name found in none comes back as itself, as a STRING.
int lefamper_lookup(char* token) {
  double number;
  if (lefGetDoubleDefine(token, &number)) {
    lefyylval.dval = number;
    return NUMBER;
  }
  int boolean;
  // A boolean define reads as the keyword of its value.
  if (lefGetIntDefine(token, &boolean)) return boolean ? K_TRUE : K_FALSE;
  const char* value;
  if (lefGetStringDefine(token, &value)) {
    int keyword;
    if (lefGetKeyword(value, &keyword)) return keyword;
    if (value[0] == '"') {
      lefyylval.string = lefRingCopy(value + 1);
      return QSTRING;
    }
    return nameToken(value);
  }
  return nameToken(token);
}

void lefSetNonDefault(const char* name) {
  lefrData* d = lefData;
  // The old name is freed before the copy, so name must not point into it.
  lefFree(d->nonDefaultName);
  size_t length = std::strlen(name);
  d->nonDefaultName = static_cast<char*>(lefMalloc(length + 1));
  std::memcpy(d->nonDefaultName, name, length + 1);
}

void lefUnsetNonDefault() {
  lefrData* d = lefData;
  d->nonDefaultNameCheck = 0;
  lefFree(d->nonDefaultName);
  d->nonDefaultName = nullptr;
}

// Needs length + 3 bytes for two quotes and the terminator: abc takes 6. The caller owns the copy.
char* qStrCopy(char* text) {
  size_t length = std::strlen(text);
  char* copy = static_cast<char*>(lefMalloc(length + 3));
  copy[0] = '"';
  std::memcpy(copy + 1, text, length);
  copy[length + 1] = '"';
  copy[length + 2] = '\0';
  return copy;
}

const char* lefaddr(const char* text) { return text; }

}  // namespace LefDefParser
