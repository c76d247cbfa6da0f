// Popup registry start-up and lookups.
#include "game/popups/popup_controller.h"

#include "platform/assets/template_instantiate.h"
#include "platform/render/camera.h"
#include "platform/system/exceptions.h"

// The base Awake runs first because it settles which registry stays; the check after it keeps a
// surplus one from making the popups again.
void PopupController::Awake() {
  Singleton<PopupController>::Awake();
  if (gameObject()->IsDestroyed()) return;  // a second registry removes itself
  Engine::Object::DontDestroyOnLoad(gameObject());
  Initialize();
}

// Skipped templates use up no sorting order: a list of A, null, B gives A order 0 and B order 1.
void PopupController::Initialize() {
  int sortingOrder = 0;
  for (const auto& source : Popups) {
    if (!source) continue;
    Popup* instance = Engine::Instantiate(source, CanvasTransform.Get());
    if (instance == nullptr) continue;
    instance->gameObject()->SetActive(false);
    if (Engine::UI::Canvas* canvas = instance->Canvas()) canvas->SetSortingOrder(sortingOrder);
    ++sortingOrder;
    // typeid of the dereferenced instance yields its runtime class, which is why Find needs the
    // exact class and Get can use static_cast.
    std::type_index type(typeid(*instance));
    if (dictionary.count(type) != 0) {
      // One template per class: a second one is a configuration error that ends the start-up here.
      throw System::ArgumentException("An item with the same key has already been added. Key: " +
                                      std::string(type.name()));
    }
    dictionary.emplace(type, Engine::Ref<Popup>(instance));
    // The map has no defined order, so this list keeps the one HideAll follows.
    order_.push_back(Engine::Ref<Popup>(instance));
  }
  Engine::Camera* camera = Engine::Camera::main();
  // An aspect of 9:16 (0.5625) gives match 0, and 3:4 (0.75) gives 1.
  if (CanvasScaler && camera != nullptr) CanvasScaler->SetMatchWidthOrHeight(camera->aspect() > 0.7f ? 1.0f : 0.0f);
}

void PopupController::HideAll() {
  for (const auto& entry : order_) {
    Popup* popup = entry.Get();
    if (popup != nullptr && IsOpen(*popup)) popup->Hide();
  }
}

Popup* PopupController::Find(const std::type_index& type) const {
  auto it = dictionary.find(type);
  return it == dictionary.end() ? nullptr : it->second.Get();
}
