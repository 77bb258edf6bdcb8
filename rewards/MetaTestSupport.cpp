/*
 * Runs the menu view models against a local gateway on a virtual clock. SetUp boots the
 * application, serves a configuration, fetches it through a real web manager, signs in and waits
 * for the heartbeat to set the server clock. Tests then move time through Frame, RunUntil and
 * Pass. A non-null memory marks the in-memory link and switches those methods from real waiting to
 * a scripted transport that follows engine time.
 */
#include "rewards/MetaTestSupport.h"

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include <boost/json.hpp>

#include "Scripts/Account/SessionService.h"
#include "app/AssetLoader.h"
#include "client/ViewModelServices.h"
#include "engine/AssetBundle.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/TypeRegistration.h"
#include "net/GlobalWebContext.h"
#include "net/Heartbeat.h"
#include "net/HeartbeatViewModel.h"
#include "net/MirelleWebManager.h"
#include "net/ServerPreferences.h"
#include "net/webmanager/WebCallAttempt.h"
#include "tools/packer/Packer.h"
#include "tools/source-tree/SourceTree.h"
#include "ui/ConfirmDownloadDialog.h"
#include "ui/ErrorModal.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::Test::RecordingMetaNue, Corvane::MetaNue);

namespace Corvane::Test {

// Arrays and objects are rebuilt recursively and other values are returned as they are. With
// "config" verbatim, {"config":{"a":1},"ids":[{"b":2}]} becomes
// {"CONFIG":{"a":1},"IDS":[{"B":2}]}.
boost::json::value UpperCaseKeys(const boost::json::value& v, const std::set<std::string>& verbatim) {
  if (const boost::json::array* list = v.if_array()) {
    boost::json::array out;
    for (const boost::json::value& e : *list) out.push_back(UpperCaseKeys(e, verbatim));
    return out;
  }
  const boost::json::object* o = v.if_object();
  if (!o) return v;
  boost::json::object out;
  for (const auto& kv : *o) {
    std::string key(kv.key());
    // std::toupper is undefined for negative values, which a plain char can hold, hence the cast.
    for (char& ch : key) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    // The verbatim lookup uses the key as it was spelled. The key itself is upper-cased either
    // way; the list protects just its value. Keys that differ only in case end up as one member
    // with the last value.
    out[key] = verbatim.count(std::string(kv.key())) ? kv.value() : UpperCaseKeys(kv.value(), verbatim);
  }
  return out;
}

engine::Routine RecordingMetaNue::WaitForMenuUpdate(bool onlyInNue) {
  refreshes.push_back(onlyInNue);
  // A refresh meant for the tutorial ends at once when the tutorial is complete. Other refreshes
  // look at hold once a frame, and both kinds count in finished.
  if (!(onlyInNue && completedNue)) {
    while (hold) co_await engine::NextFrame{};
  }
  ++finished;
}

MetaTest::MetaTest(GatewayLink link) : server(GatewayServerOptionsFor(link)) {
  if (link == GatewayLink::InMemory) memory = InMemoryGateway(server);
}

engine::Ref<AssetLoader> MetaTest::OpenContentBundle(const std::string& bundle) {
  namespace fs = std::filesystem;
  engine::Ref<AssetLoader> loader = h.App()->AssetLoader;
  if (!loader) loader = h.App()->AssetLoader = h.App()->gameObject().AddComponent<AssetLoader>();
  // The whole meta-content folder is packed on each call, so a bundle copied by an earlier call in
  // the same test is packed again with the new one.
  const fs::path content = h.dataDir / "meta-content";
  fs::create_directories(content);
  fs::copy(source_tree::Path("content/downloadable") / bundle, content / bundle,
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  packer::Pack(content, h.dataDir / "meta-packed");
  auto open = engine::AssetBundle::LoadFromFileAsync((h.dataDir / "meta-packed" / bundle).string());
  // These are EXPECT checks because ASSERT needs a function returning void; the loader is returned
  // even when the bundle failed to open.
  EXPECT_TRUE(RunUntil([&] { return open->isDone(); }));
  EXPECT_TRUE(loader->CompleteAssetBundleLoadRequest(bundle, *open)) << open->error();
  return loader;
}

engine::Ref<RecordingMetaNue> MetaTest::InstallTutorial() {
  engine::Ref<RecordingMetaNue> nue = h.App()->gameObject().AddComponent<RecordingMetaNue>();
  h.App()->MetaNue = nue;
  GiveServices(*nue, h.App());
  return nue;
}

void MetaTest::SetUp() {
  h.Boot({"Startup", "HUD"});
  engine::SceneManager::LoadScene(0);
  ASSERT_TRUE(RunUntil(
      [&] { return h.App() && h.App()->HasFinishedStartRoutines() && h.App()->LoadingScreenFinished; }));

  route.emplace(GatewayPort());
  // In memory, the calls go to the scripted transport instead of the route's plain http.
  if (memory) Tolvar::WebManager::WebCall<>::SetTransport(memory);
  // ConfigMembers and ConfigPaths end each member with a comma, so the "unused" entry closes the
  // Paths object without a trailing one. The configuration must be set before UpdateConfig fetches
  // it below.
  server.SetConfig(R"({"Version":"meta","Timeout":5000,"MaxRetries":1,)" + ConfigMembers() + R"("Paths":{)" +
                   ConfigPaths() + R"("unused":""}})");

  manager = std::make_shared<MirelleWebManager>(ServerPreferences::GetGatewayUri("/config"));
  if (memory) {
    // The manager's calls, and any other (the manager installs its HTTP client).
    manager->SetTransport(memory);
    Tolvar::WebManager::WebCall<>::SetTransport(memory);
  }
  context = std::make_shared<Net::GlobalWebContext>();
  context->Install(manager);
  auto fetch = manager->ConfigService().UpdateConfig();
  bool fetched = false;
  // Sets the flag when the call ends, whether it succeeded or not; the IsError check after the
  // wait tells the two apart.
  struct Done {
    static engine::Routine Run(std::shared_ptr<Tolvar::WebManager::WebCallBase> call, bool* done) {
      co_await call->Call();
      *done = true;
    }
  };
  h.App()->StartCoroutine(Done::Run(fetch, &fetched));
  ASSERT_TRUE(RunUntil([&] { return fetched; }));
  ASSERT_FALSE(fetch->IsError) << fetch->ErrorText();
  // The session is written straight into the authenticator, so the fixture signs in without a
  // request. This comes before UseWebManager hands the manager to the application.
  manager->SessionService().GetAuthenticator().SetState({"access-1", "refresh-1", "persona-1", "sess-1"});
  manager->SessionService().GetAuthenticator().success = true;
  h.App()->UseWebManager(manager);
  services = h.App()->Services;

  engine::GameObject& app = h.App()->gameObject();
  errors = app.AddComponent<ErrorModal>();
  h.App()->ErrorModal = errors;
  engine::Ref<Heartbeat> heartbeat = app.AddComponent<Heartbeat>();
  heartbeat->_heartbeatViewModel = app.AddComponent<HeartbeatViewModel>();
  GiveServices(*heartbeat, h.App());
  GiveServices(*heartbeat->_heartbeatViewModel, h.App());
  // The heartbeat has arrived once the client's server time is within 5000 ms of the store's.
  const double serverMs = static_cast<double>(store.ServerTime());
  ASSERT_TRUE(RunUntil([&] { return std::abs(Heartbeat::LastEpochMs() - serverMs) < 5000; }))
      << "the server clock follows the store's heartbeat";
  // Forgets the configuration and heartbeat requests made so far, so that a test's counts start
  // after the setup.
  server.ClearRequests();
  models_ = engine::GameObject::Create("MetaViewModels");
}

// The application lets go of the manager before the services and the manager are released. Closing
// the transport and stopping the server come next, and the last step waits up to 20 seconds for
// attempts still running. The null checks let this run after a SetUp that stopped early.
void MetaTest::TearDown() {
  if (context) context->Destroy();
  if (h.App()) h.App()->UseWebManager(nullptr);
  services.reset();
  manager.reset();
  // Exchanges still held for a later engine time end now, as cut.
  if (memory) memory->Close();
  server.Stop();
  EXPECT_TRUE(Tolvar::WebManager::WebCallAttempt::AwaitRunning(std::chrono::seconds(20)))
      << "a web attempt still runs";
}

void MetaTest::Frame(float dt) {
  h.Frame(dt);
  if (!memory) return;
  // The engine moves first, so the transport advances to the time this frame has just reached.
  EXPECT_TRUE(memory->AdvanceTo(engine::Time::unscaledTime)) << "a web attempt did not end in memory";
}

bool MetaTest::RunUntil(const std::function<bool()>& pred, float dt) {
  if (memory) {
    // With the default dt of 0.02, 2000 frames are 40 seconds of virtual time. The check after the
    // loop covers the state left by the last frame.
    for (int i = 0; i < 2000; ++i) {
      if (pred()) return true;
      Frame(dt);
    }
    return pred();
  }
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < limit) {
    if (pred()) return true;
    Frame(dt);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return pred();
}

void MetaTest::Pass(float seconds, float dt) {
  // Whole frames are run, so the time passed is rounded up: 0.3 seconds at a dt of 0.25 takes two
  // frames, or 0.5 seconds.
  for (float t = 0; t < seconds; t += dt) {
    Frame(dt);
    if (!memory) std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

std::vector<std::string> MetaTest::Errors() const {
  std::vector<std::string> out;
  if (!errors) return out;
  // The modal shows the first and queues the rest; none is closed here.
  for (std::size_t i = 0; i < errors->QueuedCount(); ++i) {
    const ErrorInfo* info = errors->At(i);
    if (info) out.push_back(info->DebugMessage() + "|" + info->ExceptionMessage());
  }
  return out;
}

double MetaTest::ServerNow() { return Heartbeat::LastEpochMs(); }

}  // namespace Corvane::Test
