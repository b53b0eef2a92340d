// The keyword rows against the grammar's token list.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "defKeywords.hpp"
#include "defTokens.hpp"

using namespace LefDefParser;

namespace {

TEST(DefKeywords, RowsNameEveryKeywordTerminalOfTheGrammarOnce) {
  ASSERT_EQ(defKeywordCount, 241);
  std::set<std::string> rowNames;
  std::set<int> rowTokens;
  for (int row = 0; row < defKeywordCount; ++row) {
    rowNames.insert(defKeywordTable[row].tokenName);
    rowTokens.insert(defKeywordTable[row].token);
    // Found through the index in any case.
    EXPECT_EQ(defKeywordIndex().find(defKeywordTable[row].spelling, std::strlen(defKeywordTable[row].spelling)),
              defKeywordTable[row].token)
        << defKeywordTable[row].spelling;
  }
  EXPECT_EQ(rowNames.size(), 241u);
  EXPECT_EQ(rowTokens.size(), 241u);
  // Terminals that no keyword gives: the tokenizer never produces them, or
  // only for the operators "<>", "<=" and ">=".
  const std::set<std::string> withoutKeyword = {"K_START_NET", "K_DEFINE", "K_DEFINES", "K_DEFINEB", "K_IF",  "K_THEN",
                                                "K_ELSE",      "K_FALSE",  "K_TRUE",    "K_EQ",      "K_NE",  "K_LE",
                                                "K_LT",        "K_GE",     "K_GT",      "K_OR",      "K_AND", "K_NOT"};
  std::set<std::string> grammarNames;
  for (int i = 0; i < defGrammarTokenCount(); ++i) {
    std::string name = defGrammarTokenName(i);
    if (name.rfind("K_", 0) == 0 && !withoutKeyword.count(name)) grammarNames.insert(name);
  }
  EXPECT_EQ(grammarNames, rowNames);
}

}  // namespace
