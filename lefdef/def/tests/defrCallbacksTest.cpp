// Callback table: generated setters and unsetters, type names, unused-callback counting and
// the callback result rule.
#include "defTestSupport.hpp"
#include "defrData.hpp"

using namespace LefDefParser;
using defTest::capture;

namespace {

// Exercises the callback table from registration to delivery. The tests fill and empty slots
// through the generated setters, run small designs with readText, and then look at the slots in
// defContext.callbacks, the events and errors gathered by capture(), and the unused-callback
// counters. The table is global state, so the order of calls inside a test matters: a setter acts
// differently before and after the counting functions are registered.
class Callbacks : public defTest::DefReaderTest {};

// Data cannot be deduced when only the function's address is passed, so each use names it, as in
// anyCallback<Data>, to get the exact signature a setter takes.
template <class Data>
int anyCallback(defrCallbackType_e, Data, defiUserData) {
  return 0;
}

TEST_F(Callbacks, EverySlotHasASetterAndAnUnsetter) {
  int slots = 0;
// Expanded once for each entry of the included list. UnsetName is separate from Kind because an
// unsetter may be named differently from its setter. The first check also catches a slot that an
// earlier entry left filled.
#define DEF_CALLBACK(slot, Kind, UnsetName, Data, type)     \
  EXPECT_FALSE(defContext.callbacks->isSet(slot)) << #Kind; \
  defrSet##Kind##Cbk(anyCallback<Data>);                    \
  EXPECT_TRUE(defContext.callbacks->isSet(slot)) << #Kind;  \
  defrUnset##UnsetName##Cbk();                              \
  EXPECT_FALSE(defContext.callbacks->isSet(slot)) << #Kind; \
  ++slots;
#include "defrCallbackKinds.inc"
#undef DEF_CALLBACK
  // The expansion would pass with any number of entries, so the total is what notices an entry
  // added or lost.
  EXPECT_EQ(slots, 104);
}

TEST_F(Callbacks, TypeNames) {
  // The numbers cover the edges and the gap: 53 and 54 lie between two named types, 104 is one
  // past the last name, and -1 is below the first.
  const std::pair<int, const char*> cases[] = {{0, "Unspecified"},
                                               {1, "Design Start"},
                                               {10, "BusBit Character"},
                                               {24, "Component User Extention"},
                                               {52, "Special Net"},
                                               {53, "BOGUS"},
                                               {54, "BOGUS"},
                                               {55, "Special Net Section End"},
                                               {94, "CaseSensitive"},
                                               {102, "ComponentMaskShiftLayer"},
                                               {103, "DesignEnd"},
                                               {104, "BOGUS"},
                                               {-1, "BOGUS"}};
  for (auto [type, name] : cases) EXPECT_STREQ(typeToString(static_cast<defrCallbackType_e>(type)), name) << type;
}

TEST_F(Callbacks, UnusedCallbacksAreCountedAndPrinted) {
  defrSetRegisterUnusedCallbacks();
  EXPECT_EQ(defTest::readText("VERSION 5.8 ;\nDESIGN d ;\nPROPERTYDEFINITIONS\n COMPONENT a INTEGER ;\n"
                              " NET b REAL ;\nEND PROPERTYDEFINITIONS\nEND DESIGN\n"),
            0);
  FILE* f = std::tmpfile();
  defrPrintUnusedCallbacks(f);
  std::rewind(f);
  // The buffer starts at 4096 bytes and shrinks to what fread returned, so the comparison below
  // sees no padding.
  std::string text(4096, '\0');
  text.resize(std::fread(text.data(), 1, text.size(), f));
  std::fclose(f);
  // The whole text is compared, so line order and column width count too. The two property
  // definitions, COMPONENT a and NET b, are what give "2 Property".
  EXPECT_EQ(text,
            "WARNING (DEFPARS-5001): DEF statement found in the def file with no callback set.\n"
            "    1 Design Start\n"
            "    2 Property\n"
            "    1 Property Definitions Section End\n"
            "    1 Property Definitions Section Start\n"
            "    1 Version\n"
            "    1 DesignEnd\n");
  // Emptying the table removes the counting functions; the counters stay.
  defrUnsetCallbacks();
  EXPECT_FALSE(defContext.callbacks->isSet(defrSlotDesign));
  // The same 2 that was printed for Property is still there after the table was emptied.
  EXPECT_EQ(defUnusedCallbackCount()[3], 2);
}

TEST_F(Callbacks, RegistrationSkipsSlotsAndKeepsVersionPairTogether) {
  // This must come before the registration, which then has to leave both version slots alone: the
  // numeric one is taken and the string one stays empty.
  defrSetVersionCbk(defTest::recordDouble);
  defrSetRegisterUnusedCallbacks();
  const defrCallbacks& c = *defContext.callbacks;
  EXPECT_FALSE(c.isSet(defrSlotVersionStr));
  // No callback was set for these slots, yet registration leaves them empty, so their data is not
  // counted as unused.
  for (int slot : {defrSlotNetName, defrSlotNetSubnetName, defrSlotNetNonDefaultRule, defrSlotNetPartialPath,
                   defrSlotSNetPartialPath, defrSlotSNetWire})
    EXPECT_FALSE(c.isSet(slot)) << slot;
  EXPECT_TRUE(c.isSet(defrSlotDesign));
  defTest::readText("VERSION 5.7 ;\nEND DESIGN\n");
  // A counting function records no event, so an empty list here would mean that registration had
  // overwritten the version callback.
  EXPECT_EQ(capture().calls.events(), std::vector<std::string>{"Version|5.7"});
  // A setter called later replaces the counting function.
  defrSetDesignCbk(defTest::recordText);
  EXPECT_EQ(c.unusedCbk[defrSlotDesign], nullptr);
}

TEST_F(Callbacks, CountingFunctionsRange) {
  // Type 0 and type 150 both return 1, while 149, the last type in range, returns 0.
  EXPECT_EQ(defrCountUnused(static_cast<defrCallbackType_e>(0), nullptr, nullptr), 1);
  EXPECT_EQ(defrCountUnused(static_cast<defrCallbackType_e>(150), nullptr, nullptr), 1);
  EXPECT_EQ(defrCountUnused(static_cast<defrCallbackType_e>(149), nullptr, nullptr), 0);
  EXPECT_EQ(defrCatchAll(static_cast<defrCallbackType_e>(0), nullptr, nullptr), 0);
  EXPECT_EQ(defrCatchAll(static_cast<defrCallbackType_e>(150), nullptr, nullptr), 1);
  // Type 0 was passed once to defrCountUnused and once to defrCatchAll, giving 2, so a call that
  // returns 1 can still count.
  EXPECT_EQ(defUnusedCallbackCount()[0], 2);
  EXPECT_EQ(defUnusedCallbackCount()[149], 1);
}

int returnTwo(defrCallbackType_e, const char*, defiUserData) { return 2; }
int returnOne(defrCallbackType_e, const char*, defiUserData) { return 1; }

TEST_F(Callbacks, ResultRule) {
  const struct {
    defrStringCbkFnType callback;
    int result;
    bool message;
  } cases[] = {{defTest::recordText, 0, false}, {returnOne, 1, false}, {returnTwo, 2, true}};
  for (const auto& c : cases) {
    capture() = defTest::Capture();
    defrSetDesignCbk(c.callback);
    // TECHNOLOGY follows DESIGN in the text, so its event tells whether the read went on after the
    // design callback returned.
    defrSetTechnologyCbk(defTest::recordText);
    EXPECT_EQ(defTest::readText("VERSION 5.8 ;\nDESIGN d ;\nTECHNOLOGY t ;\nEND DESIGN\n"), c.result);
    EXPECT_EQ(
        capture().errors.find("ERROR (DEFPARS-6010): An error has been reported in callback.") != std::string::npos,
        c.message);
    // Nothing after a stopping callback is delivered.
    bool techSeen = std::find(capture().calls.events().begin(), capture().calls.events().end(), "Tech Name|t") !=
                    capture().calls.events().end();
    EXPECT_EQ(techSeen, c.result == 0);
  }
}

TEST_F(Callbacks, NoCallbackAfterAnError) {
  defrSetTechnologyCbk(defTest::recordText);
  defrSetDesignEndCbk(defTest::recordNone);
  // DESIGN without a name is the error. Both registered callbacks belong to later statements, so
  // neither may leave an event.
  EXPECT_EQ(defTest::readText("VERSION 5.8 ;\nDESIGN ;\nTECHNOLOGY t ;\nEND DESIGN\n"), 1);
  EXPECT_TRUE(capture().calls.events().empty());
}

}  // namespace

namespace {

// Records its event after emptying the table, which shows that the callback runs to its end
// although its own slot is already gone.
int unsetAll(LefDefParser::defrCallbackType_e, const char*, LefDefParser::defiUserData) {
  LefDefParser::defrUnsetCallbacks();
  defTest::capture().calls.record("unset");
  return 0;
}

// The table is emptied in place, so the running read goes on safely without callbacks.
TEST_F(Callbacks, UnsetCallbacksInsideACallback) {
  LefDefParser::defrSetDesignCbk(unsetAll);
  LefDefParser::defrSetTechnologyCbk(defTest::recordText);
  EXPECT_EQ(defTest::readText("VERSION 5.8 ;\nDESIGN d ;\nTECHNOLOGY t ;\nEND DESIGN\n"), 0);
  EXPECT_EQ(defTest::capture().calls.events(), std::vector<std::string>{"unset"});
}

}  // namespace
