#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <string>

#include "common/MetaGameEnums.h"
#include "matchmaking/ExtraTeamData.h"
#include "matchmaking/MatchMakingMessage.h"

namespace Corvane {

// What the matchmaking dialog shows when a search stops, and how it reads
// the faults and link states that stop it. Pure functions of their inputs;
// the dialog calls them on the main thread once a frame.
enum class DisplayError : int32_t {
  Generic = 0,
  InvalidDeck = 1,
  DuelExpired = 2,
  TimeOut = 3,
  ConnectionLost = 4,
  DediConnectionFailure = 5,
};
BOOST_DESCRIBE_ENUM(DisplayError, Generic, InvalidDeck, DuelExpired, TimeOut, ConnectionLost,
                    DediConnectionFailure)

namespace MatchmakingOutcome {

using Mirelle::Matchmaking::MatchedMessage;
using Mirelle::Matchmaking::MatchRequestException;
using Mirelle::Matchmaking::StartingMatchMessage;

// The message dialog's title key and body. Body is a localisation key,
// except for InvalidDeck, whose body is the message passed in (already
// localised). None for a value outside the enumeration: nothing is shown.
struct ErrorTexts {
  std::string TitleKey;
  std::string Body;
  bool BodyIsKey = true;
};
std::optional<ErrorTexts> TextsOf(DisplayError kind, const std::string& message);

// A stop with its title key (localised into the InvalidDeck body) and kind.
struct Stop {
  std::string TitleKey;
  DisplayError Kind = DisplayError::Generic;
};

// A faulted match request: a match-request fault names its own key (when not
// empty) and an invalid deck; every other fault is generic, titled
// "duelConnectionError" for a team duel, else "cannotReachInternet".
Stop OfRequestFault(const std::exception_ptr& fault, SharedConstants::MatchType matchType);

// The link as the dialog sees it in one frame.
struct LinkState {
  bool Connected = false;  // open or still connecting
  bool Pending = false;    // holds a pending message
  bool Matched = false;    // holds a matched message
  bool Starting = false;   // holds a starting message
  bool DediFailed = false;
  bool DuelExpired = false;
};

// While searching (before a pending or matched message): none while the
// search goes on; ConnectionLost once the link is gone.
std::optional<Stop> WhileSearching(const LinkState& link);

// What ends the wait for the start, in the order the dialog tests them; none
// while it goes on. Started is the hand-over; a link closed without a start
// is a TimeOut (after one gateway heartbeat).
enum class StartWait { Waiting, DuelExpired, DediFailed, Started, ClosedWithoutStart };
StartWait WaitingForStart(const LinkState& link);

// The match type named in the intent ("Default" when unreadable, exact
// case); a non-zero start-up preference always wins.
SharedConstants::MatchType ParseMatchType(const std::string* name, SharedConstants::MatchType preferred);

// The opponent of a matched message: the first entry whose player id is not
// the local player's, with the starter hero for an empty hero id; none when
// the table holds only the local player.
std::optional<MatchedMessage::MatchedPlayerInfo> OpponentOf(const MatchedMessage& matched,
                                                            const std::string& localPlayerId);

// A started match is the local player's when its player list names the
// local id (an unknown local id, empty, takes any): another player's match
// is never joined.
bool IsForPlayer(const StartingMatchMessage& started, const std::string& localPlayerId);

// The two sides' teams of a matched message: the local player's entry gives
// the local fields, the opponent's the remote ones; a side without an entry
// or without a team stays empty.
ExtraTeamData TeamsOf(const MatchedMessage& matched, const std::string& localPlayerId);

// The arena a match is played in. The tutorial and first-steps matches
// (NUE1, NUE2, TUTORIAL1..4) take their own arena setting and switch the
// battle to that tutorial mode; every other type keeps the matchmaker's
// arena. A name that is empty or that the build cannot load falls back to
// the default arena, and a set override arena replaces whatever was chosen.
struct ArenaSettings {
  std::string DefaultArena, OverrideArena;
  std::string NUE1Arena, NUE2Arena, TUTORIAL1Arena, TUTORIAL2Arena, TUTORIAL3Arena, TUTORIAL4Arena;
};
struct ArenaChoice {
  std::string Name;
  std::optional<SharedConstants::MatchType> TutorialMode;
};
ArenaChoice ChooseArena(SharedConstants::MatchType type, const std::string& matchedArenaId,
                        const ArenaSettings& settings,
                        const std::function<bool(const std::string&)>& canLoad);

// The hero shown for an opponent that sent none.
inline constexpr const char* StarterWayriderId = "3e7e50ca-5903-4981-814f-c40c90d7a3fa";

}  // namespace MatchmakingOutcome

}  // namespace Corvane
