// Clipboard with a replaceable backend.
#include "platform/device/gui_utility.h"

#include <mutex>

namespace Engine {
namespace {

// Routes clipboard reads and writes to installed functions, or to an in-memory string where the
// matching function is empty.
std::mutex g_mutex;
std::string g_buffer;
GUIUtility::ClipboardGetter g_getter;
GUIUtility::ClipboardSetter g_setter;

}  // namespace

std::string GUIUtility::systemCopyBuffer() {
  std::lock_guard lock(g_mutex);
  // The getter runs with the mutex held, so it must not call back into GUIUtility; the same goes
  // for the setter.
  return g_getter ? g_getter() : g_buffer;
}

void GUIUtility::SetSystemCopyBuffer(const std::string& text) {
  std::lock_guard lock(g_mutex);
  if (g_setter) g_setter(text);
  else g_buffer = text;
}

void GUIUtility::SetClipboardBackend(ClipboardGetter getter, ClipboardSetter setter) {
  std::lock_guard lock(g_mutex);
  g_getter = std::move(getter);
  g_setter = std::move(setter);
}

}  // namespace Engine
