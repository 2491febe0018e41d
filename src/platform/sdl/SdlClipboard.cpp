/*
 * Wraps SDL's clipboard calls, which run only once the video system is up; text read back is
 * copied before SDL's buffer is freed.
 */
#include "platform/sdl/SdlClipboard.h"

#include <SDL.h>

namespace quorvel {

bool SdlClipboard::SetText(const std::string& text) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
  return SDL_SetClipboardText(text.c_str()) == 0;
}

std::string SdlClipboard::Text() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return "";
  char* text = SDL_GetClipboardText();
  if (!text) return "";
  std::string out(text);
  SDL_free(text);
  return out;
}

}  // namespace quorvel
