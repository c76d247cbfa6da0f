// Requests, results and errors of the backend service's player-facing interface, as the client library hands
// them to its callers. Optional members are absent unless the request asked for them.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Sdk {

// Error codes of the service, with their numbers; PlayFabErrorName gives the name text.
enum class PlayFabErrorCode : int {
  Success = 0,
  Unknown = 1,
  ConnectionError = 2,
  InvalidParams = 1000,
  AccountNotFound = 1001,
  InvalidTitleId = 1004,
  InvalidUsernameOrPassword = 1012,
  UsernameNotAvailable = 1013,
  LinkedAccountAlreadyClaimed = 1016,
  AccountNotLinked = 1017,
  InvalidFacebookToken = 1027,
  DeviceAuthenticationFailed = 1039,
  InvalidEmailAddress = 1041,
  EmailAddressNotAvailable = 1044,
  NameNotAvailable = 1058,
  InvalidDisplayName = 1059,
  NotAuthenticated = 1074,
  InvalidPassword = 1142,
  DataLengthExceeded = 1103,
  ServiceUnavailable = 1123,
};

// "NameNotAvailable" for 1058; the number as text for a code the service does not name.
std::string PlayFabErrorName(PlayFabErrorCode code);

struct PlayFabError {
  int HttpCode = 400;
  std::string HttpStatus = "BadRequest";
  PlayFabErrorCode Error = PlayFabErrorCode::Unknown;
  std::string ErrorMessage;
  std::string ApiEndpoint;  // "/Client/LoginWithCustomID"; empty for an error made by the caller
  std::map<std::string, std::vector<std::string>> ErrorDetails;

  // "<endpoint>: <message>" followed by the details; never holds request bodies, ids or tickets.
  std::string GenerateErrorReport() const;
};

enum class UserDataPermission { Private = 0, Public = 1 };

// Login identity providers; the linked-accounts list of a profile names them.
enum class LoginIdentityProvider : int {
  Unknown = 0,
  PlayFab = 1,
  Custom = 2,
  GameCenter = 3,
  GooglePlay = 4,
  Steam = 5,
  XBoxLive = 6,
  PSN = 7,
  Kongregate = 8,
  Facebook = 9,
  IOSDevice = 10,
  AndroidDevice = 11,
};

enum class WebRequestType { Default = 0, HttpWebRequest = 1, CustomHttp = 2 };

struct PlayerProfileViewConstraints {
  bool ShowDisplayName = false;
  bool ShowLocations = false;
  bool ShowLinkedAccounts = false;
};

// Which player facts a login returns.
struct GetPlayerCombinedInfoRequestParams {
  bool GetPlayerProfile = false;
  bool GetUserData = false;
  std::vector<std::string> UserDataKeys;  // empty: every entry
  std::optional<PlayerProfileViewConstraints> ProfileConstraints;
};

struct LocationModel {
  std::optional<std::string> CountryCode;  // two letters
};

struct LinkedPlatformAccountModel {
  std::optional<LoginIdentityProvider> Platform;
  std::optional<std::string> PlatformUserId;
};

struct PlayerProfileModel {
  std::string PlayerId;
  std::optional<std::string> DisplayName;
  std::optional<std::vector<LocationModel>> Locations;
  std::optional<std::vector<LinkedPlatformAccountModel>> LinkedAccounts;
};

struct UserDataRecord {
  std::string Value;
  UserDataPermission Permission = UserDataPermission::Private;
};

struct GetPlayerCombinedInfoResultPayload {
  std::optional<PlayerProfileModel> PlayerProfile;
  std::optional<std::map<std::string, UserDataRecord>> UserData;
};

struct LoginResult {
  std::string PlayFabId;
  std::string SessionTicket;
  bool NewlyCreated = false;
  std::optional<GetPlayerCombinedInfoResultPayload> InfoResultPayload;
};

struct LoginWithCustomIDRequest {
  std::string TitleId;
  std::string CustomId;
  bool CreateAccount = false;
  std::optional<GetPlayerCombinedInfoRequestParams> InfoRequestParameters;
};

struct LoginWithAndroidDeviceIDRequest {
  std::string TitleId;
  std::string AndroidDevice;
  std::string OS;
  std::string AndroidDeviceId;
  bool CreateAccount = false;
  std::optional<GetPlayerCombinedInfoRequestParams> InfoRequestParameters;
};

struct LoginWithEmailAddressRequest {
  std::string TitleId;
  std::string Email;
  std::string Password;
  std::optional<GetPlayerCombinedInfoRequestParams> InfoRequestParameters;
};

struct LinkCustomIDRequest {
  std::string CustomId;
  bool ForceLink = false;
};
struct LinkCustomIDResult {};

struct AddUsernamePasswordRequest {
  std::string Username;
  std::string Email;
  std::string Password;
};
struct AddUsernamePasswordResult {
  std::string Username;
};

struct UnlinkCustomIDRequest {
  std::string CustomId;
};
struct UnlinkCustomIDResult {};

struct UnlinkAndroidDeviceIDRequest {
  std::string AndroidDeviceId;
};
struct UnlinkAndroidDeviceIDResult {};

struct LinkFacebookAccountRequest {
  std::string AccessToken;
  bool ForceLink = false;
};
struct LinkFacebookAccountResult {};

struct GetPlayFabIDsFromFacebookIDsRequest {
  std::vector<std::string> FacebookIDs;
};
struct FacebookPlayFabIdPair {
  std::string FacebookId;
  std::string PlayFabId;
};
struct GetPlayFabIDsFromFacebookIDsResult {
  std::vector<FacebookPlayFabIdPair> Data;  // only the ids linked to an account
};

struct StatisticUpdate {
  std::string StatisticName;
  int Value = 0;
};
struct UpdatePlayerStatisticsRequest {
  std::vector<StatisticUpdate> Statistics;
};
struct UpdatePlayerStatisticsResult {};

struct UpdateUserTitleDisplayNameRequest {
  std::string DisplayName;
};
struct UpdateUserTitleDisplayNameResult {
  std::string DisplayName;
};

struct PlayerLeaderboardEntry {
  std::string PlayFabId;
  std::optional<std::string> DisplayName;
  int StatValue = 0;
  int Position = 0;  // 0-based
  std::optional<PlayerProfileModel> Profile;
};

struct GetPlayerProfileRequest {
  std::optional<std::string> PlayFabId;  // none: the logged-in player
  std::optional<PlayerProfileViewConstraints> ProfileConstraints;
};
struct GetPlayerProfileResult {
  std::optional<PlayerProfileModel> PlayerProfile;
};

struct GetLeaderboardRequest {
  std::string StatisticName;
  int StartPosition = 0;
  std::optional<int> MaxResultsCount;  // default 10, at most 100
  std::optional<PlayerProfileViewConstraints> ProfileConstraints;
};
struct GetLeaderboardResult {
  std::vector<PlayerLeaderboardEntry> Leaderboard;
};

struct GetLeaderboardAroundPlayerRequest {
  std::optional<std::string> PlayFabId;  // absent: the logged-in player
  std::string StatisticName;
  std::optional<int> MaxResultsCount;
  std::optional<PlayerProfileViewConstraints> ProfileConstraints;
};
struct GetLeaderboardAroundPlayerResult {
  std::vector<PlayerLeaderboardEntry> Leaderboard;
};

struct GetUserDataRequest {
  std::optional<std::string> PlayFabId;          // absent: the logged-in player
  std::optional<std::vector<std::string>> Keys;  // absent: every entry
};
struct GetUserDataResult {
  std::map<std::string, UserDataRecord> Data;
};

struct UpdateUserDataRequest {
  std::map<std::string, std::string> Data;
  std::optional<UserDataPermission> Permission;  // absent: private
};
struct UpdateUserDataResult {};

}  // namespace Sdk
