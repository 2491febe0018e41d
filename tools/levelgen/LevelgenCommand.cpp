/*
 * Turns a command line into one of the levelgen commands, runs it and gives back ok, failed or
 * usage as its result. Run parses the arguments, picks the command by its name and its number of
 * positional arguments, and catches exceptions. Commands that validate fill a vector of reports in
 * parallel, one slot per layout, then check the map as a whole where there is one, and end in
 * Summarise, which prints the findings and decides the result. Retime and Pace instead read the
 * stored levels one by one and go on past a bad one. Layout files are written to a temporary file
 * first and then renamed.
 */
#include "levelgen/LevelgenCommand.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>
#include <string>
#include <variant>
#include <vector>

#include "levelgen/FairPace.h"
#include "levelgen/ColourCommand.h"
#include "levelgen/ContactSheet.h"
#include "levelgen/LayoutCheck.h"
#include "levelgen/LevelDesigner.h"
#include "levelgen/LevelRules.h"
#include "levelgen/MapCheck.h"
#include "levelgen/Parallel.h"
#include "levelgen/ReportWriter.h"

#ifndef QUORVEL_DEFAULT_RESOURCES
// The build can define both paths itself; these defaults are relative, so they depend on the
// directory the tool is started in.
#define QUORVEL_DEFAULT_RESOURCES "resources"
#endif
#ifndef QUORVEL_LEVELGEN_REPORT
#define QUORVEL_LEVELGEN_REPORT "REPORT.md"
#endif

namespace quorvel {
namespace {

namespace fs = std::filesystem;

struct Arguments {
  std::vector<std::string> positional;
  bool deep = false;
  bool quick = false;
  bool table = false;
  int jobs = 2;
  // 0 means that no level was given, and ValidateFile then takes it from the file name. The parser
  // refuses an explicit --level 0.
  int level = 0;
  std::string outDir = std::string(QUORVEL_DEFAULT_RESOURCES) + "/Levels";
  std::string report = QUORVEL_LEVELGEN_REPORT;
};

// Takes plain digits only, so a sign, a space or an empty text gives nullopt. The limit of 6
// characters keeps the value at 999999 or less, which stoi can always hold; "007" reads as 7.
std::optional<int> ReadInt(const std::string& text) {
  if (text.empty() || text.size() > 6) return std::nullopt;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  return std::stoi(text);
}

// The arguments, or why not: an unknown option or a missing value.
std::variant<Arguments, std::string> Parse(const std::vector<std::string>& args) {
  Arguments a;
  // args[0] is the command, so options start at 1. They are parsed without regard to the command:
  // one that a command does not use is accepted and has no effect.
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Moves i on to the value, so the loop does not read it again as an argument. At the end of
    // the list it leaves i alone and returns nullopt.
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= args.size()) return std::nullopt;
      return args[++i];
    };
    if (arg == "--deep") {
      a.deep = true;
    } else if (arg == "--quick") {
      a.quick = true;
    } else if (arg == "--table") {
      a.table = true;
    } else if (arg == "--jobs" || arg == "--level") {
      std::optional<std::string> v = value();
      std::optional<int> n = v ? ReadInt(*v) : std::nullopt;
      // n is also empty when the value is missing, so a missing, malformed or out-of-range number
      // gets the same message. The first test guards the dereferences after it.
      if (!n || (arg == "--jobs" && (*n < 1 || *n > 64)) || (arg == "--level" && !LevelRules::IsLevel(*n))) {
        return arg + " needs " + (arg == "--jobs" ? "a number of 1 to 64" : "a level of 1 to 200");
      }
      (arg == "--jobs" ? a.jobs : a.level) = *n;
    } else if (arg == "--out" || arg == "--report") {
      std::optional<std::string> v = value();
      if (!v || v->empty()) return arg + " needs a path";
      (arg == "--out" ? a.outDir : a.report) = *v;
    } else if (arg.size() > 1 && arg[0] == '-') {
      // A lone "-" is too short to come here and counts as a positional argument.
      return "unknown option " + arg;
    } else {
      a.positional.push_back(arg);
    }
  }
  return a;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}


void PrintProblems(const LevelReport& r, std::ostream& err) {
  for (const std::string& p : r.problems) err << r.name << ": " << p << "\n";
}

// Problems go to err and notes to out. With 3 bad reports of 200 it prints "197 of 200 layouts
// pass"; a problem across the map fails the run even when each layout passes by itself.
int Summarise(const std::vector<LevelReport>& reports, const std::vector<std::string>& mapProblems,
              const std::string& where, std::ostream& out, std::ostream& err) {
  int bad = 0;
  for (const LevelReport& r : reports) {
    PrintProblems(r, err);
    if (!r.ok()) ++bad;
    for (const std::string& n : r.notes) out << r.name << ": " << n << "\n";
  }
  // where names the map these problems belong to. It can be empty for loose files, because they
  // come with no map problems.
  for (const std::string& p : mapProblems) err << where << ": " << p << "\n";
  out << reports.size() - static_cast<size_t>(bad) << " of " << reports.size() << " layouts pass";
  if (!mapProblems.empty()) out << "; " << mapProblems.size() << " problem(s) across the map";
  out << "\n";
  return bad == 0 && mapProblems.empty() ? LevelgenCommand::ok : LevelgenCommand::failed;
}

// Quotes and colon are part of the key, so it cannot match inside a longer field name, and the
// digits must follow the colon directly, without a space.
constexpr std::string_view kTimeLimitKey = "\"timeLimitInSeconds\":";

// Binary mode keeps line ends as they are stored, which matters because Retime writes this text
// back with only the digits changed.
std::optional<std::string> ReadWhole(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The target is replaced only after the new text has been written in full, so a failed write
// leaves the old file as it was. The temporary file lies beside the target, which keeps the rename
// within one directory.
bool WriteWhole(const fs::path& file, const std::string& text) {
  const fs::path temp = file.string() + ".tmp";
  {
    // The inner block closes the stream before the rename; some platforms refuse to rename an open
    // file.
    std::ofstream f(temp, std::ios::binary | std::ios::trunc);
    f << text;
    if (!f.flush()) return false;
  }
  std::error_code ec;
  fs::rename(temp, file, ec);
  return !ec;
}

// The text with the one time limit's digits replaced, or why not.
std::variant<std::string, std::string> WithTimeLimit(const std::string& text, int limit) {
  // A second key would leave it open which number counts, so both none and two are refused.
  const size_t at = text.find(kTimeLimitKey);
  if (at == std::string::npos || text.find(kTimeLimitKey, at + 1) != std::string::npos) {
    // Both alternatives are strings, so the index alone tells them apart: 0 is the new text, 1 the
    // reason. A plain string could not be converted to this variant.
    return std::variant<std::string, std::string>(std::in_place_index<1>, "not exactly one timeLimitInSeconds");
  }
  const size_t from = at + kTimeLimitKey.size();
  size_t to = from;
  while (to < text.size() && text[to] >= '0' && text[to] <= '9') ++to;
  if (to == from) return std::variant<std::string, std::string>(std::in_place_index<1>, "timeLimitInSeconds is no number");
  // For a text with "timeLimitInSeconds":90, and a limit of 105, from stands at the 9 and to at
  // the comma. Only "90" gives way to "105", and the text may grow or shrink.
  return std::variant<std::string, std::string>(std::in_place_index<0>,
                                                text.substr(0, from) + std::to_string(limit) + text.substr(to));
}

// Keeps the raw text beside the values read from it, so a file can be changed in place without
// being formatted anew.
struct ShippedLevel {
  fs::path file;
  std::string text;
  LevelShape shape;
  int timeLimit = 0;
};

// Level level of dir as it is stored, or why it cannot be read.
std::variant<ShippedLevel, std::string> ReadLevel(const fs::path& dir, int level) {
  ShippedLevel l;
  l.file = dir / (std::to_string(level) + ".json");
  std::optional<std::string> text = ReadWhole(l.file);
  if (!text) return std::variant<ShippedLevel, std::string>(std::in_place_index<1>, "cannot be read");
  const LayoutCheckResult layout = LayoutCheck::CheckText(*text, level);
  // Only a layout without a record stops the reading. When there are problems, the first one
  // serves as the reason.
  if (!layout.record) {
    return std::variant<ShippedLevel, std::string>(std::in_place_index<1>,
                                                   layout.problems.empty() ? "no layout" : layout.problems.front());
  }
  l.text = std::move(*text);
  l.shape = LevelShape{level, layout.record->lineLength, static_cast<int>(layout.record->lines.size())};
  l.timeLimit = layout.record->timeLimitInSeconds;
  return l;
}

std::string Fixed2(double v) {
  std::ostringstream text;
  text.precision(2);
  text << std::fixed << v;
  return text.str();
}

}  // namespace

// A level that cannot be read or written marks the whole run as failed, but the levels after it
// are still handled. Those already changed stay changed.
int LevelgenCommand::Retime(const fs::path& dir, std::ostream& out, std::ostream& err) {
  int result = ok, changed = 0;
  for (int level = LevelRules::firstLevel; level <= LevelRules::lastLevel; ++level) {
    std::variant<ShippedLevel, std::string> read = ReadLevel(dir, level);
    if (const std::string* why = std::get_if<std::string>(&read)) {
      err << (dir / (std::to_string(level) + ".json")).string() << ": " << *why << "\n";
      result = failed;
      continue;
    }
    const ShippedLevel& l = std::get<ShippedLevel>(read);
    const int limit = FairPace::TimeLimit(l.shape);
    // A file whose limit is already right is not rewritten and does not count as changed.
    if (limit == l.timeLimit) continue;
    std::variant<std::string, std::string> text = WithTimeLimit(l.text, limit);
    if (text.index() == 1) {
      err << l.file.string() << ": " << std::get<1>(text) << "\n";
      result = failed;
      continue;
    }
    if (!WriteWhole(l.file, std::get<0>(text))) {
      err << l.file.string() << ": cannot be written\n";
      result = failed;
      continue;
    }
    ++changed;
    // Both paces are worked out from the same shape, so the line shows what the new limit alone
    // does to the seconds per line.
    out << "level " << level << ": " << l.timeLimit << " s -> " << limit << " s, pace "
        << Fixed2(FairPace::PassPace(l.shape, l.timeLimit)) << " -> " << Fixed2(FairPace::PassPace(l.shape, limit))
        << " s a line\n";
  }
  out << changed << " time limit(s) changed in " << dir.string() << "\n";
  return result;
}

int LevelgenCommand::Pace(const fs::path& dir, std::ostream& out, std::ostream& err) {
  int bad = 0;
  std::vector<double> paces;
  // The 6s and 1.5s in the header are plain text, while the columns are computed from the
  // constants of FairPace; a change to those constants has to be repeated here.
  out << "level lines limit pace(s/line) steady6s fast1.5s star1 star3\n";
  for (int level = LevelRules::firstLevel; level <= LevelRules::lastLevel; ++level) {
    std::variant<ShippedLevel, std::string> read = ReadLevel(dir, level);
    if (const std::string* why = std::get_if<std::string>(&read)) {
      err << (dir / (std::to_string(level) + ".json")).string() << ": " << *why << "\n";
      ++bad;
      // The 0 holds the place of the unreadable level, so that paces[i] still belongs to level i +
      // 1 when JumpProblems reads the list. The lowest pace printed at the end is then 0.00 at
      // most.
      paces.push_back(0);
      continue;
    }
    const ShippedLevel& l = std::get<ShippedLevel>(read);
    paces.push_back(FairPace::PassPace(l.shape, l.timeLimit));
    const LevelScoreForStars stars = LevelRules::StarsOf(level);
    out << level << " " << l.shape.lineCount << " " << l.timeLimit << " " << Fixed2(paces.back()) << " "
        << FairPace::FinalScore(l.shape, l.timeLimit, FairPace::steadySecondsPerLine) << " "
        << FairPace::FinalScore(l.shape, l.timeLimit, FairPace::fastSecondsPerLine) << " " << stars.star1 << " "
        << stars.star3 << "\n";
    for (const std::string& p : FairPace::Problems(l.shape, l.timeLimit)) {
      err << l.file.string() << ": " << p << "\n";
      ++bad;
    }
  }
  // Jumps lie between levels, so they can be checked only once the list is complete.
  for (const std::string& p : FairPace::JumpProblems(paces)) {
    err << dir.string() << ": " << p << "\n";
    ++bad;
  }
  // The loop adds one pace for each level, readable or not, so the list is never empty and both
  // iterators can be dereferenced.
  const auto [lo, hi] = std::minmax_element(paces.begin(), paces.end());
  out << "paces " << Fixed2(*lo) << " to " << Fixed2(*hi) << " s a line; " << bad << " problem(s)\n";
  return bad == 0 ? ok : failed;
}

std::string LevelgenCommand::Usage() {
  return "usage:\n"
         "  levelgen validate [--deep] [--jobs N] [--level N] PATH...\n"
         "      check layout files; a directory is checked as the level map (1.json ... 200.json)\n"
         "  levelgen generate [--out DIR] [--report FILE] [--jobs N] [--deep] [--quick]\n"
         "      make the 200 levels, check them, write DIR/N.json and the report\n"
         "  levelgen report [--deep] [--jobs N] DIR FILE\n"
         "      write the report of the layouts in DIR\n"
         "  levelgen retime [DIR]\n"
         "      give every level of DIR the fair time limit, changing nothing else in its file\n"
         "  levelgen pace [DIR]\n"
         "      prove and print the pace of every level of DIR\n"
         "  levelgen colours [--table] [--jobs N] DIR\n"
         "      prove the colour rules on the layouts in DIR, for normal vision and each assist\n"
         "  levelgen recolour [--jobs N] DIR\n"
         "      give new end colours to the lines that break a colour rule; only colour fields change\n"
         "  levelgen sheet DIR FILE.png\n"
         "      draw levels 4, 7, 50 and 120 for normal vision and each deficiency, assist off and on\n"
         "  --deep runs the state search on every level, not only where the order proof does not hold\n"
         "  --quick takes the first passing board of two grids per level instead of the best of many: an\n"
         "      untuned set, for trying changes to the generator\n";
}

// Gives one report for each level from 1 to 200, with level N at index N - 1, whatever the
// directory holds. Findings about a single level go into its report; stray entries, a listing
// error and the map rules go into problems.
std::vector<LevelReport> LevelgenCommand::ValidateMap(const fs::path& dir, const LevelValidator::Options& options,
                                                      int jobs, std::vector<std::string>& problems) {
  std::vector<LevelReport> reports(static_cast<size_t>(LevelRules::lastLevel));
  std::error_code ec;
  // With ec a directory that cannot be opened yields an empty loop instead of an exception, and
  // the error is told below.
  for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec)) {
    if (LayoutCheck::LevelOfFile(entry.path()) == 0) {
      problems.push_back(entry.path().filename().string() + " is not a level layout (1.json to 200.json)");
    }
  }
  if (ec) problems.push_back("cannot list " + dir.string() + ": " + ec.message());
  // The vector has its full size beforehand and each task writes only its own slot, so the tasks
  // need no lock. Growing it inside a task would break that.
  InParallel(LevelRules::lastLevel, jobs, [&](int i) {
    const int level = i + 1;
    const fs::path file = dir / (std::to_string(level) + ".json");
    // The report of a missing file still gets its name and level, so it is counted as a failed
    // layout and printed under its path.
    if (!fs::exists(file)) {
      reports[static_cast<size_t>(i)].name = file.string();
      reports[static_cast<size_t>(i)].level = level;
      reports[static_cast<size_t>(i)].problems.push_back("missing");
      return;
    }
    reports[static_cast<size_t>(i)] = LevelValidator::ValidateFile(file, level, options);
  });
  // MapCheck compares the reports with each other, so it must wait until all slots are filled.
  for (std::string& p : MapCheck::Problems(reports)) problems.push_back(std::move(p));
  return reports;
}

// Each directory is checked and summed up as a map of its own, while loose files are gathered and
// share one summary. level applies to the loose files only; in a map the file names set the
// levels.
int LevelgenCommand::Validate(const std::vector<std::string>& paths, const LevelValidator::Options& options, int jobs,
                              int level, std::ostream& out, std::ostream& err) {
  int result = ok;
  std::vector<fs::path> files;
  for (const std::string& path : paths) {
    if (fs::is_directory(path)) {
      std::vector<std::string> mapProblems;
      const std::vector<LevelReport> reports = ValidateMap(path, options, jobs, mapProblems);
      // Taking the maximum keeps the worst result so far, which relies on failed being greater
      // than ok.
      result = std::max(result, Summarise(reports, mapProblems, path, out, err));
    } else {
      files.emplace_back(path);
    }
  }
  if (!files.empty()) {
    std::vector<LevelReport> reports(files.size());
    InParallel(static_cast<int>(files.size()), jobs, [&](int i) {
      reports[static_cast<size_t>(i)] = LevelValidator::ValidateFile(files[static_cast<size_t>(i)], level, options);
    });
    result = std::max(result, Summarise(reports, {}, "", out, err));
  }
  return result;
}

// Designs the levels, sets their time limits, validates them, writes the passing ones and then the
// report on all of them. Level N is at index N - 1 in both levels and reports.
int LevelgenCommand::Generate(const fs::path& outDir, const fs::path& reportFile,
                              const LevelValidator::Options& options, int jobs, bool quick, std::ostream& out,
                              std::ostream& err) {
  const auto start = std::chrono::steady_clock::now();
  LevelDesigner::Options design;
  design.fit = options.fit;
  design.jobs = jobs;
  if (quick) {
    // One board each from two grids: the map wants no grid many times in a row.
    design.gridsPerLevel = 2;
    design.seedsPerGrid = 1;
  }
  std::vector<LevelDesigner::Designed> levels = LevelDesigner::DesignAll(design);
  // The designer picks boards; the time limits are the fair ones, as retime gives them.
  for (size_t i = 0; i < levels.size(); ++i) {
    LevelGeneratingRecord& rec = levels[i].record;
    // This must come before validation, so that the pace checks judge the limit that will be
    // written.
    rec.timeLimitInSeconds =
        FairPace::TimeLimit(LevelShape{static_cast<int>(i) + 1, rec.lineLength, static_cast<int>(rec.lines.size())});
  }
  const double generateSeconds = SecondsSince(start);

  const auto validateStart = std::chrono::steady_clock::now();
  std::vector<LevelReport> reports(levels.size());
  InParallel(static_cast<int>(levels.size()), jobs, [&](int i) {
    reports[static_cast<size_t>(i)] = LevelValidator::ValidateRecord(levels[static_cast<size_t>(i)].record, i + 1, options);
  });
  // Problems across the map make the result failed, but they do not keep a layout that passes by
  // itself from being written.
  const std::vector<std::string> mapProblems = MapCheck::Problems(reports);
  const double validateSeconds = SecondsSince(validateStart);

  // Only layouts that pass are written: a level that fails keeps its old file.
  std::error_code ec;
  fs::create_directories(outDir, ec);
  int written = 0;
  for (size_t i = 0; i < levels.size(); ++i) {
    if (!reports[i].ok()) continue;
    const fs::path file = outDir / (std::to_string(i + 1) + ".json");
    // A failed write or rename skips only this level: its old file stays, and written does not
    // count it.
    const fs::path temp = outDir / (std::to_string(i + 1) + ".json.tmp");
    {
      std::ofstream f(temp, std::ios::binary | std::ios::trunc);
      f << levels[i].record.ToText() << "\n";
      if (!f.flush()) {
        err << file.string() << ": cannot be written\n";
        continue;
      }
    }
    fs::rename(temp, file, ec);
    if (ec) {
      err << file.string() << ": cannot be written: " << ec.message() << "\n";
      continue;
    }
    ++written;
  }
  // The report lists failed levels as well, although their layouts were not written, so it can
  // describe boards that differ from the files in outDir.
  ReportSummary summary;
  summary.generateSeconds = generateSeconds;
  summary.validateSeconds = validateSeconds;
  summary.jobs = jobs;
  summary.deep = options.deep;
  summary.mapProblems = mapProblems;
  std::ofstream report(reportFile, std::ios::binary | std::ios::trunc);
  ReportWriter::Write(report, reports, summary);
  if (!report.flush()) err << reportFile.string() << ": cannot be written\n";
  out << "generated 200 levels in " << generateSeconds << " s and validated them in " << validateSeconds << " s with "
      << jobs << " thread(s); wrote " << written << " layouts to " << outDir.string() << " and the report to "
      << reportFile.string() << "\n";
  return Summarise(reports, mapProblems, outDir.string(), out, err);
}

// Works on stored layouts only and changes none of them. Nothing is generated, so only the
// validation time is set in the summary.
int LevelgenCommand::Report(const fs::path& dir, const fs::path& reportFile, const LevelValidator::Options& options,
                            int jobs, std::ostream& out, std::ostream& err) {
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::string> mapProblems;
  const std::vector<LevelReport> reports = ValidateMap(dir, options, jobs, mapProblems);
  ReportSummary summary;
  summary.validateSeconds = SecondsSince(start);
  summary.jobs = jobs;
  summary.deep = options.deep;
  summary.mapProblems = mapProblems;
  std::ofstream report(reportFile, std::ios::binary | std::ios::trunc);
  ReportWriter::Write(report, reports, summary);
  if (!report.flush()) err << reportFile.string() << ": cannot be written\n";
  return Summarise(reports, mapProblems, dir.string(), out, err);
}

// Bad arguments give usage, and a command that ran but found or met a problem gives failed.
int LevelgenCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  try {
    if (args.empty()) {
      err << Usage();
      return usage;
    }
    const std::variant<Arguments, std::string> parsed = Parse(args);
    if (const std::string* error = std::get_if<std::string>(&parsed)) {
      err << "levelgen: " << *error << "\n" << Usage();
      return usage;
    }
    const Arguments* a = &std::get<Arguments>(parsed);
    LevelValidator::Options options;
    options.deep = a->deep;
    const std::string& command = args[0];
    // Each branch also tests the number of positional arguments, so "report DIR" without FILE
    // matches none and falls through to the usage text at the end.
    if (command == "validate" && !a->positional.empty()) {
      return Validate(a->positional, options, a->jobs, a->level, out, err);
    }
    if (command == "generate" && a->positional.empty()) {
      return Generate(a->outDir, a->report, options, a->jobs, a->quick, out, err);
    }
    if ((command == "retime" || command == "pace") && a->positional.size() <= 1) {
      // Without a directory both commands work on outDir, which is the default level directory
      // unless --out names another.
      const fs::path dir = a->positional.empty() ? fs::path(a->outDir) : fs::path(a->positional[0]);
      return command == "retime" ? Retime(dir, out, err) : Pace(dir, out, err);
    }
    if (command == "report" && a->positional.size() == 2) {
      return Report(a->positional[0], a->positional[1], options, a->jobs, out, err);
    }
    if (command == "colours" && a->positional.size() == 1) {
      return ColourCommand::Prove(a->positional[0], a->jobs, a->table, out, err);
    }
    if (command == "sheet" && a->positional.size() == 2) {
      // Write returns an error text on failure and nothing on success, so a filled optional is the
      // bad case here.
      if (std::optional<std::string> error = ContactSheet::Write(a->positional[0], {4, 7, 50, 120}, a->positional[1])) {
        err << "levelgen: " << *error << "\n";
        return failed;
      }
      return ok;
    }
    if (command == "recolour" && a->positional.size() == 1) {
      return ColourCommand::Recolour(a->positional[0], a->jobs, out, err);
    }
    err << Usage();
    return usage;
  } catch (const std::exception& e) {
    // Exceptions that a command lets through, such as file system errors, end here as a message
    // and a failed result.
    err << "levelgen: " << e.what() << "\n";
    return failed;
  }
}

}  // namespace quorvel
