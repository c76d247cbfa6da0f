// Animation completion helpers and skin composition.
#include "game/gameplay/creatures/extension.h"

#include <map>
#include <memory>

#include "platform/anim/tween/tween.h"

namespace Extension {

// Runs actions when an animation ends and swaps skins on a UI skeleton. The clip version only
// waits out the clip's length on a tween sequence and does not watch the animator, so changing the
// state meanwhile does not cancel the action. The track version hooks the track's own completion
// event instead.
void OnCompleted(const std::optional<Engine::AnimationClip>& animationClip, std::function<void()> actionCompleted) {
  const float wait = animationClip ? animationClip->length : 1.5f;
  Tweening::CreateSequence().AppendInterval(wait).OnComplete([action = std::move(actionCompleted)] {
    if (action) action();
  });
}

void OnCompleted(Engine::TrackEntry* entry, std::function<void()> actionCompleted) {
  if (entry == nullptr) return;
  entry->Complete += [action = std::move(actionCompleted)](Engine::TrackEntry*) {
    if (action) action();
  };
}

void ChangeSkin(Engine::SkeletonGraphic* skeleton, const std::string& nameSkin) {
  if (skeleton == nullptr) return;
  // The composed skins outlive the call (the skeleton keeps a pointer); one per skeleton, replaced each time.
  static std::map<const Engine::Object*, std::unique_ptr<Engine::Skin>> composed;
  auto skin = std::make_unique<Engine::Skin>("new_skin");
  skin->AddSkin(skeleton->skeletonData().FindSkin(nameSkin));
  Engine::Skeleton& target = skeleton->skeleton();
  target.SetSkin(skin.get());
  // This assignment frees the skeleton's previous composed skin, so it must come after SetSkin has
  // pointed the skeleton at the new one.
  composed[skeleton] = std::move(skin);
  target.SetSlotsToSetupPose();
  skeleton->animationState().Apply(target);
  skeleton->UpdateMesh();
}

}  // namespace Extension
