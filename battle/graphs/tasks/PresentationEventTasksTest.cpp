// The hero character events, voice pairings and board tasks of card graphs,
// on a battle of two players (1 local with hero-a, 2 remote with hero-b)
// and a pawn each (50 local, 60 remote), with the application's sound
// player and a stand-in for the heroes' characters.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "app/GameAppTestSupport.h"
#include "audio/AudioPlayer.h"
#include "battle/graphs/CardBehaviourTree.h"
#include "battle/graphs/ClientProxy.h"
#include "battle/graphs/tasks/PresentationTaskSupport.h"
#include "battle/link/HubTestSupport.h"
#include "battle/protocol/BBVariables.h"
#include "battle/scene/BattleSceneUIEnabler.h"
#include "battle/state/ClientPawn.h"
#include "battle/state/ClientPlayer.h"
#include "common/AppPreferences.h"
#include "common/DynamicRefService.h"
#include "common/VOPairings.h"
#include "engine/DataAsset.h"
#include "engine/GameObject.h"
#include "platform/graph/Blackboard.h"
#include "platform/graph/Graph.h"
#include "platform/graph/GraphReader.h"
#include "platform/graph/Node.h"

namespace Corvane {
namespace {

namespace bj = boost::json;
namespace pg = platform::graph;

// The heroes' characters: each raised event is noted with its side; its end
// is reported when the test says.
class HeroEvents final : public ICharacterEvents {
 public:
  // Only the newest callback is held: a second event would replace the first one's, while the
  // raised list keeps both.
  void TriggerCharacterEvent(const std::string& eventId, bool friendly,
                             std::function<void()> finished) override {
    raised.push_back(eventId + (friendly ? " friendly" : " opponent"));
    // The parameter hides the member of the same name, so the member has to be reached through
    // this.
    this->finished = std::move(finished);
  }
  std::vector<std::string> raised;
  // Empty until an event has been raised. Calling it plays the part of a character that has
  // finished its animation.
  std::function<void()> finished;
};

// One battle with a graph of a single action node, built anew for each case so that recorded
// calls, log lines and blackboard values do not carry over. The task under test is given as JSON,
// and the agent is the pawn whose proxy carries the graph.
struct EventWorld {
  Corvane::Test::HubWorld w;
  engine::Ref<AudioPlayer> sounds;
  std::shared_ptr<HeroEvents> heroes = std::make_shared<HeroEvents>();
  engine::Ref<CorvaneApp> app;
  CardBehaviourTree* owner = nullptr;

  // The order matters: the players must exist before their pawns, the pawn before its proxy can be
  // looked up, and the sound player and character provider are in place before the graph is
  // initialized.
  explicit EventWorld(bj::object task, int32_t agent = 50) {
    // This flag lives outside the world, so the constructor and the destructor both put it back to
    // true; otherwise a value left by one test would reach the next.
    BattleSceneUIEnabler::Visible() = true;
    w.TwoPlayers();
    w.Local().SetDefinition("hero-a");
    w.Remote().SetDefinition("hero-b");
    w.RunToEnd("SpawnPawn", {{"LivingID", 50}, {"PlayerLivingID", 1}, {"Health", 4}, {"MaxHealth", 4}});
    w.RunToEnd("SpawnPawn", {{"LivingID", 60}, {"PlayerLivingID", 2}, {"Health", 4}, {"MaxHealth", 4}});
    sounds = engine::GameObject::Create("Audio")->AddComponent<AudioPlayer>();
    auto prefs = engine::DataAsset::CreateInstance<Tolvar::AppPreferences>();
    prefs->SetName("AppPreferences");
    app = Corvane::Test::AddGameApp({prefs}, [&](CorvaneApp& a) { a.AudioPlayer = sounds; });
    // The provider captures its own shared pointer and not the world, so whatever it hands out
    // stays valid independently of this member.
    std::shared_ptr<HeroEvents> provided = heroes;
    app->DynamicRefs->ProvideShared<ICharacterEvents>([provided] { return provided; });
    // The agent picks the side: 50 hangs the graph on the local player's pawn, 60 on the remote
    // player's.
    engine::Ref<ClientProxy> proxy = w.hub->NetState().FindNetObject<ClientPawn>(agent)->ProxyObject;
    owner = dynamic_cast<CardBehaviourTree*>(proxy->gameObject().AddComponent("TestCardTrigger").get());
    // The task is the only node, which is why Task() can reach it at index 0.
    owner->SetGraph(pg::ReadGraphValue(
        bj::object{{"graphId", "g-events"},
                   {"nodes", bj::array{bj::object{{"type", "ActionNode"}, {"task", std::move(task)}}}}}));
    proxy->Graphs.emplace_back(owner);
    owner->Initialize();
  }
  ~EventWorld() { BattleSceneUIEnabler::Visible() = true; }

  // Both accessors dereference without a check, so they hold only for a graph whose first node is
  // an action node with a task and a blackboard.
  pg::ActionTask& Task() { return *dynamic_cast<pg::ActionTask*>(owner->graph()->node(0)->task()); }
  pg::Blackboard& Board() { return *Task().blackboard(); }
  // Ticks the task until it ends or `frames` frames have passed; the frames run.
  int Run(pg::Status& s, int frames, float dt = 0.1f) {
    // The first update comes before any frame, so the result counts the frames between updates: 0
    // means the task ended at once, and a task still running after 20 frames has been updated 21
    // times. A later call goes on with the same task.
    s = Task().ExecuteAction();
    int i = 0;
    for (; i < frames && s == pg::Status::Running; ++i) {
      w.Frame(dt);
      s = Task().ExecuteAction();
    }
    return i;
  }
};

// TriggerOnOpponent flips the side seen from the graph's owner, and OnlyLocal is judged by the
// side that results. Local owner 50 with both options therefore raises nothing, because the hero
// meant is the remote one.
TEST(CharacterEventTaskTest, AnEventIsRaisedForTheSideItsOptionsName) {
  struct Case {
    const char* what;
    int32_t agent;
    bj::object options;
    std::vector<std::string> raised;
  };
  const std::vector<Case> cases{
      {"the local owner's hero", 50, {}, {"Gloat friendly"}},
      {"the remote owner's hero", 60, {}, {"Gloat opponent"}},
      {"the opponent of the local owner", 50, {{"TriggerOnOpponent", true}}, {"Gloat opponent"}},
      {"the opponent of the remote owner", 60, {{"TriggerOnOpponent", true}}, {"Gloat friendly"}},
      {"only local, for the opponent", 50, {{"TriggerOnOpponent", true}, {"OnlyLocal", true}}, {}},
      {"only local, remote owner", 60, {{"OnlyLocal", true}}, {}},
      {"no event named", 50, {{"EventID", ""}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bj::object task{{"class", "TriggerCharacterEvent"}, {"EventID", "Gloat"}};
    // The options are laid over the defaults, so a case can replace a value as well as add one:
    // the last case turns the event name "Gloat" into an empty one.
    for (const auto& m : c.options) task[m.key()] = m.value();
    EventWorld ew(std::move(task), c.agent);
    pg::Status s{};
    EXPECT_LE(ew.Run(s, 3), 1) << "without waiting for its end it ends on its first update";
    EXPECT_EQ(s, pg::Status::Success);
    EXPECT_EQ(ew.heroes->raised, c.raised);
  }
}

// Covers the three ways a wait can finish: the character reports, the time bound runs out, or the
// graph is destroyed first and the report arrives afterwards.
TEST(CharacterEventTaskTest, AWaitForTheEventsEndHoldsUntilTheCharacterReportsItOrTheBound) {
  const bj::object task{{"class", "TriggerCharacterEvent"}, {"EventID", "Gloat"}, {"WaitForEnd", true}};
  {
    SCOPED_TRACE("reported");
    EventWorld ew(task);
    pg::Status s{};
    // Twenty frames of 0.1 s are 2 s of waiting with no report, and the task must still be running
    // after them.
    EXPECT_EQ(ew.Run(s, 20), 20);
    EXPECT_EQ(s, pg::Status::Running) << "the character is still playing";
    // Calling an empty std::function throws, so the test stops here if the task passed no
    // callback.
    ASSERT_TRUE(ew.heroes->finished);
    ew.heroes->finished();
    EXPECT_LE(ew.Run(s, 3), 1);
    EXPECT_EQ(s, pg::Status::Success);
  }
  {
    SCOPED_TRACE("never reported");
    EventWorld ew(task);
    // The count is taken after the world is built, so warnings from the set-up do not mix with the
    // single one expected from the timeout.
    const int32_t warnings = ew.w.LinesAt(Tolvar::Log::Level::Warn);
    pg::Status s{};
    // The limit of 1000 frames, 100 s in all, only keeps a task that never ends from hanging the
    // test; the bound itself is checked below, to within five frames.
    const int frames = ew.Run(s, 1000);
    EXPECT_EQ(s, pg::Status::Success);
    EXPECT_NEAR(frames * 0.1f, Presentation::kMaxEffectWaitSeconds, 0.5f);
    EXPECT_EQ(ew.w.LinesAt(Tolvar::Log::Level::Warn), warnings + 1);
  }
  {
    SCOPED_TRACE("reported after the graph has gone");
    // Declared outside the inner block so that this copy of the callback outlives the world, its
    // graph and the task that made it.
    std::function<void()> late;
    {
      EventWorld ew(task);
      EXPECT_EQ(ew.Task().ExecuteAction(), pg::Status::Running);
      late = ew.heroes->finished;
    }
    ASSERT_TRUE(late);
    late();  // reaches nothing that has gone
  }
}

// A listed pair; with lines of its own when they are given.
SkarithPair Pair(std::string hero1, std::string hero2, std::string line1 = "", std::string line2 = "") {
  SkarithPair pair;
  pair.WayriderId1 = std::move(hero1);
  pair.WayriderId2 = std::move(hero2);
  // The first line alone decides whether the pair overrides the shared lines; a second line given
  // without a first is stored but leaves the flag off.
  pair.OverrideEvents = !line1.empty();
  pair.Override1 = std::move(line1);
  pair.Override2 = std::move(line2);
  return pair;
}

// The local player plays hero-a, so the place of hero-a in the listed pair decides who speaks
// first. IsPlayerOne counts only when both heroes are the same: the second case sets it and still
// expects false.
TEST(VoicePairingTaskTest, TheListedPairGivesItsLinesAndWhoSpeaksFirst) {
  struct Case {
    const char* what;
    SkarithPair pair;
    bool isPlayerOne;
    bool mirror;  // both players play hero-a
    bool uses;
    bool speaksFirst;
    std::string line1, line2;
  };
  const std::vector<Case> cases{
      {"own hero first", Pair("hero-a", "hero-b"), false, false, true, true, "vo1", "vo2"},
      {"own hero second", Pair("hero-b", "hero-a"), true, false, true, false, "vo1", "vo2"},
      {"its own lines", Pair("hero-b", "hero-a", "o1", "o2"), false, false, true, false, "o1", "o2"},
      {"a mirror match, player two", Pair("hero-a", "hero-a"), false, true, true, false, "m1", "m2"},
      {"a mirror match, player one", Pair("hero-a", "hero-a"), true, true, true, true, "m1", "m2"},
      {"no listed pair", Pair("hero-c", "hero-b"), false, false, false, true, "before1", "before2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EventWorld ew({{"class", "GetVOPairing"},
                   {"IsPlayerOne", c.isPlayerOne},
                   {"UsesPair", bj::object{{"$var", "Uses"}}},
                   {"SpeaksFirst", bj::object{{"$var", "First"}}},
                   {"CharacterEventId1", bj::object{{"$var", "Line1"}}},
                   {"CharacterEventId2", bj::object{{"$var", "Line2"}}}});
    // Changed after the world is built but before the task runs, so the task sees two players with
    // hero-a.
    if (c.mirror) ew.w.Remote().SetDefinition("hero-a");
    auto pairings = engine::DataAsset::CreateInstance<VOPairings>();
    pairings->VoLine1 = "vo1";
    pairings->VoLine2 = "vo2";
    pairings->MirrorMatchLine1 = "m1";
    pairings->MirrorMatchLine2 = "m2";
    // A pair that matches nobody comes first, so the task has to search the list and cannot pass
    // by taking its first entry.
    pairings->Pairs = {Pair("hero-x", "hero-y"), c.pair};
    ew.sounds->VoPairings = pairings;
    pg::Blackboard& bb = ew.Board();
    // The variables start with values that show whether they were written. With no listed pair
    // only Uses changes, to false; First stays true and the lines stay "before1" and "before2".
    bb.AddVariable("Uses", std::any(true));
    bb.AddVariable("First", std::any(true));
    bb.AddVariable("Line1", std::any(std::string("before1")));
    bb.AddVariable("Line2", std::any(std::string("before2")));
    EXPECT_EQ(ew.Task().ExecuteAction(), pg::Status::Success);
    EXPECT_EQ(*bb.GetValue<bool>("Uses"), c.uses);
    EXPECT_EQ(*bb.GetValue<bool>("First"), c.speaksFirst);
    EXPECT_EQ(*bb.GetValue<std::string>("Line1"), c.line1);
    EXPECT_EQ(*bb.GetValue<std::string>("Line2"), c.line2);
  }
}

TEST(BoardTaskTest, SlotsMeshesAndManaFollowTheirTasks) {
  {
    SCOPED_TRACE("a new pawn slot");
    for (const bool opponent : {false, true}) {
      EventWorld ew({{"class", "CreateNewPawnSlot"}, {"CreateForOpponent", opponent}});
      // Building the world already makes presentation calls, so the record is emptied to leave
      // only those of the task.
      ew.w.show.ClearCalls();
      EXPECT_EQ(ew.Task().ExecuteAction(), pg::Status::Success);
      EXPECT_EQ(ew.w.Calls("OpenPawnSlot"),
                std::vector<std::string>{opponent ? "OpenPawnSlot 2" : "OpenPawnSlot 1"});
    }
    EventWorld full({{"class", "CreateNewPawnSlot"}});
    // Pawn 50 already stands on the local ground, so the loop starts at 1 and adds PawnLimit - 1
    // more, with ids from 71 up, to fill it exactly.
    for (int32_t i = 1; i < SharedConstants::PawnLimit; ++i)
      full.w.RunToEnd("SpawnPawn",
                      {{"LivingID", 70 + i}, {"PlayerLivingID", 1}, {"Health", 1}, {"MaxHealth", 1}});
    full.w.show.ClearCalls();
    EXPECT_EQ(full.Task().ExecuteAction(), pg::Status::Success);
    EXPECT_TRUE(full.w.Calls("OpenPawnSlot").empty()) << "a full ground gets no slot";
  }
  {
    SCOPED_TRACE("special meshes");
    // The targets mix a pawn, a player and an id that belongs to nothing. Only pawn 60 may be
    // reported, and the other two must be passed over without a logged lookup error.
    EventWorld ew({{"class", "UpdateCustomMeshUIElement"},
                   {"Target", bj::array{60, 1, 999}},
                   {"CustomMeshTypeToUpdate", 1},
                   {"IsActive", true}});
    ew.w.show.ClearCalls();
    EXPECT_EQ(ew.Task().ExecuteAction(), pg::Status::Success);
    EXPECT_EQ(ew.w.Calls("PawnMesh"), std::vector<std::string>{"PawnMesh 60 on EzmarSwordIcon"});
    for (const auto& l : ew.w.lines)
      EXPECT_EQ(l.message.find("Bad NetObject Find"), std::string::npos)
          << "a player's or an unknown id is no fault";
  }
  {
    SCOPED_TRACE("a shockwave");
    EventWorld ew({{"class", "ShockwaveVFXOnPawns"}}, 60);
    ew.w.Pawn(51, ew.w.Local(), false);
    std::shared_ptr<ClientPawn> viewless = ew.w.Pawn(52, ew.w.Local(), false);
    // Pawn 52 stays in the player's row but loses its view, which separates being counted from
    // being measured.
    viewless->PawnBehavior = {};
    // The pawns differ only in x and the source stands at x = 0, so x is also the distance: 3 for
    // pawn 50 and 6 for pawn 51.
    for (const auto& [id, x] : std::vector<std::pair<int32_t, float>>{{50, 3}, {51, 6}, {60, 0}})
      ew.w.hub->NetState().FindNetObject<ClientPawn>(id)->PawnBehavior->transform().SetPosition({x, 0, 4});
    ew.w.show.ClearCalls();
    EXPECT_EQ(ew.Task().ExecuteAction(), pg::Status::Success);
    // The offset runs from the struck pawn to the source, so x = 3 gives -3. The range 3..6 is the
    // nearest and farthest distance, and the count of 3 includes pawn 52.
    EXPECT_EQ(ew.w.Calls("Shockwave"),
              (std::vector<std::string>{"Shockwave 50 at 3 from (-3, 0, 0) within 3..6 of 3",
                                        "Shockwave 51 at 6 from (-6, 0, 0) within 3..6 of 3"}))
        << "the local row first; the viewless pawn is counted but not told";
    EventWorld alone({{"class", "ShockwaveVFXOnPawns"}}, 50);
    // The other pawn is taken away in two steps, first its view and then its place in the remote
    // row, which leaves the source with nobody to strike.
    engine::Destroy(engine::Ref<engine::GameObject>(
        &alone.w.hub->NetState().FindNetObject<ClientPawn>(60)->PawnBehavior->gameObject()));
    alone.w.Remote().PawnGround.clear();
    alone.w.show.ClearCalls();
    EXPECT_EQ(alone.Task().ExecuteAction(), pg::Status::Success);
    EXPECT_TRUE(alone.w.Calls("Shockwave").empty()) << "a pawn alone on the board shakes nobody";
  }
  {
    SCOPED_TRACE("target highlights");
    // Pawns and players can both be highlighted, in the order of the list; the unknown id 999 is
    // skipped without stopping the ones after it.
    EventWorld on({{"class", "UpdateVignette"}, {"TargetableObjects", bj::array{60, 2, 999, 50}}});
    on.w.show.ClearCalls();
    EXPECT_EQ(on.Task().ExecuteAction(), pg::Status::Success);
    EXPECT_EQ(on.w.Calls("Highlight"),
              (std::vector<std::string>{"Highlight 60 on", "Highlight 2 on", "Highlight 50 on"}));
    // ForceDisable does not follow the list: player 2 is the only target named, yet the calls go
    // to pawns 50 and 60.
    EventWorld off(
        {{"class", "UpdateVignette"}, {"TargetableObjects", bj::array{2}}, {"ForceDisable", true}});
    off.w.show.ClearCalls();
    EXPECT_EQ(off.Task().ExecuteAction(), pg::Status::Success);
    EXPECT_EQ(off.w.Calls("Highlight"), (std::vector<std::string>{"Highlight 50 off", "Highlight 60 off"}))
        << "every pawn's goes off, the players' stay";
  }
  {
    SCOPED_TRACE("board messages");
    for (const int32_t agent : {50, 60}) {
      EventWorld ew({{"class", "ShowGameMessage"}, {"LocID", "hud.tip"}, {"Duration", 0.5}}, agent);
      ew.w.show.ClearCalls();
      EXPECT_EQ(ew.Task().ExecuteAction(), pg::Status::Success) << "the message goes on by itself";
      // The task has already ended, so these frames let the tooltip's half second pass and its
      // hiding be recorded.
      ew.w.Frames(12);
      EXPECT_EQ(ew.w.Calls("Tooltip"),
                agent == 50 ? (std::vector<std::string>{"Tooltip hud.tip 0.50s", "Tooltip hidden hud.tip"})
                            : std::vector<std::string>{})
          << "only the local owner's";
    }
  }
  {
    SCOPED_TRACE("mana refills");
    struct Case {
      const char* what;
      bj::object task;
      int32_t sync;  // the owner's SyncIndex after step 4 was taken
      int32_t mana;
    };
    // Mana starts at 1 with a maximum of 6. A complete refresh gives 6 and an amount of 2 gives 3.
    // The largest int must stop at INT32_MAX without wrapping, which also shows that an amount is
    // not held to the maximum.
    const std::vector<Case> cases{
        {"to the maximum", {{"PerformCompleteRefresh", true}}, 5, 6},
        {"by the amount", {{"AmountToIncrease", 2}}, 5, 3},
        {"by the most an int holds", {{"AmountToIncrease", INT32_MAX}}, 5, INT32_MAX},
        {"a stale step", {{"PerformCompleteRefresh", true}}, 3, 1},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      bj::object task = c.task;
      task["class"] = "RefreshPlayerMana";
      EventWorld ew(std::move(task));
      ClientPlayer& local = ew.w.Local();
      local.Mana().SetMax(6);
      local.Mana().SetStandard(1);
      // Step 4 is taken first, so a graph carrying SyncIndex 5 is newer and may refill, while one
      // carrying 3 is out of date and must leave the mana at 1.
      ASSERT_TRUE(local.TrySyncStep(4));
      local.BBVariables = std::make_shared<Corvane::BBVariables>();
      local.BBVariables->SetValue("SyncIndex", std::any(c.sync));
      EXPECT_EQ(ew.Task().ExecuteAction(), pg::Status::Success);
      EXPECT_EQ(local.Mana().Standard(), c.mana);
    }
  }
}

}  // namespace
}  // namespace Corvane
