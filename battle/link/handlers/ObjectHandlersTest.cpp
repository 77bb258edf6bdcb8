/*
 * Drives the handlers that create, update and remove battle objects by sending messages by name
 * with JSON fields, then reads the result from three places: the net state, the log lines and the
 * view calls recorded by the world's show. All tests but the last start from Board, whose
 * constructor leaves live and departed objects under fixed ids that the messages then refer to.
 * The last test starts from a bare two-player world because it needs control of the turn and phase
 * before its artifact arrives. The recorded calls pile up over a world's life, so a test that
 * compares kinds of calls its setup also makes clears them just before the message under test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/link/HubTestSupport.h"
#include "battle/link/handlers/HandlerRefusal.h"
#include "battle/state/ClientArtifact.h"
#include "battle/state/ClientCard.h"
#include "battle/state/ClientEnchantment.h"
#include "battle/state/ClientPawn.h"
#include "platform/graph/Blackboard.h"

namespace Corvane {
namespace {

using Test::HubWorld;

// The smallest variables payload that the spawns here share: one entry in the map. It is returned
// by value, so each message gets its own JSON object and no test can alter another's.
boost::json::object Map() { return {{"VariablesMap", {{"CardID", "card-x"}}}}; }

// A board with one of each kind live and one of each already gone: pawn 30
// on player 1's board and pawn 31 removed, artifact 60 and removed 61,
// enchantment 70 and destroyed 71, land 80.
struct Board {
  HubWorld w;
  // The players come first because a creation is refused when its owner's id is not found. The
  // objects marked as gone are spawned like the others and then removed by message, so they reach
  // that state through the handlers themselves and not by edited fields.
  Board() {
    w.TwoPlayers();
    // The two pawns start out identical, so the later removal is what tells 31 from 30. Health is
    // 3 on purpose: tests send 1 or 9, and a changed value then shows in the snapshot.
    for (int32_t id : {30, 31})
      w.RunToEnd("SpawnPawn", {{"LivingID", id},
                               {"PlayerLivingID", 1},
                               {"Definition", "Warden"},
                               {"Health", 3},
                               {"MaxHealth", 3},
                               {"BBVariables", Map()}});
    // Removal takes the pawn off the board but leaves its id registered. That is why later
    // messages to 31 are refused as "not on the board" and not as "no object has this id".
    w.RunToEnd("RemovePawn", {{"PawnLivingID", 31}});
    for (int32_t id : {60, 61})
      w.RunToEnd("SpawnArtifact",
                 {{"LivingID", id}, {"PlayerLivingID", 1}, {"Definition", "Totem"}, {"BBVariables", Map()}});
    w.RunToEnd("RemoveArtifact", {{"PawnLivingID", 61}});
    for (int32_t id : {70, 71})
      w.RunToEnd("CreateEnchantment",
                 {{"LivingID", id}, {"PlayerLivingID", 1}, {"Definition", "Hex"}, {"BBVariables", Map()}});
    // The destroyed enchantment also stays registered, which lets CreateDeadEnchantment on 71 be
    // refused as a taken id.
    w.RunToEnd("DestroyEnchantment", {{"LivingID", 71}});
    w.hub->Link().OnFinishedProcessingEvent(1, 0);
    w.RunToEnd("CreateLand",
               {{"LivingID", 80}, {"PlayerLivingID", 1}, {"Definition", "Grove"}, {"BBVariables", Map()}});
    // Gives TransformPawn a definition without a template. The name must match the one used in the
    // refusal cases below.
    w.show.MissingTemplates.insert("Nowhere");
    w.Frame();
  }

  // What a refused message must leave as it was.
  std::string State() {
    // The snapshot is plain text so that two states compare with one equality and a failure prints
    // both in full. Live pawn 30 reads "30 ClientPawn Warden h3 board"; a removed one ends in
    // "off".
    std::string out;
    std::vector<int32_t> ids;
    for (const auto& [id, object] : w.hub->NetState().NetObjects()) ids.push_back(id);
    // Sorting makes the text independent of the order in which the registry is walked, so a
    // difference between two snapshots means a difference in the objects.
    std::sort(ids.begin(), ids.end());
    for (int32_t id : ids) {
      const std::shared_ptr<NetObject> o = w.hub->NetState().FindNetObject(id);
      // Applied to a reference to a polymorphic object, typeid yields the dynamic type, so the
      // line names ClientPawn or ClientLand and not the NetObject base.
      const NetObject& held = *o;
      out += std::to_string(id) + " " + NetGameState::SimpleTypeName(typeid(held)) + " " + o->Definition();
      if (auto* pawn = dynamic_cast<ClientPawn*>(o.get()))
        out += " h" + std::to_string(pawn->Health()) + (pawn->IsOnBoard() ? " board" : " off");
      if (auto* artifact = dynamic_cast<ClientArtifact*>(o.get()))
        out += " h" + std::to_string(artifact->Health()) + (artifact->IsOnBoard() ? " board" : " off");
      // Whether the proxy exists is part of the state, since a refused CreateEnchantment must
      // neither build nor drop one.
      if (auto* enchantment = dynamic_cast<ClientEnchantment*>(o.get()))
        out += enchantment->ProxyAgent() ? " proxy" : " none";
      out += "\n";
    }
    // The ground lists are kept by the players, apart from the registry. Their sizes reveal an
    // object that was put on or taken off a row although its own entry looks unchanged.
    for (ClientPlayer* p : {&w.Local(), &w.Remote()})
      out += "ground " + std::to_string(p->PawnGround.size()) + " artifacts " +
             std::to_string(p->ArtifactGround.size()) + "\n";
    return out;
  }
  // Collects from every line logged since the world was built, setup included. A test that expects
  // exactly one refusal therefore also proves that Board's own messages were accepted.
  std::vector<std::string> Refusals() const {
    std::vector<std::string> out;
    for (const auto& l : w.lines)
      if (l.message.find(" refused: ") != std::string::npos) out.push_back(l.message);
    return out;
  }
};

TEST(ObjectHandlersTest, HostileFramesAreRefusedWithALineAndChangeNothing) {
  // The expected line leaves out the exception's type name, which is the same for each case and is
  // put in front at the comparison.
  struct Case {
    const char* message;
    boost::json::object fields;
    const char* line;
  };
  // The id in the line is the one that failed the check, which need not be the message's own:
  // SpawnPawn of 32 for player 5 names 5, UpdateMana names trick 30, and a length mismatch names
  // 0. DestroyPawn with 30 and 31 puts the good id first, so pawn 30 stays on the board only if
  // the whole list is checked before anything is killed. Enchantment 70 is refused for
  // CreateEnchantment only because "Other" differs from its "Hex", while the dead records refuse a
  // taken id of their own kind too.
  const std::vector<Case> cases{
      {"SpawnPawn",
       {{"LivingID", 30}, {"PlayerLivingID", 1}},
       "SpawnPawn refused: object 30: the id is taken by a ClientPawn"},
      {"SpawnArtifact",
       {{"LivingID", 70}, {"PlayerLivingID", 1}},
       "SpawnArtifact refused: object 70: the id is taken by a ClientEnchantment"},
      {"CreateDeadObject",
       {{"LivingID", 60}, {"PlayerLivingID", 1}, {"Artifact", true}},
       "CreateDeadObject refused: object 60: the id is taken by a ClientArtifact"},
      {"CreateDeadEnchantment",
       {{"LivingID", 71}, {"PlayerLivingID", 1}},
       "CreateDeadEnchantment refused: object 71: the id is taken by a ClientEnchantment"},
      {"CreateEnchantment",
       {{"LivingID", 30}, {"PlayerLivingID", 1}, {"Definition", "Hex"}},
       "CreateEnchantment refused: object 30: is a ClientPawn, not a ClientEnchantment"},
      {"CreateEnchantment",
       {{"LivingID", 70}, {"PlayerLivingID", 1}, {"Definition", "Other"}},
       "CreateEnchantment refused: object 70: Recreating an enchantment with different definition."},
      {"CreateLand",
       {{"LivingID", 60}, {"PlayerLivingID", 1}, {"Definition", "Grove"}},
       "CreateLand refused: object 60: is a ClientArtifact, not a ClientLand"},
      {"SpawnPawn",
       {{"LivingID", 32}, {"PlayerLivingID", 5}},
       "SpawnPawn refused: object 5: owner: no object has this id"},
      {"UpdatePawn",
       {{"LivingID", 31}, {"Health", 9}},
       "UpdatePawn refused: object 31: the pawn is not on the board"},
      {"UpdatePawn",
       {{"LivingID", 60}, {"Health", 9}},
       "UpdatePawn refused: object 60: is a ClientArtifact, not a ClientPawn"},
      {"UpdatePawn",
       {{"LivingID", 999}, {"Health", 9}},
       "UpdatePawn refused: object 999: no object has this id"},
      {"UpdateArtifact",
       {{"LivingID", 61}, {"Health", 9}},
       "UpdateArtifact refused: object 61: the artifact is not on the board"},
      {"TransformPawn",
       {{"LivingID", 30}, {"Definition", "Nowhere"}, {"Health", 9}},
       "TransformPawn refused: object 30: no pawn template for \"Nowhere\""},
      {"TransformPawn",
       {{"LivingID", 31}, {"Definition", "Warden"}, {"Health", 9}},
       "TransformPawn refused: object 31: the pawn is not on the board"},
      {"RemovePawn",
       {{"PawnLivingID", 31}},
       "RemovePawn refused: object 31: the pawn has already left the board"},
      {"DestroyPawn",
       {{"LivingIDOfPawnsToBeKilledOff", {30, 31}}},
       "DestroyPawn refused: object 31: the pawn has already left the board"},
      {"RemovePawns",
       {{"PawnsLivingID", {30, 30}}},
       "RemovePawns refused: object 30: the pawn is named twice"},
      {"RemoveArtifact",
       {{"PawnLivingID", 61}},
       "RemoveArtifact refused: object 61: the artifact has already left the board"},
      {"DestroyArtifact",
       {{"LivingID", 61}},
       "DestroyArtifact refused: object 61: the artifact has already left the board"},
      {"DestroyEnchantment",
       {{"LivingID", 71}},
       "DestroyEnchantment refused: object 71: the enchantment is already destroyed"},
      {"SpawnPawn",
       {{"LivingID", 0}, {"PlayerLivingID", 1}},
       "SpawnPawn refused: object 0: living ids start at 1"},
      {"UpdatePawn", {{"LivingID", -4}}, "UpdatePawn refused: object -4: living ids start at 1"},
      {"RemoveFromGame",
       {{"NetObjectLivingID", 0}},
       "RemoveFromGame refused: object 0: living ids start at 1"},
      {"UpdateMana",
       {{"LivingID", 1}, {"Mana", 7}, {"ReservedTricks", {30}}},
       "UpdateMana refused: object 30: is a ClientPawn, not a ClientCard"},
      {"UpdateTargetableObjects",
       {{"LivingIdList", {60, 1}}, {"BBVariables", boost::json::array{Map()}}},
       "UpdateTargetableObjects refused: object 0: LivingIdList and BBVariables differ in length (2 and 1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.message) + " " + boost::json::serialize(c.fields));
    // A fresh board for each case, because the closing UpdatePawn changes pawn 30 and the log
    // would carry the refusals of earlier cases.
    Board b;
    const std::string before = b.State();
    // Mana is not in the snapshot, so it is held separately. The UpdateMana case sends 7 together
    // with a bad trick, and the old value survives only if the tricks are checked before the mana
    // is written.
    const int32_t mana = b.w.Local().Mana().Standard();
    b.w.RunToEnd(c.message, c.fields);
    // One more frame gives anything that a refused message might have left running a chance to
    // show before the comparison.
    b.w.Frame();
    EXPECT_EQ(b.Refusals(), std::vector<std::string>{std::string("Corvane::HandlerRefusal: ") + c.line});
    EXPECT_EQ(b.State(), before) << "nothing half made";
    EXPECT_EQ(b.w.Local().Mana().Standard(), mana);
    // The match goes on.
    b.w.RunToEnd("UpdatePawn", {{"LivingID", 30}, {"Health", 1}, {"MaxHealth", 3}, {"Power", 2}});
    // Pawn 30 was spawned with 3 health, so reading 1 proves that a message sent after the refusal
    // is still handled.
    EXPECT_EQ(b.w.hub->NetState().FindNetObject<ClientPawn>(30)->Health(), 1);
  }
}

TEST(ObjectHandlersTest, AnIdPastTheIntRangeIsDroppedWithTheFrameAndTheStreamGoesOn) {
  Board b;
  const std::string before = b.State();
  // 2147483648 is one more than the largest int32_t, 2147483647, and is written as int64_t so that
  // the JSON carries it unchanged. It fails while the field is read, before a handler has a
  // LivingID to check, so no refusal line is expected here.
  b.w.Receive("SpawnPawn", 1, {{"LivingID", int64_t{2147483648}}, {"PlayerLivingID", 1}});
  b.w.Frames(3);
  EXPECT_EQ(b.State(), before);
  bool named = false;
  // Looks through all log lines and not just Refusals(), since the complaint need not have a
  // refusal's wording.
  for (const auto& l : b.w.lines) named = named || l.message.find("LivingID") != std::string::npos;
  EXPECT_TRUE(named) << "the line names the member";
}

TEST(ObjectHandlersTest, ManaUpdatesApplyByTheirSyncIndexWhileTheirTricksAlwaysApply) {
  // Each step sends index, mana and one trick; manaAfter is the mana expected once the step is
  // done. The trick has no such column because it must be in place after every step.
  struct Step {
    int32_t index;
    int32_t mana;
    int32_t trick;
    int32_t manaAfter;
  };
  // In the second case the steps run 7, 0, 3. The 0 sets the mana to 2 but leaves 7 as the index
  // to beat, so 3 is too old and the mana stays 2. Had 0 been stored, 3 would have passed and the
  // mana would be 1.
  struct Case {
    const char* name;
    std::vector<Step> steps;
  } cases[] = {
      {"an older index is refused", {{7, 3, 101, 3}, {5, 1, 102, 3}}},
      {"0 always applies and keeps the index", {{7, 3, 101, 3}, {0, 2, 102, 2}, {3, 1, 101, 2}}},
      {"an equal index applies", {{4, 3, 101, 3}, {4, 5, 102, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board b;
    // The tricks must exist as cards before an update may name them; an id of another kind has the
    // whole UpdateMana refused.
    for (int32_t id : {101, 102})
      b.w.RunToEnd("CreateCard", {{"LivingID", id}, {"PlayerLivingID", 1}, {"Location", 1}});
    for (const Step& step : c.steps) {
      b.w.RunToEnd("UpdateMana", {{"LivingID", 1},
                                  {"SyncIndex", step.index},
                                  {"Mana", step.mana},
                                  {"MaxMana", 9},
                                  {"ReservedTricks", {step.trick}}});
      EXPECT_EQ(b.w.Local().Mana().Standard(), step.manaAfter);
      // A size of one after each step shows that the list is replaced and not added to. It is an
      // ASSERT because the next line reads the first element.
      ASSERT_EQ(b.w.Local().ReservedTricks.size(), 1u);
      EXPECT_EQ(b.w.Local().ReservedTricks[0]->LivingID(), step.trick);
    }
  }
}

// A card with a face takes its stats from its map after the update, but
// shows the server's mana cost; a face-down card keeps the message's stats.
TEST(ObjectHandlersTest, ACardUpdateLetsTheFacesMapWinOverTheMessage) {
  Board b;
  for (int32_t id : {101, 102})
    b.w.RunToEnd("CreateCard", {{"LivingID", id}, {"PlayerLivingID", 1}, {"Location", 1}});
  // Only 101 gets a face. Its map says power 4 and cost 6, chosen to differ from the 2 and 3 in
  // the later update so that each result shows its source.
  b.w.RunToEnd("CardInfo",
               {{"LivingID", 101},
                {"PlayerLivingID", 1},
                {"Definition", "card-x"},
                {"BBVariables", {{"VariablesMap", {{"CardType", 0}, {"Power", 4}, {"ManaCost", 6}}}}},
                {"Location", 1}});
  // CardInfo may already have made calls for 101; without the clearing they would count towards
  // the exact lists below.
  b.w.show.ClearCalls();
  for (int32_t id : {101, 102})
    b.w.RunToEnd("UpdateCard",
                 {{"LivingID", id}, {"PlayerLivingID", 1}, {"Location", 1}, {"Power", 2}, {"ManaCost", 3}});
  std::shared_ptr<ClientCard> face = b.w.hub->NetState().FindNetObject<ClientCard>(101);
  std::shared_ptr<ClientCard> back = b.w.hub->NetState().FindNetObject<ClientCard>(102);
  // The update sent 2, and the face's map puts 4 back. Card 102 has no such map and keeps the 2.
  EXPECT_EQ(face->CanonPower(), 4);
  EXPECT_EQ(back->CanonPower(), 2);
  // The cost shown is the message's 3 and not the map's 6, the reverse of what happens to the
  // power.
  EXPECT_EQ(b.w.Calls("ManaCost"), std::vector<std::string>{"ManaCost 101 3"}) << "only a face shows it";
  EXPECT_EQ(b.w.Calls("DetailRefresh"), std::vector<std::string>{"DetailRefresh 101"});
  EXPECT_EQ(face->Location(), SharedConstants::CardLocation::Hand);
}

TEST(ObjectHandlersTest, UpdatesMoveCardsBetweenPlayersAndSkipWhatCannotBeTargeted) {
  Board b;
  b.w.RunToEnd("CreateCard", {{"LivingID", 101}, {"PlayerLivingID", 1}, {"Location", 1}});
  // One message changes both owner and zone, from player 1's hand to player 2's deck, so the card
  // has to leave a list of one player and enter a list of the other.
  b.w.RunToEnd("UpdateCard", {{"LivingID", 101}, {"PlayerLivingID", 2}, {"Location", 0}, {"Power", 4}});
  using L = SharedConstants::CardLocation;
  EXPECT_TRUE(b.w.Local().CardZones[L::Hand].empty());
  ASSERT_EQ(b.w.Remote().CardZones[L::Deck].size(), 1u);
  EXPECT_EQ(b.w.Remote().CardZones[L::Deck][0]->LivingID(), 101);
  EXPECT_EQ(b.w.Remote().CardZones[L::Deck][0]->CanonPower(), 4);
  // The call must carry the old owner's id, 1, although the card already belongs to player 2 when
  // the update ends.
  EXPECT_EQ(b.w.Calls("HandRemove"), std::vector<std::string>{"HandRemove 1 101"})
      << "out of the old owner's hand view";

  std::shared_ptr<ClientPawn> pawn = b.w.hub->NetState().FindNetObject<ClientPawn>(30);
  std::shared_ptr<ClientArtifact> artifact = b.w.hub->NetState().FindNetObject<ClientArtifact>(60);
  const auto pawnMap = pawn->BBVariables;
  // The two lists are matched by position: the first map goes with pawn 30, the second with
  // artifact 60. The pawn stands first to show that skipping it does not stop the artifact after
  // it or shift the pairing.
  b.w.RunToEnd("UpdateTargetableObjects",
               {{"LivingIdList", {30, 60}},
                {"BBVariables",
                 boost::json::array{Map(), boost::json::object{{"VariablesMap", {{"Targetable", true}}}}}}});
  EXPECT_EQ(pawn->BBVariables, pawnMap) << "a pawn's id is ignored";
  EXPECT_TRUE(artifact->BBVariables->ContainsKey("Targetable"));
  // The new variable has to reach the artifact's blackboard as well as its map.
  EXPECT_TRUE(artifact->Blackboard()->GetVariable("Targetable"));

  b.w.RunToEnd("UpdatePlayerDeckSize", {{"LivingID", 2}, {"DeckSize", 12}, {"PrevDeckSize", 13}});
  EXPECT_EQ(b.w.Remote().DeckCount, 12);
  EXPECT_EQ(b.w.Calls("DeckCount"), std::vector<std::string>{"DeckCount 2 12 from 13 remote remoteTurn"});
}

TEST(ObjectHandlersTest, ABenchedPawnComesBackAtTheEndOfTheRowWhateverItsOldSlot) {
  Board b;
  // Placed behind pawn 30, so 30 begins at the front of the row. Coming back to its old slot would
  // give 30, 32; the expected 32, 30 shows that it is appended.
  b.w.RunToEnd("SpawnPawn",
               {{"LivingID", 32}, {"PlayerLivingID", 1}, {"FieldIndex", 1}, {"BBVariables", Map()}});
  std::shared_ptr<ClientPawn> pawn = b.w.hub->NetState().FindNetObject<ClientPawn>(30);
  b.w.RunToEnd("SubstitutePawn", {{"PawnLivingID", 30}});
  // While benched, the pawn is held by the player's bench and is absent from the ground list, so
  // it is in one place at a time.
  EXPECT_EQ(b.w.Local().PawnOnTheBench(), pawn);
  EXPECT_EQ(NetObject::GetLivingIDList(b.w.Local().PawnGround), std::vector<int32_t>{32});
  b.w.RunToEnd("CleanupSubstitution", {{"OriginalPawnOnBoard", 30}});
  EXPECT_FALSE(b.w.Local().PawnOnTheBench());
  EXPECT_EQ(NetObject::GetLivingIDList(b.w.Local().PawnGround), (std::vector<int32_t>{32, 30}));
  EXPECT_EQ(b.w.Calls("PawnBench"), std::vector<std::string>{"PawnBench 30 1"});
  EXPECT_EQ(b.w.Calls("PawnUnbench"), std::vector<std::string>{"PawnUnbench 30 1"});
}

TEST(ObjectHandlersTest, TheAuraObjectOfAnAlwaysShownWidgetStaysShown) {
  // Both runs send the same request to hide the aura; only the widget's setting differs, so it
  // alone decides the outcome.
  for (const bool always : {false, true}) {
    SCOPED_TRACE(always ? "always shown" : "plain widget");
    Board b;
    if (always) b.w.show.AlwaysShownAura.insert(2);
    b.w.RunToEnd("UpdateAuraVariables",
                 {{"PlayerLivingID", 2}, {"ShouldAuraBeDisplayed", false}, {"AuraTypeToUpdate", 3}});
    // The player's flag follows what is really shown: it ends true for the always shown widget
    // although the message said false.
    EXPECT_EQ(b.w.Remote().ShouldDisplayAuraObject, always);
    EXPECT_EQ(b.w.Calls("AuraDisplay"),
              std::vector<std::string>{always ? "AuraDisplay 2 On" : "AuraDisplay 2 Off"});
  }
}

TEST(ObjectHandlersTest, TheLocalPlayersOwnAttackIsOnlyTrimmedByTheDefenceUpdate) {
  Board b;
  std::shared_ptr<ClientPawn> pawn = b.w.hub->NetState().FindNetObject<ClientPawn>(30);
  // Selects the pawn as the local player would, so the attack exists on this client before the
  // server's list arrives.
  pawn->HandleAttackToggle(true, true, false);
  ASSERT_EQ(b.w.Local().AttackingPawns.size(), 1u);
  b.w.RunToEnd("UpdateDefense", {{"AttackingPlayerID", 1}, {"AttackingPawns", {30}}});
  EXPECT_EQ(b.w.Local().AttackingPawns.size(), 1u) << "a listed attacker stays";
  // An empty list takes the attacker out. The single ResetPawn expected below also shows that the
  // earlier update, which listed 30, reset nothing.
  b.w.RunToEnd("UpdateDefense", {{"AttackingPlayerID", 1}, {"AttackingPawns", boost::json::array{}}});
  EXPECT_TRUE(b.w.Local().AttackingPawns.empty());
  EXPECT_EQ(b.w.Calls("ResetPawn"), std::vector<std::string>{"ResetPawn 30"});
  EXPECT_FALSE(pawn->PawnBehavior->SelectedToAttack);
}

// The opponent's attack: the local player's pawns named in the defence map
// prepare to block the attackers, the others' block glow goes off hard; the
// local player's own attack sets up no defence.
TEST(ObjectHandlersTest, TheDefenceUpdateOfTheOpponentsAttackSetsUpTheLocalBlockers) {
  // The same message is sent with only the attacking player changed, so the difference in calls
  // comes from that id alone.
  for (const int32_t attacker : {2, 1}) {
    SCOPED_TRACE(attacker == 2 ? "the opponent attacks" : "the local player attacks");
    Board b;
    // A second local pawn that the defence map leaves out, needed to see the hard switch-off of
    // the glow.
    b.w.RunToEnd("SpawnPawn", {{"LivingID", 32},
                               {"PlayerLivingID", 1},
                               {"FieldIndex", 1},
                               {"Definition", "Warden"},
                               {"BBVariables", Map()}});
    b.w.RunToEnd("SpawnPawn",
                 {{"LivingID", 40}, {"PlayerLivingID", 2}, {"Definition", "Warden"}, {"BBVariables", Map()}});
    b.w.show.ClearCalls();
    // The key is the text "30" because JSON object keys are strings. Its empty list is the [] in
    // the expected PrepareDefend, and [40] is the list of attackers.
    b.w.RunToEnd("UpdateDefense", {{"AttackingPlayerID", attacker},
                                   {"AttackingPawns", {40}},
                                   {"DefendPawnDict", {{"30", boost::json::array{}}}}});
    // Keeps the two kinds of calls in one list in the order they were made, so the comparison
    // checks their sequence too.
    std::vector<std::string> shown;
    for (const std::string& line : b.w.show.Calls())
      if (line.starts_with("PrepareDefend") || line.starts_with("DefenseGlow")) shown.push_back(line);
    const std::vector<std::string> blockers{"PrepareDefend 30 [] [40]", "DefenseGlow 30 Soft",
                                            "DefenseGlow 32 Hard"};
    EXPECT_EQ(shown, attacker == 2 ? blockers : std::vector<std::string>{});
    // Tells the two reasons for an empty list apart: when the local player attacks, the message is
    // accepted and sets up nothing, and is not refused.
    EXPECT_TRUE(b.Refusals().empty());
  }
}

// An artifact glows as usable at its arrival only where each condition of
// its use holds; one failing condition is enough to keep it dark.
TEST(ObjectHandlersTest, ASpawnedArtifactGlowsUsableOnlyWhenItCanBeUsedNow) {
  using Phase = SharedConstants::MainStatePhase;
  // The defaults describe a dark artifact of the local player, so a row names the owner or the
  // glow only where it departs from that.
  struct Case {
    std::string name;
    std::function<void(HubWorld&)> change;  // before the spawn
    boost::json::object map;                // the artifact's variables
    int32_t owner = 1;
    bool glows = false;
  };
  const boost::json::object activation{{"CardID", "card-x"}, {"ArtifactType", 2}, {"CanBeActivated", true}};
  const auto none = [](HubWorld&) {};
  // The dark rows each spoil one condition of a glowing one. "Used this turn already" sets the
  // turn to 2, equal to the LastTurnActivated sent below, where the usual turn is 3. The target id
  // 30 belongs to no object in this world, so for the glow it is enough that the list is not
  // empty.
  const std::vector<Case> cases{
      {"usable activation", none, activation, 1, true},
      {"targetable with targets",
       none,
       {{"CardID", "card-x"}, {"ArtifactType", 3}, {"TargetableObjects", {30}}},
       1,
       true},
      {"targetable without targets",
       none,
       {{"CardID", "card-x"}, {"ArtifactType", 3}, {"TargetableObjects", boost::json::array{}}}},
      {"activation not activatable",
       none,
       {{"CardID", "card-x"}, {"ArtifactType", 2}, {"CanBeActivated", false}}},
      {"a countdown", none, {{"CardID", "card-x"}, {"ArtifactType", 1}, {"CanBeActivated", true}}},
      {"the opponent's", none, activation, 2},
      {"in the defence", [](HubWorld& w) { w.hub->SetMainPhase(Phase::Defense); }, activation},
      {"not the active player", [](HubWorld& w) { w.Local().IsActivePlayer = false; }, activation},
      {"choosing", [](HubWorld& w) { w.Local().IsChoosing = true; }, activation},
      {"used this turn already", [](HubWorld& w) { w.hub->NetState().GlobalTurnCount = 2; }, activation},
      {"activations held by the hub", [](HubWorld& w) { w.hub->SetCanActivateArtifacts(false); }, activation},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HubWorld w;
    w.TwoPlayers();
    w.hub->SetMainPhase(Phase::Main);
    w.hub->NetState().GlobalTurnCount = 3;
    w.Local().IsActivePlayer = true;
    // Runs after the favourable defaults so that it can overwrite one of them, and before the
    // spawn because the glow is decided at arrival.
    c.change(w);
    w.show.ClearCalls();
    w.RunToEnd("SpawnArtifact", {{"LivingID", 60},
                                 {"PlayerLivingID", c.owner},
                                 {"Definition", "Totem"},
                                 {"LastTurnActivated", 2},
                                 {"BBVariables", {{"VariablesMap", c.map}}}});
    EXPECT_EQ(w.Calls("ArtifactGlowUsable"),
              c.glows ? std::vector<std::string>{"ArtifactGlowUsable 60"} : std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace Corvane
