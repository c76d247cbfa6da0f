// The coin displays of the popups: a plain label of the stored total, a counter that counts up to the total in
// steps while coins fly to it, and the generator of those flying coins.
#pragma once

#include <functional>

#include "platform/anim/tween/ease.h"
#include "platform/anim/tween/tween.h"
#include "platform/assets/template.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/math/vector3.h"
#include "platform/ui/text.h"

// Shows the stored coin total and follows every change of it.
class CoinTotal : public Engine::MonoBehaviour {
public:
  Engine::Ref<Engine::UI::Text> currencyTotal;

  void UpdateCurrencyText();
  void Awake() override;
  // The subscription ends with the object, so no notification reaches a destroyed label.
  void OnDestroy() override;

private:
  bool subscribed_ = false;
};

// Makes coins appear at `from`, scatter a little and fly to `to`, one after another with a small random pause.
class CurrencyGenerate : public Engine::MonoBehaviour {
public:
  using Callback = std::function<void()>;

  Engine::Ref<Engine::GameObject> overlay;
  Engine::TemplateRef<Engine::GameObject> coinPrefab;
  Engine::Ref<Engine::GameObject> from;
  Engine::Ref<Engine::GameObject> to;
  int numberCoin = 10;
  int delay = 50;  // milliseconds: the pause before each coin is drawn from [0, delay)
  float durationNear = 0.3f;
  float durationTarget = 0.6f;
  Tweening::Ease easeNear = Tweening::Ease::OutQuad;
  Tweening::Ease easeTarget = Tweening::Ease::InQuad;
  float scale = 1.0f;
  int numberCoinMoveDone = 0;
  Callback moveOneCoinDone;
  Callback moveAllCoinDone;

  void Start() override;
  void OnDestroy() override;

  // Starts a burst: callbacks may be empty, objects null and a negative count means the field's own. A burst of no
  // coins ends at once (the all-arrived callback runs, the overlay hides).
  void GenerateCoin(Callback moveOneCoinDone, Callback moveAllCoinDone, Engine::GameObject* from = nullptr,
                    Engine::GameObject* to = nullptr, int numberCoin = -1);
  void SetFromGameObject(Engine::GameObject* object) { from = Engine::Ref<Engine::GameObject>(object); }
  void SetToGameObject(Engine::GameObject* object) { to = Engine::Ref<Engine::GameObject>(object); }
  void SetNumberCoin(int count) { numberCoin = count; }

  void MoveCoin(Engine::GameObject* coin);
  void MoveToNear(Engine::GameObject* coin);
  void MoveToTarget(Engine::GameObject* coin);
  Tweening::Tween MoveTo(Engine::Vector3 endValue, Engine::GameObject* coin, float duration, Tweening::Ease ease);

private:
  void CoinArrived(Engine::GameObject* coin);
};

// The coin label that counts towards the stored total and lets coins fly when coins were won.
class CurrencyCounter : public Engine::MonoBehaviour {
public:
  Engine::Ref<Engine::UI::Text> CurrencyAmountText;
  int StepCount = 10;
  float DelayTime = 0.01f;
  Engine::Ref<::CurrencyGenerate> CurrencyGenerate;
  int currentCoin = 0;

  void Start() override;
  void OnDestroy() override;

  void SaveCurrency();
  void UpdateCurrencyAmountText();
  void IncreaseCurrency();
  void DecreaseCurrency();
  void CurrencyTextCount(int currentCurrencyValue, int nextAmountValue, int stepCount);

private:
  // The number the label shows now (0 when it shows no number).
  int ShownAmount() const;
  void SetShown(int value);
  void CountFromShown();
  bool subscribed_ = false;
  Tweening::Sequence count_;
};
