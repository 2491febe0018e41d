/*
 * Checks that a folder's lock has one holder at a time, is released when that holder is destroyed,
 * and tells a folder in use from one that cannot be locked.
 */
#include "platform/base/DataFolderLock.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

namespace quorvel {
namespace {

namespace fs = std::filesystem;

TEST(DataFolderLock, OneHolderAtATimeAndFreeAgainWhenItGoes) {
  std::string tmpl = (fs::path(::testing::TempDir()) / "lock-XXXXXX").string();
  ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
  const fs::path dir = tmpl;
  {
    DataFolderLock first;
    ASSERT_EQ(first.Acquire(dir), DataFolderLock::Result::Locked);
    // Another open of the lock file is another holder, as a second process would be.
    DataFolderLock second;
    EXPECT_EQ(second.Acquire(dir), DataFolderLock::Result::HeldElsewhere);
    EXPECT_FALSE(second.held());
  }
  // Both earlier locks have gone out of scope, so nothing holds the folder now.
  DataFolderLock later;
  EXPECT_EQ(later.Acquire(dir), DataFolderLock::Result::Locked);
  std::string error;
  DataFolderLock nowhere;
  // Two levels are missing here, and the message must name the lock file.
  EXPECT_EQ(nowhere.Acquire(dir / "missing" / "deeper", &error), DataFolderLock::Result::Failed);
  EXPECT_NE(error.find("quorvel.lock"), std::string::npos) << error;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace quorvel
