// Test support for the online backend: the backend client and its stand-in as a new process sees them, and
// connectivity probes scripted to answer as a working connection or to fail as no network.
#pragma once

#include <optional>
#include <string>

#include "framework/helpers/network_status.h"
#include "framework/services/backend/auth_service.h"
#include "framework/services/backend/login_result_model.h"
#include "platform/assets/resources.h"
#include "platform/sdk/backend/playfab_testing.h"
#include "platform/web/web_request.h"

namespace TestSupport {

// Clears the stand-in's store and controls, the client's state and its process-wide events (components freed by
// an engine reset never left them) and the recorded player.
inline void ResetBackend() {
  using namespace Zelvane::GameService;
  Sdk::PlayFabTesting::Reset();
  Engine::Resources::ClearCache();
  AuthService* auth = AuthService::Instance();
  auth->Reset();
  auth->infoRequestParams.reset();
  auth->email.clear();
  auth->userName.clear();
  auth->password.clear();
  auth->forceLink = false;
  AuthService::PlayFabId.clear();
  AuthService::SessionTicket.clear();
  AuthService::OnDisplayAuthentication.Clear();
  AuthService::OnLoginSuccess.Clear();
  AuthService::OnLoginError.Clear();
  AuthService::OnUpdateUserTitleDisplayNameSuccess.Clear();
  AuthService::OnUpdateUserTitleDisplayNameError.Clear();
  AuthService::OnUpdatePlayerStatisticsSuccess.Clear();
  AuthService::OnUpdatePlayerStatisticsError.Clear();
  LoginResultModel::Init("", std::nullopt, "US", false);
}

// Every connectivity probe answers as a working connection, or fails as no network.
inline void ScriptConnection(bool online) {
  const Zelvane::NetworkProbeSettings& probes = Zelvane::NetworkProbeSettings::Current();
  using Engine::WebRequestResult;
  if (online) {
    Engine::WebRequest::Script(probes.statusCodeUrl, WebRequestResult::Success, probes.statusCodeExpected);
    Engine::WebRequest::Script(probes.shortTextUrl, WebRequestResult::Success, 200, probes.shortTextExpected);
    Engine::WebRequest::Script(probes.htmlUrl, WebRequestResult::Success, 200, probes.htmlExpected);
  } else {
    for (const std::string& url : {probes.statusCodeUrl, probes.shortTextUrl, probes.htmlUrl}) {
      Engine::WebRequest::Script(url, WebRequestResult::ConnectionError, 0);
    }
  }
}

}  // namespace TestSupport
