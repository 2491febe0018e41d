#pragma once
// The keyboard's keys as the game reads them: arrows, Space/Enter, Tab, P, H and M
// are game keys; Escape is Back; F11 is the window's full-screen switch.
#include <SDL.h>

#include <string>

#include "platform/Input.h"

namespace quorvel {

struct KeyAction {
  enum class Kind { None, Back, FullScreen, Game };
  Kind kind = Kind::None;
  Key key = Key::Select;
};

class SdlKeys {
 public:
  static KeyAction Map(SDL_Keycode sym, Uint16 mod);
  // A controller's button: the D-pad moves, A selects and presses, B is Back, Start
  // pauses, Back/Select asks for a hint.
  static KeyAction MapButton(SDL_GameControllerButton button);
  // SDL's name of a key ("Left", "space", "F11", "Keypad Enter"); SDLK_UNKNOWN for none.
  static SDL_Keycode FromName(const std::string& name);
};

}  // namespace quorvel
