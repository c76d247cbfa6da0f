// The shop rebuilds its cells from the template at every set-up; a cell's unlock and equip steps end by asking
// for that rebuild, which runs at the end of the frame, once the cell's button has finished its click.
#include "game/popups/menus/popup_shop.h"

#include <algorithm>
#include <string>

#include "game/data/config_controller.h"
#include "game/data/data.h"
#include "game/gameplay/flow/game_manager.h"
#include "game/popups/menus/menu_helpers.h"
#include "game/popups/popup_controller.h"
#include "game/popups/screens/ui_effects.h"
#include "game/services/ads/ads_manager.h"
#include "platform/assets/template_instantiate.h"
#include "platform/engine/time.h"
#include "platform/render/sprite.h"
#include "platform/ui/rect_transform.h"

namespace {

constexpr float kCellSpacing = 10.0f;

// Stands the cells in rows across the content, left to right and top to bottom, in list order (anchored at the
// content's centre; a cell keeps its template size).
void PlaceCell(SkinShopItem& cell, int index, Engine::Transform* content) {
  auto* area = content != nullptr ? content->gameObject()->GetComponent<Engine::UI::RectTransform>() : nullptr;
  auto* rect = cell.gameObject()->GetComponent<Engine::UI::RectTransform>();
  if (area == nullptr || rect == nullptr) return;
  const Engine::Vector2 size = rect->sizeDelta();
  const float width = area->rect().width;
  const float height = area->rect().height;
  const int columns = std::max(1, static_cast<int>((width + kCellSpacing) / (size.x + kCellSpacing)));
  const int column = index % columns;
  const int row = index / columns;
  const float rowWidth = static_cast<float>(columns) * (size.x + kCellSpacing) - kCellSpacing;
  rect->SetAnchoredPosition({-rowWidth / 2.0f + size.x / 2.0f + static_cast<float>(column) * (size.x + kCellSpacing),
                             height / 2.0f - size.y / 2.0f - static_cast<float>(row) * (size.y + kCellSpacing)});
}

}  // namespace

// ---- SkinShopItem ----

PopupShop* SkinShopItem::PopupShop() const {
  PopupController* popups = PopupController::Instance();
  return popups != nullptr ? popups->Get<::PopupShop>() : nullptr;
}

void SkinShopItem::SetUp(const ItemData* data) {
  itemData.reset();
  if (data != nullptr) itemData = *data;
  const bool equipped = data != nullptr && data->TypeItem == TypeItem::Player && data->Id == Data::CurrentPlayerSkinId();
  ShopItemState = equipped ? ::ShopItemState::Selected : ::ShopItemState::Unselected;
  SetUpUI();
}

void SkinShopItem::SetUpDefaultUI() {
  MenuHelpers::SetActive(btnCanBuy, false);
  MenuHelpers::SetActive(btnWatchAds, false);
  MenuHelpers::SetActive(btnCanNotBuy, false);
  MenuHelpers::SetActive(backgroundUsing, false);
}

bool SkinShopItem::CanBuySkin() const { return itemData.has_value() && Data::CurrencyTotal() >= itemData->coin; }

void SkinShopItem::SetUpUI() {
  SetUpDefaultUI();
  if (!itemData) return;
  if (Engine::UI::Image* icon = imageIcon.Get()) {
    // A name that finds no picture keeps the one set in the template.
    if (Engine::Sprite* sprite = Engine::Sprite::Find(itemData->ImageIcon)) icon->SetSprite(sprite);
    if (icon->sprite() != nullptr) icon->SetNativeSize();
  }
  const std::string price = std::to_string(itemData->coin);
  if (Engine::UI::Text* label = textCoin.Get()) label->SetText(price);
  if (Engine::UI::Text* label = textCoinCanBuy.Get()) label->SetText(price);
  if (itemData->IsUnlocked()) {
    MenuHelpers::SetActive(backgroundUsing, ShopItemState == ::ShopItemState::Selected);
    return;
  }
  switch (itemData->PurchaseType) {
    case TypePurchase::Ads:
      MenuHelpers::SetActive(btnWatchAds, true);
      break;
    case TypePurchase::Coin:
      MenuHelpers::SetActive(CanBuySkin() ? btnCanBuy : btnCanNotBuy, true);
      break;
    case TypePurchase::Default:
    case TypePurchase::UnlockLevel:
      break;
  }
}

void SkinShopItem::OnClickSelectSkin() {
  if (!itemData || !itemData->IsUnlocked() || ShopItemState == ::ShopItemState::Selected) return;
  if (itemData->TypeItem != TypeItem::Player) return;
  ShopItemState = ::ShopItemState::Selected;
  Data::SetCurrentPlayerSkinId(itemData->Id);
  if (::PopupShop* shop = PopupShop()) shop->SetUpStateLater();
}

void SkinShopItem::Unlock() {
  itemData->SetIsUnlocked(true);
  MenuHelpers::PlayFX(SoundType::CompletePurchase);
  SetUpUI();
  OnClickSelectSkin();
}

void SkinShopItem::OnClickBuySkin() {
  // The cell is not refreshed when the total changes while the shop is open, so the price is checked again here:
  // a stale buy button must not take the total below zero or sell an owned skin twice.
  if (!itemData || itemData->IsUnlocked() || !CanBuySkin()) return;
  Data::SetCurrencyTotal(Data::CurrencyTotal() - itemData->coin);
  Unlock();
}

void SkinShopItem::OnClickAdsSkin() {
  if (!itemData) return;
  if (Data::IsTesting()) {
    Unlock();
    return;
  }
  Engine::Ref<SkinShopItem> self(this);
  AdsManager::ShowRewardAds([self] {
    // The cell may have been rebuilt away while the ad was open.
    if (SkinShopItem* cell = self.Get(); cell != nullptr && cell->itemData.has_value()) cell->Unlock();
  });
}

void SkinShopItem::OnClickUnlockLevelSkin() {
  if (!itemData) return;
  Unlock();
}

// ---- PopupShop ----

ItemConfig* PopupShop::ItemConfig() { return ConfigController::ItemConfig.get(); }

void PopupShop::OnBeforeShow() {
  SetUpState(CurrentShopState);
  if (MenuHelpers::IsHomeOpen()) return;
  // Opened over a level: the level freezes while the shop is open.
  Engine::Time::SetTimeScale(0.0f);
  if (GameManager* game = GameManager::Instance()) game->GameState = GameState::PrepareGame;
  AdsManager::HideBanner();
}

void PopupShop::OnAfterHidden() {
  if (MenuHelpers::IsHomeOpen()) return;
  Engine::Time::SetTimeScale(1.0f);
  if (GameManager* game = GameManager::Instance()) game->GameState = GameState::PlayingGame;
  AdsManager::ShowBanner();
}

void PopupShop::RebuildIfPending() {
  if (!rebuildPending_) return;
  SetUpState(CurrentShopState);
}

void PopupShop::SetUpState(ShopState shopState) {
  rebuildPending_ = false;
  Utility::Clear(content.Get());
  CurrentShopState = shopState;
  CurrentSkinShopItem = Engine::Ref<SkinShopItem>();
  if (shopState == ShopState::ShopPlayer) {
    ::ItemConfig* config = ItemConfig();
    currentSkinShopItemList.clear();
    if (config != nullptr) {
      for (const ItemData* skin : config->ListItemDatasPlayer()) currentSkinShopItemList.push_back(*skin);
    }
  }
  if (!skinShopItemPrefab) return;
  int index = 0;
  for (const ItemData& skin : currentSkinShopItemList) {
    SkinShopItem* cell = Engine::Instantiate(skinShopItemPrefab, content.Get());
    if (cell == nullptr) continue;
    PlaceCell(*cell, index++, content.Get());
    cell->SetUp(&skin);
  }
}

void PopupShop::OnClickActiveStatePlayer() {
  if (CurrentShopState != ShopState::ShopPlayer) ChangeState(ShopState::ShopPlayer);
}

void PopupShop::OnClickAdsReward() {
  const int coins = coinVideo;
  auto reward = [coins] {
    Data::SetCurrencyTotal(Data::CurrencyTotal() + coins);
    MenuHelpers::PlayFX(SoundType::ClaimReward);
  };
  if (Data::IsTesting()) {
    reward();
    return;
  }
  AdsManager::ShowRewardAds(reward);
}
