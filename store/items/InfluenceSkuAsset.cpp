/*
 * Presents influence points and carries them into a meter. The host either lets InitInfluenceUi
 * set up the item's own meter or hands over another through SetAlternateInfluenceMeter, which must
 * come first to suppress that setup. StartInfluenceMove then flies the item to whichever meter
 * _influenceMeter holds and fills it, while MarkAsRead does the claim separately.
 */
#include "store/items/InfluenceSkuAsset.h"

#include "common/AppUIPreferences.h"
#include "engine/TypeRegistration.h"
#include "rewards/InfluenceMeter.h"
#include "rewards/InfluenceViewModel.h"
#include "store/items/SkuFlight.h"

ENGINE_TYPE(Corvane::SkuAssetT<Corvane::InfluenceSkuMetaData>, Corvane::SkuAsset);
ENGINE_TYPE(Corvane::InfluenceSkuAsset, Corvane::SkuAssetT<Corvane::InfluenceSkuMetaData>,
            Corvane::IInfluenceUI, Corvane::IInfluenceMovable);

namespace Corvane {

namespace {

engine::Ref<UIPreferences> Preferences() { return AppUIPreferences(); }

}  // namespace

InfluenceSkuAsset::InfluenceSkuAsset()
    : _influenceViewModel(DynamicRef<>::SearchByType<InfluenceViewModel>()) {}

void InfluenceSkuAsset::SetMetaData(InfluenceSkuMetaData meta, SkuSpecification::SkuContext context) {
  // The count is read from meta before the next line moves it away.
  if (_influenceCountText) _influenceCountText->SetText(std::to_string(meta.count));
  SkuAssetT<InfluenceSkuMetaData>::SetMetaData(std::move(meta), context);
}

// Returns without waiting for the effect to finish.
engine::Routine InfluenceSkuAsset::OnAddToInventory(engine::Ref<engine::Camera>, ClaimRequest) {
  if (_startingVfx) {
    _startingVfx->gameObject().SetActive(true);
    _startingVfx->Play();
  }
  co_return;
}

engine::Routine InfluenceSkuAsset::InitInfluenceUi(engine::Ref<engine::RectTransform> uiPosition) {
  // _initialized is set when a meter is adopted, so an adopted meter is not set up a second time.
  if (!_influenceMeter || _initialized) co_return;
  engine::Ref<UIPreferences> prefs = Preferences();
  const float scale = prefs ? prefs->InfluenceSkuInfluenceScale : 1.25f;
  co_await _influenceMeter->InitAndActivate(std::move(uiPosition), scale);
}

// With own meter A and the list null, A, B, C, the first two are skipped, A is hidden and B is
// adopted; C is never looked at.
void InfluenceSkuAsset::SetAlternateInfluenceMeter(const std::vector<engine::Ref<InfluenceMeter>>& meters) {
  const engine::GameObject* own = _influenceMeter ? &_influenceMeter->gameObject() : nullptr;
  for (const engine::Ref<InfluenceMeter>& meter : meters) {
    if (!meter || &meter->gameObject() == own) continue;
    if (_influenceMeter) _influenceMeter->gameObject().SetActive(false);
    _influenceMeter = meter;
    _initialized = true;
    return;
  }
}

engine::Routine InfluenceSkuAsset::MarkAsRead(std::vector<LockerItem> lockerItems) {
  co_await ClaimThroughInventory(_inventoryViewModel, std::move(lockerItems));
  // Invalidating has to follow the claim, or a refetch could bring back the total from before it.
  co_await _influenceViewModel->Wait();
  if (engine::Ref<InfluenceViewModel> influence = _influenceViewModel->Value())
    influence->InvalidateInfluence();
}

engine::Routine InfluenceSkuAsset::StartInfluenceMove() {
  if (!_influenceMeter) co_return;
  engine::Ref<UIPreferences> prefs = Preferences();
  const float seconds = prefs ? prefs->InfluenceSkuDismissAnimTime : 0.3f;
  co_await FlyAndShrink(engine::Ref<engine::Transform>(&transform()), _influenceMeter->transform().position(),
                        _influenceCardMovementXInterpolationCurve, _influenceCardMovementYInterpolationCurve,
                        _influenceCardMovementZInterpolationCurve, seconds);
  // The meter may have been destroyed during the flight, so it is tested again before filling.
  if (!_influenceMeter) co_return;
  co_await _influenceMeter->FillInfluenceMeter(MetaData.count);
}

void InfluenceSkuAsset::OnDestroy() {
  // After an adoption this destroys the host's meter object, so the host must not count on it
  // outliving the item.
  if (_influenceMeter) engine::Object::Destroy(engine::Ref<engine::Object>(&_influenceMeter->gameObject()));
  SkuAssetT<InfluenceSkuMetaData>::OnDestroy();
}

}  // namespace Corvane
