// The checked-in code page tables against ICU's answer today: when this fails,
// ICU changed its mind; regenerate the tables (the code-page-tables target).
#include <gtest/gtest.h>

#include "text/AnsiCodePageTables.h"
#include "tools/codepages/IcuCodePageTable.h"

namespace vt {
namespace {

TEST(CodePageTables, AreWhatIcuGives) {
  ASSERT_EQ(kAnsiCodePageTables.size(), kSupportedAnsiCodePages.size());
  for (size_t i = 0; i < kAnsiCodePageTables.size(); ++i) {
    const AnsiCodePageTable& checkedIn = kAnsiCodePageTables[i];
    ASSERT_EQ(checkedIn.codePage, kSupportedAnsiCodePages[i]);
    const AnsiCodePageTable icu = IcuCodePageTable(checkedIn.codePage);
    for (int b = 0; b < 256; ++b) {
      EXPECT_EQ(checkedIn.toUnicode[b], icu.toUnicode[b]) << "code page " << checkedIn.codePage << " byte " << b;
      EXPECT_EQ(checkedIn.lower[b], icu.lower[b]) << "code page " << checkedIn.codePage << " byte " << b;
    }
  }
}

}  // namespace
}  // namespace vt
