// A deck summarised once per validation: the deck, its hero, what the player
// owns, and counts derived from them. Rules only read it.
//
// Rules may also keep figures of their own that they derive from the deck
// (GetOrCompute), so that judging many candidate cards against one summary
// walks the deck once per rule, not once per candidate. A summary may be read
// from several threads at once: figures are stored under a lock and, once
// stored, read without one. A copy starts without figures and derives them
// again from its own deck.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "deckrules/CardInventoryEntity.h"
#include "deckrules/CardType.h"
#include "deckrules/CardVariation.h"
#include "deckrules/CardVariationEntity.h"
#include "deckrules/Color.h"
#include "deckrules/Guid.h"
#include "deckrules/WayriderEntity.h"

namespace DeckValidator {

class DeckSummary {
public:
    using CardVariationCounts = std::unordered_map<MirelleCommon::Models::CardVariation, std::int32_t>;

    // Throws std::invalid_argument when a deck card or an owned card has no
    // card definition.
    DeckSummary(MirelleCommon::Models::WayriderEntity deckWayrider,
        std::vector<MirelleCommon::Models::WayriderEntity> wayriderInventory,
        std::vector<MirelleCommon::Models::CardVariationEntity> cardsInDeck,
        std::vector<MirelleCommon::Models::CardInventoryEntity> cardInventory);

    const MirelleCommon::Models::WayriderEntity& DeckWayrider() const { return _deckWayrider; }
    const std::vector<MirelleCommon::Models::WayriderEntity>& WayriderInventory() const { return _wayriderInventory; }
    // One element per card copy, the land included.
    const std::vector<MirelleCommon::Models::CardVariationEntity>& CardsInDeck() const { return _cardsInDeck; }
    const std::vector<MirelleCommon::Models::CardInventoryEntity>& CardInventory() const { return _cardInventory; }

    // Card id -> copies in the deck, all finishes together.
    const std::unordered_map<MirelleCommon::Guid, std::int32_t>& CardCountMap() const { return _cardCountMap; }
    // Finish -> copies of it in the deck.
    const CardVariationCounts& CardVariationCountMap() const { return _cardVariationCountMap; }
    // Finish -> copies owned; 0 for a finish in the deck that is not owned.
    const CardVariationCounts& InventoryCardVariationCountMap() const { return _inventoryCardVariationCountMap; }
    // Colour -> copies of cards that are not basic lands and have it.
    const std::unordered_map<MirelleCommon::Models::Color, std::int32_t>& ColorCountMap() const { return _colorCountMap; }
    // Cost -> copies of cards that are not lands, by ascending cost.
    const std::map<std::int16_t, std::int32_t>& CostCountMap() const { return _costCountMap; }
    const std::unordered_map<MirelleCommon::Models::CardType, std::int32_t>& TypeCountMap() const { return _typeCountMap; }

    // Cards in the deck without its land(s).
    std::int32_t GetDeckSize() const;
    // The first land of the deck, or null.
    const MirelleCommon::Models::CardVariationEntity* GetLand() const;

    // Deck copies of a finish and owned copies of it (0 when absent).
    std::int32_t DeckCopies(const MirelleCommon::Models::CardVariation& key) const;
    std::int32_t OwnedCopies(const MirelleCommon::Models::CardVariation& key) const;

    // The figures the caller with this key derived from the deck, computed on
    // first request. Each key must always be used with the same type. Threads
    // that ask for the same new key at once may each compute it; the first
    // figures stored are the ones every caller gets.
    template <class T, class Compute>
    const T& GetOrCompute(std::uint64_t key, Compute&& compute) const
    {
        const void* found = _derived.Find(key);
        if (!found) {
            found = _derived.Insert(key, std::make_shared<const T>(compute()));
        }
        return *static_cast<const T*>(found);
    }

private:
    // Figures by key. The first slots are published through an atomic count
    // and read without a lock; keys past them wait in a map behind the lock.
    class DerivedFigures {
    public:
        DerivedFigures() = default;
        DerivedFigures(const DerivedFigures&) {}
        DerivedFigures& operator=(const DerivedFigures& other);

        const void* Find(std::uint64_t key) const
        {
            const std::size_t published = _published.load(std::memory_order_acquire);
            for (std::size_t i = 0; i < published; ++i) {
                if (_slots[i].key == key) {
                    return _slots[i].value.get();
                }
            }
            return published == _slots.size() ? FindOverflow(key) : nullptr;
        }
        // Keeps value under key unless figures are there already; returns the
        // figures kept.
        const void* Insert(std::uint64_t key, std::shared_ptr<const void> value);

    private:
        struct Slot {
            std::uint64_t key = 0;
            std::shared_ptr<const void> value;
        };
        const void* FindOverflow(std::uint64_t key) const;

        // Slots below _published are never written again until a reset.
        std::array<Slot, 16> _slots;
        std::atomic<std::size_t> _published{0};
        mutable std::mutex _mutex;
        std::unordered_map<std::uint64_t, std::shared_ptr<const void>> _overflow;
    };

    MirelleCommon::Models::WayriderEntity _deckWayrider;
    std::vector<MirelleCommon::Models::WayriderEntity> _wayriderInventory;
    std::vector<MirelleCommon::Models::CardVariationEntity> _cardsInDeck;
    std::vector<MirelleCommon::Models::CardInventoryEntity> _cardInventory;

    std::unordered_map<MirelleCommon::Guid, std::int32_t> _cardCountMap;
    CardVariationCounts _cardVariationCountMap;
    CardVariationCounts _inventoryCardVariationCountMap;
    std::unordered_map<MirelleCommon::Models::Color, std::int32_t> _colorCountMap;
    std::map<std::int16_t, std::int32_t> _costCountMap;
    std::unordered_map<MirelleCommon::Models::CardType, std::int32_t> _typeCountMap;

    mutable DerivedFigures _derived;
};

} // namespace DeckValidator
