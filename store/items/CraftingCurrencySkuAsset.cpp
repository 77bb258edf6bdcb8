/*
 * Displays crafting materials in three forms: one item, several items of one material, and items
 * of several materials. In each, SetMetaData marks the new record as pending and OnEnable takes
 * the mark and starts the build, so a record is built once, whether it arrives before or after the
 * object becomes active. The two merged forms also animate their entry into the inventory: they
 * drop the view model's cached crafting information, read the owned amounts afresh, and work back
 * from them to the balance at which the count starts.
 */
#include "store/items/CraftingCurrencySkuAsset.h"

#include <array>

#include "app/AssetLoader.h"
#include "collection/CraftingViewModel.h"
#include "common/AppUIPreferences.h"
#include "common/UIPreferences.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/routine/Waits.h"
#include "rewards/RewardCurrencyDisplay.h"

ENGINE_TYPE(Corvane::SkuAssetT<Corvane::CraftingCurrencyMetaData>, Corvane::SkuAsset);
ENGINE_TYPE(Corvane::CraftingCurrencySkuAsset, Corvane::SkuAssetT<Corvane::CraftingCurrencyMetaData>);
ENGINE_TYPE(Corvane::SkuAggregateAssetT<Corvane::SingleCraftingCurrencySkuAggregateAsset::Meta>,
            Corvane::SkuAggregateAsset);
ENGINE_TYPE(Corvane::SingleCraftingCurrencySkuAggregateAsset,
            Corvane::SkuAggregateAssetT<Corvane::SingleCraftingCurrencySkuAggregateAsset::Meta>);
ENGINE_TYPE(Corvane::SkuAggregateAssetT<Corvane::MultiCraftingCurrencySkuAggregateAsset::Meta>,
            Corvane::SkuAggregateAsset);
ENGINE_TYPE(Corvane::MultiCraftingCurrencySkuAggregateAsset,
            Corvane::SkuAggregateAssetT<Corvane::MultiCraftingCurrencySkuAggregateAsset::Meta>);

namespace Corvane {

namespace CraftingItemUi {

namespace {

// Switches the part's whole game object, not just the component. Empty references are skipped,
// which lets the assets pass {} for parts they do not have.
template <class T>
void Show(const engine::Ref<T>& part, bool shown) {
  if (part) part->gameObject().SetActive(shown);
}

}  // namespace

void Hide(const Parts& parts) {
  Show(parts.image, false);
  Show(parts.iconImage, false);
  Show(parts.nameText, false);
  Show(parts.countText, false);
}

// Parts is taken by value because callers pass a temporary, which would be gone once the routine
// resumes after the load. Nothing is shown before the icon has arrived, so name and amount never
// appear without it.
engine::Routine Build(Parts parts, CraftingCurrency currency, int32_t count) {
  engine::Ref<AssetLoader> loader = DynamicRef<>::FindByType<AssetLoader>();
  // Does not wait for the bundle: if it is not loaded at this moment, the routine ends.
  if (!loader || !loader->IsBundleLoaded(AssetLoader::MirelleAssetBundle::Crafting.Name)) co_return;
  auto load = loader->LoadAsync<engine::Sprite>(AssetLoader::MirelleAssetBundle::Crafting,
                                                CraftingAssetUtil::GetAddressableName(currency));
  co_await engine::EnumPtr(load);
  engine::Ref<engine::Sprite> icon = load->Result();
  if (!icon) co_return;
  // Both images get the same icon. The one-item asset has no icon image and passes an empty
  // reference for it.
  for (const auto& image : {parts.image, parts.iconImage}) {
    if (!image) continue;
    image->SetSprite(icon);
    Show(image, true);
  }
  if (parts.nameText) {
    parts.nameText->SetText(CraftingAssetUtil::GetLocalizedCurrencyName(currency));
    Show(parts.nameText, true);
  }
  if (parts.countText) {
    parts.countText->SetText(std::to_string(count));
    Show(parts.countText, true);
  }
}

}  // namespace CraftingItemUi

namespace {

// Seconds to wait before the balance starts counting; 2.5 when no preferences are available.
float RewardButtonDelay() {
  engine::Ref<UIPreferences> prefs = AppUIPreferences();
  return prefs ? prefs->RewardButtonDelay : 2.5f;
}

}  // namespace

// ---- one material item ----

void CraftingCurrencySkuAsset::Start() { CraftingItemUi::Hide({_image, {}, _nameText, _countText}); }

// On an inactive object the mark stays set until the object is enabled, so two records set while
// it is inactive lead to one build, with the later record.
void CraftingCurrencySkuAsset::SetMetaData(CraftingCurrencyMetaData meta,
                                           SkuSpecification::SkuContext context) {
  SkuAssetT<CraftingCurrencyMetaData>::SetMetaData(std::move(meta), context);
  _invalidated = true;
  if (isActiveAndEnabled()) OnEnable();
}

// Also called directly by SetMetaData. Clearing the mark means that hiding and showing the asset
// again without a new record does not load the icon a second time.
void CraftingCurrencySkuAsset::OnEnable() {
  if (!_invalidated) return;
  _invalidated = false;
  StartCoroutine(
      CraftingItemUi::Build({_image, {}, _nameText, _countText}, MetaData.Currency, MetaData.Count));
}

// ---- several items of one material ----

SingleCraftingCurrencySkuAggregateAsset::SingleCraftingCurrencySkuAggregateAsset()
    : _craftingViewModel(DynamicRef<>::SearchByType<CraftingViewModel>()) {}

// The balance display stays hidden as well, until OnAddToInventory turns it on.
void SingleCraftingCurrencySkuAggregateAsset::Start() {
  CraftingItemUi::Hide({_image, _iconImage, _nameText, _countText});
  if (_currencyDisplay) _currencyDisplay->gameObject().SetActive(false);
}

void SingleCraftingCurrencySkuAggregateAsset::SetMetaData(Meta meta, SkuSpecification::SkuContext context) {
  SkuAggregateAssetT<Meta>::SetMetaData(std::move(meta), context);
  _invalidated = true;
  if (isActiveAndEnabled()) OnEnable();
}

void SingleCraftingCurrencySkuAggregateAsset::OnEnable() {
  if (!_invalidated) return;
  _invalidated = false;
  StartCoroutine(
      CraftingItemUi::Build({_image, _iconImage, _nameText, _countText}, MetaData.Currency, MetaData.Count));
}

// Is 0 until OnAddToInventory has chosen the particle system, and stays 0 if the template has
// none.
float SingleCraftingCurrencySkuAggregateAsset::ParticleDuration() const {
  return _particleSystem ? _particleSystem->main().duration : 0.0f;
}

// Neither the camera nor the host's claim is used here. The cache is dropped first so that the
// balance read further down is a fresh one.
engine::Routine SingleCraftingCurrencySkuAggregateAsset::OnAddToInventory(engine::Ref<engine::Camera>,
                                                                          ClaimRequest) {
  if (engine::Ref<CraftingViewModel> crafting = _craftingViewModel->Value())
    crafting->InvalidateCraftingInfo();
  _particleSystem = _particleVexilSystem;
  // The burst starts before the waits below, so a slow view model or request does not hold it
  // back.
  if (_particleSystem) PlayItemBurst(*_particleSystem, MetaData.Count);
  co_await _craftingViewModel->Wait();
  // Stays 0 when there is no view model or the request fails. With a positive Count the start
  // value below is then negative, and the display is shown unfilled.
  int64_t owned = 0;
  if (engine::Ref<CraftingViewModel> crafting = _craftingViewModel->Value()) {
    auto info = crafting->GetCraftingInfo();
    co_await engine::EnumPtr(info);
    if (!info->IsFaulted() && info->Result()) owned = info->Result()->GetOwnedCount(MetaData.Currency);
  }
  // The owned amount is taken to include the new items already: 120 owned with a Count of 50
  // starts at 70 and counts up to 120. With 0 owned the result is -50, which fails the check for
  // filled.
  const int64_t oldValue = owned - MetaData.Count;
  while (!_currencyDisplay) co_await engine::NextFrame();
  _currencyDisplay->gameObject().SetActive(true);
  const bool filled = MetaData.Count > 0 && oldValue >= 0;
  if (filled)
    _currencyDisplay->Show("Reward", MetaData.Count, static_cast<int32_t>(oldValue), {},
                           _image ? _image->sprite() : engine::Ref<engine::Sprite>{});
  co_await engine::Seconds{RewardButtonDelay()};
  // An unfilled display would count a balance it never had up to 0.
  if (filled && _currencyDisplay) co_await _currencyDisplay->AnimateCount(ParticleDuration());
  if (!_particleSystem) co_return;
  const engine::ParticleSystem::MainModule& main = _particleSystem->main();
  // A particle emitted at the very end of the burst still lives for its full lifetime: a duration
  // of 2 s and a lifetime of 1.5 s make a wait of 3.5 s.
  co_await engine::Seconds{main.duration + main.startLifetime};
  // Fetched anew because the view model may have gone during the waits. Dropping the cache again
  // makes later readers load current amounts.
  if (engine::Ref<CraftingViewModel> crafting = _craftingViewModel->Value())
    crafting->InvalidateCraftingInfo();
}

// ---- items of several materials ----

MultiCraftingCurrencySkuAggregateAsset::MultiCraftingCurrencySkuAggregateAsset()
    : _craftingViewModel(DynamicRef<>::SearchByType<CraftingViewModel>()) {}

void MultiCraftingCurrencySkuAggregateAsset::Start() {
  // A record set before the first frame has already built the UI at once.
  if (_built)
    CraftingItemUi::Hide({{}, {}, _nameText, {}});
  else
    CraftingItemUi::Hide({_image, {}, _nameText, _countText});
}

void MultiCraftingCurrencySkuAggregateAsset::SetMetaData(Meta meta, SkuSpecification::SkuContext context) {
  SkuAggregateAssetT<Meta>::SetMetaData(std::move(meta), context);
  _invalidated = true;
  if (isActiveAndEnabled()) OnEnable();
}

void MultiCraftingCurrencySkuAggregateAsset::OnEnable() {
  if (!_invalidated) return;
  _invalidated = false;
  StartCoroutine(BuildUi());
}

// Has nothing to wait for, unlike the icon load of the other assets, so it can finish before
// Start. _built tells Start not to hide the image and amount again.
engine::Routine MultiCraftingCurrencySkuAggregateAsset::BuildUi() {
  _built = true;
  if (_image) _image->gameObject().SetActive(true);
  if (_countText) {
    _countText->SetText(std::to_string(MetaData.Count));
    _countText->gameObject().SetActive(true);
  }
  co_return;
}

float MultiCraftingCurrencySkuAggregateAsset::ParticleDuration() const {
  return _particleSystem ? _particleSystem->main().duration : 0.0f;
}

// Unlike the one-material form, this waits for the view model and the amounts before anything is
// shown: if either is missing, the routine ends without burst or displays.
engine::Routine MultiCraftingCurrencySkuAggregateAsset::OnAddToInventory(engine::Ref<engine::Camera>,
                                                                         ClaimRequest) {
  co_await _craftingViewModel->Wait();
  engine::Ref<CraftingViewModel> crafting = _craftingViewModel->Value();
  if (!crafting) co_return;
  crafting->InvalidateCraftingInfo();
  auto info = crafting->GetCraftingInfo();
  co_await engine::EnumPtr(info);
  if (info->IsFaulted() || !info->Result()) co_return;
  _particleSystem = _particleAetherSystem;
  if (_particleSystem) PlayItemBurst(*_particleSystem, MetaData.Count);
  // The order is fixed: the index into this array is also the index into CurrencyProgress and the
  // numeric value of the CraftingCurrency.
  const std::array<engine::Ref<RewardCurrencyDisplay>, 6> displays{
      _currencyDisplay_CC0, _currencyDisplay_CC1, _currencyDisplay_CC2,
      _currencyDisplay_CC3, _currencyDisplay_CC4, _currencyDisplay_CC5};
  for (std::size_t m = 0; m < displays.size(); ++m) {
    if (!displays[m]) continue;
    // The amount gained of this material. With 30 owned, a gain of 5 shows 5 on top of a start
    // value of 25; a gain of 0 or less shows 0 and the full 30.
    const int32_t p = MetaData.CurrencyProgress[m];
    const int32_t owned = info->Result()->GetOwnedCount(static_cast<CraftingCurrency>(m));
    displays[m]->gameObject().SetActive(true);
    displays[m]->Show("MultiVexil", p >= 1 ? p : 0, p >= 1 ? owned - p : owned);
  }
  co_await engine::Seconds{RewardButtonDelay()};
  const float seconds = ParticleDuration();
  // Each count runs as a coroutine of its own display and is not awaited, so all of them run side
  // by side for the same time while this routine moves on.
  for (const engine::Ref<RewardCurrencyDisplay>& display : displays)
    if (display) display->StartCoroutine(display->AnimateCount(seconds));
  if (!_particleSystem) co_return;
  const engine::ParticleSystem::MainModule& main = _particleSystem->main();
  co_await engine::Seconds{main.duration + main.startLifetime};
}

}  // namespace Corvane
