#include "net/webmanager/WebCall.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "net/GatewayTestSupport.h"
#include "net/webmanager/BaseWebHandler.h"
#include "net/webmanager/RequestDefinition.h"
#include "net/webmanager/RequestWriters.h"
#include "net/webmanager/ResponseReaders.h"
#include "net/webmanager/ScriptedTransport.h"
#include "net/webmanager/WebCallAttempt.h"
#include "net/webmanager/WrappingWebCall.h"
#include "platform/executor/Executor.h"
#include "platform/net/HttpClient.h"

namespace Tolvar::WebManager {
namespace {

using gateway::ScriptedReply;

struct Item {
  int32_t id = 0;
  std::string name;
};
BOOST_DESCRIBE_STRUCT(Item, (), (id, name))

// A definition whose URL comes from a function, with a chosen attempt limit.
class TestDefinition final : public BaseRequestDefinition {
 public:
  TestDefinition(std::function<std::string()> url, int32_t maxRetries) : _maxRetries(maxRetries) {
    UriBuilder = std::move(url);
  }
  int32_t MaxRetries() const override { return _maxRetries; }
  int32_t Timeout() const override { return 5000; }
  WebRequest BuildRequest() override {
    WebRequest r = BaseRequestDefinition::BuildRequest();
    r.timeout = std::chrono::milliseconds(Timeout());
    return r;
  }

 private:
  int32_t _maxRetries;
};

// Answers every reply with a fixed verdict.
class FixedHandler final : public IWebResponseHandler {
 public:
  explicit FixedHandler(std::function<WebHandlerResultPtr()> verdict) : _verdict(std::move(verdict)) {}
  WebHandlerResultPtr ReadResponse(const WebResponse&, WebStreamPtr&) override { return _verdict(); }

 private:
  std::function<WebHandlerResultPtr()> _verdict;
};

// The web calls over HTTP: real sockets, refused and dropped connections.
class WebCallTest : public Corvane::Test::GatewayTest {
 protected:
  WebCallTest() : GatewayTest(Corvane::Test::GatewayLink::Sockets) {}
  void SetUp() override {
    GatewayTest::SetUp();
    context = std::make_shared<Corvane::Test::CountingContext>();
    WebCall<>::GetDefaultContext = [c = context] { return c; };
  }

  template <class T = Item>
  std::shared_ptr<WebCall<T>> MakeCall(const std::string& path, int32_t maxRetries = 3,
                                       std::vector<WebResponseHandlerPtr> handlers = {
                                           std::make_shared<BaseWebHandler>()}) {
    std::string url = server.Url(path);
    return WebCall<T>::Create(std::make_shared<TestDefinition>([url] { return url; }, maxRetries), nullptr,
                              std::make_shared<JsonResponseReader<T>>(), std::move(handlers));
  }

  std::shared_ptr<Corvane::Test::CountingContext> context;
};

TEST_F(WebCallTest, SuccessReadsGzipAndPlainBodies) {
  ScriptedReply zipped = ScriptedReply::Json(R"({"id":7,"name":"seven"})");
  zipped.gzip = true;
  server.Script("/zipped", zipped);
  server.Script("/plain", ScriptedReply::Json(R"({"id":8,"name":"eight"})"));
  for (const char* path : {"/zipped", "/plain"}) {
    auto call = MakeCall(path);
    int completed = 0, failed = 0;
    call->OnComplete.Add([&](WebCall<Item>&) { ++completed; });
    call->OnError.Add([&](WebCall<Item>&) { ++failed; });
    RunCall(call);
    EXPECT_FALSE(call->IsError) << path << ": " << call->ErrorText();
    EXPECT_EQ(completed, 1) << path;
    EXPECT_EQ(failed, 0) << path;
    EXPECT_EQ(WebCallExtension::ResponseOrThrow(call).name,
              path == std::string("/zipped") ? "seven" : "eight");
    EXPECT_EQ(server.RequestsTo(path).at(0).Header("Accept-Encoding"), "gzip");
  }
}

// A reader that fills part of the value and then fails.
class CutShortReader final : public IWebResponseReader<Item> {
 public:
  void UpdateRequest(WebRequest&) override {}
  WebHandlerResultPtr ReadResponse(const WebResponse&, WebStreamPtr, Item& value) override {
    value.name = "half";
    throw std::runtime_error("reply cut short");
  }
};

TEST_F(WebCallTest, AReaderThatFailsEndsTheCallWithoutItsHalfReadValue) {
  server.Script("/cut", ScriptedReply::Json(R"({"id":7,"name":"seven"})"));
  std::string url = server.Url("/cut");
  auto call = WebCall<Item>::Create(std::make_shared<TestDefinition>([url] { return url; }, 3), nullptr,
                                    std::make_shared<CutShortReader>(), {std::make_shared<BaseWebHandler>()});
  int failed = 0;
  call->OnError.Add([&](WebCall<Item>&) { ++failed; });
  RunCall(call);
  EXPECT_TRUE(call->IsError);
  EXPECT_NE(call->ErrorText().find("reply cut short"), std::string::npos) << call->ErrorText();
  EXPECT_EQ(call->Response.name, "") << "the value a failed read left is dropped";
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(server.RequestsTo("/cut").size(), 1u) << "a reply that cannot be read is not asked for again";
}

TEST_F(WebCallTest, StatusFallbackCountsAttempts) {
  server.Script("/e500", ScriptedReply::Text("e1", 500));
  server.Then("/e500", ScriptedReply::Text("e2", 500));
  server.Then("/e500", ScriptedReply::Text("e3", 500));
  server.Script("/e404", ScriptedReply::Text("missing", 404));
  server.Script("/cut", ScriptedReply::Cut());
  server.Script("/bad", ScriptedReply::Json("{not json"));
  ScriptedReply badZip = ScriptedReply::Json("plain text, not gzip");
  badZip.headers.emplace_back("Content-Encoding", "gzip");
  server.Script("/badzip", badZip);

  struct Case {
    const char* path;
    int32_t maxRetries;
    std::size_t requests;
    std::string error;  // contained in the error text
    WebFailureKind kind;
  };
  for (const Case& c : {Case{"/e500", 3, 3, "e3", WebFailureKind::Handler},
                        Case{"/e404", 3, 1, "missing", WebFailureKind::Handler},
                        Case{"/cut", 2, 2, "ReceiveFailure", WebFailureKind::Http},
                        Case{"/bad", 3, 1, "JsonError", WebFailureKind::Json},
                        Case{"/badzip", 3, 1, "gzip: the compressed body is corrupt", WebFailureKind::Other},
                        Case{"/e500", 0, 1, "e3", WebFailureKind::Handler}}) {
    server.ClearRequests();
    auto call = MakeCall(c.path, c.maxRetries);
    int failed = 0;
    call->OnError.Add([&](WebCall<Item>&) { ++failed; });
    RunCall(call);
    EXPECT_TRUE(call->IsError) << c.path;
    EXPECT_EQ(failed, 1) << c.path;
    EXPECT_EQ(server.CountTo(c.path), c.requests) << c.path;
    EXPECT_NE(call->ErrorText().find(c.error), std::string::npos) << c.path << ": " << call->ErrorText();
    EXPECT_EQ(call->Failure.Kind, c.kind) << c.path;
    EXPECT_THROW(WebCallExtension::ResponseOrThrow(call), WebException);
  }
}

TEST_F(WebCallTest, NetworkFailuresRetryWithoutUsingAttempts) {
  const gateway::RefusingPort refusing;
  const std::string closed = refusing.Url("/x");
  server.Script("/ok", ScriptedReply::Json(R"({"id":1})"));
  auto attempts = std::make_shared<std::atomic<int>>(0);
  std::string live = server.Url("/ok");
  auto call = WebCall<Item>::Create(
      std::make_shared<TestDefinition>([attempts, closed, live] { return ++*attempts <= 3 ? closed : live; },
                                       2),
      nullptr, std::make_shared<JsonResponseReader<Item>>(), {std::make_shared<BaseWebHandler>()});
  RunCall(call);
  EXPECT_FALSE(call->IsError) << call->ErrorText();
  EXPECT_EQ(attempts->load(), 4);
  EXPECT_EQ(context->starts, 1);
  EXPECT_EQ(context->ends, 1);
  EXPECT_EQ(context->delays, 3);

  // Without a disconnect-handling context each failure uses up an attempt.
  context->handlesDisconnects = false;
  attempts->store(0);
  auto counted = WebCall<Item>::Create(
      std::make_shared<TestDefinition>([attempts, closed] { return ++*attempts, closed; }, 2), nullptr,
      std::make_shared<JsonResponseReader<Item>>(), {});
  RunCall(counted);
  EXPECT_TRUE(counted->IsError);
  EXPECT_NE(counted->ErrorText().find("ConnectFailure"), std::string::npos);
  EXPECT_EQ(counted->Failure.Http, platform::net::HttpFailure::Connect);
  EXPECT_EQ(attempts->load(), 2);
}

// A routine stopped while its attempt waits for the reply drops the attempt:
// the reply that arrives later is never written into the call, which the main
// thread reads throughout.
TEST_F(WebCallTest, StoppedAttemptsResultIsDiscarded) {
  ScriptedReply slow = ScriptedReply::Json(R"({"id":9,"name":"late"})");
  slow.delay = std::chrono::milliseconds(300);
  server.Script("/slow", slow);
  auto call = MakeCall("/slow");
  int events = 0;
  call->OnComplete.Add([&](WebCall<Item>&) { ++events; });
  call->OnError.Add([&](WebCall<Item>&) { ++events; });
  engine::RoutineHandle handle = Start(call->Call(true));
  ASSERT_TRUE(RunUntil([&] { return server.CountTo("/slow") == 1; }));
  handle.Stop();
  EXPECT_EQ(WebCall<>::RunningThrottledCalls, 0) << "a stopped call gives up its admission";
  // The attempt's thread holds the running-call slot until its exchange ends.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  bool ended = false;
  while (!ended && std::chrono::steady_clock::now() < deadline) {
    StepFrame();
    EXPECT_EQ(call->Failure.Kind, WebFailureKind::Stopped);
    EXPECT_EQ(call->Response.id, 0);
    ended = WebCall<>::RunningCallSemaphore().try_acquire_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(ended) << "the stopped attempt never ended";
  WebCall<>::RunningCallSemaphore().release();
  EXPECT_TRUE(call->IsError);
  EXPECT_EQ(call->ErrorText(), kWebCallStopped);
  EXPECT_EQ(call->Failure.Kind, WebFailureKind::Stopped);
  EXPECT_EQ(call->Response.id, 0);
  EXPECT_EQ(call->Response.name, "");
  EXPECT_EQ(events, 0);
}

// Waits on call->Call() as a caller's routine does, on a host of its own.
engine::Routine AwaitOnItsOwnHost(std::shared_ptr<WebCallBase> call) {
  engine::Routine run = call->Call();
  co_await run;
}

// Puts the application's quitting flag back whatever the test does.
struct QuittingScope {
  ~QuittingScope() { engine::Application::SetQuitting(false); }
};

// However a call's routine comes to a stop before its end, whoever waits on
// it reads a failure of kind Stopped: never an empty success, never the error
// of an attempt that was about to be retried. Once the application shuts
// down, no call starts and no further attempt goes out.
TEST_F(WebCallTest, AStoppedCallEndsAsAStoppedFailure) {
  ScriptedReply slow = ScriptedReply::Json(R"({"id":9,"name":"late"})");
  slow.delay = std::chrono::milliseconds(300);
  server.Script("/slow", slow);
  // Slow enough that the shutdown begins while the first attempt waits.
  ScriptedReply slowError = ScriptedReply::Text("e1", 500);
  slowError.delay = std::chrono::milliseconds(300);
  server.Script("/e500", slowError);
  server.Then("/e500", ScriptedReply::Text("e2", 500));
  server.Script("/ok", ScriptedReply::Json(R"({"id":1})"));

  enum class Stop { CallerDestroyed, WaitingForAdmission, ShutdownBeforeStart, ShutdownBetweenAttempts };
  struct Case {
    const char* what;
    const char* path;
    Stop stop;
    std::size_t requests;  // the server saw, in all
  };
  const Case cases[] = {
      {"the persistent caller goes while the reply is on its way", "/slow", Stop::CallerDestroyed, 1},
      {"the persistent caller goes while the call waits its turn", "/ok", Stop::WaitingForAdmission, 0},
      {"the shutdown began before the call", "/ok", Stop::ShutdownBeforeStart, 0},
      {"the shutdown began after a failed attempt", "/e500", Stop::ShutdownBetweenAttempts, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QuittingScope quitting;
    server.ClearRequests();
    runner->SetEnabled(true);
    // A slow call ahead holds the admission in the waiting case.
    std::shared_ptr<WebCall<Item>> ahead;
    if (c.stop == Stop::WaitingForAdmission) {
      ahead = MakeCall("/slow");
      StartCall(ahead);
      ASSERT_TRUE(RunUntil([&] { return server.CountTo("/slow") == 1; }));
      server.ClearRequests();
    }
    if (c.stop == Stop::ShutdownBeforeStart) engine::Application::SetQuitting(true);
    auto call = MakeCall(c.path, 3);
    int events = 0;
    call->OnComplete.Add([&](WebCall<Item>&) { ++events; });
    call->OnError.Add([&](WebCall<Item>&) { ++events; });
    HostRoutineRunner caller;
    engine::RoutineHandle waiter = caller.StartRoutine(AwaitOnItsOwnHost(call));
    switch (c.stop) {
      case Stop::CallerDestroyed:
        ASSERT_TRUE(RunUntil([&] { return server.CountTo(c.path) == 1; }));
        runner->SetEnabled(false);
        break;
      case Stop::WaitingForAdmission:
        StepFrame();
        runner->SetEnabled(false);
        break;
      case Stop::ShutdownBeforeStart:
        break;
      case Stop::ShutdownBetweenAttempts:
        ASSERT_TRUE(RunUntil([&] { return server.CountTo(c.path) == 1; }));
        engine::Application::SetQuitting(true);
        break;
    }
    ASSERT_TRUE(RunUntil([&] { return waiter.done(); }));
    EXPECT_FALSE(waiter.stopped()) << "the caller's own routine goes on";
    EXPECT_TRUE(call->IsError);
    EXPECT_EQ(call->ErrorText(), kWebCallStopped);
    EXPECT_EQ(call->Failure.Kind, WebFailureKind::Stopped);
    EXPECT_EQ(call->Response.id, 0);
    EXPECT_EQ(events, 0);
    EXPECT_THROW(WebCallExtension::ResponseOrThrow(call), WebException);
    EXPECT_EQ(WebCall<>::RunningThrottledCalls, 0) << "a stopped call gives up its admission";
    // Nothing more goes out, whatever time passes.
    for (int i = 0; i < 10; ++i) StepFrame();
    EXPECT_EQ(server.CountTo(c.path), c.requests);
    EXPECT_TRUE(WebCallAttempt::AwaitRunning(std::chrono::seconds(10)));
    WebCallAttempt::ReleaseEnded();
  }
}

// Opens at the end of its scope, so a failed test never leaves the server's
// handler waiting (the server's stop would wait for it).
class Gate {
 public:
  ~Gate() { Open(); }
  void Open() {
    std::lock_guard lock(_mutex);
    _open = true;
    _opened.notify_all();
  }
  void Wait() {
    std::unique_lock lock(_mutex);
    _opened.wait(lock, [this] { return _open; });
  }

 private:
  std::mutex _mutex;
  std::condition_variable _opened;
  bool _open = false;
};

// A stopped attempt's thread never lets go of the call it ran for, often the
// call's last owner (its handlers, context and hooks are main-thread objects):
// the call lives while the exchange runs, and the main thread lets it go once
// the exchange has ended.
TEST_F(WebCallTest, AStoppedAttemptLeavesItsCallToTheMainThread) {
  auto gate = std::make_shared<Gate>();
  server.SetHandler("/slow", [gate](const gateway::RecordedRequest&) {
    gate->Wait();
    return ScriptedReply::Json(R"({"id":9,"name":"late"})");
  });
  struct Seen {
    std::mutex mutex;
    std::optional<std::thread::id> goneOn;
  };
  // Held by the call's handler: records the thread that destroys it.
  struct Witness {
    std::shared_ptr<Seen> seen;
    ~Witness() {
      if (!seen) return;
      std::lock_guard lock(seen->mutex);
      seen->goneOn = std::this_thread::get_id();
    }
  };
  auto seen = std::make_shared<Seen>();
  auto gone = [&] {
    std::lock_guard lock(seen->mutex);
    return seen->goneOn;
  };
  {
    auto call = MakeCall("/slow");
    auto witness = std::make_shared<Witness>();
    witness->seen = seen;
    call->OnComplete.Add([witness](WebCall<Item>&) {});
    engine::RoutineHandle handle = Start(call->Call(true));
    ASSERT_TRUE(RunUntil([&] { return server.CountTo("/slow") == 1; }));
    handle.Stop();
  }
  EXPECT_FALSE(WebCallAttempt::AwaitRunning(std::chrono::milliseconds(0))) << "the reply waits for the gate";
  EXPECT_EQ(WebCallAttempt::ReleaseEnded(), 1u);
  EXPECT_FALSE(gone()) << "the call lives while its dropped attempt runs";
  gate->Open();
  ASSERT_TRUE(WebCallAttempt::AwaitRunning(std::chrono::seconds(20))) << "the stopped attempt never ended";
  EXPECT_EQ(WebCallAttempt::ReleaseEnded(), 0u);
  ASSERT_TRUE(gone()) << "the ended attempt's call was kept";
  EXPECT_EQ(*gone(), std::this_thread::get_id());
}

// Stands for what the process's end destroys: an attempt's work must not
// read it after its destructor ran.
struct ExitWitness {
  std::atomic<bool> alive{true};
  ~ExitWitness() { alive.store(false); }
};
ExitWitness& ExitWitnessObject() {
  static ExitWitness witness;
  return witness;
}

// Reads the exit witness on the attempt's thread and says what it found.
class ExitWitnessHandler final : public IWebResponseHandler {
 public:
  WebHandlerResultPtr ReadResponse(const WebResponse&, WebStreamPtr&) override {
    std::fputs(ExitWitnessObject().alive.load() ? "the reply was read before the end's cleanup\n"
                                                : "the reply was read after the end's cleanup\n",
               stderr);
    return WebHandlerResult::Continue();
  }
};

// The process may end while an attempt still waits for its reply, its
// routine stopped or not: the end waits for the attempt before it destroys
// anything the attempt reads (under the address checker, a read of freed
// memory ends the process with a failure).
TEST_F(WebCallTest, TheProcessEndWaitsForAnAttemptStillRunning) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ScriptedReply slow = ScriptedReply::Json(R"({"id":9,"name":"late"})");
  slow.delay = std::chrono::milliseconds(300);
  server.Script("/slow", slow);
  for (const bool stopped : {true, false}) {
    SCOPED_TRACE(stopped ? "routine stopped" : "routine running");
    EXPECT_EXIT(
        {
          ExitWitnessObject();
          // The server goes with the process's end, after the attempts.
          static gateway::GatewayServer* running = &server;
          std::atexit([] { running->Stop(); });
          auto call = MakeCall("/slow", 1, {std::make_shared<ExitWitnessHandler>()});
          engine::RoutineHandle handle = Start(call->Call(true));
          if (!RunUntil([&] { return server.CountTo("/slow") == 1; })) std::_Exit(3);
          if (stopped) handle.Stop();
          std::exit(0);
        },
        ::testing::ExitedWithCode(0), "the reply was read before the end's cleanup");
  }
}

// In a process of its own, as it shuts the process's executor down: an
// attempt begun afterwards is refused and never runs; its call ends as
// stopped at once, with nothing sent and no event raised.
TEST_F(WebCallTest, AnAttemptBegunAfterTheExecutorsShutdownEndsItsCallAsStopped) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  server.Script("/ok", ScriptedReply::Json(R"({"id":1})"));
  EXPECT_EXIT(
      {
        if (!platform::executor::Executor::Instance().Shutdown(std::chrono::seconds(1))) std::_Exit(2);
        auto call = MakeCall("/ok");
        int events = 0;
        call->OnComplete.Add([&](WebCall<Item>&) { ++events; });
        call->OnError.Add([&](WebCall<Item>&) { ++events; });
        auto handle = StartCall(call);
        int frames = 0;
        while (!handle.done() && frames < 10) {
          StepFrame();
          ++frames;
        }
        std::fprintf(stderr, "ended=%d kind=%d error=%s events=%d sent=%zu\n", handle.done(),
                     static_cast<int>(call->Failure.Kind), call->ErrorText().c_str(), events,
                     server.CountTo("/ok"));
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0),
      std::string("ended=1 kind=") + std::to_string(static_cast<int>(WebFailureKind::Stopped)) +
          " error=" + kWebCallStopped + " events=0 sent=0");
}

// In a process of its own: the executor's shutdown waits for an attempt
// whose routine was stopped while its exchange still runs, and the call it
// ran for is let go on the main thread afterwards, not on the pool.
TEST_F(WebCallTest, TheExecutorsShutdownWaitsForADroppedAttemptWhoseCallTheMainThreadLetsGo) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ScriptedReply slow = ScriptedReply::Json(R"({"id":9,"name":"late"})");
  slow.delay = std::chrono::milliseconds(300);
  server.Script("/slow", slow);
  EXPECT_EXIT(
      {
        auto goneOn = std::make_shared<std::atomic<std::thread::id>>();
        struct Witness {
          std::shared_ptr<std::atomic<std::thread::id>> goneOn;
          ~Witness() {
            if (goneOn) goneOn->store(std::this_thread::get_id());
          }
        };
        {
          auto call = MakeCall("/slow", 1);
          auto witness = std::make_shared<Witness>();
          witness->goneOn = goneOn;
          call->OnComplete.Add([witness](WebCall<Item>&) {});
          engine::RoutineHandle handle = Start(call->Call(true));
          if (!RunUntil([&] { return server.CountTo("/slow") == 1; })) std::_Exit(3);
          handle.Stop();
        }
        const bool heldWhileRunning =
            WebCallAttempt::ReleaseEnded() == 1 && goneOn->load() == std::thread::id();
        const bool shutDown = platform::executor::Executor::Instance().Shutdown(std::chrono::seconds(10));
        const bool keptUntilReleased = goneOn->load() == std::thread::id();
        const std::size_t left = WebCallAttempt::ReleaseEnded();
        std::fprintf(stderr, "held=%d shut=%d kept=%d left=%zu main=%d\n", heldWhileRunning, shutDown,
                     keptUntilReleased, left, goneOn->load() == std::this_thread::get_id());
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "held=1 shut=1 kept=1 left=0 main=1");
}

// The in-memory transport answers by method and path, each in turn with
// its last answer kept; the responder answers what no script does, and
// nothing at all answers 404. Host, port and query play no part.
TEST(ScriptedTransportTest, AnswersByMethodAndPathInTurnThenByItsResponder) {
  ScriptedTransport memory;
  memory.Script("GET", "/a", ScriptedAnswer::Json("1"));
  memory.Then("GET", "/a", ScriptedAnswer::Json("2"));
  memory.Script("POST", "/a", ScriptedAnswer::Json("posted", 201));
  memory.Script("*", "/any", ScriptedAnswer::Json("any"));
  struct Case {
    const char* method;
    const char* url;
    int status;
    const char* body;
  };
  const std::vector<Case> cases = {
      {"GET", "http://127.0.0.1:0/a", 200, "1"},
      {"GET", "https://gateway.invalid/a?x=1", 200, "2"},
      {"GET", "http://127.0.0.1:0/a#top", 200, "2"},
      {"POST", "http://127.0.0.1:0/a", 201, "posted"},
      {"DELETE", "http://127.0.0.1:0/any", 200, "any"},
      {"PUT", "http://127.0.0.1:0/a", 404, "no script for PUT /a"},
      {"GET", "http://127.0.0.1:0/a/", 404, "no script for GET /a/"},
      {"GET", "http://127.0.0.1:0", 404, "no script for GET /"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " " + c.url);
    WebRequest request;
    request.method = c.method;
    request.url = c.url;
    const WebResponse response = memory.Send(request);
    EXPECT_EQ(response.status, c.status);
    EXPECT_EQ(response.body, c.body);
  }
  memory.SetResponder([](const WebRequest& r) -> std::optional<ScriptedAnswer> {
    if (r.body.empty()) return std::nullopt;
    return ScriptedAnswer::Json("echo " + r.body);
  });
  WebRequest echo;
  echo.url = "http://127.0.0.1:0/b";
  echo.body = "x";
  EXPECT_EQ(memory.Send(echo).body, "echo x");
  echo.body.clear();
  EXPECT_EQ(memory.Send(echo).status, 404) << "a responder without an answer";
  EXPECT_EQ(memory
                .Send([] {
                  WebRequest r;
                  r.url = "http://127.0.0.1:0/a";
                  return r;
                }())
                .body,
            "2")
      << "a script goes before the responder";
  const std::vector<WebRequest> seen = memory.Requests();
  ASSERT_EQ(seen.size(), cases.size() + 3);
  EXPECT_EQ(seen[1].url, "https://gateway.invalid/a?x=1");
}

// What a responder answers from (a test's server) may be destroyed once
// Close returns: a responder call running on another thread is waited for,
// and a request sent after Close never reaches the responder.
TEST(ScriptedTransportTest, CloseReturnsOnlyOnceNoResponderCallRuns) {
  ScriptedTransport memory;
  std::mutex gate;
  std::condition_variable changed;
  bool entered = false;
  bool release = false;
  std::atomic<int> calls{0};
  std::atomic<bool> finished{false};
  memory.SetResponder([&](const WebRequest&) -> std::optional<ScriptedAnswer> {
    ++calls;
    std::unique_lock lock(gate);
    entered = true;
    changed.notify_all();
    changed.wait(lock, [&] { return release; });
    finished = true;
    return ScriptedAnswer::Json("late");
  });
  WebRequest request;
  request.url = "http://127.0.0.1:0/slow";
  std::thread sender([&] {
    try {
      (void)memory.Send(request);
    } catch (...) {
    }
  });
  {
    std::unique_lock lock(gate);
    changed.wait(lock, [&] { return entered; });
  }
  std::thread releaser([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::lock_guard lock(gate);
    release = true;
    changed.notify_all();
  });
  memory.Close();
  EXPECT_TRUE(finished) << "Close returned while the responder still ran";
  sender.join();
  releaser.join();
  EXPECT_THROW((void)memory.Send(request), std::exception) << "a request after Close is cut";
  EXPECT_EQ(calls, 1);
}

// Delays and faults of the in-memory transport count in the engine time it
// is handed, never in wall time: a call on it ends once that time reaches
// its answer, or its request's time-out (5 s), and not a step before.
TEST_F(WebCallTest, OnTheInMemoryTransportDelaysAndFaultsCountInEngineTime) {
  using Fault = ScriptedAnswer::Fault;
  using platform::net::HttpFailure;
  context->handlesDisconnects = false;  // a time-out ends the call
  struct Case {
    const char* what;
    ScriptedAnswer answer;
    double endsAt;  // engine seconds
    std::optional<HttpFailure> failure;
  };
  ScriptedAnswer late = ScriptedAnswer::Json(R"({"id":3})");
  late.delay = 0.5;
  ScriptedAnswer tooLate = ScriptedAnswer::Json(R"({"id":3})");
  tooLate.delay = 7.0;
  const std::vector<Case> cases = {
      {"a reply after half a second", late, 0.5, std::nullopt},
      {"a reply after the time-out", tooLate, 5.0, HttpFailure::Timeout},
      {"no reply", ScriptedAnswer::Failing(Fault::Timeout), 5.0, HttpFailure::Timeout},
      {"a cut after 1 s", ScriptedAnswer::Failing(Fault::Cut, 1.0), 1.0, HttpFailure::Receive},
      {"no connection", ScriptedAnswer::Failing(Fault::Refused), 0.0, HttpFailure::Connect},
  };
  constexpr double kStep = 0.25;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto memory = std::make_shared<ScriptedTransport>();
    memory->Script("GET", "/memory", c.answer);
    auto call = MakeCall("/memory", 1);
    call->Transport = memory;
    engine::RoutineHandle handle = StartCall(call);
    double now = 0.0;
    std::optional<double> endedAt;
    for (int step = 0; step < 40 && !endedAt; ++step) {
      StepFrame();
      if (handle.done()) {
        endedAt = now;
      } else {
        now += kStep;
        ASSERT_TRUE(memory->AdvanceTo(now));
      }
    }
    ASSERT_TRUE(endedAt) << "the call never ended";
    EXPECT_GE(*endedAt, c.endsAt) << "ended before its time";
    EXPECT_LE(*endedAt, c.endsAt + 2 * kStep);
    EXPECT_EQ(call->IsError, c.failure.has_value()) << call->ErrorText();
    EXPECT_EQ(call->Failure.Http, c.failure);
    if (!c.failure) {
      EXPECT_EQ(call->Response.id, 3);
    }
    EXPECT_EQ(server.CountTo("/memory"), 0u) << "the call's own transport, not the registry's";
  }

  // Closing ends an exchange held for a time that no longer comes, as cut.
  auto memory = std::make_shared<ScriptedTransport>();
  memory->Script("*", "/memory", ScriptedAnswer::Failing(Fault::Timeout));
  WebCall<>::SetTransport(memory);
  auto call = MakeCall("/memory", 1);
  auto handle = StartCall(call);
  StepFrame();
  ASSERT_TRUE(memory->Settle());
  StepFrame();
  EXPECT_FALSE(handle.done());
  memory->Close();
  ASSERT_TRUE(RunUntil([&] { return handle.done(); }));
  EXPECT_EQ(call->Failure.Http, HttpFailure::Receive);
  EXPECT_EQ(memory->Requests().size(), 1u) << "the registry's transport";
}

TEST_F(WebCallTest, WithoutPersistentCallerTheCallFailsAndSendsNothing) {
  server.Script("/ok", ScriptedReply::Json("{}"));
  WebCall<>::PersistentCallerBehaviour = nullptr;
  auto call = MakeCall("/ok");
  int events = 0;
  call->OnComplete.Add([&](WebCall<Item>&) { ++events; });
  call->OnError.Add([&](WebCall<Item>&) { ++events; });
  engine::Routine r = call->Call();
  while (r.MoveNext()) {
  }
  EXPECT_TRUE(call->IsError);
  EXPECT_EQ(call->ErrorText(), kWebCallNotRun);
  EXPECT_EQ(events, 0);
  EXPECT_EQ(server.Requests().size(), 0u);
  EXPECT_THROW(WebCallExtension::ResponseOrThrow(call), WebException);
}

TEST_F(WebCallTest, ThrottledCallsRunOneAtATime) {
  ScriptedReply slow = ScriptedReply::Json(R"({"id":1})");
  slow.delay = std::chrono::milliseconds(150);
  server.Script("/first", slow);
  server.Script("/second", ScriptedReply::Json(R"({"id":2})"));
  auto first = MakeCall("/first");
  auto second = MakeCall("/second");
  auto h1 = StartCall(first);
  auto h2 = StartCall(second);
  // While the first waits for its reply, the second has sent nothing.
  ASSERT_TRUE(RunUntil([&] { return server.CountTo("/first") == 1; }));
  EXPECT_EQ(WebCall<>::RunningThrottledCalls, 1);
  EXPECT_EQ(server.CountTo("/second"), 0u);
  // Once the first has ended the second may be admitted in the same frame, so
  // its request can be on the wire by the time the test looks again.
  ASSERT_TRUE(RunUntil([&] { return h1.done(); }));
  ASSERT_TRUE(RunUntil([&] { return h2.done(); }));
  EXPECT_EQ(second->Response.id, 2);
  EXPECT_EQ(WebCall<>::RunningThrottledCalls, 0);
}

// A remedy that records that it ran and ends with the given error.
std::shared_ptr<WrappingWebCall> Remedy(std::shared_ptr<int> runs, std::string error) {
  return WrappingWebCall::Create([runs, error](std::function<void(const std::string&)> setError) {
    ++*runs;
    setError(error);
    return engine::Routine();
  });
}

TEST_F(WebCallTest, RemediesRepeatUncountedOrEndTheCall) {
  server.Script("/ok", ScriptedReply::Json(R"({"id":5})"));
  auto runs = std::make_shared<int>(0);
  auto firstVerdict = std::make_shared<bool>(true);
  // The first reply needs a remedy that succeeds; the repeat succeeds.
  auto healing = MakeCall("/ok", 1, {std::make_shared<FixedHandler>([runs, firstVerdict] {
                            if (!*firstVerdict) return WebHandlerResult::Continue();
                            *firstVerdict = false;
                            return WebHandlerResult::FailWithRemedy(WebRemedy::UpdateConfig, "needs remedy",
                                                                    Remedy(runs, ""));
                          })});
  RunCall(healing);
  EXPECT_FALSE(healing->IsError) << healing->ErrorText();
  EXPECT_EQ(*runs, 1);
  EXPECT_EQ(server.CountTo("/ok"), 2u) << "the repeat after a remedy is not counted";

  // A failing remedy ends the call with the handler's text, without another attempt.
  server.ClearRequests();
  auto failing = MakeCall("/ok", 3, {std::make_shared<FixedHandler>([runs] {
                            return WebHandlerResult::FailWithRemedy(WebRemedy::UpdateConfig, "needs remedy",
                                                                    Remedy(runs, "remedy failed"));
                          })});
  RunCall(failing);
  EXPECT_TRUE(failing->IsError);
  EXPECT_EQ(failing->ErrorText(), "needs remedy");
  EXPECT_EQ(server.CountTo("/ok"), 1u);
}

TEST_F(WebCallTest, RemedyCallWithoutContextSaysSoOnceAndWaits) {
  server.Script("/ok", ScriptedReply::Json(R"({"id":4})"));
  WebCall<>::GetDefaultContext = nullptr;
  auto remedy = MakeCall("/ok");
  auto handle = Start(remedy->Call(false));
  for (int i = 0; i < 100; ++i) StepFrame();
  EXPECT_FALSE(handle.done());
  EXPECT_EQ(server.CountTo("/ok"), 0u);
  auto complaints = [&] {
    int n = 0;
    for (const auto& line : LogLines())
      n += line.rfind("WebCall A remedy call waits for a web context", 0) == 0;
    return n;
  };
  EXPECT_EQ(complaints(), 1);

  // Once a context is installed the call goes on as usual.
  WebCall<>::GetDefaultContext = [c = context] { return c; };
  ASSERT_TRUE(RunUntil([&] { return handle.done(); }));
  EXPECT_FALSE(remedy->IsError) << remedy->ErrorText();
  EXPECT_EQ(remedy->Response.id, 4);
  EXPECT_EQ(complaints(), 1);
}

TEST_F(WebCallTest, HangHoldsTheCallAndLaterCallsForEver) {
  server.Script("/held", ScriptedReply::Json("{}"));
  server.Script("/later", ScriptedReply::Json("{}"));
  auto runs = std::make_shared<int>(0);
  auto held = MakeCall("/held", 3, {std::make_shared<FixedHandler>([runs] {
                         return WebHandlerResult::Hang(WebRemedy::SessionConflict, "held", Remedy(runs, ""));
                       })});
  int events = 0;
  held->OnComplete.Add([&](WebCall<Item>&) { ++events; });
  held->OnError.Add([&](WebCall<Item>&) { ++events; });
  auto h1 = StartCall(held);
  auto later = MakeCall("/later");
  auto h2 = StartCall(later);
  ASSERT_TRUE(RunUntil([&] { return *runs == 1; }));
  for (int i = 0; i < 200; ++i) StepFrame();
  EXPECT_FALSE(h1.done());
  EXPECT_FALSE(h2.done());
  EXPECT_EQ(events, 0);
  EXPECT_EQ(*runs, 1);
  EXPECT_EQ(server.CountTo("/later"), 0u);
}

TEST_F(WebCallTest, WrappingCallErrorsOnlyOnNonEmptyText) {
  for (const char* text : {"", "broken"}) {
    auto call = WrappingWebCall::Create([text](std::function<void(const std::string&)> setError) {
      setError(text);
      return engine::Routine();
    });
    engine::Routine r = call->Call(true);
    EXPECT_EQ(call->IsError, std::string(text) != "") << text;
  }
}

TEST_F(WebCallTest, WritersSetContentTypeAndBody) {
  server.Script("/echo", ScriptedReply::Json("{}"));
  std::string url = server.Url("/echo");
  struct Case {
    std::shared_ptr<IWebRequestWriter> writer;
    std::string contentType, body;
  };
  Item item{3, "x"};
  std::vector<Case> cases = {
      {std::make_shared<Utf8StringWriter>(std::nullopt), "text/plain", ""},
      {std::make_shared<Utf8StringWriter>("h\xC3\xA9"), "text/plain", "h\xC3\xA9"},
      {std::make_shared<JsonRequestWriter>(item), "application/json", R"({"id":3,"name":"x"})"},
      {std::make_shared<Corvane::FormRequestWriter>("a=1&b=2"), "application/x-www-form-urlencoded",
       "a=1&b=2"},
  };
  for (const auto& c : cases) {
    server.ClearRequests();
    auto definition = std::make_shared<TestDefinition>([url] { return url; }, 1);
    definition->RequestBuilder.push_back([](WebRequest& r) { r.method = "POST"; });
    auto call = WebCall<Item>::Create(definition, c.writer, std::make_shared<JsonResponseReader<Item>>(), {});
    RunCall(call);
    auto seen = server.RequestsTo("/echo");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Header("Content-Type"), c.contentType);
    EXPECT_EQ(seen[0].body, c.body);
  }
}

}  // namespace
}  // namespace Tolvar::WebManager

namespace Tolvar::WebManager {
namespace {

// The disconnect failures follow the kind the HTTP client gives each failure:
// connect, time-out and protocol failures retry without limit, cut
// connections and TLS failures use up attempts.
TEST(DisconnectFailuresTest, FollowTheHttpClientsFailureKinds) {
  gateway::GatewayServer server;
  ScriptedReply slow = ScriptedReply::Text("late", 200);
  slow.delay = std::chrono::milliseconds(1000);
  server.Script("/slow", slow);
  server.Script("/cut", ScriptedReply::Cut());
  const gateway::RefusingPort refusing;
  const std::string closed = refusing.Url("/x");
  platform::net::HttpClientOptions plain;
  plain.allowPlainHttp = true;
  platform::net::HttpClient client(plain);
  struct Case {
    std::string url;
    bool disconnect;
    // Only the slow reply is meant to time out; the others fail on their own
    // and get time to do so on a busy machine.
    std::chrono::milliseconds timeout{5000};
  };
  for (const Case& c : {Case{server.Url("/slow"), true, std::chrono::milliseconds(100)}, Case{closed, true},
                        Case{server.Url("/cut"), false},
                        Case{"https://127.0.0.1:" + std::to_string(server.port()) + "/x", false}}) {
    platform::net::HttpRequest request;
    request.url = c.url;
    request.timeout = c.timeout;
    try {
      client.Send(request);
      ADD_FAILURE() << c.url << ": no failure";
    } catch (const platform::net::HttpError& e) {
      EXPECT_EQ(IsDisconnectFailure(FailureOf(std::current_exception())), c.disconnect) << e.what();
    }
  }
  using platform::net::HttpFailure;
  EXPECT_TRUE(IsDisconnectFailure({WebFailureKind::Http, HttpFailure::NameResolution}));
  EXPECT_TRUE(IsDisconnectFailure({WebFailureKind::Http, HttpFailure::Protocol}));
}

}  // namespace
}  // namespace Tolvar::WebManager
