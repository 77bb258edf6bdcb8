/*
 * Numbers the card rarities explicitly and describes them to Boost for use by name.
 */
#pragma once

#include <cstdint>

#include <boost/describe/enum.hpp>

namespace MirelleCommon::Models {

enum class Rarity : std::int32_t {
    Base = 0,
    Common = 1,
    Rare = 2,
    Epic = 3,
    Mythic = 4,
    Token = 5,
    Signature = 6,
};
// A new rarity must be listed here too, or Boost.Describe will not see it.
BOOST_DESCRIBE_ENUM(Rarity, Base, Common, Rare, Epic, Mythic, Token, Signature)

} // namespace MirelleCommon::Models
