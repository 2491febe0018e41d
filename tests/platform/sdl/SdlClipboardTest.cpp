#include "platform/sdl/SdlClipboard.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/DesktopPhoneSystem.h"

namespace quorvel {
namespace {

TEST(SdlClipboardTest, TextRoundTripsWhileVideoRunsAndIsRefusedWithoutIt) {
  // The suite runs on SDL's offscreen driver: its clipboard lives inside SDL.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  const std::string invitation = "Let's play!\n\nAndroid:\nhttps://example.org/a?b=c&d=\xC3\xA9";
  EXPECT_TRUE(SdlClipboard::SetText(invitation));
  EXPECT_EQ(SdlClipboard::Text(), invitation);
  // The desktop phone system hands a share to the clipboard it was given.
  DesktopPhoneSystem phone({}, {[](const std::string& t) { return SdlClipboard::SetText(t); }, [] { return SdlClipboard::Text(); }});
  EXPECT_TRUE(phone.SetClipboardText("shared"));
  EXPECT_EQ(SdlClipboard::Text(), "shared");
  EXPECT_EQ(phone.ClipboardText(), "shared");
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    EXPECT_FALSE(SdlClipboard::SetText("late"));
    EXPECT_EQ(SdlClipboard::Text(), "");
  }
  // Without one it keeps the text itself (headless runs).
  DesktopPhoneSystem headless;
  EXPECT_TRUE(headless.SetClipboardText("kept"));
  EXPECT_EQ(headless.ClipboardText(), "kept");
}

}  // namespace
}  // namespace quorvel
