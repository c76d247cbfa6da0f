// The gift popup of a full gift bar: a random locked skin, or coins once every skin is owned, for a rewarded ad.
#pragma once

#include <optional>
#include <vector>

#include "game/data/config_types.h"
#include "game/popups/popup.h"
#include "platform/anim/tween/tween.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

// The picture shown for one skin id.
struct TypeGift {
  int Id = 0;
  Engine::Ref<Engine::GameObject> Gift;
};

class PopupGift : public Popup {
public:
  static constexpr float NoThankDelay = 1.5f;
  static constexpr float CloseDelay = 0.3f;

  Engine::Ref<Engine::GameObject> btnGetGift;
  Engine::Ref<Engine::GameObject> btnNoThank;
  Engine::Ref<Engine::UI::Text> textCoin;
  Engine::Ref<Engine::UI::Image> coinGift;
  Engine::Ref<Engine::GameObject> PlayerGift;
  std::vector<TypeGift> listPlayerGift;
  // A copy of the skin offered this time, or nothing for the coin prize. A copy, not a pointer into the skin
  // list: the list may change while the popup is up, and a skin's unlock state lives in the store, not here.
  std::optional<ItemData> itemDataGift;

  void BeforeShow() override;
  void OnDestroy() override;

  void SetUpUIGift();
  void SetupDefaultUI();
  void OnClickWatchAds();
  void OnClickNoThank();
  void ReceiveGift();

  // A rewarded ad for the gift is open; the decline and a second request are ignored meanwhile.
  bool IsWaitingForReward() const noexcept { return waitingReward_; }

private:
  void SetButtons(bool active);
  // Grants the prize decided now: a skin while one is locked, else the coins.
  void Grant();
  void CloseLater();
  // The rest of closing once this popup is hidden: the win popup's bar runs back and its box idles open.
  static void ResetWinPopup();
  Tweening::Sequence noThank_;
  Tweening::Sequence closing_;
  bool waitingReward_ = false;
  bool granted_ = false;
};
