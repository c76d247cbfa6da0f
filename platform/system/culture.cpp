// The invariant and current cultures. Replaced cultures are kept alive so references handed out stay valid.
#include "platform/system/culture.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace System {
namespace {

// Readers load the pointer without locking; writers take the mutex, append a culture and then
// publish its address. Because unique_ptr holds each entry, growth of the vector moves the owners
// but not the cultures they point to.
struct CurrentState {
  std::mutex mutex;
  std::vector<std::unique_ptr<CultureInfo>> all;  // every culture ever current; the last one is current
  std::atomic<const CultureInfo*> current{nullptr};
};

CurrentState& State() {
  // The static initializer runs once even when threads race here, and it stores en-US first, so
  // the pointer is never null for a caller.
  static CurrentState* state = [] {
    auto* s = new CurrentState;  // intentionally immortal: cultures may be read during static destruction
    s->all.push_back(std::make_unique<CultureInfo>(CultureInfo::EnglishUnitedStates()));
    s->current.store(s->all.back().get());
    return s;
  }();
  return *state;
}

}  // namespace

const CultureInfo& CultureInfo::InvariantCulture() {
  static const CultureInfo invariant;
  return invariant;
}

CultureInfo CultureInfo::EnglishUnitedStates() {
  CultureInfo c;
  c.name = "en-US";
  c.percentSpace = false;
  c.currencySymbol = "$";
  c.currencyNegativePattern = "-$n";
  c.shortDatePattern = "M/d/yyyy";
  c.longTimePattern = "h:mm:ss tt";
  c.shortTimePattern = "h:mm tt";
  c.longDatePattern = "dddd, MMMM d, yyyy";
  return c;
}

CultureInfo CultureInfo::CommaDecimal() {
  // Fields not set below keep the invariant defaults, such as English month names and two
  // decimals.
  CultureInfo c;
  c.name = "comma-decimal";
  c.numberDecimalSeparator = ",";
  c.numberGroupSeparator = ".";
  c.dateSeparator = ".";
  c.shortDatePattern = "dd.MM.yyyy";
  c.longTimePattern = "HH:mm:ss";
  c.shortTimePattern = "HH:mm";
  c.longDatePattern = "dddd, d. MMMM yyyy";
  return c;
}

const CultureInfo& CultureInfo::CurrentCulture() { return *State().current.load(std::memory_order_acquire); }

void CultureInfo::SetCurrentCulture(CultureInfo culture) {
  CurrentState& state = State();
  std::lock_guard lock(state.mutex);
  // The append must precede the store, whose release pairs with the acquire in CurrentCulture so
  // readers see a finished culture.
  state.all.push_back(std::make_unique<CultureInfo>(std::move(culture)));
  state.current.store(state.all.back().get(), std::memory_order_release);
}

CurrentCultureScope::CurrentCultureScope(CultureInfo culture) : saved_(CultureInfo::CurrentCulture()) {
  CultureInfo::SetCurrentCulture(std::move(culture));
}

// Restoring appends the saved copy as a new entry, so the current culture's address differs from
// the one before the scope.
CurrentCultureScope::~CurrentCultureScope() { CultureInfo::SetCurrentCulture(std::move(saved_)); }

}  // namespace System
