/*
 * Fetches a crafting material's icon and puts it on an image, keeping the image disabled until
 * there is a picture to show.
 */
#include "social/screens/MaterialIcon.h"

#include "common/App.h"
#include "common/DynamicRef.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Image.h"

namespace Corvane::UI::Teams {

std::shared_ptr<AssetLoader::Request<engine::Sprite>> LoadMaterialIcon(CraftingCurrency currency) {
  engine::Ref<AssetLoader> loader = DynamicRef<>::FindByType<AssetLoader>();
  // The bundle is checked first, so no request is made against one that is not loaded.
  if (!loader || !loader->IsBundleLoaded(AssetLoader::MirelleAssetBundle::Crafting.Name)) return nullptr;
  return loader->LoadAsync<engine::Sprite>(AssetLoader::MirelleAssetBundle::Crafting,
                                           CraftingAssetUtil::GetAddressableName(currency));
}

engine::Routine ShowMaterialIcon(engine::Ref<engine::Image> image, CraftingCurrency currency) {
  if (image) image->SetEnabled(false);
  co_await Tolvar::App::IsReady();
  auto load = LoadMaterialIcon(currency);
  if (!load) co_return;
  co_await load;
  engine::Ref<engine::Sprite> icon = load->Result();
  // The image is tested again because it may have been destroyed during the waits above.
  if (!icon || !image) co_return;
  image->SetSprite(icon);
  image->SetEnabled(true);
}

}  // namespace Corvane::UI::Teams
