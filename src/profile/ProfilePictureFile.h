#pragma once
// Reads the picture files (resources/pictures/<p>.json) strictly: a file that does
// not parse, draws outside its box, has a self-crossing polygon, or whose regions
// do not match the picture's default colour row is refused, and the picture is
// drawn as the plain fallback instead, so painting still works.
#include <optional>
#include <string>
#include <variant>

#include "data/ProfilePictureColorSetting.h"
#include "platform/base/Json.h"
#include "profile/ProfilePictureArt.h"

namespace quorvel {

class ProfilePictureFile {
 public:
  // The picture, or why the text is none.
  static std::variant<ProfilePictureArt, std::string> Parse(const std::string& text);
  // The first way the picture does not fit its colour row and its box; nullopt when it fits.
  static std::optional<std::string> Check(const ProfilePictureArt& art, const ProfilePictureColorSetting& row);
  // Picture pIndex checked against its default row; the fallback (with one log
  // line) when the file is missing or refused.
  static ProfilePictureArt Load(int pIndex);
  // A plain head-and-shoulders card with exactly the regions of the row.
  static ProfilePictureArt Fallback(const ProfilePictureColorSetting& row);
  // True when no two edges of the closed polygon cross or touch, except neighbours at their shared corner.
  static bool IsSimplePolygon(const std::vector<Vec2>& points);
  // "#RRGGBB" or "#RRGGBBAA".
  static std::optional<Color> ParseHexColor(const std::string& text);

 private:
  // Fill out from j; why not, or nullopt.
  static std::optional<std::string> ParseShape(const Json& j, PictureShape& out);
  static std::optional<std::string> ParsePaint(const Json& j, PictureShape& out);
};

}  // namespace quorvel
