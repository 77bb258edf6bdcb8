#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The names of the 32 object layers. Built in: "Default" 0, "TransparentFX" 1,
// "Ignore Raycast" 2, "Water" 4, "UI" 5, and the game's hidden layer 21
// ("Hidden"), which no camera of the battle scene renders, and its real-time
// light layers 22 ("RealtimeLight_Player") and 23 ("RealtimeLight_Opponent"). Other slots are
// unnamed ("") until the project names them. Main thread only.
class Layers {
 public:
  static constexpr int32_t kCount = 32;
  static constexpr int32_t kHiddenLayer = 21;

  // The index of the layer with exactly this name, or -1 (also for "").
  static int32_t NameToLayer(std::string_view name);
  // The name of layer i; "" for an unnamed layer or an index outside 0..31.
  static std::string LayerToName(int32_t layer);
  // Names layer i ("" unnames it). Throws std::out_of_range outside 0..31 and
  // std::invalid_argument when another layer already has that name.
  static void SetLayerName(int32_t layer, std::string name);
  // Tests: back to the built-in names.
  static void Reset();
};

}  // namespace engine
