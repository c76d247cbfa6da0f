// Turns the set of touching collider pairs found after each step into enter, stay and exit events, in a fixed
// order: exits, then enters, then stays, each by the pair's enable-order numbers. A collider that is disabled or
// destroyed is forgotten at once, so an overlap it has when it comes back counts as new.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Engine::Detail {

enum class ContactPhase { Enter, Stay, Exit };

template <class Record>
struct ContactEvent {
  ContactPhase phase;
  Record record;
};

// Record needs: std::uint64_t sa, sb (sa < sb) and a `points` container cleared for exits.
template <class Record>
class PairTracker {
public:
  static bool Less(const Record& x, const Record& y) { return x.sa != y.sa ? x.sa < y.sa : x.sb < y.sb; }

  // `current` is sorted and unique; it becomes the previous set.
  void Update(std::vector<Record>& current, std::vector<ContactEvent<Record>>& out) {
    std::vector<ContactEvent<Record>> enters;
    std::vector<ContactEvent<Record>> stays;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < previous_.size() || j < current.size()) {
      if (j == current.size() || (i < previous_.size() && Less(previous_[i], current[j]))) {
        Record gone = previous_[i++];
        gone.points.clear();
        out.push_back({ContactPhase::Exit, std::move(gone)});
      } else if (i == previous_.size() || Less(current[j], previous_[i])) {
        enters.push_back({ContactPhase::Enter, current[j++]});
      } else {
        ++i;
        stays.push_back({ContactPhase::Stay, current[j++]});
      }
    }
    for (auto& e : enters) out.push_back(std::move(e));
    for (auto& e : stays) out.push_back(std::move(e));
    previous_ = std::move(current);
    current.clear();
  }

  void Forget(std::uint64_t serial) {
    previous_.erase(std::remove_if(previous_.begin(), previous_.end(),
                                   [serial](const Record& r) { return r.sa == serial || r.sb == serial; }),
                    previous_.end());
  }
  void Clear() { previous_.clear(); }

private:
  std::vector<Record> previous_;
};

// Sorts found pairs and merges duplicates (a pair reported by several shape parts), keeping the first's data and
// appending the others' points.
template <class Record>
void SortAndMergePairs(std::vector<Record>& pairs) {
  std::stable_sort(pairs.begin(), pairs.end(), PairTracker<Record>::Less);
  std::size_t out = 0;
  for (std::size_t k = 0; k < pairs.size(); ++k) {
    if (out > 0 && pairs[out - 1].sa == pairs[k].sa && pairs[out - 1].sb == pairs[k].sb) {
      for (auto& p : pairs[k].points) pairs[out - 1].points.push_back(p);
      continue;
    }
    if (out != k) pairs[out] = std::move(pairs[k]);
    ++out;
  }
  pairs.resize(out);
}

}  // namespace Engine::Detail
