#pragma once

#include <memory>

#include <boost/describe/class.hpp>

#include "audio/MultiCardPresentationVOManager.h"
#include "common/DynamicRef.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/math/AnimationCurve.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "store/items/SkuAsset.h"

class RaycastTarget;

namespace Corvane {

class AnimEventReceiver;
class CardLoader;
class InfluenceMeter;

// A card revealed when a forge or reward item joins the inventory: it
// glows, plays its reveal and moves to the centre of the screen; once the
// reveal has ended and the claim is through, a tap sends it into the
// influence meter, which then fills. Taps before the reveal ends are
// ignored. Main thread only.
class RevealedCardSkuAsset : public SkuAssetT<SingleCardMetaData>, public IInfluenceUI {
 public:
  static constexpr const char* RevealState = "Forge_Complete";

  engine::Ref<::RaycastTarget> _raycastGraphic;
  engine::Ref<CardLoader> _cardLoader;
  engine::Ref<AnimEventReceiver> _animEventReceiver;
  float _dismissTime = 0.5f;
  engine::Ref<engine::Canvas> _2dCanvas;
  engine::Ref<engine::ParticleSystem> _glow, _dismissVFX;
  float _rewardZ = 65;
  float _startZScale = 1;
  engine::Vector3 _scale{400, 400, 400};
  engine::AnimationCurve RevealXInterpolationCurve, RevealYInterpolationCurve, RevealZInterpolationCurve;
  float _forgeZ = 70;
  engine::Ref<engine::Animator> _cardAnimator;
  engine::Ref<InfluenceMeter> _influenceMeter;

  using SkuAssetT<SingleCardMetaData>::SetMetaData;
  void SetMetaData(SingleCardMetaData meta, SkuSpecification::SkuContext context) override;
  void SetRewardValues(bool reward);
  void SetClickHandling(bool enable) override;
  engine::Routine OnAddToInventory(engine::Ref<engine::Camera> assetCamera,
                                   ClaimRequest claimRequest) override;
  engine::Routine InitInfluenceUi(engine::Ref<engine::RectTransform> uiPosition) override;
  bool Revealed() const { return _revealed; }
  bool Dismissed() const { return _dismissed; }
  float Depth() const { return _zVal; }

  BOOST_DESCRIBE_CLASS(RevealedCardSkuAsset, (SkuAsset),
                       (_raycastGraphic, _cardLoader, _animEventReceiver, _dismissTime, _2dCanvas, _glow,
                        _dismissVFX, _rewardZ, _startZScale, _scale, RevealXInterpolationCurve,
                        RevealYInterpolationCurve, RevealZInterpolationCurve, _forgeZ, _cardAnimator,
                        _influenceMeter),
                       (), ())

 protected:
  void OnDestroy() override;

 private:
  std::shared_ptr<DynamicRef<MultiCardPresentationVOManager>> _cardVoManager =
      DynamicRef<>::SearchByType<MultiCardPresentationVOManager>();
  void OnTapped();

  float _zVal = 70;
  bool _hasRecord = false;
  bool _revealed = false;
  bool _dismissed = false;
  engine::Ref<engine::Transform> _cardTransform;
};

}  // namespace Corvane
