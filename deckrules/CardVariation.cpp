/*
 * Builds the text key; the colon is written even without a variation id, so such a key ends in
 * ':'.
 */
#include "deckrules/CardVariation.h"

namespace MirelleCommon::Models {

std::string CardVariation::ToString() const
{
    std::string text = CardId.ToString();
    text.push_back(':');
    text.append(VariationText());
    return text;
}

} // namespace MirelleCommon::Models
