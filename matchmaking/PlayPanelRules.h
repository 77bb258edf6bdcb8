#pragma once

#include <memory>
#include <optional>
#include <string>

#include "common/Intent.h"
#include "common/MetaGameEnums.h"
#include "decks/DeckResponse.h"
#include "matchmaking/DebugMatchArgs.h"
#include "progression/events/Mode.h"

namespace Corvane {

// What a press of the main menu's Play button starts, and the scene extras
// it hands on. Pure functions; the play panel calls them on the main thread.
namespace PlayPanelRules {

// The localisation key of the button's caption in a play mode.
const char* CaptionKey(RunBasedEvents::ModeType mode);

// A press starts either a training match straight into the battle scene or
// a matchmade one through the matchmaking dialog. Training mode trains,
// except for a match by code, which is always matchmade.
struct PlayStart {
  bool Training = false;
  SharedConstants::MatchType Type = SharedConstants::MatchType::Default;
  // The training hero: the starter hero, none for the last training match
  // (which plays the selected deck).
  std::optional<std::string> WayriderId;
};
PlayStart ChooseStart(RunBasedEvents::ModeType mode, SharedConstants::MatchType requested,
                      SharedConstants::MatchType nextTraining);

// The extras of a matchmade match, in this order: "Scene", "DeckId",
// "WayriderId", "MatchType" (the enumerator name), "Code" and
// "DebugMatchArgs" (each an empty value when none).
std::shared_ptr<Tolvar::Intent::ExtrasMap> MatchExtras(
    const std::string& sceneName, const DeckResponse& deck, SharedConstants::MatchType type,
    const std::optional<std::string>& code, const std::optional<Scripts::Net::DebugMatchArgs>& debugArgs);

// The extras of a training match: "DeckId", "WayriderId", "MatchType".
std::shared_ptr<Tolvar::Intent::ExtrasMap> TrainingExtras(const std::string& deckId,
                                                          const std::string& wayriderId,
                                                          SharedConstants::MatchType type);

// The enumerator name of a match type ("" for a value outside the list).
std::string MatchTypeName(SharedConstants::MatchType type);

}  // namespace PlayPanelRules

}  // namespace Corvane
