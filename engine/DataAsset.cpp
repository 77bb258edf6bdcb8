/*
 * Hands a new asset to the current world, then runs Awake and, if the asset is still alive,
 * OnEnable.
 */
#include "engine/DataAsset.h"

#include "engine/World.h"

namespace engine {

void DataAsset::Adopt(std::unique_ptr<DataAsset> asset) {
  detail::AssertMainThread("DataAsset::CreateInstance");
  DataAsset* raw = asset.get();
  World::Current().TakeAsset(std::move(asset));
  World::Guard(raw, [raw] { raw->Awake(); });
  if (raw->alive()) World::Guard(raw, [raw] { raw->OnEnable(); });
}

}  // namespace engine
