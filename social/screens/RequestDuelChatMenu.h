#pragma once

#include <memory>
#include <optional>
#include <string>

#include <boost/describe/class.hpp>

#include "common/Intent.h"
#include "engine/Behaviour.h"
#include "engine/TypeCode.h"

class CancelConfirmDialog;
class MessageDialog;
namespace Corvane {
class IntroMatchMakingDialog;
}

namespace Corvane::Scripts::UI::Teams::FriendlyDuel {

class DuelRequestButton;

// Enters a friendly duel from the team chat: a challenge (no duel id) from
// the challenge button, or an open duel taken up from its row. Either way the
// player's selected deck is used and the play mode must be the standard one;
// when it is not, the player is asked to switch first. A mode that cannot be
// read restores the challenge button and shows the generic error instead of
// entering matchmaking.
//
// Only one entry runs at a time: a second press while one runs, or while
// its matchmaking dialog is open, is refused with a warning in the log (the
// matchmaking dialog already covers the screen).
//
// The match parameters are one map reused by every entry; keys in order:
// "Scene" "BattleScene", "DeckId", "WayriderId", "MatchType"
// "TeamsFriendlyMatch", "Code" (none), "DebugMatchArgs" (none), and "DuelId"
// once an entry has set it (none for a challenge). Main thread only.
class RequestDuelChatMenu : public engine::Behaviour {
 public:
  RequestDuelChatMenu();

  engine::Ref<IntroMatchMakingDialog> _matchMakingPrefab;
  engine::Ref<DuelRequestButton> _requestButton;
  engine::Ref<::CancelConfirmDialog> _cancelConfirmDialog;
  engine::Ref<::MessageDialog> _messageDialog;

  void OnRequestDuelButton();
  void AcceptDuel(std::string duelId);
  void CancelDuel();

  // True while an entry runs or its matchmaking dialog is open.
  bool IsEntering() const;
  const Tolvar::Intent::ExtrasMap& Data() const { return *data; }
  // Writes the last read deck and the duel id into the match parameters.
  void PrepareCombatData(const std::optional<std::string>& duelId);

 private:
  engine::Routine AskForDuel(std::optional<std::string> duelId);
  engine::Routine LaunchDuel(std::optional<std::string> duelId);
  engine::Routine SelectStandardAndDuel(std::optional<std::string> duelId);
  engine::Routine GetDeckInfo();
  void ShowSetToStandardDialog(std::optional<std::string> duelId);
  void SendCombatRequest(std::optional<std::string> duelId);
  void StartEntry(std::optional<std::string> duelId);

  std::optional<std::string> _deckID, _wrID;
  std::shared_ptr<Tolvar::Intent::ExtrasMap> data;
  bool _entryRunning = false;
  engine::Ref<IntroMatchMakingDialog> _matchMakingInstance;

  BOOST_DESCRIBE_CLASS(RequestDuelChatMenu, (engine::Behaviour),
                       (_matchMakingPrefab, _requestButton, _cancelConfirmDialog, _messageDialog), (), ())
};

}  // namespace Corvane::Scripts::UI::Teams::FriendlyDuel

ENGINE_TYPE_EXTERN(Corvane::Scripts::UI::Teams::FriendlyDuel::RequestDuelChatMenu);
