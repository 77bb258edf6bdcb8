// The battle hub in a tutorial battle: the controller it makes and what it
// tells the controller.
#include <gtest/gtest.h>

#include "battle/link/HubTestSupport.h"
#include "battle/protocol/messages/EnableAction.h"
#include "battle/state/ClientCard.h"
#include "battle/state/ClientPawn.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "tutorial/RecordingGameplayNue.h"

namespace Corvane {
namespace {

using Phase = SharedConstants::MainStatePhase;
using Test::HubWorld;

// A hub world whose tutorial mode starts and ends switched off: the mode is
// process-wide.
struct TutorialWorld : HubWorld {
  // Installing the template makes no controller yet; that waits for EnableNUE. A test that never
  // calls it therefore still sees a null GameplayNue().
  TutorialWorld() {
    Reset();
    hub->SetGameplayNuePrefab(engine::Template::NewRoot("GameplayNue")->AddComponent<RecordingGameplayNue>());
  }
  // Runs even when a test leaves early on a failed assertion, so the mode cannot leak into the
  // next test or the next pass of a loop over cases.
  ~TutorialWorld() { Reset(); }
  static void Reset() {
    GameplayNue::InNueMode = false;
    GameplayNue::StartingTurn = 0;
    GameplayNue::GameMode = SharedConstants::MatchType::Default;
  }
  // Needs a controller that EnableNUE has already made from a RecordingGameplayNue template.
  // Before that the pointer is null, and with another controller type, such as WatchingNue, the
  // reference cast throws std::bad_cast.
  const std::vector<std::string>& NueCalls() const {
    return dynamic_cast<RecordingGameplayNue&>(*hub->GameplayNue()).Calls();
  }
};

// A controller that notes, with each call, how many requests had gone out
// and the local player's mana by then (once it watches a world).
class WatchingNue final : public GameplayNue {
 public:
  // Both arguments are borrowed, not copied, so they must outlive the last play that is noted.
  void Watch(TutorialWorld& world, std::vector<std::string>& trace) {
    _w = &world;
    _trace = &trace;
  }
  // Sets the flag and ignores the match type. It writes no note, so a trace begins with the first
  // play.
  void EnableNUE(SharedConstants::MatchType) override { InNueMode = true; }
  void ResetEverything() override {}
  void ClearAllNotes() override {}
  void OnTurnStarted() override {}
  void OnCardPlayed(int32_t livingId) override { Note("OnCardPlayed " + std::to_string(livingId)); }
  void OnAuraPlayed(int32_t livingId) override { Note("OnAuraPlayed " + std::to_string(livingId)); }
  void ProcessEnableAction(const EnableAction&) override {}

 private:
  // Reads the counts at the moment of the call, which is what fixes the order: a play told before
  // its request shows the old count and the unspent mana, one told after it shows the count
  // already raised.
  void Note(std::string line) {
    if (_w && _trace)
      _trace->push_back(line + " sent=" + std::to_string(_w->Sent().size()) +
                        " mana=" + std::to_string(_w->Local().Mana().Standard()));
  }
  TutorialWorld* _w = nullptr;
  std::vector<std::string>* _trace = nullptr;
};

}  // namespace
}  // namespace Corvane

// Stands at global scope with the qualified name, hence the namespaces closed above and reopened
// below. The class in the unnamed namespace can still be named this way within this source file.
ENGINE_COMPONENT_OPS(Corvane::WatchingNue);

namespace Corvane {
namespace {

TEST(TutorialBattle, TheControllerIsMadeOnceFromItsTemplateAndSwitchesTheModeOn) {
  TutorialWorld w;
  EXPECT_EQ(w.hub->GameplayNue(), nullptr) << "no controller outside a tutorial battle";
  engine::Ref<engine::GameObject> prefab = engine::Template::NewRoot("TutorialController");
  engine::Ref<RecordingGameplayNue> original = prefab->AddComponent<RecordingGameplayNue>();
  // A value set on the template before the copy is made, so finding it on the controller shows
  // that the settings were carried over.
  original->PassButtonDelay = 2.5f;
  w.hub->SetGameplayNuePrefab(original);
  GameplayNue& first = w.hub->EnableNUE<GameplayNue>(SharedConstants::MatchType::TUTORIAL1);
  GameplayNue& second = w.hub->EnableNUE<GameplayNue>(SharedConstants::MatchType::TUTORIAL2);
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(w.hub->GameplayNue(), &first);
  EXPECT_NE(&first, original.get()) << "a copy, not the template";
  EXPECT_TRUE(original->Calls().empty());
  EXPECT_EQ(first.transform().parent(), &w.hub->transform()) << "a child of the hub";
  EXPECT_TRUE(first.gameObject().activeInHierarchy());
  EXPECT_FLOAT_EQ(first.PassButtonDelay, 2.5f) << "the template's settings";
  EXPECT_EQ(first.Refs.ClientState, w.hub);
  EXPECT_TRUE(GameplayNue::InNueMode);
  EXPECT_EQ(GameplayNue::GameMode, SharedConstants::MatchType::TUTORIAL2);
  // The second call makes no new object but still reaches the existing controller, which is how
  // the mode moves from TUTORIAL1 to TUTORIAL2.
  EXPECT_EQ(w.NueCalls(), (std::vector<std::string>{"EnableNUE TUTORIAL1", "EnableNUE TUTORIAL2"}));
}

// The turn banner is held back when both conditions hold: a tutorial battle and a turn count equal
// to the stored starting turn. With 3 stored, turn 3 is silent in the tutorial, turn 4 shows the
// banner, and turn 3 outside the tutorial shows it too.
TEST(TutorialBattle, AScenarioOpensOnItsStartingTurnWithoutBanners) {
  struct Case {
    std::string name;
    bool tutorial;
    int32_t turn;  // the count of the first StartNextTurn (the scenario starts at 3)
    bool turnBanner;
  };
  const std::vector<Case> cases{
      {"the starting turn of a tutorial battle", true, 3, false},
      {"a later turn of a tutorial battle", true, 4, true},
      {"a scenario outside a tutorial battle", false, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TutorialWorld w;
    w.TwoPlayers();
    if (c.tutorial) w.hub->EnableNUE<GameplayNue>(SharedConstants::MatchType::TUTORIAL1);
    w.RunToEnd("StartBattleMessage", {{"HasInitialScenario", true}, {"StartingTurn", 3}});
    // The starting turn is stored in all three cases, with or without a controller.
    EXPECT_EQ(GameplayNue::StartingTurn, 3);
    w.RunToEnd("StartNextTurn", {{"PlayerLivingID", 1}, {"CurrentTurnCount", c.turn}});
    EXPECT_TRUE(w.Calls("Banner StartGame").empty());
    EXPECT_EQ(w.Calls("Banner YourTurn").size(), c.turnBanner ? 1u : 0u);
    EXPECT_EQ(w.hub->MainPhase(), Phase::Warmup);
    // The third case has no controller, so NueCalls() would dereference null there.
    if (c.tutorial) {
      EXPECT_EQ(w.NueCalls(), (std::vector<std::string>{"EnableNUE TUTORIAL1", "OnTurnStarted"}));
    }
  }
}

// Player 2 is the remote side and player 1 the local one. Two turns start, yet a single
// OnTurnStarted is expected.
TEST(TutorialBattle, TheControllerHearsOfTheLocalTurnStartsOnly) {
  TutorialWorld w;
  w.TwoPlayers();
  w.hub->EnableNUE<GameplayNue>(SharedConstants::MatchType::TUTORIAL1);
  w.RunToEnd("StartNextTurn", {{"PlayerLivingID", 2}, {"CurrentTurnCount", 1}});
  w.hub->DoPhaseChange(Phase::Main, 1);
  w.RunToEnd("StartNextTurn", {{"PlayerLivingID", 1}, {"CurrentTurnCount", 2}});
  EXPECT_EQ(w.NueCalls(), (std::vector<std::string>{"EnableNUE TUTORIAL1", "OnTurnStarted"}));
}

// Each card costs 2, so the mana runs 9, 7, 5, 3 over the creature, the spell and the artifact,
// each told before it is paid and sent. The trick then sends the fourth request without a note,
// and the first aura is told after the fifth, hence sent=5. The auras leave the mana at 3.
TEST(TutorialBattle, PlaysAreToldBeforeTheirRequestAndThePowerAfterIt) {
  TutorialWorld w;
  w.TwoPlayers();
  std::vector<std::string> trace;
  // Replaces the recording template, and must come before EnableNUE, which copies whichever
  // template is set at that time.
  w.hub->SetGameplayNuePrefab(engine::Template::NewRoot("GameplayNue")->AddComponent<WatchingNue>());
  // Watch is called on the controller that was made, not on the template. The cast is needed
  // because EnableNUE returns the base type.
  dynamic_cast<WatchingNue&>(w.hub->EnableNUE<GameplayNue>(SharedConstants::MatchType::TUTORIAL1))
      .Watch(w, trace);
  w.Local().Mana().SetMax(9);
  w.Local().Mana().SetStandard(9);
  const auto card = [&](int32_t id) {
    auto c = w.hub->NetState().CreateNetObject<ClientCard>(id);
    c->SetPlayer(w.hub->LocalPlayer());
    c->MoveCardToZone(SharedConstants::CardLocation::Hand);
    c->SetCanonManaCost(2);
    return c;
  };
  w.hub->RequestPlayCreature(*card(50), 0, -1);
  w.hub->RequestPlaySpell(*card(51), nullptr);
  w.hub->RequestPlayArtifact(*card(52), -1);
  w.hub->EnableDisableTrick(*card(53));
  // Three overloads of the same request; each sends one message and tells the controller once,
  // with the local player's id 1.
  w.hub->RequestPlayWayriderAura(w.Local());
  w.hub->RequestPlayWayriderAura(w.Local(), nullptr);
  w.hub->RequestPlayWayriderAura(w.Local(), 1, std::nullopt);
  EXPECT_EQ(trace,
            (std::vector<std::string>{"OnCardPlayed 50 sent=0 mana=9", "OnCardPlayed 51 sent=1 mana=7",
                                      "OnCardPlayed 52 sent=2 mana=5", "OnAuraPlayed 1 sent=5 mana=3",
                                      "OnAuraPlayed 1 sent=6 mana=3", "OnAuraPlayed 1 sent=7 mana=3"}));
}

// Action 1 arrives as Cast and 0 as All, and a message without Sources gives an empty list.
// ProceedRequested is expected to leave the controller untouched.
TEST(TutorialBattle, TheServersGatingAndSkipReachTheController) {
  struct Case {
    std::string id;
    boost::json::object fields;
    std::vector<std::string> calls;
  };
  const std::vector<Case> cases{
      {"EnableAction",
       {{"Action", 1}, {"Sources", boost::json::array{5, 6}}},
       {"ProcessEnableAction Cast [5,6]"}},
      {"EnableAction", {{"Action", 0}}, {"ProcessEnableAction All []"}},
      {"SkipRequested", {}, {"ClearAllNotes"}},
      {"ProceedRequested", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id + " " + boost::json::serialize(c.fields));
    TutorialWorld w;
    w.TwoPlayers();
    w.hub->EnableNUE<GameplayNue>(SharedConstants::MatchType::TUTORIAL1);
    // Drops what the setup put on show, so the later check for an empty list covers the message
    // alone.
    w.show.ClearCalls();
    w.RunToEnd(c.id, c.fields);
    std::vector<std::string> expected{"EnableNUE TUTORIAL1"};
    expected.insert(expected.end(), c.calls.begin(), c.calls.end());
    EXPECT_EQ(w.NueCalls(), expected);
    EXPECT_TRUE(w.show.Calls().empty());
    // Separates a message that is quietly handled from one that failed: without this, the empty
    // call list of ProceedRequested could also come from an exception that was logged.
    EXPECT_EQ(w.LinesAt(Tolvar::Log::Level::Exception), 0);
  }
}

// The notes are cleared on the change of phase, not on the request for it: StartDefense from Main
// clears them, while the same call when already in Defense does nothing to the controller.
TEST(TutorialBattle, PhaseEndsClearTheNotesAndTheGameOverResetsTheController) {
  struct Case {
    std::string name;
    Phase from;
    // A step either acts at once and returns an empty routine, or returns a coroutine that the
    // test still has to run.
    std::function<engine::Routine(ClientStateBehaviour&)> step;
    std::vector<std::string> calls;
  };
  const std::vector<Case> cases{
      {"an attack launched",
       Phase::Main,
       [](ClientStateBehaviour& hub) {
         hub.LaunchAttack(*hub.LocalPlayer());
         return engine::Routine{};
       },
       {"ClearAllNotes"}},
      {"the defence",
       Phase::Main,
       [](ClientStateBehaviour& hub) { return hub.StartDefense(hub.LocalPlayer(), hub.RemotePlayer(), 4); },
       {"ClearAllNotes"}},
      {"the defence already entered",
       Phase::Defense,
       [](ClientStateBehaviour& hub) { return hub.StartDefense(hub.LocalPlayer(), hub.RemotePlayer(), 4); },
       {}},
      {"the second main phase",
       Phase::Defense,
       [](ClientStateBehaviour& hub) { return hub.StartSecondMain(1, 4); },
       {"ClearAllNotes"}},
      {"the second main phase already entered",
       Phase::SecondMain,
       [](ClientStateBehaviour& hub) { return hub.StartSecondMain(1, 4); },
       {}},
      {"the game over",
       Phase::Main,
       [](ClientStateBehaviour& hub) {
         hub.SetMainPhase(Phase::GameOver);
         return engine::Routine{};
       },
       {"ResetEverything"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TutorialWorld w;
    w.TwoPlayers();
    w.hub->EnableNUE<GameplayNue>(SharedConstants::MatchType::TUTORIAL1);
    w.Local().IsActivePlayer = w.Local().IsCurrentPlayer = true;
    // Entering the initial phase must itself add no call, since the expected list goes straight
    // from EnableNUE to the step's own calls.
    w.hub->DoPhaseChange(c.from, 1);
    engine::Routine step = c.step(*w.hub);
    engine::RoutineHandle h;
    // An empty routine tests false and is not started; the handle then stays at its default, which
    // also reports that it is not running.
    if (step) h = w.dialog->StartCoroutine(std::move(step));
    w.Frames(60);
    // A coroutine has to finish within the 60 frames, otherwise the calls compared below could be
    // incomplete.
    EXPECT_FALSE(h.running());
    std::vector<std::string> expected{"EnableNUE TUTORIAL1"};
    expected.insert(expected.end(), c.calls.begin(), c.calls.end());
    EXPECT_EQ(w.NueCalls(), expected);
  }
  // Outside a tutorial battle the game over has no controller to reset.
  TutorialWorld w;
  w.TwoPlayers();
  // The worlds of the loop are gone by now and switched the mode off as they went. With no
  // controller made here, the phase must still reach GameOver.
  w.hub->SetMainPhase(Phase::GameOver);
  EXPECT_EQ(w.hub->GameplayNue(), nullptr);
  EXPECT_EQ(w.hub->MainPhase(), Phase::GameOver);
}

}  // namespace
}  // namespace Corvane
