/*
 * Loads one card into a slot as a routine: it fetches the template, creates a view from the pools,
 * places it, binds it to a ClientCard and then lets the context and the callback have it. The
 * handle _loading marks a running load, and each early exit clears it so that a later Load is not
 * refused for ever. Unload is the way back: it stops the routine, returns the view to the pools
 * and makes the loader ready again. The pools come from a process-wide registry, also kept here,
 * in which a set pool goes before the default one.
 */
#include "cards/view/CardLoader.h"

#include "battle/graphs/ClientProxy.h"
#include "battle/protocol/BBVariables.h"
#include "battle/state/ClientCard.h"
#include "cards/view/CardDetail.h"
#include "cards/view/CardFaceTexts.h"
#include "cards/view/CardLayers.h"
#include "cards/view/CardMaterialSets.h"
#include "cards/view/ICardContext.h"
#include "cards/view/ICardPools.h"
#include "common/LocalizationSource.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/routine/Waits.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "platform/graph/Blackboard.h"

namespace Corvane {
namespace {
ICardPools*& Pools() {
  static ICardPools* pools = nullptr;
  return pools;
}
ICardPools*& DefaultPools() {
  static ICardPools* pools = nullptr;
  return pools;
}

// The type may be stored as the enum or as a 32 or 64 bit integer. A missing variable or another
// kind of value gives none, which LoadCard takes as Creature.
std::optional<SharedConstants::CardType> CardTypeOf(const platform::graph::Blackboard& bb) {
  platform::graph::Variable* v = bb.FindVariable("CardType");
  if (!v) return std::nullopt;
  if (const auto* t = v->As<SharedConstants::CardType>()) return *t;
  if (const auto* i = v->As<int32_t>()) return static_cast<SharedConstants::CardType>(*i);
  if (const auto* l = v->As<int64_t>()) return static_cast<SharedConstants::CardType>(*l);
  return std::nullopt;
}
}  // namespace

// Setting the current pools to null therefore brings the default ones back.
ICardPools* ICardPools::Current() { return Pools() ? Pools() : DefaultPools(); }
void ICardPools::SetCurrent(ICardPools* pools) { Pools() = pools; }
void ICardPools::SetDefault(ICardPools* pools) { DefaultPools() = pools; }
// Each slot is cleared only if it still holds these pools, so forgetting old pools does not drop
// others set since.
void ICardPools::Forget(const ICardPools* pools) {
  if (Pools() == pools) Pools() = nullptr;
  if (DefaultPools() == pools) DefaultPools() = nullptr;
}

void CardLoader::Load(std::shared_ptr<ICardContext> ctx, Callback onComplete) {
  if (Loading() || _art || _cancelling || !ctx) return;
  _onComplete = std::move(onComplete);
  _context = std::move(ctx);
  _loading = Master().StartCoroutine(LoadCard(_context->CardId()));
  // A load that ended within its first step leaves no handle behind.
  if (_loading && _loading.done()) _loading = {};
}

// The id is taken by value because the routine needs it again after its waits.
engine::Routine CardLoader::LoadCard(std::string id) {
  ICardPools* pools = ICardPools::Current();
  if (!pools) {
    _loading = {};
    co_return;
  }
  _cancelling = false;
  // Shared with the pools, which fill it in; Done may come later than the end of TryGetCard, hence
  // the loop.
  auto request = std::make_shared<CardLoadResult>();
  co_await pools->TryGetCard(id, request);
  while (!request->Done) co_await engine::NextFrame();
  engine::Ref<engine::GameObject> cardTemplate = request->Template;
  platform::graph::Blackboard* bb =
      cardTemplate ? cardTemplate->GetComponent<platform::graph::Blackboard>().get() : nullptr;
  _proxy = cardTemplate ? cardTemplate->GetComponent<AgentProxy>() : engine::Ref<AgentProxy>();
  if (_proxy) Rarity = GameConstants::RarityToVfxIndex(_proxy->Rarity);
  if (!bb) {
    _loading = {};
    co_return;
  }
  const auto cardType = CardTypeOf(*bb).value_or(SharedConstants::CardType::Creature);
  co_await engine::EndOfFrame();
  // The handle is cleared before Unload, so that StopLoad finds nothing to stop and the routine
  // does not stop itself.
  if (_cancelling) {
    _loading = {};
    Unload();
    co_return;
  }
  _art = pools->CreateVanillaCard(cardType, _proxy && _proxy->Legendary, &transform());
  if (!_art) {
    _loading = {};
    co_return;
  }
  _art->DisableInteraction();
  _art->SetLoading(true);
  _art->SetShowNewBadge(false);
  _art->SetShowShadow(false);
  // The anchoring is a fraction of the slot's size: (0, 0.5) in a slot of 200 by 300 puts the view
  // at (0, 150), with _zPosition as its depth.
  const engine::Vector2 size = ContainerSize();
  engine::Transform& view = _art->transform();
  view.SetLocalPosition({_anchoring.x * size.x, _anchoring.y * size.y, _zPosition});
  view.SetLocalScale(engine::Vector3::one());
  SetLayerRecursively(view, gameObject().layer());
  view.SetLocalEulerAngles(_rotation);
  RefreshSize();
  std::shared_ptr<BBVariables> variables;
  // Variables from a provider are used as they come. Otherwise the definition's values go into a
  // new set, so that VariantId is written there and not into the pools' definition.
  if (auto* provider = dynamic_cast<IBbVariablesProviderContext*>(_context.get())) {
    variables = provider->BbVariables();
  } else {
    const platform::graph::Blackboard* definition = pools->GetCardBBFromGUID(id);
    if (!definition) {
      _loading = {};
      co_return;
    }
    variables = std::make_shared<BBVariables>();
    for (const auto& v : definition->variables()) {
      if (v) variables->SetValue(v->name(), v->value());
    }
    variables->SetValue("VariantId", _context->Variant());
  }
  _clientCard = std::make_shared<ClientCard>();
  _clientCard->BBVariables = variables;
  _clientCard->SetStatsFromBlackboard(*variables);
  co_await _art->Initialize(_clientCard, cardTemplate, {});
  if (_proxy && _art && _art->Proxy()) _proxy->Foil = _art->Proxy()->Foil;
  // The view may have gone while it was being initialized.
  if (_cancelling || !_art) {
    _loading = {};
    Unload();
    co_return;
  }
  if (request->Materials) {
    const auto set =
        request->Materials->VariantOrDefault(_context->Variant(), CardMaterialSets::CurrentQualityLevel());
    _art->ApplyPortraitMaterial(set.get());
  }
  _art->RefreshDescription();
  _art->SetLoading(false);
  // The load counts as ended from here, so the context and the callback see Loading() false; a new
  // Load is still ignored while the view is held.
  _loading = {};
  if (_context) co_await _context->Apply(_art);
  if (_onComplete) _onComplete(_art);
  // The view is checked again because the callback may have unloaded it.
  if (_artCredit && _art) {
    _artCredit->SetText(CardFaceTexts::ForDisplay(
        Harrowfen::Localization::LocalizationSource::GetText(_art->TolvarID() +
                                                             std::string(CardFaceTexts::LocalizerArtist)),
        _art->TolvarID(), "artist"));
    _artCredit->gameObject().SetActive(true);
  }
}

// The routine was started on Master, so it must be stopped there. _cancelling stays set, and
// blocks Load, until Unload clears it.
void CardLoader::StopLoad() {
  if (_loading) {
    Master().StopCoroutine(_loading);
    _cancelling = true;
    _loading = {};
  }
}

// The load is stopped first, so that it cannot touch a view already returned to the pools.
void CardLoader::Unload() {
  StopLoad();
  if (ICardPools* pools = ICardPools::Current(); pools && _art)
    pools->Recycle(engine::Ref<CardBehaviour>(_art));
  _art = {};
  _clientCard.reset();
  _cancelling = false;
}

// Stops a running load too: a load left running would write its view after
// the reset.
void CardLoader::CleanUp() { Unload(); }

// The scale is uniform and follows the height alone: a slot 92 high with the default _sizing gives
// a scale of about 21.
void CardLoader::RefreshSize() {
  if (_art) _art->transform().SetLocalScale(engine::Vector3::one() * (_sizing * ContainerSize().y));
}

// A slot without a rect transform is measured by its local scale: (1, 2, 1) counts as 1 wide and 2
// high.
engine::Vector2 CardLoader::ContainerSize() const {
  if (auto* rect = dynamic_cast<engine::RectTransform*>(&transform()))
    return {rect->rect().width, rect->rect().height};
  const engine::Vector3 s = transform().localScale();
  return {s.x, s.y};
}

void CardLoader::TurnOnEdgeGlow() {
  if (_art) _art->TurnOnEdgeGlow(Rarity);
}

std::string CardLoader::GetCardName() const { return _art ? _art->GetLocalizedName() : std::string(); }

}  // namespace Corvane

ENGINE_TYPE(Corvane::CardLoader, engine::Behaviour);
