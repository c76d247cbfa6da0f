// The skeletal stand-in: track replacement, completion notifications, skins and the recorded plays.
#include <gtest/gtest.h>

#include "platform/anim/skeleton.h"
#include "platform/engine/engine.h"
#include "platform/engine/headless_driver.h"

namespace {

using Engine::SkeletonAnimation;

// Plays animations on a gift box with one track and checks completion notifications, the history
// of plays, the scale and the skins. MakeGiftBox fills in the animations, skins and starting
// animation while a creation batch is open, and "Idle" is already playing when it returns. Each
// later SetAnimation on track 0 replaces what plays there. Time advances only through the driver,
// in frames of 1/64 s.
class SkeletonTest : public ::testing::Test {
protected:
  SkeletonAnimation* MakeGiftBox() {
    Engine::GameObject* object = Engine::GameObject::Create("GiftBox");
    Engine::CreationBatch batch;
    auto* box = object->AddComponent<Engine::SkeletonGraphic>();
    box->animations = {{"Idle", 1.0f, {1, 1, 1}, 0.05f}, {"Open", 0.5f, {1.2f, 1.2f, 1}, 0.0f},
                       {"IdleOpen", 1.0f, {1.2f, 1.2f, 1}, 0.05f}};
    box->skins = {{"gold", Engine::Color(1, 0.8f, 0.2f, 1)}, {"ribbon", Engine::Color(1, 0.5f, 0.5f, 1)}};
    box->startingAnimation = "Idle";
    return box;
  }
  Engine::HeadlessDriver driver;
};

TEST_F(SkeletonTest, CompletionIsNotifiedOnceForASinglePlayAndPerLoopWhenLooping) {
  SkeletonAnimation* box = MakeGiftBox();
  int idleLoops = 0;
  int stateCompletions = 0;
  // Listens on the whole state and so hears every animation, while the handlers on a track entry
  // hear only that entry.
  box->animationState().Complete += [&](Engine::TrackEntry*) { ++stateCompletions; };
  Engine::TrackEntry* idle = box->animationState().GetCurrent(0);
  ASSERT_NE(idle, nullptr);
  idle->Complete += [&](Engine::TrackEntry*) { ++idleLoops; };
  // 136 frames are 2.125 s, which completes the 1 s loop twice; the eight extra frames keep the
  // count away from the edge of a loop.
  driver.Step(64 * 2 + 8, 1.0 / 64);
  EXPECT_EQ(idleLoops, 2);

  int opened = 0;
  Engine::TrackEntry* open = box->animationState().SetAnimation(0, "Open", false);
  ASSERT_NE(open, nullptr);
  open->Complete += [&](Engine::TrackEntry* e) {
    EXPECT_EQ(e->animationName(), "Open");
    ++opened;
  };
  // "Open" lasts 0.5 s, which is 32 frames: after 31 it must still be silent, and the next one
  // completes it.
  driver.Step(31, 1.0 / 64);
  EXPECT_EQ(opened, 0);
  driver.Step(1, 1.0 / 64);
  EXPECT_EQ(opened, 1);
  // Another full second shows that a single play neither repeats nor notifies again.
  driver.Step(64, 1.0 / 64);
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(open->IsComplete());
  // Two loops of "Idle" and one run of "Open".
  EXPECT_EQ(stateCompletions, 3);
  // The old looping entry no longer plays, so it no longer notifies.
  EXPECT_EQ(idleLoops, 2);
}

TEST_F(SkeletonTest, PlaysAreRecordedAndUnknownAnimationsIgnored) {
  SkeletonAnimation* box = MakeGiftBox();
  box->animationState().SetAnimation(0, "Open", false);
  // An unknown name gives null and leaves no trace: it is missing from the history and does not
  // disturb the track.
  EXPECT_EQ(box->animationState().SetAnimation(0, "Missing", true), nullptr);
  box->animationState().SetAnimation(0, "IdleOpen", true);
  const auto& history = box->animationState().History();
  // The starting animation is recorded too, ahead of the two valid calls.
  ASSERT_EQ(history.size(), 3u);
  EXPECT_EQ(history[0].animation, "Idle");
  EXPECT_TRUE(history[0].loop);
  EXPECT_EQ(history[1].animation, "Open");
  EXPECT_FALSE(history[1].loop);
  EXPECT_EQ(history[2].animation, "IdleOpen");
  EXPECT_EQ(box->animationState().GetCurrent(0)->animationName(), "IdleOpen");
}

TEST_F(SkeletonTest, PoseScalesTheObjectAndSkinsCompose) {
  SkeletonAnimation* box = MakeGiftBox();
  box->animationState().SetAnimation(0, "Open", false);
  // 40 frames are 0.625 s, longer than "Open", so this also shows that the last pose is held after
  // the end.
  driver.Step(40, 1.0 / 64);
  EXPECT_FLOAT_EQ(box->transform()->localScale().x, 1.2f);

  Engine::Skin combined("new_skin");
  combined.AddSkin(box->skeleton().Data()->FindSkin("gold"));
  combined.AddSkin(box->skeleton().Data()->FindSkin("ribbon"));
  box->skeleton().SetSkin(&combined);
  box->skeleton().SetSlotsToSetupPose();
  EXPECT_TRUE(box->skeleton().inSetupPose());
  // Updating the mesh applies the playing animation again, which ends the setup pose.
  box->UpdateMesh();
  EXPECT_FALSE(box->skeleton().inSetupPose());
  // Tints of combined skins are multiplied: green 0.8 of gold times 0.5 of ribbon gives 0.4.
  EXPECT_FLOAT_EQ(combined.tint().g, 0.4f);
  // An unknown skin name throws, unlike an unknown animation, which only returns null.
  EXPECT_THROW(box->skeleton().SetSkin(std::string("nope")), System::ArgumentException);
}

}  // namespace
