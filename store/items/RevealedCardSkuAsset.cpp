/*
 * Runs the reveal of a single card, from loading it to its flight into the influence meter.
 * SetMetaData starts the load and connects the animation and tap callbacks, which do no more than
 * set the flags _revealed and _dismissed. OnAddToInventory is the sequence that waits on those
 * flags, so its progress depends on the callbacks arriving.
 */
#include "store/items/RevealedCardSkuAsset.h"

#include <memory>

#include "audio/MultiCardPresentationVOManager.h"
#include "battle/scene/hero/AnimationEventComponents.h"
#include "cards/view/CardDetail.h"
#include "cards/view/CardLoader.h"
#include "cards/view/SwapModelFrame.h"
#include "common/AppUIPreferences.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/TypeRegistration.h"
#include "engine/routine/Enumerator.h"
#include "engine/routine/Waits.h"
#include "rewards/InfluenceMeter.h"
#include "rewards/RewardContext.h"
#include "store/items/CardVoiceOver.h"
#include "store/items/SkuFlight.h"
#include "ui/RaycastTarget.h"

ENGINE_TYPE(Corvane::RevealedCardSkuAsset, Corvane::SkuAssetT<Corvane::SingleCardMetaData>,
            Corvane::IInfluenceUI);

namespace Corvane {

void RevealedCardSkuAsset::SetMetaData(SingleCardMetaData meta, SkuSpecification::SkuContext context) {
  // Resets the depth to the forge value, so SetRewardValues must be called after this to have
  // effect.
  _zVal = _forgeZ;
  SkuAssetT<SingleCardMetaData>::SetMetaData(std::move(meta), context);
  _hasRecord = true;
  if (_animEventReceiver) _animEventReceiver->AnimationDoneEvent.Add(this, [this] { _revealed = true; });
  if (_raycastGraphic) _raycastGraphic->PointerClicked = [this](engine::PointerEventData&) { OnTapped(); };
  if (_cardLoader) {
    _cardLoader->SetMaster(engine::Ref<engine::Behaviour>(this));
    auto card = std::make_shared<RewardContext>(MetaData.Id, 0, MetaData.VariationId, MetaData.Influence);
    // The load may finish without a card, hence the test before touching its frame. The voice-over
    // is a coroutine on this object and is started only while the object is active and enabled.
    _cardLoader->Load(card, [this](engine::Ref<CardDetail> drawn) {
      // The frame of a card shown outside the hand, not as an overlay.
      if (drawn)
        if (auto frame = drawn->gameObject().GetComponentInChildren<SwapModelFrame>())
          frame->SwitchCardFrame(false, false, false, false);
      if (isActiveAndEnabled()) StartCoroutine(SetUpCardVoiceOver(_cardVoManager, {VoiceProxyOf(drawn)}));
    });
  }
}

void RevealedCardSkuAsset::OnTapped() {
  if (_hasRecord && _revealed) _dismissed = true;
}

// Rewards use their own depth and hide the 2D canvas; forge items show it. The depth is read when
// the flight starts, so a later change does not redirect the card.
void RevealedCardSkuAsset::SetRewardValues(bool reward) {
  _zVal = reward ? _rewardZ : _forgeZ;
  if (_2dCanvas) _2dCanvas->gameObject().SetActive(!reward);
}

void RevealedCardSkuAsset::SetClickHandling(bool enable) {
  if (_raycastGraphic) _raycastGraphic->gameObject().SetActive(enable);
}

engine::Routine RevealedCardSkuAsset::OnAddToInventory(engine::Ref<engine::Camera> assetCamera,
                                                       ClaimRequest claimRequest) {
  if (_cardLoader) {
    engine::Ref<CardLoader> loader = _cardLoader;
    // Also ends when the loader is destroyed, so that a vanished loader cannot hold up the
    // sequence.
    engine::EnumPtr loaded = engine::Until([loader] { return !loader || !loader->Loading(); });
    co_await loaded;
    // The card is taken to be the loader's first child. Without one _cardTransform is left unset,
    // and the flights below are skipped.
    if (_cardLoader && _cardLoader->transform().childCount() > 0)
      _cardTransform = engine::Ref<engine::Transform>(&_cardLoader->transform().GetChild(0));
  }
  if (_cardTransform) {
    engine::Vector3 scale = _cardTransform->localScale();
    scale.z = _startZScale;
    _cardTransform->SetLocalScale(scale);
  }
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  if (_glow) {
    _glow->gameObject().SetActive(true);
    _glow->Play();
  }
  if (_cardAnimator) _cardAnimator->Play(RevealState);
  // Gives the animator a frame to enter the reveal state before its length is read below.
  co_await engine::NextFrame{};
  if (_cardTransform && assetCamera) {
    // On a 1920 by 1080 screen this converts the point (960, 540); the resulting depth is then
    // replaced with _zVal.
    engine::Vector3 target =
        assetCamera->ScreenToWorldPoint({static_cast<float>(engine::Screen::width()) / 2,
                                         static_cast<float>(engine::Screen::height()) / 2, 0});
    target.z = _zVal;
    float seconds = 0.1f;
    if (_cardAnimator) {
      const engine::AnimatorStateInfo state = _cardAnimator->GetCurrentAnimatorStateInfo(0);
      // The flight lasts as long as the animation plays, plus 0.1 seconds: a length of 3 at speed
      // 2 and multiplier 1 gives 1.6. A speed of zero or below keeps just the 0.1 and avoids a
      // division by zero.
      const float speed = state.speed * state.speedMultiplier;
      if (speed > 0) seconds += state.length / speed;
    }
    co_await FlyAndScale(_cardTransform, target, _scale, RevealXInterpolationCurve, RevealYInterpolationCurve,
                         RevealZInterpolationCurve, seconds);
  }
  // The flag comes from the receiver's AnimationDoneEvent, so the reveal animation has to raise
  // that event for the sequence to go on.
  engine::EnumPtr revealed = engine::Until([this] { return _revealed; });
  co_await revealed;
  // The claim is awaited before click handling is enabled, and an empty request is skipped.
  if (claimRequest) co_await claimRequest;
  SetClickHandling(true);
  engine::EnumPtr dismissed = engine::Until([this] { return _dismissed; });
  co_await dismissed;
  if (_glow) _glow->gameObject().SetActive(false);
  if (_dismissVFX) {
    _dismissVFX->gameObject().SetActive(true);
    _dismissVFX->Play();
  }
  if (_cardTransform && _influenceMeter)
    co_await FlyAndShrink(_cardTransform, _influenceMeter->transform().position(), {}, {}, {}, _dismissTime);
  // Filling follows the flight, so the meter rises when the card arrives; it also runs when there
  // was no card to fly.
  if (_influenceMeter) co_await _influenceMeter->FillInfluenceMeter(MetaData.Influence);
}

engine::Routine RevealedCardSkuAsset::InitInfluenceUi(engine::Ref<engine::RectTransform> uiPosition) {
  if (!_influenceMeter) co_return;
  engine::Ref<UIPreferences> prefs = AppUIPreferences();
  const float scale = prefs ? prefs->ForgeInfluenceScale : 1.5f;
  co_await _influenceMeter->InitAndActivate(std::move(uiPosition), scale);
}

void RevealedCardSkuAsset::OnDestroy() {
  // The meter belongs to this item and is destroyed with it.
  if (_influenceMeter) engine::Object::Destroy(engine::Ref<engine::Object>(&_influenceMeter->gameObject()));
  // Both callbacks capture this and must be detached before the object goes. The click handler is
  // replaced with an empty function, so a late click still has something valid to call.
  if (_animEventReceiver) _animEventReceiver->AnimationDoneEvent.RemoveAll(this);
  if (_raycastGraphic) _raycastGraphic->PointerClicked = [](engine::PointerEventData&) {};
  SkuAssetT<SingleCardMetaData>::OnDestroy();
}

}  // namespace Corvane
