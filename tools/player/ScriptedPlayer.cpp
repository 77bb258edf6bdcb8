#include "tools/player/ScriptedPlayer.h"

#include <ostream>

namespace Corvane {

uint64_t SplitMix64::Next() {
  uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint64_t SplitMix64::Below(uint64_t bound) { return bound == 0 ? 0 : Next() % bound; }

ScriptedPlayer::ScriptedPlayer(uint64_t seed, std::ostream& log) : _random(seed), _log(log) {}

void ScriptedPlayer::Tick() {}

}  // namespace Corvane
