// The connectivity probes of Zelvane::C and their settings.
#include "framework/helpers/c.h"

#include <mutex>

#include "platform/async/routine_scheduler.h"
#include "platform/device/application.h"
#include "platform/system/text.h"
#include "platform/web/web_request.h"

namespace Zelvane {

namespace {

// Tells whether the device is online by fetching a known address and comparing the answer with the
// expected one. CheckConnection picks a probe by platform; the probe copies the shared settings
// and hands the scheduler a routine built by a thin wrapper around Check. Check waits frame by
// frame, sorts the outcome into connected, walled garden or no connection, and passes it to the
// callback. New settings affect probes started afterwards, because a running routine works on its
// own copies.
std::mutex& SettingsMutex() {
  static std::mutex mutex;
  return mutex;
}
NetworkProbeSettings& SettingsStore() {
  static NetworkProbeSettings settings;
  return settings;
}

const char* const kTagAndroid = "net_check_android";
const char* const kTagWindows = "net_check_win";
const char* const kTagIos = "net_check_ios";

}  // namespace

const NetworkProbeSettings& NetworkProbeSettings::Current() {
  std::lock_guard lock(SettingsMutex());
  return SettingsStore();
}
void NetworkProbeSettings::Set(NetworkProbeSettings settings) {
  std::lock_guard lock(SettingsMutex());
  SettingsStore() = std::move(settings);
}
// Takes no lock here: Set locks the mutex itself, and locking a std::mutex twice on one thread is
// undefined.
void NetworkProbeSettings::ResetToDefaults() { Set(NetworkProbeSettings{}); }

void C::CheckConnection(NetworkStatusCallback callback) {
  switch (Engine::Application::platform()) {
    case Engine::RuntimePlatform::OSXEditor:
    case Engine::RuntimePlatform::OSXPlayer:
    case Engine::RuntimePlatform::IPhonePlayer:
      CheckNetworkiOS(std::move(callback));
      break;
    case Engine::RuntimePlatform::WindowsPlayer:
    case Engine::RuntimePlatform::WindowsEditor:
    case Engine::RuntimePlatform::XboxOne:
      CheckNetworkWidow(std::move(callback));
      break;
    // Platforms without a case of their own, not just Android, get the status-code probe.
    default:
      CheckNetworkAndroid(std::move(callback));
      break;
  }
}

void C::CheckNetworkAndroid(NetworkStatusCallback callback) {
  const NetworkProbeSettings settings = NetworkProbeSettings::Current();
  Engine::RoutineScheduler::RunCoroutine(
      Check_HttpStatusCode(settings.statusCodeUrl, settings.statusCodeExpected, std::move(callback)),
      Engine::Segment::Update, kTagAndroid);
}

void C::CheckNetworkWidow(NetworkStatusCallback callback) {
  const NetworkProbeSettings settings = NetworkProbeSettings::Current();
  Engine::RoutineScheduler::RunCoroutine(
      Check_ResponseContain(settings.shortTextUrl, settings.shortTextExpected, std::move(callback)),
      Engine::Segment::Update, kTagWindows);
}

void C::CheckNetworkiOS(NetworkStatusCallback callback) {
  const NetworkProbeSettings settings = NetworkProbeSettings::Current();
  Engine::RoutineScheduler::RunCoroutine(
      Check_ResponseContain(settings.htmlUrl, settings.htmlExpected, std::move(callback)), Engine::Segment::Update,
      kTagIos);
}

// Not a coroutine itself: it returns the routine made by Check and fills the text parameter, which
// this test ignores, with an empty value.
Engine::Routine C::Check_HttpStatusCode(std::string url, long expectedStatusCode, NetworkStatusCallback callback) {
  return Check(std::move(url), ENetworkResponseType::HttpStatusCode, expectedStatusCode, {}, std::move(callback));
}

Engine::Routine C::Check_ResponseContain(std::string url, std::string expectedText, NetworkStatusCallback callback) {
  return Check(std::move(url), ENetworkResponseType::ResponseContent, 0, std::move(expectedText), std::move(callback));
}

Engine::Routine C::Check_ResponseContainContent(std::string url, std::string expectedText,
                                                NetworkStatusCallback callback) {
  return Check(std::move(url), ENetworkResponseType::ResponseContainContent, 0, std::move(expectedText),
               std::move(callback));
}

// The strings and the callback come by value because they must live in the coroutine's frame
// across the yields, after the caller has returned.
Engine::Routine C::Check(std::string url, ENetworkResponseType responseType, long expectedStatusCode,
                         std::string expectedText, NetworkStatusCallback callback) {
  // No time-out of its own: the request keeps the web layer's transport time-out and then ends as a connection
  // error, so the probe always reports.
  std::unique_ptr<Engine::WebRequest> request = Engine::WebRequest::Get(url);
  request->SendWebRequest();
  while (!request->isDone()) co_yield nullptr;

  // Stays in place for a connection error, a protocol error or a response code of 0, so an error
  // answer is not reported as a walled garden even if a server replied.
  ENetworkStatus status = ENetworkStatus::NoDnsConnection;
  const Engine::WebRequestResult result = request->result();
  if (result != Engine::WebRequestResult::ConnectionError && result != Engine::WebRequestResult::ProtocolError &&
      request->responseCode() != 0) {
    bool passed = false;
    switch (responseType) {
      case ENetworkResponseType::HttpStatusCode:
        // With 204 expected, a portal's login page sent with 200 fails here and becomes
        // WalledGarden.
        passed = request->responseCode() == expectedStatusCode;
        break;
      case ENetworkResponseType::ResponseContent:
        // Trimming both sides lets a body of "ok" plus a line end match an expected "ok".
        passed = System::Trim(request->text()) == System::Trim(expectedText);
        break;
      case ENetworkResponseType::ResponseContainContent:
        passed = System::Trim(request->text()).find(System::Trim(expectedText)) != std::string::npos;
        break;
      default:
        throw System::ArgumentOutOfRangeException("responseType");
    }
    status = passed ? ENetworkStatus::Connected : ENetworkStatus::WalledGarden;
  }
  // Frees the request before the callback runs, so it is not held while the callback does its
  // work.
  request.reset();
  if (callback) callback(status);
}

}  // namespace Zelvane
