// Section of Zelvane::C: the connectivity check. One HTTP GET to a probe endpoint with a fixed answer tells a
// working connection from no network and from a captive portal; the result goes once to an optional callback.
// The probes run on the routine scheduler's per-frame segment and keep the web layer's transport time-out, so a
// stalled probe ends as a connection error instead of hanging.
// Included inside the body of class C (see c.h); not a standalone header.
#ifndef ZELVANE_C_CLASS_BODY
#error "c_network.h is a section of class Zelvane::C; include framework/helpers/c.h instead"
#endif

public:
  // Starts the probe that suits the platform the application runs on.
  static void CheckConnection(NetworkStatusCallback callback = {});
  // The status-code probe, under the scheduler tag "net_check_android".
  static void CheckNetworkAndroid(NetworkStatusCallback callback = {});
  // The short-text probe, under the tag "net_check_win".
  static void CheckNetworkWidow(NetworkStatusCallback callback = {});
  // The HTML probe, under the tag "net_check_ios".
  static void CheckNetworkiOS(NetworkStatusCallback callback = {});

  // Routines that only run once a scheduler runs them.
  static Engine::Routine Check_HttpStatusCode(std::string url, long expectedStatusCode, NetworkStatusCallback callback);
  // Trimmed body equal to the trimmed expected text.
  static Engine::Routine Check_ResponseContain(std::string url, std::string expectedText, NetworkStatusCallback callback);
  // Trimmed body containing the trimmed expected text.
  static Engine::Routine Check_ResponseContainContent(std::string url, std::string expectedText,
                                                      NetworkStatusCallback callback);
  // The test chosen by the response type; a type outside the enumeration raises ArgumentOutOfRangeException inside
  // the routine once the request has succeeded.
  static Engine::Routine Check(std::string url, ENetworkResponseType responseType, long expectedStatusCode,
                               std::string expectedText, NetworkStatusCallback callback);
