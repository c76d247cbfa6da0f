// Error names and the error report of the backend client library.
#include "platform/sdk/backend/playfab_models.h"

namespace Sdk {

// Turns backend errors into text in two independent ways. PlayFabErrorName maps a code to its
// fixed name, while GenerateErrorReport builds a readable report from the error's endpoint,
// message and details. The report never includes the code, so a log that needs it must add the
// name separately.
std::string PlayFabErrorName(PlayFabErrorCode code) {
  switch (code) {
    case PlayFabErrorCode::Success: return "Success";
    case PlayFabErrorCode::Unknown: return "Unknown";
    case PlayFabErrorCode::ConnectionError: return "ConnectionError";
    case PlayFabErrorCode::InvalidParams: return "InvalidParams";
    case PlayFabErrorCode::AccountNotFound: return "AccountNotFound";
    case PlayFabErrorCode::InvalidTitleId: return "InvalidTitleId";
    case PlayFabErrorCode::InvalidUsernameOrPassword: return "InvalidUsernameOrPassword";
    case PlayFabErrorCode::UsernameNotAvailable: return "UsernameNotAvailable";
    case PlayFabErrorCode::LinkedAccountAlreadyClaimed: return "LinkedAccountAlreadyClaimed";
    case PlayFabErrorCode::AccountNotLinked: return "AccountNotLinked";
    case PlayFabErrorCode::InvalidFacebookToken: return "InvalidFacebookToken";
    case PlayFabErrorCode::DeviceAuthenticationFailed: return "DeviceAuthenticationFailed";
    case PlayFabErrorCode::InvalidEmailAddress: return "InvalidEmailAddress";
    case PlayFabErrorCode::EmailAddressNotAvailable: return "EmailAddressNotAvailable";
    case PlayFabErrorCode::NameNotAvailable: return "NameNotAvailable";
    case PlayFabErrorCode::InvalidDisplayName: return "InvalidDisplayName";
    case PlayFabErrorCode::NotAuthenticated: return "NotAuthenticated";
    case PlayFabErrorCode::InvalidPassword: return "InvalidPassword";
    case PlayFabErrorCode::DataLengthExceeded: return "DataLengthExceeded";
    case PlayFabErrorCode::ServiceUnavailable: return "ServiceUnavailable";
  }
  // A value matching no case leaves the switch and comes back as its decimal number, so the result
  // is never empty.
  return std::to_string(static_cast<int>(code));
}

std::string PlayFabError::GenerateErrorReport() const {
  // Without an endpoint the separator is dropped too, so the report starts directly with the
  // message.
  std::string report = ApiEndpoint.empty() ? ErrorMessage : ApiEndpoint + ": " + ErrorMessage;
  for (const auto& [name, messages] : ErrorDetails) {
    // The newline goes before each detail, so the report gains no trailing one. A field "Email"
    // with messages "a" and "b" adds the lines "Email: a" and "Email: b"; a field without messages
    // adds nothing.
    for (const std::string& message : messages) report += "\n" + name + ": " + message;
  }
  return report;
}

}  // namespace Sdk
