// The content loader against the local gateway's content host, on the
// virtual clock: first and second starts, damaged caches and downloads,
// manifest names that would leave their folder, and lookups by name.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include "app/AppTestSupport.h"
#include "app/AssetLoader.h"
#include "app/BundleBuildInfo.h"
#include "app/FullBuildVersion.h"
#include "app/HostileInputTestSupport.h"
#include "app/WayriderContainer.h"
#include "common/Wayrider.h"
#include "common/WayriderConstants.h"
#include "engine/Application.h"
#include "engine/AssetBundleFile.h"
#include "engine/AssetBundleManifest.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/ui/TextGraphic.h"
#include "platform/codec/Md5.h"
#include "platform/json/Json.h"
#include "telemetry/MirelleAnalytics.h"
#include "tools/gateway/ContentFiles.h"
#include "tools/gateway/GatewayServer.h"
#include "tools/packer/Packer.h"
#include "tools/source-tree/SourceTree.h"
#include "ui/ConfirmDownloadDialog.h"
#include "ui/DialogStack.h"
#include "ui/StandardDialogs.h"

namespace Corvane::Test {
namespace {

namespace fs = std::filesystem;
using Corvane::Scripts::Util::WayriderConstants;
using gateway::ContentFiles;

// The client's start scene against the harness gateway with its content host.
struct ContentClient {
  // The constructor only records settings; nothing runs until h.Boot, so a test can still add
  // overrides first. With accept false the download question stays open until the test answers it.
  explicit ContentClient(bool accept = true) {
    h.setup.clientStartup = true;
    h.setup.acceptDownloads = accept;
    h.WriteOverride("ServerPreferences", R"({"GatewayIP": "127.0.0.1"})");
  }

  // Boots and starts in one step. A test that must damage files, script a gateway reply or list
  // the served files before the client starts calls h.Boot itself and loads scene 0 afterwards.
  void Boot() {
    h.Boot({"Startup", "LoadScreen", "HUD", "DeadScreen", "AuthScene"});
    engine::SceneManager::LoadScene(0);
  }
  // Frames (with a little real time each) until pred holds; false after 15 s.
  bool RunUntil(const std::function<bool()>& pred) {
    // The limit is real time, while each frame moves the client on by 0.02 virtual seconds. The
    // condition is tested before the first frame, so one that already holds runs no frame.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!pred()) {
      if (std::chrono::steady_clock::now() > limit) return false;
      h.Frame(0.02f);
      // Replies take real time to arrive. At 300 microseconds or more a frame, 15 real seconds
      // allow at most about 50,000 frames, or 1,000 virtual seconds; without the pause virtual
      // time would race much further ahead of the gateway.
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return true;
  }
  engine::Ref<AssetLoader> Loader() const {
    // Looked up afresh on each call, because a restart puts another loader in the application. It
    // is null while there is no application.
    return h.App() ? h.App()->AssetLoader : engine::Ref<AssetLoader>();
  }
  bool Ready() const { return Loader() && Loader()->StartComplete(); }
  std::string Dump() const {
    std::string out;
    for (const auto& l : h.LogLines()) out += l + "\n";
    return out;
  }

  AppHarness h;
};

// The bundles of the source tree's downloadable content: one per folder.
std::size_t DownloadableBundles() {
  std::size_t n = 0;
  // Counts direct subfolders; loose files beside them add nothing. Expected totals come from here,
  // so adding a content folder does not break the tests that compare against it.
  for (const auto& e : fs::directory_iterator(source_tree::Path("content/downloadable")))
    n += e.is_directory() ? 1 : 0;
  return n;
}

// The packed bundles and packs the gateway serves, as (served file, cached file).
std::vector<std::pair<std::string, fs::path>> ServedFiles(const AppHarness& h) {
  // Reads the served folders as they are now, so call it again after repacking to get the new
  // hashes. The second path is where the client is expected to keep its copy, whether or not that
  // file exists yet.
  std::vector<std::pair<std::string, fs::path>> out;
  for (const auto& e : fs::directory_iterator(h.servedDir / "AssetBundles")) {
    const std::string name = e.path().filename().string();
    if (name == "AssetBundleManifest") continue;
    const std::string md5 = platform::codec::Md5::ToHex(*platform::codec::Md5::OfFile(e.path().string()));
    // A bundle is cached under its name and hash, so "cards" with an MD5 starting 0123 becomes
    // "cards-0123...". New contents therefore mean a new path beside the old one.
    out.push_back({"AssetBundles/" + name, h.dataDir / "AssetBundles" / (name + "-" + md5)});
  }
  for (const auto& e : fs::directory_iterator(h.servedDir / "Audio")) {
    const std::string name = e.path().filename().string();
    if (name == "AudioManifest.json") continue;
    // A pack keeps its plain name in the cache, so the name says nothing about whether its
    // contents are current.
    out.push_back({"Audio/" + name, h.dataDir / "Audio" / name});
  }
  // Directory order is unspecified. Sorting puts "AssetBundles/" before "Audio/", so front() is a
  // bundle and back() a pack, and two lists of the same names line up index by index; the tests
  // below depend on both.
  std::sort(out.begin(), out.end());
  return out;
}

bool SameBytes(const fs::path& a, const fs::path& b) {
  return platform::codec::Md5::OfFile(a.string()) == platform::codec::Md5::OfFile(b.string());
}

std::vector<fs::path> FilesUnder(const fs::path& folder) {
  std::vector<fs::path> out;
  // With the error code, a folder that does not exist gives an empty list instead of an exception.
  std::error_code ec;
  for (const auto& e : fs::recursive_directory_iterator(folder, ec))
    if (e.is_regular_file()) out.push_back(e.path());
  return out;
}

// Restarts the application object and waits for the new loader.
bool Restart(ContentClient& c) {
  // The old loader must be noted before the restart. Ready() alone could be true at once for the
  // loader being replaced, and the wait would end before the new start had done anything.
  engine::Ref<AssetLoader> old = c.Loader();
  c.h.App()->RestartEverything();
  return c.RunUntil([&] { return c.Loader() && c.Loader() != old && c.Ready(); });
}

// Both starts share one data folder, and the content host's request counts run on across the
// restart. A count of one after the second start therefore means the cached copy was used.
TEST(ContentStart, AFirstStartDownloadsEverythingVerifiedAndASecondDownloadsNothing) {
  ContentClient c;
  c.Boot();
  ASSERT_TRUE(c.RunUntil([&] { return c.Ready(); })) << c.Dump();
  EXPECT_FALSE(c.Loader()->HadError()) << c.Dump();
  const auto files = ServedFiles(c.h);
  // Also guards the loops below, which would pass without checking anything if the list were
  // empty.
  ASSERT_EQ(files.size(), DownloadableBundles() + 2) << "the bundles and two packs";
  for (const auto& [served, cached] : files) {
    SCOPED_TRACE(served);
    EXPECT_TRUE(SameBytes(c.h.servedDir / served, cached));
    EXPECT_EQ(c.h.content->Requests(served), 1u);
  }
  // The superset check names bundles that must be open; the size check after it rules out a
  // missing or an extra one.
  EXPECT_THAT(c.Loader()->LoadedBundleNames(),
              ::testing::IsSupersetOf({std::string("cards"), std::string("wayrider_info"),
                                       std::string("wr") + WayriderConstants::RukanId,
                                       std::string("wr") + WayriderConstants::DolmakId}));
  EXPECT_EQ(c.Loader()->LoadedBundleNames().size(), DownloadableBundles());
  EXPECT_TRUE(engine::AudioMiddleware::EventLength("damage_hit")) << "the downloaded pack is loaded";
  // Lets the first start's routines finish, so the restart below begins from a settled
  // application.
  EXPECT_TRUE(c.RunUntil([&] { return c.h.App()->HasFinishedStartRoutines(); }));

  ASSERT_TRUE(Restart(c)) << c.Dump();
  EXPECT_FALSE(c.Loader()->HadError());
  for (const auto& [served, cached] : files) EXPECT_EQ(c.h.content->Requests(served), 1u) << served;
  EXPECT_TRUE(c.Loader()->IsBundleLoaded("cards"));
}

TEST(ContentStart, ABundleWhoseHashChangesIsFetchedUnderItsNewNameAndTheOldFileStays) {
  ContentClient c;
  c.Boot();
  ASSERT_TRUE(c.RunUntil([&] { return c.Ready(); })) << c.Dump();
  const auto before = ServedFiles(c.h);
  // The server's content changes: one more card in the card bundle.
  const fs::path changed = c.h.servedDir.parent_path() / "changed";
  // Works on a copy beside the served folder, so the source tree is not altered by the extra card.
  fs::copy(source_tree::Path("content/downloadable"), changed, fs::copy_options::recursive);
  std::ofstream(changed / "cards" / "5b0c1e7a-2f4d-4c1e-9a3b-1d2e3f4a5b99.template.json")
      << R"({"components": []})";
  // Repacks over the folder being served. The running loader keeps its open bundles; the new hash
  // matters at the next start.
  packer::Pack(changed, c.h.servedDir / "AssetBundles");
  const auto after = ServedFiles(c.h);
  ASSERT_TRUE(Restart(c)) << c.Dump();
  EXPECT_FALSE(c.Loader()->HadError());
  // Both lists are sorted by served name and the names did not change, so index i is the same file
  // in each. The cards bundle is requested twice, once per version, and the others once.
  for (std::size_t i = 0; i < after.size(); ++i) {
    const bool isCards = after[i].first == "AssetBundles/cards";
    SCOPED_TRACE(after[i].first);
    EXPECT_EQ(after[i].second != before[i].second, isCards) << "only the card bundle's hash changed";
    EXPECT_EQ(c.h.content->Requests(after[i].first), isCards ? 2u : 1u);
    EXPECT_TRUE(fs::exists(before[i].second)) << "older files stay";
  }
  EXPECT_TRUE(c.Loader()->LoadCard("5b0c1e7a-2f4d-4c1e-9a3b-1d2e3f4a5b99"))
      << "the new bundle is the one open";
}

TEST(ContentStart, ADamagedCachedFileIsFetchedAgain) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> damage;
  };
  // Writing one character at the front keeps the file's size, so checking the length would not
  // notice it. Halving the file changes size and hash, and removal leaves nothing to check.
  const std::vector<Case> cases = {
      {"wrong hash",
       [](const fs::path& f) { std::fstream(f, std::ios::in | std::ios::out | std::ios::binary).put('#'); }},
      {"truncated", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); }},
      {"missing", [](const fs::path& f) { fs::remove(f); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ContentClient c;
    c.Boot();
    ASSERT_TRUE(c.RunUntil([&] { return c.Ready(); })) << c.Dump();
    const auto files = ServedFiles(c.h);
    const auto& bundle = files.front();  // a bundle
    const auto& pack = files.back();     // an audio pack
    // One file of each kind is damaged because they are cached differently: the bundle's name
    // carries its hash, the pack's does not.
    k.damage(bundle.second);
    k.damage(pack.second);
    ASSERT_TRUE(Restart(c)) << c.Dump();
    EXPECT_FALSE(c.Loader()->HadError()) << c.Dump();
    for (const auto& [served, cached] : files) {
      const bool damaged = served == bundle.first || served == pack.first;
      // One request from the first start, plus one from the restart for the two damaged files: 2
      // for those, 1 for the rest.
      EXPECT_EQ(c.h.content->Requests(served), damaged ? 2u : 1u) << served;
      EXPECT_TRUE(SameBytes(c.h.servedDir / served, cached)) << served;
    }
  }
}

TEST(ContentStart, ADamagedDownloadIsNeverKeptUnderItsName) {
  // A truncated or altered copy is fetched again at once; a server error
  // fails the download (one attempt here), which the error dialog reports,
  // and leaves no file behind that a later start would trust.
  struct Case {
    ContentFiles::Damage damage;
    // How many replies in a row are damaged. After that many the host serves the file whole, which
    // lets a retry or the restart succeed.
    int times;
    bool fails;
  };
  // The two WrongHash rows mark the retry limit: after two bad copies the third request succeeds,
  // while three bad copies fail the download. A server error fails on its first reply.
  for (const Case k :
       {Case{ContentFiles::Damage::Truncated, 1, false}, Case{ContentFiles::Damage::WrongHash, 2, false},
        Case{ContentFiles::Damage::WrongHash, 3, true}, Case{ContentFiles::Damage::ServerError, 1, true}}) {
    SCOPED_TRACE(static_cast<int>(k.damage));
    SCOPED_TRACE(k.times);
    ContentClient c;
    c.h.Boot({"Startup", "LoadScreen", "HUD", "DeadScreen", "AuthScene"});
    const auto files = ServedFiles(c.h);
    const auto& [served, cached] = files.front();
    // Must come before scene 0 loads, because that starts the downloads.
    c.h.content->Break(served, k.damage, k.times);
    engine::SceneManager::LoadScene(0);
    if (!k.fails) {
      ASSERT_TRUE(c.RunUntil([&] { return c.Ready(); })) << c.Dump();
      EXPECT_FALSE(c.Loader()->HadError()) << c.Dump();
      // Each damaged reply costs one request and the good one a last: truncated once makes 2, a
      // wrong hash twice makes 3.
      EXPECT_EQ(c.h.content->Requests(served), static_cast<std::size_t>(k.times) + 1);
      EXPECT_TRUE(SameBytes(c.h.servedDir / served, cached));
      continue;
    }
    // Waits for the dialog as well as the error flag, since the dialog is pressed below and need
    // not be up in the frame the flag is set.
    ASSERT_TRUE(c.RunUntil([&] {
      return c.Loader() && c.Loader()->HadError() && c.h.App()->DialogStack &&
             c.h.App()->DialogStack->TopDialog();
    })) << c.Dump();
    EXPECT_FALSE(c.Ready()) << "ready only once the error dialog is closed";
    EXPECT_FALSE(fs::exists(cached));
    // A partial download left under a temporary name counts as left behind too, wherever it lies
    // in the data folder.
    for (const fs::path& f : FilesUnder(c.h.dataDir)) EXPECT_NE(f.extension(), ".tmp") << f;
    // The dialog's yes restarts; this time the file arrives whole.
    engine::Ref<SimpleDialog> dialog = c.h.App()->DialogStack->TopDialog().as<SimpleDialog>();
    ASSERT_TRUE(dialog);
    // Taken before the press, because the press replaces the loader and the wait below has to tell
    // the two apart.
    engine::Ref<AssetLoader> old = c.Loader();
    ASSERT_TRUE(dialog->_yesControl);
    dialog->_yesControl->Press();
    ASSERT_TRUE(c.RunUntil([&] { return c.Loader() && c.Loader() != old && c.Ready(); })) << c.Dump();
    EXPECT_FALSE(c.Loader()->HadError());
    // The damaged replies were used up by the first start, so the same request now gets the whole
    // file.
    EXPECT_TRUE(SameBytes(c.h.servedDir / served, cached));
  }
}

// A short run ends while its content downloads (the client's --frames): the
// downloads the shutdown cuts short are no error, none is fetched again and
// nothing is reported.
TEST(ContentStart, AShutdownDuringTheDownloadsReportsNothingAndFetchesNothingMore) {
  ContentClient c;
  c.h.Boot({"Startup", "LoadScreen", "HUD", "DeadScreen", "AuthScene"});
  const auto files = ServedFiles(c.h);
  // Requests summed over the content files. The manifests are not in the list, so fetching them
  // does not end the wait below.
  auto requests = [&] {
    std::size_t n = 0;
    for (const auto& f : files) n += c.h.content->Requests(f.first);
    return n;
  };
  engine::SceneManager::LoadScene(0);
  // Gateway calls are admitted one at a time: once the first file is asked
  // for, the others wait their turn.
  ASSERT_TRUE(c.RunUntil([&] { return requests() > 0; })) << c.Dump();
  ASSERT_FALSE(c.Ready());
  const std::size_t before = requests();
  ASSERT_LT(before, files.size()) << "the run must end mid-download";
  engine::Engine::current()->Shutdown();
  // Log lines are queued, so the queue is emptied here; a warning written during the shutdown
  // could otherwise be missed by the check.
  Tolvar::Log::ProcessQueue();
  // The text before the first bar is the level as a number, and a lower number is less severe. Any
  // line at Warn or above fails the test.
  for (const std::string& line : c.h.LogLines())  // "level|tag|message"
    EXPECT_LT(std::stoi(line.substr(0, line.find('|'))), static_cast<int>(Tolvar::Log::Level::Warn)) << line;
  EXPECT_THAT(c.h.Console(engine::LogType::Error), ::testing::IsEmpty());
  EXPECT_THAT(c.h.Console(engine::LogType::Warning), ::testing::IsEmpty());
  // Real time, not frames: a request still on its way gets the chance to reach the gateway and be
  // counted.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(requests(), before) << "nothing is fetched once the shutdown began";
}

TEST(ContentStart, AManifestNameThatWouldLeaveItsFolderFailsLikeAFailedDownload) {
  // The names cover a parent step, an absolute path, an embedded null, a subfolder, a backslash
  // and an empty name. The explicit length 7 keeps the null and what follows it; without it the
  // string would end after "a".
  for (const std::string& name :
       {std::string("../x.pck"), std::string("/tmp/abs.pck"), std::string("a\0b.pck", 7),
        std::string("sub/x.pck"), std::string("..\\x.pck"), std::string("")}) {
    // Written as JSON so that the null and the backslash show up escaped in the trace.
    SCOPED_TRACE(platform::json::Serialize(boost::json::value(std::string_view(name))));
    ContentClient c;
    c.h.Boot({"Startup", "LoadScreen", "HUD", "DeadScreen", "AuthScene"});
    // The hash belongs to a pack that is really served, so the name is the one thing wrong with
    // the entry.
    const std::string good = platform::codec::Md5::ToHex(
        *platform::codec::Md5::OfFile((c.h.servedDir / "Audio" / "Menu.pck").string()));
    boost::json::array manifest{boost::json::object{{"BundleName", name}, {"BundleHash", good}}};
    // Replaces the gateway's audio manifest with the one-entry list, and has to be in place before
    // the scene load asks for it.
    c.h.gateway->Script("/content/Audio/AudioManifest.json",
                        gateway::ScriptedReply::Json(platform::json::Serialize(manifest)));
    engine::SceneManager::LoadScene(0);
    ASSERT_TRUE(c.RunUntil([&] {
      return c.Loader() && c.Loader()->HadError() && c.h.App()->DialogStack &&
             c.h.App()->DialogStack->TopDialog();
    })) << c.Dump();
    EXPECT_FALSE(fs::exists(c.h.dataDir.parent_path() / "x.pck"));
    EXPECT_FALSE(fs::exists("/tmp/abs.pck"));
    for (const fs::path& f : FilesUnder(c.h.dataDir.parent_path())) {
      // The path relative to the common parent must start with one of the three known folders:
      // "data/Audio/Menu.pck" passes, while "x.pck" directly under the parent fails.
      const std::string where = fs::relative(f, c.h.dataDir.parent_path()).string();
      EXPECT_TRUE(where.rfind("data/", 0) == 0 || where.rfind("streaming/", 0) == 0 ||
                  where.rfind("served/", 0) == 0)
          << where;
    }
    // The name must be refused before a download address is built from it, not after a reply has
    // come back.
    for (const auto& r : c.h.gateway->Requests())
      EXPECT_EQ(r.path.find("x.pck"), std::string::npos) << r.target;
  }
}

TEST(ContentStart, MissingDownloadsAskOnceAndStartAfterTheSingleYes) {
  ContentClient c(false);
  c.Boot();
  ASSERT_TRUE(c.RunUntil([&] { return c.Loader() && c.Loader()->ConfirmDialogInstance(); })) << c.Dump();
  // Twenty more frames give a second question time to appear, and a download time to begin without
  // consent, before both are ruled out.
  c.h.Frames(20);
  EXPECT_EQ(c.h.App()->DialogStack->Dialogs().size(), 1u) << "one question for all six downloads";
  for (const auto& [served, cached] : ServedFiles(c.h))
    EXPECT_EQ(c.h.content->Requests(served), 0u) << served;
  EXPECT_FALSE(c.Ready());
  engine::Ref<ConfirmDownloadDialog> dialog = c.Loader()->ConfirmDialogInstance();
  // The progress panel exists along with the question but stays inactive until the player
  // confirms.
  engine::Ref<DownloadProgressDialog> panel = dialog->ProgressDialog();
  ASSERT_TRUE(panel && panel->_progressText);
  EXPECT_FALSE(panel->gameObject().activeSelf());
  dialog->OnConfirm();
  EXPECT_TRUE(panel->gameObject().activeSelf());
  std::vector<std::string> texts;
  // The panel can be destroyed while the start finishes, so it is tested each time. A text is
  // stored when it differs from the last one, giving the sequence shown instead of one entry per
  // frame.
  ASSERT_TRUE(c.RunUntil([&] {
    if (panel && (texts.empty() || texts.back() != panel->_progressText->text()))
      texts.push_back(panel->_progressText->text());
    return c.Ready();
  })) << c.Dump();
  // With four content folders and the two packs the text must contain " of 6" at some point.
  EXPECT_THAT(texts,
              ::testing::Contains(::testing::HasSubstr(" of " + std::to_string(DownloadableBundles() + 2))))
      << "the progress counts every download";
  EXPECT_FALSE(c.Loader()->HadError());
  for (const auto& [served, cached] : ServedFiles(c.h))
    EXPECT_TRUE(SameBytes(c.h.servedDir / served, cached));
  EXPECT_THAT(c.h.App()->MirelleAnalytics->Events(), ::testing::Contains("supplementaryDownload::Accepted"));
  // Readiness and the closing of the dialog need not fall in the same frame.
  c.h.Frames(2);
  EXPECT_TRUE(c.h.App()->DialogStack->Dialogs().empty()) << "the question closes when the start ends";
}

TEST(ContentStart, AFatBuildUsesItsPackagedCopiesAndDropsPacksNoManifestNames) {
  ContentClient c;
  c.h.WriteOverride("BuildPreferences", R"({"FatBuild": true})");
  c.h.Boot({"Startup", "LoadScreen", "HUD", "DeadScreen", "AuthScene"});
  const auto files = ServedFiles(c.h);
  fs::create_directories(c.h.streamingDir / "AssetBundles");
  fs::create_directories(c.h.streamingDir / "Audio");
  for (const auto& [served, cached] : files) {
    // Packaged copies carry the same file names as the cache: name and hash for a bundle, the
    // plain name for a pack.
    const fs::path packaged = served.rfind("Audio/", 0) == 0
                                  ? c.h.streamingDir / "Audio" / cached.filename()
                                  : c.h.streamingDir / "AssetBundles" / cached.filename();
    fs::copy_file(c.h.servedDir / served, packaged);
  }
  // One packaged bundle is damaged: it is downloaded instead.
  const auto& damaged = files.front();
  // The file name still holds the right hash, so the damage shows only when the contents are
  // checked.
  fs::resize_file(c.h.streamingDir / "AssetBundles" / damaged.second.filename(), 10);
  fs::create_directories(c.h.dataDir / "Audio");
  // The bytes of a listed pack under a name the manifest does not have: it is kept for its
  // contents. The next pack matches no entry by name or hash and must go.
  fs::copy_file(c.h.servedDir / "Audio" / "Menu.pck", c.h.dataDir / "Audio" / "Listed.pck");
  std::ofstream(c.h.dataDir / "Audio" / "Stale.pck") << "{}";
  std::ofstream(c.h.dataDir / "Audio" / "Notes.txt") << "kept";
  engine::SceneManager::LoadScene(0);
  ASSERT_TRUE(c.RunUntil([&] { return c.Ready(); })) << c.Dump();
  EXPECT_FALSE(c.Loader()->HadError()) << c.Dump();
  // The damaged bundle is requested once; the other files come from the package and are not
  // requested at all.
  for (const auto& [served, cached] : files)
    EXPECT_EQ(c.h.content->Requests(served), served == damaged.first ? 1u : 0u) << served;
  EXPECT_TRUE(SameBytes(c.h.servedDir / damaged.first, damaged.second));
  EXPECT_EQ(c.Loader()->LoadedBundleNames().size(), DownloadableBundles());
  EXPECT_TRUE(fs::exists(c.h.dataDir / "Audio" / "Listed.pck")) << "its MD5 is a manifest entry's";
  EXPECT_FALSE(fs::exists(c.h.dataDir / "Audio" / "Stale.pck"));
  EXPECT_TRUE(fs::exists(c.h.dataDir / "Audio" / "Notes.txt")) << "only .pck files are judged";
  EXPECT_TRUE(AssetLoader::HasLoadedAudioBundles());
}

TEST(ContentStart, MaintenanceRequestsNoManifestAndTheLoaderNeverGetsReady) {
  ContentClient c;
  c.h.Boot({"Startup", "LoadScreen", "HUD", "DeadScreen", "AuthScene"});
  // The fragment ends in a comma because it is inserted into the configuration object ahead of
  // other members.
  c.h.ServeGatewayConfig(R"("MaintenanceMode":true,)");
  engine::SceneManager::LoadScene(0);
  // There is no event to wait for, so a fixed span is run: 200 frames of 0.05 s make 10 virtual
  // seconds, with at least 60 ms of real time for requests to arrive.
  for (int i = 0; i < 200; ++i) {
    c.h.Frame(0.05f);
    std::this_thread::sleep_for(std::chrono::microseconds(300));
  }
  EXPECT_FALSE(c.Ready());
  EXPECT_EQ(c.h.gateway->CountTo("/content/AssetBundles/AssetBundleManifest"), 0u);
  EXPECT_EQ(c.h.gateway->CountTo("/content/Audio/AudioManifest.json"), 0u);
}

// ---- lookups on the packed content ----

class ContentLookup : public ::testing::Test {
 protected:
  void SetUp() override {
    c.Boot();
    // Waits past readiness for the start routines and the loading screen, so that they do not
    // interfere with the lookups. If this fails, the test body is not run.
    ASSERT_TRUE(c.RunUntil([&] {
      return c.Ready() && c.h.App()->HasFinishedStartRoutines() && c.h.App()->LoadingScreenFinished;
    })) << c.Dump();
  }
  // Looks the loader up on each call; the reference is good while that loader lives, so do not
  // keep it across a restart.
  AssetLoader& L() { return *c.Loader(); }
  WayriderContainer& W() { return *c.h.App()->WayriderContainer; }
  // GoogleTest makes a new fixture for every test, so each one boots its own client and changes do
  // not carry over.
  ContentClient c;
};

constexpr const char* kEmberBolt = "5b0c1e7a-2f4d-4c1e-9a3b-1d2e3f4a5b01";

TEST_F(ContentLookup, CardsAndHeroesLoadByIdAndUnknownIdsAreNotFound) {
  engine::Ref<engine::GameObject> card = L().LoadCard(kEmberBolt);
  ASSERT_TRUE(card);
  EXPECT_EQ(card->name(), kEmberBolt) << "a template is named after its asset";
  EXPECT_EQ(L().LoadAllCards<engine::GameObject>().size(), 5u);
  EXPECT_FALSE(L().LoadCard("00000000-0000-0000-0000-000000000000"));
  // The argument is looked up as an asset name, not followed as a path, so this is simply not
  // found.
  EXPECT_FALSE(L().LoadCard("../cards"));

  engine::Ref<Wayrider> hero = W().TryGetWayrider(WayriderConstants::RukanId);
  ASSERT_TRUE(hero);
  EXPECT_EQ(hero->WayriderId, WayriderConstants::RukanId);
  engine::Ref<WayriderInfo> info = W().TryGetWayriderInfo(WayriderConstants::DolmakId);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->NameKey, std::string(WayriderConstants::DolmakId) + "_Name");
  EXPECT_FALSE(W().TryGetWayriderInfo(WayriderConstants::QuorimId)) << "no record: absent, not an error";

  // A hero whose bundle is not open.
  EXPECT_THROW(W().TryGetWayrider(WayriderConstants::QuorimId), std::out_of_range);
  EXPECT_FALSE(W().OpenWayrider(WayriderConstants::QuorimId)) << "the open-bundle lookup gives none instead";
  // The same object as the first lookup gave, not a second copy.
  EXPECT_EQ(W().OpenWayrider(WayriderConstants::RukanId), hero);
  try {
    // The error comes from the call itself, before there is any request to wait on.
    W().GetWayriderAsync(WayriderConstants::QuorimId);
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()),
              std::string("Asset bundle wr") + WayriderConstants::QuorimId + " not found");
  }
}

TEST_F(ContentLookup, AsynchronousRequestsGiveTheirAssetInALaterFrame) {
  struct Case {
    std::string what;
    std::shared_ptr<AssetLoader::Request<engine::GameObject>> request;
    std::string root;  // "" for absent
  };
  std::vector<Case> cases = {
      {"hero", W().GetWayriderAsync(WayriderConstants::RukanId), "WayriderGraph"},
      {"arena", W().GetArenaPrefabAsync(WayriderConstants::RukanId), "ArenaPrefab"},
      {"portrait", W().GetPortraitPrefabAsync(WayriderConstants::DolmakId), "PortraitPrefab"},
      {"aura", W().GetAuraUIAsync(WayriderConstants::DolmakId), "AuraPrefab"},
      {"local ui", W().GetWayriderUIObject(WayriderConstants::RukanId, true), "WRUIObjectLocal"},
      {"remote ui", W().GetWayriderUIObject(WayriderConstants::RukanId, false), "WRUIObjectRemote"},
      {"missing asset", L().LoadAsync<engine::GameObject>(AssetLoader::MirelleAssetBundle::Cards, "nope"),
       ""},
  };
  // No frame has run since the requests were made, so none may be finished, not even the one for a
  // missing asset.
  for (auto& k : cases) EXPECT_TRUE(k.request->keepWaiting()) << k.what;
  c.h.Frames(2);
  for (auto& k : cases) {
    SCOPED_TRACE(k.what);
    EXPECT_FALSE(k.request->keepWaiting());
    // A missing asset finishes its request with a null result; it neither throws nor keeps its
    // caller waiting. Null is compared as the empty name.
    engine::Ref<engine::GameObject> got = k.request->Result();
    EXPECT_EQ(got ? got->name() : std::string(), k.root);
  }
}

TEST_F(ContentLookup, AMemoryClearingChangeReopensTheBundlesOnlyWhenAsked) {
  engine::Ref<engine::GameObject> before = L().LoadCard(kEmberBolt);
  engine::Routine keep = L().OnMemoryClearSceneChange(false);
  c.h.Frame();
  EXPECT_TRUE(before) << "without reloadBundles nothing is closed";

  // Reopening is spread over frames, so it is started as a coroutine and the test waits for its
  // handle to stop running.
  engine::RoutineHandle reload = L().StartCoroutine(L().OnMemoryClearSceneChange(true));
  ASSERT_TRUE(c.RunUntil([&] { return !reload.running(); }));
  EXPECT_FALSE(before) << "objects of a closed bundle are gone";
  // The old reference does not come back to life when the bundle reopens; the card has to be
  // loaded again.
  engine::Ref<engine::GameObject> after = L().LoadCard(kEmberBolt);
  ASSERT_TRUE(after);
  EXPECT_EQ(after->name(), kEmberBolt);
  EXPECT_EQ(L().LoadedBundleNames().size(), DownloadableBundles());

  // With nothing to do, the coroutine ends inside StartCoroutine, so its handle is already stopped
  // before any frame runs.
  engine::RoutineHandle none = L().StartCoroutine(L().ReloadBundle("not_open"));
  EXPECT_FALSE(none.running()) << "a bundle that is not open: nothing to do";
  EXPECT_FALSE(L().IsBundleLoaded("not_open"));
}

TEST_F(ContentLookup, TheBuildVersionIsABuiltInResourceAndTheLabelFallsBackToTheAppVersion) {
  engine::Ref<FullBuildVersion> version = FullBuildVersion::Load();
  ASSERT_TRUE(version);
  EXPECT_EQ(version->Version, "0.1.0-local");
  version->SetVersion("9.9");
  EXPECT_EQ(version->Version, "0.1.0-local") << "authoring only";
  // With a stored version the label shows that text; with an empty one it shows the application's
  // version.
  for (const std::string& stored : {std::string("0.1.0-local"), std::string()}) {
    SCOPED_TRACE(stored);
    // Sets the field directly, since SetVersion changes nothing here. The label reads the same
    // loaded object, so this must come before the label is made.
    version->Version = stored;
    engine::Ref<engine::GameObject> label = engine::GameObject::Create("BuildNumber");
    engine::Ref<engine::TextGraphic> text = label->AddComponent<engine::UiMeshText>();
    label->AddComponent<BuildNumber>();
    c.h.Frame();
    EXPECT_EQ(text->text(), stored.empty() ? engine::Application::version() : stored);
  }
}

TEST(ContentNames, HeroBundlesSpritesAndUrlTemplates) {
  EXPECT_EQ(AssetLoader::MirelleAssetBundle::GetWayriderBundleById(WayriderConstants::RukanId).Name,
            std::string("wr") + WayriderConstants::RukanId);
  using S = WayriderContainer::WRSprite;
  // The icon uses the bare id; the other sprites add a hyphen and the name of their kind.
  EXPECT_EQ(WayriderContainer::UISpriteAddressableName("abc", S::Icon), "abc");
  EXPECT_EQ(WayriderContainer::UISpriteAddressableName("abc", S::DeckFeed_Featured), "abc-DeckFeed_Featured");
  EXPECT_EQ(WayriderContainer::UISpriteAddressableName("abc", S::DeckFeed_Row), "abc-DeckFeed_Row");
  // Every occurrence of a placeholder is filled, and the value is percent-encoded: the slashes in
  // "a b/../c" become %2F, so a bundle name cannot add path segments to the address.
  EXPECT_EQ(
      AssetLoader::FillUrlTemplate("http://h/c/{bundleName}?h={hash}&again={bundleName}", "a b/../c", "ff"),
      "http://h/c/a%20b%2F..%2Fc?h=ff&again=a%20b%2F..%2Fc");
  const std::string folder = (fs::temp_directory_path() / "corvane-names").string();
  // Two dots in a row are refused anywhere, so "x..y" fails although it has no separator and would
  // stay in its folder.
  for (const char* bad : {"", ".", "..", "../x", "a/b", "a\\b", "x..y"})
    EXPECT_FALSE(AssetLoader::IsSafeFileName(bad, folder)) << bad;
  EXPECT_FALSE(AssetLoader::IsSafeFileName(std::string("a\0b", 3), folder));
  EXPECT_TRUE(AssetLoader::IsSafeFileName("cards-0123", folder));
  // A folder given with a trailing separator must be accepted as well.
  EXPECT_TRUE(AssetLoader::IsSafeFileName("Menu.pck", folder + "/"));
}

TEST(ContentNames, AudioManifestHashesReadAsFourGroupsOfEightDigits) {
  struct Case {
    const char* hash;
    const char* read;  // nullptr: the read fails
  };
  // Reading takes the first 32 hex digits, lowers their case and ignores what follows. It fails on
  // 30 digits, on a letter that is not hex (the z is digit 20, in the third group) and on an empty
  // text.
  for (const Case k : {Case{"00112233445566778899aabbccddeeff", "00112233445566778899aabbccddeeff"},
                       Case{"00112233445566778899AABBCCDDEEFF", "00112233445566778899aabbccddeeff"},
                       Case{"00112233445566778899aabbccddeeff-tail", "00112233445566778899aabbccddeeff"},
                       Case{"00112233445566778899aabbccddee", nullptr},
                       Case{"0011223344556677889zaabbccddeeff", nullptr}, Case{"", nullptr}}) {
    SCOPED_TRACE(k.hash);
    const std::string text = std::string(R"([{"BundleName":"Menu.pck","BundleHash":")") + k.hash + "\"}]";
    if (!k.read) {
      EXPECT_THROW(platform::json::Read<std::vector<BundleBuildInfo>>(text), platform::json::JsonError);
      continue;
    }
    const auto list = platform::json::Read<std::vector<BundleBuildInfo>>(text);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].BundleHash.ToString(), k.read);
    // Writing gives the normalised form: lower case, 32 digits, with any tail dropped.
    EXPECT_EQ(platform::json::Write(list),
              std::string(R"([{"BundleName":"Menu.pck","BundleHash":")") + k.read + "\"}]");
  }
}

// The two manifests the content start reads from the gateway: the audio
// manifest (a JSON reply) and the bundle manifest (a bundle's manifest asset).
// Every hostile text fails its read, with a reason of bounded length for the
// log; the audio manifest's empty body is an empty list, as any JSON reply's.
TEST(ContentNames, HostileManifestsFailTheirReadWithAShortReason) {
  struct Family {
    const char* manifest;
    std::string valid;
    // Returns an empty string when the text was read and the reason when it was not, so both
    // manifests can share the checks below.
    std::function<std::string(const std::string&)> read;
  };
  const Family families[] = {
      {"audio manifest", R"([{"BundleName":"Init.pck","BundleHash":"00112233445566778899aabbccddeeff"}])",
       [](const std::string& t) { return ReadAsAReply<std::vector<BundleBuildInfo>>(t); }},
      {"bundle manifest",
       R"({"bundles":[{"name":"cards","hash":"00112233445566778899aabbccddeeff","dependencies":["art"]},)"
       R"({"name":"art","hash":"ffeeddccbbaa99887766554433221100","dependencies":[]}]})",
       [](const std::string& t) {
         std::string error;
         const auto doc = engine::AssetBundleFile::ParseJson(t, error);
         engine::AssetBundleManifest manifest;
         if (doc && manifest.Read(*doc, error)) return std::string();
         // A failure that gave no reason must not come back as an empty string, which here means
         // success.
         return error.empty() ? std::string("no reason") : error;
       }},
  };
  for (const Family& f : families) {
    SCOPED_TRACE(f.manifest);
    // Shows first that the unaltered text reads, so the failures below come from what was changed
    // in it.
    ASSERT_EQ(f.read(f.valid), "");
    std::vector<HostileInput> inputs = HostileJson(f.valid);
    // 1,048,576 characters: a reason that quoted the whole name would far exceed the 400 allowed
    // below.
    const std::string longName(std::size_t{1} << 20, 'n');
    // These added texts have the bundle manifest's shape. The audio manifest is an array, so for
    // it an object at the top is already wrong.
    inputs.push_back({"a huge name", R"({"bundles":[{"name":")" + longName + R"(","hash":"0"}]})"});
    inputs.push_back(
        {"a huge dependency", R"({"bundles":[{"name":"a","hash":"00112233445566778899aabbccddeeff",)"
                              R"("dependencies":[")" +
                                  longName + R"("]}]})"});
    inputs.push_back({"a name twice", R"({"bundles":[{"name":"a","hash":"00112233445566778899aabbccddeeff"},)"
                                      R"({"name":"a","hash":"00112233445566778899aabbccddeeff"}]})"});
    for (const HostileInput& in : inputs) {
      SCOPED_TRACE(in.name);
      const std::string error = f.read(in.text);
      if (in.name == "empty" && std::string(f.manifest) == "audio manifest") {
        EXPECT_EQ(error, "");
        continue;
      }
      EXPECT_NE(error, "");
      // Prints at most 200 characters of an overlong reason, so a failing run does not flood its
      // own output.
      EXPECT_LT(error.size(), 400u) << error.substr(0, 200);
    }
  }
}

}  // namespace
}  // namespace Corvane::Test
