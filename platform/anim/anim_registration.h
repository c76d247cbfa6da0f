// Registers Animator, SkeletonAnimation and SkeletonGraphic with the template registry.
#pragma once

namespace Engine {
void RegisterAnimComponents();
}
