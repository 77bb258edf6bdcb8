#pragma once

// The full battle board of the frame benchmarks: both sides' rows asked for
// more pawns (with keywords: their status effects) and artifacts than they
// hold, ten cards fanned in the local hand and a banner on screen, all
// built by battle frames handled by the hub on the real board. Include it in
// one unit per benchmark executable.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <boost/json/object.hpp>
#include <boost/json/serialize.hpp>

#include "battle/board/ArtifactLayout.h"
#include "battle/board/BannerTimeline.h"
#include "battle/board/BattleBoard.h"
#include "battle/board/CreaturePawn.h"
#include "battle/board/Hand.h"
#include "battle/board/HandLayoutTweaker.h"
#include "battle/board/PawnLayout.h"
#include "battle/board/Player.h"
#include "battle/board/VezovavaraBannerRefs.h"
#include "battle/link/BattleLink.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/link/HeadlessBattle.h"
#include "battle/link/RecordingBattlePresentation.h"
#include "battle/link/ScriptedMatchTestSupport.h"
#include "battle/state/ClientArtifact.h"
#include "battle/state/ClientPawn.h"
#include "cards/view/BattleBoardViews.h"
#include "cards/view/BattleCardViews.h"
#include "cards/view/ContentCardPools.h"
#include "common/Log.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/TextGraphic.h"
#include "tools/source-tree/SourceTree.h"

namespace busy_board {

// More pawns and artifacts than the rows' slots: every pawn the state holds
// stands in its row (a row past six spreads over the six-slot width), each
// artifact row takes two, and each refused artifact is one logged line.
constexpr int kPawns = 14, kArtifacts = 8, kHandCards = 10;
constexpr int kShownPawns = kPawns, kShownArtifacts = 2 * Corvane::ArtifactLayout::kArtifactLimit;
constexpr float kFrame = 1.0f / 60.0f;

// The battle frames of a full board: players, the local hand, pawns with
// keywords and artifacts on both sides.
inline std::vector<std::string> BusyFrames(bool withObjects) {
  std::vector<std::string> frames;
  int64_t index = 0;
  const auto add = [&](boost::json::object o) {
    o["Timestamp"] = 1700000000000;
    o["MessageIndex"] = index++;
    frames.push_back(boost::json::serialize(o));
  };
  for (int p = 1; p <= 2; ++p)
    add({{"ID", "CreatePlayer"},
         {"PlayerLivingID", p},
         {"Health", 25},
         {"WayriderID", p == 1 ? "hero-ember" : "hero-stone"},
         {"DisplayName", p == 1 ? "Ash" : "Brann"}});
  for (int p = 1; p <= 2; ++p)
    add({{"ID", "InitializePlayer"}, {"PlayerLivingID", p}, {"graphIds", boost::json::array{}}});
  add({{"ID", "AssignLocalPlayer"},
       {"PlayerLivingID", 1},
       {"MulliganType", 3},
       {"DeckColor", 8},
       {"GameId", "6f1c2a4e-1b7d-4c55-9a0e-2d4b8c9e7f10"}});
  if (!withObjects) return frames;
  int32_t card = 1000;
  for (int i = 0; i < kHandCards; ++i) {
    add({{"ID", "CreateCard"},
         {"LivingID", ++card},
         {"PlayerLivingID", 1},
         {"Location", 0},
         {"LocationPlayerType", 0}});
    add({{"ID", "MoveCard"}, {"LivingID", card}, {"PlayerLivingID", 1}, {"MoveTo", 1}});
  }
  for (int i = 0; i < kPawns; ++i) {
    const int player = 1 + i % 2;
    add({{"ID", "CreateCard"},
         {"LivingID", ++card},
         {"PlayerLivingID", player},
         {"Location", 5},
         {"LocationPlayerType", 0}});
    boost::json::array keywords{boost::json::object{{"Keyword", 1 + i % 6}},
                                boost::json::object{{"Keyword", 7 + i % 5}}};
    add({{"ID", "SpawnPawn"},
         {"LivingID", 3000 + i},
         {"PlayerLivingID", player},
         {"FieldIndex", i / 2},
         {"Definition", "StoneWarden"},
         {"Power", 2},
         {"Health", 3},
         {"MaxHealth", 3},
         {"CardLivingID", card},
         {"BBVariables",
          {{"VariablesMap",
            {{"CardID", "StoneWarden"},
             {"CanonHealth", 3},
             {"Health", 3},
             {"Power", 2},
             {"KeyWords", keywords}}}}}});
  }
  for (int i = 0; i < kArtifacts; ++i) {
    const int player = 1 + i % 2;
    add({{"ID", "SpawnArtifact"},
         {"LivingID", 4000 + i},
         {"PlayerLivingID", player},
         {"Definition", "ember-totem"},
         {"Health", 3},
         {"MaxHealth", 3},
         {"graphIds", boost::json::array{}},
         {"BBVariables",
          {{"VariablesMap", {{"CardID", "ember-totem"}, {"CanonHealth", 3}, {"Health", 3}}}}}});
  }
  return frames;
}

// A banner holding one message on screen for the whole run.
inline engine::Ref<Corvane::VezovavaraBannerRefs> ShowBanner() {
  engine::Ref<engine::GameObject> root = engine::GameObject::Create("Banner");
  root->SetActive(false);
  engine::Ref<Corvane::VezovavaraBannerRefs> banner = root->AddComponent<Corvane::VezovavaraBannerRefs>();
  engine::Ref<engine::GameObject> message = engine::GameObject::Create("Message");
  message->transform().SetParent(&root->transform());
  banner->CustomMessage = {message, message->AddComponent<engine::MeshText>(), {}};
  engine::Ref<engine::GameObject> notice = engine::GameObject::Create("NetworkIssue");
  notice->transform().SetParent(&root->transform());
  notice->SetActive(false);
  banner->NetworkIssue = {notice, {}, {}};
  banner->Timeline = engine::GameObject::Create("Long")->AddComponent<Corvane::BannerTimeline>();
  banner->TimelineShort = engine::GameObject::Create("Short")->AddComponent<Corvane::BannerTimeline>();
  root->SetActive(true);
  banner->DisplayMessage(1.0e6f, Corvane::GameConstants::TurnMessage::Custom, "Full board", false);
  return banner;
}

// A headless battle on the real board, its frames handled and its springs
// settled; busy: the full board and the banner, else players only. Throws
// when the board does not show what the frames built.
class FullBoard {
 public:
  explicit FullBoard(bool busy)
      : _cards(Corvane::ContentCardPools::LoadFolders(
            {source_tree::Path("content/cards"), source_tree::Path("content/cardfaces")})),
        _battle(Options()) {
    std::string why;
    Corvane::BattleBoard::Setup setup;
    setup.LocalHand = setup.RemoteHand =
        Corvane::HandLayoutTweaker::Load(source_tree::Path("content/board/HandLayoutTweaker.json"), why);
    if (!setup.LocalHand) throw std::runtime_error(why);
    // The areas the board does not measure show through the recording.
    Corvane::Test::ShowThroughRecording(_battle, _shown);
    _cards.ShowOn(_battle);
    _board.emplace(_cards, setup);
    _board->ShowOn(_battle);
    if (busy) _banner = ShowBanner();

    // The rows' lines while the frames are handled.
    if (!Tolvar::Log::IsInitialized()) Tolvar::Log::Initialize(std::this_thread::get_id());
    std::vector<std::string> said;
    Tolvar::Log::RegisterCallback(Tolvar::Log::LogCallback(
        this, [&said](Tolvar::Log::Level level, const std::string& tag, const std::string& message) {
          if (level == Tolvar::Log::Level::Warn && (tag == "PawnLayout" || tag == "ArtifactLayout"))
            said.push_back(message);
        }));
    const std::vector<std::string> frames = BusyFrames(busy);
    Corvane::ClientStateBehaviour& hub = _battle.Hub();
    for (const std::string& text : frames) hub.Link().OnMessage(text);
    hub.EnableProcessNetMessages();
    const int32_t last = static_cast<int32_t>(frames.size()) - 1;
    const bool handled = _battle.RunUntil([&] { return hub.LastMessageReceived() >= last; });
    Tolvar::Log::DeRegisterCallback(Tolvar::Log::LogCallback(this, {}));
    if (!handled) throw std::runtime_error("the board's frames were not all handled");
    // Let the springs and fades settle before measuring a steady frame.
    int settle = 0;
    _battle.RunUntil([&] { return ++settle > 120; });

    const Corvane::BattleBoard& shown = *_board->Board();
    pawns = shown.Side(true)->PawnGround->PawnCount() + shown.Side(false)->PawnGround->PawnCount();
    hand = shown.Side(true)->PlayerHand->Count();
    artifacts = static_cast<int32_t>(shown.Artifacts(true)->ArtifactsOnTheBoard.size() +
                                     shown.Artifacts(false)->ArtifactsOnTheBoard.size());
    // Each object the rows do not hold is named by exactly one of their
    // lines.
    const auto namedOnce = [&said](const std::string& what) {
      return std::count_if(said.begin(), said.end(),
                           [&](const std::string& m) { return m.find(what) != std::string::npos; }) == 1;
    };
    for (int i = 0; i < kPawns; ++i) {
      bool shownPawn = false;
      for (bool local : {true, false})
        for (const auto& pawn : shown.Side(local)->PawnGround->PawnsOnTheBoard)
          shownPawn = shownPawn || pawn->LivingID() == 3000 + i;
      if (!shownPawn && namedOnce("pawn " + std::to_string(3000 + i))) ++refused;
    }
    for (int i = 0; i < kArtifacts; ++i) {
      bool shownArtifact = false;
      for (bool local : {true, false})
        for (const auto& artifact : shown.Artifacts(local)->ArtifactsOnTheBoard)
          shownArtifact = shownArtifact || artifact->LivingID() == 4000 + i;
      if (!shownArtifact && namedOnce("artifact " + std::to_string(4000 + i))) ++refused;
    }
    const int32_t expectedRefusals = (kPawns - kShownPawns) + (kArtifacts - kShownArtifacts);
    if (busy && (pawns != kShownPawns || artifacts != kShownArtifacts || hand != kHandCards ||
                 refused != expectedRefusals))
      throw std::runtime_error(
          "the board shows " + std::to_string(pawns) + " pawns, " + std::to_string(artifacts) +
          " artifacts and " + std::to_string(hand) + " hand cards, with " + std::to_string(refused) +
          " objects turned away with one line each (" + std::to_string(expectedRefusals) + " expected)");
    if (busy && !_banner->IsMessageDisplayed()) throw std::runtime_error("the banner is not on screen");
  }
  ~FullBoard() { _battle.Hub().Link().Shutdown(); }
  FullBoard(const FullBoard&) = delete;
  FullBoard& operator=(const FullBoard&) = delete;

  Corvane::ClientStateBehaviour& Hub() { return _battle.Hub(); }
  Corvane::BattleBoard& Board() { return *_board->Board(); }
  void Frame() { engine::Engine::current()->StepFrame(kFrame); }

  // What the board shows, and the objects it turned away with one line each.
  int32_t pawns = 0, hand = 0, artifacts = 0, refused = 0;

 private:
  static Corvane::HeadlessBattle::Options Options() {
    Corvane::HeadlessBattle::Options options;
    options.url = "ws://127.0.0.1:9";  // never entered: the frames are filed by hand
    options.frameSeconds = kFrame;
    return options;
  }

  Corvane::BattleCardViews _cards;
  std::optional<Corvane::BattleBoardViews> _board;
  // Before the battle: the hub's last calls reach it as the engine ends.
  Corvane::RecordingBattlePresentation _shown;
  Corvane::HeadlessBattle _battle;
  engine::Ref<Corvane::VezovavaraBannerRefs> _banner;
};

}  // namespace busy_board
