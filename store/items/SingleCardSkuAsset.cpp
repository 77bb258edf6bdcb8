/*
 * Draws one card item, counts the player's copies of it, answers clicks and flies the card into
 * its influence meter. Setting the record starts two independent paths: the card loader calls back
 * into OnCardLoaded, which fills the name and the pointer targets, while LoadOwnedCount waits for
 * the collection and fills the count, so either can finish first. InitInfluenceUi and
 * StartInfluenceMove do nothing without a meter, and destroying the item destroys the meter's
 * object too.
 */
#include "store/items/SingleCardSkuAsset.h"

#include "audio/MultiCardPresentationVOManager.h"
#include "cards/view/CardLoader.h"
#include "cards/view/InspectBuilder.h"
#include "collection/CardCollectionViewModel.h"
#include "common/App.h"
#include "common/AppUIPreferences.h"
#include "common/Format.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "rewards/InfluenceMeter.h"
#include "rewards/RewardContext.h"
#include "store/items/CardVoiceOver.h"
#include "store/items/SkuFlight.h"

ENGINE_TYPE(Corvane::SkuAssetT<Corvane::SingleCardMetaData>, Corvane::SkuAsset);
ENGINE_TYPE(Corvane::SingleCardSkuAsset, Corvane::SkuAssetT<Corvane::SingleCardMetaData>,
            Corvane::IInfluenceUI, Corvane::IInfluenceMovable);

namespace Corvane {

SingleCardSkuAsset::SingleCardSkuAsset()
    : _cardViewModel(DynamicRef<>::SearchByType<CardCollectionViewModel>()),
      _cardVoManager(DynamicRef<>::SearchByType<MultiCardPresentationVOManager>()) {}

// The base call comes first because it moves the record into MetaData, which the rest reads; meta
// is moved-from by then. The owned count is fetched only for an active, enabled item, so one
// filled while hidden keeps its earlier count, 0 at first.
void SingleCardSkuAsset::SetMetaData(SingleCardMetaData meta, SkuSpecification::SkuContext context) {
  SkuAssetT<SingleCardMetaData>::SetMetaData(std::move(meta), context);
  _hasRecord = true;
  if (_cardLoader) {
    auto card = std::make_shared<RewardContext>(MetaData.Id, 0, MetaData.VariationId, 0);
    _cardLoader->Load(card, [this](engine::Ref<CardDetail> detail) { OnCardLoaded(detail); });
  }
  if (isActiveAndEnabled()) StartCoroutine(LoadOwnedCount(MetaData.Id));
}

void SingleCardSkuAsset::OnCardLoaded(const engine::Ref<CardDetail>& card) {
  if (CardEdgeGlowEnabled && _cardLoader) _cardLoader->TurnOnEdgeGlow();
  if (_nameText && _cardLoader) _nameText->SetText(_cardLoader->GetCardName());
  ResetClickableState();
  if (Context == SkuSpecification::SkuContext::Reward && isActiveAndEnabled())
    StartCoroutine(SetUpCardVoiceOver(_cardVoManager, {VoiceProxyOf(card)}));
}

// The id is taken by value so that the routine keeps its own copy across the waits. A failed
// fetch, an empty result and a card absent from the list all end as 0 and show as x0.
engine::Routine SingleCardSkuAsset::LoadOwnedCount(std::string cardId) {
  co_await _cardViewModel->Wait();
  engine::Ref<CardCollectionViewModel> model = _cardViewModel->Value();
  if (!model) co_return;
  auto cards = model->GetPlayerCardList();
  engine::EnumPtr wait = cards;
  co_await wait;
  int32_t owned = 0;
  if (!cards->IsFaulted()) {
    if (const CardCollectionViewModel::Cards list = cards->Result()) {
      for (const PlayerCardResponse& card : *list) {
        if (card.Id != cardId) continue;
        owned = card.Count;
        break;
      }
    }
  }
  _ownedCount = owned;
  if (_countText && CountTextEnabled) {
    _countText->SetText(Format("x{0}", owned));
    if (engine::Transform* parent = _countText->transform().parent()) parent->gameObject().SetActive(true);
  }
}

void SingleCardSkuAsset::ResetClickableState() {
  // The targets are gathered once, before the first switch: gathering again after clicks were
  // disallowed would find them already off and lose them.
  if (!_gathered) {
    _gathered = true;
    for (const engine::Ref<engine::Graphic>& g : gameObject().GetComponentsInChildren<engine::Graphic>(true))
      if (g->raycastTarget()) _originalRaycastOn.push_back(g);
  }
  for (const engine::Ref<engine::Graphic>& g : _originalRaycastOn)
    if (g) g->SetRaycastTarget(_allowInspect);
}

void SingleCardSkuAsset::SetClickHandling(bool enable) {
  _allowInspect = enable;
  ResetClickableState();
}

void SingleCardSkuAsset::OnClicked() {
  if (OverrideClickHandler) {
    OverrideClickHandler();
    return;
  }
  if (!_hasRecord || !_allowInspect) return;
  // The inspect view gets the count known so far, which is 0 until the first fetch ends.
  auto card = std::make_shared<RewardContext>(MetaData.Id, _ownedCount, MetaData.VariationId, 0);
  // The app runs the dialog's routine, so it does not depend on this item staying active.
  if (engine::Ref<Tolvar::App> app = Tolvar::App::Instance())
    app->StartCoroutine(
        InspectViewDialog::OpenRoutine(InspectBuilder::CardInspect(std::move(card)), nullptr, true));
}

engine::Routine SingleCardSkuAsset::InitInfluenceUi(engine::Ref<engine::RectTransform> uiPosition) {
  if (!InfluenceMeterRef) co_return;
  engine::Ref<UIPreferences> prefs = AppUIPreferences();
  const float scale = prefs ? prefs->SingleCardSkuInfluenceScale : 1.0f;
  co_await InfluenceMeterRef->InitAndActivate(std::move(uiPosition), scale);
}

engine::Routine SingleCardSkuAsset::StartInfluenceMove() {
  if (!InfluenceMeterRef) co_return;
  engine::Ref<UIPreferences> prefs = AppUIPreferences();
  const float seconds = prefs ? prefs->SingleCardSkuDismissAnimTime : 1.0f;
  co_await FlyAndShrink(engine::Ref<engine::Transform>(&transform()),
                        InfluenceMeterRef->transform().position(), InfluenceCardMovementXInterpolationCurve,
                        InfluenceCardMovementYInterpolationCurve, InfluenceCardMovementZInterpolationCurve,
                        seconds);
  // The meter can be destroyed during the flight, so it is checked again before it is filled.
  if (!InfluenceMeterRef) co_return;
  co_await InfluenceMeterRef->FillInfluenceMeter(MetaData.Influence);
}

void SingleCardSkuAsset::OnDestroy() {
  if (InfluenceMeterRef)
    engine::Object::Destroy(engine::Ref<engine::Object>(&InfluenceMeterRef->gameObject()));
  SkuAssetT<SingleCardMetaData>::OnDestroy();
}

}  // namespace Corvane
