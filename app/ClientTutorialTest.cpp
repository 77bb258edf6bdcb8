// The running client's own scenes with the menu tutorial against the local
// gateway's player API serving the shipped tutorial: what a new player sees
// and can press on the main menu as the tutorial advances, and a restart in
// the middle.
#include <algorithm>
#include <any>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Localization.h"
#include "app/MainRoadTestSupport.h"
#include "app/ScreenQueryTestSupport.h"
#include "client/CorvaneApp.h"
#include "common/TempFolderTestSupport.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextGraphic.h"
#include "matchmaking/ActivateDisplayNameMenu.h"
#include "matchmaking/IntroMatchMakingDialog.h"
#include "tools/battle-server/BattleServer.h"
#include "tools/gateway/GatewayServer.h"
#include "tools/gateway/MetaStore.h"
#include "tools/gateway/NueStore.h"
#include "tutorial/MetaNue.h"
#include "tutorial/MetaNueView.h"
#include "tutorial/PointerNue.h"
#include "tutorial/TutorialEntryPoints.h"
#include "ui/DialogStack.h"
#include "ui/MainMenuHUDRefs.h"
#include "ui/WayriderSelectionScreen_Portrait.h"

namespace Corvane::Test {
namespace {

namespace fs = std::filesystem;
using Ctx = SharedConstants::MenuContext;

// One start of the client on the tutorial's gateway, up to its main menu.
class TutorialStart {
 public:
  TutorialStart(const fs::path& keptData, const fs::path& identityState, std::vector<std::string> tags)
      : client(Setup(keptData, identityState, std::move(tags))) {
    engine::SceneManager::LoadScene(0);
  }

  // The main menu's button at path; none before the menu is up.
  engine::Ref<engine::Button> Button(const char* path) const {
    const engine::Ref<MainMenuHUDRefs> menu = engine::FindObjectOfType<MainMenuHUDRefs>();
    engine::Transform* t = menu ? menu->transform().Find(path) : nullptr;
    return t ? t->gameObject().GetComponent<engine::Button>() : engine::Ref<engine::Button>();
  }
  engine::Ref<MetaNue> Tutorial() const { return client.h.App() ? client.h.App()->MetaNue : nullptr; }
  // The text of the speech panel the view shows, empty while none shows.
  std::string Shown() const {
    const engine::Ref<MetaNueView> view = engine::FindObjectOfType<MetaNueView>();
    if (!view) return {};
    for (const MetaNuePanel& p :
         {*view->PanelFor(Note::StyleType::Brakkel), *view->PanelFor(Note::StyleType::Text)})
      if (p.Container && p.Container->gameObject().activeInHierarchy() && p.Text) return p.Text->text();
    return {};
  }
  // Steps until the view shows the text of `key` (as the texts loaded by
  // then have it).
  bool WaitFor(const std::string& key) {
    return client.h.RunUntil([&] { return Shown() == Localization::GetLocalizedString(key); }, 4000);
  }
  // Taps the shown note until the tutorial moves on (a tap before the
  // note's delay does nothing).
  bool Tap() {
    const engine::Ref<MetaNue> nue = Tutorial();
    const int32_t at = nue ? nue->ScriptIndex() : -1;
    return client.h.RunUntil(
        [&] {
          if (const engine::Ref<MetaNueView> view = engine::FindObjectOfType<MetaNueView>())
            view->TapToContinue();
          return !nue || nue->ScriptIndex() != at;
        },
        200);
  }

  // What the tutorial and the log say, for a start that did not come.
  std::string State() const {
    std::string out;
    if (const engine::Ref<MetaNue> nue = Tutorial())
      out += "script " + nue->Descriptor().NueId + " step " + std::to_string(nue->ScriptIndex()) +
             ", context " + std::to_string(static_cast<int>(nue->Context())) + ", view " +
             (nue->ViewAvailable() ? "up" : "down") + ", error '" + nue->LastError() + "'\n";
    out += "shown '" + Shown() + "'\n";
    const std::vector<std::string> lines = client.h.LogLines();
    for (std::size_t i = lines.size() > 40 ? lines.size() - 40 : 0; i < lines.size(); ++i)
      out += lines[i].substr(0, 300) + "\n";
    return out;
  }

  RoadClient client;

 private:
  static RoadClient::Setup Setup(const fs::path& keptData, const fs::path& identityState,
                                 std::vector<std::string> tags) {
    RoadClient::Setup setup;
    setup.keptData = keptData;
    setup.identityState = identityState;
    setup.tutorial = true;
    setup.tutorialTags = std::move(tags);
    return setup;
  }
};

TEST(ClientTutorialTest, ANewPlayerIsLedThroughTheMenusAndARestartResumesAtTheStoredStep) {
  const fs::path kept = MakeUniqueTempFolder("corvane-client-tutorial");
  std::vector<std::string> stored;
  {
    TutorialStart start({}, kept / "identity.json", {});
    ASSERT_TRUE(start.WaitFor("nue.menu.welcome")) << "the guide greets on the main menu\n" << start.State();
    EXPECT_NE(start.Shown(), "nue.menu.welcome") << "the text is shown, not its key";
    const engine::Ref<engine::Button> heroes = start.Button("HeroesButton");
    const engine::Ref<engine::Button> play = start.Button("PlayPanel");
    ASSERT_TRUE(heroes && play);
    EXPECT_FALSE(heroes->interactable());
    EXPECT_FALSE(play->interactable());
    heroes->Press();
    start.client.h.Frames(10);
    EXPECT_EQ(start.Tutorial()->Context(), Ctx::Main) << "a locked control does nothing";

    ASSERT_TRUE(start.Tap());
    ASSERT_TRUE(start.WaitFor("nue.menu.heroesHint"));
    EXPECT_TRUE(heroes->interactable()) << "the script opens the heroes first";
    EXPECT_FALSE(play->interactable());
    const engine::Ref<MetaNueView> view = engine::FindObjectOfType<MetaNueView>();
    ASSERT_EQ(view->PointerNues().size(), 1u);
    EXPECT_TRUE(view->PointerNues()[0]->Visible()) << "the pointer shows at the heroes button";
    heroes->Press();
    ASSERT_TRUE(start.WaitFor("nue.menu.yourHeroes"));
    EXPECT_EQ(start.Tutorial()->Context(), Ctx::WayriderSelect);
    ASSERT_TRUE(start.Tap());
    ASSERT_TRUE(start.client.h.RunUntil(
        [&] { return start.client.h.tutorial->Tags() == std::vector<std::string>{"HeroesSeen"}; }, 500));
    stored = start.client.h.tutorial->Tags();
    start.client.KeepData(kept / "data");
  }

  // The next start, from the saved session, with the tags the gateway kept:
  // the stored step proposes the tutorial battle, and the login goes
  // straight into it; the battle scene requests its match.
  {
    TutorialStart again(kept / "data", kept / "identity.json", stored);
    ASSERT_TRUE(again.client.h.RunUntil(
        [&] { return engine::SceneManager::GetSceneByName("BattleScene").isLoaded(); }, 4000))
        << "the tutorial resumes at its battle\n"
        << again.State();
    const std::any* type = again.client.h.App()->Intent.Extras().Find("MatchType");
    ASSERT_TRUE(type && std::any_cast<std::string>(type));
    EXPECT_EQ(*std::any_cast<std::string>(type), "TUTORIAL1");
    EXPECT_TRUE(
        again.client.h.RunUntil([&] { return again.client.tutorialBattle->ConnectionCount() > 0; }, 2000))
        << "the tutorial's match is requested and joined on the tutorial's battle server\n"
        << again.State();
    EXPECT_EQ(again.client.battle->ConnectionCount(), 0) << "not the matched battle's server";
    again.client.KeepData(kept / "data2");
  }

  // Once the tutorial battle is won (the gateway holds its tag), the last
  // script completes the tutorial and play opens the matchmaking dialog.
  stored.push_back("TUTORIAL1");
  TutorialStart last(kept / "data2", kept / "identity.json", stored);
  ASSERT_TRUE(last.WaitFor("nue.menu.playHint")) << "the tutorial goes on after its battle\n" << last.State();
  const engine::Ref<engine::Button> play = last.Button("PlayPanel");
  ASSERT_TRUE(play);
  ASSERT_TRUE(last.Tap());
  ASSERT_TRUE(last.client.h.RunUntil(
      [&] { return last.Tutorial()->HasCompletedNue() && !last.Tutorial()->Active(); }, 500));
  EXPECT_EQ(last.Shown(), "") << "nothing of the tutorial shows once it is complete";
  EXPECT_TRUE(play->interactable());
  EXPECT_TRUE(last.Tutorial()->LastError().empty()) << last.Tutorial()->LastError();
  const engine::Ref<ActivateDisplayNameMenu> panel =
      play->gameObject().GetComponent<ActivateDisplayNameMenu>();
  ASSERT_TRUE(last.client.h.RunUntil([&] { return panel && panel->IsActive(); }, 500));
  play->Press();
  EXPECT_TRUE(last.client.h.RunUntil(
      [&] {
        const engine::Ref<CorvaneApp> app = last.client.h.App();
        if (!app || !app->DialogStack) return false;
        for (const auto& dialog : app->DialogStack->Dialogs())
          if (dialog && dynamic_cast<const IntroMatchMakingDialog*>(dialog.get())) return true;
        return false;
      },
      500))
      << "the play button opens the matchmaking dialog";
  std::error_code ec;
  fs::remove_all(kept, ec);
}

// A new guest passes the tutorial's first script and
// presses Play where it points: the intro shows its slides (a tap or the
// slide's time moves on, a slide without a line hides the narrator), each
// narrator line is reported once as it shows, and past the last slide the
// first tutorial battle starts.
TEST(ClientTutorialTest, ANewPlayersFirstPlayShowsTheIntroWhichLeadsIntoTheFirstTutorialBattle) {
  const fs::path kept = MakeUniqueTempFolder("corvane-client-tutorial-intro");
  TutorialStart start({}, kept / "identity.json", {});
  ASSERT_TRUE(start.WaitFor("nue.menu.welcome")) << start.State();
  ASSERT_TRUE(start.Tap());
  ASSERT_TRUE(start.WaitFor("nue.menu.heroesHint"));
  start.Button("HeroesButton")->Press();
  ASSERT_TRUE(start.WaitFor("nue.menu.yourHeroes"));
  ASSERT_TRUE(start.Tap());
  ASSERT_TRUE(start.client.h.RunUntil(
      [&] { return start.client.h.tutorial->Tags() == std::vector<std::string>{"HeroesSeen"}; }, 500));
  const engine::Ref<WayriderSelectionScreen_Portrait> heroes =
      engine::FindObjectOfType<WayriderSelectionScreen_Portrait>();
  ASSERT_TRUE(heroes);
  heroes->OnBackButtonPressed();
  // The hero screen closes over its slide out; until then it lies over Play.
  engine::Transform* heroCanvas = heroes->transform().Find("DeckCanvas");
  ASSERT_TRUE(heroCanvas);
  ASSERT_TRUE(start.client.h.RunUntil([&] { return !heroCanvas->gameObject().activeInHierarchy(); }, 1000));
  ASSERT_TRUE(start.WaitFor("nue.menu.tutorialBattle")) << start.State();
  EXPECT_NE(start.Shown(), "nue.menu.tutorialBattle") << "the text is shown, not its key";
  const engine::Ref<engine::Button> play = start.Button("PlayPanel");
  ASSERT_TRUE(play);
  const engine::Ref<ActivateDisplayNameMenu> panel =
      play->gameObject().GetComponent<ActivateDisplayNameMenu>();
  ASSERT_TRUE(
      start.client.h.RunUntil([&] { return panel && panel->IsActive() && play->interactable(); }, 500));
  Corvane::Test::Tap(play->gameObject(), [&] { start.client.h.Frame(); });

  engine::Ref<NueIntro> intro;
  ASSERT_TRUE(start.client.h.RunUntil(
      [&] { return (intro = engine::FindObjectOfType<NueIntro>()) && intro->isActiveAndEnabled(); }, 2000))
      << "play opens the intro\n"
      << start.State();
  EXPECT_FALSE(engine::SceneManager::GetSceneByName("HUD").isLoaded()) << "the intro is a scene of its own";
  const auto shown = [&] {
    std::vector<std::string> names;
    for (const NueIntro::Slide& slide : intro->_slides)
      if (slide.BackgroundImage && slide.BackgroundImage->activeInHierarchy())
        names.push_back(slide.BackgroundImage->name());
    return names;
  };
  const auto reports = [&] {
    std::vector<std::string> tags;
    for (const gateway::RecordedRequest& r : start.client.h.gateway->Requests())
      if (r.path.find("bi_send_nue_event_v2.0") != std::string::npos)
        for (const char* tag : {"INTRO_REALM", "INTRO_CALL", "NUE1_START", "TUTORIAL1_START"})
          if (r.body.find(std::string("\"tag\":\"") + tag + "\"") != std::string::npos) tags.push_back(tag);
    return tags;
  };
  ASSERT_EQ(intro->SlideIndex(), 0);
  EXPECT_EQ(shown(), std::vector<std::string>{"Realm"});
  EXPECT_EQ(intro->ShownLine(), Localization::GetLocalizedString("nue.intro.realm"));
  EXPECT_NE(intro->ShownLine(), "nue.intro.realm") << "the line, not its key";

  // A tap on the slide: the next one, which has no line.
  Corvane::Test::Tap(intro->gameObject(), [&] { start.client.h.Frame(); });
  ASSERT_EQ(intro->SlideIndex(), 1) << "one tap, one slide";
  EXPECT_EQ(shown(), std::vector<std::string>{"Rift"});
  EXPECT_EQ(intro->ShownLine(), "");
  EXPECT_FALSE(intro->_narratorContainer->activeSelf());

  // Untouched, the slide moves on after its time.
  ASSERT_TRUE(start.client.h.RunUntil([&] { return intro && intro->SlideIndex() == 2; },
                                      static_cast<int>(intro->_timeToSkip * 50) + 100));
  EXPECT_EQ(shown(), std::vector<std::string>{"Call"});
  EXPECT_EQ(intro->ShownLine(), Localization::GetLocalizedString("nue.intro.call"));
  EXPECT_FALSE(engine::SceneManager::GetSceneByName("BattleScene").isLoaded());

  Corvane::Test::Tap(intro->gameObject(), [&] { start.client.h.Frame(); });
  ASSERT_TRUE(start.client.h.RunUntil(
      [] { return engine::SceneManager::GetSceneByName("BattleScene").isLoaded(); }, 4000))
      << "past the last slide, the first tutorial battle\n"
      << start.State();
  const std::any* type = start.client.h.App()->Intent.Extras().Find("MatchType");
  ASSERT_TRUE(type && std::any_cast<std::string>(type));
  EXPECT_EQ(*std::any_cast<std::string>(type), "NUE1");
  EXPECT_FALSE(engine::SceneManager::GetSceneByName(MetaNue::IntroScene).isLoaded());
  EXPECT_TRUE(
      start.client.h.RunUntil([&] { return start.client.tutorialBattle->ConnectionCount() > 0; }, 2000))
      << "the tutorial's battle server plays it\n"
      << start.State();
  ASSERT_TRUE(start.client.h.RunUntil([&] { return reports().size() >= 3; }, 2000))
      << ::testing::PrintToString(reports());
  start.client.h.Frames(20);
  EXPECT_EQ(reports(), (std::vector<std::string>{"INTRO_REALM", "INTRO_CALL", "NUE1_START"}))
      << "each line once, as it showed, then the battle's start";
  std::error_code ec;
  fs::remove_all(kept, ec);
}

// The tutorial battle's match request refused: the battle scene returns to
// the hub and says why, and no battle server is joined.
TEST(ClientTutorialTest, ATutorialBattleWhoseMatchRequestIsRefusedReturnsToTheHub) {
  const fs::path kept = MakeUniqueTempFolder("corvane-client-tutorial-refused");
  TutorialStart start({}, kept / "identity.json", {"HeroesSeen"});
  start.client.h.gateway->SetHandler(start.client.meta->Path("match"), [](const gateway::RecordedRequest&) {
    return gateway::ScriptedReply::Json(R"({"message":"no matches now"})", 503);
  });
  const auto loaded = [](const char* scene) {
    return engine::SceneManager::GetSceneByName(scene).isLoaded();
  };
  ASSERT_TRUE(start.client.h.RunUntil([&] { return loaded("BattleScene"); }, 4000)) << start.State();
  ASSERT_TRUE(start.client.h.RunUntil([&] { return !loaded("BattleScene") && loaded("HUD"); }, 4000))
      << start.State();
  const std::vector<std::string> lines = start.client.h.LogLines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) {
                            return l.find(
                                       "Leaving the battle for the hub (cannotReachInternet): the match "
                                       "request failed") != std::string::npos;
                          }),
            1)
      << start.State();
  EXPECT_EQ(start.client.tutorialBattle->ConnectionCount(), 0);
  EXPECT_EQ(start.client.battle->ConnectionCount(), 0);
  std::error_code ec;
  fs::remove_all(kept, ec);
}

// A new player's first tutorial battle: its start reaches the gateway's
// analytics as the match type's start step, once.
TEST(ClientTutorialTest, TheStartOfATutorialBattleIsReportedToTheAnalytics) {
  const fs::path kept = MakeUniqueTempFolder("corvane-client-tutorial-report");
  TutorialStart start({}, kept / "identity.json", {"HeroesSeen"});
  ASSERT_TRUE(start.client.h.RunUntil(
      [] { return engine::SceneManager::GetSceneByName("BattleScene").isLoaded(); }, 4000))
      << start.State();
  const auto reports = [&] {
    std::vector<std::string> bodies;
    for (const gateway::RecordedRequest& r : start.client.h.gateway->Requests())
      if (r.path.find("bi_send_nue_event_v2.0") != std::string::npos) bodies.push_back(r.body);
    return bodies;
  };
  ASSERT_TRUE(start.client.h.RunUntil([&] { return !reports().empty(); }, 2000)) << start.State();
  const std::any* type = start.client.h.App()->Intent.Extras().Find("MatchType");
  ASSERT_TRUE(type && std::any_cast<std::string>(type));
  const std::string tag = *std::any_cast<std::string>(type) + "_START";
  ASSERT_EQ(reports().size(), 1u) << ::testing::PrintToString(reports());
  EXPECT_NE(reports()[0].find("\"tag\":\"" + tag + "\""), std::string::npos) << reports()[0];
  std::error_code ec;
  fs::remove_all(kept, ec);
}

// A script the client cannot run (its second step points at a control no
// build knows): the tutorial stops there with one error and the main menu's
// gated controls are all usable.
TEST(ClientTutorialTest, AScriptPointingAtAnUnknownControlStopsThereAndLeavesTheMenuUsable) {
  const fs::path kept = MakeUniqueTempFolder("corvane-client-tutorial-bad");
  TutorialStart start({}, kept / "identity.json", {});
  start.client.h.tutorial->SetScripts(
      R"([{"nueId":"bad","start":"","end":"Done","gameModes":[],"nueSteps":[)"
      R"({"type":0,"style":0,"state":1,"context":1,"position":39,"text":"nue.menu.welcome"},)"
      R"({"type":1,"style":0,"state":1,"context":1,"position":42,"target":999,"text":"nue.menu.heroesHint"}]}])");
  ASSERT_TRUE(start.WaitFor("nue.menu.welcome")) << start.State();
  EXPECT_FALSE(start.Button("PlayPanel")->interactable());
  ASSERT_TRUE(start.Tap());
  const engine::Ref<MetaNue> nue = start.Tutorial();
  EXPECT_EQ(nue->LastError(),
            "The tutorial script bad stops at step 1: it points at the unknown control 999");
  const std::vector<std::string> lines = start.client.h.LogLines();
  EXPECT_EQ(
      std::count_if(lines.begin(), lines.end(),
                    [](const std::string& l) { return l.find("points at the unknown control") != l.npos; }),
      1);
  start.client.h.Frames(10);
  EXPECT_EQ(start.Shown(), "");
  EXPECT_TRUE(start.Button("PlayPanel")->interactable()) << "the menus stay usable";
  EXPECT_TRUE(start.Button("HeroesButton")->interactable());
  std::error_code ec;
  fs::remove_all(kept, ec);
}

}  // namespace
}  // namespace Corvane::Test
