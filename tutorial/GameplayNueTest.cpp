/*
 * Checks the tutorial battle controller on a hub built for tests: actions, notes, turns and taps
 * go in, and the class-wide model, the panels, the pointers and the sent messages are read back.
 * The first test builds the battle scene itself to cover copying and destruction, and the others
 * start from NueBattle, which enables a controller on a two-player hub. The model is static and
 * outlives any one battle, so it is reset before and after each fixture. The last test joins the
 * controller to the battle's input controller through one lasting pointer.
 */
#include "tutorial/GameplayNue.h"

#include <gtest/gtest.h>

#include "battle/input/BattleUIController.h"
#include "battle/input/InputTestSupport.h"
#include "battle/input/PawnDefendDrag.h"
#include "client/ClientScenes.h"

#include "battle/input/InputTutorial.h"
#include "battle/link/HubTestSupport.h"
#include "battle/protocol/messages/EnableAction.h"
#include "battle/state/ClientCard.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "tutorial/PointerNue.h"

namespace Corvane::Test {
namespace {

using A = EnableAction::ActionType;
using S = Note::StyleType;
using L = Note::PointerLocation;
using MT = SharedConstants::MatchType;

// A tutorial battle on a hub with two players: the real controller, the
// class-wide model reset before and after.
struct NueBattle : HubWorld {
  NueBattle() {
    // The reset must come before EnableNUE: afterwards it would switch off the tutorial mode that
    // call has just turned on.
    Reset();
    TwoPlayers();
    nue = &hub->EnableNUE<GameplayNue>(MT::TUTORIAL1);
  }
  ~NueBattle() { Reset(); }
  static void Reset() {
    GameplayNue::ResetModel();
    // ResetModel leaves StartingTurn alone, so it is zeroed by hand or it would leak into the next
    // test.
    GameplayNue::StartingTurn = 0;
  }
  // Cards join the hand in the order of the calls, which the guid cases below rely on for their
  // expected ids.
  std::shared_ptr<ClientCard> HandCard(int32_t id, std::string guid) {
    auto card = hub->NetState().CreateNetObject<ClientCard>(id);
    card->SetPlayer(hub->LocalPlayer());
    card->SetDefinition(std::move(guid));
    card->SetClientState(hub);
    card->MoveCardToZone(SharedConstants::CardLocation::Hand);
    return card;
  }
  static EnableAction Action(A kind, std::vector<int32_t> sources = {}, std::optional<int32_t> target = {},
                             std::vector<std::string> guids = {}) {
    EnableAction a;
    a.Action = kind;
    a.Sources = std::move(sources);
    a.Target = target;
    a.SourceGuids = std::move(guids);
    return a;
  }
  // A source of 0 leaves Source unset, which a speech note treats as the opponent speaking. A
  // duration of 0 means the hint stays until it is cleared.
  static Note Hint(S style, int32_t source = 0, float duration = 0.0f) {
    Note n;
    n.Style = style;
    n.Type = Note::TargetType::NetObject;
    if (source) n.Source = source;
    n.Duration = duration;
    n.Text = "hint";
    return n;
  }
  GameplayNue* nue = nullptr;
};

// The client's battle scene carries the controller's template; the scene's
// hub copies it under itself for a tutorial match, and the controller's
// destruction with the scene ends tutorial mode.
TEST(TutorialBattleTest, TheBattleScenesHubCopiesTheControllerFromTheScenesTemplate) {
  HubWorld world;
  // Only the static reset is borrowed here. Building a NueBattle would enable a controller on
  // another hub and put the shared model into tutorial mode too early.
  NueBattle::Reset();
  ClientScenes::BuildBattleScene(engine::Scene{});
  engine::Ref<ClientStateBehaviour> hub;
  // The world has a hub of its own, so the scene's hub is picked by the name of its object.
  for (const engine::Ref<ClientStateBehaviour>& h : engine::FindObjectsOfType<ClientStateBehaviour>())
    if (h->gameObject().name() == ClientScenes::BattleScene) hub = h;
  ASSERT_TRUE(hub);
  const engine::Ref<BattleTutorial> prefab = hub->GameplayNuePrefab();
  ASSERT_TRUE(prefab) << "the scene's template";
  EXPECT_EQ(prefab->transform().parent(), &hub->transform());
  EXPECT_FALSE(prefab->gameObject().activeSelf()) << "the template itself stays inactive";
  // The inactive template does not count as the hub's controller; there is none until EnableNUE
  // makes the copy.
  EXPECT_EQ(hub->GameplayNue(), nullptr);
  GameplayNue& nue = hub->EnableNUE<GameplayNue>(MT::NUE1);
  EXPECT_NE(&nue, prefab.get());
  EXPECT_EQ(nue.transform().parent(), &hub->transform());
  EXPECT_TRUE(nue.isActiveAndEnabled());
  EXPECT_EQ(nue.Refs.ClientState, hub);
  EXPECT_TRUE(GameplayNue::InNueMode);
  EXPECT_EQ(GameplayNue::GameMode, MT::NUE1);
  // The controller is a child of the hub's object and goes with it. Nothing resets the model by
  // hand here, so the checks after the frame depend on the controller's own destruction doing it.
  engine::Destroy(engine::Ref<engine::GameObject>(&hub->gameObject()));
  world.Frame();
  EXPECT_FALSE(GameplayNue::InNueMode) << "no tutorial mode survives its battle scene";
  EXPECT_EQ(GameplayNue::GameMode, MT::Default);
}

// Each case runs in a fresh battle set up below the table: hand cards 30, 31 and 32 with guids
// g-a, g-c and g-b, local pawns 10 and 11, and the remote attacker 21. The expected ids come from
// there or straight from the action.
TEST(TutorialBattleTest, EveryEnableActionKindSetsItsPartOfTheModel) {
  struct Case {
    const char* name;
    EnableAction action;
    std::function<void(NueBattle&)> check;
  };
  const std::vector<Case> cases = {
      {"All", NueBattle::Action(A::All),
       [](NueBattle& w) {
         EXPECT_TRUE(GameplayNue::AllEnabled);
         EXPECT_FALSE(GameplayNue::LimitInputs());
         EXPECT_TRUE(w.nue->PassButtonEnabled());
       }},
      {"Cast by ids", NueBattle::Action(A::Cast, {5}, 9),
       [](NueBattle&) {
         // Ids are taken as sent: no card 5 is in the hand, yet it lands in the list.
         EXPECT_EQ(GameplayNue::CardCanCastLivingIDs, std::vector<int32_t>{5});
         EXPECT_TRUE(GameplayNue::SpellCanTargetLivingIDs.empty()) << "the target counts only with guids";
       }},
      {"Cast by guids", NueBattle::Action(A::Cast, {5}, 9, {"g-b", "g-a"}),
       [](NueBattle&) {
         // With guids present the source id 5 is ignored and the hand is searched instead. Card 30
         // matches g-a and 32 matches g-b, so the result is 30, 32 although the action names g-b
         // first.
         EXPECT_EQ(GameplayNue::CardCanCastLivingIDs, (std::vector<int32_t>{30, 32})) << "hand order";
         EXPECT_EQ(GameplayNue::SpellCanTargetLivingIDs, std::vector<int32_t>{9});
       }},
      {"Cast by guids none held", NueBattle::Action(A::Cast, {5}, {}, {"g-x"}),
       [](NueBattle&) { EXPECT_TRUE(GameplayNue::CardCanCastLivingIDs.empty()); }},
      {"Target", NueBattle::Action(A::Target, {7, 8}),
       [](NueBattle&) {
         EXPECT_EQ(GameplayNue::SpellCanTargetLivingIDs, (std::vector<int32_t>{7, 8}));
       }},
      {"Attack", NueBattle::Action(A::Attack, {10, 11}),
       [](NueBattle&) {
         EXPECT_EQ(GameplayNue::PawnCanAttackLivingIDs, (std::vector<int32_t>{10, 11}));
       }},
      {"Defend one", NueBattle::Action(A::Defend, {21}, 10),
       [](NueBattle&) {
         // The key is the blocking pawn, taken from Target, and the list holds the attackers it
         // may block, taken from Sources.
         EXPECT_EQ(GameplayNue::PawnCanBlockLivingIDs, (std::map<int32_t, std::vector<int32_t>>{{10, {21}}}));
       }},
      {"Defend target without sources", NueBattle::Action(A::Defend, {}, 10),
       [](NueBattle&) {
         // With no sources the target does not narrow anything: pawn 11 gets an entry as well as
         // 10.
         EXPECT_EQ(GameplayNue::PawnCanBlockLivingIDs,
                   (std::map<int32_t, std::vector<int32_t>>{{10, {21}}, {11, {21}}}))
             << "every local pawn may block every attacking pawn";
       }},
      {"Use", NueBattle::Action(A::Use, {40, 41}, 31),
       [](NueBattle&) {
         // Only the first source counts, so 41 is dropped; the pair's second half is the optional
         // target.
         EXPECT_EQ(GameplayNue::ArtifactCanCastLivingIDs, std::make_pair(40, std::optional<int32_t>(31)));
       }},
      {"Use without sources", NueBattle::Action(A::Use, {}, 31),
       [](NueBattle&) { EXPECT_EQ(GameplayNue::ArtifactCanCastLivingIDs.first, 0); }},
      {"Power", NueBattle::Action(A::Power, {}, 3),
       [](NueBattle&) {
         EXPECT_TRUE(GameplayNue::WRPowerEnabled);
         EXPECT_EQ(GameplayNue::AuraAllowedTargets, std::vector<int32_t>{3});
       }},
      {"Trick", NueBattle::Action(A::Trick),
       [](NueBattle& w) {
         // Trick neither lifts the limits nor opens the pass button.
         EXPECT_TRUE(GameplayNue::LimitInputs());
         EXPECT_FALSE(w.nue->PassButtonEnabled());
       }},
      {"Pass", NueBattle::Action(A::Pass), [](NueBattle& w) { EXPECT_TRUE(w.nue->PassButtonEnabled()); }},
      {"Offrails", NueBattle::Action(A::Offrails),
       [](NueBattle&) {
         EXPECT_TRUE(GameplayNue::OffRails);
         EXPECT_FALSE(GameplayNue::LimitInputs());
       }},
      {"AttackAll", NueBattle::Action(A::AttackAll, {10}),
       [](NueBattle&) {
         EXPECT_TRUE(GameplayNue::CanAttackAll);
         EXPECT_EQ(GameplayNue::PawnCanAttackLivingIDs, std::vector<int32_t>{10});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NueBattle w;
    w.HandCard(30, "g-a");
    w.HandCard(31, "g-c");
    w.HandCard(32, "g-b");
    w.Pawn(10, w.Local(), true);
    w.Pawn(11, w.Local(), true);
    w.Remote().AttackingPawns.insert(w.Pawn(21, w.Remote(), true));
    // A leftover target is planted so that the emptying can be seen.
    GameplayNue::SpellCanTargetLivingIDs = {99};
    w.nue->ProcessEnableAction(c.action);
    // Target actions and casts by guid may fill the list again after it is emptied, so their own
    // checks cover it where it matters.
    if (c.action.Action != A::Target && !(c.action.Action == A::Cast && !c.action.SourceGuids.empty())) {
      EXPECT_TRUE(GameplayNue::SpellCanTargetLivingIDs.empty())
          << "every action empties the spell targets first";
    }
    c.check(w);
  }
  NueBattle w;
  GameplayNue::SpellCanTargetLivingIDs = {99};
  // The list is emptied before the kind is examined, so even an action that throws loses the
  // earlier targets.
  EXPECT_THROW(w.nue->ProcessEnableAction(NueBattle::Action(static_cast<A>(42))), std::out_of_range);
  EXPECT_TRUE(GameplayNue::SpellCanTargetLivingIDs.empty());
}

TEST(TutorialBattleTest, OnlyTheAllowedCardCastsAndTheModelLiftsOutsideTheTutorial) {
  NueBattle w;
  auto allowed = w.HandCard(30, "g-a");
  auto other = w.HandCard(31, "g-b");
  w.nue->ProcessEnableAction(NueBattle::Action(A::Cast, {30}));
  EXPECT_TRUE(allowed->NueCanCastCard());
  EXPECT_FALSE(other->NueCanCastCard());
  // Allowing a cast does not open the hero power, which needs its own action.
  EXPECT_FALSE(GameplayNue::InputLimits().MayUseHeroPower());
  w.nue->OnTurnStarted();
  EXPECT_FALSE(allowed->NueCanCastCard()) << "a new turn clears the enables";
  // Offrails is sent before the turn starts because OnTurnStarted consults that flag to decide
  // whether to clear the enables.
  w.nue->ProcessEnableAction(NueBattle::Action(A::Offrails));
  w.nue->ProcessEnableAction(NueBattle::Action(A::Power));
  w.nue->OnTurnStarted();
  EXPECT_TRUE(GameplayNue::WRPowerEnabled) << "off rails a new turn keeps the enables";
  w.nue->ResetEverything();
  EXPECT_FALSE(GameplayNue::InNueMode);
  EXPECT_FALSE(GameplayNue::OffRails);
  // This card was never on the allowed list; it can be cast because tutorial mode is off, not
  // because the list changed.
  EXPECT_TRUE(other->NueCanCastCard());
  EXPECT_TRUE(GameplayNue::CanQuitMatch());
}

TEST(TutorialBattleTest, ThePassButtonOpensOnceExactlyTheRequiredAttackersAreSet) {
  NueBattle w;
  // Set before the attackers are complete, since the tap pointer's note carries this value as its
  // delay.
  w.nue->PassButtonDelay = 0.5f;
  w.nue->ProcessEnableAction(NueBattle::Action(A::Attack, {10, 11}));
  const auto tapPointers = [&] {
    int n = 0;
    for (const auto& p : w.nue->Pointers()) n += p && p->Note.Component == L::PassButton ? 1 : 0;
    return n;
  };
  w.nue->AddAttacker(10, true);
  // Two attackers are required and two are set, but {10, 12} is not {10, 11}. Comparing sizes
  // alone would open the button here.
  w.nue->AddAttacker(12, true);
  EXPECT_FALSE(w.nue->PassButtonEnabled()) << "same count, one required missing";
  w.nue->AddAttacker(12, false);
  w.nue->AddAttacker(11, true);
  EXPECT_TRUE(w.nue->PassButtonEnabled());
  ASSERT_EQ(tapPointers(), 1);
  EXPECT_EQ(w.nue->Pointers().back()->Note.Delay, 0.5f);
  EXPECT_FALSE(w.nue->Pointers().back()->Visible()) << "the tap pointer waits for its delay";
  w.Frames(12);
  EXPECT_TRUE(w.nue->Pointers().back()->Visible());
  // Taking back one required attacker must undo both effects, the open button and its pointer.
  w.nue->AddAttacker(11, false);
  EXPECT_FALSE(w.nue->PassButtonEnabled());
  EXPECT_EQ(tapPointers(), 0);

  // Building a second battle resets the shared model, so the required list {10, 11} is gone. With
  // no attackers required, setting one is recorded but does not open the button.
  NueBattle free;
  free.nue->AddAttacker(10, true);
  EXPECT_EQ(free.nue->PawnsSetToAttack(), std::vector<int32_t>{10});
  EXPECT_FALSE(free.nue->PassButtonEnabled());
}

TEST(TutorialBattleTest, ATapThroughAHintSendsOneProceed) {
  NueBattle w;
  w.nue->TapToContinue();
  EXPECT_TRUE(w.SentIds().empty()) << "nothing is armed";
  w.RunToEnd("Note", {{"Style", 0},
                      {"Text", "nue.battle.hello"},
                      {"Duration", 1.0},
                      {"Component", 45},
                      {"Position", 0},
                      {"ShowChevron", true}});
  EXPECT_TRUE(w.nue->Narrator().Visible);
  EXPECT_EQ(w.nue->Narrator().At, Note::ScreenPosition::BottomCenter) << "the component names the position";
  EXPECT_TRUE(w.nue->Narrator().Chevrons);
  EXPECT_TRUE(w.nue->RaycastBlockerShown());
  w.nue->TapToContinue();
  // The first tap disarms the controller, so the second finds nothing to answer and the server is
  // not told to proceed twice.
  w.nue->TapToContinue();
  EXPECT_EQ(w.SentIds(), std::vector<std::string>{"RequestProceed"});
  EXPECT_FALSE(w.nue->Narrator().Visible);
  // The blocker and the armed tap are one flag in the controller, so this also shows that the tap
  // is disarmed.
  EXPECT_FALSE(w.nue->RaycastBlockerShown());
}

TEST(TutorialBattleTest, SpeechPointersAndPanelsShowAndClearAsTheLessonSays) {
  NueBattle w;
  w.nue->ProcessNote(NueBattle::Hint(S::Speech));
  EXPECT_TRUE(w.nue->OpponentBubble().Visible) << "no source: the opponent speaks";
  w.nue->ProcessNote(NueBattle::Hint(S::Speech, w.Local().LivingID(), 2.0f));
  EXPECT_TRUE(w.nue->PlayerBubble().Visible);
  // Enough frames to outlast the two seconds of the player's bubble.
  w.Frames(50);
  EXPECT_FALSE(w.nue->PlayerBubble().Visible) << "hidden after its duration";
  EXPECT_TRUE(w.nue->OpponentBubble().Visible) << "duration 0 stays";

  w.nue->ProcessNote(NueBattle::Hint(S::PersistentText));
  w.nue->ProcessNote(NueBattle::Hint(S::PointerDown, 10));
  ASSERT_EQ(w.nue->Pointers().size(), 1u);
  // Only the pointer goes; its note has to stay stored under the living id, or the respawn would
  // have nothing to rebuild it from.
  w.nue->RemoveReusablePointer(10);
  EXPECT_TRUE(w.nue->Pointers().empty());
  w.nue->RespawnReusablePointer(10);
  EXPECT_EQ(w.nue->Pointers().size(), 1u) << "the hint steps aside while the card is handled";
  w.RunToEnd("ClearNotes");
  EXPECT_TRUE(w.nue->Pointers().empty());
  EXPECT_FALSE(w.nue->OpponentBubble().Visible);
  EXPECT_FALSE(w.nue->PersistentText().Visible);

  // The rejected styles include two named ones as well as a number cast to the enum.
  for (S bad : {S::None, S::Pyrelle, static_cast<S>(77)}) {
    SCOPED_TRACE(static_cast<int>(bad));
    EXPECT_THROW(w.nue->ProcessNote(NueBattle::Hint(bad)), std::out_of_range);
  }
}

TEST(TutorialBattleTest, AnAskedInspectionIsReportedAndItsDismissalToo) {
  NueBattle w;
  w.Pawn(10, w.Local(), true);
  Note inspect = NueBattle::Hint(S::Inspect, 10);
  // A real component is what puts a pointer inside the inspection and keeps the note under the
  // card's id; the L::None note further down shows the contrast.
  inspect.Component = L::PawnHealth;
  w.nue->ProcessNote(inspect);
  EXPECT_EQ(w.nue->InspectNotes().size(), 1u);
  EXPECT_EQ(w.nue->PointersInsideInspections().size(), 1u);
  // An ordinary hint on another card, there to be hidden while the inspection is open.
  w.nue->ProcessNote(NueBattle::Hint(S::Tap, 11));

  w.nue->OnCardInspected(10);
  EXPECT_TRUE(w.nue->IsInspecting());
  ASSERT_EQ(w.Sent().size(), 1u);
  EXPECT_EQ(w.Sent()[0].at("ID"), "SendInspect");
  EXPECT_EQ(w.Sent()[0].at("LivingId"), 10);
  EXPECT_FALSE(w.nue->Pointers()[0]->Visible()) << "hints hide while the inspection is open";

  w.nue->ClearAllNotes();
  EXPECT_TRUE(w.nue->InspectNotes().empty());
  EXPECT_EQ(w.nue->Pointers().size(), 1u) << "an open inspection clears only its notes first";
  // The inspect notes are already gone, yet the dismissal is still sent. The controller must
  // therefore remember that it reported this inspection rather than look the note up again.
  w.nue->CloseInspect();
  EXPECT_FALSE(w.nue->IsInspecting());
  EXPECT_EQ(w.SentIds(), (std::vector<std::string>{"SendInspect", "SendInspectDismiss"}));

  // Card 11 has only a tap hint and no inspect note, so opening and closing it leaves the count at
  // two.
  w.nue->OnCardInspected(11);
  w.nue->CloseInspect();
  EXPECT_EQ(w.Sent().size(), 2u) << "an inspection the lesson did not ask for is not reported";

  Note none = NueBattle::Hint(S::Inspect, 10);
  none.Component = L::None;
  w.nue->ProcessNote(none);
  EXPECT_TRUE(w.nue->InspectNotes().empty());
  // No inspection is open now, so this call clears the pointers too, unlike the one above.
  w.nue->ClearAllNotes();
  EXPECT_TRUE(w.nue->Pointers().empty()) << "an inspect note on no component clears with the others";
}

TEST(TutorialBattleTest, QuittingWaitsForTheFirstTwoBattlesWithoutAMenuTutorial) {
  NueBattle w;
  EXPECT_FALSE(GameplayNue::CanQuitMatch()) << "no menu tutorial: no tags held";
  // Leaving tutorial mode is enough by itself; the tags are still not held.
  w.nue->ResetEverything();
  EXPECT_TRUE(GameplayNue::CanQuitMatch());
}

// The battle's input controller reads the lesson's limits from the tutorial
// controller: what the lesson allows goes through, a refused block or power
// changes nothing and sends nothing, and lifting or resetting the lesson
// frees the input without handing the controller anything new.
TEST(TutorialBattleTest, TheInputControllerFollowsTheLessonsLimitsAsTheyChange) {
  // Declared before the input controller and so destroyed after it, which keeps the limits alive
  // for as long as they are pointed to.
  NueBattle w;
  Corvane::Test::RecordingInputHost host;
  Battle::BattleUIController controller{host};
  // Handed over once. Later changes must be written into this same object, or the input controller
  // would go on reading old limits.
  controller.SetTutorial(&w.nue->CurrentInputLimits());
  InputSide local{1, {}, {}, {}, -1, -1}, remote{2, {}, {}, {}, -1, -1};
  auto defender = std::make_shared<InputPawn>();
  defender->LivingID = 10;
  // Attackers 20 and 21 are the candidates; the lesson can only narrow this set, as the Defend
  // action does by leaving 21.
  defender->AttackingPawns = {20, 21};
  local.PawnGround.push_back(defender);
  // A new drag is built on each call, so the targets are worked out from the limits as they stand
  // at that moment.
  auto blockTargets = [&] {
    PawnDefendDrag block(controller, local, remote, defender);
    block.UpdatePossibleTargets();
    return block.PossibleTargets();
  };

  EXPECT_TRUE(blockTargets().empty()) << "no block before the lesson allows one";
  EXPECT_FALSE(controller.Tutorial().MayUseHeroPower());
  w.nue->ProcessEnableAction(NueBattle::Action(A::Defend, {21}, 10));
  EXPECT_EQ(blockTargets(), std::vector<int32_t>{21}) << "only the lesson's attacker";
  w.nue->ProcessEnableAction(NueBattle::Action(A::Power));
  EXPECT_TRUE(controller.Tutorial().MayUseHeroPower());
  w.nue->OnTurnStarted();
  EXPECT_TRUE(blockTargets().empty()) << "a new turn clears the lesson's enables";
  EXPECT_FALSE(controller.Tutorial().MayUseHeroPower());
  EXPECT_TRUE(host.Sent.empty()) << "refused input sends nothing";

  w.nue->ProcessEnableAction(NueBattle::Action(A::Offrails));
  EXPECT_EQ(blockTargets(), (std::vector<int32_t>{20, 21})) << "off rails every block is open";
  w.nue->ResetEverything();
  EXPECT_FALSE(controller.Tutorial().Restricted());
  // Comparing addresses shows that the reset rewrote the limits in place and did not swap the
  // object.
  EXPECT_EQ(&controller.Tutorial(), &w.nue->CurrentInputLimits()) << "the same limits, kept current";
}

}  // namespace
}  // namespace Corvane::Test
