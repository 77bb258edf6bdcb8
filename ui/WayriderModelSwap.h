#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "decks/WayriderResponse.h"
#include "engine/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "net/GivenService.h"

namespace engine {
class CameraBrain;
class GameObject;
class Light;
class Transform;
}  // namespace engine
namespace RunBasedEvents {
class RunBasedEventsViewModel;
}

namespace Corvane {

class CharacterEventID;
class DeckViewModel;
class MainMenuEnvironRoot;
class WayriderInfo;
class WayriderRoot;
class WayriderService;
template <class T>
class DynamicRef;

// The one hero model of the main-menu hub: the viewed hero's arena model
// standing in the menu environment with its menu lights. Each change of the
// viewed hero tears the old model down and builds the new one; the stage
// camera ("WrCam", a root object of the active scene) moves from the old
// hero's camera to the new hero's. An owned hero plays its intro (held on its
// first frame until the stage camera has arrived; each intro of a hero asks
// for the next timeline index); a hero not owned gets no intro, its lights
// fade in, and the stage eases over in a short fixed time. A newer swap stops
// the running one. Main thread only.
class WayriderModelSwap : public engine::Behaviour {
 public:
  static constexpr const char* StageCameraName = "WrCam";
  static constexpr const char* OldCameraName = "OldCharCamera";
  static constexpr const char* HeroLayerName = "RealtimeLight_Player";
  static constexpr const char* EnvironmentLayerName = "Environment";
  static constexpr int32_t NewCameraPriority = 100;
  static constexpr float OldCameraLifetime = 3.0f;  // seconds

  WayriderModelSwap();
  ~WayriderModelSwap() override;

  // The enabled view, or null while none is enabled.
  static WayriderModelSwap* Instance();

  // Keeps the hero chosen outside events (the composition root gives it).
  void GiveWayriderService(GivenService<WayriderService>::Source source) {
    _wayriderService.Give(std::move(source));
  }

  engine::Ref<CharacterEventID> CharacterIntroEvent;
  float _unownedWRCamTransitionTime = 0.5f;
  float _unownedLightingFadeInSpeed = 2.0f;
  // The hero roster of the last refresh.
  std::vector<WayriderResponse> _wayriders;

  const engine::Ref<WayriderRoot>& Root() const { return _modelRoot; }
  bool IsCurrentWayriderUnlocked() const { return _currOwned; }
  const engine::Ref<WayriderInfo>& CurrentCharacter() const { return _currentCharacter; }
  bool IsSwapping() const;
  // How many intros this view has started for the hero.
  int32_t IntroCount(const std::string& wayriderId) const;
  const engine::Ref<engine::GameObject>& OldCamera() const { return _currentDeleteCam; }

  // The handler of the deck view model's hero-model event.
  void UpdateUi();
  // Shows the viewed hero again when its ownership changed (after a purchase).
  void PlayIntro();
  engine::Routine UpdateUiRoutine(bool checkOwnership);
  engine::Routine ChangeWayrider(std::string wrId, bool checkOwnership);
  // Shows the hero: stops the running swap, keeps the old camera for the
  // blend and starts the swap. Without an arena template the hero's own is
  // requested.
  void StartSwap(engine::Ref<WayriderInfo> info, engine::Ref<engine::GameObject> arenaTemplate = {});

  // Whether a loaded hero replaces the one shown.
  static bool NeedsSwap(const WayriderInfo* loaded, const WayriderInfo* current, bool checkOwnership,
                        bool owned, bool currOwned);
  static bool OwnedIn(const std::vector<WayriderResponse>& roster, const std::string& wayriderId);
  // Whether the hero's own authored blend may be used between two camera
  // placements that nearly coincide (positions in world units).
  static bool DoTransition(engine::Vector3 position1, engine::Vector3 forward1, engine::Vector3 position2,
                           engine::Vector3 forward2);
  static bool DoTransition(const engine::Transform& cam1, const engine::Transform& cam2);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine Create();
  void ReplaceSourceCam();
  engine::Routine DestroyOldCamera();
  engine::Routine UpdateCachedWayriderId(engine::Ref<WayriderInfo> info);
  engine::Routine ChangeTextsAndScene(engine::Ref<WayriderInfo> info, std::string prevWayriderId,
                                      engine::Ref<engine::GameObject> arenaTemplate);
  static void StopLightFades(std::vector<engine::RoutineHandle>& fades);
  engine::Routine FadeLight(engine::Ref<engine::Light> light, float startValue, float targetValue);
  void FindStageCamera();

  engine::Ref<WayriderInfo> _currentCharacter;
  bool _currOwned = false;
  engine::Ref<WayriderRoot> _modelRoot;
  std::map<std::string, int32_t> _wrLoadCounter;
  std::shared_ptr<DynamicRef<DeckViewModel>> _deckViewModel;
  std::shared_ptr<DynamicRef<MainMenuEnvironRoot>> _mainMenuEnvironRoot;
  std::shared_ptr<DynamicRef<RunBasedEvents::RunBasedEventsViewModel>> _eventsViewModel;
  engine::Ref<engine::GameObject> _currentDeleteCam;
  engine::RoutineHandle _destroyPrevCamCR;
  engine::Ref<engine::CameraBrain> _stageCam;
  engine::RoutineHandle _characterSwapCO;
  std::vector<engine::RoutineHandle> _lightFades;
  bool _subscribed = false;
  GivenService<WayriderService> _wayriderService{"hero service"};

  BOOST_DESCRIBE_CLASS(WayriderModelSwap, (engine::Behaviour), (CharacterIntroEvent), (),
                       (_unownedWRCamTransitionTime, _unownedLightingFadeInSpeed))
};

}  // namespace Corvane
