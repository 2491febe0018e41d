// A controller through SDL's game-controller support, with SDL's virtual joystick:
// plugged in while the game runs, its presses reach the game's keys, and pulled out
// it is let go.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/sdl/SdlFrontEnd.h"

namespace quorvel {
namespace {

TEST(Controller, PluggedInWhileRunningItPlaysAndPulledOutItIsLetGo) {
  // The offscreen window never has the focus that SDL waits for otherwise.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  Engine engine;
  SdlFrontEnd frontEnd(engine);
  FrontEndOptions o;
  o.width = 480;
  o.height = 854;
  o.renderer = RendererMode::Software;
  ASSERT_EQ(frontEnd.Init(o), std::nullopt);
  frontEnd.PumpEvents();
  EXPECT_EQ(frontEnd.openControllers(), 0);

  const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                               SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(device, 0) << SDL_GetError();
  frontEnd.PumpEvents();
  ASSERT_EQ(frontEnd.openControllers(), 1);
  SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
  ASSERT_NE(joystick, nullptr);

  const struct {
    SDL_GameControllerButton button;
    Key key;
  } presses[] = {{SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::Left}, {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::Down},
                 {SDL_CONTROLLER_BUTTON_A, Key::Select},       {SDL_CONTROLLER_BUTTON_START, Key::Pause}};
  for (const auto& p : presses) {
    SCOPED_TRACE(SDL_GameControllerGetStringForButton(p.button));
    SDL_JoystickSetVirtualButton(joystick, p.button, SDL_PRESSED);
    frontEnd.PumpEvents();
    SDL_JoystickSetVirtualButton(joystick, p.button, SDL_RELEASED);
    frontEnd.PumpEvents();
    engine.input().BeginFrame();
    EXPECT_EQ(engine.input().keys(), std::vector<Key>{p.key});
  }
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_B, SDL_PRESSED);
  frontEnd.PumpEvents();
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_B, SDL_RELEASED);
  frontEnd.PumpEvents();
  engine.input().BeginFrame();
  EXPECT_TRUE(engine.input().backPressed());

  // The stick past half way is one step; held there it does not repeat.
  for (const Sint16 x : {Sint16{30000}, Sint16{31000}, Sint16{0}}) {
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, x);
    frontEnd.PumpEvents();
  }
  engine.input().BeginFrame();
  EXPECT_EQ(engine.input().keys(), std::vector<Key>{Key::Right});

  ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0);
  frontEnd.PumpEvents();
  EXPECT_EQ(frontEnd.openControllers(), 0);
}

}  // namespace
}  // namespace quorvel
