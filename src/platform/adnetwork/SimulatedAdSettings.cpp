/*
 * Builds the settings of the simulated network from JSON text and environment variables.
 * FromEnvironment starts from the defaults, lays the settings file over them through ParseInto,
 * then lays the single variables over that, so a variable beats the file. Both paths end in Clamp,
 * which limits the rates, the latency and the video length.
 */
#include "platform/adnetwork/SimulatedAdSettings.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <sstream>

#include "platform/base/Json.h"
#include "platform/base/Log.h"

namespace quorvel {
namespace {

// An empty variable counts as unset, so blanking one falls back to the file or the default.
const char* Env(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? v : nullptr;
}

// Empty items are dropped: "a,,b" gives a and b.
std::vector<std::string> SplitCommas(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    if (!item.empty()) out.push_back(item);
  }
  return out;
}

void Clamp(SimulatedAdSettings& s) {
  s.fillRate = std::clamp(s.fillRate, 0.0, 1.0);
  s.showFailureRate = std::clamp(s.showFailureRate, 0.0, 1.0);
  s.latencyMs = std::clamp(s.latencyMs, 0, 60000);
  s.videoSeconds = std::clamp(s.videoSeconds, 1.0f, 120.0f);
}

}  // namespace

bool SimulatedAdSettings::ParseInto(const std::string& jsonText, SimulatedAdSettings& out) {
  const std::optional<Json> j = ParseJson(jsonText);
  if (!j || !j->is_object()) return false;
  // Reading into a copy leaves out untouched when a member throws halfway; starting from out
  // rather than from fresh defaults keeps the values the text does not mention.
  SimulatedAdSettings s = out;
  try {
    if (j->contains("fillRate")) JsonRead((*j)["fillRate"], s.fillRate);
    if (j->contains("latencyMs")) JsonRead((*j)["latencyMs"], s.latencyMs);
    if (j->contains("failureText")) JsonRead((*j)["failureText"], s.failureText);
    if (j->contains("showFailureRate")) JsonRead((*j)["showFailureRate"], s.showFailureRate);
    if (j->contains("videoSeconds")) JsonRead((*j)["videoSeconds"], s.videoSeconds);
    if (j->contains("noFillUnits")) JsonRead((*j)["noFillUnits"], s.noFillUnits);
    if (j->contains("seed")) JsonRead((*j)["seed"], s.seed);
  } catch (const std::exception&) {
    return false;
  }
  Clamp(s);
  out = s;
  return true;
}

SimulatedAdSettings SimulatedAdSettings::FromEnvironment() {
  SimulatedAdSettings s;
  if (const char* path = Env("QUORVEL_ADS_SETTINGS")) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    if (!in || !ParseInto(text.str(), s)) Log(std::string("[SimulatedAdSettings][FromEnvironment] Cannot use ") + path);
  }
  try {
    if (const char* v = Env("QUORVEL_ADS_FILL_RATE")) s.fillRate = std::stod(v);
    if (const char* v = Env("QUORVEL_ADS_LATENCY_MS")) s.latencyMs = std::stoi(v);
    if (const char* v = Env("QUORVEL_ADS_FAILURE_TEXT")) s.failureText = v;
    if (const char* v = Env("QUORVEL_ADS_SHOW_FAILURE_RATE")) s.showFailureRate = std::stod(v);
    if (const char* v = Env("QUORVEL_ADS_VIDEO_SECONDS")) s.videoSeconds = std::stof(v);
    if (const char* v = Env("QUORVEL_ADS_NO_FILL_UNITS")) s.noFillUnits = SplitCommas(v);
  } catch (const std::exception&) {
    Log("[SimulatedAdSettings][FromEnvironment] A setting is not a number; the rest keep their defaults");
  }
  // The variables did not pass through ParseInto, so they need their own limits: a fill rate of
  // 1.5 becomes 1.0.
  Clamp(s);
  return s;
}

}  // namespace quorvel
