// The client calls: each is logged, checked against the scripted failures, and answered on the main thread in
// a later frame by the embedded service, in call order.
#include "platform/sdk/backend/playfab_client.h"

#include <openssl/evp.h>

#include <nlohmann/json.hpp>

#include "platform/device/application.h"
#include "platform/device/device_region.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/time.h"
#include "platform/log/debug.h"
#include "platform/sdk/backend/playfab_internal.h"
#include "platform/system/exceptions.h"
#include "platform/system/text.h"

namespace Sdk {
namespace Detail {

// Holds the one state that all calls share: the open store, the session player, the queue of
// pending answers, the scripted failures and the call log. As a function-local static it is built
// on first use, so code that runs during static initialisation can call it too.
ClientState& Client() {
  static ClientState state;
  return state;
}

// Opens the store on first use and opens it again when the persistent-data path has changed since
// the last open. Callers should therefore fetch the store through here for each answer and not
// keep a reference from an earlier directory.
BackendStore& Store() {
  static std::filesystem::path openedIn;
  ClientState& state = Client();
  std::filesystem::path directory = Engine::Application::persistentDataPath();
  if (!state.store.IsOpen() || directory != openedIn) {
    state.store.Open(directory);
    // Recorded only after Open returns: if opening a new directory throws, the paths still differ
    // and the next call tries again.
    openedIn = directory;
  }
  return state.store;
}

// Gives the country that CompleteLogin records. A configured value wins and is returned without
// the checks made on the device region.
std::optional<std::string> LoginCountry() {
  ClientState& state = Client();
  if (state.loginCountrySet) return state.loginCountry;
  std::string region = Engine::DeviceRegion::CurrentRegionTwoLetter();
  // An empty or invariant region names no country, so the login is recorded with none.
  if (region.empty() || region == Engine::DeviceRegion::kInvariantRegion) return std::nullopt;
  return region;
}

namespace {

// Runs once per frame from the hook and delivers the answers that are due. Only the front of the
// queue is tested, so an answer never overtakes an earlier one: if a call in frame 100 is due in
// 105 and, after the latency is lowered, a call in frame 101 is due in 102, both arrive in frame
// 105.
void Drain() {
  ClientState& state = Client();
  // Read once for the whole loop. With a latency of at least one frame, an answer queued by a
  // callback during the loop is due after this frame and waits, so the loop comes to an end.
  const int frame = Engine::Time::frameCount();
  while (!state.pending.empty() && state.pending.front().dueFrame <= frame) {
    // The function is moved out and its entry removed before it runs. A callback may make further
    // calls, which append to the queue, or cause a reset, which clears it; running the function in
    // place could destroy it during its own execution.
    std::function<void()> deliver = std::move(state.pending.front().deliver);
    state.pending.pop_front();
    // A failing callback is the caller's fault; it must not stop the answers behind it.
    try {
      deliver();
    } catch (const std::exception& error) {
      Engine::Debug::LogException(error);
    } catch (...) {
      Engine::Debug::LogError("Backend: a callback failed with an unknown error.");
    }
  }
}

// Keeps two separate flags: the reset handler is added once per process, while the frame hook is
// added again after each engine reset. Enqueue calls this every time, so the first call after a
// reset brings the delivery back.
void InstallHook() {
  static bool resetHandlerAdded = false;
  if (!resetHandlerAdded) {
    resetHandlerAdded = true;
    // An engine reset removes the hook; answers still pending belong to the scenes that were dropped.
    Engine::FrameLoop::AddResetHandler([] {
      // Dropped answers call neither callback. The session, the scripted failures and the call log
      // are not touched here, so a player who was logged in before the reset still is afterwards.
      Client().pending.clear();
      Client().hookInstalled = false;
    });
  }
  ClientState& state = Client();
  // Without this test each call would add another hook, and Drain would run several times per
  // frame.
  if (state.hookInstalled) return;
  Engine::FrameLoop::AddHook(Engine::FramePhase::SchedulerUpdate, &Drain);
  state.hookInstalled = true;
}

}  // namespace

// Appends one answer. Its due frame is fixed here from the current latency, so a later change of
// the latency affects only later calls: frame 200 with a latency of 3 gives 203.
void Enqueue(std::function<void()> deliver) {
  InstallHook();
  ClientState& state = Client();
  state.pending.push_back(PendingAnswer{Engine::Time::frameCount() + state.latencyFrames, std::move(deliver)});
}

}  // namespace Detail

namespace {

using Detail::BackendStore;
using Detail::Client;
using Json = nlohmann::ordered_json;

// Builds the error that the caller receives. For example, the api "GetUserData" gives the endpoint
// "/Client/GetUserData", and an empty message is replaced by the name of the code.
PlayFabError MakeError(const std::string& api, PlayFabErrorCode code, std::string message) {
  PlayFabError error;
  error.Error = code;
  error.ApiEndpoint = "/Client/" + api;
  error.ErrorMessage = message.empty() ? PlayFabErrorName(code) : std::move(message);
  switch (code) {
    case PlayFabErrorCode::ConnectionError: error.HttpCode = 0; error.HttpStatus = "ConnectionError"; break;
    case PlayFabErrorCode::NotAuthenticated: error.HttpCode = 401; error.HttpStatus = "Unauthorized"; break;
    case PlayFabErrorCode::ServiceUnavailable: error.HttpCode = 503; error.HttpStatus = "ServiceUnavailable"; break;
    // The other codes keep the HTTP values that PlayFabError starts with.
    default: break;
  }
  return error;
}

// The answer of the service to one call: a result, or an error.
template <class Result>
struct Answer {
  // Fail sets only the error and Ok sets only the result. Call depends on one of the two being
  // present: when there is no result it reads the error without testing it.
  std::optional<Result> result;
  std::optional<PlayFabError> error;
  static Answer Fail(const std::string& api, PlayFabErrorCode code, std::string message = "") {
    Answer answer;
    answer.error = MakeError(api, code, std::move(message));
    return answer;
  }
  static Answer Ok(Result value) {
    Answer answer;
    answer.result = std::move(value);
    return answer;
  }
};

// The scripted failure of this call, if any (a one-shot failure is used up).
std::optional<PlayFabError> ScriptedFailure(const std::string& api) {
  // Being offline is tested first and does not look at the scripted failures, so a one-shot
  // failure set for this call is still waiting once the client is online again.
  Detail::ClientState& state = Client();
  if (state.offline) return MakeError(api, PlayFabErrorCode::ConnectionError, "Cannot reach the backend service.");
  auto it = state.failures.find(api);
  if (it == state.failures.end()) return std::nullopt;
  // The error is built before the erase, because erasing makes `it` invalid.
  PlayFabError error = MakeError(api, it->second.code, it->second.message);
  if (!it->second.sticky) state.failures.erase(it);
  return error;
}

// Logs the call and queues its answer; `serve` runs on the service side when the answer is due.
template <class Result, class Serve>
void Call(const std::string& api, Json request, bool needsLogin, Serve serve, ResultCallback<Result> onResult,
          ErrorCallback onError) {
  // The log entry is written at once and for every call, including those that will fail or whose
  // answer a reset drops.
  Client().callLog.push_back(BackendCall{api, request.dump()});
  // Chosen when the call is made, not when it is answered, so a one-shot failure hits the next
  // call made even if older answers are still waiting.
  std::optional<PlayFabError> scripted = ScriptedFailure(api);
  // Everything is captured by value because the caller's arguments may be gone by the time the
  // answer is due. The callers' `serve` lambdas copy the request for the same reason.
  Detail::Enqueue([api, needsLogin, scripted, serve = std::move(serve), onResult = std::move(onResult),
                   onError = std::move(onError)]() {
    Answer<Result> answer;
    // A scripted failure comes before the login check and before any work on the store, so such a
    // call changes no stored data.
    if (scripted) {
      answer.error = scripted;
    } else if (needsLogin && !Client().sessionPlayerId) {
      answer = Answer<Result>::Fail(api, PlayFabErrorCode::NotAuthenticated, "Must be logged in to call this method");
    } else {
      // Only the service work is inside this try. An exception from the store becomes
      // ServiceUnavailable for the caller, while one thrown by a callback below goes up to Drain,
      // which logs it; a failing result callback thus never leads to the error callback as well.
      try {
        answer = serve(Detail::Store());
      } catch (const std::exception& failure) {
        Engine::Debug::LogError(std::string("Backend service: ") + failure.what());
        answer = Answer<Result>::Fail(api, PlayFabErrorCode::ServiceUnavailable, "The service is unavailable.");
      }
    }
    // At most one callback runs. Either may be empty, in which case the outcome is dropped, though
    // the service work has already been done.
    if (answer.result) {
      if (onResult) onResult(*answer.result);
    } else if (onError) {
      onError(*answer.error);
    }
  });
}

// Valid only while a session exists, since the optional is read without a test. The `serve`
// functions of calls made with needsLogin set to true may use it, because Call has checked the
// session just before running them.
const std::string& SessionPlayer() { return *Client().sessionPlayerId; }

std::string NewTicket(const std::string& playerId) { return playerId + "-" + Detail::RandomHex(24); }

// Maps the kind strings under which logins are stored to the provider shown in a profile. A new
// kind needs a case here, or its links appear in profiles without a provider.
std::optional<LoginIdentityProvider> ProviderOf(const std::string& kind) {
  if (kind == "custom") return LoginIdentityProvider::Custom;
  if (kind == "android") return LoginIdentityProvider::AndroidDevice;
  if (kind == "facebook") return LoginIdentityProvider::Facebook;
  return std::nullopt;
}

// Fills only the parts that the constraints ask for. A part that was not asked for stays unset, so
// callers can tell it from one that was asked for and is empty.
PlayerProfileModel Profile(BackendStore& store, const std::string& playerId,
                           const std::optional<PlayerProfileViewConstraints>& constraints) {
  // Without constraints the service shows the display name only.
  PlayerProfileViewConstraints show = constraints.value_or(PlayerProfileViewConstraints{.ShowDisplayName = true});
  PlayerProfileModel profile;
  profile.PlayerId = playerId;
  if (show.ShowDisplayName) profile.DisplayName = store.DisplayName(playerId);
  if (show.ShowLocations) {
    // Creates the list even when no country is known: the caller then sees an empty list and not a
    // missing one.
    profile.Locations.emplace();
    if (std::optional<std::string> country = store.Country(playerId)) profile.Locations->push_back({country});
  }
  if (show.ShowLinkedAccounts) {
    profile.LinkedAccounts.emplace();
    for (const BackendStore::Link& link : store.Links(playerId)) {
      // Only a Facebook link carries its id. A custom or device id is enough by itself to log in
      // through LoginById, and profiles can be read by other players, so those ids are left out.
      profile.LinkedAccounts->push_back({ProviderOf(link.kind), link.kind == "facebook" ? std::optional(link.loginId)
                                                                                          : std::nullopt});
    }
    // A username and password are not among the links of the store, so they are looked up
    // separately and listed last.
    if (store.HasCredentials(playerId)) profile.LinkedAccounts->push_back({LoginIdentityProvider::PlayFab, {}});
  }
  return profile;
}

// Finishes a login of `playerId`: records the location and the session, and gathers the asked-for facts. An
// account made by this login has no profile yet.
Answer<LoginResult> CompleteLogin(BackendStore& store, const std::string& playerId, bool newlyCreated,
                                  const std::optional<GetPlayerCombinedInfoRequestParams>& info) {
  // Stored before the profile is gathered, so a profile with locations already shows the country
  // of this login.
  store.SetCountry(playerId, Detail::LoginCountry());
  LoginResult result;
  result.PlayFabId = playerId;
  result.SessionTicket = NewTicket(playerId);
  result.NewlyCreated = newlyCreated;
  if (info) {
    GetPlayerCombinedInfoResultPayload payload;
    // For a new account the payload is still returned, but its profile stays unset even when it
    // was asked for.
    if (info->GetPlayerProfile && !newlyCreated) payload.PlayerProfile = Profile(store, playerId, info->ProfileConstraints);
    if (info->GetUserData) {
      std::optional<std::vector<std::string>> keys;
      // An empty key list is passed on as no list at all, the same value that GetUserData passes
      // when its request names no keys.
      if (!info->UserDataKeys.empty()) keys = info->UserDataKeys;
      // The last argument is false because players read their own data here, private entries
      // included.
      payload.UserData = store.UserData(playerId, keys, false);
    }
    result.InfoResultPayload = std::move(payload);
  }
  // Set last, after all work on the store. If any of that throws, the login fails and the earlier
  // session, if there was one, stays in force.
  Client().sessionPlayerId = playerId;
  return Answer<LoginResult>::Ok(std::move(result));
}

// Logs in by a login id of `kind`, creating the account when asked.
Answer<LoginResult> LoginById(BackendStore& store, const std::string& api, const std::string& kind,
                              const std::string& titleId, const std::string& loginId, bool createAccount,
                              const std::optional<GetPlayerCombinedInfoRequestParams>& info) {
  // Shared by the custom id and Android logins. Both inputs are checked before the store is read,
  // and an empty title id is reported first when both are empty.
  if (titleId.empty()) return Answer<LoginResult>::Fail(api, PlayFabErrorCode::InvalidTitleId, "Invalid title id");
  if (loginId.empty()) return Answer<LoginResult>::Fail(api, PlayFabErrorCode::InvalidParams, "The login id is required");
  if (std::optional<std::string> player = store.FindLogin(kind, loginId)) {
    // A known id logs in to its account whether or not creation was asked for, so callers can pass
    // CreateAccount on every start without making a second account.
    return CompleteLogin(store, *player, false, info);
  }
  if (!createAccount) return Answer<LoginResult>::Fail(api, PlayFabErrorCode::AccountNotFound, "User not found");
  std::string player = store.CreatePlayer();
  // Passed without force: the lookup above has just found the id free, and answers run one after
  // another, so no other call can have claimed it in between.
  store.AddLogin(kind, loginId, player, false);
  return CompleteLogin(store, player, true, info);
}

// The count is not stored with the credentials, only the salt and the hash are. Changing it makes
// every stored password fail to match.
constexpr int kPbkdf2Iterations = 10000;

// Derives 32 bytes, the output size of SHA-256, from the password and salt. The same password and
// salt give the same hash, which is what lets LoginWithEmailAddress compare it with the stored
// one.
std::vector<std::uint8_t> HashPassword(const std::string& password, const std::vector<std::uint8_t>& salt) {
  std::vector<std::uint8_t> hash(32);
  // OpenSSL returns 1 on success. Any other value must not pass, because the buffer would then not
  // hold a usable hash.
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(), static_cast<int>(salt.size()),
                        kPbkdf2Iterations, EVP_sha256(), static_cast<int>(hash.size()), hash.data()) != 1) {
    throw System::InvalidOperationException("Password hashing failed.");
  }
  return hash;
}

// Turns the constraints into their log form. Missing constraints become null, which keeps them
// apart in the log from constraints with all flags false.
Json ConstraintsJson(const std::optional<PlayerProfileViewConstraints>& c) {
  if (!c) return nullptr;
  // The ordered JSON type keeps the keys in the order written here, so reordering them changes the
  // logged text.
  return {{"ShowDisplayName", c->ShowDisplayName}, {"ShowLocations", c->ShowLocations},
          {"ShowLinkedAccounts", c->ShowLinkedAccounts}};
}

// Log form of the login's info parameters. Unlike the parameters themselves, which are logged as
// null when missing, missing profile constraints leave their key out altogether.
Json InfoJson(const std::optional<GetPlayerCombinedInfoRequestParams>& info) {
  if (!info) return nullptr;
  Json json = {{"GetPlayerProfile", info->GetPlayerProfile}, {"GetUserData", info->GetUserData},
               {"UserDataKeys", info->UserDataKeys}};
  if (info->ProfileConstraints) json["ProfileConstraints"] = ConstraintsJson(info->ProfileConstraints);
  return json;
}

// Gives the log form of an optional request field: its value, or null when the caller left it out.
template <class T>
Json Optional(const std::optional<T>& value) {
  return value ? Json(*value) : Json(nullptr);
}

// Only a missing count becomes 10. An explicit 0 stays 0 and is then refused by the range check of
// the caller.
int MaxResults(const std::optional<int>& requested) { return requested.value_or(10); }

// Turns ranked rows into leaderboard entries in the same order. The position is taken from the row
// and not from the index in the list, so a page that starts at 20 shows 20 for its first entry.
std::vector<PlayerLeaderboardEntry> Entries(BackendStore& store, const std::vector<BackendStore::Ranked>& rows,
                                            const std::optional<PlayerProfileViewConstraints>& constraints) {
  std::vector<PlayerLeaderboardEntry> entries;
  for (const BackendStore::Ranked& row : rows) {
    PlayerLeaderboardEntry entry;
    entry.PlayFabId = row.playerId;
    entry.DisplayName = store.DisplayName(row.playerId);
    entry.StatValue = row.value;
    entry.Position = row.position;
    // The display name is filled in for every entry, but the profile only when constraints were
    // given; the default view in Profile is therefore not used here.
    if (constraints) entry.Profile = Profile(store, row.playerId, constraints);
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace

void PlayFabClientAPI::LoginWithCustomID(const LoginWithCustomIDRequest& request, ResultCallback<LoginResult> onResult,
                                         ErrorCallback onError) {
  Json log = {{"TitleId", request.TitleId}, {"CustomId", request.CustomId}, {"CreateAccount", request.CreateAccount},
              {"InfoRequestParameters", InfoJson(request.InfoRequestParameters)}};
  // The false marks a call that works without a session. Logging in again while logged in is
  // allowed and replaces the session when it succeeds.
  Call<LoginResult>("LoginWithCustomID", std::move(log), false,
                    [request](BackendStore& store) {
                      return LoginById(store, "LoginWithCustomID", "custom", request.TitleId, request.CustomId,
                                       request.CreateAccount, request.InfoRequestParameters);
                    },
                    std::move(onResult), std::move(onError));
}

void PlayFabClientAPI::LoginWithAndroidDeviceID(const LoginWithAndroidDeviceIDRequest& request,
                                                ResultCallback<LoginResult> onResult, ErrorCallback onError) {
  // The device name and the OS are only logged; the device id alone decides the account.
  Json log = {{"TitleId", request.TitleId},
              {"AndroidDevice", request.AndroidDevice},
              {"OS", request.OS},
              {"AndroidDeviceId", request.AndroidDeviceId},
              {"CreateAccount", request.CreateAccount},
              {"InfoRequestParameters", InfoJson(request.InfoRequestParameters)}};
  Call<LoginResult>("LoginWithAndroidDeviceID", std::move(log), false,
                    [request](BackendStore& store) {
                      // The kind "android" is part of the lookup, so a device id and a custom id
                      // with the same text are looked up as different logins.
                      return LoginById(store, "LoginWithAndroidDeviceID", "android", request.TitleId,
                                       request.AndroidDeviceId, request.CreateAccount, request.InfoRequestParameters);
                    },
                    std::move(onResult), std::move(onError));
}

void PlayFabClientAPI::LoginWithEmailAddress(const LoginWithEmailAddressRequest& request,
                                             ResultCallback<LoginResult> onResult, ErrorCallback onError) {
  // The password stays out of the call log.
  Json log = {{"TitleId", request.TitleId}, {"Email", request.Email},
              {"InfoRequestParameters", InfoJson(request.InfoRequestParameters)}};
  // This login never creates an account: the credentials must have been added earlier through
  // AddUsernamePassword. It shares only the final step, CompleteLogin, with the other logins.
  Call<LoginResult>(
      "LoginWithEmailAddress", std::move(log), false,
      [request](BackendStore& store) {
        const std::string api = "LoginWithEmailAddress";
        if (request.TitleId.empty()) return Answer<LoginResult>::Fail(api, PlayFabErrorCode::InvalidTitleId);
        if (request.Email.empty() || request.Password.empty()) {
          return Answer<LoginResult>::Fail(api, PlayFabErrorCode::InvalidParams, "Email and password are required");
        }
        std::optional<BackendStore::Credentials> found = store.FindCredentials(request.Email);
        if (!found) return Answer<LoginResult>::Fail(api, PlayFabErrorCode::AccountNotFound, "User not found");
        // The password itself is not stored, so the given one is hashed with the salt of the
        // account and the two hashes are compared.
        if (HashPassword(request.Password, found->salt) != found->hash) {
          return Answer<LoginResult>::Fail(api, PlayFabErrorCode::InvalidUsernameOrPassword,
                                           "Invalid email address or password");
        }
        return CompleteLogin(store, found->playerId, false, request.InfoRequestParameters);
      },
      std::move(onResult), std::move(onError));
}

void PlayFabClientAPI::LinkCustomID(const LinkCustomIDRequest& request, ResultCallback<LinkCustomIDResult> onResult,
                                    ErrorCallback onError) {
  Json log = {{"CustomId", request.CustomId}, {"ForceLink", request.ForceLink}};
  Call<LinkCustomIDResult>(
      "LinkCustomID", std::move(log), true,
      [request](BackendStore& store) {
        // An empty id is refused here because LoginById refuses it too, so such a link could never
        // be used to log in.
        if (request.CustomId.empty()) return Answer<LinkCustomIDResult>::Fail("LinkCustomID", PlayFabErrorCode::InvalidParams);
        // The link goes to the player of the session at delivery. A false result from the store is
        // reported as an id claimed by another account.
        if (!store.AddLogin("custom", request.CustomId, SessionPlayer(), request.ForceLink)) {
          return Answer<LinkCustomIDResult>::Fail("LinkCustomID", PlayFabErrorCode::LinkedAccountAlreadyClaimed,
                                                  "The custom id is linked to another account");
        }
        return Answer<LinkCustomIDResult>::Ok({});
      },
      std::move(onResult), std::move(onError));
}

void PlayFabClientAPI::AddUsernamePassword(const AddUsernamePasswordRequest& request,
                                           ResultCallback<AddUsernamePasswordResult> onResult, ErrorCallback onError) {
  // The password is left out of the log here as well, so a change to the logged fields must not
  // add it.
  Json log = {{"Username", request.Username}, {"Email", request.Email}};
  Call<AddUsernamePasswordResult>(
      "AddUsernamePassword", std::move(log), true,
      [request](BackendStore& store) {
        using A = Answer<AddUsernamePasswordResult>;
        const std::string api = "AddUsernamePassword";
        // Lengths are counted in UTF-16 units, not in bytes or visible characters: two emoji
        // outside the basic plane count as 4 and pass the minimum of 3.
        std::size_t nameLength = System::Utf16Length(request.Username);
        if (nameLength < 3 || nameLength > 20) return A::Fail(api, PlayFabErrorCode::InvalidParams, "Invalid username");
        // Only the presence of an '@' is checked, so "a@" passes this step.
        if (request.Email.find('@') == std::string::npos) return A::Fail(api, PlayFabErrorCode::InvalidEmailAddress);
        if (System::Utf16Length(request.Password) < 6) return A::Fail(api, PlayFabErrorCode::InvalidPassword);
        // Tells the two conflicts apart: if the store reports a conflict but leaves this false,
        // the email address is the one in use.
        bool usernameTaken = false;
        if (store.CredentialsTaken(request.Username, request.Email, SessionPlayer(), &usernameTaken)) {
          return A::Fail(api, usernameTaken ? PlayFabErrorCode::UsernameNotAvailable
                                            : PlayFabErrorCode::EmailAddressNotAvailable);
        }
        // The hash must be made with the very salt that is stored beside it, or no later login
        // could match. A new salt for each call gives equal passwords different hashes.
        std::vector<std::uint8_t> salt = Detail::RandomBytes(16);
        store.SetCredentials(SessionPlayer(), request.Username, request.Email, salt, HashPassword(request.Password, salt));
        return A::Ok({request.Username});
      },
      std::move(onResult), std::move(onError));
}

void PlayFabClientAPI::UnlinkCustomID(const UnlinkCustomIDRequest& request,
                                      ResultCallback<UnlinkCustomIDResult> onResult, ErrorCallback onError) {
  Call<UnlinkCustomIDResult>(
      "UnlinkCustomID", Json{{"CustomId", request.CustomId}}, true,
      [request](BackendStore& store) {
        // The session player is passed along with the id, and a false result, meaning nothing was
        // removed, is answered with AccountNotLinked.
        if (!store.RemoveLogin("custom", request.CustomId, SessionPlayer())) {
          return Answer<UnlinkCustomIDResult>::Fail("UnlinkCustomID", PlayFabErrorCode::AccountNotLinked);
        }
        return Answer<UnlinkCustomIDResult>::Ok({});
      },
      std::move(onResult), std::move(onError));
}

void PlayFabClientAPI::UnlinkAndroidDeviceID(const UnlinkAndroidDeviceIDRequest& request,
                                             ResultCallback<UnlinkAndroidDeviceIDResult> onResult,
                                             ErrorCallback onError) {
  Call<UnlinkAndroidDeviceIDResult>(
      "UnlinkAndroidDeviceID", Json{{"AndroidDeviceId", request.AndroidDeviceId}}, true,
      [request](BackendStore& store) {
        // The kind must be the same "android" under which LoginWithAndroidDeviceID stores its
        // logins, or the link would not be found.
        if (!store.RemoveLogin("android", request.AndroidDeviceId, SessionPlayer())) {
          return Answer<UnlinkAndroidDeviceIDResult>::Fail("UnlinkAndroidDeviceID", PlayFabErrorCode::AccountNotLinked);
        }
        return Answer<UnlinkAndroidDeviceIDResult>::Ok({});
      },
      std::move(onResult), std::move(onError));
}

void PlayFabClientAPI::LinkFacebookAccount(const LinkFacebookAccountRequest& request,
                                           ResultCallback<LinkFacebookAccountResult> onResult, ErrorCallback onError) {
  // The access token is a credential: the log keeps only whether one was given. In this stand-in the token
  // names the Facebook user.
  Call<LinkFacebookAccountResult>(
      "LinkFacebookAccount", Json{{"AccessToken", request.AccessToken.empty() ? "" : "***"}, {"ForceLink", request.ForceLink}},
      true,
      [request](BackendStore& store) {
        using A = Answer<LinkFacebookAccountResult>;
        if (request.AccessToken.empty()) return A::Fail("LinkFacebookAccount", PlayFabErrorCode::InvalidFacebookToken);
        // The value stored here is the one that GetPlayFabIDsFromFacebookIDs looks up and that
        // Profile shows as the id of the link.
        if (!store.AddLogin("facebook", request.AccessToken, SessionPlayer(), request.ForceLink)) {
          return A::Fail("LinkFacebookAccount", PlayFabErrorCode::LinkedAccountAlreadyClaimed);
        }
        return A::Ok({});
      },
      std::move(onResult), std::move(onError));
}

void PlayFabClientAPI::GetPlayFabIDsFromFacebookIDs(const GetPlayFabIDsFromFacebookIDsRequest& request,
                                                    ResultCallback<GetPlayFabIDsFromFacebookIDsResult> onResult,
                                                    ErrorCallback onError) {
  Call<GetPlayFabIDsFromFacebookIDsResult>(
      "GetPlayFabIDsFromFacebookIDs", Json{{"FacebookIDs", request.FacebookIDs}}, true,
      [request](BackendStore& store) {
        GetPlayFabIDsFromFacebookIDsResult result;
        for (const std::string& id : request.FacebookIDs) {
          // Ids without an account are skipped and are no error. Three ids with the second unknown
          // give two entries, so callers must match by the id in each entry and not by index.
          if (std::optional<std::string> player = store.FindLogin("facebook", id)) result.Data.push_back({id, *player});
        }
        return Answer<GetPlayFabIDsFromFacebookIDsResult>::Ok(std::move(result));
      },
      std::move(onResult), std::move(onError));
}

void PlayFabClientAPI::UpdatePlayerStatistics(const UpdatePlayerStatisticsRequest& request,
                                              ResultCallback<UpdatePlayerStatisticsResult> onResult,
                                              ErrorCallback onError) {
  // Starts as an array so that a request without statistics is logged as [] and not as null.
  Json updates = Json::array();
  for (const StatisticUpdate& update : request.Statistics) {
    updates.push_back({{"StatisticName", update.StatisticName}, {"Value", update.Value}});
  }
  Call<UpdatePlayerStatisticsResult>(
      "UpdatePlayerStatistics", Json{{"Statistics", updates}}, true,
      [request](BackendStore& store) {
        using A = Answer<UpdatePlayerStatisticsResult>;
        if (request.Statistics.empty()) return A::Fail("UpdatePlayerStatistics", PlayFabErrorCode::InvalidParams);
        // All names are checked before the first write. With an update "wins" = 5 followed by one
        // without a name, the call fails and "wins" is not stored either.
        for (const StatisticUpdate& update : request.Statistics) {
          if (update.StatisticName.empty()) {
            return A::Fail("UpdatePlayerStatistics", PlayFabErrorCode::InvalidParams, "A statistic needs a name");
          }
        }
        // Written in request order, so a name that occurs twice is set twice, the later value
        // last.
        for (const StatisticUpdate& update : request.Statistics) {
          store.SetStatistic(SessionPlayer(), update.StatisticName, update.Value);
        }
        return A::Ok({});
      },
      std::move(onResult), std::move(onError));
}

void PlayFabClientAPI::UpdateUserTitleDisplayName(const UpdateUserTitleDisplayNameRequest& request,
                                                  ResultCallback<UpdateUserTitleDisplayNameResult> onResult,
                                                  ErrorCallback onError) {
  Call<UpdateUserTitleDisplayNameResult>(
      "UpdateUserTitleDisplayName", Json{{"DisplayName", request.DisplayName}}, true,
      [request](BackendStore& store) {
        using A = Answer<UpdateUserTitleDisplayNameResult>;
        const std::string api = "UpdateUserTitleDisplayName";
        // Counted in UTF-16 units as for usernames, but with an upper limit of 25 instead of 20.
        std::size_t length = System::Utf16Length(request.DisplayName);
        if (length < 3 || length > 25) {
          return A::Fail(api, PlayFabErrorCode::InvalidParams, "The display name must be 3 to 25 characters long");
        }
        // The check and the write below run within one answer, and answers run one after another,
        // so no other call of this client can take the name between them.
        if (store.DisplayNameTaken(request.DisplayName, SessionPlayer())) {
          return A::Fail(api, PlayFabErrorCode::NameNotAvailable, "Name not available");
        }
        store.SetDisplayName(SessionPlayer(), request.DisplayName);
        return A::Ok({request.DisplayName});
      },
      std::move(onResult), std::move(onError));
}

void PlayFabClientAPI::GetPlayerProfile(const GetPlayerProfileRequest& request,
                                        ResultCallback<GetPlayerProfileResult> onResult, ErrorCallback onError) {
  Json log = {{"PlayFabId", Optional(request.PlayFabId)},
              {"ProfileConstraints", ConstraintsJson(request.ProfileConstraints)}};
  Call<GetPlayerProfileResult>(
      "GetPlayerProfile", std::move(log), true,
      [request](BackendStore& store) {
        using A = Answer<GetPlayerProfileResult>;
        // Without an id the profile is the caller's own. The session is read at delivery, so if a
        // login queued earlier switches the account, the profile is that of the new one.
        const std::string player = request.PlayFabId.value_or(SessionPlayer());
        // Tested first because Profile itself does not report an unknown player.
        if (!store.PlayerExists(player)) return A::Fail("GetPlayerProfile", PlayFabErrorCode::AccountNotFound);
        return A::Ok({Profile(store, player, request.ProfileConstraints)});
      },
      std::move(onResult), std::move(onError));
}

void PlayFabClientAPI::GetLeaderboard(const GetLeaderboardRequest& request,
                                      ResultCallback<GetLeaderboardResult> onResult, ErrorCallback onError) {
  Json log = {{"StatisticName", request.StatisticName}, {"StartPosition", request.StartPosition},
              {"MaxResultsCount", Optional(request.MaxResultsCount)},
              {"ProfileConstraints", ConstraintsJson(request.ProfileConstraints)}};
  Call<GetLeaderboardResult>(
      "GetLeaderboard", std::move(log), true,
      [request](BackendStore& store) {
        using A = Answer<GetLeaderboardResult>;
        int max = MaxResults(request.MaxResultsCount);
        // The range is tested after the default is filled in: no count means 10 and passes, 1 and
        // 100 pass, 0 and 101 are refused. Positions count from 0, so a start of 0 is the top of
        // the board.
        if (request.StatisticName.empty() || request.StartPosition < 0 || max < 1 || max > 100) {
          return A::Fail("GetLeaderboard", PlayFabErrorCode::InvalidParams);
        }
        GetLeaderboardResult result;
        result.Leaderboard =
            Entries(store, store.Leaderboard(request.StatisticName, request.StartPosition, max), request.ProfileConstraints);
        return A::Ok(std::move(result));
      },
      std::move(onResult), std::move(onError));
}

void PlayFabClientAPI::GetLeaderboardAroundPlayer(const GetLeaderboardAroundPlayerRequest& request,
                                                  ResultCallback<GetLeaderboardAroundPlayerResult> onResult,
                                                  ErrorCallback onError) {
  Json log = {{"PlayFabId", Optional(request.PlayFabId)}, {"StatisticName", request.StatisticName},
              {"MaxResultsCount", Optional(request.MaxResultsCount)},
              {"ProfileConstraints", ConstraintsJson(request.ProfileConstraints)}};
  Call<GetLeaderboardAroundPlayerResult>(
      "GetLeaderboardAroundPlayer", std::move(log), true,
      [request](BackendStore& store) {
        using A = Answer<GetLeaderboardAroundPlayerResult>;
        const std::string api = "GetLeaderboardAroundPlayer";
        int max = MaxResults(request.MaxResultsCount);
        // The limits are those of GetLeaderboard. There is no start position to test, since it is
        // computed from the player's rank below.
        if (request.StatisticName.empty() || max < 1 || max > 100) return A::Fail(api, PlayFabErrorCode::InvalidParams);
        std::string player = request.PlayFabId.value_or(SessionPlayer());
        if (!store.PlayerExists(player)) return A::Fail(api, PlayFabErrorCode::AccountNotFound, "User not found");
        GetLeaderboardAroundPlayerResult result;
        // No position means that the player has no score for this statistic, which is answered
        // with a single entry and not with an error.
        std::optional<int> position = store.PositionOf(player, request.StatisticName);
        if (position) {
          // A window of `max` entries with the player in its middle, moved inside the board at its ends.
          int count = store.RankedCount(request.StatisticName);
          // With max 5 and 20 ranked players, position 10 starts at 8 and shows 8 to 12, position
          // 1 gives -1 and is raised to 0, and position 19 is held back to 15. The limit to 0 must
          // be applied last: with only 3 ranked players, count - max is -2. For an even max the
          // player sits just before the middle, so max 4 at position 10 starts at 9.
          int start = std::max(0, std::min(*position - (max - 1) / 2, count - max));
          result.Leaderboard =
              Entries(store, store.Leaderboard(request.StatisticName, start, max), request.ProfileConstraints);
        } else {
          // A player without a score stands alone after every ranked player, with the value 0.
          BackendStore::Ranked unranked{player, 0, store.RankedCount(request.StatisticName)};
          result.Leaderboard = Entries(store, {unranked}, request.ProfileConstraints);
        }
        return A::Ok(std::move(result));
      },
      std::move(onResult), std::move(onError));
}

void PlayFabClientAPI::GetUserData(const GetUserDataRequest& request, ResultCallback<GetUserDataResult> onResult,
                                   ErrorCallback onError) {
  Call<GetUserDataResult>(
      "GetUserData", Json{{"PlayFabId", Optional(request.PlayFabId)}, {"Keys", Optional(request.Keys)}}, true,
      [request](BackendStore& store) {
        // Compared by id further down, so a request that names the caller's own id is treated the
        // same as one without an id.
        std::string player = request.PlayFabId.value_or(SessionPlayer());
        if (!store.PlayerExists(player)) {
          return Answer<GetUserDataResult>::Fail("GetUserData", PlayFabErrorCode::AccountNotFound, "User not found");
        }
        // Another player's private entries are not shown.
        GetUserDataResult result;
        result.Data = store.UserData(player, request.Keys, player != SessionPlayer());
        return Answer<GetUserDataResult>::Ok(std::move(result));
      },
      std::move(onResult), std::move(onError));
}

void PlayFabClientAPI::UpdateUserData(const UpdateUserDataRequest& request,
                                      ResultCallback<UpdateUserDataResult> onResult, ErrorCallback onError) {
  // The permission is logged as its number, or as null when the caller gave none, so the log does
  // not show the default that is applied later.
  Json log = {{"Data", request.Data},
              {"Permission", request.Permission ? Json(static_cast<int>(*request.Permission)) : Json(nullptr)}};
  Call<UpdateUserDataResult>(
      "UpdateUserData", std::move(log), true,
      [request](BackendStore& store) {
        using A = Answer<UpdateUserDataResult>;
        constexpr std::size_t kMaxKeys = 10, kMaxKeyLength = 100, kMaxValueBytes = 10000;
        // The limits are inclusive: 10 entries pass and 11 are refused. An empty update is refused
        // too.
        if (request.Data.empty() || request.Data.size() > kMaxKeys) {
          return A::Fail("UpdateUserData", PlayFabErrorCode::InvalidParams);
        }
        // The first entry that breaks a limit decides the error code. Sizes are in bytes here,
        // unlike the UTF-16 units used for names, so a key of 60 two-byte letters is 120 long and
        // is refused.
        for (const auto& [key, value] : request.Data) {
          if (key.empty() || key.size() > kMaxKeyLength) return A::Fail("UpdateUserData", PlayFabErrorCode::InvalidParams);
          if (value.size() > kMaxValueBytes) return A::Fail("UpdateUserData", PlayFabErrorCode::DataLengthExceeded);
        }
        // Without a permission every entry of this update is written as private, including a key
        // that an earlier update made public; to keep it public the caller must say so each time.
        UserDataPermission permission = request.Permission.value_or(UserDataPermission::Private);
        // Runs only after the whole request has passed, so a refused update stores none of its
        // entries.
        for (const auto& [key, value] : request.Data) store.SetUserData(SessionPlayer(), key, value, permission);
        return A::Ok({});
      },
      std::move(onResult), std::move(onError));
}

// Turns true when the answer of a successful login is delivered, not when the login is called; it
// is already true inside that login's result callback. A failed login does not end an earlier
// session.
bool PlayFabClientAPI::IsClientLoggedIn() { return Client().sessionPlayerId.has_value(); }

}  // namespace Sdk
