/*
 * Derives a card's colours and subtype matches from its stored fields.
 */
#include "deckrules/CardEntity.h"

#include <algorithm>

#include "deckrules/ColorUtils.h"

namespace MirelleCommon::Models {

ColorSet CardEntity::Colors() const
{
    return ColorUtils::GetColors(Color);
}

bool CardEntity::HasCardSubType(std::string_view name) const
{
    // An empty subtype list gives false.
    return std::find(CardSubType.begin(), CardSubType.end(), name) != CardSubType.end();
}

} // namespace MirelleCommon::Models
