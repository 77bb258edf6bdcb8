/*
 * Plays a fixed script of battle messages into a test state and checks what snapshots of it write,
 * print, hide and compare. The fixture replays the script before each of its tests, so the
 * expectations can rely on living ids such as pawn 10 or card 24. The CompareStateTest cases need
 * no script and build small records by hand. Many expected detail texts are compared whole, so a
 * change in wording or in the order of comparison shows up here.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/protocol/messages/CreateCard.h"
#include "battle/protocol/messages/CreatePlayer.h"
#include "battle/protocol/messages/MoveCard.h"
#include "battle/protocol/messages/SpawnArtifact.h"
#include "battle/protocol/messages/SpawnPawn.h"
#include "battle/protocol/messages/UpdateMana.h"
#include "battle/protocol/messages/UpdatePawn.h"
#include "battle/state/BattleStateTestSupport.h"
#include "battle/state/snapshot/SerializableGameState.h"
#include "platform/json/Json.h"

namespace Corvane {
namespace {

using Corvane::Test::TestArtifact;
using Corvane::Test::TestPawn;
using Loc = SharedConstants::CardLocation;

// Applies announcing and update messages to a battle state the way their
// handlers fill the objects, so a snapshot sees what a battle would leave.
class ScriptedBattle {
 public:
  Corvane::Test::TestGameState state;

  // Picks the message type by kind, reads it from JSON and fills the matching object. Messages
  // refer to earlier ones by living id, so a script has to create players before their cards and
  // pawns, and cards before a mana update that reserves them.
  void Apply(const std::string& kind, const std::string& json) {
    if (kind == "CreatePlayer") {
      const auto m = platform::json::Read<CreatePlayer>(json);
      auto p = state.CreateNetObject<NetPlayer>(m.PlayerLivingID);
      p->SetDefinition(m.WayriderID);
      p->BBVariables = std::make_shared<BBVariables>();
      p->SetHealth(m.Health);
      p->Mana().SetStandard(m.StandardMana);
      p->Mana().SetMax(m.MaxMana);
      p->Mana().SetTemporary(m.TemporaryMana);
      p->SetCurrentTurn(m.CurrentTurn);
      state.Players.push_back(p);
    } else if (kind == "CreateCard") {
      const auto m = platform::json::Read<CreateCard>(json);
      auto c = state.CreateNetObject<NetCard>(m.LivingID);
      // The definition is made up from the id, so card 20 appears as "card-20" in the expected
      // texts.
      c->SetDefinition("card-" + std::to_string(m.LivingID));
      c->SetPlayer(Player(m.PlayerLivingID));
      c->MoveCardToZone(m.Location);
    } else if (kind == "MoveCard") {
      const auto m = platform::json::Read<MoveCard>(json);
      state.FindNetObject<NetCard>(m.LivingID)->SetLocation(m.MoveTo);
    } else if (kind == "SpawnPawn") {
      const auto m = platform::json::Read<SpawnPawn>(json);
      std::shared_ptr<TestPawn> p;
      // Reuses a pawn already known under this id and creates one only when the lookup finds none.
      if (!state.TryFindNetObject(m.LivingID, p)) p = state.CreateNetObject<TestPawn>(m.LivingID);
      p->SetDefinition(m.Definition);
      p->SetPlayer(Player(m.PlayerLivingID));
      // A message without variables gets an empty set, because the next line dereferences the
      // pointer to take the stats from it.
      p->BBVariables = m.BBVariables ? m.BBVariables : std::make_shared<BBVariables>();
      p->SetStatsFromBlackboard(*p->BBVariables);
      p->SetTurnSpawned(m.TurnSpawned);
      p->FieldIndex = m.FieldIndex;
      // Snapshots read pawns from PawnGround, so a pawn that isn't added here would be missing
      // from the record.
      Player(m.PlayerLivingID)->PawnGround.push_back(p);
    } else if (kind == "UpdatePawn") {
      const auto m = platform::json::Read<UpdatePawn>(json);
      auto p = state.FindNetObject<NetPawn>(m.LivingID);
      p->SetHealth(m.Health);
      // Power in the message is stored as the canon power, the same value the spawn variables name
      // CanonPower.
      p->SetCanonPower(m.Power);
      p->SetMarks(m.Marks);
    } else if (kind == "SpawnArtifact") {
      const auto m = platform::json::Read<SpawnArtifact>(json);
      auto a = state.CreateNetObject<TestArtifact>(m.LivingID);
      a->SetDefinition(m.Definition);
      a->SetPlayer(Player(m.PlayerLivingID));
      a->BBVariables = m.BBVariables ? m.BBVariables : std::make_shared<BBVariables>();
      a->SetCanonHealth(m.MaxHealth);
      a->SetHealth(m.Health);
      a->LastTurnActivated = m.LastTurnActivated;
      Player(m.PlayerLivingID)->ArtifactGround.push_back(a);
    } else if (kind == "UpdateMana") {
      const auto m = platform::json::Read<UpdateMana>(json);
      // In this message LivingID is the player's id, not a card's.
      auto p = Player(m.LivingID);
      p->Mana().SetStandard(m.Mana);
      p->Mana().SetTemporary(m.TemporaryMana);
      p->Mana().SetMax(m.MaxMana);
      // The message carries the full list of reserved tricks, so the old list is dropped before
      // the new one is filled. The entries must be the state's own card objects, since the
      // snapshot looks up hand cards in this list to mark them armed.
      p->ReservedTricks.clear();
      for (int32_t id : m.ReservedTricks) p->ReservedTricks.push_back(state.FindNetObject<NetCard>(id));
    } else {
      // FAIL() returns from this function only, which is why Apply has to return void; the loop
      // that plays the script goes on with the next message.
      FAIL() << "no such scripted message " << kind;
    }
  }

  std::shared_ptr<NetPlayer> Player(int32_t id) { return state.FindNetObject<NetPlayer>(id); }
};

// Two players, cards in every essential zone, pawns, an artifact, mana.
const std::vector<std::pair<std::string, std::string>> kScript = {
    {"CreatePlayer", R"({"PlayerLivingID":5,"Health":25,"StandardMana":3,"MaxMana":5,"CurrentTurn":2,"TemporaryMana":1,"WayriderID":"hero-a"})"},
    {"CreatePlayer", R"({"PlayerLivingID":6,"Health":22,"StandardMana":0,"MaxMana":4,"CurrentTurn":2,"WayriderID":"hero-b"})"},
    {"CreateCard", R"({"LivingID":20,"PlayerLivingID":5,"Location":1})"},
    {"CreateCard", R"({"LivingID":21,"PlayerLivingID":5,"Location":1})"},
    {"CreateCard", R"({"LivingID":22,"PlayerLivingID":5,"Location":0})"},
    {"CreateCard", R"({"LivingID":23,"PlayerLivingID":6,"Location":1})"},
    {"CreateCard", R"({"LivingID":24,"PlayerLivingID":6,"Location":1})"},
    {"CreateCard", R"({"LivingID":25,"PlayerLivingID":6,"Location":1})"},
    {"CreateCard", R"({"LivingID":26,"PlayerLivingID":6,"Location":1})"},
    {"MoveCard", R"({"LivingID":21,"PlayerLivingID":5,"MoveTo":"Graveyard"})"},
    {"SpawnPawn", R"({"Definition":"wolf","LivingID":9,"PlayerLivingID":5,"TurnSpawned":1,
                     "BBVariables":{"VariablesMap":{"CanonPower":3,"Health":2}}})"},
    {"SpawnPawn", R"({"Definition":"bear","LivingID":10,"PlayerLivingID":5,"TurnSpawned":2,
                     "BBVariables":{"VariablesMap":{"CanonPower":4,"Health":4}}})"},
    {"SpawnPawn", R"({"Definition":"owl","LivingID":11,"PlayerLivingID":6,"TurnSpawned":2,
                     "BBVariables":{"VariablesMap":{"CanonPower":1,"Health":1}}})"},
    {"UpdatePawn", R"({"LivingID":10,"PlayerLivingID":5,"Health":3,"Power":4,"Marks":1})"},
    {"SpawnArtifact", R"({"Definition":"idol","LivingID":30,"PlayerLivingID":6,"Health":2,"MaxHealth":3,"LastTurnActivated":1})"},
    {"UpdateMana", R"({"LivingID":6,"Mana":2,"TemporaryMana":0,"MaxMana":4,"ReservedTricks":[24]})"},
};

class SnapshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const auto& [kind, json] : kScript) battle.Apply(kind, json);
    // Differs from the players' own turn counter, which the script sets to 2, so a snapshot that
    // took the wrong one would print "Turn: 2".
    battle.state.GlobalTurnCount = 4;
  }
  // Members are built in order of declaration and destroyed in reverse, so world exists before
  // battle and outlives it.
  Corvane::Test::BattleWorld world;
  ScriptedBattle battle;
};

TEST_F(SnapshotTest, JsonRoundTripComparesEqual) {
  const SerializableGameState taken(battle.state);
  const SerializableGameState read = SerializableGameState::FromJson(taken.ToJson());
  // Comparing the JSON texts also covers fields that CompareStateTo doesn't look at, such as the
  // deck and the temporary mana.
  EXPECT_EQ(read.ToJson(), taken.ToJson());
  const CompareStateContext c(taken, read);
  EXPECT_TRUE(c.Matching);
  // Matching alone wouldn't show a warning that leaves the verdict unchanged, so the details must
  // be empty too.
  EXPECT_EQ(c.Details(), "");
  EXPECT_EQ(read.ToString(), taken.ToString());
  ASSERT_EQ(read.Players.size(), 2u);
  // Player 6 holds cards 23 to 26, and the mana update reserves 24, the second of them.
  EXPECT_EQ(read.Players[1].Hand[1]->Armed, true);
  // The bear spawned with health 4 and the later pawn update set it to 3.
  EXPECT_EQ(read.Players[0].Pawns[1].ToString(), "bear (4/3) [LID:10]");
}

TEST_F(SnapshotTest, OneChangedPawnFieldIsTheOneReported) {
  const SerializableGameState stored(battle.state);
  struct Case {
    const char* name;
    std::function<void(NetPawn&)> change;
    std::string details;
  };
  // Each expected text has two lines: the pawn's exception, turned into a warning by the player,
  // and then the context's own failure once false reaches it. The pawn text is the stored one, so
  // it still reads 4/3 after the change.
  const Case cases[] = {
      {"power", [](NetPawn& p) { p.SetCanonPower(5); },
       "Power diff 4 vs 5 on pawn bear (4/3) [LID:10]\nCompareStateException: Failed to match"},
      {"health", [](NetPawn& p) { p.SetHealth(1); },
       "Health diff 3 vs 1 on pawn bear (4/3) [LID:10]\nCompareStateException: Failed to match"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A second battle plays the same script, so the changed pawn is the only difference from the
    // stored snapshot.
    ScriptedBattle again;
    for (const auto& [kind, json] : kScript) again.Apply(kind, json);
    c.change(*again.state.FindNetObject<NetPawn>(10));
    // The current side passes through JSON first, so the comparison also covers a record that was
    // read back.
    const SerializableGameState current = SerializableGameState::FromJson(SerializableGameState(again.state).ToJson());
    const CompareStateContext context(stored, current);
    EXPECT_FALSE(context.Matching);
    EXPECT_EQ(context.Details(), c.details);
  }
}

TEST_F(SnapshotTest, EmptyListsAndBlackboardsAreNotWritten) {
  SerializablePlayer fresh;
  fresh.Wayrider = "hero";
  const auto v = platform::json::Parse(platform::json::Write(fresh));
  for (const char* member : {"Deck", "Hand", "Graveyard", "Pawns", "Artifacts", "Blackboard", "CardsPlayed",
                             "DamageDoneToObjectsTotal"})
    EXPECT_FALSE(v.as_object().contains(member)) << member;
  EXPECT_EQ(v.at("Wayrider"), "hero");
  // Omission applies to lists and blackboards, not to numbers: a counter of zero is still written.
  EXPECT_TRUE(v.as_object().contains("ManaSpentThisTurn"));
  // A blackboard that exists but holds nothing is treated like none at all.
  fresh.Blackboard = std::make_shared<SerializableBlackboard>();
  EXPECT_FALSE(platform::json::Parse(platform::json::Write(fresh)).as_object().contains("Blackboard"));
  // One entry is enough to have the blackboard written, and then only its filled list appears.
  fresh.Blackboard->Ints.push_back({"Armor", 2});
  EXPECT_EQ(platform::json::Parse(platform::json::Write(fresh)).at("Blackboard"),
            platform::json::Parse(R"({"Ints":[{"Key":"Armor","Value":2}]})"));

  SerializableGameState state;
  const auto s = platform::json::Parse(state.ToJson());
  EXPECT_FALSE(s.as_object().contains("GlobalEnchantments"));
  EXPECT_FALSE(s.as_object().contains("GameHistory"));
}

TEST_F(SnapshotTest, OpponentHandsAreHiddenButCounted) {
  SerializableGameState s(battle.state);
  // Id 5 is the first player, so the second player's four cards become nulls while the first
  // player's only hand card stays readable.
  s.EditForClientVisibility(5);
  const auto v = platform::json::Parse(s.ToJson());
  EXPECT_EQ(v.at("Players").at(1).at("Hand"), platform::json::Parse("[null,null,null,null]"));
  EXPECT_EQ(v.at("Players").at(0).at("Hand").as_array().size(), 1u);
  EXPECT_EQ(v.at("Players").at(0).at("Hand").at(0).at("ID"), "card-20");
}

TEST_F(SnapshotTest, TextsOfRecords) {
  SerializableGameState s(battle.state);
  // Card 21 started in the hand and was moved, so it appears under the graveyard. The land is
  // blank because the constructor from a live player doesn't set it.
  EXPECT_EQ(s.Players[0].ToString(),
            "Living ID: 5\nWayrider: hero-a\nHealth: 25\nMana: 3(1)/5\nLand: \nHand: card-20\n"
            "Board: wolf (3/2) [LID:9], bear (4/3) [LID:10]\nArtifacts: \nDeck: card-22\nGraveyard: card-21");
  EXPECT_EQ(s.Players[1].Artifacts[0].ToString(), "idol (2/3 uses left, used turn: 1) [LID:30]");
  EXPECT_EQ(s.Players[0].Name(), "p5 hero-a");
  // The first 48 characters are the 20 of the heading, 7 of the turn line, 19 of the next title
  // and two line feeds.
  EXPECT_EQ(s.ToString().substr(0, 48), "#### GAME STATE ####\nTurn: 4\nGlobal Enchantments");
  // With one player left the state can't fill both sections and prints the placeholder.
  s.Players.pop_back();
  EXPECT_EQ(s.ToString(), "EMPTY GAME STATE");
  SerializableCard card;
  card.ID = "guid-1";
  EXPECT_EQ(card.ToString(), "guid-1");
  // Aggregate initialisation follows the order of the fields: id, living id, owner, an empty
  // blackboard, priority. Moving a field in the struct changes what this line means.
  SerializableEnchantment e{"aura", 40, 5, {}, "High"};
  EXPECT_EQ(e.ToString(), "aura (Owner: 5, Priority: High) [LID: 40]");
}

TEST_F(SnapshotTest, ApplyWritesAnArtifactBack) {
  auto artifact = battle.state.FindNetObject<NetArtifact>(30);
  SerializableArtifact record(*artifact);
  // The script left the artifact at 2 of 3 uses, last used on turn 1. The three new values all
  // differ from those, so a value that Apply failed to write would be noticed.
  record.UsesRemaining = 1;
  record.MaxUses = 6;
  record.LastTurnUsed = 3;
  record.Apply(*artifact);
  // Reads the live artifact again instead of checking the record that was just edited.
  const SerializableArtifact again(*artifact);
  EXPECT_EQ(again.UsesRemaining, 1);
  EXPECT_EQ(again.MaxUses, 6);
  EXPECT_EQ(again.LastTurnUsed, 3);
}

// ---- comparison ----

SerializablePlayer PlayerRecord(int32_t id, std::vector<std::string> hand = {}) {
  // Health and mana stay at zero, so two records with the same id and hand compare equal. The id
  // and "hero" together give names such as "p5 hero" in the expected texts.
  SerializablePlayer p;
  p.LivingID = id;
  p.Wayrider = "hero";
  for (auto& guid : hand) {
    auto c = std::make_shared<SerializableCard>();
    // The card's text falls back to this id, and list comparison pairs cards by text, so equal
    // strings count as equal cards.
    c->ID = guid;
    p.Hand.push_back(c);
  }
  return p;
}

SerializableGameState StateOf(std::vector<SerializablePlayer> players) {
  SerializableGameState s;
  s.Players = std::move(players);
  return s;
}

TEST(CompareStateTest, VersionsMissingPlayersAndWrongKinds) {
  auto stored = StateOf({PlayerRecord(5), PlayerRecord(6)});
  auto current = stored;
  // The version check comes before the players, so the changed health below must leave no trace in
  // the details.
  current.Version = 2;
  current.Players[0].Health = 9;  // never looked at: the versions differ
  CompareStateContext versions(stored, current);
  EXPECT_TRUE(versions.Matching);
  EXPECT_EQ(versions.Details(), "State versions don't match, cannot compare. I am 0, other is 2");

  // Player 5 matches silently, then 7 has no stored partner and the comparison throws. That
  // exception reaches the context directly, so there is no "Failed to match" line.
  current = StateOf({PlayerRecord(5), PlayerRecord(7)});
  CompareStateContext missing(stored, current);
  EXPECT_FALSE(missing.Matching);
  EXPECT_EQ(missing.Details(), "CompareStateException: Couldn't find player 7");

  // A pawn is a valid argument for the constructor but not a game state, so the cast in Same
  // fails. The resulting std::invalid_argument goes to the general handler, which adds the words
  // "compare failure".
  SerializablePawn pawn;
  CompareStateContext wrongKind(stored, pawn);
  EXPECT_FALSE(wrongKind.Matching);
  EXPECT_EQ(wrongKind.Details(), "compare failure std::invalid_argument: passed non-matching type.");
}

TEST(CompareStateTest, PawnsArePairedByLivingId) {
  auto stored = StateOf({PlayerRecord(5)});
  SerializablePawn a, b;
  a.ID = "wolf", a.LivingID = 9, a.Power = 3;
  b.ID = "bear", b.LivingID = 10;
  stored.Players[0].Pawns = {a, b};
  auto current = stored;
  // The bear with id 10 is on both sides and equal, so it adds no line. The wolf, 9, is only
  // stored and the bear with id 11 only current.
  current.Players[0].Pawns = {b};
  // The vectors hold copies, so changing b here doesn't touch the pawns already placed under id
  // 10.
  b.LivingID = 11;
  current.Players[0].Pawns.push_back(b);
  CompareStateContext c(stored, current);
  EXPECT_FALSE(c.Matching);
  EXPECT_EQ(c.Details(),
            "Current data doesn't include stored pawn wolf (3/0) [LID:9]\n"
            "Stored data doesn't include current pawn bear (0/0) [LID:11]\n"
            "CompareStateException: Failed to match");
}

TEST(CompareStateTest, ListsReportCountsAndExtrasOfEachSide) {
  auto stored = StateOf({PlayerRecord(5, {"A", "B"})});
  // The first current A uses up the only stored A, so the second is left over as an extra, while B
  // finds its partner. The blank line in the expected text is the empty entry added after a list
  // that differs.
  auto current = StateOf({PlayerRecord(5, {"A", "A", "B"})});
  CompareStateContext hands(stored, current);
  EXPECT_FALSE(hands.Matching);
  EXPECT_EQ(hands.Details(),
            "current p5 hero.Hand.Count 3 vs stored p5 hero.Hand.Count 2\n"
            "current p5 hero.Hand has these extras:\n\tA\n\nCompareStateException: Failed to match");

  SerializableArtifact one;
  one.ID = "idol", one.LivingID = 30;
  stored = StateOf({PlayerRecord(5)});
  // Both stored artifacts have the same id, but a match removes its partner from the search. The
  // single current one pairs with the first, and the second is reported as extra on the stored
  // side only.
  stored.Players[0].Artifacts = {one, one};
  current = StateOf({PlayerRecord(5)});
  current.Players[0].Artifacts = {one};
  CompareStateContext artifacts(stored, current);
  EXPECT_FALSE(artifacts.Matching);
  const std::string text = "idol (0/0 uses left, used turn: 0) [LID:30]";
  EXPECT_NE(artifacts.Details().find("stored p5 hero.Artifacts has these extras:\n\t" + text), std::string::npos)
      << artifacts.Details();
  EXPECT_EQ(artifacts.Details().find("current p5 hero.Artifacts has these extras"), std::string::npos);
}

TEST(CompareStateTest, BlackboardsCompareTheirKeywordsByText) {
  SerializableBlackboard a, b;
  // The two sides hold separate keyword objects, so a match here shows that pairing goes by text
  // and not by address.
  a.KeyWords.push_back(std::make_shared<KeywordModel>());
  b.KeyWords.push_back(std::make_shared<KeywordModel>());
  CompareStateContext same(a, b);
  EXPECT_TRUE(same.Matching);
  // The magnitude is part of the keyword's text, so changing it on one side leaves both keywords
  // without a partner.
  b.KeyWords[0]->Magnitude = 2;
  CompareStateContext differ(a, b);
  EXPECT_FALSE(differ.Matching);
}

}  // namespace
}  // namespace Corvane
