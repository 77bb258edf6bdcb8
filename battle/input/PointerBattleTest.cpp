// Whole scripted matches played by pointer input as the running client plays
// them: `corvane-client --battle URL --input FILE` against the local battle
// server, which fails the match on any request its script does not await.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "battle/board/BattleBoard.h"
#include "battle/board/BoardPreferences.h"
#include "battle/board/Hand.h"
#include "battle/board/PawnStatusVFX.h"
#include "battle/board/Player.h"
#include "battle/board/VezovavaraBannerRefs.h"
#include "battle/input/BattleInput.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/link/HeadlessBattle.h"
#include "battle/link/ScriptedMatchTestSupport.h"
#include "battle/protocol/messages/UserSelectEnd.h"
#include "battle/scene/character/CharacterAnimationParams.h"
#include "battle/scene/character/CharacterBehaviour.h"
#include "battle/scene/hero/PointOfInterest.h"
#include "battle/state/ClientPawn.h"
#include "battle/state/ClientPlayer.h"
#include "cards/view/CardBehaviour.h"
#include "cards/view/CardDetail.h"
#include "cards/view/CardInspect.h"
#include "cards/view/WRTooltipCollider.h"
#include "client/ClientBattleViews.h"
#include "client/ClientMain.h"
#include "common/LogCaptureTestSupport.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/ui/TextGraphic.h"
#include "platform/graph/GraphOwner.h"
#include "tools/battle-server/BattleServer.h"

namespace Corvane {

// Each text the arena banner's custom message comes up with.
class BannerWatch : public engine::Behaviour {
 public:
  std::vector<std::string>* Shown = nullptr;

  void Update() override {
    const engine::Ref<VezovavaraBannerRefs> banner = engine::FindObjectOfType<VezovavaraBannerRefs>(true);
    const bool up = banner && banner->CustomMessage.SceneObject &&
                    banner->CustomMessage.SceneObject->activeInHierarchy() && banner->CustomMessage.TextMesh;
    const std::string text = up ? banner->CustomMessage.TextMesh->text() : std::string();
    if (up && (!_up || text != _text) && Shown) Shown->push_back(text);
    _up = up;
    _text = text;
  }

 private:
  bool _up = false;
  std::string _text;
};

namespace {

using Corvane::Test::ScriptedMatchTest;
using Corvane::Test::SourcePath;
using ::testing::HasSubstr;
using ::testing::Not;

class PointerBattleTest : public ScriptedMatchTest {
 protected:
  struct Run {
    int status = 0;
    std::string out, err;
  };
  // The client's --battle run with this file of pointer actions.
  Run Play(const std::string& inputPath) {
    const std::string data = ::testing::TempDir() + "/pointer-battle-data";
    std::ostringstream out, err;
    Run run;
    run.status =
        ClientMain({"--development", "--battle", server_->Url(), "--input", inputPath, "--data-dir", data},
                   out, err, SourcePath("content"), "");
    run.out = out.str();
    run.err = err.str();
    return run;
  }
  // The players' part of the summary the run printed.
  static BattleSummary Players(const std::string& out) {
    BattleSummary s = BattleSummary::FromJson(out.substr(0, out.find('\n')));
    s.Objects.reset();
    return s;
  }
  static std::string Lines(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    return all;
  }
};

TEST_F(PointerBattleTest, TheMovesMatchIsPlayedByItsPointerActionsToItsStatedEnd) {
  Start(SourcePath("content/battles/moves.jsonl"));
  Corvane::Test::LogCapture log(Corvane::Test::LogCapture::Logger::Keep);
  const Run run = Play(SourcePath("content/battles/moves.input"));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(server_->Failure(), "");
  EXPECT_EQ(Players(run.out), final_);
  // Every action was made: none was skipped, and the input took each.
  EXPECT_THAT(run.err, Not(HasSubstr("battle: input")));
  EXPECT_THAT(Lines(log.Messages(Tolvar::Log::Level::Info)), Not(HasSubstr(" refused: ")));
}

// The client's battle views as the run composes them: the heroes' attention
// to the cards' points of interest, the card inspector
// with its column root, created-by template, camera and canvas; the area
// closing the heroes' tooltips under the input's arbiter; and, at every
// message of the match, each local hand card's view pointing at its input
// roles and hover.
TEST_F(PointerBattleTest, TheClientsBattleViewsWireTheInspectorAndEachHandCardsInput) {
  Start(SourcePath("content/battles/moves.jsonl"));
  std::ostringstream out, err;
  ClientBattleViews views(SourcePath("content"), err, std::nullopt);
  int handViews = 0, unhooked = 0;
  bool heroPowerCollider = false;
  std::optional<std::pair<int32_t, int32_t>> overlay;  // the overlay face's power and health
  const int status = RunHeadlessBattle(
      server_->Url(), out, err,
      [&](HeadlessBattle& battle) {
        views.ShowOn(battle);
        // The reticle and the choice overlays take the content's tuning.
        ASSERT_TRUE(views.Input().Effects() && views.Input().Effects()->TargetPrefs);
        EXPECT_EQ(views.Input().Effects()->TargetPrefs->PortraitScale, (engine::Vector3{0.8f, 0.8f, 0.8f}));
        ASSERT_TRUE(views.Input().OverlayFaces() && views.Input().OverlayFaces()->_cardOverlayPreferences);
        EXPECT_EQ(views.Input().OverlayFaces()->_cardOverlayPreferences->OverlayLandscapeScale,
                  (engine::Vector3{0.6f, 0.6f, 0.6f}));
        const engine::Ref<CardInspect> inspect = engine::FindObjectOfType<CardInspect>(true);
        ASSERT_TRUE(inspect);
        EXPECT_TRUE(inspect->_tooltipRoot && inspect->_createdByTemplate && inspect->BattleCanvas);
        EXPECT_TRUE(inspect->MainCamera) << "the input rig's camera";
        views.Cards().Views().SetInspectAllowed(true);
        EXPECT_TRUE(inspect->IsAllowed()) << "the hub allows inspecting through the card views";
        const engine::Ref<WRTooltipCollider> closer = engine::FindObjectOfType<WRTooltipCollider>(true);
        ASSERT_TRUE(closer);
        EXPECT_EQ(closer->Controller, &views.Input().Input()->Controller());
        // A card's point of interest reaches both heroes of the board (the
        // battle run's board has no animated heroes of its own).
        ASSERT_TRUE(views.Cards().HeroAttention);
        std::vector<engine::Ref<CharacterBehaviour>> heroes;
        for (const bool local : {true, false}) {
          const engine::Ref<Player> side = views.Board()->Side(local);
          ASSERT_TRUE(side);
          side->_characterBehaviour = engine::GameObject::Create("Hero")->AddComponent<CharacterBehaviour>();
          heroes.push_back(side->_characterBehaviour);
        }
        const engine::Ref<PointOfInterest> point =
            engine::GameObject::Create("Point")->AddComponent<PointOfInterest>();
        views.Cards().HeroAttention(point, true);
        for (const auto& hero : heroes) EXPECT_TRUE(hero->IsValidPointOfInterest(point));
        views.Cards().HeroAttention(point, false);
        for (const auto& hero : heroes) EXPECT_FALSE(hero->IsValidPointOfInterest(point));
        for (const bool local : {true, false}) views.Board()->Side(local)->_characterBehaviour = {};
        // The board's sides reach the heroes' avatar inputs, and its local
        // hand hands its gestures to the hand cards' drags.
        EXPECT_EQ(views.Board()->Side(true)->WRHover, &views.Input().Input()->LocalHero());
        EXPECT_EQ(views.Board()->Side(false)->WRHover, &views.Input().Input()->RemoteHero());
        EXPECT_TRUE(views.Board()->Side(true)->PlayerHand->DragOf);
        ClientStateBehaviour& hub = battle.Hub();
        hub.OnMessageReceived.Add(&views, [&](const NetMessage& message) {
          // By the end of the pawn's choice its overlay face was filled from
          // the pawn and shown.
          if (dynamic_cast<const UserSelectEnd*>(&message))
            if (const engine::Ref<CardOverlayForSelection> faces = views.Input().OverlayFaces())
              if (const engine::Ref<CardDetail> face = faces->PawnOverlayCardDetail;
                  face && face->gameObject().activeSelf() && face->ClientCard())
                overlay = {face->ClientCard()->Power(), face->ClientCard()->Health()};
          const auto local = hub.LocalPlayer();
          if (!local) return;
          // Once the hero power has its touch object, the side view can
          // switch it.
          if (engine::GameObject::Find("hero-power"))
            heroPowerCollider = heroPowerCollider || views.Board()->Side(true)->WayriderAuraCollider;
          const auto zone = local->CardZones.find(SharedConstants::CardLocation::Hand);
          if (zone == local->CardZones.end()) return;
          for (const engine::Ref<CardBehaviour>& view : engine::FindObjectsOfType<CardBehaviour>(true)) {
            const auto card = view->ClientCard();
            if (!card || std::find(zone->second.begin(), zone->second.end(), card) == zone->second.end())
              continue;
            ++handViews;
            if (!view->InputBehaviour || !view->Hover) ++unhooked;
          }
        });
      },
      SourcePath("content/battles/moves.input"));
  ASSERT_EQ(status, 0) << err.str();
  EXPECT_EQ(server_->Failure(), "");
  EXPECT_GT(handViews, 0);
  // A card drawn this message is hooked at the input's next frame.
  EXPECT_LE(unhooked, handViews / 4) << unhooked << " of " << handViews;
  EXPECT_EQ(overlay, (std::pair<int32_t, int32_t>{2, 3})) << "the asking pawn's stats on its overlay face";
  EXPECT_TRUE(heroPowerCollider) << "the local side view holds the hero power's collider";
}

// The moves match played on into a third turn. The fight replaced the
// variable maps of both pawns with the server's, which hold no spawn turn;
// the turn also brings a new pawn. The player swipes the new pawn first:
// it is summoning sick, shows its sickness and sends nothing (the server
// fails the match on any request it does not await), its banner and its
// voice line on the pawn; then, once the warning may show again, the pawn
// that fought, which attacks and warns of nothing.
TEST_F(PointerBattleTest, AfterAFightReplacedItsVariablesAPawnAttacksWhileANewOneIsSick) {
  std::ifstream moves(SourcePath("content/battles/moves.jsonl"));
  std::string match, line;
  while (std::getline(moves, line)) {
    match += line + "\n";
    if (line.find(R"("ID":"EndDefense")") != std::string::npos) break;
  }
  match +=
      R"({"ID":"StartNextTurn","Timestamp":1700000000000,"MessageIndex":47,"PlayerLivingID":1,"CurrentTurnCount":3}
{"ID":"UpdatePlayer","Timestamp":1700000000000,"MessageIndex":48,"LivingID":1,"Mana":5,"MaxMana":5,"Health":25,"SyncIndex":4,"BBVariables":{"VariablesMap":{"WayriderAuraType":1}}}
{"ID":"SpawnPawn","Timestamp":1700000000000,"MessageIndex":49,"LivingID":303,"PlayerLivingID":1,"FieldIndex":1,"Definition":"IronSentry","Power":2,"Health":3,"MaxHealth":3,"TurnSpawned":3,"BBVariables":{"VariablesMap":{"CardID":"IronSentry","CanonHealth":3,"Health":3,"Power":2,"TurnSpawned":3}}}
{"ID":"BeginMainPhase","Timestamp":1700000000000,"MessageIndex":50,"PhaseStep":1}
{"$await":{"ID":"ToggleAttacker","PlayerLivingID":1,"PawnLivingID":301,"IsAttacking":true}}
{"ID":"UpdatePlayer","Timestamp":1700000000000,"MessageIndex":51,"LivingID":2,"Mana":0,"MaxMana":0,"Health":0,"SyncIndex":4,"MarkedForDefeat":true}
{"ID":"GameOver","Timestamp":1700000000000,"MessageIndex":52,"WinnerIDs":[1],"Reason":0}
{"$final":{"Outcome":"Won","GlobalTurnCount":3,"Players":[{"LivingID":1,"Health":25,"Mana":5,"MaxMana":5,"Hand":1,"Board":2},{"LivingID":2,"Health":0,"Mana":0,"MaxMana":0,"Hand":0,"Board":1}]}}
)";
  const std::string matchPath = ::testing::TempDir() + "/third-turn.jsonl";
  std::ofstream(matchPath) << match;
  std::ifstream in(SourcePath("content/battles/moves.input"));
  std::stringstream input;
  input << in.rdbuf()
        << "after BeginMainPhase +101 press pawn-303\n+2 move hero-2\n+2 release hero-2\n"
           "+60 press pawn-301\n+2 move hero-2\n+2 release hero-2\n";
  const std::string inputPath = ::testing::TempDir() + "/third-turn.input";
  std::ofstream(inputPath) << input.str();

  Start(matchPath);
  Corvane::Test::LogCapture log(Corvane::Test::LogCapture::Logger::Keep);
  std::ostringstream out, err;
  ClientBattleViews views(SourcePath("content"), err, std::nullopt);
  // Whether each pawn showed its sickness once the third turn began.
  std::map<int32_t, bool> sick;
  std::vector<std::string> banners;
  // Each post of the voice line: its emitter, by frame.
  std::set<std::pair<int32_t, std::string>> voices;
  const int status = RunHeadlessBattle(
      server_->Url(), out, err,
      [&](HeadlessBattle& battle) {
        views.ShowOn(battle);
        engine::GameObject::Create("BannerWatch")->AddComponent<BannerWatch>()->Shown = &banners;
        ClientStateBehaviour& hub = battle.Hub();
        hub.OnMessageReceived.Add(&views, [&](const NetMessage&) {
          if (hub.NetState().GlobalTurnCount != 3) return;
          for (const auto& post : engine::AudioMiddleware::history())
            if (post.eventName.find("summoningSickness") != std::string::npos)
              voices.insert({post.frame, post.eventName + "@" + post.emitterName});
          for (const int32_t id : {301, 303}) {
            std::shared_ptr<ClientPawn> pawn;
            if (!hub.NetState().TryFindNetObject(id, pawn) || !pawn->PawnBehavior) continue;
            const engine::Ref<PawnStatusVFX> status =
                pawn->PawnBehavior->gameObject().GetComponent<PawnStatusVFX>();
            if (status) sick[id] = sick[id] || static_cast<bool>(status->SummoningSicknessEffect());
          }
        });
      },
      inputPath);
  ASSERT_EQ(status, 0) << err.str();
  EXPECT_EQ(server_->Failure(), "");
  EXPECT_EQ(Players(out.str()), final_);
  EXPECT_THAT(err.str(), Not(HasSubstr("battle: input")));
  EXPECT_EQ(sick, (std::map<int32_t, bool>{{301, false}, {303, true}}));
  // The sick pawn's swipe warned once, on screen and aloud; the fighter's none.
  EXPECT_EQ(std::count(banners.begin(), banners.end(), "summoningSickness"), 1)
      << ::testing::PrintToString(banners);
  ASSERT_EQ(voices.size(), 1u);
  EXPECT_EQ(voices.begin()->second, "orlo_vox_match_summoningSickness_001@pawn-303");
  std::string said;
  for (const auto& l : log.Texts()) said += l + "\n";
  for (const auto& [type, text] : log.console()) said += text + "\n";
  EXPECT_THAT(said, Not(HasSubstr("TurnSpawned")));
}

// The same match with hostile actions between the moves: a release with no
// press, a press on a card that was played, drags of a card and of the
// opponent's pawn during the opponent's turn. The server fails the match on
// any request it does not await, so a won match shows that none was sent;
// each refusal says why in one line.
TEST_F(PointerBattleTest, HostileActionsSendNothingAndEachRefusalSaysWhy) {
  Start(SourcePath("content/battles/moves.jsonl"));
  std::ifstream in(SourcePath("content/battles/moves.input"));
  std::stringstream moves;
  moves << in.rdbuf();
  std::string script = moves.str();
  auto insertBefore = [&script](const std::string& line, const std::string& extra) {
    const auto at = script.find(line);
    ASSERT_NE(at, std::string::npos) << line;
    script.insert(at, extra);
  };
  insertBefore("after DisplayMulligan press mulligan-102", "frame 1 release 10,10\n");
  insertBefore("+1 press hero-power", "+1 press hand-102\n");
  insertBefore("after BeginDefense +31 press pawn-301",
               "after BeginDefense press hand-103\n+1 move hand-103+0,12\n+1 move hand-103+0,24\n"
               "+1 move hand-103+0,40\n+1 move hand-103+0,60\n+1 move hand-103+0,80\n"
               "+2 move board\n+2 release board\n"
               "+100 press pawn-302\n+2 move pawn-301\n+2 release pawn-301\n");
  // The block's own lines now follow the hostile drags.
  const std::string block = "after BeginDefense +31 press pawn-301";
  script.replace(script.find(block), block.size(), "+33 press pawn-301");
  const std::string path = ::testing::TempDir() + "/hostile.input";
  std::ofstream(path) << script;

  Corvane::Test::LogCapture log(Corvane::Test::LogCapture::Logger::Keep);
  const Run run = Play(path);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(server_->Failure(), "");
  EXPECT_EQ(Players(run.out), final_);
  EXPECT_THAT(run.err,
              HasSubstr("battle: input " + path + " line 5: release skipped: the pointer is not pressed"));
  EXPECT_THAT(run.err, HasSubstr("press skipped: no object 'hand-102' in the scene"));
  const std::string said = Lines(log.Messages(Tolvar::Log::Level::Info));
  EXPECT_THAT(said, HasSubstr("spell drag refused: the card cannot be played now"));
}

}  // namespace
}  // namespace Corvane

ENGINE_TYPE(Corvane::BannerWatch, engine::Behaviour);
