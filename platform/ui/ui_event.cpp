// Persistent calls: resolving the named method and the argument it gets.
#include "platform/ui/ui_event.h"

namespace Engine::UI {

// Turns a call stored in a template into a method call on a live object. InvokePersistent resolves
// the target and the method name, then passes either the event's value or the stored field that
// fits the method. CheckPersistentCalls does the same name lookup at read time, so an unknown
// method is reported against its list entry.
MethodArgument PersistentCall::StoredArgument(ArgumentKind kind) const {
  switch (kind) {
    case ArgumentKind::None: return std::monostate{};
    case ArgumentKind::Bool: return boolArgument;
    case ArgumentKind::Int: return intArgument;
    case ArgumentKind::Float: return floatArgument;
    case ArgumentKind::String: return stringArgument;
  }
  return std::monostate{};
}

namespace Detail {

void InvokePersistent(const PersistentCall& call, const MethodArgument& eventArgument, ArgumentKind eventKind) {
  GameObject* target = call.target.Get();
  if (target == nullptr) return;
  const InvokableMethod* method = InvokableMethods::Find(call.method);
  if (method == nullptr) return;
  // For a bool event and a method taking an int, the kinds differ, so intArgument is passed even
  // when dynamic is true.
  const bool passEventValue = call.dynamic && method->argument != ArgumentKind::None && method->argument == eventKind;
  method->call(*target, passEventValue ? eventArgument : call.StoredArgument(method->argument));
}

}  // namespace Detail

void CheckPersistentCalls(const JsonReader& in, const std::vector<PersistentCall>& calls) {
  for (std::size_t i = 0; i < calls.size(); ++i) {
    if (InvokableMethods::Find(calls[i].method) == nullptr) {
      in.At(i).Fail("unknown listener method '" + calls[i].method + "'");
    }
  }
}

}  // namespace Engine::UI
