/*
 * Maps faults, link flags and match messages to plain results through ordered checks, where an
 * earlier test decides over a later one. OfRequestFault and WhileSearching yield a Stop, whose
 * Kind is the value TextsOf turns into a title and body, while WaitingForStart sorts the later
 * wait into its endings. TeamsOf finds the remote side through OpponentOf, so both agree on who
 * the opponent is. The functions share no mutable state and need no call order among themselves.
 */
#include "matchmaking/MatchmakingOutcome.h"

#include <algorithm>

#include <boost/describe/enum_from_string.hpp>

namespace Corvane::MatchmakingOutcome {

std::optional<ErrorTexts> TextsOf(DisplayError kind, const std::string& message) {
  switch (kind) {
    case DisplayError::Generic:
      return ErrorTexts{"errorTitle", "genericError"};
    case DisplayError::InvalidDeck:
      return ErrorTexts{"invalidDeck", message, false};
    case DisplayError::DuelExpired:
      return ErrorTexts{"duelExpiredTitle", "duelExpired"};
    case DisplayError::TimeOut:
      return ErrorTexts{"matchmakingTimeoutTitle", "matchmaking_opponentFailed"};
    case DisplayError::ConnectionLost:
      return ErrorTexts{"connectionFailedTitle", "cannotReachInternet"};
    case DisplayError::DediConnectionFailure:
      return ErrorTexts{"errorTitle", "dediConnectionFailure"};
  }
  // Reached only by a value cast from outside the enumeration, since each enumerator returns
  // above. Without a default label, a compiler can warn when a new enumerator has no case.
  return std::nullopt;
}

Stop OfRequestFault(const std::exception_ptr& fault, SharedConstants::MatchType matchType) {
  Stop stop{matchType == SharedConstants::MatchType::TeamsFriendlyMatch ? "duelConnectionError"
                                                                        : "cannotReachInternet",
            DisplayError::Generic};
  // std::rethrow_exception on a null pointer is undefined behaviour, so this return has to come
  // before the try.
  if (!fault) return stop;
  try {
    std::rethrow_exception(fault);
  } catch (const MatchRequestException& e) {
    // Key and kind are set independently: an InvalidDeck fault with an empty key keeps the title
    // chosen above but still changes Kind.
    if (!e.ErrorLocsKey.empty()) stop.TitleKey = e.ErrorLocsKey;
    if (e.ErrorCause == MatchRequestException::Cause::InvalidDeck) stop.Kind = DisplayError::InvalidDeck;
  } catch (...) {
    // Any other fault keeps the generic texts.
  }
  return stop;
}

std::optional<Stop> WhileSearching(const LinkState& link) {
  if (link.Connected) return std::nullopt;
  return Stop{"connectionFailedTitle", DisplayError::ConnectionLost};
}

StartWait WaitingForStart(const LinkState& link) {
  const bool ends = link.Starting || !link.Connected || link.DediFailed || link.DuelExpired;
  if (!ends) return StartWait::Waiting;
  // The order decides when several flags are set: with Starting, DediFailed and DuelExpired all
  // true, the result is DuelExpired.
  if (link.DuelExpired) return StartWait::DuelExpired;
  if (link.DediFailed) return StartWait::DediFailed;
  // A start held on a closed link does not count: Starting true with Connected false falls through
  // to ClosedWithoutStart.
  if (link.Connected && link.Starting) return StartWait::Started;
  return StartWait::ClosedWithoutStart;
}

SharedConstants::MatchType ParseMatchType(const std::string* name, SharedConstants::MatchType preferred) {
  if (preferred != SharedConstants::MatchType::Default) return preferred;
  SharedConstants::MatchType parsed = SharedConstants::MatchType::Default;
  // The null test must come first, because c_str() is called on the pointed-to string.
  if (name == nullptr || !boost::describe::enum_from_string(name->c_str(), parsed))
    return SharedConstants::MatchType::Default;
  return parsed;
}

std::optional<MatchedMessage::MatchedPlayerInfo> OpponentOf(const MatchedMessage& matched,
                                                            const std::string& localPlayerId) {
  for (const auto& [key, player] : matched.PlayerInfo) {
    if (player.PlayerId == localPlayerId) continue;
    // A copy, so the starter id is filled in for the caller only and the matched message keeps its
    // empty one.
    auto opponent = player;
    if (opponent.WayriderId.empty()) opponent.WayriderId = StarterWayriderId;
    return opponent;
  }
  return std::nullopt;
}

bool IsForPlayer(const StartingMatchMessage& started, const std::string& localPlayerId) {
  if (localPlayerId.empty()) return true;
  return std::find(started.PlayerIds.begin(), started.PlayerIds.end(), localPlayerId) !=
         started.PlayerIds.end();
}

ExtraTeamData TeamsOf(const MatchedMessage& matched, const std::string& localPlayerId) {
  ExtraTeamData teams;
  for (const auto& [key, player] : matched.PlayerInfo) {
    if (player.PlayerId != localPlayerId) continue;
    teams.LocalPlayerTeamName = player.TeamDisplayName;
    teams.LocalPlayerTeamBadgeId = player.TeamBadgeId;
    break;
  }
  if (const auto opponent = OpponentOf(matched, localPlayerId)) {
    teams.RemotePlayerTeamName = opponent->TeamDisplayName;
    teams.RemotePlayerTeamBadgeId = opponent->TeamBadgeId;
  }
  return teams;
}

ArenaChoice ChooseArena(SharedConstants::MatchType type, const std::string& matchedArenaId,
                        const ArenaSettings& settings,
                        const std::function<bool(const std::string&)>& canLoad) {
  using MT = SharedConstants::MatchType;
  ArenaChoice choice{matchedArenaId, std::nullopt};
  // Stays null for types without an arena of their own. A pointer keeps that case apart from a
  // setting that exists but is empty.
  const std::string* own = nullptr;
  switch (type) {
    case MT::NUE1:
      own = &settings.NUE1Arena;
      break;
    case MT::NUE2:
      own = &settings.NUE2Arena;
      break;
    case MT::TUTORIAL1:
      own = &settings.TUTORIAL1Arena;
      break;
    case MT::TUTORIAL2:
      own = &settings.TUTORIAL2Arena;
      break;
    case MT::TUTORIAL3:
      own = &settings.TUTORIAL3Arena;
      break;
    case MT::TUTORIAL4:
      own = &settings.TUTORIAL4Arena;
      break;
    default:
      break;
  }
  if (own) {
    // Replaces the matchmaker's arena even when the setting is empty, so an unset tutorial arena
    // ends at the default and not at matchedArenaId.
    choice.Name = *own;
    choice.TutorialMode = type;
  }
  // An empty std::function throws when called, so it is tested first and counts as "cannot load".
  // canLoad is never asked about an empty name.
  if (choice.Name.empty() || !canLoad || !canLoad(choice.Name)) choice.Name = settings.DefaultArena;
  // Comes last and without asking canLoad, so the override is used as given. TutorialMode is left
  // as chosen above.
  if (!settings.OverrideArena.empty()) choice.Name = settings.OverrideArena;
  return choice;
}

}  // namespace Corvane::MatchmakingOutcome
