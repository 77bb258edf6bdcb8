#pragma once

#include <memory>

#include "app/AssetLoader.h"
#include "collection/CraftingInfo.h"
#include "engine/routine/Routine.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace Corvane::UI::Teams {

// A material's icon from the crafting bundle, by the material's addressable
// name. Absent when no asset loader exists or the crafting bundle is not open;
// a request whose Result() is absent when the icon is missing. Main thread.
std::shared_ptr<AssetLoader::Request<engine::Sprite>> LoadMaterialIcon(CraftingCurrency currency);

// Disables image, waits for the application object, loads the material's
// icon and, when it loaded and the image still exists, shows it and enables
// the image. An icon that does not load leaves the image disabled.
engine::Routine ShowMaterialIcon(engine::Ref<engine::Image> image, CraftingCurrency currency);

}  // namespace Corvane::UI::Teams
