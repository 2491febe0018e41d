// The colour-vision assist in the real program: level 7's four dark greys (one line of
// one column) drawn for a deuteranope, taken from a screenshot at the cell centres
// the dump's board rect gives, and seen through the deuteranopia simulation; the
// menu's choice, which applies to the next board at once and survives a restart.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <array>

#include "app/GameProcess.h"
#include "board/LevelGeneratingRecord.h"
#include "board/PuzzleGenerator.h"
#include "colour/VisionSimulation.h"

namespace quorvel {
namespace {

using testing::GameProcess;
using testing::ReadWhole;
using testing::WriteWhole;
namespace fs = std::filesystem;

// The greys: line 10 of level 7, a vertical line of 4 cells in column 3.
constexpr int kLevel = 7;
constexpr int kGreyLine = 10;
constexpr const char* kAtLevel7 =
    R"({"ints":{"HasSelectedProfile":1,"PassedLevelCount":6,"HasPlayedBasicModeLevel2":1,"UsedHintCount":1,)"
    R"("HasSeenLength4":1,"HasShownRateUs":1},"floats":{},"strings":{}})";
const std::string kOpenLevel7 = "wait 1.5\ntap MainView/LevelMap/Viewport/Content/Level7\nwait 4\n";

struct Png {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  Srgb At(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
  }
};

std::optional<Png> ReadPng(const fs::path& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str())) return std::nullopt;
  image.format = PNG_FORMAT_RGBA;
  Png png{static_cast<int>(image.width), static_cast<int>(image.height), {}};
  png.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, png.rgba.data(), 0, nullptr)) return std::nullopt;
  return png;
}

class ColourAssistTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // ctest runs the cases side by side: a folder each.
    work_ = fs::path(QUORVEL_TEST_BINARY_DIR) / "colour_assist_test" /
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(work_);
    fs::create_directories(work_);
  }

  // A data folder that starts at level 7.
  fs::path Data(const std::string& name) {
    const fs::path d = work_ / name;
    fs::create_directories(d);
    WriteWhole(d / "prefs.json", kAtLevel7);
    return d;
  }

  // Runs script on data and returns the dump it ends with.
  Json Run(const fs::path& data, const std::string& script, std::vector<std::string> args = {}) {
    const fs::path file = work_ / "run.txt";
    const fs::path dump = work_ / "dump.json";
    fs::remove(dump);
    WriteWhole(file, script + "dump " + dump.string() + "\n");
    args.insert(args.end(), {"--script", file.string(), "--data-dir", data.string()});
    const int rc = GameProcess::Run(args, work_ / "err.txt");
    EXPECT_EQ(rc, 0) << ReadWhole(work_ / "err.txt");
    std::optional<Json> state = GameProcess::Dump(dump);
    return state ? *state : Json::object();
  }

  // The screenshot's colours at the centres of line's cells (-1: every cell), column by column.
  std::vector<Srgb> CellColours(const Json& state, const fs::path& shot, int line = kGreyLine) {
    std::vector<Srgb> out;
    const std::optional<Png> png = ReadPng(shot);
    if (!png) {
      ADD_FAILURE() << "no screenshot " << shot;
      return out;
    }
    const Json& board = state["game"]["board"];
    const int w = board["width"], h = board["height"];
    const double rx = board["rect"][0], ry = board["rect"][1], rw = board["rect"][2], rh = board["rect"][3];
    for (int x = 0; x < w; ++x) {
      for (int y = 0; y < h; ++y) {
        const int at = board["cells"][static_cast<size_t>(x)][static_cast<size_t>(y)];
        if (at < 0 || (line >= 0 && at != line)) continue;
        const int px = static_cast<int>(rx + (x + 0.5) * rw / w);
        const int py = static_cast<int>(ry + (h - 1 - y + 0.5) * rh / h);
        out.push_back(png->At(px, py));
      }
    }
    return out;
  }

  fs::path work_;
};

// The smallest difference between any two of colours, as viewer sees them.
double Smallest(const std::vector<Srgb>& colours, Vision viewer) {
  double smallest = 1e9;
  for (size_t i = 0; i < colours.size(); ++i) {
    for (size_t j = i + 1; j < colours.size(); ++j) {
      smallest = std::min(smallest, ColourMaths::DeltaE2000(VisionSimulation::SeenLab(viewer, colours[i]),
                                                            VisionSimulation::SeenLab(viewer, colours[j])));
    }
  }
  return smallest;
}

// The greys as the level file shades them.
std::vector<Srgb> GreysOfTheLevelFile() {
  const std::optional<LevelGeneratingRecord> record =
      LevelGeneratingRecord::Parse(ReadWhole(fs::path(QUORVEL_DEFAULT_RESOURCES) / "Levels" / "7.json"));
  std::vector<Srgb> out;
  if (!record) return out;
  const LevelGeneratingLine& l = record->lines[kGreyLine];
  for (int p = 0; p < l.lineLength; ++p) {
    const PackedColor c = PuzzleGenerator::getColorFromPos(l.color1, l.color2, l.lineLength, p);
    out.push_back({c.r, c.g, c.b});
  }
  return out;
}

TEST_F(ColourAssistTest, DeutanAssistKeepsLevel7sGreysApartForADeuteranope) {
  const fs::path shot = work_ / "deutan.png";
  const Json state =
      Run(Data("deutan"), kOpenLevel7 + "screenshot " + shot.string() + "\n", {"--colour-assist", "deutan"});
  ASSERT_EQ(state["game"]["currentLevel"], kLevel);
  const std::vector<Srgb> drawn = CellColours(state, shot);
  ASSERT_EQ(drawn.size(), 4u);
  const std::vector<Srgb> own = GreysOfTheLevelFile();
  ASSERT_EQ(own.size(), 4u);
  const double normal = Smallest(own, Vision::Normal);
  const double seen = Smallest(drawn, Vision::Deutan);
  EXPECT_GE(seen, 0.8 * normal) << "normal vision " << normal;
  // The same cells in the level's own colours: what the assist mends.
  std::cout << "greys for normal vision: " << normal
            << ", for a deuteranope without the assist: " << Smallest(own, Vision::Deutan) << ", with it: " << seen
            << "\n";
}

TEST_F(ColourAssistTest, TheMenusChoiceAppliesAtOnceAndSurvivesARestart) {
  const fs::path data = Data("menu");
  const std::string menu = "wait 1.5\ntap MainView/TopBar/MenuButton\nwait 0.5\n";
  const std::string row = "tap MainMenu/Frame/Card/Rows/ColourAssistRow\nwait 0.3\n";
  const std::string value = "MainMenu/Frame/Card/Rows/ColourAssistRow/Value/Text";
  auto textOf = [](const Json& state, const std::string& path) -> std::string {
    for (const Json& n : state["nodes"]) {
      if (n["path"] == path) return n.value("text", "");
    }
    return "(not shown)";
  };

  // Off, protan, deutan: two taps.
  const Json chosen = Run(data, menu + row + row);
  EXPECT_EQ(textOf(chosen, value), "Red-green (deutan)");
  EXPECT_EQ(chosen["prefs"]["ints"]["ColourAssist"], 2);

  // After a restart: level 7 is drawn as the deutan assist draws it, not in its own colours.
  const fs::path first = work_ / "first.png";
  const Json played = Run(data, kOpenLevel7 + "screenshot " + first.string() + "\n");
  EXPECT_EQ(played["prefs"]["ints"]["ColourAssist"], 2);
  const std::vector<Srgb> firstBoard = CellColours(played, first, -1);
  const fs::path deutan = work_ / "deutan.png", off = work_ / "off.png";
  const Json deutanRun =
      Run(Data("deutan"), kOpenLevel7 + "screenshot " + deutan.string() + "\n", {"--colour-assist", "deutan"});
  const Json offRun = Run(Data("off"), kOpenLevel7 + "screenshot " + off.string() + "\n", {"--colour-assist", "off"});
  ASSERT_FALSE(firstBoard.empty());
  EXPECT_EQ(firstBoard, CellColours(deutanRun, deutan, -1));
  EXPECT_NE(firstBoard, CellColours(offRun, off, -1));

  // Changed in the menu and a board opened in the same run: drawn in the new palette.
  const fs::path now = work_ / "now.png";
  const Json changed =
      Run(data, menu + row + "tap MainMenu/Frame/Card/CloseButton\nwait 0.3\n" +
                    "tap MainView/LevelMap/Viewport/Content/Level7\nwait 4\nscreenshot " + now.string() + "\n");
  EXPECT_EQ(changed["prefs"]["ints"]["ColourAssist"], 3);
  const std::vector<Srgb> tritanGreys = CellColours(changed, now);
  ASSERT_EQ(tritanGreys.size(), 4u);
  EXPECT_NE(CellColours(changed, now, -1), firstBoard);
  EXPECT_GE(Smallest(tritanGreys, Vision::Tritan), 0.8 * Smallest(GreysOfTheLevelFile(), Vision::Normal));
}

}  // namespace
}  // namespace quorvel
