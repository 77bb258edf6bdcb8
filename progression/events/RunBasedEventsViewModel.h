#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/json/value.hpp>

#include "common/App.h"
#include "engine/Event.h"
#include "engine/routine/RoutineHandle.h"
#include "net/ApiErrorCode.h"
#include "net/FeatureConfigs.h"
#include "net/FeatureUnlockedResponse.h"
#include "net/GivenService.h"
#include "net/MetaViewModel.h"
#include "progression/events/Mode.h"
#include "progression/events/RunBasedEventsLoader.h"

namespace Corvane::Net {
class RunBasedEventsService;
}
namespace Corvane {
class DeckViewModel;
class FeatureConfigService;
class WayriderService;
class MainMenuDirector;
class ProgressionViewModel;
template <class T>
class DynamicRef;
}  // namespace Corvane

namespace RunBasedEvents {

// The one owner of the player's event state and of the play mode: the
// cached event list (through the loader's shared list), the active event,
// the mode and the mode dialog's selection, kept in the player settings
// "CurrentModeType" and "ActiveEventId" across launches, the fall-back to
// Standard when the active event is gone, the refresh of the list when an
// event's end or cut-off time passes on the server clock, and the
// operations that change a run on the server (enrol, retire, lock in the
// hero, acknowledge its end).
//
// Requests are routines on this component; one that ends without a result
// leaves none (false); a fault is rethrown when the result is read. The
// list, the feature gate and the events configuration are cached (a faulted
// one is dropped at the next ask); everything else is new on each call.
// Main thread only.
class RunBasedEventsViewModel : public Corvane::MetaViewModel {
 public:
  static constexpr const char* ActiveEventIdKey = "ActiveEventId";
  static constexpr const char* CurrentModeTypeKey = "CurrentModeType";
  static constexpr const char* LastSeenEventsKey = "LastSeenEventsList";

  // The services its calls go to (the events, the events' configuration,
  // the player's standard hero); given by whoever places this view model.
  void GiveRunBasedEventsService(Corvane::GivenService<Corvane::Net::RunBasedEventsService>::Source source) {
    _runBasedEventsService.Give(std::move(source));
  }
  void GiveFeatureConfigService(Corvane::GivenService<Corvane::FeatureConfigService>::Source source) {
    _featureConfigService.Give(std::move(source));
  }
  void GiveWayriderService(Corvane::GivenService<Corvane::WayriderService>::Source source) {
    _wayriderService.Give(std::move(source));
  }

  // A refused events request: the message and the gateway's code (a
  // refusal's RequestFault, whose Code() is ErrorCode).
  class EventsRequestException : public Corvane::RequestFault {
   public:
    EventsRequestException(const std::string& message, Corvane::ApiErrorCode code)
        : Corvane::RequestFault(Corvane::RequestFault::Refused(code, message)), ErrorCode(code) {}
    Corvane::ApiErrorCode ErrorCode;
  };

  // Scene data: the owner of the shared list.
  engine::Ref<RunBasedEventsLoader> _runBasedEventsLoader;

  engine::Event<> OnEventsScreenSeen;
  engine::Event<> OnEventsUpdated;
  engine::Event<> OnModeChanged;
  engine::Event<> OnModeSelectionChanged;
  engine::Event<> OnEventsConfigChanged;
  bool SelectedWayriderInitialized = false;

  engine::Ref<::RunBasedEvents::ListOfEvents> ListOfEvents() const;
  Corvane::Net::RunBasedEventsService& RunBasedEventsService() { return *_runBasedEventsService; }
  const EventInfoPtr& SelectedEvent() const { return _selectedEvent; }
  // The property's setter (SetSelectedEvent is the mode selection): raises
  // OnModeSelectionChanged when the record changes (by identity).
  void AssignSelectedEvent(EventInfoPtr info);
  ModeType CurrentModeType() const { return _currentModeType; }
  const std::optional<std::string>& ActiveEventId() const { return _activeEventID; }

  RequestPtr<Corvane::Net::FeatureUnlockedResponse> IsFeatureUnlocked();
  RequestPtr<engine::Ref<::RunBasedEvents::ListOfEvents>> GetAllEvents();
  RequestPtr<std::shared_ptr<Mode>> GetMode();
  RequestPtr<EventInfoPtr> GetActiveEvent();
  RequestPtr<bool> SetStandardMode();
  RequestPtr<bool> SetTrainingMode();
  RequestPtr<bool> SetSelectedEvent(EventInfoPtr info);
  void InvalidateEvents();
  void InvalidateEventsConfig();
  void InvalidateFeatureUnlocked() { _isFeatureUnlocked.reset(); }

  RequestPtr<Corvane::Net::EnrollmentResponse> EnrollInEvent(std::string eventId);
  // The payload, none when the server sent none.
  RequestPtr<std::optional<boost::json::value>> RetireFromEvent(std::string enrollmentId);
  RequestPtr<std::optional<Corvane::Net::EnrollmentResponse>> SelectEventWayriderOption(
      Corvane::Net::SelectWayriderOptionRequest request);
  RequestPtr<std::optional<boost::json::value>> MarkEndCelebrationSeen(std::string enrollmentId);
  RequestPtr<std::optional<Corvane::Net::EventClientView>> UpdateEvent(std::string eventId);
  RequestPtr<EventInfoPtr> GetEvent(std::optional<std::string> eventId) {
    return FindEvent(std::move(eventId));
  }
  RequestPtr<EventInfoPtr> FindEvent(std::optional<std::string> eventId);
  RequestPtr<EventInfoPtr> GetLastCompletedEvent();
  RequestPtr<std::optional<std::vector<EventInfoPtr>>> GetAllCompletedEvents();
  RequestPtr<std::optional<Corvane::EventsConfig>> GetEventsConfig();
  RequestPtr<std::vector<std::string>> GetUnseenEvents();
  void SetCurrentEventsSeen();
  static Corvane::Net::EventType DeriveEventType(const EventInfoPtr& info);
  // Whether the player owns one of the event's allowed heroes (false without
  // any, before the roster is asked).
  RequestPtr<bool> PlayerOwnsEligibleWayrider(EventInfoPtr info);
  // The events' part of the main menu's start, behind a load-screen lock:
  // lists the events, and falls back to Standard when the active run still
  // needs its hero and the menu was not entered for it ("MainMenuSnap").
  engine::Routine MainMenuInitialize();
  // Puts the mode's hero back after the post-match event recap.
  engine::Routine OnPostEventMatchRecap();
  // The mode dialog closed: selects the mode's hero, sends a run that still
  // needs its hero into hero selection, and shows the active event (none
  // outside Event mode) as the selection.
  void OnEventsModeDialogDismiss();

  RunBasedEventsViewModel();

 protected:
  void Start() override;

 private:
  engine::Routine StartRoutine();
  engine::Routine WaitForStart();
  engine::Routine FeatureGate(Request<Corvane::Net::FeatureUnlockedResponse>::Setter result);
  engine::Routine FetchEvents(Request<engine::Ref<::RunBasedEvents::ListOfEvents>>::Setter result);
  engine::Routine ModeRoutine(Request<std::shared_ptr<Mode>>::Setter result);
  engine::Routine ActiveEventRoutine(Request<EventInfoPtr>::Setter result);
  engine::Routine HandleModeSelection(ModeType target, EventInfoPtr info, Request<bool>::Setter result);
  engine::Routine SetActiveEvent(std::optional<std::string> eventId);
  void SetActiveEventId(const EventInfo* info);
  void ClearListAsset();
  void RefreshCutoffTimer(const Corvane::Net::EventClientResponse& payload);
  engine::Routine Enroll(std::string eventId, Request<Corvane::Net::EnrollmentResponse>::Setter result);
  engine::Routine Retire(std::string enrollmentId, Request<std::optional<boost::json::value>>::Setter result);
  engine::Routine SelectOption(Corvane::Net::SelectWayriderOptionRequest request,
                               Request<std::optional<Corvane::Net::EnrollmentResponse>>::Setter result);
  engine::Routine MarkSeen(std::string enrollmentId,
                           Request<std::optional<boost::json::value>>::Setter result);
  using engine::Behaviour::Update;  // the frame update stays visible beside this request
  engine::Routine Update(std::string eventId,
                         Request<std::optional<Corvane::Net::EventClientView>>::Setter result);
  engine::Routine Find(std::optional<std::string> eventId, Request<EventInfoPtr>::Setter result);
  engine::Routine LastCompleted(Request<EventInfoPtr>::Setter result);
  engine::Routine AllCompleted(Request<std::optional<std::vector<EventInfoPtr>>>::Setter result);
  engine::Routine FetchConfig(Request<std::optional<Corvane::EventsConfig>>::Setter result);
  engine::Routine Unseen(Request<std::vector<std::string>>::Setter result);
  engine::Routine OwnsEligible(EventInfoPtr info, Request<bool>::Setter result);
  engine::Routine MainMenuEvents();
  engine::Routine ModeDialogExit();
  // Waits for the decks view model and for its selection of the hero.
  engine::Routine SelectWayrider(std::string wayriderId);

  bool _hasStarted = false;
  ModeType _currentModeType = ModeType::Standard;
  ModeType _currentSelectionType = ModeType::Standard;
  std::optional<std::string> _activeEventID;
  RequestPtr<engine::Ref<::RunBasedEvents::ListOfEvents>> _allEventsCache;
  RequestPtr<std::optional<Corvane::EventsConfig>> _eventsConfig;
  RequestPtr<Corvane::Net::FeatureUnlockedResponse> _isFeatureUnlocked;
  engine::RoutineHandle _cutoffTimerRoutine;
  EventInfoPtr _selectedEvent;
  std::shared_ptr<Corvane::DynamicRef<Corvane::DeckViewModel>> _deckViewModel;
  std::shared_ptr<Corvane::DynamicRef<Corvane::ProgressionViewModel>> _progressionViewModel;
  std::shared_ptr<Corvane::DynamicRef<Corvane::MainMenuDirector>> _mainMenuDirector;
  std::shared_ptr<Tolvar::App::LoadScreenLock> _loadLock;
  Corvane::GivenService<Corvane::Net::RunBasedEventsService> _runBasedEventsService{"events service"};
  Corvane::GivenService<Corvane::FeatureConfigService> _featureConfigService{"feature configuration service"};
  Corvane::GivenService<Corvane::WayriderService> _wayriderService{"hero service"};
};

BOOST_DESCRIBE_STRUCT(RunBasedEventsViewModel, (Corvane::MetaViewModel), (_runBasedEventsLoader))

}  // namespace RunBasedEvents
