#include <gtest/gtest.h>

#include <filesystem>

#include "files/Platform.h"

namespace vt {
namespace {

TEST(Platform, ProgramFolderIsTheFolderOfTheRunningExecutable) {
  // The dictionaries beside the program are found through it.
  EXPECT_TRUE(std::filesystem::equivalent(PathFromBytes(ProgramFolder()), VT_PROGRAM_FOLDER)) << ProgramFolder();
}

}  // namespace
}  // namespace vt
