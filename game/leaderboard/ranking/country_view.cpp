// The picker's row: filling from the table, the press, and the highlight grow on refresh.
#include "game/leaderboard/ranking/country_view.h"

#include "framework/tween/core/i_tween.h"
#include "framework/tween/shortcuts/tween_extension_transform.h"
#include "platform/log/debug.h"

// Fills a picker row and plays its highlight. Init keeps the callbacks and looks up the table
// entry, a press hands the row to _onClicked, and RefreshCellView asks _isSelected again and, for
// the chosen row, grows the highlight before running _onClickedAdvance. The row does not change
// the selection itself; it relies on its owner to do so and to refresh it.
void CountryView::Init(const Leaderboard::CountryData& item, std::function<void(CountryView*)> onClicked,
                       std::function<bool(const std::string&)> isSelected,
                       std::function<const CountryCodeData*(const std::string&)> get,
                       std::function<void()> onClickedAdvance) {
  _onClicked = std::move(onClicked);
  _isSelected = std::move(isSelected);
  _onClickedAdvance = std::move(onClickedAdvance);
  _data = get ? get(ToString(static_cast<ECountryCode>(item.id))) : nullptr;
  if (_data != nullptr) {
    if (Engine::UI::Image* icon = countryIcon.Get()) icon->SetSprite(_data->icon);
    if (Engine::UI::Text* label = countryName.Get()) label->SetText(_data->name);
    if (Engine::UI::Button* button = btnSelect.Get()) {
      // A recycled cell is filled many times; without this each Init would add one more call per
      // press.
      button->onClick().RemoveAllListeners();
      button->onClick().AddListener({this, &CountryView::OnSelectClicked});
    }
    if (Engine::GameObject* highlight = selectedHightLight.Get()) highlight->SetActive(IsSelected());
    return;
  }
  Engine::Debug::Log("Can not get country code data with id = " + std::to_string(item.id));
}

// Asks with the code of the entry shown, not with the item's id.
bool CountryView::IsSelected() const { return _data != nullptr && _isSelected && _isSelected(ToString(_data->code)); }

void CountryView::OnSelectClicked() {
  if (_onClicked) _onClicked(this);
}

void CountryView::RefreshCellView() {
  // A tween left running from an earlier refresh could still fire the advance action.
  if (_tweenSelect) _tweenSelect->Kill();
  _tweenSelect.reset();
  Engine::GameObject* highlight = selectedHightLight.Get();
  if (highlight == nullptr) return;
  highlight->SetActive(IsSelected());
  // A highlight that is not visible gets no tween, so the advance action does not run for it.
  if (!highlight->activeInHierarchy()) return;
  Engine::Transform* transform = highlight->transform();
  Engine::Vector3 scale = transform->localScale();
  // Only x starts from zero; y and z keep their template scale.
  scale.x = 0.0F;
  transform->SetLocalScale(scale);
  _tweenSelect = Zelvane::Tween::TweenLocalScaleX(transform, 1.0F, 0.25F);
  Engine::Ref<CountryView> self(this);
  _tweenSelect->OnComplete([self] {
    if (CountryView* view = self.Get(); view != nullptr && view->_onClickedAdvance) view->_onClickedAdvance();
  });
  _tweenSelect->Play();
}

void CountryView::OnDestroy() {
  if (_tweenSelect) _tweenSelect->Kill();
  _tweenSelect.reset();
  CellView::OnDestroy();
}
