/*
 * Tests the keyword index on a small table of its own rows. The first test looks up each row in
 * three case forms through find and findPadded, then tries altered spellings and lengths outside
 * the range. The second test holds findExact to the case as written. Both build a fresh index, so
 * they share nothing but the rows.
 */
#include "lefdefKeywords.hpp"

#include <gtest/gtest.h>

#include <strings.h>

#include <cctype>
#include <string>
#include <vector>

using namespace LefDefParser;

namespace {

// Spellings of every length up to the longest, sharing heads and lengths, and
// two spellings of one token that differ only in case.
const lefdefKeywordRow kRows[] = {
    {"A", 1, nullptr},
    {"AB", 2, nullptr},
    {"ABCDEFGH", 3, nullptr},
    {"ABCDEFGHI", 4, nullptr},
    {"ABCDEFGHIJKLMNOP", 5, nullptr},
    {"ABCDEFGHIJKLMNOPQ", 6, nullptr},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", 7, nullptr},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZ012346", 8, nullptr},
    {"&DEFINE", 9, nullptr},
    {"ON", 10, nullptr},
    {"on", 10, nullptr},
    {"X_1", 11, nullptr},
};

// findPadded loads 32 bytes even for a text of one character; the added zeros keep those loads
// inside the string.
std::string padded(const std::string& text) { return text + std::string(lefdefKeywordIndex::kPadding, '\0'); }

}  // namespace

TEST(LefdefKeywords, EveryRowIsFoundInAnyCaseAndNearMissesAreNot) {
  lefdefKeywordIndex index(kRows, static_cast<int>(std::size(kRows)));
  for (const lefdefKeywordRow& row : kRows) {
    std::string lower = row.spelling, upper = row.spelling;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const std::string& text : {std::string(row.spelling), lower, upper}) {
      EXPECT_EQ(index.find(text.data(), text.size()), row.token) << text;
      std::string buffer = padded(text);
      EXPECT_EQ(index.findPadded(buffer.data(), text.size()), row.token) << text;
    }
    // One byte more, one less, one changed: no keyword.
    std::string text = row.spelling;
    // "AB" gives "ABZ", "A" and "#B". A spelling of 32 characters with a Z added is refused by its
    // length alone.
    std::vector<std::string> misses = {text + "Z", text.substr(0, text.size() - 1), "#" + text.substr(1)};
    for (const std::string& miss : misses) {
      bool isRow = false;
      // A near miss can be a row itself, as "A" is when made from "AB", so such texts are skipped.
      // The comparison ignores case because find does.
      for (const lefdefKeywordRow& other : kRows) isRow |= strcasecmp(other.spelling, miss.c_str()) == 0;
      if (!isRow) {
        EXPECT_EQ(index.find(miss.data(), miss.size()), 0) << miss;
      }
    }
  }
  EXPECT_EQ(index.find("", 0), 0);
  std::string tooLong(lefdefKeywordIndex::kMaxLength + 1, 'A');
  EXPECT_EQ(index.find(tooLong.data(), tooLong.size()), 0);
}

TEST(LefdefKeywords, ExactLookupKeepsTheCase) {
  lefdefKeywordIndex index(kRows, static_cast<int>(std::size(kRows)));
  EXPECT_EQ(index.findExact("ON", 2), 10);
  EXPECT_EQ(index.findExact("on", 2), 10);
  // "On" starts at the slot of "ON" and "on" and must be passed over at both, ending at an empty
  // slot with 0.
  EXPECT_EQ(index.findExact("On", 2), 0);
  EXPECT_EQ(index.findExact("&DEFINE", 7), 9);
  EXPECT_EQ(index.findExact("&define", 7), 0);
}
