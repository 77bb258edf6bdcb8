/*
 * Checks the outcome functions mostly through tables of cases, each row holding an input and the
 * result expected for it. The rows concentrate on precedence and fallbacks: which flag wins when
 * several are set, and what is returned for empty, null, unknown or missing input. Messages,
 * settings and faults are built in memory, so no connection or arena asset is needed. SCOPED_TRACE
 * names the row in a failure, as the loops share their assertions.
 */
#include "matchmaking/MatchmakingOutcome.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Corvane {
namespace {

using namespace MatchmakingOutcome;
using MT = SharedConstants::MatchType;
using Mirelle::Matchmaking::MatchedMessage;
using Mirelle::Matchmaking::MatchRequestException;

// Only InvalidDeck passes the message through as its body. The same message goes in for every
// kind, which shows that the others ignore it and keep their own key.
TEST(MatchmakingOutcomeTest, EveryErrorKindShowsItsTitleAndBody) {
  struct Case {
    DisplayError kind;
    std::string title, body;
    bool bodyIsKey;
  } cases[] = {
      {DisplayError::Generic, "errorTitle", "genericError", true},
      {DisplayError::InvalidDeck, "invalidDeck", "Your deck has a banned card", false},
      {DisplayError::DuelExpired, "duelExpiredTitle", "duelExpired", true},
      {DisplayError::TimeOut, "matchmakingTimeoutTitle", "matchmaking_opponentFailed", true},
      {DisplayError::ConnectionLost, "connectionFailedTitle", "cannotReachInternet", true},
      {DisplayError::DediConnectionFailure, "errorTitle", "dediConnectionFailure", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    auto texts = TextsOf(c.kind, "Your deck has a banned card");
    // ASSERT rather than EXPECT, because the next lines dereference the optional; a failure here
    // leaves the test at once.
    ASSERT_TRUE(texts);
    EXPECT_EQ(texts->TitleKey, c.title);
    EXPECT_EQ(texts->Body, c.body);
    EXPECT_EQ(texts->BodyIsKey, c.bodyIsKey);
  }
  // The values just past either end, 6 and -1, are valid to cast because the enumeration has a
  // fixed underlying type. They must give no texts rather than fall back to the generic ones.
  EXPECT_FALSE(TextsOf(static_cast<DisplayError>(6), ""));
  EXPECT_FALSE(TextsOf(static_cast<DisplayError>(-1), ""));
}

// Title and kind are checked separately because they come from different parts of the fault. The
// invalid deck without a key shows it: its title stays "cannotReachInternet" while its kind
// becomes InvalidDeck. The std::runtime_error row takes the catch-all path, where its text
// "socket" is dropped and the match type alone picks the title. The null row must return without a
// rethrow.
TEST(MatchmakingOutcomeTest, RequestFaultsNameTheirKeyAndKind) {
  struct Case {
    const char* name;
    std::exception_ptr fault;
    MT type;
    std::string title;
    DisplayError kind;
  } cases[] = {
      {"invalid deck with a key",
       std::make_exception_ptr(
           MatchRequestException("deckBanned", MatchRequestException::Cause::InvalidDeck)),
       MT::Default, "deckBanned", DisplayError::InvalidDeck},
      {"invalid deck without a key",
       std::make_exception_ptr(MatchRequestException("", MatchRequestException::Cause::InvalidDeck)),
       MT::Default, "cannotReachInternet", DisplayError::InvalidDeck},
      {"undefined cause keeps generic", std::make_exception_ptr(MatchRequestException("serverBusy")),
       MT::Default, "serverBusy", DisplayError::Generic},
      {"team duel, other fault", std::make_exception_ptr(std::runtime_error("socket")),
       MT::TeamsFriendlyMatch, "duelConnectionError", DisplayError::Generic},
      {"no fault object", nullptr, MT::Default, "cannotReachInternet", DisplayError::Generic},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto stop = OfRequestFault(c.fault, c.type);
    EXPECT_EQ(stop.TitleKey, c.title);
    EXPECT_EQ(stop.Kind, c.kind);
  }
}

TEST(MatchmakingOutcomeTest, LinkStatesEndTheSearchInTheirOrder) {
  // The search looks at the connection alone, so one flag is enough for both outcomes.
  EXPECT_FALSE(WhileSearching({.Connected = true}));
  auto lost = WhileSearching({.Connected = false});
  ASSERT_TRUE(lost);
  EXPECT_EQ(lost->Kind, DisplayError::ConnectionLost);
  EXPECT_EQ(lost->TitleKey, "connectionFailedTitle");

  // Flags a row does not name keep their default of false, so each row lists only what matters to
  // it. The rows with several flags pin the order of the tests: all of Starting, DediFailed and
  // DuelExpired give DuelExpired, and without DuelExpired the same link gives DediFailed.
  struct Case {
    const char* name;
    LinkState link;
    StartWait result;
  } cases[] = {
      {"matched, waiting", {.Connected = true, .Matched = true}, StartWait::Waiting},
      {"started", {.Connected = true, .Matched = true, .Starting = true}, StartWait::Started},
      {"expired wins over everything",
       {.Connected = true, .Starting = true, .DediFailed = true, .DuelExpired = true},
       StartWait::DuelExpired},
      {"dedicated server failed before a start",
       {.Connected = true, .Starting = true, .DediFailed = true},
       StartWait::DediFailed},
      {"closed after pending", {.Connected = false, .Pending = true}, StartWait::ClosedWithoutStart},
      {"closed with a start already held",
       {.Connected = false, .Starting = true},
       StartWait::ClosedWithoutStart},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WaitingForStart(c.link), c.result);
  }
}

TEST(MatchmakingOutcomeTest, MatchTypeAndOpponentFollowTheirFallbacks) {
  // Three names for the parser: an exact enumerator, the same one in lower case, and bytes that
  // match none. Only the first is accepted.
  const std::string byCode = "FriendlyMatchByCode", lower = "friendlymatchbycode", junk = "\xff\xfe";
  EXPECT_EQ(ParseMatchType(&byCode, MT::Default), MT::FriendlyMatchByCode);
  EXPECT_EQ(ParseMatchType(&lower, MT::Default), MT::Default);
  EXPECT_EQ(ParseMatchType(&junk, MT::Default), MT::Default);
  EXPECT_EQ(ParseMatchType(nullptr, MT::Default), MT::Default);
  // The name is readable here and would give FriendlyMatchByCode, so the result proves that the
  // preference is looked at before the name.
  EXPECT_EQ(ParseMatchType(&byCode, MT::Practice), MT::Practice);

  MatchedMessage matched;
  auto player = [](std::string id, std::string hero) {
    MatchedMessage::MatchedPlayerInfo p;
    p.PlayerId = std::move(id);
    p.WayriderId = std::move(hero);
    return p;
  };
  // The table keys "a" and "b" differ from the player ids on purpose: the opponent is found by
  // PlayerId, not by key.
  matched.PlayerInfo["a"] = player("me", "hero-mine");
  // With only the local player in the table there is no opponent, which differs from an opponent
  // without a hero.
  EXPECT_FALSE(OpponentOf(matched, "me"));
  // An empty hero id has to come back as the starter one, while the player id is returned
  // unchanged.
  matched.PlayerInfo["b"] = player("them", "");
  auto opponent = OpponentOf(matched, "me");
  ASSERT_TRUE(opponent);
  EXPECT_EQ(opponent->PlayerId, "them");
  EXPECT_EQ(opponent->WayriderId, StarterWayriderId);
}

// The table grows from empty to the remote entry and then to both, and TeamsOf is called again at
// each step. This shows that each side is filled on its own: a missing local entry does not keep
// the remote team from being found.
TEST(MatchmakingOutcomeTest, TeamsComeFromEachSidesEntryAndStayEmptyWithoutOne) {
  MatchedMessage matched;
  auto player = [](std::string id, std::string team, std::string badge) {
    MatchedMessage::MatchedPlayerInfo p;
    p.PlayerId = std::move(id);
    p.TeamDisplayName = std::move(team);
    p.TeamBadgeId = std::move(badge);
    return p;
  };
  EXPECT_EQ(TeamsOf(matched, "me").LocalPlayerTeamName, "") << "an empty table";
  matched.PlayerInfo["b"] = player("them", "Far Foes", "badge-2");
  ExtraTeamData teams = TeamsOf(matched, "me");
  EXPECT_EQ(teams.LocalPlayerTeamName, "") << "no local entry";
  EXPECT_EQ(teams.RemotePlayerTeamName, "Far Foes");
  EXPECT_EQ(teams.RemotePlayerTeamBadgeId, "badge-2");
  matched.PlayerInfo["a"] = player("me", "Local Heroes", "badge-1");
  teams = TeamsOf(matched, "me");
  EXPECT_EQ(teams.LocalPlayerTeamName, "Local Heroes");
  EXPECT_EQ(teams.LocalPlayerTeamBadgeId, "badge-1");
  // Adding the local entry under the key "a" must not change the remote side, even if that entry
  // is visited first.
  EXPECT_EQ(teams.RemotePlayerTeamName, "Far Foes") << "the opponent is the entry with another id";
}

}  // namespace
}  // namespace Corvane

namespace Corvane {
namespace {

using namespace MatchmakingOutcome;
using MT = SharedConstants::MatchType;

// The table follows a name through ChooseArena's steps: matchmaker's arena, own setting, default,
// override. TutorialMode is checked beside the name because it depends on the match type alone; a
// tutorial that ends in the default or override arena still reports its mode.
TEST(MatchmakingOutcomeArenaTest, EachMatchTypePlaysInItsArena) {
  ArenaSettings settings;
  settings.DefaultArena = "Arena_Default";
  settings.NUE1Arena = "Arena_Nue1";
  settings.NUE2Arena = "Arena_Nue2";
  settings.TUTORIAL1Arena = "Arena_T1";
  settings.TUTORIAL4Arena = "Arena_T4";
  // TUTORIAL2 has no arena of its own set; "Arena_Gone" is not in the build.
  auto canLoad = [](const std::string& name) { return name != "Arena_Gone"; };
  struct Case {
    const char* name;
    MT type;
    std::string matched;
    std::string overrideArena;
    std::string arena;
    std::optional<MT> tutorial;
  };
  // canLoad accepts an empty name, so the TUTORIAL2 and "no arena" rows reach Arena_Default
  // through the empty-name check; only the Arena_Gone row gets there by a refused load. TUTORIAL5
  // has no arena setting and keeps Arena_Forest with no mode.
  const Case cases[] = {
      {"a standard match keeps the matchmaker's", MT::Default, "Arena_Forest", "", "Arena_Forest",
       std::nullopt},
      {"an event match keeps it too", MT::QX_EVT_0003, "Arena_Forest", "", "Arena_Forest", std::nullopt},
      {"first steps, part one", MT::NUE1, "Arena_Forest", "", "Arena_Nue1", MT::NUE1},
      {"first steps, part two", MT::NUE2, "Arena_Forest", "", "Arena_Nue2", MT::NUE2},
      {"tutorial 1", MT::TUTORIAL1, "Arena_Forest", "", "Arena_T1", MT::TUTORIAL1},
      {"tutorial 4", MT::TUTORIAL4, "", "", "Arena_T4", MT::TUTORIAL4},
      {"tutorial 5 is a plain match", MT::TUTORIAL5, "Arena_Forest", "", "Arena_Forest", std::nullopt},
      {"a tutorial without its arena set", MT::TUTORIAL2, "Arena_Forest", "", "Arena_Default", MT::TUTORIAL2},
      {"no arena from the matchmaker", MT::Default, "", "", "Arena_Default", std::nullopt},
      {"an arena the build lacks", MT::Practice, "Arena_Gone", "", "Arena_Default", std::nullopt},
      {"the override wins", MT::Default, "Arena_Forest", "Arena_Test", "Arena_Test", std::nullopt},
      {"the override wins over a tutorial's", MT::NUE1, "Arena_Forest", "Arena_Test", "Arena_Test", MT::NUE1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh copy for each row, so one row's override cannot carry over into the next.
    ArenaSettings withOverride = settings;
    withOverride.OverrideArena = c.overrideArena;
    const ArenaChoice choice = ChooseArena(c.type, c.matched, withOverride, canLoad);
    EXPECT_EQ(choice.Name, c.arena);
    EXPECT_EQ(choice.TutorialMode, c.tutorial);
  }
}

}  // namespace
}  // namespace Corvane
