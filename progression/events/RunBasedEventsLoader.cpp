/*
 * Copies the gateway's event payloads into EventInfo records and fills the art slots of those
 * records. FillListOfEvents rebuilds the shared list from nothing, while the two UpdateEvent
 * overloads refill a record already in it; both paths go through LoadEventInfo or
 * LoadCompletedEvent, which write the plain data first and start the art loads last. The art
 * arrives later through LoadSprite coroutines running on this component, so a record is usable
 * before its sprites are there. Start and OnDestroy bracket a scene-loaded subscription that
 * requests the art of the open events again.
 */
#include "progression/events/RunBasedEventsLoader.h"

#include <stdexcept>

#include "app/AssetLoader.h"
#include "app/Localization.h"
#include "app/ResolutionMonitor.h"
#include "common/DynamicRef.h"
#include "common/Log.h"
#include "common/SceneOverrides.h"
#include "engine/TypeRegistration.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Enumerator.h"

ENGINE_TYPE(RunBasedEvents::RunBasedEventsLoader, engine::Behaviour);
ENGINE_TYPE(RunBasedEvents::ListOfEvents, engine::DataAsset);
ENGINE_TYPE(RunBasedEvents::EventTexturePackAssetMapping, engine::DataAsset);

namespace RunBasedEvents {

using Corvane::Localization;
using namespace Corvane::Net;

// The predicate captures this, so the AwaitableSprite has to outlive the wait. A slot that holds a
// null sprite still counts as unassigned and keeps the waiter waiting.
engine::EnumPtr AwaitableSprite::AwaitAssignment() const {
  return engine::Until([this] { return static_cast<bool>(_value); });
}

// The match is exact and case-sensitive: "Default" gives Standard, while "default", an empty
// string or a new match type gives Enchantment.
EventType RunBasedEventsLoader::GetEventTypeFromMatchType(const std::string& matchType) {
  return matchType == "Default" ? EventType::Standard : EventType::Enchantment;
}

// Appends without clearing, so a caller that refills a record must empty ProgressRewards first, as
// FillCommon does.
void RunBasedEventsLoader::LoadProgress(EventInfo& info, const std::vector<EventRewardClientView>& rewards) {
  for (const EventRewardClientView& reward : rewards)
    info.ProgressRewards.push_back({reward.WinNumber, reward.Sku});
}

void RunBasedEventsLoader::FillCommon(EventInfo& info, const EventData& data) {
  // Checked before the first write, so a record being refilled keeps its old contents when this
  // throws.
  if (!data.MatchType) throw std::invalid_argument("The event " + data.Id + " has no match type");
  // UpdateEvent refills existing records and LoadProgress only appends: without this, an event
  // with 3 rewards would show 6 after one update.
  info.ProgressRewards.clear();
  info.EventID = data.Id;
  info.EventType = GetEventTypeFromMatchType(*data.MatchType);
  info.TexturePack = data.TexturePack;
  // The record keeps the translated text and not the key, so a change of language shows only once
  // the record is filled again.
  info.EventName = Localization::GetLocalizedString(data.NameLocKey);
  info.ShortDescription = Localization::GetLocalizedString(data.DescriptionShortLocKey);
  // The header text comes from the short name key, not from one of the description keys.
  info.HeaderDescription = Localization::GetLocalizedString(data.NameShortLocKey);
  info.MainDescription = Localization::GetLocalizedString(data.DescriptionLocKey);
  info.Rules = Localization::GetLocalizedString(data.RulesLocKey);
  info.EntryCostCurrencyType = data.EntryFeeCurrencyType;
  info.EventCost = data.EntryFeeCost;
  info.EndTime = data.EndTime;
  info.CutoffTime = data.CutoffTime;
  info.TotalWinGoal = data.MaxWins;
  info.TotalLosses = data.MaxLosses;
}

void RunBasedEventsLoader::LoadEventInfo(const EventInfoPtr& record, const EventClientView& view,
                                         const std::optional<std::string>& activeEventId) {
  EventInfo& info = *record;
  FillCommon(info, view.EventData);
  info.PlayerEnrollmentId = view.PlayerEnrollmentId;
  info.JoinedEvent = view.Joined;
  // Needs an active id, a matching event and a joined run: an event whose id equals the active one
  // but whose view says Joined is false is not marked active.
  info.ActiveEvent = activeEventId && view.EventData.Id == *activeEventId && view.Joined;
  info.CompletedEvent = false;
  info.EnrollmentState = view.enrollmentState;
  info.BannedWayriderIds = view.EventData.BannedWayriderIds;
  info.AvailableWayriderIds = view.EventData.AvailableWayriderIds;
  info.Deck = view.Deck;
  info.WinProgress = view.CurrentWins;
  info.LossesProgress = view.CurrentLosses;
  info.FreePlaysRemaining = view.FreePlaysRemaining;
  LoadProgress(info, view.EventData.Rewards);
  // Must follow FillCommon, because the art is looked up by the TexturePack written there.
  LoadTexturesAsync(record);
}

void RunBasedEventsLoader::LoadCompletedEvent(const EventInfoPtr& record, const CompletedEvent& completed) {
  EventInfo& info = *record;
  FillCommon(info, completed.EventData);
  info.PlayerEnrollmentId = completed.PlayerEnrollmentId;
  // A finished run is shown as completed and no longer joined, even when the record being refilled
  // was joined before.
  info.JoinedEvent = false;
  info.CompletedEvent = true;
  info.WinProgress = completed.FinalWins;
  info.LossesProgress = completed.FinalLosses;
  LoadProgress(info, completed.EventData.Rewards);
  LoadTexturesAsync(record);
}

void RunBasedEventsLoader::FillListOfEvents(const EventClientResponse& response,
                                            const std::optional<std::string>& activeEventId) {
  // Comes before the loops because they start the new art loads on this same component; stopping
  // afterwards would cancel those as well.
  StopAllCoroutines();
  if (!_listOfEvents) throw std::logic_error("The events loader has no list of events");
  _listOfEvents->Clear();
  for (const EventClientView& view : response.ActiveEvents) {
    // Each view gets a fresh record, so a holder of a record from the previous list keeps that old
    // object and has to look the event up again by id.
    auto record = std::make_shared<EventInfo>();
    LoadEventInfo(record, view, activeEventId);
    _listOfEvents->Events.push_back(record);
  }
  for (const CompletedEvent& run : response.CompletedEvents) {
    auto record = std::make_shared<EventInfo>();
    LoadCompletedEvent(record, run);
    _listOfEvents->CompletedEvents.push_back(record);
  }
  // Set only after both loops: an exception from a bad record leaves the method before this point,
  // with the records added so far still in the list.
  _listOfEvents->Refreshed = true;
}

// Searches the open events only, not CompletedEvents, and skips null entries. A missing list and
// an unknown id end in the same out_of_range.
EventInfoPtr RunBasedEventsLoader::OpenRecord(const std::string& eventId) {
  if (_listOfEvents) {
    for (const EventInfoPtr& record : _listOfEvents->Events)
      if (record && record->EventID == eventId) return record;
  }
  throw std::out_of_range("The event " + eventId + " is not in the list of events");
}

void RunBasedEventsLoader::UpdateEvent(const EventClientView& view,
                                       const std::optional<std::string>& activeEventId) {
  LoadEventInfo(OpenRecord(view.EventData.Id), view, activeEventId);
}

// The finished run is looked up among the open events, and its record stays in Events; only its
// contents change to the completed state.
void RunBasedEventsLoader::UpdateEvent(const CompletedEvent& completed) {
  LoadCompletedEvent(OpenRecord(completed.EventData.Id), completed);
}

void RunBasedEventsLoader::LoadTexturesAsync(const EventInfoPtr& info) {
  if (!info) return;
  engine::Ref<Corvane::ResolutionMonitor> monitor =
      Corvane::DynamicRef<>::FindByType<Corvane::ResolutionMonitor>();
  // Without a monitor this is false, so the full background is loaded as if the screen were in
  // landscape.
  const bool portrait =
      monitor && monitor->CurrentOrientation() == Corvane::ResolutionMonitor::Orientation::Portrait;
  if (!_eventTexturePackAssetMapping) return;
  // Uses find and not operator[], which would insert an empty entry for an unknown pack into the
  // shared mapping asset.
  const auto found = _eventTexturePackAssetMapping->Map.find(info->TexturePack);
  if (found == _eventTexturePackAssetMapping->Map.end()) return;
  const EventsSpriteAssetPaths& art = found->second;
  StartCoroutine(LoadSprite(info, art.Background, &EventInfo::BackgroundSprite));
  StartCoroutine(LoadSprite(info, art.MainMenu, &EventInfo::MainMenuSprite));
  StartCoroutine(LoadSprite(info, art.WayriderSelect, &EventInfo::WayriderSelect));
  if (!portrait) StartCoroutine(LoadSprite(info, art.FullBackground, &EventInfo::FullBackgroundSprite));
}

// The parameters are taken by value because the coroutine outlives the call that starts it: the
// shared pointer keeps the record alive even after the list drops it, and the name is a copy
// independent of the mapping. The member pointer says which of the record's slots gets the result.
engine::Routine RunBasedEventsLoader::LoadSprite(EventInfoPtr info, std::string assetName,
                                                 AwaitableSprite EventInfo::*slot) {
  engine::Ref<Corvane::AssetLoader> loader = Corvane::DynamicRef<>::FindByType<Corvane::AssetLoader>();
  if (!loader) {
    Tolvar::Log::Error("Events", "No asset loader for the event art " + assetName);
    co_return;
  }
  // A bundle that is not open fails here, and the slot stays as it is.
  auto load = loader->LoadAsync<engine::Sprite>(Corvane::AssetLoader::MirelleAssetBundle::Events, assetName);
  co_await load;
  ((*info).*slot).SetValue(load->Result());
}

void RunBasedEventsLoader::ReloadEventsImages(engine::Scene scene, engine::LoadSceneMode /*mode*/) {
  // The scene name is compared with the overridden name for "HUD", so other scenes do nothing
  // here. Completed runs are left out of the reload below.
  if (!_listOfEvents || scene.name() != Tolvar::SceneOverrides::GetSceneOverride("HUD")) return;
  for (const EventInfoPtr& record : _listOfEvents->Events) LoadTexturesAsync(record);
}

void RunBasedEventsLoader::Start() {
  engine::SceneManager::sceneLoaded().Add(this, &RunBasedEventsLoader::ReloadEventsImages);
  _listening = true;
}

void RunBasedEventsLoader::OnDestroy() {
  // A component destroyed before Start ran never subscribed, so there is nothing to remove.
  if (_listening) engine::SceneManager::sceneLoaded().Remove(this, &RunBasedEventsLoader::ReloadEventsImages);
}

}  // namespace RunBasedEvents
