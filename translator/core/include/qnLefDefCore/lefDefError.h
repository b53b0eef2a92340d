// The translators' numbered messages (ids 50000-50222) and their exception.
// A LefDefError formats its id's text with the arguments once, when it is
// made; whoever catches it reads only the id and the finished text.
#pragma once

#include <type_traits>

#include "qnBase.h"

namespace qnLefDef {

// Printed before every message id of a translator ("QNLEFDEF-50024").
inline constexpr char cLefDefPackageId[] = "QNLEFDEF";

// Ids that code refers to by name; every other id is used as a number by the
// code that raises it.
enum LefDefMsgId : unsigned {
  cLefDefMsgFirst = 50000,
  cLibNotSpecified = 50002,
  cCellNotSpecified = 50003,
  cViewNotSpecified = 50004,
  cCannotOpenFile = 50006,
  cLibNotFound = 50007,
  cTechNotFound = 50008,
  cDefaultRulesNotFound = 50009,
  cPropNotDefined = 50011,
  cLayerNotFound = 50024,
  cBadCutPattern = 50046,
  cPropOutOfRange = 50101,
  cRefTechNotChangeable = 50109,
  cReadOnlyTechNotChangeable = 50110,
  cParserMessage = 50114,
  cInvalidVersion = 50115,
  cLayerMapConflict = 50116,
  cInvalidPropType = 50120,
  cLegacyValueConflict = 50121,
  cTechGraphConflicts = 50123,
  cUnboundGroupHeader = 50141,
  cInvalidRuleLayer = 50144,
  cLayerMapSyntax = 50168,
  cPathOfTechLibIsSameAsPathOfLib = 50182,
  cInvalidVia = 50222,
  cLefDefMsgLast = cInvalidVia
};

inline constexpr unsigned cNumLefDefMsgs = cLefDefMsgLast - cLefDefMsgFirst + 1;

// Entry i is the text of id 50000 + i.
extern const char* const LefDefMsgs[cNumLefDefMsgs];

// The text of an id; "Invalid message ID." for an id outside the table.
const char* lefDefMsgText(unsigned msgId);

// Whether a value may fill a placeholder: the arguments travel through a C
// argument list, so only texts (const char*, qnString) and plain numbers or
// pointers may; a class value never does, even one that copies bitwise.
template <class A>
inline constexpr bool cIsLefDefArg =
    std::is_same_v<std::remove_cvref_t<A>, Quillon_4::qnString> ||
    !(std::is_class_v<std::remove_cvref_t<A>> || std::is_union_v<std::remove_cvref_t<A>>);

class LefDefException : public Quillon_4::qnException {
 public:
  LefDefException(const LefDefException& other) = default;
  LefDefException& operator=(const LefDefException& other) = default;
  ~LefDefException() override;

  // The table text of the id ("Invalid message ID." outside the table).
  const Quillon_4::qnString& getFormatString() const override;

 protected:
  LefDefException(Quillon_4::qnExceptionNoFormat, unsigned msgId)
      : Quillon_4::qnException(Quillon_4::qnExceptionNoFormat{}, msgId) {}
};

class LefDefError : public LefDefException {
 public:
  // The arguments fill the text's placeholders in order. As with the
  // platform's exceptions, a qnString passes as its text and any other class
  // value is refused at compile time.
  template <class... A>
  explicit LefDefError(unsigned msgId, A&&... args) : LefDefException(Quillon_4::qnExceptionNoFormat{}, msgId) {
    static_assert((cIsLefDefArg<A> && ...), "pass texts as const char* or qnString");
    formatArgs(0, Quillon_4::qnExceptionArg(args)...);
  }
  LefDefError(const LefDefError& other) = default;
  LefDefError& operator=(const LefDefError& other) = default;
  ~LefDefError() override;
};

}  // namespace qnLefDef
