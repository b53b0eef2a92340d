/*
 * Tests the reading of alias text and the stack of alias expansions. The first test feeds
 * lefdefReadAliasText from a TextSource and looks at the text, the unread rest and the line count.
 * The other two drive lefdefExpansions directly, first for what mayPush refuses and then for the
 * order in which nextWord hands out words.
 */
#include "lefdefAliases.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "lefdefTextSource.hpp"

using namespace LefDefParser;

TEST(LefdefAliases, TextRunsToEndAliasInAnyCaseLineByLine) {
  const struct {
    const char* input;
    bool found;
    const char* text;
    const char* rest;
    int lines;
  } cases[] = {
      {" A B &ENDALIAS rest\nnext", true, " A B ", "next", 1},
      {" a\n b &endalias\n", true, " a\n b ", "", 2},
      {" a &EndAlias", true, " a ", "", 0},
      {" a\n b", false, "", "", 1},
  };
  for (const auto& c : cases) {
    TextSource s(c.input);
    std::optional<std::string> text = lefdefReadAliasText(s);
    EXPECT_EQ(text.has_value(), c.found) << c.input;
    if (text) {
      EXPECT_EQ(*text, c.text) << c.input;
    }
    // What follows &ENDALIAS on its line is consumed with the newline, so "next" is left in the
    // first case; without an end the whole input is consumed.
    EXPECT_EQ(s.rest(), c.rest) << c.input;
    EXPECT_EQ(s.lines, c.lines) << c.input;
  }
}

TEST(LefdefAliases, StackRefusesItsOwnExpansionsAndDepthBeyondTwenty) {
  lefdefExpansions stack;
  // Only the addresses matter, so the values stay unset. The extra element is a fresh identity,
  // which makes depth the sole reason for the last refusal.
  int identities[lefdefExpansions::kMaxDepth + 1];
  for (int i = 0; i < lefdefExpansions::kMaxDepth; ++i) {
    ASSERT_TRUE(stack.mayPush(&identities[i])) << i;
    stack.push(std::make_shared<const std::string>("w"), &identities[i]);
    EXPECT_FALSE(stack.mayPush(&identities[i]));  // already being expanded
  }
  EXPECT_FALSE(stack.mayPush(&identities[lefdefExpansions::kMaxDepth]));  // too deep
  stack.clear();
  EXPECT_TRUE(stack.empty());
  EXPECT_TRUE(stack.mayPush(&identities[0]));
}

TEST(LefdefAliases, WordsComeFromTheInnermostTextFirst) {
  lefdefExpansions stack;
  int outer, inner;
  stack.push(std::make_shared<const std::string>(" a\nb "), &outer);
  stack.push(std::make_shared<const std::string>("\tx y\n"), &inner);
  auto words = [&](bool newlines) {
    std::string out;
    const char* start;
    size_t length;
    while (stack.nextWord(newlines, &start, &length)) out += "[" + std::string(start, length) + "]";
    return out;
  };
  EXPECT_EQ(words(false), "[x][y][a][b]");
  EXPECT_TRUE(stack.empty());
  stack.push(std::make_shared<const std::string>("a\n b"), &outer);
  // With newlines asked for, a newline is a word of its own, while the blank before b is still
  // dropped.
  EXPECT_EQ(words(true), "[a][\n][b]");
}
