/*
 * Paints levels into one RGB image in memory and saves it as a PNG. Write parses and replays each
 * level to get its board, then DrawPanel paints that board once for each viewer in kLayout. A
 * colour passes through two steps: the assist palette chooses what is drawn, then the vision
 * simulation turns that into what the viewer sees. A level that cannot be shown ends the work
 * before a file is written.
 */
#include "levelgen/ContactSheet.h"

#include <png.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "board/BoardColours.h"
#include "board/PuzzleGenerator.h"
#include "colour/AssistPalette.h"

namespace quorvel {
namespace {

// Cells repeat every 16 + 3 = 19 pixels, so a panel takes at most 12 columns (228 of 236) and 13
// rows (247 of 256).
constexpr int kCell = 16, kGap = 3, kPanelWidth = 236, kPanelHeight = 256, kBorder = 6;

struct Panel {
  Vision viewer;
  Vision assist;
};
// The order here is the left-to-right order of the panels in a row of the sheet.
constexpr Panel kLayout[ContactSheet::kPanels] = {{Vision::Normal, Vision::Normal}, {Vision::Protan, Vision::Normal},
                                                  {Vision::Protan, Vision::Protan}, {Vision::Deutan, Vision::Normal},
                                                  {Vision::Deutan, Vision::Deutan}, {Vision::Tritan, Vision::Normal},
                                                  {Vision::Tritan, Vision::Tritan}};

// Three bytes a pixel, rows from the top down without padding, which is the layout the PNG call at
// the end expects.
struct Canvas {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  void Fill(int x0, int y0, int w, int h, Srgb c) {
    // Clipping to the canvas keeps a rectangle that reaches over the edge from writing outside
    // rgb.
    for (int y = std::max(0, y0); y < std::min(height, y0 + h); ++y) {
      for (int x = std::max(0, x0); x < std::min(width, x0 + w); ++x) {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
        rgb[i] = c.r;
        rgb[i + 1] = c.g;
        rgb[i + 2] = c.b;
      }
    }
  }
};

// Alpha is zeroed so that it plays no part in matching a cell with its drawn colour. The line
// index takes the top eight bits, enough for 0 to 255.
uint32_t Key(int line, PackedColor c) {
  return (uint32_t(line) << 24) ^ PackedColor { c.r, c.g, c.b, 0 }.Packed();
}

void DrawPanel(Canvas& canvas, int left, int top, const Grid<PuzzleCell>& grid, int lineCount, const Panel& panel) {
  canvas.Fill(left, top, kPanelWidth, kPanelHeight, VisionSimulation::Simulate(panel.viewer, BoardColours::background));
  const BoardColours::Built built = BoardColours::FromGrid(grid, lineCount);
  const std::vector<std::vector<Srgb>> drawn = AssistPalette::Search(panel.assist, built.board);
  std::map<uint32_t, Srgb> colourOf;
  for (size_t line = 0; line < built.cells.size(); ++line) {
    for (size_t p = 0; p < built.cells[line].size(); ++p) {
      // drawn has the same line and cell order as built.cells. Cells of one line with equal
      // colours share an entry, and the last one written holds.
      colourOf[Key(static_cast<int>(line), built.cells[line][p].color)] = drawn[line][p];
    }
  }
  const int pitch = kCell + kGap;
  // Centres the board in its panel: ten columns take 190 pixels, which leaves (236 - 190) / 2 = 23
  // on the left.
  const int x0 = left + (kPanelWidth - grid.width() * pitch) / 2;
  const int y0 = top + (kPanelHeight - grid.height() * pitch) / 2;
  for (int x = 0; x < grid.width(); ++x) {
    for (int y = 0; y < grid.height(); ++y) {
      const PuzzleCell& c = grid.at(x, y);
      // A negative index marks a cell that belongs to no line; the background stays visible there.
      if (c.innerIndex < 0) continue;
      const Srgb colour = colourOf.count(Key(c.innerIndex, c.color)) ? colourOf[Key(c.innerIndex, c.color)]
                                                                     : BoardColours::ToSrgb(c.color);
      // Grid rows count from the bottom and image rows from the top, so in a grid of height 5 row
      // 0 is painted in image row 4.
      canvas.Fill(x0 + x * pitch, y0 + (grid.height() - 1 - y) * pitch, kCell, kCell,
                  VisionSimulation::Simulate(panel.viewer, colour));
    }
  }
}

}  // namespace

std::optional<std::string> ContactSheet::Write(const std::filesystem::path& levelsDir, const std::vector<int>& levels,
                                               const std::filesystem::path& png) {
  Canvas canvas;
  // A border follows each panel and one more comes first: 7 * (236 + 6) + 6 = 1700 pixels.
  canvas.width = kPanels * (kPanelWidth + kBorder) + kBorder;
  canvas.height = static_cast<int>(levels.size()) * (kPanelHeight + kBorder) + kBorder;
  canvas.rgb.assign(static_cast<size_t>(canvas.width) * static_cast<size_t>(canvas.height) * 3, 255);
  for (size_t row = 0; row < levels.size(); ++row) {
    std::ifstream in(levelsDir / (std::to_string(levels[row]) + ".json"), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::optional<LevelGeneratingRecord> record = LevelGeneratingRecord::Parse(text.str());
    if (!record) return "level " + std::to_string(levels[row]) + " cannot be read";
    const PuzzleGenerator::ReplayResult replay = PuzzleGenerator::Replay(*record);
    if (!replay.board) return "level " + std::to_string(levels[row]) + ": " + replay.error;
    // Fill clips at the canvas and not at the panel, so a larger board would paint over its
    // neighbours.
    if (replay.board->width() * (kCell + kGap) > kPanelWidth ||
        replay.board->height() * (kCell + kGap) > kPanelHeight) {
      return "level " + std::to_string(levels[row]) + " is too large for a panel";
    }
    for (int p = 0; p < kPanels; ++p) {
      DrawPanel(canvas, kBorder + p * (kPanelWidth + kBorder),
                kBorder + static_cast<int>(row) * (kPanelHeight + kBorder), *replay.board,
                static_cast<int>(record->lines.size()), kLayout[p]);
    }
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(canvas.width);
  image.height = static_cast<png_uint_32>(canvas.height);
  image.format = PNG_FORMAT_RGB;
  // A row stride of 0 tells libpng that the rows are packed without gaps.
  if (!png_image_write_to_file(&image, png.c_str(), 0, canvas.rgb.data(), 0, nullptr)) {
    return png.string() + " cannot be written";
  }
  return std::nullopt;
}

}  // namespace quorvel
