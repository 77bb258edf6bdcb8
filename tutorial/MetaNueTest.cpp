/*
 * Drives the menu tutorial from the player's side and checks the notes shown, the menu gates, the
 * tags saved and the errors reported. The script tests put tags and scripts into the fixture's
 * tutorial, call Refresh, then set the context and make the view available before running a frame;
 * GoTo and Advance then stand for the player's moves. The table tests skip the scripts and hand a
 * descriptor straight to nue, so they check only what it concludes from tags and game modes.
 * NewRun begins a fresh run in which context and view must be set again.
 */
#include "tutorial/MetaNue.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "client/CorvaneApp.h"
#include "tools/source-tree/SourceTree.h"
#include "tutorial/NueTestSupport.h"
#include "ui/MainMenuDirector.h"

namespace Corvane::Test {
namespace {

using Ctx = SharedConstants::MenuContext;
using MS = SharedConstants::MenuState;
using MT = SharedConstants::MatchType;

// Two scripts: the first greets on the main menu, points at the play button
// and saves "FirstPlay" once the hero selection opens; the second is due
// once that tag is held.
constexpr const char* kTwoScripts =
    "between NUE1 FirstPlay\n"
    "await context Main\n"
    "enable ui Play\n"
    "brakkel - hello\n"
    "enable ui Play,Store\n"
    "note ui PlayButton - tap\n"
    "brakkel - press play\n"
    "await context WayriderSelect\n"
    "save FirstPlay\n"
    "between FirstPlay SecondDone\n"
    "await context Main\n"
    "text - second\n";

// Builds a descriptor with tags alone: no steps, and a game mode list that is present but empty.
// Tests that need a proposed battle overwrite GameModes afterwards.
MenuDescriptor Tagged(std::vector<std::string> tags) {
  MenuDescriptor d;
  d.Tags = std::move(tags);
  d.GameModes.emplace();
  return d;
}

TEST_F(NueTest, TheScriptRunsFromItsFirstStepAndTheNextScriptResumesAfterARestart) {
  tutorial.SetTags({"NUE1"});
  Serve(kTwoScripts);
  Refresh();
  nue->SetContext(Ctx::Main);
  // Script and context already fit at this point, so the missing view is the one thing holding the
  // first note back.
  EXPECT_TRUE(TakeNotes().empty()) << "nothing runs before the view is there";
  nue->SetViewAvailable(true);
  Frame();
  EXPECT_EQ(TakeNotes(), std::vector<std::string>{"hello"});
  EXPECT_TRUE(nue->Active());
  EXPECT_TRUE(nue->CanAct(MS::Play));
  EXPECT_FALSE(nue->CanAct(MS::Store)) << "the gate opens in the script's order";

  nue->Advance();  // the tap on the note
  // One pointer step yields two notes, the pointer's label first and the step's text second.
  EXPECT_EQ(TakeNotes(), (std::vector<std::string>{"tap", "press play"}));
  EXPECT_TRUE(nue->CanAct(MS::Store));
  // The awaited context belongs to the save step that follows, not to the pointer step now
  // showing. Reaching that context is what ends the pointer step, which is why the Advance below
  // changes nothing.
  EXPECT_EQ(nue->AwaitedContext(), Ctx::WayriderSelect);
  nue->Advance();
  EXPECT_EQ(nue->ScriptIndex(), 1) << "a pointer step is not tapped through";

  // Collection is not the awaited context, so the visit must neither move the script on nor show
  // the pointer's notes again.
  GoTo(Ctx::Collection);
  EXPECT_EQ(nue->ScriptIndex(), 1);
  EXPECT_TRUE(TakeNotes().empty());
  GoTo(Ctx::WayriderSelect);
  // A tag already counts as held while its saving is under way, so the wait also asks for a script
  // id before the server's tags are compared.
  ASSERT_TRUE(RunUntil([&] { return nue->HasTag("FirstPlay") && nue->Descriptor().NueId != ""; }));
  EXPECT_EQ(tutorial.Tags(), (std::vector<std::string>{"NUE1", "FirstPlay"}));
  EXPECT_TRUE(TakeNotes().empty()) << "the second script waits for the main menu";
  GoTo(Ctx::Main);
  EXPECT_EQ(TakeNotes(), std::vector<std::string>{"second"});

  // The tags NUE1 and FirstPlay outlive the run, and with both held the second script is the one
  // due.
  NewRun();
  Refresh();
  nue->SetContext(Ctx::Main);
  nue->SetViewAvailable(true);
  Frame();
  EXPECT_EQ(TakeNotes(), std::vector<std::string>{"second"}) << "a new run resumes where the server left it";
  EXPECT_TRUE(nue->LastError().empty());
}

TEST_F(NueTest, TheShippedTutorialRunsThroughItsScriptsAndResumesAfterARestart) {
  // Reads the real content file, so a change to its text keys, gates, tags or script ids has to be
  // matched in the expectations below.
  std::ifstream in(source_tree::Path("content/tutorial/menu-tutorial.json"));
  std::stringstream json;
  json << in.rdbuf();
  tutorial.SetScripts(json.str());
  tutorial.SetTags({});  // a new player
  Refresh();
  nue->SetContext(Ctx::Main);
  nue->SetViewAvailable(true);
  Frame();
  EXPECT_EQ(TakeNotes(), std::vector<std::string>{"nue.menu.welcome"});
  EXPECT_TRUE(nue->CanAct(MS::Main));
  EXPECT_FALSE(nue->CanAct(MS::WayriderSelect));
  EXPECT_FALSE(nue->CanAct(MS::Play));
  nue->Advance();
  EXPECT_EQ(TakeNotes(), (std::vector<std::string>{"nue.menu.tapHeroes", "nue.menu.heroesHint"}));
  // The gate widens with the step: heroes could not be opened during the welcome note and can be
  // now, while Play stays shut until the second script.
  EXPECT_TRUE(nue->CanAct(MS::WayriderSelect));
  EXPECT_FALSE(nue->CanAct(MS::Play));
  GoTo(Ctx::WayriderSelect);
  EXPECT_EQ(TakeNotes(), std::vector<std::string>{"nue.menu.yourHeroes"});
  EXPECT_TRUE(nue->CanAct(MS::Close)) << "the hero screen can be left";
  nue->Advance();
  // Finishing the hero screen note saves HeroesSeen, and that tag makes the second script due.
  ASSERT_TRUE(RunUntil([&] { return nue->Descriptor().NueId == "menu-tutorial-2"; }));
  EXPECT_EQ(tutorial.Tags(), std::vector<std::string>{"HeroesSeen"});

  NewRun();  // the player restarts the game in the middle of the tutorial
  Refresh();
  nue->SetContext(Ctx::Main);
  nue->SetViewAvailable(true);
  Frame();
  // The restart lands on the start of the second script, not on the welcome note, because
  // HeroesSeen was saved before the run ended.
  EXPECT_EQ(TakeNotes(), (std::vector<std::string>{"nue.menu.tapPlay", "nue.menu.tutorialBattle"}));
  EXPECT_TRUE(nue->CanAct(MS::Play));
  EXPECT_EQ(nue->Descriptor().PrimaryGameMode(), SharedConstants::MatchType::TUTORIAL1)
      << "play leads into the tutorial battle";
  EXPECT_FALSE(nue->HasCompletedNue());

  // The tutorial battle won, the game service hands its tag to the player.
  tutorial.SetTags({"HeroesSeen", "TUTORIAL1"});
  Refresh();
  // Stops the test here if the won battle did not bring up the third script, since every later
  // expectation depends on it.
  ASSERT_EQ(nue->Descriptor().NueId, "menu-tutorial-3");
  GoTo(Ctx::Main);
  EXPECT_EQ(TakeNotes(), std::vector<std::string>{"nue.menu.playHint"});
  // The third script proposes no tutorial battle, so the primary mode falls back to Default.
  EXPECT_EQ(nue->Descriptor().PrimaryGameMode(), SharedConstants::MatchType::Default);
  nue->Advance();
  // The last script saves NUEComplete, after which no script is due; that is the state the
  // remaining checks describe.
  ASSERT_TRUE(RunUntil([&] { return !nue->HasValidScript(); }));
  EXPECT_FALSE(nue->Active());
  EXPECT_EQ(nue->EnableState(), MS::All) << "the tutorial's locks lift once no script is due";
  EXPECT_TRUE(nue->HasCompletedNue());
  EXPECT_EQ(tutorial.Tags(), (std::vector<std::string>{"HeroesSeen", "TUTORIAL1", "NUEComplete"}));
}

TEST_F(NueTest, ConcurrentFetchesShareOneRequestAndAnEqualDescriptorIsNotStored) {
  tutorial.SetTags({"NUE1"});
  Serve(kTwoScripts);
  int changes = 0;
  nue->OnDescriptorChanged.Add(this, [&](const MenuDescriptor&) { ++changes; });
  // Both routines start before either has finished, so the second finds the first one's request
  // still open. One request to the menu path and one change event show that the result was shared.
  engine::RoutineHandle a = nue->StartCoroutine(nue->WaitForMenuUpdate(false));
  engine::RoutineHandle b = nue->StartCoroutine(nue->WaitForMenuUpdate(false));
  ASSERT_TRUE(RunUntil([&] { return !a.running() && !b.running(); }));
  EXPECT_EQ(server.CountTo(tutorial.Path("menu")), 1u);
  EXPECT_EQ(changes, 1);
  MenuDescriptor sameTags = nue->Descriptor();
  // Only the steps differ from the held descriptor. Had it been stored, the counter would read 2
  // and the script would be gone, which the HasValidScript check below would notice.
  sameTags.Steps.reset();
  nue->SetDescriptor(sameTags);
  EXPECT_EQ(changes, 1) << "other steps with the same tags and modes do not replace the script";
  EXPECT_TRUE(nue->HasValidScript());
}

// Each row lists the tags held and then the six expected answers in the order of the fields.
// TutorialIslandStarted alone means being on the island, and adding TUTORIAL1 turns that into
// having completed it. In the last row all islands count as completed although the tutorial island
// question still answers false.
TEST_F(NueTest, IslandQuestionsReadTheHeldTagsAndFirstLossIsDropped) {
  struct Case {
    std::vector<std::string> tags;
    bool completedNue, tutorialIsland, inTutorialIsland, inQuest1, questDone, allIslands;
  } cases[] = {
      {{}, false, false, false, false, false, false},
      {{"TutorialIslandStarted"}, false, false, true, false, false, false},
      {{"TutorialIslandStarted", "TUTORIAL1"}, false, true, false, false, false, false},
      {{"FirstChallengeCompleted"}, false, false, false, true, false, false},
      {{"NUEComplete", "FirstChallengeCompleted", "FirstChallengeCollected", "SecondChallengeCollected",
        "FirstForgeCompleted", "StoreIslandCompleted", "LeagueIslandCompleted"},
       true,
       false,
       false,
       false,
       true,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.tags));
    nue->SetDescriptor(Tagged(c.tags));
    EXPECT_EQ(nue->HasCompletedNue(), c.completedNue);
    EXPECT_EQ(nue->HasCompletedTutorialIsland(), c.tutorialIsland);
    EXPECT_EQ(nue->IsCurrentlyInTutorialIsland(), c.inTutorialIsland);
    EXPECT_EQ(nue->InQuestIsland1(), c.inQuest1);
    EXPECT_EQ(nue->HasCompletedQuestIsland(), c.questDone);
    EXPECT_EQ(nue->HasCompletedAllIslands(), c.allIslands);
  }
  // FirstLoss is dropped from a descriptor that is handed in, while the tag beside it stays. It
  // can then be held only through SaveTag, as the next lines show.
  nue->SetDescriptor(Tagged({"FirstLoss", "NUE1"}));
  EXPECT_EQ(nue->Descriptor().Tags, std::vector<std::string>{"NUE1"});
  EXPECT_FALSE(nue->HasFirstLoss());
  // The routine is not waited for: the tag has to count immediately, before any answer from the
  // server.
  nue->StartCoroutine(nue->SaveTag(std::string("FirstLoss")));
  EXPECT_TRUE(nue->HasFirstLoss()) << "a tag counts as held once its saving began";
}

// Progress follows the highest training tag, not the number of tags: TUTORIAL4 alone gives 4 of 5,
// with TUTORIAL5 next. With all five held the next match stays TUTORIAL5 instead of running past
// the end. NUEComplete cancels the menu state that NUE2 or FirstWayriderPurchased would otherwise
// demand.
TEST_F(NueTest, TrainingProgressAndTheDemandedMenuStateFollowTheTags) {
  struct Case {
    std::vector<std::string> tags;
    std::pair<int32_t, int32_t> progress;
    MT next;
    bool demands;
    MenuUiState state;
  } cases[] = {
      {{}, {0, 5}, MT::TUTORIAL1, false, MenuUiState::Uninitialized},
      {{"TUTORIAL4", "NUE2"}, {4, 5}, MT::TUTORIAL5, true, MenuUiState::NoMenu},
      {{"TUTORIAL1", "TUTORIAL2", "TUTORIAL3", "TUTORIAL4", "TUTORIAL5"},
       {5, 5},
       MT::TUTORIAL5,
       false,
       MenuUiState::Uninitialized},
      {{"FirstWayriderPurchased"}, {0, 5}, MT::TUTORIAL1, true, MenuUiState::WayriderSelect},
      {{"NUE2", "FirstWayriderPurchased", "NUEComplete"},
       {0, 5},
       MT::TUTORIAL1,
       false,
       MenuUiState::Uninitialized},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.tags));
    nue->SetDescriptor(Tagged(c.tags));
    EXPECT_EQ(nue->GetTrainingProgress(), c.progress);
    EXPECT_EQ(nue->NextTrainingMatch(), c.next);
    // Starts from a value that no row expects, so the check also proves that TryGetMenuState
    // writes Uninitialized when it returns false.
    MenuUiState state = MenuUiState::MainMenuStandard;
    EXPECT_EQ(nue->TryGetMenuState(state), c.demands);
    EXPECT_EQ(state, c.state);
  }
}

TEST_F(NueTest, ABattleIsBypassedOnlyWhenTheServerProposesOne) {
  MenuDescriptor d = Tagged({"NUE1", "NUE2"});
  EXPECT_FALSE(nue->CheckForNUEBypass(false, true)) << "no proposed mode";
  // A single entry is enough to become the primary mode, which the next expectation confirms.
  d.GameModes = std::vector<MT>{MT::TUTORIAL1};
  nue->SetDescriptor(d);
  EXPECT_EQ(nue->Descriptor().PrimaryGameMode(), MT::TUTORIAL1);
  EXPECT_FALSE(nue->CheckForNUEBypass(false, false))
      << "past the first two battles only a forced start jumps";
}

// Play shows the intro to a player who has not had the first tutorial
// battle while the tutorial proposes a battle; anyone else plays on.
TEST_F(NueTest, TheIntroIsShownOnlyToAPlayerWithoutTheFirstTutorialBattleWhileABattleIsDue) {
  struct Case {
    std::vector<std::string> tags;
    std::vector<MT> modes;
    bool intro;
    const char* why;
  };
  // Each row after the first changes one thing. HeroesSeen leaves the intro in place, NUE1 removes
  // it, and an empty mode list removes it even for a player without tags.
  const Case cases[] = {
      {{}, {MT::TUTORIAL1}, true, "a new player with a battle due"},
      {{"HeroesSeen"}, {MT::TUTORIAL1}, true, "other tags do not count"},
      {{"NUE1"}, {MT::TUTORIAL1}, false, "the first tutorial battle was had"},
      {{}, {}, false, "no battle due"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    MenuDescriptor d = Tagged(c.tags);
    d.GameModes = c.modes;
    nue->SetDescriptor(d);
    EXPECT_EQ(nue->CheckForIntro(), c.intro);
  }
}

TEST_F(NueTest, StepsThatRunByThemselvesAdvanceAndALingeringPointerWaitsForTheExit) {
  tutorial.SetTags({"NUE1"});
  // The await lines are not steps of their own; they set the context of the step after them. The
  // indices are therefore 0 for waitframe, 1 for restore, 2 for the lingering pointer and 3 for
  // the text.
  Serve(
      "between NUE1 End\n"
      "await context Main\n"
      "waitframe\n"
      "restore Main\n"
      "await context Store\n"
      "linger ui StoreTab\n"
      "await context Main\n"
      "text - back home\n");
  Refresh();
  nue->SetContext(Ctx::Main);
  nue->SetViewAvailable(true);
  // Two frames are needed because the waitframe step holds the script for one of them.
  Frame();
  Frame();
  EXPECT_EQ(nue->ScriptIndex(), 2) << "the frame waited, and the restore in its context advanced at once";
  EXPECT_EQ(nue->Step()->Type, MetaNueStep::StepType::LingeringPointer);
  GoTo(Ctx::Store);
  EXPECT_EQ(nue->ScriptIndex(), 2);
  // A single empty entry means that only the pointer note was shown; a text note beside it would
  // have added a second one.
  EXPECT_EQ(TakeNotes(), std::vector<std::string>{""}) << "the lingering pointer's note, without a label";
  EXPECT_EQ(nue->EnableState(), MS::All);
  // Leaving the store ends the lingering pointer, and as the last step awaits Main its note
  // appears with the same move.
  GoTo(Ctx::Main);
  EXPECT_EQ(TakeNotes(), std::vector<std::string>{"back home"});
}

// The steps are given as raw JSON because the script language has no words for values such as type
// 42. The numbers are the wire values of the enumerations, so type 4 is Restore. An unknown number
// must survive reading, since the error expected at its step names it.
TEST_F(NueTest, AScriptTheClientCannotRunStopsAtThatStepWithOneErrorAndTheMenusStayUsable) {
  struct Case {
    const char* name;
    std::string steps;  // the "nueSteps" of the one script
    int32_t stopsAt;
    const char* error;
  } cases[] = {
      {"unknown step type", R"([{"type":0,"context":1,"text":"a"},{"type":42,"context":1}])", 1,
       "unknown type 42"},
      {"unknown control", R"([{"type":1,"context":1,"target":999,"text":"a"}])", 0, "unknown control 999"},
      {"unknown context", R"([{"type":0,"context":99,"text":"a"}])", 0, "unknown context 99"},
      {"jump nowhere", R"([{"type":4,"context":22}])", 0, "cannot be reached"},
      {"card explosion without its dialog", R"([{"type":4,"context":26}])", 0, "no card explosion dialog"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh run for each case keeps the error, the index and the locks of the previous one from
    // leaking into it.
    NewRun();
    tutorial.SetScripts(std::string(R"([{"nueId":"bad","start":"","end":"","nueSteps":)") + c.steps + "}]");
    Refresh();
    nue->SetContext(Ctx::Main);
    nue->SetViewAvailable(true);
    Frame();
    // Moves the first case on from its good step 0 to the bad step 1. In the others the script has
    // stopped already, so this tap and the two context changes below must leave the index where it
    // is.
    nue->Advance();
    GoTo(Ctx::Collection);
    GoTo(Ctx::Main);
    // The message has to carry the index of the failing step, for example "step 1: it" in the
    // first case.
    EXPECT_NE(nue->LastError().find("step " + std::to_string(c.stopsAt) + ": it"), std::string::npos)
        << nue->LastError();
    EXPECT_NE(nue->LastError().find(c.error), std::string::npos) << nue->LastError();
    EXPECT_EQ(nue->ScriptIndex(), c.stopsAt);
    EXPECT_FALSE(nue->Active());
    // A stopped script must lock nothing: every menu state is enabled and no list of allowed ids
    // remains.
    EXPECT_EQ(nue->EnableState(), MS::All);
    EXPECT_FALSE(nue->EnabledGuids());
  }
}

TEST_F(NueTest, AJumpThatNeverReachesItsContextStopsInsteadOfGoingRound) {
  tutorial.SetScripts(R"([{"nueId":"loop","start":"","end":"","nueSteps":[{"type":4,"context":24}]}])");
  int plays = 0;
  // Counts how often the jump is tried; the handler is added before the view is available so that
  // the first try is counted too.
  nue->OnOrloPlay1.Add(this, [&] { ++plays; });
  Refresh();
  nue->SetContext(Ctx::Main);
  nue->SetViewAvailable(true);
  // The player only moves between Collection and Main, so the step's context is never reached. Six
  // round trips would allow more than three tries, which shows that the count of 3 comes from the
  // script giving up and not from the loop ending.
  for (int i = 0; i < 6; ++i) {
    GoTo(Ctx::Collection);
    GoTo(Ctx::Main);
  }
  EXPECT_EQ(plays, 3);
  EXPECT_NE(nue->LastError().find("again and again"), std::string::npos) << nue->LastError();
  EXPECT_EQ(nue->EnableState(), MS::All);
}

}  // namespace
}  // namespace Corvane::Test
