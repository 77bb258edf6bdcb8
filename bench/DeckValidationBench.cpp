// 200 decks validated through the deck validation manager in the frame loop,
// one after another as the deck tab validates a player's decks: each deck
// alone, and each with a 300-card list to show as the deck editor asks
// (entries are built 50 a frame, so that run spreads over frames). Counters:
// frames for the 200 decks and the decks found valid. The baseline judges
// the same 200 decks with the rule sets directly (summary and Validate),
// the least any validation must do. The editor's refresh after one card is
// added: a deck grown from 29 to 30 cards judged with an entry for every
// card of a 1,000-card collection, spread over frames as the editor does.
// BM_Validate2000DecksFrameTimes asks for 2,000 decks at once, as a deck tab
// with that many decks does (through the manager's queue, with the decks it
// holds), and times every frame until the last answer: the worst frame and
// the frames taken (the answers must come in the order asked).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "collection/CollectionResponse.h"
#include "common/CardColors.h"
#include "common/CardEnums.h"
#include "deckrules/CombinedRuleSet.h"
#include "deckrules/DeckStandardRuleSet.h"
#include "deckrules/DeckSummary.h"
#include "deckrules/WayriderRuleSets.h"
#include "decks/DeckResponse.h"
#include "decks/DeckValidationManager.h"
#include "decks/WayriderResponse.h"
#include "engine/Behaviour.h"
#include "engine/Clock.h"
#include "engine/ComponentOps.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace {

using Corvane::CardVariation;
using Corvane::DeckValidationManager;
using Corvane::DeckValidationResponse;

constexpr int kDecks = 200;
constexpr int kCardsPerColour = 60;
// Standard heroes and their colours (bits).
const std::pair<const char*, int32_t> kHeroes[] = {{"0943717c-e0c4-47b1-8bc2-8fc987bd1222", 8},
                                                   {"7c433850-0728-4c6d-8ea4-73a5761808e9", 4},
                                                   {"e5baecdd-f3f7-4926-ba9a-a9a8399e2d73", 2},
                                                   {"f07ccc52-9754-47ed-a3b3-9d720480716a", 16},
                                                   {"42f51058-0729-4780-80c9-d2ed167258c0", 1}};

std::string CardId(int32_t colour, int32_t n) {
  char text[40];
  std::snprintf(text, sizeof text, "%08x-0000-4000-8000-%012x", static_cast<unsigned>(colour),
                static_cast<unsigned>(n));
  return text;
}

struct Deck {
  std::string hero;
  std::vector<CardVariation> cards;
};

class BenchHost : public engine::Behaviour {};

// The player's collection: per hero colour a basic land and 60 creatures
// owned twice; 200 legal decks of 15 pairs and the land.
struct World {
  engine::Engine engine{[] {
    engine::EngineConfig config;
    config.clock = std::make_shared<engine::VirtualClock>();
    return config;
  }()};
  engine::Ref<DeckValidationManager> manager;
  engine::Ref<BenchHost> host;
  std::vector<Deck> decks;
  std::vector<CardVariation> show;
  std::vector<Corvane::PlayerCardResponse> cards;
  std::vector<Corvane::WayriderResponse> heroes;

  explicit World(int32_t cardsPerColour = kCardsPerColour, int decksWanted = kDecks) {
    for (const auto& [id, colour] : kHeroes) {
      Corvane::WayriderResponse hero;
      hero.WayriderId = id;
      hero.Colors =
          std::vector<Corvane::SharedConstants::Color>{static_cast<Corvane::SharedConstants::Color>(colour)};
      hero.Owned = true;
      heroes.push_back(hero);
      for (int32_t n = 0; n <= cardsPerColour; ++n) {
        Corvane::PlayerCardResponse card;
        card.Id = CardId(colour, n);
        card.TolvarId = "card_" + card.Id;
        card.CardType =
            n == 0 ? Corvane::SharedConstants::CardType::Land : Corvane::SharedConstants::CardType::Creature;
        card.Rarity = n == 0 ? Corvane::GameConstants::Rarity::Base : Corvane::GameConstants::Rarity::Common;
        card.Color = static_cast<Corvane::SharedConstants::Color>(colour);
        card.Cost = n % 7;
        card.SetId = Corvane::GameConstants::CardSet::Kelmar;
        card.Count = n == 0 ? 1 : 2;
        card.AllowedCount = 2;
        cards.push_back(card);
      }
    }
    engine::Ref<engine::GameObject> holder = engine::GameObject::Create("Validation");
    holder->SetActive(false);  // loaded by hand below, not from a gateway
    manager = holder->AddComponent<DeckValidationManager>();
    manager->Load(cards, heroes);
    host = engine::GameObject::Create("Host")->AddComponent<BenchHost>();
    for (int i = 0; i < decksWanted; ++i) {
      const auto& [hero, colour] = kHeroes[i % std::size(kHeroes)];
      Deck deck{hero, {}};
      for (int32_t n = 1 + i % 40; n < 1 + i % 40 + 15; ++n)
        deck.cards.insert(deck.cards.end(), 2, {CardId(colour, n), ""});
      deck.cards.emplace_back(CardId(colour, 0), "");
      decks.push_back(std::move(deck));
    }
    for (const Corvane::PlayerCardResponse& card : cards)
      if (show.size() < 300) show.emplace_back(card.Id, "");
  }
};

engine::Routine ValidateAll(engine::Ref<DeckValidationManager> manager, const std::vector<Deck>* decks,
                            std::vector<CardVariation> show, std::shared_ptr<int> valid) {
  for (const Deck& deck : *decks) {
    engine::Routine one = manager->Validate(deck.hero, deck.cards, show,
                                            [valid](DeckValidationResponse r) { *valid += r.IsValid; });
    co_await one;
  }
}

void Run(benchmark::State& state, bool withShow) {
  World world;
  int frames = 0;
  int valid = 0;
  for (auto _ : state) {
    auto count = std::make_shared<int>(0);
    engine::RoutineHandle run = world.host->StartCoroutine(ValidateAll(
        world.manager, &world.decks, withShow ? world.show : std::vector<CardVariation>{}, count));
    frames = 0;
    while (!run.done()) {
      world.engine.StepFrame(1.0f / 60.0f);
      ++frames;
    }
    valid = *count;
  }
  if (valid != kDecks) state.SkipWithError("every benchmark deck should be legal");
  state.counters["frames"] = frames;
  state.counters["valid"] = valid;
  state.counters["decks_per_s"] = benchmark::Counter(kDecks, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_Validate200Decks(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_Validate200Decks)->Unit(benchmark::kMillisecond);

void BM_Validate200DecksWith300CardsToShow(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_Validate200DecksWith300CardsToShow)->Unit(benchmark::kMillisecond);

// The editor's refresh after an add: the 30-card deck (the land besides)
// judged with entries for the whole collection of 1,000 cards.
void BM_EditorRefreshAfterOneAddOver1000Cards(benchmark::State& state) {
  World world(200);
  const auto& [hero, colour] = kHeroes[0];
  std::vector<CardVariation> deck;
  for (int32_t n = 1; n <= 15; ++n) deck.insert(deck.end(), 2, {CardId(colour, n), ""});
  deck.emplace_back(CardId(colour, 0), "");
  std::vector<CardVariation> collection;
  for (const Corvane::PlayerCardResponse& card : world.cards)
    if (card.CardType != Corvane::SharedConstants::CardType::Land) collection.emplace_back(card.Id, "");
  if (collection.size() != 1000) state.SkipWithError("the collection should hold 1,000 cards");
  int frames = 0;
  std::size_t entries = 0;
  bool valid = false;
  for (auto _ : state) {
    auto result = std::make_shared<DeckValidationResponse>();
    engine::RoutineHandle run = world.host->StartCoroutine(world.manager->Validate(
        hero, deck, collection, [result](DeckValidationResponse r) { *result = std::move(r); }));
    frames = 0;
    while (!run.done()) {
      world.engine.StepFrame(1.0f / 60.0f);
      ++frames;
    }
    valid = result->IsValid;
    entries = 0;
    for (const auto& category : result->DeckValidationCategories) entries += category.DeckValidations.size();
  }
  if (!valid) state.SkipWithError("the benchmark deck should be legal");
  state.counters["frames"] = frames;
  state.counters["entries"] = static_cast<double>(entries);
}
BENCHMARK(BM_EditorRefreshAfterOneAddOver1000Cards)->Unit(benchmark::kMillisecond);

// The main thread's own time in milliseconds: on a shared machine a frame's
// wall time also holds other processes' turns on the core.
double ThreadMillis() {
  timespec t{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// One validation per deck, all asked in one frame; each answer notes its
// deck's place. The frame they are asked in counts as a frame (asking_ms:
// the caller asking 2,000 times, the first of them judged);
// worst_frame_ms is the worst of every frame, that one included, in thread
// time, worst_later_frame_ms the worst of the frames after it, and
// worst_frame_wall_ms the worst in wall time.
void BM_Validate2000DecksFrameTimes(benchmark::State& state) {
  constexpr int kMany = 2000;
  World world(kCardsPerColour, kMany);
  // The decks as the deck tab holds them.
  std::vector<std::shared_ptr<const Corvane::DeckResponse>> held;
  for (const Deck& deck : world.decks) {
    auto response = std::make_shared<Corvane::DeckResponse>();
    response->WayriderId = deck.hero;
    response->Cards.emplace();
    for (std::size_t c = 0; c + 1 < deck.cards.size(); c += 2)
      response->Cards->emplace_back(deck.cards[c].CardId, deck.cards[c].VariationId, 2);
    response->Land = Corvane::DeckCard(deck.cards.back().CardId, deck.cards.back().VariationId, 1);
    if (DeckValidationManager::CardsOf(*response) != deck.cards) {
      state.SkipWithError("the held decks should list the benchmark decks' cards");
      return;
    }
    held.push_back(std::move(response));
  }
  double worstMs = 0, worstWallMs = 0, askingMs = 0, worstLaterMs = 0;
  int frames = 0;
  bool inOrder = true;
  int answered = 0;
  std::string failed;
  for (auto _ : state) {
    auto order = std::make_shared<std::vector<int>>();
    std::vector<std::shared_ptr<const Corvane::AskedDeckValidation>> runs;
    runs.reserve(kMany);
    auto begin = std::chrono::steady_clock::now();
    double cpuBegin = ThreadMillis();
    for (int i = 0; i < kMany; ++i)
      runs.push_back(world.manager->Ask(*world.host, held[static_cast<std::size_t>(i)],
                                        [order, i](DeckValidationResponse r) {
                                          if (r.IsValid) order->push_back(i);
                                        }));
    askingMs = worstMs = ThreadMillis() - cpuBegin;
    worstWallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    frames = 1;
    worstLaterMs = 0;
    // A frame cap: answers that never come fail the run instead of hanging it.
    while (frames < 100000 && std::any_of(runs.begin(), runs.end(), [](const auto& r) { return !r->Done; })) {
      begin = std::chrono::steady_clock::now();
      cpuBegin = ThreadMillis();
      world.engine.StepFrame(1.0f / 60.0f);
      worstLaterMs = std::max(worstLaterMs, ThreadMillis() - cpuBegin);
      worstMs = std::max(worstMs, worstLaterMs);
      worstWallMs = std::max(
          worstWallMs,
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
      ++frames;
    }
    answered = static_cast<int>(order->size());
    inOrder = std::is_sorted(order->begin(), order->end());
    for (const auto& r : runs)
      if (r->Error && failed.empty()) failed = "a validation failed";
  }
  if (answered != kMany) state.SkipWithError("every benchmark deck should be legal");
  if (!inOrder) state.SkipWithError("the answers came out of the order asked");
  if (!failed.empty()) state.SkipWithError(failed.c_str());
  state.counters["worst_frame_ms"] = worstMs;
  state.counters["worst_frame_wall_ms"] = worstWallMs;
  state.counters["asking_ms"] = askingMs;
  state.counters["worst_later_frame_ms"] = worstLaterMs;
  state.counters["frames"] = frames;
  state.counters["valid"] = answered;
}
BENCHMARK(BM_Validate2000DecksFrameTimes)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Baseline_RuleSets200Decks(benchmark::State& state) {
  World world;
  using namespace MirelleCommon::Models;
  std::unordered_map<std::string, std::shared_ptr<CardEntity>> byId;
  std::vector<CardInventoryEntity> inventory;
  for (const auto& card : world.cards) {
    auto entity = std::make_shared<CardEntity>();
    entity->Id = MirelleCommon::Guid::Parse(card.Id);
    entity->CardType =
        card.CardType == Corvane::SharedConstants::CardType::Land ? CardType::Land : CardType::Creature;
    entity->Rarity = card.Rarity == Corvane::GameConstants::Rarity::Base ? Rarity::Base : Rarity::Common;
    entity->Color = static_cast<Color>(static_cast<int32_t>(card.Color));
    entity->Cost = static_cast<int16_t>(card.Cost);
    entity->SetId = static_cast<int32_t>(card.SetId);
    entity->AllowedCount = 2;
    entity->Visible = true;
    byId[card.Id] = entity;
    CardInventoryEntity owned;
    owned.CardEntity = entity;
    owned.CardCount = card.Count;
    inventory.push_back(owned);
  }
  std::vector<WayriderEntity> heroes;
  for (const auto& [id, colour] : kHeroes) {
    WayriderEntity hero;
    hero.Id = MirelleCommon::Guid::Parse(id);
    hero.Color = static_cast<Color>(colour);
    hero.Visible = hero.Owned = true;
    heroes.push_back(hero);
  }
  const std::unordered_set<CardSetEntity> sets = {CardSetEntity{1, CardSetName::Kelmar, true}};
  int valid = 0;
  for (auto _ : state) {
    valid = 0;
    for (int i = 0; i < kDecks; ++i) {
      const Deck& deck = world.decks[i];
      std::vector<CardVariationEntity> cards;
      for (const CardVariation& card : deck.cards) cards.emplace_back(byId.at(card.CardId), card.VariationId);
      const WayriderEntity& hero = heroes[i % heroes.size()];
      DeckValidator::DeckSummary summary(hero, heroes, std::move(cards), inventory);
      DeckValidator::CombinedRuleSet rules(std::make_shared<DeckValidator::DeckStandardRuleSet>(sets),
                                           DeckValidator::WayriderRuleSets::GetRuleSetFor(hero.Id));
      valid += rules.Validate(summary).IsValid;
    }
    benchmark::DoNotOptimize(valid);
  }
  if (valid != kDecks) state.SkipWithError("every benchmark deck should be legal");
  state.counters["decks_per_s"] = benchmark::Counter(kDecks, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Baseline_RuleSets200Decks)->Unit(benchmark::kMillisecond);

}  // namespace
