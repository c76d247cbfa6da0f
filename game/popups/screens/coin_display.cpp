// Coin labels and the flying-coin bursts.
#include "game/popups/screens/coin_display.h"

#include <cctype>
#include <charconv>
#include <memory>
#include <optional>
#include <string>

#include "game/data/data.h"
#include "game/gameplay/core/event_controller.h"
#include "game/popups/popup_controller.h"
#include "game/popups/popup_ui.h"
#include "platform/anim/tween/transform_tweens.h"
#include "platform/assets/template_instantiate.h"
#include "platform/async/runtime_tasks.h"
#include "platform/device/application.h"
#include "platform/engine/transform.h"
#include "platform/math/random.h"

namespace {

// Whole-number text with optional surrounding white space and sign; anything else is no number.
std::optional<int> ParseWhole(const std::string& text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  // from_chars accepts a minus sign but no plus sign, so a plus is stepped over by hand: " +42 "
  // is read as 42.
  if (begin < end && text[begin] == '+') ++begin;
  int value = 0;
  auto [ptr, ec] = std::from_chars(text.data() + begin, text.data() + end, value);
  // Stopping short of the end means trailing characters, so "12a" is refused rather than read as
  // 12. A value too large for int is refused through the error code.
  if (ec != std::errc() || ptr != text.data() + end || begin == end) return std::nullopt;
  return value;
}

// The stagger of one burst: each coin waits its own random pause in real time, then appears.
Engine::Task<void> SpawnCoins(Engine::Ref<CurrencyGenerate> generator, int count, int maxDelay) {
  for (int i = 0; i < count; ++i) {
    // With a maxDelay of 50 the pause is 0 to 49 ms. Each pause begins after the previous coin was
    // made, so the pauses of ten coins add up to at most 490 ms.
    int wait = maxDelay > 0 ? Engine::Random::Range(0, maxDelay) : 0;
    co_await Engine::RuntimeTasks::Delay(wait);
    CurrencyGenerate* self = generator.Get();
    // The generator may be destroyed during the pause, so it is looked up again after each one;
    // once it is gone the remaining coins are dropped.
    if (self == nullptr) co_return;
    Engine::GameObject* coin = Engine::InstantiateTemplate(self->coinPrefab.Get(), self->transform());
    if (coin == nullptr) continue;
    coin->transform()->SetLocalScale({self->scale, self->scale, self->scale});
    if (Engine::GameObject* origin = self->from.Get()) coin->transform()->SetPosition(origin->transform()->position());
    self->MoveCoin(coin);
  }
}

}  // namespace

// ---- CoinTotal ----

void CoinTotal::Awake() {
  EventController::CurrencyTotalChanged += NotificationHandler(this, &CoinTotal::UpdateCurrencyText);
  subscribed_ = true;
  UpdateCurrencyText();
}

void CoinTotal::OnDestroy() {
  // The handler must name the same object and method as the one added in Awake for the removal to
  // match it. The flag skips the removal when Awake never ran.
  if (subscribed_) EventController::CurrencyTotalChanged -= NotificationHandler(this, &CoinTotal::UpdateCurrencyText);
  subscribed_ = false;
}

void CoinTotal::UpdateCurrencyText() {
  if (Engine::UI::Text* label = currencyTotal.Get()) label->SetText(std::to_string(Data::CurrencyTotal()));
}

// ---- CurrencyGenerate ----

void CurrencyGenerate::Start() {
  if (Engine::GameObject* shade = overlay.Get()) shade->SetActive(false);
}

void CurrencyGenerate::OnDestroy() {
  moveOneCoinDone = nullptr;
  moveAllCoinDone = nullptr;
}

// The generator holds one set of callbacks, end points and counters, so a call overwrites those of
// the burst before it. All are stored before the first coin is made, because the later stages read
// the fields.
void CurrencyGenerate::GenerateCoin(Callback oneDone, Callback allDone, Engine::GameObject* fromObject,
                                    Engine::GameObject* toObject, int count) {
  moveOneCoinDone = std::move(oneDone);
  moveAllCoinDone = std::move(allDone);
  if (fromObject != nullptr) from = Engine::Ref<Engine::GameObject>(fromObject);
  if (toObject != nullptr) to = Engine::Ref<Engine::GameObject>(toObject);
  if (count >= 0) numberCoin = count;
  numberCoinMoveDone = 0;
  if (numberCoin <= 0) {
    // No coin will arrive to end the burst, so it ends now: the overlay must not stay up and block the screen.
    if (Engine::GameObject* shade = overlay.Get()) shade->SetActive(false);
    if (moveAllCoinDone) {
      // Runs from a copy, since the callback may call GenerateCoin and replace the stored function
      // while it is still executing.
      Callback all = moveAllCoinDone;
      all();
    }
    return;
  }
  if (Engine::GameObject* shade = overlay.Get()) shade->SetActive(true);
  SpawnCoins(Engine::Ref<CurrencyGenerate>(this), numberCoin, delay).Forget();
}

void CurrencyGenerate::MoveCoin(Engine::GameObject* coin) { MoveToNear(coin); }

void CurrencyGenerate::MoveToNear(Engine::GameObject* coin) {
  Engine::Vector2 scatter = Engine::Random::insideUnitCircle() * 3.0f;
  Engine::Vector3 start = coin->transform()->position();
  Engine::Vector3 near{start.x + scatter.x, start.y + scatter.y, start.z};
  Engine::Ref<CurrencyGenerate> self(this);
  Engine::Ref<Engine::GameObject> coinRef(coin);
  // The flight to the target is chained from the end of the scatter. Both objects are held as Refs
  // and looked up again then, because either may have been destroyed in between.
  MoveTo(near, coin, durationNear, easeNear).OnComplete([self, coinRef] {
    CurrencyGenerate* generator = self.Get();
    Engine::GameObject* c = coinRef.Get();
    if (generator != nullptr && c != nullptr) generator->MoveToTarget(c);
  });
}

void CurrencyGenerate::MoveToTarget(Engine::GameObject* coin) {
  Engine::GameObject* target = to.Get();
  // The target's position is read once as this leg starts, so a target that moves later is not
  // followed. Without a target the coin tweens to its own position and still counts as arrived
  // afterwards.
  Engine::Vector3 end = target != nullptr ? target->transform()->position() : coin->transform()->position();
  Engine::Ref<CurrencyGenerate> self(this);
  Engine::Ref<Engine::GameObject> coinRef(coin);
  MoveTo(end, coin, durationTarget, easeTarget).OnComplete([self, coinRef] {
    CurrencyGenerate* generator = self.Get();
    Engine::GameObject* c = coinRef.Get();
    if (generator != nullptr && c != nullptr) generator->CoinArrived(c);
  });
}

Tweening::Tween CurrencyGenerate::MoveTo(Engine::Vector3 endValue, Engine::GameObject* coin, float duration,
                                         Tweening::Ease ease) {
  return Tweening::Move(coin->transform(), endValue, duration).SetEase(ease);
}

void CurrencyGenerate::CoinArrived(Engine::GameObject* coin) {
  ++numberCoinMoveDone;
  Engine::Object::Destroy(coin);
  if (moveOneCoinDone) {
    Callback one = moveOneCoinDone;  // the callback may start a new burst that replaces it
    one();
  }
  if (numberCoinMoveDone == numberCoin) {
    if (moveAllCoinDone) {
      Callback all = moveAllCoinDone;
      all();
    }
    if (Engine::GameObject* shade = overlay.Get()) shade->SetActive(false);
  }
}

// ---- CurrencyCounter ----

void CurrencyCounter::Start() {
  EventController::CurrentLevelChanged += NotificationHandler(this, &CurrencyCounter::SaveCurrency);
  EventController::CurrencyTotalChanged += NotificationHandler(this, &CurrencyCounter::UpdateCurrencyAmountText);
  subscribed_ = true;
  SetShown(Data::CurrencyTotal());
}

void CurrencyCounter::OnDestroy() {
  count_.Kill();
  if (!subscribed_) return;
  EventController::CurrentLevelChanged -= NotificationHandler(this, &CurrencyCounter::SaveCurrency);
  EventController::CurrencyTotalChanged -= NotificationHandler(this, &CurrencyCounter::UpdateCurrencyAmountText);
  subscribed_ = false;
}

void CurrencyCounter::SaveCurrency() { currentCoin = Data::CurrencyTotal(); }

void CurrencyCounter::UpdateCurrencyAmountText() {
  // currentCoin holds the total from the last SaveCurrency, not the number on the label. An
  // unchanged total takes the second branch, which counts the label without flying coins.
  if (currentCoin < Data::CurrencyTotal()) IncreaseCurrency();
  else DecreaseCurrency();
}

// The label's own text records how far a count has come, so a count started in the middle of
// another continues from the number on screen.
int CurrencyCounter::ShownAmount() const {
  const Engine::UI::Text* label = CurrencyAmountText.Get();
  if (label == nullptr) return 0;
  return ParseWhole(label->text()).value_or(0);
}

void CurrencyCounter::SetShown(int value) {
  if (Engine::UI::Text* label = CurrencyAmountText.Get()) label->SetText(std::to_string(value));
}

// Integer division drops the remainder and the end of the count makes it good: from 100 to 205 in
// 10 steps the step is 10, the label runs 110, 120 and so on, and the tenth step reaches 200 and
// is at once overwritten with 205. A lower total gives a negative step, so the same path counts
// down.
void CurrencyCounter::CountFromShown() {
  int shown = ShownAmount();
  // StepCount 0 sets the total at once; the division is not reached then.
  int step = StepCount != 0 ? (Data::CurrencyTotal() - shown) / StepCount : 0;
  CurrencyTextCount(shown, step, StepCount);
}

void CurrencyCounter::DecreaseCurrency() { CountFromShown(); }

void CurrencyCounter::IncreaseCurrency() {
  if (!Engine::Application::isPlaying()) return;
  PopupController* popups = PopupController::Instance();
  PopupUI* currency = popups != nullptr ? popups->Get<PopupUI>() : nullptr;
  bool wasShown = currency != nullptr && currency->isActiveAndEnabled();
  // Shown before the burst starts, because a burst of no coins runs its all-arrived callback
  // inside GenerateCoin, and the hide in it must come after this show.
  if (!wasShown && popups != nullptr) popups->Show<PopupUI>();
  ::CurrencyGenerate* generator = CurrencyGenerate.Get();
  if (generator == nullptr) {
    // Without a generator the label still reaches the total.
    CountFromShown();
    return;
  }
  Engine::Ref<CurrencyCounter> self(this);
  // Both callbacks must see the same flag, and std::function copies what it holds, so the flag is
  // shared through a pointer. It lets only the first coin start the count; later arrivals leave
  // the running count alone.
  auto firstArrived = std::make_shared<bool>(false);
  generator->GenerateCoin(
      [self, firstArrived] {
        if (*firstArrived) return;
        *firstArrived = true;
        if (CurrencyCounter* counter = self.Get()) counter->CountFromShown();
      },
      [self, firstArrived, wasShown] {
        // A burst without coins still brings the label to the total.
        if (CurrencyCounter* counter = self.Get(); counter != nullptr && !*firstArrived) counter->CountFromShown();
        if (wasShown) return;
        if (PopupController* registry = PopupController::Instance()) registry->Hide<PopupUI>();
      });
}

void CurrencyCounter::CurrencyTextCount(int currentCurrencyValue, int nextAmountValue, int stepCount) {
  if (stepCount == 0) {
    count_.Kill();
    // The total is read afresh here, so the label ends on the stored amount even if that changed
    // while the steps were running.
    SetShown(Data::CurrencyTotal());
    return;
  }
  int next = currentCurrencyValue + nextAmountValue;
  Engine::Ref<CurrencyCounter> self(this);
  // An earlier count is stopped first, so two chains cannot write the label in turn. Each step
  // builds a new sequence, whose callback shows one number and schedules the next with one step
  // fewer.
  count_.Kill();
  count_ = Tweening::CreateSequence();
  count_.AppendInterval(DelayTime).AppendCallback([self, next, nextAmountValue, stepCount] {
    CurrencyCounter* counter = self.Get();
    if (counter == nullptr) return;
    counter->SetShown(next);
    counter->CurrencyTextCount(next, nextAmountValue, stepCount - 1);
  });
}
