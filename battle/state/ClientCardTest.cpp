// The client card: castability, back or face, its views and graph proxy,
// zones and ownership, presentation and removal.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/LocalizationTestSupport.h"
#include "battle/link/HubTestSupport.h"
#include "battle/protocol/BBVariables.h"
#include "battle/state/ClientCard.h"
#include "engine/routine/Waits.h"
#include "platform/graph/Blackboard.h"
#include "tutorial/GameplayNue.h"

namespace Corvane {
namespace {

using Location = SharedConstants::CardLocation;
using Phase = SharedConstants::MainStatePhase;
using Test::HubWorld;

// Two players; card 101 of the local player and 201 of the remote player,
// both bound to the hub.
struct CardWorld {
  // Declared before the cards, so it is built first and destroyed last, after both card references
  // have been dropped.
  HubWorld w;
  std::shared_ptr<ClientCard> local;
  std::shared_ptr<ClientCard> remote;
  CardWorld() {
    w.TwoPlayers();
    local = Make(101, w.hub->LocalPlayer(), Location::Hand);
    remote = Make(201, w.hub->RemotePlayer(), Location::Hand);
    // Calls recorded during the setup are dropped, so a test's call lists start with what the test
    // itself causes.
    w.show.ClearCalls();
  }
  // Registers the card under its id in the hub's net state and binds it by hand. The owner is set
  // before the zone because zones are lists kept by each player.
  std::shared_ptr<ClientCard> Make(int32_t id, const std::shared_ptr<ClientPlayer>& owner, Location zone) {
    auto card = w.hub->NetState().CreateNetObject<ClientCard>(id);
    card->SetPlayer(owner);
    card->SetClientState(engine::Ref<ClientStateBehaviour>(w.hub.get()));
    card->MoveCardToZone(zone);
    card->BBVariables = std::make_shared<BBVariables>();
    // Type 0 is neither trick (3) nor skill (5) in the presentation-time test, so cards made here
    // are ordinary ones unless a test overwrites the value.
    card->BBVariables->SetValue("CardType", std::any(int32_t{0}));
    return card;
  }
  // Builds the card's face as the card-info message does.
  void Face(const std::shared_ptr<ClientCard>& card) {
    // Frames run until the routine ends, ten at most, so a build that never finishes shows up as a
    // missing face in the test and not as an endless loop.
    engine::RoutineHandle h = w.dialog->StartCoroutine(card->PopulateCard(card, false));
    for (int i = 0; i < 10 && h.running(); ++i) w.Frame();
  }
  // The routine runs up to its first wait at once: the presentation test reads the recorded calls
  // straight after Start, before any frame. The handle tells whether it has ended.
  engine::RoutineHandle Start(engine::Routine r) { return w.dialog->StartCoroutine(std::move(r)); }
};

// The tutorial flags are static and would leak into the next test. Resetting them in a destructor
// also covers a test that leaves early through a failed ASSERT.
struct NueReset {
  ~NueReset() {
    GameplayNue::InNueMode = false;
    GameplayNue::AllEnabled = false;
    GameplayNue::OffRails = false;
    GameplayNue::CardCanCastLivingIDs.clear();
  }
};

TEST(ClientCard, CanBeCastNeedsEveryConditionInOrder) {
  // Each row changes a world in which the card is castable, so a false result comes from that
  // row's change alone.
  struct Case {
    std::string name;
    std::function<void(CardWorld&)> change;
    bool cast;
  };
  const std::vector<Case> cases{
      {"all met", [](CardWorld&) {}, true},
      {"too little mana", [](CardWorld& c) { c.local->SetCanonManaCost(4); }, false},
      {"an armed trick needs no mana",
       [](CardWorld& c) {
         // Cost 9 against 3 mana fails on price, so only the entry in ReservedTricks can let the
         // card through.
         c.local->SetCanonManaCost(9);
         c.w.Local().ReservedTricks.push_back(c.local);
       },
       true},
      {"the opponent's card", [](CardWorld& c) { c.local->SetPlayer(c.w.hub->RemotePlayer()); }, false},
      {"the local player does not act", [](CardWorld& c) { c.w.Local().IsActivePlayer = false; }, false},
      {"the local player is choosing", [](CardWorld& c) { c.w.Local().IsChoosing = true; }, false},
      {"no valid target and one needed", [](CardWorld& c) { c.w.show.CardsWithoutTargets.insert(101); },
       false},
      {"defence", [](CardWorld& c) { c.w.hub->SetMainPhase(Phase::Defense); }, false},
      {"warm-up", [](CardWorld& c) { c.w.hub->SetMainPhase(Phase::Warmup); }, false},
      {"the tutorial forbids it", [](CardWorld&) { GameplayNue::InNueMode = true; }, false},
      {"the tutorial lifted its rails",
       [](CardWorld&) {
         // Tutorial mode alone forbids the card, as the row above shows; OffRails is what lifts
         // the ban here.
         GameplayNue::InNueMode = true;
         GameplayNue::OffRails = true;
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One per row and declared before the world, so the flags are cleared after that row's world
    // is gone and the next row starts without them.
    NueReset reset;
    CardWorld world;
    world.Face(world.local);
    // With 3 mana the default cost of 3 is just covered, while the row that raises the cost to 4
    // falls one short.
    world.w.Local().Mana().SetMax(3);
    world.w.Local().Mana().SetStandard(3);
    world.local->SetCanonManaCost(3);  // available mana equal to the cost passes
    world.w.Local().IsActivePlayer = true;
    world.w.hub->SetMainPhase(Phase::Main);
    // Applied last, so that nothing in the common setup can overwrite the row's change.
    c.change(world);
    EXPECT_EQ(world.local->CanBeCast(), c.cast);
  }
  // A card without a face is never castable.
  CardWorld back;
  back.w.Local().IsActivePlayer = true;
  back.w.hub->SetMainPhase(Phase::Main);
  EXPECT_FALSE(back.local->CanBeCast());
}

TEST(ClientCard, TheTutorialCastsOnlyTheCardsItLists) {
  NueReset reset;
  CardWorld c;
  GameplayNue::InNueMode = true;
  EXPECT_FALSE(c.local->NueCanCastCard()) << "no tutorial controller";
  c.w.hub->EnableNUE<GameplayNue>(SharedConstants::MatchType::Default);
  // Set again after EnableNUE, so the checks below do not depend on what enabling does to the
  // static flag.
  GameplayNue::InNueMode = true;
  EXPECT_FALSE(c.local->NueCanCastCard());
  // The list holds living ids: 101 is on it and passes, 201 is not and stays forbidden.
  GameplayNue::CardCanCastLivingIDs = {101};
  EXPECT_TRUE(c.local->NueCanCastCard());
  EXPECT_FALSE(c.remote->NueCanCastCard());
  // AllEnabled overrules the list: 201 passes although only 101 is listed.
  GameplayNue::AllEnabled = true;
  EXPECT_TRUE(c.remote->NueCanCastCard());
}

TEST(ClientCard, TheBackShowsInTheDeckAndGraveyardAndForTheOpponentsHand) {
  for (const Location zone : {Location::Deck, Location::Hand, Location::Graveyard, Location::Mulligan,
                              Location::Destroyed, Location::Board, Location::Lands, Location::Resolving}) {
    // The "?" is the text used for a value that has no described name.
    SCOPED_TRACE(boost::describe::enum_to_string(zone, "?"));
    CardWorld c;
    c.local->MoveCardToZone(zone);
    c.remote->MoveCardToZone(zone);
    // In these two zones both cards show their backs. In the hand it is false, so the local card
    // shows its face and only the remote one its back.
    const bool pile = zone == Location::Deck || zone == Location::Graveyard;
    EXPECT_EQ(c.local->ShowCardBack(*c.w.hub), pile);
    EXPECT_EQ(c.remote->ShowCardBack(*c.w.hub), pile || zone == Location::Hand);
  }
}

TEST(ClientCard, ViewsComeAndGoWithTheirGraphProxy) {
  CardWorld c;
  ClientCard& card = *c.local;
  EXPECT_TRUE(card.IsCardBackNull());
  EXPECT_FALSE(card.IsShowingBack());
  EXPECT_FALSE(card.CardBehaviour().has_value());
  EXPECT_FALSE(card.Blackboard());
  EXPECT_FALSE(card.Viewable());
  EXPECT_FALSE(card.RunBehaviourTree("PlayCardBehaviour")) << "no run without a face";

  card.CreateEmpty({1, CardAnchor::DeckSlot});
  // The second call asks for another place on purpose: the recorded list still holds only the
  // DeckSlot view, so the existing view is neither replaced nor moved.
  card.CreateEmpty({1, CardAnchor::Hand});
  EXPECT_EQ(c.w.Calls("EmptyView"), std::vector<std::string>{"EmptyView 101 1 DeckSlot"}) << "made once";
  EXPECT_TRUE(card.IsShowingBack());
  EXPECT_EQ(card.CardBehaviour(), CardViewKind::Empty);

  // Written before the face is built, because PopulateCard copies the map into the new blackboard;
  // the value 4 is read back from there below.
  card.BBVariables->SetValue("Power", 4);
  c.Face(c.local);
  EXPECT_EQ(card.CardBehaviour(), CardViewKind::Detail);
  EXPECT_FALSE(card.HasEmptyCard()) << "the face recycles the back";
  EXPECT_TRUE(card.IsShowingBack()) << "and takes over its state";
  ASSERT_TRUE(card.ProxyObject);
  EXPECT_EQ(*card.Blackboard()->GetValue<int32_t>("Power"), 4);
  // A separate reference, as the card gives up its own. It does not keep the proxy alive and tests
  // false once the proxy is destroyed.
  engine::Ref<ClientProxy> proxy = card.ProxyObject;
  card.CreateEmpty({1, CardAnchor::Hand});
  EXPECT_FALSE(card.HasEmptyCard()) << "a card with a face takes no back";

  card.RecycleCardBehaviours();
  EXPECT_TRUE(card.IsCardBackNull());
  // One frame gives the destruction time to take effect before the reference is tested.
  c.w.Frame();
  EXPECT_FALSE(proxy) << "the proxy goes with the face";
  // The Empty entry dates from building the face, which replaced the back; the Detail entry comes
  // from RecycleCardBehaviours.
  EXPECT_EQ(c.w.Calls("Recycle"), (std::vector<std::string>{"Recycle 101 Empty", "Recycle 101 Detail"}));
}

TEST(ClientCard, ArtifactKindNamesUseTheMembersPosition) {
  Corvane::Test::ScopedTextSource texts{{"ArtifactType_0_Name", "Countdown"},
                                        {"ArtifactType_3_Name", "Reaction"}};
  // Kind 4 reads the key with position 3 and kind 1 the key with position 0. Kinds 0 and 5 yield
  // an empty list, not an error.
  EXPECT_EQ(ClientCard::GetListOfArtifactType(4), std::vector<std::string>{"Reaction"});
  EXPECT_EQ(ClientCard::GetListOfArtifactType(1), std::vector<std::string>{"Countdown"});
  EXPECT_TRUE(ClientCard::GetListOfArtifactType(0).empty());
  EXPECT_TRUE(ClientCard::GetListOfArtifactType(5).empty());
}

TEST(ClientCard, ACardHandedToTheOtherPlayerLeavesTheHandAndJoinsNoHandView) {
  CardWorld c;
  c.local->SwapPlayers(c.w.hub->RemotePlayer(), Location::Hand);
  // The removal from side 1 is the only call: even with Hand as the target, the new owner's hand
  // view is not told.
  EXPECT_EQ(c.w.show.Calls(), std::vector<std::string>{"HandRemove 1 101"});
  EXPECT_EQ(c.local->Player(), c.w.hub->RemotePlayer().get());
  EXPECT_TRUE(c.w.Local().CardZones[Location::Hand].empty());
  // The remote hand already holds card 201 from the setup, so back() proves that the card is added
  // at the end.
  EXPECT_EQ(c.w.Remote().CardZones[Location::Hand].back(), c.local);
  EXPECT_EQ(c.local->Location(), Location::Hand);
}

TEST(ClientCard, TheDebugTextListsItsEntriesInOrder) {
  CardWorld c;
  const std::string text = c.local->ToString();
  std::size_t at = 0;
  for (const char* key :
       {"\"LivingID\": \"101\"", "\"Definition\"", "\"Player\": \"1\"", "\"Location\": \"Hand\"",
        "\"GameObject\": \"N/A\"", "\"Card Status\": \"Normal\"", "\"Mana Cost\"", "\"MaxHealth\"",
        "\"Health\"", "\"Power\"", "\"HasMana\"", "\"CardBack Null\": \"True\"", "\"IsDisabled\"",
        "\"DisplayName\": \"N/A\"", "\"BBVariables\": {"}) {
    // Searching from the last hit makes a key that comes too early count as missing. The opening
    // quote in each key keeps "Health" from matching inside "MaxHealth".
    const std::size_t found = text.find(key, at);
    ASSERT_NE(found, std::string::npos) << key << " in " << text;
    at = found;
  }
}

TEST(ClientCard, TwoCardsPresentedAtOnceTakeTheSideAndThenTheCentre) {
  CardWorld c;
  c.Face(c.local);
  c.Face(c.remote);
  engine::Ref<ClientStateBehaviour> hub(c.w.hub.get());
  c.w.show.ClearCalls();
  engine::RoutineHandle first = c.Start(c.local->PresentCard(hub, false, 1, false));
  // Started before any frame passes, while card 101 is still being presented, so card 201 has to
  // take the centre.
  engine::RoutineHandle second = c.Start(c.remote->PresentCard(hub, false, 1, false));
  EXPECT_EQ(c.w.Calls("Present "),
            (std::vector<std::string>{"Present 101 1 Presentation", "Present 201 2 CenterPresentation"}));
  c.w.Frames(25);
  EXPECT_FALSE(first.running());
  EXPECT_FALSE(second.running());
  // Both ids remain after the routines have ended. Presenting does not take a card out of the set;
  // CardDestroy does.
  EXPECT_EQ(hub->PresentingCards, (std::set<int32_t>{101, 201}));

  // forceCenter sends even a lone card to the centre; the opponent's card
  // outside the hand is presented like a local one.
  hub->PresentingCards.clear();
  c.remote->MoveCardToZone(Location::Board);
  c.w.show.CardsWithAnimator.insert(201);
  c.w.show.ClearCalls();
  c.Start(c.local->PresentCard(hub, false, 1, true));
  // Without this, card 101 would still count as being presented and card 201 would not be alone,
  // which is the case tested here.
  hub->PresentingCards.clear();
  c.Start(c.remote->PresentOpponentCardFromHand(hub, false));
  EXPECT_EQ(c.w.Calls("Present"),
            (std::vector<std::string>{"Present 101 1 CenterPresentation", "Present 201 2 Presentation"}));
}

// A play action that lasts: a routine the test ends by clearing its flag.
engine::Routine Lasting(std::shared_ptr<bool> going) {
  while (*going) co_await engine::NextFrame{};
}

TEST(ClientCard, CardDestroyWaitsForThePlayUnlessTheCardWasCountered) {
  for (const bool countered : {false, true}) {
    SCOPED_TRACE(countered ? "countered" : "not countered");
    CardWorld c;
    c.Face(c.local);
    engine::Ref<ClientStateBehaviour> hub(c.w.hub.get());
    auto going = std::make_shared<bool>(true);
    // Stands in for a running play action, so the test decides when it ends.
    c.local->PlayCardRoutine = c.w.dialog->StartCoroutine(Lasting(going));
    if (countered) c.local->CardStatus = SharedConstants::CardStatus::Countered;
    // Card 201 is there to show that destroying 101 removes only its own id.
    hub->PresentingCards = {101, 201};
    engine::RoutineHandle destroy = c.Start(c.local->CardDestroy(hub, Location::Graveyard, true, false));
    c.w.Frames(5);
    // After five frames the play action still runs. A countered card does not wait for it and is
    // done; the other is still held up.
    EXPECT_EQ(destroy.running(), !countered);
    EXPECT_EQ(hub->PresentingCards, std::set<int32_t>{201});
    // Holds in both cases, so the zone changes before the wait and not after it.
    EXPECT_EQ(c.local->Location(), Location::Graveyard);
    *going = false;
    c.w.Frames(3);
    EXPECT_FALSE(destroy.running());
    EXPECT_TRUE(c.local->IsCardBackNull()) << "out of the hand, the views are recycled";
  }
}

TEST(ClientCard, ACardDestroyedIntoTheHandKeepsItsViewsAndOneInUseWaits) {
  CardWorld c;
  c.Face(c.local);
  engine::Ref<ClientStateBehaviour> hub(c.w.hub.get());
  // The hand is the exception: the card is destroyed into it with its face kept.
  c.Start(c.local->CardDestroy(hub, Location::Hand, false, false));
  c.w.Frames(3);
  EXPECT_TRUE(c.local->HasCardDetail());

  c.local->IsInUse = true;
  // The deck would normally cost the card its views; with IsInUse set they stay until the flag is
  // cleared.
  c.Start(c.local->CardDestroy(hub, Location::Deck, false, false));
  c.w.Frames(3);
  EXPECT_TRUE(c.local->HasCardDetail()) << "in use: the recycling waits";
  c.local->IsInUse = false;
  c.w.Frames(2);
  EXPECT_TRUE(c.local->IsCardBackNull());
}

TEST(ClientCard, PresentationTimesFollowTheCardTypeAndTheTutorial) {
  NueReset reset;
  CardWorld c;
  c.Face(c.local);
  // The expected times are read from default tuning values instead of being written out as
  // numbers.
  const CardTuning t;
  // Types 0 and 2 use the on-play time. The tutorial has its own times for types 3 and 2, while
  // type 5 keeps the skill time even there.
  for (const auto& [type, nue, seconds] :
       std::vector<std::tuple<int32_t, bool, float>>{{3, false, t.TrickPresentationTime},
                                                     {3, true, t.NUETrickPresentationTime},
                                                     {5, true, t.SkillPresentationTime},
                                                     {0, false, t.PresentationTimeOnPlay},
                                                     {2, true, t.NUEPresentationTimeOnPlay}}) {
    // Changed after the face was built, so the time must follow the variable's current value.
    c.local->BBVariables->SetValue("CardType", type);
    GameplayNue::InNueMode = nue;
    EXPECT_FLOAT_EQ(c.local->GetPresentationTime(), seconds) << type << (nue ? " tutorial" : "");
  }
}

}  // namespace
}  // namespace Corvane
