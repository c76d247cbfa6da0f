// A value-type walker over any sequence: an indexable list is walked by index (its count re-read at every step,
// so items added during the walk are also yielded) without asking it for an enumerator; any other sequence is
// walked with its own enumerator. LightEnumerator<> (items as std::any) is the untyped form.
#pragma once

#include <any>
#include <iterator>
#include <memory>
#include <ranges>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/foundation/collections/collection_interfaces.h"
#include "platform/system/exceptions.h"

namespace Zelvane {

namespace detail {

// The element type of an IEnumerable<U> (void when R is none).
template <class R>
struct EnumerableElement {
  template <class U>
  static U Probe(const IEnumerable<U>*);
  static void Probe(...);
  using type = decltype(Probe(static_cast<const R*>(nullptr)));
};

}  // namespace detail

// Anything a LightEnumerator can walk: a range, or a collection seen through IEnumerable.
template <class R>
concept Sequence = std::ranges::input_range<const R> || !std::is_void_v<typename detail::EnumerableElement<R>::type>;

template <class T = std::any>
class LightEnumerator {
public:
  LightEnumerator() = default;

  // The source must outlive the walk: list mode keeps a pointer to it, enumerator mode its iterators.
  template <class R>
    requires(!std::is_pointer_v<R> && !std::is_same_v<std::remove_cvref_t<R>, LightEnumerator>)
  explicit LightEnumerator(const R& e) {
    Attach(e);
  }
  // A missing sequence raises ArgumentNullException "e".
  template <class R>
  explicit LightEnumerator(const R* e) {
    if (e == nullptr) throw System::ArgumentNullException("e");
    Attach(*e);
  }

  template <class R>
  static LightEnumerator Create(const R& e) {
    return LightEnumerator(e);
  }

  const T& Current() const noexcept { return _current; }

  // Forgets the source; an enumerator taken from the source is left to its other holders.
  void Dispose() noexcept {
    list_ = nullptr;
    count_ = nullptr;
    item_ = nullptr;
    walker_.reset();
    _current = T{};
    _index = -1;
  }

  bool MoveNext() {
    if (walker_) {
      if (walker_->Next(_current)) return true;
    } else if (list_ != nullptr) {
      if (_index < count_(list_)) {
        _current = item_(list_, _index);
        ++_index;
        return true;
      }
    } else {
      return false;
    }
    _current = T{};
    return false;
  }

  [[noreturn]] void Reset() { throw System::NotImplementedException("The method or operation is not implemented."); }

private:
  // Enumerator mode, shared between copies as a struct copy shares the enumerator it holds.
  struct Walker {
    virtual ~Walker() = default;
    virtual bool Next(T& out) = 0;
  };
  template <class It, class Sentinel>
  struct RangeWalker final : Walker {
    RangeWalker(It first, Sentinel last) : next(first), end(last) {}
    bool Next(T& out) override {
      if (next == end) return false;
      out = T(*next);
      ++next;
      return true;
    }
    It next;
    Sentinel end;
  };
  template <class U>
  struct EnumeratorWalker final : Walker {
    explicit EnumeratorWalker(std::unique_ptr<IEnumerator<U>> e) : enumerator(std::move(e)) {}
    bool Next(T& out) override {
      if (!enumerator->MoveNext()) return false;
      out = T(enumerator->Current());
      return true;
    }
    std::unique_ptr<IEnumerator<U>> enumerator;
  };

  template <class List>
  void AttachList(const List& list) {
    list_ = &list;
    count_ = [](const void* l) { return static_cast<int>(std::ranges::size(*static_cast<const List*>(l))); };
    item_ = [](const void* l, int i) {
      return T(std::ranges::begin(*static_cast<const List*>(l))[static_cast<std::ptrdiff_t>(i)]);
    };
    _index = 0;
  }

  template <class R>
  void Attach(const R& e) {
    if constexpr (std::ranges::random_access_range<const R> && std::ranges::sized_range<const R>) {
      AttachList(e);
    } else if constexpr (!std::is_void_v<typename detail::EnumerableElement<R>::type>) {
      using U = typename detail::EnumerableElement<R>::type;
      if (const auto* list = dynamic_cast<const std::vector<U>*>(&e)) {
        AttachList(*list);
      } else {
        walker_ = std::make_shared<EnumeratorWalker<U>>(e.GetEnumerator());
      }
    } else {
      static_assert(std::ranges::input_range<const R>, "LightEnumerator needs a sequence");
      using Walk = RangeWalker<std::ranges::iterator_t<const R>, std::ranges::sentinel_t<const R>>;
      walker_ = std::make_shared<Walk>(std::ranges::begin(e), std::ranges::end(e));
    }
  }

  const void* list_ = nullptr;
  int (*count_)(const void*) = nullptr;
  T (*item_)(const void*, int) = nullptr;
  std::shared_ptr<Walker> walker_;
  T _current{};
  int _index = -1;
};

}  // namespace Zelvane
