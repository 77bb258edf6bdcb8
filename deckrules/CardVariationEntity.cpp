/*
 * Reads the definition through the null check in Card(), so no key is built from an entry without
 * one.
 */
#include "deckrules/CardVariationEntity.h"

#include <stdexcept>

namespace MirelleCommon::Models {

const Models::CardEntity& CardVariationEntity::Card() const
{
    if (!CardEntity) {
        throw std::invalid_argument("card entry has no card definition");
    }
    return *CardEntity;
}

Models::CardVariation CardVariationEntity::CardVariation() const
{
    // The Models:: prefix is needed, as the bare name finds this member function here.
    return Models::CardVariation(Card().Id, VariationId);
}

} // namespace MirelleCommon::Models
