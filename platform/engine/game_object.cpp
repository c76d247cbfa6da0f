// GameObject creation, activity fan-out, adding components, and creation batches.
#include "platform/engine/game_object.h"

#include <algorithm>

#include "platform/engine/internal/world.h"
#include "platform/system/exceptions.h"

namespace Engine {

GameObject::GameObject(std::string name) { SetName(std::move(name)); }

// Components go in reverse add order, so the Transform, which holds the first place, is deleted
// last.
GameObject::~GameObject() {
  for (auto it = components_.rbegin(); it != components_.rend(); ++it) delete *it;
  components_.clear();
}

// The Transform is wired by hand and marked as awoken, without passing through AddComponent, so it
// is in place even while a creation batch is open. A destroyed parent is refused before anything
// is allocated.
GameObject* GameObject::Create(std::string name, Transform* parent) {
  Detail::EnsureActiveScene();
  if (parent != nullptr && parent->gameObject()->IsDestroyed()) {
    Detail::ThrowMissingReference("destroyed parent");
  }
  GameObject* object = new GameObject(std::move(name));
  auto* transform = new Transform();
  ObjectAccess::Owner(*transform) = object;
  ObjectAccess::Awoken(*transform) = true;
  object->components_.push_back(transform);
  object->transform_ = transform;
  if (parent != nullptr) {
    object->sceneHandle_ = parent->gameObject()->sceneHandle_;
    ObjectAccess::Parent(*transform) = parent;
    ObjectAccess::Children(*parent).push_back(transform);
    // A child made under an inactive parent has activeSelf true but activeInHierarchy false.
    object->activeInHierarchy_ = parent->gameObject()->activeInHierarchy();
  } else {
    Detail::SceneData& scene = Detail::ActiveSceneData();
    object->sceneHandle_ = scene.handle;
    // Only parentless objects are listed in the scene; children are reached through their parent's
    // Transform.
    scene.roots.push_back(object);
  }
  // Runs after the owner, the parent and the active flag are set.
  Detail::SyncComponentState(*transform);
  return object;
}

Scene GameObject::scene() const noexcept { return Scene(sceneHandle_); }

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    throw System::ArgumentOutOfRangeException("layer", "A layer must be in 0..31.");
  }
  layer_ = layer;
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  // The flag is recorded even on a destroyed object, but its components are then left alone.
  activeSelf_ = value;
  if (IsDestroyed()) return;
  Detail::RefreshActive(*this);
}

namespace {

// Puts a new Transform in place of the old one: same parent, children, sibling place and local values.
Transform* ReplaceTransform(GameObject& object, std::unique_ptr<Transform> replacement) {
  Transform* old = object.transform();
  Transform* fresh = replacement.release();
  ObjectAccess::Owner(*fresh) = &object;
  ObjectAccess::CopyLocal(*fresh, *old);
  Transform* parent = old->parent();
  ObjectAccess::Parent(*fresh) = parent;
  if (parent != nullptr) {
    auto& siblings = ObjectAccess::Children(*parent);
    // Swapping in place keeps the sibling index. A root needs no such step, since the scene lists
    // GameObjects and not Transforms.
    std::replace(siblings.begin(), siblings.end(), old, fresh);
  }
  ObjectAccess::Children(*fresh) = std::move(ObjectAccess::Children(*old));
  ObjectAccess::Children(*old).clear();
  for (Transform* child : ObjectAccess::Children(*fresh)) ObjectAccess::Parent(*child) = fresh;
  ObjectAccess::Parent(*old) = nullptr;
  auto& components = ObjectAccess::Components(object);
  std::replace(components.begin(), components.end(), static_cast<Component*>(old), static_cast<Component*>(fresh));
  ObjectAccess::TransformOf(object) = fresh;
  // Deleted only after the parent, children, component list and owner all point to the new one. A
  // raw pointer to the old Transform kept elsewhere is invalid from here on.
  delete old;
  ObjectAccess::MarkChanged(*fresh);
  return fresh;
}

}  // namespace

// All three checks come before ownership is released, so a refused component is still freed by its
// unique_ptr.
Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  if (component == nullptr) throw System::ArgumentNullException("component");
  if (IsDestroyed()) Detail::ThrowMissingReference("destroyed GameObject");
  if (component->gameObject() != nullptr) {
    throw System::InvalidOperationException("The component already belongs to an object.");
  }
  Component* added;
  if (dynamic_cast<Transform*>(component.get()) != nullptr) {
    added = ReplaceTransform(*this, std::unique_ptr<Transform>(static_cast<Transform*>(component.release())));
  } else {
    added = component.release();
    ObjectAccess::Owner(*added) = this;
    components_.push_back(added);
  }
  Detail::World& w = Detail::TheWorld();
  if (w.creationBatchDepth > 0) {
    // Stored as a slot index and generation, not a pointer, because the component may be destroyed
    // before the batch closes.
    w.creationPending.push_back(Detail::EntryOf(*added));
  } else {
    Detail::RunCreation(*added);
  }
  return added;
}

CreationBatch::CreationBatch() { ++Detail::TheWorld().creationBatchDepth; }

CreationBatch::~CreationBatch() {
  Detail::World& w = Detail::TheWorld();
  // With two nested batches, closing the inner one takes the depth from 2 to 1 and runs nothing.
  if (--w.creationBatchDepth > 0) return;
  // Creation calls may add more components (run at once now that the batch is closed) or destroy some.
  std::vector<Detail::PendingEntry> pending;
  // The swap leaves the shared list empty, so a batch opened by one of these creation calls
  // collects its own entries and cannot disturb this loop.
  pending.swap(w.creationPending);
  for (const Detail::PendingEntry& entry : pending) {
    Object* object = Detail::ResolveSlot(entry.index, entry.generation);
    // An entry that resolves to null fails the cast and is skipped.
    if (auto* component = dynamic_cast<Component*>(object)) Detail::RunCreation(*component);
  }
}

}  // namespace Engine
