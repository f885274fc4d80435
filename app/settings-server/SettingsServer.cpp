/*
 * Serves a folder's files over http from a background thread, spoiling the answers in the way the
 * current fault asks. start() binds the port, then runs the httplib loop on thread_; the handler
 * set up by route() counts the request, deals with faults that need no document, and otherwise
 * reads the file anew. Handlers and stop() share stopping_, mutex_ and wake_: stop() raises the
 * flag and wakes the sleepers before joining, so that slow or hung answers end.
 */
#include "app/settings-server/SettingsServer.h"

#include <httplib.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/core/Log.h"

namespace settings_server {

namespace {

constexpr std::size_t kHugeBytes = 100u * 1024u * 1024u;

struct Document {
  std::string body;
  std::string etag;
  std::string lastModified;
  std::string type;
};

std::string httpDate(std::filesystem::file_time_type when) {
  const auto system = std::chrono::file_clock::to_sys(when);
  const std::time_t seconds = std::chrono::system_clock::to_time_t(system);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[64];
  std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &utc);
  return text;
}

std::string contentType(const std::filesystem::path& path) {
  const std::string ext = path.extension().string();
  if (ext == ".xml") return "application/xml";
  if (ext == ".png") return "image/png";
  if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
  if (ext == ".json") return "application/json";
  return "application/octet-stream";
}

// The file under `folder` that `relative` names, never one outside it.
std::optional<Document> readDocument(const std::filesystem::path& folder, const std::string& relative) {
  // A name that begins with a slash would replace the folder in the join below. The test for two
  // dots covers the whole text, so "a..b.xml" is refused as well.
  if (relative.empty() || relative.find("..") != std::string::npos || relative.front() == '/')
    return std::nullopt;
  const std::filesystem::path path = folder / relative;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  Document doc;
  doc.body = text.str();
  std::ostringstream tag;
  // The tag depends on the content alone, so touching a file keeps it. std::hex stays in force for
  // the length too: a 255-byte body ends its tag with "-ff".
  tag << '"' << std::hex << std::hash<std::string>{}(doc.body) << '-' << doc.body.size() << '"';
  doc.etag = tag.str();
  doc.lastModified = httpDate(std::filesystem::last_write_time(path, ec));
  doc.type = contentType(path);
  return doc;
}

}  // namespace

std::optional<Fault> faultFromName(std::string_view name) {
  static constexpr std::pair<std::string_view, Fault> kNames[] = {
      {"none", Fault::None},           {"404", Fault::NotFound}, {"500", Fault::ServerError},
      {"slow", Fault::Slow},           {"hung", Fault::Hung},    {"redirect-loop", Fault::RedirectLoop},
      {"random", Fault::RandomBytes},  {"huge", Fault::Huge},    {"huge-stream", Fault::HugeStream},
      {"truncated", Fault::Truncated},
  };
  for (const auto& [text, fault] : kNames)
    if (text == name) return fault;
  return std::nullopt;
}

SettingsServer::SettingsServer(std::filesystem::path folder, Fault fault)
    : folder_(std::move(folder)), fault_(fault), server_(std::make_unique<httplib::Server>()) {
  route();
}

SettingsServer::~SettingsServer() { stop(); }

std::string SettingsServer::address() const { return "http://" + host_ + ":" + std::to_string(port_); }

bool SettingsServer::pause(double seconds) {
  std::unique_lock lock(mutex_);
  // Waits on the flag rather than sleeping outright so that stop() can cut the pause short; the
  // predicate also covers spurious wake-ups and a flag raised beforehand.
  wake_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return stopping_.load(); });
  return !stopping_;
}

void SettingsServer::route() {
  server_->Get(R"(/(.*))", [this](const httplib::Request& request, httplib::Response& response) {
    ++requests_;
    const Fault fault = fault_;
    switch (fault) {
      case Fault::NotFound: response.status = 404; return;
      case Fault::ServerError: response.status = 500; return;
      case Fault::Hung:
        // Holds the request until stop(); the handler must then return, or stop() would wait on
        // the join for ever.
        while (pause(1.0)) {
        }
        response.status = 503;
        return;
      case Fault::RedirectLoop: response.set_redirect(request.path, 302); return;
      case Fault::RandomBytes: {
        std::mt19937 random(7);
        std::string bytes(64 * 1024, '\0');
        for (char& c : bytes) c = static_cast<char>(random() & 0xff);
        response.set_content(bytes, "application/xml");
        return;
      }
      case Fault::Huge:
      case Fault::HugeStream: {
        auto provide = [this](std::size_t offset, httplib::DataSink& sink) {
          static const std::string block(64 * 1024, '<');
          if (stopping_) return false;
          // The chunked form has no length to end it, so done() marks the end at 104857600 bytes,
          // after 1600 blocks of 65536.
          if (offset >= kHugeBytes) {
            sink.done();
            return true;
          }
          return sink.write(block.data(), std::min(block.size(), kHugeBytes - offset));
        };
        if (fault == Fault::Huge)
          response.set_content_provider(kHugeBytes, "application/xml",
                                        [provide](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                          return provide(offset, sink);
                                        });
        else
          response.set_chunked_content_provider("application/xml", provide);
        return;
      }
      // None, Slow and Truncated go on, since they need the document.
      default: break;
    }

    const std::optional<Document> doc = readDocument(folder_, request.matches[1].str());
    if (!doc) {
      response.status = 404;
      return;
    }
    response.set_header("ETag", doc->etag);
    response.set_header("Last-Modified", doc->lastModified);
    // Players revalidate every time and get a 304 while the document is unchanged.
    response.set_header("Cache-Control", "no-cache");
    // If-None-Match decides alone when present; the date counts only without it. Both are compared
    // as exact text. Slow and Truncated skip this, since a 304 has no body to spoil.
    if (fault == Fault::None &&
        ((request.has_header("If-None-Match") && request.get_header_value("If-None-Match") == doc->etag) ||
         (!request.has_header("If-None-Match") && request.has_header("If-Modified-Since") &&
          request.get_header_value("If-Modified-Since") == doc->lastModified))) {
      response.status = 304;
      return;
    }
    if (fault == Fault::Slow) {
      // The provider runs after this handler has returned and doc is gone, so it shares ownership
      // of its own copy of the body.
      auto body = std::make_shared<std::string>(doc->body);
      response.set_chunked_content_provider(doc->type,
                                            [this, body](std::size_t offset, httplib::DataSink& sink) {
                                              if (offset >= body->size()) {
                                                sink.done();
                                                return true;
                                              }
                                              // One byte and then a second's wait: a 90-byte
                                              // document takes about 90 seconds. A false from
                                              // pause() drops the answer when the server stops.
                                              if (!sink.write(body->data() + offset, 1)) return false;
                                              return pause(1.0);
                                            });
      return;
    }
    if (fault == Fault::Truncated) {
      auto body = std::make_shared<std::string>(doc->body);
      response.set_content_provider(body->size(), doc->type,
                                    [body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                      // The full length is declared, but a 10-byte document yields
                                      // one write of 5; the next call comes with offset 5 and
                                      // fails.
                                      if (offset >= body->size() / 2)
                                        return false;  // closes the connection mid-body
                                      return sink.write(body->data(), body->size() / 2);
                                    });
      return;
    }
    response.set_content(doc->body, doc->type.c_str());
  });
}

int SettingsServer::start(const std::string& host, int port) {
  stop();
  {
    std::lock_guard lock(mutex_);
    // stop() leaves the flag set, even when nothing was running, and with it pause() and the
    // providers would give up at once.
    stopping_ = false;
  }
  // Only a stop() that joined a running thread clears server_; on a first start, or after a failed
  // bind, the existing one and its route are reused.
  if (!server_) {
    server_ = std::make_unique<httplib::Server>();
    route();
  }
  host_ = host;
  if (port == 0) {
    port_ = server_->bind_to_any_port(host);
  } else {
    port_ = server_->bind_to_port(host, port) ? port : 0;
  }
  if (port_ <= 0) {
    engine::Log::error("Settings server: cannot listen on {}:{}", host, port);
    port_ = 0;
    return 0;
  }
  requests_ = 0;
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // 0.11 has no wait-until-ready: wait for the loop to run before handing out the address.
  for (int i = 0; i < 500 && !server_->is_running(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  return port_;
}

void SettingsServer::stop() {
  {
    // Setting the flag under the mutex keeps it from slipping in between a waiter's check and its
    // sleep, where the notify would be missed.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) {
    server_->stop();
    thread_.join();
    // A stopped httplib server cannot listen again; the next start builds a fresh one.
    server_.reset();
  }
}

}  // namespace settings_server
