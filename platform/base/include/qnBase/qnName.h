// Names and name spaces. A name is a list of members (hierarchy levels); a
// member is a base text with a kind: scalar, vector bit (base + index) or
// vector (base + range). A bundle is a list of such names. A name space says
// how names are spelled as text: hierarchy divider, bus-bit characters and the
// escape character. Names are case-sensitive everywhere.
#pragma once

#include <vector>

#include "qnBase/qnDefs.h"
#include "qnBase/qnString.h"

namespace Quillon_4 {

enum qnNameTypeEnum {
  qncEmptyNameType = 0,
  qncScalarNameType = 1,
  qncVectorNameType = 2,
  qncVectorBitNameType = 3,
  qncBundleNameType = 4
};

class qnNameSpace {
 public:
  virtual ~qnNameSpace();
  // "native", "unix", "lef" or "def": the name used in message 104.
  virtual const char* getName() const = 0;
  char getDivider() const { return divider; }
  char getOpenBusChar() const { return openBus; }
  char getCloseBusChar() const { return closeBus; }
  char getEscapeChar() const { return escape; }

 protected:
  qnNameSpace() = default;
  qnNameSpace(const qnNameSpace&) = default;
  qnNameSpace& operator=(const qnNameSpace&) = default;

  char divider = '/';
  char openBus = '[';
  char closeBus = ']';
  char escape = '\\';
};

// Names as the operating system and the tests spell them.
class qnNativeNS : public qnNameSpace {
 public:
  const char* getName() const override { return "native"; }
};

class qnUnixNS : public qnNameSpace {
 public:
  const char* getName() const override { return "unix"; }
};

// Names as LEF text spells them. The divider and the bus-bit characters can
// be changed; each object has its own characters for its whole life.
class qnLefNS : public qnNameSpace {
 public:
  const char* getName() const override { return "lef"; }
  // A bus character equal to the divider: qnError 51; equal to the other bus
  // character: qnError 250 with the character.
  void setOpenBusChar(char c);
  void setCloseBusChar(char c);
  // A divider equal to a bus character: qnError 51.
  void setDivider(char c);
};

class qnDefNS : public qnLefNS {
 public:
  const char* getName() const override { return "def"; }
};

// One member of a name; an implementation detail of the name classes.
struct qnNameMember {
  enum Kind : qnUInt1 { scalar, bit, vector };
  qnString base;
  Kind kind = scalar;
  bool hasStep = false;
  qnUInt4 index = 0;  // bit index, or vector start
  qnUInt4 stop = 0;
  qnUInt4 step = 1;
  bool operator==(const qnNameMember& o) const;
};

class qnSimpleName;

class qnName {
 public:
  qnName() = default;
  // Parses text in the space; an illegal text throws qnError 104.
  qnName(const qnNameSpace& ns, const char* text) { init(ns, text); }
  virtual ~qnName();
  qnName(const qnName&) = default;
  qnName& operator=(const qnName&) = default;

  void init(const qnNameSpace& ns, const char* text);
  // The text in a space, and the plain (native) spelling.
  void get(const qnNameSpace& ns, qnString& text) const;
  void get(qnString& text) const;

  // Bundle: the number of names in it; otherwise the hierarchy levels.
  qnUInt4 getNumMembers() const;
  // Bundle: its i-th name; otherwise level i as a one-member name.
  void getMember(qnUInt4 i, qnSimpleName& member) const;
  qnNameTypeEnum getType() const;
  bool isEmpty() const { return parts.empty(); }

  bool operator==(const qnName& other) const { return parts == other.parts; }
  bool operator!=(const qnName& other) const { return !(parts == other.parts); }

  // The layer's own access to the members; a bundle has several parts.
  typedef std::vector<qnNameMember> Members;
  const std::vector<Members>& getParts() const { return parts; }

 protected:
  enum Rule { anyName, simpleOnly, scalarOnly, bitOnly, vectorOnly, bundleOnly };
  // Copies other after checking that it fits the rule (qnError 104 otherwise).
  void assignChecked(const qnName& other, Rule rule);
  static void setParts(qnName& name, std::vector<Members> parts, bool literalBus);
  void initAs(const qnNameSpace& ns, const char* text, Rule rule);
  void check(Rule rule, const char* text, const qnNameSpace* ns) const;

  std::vector<Members> parts;
  // Scalar names keep bus characters as ordinary characters of their text.
  bool literalBus = false;
};

class qnSimpleName : public qnName {
 public:
  qnSimpleName() = default;
  qnSimpleName(const qnNameSpace& ns, const char* text) { init(ns, text); }
  qnSimpleName(const qnName& other);  // a bundle throws qnError 104
  void init(const qnNameSpace& ns, const char* text) { initAs(ns, text, simpleOnly); }
};

// Every member scalar; bus characters in the text are ordinary characters.
class qnScalarName : public qnSimpleName {
 public:
  qnScalarName() { literalBus = true; }
  qnScalarName(const qnNameSpace& ns, const char* text) {
    literalBus = true;
    init(ns, text);
  }
  qnScalarName(const qnName& other);  // a name with a bit or vector throws 104
  qnScalarName& operator=(const qnScalarName& other) = default;
  void init(const qnNameSpace& ns, const char* text) { initAs(ns, text, scalarOnly); }
};

class qnVectorBitName : public qnSimpleName {
 public:
  qnVectorBitName() = default;
  qnVectorBitName(const qnNameSpace& ns, const char* text) { init(ns, text); }
  qnVectorBitName(const qnScalarName& baseName, qnUInt4 index);
  qnVectorBitName(const qnName& other);
  void init(const qnNameSpace& ns, const char* text) { initAs(ns, text, bitOnly); }
  // The members before the bit and the bit's base, as a scalar name.
  void getBaseName(qnScalarName& base) const;
  qnUInt4 getIndex() const;
};

class qnVectorName : public qnSimpleName {
 public:
  qnVectorName() = default;
  qnVectorName(const qnNameSpace& ns, const char* text) { init(ns, text); }
  qnVectorName(const qnName& other);
  void init(const qnNameSpace& ns, const char* text) { initAs(ns, text, vectorOnly); }
  void getBaseName(qnScalarName& base) const;
  qnUInt4 getStart() const;
  qnUInt4 getStop() const;
  qnUInt4 getStep() const;
};

class qnBundleName : public qnName {
 public:
  qnBundleName() = default;
  qnBundleName(const qnNameSpace& ns, const char* text) { init(ns, text); }
  qnBundleName(const qnName& other);
  void init(const qnNameSpace& ns, const char* text) { initAs(ns, text, bundleOnly); }
};

// Library, cell and view names on disk: the native text with every byte
// outside [A-Za-z0-9_-] written as %XX (upper-case hex), so a storage name
// never holds '/' or '.' and can be neither "." nor "..". An empty name is
// refused with qnDMError 2004.
void qnGetStorageName(const qnScalarName& name, qnString& storage);
// The name back from a storage name; false when the text is not one.
bool qnDecodeStorageName(const char* storage, qnScalarName& name);

}  // namespace Quillon_4
