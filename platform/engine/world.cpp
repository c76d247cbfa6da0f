// The engine's shared state and the lifecycle machinery: slots, behaviour lists, enable/disable fan-out,
// creation batches and the deferred destruction flush.
#include "platform/engine/internal/world.h"

#include <algorithm>

#include "platform/engine/layer_mask.h"
#include "platform/engine/time.h"

namespace Engine::Detail {

World& TheWorld() {
  // Never destroyed: objects held by other statics (settings assets, cached templates) are released at exit after
  // this function's own statics would be, and must still find their slot table.
  static World* const world = new World;
  return *world;
}

// ---- slot table ----

void AllocateSlot(Object& object) {
  World& w = TheWorld();
  std::uint32_t index;
  // Free slots form a linked list through nextFree, with index 0 marking its end. Index 0 also
  // means "no slot" in the lookups below.
  if (w.freeHead != 0) {
    index = w.freeHead;
    w.freeHead = w.slots[index].nextFree;
  } else {
    index = static_cast<std::uint32_t>(w.slots.size());
    w.slots.emplace_back();
  }
  Slot& slot = w.slots[index];
  slot.object = &object;
  slot.nextFree = 0;
  // The object takes the slot's current generation, so a handle matches this occupant and not an
  // earlier one.
  ObjectAccess::SetSlot(object, index, slot.generation);
}

void ReleaseSlot(Object& object) {
  World& w = TheWorld();
  std::uint32_t index = ObjectAccess::SlotIndex(object);
  if (index == 0 || index >= w.slots.size()) return;
  Slot& slot = w.slots[index];
  // Makes a second release harmless: the slot is already empty or has another occupant, and must
  // not enter the free list twice.
  if (slot.object != &object) return;
  slot.object = nullptr;
  // A handle (7, 4) stops matching once slot 7 moves to generation 5, even after a new object
  // takes the slot.
  ++slot.generation;  // every handle to the old occupant now misses
  slot.nextFree = w.freeHead;
  w.freeHead = index;
}

// Also returns objects marked destroyed but not yet freed, which the flush still has to reach.
Object* ResolveSlotIncludingDestroyed(std::uint32_t index, std::uint32_t generation) noexcept {
  World& w = TheWorld();
  if (index == 0 || index >= w.slots.size()) return nullptr;
  const Slot& slot = w.slots[index];
  return slot.generation == generation ? slot.object : nullptr;
}

// Hides an object from the moment it is marked destroyed, although its memory lives until the
// flush.
Object* ResolveSlot(std::uint32_t index, std::uint32_t generation) noexcept {
  Object* object = ResolveSlotIncludingDestroyed(index, generation);
  return object != nullptr && !object->IsDestroyed() ? object : nullptr;
}

std::uint32_t SlotIndexOf(const Object& object) noexcept { return ObjectAccess::SlotIndex(object); }
std::uint32_t SlotGenerationOf(const Object& object) noexcept { return ObjectAccess::SlotGeneration(object); }

// Queues keep index and generation instead of a pointer, so an entry whose slot has been released
// resolves to null rather than dangling.
PendingEntry EntryOf(const Object& object) {
  return {ObjectAccess::SlotIndex(object), ObjectAccess::SlotGeneration(object)};
}

void ThrowMissingReference(const char* what) {
  throw MissingReferenceException(std::string("The object of type Object has been accessed through a ") + what +
                                  ": it is null or has been destroyed.");
}

// ---- behaviour lists ----

void BehaviourList::Add(MonoBehaviour* b) {
  // The behaviour stores its own position in each list, with a negative value for "not listed".
  // That makes a repeated Add a no-op and lets Remove work without a search.
  std::int32_t& position = ObjectAccess::ListPosition(*b, id);
  if (position >= 0) return;
  position = static_cast<std::int32_t>(items.size());
  items.push_back(b);
}

void BehaviourList::Remove(MonoBehaviour* b) {
  std::int32_t& position = ObjectAccess::ListPosition(*b, id);
  if (position < 0) return;
  // Leaves a hole instead of shifting the rest, so a dispatch walking the list by index neither
  // skips nor repeats an entry.
  items[static_cast<std::size_t>(position)] = nullptr;
  position = -1;
  hasHoles = true;
}

void BehaviourList::CompactIfIdle() {
  // Compaction moves entries, so it waits until no dispatch is running over the list.
  if (!hasHoles || dispatchDepth > 0) return;
  std::size_t out = 0;
  for (MonoBehaviour* b : items) {
    if (b == nullptr) continue;
    ObjectAccess::ListPosition(*b, id) = static_cast<std::int32_t>(out);
    // The write position never passes the read position, so packing in place is sound and keeps
    // the order: [A, null, C] becomes [A, C], with C's stored position changed from 2 to 1.
    items[out++] = b;
  }
  items.resize(out);
  hasHoles = false;
}

void BehaviourList::Clear() {
  for (MonoBehaviour* b : items) {
    // Without this reset a later Add would take the behaviour for already listed and ignore it.
    if (b != nullptr) ObjectAccess::ListPosition(*b, id) = -1;
  }
  items.clear();
  hasHoles = false;
}

void Unsubscribe(MonoBehaviour& behaviour, UpdateSlot slot) {
  int list = static_cast<int>(slot);
  // The bit outlasts disabling, so EnterLoop leaves this slot out when the behaviour is enabled
  // again.
  ObjectAccess::Unsubscribed(behaviour) |= static_cast<std::uint8_t>(1u << list);
  TheWorld().lists[list].Remove(&behaviour);
}

void ForgetBehaviour(MonoBehaviour& behaviour) {
  World& w = TheWorld();
  for (BehaviourList& list : w.lists) list.Remove(&behaviour);
  if (ObjectAccess::StartQueued(behaviour)) {
    // The queue entry is nulled, not erased, so the positions of the other entries hold.
    std::replace(w.startQueue.begin(), w.startQueue.end(), &behaviour, static_cast<MonoBehaviour*>(nullptr));
    ObjectAccess::StartQueued(behaviour) = false;
  }
}

// ---- scenes ----

SceneData* FindScene(int handle) {
  for (auto& scene : TheWorld().scenes) {
    if (scene->handle == handle) return scene.get();
  }
  return nullptr;
}

void EnsureActiveScene() {
  World& w = TheWorld();
  if (w.dontDestroyScene == 0) {
    auto scene = std::make_unique<SceneData>();
    scene->handle = w.nextSceneHandle++;
    scene->name = "DontDestroyOnLoad";
    w.dontDestroyScene = scene->handle;
    w.scenes.push_back(std::move(scene));
  }
  // The active scene must exist and be loaded. Otherwise the earliest loaded scene takes over, and
  // a new one is created only when none is loaded. The keep-across-loads scene is not put in
  // loadedOrder here, so it is not a candidate.
  if (w.activeScene == 0 || FindScene(w.activeScene) == nullptr || !FindScene(w.activeScene)->loaded) {
    if (!w.loadedOrder.empty()) {
      w.activeScene = w.loadedOrder.front();
    } else {
      w.activeScene = Scenes::CreateScene("Untitled").handle();
    }
  }
}

SceneData& ActiveSceneData() {
  EnsureActiveScene();
  return *FindScene(TheWorld().activeScene);
}

std::vector<GameObject*>& RootListOf(GameObject& object) {
  SceneData* scene = FindScene(ObjectAccess::SceneHandle(object));
  // An object whose scene cannot be found is treated as belonging to the active scene, so callers
  // always get a list.
  if (scene == nullptr) scene = &ActiveSceneData();
  return scene->roots;
}

// ---- enable / disable ----

namespace {

// Requiring Awoken keeps OnEnable from running before Awake; the other tests cover the owner, its
// hierarchy and the component's own switch.
bool WantsLoop(Component& component) {
  GameObject* owner = ObjectAccess::Owner(component);
  return owner != nullptr && ObjectAccess::Awoken(component) && owner->activeInHierarchy() &&
         component.IsEnabledSelf();
}

void EnterLoop(Component& component) {
  auto* behaviour = dynamic_cast<MonoBehaviour*>(&component);
  if (behaviour != nullptr) {
    World& w = TheWorld();
    w.lists[kEnabledList].Add(behaviour);
    std::uint8_t skipped = ObjectAccess::Unsubscribed(*behaviour);
    for (int slot = 0; slot < kUpdateSlotCount; ++slot) {
      if ((skipped & (1u << slot)) == 0) w.lists[slot].Add(behaviour);
    }
    // A behaviour disabled and enabled again before its Start ran is still in the queue, because
    // LeaveLoop does not take it out. These flags stop a second entry.
    if (!ObjectAccess::Started(*behaviour) && !ObjectAccess::StartQueued(*behaviour)) {
      ObjectAccess::StartQueued(*behaviour) = true;
      w.startQueue.push_back(behaviour);
    }
  }
}

void LeaveLoop(Component& component) {
  if (auto* behaviour = dynamic_cast<MonoBehaviour*>(&component)) {
    for (BehaviourList& list : TheWorld().lists) list.Remove(behaviour);
  }
}

}  // namespace

void SyncComponentState(Component& component) {
  // A destroyed component keeps its state until the flush, which runs its OnDisable.
  if (component.IsDestroyed()) return;
  bool want = WantsLoop(component);
  bool& inLoop = ObjectAccess::EnabledInLoop(component);
  if (want == inLoop) return;
  // The flag changes before the callback, so a nested sync from inside OnEnable or OnDisable sees
  // the new state and does not repeat the call.
  inLoop = want;
  if (want) {
    EnterLoop(component);
    FrameLoop::Guard([&] { component.OnEnable(); });
  } else {
    LeaveLoop(component);
    FrameLoop::Guard([&] { component.OnDisable(); });
  }
}

void RefreshActive(GameObject& object) {
  Transform* parent = object.transform()->parent();
  bool parentActive = parent == nullptr || parent->gameObject()->activeInHierarchy();
  bool now = object.activeSelf() && parentActive;
  // Descendants depend on this object only through this value, so when it is unchanged the whole
  // subtree can be skipped.
  if (now == object.activeInHierarchy()) return;
  // Must be stored before the components are synced, since WantsLoop reads it from the owner.
  ObjectAccess::ActiveInHierarchy(object) = now;
  auto& components = ObjectAccess::Components(object);
  // Callbacks may add components, so the loop goes by index and reads the size again each time;
  // iterators would not survive the vector growing.
  for (std::size_t i = 0; i < components.size(); ++i) SyncComponentState(*components[i]);
  auto& children = ObjectAccess::Children(*object.transform());
  for (std::size_t i = 0; i < children.size(); ++i) RefreshActive(*children[i]->gameObject());
}

// Awake runs first, and the sync then decides on OnEnable and the Start queue. A component that
// switches itself off in Awake is therefore not enabled afterwards.
void RunCreation(Component& component) {
  ObjectAccess::Awoken(component) = true;
  FrameLoop::Guard([&] { component.Awake(); });
  SyncComponentState(component);
}

// ---- destruction ----

namespace {

// Does the disabling directly because SyncComponentState ignores destroyed components, and this
// tree has already been marked. The flag is cleared before OnDisable so that the call happens
// once.
void DisableTree(GameObject& object) {
  auto& components = ObjectAccess::Components(object);
  for (std::size_t i = 0; i < components.size(); ++i) {
    Component& component = *components[i];
    if (!ObjectAccess::EnabledInLoop(component)) continue;
    ObjectAccess::EnabledInLoop(component) = false;
    LeaveLoop(component);
    FrameLoop::Guard([&] { component.OnDisable(); });
  }
  auto& children = ObjectAccess::Children(*object.transform());
  for (std::size_t i = 0; i < children.size(); ++i) DisableTree(*children[i]->gameObject());
}

void DestroyCallsOfTree(GameObject& object) {
  auto& components = ObjectAccess::Components(object);
  for (std::size_t i = 0; i < components.size(); ++i) {
    Component& component = *components[i];
    if (ObjectAccess::Flushed(component)) continue;
    // Set before the call so that destroying the component from its own OnDestroy does nothing. A
    // component that never ran Awake gets no OnDestroy.
    ObjectAccess::Flushed(component) = true;
    if (ObjectAccess::Awoken(component)) FrameLoop::Guard([&] { component.OnDestroy(); });
  }
  auto& children = ObjectAccess::Children(*object.transform());
  for (std::size_t i = 0; i < children.size(); ++i) DestroyCallsOfTree(*children[i]->gameObject());
}

// Marks the game objects only. Marking components here would make DestroyCallsOfTree skip their
// OnDestroy.
void MarkTreeFlushing(GameObject& object) {
  ObjectAccess::Flushed(object) = true;
  for (Transform* child : ObjectAccess::Children(*object.transform())) MarkTreeFlushing(*child->gameObject());
}

void MarkTreeDestroyed(GameObject& object) {
  ObjectAccess::Destroyed(object) = true;
  for (Component* component : ObjectAccess::Components(object)) ObjectAccess::Destroyed(*component) = true;
  for (Transform* child : ObjectAccess::Children(*object.transform())) MarkTreeDestroyed(*child->gameObject());
}

// Edits the links directly instead of calling SetParent, which would move the object to the
// scene's roots and report a pose change for a dying tree.
void DetachFromTree(GameObject& object) {
  Transform* transform = object.transform();
  Transform*& parent = ObjectAccess::Parent(*transform);
  std::vector<GameObject*>* roots = nullptr;
  if (parent != nullptr) {
    auto& siblings = ObjectAccess::Children(*parent);
    siblings.erase(std::remove(siblings.begin(), siblings.end(), transform), siblings.end());
    parent = nullptr;
  } else if (SceneData* scene = FindScene(ObjectAccess::SceneHandle(object))) {
    roots = &scene->roots;
    roots->erase(std::remove(roots->begin(), roots->end(), &object), roots->end());
  }
}

}  // namespace

void MarkDestroyed(Object& object) {
  if (auto* gameObject = dynamic_cast<GameObject*>(&object)) {
    MarkTreeDestroyed(*gameObject);
  } else {
    ObjectAccess::Destroyed(object) = true;
  }
}

void FinishDestroy(Object& object) {
  if (auto* gameObject = dynamic_cast<GameObject*>(&object)) {
    // Flushing is marked first so a nested DestroyImmediate of this tree from a destroy call is a no-op.
    if (ObjectAccess::Flushed(*gameObject)) return;
    MarkTreeDestroyed(*gameObject);
    MarkTreeFlushing(*gameObject);
    // Every OnDisable in the tree runs before the first OnDestroy, and memory is freed only after
    // both passes, so callbacks can still reach the rest of the tree.
    DisableTree(*gameObject);
    DestroyCallsOfTree(*gameObject);
    DetachFromTree(*gameObject);
    FreeTree(gameObject);
    return;
  }
  if (auto* component = dynamic_cast<Component*>(&object)) {
    if (ObjectAccess::Flushed(*component)) return;
    ObjectAccess::Flushed(*component) = true;
    ObjectAccess::Destroyed(*component) = true;
    if (ObjectAccess::EnabledInLoop(*component)) {
      ObjectAccess::EnabledInLoop(*component) = false;
      LeaveLoop(*component);
      FrameLoop::Guard([&] { component->OnDisable(); });
    }
    if (ObjectAccess::Awoken(*component)) FrameLoop::Guard([&] { component->OnDestroy(); });
    // The owner's list must drop the pointer before the delete, or later walks over its components
    // would read freed memory.
    if (GameObject* owner = ObjectAccess::Owner(*component)) {
      auto& components = ObjectAccess::Components(*owner);
      components.erase(std::remove(components.begin(), components.end(), component), components.end());
    }
    delete component;
    return;
  }
  ObjectAccess::Destroyed(object) = true;
  // The flag ensures that ReleaseAfterDestroy is called once per object.
  if (!ObjectAccess::Flushed(object)) {
    ObjectAccess::Flushed(object) = true;
    ObjectAccess::ReleaseAfterDestroy(object);
  }
}

void FlushDestroyed() {
  World& w = TheWorld();
  // Destroy calls may destroy more objects; those are handled in the same flush.
  while (!w.pendingDestroy.empty()) {
    // Swapping lets callbacks append to pendingDestroy while this batch is walked; the outer loop
    // then picks up what they added.
    w.flushBatch.swap(w.pendingDestroy);
    for (const PendingEntry& entry : w.flushBatch) {
      // Entries here are normally marked destroyed already, so ResolveSlot would return null for
      // them.
      Object* object = ResolveSlotIncludingDestroyed(entry.index, entry.generation);
      if (object == nullptr || ObjectAccess::Flushed(*object)) continue;
      if (auto* component = dynamic_cast<Component*>(object)) {
        // A component whose object is destroyed goes with the object.
        GameObject* owner = ObjectAccess::Owner(*component);
        if (owner != nullptr && owner->IsDestroyed()) continue;
      }
      FinishDestroy(*object);
    }
    w.flushBatch.clear();
  }
  // Destroyed behaviours left holes in the lists, and this closes them unless a dispatch is still
  // running.
  for (BehaviourList& list : w.lists) list.CompactIfIdle();
}

void DestroyDueDelayed() {
  World& w = TheWorld();
  if (w.delayedDestroy.empty()) return;
  // Delays count scaled game time, so they stand still while the time scale is 0.
  double now = Time::timeAsDouble();
  std::size_t out = 0;
  for (std::size_t i = 0; i < w.delayedDestroy.size(); ++i) {
    // Copied because Destroy may run code that grows the vector and moves its storage.
    DelayedDestroy entry = w.delayedDestroy[i];
    if (entry.due <= now) {
      if (Object* object = ResolveSlot(entry.index, entry.generation)) Object::Destroy(object);
    } else {
      // Kept entries slide to the front: with due times 1, 5 and 2 at time 2, only 5 remains and
      // the size becomes 1. Due entries whose object is already gone are simply dropped.
      w.delayedDestroy[out++] = entry;
    }
  }
  w.delayedDestroy.resize(out);
}

// Frees children before their parent. Each child is unlinked from both sides first, so neither
// keeps a pointer to the other while being deleted.
void FreeTree(GameObject* object) {
  auto& children = ObjectAccess::Children(*object->transform());
  while (!children.empty()) {
    Transform* child = children.back();
    children.pop_back();
    ObjectAccess::Parent(*child) = nullptr;
    FreeTree(child->gameObject());
  }
  delete object;
}

void FreeAllObjects() {
  World& w = TheWorld();
  for (auto& scene : w.scenes) {
    std::vector<GameObject*> roots;
    // Taking the list out first means that nothing done during the deletes can alter the vector
    // being walked.
    roots.swap(scene->roots);
    for (GameObject* root : roots) {
      // No engine calls: tests reset between cases and must not run leftover game code.
      MarkTreeDestroyed(*root);
      FreeTree(root);
    }
  }
}

World::~World() {
  for (auto& scene : scenes) {
    for (GameObject* root : scene->roots) FreeTree(root);
    scene->roots.clear();
  }
}

// Objects are freed first, while the scenes and lists they refer to still exist. The slot table
// and the scene handle counter are left as they are, so handles from before the reset do not match
// new objects or scenes.
void ResetWorld() {
  World& w = TheWorld();
  FreeAllObjects();
  w.scenes.clear();
  w.loadedOrder.clear();
  w.activeScene = 0;
  w.dontDestroyScene = 0;
  for (BehaviourList& list : w.lists) list.Clear();
  w.startQueue.clear();
  w.pendingDestroy.clear();
  w.flushBatch.clear();
  w.delayedDestroy.clear();
  w.creationBatchDepth = 0;
  w.creationPending.clear();
  for (auto& hooks : w.hooks) hooks.clear();
  for (int& depth : w.hookDispatchDepth) depth = 0;
  for (bool& holes : w.hookHoles) holes = false;
  w.renderEnabled = false;
  w.targetFrameRate = -1;
  w.quitting = false;
  LayerMask::ResetLayerNames();
  // Leaves the world ready for use, with a new keep-across-loads scene and an empty active one.
  EnsureActiveScene();
}

}  // namespace Engine::Detail
