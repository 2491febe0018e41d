#pragma once
// Test fixture: a new empty data folder for the preference store and the
// persistent folder, removed afterwards.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/base/PersistentFolder.h"
#include "platform/PreferenceStore.h"
#include "state/SaveManager.h"

namespace quorvel {

class FreshDataFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-state-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    PreferenceStore::Get().Open(dir_);
    ASSERT_TRUE(PersistentFolder::SetPath(dir_));
    SaveManager::CurrentUserGroup(-1);
  }

  void TearDown() override {
    SaveManager::CurrentUserGroup(-1);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // Back to an empty store, in memory and on disk, between rows of a table.
  void ResetStore() {
    Store().DeleteAll();
    std::error_code ec;
    std::filesystem::remove(dir_ / "prefs.json", ec);
    SaveManager::CurrentUserGroup(-1);
  }

  static PreferenceStore& Store() { return PreferenceStore::Get(); }

  // What a restart would read: a second store loaded from the folder's file.
  PreferenceStore OnDisk() const {
    PreferenceStore disk;
    disk.Open(dir_);
    return disk;
  }

  std::filesystem::path dir_;
};

}  // namespace quorvel
