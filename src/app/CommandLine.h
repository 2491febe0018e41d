#pragma once
// quorvel's command line.
#include <optional>
#include <string>
#include <vector>

namespace quorvel {

struct CommandLine {
  // An hour of frames at 60 per second, as a script's "frames" allows.
  static constexpr long kMaxFrames = 216000;

  bool help = false;
  bool version = false;
  bool headless = false;
  std::string dataDir;
  // The log's folder: the state folder beside the default data folder, or the
  // folder --data-dir names (a run of its own keeps its files together).
  std::string logDir;
  std::string resources;
  int windowWidth = 540;
  int windowHeight = 960;
  // --window was given: it wins over the size kept from the last run.
  bool windowGiven = false;
  std::string lang;
  std::optional<unsigned long long> seed;
  std::string script;
  std::optional<long> frames;
  std::string screenshot;
  std::string dump;
  std::string backend;
  std::string caFile;
  std::string renderer = "auto";
  // "off", "protan", "deutan" or "tritan" for this run; empty: the saved choice.
  std::string colourAssist;
  bool stats = false;

  // The message to print when the arguments are wrong; nullopt when they are fine.
  static std::optional<std::string> Parse(const std::vector<std::string>& args, CommandLine& out);
  static std::string Usage();
  // $XDG_DATA_HOME/quorvel, else ~/.local/share/quorvel.
  static std::string DefaultDataDir();
  // $XDG_STATE_HOME/quorvel, else ~/.local/state/quorvel.
  static std::string DefaultStateDir();
};

}  // namespace quorvel
