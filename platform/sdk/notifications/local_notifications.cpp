// Local-notifications stand-in: channels, the pending and shown lists, clock-driven delivery and the stored
// state in the data directory (written to a temporary file and renamed into place on every change).
#include "platform/sdk/notifications/local_notifications.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>

#include <nlohmann/json.hpp>

#include "platform/device/application.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/ref.h"
#include "platform/log/debug.h"
#include "platform/system/exceptions.h"
#include "platform/system/file_replace.h"

namespace Sdk {
namespace {

using Json = nlohmann::json;

// Keeps one store of channels, pending and shown notifications in memory and mirrors it to a JSON
// file. The manager and its start-up routine share ownership of the store, while pending entries
// only point back to it weakly. Initialize registers channels at once, but the stored lists are
// read when its routine runs; scheduling, cancelling and dismissing throw until then. After that,
// Update compares delivery times with the clock and moves due entries from pending to shown. Both
// delivery paths save the new state before they raise their event, so handlers run against a store
// that is already up to date.
struct TestingState {
  int initializationFrames = 1;
  std::vector<std::string> callLog;
};

// The reset handler is added once, on first use. It assigns a fresh TestingState to the same
// static object, so references returned earlier stay valid across a reset.
TestingState& Testing() {
  static TestingState state;
  static std::once_flag resetHook;
  std::call_once(resetHook, [] { Engine::FrameLoop::AddResetHandler([] { Testing() = TestingState{}; }); });
  return state;
}

void Record(std::string call) { Testing().callLog.push_back(std::move(call)); }

std::filesystem::path StorePath() {
  return std::filesystem::path(Engine::Application::persistentDataPath()) / "local_notifications.json";
}

// An absent optional is stored as JSON null, not left out: callers fetch the key with at(), which
// throws when it is missing.
std::optional<int> OptionalInt(const Json& value) {
  if (value.is_null()) return std::nullopt;
  return value.get<int>();
}

// Style and Privacy are stored as their integer values, so reordering the enumerators would change
// the meaning of files already written.
Json ToJson(const NotificationChannel& channel) {
  Json out{{"id", channel.Id},
           {"name", channel.Name},
           {"description", channel.Description},
           {"showsBadge", channel.ShowsBadge},
           {"showsLights", channel.ShowsLights},
           {"vibrates", channel.Vibrates},
           {"highPriority", channel.HighPriority},
           {"style", static_cast<int>(channel.Style)},
           {"privacy", static_cast<int>(channel.Privacy)},
           {"vibrationPattern", nullptr}};
  if (channel.VibrationPattern) out["vibrationPattern"] = *channel.VibrationPattern;
  return out;
}

// Each key is required, since at() throws and Load then rejects the whole file. A field added here
// in the same way would make files written before it unreadable.
NotificationChannel ChannelFromJson(const Json& in) {
  NotificationChannel channel;
  channel.Id = in.at("id").get<std::string>();
  channel.Name = in.at("name").get<std::string>();
  channel.Description = in.at("description").get<std::string>();
  channel.ShowsBadge = in.at("showsBadge").get<bool>();
  channel.ShowsLights = in.at("showsLights").get<bool>();
  channel.Vibrates = in.at("vibrates").get<bool>();
  channel.HighPriority = in.at("highPriority").get<bool>();
  channel.Style = static_cast<NotificationStyle>(in.at("style").get<int>());
  channel.Privacy = static_cast<NotificationPrivacy>(in.at("privacy").get<int>());
  if (!in.at("vibrationPattern").is_null()) channel.VibrationPattern = in.at("vibrationPattern").get<std::vector<int>>();
  return channel;
}

Json ToJson(const LocalNotification& notification) {
  Json out{{"kind", "plain"},
           {"id", nullptr},
           {"title", notification.Title()},
           {"body", notification.Body()},
           {"group", notification.Group()},
           {"deliveryTime", nullptr},
           {"smallIcon", notification.SmallIcon()},
           {"largeIcon", notification.LargeIcon()},
           {"badgeNumber", nullptr}};
  if (notification.Id()) out["id"] = *notification.Id();
  // Must stay paired with FromBinary in NotificationFromJson; the number is not a plain tick count
  // to be read another way.
  if (notification.DeliveryTime()) out["deliveryTime"] = notification.DeliveryTime()->ToBinary();
  if (notification.BadgeNumber()) out["badgeNumber"] = *notification.BadgeNumber();
  // The dynamic type decides the stored kind, and only the Android kind has a repeatTicks key. A
  // further subclass would need its own kind here and in NotificationFromJson, or it would come
  // back as one of these two.
  if (auto* android = dynamic_cast<const AndroidLocalNotification*>(&notification)) {
    out["kind"] = "android";
    out["repeatTicks"] = nullptr;
    if (android->RepeatInterval()) out["repeatTicks"] = android->RepeatInterval()->Ticks();
  }
  return out;
}

// The kind is read first because it decides which class to construct; the fields common to both
// kinds are then set through the base class.
std::shared_ptr<LocalNotification> NotificationFromJson(const Json& in) {
  std::string kind = in.at("kind").get<std::string>();
  std::shared_ptr<LocalNotification> notification;
  if (kind == "android") {
    auto android = std::make_shared<AndroidLocalNotification>();
    if (!in.at("repeatTicks").is_null())
      android->SetRepeatInterval(System::TimeSpan::FromTicks(in.at("repeatTicks").get<std::int64_t>()));
    notification = android;
  } else if (kind == "plain") {
    notification = std::make_shared<LocalNotification>();
  } else {
    // The exception reaches Load, so one entry of an unknown kind discards the stored state as a
    // whole.
    throw System::FormatException("unknown notification kind \"" + kind + "\"");
  }
  notification->SetId(OptionalInt(in.at("id")));
  notification->SetTitle(in.at("title").get<std::string>());
  notification->SetBody(in.at("body").get<std::string>());
  notification->SetGroup(in.at("group").get<std::string>());
  if (!in.at("deliveryTime").is_null())
    notification->SetDeliveryTime(System::DateTime::FromBinary(in.at("deliveryTime").get<std::int64_t>()));
  notification->SetSmallIcon(in.at("smallIcon").get<std::string>());
  notification->SetLargeIcon(in.at("largeIcon").get<std::string>());
  notification->SetBadgeNumber(OptionalInt(in.at("badgeNumber")));
  return notification;
}

// An interval of zero or less counts as no repeat. TakeDue divides by the interval and relies on
// this check.
std::optional<System::TimeSpan> RepeatOf(const LocalNotification& notification) {
  auto* android = dynamic_cast<const AndroidLocalNotification*>(&notification);
  if (android == nullptr || !android->RepeatInterval() || android->RepeatInterval()->Ticks() <= 0) return std::nullopt;
  return android->RepeatInterval();
}

}  // namespace

// Has to be owned by a shared_ptr, because Load uses weak_from_this to link the entries it
// restores back to the store.
struct NotificationStore : std::enable_shared_from_this<NotificationStore> {
  std::vector<NotificationChannel> channels;
  std::vector<std::shared_ptr<PendingNotification>> pending;
  // Shares its objects with the pending entries they came from, which is why a notification is
  // replaced and not edited once it is here.
  std::vector<std::shared_ptr<const LocalNotification>> shown;
  // Next id for a notification scheduled without one. Loading and scheduling raise it above the
  // ids they meet, so a generated id does not collide with a pending one.
  int nextId = 1;
  // Set once the stored file has been read. Saving earlier would overwrite that file with a state
  // that lacks its pending and shown entries.
  bool initialized = false;

  // Writes the complete state each time. On an IOException the change stays in memory and is only
  // logged; the file catches up at the next save that succeeds.
  void Save() const {
    Json pendingJson = Json::array();
    for (const auto& item : pending) {
      Json entry = ToJson(*item->Notification());
      // The flag belongs to the pending entry and not to the notification, so it is added beside
      // the notification's own keys.
      entry["reschedule"] = item->Reschedule();
      pendingJson.push_back(std::move(entry));
    }
    Json shownJson = Json::array();
    for (const auto& notification : shown) shownJson.push_back(ToJson(*notification));
    Json channelsJson = Json::array();
    for (const auto& channel : channels) channelsJson.push_back(ToJson(channel));
    Json document{{"nextId", nextId}, {"channels", channelsJson}, {"pending", pendingJson}, {"shown", shownJson}};

    const std::filesystem::path path = StorePath();
    try {
      System::IO::ReplaceFile(path, document.dump(2));
    } catch (const System::IOException& error) {
      Engine::Debug::LogError("Local notifications: cannot replace " + path.string() + ": " + error.Message());
    }
  }

  // Reads the stored state; a damaged file is reported and treated as missing (the new state replaces it at the
  // next save).
  void Load() {
    std::filesystem::path path = StorePath();
    std::error_code error;
    // With the error_code overload a failed check does not throw; it returns false and is handled
    // like a missing file.
    if (!std::filesystem::exists(path, error)) return;
    try {
      std::ifstream in(path, std::ios::binary);
      if (!in) throw System::IOException("cannot open the file");
      Json document = Json::parse(in);
      // Everything is parsed into local lists first. An exception at the last entry therefore
      // leaves the members, including channels registered by Initialize, as they were.
      std::vector<NotificationChannel> storedChannels;
      for (const auto& entry : document.at("channels")) storedChannels.push_back(ChannelFromJson(entry));
      std::vector<std::shared_ptr<PendingNotification>> storedPending;
      for (const auto& entry : document.at("pending")) {
        // The link is weak because the store owns its entries; a strong pointer back would keep
        // both alive for good.
        auto item = std::make_shared<PendingNotification>(NotificationFromJson(entry), weak_from_this());
        item->reschedule_ = entry.at("reschedule").get<bool>();
        // TakeDue dereferences the delivery time and the id step below dereferences the id, both
        // without checking, so an entry lacking either is refused here.
        if (!item->Notification()->Id() || !item->Notification()->DeliveryTime())
          throw System::FormatException("a pending notification without id or delivery time");
        storedPending.push_back(std::move(item));
      }
      std::vector<std::shared_ptr<const LocalNotification>> storedShown;
      for (const auto& entry : document.at("shown")) storedShown.push_back(NotificationFromJson(entry));
      int storedNextId = document.at("nextId").get<int>();
      // Guards against a counter that lags behind the entries: a stored nextId of 3 with a pending
      // id 7 becomes 8.
      for (const auto& item : storedPending) storedNextId = std::max(storedNextId, *item->Notification()->Id() + 1);

      // Channels passed to Initialize are already in the list and win over stored ones of the same
      // id. Stored channels with other ids go behind them, which matters because the first channel
      // is the default group.
      for (auto& channel : storedChannels) AddChannel(std::move(channel), false);
      pending = std::move(storedPending);
      shown = std::move(storedShown);
      nextId = storedNextId;
    } catch (const std::exception& failure) {
      Engine::Debug::LogError("Local notifications: " + path.string() + " is damaged (" + failure.what() +
                              "); starting without stored notifications.");
    }
  }

  // Adds the channel, or replaces the one of the same id when `replace` (stored ones never override new ones).
  void AddChannel(NotificationChannel channel, bool replace) {
    // Ids stay unique in the list, and a replaced channel keeps its position, so the default
    // channel does not change.
    auto it = std::find_if(channels.begin(), channels.end(), [&](const auto& c) { return c.Id == channel.Id; });
    if (it == channels.end()) channels.push_back(std::move(channel));
    else if (replace) *it = std::move(channel);
  }

  // Moves every notification due at `now` to the shown list; a repeating one stays pending with its next time
  // after `now`. Returns the items that were due.
  std::vector<std::shared_ptr<PendingNotification>> TakeDue(const System::DateTime& now) {
    std::vector<std::shared_ptr<PendingNotification>> due;
    std::vector<std::shared_ptr<PendingNotification>> stay;
    for (auto& item : pending) {
      const LocalNotification& notification = *item->Notification();
      System::DateTime time = *notification.DeliveryTime();
      // A time equal to now counts as due.
      if (time > now) {
        stay.push_back(item);
        continue;
      }
      // Puts the current object in the shown list, with the delivery time that has just been
      // reached.
      shown.push_back(item->Notification());
      due.push_back(item);
      // The division counts the whole intervals passed and the 1 goes beyond now. With time 100,
      // interval 30 and now 170, steps is 70 / 30 + 1 = 3 and the next time is 190; with now at
      // 160 it is also 190, not 160 again.
      if (auto repeat = RepeatOf(notification)) {
        // Repeats missed while nobody looked are not delivered one by one: the next one is the first after now.
        std::int64_t steps = (now - time).Ticks() / repeat->Ticks() + 1;
        std::int64_t room = System::DateTime::MaxTicks - time.Ticks();
        // Dividing the room, instead of multiplying the steps, keeps the test itself from
        // overflowing. With 100 ticks left and an interval of 30 at most 3 steps fit; beyond that
        // the entry leaves the pending list like one that does not repeat.
        if (steps <= room / repeat->Ticks()) {
          // The shown list holds the old object, so the new time goes on a copy. Clone is virtual
          // and thus keeps the Android kind and its interval.
          auto next = notification.Clone();
          next->SetDeliveryTime(System::DateTime(time.Ticks() + steps * repeat->Ticks(), time.Kind()));
          // The entry itself is kept, so handles held by callers and the reschedule flag stay
          // valid. Handlers given this entry read its next delivery time; the delivered one is in
          // the shown list.
          item->notification_ = next;
          stay.push_back(item);
        }
      }
    }
    pending = std::move(stay);
    return due;
  }
};

// An entry may outlive its store, in which case only the flag changes. Save writes the flag just
// for entries still in the pending list.
void PendingNotification::SetReschedule(bool reschedule) {
  reschedule_ = reschedule;
  if (auto store = store_.lock(); store && store->initialized) store->Save();
}

namespace {

void RequireInitialized(const NotificationStore& store) {
  if (!store.initialized)
    throw System::InvalidOperationException("The local notifications service is not initialised yet.");
}

// The items are a list of their own, separate from the store's pending list, so a handler may
// schedule or cancel during the loop.
void RaiseEach(const PendingNotificationEvent& event, const std::vector<std::shared_ptr<PendingNotification>>& items) {
  for (const auto& item : items) event.Invoke(item);
}

// The parameters are taken by value because the coroutine outlives the call. Owning the store lets
// it finish even when the manager is gone, and the reference is tested before the event is raised.
Engine::Routine InitializeRoutine(Engine::Ref<LocalNotificationsManager> manager,
                                  std::shared_ptr<NotificationStore> store, int frames) {
  for (int i = 0; i < frames; ++i) {
    co_yield nullptr;
    // Another Initialize call may have finished during the wait. Loading a second time would
    // replace the pending and shown lists with what the file holds.
    if (store->initialized) co_return;
  }
  // Covers the case of zero frames, where the loop and its check are skipped.
  if (store->initialized) co_return;
  store->Load();
  // Set even when Load found a damaged file, and before the event, so that handlers can already
  // schedule notifications.
  store->initialized = true;
  auto expired = store->TakeDue(System::DateTime::Now());
  store->Save();
  if (manager) RaiseEach(manager->NotificationExpired, expired);
}

}  // namespace

LocalNotificationsManager::LocalNotificationsManager() : store_(std::make_shared<NotificationStore>()) {}
LocalNotificationsManager::~LocalNotificationsManager() = default;

// A plain function that returns a coroutine: checks, call record and channel registration happen
// at the call, before the routine is stepped.
Engine::Routine LocalNotificationsManager::Initialize(std::vector<NotificationChannel> channels) {
  std::string call = "Initialize";
  // All ids are checked before the first channel is added, so an empty id leaves the store
  // untouched.
  for (const auto& channel : channels) {
    if (channel.Id.empty()) throw System::ArgumentException("A notification channel needs an id.", "channels");
    call += " " + channel.Id;
  }
  Record(std::move(call));
  for (auto& channel : channels) store_->AddChannel(std::move(channel), true);
  // A repeated call gets a routine that returns without saving, so new channels must be written
  // here. Before initialisation the routine's own save covers them.
  if (store_->initialized) store_->Save();
  return InitializeRoutine(Engine::Ref<LocalNotificationsManager>(this), store_,
                           std::max(0, Testing().initializationFrames));
}

bool LocalNotificationsManager::Initialized() const { return store_->initialized; }

std::shared_ptr<LocalNotification> LocalNotificationsManager::CreateNotification() {
  if (!store_->initialized) return nullptr;
  if (Engine::Application::platform() == Engine::RuntimePlatform::IPhonePlayer)
    return std::make_shared<LocalNotification>();
  return std::make_shared<AndroidLocalNotification>();
}

// The checks come before any change to the pending list, the id counter or the call log, so a
// rejected notification leaves no trace. The generated id and default group go on the copy;
// callers read them from the returned entry.
std::shared_ptr<PendingNotification> LocalNotificationsManager::ScheduleNotification(
    const std::shared_ptr<LocalNotification>& notification) {
  RequireInitialized(*store_);
  if (!notification) throw System::ArgumentNullException("notification");
  if (!notification->DeliveryTime())
    throw System::ArgumentException("A notification needs a delivery time.", "notification");
  auto copy = notification->Clone();
  if (copy->Group().empty()) {
    if (store_->channels.empty())
      throw System::ArgumentException("No notification channel is registered.", "notification");
    copy->SetGroup(store_->channels.front().Id);
  } else if (std::none_of(store_->channels.begin(), store_->channels.end(),
                          [&](const auto& c) { return c.Id == copy->Group(); })) {
    throw System::ArgumentException("No notification channel \"" + copy->Group() + "\" is registered.",
                                    "notification");
  }
  // A given id replaces the pending entry that has it and moves the counter past it: id 9 with
  // nextId at 4 makes nextId 10.
  if (copy->Id()) {
    std::erase_if(store_->pending, [&](const auto& item) { return item->Notification()->Id() == copy->Id(); });
    store_->nextId = std::max(store_->nextId, *copy->Id() + 1);
  } else {
    copy->SetId(store_->nextId++);
  }
  Record("Schedule " + std::to_string(*copy->Id()) + " " + copy->Group());
  auto item = std::make_shared<PendingNotification>(copy, store_);
  store_->pending.push_back(item);
  store_->Save();
  return item;
}

// An id that is not pending removes nothing and raises no error, but the call is still recorded.
// Shown notifications are not affected.
void LocalNotificationsManager::CancelNotification(int notificationId) {
  RequireInitialized(*store_);
  Record("Cancel " + std::to_string(notificationId));
  std::erase_if(store_->pending, [&](const auto& item) { return item->Notification()->Id() == notificationId; });
  store_->Save();
}

void LocalNotificationsManager::CancelAllNotifications() {
  RequireInitialized(*store_);
  Record("CancelAll");
  store_->pending.clear();
  store_->Save();
}

void LocalNotificationsManager::DismissAllNotifications() {
  RequireInitialized(*store_);
  Record("DismissAll");
  store_->shown.clear();
  store_->Save();
}

std::vector<NotificationChannel> LocalNotificationsManager::Channels() const { return store_->channels; }

// The vector is a copy, yet its entries are the store's own, so SetReschedule on one of them takes
// effect.
std::vector<std::shared_ptr<PendingNotification>> LocalNotificationsManager::PendingNotifications() const {
  return store_->pending;
}

std::vector<std::shared_ptr<const LocalNotification>> LocalNotificationsManager::ShownNotifications() const {
  return store_->shown;
}

// Runs against the clock on each call, but writes the file only when something was delivered.
void LocalNotificationsManager::Update() {
  if (!store_->initialized || store_->pending.empty()) return;
  auto delivered = store_->TakeDue(System::DateTime::Now());
  if (delivered.empty()) return;
  store_->Save();
  RaiseEach(NotificationDelivered, delivered);
}

// Read when Initialize is called, so a routine already created keeps its frame count.
void LocalNotificationsTesting::SetInitializationFrames(int frames) { Testing().initializationFrames = frames; }
std::vector<std::string> LocalNotificationsTesting::CallLog() { return Testing().callLog; }
void LocalNotificationsTesting::ClearCallLog() { Testing().callLog.clear(); }
std::string LocalNotificationsTesting::StoreFilePath() { return StorePath().string(); }
// Restores the frame count and empties the call log; managers, their stores and the saved file are
// left alone.
void LocalNotificationsTesting::Reset() { Testing() = TestingState{}; }

}  // namespace Sdk
