// A download request's checks of a file already in place, and the events its
// state, progress and id raise.
#include "device/DownloadRequest.h"
#include "engine/ComponentOps.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/StageTestSupport.h"
#include "common/LogCaptureTestSupport.h"
#include "device/DownloadTestSupport.h"
#include "engine/Application.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "net/webmanager/RequestDefinition.h"
#include "net/webmanager/RoutineRunner.h"
#include "net/webmanager/WebCall.h"
#include "platform/codec/Md5.h"
#include "platform/executor/Executor.h"

namespace Corvane {
namespace {

namespace fs = std::filesystem;
using State = DownloadRequest::DownloadState;
using Test::DownloadRoutineHost;
using ::testing::ElementsAreArray;

// An engine on a virtual clock with one host for the request's routine, and
// a folder with one file of known content.
class DownloadRequestTest : public ::testing::Test {
 protected:
  DownloadRequestTest() {
    // The process id and test name keep the folders of test processes running side by side apart.
    folder = fs::temp_directory_path() / ("corvane-download-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder);
    file = (folder / "pack.pck").string();
    std::ofstream(file, std::ios::binary) << "the pack's bytes";
    // Hashes the same text that was written to the file above; the two literals must change
    // together.
    md5 = platform::codec::Md5::ToHex(platform::codec::Md5::Of("the pack's bytes"));
    // The stage must be up before the host object is created on it.
    stage.emplace();
    host = engine::GameObject::Create("Host")->AddComponent<DownloadRoutineHost>();
  }
  ~DownloadRequestTest() override {
    // The stage goes first, so the engine and its routines are gone before the folder they work
    // in.
    stage.reset();
    std::error_code ec;
    // With ec a failed removal is ignored; the throwing overload would end the process from inside
    // a destructor.
    fs::remove_all(folder, ec);
  }

  // Runs the request's routine to its end; the states it passed through.
  std::vector<State> Run(const std::shared_ptr<DownloadRequest>& request, bool verifyOnly) {
    std::vector<State> states;
    // The listener holds a reference to the local vector, so it has to be removed before this
    // method returns; a later state change would otherwise write to a dead object.
    request->StateChanged.Add(this, [&states](DownloadRequest&, State s) { states.push_back(s); });
    engine::RoutineHandle run =
        host->StartCoroutine(DownloadRequest::VerifyOrDownloadFile(request, verifyOnly));
    // The limit is in real time because hashing runs on a worker thread that the virtual clock
    // doesn't drive. The short sleep between frames gives that worker time to finish.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (run.running() && std::chrono::steady_clock::now() < limit) {
      stage->Frame(0.02f);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // A run that hits the limit fails the test here, yet the states seen so far are still returned
    // and show how far it got.
    EXPECT_FALSE(run.running());
    request->StateChanged.RemoveAll(this);
    return states;
  }

  fs::path folder;
  std::string file;
  std::string md5;
  // Optional, so that the constructor can build it after the folder and the destructor can end it
  // before the folder is removed.
  std::optional<Corvane::Test::Stage> stage;
  engine::Ref<DownloadRoutineHost> host;
};

// Letter case in the hash doesn't matter, but its length does: the first 30 digits fail, and so
// does the full hash with "00" after it. An empty hash is a hash that can't match, unlike nullopt,
// which asks for no check.
TEST_F(DownloadRequestTest, AFileInPlaceIsTrustedOnlyWhenItsWholeHashMatches) {
  auto upper = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
  };
  struct Case {
    const char* what;
    bool present;
    std::optional<std::string> hash;
    // The full list of state events in order, so an extra or repeated event fails the case too.
    std::vector<State> states;
  };
  // Downloading is raised once a file has been found, which is why the case without a file expects
  // Failed alone.
  const std::vector<Case> cases = {
      {"no hash: accepted unchecked", true, std::nullopt, {State::Downloading, State::Complete}},
      {"the hash", true, md5, {State::Downloading, State::Complete}},
      {"the hash in capitals", true, upper(md5), {State::Downloading, State::Complete}},
      {"another file's hash", true, std::string(32, '0'), {State::Downloading, State::Failed}},
      {"the first 30 digits only", true, md5.substr(0, 30), {State::Downloading, State::Failed}},
      {"the hash and more", true, md5 + "00", {State::Downloading, State::Failed}},
      {"not hex", true, std::string(32, 'z'), {State::Downloading, State::Failed}},
      {"an empty hash", true, std::string(), {State::Downloading, State::Failed}},
      {"no file", false, md5, {State::Failed}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const std::string dest = k.present ? file : (folder / "missing.pck").string();
    auto request = std::make_shared<DownloadManager>()->BuildRequest("http://127.0.0.1:1/x", dest, k.hash);
    // Verify-only, so the default manager needs no way to fetch and the address is not contacted.
    EXPECT_THAT(Run(request, true), ElementsAreArray(k.states));
    EXPECT_EQ(request->Progress(), 0.0f) << "verification reports no progress";
    // A failed verification is told by the state alone; no error code is set, even for a mismatch.
    EXPECT_FALSE(request->ErrorCode());
  }
}

TEST_F(DownloadRequestTest, ADownloadWithoutAWayToFetchFailsAndLeavesTheFolderAlone) {
  auto request = std::make_shared<DownloadManager>()->BuildRequest("http://127.0.0.1:1/x",
                                                                   (folder / "new.pck").string(), md5);
  EXPECT_THAT(Run(request, false), ElementsAreArray({State::Downloading, State::Failed}));
  EXPECT_EQ(request->ErrorCode(), "no transfer");
  // Counts the folder's entries: the 1 is pack.pck from the constructor, so no part of new.pck was
  // left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1)
      << "only the first file";
}

// The application's shutdown stops every web call's routine while a
// transfer waits: the request fails as stopped, fetches nothing again and
// says nothing, as no file and no server was at fault.
TEST_F(DownloadRequestTest, ATransferStoppedAtShutdownIsNeitherFetchedAgainNorReported) {
  using namespace Tolvar::WebManager;
  Corvane::Test::LogCapture log{Corvane::Test::LogCapture::Logger::Fresh};
  // The level is lowered so that a warning can't be missing from the capture merely because it was
  // filtered out.
  Tolvar::Log::SetLogLevel(Tolvar::Log::Level::Trace);
  // The quitting flag and the WebCall state belong to the whole process. A destructor resets them
  // even when the ASSERT below returns early, so later tests don't start in a process that seems
  // to be quitting.
  struct Restore {
    ~Restore() {
      engine::Application::SetQuitting(false);
      WebCall<>::ResetForTesting();
    }
  } restore;
  // No call context is installed, so a transfer waits for one, frame by frame.
  auto caller = std::make_shared<HostRoutineRunner>();
  WebCall<>::PersistentCallerBehaviour = caller;
  int fetches = 0;
  auto manager = std::make_shared<DownloadManager>(
      [&fetches](const std::string&, const std::string&, const std::optional<std::string>&) {
        // Counts how often the request asks for a transfer; the final value of 1 shows that the
        // stop was not answered with another try.
        ++fetches;
        auto definition = std::make_shared<BaseRequestDefinition>();
        definition->UriBuilder = [] { return std::string("http://127.0.0.1:1/x"); };
        return WebCall<DownloadedFile>::Create(definition, nullptr, nullptr, {});
      });
  auto request = manager->BuildRequest("http://127.0.0.1:1/x", (folder / "new.pck").string(), md5);
  std::vector<State> states;
  request->StateChanged.Add(this, [&states](DownloadRequest&, State s) { states.push_back(s); });
  engine::RoutineHandle run = host->StartCoroutine(DownloadRequest::VerifyOrDownloadFile(request, false));
  // Three frames take the request past its start and into the wait.
  for (int i = 0; i < 3; ++i) stage->Frame(0.02f);
  // Has to hold before the shutdown steps, or the test would be stopping a request that had
  // already ended by itself.
  ASSERT_TRUE(run.running());
  // What the engine's shutdown does: the quitting flag, then the persistent
  // caller's destruction.
  engine::Application::SetQuitting(true);
  caller->SetEnabled(false);
  // Gives the request a few frames to notice the stop. The count is bounded, so a request that
  // hangs fails the check below and doesn't block the test.
  for (int i = 0; i < 3 && run.running(); ++i) stage->Frame(0.02f);
  request->StateChanged.RemoveAll(this);
  EXPECT_FALSE(run.running());
  EXPECT_THAT(states, ElementsAreArray({State::Downloading, State::Failed}));
  EXPECT_TRUE(request->WasStopped());
  EXPECT_EQ(request->ErrorCode(), kWebCallStopped);
  EXPECT_EQ(fetches, 1);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1)
      << "only the first file";
  // Log lines are queued, so they must be processed before the capture is read; otherwise a late
  // warning would go unseen.
  Tolvar::Log::ProcessQueue();
  for (const auto& line : log.lines())
    EXPECT_LT(line.level, Tolvar::Log::Level::Warn) << line.tag << ": " << line.message;
  // The engine's console is checked apart from the logger's lines, as a message could reach either
  // one.
  EXPECT_THAT(log.Console(engine::LogType::Error), ::testing::IsEmpty());
  EXPECT_THAT(log.Console(engine::LogType::Warning), ::testing::IsEmpty());
}

// In a process of its own, as it shuts the process's executor down: the
// check of a file in place is refused, and the request fails as stopped
// without fetching the file (whose copy may well be sound).
TEST_F(DownloadRequestTest, ACheckRefusedAtShutdownFailsAsStoppedAndFetchesNothing) {
  // In this style the child process runs the test binary afresh up to the statement below, and
  // doesn't fork a process whose worker threads are already running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child shares no memory with the parent, so it prints its results to stderr, where the
  // pattern is matched. An executor that doesn't shut down in a second exits with 2 and fails the
  // test. _Exit leaves at once, without destructors or exit handlers.
  EXPECT_EXIT(
      {
        if (!platform::executor::Executor::Instance().Shutdown(std::chrono::seconds(1))) std::_Exit(2);
        int fetches = 0;
        auto manager = std::make_shared<DownloadManager>(
            [&fetches](const std::string&, const std::string&, const std::optional<std::string>&) {
              ++fetches;
              // Reached only if the request fetches after all, which the printed count would then
              // show.
              return nullptr;
            });
        auto request = manager->BuildRequest("http://127.0.0.1:1/x", file, md5);
        const std::vector<State> states = Run(request, false);
        const bool failed =
            states.size() == 2 && states[0] == State::Downloading && states[1] == State::Failed;
        std::fprintf(stderr, "failed=%d stopped=%d error=%s fetches=%d\n", failed, request->WasStopped(),
                     request->ErrorCode().value_or("").c_str(), fetches);
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "failed=1 stopped=1 error=verification stopped fetches=0");
}

TEST_F(DownloadRequestTest, StateAndProgressRaiseEveryTimeTheIdOnlyOnAChange) {
  DownloadRequest request("http://127.0.0.1:1/x", file, std::nullopt);
  std::vector<std::string> seen;
  request.StateChanged.Add(
      this, [&](DownloadRequest&, State s) { seen.push_back("state " + std::to_string(int(s))); });
  request.ProgressChanged.Add(
      this, [&](DownloadRequest&, float p) { seen.push_back("progress " + std::to_string(int(p))); });
  // An absent id is written as "-", so clearing the id can be told from setting it.
  request.DownloadIdChanged.Add(this, [&](DownloadRequest&, const std::optional<std::string>& id) {
    seen.push_back("id " + id.value_or("-"));
  });
  // This event is shared by the whole class and outlives the test, while the listener refers to
  // the local vector. It must therefore be removed before the test ends.
  DownloadManager::StateChanged().Add(this, [&](DownloadRequest&, State) { seen.push_back("class state"); });
  request.SetState(State::Downloading);
  request.SetState(State::Downloading);
  request.SetProgress(40.0f);
  request.SetDownloadId("a");
  // The same id again raises nothing, while the repeated state above raises its events twice.
  request.SetDownloadId("a");
  request.SetDownloadId(std::nullopt);
  DownloadManager::StateChanged().RemoveAll(this);
  // The request's own listener is called before the class's. The 1 is the numeric value of
  // Downloading, so reordering the enum would change these strings.
  EXPECT_THAT(seen, ElementsAreArray(
                        {"state 1", "class state", "state 1", "class state", "progress 40", "id a", "id -"}));
}

}  // namespace
}  // namespace Corvane
