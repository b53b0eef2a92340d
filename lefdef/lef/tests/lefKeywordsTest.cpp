// The keyword rows against the grammar's token list and its rules.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "lefKeywords.hpp"
#include "lefTestSupport.hpp"
#include "lefTokens.hpp"
#include "lefrReader.hpp"

namespace LefDefParser {
namespace {

using KeywordsTest = LefReaderTest;

// The grammar is the reference here: a keyword added to it needs a table row, and the totals of
// 409 rows and 406 tokens have to follow.
TEST_F(KeywordsTest, RowsAreOrderedAndMatchTheGrammarTokens) {
  ASSERT_EQ(lefKeywordCount, 409);
  std::set<int> tokens;
  std::set<std::string> tableNames;
  for (int row = 0; row < lefKeywordCount; ++row) {
    if (row > 0) {
      // Strictly less, so a spelling entered twice fails just like a misplaced one.
      EXPECT_LT(std::strcmp(lefKeywordTable[row - 1].spelling, lefKeywordTable[row].spelling), 0)
          << lefKeywordTable[row].spelling;
    }
    tokens.insert(lefKeywordTable[row].token);
    tableNames.insert(lefKeywordTable[row].tokenName);
  }
  // Three fewer than the rows, because some spellings share a token.
  EXPECT_EQ(tokens.size(), 406u);
  std::set<std::string> grammarNames;
  for (int i = 0; i < lefGrammarTokenCount(); ++i) {
    std::string name = lefGrammarTokenName(i);
    // Other token names are not keywords; comparing sets then shows a name lacking on either side.
    if (name.rfind("K_", 0) == 0) grammarNames.insert(name);
  }
  EXPECT_EQ(grammarNames, tableNames);
  int token = 0;
  EXPECT_EQ(lefGetKeyword("on", &token), 1);
  EXPECT_EQ(token, K_ON);
  EXPECT_EQ(lefGetKeyword("layer", &token), 0);  // exact spelling only
  EXPECT_EQ(lefGetKeyword("&DEFINEB", &token), 1);
  EXPECT_EQ(token, K_DEFINEB);
}

}  // namespace
}  // namespace LefDefParser
