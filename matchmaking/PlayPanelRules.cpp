/*
 * Holds the decisions behind a Play press as functions without state. ChooseStart settles whether
 * to train and with which match type and hero, and MatchExtras or TrainingExtras packs such values
 * for the next scene. Both maps carry the match type as text from MatchTypeName.
 */
#include "matchmaking/PlayPanelRules.h"

#include <boost/describe/enum_to_string.hpp>

#include "matchmaking/MatchmakingOutcome.h"

namespace Corvane::PlayPanelRules {

using MatchType = SharedConstants::MatchType;

const char* CaptionKey(RunBasedEvents::ModeType mode) {
  switch (mode) {
    case RunBasedEvents::ModeType::Training:
      return "train";
    case RunBasedEvents::ModeType::Event:
      return "playEventButtonText";
    default:
      return "play";
  }
}

PlayStart ChooseStart(RunBasedEvents::ModeType mode, MatchType requested, MatchType nextTraining) {
  // A match by code keeps its own type and ignores nextTraining: Training with FriendlyMatchByCode
  // and TUTORIAL2 gives {false, FriendlyMatchByCode, none}.
  if (mode != RunBasedEvents::ModeType::Training || requested == MatchType::FriendlyMatchByCode)
    return {false, requested, std::nullopt};
  // Here the requested type is dropped instead: Default with TUTORIAL1 next gives type TUTORIAL1
  // and the starter hero.
  PlayStart start{true, nextTraining, std::nullopt};
  if (nextTraining != MatchType::TUTORIAL5) start.WayriderId = MatchmakingOutcome::StarterWayriderId;
  return start;
}

std::string MatchTypeName(MatchType type) {
  // The null fallback marks a value without an enumerator; it must not reach the std::string
  // constructor, hence the check below.
  const char* name = boost::describe::enum_to_string(type, nullptr);
  return name != nullptr ? name : "";
}

std::shared_ptr<Tolvar::Intent::ExtrasMap> MatchExtras(
    const std::string& sceneName, const DeckResponse& deck, MatchType type,
    const std::optional<std::string>& code, const std::optional<Scripts::Net::DebugMatchArgs>& debugArgs) {
  auto extras = std::make_shared<Tolvar::Intent::ExtrasMap>();
  extras->Add("Scene", sceneName);
  extras->Add("DeckId", deck.Id);
  extras->Add("WayriderId", deck.WayriderId);
  extras->Add("MatchType", MatchTypeName(type));
  // The optional is unwrapped, so readers cast to std::string, after testing has_value because the
  // key is present even without a code.
  extras->Add("Code", code ? std::any(*code) : std::any());
  extras->Add("DebugMatchArgs", debugArgs ? std::any(*debugArgs) : std::any());
  return extras;
}

std::shared_ptr<Tolvar::Intent::ExtrasMap> TrainingExtras(const std::string& deckId,
                                                          const std::string& wayriderId, MatchType type) {
  auto extras = std::make_shared<Tolvar::Intent::ExtrasMap>();
  extras->Add("DeckId", deckId);
  extras->Add("WayriderId", wayriderId);
  extras->Add("MatchType", MatchTypeName(type));
  return extras;
}

}  // namespace Corvane::PlayPanelRules
