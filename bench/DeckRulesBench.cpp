// Deck validation as the deck editor runs it: a whole deck against each hero's
// rule set, and one-more-copy checks for a filtered catalogue against a
// 30-card deck. The baseline looks up each candidate's finish in the deck
// summary once, the least any per-card check must do.
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include <benchmark/benchmark.h>

#include "deckrules/CombinedRuleSet.h"
#include "deckrules/DeckStandardRuleSet.h"
#include "deckrules/WayriderData.h"
#include "deckrules/WayriderRuleSets.h"

namespace {

using namespace MirelleCommon::Models;
using DeckValidator::DeckSummary;
using MirelleCommon::Guid;
using MirelleCommon::Utils::WayriderData;

// Formats n as twelve hex digits after a fixed 24-character prefix, so 16 ends in 000000000010.
// The 37 bytes are 36 characters and the terminator; an n of more than twelve hex digits would
// lose its last ones.
Guid IdOf(std::uint64_t n)
{
    char text[37];
    std::snprintf(text, sizeof text, "00000000-0000-4000-8000-%012llx", static_cast<unsigned long long>(n));
    return Guid::Parse(text);
}

// Varies cost and traits by n alone, so the same number gives the same card in every run. Cost
// cycles through 0 to 7, every 11th card is legendary and every 13th is a Vampire.
std::shared_ptr<CardEntity> MakeCard(std::uint64_t n, Color color, CardType type, Rarity rarity)
{
    auto card = std::make_shared<CardEntity>();
    card->Id = IdOf(n);
    card->Color = color;
    card->CardType = type;
    card->Rarity = rarity;
    card->Cost = static_cast<std::int16_t>(n % 8);
    card->Legendary = n % 11 == 0;
    // Matches the id of the one set MakeFixture hands to DeckStandardRuleSet; change both
    // together.
    card->SetId = 1;
    card->Visible = true;
    card->AllowedCount = 2;
    if (n % 13 == 0) {
        card->CardSubType = {"Vampire"};
    }
    return card;
}

struct Fixture {
    WayriderEntity hero;
    std::vector<CardVariationEntity> deck;
    std::vector<CardVariationEntity> candidates;
    // One entry per distinct card: 15 deck cards, the land and 1,000 candidates, 1,016 in all.
    std::vector<CardInventoryEntity> inventory;
    std::shared_ptr<DeckValidator::CombinedRuleSet> rules;

    // Builds a new summary on every call, so the timed loops that call it include that cost.
    DeckSummary Summary() const { return DeckSummary(hero, {hero}, deck, inventory); }
};

// Leaves VariationId unset, which matches the deck entries made with std::nullopt.
void Own(Fixture& f, const std::shared_ptr<CardEntity>& card, int count)
{
    CardInventoryEntity owned;
    owned.CardEntity = card;
    owned.CardCount = count;
    f.inventory.push_back(std::move(owned));
}

// A legal deck of 30 cards of the hero's colour in pairs, its basic land, and
// 1,000 owned candidates of every colour and type.
Fixture MakeFixture(const Guid& heroId, Color heroColor)
{
    Fixture f;
    f.hero.Id = heroId;
    f.hero.Color = heroColor;
    f.hero.Visible = true;
    f.hero.Owned = true;
    // Runs on through the whole fixture so that no id repeats: the pairs take 1 to 15, the land 16
    // and the candidates 17 to 1,016.
    std::uint64_t n = 1;
    for (int i = 0; i < 15; ++i) {
        auto card = MakeCard(n++, heroColor, CardType::Creature, Rarity::Common);
        // MakeCard marks number 11 legendary; clearing the flag keeps all fifteen pairs alike.
        card->Legendary = false;
        f.deck.emplace_back(card, std::nullopt);
        f.deck.emplace_back(card, std::nullopt);
        Own(f, card, 2);
    }
    auto land = MakeCard(n++, heroColor, CardType::Land, Rarity::Base);
    f.deck.emplace_back(land, std::nullopt);
    Own(f, land, 1);

    // Eight colours and seven types share no factor, so stepping both by i meets all 56 pairings
    // before repeating. Creature is listed twice and so comes up twice as often as any other type.
    static constexpr Color colors[] = {Color::Colorless, Color::White, Color::Blue, Color::Black, Color::Red,
        Color::Green, Color::White | Color::Blue, Color::Black | Color::Red};
    static constexpr CardType types[] = {CardType::Creature, CardType::Sorcery, CardType::Trick, CardType::Artifact,
        CardType::Creature, CardType::Land, CardType::Skill};
    for (int i = 0; i < 1000; ++i) {
        auto card = MakeCard(n++, colors[i % 8], types[i % 7], i % 5 == 0 ? Rarity::Base : Rarity::Rare);
        // Replaces any subtype from MakeCard: candidate 48 has number 65, a multiple of 13, and is
        // a Skill, so it ends as Class and not Vampire.
        if (card->CardType == CardType::Skill) {
            card->CardSubType = {"Class"};
        }
        f.candidates.emplace_back(card, i % 3 == 0 ? std::optional<std::string>("Foil") : std::nullopt);
        CardInventoryEntity owned;
        owned.CardEntity = card;
        // The owned entry takes the finish of the candidate just added, so a Foil candidate is
        // owned as Foil. Counts alternate between 1 and 2.
        owned.VariationId = f.candidates.back().VariationId;
        owned.CardCount = 1 + i % 2;
        f.inventory.push_back(std::move(owned));
    }
    f.rules = std::make_shared<DeckValidator::CombinedRuleSet>(
        std::make_shared<DeckValidator::DeckStandardRuleSet>(
            std::unordered_set<CardSetEntity>{{1, CardSetName::Kelmar, true}}),
        DeckValidator::WayriderRuleSets::GetRuleSetFor(heroId));
    return f;
}

struct HeroKind {
    const char* name;
    Guid id;
    Color color;
};

// The benchmark argument is an index into this table, so reordering rows changes which hero a
// numbered run measures. The colour is also that of the deck built for the hero.
const HeroKind heroKinds[] = {
    {"standard", WayriderData::RukanId, Color::White},
    {"splash", WayriderData::PyrelleId, Color::Red},
    {"lioma", WayriderData::LiomaId, Color::Green},
    {"orvane", WayriderData::OrvaneId, Color::Blue},
    {"tarvik", WayriderData::TarvikId, Color::Black},
    {"tamsel", WayriderData::TamselId, Color::Green},
    {"aurel", WayriderData::AurelId, Color::White | Color::Blue},
    {"valcor", WayriderData::ValcorId, Color::Black},
};

// Summary and validation of the whole deck.
void BM_ValidateDeck(benchmark::State& state)
{
    const HeroKind& kind = heroKinds[state.range(0)];
    Fixture f = MakeFixture(kind.id, kind.color);
    state.SetLabel(kind.name);
    for (auto _ : state) {
        DeckSummary summary = f.Summary();
        auto result = f.rules->Validate(summary);
        benchmark::DoNotOptimize(result);
        if (!result.IsValid) {
            state.SkipWithError("the benchmark deck should be legal");
            // SkipWithError does not leave the loop by itself.
            break;
        }
    }
}
// DenseRange includes its upper bound, hence the minus one: eight rows give arguments 0 to 7.
BENCHMARK(BM_ValidateDeck)->DenseRange(0, std::size(heroKinds) - 1);

// What the deck editor does after each add or remove: a new summary, then
// CanAdd for each of 1,000 catalogue cards.
void BM_CanAdd1000Candidates(benchmark::State& state)
{
    const HeroKind& kind = heroKinds[state.range(0)];
    Fixture f = MakeFixture(kind.id, kind.color);
    state.SetLabel(kind.name);
    for (auto _ : state) {
        // One summary serves all 1,000 checks, so each reported item carries a thousandth of its
        // cost.
        DeckSummary summary = f.Summary();
        int addable = 0;
        for (const auto& candidate : f.candidates) {
            addable += f.rules->CanAdd(summary, candidate).IsValid ? 1 : 0;
        }
        benchmark::DoNotOptimize(addable);
    }
    // The factor must equal the number of candidates MakeFixture creates, or the items per second
    // are wrong.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_CanAdd1000Candidates)->DenseRange(0, std::size(heroKinds) - 1);

void BM_Baseline_Lookup1000Candidates(benchmark::State& state)
{
    Fixture f = MakeFixture(WayriderData::RukanId, Color::White);
    for (auto _ : state) {
        // Built inside the loop as in BM_CanAdd1000Candidates, so the difference between the two
        // lies in the per-card work.
        DeckSummary summary = f.Summary();
        int owned = 0;
        for (const auto& candidate : f.candidates) {
            owned += summary.OwnedCopies(candidate.CardVariation()) > summary.DeckCopies(candidate.CardVariation());
        }
        benchmark::DoNotOptimize(owned);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Baseline_Lookup1000Candidates);

}  // namespace
