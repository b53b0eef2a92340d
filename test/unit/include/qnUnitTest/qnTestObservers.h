// Observers of the platform's notification rules while tests run: the
// process-wide policy-violation observer that reports misuse into the current
// test's output, the per-test observer of extension-definition conflicts, and
// observers that misbehave on purpose so that those reports can be provoked.
#pragma once

#include "qnBase.h"
#include "qnUnitTest/qnUnitTestBase.h"

// Reports into the output of the test made current by preTest. Without a
// current test, or while its output is closed, reports go to standard error.
class qnUnitTestPolicyViolationObserver : public Quillon_4::qnPolicyViolationObserver<0u>,
                                          public Quillon_4::qnPolicyViolationObserver<1u> {
 public:
  // Puts QN_OBSERVER_DEFERABORTPOLICY, the kit's build number, into the
  // environment for the platform; the destructor removes it.
  qnUnitTestPolicyViolationObserver();
  ~qnUnitTestPolicyViolationObserver() override;

  void onModifyInUndo(const Quillon_4::qnBaseObserver* observer, const char* notification,
                      const Quillon_4::qnObject* object) override;
  void onException(const Quillon_4::qnBaseObserver* observer, const char* notification,
                   const Quillon_4::qnObject* object) override;
  // Called while the platform handles the exception of the refused purge.
  void onPurgeInNotify(const Quillon_4::qnBaseObserver* observer, const char* notification,
                       const Quillon_4::qnObject* object) override;

  qnUnitTest* currentTest = nullptr;
  unsigned numExceptions = 0;
  unsigned numModifications = 0;
  unsigned numPurges = 0;

 private:
  // Checks the arguments, counts the report and writes it; the format takes
  // the notification name, the object's type name and the detail.
  void report(unsigned& counter, const Quillon_4::qnBaseObserver* observer, const char* notification,
              const char* format, const char* typeName, const char* detail = "");
  // A failed check on the current test, or on standard error without one.
  void failCheck(const char* check, unsigned line);
};

// What a misbehaving observer does when notified; all zero: nothing.
class qnUnitTestPolicyObserver {
 public:
  void violatePolicy(Quillon_4::qnObject* object);

  unsigned modifyInUndo = 0;       // change a design notified during undo
  unsigned throwFromObserver = 0;  // throw a platform error
  unsigned action = 0;             // 0 nothing, 1 purge, 2 revert, 3 close, 4 reopen for writing
  unsigned numUndoModifications = 0;
  unsigned numThrows = 0;
  unsigned numActions = 0;
};

// Fails its test when a notification of T arrives, then misbehaves as
// configured.
template <class T>
class qnVerifyNoNotification;

template <>
class qnVerifyNoNotification<Quillon_4::qnAppDef> : public Quillon_4::qnAppDefObserver,
                                                    public qnUnitTestPolicyObserver {
 public:
  explicit qnVerifyNoNotification(qnUnitTest& test, Quillon_4::qnUInt4 priority = 0)
      : Quillon_4::qnAppDefObserver(priority), unitTest(&test) {}

  void onPreModify(Quillon_4::qnObject* object, Quillon_4::qnAppDef* def) override;
  void onPostModify(Quillon_4::qnObject* object, Quillon_4::qnAppDef* def) override;

  qnUnitTest* unitTest;
};

// Reports name/type conflicts of extension definitions into its test's output.
class qnTestAppDefObserver : public Quillon_4::qnAppDefObserver {
 public:
  explicit qnTestAppDefObserver(qnUnitTest* test) : Quillon_4::qnAppDefObserver(0xFFFFFFFFu, true), unitTest(test) {}

  void onConflict(const Quillon_4::qnString& name, Quillon_4::qnType type) override;

  qnUnitTest* unitTest;
};

// Accepts every conflicting extension definition, silently.
class qnTestAppDefConflictObserver : public Quillon_4::qnConflictObserver<Quillon_4::qnAppDef, 0u> {
 public:
  bool onConflict(const Quillon_4::qnString&, Quillon_4::qnType) override { return true; }
};
