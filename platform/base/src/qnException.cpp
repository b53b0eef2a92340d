#include "qnBase/qnException.h"

#include <cstdio>

namespace Quillon_4 {

qnException::qnException(qnUInt4 msgIdIn, qnUInt4 msgSizeIn) : msgId(msgIdIn), msgSize(msgSizeIn ? msgSizeIn : 1) {
  msg.setSize(msgSize);
}

qnException::~qnException() = default;

const qnString& qnException::getFormatString() const { return qnGetErrorFormat(msgId); }

void qnException::format(va_list args) {
  const qnString& fmt = getFormatString();
  msg.setSize(msgSize);
  va_list copy;
  va_copy(copy, args);
  // vsnprintf writes at most msgSize bytes with the terminator: a longer text
  // is cut, never written past the buffer.
  int n = std::vsnprintf(msg.buf, msgSize, fmt, copy);
  va_end(copy);
  if (n < 0) n = 0;
  msg.length = qnUInt4(n) < msgSize ? qnUInt4(n) : msgSize - 1;
  msg.buf[msg.length] = 0;
}

void qnException::formatArgs(int first, ...) {
  va_list args;
  va_start(args, first);
  format(args);
  va_end(args);
}

#define QN_DEFINE_EXCEPTION(Class, Base) Class::~Class() = default;
QN_EXCEPTION_CLASSES(QN_DEFINE_EXCEPTION)
#undef QN_DEFINE_EXCEPTION

qnCompatibilityError::~qnCompatibilityError() = default;

void qnCompatibilityError::setBuildNames(const qnString& app, const qnString& kit, const qnString& dataModel) {
  appBuildName = app;
  kitBuildName = kit;
  dataModelBuildName = dataModel;
}

const qnFeatureArray* qnCompatibilityError::getFeatures() const {
  // Shared by every error and never destroyed, so the pointer stays valid in
  // copies thrown and caught anywhere, even during exit.
  static const qnFeatureArray* const none = new qnFeatureArray();
  return none;
}

}  // namespace Quillon_4
