#pragma once
// One download: what is asked for, the limits it runs under, and what came back.

#include <cstddef>
#include <string>

namespace engine {

// The validators a server sent with a document; sent back on the next request for the same
// address, so an unchanged document answers 304 and the local copy stays in use.
struct WebValidators {
  std::string etag;
  std::string lastModified;
  bool empty() const { return etag.empty() && lastModified.empty(); }
};

struct WebRequestOptions {
  long connectTimeoutMs = 5000;
  long totalTimeoutMs = 15000;         // the whole transfer, redirects included
  std::size_t maxBytes = 1024 * 1024;  // a longer body is refused, never cut and used
  long maxRedirects = 3;
  bool conditional = true;  // send the remembered validators of this address
};

enum class WebStatus {
  Pending,      // still running
  Ok,           // a 2xx answer with its whole body
  NotModified,  // 304: the copy the caller already holds is current
  Failed,       // refused, unreachable, timed out, too big, cut short or an error status
};

struct WebResponse {
  WebStatus status = WebStatus::Pending;
  long httpCode = 0;     // 0 when no answer came
  std::string body;      // only for Ok
  std::string error;     // why it failed, for the log
  std::string finalUrl;  // after redirects
  WebValidators validators;
  bool done() const { return status != WebStatus::Pending; }
};

}  // namespace engine
