#include <gtest/gtest.h>

#include <string>

#include "script/TextIndex.h"

namespace vt {
namespace {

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
      {"getitem", 1},
      {"GETITEM", 1},
      {"getItem", 1},
      {"getitem ", 0},
      {"getite", 0},
      {"A@B", 2},
      {"a`b", 0},
      {"A`B", 0},
      {"monster's_feed_and_more", 3},
      {"MONSTER'S_FEED_AND_MORE", 3},
      {"Monster's_Feed_And_Mor", 0},
      {"Monster's_Feed_And_More!", 0},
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
