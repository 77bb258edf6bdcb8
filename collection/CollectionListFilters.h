#pragma once

#include <cstdint>

#include <boost/describe/enum.hpp>

namespace Corvane {

// Which of the player's cards a card list shows by copies owned: every card,
// cards owned at least once, or cards owned fewer times than a deck may hold.
enum class CollectionOwnershipFilter : int32_t { All = 0, Owned = 1, Unowned = 2 };
BOOST_DESCRIBE_ENUM(CollectionOwnershipFilter, All, Owned, Unowned)

// Which finishes a card list shows: every finish, the plain card only, or
// the "Foil" finish only.
enum class CollectionFoilFilter : int32_t { All = 0, NonFoil = 1, Foil = 2 };
BOOST_DESCRIBE_ENUM(CollectionFoilFilter, All, NonFoil, Foil)

// How a card list is ordered and grouped.
enum class CollectionSortMode : int32_t { New = 0, Set = 1, Cost = 2, Rarity = 3 };
BOOST_DESCRIBE_ENUM(CollectionSortMode, New, Set, Cost, Rarity)

// The collection's extra filter: every card, or cards with an open recipe.
enum class CollectionCraftingFilter : int32_t { All = 0, AvailableRecipe = 1 };
BOOST_DESCRIBE_ENUM(CollectionCraftingFilter, All, AvailableRecipe)

// The kind of value a filter toggle stands for.
enum class CollectionFilterSet : int32_t { Mana = 0, Color = 1, Type = 2, Rarity = 3, Set = 4 };
BOOST_DESCRIBE_ENUM(CollectionFilterSet, Mana, Color, Type, Rarity, Set)

}  // namespace Corvane
