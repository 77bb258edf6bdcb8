#pragma once

#include <cstdint>

#include <boost/describe/enum.hpp>

namespace Corvane {

// The kinds of errors shown to the player, by where they come from.
enum class ErrorAnimal : int32_t {
  Snake = 0,     // no raiser
  Monkey = 1,    // connectivity, gateway configuration, crafting, the forge
  Elephant = 2,  // localization data
  Badger = 3,    // decks
  Zebra = 4,     // matchmaking, the sign-in web view
  Parrot = 5,    // the battle server's error message
  Crab = 6,      // store purchases, locker claims
  Fox = 7,       // asset bundles
  Unicorn = 8,   // exceptions and assertions written to the log
  Replay = 9,    // no raiser
};
BOOST_DESCRIBE_ENUM(ErrorAnimal, Snake, Monkey, Elephant, Badger, Zebra, Parrot, Crab, Fox, Unicorn, Replay)

}  // namespace Corvane
