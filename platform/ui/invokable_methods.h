// The registry of methods a template may name as a listener ("PopupHome.OnClickStart"): C++ has no reflection,
// so each class registers the member functions its templates bind, once, by a qualified name.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/engine/game_object.h"

namespace Engine::UI {

// The value a listener method receives: none, or one bool, int, float or text.
using MethodArgument = std::variant<std::monostate, bool, int, float, std::string>;
enum class ArgumentKind { None = 0, Bool = 1, Int = 2, Float = 3, String = 4 };

struct InvokableMethod {
  std::string name;
  ArgumentKind argument = ArgumentKind::None;
  // Runs the method on the target object (on its first component of the registered class); false when the
  // object carries no such component.
  std::function<bool(GameObject& target, const MethodArgument& argument)> call;
};

class InvokableMethods {
public:
  // A member function of a component class, found on the target object with GetComponent<T>.
  template <class T>
  static void Register(std::string name, void (T::*method)()) {
    Add(InvokableMethod{std::move(name), ArgumentKind::None, [method](GameObject& target, const MethodArgument&) {
                          T* component = target.GetComponent<T>();
                          if (component == nullptr) return false;
                          (component->*method)();
                          return true;
                        }});
  }
  template <class T, class A>
  static void Register(std::string name, void (T::*method)(A)) {
    using V = std::remove_cvref_t<A>;
    Add(InvokableMethod{std::move(name), KindOf<V>(), [method](GameObject& target, const MethodArgument& argument) {
                          T* component = target.GetComponent<T>();
                          if (component == nullptr) return false;
                          const V* value = std::get_if<V>(&argument);
                          (component->*method)(value != nullptr ? *value : V{});
                          return true;
                        }});
  }
  // Any callable on the object itself (the built-in "GameObject.SetActive" is one).
  static void Add(InvokableMethod method);

  // The method registered under this name, or null.
  static const InvokableMethod* Find(std::string_view name);
  // Every registered name, in the order each was first registered, and how many there are.
  static std::vector<std::string> Names();
  static std::size_t Count();

  template <class V>
  static constexpr ArgumentKind KindOf() {
    if constexpr (std::is_same_v<V, bool>) return ArgumentKind::Bool;
    else if constexpr (std::is_same_v<V, int>) return ArgumentKind::Int;
    else if constexpr (std::is_same_v<V, float>) return ArgumentKind::Float;
    else if constexpr (std::is_same_v<V, std::string>) return ArgumentKind::String;
    else static_assert(sizeof(V) == 0, "listener methods take no argument or one bool, int, float or string");
  }
};

}  // namespace Engine::UI
