/*
 * Judges a level layout in stages and collects what is wrong as texts. CheckFile reads the file,
 * CheckText compares the JSON with tables of expected keys, and CheckRecord then judges the parsed
 * values, the insertion order and the fit on the screen. Problems within a stage are gathered
 * together, but a stage that finds some keeps the later ones from running. LevelOfFile decides
 * separately whether a file name stands for a level.
 */
#include "levelgen/LayoutCheck.h"

#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <variant>

#include "board/CheckedLayout.h"
#include "board/PuzzleGenerator.h"
#include "levelgen/LevelRules.h"
#include "platform/base/Json.h"

namespace quorvel {
namespace {

// An expected key and the kind of value it must hold. CheckKeys goes through such a table in both
// directions, for missing keys and for unknown ones.
struct Key {
  const char* name;
  enum Kind { Integer, Boolean, Color, Lines } kind;
};

// A new field in the layout files needs an entry here, or every file that has it is reported for
// an unknown key.
constexpr Key kRecordKeys[] = {{"puzzleWidth", Key::Integer},
                               {"puzzleHeight", Key::Integer},
                               {"lineLength", Key::Integer},
                               {"timeLimitInSeconds", Key::Integer},
                               {"lines", Key::Lines}};
constexpr Key kLineKeys[] = {{"posX", Key::Integer},      {"posY", Key::Integer}, {"isHorizontal", Key::Boolean},
                             {"lineLength", Key::Integer}, {"color1", Key::Color}, {"color2", Key::Color}};
constexpr const char* kChannels[] = {"r", "g", "b", "a"};

bool IsInt32(const Json& v) {
  // Unsigned values are tested first, because one too large for int64_t would not survive the
  // conversion below. 2147483647 is accepted and 2147483648 is not; a number written as 3.0 is no
  // integer and fails too.
  if (v.is_number_unsigned()) return v.get<uint64_t>() <= uint64_t{std::numeric_limits<int32_t>::max()};
  if (v.is_number_integer()) {
    const int64_t i = v.get<int64_t>();
    return i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max();
  }
  return false;
}

void CheckColor(const Json& color, const std::string& where, std::vector<std::string>& problems) {
  if (!color.is_object()) {
    problems.push_back(where + " is not a colour object");
    return;
  }
  for (const char* channel : kChannels) {
    auto it = color.find(channel);
    if (it == color.end()) {
      problems.push_back(where + " has no \"" + channel + "\"");
    } else if (!IsInt32(*it) || it->get<int64_t>() < 0 || it->get<int64_t>() > 255) {
      problems.push_back(where + " \"" + channel + "\" is not an integer of 0 to 255");
    }
  }
  // The loop above finds missing channels, this one finds extra keys; all four channels are
  // required, alpha included.
  for (auto it = color.begin(); it != color.end(); ++it) {
    const std::string& key = it.key();
    if (key != "r" && key != "g" && key != "b" && key != "a") problems.push_back(where + " has unknown key \"" + key + "\"");
  }
}

template <size_t N>
void CheckKeys(const Json& object, const Key (&keys)[N], const std::string& where,
               std::vector<std::string>& problems) {
  for (const Key& key : keys) {
    auto it = object.find(key.name);
    const std::string name = where + "\"" + key.name + "\"";
    if (it == object.end()) {
      problems.push_back(where + "no \"" + key.name + "\"");
      continue;
    }
    switch (key.kind) {
      case Key::Integer:
        if (!IsInt32(*it)) problems.push_back(name + " is not a 32-bit integer");
        break;
      case Key::Boolean:
        if (!it->is_boolean()) problems.push_back(name + " is not true or false");
        break;
      case Key::Color:
        CheckColor(*it, where + "\"" + key.name + "\"", problems);
        break;
      case Key::Lines:
        // Only the array itself is checked here; CheckText goes through its elements, where the
        // line number for the messages is known.
        if (!it->is_array()) problems.push_back(name + " is not an array");
        break;
    }
  }
  for (auto it = object.begin(); it != object.end(); ++it) {
    bool known = false;
    for (const Key& key : keys) known = known || it.key() == key.name;
    if (!known) problems.push_back(where + "unknown key \"" + it.key() + "\"");
  }
}

}  // namespace

// Returns 0 for a name that is not a level's, so 0 must never become a valid level.
int LayoutCheck::LevelOfFile(const std::filesystem::path& file) {
  if (file.extension() != ".json") return 0;
  const std::string stem = file.stem().string();
  // Refusing a leading zero gives each level a single file name: 7.json counts and 07.json does
  // not. The limit of three characters also keeps std::stoi within range.
  if (stem.empty() || stem.size() > 3 || stem.front() == '0') return 0;
  // std::stoi would accept a sign or leading space and ignore trailing text, so every character is
  // checked beforehand.
  for (char c : stem) {
    if (c < '0' || c > '9') return 0;
  }
  const int level = std::stoi(stem);
  return LevelRules::IsLevel(level) ? level : 0;
}

std::vector<std::string> LayoutCheck::CheckRecord(const LevelGeneratingRecord& record, int level,
                                                  const ScreenFit& fit) {
  std::vector<std::string> problems;
  const int expected = LevelRules::LineLengthOf(level);
  // A length below 3 is reported once, without a second message about the announced length. An
  // expected length of 0 switches that comparison off.
  if (record.lineLength < 3) {
    problems.push_back("lineLength " + std::to_string(record.lineLength) + " is below 3");
  } else if (expected != 0 && record.lineLength != expected) {
    problems.push_back("lineLength " + std::to_string(record.lineLength) + " but level " + std::to_string(level) +
                       " is announced with lines of " + std::to_string(expected));
  }
  if (record.timeLimitInSeconds < 1) {
    problems.push_back("timeLimitInSeconds " + std::to_string(record.timeLimitInSeconds) + " is not positive");
  }
  if (record.lines.empty()) problems.push_back("has no line");
  for (size_t i = 0; i < record.lines.size(); ++i) {
    // Each line repeats the length in the file, and the copies must agree with the layout's. Line
    // numbers in the messages count from 0.
    if (record.lines[i].lineLength != record.lineLength) {
      problems.push_back("line " + std::to_string(i) + " has lineLength " + std::to_string(record.lines[i].lineLength) +
                         ", not the layout's " + std::to_string(record.lineLength));
    }
  }
  // error points into checked, which lives until the end of the whole if statement. The screen fit
  // is judged only when the insertion is valid.
  if (const std::variant<CheckedLayout, std::string> checked = CheckedLayout::Check(record);
      const std::string* error = std::get_if<std::string>(&checked)) {
    problems.push_back("invalid insertion: " + *error);
  } else if (!fit.Fits(record.puzzleWidth, record.puzzleHeight)) {
    std::ostringstream text;
    text << "grid " << record.puzzleWidth << " x " << record.puzzleHeight << " gives cells of "
         << static_cast<int>(fit.CellSize(record.puzzleWidth, record.puzzleHeight)) << " units, below "
         << fit.minCellSize << " on a " << fit.AreaWidth() << " x " << fit.AreaHeight() << " area";
    problems.push_back(text.str());
  }
  return problems;
}

LayoutCheckResult LayoutCheck::CheckText(const std::string& text, int level, const ScreenFit& fit) {
  LayoutCheckResult result;
  std::optional<Json> json = ParseJson(text);
  if (!json) {
    result.problems.push_back(text.empty() ? "is empty" : "is not JSON");
    return result;
  }
  if (!json->is_object()) {
    result.problems.push_back("is not a JSON object");
    return result;
  }
  CheckKeys(*json, kRecordKeys, "", result.problems);
  // A missing lines key or one that is no array has already been reported by CheckKeys, so it is
  // passed over quietly here.
  if (auto lines = json->find("lines"); lines != json->end() && lines->is_array()) {
    for (size_t i = 0; i < lines->size(); ++i) {
      const std::string where = "line " + std::to_string(i) + ": ";
      if (!(*lines)[i].is_object()) {
        result.problems.push_back(where + "is not an object");
        // The remaining lines are still checked, so one run shows the structural problems of them
        // all.
        continue;
      }
      CheckKeys((*lines)[i], kLineKeys, where, result.problems);
    }
  }
  // Parsing starts only when the keys and value types have passed.
  if (!result.problems.empty()) return result;
  result.record = LevelGeneratingRecord::Parse(text);
  if (!result.record) {
    result.problems.push_back("does not read as a layout");
    return result;
  }
  // Nothing is lost by assigning, since problems is empty at this point. The record stays set even
  // when CheckRecord finds something, so having a record does not mean that the layout passed.
  result.problems = CheckRecord(*result.record, level, fit);
  return result;
}

LayoutCheckResult LayoutCheck::CheckFile(const std::filesystem::path& file, int level, const ScreenFit& fit) {
  std::ifstream in(file, std::ios::binary);
  // A file that cannot be opened gets its own message; one that opens but holds nothing goes on to
  // CheckText and is reported as empty.
  if (!in) {
    LayoutCheckResult result;
    result.problems.push_back("cannot be read");
    return result;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return CheckText(text.str(), level, fit);
}

}  // namespace quorvel
