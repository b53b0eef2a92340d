// Settings: message filters and limits, aliases and magic comments from callbacks, and the
// switches that only store their value.
#include "defTestSupport.hpp"
#include <algorithm>
#include <cstring>

#include "defrData.hpp"

using namespace LefDefParser;
using defTest::capture;

namespace {

class Settings : public defTest::DefReaderTest {};

TEST_F(Settings, DisabledMessageList) {
  int first[] = {7010, 7011};
  // Overlaps the first list and repeats a number within itself. Merged into a list that is not
  // empty, 7011 and 7012 each end up there once.
  int second[] = {7011, 7012, 7012};
  defrDisableParserMsgs(2, first);
  defrDisableParserMsgs(3, second);
  EXPECT_EQ(defContext.settings->disabledMsgs, (std::vector<int>{7010, 7011, 7012}));
  int enable[] = {7010, 7012};
  defrEnableParserMsgs(2, enable);
  EXPECT_EQ(defContext.settings->disabledMsgs, std::vector<int>{7011});
  // The second call meets a list that is already empty and must leave it so.
  defrEnableAllMsgs();
  defrEnableAllMsgs();
  EXPECT_TRUE(defContext.settings->disabledMsgs.empty());
  int duplicates[] = {7016, 7016};
  defrDisableParserMsgs(2, duplicates);  // an empty list takes the numbers as given
  EXPECT_EQ(defContext.settings->disabledMsgs, (std::vector<int>{7016, 7016}));
}

TEST_F(Settings, DisabledWarningIsNeitherWrittenNorCounted) {
  // The text below has no VERSION statement, which is what would raise 7012.
  int numbers[] = {7012};
  defrDisableParserMsgs(1, numbers);
  EXPECT_EQ(defTest::readText("DESIGN d ;\nEND DESIGN\n"), 0);
  EXPECT_EQ(capture().warnings, "");
  EXPECT_EQ(defContext.data->warnings, 0);
}

TEST_F(Settings, LimitPerMessageRange) {
  defrSetLimitPerMsg(6010, 2);
  // 4999 and 9013 lie just outside the range 5000 to 9012 and must be ignored. Inside it the index
  // is the number less 5000, so 6010 is stored at 1010 and 9012 at 4012.
  defrSetLimitPerMsg(4999, 1);
  defrSetLimitPerMsg(9013, 1);
  defrSetLimitPerMsg(9012, 3);
  EXPECT_EQ(defContext.settings->msgLimits[6010 - 5000], 2);
  EXPECT_EQ(defContext.settings->msgLimits[9012 - 5000], 3);
  // Counting the limits that are set shows that the two numbers out of range did not land in some
  // other element.
  int nonZero = 0;
  for (int limit : defContext.settings->msgLimits) nonZero += limit != 0;
  EXPECT_EQ(nonZero, 2);
  // The limit holds per read: the third 6010 is dropped, a new read starts counting again.
  for (int read = 0; read < 2; ++read) {
    defTest::readText("END DESIGN\n");
    // Drops the output of the read itself, so that only the three messages raised below are
    // counted.
    capture() = defTest::Capture();
    for (int i = 0; i < 3; ++i) defContext.data->defError(6010, "limited");
    size_t written = 0;
    for (size_t p = capture().errors.find("DEFPARS-6010"); p != std::string::npos;
         p = capture().errors.find("DEFPARS-6010", p + 1))
      ++written;
    EXPECT_EQ(written, 2u) << read;
    EXPECT_EQ(defContext.data->errors, 3) << read;  // the dropped one still counts
  }
}

TEST_F(Settings, StoredOnlySwitches) {
  EXPECT_EQ(defrGetAllowComponentNets(), 0);
  defrSetAllowComponentNets();
  EXPECT_EQ(defrGetAllowComponentNets(), 1);
  // The standard functions are passed, so the read works whether or not it calls them.
  defrSetMallocFunction(std::malloc);
  defrSetFreeFunction(std::free);
  EXPECT_EQ(defTest::readText("VERSION 5.8 ;\nDESIGN d ;\nEND DESIGN\n"), 0);
}

TEST_F(Settings, EveryKindLimitSetterStoresItsOwnLimit) {
  // Every kind gets a different value, so a setter that wrote to another kind's limit would be
  // found out by the loop after the expansion.
  int value = 1;
#define DEF_LIMIT_KIND(Kind)                                                  \
  defrSet##Kind##Warnings(value);                                             \
  EXPECT_EQ(defContext.settings->kindLimits[defLimit##Kind], value) << #Kind; \
  ++value;
#include "defrLimitKinds.inc"
#undef DEF_LIMIT_KIND
  // Starting from 1, 21 setters leave value at 22.
  EXPECT_EQ(value, 22);
  // Kind 0 must hold 1, kind 1 must hold 2 and so on, which also ties the order of the included
  // list to the order of the enum.
  for (int kind = 0; kind < defLimitFill; ++kind) EXPECT_EQ(defContext.settings->kindLimits[kind], kind + 1);
  EXPECT_EQ(defContext.settings->kindLimits[defLimitFill], 999);  // no setter
}

// Kept at namespace scope because the function that counts is a lambda without captures, and reset
// in the test before use.
int magicFound = 0;
int setMagicAndAlias(defrCallbackType_e, const char*, defiUserData) {
  defrSetMagicCommentString("abZ");
  defrAddAlias("&n", "name1", 0);
  return 0;
}

TEST_F(Settings, MagicCommentAndAliasActFromACallback) {
  defrSetMagicCommentString("abZ");  // before any read: no effect
  defrAddAlias("&t", "x", 1);
  EXPECT_EQ(defContext.data, nullptr);
  magicFound = 0;
  defrSetMagicCommentFoundFunction([] { ++magicFound; });
  defrSetDesignCbk(setMagicAndAlias);
  defrSetTechnologyCbk(defTest::recordText);
  // The line "# aZ" stands once before the DESIGN callback sets the string and once after it, and
  // a single hit is expected.
  EXPECT_EQ(defTest::readText("VERSION 5.8 ;\n#xabZ\n# aZ\nDESIGN d ;\n# aZ\nTECHNOLOGY &n ;\nEND DESIGN\n"), 0);
  EXPECT_EQ(magicFound, 1);
  // The alias text carries its flag digit in front.
  EXPECT_EQ(capture().calls.events(), std::vector<std::string>{"Tech Name|0name1"});
}

// Puts the user data in front of the text, so one comparison shows both that this function was
// called and that it got the pointer given to defrRead.
void contextLog(defiUserData userData, const char* text) {
  capture().errors += std::to_string(*static_cast<int*>(userData)) + ":" + text;
}
void contextWarning(defiUserData userData, const char* text) {
  capture().warnings += std::to_string(*static_cast<int*>(userData)) + ":" + text;
}

TEST_F(Settings, ContextLogFunctionsComeFirst) {
  defrSetContextLogFunction(contextLog);
  defrSetContextWarningLogFunction(contextWarning);
  int userData = 9;
  FILE* f = defTest::textFile("DESIGN ;\nEND DESIGN\n");
  EXPECT_EQ(defrRead(f, "c.def", &userData, 1), 1);
  std::fclose(f);
  // rfind with position 0 tests for a prefix. Text from a log function that gets no user data
  // would lack the "9:".
  EXPECT_EQ(capture().errors.rfind("9:ERROR (DEFPARS-5500)", 0), 0u) << capture().errors;
  f = defTest::textFile("END DESIGN\n");
  EXPECT_EQ(defrRead(f, "c.def", &userData, 1), 0);
  std::fclose(f);
  EXPECT_EQ(capture().warnings.rfind("9:WARNING (DEFPARS-7012)", 0), 0u) << capture().warnings;
}

}  // namespace

namespace {

using namespace LefDefParser;

// A read function gets no user data, so its state lives here and must be reset before each read.
std::string servedText;
size_t servedPos = 0;
size_t servedChunk = 0;
// Serves servedText in pieces of at most servedChunk bytes; ignores the stream.
size_t serve(FILE*, char* buffer, size_t size) {
  // The smallest of the room in the buffer, the chunk size and what is left. Since n never exceeds
  // the rest, the subtraction cannot wrap, and at the end of the text it gives 0, which ends the
  // input.
  size_t n = std::min({size, servedChunk, servedText.size() - servedPos});
  std::memcpy(buffer, servedText.data() + servedPos, n);
  servedPos += n;
  return n;
}

TEST_F(Settings, ReadFunctionFeedsTheTokenizer) {
  defrSetDesignCbk(defTest::recordText);
  defrSetReadFunction(serve);
  const struct {
    size_t chunk;
    int result;
    size_t events;
  } cases[] = {{7, 0, 1}, {4, 0, 1}, {3, 1, 0}};  // a first piece below 4 bytes is an empty input
  for (const auto& c : cases) {
    servedText = "VERSION 5.8 ;\nDESIGN a_long_design_name ;\nEND DESIGN\n";
    servedPos = 0;
    servedChunk = c.chunk;
    capture() = defTest::Capture();
    EXPECT_EQ(defrRead(nullptr, "fn.def", nullptr, 1), c.result) << c.chunk;
    // Must be ASSERT, because the next check indexes the first event.
    ASSERT_EQ(capture().calls.events().size(), c.events) << c.chunk;
    if (c.events) {
      EXPECT_EQ(capture().calls.events()[0], "Design Start|a_long_design_name");
    }
  }
  defrUnsetReadFunction();
  // Without a read function and without a stream the input is empty.
  capture() = defTest::Capture();
  EXPECT_EQ(defrRead(nullptr, "none.def", nullptr, 1), 1);
  EXPECT_NE(capture().errors.find("DEFPARS-6002"), std::string::npos);
}

TEST_F(Settings, StatementWarningLimits) {
  defrSetDefaultCapCbk(defTest::recordInt);
  const char* text =
      "VERSION 5.8 ;\nDEFAULTCAP 1\nEND DEFAULTCAP\nDEFAULTCAP 2\nEND DEFAULTCAP\nDESIGN d ;\nEND DESIGN\n";
  // The text repeats DEFAULTCAP so that two warnings are possible: limit 0 gives none, limit 1
  // gives one, and limit 5 gives both, which is min(limit, 2).
  for (int limit : {0, 1, 5}) {
    defrSetDefaultCapWarnings(limit);
    capture() = defTest::Capture();
    EXPECT_EQ(defTest::readText(text), 0);
    int count = 0;
    for (size_t p = capture().warnings.find("DEFPARS-7017"); p != std::string::npos;
         p = capture().warnings.find("DEFPARS-7017", p + 1))
      ++count;
    EXPECT_EQ(count, std::min(limit, 2)) << limit;
  }
}

}  // namespace
