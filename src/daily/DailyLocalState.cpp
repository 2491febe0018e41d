/*
 * Keeps the daily challenge's record and the install's secret in two separate files of the data
 * folder. A record that cannot be read gives way to a fresh one, and a secret that does not look
 * right counts as absent, so neither stops the game from starting.
 */
#include "daily/DailyLocalState.h"

#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "platform/base/PersistentFolder.h"

namespace quorvel {

QUORVEL_JSON_RECORD(DailyLocalState, scoredDay, scoredScore, scoredStars, pendingAttempt, submitted, bestDay, bestScore,
                    rankDay, rank, players, nickname)

DailyLocalState DailyLocalState::Load(const std::string& folder) {
  const auto read = PersistentFolder::Read(folder + kFileName, 1 << 20);
  // No file yet is the ordinary first start, so it is not logged.
  if (read.kind == PersistentFolder::ReadResult::Kind::Missing) return {};
  const auto json = read.kind == PersistentFolder::ReadResult::Kind::Ok ? ParseJson(read.text) : std::nullopt;
  DailyLocalState state;
  try {
    if (json) {
      JsonRead(*json, state);
      return state;
    }
  } catch (const std::exception&) {
  }
  Log("[DailyLocalState][Load] daily.json cannot be read; the daily challenge starts afresh");
  // Returns a new record and not state, which may be half filled if the reading threw midway.
  return {};
}

bool DailyLocalState::Save(const std::string& folder) const {
  Json j;
  to_json(j, *this);
  return PersistentFolder::WriteAllText(folder + kFileName, DumpJson(j));
}

std::optional<std::string> DailyLocalState::LoadSecret(const std::string& folder) {
  const auto read = PersistentFolder::Read(folder + kSecretFileName, 4096);
  // Anything but exactly 64 hex digits, even a trailing newline, means no secret, and the next
  // sync registers again.
  if (read.kind != PersistentFolder::ReadResult::Kind::Ok || read.text.size() != 64) return std::nullopt;
  for (char c : read.text)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
  return read.text;
}

bool DailyLocalState::SaveSecret(const std::string& folder, const std::string& secret) {
  // Mode 0600 lets only the file's owner read or write it.
  const auto error = PersistentFolder::WriteFileAtomically(folder + kSecretFileName, secret, 0600);
  if (error) Log("[DailyLocalState][SaveSecret] cannot keep the daily secret: " + *error);
  return !error;
}

}  // namespace quorvel
