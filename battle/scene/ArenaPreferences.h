#pragma once

#include <string>

#include <boost/describe/class.hpp>

#include "common/PrefScriptableObject.h"

namespace Corvane {

// The arena scenes: the default one, a forced override, and the tutorial
// matches' own arenas (the match loader picks these for the match types of
// the same names, otherwise the arena id of the server's match message).
class ArenaPreferences : public Tolvar::PrefScriptableObject {
  TOLVAR_PREFERENCE_ASSET(ArenaPreferences)

 public:
  ArenaPreferences() = default;

  std::string DefaultArena;
  std::string OverrideArena;
  std::string NUE1Arena;
  std::string NUE2Arena;
  std::string TUTORIAL1Arena;
  std::string TUTORIAL2Arena;
  std::string TUTORIAL3Arena;
  std::string TUTORIAL4Arena;
  std::string TUTORIAL5Arena;
};

BOOST_DESCRIBE_STRUCT(ArenaPreferences, (Tolvar::PrefScriptableObject),
                      (DefaultArena, OverrideArena, NUE1Arena, NUE2Arena, TUTORIAL1Arena, TUTORIAL2Arena,
                       TUTORIAL3Arena, TUTORIAL4Arena, TUTORIAL5Arena))

}  // namespace Corvane
