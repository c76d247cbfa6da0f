// Shared fixture of the hazard and creature tests: a headless engine with the 3D physics, a small character
// (a "Player"-tagged box body with the character controller), a recorder of the outcome events on the bus, a switch for the play state and a
// sound controller whose clips are named after their sound kinds.
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "game/data/config_controller.h"
#include "game/data/config_types.h"
#include "game/gameplay/core/event_dispatcher.h"
#include "game/gameplay/creatures/creature_registration.h"
#include "game/gameplay/creatures/game_link.h"
#include "game/gameplay/hazards/hazard_registration.h"
#include "game/gameplay/movers/mover_registration.h"
#include "game/gameplay/player/player_controller.h"
#include "game/services/sound/sound_controller.h"
#include "platform/anim/anim_registration.h"
#include "platform/anim/tween/tween.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_registration.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/headless_driver.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/log/debug.h"
#include "platform/log/log_capture.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_registration.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/render_registration.h"

using Pattern::Observer::EventName;
using Events = std::vector<EventName>;
using Sounds = std::vector<std::string>;

class HazardTest : public ::testing::Test {
public:
  static std::string SafeName(std::string name) {
    for (char& c : name) if (c == '/') c = '_';
    return name;
  }

  HazardTest() {
    Engine::Debug::SetQuiet(true);
    dataDir = std::filesystem::temp_directory_path() /
              ("hazards_test_" + std::to_string(::getpid()) + "_" +
               SafeName(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    Engine::PlayerPrefs::Open(dataDir / "prefs.db");
    Engine::RegisterPhysicsComponents();
    Engine::RegisterRenderComponents();
    Engine::RegisterAnimComponents();
    Engine::RegisterAudioComponents();
    RegisterCreatureComponents();
    RegisterMoverComponents();
    RegisterHazardComponents();
    GameLink::SetPlayingProbe([this] { return playing; });
    ListenToOutcomes();
    MakeSoundController();
  }
  // Records the bus events a hazard raises (again after an engine reset, which empties the bus).
  void ListenToOutcomes() {
    for (EventName name : {EventName::OnReleaseHand, EventName::OnLoseGame, EventName::OnBurnerPlayer,
                           EventName::OnWinGame}) {
      EventDispatcher::AddListener(name, recorder);
    }
  }
  ~HazardTest() override {
    EventDispatcher::RemoveAllListeners();
    GameLink::SetPlayingProbe({});
    Tweening::Reset();
    ConfigController::Sound.reset();
    Engine::AudioClip::UnloadAll();
    Engine::AudioDevice::ClearRecord();
    Engine::PlayerPrefs::Close();
    std::filesystem::remove_all(dataDir);
  }

  void Step(int frames = 1) { driver.Step(frames, 1.0 / 50); }
  // Advances by about the given seconds of game time.
  void Run(float seconds) { Step(static_cast<int>(seconds * 50.0f + 0.5f)); }

  // The stand-in character: a kinematic (riding the tray) or dynamic box body tagged "Player".
  Engine::GameObject* MakeCharacter(Engine::Vector3 position, bool kinematic = true, const char* tag = "Player") {
    auto* character = Engine::GameObject::Create("Character", nullptr);
    character->SetTag(tag);
    character->transform()->SetPosition(position);
    auto* body = character->AddComponent<Engine::Rigidbody>();
    body->SetIsKinematic(kinematic);
    body->SetConstraints(Engine::RigidbodyConstraints::FreezePositionZ | Engine::RigidbodyConstraints::FreezeRotation);
    character->AddComponent<Engine::BoxCollider>()->SetSize(Engine::Vector3{0.5f, 0.5f, 0.5f});
    character->AddComponent<PlayerController>();
    return character;
  }
  // An inactive effect object, as levels place them.
  Engine::GameObject* MakeEffect(const char* name) {
    auto* effect = Engine::GameObject::Create(name, nullptr);
    effect->SetActive(false);
    return effect;
  }
  // A hazard body at the position with a solid or trigger box collider and the component T.
  template <class T>
  T* MakeHazard(Engine::Vector3 position, bool trigger = false, Engine::Vector3 size = {1.0f, 1.0f, 1.0f}) {
    auto* object = Engine::GameObject::Create("Hazard", nullptr);
    object->transform()->SetPosition(position);
    auto* box = object->AddComponent<Engine::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return object->AddComponent<T>();
  }

  // The clip names played as one-shot effects since the last clear; clips carry their kind's name.
  std::vector<std::string> PlayedSounds() const {
    std::vector<std::string> names;
    for (const auto& record : Engine::AudioDevice::Played()) names.push_back(record.clip);
    return names;
  }

  bool playing = true;
  std::vector<EventName> events;
  EventCallback recorder =
      EventCallback::FromCallable([this](EventName name, const std::any&) { events.push_back(name); });
  std::filesystem::path dataDir;
  Engine::HeadlessDriver driver;
  Engine::LogCapture log;

private:
  void MakeSoundController() {
    auto config = std::make_shared<SoundConfig>();
    for (SoundType type : {SoundType::FlappyBirdFly, SoundType::FlappyBirdHit, SoundType::CanonAttack,
                           SoundType::BombExploxe, SoundType::WaterSplash, SoundType::TentaclesAppear,
                           SoundType::ThornTrap}) {
      Engine::AudioClip::Create(EnumName(type), 0.5f);
      config->SoundDatas.push_back(SoundData{type, {EnumName(type)}});
    }
    ConfigController::Sound = config;
    auto* root = Engine::GameObject::Create("SoundController", nullptr);
    auto* fx = Engine::GameObject::Create("Fx", root->transform())->AddComponent<Engine::AudioSource>();
    fx->SetPlayOnAwake(false);
    auto* controller = root->AddComponent<SoundController>();
    controller->FxAudio = Engine::Ref<Engine::AudioSource>(fx);
    Step();
    Engine::AudioDevice::ClearRecord();
  }
};
