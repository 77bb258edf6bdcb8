// A deck code round trip as sharing does it: a 40-card deck with a land
// written to its text (comments, body, gzip, Base64) and read back.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "decks/DeckEncoder.h"

namespace {

std::vector<Corvane::ExportDeckEntry> FortyCards() {
  std::vector<Corvane::ExportDeckEntry> cards;
  for (int i = 0; i < 20; ++i) {
    char id[37];
    std::snprintf(id, sizeof id, "00000000-0000-4000-8000-%012d", i);
    cards.emplace_back(id, i % 7, 2);
  }
  return cards;
}

void DeckCodeRoundTrip(benchmark::State& state) {
  const Corvane::DeckEncoder encoder([](std::string_view key) { return std::string(key); });
  const auto cards = FortyCards();
  const std::string hero = "0943717c-e0c4-47b1-8bc2-8fc987bd1222";
  const std::string land = "00000000-0000-4000-8000-00000000ffff";
  for (auto _ : state) {
    const std::string text = encoder.Export("Player", hero, land, cards);
    auto deck = encoder.Import(text);
    if (!deck || deck->Cards.size() != 41) state.SkipWithError("round trip lost the deck");
    benchmark::DoNotOptimize(deck);
  }
}
BENCHMARK(DeckCodeRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace
