// Ref<T>: a weak, generation-checked handle to an engine object. It reads null as soon as the object is
// destroyed (even while its memory waits for the end-of-frame flush) and stays null after the slot is reused.
#pragma once

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

#include "platform/engine/fwd.h"
#include "platform/engine/missing_reference.h"

namespace Engine {

namespace Detail {
// The live, not destroyed object in this slot with this generation, else nullptr.
Object* ResolveSlot(std::uint32_t index, std::uint32_t generation) noexcept;
std::uint32_t SlotIndexOf(const Object& object) noexcept;
std::uint32_t SlotGenerationOf(const Object& object) noexcept;
[[noreturn]] void ThrowMissingReference(const char* what);
}  // namespace Detail

template <class T>
class Ref {
public:
  Ref() noexcept = default;
  Ref(std::nullptr_t) noexcept {}
  Ref(T* object) noexcept { Assign(object); }
  Ref(T& object) noexcept { Assign(&object); }
  template <class U>
    requires std::convertible_to<U*, T*>
  Ref(const Ref<U>& other) noexcept : index_(other.SlotIndex()), generation_(other.SlotGeneration()) {}

  // The object, or nullptr when it is gone or was never set.
  T* Get() const noexcept {
    Object* object = Detail::ResolveSlot(index_, generation_);
    if (object == nullptr) return nullptr;
    if constexpr (std::is_base_of_v<Object, T>) {
      return static_cast<T*>(object);
    } else {
      return dynamic_cast<T*>(object);
    }
  }
  // Touching a gone object raises MissingReferenceException rather than crashing.
  T* operator->() const {
    T* object = Get();
    if (object == nullptr) Detail::ThrowMissingReference(index_ == 0 ? "null reference" : "destroyed object");
    return object;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const noexcept { return Get() != nullptr; }

  // Identity comparison (same object); comparing with nullptr asks "null or destroyed".
  friend bool operator==(const Ref& a, const Ref& b) noexcept {
    return a.index_ == b.index_ && a.generation_ == b.generation_;
  }
  friend bool operator==(const Ref& a, std::nullptr_t) noexcept { return !a; }
  friend auto operator<=>(const Ref& a, const Ref& b) noexcept {
    return a.index_ != b.index_ ? a.index_ <=> b.index_ : a.generation_ <=> b.generation_;
  }

  std::uint32_t SlotIndex() const noexcept { return index_; }
  std::uint32_t SlotGeneration() const noexcept { return generation_; }
  static Ref FromSlot(std::uint32_t index, std::uint32_t generation) noexcept {
    Ref ref;
    ref.index_ = index;
    ref.generation_ = generation;
    return ref;
  }

private:
  void Assign(T* object) noexcept {
    if (object == nullptr) return;
    const Object* base;
    if constexpr (std::is_base_of_v<Object, T>) {
      base = object;
    } else {
      base = dynamic_cast<const Object*>(object);
      if (base == nullptr) return;
    }
    index_ = Detail::SlotIndexOf(*base);
    generation_ = Detail::SlotGenerationOf(*base);
  }

  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;
};

// A handle of another type to the same object, null when the object is gone or not a U.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& ref) noexcept {
  T* object = ref.Get();
  if (object == nullptr) return {};
  return Ref<U>(dynamic_cast<U*>(object));
}

}  // namespace Engine

template <class T>
struct std::hash<Engine::Ref<T>> {
  std::size_t operator()(const Engine::Ref<T>& ref) const noexcept {
    return std::hash<std::uint64_t>()((std::uint64_t(ref.SlotGeneration()) << 32) | ref.SlotIndex());
  }
};
