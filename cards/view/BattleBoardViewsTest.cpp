// The board of a scripted match played against the local battle server: at
// the start of every turn each side's view holds what the battle state
// holds for that side, and nothing else.
#include "cards/view/BattleBoardViews.h"

#include <gtest/gtest.h>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <boost/json/value.hpp>

#include <algorithm>
#include <set>
#include <string>

#include "app/LocalizationTestSupport.h"
#include "battle/board/ArtifactLayout.h"
#include "battle/board/ArtifactView.h"
#include "battle/board/CreaturePawn.h"
#include "battle/board/DeckInspect.h"
#include "battle/board/Hand.h"
#include "battle/board/HandLayoutTweaker.h"
#include "battle/board/LandBehaviour.h"
#include "battle/board/PawnLayout.h"
#include "battle/board/Player.h"
#include "battle/board/VezovavaraBannerRefs.h"
#include "battle/graphs/ClientProxy.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/link/HeadlessBattle.h"
#include "battle/link/ScriptedMatchTestSupport.h"
#include "battle/state/ClientArtifact.h"
#include "battle/state/ClientCard.h"
#include "battle/state/ClientLand.h"
#include "battle/state/ClientPawn.h"
#include "battle/state/ClientPlayer.h"
#include "cards/view/BattleCardViews.h"
#include "engine/DataAsset.h"
#include "engine/ui/TextGraphic.h"

namespace Corvane {
namespace {

using Corvane::Test::ScriptedMatchTest;
using Corvane::Test::SourcePath;
using Location = SharedConstants::CardLocation;

// The match with the turn's player's deck size sent after each turn's start:
// 5, 4, 3, ... down to 0, and the later frames renumbered.
battle_server::Script WithDeckCounts(const std::string& path) {
  battle_server::Script script = battle_server::Script::LoadMatchFile(path);
  std::vector<std::string> frames;
  // shift counts the frames inserted so far, and deck starts at 6 so that the first size sent is
  // 5. With turn starts at 10 and 20, the first keeps 10 and its deck frame takes 11; the second
  // moves to 21 and its deck frame takes 22.
  int64_t shift = 0, deck = 6;
  for (const std::string& text : script.frames) {
    boost::json::value v = boost::json::parse(text);
    boost::json::object* o = v.if_object();
    // Frames without an integer MessageIndex stand outside the numbering and keep their original
    // text.
    if (!o || !o->contains("MessageIndex") || !o->at("MessageIndex").is_int64()) {
      frames.push_back(text);
      continue;
    }
    const int64_t index = o->at("MessageIndex").as_int64() + shift;
    (*o)["MessageIndex"] = index;
    // Pushed before the turn check, so that a deck frame directly follows the StartNextTurn it
    // belongs to.
    frames.push_back(boost::json::serialize(v));
    if (o->at("ID").as_string() != "StartNextTurn") continue;
    // Held at 0 once the turns outnumber the cards, so no negative size is sent.
    deck = std::max<int64_t>(deck - 1, 0);
    frames.push_back(boost::json::serialize(boost::json::object{{"ID", "UpdatePlayerDeckSize"},
                                                                {"Timestamp", 1700000000000},
                                                                {"MessageIndex", index + 1},
                                                                {"LivingID", o->at("PlayerLivingID")},
                                                                {"DeckSize", deck},
                                                                {"PrevDeckSize", deck + 1}}));
    ++shift;
  }
  script.frames = std::move(frames);
  return script;
}

// Totals over one whole match, raised by the turn loop and by CheckSide. The test compares them
// with minimums at the end, so that a run in which the checks found nothing to look at does not
// pass.
struct Seen {
  int turns = 0, pawns = 0, handCards = 0, artifacts = 0, deckCounts = 0, lands = 0;
};

class BattleBoardViewsTest : public ScriptedMatchTest {
 protected:
  // Compares one player's side with the battle state, zone by zone. A failed ASSERT leaves just
  // this call; the match plays on and the next side is still checked, so one fault can be reported
  // at several turns.
  void CheckSide(ClientStateBehaviour& hub, BattleBoard& board, const ClientPlayer& player, Seen& seen) {
    SCOPED_TRACE("player " + std::to_string(player.LivingID()));
    // Compares living ids and stays false while the hub has no local player.
    const bool local = hub.LocalPlayer() && hub.LocalPlayer()->LivingID() == player.LivingID();
    engine::Ref<Player> side = board.SideOf(player.LivingID());
    ASSERT_TRUE(side) << "every player has a side";
    EXPECT_EQ(side, board.Side(local)) << "the local player sits at the bottom";

    // Pawns: the row holds the side's pawns on the board, each in its slot.
    std::vector<std::shared_ptr<ClientPawn>> onBoard;
    // Entries that are not client pawns, or are not on the board, are left out, because the row is
    // expected to hold neither.
    for (const auto& p : player.PawnGround)
      if (auto pawn = std::dynamic_pointer_cast<ClientPawn>(p); pawn && pawn->IsOnBoard())
        onBoard.push_back(pawn);
    const PawnLayout& row = *side->PawnGround;
    // Together with the search for each pawn below, equal counts leave no room for a stray pawn in
    // the row.
    EXPECT_EQ(row.PawnCount(), static_cast<int32_t>(onBoard.size())) << "nothing in the row the state lacks";
    for (const auto& pawn : onBoard) {
      SCOPED_TRACE("pawn " + std::to_string(pawn->LivingID()));
      ++seen.pawns;
      const auto& pawns = row.PawnsOnTheBoard;
      auto it = std::find(pawns.begin(), pawns.end(), pawn);
      ASSERT_NE(it, pawns.end()) << "the pawn stands in its owner's row";
      // The position in the list is the slot number: a pawn with FieldIndex 2 has to be the third
      // entry.
      EXPECT_EQ(it - pawns.begin(), pawn->FieldIndex) << "in the slot of its field index";
      EXPECT_TRUE(row.HomePosition(*pawn)) << "and was given its slot's position";
      EXPECT_FALSE(board.Side(!local)->PawnGround->HomePosition(*pawn)) << "the other row never had it";
      engine::Ref<CreaturePawn> view = board.ViewOfPawn(pawn->LivingID());
      ASSERT_TRUE(view) << "the pawn has its view";
      EXPECT_EQ(view->Pawn(), pawn);
      EXPECT_EQ(view->HealthTextMesh->text(), std::to_string(pawn->Health()));
      EXPECT_EQ(view->PowerTextMesh->text(), std::to_string(pawn->Power()));
    }

    // The hand: exactly the cards in the side's hand zone.
    std::set<int32_t> zone, shown;
    for (const auto& card : player.CardZones.at(Location::Hand)) zone.insert(card->LivingID());
    for (const auto& card : side->PlayerHand->Cards()) shown.insert(card->LivingID());
    EXPECT_EQ(shown, zone);
    // The sets drop duplicates, so a card held twice would pass the comparison above. Ids 4, 4 and
    // 7 make a set of 2, while the hand would count 3.
    EXPECT_EQ(side->PlayerHand->Count(), static_cast<int>(zone.size())) << "no card twice";
    seen.handCards += static_cast<int>(zone.size());

    // Artifacts: the row holds the side's artifacts on the board.
    std::set<int32_t> artifacts, row2;
    // Compared as sets of ids, so the order of the artifacts in the row is not checked.
    for (const auto& a : player.ArtifactGround) artifacts.insert(a->LivingID());
    for (const auto& a : board.Artifacts(local)->ArtifactsOnTheBoard) {
      row2.insert(a->LivingID());
      ASSERT_TRUE(a->ArtifactBehavior);
      engine::Ref<ArtifactView> view = a->ArtifactBehavior->gameObject().GetComponent<ArtifactView>();
      ASSERT_TRUE(view) << "artifact " << a->LivingID() << " has its view";
      EXPECT_EQ(view->DurabilityTextMesh->text(), std::to_string(a->Health())) << "with its durability";
    }
    EXPECT_EQ(row2, artifacts);
    seen.artifacts += static_cast<int>(artifacts.size());

    // The land: its view shows this land, with its graph host's blackboard
    // and a tap that inspects it.
    if (player.Land && player.Land->LandBehaviour) {
      // Reached when the land has a view object. A side without one passes here, and the match's
      // minimum for lands decides whether one had to turn up.
      ++seen.lands;
      engine::Ref<LandBehaviour> land = player.Land->LandBehaviour->GetComponent<LandBehaviour>();
      ASSERT_TRUE(land) << "the land has its view";
      EXPECT_EQ(land->Land(), player.Land);
      ASSERT_TRUE(player.Land->ProxyAgent);
      EXPECT_TRUE(land->Blackboard() == player.Land->ProxyAgent->GetComponent<platform::graph::Blackboard>());
      ASSERT_TRUE(land->_tapListener);
      EXPECT_TRUE(land->_tapListener->Blackboard == land->Blackboard());
    }

    // The deck tooltip shows the last count the server gave.
    const DeckInspect& tooltip = *side->DeckTooltip;
    // A tooltip is expected to stay uninitialized until a deck size arrives, so without deck
    // frames deckCounts remains 0, which the end of the test relies on.
    if (tooltip.Initialized()) {
      ++seen.deckCounts;
      EXPECT_EQ(tooltip._deckCount->text(), DeckInspect::TwoDigits(player.DeckCount));
    }
  }
};

TEST_F(BattleBoardViewsTest, EachSideHoldsWhatTheStateHoldsAtEachTurnsStart) {
  struct Match {
    const char* file;
    bool deckCounts;              // with the deck sizes sent at turns' starts
    // The counts add up over turns and sides: one pawn that stands through three turn starts
    // counts as 3.
    int pawns, artifacts, lands;  // at least this many seen at turns' starts
  };
  // The duel runs both without and with the added deck frames, to cover tooltips that never got a
  // count and tooltips that did.
  for (const Match& m : {Match{"content/battles/duel.jsonl", false, 1, 0, 0},
                         Match{"content/battles/duel.jsonl", true, 1, 0, 0},
                         Match{"content/battles/objects.jsonl", false, 1, 1, 1}}) {
    const char* match = m.file;
    SCOPED_TRACE(testing::Message() << match << (m.deckCounts ? " with deck counts" : ""));
    auto cards =
        ContentCardPools::LoadFolders({SourcePath("content/cards"), SourcePath("content/cardfaces")});
    // Has to come before the cards are moved into the views below.
    ASSERT_FALSE(cards.empty());
    Corvane::Test::ScopedTextSource texts{};
    BattleCardViews views(std::move(cards));
    // Declared after the views it refers to and before the client, so that even when an ASSERT
    // leaves early the client is released first, then the board, then the views.
    BattleBoardViews board(views, {});
    if (m.deckCounts) {
      Start(WithDeckCounts(SourcePath(match)));
    } else {
      Start(SourcePath(match));
    }
    auto client = NewClient();
    views.ShowOn(*client);
    board.ShowOn(*client);
    // The hands' tuning lives on the battle's engine.
    board.Board()->Side(true)->PlayerHand->_prefs = Corvane::Test::EveryHandSizeFan();
    board.Board()->Side(false)->PlayerHand->_prefs = Corvane::Test::EveryHandSizeFan();
    // Comes last, because the views, the board and the hands' tuning have to be in place before
    // the battle brings its first cards.
    client->Enter();
    // No turn has this number, so the first poll counts as a new turn even at turn count 0.
    int32_t turn = -1;
    Seen seen;
    // The condition doubles as a hook: each poll compares the turn count, checks both sides when
    // it has changed, and ends the run once the game is over.
    const bool over = client->RunUntil([&] {
      const int32_t now = client->Summary().GlobalTurnCount;
      if (now != turn) {
        turn = now;
        ++seen.turns;
        SCOPED_TRACE("turn " + std::to_string(turn));
        for (const auto& player : client->Hub().NetState().Players)
          if (auto side = std::dynamic_pointer_cast<ClientPlayer>(player))
            CheckSide(client->Hub(), *board.Board(), *side, seen);
      }
      return client->GameEnded();
    });
    ASSERT_TRUE(over) << "last handled " << client->Hub().LastMessageReceived();
    // The first poll already counts as one, so this asks for at least one change of turn during
    // the match.
    EXPECT_GT(seen.turns, 1);
    EXPECT_GT(seen.handCards, 0) << "some hand held cards at a turn's start";
    EXPECT_GE(seen.pawns, m.pawns);
    EXPECT_GE(seen.artifacts, m.artifacts);
    EXPECT_GE(seen.lands, m.lands);
    EXPECT_EQ(seen.deckCounts > 0, m.deckCounts) << "the tooltips counted only what the server sent";
    // Just these two kinds of fault fail the test; others the client collected are let through.
    for (const std::string& fault : client->Faults()) {
      EXPECT_EQ(fault.find("field index"), std::string::npos) << fault;
      EXPECT_EQ(fault.find("Hand was not prepared"), std::string::npos) << fault;
    }
    client.reset();
    // Called by hand to end this match before the next one starts. GoogleTest calls it again after
    // the test body, so it has to bear running twice in a row.
    TearDown();
  }
}

}  // namespace
}  // namespace Corvane
