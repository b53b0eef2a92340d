// The utilities' exception: an id of the application message table with the
// printf-style arguments of its text.
#ifndef QN_UTIL_EXCEPTION_H
#define QN_UTIL_EXCEPTION_H

#include "qnBase.h"
#include "qnUtilMsgs.h"

namespace qnUtil {

class Exception : public Quillon_4::qnException {
 public:
  // The text of msgId formatted with the arguments that follow it.
  explicit Exception(unsigned msgId, ...);
  Exception(const Exception& other) = default;
  Exception& operator=(const Exception& other) = default;
  ~Exception() override;

  // The table text of the id; "Invalid message ID." outside the table.
  const Quillon_4::qnString& getFormatString() const override;
};

}  // namespace qnUtil

#endif
