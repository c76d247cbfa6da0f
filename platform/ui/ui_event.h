// UIEvent<Args...>: the toolkit's events (a button's onClick, a toggle's onValueChanged). Each holds two kinds of
// listener: persistent calls, declared in templates by target object and method name, and listeners added by code.
// RemoveAllListeners removes only the code-added ones; an invoke runs the persistent calls, then code listeners.
//
// In a template the event is a list of persistent calls:
//   "onClick": [{"target": "#root", "method": "PopupHome.OnClickStart"},
//               {"target": "Panel", "method": "GameObject.SetActive", "bool": false}]
// A call whose method takes the event's own argument type gets the event's value unless "dynamic" is false;
// otherwise it gets the stored "bool" / "int" / "float" / "string" value.
#pragma once

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/assets/field_table.h"
#include "platform/assets/object_codecs.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/system/event.h"
#include "platform/ui/invokable_methods.h"

namespace Engine::UI {

struct PersistentCall {
  Ref<GameObject> target;
  std::string method;
  bool dynamic = true;
  bool boolArgument = false;
  int intArgument = 0;
  float floatArgument = 0.0f;
  std::string stringArgument;

  MethodArgument StoredArgument(ArgumentKind kind) const;
};

inline void DescribeFields(FieldTable<PersistentCall>& fields) {
  fields.Add("target", &PersistentCall::target)
      .Add("method", &PersistentCall::method)
      .Add("dynamic", &PersistentCall::dynamic)
      .Add("bool", &PersistentCall::boolArgument)
      .Add("int", &PersistentCall::intArgument)
      .Add("float", &PersistentCall::floatArgument)
      .Add("string", &PersistentCall::stringArgument);
}

namespace Detail {
// Runs one persistent call; a missing target or method does nothing (the target may have been destroyed).
void InvokePersistent(const PersistentCall& call, const MethodArgument& eventArgument, ArgumentKind eventKind);

template <class V>
constexpr ArgumentKind KindOfValue() {
  if constexpr (std::is_same_v<V, bool>) return ArgumentKind::Bool;
  else if constexpr (std::is_same_v<V, int>) return ArgumentKind::Int;
  else if constexpr (std::is_same_v<V, float>) return ArgumentKind::Float;
  else if constexpr (std::is_same_v<V, std::string>) return ArgumentKind::String;
  else return ArgumentKind::None;
}

template <class... Args>
constexpr ArgumentKind EventArgumentKind() {
  if constexpr (sizeof...(Args) != 1) return ArgumentKind::None;
  else return (KindOfValue<std::remove_cvref_t<Args>>(), ...);
}

template <class... Args>
MethodArgument ToMethodArgument(const Args&... args) {
  if constexpr (EventArgumentKind<Args...>() == ArgumentKind::None) {
    ((void)args, ...);
    return std::monostate{};
  } else {
    return MethodArgument((args, ...));
  }
}
}  // namespace Detail

template <class... Args>
class UIEvent {
public:
  using Listener = System::Delegate<void(Args...)>;

  // Code listeners: added in order (duplicates allowed), removed by identity (every equal listener).
  void AddListener(Listener listener) {
    if (listener) listeners_.push_back(std::move(listener));
  }
  void RemoveListener(const Listener& listener) {
    std::erase_if(listeners_, [&](const Listener& existing) { return existing == listener; });
  }
  // Removes every code-added listener; persistent (template-bound) calls stay.
  void RemoveAllListeners() { listeners_.clear(); }

  // Persistent calls (templates, or code that builds a template-like object).
  void AddPersistentListener(PersistentCall call) { persistent_.push_back(std::move(call)); }
  int GetPersistentEventCount() const noexcept { return static_cast<int>(persistent_.size()); }
  const std::vector<PersistentCall>& persistentCalls() const noexcept { return persistent_; }
  std::vector<PersistentCall>& persistentCalls() noexcept { return persistent_; }
  int listenerCount() const noexcept { return static_cast<int>(listeners_.size()); }

  // Runs the persistent calls, then a snapshot of the code listeners. A listener may add or remove listeners.
  void Invoke(Args... args) const {
    const std::vector<PersistentCall> calls = persistent_;
    if (!calls.empty()) {
      const MethodArgument value = Detail::ToMethodArgument<Args...>(args...);
      for (const PersistentCall& call : calls) Detail::InvokePersistent(call, value, Detail::EventArgumentKind<Args...>());
    }
    const std::vector<Listener> snapshot = listeners_;
    for (const Listener& listener : snapshot) listener(args...);
  }

private:
  std::vector<PersistentCall> persistent_;
  std::vector<Listener> listeners_;
};

// Validates a call list as it is read: every method must be registered.
void CheckPersistentCalls(const JsonReader& in, const std::vector<PersistentCall>& calls);

}  // namespace Engine::UI

namespace Engine {

template <class... Args>
struct FieldCodec<UI::UIEvent<Args...>> {
  using Calls = std::vector<UI::PersistentCall>;
  static constexpr FieldKind kind = FieldKind::List;
  static void Read(const JsonReader& in, UI::UIEvent<Args...>& out, ReadContext& ctx) {
    Calls calls;
    FieldCodec<Calls>::Read(in, calls, ctx);
    UI::CheckPersistentCalls(in, calls);
    out.persistentCalls() = std::move(calls);
  }
  static Json Write(const UI::UIEvent<Args...>& v, WriteContext& ctx) { return FieldCodec<Calls>::Write(v.persistentCalls(), ctx); }
  // A copy carries the template-bound calls (targets remapped into the copy), never code listeners.
  static void Copy(const UI::UIEvent<Args...>& src, UI::UIEvent<Args...>& dst, const InstantiateMap& map) {
    FieldCodec<Calls>::Copy(src.persistentCalls(), dst.persistentCalls(), map);
  }
};

}  // namespace Engine
