#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/CardColors.h"
#include "decks/DeckSet.h"
#include "decks/WayriderResponse.h"
#include "progression/leagues/League.h"

namespace Corvane {

// The decisions of the hero selection screen that depend only on the records
// the view models return: which heroes show, which decks are validated and
// which deck counts as chosen, deck order, fades, recruit offers and league
// progress. Pure functions; the screen and its slots call them on the main
// thread.
namespace WayriderSelectionRules {

// Validity of every deck validated so far, by deck id.
using ValidatedDecks = std::unordered_map<std::string, bool>;

// The heroes a refresh shows and the hero it views.
struct ShownHeroes {
  std::vector<WayriderResponse> Shown;  // in roster order
  std::string CurrentId;                // the viewed hero after the event's rule
  bool CurrentReplaced = false;         // the viewed hero was outside the event's list
};

// An event that bans at least one hero shows only its available heroes; a
// viewed hero outside them is replaced by the first owned available hero
// (none owned: the id becomes empty and the caller leaves the screen). Any
// other event, and no event, show the whole roster.
ShownHeroes SelectShownHeroes(const std::vector<WayriderResponse>& roster, const std::string& currentId,
                              const std::vector<std::string>* bannedIds,
                              const std::vector<std::string>* availableIds);

// The record of the viewed hero among the shown ones; none when it is missing.
const WayriderResponse* FindHero(const std::vector<WayriderResponse>& shown, const std::string& id);

// The first deck set of a hero; null when the hero has none.
std::shared_ptr<DeckSet> FindDeckSet(const std::vector<std::shared_ptr<DeckSet>>& sets,
                                     const std::string& wayriderId);

// The deck of a set an event locks in: the starter when its id is deckId,
// else the first of the set's decks with that id; null when none has it.
std::shared_ptr<DeckResponse> LockInDeck(const DeckSet& set, const std::string& deckId);

// A starter deck counts as valid without validation: seeds its entry.
void SeedStarter(const DeckSet& set, ValidatedDecks& validated);

// The hero's own decks that have no entry yet, in list order: each is
// validated once for the life of the screen.
std::vector<std::shared_ptr<DeckResponse>> DecksToValidate(const DeckSet& set,
                                                           const ValidatedDecks& validated);

// The deck that counts as chosen: the stored choice when it was validated,
// else the starter (the caller stores the starter again). Empty without a
// starter and without a known choice.
struct ChosenDeck {
  std::string Id;
  bool FellBackToStarter = false;
};
ChosenDeck ResolveChosenDeck(const DeckSet& set, const ValidatedDecks& validated,
                             const std::string& storedId);

// The deck buttons' order: the starter first (when there is one), then the
// own decks by creation time ascending, stable; no creation time counts as 0.
std::vector<std::shared_ptr<DeckResponse>> OrderDecks(const DeckSet& set);

// The create-deck button shows while a hero has fewer decks than this,
// starter included.
inline constexpr int MaxDecksPerHero = 4;
inline bool ShowsCreateDeckButton(int decksShown) { return decksShown < MaxDecksPerHero; }

// The OR of a deck's colours (Colorless 0 when none).
int32_t ColorBits(const std::optional<std::vector<SharedConstants::Color>>& colors);
inline bool HasColor(int32_t bits, SharedConstants::Color c) { return (bits & static_cast<int32_t>(c)) != 0; }

// A fade's alpha at a progress, clamped to the ends: 0 to 1 fading in, 1 to 0
// fading out.
float FadeAlpha(bool fadeIn, float progress);

// What a hero not owned offers: the recruit button while the player holds
// keys, else the alternate price; the league group instead of either while the
// required league is not reached; nothing when the league progress cannot be
// shown.
enum class RecruitOffer { Recruit, AltRecruit, LeagueRequired, None };

// The league requirement of a hero: whether it is met and, when not, the
// progress group's text and fill.
struct LeagueProgress {
  bool Met = true;
  bool ShowGroup = false;    // false when the requirement is met or the current league is unknown
  int32_t Ceiling = 0;       // the required league's point ceiling
  int32_t Span = 0;          // ceiling minus the current league's ceiling
  float Fill = 0;            // 0..1
  std::string ProgressText;  // "{points}/{span}"
};

// An empty or unknown required league counts as met. The fill is
// points / span clamped to 0..1; a span of 0 or less fills the bar.
LeagueProgress EvaluateLeague(const std::vector<League>& leagues, const std::string& requiredLeague,
                              const PlayerChestProgressResponse& progress);

RecruitOffer ChooseRecruitOffer(bool hasKeys, const LeagueProgress& league);

// Whether a hero not owned may carry the unlockable arrow: the league
// requirement is met and the player holds hero currency.
inline bool ShowsUnlockArrow(bool owned, bool leagueMet, int64_t wrBucks) {
  return !owned && leagueMet && wrBucks > 0;
}

// The overshoot point of an animated scroll along one axis: the end moved by
// the target rectangle's offset (its edge relative to its pivot) times the
// percent, added when the scroll runs towards lower values, else taken away.
float BounceEnd(float start, float end, float rectOffset, float bounceDistancePercent);

}  // namespace WayriderSelectionRules

}  // namespace Corvane
