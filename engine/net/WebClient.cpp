/*
 * Fetches http and https bodies through a libcurl multi handle, a step at each poll. get starts a
 * transfer and returns a WebDownload shared with the caller; poll has to be called repeatedly to
 * move data, which appendBody adds to the response. finish then sets the status and stores the
 * validators that a later conditional get sends. transfers_ owns the running transfers by easy
 * handle, while the caller's download outlives them. A request that is refused or cannot start
 * returns a download already marked Failed.
 */
#include "engine/net/WebClient.h"

#include <curl/curl.h>

#include <utility>

#include "engine/core/Log.h"

namespace engine {

// libcurl keeps raw pointers to this object and its errorText, so it lives on the heap and must
// not move while the transfer runs; moving the unique_ptr that owns it is fine. The easy handle
// has to leave the multi handle before this is destroyed.
struct WebClient::Transfer {
  std::shared_ptr<WebDownload> download;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::size_t maxBytes = 0;
  bool tooBig = false;
  char errorText[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    if (headers != nullptr) curl_slist_free_all(headers);
    if (easy != nullptr) curl_easy_cleanup(easy);
  }
};

namespace {

std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<WebClient::Transfer*>(user);
  const std::size_t bytes = size * count;
  std::string& body = transfer.download->response.body;
  // With a cap of 1000 and 900 bytes held, a chunk of 200 makes 1100 and is turned down. Returning
  // fewer bytes than were offered makes libcurl abort the transfer.
  if (body.size() + bytes > transfer.maxBytes) {
    // A body over the cap ends the transfer; nothing of it is used.
    transfer.tooBig = true;
    return 0;
  }
  body.append(data, bytes);
  return bytes;
}

// libcurl owns the header it returns, so the value is copied into a string; a missing header gives
// an empty one.
std::string lastHeader(CURL* easy, const char* name) {
  curl_header* header = nullptr;
  // -1: the last request of a redirect chain, the one whose body was kept.
  if (curl_easy_header(easy, name, 0, CURLH_HEADER, -1, &header) == CURLHE_OK && header) return header->value;
  return {};
}

void fail(WebResponse& response, std::string why) {
  response.status = WebStatus::Failed;
  response.body.clear();
  response.error = std::move(why);
}

}  // namespace

WebClient::WebClient() {
  // Reference counted by libcurl; paired with the cleanup in the destructor.
  curl_global_init(CURL_GLOBAL_DEFAULT);
  multi_ = curl_multi_init();
}

WebClient::~WebClient() {
  // Easy handles must be taken off the multi handle before it is cleaned up, and global cleanup
  // comes last.
  cancelAll();
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
  curl_global_cleanup();
}

bool WebClient::allowedAddress(const std::string& url) {
  for (const std::string_view scheme : {"http://", "https://"}) {
    if (url.size() > scheme.size() && url.compare(0, scheme.size(), scheme) == 0 && url[scheme.size()] != '/')
      return true;
  }
  return false;
}

std::shared_ptr<WebDownload> WebClient::get(const std::string& url, const WebRequestOptions& options) {
  auto download = std::make_shared<WebDownload>();
  download->url = url;
  if (!allowedAddress(url)) {
    fail(download->response, "only http and https addresses are fetched");
    Log::warning("Web: refused \"{}\": {}", url, download->response.error);
    return download;
  }
  // Owned from the start, so the early returns below free the easy handle and any header list.
  auto transfer = std::make_unique<Transfer>();
  transfer->download = download;
  transfer->maxBytes = options.maxBytes;
  transfer->easy = curl_easy_init();
  CURL* easy = transfer->easy;
  if (easy == nullptr || multi_ == nullptr) {
    fail(download->response, "the web client could not start a transfer");
    Log::error("Web: {} for \"{}\"", download->response.error, url);
    return download;
  }
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects are held to the same two schemes, so a server cannot send the transfer on to a file
  // address, for example.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, options.maxRedirects);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, options.totalTimeoutMs);
  // A declared length over the cap is refused before any byte; the write callback holds the
  // cap for bodies that do not declare one.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
  // Keeps libcurl from using signals for its timeouts, which do not mix with threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
  if (options.conditional) {
    // Sends back what the last answer for this address gave. If the server then replies 304 the
    // body is empty, so the caller needs its earlier copy.
    const WebValidators known = validators(url);
    if (!known.etag.empty())
      transfer->headers = curl_slist_append(transfer->headers, ("If-None-Match: " + known.etag).c_str());
    if (!known.lastModified.empty())
      transfer->headers =
          curl_slist_append(transfer->headers, ("If-Modified-Since: " + known.lastModified).c_str());
    if (transfer->headers != nullptr) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
  }
  if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
    fail(download->response, "the web client could not start a transfer");
    Log::error("Web: {} for \"{}\"", download->response.error, url);
    return download;
  }
  transfers_.emplace(easy, std::move(transfer));
  return download;
}

void WebClient::poll() {
  if (transfers_.empty()) return;
  auto* multi = static_cast<CURLM*>(multi_);
  int stillRunning = 0;
  // Does what can be done now and returns without waiting for the network.
  curl_multi_perform(multi, &stillRunning);
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    auto found = transfers_.find(message->easy_handle);
    if (found == transfers_.end()) continue;
    // Taken out of the map but kept alive to the end of this pass: finish still reads from the
    // easy handle, which must then be removed before the destructor frees it.
    std::unique_ptr<Transfer> transfer = std::move(found->second);
    transfers_.erase(found);
    const CURLcode result = message->data.result;  // the message is gone once removed
    finish(*transfer, result);
    curl_multi_remove_handle(multi, transfer->easy);
  }
}

void WebClient::finish(Transfer& transfer, int curlCode) {
  WebResponse& response = transfer.download->response;
  const std::string& url = transfer.download->url;
  curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &response.httpCode);
  char* effective = nullptr;
  if (curl_easy_getinfo(transfer.easy, CURLINFO_EFFECTIVE_URL, &effective) == CURLE_OK && effective)
    response.finalUrl = effective;

  const auto code = static_cast<CURLcode>(curlCode);
  // The cap is tested first because an abort from appendBody also arrives as an error code, and
  // its write error would hide the real reason.
  if (transfer.tooBig || code == CURLE_FILESIZE_EXCEEDED) {
    fail(response, fmt::format("the body is larger than {} bytes", transfer.maxBytes));
  } else if (code != CURLE_OK) {
    // libcurl does not fill the buffer for every error, so the general text for the code stands
    // in.
    fail(response, transfer.errorText[0] != '\0' ? transfer.errorText : curl_easy_strerror(code));
  } else if (response.httpCode == 304) {
    response.status = WebStatus::NotModified;
    response.body.clear();
  } else if (response.httpCode >= 200 && response.httpCode < 300) {
    response.status = WebStatus::Ok;
  } else {
    fail(response, fmt::format("the server answered {}", response.httpCode));
  }

  if (response.status == WebStatus::Failed) {
    Log::warning("Web: \"{}\" failed: {}", url, response.error);
    return;
  }
  WebValidators fresh{lastHeader(transfer.easy, "ETag"), lastHeader(transfer.easy, "Last-Modified")};
  if (response.status == WebStatus::Ok) {
    // A 200 replaces the stored validators even when it brings none; setValidators then drops the
    // old entry, which belonged to an earlier body.
    response.validators = fresh;
    setValidators(url, fresh);
  } else {
    // A 304 may leave the validators out; the ones sent are still current.
    response.validators = fresh.empty() ? validators(url) : fresh;
    setValidators(url, response.validators);
  }
}

void WebClient::cancelAll() {
  auto* multi = static_cast<CURLM*>(multi_);
  for (auto& [easy, transfer] : transfers_) {
    curl_multi_remove_handle(multi, transfer->easy);
    // Callers still holding the download see it end as Failed with no partial body.
    fail(transfer->download->response, "cancelled");
  }
  transfers_.clear();
}

std::size_t WebClient::running() const { return transfers_.size(); }

void WebClient::setValidators(const std::string& url, WebValidators known) {
  // Empty validators are erased, not stored, so the next conditional get for the address goes out
  // as a plain one.
  if (known.empty())
    validators_.erase(url);
  else
    validators_[url] = std::move(known);
}

WebValidators WebClient::validators(const std::string& url) const {
  auto found = validators_.find(url);
  return found == validators_.end() ? WebValidators{} : found->second;
}

}  // namespace engine
