// Web requests against a loopback server (127.0.0.1 only), the scripted transport and streaming-asset reads.
#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "platform/device/application.h"
#include "platform/engine/headless_driver.h"
#include "platform/log/debug.h"
#include "platform/web/streaming_assets.h"
#include "platform/web/web_request.h"

using namespace Engine;

namespace {

// Checks web requests from sending to result, and reads of packaged text files. The HTTP tests
// start a server on its own thread, build a URL from its port and let Fetch send the request and
// block until it ends. The scripted test uses no server: its answers are registered by URL before
// sending and arrive as the driver steps frames. The file test points the application's assets
// root at a temporary folder and puts the old root back. Scripts and assets root are process-wide,
// so each test that changes them undoes it.
class LoopbackServer {
public:
  LoopbackServer() {
    server_.Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello body", "text/plain"); });
    server_.Get("/empty", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
    server_.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/ok"); });
    // Holds its answer until the destructor sets the flag, or for 5 seconds at most. The predicate
    // covers spurious wake-ups and a flag that was set before the wait began.
    server_.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(mutex_);
      released_.wait_for(lock, std::chrono::seconds(5), [this] { return release_; });
      res.set_content("too late", "text/plain");
    });
    // Binding comes before the thread starts, so the port chosen by the system is known before
    // anyone asks for a URL.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  ~LoopbackServer() {
    {
      // The flag is set under the handler's mutex so that a handler about to wait cannot miss the
      // notification. Releasing comes before stop and join, because the join would otherwise last
      // until a stalled handler ran out its 5 seconds.
      std::lock_guard lock(mutex_);
      release_ = true;
    }
    released_.notify_all();
    server_.stop();
    thread_.join();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable released_;
  // Guarded by mutex_; goes from false to true once, in the destructor.
  bool release_ = false;
};

// A port nothing listens on: picked by the system for a socket that is closed again.
int ClosedPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port, which getsockname then writes back into the same
  // structure.
  address.sin_port = 0;
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return ntohs(address.sin_port);
}

// Sends a GET and blocks until it ends, for at most 10 seconds. A timeout of 0 leaves the
// request's own default in place. The wait is checked with EXPECT because ASSERT cannot be used in
// a function that returns a value.
std::unique_ptr<WebRequest> Fetch(const std::string& url, int timeoutMilliseconds = 0) {
  auto request = WebRequest::Get(url);
  if (timeoutMilliseconds > 0) request->SetTimeoutMilliseconds(timeoutMilliseconds);
  request->SendWebRequest();
  EXPECT_TRUE(request->WaitForCompletion(10000)) << url;
  return request;
}

}  // namespace

TEST(WebRequestTest, GetAgainstLoopbackServer) {
  LoopbackServer server;
  struct Case {
    const char* path;
    WebRequestResult result;
    long code;
    const char* body;
  };
  // No handler exists for /missing, so the server answers 404. The 200 for /moved shows that the
  // redirect was followed. A null body means the text is not compared, while "" demands an empty
  // one.
  const Case cases[] = {
      {"/ok", WebRequestResult::Success, 200, "hello body"},
      {"/empty", WebRequestResult::Success, 204, ""},
      {"/missing", WebRequestResult::ProtocolError, 404, nullptr},
      {"/moved", WebRequestResult::Success, 200, "hello body"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    auto request = Fetch(server.Url(c.path));
    EXPECT_EQ(request->result(), c.result);
    EXPECT_EQ(request->responseCode(), c.code);
    if (c.body != nullptr) {
      EXPECT_EQ(request->text(), c.body);
    }
  }
}

TEST(WebRequestTest, RefusedPortIsAConnectionErrorWithoutResponseCode) {
  auto request = Fetch("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/ok");
  EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
  // No response ever arrived, so the code stays 0, unlike the 404 case, which is a ProtocolError
  // with its code.
  EXPECT_EQ(request->responseCode(), 0);
  EXPECT_FALSE(request->error().empty());
}

TEST(WebRequestTest, StalledServerEndsAsConnectionErrorAtTheTimeOut) {
  LoopbackServer server;
  auto started = std::chrono::steady_clock::now();
  auto request = Fetch(server.Url("/stall"), 300);
  // Measured before the server is destroyed, so its shutdown does not count. The 4-second bound
  // lies between the 300 ms timeout and the 5 seconds the handler would hold its answer.
  auto took = std::chrono::steady_clock::now() - started;
  EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
  EXPECT_EQ(request->responseCode(), 0);
  EXPECT_LT(took, std::chrono::seconds(4)) << "the request must not wait for the stalled answer";
}

TEST(WebRequestTest, OnlyHttpAndHttpsUrlsAreFetched) {
  // An unsupported scheme ends as a ConnectionError, and the empty text shows that no file content
  // came through.
  auto request = Fetch("file:///etc/hostname");
  EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
  EXPECT_TRUE(request->text().empty());
}

TEST(WebRequestTest, ScriptedTransportAnswersInTheNextFrameOrNever) {
  HeadlessDriver driver;
  WebRequest::Script("https://probe.test/status", WebRequestResult::Success, 204);
  WebRequest::ScriptNeverCompletes("https://probe.test/hang");
  auto answered = WebRequest::Get("https://probe.test/status");
  auto hanging = WebRequest::Get("https://probe.test/hang");
  answered->SendWebRequest();
  hanging->SendWebRequest();
  // Even a scripted answer is not there straight after sending; it takes a frame step to deliver
  // it.
  EXPECT_FALSE(answered->isDone());
  driver.Step();
  EXPECT_TRUE(answered->isDone());
  EXPECT_EQ(answered->responseCode(), 204);
  // Six frames have now passed and the hanging request is still open.
  driver.Step(5);
  EXPECT_FALSE(hanging->isDone());
  // Scripts are set through static calls and would otherwise still answer in later tests.
  WebRequest::ClearScripts();
}

TEST(StreamingAssetsTest, ReadsPackagedFilesInsideTheFolderOnly) {
  Debug::SetQuiet(true);
  // The process id keeps test processes running at the same time out of each other's folders.
  auto root = std::filesystem::temp_directory_path() / ("zelvane-web-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "StreamingAssets");
  { std::ofstream(root / "StreamingAssets" / "hint 1.txt") << "1 2 3 4\r\n5 6 7 8"; }
  { std::ofstream(root / "secret.txt") << "outside"; }
  auto previous = Application::assetsRoot();
  Application::SetAssetsRoot(root);
  // The text comes back unchanged, with its \r\n line ending, and a space in the file name is
  // accepted.
  EXPECT_EQ(StreamingAssets::ReadAllText("hint 1.txt"), std::optional<std::string>("1 2 3 4\r\n5 6 7 8"));
  EXPECT_EQ(StreamingAssets::ReadAllText("hint 2.txt"), std::nullopt);
  // This file does exist one level up, so the empty result comes from leaving the folder, not from
  // a missing file as in the line before.
  EXPECT_EQ(StreamingAssets::ReadAllText("../secret.txt"), std::nullopt);
  // The old root is put back before the folder is deleted, so the application never points at a
  // removed path.
  Application::SetAssetsRoot(previous);
  std::filesystem::remove_all(root);
}
