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

  // `current` is sorted and unique; it becomes the previous set (which keeps no points: exits carry none), and
  // its records move into the events. The lists are members so their storage is reused from step to step.
  void Update(std::vector<Record>& current, std::vector<ContactEvent<Record>>& out) {
    enters_.clear();
    stays_.clear();
    next_.clear();
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < previous_.size() || j < current.size()) {
      if (j == current.size() || (i < previous_.size() && Less(previous_[i], current[j]))) {
        Record gone = std::move(previous_[i++]);
        gone.points.clear();
        out.push_back({ContactPhase::Exit, std::move(gone)});
      } else if (i == previous_.size() || Less(current[j], previous_[i])) {
        Remember(current[j]);
        enters_.push_back({ContactPhase::Enter, std::move(current[j++])});
      } else {
        ++i;
        Remember(current[j]);
        stays_.push_back({ContactPhase::Stay, std::move(current[j++])});
      }
    }
    for (auto& e : enters_) out.push_back(std::move(e));
    for (auto& e : stays_) out.push_back(std::move(e));
    previous_.swap(next_);
    current.clear();
  }

  void Forget(std::uint64_t serial) {
    previous_.erase(std::remove_if(previous_.begin(), previous_.end(),
                                   [serial](const Record& r) { return r.sa == serial || r.sb == serial; }),
                    previous_.end());
  }
  void Clear() { previous_.clear(); }

private:
  // Keeps the record for the next step without copying its points.
  void Remember(Record& record) {
    decltype(record.points) points;
    points.swap(record.points);
    next_.push_back(record);
    points.swap(record.points);
  }

  std::vector<Record> previous_;
  std::vector<Record> next_;
  std::vector<ContactEvent<Record>> enters_;
  std::vector<ContactEvent<Record>> stays_;
};

// Sorts found pairs and merges duplicates (a pair reported by several shape parts), keeping the first's data and
// appending the others' points.
template <class Record>
void SortAndMergePairs(std::vector<Record>& pairs) {
  // A step finds few pairs, mostly in order already: a stable insertion sort needs no temporary buffer.
  constexpr std::size_t kInsertionSortLimit = 32;
  if (pairs.size() <= kInsertionSortLimit) {
    for (std::size_t k = 1; k < pairs.size(); ++k) {
      if (!PairTracker<Record>::Less(pairs[k], pairs[k - 1])) continue;
      Record moving = std::move(pairs[k]);
      std::size_t at = k;
      for (; at > 0 && PairTracker<Record>::Less(moving, pairs[at - 1]); --at) pairs[at] = std::move(pairs[at - 1]);
      pairs[at] = std::move(moving);
    }
  } else {
    std::stable_sort(pairs.begin(), pairs.end(), PairTracker<Record>::Less);
  }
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
