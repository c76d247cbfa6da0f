// The name and country popup: the OK chain over the backend, the warning pop and the fold-out country picker.
#include "game/leaderboard/ranking/popup_enter_name.h"

#include <utility>

#include "framework/helpers/c.h"
#include "framework/services/backend/auth_service.h"
#include "framework/services/backend/login_result_model.h"
#include "framework/services/backend/service_settings.h"
#include "framework/tween/core/i_tween.h"
#include "framework/tween/core/sequence.h"
#include "framework/tween/core/tween_manager.h"
#include "framework/tween/shortcuts/tween_extension_rect_transform.h"
#include "framework/tween/shortcuts/tween_extension_transform.h"
#include "platform/system/text.h"

using Zelvane::GameService::AuthService;
using Zelvane::GameService::InternalConfig;
using Zelvane::GameService::LoginResultModel;
using Zelvane::GameService::ServiceSettings;
namespace Tw = Zelvane::Tween;

namespace {
// Heights of the picker panel and of the container around it, closed and open. The panel grows by
// 563 (103 to 666) while the container grows by 266 (940 to 1206); both use kFoldTime, so they
// finish together.
constexpr float kPanelClosed = 103.0F;
constexpr float kPanelOpen = 666.0F;
constexpr float kContainerClosed = 940.0F;
constexpr float kContainerOpen = 1206.0F;
constexpr float kFoldTime = 0.5F;
constexpr float kArrowTime = 0.3F;
}  // namespace

// Only stores what the end of the OK chain needs. An empty valueExpression skips the score post,
// and an empty action ends the chain with the overlay hidden and nothing else opened.
void PopupEnterName::Init(std::string nameTable, std::function<int()> valueExpression,
                          std::function<void()> actionShowPopupLeaderboard) {
  _nameTable = std::move(nameTable);
  _valueExpression = std::move(valueExpression);
  _actionShowPopupLeaderboard = std::move(actionShowPopupLeaderboard);
}

// ---- set-up ----

void PopupEnterName::Start() {
  Popup::Start();
  // The scroller now asks this popup for the cell count, sizes and views, so OnDestroy has to take
  // the popup off it again.
  if (Engine::UI::Scroller* list = scroller.Get()) list->SetDataSource(this);
  if (Engine::UI::InputField* field = ipfEnterName.Get()) {
    field->SetCharacterLimit(kNameLimit);
    field->onValueChanged().AddListener({this, &PopupEnterName::OnInputNameCallback});
    field->SetText("");
    field->gameObject()->SetActive(true);
    SelectInput();
  }
  if (Zelvane::UI::UIButton* button = btnCountry.Get()) {
    const System::Delegate<void()> listener(this, &PopupEnterName::OnButtonShowPopupCountryClicked);
    // Removing first keeps a single registration, so one press runs the handler once even if the
    // listener was already there.
    button->onClick().RemoveListener(listener);
    button->onClick().AddListener(listener);
  }
  if (Engine::UI::Button* button = btnOk.Get()) {
    const System::Delegate<void()> listener(this, &PopupEnterName::OnButtonOkClicked);
    button->onClick().RemoveListener(listener);
    button->onClick().AddListener(listener);
    // The button's starting sprite is remembered so that OnInputNameCallback can put it back.
    if (Engine::UI::Image* image = button->image()) _defaultSprite = image->sprite();
  }
  HideWarning();
  // A recorded code the table does not know (or none) shows the table's first entry; the code itself stays the
  // chosen one until the player picks a country.
  ShowCountry(countryCode ? countryCode->Get(LoginResultModel::countryCode) : nullptr);
  ShowBlock(false);
  // Starting from the recorded code means that pressing OK without opening the picker stores that
  // same code again.
  _selectedCountry = LoginResultModel::countryCode;
}

void PopupEnterName::OnEnable() {
  Popup::OnEnable();
  // The answer to a rename arrives on these static events, not through a callback, so the popup
  // listens while it is enabled and OnDisable takes it off.
  AuthService::OnUpdateUserTitleDisplayNameSuccess.Add({this, &PopupEnterName::OnUpdateNameCallbackCompleted});
  AuthService::OnUpdateUserTitleDisplayNameError.Add({this, &PopupEnterName::OnUpdateNameCallbackError});
}

void PopupEnterName::OnDisable() {
  AuthService::OnUpdateUserTitleDisplayNameSuccess.Remove({this, &PopupEnterName::OnUpdateNameCallbackCompleted});
  AuthService::OnUpdateUserTitleDisplayNameError.Remove({this, &PopupEnterName::OnUpdateNameCallbackError});
  // A popup disabled while its score post is under way must not run Finish when the answer comes.
  StopStatisticsWait();
  Popup::OnDisable();
}

void PopupEnterName::OnDestroy() {
  // The source is cleared only if it is still this popup; one set by someone else since then
  // stays.
  if (Engine::UI::Scroller* list = scroller.Get(); list != nullptr && list->dataSource() == this) {
    list->SetDataSource(nullptr);
  }
  if (_tween) _tween->Kill();
  if (_sequenceTxtWarning) _sequenceTxtWarning->Kill();
  // Repeats the removals of OnDisable, for a popup that is destroyed without being disabled first.
  AuthService::OnUpdateUserTitleDisplayNameSuccess.Remove({this, &PopupEnterName::OnUpdateNameCallbackCompleted});
  AuthService::OnUpdateUserTitleDisplayNameError.Remove({this, &PopupEnterName::OnUpdateNameCallbackError});
  StopStatisticsWait();
  Popup::OnDestroy();
}

// ---- small views ----

void PopupEnterName::ShowBlock(bool shown) {
  if (Engine::Transform* overlay = block.Get()) overlay->gameObject()->SetActive(shown);
}

void PopupEnterName::SetOkInteractable(bool value) {
  if (Engine::UI::Button* button = btnOk.Get()) button->SetInteractable(value);
}

void PopupEnterName::SelectInput() {
  if (Engine::UI::InputField* field = ipfEnterName.Get()) {
    field->ActivateInputField();
    field->Select();
  }
}

// A null entry leaves the flag and name already shown as they are.
void PopupEnterName::ShowCountry(const CountryCodeData* entry) {
  if (entry == nullptr) return;
  if (Engine::UI::Image* icon = imgCurrentCountryIcon.Get()) {
    icon->SetSprite(entry->icon);
    icon->SetColor(Engine::Color::white());
  }
  if (Engine::UI::Text* label = txtCurrentCountryName.Get()) label->SetText(entry->name);
}

void PopupEnterName::HideWarning() {
  if (Engine::UI::Text* label = txtWarning.Get()) label->gameObject()->SetActive(false);
}

void PopupEnterName::DisplayWarning(const std::string& message) {
  Engine::UI::Text* label = txtWarning.Get();
  if (label == nullptr) return;
  label->gameObject()->SetActive(true);
  label->SetText(message);
  // An earlier pop still running is stopped, or two sequences would drive the label's scale at
  // once. The second half aims at a fixed scale of 1.0, so a label caught at 1.05 by a new warning
  // still ends at its normal size.
  if (_sequenceTxtWarning) _sequenceTxtWarning->Kill();
  auto grow = Tw::TweenLocalScale(label->transform(), Engine::Vector3(1.1F, 1.1F, 1.1F), 0.12F);
  grow->SetEase(Tw::Ease::Parabolic);
  auto back = Tw::TweenLocalScale(label->transform(), Engine::Vector3(1.0F, 1.0F, 1.0F), 0.12F);
  back->SetEase(Tw::Ease::Linear);
  _sequenceTxtWarning = Tw::TweenManager::Sequence();
  _sequenceTxtWarning->Append(grow);
  _sequenceTxtWarning->Append(back);
  _sequenceTxtWarning->Play();
}

// ---- name and OK chain ----

void PopupEnterName::OnInputNameCallback(std::string value) {
  // Length is counted in UTF-16 units, so a character outside the basic plane, such as most emoji,
  // counts as two. A text of exactly kNameLimit units is accepted; one unit more is ignored and
  // changes nothing here.
  if (System::Utf16Length(value) >= static_cast<std::size_t>(kNameLimit + 1)) return;
  HideWarning();
  SetOkInteractable(true);
  if (Engine::UI::Button* button = btnOk.Get()) {
    if (Engine::UI::Image* image = button->image()) image->SetSprite(_defaultSprite);
  }
}

// Starts a chain in which each step begins in the previous one's answer: display name, then the
// record with the country, then the score, then Finish. An error in the first two steps stops the
// chain and shows the backend's message.
void PopupEnterName::OnButtonOkClicked() {
  Engine::UI::InputField* field = ipfEnterName.Get();
  const std::string text = field != nullptr ? field->text() : std::string();
  if (text.empty()) {
    DisplayWarning("Name cannot be blank!");
    ShowBlock(false);
    SelectInput();
    return;
  }
  SetOkInteractable(false);
  ShowBlock(true);
  HideWarning();
  // No callback is passed: the chain goes on in OnUpdateNameCallbackCompleted or
  // OnUpdateNameCallbackError, through the events added in OnEnable.
  AuthService::UpdateUserTitleDisplayName(System::Trim(text));
}

void PopupEnterName::OnUpdateNameCallbackCompleted(const Sdk::UpdateUserTitleDisplayNameResult& result) {
  // The callbacks hold a reference instead of this, because the popup may be destroyed before the
  // backend answers; Get() then gives null and the answer is dropped.
  Engine::Ref<PopupEnterName> self(this);
  AuthService::UpdateUserData<InternalConfig>(
      ServiceSettings::INTERNAL_CONFIG_KEY, ServiceSettings::Get(_selectedCountry), Sdk::UserDataPermission::Public,
      [self](const Sdk::UpdateUserDataResult& stored) {
        if (PopupEnterName* popup = self.Get()) popup->OnUpdateInternalConfigCompleted(stored);
      },
      [self](const Sdk::PlayFabError& error) {
        if (PopupEnterName* popup = self.Get()) popup->OnUpdateInternalConfigError(error);
      });
  // The name is taken from the backend's answer, not from the input field, and is recorded
  // whatever becomes of the request above, since the rename itself has succeeded.
  LoginResultModel::playerDisplayName = result.DisplayName;
}

void PopupEnterName::OnUpdateNameCallbackError(const Sdk::PlayFabError& error) {
  ShowBlock(false);
  DisplayWarning(error.ErrorMessage);
  // Only a name that is already taken sends the player back to the input field; other errors just
  // show their message.
  if (error.Error == Sdk::PlayFabErrorCode::NameNotAvailable) SelectInput();
}

void PopupEnterName::OnUpdateInternalConfigCompleted(const Sdk::UpdateUserDataResult&) {
  // Set only once both name and record are stored. ButtonLeaderboard reads this flag, so a player
  // whose chain stopped earlier gets the name popup again on the next click.
  AuthService::SetIsCompleteSetupName(true);
  // The recorded country changes only now, so a failed store leaves the previous one in place.
  LoginResultModel::countryCode = _selectedCountry;
  // Listening starts before the post, so that even an immediate answer is heard. The events are
  // shared by the whole process and are held for this one wait only; otherwise a score posted from
  // elsewhere would run Finish again.
  AuthService::OnUpdatePlayerStatisticsSuccess.Add({this, &PopupEnterName::AuthServiceOnUpdatePlayerStatisticsSuccess});
  AuthService::OnUpdatePlayerStatisticsError.Add({this, &PopupEnterName::OnUpdatePlayerStatisticsError});
  _awaitingStatistics = true;
  if (_valueExpression) {
    AuthService::UpdatePlayerStatistics(_nameTable, _valueExpression());
    return;
  }
  // Without a score provider nothing is posted and no answer will come, so the wait ends here and
  // the popup hands over at once.
  StopStatisticsWait();
  Finish();
}

// The new display name is already stored at this point; the setup flag and the recorded country
// stay unchanged, and the next OK runs the chain from its start.
void PopupEnterName::OnUpdateInternalConfigError(const Sdk::PlayFabError& error) {
  ShowBlock(false);
  DisplayWarning(error.ErrorMessage);
}

void PopupEnterName::AuthServiceOnUpdatePlayerStatisticsSuccess(const Sdk::UpdatePlayerStatisticsResult&) {
  StopStatisticsWait();
  Finish();
}

// The name and record are stored by now: a failed score post leaves the setup complete and hands over as well,
// so the player is not kept behind the overlay.
void PopupEnterName::OnUpdatePlayerStatisticsError(const Sdk::PlayFabError&) {
  StopStatisticsWait();
  Finish();
}

void PopupEnterName::StopStatisticsWait() {
  // The flag lets the answers, OnDisable and OnDestroy all call this: whichever comes first
  // removes the listeners, and later calls do nothing.
  if (!_awaitingStatistics) return;
  _awaitingStatistics = false;
  AuthService::OnUpdatePlayerStatisticsSuccess.Remove({this, &PopupEnterName::AuthServiceOnUpdatePlayerStatisticsSuccess});
  AuthService::OnUpdatePlayerStatisticsError.Remove({this, &PopupEnterName::OnUpdatePlayerStatisticsError});
}

void PopupEnterName::Finish() {
  // The overlay goes first, because the action given by ButtonLeaderboard hides this popup and
  // opens the ranking.
  ShowBlock(false);
  if (_actionShowPopupLeaderboard) _actionShowPopupLeaderboard();
}

// ---- country picker ----

void PopupEnterName::TurnArrow(float angle) {
  Zelvane::UI::UIButton* button = btnCountry.Get();
  Engine::Transform* arrow = button != nullptr ? button->AffectObject() : nullptr;
  if (arrow == nullptr) return;
  Tw::TweenLocalRotationZ(arrow, angle, kArrowTime, Tw::RotationMode::Beyond360)->Play();
}

void PopupEnterName::OnButtonShowPopupCountryClicked() {
  Zelvane::UI::UIButton* button = btnCountry.Get();
  Engine::Transform* arrow = button != nullptr ? button->AffectObject() : nullptr;
  // The arrow's angle doubles as the picker's state: exactly 0 means closed, and any other angle,
  // one in mid-turn included, means open. A popup without an arrow counts as closed.
  const bool closed = arrow == nullptr || arrow->localEulerAngles().z == 0.0F;
  if (closed) {
    TurnArrow(90.0F);
    InternalShowSelectCountry();
    // The country list is built once, on the first opening, and only after
    // InternalShowSelectCountry has activated the panel that unfolds.
    if (!_firstTime) {
      _firstTime = true;
      InitData();
    }
    return;
  }
  TurnArrow(0.0F);
  InternalHideSelectCountry();
}

void PopupEnterName::InternalShowSelectCountry() {
  HideWarning();
  Engine::UI::RectTransform* box = container.Get();
  Engine::UI::RectTransform* panel = selectCountryPopup.Get();
  // With the pivot on the top edge, the height change extends the container downward while its top
  // stays put. The completion below moves the pivot back to the centre.
  if (box != nullptr) Zelvane::C::SetPivot(box, Engine::Vector2(0.5F, 1.0F));
  if (panel != nullptr) panel->gameObject()->SetActive(true);
  SetOkInteractable(false);
  // A fold still running is stopped first, so that two tweens do not pull the panel's height in
  // different directions.
  if (_tween) _tween->Kill();
  _tween.reset();
  Engine::Ref<PopupEnterName> self(this);
  if (panel != nullptr) {
    // Opening starts from the closed height of 103 even if an earlier fold was cut short; the
    // width is kept.
    panel->SetSizeDelta(Engine::Vector2(panel->sizeDelta().x, kPanelClosed));
    _tween = Tw::TweenSizeDeltaY(panel, kPanelOpen, kFoldTime);
    _tween->SetEase(Tw::Ease::OutQuad);
    _tween->OnComplete([self] {
      PopupEnterName* popup = self.Get();
      if (popup == nullptr) return;
      // The scrollbar appears only when the panel is fully open, and InternalHideSelectCountry
      // removes it before the panel starts to shrink.
      if (Engine::UI::Scroller* list = popup->scroller.Get()) {
        list->SetScrollbarVisibility(Engine::UI::ScrollerScrollbarVisibility::Always);
      }
      popup->SetOkInteractable(true);
      if (Engine::UI::RectTransform* c = popup->container.Get()) Zelvane::C::SetPivot(c, Engine::Vector2(0.5F, 0.5F));
    });
    _tween->Play();
  }
  if (box != nullptr) Tw::TweenSizeDeltaY(box, kContainerOpen, kFoldTime)->Play();
}

// Reached in two ways: by a second press on the country button, and by a chosen row once its
// highlight has grown.
void PopupEnterName::InternalHideSelectCountry() {
  Engine::UI::RectTransform* box = container.Get();
  Engine::UI::RectTransform* panel = selectCountryPopup.Get();
  if (box != nullptr) Zelvane::C::SetPivot(box, Engine::Vector2(0.5F, 1.0F));
  if (Engine::UI::Scroller* list = scroller.Get()) {
    list->SetScrollbarVisibility(Engine::UI::ScrollerScrollbarVisibility::Never);
  }
  SetOkInteractable(false);
  if (_tween) _tween->Kill();
  _tween.reset();
  Engine::Ref<PopupEnterName> self(this);
  if (panel != nullptr) {
    _tween = Tw::TweenSizeDeltaY(panel, kPanelClosed, kFoldTime);
    _tween->SetEase(Tw::Ease::OutQuad);
    _tween->OnComplete([self] {
      PopupEnterName* popup = self.Get();
      if (popup == nullptr) return;
      // The panel is switched off only at the end, since an inactive panel would not show the
      // fold.
      if (Engine::UI::RectTransform* p = popup->selectCountryPopup.Get()) p->gameObject()->SetActive(false);
      popup->SetOkInteractable(true);
      if (Engine::UI::RectTransform* c = popup->container.Get()) Zelvane::C::SetPivot(c, Engine::Vector2(0.5F, 0.5F));
    });
    _tween->Play();
  }
  if (box != nullptr) Tw::TweenSizeDeltaY(box, kContainerClosed, kFoldTime)->Play();
  // A chosen row comes here without passing the button's handler. Without this turn the arrow
  // would stay at 90, and the next press would take the closed picker for an open one.
  TurnArrow(0.0F);
}

void PopupEnterName::InitData() {
  _data.clear();
  const std::size_t count = countryCode ? countryCode->countryCodeDatas.size() : 0;
  // An item carries only its index into the country table: a table of three entries gives the ids
  // 0, 1 and 2. Without a table the list is empty.
  for (std::size_t i = 0; i < count; ++i) _data.push_back(Leaderboard::CountryData{static_cast<int>(i)});
  if (Engine::UI::Scroller* list = scroller.Get()) list->ReloadData();
}

int PopupEnterName::GetNumberOfCells(Engine::UI::Scroller*) { return static_cast<int>(_data.size()); }

float PopupEnterName::GetCellViewSize(Engine::UI::Scroller*, int) { return kCellSize; }

Engine::UI::CellView* PopupEnterName::GetCellView(Engine::UI::Scroller* list, int dataIndex, int) {
  if (list == nullptr || dataIndex < 0 || dataIndex >= static_cast<int>(_data.size())) return nullptr;
  // The scroller supplies the cell for the prefab; the cast gives null when that is not a
  // CountryView, and no cell is returned then.
  auto* view = dynamic_cast<CountryView*>(list->GetCellView(elementPrefab.Get()));
  if (view == nullptr) return nullptr;
  // Relies on the table holding its entries in the order of ECountryCode: index 0 is named
  // Country_AD and index 2 Country_AF. An index past the enumeration gives just the prefix.
  view->gameObject()->SetName("Country_" + ToString(static_cast<ECountryCode>(dataIndex)));
  Engine::Ref<PopupEnterName> self(this);
  // The cell keeps these callbacks for later presses and refreshes, which is why each one checks
  // that the popup still exists.
  view->Init(
      _data[static_cast<std::size_t>(dataIndex)],
      [self](CountryView* cell) {
        if (PopupEnterName* popup = self.Get()) popup->OnButtonElementCountryClicked(cell);
      },
      [self](const std::string& code) {
        const PopupEnterName* popup = self.Get();
        return popup != nullptr && popup->IsElementSelected(code);
      },
      [self](const std::string& code) -> const CountryCodeData* {
        const PopupEnterName* popup = self.Get();
        return popup != nullptr && popup->countryCode ? popup->countryCode->Get(code) : nullptr;
      },
      [self] {
        if (PopupEnterName* popup = self.Get()) popup->InternalHideSelectCountry();
      });
  return view;
}

void PopupEnterName::OnButtonElementCountryClicked(CountryView* cell) {
  if (cell == nullptr || cell->Data() == nullptr) return;
  // The choice must be set before the refresh below, because the visible cells ask through their
  // selection callback which code is chosen. Nothing goes to the backend here; the code is sent
  // after the next OK.
  _selectedCountry = ToString(cell->Data()->code);
  if (Engine::UI::InputField* field = ipfEnterName.Get()) _userName = field->text();
  if (Engine::UI::Scroller* list = scroller.Get()) list->RefreshActiveCellViews();
  ShowCountry(cell->Data());
}
