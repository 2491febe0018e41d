/*
 * Reads and updates the saved record of passed levels, and decides from it how a level opens,
 * whether it is unlocked and where the map starts. Table lookups are bounds-checked, and a level
 * outside them gets a default answer instead of an out-of-range read. RecordWin alone changes
 * scores and the passed count; OpeningFor sets only the seen marks. A layout goes from text
 * through parsing, limits and CheckedLayout before LoadLevel hands it out.
 */
#include "game/LevelProgress.h"

#include <algorithm>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "board/LayoutLimits.h"
#include "board/CheckedLayout.h"
#include "data/GlobalValue.h"
#include "platform/base/CrashReporter.h"
#include "platform/base/Log.h"
#include "platform/base/Resources.h"
#include "state/SaveManager.h"
#include "state/Utility.h"

namespace quorvel {
namespace {

// True also means that indexing with level is valid. Level 0 passes, which is why the star lookups
// test level < 1 as well.
bool InTable(int level, size_t size) { return level >= 0 && static_cast<size_t>(level) < size; }

// The playable layout of a level's text, or why there is none.
std::variant<CheckedLayout, std::string> ReadLayout(const std::optional<std::string>& text) {
  if (!text || text->empty()) return "no layout";
  std::optional<LevelGeneratingRecord> record = LevelGeneratingRecord::Parse(*text);
  if (!record) return "unreadable layout";
  if (record->lineLength <= 2 || record->lines.empty()) return "invalid layout";
  // Beyond what the game can show (a board of a million cells, a countdown of 68 years).
  if (std::optional<std::string> problem = LayoutLimits::FindProblem(*record)) return *problem;
  // A layout whose lines do not fit its grid would leave the previous board up.
  return CheckedLayout::Check(std::move(*record));
}

}  // namespace

LevelProgress::Opening LevelProgress::OpeningFor(int level, int lineLength) {
  Opening o;
  o.hintButton = level != 1 && level != 2;
  if (level == 1) {
    o.state = GameState::Playing;
  } else if (level == 2) {
    if (!SaveManager::HasPlayedBasicModeLevel2()) SaveManager::HasPlayedBasicModeLevel2(true);
    o.useHintLesson = false;
  } else if (SaveManager::UsedHintCount() <= 0 && !SaveManager::HasDismissedUseHintLesson()) {
    // The hint lesson comes before the line-length news. The length is not marked as seen here, so
    // its news stays due for a later opening; the lesson itself returns until a hint is used or it
    // is dismissed.
    o.state = GameState::Pausing;
    o.useHintLesson = true;
  } else if (lineLength == 4 && !SaveManager::HasSeenLength4()) {
    // Replaces the whole Opening: the hint button stays on, as levels 1 and 2 never get here, and
    // useHintLesson stays unset.
    o = {GameState::Pausing, true, std::nullopt, "6", "4"};
    SaveManager::HasSeenLength4(true);
  } else if (lineLength == 3 && !SaveManager::HasSeenLength3()) {
    o = {GameState::Pausing, true, std::nullopt, "41", "3"};
    SaveManager::HasSeenLength3(true);
  } else {
    o.useHintLesson = false;
  }
  return o;
}

int LevelProgress::StarsForScore(int level, int score) {
  const std::vector<LevelScoreForStars>& table = GlobalValue::levelScoreForStars();
  if (level < 1 || !InTable(level, table.size())) return 0;
  const LevelScoreForStars& s = table[static_cast<size_t>(level)];
  if (score >= s.star3) return 3;
  if (score >= s.star2) return 2;
  if (score >= s.star1) return 1;
  return 0;
}

LevelScoreForStars LevelProgress::StarsOf(int level) {
  const std::vector<LevelScoreForStars>& table = GlobalValue::levelScoreForStars();
  if (level < 1 || !InTable(level, table.size())) return LevelScoreForStars{};
  return table[static_cast<size_t>(level)];
}

std::optional<int> LevelProgress::Star1(int level) {
  const std::vector<LevelScoreForStars>& table = GlobalValue::levelScoreForStars();
  if (level < 1 || !InTable(level, table.size())) return std::nullopt;
  return table[static_cast<size_t>(level)].star1;
}

std::optional<CheckedLayout> LevelProgress::LoadLevel(int level) {
  const std::string n = std::to_string(level);
  CrashReporter::Breadcrumb("[GameManager][loadLevel] Try to load level: " + n);
  if (level < 0) return std::nullopt;
  const std::optional<std::string> text = Resources::LoadText("Levels/" + n);
  // Left before parsing, so that a crash in the parser can be traced to this level.
  if (text && !text->empty()) CrashReporter::Breadcrumb("[GameManager][loadLevel] Try to parse level: " + n);
  std::variant<CheckedLayout, std::string> layout = ReadLayout(text);
  if (!std::holds_alternative<CheckedLayout>(layout)) {
    Log("[GameManager][loadLevel] Load level failed");
    return std::nullopt;
  }
  CrashReporter::Breadcrumb("[GameManager][loadLevel] Level loaded: " + n);
  return std::get<CheckedLayout>(std::move(layout));
}

bool LevelProgress::IsUnlocked(int level) {
  if (level > GlobalValue::basicModeLevelCount) return false;
  const std::vector<int>& req = GlobalValue::levelPassedReqArr();
  // A level with no entry in the table counts as unlocked; only the upper limit above refuses it.
  return !InTable(level, req.size()) || SaveManager::PassedLevelCount() >= req[static_cast<size_t>(level)];
}

std::optional<LevelProgress::WinRecord> LevelProgress::RecordWin(int level, int score) {
  std::vector<int> highScores = SaveManager::BasicModeLevelHighScore();
  const std::vector<LevelScoreForStars>& stars = GlobalValue::levelScoreForStars();
  if (!InTable(level, highScores.size()) || !InTable(level, stars.size())) return std::nullopt;
  const size_t l = static_cast<size_t>(level);
  const int star1 = stars[l].star1;
  const int highScore = highScores[l];
  WinRecord result;
  // A first pass crosses star1. With star1 = 300 and a record of 0, 250 only raises the record,
  // 320 then counts the pass, and a later 400 raises the record without counting again.
  if (score >= star1 && highScore < star1) {
    highScores[l] = score;
    SaveManager::BasicModeLevelHighScore(highScores);
    SaveManager::PassedLevelCount(Utility::SaturatingAdd(SaveManager::PassedLevelCount(), 1));
    result.firstPass = true;
    const std::vector<int>& diamonds = GlobalValue::levelRewardDiamondAmount();
    if (InTable(level, diamonds.size())) result.diamonds = std::max(0, diamonds[l]);
    // Not flushed here: the caller pays the pass's rewards first, so that the pass
    // and its rewards reach the disk in one write (a replay pays nothing again).
  } else if (score > highScore) {
    highScores[l] = score;
    SaveManager::BasicModeLevelHighScore(highScores);
    SaveManager::SaveAll();
  }
  return result;
}

int LevelProgress::LastPlayedRow() {
  const std::vector<int> highScores = SaveManager::BasicModeLevelHighScore();
  const std::vector<LevelScoreForStars>& stars = GlobalValue::levelScoreForStars();
  const size_t n = std::min(highScores.size(), stars.size());
  for (size_t i = 1; i < n; ++i) {
    if (highScores[i] >= stars[i].star1) continue;
    // Five levels to a row, with three rows kept above the target: level 23 is in row 22 / 5 = 4,
    // so row 1 goes on top. Up to level 15 the subtraction would go below 0, so the map stays at
    // the top.
    return i - 1 >= 15 ? static_cast<int>(i - 1) / 5 - 3 : 0;
  }
  // Reached when the tables hold no unpassed level; the map then opens at its top.
  return 0;
}

}  // namespace quorvel
