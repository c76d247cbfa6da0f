// CountryView: one row of the country picker (a cell of the recycling scroller): flag, name, the highlight of the
// chosen country, and the press that picks it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/leaderboard/ranking/country_code.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/scroller.h"
#include "platform/ui/text.h"

namespace Zelvane::Tween {
class ITween;
}

namespace Leaderboard {
// An item of the picker's list: the index into the country table. Kept in its own namespace: the game's country
// configuration has a record of the same name, and both live in one program.
struct CountryData {
  int id = 0;
};
}  // namespace Leaderboard

class CountryView : public Engine::UI::CellView {
public:
  Engine::Ref<Engine::UI::Image> countryIcon;
  Engine::Ref<Engine::UI::Text> countryName;
  Engine::Ref<Engine::GameObject> selectedHightLight;
  Engine::Ref<Engine::UI::Button> btnSelect;

  Engine::UI::Image* CountryIcon() const { return countryIcon.Get(); }
  Engine::UI::Text* CountryName() const { return countryName.Get(); }
  const CountryCodeData* Data() const noexcept { return _data; }

  // Shows the table entry of the item; `get` finds it by code text. The callbacks are kept for the press and
  // for refreshes. An item that has no entry is logged and leaves the cell empty.
  void Init(const Leaderboard::CountryData& item, std::function<void(CountryView*)> onClicked,
            std::function<bool(const std::string&)> isSelected,
            std::function<const CountryCodeData*(const std::string&)> get, std::function<void()> onClickedAdvance);
  // Shows the highlight when this cell's country is the chosen one; the highlight then grows from the left and,
  // once grown, runs the advance action (which closes the picker).
  void RefreshCellView() override;
  void OnDestroy() override;

private:
  void OnSelectClicked();
  bool IsSelected() const;

  const CountryCodeData* _data = nullptr;
  std::shared_ptr<Zelvane::Tween::ITween> _tweenSelect;
  std::function<bool(const std::string&)> _isSelected;
  std::function<void()> _onClickedAdvance;
  std::function<void(CountryView*)> _onClicked;
};
