// The foundation's collections beside what a user would pick instead, in one run:
// - frozen dictionaries (integer and text keys, 16 to 100,000 entries) against std::unordered_map and
//   absl::flat_hash_map built from the same keys, for lookups that hit and lookups that miss;
// - the object pool's take-and-give-back against a new/delete pair (and, for reference, the two lock and unlock
//   pairs that any pool taking a lock on both paths pays);
// - the pooled list, dictionary, set and queue against fresh standard containers filled the same way.
// Every run counts its heap allocations per iteration ("allocs"); pooled runs must read 0 once warm.
#include <benchmark/benchmark.h>

#include <absl/container/flat_hash_map.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <mutex>
#include <queue>
#include <random>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "alloc_counter.h"
#include "framework/foundation/collections/frozen_dictionary.h"
#include "framework/foundation/collections/object_cache_pool.h"
#include "framework/foundation/collections/temp_dictionary.h"
#include "framework/foundation/collections/temp_hash_set.h"
#include "framework/foundation/collections/temp_list.h"
#include "framework/foundation/collections/temp_queue.h"
#include "peer_ratio.h"

namespace {

// 98,000 entries fill the table to its highest load (0.75), 100,000 to its lowest (0.38).
constexpr int kSizes[] = {16, 1000, 98000, 100000};
constexpr std::size_t kLookupsPerIteration = 512;

// ---- Keys ------------------------------------------------------------------------------------------------------

// n distinct keys, and n more distinct keys that are not among them, from a fixed seed.
template <class Key>
struct KeySets {
  std::vector<Key> present;
  std::vector<Key> absent;
};

std::string TextKey(std::uint32_t value) { return "item_" + std::to_string(value); }

template <class Key>
KeySets<Key> MakeKeys(int n) {
  std::mt19937 random(1234u + static_cast<unsigned>(n));
  std::unordered_set<std::uint32_t> seen;
  KeySets<Key> keys;
  auto draw = [&](std::vector<Key>& into) {
    while (static_cast<int>(into.size()) < n) {
      const std::uint32_t value = random();
      if (!seen.insert(value).second) continue;
      if constexpr (std::is_same_v<Key, std::string>) into.push_back(TextKey(value));
      else into.push_back(static_cast<Key>(value));
    }
  };
  draw(keys.present);
  draw(keys.absent);
  return keys;
}

// The keys to look up, in a shuffled order and repeated to at least a few thousand, so small tables are probed
// in an order the branch predictor cannot learn.
template <class Key>
std::vector<Key> Probes(const std::vector<Key>& keys) {
  std::vector<Key> probes;
  while (probes.size() < 4096 || probes.size() < keys.size()) probes.insert(probes.end(), keys.begin(), keys.end());
  std::shuffle(probes.begin(), probes.end(), std::mt19937(99));
  return probes;
}

// ---- The three tables, behind one lookup -------------------------------------------------------------------

template <class Key>
using Frozen = std::conditional_t<std::is_same_v<Key, std::string>, Zelvane::FrozenStringKeyDictionary<int>,
                                  Zelvane::FrozenInt32KeyDictionary<int>>;

template <class Key>
struct FrozenTable {
  static constexpr const char* kName = "frozen";
  explicit FrozenTable(const std::vector<Key>& keys) : table(Build(keys)) {}
  static Frozen<Key> Build(const std::vector<Key>& keys) {
    std::vector<std::pair<Key, int>> pairs;
    for (std::size_t i = 0; i < keys.size(); ++i) pairs.emplace_back(keys[i], static_cast<int>(i));
    return Frozen<Key>::Create(
        pairs, [](const std::pair<Key, int>& p) { return p.first; }, [](const std::pair<Key, int>& p) { return p.second; });
  }
  int Find(const Key& key) const {
    int value = 0;
    return table.TryGetValue(key, value) ? value : -1;
  }
  Frozen<Key> table;
};

template <class Map>
struct StandardTable {
  template <class Key>
  explicit StandardTable(const std::vector<Key>& keys) {
    table.reserve(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) table.emplace(keys[i], static_cast<int>(i));
  }
  template <class Key>
  int Find(const Key& key) const {
    auto it = table.find(key);
    return it != table.end() ? it->second : -1;
  }
  Map table;
};

template <class Key>
struct StdTable : StandardTable<std::unordered_map<Key, int>> {
  static constexpr const char* kName = "std_unordered_map";
  using StandardTable<std::unordered_map<Key, int>>::StandardTable;
};

template <class Key>
struct AbslTable : StandardTable<absl::flat_hash_map<Key, int>> {
  static constexpr const char* kName = "absl_flat_hash_map";
  using StandardTable<absl::flat_hash_map<Key, int>>::StandardTable;
};

// Every run reports its heap allocations per iteration.
void AllocationsPerIteration(benchmark::State& state, long long before) {
  state.counters["allocs"] = static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
}

template <class Table, class Key>
void Lookups(benchmark::State& state, int n, bool hits) {
  const KeySets<Key> keys = MakeKeys<Key>(n);
  const Table table(keys.present);
  const std::vector<Key> probes = Probes(hits ? keys.present : keys.absent);
  std::size_t cursor = 0;
  long long found = 0;
  const long long before = AllocationCount();
  for (auto _ : state) {
    for (std::size_t i = 0; i < kLookupsPerIteration; ++i) {
      found += table.Find(probes[cursor]) >= 0;
      if (++cursor == probes.size()) cursor = 0;
    }
    benchmark::DoNotOptimize(found);
  }
  AllocationsPerIteration(state, before);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(kLookupsPerIteration));
  if ((found > 0) != hits) state.SkipWithError("lookups did not hit or miss as set up");
}

std::string LookupName(const char* table, const char* keyKind, bool hits, int n) {
  return std::string(hits ? "hit/" : "miss/") + keyKind + "/" + table + "/" + std::to_string(n);
}

template <class Key>
void RegisterLookups(const char* keyKind, std::vector<PeerGoal>& goals) {
  for (int n : kSizes) {
    for (bool hits : {true, false}) {
      auto add = [&]<class Table>(std::type_identity<Table>) {
        benchmark::RegisterBenchmark(LookupName(Table::kName, keyKind, hits, n).c_str(),
                                     [n, hits](benchmark::State& state) { Lookups<Table, Key>(state, n, hits); });
      };
      add(std::type_identity<FrozenTable<Key>>{});
      add(std::type_identity<StdTable<Key>>{});
      add(std::type_identity<AbslTable<Key>>{});
      const std::string frozen = LookupName("frozen", keyKind, hits, n);
      if (hits) {
        goals.push_back({frozen, LookupName("std_unordered_map", keyKind, hits, n), 0.8, true});
        goals.push_back({frozen, LookupName("absl_flat_hash_map", keyKind, hits, n), 1.1, true});
      } else {
        goals.push_back({frozen, LookupName("std_unordered_map", keyKind, hits, n), 0.5, true});
        goals.push_back({frozen, LookupName("absl_flat_hash_map", keyKind, hits, n), 0, true});
      }
    }
  }
}

// ---- Object pool ------------------------------------------------------------------------------------------

struct Payload {
  int values[8] = {};
};

void BM_PoolTakeAndGiveBack(benchmark::State& state) {
  Zelvane::ObjectCachePool<Payload> pool(0);
  pool.Release(pool.GetInstance());  // warm: one idle object and its set node
  const long long before = AllocationCount();
  for (auto _ : state) {
    std::shared_ptr<Payload> object = pool.GetInstance();
    benchmark::DoNotOptimize(object.get());
    pool.Release(std::move(object));
  }
  AllocationsPerIteration(state, before);
}
BENCHMARK(BM_PoolTakeAndGiveBack)->Name("pooled/ObjectCachePool take and give back");

void BM_NewDelete(benchmark::State& state) {
  const long long before = AllocationCount();
  for (auto _ : state) {
    auto* object = new Payload();
    benchmark::DoNotOptimize(object);
    delete object;
  }
  AllocationsPerIteration(state, before);
}
BENCHMARK(BM_NewDelete)->Name("fresh/new and delete");

// The floor of any pool whose take and give-back each hold a lock: two uncontended lock and unlock pairs.
void BM_TwoLockPairs(benchmark::State& state) {
  std::mutex lock;
  for (auto _ : state) {
    lock.lock();
    lock.unlock();
    lock.lock();
    lock.unlock();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_TwoLockPairs)->Name("floor/two lock and unlock pairs");

// ---- Pooled collections against fresh containers ---------------------------------------------------------

constexpr int kItems = 16;

template <class Use>
void Repeat(benchmark::State& state, Use use) {
  use();  // warm: the pools hold an idle collection with its storage
  const long long before = AllocationCount();
  for (auto _ : state) use();
  AllocationsPerIteration(state, before);
}

// Adds item i the way each kind of collection adds: appended, enqueued, pushed, or as key and value.
template <class Collection>
void Put(Collection& collection, int i) {
  if constexpr (requires { typename Collection::mapped_type; }) collection.emplace(i, i);
  else if constexpr (requires { collection.push_back(i); }) collection.push_back(i);
  else if constexpr (requires { collection.Enqueue(i); }) collection.Enqueue(i);
  else if constexpr (requires { collection.push(i); }) collection.push(i);
  else collection.insert(i);
}

template <class Pooled>
void BM_Pooled(benchmark::State& state) {
  Repeat(state, [] {
    auto collection = Pooled::Get();
    for (int i = 0; i < kItems; ++i) Put(*collection, i);
    benchmark::DoNotOptimize(collection.get());
    collection->Dispose();
  });
}

template <class Fresh>
void BM_Fresh(benchmark::State& state) {
  Repeat(state, [] {
    Fresh collection;
    for (int i = 0; i < kItems; ++i) Put(collection, i);
    benchmark::DoNotOptimize(&collection);
  });
}

BENCHMARK(BM_Pooled<Zelvane::TempList<int>>)->Name("pooled/TempList");
BENCHMARK(BM_Fresh<std::vector<int>>)->Name("fresh/vector");
BENCHMARK(BM_Pooled<Zelvane::TempDictionary<int, int>>)->Name("pooled/TempDictionary");
BENCHMARK(BM_Fresh<std::unordered_map<int, int>>)->Name("fresh/unordered_map");
BENCHMARK(BM_Pooled<Zelvane::TempHashSet<int>>)->Name("pooled/TempHashSet");
BENCHMARK(BM_Fresh<std::unordered_set<int>>)->Name("fresh/unordered_set");
BENCHMARK(BM_Pooled<Zelvane::TempQueue<int>>)->Name("pooled/TempQueue");
BENCHMARK(BM_Fresh<std::queue<int>>)->Name("fresh/queue");

}  // namespace

int main(int argc, char** argv) {
  std::vector<PeerGoal> goals;
  RegisterLookups<std::int32_t>("int", goals);
  RegisterLookups<std::string>("string", goals);
  goals.push_back({"pooled/ObjectCachePool take and give back", "fresh/new and delete", 0.5, true});
  goals.push_back({"floor/two lock and unlock pairs", "fresh/new and delete", 0, false});
  goals.push_back({"pooled/TempList", "fresh/vector", 0, true});
  goals.push_back({"pooled/TempDictionary", "fresh/unordered_map", 0, true});
  goals.push_back({"pooled/TempHashSet", "fresh/unordered_set", 0, true});
  goals.push_back({"pooled/TempQueue", "fresh/queue", 0, true});
  return RunWithPeerRatios(argc, argv, goals);
}
