/*
 * Checks the outro in two ways: its static rules, which turn a result, a match type and event data
 * into a reaction, the league display and the extras of the return, and whole runs begun through
 * Action. A run builds an OutroScreen on a test stage, hands it a fake arena and then steps
 * frames, since the outro is a routine that advances with them. One fake writes down the calls it
 * gets, so that their order can be compared; the other supplies player names for the name plate.
 * The last run covers an outro that must not start at all.
 */
#include "ui/OutroScreen.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scripts/User/DisplayName.h"
#include "app/StageTestSupport.h"
#include "common/HfnText.h"
#include "common/Log.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "progression/leagues/BannerManagerBase.h"
#include "progression/leagues/LeaguePointsBanner.h"
#include "progression/leagues/OutroLeagueProgress.h"

namespace Corvane {
namespace {

using State = GameConstants::GameOverState;
using MatchType = SharedConstants::MatchType;
using Net::EventType;

TEST(OutroScreenRules, ResultsPickTheReactionLeagueProgressAndIcon) {
  EXPECT_EQ(OutroScreen::ReactionFor(State::Won), 29);
  EXPECT_EQ(OutroScreen::ReactionFor(State::Lost), 28);
  EXPECT_EQ(OutroScreen::ReactionFor(State::Draw), 30);
  // The casts make values just outside the valid 0..2, one on each side, since no named state
  // reaches the throwing branch.
  EXPECT_THROW(OutroScreen::ReactionFor(static_cast<State>(3)), std::out_of_range);
  EXPECT_THROW(OutroScreen::ReactionFor(static_cast<State>(-1)), std::out_of_range);

  struct Case {
    const char* what;
    bool won;
    MatchType type;
    std::optional<ExtraEventData> event;
    // Expected results. hideBar is true only where league progress shows and the event rule hides
    // its bar, so a lost match expects false whatever its event.
    bool progress, hideBar, icon;
  };
  const ExtraEventData standard{"e1", EventType::Standard};
  const ExtraEventData enchantment{"e2", EventType::Enchantment};
  // Event data of type None differs from no event data at all: a won default match shows the icon
  // with the first and not with the second, as the first two cases pin down.
  const ExtraEventData none{"", EventType::None};
  for (const Case& c : {
           Case{"won ranked, no event data", true, MatchType::Default, std::nullopt, true, false, false},
           Case{"won ranked with plain event data", true, MatchType::Default, none, true, false, true},
           Case{"won team duel", true, MatchType::TeamsFriendlyMatch, none, false, false, false},
           Case{"won match by code", true, MatchType::FriendlyMatchByCode, none, true, false, false},
           Case{"won run-based event", true, MatchType::QX_EVT_0000, standard, true, true, true},
           Case{"won enchantment event", true, MatchType::QX_EVT_0000, enchantment, true, true, false},
           Case{"lost", false, MatchType::Default, none, false, false, false},
       }) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(OutroScreen::ShowsLeagueProgress(c.won, c.type), c.progress);
    // HidesLeagueProgressBar sees neither the result nor the match type, so it is joined here with
    // the rule that decides whether progress shows at all.
    EXPECT_EQ(OutroScreen::ShowsLeagueProgress(c.won, c.type) && OutroScreen::HidesLeagueProgressBar(c.event),
              c.hideBar);
    EXPECT_EQ(OutroScreen::ShowLeagueIcon(c.won, c.event, c.type), c.icon);
  }
}

TEST(OutroScreenRules, TheReturnCarriesTheMatchIdAndTheEventData) {
  auto extras = OutroScreen::ReturnExtras("m-42", ExtraEventData{"ev", EventType::Standard});
  ASSERT_TRUE(extras->Find("MatchId"));
  // any_cast needs the exact stored type: an id stored as a const char* would throw
  // std::bad_any_cast here, so the extras have to hold a std::string.
  EXPECT_EQ(std::any_cast<std::string>(*extras->Find("MatchId")), "m-42");
  EXPECT_EQ(std::any_cast<std::string>(*extras->Find("reloadBundles")), "");
  EXPECT_EQ(std::any_cast<ExtraEventData>(*extras->Find("ExtraEventData")).EventId, "ev");
  auto plain = OutroScreen::ReturnExtras("m-1", std::nullopt);
  // Asks for the key alone, because without an event the entry must still exist while its value is
  // none.
  EXPECT_TRUE(plain->ContainsKey("ExtraEventData")) << "present, holding none";
}

// Writes each command it gets into trace, in order, so that one comparison proves both the
// sequence and the absence of extra calls.
class RecordingArena final : public IOutroArena {
 public:
  std::vector<std::string> trace;
  int animationAsks = 0;
  SharedConstants::MatchType MatchType() const override { return SharedConstants::MatchType::Default; }
  void TriggerReaction(int32_t e) override { trace.push_back("reaction " + std::to_string(e)); }
  void PlayOutroTimeline() override { trace.push_back("timeline"); }
  // Done at the first ask, so the run does not depend on the length of a timeline.
  bool OutroTimelineDone() const override { return true; }
  void PrepareWinnerView() override { trace.push_back("winner view"); }
  void ShowWinner(bool local) override { trace.push_back(local ? "local wins" : "remote wins"); }
  // Counts its asks and answers true, true, false: the counter is raised first, so the third ask
  // compares 3 < 3. The method is const, hence the cast, which is valid because the test's arena
  // is not a const object.
  bool WinnerAnimationPlaying() const override {
    ++const_cast<RecordingArena*>(this)->animationAsks;
    return animationAsks < 3;
  }
};

// The object's name is what later tells the three banners apart, as CanvasGroup references alone
// would not say which was picked.
engine::Ref<engine::CanvasGroup> Banner(const char* name) {
  engine::Ref<engine::GameObject> g = engine::GameObject::Create(name);
  g->AddComponent<engine::RectTransform>();
  return g->AddComponent<engine::CanvasGroup>();
}

TEST(OutroScreenRun, TheWinnerIsShownAloneAfterTheTimeline) {
  struct Case {
    State state;
    const char* winner;
    const char* banner;
  };
  // A draw has no winner, yet it shows the local hero, just as a win does.
  for (const Case& c : {Case{State::Lost, "remote wins", "Defeat"}, Case{State::Draw, "local wins", "Draw"},
                        Case{State::Won, "local wins", "Victory"}}) {
    SCOPED_TRACE(c.banner);
    Corvane::Test::Stage stage;
    engine::Ref<OutroScreen> outro = engine::GameObject::Create("Outro")->AddComponent<OutroScreen>();
    outro->_victoryBanner = Banner("Victory");
    outro->_defeatBanner = Banner("Defeat");
    outro->_drawBanner = Banner("Draw");
    stage.Frame();
    RecordingArena arena;
    outro->Action(c.state, "m", &arena);
    stage.Frame();
    // One frame after Action the banner for the result must already be chosen and its object
    // active.
    ASSERT_TRUE(outro->Banner());
    EXPECT_EQ(outro->Banner()->gameObject().name(), c.banner);
    EXPECT_TRUE(outro->Banner()->gameObject().activeSelf());
    // A fixed number of frames that has to cover the whole run, with the banner's fade out
    // included.
    stage.Frames(300);
    EXPECT_EQ(arena.trace,
              (std::vector<std::string>{"reaction " + std::to_string(OutroScreen::ReactionFor(c.state)),
                                        "timeline", "winner view", c.winner}));
    // Two asks answered with true and the one answered with false that ends the wait. A smaller
    // count would mean the outro moved on during the animation.
    EXPECT_EQ(arena.animationAsks, 3) << "waits while the winner's animation plays";
    EXPECT_FALSE(outro->Banner()->gameObject().activeSelf()) << "the banner faded out";
  }
}

// An arena whose loader has the heroes' UI assets and whose hub names both
// players; the opponent of the match is in a higher league.
class NamedArena final : public IOutroArena {
 public:
  // Answers for both sides alike; the last case of the name plate test switches it off.
  bool uiAssets = true;
  SharedConstants::MatchType MatchType() const override { return SharedConstants::MatchType::Default; }
  void TriggerReaction(int32_t) override {}
  void PlayOutroTimeline() override {}
  bool OutroTimelineDone() const override { return true; }
  void PrepareWinnerView() override {}
  void ShowWinner(bool) override {}
  // Nothing to wait for, so these runs do not stop at the winner's animation.
  bool WinnerAnimationPlaying() const override { return false; }
  bool HasUIAssets(bool) const override { return uiAssets; }
  // The flags are developer first, then beta user. Robin is thus a developer, and the test still
  // expects the plate's text to be exactly "Robin".
  PlayerName ShownPlayer(bool local) const override {
    return local ? PlayerName{"Robin", true, false} : PlayerName{"Morgan", false, false};
  }
  std::optional<Mirelle::Matchmaking::MatchedMessage::MatchedPlayerInfo> GetOpponentInfo() const override {
    Mirelle::Matchmaking::MatchedMessage::MatchedPlayerInfo info;
    info.DisplayName = "Morgan";
    info.League = "Gold";
    return info;
  }
};

TEST(OutroScreenRun, TheWinnersNamePlateSlidesInWithTheShownSidesName) {
  struct Case {
    const char* name;
    State state;
    bool uiAssets;
    const char* shown;  // none: the plate stays hidden
  };
  // The plate follows the hero shown and not the result itself: a loss names the remote Morgan, a
  // draw the local Robin. Without UI assets even a win leaves it hidden.
  for (const Case& c :
       {Case{"won", State::Won, true, "Robin"}, Case{"lost", State::Lost, true, "Morgan"},
        Case{"draw", State::Draw, true, "Robin"}, Case{"no hero UI assets", State::Won, false, nullptr}}) {
    SCOPED_TRACE(c.name);
    Corvane::Test::Stage stage;
    engine::Ref<OutroScreen> outro = engine::GameObject::Create("Outro")->AddComponent<OutroScreen>();
    engine::Ref<engine::GameObject> plateObject = engine::GameObject::Create("NamePlate");
    plateObject->AddComponent<engine::RectTransform>();
    outro->_displayName = plateObject->AddComponent<DisplayName>();
    // Walks over the addresses of the two position references, so that each gets a marker object
    // of its own.
    for (engine::Ref<engine::RectTransform>* marker :
         {&outro->_displayName->_showPosition, &outro->_displayName->_hidePosition})
      *marker = engine::GameObject::Create("Marker")->AddComponent<engine::RectTransform>();
    // The outer _displayName is the plate component of the outro, the inner one the text inside
    // that plate.
    outro->_displayName->_displayName =
        engine::GameObject::Create("Name")->AddComponent<engine::UiMeshText>();
    stage.Frame();
    NamedArena arena;
    arena.uiAssets = c.uiAssets;
    outro->Action(c.state, "m", &arena);
    stage.Frames(300);
    EXPECT_EQ(outro->_displayName->IsShowing(), c.shown != nullptr);
    // With no plate shown the text must also be untouched, so a name written to a hidden plate
    // would fail here.
    EXPECT_EQ(outro->_displayName->_displayName->text(), c.shown ? c.shown : "");
  }
}

TEST(OutroScreenRun, AParentSwitchedOffMeansNoOutro) {
  Corvane::Test::Stage stage;
  engine::Ref<engine::GameObject> parent = engine::GameObject::Create("Arena");
  engine::Ref<engine::GameObject> child = engine::GameObject::Create("Outro");
  child->transform().SetParent(&parent->transform(), false);
  engine::Ref<OutroScreen> outro = child->AddComponent<OutroScreen>();
  // Only the parent is switched off. The outro's own object keeps its active flag, so a check of
  // that flag alone would miss this case.
  parent->SetActive(false);
  RecordingArena arena;
  outro->Action(State::Won, "m", &arena);
  stage.Frames(3);
  // Not even the crowd's reaction, the first call of a normal run, may reach the arena.
  EXPECT_TRUE(arena.trace.empty());
  // Compares the whole list of warnings, so a repeated or additional one fails as well.
  EXPECT_EQ(stage.log().Messages(Tolvar::Log::Level::Warn),
            (std::vector<std::string>{"Someone disabled the OutroScreen's parent, cannot show outro."}));
}

}  // namespace
}  // namespace Corvane
