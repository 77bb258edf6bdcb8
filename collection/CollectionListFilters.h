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

}  // namespace Corvane
