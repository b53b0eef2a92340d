// Context and read cycle: session order, initialisation modes, line numbers, user data and
// calls made from inside callbacks.
#include <new>

#include "defTestSupport.hpp"
#include "defiProp.hpp"
#include "defrData.hpp"

using namespace LefDefParser;
using defTest::capture;

namespace {

class Context : public defTest::DefReaderTest {};

constexpr const char* minimal = "VERSION 5.8 ;\nDESIGN top ;\nEND DESIGN\n";

TEST_F(Context, ConfigurationBeforeSessionInitIsReported) {
  defrClear();
  defrSetDesignCbk(defTest::recordText);
  qnTest::StreamCapture capturedErr(stderr);
  EXPECT_EQ(defrInitSession(1), 1);
  EXPECT_EQ(capturedErr.text(),
            "ERROR: Attempt to call configuration function 'defrSetDesignCbk' in DEF parser before defrInit() call "
            "in session-based mode.\n");
  // Nothing changed: the registration still works.
  defTest::captureLogs();
  EXPECT_EQ(defTest::readText(minimal), 0);
  EXPECT_EQ(capture().calls.events(), std::vector<std::string>{"Design Start|top"});

  EXPECT_EQ(defrInit(), 0);
  EXPECT_EQ(defrInitSession(1), 0);  // the recorded name is cleared; the table is new
  capture() = defTest::Capture();
  defTest::captureLogs();
  EXPECT_EQ(defTest::readText(minimal), 0);
  EXPECT_TRUE(capture().calls.events().empty());

  defrClear();
  defrSetLogFunction(nullptr);
  qnTest::StreamCapture capturedAgain(stderr);
  EXPECT_EQ(defrInitSession(1), 1);
  EXPECT_NE(capturedAgain.text().find("'defrSetLogFunction'"), std::string::npos);
}

TEST_F(Context, InitKeepsTheSessionAndZeroesUnusedCounters) {
  int userData = 7;
  defrSetUserData(&userData);
  EXPECT_EQ(defTest::readText("VERSION 5.8 ;\nPROPERTYDEFINITIONS\n DESIGN p INTEGER ;\nEND PROPERTYDEFINITIONS\n"
                              "END DESIGN\n"),
            0);
  defUnusedCallbackCount()[5] = 3;
  defrSetUserData(&userData);
  EXPECT_EQ(defrInit(), 0);
  EXPECT_EQ(defrGetUserData(), &userData);
  EXPECT_EQ(defContext.session->designProp.propType("p"), 'I');
  EXPECT_EQ(defUnusedCallbackCount()[5], 0);
  // A new session drops the property types.
  EXPECT_EQ(defrInitSession(1), 0);
  EXPECT_EQ(defContext.session->designProp.propType("p"), 'N');
  defrClearSession();
  EXPECT_EQ(defrGetUserData(), nullptr);
}

TEST_F(Context, LineNumbersAndEmptyContext) {
  defrClear();
  EXPECT_EQ(defrLineNumber(), 0);
  EXPECT_EQ(defrLongLineNumber(), 0);
  EXPECT_EQ(defrGetUserData(), nullptr);
  defrSetNLines(50);  // no read yet: no effect
  EXPECT_EQ(defrLineNumber(), 0);
  // A read on an empty context creates what it needs.
  defTest::captureLogs();
  EXPECT_EQ(defTest::readText(minimal), 0);
  EXPECT_EQ(defrLineNumber(), 4);
  defrSetNLines(1LL << 40);
  EXPECT_EQ(defrLongLineNumber(), 1LL << 40);
}

int userDataSeen(defrCallbackType_e, const char*, defiUserData userData) {
  capture().calls.record(std::to_string(*static_cast<int*>(userData)) + " line " + std::to_string(defrLineNumber()));
  return 0;
}

TEST_F(Context, CallbacksGetUserDataAndLineNumber) {
  int userData = 42;
  defrSetDesignCbk(userDataSeen);
  FILE* f = defTest::textFile(minimal);
  EXPECT_EQ(defrRead(f, "x.def", &userData, 1), 0);
  std::fclose(f);
  EXPECT_EQ(capture().calls.events(), std::vector<std::string>{"42 line 2"});
  EXPECT_EQ(defrGetUserData(), &userData);
}

int reenter(defrCallbackType_e, const char*, defiUserData) {
  FILE* f = defTest::textFile(minimal);
  capture().calls.record("read " + std::to_string(defrRead(f, "inner.def", nullptr, 1)));
  std::fclose(f);
  capture().calls.record("clear " + std::to_string(defrClear()));
  capture().calls.record("init " + std::to_string(defrInitSession(1)));
  return 0;
}

TEST_F(Context, ReadClearAndInitAreRefusedInsideCallbacks) {
  defrSetDesignCbk(reenter);
  defrSetDesignEndCbk(defTest::recordNone);
  EXPECT_EQ(defTest::readText(minimal), 0);
  EXPECT_EQ(capture().calls.events(), (std::vector<std::string>{"read 1", "clear 1", "init 1", "DesignEnd"}));
  EXPECT_NE(capture().errors.find("ERROR (DEFPARS-6013): defrRead was called from inside a DEF parser callback"),
            std::string::npos)
      << capture().errors;
  EXPECT_NE(capture().errors.find("defrClear was called"), std::string::npos);
  EXPECT_NE(capture().errors.find("defrInitSession was called"), std::string::npos);
}

// An error counted after END DESIGN, while the reader looks for the end of the
// input, fails the read as any other does.
TEST_F(Context, AnErrorAfterEndDesignFailsTheRead) {
  const struct {
    const char* after;
    int result;
    const char* error;
  } cases[] = {
      {"# a comment\n", 0, nullptr},
      {"\xFF\n", 1, "DEFPARS-6008"},
      {"&ALIAS &a x &ENDALIAS\n", 1, "DEFPARS-6000"},
      {"&ALIAS &a = unfinished\n", 1, "DEFPARS-6001"},
  };
  for (const auto& c : cases) {
    capture() = defTest::Capture();
    EXPECT_EQ(defTest::readText(std::string(minimal) + c.after), c.result) << c.after;
    if (c.error) {
      EXPECT_NE(capture().errors.find(c.error), std::string::npos) << c.after << capture().errors;
    } else {
      EXPECT_EQ(capture().errors, "") << c.after;
    }
  }
}

// Memory exhausted inside a read (here in a callback, as the standard library
// reports it) is error 6016 and the result 1, never an exception out of
// defrRead; the reader serves the next read.
TEST_F(Context, MemoryExhaustedInsideAReadIsReportedAndTheReaderGoesOn) {
  defrSetDesignCbk([](defrCallbackType_e, const char*, defiUserData) -> int { throw std::bad_alloc(); });
  EXPECT_EQ(defTest::readText(minimal), 1);
  EXPECT_EQ(capture().errors, "ERROR (DEFPARS-6016): Not enough memory, stop parsing!\n");
  defrSetDesignCbk(defTest::recordText);
  EXPECT_EQ(defTest::readText(minimal), 0);  // also no longer "inside a callback"
  EXPECT_EQ(capture().calls.once("Design Start"), "top");
}

TEST_F(Context, CaseSensitivitySettingDecidesTheStartOfARead) {
  const struct {
    const char* text;
    int setting;  // -1: not given
    int readDefault;
    const char* design;
  } cases[] = {
      {"DESIGN top ;\nEND DESIGN\n", 0, 1, "Design Start|TOP"},
      {"DESIGN top ;\nEND DESIGN\n", -1, 0, "Design Start|top"},
      {"VERSION 5.5 ;\nDESIGN top ;\nEND DESIGN\n", -1, 0, "Design Start|TOP"},
      {"VERSION 5.5 ;\nDESIGN top ;\nEND DESIGN\n", -1, 1, "Design Start|top"},
      {"VERSION 5.6 ;\nDESIGN top ;\nEND DESIGN\n", -1, 0, "Design Start|top"},
  };
  for (const auto& c : cases) {
    defrInitSession(1);
    capture() = defTest::Capture();
    defTest::captureLogs();
    defrSetDesignCbk(defTest::recordText);
    if (c.setting >= 0) defrSetCaseSensitivity(c.setting);
    defTest::readText(c.text, c.readDefault);
    ASSERT_EQ(capture().calls.events().size(), 1u) << c.text;
    EXPECT_EQ(capture().calls.events()[0], c.design) << c.text;
  }
}

TEST_F(Context, SecondReadReplacesTheWarningLog) {
  defrSetWarningLogFunction(nullptr);
  EXPECT_EQ(defTest::readText("END DESIGN\n", 1, "first.def"), 0);
  EXPECT_NE(qnTest::readFile("defRWarning.log").find("first.def"), std::string::npos);
  EXPECT_EQ(defTest::readText("VERSION 5.8 ;\nDESIGN d ;\nEND DESIGN\n", 1, "second.def"), 0);
  // No warning in the second read, and the old log was removed at its start.
  EXPECT_EQ(qnTest::readFile("defRWarning.log"), "");
}

}  // namespace
