/*
 * Tests the parts of the player that need no running battle: the random sequence, the list of
 * legal moves and the memory of refusals. The move and memory tests start from one hand-built view
 * and change a few of its fields, so an expected result differs from the main phase's through that
 * change alone. Moves are compared by key and in order, which also pins the fixed order of the
 * list.
 */
#include "tools/player/ScriptedPlayer.h"

#include <gtest/gtest.h>

namespace Corvane {
namespace {

std::vector<std::string> Keys(const std::vector<PlayerMove>& moves) {
  std::vector<std::string> keys;
  for (const PlayerMove& m : moves) keys.push_back(m.key);
  return keys;
}

TEST(SplitMix64, GivesTheSameSequenceEverywhere) {
  SplitMix64 zero(0);
  // Literals pin the algorithm itself; comparing two generators, as below, would still pass if
  // both changed alike.
  EXPECT_EQ(zero.Next(), 0xE220A8397B1DCDAFull);
  EXPECT_EQ(zero.Next(), 0x6E789E6AA1B965F4ull);
  EXPECT_EQ(zero.Next(), 0x06C45D188009454Full);
  SplitMix64 a(42), b(42);
  for (int i = 0; i < 100; ++i) {
    // Drawn once and kept: a second call on `a` inside the checks would put it a step ahead of
    // `b`.
    const uint64_t x = a.Below(7);
    EXPECT_LT(x, 7u);
    EXPECT_EQ(x, b.Below(7));
  }
  EXPECT_EQ(SplitMix64(5).Below(0), 0u);
}

// The local player 1 against 2 in their main phase with 3 mana: a creature
// for 2, a spell aimed at the opponent for 1, a spell too dear, one pawn that
// may attack and one already marked, an artifact and the hero power.
PlayerView MainPhase() {
  PlayerView v;
  v.battleFound = true;
  v.localTurn = true;
  v.phase = "Main";
  v.localPlayer = 1;
  v.remotePlayer = 2;
  v.mana = 3;
  v.lastMessage = 30;
  // Each card is priced alone against the 3 mana: 101 (2) and 102 (1) are both listed, 103 (4) is
  // not. Target 2 is the remote player's id, so it becomes "hero-2".
  v.hand = {{101, 2, false, {}}, {102, 1, true, {2}}, {103, 4, true, {}}};
  v.attackers = {301};
  v.marked = {303};
  v.artifacts = {401};
  v.heroPowerReady = true;
  v.touchable = {"board",    "hand",     "hero-1",   "hero-2",       "hand-101",  "hand-102",
                 "hand-103", "pawn-301", "pawn-303", "artifact-401", "hero-power"};
  return v;
}

TEST(LegalMoves, ListsWhatTheBattleStateAllows) {
  struct Case {
    const char* name;
    std::function<void(PlayerView&)> change;
    std::vector<std::string> moves;
  } cases[] = {
      {"main phase",
       [](PlayerView&) {},
       {"play 101 board", "play 102 hero-2", "activate 401", "hero power", "attack 301", "unmark 303"}},
      {"no battle yet", [](PlayerView& v) { v.battleFound = false; }, {}},
      {"game over", [](PlayerView& v) { v.gameOver = true; }, {}},
      {"the opponent's turn", [](PlayerView& v) { v.localTurn = false; }, {}},
      {"second main: no attacks",
       [](PlayerView& v) { v.phase = "SecondMain"; },
       {"play 101 board", "play 102 hero-2", "activate 401", "hero power"}},
      {"a spell aimed at a pawn",
       [](PlayerView& v) {
         // 301 is no player's id, so the same spell now ends on "pawn-301".
         v.hand = {{102, 1, true, {301}}};
       },
       {"play 102 pawn-301", "activate 401", "hero power", "attack 301", "unmark 303"}},
      {"a move whose object is gone is not offered",
       [](PlayerView& v) {
         // Mana and the ready power still allow both moves; the missing touch objects alone drop
         // them.
         v.touchable.erase("hand-101");
         v.touchable.erase("hero-power");
       },
       {"play 102 hero-2", "activate 401", "attack 301", "unmark 303"}},
      {"the pass when the button takes a press",
       [](PlayerView& v) {
         v.hand.clear();
         v.artifacts.clear();
         v.attackers.clear();
         v.marked.clear();
         v.heroPowerReady = false;
         v.passAvailable = true;
       },
       {"pass"}},
      {"the mulligan holds everything else back",
       [](PlayerView& v) {
         // The main phase's fields stay set, so the list shows that they are held back. The
         // confirm is listed even with nothing selected.
         v.mulligan = true;
         v.mulliganCards = {101, 102};
         v.mulliganConfirm = true;
         v.touchable.insert({"mulligan-101", "mulligan-102", "mulligan-confirm"});
       },
       {"mulligan 101", "mulligan 102", "mulligan confirm"}},
      {"a server choice holds everything else back",
       [](PlayerView& v) {
         // 103 costs more than the mana left, yet it can be chosen: a choice ignores cost.
         v.choicePending = true;
         v.choiceTargets = {103};
       },
       {"choose 103"}},
      {"a block for each of the local pawns and attackers",
       [](PlayerView& v) {
         // Blocks are listed outside the local turn. A pair holds the local pawn first, while the
         // key names the attacker first: {301, 302} gives "block 302 with 301".
         v.localTurn = false;
         v.phase = "Defense";
         v.blocks = {{301, 302}, {303, 302}};
         v.touchable.insert("pawn-302");
       },
       {"block 302 with 301", "block 302 with 303"}},
      {"a summoning power on a row with room: its token onto the row",
       [](PlayerView& v) {
         v.hand.clear();
         v.heroPowerSummons = true;
         v.localPawns = {301, 303};
       },
       {"activate 401", "hero power board", "attack 301", "unmark 303"}},
      {"a summoning power on a full row: its token onto each local pawn",
       [](PlayerView& v) {
         // 304 is in the row but has no touch object, so only 301 and 303 can be substituted.
         v.hand.clear();
         v.artifacts.clear();
         v.heroPowerSummons = true;
         v.rowFull = true;
         v.localPawns = {301, 303, 304};
       },
       {"substitute 301", "substitute 303", "attack 301", "unmark 303"}},
      {"the defence's end beside the blocks",
       [](PlayerView& v) {
         // The button that gives "pass" in the main phase gives "no block" here.
         v.localTurn = false;
         v.phase = "Defense";
         v.blocks = {{301, 302}};
         v.touchable.insert("pawn-302");
         v.passAvailable = true;
       },
       {"block 302 with 301", "no block"}},
  };
  for (const Case& c : cases) {
    // A fresh view for each case keeps one change from leaking into the next.
    PlayerView view = MainPhase();
    c.change(view);
    EXPECT_EQ(Keys(LegalMoves(view)), c.moves) << c.name;
  }
}

TEST(RefusalMemory, RemembersARefusalForItsStateOnly) {
  PlayerView view = MainPhase();
  const std::vector<PlayerMove> moves = LegalMoves(view);
  const std::string state = RefusalMemory::StateKey(view);
  RefusalMemory memory;
  memory.Refuse(state, "attack 301");
  memory.Refuse(state, "hero power");
  // Both refused keys are among the six moves, so four stay open.
  EXPECT_EQ(memory.Open(state, moves).size(), moves.size() - 2);
  EXPECT_TRUE(memory.Refused(state, "attack 301"));
  // Another state: the stream went on, the mana or the hand changed, a
  // mulligan selection or an attack mark differs.
  const std::function<void(PlayerView&)> others[] = {
      [](PlayerView& v) { ++v.lastMessage; },
      [](PlayerView& v) { v.mana = 1; },
      [](PlayerView& v) { v.hand.pop_back(); },
      [](PlayerView& v) { v.marked.clear(); },
      [](PlayerView& v) {
        v.mulligan = true;
        v.mulliganSelected = {101};
      },
      [](PlayerView& v) { v.phase = "SecondMain"; },
  };
  for (const auto& change : others) {
    PlayerView other = MainPhase();
    change(other);
    const std::string key = RefusalMemory::StateKey(other);
    EXPECT_NE(key, state);
    EXPECT_FALSE(memory.Refused(key, "attack 301")) << key;
  }
  memory.Forget(state);
  EXPECT_EQ(memory.Open(state, moves).size(), moves.size());
  EXPECT_EQ(memory.Size(), 0u);
}

}  // namespace
}  // namespace Corvane
