// The 2D skeletal-animation stand-in: a skeleton with named animations and skins, an animation state with
// tracks (set an animation by name with a loop flag, completion notification), shown by a component in the
// world (SkeletonAnimation) or in the UI (SkeletonGraphic). The pose is simple and visible: each animation may
// scale the object and pulse it, each skin tints it; headless, every SetAnimation is recorded.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/engine/component.h"
#include "platform/system/event.h"

namespace Engine {

struct SkeletonAnimationInfo {
  std::string name;
  float duration = 1.0f;            // seconds of one play
  Vector3 scale{1.0f, 1.0f, 1.0f};  // pose while it plays
  float pulse = 0.0f;               // extra scale swing (fraction) over each play, so motion is visible
};

struct SkeletonSkinInfo {
  std::string name;
  Color tint{1.0f, 1.0f, 1.0f, 1.0f};
};

// A named set of attachments; composing skins tints with the product of their colours.
class Skin {
public:
  explicit Skin(std::string name, Color tint = Color::white()) : name_(std::move(name)), tint_(tint) {}
  const std::string& name() const noexcept { return name_; }
  Color tint() const noexcept { return tint_; }
  // Adds another skin's attachments to this one.
  void AddSkin(const Skin* other);
  const std::vector<std::string>& parts() const noexcept { return parts_; }

private:
  std::string name_;
  Color tint_;
  std::vector<std::string> parts_;
};

class SkeletonData {
public:
  std::vector<SkeletonAnimationInfo> animations;
  std::vector<Skin> skins;  // "default" is added when missing
  const SkeletonAnimationInfo* FindAnimation(const std::string& name) const;
  // Null when unknown.
  const Skin* FindSkin(const std::string& name) const;
};

class Skeleton {
public:
  explicit Skeleton(const SkeletonData* data) : data_(data) {}
  const SkeletonData* Data() const noexcept { return data_; }
  const Skin* skin() const noexcept { return skin_; }
  void SetSkin(const Skin* skin) { skin_ = skin; }
  // By name; an unknown name raises System::ArgumentException (the runtime's behaviour).
  void SetSkin(const std::string& name);
  void SetSlotsToSetupPose() { setupPose_ = true; }
  void SetBonesToSetupPose() { setupPose_ = true; }
  void SetToSetupPose() { setupPose_ = true; }
  // True after a setup-pose call until the next apply of the animation state.
  bool inSetupPose() const noexcept { return setupPose_; }
  void ClearSetupPose() noexcept { setupPose_ = false; }

private:
  const SkeletonData* data_;
  const Skin* skin_ = nullptr;
  bool setupPose_ = true;
};

class TrackEntry {
public:
  int TrackIndex() const noexcept { return track_; }
  const std::string& animationName() const noexcept { return animation_; }
  bool Loop() const noexcept { return loop_; }
  float TrackTime() const noexcept { return time_; }
  float AnimationEnd() const noexcept { return duration_; }
  float TimeScale() const noexcept { return timeScale_; }
  void SetTimeScale(float scale) noexcept { timeScale_ = scale; }
  bool IsComplete() const noexcept { return time_ >= duration_; }
  // Raised each time the animation reaches its end (every loop for a looping entry).
  System::Event<TrackEntry*> Complete;

private:
  friend class AnimationState;
  int track_ = 0;
  std::string animation_;
  bool loop_ = false;
  float time_ = 0.0f;
  float duration_ = 0.0f;
  float timeScale_ = 1.0f;
  int completions_ = 0;
};

struct SkeletonPlayRecord {
  int track;
  std::string animation;
  bool loop;
};

class AnimationState {
public:
  explicit AnimationState(const SkeletonData* data) : data_(data) {}
  // Replaces the track's animation; an animation the skeleton lacks logs a warning and returns null.
  TrackEntry* SetAnimation(int track, const std::string& animationName, bool loop);
  TrackEntry* GetCurrent(int track) const;
  void ClearTrack(int track);
  void ClearTracks();
  // Advances every track, raising completions (entry first, then the state's Complete).
  void Update(float deltaTime);
  // Poses the skeleton from the tracks (clears its setup-pose flag).
  void Apply(Skeleton& skeleton) const;
  float TimeScale() const noexcept { return timeScale_; }
  void SetTimeScale(float scale) noexcept { timeScale_ = scale; }
  // Raised for every entry's completion.
  System::Event<TrackEntry*> Complete;
  // Every SetAnimation that took effect, in order.
  const std::vector<SkeletonPlayRecord>& History() const noexcept { return history_; }

private:
  const SkeletonData* data_;
  std::vector<TrackEntry*> tracks_;
  std::deque<std::unique_ptr<TrackEntry>> entries_;  // entries stay valid while the state lives
  std::vector<SkeletonPlayRecord> history_;
  float timeScale_ = 1.0f;
};

// The component (world or UI variant share it). Template fields: animations, skins, startingAnimation,
// startingLoop, initialSkinName, timeScale.
class SkeletonAnimation : public MonoBehaviour {
public:
  std::vector<SkeletonAnimationInfo> animations;
  std::vector<SkeletonSkinInfo> skins;
  std::string startingAnimation;
  bool startingLoop = true;
  std::string initialSkinName;
  float timeScale = 1.0f;

  void Awake() override;
  void Update() override;

  Engine::AnimationState& animationState() { return *state_; }
  Engine::Skeleton& skeleton() { return *skeleton_; }
  SkeletonData& skeletonData() { return data_; }
  // Re-applies the state and shows the pose now (the runtime's "refresh the drawing").
  void UpdateMesh();
  // Changes the starting animation and plays it on track 0 (the UI component's settable start name).
  void SetStartingAnimation(const std::string& name);

private:
  void ShowPose();
  SkeletonData data_;
  std::unique_ptr<Engine::AnimationState> state_;
  std::unique_ptr<Engine::Skeleton> skeleton_;
  Vector3 baseScale_{1.0f, 1.0f, 1.0f};
  bool captured_ = false;
};

// The UI form: the same behaviour on a UI object.
class SkeletonGraphic : public SkeletonAnimation {};

void DescribeFields(FieldTable<SkeletonAnimationInfo>& fields);
void DescribeFields(FieldTable<SkeletonSkinInfo>& fields);

}  // namespace Engine
