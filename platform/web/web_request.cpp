// WebRequest over one libcurl multi handle driven from the main thread, plus the scripted transport.
#include "platform/web/web_request.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>
#include <vector>

#include <curl/curl.h>

#include "platform/engine/time.h"
#include "platform/system/exceptions.h"

namespace Engine {

namespace {

// Runs GET requests without blocking, on a single curl multi handle shared by all of them.
// SendWebRequest either copies a scripted answer or configures an easy handle and adds it to the
// multi handle. After that, isDone drives the work: Pump advances the transfers and passes each
// completed one to Finish, which releases the handle and records the outcome. WaitForCompletion
// repeats isDone with short socket waits, and Abort ends a request early through the same Finish.
int gDefaultTimeoutMilliseconds = 15000;

struct ScriptedAnswer {
  WebRequestResult result = WebRequestResult::Success;
  long code = 0;
  std::string body;
  bool never = false;
};

std::map<std::string, ScriptedAnswer>& Scripts() {
  static std::map<std::string, ScriptedAnswer> scripts;
  return scripts;
}

// The multi handle every transfer joins; performs transfers and reports the finished ones.
struct Multi {
  Multi() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    handle = curl_multi_init();
  }
  ~Multi() {
    // The multi handle has to go before curl's global state, the reverse of the constructor's
    // order.
    curl_multi_cleanup(handle);
    curl_global_cleanup();
  }
  CURLM* handle = nullptr;
};

Multi& TheMulti() {
  static Multi multi;
  return multi;
}

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* target) {
  static_cast<std::string*>(target)->append(data, size * count);
  // Returning any other count makes curl stop the transfer with CURLE_WRITE_ERROR.
  return size * count;
}

// Picks out failures in receiving, decoding or storing data; Pump reports these with the HTTP
// status, and other curl errors with status 0.
bool IsDataError(CURLcode code) {
  return code == CURLE_WRITE_ERROR || code == CURLE_BAD_CONTENT_ENCODING || code == CURLE_RECV_ERROR ||
         code == CURLE_PARTIAL_FILE;
}

}  // namespace

// State kept while a transfer runs. curl writes into errorText, so the buffer must outlive the
// easy handle. The answer is a copy, so changing or clearing the scripts does not affect a request
// already sent.
struct WebRequest::Transfer {
  CURL* easy = nullptr;
  char errorText[CURL_ERROR_SIZE] = {};
  bool scripted = false;
  ScriptedAnswer answer;
};

std::unique_ptr<WebRequest> WebRequest::Get(const std::string& url) {
  return std::unique_ptr<WebRequest>(new WebRequest(url, false));
}

WebRequest::WebRequest(std::string url, bool allowFiles) : url_(std::move(url)), allowFiles_(allowFiles) {}

WebRequest::~WebRequest() { Abort(); }

void WebRequest::SetDefaultTimeoutMilliseconds(int milliseconds) {
  // Zero or a negative value restores 15000 ms.
  gDefaultTimeoutMilliseconds = milliseconds > 0 ? milliseconds : 15000;
}
int WebRequest::DefaultTimeoutMilliseconds() { return gDefaultTimeoutMilliseconds; }

void WebRequest::Script(const std::string& url, WebRequestResult result, long responseCode, std::string body) {
  Scripts()[url] = ScriptedAnswer{result, responseCode, std::move(body), false};
}
void WebRequest::ScriptNeverCompletes(const std::string& url) { Scripts()[url] = ScriptedAnswer{{}, 0, {}, true}; }
void WebRequest::ClearScripts() { Scripts().clear(); }

void WebRequest::SendWebRequest() {
  if (sent_) return;
  sent_ = true;
  sentFrame_ = Time::frameCount();
  transfer_ = std::make_unique<Transfer>();
  if (auto it = Scripts().find(url_); it != Scripts().end()) {
    transfer_->scripted = true;
    transfer_->answer = it->second;
    return;
  }
  CURL* easy = curl_easy_init();
  if (easy == nullptr) {
    Finish(WebRequestResult::ConnectionError, 0, "Cannot create the request");
    return;
  }
  transfer_->easy = easy;
  const char* protocols = allowFiles_ ? "file" : "http,https";
  // The default is read at send time, so changing it later leaves running requests alone.
  int timeout = timeoutMilliseconds_ > 0 ? timeoutMilliseconds_ : gDefaultTimeoutMilliseconds;
  curl_easy_setopt(easy, CURLOPT_URL, url_.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, protocols);
  // Even a file request may not be redirected to another file.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 32L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout));
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
  // curl keeps pointers to body_ and, through CURLOPT_PRIVATE, to this object. The request must
  // therefore stay at one address until Finish removes the handle.
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body_);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer_->errorText);
  curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
  if (curl_multi_add_handle(TheMulti().handle, easy) != CURLM_OK) {
    Finish(WebRequestResult::ConnectionError, 0, "Cannot start the request");
  }
}

void WebRequest::Finish(WebRequestResult result, long code, std::string error) {
  if (transfer_ && transfer_->easy) {
    // curl requires an easy handle to leave its multi handle before it is cleaned up.
    curl_multi_remove_handle(TheMulti().handle, transfer_->easy);
    curl_easy_cleanup(transfer_->easy);
    transfer_->easy = nullptr;
  }
  result_ = result;
  responseCode_ = code;
  error_ = std::move(error);
  done_ = true;
}

// Performs every transfer and finishes those curl reports done.
void WebRequest::Pump() {
  CURLM* multi = TheMulti().handle;
  int running = 0;
  // This advances every request, so polling one may finish others.
  curl_multi_perform(multi, &running);
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    // Everything needed is copied out of the message first, because removing the handle in Finish
    // invalidates it.
    CURL* easy = message->easy_handle;
    CURLcode code = message->data.result;
    char* privateData = nullptr;
    curl_easy_getinfo(easy, CURLINFO_PRIVATE, &privateData);
    auto* request = reinterpret_cast<WebRequest*>(privateData);
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    if (request == nullptr) continue;
    if (code == CURLE_OK) {
      // A 404 ends as ProtocolError with code 404 and error "HTTP/1.1 404", and the body received
      // stays readable. A file transfer has no HTTP status, so its 0 counts as success.
      request->Finish(status >= 400 ? WebRequestResult::ProtocolError : WebRequestResult::Success, status,
                      status >= 400 ? "HTTP/1.1 " + std::to_string(status) : std::string());
    } else {
      // curl's detailed text is preferred; the generic message is used when the buffer was left
      // empty.
      std::string text = request->transfer_->errorText[0] != '\0' ? request->transfer_->errorText : curl_easy_strerror(code);
      request->Finish(IsDataError(code) ? WebRequestResult::DataProcessingError : WebRequestResult::ConnectionError,
                      IsDataError(code) ? status : 0, text);
    }
  }
}

bool WebRequest::isDone() {
  if (!sent_) return false;
  if (done_) return true;
  if (transfer_->scripted) {
    const ScriptedAnswer& answer = transfer_->answer;
    // A request sent in frame 10 is still pending in frame 10 and completes on the first check in
    // frame 11 or later.
    if (!answer.never && Time::frameCount() > sentFrame_) {
      body_ = answer.body;
      Finish(answer.result, answer.code,
             answer.result == WebRequestResult::Success ? std::string() : std::string("Scripted failure"));
    }
    return done_;
  }
  Pump();
  return done_;
}

bool WebRequest::WaitForCompletion(int timeoutMilliseconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(0, timeoutMilliseconds));
  while (!isDone()) {
    // Looping here cannot finish a scripted request, since its answer depends on the frame count
    // moving on, so the current state is returned at once.
    if (!sent_ || (transfer_ && transfer_->scripted)) return done_;
    auto now = std::chrono::steady_clock::now();
    if (now >= deadline) return false;
    int wait = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count());
    // Socket activity ends the wait early. Otherwise it lasts 50 ms at most: with 120 ms left it
    // waits 50, then checks again.
    curl_multi_poll(TheMulti().handle, nullptr, 0, std::min(wait, 50), nullptr);
  }
  return true;
}

// Does nothing before sending or after completion, so a finished result is kept. The destructor
// calls it so that curl is not left with pointers into a destroyed request.
void WebRequest::Abort() {
  if (sent_ && !done_) Finish(WebRequestResult::ConnectionError, 0, "Request aborted");
}

}  // namespace Engine
