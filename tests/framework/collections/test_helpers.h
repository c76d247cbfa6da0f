// Shared fixtures of the collection tests: a case-insensitive text comparer and a way to run code with a pooled
// type's pool empty or warm.
#pragma once

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "framework/foundation/collections/equality_comparer.h"

namespace Zelvane::Testing {

class CaseInsensitiveComparer final : public IEqualityComparer<std::string> {
public:
  bool Equals(const std::string& x, const std::string& y) const override { return Lower(x) == Lower(y); }
  int GetHashCode(const std::string& obj) const override { return static_cast<int>(std::hash<std::string>{}(Lower(obj))); }

  static std::shared_ptr<const IEqualityComparer<std::string>> Instance() {
    static const auto instance = std::make_shared<const CaseInsensitiveComparer>();
    return instance;
  }

private:
  static std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  }
};

// Takes every idle object out of a pool while alive, so code inside sees an empty pool; gives them back after.
template <class Pool, class Object>
class EmptiedPool {
public:
  explicit EmptiedPool(Pool& pool) : pool_(pool) {
    std::shared_ptr<Object> object;
    while (pool_.TryGetInstance(object)) held_.push_back(object);
  }
  ~EmptiedPool() {
    for (auto& object : held_) object->Dispose();
  }

private:
  Pool& pool_;
  std::vector<std::shared_ptr<Object>> held_;
};

// A distinct element type per test, so each test starts with a pool of its own that is empty.
template <int Tag>
struct Item {
  int value = 0;
  bool operator==(const Item&) const = default;
};

}  // namespace Zelvane::Testing
