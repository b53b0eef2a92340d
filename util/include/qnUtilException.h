// The utilities' exception: an id of the application message table with the
// printf-style arguments of its text.
#ifndef QN_UTIL_EXCEPTION_H
#define QN_UTIL_EXCEPTION_H

#include <type_traits>

#include "qnBase.h"
#include "qnUtilMsgs.h"

namespace qnUtil {

// True when an argument cannot be passed through C varargs (a class value).
template <class... A>
inline constexpr bool cNotVarargsSafe = (!std::is_trivially_copyable_v<std::remove_cvref_t<A>> || ...);

class Exception : public Quillon_4::qnException {
 public:
  // The text of msgId formatted with the arguments that follow it.
  explicit Exception(unsigned msgId, ...);
  // The arguments travel as C varargs into a table text that the compiler
  // cannot check: a string object (pass its const char*) or any other class
  // value would be read as garbage, so refuse it at compile time.
  template <class... A, std::enable_if_t<cNotVarargsSafe<A...>, int> = 0>
  Exception(unsigned msgId, A&&... args) = delete;
  // As above, with room for size - 1 characters instead of the platform's
  // 512: for texts built from lists of any length.
  struct MsgSize {
    unsigned size;
  };
  Exception(MsgSize size, unsigned msgId, ...);
  template <class... A, std::enable_if_t<cNotVarargsSafe<A...>, int> = 0>
  Exception(MsgSize size, unsigned msgId, A&&... args) = delete;
  Exception(const Exception& other) = default;
  Exception& operator=(const Exception& other) = default;
  ~Exception() override;

  // The table text of the id; "Invalid message ID." outside the table.
  const Quillon_4::qnString& getFormatString() const override;
};

}  // namespace qnUtil

#endif
