// Spawns visual-effect objects by kind: a random template of the kind, placed in the world, optionally scaled
// and destroyed after a while.
#pragma once

#include <optional>
#include <vector>

#include "game/gameplay/core/singleton.h"
#include "platform/assets/field_codec.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/math/vector3.h"

enum class VisualEffectType { Default = 0 };
ZELVANE_ENUM(VisualEffectType, {"Default", VisualEffectType::Default})

struct VisualEffectData {
  std::vector<Engine::Ref<Engine::GameObject>> EffectList;  // templates (scene objects)
  ::VisualEffectType VisualEffectType = ::VisualEffectType::Default;

  // A template at a uniform random index; nullptr when the list is empty.
  Engine::GameObject* GetRandomEffect() const;
};

class VFXSpawnController : public Singleton<VFXSpawnController> {
public:
  std::vector<VisualEffectData> VisualEffectDatas;

  // Makes an instance of a random template of the kind under parent (local placement kept), moves it to the
  // world position, applies the local scale if given and, when asked, destroys it timeDestroy seconds later.
  void SpawnVFX(VisualEffectType visualEffectType, const Engine::Vector3& position, Engine::Transform* parent = nullptr,
                std::optional<Engine::Vector3> localScale = std::nullopt, bool isDestroyedOnEnd = true,
                float timeDestroy = 2.0f);
  const VisualEffectData* GetVisualEffectDataByType(VisualEffectType type) const;
  bool IsItemExistedByVisualEffectType(VisualEffectType type) const;
  // Editing step: an empty entry for every missing kind, then only the first entry of each kind.
  void UpdateVFXs();

  void Awake() override;
};
