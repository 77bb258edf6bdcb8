// Builders of cards, heroes and deck summaries for the deck rule tests.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "deckrules/CardEntity.h"
#include "deckrules/CardInventoryEntity.h"
#include "deckrules/CardVariationEntity.h"
#include "deckrules/DeckSummary.h"
#include "deckrules/ValidationResult.h"
#include "deckrules/WayriderEntity.h"

namespace DeckRulesTest {

using MirelleCommon::Guid;
using MirelleCommon::Models::CardEntity;
using MirelleCommon::Models::CardType;
using MirelleCommon::Models::CardVariationEntity;
using MirelleCommon::Models::Color;
using MirelleCommon::Models::Rarity;
using MirelleCommon::Models::WayriderEntity;
using CardPtr = std::shared_ptr<CardEntity>;

inline constexpr Color W = Color::White;
inline constexpr Color U = Color::Blue;
inline constexpr Color B = Color::Black;
inline constexpr Color R = Color::Red;
inline constexpr Color G = Color::Green;
inline constexpr Color C = Color::Colorless;

// A new id, different from every other this process has made.
Guid NewId();

struct CardSpec {
    Color color = Color::White;
    CardType type = CardType::Creature;
    Rarity rarity = Rarity::Common;
    bool legendary = false;
    std::vector<std::string> subtypes = {};
    std::int16_t cost = 1;
    std::int32_t setId = 1;
    bool visible = true;
    std::optional<Guid> wayriderId = std::nullopt;
};

CardPtr MakeCard(CardSpec spec);
CardPtr Creature(Color color);
CardPtr Legendary(Color color, CardType type = CardType::Creature);
CardPtr Sorcery(Color color);
CardPtr BasicLand(Color color);
CardPtr NonBasicLand(Color color);
CardPtr ClassSkill(Color color);
CardPtr WithSubType(Color color, std::string subtype);

WayriderEntity Hero(Color color, Guid id = NewId());
CardVariationEntity Copy(const CardPtr& card, std::optional<std::string> variation = std::nullopt);

// A deck under construction. Cards added are owned as often as they are
// added unless said otherwise; the hero is owned unless said otherwise.
class DeckBuilder {
public:
    explicit DeckBuilder(WayriderEntity hero);

    DeckBuilder& Add(const CardPtr& card, int copies = 1, std::optional<std::string> variation = std::nullopt);
    // Adds copies the player does not own.
    DeckBuilder& AddUnowned(const CardPtr& card, int copies = 1, std::optional<std::string> variation = std::nullopt);
    // Owns copies without putting them in the deck.
    DeckBuilder& Own(const CardPtr& card, int copies, std::optional<std::string> variation = std::nullopt);
    // Adds `copies` non-land copies of the colour, two copies per card.
    DeckBuilder& Fill(int copies, Color color);
    DeckBuilder& HeroNotOwned();

    DeckValidator::DeckSummary Build() const;

private:
    WayriderEntity _hero;
    bool _heroOwned = true;
    std::vector<CardVariationEntity> _deck;
    std::vector<MirelleCommon::Models::CardInventoryEntity> _owned;
};

// A legal standard deck: 30 cards of the hero's colour in pairs and its
// basic land.
DeckBuilder StandardDeck(const WayriderEntity& hero);

// The deck reason codes in the order they were recorded.
std::vector<std::string> Codes(const DeckValidator::ValidationResult& result);

// What a rule or rule set said, in one comparable text: valid or not, the deck
// codes in order, and how many card finishes carry reasons.
std::string Verdict(const DeckValidator::ValidationResult& result);

} // namespace DeckRulesTest
