#pragma once
// The real game as a child process, for tests that kill it or starve it of disk: runs
// with a script and a data folder, reads its state dump, and builds a script that wins
// a level through real drags (found by replaying the board from dumps).
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/Json.h"

extern char** environ;

namespace quorvel::testing {

namespace fs = std::filesystem;

inline std::string ReadWhole(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteWhole(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

struct GameProcess {
  // Starts the game; extraEnv entries are "NAME=value". stderr goes to errFile.
  static pid_t Start(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
                     const fs::path& errFile) {
    std::vector<std::string> argv = {QUORVEL_EXE, "--headless", "--seed", "7"};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    // An extra entry replaces the inherited one of its name (the first one found wins).
    std::vector<std::string> env = extraEnv;
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      const std::string name = entry.substr(0, entry.find('=') + 1);
      bool replaced = false;
      for (const auto& x : extraEnv) replaced = replaced || x.rfind(name, 0) == 0;
      if (!replaced) env.push_back(entry);
    }
    std::vector<char*> cenv;
    for (auto& e : env) cenv.push_back(e.data());
    cenv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    if (posix_spawn(&pid, QUORVEL_EXE, &actions, nullptr, cargv.data(), cenv.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
  }

  // The wait status.
  static int Wait(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
  }

  // Runs to the end; the exit code, or 128 + signal.
  static int Run(const std::vector<std::string>& args, const fs::path& errFile,
                 const std::vector<std::string>& extraEnv = {}) {
    const pid_t pid = Start(args, extraEnv, errFile);
    if (pid < 0) return -1;
    const int status = Wait(pid);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  static std::optional<Json> Dump(const fs::path& file) {
    const std::string text = ReadWhole(file);
    return text.empty() ? std::nullopt : ParseJson(text);
  }
};

// A script that starts `level` from the map and wins it, for a game whose data folder
// starts as a copy of `startData` (empty path: a fresh install). Empty when no win
// was found.
inline std::string BuildWinScript(int level, const fs::path& startData, const fs::path& work) {
  const std::string prefix =
      "wait 1\ntap MainView/LevelMap/Viewport/Content/Level" + std::to_string(level) + "\nwait 4\n";
  std::string drags;
  for (int pass = 0; pass < 40; ++pass) {
    const fs::path data = work / "build-data";
    fs::remove_all(data);
    if (!startData.empty()) fs::copy(startData, data, fs::copy_options::recursive);
    const fs::path dump = work / "build.json";
    fs::remove(dump);
    WriteWhole(work / "build.txt", prefix + drags + "dump " + dump.string() + "\n");
    if (GameProcess::Run({"--script", (work / "build.txt").string(), "--data-dir", data.string()},
                         work / "build.err") != 0)
      return "";
    const auto state = GameProcess::Dump(dump);
    if (!state) return "";
    const Json& game = (*state)["game"];
    if (game.value("gameState", "") == "Win") return prefix + drags;
    const Json& board = game["board"];
    const int bw = board["width"], bh = board["height"], length = board["lineLength"];
    const Json& cells = board["cells"];
    const float rx = board["rect"][0], ry = board["rect"][1], rw = board["rect"][2], rh = board["rect"][3];
    auto px = [&](int x) { return rx + (2 * x + 1) * rw / (2.0f * bw); };
    auto py = [&](int y) { return ry + rh - (2 * y + 1) * rh / (2.0f * bh); };
    // A line whose cells all stand together in one row or column can be cleared now.
    bool found = false;
    for (int index = 0; index < bw * bh && !found; ++index) {
      std::vector<std::pair<int, int>> at;
      for (int x = 0; x < bw; ++x)
        for (int y = 0; y < bh; ++y)
          if (cells[x][y].get<int>() == index) at.emplace_back(x, y);
      if (static_cast<int>(at.size()) != length) continue;
      const auto [x0, y0] = at.front();
      const auto [x1, y1] = at.back();
      bool row = true, column = true;  // cells are listed by x, then y
      for (size_t k = 0; k < at.size(); ++k) {
        row = row && at[k].second == y0 && at[k].first == x0 + static_cast<int>(k);
        column = column && at[k].first == x0 && at[k].second == y0 + static_cast<int>(k);
      }
      if (!row && !column) continue;
      std::ostringstream d;
      d << "drag " << px(x0) << " " << py(y0) << " " << px(x1) << " " << py(y1) << " 0.3\nwait 0.6\n";
      drags += d.str();
      found = true;
    }
    if (!found) return "";
  }
  return "";
}

}  // namespace quorvel::testing
