/*
 * Keeps the card views' tuning in one shared slot that Active reads and SetActive replaces. A
 * reference from Active should not be held across SetActive, which may free the old instance.
 */
#include "cards/view/CardTweaker.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Texture.h"

namespace Corvane {
namespace {
// Built with the defaults on first use, so Active has a value before anything is installed.
std::shared_ptr<const CardTweaker>& InstalledTweaker() {
  static std::shared_ptr<const CardTweaker> active = std::make_shared<const CardTweaker>();
  return active;
}
}  // namespace

engine::Ref<engine::Texture> CardTweaker::LegendaryAtlas(SharedConstants::Color color) const {
  using C = SharedConstants::Color;
  switch (color) {
    case C::White:
      return LegendaryCardAtlasWhite;
    case C::Blue:
      return LegendaryCardAtlasBlue;
    case C::Black:
      return LegendaryCardAtlasBlack;
    case C::Red:
      return LegendaryCardAtlasRed;
    case C::Green:
      return LegendaryCardAtlasGreen;
    default:
      return LegendaryCardAtlasColorless;
  }
}

const CardTweaker& CardTweaker::Active() { return *InstalledTweaker(); }

void CardTweaker::SetActive(std::shared_ptr<const CardTweaker> tweaker) {
  // Null brings back the defaults, so the slot is never empty.
  InstalledTweaker() = tweaker ? std::move(tweaker) : std::make_shared<const CardTweaker>();
}

}  // namespace Corvane
