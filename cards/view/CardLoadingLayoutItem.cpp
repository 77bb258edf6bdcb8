/*
 * Shows one list entry as a card and keeps the view in step with it. Setting an entry either asks
 * the list for a reload or updates the view in place; Load then builds the view hidden, fills it
 * from the template's blackboard and turns it into sight with Reveal. The flag Loading spans all
 * of this: it blocks clicks, and it makes OnEnable start again a load that a disable cut short.
 * RemoveOldCard clears the slot before another card and on both kinds of unload, keeping the card
 * back.
 */
#include "cards/view/CardLoadingLayoutItem.h"

#include <algorithm>

#include "battle/graphs/ClientProxy.h"
#include "battle/protocol/BBVariables.h"
#include "battle/state/ClientCard.h"
#include "cards/view/CardDetail.h"
#include "cards/view/CardLayers.h"
#include "cards/view/CardMaterialSets.h"
#include "cards/view/ICardPools.h"
#include "cards/view/SwapModelFrame.h"
#include "engine/Time.h"
#include "engine/TypeRegistration.h"
#include "engine/math/Quaternion.h"
#include "engine/routine/Waits.h"
#include "platform/graph/Blackboard.h"

namespace Corvane {
// A missing entry compares as empty ids, so the last test is needed to tell it from an entry whose
// ids are empty. Going from variant "v1" to "v2" reloads; a change of IsNew alone does not.
bool CardLoadingLayoutItem::ShouldReload(const std::optional<CardCollectionInfo>& oldInfo,
                                         const std::optional<CardCollectionInfo>& newInfo) {
  const std::string oldId = oldInfo ? oldInfo->CardId : "", newId = newInfo ? newInfo->CardId : "";
  const std::string oldVar = oldInfo ? oldInfo->VariationId : "",
                    newVar = newInfo ? newInfo->VariationId : "";
  return oldId != newId || oldVar != newVar || oldInfo.has_value() != newInfo.has_value();
}

engine::Ref<CardDetail> CardLoadingLayoutItem::View() const { return _view; }

// Drops the record, so that Record() does not go on describing an earlier entry.
void CardLoadingLayoutItem::SetCardInfo(std::optional<CardCollectionInfo> info) {
  _record.reset();
  TakeCardInfo(std::move(info));
}

// Only the plain card info is copied out; whatever a derived record adds is reachable through
// Record() alone.
void CardLoadingLayoutItem::SetCardInfo(std::shared_ptr<const CardCollectionInfo> record) {
  _record = std::move(record);
  TakeCardInfo(_record ? std::optional<CardCollectionInfo>(*_record) : std::nullopt);
}

void CardLoadingLayoutItem::TakeCardInfo(std::optional<CardCollectionInfo> info) {
  // Compared before the old entry is overwritten. The events come after the new entry is stored,
  // so that listeners read the new one.
  const bool reload = ShouldReload(_cardInfo, info);
  _cardInfo = std::move(info);
  if (reload) {
    OnReloadRequired();
  } else {
    UpdateInPlace();
  }
  OnCardInfoSet();
}

// Does nothing until the view is initialized. An entry changed during a load is not lost, since
// Load calls this again once the view is ready.
void CardLoadingLayoutItem::UpdateInPlace() {
  if (!_cardInfo || !_cardInitialized || !_view || !_view->Initialized()) return;
  _view->SetShowNewBadge(_cardInfo->IsNew);
  _view->ApplyEffectsOnCard(_cardInfo->EffectType);
}

void CardLoadingLayoutItem::Preload() {
  if (_cardBack) _cardBack->SetActive(true);
}

void CardLoadingLayoutItem::LoadCanceled() {
  if (_cardBack) _cardBack->SetActive(false);
  Loading = false;
}

engine::Routine CardLoadingLayoutItem::Load() {
  Loading = true;
  // A client card left here belongs to an earlier load, finished or cut short, and its view must
  // go before a new one is made.
  if (_clientCard) RemoveOldCard();
  // However the load ends (no card to show, no card pools, a card the pools
  // do not know), the item is no longer loading afterwards: a list waiting
  // for its rows must not wait for ever.
  if (!_cardInfo) {
    if (_cardBack) _cardBack->SetActive(false);
    Loading = false;
    co_return;
  }
  ICardPools* pools = ICardPools::Current();
  if (!pools) {
    Loading = false;
    co_return;
  }
  auto request = std::make_shared<CardLoadResult>();
  co_await pools->TryGetCard(_cardInfo->CardId, request);
  while (!request->Done) co_await engine::NextFrame();
  engine::Ref<engine::GameObject> tmpl = request->Template;
  auto bb =
      tmpl ? tmpl->GetComponent<platform::graph::Blackboard>() : engine::Ref<platform::graph::Blackboard>();
  if (!bb) {
    Loading = false;
    co_return;
  }
  // Creature stands when the variable is missing or holds neither the enum nor a 32 bit integer.
  SharedConstants::CardType type = SharedConstants::CardType::Creature;
  if (auto* v = bb->FindVariable("CardType")) {
    if (const auto* t = v->As<SharedConstants::CardType>()) type = *t;
    if (const auto* i = v->As<int32_t>()) type = static_cast<SharedConstants::CardType>(*i);
  }
  auto proxy = tmpl->GetComponent<AgentProxy>();
  _clientCard = std::make_shared<ClientCard>();
  _view = pools->CreateVanillaCard(type, proxy && proxy->Legendary, &CardRoot());
  if (!_view) {
    Loading = false;
    co_return;
  }
  if (ShouldLoadWithoutShadow) _view->SetShowShadow(false);
  // Hidden while it is being filled, so that no half-built card shows; Reveal turns the parts on
  // again.
  if (_view->VisualComponents) _view->VisualComponents->SetActive(false);
  _view->transform().SetParent(&CardRoot(), false);
  _view->transform().SetRotation(engine::Quaternion::identity());
  // A new set of variables, so that VariantId is not written into the template's blackboard.
  auto variables = std::make_shared<BBVariables>();
  for (const auto& v : bb->variables()) {
    if (v) variables->SetValue(v->name(), v->value());
  }
  variables->SetValue("VariantId", _cardInfo->VariationId);
  _clientCard->BBVariables = variables;
  _clientCard->SetStatsFromBlackboard(*variables);
  co_await _view->Initialize(_clientCard, tmpl, {});
  // An unload during the wait clears both the client card and the view; the rest of the load would
  // then have nothing to work on.
  if (!_clientCard || !_view || !_view->Initialized()) {
    Loading = false;
    co_return;
  }
  // Must be set before UpdateInPlace below, which returns early without it.
  _cardInitialized = true;
  if (request->Materials) {
    auto set =
        request->Materials->VariantOrDefault(_cardInfo->VariationId, CardMaterialSets::CurrentQualityLevel());
    _view->ApplyPortraitMaterial(set.get());
  }
  _view->RefreshDescription();
  UpdateInPlace();
  _view->SwitchCardFrame(!_cardInfo->ShowDetails, false, false, false);
  if (ForceCurrentLayer) SetLayerRecursively(CardRoot(), gameObject().layer());
  // Loading is cleared only after the turn, so clicks are ignored until the card faces the viewer.
  co_await Reveal();
  Loading = false;
}

// Swaps the card back for the card and turns its frame and shadow together by half a turn. After
// 0.15 of the 0.3 seconds the fraction is 0.5, and the card stands edge on.
engine::Routine CardLoadingLayoutItem::Reveal() {
  if (_cardBack) _cardBack->SetActive(false);
  if (_view && _view->VisualComponents) _view->VisualComponents->SetActive(true);
  const engine::Quaternion start = engine::Quaternion::LookRotation({0, 0, -1}, {0, 1, 0});
  const engine::Quaternion end = engine::Quaternion::identity();
  float elapsed = 0;
  while (elapsed <= RevealSeconds) {
    // Checked every frame, as the view can be removed during the turn.
    if (!_view || !_view->VisualComponents) co_return;
    elapsed += engine::Time::deltaTime;
    const engine::Quaternion at = engine::Quaternion::Slerp(start, end, elapsed / RevealSeconds);
    if (_view->Frame) _view->Frame->transform().SetRotation(at);
    if (_view->Shadow) _view->Shadow->transform().SetRotation(at);
    co_await engine::NextFrame();
  }
  // The loop ends only once the elapsed time has passed RevealSeconds, so the exact final rotation
  // is set here.
  if (_view->Frame) _view->Frame->transform().SetRotation(end);
  if (_view->Shadow) _view->Shadow->transform().SetRotation(end);
}

// Leaves the slot empty, with the card back hidden, and ends without waiting; UnloadQuick leaves
// the card back showing instead.
engine::Routine CardLoadingLayoutItem::Unload() {
  _cardInitialized = false;
  Loading = false;
  RemoveOldCard();
  if (_cardBack) _cardBack->SetActive(false);
  co_return;
}

void CardLoadingLayoutItem::UnloadQuick() {
  _cardInitialized = false;
  Loading = false;
  RemoveOldCard();
  if (_cardBack) _cardBack->SetActive(true);
}

// The view goes back to the pools before the root's children are destroyed. Without a client card
// nothing is recycled, but the root is still emptied.
void CardLoadingLayoutItem::RemoveOldCard() {
  if (_clientCard) {
    if (ICardPools* pools = ICardPools::Current(); pools && _view)
      pools->Recycle(engine::Ref<CardBehaviour>(_view));
    _clientCard.reset();
  }
  _view = {};
  engine::Transform& root = CardRoot();
  // The card back is taken out from under the root first, or the loop would destroy it with the
  // other children; afterwards it is put back.
  if (_cardBack) _cardBack->transform().SetParent(nullptr, false);
  for (int32_t i = root.childCount() - 1; i >= 0; --i) {
    engine::Destroy(engine::Ref<engine::Object>(&root.GetChild(i).gameObject()));
  }
  if (_cardBack) _cardBack->transform().SetParent(&root, false);
}

// OnDisable stops the routines but leaves Loading as it is, so an interrupted load starts over
// from the beginning here. As Loading starts out true, a fresh item also loads when first enabled.
void CardLoadingLayoutItem::OnEnable() {
  if (Loading) StartCoroutine(Load());
}

void CardLoadingLayoutItem::OnDisable() { StopAllCoroutines(); }

void CardLoadingLayoutItem::OnPointerClick() {
  if (Loading || !_view) return;
  if (_cardInfo) OnClick(*_cardInfo);
  // Only the view's badge is hidden; the stored entry keeps its IsNew, and the next update in
  // place sets the badge from it again.
  _view->SetShowNewBadge(false);
}

void CardLoadingLayoutItem::OnPointerClick(engine::PointerEventData&) { OnPointerClick(); }

}  // namespace Corvane

ENGINE_TYPE(Corvane::CardLoadingLayoutItem, engine::Behaviour);
