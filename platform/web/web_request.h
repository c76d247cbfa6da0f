// WebRequest: HTTP(S) GET over libcurl, polled from the main thread. isDone() advances the transfer without
// blocking; a request that takes longer than its time-out ends as a connection error, so a stalled server can
// never hang its caller.
//
//   auto request = Engine::WebRequest::Get("https://example.test/probe");
//   request->SendWebRequest();
//   while (!request->isDone()) co_yield nullptr;   // in a routine: check once per frame
//   if (request->result() == Engine::WebRequestResult::Success) Use(request->responseCode(), request->text());
#pragma once

#include <memory>
#include <string>

namespace Engine {

enum class WebRequestResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

class WebRequest {
public:
  // A GET for an http or https URL (redirects followed, up to 32; only to http or https).
  static std::unique_ptr<WebRequest> Get(const std::string& url);
  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  // Starts the transfer; a second call does nothing.
  void SendWebRequest();
  // Advances the transfer (main thread) and says whether it has ended. False before SendWebRequest.
  bool isDone();
  // Drives the transfer, waiting on its sockets up to timeoutMilliseconds of real time; true when done.
  bool WaitForCompletion(int timeoutMilliseconds);
  // Ends a transfer in progress as a connection error ("Request aborted").
  void Abort();

  WebRequestResult result() const noexcept { return result_; }
  // The HTTP status of the last response, 0 when none arrived.
  long responseCode() const noexcept { return responseCode_; }
  // The response body as text (bytes as received).
  const std::string& text() const noexcept { return body_; }
  // The transport's error text, empty on success.
  const std::string& error() const noexcept { return error_; }
  const std::string& url() const noexcept { return url_; }

  // Seconds before the request ends as a connection error; 0 (the default) uses the platform time-out.
  void SetTimeout(int seconds) { timeoutMilliseconds_ = seconds > 0 ? seconds * 1000 : 0; }
  void SetTimeoutMilliseconds(int milliseconds) { timeoutMilliseconds_ = milliseconds > 0 ? milliseconds : 0; }
  int timeout() const noexcept { return timeoutMilliseconds_ / 1000; }
  // The platform time-out every request has unless it sets its own (15 s).
  static void SetDefaultTimeoutMilliseconds(int milliseconds);
  static int DefaultTimeoutMilliseconds();

  // A scripted transport for headless tests: a request to this exact URL completes without network, on the
  // first isDone() of a frame after it was sent, with the given outcome (or never, for NeverCompletes).
  static void Script(const std::string& url, WebRequestResult result, long responseCode, std::string body = {});
  static void ScriptNeverCompletes(const std::string& url);
  static void ClearScripts();

  struct Transfer;

private:
  friend class StreamingAssets;
  WebRequest(std::string url, bool allowFiles);
  void Finish(WebRequestResult result, long code, std::string error);
  static void Pump();

  std::string url_;
  bool allowFiles_ = false;
  bool sent_ = false;
  bool done_ = false;
  int timeoutMilliseconds_ = 0;
  int sentFrame_ = 0;
  WebRequestResult result_ = WebRequestResult::InProgress;
  long responseCode_ = 0;
  std::string body_;
  std::string error_;
  std::unique_ptr<Transfer> transfer_;
};

}  // namespace Engine
