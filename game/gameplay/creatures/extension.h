// Small animation helpers: run an action when a clip (or a skeletal track) has played through, and compose a
// skin on a UI skeleton.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/anim/animator.h"
#include "platform/anim/skeleton.h"

namespace Extension {

// After the clip's length in seconds (1.5 seconds without a clip), in scaled time, calls the action if given.
void OnCompleted(const std::optional<Engine::AnimationClip>& animationClip, std::function<void()> actionCompleted);
// When the track completes, calls the action if given (nothing for a null entry).
void OnCompleted(Engine::TrackEntry* entry, std::function<void()> actionCompleted);
// Makes a skin "new_skin" holding the data's skin `nameSkin`, sets it, puts the slots in the setup pose,
// applies the state and refreshes the drawing at once.
void ChangeSkin(Engine::SkeletonGraphic* skeleton, const std::string& nameSkin);

}  // namespace Extension
