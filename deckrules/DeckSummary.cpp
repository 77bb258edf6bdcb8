#include "deckrules/DeckSummary.h"

#include "deckrules/CollectionExtensions.h"

namespace DeckValidator {

using MirelleCommon::Models::CardEntity;
using MirelleCommon::Models::CardType;
using MirelleCommon::Models::Color;
using MirelleCommon::Utils::CollectionExtensions;

DeckSummary::DeckSummary(MirelleCommon::Models::WayriderEntity deckWayrider,
    std::vector<MirelleCommon::Models::WayriderEntity> wayriderInventory,
    std::vector<MirelleCommon::Models::CardVariationEntity> cardsInDeck,
    std::vector<MirelleCommon::Models::CardInventoryEntity> cardInventory)
    : _deckWayrider(std::move(deckWayrider))
    , _wayriderInventory(std::move(wayriderInventory))
    , _cardsInDeck(std::move(cardsInDeck))
    , _cardInventory(std::move(cardInventory))
{
    _inventoryCardVariationCountMap.reserve(_cardInventory.size() + _cardsInDeck.size());
    _cardVariationCountMap.reserve(_cardsInDeck.size());
    _cardCountMap.reserve(_cardsInDeck.size());
    for (const auto& owned : _cardInventory) {
        _inventoryCardVariationCountMap[owned.CardVariation()] = owned.CardCount;
    }
    for (const auto& copy : _cardsInDeck) {
        const CardEntity& card = copy.Card();
        auto key = copy.CardVariation();
        ++_cardVariationCountMap[key];
        ++_cardCountMap[card.Id];
        ++_typeCountMap[card.CardType];
        if (!card.IsBasicLand()) {
            for (Color color : card.Colors()) {
                ++_colorCountMap[color];
            }
        }
        if (!card.IsLand()) {
            ++_costCountMap[card.Cost];
        }
        _inventoryCardVariationCountMap.try_emplace(key, 0);
    }
}

std::int32_t DeckSummary::GetDeckSize() const
{
    return static_cast<std::int32_t>(_cardsInDeck.size())
        - CollectionExtensions::GetOrDefault(_typeCountMap, CardType::Land, 0);
}

const MirelleCommon::Models::CardVariationEntity* DeckSummary::GetLand() const
{
    for (const auto& copy : _cardsInDeck) {
        if (copy.Card().IsLand()) {
            return &copy;
        }
    }
    return nullptr;
}

std::int32_t DeckSummary::DeckCopies(const MirelleCommon::Models::CardVariation& key) const
{
    return CollectionExtensions::GetOrDefault(_cardVariationCountMap, key, 0);
}

std::int32_t DeckSummary::OwnedCopies(const MirelleCommon::Models::CardVariation& key) const
{
    return CollectionExtensions::GetOrDefault(_inventoryCardVariationCountMap, key, 0);
}

} // namespace DeckValidator
