// The ranking popup: tab fetches with their rate limit, paging, the per-run cache of ranked players' records and
// the rows shown one by one.
#include "game/leaderboard/ranking/popup_leaderboard.h"

#include <algorithm>
#include <utility>

#include "framework/services/backend/auth_service.h"
#include "framework/services/backend/login_result_model.h"
#include "framework/services/backend/service_settings.h"
#include "framework/tween/core/sequence.h"
#include "framework/tween/core/tween_manager.h"
#include "framework/tween/shortcuts/tween_extension_transform.h"
#include "game/leaderboard/messages/popup_notification.h"
#include "game/leaderboard/ranking/leaderboard_element.h"
#include "game/leaderboard/messages/registry_popup.h"
#include "game/popups/popup_controller.h"
#include "platform/async/routine_scheduler.h"
#include "platform/log/debug.h"
#include "platform/prefs/player_prefs.h"
#include "platform/system/culture.h"
#include "platform/system/format.h"

using Zelvane::GameService::AuthService;
using Zelvane::GameService::InternalConfig;
using Zelvane::GameService::LoginResultModel;
using Zelvane::GameService::ServiceSettings;

namespace {

// Shared by the writer and the reader of the stamp, so the two must change together. A stored
// stamp that doesn't match this pattern fails the exact parse and reads as the Unix epoch.
constexpr const char* kStampFormat = "MM/dd/yyyy HH:mm:ss";

// An unassigned or destroyed target is skipped without a word, as in the four helpers below, so
// callers need no null checks of their own.
void SetShown(const Engine::Ref<Engine::GameObject>& object, bool active) {
  if (Engine::GameObject* target = object.Get()) target->SetActive(active);
}
void HideWarning(const Engine::Ref<Engine::UI::Text>& label) {
  if (Engine::UI::Text* target = label.Get()) target->gameObject()->SetActive(false);
}
template <class B>
void ShowButton(const Engine::Ref<B>& button, bool active) {
  if (B* target = button.Get()) target->gameObject()->SetActive(active);
}
template <class B>
void SetInteractable(const Engine::Ref<B>& button, bool value) {
  if (B* target = button.Get()) target->SetInteractable(value);
}
void Write(const Engine::Ref<Engine::UI::Text>& label, std::string text) {
  if (Engine::UI::Text* target = label.Get()) target->SetText(std::move(text));
}

}  // namespace

// Delegates to the five-colour constructor in the order background, overlay, border, header, text.
// In this popup it supplies the starting look of colorOutRank.
PopupLeaderboard::ElementColor::ElementColor()
    : ElementColor(Engine::Color(0.99F, 0.96F, 0.82F, 1.0F), Engine::Color(0.8F, 0.66F, 0.33F, 1.0F),
                   Engine::Color(0.99F, 0.96F, 0.82F, 1.0F), Engine::Color(1.0F, 0.67F, 0.26F, 1.0F),
                   Engine::Color(0.68F, 0.3F, 0.01F, 1.0F)) {}

// ---- Data ----

std::string PopupLeaderboard::Data::StampKey() const { return kStampPrefix + _key; }

// With no stamp stored this answers the current time, which makes the elapsed time about zero.
// That alone would hold back a fetch, so IsCanRefresh tests firstTime before it comes here.
System::DateTime PopupLeaderboard::Data::LastTimeRefreshLeaderboard() const {
  const std::string text = Engine::PlayerPrefs::GetString(StampKey(), "");
  if (text.empty()) return System::DateTime::UtcNow();
  System::DateTime value;
  if (!System::DateTime::TryParseExact(text, kStampFormat, System::CultureInfo::InvariantCulture(), value)) {
    // A damaged stamp must not keep the board from being fetched: it reads as long ago.
    return System::DateTime::UnixEpoch();
  }
  // The text holds no zone. OpenTab writes the stamp from UtcNow, so the parsed value is marked as
  // UTC without shifting the clock reading.
  return System::DateTime::SpecifyKind(value, System::DateTimeKind::Utc);
}

// The invariant culture keeps separators and digits the same whatever the device language is, so a
// stamp still parses after that language changes.
void PopupLeaderboard::Data::SetLastTimeRefreshLeaderboard(System::DateTime value) {
  Engine::PlayerPrefs::SetString(StampKey(), value.ToString(kStampFormat, System::CultureInfo::InvariantCulture()));
}

bool PopupLeaderboard::Data::IsCanRefresh(float limitTime) const {
  if (firstTime) return true;
  return (System::DateTime::UtcNow() - LastTimeRefreshLeaderboard()).TotalSeconds() >= limitTime;
}

// ---- set-up ----

void PopupLeaderboard::Start() {
  Popup::Start();
  if (auto* b = btnBackPage.Get()) b->onClick().AddListener({this, &PopupLeaderboard::OnBackPageButtonClicked});
  if (auto* b = btnNextPage.Get()) b->onClick().AddListener({this, &PopupLeaderboard::OnNextPageButtonClicked});
  if (auto* b = btnWorld.Get()) b->onClick().AddListener({this, &PopupLeaderboard::OnWorldButtonClicked});
  if (auto* b = btnCountry.Get()) b->onClick().AddListener({this, &PopupLeaderboard::OnCountryButtonClicked});
  // Remembers that the listeners were attached, so OnDestroy detaches them just when Start has
  // run.
  listening_ = true;
  if (auto* b = btnFriend.Get()) handleIconFacebook = Engine::Ref<HandleIconFacebook>(b->GetComponent<HandleIconFacebook>());
  Write(txtName, LoginResultModel::playerDisplayName.value_or(std::string()));
  // The record and avatar caches are emptied the first time this popup starts; from then on
  // records gathered for one page serve later pages and both tabs.
  if (!sessionFirstTime) {
    userInternalConfig.clear();
    friendCacheAvatar.clear();
    sessionFirstTime = true;
  }
  currentTab = ELeaderboardTab::World;
  OpenTab(ELeaderboardTab::World);
}

void PopupLeaderboard::OnDestroy() {
  if (listening_) {
    if (auto* b = btnBackPage.Get()) b->onClick().RemoveListener({this, &PopupLeaderboard::OnBackPageButtonClicked});
    if (auto* b = btnNextPage.Get()) b->onClick().RemoveListener({this, &PopupLeaderboard::OnNextPageButtonClicked});
    if (auto* b = btnWorld.Get()) b->onClick().RemoveListener({this, &PopupLeaderboard::OnWorldButtonClicked});
    if (auto* b = btnCountry.Get()) b->onClick().RemoveListener({this, &PopupLeaderboard::OnCountryButtonClicked});
    listening_ = false;
  }
  // Row displays in progress compare their own number with this one, so raising it makes them stop
  // at their next check.
  ++displayGeneration_;
  Popup::OnDestroy();
}

void PopupLeaderboard::BeforeShow() { Popup::BeforeShow(); }

// ---- colours and tabs ----

const PopupLeaderboard::ElementColor& PopupLeaderboard::ColorDivision(int rank, const std::string& playerId) const {
  // Tested before the rank, so the player's own row keeps its own colours even in first place. The
  // rank here is 1-based, and the result refers to a member of this popup, so it must not outlive
  // it.
  if (playerId == LoginResultModel::playerId) return colorRankYou;
  switch (rank) {
    case 1: return colorRank1;
    case 2: return colorRank2;
    case 3: return colorRank3;
    default: return colorOutRank;
  }
}

// Repaints every tab button from currentTab, so currentTab has to be set first. Buttons, images or
// labels that are absent are passed over.
void PopupLeaderboard::UpdateDisplayTab() {
  const std::pair<Zelvane::UI::UIButtonTMP*, ELeaderboardTab> tabs[] = {
      {btnWorld.Get(), ELeaderboardTab::World},
      {btnCountry.Get(), ELeaderboardTab::Country},
      {btnFriend.Get(), ELeaderboardTab::Friend}};
  for (const auto& [button, tab] : tabs) {
    if (button == nullptr) continue;
    const bool selected = tab == currentTab;
    if (Engine::UI::Image* image = button->image()) image->SetSprite(selected ? spriteTabSelected : spriteTabNormal);
    if (Engine::UI::Text* label = button->Label()) label->SetColor(selected ? colorTabTextSelected : colorTabTextNormal);
  }
  if (HandleIconFacebook* icon = handleIconFacebook.Get()) {
    if (currentTab == ELeaderboardTab::Friend) icon->Select();
    else icon->DeSelect();
  }
}

void PopupLeaderboard::OnWorldButtonClicked() { SwitchTab(ELeaderboardTab::World); }

void PopupLeaderboard::OnCountryButtonClicked() { SwitchTab(ELeaderboardTab::Country); }

void PopupLeaderboard::SwitchTab(ELeaderboardTab tab) {
  if (currentTab == tab) return;
  // Set before OpenTab, because the answers to its requests are compared with currentTab to decide
  // whether they may touch the screen.
  currentTab = tab;
  UpdateDisplayTab();
  HideWarning(txtWarning);
  OpenTab(tab);
}

// Each country has its own statistic, named by a suffix: a base name "score" with country code
// "FR" gives "score_FR". Any other tab reads the base name itself.
std::string PopupLeaderboard::BoardOf(ELeaderboardTab tab) const {
  if (tab == ELeaderboardTab::Country) return nameTableLeaderboard + "_" + LoginResultModel::countryCode;
  return nameTableLeaderboard;
}

void PopupLeaderboard::ShowRankText(ELeaderboardTab tab, const Data& d) {
  const char* format = tab == ELeaderboardTab::Country ? "Country Rank: {0}" : "World Rank: {0}";
  // A player without a score on the board has no position to show.
  Write(txtRank, System::String::Format(format, d.myPosition >= 0 ? std::to_string(d.myPosition + 1) : std::string("-")));
}

void PopupLeaderboard::ShowFetchError(const char* format, const Sdk::PlayFabError& error) {
  // The block is lowered before the notification is looked up, so a failed fetch doesn't leave the
  // popup covered when no notification is registered.
  SetShown(block, false);
  PopupNotification* notification = FindRegistryPopup<PopupNotification>();
  if (notification == nullptr) return;
  notification->Show();
  notification->Message(System::String::Format(format, Sdk::PlayFabErrorName(error.Error)));
}

// Rounds up, so a last page that is only partly filled still counts: 100 entries in 8 slots give
// (100 + 7) / 8 = 13 pages. With no slots the count is 0, which avoids a division by zero and
// leads Refresh to its end message.
void PopupLeaderboard::RecountPages(Data& d) const {
  const int size = CountInOnePage();
  const int count = static_cast<int>(d.players.size());
  d.pageCount = size > 0 ? (count + size - 1) / size : 0;
}

bool PopupLeaderboard::MayHaveMore(const Data& d) const {
  // Fetches come in blocks of 100 from the end of the loaded entries: only a run of full blocks may go on.
  const std::size_t count = d.players.size();
  // 100 or 200 entries may go on; 0, 99 or 150 may not, because the last block came back short.
  return count >= static_cast<std::size_t>(kFetchSize) && count % kFetchSize == 0;
}

// ---- fetching ----

void PopupLeaderboard::OpenTab(ELeaderboardTab tab) {
  Data& d = TabData(tab);
  SetShown(content, false);
  if (!d.IsCanRefresh(static_cast<float>(ServiceSettings::delayFetchRank))) {
    ShowRankText(tab, d);
    Refresh(d);
    return;
  }
  d.firstTime = false;
  d.players.clear();
  d.SetLastTimeRefreshLeaderboard(System::DateTime::UtcNow());

  AuthService* auth = AuthService::Instance();
  if (!auth->isLoggedIn || !auth->isRequestCompleted) return;
  SetShown(block, true);

  const bool world = tab == ELeaderboardTab::World;
  const std::string board = BoardOf(tab);
  // The answers may arrive after the popup is gone, so the callbacks hold a Ref and resolve it
  // again instead of capturing a raw pointer.
  Engine::Ref<PopupLeaderboard> self(this);
  // The stamp above already counts a failed fetch as a fetch: the tab is asked for again after the usual delay.
  auto failed = [self, tab](const char* format, const Sdk::PlayFabError& error) {
    PopupLeaderboard* popup = self.Get();
    if (popup != nullptr && popup->Current(tab)) popup->ShowFetchError(format, error);
  };
  auto onBoard = [self, tab](const Sdk::GetLeaderboardResult& result) {
    PopupLeaderboard* popup = self.Get();
    if (popup == nullptr) return;
    // The entries are stored even when the player has moved to another tab meanwhile; only the
    // drawing is skipped, and that tab finds them loaded when it is next opened.
    Data& data = popup->TabData(tab);
    data.players = result.Leaderboard;
    // The page is kept: a refetched tab shows the page it showed before.
    popup->RecountPages(data);
    if (!popup->Current(tab)) return;
    HideWarning(popup->txtWarning);
    popup->Refresh(data);
  };
  auto onBoardError = [failed, world](const Sdk::PlayFabError& error) {
    failed(world ? "Retrieve world ranking information failed!\nError code: {0}"
                 : "Retrieve country ranking information failed!\nError code: {0}",
           error);
  };
  AuthService::GetStatistic(
      LoginResultModel::playerId, board,
      [self, tab, board, onBoard, onBoardError](const Sdk::GetLeaderboardAroundPlayerResult& result) {
        PopupLeaderboard* popup = self.Get();
        if (popup == nullptr) return;
        Data& data = popup->TabData(tab);
        // Positions are 0-based, so 0 is first place and is shown as 1. An empty answer becomes
        // -1, which ShowRankText prints as "-".
        data.myPosition = result.Leaderboard.empty() ? -1 : result.Leaderboard.front().Position;
        if (popup->Current(tab)) popup->ShowRankText(tab, data);
        AuthService::RequestLeaderboard(board, onBoard, onBoardError, 0, kFetchSize);
      },
      [failed, world](const Sdk::PlayFabError& error) {
        failed(world ? "Retrieve your position in the failed world ranking!\nError code: {0}"
                     : "Retrieve your position in the failed country ranking!\nError code: {0}",
               error);
      });
}

// ---- paging ----

void PopupLeaderboard::Refresh(Data& d) {
  const int size = CountInOnePage();
  Write(txtCurrentPage, "PAGE " + std::to_string(d.currentPage + 1));
  Engine::GameObject* warning = txtWarning ? txtWarning->gameObject() : nullptr;
  // Reached with an empty board (0 pages) or after stepping past the last page. Back stays
  // available unless this is page 0.
  if (d.currentPage >= d.pageCount) {
    ShowButton(btnNextPage, false);
    Write(txtWarning, kEndOfRankings);
    if (warning != nullptr) warning->SetActive(true);
    SetShown(block, false);
    ShowButton(btnBackPage, d.currentPage != 0);
    // Stops the rows of an earlier page that are still appearing, so they don't come up together
    // with the end message.
    ++displayGeneration_;
    return;
  }
  SetShown(block, true);
  const int loaded = static_cast<int>(d.players.size());
  ShowButton(btnBackPage, d.currentPage != 0);
  // With 30 entries in 10 slots Next is hidden on the third and last page. From 100 entries on it
  // stays visible there too, since a click may load another block or bring up the end message.
  ShowButton(btnNextPage, d.currentPage < d.pageCount && (loaded >= kFetchSize || d.currentPage != d.pageCount - 1));
  SetShown(content, false);
  for (const auto& slot : rankSlots) {
    if (LeaderboardElement* row = slot.Get()) row->gameObject()->SetActive(false);
  }
  const int first = d.currentPage * size;
  // The last page may be short: with 8 slots and 100 entries, page 12 starts at 96 and ends at
  // min(104, 100) = 100, so it has four rows.
  const int last = std::min(first + size, loaded);
  std::vector<Sdk::PlayerLeaderboardEntry> entries(d.players.begin() + first, d.players.begin() + last);
  // The entries are copied because players can be cleared or extended while the records are read.
  // The new generation number makes any earlier display stop, and the task runs on without being
  // awaited.
  ShowPage(Engine::Ref<PopupLeaderboard>(this), ++displayGeneration_, std::move(entries)).Forget();
}

void PopupLeaderboard::OnNextPageButtonClicked() {
  // TabData maps the Friend tab to the world data, so without this return paging there would move
  // the world board's page.
  if (currentTab == ELeaderboardTab::Friend) return;
  const ELeaderboardTab tab = currentTab;
  Data& d = TabData(tab);
  // Stays disabled while a request is under way, so a second click can't ask for the same block
  // and append it twice. Both answers enable it again.
  SetInteractable(btnNextPage, false);
  HideWarning(txtWarning);
  d.currentPage += 1;
  // A page only partly loaded while the board may go on is completed first, so no rank is skipped.
  const bool loaded = d.currentPage < d.pageCount;
  // With 8 slots and 100 entries, page 12 needs 13 * 8 = 104 entries, so the next block is fetched
  // first and the page then shows positions 96 to 103. With 90 entries the short last page is
  // shown as it is.
  const bool partial = loaded && static_cast<std::size_t>((d.currentPage + 1) * CountInOnePage()) > d.players.size() &&
                       MayHaveMore(d);
  if (loaded && !partial) {
    SetInteractable(btnNextPage, true);
    Refresh(d);
    return;
  }
  SetShown(block, true);
  SetShown(content, false);
  Engine::Ref<PopupLeaderboard> self(this);
  AuthService::RequestLeaderboard(
      BoardOf(tab),
      [self, tab](const Sdk::GetLeaderboardResult& result) {
        PopupLeaderboard* popup = self.Get();
        if (popup == nullptr) return;
        Data& data = popup->TabData(tab);
        SetInteractable(popup->btnNextPage, true);
        // The request started at the number of entries already loaded, so appending keeps the list
        // in board order. An empty answer leaves the page past the end, and Refresh shows the end
        // message.
        data.players.insert(data.players.end(), result.Leaderboard.begin(), result.Leaderboard.end());
        popup->RecountPages(data);
        if (!popup->Current(tab)) return;
        HideWarning(popup->txtWarning);
        popup->Refresh(data);
      },
      [self, tab](const Sdk::PlayFabError&) {
        PopupLeaderboard* popup = self.Get();
        if (popup == nullptr) return;
        Data& data = popup->TabData(tab);
        SetInteractable(popup->btnNextPage, true);
        SetShown(popup->block, false);
        // The loaded entries stay; the page the player was on comes back instead of a blank board.
        if (data.currentPage >= data.pageCount && data.currentPage > 0) data.currentPage -= 1;
        if (popup->Current(tab)) popup->Refresh(data);
      },
      static_cast<int>(d.players.size()), kFetchSize);
}

void PopupLeaderboard::OnBackPageButtonClicked() {
  if (currentTab == ELeaderboardTab::Friend) return;
  Data& d = TabData(currentTab);
  SetInteractable(btnBackPage, false);
  HideWarning(txtWarning);
  // The button comes back in every case: at the first page there is nothing to go back to, but it must not stay dead.
  SetInteractable(btnBackPage, true);
  if (d.currentPage > 0) {
    d.currentPage -= 1;
    Refresh(d);
  }
}

// ---- rows ----

Engine::Task<void> PopupLeaderboard::ShowPage(Engine::Ref<PopupLeaderboard> popup, std::uint64_t generation,
                                              std::vector<Sdk::PlayerLeaderboardEntry> entries) {
  std::vector<std::optional<InternalConfig>> records;
  records.reserve(entries.size());
  for (const Sdk::PlayerLeaderboardEntry& entry : entries) {
    PopupLeaderboard* self = popup.Get();
    // Paging or switching tabs raises the generation, so an outdated display ends here before it
    // sends another request.
    if (self == nullptr || self->displayGeneration_ != generation) co_return;
    if (auto cached = self->userInternalConfig.find(entry.PlayFabId); cached != self->userInternalConfig.end()) {
      records.push_back(cached->second);
      continue;
    }
    // One player after another, never in parallel.
    Engine::Task<std::optional<InternalConfig>> read = AuthService::GetUserData<InternalConfig>(
        entry.PlayFabId, ServiceSettings::INTERNAL_CONFIG_KEY, {},
        [](const Sdk::PlayFabError& error) { Engine::Debug::Log(error.ErrorMessage); });
    std::optional<InternalConfig> record = co_await read;
    self = popup.Get();
    if (self == nullptr) co_return;
    // Stored before the generation is checked again, so an answer that comes too late for its page
    // still saves a later request. An empty result is stored too, and that player isn't asked for
    // again while the cache lasts.
    self->userInternalConfig[entry.PlayFabId] = record;
    records.push_back(std::move(record));
  }
  PopupLeaderboard* self = popup.Get();
  if (self == nullptr || self->displayGeneration_ != generation) co_return;
  Engine::RoutineScheduler::RunCoroutine(DisplayRows(popup, generation, std::move(entries), std::move(records)),
                                         Engine::Segment::RealtimeUpdate);
}

Engine::Routine PopupLeaderboard::DisplayRows(Engine::Ref<PopupLeaderboard> popup, std::uint64_t generation,
                                              std::vector<Sdk::PlayerLeaderboardEntry> entries,
                                              std::vector<std::optional<InternalConfig>> records) {
  PopupLeaderboard* self = popup.Get();
  // Checked once more because the routine is run by the scheduler, and the popup may have gone or
  // turned the page by then.
  if (self == nullptr || self->displayGeneration_ != generation) co_return;
  SetShown(self->block, false);
  SetShown(self->content, true);
  const std::size_t count = entries.size();
  for (std::size_t i = 0; i < count; ++i) {
    self = popup.Get();
    if (self == nullptr || self->displayGeneration_ != generation) co_return;
    // Row i goes into slot i. Entries beyond the slots or with an unassigned slot are skipped, but
    // their delay still passes.
    LeaderboardElement* row = i < self->rankSlots.size() ? self->rankSlots[i].Get() : nullptr;
    if (row != nullptr) {
      const Sdk::PlayerLeaderboardEntry& entry = entries[i];
      const std::optional<InternalConfig>& record = records[i];
      Engine::Sprite* flag = nullptr;
      // A ranked player without a readable record gets no flag rather than some other country's.
      if (record && self->countryCode) {
        if (const CountryCodeData* data = self->countryCode->Get(record->countryCode.value_or(std::string()))) {
          flag = data->icon;
        }
      }
      const int rank = entry.Position + 1;
      row->Init(record, rank, flag, entry.DisplayName, entry.StatValue, self->ColorDivision(rank, entry.PlayFabId),
                self->canvas.Get(), entry.PlayFabId == LoginResultModel::playerId);
      row->gameObject()->SetActive(true);
      // The row swells for 0.15 seconds and settles back for 0.08. Appending the two to one
      // sequence makes them run one after the other, 0.23 seconds in all, and ends at scale 1.
      auto grow = Zelvane::Tween::TweenLocalScale(row->transform(), Engine::Vector3(1.04F, 1.06F, 1.0F), 0.15F);
      grow->SetEase(Zelvane::Tween::Ease::OutQuad);
      auto settle = Zelvane::Tween::TweenLocalScale(row->transform(), Engine::Vector3(1.0F, 1.0F, 1.0F), 0.08F);
      settle->SetEase(Zelvane::Tween::Ease::InQuad);
      std::shared_ptr<Zelvane::Tween::ISequence> pulse = Zelvane::Tween::TweenManager::Sequence();
      pulse->Append(grow);
      pulse->Append(settle);
      pulse->Play();
    }
    // The curve is read at i / count: four rows use 0, 0.25, 0.5 and 0.75, so 1 is never reached.
    // The value is the wait in real seconds before the next row, and the popup is resolved again
    // after it.
    const float delay = self->displayRankCurve.Evaluate(static_cast<float>(i) / static_cast<float>(count));
    co_yield Engine::WaitForSecondsRealtime(delay);
  }
}
