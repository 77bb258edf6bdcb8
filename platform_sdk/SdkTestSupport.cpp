/*
 * Sets up and takes down the surroundings of the SDK's tests. The constructor replaces
 * process-wide hooks (engine clock, log handler, wall clock, dispatcher, HTTP options) and starts
 * a local server; the destructor undoes this once background work has ended. Both depend on their
 * order of steps.
 */
#include "platform_sdk/SdkTestSupport.h"

#include "platform/net/TlsContext.h"
#include "platform_sdk/Config/ConfigurationBuilder.h"
#include "platform_sdk/Exceptions/ErrorText.h"
#include "platform_sdk/HttpUtilities/Http.h"
#include "platform_sdk/Model/UnixTime.h"
#include "platform_sdk/Tasks/Background.h"

namespace Brennic::Platform::Sdk::Testing {

std::vector<std::string> CapturedLog::Lines() const {
  std::vector<std::string> out;
  for (const auto& l : recorder_->lines()) out.push_back(l.context + ": " + l.text);
  return out;
}

SdkTest::SdkTest()
    : clock_(std::make_shared<engine::VirtualClock>(0.0)),
      log_(std::make_shared<CapturedLog>()),
      unixTime_(std::make_shared<std::atomic<int64_t>>(kStartTime)) {
  engine::Clock::SetCurrent(clock_);
  engine::Debug::SetLogHandler(log_->recorder());
  // The source holds its own reference to the atomic, so it does not depend on the fixture's life.
  auto t = unixTime_;
  Model::UnixTime::SetSource(
      [t] { return std::chrono::system_clock::time_point(std::chrono::seconds(t->load())); });
  dispatcher_ = std::make_unique<platform::promise::ScopedDispatcher>(queue_.AsDispatcher());
  // Must come before the TLS options, which take the server's certificate so that the client
  // accepts it.
  server_ = std::make_unique<identity::IdentityServer>(Policy(), kFirstRefreshToken);
  platform::net::HttpClientOptions options;
  platform::net::TlsOptions tls;
  tls.extraTrustedCaPem = server_->certificatePem();
  options.tls = platform::net::TlsContext::Create(tls);
  HttpUtilities::Http::SetClientOptions(options);
}

SdkTest::~SdkTest() {
  // The server goes first, so that a request still waiting on it can end instead of using up the
  // time allowed below.
  server_.reset();
  // A request the test left running (its server is gone now) settles before
  // the dispatch queue it posts to goes: a suite's tests share one process,
  // and the pool's workers outlive the test.
  if (!Tasks::WaitForIdle(std::chrono::seconds(10)))
    ADD_FAILURE() << "the test's background tasks were still running 10 s after it ended";
  // Reset only after the wait, so tasks that were still running kept the test's options,
  // dispatcher and clocks.
  HttpUtilities::Http::SetClientOptions({});
  HttpUtilities::Http::EnableVerboseLogs = false;
  dispatcher_.reset();
  Model::UnixTime::SetSource(nullptr);
  engine::Debug::SetLogHandler(nullptr);
  engine::Clock::SetCurrent(nullptr);
}

identity::TokenPolicy SdkTest::Policy() const {
  identity::TokenPolicy policy;
  // Client id, colon, secret: the form HTTP Basic authentication encodes. MakeConfiguration uses
  // the same two constants, so client and server agree.
  std::string credentials = kClientID;
  credentials += ':';
  credentials += kClientSecret;
  policy.clientCredentialBase64 = Config::Configuration::Base64(credentials);
  policy.username = "ann@example.com";
  policy.password = "correct horse battery";
  policy.ticket = "launcher-ticket-1";
  return policy;
}

Config::Configuration SdkTest::MakeConfiguration() const {
  auto c = Config::ConfigurationBuilder()
               .WithClientCredentials(kClientID, kClientSecret)
               .WithPlatformURL(server_->host())
               .WithInstallID("install-1")
               .Result();
  // Set on the finished configuration, so that requests to this URL reach the fixture's server as
  // well.
  c.LanguageIOURL = server_->host();
  return c;
}

LogFunction SdkTest::Sink() { return VerboseLog(true, "Api"); }

void SdkTest::SetUnixTime(int64_t seconds) { unixTime_->store(seconds); }

std::string What(const std::exception_ptr& e) { return ErrorText(e); }

}  // namespace Brennic::Platform::Sdk::Testing
