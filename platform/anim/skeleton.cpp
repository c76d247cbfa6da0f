// The skeletal stand-in: tracks that time named animations and notify completions, skins as tints, and a
// visible pose (scale and pulse) on the object.
#include "platform/anim/skeleton.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/log/debug.h"
#include "platform/system/exceptions.h"

namespace Engine {

// Times named animations on numbered tracks and shows the result as a scale and a tint on the
// object. SkeletonAnimation owns the data, the AnimationState and the Skeleton; the latter two
// point into the data, so Awake fills it before creating them. Each Update advances the tracks,
// which notifies completion handlers, and then ShowPose writes the pose of track 0 and the tint of
// the current skin. Until Awake has run, Update and UpdateMesh do nothing.
void Skin::AddSkin(const Skin* other) {
  if (other == nullptr) return;
  // The added skin's name goes in first, followed by the parts it was itself built from.
  parts_.push_back(other->name());
  parts_.insert(parts_.end(), other->parts_.begin(), other->parts_.end());
  tint_ = tint_ * other->tint_;
}

// The result points into the list, so it holds only while the list is unchanged. The first of
// several equal names wins.
const SkeletonAnimationInfo* SkeletonData::FindAnimation(const std::string& name) const {
  for (const auto& a : animations) {
    if (a.name == name) return &a;
  }
  return nullptr;
}

const Skin* SkeletonData::FindSkin(const std::string& name) const {
  for (const auto& s : skins) {
    if (s.name() == name) return &s;
  }
  return nullptr;
}

void Skeleton::SetSkin(const std::string& name) {
  const Skin* skin = data_ != nullptr ? data_->FindSkin(name) : nullptr;
  // Thrown before skin_ is assigned, so a failed call keeps the previous skin.
  if (skin == nullptr) throw System::ArgumentException("Skin not found: " + name, "skinName");
  skin_ = skin;
}

// A negative track throws, while an unknown animation only logs a warning, returns null and leaves
// the track playing what it had.
TrackEntry* AnimationState::SetAnimation(int track, const std::string& animationName, bool loop) {
  if (track < 0) throw System::ArgumentOutOfRangeException("trackIndex");
  const SkeletonAnimationInfo* info = data_ != nullptr ? data_->FindAnimation(animationName) : nullptr;
  if (info == nullptr) {
    Debug::LogWarning("Animation not found: " + animationName);
    return nullptr;
  }
  auto entry = std::make_unique<TrackEntry>();
  entry->track_ = track;
  entry->animation_ = animationName;
  entry->loop_ = loop;
  entry->duration_ = std::max(info->duration, 0.0f);
  TrackEntry* raw = entry.get();
  // entries_ owns the entry; tracks_ and the returned handle only point to it.
  entries_.push_back(std::move(entry));
  // Skipped tracks are filled with null: using track 3 first leaves 0 to 2 empty.
  if (static_cast<int>(tracks_.size()) <= track) tracks_.resize(track + 1, nullptr);
  tracks_[track] = raw;
  history_.push_back(SkeletonPlayRecord{track, animationName, loop});
  // Old entries that no track shows are dropped, keeping a few so recent handles stay valid.
  while (entries_.size() > 32 && std::find(tracks_.begin(), tracks_.end(), entries_.front().get()) == tracks_.end()) {
    entries_.pop_front();
  }
  return raw;
}

TrackEntry* AnimationState::GetCurrent(int track) const {
  return track >= 0 && track < static_cast<int>(tracks_.size()) ? tracks_[track] : nullptr;
}

// The entry stays in entries_, so handles to it are not cut off here, and no completion is sent.
void AnimationState::ClearTrack(int track) {
  if (track >= 0 && track < static_cast<int>(tracks_.size())) tracks_[track] = nullptr;
}

void AnimationState::ClearTracks() { std::fill(tracks_.begin(), tracks_.end(), nullptr); }

void AnimationState::Update(float deltaTime) {
  // Going by index, with the size read anew each time, allows a handler to start an animation on a
  // new track, which can reallocate the list.
  for (std::size_t i = 0; i < tracks_.size(); ++i) {
    TrackEntry* entry = tracks_[i];
    if (entry == nullptr) continue;
    entry->time_ += deltaTime * timeScale_ * entry->timeScale_;
    // Completions reached so far: one for a single play, one per loop for a looping entry.
    const int reached = entry->duration_ <= 0.0f
                            ? 1
                            : (entry->loop_ ? static_cast<int>(entry->time_ / entry->duration_)
                                            : (entry->time_ >= entry->duration_ ? 1 : 0));
    while (entry->completions_ < reached) {
      ++entry->completions_;
      // The entry's own handlers run before those of the whole state.
      entry->Complete.Invoke(entry);
      Complete.Invoke(entry);
      if (i >= tracks_.size() || tracks_[i] != entry) break;  // a handler replaced the animation
      if (!entry->loop_) break;
    }
  }
}

void AnimationState::Apply(Engine::Skeleton& skeleton) const { skeleton.ClearSetupPose(); }

void SkeletonAnimation::Awake() {
  data_.animations = animations;
  // Cleared so that running Awake again does not add the skins twice.
  data_.skins.clear();
  for (const SkeletonSkinInfo& s : skins) data_.skins.emplace_back(s.name, s.tint);
  // A "default" skin is guaranteed, which gives an empty or unknown initialSkinName something to
  // fall back on.
  if (data_.FindSkin("default") == nullptr) data_.skins.emplace_back("default");
  state_ = std::make_unique<Engine::AnimationState>(&data_);
  skeleton_ = std::make_unique<Engine::Skeleton>(&data_);
  const Skin* skin = data_.FindSkin(initialSkinName.empty() ? std::string("default") : initialSkinName);
  skeleton_->SetSkin(skin != nullptr ? skin : data_.FindSkin("default"));
  if (!startingAnimation.empty()) state_->SetAnimation(0, startingAnimation, startingLoop);
}

// Before Awake the name is only stored. Afterwards it also plays at once, except that an empty
// name leaves the current animation running.
void SkeletonAnimation::SetStartingAnimation(const std::string& name) {
  startingAnimation = name;
  if (state_ && !name.empty()) state_->SetAnimation(0, name, startingLoop);
}

void SkeletonAnimation::Update() {
  if (!state_) return;
  // Copied every frame, so a changed timeScale takes effect on the next Update.
  state_->SetTimeScale(timeScale);
  state_->Update(Time::deltaTime());
  state_->Apply(*skeleton_);
  ShowPose();
}

// Shows the pose again without moving time, for changes that should be visible before the next
// Update.
void SkeletonAnimation::UpdateMesh() {
  if (!state_) return;
  state_->Apply(*skeleton_);
  ShowPose();
}

void SkeletonAnimation::ShowPose() {
  Transform* transform = gameObject() != nullptr ? gameObject()->transform() : nullptr;
  if (transform == nullptr) return;
  const TrackEntry* entry = state_->GetCurrent(0);
  const SkeletonAnimationInfo* info = entry != nullptr ? data_.FindAnimation(entry->animationName()) : nullptr;
  // All animations are checked, not just the current one, so that moving from a scaled animation
  // to a plain one still restores the base scale.
  const bool hasPose = std::any_of(data_.animations.begin(), data_.animations.end(), [](const auto& a) {
    return a.pulse != 0.0f || a.scale.x != 1.0f || a.scale.y != 1.0f || a.scale.z != 1.0f;
  });
  if (hasPose) {
    // The base is taken once, before the first pose is written; taking it again later would
    // multiply the pose into itself.
    if (!captured_) {
      baseScale_ = transform->localScale();
      captured_ = true;
    }
    Vector3 scale = info != nullptr ? info->scale : Vector3::one();
    if (info != nullptr && info->pulse != 0.0f && entry->AnimationEnd() > 0.0f) {
      float phase = entry->TrackTime() / entry->AnimationEnd();
      // Example: time 2.5 of a looping 2 second animation gives 1.25, wrapped to 0.25, where the
      // sine is 1; a pulse of 0.1 then scales by 1.1. A single play stops at phase 1, where the
      // swing is back to about 1.
      phase = entry->Loop() ? phase - std::floor(phase) : std::min(phase, 1.0f);
      const float swing = 1.0f + info->pulse * std::sin(phase * 6.28318531f);
      scale = scale * swing;
    }
    transform->SetLocalScale(Vector3::Scale(baseScale_, scale));
  }
  // The tint is applied even when no animation has a visible pose.
  if (const Skin* skin = skeleton_->skin()) AnimationTint::Apply(*gameObject(), skin->tint());
}

}  // namespace Engine
