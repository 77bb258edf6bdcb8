#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <boost/describe/class.hpp>

#include "battle/protocol/messages/Note.h"
#include "common/MetaGameEnums.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "net/GivenService.h"
#include "tutorial/MenuDescriptor.h"

namespace engine {
class Transform;
class EventSystem;
}  // namespace engine

namespace Corvane {

enum class MenuUiState : int32_t;
class PlayerAPIService;
class CardExplosionDialog;
class TutorialDialog;

// A pointer target published by a menu screen: where the tutorial's pointers
// for Location stand and in which style.
struct FeatureControlPointerLocation {
  Note::PointerLocation Location = Note::PointerLocation::None;
  Note::StyleType Style = Note::StyleType::None;
  engine::Ref<engine::Transform> Target;
  // "{location}.{style} {target}".
  std::string ToString() const;
};

// The menu tutorial: one component on the application object for the whole
// run. It holds the player's tutorial descriptor (the script due now, the
// tags reached, the modes proposed), answers the island questions other
// screens ask, tracks the menu context the player is in (a dialog context
// wins over the screen context) and runs the script's steps against it: a
// step shows notes, enables menu parts, saves a tag, moves the player to a
// context, waits a frame or pops a dialog. Saving a tag refreshes the
// descriptor; a changed descriptor restarts the script at its first step.
//
// A script the client cannot run (a step of an unknown type, a step naming a
// context or pointer location that does not exist) stops at that step with
// one error in LastError and the log; the menus are then left fully enabled.
// Main thread only: every operation runs as frame-stepped routines.
class MetaNue : public engine::Behaviour {
 public:
  struct TagPair {
    std::string StartTag;
    std::string EndTag;
  };
  struct MetaContextOverride {
    bool InLandscape = false;
    bool InPortrait = false;
    SharedConstants::MenuContext Expected = SharedConstants::MenuContext::None;
    SharedConstants::MenuContext Acceptable = SharedConstants::MenuContext::None;
  };

  MetaNue();

  // ---- events
  engine::Event<SharedConstants::MenuState> OnEnableChange;
  engine::Event<const std::optional<std::vector<std::string>>&> OnEnabledGuidsChanged;
  engine::Event<SharedConstants::MenuContext> OnContextChanged;
  engine::Event<const MenuDescriptor&> OnDescriptorChanged;
  engine::Event<bool> OnActive;
  engine::Event<> OnClearNotes;
  engine::Event<const Note&> OnNote;
  engine::Event<> OnOrloPlay1;
  engine::Event<> OnOrloPlay2;
  engine::Event<> OnWayriderMontage;
  engine::Event<const std::string&> OnRegisterItem;
  engine::Event<const std::string&> OnUnregisterItem;
  engine::Event<Note::PointerLocation> OnRegisterLocation;
  engine::Event<Note::PointerLocation> OnUnregisterLocation;

  // ---- scene settings
  std::vector<MetaContextOverride> _contextOverrides;
  std::vector<TagPair> _autoCompleteTags;
  // The training dialog, source of the tutorial match list of the badge.
  engine::Ref<TutorialDialog> _tutorialDialog;
  // Shown by a jump to CardExplosion; a script that jumps there without one
  // stops at that step.
  engine::Ref<CardExplosionDialog> _cardExplosionDialog;

  // Plain flags that the league, quest and hub screens read and set.
  bool HasSeenLeagueScreen = false;
  bool HasSeenChallengeScreen = false;
  bool HasSeenInitialChallengeToast = false;

  // ---- tags and islands
  virtual bool HasTag(const std::string& tag) const;
  virtual bool HasCompletedNue() const;
  bool HasFirstWayriderPurchased() const;
  bool HasFirstLoss() const;
  bool HasCompletedTutorialIsland() const;
  bool IsCurrentlyInTutorialIsland() const;
  bool IsCurrentlyInLossIsland() const;
  bool HasCompletedLossIsland() const;
  bool IsInKeyIsland() const;
  bool HasCompletedKeyIsland() const;
  bool InQuestIsland1() const;
  bool InStoreIsland() const;
  bool HasCompletedStoreIsland() const;
  bool InQuestIsland2() const;
  bool HasCompletedQuestIsland() const;
  bool HasCollectedSecondChallenge() const;
  bool InEventsIsland() const;
  bool HasCompletedLeagueIsland() const;
  virtual bool HasCompletedAllIslands() const;
  bool HasCompletedAllTutorialMatches() const;
  bool CanStartIsland() const;

  SharedConstants::MatchType NextTrainingMatch() const;
  // (completed, 5).
  std::pair<int32_t, int32_t> GetTrainingProgress() const;
  bool TutorialBadgeActive() const;
  // The main-menu UI state the tutorial demands; false when none.
  bool TryGetMenuState(MenuUiState& state) const;
  bool CanAct(SharedConstants::MenuState bits) const;

  // ---- descriptor and script
  bool HasValidDescriptor() const { return true; }
  bool HasValidScript() const;
  bool HasFinishedScript() const;
  const MenuDescriptor& Descriptor() const { return _descriptor; }
  // Drops the ignored tags, then stores the descriptor and raises
  // OnDescriptorChanged when it differs from the held one.
  void SetDescriptor(MenuDescriptor descriptor);
  const std::optional<MenuDescriptor>& InitialDescriptor() const { return _initialMenuDescriptor; }

  int32_t ScriptIndex() const { return _scriptIndex; }
  void SetScriptIndex(int32_t index);
  const MetaNueStep* Step() const;
  const MetaNueStep* NextStep() const;
  SharedConstants::MenuContext AwaitedContext() const;
  bool HasAwaitedContextArrived(SharedConstants::MenuContext current) const;
  bool AwaitingContinue() const;
  bool IsEquivalentContext(SharedConstants::MenuContext expected,
                           SharedConstants::MenuContext received) const;

  SharedConstants::MenuState EnableState() const { return _enableState; }
  void SetEnableState(SharedConstants::MenuState state);
  const std::optional<std::vector<std::string>>& EnabledGuids() const { return _enabledGuids; }
  void SetEnabledGuids(std::optional<std::vector<std::string>> ids);

  bool Active() const { return _active; }
  void SetActive(bool active);
  bool ViewAvailable() const { return _viewAvailable; }
  void SetViewAvailable(bool available);

  // The effective context: the dialog context when set, else the screen's.
  SharedConstants::MenuContext Context() const;
  void SetContext(SharedConstants::MenuContext context);
  SharedConstants::MenuContext DialogContext() const { return _dialogContext; }
  void SetDialogContext(SharedConstants::MenuContext context);

  // The error that stopped the script, empty while none did.
  const std::string& LastError() const { return _lastError; }

  // The view's tap-to-continue.
  void Advance();

  // ---- gateway
  // The player API the descriptor is fetched, tags saved and the tutorial
  // skipped through, given by whoever places the tutorial; without it those
  // calls fail as they do without a gateway.
  void GivePlayerApiService(GivenService<PlayerAPIService>::Source source) {
    _playerApi.Give(std::move(source));
  }
  void StartMenuUpdate();
  virtual engine::Routine WaitForMenuUpdate(bool onlyInNue);
  engine::Routine SaveTag(std::optional<std::string> tag);
  engine::Routine GuardedIslandStart(std::string tag);
  engine::Routine SkipNue();
  // Reports a step key once the step report view model is there.
  void SendBiMessage(std::string key);

  // ---- tutorial battles
  bool CheckForNUEBypass(bool addToBackStack, bool forceStart);
  // The intro scene's name: the slide show that leads a new player into the
  // first tutorial battle.
  static constexpr const char* IntroScene = "NueIntro";
  // A player who has not had the first tutorial battle yet, asking to play
  // while the tutorial has a battle due, is shown the intro first (its last
  // slide jumps to the first tutorial battle): answers whether it started.
  bool CheckForIntro();
  void JumpToScene(bool addToBackStack, SharedConstants::MatchType matchType, const std::string& sceneToLoad);
  void JumpToFirstNue();

  // ---- items and pointer locations
  void RegisterItem(const std::string& id) { OnRegisterItem(id); }
  void UnregisterItem(const std::string& id) { OnUnregisterItem(id); }
  void RegisterPointerLocation(const FeatureControlPointerLocation& record);
  void RegisterPointerLocations(const std::vector<FeatureControlPointerLocation>& records);
  void UnregisterPointerLocation(Note::PointerLocation location);
  void UnregisterPointerLocations(const std::vector<FeatureControlPointerLocation>& records);
  engine::Ref<engine::Transform> GetPointerLocationTransform(Note::PointerLocation location) const;
  Note::StyleType GetPointerLocationStyle(Note::PointerLocation location) const;

  // The application's tutorial; none without one.
  static engine::Ref<MetaNue> Current();

  static inline const std::vector<std::string> IgnoreTags = {"FirstLoss"};

  BOOST_DESCRIBE_CLASS(MetaNue, (engine::Behaviour), (_tutorialDialog, _cardExplosionDialog), (), ())

 protected:
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct PendingMenu;

  // The tutorial battle the tutorial asks for now (the start-up preference's
  // type, else the script's primary mode), Default for none.
  SharedConstants::MatchType DueTutorialBattle(bool forceStart) const;

  void Dispatch();
  void RunScriptForContext(SharedConstants::MenuContext context);
  void RestartWithNewDescriptor();
  void Evaluate();
  void CompleteScript();
  void Clear();
  void EmitState(const MetaNueStep& step);
  void EmitNotes(const MetaNueStep& step);
  void StopScript(const MetaNueStep& step, std::string why);
  // The step's problem, empty when the client can run it.
  std::string StepProblem(const MetaNueStep& step) const;
  void ReleaseStep(uint64_t owner);
  engine::Routine RunScriptStep(MetaNueStep step, uint64_t id);
  engine::Routine AutoCompleteNueTags();
  engine::Routine JumpToContext(SharedConstants::MenuContext context);
  engine::Routine FetchMenu(std::shared_ptr<PendingMenu> pending);
  engine::Routine ReportStep(std::string key);

  std::optional<MenuDescriptor> _initialMenuDescriptor;
  bool _hasStartedAutoComplete = false;
  std::map<Note::PointerLocation, FeatureControlPointerLocation> _pointerLocations;
  SharedConstants::MenuContext _dialogContext = SharedConstants::MenuContext::None;
  SharedConstants::MenuContext _context = SharedConstants::MenuContext::None;
  MenuDescriptor _descriptor;
  std::vector<std::string> _tagsBeingSaved;
  GivenService<PlayerAPIService> _playerApi{"PlayerAPIService"};
  SharedConstants::MenuState _enableState = SharedConstants::MenuState::All;
  std::optional<std::vector<std::string>> _enabledGuids;
  int32_t _scriptIndex = 0;
  bool _viewAvailable = false;
  bool _active = false;
  std::shared_ptr<PendingMenu> _activeMenuDescRequest;
  // The step in progress: its routine and the id it holds the step with.
  engine::RoutineHandle _scriptStepInProgress;
  uint64_t _stepOwner = 0;
  uint64_t _nextStepId = 0;
  // The step (script id and index) that stopped the script.
  std::optional<std::pair<std::string, int32_t>> _stoppedAt;
  std::string _lastError;
  // Jumps of the current Restore step that did not reach its context.
  int _jumps = 0;
  // The event system an island start switched off.
  engine::Ref<engine::EventSystem> _guardedEvents;
  bool _eventSystemOff = false;
};

}  // namespace Corvane
