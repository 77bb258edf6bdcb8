/*
 * Turns a hero id into asset loads: the id picks the bundle and a fixed name the asset in it,
 * while records and UI sprites come from shared bundles under names made from the id. The loads go
 * through Loader, which looks for the asset loader anew at each call. The start routine fills the
 * table that DefaultGraph answers from.
 */
#include "app/WayriderContainer.h"

#include "app/AssetLoader.h"
#include "common/DynamicRef.h"
#include "common/Format.h"
#include "common/Wayrider.h"
#include "engine/TypeRegistration.h"
#include "engine/render/Sprite.h"

ENGINE_TYPE(Corvane::Wayrider, engine::Behaviour);
ENGINE_TYPE(Corvane::WayriderInfo, engine::DataAsset);
ENGINE_TYPE(Corvane::WayriderContainer, engine::Behaviour, Tolvar::IAppRunRoutineOnStart);

namespace Corvane {

namespace {
using Bundle = AssetLoader::MirelleAssetBundle;
}

AssetLoader& WayriderContainer::Loader() const {
  // The application's loader, found among the scene objects it provides.
  engine::Ref<AssetLoader> loader = DynamicRef<>::FindByType<AssetLoader>();
  // Throwing here lets the callers use the returned reference without a check.
  if (!loader) throw std::runtime_error("There is no asset loader");
  return *loader;
}

engine::Routine WayriderContainer::AfterAppStart() {
  // Until this has run, DefaultGraph has no entry for the type unless someone else fills the
  // public table. Running it again replaces the entry.
  TypeToBT["IntroVOBehaviour"] = IntroVOBehaviourGraph;
  // Nothing is awaited, but this statement is what makes the function a coroutine and so able to
  // return a Routine.
  co_return;
}

engine::Ref<Wayrider> WayriderContainer::TryGetWayrider(std::string_view id) {
  return Loader().Load<Wayrider>(Bundle::GetWayriderBundleById(id), WayriderGraphAddressableName);
}

WayriderContainer::GameObjectRequest WayriderContainer::GetWayriderAsync(std::string_view id) {
  return Loader().LoadAsync<engine::GameObject>(Bundle::GetWayriderBundleById(id),
                                                WayriderGraphAddressableName);
}

WayriderContainer::GameObjectRequest WayriderContainer::GetArenaPrefabAsync(std::string_view id) {
  return Loader().LoadAsync<engine::GameObject>(Bundle::GetWayriderBundleById(id),
                                                ArenaPrefabAddressableName);
}

WayriderContainer::GameObjectRequest WayriderContainer::GetPortraitPrefabAsync(std::string_view id) {
  return Loader().LoadAsync<engine::GameObject>(Bundle::GetWayriderBundleById(id),
                                                PortraitPrefabAddressableName);
}

WayriderContainer::GameObjectRequest WayriderContainer::GetAuraUIAsync(std::string_view id) {
  return Loader().LoadAsync<engine::GameObject>(Bundle::GetWayriderBundleById(id),
                                                AuraUIPrefabAddressableName);
}

WayriderContainer::GameObjectRequest WayriderContainer::GetWayriderUIObject(std::string_view wrId,
                                                                            bool local) {
  return Loader().LoadAsync<engine::GameObject>(
      Bundle::GetWayriderBundleById(wrId), local ? WayriderLocalUIObjectName : WayriderRemoteUIObjectName);
}

engine::Ref<WayriderInfo> WayriderContainer::TryGetWayriderInfo(std::string_view wrId) {
  return Loader().Load<WayriderInfo>(Bundle::WayriderInfos, wrId);
}

engine::Ref<Wayrider> WayriderContainer::OpenWayrider(std::string_view id) {
  // Tested first because the lookup below throws for a closed bundle. Just that case becomes an
  // empty result; whatever Load does about a missing asset passes through.
  if (!Loader().IsBundleLoaded(Bundle::GetWayriderBundleById(id).Name)) return {};
  return TryGetWayrider(id);
}

engine::Ref<WayriderInfo> WayriderContainer::OpenWayriderInfo(std::string_view wrId) {
  // The bundle tested is the shared one, so its being open does not say that this hero has a
  // record.
  if (!Loader().IsBundleLoaded(Bundle::WayriderInfos.Name)) return {};
  return TryGetWayriderInfo(wrId);
}

std::shared_ptr<AssetLoader::Request<WayriderInfo>> WayriderContainer::GetWayriderInfoAsync(
    std::string_view wrId) {
  return Loader().LoadAsync<WayriderInfo>(Bundle::WayriderInfos, wrId);
}

// The icon is stored under the bare id, the others under id, hyphen and variant: "ada" gives "ada"
// or "ada-DeckFeed_Row".
std::string WayriderContainer::UISpriteAddressableName(std::string_view wrId, WRSprite which) {
  switch (which) {
    case WRSprite::Icon:
      return std::string(wrId);
    case WRSprite::DeckFeed_Featured:
      return std::string(wrId) + "-DeckFeed_Featured";
    case WRSprite::DeckFeed_Row:
      return std::string(wrId) + "-DeckFeed_Row";
  }
  // Reached for a value outside the named enumerators, where the number takes the name's place: 7
  // gives "ada-7".
  return std::string(wrId) + "-" + std::to_string(static_cast<int32_t>(which));
}

std::shared_ptr<AssetLoader::Request<engine::Sprite>> WayriderContainer::GetUISprite(std::string_view wrId,
                                                                                     WRSprite which) {
  return Loader().LoadAsync<engine::Sprite>(Bundle::WayriderUiSprites, UISpriteAddressableName(wrId, which));
}

}  // namespace Corvane

namespace Corvane {

PlayerAndRemoteAudioKey WayriderInfo::MatchmakingAudio() const {
  // The player key alone decides: when it is set, the custom pair is returned whole, even if its
  // other key is empty. Otherwise both keys are formatted from Name.
  if (!CustomMatchmakingAudio.PlayerKey.empty()) return CustomMatchmakingAudio;
  return {Format(DefaultPlayerKey, Name), Format(DefaultOpponentKey, Name)};
}

std::optional<const engine::Object*> WayriderContainer::DefaultGraph(std::string_view typeName) const {
  const auto it = TypeToBT.find(std::string(typeName));
  // An unknown type gives nullopt, whereas a listed type whose graph was not set gives a null
  // pointer inside the optional, so callers need both checks.
  if (it == TypeToBT.end()) return std::nullopt;
  return it->second.get();
}

}  // namespace Corvane
