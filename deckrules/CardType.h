/*
 * Numbers the card types and describes them to Boost, so a new type has to be added to both lists.
 */
#pragma once

#include <cstdint>

#include <boost/describe/enum.hpp>

namespace MirelleCommon::Models {

enum class CardType : std::int32_t {
    Creature = 0,
    Artifact = 1,
    Sorcery = 2,
    Trick = 3,
    Land = 4,
    Skill = 5,
};
BOOST_DESCRIBE_ENUM(CardType, Creature, Artifact, Sorcery, Trick, Land, Skill)

} // namespace MirelleCommon::Models
