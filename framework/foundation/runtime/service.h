// Zelvane::Service<T>: a process-wide slot holding one T, made on request with T's parameterless constructor
// (a private one too, when T befriends Service<T>).
#pragma once

#include <memory>

namespace Zelvane {

template <class T>
class Service {
public:
  // The slot's object; an empty slot is filled with a new T when createIfNotExists is true.
  static T* Get(bool createIfNotExists = false) {
    std::shared_ptr<T>& held = slot();
    if (!held && createIfNotExists) held = std::shared_ptr<T>(new T());
    return held.get();
  }
  // Stores the object (null empties the slot) and returns it; the slot owns it from now on.
  static T* Set(std::shared_ptr<T> instance) {
    slot() = std::move(instance);
    return slot().get();
  }

private:
  static std::shared_ptr<T>& slot() {
    static std::shared_ptr<T> held;
    return held;
  }
};

}  // namespace Zelvane
