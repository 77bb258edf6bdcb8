/*
 * Turns roster, deck, league and event records into what the hero selection shows. The deck
 * functions work on a validity map owned by the caller: SeedStarter gives the starter its entry,
 * DecksToValidate lists the decks still without one, and ResolveChosenDeck accepts a stored id
 * only if the map holds it. EvaluateLeague runs before ChooseRecruitOffer, which reads its result.
 * FindHero returns a pointer into the caller's vector, so it must not outlive that vector or a
 * change to it.
 */
#include "ui/WayriderSelectionRules.h"

#include <algorithm>

#include "common/Format.h"

namespace Corvane::WayriderSelectionRules {

namespace {

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The first league with the name wins, and the pointer refers to an element of leagues.
const League* FindLeague(const std::vector<League>& leagues, const std::string& name) {
  auto it =
      std::find_if(leagues.begin(), leagues.end(), [&](const League& l) { return l.LeagueName == name; });
  return it == leagues.end() ? nullptr : &*it;
}

}  // namespace

ShownHeroes SelectShownHeroes(const std::vector<WayriderResponse>& roster, const std::string& currentId,
                              const std::vector<std::string>* bannedIds,
                              const std::vector<std::string>* availableIds) {
  ShownHeroes out;
  out.CurrentId = currentId;
  // The available list is not read on this path, and currentId is kept even when the roster lacks
  // it.
  if (bannedIds == nullptr || bannedIds->empty()) {
    out.Shown = roster;
    return out;
  }
  static const std::vector<std::string> none;
  // With bans but a null available list, nothing is shown and the viewed hero is replaced by the
  // empty id.
  const auto& available = availableIds != nullptr ? *availableIds : none;
  for (const auto& hero : roster) {
    if (Contains(available, hero.WayriderId)) out.Shown.push_back(hero);
  }
  if (!Contains(available, currentId)) {
    auto owned =
        std::find_if(out.Shown.begin(), out.Shown.end(), [](const WayriderResponse& h) { return h.Owned; });
    out.CurrentId = owned == out.Shown.end() ? std::string() : owned->WayriderId;
    out.CurrentReplaced = true;
  }
  return out;
}

const WayriderResponse* FindHero(const std::vector<WayriderResponse>& shown, const std::string& id) {
  auto it =
      std::find_if(shown.begin(), shown.end(), [&](const WayriderResponse& h) { return h.WayriderId == id; });
  return it == shown.end() ? nullptr : &*it;
}

std::shared_ptr<DeckSet> FindDeckSet(const std::vector<std::shared_ptr<DeckSet>>& sets,
                                     const std::string& wayriderId) {
  for (const auto& set : sets) {
    if (set && set->WayriderId == wayriderId) return set;
  }
  return nullptr;
}

void SeedStarter(const DeckSet& set, ValidatedDecks& validated) {
  // try_emplace leaves an existing entry alone, so a result of false already stored for the
  // starter stays false.
  if (set.Starter) validated.try_emplace(set.Starter->Id, true);
}

std::vector<std::shared_ptr<DeckResponse>> DecksToValidate(const DeckSet& set,
                                                           const ValidatedDecks& validated) {
  std::vector<std::shared_ptr<DeckResponse>> out;
  for (const auto& deck : set.Decks) {
    // Only the key counts: a deck stored as false is done and is not listed again.
    if (deck && !validated.contains(deck->Id)) out.push_back(deck);
  }
  return out;
}

ChosenDeck ResolveChosenDeck(const DeckSet& set, const ValidatedDecks& validated,
                             const std::string& storedId) {
  // This tests for an entry, not for a valid result, so a deck known to be invalid can stay
  // chosen.
  if (validated.contains(storedId)) return {storedId, false};
  return {set.Starter ? set.Starter->Id : std::string(), true};
}

std::vector<std::shared_ptr<DeckResponse>> OrderDecks(const DeckSet& set) {
  std::vector<std::shared_ptr<DeckResponse>> out;
  // Null entries are dropped first because the comparison below dereferences both decks.
  for (const auto& deck : set.Decks) {
    if (deck) out.push_back(deck);
  }
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
    return a->CreatedAt.value_or(0) < b->CreatedAt.value_or(0);
  });
  // Inserted after the sort, so the starter's own creation time cannot move it from the front.
  if (set.Starter) out.insert(out.begin(), set.Starter);
  return out;
}

int32_t ColorBits(const std::optional<std::vector<SharedConstants::Color>>& colors) {
  int32_t bits = static_cast<int32_t>(SharedConstants::Color::Colorless);
  if (colors) {
    for (auto c : *colors) bits |= static_cast<int32_t>(c);
  }
  return bits;
}

float FadeAlpha(bool fadeIn, float progress) {
  float p = std::clamp(progress, 0.0f, 1.0f);
  return fadeIn ? p : 1.0f - p;
}

LeagueProgress EvaluateLeague(const std::vector<League>& leagues, const std::string& requiredLeague,
                              const PlayerChestProgressResponse& progress) {
  LeagueProgress out;
  // Met starts as true, so this return and the one for an unknown league both report a requirement
  // that is met.
  if (requiredLeague.empty()) return out;
  const League* required = FindLeague(leagues, requiredLeague);
  if (required == nullptr) return out;
  out.Ceiling = required->LeaguePointCeiling;
  if (progress.LeaguePoints >= out.Ceiling) return out;
  // From here the requirement is unmet. If the current league is unknown, ShowGroup stays false
  // and ChooseRecruitOffer yields None.
  out.Met = false;
  const League* current = FindLeague(leagues, progress.CurrentLeagueName);
  if (current == nullptr) return out;
  // Widened: both ceilings come from the server.
  int64_t span = int64_t{out.Ceiling} - current->LeaguePointCeiling;
  // The difference of two int32 values can need 33 bits, so it is clamped before it is narrowed.
  out.Span = static_cast<int32_t>(std::clamp<int64_t>(span, INT32_MIN, INT32_MAX));
  // Testing the span first avoids dividing by zero or a negative. 150 points over a span of 200
  // fill 0.75; 999 over 200 clamps to 1.
  out.Fill = span <= 0 ? 1.0f
                       : std::clamp(static_cast<float>(progress.LeaguePoints) / static_cast<float>(span),
                                    0.0f, 1.0f);
  out.ProgressText = Format("{0}/{1}", progress.LeaguePoints, out.Span);
  out.ShowGroup = true;
  return out;
}

RecruitOffer ChooseRecruitOffer(bool hasKeys, const LeagueProgress& league) {
  // The league is checked before the keys, so holding keys does not help while it is unmet.
  if (!league.Met) return league.ShowGroup ? RecruitOffer::LeagueRequired : RecruitOffer::None;
  return hasKeys ? RecruitOffer::Recruit : RecruitOffer::AltRecruit;
}

float BounceEnd(float start, float end, float rectOffset, float bounceDistancePercent) {
  // With offset -50 and percent 0.2, r is -10: a scroll from 0 to -300 ends at -310, one from -300
  // to 0 at 10.
  float r = rectOffset * bounceDistancePercent;
  return start - end > 0 ? end + r : end - r;
}

std::shared_ptr<DeckResponse> LockInDeck(const DeckSet& set, const std::string& deckId) {
  // The starter is compared first, so it wins over an own deck with the same id.
  if (set.Starter && set.Starter->Id == deckId) return set.Starter;
  for (const auto& deck : set.Decks)
    if (deck && deck->Id == deckId) return deck;
  return nullptr;
}

}  // namespace Corvane::WayriderSelectionRules
