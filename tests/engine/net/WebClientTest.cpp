/*
 * Runs the web client against real servers on the loopback address and checks how each download
 * ends. A test calls get, which returns a shared download object, then polls the client until that
 * object is done; the last test leaves the polling to engine frames. The fixture serves a
 * temporary folder from a server that can be told to misbehave, while the redirect and certificate
 * tests bring servers of their own. Failed downloads must leave no body behind, and the client
 * remembers validators for each address between requests.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "app/settings-server/SettingsServer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/WebClient.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::WebStatus;
using settings_server::Fault;

const std::string kDocument = "<AdSettings><Setting name=\"a\"/></AdSettings>";

// Polls like the frame loop does until the download ends; a bound on real time keeps a broken
// client from hanging the suite.
engine::WebResponse pump(engine::WebClient& web, const std::shared_ptr<engine::WebDownload>& download) {
  // The steady clock keeps the limit right even if the system time is changed. When it runs out,
  // the response is returned as it stands and the caller's checks decide.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!download->done() && std::chrono::steady_clock::now() < giveUp) {
    web.poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return download->response;
}

void writeFile(const std::filesystem::path& path, const std::string& text) {
  // The temporary stream closes at the end of the statement, so the file is complete before a
  // request can read it. Binary mode keeps line ends as given.
  std::ofstream(path, std::ios::binary) << text;
}

struct WebClientFixture : ::testing::Test {
  // Declared first and so destroyed last, because the server works from this folder.
  testing_support::TempFolder folder;
  engine::LogCapture log;
  settings_server::SettingsServer server{folder.path()};
  engine::WebClient web;  // after the server: its kept-alive connections close first
  void SetUp() override {
    writeFile(folder / "settings.xml", kDocument);
    // A start that returns 0 has failed, and the assertion keeps the test body from running
    // without a server.
    ASSERT_NE(server.start(), 0);
  }
  std::string url(const std::string& name = "settings.xml") const { return server.address() + "/" + name; }
};

struct FaultCase {
  const char* name;
  Fault fault;
  WebStatus status;
  // 0 means that the code is not compared, for cases where the outcome does not hang on an HTTP
  // status.
  long httpCode;
  const char* errorPart;  // in the failure's reason
  int timeoutMs = 1500;   // ends the slow and hung answers; a busy machine still reaches a cap first
};

// Takes the parameter through WithParamInterface because the fixture is already a Test;
// TestWithParam would add a second Test base.
class WebClientFaults : public WebClientFixture, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(WebClientFaults, EndsWithTheRightOutcomeAndNoPartialBody) {
  const FaultCase& c = GetParam();
  server.setFault(c.fault);
  engine::WebRequestOptions options;
  options.totalTimeoutMs = c.timeoutMs;
  const engine::WebResponse response = pump(web, web.get(url(), options));
  EXPECT_EQ(response.status, c.status) << response.error;
  if (c.httpCode != 0) {
    EXPECT_EQ(response.httpCode, c.httpCode);
  }
  if (c.status == WebStatus::Failed) {
    EXPECT_TRUE(response.body.empty()) << "a failed download hands over nothing";
    EXPECT_NE(response.error.find(c.errorPart), std::string::npos) << response.error;
    EXPECT_TRUE(log.contains("failed")) << "every failure is logged";
  }
  // A finished download no longer counts as running, whether it succeeded or failed.
  EXPECT_EQ(web.running(), 0u);
}

// RandomBytes ends Ok because the client delivers bytes without judging their content. The two
// Huge cases get 20 s instead of 1.5 s so that the size cap ends them before the timeout can.
INSTANTIATE_TEST_SUITE_P(
    Server, WebClientFaults,
    ::testing::Values(FaultCase{"Healthy", Fault::None, WebStatus::Ok, 200, ""},
                      FaultCase{"NotFound", Fault::NotFound, WebStatus::Failed, 404, "404"},
                      FaultCase{"ServerError", Fault::ServerError, WebStatus::Failed, 500, "500"},
                      FaultCase{"Slow", Fault::Slow, WebStatus::Failed, 0, "timed out"},
                      FaultCase{"Hung", Fault::Hung, WebStatus::Failed, 0, "timed out"},
                      FaultCase{"RedirectLoop", Fault::RedirectLoop, WebStatus::Failed, 0, "redirect"},
                      FaultCase{"RandomBytes", Fault::RandomBytes, WebStatus::Ok, 200, ""},
                      FaultCase{"Huge", Fault::Huge, WebStatus::Failed, 0, "larger than", 20000},
                      FaultCase{"HugeStream", Fault::HugeStream, WebStatus::Failed, 0, "larger than", 20000},
                      FaultCase{"Truncated", Fault::Truncated, WebStatus::Failed, 0, ""}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(WebClientFixture, HealthyDownloadCarriesTheBodyAndValidators) {
  const engine::WebResponse response = pump(web, web.get(url()));
  ASSERT_EQ(response.status, WebStatus::Ok) << response.error;
  EXPECT_EQ(response.body, kDocument);
  EXPECT_FALSE(response.validators.etag.empty());
  EXPECT_FALSE(response.validators.lastModified.empty());
  // The client keeps the validators under the address, which is what makes the next request for it
  // conditional.
  EXPECT_EQ(web.validators(url()).etag, response.validators.etag);
}

TEST_F(WebClientFixture, UnchangedDocumentAnswersNotModifiedUntilItChanges) {
  ASSERT_EQ(pump(web, web.get(url())).status, WebStatus::Ok);
  // The second request carries the remembered validators, so the answer has no body; a caller has
  // to keep the document it got earlier.
  const engine::WebResponse again = pump(web, web.get(url()));
  EXPECT_EQ(again.status, WebStatus::NotModified);
  EXPECT_TRUE(again.body.empty());

  engine::WebRequestOptions unconditional;
  // Asks for the whole document even though the client holds validators for this address.
  unconditional.conditional = false;
  EXPECT_EQ(pump(web, web.get(url(), unconditional)).status, WebStatus::Ok);

  writeFile(folder / "settings.xml", "<AdSettings/>");
  const engine::WebResponse changed = pump(web, web.get(url()));
  ASSERT_EQ(changed.status, WebStatus::Ok);
  EXPECT_EQ(changed.body, "<AdSettings/>");
}

TEST_F(WebClientFixture, ValidatorsKeptFromAnEarlierRunAreSent) {
  const engine::WebValidators first = pump(web, web.get(url())).validators;
  // Tries each validator alone, so neither can hide that the other is not sent.
  for (const engine::WebValidators& kept :
       {engine::WebValidators{first.etag, ""}, engine::WebValidators{"", first.lastModified}}) {
    // A new client remembers nothing, so NotModified can come only from the validators set here.
    engine::WebClient nextRun;
    nextRun.setValidators(url(), kept);
    EXPECT_EQ(pump(nextRun, nextRun.get(url())).status, WebStatus::NotModified)
        << "etag \"" << kept.etag << "\" last-modified \"" << kept.lastModified << "\"";
  }
}

TEST_F(WebClientFixture, AbsentServerFailsWithoutAnswer) {
  // Read while the server still runs; after stop nothing answers at that address, hence no HTTP
  // code.
  const std::string address = url();
  server.stop();
  const engine::WebResponse response = pump(web, web.get(address));
  EXPECT_EQ(response.status, WebStatus::Failed);
  EXPECT_EQ(response.httpCode, 0);
}

TEST(WebClient, RefusesEveryAddressButHttpAndHttps) {
  engine::WebClient web;
  engine::LogCapture log;
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "", "http://",
                          "https:///x", "javascript:alert(1)", "HTTP//x"}) {
    // The refusal happens inside get: the response is already Failed without a single poll, and
    // nothing was started. Addresses with no host or a malformed scheme are refused the same way.
    auto download = web.get(url);
    EXPECT_EQ(download->response.status, WebStatus::Failed) << url;
    EXPECT_EQ(web.running(), 0u) << url;
  }
  EXPECT_TRUE(log.contains("only http and https"));
  EXPECT_TRUE(engine::WebClient::allowedAddress("https://example.org/a.xml"));
}

// A server of redirect chains: /hop/N redirects to /hop/N-1, /hop/0 answers; /to-file sends the
// client to a local file.
struct RedirectServer {
  httplib::Server server;
  std::thread thread;
  int port = 0;
  RedirectServer() {
    // Each answer counts down by one, so /hop/N costs exactly N redirects before the text arrives.
    server.Get(R"(/hop/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
      const int left = std::stoi(request.matches[1].str());
      if (left == 0)
        response.set_content("end", "text/plain");
      else
        response.set_redirect("/hop/" + std::to_string(left - 1), 302);
    });
    server.Get("/to-file", [](const httplib::Request&, httplib::Response& response) {
      response.set_redirect("file:///etc/passwd", 302);
    });
    // Binding before the thread starts makes the port known at once; the system picks a free one.
    port = server.bind_to_any_port("127.0.0.1");
    // The thread uses this object's server, so the object has to stay where it was built until the
    // destructor has joined.
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~RedirectServer() {
    // stop makes the listening call return; without it join would wait forever, and destroying an
    // unjoined thread ends the process.
    server.stop();
    thread.join();
  }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
};

TEST(WebClient, FollowsThreeRedirectsAndNoMoreNorToOtherSchemes) {
  RedirectServer redirects;
  engine::WebClient web;
  // Goes 3, 2, 1, 0 and so uses up the three redirects allowed; /hop/4 needs a fourth and fails.
  const engine::WebResponse three = pump(web, web.get(redirects.url("/hop/3")));
  EXPECT_EQ(three.status, WebStatus::Ok) << three.error;
  EXPECT_EQ(three.body, "end");
  EXPECT_EQ(three.finalUrl, redirects.url("/hop/0"));
  EXPECT_EQ(pump(web, web.get(redirects.url("/hop/4"))).status, WebStatus::Failed);
  // The first address is plain http, so this shows that the scheme rule also covers the target of
  // a redirect.
  const engine::WebResponse toFile = pump(web, web.get(redirects.url("/to-file")));
  EXPECT_EQ(toFile.status, WebStatus::Failed);
  EXPECT_TRUE(toFile.body.empty());
}

TEST_F(WebClientFixture, DownloadsRunSideBySideAndCancelAsFailed) {
  server.setFault(Fault::Hung);
  auto hung = web.get(url());
  auto other = web.get(url("missing.xml"));
  // Both downloads count as running as soon as get returns, before any poll.
  EXPECT_EQ(web.running(), 2u);
  web.poll();
  // Ends the downloads on the spot: the status and reason are read below with no further poll.
  web.cancelAll();
  EXPECT_EQ(hung->response.status, WebStatus::Failed);
  EXPECT_EQ(hung->response.error, "cancelled");
  EXPECT_EQ(web.running(), 0u);
}

// An https server on a certificate no authority signed: made with the openssl tool for the test.
TEST(WebClient, RefusesAnHttpsServerWhoseCertificateIsNotTrusted) {
  testing_support::TempFolder folder;
  const std::string key = folder.file("key.pem");
  const std::string cert = folder.file("cert.pem");
  const std::string command =
      "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout " + key + " -out " +
      cert + " >/dev/null 2>&1";
  // The test needs the command-line tool, so a machine without it skips instead of failing.
  if (std::system(command.c_str()) != 0) GTEST_SKIP() << "no openssl tool to make a certificate";
  httplib::SSLServer server(cert.c_str(), key.c_str());
  ASSERT_TRUE(server.is_valid());
  server.Get("/doc", [](const httplib::Request&, httplib::Response& response) {
    response.set_content("secret", "text/plain");
  });
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread thread([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  engine::WebClient web;
  const engine::WebResponse response =
      pump(web, web.get("https://127.0.0.1:" + std::to_string(port) + "/doc"));
  // Stops and joins before the checks, since the thread refers to the local server and must be
  // finished before this scope ends.
  server.stop();
  thread.join();
  EXPECT_EQ(response.status, WebStatus::Failed);
  EXPECT_TRUE(response.body.empty());
  EXPECT_NE(response.error.find("certificate"), std::string::npos) << response.error;
}

struct Fetcher : engine::Component {
  // Not owned; it must be set, like the address, before Fetch is started.
  engine::WebClient* web = nullptr;
  std::string url;
  std::string got;
  engine::Sequence Fetch() {
    // The local shared pointer lives in the coroutine's frame, so the download is still there to
    // read when the sequence resumes.
    auto download = web->get(url);
    co_await engine::waitForDownload(download);
    got = download->response.body;
  }
};

TEST_F(WebClientFixture, AWaitingSequenceResumesWhenTheDownloadEnds) {
  engine::Engine engine;
  // Registered as a system, this client is driven by the engine's frames; the test never polls it,
  // and the fixture's own client stays idle.
  auto& client = engine.addSystem(std::make_unique<engine::WebClient>());
  Fetcher* fetcher = engine.world().createObject("fetcher").addComponent<Fetcher>();
  fetcher->web = &client;
  fetcher->url = url();
  fetcher->startSequence(fetcher->Fetch());
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // Waits for a non-empty body, so a failed download runs into the 30 s limit and then fails the
  // comparison.
  while (fetcher->got.empty() && std::chrono::steady_clock::now() < giveUp) {
    engine.frame(1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(fetcher->got, kDocument);
}

}  // namespace
