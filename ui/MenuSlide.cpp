/*
 * Builds the menu hub from separately loaded scenes laid side by side in world space, and moves
 * one camera between them. StartUp loads the scenes, waits for them and calls SetUpIslands, which
 * collects the canvases and ends in AdjustCanviSizes for size and place. Drags and SnapToMenu go
 * through MoveTo, which changes the current island with SetCurrentIndex and so sends the exit and
 * enter calls. The current spot indexes _primaryCanvi and _hudReferences alike, so the two lists
 * must stay the same length and order.
 */
#include "ui/MenuSlide.h"

#include <algorithm>
#include <cmath>

#include "Scripts/Account/Authenticator.h"
#include "Scripts/Account/SessionService.h"
#include "app/ResolutionMonitor.h"
#include "audio/AudioPlayer.h"
#include "common/App.h"
#include "common/DynamicRef.h"
#include "common/GameConstants.h"
#include "common/IMenuHost.h"
#include "common/Intent.h"
#include "common/Log.h"
#include "common/SceneOverrides.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "telemetry/CrashReportManager.h"
#include "tutorial/MetaNue.h"
#include "ui/HUDButtonEnlarger.h"
#include "ui/HUDReferences.h"
#include "ui/WorldSpaceCanvasLocator.h"

ENGINE_TYPE(Corvane::MenuSlide, engine::Behaviour, engine::IBeginDragHandler, engine::IDragHandler,
            engine::IEndDragHandler);

namespace Corvane {

void MenuSlide::Start() { StartCoroutine(StartUp()); }

engine::Routine MenuSlide::StartUp() {
  // Read before any scene starts: the loading loop, the wait and SetUpIslands all skip islands by
  // this flag through IsDisabled and have to agree on which ones exist.
  if (auto session = DynamicRef<>::FindShared<Mirelle::Session::SessionService>())
    PlayerIsAnonymous = session->GetAuthenticator().PlayerIsAnonymous();
  _disableMenuSlide = false;
  co_await Tolvar::App::IsDoneStartingChildren();
  engine::Ref<Tolvar::App> app = Tolvar::App::Instance();
  engine::Ref<IMenuHost> host = app.as<IMenuHost>();
  if (!host) co_return;
  host->SetMainMenuSlide(engine::Ref<MenuSlide>(this));
  _registered = true;
  if (engine::Ref<ResolutionMonitor> monitor = DynamicRef<>::FindByType<ResolutionMonitor>()) {
    _resolutionMonitor = monitor;
    // A size change may arrive before the scenes are loaded; the list of canvases is then empty,
    // and SetUpIslands runs the layout again once it is filled.
    _resolutionMonitor->OnDimensionsChanged.Add(this, &MenuSlide::AdjustCanviSizes);
  }
  if (engine::SceneManager::CanLoad(MenuBackground))
    engine::SceneManager::LoadSceneAsync(MenuBackground, engine::LoadSceneMode::Additive);
  for (const std::string& name : SceneNames) {
    if (IsDisabled(name)) continue;
    app->StartScene(Tolvar::Intent(name), false, true, false);
  }
  auto allLoaded = engine::Until([this] {
    for (int32_t i = 0; i < static_cast<int32_t>(SceneNames.size()); ++i) {
      // Skips the same scenes as the loop that started them; waiting for one that was not started
      // could hold the set-up forever.
      if (IsDisabled(SceneNames[static_cast<size_t>(i)])) continue;
      if (!engine::SceneManager::GetSceneByName(GetSceneName(i)).isLoaded()) return false;
    }
    return true;
  });
  co_await allLoaded;
  SetUpIslands();
}

bool MenuSlide::IsDisabledDueToAnonymousAccount(const std::string& sceneName) const {
  return PlayerIsAnonymous && sceneName == TeamsScene;
}

bool MenuSlide::IsDisabled(const std::string& sceneName) const {
  return !engine::SceneManager::CanLoad(sceneName) || IsDisabledDueToAnonymousAccount(sceneName);
}

std::string MenuSlide::GetSceneName(int32_t i) const {
  if (i < 0 || i >= static_cast<int32_t>(SceneNames.size())) return {};
  const std::string& name = SceneNames[static_cast<size_t>(i)];
  const std::string overridden = Tolvar::SceneOverrides::GetSceneOverride(name);
  // An override counts only if it can be loaded, otherwise the listed name stands. An index out of
  // range gives an empty string.
  return engine::SceneManager::CanLoad(overridden) ? overridden : name;
}

void MenuSlide::SetUpIslands() {
  int32_t order = -1;
  for (int32_t i = 0; i < static_cast<int32_t>(SceneNames.size()); ++i) {
    const std::string& name = SceneNames[static_cast<size_t>(i)];
    if (IsDisabled(name)) continue;
    const std::string loadedName = GetSceneName(i);
    std::vector<engine::Ref<engine::GameObject>> roots =
        engine::SceneManager::GetSceneByName(loadedName).GetRootGameObjects();
    Tolvar::Log::Assert(roots.size() == 1, "There's {0} root objects instead of 1 in the {1} scene!",
                        static_cast<int32_t>(roots.size()), loadedName);
    // Counted before the test for roots, so a loaded scene with no root still takes up a place in
    // the row, while a disabled scene takes none.
    ++order;
    if (roots.empty()) continue;
    std::vector<engine::Ref<WorldSpaceCanvasLocator>> locators =
        roots.front()->GetComponents<WorldSpaceCanvasLocator>();
    for (size_t j = 0; j < locators.size(); ++j) {
      engine::Ref<WorldSpaceCanvasLocator> locator = locators[j];
      // The listed name is stored even when an override was loaded, so lookups by name, such as
      // those for snapping and for the bottom bar, work the same with either scene.
      locator->SceneName = name;
      locator->Order = order;
      locator->SetWorldCamera(MainCamera);
      if (locator->SceneCamera) locator->SceneCamera->gameObject().SetActive(false);
      if (locator->CanvasRect) {
        if (engine::Ref<engine::Canvas> canvas =
                locator->CanvasRect->gameObject().GetComponent<engine::Canvas>())
          canvas->SetRenderMode(engine::RenderMode::WorldSpace);
      }
      engine::Ref<HUDReferences> refs = locator->gameObject().GetComponent<HUDReferences>();
      if (refs) {
        // ReferencesSet reads some of these fields, the camera and the HUD objects among them, so
        // they are all assigned before it is called.
        refs->HUDCamera = MainCamera;
        refs->TopHudObj = TopHUD;
        refs->BottomHudObj = BottomHUD;
        refs->ShopIcon = ShopIcon;
        refs->GoldIcon = GoldIcon;
        refs->GemIcon = GemIcon;
        refs->XpIcon = XpIcon;
        refs->XpAwardParent = XpAwardParent;
        refs->CollectionIcon = CollectionIcon;
        refs->GoldSplash = GoldSplash;
        refs->InputBlocker = _inputBlockerForHUD;
        refs->DisplayNameLabel = DisplayNameLabel;
        refs->ReferencesSet();
      }
      _canvi.push_back(locator);
      // Only a scene's first canvas is a stop for the camera, and the hero selection is none; the
      // other canvases are still sized and placed. The references are pushed even when null, which
      // keeps both lists in step.
      if (j == 0 && name != WayriderSelectionScene) {
        _primaryCanvi.push_back(locator);
        _hudReferences.push_back(refs);
      }
      if (name == MainMenuSceneName) {
        _mainMenuOrder = locator->Order;
        SetCurrentIndex(i);
      }
    }
  }
  _setUp = true;
  // Runs after the loop because an island's place depends on the main menu's order, which may be
  // found later than the islands before it.
  AdjustCanviSizes();
}

std::string MenuSlide::IslandSceneName(int32_t index) const {
  if (index < 0 || index >= IslandCount()) return {};
  const engine::Ref<WorldSpaceCanvasLocator>& locator = _primaryCanvi[static_cast<size_t>(index)];
  return locator ? locator->SceneName : std::string();
}

std::string MenuSlide::CurrentScene() const { return IslandSceneName(_currentSpot); }

// The old island is told of the exit before the new one hears of the entry. Passing the current
// index runs both calls on the same island, as a drag that springs back does. Values are clamped:
// with four islands 7 becomes 3 and -2 becomes 0.
void MenuSlide::SetCurrentIndex(int32_t value) {
  if (_primaryCanvi.empty()) return;
  if (_currentSpot >= 0 && _currentSpot < IslandCount()) {
    if (const engine::Ref<HUDReferences>& refs = _hudReferences[static_cast<size_t>(_currentSpot)])
      refs->OnExitScene();
  }
  _currentSpot = value < 0 ? 0 : std::min(value, IslandCount() - 1);
  if (const engine::Ref<HUDReferences>& refs = _hudReferences[static_cast<size_t>(_currentSpot)])
    refs->OnEnterScene();
}

float MenuSlide::CameraX() const { return MainCamera ? MainCamera->transform().position().x : 0.0f; }

void MenuSlide::SetCameraX(float x) {
  if (!MainCamera) return;
  engine::Vector3 p = MainCamera->transform().position();
  MainCamera->transform().SetPosition({x, p.y, p.z});
}

// The index is not checked here, so callers must pass one within the island count.
float MenuSlide::IslandX(int32_t index) const {
  const engine::Ref<WorldSpaceCanvasLocator>& locator = _primaryCanvi[static_cast<size_t>(index)];
  return locator ? locator->transform().position().x : 0.0f;
}

void MenuSlide::AdjustCanviSizes() {
  if (!MainCamera || !HUDCanvas) return;
  // The screen has just changed: the HUD canvas takes its new scale and
  // rectangle now, before the islands copy them.
  if (const engine::Ref<engine::CanvasScaler> scaler = HUDCanvas->GetComponent<engine::CanvasScaler>())
    scaler->Handle();
  HUDCanvas->UpdateRootRect();
  const float d = HUDCanvas->planeDistance();
  // The distance between the left and right screen edges at the canvas's depth, so that
  // neighbouring islands lie exactly one screen apart.
  _worldWidth = MainCamera->ViewportToWorldPoint({1, 0, d}).x - MainCamera->ViewportToWorldPoint({0, 0, d}).x;
  engine::RectTransform* hudRect = engine::RectTransform::Of(HUDCanvas->transform());
  for (const engine::Ref<WorldSpaceCanvasLocator>& locator : _canvi) {
    if (!locator) continue;
    if (locator->CanvasRect && hudRect) {
      locator->CanvasRect->SetSizeDelta(hudRect->sizeDelta());
      locator->CanvasRect->transform().SetLocalScale(hudRect->transform().localScale());
      locator->CanvasRect->SetAnchoredPosition3D({0, 0, 0});
    }
    const float y = hudRect ? hudRect->transform().position().y : 0.0f;
    // The main menu sits at x 0: with a width of 20 and the main menu at order 1, orders 0, 1 and
    // 2 land at -20, 0 and 20.
    locator->transform().SetPosition(
        {_worldWidth * static_cast<float>(locator->Order - _mainMenuOrder), y, 0});
    locator->InitParallax();
  }
  // The islands have just moved, so the camera must follow: when the width shrinks from 20 to 16,
  // an island at 20 is now at 16.
  if (_currentSpot >= 0 && _currentSpot < IslandCount()) SetCameraX(IslandX(_currentSpot));
}

void MenuSlide::ShowWrCamera(bool on) {
  if (_wrCamera) _wrCamera->gameObject().SetActive(on);
}

void MenuSlide::PlaySwipe() {
  engine::Ref<AudioPlayer> audio = DynamicRef<>::FindByType<AudioPlayer>();
  if (audio && !_menuSwipe.empty()) audio->PlaySound(_menuSwipe);
}

void MenuSlide::OnBeginDrag(engine::PointerEventData&) {
  if (!MenuSlideEnabled()) return;
  ShowWrCamera(true);
  _startTime = engine::Time::time;
  _startPosCamX = CameraX();
}

void MenuSlide::OnDrag(engine::PointerEventData& eventData) {
  if (!MenuSlideEnabled() || _primaryCanvi.empty()) return;
  const float screenWidth = static_cast<float>(std::max(engine::Screen::width(), 1));
  // Measured from where the drag began, so rounding does not add up over many events. With a
  // screen 1200 pixels wide and a world width of 20, a finger going from 900 to 600 moves the
  // camera 5 to the right. The lower limit of 1 on the screen width avoids a division by zero.
  float x = _startPosCamX + (eventData.pressPosition.x - eventData.position.x) * _worldWidth / screenWidth;
  x = std::clamp(x, IslandX(0), IslandX(IslandCount() - 1));
  SetCameraX(x);
}

void MenuSlide::OnEndDrag(engine::PointerEventData& eventData) {
  if (!MenuSlideEnabled() || _canvi.empty() || _primaryCanvi.empty()) return;
  const float moved = CameraX() - _startPosCamX;
  const float swipe = eventData.position.x - eventData.pressPosition.x;
  const float elapsed = engine::Time::time - _startTime;
  // OnDrag stops the camera at the outer islands, so pulling past an end leaves moved at 0, which
  // counts as being at the edge there.
  const bool atEdge = (moved >= 0 && _currentSpot == IslandCount() - 1) || (moved <= 0 && _currentSpot == 0);
  int32_t step = 0;
  // A short, quick swipe is enough whatever the distance the camera covered; a slower drag must
  // cover a share of the width. At a ReleasePercentage of 25 and a width of 20 that is 5, and at 0
  // only swipes change the island. The finger and the camera move in opposite directions, hence
  // the opposite signs of the two steps.
  if (std::abs(swipe) >= FlickLength && elapsed <= FlickTime && !atEdge) {
    step = swipe > 0 ? -1 : 1;
  } else if (!atEdge && ReleasePercentage > 0 && std::abs(moved) >= _worldWidth / (100 / ReleasePercentage)) {
    step = moved > 0 ? 1 : -1;
  } else {
    // Goes back to the current island without the swipe sound, though its exit and enter calls
    // still run.
    MoveTo(_currentSpot);
    return;
  }
  PlaySwipe();
  MoveTo(_currentSpot + step);
}

bool MenuSlide::WillPassMainMenu(int32_t a, int32_t b) const {
  // Both ends count and may come in either order: going from 3 to 1 looks at islands 1, 2 and 3.
  for (int32_t i = std::max(0, std::min(a, b)); i <= std::max(a, b) && i < IslandCount(); ++i)
    if (IslandSceneName(i) == MainMenuSceneName) return true;
  return false;
}

void MenuSlide::CheckDisableWrCam() {
  ShowWrCamera(CurrentScene().find(MainMenuSceneName) != std::string::npos);
}

// The bottom bar's buttons follow the hub's scene names (the hero selection
// aside), one per name: an island left out (Teams for an anonymous player)
// keeps its button, so a button is found by its island's name, not by the
// island's place.
void MenuSlide::LightHudButtonOf(int32_t index) {
  const std::string shown = IslandSceneName(index);
  size_t button = 0;
  for (const std::string& name : SceneNames) {
    if (name == WayriderSelectionScene) continue;
    if (button >= HUDButtons.size()) break;
    if (HUDButtons[button]) HUDButtons[button]->ChangeButtonState(name == shown);
    ++button;
  }
}

void MenuSlide::MoveTo(int32_t index) {
  if (index < 0 || index >= IslandCount()) return;
  // Must come before SetCurrentIndex, which overwrites the spot the move starts from.
  // CheckDisableWrCam then settles the hero camera by the island reached.
  ShowWrCamera(WillPassMainMenu(_currentSpot, index));
  SetCurrentIndex(index);
  SetCameraX(IslandX(index));
  CheckDisableWrCam();
  LightHudButtonOf(index);
  const std::string sceneName = IslandSceneName(index);
  if (engine::Ref<CrashReportManager> reports = DynamicRef<>::FindByType<CrashReportManager>())
    reports->AddBreadcrumb("Player switched main menu tab", {{"sceneName", sceneName}});
  // The tutorial islands of the deck feed and the store start with the menu
  // tutorial; without one the first visit plays its sound.
  engine::Ref<AudioPlayer> audio = DynamicRef<>::FindByType<AudioPlayer>();
  if (sceneName == "DeckFeed") {
    engine::Ref<MetaNue> nue = MetaNue::Current();
    // While this tutorial part is open the first-visit flag is left alone, so the sound can still
    // play on a later visit.
    if (nue && !nue->HasTag(std::string(GameConstants::NueTagDeckFeedIslandComplete))) {
      // The island start is the tutorial's own routine: it runs on the
      // tutorial, stops with it (which gives the player back the input it
      // holds) and never outlives it.
      nue->StartCoroutine(nue->GuardedIslandStart(std::string(GameConstants::NueTagDeckFeedIsland)));
    } else if (_firstTimeInDeckFeed) {
      // Cleared even if there is no player or sound name, so a missed sound is not made up for
      // later.
      _firstTimeInDeckFeed = false;
      if (audio && !_onFirstTimeInDeckFeed.empty())
        audio->PlaySound(_onFirstTimeInDeckFeed, engine::Ref<engine::GameObject>(&gameObject()));
    }
  }
  if (sceneName == "Store" && _firstTimeInTheStore) {
    _firstTimeInTheStore = false;
    if (audio && !_onFirstTimeInTheStore.empty())
      audio->PlaySound(_onFirstTimeInTheStore, engine::Ref<engine::GameObject>(&gameObject()));
  }
}

// Changes the island without the breadcrumb, the tutorial start, the first-visit sounds or the
// hero camera switch of MoveTo; the exit and enter calls and the bottom bar still follow.
void MenuSlide::NoLerpSnap(int32_t index) {
  if (index < 0 || index >= IslandCount()) return;
  SetCameraX(IslandX(index));
  SetCurrentIndex(index);
  LightHudButtonOf(index);
}

void MenuSlide::SnapToMenu(const std::string& sceneName) {
  if (_disableMenuSlide) return;
  // The hero selection is not a stop of its own, so a request for it goes to the main menu. Asking
  // for the island already shown does nothing.
  const bool toHeroSelection = sceneName == WayriderSelectName;
  const std::string target = toHeroSelection ? std::string(MainMenuSceneName) : sceneName;
  for (int32_t i = 0; i < IslandCount(); ++i) {
    if (IslandSceneName(i) == target && i != _currentSpot) {
      PlaySwipe();
      MoveTo(i);
    }
  }
}

void MenuSlide::HandleActiveChanged(bool disableState) { _nueEnableDrag = !disableState; }

void MenuSlide::OnDestroy() {
  // A slide destroyed before StartUp registered it leaves the host's slide untouched.
  if (_registered) {
    if (engine::Ref<IMenuHost> host = IMenuHost::Live()) host->SetMainMenuSlide({});
  }
  if (_resolutionMonitor) {
    _resolutionMonitor->OnDimensionsChanged.Remove(this, &MenuSlide::AdjustCanviSizes);
    _resolutionMonitor = {};
  }
}

}  // namespace Corvane

ENGINE_TYPE_INSTANTIATE(Corvane::MenuSlide);
