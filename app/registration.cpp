// Calls each library's registration function; a library added to the game adds its call here.
#include "app/registration.h"

#include "framework/services/ads/ad_settings.h"
#include "game/popups/popup_registration.h"
#include "game/services/sound/sound_registration.h"
#include "platform/anim/anim_registration.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_registration.h"
#include "platform/physics/physics_registration.h"
#include "platform/render/render_registration.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_registration.h"

namespace App {

void RegisterAllTypes() {
  Engine::RegisterRenderComponents();
  Engine::RegisterPhysicsComponents();
  Engine::RegisterAudioComponents();
  Engine::RegisterAnimComponents();
  Engine::UI::RegisterUIComponents();
  RegisterSoundComponents();
  RegisterPopupComponents();
  Zelvane::Monetization::RegisterAdSettings();
  // Animation poses tint the object's sprite; the animation library knows nothing of the renderer.
  Engine::AnimationTint::SetSink([](Engine::GameObject& object, const Engine::Color& tint) {
    if (auto* sprite = object.GetComponent<Engine::SpriteRenderer>()) sprite->SetColor(tint);
  });
}

}  // namespace App
