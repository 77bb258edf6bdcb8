// The collection screen's card list over a 5,000-card collection: grouping,
// filtering and sorting it for each sort mode (what a change of the sort or
// an ownership, finish or crafting filter costs, since those only regroup
// the cached cards), and the list loader's share of a frame while the list
// scrolls (the entries built again and compared with the shown ones, which
// refills the items in place). The baseline sorts the same cards once by
// cost, the least any re-sort must do.
#include <algorithm>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "collection/CardListEntries.h"
#include "collection/CardListGrouping.h"
#include "collection/CraftingInfo.h"

namespace {

using Corvane::CardListGrouping;
using Corvane::CardListSettings;
using Corvane::CollectionSortMode;
using Corvane::PlayerCardResponse;

constexpr int kCards = 5000;
constexpr int kColours[] = {1, 2, 4, 8, 16, 3, 9, 24, 0, 15};

std::vector<PlayerCardResponse> Collection() {
  std::vector<PlayerCardResponse> cards;
  cards.reserve(kCards);
  for (int i = 0; i < kCards; ++i) {
    PlayerCardResponse c;
    c.Id = "card-" + std::to_string(i);
    c.TolvarId = c.Id;
    c.Cost = i % 11;
    c.SetId = static_cast<Corvane::GameConstants::CardSet>(i % 28 - 4);
    c.Rarity = static_cast<Corvane::GameConstants::Rarity>(i % 7);
    c.Color = static_cast<Corvane::SharedConstants::Color>(kColours[i % 10]);
    c.CardType = static_cast<Corvane::SharedConstants::CardType>(i % 6);
    c.Count = i % 4;
    c.AllowedCount = 3;
    c.IsOwned = c.Count > 0;
    c.IsNew = i % 97 == 0;
    if (i % 5 == 0) c.VariationId = "Foil";
    cards.push_back(std::move(c));
  }
  return cards;
}

Corvane::CraftingInfo Recipes() {
  Corvane::CraftingInfo info;
  info.Recipes.emplace();
  for (int i = 0; i < kCards; i += 3)
    info.Recipes->push_back({"card-" + std::to_string(i), std::nullopt, i % 2 == 0, true, {}, {}, {}});
  return info;
}

std::string Name(const PlayerCardResponse& c) { return c.TolvarId; }

void BM_GroupAndFilter(benchmark::State& state) {
  const auto cards = Collection();
  const auto recipes = Recipes();
  CardListSettings settings;
  settings.Sort = static_cast<CollectionSortMode>(state.range(0));
  settings.Ownership = Corvane::CollectionOwnershipFilter::All;
  size_t shown = 0;
  for (auto _ : state) {
    const auto groups = CardListGrouping::Build(cards, settings, &recipes, Name);
    shown = 0;
    for (const auto& g : groups) shown += g.Cards.size();
    benchmark::DoNotOptimize(shown);
  }
  state.counters["shown"] = static_cast<double>(shown);
}
BENCHMARK(BM_GroupAndFilter)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_BaselineSortByCost(benchmark::State& state) {
  const auto cards = Collection();
  for (auto _ : state) {
    std::vector<const PlayerCardResponse*> sorted;
    sorted.reserve(cards.size());
    for (const auto& c : cards) sorted.push_back(&c);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto* a, const auto* b) { return a->Cost < b->Cost; });
    benchmark::DoNotOptimize(sorted.data());
  }
}
BENCHMARK(BM_BaselineSortByCost)->Unit(benchmark::kMicrosecond);

void BM_ListFrameWhileScrolling(benchmark::State& state) {
  const auto cards = Collection();
  const auto groups = CardListGrouping::Build(
      cards, {CollectionSortMode::Cost, Corvane::CollectionOwnershipFilter::All}, nullptr, Name);
  Corvane::CardListEntries entries;
  entries.AlwaysRebuildCardList = false;
  int filter = 0;
  entries.SetCards(groups, 4, &filter, "Cost+All+All", 2);
  size_t rebuilt = 0;
  for (auto _ : state) {
    const auto update = entries.SetCards(groups, 4, &filter, "Cost+All+All", 2);
    rebuilt += update && update->Rebuild;
    benchmark::DoNotOptimize(entries.Entries().size());
  }
  state.counters["rebuilds"] = static_cast<double>(rebuilt);
}
BENCHMARK(BM_ListFrameWhileScrolling)->Unit(benchmark::kMicrosecond);

}  // namespace
