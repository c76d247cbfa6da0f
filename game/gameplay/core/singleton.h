// The scene-singleton base of the game's long-lived managers. The record is set by the registration step (run at
// creation) or by the first search that finds an object, and cleared when the recorded component is destroyed.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

template <class T>
class Singleton : public Engine::MonoBehaviour {
public:
  // The recorded instance while it is alive; otherwise the first active and enabled T in the loaded scenes,
  // recorded when found. A search that finds nothing records nothing, so the next call searches again.
  static T* Instance() {
    if (T* recorded = instance.Get()) return recorded;
    T* found = Engine::Object::FindObjectOfType<T>();
    if (found != nullptr) instance = Engine::Ref<T>(found);
    return found;
  }

  // The registration step: with a live record (even one that is this very component, found earlier by a
  // search) the component destroys its whole object at the end of the frame; otherwise it records itself.
  void Awake() override {
    if (instance.Get() != nullptr) {
      Engine::Object::Destroy(gameObject());
      return;
    }
    instance = Engine::Ref<T>(static_cast<T*>(this));
  }

  // The release step.
  void OnDestroy() override {
    if (instance == Engine::Ref<T>(static_cast<T*>(this))) instance = {};
  }

protected:
  static inline Engine::Ref<T> instance;
};
