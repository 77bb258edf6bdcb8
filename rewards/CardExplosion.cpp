#include "rewards/CardExplosion.h"

#include "common/AppUIPreferences.h"
#include "common/UIPreferences.h"
#include "common/Utils.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/animation/Animator.h"
#include "engine/math/Quaternion.h"
#include "engine/routine/Waits.h"
#include "rewards/AnimatorWaits.h"
#include "rewards/InfluenceMeter.h"
#include "rewards/InventoryViewModel.h"
#include "rewards/RewardsDialog.h"
#include "store/items/BaseSkuAsset.h"
#include "store/items/SkuLoader.h"
#include "tutorial/MetaNue.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::CardExplosionLoader, engine::Behaviour);
ENGINE_TYPE(Corvane::CardExplosionDialog, CanvasDialog);

namespace Corvane {

namespace {
constexpr const char* kSkuBundle = "skus";
}

void CardExplosionLoader::StartCardLoad() { StartCoroutine(LoadCards()); }

SkuDescriptor CardExplosionLoader::GetCardSku(std::size_t index) const {
  SkuDescriptor sku;
  sku.AssetBundle = kSkuBundle;
  sku.UiAsset = "SingleCardSkuAsset";
  sku.MetaData = boost::json::object{
      {"Type", "SingleCardMetaData"}, {"Id", _cardGuids.at(index)}, {"Color", "1"}, {"Influence", "0"}};
  return sku;
}

void CardExplosionLoader::DestroyCards() {
  for (const auto& card : CardList)
    if (card) engine::Destroy(engine::Ref<engine::Object>(&card->gameObject()));
  CardList.clear();
}

engine::Routine CardExplosionLoader::LoadCards() {
  CardsLoaded = false;
  DestroyCards();
  for (std::size_t i = 0; i < _cardGuids.size(); ++i) {
    auto load =
        SkuLoader::InstantiateSkuItem(GetCardSku(i), _loaderNode, SkuSpecification::SkuContext::MetaNue);
    co_await engine::EnumPtr(load);
    if (engine::Ref<SkuAsset> display = load->Result()) {
      display->SetClickHandling(false);
      CardList.push_back(display);
    }
  }
  CardsLoaded = true;
}

CardExplosionDialog::CardExplosionDialog()
    : _inventoryViewModel(DynamicRef<>::SearchByType<InventoryViewModel>()),
      _cardExplosionLoader(DynamicRef<>::SearchByType<CardExplosionLoader>()) {}

CardExplosionDialog::~CardExplosionDialog() = default;

engine::Ref<CardExplosionDialog> CardExplosionDialog::Show() const { return ShowOnAppStack(*this, true); }

LockerItem CardExplosionDialog::KeyReward() {
  LockerItem item;
  item.Sku.AssetBundle = kSkuBundle;
  item.Sku.Name = "WRBuck";
  item.Sku.UiAsset = "CurrencySkuAsset";
  item.Sku.MetaData =
      boost::json::object{{"Type", "CurrencyMetaData"}, {"CurrencyType", "WRBucks"}, {"Count", 1}};
  return item;
}

float CardExplosionDialog::CardsLeavingPackTime() const {
  return _uiPrefs ? _uiPrefs->CardsLeavingPackTime : 1.0f;
}

void CardExplosionDialog::Start() {
  CanvasDialog::Start();
  if (engine::Ref<MetaNue> nue = MetaNue::Current())
    nue->SetDialogContext(SharedConstants::MenuContext::CardExplosion);
  if (!_uiPrefs) _uiPrefs = AppUIPreferences();
  StartCoroutine(Sequence());
}

void CardExplosionDialog::MoveToInfluenceMeter(engine::Ref<engine::Transform> objectToMove,
                                               engine::AnimationCurve x, engine::AnimationCurve y,
                                               engine::AnimationCurve z) {
  if (!objectToMove || !_influenceMeter) return;
  StartCoroutine(Utils::LerpScaleAndPosition(
      objectToMove, objectToMove->position(), _influenceMeter->Center(), objectToMove->localScale(),
      engine::Vector3{}, CardsLeavingPackTime(), std::move(x), std::move(y), std::move(z)));
}

engine::Routine CardExplosionDialog::Sequence() {
  StartCoroutine(ClaimBaseCards());
  co_await _cardExplosionLoader->Wait();
  engine::Ref<CardExplosionLoader> loader = _cardExplosionLoader->Value();
  while (loader && !loader->CardsLoaded) co_await engine::NextFrame{};
  if (loader) _cardList = loader->CardList;
  for (std::size_t i = 0; i < _cardNodes.size() && i < _cardList.size(); ++i) {
    if (!_cardNodes[i] || !_cardList[i]) continue;
    engine::Transform& card = _cardList[i]->transform();
    card.SetParent(_cardNodes[i].get(), false);
    card.SetLocalScale({1, 1, 1});
    card.SetLocalPosition({0, 0, 0});
    card.SetLocalRotation(engine::Quaternion::Euler(0, 180, 0));
  }
  FireTrigger(_explosionAnimator, "Next");
  co_await WaitForState(_explosionAnimator, "Idle");
  co_await engine::Seconds{_timeToWaitBeforeCloseDialog};
  co_await CloseCardExplosion();

  if (_rewardsDialog) {
    engine::Ref<RewardsDialog> keyReward =
        _rewardsDialog->Show({KeyReward()}, GameConstants::RewardSource::None, nullptr);
    while (keyReward && keyReward->IsOpen()) co_await engine::NextFrame{};
  }
  while (!_claimsDone) co_await engine::NextFrame{};
  Dismiss();
}

engine::Routine CardExplosionDialog::CloseCardExplosion() {
  for (const engine::Ref<engine::Transform>& node : _cardNodes) {
    if (!node) continue;
    engine::Ref<BaseSkuAsset> card = node->gameObject().GetComponentInChildren<BaseSkuAsset>(true);
    if (auto* movable = dynamic_cast<IInfluenceMovable*>(card.get()))
      card->StartCoroutine(movable->StartInfluenceMove());
    co_await engine::Seconds{_timeToWaitBetweenCards};
  }
  MoveToInfluenceMeter(_vfxCardnado, _swirlX, _swirlY, _swirlZ);
  co_await engine::Seconds{CardsLeavingPackTime()};
  if (_influenceMeter) co_await _influenceMeter->FillInfluenceMeterToTop();
  FireTrigger(_explosionAnimator, "Next");
}

engine::Routine CardExplosionDialog::ClaimBaseCards() {
  co_await _inventoryViewModel->Wait();
  engine::Ref<InventoryViewModel> inventory = _inventoryViewModel->Value();
  if (inventory) {
    auto listing = inventory->GetLockerItems(GameConstants::LockerType::BaseCards);
    co_await engine::EnumPtr(listing);
    std::vector<LockerItem> baseCards;
    // A copy: the listing's result is a temporary.
    if (!listing->IsFaulted() && listing->Result()) baseCards = *listing->Result();
    for (const LockerItem& item : baseCards) {
      auto claim = inventory->ClaimLockerItem(item);
      co_await engine::EnumPtr(claim);
    }
  }
  _claimsDone = true;
}

}  // namespace Corvane
