// Audio: clips from the generated sound set, recorded plays, mute that keeps playing, one-shots, the listener,
// and the real mixer on SDL's dummy driver.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/assets/asset_paths.h"
#include "platform/audio/audio.h"
#include "platform/engine/engine.h"
#include "platform/engine/headless_driver.h"
#include "platform/log/log_capture.h"

namespace {

using Engine::AudioClip;
using Engine::AudioDevice;
using Engine::AudioSource;

// Drives audio sources through a headless engine and checks them against the list of plays that
// the device records. That list, the asset root and the listener are static state shared between
// tests, so the fixture sets them up again before each one. Sources come from a helper that turns
// off their automatic play, which leaves the recorded plays to the test's own calls. Playback time
// advances by stepped frames of 1/64 s, which is exact in binary, so clip ends fall on predictable
// frames.
class AudioTest : public ::testing::Test {
protected:
  void SetUp() override {
    Engine::AssetPaths::SetRoot(std::string(ZELVANE_SOURCE_DIR) + "/assets");
    // Tests read plays by index and count, so entries from an earlier test would shift them.
    AudioDevice::ClearRecord();
    Engine::AudioListener::Reset();
  }
  AudioSource* Source(const char* name) {
    Engine::GameObject* object = Engine::GameObject::Create(name);
    // Play-on-awake takes effect when the batch closes. The batch lives until the return, so the
    // flag is already off by then.
    Engine::CreationBatch batch;
    auto* source = object->AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    return source;
  }
  Engine::HeadlessDriver driver;
};

TEST_F(AudioTest, EverySoundKindHasAClipWithItsLength) {
  const char* kinds[] = {"BackgroundInGame", "BackgroundHome", "ClickButton", "CompletePurchase", "ClaimReward",
                         "WinGame", "LoseGame", "ShowPopupWin", "ShowPopupLose", "ManScream", "Rolling",
                         "FlappyBirdFly", "FlappyBirdHit", "CanonAttack", "BombExploxe", "MainFalling",
                         "WaterSplash", "TentaclesAppear", "ThornTrap", "RockFalling"};
  for (const char* kind : kinds) {
    AudioClip* clip = AudioClip::Find(kind);
    // An assert rather than an expect, because the next lines dereference the clip.
    ASSERT_NE(clip, nullptr) << kind;
    EXPECT_GT(clip->length(), 0.0f) << kind;
    EXPECT_EQ(clip->name(), kind);
  }
  // The quotient is about 0.04998 s, close enough to 0.05 that a rounded length would pass
  // unnoticed without this exact comparison.
  EXPECT_FLOAT_EQ(AudioClip::Find("ClickButton")->length(), 1102.0f / 22050.0f);
}

// A clip the sound list names but the sounds folder lacks is reported with its file, once, and plays nothing.
TEST_F(AudioTest, AMissingOrUnusableClipIsNamedOnce) {
  struct Case {
    const char* name;
    const char* says;
  };
  const Case cases[] = {
      {"NoSuchSound", "Sounds/NoSuchSound.wav: the sound clip 'NoSuchSound' is missing"},
      {"../Sounds/ClickButton", "'../Sounds/ClickButton' is not a clip under the sounds folder"},
  };
  for (const Case& c : cases) {
    // A new capture for each case, so the count covers just the two lookups below.
    Engine::LogCapture log;
    EXPECT_EQ(AudioClip::Find(c.name), nullptr) << c.name;
    // The repeated lookup must fail again without adding a second error. The second name would
    // lead back to an existing clip, yet it is refused for its form.
    EXPECT_EQ(AudioClip::Find(c.name), nullptr) << c.name;
    EXPECT_EQ(log.Count(Engine::LogType::Error, c.says), 1u) << c.name;
  }
}

TEST_F(AudioTest, PlaysAreRecordedWithVolumePitchAndKind) {
  AudioSource* fx = Source("FxAudio");
  fx->SetVolume(0.5f);
  fx->SetPitch(1.25f);
  fx->PlayOneShot(AudioClip::Find("WinGame"), 0.5f);
  AudioSource* music = Source("BackgroundAudio");
  music->SetClip(AudioClip::Find("BackgroundHome"));
  music->SetLoop(true);
  music->Play();
  const auto& played = AudioDevice::Played();
  ASSERT_EQ(played.size(), 2u);
  EXPECT_EQ(played[0].clip, "WinGame");
  EXPECT_EQ(played[0].source, "FxAudio");
  EXPECT_TRUE(played[0].oneShot);
  // The source volume and the one-shot's own scale multiply: 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(played[0].volume, 0.25f);
  EXPECT_FLOAT_EQ(played[0].pitch, 1.25f);
  EXPECT_EQ(played[1].clip, "BackgroundHome");
  EXPECT_FALSE(played[1].oneShot);
  EXPECT_TRUE(played[1].loop);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FALSE(fx->isPlaying());  // one-shots leave the source's own state alone
  EXPECT_EQ(fx->oneShotCount(), 1);
}

TEST_F(AudioTest, MutedSourceKeepsPlayingSilently) {
  AudioSource* music = Source("BackgroundAudio");
  music->SetMute(true);
  music->SetClip(AudioClip::Find("BackgroundInGame"));
  music->SetLoop(true);
  music->Play();
  EXPECT_TRUE(AudioDevice::Played().back().muted);
  // 64 frames of 1/64 s make exactly one second, which time() must show although the source is
  // muted.
  driver.Step(64, 1.0 / 64);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_NEAR(music->time(), 1.0f, 1e-4);
  music->SetMute(false);
  EXPECT_TRUE(music->isPlaying());
}

TEST_F(AudioTest, NonLoopingClipStopsAtItsEndAndPauseHolds) {
  AudioSource* fx = Source("Fx");
  // 0.5 s is 32 frames of 1/64 s. The paused second must not count: after UnPause, 31 frames leave
  // the clip playing and two more carry it past its end.
  fx->SetClip(AudioClip::Create("beep", 0.5f));
  fx->Play();
  fx->Pause();
  driver.Step(64, 1.0 / 64);
  EXPECT_FALSE(fx->isPlaying());
  fx->UnPause();
  EXPECT_TRUE(fx->isPlaying());
  driver.Step(31, 1.0 / 64);
  EXPECT_TRUE(fx->isPlaying());
  driver.Step(2, 1.0 / 64);
  EXPECT_FALSE(fx->isPlaying());
  // The listener's pause stops every source's progress.
  fx->Play();
  Engine::AudioListener::SetPause(true);
  driver.Step(64, 1.0 / 64);
  // Play after the natural end starts again from zero, and the paused listener keeps it there for
  // a whole second.
  EXPECT_EQ(fx->time(), 0.0f);
  Engine::AudioListener::SetPause(false);
}

TEST_F(AudioTest, PlayOnAwakeStartsWhenEnabledAndDisableStops) {
  Engine::GameObject* object = Engine::GameObject::Create("Ambience");
  {
    // The inner scope closes the batch after the clip is set, so the automatic play finds a clip
    // to start.
    Engine::CreationBatch batch;
    auto* source = object->AddComponent<AudioSource>();
    source->SetClip(AudioClip::Find("Rolling"));
  }
  auto* source = object->GetComponent<AudioSource>();
  EXPECT_TRUE(source->isPlaying());
  ASSERT_EQ(AudioDevice::Played().size(), 1u);
  object->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  source->PlayOneShot(nullptr);  // a warning, nothing played
  EXPECT_EQ(AudioDevice::Played().size(), 1u);
}

TEST_F(AudioTest, MixerOpensOnTheDummyDriverAndPlays) {
  // SDL reads this variable when its audio starts, so it must be set before Open. The dummy driver
  // needs no sound hardware.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_TRUE(AudioDevice::Open());
  AudioSource* fx = Source("Fx");
  fx->PlayOneShot(AudioClip::Find("ClickButton"));
  fx->SetClip(AudioClip::Find("WaterSplash"));
  fx->Play();
  fx->SetVolume(0.3f);
  Engine::AudioListener::SetVolume(0.5f);
  driver.Step(4, 1.0 / 64);
  EXPECT_TRUE(fx->isPlaying());
  // The one-shot and the clip make two entries; the volume changes in between add none.
  EXPECT_EQ(AudioDevice::Played().size(), 2u);
  fx->Stop();
  AudioDevice::Close();
  EXPECT_FALSE(AudioDevice::isOpen());
}

}  // namespace
