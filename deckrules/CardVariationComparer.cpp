/*
 * Compares two entries criterion by criterion and returns at the first difference, so a later
 * criterion counts only when all earlier ones tie.
 */
#include "deckrules/CardVariationComparer.h"

#include <compare>
#include <cstdint>

namespace MirelleCommon::Models {

namespace {

int Sign(std::strong_ordering order)
{
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

} // namespace

int CardVariationComparer::Compare(const CardVariationEntity& left, const CardVariationEntity& right) const
{
    // Card() throws std::invalid_argument for an entry without a card definition, so such entries
    // cannot be sorted.
    const CardEntity& a = left.Card();
    const CardEntity& b = right.Card();
    if (a.IsClassSkill() != b.IsClassSkill()) {
        return a.IsClassSkill() ? -1 : 1;
    }
    if (a.Cost != b.Cost) {
        return a.Cost < b.Cost ? -1 : 1;
    }
    if (a.Color != b.Color) {
        // Orders by the numeric value of the bits: White | Red (1 + 8 = 9) sorts before Green
        // (16).
        return static_cast<std::int32_t>(a.Color.Value()) < static_cast<std::int32_t>(b.Color.Value()) ? -1 : 1;
    }
    if (int byId = Sign(a.Id <=> b.Id); byId != 0) {
        return byId;
    }
    // Ordinal on the variation id; an absent one sorts before any other.
    if (left.VariationId.has_value() != right.VariationId.has_value()) {
        return left.VariationId ? 1 : -1;
    }
    if (!left.VariationId) {
        return 0;
    }
    // compare may return any negative or positive number, so the result is reduced to -1, 0 or 1.
    int byVariation = left.VariationId->compare(*right.VariationId);
    return byVariation < 0 ? -1 : (byVariation > 0 ? 1 : 0);
}

} // namespace MirelleCommon::Models
