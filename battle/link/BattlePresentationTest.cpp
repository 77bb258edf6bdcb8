// The battle hub's views: each area reaches the view set for it, and an area
// without one shows nothing and says so once.
#include "battle/link/BattlePresentation.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "battle/link/HubTestSupport.h"

namespace Corvane {
namespace {

using Test::HubWorld;

// A battle that touches every area: both sides bound with their sound banks,
// a local turn and its main phase, the turn timer, a network error and the
// interactables switched off.
void PlayEveryArea(HubWorld& w) {
  w.TwoPlayers();
  w.RunToEnd("StartNextTurn", {{"PlayerLivingID", 1}, {"CurrentTurnCount", 1}});
  w.RunToEnd("BeginMainPhase", {{"PhaseStep", 2}});
  w.RunToEnd("TimerUpdate", {{"TurnTimerLength", 10.0}, {"CountdownLength", 4.0}});
  w.hub->RaiseException("lost");
  w.hub->DisableInteractables();
}

bool Holds(const std::vector<std::string>& calls, const std::string& line) {
  return std::find(calls.begin(), calls.end(), line) != calls.end();
}

TEST(BattlePresentation, EachAreaShowsThroughItsOwnViewAndAMissingOneShowsNothingOnce) {
  using Views = BattlePresentation::Views;
  struct Area {
    std::string name;  // as the assertion names it
    void (*leaveOut)(Views&);
    std::vector<std::string> lines;  // what the area shows of PlayEveryArea
  };
  const std::vector<Area> areas{
      {"board",
       [](Views& v) { v.Board = nullptr; },
       {"BindPlayer 1 Local", "EnableBoard 1", "BoardInput On"}},
      {"pass button",
       [](Views& v) { v.PassButton = nullptr; },
       {"TurnTimer Local 10.000000", "PassButton Blocked"}},
      {"heroes", [](Views& v) { v.Heroes = nullptr; }, {"Reaction FriendlyTurnStart"}},
      {"card views", [](Views& v) { v.Cards = nullptr; }, {"Inspect Off"}},
      {"banners",
       [](Views& v) { v.Banners = nullptr; },
       {"Banner YourTurn", "Breadcrumb Start LocalPlayer turn", "Breadcrumb Begin LocalPlayer Main Phase"}},
      {"dialogs and scenes",
       [](Views& v) { v.Scenes = nullptr; },
       {"LoadBank PairedBanter_hero-a_hero-b", "ConfirmDialog Network Error | lost | scene=HUD"}},
  };
  for (const Area& missing : areas) {
    SCOPED_TRACE(missing.name);
    HubWorld w;
    Views views = w.hub->Presentation().Current();
    missing.leaveOut(views);
    w.hub->Presentation().Set(views);
    PlayEveryArea(w);

    for (const Area& area : areas) {
      for (const std::string& line : area.lines) {
        EXPECT_EQ(Holds(w.show.Calls(), line), &area != &missing) << line;
      }
    }
    std::vector<std::string> asserted;
    for (const HubWorld::Line& l : w.lines) {
      if (l.level == Tolvar::Log::Level::Assertion) asserted.push_back(l.message);
    }
    ASSERT_EQ(asserted.size(), 1u) << "once, however often the area is used";
    EXPECT_NE(asserted[0].find("no " + missing.name + " view"), std::string::npos) << asserted[0];
  }
}

// A page of the board with a view of its own (here a test's fake of the
// decks page) takes that page's calls; the other pages still reach the
// whole board's view.
TEST(BattlePresentation, APageWithAViewOfItsOwnTakesItsCallsAndTheRestReachTheBoard) {
  struct DecksPage final : IBoardDecksView {
    std::vector<std::string> calls;
    void ShowDeckInspectCount(bool localDeck, int32_t count, std::string_view heroId) override {
      calls.push_back("DeckCount " + std::string(localDeck ? "Local " : "Remote ") + std::to_string(count) +
                      " " + std::string(heroId));
    }
    int32_t NightmareCountCreatedBy(int32_t) const override { return 7; }
    void StopMulliganTimer() override { calls.push_back("StopMulliganTimer"); }
    void CleanUpMulliganSelection() override {}
    void MulliganFinished() override {}
  } decks;
  HubWorld w;
  BattlePresentation::Views views = w.hub->Presentation().Current();
  views.Decks = &decks;
  w.hub->Presentation().Set(views);
  IBattleBoardView& board = w.hub->Presentation().Board();
  board.StopMulliganTimer();
  board.ShowDeckInspectCount(true, 3, "hero-a");
  EXPECT_EQ(board.NightmareCountCreatedBy(1), 7);
  board.BindPlayer(1, true);
  EXPECT_EQ(decks.calls, (std::vector<std::string>{"StopMulliganTimer", "DeckCount Local 3 hero-a"}));
  EXPECT_TRUE(Holds(w.show.Calls(), "BindPlayer 1 Local")) << "the sides page is the board's";
  EXPECT_FALSE(Holds(w.show.Calls(), "StopMulliganTimer"));
}

TEST(BattlePresentation, AHubWithoutViewsRunsItsHandlersToTheirEndWithAnEmptyScreensAnswers) {
  HubWorld w;
  w.hub->Presentation().Set({});
  // No banner view, so no banner is up and the waits for one end at once.
  EXPECT_FALSE(w.Run("StartBattleMessage").running());
  w.TwoPlayers();
  w.RunToEnd("StartNextTurn", {{"PlayerLivingID", 1}, {"CurrentTurnCount", 1}});
  EXPECT_FALSE(w.Run("BeginMainPhase", {{"PhaseStep", 2}}).running());
  w.RunToEnd("TimerUpdate", {{"TurnTimerLength", 1.0}, {"CountdownLength", 0.5}});
  w.Frames(40);
  EXPECT_TRUE(w.show.Calls().empty());
  EXPECT_TRUE(w.SentIds().empty()) << "no timer ran, so nothing passed";
  EXPECT_EQ(w.hub->MainPhase(), SharedConstants::MainStatePhase::Main);
  EXPECT_FALSE(w.hub->Presentation().PassButton().TurnTimerRunning());
  EXPECT_FALSE(w.hub->Presentation().Cards().CardViewAttachment(1));
}

}  // namespace
}  // namespace Corvane
