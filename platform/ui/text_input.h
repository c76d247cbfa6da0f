// Typed text for the focused input field: the window's SDL text-input events (caught with an SDL event watch
// while an input field has focus) and scripted text from tests are queued here and taken once per frame.
#pragma once

#include <string>

namespace Engine::UI {

class TextInput {
public:
  // Queues typed text (UTF-8).
  static void Queue(const std::string& utf8);
  // Takes everything queued so far.
  static std::string Take();
  static void Clear();
  // Starts or stops SDL's text input when its video system runs (no effect headless).
  static void Start();
  static void Stop();
};

}  // namespace Engine::UI
