#pragma once

#include <boost/describe/enum.hpp>

namespace Corvane {

// The body language of a hero character. The name of each member is also the
// name of the animator state that shows the mood on the "Body" layer.
enum class CharacterMood { None = 0, Neutral = 1, Impatient = 2, Worried = 3, Battle = 4 };
BOOST_DESCRIBE_ENUM(CharacterMood, None, Neutral, Impatient, Worried, Battle)

// What phase of the game the character's side is in.
enum class CharacterGameState { None = 0, Active = 1, Awaiting = 2, Defending = 3, Attacking = 4 };
BOOST_DESCRIBE_ENUM(CharacterGameState, None, Active, Awaiting, Defending, Attacking)

// The kind of look a point of interest asks for.
enum class LookAtType : int32_t { Direct = 0, Glance = 1, Idle = 2 };
BOOST_DESCRIBE_ENUM(LookAtType, Direct, Glance, Idle)

}  // namespace Corvane
