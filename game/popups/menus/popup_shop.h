// The skin shop: one cell per character skin, unlocked with coins or a rewarded ad, equipped when unlocked, plus a
// rewarded ad worth a fixed number of coins. Every unlock or equip rebuilds all cells.
#pragma once

#include <optional>
#include <vector>

#include "game/data/config_types.h"
#include "game/popups/popup.h"
#include "platform/assets/template.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

enum class ShopState { ShopPlayer = 0 };
enum class ShopItemState { Unselected = 0, Selected = 1 };

class PopupShop;

// One skin's cell: its icon, its price and the offer that fits its state.
class SkinShopItem : public Engine::MonoBehaviour {
public:
  ::ShopItemState ShopItemState = ::ShopItemState::Unselected;
  Engine::Ref<Engine::GameObject> backgroundUsing;
  Engine::Ref<Engine::UI::Image> imageIcon;
  Engine::Ref<Engine::GameObject> btnCanBuy;
  Engine::Ref<Engine::GameObject> btnCanNotBuy;
  Engine::Ref<Engine::GameObject> btnWatchAds;
  Engine::Ref<Engine::UI::Text> textCoin;
  Engine::Ref<Engine::UI::Text> textCoinCanBuy;
  // A copy of the skin shown (its unlock state lives in the store), so a change of the skin list cannot leave the
  // cell pointing at a freed entry.
  std::optional<ItemData> itemData;

  // The registered shop, or nullptr.
  ::PopupShop* PopupShop() const;

  void SetUp(const ItemData* data);
  void SetUpUI();
  void SetUpDefaultUI();
  bool CanBuySkin() const;
  void OnClickSelectSkin();
  void OnClickBuySkin();
  void OnClickAdsSkin();
  void OnClickUnlockLevelSkin();

private:
  // Unlocks the skin, plays the purchase sound, refreshes the cell and equips it.
  void Unlock();
};

// The overrides are defined here so the class has no key function: the home screen opens it by type without
// linking this library.
class PopupShop : public Popup {
public:
  ShopState CurrentShopState = ShopState::ShopPlayer;
  Engine::TemplateRef<SkinShopItem> skinShopItemPrefab;
  Engine::Ref<Engine::Transform> content;
  Engine::Ref<SkinShopItem> CurrentSkinShopItem;
  int coinVideo = 1000;
  std::vector<ItemData> currentSkinShopItemList;  // copies, for the same reason as the cells'

  // The published item configuration, or nullptr before it is published.
  static ::ItemConfig* ItemConfig();

  void BeforeShow() override { OnBeforeShow(); }
  void AfterHidden() override { OnAfterHidden(); }

  void ChangeState(ShopState shopState) { SetUpState(shopState); }
  void SetUpState(ShopState shopState);
  // Sets the list up again at the end of this frame. A cell's own click asks for this: its button is still
  // raising the click when the rebuild would destroy it.
  void SetUpStateLater() { rebuildPending_ = true; }
  void LateUpdate() override { RebuildIfPending(); }
  void OnClickActiveStatePlayer();
  void OnClickAdsReward();

private:
  void OnBeforeShow();
  void OnAfterHidden();
  void RebuildIfPending();

  bool rebuildPending_ = false;
};
