/*
 * Parses, checks and writes names made of comma-separated parts, each a row of members split by a
 * divider, where a member is a scalar, a bit or a vector. A name space supplies the escape,
 * divider and bus characters, so one name can be read in one space and written in another. Text
 * goes through parse and finishMember into parts, check enforces the rule of the name class, and
 * get writes the text back with the escapes needed to read it again. The literalBus flag makes bus
 * characters and commas ordinary text and must travel with parts. Two functions at the end convert
 * scalar names to and from an encoded storage form.
 */
#include "qnBase/qnName.h"

#include "qnBase/qnException.h"

namespace Quillon_4 {

namespace {

// An empty run is not a number. This makes "a[7:]" fail as a range.
bool isDigits(const char* s, qnUInt4 n) {
  if (n == 0 || n > 9) return false;  // nine digits always fit in 32 bits
  for (qnUInt4 i = 0; i < n; ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

// Expects a run that isDigits has accepted; it checks neither the characters nor overflow.
qnUInt4 toNumber(const char* s, qnUInt4 n) {
  qnUInt4 v = 0;
  for (qnUInt4 i = 0; i < n; ++i) v = v * 10 + qnUInt4(s[i] - '0');
  return v;
}

// The parser's view of one member while it is read: its text with escapes
// removed, and where unescaped bus characters pair up.
struct MemberText {
  // Positions such as lastOpen count characters of this unescaped text, not of the input, so they
  // can be used to cut it.
  qnString text;
  qnInt4 lastOpen = -1;      // position of the open character that pairs with
  bool endsInClose = false;  // an unescaped close at the very end
};

// Finishes a member: a trailing open-digits-close group makes a bit, an
// open-a:b[:s]-close group a vector; anything else is a scalar.
bool finishMember(const MemberText& m, bool literalBus, qnNameMember& out) {
  out = qnNameMember();
  const qnString& t = m.text;
  if (t.isEmpty()) return false;
  if (!literalBus && m.endsInClose && m.lastOpen >= 0) {
    // For "a[7:0]" the open character is at 1, so the content starts at 2 and has 6 - 1 - 2 = 3
    // characters, "7:0". The 2 stands for the open and close characters.
    qnUInt4 open = qnUInt4(m.lastOpen);
    const char* content = static_cast<const char*>(t) + open + 1;
    qnUInt4 len = t.getLength() - open - 2;
    // The value len means "no such colon"; len + 1 marks too many colons and fails both tests
    // below, which leaves a scalar.
    qnUInt4 colon1 = len, colon2 = len;
    for (qnUInt4 i = 0; i < len; ++i)
      if (content[i] == ':') {
        if (colon1 == len)
          colon1 = i;
        else if (colon2 == len)
          colon2 = i;
        else
          colon1 = colon2 = len + 1;  // three colons: not a range
      }
    // Holds whatever the group contains, so "[3]" is refused rather than read as a scalar.
    if (open == 0) return false;  // a bus group without a base
    if (colon1 == len && isDigits(content, len)) {
      out.kind = qnNameMember::bit;
      out.index = toNumber(content, len);
      out.base = t.substring(0, open);
      return true;
    }
    if (colon1 < len) {
      // The second number ends at the second colon, or at the end of the content when no step is
      // given.
      qnUInt4 end2 = colon2 < len ? colon2 : len;
      if (isDigits(content, colon1) && isDigits(content + colon1 + 1, end2 - colon1 - 1) &&
          (colon2 >= len || isDigits(content + colon2 + 1, len - colon2 - 1))) {
        out.kind = qnNameMember::vector;
        out.index = toNumber(content, colon1);
        out.stop = toNumber(content + colon1 + 1, end2 - colon1 - 1);
        if (colon2 < len) {
          out.hasStep = true;
          out.step = toNumber(content + colon2 + 1, len - colon2 - 1);
        }
        out.base = t.substring(0, open);
        return true;
      }
    }
  }
  // A group that is neither a number nor a range stays in the name as text: "a[x]" is a scalar
  // with that whole base.
  out.base = t;
  return true;
}

// Reads text into parts; false when the text is not a legal name.
bool parse(const qnNameSpace& ns, const char* text, bool literalBus, std::vector<qnName::Members>& parts) {
  parts.clear();
  if (!text || !*text) return false;
  const char esc = ns.getEscapeChar(), div = ns.getDivider();
  const char open = ns.getOpenBusChar(), close = ns.getCloseBusChar();
  qnName::Members members;
  MemberText m;
  std::vector<qnInt4> opens;  // unescaped opens of the current member, innermost last
  int depth = 0;
  // Closes the current member and resets the state for the next. It fails on an empty member, as
  // in "a//b", and on a bus group still open.
  auto endMember = [&]() {
    if (depth != 0) return false;
    qnNameMember member;
    if (!finishMember(m, literalBus, member)) return false;
    members.push_back(std::move(member));
    m = MemberText();
    opens.clear();
    return true;
  };
  for (const char* p = text; *p; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    // Control characters and DEL are refused even where an escape would otherwise be read.
    if (c < 0x20 || c == 0x7F) return false;
    // A divider or a comma ends the member as it is: a bit before either
    // stays a bit ("a[1]/b").
    if (c == static_cast<unsigned char>(div) && c != static_cast<unsigned char>(esc)) {
      // Inside a bus group depth is not zero, so a divider there makes the whole text illegal.
      if (!endMember()) return false;
      continue;
    }
    // A comma inside a bus group, or in literal mode, is ordinary text and does not start a new
    // part.
    if (!literalBus && c == ',' && depth == 0) {
      if (!endMember()) return false;
      parts.push_back(std::move(members));
      members.clear();
      continue;
    }
    // Any further character means the last close was not at the end, so "a[1]x" becomes a scalar.
    m.endsInClose = false;
    if (c == static_cast<unsigned char>(esc)) {
      if (!p[1]) return false;  // a trailing escape
      ++p;
      if (static_cast<unsigned char>(*p) < 0x20) return false;
      // An escaped character is added without being looked at, so it cannot open or close a group
      // or end a member.
      m.text += *p;
      continue;
    }
    if (!literalBus) {
      if (c == static_cast<unsigned char>(open)) {
        ++depth;
        // Recorded before the character is appended, so the current length is its position.
        opens.push_back(qnInt4(m.text.getLength()));
      } else if (c == static_cast<unsigned char>(close)) {
        if (depth == 0) return false;
        --depth;
        // Keeps the partner of the latest close. In "a[0][1]" that is the open at 4, giving index
        // 1 and base "a[0]".
        m.lastOpen = opens.back();
        opens.pop_back();
        m.endsInClose = true;
      }
    }
    m.text += char(c);
  }
  if (!endMember()) return false;
  parts.push_back(std::move(members));
  return true;
}

void appendNumber(qnString& out, qnUInt4 v) {
  char buf[16];
  int n = 0;
  // Produces the digits from the last to the first and then copies them in reverse. The test comes
  // after the first digit so that 0 is written as "0".
  do {
    buf[n++] = char('0' + v % 10);
    v /= 10;
  } while (v);
  while (n) out += buf[--n];
}

void appendSuffix(qnString& out, const qnNameMember& m, const qnNameSpace& ns) {
  if (m.kind == qnNameMember::scalar) return;
  out += ns.getOpenBusChar();
  appendNumber(out, m.index);
  if (m.kind == qnNameMember::vector) {
    out += ':';
    appendNumber(out, m.stop);
    // A step is written only if it was given, which keeps the original spelling.
    if (m.hasStep) {
      out += ':';
      appendNumber(out, m.step);
    }
  }
  out += ns.getCloseBusChar();
}

// The escape and divider characters are escaped at all times; bus characters and commas only when
// all is set.
void appendEscaped(qnString& out, const qnString& base, const qnNameSpace& ns, bool all) {
  const char esc = ns.getEscapeChar(), div = ns.getDivider();
  const char open = ns.getOpenBusChar(), close = ns.getCloseBusChar();
  for (qnUInt4 i = 0; i < base.getLength(); ++i) {
    char c = base[i];
    if (c == esc || c == div || (all && (c == open || c == close || c == ','))) out += esc;
    out += c;
  }
}

// Writes one member. Bus characters and commas in the base are escaped only
// where reading the text back would otherwise give another member, so names
// such as a[0][1] keep their spelling.
void appendMember(qnString& out, const qnNameMember& m, const qnNameSpace& ns, bool literalBus) {
  // Only bus characters and commas in the base can read back otherwise;
  // most names have none and are written without the check.
  const char open = ns.getOpenBusChar(), close = ns.getCloseBusChar();
  bool mayDiffer = false;
  for (qnUInt4 i = 0; i < m.base.getLength() && !mayDiffer; ++i)
    mayDiffer = m.base[i] == open || m.base[i] == close || m.base[i] == ',';
  // In literal mode the reader takes bus characters as plain text, so they need no escape.
  if (literalBus || !mayDiffer) {
    appendEscaped(out, m.base, ns, false);
    appendSuffix(out, m, ns);
    return;
  }
  qnString candidate;
  appendEscaped(candidate, m.base, ns, false);
  appendSuffix(candidate, m, ns);
  std::vector<qnName::Members> back;
  // Reads the candidate back and compares. With brackets as bus characters, a scalar whose base is
  // "a[1]" would return as bit 1 of "a", so it is written again with those characters escaped.
  if (!parse(ns, candidate, false, back) || back.size() != 1 || back[0].size() != 1 || !(back[0][0] == m)) {
    candidate = qnString();
    appendEscaped(candidate, m.base, ns, true);
    appendSuffix(candidate, m, ns);
  }
  out += candidate;
}

// A null name space stands for the native one in the message.
[[noreturn]] void illegal(const char* text, const qnNameSpace* ns) {
  throw qnError(qncIllegalName, text ? text : "", ns ? ns->getName() : "native");
}

}  // namespace

// Only the fields that the kind uses are compared. hasStep is left out because it affects
// spelling, not meaning.
bool qnNameMember::operator==(const qnNameMember& o) const {
  if (kind != o.kind || base != o.base) return false;
  if (kind == bit) return index == o.index;
  if (kind == vector) return index == o.index && stop == o.stop && step == o.step;
  return true;
}

qnNameSpace::~qnNameSpace() = default;

// Throws before changing anything. Since each new character must differ from the others at once,
// exchanging open and close needs a third character in between.
void qnLefNS::setOpenBusChar(char c) {
  if (c == divider) throw qnError(qncNameSpaceCharsNotDistinct);
  if (c == closeBus) throw qnError(qncBusCharTaken, c);
  openBus = c;
}

void qnLefNS::setCloseBusChar(char c) {
  if (c == divider) throw qnError(qncNameSpaceCharsNotDistinct);
  if (c == openBus) throw qnError(qncBusCharTaken, c);
  closeBus = c;
}

void qnLefNS::setDivider(char c) {
  if (c == openBus || c == closeBus) throw qnError(qncNameSpaceCharsNotDistinct);
  divider = c;
}

qnName::~qnName() = default;

// The other name is checked before this one changes, so a refused name leaves it untouched. The
// text is needed only for the error message.
void qnName::assignChecked(const qnName& other, Rule rule) {
  qnString text;
  other.get(text);
  other.check(rule, text, nullptr);
  parts = other.parts;
  literalBus = other.literalBus;
}

void qnName::setParts(qnName& name, std::vector<Members> partsIn, bool literal) {
  name.parts = std::move(partsIn);
  name.literalBus = literal;
}

void qnName::init(const qnNameSpace& ns, const char* text) { initAs(ns, text, anyName); }

void qnName::initAs(const qnNameSpace& ns, const char* text, Rule rule) {
  std::vector<Members> result;
  // A scalar name reads bus characters literally, so "a[1]" is accepted as a scalar with that
  // base.
  bool literal = rule == scalarOnly;
  if (!parse(ns, text, literal, result)) illegal(text, &ns);
  std::vector<Members> old;
  old.swap(parts);
  // check examines the member parts, so the new value must be in place before it runs; old is kept
  // for the way back.
  parts.swap(result);
  try {
    check(rule, text, &ns);
  } catch (...) {
    parts.swap(old);  // a refused text leaves the name as it was
    throw;
  }
  // Set only after the check has passed, so that it keeps matching parts.
  literalBus = literal;
}

void qnName::check(Rule rule, const char* text, const qnNameSpace* ns) const {
  // An empty name satisfies every rule. This also keeps parts[0] below from being read when there
  // is none.
  if (rule == anyName || parts.empty()) return;
  bool bundle = parts.size() > 1;
  if (rule == bundleOnly) {
    if (!bundle) illegal(text, ns);
    return;
  }
  if (bundle) illegal(text, ns);
  const Members& m = parts[0];
  // Only the last member may be a bit or a vector, except under simpleOnly: "a[1]/b[2]" passes
  // there but is refused as a bit name.
  for (std::size_t i = 0; i + 1 < m.size(); ++i)
    if (rule != simpleOnly && m[i].kind != qnNameMember::scalar) illegal(text, ns);
  qnNameMember::Kind last = m.back().kind;
  if ((rule == scalarOnly && last != qnNameMember::scalar) || (rule == bitOnly && last != qnNameMember::bit) ||
      (rule == vectorOnly && last != qnNameMember::vector))
    illegal(text, ns);
}

void qnName::get(const qnNameSpace& ns, qnString& text) const {
  text = qnString();
  for (std::size_t p = 0; p < parts.size(); ++p) {
    if (p) text += ',';
    const Members& m = parts[p];
    for (std::size_t i = 0; i < m.size(); ++i) {
      if (i) text += ns.getDivider();
      appendMember(text, m[i], ns, literalBus);
    }
  }
}

void qnName::get(qnString& text) const { get(qnNativeNS(), text); }

// Counts the comma-separated parts of a bundle, otherwise the levels of the hierarchy: "a,b/c" has
// 2 members, "a/b/c" has 3.
qnUInt4 qnName::getNumMembers() const {
  if (parts.size() > 1) return qnUInt4(parts.size());
  return parts.empty() ? 0 : qnUInt4(parts[0].size());
}

void qnName::getMember(qnUInt4 i, qnSimpleName& member) const {
  qnUInt4 n = getNumMembers();
  if (i >= n) throw qnError(qncIndexOutOfRange, i, n);
  member = qnSimpleName();
  if (parts.size() > 1) {
    // A member of a bundle is a whole part with its hierarchy; otherwise it is one level only.
    member.parts.push_back(parts[i]);
  } else {
    member.parts.push_back(Members{parts[0][i]});
  }
  member.literalBus = literalBus;
}

qnNameTypeEnum qnName::getType() const {
  if (parts.empty()) return qncEmptyNameType;
  if (parts.size() > 1) return qncBundleNameType;
  // The last level decides: "a[1]/b" is a scalar name.
  switch (parts[0].back().kind) {
    case qnNameMember::bit:
      return qncVectorBitNameType;
    case qnNameMember::vector:
      return qncVectorNameType;
    default:
      return qncScalarNameType;
  }
}

qnSimpleName::qnSimpleName(const qnName& other) { assignChecked(other, simpleOnly); }

qnScalarName::qnScalarName(const qnName& other) {
  assignChecked(other, scalarOnly);
  // The base may contain bus characters taken from a name that was not literal; from here on they
  // are written and read as plain text.
  literalBus = true;
}

qnVectorBitName::qnVectorBitName(const qnName& other) { assignChecked(other, bitOnly); }

qnVectorBitName::qnVectorBitName(const qnScalarName& baseName, qnUInt4 index) {
  // An empty name has no last member to turn into a bit.
  if (baseName.isEmpty()) illegal("", nullptr);
  parts = baseName.getParts();
  parts[0].back().kind = qnNameMember::bit;
  parts[0].back().index = index;
}

void qnVectorBitName::getBaseName(qnScalarName& base) const {
  std::vector<Members> p = parts;
  // Rebuilds the last member from its base alone, which drops kind and index: "a/b[3]" gives
  // "a/b".
  if (!p.empty()) p[0].back() = qnNameMember{p[0].back().base};
  setParts(base, std::move(p), true);
}

qnUInt4 qnVectorBitName::getIndex() const { return parts.empty() ? 0 : parts[0].back().index; }

qnVectorName::qnVectorName(const qnName& other) { assignChecked(other, vectorOnly); }

void qnVectorName::getBaseName(qnScalarName& base) const {
  std::vector<Members> p = parts;
  if (!p.empty()) p[0].back() = qnNameMember{p[0].back().base};
  setParts(base, std::move(p), true);
}

qnUInt4 qnVectorName::getStart() const { return parts.empty() ? 0 : parts[0].back().index; }
qnUInt4 qnVectorName::getStop() const { return parts.empty() ? 0 : parts[0].back().stop; }
// An empty name reports a step of 1, while start and stop report 0.
qnUInt4 qnVectorName::getStep() const { return parts.empty() ? 1 : parts[0].back().step; }

qnBundleName::qnBundleName(const qnName& other) { assignChecked(other, bundleOnly); }

// Letters, digits, '_' and '-' stay as they are and every other byte becomes '%' and two
// hexadecimal digits: "a.b" is stored as "a%2Eb". Since '%' itself becomes "%25", a '%' in the
// result always starts a code.
void qnGetStorageName(const qnScalarName& name, qnString& storage) {
  qnString text;
  name.get(text);
  if (text.isEmpty()) throw qnDMError(qncNameNotStorable, "");
  static const char hex[] = "0123456789ABCDEF";
  storage = qnString();
  // Room for the longest result, three characters for each byte and the terminator.
  storage.setSize(text.getLength() * 3 + 1);
  for (qnUInt4 i = 0; i < text.getLength(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (plain) {
      storage += char(c);
    } else {
      storage += '%';
      storage += hex[c >> 4];
      storage += hex[c & 15];
    }
  }
}

// Reverses qnGetStorageName and returns false for text it could not have written, such as
// lower-case hexadecimal digits or a bare '.'. name is assigned only on success.
bool qnDecodeStorageName(const char* storage, qnScalarName& name) {
  if (!storage || !*storage) return false;
  qnString text;
  auto hexValue = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  for (const char* p = storage; *p; ++p) {
    if (*p == '%') {
      // The second digit is read only if the first is valid, so a text ending in '%' is not read
      // past its terminator.
      int hi = hexValue(p[1]), lo = hi < 0 ? -1 : hexValue(p[2]);
      if (hi < 0 || lo < 0) return false;
      // For "%2E" this is 2*16 + 14 = 46, the character '.'.
      text += char(hi * 16 + lo);
      p += 2;
    } else {
      unsigned char c = static_cast<unsigned char>(*p);
      bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
      if (!plain) return false;
      text += *p;
    }
  }
  // The decoded bytes may still not form a legal name, for example when they hold a control
  // character; that becomes a plain false.
  try {
    name = qnScalarName(qnNativeNS(), text);
  } catch (const qnError&) {
    return false;
  }
  return true;
}

}  // namespace Quillon_4
