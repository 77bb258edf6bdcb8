#pragma once

#include <memory>
#include <optional>
#include <string>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "common/App.h"
#include "engine/Behaviour.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "net/EnumeratingAsyncRequest.h"

namespace engine {
class Animator;
}
namespace RunBasedEvents {
class RunBasedEventsViewModel;
}
namespace Tolvar::WebManager {
class HostRoutineRunner;
}

namespace Corvane {

class MainMenuHUDRefs;
class PostMatchRewards;
class WayriderSelectionScreen;
template <class T>
class DynamicRef;

enum class MenuUiState : int32_t { Uninitialized = 0, NoMenu = 1, MainMenuStandard = 2, WayriderSelect = 3 };
BOOST_DESCRIBE_ENUM(MenuUiState, Uninitialized, NoMenu, MainMenuStandard, WayriderSelect)

// Decides what the main-menu hub shows: no menu, the standard main menu
// (with the post-match rewards on the first arrival on the main-menu island
// of this hub instance), or the hero selection screen.
//
// Rules:
// - It holds a load-screen lock from start-up until the first sequence has
//   put the screen in order; requests made meanwhile wait for start-up.
// - One sequence runs at a time: a request waits for the running one, and
//   one whose turn comes while a sequence is still registered plays nothing.
//   A request for the state already reached plays nothing. Every request
//   reports true.
// - A failed or empty play-mode answer counts as the standard mode.
// Main thread only.
class MainMenuDirector : public engine::Behaviour {
 public:
  static constexpr const char* HudOnAnimation = "Hud_UI_On";
  static constexpr const char* HudOffAnimation = "Hud_UI_Off";
  static constexpr const char* HudPostMatchOn = "Hud_UI_PostMatch_On";
  static constexpr const char* HudPostMatchOff = "Hud_UI_PostMatch_Off";
  static constexpr const char* HudPostMatchEnter = "Hud_UI_PostMatch_Enter";
  static constexpr const char* MainMenuOnAnimation = "MainMenu_UI_On";
  static constexpr const char* MainMenuOffAnimation = "MainMenu_UI_Off";
  static constexpr const char* MainMenuPostMatchOn = "MainMenu_UI_PostMatch_On";
  static constexpr const char* CollectionScene = "Collection";
  static constexpr const char* StoreScene = "Store";
  static constexpr const char* MainMenuScene = "MainMenu";
  static constexpr const char* TeamsScene = "Teams";
  static constexpr const char* MainMenuSnapExtra = "MainMenuSnap";
  static constexpr const char* WayriderSelectSnap = "WayriderSelect";

  // Seconds.
  float WrSelectToMainOffset = 0.25f;
  float MainToWrSelectOffset = 0.15f;
  float PostMatchOnAnimationsOffset = 0.8f;

  MainMenuDirector();
  ~MainMenuDirector() override;

  MenuUiState CurrentMenuUiState() const { return _currentMenuUiState; }
  bool HasShownRewards() const { return _hasShownRewards; }
  bool IsWaitingOnRewards() const { return !_hasShownRewards && _doNotInterrupt; }
  bool SequenceRunning() const { return _runningSequence.running(); }

  std::shared_ptr<EnumeratingAsyncRequest<bool>> RequestMenuUiState(MenuUiState desiredUiState,
                                                                    std::optional<std::string> snap);
  virtual void EnterWayriderSelect();
  engine::Routine EnterWayriderSelectRoutine();
  void ExitWayriderSelect();
  engine::Routine ExitWayriderSelectRoutine();

  static MenuUiState DetermineMenuState(const std::optional<std::string>& snap);

  void ShowAllHudAndMainMenu();
  void HideAllHudAndMainMenu();
  void ShowPostMatchHudAndMain();
  void HidePostMatchHudAndMain();
  void ShowAllHud();
  void HideAllHud();
  void ShowAllMainMenu();
  void HideAllMainMenu();
  void ShowPostMatchHud();
  void HidePostMatchHud();
  void ShowPostMatchHudEnter();
  void ShowPostMatchMainMenu();

 protected:
  void Start() override;

 private:
  engine::Routine InitializeDirector();
  engine::Routine RequestRoutine(MenuUiState desired, std::optional<std::string> snap,
                                 EnumeratingAsyncRequest<bool>::Setter result);
  engine::Routine RunSequenceForMenuState(MenuUiState menuUiState, std::optional<std::string> snap);
  engine::Routine EnterToNoMenuSequence();
  engine::Routine EnterToWrSelectSequence();
  engine::Routine EnterToMainMenuStandardSequence(std::string menuSnap, bool hudAlreadyHidden);
  engine::Routine DisposeOfLoadScreenLock();
  void SnapHub(const std::string& sceneName);
  static void Play(const engine::Ref<engine::Animator>& animator, const char* state, float speed);

  std::shared_ptr<DynamicRef<MainMenuHUDRefs>> _mainMenuHudRefs;
  std::shared_ptr<DynamicRef<PostMatchRewards>> _rewardsFlow;
  std::shared_ptr<DynamicRef<WayriderSelectionScreen>> _wayriderSelect;
  std::shared_ptr<DynamicRef<RunBasedEvents::RunBasedEventsViewModel>> _eventsViewModel;
  std::shared_ptr<Tolvar::WebManager::HostRoutineRunner> _runner;

 public:
  // Kept public for the hub's input, which reads the rewards flag.
  bool _hasShownRewards = false;

 private:
  MenuUiState _currentMenuUiState = MenuUiState::Uninitialized;
  engine::Ref<engine::Animator> _mainMenuAnimator;
  engine::Ref<engine::Animator> _hudAnimator;
  bool _doNotInterrupt = true;
  Tolvar::App::LockPtr _loadScreenLock;
  engine::RoutineHandle _runningSequence;

  BOOST_DESCRIBE_CLASS(MainMenuDirector, (engine::Behaviour),
                       (WrSelectToMainOffset, MainToWrSelectOffset, PostMatchOnAnimationsOffset), (), ())
};

}  // namespace Corvane
