#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/TypeCode.h"
#include "engine/routine/Routine.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
class Camera;
class Canvas;
class GameObject;
class ParticleSystem;
class RectTransform;
class TextGraphic;
class Transform;
}  // namespace engine

namespace Corvane {

class HUDButtonEnlarger;
class HUDReferences;
class ResolutionMonitor;
class WayriderSelectionScreen_Portrait;
class WorldSpaceCanvasLocator;

// The main-menu hub: loads the background and the island scenes
// additively, lays their canvases side by side one view width apart (the
// main-menu island at x = 0) and moves the camera between them by drag,
// flick or release past ReleasePercentage of an island, by snapping to a
// scene name, or instantly.
//
// Rules:
// - An island change runs the previous island's OnExitScene, then the new
//   one's OnEnterScene, also when both are the same island (a drag that
//   springs back runs both again).
// - The hero selection scene is laid out and given its references but is
//   never an island; "Teams" is not loaded for an anonymous player; a
//   scene that is not in the build is skipped everywhere.
// - DisableMenuSlide is one process-wide lock, cleared at every hub start;
//   it blocks dragging and SnapToMenu.
// - The camera never shows the space beyond the outermost islands.
// The camera moves to its target at once (no spring). Main thread only.
class MenuSlide : public engine::Behaviour,
                  public engine::IBeginDragHandler,
                  public engine::IDragHandler,
                  public engine::IEndDragHandler {
 public:
  static constexpr const char* MenuSlideLogTag = "MenuSlide";
  static constexpr const char* MenuBackground = "MainMenu_Background";
  static constexpr const char* MainMenuSceneName = "MainMenu";
  static constexpr const char* WayriderSelectionScene = "WayriderSelection";
  static constexpr const char* TeamsScene = "Teams";
  static constexpr const char* WayriderSelectName = "WayriderSelect";

  std::vector<std::string> SceneNames;
  engine::Ref<engine::Camera> MainCamera;
  // The hero selection screen, which registers itself once it has started.
  engine::Ref<WayriderSelectionScreen_Portrait> WrSelectionScreen;
  engine::Ref<engine::Canvas> HUDCanvas;
  std::vector<engine::Ref<HUDButtonEnlarger>> HUDButtons;
  engine::Ref<engine::GameObject> TopHUD, BottomHUD;
  engine::Ref<engine::Transform> ShopIcon;
  engine::Ref<engine::RectTransform> GoldIcon, GemIcon, XpIcon, XpAwardParent, CollectionIcon;
  engine::Ref<engine::ParticleSystem> GoldSplash;
  engine::Ref<engine::TextGraphic> DisplayNameLabel;
  std::vector<engine::Ref<engine::GameObject>> _inputBlockerForHUD;
  engine::Ref<engine::Camera> _wrCamera;
  // Sound events.
  std::string _menuSwipe, _onFirstTimeInTheStore, _onFirstTimeInDeckFeed;
  // Seconds of game time.
  float FlickTime = 0.4f;
  // Screen pixels.
  float FlickLength = 50;
  // Percent of one island width.
  float ReleasePercentage = 50;
  bool _enableDrag = true;

  bool PlayerIsAnonymous = false;

  static bool DisableMenuSlide() { return _disableMenuSlide; }
  static void SetDisableMenuSlide(bool value) { _disableMenuSlide = value; }

  bool MenuSlideEnabled() const { return !_disableMenuSlide && _enableDrag && _nueEnableDrag; }
  int32_t CurrentIndex() const { return _currentSpot; }
  void SetCurrentIndex(int32_t value);
  std::string CurrentScene() const;
  int32_t IslandCount() const { return static_cast<int32_t>(_primaryCanvi.size()); }
  std::string IslandSceneName(int32_t index) const;

  bool IsDisabled(const std::string& sceneName) const;
  bool IsDisabledDueToAnonymousAccount(const std::string& sceneName) const;
  std::string GetSceneName(int32_t i) const;
  void SnapToMenu(const std::string& sceneName);
  void MoveTo(int32_t index);
  void NoLerpSnap(int32_t index);
  void AdjustCanviSizes();
  bool WillPassMainMenu(int32_t a, int32_t b) const;
  void CheckDisableWrCam();
  void HandleActiveChanged(bool disableState);
  // Reads the loaded island scenes and registers their canvases; needs every
  // scene of SceneNames that is not disabled loaded.
  void SetUpIslands();
  bool IsSetUp() const { return _setUp; }
  float WorldWidth() const { return _worldWidth; }

  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine StartUp();
  float CameraX() const;
  void SetCameraX(float x);
  float IslandX(int32_t index) const;
  void LightHudButtonOf(int32_t index);
  void PlaySwipe();
  void ShowWrCamera(bool on);

  static inline bool _disableMenuSlide = false;
  std::vector<engine::Ref<WorldSpaceCanvasLocator>> _canvi;
  std::vector<engine::Ref<WorldSpaceCanvasLocator>> _primaryCanvi;
  std::vector<engine::Ref<HUDReferences>> _hudReferences;
  int32_t _currentSpot = -1;
  int32_t _mainMenuOrder = 0;
  float _worldWidth = 0;
  float _startTime = 0;
  float _startPosCamX = 0;
  bool _nueEnableDrag = true;
  bool _firstTimeInTheStore = true;
  bool _firstTimeInDeckFeed = true;
  bool _setUp = false;
  bool _registered = false;
  engine::Ref<ResolutionMonitor> _resolutionMonitor;

  BOOST_DESCRIBE_CLASS(MenuSlide, (engine::Behaviour),
                       (SceneNames, MainCamera, HUDCanvas, HUDButtons, TopHUD, BottomHUD, ShopIcon, GoldIcon,
                        GemIcon, XpIcon, XpAwardParent, CollectionIcon, GoldSplash, DisplayNameLabel,
                        FlickTime, FlickLength, ReleasePercentage),
                       (),
                       (_inputBlockerForHUD, _wrCamera, _menuSwipe, _onFirstTimeInTheStore,
                        _onFirstTimeInDeckFeed, _enableDrag))
};

}  // namespace Corvane

ENGINE_TYPE_EXTERN(Corvane::MenuSlide);
