// The popup manager's stack, its template table and the label lookup.
#include "framework/ui/popups/popup.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <exception>

#include "framework/ui/popups/popup_helper.h"
#include "framework/ui/popups/popup_root_holder.h"
#include "platform/assets/runtime_initialize.h"
#include "platform/async/async_tasks.h"
#include "platform/log/debug.h"
#include "platform/ui/canvas.h"

namespace Zelvane::UI {

namespace {

// A function-local static is built on the first call, so it is ready even when another static
// initializer calls in early. The Ref compares as null once the manager is destroyed, which is
// what Initialize and instance() test.
Engine::Ref<Popup>& ManagerRef() {
  static Engine::Ref<Popup> manager;
  return manager;
}

const Engine::RuntimeInitializeOnLoad initializeHook(Engine::RuntimeInitializeLoadType::BeforeSceneLoad,
                                                     &Popup::Initialize);

std::string NotFoundMessage(const std::string& key) {
  return "[Popup] Can not find popup in addressable with key '" + key + "'";
}

// Throws the stored exception again to reach its what() text. The pointer must not be null, so
// callers come here only after testing that a failure was captured.
std::string Describe(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace

// Demangles the type name and cuts it after the last "::" outside template arguments. For
// "Zelvane::UI::PopupShop" start moves to 9, then to 13, and the result is "PopupShop";
// "A::Box<B::C>" gives "Box<B::C>", because the inner "::" is met at depth 1.
std::string Detail::SimpleTypeName(const std::type_info& type) {
  int status = 0;
  char* plain = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = (status == 0 && plain != nullptr) ? plain : type.name();
  // The demangler allocates this buffer with malloc, and name already holds a copy. Freeing null
  // after a failed demangle does nothing.
  std::free(plain);
  // Strip the namespaces: the last "::" outside template arguments.
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '<') ++depth;
    else if (name[i] == '>') --depth;
    else if (depth == 0 && name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') start = i + 2;
  }
  return name.substr(start);
}

void Popup::Initialize() {
  if (ManagerRef()) return;
  Engine::GameObject* object = Engine::GameObject::Create("[Popup]");
  ManagerRef() = object->AddComponent<Popup>();
  object->SetHideFlags(Engine::HideFlags::HideInHierarchy);
  Engine::Object::DontDestroyOnLoad(object);
}

Popup* Popup::instance() {
  if (!ManagerRef()) Initialize();
  return ManagerRef().Get();
}

// The pointers are raw and hold good only while the popups live, so use the list at once instead
// of keeping it. UIPopup reads the last element as the top of the stack.
std::vector<IPopup*> Popup::OpenPopups() {
  Popup* manager = instance();
  manager->PruneStack();
  std::vector<IPopup*> popups;
  for (const auto& popup : manager->stacks_) popups.push_back(popup.Get());
  return popups;
}

void Popup::PruneStack() {
  // The order of the remaining popups is kept. Callers prune first because they then dereference
  // the entries without a null test.
  std::erase_if(stacks_, [](const Engine::Ref<IPopup>& popup) { return popup == nullptr; });
}

// The result points into the table, which a lookup may grow, replace or drop. Do not keep it
// across a co_await; find the entry again by key.
Popup::Entry* Popup::FindEntry(const std::string& key) {
  if (!container_) return nullptr;
  // Several locations may carry the address; the last one in the table wins.
  for (auto it = container_->rbegin(); it != container_->rend(); ++it) {
    if (it->location.PrimaryKey() == key) return &*it;
  }
  return nullptr;
}

// Starts no lookup: until the label lookup has filled the table the answer is none.
std::optional<Engine::ResourceLocation> Popup::FindLocation(const std::string& key) {
  Entry* entry = instance()->FindEntry(key);
  if (entry == nullptr) return std::nullopt;
  return entry->location;
}

Engine::Task<void> Popup::FindAllPopups(Engine::Ref<Popup> manager) {
  // These fields are set ahead of the first co_await, so a show arriving meanwhile finds a table
  // and a running lookup, and waits instead of starting a second one.
  manager->isDoneFindAllPopupLightWeight_ = false;
  manager->lookupRunning_ = true;
  manager->container_.emplace();
  std::vector<Engine::ResourceLocation> locations;
  std::exception_ptr failure;
  // A named string, because passing the char pointer directly would create a temporary inside the
  // co_await expression.
  const std::string label = PopupHelper::POPUP_LABEL;
  try {
    locations = co_await Engine::Addressables::LoadResourceLocationsAsync(label);
  } catch (...) {
    // The error is kept for later so that both outcomes first check the manager and clear
    // lookupRunning_; otherwise the waiting shows would never go on.
    failure = std::current_exception();
  }
  if (!manager) co_return;  // the manager went away while the lookup ran
  manager->lookupRunning_ = false;
  if (failure) {
    // Forget the table so a later show tries the lookup again instead of reporting every popup as missing.
    manager->container_.reset();
    Engine::Debug::LogError("[Popup] Finding popups with label '" + std::string(PopupHelper::POPUP_LABEL) +
                            "' failed: " + Describe(failure));
    co_return;
  }
  for (const Engine::ResourceLocation& location : locations) {
    // Only an equal location is skipped. Different locations with the same key are all kept, and
    // FindEntry chooses among them.
    const bool known = std::any_of(manager->container_->begin(), manager->container_->end(),
                                   [&](const Entry& entry) { return entry.location == location; });
    if (!known) manager->container_->push_back(Entry{location, nullptr, false});
  }
  // Reached only on success; after a failed lookup the flag stays false.
  manager->isDoneFindAllPopupLightWeight_ = true;
}

void Popup::ShowFromTemplate(std::string key, Finder finder, Callback callback) {
  ShowFromTemplateAsync(std::move(key), finder, std::move(callback)).Forget();
}

// The arguments are taken by value because the coroutine goes on after its caller has returned.
// After each wait the manager is tested again, and entries are looked up afresh by key.
Engine::Task<void> Popup::ShowFromTemplateAsync(std::string key, Finder finder, Callback callback) {
  Engine::Ref<Popup> manager = instance();
  // The table is absent before the first lookup and after a failed one, so this is also where a
  // retry starts.
  if (!manager->container_) FindAllPopups(manager).Forget();
  // A show that starts while a lookup runs (its own or an earlier one) waits for it to end, failed or not.
  if (manager->lookupRunning_) {
    // The predicate is a named local: temporaries inside a co_await expression are not safe with g++ 12.
    std::function<bool()> lookupEnded = [manager] { return !manager || !manager->lookupRunning_; };
    co_await Engine::Async::WaitUntil(std::move(lookupEnded));
    if (!manager) co_return;
  }
  if (!manager->container_) {
    Engine::Debug::Log("[Popup] container null. Please check again!");
    co_return;
  }
  if (manager->FindEntry(key) == nullptr) {
    Engine::Debug::LogError(NotFoundMessage(key));
    co_return;
  }
  // Another show may be instantiating the same template: wait for it and reuse its instance.
  if (manager->FindEntry(key)->instantiating) {
    // Also true when the manager or the entry is gone, so the wait cannot hang on something that
    // will never change.
    std::function<bool()> instantiated = [manager, key] {
      if (!manager) return true;
      const Entry* entry = manager->FindEntry(key);
      return entry == nullptr || !entry->instantiating;
    };
    co_await Engine::Async::WaitUntil(std::move(instantiated));
    if (!manager || manager->FindEntry(key) == nullptr) co_return;
  }

  // If the other show failed to instantiate the template this is still null, and this show makes
  // its own attempt below.
  IPopup* popup = manager->FindEntry(key)->popup.Get();
  if (popup == nullptr) {
    // Not instantiated yet, released, or destroyed with the scene it lived in: instantiate the template.
    PopupRootHolder* root = PopupRootHolder::instance();
    if (root == nullptr) {
      Engine::Debug::LogError("[Popup] No PopupRootHolder in the scene to put popup '" + key + "' under");
      co_return;
    }
    // The location is copied and the flag raised before the await: the entry may move in the
    // meantime, and other shows of this key must see that they have to wait.
    const Engine::ResourceLocation location = manager->FindEntry(key)->location;
    manager->FindEntry(key)->instantiating = true;
    Engine::GameObject* object = nullptr;
    std::exception_ptr failure;
    try {
      object = co_await Engine::Addressables::InstantiateAsync(location, root->transform(), false);
    } catch (...) {
      failure = std::current_exception();
    }
    if (!manager) co_return;
    Entry* entry = manager->FindEntry(key);
    if (entry != nullptr) entry->instantiating = false;
    if (failure) {
      Engine::Debug::LogError("[Popup] Can not instantiate popup '" + key + "': " + Describe(failure));
      co_return;
    }
    // The finder is FindPopupOn<T> for the requested type, which lets this untyped code look for
    // the right component.
    popup = object != nullptr ? finder(*object) : nullptr;
    if (popup == nullptr) {
      Engine::Debug::LogError("[Popup] Template '" + key + "' has no popup component of that type");
      if (object != nullptr) Engine::Addressables::ReleaseInstance(object);
      co_return;
    }
    // Remembered for the next show of this key. Without an entry the popup is still shown, but not
    // kept for reuse.
    if (entry != nullptr) entry->popup = popup;
  }
  ShowInstance(popup, callback);
}

void Popup::ShowInstance(IPopup* popup, const Callback& callback) {
  if (popup == nullptr) {
    Engine::Debug::LogError("[Popup] Can not show a null popup");
    return;
  }
  Popup* manager = instance();
  manager->PruneStack();
  auto& stack = manager->stacks_;
  int order = 0;
  if (!stack.empty()) {
    IPopup* top = stack.back().Get();
    // Popups are compared by Id, not by address. The return comes before Collapse, so the top
    // stays as it is and the callback does not run.
    if (top->Id() == popup->Id()) {
      Engine::Debug::Log("[Popup] you trying show popup is already displayed!");
      return;
    }
    top->Collapse();
    // On a top with order 10 the new popup gets 20; if the top has no canvas, order stays 0 and
    // the new one gets 10.
    if (Engine::UI::Canvas* canvas = top->Canvas()) order = canvas->sortingOrder();
  }
  popup->UpdateSortingOrder(order + 10);
  // Pushed before the callback and Show run, because UIPopup looks itself up on the stack to
  // decide whether it may react and close.
  stack.emplace_back(popup);
  if (callback) callback(popup);
  popup->Show().Forget();
}

void Popup::Close() {
  Popup* manager = instance();
  manager->PruneStack();
  auto& stack = manager->stacks_;
  if (stack.empty()) {
    Engine::Debug::LogWarning("[Popup] stack holder popup is empty, you can not close");
    return;
  }
  IPopup* top = stack.back().Get();
  // Popped before its Close runs, so that anything Close triggers already sees the next popup as
  // the top. A UIPopup whose waits are cancelled by this Close then finds itself off the stack and
  // does not ask the manager to close again.
  stack.pop_back();
  top->Close();
  manager->PruneStack();
  if (!stack.empty()) stack.back()->Rise();
}

void Popup::CloseTop(int count) {
  Popup* manager = instance();
  manager->PruneStack();
  // A count of zero or less closes nothing. With three popups open and a count of 2, the upper two
  // are closed and the third is not risen.
  const int n = std::min(count, static_cast<int>(manager->stacks_.size()));
  for (int i = 0; i < n; ++i) {
    manager->PruneStack();  // a Close may destroy other popups
    if (manager->stacks_.empty()) return;
    IPopup* top = manager->stacks_.back().Get();
    manager->stacks_.pop_back();
    top->Close();
  }
}

void Popup::CloseAll() { CloseTop(StackSize()); }

int Popup::StackSize() {
  Popup* manager = instance();
  manager->PruneStack();
  return static_cast<int>(manager->stacks_.size());
}

bool Popup::ContainsId(const std::string& id) {
  Popup* manager = instance();
  manager->PruneStack();
  return std::any_of(manager->stacks_.begin(), manager->stacks_.end(),
                     [&](const Engine::Ref<IPopup>& popup) { return popup->Id() == id; });
}

void Popup::ReleaseByKey(const std::string& key) {
  Popup* manager = instance();
  if (!manager->container_) return;
  Entry* entry = manager->FindEntry(key);
  if (entry == nullptr) {
    Engine::Debug::LogError(NotFoundMessage(key));
    return;
  }
  if (IPopup* popup = entry->popup.Get()) {
    Engine::Addressables::ReleaseInstance(popup->gameObject());
    // Only the instance is forgotten; the entry keeps its location, from which the next show
    // instantiates again.
    entry->popup = nullptr;
  }
}

}  // namespace Zelvane::UI
