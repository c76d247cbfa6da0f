// PopupLeaderboard: the ranking popup. Two boards (World and Country), each fetched at most once per
// ServiceSettings::delayFetchRank seconds (and once per run at least), shown a page at a time in the row slots;
// paging past the loaded entries fetches 100 more. Rows show the flag of each ranked player's public record.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/services/backend/internal_config.h"
#include "framework/ui/button/ui_button.h"
#include "game/leaderboard/ranking/country_code.h"
#include "game/leaderboard/ranking/handle_icon_facebook.h"
#include "game/popups/popup.h"
#include "platform/async/routine.h"
#include "platform/async/task.h"
#include "platform/engine/ref.h"
#include "platform/math/animation_curve.h"
#include "platform/math/color.h"
#include "platform/render/sprite.h"
#include "platform/sdk/backend/playfab_models.h"
#include "platform/system/datetime.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"

enum class ELeaderboardTab : int { World = 0, Country = 1, Friend = 2 };

class LeaderboardElement;

class PopupLeaderboard : public Popup {
public:
  // The colours of one row look. Presets are shared objects: ColorDivision hands out a reference to one of them.
  class ElementColor {
  public:
    Engine::Color colorBackground;
    Engine::Color colorOverlay;
    Engine::Color colorBoder;
    Engine::Color colorHeader;
    Engine::Color colorText;

    ElementColor(Engine::Color background, Engine::Color overlay, Engine::Color border, Engine::Color header,
                 Engine::Color text)
        : colorBackground(background), colorOverlay(overlay), colorBoder(border), colorHeader(header),
          colorText(text) {}
    // The look of a row outside the top three.
    ElementColor();
  };

  // What one board tab has loaded and where it stands.
  class Data {
  public:
    int currentPage = 0;  // 0-based
    std::vector<Sdk::PlayerLeaderboardEntry> players;
    bool firstTime = true;
    int pageCount = 0;
    int myPosition = -1;  // 0-based; -1 while unknown

    explicit Data(std::string key) : _key(std::move(key)) {}

    // True on the first fetch of the run, or when at least `limitTime` seconds passed since the stored stamp.
    bool IsCanRefresh(float limitTime) const;
    // The UTC time of this tab's last fetch, kept in the preference store as "MM/dd/yyyy HH:mm:ss" (invariant);
    // now when none (or an unreadable one) is stored.
    System::DateTime LastTimeRefreshLeaderboard() const;
    void SetLastTimeRefreshLeaderboard(System::DateTime value);
    // "last_time_fetch_rank_" + the key.
    std::string StampKey() const;
    const std::string& key() const noexcept { return _key; }

  private:
    std::string _key;
  };

  static constexpr int kFetchSize = 100;
  static constexpr const char* kStampPrefix = "last_time_fetch_rank_";
  static constexpr const char* kEndOfRankings = "Nothing to show\nYou have reached the end of the rankings";

  // Editor fields.
  Engine::Ref<CountryCode> countryCode;
  Engine::Ref<Zelvane::UI::UIButton> btnNextPage;
  Engine::Ref<Zelvane::UI::UIButton> btnBackPage;
  Engine::Ref<Zelvane::UI::UIButtonTMP> btnWorld;
  Engine::Ref<Zelvane::UI::UIButtonTMP> btnCountry;
  Engine::Ref<Zelvane::UI::UIButtonTMP> btnFriend;
  Engine::Ref<Engine::UI::Text> txtName;
  Engine::Ref<Engine::UI::Text> txtRank;
  Engine::Ref<Engine::UI::Text> txtCurrentPage;
  Engine::Ref<Engine::GameObject> content;
  std::vector<Engine::Ref<LeaderboardElement>> rankSlots;
  ElementColor colorRank1{Engine::Color(1.0F, 0.82F, 0.0F, 1.0F), Engine::Color(0.44F, 0.33F, 0.0F, 1.0F),
                          Engine::Color(0.99F, 0.96F, 0.82F, 1.0F), Engine::Color(1.0F, 0.55F, 0.01F, 1.0F),
                          Engine::Color(0.47F, 0.31F, 0.0F, 1.0F)};
  ElementColor colorRank2{Engine::Color(0.79F, 0.84F, 0.91F, 1.0F), Engine::Color(0.29F, 0.4F, 0.6F, 1.0F),
                          Engine::Color(0.94F, 0.94F, 0.94F, 1.0F), Engine::Color(0.45F, 0.54F, 0.56F, 1.0F),
                          Engine::Color(0.18F, 0.31F, 0.48F, 1.0F)};
  ElementColor colorRank3{Engine::Color(0.8F, 0.59F, 0.31F, 1.0F), Engine::Color(0.34F, 0.23F, 0.09F, 1.0F),
                          Engine::Color(1.0F, 0.82F, 0.57F, 1.0F), Engine::Color(0.3F, 0.22F, 0.12F, 1.0F),
                          Engine::Color(0.4F, 0.25F, 0.1F, 1.0F)};
  ElementColor colorRankYou{Engine::Color(0.47F, 0.76F, 0.92F, 1.0F), Engine::Color(0.08F, 0.53F, 0.71F, 1.0F),
                            Engine::Color(0.09F, 0.53F, 0.71F, 1.0F), Engine::Color(0.22F, 0.58F, 0.85F, 1.0F),
                            Engine::Color(0.08F, 0.27F, 0.42F, 1.0F)};
  ElementColor colorOutRank;
  Engine::Ref<Engine::UI::Text> txtWarning;
  Engine::Ref<Engine::GameObject> block;
  std::string nameTableLeaderboard;
  Engine::AnimationCurve displayRankCurve;
  Engine::Sprite* spriteTabSelected = nullptr;
  Engine::Sprite* spriteTabNormal = nullptr;
  Engine::Color colorTabTextSelected = Engine::Color::white();
  Engine::Color colorTabTextNormal = Engine::Color::white();

  Data worldData{"world"};
  Data countryData{"country"};
  std::map<std::string, std::optional<Zelvane::GameService::InternalConfig>> userInternalConfig;
  std::map<std::string, Engine::Sprite*> friendCacheAvatar;
  ELeaderboardTab currentTab = ELeaderboardTab::World;
  bool sessionFirstTime = false;
  Engine::Ref<HandleIconFacebook> handleIconFacebook;
  Engine::Ref<Engine::UI::Canvas> canvas;

  void Init(Engine::UI::Canvas* value) { canvas = Engine::Ref<Engine::UI::Canvas>(value); }

  void BeforeShow() override;
  virtual const ElementColor& ColorDivision(int rank, const std::string& playerId) const;
  virtual void Refresh(Data& d);
  virtual void OnCountryButtonClicked();
  virtual void OnWorldButtonClicked();
  virtual void UpdateDisplayTab();
  virtual void OnNextPageButtonClicked();
  virtual void OnBackPageButtonClicked();

  int CountInOnePage() const noexcept { return static_cast<int>(rankSlots.size()); }
  void OnClickButtonTMP() {}
  void LogError() {}

  void Start() override;
  void OnDestroy() override;

private:
  Data& TabData(ELeaderboardTab tab) { return tab == ELeaderboardTab::Country ? countryData : worldData; }
  std::string BoardOf(ELeaderboardTab tab) const;
  // Selects a tab other than the current one and opens it; the current one is left as it is.
  void SwitchTab(ELeaderboardTab tab);
  void OpenTab(ELeaderboardTab tab);
  void ShowRankText(ELeaderboardTab tab, const Data& d);
  void ShowFetchError(const char* format, const Sdk::PlayFabError& error);
  void RecountPages(Data& d) const;
  // More entries may exist past the loaded ones (the last fetch came back full).
  bool MayHaveMore(const Data& d) const;
  static Engine::Task<void> ShowPage(Engine::Ref<PopupLeaderboard> popup, std::uint64_t generation,
                                     std::vector<Sdk::PlayerLeaderboardEntry> entries);
  static Engine::Routine DisplayRows(Engine::Ref<PopupLeaderboard> popup, std::uint64_t generation,
                                     std::vector<Sdk::PlayerLeaderboardEntry> entries,
                                     std::vector<std::optional<Zelvane::GameService::InternalConfig>> records);
  // Whether an answer for `tab` still belongs to what the popup shows.
  bool Current(ELeaderboardTab tab) const noexcept { return currentTab == tab; }

  bool listening_ = false;
  std::uint64_t displayGeneration_ = 0;  // bumped by each page display: older row routines stop
};
