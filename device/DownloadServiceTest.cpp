// A download request's run on the platform's download service: the state
// machine against a scripted service, the stored ids and the error rules.
#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/StageTestSupport.h"
#include "device/DownloadRequest.h"
#include "device/DownloadTestSupport.h"
#include "device/IDownloadService.h"
#include "engine/Behaviour.h"
#include "engine/ComponentOps.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "platform/codec/Md5.h"

namespace Corvane {
namespace {

namespace fs = std::filesystem;
using State = DownloadRequest::DownloadState;
using Test::DownloadRoutineHost;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// A service whose status answers follow a script per id (the last one
// stays); its calls are recorded in order. The finished file of a move holds
// `content`.
class FakeService : public IDownloadService {
 public:
  std::optional<std::string> StartDownload(const std::string& url, const std::string& filename,
                                           const std::optional<std::string>&) override {
    std::lock_guard lock(mu);
    // The temporary name is random, so it is recorded as "guid.tmp". The length test expects 40
    // characters: 36 for the guid and 4 for ".tmp".
    calls.push_back("start " + url + " " +
                    (filename.ends_with(".tmp") && filename.size() == 40 ? "guid.tmp" : filename));
    // An empty list stands for a service that starts nothing and gives no id.
    if (startIds.empty()) return std::nullopt;
    std::string id = startIds.front();
    startIds.pop_front();
    return id;
  }
  int32_t CheckStatus(const std::string& id) override {
    std::lock_guard lock(mu);
    calls.push_back("status " + id);
    // An id without a script gets an empty one here and answers -1, like a transfer the service
    // doesn't know.
    auto& script = statuses[id];
    if (script.empty()) return -1;
    const int32_t s = script.front();
    // The last answer is never taken off, so {10, 60, 100} gives 10, 60, 100 and then 100 for each
    // further poll.
    if (script.size() > 1) script.pop_front();
    return s;
  }
  int32_t GetError(const std::string& id) override {
    std::lock_guard lock(mu);
    calls.push_back("error " + id);
    // An id without a scripted error gives 404, which allows no retry, so a test that wants a new
    // start must script its code.
    return errors.count(id) ? errors[id] : 404;
  }
  void RemoveDownload(const std::string& id) override {
    std::lock_guard lock(mu);
    calls.push_back("remove " + id);
    // Replaces the script, so the next poll of a removed transfer finds it unknown.
    statuses[id] = {-1};
  }
  bool MoveFile(const std::string& id, const std::string& dest) override {
    std::lock_guard lock(mu);
    calls.push_back("move " + id);
    if (!moveWorks) return false;
    // No temporary file is ever made; the move itself writes the finished content to dest.
    std::ofstream(dest, std::ios::binary) << content;
    return true;
  }
  void StartTrackingIds(const std::vector<int64_t>& ids) override {
    std::lock_guard lock(mu);
    // Kept in its own field and not in calls, so tracking doesn't disturb the call lists that
    // tests compare.
    tracked = ids;
  }

  // The request calls the service from worker threads while the test thread looks on, so each
  // override holds this lock. A test must hold it as well when it touches these fields during a
  // run.
  std::mutex mu;
  std::vector<std::string> calls;
  std::deque<std::string> startIds;
  std::map<std::string, std::deque<int32_t>> statuses;
  std::map<std::string, int32_t> errors;
  bool moveWorks = true;
  std::string content = "the pack's bytes";
  std::vector<int64_t> tracked;
};

class DownloadServiceTest : public ::testing::Test {
 protected:
  DownloadServiceTest() {
    folder = fs::temp_directory_path() / ("corvane-dlservice-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier process with the same id may have left; an old file or stored id
    // would change the path a request takes.
    fs::remove_all(folder);
    fs::create_directories(folder);
    // Stored ids go to the test's own folder, so tests neither see each other's ids nor leave any
    // behind.
    engine::PlayerPrefs::Open(folder);
    dest = (folder / "pack.pck").string();
    // Matches the service's default content, so a moved file passes its check unless a test
    // changes content.
    md5 = platform::codec::Md5::ToHex(platform::codec::Md5::Of("the pack's bytes"));
    manager = std::make_shared<DownloadManager>(service);
    host = engine::GameObject::Create("Host")->AddComponent<DownloadRoutineHost>();
  }
  ~DownloadServiceTest() override {
    // Closed before the folder that holds the preferences is deleted.
    engine::PlayerPrefs::Close();
    std::error_code ec;
    fs::remove_all(folder, ec);
  }

  struct Run {
    std::vector<State> states;
    std::vector<float> progress;
    int idEvents = 0;
  };
  // Runs a request to its end and returns the events it raised. The listeners refer to the local
  // run, so they are removed before it is returned.
  Run Go(const std::shared_ptr<DownloadRequest>& request, bool verifyOnly) {
    Run run;
    request->StateChanged.Add(this, [&run](DownloadRequest&, State s) { run.states.push_back(s); });
    request->ProgressChanged.Add(this, [&run](DownloadRequest&, float p) { run.progress.push_back(p); });
    request->DownloadIdChanged.Add(
        this, [&run](DownloadRequest&, const std::optional<std::string>&) { ++run.idEvents; });
    engine::RoutineHandle routine =
        host->StartCoroutine(DownloadRequest::VerifyOrDownloadFile(request, verifyOnly));
    // Ten seconds of real time bound the work done on the workers. The waits between polls pass in
    // frame time, 0.05 s a frame, so they cost little real time.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (routine.running() && std::chrono::steady_clock::now() < limit) {
      stage.Frame(0.05f);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    EXPECT_FALSE(routine.running());
    request->StateChanged.RemoveAll(this);
    request->ProgressChanged.RemoveAll(this);
    request->DownloadIdChanged.RemoveAll(this);
    return run;
  }
  // Steps frames, giving the workers time, until pred holds (10 s at most).
  bool Until(const std::function<bool()>& pred) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!pred()) {
      // Running out of time is reported as false, so callers wrap this in an ASSERT and stop
      // there.
      if (std::chrono::steady_clock::now() > limit) return false;
      stage.Frame(0.05f);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
  }
  std::vector<std::string> Calls() {
    // Returns a copy made under the lock, as a worker may be adding a call at the same moment.
    std::lock_guard lock(service->mu);
    return service->calls;
  }

  // Declared first, so it is built before the other members and destroyed after them, the host
  // included.
  Corvane::Test::Stage stage;
  fs::path folder;
  std::string dest;
  std::string md5;
  std::shared_ptr<FakeService> service = std::make_shared<FakeService>();
  std::shared_ptr<DownloadManager> manager;
  engine::Ref<DownloadRoutineHost> host;
  const std::string url = "https://cdn.test/pack.pck";
};

// The blocks share one destination and depend on their order: the first needs it missing, and the
// file written after it serves the rest.
TEST_F(DownloadServiceTest, AFileInPlaceIsCheckedWithoutTheServiceAndVerifyOnlyFailsWithoutOne) {
  {
    SCOPED_TRACE("missing file, verify only");
    Run run = Go(manager->BuildRequest(url, dest, md5), true);
    EXPECT_THAT(run.states, ElementsAre(State::Failed));
  }
  std::ofstream(dest, std::ios::binary) << "the pack's bytes";
  {
    SCOPED_TRACE("file, no hash");
    auto request = manager->BuildRequest(url, dest, std::nullopt);
    // Not verify-only, yet the service isn't asked: without a hash a file in place is enough.
    Run run = Go(request, false);
    EXPECT_THAT(run.states, ElementsAre(State::Downloading, State::Complete));
    EXPECT_EQ(request->Progress(), 0.0f);
  }
  {
    SCOPED_TRACE("file, other hash, verify only");
    Run run = Go(manager->BuildRequest(url, dest, std::string(32, '0')), true);
    EXPECT_THAT(run.states, ElementsAre(State::Downloading, State::Failed));
  }
  {
    SCOPED_TRACE("file, 30 digits of its own hash");
    Run run = Go(manager->BuildRequest(url, dest, md5.substr(0, 30)), true);
    EXPECT_THAT(run.states, ElementsAre(State::Downloading, State::Failed));
  }
  // Covers all four runs at once; a single status query in one of them would show here.
  EXPECT_THAT(Calls(), ::testing::IsEmpty());
}

TEST_F(DownloadServiceTest, AFirstDownloadStartsAFreshTransferPollsItAndMovesTheVerifiedFile) {
  service->startIds = {"7"};
  service->statuses["7"] = {10, 60, 100};
  auto request = manager->BuildRequest(url, dest, md5);
  Run run = Go(request, false);
  // No stored id: -1 and "???" without asking the service.
  EXPECT_THAT(Calls(),
              ElementsAre("start " + url + " guid.tmp", "status 7", "status 7", "status 7", "move 7"));
  // One Downloading comes from starting the transfer and one from each poll that gave 10 and 60.
  // The poll that gives 100 raises none and leads straight to Complete.
  EXPECT_THAT(run.states,
              ElementsAre(State::Downloading, State::Downloading, State::Downloading, State::Complete));
  // The 0 comes from the -1 branch before the start; the other three are the polled values.
  EXPECT_THAT(run.progress, ElementsAre(0.0f, 10.0f, 60.0f, 100.0f));
  EXPECT_EQ(request->State(), State::Complete);
  // Success doesn't clear the stored id.
  EXPECT_EQ(DownloadManager::GetDownloadId(url, dest), "7");
  // Reads the raw key, so a change to its format fails here; ids stored under the old key would no
  // longer be found.
  EXPECT_EQ(engine::PlayerPrefs::GetString("downloadID" + url + dest), "7");
}

TEST_F(DownloadServiceTest, ATransferOfAnEarlierRunIsFollowedNotStartedAgain) {
  // Stands for an id left by an earlier run. The first poll then gives 40 and not -1, so there is
  // no start call and no progress of 0.
  DownloadManager::StoreDownloadId(url, dest, "41");
  service->statuses["41"] = {40, 80, 100};
  auto request = manager->BuildRequest(url, dest, md5);
  Run run = Go(request, false);
  EXPECT_THAT(Calls(), ElementsAre("status 41", "status 41", "status 41", "move 41"));
  EXPECT_THAT(run.progress, ElementsAre(40.0f, 80.0f, 100.0f));
  EXPECT_EQ(request->State(), State::Complete);
}

TEST_F(DownloadServiceTest, ServiceErrorsFailOrStartAgainByTheirCode) {
  struct Case {
    int32_t error;
    bool restarts;
  };
  // The failing codes come first and the restarting ones last. 200 restarts too, as a failed
  // transfer whose response code was itself no error.
  for (const Case& c : std::vector<Case>{{404, false}, {403, false}, {503, true}, {500, true}, {200, true}}) {
    SCOPED_TRACE(c.error);
    service->calls.clear();
    service->startIds = {"2"};
    service->statuses = {{"1", {-1}}, {"2", {100}}};
    service->errors = {{"1", c.error}};
    DownloadManager::StoreDownloadId(url, dest, "1");
    // Needed between cases: a restarting case leaves the file in place, and with no hash the next
    // run would complete on it without calling the service.
    std::filesystem::remove(dest);
    auto request = manager->BuildRequest(url, dest, std::nullopt);
    Go(request, false);
    if (c.restarts) {
      EXPECT_THAT(Calls(),
                  ElementsAre("status 1", "error 1", "start " + url + " guid.tmp", "status 2", "move 2"));
      EXPECT_EQ(request->State(), State::Complete);
      EXPECT_EQ(DownloadManager::GetDownloadId(url, dest), "2");
    } else {
      EXPECT_THAT(Calls(), ElementsAre("status 1", "error 1"));
      EXPECT_EQ(request->State(), State::Failed);
      EXPECT_EQ(request->ErrorCode(), std::to_string(c.error));
      EXPECT_EQ(DownloadManager::GetDownloadId(url, dest), std::nullopt);
      // The default "absent" doesn't come back, which shows the key still exists and holds an
      // empty string.
      EXPECT_EQ(engine::PlayerPrefs::GetString("downloadID" + url + dest, "absent"), "");
    }
  }
}

TEST_F(DownloadServiceTest, AFailedMoveDropsTheTransferAndAStartWithoutIdOrABadCopyFails) {
  {
    SCOPED_TRACE("move fails, then the next transfer moves");
    service->startIds = {"5", "6"};
    service->statuses = {{"5", {100}}, {"6", {100}}};
    service->errors = {{"5", 503}};  // the service no longer knows the removed transfer
    service->moveWorks = false;
    auto request = manager->BuildRequest(url, dest, std::nullopt);
    engine::RoutineHandle routine =
        host->StartCoroutine(DownloadRequest::VerifyOrDownloadFile(request, false));
    // The fourth call is the removal after start, status and move, so the move has certainly
    // failed before moveWorks is turned on.
    ASSERT_TRUE(Until([this] { return Calls().size() >= 4; }));
    {
      // The routine is still running here, so a worker could be reading the flag.
      std::lock_guard lock(service->mu);
      service->moveWorks = true;
    }
    ASSERT_TRUE(Until([&routine] { return !routine.running(); }));
    // After the removal the request still holds id 5, so it is polled and its error asked once
    // more. The scripted 503 then allows the start of 6; the default 404 would have ended the run.
    EXPECT_THAT(Calls(),
                ElementsAre("start " + url + " guid.tmp", "status 5", "move 5", "remove 5", "status 5",
                            "error 5", "start " + url + " guid.tmp", "status 6", "move 6"));
    EXPECT_EQ(request->State(), State::Complete);
  }
  {
    SCOPED_TRACE("no id");
    // The file moved by the block above would be accepted unchecked, and its stored id 6 would be
    // followed, so both are cleared first.
    std::filesystem::remove(dest);
    DownloadManager::StoreDownloadId(url, dest, std::nullopt);
    service->calls.clear();
    service->startIds.clear();
    auto request = manager->BuildRequest(url, dest, std::nullopt);
    Go(request, false);
    EXPECT_EQ(request->State(), State::Failed);
    EXPECT_EQ(request->ErrorCode(), "no id");
    // The one call is the start: with no stored id, the status and the error are answered without
    // the service.
    EXPECT_EQ(Calls().size(), 1u);
  }
  {
    SCOPED_TRACE("the moved copy is not the expected file");
    std::filesystem::remove(dest);
    service->startIds = {"9"};
    service->statuses = {{"9", {100}}};
    // The transfer itself succeeds, but the content it delivers doesn't match md5.
    service->content = "something else";
    auto request = manager->BuildRequest(url, dest, md5);
    Go(request, false);
    EXPECT_EQ(request->State(), State::Failed);
    EXPECT_EQ(request->ErrorCode(), "MD5 mismatch");
    // The rejected copy must not stay, or a request without a hash would take it as complete.
    EXPECT_FALSE(fs::exists(dest));
  }
}

TEST(DownloadManagerTest, ErrorCodesIdsAndResponseCodesFollowTheirRules) {
  struct Case {
    std::string code;
    bool retry;
  };
  // The pairs 499 and 500, 599 and 600 fix both ends of the retry range. The last three entries
  // are not whole numbers: empty, broken by a letter, and with a leading space, which is not
  // skipped.
  for (const Case& c : std::vector<Case>{{"???", true},
                                         {"200", true},
                                         {"500", true},
                                         {"599", true},
                                         {"404", false},
                                         {"600", false},
                                         {"499", false},
                                         {"", false},
                                         {"5x0", false},
                                         {" 500", false}}) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(DownloadManager::ErrorIsRecoverableWithRetry(c.code), c.retry);
  }
  // -1 is exempt from the range check, while 0 counts as an error like any other code outside 200
  // to 299.
  EXPECT_FALSE(DownloadManager::ResponseCodeIsError(-1));
  EXPECT_FALSE(DownloadManager::ResponseCodeIsError(200));
  EXPECT_FALSE(DownloadManager::ResponseCodeIsError(299));
  EXPECT_TRUE(DownloadManager::ResponseCodeIsError(300));
  EXPECT_TRUE(DownloadManager::ResponseCodeIsError(0));

  auto service = std::make_shared<FakeService>();
  DownloadManager manager(service);
  EXPECT_EQ(manager.CheckDownload(std::nullopt), -1);
  EXPECT_EQ(manager.CheckDownload(""), -1);
  EXPECT_EQ(manager.GetError(std::nullopt), "???");
  // The three calls above were answered by the manager itself.
  EXPECT_TRUE(service->calls.empty());
  // 9007199254740993 is 2^53 + 1, which a double can't hold, so a detour through floating point
  // would change the id.
  manager.TrackDownloadIds({"12", "9007199254740993"});
  EXPECT_THAT(service->tracked, ElementsAre(12, 9007199254740993LL));
  EXPECT_THROW(manager.TrackDownloadIds({"12", "abc"}), std::invalid_argument);
  // Still the earlier list: "12" was valid and came first, but the throw at "abc" happens before
  // anything is passed on.
  EXPECT_THAT(service->tracked, ElementsAre(12, 9007199254740993LL));
}

}  // namespace
}  // namespace Corvane
