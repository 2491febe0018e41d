#pragma once
// The key-value preference store: ints, floats and texts in memory, written to
// "prefs.json" in the data folder by Flush() (temp file, fsync, rename), so a
// killed process leaves either the previous or the new complete file.
#include <filesystem>
#include <map>
#include <string>

#include "platform/base/Json.h"

namespace quorvel {

class PreferenceStore {
 public:
  // The store the game uses; Open() points it at a data folder.
  static PreferenceStore& Get();

  // Loads "prefs.json" from the folder after sweeping stale temp files. A file that
  // cannot be parsed is renamed aside ("prefs.json.corrupt-<time>") and the store
  // starts empty, with one log line. A file that exists but cannot be read (or kept
  // aside) is never written over: the store starts empty and refuses every flush.
  void Open(const std::filesystem::path& dataDir);
  const std::filesystem::path& file() const { return file_; }
  // Replaces the values with those of a file's text; false (and empty) when the text
  // is not a preference file. Open uses it; it touches no file.
  bool LoadText(const std::string& text);
  // Why flushes are refused; empty while saving works.
  const std::string& blockedReason() const { return blockedReason_; }

  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Writes the whole store atomically; false (and one log line) on failure. While
  // flushes are held, it only notes that one is due.
  bool Flush();
  // Holds flushes until the matching Release, so that several changes reach the disk
  // in one write (a purchase: its price and its goods). Holds nest; the outermost
  // Release writes once if anything asked to, and says whether that write worked.
  void HoldFlushes() { ++holds_; }
  bool ReleaseFlushes();

  // {"ints":{...},"floats":{...},"strings":{...}} for the state dump.
  Json ToJson() const;

 private:
  // Replaces the in-memory maps from a parsed file; false when its shape is wrong.
  bool LoadFrom(const Json& j);
  void KeepCorruptFileAside();
  void Block(const std::string& reason);
  void EraseKey(const std::string& key);

  std::filesystem::path file_;
  std::map<std::string, int> ints_;
  std::map<std::string, float> floats_;
  std::map<std::string, std::string> strings_;
  std::string blockedReason_;
  int holds_ = 0;
  bool flushDue_ = false;
};

}  // namespace quorvel
