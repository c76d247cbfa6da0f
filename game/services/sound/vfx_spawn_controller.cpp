// Visual-effect spawning by kind.
#include "game/services/sound/vfx_spawn_controller.h"

#include <algorithm>

#include "platform/engine/transform.h"
#include "platform/math/random.h"

Engine::GameObject* VisualEffectData::GetRandomEffect() const {
  if (EffectList.empty()) return nullptr;
  // Relies on Range leaving out its upper bound: three entries give index 0, 1 or 2. The empty
  // case is handled first, as it has no valid index.
  return EffectList[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(EffectList.size())))].Get();
}

void VFXSpawnController::SpawnVFX(VisualEffectType visualEffectType, const Engine::Vector3& position,
                                  Engine::Transform* parent, std::optional<Engine::Vector3> localScale,
                                  bool isDestroyedOnEnd, float timeDestroy) {
  const VisualEffectData* data = GetVisualEffectDataByType(visualEffectType);
  if (data == nullptr) return;
  Engine::GameObject* effect = data->GetRandomEffect();
  if (effect == nullptr) return;  // an empty list, or a template that was destroyed
  Engine::GameObject* instance = Engine::Object::Instantiate(*effect, parent, false);
  // Set after parenting, so position is applied as a world position whatever the parent's own
  // placement.
  instance->transform()->SetPosition(position);
  if (localScale) instance->transform()->SetLocalScale(*localScale);
  // The instance is removed timeDestroy seconds later; with the flag off, it is left to the
  // caller's scene.
  if (isDestroyedOnEnd) Engine::Object::Destroy(instance, timeDestroy);
}

// The first match wins. The pointer refers into VisualEffectDatas, so it must not be kept across
// UpdateVFXs, which rebuilds that list.
const VisualEffectData* VFXSpawnController::GetVisualEffectDataByType(VisualEffectType type) const {
  for (const auto& data : VisualEffectDatas)
    if (data.VisualEffectType == type) return &data;
  return nullptr;
}

bool VFXSpawnController::IsItemExistedByVisualEffectType(VisualEffectType type) const {
  return GetVisualEffectDataByType(type) != nullptr;
}

// Adds an empty entry for each listed kind that is missing, then drops repeated kinds. A new kind
// must be added to the loop's list by hand.
void VFXSpawnController::UpdateVFXs() {
  for (VisualEffectType kind : {VisualEffectType::Default})
    if (!IsItemExistedByVisualEffectType(kind)) VisualEffectDatas.push_back(VisualEffectData{{}, kind});
  std::vector<VisualEffectData> unique;
  for (const auto& data : VisualEffectDatas) {
    bool seen = std::any_of(unique.begin(), unique.end(),
                            [&](const VisualEffectData& d) { return d.VisualEffectType == data.VisualEffectType; });
    // Keeps the earliest entry of a kind, the same one the lookup returned before, so removing
    // duplicates does not change which effects are spawned.
    if (!seen) unique.push_back(data);
  }
  VisualEffectDatas = std::move(unique);
}

void VFXSpawnController::Awake() { Engine::Object::DontDestroyOnLoad(gameObject()); }
