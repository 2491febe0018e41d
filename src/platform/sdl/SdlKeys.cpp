/*
 * Translates SDL key codes and controller buttons into the actions the front end carries out:
 * Back, full screen or a game key. Both tables are pure lookups with no state, and unlisted input
 * gets a default KeyAction. FromName turns a written key name into a code that can be passed to
 * Map.
 */
#include "platform/sdl/SdlKeys.h"

namespace quorvel {

KeyAction SdlKeys::Map(SDL_Keycode sym, Uint16 mod) {
  auto game = [](Key k) { return KeyAction{KeyAction::Kind::Game, k}; };
  switch (sym) {
    case SDLK_ESCAPE:
    // The Select here is only a filler: SdlFrontEnd reads the key for game actions alone.
    case SDLK_AC_BACK: return {KeyAction::Kind::Back, Key::Select};
    case SDLK_F11: return {KeyAction::Kind::FullScreen, Key::Select};
    case SDLK_LEFT:
    case SDLK_KP_4: return game(Key::Left);
    case SDLK_RIGHT:
    case SDLK_KP_6: return game(Key::Right);
    case SDLK_UP:
    case SDLK_KP_8: return game(Key::Up);
    case SDLK_DOWN:
    case SDLK_KP_2: return game(Key::Down);
    case SDLK_SPACE:
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER:
    case SDLK_KP_5: return game(Key::Select);
    // The only case that looks at the modifiers: Shift+Tab steps back, while Shift+Left is still
    // Left.
    case SDLK_TAB: return game((mod & KMOD_SHIFT) ? Key::Previous : Key::Next);
    case SDLK_p:
    case SDLK_PAUSE: return game(Key::Pause);
    case SDLK_h: return game(Key::Hint);
    case SDLK_m: return game(Key::Sound);
    default: return {};
  }
}

KeyAction SdlKeys::MapButton(SDL_GameControllerButton button) {
  auto game = [](Key k) { return KeyAction{KeyAction::Kind::Game, k}; };
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return game(Key::Left);
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return game(Key::Right);
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return game(Key::Up);
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return game(Key::Down);
    case SDL_CONTROLLER_BUTTON_A: return game(Key::Select);
    case SDL_CONTROLLER_BUTTON_B: return {KeyAction::Kind::Back, Key::Select};
    case SDL_CONTROLLER_BUTTON_START: return game(Key::Pause);
    case SDL_CONTROLLER_BUTTON_BACK: return game(Key::Hint);
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return game(Key::Next);
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return game(Key::Previous);
    default: return {};
  }
}

// A name SDL does not know also gives SDLK_UNKNOWN, which lands in Map's default case.
SDL_Keycode SdlKeys::FromName(const std::string& name) {
  if (name.empty()) return SDLK_UNKNOWN;
  return SDL_GetKeyFromName(name.c_str());
}

}  // namespace quorvel
