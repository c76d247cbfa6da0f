// The typed-text queue and its SDL feed.
#include "platform/ui/text_input.h"

#include <SDL.h>

namespace Engine::UI {
namespace {

// Collects typed text in one function-local string that the SDL watch and Queue append to and Take
// empties with a single swap.
std::string& Pending() {
  static std::string pending;
  return pending;
}

int WatchTextEvents(void*, SDL_Event* event) {
  if (event->type == SDL_TEXTINPUT) Pending() += event->text.text;
  // SDL ignores the result of an event watch, so 0 drops nothing.
  return 0;
}

bool& Watching() {
  static bool watching = false;
  return watching;
}

}  // namespace

void TextInput::Queue(const std::string& utf8) { Pending() += utf8; }

std::string TextInput::Take() {
  std::string taken;
  taken.swap(Pending());
  return taken;
}

void TextInput::Clear() { Pending().clear(); }

void TextInput::Start() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  // Registers the watch once; Stop leaves it in place, and a second registration would add each
  // text twice.
  if (!Watching()) {
    SDL_AddEventWatch(&WatchTextEvents, nullptr);
    Watching() = true;
  }
  SDL_StartTextInput();
}

void TextInput::Stop() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  SDL_StopTextInput();
}

}  // namespace Engine::UI
