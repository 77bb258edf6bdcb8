/*
 * Fills a material request row and runs its coroutines. Configure is the entry point: it resets
 * the row, writes the texts and bar, then starts Progress for a gain and LoadIcon for each icon.
 * When the bar fills, Progress triggers the exit animation, whose events start and stop
 * ResizeWatcher. Progress and ResizeWatcher share the menu's StallChatRefresh flag: the first
 * raises it, the second clears it. The static functions at the end hold rules that need no row.
 */
#include "social/screens/TeamsChatCraftingRequestUI.h"

#include <algorithm>
#include <cmath>

#include "collection/CraftingInfo.h"
#include "common/Format.h"
#include "common/LocalizationSource.h"
#include "common/Log.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistration.h"
#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextGraphic.h"
#include "social/DonationRequestBlock.h"
#include "social/DuelRequestBlock.h"
#include "social/screens/EntryUIToggler.h"
#include "social/screens/MaterialIcon.h"
#include "social/screens/TeamsChatMenu.h"
#include "social/screens/TeamsHUDRefs.h"
#include "social/screens/TeamsWidgets.h"
#include "ui/InfiniteScrollerWrapper.h"
#include "ui/ScrollRectExtensions.h"

ENGINE_TYPE(Corvane::UI::Teams::TeamsChatCraftingRequestUI, engine::Behaviour);

namespace Corvane::UI::Teams {

namespace {

using Harrowfen::Localization::LocalizationSource;

}  // namespace

void TeamsChatCraftingRequestUI::Awake() {
  // References already set by whoever built the row are kept; the parents are searched only for
  // missing ones.
  if (!ChatMenu) ChatMenu = GetComponentInParent<TeamsChatMenu>(true);
  if (!List) List = GetComponentInParent<InfiniteScrollerWrapper>(true);
  _animator = gameObject().GetComponent<engine::Animator>();
}

int32_t TeamsChatCraftingRequestUI::ListIndex() const {
  return ChatMenu && _donationReqBlock ? ChatMenu->timeline.GetListItemIndex(&*_donationReqBlock) : -1;
}

void TeamsChatCraftingRequestUI::Configure(const Net::DonationRequestBlock& block, int32_t rewardPerDonation,
                                           const CraftingInfo* craftingInfo,
                                           const Net::TeamRosterEntry* entry, bool isSelf,
                                           int32_t progressDelta) {
  // The row keeps its own copy, because ListIndex needs the request long after this call, on each
  // frame of a resize.
  _donationReqBlock = block;
  if (_animator) {
    _animator->SetTrigger(TriggerReset);
    // A zero-length update applies the reset now instead of on the next frame, so the row has left
    // its exit pose before its size is reported below.
    _animator->Update(0);
  }
  EntryUIToggler::CommitChanges(gameObject());
  if (List && ChatMenu) List->OnItemSizeChanged(ChatMenu->timeline.GetListItemIndex(&block));
  if (_donationProgressVfxAnimator) _donationProgressVfxAnimator->gameObject().SetActive(false);
  _requestId = block.Id;

  // Player names are player-written: never markup.
  const Names names = SplitName(entry ? entry->DisplayName : std::nullopt, isSelf);
  const bool developer = entry && entry->Developer, beta = entry && entry->BetaUser;
  if (_username) TeamsHUDRefs::SetPlayerName(*_username, names.username, developer, beta);
  if (_usernameId) TeamsHUDRefs::SetPlayerName(*_usernameId, names.usernameId, developer, beta);
  TeamsWidgets::Set(_rank,
                    TeamsHUDRefs::GetLocalizedRank(entry ? entry->Rank : GameConstants::TeamRank::None));
  TeamsWidgets::Set(_receivedCount,
                    Format(LocalizationSource::GetText("teamDonationsReceived"), block.Progress, block.Goal));
  TeamsWidgets::Set(_timestamp, TeamsHUDRefs::GetLocalizedTimestamp(block.CreatedAt));
  if (_progressSlider) _progressSlider->SetFillAmount(Fill(block.Progress, block.Goal));
  const std::string countFormat = LocalizationSource::GetText("teamsCraftingCurrencyCount");
  TeamsWidgets::Set(
      _yourMatCount,
      Format(countFormat, craftingInfo ? craftingInfo->GetOwnedCount(block.DonationCurrency) : 0));
  TeamsWidgets::Set(_donateCount, Format(countFormat, block.DonationAmount));
  TeamsWidgets::Set(_rewardCount, Format(countFormat, rewardPerDonation));
  TeamsWidgets::Set(_itemName, CraftingAssetUtil::GetLocalizedCurrencyName(block.RequestedCurrency));
  // This also undoes the switch-off made by OnDonateButton, if the player may still donate.
  if (_donateButton) _donateButton->SetInteractable(IsDonateButtonInteractable(block, craftingInfo));

  // Stopped before a new one starts, or two routines would write the same bar. The bar already
  // holds block.Progress, the amount before the gain, and Progress animates from there.
  if (_progressRoutine.running()) StopCoroutine(_progressRoutine);
  if (progressDelta > 0)
    _progressRoutine = StartCoroutine(Progress(block.Progress, progressDelta, block.Goal));
  StartIcons(block);
}

void TeamsChatCraftingRequestUI::StartIcons(const Net::DonationRequestBlock& block) {
  // Icons already complete for this request are kept. While they are still loading
  // _loadedRequestId is empty, so another set-up for the same request stops the loads and starts
  // all three again.
  if (_loadedRequestId == _requestId) return;
  _numAssetsLoaded = 0;
  _loadedRequestId.clear();
  for (auto& routine : _iconRoutines)
    if (routine.running()) StopCoroutine(routine);
  const std::pair<engine::Ref<engine::Image>, CraftingCurrency> icons[NUM_ASSETS_TO_LOAD] = {
      {_itemIcon, block.RequestedCurrency},
      {_yourMatIcon, block.DonationCurrency},
      {_donateMatIcon, block.DonationCurrency}};
  for (int32_t i = 0; i < NUM_ASSETS_TO_LOAD; ++i)
    _iconRoutines[i] = StartCoroutine(LoadIcon(icons[i].first, icons[i].second, _requestId));
}

// requestId is taken by value: _requestId may change during the wait, and the copy tells which
// request the load was for.
engine::Routine TeamsChatCraftingRequestUI::LoadIcon(engine::Ref<engine::Image> image,
                                                     CraftingCurrency currency, std::string requestId) {
  auto show = ShowMaterialIcon(std::move(image), currency);
  co_await show;
  // A load for a request this row no longer shows is not counted.
  if (requestId != _requestId) co_return;
  // The id is recorded at the third load, so a partly loaded row never passes for a finished one.
  if (++_numAssetsLoaded == NUM_ASSETS_TO_LOAD) _loadedRequestId = requestId;
}

void TeamsChatCraftingRequestUI::PlayDonationRewardFX() {
  if (_donationRewardFX) _donationRewardFX->Play();
}

engine::Routine TeamsChatCraftingRequestUI::Progress(int32_t startingProgress, int32_t deltaProgress,
                                                     int32_t goal) {
  if (_donationProgressVfxAnimator) _donationProgressVfxAnimator->gameObject().SetActive(true);
  // The sum is made in 64 bits so that large amounts can't overflow. The stall is raised before
  // the first frame of the animation, so the chat's refresh is held for the whole run of bar and
  // exit.
  const bool completes = static_cast<int64_t>(startingProgress) + deltaProgress >= goal;
  if (completes && ChatMenu) ChatMenu->StallChatRefresh = true;
  const float start = _progressSlider ? _progressSlider->fillAmount() : Fill(startingProgress, goal);
  // With progress 6, a gain of 2 and a goal of 10, the bar starts at 0.6 and travels 0.2. Halfway
  // through a 0.5 second duration the timer is 0.25 and the fill 0.7.
  const float distance = Distance(deltaProgress, goal);
  const float duration = std::max(_donationProgressDuration, 0.0f);
  float timer = 0;
  // The second test avoids a division by zero: with a duration of 0 or less the loop is skipped
  // and the bar jumps to its end.
  while (timer <= duration && duration > 0) {
    const float fill = start + distance * (timer / duration);
    if (_progressSlider) _progressSlider->SetFillAmount(fill);
    if (_donationProgressVfxAnimator) _donationProgressVfxAnimator->SetFloat("Progress", fill);
    co_await engine::NextFrame{};
    timer += engine::Time::unscaledDeltaTime;
  }
  const int64_t reached = static_cast<int64_t>(startingProgress) + deltaProgress;
  TeamsWidgets::Set(_receivedCount,
                    Format(LocalizationSource::GetText("teamDonationsReceived"), reached, goal));
  // Frames rarely land exactly on the duration, so the end value is written once more after the
  // loop.
  const float fill = start + distance;
  if (_progressSlider) _progressSlider->SetFillAmount(fill);
  if (fill >= 1.0f) {
    Tolvar::Log::Assert(!ChatMenu || ChatMenu->StallChatRefresh,
                        "Should always be the case when heading into the exit animation sequence");
    if (_animator) _animator->SetTrigger(TriggerExit);
  }
}

void TeamsChatCraftingRequestUI::StartResizeAnimWatcher() {
  // Set before the routine starts, since the watcher's loop ends as soon as it sees false.
  _resizing = true;
  if (_resizeRoutine.running()) StopCoroutine(_resizeRoutine);
  _resizeRoutine = StartCoroutine(ResizeWatcher());
}

engine::Routine TeamsChatCraftingRequestUI::ResizeWatcher() {
  if (!List) {
    // Nothing to tell; the refresh must not stay stalled.
    if (ChatMenu) ChatMenu->StallChatRefresh = false;
    co_return;
  }
  while (_resizing) {
    // The index is looked up again each frame, as the row's place in the list can change while it
    // resizes.
    List->OnItemSizeChanged(ListIndex());
    co_await engine::NextFrame{};
  }
  EntryUIToggler::CommitChanges(gameObject());
  // One last report after the loop gives the list the row's final size before scrolling to it. The
  // stall is released at the very end, once the row has settled.
  List->OnItemSizeChanged(ListIndex());
  auto scroll = List->GetScrollRect();
  auto rect = gameObject().GetComponent<engine::RectTransform>();
  if (scroll && rect) ScrollRectExtensions::ScrollIntoViewVertical(*scroll, *rect);
  if (_donationRewardFX) _donationRewardFX->Stop();
  if (_donationProgressVfxAnimator) _donationProgressVfxAnimator->gameObject().SetActive(false);
  if (ChatMenu) ChatMenu->StallChatRefresh = false;
}

void TeamsChatCraftingRequestUI::OnDonateButton() {
  // Switched off before the menu is told, so a second press can't send the same donation again,
  // and a set-up caused by the call has the last word on the button.
  if (_donateButton) _donateButton->SetInteractable(false);
  if (ChatMenu) ChatMenu->OnDonateButton(_requestId);
}

float TeamsChatCraftingRequestUI::Fill(int32_t progress, int32_t goal) {
  if (goal <= 0) return 1.0f;
  return std::clamp(static_cast<float>(progress) / static_cast<float>(goal), 0.0f, 1.0f);
}

float TeamsChatCraftingRequestUI::Distance(int32_t deltaProgress, int32_t goal) {
  return Fill(deltaProgress, goal);
}

TeamsChatCraftingRequestUI::Names TeamsChatCraftingRequestUI::SplitName(
    const std::optional<std::string>& displayName, bool isSelf) {
  Names names;
  const std::string name = displayName.value_or(std::string());
  const auto hash = name.find('#');
  if (isSelf) {
    names.username = Harrowfen::Localization::LocalizationSource::GetText("teamChatYou");
    return names;
  }
  // Without a "#", hash is npos and the whole name is taken. "Ann#12#34" gives "Ann" and "#12":
  // the id stops at the second "#". A missing name leaves both parts empty.
  names.username = name.substr(0, hash);
  if (hash != std::string::npos) {
    const auto next = name.find('#', hash + 1);
    names.usernameId =
        Format("#{0}", name.substr(hash + 1, next == std::string::npos ? next : next - hash - 1));
  }
  return names;
}

bool TeamsChatCraftingRequestUI::IsDonateButtonInteractable(const Net::DonationRequestBlock& request,
                                                            const CraftingInfo* craftingInfo) {
  // Owning exactly the donation amount is enough; without crafting info the answer is no.
  return request.AllowedToDonate && craftingInfo &&
         craftingInfo->GetOwnedCount(request.DonationCurrency) >= request.DonationAmount;
}

std::string TeamsChatCraftingRequestUI::FormatCooldown(std::chrono::duration<double> left) {
  const double total = std::max(left.count(), 0.0);
  // Negative time becomes 0, and the cap keeps the cast within int64_t. Fractions are dropped. For
  // 93784 seconds: 1 day, 26 % 24 = 2 hours, 1563 % 60 = 3 minutes and 4 seconds, so "1:2:03:04".
  const auto seconds = static_cast<int64_t>(std::min(total, 9.0e15));
  const int64_t days = seconds / 86400, hours = seconds / 3600 % 24, minutes = seconds / 60 % 60,
                secs = seconds % 60;
  if (days > 0) return Format("{0}:{1}:{2:00}:{3:00}", days, hours, minutes, secs);
  return Format("{0}:{1:00}:{2:00}", hours, minutes, secs);
}

TeamsChatCraftingRequestUI::RequestButton TeamsChatCraftingRequestUI::RequestMaterialsButton(
    bool canCreateDonationRequest, DateTime nextRequestAvailableAt, DateTime now) {
  const std::chrono::duration<double> left = nextRequestAvailableAt - now;
  // Under one second counts as over, because FormatCooldown would cut it to "0:00:00".
  if (canCreateDonationRequest || left.count() < 1.0)
    return {true, Harrowfen::Localization::LocalizationSource::GetText("teamsRequestMaterials")};
  return {false, FormatCooldown(left)};
}

NextRequestCount NextRequestCount::For(const std::vector<Row>& rows, int32_t lastShownIndex,
                                       float viewportHeight, const CraftingInfo* craftingInfo) {
  NextRequestCount result;
  const auto count = static_cast<int32_t>(rows.size());
  // Rows run from oldest to newest, so list indexes fall as k grows. Each match overwrites the
  // target, and the last one left has the lowest index, nearest the viewport. With 5 rows and
  // lastShownIndex 2, unshown rows k = 0 and k = 1 have indexes 4 and 3: the count is 2 and the
  // target 3.
  for (int32_t k = 0; k < count; ++k) {
    const Row& row = rows[k];
    const auto* donation = dynamic_cast<const Net::DonationRequestBlock*>(row.item);
    const auto* duel = dynamic_cast<const Net::DuelRequestBlock*>(row.item);
    // A null item fails both casts and is skipped here, like ordinary chat lines.
    if (!donation && !duel) continue;
    if (donation && !TeamsChatCraftingRequestUI::IsDonateButtonInteractable(*donation, craftingInfo))
      continue;
    const int32_t index = count - 1 - k;
    // A shown row counts once its top edge is past the viewport's top, even if its lower part is
    // still visible.
    const bool above = row.shown ? row.topY > viewportHeight : index > lastShownIndex;
    if (!above) continue;
    ++result.count;
    result.targetIndex = index;
    result.targetIsDuel = duel != nullptr;
  }
  return result;
}

}  // namespace Corvane::UI::Teams
