/*
 * Builds the key of an owned finish from its card id and variation id.
 */
#include "deckrules/CardInventoryEntity.h"

#include <stdexcept>

namespace MirelleCommon::Models {

Models::CardVariation CardInventoryEntity::CardVariation() const
{
    // Must come before the dereference below.
    if (!CardEntity) {
        throw std::invalid_argument("owned card entry has no card definition");
    }
    return Models::CardVariation(CardEntity->Id, VariationId);
}

} // namespace MirelleCommon::Models
