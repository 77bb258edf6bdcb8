// The constructions named after their messages: objects created, graphs
// added, cards played, presented and moved.
#include "battle/state/BattleMessages.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "battle/protocol/messages/AddGraphToObject.h"
#include "battle/protocol/messages/CopyGraphToObject.h"
#include "battle/protocol/messages/CounterPlayedCard.h"
#include "battle/protocol/messages/CreateDeadEnchantment.h"
#include "battle/protocol/messages/CreateDeadObject.h"
#include "battle/protocol/messages/CreateEnchantment.h"
#include "battle/protocol/messages/DiscardCards.h"
#include "battle/protocol/messages/DrawACard.h"
#include "battle/protocol/messages/MoveCard.h"
#include "battle/protocol/messages/MoveMultipleCards.h"
#include "battle/protocol/messages/PlayCard.h"
#include "battle/protocol/messages/PlayCardRejected.h"
#include "battle/protocol/messages/PresentACard.h"
#include "battle/protocol/messages/SendArtifactBlackboard.h"
#include "battle/protocol/messages/TransformCard.h"
#include "battle/state/BattleMessagesTestSupport.h"
#include "platform/json/Json.h"

namespace Corvane {
namespace {

using Loc = SharedConstants::CardLocation;
using Test::BattleMessagesFromObjectsTest;
using Test::Boxed;
using Test::ExpectMembers;
using Test::ExpectRoundTrips;
using Test::RoundTrip;

// An enchantment as its client kind is: a playable of its own.
class TestEnchantment final : public NetPlayable {};

// Each row pairs a builder lambda with the JSON members expected of its message. A row may name
// only part of them: the dead pawn row checks the owner and the map, the dead artifact row leaves
// both out. The lambdas capture by reference and run inside ExpectRoundTrips, so all object setup
// has to come before that call.
TEST_F(BattleMessagesFromObjectsTest, CreationGraphAndPlayMessages) {
  using B = BattleMessages;
  // Owned by foe (living id 6), while the wolf belongs to player 5, so an owner id taken from the
  // wrong player would show in the enchantment rows.
  auto charm = state.CreateNetObject<TestEnchantment>(40);
  charm->SetDefinition("charm");
  charm->SetPlayer(foe);
  // The charm's own map holds Aura and the separate record below holds Dead. The different keys
  // show which map a message carries: CreateEnchantment reads the object's own,
  // CreateDeadEnchantment the one passed in.
  charm->BBVariables = std::make_shared<BBVariables>();
  charm->BBVariables->SetValue("Aura", int32_t{1});
  auto record = std::make_shared<BBVariables>();
  record->SetValue("Dead", true);
  // Read by two rows: PlayCard turns this status into WasCountered true, and CounterPlayedCard
  // sends it as the number 1. The row playing hand[1] gives the false case.
  hand[0]->CardStatus = SharedConstants::CardStatus::Countered;
  hand[1]->IsDisabled = false;
  // TransformCard is given no map, so Cost 4 can reach VariablesToCopy only from the card itself.
  // The plain play row uses the same card with a null map and expects null, which shows that
  // PlayCard does not fall back to the card's own variables.
  hand[1]->BBVariables->SetValue("Cost", int32_t{4});
  ExpectRoundTrips({
      {"enchantment", [&] { return Boxed(B::CreateEnchantment(*charm)); },
       R"({"LivingID":40,"Definition":"charm","PlayerLivingID":6,"GraphIDs":null,"BBVariables":{"VariablesMap":{"Aura":1}}})"},
      {"dead pawn", [&] { return Boxed(B::CreateDeadObject(*wolf, record)); },
       R"({"Definition":"wolf","LivingID":9,"PlayerLivingID":5,"Artifact":false,"BBVariables":{"VariablesMap":{"Dead":true}}})"},
      {"dead artifact", [&] { return Boxed(B::CreateDeadObject(*idol, record)); },
       R"({"Definition":"idol","LivingID":30,"Artifact":true})"},
      {"dead enchantment", [&] { return Boxed(B::CreateDeadEnchantment(*charm, record)); },
       R"({"Definition":"charm","LivingID":40,"PlayerLivingID":6,"BBVariables":{"VariablesMap":{"Dead":true}}})"},
      {"transform card",
       [&] {
         return Boxed(B::TransformCard(*hand[1], "c99", {"g1", "g2"}));
       },
       R"({"CardLivingID":21,"TransformGuid":"c99","graphIds":["g1","g2"],"VariablesToCopy":{"VariablesMap":{"Cost":4}}})"},
      {"add graphs by template", [&] { return Boxed(B::AddGraphToObject(*wolf, "tmpl")); },
       R"({"TargetLivingID":9,"GUIDToCopyFrom":"tmpl","graphIDs":[],"graphTriggers":[]})"},
      {"add graphs with ids",
       [&] { return Boxed(B::AddGraphToObject(*me, "tmpl", {"g1"}, {"OnSpawnBehaviour"})); },
       R"({"TargetLivingID":5,"GUIDToCopyFrom":"tmpl","graphIDs":["g1"],"graphTriggers":["OnSpawnBehaviour"]})"},
      {"copy graph",
       [&] {
         // The objects go target first, then source, but the trigger and id strings go source
         // first. Here guard (11) is the target and wolf (9) the source; swapping them still
         // compiles and only the expected ids would tell.
         return Boxed(
             B::CopyGraphToObject(*guard, *wolf, "OnAttack", "OnDefend", "s1", "t1", 99, true, false));
       },
       R"({"SourceLivingID":9,"TargetLivingID":11,"sourceTrigger":"OnAttack","targetTrigger":"OnDefend",)"
       R"("sourceId":"s1","targetId":"t1","targetIndex":99,"IsGiven":true,"AppendDefaultGraph":false})"},
      {"artifact blackboard", [&] { return Boxed(B::SendArtifactBlackboard(*idol)); },
       R"({"LivingID":30,"PlayerLivingID":5,"BBVariables":{"VariablesMap":{"Charges":2}}})"},
      {"countered play", [&] { return Boxed(B::PlayCard(*hand[0], record, true)); },
       R"({"LivingID":20,"PlayerLivingID":5,"WasCountered":true,"ForcePresentCard":true,"BBVariables":{"VariablesMap":{"Dead":true}}})"},
      {"play", [&] { return Boxed(B::PlayCard(*hand[1], nullptr, false)); },
       R"({"LivingID":21,"WasCountered":false,"BBVariables":null})"},
      {"play refused", [&] { return Boxed(B::PlayCardRejected(*hand[1], 3, 1)); },
       R"({"LivingID":21,"IsDisabled":false,"StandardMana":3,"TemporaryMana":1})"},
      {"counter", [&] { return Boxed(B::CounterPlayedCard(*hand[0])); },
       R"({"LivingID":20,"CounteredCardStatus":1})"},
      {"present", [&] { return Boxed(B::PresentACard(*hand[2], true, false, 3)); },
       R"({"LivingCardID":22,"MoveToPresentArea":true,"DelayAfterPresent":false,"PresentationTime":3})"},
      {"present for the card's own time",
       [&] { return Boxed(B::PresentACard(*hand[2], false, true, std::nullopt)); },
       R"({"PresentationTime":null,"DelayAfterPresent":true})"},
  });
}

// The first half builds messages that describe cards where they are; the second half uses the
// forms that really move them. The order matters, since the first rows expect hand cards to report
// Hand as their zone.
TEST_F(BattleMessagesFromObjectsTest, CardMoveMessagesAndTheMovesTheyMake) {
  using B = BattleMessages;
  const std::vector<std::shared_ptr<NetPlayer>> players = {me, foe};
  // Deliberately not in id order: the expected 23, 21 shows that the list is sent as given, not
  // sorted.
  const std::vector<std::shared_ptr<NetCard>> discarded = {hand[3], hand[1]};
  // The bool after moveFrom picks the destination: true gives the card's zone (Hand), false gives
  // Mulligan. In the last row a null card list overrides the other arguments, so the flags passed
  // as true come out false, the location 0 and the player list empty.
  ExpectRoundTrips({
      {"shown in its zone", [&] { return Boxed(B::MoveCard(*hand[0], Loc::Deck, true)); },
       R"({"LivingID":20,"PlayerLivingID":5,"MoveFrom":"Deck","MoveTo":"Hand","CardIndex":0,"TotalCards":1,)"
       R"("HandCount":null,"UpdateZone":true,"LastOfBulkCards":false,"KeepWorldPosition":false})"},
      {"shown in the choice row", [&] { return Boxed(B::MoveCard(*hand[0], std::nullopt, false)); },
       R"({"MoveFrom":null,"MoveTo":"Mulligan","UpdateZone":false})"},
      {"a slot of a display", [&] { return Boxed(B::MoveCard(*hand[1], Loc::Hand, 2, 5, false, true)); },
       R"({"LivingID":21,"MoveTo":"Mulligan","CardIndex":2,"TotalCards":5,"UpdateZone":false,"KeepWorldPosition":true})"},
      {"a container slot", [&] { return Boxed(B::MoveCard(*hand[2], Loc::Deck, 1, 2, 3)); },
       R"({"LivingID":22,"MoveTo":"Hand","CardIndex":1,"HandCount":2,"TotalCards":3,"UpdateZone":true})"},
      {"draw", [&] { return Boxed(B::DrawACard(*deck, true, -1.0f, 0.5f)); },
       R"({"PlayerLivingID":5,"LivingCardID":24,"GoingToHand":true,"RevealTime":-1.0,"DrawInterval":0.5})"},
      {"discard shown to both",
       [&] { return Boxed(B::DiscardCards(&discarded, &players, true, false, Loc::Graveyard)); },
       R"({"DiscardCardIDs":[23,21],"PlayersToPresent":[5,6],"BurnCard":true,"IsCountered":false,"FinalLocation":2})"},
      {"discard shown to nobody",
       [&] { return Boxed(B::DiscardCards(&discarded, nullptr, false, true, Loc::Destroyed)); },
       R"({"DiscardCardIDs":[23,21],"PlayersToPresent":[],"IsCountered":true,"FinalLocation":4})"},
      {"discard of no cards",
       [&] { return Boxed(B::DiscardCards(nullptr, &players, true, true, Loc::Destroyed)); },
       R"({"DiscardCardIDs":[],"PlayersToPresent":[],"BurnCard":false,"IsCountered":false,"FinalLocation":0})"},
  });

  // The forms that move the server's cards.
  auto zone = [&](Loc l) { return NetObject::GetLivingIDList(me->CardZones[l]); };
  const std::vector<std::shared_ptr<NetCard>> more = {state.AddCard(*me, 25, "c25", Loc::Deck),
                                                      state.AddCard(*me, 26, "c26", Loc::Deck)};
  // A fatal check, because every deck list below is worked out from this starting order.
  ASSERT_EQ(zone(Loc::Deck), (std::vector<int32_t>{24, 25, 26}));
  struct MoveCase {
    const char* name;
    std::shared_ptr<NetCard> card;
    Loc to;
    int32_t deckPosition;
    std::vector<int32_t> deckAfter;
  };
  // The rows build on each other and cannot be reordered. Positions count from zero: 20 goes in at
  // 0, then 26 moves from the end to 1, giving 20, 26, 24, 25. Both -1 and 9 fall outside the
  // deck, so 21 and 22 stay at the end where the move put them.
  const MoveCase moves[] = {
      {"into the deck at the top", hand[0], Loc::Deck, 0, {20, 24, 25, 26}},
      {"within the deck", more[1], Loc::Deck, 1, {20, 26, 24, 25}},
      {"a negative position leaves it last", hand[1], Loc::Deck, -1, {20, 26, 24, 25, 21}},
      {"a position past the end leaves it last", hand[2], Loc::Deck, 9, {20, 26, 24, 25, 21, 22}},
      {"out of the deck", more[0], Loc::Graveyard, 0, {20, 26, 24, 21, 22}},
  };
  for (const MoveCase& c : moves) {
    SCOPED_TRACE(c.name);
    // Hand is passed as the origin even for cards already in the deck. They still leave their old
    // place, so moveFrom does not decide which zone a card is taken from.
    const auto m = B::MoveCard(*c.card, Loc::Hand, c.to, c.deckPosition, true, 4, true);
    EXPECT_EQ(m.MoveTo, c.to);
    EXPECT_EQ(m.TotalCards, 4);
    EXPECT_TRUE(m.LastOfBulkCards);
    // The checks above read the message; this one and the next read the server-side state that the
    // same call changed.
    EXPECT_EQ(c.card->Location(), c.to);
    EXPECT_EQ(zone(Loc::Deck), c.deckAfter);
  }

  // Built once and kept, since the call itself moves the cards; the zone and the JSON are then
  // checked against that single move.
  const auto multiple =
      B::MoveMultipleCards({hand[3], deck}, *me, Loc::Hand, Loc::Board, Loc::Board, 2, 0.25f);
  EXPECT_EQ(zone(Loc::Board), (std::vector<int32_t>{23, 24})) << "each card moved, in order";
  ExpectMembers(RoundTrip(multiple),
                platform::json::Parse(
                    R"({"PlayerLivingID":5,"CardLivingIDs":[23,24],"MoveFrom":"Hand","MoveTo":"Board",)"
                    R"("ShowAt":"Board","TotalCards":2,"WaitDuration":0.25})"),
                "");
}

}  // namespace
}  // namespace Corvane
