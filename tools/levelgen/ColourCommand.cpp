/*
 * Runs the colour check and the colour repair over a whole directory of numbered level files. Both
 * commands give each level to a parallel job that writes only to its own slot in vectors sized
 * beforehand, and they report in a serial loop afterwards, so the output comes in level order
 * however the jobs are scheduled. Recolour finishes by running Prove on the files as they now
 * stand, unless one of them failed.
 */
#include "levelgen/ColourCommand.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "levelgen/ColourRules.h"
#include "levelgen/LevelColours.h"
#include "levelgen/LevelRecolour.h"
#include "levelgen/LevelRules.h"
#include "levelgen/LevelgenCommand.h"
#include "levelgen/Parallel.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps line endings as they are on disk, since Recolour writes this text back with
// just the colours replaced.
std::optional<std::string> ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Fixed1(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

// off and on are indexed like ColourRules::kAssisted, and the table columns follow the same order.
struct LevelRow {
  std::vector<std::string> problems;
  Distinctions normal;
  Distinctions off[3], on[3];
};

}  // namespace

int ColourCommand::Prove(const fs::path& dir, int jobs, bool table, std::ostream& out, std::ostream& err) {
  const int count = LevelRules::lastLevel;
  std::vector<LevelRow> rows(static_cast<size_t>(count));
  InParallel(count, jobs, [&](int i) {
    const int level = i + 1;
    LevelRow& row = rows[static_cast<size_t>(i)];
    const std::optional<std::string> text = ReadText(dir / (std::to_string(level) + ".json"));
    std::optional<LevelGeneratingRecord> record = text ? LevelGeneratingRecord::Parse(*text) : std::nullopt;
    // The early return leaves the measurements at their defaults; the recorded problem is what
    // makes the level count as bad.
    if (!record) {
      row.problems.push_back("missing or unreadable");
      return;
    }
    const LevelColours colours(*record);
    row.problems = ColourRules::Problems(colours, level);
    row.normal = colours.Measure(Vision::Normal, Vision::Normal);
    for (int v = 0; v < 3; ++v) {
      // The first argument is the eye that looks and the second the assist in use, so off
      // simulates a deficiency on unassisted colours.
      row.off[v] = colours.Measure(ColourRules::kAssisted[v], Vision::Normal);
      row.on[v] = colours.Measure(ColourRules::kAssisted[v], ColourRules::kAssisted[v]);
    }
  });
  if (table) {
    out << "| level | step | contact | background | protan off | protan on | deutan off | deutan on | tritan off | "
           "tritan on |\n"
        << "| --- | --- | --- | --- | --- | --- | --- | --- | --- | --- |\n";
    for (int i = 0; i < count; ++i) {
      const LevelRow& r = rows[static_cast<size_t>(i)];
      out << "| " << i + 1 << " | " << Fixed1(r.normal.step) << " | " << Fixed1(r.normal.contact) << " | "
          << Fixed1(r.normal.background);
      for (int v = 0; v < 3; ++v) out << " | " << Fixed1(r.off[v].smallest()) << " | " << Fixed1(r.on[v].smallest());
      out << " |\n";
    }
  }
  int bad = 0;
  double worstShare[3] = {1e9, 1e9, 1e9};
  for (int i = 0; i < count; ++i) {
    const LevelRow& r = rows[static_cast<size_t>(i)];
    for (const std::string& p : r.problems)
      err << (dir / (std::to_string(i + 1) + ".json")).string() << ": " << p << "\n";
    // A level counts once, however many rules it breaks.
    if (!r.problems.empty()) ++bad;
    for (int v = 0; v < 3; ++v) {
      // The test for a positive distance keeps a level without one from causing a division by
      // zero.
      if (r.normal.smallest() > 0) worstShare[v] = std::min(worstShare[v], r.on[v].smallest() / r.normal.smallest());
    }
  }
  out << count - bad << " of " << count << " levels meet the colour rules";
  for (int v = 0; v < 3; ++v) {
    // Rounded down so that "at least" stays true: a share of 0.799 prints as 79 %, where rounding
    // to nearest would claim 80 %.
    out << "; " << VisionSimulation::Name(ColourRules::kAssisted[v]) << " with the assist keeps at least "
        << static_cast<int>(std::floor(worstShare[v] * 100)) << " %";
  }
  out << "\n";
  return bad == 0 ? LevelgenCommand::ok : LevelgenCommand::failed;
}

int ColourCommand::Recolour(const fs::path& dir, int jobs, std::ostream& out, std::ostream& err) {
  const int count = LevelRules::lastLevel;
  std::vector<std::string> errors(static_cast<size_t>(count));
  std::vector<int> changed(static_cast<size_t>(count), 0);
  InParallel(count, jobs, [&](int i) {
    const int level = i + 1;
    const fs::path file = dir / (std::to_string(level) + ".json");
    const std::optional<std::string> text = ReadText(file);
    std::optional<LevelGeneratingRecord> record = text ? LevelGeneratingRecord::Parse(*text) : std::nullopt;
    if (!record) {
      errors[static_cast<size_t>(i)] = "missing or unreadable";
      return;
    }
    const LevelRecolour::Result result = LevelRecolour::Recolour(*record, level);
    changed[static_cast<size_t>(i)] = result.changedLines;
    // A level that needs no change is not written at all, so its file stays byte for byte the
    // same.
    if (result.changedLines == 0) return;
    // The new colours are put into the original text rather than serialising the record, which
    // leaves the rest of the file's formatting alone.
    const std::optional<std::string> rewritten = LevelRecolour::ReplaceColours(*text, result.record);
    if (!rewritten) {
      errors[static_cast<size_t>(i)] = "its colour fields do not match its lines";
      return;
    }
    // The temporary file lies in the same directory so that the rename stays within one file
    // system and replaces the level in one step. A write that fails halfway leaves the old level
    // file whole.
    const fs::path temp = dir / (std::to_string(level) + ".json.tmp");
    {
      std::ofstream f(temp, std::ios::binary | std::ios::trunc);
      f << *rewritten;
      // Flushing here brings a write error to light, which the destructor would swallow. The
      // enclosing block then closes the stream before the rename.
      if (!f.flush()) {
        errors[static_cast<size_t>(i)] = "cannot be written";
        return;
      }
    }
    // With an error code the rename reports failure as a value instead of throwing inside a
    // parallel job.
    std::error_code ec;
    fs::rename(temp, file, ec);
    if (ec) errors[static_cast<size_t>(i)] = "cannot be written: " + ec.message();
  });
  int levels = 0, lines = 0, failed = 0;
  for (int i = 0; i < count; ++i) {
    if (!errors[static_cast<size_t>(i)].empty()) {
      err << (dir / (std::to_string(i + 1) + ".json")).string() << ": " << errors[static_cast<size_t>(i)] << "\n";
      ++failed;
    }
    if (changed[static_cast<size_t>(i)] > 0) ++levels;
    lines += changed[static_cast<size_t>(i)];
  }
  out << "recoloured " << lines << " line(s) on " << levels << " level(s)\n";
  // After a failed file the proof is not run, and the errors above are the whole report.
  if (failed > 0) return LevelgenCommand::failed;
  return Prove(dir, jobs, false, out, err);
}

}  // namespace quorvel
