// The collection screen's card list over a 5,000-card collection: grouping,
// filtering and sorting it for each sort mode (what a change of the sort or
// an ownership, finish or crafting filter costs, since those only regroup
// the cached cards), and the list loader's share of a frame while the list
// scrolls (the entries built again and compared with the shown ones, which
// refills the items in place), beside an empty frame of the same engine. The
// baseline sorts the same cards once by cost with comparisons, the growth of
// an O(n log n) sort.
// Grouping and the baseline also run at 100 times the cards; the closing
// lines give each one's time at 500,000 cards over its time at 5,000 and the
// list frame over the empty frame (CPU time: the machine may be shared).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"
#include "collection/CardListEntries.h"
#include "collection/CardListGrouping.h"
#include "collection/CraftingInfo.h"
#include "common/CardColors.h"
#include "common/CardEnums.h"
#include "engine/Clock.h"
#include "engine/Engine.h"

namespace {

using Corvane::CardListGrouping;
using Corvane::CardListSettings;
using Corvane::CollectionSortMode;
using Corvane::PlayerCardResponse;

constexpr int kCards = 5000;
constexpr int kColours[] = {1, 2, 4, 8, 16, 3, 9, 24, 0, 15};

std::vector<PlayerCardResponse> Collection(int count = kCards) {
  std::vector<PlayerCardResponse> cards;
  cards.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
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

Corvane::CraftingInfo Recipes(int count = kCards) {
  Corvane::CraftingInfo info;
  info.Recipes.emplace();
  for (int i = 0; i < count; i += 3)
    info.Recipes->push_back({"card-" + std::to_string(i), std::nullopt, i % 2 == 0, true, {}, {}, {}});
  return info;
}

std::string Name(const PlayerCardResponse& c) { return c.TolvarId; }

void BM_GroupAndFilter(benchmark::State& state) {
  const auto cards = Collection(static_cast<int>(state.range(1)));
  const auto recipes = Recipes(static_cast<int>(state.range(1)));
  CardListSettings settings;
  settings.Sort = static_cast<CollectionSortMode>(state.range(0));
  settings.Ownership = Corvane::CollectionOwnershipFilter::All;
  size_t shown = 0;
  // The list's own grouping, as the collection's model keeps it: each call
  // regroups on the memory of the one before once that list is dropped.
  CardListGrouping grouping;
  for (auto _ : state) {
    const auto groups = grouping.Group(cards, settings, &recipes, Name);
    shown = 0;
    for (const auto& g : groups) shown += g.Cards.size();
    benchmark::DoNotOptimize(shown);
  }
  state.counters["shown"] = static_cast<double>(shown);
}
// Each grouping and baseline runs several times: the closing lines take the
// median of its runs, so that a turn of another process on the core during
// one run does not decide the ratio.
constexpr int kRepetitions = 7;

BENCHMARK(BM_GroupAndFilter)
    ->ArgsProduct({{0, 1, 2, 3}, {kCards, 100 * kCards}})
    ->Repetitions(kRepetitions)
    ->Unit(benchmark::kMicrosecond);

// The cards' costs and places copied into compact records and those
// sorted by comparisons: the growth of a plain O(n log n) sort (comparing
// through pointers to the cards would add a cache miss per comparison once
// the collection outgrows the cache, and no longer show n log n).
void BM_BaselineSortByCost(benchmark::State& state) {
  const auto cards = Collection(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::vector<std::pair<int32_t, uint32_t>> sorted;
    sorted.reserve(cards.size());
    for (std::size_t i = 0; i < cards.size(); ++i)
      sorted.emplace_back(cards[i].Cost, static_cast<uint32_t>(i));
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    benchmark::DoNotOptimize(sorted.data());
  }
}
BENCHMARK(BM_BaselineSortByCost)
    ->Arg(kCards)
    ->Arg(100 * kCards)
    ->Repetitions(kRepetitions)
    ->Unit(benchmark::kMicrosecond);

engine::EngineConfig BenchEngine() {
  engine::EngineConfig config;
  config.clock = std::make_shared<engine::VirtualClock>();
  return config;
}

void BM_EmptyFrame(benchmark::State& state) {
  engine::Engine engine(BenchEngine());
  for (auto _ : state) engine.StepFrame(1.0f / 60.0f);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

void BM_ListFrameWhileScrolling(benchmark::State& state) {
  engine::Engine engine(BenchEngine());
  const auto cards = Collection();
  // The view model's cached list, as the loader is handed it every frame.
  const auto groups =
      std::make_shared<const std::vector<Corvane::CardCollectionGroup>>(CardListGrouping::Build(
          cards, {CollectionSortMode::Cost, Corvane::CollectionOwnershipFilter::All}, nullptr, Name));
  Corvane::CardListEntries entries;
  entries.AlwaysRebuildCardList = false;
  int filter = 0;
  entries.SetCards(groups, 4, &filter, "Cost+All+All", 2);
  size_t rebuilt = 0;
  for (auto _ : state) {
    engine.StepFrame(1.0f / 60.0f);
    const auto update = entries.SetCards(groups, 4, &filter, "Cost+All+All", 2);
    rebuilt += update && update->Rebuild;
    benchmark::DoNotOptimize(entries.Entries().size());
  }
  state.counters["rebuilds"] = static_cast<double>(rebuilt);
}
BENCHMARK(BM_ListFrameWhileScrolling)->Unit(benchmark::kMicrosecond);

// Each grouping's time at 100 times the cards over its time at 5,000 cards,
// and the list frame over the empty frame: the medians of their runs.
class Growth : public bench::ReportAddition {
 public:
  void Runs(const std::vector<benchmark::BenchmarkReporter::Run>& runs) override {
    for (const auto& r : runs) {
      if (r.error_occurred || r.run_type != benchmark::BenchmarkReporter::Run::RT_Iteration) continue;
      // By function and arguments (the name also states the repetitions).
      std::string name = r.run_name.function_name;
      if (!r.run_name.args.empty()) name += "/" + r.run_name.args;
      _times[name].push_back(r.GetAdjustedCPUTime());
    }
  }
  void Finalize() override {
    const auto median = [](std::vector<double> times) {
      std::sort(times.begin(), times.end());
      const std::size_t n = times.size();
      return n % 2 == 1 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
    };
    const auto ratio = [&](const std::string& a, const std::string& b) {
      const auto x = _times.find(a), y = _times.find(b);
      if (x == _times.end() || y == _times.end()) return;
      const double below = median(y->second);
      if (below > 0)
        std::printf("%s / %s = %.1f (medians of %zu and %zu runs)\n", a.c_str(), b.c_str(),
                    median(x->second) / below, x->second.size(), y->second.size());
    };
    const std::string small = std::to_string(kCards), large = std::to_string(100 * kCards);
    for (int mode = 0; mode < 4; ++mode) {
      const std::string name = "BM_GroupAndFilter/" + std::to_string(mode) + "/";
      ratio(name + large, name + small);
    }
    ratio("BM_BaselineSortByCost/" + large, "BM_BaselineSortByCost/" + small);
    ratio("BM_ListFrameWhileScrolling", "BM_EmptyFrame");
  }

 private:
  std::map<std::string, std::vector<double>> _times;
};
const bool kGrowthAdded = bench::AddToReport(std::make_unique<Growth>());

}  // namespace
