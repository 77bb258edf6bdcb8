// Text lookups and formats as every screen does them: the localization
// table of the current locale looked up by key (keys ignore case, a missing
// key answers itself), and a text with two placeholders filled.
//
// Each run looks up (or formats) 100,000 texts; the per-item time is the
// run's time over 100,000 (items_per_second's inverse). The baseline is a
// plain case-sensitive std::unordered_map lookup of the same keys.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/Localization.h"
#include "app/LocalizationService.h"
#include "common/Format.h"
#include "common/LocalizationSource.h"
#include "common/LocalizedString.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace {

constexpr int kItems = 100000;

struct Fixture {
  Fixture() {
    engine::EngineConfig config;
    config.clock = std::make_shared<engine::VirtualClock>();
    eng = std::make_unique<engine::Engine>(std::move(config));
    engine::Ref<engine::GameObject> go = engine::GameObject::Create("Localization");
    loc = go->AddComponent<Corvane::Localization>();
    Corvane::LocsData data;
    std::mt19937 rng(7);
    for (int i = 0; i < kItems; ++i) {
      std::string key = "_card" + std::to_string(i) + "_Name";
      std::string text = "Card number " + std::to_string(i) + " of {0} ({1})";
      data.LocMap[key] = text;
      plain.emplace(key, text);
      keys.push_back(key);
    }
    std::shuffle(keys.begin(), keys.end(), rng);
    (void)loc->MergeServerTexts(data);
  }
  std::unique_ptr<engine::Engine> eng;
  engine::Ref<Corvane::Localization> loc;
  std::unordered_map<std::string, std::string> plain;
  std::vector<std::string> keys;
};

Fixture& F() {
  static Fixture f;
  return f;
}

void BM_PlainMapLookup(benchmark::State& state) {
  Fixture& f = F();
  for (auto _ : state) {
    for (const auto& key : f.keys) {
      auto it = f.plain.find(key);
      std::string text = it != f.plain.end() ? it->second : key;
      benchmark::DoNotOptimize(text);
    }
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_PlainMapLookup)->Unit(benchmark::kMillisecond);

void BM_LookUpKeys(benchmark::State& state) {
  Fixture& f = F();
  for (auto _ : state) {
    for (const auto& key : f.keys) {
      std::string text = Harrowfen::Localization::LocalizationSource::GetText(key);
      benchmark::DoNotOptimize(text);
    }
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_LookUpKeys)->Unit(benchmark::kMillisecond);

void BM_FormatTwoArguments(benchmark::State& state) {
  Fixture& f = F();
  std::vector<std::string> texts;
  for (const auto& key : f.keys) texts.push_back(f.plain.at(key));
  int i = 0;
  for (auto _ : state) {
    for (const auto& text : texts) {
      std::string shown = Corvane::Format(text, ++i, "Ember Drake");
      benchmark::DoNotOptimize(shown);
    }
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_FormatTwoArguments)->Unit(benchmark::kMillisecond);

// Looked up and formatted, as a bound text refreshes.
void BM_LookUpAndFormat(benchmark::State& state) {
  Fixture& f = F();
  std::vector<Harrowfen::Localization::LocalizedString> refs;
  for (const auto& key : f.keys) refs.emplace_back(key);
  const Corvane::FormatArg args[] = {Corvane::FormatArg(12), Corvane::FormatArg("Ember Drake")};
  for (auto _ : state) {
    for (const auto& ref : refs) {
      std::string shown = ref.Format(args);
      benchmark::DoNotOptimize(shown);
    }
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_LookUpAndFormat)->Unit(benchmark::kMillisecond);

}  // namespace
