/*
 * Checks how hero info assets are loaded and where they end up: in the opponent's emotes on the
 * HUD and in the hero names of crash reports. The first two tests use the source tree's content
 * folder, while the last writes its own small files to a temporary folder. The audio layer and the
 * crash reporter client are reached through static calls and outlive a single check, so the tests
 * stop or reset them first.
 */
#include "battle/scene/BattleHudViews.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameAppTestSupport.h"  // the application object's fields
#include "battle/link/HubTestSupport.h"
#include "battle/link/ScriptedMatchTestSupport.h"
#include "battle/scene/BattleHud.h"
#include "battle/state/ClientPlayer.h"
#include "client/BattleRunApplication.h"
#include "common/TempFolderTestSupport.h"
#include "common/Wayrider.h"
#include "common/WayriderConstants.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioMiddleware.h"
#include "platform/crash/CrashReporterClient.h"
#include "telemetry/CrashReportManager.h"

namespace Corvane {
namespace {

using Util = Corvane::Scripts::Util::WayriderConstants;

// The content's hero infos give the opponent's emotes in a battle run: the
// HUD takes the info of the remote player's hero.
TEST(BattleHudViewsTest, TheContentsHeroInfosGiveTheOpponentsEmotes) {
  ::Corvane::Test::HubWorld w;
  w.TwoPlayers();
  // This id decides which of the six loaded infos becomes the HUD's RemoteHero, as the end of the
  // test checks.
  w.hub->RemotePlayer()->SetDefinition(Util::DolmakId);
  std::vector<std::string> problems;
  auto infos = LoadHeroInfos(::Corvane::Test::SourcePath("content/downloadable/wayrider_info"), problems);
  EXPECT_EQ(problems, std::vector<std::string>{});
  std::set<std::string> ids;
  for (const auto& info : infos) ids.insert(info->WayriderId);
  EXPECT_EQ(ids, (std::set<std::string>{
                     Util::RukanId, Util::DolmakId, Util::PyrelleId, "6882e63e-ec60-46f5-8e84-06477d89be38",
                     "b4d2759b-5c76-49d9-b125-5edee17467a0", "b044bca0-bb7a-4e41-815d-e6b393ed07ff"}))
      << "one info per hero of the content";
  for (const auto& info : infos) {
    EXPECT_EQ(info->EmoteData.size(), 3u) << info->WayriderId;
    EXPECT_TRUE(info->CharacterID) << info->WayriderId;
  }

  auto hud = engine::GameObject::Create("Hud")->AddComponent<BattleHud>();
  hud->Hub = w.hub.get();
  // Stopping the layer first makes the IsInitialized() check below prove that
  // ShowBattleHeroesAndSound started it, not something that ran earlier.
  engine::AudioMiddleware::Term();
  std::string error;
  ASSERT_TRUE(ShowBattleHeroesAndSound(*hud, infos, error)) << error;
  EXPECT_TRUE(engine::AudioMiddleware::IsInitialized());
  // Anything recorded during the start is dropped, so the size of 1 below counts the voice line
  // alone.
  engine::AudioMiddleware::ClearHistory();
  hud->PlayVoiceLine(std::nullopt, "vo_narrator_intro");
  ASSERT_EQ(engine::AudioMiddleware::history().size(), 1u) << "voice lines are heard";
  EXPECT_EQ(engine::AudioMiddleware::history()[0].eventName, "vo_narrator_intro");
  // The refused number comes first, while no emote has been shown, so the empty result is not
  // mixed up with the accepted 2.
  hud->ShowOpponentEmote(7);
  EXPECT_FALSE(hud->OpponentEmote()) << "outside the hero's three emotes";
  hud->ShowOpponentEmote(2);
  EXPECT_EQ(hud->OpponentEmote(), 2);
  ASSERT_TRUE(hud->RemoteHero);
  EXPECT_EQ(hud->RemoteHero->WayriderId, Util::DolmakId);
  engine::AudioMiddleware::Term();
}

// Crash reports name each side's hero by the name of its info in the
// application's hero container, over the content's heroes as a battle run
// holds them; a hero the content has no info of goes by its id, with one
// warning; a side without a hero keeps no hero of an earlier battle.
TEST(BattleHudViewsTest, CrashReportsNameEachSidesHeroByItsInfoInTheHeroContainer) {
  struct Case {
    const char* local;
    const char* remote;
    std::map<std::string, std::string> carried;
    int32_t warnings;
  };
  // An empty hero id expects its key to be missing altogether: the third case carries only the
  // remote name, although "Stale" is set for both sides beforehand.
  const Case cases[] = {
      {Util::DolmakId,
       Util::RukanId,
       {{"quarn.localWayrider", "Dolmak"}, {"quarn.remoteWayrider", "Rukan"}},
       0},
      {Util::RukanId,
       "hero-unlisted",
       {{"quarn.localWayrider", "Rukan"}, {"quarn.remoteWayrider", "hero-unlisted"}},
       1},
      {"", Util::PyrelleId, {{"quarn.remoteWayrider", "Pyrelle"}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.local) + " against " + c.remote);
    // The client is shared by the cases, so without the reset the attributes of one could still be
    // there in the next.
    platform::crash::CrashReporterClient::Instance().Reset();
    ::Corvane::Test::HubWorld w;
    std::ostringstream err;
    BattleRunApplication application(::Corvane::Test::SourcePath("content"), err);
    ASSERT_EQ(err.str(), "");
    engine::Ref<CrashReportManager> reports =
        engine::GameObject::Create("CrashReportManager")->AddComponent<CrashReportManager>();
    application.App()->CrashReportManager = reports;
    reports->SetLocalWayrider("Stale");
    reports->SetRemoteWayrider("Stale");
    auto hud = engine::GameObject::Create("Hud")->AddComponent<BattleHud>();
    hud->Hub = w.hub.get();
    BattlePresentation::Views views = w.hub->Presentation().Current();
    views.Banners = hud.get();
    w.hub->Presentation().Set(views);
    // Which player is local is settled by AssignLocalPlayer below, so c.local belongs to player 1
    // and c.remote to player 2.
    w.RunToEnd("CreatePlayer", {{"PlayerLivingID", 1}, {"Health", 25}, {"WayriderID", c.local}});
    w.RunToEnd("CreatePlayer", {{"PlayerLivingID", 2}, {"Health", 25}, {"WayriderID", c.remote}});
    w.RunToEnd("AssignLocalPlayer", {{"PlayerLivingID", 1}, {"MulliganType", 3}});
    w.Frame();
    std::map<std::string, std::string> carried;
    // Keys with another ending are left aside, so other attributes of the report cannot upset the
    // comparison.
    for (const auto& [key, value] : platform::crash::CrashReporterClient::Instance().Attributes())
      if (key.ends_with("Wayrider")) carried[key] = value;
    EXPECT_EQ(carried, c.carried);
    int32_t warnings = 0;
    for (const auto& line : w.lines)
      warnings += line.tag == "battlehud" && line.message.find("crash reports") != std::string::npos;
    EXPECT_EQ(warnings, c.warnings);
  }
}

TEST(BattleHudViewsTest, HeroInfoFilesThatAreNoHeroInfoAreLeftOutWithTheirReason) {
  const auto folder = ::Corvane::Test::MakeUniqueTempFolder("hero-infos");
  struct Case {
    const char* file;
    const char* text;
    const char* why;  // "" for a file that loads
  };
  // An empty `why` also marks files passed over in silence: g holds a CharacterID asset and
  // notes.txt lacks the asset ending, so neither gives an info or a problem.
  const Case cases[] = {
      {"a.asset.json", R"({"type": "WayriderInfo", "fields": {"WayriderId": "a"}})", ""},
      {"b.asset.json", R"({"type": "WayriderInfo", "fields": {"EmoteData": 5}})",
       "b.asset.json: field 'EmoteData'"},
      {"c.asset.json", R"({"type": "CardInfo", "fields": {}})", "c.asset.json: not a hero info asset"},
      {"d.asset.json", R"({"type": "WayriderInfo")", "d.asset.json: "},
      {"e.asset.json", R"([1, 2])", "e.asset.json: not a hero info asset"},
      {"f.asset.json", R"({"type": "WayriderInfo", "fields": {"CharacterID": "CH_F"}})",
       "f.asset.json: field 'CharacterID'"},
      {"g.asset.json", R"({"type": "CharacterID"})", ""},
      {"notes.txt", "not an asset", ""},
  };
  // Each stream is a temporary that closes at the end of its statement, so the text is written out
  // before LoadHeroInfos reads it.
  for (const Case& c : cases) std::ofstream(folder / c.file) << c.text;
  std::vector<std::string> problems;
  auto infos = LoadHeroInfos(folder, problems);
  ASSERT_EQ(infos.size(), 1u);
  EXPECT_EQ(infos[0]->WayriderId, "a");
  // The reasons are expected in the order of the cases, so the problems must follow the file
  // names: b, c, d, e, f.
  std::vector<std::string> expected;
  for (const Case& c : cases)
    if (*c.why) expected.push_back(c.why);
  ASSERT_EQ(problems.size(), expected.size());
  // rfind with position 0 matches only at the start, so a problem may go on after the expected
  // text, as d's may with the details of the broken JSON.
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(problems[i].rfind(expected[i], 0), 0u) << problems[i];

  problems.clear();
  EXPECT_TRUE(LoadHeroInfos(folder / "missing", problems).empty());
  EXPECT_EQ(problems.size(), 1u);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace Corvane
