#include <gtest/gtest.h>

#include <string>

#include "script/TextIndex.h"

namespace vt {
namespace {

// Truncating must leave the slots as if the later texts had never come, also
// when the index grew meanwhile and when texts share a probe run.
TEST(TextIndex, TruncateForgetsTheLaterTextsAndKeepsTheEarlierOnes) {
  for (const size_t kept : {size_t{0}, size_t{5}, size_t{8}, size_t{9}, size_t{37}, size_t{199}, size_t{200}}) {
    TextIndex<int> index;
    for (int i = 0; i < 200; ++i) index.Insert("name" + std::to_string(i), i);
    index.Truncate(kept);
    EXPECT_EQ(index.Size(), kept);
    for (int i = 0; i < 200; ++i) {
      const int* found = index.Find("name" + std::to_string(i));
      if (static_cast<size_t>(i) < kept) {
        ASSERT_NE(found, nullptr) << kept << " kept, text " << i;
        EXPECT_EQ(*found, i);
      } else {
        EXPECT_EQ(found, nullptr) << kept << " kept, text " << i;
      }
    }
    // What was forgotten can come again, with a new value.
    if (kept == 200) continue;
    const std::string forgotten = "name" + std::to_string(kept);
    EXPECT_TRUE(index.Insert(forgotten, -1).second);
    EXPECT_EQ(*index.Find(forgotten), -1);
  }
}

// A to Z in any case find the text; every other byte must match, also those
// that hash alike ("@" and "`" differ only in the bit case folding sets).
TEST(TextIndex, CaselessFindsATextInAnyCaseOfAToZOnly) {
  TextIndex<int, AsciiCaseless> index;
  index.Insert("getItem", 1);
  index.Insert("a@b", 2);
  index.Insert("Monster's_Feed_And_More", 3);  // past eight bytes
  const struct {
    const char* text;
    int found;  // 0: none
  } kCases[] = {
      {"getitem", 1}, {"GETITEM", 1}, {"getItem", 1}, {"getitem ", 0}, {"getite", 0},
      {"A@B", 2},     {"a`b", 0},     {"A`B", 0},     {"monster's_feed_and_more", 3},
      {"MONSTER'S_FEED_AND_MORE", 3}, {"Monster's_Feed_And_Mor", 0},  {"Monster's_Feed_And_More!", 0},
  };
  for (const auto& c : kCases) {
    const int* found = index.Find(c.text);
    EXPECT_EQ(found ? *found : 0, c.found) << c.text;
  }
  // The first spelling stays; another case of it adds nothing.
  EXPECT_FALSE(index.Insert("GETITEM", 9).second);
  EXPECT_EQ(index.Size(), 3u);
}

}  // namespace
}  // namespace vt
