/*
 * Mends line colours that break the colour rules, and writes mended colours back into a layout's
 * JSON text. Recolour hands the record to a Recolourer, whose Run scores each line with
 * LinePenalty and lets TryLine change one line a round, worst first, until nothing falls short or
 * no single change helps. Only end colours change, so the contacts found at the start stay valid
 * throughout. ReplaceColours is a separate text pass that swaps the colour objects in order and
 * copies the rest unchanged.
 */
#include "levelgen/LevelRecolour.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "board/ColorPoolSequence.h"
#include "board/ColorText.h"
#include "colour/AssistPalette.h"
#include "levelgen/ColourRules.h"
#include "levelgen/LevelColours.h"

namespace quorvel {
namespace {

// The rules judge the level's own colours under normal vision; the assist finds its
// palette for each deficiency when the board is built.
constexpr int kViews = 1;
// Normal has to stay at index 0: NormalSmallest, the pool filter and the level's own floors all
// read that view.
constexpr Vision kViewers[kViews] = {Vision::Normal};
// Aim a little above each floor, so a rounding in the proof never lands under it.
constexpr double kMargin = 1.04;
// Taken for each end, so TryLine adds at most 12 x 12 = 144 pairs that change both.
constexpr int kNearest = 12;
// A round changes at most one line, so this also bounds the number of changes.
constexpr int kMaxRounds = 400;

using Seen = std::array<Lab, kViews>;
using LineSeen = std::vector<Seen>;

// Each channel has its own byte, so different colours never share a key: (1, 2, 3) gives 1 + 512 +
// 196608 = 197121.
uint32_t Key(Srgb c) { return uint32_t{c.r} | (uint32_t{c.g} << 8) | (uint32_t{c.b} << 16); }

// Remembers how each colour is seen, because TryLine meets the same colours again and again across
// candidates and rounds.
class SeenCache {
 public:
  const Seen& Of(Srgb c) {
    auto [it, added] = cache_.try_emplace(Key(c));
    if (added) {
      for (int v = 0; v < kViews; ++v) it->second[size_t(v)] = VisionSimulation::SeenLab(kViewers[v], c);
    }
    // The reference outlives later insertions, since an unordered_map does not move its elements
    // when it grows.
    return it->second;
  }

 private:
  std::unordered_map<uint32_t, Seen> cache_;
};

IntColor ToIntColor(Srgb c, int32_t alpha) { return IntColor{c.r, c.g, c.b, alpha}; }
// Channels must already be 0..255, as the cast to a byte would turn 256 into 0.
Srgb ToSrgb(const IntColor& c) { return Srgb{uint8_t(c.r), uint8_t(c.g), uint8_t(c.b)}; }

// Holds the record being mended next to the original. seen_ mirrors the colours in record_, so
// whatever changes a line there must refresh its entry as well.
class Recolourer {
 public:
  Recolourer(const LevelGeneratingRecord& record, int level)
      : colours_(record), record_(record), original_(record) {
    stepFloor_ = ColourRules::StepFloor(level) * kMargin;
    contactFloor_ = ColourRules::ContactFloor(level) * kMargin;
    backgroundFloor_ = ColourRules::minBackground * kMargin;
    for (int v = 0; v < kViews; ++v)
      background_[size_t(v)] = VisionSimulation::SeenLab(kViewers[v], LevelColours::background);
    for (int i = 0; i < static_cast<int>(record.lines.size()); ++i)
      seen_.push_back(SeeLine(CellsOf(i, record.lines[size_t(i)].color1, record.lines[size_t(i)].color2)));
    // Needs background_ and backgroundFloor_ set above. The filter covers end colours only; shades
    // between two accepted ends can still come too near the background, which is why LinePenalty
    // checks every cell.
    for (std::string_view text : ColorPoolSequence::colorStrPool) {
      const PackedColor p = ColorText::GetColor32FromString(std::string(text));
      const Srgb c{p.r, p.g, p.b};
      if (ColourMaths::DeltaE2000(ColourMaths::ToLab(c), background_[0]) >= backgroundFloor_) pool_.push_back(c);
    }
  }

  LevelRecolour::Result Run() {
    std::vector<bool> changed(record_.lines.size(), false);
    for (int round = 0; round < kMaxRounds; ++round) {
      const double n = NormalSmallest();
      std::vector<std::pair<double, int>> worst;
      for (int i = 0; i < static_cast<int>(seen_.size()); ++i) {
        const double p = LinePenalty(i, seen_[size_t(i)], n);
        if (p > 0) worst.emplace_back(p, i);
      }
      if (worst.empty()) break;
      std::stable_sort(worst.begin(), worst.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
      bool improved = false;
      // Stops at the first line that can be improved and scores afresh, because the change also
      // moves the penalties of the lines it touches.
      for (const auto& [penalty, line] : worst) {
        if (TryLine(line, penalty, n)) {
          changed[size_t(line)] = true;
          improved = true;
          break;
        }
      }
      // No single line can be bettered, so the record is returned with whatever shortfalls remain.
      if (!improved) break;
    }
    // Counts lines, not changes: one mended in three rounds counts once.
    LevelRecolour::Result result{record_, static_cast<int>(std::count(changed.begin(), changed.end(), true))};
    return result;
  }

 private:
  std::vector<Srgb> CellsOf(int line, const IntColor& c1, const IntColor& c2) const {
    return LevelColours::Gradient(c1, c2, record_.lines[size_t(line)].lineLength);
  }

  LineSeen SeeLine(const std::vector<Srgb>& cells) {
    LineSeen s;
    for (Srgb c : cells) s.push_back(cache_.Of(c));
    return s;
  }

  double NormalSmallest() const {
    double n = Distinctions::none;
    for (const LineSeen& line : seen_) {
      for (size_t p = 0; p < line.size(); ++p) {
        n = std::min(n, ColourMaths::DeltaE2000(line[p][0], background_[0]));
        if (p + 1 < line.size()) n = std::min(n, ColourMaths::DeltaE2000(line[p][0], line[p + 1][0]));
      }
    }
    for (const CellContact& c : colours_.contacts()) {
      n = std::min(n, ColourMaths::DeltaE2000(seen_[size_t(c.lineA)][size_t(c.posA)][0],
                                              seen_[size_t(c.lineB)][size_t(c.posB)][0]));
    }
    return n;
  }

  // How far line (seen as s) falls short of every rule it takes part in.
  double LinePenalty(int line, const LineSeen& s, double normalSmallest) const {
    const double assistFloor = ColourRules::assistShare * normalSmallest * kMargin;
    double penalty = 0;
    // With a floor of 10, a distance of 7 adds 3 and a distance of 10 or more adds nothing.
    auto shortBy = [&](double floor, double d) { return d < floor ? floor - d : 0.0; };
    for (int v = 0; v < kViews; ++v) {
      const double stepFloor = v == 0 ? stepFloor_ : assistFloor;
      const double backFloor = v == 0 ? backgroundFloor_ : assistFloor;
      for (size_t p = 0; p < s.size(); ++p) {
        penalty += shortBy(backFloor, ColourMaths::DeltaE2000(s[p][size_t(v)], background_[size_t(v)]));
        if (p + 1 < s.size())
          penalty += shortBy(stepFloor, ColourMaths::DeltaE2000(s[p][size_t(v)], s[p + 1][size_t(v)]));
        // Order is a yes or no matter with no distance to fall short by, so each misplaced middle
        // cell costs a flat 10.
        if (p + 2 < s.size() && !AssistPalette::Between(s[p][size_t(v)], s[p + 1][size_t(v)], s[p + 2][size_t(v)]))
          penalty += 10;
      }
      const double contactFloor = v == 0 ? contactFloor_ : assistFloor;
      for (int index : colours_.ContactsOf(line)) {
        const CellContact& c = colours_.contacts()[size_t(index)];
        // The judged line is read from s and its neighbour from seen_, so a candidate can be
        // scored before it is stored. A short contact counts for both lines, so either may be the
        // one to mend it.
        const Lab& a = (c.lineA == line ? s : seen_[size_t(c.lineA)])[size_t(c.posA)][size_t(v)];
        const Lab& b = (c.lineB == line ? s : seen_[size_t(c.lineB)])[size_t(c.posB)][size_t(v)];
        penalty += shortBy(contactFloor, ColourMaths::DeltaE2000(a, b));
      }
    }
    return penalty;
  }

  // Ranks the pool by distance from c, which itself comes first at distance 0 if it is in the
  // pool. A pool smaller than kNearest is returned whole.
  std::vector<Srgb> Nearest(Srgb c) const {
    std::vector<std::pair<double, Srgb>> ranked;
    const Lab lab = ColourMaths::ToLab(c);
    for (Srgb p : pool_) ranked.emplace_back(ColourMaths::DeltaE2000(lab, ColourMaths::ToLab(p)), p);
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Srgb> out;
    for (size_t i = 0; i < ranked.size() && static_cast<int>(i) < kNearest; ++i) out.push_back(ranked[i].second);
    return out;
  }

  // Gives line the end colours that cut its penalty the most, nearest to its old ones
  // among equals; false when none cuts it.
  bool TryLine(int line, double penalty, double normalSmallest) {
    LevelGeneratingLine& l = record_.lines[size_t(line)];
    const LevelGeneratingLine& old = original_.lines[size_t(line)];
    const Srgb c1 = ToSrgb(l.color1), c2 = ToSrgb(l.color2);
    // Change is measured from the original ends, not the current ones, so repeated mending does
    // not drift further than it must.
    const Lab o1 = ColourMaths::ToLab(ToSrgb(old.color1)), o2 = ColourMaths::ToLab(ToSrgb(old.color2));
    // Swapping the ends needs no new colour, yet alters which shade meets each neighbouring line.
    // Then come pairs with one end replaced by any pool colour, and last both ends by near ones. A
    // pool of 100 gives at most 1 + 200 + 144 = 345 candidates.
    std::vector<std::pair<Srgb, Srgb>> candidates = {{c2, c1}};
    for (Srgb p : pool_) {
      candidates.emplace_back(p, c2);
      candidates.emplace_back(c1, p);
    }
    for (Srgb p : Nearest(c1)) {
      for (Srgb q : Nearest(c2)) candidates.emplace_back(p, q);
    }
    // Starting just under the present penalty rejects gains as small as rounding error, which
    // could otherwise keep Run busy with pointless rounds.
    double bestPenalty = penalty - 1e-6, bestChange = 0;
    std::optional<std::pair<Srgb, Srgb>> best;
    for (const auto& [a, b] : candidates) {
      // Equal ends would shade the whole line in one colour, leaving no step between its cells.
      if (a == b) continue;
      const LineSeen s = SeeLine(CellsOf(line, ToIntColor(a, 255), ToIntColor(b, 255)));
      const double p = LinePenalty(line, s, normalSmallest);
      const double change =
          ColourMaths::DeltaE2000(o1, ColourMaths::ToLab(a)) + ColourMaths::DeltaE2000(o2, ColourMaths::ToLab(b));
      // A clearly lower penalty wins outright; within 1e-9 it counts as a tie, and the pair closer
      // to the original colours wins.
      if (p < bestPenalty - 1e-9 || (best && std::abs(p - bestPenalty) <= 1e-9 && change < bestChange)) {
        bestPenalty = p;
        bestChange = change;
        best = std::make_pair(a, b);
      }
    }
    if (!best) return false;
    // Candidates are tried with alpha 255, but the line keeps its own alpha.
    l.color1 = ToIntColor(best->first, l.color1.a);
    l.color2 = ToIntColor(best->second, l.color2.a);
    // Without this the next round would judge the line by its old colours.
    seen_[size_t(line)] = SeeLine(CellsOf(line, l.color1, l.color2));
    return true;
  }

  LevelColours colours_;
  LevelGeneratingRecord record_;
  const LevelGeneratingRecord original_;
  double stepFloor_ = 0, contactFloor_ = 0, backgroundFloor_ = 0;
  std::array<Lab, kViews> background_{};
  std::vector<LineSeen> seen_;
  std::vector<Srgb> pool_;
  SeenCache cache_;
};

// The end of the JSON object that starts at open ('{'); npos when it does not close.
size_t ObjectEnd(const std::string& text, size_t open) {
  // Depth is 1 after the opening brace and 2 inside a nested object; only the brace that brings it
  // back to 0 ends the search.
  int depth = 0;
  for (size_t i = open; i < text.size(); ++i) {
    if (text[i] == '{') ++depth;
    if (text[i] == '}' && --depth == 0) return i;
  }
  return std::string::npos;
}

std::string ColourObject(const IntColor& c) {
  return "{\"r\":" + std::to_string(c.r) + ",\"g\":" + std::to_string(c.g) + ",\"b\":" + std::to_string(c.b) +
         ",\"a\":" + std::to_string(c.a) + "}";
}

}  // namespace

LevelRecolour::Result LevelRecolour::Recolour(const LevelGeneratingRecord& record, int level) {
  return Recolourer(record, level).Run();
}

// Expects the lines in the record's order, color1 before color2, with each brace directly after
// the colon. Anything else gives nullopt, and since the result is built in out, the caller's text
// is untouched.
std::optional<std::string> LevelRecolour::ReplaceColours(const std::string& text, const LevelGeneratingRecord& record) {
  std::string out;
  size_t from = 0;
  for (const LevelGeneratingLine& line : record.lines) {
    for (const auto& [key, colour] : {std::pair<const char*, const IntColor*>{"\"color1\":", &line.color1},
                                      std::pair<const char*, const IntColor*>{"\"color2\":", &line.color2}}) {
      const size_t at = text.find(key, from);
      if (at == std::string::npos) return std::nullopt;
      const size_t open = at + std::char_traits<char>::length(key);
      if (open >= text.size() || text[open] != '{') return std::nullopt;
      const size_t close = ObjectEnd(text, open);
      if (close == std::string::npos) return std::nullopt;
      // Copies everything up to the old brace, key included; from then skips past the old object,
      // so the next search cannot find it again.
      out.append(text, from, open - from);
      out += ColourObject(*colour);
      from = close + 1;
    }
  }
  // A colour key left over means the text holds more lines than the record, so it is refused
  // rather than returned partly replaced.
  if (text.find("\"color1\":", from) != std::string::npos || text.find("\"color2\":", from) != std::string::npos) {
    return std::nullopt;
  }
  out.append(text, from, std::string::npos);
  return out;
}

}  // namespace quorvel
