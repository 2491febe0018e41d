// The picture files: every shipped picture against its default colour row, and the
// loader's refusals (each with its reason and the plain fallback in its place).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <variant>

#include "data/GlobalValue.h"
#include "platform/base/Log.h"
#include "platform/base/Resources.h"
#include "profile/ProfilePicture.h"
#include "profile/ProfilePictureFile.h"

namespace quorvel {
namespace {

const ProfilePictureColorSetting& Row(int p) {
  return GlobalValue::profilePictureDefaultColorSetting()[static_cast<size_t>(p)];
}

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string and
// no error, so the caller checks that it exists first.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ShippedPictures, EveryFileMatchesItsDefaultRow) {
  const std::filesystem::path dir = std::filesystem::path(QUORVEL_DEFAULT_RESOURCES) / "pictures";
  for (int p = 0; p < GlobalValue::profileCount; ++p) {
    SCOPED_TRACE("picture " + std::to_string(p));
    const std::filesystem::path file = dir / (std::to_string(p) + ".json");
    ASSERT_TRUE(std::filesystem::exists(file));
    // Parsing yields either the art or the reason for refusing it. Parse sees only the text;
    // whether the regions suit the row is left to Check, which is given both.
    const std::variant<ProfilePictureArt, std::string> parsed = ProfilePictureFile::Parse(ReadFile(file));
    const ProfilePictureArt* art = std::get_if<ProfilePictureArt>(&parsed);
    // The message is built only when the assertion fails. Then the variant does hold the string;
    // on success std::get would throw.
    ASSERT_TRUE(art) << std::get<std::string>(parsed);
    EXPECT_EQ(ProfilePictureFile::Check(*art, Row(p)), std::nullopt);
    EXPECT_FALSE(art->name.empty());
    // The counts the colouring panel's buttons rely on, and each region drawn at least once.
    const std::vector<int>* rows[3] = {&Row(p).colorSetting_S, &Row(p).colorSetting_M, &Row(p).colorSetting_L};
    for (int c = 0; c < 3; ++c) {
      // A set counts a region once however many shapes share it: two shapes on S1 and one on S0
      // give 2. Comparing that with the row's size shows that no region goes undrawn.
      std::set<int> used;
      for (const PictureShape& s : art->shapes)
        if (s.regionClass == c) used.insert(s.regionIndex);
      EXPECT_EQ(static_cast<int>(used.size()), static_cast<int>(rows[c]->size())) << "class " << "SML"[c];
      EXPECT_EQ(art->RegionCount(c), static_cast<int>(rows[c]->size())) << "class " << "SML"[c];
    }
    for (const PictureShape& s : art->shapes) {
      const Rect b = s.Bounds();
      // Bounds touching the edge are allowed: in a box 100 wide, x + w may be exactly 100.
      EXPECT_TRUE(b.x >= 0 && b.y >= 0 && b.x + b.w <= art->size.x && b.y + b.h <= art->size.y);
      if (s.kind == PictureShapeKind::Polygon) {
        EXPECT_TRUE(ProfilePictureFile::IsSimplePolygon(s.points));
      }
    }
  }
  // No stray files beyond the 50 pictures.
  int files = 0;
  // The comparison adds 1 for a .json file and 0 for anything else. Since each numbered file was
  // found above, an equal count leaves no room for an extra one.
  for (const auto& entry : std::filesystem::directory_iterator(dir)) files += entry.path().extension() == ".json";
  EXPECT_EQ(files, GlobalValue::profileCount);
}

// Picture 16 has no M region: S0..S2 and L0.
constexpr const char* kGood16 =
    R"({"name":"T","size":[100,100],"shapes":[{"shape":"rect","rect":[0,0,100,100],"corner":10,"region":"L0"},)"
    R"({"shape":"ellipse","center":[20,20],"radius":[5,5],"region":"S0"},)"
    R"({"shape":"ellipse","center":[50,20],"radius":[5,5],"region":"S1"},)"
    R"({"shape":"polygon","points":[[70,10],[90,10],[80,30]],"region":"S2"},)"
    R"({"shape":"ring","center":[50,60],"radius":[20,20],"thickness":3,"color":"#2B2B2B"}]})";

// Adds a shape at the end of the good picture's list. The insertion point is two characters from
// the end, just before the closing "]}", so kGood16 must keep ending with exactly those.
std::string With(const std::string& extraShape) {
  std::string s = kGood16;
  s.insert(s.size() - 2, "," + extraShape);
  return s;
}

// Changes the first match only, and returns the text unchanged when there is none. That matters
// for "[20,20]", which is first the ellipse's center and later the ring's radius: the first hit
// makes the expected reason "bad ellipse".
std::string Replace(std::string s, const std::string& from, const std::string& to) {
  const size_t at = s.find(from);
  if (at != std::string::npos) s.replace(at, from.size(), to);
  return s;
}

TEST(PictureFile, RefusesWhatDoesNotFitOrDoesNotParse) {
  struct Case {
    const char* what;
    std::string text;
    // Part of the expected message; empty means the picture must be accepted.
    const char* reason;
  };
  // Apart from the first, each case departs from the good picture in a way that leads to one
  // reason. Turning S1 into S0 leaves S0 drawn twice and S1 not at all. The ellipse at x 98 with
  // radius 4 reaches 102 in a box of 100. Row 16 has S0 to S2, so S3 is one too many.
  const Case cases[] = {
      {"the good one", kGood16, ""},
      {"a region class the row lacks", With(R"({"shape":"rect","rect":[1,1,5,5],"region":"M0"})"), "region M0 is beyond"},
      {"one region too many", With(R"({"shape":"rect","rect":[1,1,5,5],"region":"S3"})"), "region S3 is beyond"},
      {"a region missing", Replace(kGood16, "\"S1\"", "\"S0\""), "region S1 is missing"},
      {"no L region", Replace(kGood16, "\"region\":\"L0\"", "\"color\":\"#FFFFFF\""), "region L0 is missing"},
      {"a shape outside the box", With(R"({"shape":"ellipse","center":[98,50],"radius":[4,4],"color":"#000000"})"),
       "outside the picture's box"},
      {"a polygon crossing itself",
       With(R"({"shape":"polygon","points":[[10,10],[30,30],[30,10],[10,30]],"color":"#000000"})"), "not a simple polygon"},
      {"region and colour both", With(R"({"shape":"rect","rect":[1,1,5,5],"region":"S0","color":"#000000"})"),
       "exactly one of region and color"},
      {"a bad colour", With(R"({"shape":"rect","rect":[1,1,5,5],"color":"#12345"})"), "bad color"},
      {"a bad region label", With(R"({"shape":"rect","rect":[1,1,5,5],"region":"X0"})"), "bad region"},
      {"an unknown shape", With(R"({"shape":"star","color":"#000000"})"), "unknown shape"},
      {"a polygon of two points", With(R"({"shape":"polygon","points":[[1,1],[5,5]],"color":"#000000"})"), "bad polygon"},
      {"a ring thicker than its radius",
       With(R"({"shape":"ring","center":[50,50],"radius":[5,5],"thickness":6,"color":"#000000"})"), "bad ring"},
      {"a number that is not", Replace(kGood16, "[20,20]", "[\"20\",20]"), "bad ellipse"},
      {"not JSON", "{\"name\":", "not a JSON object"},
      {"no shapes", R"({"size":[100,100],"shapes":[]})", "no shapes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::variant<ProfilePictureArt, std::string> parsed = ProfilePictureFile::Parse(c.text);
    const ProfilePictureArt* art = std::get_if<ProfilePictureArt>(&parsed);
    // Joins both stages into one result: the parser's reason if there is no art, otherwise
    // whatever Check finds, which may be nothing.
    const std::optional<std::string> error =
        art ? ProfilePictureFile::Check(*art, Row(16)) : std::optional<std::string>(std::get<std::string>(parsed));
    if (std::string(c.reason).empty()) {
      EXPECT_EQ(error, std::nullopt);
    } else {
      // Must stop the test here, because the next line dereferences the optional.
      ASSERT_TRUE(error);
      EXPECT_NE(error->find(c.reason), std::string::npos) << *error;
    }
  }
}

TEST(PictureFile, SimplePolygons) {
  struct Case {
    const char* what;
    std::vector<Vec2> points;
    bool simple;
  };
  // The bow tie's diagonals cross at (5, 5). In the shape that touches its own corner, the point
  // (5, 0) lies on the edge from (0, 0) to (10, 0), so contact without crossing is refused too.
  // The flat one has three points on a line and encloses nothing.
  const Case cases[] = {
      {"triangle", {{0, 0}, {10, 0}, {5, 8}}, true},
      {"concave arrow", {{0, 0}, {10, 5}, {0, 10}, {4, 5}}, true},
      {"bow tie", {{0, 0}, {10, 10}, {10, 0}, {0, 10}}, false},
      {"folds back on itself", {{0, 0}, {10, 0}, {5, 0}, {5, 5}}, false},
      {"touches its own corner", {{0, 0}, {10, 0}, {10, 10}, {5, 0}, {0, 10}}, false},
      {"repeated point", {{0, 0}, {10, 0}, {10, 0}, {5, 8}}, false},
      {"flat", {{0, 0}, {5, 0}, {10, 0}}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(ProfilePictureFile::IsSimplePolygon(c.points), c.simple) << c.what;
}

class PictureResources : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-pictures-XXXXXX").string();
    // mkdtemp replaces the X's inside the string itself, so the pattern must be writable and
    // afterwards holds the real folder name. Each run gets a folder of its own.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    std::filesystem::create_directories(dir_ / "pictures");
    previous_ = Resources::Root();
    ASSERT_TRUE(Resources::SetRoot(dir_));
  }
  void TearDown() override {
    // The old root is restored before the folder goes, so Resources is not left pointing at a
    // deleted path. The error_code form of remove_all reports a failure without throwing.
    if (!previous_.empty()) Resources::SetRoot(previous_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // Replaces the file if it is already there. The temporary stream closes with the statement, so a
  // Load right after it reads the complete text.
  void Write(int p, const std::string& text) { std::ofstream(dir_ / "pictures" / (std::to_string(p) + ".json")) << text; }
  std::filesystem::path dir_, previous_;
};

TEST_F(PictureResources, ARefusedFileLogsAndShowsTheFallbackWithTheRowsRegions) {
  Write(16, With(R"({"shape":"rect","rect":[1,1,5,5],"region":"M0"})"));  // 16 has no M region
  LogCapture log;
  const ProfilePictureArt art = ProfilePictureFile::Load(16);
  EXPECT_EQ(log.Count("[ProfileManager][LoadProfilePicture] Picture 16 refused (region M0 is beyond"), 1);
  EXPECT_EQ(art.name, "Fallback");
  // The fallback has to pass the very check that the refused file failed, or the colours of row 16
  // would not fit it.
  EXPECT_EQ(ProfilePictureFile::Check(art, Row(16)), std::nullopt);

  // A good file loads as drawn, silently; a missing one falls back too.
  Write(16, kGood16);
  // A fresh capture, so the refusal logged above is not counted against the good file.
  LogCapture quiet;
  EXPECT_EQ(ProfilePictureFile::Load(16).name, "T");
  // Has to come before picture 17 is loaded, which was never written to this folder and so logs a
  // line.
  EXPECT_EQ(quiet.lines().size(), 0u);
  EXPECT_EQ(ProfilePictureFile::Load(17).name, "Fallback");
  EXPECT_EQ(quiet.Count("Picture 17 refused (file missing)"), 1);
}

TEST(PictureFile, TheFallbackFitsEveryRowAndItsCopyHasTheRowsRegions) {
  for (int p = 0; p < GlobalValue::profileCount; ++p) {
    const ProfilePictureArt art = ProfilePictureFile::Fallback(Row(p));
    EXPECT_EQ(ProfilePictureFile::Check(art, Row(p)), std::nullopt) << p;
    // The finished picture is checked as well as the art: its coloring parts must match the row in
    // each class, including a class with no regions, such as M in row 16, where both sizes are 0.
    const auto copy = ProfilePicture::Create(art, p);
    EXPECT_EQ(copy->ColoringPart_S.size(), Row(p).colorSetting_S.size()) << p;
    EXPECT_EQ(copy->ColoringPart_M.size(), Row(p).colorSetting_M.size()) << p;
    EXPECT_EQ(copy->ColoringPart_L.size(), Row(p).colorSetting_L.size()) << p;
  }
}

}  // namespace
}  // namespace quorvel
