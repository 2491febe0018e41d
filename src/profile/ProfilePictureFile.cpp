/*
 * Turns the JSON text of a picture into a ProfilePictureArt and decides whether it may be shown.
 * Load drives the rest: it picks the colour row, has Parse build the shapes one by one, then has
 * Check compare the result with that row, and the first error message found ends the attempt and
 * goes into the log line. Parsing looks at each shape alone, while Check needs the whole picture,
 * because region numbers and the box only make sense across all shapes. No state is kept between
 * calls.
 */
#include "profile/ProfilePictureFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <set>

#include "data/GlobalValue.h"
#include "platform/base/Log.h"
#include "platform/base/Resources.h"

namespace quorvel {
namespace {

// The position of a letter is its region class: S is 0, M is 1, L is 2. ParsePaint reads the class
// from this order and the messages index it back, so it must match PictureShape::regionClass and
// the rows array in Check.
const char* kClassLetters = "SML";

bool ReadNumber(const Json& j, float& out) {
  if (!j.is_number()) return false;
  const double v = j.get<double>();
  // The limit is tested on the double, before narrowing, so the cast to float cannot overflow. On
  // failure out keeps its old value.
  if (!std::isfinite(v) || std::fabs(v) > 1e6) return false;
  out = static_cast<float>(v);
  return true;
}

bool ReadPair(const Json& j, const char* key, Vec2& out) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_array() || it->size() != 2) return false;
  // When only the second number is bad, out.x has already been overwritten, so callers must drop
  // the target after a false.
  return ReadNumber((*it)[0], out.x) && ReadNumber((*it)[1], out.y);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Twice the signed area of triangle a, b, c: the sign tells on which side of the line a-b the
// point c lies, and zero means the three are in line. For (0,0), (2,0), (0,3) it gives 2 * 3 = 6.
// Computed in double to limit rounding.
double Cross(Vec2 a, Vec2 b, Vec2 c) {
  return (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
         (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x);
}

// Only a bounding box test, so it answers correctly only for a p already known to be in line with
// a and b, which SegmentsMeet establishes first.
bool OnSegment(Vec2 a, Vec2 b, Vec2 p) {
  return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
         p.y <= std::max(a.y, b.y);
}

// Values within 1e-9 of zero count as in line.
int Sign(double v) { return v > 1e-9 ? 1 : (v < -1e-9 ? -1 : 0); }

bool SegmentsMeet(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  const int d1 = Sign(Cross(c, d, a)), d2 = Sign(Cross(c, d, b));
  const int d3 = Sign(Cross(a, b, c)), d4 = Sign(Cross(a, b, d));
  // A proper crossing: each segment's ends lie strictly on opposite sides of the other. The second
  // return covers touching and overlapping, where some end lies in line with the other segment and
  // within its extent.
  if (d1 * d2 < 0 && d3 * d4 < 0) return true;
  return (d1 == 0 && OnSegment(c, d, a)) || (d2 == 0 && OnSegment(c, d, b)) ||
         (d3 == 0 && OnSegment(a, b, c)) || (d4 == 0 && OnSegment(a, b, d));
}

std::string Describe(const PictureShape& s, size_t i) {
  std::string paint = s.paintable() ? std::string(1, kClassLetters[s.regionClass]) + std::to_string(s.regionIndex)
                                    : std::string("fixed");
  return "shape " + std::to_string(i) + " (" + paint + ")";
}

}  // namespace

std::optional<Color> ProfilePictureFile::ParseHexColor(const std::string& text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  // Alpha starts at 255, so the seven-character form is opaque.
  int bytes[4] = {0, 0, 0, 255};
  // k steps over the digit pairs after the '#'. "#FF8000" runs k = 0, 2, 4 and fills 255, 128, 0;
  // nine characters add k = 6, which overwrites the alpha.
  for (size_t k = 0; k + 1 < text.size(); k += 2) {
    const int hi = HexDigit(text[k + 1]), lo = HexDigit(text[k + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    bytes[k / 2] = hi * 16 + lo;
  }
  return Color::Bytes(static_cast<uint8_t>(bytes[0]), static_cast<uint8_t>(bytes[1]),
                      static_cast<uint8_t>(bytes[2]), static_cast<uint8_t>(bytes[3]));
}

std::optional<std::string> ProfilePictureFile::ParsePaint(const Json& j, PictureShape& out) {
  const bool hasRegion = j.contains("region"), hasColor = j.contains("color");
  // Equal flags mean both keys or neither. Past this point exactly one exists, so the const
  // lookups below find their key.
  if (hasRegion == hasColor) return "needs exactly one of region and color";
  if (hasColor) {
    const std::optional<Color> c = j["color"].is_string() ? ParseHexColor(j["color"].get<std::string>()) : std::nullopt;
    if (!c) return "bad color";
    // regionClass stays at its default of -1, which is what marks the shape as not paintable.
    out.color = *c;
    return std::nullopt;
  }
  const Json& r = j["region"];
  const std::string text = r.is_string() ? r.get<std::string>() : "";
  const char* letter = text.empty() ? nullptr : std::strchr(kClassLetters, text[0]);
  // At most three digits are let through, so stoi below cannot overflow. "M12" becomes class 1,
  // index 12.
  if (!letter || text.size() < 2 || text.size() > 4 ||
      !std::all_of(text.begin() + 1, text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return "bad region '" + text + "'";
  }
  out.regionClass = static_cast<int>(letter - kClassLetters);
  out.regionIndex = std::stoi(text.substr(1));
  return std::nullopt;
}

std::optional<std::string> ProfilePictureFile::ParseShape(const Json& j, PictureShape& out) {
  if (!j.is_object() || !j.contains("shape") || !j["shape"].is_string()) return "not a shape";
  const std::string kind = j["shape"].get<std::string>();
  bool ok = true;
  if (kind == "ellipse" || kind == "ring") {
    out.kind = kind == "ellipse" ? PictureShapeKind::Ellipse : PictureShapeKind::Ring;
    ok = ReadPair(j, "center", out.center) && ReadPair(j, "radius", out.radius) && out.radius.x > 0 &&
         out.radius.y > 0;
    // A band thicker than the smaller radius would reach past the centre, so it is refused; equal
    // is allowed.
    if (ok && out.kind == PictureShapeKind::Ring)
      ok = j.contains("thickness") && ReadNumber(j["thickness"], out.thickness) && out.thickness > 0 &&
           out.thickness <= std::min(out.radius.x, out.radius.y);
  } else if (kind == "rect") {
    out.kind = PictureShapeKind::Rect;
    const Json* r = j.contains("rect") ? &j["rect"] : nullptr;
    ok = r && r->is_array() && r->size() == 4 && ReadNumber((*r)[0], out.rect.x) && ReadNumber((*r)[1], out.rect.y) &&
         ReadNumber((*r)[2], out.rect.w) && ReadNumber((*r)[3], out.rect.h) && out.rect.w > 0 && out.rect.h > 0;
    // The corner is optional and stays 0 when absent, but one that is present must be valid.
    if (ok && j.contains("corner")) ok = ReadNumber(j["corner"], out.corner) && out.corner >= 0;
  } else if (kind == "polygon") {
    out.kind = PictureShapeKind::Polygon;
    const Json* pts = j.contains("points") ? &j["points"] : nullptr;
    // The upper bound also limits the work of IsSimplePolygon, which compares edges pairwise.
    ok = pts && pts->is_array() && pts->size() >= 3 && pts->size() <= 1000;
    for (size_t i = 0; ok && i < pts->size(); ++i) {
      const Json& p = (*pts)[i];
      Vec2 v;
      ok = p.is_array() && p.size() == 2 && ReadNumber(p[0], v.x) && ReadNumber(p[1], v.y);
      // The point is added even when it was bad; the loop then stops and the error return makes
      // Parse discard the shape.
      out.points.push_back(v);
    }
  } else {
    return "unknown shape '" + kind + "'";
  }
  if (!ok) return "bad " + kind + " geometry";
  return ParsePaint(j, out);
}

std::variant<ProfilePictureArt, std::string> ProfilePictureFile::Parse(const std::string& text) {
  // Exceptions thrown while reading the JSON become an ordinary error text, so Load can fall back
  // instead of failing.
  try {
    std::optional<Json> j = ParseJson(text);
    if (!j || !j->is_object()) return "not a JSON object";
    ProfilePictureArt art;
    if (j->contains("name") && (*j)["name"].is_string()) art.name = (*j)["name"].get<std::string>();
    if (!ReadPair(*j, "size", art.size) || art.size.x <= 0 || art.size.y <= 0) return "bad size";
    const auto shapes = j->find("shapes");
    if (shapes == j->end() || !shapes->is_array() || shapes->empty()) return "no shapes";
    for (size_t i = 0; i < shapes->size(); ++i) {
      PictureShape s;
      if (const std::optional<std::string> error = ParseShape((*shapes)[i], s)) {
        return "shape " + std::to_string(i) + ": " + *error;
      }
      art.shapes.push_back(std::move(s));
    }
    return art;
  } catch (const std::exception& e) {
    return std::string("unreadable: ") + e.what();
  }
}

bool ProfilePictureFile::IsSimplePolygon(const std::vector<Vec2>& p) {
  const size_t n = p.size();
  if (n < 3) return false;
  // The cross products from the origin sum to twice the polygon's signed area. Near zero means the
  // points enclose nothing, for example when all are in line.
  double area = 0;
  for (size_t i = 0; i < n; ++i) area += Cross({0, 0}, p[i], p[(i + 1) % n]);
  if (std::fabs(area) < 1e-6) return false;
  for (size_t i = 0; i < n; ++i) {
    const Vec2 a = p[i], b = p[(i + 1) % n];
    if (a == b) return false;
    for (size_t k = i + 1; k < n; ++k) {
      const Vec2 c = p[k], d = p[(k + 1) % n];
      // The last edge ends at the first point, so edges 0 and n - 1 are neighbours too, sharing a
      // rather than b.
      const bool next = k == i + 1, wraps = i == 0 && k == n - 1;
      if (next || wraps) {
        // Neighbours share one corner; they must not fold back over each other.
        const Vec2 shared = next ? b : a, farA = next ? a : b, farB = next ? d : c;
        // In line with a positive dot product means both edges leave the shared corner in the same
        // direction. For (0,0), (4,0), (2,0) the corner is (4,0) and the product is -4 * -2 = 8,
        // so it is refused; a straight continuation gives a negative product and passes.
        if (Sign(Cross(shared, farA, farB)) == 0 &&
            ((farA.x - shared.x) * (farB.x - shared.x) + (farA.y - shared.y) * (farB.y - shared.y)) > 0)
          return false;
        continue;
      }
      if (SegmentsMeet(a, b, c, d)) return false;
    }
  }
  return true;
}

std::optional<std::string> ProfilePictureFile::Check(const ProfilePictureArt& art, const ProfilePictureColorSetting& row) {
  // Indexed by region class, in the order of kClassLetters.
  const std::vector<int>* rows[3] = {&row.colorSetting_S, &row.colorSetting_M, &row.colorSetting_L};
  std::set<int> used[3];
  // Slack for float rounding, so a shape that ends exactly on the border is not refused.
  const float eps = 1e-3f;
  for (size_t i = 0; i < art.shapes.size(); ++i) {
    const PictureShape& s = art.shapes[i];
    const Rect b = s.Bounds();
    if (b.x < -eps || b.y < -eps || b.x + b.w > art.size.x + eps || b.y + b.h > art.size.y + eps)
      return Describe(s, i) + " lies outside the picture's box";
    if (s.kind == PictureShapeKind::Polygon && !IsSimplePolygon(s.points))
      return Describe(s, i) + " is not a simple polygon";
    if (s.paintable()) used[s.regionClass].insert(s.regionIndex);
  }
  for (int c = 0; c < 3; ++c) {
    // Both loops together demand that the regions used are exactly 0 to n - 1. With two S colours,
    // S0 and S2 fail on S2 being beyond the row, and S0 alone fails on S1 missing. Several shapes
    // may share a region, since the set keeps one entry.
    const int n = static_cast<int>(rows[c]->size());
    for (int k : used[c])
      if (k >= n)
        return std::string("region ") + kClassLetters[c] + std::to_string(k) + " is beyond the " +
               std::to_string(n) + " " + kClassLetters[c] + " colours of the row";
    for (int k = 0; k < n; ++k)
      if (!used[c].count(k)) return std::string("region ") + kClassLetters[c] + std::to_string(k) + " is missing";
  }
  return std::nullopt;
}

ProfilePictureArt ProfilePictureFile::Load(int pIndex) {
  const auto& rows = GlobalValue::profilePictureDefaultColorSetting();
  // An index outside the table gets an empty row, with which a picture passes only if it has no
  // paintable region.
  const ProfilePictureColorSetting row =
      pIndex >= 0 && pIndex < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(pIndex)] : ProfilePictureColorSetting{};
  const std::string name = "pictures/" + std::to_string(pIndex);
  // Stays as the reason when LoadText returns nothing; otherwise the message from Parse or Check
  // replaces it.
  std::string error = "file missing";
  if (const std::optional<std::string> text = Resources::LoadText(name)) {
    std::variant<ProfilePictureArt, std::string> art = Parse(*text);
    if (std::string* why = std::get_if<std::string>(&art)) {
      error = std::move(*why);
    } else if (std::optional<std::string> problem = Check(std::get<ProfilePictureArt>(art), row)) {
      error = std::move(*problem);
    } else {
      return std::get<ProfilePictureArt>(std::move(art));
    }
  }
  Log("[ProfileManager][LoadProfilePicture] Picture " + std::to_string(pIndex) + " refused (" + error +
      "); showing the plain picture");
  return Fallback(row);
}

ProfilePictureArt ProfilePictureFile::Fallback(const ProfilePictureColorSetting& row) {
  ProfilePictureArt art;
  // The size is left at the struct's default of 100 by 100, and all coordinates below are in that
  // box. Shapes are drawn in the order added, so the card must come first and the dots after the
  // shoulders.
  art.name = "Fallback";
  auto add = [&art](PictureShape s) { art.shapes.push_back(std::move(s)); };
  auto fixed = [](PictureShape s, uint32_t hex, float alpha) {
    s.color = Color::RGB(hex, alpha);
    return s;
  };
  auto region = [](PictureShape s, int cls, int index) {
    s.regionClass = cls;
    s.regionIndex = index;
    return s;
  };
  PictureShape card;
  card.kind = PictureShapeKind::Rect;
  // L regions: horizontal bands of the card (one band fills it).
  const int nL = static_cast<int>(row.colorSetting_L.size());
  // Without L colours the card is still needed as a background, so it gets a fixed grey.
  if (nL == 0) add(fixed([&] { card.rect = {0, 0, 100, 100}; card.corner = 18; return card; }(), 0xC9C6C0, 1));
  for (int k = 0; k < nL; ++k) {
    // With four colours band 1 starts at 25 and is 25 high. Corners are rounded only for a single
    // band, since rounding each would leave notches between them.
    card.rect = {0, 100.0f * k / nL, 100, 100.0f / nL};
    card.corner = nL == 1 ? 18 : 0;
    add(region(card, 2, k));
  }
  // M regions: the shoulders, split into vertical slices.
  const int nM = static_cast<int>(row.colorSetting_M.size());
  PictureShape body;
  body.kind = PictureShapeKind::Rect;
  body.corner = nM <= 1 ? 14 : 4;
  if (nM == 0) {
    body.rect = {20, 64, 60, 36};
    add(fixed(body, 0x5D5F84, 1));
  }
  for (int k = 0; k < nM; ++k) {
    // The shoulders span x 20 to 80; three colours give slices 20 wide at 20, 40 and 60.
    body.rect = {20 + 60.0f * k / nM, 64, 60.0f / nM, 36};
    add(region(body, 1, k));
  }
  PictureShape head;
  head.kind = PictureShapeKind::Ellipse;
  head.center = {50, 42};
  head.radius = {19, 19};
  add(fixed(head, 0xFFFFFF, 0.9f));
  PictureShape outline = head;
  outline.kind = PictureShapeKind::Ring;
  outline.thickness = 1.5f;
  add(fixed(outline, 0x2B2B2B, 0.7f));
  // S regions: small dots across the chest.
  const int nS = static_cast<int>(row.colorSetting_S.size());
  for (int k = 0; k < nS; ++k) {
    PictureShape dot;
    dot.kind = PictureShapeKind::Ellipse;
    // Dots sit 14 apart, centred on x = 50: three land at 36, 50 and 64, two at 43 and 57.
    dot.center = {50 + (static_cast<float>(k) - (nS - 1) * 0.5f) * 14, 80};
    dot.radius = {4.5f, 4.5f};
    add(region(dot, 0, k));
    // A rim, so a dot painted like the shoulders still shows.
    PictureShape rim = dot;
    rim.kind = PictureShapeKind::Ring;
    rim.radius = {5.5f, 5.5f};
    // The band runs from 4.3 to 5.5, slightly over the dot's edge at 4.5, so no gap shows between
    // them.
    rim.thickness = 1.2f;
    add(fixed(rim, 0x2B2B2B, 0.7f));
  }
  return art;
}

}  // namespace quorvel
