/*
 * Counts and reports breaches of the observer rules that the platform signals, and provokes such
 * breaches on request. The violation observer finds the running test through currentTest, which
 * preTest() sets along with zeroed counters; with no test set, its text goes to stderr. Its
 * callbacks share report(), which raises a counter and writes the message. On the other side,
 * violatePolicy() throws or acts on the notified object's database, as throwFromObserver and
 * action direct. Observers that expect no notification record a failure first and then call it.
 */
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "qnDesign.h"
#include "qnUnitTest.h"

using namespace Quillon_4;

namespace {

constexpr char kPolicyVariable[] = "QN_OBSERVER_DEFERABORTPOLICY";

// The environment keeps a pointer to the "name=value" text, so it lives as
// long as the process.
char policySetting[64];

// Gives the message a printable word when no object came with the notification.
const char* typeNameOf(const qnObject* object, const char* none) {
  return object ? static_cast<const char*>(object->getType().getName()) : none;
}

// The object may be the design itself or something inside one. Null comes back for a null object
// and for one whose database is not a design, such as a technology. The const is cast away because
// the caller goes on to save the design.
qnDesign* designOf(const qnObject* object) {
  if (!object) return nullptr;
  if (auto* design = dynamic_cast<qnDesign*>(const_cast<qnObject*>(object))) return design;
  return dynamic_cast<qnDesign*>(object->getDatabase());
}

}  // namespace

qnUnitTestPolicyViolationObserver::qnUnitTestPolicyViolationObserver() {
  // The name takes 28 characters, the equals sign one and an unsigned number at most ten, so with
  // the terminator 40 of the 64 bytes are enough.
  std::snprintf(policySetting, sizeof policySetting, "%s=%u", kPolicyVariable,
                static_cast<unsigned>(qnUnitTestBuild::buildInfo.getBuildNumber()));
  putenv(policySetting);
}

// Takes the entry out of the environment, which until then points into policySetting.
qnUnitTestPolicyViolationObserver::~qnUnitTestPolicyViolationObserver() { unsetenv(kPolicyVariable); }

// Without a current test the failure is only printed and counts against no test.
void qnUnitTestPolicyViolationObserver::failCheck(const char* check, unsigned line) {
  if (currentTest)
    currentTest->dverify(check, __FILE__, line);
  else
    std::fprintf(stderr, "\t\"%s\" check failed in %s at line %u.\n", check, __FILE__, line);
}

void qnUnitTestPolicyViolationObserver::report(unsigned& counter, const qnBaseObserver* observer,
                                               const char* notification, const char* format, const char* typeName,
                                               const char* detail) {
  // A missing argument is recorded as a failed check, but the violation is still counted and
  // reported, with an empty string for a null notification.
  if (!observer || !notification) failCheck("observer && notification", __LINE__);
  ++counter;
  qnString text;
  text.format(format, notification ? notification : "", typeName, detail);
  // print() drops its text when no file is open, so stderr takes the message then. The text is
  // passed through "%s" because an exception message may contain a percent sign.
  if (currentTest && currentTest->getTestOutput().isOpen())
    currentTest->getTestOutput().print("%s", static_cast<const char*>(text));
  else
    std::fputs(text, stderr);
}

void qnUnitTestPolicyViolationObserver::onException(const qnBaseObserver* observer, const char* notification,
                                                    const qnObject* object) {
  report(numExceptions, observer, notification,
         "ERROR: an unexpected exception is detected while issuing %s notification for a %s object.\n",
         typeNameOf(object, "unknown"));
}

void qnUnitTestPolicyViolationObserver::onPurgeInNotify(const qnBaseObserver* observer, const char* notification,
                                                        const qnObject* object) {
  qnString message;
  // Only a platform exception is reported; anything else passes on.
  if (std::current_exception()) {
    // A bare throw with no exception in flight would end the process, hence the test above.
    // Rethrowing here is how the text of the exception being handled is reached; with none in
    // flight the message stays empty.
    try {
      throw;
    } catch (const qnException& e) {
      message = e.getMsg();
    }
  }
  report(numPurges, observer, notification,
         "ERROR: purge attempt detected while issuing %s notification for a %s object. QN Error:\n\t%s\n",
         typeNameOf(object, ""), message);
}

void qnUnitTestPolicyViolationObserver::onModifyInUndo(const qnBaseObserver* observer, const char* notification,
                                                       const qnObject* object) {
  report(numModifications, observer, notification,
         "ERROR: a database change is detected while issuing %s notification for a %s object during undo/redo.\n",
         typeNameOf(object, ""));
  // A change made during undo or redo compromises the design: saving it must be refused.
  qnDesign* design = designOf(object);
  // For an object outside a design the violation is counted and reported, but there is nothing to
  // save.
  if (!design) return;
  // Three outcomes: the expected error returns quietly, another platform error is a failed check,
  // and a save that succeeds falls through to the missing-exception report below.
  try {
    design->save();
  } catch (const qnException& e) {
    if (e.getMsgId() != qncDesignDataCompromised) failCheck("e.getMsgId() == qncDesignDataCompromised", __LINE__);
    return;
  }
  if (currentTest)
    currentTest->dexpectedException(__FILE__, __LINE__);
  else
    std::fprintf(stderr, "\tFailed to throw an exception in %s at line %d.\n", __FILE__, __LINE__);
}

namespace {

// One action on a notified database; false when none was taken.
template <class Database>
bool actOn(Database* database, unsigned action) {
  switch (action) {
    case 1:
      database->purge();
      return true;
    case 2:
      database->revert();
      return true;
    case 3:
      // The database is closed only when this is its last reference. With two references nothing
      // happens, and false keeps the attempt out of numActions.
      if (database->getRefCount() != 1) return false;
      database->close();
      return true;
    case 4:
      database->reopen('w');
      return true;
    default:
      return false;
  }
}

}  // namespace

void qnUnitTestPolicyObserver::violatePolicy(qnObject* object) {
  // A change made during undo needs a design in undo; designs keep no
  // undo, so modifyInUndo has nothing to act on.
  if (throwFromObserver) {
    // Counted before the throw, as nothing after it runs. Throwing takes precedence: action is not
    // looked at when throwFromObserver is set.
    ++numThrows;
    throw qnError(qncObserverFailure, "throw an exception from observer", "", 0);
  }
  if (!action || !object) return;
  qnObject* database = object->getDatabase();
  if (!database) return;
  bool acted = false;
  // The casts below are static and unchecked, so the type number is what makes each of them valid.
  // A type not listed is left untouched.
  switch (static_cast<qnUInt4>(database->getType())) {
    case qncTechType:
      acted = actOn(static_cast<qnTech*>(database), action);
      break;
    case qncDesignType:
      acted = actOn(static_cast<qnDesign*>(database), action);
      break;
    // A scalar net is never a database: kept with the kinds of
    // design-management data as they were given.
    case qncScalarNetType:
    case qncLibDMDataType:
    case qncCellDMDataType:
    case qncViewDMDataType:
    case qncCellViewDMDataType:
      acted = actOn(static_cast<qnDMData*>(database), action);
      break;
    default:
      break;
  }
  // Reached only if the action did not throw, so numActions counts completed actions.
  if (acted) ++numActions;
}

void qnVerifyNoNotification<qnAppDef>::onPreModify(qnObject* object, qnAppDef*) {
  // The failure is recorded first because violatePolicy() may throw. The text is a negated string
  // literal, an expression that is always false, so it reads like a failed check while carrying a
  // message.
  unitTest->dverify("!\"onPreModify notification should not have been issued\"", __FILE__, __LINE__);
  violatePolicy(object);
}

void qnVerifyNoNotification<qnAppDef>::onPostModify(qnObject* object, qnAppDef*) {
  unitTest->dverify("!\"onPostModify notification should not have been issued\"", __FILE__, __LINE__);
  violatePolicy(object);
}

void qnTestAppDefObserver::onConflict(const qnString& defName, qnType type) {
  qnString shown = defName;
  for (unsigned i = 0; i < defName.getLength(); ++i) {
    // A single byte outside printable ASCII switches the whole name to hexadecimal: "A" followed
    // by a line feed is shown as "410a".
    unsigned char c = static_cast<unsigned char>(defName[i]);
    if (c < 0x20 || c > 0x7e) {
      // The whole name in hexadecimal, two digits a byte.
      shown = qnString();
      for (unsigned j = 0; j < defName.getLength(); ++j) {
        char hex[3];
        // Without the cast a byte such as e9 could be sign-extended to ffffffe9, and the
        // three-byte buffer would keep just its first two digits.
        std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(defName[j]));
        shown += hex;
      }
      break;
    }
  }
  unitTest->getTestOutput().print("Name/type conflict encountered for %s definition '%s'.\n",
                                  static_cast<const char*>(type.getName()), static_cast<const char*>(shown));
}
