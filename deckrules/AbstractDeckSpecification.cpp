#include "deckrules/AbstractDeckSpecification.h"

#include <atomic>

namespace DeckValidator {

namespace {
// Only uniqueness matters, so relaxed ordering is enough; DerivedKey() builds on this id.
std::atomic<std::uint64_t> nextId{1};
}

AbstractDeckSpecification::AbstractDeckSpecification()
    : _id(nextId.fetch_add(1, std::memory_order_relaxed))
{
}

} // namespace DeckValidator
