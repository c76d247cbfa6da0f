// The framework's popup manager: one hidden object that survives scene loads, finds popup templates among the
// addressable assets by label, instantiates each once under the scene's PopupRootHolder, and keeps the open popups
// on a stack where each is drawn 10 sorting orders above the one below it. Main thread only; nothing here throws
// to its caller: every failure is a log line.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/ui/popups/ipopup.h"
#include "platform/async/addressables.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

namespace Zelvane::UI {

namespace Detail {
// The unqualified class name of a type ("PopupShop" for Zelvane::UI::PopupShop): the address of its template.
std::string SimpleTypeName(const std::type_info& type);
}  // namespace Detail

class Popup : public Engine::MonoBehaviour {
 public:
  // Load-time hook (before the first scene loads): creates the hidden "[Popup]" object that keeps the manager
  // across scene loads. Does nothing while a manager exists.
  static void Initialize();
  // The one manager; made on first use when the hook has not run (or the manager was destroyed).
  static Popup* instance();

  // Finds, instantiates once and shows the popup of type T; the callback receives it before it is shown.
  // Runs asynchronously (the first call waits for the label lookup); the outcome of failures is a log line.
  template <class T>
  static void Show(std::function<void(T*)> callback = {}) {
    ShowFromTemplate(Detail::SimpleTypeName(typeid(T)), &FindPopupOn<T>, Typed<T>(std::move(callback)));
  }
  // Pushes an existing instance: the top is collapsed and the popup gets the top's sorting order + 10 (10 on an
  // empty stack); the callback runs, then the popup's Show. Showing the popup already on top is ignored.
  template <class T>
  static void Show(T* popup, std::function<void(T*)> callback = {}) {
    ShowInstance(popup, Typed<T>(std::move(callback)));
  }
  // Closes the top min(count, stack size) popups, top first, then shows `popup`.
  template <class T>
  static void Show(T* popup, int count, std::function<void(T*)> callback = {}) {
    CloseTop(count);
    ShowInstance(popup, Typed<T>(std::move(callback)));
  }
  // Closes every open popup, then shows `popup`.
  template <class T>
  static void ShowAndColapseAll(T* popup, std::function<void(T*)> callback = {}) {
    Show<T>(popup, StackSize(), std::move(callback));
  }

  // Closes the top popup and rises the one below it.
  static void Close();
  // Closes every open popup, top first; none is risen.
  static void CloseAll();

  // True when some popup on the stack has the same Id as `popup`.
  template <class T>
  static bool Contains(const T* popup) {
    return popup != nullptr && ContainsId(static_cast<const IPopup*>(popup)->Id());
  }
  // The template location addressed by T's class name (the last one when several match); none when absent.
  template <class T>
  static std::optional<Engine::ResourceLocation> Get() {
    return FindLocation(Detail::SimpleTypeName(typeid(T)));
  }
  // Releases T's instance through addressable loading, so the next Show instantiates the template again.
  template <class T>
  static void Release() {
    ReleaseByKey(Detail::SimpleTypeName(typeid(T)));
  }

  // The label lookup has finished.
  bool IsDoneFindAllPopupLightWeight() const noexcept { return isDoneFindAllPopupLightWeight_; }
  // The open popups, bottom first (destroyed ones left out).
  static std::vector<IPopup*> OpenPopups();

 private:
  using Finder = IPopup* (*)(Engine::GameObject& object);
  using Callback = std::function<void(IPopup*)>;

  struct Entry {
    Engine::ResourceLocation location;
    Engine::Ref<IPopup> popup;  // null while the template has no live instance
    bool instantiating = false;
  };

  template <class T>
  static IPopup* FindPopupOn(Engine::GameObject& object) {
    return object.GetComponent<T>();
  }
  template <class T>
  static Callback Typed(std::function<void(T*)> callback) {
    if (!callback) return {};
    return [callback = std::move(callback)](IPopup* popup) { callback(dynamic_cast<T*>(popup)); };
  }

  static void ShowFromTemplate(std::string key, Finder finder, Callback callback);
  static Engine::Task<void> ShowFromTemplateAsync(std::string key, Finder finder, Callback callback);
  static Engine::Task<void> FindAllPopups(Engine::Ref<Popup> manager);
  static void ShowInstance(IPopup* popup, const Callback& callback);
  static void CloseTop(int count);
  static int StackSize();
  static bool ContainsId(const std::string& id);
  static std::optional<Engine::ResourceLocation> FindLocation(const std::string& key);
  static void ReleaseByKey(const std::string& key);

  Entry* FindEntry(const std::string& key);
  // Drops stack entries whose popups were destroyed (for example by a scene change).
  void PruneStack();

  bool isDoneFindAllPopupLightWeight_ = false;
  bool lookupRunning_ = false;
  std::vector<Engine::Ref<IPopup>> stacks_;
  // Locations in lookup order; absent until the first lookup starts.
  std::optional<std::vector<Entry>> container_;
};

}  // namespace Zelvane::UI
