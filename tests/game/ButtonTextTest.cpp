// Every button of the built game, in every shipped language: its text must read
// against its fill (WCAG AA, 4.5:1) and fit inside it with room to the edges,
// without being shrunk far below its set size.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "game/TextContrast.h"
#include "platform/Image.h"
#include "platform/Localization.h"
#include "platform/Renderer.h"
#include "platform/sdl/SdlFrontEnd.h"
#include "profile/ProfileManager.h"

namespace quorvel::testing {
namespace {

// Room kept free between a button's text and its left and right edges.
constexpr float kMinSideRoom = 24;
// The smallest share of its set size a button's phrase may be shrunk to.
constexpr float kMinShare = 0.8f;

bool IsNumber(const std::string& s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

std::string PathOf(const Node& n) {
  std::string path = n.name();
  for (const Node* p = n.parent(); p && p->parent(); p = p->parent()) path = p->name() + "/" + path;
  return path;
}

// The nearest opaque fill at or above n, up to the button itself.
const Image* FillBehind(const Node& text, const Node& button) {
  for (const Node* n = &text; n; n = n->parent()) {
    if (n->image() && n->image()->color.a >= 0.9f) return n->image();
    if (n == &button) break;
  }
  return nullptr;
}

struct Label {
  const Node* button;
  const Node* text;
};

void CollectTexts(const Node& n, const Node& button, std::vector<Label>& out) {
  if (n.text() && !n.text()->text.empty()) out.push_back({&button, &n});
  for (const auto& c : n.children()) CollectTexts(*c, button, out);
}

// Every text under every button, shown or not (a level tile has three looks).
void CollectButtonTexts(const Node& n, std::vector<Label>& out) {
  if (n.button()) {
    CollectTexts(n, n, out);
    return;
  }
  for (const auto& c : n.children()) CollectButtonTexts(*c, out);
}

void CollectAllTexts(const Node& n, std::vector<const Node*>& out) {
  if (n.text() && !n.text()->text.empty()) out.push_back(&n);
  for (const auto& c : n.children()) CollectAllTexts(*c, out);
}

class ButtonTextTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    ASSERT_EQ(frontEnd.Init({.headless = true, .width = 1080, .height = 1920}), std::nullopt);
    ASSERT_TRUE(Resources::SetRoot(QUORVEL_DEFAULT_RESOURCES));
  }
  void TearDown() override {
    // The other tests read phrase names untranslated: no table at the fixture's root.
    Resources::SetRoot(dir_ / "res");
    Localization::SetLanguage(Localization::kEnglish);
    GameFixture::TearDown();
  }

  // The scene in one language, with a two-button dialog on screen.
  std::vector<Label> ButtonsIn(const std::string& language) {
    EXPECT_TRUE(Localization::SetLanguage(language));
    scene.reset();
    Frames(2);
    BuildScene();
    ServiceCalls::PopMessageBox("", "?", {ServiceCalls::Localize("Cancel"), ServiceCalls::Localize("YES(confirm)")},
                                [](const MessageBoxInfo& b, const MessageBoxButtonInfo&) {
                                  ServiceCalls::CloseMessageBox(b.id);
                                });
    Frames(2);
    std::vector<Label> labels;
    CollectButtonTexts(engine.root(), labels);
    return labels;
  }

  SdlFrontEnd frontEnd{engine};
};

std::vector<std::string> ShippedLanguages() {
  std::vector<std::string> codes;
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(QUORVEL_DEFAULT_RESOURCES) / "i18n"))
    if (e.path().extension() == ".json") codes.push_back(e.path().stem().string());
  return codes;
}

TEST_F(ButtonTextTest, EveryButtonsTextReadsOnItsFillAndFitsWithRoomInEveryLanguage) {
  const std::vector<std::string> languages = ShippedLanguages();
  ASSERT_GE(languages.size(), 2u);
  for (const std::string& language : languages) {
    SCOPED_TRACE(language);
    const std::vector<Label> labels = ButtonsIn(language);
    ASSERT_GT(labels.size(), 200u);  // the map's tiles, the panels' buttons, the dialog's
    bool sawDialog = false;
    Renderer& renderer = frontEnd.renderer();
    const float k = engine.pixelsPerUnit();
    for (const Label& l : labels) {
      const Text& t = *l.text->text();
      const std::string where = PathOf(*l.text) + " \"" + t.text + "\"";
      sawDialog = sawDialog || where.find("CustomMessageBox") != std::string::npos;
      const Image* fill = FillBehind(*l.text, *l.button);
      ASSERT_NE(fill, nullptr) << where;
      EXPECT_GE(TextContrast::ContrastRatio(t.color, fill->color), TextContrast::kMinimum) << where;

      const Rect node = l.text->WorldRect();
      const Rect px{node.x * k, node.y * k, node.w * k, node.h * k};
      const Rect area = Renderer::TextArea(t, px, k);
      const int size = renderer.FitTextSize(t, area, t.fontSize * k);
      const Vec2 drawn = renderer.MeasureText(t.text, static_cast<float>(size), t.bold, t.wrap ? area.w : 0);
      EXPECT_LE(drawn.x + 2 * kMinSideRoom * k, px.w + 0.5f) << where << " is " << drawn.x / k << " of " << node.w;
      EXPECT_LE(drawn.y, px.h + 0.5f) << where;
      // A phrase keeps most of its set size, so a translation does not end up visibly smaller
      // than the button beside it; the map's three-digit tiles shrink by design.
      if (!IsNumber(t.text)) {
        EXPECT_GE(static_cast<float>(size), kMinShare * t.fontSize * k)
            << where << " shrinks to " << size / k << " of " << t.fontSize;
      }
    }
    EXPECT_TRUE(sawDialog);
  }
}

// Captions and body texts too, with the profile panels' guides showing their first step.
TEST_F(ButtonTextTest, EveryPhraseKeepsMostOfItsSizeInEveryLanguage) {
  for (const std::string& language : ShippedLanguages()) {
    SCOPED_TRACE(language);
    ButtonsIn(language);
    ProfileManager::instance()->onOpenProfilePictureSelectingPanel();
    Frames(2);
    std::vector<const Node*> texts;
    CollectAllTexts(engine.root(), texts);
    ASSERT_GT(texts.size(), 250u);
    Renderer& renderer = frontEnd.renderer();
    const float k = engine.pixelsPerUnit();
    for (const Node* n : texts) {
      const Text& t = *n->text();
      if (IsNumber(t.text)) continue;
      const Rect node = n->WorldRect();
      const Rect px{node.x * k, node.y * k, node.w * k, node.h * k};
      const int size = renderer.FitTextSize(t, Renderer::TextArea(t, px, k), t.fontSize * k);
      EXPECT_GE(static_cast<float>(size), kMinShare * t.fontSize * k)
          << PathOf(*n) << " \"" << t.text << "\" shrinks to " << size / k << " of " << t.fontSize;
    }
  }
}

// Texts of the preparing countdown lie over the board: each needs a plate of its own
// that it reads on (the large digit at the large-text ratio).
TEST_F(ButtonTextTest, PreparingCountdownReadsOnItsOwnPlates) {
  ButtonsIn(Localization::kEnglish);
  struct Case {
    const char* path;
    float minimum;
  };
  for (const Case& c : {Case{"GameView/Preparing/Disc/Text", 3.0f}, Case{"GameView/Preparing/Caption/Text", TextContrast::kMinimum}}) {
    SCOPED_TRACE(c.path);
    const Node* text = engine.root().Find(c.path);
    ASSERT_NE(text, nullptr);
    ASSERT_NE(text->text(), nullptr);
    const Node* preparing = engine.root().Find("GameView/Preparing");
    const Image* plate = FillBehind(*text, *preparing);
    ASSERT_NE(plate, nullptr);
    ASSERT_NE(plate, preparing->image());  // the see-through veil is no plate
    EXPECT_GE(TextContrast::ContrastRatio(text->text()->color, plate->color), c.minimum);
  }
}

TEST(TextContrastTest, RatiosOfKnownPairs) {
  EXPECT_NEAR(TextContrast::ContrastRatio(Color::RGB(0x000000), Color::RGB(0xFFFFFF)), 21.0f, 0.01f);
  EXPECT_NEAR(TextContrast::ContrastRatio(Color::RGB(0xFFFFFF), Color::RGB(0xFFFFFF)), 1.0f, 0.001f);
  // The two pairs that read badly before: white on the yellow and on the green.
  EXPECT_NEAR(TextContrast::ContrastRatio(palette::panel, palette::primary), 1.7f, 0.05f);
  EXPECT_NEAR(TextContrast::ContrastRatio(palette::panel, palette::success), 2.7f, 0.05f);
  EXPECT_EQ(TextContrast::ReadableOn(palette::primary), palette::text);
  EXPECT_EQ(TextContrast::ReadableOn(palette::secondary), palette::panel);
}

}  // namespace
}  // namespace quorvel::testing
