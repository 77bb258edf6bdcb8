/*
 * Keeps one influence request for its callers and, apart from it, the rewards of the last reply
 * that had any. Fetch supplies both; InvalidateInfluence drops just the request, so the rewards
 * wait on until GetLockerItems takes them.
 */
#include "rewards/InfluenceViewModel.h"

#include "common/App.h"
#include "common/Log.h"
#include "engine/TypeRegistration.h"
#include "rewards/RewardsDialog.h"

ENGINE_TYPE(Corvane::InfluenceViewModel, Corvane::MetaViewModel);

namespace Corvane {

MetaViewModel::RequestPtr<InfluenceResponse> InfluenceViewModel::GetCurrentInfluence() {
  return CachedRequest(_getCurrentInfluence,
                       [this](Request<InfluenceResponse>::Setter r) { return Fetch(std::move(r)); });
}

engine::Routine InfluenceViewModel::Fetch(Request<InfluenceResponse>::Setter result) {
  co_await Tolvar::App::IsDoneStartingChildren();
  auto call = _influenceService->GetCurrentInfluence();
  co_await call->Call();
  if (call->IsError) throw RequestFault::OfCall(*call);
  // A reply without rewards does not wipe those still waiting; a list with items replaces them and
  // is not added to them.
  if (!call->Response.LockerItems.empty()) _lockerItems = call->Response.LockerItems;
  result(call->Response);
}

void InfluenceViewModel::InvalidateInfluence() {
  // Dropped before the event, so a listener that asks again at once gets a new request.
  _getCurrentInfluence.reset();
  OnInvalidateInfluence();
}

engine::Ref<RewardsDialog> InfluenceViewModel::ShowRewards(std::vector<LockerItem> lockerItems) const {
  if (!_rewardsDialogPrefab) {
    Tolvar::Log::Error("Rewards", "The influence view model has no rewards dialog to show");
    return {};
  }
  return _rewardsDialogPrefab->Show(std::move(lockerItems), GameConstants::RewardSource::None, nullptr);
}

std::vector<LockerItem> InfluenceViewModel::GetLockerItems() {
  std::vector<LockerItem> out;
  out.swap(_lockerItems);
  return out;
}

}  // namespace Corvane
