#pragma once
// The developers' settings server: serves the files of one folder over http, with an ETag and a
// Last-Modified on every document and a 304 for a request that already holds the current one,
// as any static web host or content network does. A fault mode makes every answer go wrong in
// one chosen way, so the game's handling of a bad server can be seen working.

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace httplib {
class Server;
}

namespace settings_server {

enum class Fault {
  None,          // the folder's files as they are
  NotFound,      // 404 for everything
  ServerError,   // 500 for everything
  Slow,          // the document, one byte a second
  Hung,          // accepts the request and never answers
  RedirectLoop,  // every address redirects to itself
  RandomBytes,   // 64 KiB of random bytes with 200
  Huge,          // a declared 100 MB body
  HugeStream,    // a 100 MB body without a declared length
  Truncated,     // declares the document's length, sends half of it, closes
};

// "none", "404", "500", "slow", "hung", "redirect-loop", "random", "huge", "huge-stream",
// "truncated"; nothing for an unknown name.
std::optional<Fault> faultFromName(std::string_view name);

class SettingsServer {
 public:
  explicit SettingsServer(std::filesystem::path folder, Fault fault = Fault::None);
  ~SettingsServer();
  SettingsServer(const SettingsServer&) = delete;
  SettingsServer& operator=(const SettingsServer&) = delete;

  // Listens on `host`; port 0 takes a free one. Returns the port, or 0 when it could not bind.
  int start(const std::string& host = "127.0.0.1", int port = 0);
  void stop();

  int port() const { return port_; }
  std::string address() const;  // "http://127.0.0.1:PORT"
  void setFault(Fault fault) { fault_ = fault; }
  int requests() const { return requests_; }  // answered or begun, since start

 private:
  void route();
  // Sleeps for up to `seconds`, less when the server stops. False once stopping.
  bool pause(double seconds);

  std::filesystem::path folder_;
  std::atomic<Fault> fault_;
  std::atomic<int> requests_{0};
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::atomic<bool> stopping_{false};
  std::string host_;
  int port_ = 0;
};

}  // namespace settings_server
