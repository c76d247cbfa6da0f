// Backend client library stand-in: the player-facing calls of the backend service, answered by an embedded
// service that keeps its accounts in "backend.sqlite" in the persistent-data directory. Every call returns at
// once; its answer (the result or the error callback) arrives on the main thread in a later frame, in the order
// the calls were made (delivered in the frame's scheduler phase, just before the async polls). Data calls need a
// login of this run first (else NotAuthenticated). A login that creates the account returns no player profile
// yet; a leaderboard ranks higher values first and, on a tie, the earlier post first.
#pragma once

#include <functional>
#include <string>

#include "platform/sdk/backend/playfab_models.h"

namespace Sdk {

template <class Result>
using ResultCallback = std::function<void(const Result&)>;
using ErrorCallback = std::function<void(const PlayFabError&)>;

// The library's configuration. The title id comes from the library's settings asset ("PlayFabSharedSettings"
// among the resources, field "TitleId") unless set here; logins are refused for an empty title id.
class PlayFabSettings {
public:
  static std::string TitleId();
  static void SetTitleId(const std::string& titleId);
  static WebRequestType RequestType();
  static void SetRequestType(WebRequestType type);
};

class PlayFabClientAPI {
public:
  static void LoginWithCustomID(const LoginWithCustomIDRequest& request, ResultCallback<LoginResult> onResult,
                                ErrorCallback onError);
  static void LoginWithAndroidDeviceID(const LoginWithAndroidDeviceIDRequest& request,
                                       ResultCallback<LoginResult> onResult, ErrorCallback onError);
  static void LoginWithEmailAddress(const LoginWithEmailAddressRequest& request, ResultCallback<LoginResult> onResult,
                                    ErrorCallback onError);
  static void LinkCustomID(const LinkCustomIDRequest& request, ResultCallback<LinkCustomIDResult> onResult,
                           ErrorCallback onError);
  static void AddUsernamePassword(const AddUsernamePasswordRequest& request,
                                  ResultCallback<AddUsernamePasswordResult> onResult, ErrorCallback onError);
  static void UnlinkCustomID(const UnlinkCustomIDRequest& request, ResultCallback<UnlinkCustomIDResult> onResult,
                             ErrorCallback onError);
  static void UnlinkAndroidDeviceID(const UnlinkAndroidDeviceIDRequest& request,
                                    ResultCallback<UnlinkAndroidDeviceIDResult> onResult, ErrorCallback onError);
  static void LinkFacebookAccount(const LinkFacebookAccountRequest& request,
                                  ResultCallback<LinkFacebookAccountResult> onResult, ErrorCallback onError);
  static void GetPlayFabIDsFromFacebookIDs(const GetPlayFabIDsFromFacebookIDsRequest& request,
                                           ResultCallback<GetPlayFabIDsFromFacebookIDsResult> onResult,
                                           ErrorCallback onError);
  static void UpdatePlayerStatistics(const UpdatePlayerStatisticsRequest& request,
                                     ResultCallback<UpdatePlayerStatisticsResult> onResult, ErrorCallback onError);
  static void UpdateUserTitleDisplayName(const UpdateUserTitleDisplayNameRequest& request,
                                         ResultCallback<UpdateUserTitleDisplayNameResult> onResult,
                                         ErrorCallback onError);
  static void GetPlayerProfile(const GetPlayerProfileRequest& request, ResultCallback<GetPlayerProfileResult> onResult,
                               ErrorCallback onError);
  static void GetLeaderboard(const GetLeaderboardRequest& request, ResultCallback<GetLeaderboardResult> onResult,
                             ErrorCallback onError);
  static void GetLeaderboardAroundPlayer(const GetLeaderboardAroundPlayerRequest& request,
                                         ResultCallback<GetLeaderboardAroundPlayerResult> onResult,
                                         ErrorCallback onError);
  static void GetUserData(const GetUserDataRequest& request, ResultCallback<GetUserDataResult> onResult,
                          ErrorCallback onError);
  static void UpdateUserData(const UpdateUserDataRequest& request, ResultCallback<UpdateUserDataResult> onResult,
                             ErrorCallback onError);

  // Whether a login of this run has succeeded.
  static bool IsClientLoggedIn();
};

}  // namespace Sdk
