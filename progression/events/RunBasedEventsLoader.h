#pragma once

#include <map>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/DataAsset.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "progression/events/EventInfo.h"

namespace RunBasedEvents {

// The names of an event's four images in the "events" bundle.
struct EventsSpriteAssetPaths {
  std::string Background;
  std::string FullBackground;
  std::string MainMenu;
  std::string WayriderSelect;
};
BOOST_DESCRIBE_STRUCT(EventsSpriteAssetPaths, (), (Background, FullBackground, MainMenu, WayriderSelect))

// Texture-pack key to the event's art names.
class EventTexturePackAssetMapping : public engine::DataAsset {
 public:
  std::map<std::string, EventsSpriteAssetPaths> Map;
  void Clear() { Map.clear(); }

  BOOST_DESCRIBE_CLASS(EventTexturePackAssetMapping, (engine::DataAsset), (Map), (), ())
};

// Turns the list payloads into the shared list of client event records,
// texts localised at load time, and loads each record's art from the
// "events" bundle in the background (the full background only outside
// portrait); loading the main-menu hub's scene loads the art of the open
// events again. Records are replaced on each rebuild (which abandons the art
// loads of the old list) and refilled in place by an update. Main thread
// only.
class RunBasedEventsLoader : public engine::Behaviour {
 public:
  // Scene data.
  engine::Ref<ListOfEvents> _listOfEvents;
  engine::Ref<EventTexturePackAssetMapping> _eventTexturePackAssetMapping;

  engine::Ref<ListOfEvents> GetListOfEvents() const { return _listOfEvents; }
  // Rebuilds the whole list; a record whose match type is missing fails it.
  void FillListOfEvents(const Corvane::Net::EventClientResponse& response,
                        const std::optional<std::string>& activeEventId);
  void LoadEventInfo(const EventInfoPtr& info, const Corvane::Net::EventClientView& view,
                     const std::optional<std::string>& activeEventId);
  void LoadActiveEvent(const EventInfoPtr& info, const Corvane::Net::EventClientView& view,
                       const std::optional<std::string>& activeEventId) {
    LoadEventInfo(info, view, activeEventId);
  }
  void LoadCompletedEvent(const EventInfoPtr& info, const Corvane::Net::CompletedEvent& completed);
  // Refills the open record with the view's event id; throws when there is none.
  void UpdateEvent(const Corvane::Net::EventClientView& view,
                   const std::optional<std::string>& activeEventId);
  void UpdateEvent(const Corvane::Net::CompletedEvent& completed);
  static Corvane::Net::EventType GetEventTypeFromMatchType(const std::string& matchType);
  static void LoadProgress(EventInfo& info, const std::vector<Corvane::Net::EventRewardClientView>& rewards);
  // Starts the loads of the record's art named by its texture pack in the
  // art map; a pack the map does not know leaves the slots as they are.
  void LoadTexturesAsync(const EventInfoPtr& info);
  // The scene-loaded handler: the main-menu hub's scene (as overridden for
  // the layout) loads the art of the open events again.
  void ReloadEventsImages(engine::Scene scene, engine::LoadSceneMode mode);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  static void FillCommon(EventInfo& info, const Corvane::Net::EventData& data);
  EventInfoPtr OpenRecord(const std::string& eventId);
  engine::Routine LoadSprite(EventInfoPtr info, std::string assetName, AwaitableSprite EventInfo::*slot);

  bool _listening = false;
};

BOOST_DESCRIBE_STRUCT(RunBasedEventsLoader, (engine::Behaviour),
                      (_listOfEvents, _eventTexturePackAssetMapping))

}  // namespace RunBasedEvents
