/*
 * Finds the league key and the play mode a banner should show, then hands both to
 * BannerManagerBase::SetBanner. Two file-local routines do the asking and write their answers into
 * shared slots that the caller allocates; a slot left unset means there was no answer. Both
 * managers wait for a view model before using it. The menu's manager also subscribes to mode
 * changes and undoes that in Destroy.
 */
#include "progression/leagues/LeagueBannerManager.h"

#include "common/DynamicRef.h"
#include "engine/TypeRegistration.h"
#include "progression/events/RunBasedEventsViewModel.h"
#include "progression/leagues/LeagueViewModel.h"

ENGINE_TYPE(Corvane::LeagueBannerManager, engine::Behaviour);
ENGINE_TYPE(Corvane::Scripts::BattleBannerManager, engine::Behaviour);

namespace Corvane {

namespace {

using EventsViewModel = ::RunBasedEvents::RunBasedEventsViewModel;

// The player's league key, or the override; none when a request faulted.
engine::Routine LeagueKey(engine::Ref<LeagueViewModel> leagues, std::optional<std::string> overrideName,
                          std::shared_ptr<std::optional<std::string>> out) {
  if (!leagues) co_return;
  auto progress = leagues->GetPlayerProgress();
  co_await engine::EnumPtr(progress);
  // The progress is awaited even when an override is given, so a faulted request stops an
  // overridden name as well.
  if (progress->IsFaulted()) co_return;
  if (overrideName) {
    *out = std::move(overrideName);
    co_return;
  }
  auto name = leagues->GetLeagueName(progress->Result().LeaguePoints);
  co_await engine::EnumPtr(name);
  if (!name->IsFaulted() && name->Result()) *out = *name->Result();
}

// Leaves the slot null when there is no view model or the request faults. The banner is still
// drawn then, with a null mode.
engine::Routine CurrentMode(engine::Ref<EventsViewModel> events,
                            std::shared_ptr<std::shared_ptr<::RunBasedEvents::Mode>> out) {
  if (!events) co_return;
  auto mode = events->GetMode();
  co_await engine::EnumPtr(mode);
  if (!mode->IsFaulted()) *out = mode->Result();
}

}  // namespace

LeagueBannerManager::LeagueBannerManager()
    : _leagueViewModel(DynamicRef<>::SearchByType<LeagueViewModel>()),
      _eventsViewModel(DynamicRef<>::SearchByType<EventsViewModel>()) {}

LeagueBannerManager::~LeagueBannerManager() = default;

engine::Routine LeagueBannerManager::Initialize() {
  co_await _eventsViewModel->Wait();
  if (engine::Ref<EventsViewModel> events = _eventsViewModel->Value()) {
    events->OnModeChanged.Add(this, &LeagueBannerManager::OnModeChanged);
    // Set only after the handler was added, so Destroy does not remove one that never was.
    _subscribed = true;
  }
  UpdateBanner(std::nullopt);
}

void LeagueBannerManager::Destroy() {
  if (!_subscribed || !_eventsViewModel->HasValue()) return;
  if (engine::Ref<EventsViewModel> events = _eventsViewModel->Value())
    events->OnModeChanged.Remove(this, &LeagueBannerManager::OnModeChanged);
}

engine::Routine LeagueBannerManager::SetBanner(std::optional<std::string> overrideLeagueName) {
  co_await _leagueViewModel->Wait();
  co_await _eventsViewModel->Wait();
  auto mode = std::make_shared<std::shared_ptr<::RunBasedEvents::Mode>>();
  co_await CurrentMode(_eventsViewModel->Value(), mode);
  auto key = std::make_shared<std::optional<std::string>>();
  co_await LeagueKey(_leagueViewModel->Value(), std::move(overrideLeagueName), key);
  // The mode is passed as a raw pointer borrowed from the slot, which this frame keeps alive
  // during the call.
  if (*key) BannerManagerBase::SetBanner(**key, mode->get(), false);
}

namespace Scripts {

BattleBannerManager::BattleBannerManager()
    : _leagueViewModel(DynamicRef<>::SearchByType<LeagueViewModel>()),
      _eventsViewModel(DynamicRef<>::SearchByType<EventsViewModel>()) {}

BattleBannerManager::~BattleBannerManager() = default;

engine::Routine BattleBannerManager::Initialize() {
  UpdateBanner(std::nullopt);
  co_return;
}

engine::Routine BattleBannerManager::SetBanner(std::optional<std::string> overrideLeagueName) {
  co_await _leagueViewModel->Wait();
  auto key = std::make_shared<std::optional<std::string>>();
  co_await LeagueKey(_leagueViewModel->Value(), std::move(overrideLeagueName), key);
  // The key comes first here, so without one the mode is not asked for at all.
  if (!*key) co_return;
  co_await _eventsViewModel->Wait();
  auto mode = std::make_shared<std::shared_ptr<::RunBasedEvents::Mode>>();
  co_await CurrentMode(_eventsViewModel->Value(), mode);
  BannerManagerBase::SetBanner(**key, mode->get(), false);
}

}  // namespace Scripts
}  // namespace Corvane
