#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/DataAsset.h"
#include "engine/Object.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Enumerator.h"
#include "progression/events/EventRecords.h"

namespace RunBasedEvents {

// One sprite slot of an event's art: once filled it never goes back to
// empty (an empty sprite is ignored).
class AwaitableSprite {
 public:
  engine::Ref<engine::Sprite> Value() const { return _value; }
  void SetValue(engine::Ref<engine::Sprite> sprite) {
    if (sprite) _value = std::move(sprite);
  }
  // A wait that ends in the first frame the slot holds a sprite; no time-out.
  engine::EnumPtr AwaitAssignment() const;

 private:
  engine::Ref<engine::Sprite> _value;
};

// A reward of a run: the win count that earns it and the item.
struct ProgressReward {
  int32_t RewardPosition = 0;
  Corvane::SkuDescriptor Sku;
};

// An event as every event screen reads it: the wire record's fields with
// their texts already localised, and the art slots. Screens share a record
// by pointer, so an in-place update reaches them all.
struct EventInfo {
  AwaitableSprite BackgroundSprite;
  AwaitableSprite FullBackgroundSprite;
  AwaitableSprite MainMenuSprite;
  AwaitableSprite WayriderSelect;
  std::string EventID;
  Corvane::Net::EventType EventType = Corvane::Net::EventType::None;
  std::string PlayerEnrollmentId;
  bool JoinedEvent = false;
  bool ActiveEvent = false;
  bool CompletedEvent = false;
  std::string TexturePack;
  std::string EventName;
  std::string ShortDescription;
  std::string HeaderDescription;
  std::string MainDescription;
  Corvane::CurrencyType EntryCostCurrencyType{};
  int32_t EventCost = 0;
  std::optional<int64_t> EndTime;
  std::optional<int64_t> CutoffTime;
  Corvane::Net::EnrollmentState EnrollmentState = Corvane::Net::EnrollmentState::NotEnrolled;
  std::vector<std::string> BannedWayriderIds;
  std::vector<std::string> AvailableWayriderIds;
  std::optional<Corvane::Net::EventDeck> Deck;
  std::vector<ProgressReward> ProgressRewards;
  int32_t TotalWinGoal = 0;
  int32_t TotalLosses = 0;
  int32_t WinProgress = 0;
  int32_t LossesProgress = 0;
  int32_t FreePlaysRemaining = 0;
  std::string Rules;
};
using EventInfoPtr = std::shared_ptr<EventInfo>;

// The one shared list of events: the open ones and the finished runs, in
// server order. Cleared when loaded, so nothing persists between runs.
class ListOfEvents : public engine::DataAsset {
 public:
  std::vector<EventInfoPtr> Events;
  std::vector<EventInfoPtr> CompletedEvents;
  bool Refreshed = false;

  void Clear() {
    Events.clear();
    CompletedEvents.clear();
    Refreshed = false;
  }

 protected:
  void Awake() override { Clear(); }
};

}  // namespace RunBasedEvents
