// Object identity and the engine-wide operations: Destroy, DestroyImmediate, DontDestroyOnLoad, the searches.
#include "platform/engine/object.h"

#include <algorithm>

#include "platform/engine/internal/world.h"
#include "platform/engine/time.h"
#include "platform/system/exceptions.h"

namespace Engine {

// Gives each object an instance id and a slot, and takes it through destruction in two steps:
// marking, then finishing. Destroy marks at once and queues the object's slot entry in the shared
// World, or with a delay only queues it with a due time; DestroyImmediate does both steps in the
// call. The searches walk scene roots depth-first, handing components to a callback that can end
// the walk.
Object::Object() {
  Detail::World& w = Detail::TheWorld();
  instanceId_ = w.nextInstanceId++;
  Detail::AllocateSlot(*this);
}

Object::~Object() { Detail::ReleaseSlot(*this); }

void Object::Destroy(Object* object, float delay) {
  if (object == nullptr || object->destroyed_) return;
  Detail::World& w = Detail::TheWorld();
  if (delay > 0.0f) {
    // Index and generation are stored, not a pointer, so the entry no longer resolves once the
    // object is freed and its slot reused. At time 10 with delay 2.5, due is 12.5.
    Detail::PendingEntry entry = Detail::EntryOf(*object);
    w.delayedDestroy.push_back({entry.index, entry.generation, Time::timeAsDouble() + delay});
    return;
  }
  if (auto* transform = dynamic_cast<Transform*>(object)) {
    throw System::InvalidOperationException("Destroying the Transform of '" + transform->gameObject()->name() +
                                            "' is not allowed; destroy the GameObject instead.");
  }
  Detail::MarkDestroyed(*object);
  w.pendingDestroy.push_back(Detail::EntryOf(*object));
}

void Object::DestroyImmediate(Object* object) {
  // Tests destroyFlushed_, not destroyed_, so an object already marked by Destroy can still be
  // finished here.
  if (object == nullptr || object->destroyFlushed_) return;
  if (auto* transform = dynamic_cast<Transform*>(object)) {
    throw System::InvalidOperationException("Destroying the Transform of '" + transform->gameObject()->name() +
                                            "' is not allowed; destroy the GameObject instead.");
  }
  Detail::MarkDestroyed(*object);
  Detail::FinishDestroy(*object);
}

void Object::DontDestroyOnLoad(Object* object) {
  GameObject* gameObject = dynamic_cast<GameObject*>(object);
  if (gameObject == nullptr) {
    if (auto* component = dynamic_cast<Component*>(object)) gameObject = component->gameObject();
  }
  if (gameObject == nullptr || gameObject->IsDestroyed()) return;
  // Scenes::MoveGameObjectToScene throws for an object with a parent, so the root is moved and
  // takes the whole tree along.
  GameObject* root = gameObject->transform()->root()->gameObject();
  Scenes::MoveGameObjectToScene(root, Scenes::DontDestroyOnLoadScene());
}

namespace Detail {

bool IsActiveAndEnabledComponent(const Component* component) noexcept {
  return Object::IsAlive(component) && component->gameObject()->activeInHierarchy() && component->IsEnabledSelf();
}

namespace {

// Returns false once visit asks to stop, and each caller passes that up; a skipped object returns
// true so its siblings are still visited.
bool VisitTree(GameObject& object, bool includeInactive, bool (*visit)(Component*, void*), void* context) {
  if (object.IsDestroyed()) return true;
  if (!includeInactive && !object.activeInHierarchy()) return true;
  const auto& components = object.AllComponents();
  for (std::size_t i = 0; i < components.size(); ++i) {
    Component* component = components[i];
    if (component->IsDestroyed()) continue;
    if (!includeInactive && !component->IsEnabledSelf()) continue;
    if (!visit(component, context)) return false;
  }
  const auto& children = object.transform()->children();
  for (std::size_t i = 0; i < children.size(); ++i) {
    if (!VisitTree(*children[i]->gameObject(), includeInactive, visit, context)) return false;
  }
  return true;
}

}  // namespace

void ForEachSceneComponent(bool includeInactive, bool (*visit)(Component*, void*), void* context) {
  World& w = TheWorld();
  EnsureActiveScene();
  auto visitScene = [&](int handle) {
    SceneData* scene = FindScene(handle);
    if (scene == nullptr) return true;
    // Indexing rereads the size each turn, so roots added by visit do not invalidate the loop.
    for (std::size_t i = 0; i < scene->roots.size(); ++i) {
      if (!VisitTree(*scene->roots[i], includeInactive, visit, context)) return false;
    }
    return true;
  };
  for (int handle : w.loadedOrder) {
    if (!visitScene(handle)) return;
  }
  visitScene(w.dontDestroyScene);
}

}  // namespace Detail
}  // namespace Engine
