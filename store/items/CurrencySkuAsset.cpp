/*
 * Shows an amount of currency as an item and plays its arrival in the inventory. SetMetaData
 * pushes the amount text and icon out through events, so listeners must be attached before it
 * runs. The arrival works through shared members: MarkAsRead notes the forge's state and then
 * claims, OnAddToInventory picks the burst, and RunBalanceDisplay reads the balance after the
 * claim and works back to the old one. For a forge completed by the claim, the display therefore
 * depends on MarkAsRead having run first.
 */
#include "store/items/CurrencySkuAsset.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include <boost/describe/enum_to_string.hpp>

#include "common/AppUIPreferences.h"
#include "common/LocalizationSource.h"
#include "common/UIPreferences.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistration.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Image.h"
#include "progression/quests/ForgeViewModel.h"
#include "rewards/InventoryViewModel.h"
#include "rewards/RewardCurrencyDisplay.h"
#include "tutorial/MetaNue.h"

ENGINE_TYPE(Corvane::SkuAssetT<Corvane::CurrencyMetaData>, Corvane::SkuAsset);
ENGINE_TYPE(Corvane::CurrencySkuAsset, Corvane::SkuAssetT<Corvane::CurrencyMetaData>);

namespace Corvane {

// The search result is a holder that may not be filled yet, so users await Wait() and then still
// test Value() for null.
CurrencySkuAsset::CurrencySkuAsset() : _forgeViewModel(DynamicRef<>::SearchByType<ForgeViewModel>()) {}

void CurrencySkuAsset::SetMetaData(CurrencyMetaData meta, SkuSpecification::SkuContext context) {
  // The base call comes first because everything below reads MetaData, and meta has been moved
  // from.
  SkuAssetT<CurrencyMetaData>::SetMetaData(std::move(meta), context);
  const bool heroCurrency = MetaData.CurrencyType == CurrencyType::WRBucks;
  OnCurrencyCountSet(heroCurrency ? std::string() : std::to_string(MetaData.Count));
  const engine::Ref<engine::Sprite> icon = _displayBaseIcon ? BaseIcon() : AmountIcon();
  if (_useLargeIcon || heroCurrency)
    OnLargeTextureSet(icon);
  else
    OnSmallTextureSet(icon);
}

engine::Ref<engine::Sprite> CurrencySkuAsset::BaseIcon() const {
  return _textureMap.Contains(MetaData.CurrencyType) ? _textureMap.Find(MetaData.CurrencyType) : _defaultIcon;
}

// With thresholds 100, 500 and 1000, an amount of 300 or 500 gives the picture for 500, 50 gives
// the one for 100, and 5000 gives the one for 1000.
engine::Ref<engine::Sprite> CurrencySkuAsset::AmountIcon() const {
  const IntegerToSpriteMap* map = nullptr;
  switch (MetaData.CurrencyType) {
    case CurrencyType::Gold:
      map = &_goldIconSpriteMap;
      break;
    case CurrencyType::Gems:
      map = &_gemIconSpriteMap;
      break;
    case CurrencyType::Aether:
      map = &_aetherIconSpriteMap;
      break;
    case CurrencyType::WRBucks:
      map = &_wrBucksIconSpriteMap;
      break;
    default:
      return _defaultIcon;
  }
  // An empty map must leave here, since thresholds.back() below needs at least one element.
  if (map->empty()) return BaseIcon();
  // The keys are sorted in a copy because lower_bound needs ascending order and the map itself is
  // const here.
  std::vector<int32_t> thresholds(map->Keys.begin(),
                                  map->Keys.begin() + static_cast<std::ptrdiff_t>(map->size()));
  std::sort(thresholds.begin(), thresholds.end());
  auto at = std::lower_bound(thresholds.begin(), thresholds.end(), MetaData.Count);
  const int32_t chosen = at == thresholds.end() ? thresholds.back() : *at;
  return map->Find(chosen);
}

float CurrencySkuAsset::ParticleDuration() const {
  return _particleSystem ? _particleSystem->main().duration : 0.0f;
}

// The forge is read before the claim because the claim may complete it, after which its goal can
// no longer be read from the options. A faulted or empty answer leaves the noted option as it was,
// and the claim goes ahead regardless.
engine::Routine CurrencySkuAsset::MarkAsRead(std::vector<LockerItem> lockerItems) {
  if (MetaData.CurrencyType == CurrencyType::Aether) {
    co_await _forgeViewModel->Wait();
    if (engine::Ref<ForgeViewModel> forge = _forgeViewModel->Value()) {
      auto options = forge->GetForgeOptions();
      co_await engine::EnumPtr(options);
      if (!options->IsFaulted() && !options->Result().ForgeOptions.empty())
        _preTurnInForgeProgress = options->Result().ForgeOptions.front();
    }
  }
  co_await ClaimThroughInventory(_inventoryViewModel, std::move(lockerItems));
}

// Starts the burst, runs the balance display alongside it, and returns once both are over. Neither
// argument is used.
engine::Routine CurrencySkuAsset::OnAddToInventory(engine::Ref<engine::Camera>, ClaimRequest) {
  switch (MetaData.CurrencyType) {
    case CurrencyType::Gems:
      _particleSystem = _particleGemSystem;
      break;
    case CurrencyType::Aether:
      _particleSystem = _particleAetherSystem;
      break;
    case CurrencyType::WRBucks:
      _particleSystem = _particleWRBucksSystem;
      break;
    default:
      _particleSystem = _particleCoinSystem;
      break;
  }
  // The sound needs a configured event name and a MetaNue that reports the first purchase;
  // otherwise the reward arrives silently.
  if (MetaData.CurrencyType == CurrencyType::WRBucks && !_wrRewardSfxEvent.empty()) {
    engine::Ref<MetaNue> nue = MetaNue::Current();
    if (nue && nue->HasFirstWayriderPurchased())
      engine::AudioMiddleware::PostEvent(_wrRewardSfxEvent, engine::Ref<engine::GameObject>(&gameObject()));
  }
  if (_particleSystem) PlayItemBurst(*_particleSystem, MetaData.Count);
  // Taken right after the burst starts, so time spent in the balance display counts towards the
  // burst's own running time.
  const float startedAt = engine::Time::time;
  if (_showCurrencyDisplay) co_await RunBalanceDisplay();
  if (!_particleSystem) co_return;
  const engine::ParticleSystem::MainModule& main = _particleSystem->main();
  // The last particle can be born at the end of the duration and then lives for startLifetime.
  // With a duration of 2, a lifetime of 1 and a display that took 2.5 seconds, 0.5 seconds remain;
  // after a display of 4 seconds the result is -1 and there is no wait.
  const float remaining = startedAt + main.duration + main.startLifetime - engine::Time::time;
  if (remaining > 0) co_await engine::Seconds{remaining};
}

engine::Routine CurrencySkuAsset::RunBalanceDisplay() {
  const CurrencyType type = MetaData.CurrencyType;
  // The hero currency has no running balance here: its description is shown and the routine ends.
  if (type == CurrencyType::WRBucks) {
    if (_descriptionText) _descriptionText->gameObject().SetActive(true);
    co_return;
  }
  // Stays 0 when a view model is absent, a request faults or the currency has no balance below,
  // and 0 later means that the display is not filled.
  int64_t newValue = 0;
  if (type == CurrencyType::Aether) {
    co_await _forgeViewModel->Wait();
    if (engine::Ref<ForgeViewModel> forge = _forgeViewModel->Value()) {
      auto options = forge->GetForgeOptions();
      co_await engine::EnumPtr(options);
      if (!options->IsFaulted()) {
        // If the noted forge had a goal of 1000 and the claim added 50, two options now give a new
        // value of 1000, so the count runs from 950 to 1000.
        const std::vector<ForgeOptionResponse> now = options->Result().ForgeOptions;
        // Two or more options: the claim completed the forge, which now
        // offers a choice; the balance ran up to the old forge's goal.
        if (now.size() < 2)
          newValue = now.empty() ? 0 : now.front().Progress;
        else
          newValue = _preTurnInForgeProgress ? _preTurnInForgeProgress->Goal : 0;
      }
    }
    if (engine::Ref<MetaNue> nue = MetaNue::Current())
      co_await nue->WaitForMenuUpdate(nue->HasCompletedAllIslands());
  } else {
    co_await _inventoryViewModel->Wait();
    if (engine::Ref<InventoryViewModel> inventory = _inventoryViewModel->Value()) {
      auto user = inventory->GetUserData();
      co_await engine::EnumPtr(user);
      if (!user->IsFaulted()) {
        const UserData data = user->Result();
        if (type == CurrencyType::Gold) newValue = data.CurrencyCoins;
        if (type == CurrencyType::Gems) newValue = data.CurrencyGems;
        if (type == CurrencyType::XP) newValue = data.PlayerXp;
      }
    }
  }
  // The old balance is derived, not stored: 1200 after a reward of 200 gives 1000. A stale balance
  // of 100 with the same reward gives -100, which the check below rejects.
  const int64_t oldValue = newValue - MetaData.Count;
  while (!_currencyDisplay) co_await engine::NextFrame();
  _currencyDisplay->gameObject().SetActive(true);
  // A balance that would start below zero (the wallet not yet updated) is
  // shown but never filled.
  const bool filled = newValue > 0 && oldValue >= 0 && std::in_range<int32_t>(newValue);
  // The range check on newValue also covers the cast of oldValue, which is no larger as long as
  // the count is not negative.
  if (filled) {
    // The enumerator's name completes the text key, so Gold looks up "rewardCurrency_Gold";
    // renaming an enumerator changes the key.
    const char* name = boost::describe::enum_to_string(type, "");
    _currencyDisplay->Show(
        Harrowfen::Localization::LocalizationSource::GetText(std::string("rewardCurrency_") + name),
        MetaData.Count, static_cast<int32_t>(oldValue), {}, BaseIcon());
  }
  // The pause before counting applies to an unfilled display too. The display is tested again
  // afterwards, as it may have gone during the wait.
  engine::Ref<UIPreferences> prefs = AppUIPreferences();
  co_await engine::Seconds{prefs ? prefs->RewardButtonDelay : 2.5f};
  // An unfilled display would count a balance it never had up to 0.
  if (filled && _currencyDisplay) co_await _currencyDisplay->AnimateCount(ParticleDuration());
}

}  // namespace Corvane
