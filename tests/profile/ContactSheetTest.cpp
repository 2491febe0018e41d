// Renders the pictures with the game's own renderer: contact sheets for looking at
// (build/shots/profile-pictures-*.png; copies are kept under docs/), and a check
// that every region of every picture shows: recolouring it changes pixels.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/GlobalValue.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/base/Resources.h"
#include "platform/Text.h"
#include "platform/sdl/SoftwareRenderer.h"
#include "profile/ProfileManager.h"
#include "profile/ProfilePicture.h"
#include "profile/ProfilePictureFile.h"
#include "support/HeadlessScreen.h"

namespace quorvel {
namespace {

// The picture number is the index and is not checked here, so it must lie from 0 to profileCount -
// 1.
const ProfilePictureColorSetting& Row(int p) {
  return GlobalValue::profilePictureDefaultColorSetting()[static_cast<size_t>(p)];
}

// Classes are numbered 0 for S, 1 for M and 2 for L throughout these tests; each has a palette of
// its own size.
int PoolSize(int c) {
  return static_cast<int>(c == 0 ? GlobalValue::userColorPool_S().size()
                                 : (c == 1 ? GlobalValue::userColorPool_M().size() : GlobalValue::userColorPool_L().size()));
}

// Another look of row p: every colour moved along its palette by a fixed stride.
ProfilePictureColorSetting Repainted(int p, int variant) {
  // Works on a copy, so the shared default row stays as it is. In variant 1 the M region 2 moves
  // on by 17 + 22 + 5 = 44 places, and the remainder by the pool size wraps it back into the
  // palette. The k and c terms give regions that start on the same colour different steps.
  ProfilePictureColorSetting s = Row(p);
  std::vector<int>* rows[3] = {&s.colorSetting_S, &s.colorSetting_M, &s.colorSetting_L};
  for (int c = 0; c < 3; ++c)
    for (size_t k = 0; k < rows[c]->size(); ++k)
      (*rows[c])[k] = ((*rows[c])[k] + 17 * variant + 11 * static_cast<int>(k) + 5 * c) % PoolSize(c);
  return s;
}

class PictureSheets : public ::testing::Test {
 protected:
  void SetUp() override {
    // The root in use is remembered before it is replaced, so TearDown can hand it back to
    // whichever test runs next.
    previous_ = Resources::Root();
    ASSERT_TRUE(Resources::SetRoot(QUORVEL_DEFAULT_RESOURCES));
    std::filesystem::create_directories(shots_);
    // Loaded in number order, because art_ is indexed by picture number from here on.
    for (int p = 0; p < GlobalValue::profileCount; ++p) art_.push_back(ProfilePictureFile::Load(p));
  }
  void TearDown() override {
    // An empty path means no root was set before, so there is nothing to put back.
    if (!previous_.empty()) Resources::SetRoot(previous_);
  }

  // A picture in its own plate at pos (top-left, layout units), with a caption.
  ProfilePicture& Place(Node& sheet, int p, const ProfilePictureColorSetting& colours, Vec2 pos, float size,
                        const std::string& caption) {
    // Plates and captions both count as children, so the running count gives each a different
    // name: Plate0, Caption1, Plate2.
    Node& plate = sheet.AddChild("Plate" + std::to_string(sheet.children().size()));
    plate.At({0, 0}, pos, {size, size}, {0, 0});
    // The fixture owns the picture. The reference returned stays valid when the vector grows,
    // since only the unique_ptr moves, but it ends when pictures_ is cleared.
    pictures_.push_back(ProfilePicture::Create(art_[static_cast<size_t>(p)], p));
    ProfilePicture& pic = *pictures_.back();
    pic.SetupProfilePicture(plate);
    ProfileManager::SetColorSettingToProfileObj(&pic, colours);
    if (!caption.empty()) {
      Node& label = sheet.AddChild("Caption" + std::to_string(sheet.children().size()));
      label.At({0, 0}, {pos.x - 10, pos.y + size + 4}, {size + 20, 34}, {0, 0});
      label.AddText(caption, 26, palette::text).AutoSize(14);
    }
    return pic;
  }

  std::filesystem::path shots_ = std::filesystem::path(QUORVEL_TEST_BINARY_DIR) / "shots";
  std::filesystem::path previous_;
  std::vector<ProfilePictureArt> art_;
  std::vector<std::unique_ptr<ProfilePicture>> pictures_;
};

TEST_F(PictureSheets, AllFiftyInTheirDefaultColours) {
  support::HeadlessScreen screen(1080, 2560);
  ASSERT_TRUE(screen.ok()) << screen.error;
  Node& sheet = screen.engine.root().AddChild("Sheet");
  sheet.Stretch();
  for (int p = 0; p < GlobalValue::profileCount; ++p) {
    // Five columns of 216 units fill the 1080 width, and ten rows of 254 fit the 2560 height.
    // Picture 7 is column 2 of row 1, at {450, 274}.
    const Vec2 pos{18 + 216.0f * static_cast<float>(p % 5), 20 + 254.0f * static_cast<float>(p / 5)};
    Place(sheet, p, Row(p), pos, 180, std::to_string(p) + " " + art_[static_cast<size_t>(p)].name);
  }
  EXPECT_TRUE(screen.frontEnd.Screenshot((shots_ / "profile-pictures-default.png").string()));
}

TEST_F(PictureSheets, SomePaintedWithOtherPaletteColours) {
  support::HeadlessScreen screen(1080, 2600);
  ASSERT_TRUE(screen.ok()) << screen.error;
  Node& sheet = screen.engine.root().AddChild("Sheet");
  sheet.Stretch();
  const int picked[] = {2, 10, 12, 24, 28, 33, 42, 47};
  for (int row = 0; row < 8; ++row) {
    const int p = picked[row];
    // Column 0 shows the default colours with a caption; columns 1 to 3 show that variant of the
    // repainting, without one.
    for (int v = 0; v < 4; ++v) {
      const Vec2 pos{22 + 266.0f * static_cast<float>(v), 16 + 322.0f * static_cast<float>(row)};
      const std::string caption = v == 0 ? std::to_string(p) + " " + art_[static_cast<size_t>(p)].name + " (default)" : "";
      Place(sheet, p, v == 0 ? Row(p) : Repainted(p, v), pos, 240, caption);
    }
  }
  EXPECT_TRUE(screen.frontEnd.Screenshot((shots_ / "profile-pictures-painted.png").string()));
}

// Pixels that differ between two renders.
int Changed(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
  int n = 0;
  // Four bytes make a pixel, and the fourth is left out of the comparison. The three differences
  // are added and must pass 60, so slight shifts in shade do not count; a full change from magenta
  // to green adds up to 765. The bounds on both buffers keep a shorter one from being read past
  // its end.
  for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4)
    if (std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 60) ++n;
  return n;
}

TEST_F(PictureSheets, EveryRegionOfEveryPictureShowsAtTheMainViewSize) {
  // 150 units of a 1080-unit screen 540 pixels wide: the main view's picture, 75 pixels.
  support::HeadlessScreen screen(120, 120);
  ASSERT_TRUE(screen.ok()) << screen.error;
  // ReadPixels is called on the concrete renderer. The cast to a reference throws if the front end
  // runs another one, which fails the test at once.
  auto& software = dynamic_cast<SoftwareRenderer&>(screen.frontEnd.renderer());
  Node& sheet = screen.engine.root().AddChild("Sheet");
  sheet.Stretch();
  auto render = [&] {
    std::vector<unsigned char> px;
    screen.engine.Render();
    software.ReadPixels(px);
    return px;
  };
  for (int p = 0; p < GlobalValue::profileCount; ++p) {
    SCOPED_TRACE("picture " + std::to_string(p) + " " + art_[static_cast<size_t>(p)].name);
    // Only one picture is on the sheet at a time, so no earlier one can cover it or add to the
    // count.
    sheet.DestroyChildren();
    pictures_.clear();
    ProfilePicture& pic = Place(sheet, p, Row(p), {0, 0}, 1080, "");
    for (int c = 0; c < 3; ++c) {
      for (size_t k = 0; k < pic.ColoringPart(c).size(); ++k) {
        auto tint = [&](Color col) {
          // A region can consist of several images, and all take the colour together, as they
          // would when a player paints it.
          for (Image* image : pic.ColoringPart(c)[k]) image->color = col;
        };
        // The two renders differ in nothing but this region's colour. Magenta and green are
        // opposites in every channel, so a visible pixel counts whatever colours lie around it.
        tint(Color::RGB(0xFF00FF));
        const auto magenta = render();
        tint(Color::RGB(0x00FF00));
        const auto green = render();
        // Puts the row's colours back, so the next region is tested among the defaults and not
        // beside a bright green neighbour.
        ProfileManager::SetColorSettingToProfileObj(&pic, Row(p));
        // At least a few pixels of the 120 x 120: a region nobody could see would show 0.
        EXPECT_GE(Changed(magenta, green), 6) << "region " << "SML"[c] << k;
      }
    }
  }
}

}  // namespace
}  // namespace quorvel
