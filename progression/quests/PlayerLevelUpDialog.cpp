/*
 * Shows the level-up dialog and runs its reward sequence as a coroutine. Show fills the texts of a
 * new instance, while Start launches LevelUpSequence, which fetches the wallet and the lockers,
 * claims the lockers and counts the gem balance up. Taps reach the coroutine through the
 * _userClicked flag: OnPointerClick sets it, and the coroutine polls it once a frame and clears it
 * between stages.
 */
#include "progression/quests/PlayerLevelUpDialog.h"

#include <cmath>
#include <limits>

#include <boost/json.hpp>

#include "app/Localization.h"
#include "common/Format.h"
#include "engine/Time.h"
#include "engine/TypeRegistration.h"
#include "rewards/InventoryViewModel.h"
#include "telemetry/CrashReportManager.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::PlayerLevelUpDialog, CanvasDialog);

namespace Corvane {

// Holds a handle to the view model; LevelUpSequence waits on it before reading its value.
PlayerLevelUpDialog::PlayerLevelUpDialog()
    : _inventoryViewModel(DynamicRef<>::SearchByType<InventoryViewModel>()) {}

engine::Ref<PlayerLevelUpDialog> PlayerLevelUpDialog::Show(int32_t newLevel) const {
  engine::Ref<PlayerLevelUpDialog> dialog = ShowOnAppStack(*this, true);
  if (!dialog) return {};
  const std::string level = std::to_string(newLevel);
  const std::string description = Format(Localization::GetLocalizedString(DescriptionKey), newLevel);
  if (dialog->_playerLevelText) dialog->_playerLevelText->SetText(level);
  if (dialog->_descriptionText) dialog->_descriptionText->SetText(description);
  if (engine::Ref<CrashReportManager> reports = DynamicRef<>::FindByType<CrashReportManager>()) {
    reports->AddBreadcrumb("Player gained a level", {{"Description", description}, {"Level", level}});
  }
  return dialog;
}

// The flag stays set until the sequence clears it, so a tap made while the requests are pending
// starts the count as soon as the claims are issued.
void PlayerLevelUpDialog::OnPointerClick(engine::PointerEventData& /*eventData*/) { _userClicked = true; }

// Items whose meta is not an object, or lacks a usable currency or count, are skipped. Counts of
// 2147483647 and 5 add up to 2147483652 in 64 bits, which the return clamps to 2147483647.
int32_t PlayerLevelUpDialog::SumGems(const std::vector<LockerItem>& lockerItems) {
  int64_t sum = 0;
  for (const LockerItem& item : lockerItems) {
    const boost::json::object* meta = item.Sku.MetaData.if_object();
    if (!meta) continue;
    const boost::json::value* currency = meta->if_contains(JsonCurrencyTypeProperty);
    if (!currency || !currency->is_string() || currency->as_string() != "Gems") continue;
    const boost::json::value* count = meta->if_contains(JsonCountProperty);
    if (!count) continue;
    if (count->is_int64()) {
      sum += count->as_int64();
    } else if (count->is_uint64() &&
               count->as_uint64() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
      sum += static_cast<int64_t>(count->as_uint64());
    }
  }
  // A hostile count cannot wrap the award around.
  return static_cast<int32_t>(
      std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void PlayerLevelUpDialog::Start() { StartCoroutine(LevelUpSequence()); }

// Without an animator no exit state could ever be reached, so this reads true and the closing wait
// ends at once.
bool PlayerLevelUpDialog::ExitReached() const {
  return !_dialogAnimator || _dialogAnimator->currentStateName(0) == ExitState;
}

engine::Routine PlayerLevelUpDialog::LevelUpSequence() {
  co_await _inventoryViewModel->Wait();
  engine::Ref<InventoryViewModel> inventory = _inventoryViewModel->Value();
  auto wallet = inventory->GetUserData();
  auto lockers = inventory->GetLockerItems(GameConstants::LockerType::PlayerLevel);
  if (_dialogAnimator) _dialogAnimator->SetTrigger(EnterTrigger);
  co_await engine::EnumPtr(wallet);
  co_await engine::EnumPtr(lockers);
  // The null check on the locker result must come before it is dereferenced below.
  if (wallet->IsFaulted() || lockers->IsFaulted() || !lockers->Result()) {
    Dismiss();
    co_return;
  }
  const std::vector<LockerItem> items = *lockers->Result();
  const int32_t sum = SumGems(items);
  const int64_t current = wallet->Result().CurrencyGems;
  const int64_t target = current + sum;
  if (_gemsRewardText) _gemsRewardText->SetText(std::to_string(sum));
  if (_playerGemsText) _playerGemsText->SetText(std::to_string(current));
  for (const LockerItem& item : items) inventory->ClaimLockerItem(item);

  while (!_userClicked) co_await engine::NextFrame{};
  // Cleared so that the count loop reacts to a new tap and not to the one that started it.
  _userClicked = false;
  if (_dialogAnimator) _dialogAnimator->SetTrigger(SkipTrigger);
  float t = 0.0f;
  while (t <= _timeToIncrementGems && !_userClicked) {
    // A duration of 0 gives fraction 1 rather than 0/0. With a balance of 100, an award of 50 and
    // 0.5 s of 2 s gone, the text reads llround(112.5), which is 113.
    const double fraction = _timeToIncrementGems > 0.0f ? t / _timeToIncrementGems : 1.0;
    if (_playerGemsText) {
      _playerGemsText->SetText(std::to_string(std::llround(static_cast<double>(current) + sum * fraction)));
    }
    co_await engine::NextFrame{};
    t += engine::Time::deltaTime;
  }
  // The last frame of the loop usually falls short of the full duration, and a tap can cut it off,
  // so the exact total is written here.
  if (_playerGemsText) _playerGemsText->SetText(std::to_string(target));

  // A tap that ended the count also counts as the second tap.
  while (!_userClicked) co_await engine::NextFrame{};
  _userClicked = false;
  if (_dialogAnimator) _dialogAnimator->SetTrigger(SkipTrigger);
  while (!ExitReached()) co_await engine::NextFrame{};
  Dismiss();
}

}  // namespace Corvane
