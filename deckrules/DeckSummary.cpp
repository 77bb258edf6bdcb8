/*
 * Counts the inventory and the deck once at construction, so later questions are map lookups; only
 * finding the land walks the deck again. Figures that rules derive go through the nested cache:
 * GetOrCompute searches first, computes on a miss and hands the result to Insert, which settles
 * races under the mutex.
 */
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
        // Gives a deck finish that is not owned a count of 0, and leaves the count of an owned one
        // alone.
        _inventoryCardVariationCountMap.try_emplace(key, 0);
    }
}

std::int32_t DeckSummary::GetDeckSize() const
{
    // With 31 copies of which one is a land this gives 30; a deck without a land subtracts 0.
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

// Drops the figures held here and takes none from other, since figures belong to the deck they
// were derived from.
DeckSummary::DerivedFigures& DeckSummary::DerivedFigures::operator=(const DerivedFigures& other)
{
    if (this != &other) {
        std::lock_guard lock(_mutex);
        const std::size_t published = _published.load(std::memory_order_relaxed);
        for (std::size_t i = 0; i < published; ++i) {
            _slots[i] = Slot();
        }
        _published.store(0, std::memory_order_release);
        _overflow.clear();
    }
    return *this;
}

const void* DeckSummary::DerivedFigures::Insert(std::uint64_t key, std::shared_ptr<const void> value)
{
    std::lock_guard lock(_mutex);
    const std::size_t published = _published.load(std::memory_order_relaxed);
    // Looks again under the lock, because another thread may have stored this key after the
    // caller's search missed it.
    for (std::size_t i = 0; i < published; ++i) {
        if (_slots[i].key == key) {
            return _slots[i].value.get();
        }
    }
    if (published < _slots.size()) {
        _slots[published] = Slot{key, std::move(value)};
        // The slot is filled before the count rises; the release pairs with the acquire in Find,
        // so a reader that sees the new count sees the whole slot.
        _published.store(published + 1, std::memory_order_release);
        return _slots[published].value.get();
    }
    // The 17th distinct key and later ones go here; try_emplace keeps a value that is already
    // stored.
    return _overflow.try_emplace(key, std::move(value)).first->second.get();
}

const void* DeckSummary::DerivedFigures::FindOverflow(std::uint64_t key) const
{
    std::lock_guard lock(_mutex);
    auto found = _overflow.find(key);
    return found == _overflow.end() ? nullptr : found->second.get();
}

} // namespace DeckValidator
