// The rule checks of cards, pawns, artifacts and players.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/state/BattleStateTestSupport.h"
#include "battle/state/ManaBuff.h"
#include "common/GraphNames.h"
#include "tutorial/GameplayNue.h"

namespace Corvane {
namespace {

using KW = SharedConstants::KeyWords;
using Loc = SharedConstants::CardLocation;
using Phase = SharedConstants::MainStatePhase;
using PlayerType = SharedConstants::PlayerType;
using TurnBoundary = SharedConstants::TurnBoundary;

// One mana cost change in short form. With overrideAll left out, {-1, true} is a permanent
// reduction by one.
struct Mana {
  int32_t change;
  bool permanent;
  bool overrideAll = false;
};

// Builds a fresh list and stores it over the previous one, so nothing carries over between cases.
// The order of the buffs is kept, and it matters when several of them override.
void SetManaBuffs(NetCard& card, const std::vector<Mana>& buffs) {
  auto list = std::make_shared<BuffList<ManaBuff>>();
  for (const auto& b : buffs)
    list->push_back(std::make_shared<ManaBuff>(b.change, b.overrideAll, -1, PlayerType::None, TurnBoundary::Beginning,
                                               b.permanent, false, -1, false));
  card.BBVariables->SetValue(SharedConstants::ManaBuffs, list);
}

// Gives the keyword with the same remaining arguments each time, so that cases differ by the
// keyword alone.
void Grant(NetPlayable& o, KW k) {
  o.AddKeyword(k, 99, -1, PlayerType::None, TurnBoundary::Beginning, false, false, 0, false, false);
}

class BattleRulesTest : public ::testing::Test {
 protected:
  // The tutorial switches are static and outlive a test. Without this reset, a test that turns the
  // tutorial on would make later attack checks fail.
  void TearDown() override {
    GameplayNue::InNueMode = GameplayNue::AllEnabled = GameplayNue::OffRails = GameplayNue::CanAttackAll = false;
    GameplayNue::PawnCanAttackLivingIDs.clear();
    GameplayNue::PawnCanBlockLivingIDs.clear();
  }
  Corvane::Test::TestGameState state;
  // Members are initialised in order of declaration, so the state must stay above the players it
  // creates. Being added first makes this player index 0 in CurrTurnPlayerIndex, and the other one
  // index 1.
  std::shared_ptr<NetPlayer> me = state.AddPlayer(1);
  std::shared_ptr<NetPlayer> them = state.AddPlayer(2);
};

TEST_F(BattleRulesTest, ManaCostChangesFollowPermanentTemporaryAndOverride) {
  struct Case {
    const char* name;
    int32_t canon;
    std::vector<Mana> buffs;
    int32_t base, cost;
  };
  // Permanent changes add up to the base, and temporary ones are added to it for the cost, which
  // stops at 0: 4-1-1 gives base 2, and +3 gives cost 5 while -9 gives 0. An override replaces the
  // sum, the last one counts, and it is not floored, so -2 stays -2. The base has no floor either:
  // 1-3 is -2, with a cost of 0.
  const Case cases[] = {
      {"none", 4, {}, 4, 4},
      {"permanent -1 -1", 4, {{-1, true}, {-1, true}}, 2, 2},
      {"temporary +3", 4, {{-1, true}, {-1, true}, {3, false}}, 2, 5},
      {"temporary -9 floors at 0", 4, {{-1, true}, {-1, true}, {-9, false}}, 2, 0},
      {"temporary -5 on 3", 3, {{-5, false}}, 3, 0},
      {"override anywhere wins", 4, {{-1, true}, {-1, true}, {1, false, true}, {3, false}}, 2, 1},
      {"last override wins", 4, {{7, false, true}, {3, false, true}}, 4, 3},
      {"permanent override sets both", 4, {{-1, true}, {2, true, true}}, 2, 2},
      {"override may go negative", 3, {{-2, false, true}}, 3, -2},
      {"permanent base has no floor", 1, {{-3, true}}, -2, 0},
  };
  // One card serves all cases, since the canon cost and the buff list are both replaced each time.
  auto card = state.AddCard(*me, 10, "card");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    card->SetCanonManaCost(c.canon);
    SetManaBuffs(*card, c.buffs);
    EXPECT_EQ(card->BaseManaCost(), c.base);
    EXPECT_EQ(card->ManaCost(), c.cost);
  }
  // Without a map there are no buffs to read, so the cost falls back to the canon cost of the last
  // case, 1, where its -3 buff had made it 0.
  card->BBVariables = nullptr;
  EXPECT_EQ(card->ManaCost(), 1);
}

TEST_F(BattleRulesTest, CardsActivateWithManaAndSorceriesNeedTargets) {
  auto card = state.AddCard(*me, 10, "card");
  card->SetCanonManaCost(3);
  EXPECT_FALSE(card->CanActivate(&state, 2));
  EXPECT_TRUE(card->CanActivate(&state, 3));
  card->BBVariables->SetValue(SharedConstants::CardTypeString, SharedConstants::CardType::Sorcery);
  // A sorcery with no target entry in its map can still be played; only an entry that is present
  // and empty refuses it, whatever the mana.
  EXPECT_TRUE(card->CanActivate(&state, 3));
  card->BBVariables->SetValue(SharedConstants::TargetableObjects, std::make_shared<std::vector<int32_t>>());
  EXPECT_FALSE(card->CanActivate(&state, 9));
  // The arguments mean one element of value 4, a single target id, and not a list of 1 and 4.
  card->BBVariables->SetValue(SharedConstants::TargetableObjects, std::make_shared<std::vector<int32_t>>(1, 4));
  EXPECT_TRUE(card->CanActivate(&state, 9));
}

TEST_F(BattleRulesTest, ZoneMovesKeepACardInOneList) {
  auto a = state.AddCard(*me, 10, "a", Loc::Deck);
  auto b = state.AddCard(*me, 11, "b", Loc::Hand);
  EXPECT_EQ(a->Location(), Loc::Deck);
  // The moved card leaves its old zone and joins the end of the new one, hence b before a.
  a->SetLocation(Loc::Hand);
  EXPECT_EQ(me->CardZones[Loc::Hand], (std::vector<std::shared_ptr<NetCard>>{b, a}));
  EXPECT_TRUE(me->CardZones[Loc::Deck].empty());
  b->MoveCardToZone(Loc::Hand);  // its own zone: to the end
  EXPECT_EQ(me->CardZones[Loc::Hand], (std::vector<std::shared_ptr<NetCard>>{a, b}));
  // The board is not recorded as an essential location, so the card still remembers the hand; the
  // graveyard below is recorded.
  b->MoveCardToZone(Loc::Board);
  EXPECT_EQ(b->LastEssentialLocation, Loc::Hand);
  b->MoveCardToZone(Loc::Graveyard);
  EXPECT_EQ(b->LastEssentialLocation, Loc::Graveyard);

  // This card has an owner but was never put in one of the owner's zones, so asking for its
  // location must throw.
  auto loose = state.CreateNetObject<NetCard>(12);
  loose->SetPlayer(me);
  // EXPECT_THROW would check only the exception's type; catching it by hand lets the message be
  // compared too.
  try {
    (void)loose->Location();
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Card 12 does not have assigned zone");
  }
}

TEST_F(BattleRulesTest, MoveCardPositionInZoneClampsToTheEnd) {
  std::vector<std::shared_ptr<NetCard>> cards;
  for (int32_t i = 0; i < 4; ++i) cards.push_back(state.AddCard(*me, 10 + i, "c"));
  // Position 99 is past the four cards and means the end.
  me->MoveCardPositionInZone(cards[0], 99);
  EXPECT_EQ(me->CardZones[Loc::Hand], (std::vector<std::shared_ptr<NetCard>>{cards[1], cards[2], cards[3], cards[0]}));
  // The position counts without the moved card: taking it out leaves 1, 2, 3, and inserting at 1
  // gives 1, 0, 2, 3.
  me->MoveCardPositionInZone(cards[0], 1);
  EXPECT_EQ(me->CardZones[Loc::Hand], (std::vector<std::shared_ptr<NetCard>>{cards[1], cards[0], cards[2], cards[3]}));
  // Only the upper end is clamped; a negative position is an error.
  EXPECT_THROW(me->MoveCardPositionInZone(cards[0], -1), std::out_of_range);
}

TEST_F(BattleRulesTest, AttackAndBlockRules) {
  // The pawn's situation; each case changes some of it.
  struct Setup {
    // The defaults describe a pawn that may both attack and block, so a refusal comes from what
    // the case changed.
    Phase phase = Phase::Main;
    bool ownTurn = true;
    std::optional<int32_t> spawned = 1;  // the global turn is 5; none: the map holds no spawn turn
    std::vector<KW> keywords;
    std::optional<bool> overrideCanAttack;
    std::string guid = "pawn";
    int32_t health = 2;
    bool onGround = true;
  };
  struct Case {
    const char* name;
    std::function<void(Setup&)> change;
    bool attack, block;  // block is asked on the other side's turn
  };
  // Attack and block fail for different reasons. Haste lifts only the spawn-turn rule, and an
  // override of true does not lift a stun. A pawn with no health may still attack but not block,
  // and one off the ground may block but not attack. A pawn whose guid is in AnyPhaseAttackers
  // also attacks in the defense phase.
  const Case cases[] = {
      {"ready pawn", [](Setup&) {}, true, true},
      {"not my turn", [](Setup& s) { s.ownTurn = false; }, false, true},
      {"spawned this turn", [](Setup& s) { s.spawned = 5; }, false, true},
      {"spawned this turn with haste", [](Setup& s) { s.spawned = 5, s.keywords = {KW::Haste}; }, true, true},
      {"map replaced by one without a spawn turn", [](Setup& s) { s.spawned.reset(); }, true, true},
      {"defense phase", [](Setup& s) { s.phase = Phase::Defense; }, false, true},
      {"listed pawn in defense phase",
       [](Setup& s) { s.phase = Phase::Defense, s.guid = std::string(NetPawn::AnyPhaseAttackers[1]); }, true,
       true},
      {"stunned", [](Setup& s) { s.keywords = {KW::Stunned}; }, false, false},
      {"stunned with override", [](Setup& s) { s.keywords = {KW::Stunned}, s.overrideCanAttack = true; },
       false, false},
      {"override refuses", [](Setup& s) { s.overrideCanAttack = false; }, false, true},
      {"cant attack", [](Setup& s) { s.keywords = {KW::CantAttack}; }, false, true},
      {"cant defend", [](Setup& s) { s.keywords = {KW::CantDefend}; }, true, false},
      {"no health", [](Setup& s) { s.health = 0; }, true, false},
      {"off the ground", [](Setup& s) { s.onGround = false; }, false, true},
  };
  int32_t id = 100;
  // A pawn spawned on turn 5 is therefore new, and one spawned on turn 1 is not.
  state.GlobalTurnCount = 5;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Setup setup;
    c.change(setup);
    const Setup& u = setup;
    state.Phase = u.phase;
    // Pawns of earlier cases stay in the state, so each new one gets its own id.
    auto pawn = state.AddPawn(*me, ++id, u.guid, 1, u.health, u.spawned.value_or(0));
    // The map must be replaced before the override is stored in it below, or the override would be
    // lost.
    if (!u.spawned) pawn->BBVariables = std::make_shared<BBVariables>();
    for (KW k : u.keywords) Grant(*pawn, k);
    if (u.overrideCanAttack) pawn->BBVariables->SetValue(SharedConstants::OverrideCanAttack, *u.overrideCanAttack);
    if (!u.onGround) me->RemovePawnFromGround(pawn);
    state.CurrTurnPlayerIndex = u.ownTurn ? 0 : 1;
    EXPECT_EQ(pawn->CanAttack(state), c.attack);
    // Blocking is asked on the opponent's turn, whatever turn the attack check used.
    state.CurrTurnPlayerIndex = 1;
    EXPECT_EQ(pawn->CanBlock(state), c.block);
    state.CurrTurnPlayerIndex = 0;
    EXPECT_FALSE(pawn->CanBlock(state)) << "never on its own turn";
  }
}

TEST_F(BattleRulesTest, TutorialGatesAttacksAndBlocks) {
  // Spawned on turn 1 and asked on turn 5, the pawn is not held back by the spawn-turn rule, so
  // the first refusals come from the tutorial mode.
  auto pawn = state.AddPawn(*me, 20, "pawn", 1, 1, 1);
  state.GlobalTurnCount = 5;
  // With the mode on and nothing listed, both attacking and blocking are refused.
  GameplayNue::InNueMode = true;
  EXPECT_FALSE(pawn->CanAttack(state));
  EXPECT_FALSE(pawn->NueCanBlock());
  GameplayNue::PawnCanAttackLivingIDs = {20};
  // The pawn's entry alone permits blocking here, even though its value is empty.
  GameplayNue::PawnCanBlockLivingIDs = {{20, {}}};
  EXPECT_TRUE(pawn->CanAttack(state));
  EXPECT_TRUE(pawn->NueCanBlock());
  // With the list empty again, CanAttackAll must be enough by itself.
  GameplayNue::PawnCanAttackLivingIDs.clear();
  GameplayNue::CanAttackAll = true;
  EXPECT_TRUE(pawn->NueCanAttack());
}

TEST_F(BattleRulesTest, RemoveFromListsLeavesEveryCombatList) {
  auto pawn = state.AddPawn(*me, 20, "pawn", 1, 1);
  auto other = state.AddPawn(*me, 21, "pawn", 1, 1);
  // The higher id goes in first, so finding 20 at the front shows that the set sorts.
  me->AttackingPawns.insert(other);
  me->AttackingPawns.insert(pawn);
  EXPECT_EQ(me->AttackingPawns.begin()->get(), pawn.get()) << "ascending living ids";
  me->DefensivePawns.push_back(pawn);
  // The pawn leaves the attackers, the defenders and the ground in one call, and pawn 21 keeps its
  // places.
  pawn->RemoveFromLists(state);
  EXPECT_EQ(me->AttackingPawns.size(), 1u);
  EXPECT_TRUE(me->DefensivePawns.empty());
  EXPECT_EQ(me->PawnGround, (std::vector<std::shared_ptr<NetPawn>>{other}));
}

TEST_F(BattleRulesTest, ArtifactsActivateOncePerGlobalTurnWhileTheyHaveUses) {
  auto artifact = state.AddArtifact(*me, 30, "artifact", 2);
  artifact->LastTurnActivated = 7;
  // An artifact used on turn 7 is refused for the rest of that global turn and ready again on turn
  // 8.
  state.GlobalTurnCount = 7;
  EXPECT_FALSE(artifact->CanActivate(state));
  state.GlobalTurnCount = 8;
  EXPECT_TRUE(artifact->CanActivate(state));
  // Health serves as the number of uses left, so zero refuses activation even on a new turn.
  artifact->SetHealth(0);
  EXPECT_FALSE(artifact->CanActivate(state));
  EXPECT_EQ(artifact->Power(), 0);
  EXPECT_EQ(artifact->TargetType(), SharedConstants::TargetType::Artifact);
}

TEST_F(BattleRulesTest, PlayersStartAsTheRulesSayAndKnowTheirLimits) {
  EXPECT_EQ(me->Health(), 25);
  // Canon and maximum health are 0 beside a health of 25, so a new player's health cannot be
  // derived from them.
  EXPECT_EQ(me->CanonHealth(), 0);
  EXPECT_EQ(me->MaxHealth(), 0);
  EXPECT_EQ(me->Player(), me.get());
  EXPECT_EQ(me->CardZones.size(), 8u);
  EXPECT_EQ(me->Mana().Max(), 0);
  EXPECT_EQ(me->AuraType(), SharedConstants::WayriderAuraType::Passive);

  EXPECT_EQ(me->GetPawnGroundLimit(false), 5);
  EXPECT_EQ(me->GetPawnGroundLimit(true), 6);
  auto pawn = state.AddPawn(*me, 20, "pawn", 1, 1);
  // A pawn with this keyword on the ground raises the limit from 5 to 6, even when the argument is
  // false.
  Grant(*pawn, KW::UsesExtendedPawnSlot);
  EXPECT_EQ(me->GetPawnGroundLimit(false), 6);

  using Color = SharedConstants::Color;
  struct Case {
    Color deck, hero;
    bool deckMono, bothMono;
  };
  const Case colours[] = {
      {Color::Colorless, Color::Colorless, true, true},
      {Color::White, Color::White, true, true},
      {Color::White, Color::Blue, true, false},
      {static_cast<Color>(3), Color::Colorless, false, false},
  };
  for (const auto& c : colours) {
    // The trace packs both colours into one number: the last two digits are the hero's value and
    // the rest is the deck's.
    SCOPED_TRACE(static_cast<int>(c.deck) * 100 + static_cast<int>(c.hero));
    me->DeckColor = c.deck;
    me->WayriderColor = c.hero;
    EXPECT_EQ(me->IsDeckMonoColor(), c.deckMono);
    EXPECT_EQ(me->IsDeckAndWRMonoColor(), c.bothMono);
  }

  // The turn number is kept in the player's map, so it is read back from there.
  me->SetCurrentTurn(4);
  EXPECT_EQ(me->BBVariables->GetValue<int32_t>(SharedConstants::TurnNumber), 4);
  me->SetCanAuraBePlayed(true);
  EXPECT_FALSE(me->BBVariables->ContainsKey(SharedConstants::AuraCanBePlayed)) << "the key is never created";
  // The setter changes an existing key only, so the key is stored as false first to let the next
  // call turn it true.
  me->BBVariables->SetValue(SharedConstants::AuraCanBePlayed, false);
  me->SetCanAuraBePlayed(true);
  EXPECT_TRUE(me->BBVariables->GetValue<bool>(SharedConstants::AuraCanBePlayed));
}

}  // namespace
}  // namespace Corvane
