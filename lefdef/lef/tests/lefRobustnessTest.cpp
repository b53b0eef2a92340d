// Hostile input: the fixtures cut at every token boundary and with single
// bytes replaced, callbacks that throw at every point of a read, and &DEFINE
// nestings that grow the parser stacks. Under the asan preset these reads
// must show no crash, leak or undefined behaviour.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "lefCallbackText.hpp"
#include "lefTestSupport.hpp"
#include "lefrData.hpp"
#include "lefrReader.hpp"

namespace LefDefParser {
namespace {

const char* const kFixtures[] = {"technology.lef", "library.lef", "old53.lef"};

class RobustnessTest : public LefReaderTest {
 protected:
  // Reads the text with every callback set; true when a callback was called
  // while an error was counted.
  bool readChecked(const std::string& text, int* result) {
    startSession();
    transcript_.clear();
    lateCallback = false;
    lefRecordTo(&transcript_, [](lefrCallbackType_e, int) {
      if (lefData->countedErrors != 0) lateCallback = true;
      return 0;
    });
    lefRecordAllCallbacks();
    errors.clear();
    warnings.clear();
    *result = read(text);
    return lateCallback;
  }
  static bool lateCallback;

 private:
  std::string transcript_;
};

bool RobustnessTest::lateCallback = false;

TEST_F(RobustnessTest, FixturesCutAtEveryTokenBoundary) {
  for (const char* name : kFixtures) {
    std::string text = lefFixtureText(name);
    ASSERT_FALSE(text.empty()) << name;
    for (size_t at = 1; at < text.size(); ++at) {
      bool tokenEnds = std::isspace(static_cast<unsigned char>(text[at])) &&
                       !std::isspace(static_cast<unsigned char>(text[at - 1]));
      if (!tokenEnds) continue;
      int result = -1;
      EXPECT_FALSE(readChecked(text.substr(0, at), &result)) << name << " cut at " << at;
      EXPECT_TRUE(result >= 0 && result <= 2) << name << " cut at " << at << ": " << result;
    }
  }
}

TEST_F(RobustnessTest, FixturesWithSingleBytesReplaced) {
  const char replacements[] = {'"', ';', '7', '\0', '\xff'};
  for (const char* name : kFixtures) {
    std::string text = lefFixtureText(name);
    // Every fifth byte, so each kind of token is hit at its start, inside and
    // at its end somewhere in the file.
    for (size_t at = 0; at < text.size(); at += 5) {
      for (char byte : replacements) {
        std::string damaged = text;
        damaged[at] = byte;
        int result = -1;
        EXPECT_FALSE(readChecked(damaged, &result)) << name << " byte " << at << " := " << int(byte);
        EXPECT_TRUE(result >= 0 && result <= 2) << name << " byte " << at << " := " << int(byte) << ": " << result;
      }
    }
  }
}

struct Thrown {};

TEST_F(RobustnessTest, ACallbackThrowingAtAnyPointLeavesNothingBehind) {
  static int throwAt;
  for (const char* name : kFixtures) {
    std::string text = lefFixtureText(name);
    std::string transcript;
    startSession();
    static int calls;
    calls = 0;
    lefRecordTo(&transcript, [](lefrCallbackType_e, int count) { return calls = count, 0; });
    lefRecordAllCallbacks();
    ASSERT_EQ(read(text), 0) << name;
    ASSERT_GT(calls, 10) << name;
    for (throwAt = 1; throwAt <= calls; ++throwAt) {
      startSession();
      std::string partial;
      lefRecordTo(&partial, [](lefrCallbackType_e, int count) -> int {
        if (count == throwAt) throw Thrown{};
        return 0;
      });
      lefRecordAllCallbacks();
      EXPECT_THROW(read(text), Thrown) << name << " call " << throwAt;
      std::string again;
      startSession();
      lefRecordTo(&again, [](lefrCallbackType_e, int) { return 0; });
      lefRecordAllCallbacks();
      EXPECT_EQ(read(text), 0) << name << " after call " << throwAt;
      EXPECT_EQ(again, transcript) << name << " after call " << throwAt;
    }
  }
}

// A &DEFINE nesting n parentheses deep: the parser stacks hold n entries.
std::string nestedDefine(int depth) {
  std::string text = "VERSION 5.5 ;\nNAMESCASESENSITIVE ON ;\n&DEFINE &deep = ";
  text.reserve(text.size() + 4 * depth + 40);
  for (int i = 0; i < depth; ++i) text += "( ";
  text += "1 ";
  for (int i = 0; i < depth; ++i) text += ") ";
  return text + ";\nEND LIBRARY\n";
}

TEST_F(RobustnessTest, DeepDefinesGrowTheParserStacksUpToTheirLimit) {
  int result = -1;
  EXPECT_FALSE(readChecked(nestedDefine(20000), &result));
  EXPECT_EQ(result, 0);
  EXPECT_EQ(errors, "");
  EXPECT_FALSE(readChecked(nestedDefine(300001), &result));
  EXPECT_EQ(result, 2);
  EXPECT_NE(errors.find("memory exhausted"), std::string::npos) << errors;
}

}  // namespace
}  // namespace LefDefParser
