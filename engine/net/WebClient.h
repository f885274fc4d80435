#pragma once
// The web client: downloads over http and https on libcurl's multi interface. It has no thread
// of its own: `poll` moves every transfer on without blocking and is called once per frame on
// the main loop (as an engine system, before the frame's updates), so a waiting sequence sees a
// finished download in the same frame.
//
//   auto download = web.get("https://example.org/settings.xml");
//   co_await engine::waitForDownload(download);
//   if (download->response.status == engine::WebStatus::Ok) use(download->response.body);
//
// Every request has a connect timeout, a total timeout and a size cap, follows at most three
// redirects, speaks only http and https (redirects too) and verifies certificates. The client
// remembers each address's ETag / Last-Modified and sends them back, so a 304 keeps the
// caller's copy.

#include <map>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Sequence.h"
#include "engine/net/WebRequest.h"

namespace engine {

// A download in flight or finished; shared between the client and whoever waits for it.
struct WebDownload {
  std::string url;
  WebResponse response;
  bool done() const { return response.done(); }
};

class WebClient : public System {
 public:
  WebClient();
  ~WebClient() override;
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;

  // Starts a GET. An address that is not http or https fails at once (logged).
  std::shared_ptr<WebDownload> get(const std::string& url, const WebRequestOptions& options = {});

  // Moves every transfer on and completes the finished ones. Never blocks.
  void poll();
  void afterFixedSteps(float /*alpha*/) override { poll(); }

  // Ends every running transfer as failed ("cancelled").
  void cancelAll();
  std::size_t running() const;

  // Validators remembered per address: filled by every answer that carries them, and seeded by
  // a caller that keeps its copy across runs.
  void setValidators(const std::string& url, WebValidators validators);
  WebValidators validators(const std::string& url) const;

  // True for an address the client will fetch: http:// or https:// with a host.
  static bool allowedAddress(const std::string& url);

  struct Transfer;  // one running transfer; public only so libcurl's callbacks reach it

 private:
  void finish(Transfer& transfer, int curlCode);

  void* multi_ = nullptr;                                 // CURLM*, kept out of the header
  std::map<void*, std::unique_ptr<Transfer>> transfers_;  // by CURL* handle
  std::map<std::string, WebValidators> validators_;
};

// Resumes a waiting sequence at the first frame the download has finished.
inline detail::WaitAwaiter waitForDownload(std::shared_ptr<WebDownload> download) {
  return waitUntil([download = std::move(download)] { return download->done(); });
}

}  // namespace engine
