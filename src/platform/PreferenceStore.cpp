/*
 * Holds typed values in three maps and saves them as one JSON document. Open resets the state,
 * reads the file and passes its text through LoadText to LoadFrom, which checks each value before
 * storing it. Setters change memory only; Flush serializes everything through ToJson and replaces
 * the file. Open has to run before Flush because it sets the file's path, and it alone clears a
 * block that makes Flush refuse. Nothing here locks, so threads that share a store must coordinate
 * among themselves.
 */
#include "platform/PreferenceStore.h"

#include <cmath>
#include <ctime>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>

#include "platform/base/Log.h"
#include "platform/base/PersistentFolder.h"
#include "platform/base/SaveStatus.h"

namespace quorvel {
namespace {

constexpr const char* kFileName = "prefs.json";

// "prefs.json" followed by the parts. Built by appending: GCC 12 at -O2 sees a false
// out-of-bounds copy in a chain of + on a short string.
std::string AboutFile(std::string_view a, std::string_view b, std::string_view c = "") {
  std::string s = kFileName;
  s.append(a).append(b).append(c);
  return s;
}

// JSON has no NaN or infinity; they are stored as these texts so the file stays valid.
constexpr const char* kNaN = "NaN";
constexpr const char* kInf = "Infinity";
constexpr const char* kNegInf = "-Infinity";

// Every float fits a double exactly, so the widening loses nothing.
Json FloatToJson(float v) {
  if (std::isnan(v)) return kNaN;
  if (std::isinf(v)) return v > 0 ? kInf : kNegInf;
  return static_cast<double>(v);
}

std::optional<float> FloatFromJson(const Json& v) {
  // Only the three texts written by FloatToJson count as numbers; another text makes the value
  // invalid.
  if (v.is_string()) {
    const auto& s = v.get_ref<const std::string&>();
    if (s == kNaN) return std::numeric_limits<float>::quiet_NaN();
    if (s == kInf) return std::numeric_limits<float>::infinity();
    if (s == kNegInf) return -std::numeric_limits<float>::infinity();
    return std::nullopt;
  }
  // Whole numbers pass as well, so 1 is accepted where 1.0 was meant. A value such as 1e39 is a
  // valid double but lies above float's maximum of about 3.4e38 and is refused below.
  if (!v.is_number()) return std::nullopt;
  const double d = v.get<double>();
  // Narrowing a double beyond float range is undefined.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(d);
}

std::optional<int> IntFromJson(const Json& v) {
  // Unsigned values are handled first because is_number_integer is true for them too, and the
  // largest would turn negative when read as int64. 3000000000 exceeds 2147483647 and is refused
  // here.
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(u);
  }
  if (!v.is_number_integer()) return std::nullopt;
  const auto i = v.get<std::int64_t>();
  if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(i);
}

// A section absent from the file is empty; present, it must be an object.
const Json* Section(const Json& j, const char* name, bool& ok) {
  // A null result has two meanings: absent, with ok unchanged, or malformed, with ok false. The
  // caller shares one flag across its calls and must test it before taking null for an empty
  // section.
  auto it = j.find(name);
  if (it == j.end()) return nullptr;
  if (!it->is_object()) ok = false;
  return ok ? &*it : nullptr;
}

}  // namespace

PreferenceStore& PreferenceStore::Get() {
  static PreferenceStore store;
  return store;
}

void PreferenceStore::Open(const std::filesystem::path& dataDir) {
  try {
    ints_.clear();
    floats_.clear();
    strings_.clear();
    blockedReason_.clear();
    holds_ = 0;
    flushDue_ = false;
    // The path is set before the file is read, so that a missing file still leaves Flush a target:
    // the store stays empty and unblocked, and the first Flush creates the file.
    file_ = dataDir / kFileName;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    PersistentFolder::SweepStaleTemps(dataDir);
    PersistentFolder::ReadResult read = PersistentFolder::Read(file_.string());
    if (read.kind == PersistentFolder::ReadResult::Kind::Missing) return;
    if (read.kind == PersistentFolder::ReadResult::Kind::Unreadable) {
      Block(AboutFile(" could not be read (", read.error, ")"));
      return;
    }
    if (!LoadText(read.text)) KeepCorruptFileAside();
  } catch (const std::exception& e) {
    // An exception may come with the maps half filled, so they are emptied before the block is
    // set.
    ints_.clear();
    floats_.clear();
    strings_.clear();
    Block(AboutFile(" could not be loaded (", e.what(), ")"));
  }
}

// Flush takes a non-empty reason as the sign to refuse, so the text passed in must not be empty.
// The block lasts until the next Open.
void PreferenceStore::Block(const std::string& reason) {
  // The player's progress is in that file: writing ours over it would lose it.
  blockedReason_ = reason;
  Log("[PreferenceStore][Open] " + reason + "; it is left as it is and nothing will be saved");
  SaveStatus::ReportFailure(reason);
}

bool PreferenceStore::LoadText(const std::string& text) {
  ints_.clear();
  floats_.clear();
  strings_.clear();
  std::optional<Json> j = ParseJson(text);
  if (j && LoadFrom(*j)) return true;
  // LoadFrom stores values as it goes, so a bad entry late in the text leaves earlier ones behind;
  // they are dropped here to make the load all or nothing.
  ints_.clear();
  floats_.clear();
  strings_.clear();
  return false;
}

// One invalid value rejects the whole document. Storing goes through the setters, so a key found
// in several sections keeps the last one loaded, in the order ints, floats, strings.
bool PreferenceStore::LoadFrom(const Json& j) {
  if (!j.is_object()) return false;
  bool ok = true;
  const Json* ints = Section(j, "ints", ok);
  const Json* floats = Section(j, "floats", ok);
  const Json* strings = Section(j, "strings", ok);
  if (!ok) return false;
  if (ints) {
    for (const auto& [key, v] : ints->items()) {
      auto i = IntFromJson(v);
      if (!i) return false;
      SetInt(key, *i);
    }
  }
  if (floats) {
    for (const auto& [key, v] : floats->items()) {
      auto f = FloatFromJson(v);
      if (!f) return false;
      SetFloat(key, *f);
    }
  }
  if (strings) {
    for (const auto& [key, v] : strings->items()) {
      if (!v.is_string()) return false;
      SetString(key, v.get<std::string>());
    }
  }
  return true;
}

void PreferenceStore::KeepCorruptFileAside() {
  const std::string base = file_.filename().string() + ".corrupt-" + std::to_string(std::time(nullptr));
  // Never overwrite an earlier copy kept in the same second.
  std::filesystem::path aside = file_.parent_path() / base;
  std::error_code ec;
  // If the base name and "-1" are both taken, the loop settles on "-2".
  for (int n = 1; std::filesystem::exists(aside, ec) && n < 1000; ++n)
    aside = file_.parent_path() / (base + "-" + std::to_string(n));
  std::filesystem::rename(file_, aside, ec);
  // With the damaged file still under its own name, a later Flush would replace it, so saving is
  // blocked instead.
  if (ec) {
    Block(AboutFile(" is damaged and could not be kept aside (", ec.message(), ")"));
    return;
  }
  Log("[PreferenceStore][Open] Corrupt preference file kept as " + aside.filename().string() +
      "; starting empty");
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
  // Only the int map is searched: a key stored as a float or text yields the default, without
  // conversion. The other getters work the same way.
  auto it = ints_.find(key);
  return it == ints_.end() ? defaultValue : it->second;
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
  auto it = floats_.find(key);
  return it == floats_.end() ? defaultValue : it->second;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = strings_.find(key);
  return it == strings_.end() ? defaultValue : it->second;
}

// Each setter calls this first, so a key lives in at most one map and changes its type when it is
// set with another.
void PreferenceStore::EraseKey(const std::string& key) {
  ints_.erase(key);
  floats_.erase(key);
  strings_.erase(key);
}

void PreferenceStore::SetInt(const std::string& key, int value) {
  EraseKey(key);
  ints_[key] = value;
}

void PreferenceStore::SetFloat(const std::string& key, float value) {
  EraseKey(key);
  floats_[key] = value;
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
  EraseKey(key);
  strings_[key] = value;
}

bool PreferenceStore::HasKey(const std::string& key) const {
  return ints_.count(key) || floats_.count(key) || strings_.count(key);
}

void PreferenceStore::DeleteKey(const std::string& key) { EraseKey(key); }

void PreferenceStore::DeleteAll() {
  ints_.clear();
  floats_.clear();
  strings_.clear();
}

Json PreferenceStore::ToJson() const {
  // Sections are built apart: an ordered object moves its members when it grows.
  // The maps' keys are unique, so members are appended without a search each.
  Json ints = Json::object();
  for (const auto& [k, v] : ints_) AppendMember(ints, k, v);
  Json floats = Json::object();
  for (const auto& [k, v] : floats_) AppendMember(floats, k, FloatToJson(v));
  Json strings = Json::object();
  for (const auto& [k, v] : strings_) AppendMember(strings, k, v);
  Json j = Json::object();
  // All three sections are written even when empty; LoadFrom would also accept a file without
  // them.
  j["ints"] = std::move(ints);
  j["floats"] = std::move(floats);
  j["strings"] = std::move(strings);
  return j;
}

bool PreferenceStore::ReleaseFlushes() {
  if (holds_ == 0) return true;
  // After two holds and a Flush, the first release lowers the count from 2 to 1 and writes
  // nothing; the second reaches 0 and writes. A release without a hold returns true above and
  // keeps the count from going negative.
  if (--holds_ > 0 || !flushDue_) return true;
  flushDue_ = false;
  return Flush();
}

bool PreferenceStore::Flush() {
  if (holds_ > 0) {
    // True here means that the request was noted, not that data reached the disk; the outermost
    // release reports that.
    flushDue_ = true;
    return true;
  }
  try {
    if (file_.empty()) {
      Log("[PreferenceStore][Flush] No data folder opened");
      return false;
    }
    if (!blockedReason_.empty()) return false;  // told once, at Open
    const std::optional<std::string> error = PersistentFolder::WriteFileAtomically(file_, DumpJson(ToJson()));
    if (!error) return true;
    Log("[PreferenceStore][Flush] Cannot write " + file_.string() + ": " + *error);
    SaveStatus::ReportFailure(AboutFile(": ", *error));
    return false;
  } catch (const std::exception& e) {
    Log(std::string("[PreferenceStore][Flush] Exception: ") + e.what());
    SaveStatus::ReportFailure(AboutFile(": ", e.what()));
    return false;
  }
}

}  // namespace quorvel
