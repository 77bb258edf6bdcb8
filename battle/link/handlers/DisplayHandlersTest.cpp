// The display, note, voice, history, emote and inspect messages, handled as
// the pump would against the recording presentation.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/link/HubTestSupport.h"
#include "engine/Template.h"
#include "tutorial/GameplayNue.h"
#include "tutorial/RecordingGameplayNue.h"

namespace Corvane {
namespace {

using Test::HubWorld;
using Lines = std::vector<std::string>;

// A hub with two players and timings that tell the banner and tooltip
// defaults apart.
struct Display : HubWorld {
  Display() {
    TwoPlayers();
    BattleHubTimings timings;
    timings.VfxMessageShowInterval = 1.25f;
    timings.ToolTipShowInterval = 2.0f;
    hub->SetTimings(timings);
  }
  // InNueMode is static and outlives the hub, so a tutorial turned on in one test would otherwise
  // still be on in the next.
  ~Display() { GameplayNue::InNueMode = false; }
  // Frames (of 0.05 s) a message held the stream.
  int32_t Held(std::string_view id, boost::json::object fields) {
    // A handler that ends without waiting gives 0 frames. The limit of 1000 frames, 50 s of play,
    // ends the loop if a handler never finishes.
    engine::RoutineHandle h = Run(id, std::move(fields));
    int32_t frames = 0;
    while (h.running() && frames < 1000) {
      Frame();
      ++frames;
    }
    return frames;
  }
};

TEST(DisplayHandlersTest, TextsGoToTheBannerOrATooltipForTheirTime) {
  struct Case {
    const char* name;
    boost::json::object fields;
    Lines shown;
    int32_t minFrames, maxFrames;  // how long the stream was held
  };
  // The tooltip's default of 2.0 s is 40 frames of 0.05 s, with one frame of slack either way for
  // rounding. The banners without WaitTillDone hold nothing, whatever their time. The time of -5
  // must give 0.00s and not the default of 1.25s, and may cost one frame for the empty wait.
  const Case cases[] = {
      {"tooltip with the default time, waiting till done",
       {{"MessageKey", "noMana"}, {"WaitTime", 0}, {"UseVFX", false}, {"WaitTillDone", true}},
       {"Tooltip noMana 2.00s"},
       39,
       41},
      {"banner with its own time and voice line",
       {{"MessageKey", "welcome"}, {"WaitTime", 3}, {"UseVFX", true}, {"UseSwirl", true}, {"VOKey", "vo_hi"}},
       {"Banner Custom welcome 3.00s swirl vo=vo_hi"},
       0,
       0},
      {"banner with the default time and no voice",
       {{"MessageKey", "{0} bad {"}, {"WaitTime", 0}, {"UseVFX", true}, {"VOKey", ""}},
       {"Banner Custom {0} bad { 1.25s"},
       0,
       0},
      {"a negative time counts as none",
       {{"MessageKey", "x"}, {"WaitTime", -5}, {"UseVFX", true}, {"WaitTillDone", true}},
       {"Banner Custom x 0.00s"},
       0,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new hub for each case keeps the recorded calls of earlier cases out of the comparison.
    Display d;
    const int32_t held = d.Held("DisplayMessage", c.fields);
    EXPECT_GE(held, c.minFrames);
    EXPECT_LE(held, c.maxFrames);
    // Banners and tooltips are gathered in one list, so a case also fails when its text turns up
    // in the other form as well.
    Lines shown = d.Calls("Banner Custom");
    for (const std::string& line : d.Calls("Tooltip ")) shown.push_back(line);
    // The prefix also matches the line recorded when a tooltip goes away, which is not a text
    // shown.
    std::erase_if(shown, [](const std::string& l) { return l.starts_with("Tooltip hidden"); });
    EXPECT_EQ(shown, c.shown);
  }
}

TEST(DisplayHandlersTest, WaitingForOtherMessagesHoldsTheTextUntilTheBannerIsFree) {
  Display d;
  // The turn banner takes 1.0 s, or 20 frames. After 10 frames it still blocks the text, and after
  // 25 it has made way.
  d.show.ShowBattleMessage(GameConstants::TurnMessage::YourTurn, 1.0f);
  engine::RoutineHandle h =
      d.Run("DisplayMessage", {{"MessageKey", "later"}, {"UseVFX", true}, {"WaitForOtherMessages", true}});
  d.Frames(10);
  EXPECT_TRUE(d.Calls("Banner Custom").empty()) << "the turn banner is still up";
  d.Frames(15);
  EXPECT_EQ(d.Calls("Banner Custom"), Lines{"Banner Custom later 1.25s"});
  // The custom banner came up after the first 0.5 s, so at most 0.75 s of its 1.25 s have passed:
  // the handler ended without waiting for it.
  EXPECT_FALSE(h.running());
}

TEST(DisplayHandlersTest, VoiceLinesWaitForTheSceneTakeTheirSpeakerAndAskToProceedOnlyWithADelay) {
  struct Case {
    boost::json::object fields;
    const char* voice;
    bool proceed;
  };
  // The ids 1 and 2 are the local and the remote player, and a null id is the narrator. The second
  // case has a delay of 0, which must still ask to proceed.
  const Case cases[] = {
      {{{"LivingID", 1}, {"EventName", "hello"}}, "Voice Local hello", false},
      {{{"LivingID", 2}, {"EventName", "taunt"}, {"Delay", 0}}, "Voice Remote taunt", true},
      {{{"LivingID", nullptr}, {"EventName", "narrator_1"}, {"Delay", 0.5}, {"Padding", 0.2}},
       "Voice Narrator narrator_1",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.voice);
    Display d;
    // Set before the message runs, so that the handler meets a scene that is not ready and has to
    // poll.
    d.show.InterfaceReady = false;
    engine::RoutineHandle h = d.Run("PlayVO", c.fields);
    d.Frames(5);
    EXPECT_TRUE(d.Calls("Voice").empty()) << "waits for the battle scene's interface";
    EXPECT_TRUE(h.running());
    d.show.InterfaceReady = true;
    // Forty frames are 2 s, enough for the longest case: 0.2 s of padding and 0.5 s of delay take
    // about 14 frames.
    d.Frames(40);
    EXPECT_EQ(d.Calls("Voice"), Lines{c.voice});
    const Lines sent = d.SentIds();
    // Counting the id, and not comparing the whole list, leaves room for other messages the hub
    // may send.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "RequestProceed"), c.proceed ? 1 : 0);
  }
}

TEST(DisplayHandlersTest, NotesReachOnlyATutorialControllerAndTheRestShowAsAsked) {
  Display d;
  // With no controller both messages must still run to their end.
  d.RunToEnd("Note", {{"Text", "tip_1"}});
  d.RunToEnd("ClearNotes");
  EXPECT_EQ(d.hub->GameplayNue(), nullptr) << "outside a tutorial nothing happens";

  // The recording controller is given as the prefab before the tutorial is enabled, so the hub's
  // controller can be cast back below and its calls read.
  d.hub->SetGameplayNuePrefab(engine::Template::NewRoot("GameplayNue")->AddComponent<RecordingGameplayNue>());
  d.hub->EnableNUE<GameplayNue>(SharedConstants::MatchType::NUE1);
  d.RunToEnd("Note", {{"Text", "tip_2"}, {"Style", 9}});
  d.RunToEnd("ClearNotes");
  auto* nue = dynamic_cast<RecordingGameplayNue*>(d.hub->GameplayNue());
  ASSERT_NE(nue, nullptr);
  const Lines& calls = nue->Calls();
  // Only the last three calls are compared, so anything recorded while the tutorial started does
  // not matter. Their order shows that ClearNotes clears the notes first and then the persistent
  // text.
  EXPECT_EQ(Lines(calls.end() - 3, calls.end()),
            (Lines{"Note tip_2", "ClearAllNotes", "ClearPersistentText"}));

  d.RunToEnd("ShowWaitingMessage");
  d.RunToEnd("SendGameHistory",
             {{"GameHistoryEvents",
               boost::json::array{{{"UIPrefab", "PlayCard"}}, {{"UIPrefab", "PlayerTurnBegin"}}}}});
  d.RunToEnd("EmoteRequested", {{"EmoteIndex", 7}});
  // The two inspect messages are run to their end, with no recorded call expected of them here.
  d.RunToEnd("ReceiveInspect", {{"LivingId", 3}, {"CardGuid", nullptr}});
  d.RunToEnd("ReceiveInspectDismiss", {{"LivingId", 3}});
  EXPECT_EQ(d.Calls("WaitingOnOpponent"), Lines{"WaitingOnOpponent"});
  EXPECT_EQ(d.Calls("GameHistory"), Lines{"GameHistory PlayCard PlayerTurnBegin"});
  // The index reaches the presentation unchanged, since the handler has no range check of its own.
  EXPECT_EQ(d.Calls("OpponentEmote"), Lines{"OpponentEmote 7"}) << "the view checks the index";
}

}  // namespace
}  // namespace Corvane
