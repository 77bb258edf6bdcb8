#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <boost/describe/class.hpp>

#include "common/DynamicRef.h"
#include "engine/math/AnimationCurve.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "store/items/SkuAsset.h"

namespace Corvane {

class CardCollectionViewModel;
class CardLoader;
class CardDetail;
class InfluenceMeter;
class MultiCardPresentationVOManager;

// A granted or offered card: drawn by its card loader, with its name and
// the player's owned count, a click that opens the card's inspect view (or
// runs the host's replacement action, the store tile's), and a flight into
// its influence meter. On a reward screen the drawn card is offered to the
// voice-over. The template's pointer targets follow whether clicks are
// allowed. Main thread only.
class SingleCardSkuAsset : public SkuAssetT<SingleCardMetaData>,
                           public IInfluenceUI,
                           public IInfluenceMovable {
 public:
  engine::Ref<CardLoader> _cardLoader;
  engine::Ref<engine::TextGraphic> _nameText;   // optional
  engine::Ref<engine::TextGraphic> _countText;  // optional
  engine::Ref<InfluenceMeter> InfluenceMeterRef;
  engine::AnimationCurve InfluenceCardMovementXInterpolationCurve;
  engine::AnimationCurve InfluenceCardMovementYInterpolationCurve;
  engine::AnimationCurve InfluenceCardMovementZInterpolationCurve;
  bool CountTextEnabled = false;
  bool CardEdgeGlowEnabled = false;

  // Set by hosts; not read here.
  engine::Ref<engine::RectTransform> InfluenceRefRect;
  // When set, a click runs it and nothing else.
  std::function<void()> OverrideClickHandler;

  SingleCardSkuAsset();

  using SkuAssetT<SingleCardMetaData>::SetMetaData;
  void SetMetaData(SingleCardMetaData meta, SkuSpecification::SkuContext context) override;
  void SetClickHandling(bool enable) override;
  void OnClicked();
  engine::Routine InitInfluenceUi(engine::Ref<engine::RectTransform> uiPosition) override;
  engine::Routine StartInfluenceMove() override;
  const SingleCardMetaData& CardMetaData() const { return MetaData; }
  int32_t OwnedCount() const { return _ownedCount; }

  BOOST_DESCRIBE_CLASS(SingleCardSkuAsset, (SkuAsset),
                       (_cardLoader, _nameText, _countText, InfluenceMeterRef,
                        InfluenceCardMovementXInterpolationCurve, InfluenceCardMovementYInterpolationCurve,
                        InfluenceCardMovementZInterpolationCurve, CountTextEnabled, CardEdgeGlowEnabled),
                       (), ())

 protected:
  void OnDestroy() override;

 private:
  void OnCardLoaded(const engine::Ref<CardDetail>& card);
  void ResetClickableState();
  engine::Routine LoadOwnedCount(std::string cardId);

  std::shared_ptr<DynamicRef<CardCollectionViewModel>> _cardViewModel;
  std::shared_ptr<DynamicRef<MultiCardPresentationVOManager>> _cardVoManager;
  std::vector<engine::Ref<engine::Graphic>> _originalRaycastOn;
  bool _gathered = false;
  bool _hasRecord = false;
  int32_t _ownedCount = 0;
  bool _allowInspect = true;
};

}  // namespace Corvane
