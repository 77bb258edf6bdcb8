// Fingers on what the battle draws, in the shipped views: a full board (a
// hand of one card and of ten, five pawns on each row) once it
// has come to rest, and at every drawn point of each object a pointer reaches
// that object's input first: each hand card wherever its face shows past the
// cards before it, each pawn, artifact and hero, the hero power's widget and
// the HUD's buttons; and none on a card whose face is hidden while its play
// awaits the server's answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/Localization.h"
#include "app/LocalizationTestSupport.h"
#include "battle/board/ArtifactView.h"
#include "battle/board/BattleBoard.h"
#include "battle/board/CreaturePawn.h"
#include "battle/board/Player.h"
#include "battle/board/SpringFollow.h"
#include "battle/input/BattleInput.h"
#include "battle/input/BattleInputViews.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/link/HeadlessBattle.h"
#include "battle/link/ScriptedMatchTestSupport.h"
#include "battle/protocol/messages/RequestEmote.h"
#include "battle/scene/AuraUIHandler.h"
#include "battle/scene/BattleHud.h"
#include "battle/scene/GameHistory.h"
#include "battle/scene/PhaseButton.h"
#include "battle/scene/hero/WayriderRoot.h"
#include "battle/state/ClientArtifact.h"
#include "battle/state/ClientCard.h"
#include "battle/state/ClientPawn.h"
#include "battle/state/ClientPlayer.h"
#include "cards/view/CardDetail.h"
#include "cards/view/CardViews.h"
#include "client/BattleRunApplication.h"
#include "client/ClientBattleViews.h"
#include "common/Format.h"
#include "common/LocalizationSource.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/input/InputScript.h"
#include "engine/math/Bounds.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "tools/battle-server/BattleServer.h"

namespace Corvane {
namespace {

using Corvane::Test::SourcePath;

// A board the server sets and then leaves for the local player to act on:
// `handSize` cards of the local player in hand, a full row of pawns on each
// side, a full row of artifacts of the local player and a hero power it may
// use.
// The frames of a match script, numbered in order and stamped alike, after
// the join, the two players and the local one's assignment with the mulligan
// kind.
class MatchFrames {
 public:
  MatchFrames(const char* stamp, int32_t mulliganType) : _stamp(stamp) {
    _s << R"({"$onJoin":{"ID":"BeginAcceptingMessages","Timestamp":1700000000000,"PlayerLivingID":1}})"
       << "\n";
    (*this)(
        R"("CreatePlayer","PlayerLivingID":1,"Health":25,"WayriderID":"7c433850-0728-4c6d-8ea4-73a5761808e9","DisplayName":"Ash")");
    (*this)(
        R"("CreatePlayer","PlayerLivingID":2,"Health":25,"WayriderID":"0943717c-e0c4-47b1-8bc2-8fc987bd1222","DisplayName":"Brann")");
    (*this)(R"("InitializePlayer","PlayerLivingID":1,"graphIds":[])");
    (*this)(R"("InitializePlayer","PlayerLivingID":2,"graphIds":[])");
    (*this)(R"("AssignLocalPlayer","PlayerLivingID":1,"MulliganType":)" + std::to_string(mulliganType) +
            R"(,"DeckColor":8,"GameId":"0b7c3d5e-2a4f-4e61-8c1d-7f2e9a6b4c31")");
  }
  // A frame of the body: its ID, then its other members.
  void operator()(const std::string& body) {
    _s << R"({"ID":)" << body.substr(0, body.find(',')) << R"(,"Timestamp":)" << _stamp
       << R"(,"MessageIndex":)" << _index++ << body.substr(body.find(',')) << "}\n";
  }
  // A line of the script as it stands.
  void Line(const std::string& line) { _s << line << "\n"; }
  std::string Text() const { return _s.str(); }

 private:
  std::ostringstream _s;
  const char* _stamp;
  int32_t _index = 0;
};

std::string FullBoard(int32_t handSize) {
  MatchFrames frame("1700000000000", 1);
  for (int32_t i = 0; i < handSize; ++i) {
    const std::string id = std::to_string(101 + i);
    frame(R"("CreateCard","LivingID":)" + id + R"(,"PlayerLivingID":1,"Location":0,"LocationPlayerType":0)");
    frame(
        R"("CardInfo","LivingID":)" + id +
        R"(,"PlayerLivingID":1,"Definition":"IronSentry","CardStatus":0,"BBVariables":{"VariablesMap":{"CardType":0,"Power":2,"Health":3}},"Location":0,"graphIds":[])");
  }
  frame(R"("StartBattleMessage","HasInitialScenario":false,"StartingTurn":0)");
  frame(R"("CoinToss","CoinTossWinnerID":1)");
  for (int32_t side = 1; side <= 2; ++side)
    for (int32_t place = 0; place < SharedConstants::PawnLimit; ++place) {
      const std::string id = std::to_string(side * 100 + 200 + place);
      frame(
          R"("SpawnPawn","LivingID":)" + id + R"(,"PlayerLivingID":)" + std::to_string(side) +
          R"(,"FieldIndex":)" + std::to_string(place) +
          R"(,"Definition":"IronSentry","Power":2,"Health":3,"MaxHealth":3,"CardLivingID":-1,"BBVariables":{"VariablesMap":{"CardID":"IronSentry","CanonHealth":3,"Health":3,"Power":2}})");
    }
  frame(R"("StartNextTurn","PlayerLivingID":1,"CurrentTurnCount":1)");
  frame(
      R"("UpdatePlayer","LivingID":1,"Mana":5,"MaxMana":5,"Health":25,"SyncIndex":1,"BBVariables":{"VariablesMap":{"WayriderAuraType":1}})");
  for (int32_t i = 0; i < handSize; ++i)
    frame(R"("MoveCard","LivingID":)" + std::to_string(101 + i) + R"(,"PlayerLivingID":1,"MoveTo":1)");
  for (int32_t i = 0; i < SharedConstants::ArtifactLimit; ++i)
    frame(
        R"("SpawnArtifact","LivingID":)" + std::to_string(501 + i) +
        R"(,"PlayerLivingID":1,"Definition":"WatchTower","Health":3,"MaxHealth":3,"graphIds":[],"BBVariables":{"VariablesMap":{"CardID":"WatchTower","CanonHealth":3,"Health":3,"ArtifactType":2,"CanBeActivated":true}})");
  frame(R"("UpdateAuraVariables","PlayerLivingID":1,"AuraTypeToUpdate":0,"CanAuraBePlayed":true)");
  frame(R"("BeginMainPhase","PhaseStep":1)");
  frame.Line(R"({"$await":"MoveToNextState"})");
  frame(R"("GameOver","WinnerIDs":[1],"Reason":0)");
  return frame.Text();
}

// A renderer's shape as the main camera draws it: the corners of its box
// (its middle plane) on the screen, in order round it, and how far its
// middle lies in front of the camera.
struct Drawn {
  std::array<engine::Vector2, 4> corners;
  float distance = 0.0f;

  engine::Vector2 At(float u, float v) const {  // u, v in [0, 1] across and up
    const engine::Vector2 bottom = corners[0] + (corners[1] - corners[0]) * u;
    const engine::Vector2 top = corners[3] + (corners[2] - corners[3]) * u;
    return bottom + (top - bottom) * v;
  }
  bool Contains(engine::Vector2 p) const {
    int32_t sign = 0;
    for (size_t i = 0; i < 4; ++i) {
      const engine::Vector2 a = corners[i], b = corners[(i + 1) % 4];
      const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
      const int32_t s = cross > 0 ? 1 : (cross < 0 ? -1 : 0);
      if (s != 0 && sign != 0 && s != sign) return false;
      if (s != 0) sign = s;
    }
    return true;
  }
};

Drawn DrawnOf(const engine::Renderer& shape) {
  const engine::Camera& camera = *engine::Camera::main();
  const engine::Bounds box = shape.localBounds();
  const auto screen = [&](float x, float y) {
    const engine::Vector3 at = camera.WorldToScreenPoint(shape.transform().TransformPoint(
        box.center + engine::Vector3{x * box.extents.x, y * box.extents.y, 0.0f}));
    return engine::Vector2{at.x, at.y};
  };
  Drawn drawn{{screen(-1, -1), screen(1, -1), screen(1, 1), screen(-1, 1)}, 0.0f};
  drawn.distance = camera.WorldToScreenPoint(shape.transform().TransformPoint(box.center)).z;
  return drawn;
}

// What a finger at the point reaches first, as the event system orders what
// lies under it.
engine::Ref<engine::GameObject> FirstUnder(engine::Vector2 at) {
  engine::PointerEventData data(engine::EventSystem::current());
  data.position = at;
  std::vector<engine::RaycastResult> results;
  engine::EventSystem::current()->RaycastAll(data, results);
  return results.empty() ? engine::Ref<engine::GameObject>() : results.front().gameObject;
}

// The frame of a card's face, while it is shown; none otherwise.
engine::Ref<engine::MeshRenderer> ShownFrame(ClientBattleViews& views, int32_t id) {
  const engine::Ref<CardDetail> card = views.Cards().Views().DetailView(id);
  if (!card || !card->_signatureElements.Frame ||
      !card->_signatureElements.Frame->gameObject().activeInHierarchy())
    return {};
  return card->_signatureElements.Frame;
}

std::string NameUnder(engine::Vector2 at) {
  const engine::Ref<engine::GameObject> under = FirstUnder(at);
  return under ? under->name() : "nothing";
}

engine::Vector2 RectMiddle(const engine::RectTransform& rect) {
  const auto corners = rect.GetWorldCorners();
  return {(corners[0].x + corners[2].x) / 2.0f, (corners[0].y + corners[2].y) / 2.0f};
}

// A scripted match on the local battle server shown in the shipped views and
// entered; with `heroes`, on the battle run's application, whose hero
// container gives the heroes' portraits and hero-power widgets as in the
// shipped client's battles.
struct ShownMatch {
  ShownMatch(const std::string& script, bool heroes)
      : server(ServerOf(script)),
        views(SourcePath("content"), problems, std::nullopt),
        battle(BattleOn(server)) {
    if (heroes) application.emplace(SourcePath("content"), problems);
    views.ShowOn(battle);
    battle.Enter();
  }
  static battle_server::BattleServerOptions ServerOf(const std::string& script) {
    battle_server::BattleServerOptions options;
    options.script = battle_server::Script::FromJsonLines(script);
    return options;
  }
  static HeadlessBattle::Options BattleOn(battle_server::BattleServer& server) {
    HeadlessBattle::Options options;
    options.url = server.Url();
    return options;
  }

  std::ostringstream problems;
  battle_server::BattleServer server;
  ClientBattleViews views;
  HeadlessBattle battle;
  std::optional<BattleRunApplication> application;
};

class DrawnTouchTest : public ::testing::TestWithParam<int32_t> {
 protected:
  void SetUp() override { engine::Application::SetDevelopmentBuild(true); }
  void TearDown() override { engine::Application::SetDevelopmentBuild(false); }
};

TEST_P(DrawnTouchTest, AFingerOnEachDrawnObjectOfAFullBoardReachesThatObject) {
  const int32_t handSize = GetParam();
  ShownMatch match(FullBoard(handSize), true);
  ClientBattleViews& views = match.views;
  HeadlessBattle& battle = match.battle;
  const std::ostringstream& problems = match.problems;
  ClientStateBehaviour& hub = battle.Hub();

  const auto handCards = [&]() -> std::vector<int32_t> {
    std::vector<int32_t> ids;
    const auto& local = hub.LocalPlayer();
    if (!local) return ids;
    if (const auto hand = local->CardZones.find(SharedConstants::CardLocation::Hand);
        hand != local->CardZones.end())
      for (const auto& card : hand->second) ids.push_back(card->LivingID());
    return ids;
  };
  const auto frameOf = [&](int32_t id) { return ShownFrame(views, id); };
  const auto pawnsOf = [&](const ClientPlayer* player) {
    std::vector<const ClientPawn*> pawns;
    if (player)
      for (const auto& p : player->PawnGround)
        if (const auto* pawn = dynamic_cast<const ClientPawn*>(p.get()); pawn && pawn->PawnBehavior)
          pawns.push_back(pawn);
    return pawns;
  };
  const auto sides = [&] {
    std::map<bool, engine::Ref<Player>> byLocal;
    for (const engine::Ref<Player>& side : engine::FindObjectsOfType<Player>(true))
      byLocal[side->IsLocal()] = side;
    return byLocal;
  };
  const auto widgetOf = [&](bool local) -> engine::Ref<engine::GameObject> {
    const engine::Ref<Player> side = sides()[local];
    return side && side->AuraUIHandler ? side->AuraUIHandler->Widget() : engine::Ref<engine::GameObject>();
  };
  // At rest: every card in hand drawn and still, every pawn and artifact
  // placed, both hero-power widgets made, for ten frames.
  int64_t since = -1;
  ASSERT_TRUE(battle.RunUntil([&] {
    bool still = hub.MainPhase() == SharedConstants::MainStatePhase::Main &&
                 static_cast<int32_t>(handCards().size()) == handSize && views.Input().HandAtRest() &&
                 pawnsOf(hub.LocalPlayer().get()).size() == SharedConstants::PawnLimit &&
                 pawnsOf(hub.RemotePlayer().get()).size() == SharedConstants::PawnLimit &&
                 hub.LocalPlayer()->ArtifactGround.size() == SharedConstants::ArtifactLimit &&
                 widgetOf(true) && widgetOf(false);
    for (int32_t id : handCards()) {
      const engine::Ref<CardDetail> view = views.Cards().Views().DetailView(id);
      const engine::Ref<SpringFollow> spring =
          view ? view->gameObject().GetComponent<SpringFollow>() : engine::Ref<SpringFollow>();
      still = still && frameOf(id) && (!spring || spring->IsFinishedMoving());
    }
    if (!still) return since = -1, false;
    if (since < 0) since = battle.Frames();
    return battle.Frames() - since >= 10;
  })) << problems.str();

  // Each card of the fan: the points of a grid over its face that no card
  // nearer the camera covers reach it; a covered point reaches a nearer card.
  struct Face {
    int32_t id;
    Drawn drawn;
  };
  std::vector<Face> fan;
  for (int32_t id : handCards()) fan.push_back({id, DrawnOf(*frameOf(id))});
  ASSERT_EQ(static_cast<int32_t>(fan.size()), handSize);
  for (const Face& face : fan) {
    SCOPED_TRACE("hand card " + std::to_string(face.id));
    int32_t shown = 0;
    for (float u = 0.1f; u < 1.0f; u += 0.2f)
      for (float v = 0.1f; v < 1.0f; v += 0.2f) {
        const engine::Vector2 at = face.drawn.At(u, v);
        if (at.x < 0 || at.y < 0 || at.x > 1920 || at.y > 1080) continue;  // off the screen
        const auto nearer = std::find_if(fan.begin(), fan.end(), [&](const Face& other) {
          return other.id != face.id && other.drawn.distance < face.drawn.distance &&
                 other.drawn.Contains(at);
        });
        const std::string under = NameUnder(at);
        if (nearer == fan.end()) {
          ++shown;
          EXPECT_EQ(under, "hand-" + std::to_string(face.id)) << "at " << at.x << "," << at.y;
        } else {
          EXPECT_EQ(under.rfind("hand-", 0), 0u) << "a card before it at " << at.x << "," << at.y;
        }
      }
    EXPECT_GT(shown, 0) << "some of its face shows";
  }

  // Each pawn of both rows at its drawn middle.
  struct Row {
    std::string what;
    engine::Vector2 at;
  };
  std::vector<Row> rows;
  for (const ClientPlayer* player : {hub.LocalPlayer().get(), hub.RemotePlayer().get()})
    for (const ClientPawn* pawn : pawnsOf(player)) {
      const engine::Ref<CreaturePawn> view = pawn->PawnBehavior->gameObject().GetComponent<CreaturePawn>();
      ASSERT_TRUE(view && view->PortraitRenderer);
      const Drawn drawn = DrawnOf(*view->PortraitRenderer);
      rows.push_back({"pawn-" + std::to_string(pawn->LivingID()), drawn.At(0.5f, 0.5f)});
    }
  ASSERT_EQ(rows.size(), 2u * SharedConstants::PawnLimit);
  // Each local artifact at its drawn middle.
  for (const auto& a : hub.LocalPlayer()->ArtifactGround) {
    const auto* artifact = dynamic_cast<const ClientArtifact*>(a.get());
    ASSERT_TRUE(artifact && artifact->ArtifactBehavior);
    const engine::Ref<ArtifactView> view =
        artifact->ArtifactBehavior->gameObject().GetComponent<ArtifactView>();
    ASSERT_TRUE(view && view->PortraitRenderer);
    rows.push_back({"artifact-" + std::to_string(artifact->LivingID()),
                    DrawnOf(*view->PortraitRenderer).At(0.5f, 0.5f)});
  }
  // Each hero at its side's portrait, the local hero power at its widget;
  // the opponent's widget is shown over the board alone.
  const auto onScreen = [](const engine::Transform& t) {
    const engine::Vector3 at = engine::Camera::main()->WorldToScreenPoint(t.position());
    return engine::Vector2{at.x, at.y};
  };
  for (const auto& [local, side] : sides()) {
    ASSERT_TRUE(side && side->PortraitTrans);
    rows.push_back(
        {"hero-" + std::to_string(local ? hub.LocalPlayer()->LivingID() : hub.RemotePlayer()->LivingID()),
         onScreen(*side->PortraitTrans)});
    rows.push_back({local ? "hero-power" : "board", onScreen(widgetOf(local)->transform())});
  }
  // The HUD's buttons at their middles reach the button (or a part of it).
  const engine::Ref<BattleHud> hud = engine::FindObjectOfType<BattleHud>(true);
  ASSERT_TRUE(hud && hud->PhaseButton && hud->PhaseButton->Button && hud->OptionsButton && hud->GameHistory);
  std::vector<std::pair<std::string, engine::Ref<engine::GameObject>>> buttons = {
      {"pass button", engine::Ref<engine::GameObject>(&hud->PhaseButton->Button->gameObject())},
      {"options button", engine::Ref<engine::GameObject>(&hud->OptionsButton->gameObject())}};
  for (const engine::Ref<engine::Button>& button :
       hud->GameHistory->gameObject().GetComponentsInChildren<engine::Button>(true))
    if (button->gameObject().activeInHierarchy())
      buttons.push_back({"history toggle", engine::Ref<engine::GameObject>(&button->gameObject())});
  ASSERT_GE(buttons.size(), 3u);
  for (const Row& row : rows) EXPECT_EQ(NameUnder(row.at), row.what) << "at " << row.at.x << "," << row.at.y;
  for (const auto& [what, button] : buttons) {
    SCOPED_TRACE(what);
    const engine::Ref<engine::RectTransform> rect = button->GetComponent<engine::RectTransform>();
    ASSERT_TRUE(rect);
    const engine::Ref<engine::GameObject> under = FirstUnder(RectMiddle(*rect));
    ASSERT_TRUE(under) << "nothing under it";
    bool within = false;
    for (const engine::Transform* t = &under->transform(); t; t = t->parent())
      within |= t == &button->transform();
    EXPECT_TRUE(within) << under->name() << " over it";
  }

  // A card played hides its face until the server answers (this one never
  // does): no finger anywhere on the screen reaches it meanwhile.
  const int32_t played = handCards().front();
  std::shared_ptr<ClientCard> card;
  ASSERT_TRUE(hub.NetState().TryFindNetObject<ClientCard>(played, card));
  hub.RequestPlayCreature(*card, 0, -1);
  const int64_t sent = battle.Frames();
  ASSERT_TRUE(battle.RunUntil([&] { return battle.Frames() - sent >= 10; }));
  ASSERT_FALSE(frameOf(played)) << "its face is hidden";
  const std::string hidden = "hand-" + std::to_string(played);
  for (float x = 10; x < 1920; x += 20)
    for (float y = 10; y < 1080; y += 20) ASSERT_NE(NameUnder({x, y}), hidden) << "at " << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(HandsOfOneAndTen, DrawnTouchTest, ::testing::Values(1, 10));

// A battle run alone: each hero's portrait model is shown on a portrait
// camera of its own that draws only its side's portrait layer, in the screen
// area of the side's portrait place; a finger on the face as that camera
// draws it, and on the middle of that area, reaches the hero.
TEST_F(DrawnTouchTest, AFingerOnAHerosPortraitAsItsCameraDrawsItReachesTheHero) {
  ShownMatch match(FullBoard(1), true);
  ClientBattleViews& views = match.views;
  HeadlessBattle& battle = match.battle;
  const std::ostringstream& problems = match.problems;
  ClientStateBehaviour& hub = battle.Hub();
  BattleBoard* board = views.Board();
  ASSERT_TRUE(board);
  const auto shown = [&](bool local) {
    const engine::Ref<Player> side = board->Side(local);
    const engine::Ref<WayriderRoot> model = side ? side->ModelRoot() : engine::Ref<WayriderRoot>();
    return model && model->gameObject().activeInHierarchy() && model->Camera ? model
                                                                             : engine::Ref<WayriderRoot>();
  };
  int64_t since = -1;
  ASSERT_TRUE(battle.RunUntil([&] {
    if (!(hub.MainPhase() == SharedConstants::MainStatePhase::Main && shown(true) && shown(false)))
      return since = -1, false;
    if (since < 0) since = battle.Frames();
    return battle.Frames() - since >= 10;
  })) << problems.str();

  std::vector<engine::Rect> areas;
  for (const bool local : {true, false}) {
    SCOPED_TRACE(local ? "the player's hero" : "the opponent's hero");
    const engine::Ref<WayriderRoot> model = shown(local);
    const engine::Ref<engine::Camera> camera = model->Camera;
    ASSERT_TRUE(camera->isActiveAndEnabled());
    EXPECT_NE(camera, engine::Camera::main()) << "a camera of its own";
    const int32_t layer = engine::Layers::NameToLayer(local ? "Portrait_Local" : "Portrait_Remote");
    ASSERT_GE(layer, 0);
    EXPECT_EQ(camera->cullingMask(), 1 << layer);
    const std::vector<engine::Ref<engine::Renderer>> parts =
        model->GetComponentsInChildren<engine::Renderer>(true);
    ASSERT_FALSE(parts.empty());
    for (const engine::Ref<engine::Renderer>& part : parts) EXPECT_EQ(part->gameObject().layer(), layer);
    const engine::Rect area = camera->pixelRect();
    EXPECT_GT(area.width, 10.0f);
    EXPECT_GT(area.height, 10.0f);
    EXPECT_GE(area.xMin(), 0.0f);
    EXPECT_GE(area.yMin(), 0.0f);
    EXPECT_LE(area.xMax(), static_cast<float>(engine::Screen::width()));
    EXPECT_LE(area.yMax(), static_cast<float>(engine::Screen::height()));
    areas.push_back(area);
    const std::string hero =
        "hero-" + std::to_string(local ? hub.LocalPlayer()->LivingID() : hub.RemotePlayer()->LivingID());
    EXPECT_EQ(NameUnder({area.x + area.width / 2, area.y + area.height / 2}), hero);
    // The face, as its camera draws it.
    const engine::Ref<engine::Renderer> face = parts.front();
    const engine::Vector3 drawn =
        camera->WorldToScreenPoint(face->transform().TransformPoint(face->localBounds().center));
    EXPECT_GT(drawn.z, 0.0f) << "in front of its camera";
    EXPECT_TRUE(area.Contains(engine::Vector2{drawn.x, drawn.y})) << "at " << drawn.x << "," << drawn.y;
    EXPECT_EQ(NameUnder({drawn.x, drawn.y}), hero);
  }
  ASSERT_EQ(areas.size(), 2u);
  EXPECT_FALSE(areas[0].Overlaps(areas[1])) << "each hero where its side's portrait is";
}

// On a portrait phone with a notch above and a bar below, the battle run on
// the application: once the player's turn stands, each of the HUD's buttons
// lies wholly inside the screen's safe area.
TEST_F(DrawnTouchTest, OnAPortraitScreenWithCutOutsTheHudsButtonsStandInsideTheSafeArea) {
  engine::Screen::SetResolution(1080, 1920, true);
  const engine::Rect safe{0.0f, 60.0f, 1080.0f, 1920.0f - 60.0f - 110.0f};
  engine::Screen::SetSafeArea(safe);
  {
    ShownMatch match(FullBoard(1), true);
    ClientStateBehaviour& hub = match.battle.Hub();
    const engine::Ref<BattleHud> hud = engine::FindObjectOfType<BattleHud>(true);
    ASSERT_TRUE(hud && hud->PhaseButton && hud->PhaseButton->Button);
    const engine::Ref<engine::RectTransform> pass =
        hud->PhaseButton->Button->gameObject().GetComponent<engine::RectTransform>();
    const auto inside = [&](const engine::RectTransform& rect) {
      const auto corners = rect.GetWorldCorners();
      return corners[0].x >= safe.xMin() && corners[0].y >= safe.yMin() && corners[2].x <= safe.xMax() &&
             corners[2].y <= safe.yMax();
    };
    int64_t since = -1;
    ASSERT_TRUE(match.battle.RunUntil([&] {
      if (!(hub.MainPhase() == SharedConstants::MainStatePhase::Main && inside(*pass)))
        return since = -1, false;
      if (since < 0) since = match.battle.Frames();
      return match.battle.Frames() - since >= 10;
    })) << match.problems.str();
    int32_t buttons = 0;
    for (const engine::Ref<engine::Button>& button : hud->GetComponentsInChildren<engine::Button>()) {
      const engine::Ref<engine::RectTransform> rect =
          button->gameObject().GetComponent<engine::RectTransform>();
      if (!rect) continue;
      ++buttons;
      const auto corners = rect->GetWorldCorners();
      EXPECT_TRUE(inside(*rect)) << button->gameObject().name() << " at " << corners[0].x << ","
                                 << corners[0].y << " to " << corners[2].x << "," << corners[2].y;
    }
    EXPECT_GE(buttons, 3) << "the pass button, the options button and the history toggle";
  }
  engine::Screen::Reset();
}

// A match of three turns, the player's, the opponent's and the player's: the
// opponent's ends when the client sends an emote.
std::string ThreeTurns() {
  MatchFrames frame("1700000000000", 1);
  frame(R"("StartBattleMessage","HasInitialScenario":false,"StartingTurn":0)");
  frame(R"("CoinToss","CoinTossWinnerID":1)");
  const auto turn = [&](int32_t player, int32_t count) {
    frame(R"("StartNextTurn","PlayerLivingID":)" + std::to_string(player) + R"(,"CurrentTurnCount":)" +
          std::to_string(count));
    frame(R"("BeginMainPhase","PhaseStep":1)");
  };
  turn(1, 1);
  frame.Line(R"({"$await":"MoveToNextState"})");
  turn(2, 2);
  frame.Line(R"({"$await":"RequestEmote"})");
  turn(1, 3);
  frame.Line(R"({"$await":"MoveToNextState"})");
  frame(R"("GameOver","WinnerIDs":[1],"Reason":0)");
  return frame.Text();
}

// In the shipped views the pass button waits off screen, slides on for the
// player's turn, off for the opponent's and on again, easing frame by frame
// from one place to the other; a tap where it stands passes, a tap where it
// stood while it is away reaches nothing of it and sends nothing.
TEST(PassButtonSlideTest, ItSlidesOnForThePlayersTurnsAndOffForTheOpponentsTakingTapsOnlyWhereItStands) {
  engine::Application::SetDevelopmentBuild(true);
  std::ostringstream problems;
  battle_server::BattleServerOptions serverOptions;
  serverOptions.script = battle_server::Script::FromJsonLines(ThreeTurns());
  battle_server::BattleServer server(std::move(serverOptions));
  ClientBattleViews views(SourcePath("content"), problems, std::nullopt);
  auto taps = std::make_shared<engine::InputScript>(engine::InputScript::Parse("", "taps"));
  HeadlessBattle::Options options;
  options.url = server.Url();
  options.input = taps;
  HeadlessBattle battle(options);
  views.ShowOn(battle);
  battle.Enter();
  ClientStateBehaviour& hub = battle.Hub();
  const engine::Ref<BattleHud> hud = engine::FindObjectOfType<BattleHud>(true);
  ASSERT_TRUE(hud && hud->PhaseButton && hud->PhaseButton->Button);
  engine::GameObject& button = hud->PhaseButton->Button->gameObject();
  const engine::Ref<engine::RectTransform> rect = button.GetComponent<engine::RectTransform>();
  ASSERT_TRUE(rect);
  const float width = static_cast<float>(engine::Screen::width());
  const auto passes = [&] {
    int32_t n = 0;
    for (const battle_server::RecordedRequest& r : server.Requests()) n += r.id == "MoveToNextState";
    return n;
  };
  const auto within = [&](engine::Vector2 at) {
    const engine::Ref<engine::GameObject> under = FirstUnder(at);
    for (const engine::Transform* t = under ? &under->transform() : nullptr; t; t = t->parent())
      if (t == &button.transform()) return true;
    return false;
  };
  const auto tap = [&](engine::Vector2 at) {
    const std::string point = std::to_string(at.x) + "," + std::to_string(at.y);
    *taps = engine::InputScript::Parse("+1 press " + point + "\n+1 release " + point + "\n", "taps");
    ASSERT_TRUE(battle.RunUntil([&] { return taps->Done(); }));
  };
  // The button's left and right screen edges each frame until it has
  // rested for five frames on the side's turn, where the local player is
  // active (or not); the slide goes one way only.
  struct Slide {
    std::vector<float> left;
    int32_t between = 0;  // frames neither at rest on screen nor off it
  };
  const auto slide = [&](bool active, bool on) {
    Slide seen;
    int64_t since = -1;
    EXPECT_TRUE(battle.RunUntil([&] {
      const auto corners = rect->GetWorldCorners();
      seen.left.push_back(corners[0].x);
      const bool onScreen = corners[2].x <= width, offScreen = corners[0].x >= width;
      seen.between += !onScreen && !offScreen;
      const std::shared_ptr<ClientPlayer> local = hub.LocalPlayer();
      if (!(local && local->IsActivePlayer == active && (on ? onScreen : offScreen)) ||
          seen.left.size() < 2 || seen.left.back() != seen.left[seen.left.size() - 2])
        return since = -1, false;
      if (since < 0) since = battle.Frames();
      return battle.Frames() - since >= 5;
    })) << problems.str();
    for (size_t i = 1; i < seen.left.size(); ++i)
      EXPECT_TRUE(on ? seen.left[i] <= seen.left[i - 1] : seen.left[i] >= seen.left[i - 1])
          << "frame " << i << ": from " << seen.left[i - 1] << " to " << seen.left[i];
    return seen;
  };

  // Off screen before the first turn, on for it.
  const int64_t entered = battle.Frames();
  ASSERT_TRUE(battle.RunUntil([&] { return battle.Frames() > entered; }));
  const Slide first = slide(true, true);
  ASSERT_FALSE(first.left.empty());
  EXPECT_GE(first.left.front(), width) << "off screen at the start";
  EXPECT_GE(first.between, 3) << "eased on over several frames";
  const engine::Vector2 stands = RectMiddle(*rect);
  EXPECT_TRUE(within(stands));
  EXPECT_EQ(passes(), 0);
  tap(stands);

  // The tap passed; off for the opponent's turn, where a tap where it stood
  // reaches something else.
  const Slide away = slide(false, false);
  EXPECT_TRUE(battle.RunUntil([&] {
    return passes() == 1 && hub.RemotePlayer() && hub.RemotePlayer()->IsActivePlayer &&
           hub.MainPhase() == SharedConstants::MainStatePhase::Main;
  })) << "the tap passed: the opponent's turn";
  EXPECT_GE(away.between, 3) << "eased off over several frames";
  ASSERT_FALSE(away.left.empty());
  EXPECT_GE(away.left.back(), width);
  EXPECT_FALSE(within(stands));
  tap(stands);
  const int64_t tapped = battle.Frames();
  ASSERT_TRUE(battle.RunUntil([&] { return battle.Frames() - tapped >= 5; }));
  EXPECT_EQ(passes(), 1) << "no pass from where the button is not";

  // Back on for the player's next turn, where it stood.
  RequestEmote emote(0);
  hub.SendMessage(emote);
  const Slide back = slide(true, true);
  EXPECT_GE(back.between, 3);
  EXPECT_FLOAT_EQ(back.left.back(), first.left.back());
  EXPECT_TRUE(within(stands));
  EXPECT_EQ(server.Failure(), "");
  engine::Application::SetDevelopmentBuild(false);
}

// The moves match's mulligan in the shipped views, its server refusing (and
// ignoring) the selections the match does not await, with taps scripted as
// the written moves and the seeded player make them.
class MulliganRowTouchTest : public ::testing::Test {
 protected:
  // Plays the moves match, its frames changed by `edit`, up to the row.
  void Open(const std::function<void(std::vector<std::string>&)>& edit = {}) {
    battle_server::Script script =
        battle_server::Script::LoadMatchFile(SourcePath("content/battles/moves.jsonl"));
    if (edit) edit(script.frames);
    Play(std::move(script), "mulligan-101");
  }
  // Plays a match script up to the touch object of its row named `shown`.
  void Play(battle_server::Script script, const std::string& shown) {
    engine::Application::SetDevelopmentBuild(true);
    battle_server::BattleServerOptions serverOptions;
    serverOptions.script = std::move(script);
    serverOptions.refuseUnscripted = true;
    server = std::make_unique<battle_server::BattleServer>(std::move(serverOptions));
    views = std::make_unique<ClientBattleViews>(SourcePath("content"), problems, std::nullopt);
    HeadlessBattle::Options options;
    options.url = server->Url();
    options.input = taps;
    battle = std::make_unique<HeadlessBattle>(options);
    views->ShowOn(*battle);
    battle->Enter();
    ASSERT_TRUE(battle->RunUntil([&] { return engine::GameObject::Find(shown) != nullptr; }))
        << problems.str();
  }
  void TearDown() override { engine::Application::SetDevelopmentBuild(false); }

  void Run(const std::string& script) {
    *taps = engine::InputScript::Parse(script, "taps");
    ASSERT_TRUE(battle->RunUntil([&] { return taps->Done(); }));
    const int64_t from = battle->Frames();
    ASSERT_TRUE(battle->RunUntil([&] { return battle->Frames() - from >= 2; }));
  }
  // Runs until the row's cards are drawn at rest in their slots.
  void Settle(const std::vector<int32_t>& row) {
    int64_t since = -1;
    ASSERT_TRUE(battle->RunUntil([&] {
      bool still = true;
      for (int32_t id : row) still = still && ShownFrame(*views, id) && !Moving(id);
      if (!still) return since = -1, false;
      if (since < 0) since = battle->Frames();
      return battle->Frames() - since >= 10;
    })) << problems.str();
  }
  // A finger down and up at a point of the screen.
  void TapAt(engine::Vector2 at) {
    const std::string point = std::to_string(at.x) + "," + std::to_string(at.y);
    Run("+1 press " + point + "\n+1 release " + point + "\n");
  }
  // The tint lies over the whole screen, drawn over everything else the
  // battle's camera draws and under every part of the row's cards (by
  // sorting layer, then sorting order).
  void ExpectTintUnder(const std::vector<int32_t>& row) {
    const engine::Ref<engine::MeshRenderer> tint = views->Input().MulliganTint();
    ASSERT_TRUE(tint && tint->gameObject().activeInHierarchy()) << "no tint while the row is open";
    const auto key = [](const engine::Renderer& r) {
      return std::pair{engine::SortingLayer::GetLayerValueFromID(r.sortingLayerID()), r.sortingOrder()};
    };
    const engine::Camera& camera = *engine::Camera::main();
    const engine::Bounds area = tint->localBounds();
    for (const float u : {-0.5f, 0.5f})
      for (const float v : {-0.5f, 0.5f}) {
        const engine::Vector3 corner = camera.WorldToScreenPoint(tint->transform().TransformPoint(
            area.center + engine::Vector3{u * area.size().x, v * area.size().y, 0.0f}));
        EXPECT_TRUE(u < 0 ? corner.x <= 0.0f : corner.x >= static_cast<float>(engine::Screen::width()));
        EXPECT_TRUE(v < 0 ? corner.y <= 0.0f : corner.y >= static_cast<float>(engine::Screen::height()));
      }
    std::vector<const engine::Renderer*> cards;
    for (int32_t id : row) {
      const engine::Ref<CardBehaviour> view = views->Cards().Views().View(id);
      ASSERT_TRUE(view) << "card " << id;
      for (const engine::Ref<engine::Renderer>& part :
           view->GetComponentsInChildren<engine::Renderer>(true)) {
        EXPECT_GT(key(*part), key(*tint)) << "card " << id << "'s " << part->gameObject().name();
        cards.push_back(part.get());
      }
    }
    ASSERT_FALSE(cards.empty());
    for (const engine::Ref<engine::Renderer>& other : engine::FindObjectsOfType<engine::Renderer>()) {
      if (other == tint || std::find(cards.begin(), cards.end(), other.get()) != cards.end()) continue;
      if (!(camera.cullingMask() & (1 << other->gameObject().layer()))) continue;
      EXPECT_LT(key(*other), key(*tint)) << other->gameObject().name() << " over the tint";
    }
  }
  // Once the row has gone its cards are drawn in their own order again.
  void ExpectCardsBackInOrder(const std::vector<int32_t>& row) {
    for (int32_t id : row) {
      const engine::Ref<CardBehaviour> view = views->Cards().Views().View(id);
      if (!view) continue;
      for (const engine::Ref<engine::Renderer>& part :
           view->GetComponentsInChildren<engine::Renderer>(true)) {
        EXPECT_EQ(part->sortingOrder(), 0) << "card " << id << "'s " << part->gameObject().name();
      }
    }
  }
  bool Moving(int32_t id) const {
    const engine::Ref<CardDetail> view = views->Cards().Views().DetailView(id);
    const engine::Ref<SpringFollow> spring =
        view ? view->gameObject().GetComponent<SpringFollow>() : engine::Ref<SpringFollow>();
    return spring && !spring->IsFinishedMoving();
  }
  // Each card tapped by name is marked, and the confirm comes; tapped again
  // it is unmarked, and the confirm goes.
  void MarkEachByName(const std::string& when) {
    using Look = CardClickMulliganState::Look;
    const CardClickMulliganState& row = views->Input().Input()->CardClick();
    EXPECT_FALSE(engine::GameObject::Find("mulligan-confirm")) << "shown before a card is kept";
    for (int32_t id : {102, 101, 103}) {
      SCOPED_TRACE("card " + std::to_string(id) + " " + when);
      const std::string name = "mulligan-" + std::to_string(id);
      Run("+1 press " + name + "\n+1 release " + name + "\n");
      EXPECT_EQ(row.LookOf(id), Look::Selected);
      EXPECT_TRUE(engine::GameObject::Find("mulligan-confirm"));
      Run("+1 press " + name + "\n+1 release " + name + "\n");
      EXPECT_EQ(row.LookOf(id), Look::Default);
      EXPECT_FALSE(engine::GameObject::Find("mulligan-confirm"));
    }
  }

  std::ostringstream problems;
  std::shared_ptr<engine::InputScript> taps =
      std::make_shared<engine::InputScript>(engine::InputScript::Parse("", "taps"));
  std::unique_ptr<battle_server::BattleServer> server;
  std::unique_ptr<ClientBattleViews> views;
  std::unique_ptr<HeadlessBattle> battle;
};

// As the player meets it: a card tapped while it still flies into its slot
// (the faces cross on their way) is marked, the confirm takes no tap until
// the choice is complete; at rest its three cards are drawn side by side in
// row order, facing the camera, a tap at each drawn card marks that card (a
// second unmarks it), and the confirm below them sends the choice; after it
// no card is left in the row nor any of its touch objects.
TEST_F(MulliganRowTouchTest, EachCardIsDrawnInItsSlotAndATapOnItMarksIt) {
  ASSERT_NO_FATAL_FAILURE(Open());
  const std::vector<int32_t> row = {101, 102, 103};
  const auto frameOf = [&](int32_t id) { return ShownFrame(*views, id); };
  using Look = CardClickMulliganState::Look;
  BattleInput& input = *views->Input().Input();
  ASSERT_TRUE(Moving(101) && Moving(102) && Moving(103)) << "the cards rest before the taps: none flies in";
  MarkEachByName("flying in");

  // The cards still for ten frames.
  int64_t since = -1;
  ASSERT_TRUE(battle->RunUntil([&] {
    bool still = true;
    for (int32_t id : row) still = still && frameOf(id) && !Moving(id);
    if (!still) return since = -1, false;
    if (since < 0) since = battle->Frames();
    return battle->Frames() - since >= 10;
  })) << problems.str();

  std::vector<Drawn> drawn;
  for (int32_t id : row) drawn.push_back(DrawnOf(*frameOf(id)));
  const engine::Camera& camera = *engine::Camera::main();
  for (size_t i = 0; i < row.size(); ++i) {
    SCOPED_TRACE("card " + std::to_string(row[i]));
    const engine::Vector2 middle = drawn[i].At(0.5f, 0.5f);
    EXPECT_GT(middle.x, 0.0f);
    EXPECT_LT(middle.x, static_cast<float>(engine::Screen::width()));
    EXPECT_GT(middle.y, 0.0f);
    EXPECT_LT(middle.y, static_cast<float>(engine::Screen::height()));
    // Facing the camera: its face upright on the screen.
    EXPECT_NEAR(drawn[i].corners[0].y, drawn[i].corners[1].y, 1.0f);
    EXPECT_NEAR(engine::Vector3::Dot(frameOf(row[i])->transform().forward(), camera.transform().forward()),
                1.0f, 1e-3f);
    if (i == 0) continue;
    // Left to right in row order, no card over the middle of the one before.
    EXPECT_GT(middle.x, drawn[i - 1].At(0.5f, 0.5f).x);
    EXPECT_FALSE(drawn[i].Contains(drawn[i - 1].At(0.5f, 0.5f)));
  }

  const auto tapAt = [&](engine::Vector2 at) {
    const std::string point = std::to_string(at.x) + "," + std::to_string(at.y);
    Run("+1 press " + point + "\n+1 release " + point + "\n");
  };
  // Each card: marked by a tap, unmarked by the next; the second card marked
  // last, as the match expects.
  for (int32_t id : {101, 103, 102}) {
    SCOPED_TRACE("card " + std::to_string(id));
    const size_t i = static_cast<size_t>(id - 101);
    const engine::Vector2 middle = drawn[i].At(0.5f, 0.5f);
    EXPECT_EQ(NameUnder(middle), "mulligan-" + std::to_string(id));
    tapAt(middle);
    EXPECT_EQ(input.CardClick().LookOf(id), Look::Selected);
    if (id == 102) break;
    tapAt(middle);
    EXPECT_EQ(input.CardClick().LookOf(id), Look::Default);
  }
  EXPECT_TRUE(taps->Refusals().empty()) << taps->Refusals().front();

  const engine::Ref<engine::GameObject> confirm = engine::GameObject::Find("mulligan-confirm");
  ASSERT_TRUE(confirm);
  const engine::Vector3 at = camera.WorldToScreenPoint(confirm->transform().position());
  EXPECT_EQ(NameUnder({at.x, at.y}), "mulligan-confirm") << "at " << at.x << "," << at.y;
  // Below the cards, not over any of them.
  for (const Drawn& card : drawn) EXPECT_FALSE(card.Contains({at.x, at.y}));
  tapAt({at.x, at.y});
  ASSERT_TRUE(battle->RunUntil([&] {
    return battle->Hub().MainPhase() == SharedConstants::MainStatePhase::Main;
  })) << problems.str()
      << "last message handled " << battle->Hub().LastMessageReceived();
  const int64_t main = battle->Frames();
  ASSERT_TRUE(battle->RunUntil([&] { return battle->Frames() - main >= 10; }));
  BattleBoard* board = views->Board();
  ASSERT_TRUE(board);
  for (int32_t id : row) {
    SCOPED_TRACE("card " + std::to_string(id));
    EXPECT_FALSE(engine::GameObject::Find("mulligan-" + std::to_string(id)));
    const engine::Ref<CardBehaviour> view = views->Cards().Views().View(id);
    if (!view) continue;
    for (const bool container : {false, true})
      for (const engine::Transform* t = &view->transform(); t; t = t->parent())
        EXPECT_NE(t, board->MulliganRow(true, container).get()) << "still in a mulligan row";
  }
  EXPECT_FALSE(engine::GameObject::Find("mulligan-confirm"));
}

// A rectangle of the HUD as the screen shows it: its lower left and upper
// right corners in pixels.
struct ScreenRect {
  engine::Vector2 min, max;
  engine::Vector2 Middle() const { return (min + max) * 0.5f; }
  bool Overlaps(const ScreenRect& o) const {
    return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
  }
};

ScreenRect RectOnScreen(const engine::Component& part) {
  const engine::Ref<engine::RectTransform> rect = part.gameObject().GetComponent<engine::RectTransform>();
  const auto corners = rect->GetWorldCorners();
  return {{corners[0].x, corners[0].y}, {corners[2].x, corners[2].y}};
}

// The seconds a countdown text "m:ss" shows.
int32_t SecondsShown(const std::string& text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos) return -1;
  return std::stoi(text.substr(0, colon)) * 60 + std::stoi(text.substr(colon + 1));
}

// The player's mulligan as the HUD draws it: while the row is open its
// header and instruction line stand above the cards and its countdown counts
// the server's time down; the confirm appears with the choice complete,
// drawn where its touch object lies (no hide button beside it), and a tap on
// the drawn button confirms; then none of it is left on the screen.
TEST_F(MulliganRowTouchTest, TheHeaderInstructionsCountdownAndConfirmAreDrawnWhileTheRowIsOpen) {
  ASSERT_NO_FATAL_FAILURE(Open());
  const std::vector<int32_t> row = {101, 102, 103};
  ASSERT_NO_FATAL_FAILURE(Settle(row));
  const engine::Ref<BattleHud> hud = engine::FindObjectOfType<BattleHud>(true);
  ASSERT_TRUE(hud);
  const BattleHud::MulliganRefs& ui = hud->Mulligan;
  ASSERT_TRUE(ui.InstructionRect && ui.HeaderText && ui.InstructionsText && ui.ConfirmRect &&
              ui.ConfirmText && ui.TimerRect && ui.TimerText);
  using Harrowfen::Localization::LocalizationSource;
  const auto shown = [](const auto& part) { return part && part->gameObject().activeInHierarchy(); };
  std::vector<ScreenRect> cards;
  for (int32_t id : row) {
    const Drawn drawn = DrawnOf(*ShownFrame(*views, id));
    ScreenRect box{drawn.corners[0], drawn.corners[0]};
    for (const engine::Vector2& c : drawn.corners) {
      box.min = {std::min(box.min.x, c.x), std::min(box.min.y, c.y)};
      box.max = {std::max(box.max.x, c.x), std::max(box.max.y, c.y)};
    }
    cards.push_back(box);
  }
  const ScreenRect screen{
      {0, 0}, {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())}};
  const auto onScreen = [&](const ScreenRect& r) {
    return r.min.x >= screen.min.x && r.min.y >= screen.min.y && r.max.x <= screen.max.x &&
           r.max.y <= screen.max.y;
  };

  // The header and the instructions, above the cards and on the screen.
  ASSERT_TRUE(shown(ui.HeaderText) && shown(ui.InstructionsText));
  EXPECT_EQ(ui.HeaderText->text(), LocalizationSource::GetText("startingHandMulligan"));
  EXPECT_EQ(ui.InstructionsText->text(),
            Format(LocalizationSource::GetText("variableMulliganInstructions"), 1));
  const ScreenRect instructions = RectOnScreen(*ui.InstructionRect);
  EXPECT_TRUE(onScreen(instructions));
  for (const ScreenRect& card : cards) {
    EXPECT_FALSE(instructions.Overlaps(card));
    EXPECT_GE(instructions.min.y, card.max.y) << "above the cards";
  }
  // The countdown shows the time left and counts it down.
  ASSERT_TRUE(shown(ui.TimerText));
  const int32_t first = SecondsShown(ui.TimerText->text());
  EXPECT_GT(first, 20);
  EXPECT_LE(first, 30);
  const int64_t from = battle->Frames();
  ASSERT_TRUE(battle->RunUntil([&] { return SecondsShown(ui.TimerText->text()) < first; }))
      << ui.TimerText->text();
  EXPECT_EQ(SecondsShown(ui.TimerText->text()), first - 1)
      << "after " << battle->Frames() - from << " frames";
  for (const ScreenRect& card : cards) EXPECT_FALSE(RectOnScreen(*ui.TimerRect).Overlaps(card));
  // No confirm before the choice is complete.
  EXPECT_FALSE(shown(ui.ConfirmRect));
  ASSERT_NO_FATAL_FAILURE(ExpectTintUnder(row));

  TapAt(cards[1].Middle());
  ASSERT_TRUE(shown(ui.ConfirmRect) && shown(ui.ConfirmText));
  EXPECT_EQ(ui.ConfirmText->text(), LocalizationSource::GetText("confirmMulligan"));
  // A mulligan of the opening hand offers no hiding.
  EXPECT_FALSE(shown(ui.HideRect));
  EXPECT_FALSE(engine::GameObject::Find("mulligan-hide"));
  const ScreenRect button = RectOnScreen(*ui.ConfirmRect);
  EXPECT_TRUE(onScreen(button));
  for (const ScreenRect& card : cards) EXPECT_FALSE(button.Overlaps(card));
  EXPECT_FALSE(button.Overlaps(RectOnScreen(*ui.TimerRect))) << "the countdown beside the button";
  // The touch object lies over the drawn button: over its middle and within
  // it, near each of its corners.
  const engine::Ref<engine::GameObject> touch = engine::GameObject::Find("mulligan-confirm");
  ASSERT_TRUE(touch);
  const engine::Vector3 touchAt = engine::Camera::main()->WorldToScreenPoint(touch->transform().position());
  EXPECT_NEAR(touchAt.x, button.Middle().x, 1.0f);
  EXPECT_NEAR(touchAt.y, button.Middle().y, 1.0f);
  for (const float u : {0.05f, 0.95f})
    for (const float v : {0.05f, 0.95f}) {
      const engine::Vector2 at{button.min.x + (button.max.x - button.min.x) * u,
                               button.min.y + (button.max.y - button.min.y) * v};
      EXPECT_EQ(NameUnder(at), "mulligan-confirm") << "at " << at.x << "," << at.y;
    }
  TapAt(button.Middle());
  EXPECT_TRUE(taps->Refusals().empty()) << taps->Refusals().front();
  ASSERT_TRUE(battle->RunUntil([&] {
    return battle->Hub().MainPhase() == SharedConstants::MainStatePhase::Main;
  })) << problems.str()
      << "last message handled " << battle->Hub().LastMessageReceived();
  int32_t finalized = 0;
  for (const auto& request : server->Requests()) finalized += request.id == "FinalizeMulligan" ? 1 : 0;
  EXPECT_EQ(finalized, 1);
  for (const engine::Component* part : std::initializer_list<const engine::Component*>{
           ui.HeaderText.get(), ui.InstructionsText.get(), ui.ConfirmText.get(), ui.TimerText.get()})
    EXPECT_FALSE(part->gameObject().activeInHierarchy()) << part->gameObject().name() << " still shown";
  EXPECT_FALSE(views->Input().MulliganTint()->gameObject().activeInHierarchy());
  ExpectCardsBackInOrder(row);
}

// The moves match with its mulligan turned into a draft of the same three
// cards, answered by picking the second; the mulligan's clean-up dropped and
// the later frames numbered on.
void MakeTheMulliganADraft(std::vector<std::string>& frames) {
  const std::string key = R"("MessageIndex":)";
  int32_t taken = 0;
  for (auto frame = frames.begin(); frame != frames.end();) {
    if (frame->find(R"("ID":"DisplayMulligan")") != std::string::npos) {
      *frame =
          R"({"ID":"DraftRequest","Timestamp":4102444800000,"MessageIndex":19,"PlayerLivingID":1,"ValidTargets":[101,102,103],"SelfLivingID":-1,"NumTargets":1,"TimerLength":30.0,"Draft":true,"HandSelection":false})";
    } else if (frame->find(R"("ID":"MulliganInput")") != std::string::npos) {
      frame = frames.erase(frame);
      continue;
    } else if (frame->find(R"("ID":"FinalizeMulligan")") != std::string::npos) {
      *frame = R"({"$await":{"ID":"UserTargetResponse","Targets":[102]}})";
    } else if (frame->find(R"("ID":"CleanupMulligan")") != std::string::npos) {
      frame = frames.erase(frame);
      ++taken;
      continue;
    } else if (const std::size_t at = frame->find(key); at != std::string::npos && taken > 0) {
      const std::size_t from = at + key.size(), to = frame->find_first_not_of("0123456789", from);
      frame->replace(from, to - from, std::to_string(std::stoi(frame->substr(from, to - from)) - taken));
    }
    ++frame;
  }
}

// A mulligan choosing one of three containers of three cards, moved into the
// container row card by card, confirmed with the second container.
std::string ContainerMulligan() {
  MatchFrames frame("4102444800000", 5);
  for (int32_t i = 0; i < 9; ++i) {
    const std::string id = std::to_string(101 + i);
    frame(R"("CreateCard","LivingID":)" + id + R"(,"PlayerLivingID":1,"Location":0,"LocationPlayerType":0)");
    frame(
        R"("CardInfo","LivingID":)" + id +
        R"(,"PlayerLivingID":1,"Definition":"IronSentry","CardStatus":0,"BBVariables":{"VariablesMap":{"CardType":0,"Power":2,"Health":3}},"Location":0,"graphIds":[])");
  }
  frame(R"("StartBattleMessage","HasInitialScenario":false,"StartingTurn":0)");
  frame(R"("CoinToss","CoinTossWinnerID":1)");
  for (int32_t i = 0; i < 9; ++i)
    frame(R"("MoveCard","LivingID":)" + std::to_string(101 + i) +
          R"(,"PlayerLivingID":1,"MoveTo":3,"CardIndex":)" + std::to_string(i % 3) +
          R"(,"TotalCards":3,"HandCount":)" + std::to_string(i / 3));
  frame(
      R"("DisplayMulligan","PlayerLivingID":1,"CardsToBeShown":[101,102,103,104,105,106,107,108,109],"CardsSelected":[],"MulliganType":5,"NumberOfTargets":-1,"TimerLength":30.0)");
  frame.Line(
      R"({"$await":{"ID":"FinalizeMulligan","PlayerLivingID":1,"SelectedCardsLivingID":[104,105,106]}})");
  frame(R"("CleanupMulligan","MulliganType":5,"CardsChosen":[104,105,106],"IsEndGame":false)");
  frame(R"("StartNextTurn","PlayerLivingID":1,"CurrentTurnCount":1)");
  frame(R"("BeginMainPhase","PhaseStep":1)");
  frame.Line(R"({"$await":"MoveToNextState"})");
  frame(R"("GameOver","WinnerIDs":[1],"Reason":0)");
  return frame.Text();
}

// The rows that offer to hide themselves: a draft and a container choice
// (true).
// A draft or a container choice (true), on a landscape or a portrait screen
// (true).
class HiddenRowTest : public MulliganRowTouchTest,
                      public ::testing::WithParamInterface<std::tuple<bool, bool>> {
 protected:
  void SetUp() override {
    if (std::get<1>(GetParam())) engine::Screen::SetResolution(1080, 1920, true);
  }
  void TearDown() override {
    engine::Screen::Reset();
    MulliganRowTouchTest::TearDown();
  }
};

// The player hides the row to look at the board: the hide button stands
// beside the confirm, over no card; a tap on it takes the cards, their
// touches, the instructions and the confirm out of view and the tint off, and
// the button then offers to show them; a second tap brings all of it back
// with the choice kept, and the confirm still confirms. Then the button is
// gone. The HUD's buttons meanwhile stand wholly on the screen or wholly off
// it, over no card.
TEST_P(HiddenRowTest, TheHideButtonTakesTheRowOutOfViewAndBringsItBack) {
  const bool containers = std::get<0>(GetParam());
  std::vector<int32_t> row;
  for (int32_t i = 0; i < (containers ? 9 : 3); ++i) row.push_back(101 + i);
  // The touch object over each card.
  const auto touchOf = [&](int32_t id) {
    return containers ? "container-" + std::to_string((id - 101) / 3) : "mulligan-" + std::to_string(id);
  };
  if (containers) {
    ASSERT_NO_FATAL_FAILURE(Play(battle_server::Script::FromJsonLines(ContainerMulligan()), "container-0"));
  } else {
    ASSERT_NO_FATAL_FAILURE(Open(MakeTheMulliganADraft));
  }
  ASSERT_NO_FATAL_FAILURE(Settle(row));
  const engine::Ref<BattleHud> hud = engine::FindObjectOfType<BattleHud>(true);
  ASSERT_TRUE(hud);
  const BattleHud::MulliganRefs& ui = hud->Mulligan;
  ASSERT_TRUE(ui.HideRect && ui.HideText && ui.ConfirmRect && ui.InstructionRect && ui.TimerRect);
  using Harrowfen::Localization::LocalizationSource;
  const auto shown = [](const auto& part) { return part && part->gameObject().activeInHierarchy(); };
  BattleInput& input = *views->Input().Input();
  const MulliganState& state = containers ? static_cast<const MulliganState&>(input.Containers())
                                          : static_cast<const MulliganState&>(input.CardClick());
  std::vector<ScreenRect> cards;
  for (int32_t id : row) {
    const Drawn drawn = DrawnOf(*ShownFrame(*views, id));
    ScreenRect box{drawn.corners[0], drawn.corners[0]};
    for (const engine::Vector2& c : drawn.corners) {
      box.min = {std::min(box.min.x, c.x), std::min(box.min.y, c.y)};
      box.max = {std::max(box.max.x, c.x), std::max(box.max.y, c.y)};
    }
    cards.push_back(box);
    EXPECT_TRUE(box.min.x >= 0 && box.min.y >= 0 &&
                box.max.x <= static_cast<float>(engine::Screen::width()) &&
                box.max.y <= static_cast<float>(engine::Screen::height()))
        << "card " << id << " off the screen";
  }
  const auto eachCardUnderItsTouch = [&] {
    for (size_t i = 0; i < row.size(); ++i)
      EXPECT_EQ(NameUnder(cards[i].Middle()), touchOf(row[i])) << "card " << row[i];
  };
  eachCardUnderItsTouch();
  // The choice: the second card, or the second container.
  TapAt(cards[containers ? 4 : 1].Middle());
  const auto chosen = [&] {
    return containers ? input.Containers().SelectedContainer() == 1
                      : input.CardClick().LookOf(102) == CardClickMulliganState::Look::Selected;
  };
  ASSERT_TRUE(chosen());

  // Drawn while the row is open, with its label, on the screen, clear of the
  // cards, the confirm and the countdown, and its touch object over all of it.
  ASSERT_TRUE(shown(ui.HideRect) && shown(ui.HideText) && shown(ui.ConfirmRect));
  EXPECT_TRUE(state.TintShown);
  ASSERT_NO_FATAL_FAILURE(ExpectTintUnder(row));
  EXPECT_EQ(ui.HideText->text(), LocalizationSource::GetText("hideMulligan"));
  const ScreenRect button = RectOnScreen(*ui.HideRect);
  EXPECT_GE(button.min.x, 0.0f);
  EXPECT_GE(button.min.y, 0.0f);
  EXPECT_LE(button.max.x, static_cast<float>(engine::Screen::width()));
  EXPECT_LE(button.max.y, static_cast<float>(engine::Screen::height()));
  for (const ScreenRect& card : cards) EXPECT_FALSE(button.Overlaps(card));
  EXPECT_FALSE(button.Overlaps(RectOnScreen(*ui.ConfirmRect)));
  if (shown(ui.TimerRect)) {
    EXPECT_FALSE(button.Overlaps(RectOnScreen(*ui.TimerRect)));
  }
  for (const float u : {0.05f, 0.5f, 0.95f})
    for (const float v : {0.05f, 0.5f, 0.95f}) {
      const engine::Vector2 at{button.min.x + (button.max.x - button.min.x) * u,
                               button.min.y + (button.max.y - button.min.y) * v};
      EXPECT_EQ(NameUnder(at), "mulligan-hide") << "at " << at.x << "," << at.y;
    }
  eachCardUnderItsTouch();
  EXPECT_EQ(NameUnder(RectOnScreen(*ui.ConfirmRect).Middle()), "mulligan-confirm");
  const ScreenRect screen{
      {0.0f, 0.0f},
      {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())}};
  int32_t buttonsShown = 0;
  for (const engine::Ref<engine::Button>& hudButton : hud->GetComponentsInChildren<engine::Button>()) {
    const engine::Ref<engine::RectTransform> rect =
        hudButton->gameObject().GetComponent<engine::RectTransform>();
    if (!rect) continue;
    SCOPED_TRACE(hudButton->gameObject().name());
    const ScreenRect at = RectOnScreen(*rect);
    const bool inside =
        at.min.x >= 0 && at.min.y >= 0 && at.max.x <= screen.max.x && at.max.y <= screen.max.y;
    EXPECT_TRUE(inside || !at.Overlaps(screen)) << "partly off the screen";
    if (!inside) continue;
    ++buttonsShown;
    for (const ScreenRect& card : cards) EXPECT_FALSE(at.Overlaps(card));
  }

  EXPECT_GE(buttonsShown, 2) << "the options button and the history toggle";
  // The instructions stand above the cards, on the screen; the container
  // choice's are its text alone.
  ASSERT_TRUE(shown(ui.InstructionRect) && shown(ui.InstructionsText));
  const ScreenRect instructions = RectOnScreen(*ui.InstructionRect);
  EXPECT_LE(instructions.max.y, static_cast<float>(engine::Screen::height()));
  for (const ScreenRect& card : cards) EXPECT_GE(instructions.min.y, card.max.y);
  const char* instructionsKey = containers ? "containerMulliganInstructions" : "draftInstructions";
  EXPECT_EQ(ui.InstructionsText->text(), LocalizationSource::GetText(instructionsKey));
  EXPECT_EQ(shown(ui.HeaderText), !containers);

  // Hidden: nothing of the row is left in view or takes a tap.
  TapAt(button.Middle());
  EXPECT_TRUE(state.MulliganHidden);
  EXPECT_FALSE(state.TintShown);
  EXPECT_FALSE(views->Input().MulliganTint()->gameObject().activeInHierarchy());
  for (int32_t id : row) {
    EXPECT_FALSE(ShownFrame(*views, id)) << "card " << id << " still shown";
    EXPECT_FALSE(engine::GameObject::Find(touchOf(id)));
  }
  EXPECT_FALSE(engine::GameObject::Find("mulligan-confirm"));
  EXPECT_FALSE(shown(ui.ConfirmRect));
  EXPECT_FALSE(shown(ui.InstructionRect));
  ASSERT_TRUE(shown(ui.HideText));
  EXPECT_EQ(ui.HideText->text(), LocalizationSource::GetText("showMulligan"));
  EXPECT_EQ(NameUnder(button.Middle()), "mulligan-hide");

  // Shown again: the cards in their places with the choice kept, and the
  // confirm confirms it.
  TapAt(button.Middle());
  EXPECT_FALSE(state.MulliganHidden);
  EXPECT_TRUE(state.TintShown);
  ASSERT_NO_FATAL_FAILURE(Settle(row));
  eachCardUnderItsTouch();
  ASSERT_NO_FATAL_FAILURE(ExpectTintUnder(row));
  EXPECT_TRUE(chosen());
  EXPECT_EQ(ui.HideText->text(), LocalizationSource::GetText("hideMulligan"));
  ASSERT_TRUE(shown(ui.ConfirmRect));
  EXPECT_TRUE(shown(ui.InstructionRect));
  TapAt(RectOnScreen(*ui.ConfirmRect).Middle());
  EXPECT_TRUE(taps->Refusals().empty()) << taps->Refusals().front();
  ASSERT_TRUE(battle->RunUntil([&] {
    return battle->Hub().MainPhase() == SharedConstants::MainStatePhase::Main;
  })) << problems.str();
  const std::string answer = containers ? "FinalizeMulligan" : "UserTargetResponse";
  int32_t answered = 0;
  for (const auto& request : server->Requests()) answered += request.id == answer ? 1 : 0;
  EXPECT_EQ(answered, 1);
  EXPECT_FALSE(engine::GameObject::Find("mulligan-hide"));
  EXPECT_FALSE(shown(ui.HideRect));
  EXPECT_FALSE(state.TintShown);
  EXPECT_FALSE(views->Input().MulliganTint()->gameObject().activeInHierarchy());
  ExpectCardsBackInOrder(row);
}

INSTANTIATE_TEST_SUITE_P(DraftAndContainers, HiddenRowTest,
                         ::testing::Combine(::testing::Bool(), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<bool, bool>>& info) {
                           return std::string(std::get<0>(info.param) ? "Containers" : "Draft") +
                                  (std::get<1>(info.param) ? "Portrait" : "Landscape");
                         });

// Cards the server has not moved into the row (their faces lie on one
// another where they were made) are touched at the plane's own places, not
// over their faces: a tap on one marks that card, not the one on top.
TEST_F(MulliganRowTouchTest, ACardNotMovedIntoTheRowIsStillTappedByItself) {
  ASSERT_NO_FATAL_FAILURE(Open([](std::vector<std::string>& frames) {
    // The moves into the row taken out, the later messages numbered on.
    const std::string key = R"("MessageIndex":)";
    int32_t taken = 0;
    for (auto frame = frames.begin(); frame != frames.end();) {
      if (frame->find(R"("MoveTo":3)") != std::string::npos) {
        frame = frames.erase(frame);
        ++taken;
        continue;
      }
      if (const std::size_t at = frame->find(key); at != std::string::npos && taken > 0) {
        const std::size_t from = at + key.size(), to = frame->find_first_not_of("0123456789", from);
        frame->replace(from, to - from, std::to_string(std::stoi(frame->substr(from, to - from)) - taken));
      }
      ++frame;
    }
    ASSERT_EQ(taken, 3);
  }));
  MarkEachByName("where they were made");
}

// Every text the rows show has its words in the startup bundle's table.
TEST(MulliganTextsTest, EachLabelHeaderAndInstructionOfTheRowsHasItsText) {
  std::ifstream file(SourcePath("content/bundles/startup/Localization.csv"), std::ios::binary);
  ASSERT_TRUE(file);
  const std::string csv((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const LocTable texts = Localization::InitialLocalDictionary("en_US", Corvane::Test::CsvAsset(csv).get());
  for (const char* key :
       {"startingHandMulligan", "variableMulliganInstructions", "mulliganInstructions", "draftHeader",
        "draftInstructions", "selectCardHeader", "confirmMulligan", "keepMulligan", "redrawMulligan",
        "hideMulligan", "showMulligan", ContainerClickMulliganState::InstructionsKey}) {
    const auto found = texts.find(key);
    ASSERT_NE(found, texts.end()) << key;
    EXPECT_FALSE(found->second.empty()) << key;
  }
}

// Both rows of a mulligan that shows each player's opening cards to both, six
// or more cards each, on a landscape and on a portrait screen (true), as the
// shipped views draw them once they rest: each row on the screen in the
// lines of its orientation's layout, the opponent's above the player's, and
// no card of one row over a card of the other.
class SymmetricMulliganTest : public ::testing::TestWithParam<std::tuple<int32_t, bool>> {
 protected:
  void SetUp() override {
    engine::Application::SetDevelopmentBuild(true);
    if (std::get<1>(GetParam())) engine::Screen::SetResolution(1080, 1920, true);
  }
  void TearDown() override {
    engine::Screen::Reset();
    engine::Application::SetDevelopmentBuild(false);
  }
};

std::string SymmetricMulligan(int32_t cards) {
  // Stamped far ahead: the mulligan keeps its whole time.
  MatchFrames frame("4102444800000", 2);
  for (int32_t side = 1; side <= 2; ++side)
    for (int32_t i = 0; i < cards; ++i) {
      const std::string id = std::to_string(side * 100 + 1 + i), player = std::to_string(side);
      frame(R"("CreateCard","LivingID":)" + id + R"(,"PlayerLivingID":)" + player +
            R"(,"Location":0,"LocationPlayerType":0)");
      frame(
          R"("CardInfo","LivingID":)" + id + R"(,"PlayerLivingID":)" + player +
          R"(,"Definition":"IronSentry","CardStatus":0,"BBVariables":{"VariablesMap":{"CardType":0,"Power":2,"Health":3}},"Location":0,"graphIds":[])");
    }
  frame(R"("StartBattleMessage","HasInitialScenario":false,"StartingTurn":0)");
  frame(R"("CoinToss","CoinTossWinnerID":1)");
  for (int32_t side = 1; side <= 2; ++side)
    for (int32_t i = 0; i < cards; ++i)
      frame(R"("MoveCard","LivingID":)" + std::to_string(side * 100 + 1 + i) + R"(,"PlayerLivingID":)" +
            std::to_string(side) + R"(,"MoveTo":3,"CardIndex":)" + std::to_string(i) + R"(,"TotalCards":)" +
            std::to_string(cards) + "");
  for (int32_t side = 1; side <= 2; ++side) {
    std::string shown;
    for (int32_t i = 0; i < cards; ++i) shown += (i ? "," : "") + std::to_string(side * 100 + 1 + i);
    frame(R"("DisplayMulligan","PlayerLivingID":)" + std::to_string(side) + R"(,"CardsToBeShown":[)" + shown +
          R"(],"CardsSelected":[],"MulliganType":2,"NumberOfTargets":3,"TimerLength":30.0)");
  }
  frame.Line(R"({"$await":"FinalizeMulligan"})");
  return frame.Text();
}

TEST_P(SymmetricMulliganTest, TheOpponentsRowStandsAboveThePlayersWithNoCardOverAnother) {
  const auto [cards, portrait] = GetParam();
  ShownMatch match(SymmetricMulligan(cards), false);
  ClientBattleViews& views = match.views;
  HeadlessBattle& battle = match.battle;
  const std::ostringstream& problems = match.problems;
  std::vector<int32_t> local, remote;
  for (int32_t i = 0; i < cards; ++i) {
    local.push_back(101 + i);
    remote.push_back(201 + i);
  }
  const auto moving = [&](int32_t id) {
    const engine::Ref<CardDetail> view = views.Cards().Views().DetailView(id);
    const engine::Ref<SpringFollow> spring =
        view ? view->gameObject().GetComponent<SpringFollow>() : engine::Ref<SpringFollow>();
    return spring && !spring->IsFinishedMoving();
  };
  int64_t since = -1;
  ASSERT_TRUE(battle.RunUntil([&] {
    bool still = static_cast<bool>(engine::GameObject::Find("mulligan-101"));
    for (const std::vector<int32_t>* row : {&local, &remote})
      for (int32_t id : *row) still = still && ShownFrame(views, id) && !moving(id);
    if (!still) return since = -1, false;
    if (since < 0) since = battle.Frames();
    return battle.Frames() - since >= 10;
  })) << problems.str();

  // A card's drawn rectangle on the screen: it faces the camera, so its
  // corners bound it.
  struct Box {
    float left, bottom, right, top;
  };
  const auto boxOf = [&](int32_t id) {
    const Drawn drawn = DrawnOf(*ShownFrame(views, id));
    Box box{drawn.corners[0].x, drawn.corners[0].y, drawn.corners[0].x, drawn.corners[0].y};
    for (const engine::Vector2& c : drawn.corners) {
      box.left = std::min(box.left, c.x);
      box.right = std::max(box.right, c.x);
      box.bottom = std::min(box.bottom, c.y);
      box.top = std::max(box.top, c.y);
    }
    return box;
  };
  const float width = static_cast<float>(engine::Screen::width()),
              height = static_cast<float>(engine::Screen::height());
  float localTop = 0.0f, remoteBottom = height;
  for (const std::vector<int32_t>* row : {&local, &remote})
    for (int32_t id : *row) {
      SCOPED_TRACE("card " + std::to_string(id));
      const Box box = boxOf(id);
      EXPECT_GE(box.left, 0.0f);
      EXPECT_LE(box.right, width);
      EXPECT_GE(box.bottom, 0.0f);
      EXPECT_LE(box.top, height);
      if (row == &local) localTop = std::max(localTop, box.top);
      if (row == &remote) remoteBottom = std::min(remoteBottom, box.bottom);
    }
  EXPECT_LT(localTop, remoteBottom) << "the rows overlap on the screen";
  // The lines of each row: in landscape two (of three, four or five cards),
  // in portrait of at most three cards, four lines for ten.
  for (const std::vector<int32_t>* row : {&local, &remote}) {
    std::vector<float> lines;
    for (int32_t id : *row) {
      const Box box = boxOf(id);
      const float middle = (box.bottom + box.top) / 2;
      if (std::none_of(lines.begin(), lines.end(), [&](float y) { return std::abs(y - middle) < 1.0f; }))
        lines.push_back(middle);
    }
    EXPECT_EQ(lines.size(), portrait ? (cards == 10 ? 4u : 2u) : 2u) << (row == &local ? "mine" : "theirs");
  }
  // The player's instructions stand between the rows, over no card.
  const engine::Ref<BattleHud> hud = engine::FindObjectOfType<BattleHud>(true);
  ASSERT_TRUE(hud && hud->Mulligan.InstructionRect);
  ASSERT_TRUE(hud->Mulligan.InstructionRect->gameObject().activeInHierarchy());
  const auto corners = hud->Mulligan.InstructionRect->GetWorldCorners();
  const Box instructions{corners[0].x, corners[0].y, corners[2].x, corners[2].y};
  EXPECT_GE(instructions.bottom, localTop);
  EXPECT_LE(instructions.top, remoteBottom);
  for (int32_t mine : local)
    for (int32_t theirs : remote) {
      const Box a = boxOf(mine), b = boxOf(theirs);
      EXPECT_FALSE(a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top)
          << "card " << mine << " and card " << theirs << " overlap";
    }
}

INSTANTIATE_TEST_SUITE_P(SixAndTenCards, SymmetricMulliganTest,
                         ::testing::Combine(::testing::Values(6, 10), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<int32_t, bool>>& info) {
                           return std::to_string(std::get<0>(info.param)) +
                                  (std::get<1>(info.param) ? "CardsPortrait" : "CardsLandscape");
                         });

}  // namespace
}  // namespace Corvane
