// Sound kinds played on the two sources under the stored switches, the missing-kind warning, and the
// visual-effect spawner.
#include <filesystem>
#include <fstream>
#include <memory>

#include "services_fixture.h"
#include "game/data/config_controller.h"
#include "game/data/data.h"
#include "game/services/sound/sound_controller.h"
#include "game/services/sound/sound_registration.h"
#include "game/services/sound/vfx_spawn_controller.h"
#include "platform/assets/asset_paths.h"
#include "platform/assets/resources.h"
#include "platform/assets/template_instantiate.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/engine/transform.h"

using Engine::AudioSource;

// Fills a sound configuration and a set of short clips, then checks what a controller does with
// its two sources through the device's play record, the sources' own state and the log. The
// configuration, clips, record and change notification are shared statics, so the constructor sets
// them up and the destructors put them back between tests. Switches are written through Data and
// reach the controller by the change notification. The last two tests leave sound aside and drive
// the effect spawner, first from lists set by hand and then from a template file.
class SoundTest : public ServicesTest {
protected:
  SoundTest() {
    Engine::AudioClip::Create("win_a", 1.0f);
    Engine::AudioClip::Create("win_b", 1.0f);
    Engine::AudioClip::Create("home", 5.0f);
    Engine::AudioClip::Create("game", 5.0f);
    auto config = std::make_shared<SoundConfig>();
    // WinGame is listed twice on purpose, with win_a before win_b, so a lookup that took the last
    // entry would show up. Rolling has an entry but no clips, which is a different case from a
    // kind that has no entry at all.
    config->SoundDatas = {SoundData{SoundType::WinGame, {"win_a"}},
                          SoundData{SoundType::BackgroundHome, {"home"}},
                          SoundData{SoundType::BackgroundInGame, {"game"}},
                          SoundData{SoundType::WinGame, {"win_b"}},
                          SoundData{SoundType::Rolling, {}}};
    ConfigController::Sound = config;
    Engine::AudioDevice::ClearRecord();
  }
  // Runs before the ServicesTest destructor, while the headless driver is still alive. The
  // configuration is a static, so without the reset the next test would start with this one's
  // entries.
  ~SoundTest() override {
    ConfigController::Sound.reset();
    Engine::AudioClip::UnloadAll();
    Engine::AudioDevice::ClearRecord();
  }
  // The controller as the gameplay scene holds it, after its start step.
  SoundController* MakeController() {
    auto* root = Engine::GameObject::Create("SoundController", nullptr);
    auto* background = Engine::GameObject::Create("Background", root->transform())->AddComponent<AudioSource>();
    auto* fx = Engine::GameObject::Create("Fx", root->transform())->AddComponent<AudioSource>();
    // Play on awake is turned off before the first step, so that neither source starts by itself
    // and the play record holds just what a test asked for.
    background->SetPlayOnAwake(false);
    fx->SetPlayOnAwake(false);
    auto* controller = root->AddComponent<SoundController>();
    // Both references are set before the step, because the start step applies the stored switches
    // to these sources.
    controller->BackgroundAudio = Engine::Ref<AudioSource>(background);
    controller->FxAudio = Engine::Ref<AudioSource>(fx);
    Step();
    return controller;
  }
};

TEST_F(SoundTest, StoredSwitchesMuteTheirSourceAtStartAndOnEveryChange) {
  struct Case { bool background, effects; };
  // The switches are stored before the controller is made, so each case tests what is read at
  // start. All four combinations are tried, so a controller that mixed up the two switches would
  // fail on the second or third.
  for (Case c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
    Data::SetBgSoundState(c.background);
    Data::SetFxSoundState(c.effects);
    SoundController* controller = MakeController();
    EXPECT_EQ(controller->BackgroundAudio->mute(), !c.background);
    EXPECT_EQ(controller->FxAudio->mute(), !c.effects);
    Engine::Object::Destroy(controller->gameObject());
    // The step lets the destruction take effect before the next controller is made; otherwise two
    // controllers could be listening at once.
    Step();
  }
  EXPECT_FALSE(EventController::OnSoundChanged.HasSubscribers()) << "destroyed controllers leave the notification";

  Data::SetBgSoundState(true);
  Data::SetFxSoundState(true);
  SoundController* controller = MakeController();
  // There is no step between the change and the check, so the mute has to be applied inside the
  // setter's call and not on a later frame.
  Data::SetFxSoundState(false);
  EXPECT_TRUE(controller->FxAudio->mute()) << "applied at once through the change notification";
  EXPECT_FALSE(controller->BackgroundAudio->mute());
  Data::SetBgSoundState(false);
  EXPECT_TRUE(controller->BackgroundAudio->mute());
}

TEST_F(SoundTest, BackgroundStartedWhileMutedPlaysSilentlyAndIsHeardWhenSwitchedOn) {
  Data::SetBgSoundState(false);
  SoundController* controller = MakeController();
  controller->PlayBackground(SoundType::BackgroundHome);
  ASSERT_EQ(controller->BackgroundAudio->clip()->name(), "home");
  EXPECT_TRUE(controller->BackgroundAudio->isPlaying());
  EXPECT_TRUE(controller->BackgroundAudio->mute());
  // An assertion, because calling back() on an empty record would be undefined.
  ASSERT_FALSE(Engine::AudioDevice::Played().empty());
  EXPECT_TRUE(Engine::AudioDevice::Played().back().muted);
  // Eight frames of 1/64 s make 0.125 s, far less than the 5 s of the home clip, so the clip is
  // still under way when the switch is turned on.
  Step(8);
  Data::SetBgSoundState(true);
  EXPECT_FALSE(controller->BackgroundAudio->mute());
  EXPECT_GT(controller->BackgroundAudio->time(), 0.0f) << "the clip went on while muted";

  controller->PlayBackground(SoundType::BackgroundInGame);
  EXPECT_EQ(controller->BackgroundAudio->clip()->name(), "game") << "replaces the clip that played";
  EXPECT_EQ(controller->BackgroundAudio->time(), 0.0f);
  controller->PauseBackground();
  EXPECT_FALSE(controller->BackgroundAudio->isPlaying());
}

TEST_F(SoundTest, EffectsOverlapUseTheFirstEntryOfAKindAndMissingKindsOnlyWarn) {
  SoundController* controller = MakeController();
  controller->PlayFX(SoundType::WinGame);
  controller->PlayFX(SoundType::WinGame);
  EXPECT_EQ(controller->FxAudio->oneShotCount(), 2);
  // Both calls came without a step between them, so the 1 s clips overlap on the one source. Each
  // record has to be a one-shot of the first WinGame entry.
  for (const auto& record : Engine::AudioDevice::Played()) {
    EXPECT_EQ(record.clip, "win_a") << "the second WinGame entry is never used";
    EXPECT_TRUE(record.oneShot);
    EXPECT_EQ(record.source, "Fx");
  }

  // Emptied here so that the check for an empty record further down covers just the calls that
  // follow.
  Engine::AudioDevice::ClearRecord();
  // Neither ThornTrap nor ClickButton has an entry, so each call adds one warning and the count
  // goes from 0 to 2. Rolling is found and merely has nothing to play, so the count stays at 2.
  controller->PlayFX(SoundType::ThornTrap);
  controller->PlayBackground(SoundType::ClickButton);
  EXPECT_EQ(log.Count(Engine::LogType::Warning, "Can't found sound data"), 2u);
  controller->PlayFX(SoundType::Rolling);  // a kind without clips
  EXPECT_EQ(log.Count(Engine::LogType::Warning, "Can't found sound data"), 2u);
  EXPECT_TRUE(Engine::AudioDevice::Played().empty());

  // With no configuration at all the call must neither crash nor play; it ends in the same warning
  // as a missing kind, which makes the third.
  ConfigController::Sound.reset();
  controller->PlayFX(SoundType::WinGame);
  EXPECT_EQ(log.Count(Engine::LogType::Warning, "Can't found sound data"), 3u) << "no configuration published";
}

TEST_F(SoundTest, ControllersAreFoundBySearchAndSurviveSceneLoads) {
  SoundController* controller = MakeController();
  EXPECT_EQ(Singleton<SoundController>::Instance(), controller);
  EXPECT_EQ(controller->gameObject()->scene().name(), "DontDestroyOnLoad");
}

TEST_F(SoundTest, SpawnedEffectIsPlacedScaledAndDestroyedLater) {
  auto* vfx = Engine::GameObject::Create("VFX", nullptr)->AddComponent<VFXSpawnController>();
  auto* effectTemplate = Engine::GameObject::Create("Spark", nullptr);
  effectTemplate->transform()->SetLocalScale({2, 2, 2});
  auto* parent = Engine::GameObject::Create("Parent", nullptr);
  // The parent is moved off the origin so that world and local positions differ, and the template
  // has scale 2 so that a kept scale can be told from the default of 1.
  parent->transform()->SetPosition({10, 0, 0});

  vfx->SpawnVFX(VisualEffectType::Default, {1, 2, 3}, parent->transform());
  EXPECT_EQ(parent->transform()->childCount(), 0) << "no entry of the kind yet";

  vfx->VisualEffectDatas = {VisualEffectData{{}, VisualEffectType::Default}};
  vfx->SpawnVFX(VisualEffectType::Default, {1, 2, 3}, parent->transform());
  EXPECT_EQ(parent->transform()->childCount(), 0) << "an empty template list spawns nothing";

  vfx->VisualEffectDatas[0].EffectList = {Engine::Ref<Engine::GameObject>(effectTemplate)};
  // No scale is given here, so the copy keeps the template's 2, and it is to be destroyed after
  // 0.5 s. The next call gives its own scale of 3 and turns the destruction off.
  vfx->SpawnVFX(VisualEffectType::Default, {1, 2, 3}, parent->transform(), std::nullopt, true, 0.5f);
  vfx->SpawnVFX(VisualEffectType::Default, {4, 5, 6}, parent->transform(), Engine::Vector3{3, 3, 3}, false);
  ASSERT_EQ(parent->transform()->childCount(), 2);
  Engine::GameObject* first = parent->transform()->GetChild(0)->gameObject();
  Engine::GameObject* second = parent->transform()->GetChild(1)->gameObject();
  EXPECT_EQ(first->transform()->position(), (Engine::Vector3{1, 2, 3}));
  // The position passed in is a world position: with the parent at x = 10, world x = 1 becomes
  // local x = 1 - 10 = -9.
  EXPECT_EQ(first->transform()->localPosition(), (Engine::Vector3{-9, 2, 3}));
  EXPECT_EQ(first->transform()->localScale(), (Engine::Vector3{2, 2, 2}));
  EXPECT_EQ(second->transform()->localScale(), (Engine::Vector3{3, 3, 3}));

  // The raw pointers must not be used once an object is destroyed. A Ref turns false instead, so
  // it can be tested after the steps.
  Engine::Ref<Engine::GameObject> firstRef(first), secondRef(second);
  driver.Step(40, 1.0 / 64);  // 0.625 s
  EXPECT_FALSE(firstRef) << "destroyed after its time";
  EXPECT_TRUE(secondRef);

  // A second entry of the same kind, this time with an empty list. After the update the one entry
  // left still has its one effect, so it was the later duplicate that went.
  vfx->VisualEffectDatas.push_back(VisualEffectData{{}, VisualEffectType::Default});
  vfx->UpdateVFXs();
  ASSERT_EQ(vfx->VisualEffectDatas.size(), 1u);
  EXPECT_EQ(vfx->VisualEffectDatas[0].EffectList.size(), 1u) << "the first entry of the kind is kept";
}

// The effect lists come from the template the controller is made from, with their templates remapped to the copy.
TEST_F(SoundTest, EffectListsAreReadFromTheControllersTemplate) {
  // The loader finds component types by the name in the file, so the types must be registered
  // before the load.
  RegisterSoundComponents();
  const std::filesystem::path root = dataDir.path() / "assets";
  std::filesystem::create_directories(root / "Resources" / "Effects");
  // The stream is a temporary that closes at the end of this statement, so the whole file is on
  // disk before it is loaded.
  std::ofstream(root / "Resources" / "Effects" / "Spawner.json") << R"({
    "name": "VFXSpawnController",
    "components": [{"type": "VFXSpawnController", "fields": {
      "VisualEffectDatas": [{"VisualEffectType": "Default", "EffectList": ["Spark"]}]}}],
    "children": [{"name": "Spark", "active": false}]
  })";
  Engine::AssetPaths::SetRoot(root);
  Engine::Resources::ClearCache();
  auto source = Engine::Resources::Load<VFXSpawnController>("Effects/Spawner");
  ASSERT_TRUE(static_cast<bool>(source)) << (log.Entries().empty() ? "" : log.Entries().back().message);
  VFXSpawnController* vfx = Engine::Instantiate(source, nullptr);
  ASSERT_NE(vfx, nullptr);
  ASSERT_EQ(vfx->VisualEffectDatas.size(), 1u);
  const VisualEffectData& data = vfx->VisualEffectDatas[0];
  EXPECT_EQ(data.VisualEffectType, VisualEffectType::Default);
  ASSERT_EQ(data.EffectList.size(), 1u);
  ASSERT_TRUE(data.EffectList[0]);
  // The list names the child by its path in the template. After instantiation it must point at the
  // child of this copy; a reference left on the loaded template would have another parent.
  EXPECT_EQ(data.EffectList[0]->transform()->parent(), vfx->transform()) << "the copy's own child";

  auto* parent = Engine::GameObject::Create("Parent", nullptr);
  vfx->SpawnVFX(VisualEffectType::Default, {1, 2, 3}, parent->transform(), std::nullopt, false);
  ASSERT_EQ(parent->transform()->childCount(), 1);
  EXPECT_EQ(parent->transform()->GetChild(0)->gameObject()->name(), "Spark");
}
