#include "qnUtilException.h"

#include <array>
#include <cstdarg>

namespace qnUtil {

namespace {

// Platform strings of the table, made on first use so that exceptions thrown
// during static initialisation find them.
const Quillon_4::qnString& formatOf(unsigned msgId) {
  static const std::array<Quillon_4::qnString, cNumUtilMsgs> texts = [] {
    std::array<Quillon_4::qnString, cNumUtilMsgs> t;
    for (unsigned i = 0; i < cNumUtilMsgs; ++i) t[i] = UtilMsgs[i];
    return t;
  }();
  if (msgId < cUtilMsgFirst || msgId > cUtilMsgLast) msgId = cInvalidMsgId;
  return texts[msgId - cUtilMsgFirst];
}

}  // namespace

Exception::Exception(unsigned msgId, ...) : Quillon_4::qnException(msgId, defaultMsgSize) {
  va_list args;
  va_start(args, msgId);
  format(args);
  va_end(args);
}

Exception::Exception(MsgSize size, unsigned msgId, ...)
    : Quillon_4::qnException(msgId, size.size > defaultMsgSize ? size.size : defaultMsgSize) {
  va_list args;
  va_start(args, msgId);
  format(args);
  va_end(args);
}

Exception::~Exception() = default;

const Quillon_4::qnString& Exception::getFormatString() const { return formatOf(getMsgId()); }

}  // namespace qnUtil
