/*
 * Builds test data for the deck rules and turns results into comparable values. The card factories
 * fill a CardSpec and pass it to MakeCard, while a DeckBuilder gathers deck copies and owned
 * counts until Build makes a DeckSummary of them. Each factory call yields a card with a new id,
 * so to add more copies of one card a test must keep its CardPtr and pass it again.
 */
#include "deckrules/DeckRulesTestSupport.h"

#include <cstdio>

namespace DeckRulesTest {

Guid NewId()
{
    static std::uint64_t next = 0x1000;
    // Room for the 36 characters of the id text and the terminating null.
    char text[37];
    // The counter is raised before use, so the first id ends in 000000001001.
    std::snprintf(text, sizeof text, "00000000-0000-4000-8000-%012llx", static_cast<unsigned long long>(++next));
    return Guid::Parse(text);
}

CardPtr MakeCard(CardSpec spec)
{
    auto card = std::make_shared<CardEntity>();
    card->Id = NewId();
    card->Color = spec.color;
    card->CardType = spec.type;
    card->Rarity = spec.rarity;
    card->Legendary = spec.legendary;
    card->CardSubType = std::move(spec.subtypes);
    card->Cost = spec.cost;
    card->SetId = spec.setId;
    card->Visible = spec.visible;
    card->WayriderId = spec.wayriderId;
    // The same for every card, as CardSpec has no field for it; a test that needs another value
    // sets it on the returned card.
    card->AllowedCount = 2;
    return card;
}

CardPtr Creature(Color color)
{
    return MakeCard({.color = color});
}

CardPtr Legendary(Color color, CardType type)
{
    return MakeCard({.color = color, .type = type, .legendary = true});
}

CardPtr Sorcery(Color color)
{
    return MakeCard({.color = color, .type = CardType::Sorcery});
}

CardPtr BasicLand(Color color)
{
    // Only the rarity separates this card from one made by NonBasicLand.
    return MakeCard({.color = color, .type = CardType::Land, .rarity = Rarity::Base});
}

CardPtr NonBasicLand(Color color)
{
    return MakeCard({.color = color, .type = CardType::Land, .rarity = Rarity::Rare});
}

CardPtr ClassSkill(Color color)
{
    return MakeCard({.color = color, .type = CardType::Skill, .subtypes = {"Class"}});
}

CardPtr WithSubType(Color color, std::string subtype)
{
    return MakeCard({.color = color, .subtypes = {std::move(subtype)}});
}

WayriderEntity Hero(Color color, Guid id)
{
    WayriderEntity hero;
    hero.Id = id;
    hero.Color = color;
    hero.Visible = true;
    hero.Owned = true;
    return hero;
}

CardVariationEntity Copy(const CardPtr& card, std::optional<std::string> variation)
{
    return CardVariationEntity(card, std::move(variation));
}

DeckBuilder::DeckBuilder(WayriderEntity hero)
    : _hero(std::move(hero))
{
}

DeckBuilder& DeckBuilder::Add(const CardPtr& card, int copies, std::optional<std::string> variation)
{
    AddUnowned(card, copies, variation);
    return Own(card, copies, variation);
}

DeckBuilder& DeckBuilder::AddUnowned(const CardPtr& card, int copies, std::optional<std::string> variation)
{
    for (int i = 0; i < copies; ++i) {
        _deck.push_back(Copy(card, variation));
    }
    return *this;
}

DeckBuilder& DeckBuilder::Own(const CardPtr& card, int copies, std::optional<std::string> variation)
{
    // Raises an existing record so that a finish keeps a single one: Add(card, 2) followed by
    // Own(card, 1) leaves one record with a count of 3. Cards match by pointer, and an absent
    // variation differs from an empty one.
    for (auto& owned : _owned) {
        if (owned.CardEntity == card && owned.VariationId == variation) {
            owned.CardCount += copies;
            return *this;
        }
    }
    MirelleCommon::Models::CardInventoryEntity owned;
    owned.CardEntity = card;
    owned.VariationId = std::move(variation);
    owned.CardCount = copies;
    _owned.push_back(std::move(owned));
    return *this;
}

DeckBuilder& DeckBuilder::Fill(int copies, Color color)
{
    // Each pair is a new card: 5 copies become two pairs and a single, three cards in all. Zero or
    // a negative number adds nothing.
    for (; copies >= 2; copies -= 2) {
        Add(Creature(color), 2);
    }
    if (copies == 1) {
        Add(Creature(color), 1);
    }
    return *this;
}

DeckBuilder& DeckBuilder::HeroNotOwned()
{
    _heroOwned = false;
    return *this;
}

DeckValidator::DeckSummary DeckBuilder::Build() const
{
    std::vector<WayriderEntity> heroes;
    // An unowned hero still leads the deck; only the list of owned heroes stays empty.
    if (_heroOwned) {
        heroes.push_back(_hero);
    }
    return DeckValidator::DeckSummary(_hero, heroes, _deck, _owned);
}

DeckBuilder StandardDeck(const WayriderEntity& hero)
{
    DeckBuilder deck(hero);
    // Fill makes 15 pairs, and the land brings the deck to 31 copies.
    deck.Fill(30, hero.Color).Add(BasicLand(hero.Color));
    return deck;
}

std::vector<std::string> Codes(const DeckValidator::ValidationResult& result)
{
    return result.DeckInvalidReasons.Values();
}

std::string Verdict(const DeckValidator::ValidationResult& result)
{
    // An invalid result with the code unownedCard and one finish at fault reads "invalid
    // unownedCard cards:1".
    std::string text = result.IsValid ? "valid" : "invalid";
    for (const auto& code : Codes(result)) {
        text += " " + code;
    }
    return text + " cards:" + std::to_string(result.CardInvalidReasons.size());
}

} // namespace DeckRulesTest
