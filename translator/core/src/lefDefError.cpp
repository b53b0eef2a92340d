#include "qnLefDefCore/lefDefError.h"

#include <iterator>

namespace qnLefDef {

using Quillon_4::qnString;

const char* const LefDefMsgs[cNumLefDefMsgs] = {
#define QN_LEFDEF_MSG(id, text) text,
#include "lefDefMsgs.inc"
#undef QN_LEFDEF_MSG
};

namespace {

constexpr unsigned kRowIds[] = {
#define QN_LEFDEF_MSG(id, text) id,
#include "lefDefMsgs.inc"
#undef QN_LEFDEF_MSG
};

// Entry i must be id 50000 + i: the look-up is by index.
constexpr bool rowsInIdOrder() {
  for (unsigned i = 0; i < std::size(kRowIds); ++i)
    if (kRowIds[i] != cLefDefMsgFirst + i) return false;
  return true;
}
static_assert(std::size(kRowIds) == cNumLefDefMsgs && rowsInIdOrder(), "one row per id, in id order");

constexpr char kInvalidMsgId[] = "Invalid message ID.";

bool inTable(unsigned msgId) { return msgId >= cLefDefMsgFirst && msgId <= cLefDefMsgLast; }

}  // namespace

const char* lefDefMsgText(unsigned msgId) {
  return inTable(msgId) ? LefDefMsgs[msgId - cLefDefMsgFirst] : kInvalidMsgId;
}

LefDefException::~LefDefException() = default;

const qnString& LefDefException::getFormatString() const {
  // Built on first use, so exceptions raised by static initialisers find them;
  // never destroyed, because exceptions may outlive static data.
  static const qnString* texts = [] {
    qnString* t = new qnString[cNumLefDefMsgs + 1];
    for (unsigned i = 0; i < cNumLefDefMsgs; ++i) t[i] = LefDefMsgs[i];
    t[cNumLefDefMsgs] = kInvalidMsgId;
    return t;
  }();
  const unsigned id = getMsgId();
  return texts[inTable(id) ? id - cLefDefMsgFirst : cNumLefDefMsgs];
}

LefDefError::~LefDefError() = default;

}  // namespace qnLefDef
