// The client handlers of the card move, play, reveal and data messages.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "battle/link/HubTestSupport.h"
#include "battle/state/ClientCard.h"
#include "battle/state/ClientPawn.h"
#include "platform/graph/Blackboard.h"

namespace Corvane {
namespace {

using Location = SharedConstants::CardLocation;
using Test::HubWorld;

// Two players and their cards: 101-103 of the local player in the hand, 104
// in the deck; 201 of the remote player in the hand, 202 in the deck.
struct CardTable {
  HubWorld w;
  // The cards are made by CreateCard messages, not by hand, so they carry the views a match would
  // give them. The recorded presentation calls are cleared at the end, and a test therefore sees
  // only the calls its own messages cause. The first digit of an id is its player, which the move
  // test relies on.
  CardTable() {
    w.TwoPlayers();
    for (const auto& [id, player, zone] : std::vector<std::tuple<int32_t, int32_t, int32_t>>{
             {101, 1, 1}, {102, 1, 1}, {103, 1, 1}, {104, 1, 0}, {201, 2, 1}, {202, 2, 0}}) {
      w.RunToEnd("CreateCard", {{"LivingID", id}, {"PlayerLivingID", player}, {"Location", zone}});
    }
    w.show.ClearCalls();
  }
  std::shared_ptr<ClientCard> Card(int32_t id) { return w.hub->NetState().FindNetObject<ClientCard>(id); }
  // The card is used without a null check, so the id must be one that has been created.
  Location Zone(int32_t id) { return Card(id)->Location(); }
  // Every card's zone, by living id.
  std::map<int32_t, Location> Zones() {
    std::map<int32_t, Location> out;
    // The list is fixed to the six cards made above; a card that a test creates later does not
    // show up in the comparison.
    for (int32_t id : {101, 102, 103, 104, 201, 202}) out[id] = Zone(id);
    return out;
  }
  // The card's face as the server reveals it.
  void Reveal(int32_t id, int32_t player, int32_t zone, int32_t cardType = 0) {
    // The values are fixed so that tests can recognise them later: the definition of 101 is
    // card-101, and Power is 2 in every face made here. Revealing a card is also what gives it the
    // face that PlayCard needs.
    w.RunToEnd("CardInfo", {{"LivingID", id},
                            {"PlayerLivingID", player},
                            {"Definition", "card-" + std::to_string(id)},
                            {"BBVariables", {{"VariablesMap", {{"CardType", cardType}, {"Power", 2}}}}},
                            {"Location", zone}});
  }
  // The exception lines logged, without their type.
  std::vector<std::string> Refusals() const {
    // Lines are picked by their level, not by message or tag, so any exception a handler lets out
    // counts as a refusal. Setup lines count too, unless the test clears the log first.
    std::vector<std::string> out;
    for (const auto& l : w.lines)
      if (l.level == Tolvar::Log::Level::Exception) out.push_back(l.message);
    return out;
  }
};

TEST(CardHandlers, HostileCardFramesAreRefusedByNameIdAndReasonAndTheMatchGoesOn) {
  // Each case sends one frame with a single bad value and states the refusal it must cause. The
  // refusal names the message, the object at fault and the reason.
  struct Case {
    std::string name;
    std::string id;
    boost::json::object fields;
    std::string refusal;       // a part of the logged line
    bool removeFirst = false;  // 101 is revealed and destroyed before the frame
  };
  // The object named is the one at fault, which need not be the card: a move to the side of player
  // 7 names 7, and a bad zone for a whole list names player 1. Zones are checked in both
  // directions, MoveFrom as well as MoveTo. Slots 3 and -1 both fall outside a row of 2. In the
  // lists, the valid card 101 stands before the bad entry on purpose, so a handler that moved
  // cards while still checking would be caught.
  const std::vector<Case> cases{
      {"move of an unknown card",
       "MoveCard",
       {{"LivingID", 999}, {"PlayerLivingID", 1}, {"MoveTo", "Hand"}},
       "MoveCard refused: object 999: no object has this id"},
      {"move of id 0",
       "MoveCard",
       {{"LivingID", 0}, {"PlayerLivingID", 1}, {"MoveTo", "Hand"}},
       "MoveCard refused: object 0: living ids start at 1"},
      {"move to an unknown zone",
       "MoveCard",
       {{"LivingID", 101}, {"PlayerLivingID", 1}, {"MoveTo", 99}},
       "MoveCard refused: object 101: unknown zone 99"},
      {"move from an unknown zone",
       "MoveCard",
       {{"LivingID", 101}, {"PlayerLivingID", 1}, {"MoveFrom", -3}, {"MoveTo", "Deck"}},
       "MoveCard refused: object 101: unknown zone -3"},
      {"move to an unknown player's side",
       "MoveCard",
       {{"LivingID", 101}, {"PlayerLivingID", 7}, {"MoveTo", "Deck"}},
       "MoveCard refused: object 7: player: no object has this id"},
      {"move to a slot outside its row",
       "MoveCard",
       {{"LivingID", 101}, {"PlayerLivingID", 1}, {"MoveTo", "Board"}, {"CardIndex", 3}, {"TotalCards", 2}},
       "MoveCard refused: object 101: slot 3 outside a row of 2"},
      {"move to a negative slot",
       "MoveCard",
       {{"LivingID", 101},
        {"PlayerLivingID", 1},
        {"MoveTo", "Mulligan"},
        {"CardIndex", -1},
        {"TotalCards", 2}},
       "MoveCard refused: object 101: slot -1 outside a row of 2"},
      {"several cards, one unknown",
       "MoveMultipleCards",
       {{"PlayerLivingID", 1}, {"CardLivingIDs", {101, 999}}, {"MoveTo", "Graveyard"}},
       "MoveMultipleCards refused: object 999: no object has this id"},
      {"several cards, one twice",
       "MoveMultipleCards",
       {{"PlayerLivingID", 1}, {"CardLivingIDs", {101, 102, 101}}, {"MoveTo", "Graveyard"}},
       "MoveMultipleCards refused: object 101: the card is listed twice"},
      {"several cards to an unknown zone",
       "MoveMultipleCards",
       {{"PlayerLivingID", 1}, {"CardLivingIDs", {101}}, {"MoveTo", 12}},
       "MoveMultipleCards refused: object 1: unknown zone 12"},
      {"draw of an unknown card",
       "DrawACard",
       {{"PlayerLivingID", 1}, {"LivingCardID", 998}},
       "DrawACard refused: object 998: no object has this id"},
      {"discard into an unknown zone",
       "DiscardCards",
       {{"DiscardCardIDs", {101}}, {"FinalLocation", 8}},
       "DiscardCards refused: object 101: unknown zone 8"},
      {"play of an unknown card",
       "PlayCard",
       {{"LivingID", 997}, {"PlayerLivingID", 1}},
       "PlayCard refused: object 997: no object has this id"},
      {"play of a card back",
       "PlayCard",
       {{"LivingID", 102}, {"PlayerLivingID", 1}},
       "PlayCard refused: object 102: the card has no face to play"},
      {"play of a removed card",
       "PlayCard",
       {{"LivingID", 101}, {"PlayerLivingID", 1}},
       "PlayCard refused: object 101: the card has no face to play",
       true},
      {"a face in an unknown zone",
       "CardInfo",
       {{"LivingID", 102}, {"PlayerLivingID", 1}, {"BBVariables", {{"VariablesMap", {}}}}, {"Location", 42}},
       "CardInfo refused: object 102: unknown zone 42"},
      {"a face of an unknown status",
       "CardInfo",
       {{"LivingID", 102}, {"PlayerLivingID", 1}, {"BBVariables", {{"VariablesMap", {}}}}, {"CardStatus", 5}},
       "CardInfo refused: object 102: unknown card status 5"},
      {"a counter of an unknown status",
       "CounterPlayedCard",
       {{"LivingID", 102}, {"CounteredCardStatus", 9}},
       "CounterPlayedCard refused: object 102: unknown card status 9"},
      {"data in an unknown zone",
       "CardData",
       {{"LivingID", 102}, {"BBVariables", {{"VariablesMap", {}}}}, {"Location", 100}},
       "CardData refused: object 102: unknown zone 100"},
      {"data of an unknown card",
       "CardData",
       {{"LivingID", 996}, {"BBVariables", {{"VariablesMap", {}}}}},
       "CardData refused: object 996: no object has this id"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CardTable t;
    if (c.removeFirst) {
      t.Reveal(101, 1, 1);
      t.w.RunToEnd("MoveCard", {{"LivingID", 101}, {"PlayerLivingID", 1}, {"MoveTo", "Destroyed"}});
      // The frames give the destroyed card's views time to be recycled. The check after them makes
      // sure that the case really plays a card without a face.
      t.w.Frames(3);
      ASSERT_TRUE(t.Card(101)->IsCardBackNull()) << "the destroyed card's views are recycled";
    }
    // The snapshot is taken after the optional removal, so in that case card 101 counts as
    // Destroyed both before and after the refused frame.
    const auto before = t.Zones();
    // Clearing the log here leaves only what the hostile frame itself writes, which makes the
    // count of exactly one meaningful.
    t.w.lines.clear();
    t.w.RunToEnd(c.id, c.fields);
    const auto refused = t.Refusals();
    ASSERT_EQ(refused.size(), 1u);
    // The logged line starts with the exception's type name, so the expected text is looked for
    // inside it and not compared as a whole.
    EXPECT_NE(refused[0].find(c.refusal), std::string::npos) << refused[0];
    EXPECT_EQ(t.Zones(), before) << "nothing moved";
    // The next message is handled as ever.
    t.w.RunToEnd("MoveCard", {{"LivingID", 104}, {"PlayerLivingID", 1}, {"MoveTo", "Hand"}});
    // Card 104 is named by none of the hostile frames, so it is still in the deck and this move
    // can succeed in each case. It shows that a refusal ends only its own message and not the
    // handling of later ones.
    EXPECT_EQ(t.Zone(104), Location::Hand);
  }
}

TEST(CardHandlers, IdsPastTheInt32RangeAreRefusedWhereTheFrameIsRead) {
  // The ids lie just outside the range or far beyond it: 2147483648 is one above the int32
  // maximum, and -2147483649 is one below the minimum. The second frame hides its bad id behind a
  // valid one in the list.
  for (const std::string& frame :
       {std::string(R"({"ID":"MoveCard","Timestamp":1700000000000,"MessageIndex":0,"LivingID":2147483648,)"
                    R"("PlayerLivingID":1,"MoveTo":"Hand"})"),
        std::string(R"({"ID":"MoveMultipleCards","Timestamp":1700000000000,"MessageIndex":0,)"
                    R"("PlayerLivingID":1,"CardLivingIDs":[101,-2147483649],"MoveTo":"Hand"})"),
        std::string(
            R"({"ID":"PlayCard","Timestamp":1700000000000,"MessageIndex":0,"LivingID":9999999999})")}) {
    SCOPED_TRACE(frame);
    CardTable t;
    const auto before = t.Zones();
    t.w.lines.clear();
    // The frame goes in as raw text at the link, so it is the reading of the message that must
    // refuse it, before any handler could act on a wrapped id.
    t.w.hub->Link().OnMessage(frame);
    std::vector<std::string> refused;
    // These refusals are found by the tag for incoming messages, not by the exception level that
    // Refusals uses, because they come from the link and not from a handler.
    for (const auto& l : t.w.lines)
      if (l.tag == NetMessage::NetMessageIncoming) refused.push_back(l.message);
    ASSERT_EQ(refused.size(), 1u);
    // Looking for LivingID also matches CardLivingIDs, so the one check covers the single id and
    // the list.
    EXPECT_NE(refused[0].find("LivingID"), std::string::npos) << refused[0];
    // Two more frames give a message that had been queued after all the chance to run before the
    // zones are compared.
    t.w.Frames(2);
    EXPECT_EQ(t.Zones(), before);
  }
}

TEST(CardHandlers, MoveCardMovesTheZoneAndTheViewAsTheTargetZoneSays) {
  // The fields leave out the card's id and its player, which the loop fills in from the card
  // number. The shown lines are compared as an exact list, so both their order and their number
  // matter.
  struct Case {
    std::string name;
    int32_t card;
    boost::json::object fields;
    Location zone;
    std::vector<std::string> shown;  // the hand, row, display and destroy lines
    bool rejoining = false;
  };
  const std::vector<Case> cases{
      {"hand to hand leaves the hand view and comes back",
       101,
       {{"MoveTo", "Hand"}},
       Location::Hand,
       {"HandRemove 1 101", "HandAdd 1 101", "CardGlow 1"}},
      {"deck to hand: the view made at the card's creation goes",
       104,
       {{"MoveFrom", "Deck"}, {"MoveTo", "Hand"}},
       Location::Hand,
       {"HandAdd 1 104", "CardGlow 1"}},
      {"mulligan without a slot goes into no row and keeps the zone",
       104,
       {{"MoveTo", "Mulligan"}, {"UpdateZone", true}},
       Location::Mulligan,
       {}},
      {"mulligan in the container row",
       104,
       {{"MoveTo", "Mulligan"}, {"CardIndex", 1}, {"TotalCards", 3}, {"HandCount", 2}, {"UpdateZone", true}},
       Location::Mulligan,
       {"Mulligan 1 104 1/3 group 2"}},
      {"board lays the card out",
       101,
       {{"MoveTo", "Board"}, {"CardIndex", 0}, {"TotalCards", 2}, {"UpdateZone", true}},
       Location::Board,
       {"HandRemove 1 101", "Display 1 101 0/2 Local"}},
      {"board without a slot leaves the hand and is not laid out",
       101,
       {{"MoveTo", "Board"}, {"UpdateZone", true}},
       Location::Board,
       {"HandRemove 1 101"}},
      {"board keeping the world position is not laid out",
       101,
       {{"MoveTo", "Board"},
        {"CardIndex", 0},
        {"TotalCards", 2},
        {"KeepWorldPosition", true},
        {"UpdateZone", true}},
       Location::Board,
       {"HandRemove 1 101"}},
      {"board while rejoining destroys the view instead",
       104,
       {{"MoveTo", "Board"}, {"CardIndex", 0}, {"TotalCards", 1}, {"UpdateZone", true}},
       Location::Board,
       {},
       true},
      {"graveyard from the hand", 201, {{"MoveTo", "Graveyard"}}, Location::Graveyard, {"HandRemove 2 201"}},
      {"destroyed from the hand leaves the hand as played",
       101,
       {{"MoveTo", "Destroyed"}},
       Location::Destroyed,
       {"HandRemove 1 101", "HandRemove 1 101"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CardTable t;
    // Rejoining is switched on for the handled message alone, after the cards were created
    // normally, and is switched off again before the checks.
    t.w.hub->Link().Rejoining = c.rejoining;
    boost::json::object fields = c.fields;
    fields["LivingID"] = c.card;
    // The first digit of the id gives the owner: 104 / 100 is 1 and 201 / 100 is 2.
    fields["PlayerLivingID"] = c.card / 100;
    t.w.RunToEnd("MoveCard", fields);
    t.w.hub->Link().Rejoining = false;
    EXPECT_EQ(t.Zone(c.card), c.zone);
    std::vector<std::string> shown;
    for (const std::string& line : t.w.show.Calls()) {
      // No prefix is the start of another, so a line is taken at most once. EmptyView is watched
      // although no case expects it, so a move that made a new card back would fail the
      // comparison.
      for (const char* p : {"Hand", "CardGlow", "Mulligan", "Display", "EmptyView"})
        if (line.starts_with(p)) shown.push_back(line);
    }
    EXPECT_EQ(shown, c.shown);
    EXPECT_TRUE(t.Refusals().empty());
  }
}

// The views of cards known by id: each zone's slot, the opponent's side
// for an Enemy placement, the deck slot for the hand while rejoining, none
// in the zones a card back has no place in.
TEST(CardHandlers, CreatedCardsGetTheViewOfTheirZone) {
  // Card 301 is new in each case and belongs to player 1 unless the case names another player.
  struct Case {
    std::string name;
    boost::json::object fields;  // of CreateCard for card 301 of player 1
    bool rejoining;
    std::vector<std::string> shown;  // the view, hand and glow lines
  };
  // The expected line holds the card, the side it is shown on and the slot. LocationPlayerType 2
  // moves the view to side 2, yet the card still belongs to player 1, which the owner check at the
  // end of the loop confirms. While rejoining, a hand card waits at the deck slot and gets no
  // HandAdd; only the local player's card is turned face up there.
  const std::vector<Case> cases{
      {"deck", {{"Location", 0}}, false, {"EmptyView 301 1 DeckSlot deckScale"}},
      {"deck on the opponent's side",
       {{"Location", 0}, {"LocationPlayerType", 2}},
       false,
       {"EmptyView 301 2 DeckSlot deckScale"}},
      {"hand", {{"Location", 1}}, false, {"EmptyView 301 1 Hand", "HandAdd 1 301", "CardGlow 1"}},
      {"hand while rejoining stays at the deck, face up",
       {{"Location", 1}},
       true,
       {"EmptyView 301 1 DeckSlot", "FaceUp 301"}},
      {"the opponent's hand while rejoining stays face down",
       {{"Location", 1}, {"PlayerLivingID", 2}},
       true,
       {"EmptyView 301 2 DeckSlot"}},
      {"board from a pawn of the local player",
       {{"Location", 5}, {"PawnLivingID", 1}},
       false,
       {"EmptyView 301 1 DeckSlot"}},
      {"graveyard", {{"Location", 2}}, false, {}},
      {"mulligan", {{"Location", 3}}, false, {}},
      {"lands", {{"Location", 6}}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HubWorld w;
    w.TwoPlayers();
    w.show.ClearCalls();
    w.hub->Link().Rejoining = c.rejoining;
    boost::json::object fields = c.fields;
    fields["LivingID"] = 301;
    if (!fields.contains("PlayerLivingID")) fields["PlayerLivingID"] = 1;
    w.RunToEnd("CreateCard", fields);
    // The same message is sent twice on purpose. The second must find the card and leave its view
    // alone, or each expected line would appear two times.
    w.RunToEnd("CreateCard", fields);
    std::vector<std::string> shown;
    for (const std::string& line : w.show.Calls())
      for (const char* p : {"EmptyView", "Hand", "CardGlow", "CardBack", "FaceUp"})
        if (line.starts_with(p)) shown.push_back(line);
    EXPECT_EQ(shown, c.shown) << "a repeated creation makes no second view";
    std::shared_ptr<ClientCard> card = w.hub->NetState().FindNetObject<ClientCard>(301);
    ASSERT_TRUE(card);
    ASSERT_TRUE(card->Player());
    // The owner is compared with PlayerLivingID and not with the side of the view, as the two can
    // differ.
    EXPECT_EQ(card->Player()->LivingID(), fields.at("PlayerLivingID").to_number<int32_t>());
  }

  // Several cards at once, each by its zone; the board has no view.
  HubWorld w;
  w.TwoPlayers();
  w.show.ClearCalls();
  // Ids and locations are paired by position: 401 goes with 0, 402 with 2, 403 with 1 and 404 with
  // 5. The views differ from those of a single CreateCard: here the graveyard card gets one, and
  // the hand card starts at the deck slot and not in the hand.
  w.RunToEnd(
      "CreateCards",
      {{"PlayerLivingID", 2}, {"CardLivingIDs", {401, 402, 403, 404}}, {"CardLocations", {0, 2, 1, 5}}});
  EXPECT_EQ(w.Calls("EmptyView"), (std::vector<std::string>{"EmptyView 401 2 DeckSlot deckScale",
                                                            "EmptyView 402 2 GraveyardSlot deckScale",
                                                            "EmptyView 403 2 DeckSlot"}));
}

// Faces of known cards: the opponent's hand cards turn face down first, the
// local player's do not; each face gets its graph host; a card in the lands
// goes under the land placement.
TEST(CardHandlers, CardFacesShowTheirBackWhereTheyMustAndGetTheirGraphHost) {
  HubWorld w;
  w.TwoPlayers();
  // The cards start in the lands, where a card has no view, so each view seen later was made by
  // the face message.
  for (const auto& [id, player] : std::vector<std::pair<int32_t, int32_t>>{{101, 1}, {102, 1}, {201, 2}})
    w.RunToEnd("CreateCard", {{"LivingID", id}, {"PlayerLivingID", player}, {"Location", 6}});
  w.show.ClearCalls();
  // Builds the parallel arrays of one CreateCardFaces message. Every array gets one entry for each
  // id, and entry i of each describes the card at ids[i]; the caller has to pass as many locations
  // as ids. Mana cost, power and health share one array of ones, since this test does not look at
  // them.
  auto faces = [&](int32_t player, boost::json::array ids, boost::json::array locations) {
    boost::json::array definitions, variables, numbers, graphs;
    for (const auto& id : ids) {
      definitions.push_back(boost::json::string("card-" + std::to_string(id.as_int64())));
      variables.push_back(boost::json::object{{"VariablesMap", {{"CardType", 0}}}});
      numbers.push_back(1);
      graphs.push_back(boost::json::array{"g" + std::to_string(id.as_int64())});
    }
    w.RunToEnd("CreateCardFaces", {{"PlayerLivingID", player},
                                   {"CardLivingIDs", ids},
                                   {"Definitions", definitions},
                                   {"CardsManaCost", numbers},
                                   {"CardsPower", numbers},
                                   {"CardsHealth", numbers},
                                   {"BBVariables", variables},
                                   {"Locations", locations},
                                   {"CardsGraphIDs", graphs}});
  };
  faces(2, {201}, {1});
  faces(1, {101, 102}, {1, 6});
  std::vector<std::string> shown;
  for (const std::string& line : w.show.Calls())
    for (const char* p : {"EmptyView", "FrameToBack", "DetailView", "Spring"})
      if (line.starts_with(p)) shown.push_back(line);
  // Order is part of the check. Card 201 gets its back before its face, so the face is never open
  // to the local player, while 101 and 102 get no back at all. Card 102 is sprung to the land
  // placement after its face exists.
  EXPECT_EQ(shown, (std::vector<std::string>{"EmptyView 201 2 Hand", "DetailView 201 2 card-201",
                                             "DetailView 101 1 card-101", "DetailView 102 1 card-102",
                                             "Spring 102 1 LandPlacement"}));
  auto card = [&](int32_t id) { return w.hub->NetState().FindNetObject<ClientCard>(id); };
  EXPECT_TRUE(card(201)->IsShowingBack());
  EXPECT_FALSE(card(101)->IsShowingBack());
  for (int32_t id : {101, 102, 201}) EXPECT_TRUE(card(id)->ProxyObject) << "the face's graph host " << id;
}

// The opponent's revealed card turns back into a back where its face was,
// flipped first when its face shows; the local player's own card keeps its
// face, and an unknown card is refused.
TEST(CardHandlers, AnOpponentsRevealedCardLosesItsFaceAndBecomesABack) {
  CardTable t;
  t.Reveal(201, 2, 1);
  t.Reveal(202, 2, 0);
  t.Reveal(101, 1, 1);
  // After their reveal the opponent's cards show their backs. Turning 202 over gives one card
  // whose face shows, beside 201, whose face exists but is hidden.
  t.w.show.FlipCardView(202);  // its face shows
  t.w.show.ClearCalls();
  CardTuning tuning;
  tuning.FlipCardTime = 0.5f;
  t.w.show.CardTunings[202] = tuning;
  for (int32_t id : {201, 202, 101}) {
    SCOPED_TRACE(id);
    t.w.show.ClearCalls();
    engine::RoutineHandle h = t.w.Run("DestroyCardDetailAndShowBack", {{"LivingID", id}});
    if (id == 202) {
      // A frame is 0.05 s, so five frames are 0.25 s, half of the flip time of 0.5 s set above.
      // The handler must still be waiting.
      t.w.Frames(5);
      EXPECT_TRUE(h.running()) << "the flip takes its time";
    }
    // The limit of 200 frames, 10 s of game time, keeps a handler that never ends from hanging the
    // test.
    for (int32_t i = 0; i < 200 && h.running(); ++i) t.w.Frame();
    std::shared_ptr<ClientCard> card = t.Card(id);
    if (id == 101) {
      EXPECT_TRUE(card->HasCardDetail()) << "the local player's own card keeps its face";
      EXPECT_EQ(card->Location(), Location::Hand);
      continue;
    }
    EXPECT_EQ(t.w.Calls("Flip "),
              id == 202 ? std::vector<std::string>{"Flip 202"} : std::vector<std::string>{});
    // The new back appears in place, where the face was, and not at a hand or deck slot.
    EXPECT_EQ(t.w.Calls("EmptyView"),
              std::vector<std::string>{"EmptyView " + std::to_string(id) + " 2 InPlace"});
    EXPECT_FALSE(card->HasCardDetail());
    EXPECT_TRUE(card->HasEmptyCard());
    // Losing the face also takes the card out of its zone: it counts as Destroyed with normal
    // status, although a back is still shown for it.
    EXPECT_EQ(card->Location(), Location::Destroyed);
    EXPECT_EQ(card->CardStatus, SharedConstants::CardStatus::Normal);
  }
  t.w.RunToEnd("DestroyCardDetailAndShowBack", {{"LivingID", 999}});
  // The log has not been cleared in this test, so an exact list with one entry also proves that
  // the three known cards were handled without a refusal.
  EXPECT_EQ(t.Refusals(), std::vector<std::string>{"Corvane::HandlerRefusal: DestroyCardDetailAndShowBack "
                                                   "refused: object 999: no object has this id"});
}

TEST(CardHandlers, MoveMultipleCardsLaysOutTheBoardAtOnceAndWaitsOnlyForCards) {
  CardTable t;
  // A wait of 5 s is asked for with no cards. The handler must end at once, so the wait depends on
  // there being something to move.
  engine::RoutineHandle none = t.w.Run("MoveMultipleCards", {{"PlayerLivingID", 1},
                                                             {"CardLivingIDs", boost::json::array()},
                                                             {"MoveTo", "Hand"},
                                                             {"WaitDuration", 5.0}});
  EXPECT_FALSE(none.running()) << "an empty list does not wait";

  engine::RoutineHandle board = t.w.Run(
      "MoveMultipleCards",
      {{"PlayerLivingID", 1}, {"CardLivingIDs", {101, 102, 103}}, {"MoveTo", "Board"}, {"TotalCards", 3}});
  EXPECT_FALSE(board.running()) << "no wait between the cards";
  std::vector<std::string> layout;
  for (const std::string& line : t.w.show.Calls())
    if (line.starts_with("Display ") || line.starts_with("DisplayClear")) layout.push_back(line);
  // The row is cleared once, before the first card is placed. Each card's slot is its position in
  // the list and the row length comes from TotalCards, so 102 at index 1 of 3 gives 1/3.
  EXPECT_EQ(layout, (std::vector<std::string>{"DisplayClear 1", "Display 1 101 0/3 Local",
                                              "Display 1 102 1/3 Local", "Display 1 103 2/3 Local"}));
  for (int32_t id : {101, 102, 103}) EXPECT_EQ(t.Zone(id), Location::Board);

  // The opponent's cards go into the hand as backs.
  t.w.RunToEnd("MoveMultipleCards", {{"PlayerLivingID", 2}, {"CardLivingIDs", {202}}, {"MoveTo", "Hand"}});
  EXPECT_EQ(t.Zone(202), Location::Hand);
  // Card 202 was created in the deck as a back and was never revealed, so it has to arrive in the
  // hand without a face.
  EXPECT_TRUE(t.Card(202)->HasEmptyCard());
  EXPECT_TRUE(t.Card(202)->IsShowingBack());
}

TEST(CardHandlers, DrawACardTakesMinusOneTimesFromTheTuningAndHoldsWithoutGoingToHand) {
  CardTable t;
  t.Reveal(104, 1, 0);
  CardTuning tuning;
  tuning.CardDrawRevealTime = 0.5f;
  tuning.CardDrawInterval = 1.0f;
  t.w.show.CardTunings[104] = tuning;
  // A time of -1 asks for the tuning's value, so the draw lasts 0.5 s of reveal and 1.0 s of
  // interval, 1.5 s in all. After 28 frames of 0.05 s it must still run, and after 31 frames, 1.55
  // s, it must have ended.
  engine::RoutineHandle h = t.w.Run("DrawACard", {{"PlayerLivingID", 1},
                                                  {"LivingCardID", 104},
                                                  {"GoingToHand", true},
                                                  {"RevealTime", -1.0},
                                                  {"DrawInterval", -1.0}});
  t.w.Frames(28);  // 1.4 s of the 1.5 s
  EXPECT_TRUE(h.running());
  t.w.Frames(3);
  EXPECT_FALSE(h.running());
  t.w.RunToEnd("DrawACard", {{"PlayerLivingID", 1}, {"LivingCardID", 104}, {"GoingToHand", false}});
  // Both draws stay in the recorded calls, so the list shows the one difference GoingToHand makes:
  // the card ends in the hand or is held.
  EXPECT_EQ(t.w.Calls("Draw "), (std::vector<std::string>{"Draw 104 1 Local Hand", "Draw 104 1 Local Hold"}));

  // A tuning without a speed factor draws at normal speed instead of waiting
  // for ever.
  tuning.DrawCardSpeedFactor = 0.0f;
  t.w.show.CardTunings[104] = tuning;
  engine::RoutineHandle still =
      t.w.Run("DrawACard", {{"PlayerLivingID", 1}, {"LivingCardID", 104}, {"DrawInterval", 1.0}});
  // The interval of 1.0 s takes 20 frames, and one more lets the handler finish. A division by the
  // speed factor of 0 would leave it running.
  t.w.Frames(21);
  EXPECT_FALSE(still.running());
}

TEST(CardHandlers, DiscardCardsShowsCardsToThePlayersNamedAndRemovesASlotForCounteredOnes) {
  // Player 1 is the local player, so shownTo {1} means the card is presented on this client and
  // {2} means it is not.
  struct Case {
    std::string name;
    std::vector<int32_t> shownTo;
    bool burn;
    bool countered;
    std::vector<std::string> shown;
  };
  // The destroy effect plays in each case. A burnt card is neither presented, although player 1 is
  // named, nor followed by the removal of a slot, although it is countered.
  const std::vector<Case> cases{
      {"not shown, countered", {2}, false, true, {"Effect 201 CardDestroyVFX", "RemovePawnSlot 2"}},
      {"shown",
       {1},
       false,
       true,
       {"Present 201 2 Presentation", "Effect 201 CardDestroyVFX", "RemovePawnSlot 2"}},
      {"burnt for a shown player: no slot removed", {1}, true, true, {"Effect 201 CardDestroyVFX"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CardTable t;
    t.Reveal(201, 2, 1);
    t.w.show.ClearCalls();
    boost::json::array shownTo;
    for (int32_t id : c.shownTo) shownTo.push_back(id);
    // The unknown id 999 stands first to show that the handler skips it and still discards 201.
    // MoveMultipleCards differs here, as it refuses the whole list for one unknown id.
    t.w.RunToEnd("DiscardCards", {{"DiscardCardIDs", {999, 201}},
                                  {"PlayersToPresent", shownTo},
                                  {"BurnCard", c.burn},
                                  {"IsCountered", c.countered},
                                  {"FinalLocation", 2}});
    std::vector<std::string> shown;
    for (const std::string& line : t.w.show.Calls())
      for (const char* p : {"Present ", "Effect", "RemovePawnSlot"})
        if (line.starts_with(p)) shown.push_back(line);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(t.Zone(201), Location::Graveyard);
    EXPECT_TRUE(t.Refusals().empty()) << "an unknown id is skipped";
  }
}

TEST(CardHandlers, CardInfoBuildsTheFaceWithABackWhereTheCardMustShowOne) {
  CardTable t;
  // Cards known in the lands have no view until their face comes.
  for (const auto& [id, player] : std::vector<std::pair<int32_t, int32_t>>{{203, 2}, {105, 1}})
    t.w.RunToEnd("CreateCard", {{"LivingID", id}, {"PlayerLivingID", player}, {"Location", 6}});
  // The opponent's card in the hand: a back at the opponent's hand first;
  // one that has its back from its creation keeps it.
  t.Reveal(201, 2, 1);
  // The calls were cleared when the table was built, so an empty list means that the back made at
  // creation was used again.
  EXPECT_TRUE(t.w.Calls("EmptyView").empty()) << "no second back";
  EXPECT_TRUE(t.Card(201)->IsShowingBack());
  t.Reveal(203, 2, 1);
  std::shared_ptr<ClientCard> remote = t.Card(203);
  // Card 203 was created in the lands and had no view, so its back has to be made first, at the
  // opponent's hand. The face then takes over and the back is recycled, while the card keeps
  // showing its reverse side.
  EXPECT_EQ(t.w.Calls("EmptyView"), std::vector<std::string>{"EmptyView 203 2 Hand"});
  EXPECT_TRUE(remote->HasCardDetail());
  EXPECT_FALSE(remote->HasEmptyCard()) << "the face recycles the back";
  EXPECT_TRUE(remote->IsShowingBack());
  ASSERT_TRUE(remote->ProxyObject) << "the face carries the card's graph proxy";
  EXPECT_EQ(*remote->Blackboard()->GetValue<int32_t>("Power"), 2) << "the map in the face's blackboard";
  // The revealed map holds only CardType and Power, so LivingID must have been added to the
  // blackboard by the client.
  EXPECT_EQ(*remote->Blackboard()->GetValue<int32_t>("LivingID"), 203);

  // A trick in the hand shows its armed state; disabled is unarmed.
  t.w.RunToEnd("CardInfo", {{"LivingID", 105},
                            {"PlayerLivingID", 1},
                            {"Definition", "trick"},
                            {"BBVariables", {{"VariablesMap", {{"CardType", 3}}}}},
                            {"Location", 1},
                            {"isDisabled", true}});
  // The message says disabled, and the view is asked for the armed state, so true turns into Off.
  EXPECT_EQ(t.w.Calls("TrickArmed"), std::vector<std::string>{"TrickArmed 105 Off"});
  EXPECT_FALSE(t.Card(105)->IsShowingBack());

  // A card in the lands ends hidden under the land placement.
  t.Reveal(103, 1, 6);
  EXPECT_EQ(t.w.Calls("Spring 103"), std::vector<std::string>{"Spring 103 1 LandPlacement"});
  // The card ends under the land placement with its detail view hidden, though its face has been
  // built.
  EXPECT_FALSE(t.w.show.CardFaceOf(103)->DetailVisible);

  // A face that would turn into another card is refused.
  t.w.lines.clear();
  // Card 203 already has the definition card-203. A second face with another definition must be
  // refused, and the old definition must stay.
  t.w.RunToEnd("CardInfo", {{"LivingID", 203},
                            {"PlayerLivingID", 2},
                            {"Definition", "another"},
                            {"BBVariables", {{"VariablesMap", {}}}},
                            {"Location", 1}});
  ASSERT_EQ(t.Refusals().size(), 1u);
  EXPECT_EQ(remote->Definition(), "card-203");
}

TEST(CardHandlers, PlayAndCounterRunOnTheCardsFaceAndRejectionsSetStandardManaFirst) {
  CardTable t;
  t.Reveal(101, 1, 1);
  t.Reveal(201, 2, 1);
  t.w.show.ClearCalls();
  // The message brings its own map, with Power 5 in place of the 2 from the reveal. The card's
  // blackboard has to show the new value once the play has run.
  t.w.RunToEnd("PlayCard", {{"LivingID", 101},
                            {"PlayerLivingID", 1},
                            {"ForcePresentCard", true},
                            {"BBVariables", {{"VariablesMap", {{"CardType", 0}, {"Power", 5}}}}}});
  std::shared_ptr<ClientCard> local = t.Card(101);
  EXPECT_TRUE(local->PresentForReplacement);
  EXPECT_FALSE(local->PlayCardRoutine.has_value()) << "cleared when the play action ends";
  EXPECT_EQ(*local->Blackboard()->GetValue<int32_t>("Power"), 5);
  EXPECT_EQ(t.w.Calls("Breadcrumb"), std::vector<std::string>{"Breadcrumb Local player played card-101"});
  EXPECT_TRUE(t.w.Calls("Reaction").empty()) << "the local play raises no reaction";
  t.w.RunToEnd("PlayCard", {{"LivingID", 201}, {"PlayerLivingID", 2}});
  // Only the opponent's play raises a reaction. This message carries no map, so a play must also
  // work with the values the card already has.
  EXPECT_EQ(t.w.Calls("Reaction"), std::vector<std::string>{"Reaction OpponentPlayCard"});

  // A counter only sets the status and copies the map again.
  local->BBVariables->SetValue("Power", 7);
  t.w.show.ClearCalls();
  t.w.RunToEnd("CounterPlayedCard", {{"LivingID", 101}, {"CounteredCardStatus", 1}});
  EXPECT_EQ(local->CardStatus, SharedConstants::CardStatus::Countered);
  EXPECT_EQ(*local->Blackboard()->GetValue<int32_t>("Power"), 7);
  // No presentation call of any kind is allowed, so the counter changes state and nothing on
  // screen.
  EXPECT_TRUE(t.w.show.Calls().empty());

  std::vector<std::string> order;
  // Both amounts start at 5, so the 3 and the 1 read afterwards can only come from the rejection.
  t.w.Local().Mana().SetStandard(5);
  t.w.Local().Mana().SetTemporary(5);
  t.w.RunToEnd("PlayCardRejected",
               {{"LivingID", 101}, {"StandardMana", 3}, {"TemporaryMana", 1}, {"IsDisabled", true}});
  EXPECT_EQ(t.w.Local().Mana().Standard(), 3);
  EXPECT_EQ(t.w.Local().Mana().Temporary(), 1);
  EXPECT_TRUE(local->IsDisabled);
  EXPECT_EQ(t.w.Calls("PlayRejected"), std::vector<std::string>{"PlayRejected 101"});
  t.w.lines.clear();
  // Unlike PlayCard, which refuses an unknown id with a logged exception, a rejection for one is
  // dropped without a log line of that level.
  t.w.RunToEnd("PlayCardRejected", {{"LivingID", 995}});
  EXPECT_TRUE(t.Refusals().empty()) << "a refusal for an unknown card does nothing";
}

TEST(CardHandlers, PresentACardHoldsTheCardForItsTimeOrOnlyChecks) {
  // Each pair gives the time sent and the frames it should take at 0.05 s a frame: 2 s is 40
  // frames, and with no time sent the hold lasts 30 frames, or 1.5 s.
  for (const auto& [time, frames] :
       std::vector<std::pair<std::optional<int32_t>, int32_t>>{{2, 40}, {{}, 30}}) {
    SCOPED_TRACE(time ? "2 s" : "its own time");
    CardTable t;
    t.Reveal(201, 2, 5);
    boost::json::object fields{{"LivingCardID", 201}, {"MoveToPresentArea", true}};
    if (time) fields["PresentationTime"] = *time;
    engine::RoutineHandle h = t.w.Run("PresentACard", fields);
    // The handler is checked two frames before its end and one frame after it, which brackets the
    // length: at 2 s it runs at frame 38 and has ended by frame 41.
    t.w.Frames(frames - 2);
    EXPECT_TRUE(h.running());
    t.w.Frames(3);
    EXPECT_FALSE(h.running());
    // The card stays in the set of presented cards after its hold is over; the end of the handler
    // does not take it out.
    EXPECT_EQ(t.w.hub->PresentingCards, std::set<int32_t>{201});
    engine::RoutineHandle check = t.w.Run("PresentACard", {{"LivingCardID", 201}});
    EXPECT_FALSE(check.running()) << "without the present area it only checks";
  }
}

}  // namespace
}  // namespace Corvane
