// PopupEnterName: the first visit to the online leaderboard: the player types a display name and picks a country
// from a fold-out list; OK stores the name, then the public record "__internal_config" with the country, marks
// the setup complete and hands over to the ranking popup.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/button/ui_button.h"
#include "game/leaderboard/ranking/country_code.h"
#include "game/leaderboard/ranking/country_view.h"
#include "game/popups/popup.h"
#include "platform/engine/ref.h"
#include "platform/render/sprite.h"
#include "platform/sdk/backend/playfab_models.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroller.h"
#include "platform/ui/text.h"

namespace Zelvane::Tween {
class ITween;
class ISequence;
}  // namespace Zelvane::Tween

class PopupEnterName : public Popup, public Engine::UI::IScrollerDataSource {
public:
  static constexpr int kNameLimit = 15;
  static constexpr float kCellSize = 120.0F;

  // Editor fields.
  Engine::Ref<CountryCode> countryCode;
  Engine::Ref<CountryView> elementPrefab;
  Engine::Sprite* btnSpriteLocked = nullptr;
  Engine::Ref<Engine::UI::InputField> ipfEnterName;
  Engine::Ref<Zelvane::UI::UIButton> btnCountry;
  Engine::Ref<Engine::UI::Button> btnOk;
  Engine::Ref<Engine::UI::Scroller> scroller;
  Engine::Ref<Engine::UI::Text> txtWarning;
  Engine::Ref<Engine::UI::Image> imgCurrentCountryIcon;
  Engine::Ref<Engine::UI::Text> txtCurrentCountryName;
  Engine::Ref<Engine::Transform> block;
  Engine::Ref<Engine::UI::RectTransform> selectCountryPopup;
  Engine::Ref<Engine::UI::RectTransform> container;

  // Stores the statistic name, the score provider (may be empty) and what to run once the setup is complete.
  void Init(std::string nameTable, std::function<int()> valueExpression, std::function<void()> actionShowPopupLeaderboard);

  // The scroller's data source.
  int GetNumberOfCells(Engine::UI::Scroller* scroller) override;
  float GetCellViewSize(Engine::UI::Scroller* scroller, int dataIndex) override;
  Engine::UI::CellView* GetCellView(Engine::UI::Scroller* scroller, int dataIndex, int cellIndex) override;

  bool IsElementSelected(const std::string& code) const { return code == _selectedCountry; }
  const std::string& SelectedCountry() const noexcept { return _selectedCountry; }
  bool IsListFilled() const noexcept { return _firstTime; }

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  virtual void OnUpdateNameCallbackCompleted(const Sdk::UpdateUserTitleDisplayNameResult& result);
  virtual void OnUpdateNameCallbackError(const Sdk::PlayFabError& error);
  virtual void OnUpdateInternalConfigCompleted(const Sdk::UpdateUserDataResult& result);
  virtual void AuthServiceOnUpdatePlayerStatisticsSuccess(const Sdk::UpdatePlayerStatisticsResult& result);
  virtual void OnButtonOkClicked();
  virtual void OnInputNameCallback(std::string value);

  void OnButtonShowPopupCountryClicked();

private:
  void OnUpdateInternalConfigError(const Sdk::PlayFabError& error);
  void OnUpdatePlayerStatisticsError(const Sdk::PlayFabError& error);
  void DisplayWarning(const std::string& message);
  void HideWarning();
  void SelectInput();
  void ShowBlock(bool shown);
  void SetOkInteractable(bool value);
  void ShowCountry(const CountryCodeData* entry);
  void InternalShowSelectCountry();
  void InternalHideSelectCountry();
  void InitData();
  void OnButtonElementCountryClicked(CountryView* cell);
  void TurnArrow(float angle);
  void StopStatisticsWait();
  void Finish();

  std::vector<Leaderboard::CountryData> _data;
  bool _firstTime = false;
  std::shared_ptr<Zelvane::Tween::ITween> _tween;
  std::string _selectedCountry;
  std::string _userName;  // the name as typed when a country was last picked
  std::shared_ptr<Zelvane::Tween::ISequence> _sequenceTxtWarning;
  Engine::Sprite* _defaultSprite = nullptr;
  std::function<int()> _valueExpression;
  std::function<void()> _actionShowPopupLeaderboard;
  std::string _nameTable;
  bool _awaitingStatistics = false;  // subscribed to the statistics answer
};
