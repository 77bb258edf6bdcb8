#include "engine/Layers.h"

#include <stdexcept>

namespace engine {

namespace {

std::array<std::string, Layers::kCount> BuiltIn() {
  std::array<std::string, Layers::kCount> names;
  names[0] = "Default";
  names[1] = "TransparentFX";
  names[2] = "Ignore Raycast";
  names[4] = "Water";
  names[5] = "UI";
  names[8] = "Environment";  // the menu island's scenery
  names[Layers::kHiddenLayer] = "Hidden";
  // The game's two real-time light layers: each side's hero and the lights
  // that light only it.
  names[22] = "RealtimeLight_Player";
  names[23] = "RealtimeLight_Opponent";
  // The layers of the two heroes' portrait models, each drawn by its own
  // portrait camera.
  names[24] = "Portrait_Local";
  names[25] = "Portrait_Remote";
  return names;
}

std::array<std::string, Layers::kCount>& table() {
  static std::array<std::string, Layers::kCount> names = BuiltIn();
  return names;
}

}  // namespace

int32_t Layers::NameToLayer(std::string_view name) {
  if (name.empty()) return -1;
  const auto& names = table();
  for (int32_t i = 0; i < kCount; ++i)
    if (names[i] == name) return i;
  return -1;
}

std::string Layers::LayerToName(int32_t layer) {
  if (layer < 0 || layer >= kCount) return {};
  return table()[layer];
}

void Layers::SetLayerName(int32_t layer, std::string name) {
  if (layer < 0 || layer >= kCount)
    throw std::out_of_range("layer " + std::to_string(layer) + " is outside 0..31");
  if (!name.empty()) {
    const int32_t other = NameToLayer(name);
    if (other != -1 && other != layer)
      throw std::invalid_argument("layer name \"" + name + "\" is already used by layer " +
                                  std::to_string(other));
  }
  table()[layer] = std::move(name);
}

void Layers::Reset() { table() = BuiltIn(); }

}  // namespace engine
