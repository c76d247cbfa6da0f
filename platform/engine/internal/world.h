// The engine's internal state shared by its source files: the slot table behind Ref<T>, scenes, the ordered
// behaviour lists of the frame loop, pending destruction and creation batches. Not for use outside the engine.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

namespace Engine {

// Friend of the object classes: the one door through which engine code touches their private state.
struct ObjectAccess {
  static bool& Destroyed(Object& o) { return o.destroyed_; }
  static bool& Flushed(Object& o) { return o.destroyFlushed_; }
  static void ReleaseAfterDestroy(Object& o) { o.ReleaseAfterDestroy(); }
  static std::uint32_t SlotIndex(const Object& o) { return o.slotIndex_; }
  static std::uint32_t SlotGeneration(const Object& o) { return o.slotGeneration_; }
  static void SetSlot(Object& o, std::uint32_t index, std::uint32_t generation) {
    o.slotIndex_ = index;
    o.slotGeneration_ = generation;
  }
  static int& InstanceId(Object& o) { return o.instanceId_; }

  static GameObject*& Owner(Component& c) { return c.gameObject_; }
  static bool& Awoken(Component& c) { return c.awoken_; }
  static bool& EnabledInLoop(Component& c) { return c.enabledInLoop_; }

  static bool& Started(MonoBehaviour& b) { return b.started_; }
  static bool& StartQueued(MonoBehaviour& b) { return b.startQueued_; }
  static std::uint8_t& Unsubscribed(MonoBehaviour& b) { return b.unsubscribed_; }
  static std::int32_t& ListPosition(MonoBehaviour& b, int list) { return b.listPosition_[list]; }

  static std::vector<Component*>& Components(GameObject& g) { return g.components_; }
  static Transform*& TransformOf(GameObject& g) { return g.transform_; }
  static bool& ActiveSelf(GameObject& g) { return g.activeSelf_; }
  static bool& ActiveInHierarchy(GameObject& g) { return g.activeInHierarchy_; }
  static int& SceneHandle(GameObject& g) { return g.sceneHandle_; }
  static GameObject* NewGameObject(std::string name) { return new GameObject(std::move(name)); }

  static Transform*& Parent(Transform& t) { return t.parent_; }
  static std::vector<Transform*>& Children(Transform& t) { return t.children_; }
  static void MarkChanged(Transform& t) { t.MarkChanged(); }
  static void CopyLocal(Transform& to, const Transform& from) {
    to.localPosition_ = from.localPosition_;
    to.localRotation_ = from.localRotation_;
    to.localScale_ = from.localScale_;
  }
};

namespace Detail {

constexpr int kEnabledList = kUpdateSlotCount;  // list index of the enable-order list
constexpr int kListCount = kUpdateSlotCount + 1;

// An ordered list of behaviours where removal leaves a hole, compacted when no dispatch is running, so a
// behaviour can leave (or others can be removed) while the list is being walked.
struct BehaviourList {
  int id = 0;
  std::vector<MonoBehaviour*> items;
  int dispatchDepth = 0;
  bool hasHoles = false;

  void Add(MonoBehaviour* b);
  void Remove(MonoBehaviour* b);
  void CompactIfIdle();
  void Clear();
};

struct SceneData {
  int handle = 0;
  std::string name;
  std::string path;
  int buildIndex = -1;
  bool loaded = true;
  std::vector<GameObject*> roots;
};

struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
  std::uint32_t nextFree = 0;
};

struct PendingEntry {
  std::uint32_t index;
  std::uint32_t generation;
};

struct DelayedDestroy {
  std::uint32_t index;
  std::uint32_t generation;
  double due;  // scaled time
};

// Hooks live behind pointers so one may be added while another runs; removal only marks the entry.
struct HookEntry {
  FrameLoop::HookToken token = 0;
  std::function<void()> hook;
  bool removed = false;
};

struct World {
  World() {
    for (int i = 0; i < kListCount; ++i) lists[i].id = i;
  }
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 is the null handle
  std::uint32_t freeHead = 0;
  int nextInstanceId = 1;

  std::vector<std::unique_ptr<SceneData>> scenes;  // every scene ever created (unloaded ones stay, not loaded)
  std::vector<int> loadedOrder;                     // handles of loaded scenes in load order
  int activeScene = 0;
  int dontDestroyScene = 0;
  int nextSceneHandle = 1;

  BehaviourList lists[kListCount];
  std::vector<MonoBehaviour*> startQueue;

  std::vector<PendingEntry> pendingDestroy;
  std::vector<PendingEntry> flushBatch;
  std::vector<DelayedDestroy> delayedDestroy;

  int creationBatchDepth = 0;
  std::vector<PendingEntry> creationPending;

  std::vector<std::unique_ptr<HookEntry>> hooks[static_cast<int>(FramePhase::Count)];
  int hookDispatchDepth[static_cast<int>(FramePhase::Count)] = {};
  bool hookHoles[static_cast<int>(FramePhase::Count)] = {};
  FrameLoop::HookToken nextHookToken = 1;

  bool renderEnabled = false;
  int targetFrameRate = -1;
  bool quitting = false;
};

World& TheWorld();

// Slot table.
void AllocateSlot(Object& object);
void ReleaseSlot(Object& object);
// The object in the slot even when marked destroyed (not yet freed), else nullptr.
Object* ResolveSlotIncludingDestroyed(std::uint32_t index, std::uint32_t generation) noexcept;
PendingEntry EntryOf(const Object& object);

// Scenes.
SceneData* FindScene(int handle);
SceneData& ActiveSceneData();
void EnsureActiveScene();
std::vector<GameObject*>& RootListOf(GameObject& object);

// Lifecycle.
// Brings a component's OnEnable/OnDisable state in line with its object's activity and its enabled flag.
void SyncComponentState(Component& component);
// Recomputes activeInHierarchy of the object and its descendants, fanning out enable/disable calls.
void RefreshActive(GameObject& object);
// Runs Awake (guarded) and the enable step for a component already attached to its object.
void RunCreation(Component& component);
// Sets the destroyed mark (a GameObject's whole tree).
void MarkDestroyed(Object& object);
// Runs the disable and destroy calls and frees the object (a GameObject with its tree).
void FinishDestroy(Object& object);
void FlushDestroyed();
void DestroyDueDelayed();
// Frees a GameObject tree without engine calls (reset).
void FreeTree(GameObject* object);
void ResetWorld();
// Frees every object of every scene without engine calls.
void FreeAllObjects();

// Called by the MonoBehaviour slot bodies when a behaviour turns out not to override them.
void Unsubscribe(MonoBehaviour& behaviour, UpdateSlot slot);
// Called from ~MonoBehaviour: drops every raw pointer the loop holds.
void ForgetBehaviour(MonoBehaviour& behaviour);

}  // namespace Detail
}  // namespace Engine
