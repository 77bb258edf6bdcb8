/*
 * Filters card records by a list of predicates, weighs them by tiers and puts a query into words.
 * The three steps share no state, so none depends on another having run. Filtering and weighting
 * hand back the caller's record pointers, so the records must outlive the results. Filtering skips
 * absent records while weighting refuses them, so a filtered list can go straight into weighting
 * as long as it has no repeats.
 */
#include "battle/graphs/pools/CardPoolQuery.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

namespace Corvane {

std::vector<const CardQueryData*> CardPoolQuery::GetMatches(
    const std::vector<const CardQueryData*>& cards,
    const std::vector<std::shared_ptr<ICardAnalyzer>>& rules) {
  std::vector<const CardQueryData*> out;
  for (const CardQueryData* card : cards) {
    if (!card) continue;
    // all_of holds for an empty list, so no rules keep every record; an absent rule counts as
    // passed.
    if (std::all_of(rules.begin(), rules.end(), [&](const auto& r) { return !r || r->IsMatch(*card); }))
      out.push_back(card);
  }
  return out;
}

std::vector<CardWeight> CardPoolQuery::GetCardWeights(const std::vector<const CardQueryData*>& cards,
                                                      const std::vector<WeightedFilter>& filters) {
  std::unordered_set<const CardQueryData*> seen;
  for (const CardQueryData* card : cards)
    if (!card || !seen.insert(card).second)
      throw std::invalid_argument("a card record is given twice or is absent");
  // Holds indices into cards. They also fit out, which is filled in the same order.
  std::vector<std::vector<std::size_t>> matched(filters.size());
  for (std::size_t c = 0; c < cards.size(); ++c)
    for (std::size_t f = 0; f < filters.size(); ++f)
      if (filters[f].Filter && filters[f].Filter->IsMatch(*cards[c])) matched[f].push_back(c);
  std::vector<CardWeight> out;
  for (const CardQueryData* card : cards) out.emplace_back(1.0f, card);
  for (std::size_t f = 0; f < filters.size(); ++f) {
    if (matched[f].empty()) continue;
    // A weight of 0.75 over two cards gives each a factor of 0.375. A card that no filter matches
    // stays at 1.
    const float share = filters[f].Weight / static_cast<float>(matched[f].size());
    for (std::size_t c : matched[f]) out[c].Weight *= share;
  }
  return out;
}

std::string CardPoolQuery::Describe(const std::vector<std::shared_ptr<ICardAnalyzer>>& rules,
                                    const std::vector<std::string>& additions) {
  std::vector<std::string> texts;
  for (const auto& r : rules)
    if (r)
      if (std::optional<std::string> t = r->GetCardDescriptor()) texts.push_back(std::move(*t));
  // Added before the joining, so two texts read "A, and B".
  if (texts.size() > 1) texts.back() = "and " + texts.back();
  std::string out = texts.empty() ? "Get all cards" : "Get cards that ";
  for (std::size_t i = 0; i < texts.size(); ++i) out += (i ? ", " : "") + texts[i];
  if (!additions.empty()) {
    out += ", plus ";
    for (std::size_t i = 0; i < additions.size(); ++i) out += (i ? ", " : "") + additions[i];
  }
  return out;
}

}  // namespace Corvane
