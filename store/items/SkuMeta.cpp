#include "store/items/SkuMeta.h"

namespace Corvane {

GameConstants::Rarity UnknownCardMetaData::GetSingleRarity() const {
  return Rarities.empty() ? GameConstants::Rarity::Token : Rarities.front();
}

}  // namespace Corvane
