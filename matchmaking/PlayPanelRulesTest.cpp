/*
 * Checks the Play button rules by calling them directly, with no stage or engine objects. The
 * first test runs ChooseStart over a table of modes and match types and then checks the captions;
 * the second reads the extras maps back by key, order and stored type.
 */
#include "matchmaking/PlayPanelRules.h"

#include <gtest/gtest.h>

#include <any>

namespace Corvane {
namespace {

using namespace PlayPanelRules;
using MT = SharedConstants::MatchType;
using RunBasedEvents::ModeType;

TEST(PlayPanelRulesTest, APressTrainsInTrainingModeExceptForAMatchByCode) {
  struct Case {
    const char* name;
    ModeType mode;
    // next is filled in for the matchmade rows too, to show that it is ignored: standard with
    // TUTORIAL1 next still yields Default.
    MT requested, next;
    bool training;
    MT type;
    // The first training row spells the id out rather than naming StarterWayriderId, so a change
    // to that constant fails here.
    std::optional<std::string> hero;
  } cases[] = {
      {"standard", ModeType::Standard, MT::Default, MT::TUTORIAL1, false, MT::Default, std::nullopt},
      {"event", ModeType::Event, MT::Default, MT::TUTORIAL1, false, MT::Default, std::nullopt},
      {"first training", ModeType::Training, MT::Default, MT::TUTORIAL1, true, MT::TUTORIAL1,
       "3e7e50ca-5903-4981-814f-c40c90d7a3fa"},
      {"last training plays the selected deck", ModeType::Training, MT::Default, MT::TUTORIAL5, true,
       MT::TUTORIAL5, std::nullopt},
      {"match by code while training", ModeType::Training, MT::FriendlyMatchByCode, MT::TUTORIAL2, false,
       MT::FriendlyMatchByCode, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto start = ChooseStart(c.mode, c.requested, c.next);
    EXPECT_EQ(start.Training, c.training);
    EXPECT_EQ(start.Type, c.type);
    EXPECT_EQ(start.WayriderId, c.hero);
  }
  EXPECT_STREQ(CaptionKey(ModeType::Standard), "play");
  EXPECT_STREQ(CaptionKey(ModeType::Training), "train");
  EXPECT_STREQ(CaptionKey(ModeType::Event), "playEventButtonText");
}

TEST(PlayPanelRulesTest, MatchExtrasComeInOrderWithEmptyValuesForNone) {
  DeckResponse deck;
  deck.Id = "deck-7";
  deck.WayriderId = "hero-1";
  auto extras =
      MatchExtras("BattleScene", deck, MT::FriendlyMatchByCode, std::string("ABC123"), std::nullopt);
  // Walking the map shows insertion order, which lookups by key could not reveal.
  std::vector<std::string> keys;
  for (const auto& [key, value] : *extras) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"Scene", "DeckId", "WayriderId", "MatchType", "Code",
                                            "DebugMatchArgs"}));
  // any_cast needs the exact stored type: a value kept as a const char* or an optional would throw
  // std::bad_any_cast here.
  EXPECT_EQ(std::any_cast<std::string>(*extras->Find("DeckId")), "deck-7");
  EXPECT_EQ(std::any_cast<std::string>(*extras->Find("WayriderId")), "hero-1");
  EXPECT_EQ(std::any_cast<std::string>(*extras->Find("MatchType")), "FriendlyMatchByCode");
  EXPECT_EQ(std::any_cast<std::string>(*extras->Find("Code")), "ABC123");
  EXPECT_FALSE(extras->Find("DebugMatchArgs")->has_value());

  // The second map swaps which optional is set, so Code and DebugMatchArgs are each seen both
  // filled and empty.
  Scripts::Net::DebugMatchArgs debug;
  debug.BotIndex = 2;
  auto withDebug = MatchExtras("BattleScene", deck, MT::Default, std::nullopt, debug);
  EXPECT_FALSE(withDebug->Find("Code")->has_value());
  EXPECT_EQ(std::any_cast<Scripts::Net::DebugMatchArgs>(*withDebug->Find("DebugMatchArgs")).BotIndex, 2);

  // An empty deck id is still stored under its key, so the size stays 3.
  auto training = TrainingExtras("", "hero-1", MT::TUTORIAL1);
  EXPECT_EQ(training->size(), 3u);
  EXPECT_EQ(std::any_cast<std::string>(*training->Find("MatchType")), "TUTORIAL1");
  // 99 has no enumerator, which takes MatchTypeName through its null fallback.
  EXPECT_EQ(MatchTypeName(static_cast<MT>(99)), "");
}

}  // namespace
}  // namespace Corvane
