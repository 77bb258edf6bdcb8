#pragma once

#include <memory>
#include <vector>

#include <boost/describe/class.hpp>

#include "common/DynamicRef.h"
#include "engine/math/AnimationCurve.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/TextGraphic.h"
#include "store/items/SkuAsset.h"

namespace Corvane {

class InfluenceMeter;
class InfluenceViewModel;

// Influence points that fly into an influence meter: its own, or one of the
// host's adopted with SetAlternateInfluenceMeter. The meter in use goes
// with the item. Main thread only.
class InfluenceSkuAsset : public SkuAssetT<InfluenceSkuMetaData>,
                          public IInfluenceUI,
                          public IInfluenceMovable {
 public:
  engine::Ref<engine::ParticleSystem> _startingVfx;
  engine::AnimationCurve _influenceCardMovementXInterpolationCurve;
  engine::AnimationCurve _influenceCardMovementYInterpolationCurve;
  engine::AnimationCurve _influenceCardMovementZInterpolationCurve;
  engine::Ref<engine::TextGraphic> _influenceCountText;
  engine::Ref<InfluenceMeter> _influenceMeter;

  InfluenceSkuAsset();

  using SkuAssetT<InfluenceSkuMetaData>::SetMetaData;
  void SetMetaData(InfluenceSkuMetaData meta, SkuSpecification::SkuContext context) override;
  engine::Routine OnAddToInventory(engine::Ref<engine::Camera> assetCamera,
                                   ClaimRequest claimRequest) override;
  engine::Routine InitInfluenceUi(engine::Ref<engine::RectTransform> uiPosition) override;
  // Adopts the first meter whose object is not the own meter's, hiding the
  // own one; nothing changes without such a meter.
  void SetAlternateInfluenceMeter(const std::vector<engine::Ref<InfluenceMeter>>& meters);
  // Claims, then has the influence fetched anew.
  engine::Routine MarkAsRead(std::vector<LockerItem> lockerItems) override;
  engine::Routine StartInfluenceMove() override;

  BOOST_DESCRIBE_CLASS(InfluenceSkuAsset, (SkuAsset),
                       (_startingVfx, _influenceCardMovementXInterpolationCurve,
                        _influenceCardMovementYInterpolationCurve, _influenceCardMovementZInterpolationCurve,
                        _influenceCountText, _influenceMeter),
                       (), ())

 protected:
  void OnDestroy() override;

 private:
  std::shared_ptr<DynamicRef<InfluenceViewModel>> _influenceViewModel;
  bool _initialized = false;
};

}  // namespace Corvane
