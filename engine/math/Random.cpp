/*
 * Creates the shared generator on first use, seeded once from std::random_device.
 */
#include "engine/math/Random.h"

#include <random>

namespace engine {

RandomState& Random::shared() {
  static RandomState state = [] {
    std::random_device device;
    return RandomState(static_cast<int32_t>(device()));
  }();
  return state;
}

}  // namespace engine
