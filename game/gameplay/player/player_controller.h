// The character's looks (the chosen skin, the burned look) and its off-screen check after the release.
#pragma once

#include <any>
#include <vector>

#include "game/gameplay/core/event_name.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"

// Checking begins when the release sets isCheck and ends for good when isOutScreen becomes true.
class PlayerController : public Engine::MonoBehaviour {
public:
  static constexpr const char* MainTextureSlot = "_MainTex";

  Engine::Ref<Engine::Renderer> m_renderer;
  // Filled in Start from the main camera.
  Engine::Ref<Engine::Camera> m_camera;
  float m_timeCheck = 2.5f;
  Engine::Texture2D* m_MainBurned = nullptr;
  // Indexed by the current skin id, so the order of the entries matters.
  std::vector<Engine::Texture2D*> SkinList;
  // Also set when play ends before the character leaves the screen, so true does not prove that it
  // left.
  bool isOutScreen = false;
  bool isCheck = false;

  void SetSkin();
  void Burned();
  void CheckVisibility();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

private:
  void OnReleaseHandEvent(Pattern::Observer::EventName name, const std::any& data);
  void OnBurnerPlayerEvent(Pattern::Observer::EventName name, const std::any& data);
  // Tells OnDestroy whether Start has added the skin handler.
  bool subscribed_ = false;
};
