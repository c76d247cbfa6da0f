// How a state machine holds its states: a plain state by pointer, an engine object through a weak handle, so a
// state component destroyed while the machine still holds it reads as absent instead of dangling.
#pragma once

#include <string>

#include "platform/engine/object.h"
#include "platform/engine/ref.h"
#include "platform/system/exceptions.h"

namespace Zelvane::Detail {

template <class T>
class StateHandle {
public:
  StateHandle() = default;
  StateHandle(T* state) : state_(state) {  // NOLINT(google-explicit-constructor)
    if (state == nullptr) return;
    if (auto* object = dynamic_cast<Engine::Object*>(state)) {
      object_ = Engine::Ref<Engine::Object>(object);
      isEngineObject_ = true;
    }
  }

  // The state, or nullptr when there is none or its engine object has been destroyed.
  T* Get() const noexcept {
    if (isEngineObject_ && !object_) return nullptr;
    return state_;
  }

private:
  T* state_ = nullptr;
  Engine::Ref<Engine::Object> object_;
  bool isEngineObject_ = false;
};

// The error a list raises for an index outside it.
[[noreturn]] inline void ThrowStateIndexOutOfRange() {
  throw System::ArgumentOutOfRangeException(
      "index", "Index was out of range. Must be non-negative and less than the size of the collection.");
}

}  // namespace Zelvane::Detail
