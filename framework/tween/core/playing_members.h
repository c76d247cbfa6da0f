// The running members of a tween that runs several side by side (a group's tweens, a value tween's tweeners):
// refilled at each run, passed over from the last to the first, and emptied of those that have stopped.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace Zelvane::Tween::Detail {

// Puts every member back on the running list, in order.
template <class Member, class Owned>
void RefillPlaying(std::vector<Member*>& playing, const std::vector<std::shared_ptr<Owned>>& members) {
  playing.clear();
  for (const auto& member : members) playing.push_back(member.get());
}

// Runs `action` on every member from the last to the first (a reset, so that where members drive the same value
// the first member's start value is left). An action may shrink the list: positions past its end are skipped.
template <class Owned, class Action>
void ForEachBackwards(const std::vector<std::shared_ptr<Owned>>& members, Action action) {
  for (std::size_t i = members.size(); i-- > 0;) {
    if (i < members.size()) action(*members[i]);
  }
}

// Runs `step` on each running member from the last to the first and drops the members that stopped playing.
// A member's callbacks may empty or refill the list meanwhile: positions past its end are skipped, and an entry
// is dropped only while it is still the member that was stepped.
template <class Member, class Step>
void StepPlayingBackwards(std::vector<Member*>& playing, Step step) {
  for (std::size_t i = playing.size(); i-- > 0;) {
    if (i >= playing.size()) continue;
    Member* member = playing[i];
    step(*member);
    if (!member->IsPlaying() && i < playing.size() && playing[i] == member)
      playing.erase(playing.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

}  // namespace Zelvane::Tween::Detail
