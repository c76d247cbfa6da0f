// The system clipboard: the window's clipboard while a window is up, an in-memory buffer otherwise.
#pragma once

#include <functional>
#include <string>

namespace Engine {

class GUIUtility {
public:
  static std::string systemCopyBuffer();
  static void SetSystemCopyBuffer(const std::string& text);

  // The window installs its clipboard here and removes it (empty functions) when it closes.
  using ClipboardGetter = std::function<std::string()>;
  using ClipboardSetter = std::function<void(const std::string&)>;
  static void SetClipboardBackend(ClipboardGetter getter, ClipboardSetter setter);
};

}  // namespace Engine
