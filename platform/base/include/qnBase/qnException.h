// The platform's exception hierarchy. Each exception carries a message id and
// a message formatted into a fixed-size buffer (text longer than the buffer is
// truncated, never overflowed). Thrown by value, caught by const reference.
#pragma once

#include <cstdarg>
#include <type_traits>
#include <utility>

#include "qnBase/qnDefs.h"
#include "qnBase/qnErrors.h"
#include "qnBase/qnFeature.h"
#include "qnBase/qnString.h"

namespace Quillon_4 {

// Selects the constructor that leaves formatting to the most-derived class.
struct qnExceptionNoFormat {};

// Arguments of the exception constructors travel through a C argument list:
// strings pass as their text, anything else must be a plain value.
template <class T>
inline T qnExceptionArg(T value) {
  static_assert(std::is_trivially_copyable_v<T>, "pass texts as const char* or qnString");
  return value;
}
inline const char* qnExceptionArg(const qnString& text) { return text; }

class qnException {
 public:
  static constexpr qnUInt4 defaultMsgSize = 513;  // 512 characters and the terminator

  // An empty message with room for msgSize - 1 characters; a subclass then
  // formats its arguments with format(), which asks its getFormatString().
  explicit qnException(qnUInt4 msgId, qnUInt4 msgSize = defaultMsgSize);
  qnException(const qnException& other) = default;
  qnException& operator=(const qnException& other) = default;
  virtual ~qnException();

  qnUInt4 getMsgId() const { return msgId; }
  const qnString& getMsg() const { return msg; }
  qnUInt4 getMsgSize() const { return msgSize; }

  // The printf format of this exception's text; the platform table by default.
  virtual const qnString& getFormatString() const;

  // Formats getFormatString() of the most-derived class with the arguments
  // into the message, truncating at the buffer size.
  void format(va_list args);

 protected:
  qnException(qnExceptionNoFormat, qnUInt4 id) : qnException(id) {}
  // format() over the arguments after the first.
  void formatArgs(int, ...);

  qnUInt4 msgId;
  qnUInt4 msgSize;
  qnString msg;
};

// The platform classes (class, base). Each has the constructor (id, args...):
// the text of the id from the error table, formatted with the arguments.
#define QN_EXCEPTION_CLASSES(X)       \
  X(qnError, qnException)             \
  X(qnOSError, qnException)           \
  X(qnSocketError, qnException)       \
  X(qnDesignException, qnException)   \
  X(qnDesignError, qnDesignException) \
  X(qnDMException, qnException)       \
  X(qnDMError, qnDMException)         \
  X(qnTechException, qnException)     \
  X(qnTechError, qnTechException)     \
  X(qnWaferException, qnException)    \
  X(qnWaferError, qnWaferException)

#define QN_DECLARE_EXCEPTION(Class, Base)                                       \
  class Class : public Base {                                                   \
   public:                                                                      \
    template <class... A>                                                       \
    explicit Class(qnUInt4 id, A&&... args) : Base(qnExceptionNoFormat{}, id) { \
      formatArgs(0, qnExceptionArg(args)...);                                   \
    }                                                                           \
    Class(const Class& other) = default;                                        \
    Class& operator=(const Class& other) = default;                             \
    ~Class() override;                                                          \
                                                                                \
   protected:                                                                   \
    Class(qnExceptionNoFormat, qnUInt4 id) : Base(qnExceptionNoFormat{}, id) {} \
  };
QN_EXCEPTION_CLASSES(QN_DECLARE_EXCEPTION)
#undef QN_DECLARE_EXCEPTION

// A database written by a newer platform. Besides its message it names the
// database and the builds involved.
class qnCompatibilityError : public qnException {
 public:
  template <class... A>
  explicit qnCompatibilityError(qnUInt4 id, A&&... args) : qnException(qnExceptionNoFormat{}, id) {
    formatArgs(0, qnExceptionArg(args)...);
  }
  qnCompatibilityError(const qnCompatibilityError& other) = default;
  qnCompatibilityError& operator=(const qnCompatibilityError& other) = default;
  ~qnCompatibilityError() override;

  void setDatabaseName(const qnString& name) { databaseName = name; }
  void setBuildNames(const qnString& app, const qnString& kit, const qnString& dataModel);

  void getDatabaseName(qnString& name) const { name = databaseName; }
  void getAppBuildName(qnString& name) const { name = appBuildName; }
  void getKitBuildName(qnString& name) const { name = kitBuildName; }
  void getDataModelBuildName(qnString& name) const { name = dataModelBuildName; }
  // The newer features the database uses, in order; never null. This layer
  // describes none, so the list is always empty.
  const qnFeatureArray* getFeatures() const;

 protected:
  qnCompatibilityError(qnExceptionNoFormat, qnUInt4 id) : qnException(qnExceptionNoFormat{}, id) {}

 private:
  qnString databaseName;
  qnString appBuildName;
  qnString kitBuildName;
  qnString dataModelBuildName;
};

}  // namespace Quillon_4
